// The second boss's rock-crush pursuit (entry countdown, the switch and the
// strike, the pursuit step) and its floor-edge hops on the port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_rock_crush_hops_test {
namespace skarrum_rock_crush_hops_test {
namespace {

constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;

constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kRemaining = 0x8006F238, kRootMotion = 0x80085134,
              kSfx = 0x80088148, kRandi = 0x80380580, kNearestPos = 0x8015C208, kDiff = 0x8000D4F8,
              kNormalize = 0x8000D2EC, kFloorRight = 0x80053FF4;
constexpr u32 kPursuitEntry = 0x80157DF8, kPursuitAnim = 0x80157EA0, kPursuitPhys = 0x80157FC8,
              kDamageEntry = 0x80157080, kDamageAnim = 0x801570CC, kFirstHop = 0x80157170, kHopAnim = 0x80157204,
              kSweepWaitEntry = 0x8015737C;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// Covers the frames below the stack top and a few bytes above it, where a PowerPC function saves
// its link register in the caller's frame. run drops stores in this window, so its lists hold only
// writes to the game's data.
bool on_stack(u32 addr) { return addr >= testing::kStackTop - 0x100 && addr < testing::kStackTop + 0x10; }
// Formats an expected store in the text form that store_texts returns, so that whole lists can be
// compared: store(0x2344, 0) gives "80612344: 00000000".
std::string store(u32 off, u32 value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%08X: %08X", kFp + off, value);
  return buf;
}

// Fixture for the pursuit and the hops. The stubs read their answers from the members at the end,
// so a test sets those first and then calls run.
struct SkarrumRockCrush : ::testing::Test {
  SkarrumRockCrush() {
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumrockcrush0");
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumdamage0");
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    for (const u32 c : {kChange, kPrime, kSfx}) f.stub(c);
    f.stub(kRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    // Known velocities that differ from every pursuit result in these tests, so a check can tell
    // whether the pursuit replaced them.
    f.stub(kRootMotion, [](rt::Cpu& c) {
      rt::write32(c, kFp + 0x80, bits(1.25f));
      rt::write32(c, kFp + 0x84, bits(-0.5f));
    });
    f.stub(kNearestPos, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, bits(opponent[k]));
    });
    f.stub(kDiff, [](rt::Cpu& c) {
      for (u32 k = 0; k < 12; k += 4)
        rt::write32(c, c.regs.gpr[5] + k, bits(single_at(c, c.regs.gpr[3] + k) - single_at(c, c.regs.gpr[4] + k)));
    });
    f.stub(kNormalize, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      const f32 x = single_at(c, v), y = single_at(c, v + 4), z = single_at(c, v + 8);
      const f32 len = std::sqrt(x * x + y * y + z * z);
      for (u32 k = 0; k < 12; k += 4) rt::write32(c, v + k, bits(single_at(c, v + k) / len));
      c.regs.fpr[1] = {99.0, 99.0};  // not the distance the caller uses
    });
    // Only the x of the floor end varies between tests; the vector goes to the address in r4.
    f.stub(kFloorRight, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(right_end));
      rt::write32(c, c.regs.gpr[4] + 4, bits(-3.0f));
      rt::write32(c, c.regs.gpr[4] + 8, 0);
    });
    plant_calls(f, kPursuitEntry, {kChange, kPrime, kRandi});
    plant_calls(f, kPursuitAnim, {kRemaining, kChange, kPrime, kSfx});
    plant_calls(f, kPursuitPhys, {kRootMotion, kNearestPos, kDiff, kNormalize});
    plant_calls(f, kDamageEntry, {kChange, kPrime});
    plant_calls(f, kDamageAnim, {kRemaining, kFirstHop});
    plant_calls(f, kFirstHop, {kChange, kPrime, kSfx});
    // The hop animation makes the change, prime and sound calls itself when it hops again, and
    // does not go through kFirstHop.
    plant_calls(f, kHopAnim, {kRemaining, kFloorRight, kSweepWaitEntry, kChange, kPrime, kSfx});
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Runs one function on a fresh log and returns its stores in order, without those to the stack,
  // after checking that the stack pointer came back.
  std::vector<std::string> run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    std::vector<std::string> out;
    for (const auto& t : testing::store_texts(f.call(function)))
      if (!on_stack(u32(std::stoul(t.substr(0, t.find(':')), nullptr, 16)))) out.push_back(t);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return out;
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  void expect_change(const testing::StubCall& c, u32 state) {
    EXPECT_EQ(c.target, kChange);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), 0.0);
    EXPECT_EQ(c.farg(2), 1.0);
    EXPECT_EQ(c.farg(3), 0.0);
  }
  testing::PortFixture f;
  u32 frames_left = 0, randi = 0;
  f32 opponent[3] = {0, 0, 0};
  f32 right_end = 0.0f;
};

TEST_F(SkarrumRockCrush, EntryDrawsTheCountdownBetweenTheBounds) {
  struct Row {
    u32 upper, lower, draw;
    u32 lower_after_draw;  // the bound as it reads after the draw
    u32 range;
    f32 countdown;
  };
  // The range passed to the draw is upper - lower, and the countdown is lower + draw read as
  // signed: 12 - 4 = 8 and 4 + 3 = 7, or -2 - (-10) = 8 and -10 + 5 = -5. In the last row 5 +
  // 0x7FFFFFFE wraps to 0x80000003, which is -2147483645 and rounds to -2147483648.0 as a single.
  const Row rows[] = {
      {12, 4, 3, 4, 8, 7.0f},
      {4, 4, 0, 4, 0, 4.0f},
      {0xFFFFFFFE, 0xFFFFFFF6, 5, 0xFFFFFFF6, 8, -5.0f},
      {1, 0x80000000, 0, 0x80000000, 0x80000001, -2147483648.0f},
      {30, 2, 1, 100, 28, 101.0f},  // the lower bound is read again after the draw
      {0x7FFFFFFF, 0, 0x7FFFFFFE, 5, 0x7FFFFFFF, -2147483648.0f},  // the sum wraps as a word
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << i32(row.upper) << " " << i32(row.lower));
    f.set_u32(kAttrs + 0x54, row.upper);
    f.set_u32(kAttrs + 0x58, row.lower);
    // Changes the lower bound while the draw runs, which separates the read that gives the range
    // from the later one that gives the countdown.
    f.stub(kRandi, [&](rt::Cpu& c) {
      rt::write32(c, kAttrs + 0x58, row.lower_after_draw);
      c.regs.gpr[3] = row.draw;
    });
    // Starts nonzero, so the zero expected below has to come from the entry.
    f.set_f32(kFp + 0x2344, 3.0f);
    run(kPursuitEntry);
    ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime, kRandi}));
    expect_change(f.calls()[0], 355);
    EXPECT_EQ(f.calls()[2].arg(3), row.range);
    EXPECT_EQ(word(kFp + 0x2340), bits(row.countdown));
    EXPECT_EQ(word(kFp + 0x2344), 0u);
  }
}

TEST_F(SkarrumRockCrush, AnimationEndsSwitchThePursuitOnAndStrikeBelowZero) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Row {
    f32 countdown, after;
    bool strikes;
  };
  // The countdown drops by one first and the strike needs a result below zero. So 1.0 reaches 0.0
  // and waits for one more animation end, while 0.0 reaches -1.0 and strikes. A NaN is never below
  // zero and does not strike.
  const Row rows[] = {{3.0f, 2.0f, false}, {1.0f, 0.0f, false}, {0.0f, -1.0f, true},
                      {-7.0f, -8.0f, true}, {0.25f, -0.75f, true}, {nan, nan, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.countdown);
    frames_left = 0;
    f.set_f32(kFp + 0x2340, row.countdown);
    f.set_u32(kFp + 0x2344, 0);
    f.set_f32(kFp + 0x80, 5.0f);
    f.set_f32(kFp + 0x84, 6.0f);
    const auto stores = run(kPursuitAnim);
    if (std::isnan(row.after))
      EXPECT_TRUE(std::isnan(single_at(f.cpu(), kFp + 0x2340)));
    else
      EXPECT_EQ(word(kFp + 0x2340), bits(row.after));
    ASSERT_GE(stores.size(), 2u);
    // The switch goes on before anything else is stored, even when the strike follows in the same
    // call and turns it off again.
    EXPECT_EQ(stores[0], store(0x2344, bits(1.0f)));
    if (row.strikes) {
      ASSERT_EQ(targets(), (std::vector<u32>{kRemaining, kChange, kPrime, kSfx}));
      expect_change(f.calls()[1], 356);
      const auto sfx = f.calls()[3];
      EXPECT_EQ(sfx.arg(3), kFp);
      EXPECT_EQ(sfx.arg(4), 320007u);
      EXPECT_EQ(sfx.arg(5), 127u);
      EXPECT_EQ(sfx.arg(6), 64u);
      // The first two stores are skipped because they belong to every animation end. What a strike
      // adds is the switch going off and both velocities going to zero, in that order.
      EXPECT_EQ(std::vector<std::string>(stores.begin() + 2, stores.end()),
                (std::vector<std::string>{store(0x2344, 0), store(0x80, 0), store(0x84, 0)}));
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
      EXPECT_EQ(word(kFp + 0x2344), bits(1.0f));
      EXPECT_EQ(word(kFp + 0x80), bits(5.0f));
    }
  }
  // Frames left: nothing at all.
  frames_left = 2;
  f.set_f32(kFp + 0x2340, 3.0f);
  f.set_u32(kFp + 0x2344, 0);
  EXPECT_TRUE(run(kPursuitAnim).empty());
  EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
}

TEST_F(SkarrumRockCrush, PursuitRunsOnlyWhileTheSwitchIsOn) {
  // Both zeros compare equal to 0.0, so -0.0 counts as off although its word is not zero.
  for (const f32 sw : {0.0f, -0.0f}) {
    SCOPED_TRACE(sw);
    f.set_f32(kFp + 0x2344, sw);
    run(kPursuitPhys);
    EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion}));
    EXPECT_EQ(word(kFp + 0x80), bits(1.25f));
  }
  // A NaN compares unequal to zero and so counts as on, as does 1.0e-40, a value below the normal
  // range of a single.
  for (const f32 sw : {1.0f, std::numeric_limits<f32>::quiet_NaN(), 1.0e-40f}) {
    SCOPED_TRACE(sw);
    f.set_f32(kFp + 0x2344, sw);
    run(kPursuitPhys);
    // Checks only that the pursuit got going. This test sets no offsets or snap distance, so it
    // does not fix whether the normaliser is called as well.
    EXPECT_EQ(targets().size() >= 3, true);
    EXPECT_EQ(targets()[1], kNearestPos);
  }
}

TEST_F(SkarrumRockCrush, PursuitSnapsInsideTheDistanceAndScalesOtherwise) {
  f.set_f32(kAttrs + 0x5C, 2.0f);
  f.set_f32(kAttrs + 0x60, 3.0f);
  f.set_f32(kAttrs + 0x10, 0.5f);
  for (u32 k = 0; k < 3; ++k) f.set_f32(kFp + 0xB0 + 4 * k, 0.0f);
  opponent[0] = 1.0f;  // pursuit point (3, 4, 0): distance 5
  opponent[1] = 1.0f;
  opponent[2] = 77.0f;  // z of the point is 0.0 whatever the opponent's is
  // Both vectors lie in the 72-byte frame, the difference at 0x1C directly below the point at
  // 0x28. They can still be read after the call because the frame's memory is left as it was.
  const u32 point = testing::kStackTop - 72 + 0x28, diff = testing::kStackTop - 72 + 0x1C;
  struct Row {
    f32 snap;
    bool snaps;
  };
  // The distance is 5, so only the snap distance 6 is greater and snaps. An equal one scales, and
  // zero or a negative one can never exceed a distance.
  for (const Row row : {Row{6.0f, true}, Row{5.0f, false}, Row{0.0f, false}, Row{-1.0f, false}}) {
    SCOPED_TRACE(row.snap);
    f.set_f32(kAttrs + 0x14, row.snap);
    f.set_f32(kFp + 0x2344, 1.0f);
    f.set_f32(kFp + 0x88, 2.5f);
    run(kPursuitPhys);
    EXPECT_EQ(f.calls_to(kNearestPos).at(0).arg(4), point);
    const auto d = f.calls_to(kDiff).at(0);
    EXPECT_EQ(d.arg(3), point);
    EXPECT_EQ(d.arg(4), kFp + 0xB0);
    EXPECT_EQ(d.arg(5), diff);
    EXPECT_EQ(word(point), bits(3.0f));
    EXPECT_EQ(word(point + 4), bits(4.0f));
    EXPECT_EQ(word(point + 8), 0u);
    if (row.snaps) {
      EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion, kNearestPos, kDiff}));
      EXPECT_EQ(word(kFp + 0x80), bits(3.0f));
      EXPECT_EQ(word(kFp + 0x84), bits(4.0f));
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion, kNearestPos, kDiff, kNormalize}));
      EXPECT_EQ(f.calls_to(kNormalize).at(0).arg(3), diff);
      const f32 k = 5.0f * 0.5f;  // the distance, not the normaliser's result
      // The expected value is worked out in the same order as the pursuit, unit vector first and
      // then the product 2.5, because the comparison is by bits. The results are about 1.5 and
      // 2.0.
      EXPECT_EQ(word(kFp + 0x80), bits((3.0f / 5.0f) * k));
      EXPECT_EQ(word(kFp + 0x84), bits((4.0f / 5.0f) * k));
    }
    EXPECT_EQ(word(kFp + 0x88), bits(2.5f));
  }
}

TEST_F(SkarrumRockCrush, DamageEntryAndFirstHop) {
  run(kDamageEntry);
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
  expect_change(f.calls()[0], 344);

  // Stubs the hop so that this part sees only whether the animation calls it: at zero frames left
  // it does, at one it does not.
  f.stub(kFirstHop);
  for (const u32 frames : {0u, 1u}) {
    frames_left = frames;
    run(kDamageAnim);
    EXPECT_EQ(targets(), frames == 0 ? (std::vector<u32>{kRemaining, kFirstHop}) : (std::vector<u32>{kRemaining}));
  }
}

TEST_F(SkarrumRockCrush, HopTargetsOneStepOnThenChangesAndSounds) {
  // 33554432 is 2^25. One less lies halfway between the singles 33554430 and 33554432 and rounds
  // to the even one, so the target equals the start. Keeping the difference in double precision
  // would give another target.
  f.set_f32(kFp + 0xB0, 33554432.0f);
  f.set_f32(kAttrs + 0x28, 1.0f);  // the step rounds away in single precision
  f.set_f32(kAttrs + 0x24, 44.5f);
  u32 target_at_change = 0;
  // Reads the target during the state change, which shows that it is stored before that call and
  // not after it.
  f.stub(kChange, [&](rt::Cpu& c) { target_at_change = rt::read32(c, kFp + 0x234C); });
  const auto stores = run(kFirstHop);
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime, kSfx}));
  expect_change(f.calls()[0], 345);
  EXPECT_EQ(target_at_change, bits(33554432.0f));
  // The complete list, so the first hop may write nothing else outside the stack: x, the height
  // from the attributes and a depth of 0.
  EXPECT_EQ(stores, (std::vector<std::string>{store(0x234C, bits(33554432.0f)), store(0x2350, bits(44.5f)),
                                               store(0x2354, 0)}));
  const auto sfx = f.calls()[2];
  EXPECT_EQ(sfx.arg(3), kFp);
  EXPECT_EQ(sfx.arg(4), 320007u);
  EXPECT_EQ(sfx.arg(5), 127u);
  EXPECT_EQ(sfx.arg(6), 64u);
}

TEST_F(SkarrumRockCrush, HopsEndOnlyStrictlyBeyondTheRightEnd) {
  f.stub(kSweepWaitEntry);
  f.set_f32(kAttrs + 0x28, 12.0f);
  f.set_f32(kAttrs + 0x24, -9.0f);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Row {
    f32 x, right;
    bool ends;
  };
  // Hopping ends only for x greater than the right end, so 100.0 against 100.0 hops on and 100.5
  // ends. With a NaN on either side the comparison is false and the hops continue.
  const Row rows[] = {{100.0f, 100.0f, false}, {100.5f, 100.0f, true}, {-3.0f, 100.0f, false},
                      {nan, 100.0f, false},    {5.0f, nan, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.x << " " << row.right);
    frames_left = 0;
    right_end = row.right;
    f.set_f32(kFp + 0xB0, row.x);
    run(kHopAnim);
    const auto floor = f.calls_to(kFloorRight).at(0);
    EXPECT_EQ(floor.arg(3), 0u);
    // The floor end is written into the hop's own 40-byte frame, at 0x14.
    EXPECT_EQ(floor.arg(4), testing::kStackTop - 40 + 0x14);
    if (row.ends) {
      EXPECT_EQ(targets(), (std::vector<u32>{kRemaining, kFloorRight, kSweepWaitEntry}));
      EXPECT_EQ(f.calls()[2].arg(3), kGObj);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kRemaining, kFloorRight, kChange, kPrime, kSfx}));
      expect_change(f.calls()[2], 345);
      EXPECT_EQ(f.calls()[4].arg(4), 320007u);
      // A NaN position gives a NaN target, so its bits are not compared. The other rows step by
      // 12: 100.0 gives 88.0 and -3.0 gives -15.0.
      if (!std::isnan(row.x)) {
        EXPECT_EQ(word(kFp + 0x234C), bits(row.x - 12.0f));
      }
      EXPECT_EQ(word(kFp + 0x2350), bits(-9.0f));
      EXPECT_EQ(word(kFp + 0x2354), 0u);
    }
  }
  // With frames left the animation returns before it asks for the floor end.
  frames_left = 3;
  run(kHopAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
}

}  // namespace
}  // namespace skarrum_rock_crush_hops_test
}  // namespace korv::game::skarrum_rock_crush_hops_test
