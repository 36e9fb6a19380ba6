// The CPU player's approach and close-in modes placing the goal next to a
// near target on the port fixture: the inline square root with the game's
// own half and three (kept in its stack slot only when taken), the limit L
// met exactly, the spot and waypoint list, a detour under way, the
// close-range bit against the per-kind range, and the approach mode's
// distance limit that hands the frame to the floor hold.
#include "cpu_effect_fixture.h"

#include <cmath>
#include <limits>

#include "game/shared/square_root.h"

namespace korv::game::cpu_player_test::close_in_goal {
namespace {

constexpr u32 kStageSituation = 0x800A229C, kSituationFrame = 0x800AE7AC, kSpecialTarget = 0x800A5CE0;
constexpr u32 kCloseRangeBit = 0x800A20A0, kNextToTarget = 0x800A80E4, kCore = 0x800ADE48;
constexpr u32 kChooseTarget = 0x800A4BEC, kItemSearch = 0x800A5F4C, kItemSearchAny = 0x800A61D8;
constexpr u32 kAttackItem = 0x800A648C, kToItem = 0x800A866C, kHeldUp = 0x800A1C44, kSqrt = 0x8000D5BC;
constexpr u32 kFloorHold = 0x800AEA8C, kPlain = 0x800AECF0, kSpotNear = 0x800A6700, kWaypoints = 0x800A1CC4;
constexpr u32 kApproach = 0x800AF290, kApproachTwin = 0x800AF78C, kCloseIn = 0x800B04DC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

const std::vector<u32> kCallees = {kStageSituation, kSituationFrame, kSpecialTarget, kCloseRangeBit, kNextToTarget,
                                   kPlain,          kChooseTarget,   kItemSearch,    kItemSearchAny, kAttackItem,
                                   kHeldUp,         kSqrt,           kFloorHold,     kToItem,        kSpotNear,
                                   kWaypoints,      kCore};

// Both offsets count from the stack pointer after the mode has lowered it by frame. For kApproach
// the root goes to sp + 28 and the spot to sp + 48, where sp is r1 at entry minus 120.
struct Mode {
  u32 fn, frame, slot, spot;  // frame size; offsets of the root's slot and the spot record
};
const std::vector<Mode> kModes = {{kApproach, 120, 28, 48}, {kApproachTwin, 112, 24, 44}, {kCloseIn, 88, 20, 36}};

// The base state lets all three modes reach the goal step: there is a target, no detour is under
// way, the distance limit is far off and a spot is found. Each test then changes only the words it
// is about.
struct CpuCloseInGoal : CpuEffectFixture {
  CpuCloseInGoal() {
    for (const u32 c : kCallees) stand_in(c);
    for (const Mode& m : kModes) plant(m.fn, kCallees);
    answers[kChooseTarget] = kOther;
    f.set_u32(kFighter + 0x1AA0, 1);
    f.set_u32(kFighter + 0x1AA8, 1);
    f.set_u32(kFighter + 0x1AE8, 0);
    // With a limit of 1.0e9 and a root answer of 1.0, the approach mode stays on its own path
    // instead of handing the frame over.
    f.set_f32(kFighter + 0x1AC8, 1.0e9f);
    float_answers[kSqrt] = 1.0;
    // Stage 7 selects the word at 7 * 4 = 28 in the table of waypoint lists, so this number and
    // the offset on the next line have to change together.
    f.set_u32(constant::stage_info + 0x88, 7);
    f.set_u32(constant::waypoint_lists + 28, 0x80EE0000);
    // The lambda captures this, so the coordinates and spot_found are read at the time of the call
    // and a test can change them after construction. The third word, 99.0, is no part of the goal
    // and would stand out if a mode copied the wrong word.
    effects[kSpotNear] = [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(spot_x));
      rt::write32(c, c.regs.gpr[5] + 4, bits(spot_y));
      rt::write32(c, c.regs.gpr[5] + 8, bits(99.0f));
      c.regs.gpr[3] = spot_found;
    };
  }
  void place(f32 x, f32 y, f32 tx, f32 ty) {
    f.set_f32(kFighter + 0xB0, x);
    f.set_f32(kFighter + 0xB4, y);
    f.set_f32(kOther + 0xB0, tx);
    f.set_f32(kOther + 0xB4, ty);
  }
  // The squared distance as the modes form it, all single precision.
  static f32 squared(f32 x, f32 y, f32 tx, f32 ty) {
    const f32 dy = y - ty;
    const f32 dx = x - tx;
    // Only dy * dy is rounded before the sum; dx * dx enters the fused step exactly. Rounding both
    // products could change the last bit, on which the slot check and the exact limit depend. For
    // (10, 5) and (40, 45) this gives 900 + 1600 = 2500.
    return std::fma(dx, dx, dy * dy);
  }
  f32 spot_x = -12.5f, spot_y = 40.25f;
  u32 spot_found = 1;
};

// The expected distance is worked out on the host first, L is set relative to it, and only then
// does the mode run. This puts the limit exactly on the distance or a hair below it without
// writing out rounded values by hand.
TEST_F(CpuCloseInGoal, InlineRootDecidesAgainstTheLimit) {
  struct Case {
    const char* what;
    f32 x, y, tx, ty;
    f64 half, three;
    f32 zero;
    f64 limit_offset;  // L = the expected distance + this
    // root tells whether the squared value is above Z, so that a root is taken and stored. asked
    // tells whether the spot search follows, which fails only when the distance is greater than L.
    bool root, asked;
  };
  // At a squared value of 2500 with Z also 2500 the root is skipped and 2500 itself meets the
  // limit: L = 2500 passes, 2499.5 does not. A NaN position makes the squared value and L both
  // NaN; each greater-than test is then false, so no root is taken and the spot is still asked
  // for. The constants 0.4375 and 3.125 give another result than 0.5 and 3.0, so built-in values
  // would fail.
  const std::vector<Case> cases = {
      {"near target", 10.0f, 5.0f, 40.0f, 45.0f, 0.5, 3.0, 0.0f, 1.0, true, true},
      {"exactly at the limit", 10.0f, 5.0f, 40.0f, 45.0f, 0.5, 3.0, 0.0f, 0.0, true, true},
      {"just beyond the limit", 10.0f, 5.0f, 40.0f, 45.0f, 0.5, 3.0, 0.0f, -1.0e-6, true, false},
      {"the game's own half and three", 3.0f, -2.0f, 20.5f, 7.25f, 0.4375, 3.125, 0.0f, 0.0, true, true},
      {"squared value not above Z", 10.0f, 5.0f, 40.0f, 45.0f, 0.5, 3.0, 2500.0f, 0.0, false, true},
      {"squared value not above Z, beyond", 10.0f, 5.0f, 40.0f, 45.0f, 0.5, 3.0, 2500.0f, -0.5, false, false},
      {"target on the fighter", 8.0f, 8.0f, 8.0f, 8.0f, 0.5, 3.0, 0.0f, 0.0, false, true},
      {"NaN position", kNaN, 5.0f, 40.0f, 45.0f, 0.5, 3.0, 0.0f, 0.0, false, true},
  };
  for (const Mode& m : kModes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", m.fn, c.what));
      place(c.x, c.y, c.tx, c.ty);
      f.set_f64(constant::half, c.half);
      f.set_f64(constant::three, c.three);
      f.set_f32(constant::zero, c.zero);
      const f32 q = squared(c.x, c.y, c.tx, c.ty);
      // Without a root the squared value stays the distance, which is why the skipped cases
      // compare it with L unrooted.
      const f64 d = c.root ? refine_sqrtf(f64(q), 3, c.half, c.three) : f64(q);
      f.set_f64(constant::close_in_range, d + c.limit_offset);
      // A marker that differs from the spot's x of -12.5, so an untouched goal can be told from a
      // stored one.
      f.set_f32(kFighter + 0x1ADC, 1.0f);
      const u32 sp = f.cpu().regs.gpr[1] - m.frame;
      const mem::WriteLog log = run(m.fn);
      // The slot may be written only on the root path; a store for a skipped root is as much a
      // mismatch as a missing one.
      EXPECT_EQ(stored_at(log, sp + m.slot), c.root);
      if (c.root) {
        EXPECT_EQ(word(sp + m.slot), bits(f32(d)));
      }
      const auto asked = f.calls_to(kSpotNear);
      ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
      // The core step comes last whether or not a goal was placed, so passing the limit does not
      // end the frame early.
      EXPECT_EQ(targets().back(), kCore);
      if (!c.asked) {
        EXPECT_EQ(single(kFighter + 0x1ADC), 1.0f);
        continue;
      }
      EXPECT_EQ(asked[0].sp, sp);
      EXPECT_EQ(asked[0].arg(3), kFighter);
      EXPECT_EQ(asked[0].arg(4), kOther + 0xB0);
      // The spot search fills a record in the mode's own frame, and the goal is then copied from
      // there into the fighter.
      EXPECT_EQ(asked[0].arg(5), sp + m.spot);
      EXPECT_EQ(single(kFighter + 0x1ADC), -12.5f);
      EXPECT_EQ(single(kFighter + 0x1AE0), 40.25f);
      EXPECT_EQ(single(kFighter + 0x1AC0), 6.25f);
      const auto routed = f.calls_to(kWaypoints);
      ASSERT_EQ(routed.size(), 1u);
      EXPECT_EQ(routed[0].arg(4), 0x80EE0000u);
    }
  }
}

TEST_F(CpuCloseInGoal, GoalStoresComeInOrderAndADetourKeepsTheGoal) {
  place(0.0f, 0.0f, 3.0f, 4.0f);
  for (const Mode& m : kModes) {
    SCOPED_TRACE(fmt::format("{:08X}", m.fn));
    f.set_u32(kFighter + 0x1AE8, 0);
    const mem::WriteLog log = run(m.fn);
    std::vector<std::string> goal;
    // The log also holds the mode's other stores to the fighter. Keeping only the goal's x, y and
    // radius lets the next check compare their order without depending on what is stored between
    // them.
    for (const std::string& s : record_stores(log))
      if (s.rfind("1ADC", 0) == 0 || s.rfind("1AE0", 0) == 0 || s.rfind("1AC0", 0) == 0) goal.push_back(s);
    EXPECT_EQ(goal, (std::vector<std::string>{fmt::format("1ADC={:08X}", bits(-12.5f)),
                                              fmt::format("1AE0={:08X}", bits(40.25f)),
                                              fmt::format("1AC0={:08X}", bits(6.25f))}));
    // A waypoint list of 0 is still handed on.
    f.set_u32(constant::waypoint_lists + 28, 0);
    run(m.fn);
    ASSERT_EQ(f.calls_to(kWaypoints).size(), 1u);
    EXPECT_EQ(f.calls_to(kWaypoints)[0].arg(4), 0u);
    f.set_u32(constant::waypoint_lists + 28, 0x80EE0000);
    // A detour under way, or no spot: the goal, radius and routing stay.
    for (const auto& [detour, found] : {std::pair<u32, u32>{5, 1}, {0, 0}}) {
      f.set_u32(kFighter + 0x1AE8, detour);
      spot_found = found;
      f.set_f32(kFighter + 0x1ADC, 1.0f);
      f.set_f32(kFighter + 0x1AC0, 2.0f);
      run(m.fn);
      EXPECT_EQ(single(kFighter + 0x1ADC), 1.0f);
      EXPECT_EQ(single(kFighter + 0x1AC0), 2.0f);
      EXPECT_EQ(f.calls_to(kWaypoints).size(), 0u);
      // The search runs even during a detour, so the detour word blocks the stores and the
      // routing, not the question itself.
      EXPECT_EQ(f.calls_to(kSpotNear).size(), 1u);
    }
    spot_found = 1;
  }
}

TEST_F(CpuCloseInGoal, NoGoalWithoutATargetInTheAirOrWithAnItem) {
  place(0.0f, 0.0f, 3.0f, 4.0f);
  struct Case {
    const char* what;
    u32 target, airborne, item;
  };
  for (const Mode& m : kModes) {
    // The airborne word blocks the goal only at exactly 1: the value 2 still gets one, which a
    // plain nonzero test would refuse.
    for (const Case& c : {Case{"no target", 0, 0, 0}, Case{"airborne", kOther, 1, 0},
                          Case{"airborne other than 1", kOther, 2, 0}, Case{"item of interest", kOther, 0, kItem}}) {
      SCOPED_TRACE(fmt::format("{:08X} {}", m.fn, c.what));
      answers[kChooseTarget] = c.target;
      // Both searches give the same answer, so the case holds whichever of the two a mode calls.
      answers[kItemSearch] = c.item;
      answers[kItemSearchAny] = c.item;
      f.set_u32(kFighter + 0xE0, c.airborne);
      run(m.fn);
      // The close-in mode has no walk to an item.
      const bool goal = c.target && c.airborne != 1 && (!c.item || m.fn == kCloseIn);
      EXPECT_EQ(f.calls_to(kSpotNear).size(), goal ? 1u : 0u);
      EXPECT_EQ(f.calls_to(kToItem).size(), c.item ? (m.fn == kCloseIn ? 0u : 1u) : 0u);
    }
  }
  f.set_u32(kFighter + 0xE0, 0);
  answers[kChooseTarget] = kOther;
  answers[kItemSearch] = 0;
  answers[kItemSearchAny] = 0;
}

TEST_F(CpuCloseInGoal, CloseRangeBitAgainstThePerKindRange) {
  f.set_u32(kFighter + 0x4, 5);
  f.set_f32(kRanges + 20, 40.0f);
  // Kind 5 reads offset 5 * 4 = 20. The huge value at offset 16 would set the bit in the cases at
  // and beyond the range if the index were one too low.
  f.set_f32(kRanges + 16, 1.0e6f);  // a neighbouring kind's range
  place(1.0f, 2.0f, 4.0f, 6.5f);
  const f32 q = squared(1.0f, 2.0f, 4.0f, 6.5f);
  struct Case {
    const char* what;
    u32 held_up, target, airborne;
    f64 root;
    bool bit, rooted;
  };
  // The comparison is strict: 39.5 sets the bit, 40.0 does not, and NaN does not. Here an airborne
  // value of 2 is enough to skip the step, unlike in the goal step, where only 1 counts.
  const std::vector<Case> cases = {
      {"nearer than the range", 0, kOther, 0, 39.5, true, true},
      {"at the range", 0, kOther, 0, 40.0, false, true},
      {"beyond the range", 0, kOther, 0, 41.0, false, true},
      {"NaN distance", 0, kOther, 0, std::numeric_limits<f64>::quiet_NaN(), false, true},
      {"held up", 0x80000000, kOther, 0, 1.0, false, false},
      {"no target", 0, 0, 0, 1.0, false, false},
      {"airborne", 0, kOther, 2, 1.0, false, false},
  };
  for (const u32 fn : {kApproach, kApproachTwin}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, c.what));
      answers[kHeldUp] = c.held_up;
      answers[kChooseTarget] = c.target;
      f.set_u32(kFighter + 0xE0, c.airborne);
      float_answers[kSqrt] = c.root;
      // Starting from both values shows that the bit is cleared as well as set. The masks 0x02,
      // 0x80 and 0x7D together cover the whole byte.
      for (const u8 before : {u8(0x00), u8(0xFF)}) {
        f.set_u8(kFighter + 0x1B80, before);
        run(fn);
        EXPECT_EQ(byte(kFighter + 0x1B80) & 0x02, c.bit ? 0x02 : 0x00);
        // The behaviour bit is set first and stays.
        EXPECT_EQ(byte(kFighter + 0x1B80) & 0x80, 0x80);
        EXPECT_EQ(byte(kFighter + 0x1B80) & 0x7D, before & 0x7D);
      }
      const auto roots = f.calls_to(kSqrt);
      const u32 in_step = c.rooted ? 1u : 0u;
      // The approach mode takes a second root for its distance limit whenever there is a target,
      // even when held up or airborne. At the range it makes two calls and its twin one; when held
      // up, one and none.
      const u32 limit = fn == kApproach && c.target ? 1u : 0u;
      ASSERT_EQ(roots.size(), in_step + limit);
      for (const testing::StubCall& r : roots) EXPECT_EQ(r.farg(1), f64(q));
      ASSERT_EQ(f.calls_to(kHeldUp).size(), 1u);
    }
  }
}

// The limit is 50.0 and the test is strict: a root of 50.0 stays, 50.001 is handed over, and NaN
// stays because the comparison is false.
TEST_F(CpuCloseInGoal, ApproachModeHandsAFarTargetToTheFloorHold) {
  place(0.0f, 0.0f, 30.0f, 40.0f);
  f.set_u32(kFighter + 0x1AE8, 9);
  f.set_u32(kFighter + 0x1AA8, 2);
  f.set_u32(kFighter + 0x1AA4, 3);
  f.set_u8(kFighter + 0x1B82, 0xFF);
  f.set_f32(kFighter + 0x1AC8, 50.0f);
  struct Case {
    f64 root;
    bool handed;
  };
  for (const Case& c : {Case{50.0, false}, Case{50.001, true}, Case{std::numeric_limits<f64>::quiet_NaN(), false}}) {
    SCOPED_TRACE(c.root);
    float_answers[kSqrt] = c.root;
    // Both words are set again for each case, because a run that goes on to the core step may
    // change them.
    f.set_u32(kFighter + 0x1AE8, 9);
    f.set_u8(kFighter + 0x1B82, 0xFF);
    run(kApproach);
    EXPECT_EQ(f.calls_to(kFloorHold).size(), c.handed ? 1u : 0u);
    EXPECT_EQ(targets().back(), c.handed ? kFloorHold : kCore);
    // The count is two even when the frame is handed over, so the root for the close-range bit
    // comes before the hand-over as well.
    EXPECT_EQ(f.calls_to(kSqrt).size(), 2u);
    if (c.handed) {
      // The detour word and the flag byte keep their starting values, so the hand-over has to come
      // before any step that changes them.
      EXPECT_EQ(word(kFighter + 0x1AE8), 9u);
      EXPECT_EQ(byte(kFighter + 0x1B82), 0xFF);
      EXPECT_EQ(f.calls_to(kFloorHold)[0].arg(3), kFighter);
    }
    // The twin has no limit.
    run(kApproachTwin);
    EXPECT_EQ(f.calls_to(kFloorHold).size(), 0u);
    EXPECT_EQ(f.calls_to(kSqrt).size(), 1u);
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_test::close_in_goal
