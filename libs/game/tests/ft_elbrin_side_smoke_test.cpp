// Elbrin's side special on the port fixture: the two entries (the air
// boost once per airtime), the window and the early-press lockout, the
// variants by the stick, the physics of the early and late swings, the end,
// and the ground/air switches with their state mapping.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_elbrin_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kEnter = 0x8013741C, kAirEnter = 0x801374A0, kS1Anim = 0x80137558, kS1Iasa = 0x801375B8;
constexpr u32 kS1Phys = 0x80137618, kS1Coll = 0x8013767C, kS1ToAir = 0x801376E8, kS1ToGround = 0x80137748;
constexpr u32 kS2Anim = 0x801377B0, kS2Iasa = 0x80137810, kS2Phys = 0x80137870, kS2Coll = 0x801378D4;
constexpr u32 kS2ToAir = 0x80137940, kS2ToGround = 0x801379D0, kNewAttack = 0x80137A68, kToS2 = 0x80137A9C;
constexpr u32 kS3Anim = 0x80137B34, kS3Iasa = 0x80137B94, kS3Phys = 0x80137BF4, kS3Coll = 0x80137C50;
constexpr u32 kS3ToAir = 0x80137CBC, kS3ToGround = 0x80137D60, kToS3 = 0x80137E0C, kS4Anim = 0x80137ECC;
constexpr u32 kS4Iasa = 0x80137F2C, kS4Phys = 0x80137F30, kS4Coll = 0x80137F8C, kS4ToAir = 0x80137FF8;
constexpr u32 kS4ToGround = 0x8013809C, kToS4 = 0x80138148;

// kFall is the fall that a finished swing enters in the air; kCommonFall is a different routine,
// called by the early swings' physics with two numbers. ft_elbrin_up_down_smoke_test.cpp uses the
// same two names the other way round.
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kCommonFall = 0x8007D494, kDecel = 0x8007CE94, kGroundPhys = 0x80084F3C, kAnimSpeed = 0x80085204;
constexpr u32 kAnimGround = 0x80084FA8, kLanded = 0x80081D0C, kOnGround = 0x800827A0, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kAttackRecord = 0x80089824, kAttackInstance = 0x800892A0;

constexpr u32 kAttrs = 0x80641000;

// Attribute +i holds 1 + i / 4, so an expected number tells which attribute was read: 8 is +0x1C
// and 9 is +0x20. A test runs several routines on one fighter, and flags, buttons and recorded
// calls carry over from step to step, so the order of the steps matters.
struct ElbrinSide : ft_state_test::FighterStateFixture {
  ElbrinSide() {
    f.register_unit("vantor/ft/kinds/ftElbrin/ftelbrinspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    for (u32 i = 0; i < 0x98; i += 4) f.set_f32(kAttrs + i, 1.0f + f32(i) / 4.0f);
    f.set_f32(kCommonData + 0x21C, 0.5f);
    const u32 r2 = u32(f.cpu().regs.gpr[2]);
    // The later stages' switches load their rate and blend from these two words; the rate check in
    // SwitchesKeepTheFrame needs the 1.
    f.set_f32(r2 - 24228, 1.0f);
    f.set_f32(r2 - 24232, 0.0f);
  }
};

TEST_F(ElbrinSide, EntriesAndAirBoost) {
  plant(kEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x84, 3.0f);
  // Set beforehand so that the entry's clearing of the three words shows.
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2340, 1);
  run(kEnter);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(word(0x2204) | word(0x2200) | word(0x2340), 0u);
  EXPECT_EQ(state_changes().back().state, 349u);
  EXPECT_EQ(f.calls_to(kFirstFrame).size(), 1u);

  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  f.set_u32(kFighter + 0xE0, 1);
  set_field(0x80, 12.0f);
  run(kAirEnter);
  // The divisor is attribute +0x14, which is 1 + 20 / 4 = 6.
  EXPECT_EQ(field(0x80), 12.0f / 6.0f);
  EXPECT_EQ(field(0x84), 8.0f);  // attribute +0x1C
  EXPECT_EQ(word(0x222C), 1u);
  EXPECT_EQ(state_changes().back().state, 358u);
  // The second entry still divides the horizontal speed, now 2 / 6, but +0x222C is already 1, so
  // the vertical speed becomes 0 instead of the boost.
  run(kAirEnter);
  EXPECT_EQ(field(0x80), 2.0f / 6.0f);
  EXPECT_EQ(field(0x84), 0.0f);
}

TEST_F(ElbrinSide, WindowLockoutAndVariants) {
  // The first list names the callees in the order of their call sites. Naming kToS2 again in the
  // second lets its port run, and that makes the state changes checked below.
  plant(kS1Iasa, {kToS2}, {kToS2});
  plant(kToS2, {kChangeMotionState});
  f.set_u32(kFighter + 0x668, 0x100);
  run(kS1Iasa);  // window closed: locked out
  EXPECT_EQ(word(0x2204), 1u);
  f.set_u32(kFighter + 0x2200, 1);
  // The window is open now, but the lockout from the early press still holds, so nothing happens.
  run(kS1Iasa);
  EXPECT_TRUE(state_changes().empty());
  f.set_u32(kFighter + 0x2204, 0);
  set_field(0x624, -1.0f);  // stage 2 has no down variant
  run(kS1Iasa);
  EXPECT_EQ(state_changes().back().state, 351u);
  EXPECT_EQ(state_changes().back().flags, 0x2000000u);
  EXPECT_EQ(word(0x21EC), kNewAttack);
  // An advance closes the window, so the next stage needs it opened again.
  EXPECT_EQ(word(0x2200), 0u);

  struct Case {
    u32 iasa, advance;
    f32 stick;
    u32 airborne;
    u32 state;
  };
  // Within a stage the ids run up, middle and, from stage 3 on, down; the air ids are 9 higher.
  // The threshold is 0.5 and the comparison strict: a stick of 0.5 gives the middle 353, while
  // 0.51 gives the upper 355.
  const Case cases[] = {
      {kS1Iasa, kToS2, 0.6f, 1, 359},  {kS2Iasa, kToS3, 0.5f, 0, 353},  {kS2Iasa, kToS3, -0.6f, 0, 354},
      {kS2Iasa, kToS3, 0.6f, 1, 361},  {kS3Iasa, kToS4, -0.5f, 0, 356}, {kS3Iasa, kToS4, -0.6f, 1, 366},
      {kS3Iasa, kToS4, 0.51f, 0, 355},
  };
  for (const Case& c : cases) {
    plant(c.iasa, {c.advance}, {c.advance});
    plant(c.advance, {kChangeMotionState});
    f.set_u32(kFighter + 0x2200, 1);
    f.set_u32(kFighter + 0x2204, 0);
    f.set_u32(kFighter + 0xE0, c.airborne);
    set_field(0x624, c.stick);
    run(c.iasa);
    EXPECT_EQ(state_changes().back().state, c.state) << c.stick;
  }
  plant(kS4Iasa, {});
  run(kS4Iasa);

  plant(kNewAttack, {kAttackRecord, kAttackInstance});
  run(kNewAttack);
  // Eight state changes: one from the step to 351 and seven from the table. The closed window, the
  // lockout and stage 4 add none.
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kChangeMotionState, kChangeMotionState, kChangeMotionState,
                                       kChangeMotionState, kChangeMotionState, kChangeMotionState, kChangeMotionState,
                                       kAttackRecord, kAttackInstance}));
}

TEST_F(ElbrinSide, AnimAndPhysics) {
  for (const u32 fn : {kS1Anim, kS2Anim, kS3Anim, kS4Anim}) {
    plant(fn, {kFramesLeft, kFall, kIdle});
    run(fn);
  }
  EXPECT_EQ(f.calls_to(kIdle).size(), 4u);
  f.set_u32(kFighter + 0xE0, 1);
  run(kS4Anim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);

  plant(kS1Phys, {kCommonFall, kDecel, kGroundPhys});
  plant(kS2Phys, {kCommonFall, kDecel, kGroundPhys});
  run(kS1Phys);
  // The fighter is still airborne from the step before. The 9, 10 and 7 are attributes +0x20,
  // +0x24 and +0x18.
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(1), 9.0);
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(2), 10.0);
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kDecel).at(0).farg(1), 7.0);
  plant(kS3Phys, {kCommonFall, kAnimSpeed, kAnimGround});
  plant(kS4Phys, {kCommonFall, kAnimSpeed, kAnimGround});
  run(kS3Phys);
  // This callee takes kGObj, whereas the common fall above takes the fighter itself.
  EXPECT_EQ(f.calls_to(kAnimSpeed).at(0).arg(3), kGObj);
  f.set_u32(kFighter + 0xE0, 0);
  run(kS2Phys);
  run(kS4Phys);
  EXPECT_EQ(f.calls_to(kGroundPhys).size(), 1u);
  EXPECT_EQ(f.calls_to(kAnimGround).size(), 1u);
}

TEST_F(ElbrinSide, SwitchesKeepTheFrame) {
  set_field(0x894, 7.0f);
  struct Case {
    u32 coll, to_air, to_ground;
    u32 from_ground, from_air;
  };
  const Case cases[] = {
      {kS1Coll, kS1ToAir, kS1ToGround, 349, 358},
      {kS2Coll, kS2ToAir, kS2ToGround, 351, 360},
      {kS3Coll, kS3ToAir, kS3ToGround, 354, 363},
      {kS4Coll, kS4ToAir, kS4ToGround, 356, 365},
  };
  for (const Case& c : cases) {
    plant(c.coll, {kLanded, c.to_ground, kOnGround, c.to_air}, {c.to_ground, c.to_air});
    plant(c.to_air, {kToAir, kChangeMotionState});
    plant(c.to_ground, {kToGround, kChangeMotionState});
    f.set_u32(kFighter + 0xE0, 0);
    f.set_u32(kFighter + 0x10, c.from_ground);
    // The row before leaves a nonzero answer here, so it has to be reset for the fighter to leave
    // the ground.
    answer(kOnGround, 0);
    run(c.coll);
    EXPECT_EQ(state_changes().back().state, c.from_air) << c.coll;
    EXPECT_EQ(state_changes().back().flags, 0x0C4E508Cu);
    EXPECT_EQ(state_changes().back().frame, 7.0);
    EXPECT_EQ(state_changes().back().rate, 1.0);
    f.set_u32(kFighter + 0xE0, 1);
    f.set_u32(kFighter + 0x10, c.from_air);
    // Marks the air boost as used, which landing has to give back.
    f.set_u32(kFighter + 0x222C, 1);
    answer(kLanded, 1);
    run(c.coll);
    EXPECT_EQ(state_changes().back().state, c.from_ground) << c.coll;
    EXPECT_EQ(word(0x222C), 0u);
    // Any nonzero answer lands the fighter, or keeps it on the ground.
    for (const u32 yes : {2u, 0x80000000u}) {
      SCOPED_TRACE(yes);
      // Emptying the log makes the counts below absolute: one change for the landing, and still
      // one after the grounded run.
      f.clear_calls();
      f.set_u32(kFighter + 0xE0, 1);
      f.set_u32(kFighter + 0x10, c.from_air);
      answer(kLanded, yes);
      run(c.coll);
      ASSERT_EQ(state_changes().size(), 1u);
      EXPECT_EQ(state_changes()[0].state, c.from_ground) << c.coll;
      f.set_u32(kFighter + 0xE0, 0);
      f.set_u32(kFighter + 0x10, c.from_ground);
      answer(kOnGround, yes);
      run(c.coll);
      EXPECT_EQ(state_changes().size(), 1u);
      EXPECT_TRUE(f.calls_to(kToAir).empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_elbrin_side_smoke
