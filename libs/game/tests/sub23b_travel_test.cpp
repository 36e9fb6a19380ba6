// The per-frame travel distances and distance means: the frames that record
// nothing, the split by movement kind and ground or air, the kind-1 step with
// its two peaks, and the running means over opponents and the stage point.
#include <array>
#include <bit>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kTravel = 0x8003F654;
constexpr u32 kEntityAt = 0x8003418C, kFrameCount = 0x8016AEDC, kIsDead = 0x8008732C, kMoveKind = 0x80087B34,
              kGroundAir = 0x800865CC, kLastAttacker = 0x80087300, kTeams = 0x8016B168, kGetTeam = 0x80033370,
              kPresent = 0x8003221C, kEntity = 0x80034110, kCoords = 0x800326CC, kStagePoint = 0x80224BF8;
constexpr u32 kG = 0x80780000, kPos = 0x80781000, kPrev = 0x80782000;
constexpr u32 kSlot = 1;
constexpr u32 opponent(u32 j) { return 0x80790000 + 0x100 * j; }

// The stubs answer from the members below, so a test describes a frame by assigning to them before
// frame_step. The planted list gives each call site its return offset, 4 for the first up to 76
// for the nineteenth; a callee listed twice, such as kIsDead at 20 and 60, can then be told apart
// by site.
struct Travel : Sub23b {
  Travel() {
    f.register_unit("vantor/pl/plbonuslib");
    plant_bl_calls(f, kTravel,
                {kGetStats, kEntityAt, kFrameCount, kFrameCount, kIsDead, kMoveKind, kGroundAir, kLastAttacker,
                 kGetStats, kTeams, kGetTeam, kGetTeam, kPresent, kEntity, kIsDead, kCoords, kAssert, kStagePoint,
                 kAssert});
    f.stub(kEntityAt, [](rt::Cpu& c) { c.regs.gpr[3] = kG; });
    f.stub(kFrameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = frame; });
    // The fighter itself is recognised by its address, and any other address is turned back into a
    // slot through the 0x100 spacing of opponent(). For example, 0x80790300 is slot 3.
    f.stub(kIsDead, [this](rt::Cpu& c) {
      const u32 g = c.regs.gpr[3];
      c.regs.gpr[3] = g == kG ? self_dead : (g - opponent(0)) / 0x100 == dead_opponent;
    });
    f.stub(kMoveKind, [this](rt::Cpu& c) { c.regs.gpr[3] = kind; });
    f.stub(kGroundAir, [this](rt::Cpu& c) { c.regs.gpr[3] = air; });
    f.stub(kLastAttacker, [this](rt::Cpu& c) { c.regs.gpr[3] = attacker; });
    f.stub(kTeams, [this](rt::Cpu& c) { c.regs.gpr[3] = teams; });
    // Odd slots form one team, so slots 3 and 5 are team mates of slot 1.
    f.stub(kGetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 2; });
    // Slots from present upward are absent: 5 removes slot 5 alone, and 0 removes everybody.
    f.stub(kPresent, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < present; });
    f.stub(kEntity, [](rt::Cpu& c) { c.regs.gpr[3] = opponent(c.regs.gpr[3]); });
    // The y and z values are far from the fighter's, so a mean that used more than x would miss
    // the expected numbers.
    f.stub(kCoords, [this](rt::Cpu& c) {
      set_vec(c.regs.gpr[4], {opponent_x[c.regs.gpr[3]], 50.0f, 60.0f});
    });
    f.stub(kStagePoint, [this](rt::Cpu& c) { set_vec(c.regs.gpr[3], {stage_x, 7.0f, 0.0f}); });
  }
  void set_vec(u32 at, std::array<f32, 3> v) {
    for (u32 i = 0; i < 3; ++i) f.set_f32(at + 4 * i, v[i]);
  }
  f32 single(u32 at) { return std::bit_cast<f32>(word(at)); }
  // The helper takes the earlier position first, while the function under test takes the current
  // one first.
  void frame_step(std::array<f32, 3> prev, std::array<f32, 3> pos, u32 sub = 0) {
    set_vec(kPrev, prev);
    set_vec(kPos, pos);
    call(kTravel, {kSlot, sub, kPos, kPrev});
  }
  // These defaults describe an ordinary frame: no opponent has index 99, so none is dead, and
  // attacker 6 lies past the six slots and stands for no attacker.
  u32 frame = 100, self_dead = 0, dead_opponent = 99, kind = 0, air = 0, attacker = 6, teams = 0, present = 6;
  std::array<f32, 6> opponent_x{10.0f, 0.0f, 12.0f, 8.0f, 14.0f, 6.0f};
  f32 stage_x = 1.0f;
  static constexpr u32 kS = stats_of(kSlot);
};

TEST_F(Travel, FramesThatRecordNothing) {
  struct Case {
    const char* what;
    u32 frame, sub, dead;
  };
  // The step from (0, 0) to (3, 4) would add to the ground distance if a frame were let through.
  // The ten words checked cover the four distances, the two peaks and both means with their
  // counts.
  for (const Case& c : {Case{"frame 0", 0, 0, 0}, Case{"frame 0xFFFFFFFE", 0xFFFFFFFE, 0, 0},
                        Case{"the second fighter", 5, 1, 0}, Case{"a dead fighter", 5, 0, 1}}) {
    SCOPED_TRACE(c.what);
    frame = c.frame;
    self_dead = c.dead;
    for (u32 o = 0xD74; o < 0xD9C; o += 4) f.set_u32(kS + o, 0x11111111);
    frame_step({0, 0, 0}, {3, 4, 0}, c.sub);
    for (u32 o = 0xD74; o < 0xD9C; o += 4) EXPECT_EQ(word(kS + o), 0x11111111u) << o;
  }
}

TEST_F(Travel, DistancesBySituationAndMovementKind) {
  struct Case {
    const char* what;
    u32 kind, air;
    std::array<f32, 3> prev, pos;
    std::array<f32, 4> added;  // ground, rise, drop, launch
  };
  // Kind 0 on the ground adds the absolute change in x and ignores y; in the air it adds the
  // change in y to rise or drop and ignores x. Kind 1 adds the straight-line step whether on the
  // ground or not: changes of 3 and 4 give 5.
  for (const Case& c : {Case{"ground back", 0, 0, {3.0f, 9, 0}, {0.5f, 1, 0}, {2.5f, 0, 0, 0}},
                        Case{"ground forward", 0, 0, {0.5f, 0, 0}, {3.0f, 0, 0}, {2.5f, 0, 0, 0}},
                        Case{"rise", 0, 1, {9, 2.0f, 0}, {0, 3.0f, 0}, {0, 1.0f, 0, 0}},
                        Case{"fall", 0, 1, {0, 3.0f, 0}, {9, 2.0f, 0}, {0, 0, 1.0f, 0}},
                        Case{"level air", 0, 1, {0, 3.0f, 0}, {9, 3.0f, 0}, {0, 0, 0, 0}},
                        Case{"launch 3-4-5", 1, 0, {1.0f, 1.0f, 0}, {4.0f, 5.0f, 0}, {0, 0, 0, 5.0f}},
                        Case{"launch without movement", 1, 1, {1.0f, 1.0f, 0}, {1.0f, 1.0f, 0}, {0, 0, 0, 0}},
                        Case{"kind 2 adds nothing", 2, 0, {0, 0, 0}, {30.0f, 40.0f, 0}, {0, 0, 0, 0}}}) {
    SCOPED_TRACE(c.what);
    kind = c.kind;
    air = c.air;
    // Four different starting values make an amount added to the wrong distance show. The numbers
    // are exact in binary, so plain equality works.
    const std::array<f32, 4> start{1.0f, 2.0f, 4.0f, 8.0f};
    for (u32 i = 0; i < 4; ++i) f.set_f32(kS + 0xD74 + 4 * i, start[i]);
    f.set_f32(kS + 0xD84, 0.0f);
    frame_step(c.prev, c.pos);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(single(kS + 0xD74 + 4 * i), start[i] + c.added[i]) << i;
    EXPECT_EQ(single(kS + 0xD84), c.added[3]);
  }
}

TEST_F(Travel, ANaNOrSignedZeroRiseGoesToTheDropUnchanged) {
  // In the air d = pos.y - prev.y; only d > 0 rises, only d < 0 is negated.
  struct Case {
    const char* what;
    u32 prev_y, pos_y, drop_before, drop_after;
  };
  const u32 nan = 0x7FC00444;
  // With y going from 0.0 to -0.0, d is -0.0, and adding it to a drop of -0.0 keeps 0x80000000.
  // Negating d first would add +0.0 and give 0x00000000. For the NaN, a flipped sign would show as
  // 0xFFC00444.
  for (const Case& c : {Case{"NaN", std::bit_cast<u32>(3.0f), nan, std::bit_cast<u32>(4.0f), nan},
                        Case{"-0.0 kept as it is", 0x00000000, 0x80000000, 0x80000000, 0x80000000}}) {
    SCOPED_TRACE(c.what);
    air = 1;
    f.set_f32(kS + 0xD78, 2.0f);
    f.set_u32(kS + 0xD7C, c.drop_before);
    set_vec(kPrev, {0, 0, 0});
    set_vec(kPos, {0, 0, 0});
    // The y values are written as raw words over the zeros from set_vec, so the NaN's payload and
    // the sign of zero arrive unchanged.
    f.set_u32(kPrev + 4, c.prev_y);
    f.set_u32(kPos + 4, c.pos_y);
    call(kTravel, {kSlot, 0, kPos, kPrev});
    EXPECT_EQ(single(kS + 0xD78), 2.0f);
    EXPECT_EQ(word(kS + 0xD7C), c.drop_after);
  }
}

// The step is always 5, from changes of -3 and 4. It raises the fighter's own peak at 0xD84 and
// the attacker's peak at 0xD88 in the attacker's statistics, but only when it is larger: 1 becomes
// 5, while 7 and 9 stay.
TEST_F(Travel, LaunchPeaksForTheFighterAndItsLastAttacker) {
  kind = 1;
  struct Case {
    u32 attacker;
    f32 own_peak, dealt_peak;
    f32 own_after, dealt_after;
  };
  for (const Case& c : {Case{6, 1.0f, 1.0f, 5.0f, 1.0f}, Case{2, 1.0f, 1.0f, 5.0f, 5.0f},
                        Case{2, 7.0f, 9.0f, 7.0f, 9.0f}, Case{2, 5.0f, 5.0f, 5.0f, 5.0f}}) {
    SCOPED_TRACE(c.attacker);
    attacker = c.attacker;
    f.set_f32(kS + 0xD84, c.own_peak);
    f.set_f32(stats_of(2) + 0xD88, c.dealt_peak);
    const size_t before = f.calls_to(kGetStats).size();
    frame_step({0, 0, 0}, {-3.0f, 4.0f, 0});
    EXPECT_EQ(single(kS + 0xD84), c.own_after);
    EXPECT_EQ(single(stats_of(2) + 0xD88), c.dealt_after);
    const auto stats = f.calls_to(kGetStats);
    // Attacker 6 must stop the second lookup, since there are no statistics for that slot.
    ASSERT_EQ(stats.size(), before + (c.attacker == 6 ? 1 : 2));
    if (c.attacker != 6) {
      EXPECT_EQ(stats.back().arg(3), 2u);
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003F654u, 0x80036324u), (std::vector<u32>{4, 4, 36, 4, 36, 4, 36}));
  // Every one of the four frames asks about the fighter itself at 20, then about its five
  // opponents at 60.
  EXPECT_EQ(testing::return_offsets(f, 0x8003F654u, 0x8008732Cu),
            (std::vector<u32>{20, 60, 60, 60, 60, 60, 20, 60, 60, 60, 60, 60,
                              20, 60, 60, 60, 60, 60, 20, 60, 60, 60, 60, 60}));
  EXPECT_EQ(testing::return_offsets(f, 0x8003F654u, 0x8016AEDCu), (std::vector<u32>{12, 16, 12, 16, 12, 16, 12, 16}));
}

TEST_F(Travel, RunningMeansOverOpponentsAndTheStagePoint) {
  // Opponents 0, 2 to 5 at 10, 12, 8, 14, 6: from x = 0 the mean distance is
  // 10; from x = 2 (with slot 5 gone) it is (8 + 10 + 6 + 12) / 4 = 9.
  kind = 2;
  // Each mean is kept with its count and updated as (mean * count + new) / (count + 1). The
  // opponents' count rises by one per frame, however many opponents were averaged in it.
  f.set_f32(kS + 0xD8C, 0.0f);
  f.set_u32(kS + 0xD90, 0);
  f.set_f32(kS + 0xD94, 0.0f);
  f.set_u32(kS + 0xD98, 0);
  frame_step({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(single(kS + 0xD8C), 10.0f);
  EXPECT_EQ(word(kS + 0xD90), 1u);
  EXPECT_EQ(single(kS + 0xD94), 1.0f);
  EXPECT_EQ(word(kS + 0xD98), 1u);
  present = 5;
  stage_x = 7.0f;
  frame_step({2, 0, 0}, {2, 0, 0});
  // The second frame averages 9, so the mean becomes (10 * 1 + 9) / 2 = 9.5.
  EXPECT_EQ(single(kS + 0xD8C), 9.5f);
  EXPECT_EQ(word(kS + 0xD90), 2u);
  EXPECT_EQ(single(kS + 0xD94), 3.0f);  // (1 + 5) / 2
  EXPECT_EQ(word(kS + 0xD98), 2u);
  // Team mates while teams are on, a dead opponent and absent ones: only
  // the stage mean moves when nobody is left.
  teams = 1;
  present = 6;
  dead_opponent = 3;
  // The third frame averages 12, which gives (9.5 * 2 + 12) / 3 = 31 / 3.
  frame_step({0, 0, 0}, {0, 0, 0});
  // Slots 3 and 5 share slot 1's team: 0, 2 and 4 remain at a mean of 12.
  EXPECT_EQ(single(kS + 0xD8C), 31.0f / 3.0f);
  EXPECT_EQ(word(kS + 0xD90), 3u);
  // With nobody present the opponents' mean and count are left as they were, which avoids dividing
  // by zero opponents. Teams are still on, so the two team lookups run for all five other slots
  // before presence is asked; that is why ten pairs of 44 and 48 are expected over the last two
  // frames.
  present = 0;
  frame_step({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(word(kS + 0xD90), 3u);
  EXPECT_EQ(word(kS + 0xD98), 4u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  for (const auto& c : f.calls_to(kPresent)) EXPECT_NE(c.arg(3), kSlot);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003F654u, 0x80033370u),
            (std::vector<u32>{44, 48, 44, 48, 44, 48, 44, 48, 44, 48, 44, 48, 44, 48, 44, 48, 44, 48, 44, 48}));
}

TEST_F(Travel, AWrappedCountAssertsBeforeDividing) {
  kind = 2;
  present = 0;
  // One more frame takes this count from 0xFFFFFFFF to 0, which would be the divisor. As nobody is
  // present, the opponents' mean is skipped, and the assert comes from the stage mean's site at 76
  // and not from the one at 68.
  f.set_u32(kS + 0xD98, 0xFFFFFFFF);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { frame_step({0, 0, 0}, {0, 0, 0}); }), "assert");
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803BD1E4u);
  EXPECT_EQ(a[0].arg(4), 16u);
  EXPECT_EQ(a[0].arg(5), 0x803BD1F4u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8003F654u, 0x80388220u), (std::vector<u32>{76}));
}

}  // namespace
}  // namespace korv::game::sub23b
