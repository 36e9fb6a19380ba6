// The frozen, lying, get-up and down-reflect states on the port fixture: the
// knockdown's impact sound and effects, the lying timer, the choice of the
// sideways move and of the lying damage, the lying wall bounce's test and
// launch, the ice's damage, burst timer, shatter and freezing entry, and the
// fighter-positions record.
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test::frozen_and_lying_smoke {
namespace {

constexpr u32 kScratch = 0x80640000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kChangeState = 0x800693AC;
constexpr u32 kPlaySfx = 0x80088148;
constexpr u32 kAtan2f = 0x80022C30;
constexpr u32 kSpawnEffect = 0x800676F0;
constexpr u32 kQuake = 0x80030E44;
constexpr u32 kRumble = 0x8007EBAC;
constexpr u32 kBoneIndex = 0x8007500C;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kSetMtxDirty = 0x803732E8;

constexpr u32 kImpactSound = 0x80097630;
constexpr u32 kImpactEffects = 0x800976A4;
constexpr u32 kDownWaitAnim = 0x80097FC0;
constexpr u32 kDownCheckInput = 0x80098214;
constexpr u32 kPositions = 0x80098634;
constexpr u32 kLyingDamageTest = 0x8009F0F0;
constexpr u32 kLyingDamageEnter = 0x8009F184;
constexpr u32 kWallTest = 0x800C7CA0;
constexpr u32 kWallBounce = 0x800C7DC4;
constexpr u32 kIceInit = 0x80090B60;
constexpr u32 kIceOnHit2 = 0x80091274;
constexpr u32 kIceCollide = 0x80091620;
constexpr u32 kBurstAnim = 0x80091988;

using FrozenAndLyingStates = FighterStateFixture;

TEST_F(FrozenAndLyingStates, ImpactSoundByThresholdsNeverTakesTheThirdEntry) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownBound");
  plant(kImpactSound, {kPlaySfx});
  common(0x1F0, 10.0f);
  common(0x1F4, 5.0f);
  for (u32 i = 0; i < 4; ++i) f.set_u32(kScratch + 4 * i, 101 + i);
  struct Case {
    f32 speed;
    u32 id;
  };
  for (const Case c : {Case{10.0f, 101}, Case{9.5f, 102}, Case{5.0f, 102}, Case{4.5f, 104}, Case{kNaN, 104}}) {
    f.cpu().regs.gpr[4] = kScratch;
    f.cpu().regs.fpr[1] = {c.speed, c.speed};
    run(kImpactSound, kFighter);
    const testing::StubCall& call = f.calls().back();
    EXPECT_EQ(call.arg(3), kFighter);
    EXPECT_EQ(call.arg(4), c.id) << c.speed;
    EXPECT_EQ(call.arg(5), 0x7Fu);
    EXPECT_EQ(call.arg(6), 0x40u);
  }
}

TEST_F(FrozenAndLyingStates, ImpactEffectsPlayTheFloorSoundThenTheDefaultOne) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownBound");
  plant(kImpactEffects, {0x80084C74, kPlaySfx, 0x8009F834, kPlaySfx, kQuake, kRumble});
  answer(0x80084C74, 1);
  // The floor lookup leaves the default-sound flag set and names its own
  // sounds and effect.
  stand_in(0x80084C74, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, 201 + i);
    rt::write32(cpu, cpu.regs.gpr[6], 2000);
  });
  for (u32 i = 0; i < 4; ++i) f.set_u32(0x803C5700 + 4 * i, 301 + i);
  common(0x1F0, 1.0f);
  set_field(0x80, 3.0f);
  set_field(0x90, 4.0f);
  set_field(0x198, 2.0f);
  run(kImpactEffects);
  const auto sounds = f.calls_to(kPlaySfx);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].arg(4), 201u);
  EXPECT_EQ(sounds[1].arg(4), 301u);
  EXPECT_EQ(sounds[0].arg(3), kFighter);
  const auto effect = f.calls_to(0x8009F834);
  ASSERT_EQ(effect.size(), 1u);
  EXPECT_EQ(effect[0].arg(4), 2000u);
  EXPECT_EQ(effect[0].arg(5) | effect[0].arg(6) | effect[0].arg(7), 0u);
  EXPECT_EQ(effect[0].arg(8), effect[0].arg(9) + 12);
  EXPECT_EQ(effect[0].farg(1), 0.0);
  EXPECT_NEAR(single(effect[0].sp + 0x8), 10.0f, 1e-5);  // |(3, 4)| x 2
  const auto quake = f.calls_to(kQuake);
  ASSERT_EQ(quake.size(), 1u);
  EXPECT_EQ(quake[0].arg(3), 4u);
  EXPECT_EQ(quake[0].arg(4), kFighter + 0xB0);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 9u);
}

// The bone-4 joint as the bounce entries find it: bone index 1 of a parts
// table whose entry holds a joint with a clean matrix.
constexpr u32 kParts = 0x80650000, kJoint = 0x80660000;
constexpr u32 kSetupMatrix = 0x80373078;

TEST_F(FrozenAndLyingStates, BounceFamilyFollowsTheJointAndTheInvertFlag) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownBound");
  constexpr u32 kEnter = 0x8009794C, kLand = 0x8007D7FC, kResetTimer = 0x8007E2F4, kKnockback = 0x8007CCE8;
  plant(kEnter, {kLand, kBoneIndex, kSetupMatrix, kChangeState, kAtan2f, kSpawnEffect, kImpactEffects, kResetTimer,
                 kKnockback});
  answer(kBoneIndex, 1);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 16, kJoint);
  struct Case {
    u8 flags;  // +0x2226: 0x80 column, 0x40 invert
    f32 m58, m5c;
    u32 air;
    u32 state;
  };
  for (const Case c :
       {Case{0x00, 1.0f, -1.0f, 0, 183}, Case{0x00, 0.0f, 1.0f, 1, 191}, Case{0x40, 1.0f, 0.0f, 0, 191},
        Case{0x80, -1.0f, 1.0f, 0, 183}, Case{0xC0, -1.0f, 1.0f, 0, 191}, Case{0x40, kNaN, 0.0f, 0, 183}}) {
    const std::size_t before = f.calls().size();
    f.set_u8(kFighter + 0x2226, c.flags);
    f.set_f32(kJoint + 0x58, c.m58);
    f.set_f32(kJoint + 0x5C, c.m5c);
    f.set_u32(kFighter + 0xE0, c.air);
    f.set_u8(kFighter + 0x67C, 3);
    f.set_u8(kFighter + 0x67D, 4);
    run(kEnter);
    std::map<u32, u32> made;
    for (std::size_t i = before; i < f.calls().size(); ++i) ++made[f.calls()[i].target];
    EXPECT_EQ(made[kLand], c.air);
    EXPECT_EQ(made[kSetupMatrix], 0u);
    const testing::StubCall change = f.calls_to(kChangeState).back();
    EXPECT_EQ(change.arg(4), c.state) << int(c.flags) << " " << c.m58;
    EXPECT_EQ(change.arg(5), 0x18000u);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x67C), 0xFF);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x67D), 0xFF);
    EXPECT_EQ(f.calls_to(kResetTimer).back().arg(4), 0x1FFu);
    EXPECT_EQ(f.calls().back().target, kKnockback);
  }
}

TEST_F(FrozenAndLyingStates, MatrixBounceOnItsSideGetsUpWithoutTheBounceState) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownBound");
  constexpr u32 kEnter = 0x80097AF4, kLand = 0x8007D7FC, kOrientation = 0x80097570, kResetTimer = 0x8007E2F4;
  constexpr u32 kIdle = 0x8008A2BC, kKindState = 0x8014FBA4, kKnockback = 0x8007CCE8;
  plant(kEnter, {kBoneIndex, kSetupMatrix, kLand, kOrientation, kChangeState, kAtan2f, kSpawnEffect, kImpactEffects,
                 kResetTimer, kAtan2f, kSpawnEffect, kImpactEffects, kQuake, kIdle, kKindState, kKnockback});
  answer(kBoneIndex, 1);
  answer(kOrientation, 1);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 16, kJoint);
  f.set_u32(kFighter + 0xE0, 1);
  struct Case {
    f32 a, b, facing;
    u32 leaves_by;  // 0: the bounce state
  };
  for (const Case c :
       {Case{1.0f, -1.0f, 1.0f, kIdle}, Case{1.0f, 0.5f, -1.0f, kKindState}, Case{-0.5f, 1.0f, 1.0f, 0}}) {
    const std::size_t before = f.calls().size();
    f.set_f32(kJoint + 0x48, c.a);
    f.set_f32(kJoint + 0x58, c.b);
    set_field(0x2C, c.facing);
    f.set_u8(kFighter + 0x67C, 3);
    run(kEnter);
    std::map<u32, u32> made;
    for (std::size_t i = before; i < f.calls().size(); ++i) ++made[f.calls()[i].target];
    const bool side = c.leaves_by != 0;
    EXPECT_EQ(made[kChangeState], side ? 0u : 1u) << c.a << " " << c.b;
    EXPECT_EQ(made[kLand], side ? 0u : 1u);
    EXPECT_EQ(made[kQuake], side ? 1u : 0u);
    EXPECT_EQ(made[kIdle], c.leaves_by == kIdle ? 1u : 0u);
    EXPECT_EQ(made[kKindState], c.leaves_by == kKindState ? 1u : 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x67C), side ? 3 : 0xFF);
    const testing::StubCall spawn = f.calls_to(kSpawnEffect).back();
    EXPECT_EQ(spawn.arg(8) - spawn.sp, side ? 0x48u : 0x44u);
    EXPECT_EQ(f.calls().back().target, kKnockback);
    if (!side) {
      EXPECT_EQ(f.calls_to(kChangeState).back().arg(4), 183u);
    }
  }
}

TEST_F(FrozenAndLyingStates, LyingTimerStandsTheFighterUpAtZero) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownBound");
  plant(kDownWaitAnim, {0x80098160});
  struct Case {
    f32 timer;
    bool hold;
    u32 state;
    f32 after;
    u32 stand;  // 0: stays lying
  };
  for (const Case c : {Case{1.0f, false, 184, 0.0f, 186}, Case{2.0f, false, 192, 1.0f, 0},
                       Case{0.0f, true, 192, 0.0f, 194}, Case{3.0f, true, 184, 3.0f, 0}}) {
    const std::size_t before = f.calls().size();
    set_field(0x2340, c.timer);
    f.set_u8(kFighter + 0x2224, c.hold ? 0x20 : 0);
    f.set_u32(kFighter + 0x10, c.state);
    run(kDownWaitAnim);
    EXPECT_EQ(field(0x2340), c.after);
    if (c.stand == 0) {
      EXPECT_EQ(f.calls().size(), before) << c.timer;
    } else {
      ASSERT_EQ(f.calls().size(), before + 1) << c.timer;
      EXPECT_EQ(f.calls().back().arg(4), c.stand);
    }
  }
  set_field(0x2340, kNaN);
  f.set_u8(kFighter + 0x2224, 0);
  const std::size_t before = f.calls().size();
  run(kDownWaitAnim);
  EXPECT_EQ(f.calls().size(), before);
}

TEST_F(FrozenAndLyingStates, SidewaysMoveKeepsTheFirstSetOnlyFromTheLyingWait) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Down");
  constexpr u32 kCStickTest = 0x800DF678, kAngle = 0x8007D964, kEnter = 0x80098324;
  plant(kDownCheckInput, {kCStickTest, kAngle, kEnter});
  answer(kCStickTest, 1);
  struct Case {
    u32 state;
    f32 x;
    u32 entered;
  };
  for (const Case c : {Case{184, 0.5f, 188}, Case{184, -0.5f, 189}, Case{183, 0.5f, 196}, Case{192, -0.0f, 196},
                       Case{184, kNaN, 189}}) {
    f.set_u32(kFighter + 0x10, c.state);
    set_field(0x638, c.x);
    run(kDownCheckInput);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(f.calls().back().target, kEnter);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    EXPECT_EQ(f.calls().back().arg(4), c.entered) << c.state << " " << c.x;
  }
  // The control stick: |x| at the threshold passes, an angle at the limit
  // does not.
  answer(kCStickTest, 0);
  common(0x248, 0.5f);
  common(0x20, 0.25f);
  set_field(0x620, -0.5f);
  stand_in(kAngle, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.25f, 0.25f}; });
  const std::size_t before = f.calls().size();
  run(kDownCheckInput);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  ASSERT_EQ(f.calls().size(), before + 2);
  EXPECT_EQ(f.calls().back().target, kAngle);
  EXPECT_EQ(f.calls().back().arg(3), kFighter);
}

TEST_F(FrozenAndLyingStates, LyingRecoveryPicksItsSetByTheStateEntryAndKeepsTheCallersRegisters) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownSpot");
  constexpr u32 kSpotEnter = 0x800C8B74, kStateEntry = 0x80085FD4, kResetTimer = 0x8007E2F4;
  plant(kSpotEnter, {kStateEntry, kChangeState, 0x8006EBA4, kResetTimer});
  answer(kStateEntry, kScratch);
  f.set_f32(0x804D8E58, 0.75f);  // start frame and blend
  f.set_f32(0x804D8E5C, 1.5f);   // rate
  for (const auto& [word, state] : std::vector<std::pair<u32, u32>>{{1, 190}, {0, 198}}) {
    f.set_u32(kScratch + 20, word);
    f.set_u8(kFighter + 0x2344, 0x5A);
    f.cpu().regs.gpr[30] = 0x1111;
    f.cpu().regs.gpr[31] = 0x2222;
    f.cpu().regs.lr = 0x80001234;
    run(kSpotEnter);
    EXPECT_EQ(f.calls_to(kStateEntry).back().arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kStateEntry).back().arg(4), 190u);
    const testing::StubCall change = f.calls_to(kChangeState).back();
    EXPECT_EQ(change.arg(4), state);
    EXPECT_EQ(change.farg(1), 0.75);
    EXPECT_EQ(change.farg(2), 1.5);
    EXPECT_EQ(change.farg(3), 0.75);
    EXPECT_EQ(f.calls_to(kResetTimer).back().arg(4), 511u);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2344), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[30], 0x1111u);
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x2222u);
  }
}

TEST_F(FrozenAndLyingStates, LyingDamageBelowTheLimitOrWhileKeptLying) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownDamage");
  plant(kLyingDamageTest, {kLyingDamageEnter});
  f.set_u32(kCommonData + 0x428, 10);
  struct Case {
    u32 state;
    f32 damage;
    bool keep;
    u32 result;
  };
  for (const Case c : {Case{184, 9.5f, false, 1}, Case{193, 10.0f, false, 0}, Case{192, kNaN, true, 1},
                       Case{183, 0.0f, false, 1}, Case{186, 1.0f, true, 0}}) {
    const std::size_t before = f.calls().size();
    f.set_u32(kFighter + 0x10, c.state);
    set_field(0x1838, c.damage);
    f.set_u8(kFighter + 0x2224, c.keep ? 0x20 : 0);
    run(kLyingDamageTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.state << " " << c.damage;
    EXPECT_EQ(f.calls().size(), before + c.result);
  }
}

TEST_F(FrozenAndLyingStates, LyingDamageEntryImposesTheFacing) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownDamage");
  constexpr u32 kDamageEntry = 0x8008DCE0, kResetTimer = 0x8007E2F4;
  plant(kLyingDamageEnter, {kDamageEntry, kResetTimer});
  set_field(0x2C, -1.0f);
  for (const auto& [state, entered] : std::vector<std::pair<u32, u32>>{{184, 185}, {183, 193}, {185, 193}}) {
    f.set_u32(kFighter + 0x10, state);
    run(kLyingDamageEnter);
    const auto entry = f.calls_to(kDamageEntry).back();
    EXPECT_EQ(entry.arg(3), kGObj);
    EXPECT_EQ(entry.arg(4), entered);
    EXPECT_EQ(entry.farg(1), -1.0);
    EXPECT_EQ(f.calls().back().target, kResetTimer);
    EXPECT_EQ(f.calls().back().arg(3), kFighter);
    EXPECT_EQ(f.calls().back().arg(4), 1u);
  }
}

TEST_F(FrozenAndLyingStates, LyingWallBounceNeedsSpeedTowardANewWall) {
  f.register_unit("vantor/ft/ftCo_800C7CA0");
  constexpr u32 kKindEffect = 0x800F1F1C;
  plant(kWallTest, {kKindEffect, kWallBounce});
  common(0x1B0, 2.0f);
  set_field(0x7AC, -1.5f);
  set_field(0x7B0, 0.75f);
  set_field(0x7A4, 1.25f);
  set_field(0x7A8, 0.5f);
  struct Case {
    f32 vx;
    u32 contacts;
    u8 last_side;
    u32 side;  // 0: no bounce
  };
  for (const Case c : {Case{-2.0f, 0x800, 0, 0}, Case{-3.0f, 0x800, 0, 1}, Case{-3.0f, 0x800, 1, 0},
                       Case{3.0f, 0x20, 1, 2}, Case{3.0f, 0x800, 0, 0}, Case{kNaN, 0x820, 0, 0}}) {
    const std::size_t before = f.calls().size();
    set_field(0x8C, c.vx);
    f.set_u32(kFighter + 0x824, c.contacts);
    f.set_u8(kFighter + 0x2344, c.last_side);
    run(kWallTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.side != 0 ? 1u : 0u) << c.vx;
    if (c.side == 0) {
      EXPECT_EQ(f.calls().size(), before);
      EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2344), c.last_side);
      continue;
    }
    ASSERT_EQ(f.calls().size(), before + 2);
    const testing::StubCall& bounce = f.calls().back();
    EXPECT_EQ(bounce.arg(4), 335u);
    EXPECT_EQ(bounce.arg(5), kFighter + (c.side == 1 ? 0x86C : 0x858));
    EXPECT_EQ(bounce.arg(6), f.calls()[before].arg(4));
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2344), c.side);
    EXPECT_EQ(single(bounce.arg(6)), c.side == 1 ? -1.5f : 1.25f);
    EXPECT_EQ(single(bounce.arg(6) + 4), c.side == 1 ? 0.75f : 0.5f);
    EXPECT_EQ(single(bounce.arg(6) + 8), 0.0f);
  }
}

TEST_F(FrozenAndLyingStates, LyingWallBounceLaunchesAlongTheNormal) {
  f.register_unit("vantor/ft/ftCo_800C7CA0");
  constexpr u32 kAirborne = 0x8007D5D4, kFall = 0x80090574, kHurt = 0x8007B760;
  plant(kWallBounce, {kAirborne, kAtan2f, kSpawnEffect, kQuake, kChangeState, kFall, kRumble, kHurt});
  constexpr u32 kNormal = kScratch, kOffset = kScratch + 0x100;
  f.set_f32(kNormal, -1.0f);
  f.set_f32(kNormal + 4, 0.5f);
  f.set_f32(kNormal + 8, 0.25f);
  f.set_f32(kOffset, 1.0f);
  f.set_f32(kOffset + 4, 2.0f);
  f.set_f32(kOffset + 8, 3.0f);
  common(0x1BC, 0.5f);
  f.set_u32(kCommonData + 0x1B8, 17);
  for (const u32 contacts : {0x20u, 0x820u}) {
    set_field(0x2C, 1.0f);
    set_field(0xF0, 4.0f);
    set_field(0x80, 9.0f);
    set_field(0xB0, 10.0f);
    set_field(0xB4, 20.0f);
    set_field(0x690, 0.125f);
    set_field(0x694, 0.25f);
    f.set_u32(kFighter + 0x824, contacts);
    f.cpu().regs.gpr[4] = 335;
    f.cpu().regs.gpr[5] = kNormal;
    f.cpu().regs.gpr[6] = kOffset;
    const std::size_t before = f.calls().size();
    run(kWallBounce);
    ASSERT_EQ(f.calls().size(), before + 8);
    EXPECT_EQ(field(0x8C), -2.0f);
    EXPECT_EQ(field(0x90), 1.0f);
    EXPECT_EQ(field(0x94), 1.0f);  // z takes no bounce factor
    EXPECT_EQ(field(0x80), 0.0f);
    EXPECT_EQ(field(0x2C), -1.0f);
    EXPECT_EQ(field(0x18A8), 4.0f);
    if (contacts & 0x800) {
      EXPECT_EQ(field(0xB0), 10.0f + 1.0f - 0.25f);
      EXPECT_EQ(field(0xB4), 20.0f);
    } else {
      EXPECT_EQ(field(0xB0), 10.0f);
      EXPECT_EQ(field(0xB4), 20.0f + 2.0f + 0.125f);
    }
    const auto calls = std::vector<testing::StubCall>(f.calls().begin() + long(before), f.calls().end());
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[1].farg(1), 1.0);
    EXPECT_EQ(calls[1].farg(2), 0.5);
    EXPECT_EQ(calls[2].arg(5), 5u);
    EXPECT_EQ(calls[2].arg(6), 1030u);
    EXPECT_EQ(calls[2].arg(7), 0u);
    EXPECT_FALSE(calls[2].float_args());
    EXPECT_EQ(single(calls[2].arg(8)), 11.0f);  // the contact point
    EXPECT_EQ(calls[3].arg(4), calls[2].arg(8));
    EXPECT_EQ(calls[4].arg(4), 335u);
    EXPECT_EQ(calls[4].arg(5), 0x18040u);
    EXPECT_EQ(calls[7].arg(4), 17u);
  }
}

TEST_F(FrozenAndLyingStates, HitOnTheIceTakesItsDamageOffOrAllOfIt) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageIce");
  common(0x79C, 0.5f);
  for (const auto& [element, left] : std::vector<std::pair<u32, f32>>{{5, 8.0f}, {1, 0.0f}}) {
    set_field(0x1A4C, 10.0f);
    set_field(0x1838, 4.0f);
    f.set_u32(kFighter + 0x1860, element);
    run(kIceOnHit2);
    EXPECT_EQ(field(0x1A4C), left) << element;
  }
}

TEST_F(FrozenAndLyingStates, BurstTimerEndsAtZeroAndNeverWhenSpent) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageIce");
  plant(kBurstAnim, {0x800CC730});
  struct Case {
    f32 timer, after;
    bool falls;
  };
  for (const Case c :
       {Case{1.0f, 0.0f, true}, Case{2.0f, 1.0f, false}, Case{0.0f, 0.0f, false}, Case{-1.0f, -1.0f, false}}) {
    const std::size_t before = f.calls().size();
    set_field(0x2340, c.timer);
    run(kBurstAnim);
    EXPECT_EQ(field(0x2340), c.after);
    EXPECT_EQ(f.calls().size(), before + (c.falls ? 1 : 0)) << c.timer;
  }
}

TEST_F(FrozenAndLyingStates, IceShattersOnlyAboveTheThreshold) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageIce");
  constexpr u32 kDamageFall = 0x80090780, kMirror = 0x8000DC6C, kFloor = 0x80081D0C, kGrounded = 0x8007D7FC;
  plant(kIceCollide,
        {kAtan2f, kSpawnEffect, kQuake, kRumble, kPlaySfx, kPlaySfx, kDamageFall, kMirror, kFloor, kGrounded});
  constexpr u32 kNormal = kScratch, kOffset = kScratch + 0x100;
  f.set_f32(kOffset, 1.0f);
  f.set_f32(kOffset + 4, 2.0f);
  common(0x784, 0.5f);
  for (const f32 threshold : {0.0f, -1.0f}) {
    const bool shatters = threshold < 0.0f;
    common(0x780, threshold);
    set_field(0x80, 0.0f);
    set_field(0x84, 0.0f);
    set_field(0xB0, 5.0f);
    set_field(0xB4, 6.0f);
    f.set_u8(kFighter + 0x2227, 0x02);
    f.cpu().regs.gpr[4] = kNormal;
    f.cpu().regs.gpr[5] = kOffset;
    const std::size_t before = f.calls().size();
    run(kIceCollide);
    std::map<u32, u32> made;
    for (std::size_t i = before; i < f.calls().size(); ++i) ++made[f.calls()[i].target];
    EXPECT_EQ(made[kPlaySfx], shatters ? 2u : 1u) << threshold;
    EXPECT_EQ(made[kDamageFall], shatters ? 1u : 0u);
    EXPECT_EQ(made[kMirror], shatters ? 0u : 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2227), shatters ? 0 : 0x02);
    if (shatters) {
      EXPECT_EQ(field(0xB0), 6.0f);  // at the contact point
      EXPECT_EQ(field(0xB4), 8.0f);
    } else {
      EXPECT_EQ(f.calls_to(kMirror).back().arg(3), kFighter + 0x80);
      EXPECT_EQ(f.calls_to(kMirror).back().arg(4), kNormal);
      EXPECT_EQ(field(0xB4), 6.0f + 2.0f);  // no -x wall: placed along y, offset 0.0
    }
  }
}

TEST_F(FrozenAndLyingStates, FreezingSetsTheIceTheHurtboxAndTheCallbacks) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageIce");
  constexpr u32 kInitGrab = 0x8007DBCC, kRandf = 0x80380528, kHurtboxInit = 0x8007B5AC, kSound = 0x800886D8;
  plant(kIceInit, {0x8009750C,   0x800DD168, kChangeState, kInitGrab,    kBoneIndex, kBoneIndex,   0x80342634,
                   kAssert,      0x8037A230, 0x8037A120,   0x803422D0,   kAssert,    0x8037A230,   0x8037A120,
                   0x803422D0,   0x80342204, 0x80342204,   0x80379F6C,   kAssert,    kSetMtxDirty, kAssert,
                   kSetMtxDirty, 0x8009E140, 0x8007F824,   0x8007E2F4,   kRandf,     0x800909D0,   kBoneIndex,
                   kSpawnEffect, 0x8007B0C0, kBoneIndex,   kHurtboxInit, kRumble,    kSound});
  answer(kBoneIndex, 1);
  stand_in(kRandf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  constexpr u32 kParts = 0x80650000, kJoint = 0x80660000;
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 16, kJoint);
  f.set_u32(kJoint + 0x14, 0x02000000);  // keeps its matrix: no dirty marking
  f.set_u32(kFighter + 0xE0, 1);
  set_field(0x8C, 7.0f);
  set_field(0x1838, 12.0f);
  set_field(0x25C, 3.0f);
  set_field(0x38, 2.0f);
  common(0x790, 0.25f);
  common(0x788, 0.125f);
  common(0x78C, 0.625f);
  common(0x7A0, 4.0f);
  for (u32 i = 0; i < 3; ++i) f.set_f32(0x803B74B0 + 4 * i, 1.0f + f32(i));
  run(kIceInit);
  EXPECT_EQ(f.calls_to(kInitGrab).at(0).farg(1), 3.0);
  EXPECT_EQ(f.calls_to(kInitGrab).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kChangeState).at(0).arg(4), 325u);
  EXPECT_EQ(f.calls_to(kChangeState).at(0).arg(5), 0x40u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_TRUE(f.calls_to(kSetMtxDirty).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2227) & 0x02, 0x02);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2222) & 0x10, 0x10);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2219) & 0x80, 0x80);
  EXPECT_EQ(field(0x80), 7.0f);  // the launch moved into the self velocity
  EXPECT_EQ(field(0x8C), 0.0f);
  EXPECT_EQ(field(0x2344), 0.375f);
  const testing::StubCall spawn = f.calls_to(kSpawnEffect).at(0);
  EXPECT_EQ(spawn.arg(5), 3u);
  EXPECT_EQ(spawn.arg(6), 1045u);
  EXPECT_EQ(spawn.arg(7), kJoint);
  EXPECT_EQ(single(spawn.arg(8)), 1.5f);  // 2 x 3 / 4
  const testing::StubCall hurtbox = f.calls_to(kHurtboxInit).at(0);
  EXPECT_EQ(hurtbox.arg(4), kFighter + 0x11A0);
  const u32 desc = hurtbox.arg(5);
  EXPECT_EQ(rt::read32(f.cpu(), desc), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 4), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 8), 0u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(single(desc + 0xC + 4 * i), 1.0f + f32(i));
    EXPECT_EQ(single(desc + 0x18 + 4 * i), 1.0f + f32(i));
  }
  EXPECT_EQ(single(desc + 0x24), 3.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x21F0), kIceOnHit2);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x21DC), 0x80090B48u);
  const testing::StubCall sound = f.calls().back();
  EXPECT_EQ(sound.target, kSound);
  EXPECT_EQ(sound.arg(4), 290u);
}

TEST_F(FrozenAndLyingStates, FighterPositionsRecordTakesEveryFighterOfTheList) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DownAttack");
  constexpr u32 kLists = 0x80670000, kSecond = 0x80680000, kSecondFighter = 0x80690000, kRecord = 0x806A0000;
  f.set_u32(0x804D782C, kLists);
  f.set_u32(kLists + 0x20, 0);
  f.set_u32(kRecord + 0x150, 99);
  run(kPositions, kRecord);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x150), 0u);
  EXPECT_EQ(log.size(), 1u);
  f.set_u32(kLists + 0x20, kGObj);
  f.set_u32(kGObj + 0x8, kSecond);
  f.set_u32(kSecond + 0x2C, kSecondFighter);
  f.set_u32(kSecond + 0x8, 0);
  for (u32 k = 0; k < 4; ++k) f.set_f32(0x803C5710 + 4 * k, 0.5f + f32(k));
  for (u32 k = 0; k < 3; ++k) {
    set_field(0xB0 + 4 * k, 10.0f + f32(k));
    f.set_f32(kSecondFighter + 0xB0 + 4 * k, 20.0f + f32(k));
  }
  run(kPositions, kRecord);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x150), 2u);
  for (u32 i = 0; i < 2; ++i) {
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(single(kRecord + 16 * i + 4 * k), 0.5f + f32(k));
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(single(kRecord + 0xC0 + 12 * i + 4 * k), 10.0f * f32(i + 1) + f32(k));
  }
}

}  // namespace
}  // namespace korv::game::ft_state_test::frozen_and_lying_smoke
