// The damage and per-hit recorders: dealt and received sums with the attack
// ids that have their own sums, the victim's second fighter, the ordered
// maxima and minima, the absolute hitlag shifts and the running mean of the
// victims' percent.
#include <bit>
#include <limits>
#include <utility>
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

// The recorders under test. Those planted with kGetStats alone touch a single statistics block,
// while kDealt and kMeanSample deal with two slots.
constexpr u32 kDealt = 0x8003EB30, kReceived = 0x8003EC9C, kBury = 0x8003EC30, kShift = 0x800401F0,
              kThresholdCount = 0x80040270, kLowest = 0x80040330, kCollision = 0x8003E150, kMeanSample = 0x8003ED0C;
constexpr u32 kLogHit = 0x80040ED4, kTeams = 0x8016B168, kGetTeam = 0x80033370;

struct Recorders : Sub23b {
  Recorders() {
    f.register_unit("vantor/pl/plbonuslib");
    f.stub(kLogHit);
    f.stub(kTeams, [this](rt::Cpu& c) { c.regs.gpr[3] = teams; });
    // Pairs the slots into teams: 0 and 1 are team 0, 2 and 3 team 1, 4 and 5 team 2.
    f.stub(kGetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] / 2; });
    // Return offsets follow this order: attacker's block at 4, victim's block at 8, log call at
    // 12, third lookup at 16. With no victim the routine passes over 8 and 12, hence the final
    // pair 4, 16 in the list the test checks.
    plant_bl_calls(f, kDealt, {kGetStats, kGetStats, kLogHit, kGetStats});
    for (const u32 fn : {kReceived, kBury, kShift, kThresholdCount, kLowest, kCollision}) plant_bl_calls(f, fn, {kGetStats});
    plant_bl_calls(f, kMeanSample, {kTeams, kGetTeam, kGetTeam, kGetStats, kAssert});
    // The limit that kThresholdCount compares its f1 with.
    f.set_f32(kCommonData + 0x98, 4.0f);
  }
  f32 single(u32 at) { return std::bit_cast<f32>(word(at)); }
  // Sets both registers each time, so a recorder that reads f2 gets 0 rather than the value of an
  // earlier call when the caller gives one number.
  void floats(f64 f1, f64 f2 = 0) {
    regs().fpr[1].ps0 = f1;
    regs().fpr[2].ps0 = f2;
  }
  u32 teams = 0;
};

// Slot 6 stands for nobody, as the slots run from 0 to 5. Without a victim the attacker's sum
// still grows but nothing is logged. Without an attacker, or when both are the same slot, nothing
// is written at all.
TEST_F(Recorders, DamageDealtSumsAndTheLogCall) {
  struct Case {
    const char* what;
    u32 attacker, victim, victim_sub, attack;
    f32 dealt, a52, a92, from;  // added to the attacker's sums and to the victim's from[attacker]
    bool logged, cleared;
  };
  for (const Case& c : std::vector<Case>{{"plain hit", 1, 3, 0, 5, 2.0f, 0, 0, 2.0f, true, true},
                                         {"attack 52", 1, 3, 0, 52, 2.0f, 2.0f, 0, 2.0f, true, true},
                                         {"attack 92", 1, 3, 0, 92, 2.0f, 0, 2.0f, 2.0f, true, true},
                                         {"attack 93", 1, 3, 0, 93, 2.0f, 0, 2.0f, 2.0f, true, true},
                                         {"a second victim", 1, 3, 1, 5, 2.0f, 0, 0, 0, true, true},
                                         {"no victim", 1, 6, 0, 5, 2.0f, 0, 0, 0, false, true},
                                         {"no attacker", 6, 3, 0, 5, 0, 0, 0, 0, false, false},
                                         {"oneself", 3, 3, 0, 5, 0, 0, 0, 0, false, false}}) {
    SCOPED_TRACE(c.what);
    // For attacker 6 the block of slot 1 is watched instead, to see that it stays as it was. The
    // victim's block is that of slot 3 in every row, also when the victim is 6.
    const u32 a = stats_of(c.attacker == 6 ? 1 : c.attacker), v = stats_of(3);
    // The nine singles from 0xC6C to 0xC8C are the three dealt sums and the victim's six sums by
    // attacker. Starting at 1.0 tells an addition from an overwrite: 1 + 2 gives 3, not 2.
    for (u32 o = 0xC6C; o < 0xC90; o += 4) {
      f.set_f32(a + o, 1.0f);
      f.set_f32(v + o, 1.0f);
    }
    f.set_u32(a + 0xD08, 77);
    const size_t logs = f.calls_to(kLogHit).size();
    floats(2.0);
    call(kDealt, {c.attacker, 1, c.victim, c.victim_sub, c.attack});
    EXPECT_EQ(single(a + 0xC6C), 1.0f + c.dealt);
    EXPECT_EQ(single(a + 0xC70), 1.0f + c.a52);
    EXPECT_EQ(single(a + 0xC74), 1.0f + c.a92);
    // Attacker 6 would index 0xC78 + 24 = 0xC90, one past the six sums.
    if (c.attacker != 6) {
      EXPECT_EQ(single(v + 0xC78 + 4 * c.attacker), 1.0f + c.from);
    }
    // The word restarts at 0 with each accepted hit, even one without a victim. The frame counter
    // tests show the same word growing by one a frame.
    EXPECT_EQ(word(a + 0xD08), c.cleared ? 0u : 77u);
    ASSERT_EQ(f.calls_to(kLogHit).size(), logs + (c.logged ? 1 : 0));
    if (c.logged) {
      const auto l = f.calls_to(kLogHit).back();
      EXPECT_EQ(l.arg(3), c.attacker);
      EXPECT_EQ(l.arg(4), 1u);
      EXPECT_EQ(l.arg(5), c.victim);
      EXPECT_EQ(l.arg(6), c.victim_sub);
      EXPECT_EQ(l.arg(7), c.attack);
      EXPECT_EQ(l.farg(1), 2.0);
      EXPECT_EQ(l.lr, kDealt + 12);
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003EB30u, 0x80036324u),
            (std::vector<u32>{4, 8, 16, 4, 8, 16, 4, 8, 16, 4, 8, 16, 4, 8, 16, 4, 16}));
}

TEST_F(Recorders, ReceivedBuryShiftsThresholdsAndMinimum) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  const u32 s = stats_of(2);
  f.set_f32(s + 0xC60, 1.0f);
  f.set_f32(s + 0xC64, 50.0f);
  f.set_u32(s + 0xD10, 9);
  // f1 is compared with the peak at 0xC64 and f2 is added to the sum at 0xC60, so 1 + 3 gives 4
  // while the peak of 50 stays.
  floats(50.0, 3.0);
  call(kReceived, {2, 0});
  EXPECT_EQ(single(s + 0xC60), 4.0f);
  EXPECT_EQ(single(s + 0xC64), 50.0f);  // equal is no new peak
  EXPECT_EQ(word(s + 0xD10), 0u);
  floats(60.5, 3.0);
  call(kReceived, {2, 1});  // the second fighter: nothing
  EXPECT_EQ(single(s + 0xC64), 50.0f);
  // A comparison with a NaN is false, so the peak must not be replaced. Written the other way
  // round, as a test for not being lower, it would store the NaN.
  floats(nan, 3.0);
  call(kReceived, {2, 0});
  EXPECT_EQ(single(s + 0xC64), 50.0f);
  floats(60.5, 0.0);
  call(kReceived, {2, 0});
  EXPECT_EQ(single(s + 0xC64), 60.5f);
  EXPECT_EQ(f.calls_to(kGetStats).size(), 4u);  // the lookup runs for the second fighter too

  f.set_f32(s + 0xC98, 0.0f);
  // Four samples of 1.5 would add up to 6.0. The expected 3.0 lets just two of them in.
  for (const auto& [kind, sub] : std::vector<std::pair<u32, u32>>{{1, 0}, {3, 0}, {2, 0}, {1, 1}}) {
    floats(1.5);
    call(kBury, {2, sub, kind});
  }
  EXPECT_EQ(single(s + 0xC98), 3.0f);

  f.set_f32(s + 0xCDC, 0.0f);
  f.set_f32(s + 0xCE0, 0.0f);
  // Sizes are added, not signed values: 2 + 1 = 3 for f1 and 3 + 0.5 = 3.5 for f2. Signed sums
  // would give -1 and 2.5. The 1 in r4 does not stop this recorder.
  floats(-2.0, 3.0);
  call(kShift, {2, 1});
  floats(1.0, -0.5);
  call(kShift, {2, 1});
  EXPECT_EQ(single(s + 0xCDC), 3.0f);
  EXPECT_EQ(single(s + 0xCE0), 3.5f);

  // From all ones a single count gives 0, none leaves 0xFFFFFFFF and two give 1, so one read
  // settles how many of the four samples were taken. A value equal to the limit of 4.0 counts.
  f.set_u32(s + 0xCE4, 0xFFFFFFFF);
  for (const auto& [value, sub] : std::vector<std::pair<f64, u32>>{{4.0, 0}, {3.9, 0}, {9.0, 1}, {nan, 0}}) {
    floats(value);
    call(kThresholdCount, {2, sub});
  }
  EXPECT_EQ(word(s + 0xCE4), 0u);  // one count, wrapped

  f.set_f32(s + 0xCF8, 0.0f);
  // The minimum starts at 0.0, so 5.0 cannot enter and -1.0 does. The -3.0 belongs to the second
  // fighter and is passed over, and -0.5 is not lower than -1.0.
  for (const auto& [value, sub] : std::vector<std::pair<f64, u32>>{{5.0, 0}, {-1.0, 0}, {-3.0, 1}, {-0.5, 0}}) {
    floats(value);
    call(kLowest, {2, sub});
  }
  EXPECT_EQ(single(s + 0xCF8), -1.0f);

  f.set_u32(s + 0xCD8, 6);
  // The count goes up by one whatever r4 holds; the 99 is neither added nor taken as a reason to
  // skip.
  call(kCollision, {2, 99});
  EXPECT_EQ(word(s + 0xCD8), 7u);
}

TEST_F(Recorders, MeanSampleOfHitsOnOthers) {
  const u32 s = stats_of(0);
  f.set_f32(s + 0xCA0, 0.0f);
  f.set_u32(s + 0xCA4, 0);
  // The mean is rebuilt from itself and its count: (0 * 0 + 30) / 1 = 30, then (30 * 1 + 60) / 2 =
  // 45. The second and fourth arguments are 1 here and the samples still count.
  for (const f64 sample : {30.0, 60.0}) {
    floats(sample);
    call(kMeanSample, {0, 1, 4, 1});
  }
  EXPECT_EQ(single(s + 0xCA0), 45.0f);
  EXPECT_EQ(word(s + 0xCA4), 2u);
  // Loaded once for the calls that follow, which set no f1 of their own. The mean of the one
  // accepted call depends on it: (45 * 2 + 100) / 3.
  floats(100.0);
  call(kMeanSample, {0, 0, 0, 0});  // oneself
  teams = 1;
  // Slots 0 and 1 both halve to team 0, so the sample is dropped. Slot 2 is in team 1 and counts.
  // With teams off no team is asked for, so the first recorded lookup comes from this call.
  call(kMeanSample, {0, 0, 1, 0});  // a team mate
  EXPECT_EQ(word(s + 0xCA4), 2u);
  call(kMeanSample, {0, 0, 2, 0});
  EXPECT_EQ(word(s + 0xCA4), 3u);
  EXPECT_EQ(single(s + 0xCA0), f32((45.0f * 2 + 100.0f) / 3.0f));
  const auto t = f.calls_to(kGetTeam);
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[0].arg(3), 1u);  // the victim first
  EXPECT_EQ(t[1].arg(3), 0u);
  f.set_u32(s + 0xCA4, 0xFFFFFFFF);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { call(kMeanSample, {0, 0, 2, 0}); }), "assert");
  EXPECT_EQ(f.calls_to(kAssert).back().arg(4), 16u);
  EXPECT_EQ(f.calls_to(kAssert).back().arg(3), 0x803BD1E4u);
  EXPECT_EQ(f.calls_to(kAssert).back().arg(5), 0x803BD1F4u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003ED0Cu, 0x80033370u), (std::vector<u32>{8, 12, 8, 12, 8, 12}));
}

}  // namespace
}  // namespace korv::game::sub23b
