// The first boss kind's poke: its entry drawing the strike countdown, and its
// pursuit animation callback counting the animation ends down to the strike,
// on the port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_skeleton_guest_code.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_vastrum_poke_countdown_test {
namespace ft_vastrum_poke_countdown_test {
namespace {

using skeleton_test::heap_stores;
using skeleton_test::plant_calls;

// Runs the poke's entry, animation and physics callbacks at their guest addresses with the
// functions they call stubbed, then checks the calls, their arguments and the memory left behind.
// A test writes the fighter and attribute fields, sets the fixture members that the stubs read,
// and only then calls run(), which returns the write log. The word at fighter + 0x2340 is the
// countdown, and the one at + 0x2344 is the switch that the animation callback sets and the
// physics callback tests.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kFramesLeft = 0x8006F238, kRandi = 0x80380580,
              kPlaySfx = 0x80088148;
constexpr u32 kAnimVel = 0x80085134, kNearestPos = 0x8015C208, kDiff = 0x8000D4F8, kNormalize = 0x8000D2EC;
constexpr u32 kEnter = 0x80152880, kAnim = 0x80152928, kPhys = 0x80152A50;

std::string store(u32 addr, f32 v) { return fmt::format("{:08X}: {:08X}", addr, std::bit_cast<u32>(v)); }

struct VastrumPoke : ::testing::Test {
  VastrumPoke() {
    f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumpoke");
    plant_calls(f, kEnter, {kChange, kPrime, kRandi});
    plant_calls(f, kAnim, {kFramesLeft, kChange, kPrime, kPlaySfx});
    plant_calls(f, kPhys, {kAnimVel, kNearestPos, kDiff, kNormalize});
    // The callbacks receive only kGObj, so they reach the attributes through this chain: object +
    // 0x2C to the fighter, + 0x10C to the kind data, + 4 to kAttrs.
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    for (const u32 c : {kChange, kPrime, kPlaySfx, kAnimVel, kNormalize}) f.stub(c);
    f.stub(kNearestPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(10.0f));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(20.0f));
      // A z that is plainly not zero, so that the zero expected at sp + 0x30 can only come from
      // the physics callback clearing it.
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(-99.0f));
    });
    // The difference as the caller reads it back: (3, 4, 12), a length of 13.
    f.stub(kDiff, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(3.0f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(4.0f));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(12.0f));
    });
    f.stub(kFramesLeft, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draw;
      // Changing the lower bound during the draw shows which reading is added to the result. With
      // 9, 4, a draw of 3 and 100 written here, the countdown is 103 and not 7.
      rt::write32(c, kAttrs + 0x94, lower_after_draw);
    });
  }
  mem::WriteLog run(u32 function) {
    // Without this the calls of earlier rows would stay in targets() and calls_to().
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(function);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  void expect_change(const testing::StubCall& c, u32 state) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), 0.0);
    EXPECT_EQ(c.farg(2), 1.0);
    EXPECT_EQ(c.farg(3), 0.0);
  }
  testing::PortFixture f;
  u32 frames_left = 1, draw = 0, lower_after_draw = 0;
};

TEST_F(VastrumPoke, EntryDrawsTheCountdownBetweenItsBounds) {
  struct Row {
    u32 upper, lower, draw, lower_after;
    u32 bound;  // handed to the draw
    f32 countdown;
  };
  // The bound is upper minus lower in 32 bits and the countdown is the lower bound plus the draw,
  // taken as signed: 9 - 4 gives 5 and 4 + 3 gives 7, while -5 and -10 give 5 and then -8. In the
  // fifth row 16777215 + 2 is 16777217, which a single cannot hold, so it becomes 16777216.
  const Row rows[] = {
      {9, 4, 3, 4, 5, 7.0f},
      {4, 4, 0, 4, 0, 4.0f},
      {0xFFFFFFFB, 0xFFFFFFF6, 2, 0xFFFFFFF6, 5, -8.0f},
      {0x80000000, 1, 0, 1, 0x7FFFFFFF, 1.0f},  // the difference wraps
      {20, 16777215, 2, 16777215, u32(20 - 16777215), 16777216.0f},  // rounded to single
      {9, 4, 3, 100, 5, 103.0f},  // the lower bound is read again after the draw
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lower);
    f.set_u32(kAttrs + 0x90, row.upper);
    f.set_u32(kAttrs + 0x94, row.lower);
    draw = row.draw;
    lower_after_draw = row.lower_after;
    f.set_f32(kFp + 0x2344, 1.0f);
    const auto log = run(kEnter);
    std::vector<std::string> stores;  // leaving out the draw's own store
    // Searching back from position 0 makes rfind a prefix test. Addresses beginning 8063 lie in
    // the attribute block, and the fighter's begin 8061.
    for (const auto& s : heap_stores(log))
      if (s.rfind("8063", 0) != 0) stores.push_back(s);
    EXPECT_EQ(targets(), (std::vector<u32>{kChange, kPrime, kRandi}));
    expect_change(f.calls_to(kChange).at(0), 359);
    EXPECT_EQ(f.calls_to(kPrime).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), row.bound);
    EXPECT_EQ(stores, (std::vector<std::string>{store(kFp + 0x2340, row.countdown),
                                                          store(kFp + 0x2344, 0.0f)}));
  }
}

TEST_F(VastrumPoke, AnimationEndsCountDownToTheStrike) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Row {
    u32 frames;
    f32 countdown;
    bool strikes;
  };
  // Only a frames answer of exactly zero counts as an animation end, so 0x80000000 does nothing.
  // The strike needs the lowered countdown to be below zero: 1.0 falls to 0.0 and waits for one
  // more end, 0.5 falls to -0.5 and strikes, and a NaN compares false and does not strike.
  const Row rows[] = {{1, 0.0f, false}, {0x80000000, -5.0f, false}, {0, 3.0f, false}, {0, 1.0f, false}, {0, 0.5f, true},
                      {0, 0.0f, true},  {0, -0.5f, true},           {0, nan, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(fmt::format("frames {} countdown {}", row.frames, row.countdown));
    f.set_f32(kFp + 0x2340, row.countdown);
    f.set_f32(kFp + 0x2344, 7.0f);
    f.set_f32(kFp + 0x80, 2.0f);
    f.set_f32(kFp + 0x84, 3.0f);
    frames_left = row.frames;
    const auto log = run(kAnim);
    if (row.frames) {
      EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft}));
      EXPECT_TRUE(heap_stores(log).empty());
      continue;
    }
    const f32 after = row.countdown - 1.0f;
    const auto stores = heap_stores(log);
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores.at(0), store(kFp + 0x2344, 1.0f));
    // Comparing the bits as text lets the NaN row pass, since a NaN is not equal to itself as a
    // float.
    EXPECT_EQ(stores.at(1), fmt::format("80612340: {:08X}", std::bit_cast<u32>(after)));
    if (!row.strikes) {
      EXPECT_EQ(stores.size(), 2u);
      EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft}));
      continue;
    }
    // The switch goes to 1 at each animation end, even the one that strikes, and the strike then
    // puts it back to 0 and clears the x and y velocity. The order of the stores is checked too.
    EXPECT_EQ(stores, (std::vector<std::string>{store(kFp + 0x2344, 1.0f), store(kFp + 0x2340, after),
                                                store(kFp + 0x2344, 0.0f), store(kFp + 0x80, 0.0f),
                                                store(kFp + 0x84, 0.0f)}));
    EXPECT_EQ(targets(), (std::vector<u32>{kFramesLeft, kChange, kPrime, kPlaySfx}));
    expect_change(f.calls_to(kChange).at(0), 360);
    const auto sfx = f.calls_to(kPlaySfx).at(0);
    EXPECT_EQ(sfx.arg(3), kFp);
    EXPECT_EQ(sfx.arg(4), 320007u);
    EXPECT_EQ(sfx.arg(5), 127u);
    EXPECT_EQ(sfx.arg(6), 64u);
  }
}

TEST_F(VastrumPoke, PursuitSteersOnlyWhileSwitchedOn) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  f.set_f32(kAttrs + 0x98, -4.0f);
  f.set_f32(kAttrs + 0x9C, 7.5f);
  f.set_f32(kAttrs + 0x28, 0.5f);
  struct Row {
    f32 on, snap;
    std::vector<u32> calls;
    f32 vx, vy;
  };
  // The switch is tested for equality with zero, so -0.0 is off and a NaN is on. The stubbed
  // length is 13: below a snap distance of 13.5 the velocity is the plain difference (3, 4), and
  // at 13.0 it is 3 * 6.5 = 19.5 and 4 * 6.5 = 26.
  const Row rows[] = {
      {0.0f, 20.0f, {kAnimVel}, 1.0f, 2.0f},
      {-0.0f, 20.0f, {kAnimVel}, 1.0f, 2.0f},
      {nan, 20.0f, {kAnimVel, kNearestPos, kDiff}, 3.0f, 4.0f},
      {1.0f, 13.5f, {kAnimVel, kNearestPos, kDiff}, 3.0f, 4.0f},
      // At or beyond the snap distance the normalised difference (left as it is by the stand-in) is scaled by 13 * 0.5.
      {1.0f, 13.0f, {kAnimVel, kNearestPos, kDiff, kNormalize}, 19.5f, 26.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.snap);
    f.set_f32(kFp + 0x2344, row.on);
    f.set_f32(kAttrs + 0x2C, row.snap);
    f.set_f32(kFp + 0x80, 1.0f);
    f.set_f32(kFp + 0x84, 2.0f);
    f.set_f32(kFp + 0x88, 5.0f);
    run(kPhys);
    EXPECT_EQ(targets(), row.calls);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kFp + 0x80)), row.vx);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kFp + 0x84)), row.vy);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kFp + 0x88)), 5.0f);
    // The callback's stack frame is 72 bytes, with the pursuit point at sp + 0x28 and the
    // difference at sp + 0x1C. Both are read after it has returned, from what it left on the
    // stack, so a change of frame size or layout breaks these checks.
    const u32 sp = testing::kStackTop - 72;
    for (const auto& c : f.calls_to(kNearestPos)) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.arg(4), sp + 0x28);
    }
    for (const auto& c : f.calls_to(kDiff)) {
      EXPECT_EQ(c.arg(3), sp + 0x28);
      EXPECT_EQ(c.arg(4), kFp + 0xB0);
      EXPECT_EQ(c.arg(5), sp + 0x1C);
      // The pursuit point handed over: the opponent moved by the offsets, z cleared.
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), sp + 0x28)), 6.0f);
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), sp + 0x2C)), 27.5f);
      EXPECT_EQ(rt::read32(f.cpu(), sp + 0x30), 0u);
    }
    for (const auto& c : f.calls_to(kNormalize)) EXPECT_EQ(c.arg(3), sp + 0x1C);
  }
}

}  // namespace
}  // namespace ft_vastrum_poke_countdown_test
}  // namespace korv::game::ft_vastrum_poke_countdown_test
