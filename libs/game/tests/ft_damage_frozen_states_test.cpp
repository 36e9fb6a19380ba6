// The frozen state on the port fixture: the landing function's chain, the
// callbacks that clear the frozen flag, the burst out of the ice (and the
// item that takes over), the melting, mashing and spin, the physics and
// collision steps with the block's ECB, the contact picks of the air step,
// the re-freeze after a hit and the ice block's ECB and effect.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ft_damage_fixture.h"
#include "ppc/fp_fused.h"

namespace korv::game::ft_state_test::damage_frozen_states {
namespace {

constexpr u32 ftCo_80090984 = 0x80090984;
constexpr u32 ftCo_800909D0 = 0x800909D0;
constexpr u32 ftCo_80090AC0 = 0x80090AC0;
constexpr u32 ftCo_DamageIce_OnHit = 0x80090B48;
constexpr u32 ftCo_DamageIce_Init = 0x80090B60;
constexpr u32 ftCo_DamageIce_HitWhileFrozen = 0x80091030;
constexpr u32 ftCo_DamageIce_Anim = 0x800912A8;
constexpr u32 ftCo_DamageIce_Phys = 0x800913E0;
constexpr u32 ftCo_DamageIce_Coll = 0x8009144C;
constexpr u32 ftCo_DamageIce_InAirUpdate = 0x800914A4;
constexpr u32 ftCo_DamageIce_Collide = 0x80091620;
constexpr u32 ftCo_80091854 = 0x80091854;
constexpr u32 ftCo_DamageIceJump_Coll = 0x800919FC;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007DB58 = 0x8007DB58;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007F824 = 0x8007F824;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082638 = 0x80082638;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ft_800831CC = 0x800831CC;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCo_8009750C = 0x8009750C;
constexpr u32 ftCo_80097D40 = 0x80097D40;
constexpr u32 ftCo_8009872C = 0x8009872C;
constexpr u32 ftCo_80098928 = 0x80098928;
constexpr u32 ftCo_8009E140 = 0x8009E140;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800C5A98 = 0x800C5A98;
constexpr u32 ftCo_800DD168 = 0x800DD168;
constexpr u32 ftPv_SpecialN_800F1F1C = 0x800F1F1C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Randf = 0x80380528;

// The parts table has 16-byte entries that start with a joint pointer. Entry 0 is the root joint;
// the index for a common part comes from ftParts_GetBoneIndex.
constexpr u32 kParts = 0x80690000;
constexpr u32 kBlockJoint = 0x806A0000;  // common part 2
constexpr u32 kRootJoint = 0x806B0000;   // parts-table entry 0

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The block joint goes into entry 5 and ftParts_GetBoneIndex answers 5, so code that asks for
// common part 2 ends up at kBlockJoint. Tests that need a second joint replace that answer.
struct Frozen : DamageFixture {
  Frozen() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_DamageIce");
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kRootJoint);
    f.set_u32(kParts + 16 * 5, kBlockJoint);
    answer(ftParts_GetBoneIndex, 5);
  }
  u8 byte(u32 offset) { return rt::read8(f.cpu(), kFighter + offset); }
  // The effect scale: model scale times block radius over the divisor.
  void set_scale() {
    // 1.25 x 7.5 / 3 = 3.125, which a single holds exactly, so the tests can compare the scale
    // with ==.
    set_field(0x38, 1.25f);
    set_field(0x25C, 7.5f);
    common(0x7A0, 3.0f);
  }
};

// The three functions are asked in order and the first that answers 1 ends the chain. With acting
// = 2, for example, the first two are called and the third is not.
TEST_F(Frozen, TheLandingTriesTheTechsThenBounces) {
  for (u32 acting = 1; acting <= 3; ++acting) {
    SCOPED_TRACE(acting);
    // A separate instance for each round, so that the call log starts empty. The one that the test
    // macro builds is not used here.
    Frozen t;
    const std::vector<u32> chain{ftCo_80098928, ftCo_8009872C, ftCo_80097D40};
    t.plant(ftCo_80090984, chain);
    for (u32 i = 0; i < 3; ++i) t.answer(chain[i], i + 1 == acting ? 1 : 0);
    t.run(ftCo_80090984);
    EXPECT_EQ(t.order(), std::vector<u32>(chain.begin(), chain.begin() + acting));
    for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
}

TEST_F(Frozen, TheReleaseCallbackClearsOnlyTheFrozenBit) {
  f.set_u8(kFighter + 0x2227, 0xFF);
  run(ftCo_DamageIce_OnHit);
  // Exactly one store is allowed: 0xFF becomes 0xFD, so bit 0x02 is cleared and its seven
  // neighbours are kept.
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{fmt::format("{:08X}: FD", kFighter + 0x2227)});
}

TEST_F(Frozen, BurstingOutOfTheIce) {
  Frozen t;
  t.plant(ftCo_80091854, {ftCo_800C5240, ftCo_800C5A98, ftCommon_8007D5D4, Fighter_ChangeMotionState, ft_PlaySFX,
                          ftParts_GetBoneIndex, efAsync_Spawn});
  t.set_scale();
  t.f.set_u8(kFighter + 0x2227, 0xFF);
  // The sideways speed of the burst is the stick times +0x26C: -0.5 x 3.0 = -1.5. The upward speed
  // is +0x268 as it stands.
  t.set_field(0x620, -0.5f);
  t.set_field(0x26C, 3.0f);
  t.set_field(0x268, 2.75f);
  t.common(0x7A4, 21.0f);
  // Three constants that the function passes to the effect by address, as a vector.
  for (u32 k = 0; k < 3; ++k) t.f.set_f32(0x803B74BC + 4 * k, 0.5f + f32(k));
  std::vector<f32> spawned;
  // The vector and the scale lie in the function's own stack frame, so they are read while the
  // call is under way and not after the run.
  t.stand_in(efAsync_Spawn, [&](rt::Cpu& cpu) {
    for (u32 k = 0; k < 3; ++k) spawned.push_back(t.single(cpu.regs.gpr[8] + 4 * k));
    spawned.push_back(t.single(cpu.regs.gpr[9]));
  });
  t.run(ftCo_80091854);
  // ftCo_800C5A98 is planted but absent here, because the item check before it gives no answer
  // that takes over.
  ASSERT_EQ(t.order(), (std::vector<u32>{ftCo_800C5240, ftCommon_8007D5D4, Fighter_ChangeMotionState, ft_PlaySFX,
                                         ftParts_GetBoneIndex, efAsync_Spawn}));
  EXPECT_EQ(t.call_to(ftCo_800C5240).arg(3), kGObj);
  EXPECT_EQ(t.call_to(ftCommon_8007D5D4).arg(3), kFighter);
  const auto& change = t.call_to(Fighter_ChangeMotionState);
  EXPECT_EQ(change.arg(4), 326u);
  EXPECT_EQ(change.arg(5), 0x40u);
  EXPECT_EQ(change.arg(6), 0u);
  EXPECT_EQ(change.farg(1), 0.0);
  EXPECT_EQ(change.farg(2), 0.0);
  EXPECT_EQ(change.farg(3), 0.0);
  const auto& sfx = t.call_to(ft_PlaySFX);
  EXPECT_EQ(sfx.arg(3), kFighter);
  EXPECT_EQ(sfx.arg(4), 291u);
  EXPECT_EQ(sfx.arg(5), 127u);
  EXPECT_EQ(sfx.arg(6), 64u);
  EXPECT_EQ(t.call_to(ftParts_GetBoneIndex).arg(4), 2u);
  const auto& spawn = t.call_to(efAsync_Spawn);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn.arg(5), 5u);
  EXPECT_EQ(spawn.arg(6), 1091u);
  EXPECT_EQ(spawn.arg(7), kBlockJoint);
  // The frame is 64 bytes below the stack top, with the vector at +0x28 and the scale at +0x24.
  EXPECT_EQ(spawn.arg(8), testing::kStackTop - 64 + 0x28);
  EXPECT_EQ(spawn.arg(9), testing::kStackTop - 64 + 0x24);
  EXPECT_FALSE(spawn.float_args());
  EXPECT_EQ(spawned, (std::vector<f32>{0.5f, 1.5f, 2.5f, 1.25f * 7.5f / 3.0f}));
  EXPECT_EQ(t.byte(0x2227), 0xFD);
  EXPECT_EQ(t.field(0x80), -1.5f);
  EXPECT_EQ(t.field(0x84), 2.75f);
  // +0x2340 now holds the burst's timer as a float. While frozen, the first byte of the same word
  // is the last contact kind, so the field's meaning depends on the state.
  EXPECT_EQ(t.field(0x2340), 21.0f);
}

TEST_F(Frozen, AFighterHoldingTheItemBurstsThroughIt) {
  plant(ftCo_80091854, {ftCo_800C5240, ftCo_800C5A98, ftCommon_8007D5D4, Fighter_ChangeMotionState, ft_PlaySFX,
                        ftParts_GetBoneIndex, efAsync_Spawn});
  // Any nonzero answer counts as holding the item, the sign bit alone included.
  for (const u32 holds : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(holds);
    answer(ftCo_800C5240, holds);
    f.clear_calls();
    f.set_u8(kFighter + 0x2227, 0xFF);
    set_field(0x80, 9.0f);
    run(ftCo_80091854);
    EXPECT_EQ(order(), (std::vector<u32>{ftCo_800C5240, ftCo_800C5A98}));
    EXPECT_EQ(call_to(ftCo_800C5A98).arg(3), kGObj);
    // The item's function takes over completely: the frozen bit stays set and the velocity is not
    // touched by this one.
    EXPECT_EQ(byte(0x2227), 0xFF);
    EXPECT_EQ(field(0x80), 9.0f);
  }
}

TEST_F(Frozen, TheFrozenAnimationSpinsMeltsAndMashes) {
  struct Case {
    const char* what;
    u32 air;
    u8 hold;            // +0x2224
    u32 joint_flags;
    f32 ice;
    f32 mashed;         // what the mash takes off
    bool dirty, bursts;
  } const cases[] = {
      {"in the air: spin, melt", 1, 0x00, 0x00000000, 10.0f, 0.0f, true, false},
      {"user matrix flag dirties", 1, 0x00, 0x00800040, 10.0f, 0.0f, true, false},
      {"already dirty: no call", 1, 0x00, 0x00000040, 10.0f, 0.0f, false, false},
      {"skipped joint: no call", 1, 0x00, 0x02000000, 10.0f, 0.0f, false, false},
      {"on the ground: no spin", 0, 0x00, 0x00000000, 10.0f, 0.0f, false, false},
      {"melting to exactly zero bursts", 0, 0x00, 0, 0.75f, 0.0f, false, true},
      {"held: no melting", 0, 0xDF ^ 0xFF, 0, 0.75f, 0.0f, false, false},
      {"mashing out", 0, 0x20, 0, 0.75f, 1.0f, false, true},
      {"NaN ice never bursts", 0, 0, 0, kNaN, 0.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frozen t;
    t.plant(ftCo_DamageIce_Anim,
            {ftParts_GetBoneIndex, 0x80388220 /* __assert */, TUL_JObjSetMtxDirtySub, ftCommon_GrabMash, ftCo_80091854});
    t.f.set_u32(kFighter + 0xE0, c.air);
    t.f.set_u8(kFighter + 0x2224, c.hold);
    t.f.set_u32(kBlockJoint + 0x14, c.joint_flags);
    // The spin adds +0x2344 to this rotation in the air: 1.5 + 0.25 = 1.75. The change is made
    // whether or not the joint has to be marked dirty.
    t.f.set_f32(kBlockJoint + 0x1C, 1.5f);
    t.set_field(0x2344, 0.25f);
    t.set_field(0x1A4C, c.ice);
    t.common(0x794, 0.75f);
    t.common(0x798, 1.75f);
    t.stand_in(ftCommon_GrabMash,
               [&](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1A4C, bits(t.field(0x1A4C) - c.mashed)); });
    t.run(ftCo_DamageIce_Anim);
    std::vector<u32> want;
    // The joint is looked up only for the spin, so a fighter on the ground never asks for it.
    if (c.air == 1) want.push_back(ftParts_GetBoneIndex);
    if (c.dirty) want.push_back(TUL_JObjSetMtxDirtySub);
    want.push_back(ftCommon_GrabMash);
    if (c.bursts) want.push_back(ftCo_80091854);
    ASSERT_EQ(t.order(), want);
    if (c.air == 1) {
      EXPECT_EQ(t.call_to(ftParts_GetBoneIndex).arg(3), kFighter);
      EXPECT_EQ(t.call_to(ftParts_GetBoneIndex).arg(4), 2u);
    }
    EXPECT_EQ(t.single(kBlockJoint + 0x1C), c.air == 1 ? 1.75f : 1.5f);
    if (c.dirty) {
      EXPECT_EQ(t.call_to(TUL_JObjSetMtxDirtySub).arg(3), kBlockJoint);
    }
    const auto& mash = t.call_to(ftCommon_GrabMash);
    EXPECT_EQ(mash.arg(3), kFighter);
    // The amount for the mash comes from +0x798 of the common data, not from the melting rate at
    // +0x794.
    EXPECT_EQ(mash.farg(1), 1.75);
    if (c.bursts) {
      EXPECT_EQ(t.call_to(ftCo_80091854).arg(3), kGObj);
    }
  }
}

TEST_F(Frozen, AMissingBlockJointAsserts) {
  plant(ftCo_DamageIce_Anim, {ftParts_GetBoneIndex, 0x80388220, TUL_JObjSetMtxDirtySub, ftCommon_GrabMash});
  // A null joint in entry 5 while airborne, the case in which the spin needs the joint.
  f.set_u32(kParts + 16 * 5, 0);
  f.set_u32(kFighter + 0xE0, 1);
  stand_in(0x80388220, [](rt::Cpu&) { throw 1; });  // the assert does not return
  EXPECT_ANY_THROW(run(ftCo_DamageIce_Anim));
  // The run ends at the assertion: the joint is not marked dirty and the mash is not reached.
  ASSERT_EQ(order(), (std::vector<u32>{ftParts_GetBoneIndex, 0x80388220}));
  EXPECT_EQ(call_to(0x80388220).arg(3), 0x804D3AE8u);
  EXPECT_EQ(call_to(0x80388220).arg(4), 1029u);
  EXPECT_EQ(call_to(0x80388220).arg(5), 0x804D3AF0u);
}

TEST_F(Frozen, ThePhysicsInTheAirAndOnTheGround) {
  for (const u32 air : {0u, 1u}) {
    SCOPED_TRACE(air);
    Frozen t;
    t.plant(ftCo_DamageIce_Phys, {ftCommon_CalcSelfAccel_DeaccelAir, ftCommon_Fall, ft_80084F3C});
    t.f.set_u32(kFighter + 0xE0, air);
    t.set_field(0x16C, 0.1f);
    t.set_field(0x170, 2.5f);
    t.common(0x77C, 0.3f);
    t.run(ftCo_DamageIce_Phys);
    // On the ground one shared step does the work and takes the object; the two air steps take the
    // fighter.
    if (!air) {
      ASSERT_EQ(t.order(), std::vector<u32>{ft_80084F3C});
      EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{ftCommon_CalcSelfAccel_DeaccelAir, ftCommon_Fall}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kFighter);
    EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
    // Gravity is the fighter's +0x16C scaled by +0x77C of the common data. The product is rounded
    // to single and then widened, so the expected value is built the same way. The fall speed
    // limit is passed unscaled.
    EXPECT_EQ(t.f.calls()[1].farg(1), f64(0.1f * 0.3f));
    EXPECT_EQ(t.f.calls()[1].farg(2), f64(2.5f));
  }
}

TEST_F(Frozen, TheCollisionOnTheGroundAndInTheAir) {
  struct Case {
    u32 air, stays;
    std::vector<u32> want;
  } const cases[] = {
      {0, 1, {ft_80082888}},
      {0, 0, {ft_80082888, ftCommon_8007D5D4}},
      {1, 0, {ftCo_DamageIce_InAirUpdate}},
  };
  for (const Case& c : cases) {
    Frozen t;
    t.plant(ftCo_DamageIce_Coll, {ftCo_DamageIce_InAirUpdate, ft_80082888, ftCommon_8007D5D4});
    t.answer(ft_80082888, c.stays);
    t.f.set_u32(kFighter + 0xE0, c.air);
    t.run(ftCo_DamageIce_Coll);
    ASSERT_EQ(t.order(), c.want);
    for (const auto& call : t.f.calls()) {
      EXPECT_EQ(call.arg(3), call.target == ftCommon_8007D5D4 ? kFighter : kGObj);
      if (call.target == ft_80082888) {
        // The block's own collision box at +0x2348, which ftCo_800909D0 fills.
        EXPECT_EQ(call.arg(4), kFighter + 0x2348);
      }
    }
  }
}

// The step looks for a contact in the order -x wall, +x wall, ceiling, and passes over the kind
// handled last. A new contact is collided with and then remembered; landing is considered only
// when there is none.
TEST_F(Frozen, TheAirStepPicksANewContact) {
  struct Case {
    const char* what;
    f32 frame;
    u32 contacts;
    u8 last;
    u32 landed;
    u8 kind;        // 0: none handled
    bool lands;
  } const cases[] = {
      {"-x wall", 3.0f, 0x4820, 0, 0, 1, false},
      {"-x wall again: the +x wall", 4.0f, 0x4820, 1, 1, 2, false},
      {"the -x wall though the +x one was last", 9.0f, 0x4820, 2, 0, 1, false},
      {"the +x wall handled: the ceiling", 9.0f, 0x4020, 2, 0, 3, false},
      {"the ceiling again, landed", kNaN, 0x4000, 3, 1, 0, true},
      {"nothing, not landed", 0.0f, 0, 0, 0, 0, false},
      {"the -x wall after the ceiling", 1.0f, 0x800, 3, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frozen t;
    t.plant(ftCo_DamageIce_InAirUpdate,
            {ft_80082638, ft_800824A0, ftPv_SpecialN_800F1F1C, ftCo_DamageIce_Collide, ftCommon_8007D7FC});
    // Both steps get the same answer, so the choice between them shows in the call order alone.
    t.answer(ft_80082638, c.landed);
    t.answer(ft_800824A0, c.landed);
    t.set_field(0x894, c.frame);
    t.f.set_u32(kFighter + 0x824, c.contacts);
    t.f.set_u8(kFighter + 0x2340, c.last);
    // Three pairs of box values with different numbers, so the offset handed on identifies the
    // side it came from.
    t.set_field(0x7AC, -1.25f);
    t.set_field(0x7B0, 2.25f);
    t.set_field(0x7A4, 1.5f);
    t.set_field(0x7A8, 2.5f);
    t.set_field(0x798, 4.75f);
    std::vector<f32> offset;
    // A value that is no contact kind, so a collide call that never came cannot look like a
    // correct one.
    u8 kind_at_collide = 0xEE;
    t.stand_in(ftCo_DamageIce_Collide, [&](rt::Cpu& cpu) {
      // The offset is in the caller's frame and has to be copied while the call is running.
      for (u32 k = 0; k < 3; ++k) offset.push_back(t.single(cpu.regs.gpr[5] + 4 * k));
      kind_at_collide = rt::read8(cpu, kFighter + 0x2340);
    });
    t.run(ftCo_DamageIce_InAirUpdate);
    // Frames up to and including 3 use ft_80082638. A NaN frame fails the comparison and takes the
    // other step, in the port as in this line.
    const u32 step = c.frame <= 3.0f ? ft_80082638 : ft_800824A0;
    std::vector<u32> want{step};
    if (c.kind) {
      want.push_back(ftPv_SpecialN_800F1F1C);
      want.push_back(ftCo_DamageIce_Collide);
    }
    if (c.lands) want.push_back(ftCommon_8007D7FC);
    ASSERT_EQ(t.order(), want);
    EXPECT_EQ(t.call_to(step).arg(3), kGObj);
    EXPECT_EQ(t.call_to(step).arg(4), kFighter + 0x2348);
    if (c.lands) {
      EXPECT_EQ(t.call_to(ftCommon_8007D7FC).arg(3), kFighter);
    }
    // Without a new contact the old kind stays, so touching the same surface on the next frame is
    // still ignored.
    EXPECT_EQ(t.byte(0x2340), c.kind ? c.kind : c.last);
    if (!c.kind) continue;
    const u32 slot = testing::kStackTop - 56 + 0x1C;
    EXPECT_EQ(t.call_to(ftPv_SpecialN_800F1F1C).arg(3), kGObj);
    EXPECT_EQ(t.call_to(ftPv_SpecialN_800F1F1C).arg(4), slot);
    const auto& collide = t.call_to(ftCo_DamageIce_Collide);
    EXPECT_EQ(collide.arg(3), kGObj);
    // Each contact kind has its own surface normal in the fighter's collision data.
    EXPECT_EQ(collide.arg(4), kFighter + (c.kind == 1 ? 0x86C : c.kind == 2 ? 0x858 : 0x880));
    EXPECT_EQ(collide.arg(5), slot);
    // A wall offset takes x and y from its side of the box; the ceiling has a height alone, with x
    // at 0.
    const std::vector<f32> want_offset = c.kind == 1   ? std::vector<f32>{-1.25f, 2.25f, 0.0f}
                                         : c.kind == 2 ? std::vector<f32>{1.5f, 2.5f, 0.0f}
                                                       : std::vector<f32>{0.0f, 4.75f, 0.0f};
    EXPECT_EQ(offset, want_offset);
    // During the collide call the field still holds the previous kind; the new one is stored after
    // it. Code inside that call must not expect to find the new contact there.
    EXPECT_EQ(kind_at_collide, c.last);
  }
}

TEST_F(Frozen, TheBurstStatesCollision) {
  plant(ftCo_DamageIceJump_Coll, {ft_800831CC});
  run(ftCo_DamageIceJump_Coll);
  ASSERT_EQ(order(), std::vector<u32>{ft_800831CC});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  // Two guest functions are handed on as callbacks, so what is compared here is their addresses.
  EXPECT_EQ(f.calls()[0].arg(4), 0x80096CC8u);
  EXPECT_EQ(f.calls()[0].arg(5), 0x80082B1Cu);
}

TEST_F(Frozen, TheBlocksEcbFromTheJointPositions) {
  for (const u32 air : {0u, 1u}) {
    SCOPED_TRACE(air);
    Frozen t;
    t.plant(ftCo_800909D0, {ftParts_GetBoneIndex, lb_8000B1CC, lb_8000B1CC, lbVector_Sub, ftCommon_UnlockECB,
                            ft_80082638, ft_80082888});
    // The box's half size is the model scale times the block radius: 1.5 x 4.0 = 6.
    t.set_field(0x38, 1.5f);
    t.set_field(0x25C, 4.0f);
    t.f.set_u32(kFighter + 0xE0, air);
    u32 positions = 0;
    // One callee serves two sites, so a counter tells the calls apart: the root gets (1, 2, 3) and
    // the block joint (9, 10, 11).
    t.stand_in(lb_8000B1CC, [&](rt::Cpu& cpu) {
      const u32 out = cpu.regs.gpr[5];
      const f32 x = positions++ ? 9.0f : 1.0f;  // root, then block joint
      rt::write32(cpu, out, bits(x));
      rt::write32(cpu, out + 4, bits(x + 1.0f));
      rt::write32(cpu, out + 8, bits(x + 2.0f));
    });
    t.stand_in(lbVector_Sub, [&](rt::Cpu& cpu) {
      const u32 a = t.f.calls().back().arg(3), b = cpu.regs.gpr[4];  // r3 holds the answer by now
      for (u32 k = 0; k < 3; ++k) rt::write32(cpu, a + 4 * k, bits(t.single(a + 4 * k) - t.single(b + 4 * k)));
      cpu.regs.gpr[3] = a;  // it returns its first vector
    });
    // This function takes the fighter and not the object, so the argument is given explicitly.
    t.run(ftCo_800909D0, kFighter);
    const u32 r1 = testing::kStackTop - 64;
    ASSERT_EQ(t.order(), (std::vector<u32>{lb_8000B1CC, ftParts_GetBoneIndex, lb_8000B1CC, lbVector_Sub,
                                           ftCommon_UnlockECB, air ? ft_80082638 : ft_80082888}))
        << "the root joint's position first, then the block joint's";
    EXPECT_EQ(t.call_to(lb_8000B1CC, 0).arg(3), kRootJoint);
    EXPECT_EQ(t.call_to(lb_8000B1CC, 0).arg(4), 0u);
    EXPECT_EQ(t.call_to(lb_8000B1CC, 0).arg(5), r1 + 0x10);
    EXPECT_EQ(t.call_to(lb_8000B1CC, 1).arg(3), kBlockJoint);
    EXPECT_EQ(t.call_to(lb_8000B1CC, 1).arg(5), r1 + 0x1C);
    EXPECT_EQ(t.call_to(lbVector_Sub).arg(3), r1 + 0x1C);
    EXPECT_EQ(t.call_to(lbVector_Sub).arg(4), r1 + 0x10);
    EXPECT_EQ(t.call_to(ftCommon_UnlockECB).arg(3), kFighter);
    EXPECT_EQ(t.f.calls().back().arg(3), kGObj);
    EXPECT_EQ(t.f.calls().back().arg(4), kFighter + 0x2348);
    // B - A = (8, 8, 8), w = 6: the six stores in their order.
    std::vector<std::string> ecb;
    // Keeps the stores to fighter offsets 0x2300 to 0x23FF, which leaves out the stack traffic.
    for (const std::string& s : testing::store_texts(t.log))
      if (s.rfind("806123", 0) == 0) ecb.push_back(s);
    // 14 is 8 + 6 and 2 is 8 - 6. The texts include addresses, so the order of the stores is
    // checked along with the values.
    EXPECT_EQ(ecb, (std::vector<std::string>{
                       fmt::format("{:08X}: {:08X}", kFighter + 0x2348, bits(14.0f)),
                       fmt::format("{:08X}: {:08X}", kFighter + 0x234C, bits(2.0f)),
                       fmt::format("{:08X}: {:08X}", kFighter + 0x2358, bits(14.0f)),
                       fmt::format("{:08X}: {:08X}", kFighter + 0x235C, bits(0.0f)),
                       fmt::format("{:08X}: {:08X}", kFighter + 0x2350, bits(2.0f)),
                       fmt::format("{:08X}: {:08X}", kFighter + 0x2354, bits(0.0f)),
                   }));
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(t.f, 0x800909D0u, 0x8000B1CCu), (std::vector<u32>{8, 12}));
  }
}

TEST_F(Frozen, TheIceBlockEffect) {
  plant(ftCo_80090AC0, {ftParts_GetBoneIndex, efAsync_Spawn});
  set_scale();
  // Bit 0x80 starts clear and the others set: the effect has to add that bit and keep the rest, so
  // 0x7F becomes 0xFF.
  f.set_u8(kFighter + 0x2219, 0x7F);
  f32 scale = 0;
  // The scale is passed by address from the stack frame, so it is read during the call.
  stand_in(efAsync_Spawn, [&](rt::Cpu& cpu) { scale = single(cpu.regs.gpr[8]); });
  run(ftCo_80090AC0, kFighter);
  ASSERT_EQ(order(), (std::vector<u32>{ftParts_GetBoneIndex, efAsync_Spawn}));
  EXPECT_EQ(call_to(ftParts_GetBoneIndex).arg(3), kFighter);
  EXPECT_EQ(call_to(ftParts_GetBoneIndex).arg(4), 2u);
  const auto& spawn = call_to(efAsync_Spawn);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn.arg(5), 3u);
  EXPECT_EQ(spawn.arg(6), 1045u);
  EXPECT_EQ(spawn.arg(7), kBlockJoint);
  EXPECT_EQ(spawn.arg(8), testing::kStackTop - 40 + 0x18);
  EXPECT_FALSE(spawn.float_args());
  EXPECT_EQ(scale, 1.25f * 7.5f / 3.0f);
  EXPECT_EQ(byte(0x2219), 0xFF);
}

// A hit on an already frozen fighter enters state 325 again and builds the box, the effect, the
// hurtbox and the callbacks anew, while the remaining ice is kept. The velocity is converted
// differently in the air and on the ground, so both are run.
TEST_F(Frozen, AHitOnTheBlockRebuildsIt) {
  for (const u32 air : {1u, 0u}) {
    SCOPED_TRACE(air);
    Frozen t;
    t.plant(ftCo_DamageIce_HitWhileFrozen,
            {ftCommon_8007DB58, ftCo_8009750C, ftCo_800DD168, Fighter_ChangeMotionState, ftCo_8009E140,
             ftCommon_8007F824, ftCommon_8007E2F4, TUL_Randf, ftCo_800909D0, ftParts_GetBoneIndex, efAsync_Spawn,
             ftColl_8007B0C0, ftParts_GetBoneIndex, ftColl_HurtboxInit, ftCommon_8007EBAC});
    t.set_scale();
    // A fixed random value makes the spin predictable: 0.1 + (0.7 - 0.1) x 0.375 = 0.325.
    t.answer_f1(TUL_Randf, 0.375f);
    t.common(0x788, 0.1f);
    t.common(0x78C, 0.7f);
    t.f.set_u32(kFighter + 0xE0, air);
    t.set_field(0x8C, 4.0f);
    t.set_field(0x90, 5.0f);
    t.set_field(0x94, 6.0f);
    t.set_field(0xF0, 7.0f);
    t.set_field(0xEC, 1.0f);
    t.set_field(0x80, -1.0f);
    t.set_field(0x1A4C, 13.0f);
    // A contact left from before the hit; the reset to 0 lets the rebuilt block react to the same
    // surface again.
    t.f.set_u8(kFighter + 0x2340, 2);
    t.f.set_u8(kFighter + 0x2227, 0x00);
    t.f.set_u8(kFighter + 0x2222, 0x00);
    t.f.set_u8(kFighter + 0x2219, 0x00);
    for (u32 k = 0; k < 3; ++k) t.f.set_f32(0x803B74B0 + 4 * k, 0.25f * f32(k + 1));
    std::vector<u32> descriptor;
    // The hurtbox descriptor is built on the stack, so its ten words are copied out while the call
    // is running.
    t.stand_in(ftColl_HurtboxInit, [&](rt::Cpu& cpu) {
      for (u32 k = 0; k < 10; ++k) descriptor.push_back(rt::read32(cpu, cpu.regs.gpr[5] + 4 * k));
    });
    u8 flag_at_change = 0;
    // Captures the flag during the state change, because the final value alone would not show that
    // the frozen bit was set before the call.
    t.stand_in(Fighter_ChangeMotionState, [&](rt::Cpu& cpu) { flag_at_change = rt::read8(cpu, kFighter + 0x2227); });
    t.run(ftCo_DamageIce_HitWhileFrozen);
    ASSERT_EQ(t.order(), (std::vector<u32>{ftCommon_8007DB58, ftCo_8009750C, ftCo_800DD168, Fighter_ChangeMotionState,
                                           ftCo_8009E140, ftCommon_8007F824, ftCommon_8007E2F4, TUL_Randf,
                                           ftCo_800909D0, ftParts_GetBoneIndex, efAsync_Spawn, ftColl_8007B0C0,
                                           ftParts_GetBoneIndex, ftColl_HurtboxInit, ftCommon_8007EBAC}));
    const auto& calls = t.f.calls();
    for (u32 i : {0u, 1u, 2u, 5u}) EXPECT_EQ(calls[i].arg(3), kGObj) << i;
    EXPECT_EQ(flag_at_change & 0x02, 0x02);
    EXPECT_EQ(calls[3].arg(4), 325u);
    // The re-freeze passes 0x42 to the state change, where the first freeze passes 0x40.
    EXPECT_EQ(calls[3].arg(5), 0x42u);
    EXPECT_EQ(calls[3].farg(2), 1.0);
    EXPECT_EQ(calls[4].arg(3), kFighter);
    EXPECT_EQ(calls[4].arg(4), 0u);
    EXPECT_EQ(calls[6].arg(3), kFighter);
    EXPECT_EQ(calls[6].arg(4), 511u);
    EXPECT_EQ(calls[8].arg(3), kFighter);
    EXPECT_EQ(calls[10].arg(5), 3u);
    EXPECT_EQ(calls[10].arg(6), 1045u);
    EXPECT_EQ(calls[10].arg(7), kBlockJoint);
    EXPECT_EQ(calls[10].arg(8), testing::kStackTop - 112 + 0x54);
    EXPECT_EQ(calls[11].arg(3), kGObj);
    EXPECT_EQ(calls[11].arg(4), 2u);
    EXPECT_EQ(calls[13].arg(3), kFighter);
    EXPECT_EQ(calls[13].arg(4), kFighter + 0x11A0);
    EXPECT_EQ(calls[13].arg(5), testing::kStackTop - 112 + 0x2C);
    EXPECT_EQ(calls[14].arg(3), kFighter);
    EXPECT_EQ(calls[14].arg(4), 1u);
    EXPECT_EQ(calls[14].arg(5), 0u);
    // Words 0 to 2 are the block's bone index and two constants, words 3 to 8 the same three
    // floats twice, and the last is the radius from +0x25C. Equal end points make the hurtbox a
    // sphere.
    EXPECT_EQ(descriptor, (std::vector<u32>{5, 1, 0, bits(0.25f), bits(0.5f), bits(0.75f), bits(0.25f), bits(0.5f),
                                            bits(0.75f), bits(7.5f)}));
    // The remaining ice carries over; the spin is one fused step.
    EXPECT_EQ(t.field(0x1A4C), 13.0f);
    // The range is rounded to single before the multiply and add, which then round once together.
    // A plain a * b + c here could differ in the last bit.
    EXPECT_EQ(t.field(0x2344), f32(ppc::fmadds(f64(0.7f - 0.1f), 0.375, f64(0.1f))));
    EXPECT_EQ(t.byte(0x2340), 0);
    EXPECT_EQ(t.byte(0x2222) & 0x10, 0x10);
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    // The two slots receive the addresses of ftCo_DamageIce_OnHit2 and ftCo_DamageIce_OnHit, so
    // later hits reduce the ice and leaving the state clears the frozen bit.
    EXPECT_EQ(rt::read32(t.f.cpu(), kFighter + 0x21F0), 0x80091274u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kFighter + 0x21DC), 0x80090B48u);
    // In the air, the vector at +0x8C moves to +0x80 and its source is zeroed, so the speed is not
    // counted twice. On the ground +0xF0 moves to +0xEC in the same way, and the air vectors stay
    // as they were.
    if (air) {
      EXPECT_EQ(t.field(0x80), 4.0f);
      EXPECT_EQ(t.field(0x84), 5.0f);
      EXPECT_EQ(t.field(0x88), 6.0f);
      for (const u32 k : {0x8Cu, 0x90u, 0x94u}) EXPECT_EQ(t.field(k), 0.0f);
      EXPECT_EQ(t.field(0xEC), 1.0f);
    } else {
      EXPECT_EQ(t.field(0xEC), 7.0f);
      EXPECT_EQ(t.field(0xF0), 0.0f);
      EXPECT_EQ(t.field(0x8C), 4.0f);
      EXPECT_EQ(t.field(0x80), -1.0f);
    }
    // The callback slots: +0x21F0 first, then +0x21DC.
    std::vector<std::string> slots;
    // Picks the stores to the two callback slots out of the log, to compare their order as well as
    // their values.
    for (const std::string& s : testing::store_texts(t.log))
      if (s.rfind(fmt::format("{:08X}", kFighter + 0x21F0), 0) == 0 ||
          s.rfind(fmt::format("{:08X}", kFighter + 0x21DC), 0) == 0)
        slots.push_back(s);
    EXPECT_EQ(slots, (std::vector<std::string>{fmt::format("{:08X}: 80091274", kFighter + 0x21F0),
                                               fmt::format("{:08X}: 80090B48", kFighter + 0x21DC)}));
  }
}

constexpr u32 kJoint3 = 0x806C0000;  // common part 3
constexpr u32 ftCommon_InitGrab = 0x8007DBCC, ftCo_800886D8 = 0x800886D8, PSMTXTrans = 0x80342634,
              PSMTXTranspose = 0x803422D0, PSMTXConcat = 0x80342204, TUL_MtxQuat = 0x8037A230,
              TUL_MkRotationMtx = 0x8037A120, TUL_MtxGetTranslate = 0x80379F6C, kAssert = 0x80388220;
// The calls of the freezing entry's guest code, one site per call in its steps.
const std::vector<u32> kFreezeSites{
    ftCo_8009750C, ftCo_800DD168, Fighter_ChangeMotionState, ftCommon_InitGrab, ftParts_GetBoneIndex,
    ftParts_GetBoneIndex, PSMTXTrans, kAssert, TUL_MtxQuat, TUL_MkRotationMtx, PSMTXTranspose, kAssert,
    TUL_MtxQuat, TUL_MkRotationMtx, PSMTXTranspose, PSMTXConcat, PSMTXConcat, TUL_MtxGetTranslate, kAssert,
    TUL_JObjSetMtxDirtySub, kAssert, TUL_JObjSetMtxDirtySub, ftCo_8009E140, ftCommon_8007F824,
    ftCommon_8007E2F4, TUL_Randf, ftCo_800909D0, ftParts_GetBoneIndex, efAsync_Spawn, ftColl_8007B0C0,
    ftParts_GetBoneIndex, ftColl_HurtboxInit, ftCommon_8007EBAC, ftCo_800886D8};

TEST_F(Frozen, FreezingAFighter) {
  plant(ftCo_DamageIce_Init, kFreezeSites);
  u32 bone_asks = 0;
  // The second question is the one for common part 3 and answers 6; the others are for part 2 and
  // answer 5.
  stand_in(ftParts_GetBoneIndex, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = bone_asks++ == 1 ? 6 : 5; });
  f.set_u32(kParts + 16 * 6, kJoint3);
  // The two joints have different flags, so one run covers both rotation paths: the quaternion for
  // the part-3 joint and the rotation vector for the block joint.
  f.set_u32(kJoint3 + 0x14, 0x00020000);  // quaternion rotation, matrix not dirty yet
  f.set_u32(kBlockJoint + 0x14, 0);
  // The joint's position is (3, 1, 2) in x, y, z, with x at +0x38.
  f.set_f32(kJoint3 + 0x3C, 1.0f);
  f.set_f32(kJoint3 + 0x40, 2.0f);
  f.set_f32(kJoint3 + 0x38, 3.0f);
  // The x of 100 is bait: if the port moved x too, the joint would jump far from 3.
  stand_in(TUL_MtxGetTranslate, [&](rt::Cpu& cpu) {
    const u32 out = f.calls().back().arg(4);
    f.set_f32(out, 100.0f);
    f.set_f32(out + 4, 0.5f);
    f.set_f32(out + 8, 0.25f);
  });
  set_scale();
  // The mash amount on freezing is damage times the common factor: 12.0 x 0.7, or about 8.4.
  set_field(0x1838, 12.0f);
  common(0x790, 0.7f);
  set_field(0x264, 1.75f);
  set_field(0x260, -2.25f);
  f.set_u32(kFighter + 0xE0, 0);
  set_field(0xF0, 6.5f);
  run(ftCo_DamageIce_Init);
  // The assertions are absent, as both joints exist, and each joint uses one of its two rotation
  // sites. The two transposes are there because the transpose of a rotation matrix is its inverse.
  std::vector<u32> want{ftCo_8009750C, ftCo_800DD168, Fighter_ChangeMotionState, ftCommon_InitGrab,
                        ftParts_GetBoneIndex, ftParts_GetBoneIndex, PSMTXTrans, TUL_MtxQuat, PSMTXTranspose,
                        TUL_MkRotationMtx, PSMTXTranspose, PSMTXConcat, PSMTXConcat, TUL_MtxGetTranslate,
                        TUL_JObjSetMtxDirtySub, TUL_JObjSetMtxDirtySub, ftCo_8009E140, ftCommon_8007F824,
                        ftCommon_8007E2F4, TUL_Randf, ftCo_800909D0, ftParts_GetBoneIndex, efAsync_Spawn,
                        ftColl_8007B0C0, ftParts_GetBoneIndex, ftColl_HurtboxInit, ftCommon_8007EBAC, ftCo_800886D8};
  ASSERT_EQ(order(), want);
  // The frame is 464 bytes. The matrices from +0xEC to +0x17C are 0x30 bytes apart, the size of a
  // 3x4 matrix, so a wrong slot would overlap its neighbour.
  const u32 r1 = testing::kStackTop - 464;
  const auto& calls = f.calls();
  EXPECT_EQ(calls[2].arg(4), 325u);
  EXPECT_EQ(calls[2].arg(5), 0x40u);
  EXPECT_EQ(calls[3].arg(3), kFighter);
  EXPECT_EQ(calls[3].arg(4), 0u);
  EXPECT_EQ(calls[3].farg(1), f64(12.0f * 0.7f));
  EXPECT_EQ(calls[4].arg(4), 2u);
  EXPECT_EQ(calls[5].arg(4), 3u);
  EXPECT_EQ(calls[6].arg(3), r1 + 0xEC);
  // The translation is (0, +0x264, +0x260): the y value comes from the higher of the two offsets.
  EXPECT_EQ(calls[6].farg(1), 0.0);
  EXPECT_EQ(calls[6].farg(2), 1.75);
  EXPECT_EQ(calls[6].farg(3), -2.25);
  EXPECT_EQ(calls[7].arg(3), r1 + 0xAC);
  EXPECT_EQ(calls[7].arg(4), r1 + 0xDC);
  EXPECT_EQ(calls[8].arg(3), r1 + 0xAC);
  EXPECT_EQ(calls[8].arg(4), r1 + 0x11C);
  EXPECT_EQ(calls[9].arg(3), r1 + 0x68);
  EXPECT_EQ(calls[9].arg(4), r1 + 0x98);
  EXPECT_EQ(calls[10].arg(3), r1 + 0x68);
  EXPECT_EQ(calls[10].arg(4), r1 + 0x14C);
  // The translation is multiplied by the part-3 joint's inverse rotation and then by the block
  // joint's, with the second product written over the first. Matrix products do not commute, so
  // the operand order matters.
  EXPECT_EQ(calls[11].arg(3), r1 + 0xEC);
  EXPECT_EQ(calls[11].arg(4), r1 + 0x11C);
  EXPECT_EQ(calls[11].arg(5), r1 + 0x17C);
  EXPECT_EQ(calls[12].arg(3), r1 + 0x17C);
  EXPECT_EQ(calls[12].arg(4), r1 + 0x14C);
  EXPECT_EQ(calls[12].arg(5), r1 + 0x17C);
  EXPECT_EQ(calls[13].arg(3), r1 + 0x17C);
  EXPECT_EQ(calls[13].arg(4), r1 + 0x1AC);
  EXPECT_EQ(calls[14].arg(3), kJoint3);
  EXPECT_EQ(calls[15].arg(3), kJoint3);
  // Only y and z of the part-3 joint move.
  EXPECT_EQ(single(kJoint3 + 0x3C), 1.5f);
  EXPECT_EQ(single(kJoint3 + 0x40), 2.25f);
  EXPECT_EQ(single(kJoint3 + 0x38), 3.0f);
  EXPECT_EQ(calls[22].arg(6), 1045u);
  EXPECT_EQ(calls[22].arg(8), r1 + 0x5C);
  EXPECT_EQ(calls[25].arg(5), r1 + 0x34);
  EXPECT_EQ(calls[26].arg(4), 1u);
  EXPECT_EQ(calls[27].arg(3), kFighter);
  EXPECT_EQ(calls[27].arg(4), 290u);
  EXPECT_EQ(calls[27].arg(5), 127u);
  EXPECT_EQ(calls[27].arg(6), 64u);
  EXPECT_EQ(byte(0x2227) & 0x02, 0x02);
  // The fighter is on the ground, so its speed moves from +0xF0 to +0xEC and the source is
  // cleared, as in the rebuild after a hit.
  EXPECT_EQ(field(0xEC), 6.5f);
  EXPECT_EQ(field(0xF0), 0.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x21F0), 0x80091274u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x21DC), 0x80090B48u);
}

// A missing part-2 or part-3 joint stops the game at the first use of that
// joint; the assertion does not come back.
TEST_F(Frozen, FreezingWithAMissingJointAsserts) {
  struct Case {
    const char* what;
    u32 joint3, block;
    std::vector<u32> calls;
    u32 site;  // of the assertion, in kFreezeSites
  };
  // The part-3 joint is used first, so without it no rotation is built. Without the block joint,
  // the part-3 rotation and its transpose are already done when the second assertion stops the
  // run.
  const Case cases[] = {
      {"no part-3 joint", 0, kBlockJoint,
       {ftCo_8009750C, ftCo_800DD168, Fighter_ChangeMotionState, ftCommon_InitGrab, ftParts_GetBoneIndex,
        ftParts_GetBoneIndex, PSMTXTrans, kAssert},
       7},
      {"no block joint", kJoint3, 0,
       {ftCo_8009750C, ftCo_800DD168, Fighter_ChangeMotionState, ftCommon_InitGrab, ftParts_GetBoneIndex,
        ftParts_GetBoneIndex, PSMTXTrans, TUL_MkRotationMtx, PSMTXTranspose, kAssert},
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(ftCo_DamageIce_Init, kFreezeSites);
    u32 bone_asks = 0;
    stand_in(ftParts_GetBoneIndex, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = bone_asks++ == 1 ? 6 : 5; });
    // The exception stands for an assertion that does not return; without it the run would go on
    // with a null joint.
    stand_in(kAssert, [](rt::Cpu&) { throw 1; });
    f.set_u32(kParts + 16 * 5, c.block);
    f.set_u32(kParts + 16 * 6, c.joint3);
    // With the quaternion flag clear, the part-3 joint goes through TUL_MkRotationMtx, as the
    // second row expects.
    f.set_u32(kJoint3 + 0x14, 0);
    // Both rows share one fixture, so the calls of this row start here.
    const std::size_t from = f.calls().size();
    EXPECT_ANY_THROW(run(ftCo_DamageIce_Init));
    std::vector<u32> got;
    for (std::size_t i = from; i < f.calls().size(); ++i) got.push_back(f.calls()[i].target);
    ASSERT_EQ(got, c.calls);
    const auto& stop = f.calls().back();
    EXPECT_EQ(stop.arg(3), 0x804D3AE8u);
    EXPECT_EQ(stop.arg(4), 699u);
    EXPECT_EQ(stop.arg(5), 0x804D3AF0u);
    // Both assertions pass the same three arguments, so the return address is what tells which
    // joint was found missing.
    EXPECT_EQ(stop.lr, site(ftCo_DamageIce_Init, c.site));
  }
}

}  // namespace
}  // namespace korv::game::ft_state_test::damage_frozen_states
