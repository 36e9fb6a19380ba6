// The race-track segment chain on the port fixture: the shift of the three
// indices, the anchored current segment and the placed next one, the drift
// direction's hysteresis, every rule of the draw with its edges, the try
// limit, the collision joints of each entry and the call sites in step order.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_tremlow_chain_test {
namespace stage_tremlow_chain_test {
namespace {

namespace at = tu::u_vantor_gr_grtremlow::at;

// Runs the segment chain on prepared guest memory, with its callees replaced by stubs that record
// calls and supply joints, scale, world position and draws. The fixture plants the call sites and
// fills twelve table entries. A test then packs the segment indices into the word at ground +
// 0xC4, sets the drift, offset and thresholds, queues draws and calls run(). Results are read from
// that word, the joints, the write log and the recorded calls. Memory and calls outlive a run, so
// loops reset what the next round depends on.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoints = 0x80620000, kParams = 0x80640000;
constexpr u32 kParamGlobal = 0x804D69C8, kEntries = 0x803E2ED8;
constexpr u32 kChain = 0x801EB4AC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
// Entries are 20 bytes: a joint number at +0, then the x, y and z steps to the following segment
// at +0x08, +0x0C and +0x10. The y step is the rise that the draw rules test.
constexpr u32 entry(u32 k) { return kEntries + 20 * k; }
// Bits 1-2 and 28-31 set, so that a write of the fields that loses them shows.
constexpr u32 fields(u32 restrict, u32 prev, u32 cur, u32 next, u32 four = 0xA) {
  // Counted from the low end, the indices are 7 bits wide at 8, 15 and 22, with the 4-bit field at
  // 4. For example, fields(0, 9, 2, 5) is 0x624105AF. Nothing is masked, so an index above 127
  // would run into its neighbour.
  return (restrict << 31) | 0x60000000u | (prev << 22) | (cur << 15) | (next << 8) | (four << 4) | 0xFu;
}

// Thrown out of the assert stub, so the chain does not go on past a failed assertion and the test
// can inspect the three arguments.
struct AssertStop {
  u32 file, line, text;
};

// The guest code's calls in the order of the steps.
std::vector<u32> chain_sites() {
  // Order matters: the call at index n returns to offset 4n + 4, and the tests compare those
  // offsets. The first 21 calls are listed singly and the collision calls follow, which puts the
  // last call at index 62 and its return at 252. Adding or moving one entry shifts every expected
  // offset after it.
  std::vector<u32> s = {at::Ground_801C3FA4, at::TUL_JObjSetFlagsAll, at::Ground_801C3FA4, at::lb_8000B1CC,
                        at::__assert,        at::TUL_JObjSetMtxDirtySub, at::__assert, at::TUL_JObjSetMtxDirtySub,
                        at::Ground_801C0498, at::Ground_801C0498, at::Ground_801C0498, at::Ground_801C0498,
                        at::__assert,        at::TUL_Randi,       at::Ground_801C0498, at::__assert,
                        at::Ground_801C3FA4, at::TUL_JObjClearFlagsAll, at::__assert, at::__assert,
                        at::TUL_JObjSetMtxDirtySub};
  s.insert(s.end(), 23, at::mpLib_80057424);
  s.insert(s.end(), 3, at::mpJointListAdd);
  s.insert(s.end(), 6, at::mpLib_80057BC0);
  s.insert(s.end(), 9, at::mpLib_80057424);
  s.push_back(at::mpLib_80058560);
  return s;
}

struct TremlowChain : ::testing::Test {
  testing::PortFixture f;
  // Shared with the draw stub, which holds its own pointer to the same queue. Tests replace the
  // contents, not the pointer.
  std::shared_ptr<std::vector<u32>> draws = std::make_shared<std::vector<u32>>();
  f64 scale = 1.0;
  f32 world[3] = {500.0f, 60.0f, -70.0f};  // the current segment's world position

  TremlowChain() {
    f.register_unit("vantor/gr/grtremlow");
    for (const u32 s : {at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub,
                        at::mpLib_80057424, at::mpJointListAdd, at::mpLib_80057BC0, at::mpLib_80058560})
      f.stub(s);
    f.stub(at::__assert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]}; });
    // The joint number selects a fixed block, so a joint's address in a recorded call tells which
    // entry it came from: joint(25) belongs to entry 5.
    f.stub(at::Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4] & 0xFF); });
    // Reads the member at call time, so a test can change the scale after construction.
    f.stub(at::Ground_801C0498, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    f.stub(at::lb_8000B1CC, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, std::bit_cast<u32>(world[k]));
    });
    // Draws are handed out from the front, and an empty queue answers 0. A draw too many therefore
    // does not stop the run by itself, which is why some tests also count the calls.
    f.stub(at::TUL_Randi, [d = draws](rt::Cpu& c) {
      c.regs.gpr[3] = d->empty() ? 0 : d->front();
      if (!d->empty()) d->erase(d->begin());
    });
    plant_calls(f, kChain, chain_sites());
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kParamGlobal, kParams);
    // Lower and upper drift thresholds. At scale 1 the drift starts below -100 or above 200.
    f.set_f32(kParams + 0x04, 100.0f);
    f.set_f32(kParams + 0x08, 200.0f);
    for (u32 k = 0; k < 12; ++k) {
      f.set_u16(entry(k), u16(20 + k));
      // x and z steps differ per entry, so a step taken from the wrong entry shows: entry 5 has 15
      // and -6, entry 6 has 16 and -7.
      f.set_f32(entry(k) + 0x08, 10.0f + f32(k));
      f.set_f32(entry(k) + 0x0C, 0.0f);
      f.set_f32(entry(k) + 0x10, -1.0f - f32(k));
      f.set_u32(joint(20 + k) + 0x14, 0);
      f.set_f32(joint(20 + k) + 0x3C, 3.0f);
    }
    f.set_f32(kGround + 0xCC, 0.0f);
    f.set_u16(kGround + 0xF0, 0);
  }
  mem::WriteLog run() {
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(kChain);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  i16 drift() { return i16(rt::read16(f.cpu(), kGround + 0xF0)); }
  u32 next() { return (word(kGround + 0xC4) >> 8) & 0x7F; }
  // Collects argument register n from each call to the target, in call order, so comparing the
  // vector checks the number of calls too.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<u32> sites(u32 target) { return testing::return_offsets(f, kChain, target); }
};

// The word goes from 9, 2, 5 to 2, 5, 6: the old previous index drops out, the other two move down
// and the draw fills the free place.
TEST_F(TremlowChain, ShiftsAnchorsAndPlacesTheNextSegmentAtTheEndOfTheCurrent) {
  f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
  f.set_f32(entry(5) + 0x0C, -4.0f);
  // 99 in x and z shows that both are overwritten with zero, while y must keep its 7.5.
  f.set_f32(joint(25) + 0x38, 99.0f);
  f.set_f32(joint(25) + 0x3C, 7.5f);
  f.set_f32(joint(25) + 0x40, 99.0f);
  // This also turns the drift to 1, since the offset 0 lies above -1000. Entry 6 still passes
  // because its rise is level.
  f.set_f32(kParams + 0x08, -1000.0f);  // no height rejection
  *draws = {6};
  run();
  EXPECT_EQ(word(kGround + 0xC4), fields(0, 2, 5, 6));
  EXPECT_EQ(args_of(at::TUL_JObjSetFlagsAll, 3), std::vector<u32>{joint(22)});  // the old current
  EXPECT_EQ(args_of(at::TUL_JObjSetFlagsAll, 4), std::vector<u32>{0x10});
  EXPECT_EQ(args_of(at::lb_8000B1CC, 3), std::vector<u32>{joint(25)});
  EXPECT_EQ(args_of(at::lb_8000B1CC, 4), std::vector<u32>{0});
  const auto w = f.calls_to(at::lb_8000B1CC).at(0);
  // The world position is received in the chain's own stack frame, from which x and z reach the
  // ground block.
  EXPECT_EQ(w.arg(5), w.sp + 0x14);
  EXPECT_EQ(single(kGround + 0xC8), 500.0f);
  EXPECT_EQ(single(kGround + 0xD0), -70.0f);
  EXPECT_EQ(single(joint(25) + 0x38), 0.0f);
  EXPECT_EQ(single(joint(25) + 0x40), 0.0f);
  EXPECT_EQ(single(joint(25) + 0x3C), 7.5f);
  EXPECT_EQ(args_of(at::TUL_JObjClearFlagsAll, 3), std::vector<u32>{joint(26)});
  EXPECT_EQ(args_of(at::TUL_JObjClearFlagsAll, 4), std::vector<u32>{0x10});
  // x and z from 0.0, y from the current joint's own y; offsets of entry 5
  EXPECT_EQ(single(joint(26) + 0x38), 15.0f);
  EXPECT_EQ(single(joint(26) + 0x3C), 7.5f - 4.0f);
  EXPECT_EQ(single(joint(26) + 0x40), -6.0f);
  EXPECT_EQ(args_of(at::mpLib_80057424, 3), (std::vector<u32>{52, 53, 54}));
  EXPECT_EQ(f.calls().back().target, at::mpLib_80058560);
  // The current joint appears twice because its x and z are set separately, each followed by its
  // own dirty call.
  EXPECT_EQ(args_of(at::TUL_JObjSetMtxDirtySub, 3), (std::vector<u32>{joint(25), joint(25), joint(26)}));
  EXPECT_EQ(args_of(at::TUL_Randi, 3), std::vector<u32>{12});
}

// A drift starts beyond the full threshold and ends only inside a quarter of it. With -100 and
// 200, drift -1 ends above -25 and drift 1 ends below 50, while the exact limits change nothing.
// NaN fails each comparison and keeps the old value. Values other than -1 and 1 act as no drift,
// so 5 stays at offset 0 and becomes -1 at -101.
TEST_F(TremlowChain, DriftDirectionHysteresis) {
  struct Case {
    i16 before;
    f32 y;
    i16 after;
  };
  const std::vector<Case> cases = {
      {-1, -20.0f, 0},  {-1, -25.0f, -1}, {-1, -30.0f, -1}, {-1, kNaN, -1},   {1, 40.0f, 0},
      {1, 50.0f, 1},    {1, 60.0f, 1},    {1, kNaN, 1},     {0, -101.0f, -1}, {0, -100.0f, 0},
      {0, 201.0f, 1},   {0, 200.0f, 0},   {0, 0.0f, 0},     {0, kNaN, 0},     {5, -101.0f, -1},
      {5, 201.0f, 1},   {5, 0.0f, 5},     {-2, 300.0f, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.before) + " at " + std::to_string(k.y));
    f.clear_calls();
    // the restriction flag keeps the draw out of the drift rules
    f.set_u32(kGround + 0xC4, fields(1, 3, 2, 5));
    f.set_f32(kGround + 0xCC, k.y);
    f.set_u16(kGround + 0xF0, u16(k.before));
    *draws = {0};
    const auto log = run();
    EXPECT_EQ(drift(), k.after);
    bool wrote = false;
    // An unchanged drift must not be stored at all. Comparing values alone would miss a store of
    // the same value.
    for (const auto& e : log) wrote |= e.addr == kGround + 0xF0;
    EXPECT_EQ(wrote, k.after != k.before);
    // The restriction also bypasses the height rule: at offset 0 the bound would be 200 against a
    // height of 60, yet entry 0 is taken.
    EXPECT_EQ(next(), 0u);
  }
}

// Scale 2 moves the thresholds to -200 and 400. Offsets -150 and 399 would start a drift unscaled
// and must not do so here.
TEST_F(TremlowChain, DriftBoundsTakeTheStageScale) {
  scale = 2.0;
  for (const auto& [y, after] : std::vector<std::pair<f32, i16>>{{-150.0f, 0}, {-201.0f, -1}, {399.0f, 0},
                                                                 {401.0f, 1}}) {
    f.set_u32(kGround + 0xC4, fields(1, 3, 2, 5));
    f.set_f32(kGround + 0xCC, y);
    f.set_u16(kGround + 0xF0, 0);
    *draws = {0};
    run();
    EXPECT_EQ(drift(), after) << y;
  }
}

// The draws list the refused entries first and the accepted one last, so its length is also the
// expected number of draws.
struct DrawCase {
  std::string what;
  u32 restrict;
  i16 drift;
  f32 offset_y;          // G +0xCC
  std::vector<f32> rise;  // entry k +0x0C for k = 0.. (the rest 0)
  std::vector<u32> draws;
  u32 chosen;
};

// Entry 11 is refused strictly below -700, so -700 itself passes. Under the restriction it is
// refused at any offset, and in that case 0 follows it. Level rises, -0.0 included, pass in both
// drift directions.
TEST_F(TremlowChain, DrawRules) {
  // current entry after the shift: 5; V.y = 60; entry 5's rise is set per case
  const std::vector<DrawCase> cases = {
      {"the current one refused", 0, 0, 0.0f, {}, {5, 5, 3}, 3},
      {"the previous one allowed", 0, 0, 0.0f, {}, {2}, 2},
      {"entry 11 refused below -700", 0, 0, -700.5f, {}, {11, 4}, 4},
      {"entry 11 allowed at -700", 1, 0, -700.0f, {}, {11, 0}, 0},
      {"entry 11 allowed at -700, unrestricted", 0, 0, -700.0f, {}, {11}, 11},
      {"restricted to 0, 1 and 4", 1, 0, 0.0f, {}, {2, 3, 6, 11, 4}, 4},
      {"restricted: 1", 1, 0, 0.0f, {}, {7, 1}, 1},
      {"restricted: the drift rule left out", 1, -1, 0.0f, {5.0f}, {0}, 0},
      {"drift -1 refuses a rise", 0, -1, 0.0f, {0, 0, 0, 0.5f, -0.5f}, {3, 4}, 4},
      {"drift -1 takes a level entry", 0, -1, 0.0f, {0, 0, 0, 0.0f}, {3}, 3},
      {"drift 1 refuses a fall", 0, 1, 0.0f, {0, 0, 0, -0.5f, 0.5f}, {3, 4}, 4},
      {"drift 1 takes a level entry", 0, 1, 0.0f, {0, 0, 0, -0.0f}, {3}, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kGround + 0xC4, fields(k.restrict, 9, 2, 5));
    f.set_f32(kGround + 0xCC, k.offset_y);
    f.set_u16(kGround + 0xF0, u16(k.drift));
    // directions -1 and 1 stay as the case gives them (0 turns to -1)
    f.set_f32(kParams + 0x04, -1.0e6f);
    // With these signs drift -1 would end only above 250000 and drift 1 only below -2.5e8, so the
    // offsets used here disturb neither.
    f.set_f32(kParams + 0x08, -1.0e9f);  // and no height rejection
    for (u32 r = 0; r < 12; ++r) f.set_f32(entry(r) + 0x0C, r < k.rise.size() ? k.rise[r] : 0.0f);
    *draws = k.draws;
    run();
    EXPECT_EQ(next(), k.chosen);
    // Catches a rule that accepts too early or refuses the last draw, even where the chosen index
    // happens to match.
    EXPECT_EQ(f.calls_to(at::TUL_Randi).size(), k.draws.size());
  }
}

TEST_F(TremlowChain, HeightRuleRefusesBelowAndTakesEqual) {
  // t = rise(r) + (V.y + rise(B)); e = p+0x08 x s + G+0xCC
  scale = 0.5;
  f.set_f32(kParams + 0x08, 40.0f);  // 20 after the scale
  f.set_f32(entry(5) + 0x0C, 4.0f);  // B = 5, V.y = 60
  struct Case {
    f32 offset_y;
    f32 rise;
    bool taken;
  };
  for (const Case& k : std::vector<Case>{{44.0f, 0.0f, true}, {44.0f, -0.5f, false}, {44.5f, 0.0f, false},
                                         {0.0f, -44.0f, true}, {0.0f, -44.25f, false}}) {
    SCOPED_TRACE(k.offset_y);
    f.clear_calls();
    f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
    f.set_f32(kGround + 0xCC, k.offset_y);
    f.set_u16(kGround + 0xF0, 0);
    f.set_f32(kParams + 0x04, 1.0e6f);
    f.set_f32(entry(3) + 0x0C, k.rise);
    // Entry 7 reaches 74, above each bound used here, so it ends the draw whenever entry 3 is
    // refused.
    f.set_f32(entry(7) + 0x0C, 10.0f);
    *draws = {3, 7};
    run();
    EXPECT_EQ(next(), k.taken ? 3u : 7u);
  }
}

// Singles near 1e8 are 8 apart, so the 3 is lost in the inner sum. Adding -1e8 to 1e8 first and
// the 3 last would give 3, above the bound of 2, and entry 3 would be taken.
TEST_F(TremlowChain, HeightRuleAddsTheInnerSumFirst) {
  // V.y + rise(B) rounds away the small part that rise(r) would keep.
  world[1] = 1.0e8f;
  f.set_f32(entry(5) + 0x0C, 3.0f);          // 1e8 + 3 rounds to 1e8 in single
  f.set_f32(entry(3) + 0x0C, -1.0e8f);       // t = -1e8 + 1e8 = 0
  f.set_f32(kParams + 0x08, 2.0f);           // e = 2 + 0 = 2 > 0: refused
  f.set_f32(kParams + 0x04, 1.0e9f);
  f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
  *draws = {3, 7};
  run();
  EXPECT_EQ(next(), 7u);
}

// The nearest single to 1/3 is slightly too large, and three times it is 1 + 2^-25. Entry 3 has
// height 0, so the fused bound just refuses it, while a bound rounded to 0 would accept it as
// equal.
TEST_F(TremlowChain, HeightRuleBoundIsOneFusedStep) {
  // 1/3 x 3 - 1 is 2^-25 fused and 0 when the product is rounded first
  world[1] = 0.0f;
  scale = 3.0;
  f.set_f32(kParams + 0x08, 1.0f / 3.0f);
  f.set_f32(kParams + 0x04, 1000.0f);
  f.set_f32(kGround + 0xCC, -1.0f);
  f.set_f32(entry(7) + 0x0C, 10.0f);
  f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
  *draws = {3, 7};
  run();
  // No drift has begun, so the refusal of entry 3 comes from the height bound alone.
  EXPECT_EQ(drift(), 0);
  EXPECT_EQ(next(), 7u);
}

TEST_F(TremlowChain, CollisionJointsOfEachEntry) {
  const std::vector<std::vector<u32>> still = {{35},         {50},         {38, 39, 40}, {36, 37},
                                               {64, 65},     {33},         {52, 53, 54}, {55, 56, 57},
                                               {58, 59, 60}, {61, 62, 63}, {51}};
  f.set_f32(kParams + 0x08, -1.0e9f);
  for (u32 r = 0; r < 12; ++r) {
    SCOPED_TRACE(r);
    f.clear_calls();
    // The shift makes the next index current, and the current one is refused, so entry 5 needs a
    // different start. The field of four bits begins as 0xF to make its clearing visible.
    f.set_u32(kGround + 0xC4, fields(0, 9, r == 2 ? 3 : 2, r == 5 ? 6 : 5, 0xF));
    // Each run leaves the drift at 1 because the offset 0 lies above the upper threshold of -1e9.
    f.set_u16(kGround + 0xF0, 0);
    *draws = {r};
    run();
    ASSERT_EQ(next(), r);
    if (r < 11) {
      EXPECT_EQ(args_of(at::mpLib_80057424, 3), still[r]);
      EXPECT_TRUE(f.calls_to(at::mpJointListAdd).empty());
      EXPECT_TRUE(f.calls_to(at::mpLib_80057BC0).empty());
      EXPECT_EQ((word(kGround + 0xC4) >> 4) & 0xF, 0xFu);
    } else {
      EXPECT_EQ(args_of(at::mpJointListAdd, 3), (std::vector<u32>{41, 42, 43}));
      EXPECT_EQ(args_of(at::mpLib_80057BC0, 3), (std::vector<u32>{44, 45, 46, 47, 48, 49}));
      EXPECT_EQ(args_of(at::mpLib_80057424, 3), (std::vector<u32>{41, 42, 43, 44, 45, 46, 47, 48, 49}));
      // Only entry 11 clears the four-bit field; the bits around it must survive.
      EXPECT_EQ((word(kGround + 0xC4) >> 4) & 0xF, 0u);
      EXPECT_EQ(word(kGround + 0xC4) & 0x6000000F, 0x6000000Fu);
      // add, then take out, then clear the movement
      std::vector<u32> order;
      for (const auto& c : f.calls())
        if (c.target == at::mpJointListAdd || c.target == at::mpLib_80057BC0 || c.target == at::mpLib_80057424)
          order.push_back(c.target);
      // Three adds, six removals and nine clears give the group starts at 0, 3 and 9.
      EXPECT_EQ(order.front(), at::mpJointListAdd);
      EXPECT_EQ(order[3], at::mpLib_80057BC0);
      EXPECT_EQ(order[9], at::mpLib_80057424);
    }
    EXPECT_EQ(f.calls().back().target, at::mpLib_80058560);
  }
}

// Entry 5 is current after the shift, so each draw of 5 is refused. Queuing 2000 keeps the empty
// queue's 0 out of the count. The return offset 52 is the 13th planted call, 4 x 12 + 4.
TEST_F(TremlowChain, TryLimitAssertsAfter1001RefusedDraws) {
  f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
  *draws = std::vector<u32>(2000, 5);
  try {
    run();
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, 0x803E2D78u);
    EXPECT_EQ(a.line, 2414u);
    EXPECT_EQ(a.text, 0x804D46B8u);
  }
  EXPECT_EQ(f.calls_to(at::TUL_Randi).size(), 1001u);
  EXPECT_EQ(sites(at::__assert), std::vector<u32>{52});
}

TEST_F(TremlowChain, MissingCurrentJointAssertsOnItsTranslationX) {
  f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
  // Only joint number 25, that of entry 5, is missing. The failure comes at the fifth planted
  // call, offset 20, after the world position query and before the first dirty call.
  f.stub(at::Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 25 ? 0 : joint(c.regs.gpr[4]); });
  try {
    run();
    FAIL() << "no assert";
  } catch (const AssertStop& a) {
    EXPECT_EQ(a.file, 0x804D46A8u);
    EXPECT_EQ(a.line, 932u);
    EXPECT_EQ(a.text, 0x803E2FD8u);
  }
  EXPECT_EQ(sites(at::__assert), std::vector<u32>{20});
}

// One drift branch runs per frame. With no drift the lower threshold is asked first, and the upper
// one only if the lower did not apply: -500 ends after offset 44, while 0 goes on to 48. Offset 60
// follows once per draw that reaches the height rule.
TEST_F(TremlowChain, ScaleCallsTakeTheirSitesByBranch) {
  struct Case {
    i16 drift;
    f32 y;
    std::vector<u32> offsets;
  };
  // sites 0 and 1 the two drift branches, 2 and 3 the bounds, 4 the height rule
  for (const Case& k : std::vector<Case>{{-1, 0.0f, {36, 60}},
                                         {1, 0.0f, {40, 60}},
                                         {0, -500.0f, {44, 60}},
                                         {0, 0.0f, {44, 48, 60}}}) {
    SCOPED_TRACE(k.drift);
    f.clear_calls();
    f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
    f.set_f32(kGround + 0xCC, k.y);
    f.set_u16(kGround + 0xF0, u16(k.drift));
    f.set_f32(kParams + 0x08, -1.0e6f);
    *draws = {3};
    run();
    EXPECT_EQ(sites(at::Ground_801C0498), k.offsets);
  }
}

TEST_F(TremlowChain, CollisionCallsTakeTheirSitesInTableOrder) {
  f.set_f32(kParams + 0x08, -1.0e6f);
  const u32 base = 21 * 4;  // the first of the 23 movement clears
  f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
  *draws = {3};  // entry 3: the 6th and 7th of the table
  run();
  // Joints 36 and 37 are sixth and seventh in the table, at call indices 26 and 27, so they return
  // to 108 and 112.
  EXPECT_EQ(sites(at::mpLib_80057424), (std::vector<u32>{base + 4 * 6, base + 4 * 7}));
  f.clear_calls();
  f.set_u32(kGround + 0xC4, fields(0, 9, 2, 5));
  *draws = {11};
  run();
  std::vector<u32> eleven;
  // Skips the 23 clears, 3 adds and 6 removals planted earlier; the final 4 turns a call's offset
  // into its return offset. The nine clears of entry 11 thus have sites of their own.
  for (u32 n = 0; n < 9; ++n) eleven.push_back(base + 4 * (23 + 3 + 6 + n) + 4);
  EXPECT_EQ(sites(at::mpLib_80057424), eleven);
  EXPECT_EQ(sites(at::mpLib_80058560), std::vector<u32>{base + 4 * 41 + 4});
  EXPECT_EQ(sites(at::TUL_JObjSetMtxDirtySub), (std::vector<u32>{24, 32, 84}));
  EXPECT_EQ(sites(at::Ground_801C3FA4), (std::vector<u32>{4, 12, 68}));
}

}  // namespace
}  // namespace stage_tremlow_chain_test
}  // namespace korv::game::stage_tremlow_chain_test
