// The effect library on the port fixture: an effect made from a loaded kind
// with its engine callees as stand-ins, the per-owner alpha table, and the
// pause request that lets one more update run.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::visual_effects_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kCreate = 0x8005BE88;
constexpr u32 kUpdate = 0x8005BC50;
constexpr u32 kSetParamAlpha = 0x8005F864;
constexpr u32 kDatEntries = 0x803C025C;
constexpr u32 kEffectCount = 0x804D64EC;
constexpr u32 kLoadKind = 0x804D64E8;
constexpr u32 kAnimCount = 0x804D64F0;
constexpr u32 kAnimQueue = 0x80458EE0;
// Entries of 8 bytes: the owner's address at +0, where 0 means free, and the alpha as a halfword
// at +6.
constexpr u32 kParamTable = 0x80458F60;
constexpr u32 kLifetimeFactor = 0x804D8168;
constexpr u32 kStartFrame = 0x804D816C;
constexpr u32 kObjAlloc = 0x8037ABC8;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kSetupGXLink = 0x8039069C;
constexpr u32 kInitUserData = 0x80390B68;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kGObjObject = 0x80390A70;
constexpr u32 kCvtFp2Unsigned = 0x803228C0;
constexpr u32 kApplyFlags = 0x80011C18;
constexpr u32 kAddAnimAll = 0x8036FB5C;
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kGObjFree = 0x80390228;

constexpr u32 kCreateAttach = 0x8005C1B4;
constexpr u32 kCreateAttachScaleFacingDir = 0x8005C6F4;
constexpr u32 kPositionConstraint = 0x8000C1C0;
constexpr u32 kWorldPosition = 0x8000B1CC;
constexpr u32 kSetMtxDirtySub = 0x803732E8;
// The same address as kSetRotYFromFighterDir below: here it is the value expected in the record's
// callback field, there it is the function called directly.
constexpr u32 kFacingCallback = 0x8005E2B4;

constexpr u32 kCreateGenerator = 0x8005C9FC;
constexpr u32 kCreateGeneratorAttachAddAppSRT = 0x8005CC84;
constexpr u32 kMakeGenerator = 0x8039F05C;
constexpr u32 kMakeBoundGenerator = 0x8039EFAC;
constexpr u32 kAddGeneratorAppSRT = 0x803A4294;
constexpr u32 kGenerator = 0x80570000;
constexpr u32 kAppSrt = 0x80580000;

constexpr u32 kSpawnParticleEffect = 0x8005D174;
constexpr u32 kCbDPtcl = 0x8005DB70;
constexpr u32 kStageParticles = 0x801C99C0;
constexpr u32 kMakeListedGenerator = 0x8039F6CC;
constexpr u32 kFreeGenerator = 0x8039D4DC;

constexpr u32 kSetRotYFromFighterDir = 0x8005E2B4;
constexpr u32 kSetOffsetFromParams = 0x8005E950;
constexpr u32 kFighter = 0x80590000;

constexpr u32 kDescTable = 0x80500000;
constexpr u32 kRecord = 0x80510000;
constexpr u32 kGObj = 0x80520000;
constexpr u32 kJoint = 0x80530000;
constexpr u32 kOwner = 0x80540000;

class EffectLibSmoke : public ::testing::Test {
 protected:
  EffectLibSmoke() { f.register_unit("vantor/ef/eflib"); }

  // Effect kind 8 loaded with descriptor 2: lifetime `frames`, one animation joint.
  void load_kind_8(f32 frames) {
    // Ids split by 1000, so 8002 is kind 8 and descriptor 2. Descriptors are 20 bytes apart, which
    // puts number 2 at +40: the lifetime there, the joint at +44 and the animation joint at +48.
    f.set_u32(kDatEntries + 12 * 8 + 8, kDescTable);
    f.set_f32(kDescTable + 40, frames);
    f.set_u32(kDescTable + 44, 0x80501000);
    f.set_u32(kDescTable + 48, 0x80502000);
    f.set_f32(kLifetimeFactor, 1.5f);
    f.set_f32(kStartFrame, 0.25f);
    f.stub(kObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    f.stub(kCvtFp2Unsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
    for (const u32 callee : {kSetupGXLink, kInitUserData, kGObjObject, kApplyFlags, kAddAnimAll, kReqAnimAll, kSetupProc})
      f.stub(callee);
  }

  testing::PortFixture f;
};

TEST_F(EffectLibSmoke, CreateCountsTheEffectAndQueuesItsAnimatedJoint) {
  load_kind_8(30.0f);
  f.cpu().regs.gpr[3] = 8002;
  f.cpu().regs.gpr[4] = kOwner;
  f.call(kCreate);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(cpu.regs.gpr[3], kRecord);
  EXPECT_EQ(rt::read32(cpu, kEffectCount), 1u);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x04), kGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x08), kOwner);
  EXPECT_EQ(rt::read16(cpu, kRecord + 0x24), 31u);  // 30 frames, counted from the next update
  EXPECT_EQ(rt::read32(cpu, kAnimCount), 1u);
  EXPECT_EQ(rt::read32(cpu, kAnimQueue), kJoint);
  ASSERT_EQ(f.calls_to(kGObjCreate).size(), 1u);
  EXPECT_EQ(f.calls_to(kGObjCreate)[0].arg(4), 11u);
  // 1.5 x 30 = 45 is no multiple of 10: the joint tree gets the flag.
  ASSERT_EQ(f.calls_to(kApplyFlags).size(), 1u);
  EXPECT_EQ(f.calls_to(kApplyFlags)[0].arg(4), 0x08000000u);
  ASSERT_EQ(f.calls_to(kReqAnimAll).size(), 1u);
  EXPECT_EQ(f.calls_to(kReqAnimAll)[0].farg(1), 0.25);
  ASSERT_EQ(f.calls_to(kSetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), kUpdate);
  // The return address pins the call site: 0x8005C19C is 0x314 bytes into kCreate, just behind a
  // call at 0x8005C198.
  EXPECT_EQ(f.calls_to(kSetupProc)[0].lr, 0x8005C19Cu);
}

TEST_F(EffectLibSmoke, UncountedEffectsOfIds25And26GoToTheLateList) {
  load_kind_8(0.0f);
  f.set_u32(kDatEntries + 8, kDescTable - 40);  // kind 0, so that ids 25 and 26 find descriptor 2's bytes
  // A nonzero value here makes the effects uncounted: kEffectCount stays 0 over the four calls,
  // and the byte at +0x29 of the record becomes 1.
  f.set_u32(kLoadKind, 1);
  // 24 and 27 are the neighbours of the two special ids, so a range that is one too wide on either
  // side would turn an 11 into a 12.
  for (const u32 id : {25u, 26u, 27u, 24u}) {
    f.cpu().regs.gpr[3] = id;
    f.cpu().regs.gpr[4] = kOwner;
    f.call(kCreate);
  }
  const auto creates = f.calls_to(kGObjCreate);
  ASSERT_EQ(creates.size(), 4u);
  EXPECT_EQ(creates[0].arg(4), 12u);
  EXPECT_EQ(creates[1].arg(4), 12u);
  EXPECT_EQ(creates[2].arg(4), 11u);
  EXPECT_EQ(creates[3].arg(4), 11u);
  EXPECT_EQ(rt::read32(f.cpu(), kEffectCount), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x29), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kRecord + 0x24), 0u);  // lifetime 0.0: never expires
}

TEST_F(EffectLibSmoke, ParamAlphaKeepsItsLowByteAndReusesTheOwnersEntry) {
  // Entry 0 belongs to another owner and entry 1 is free, so the first call has to pass over the
  // one and claim the other. The alpha lands at 8 + 6 = 14, with 0x1234 cut to 0x34. The second
  // call must find the same entry by its owner, and entry 0 keeps its alpha of 0.
  f.set_u32(kParamTable, 0x80600000);
  f.set_u32(kParamTable + 8, 0);
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = 0x1234;
  f.call(kSetParamAlpha);
  EXPECT_EQ(rt::read32(f.cpu(), kParamTable + 8), kOwner);
  EXPECT_EQ(rt::read16(f.cpu(), kParamTable + 14), 0x0034u);
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = 0x99;
  f.call(kSetParamAlpha);
  EXPECT_EQ(rt::read16(f.cpu(), kParamTable + 14), 0x0099u);
  EXPECT_EQ(rt::read16(f.cpu(), kParamTable + 6), 0u);
}

TEST_F(EffectLibSmoke, PauseRequestLetsOneFullUpdateRun) {
  plant_bl_calls(f, kUpdate, {kAnimAll, kGObjFree});
  f.stub(kAnimAll);
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kGObj + 0x2C, kRecord);
  // A request of 1 still allows a complete update: the animation runs, the lifetime goes from 5 to
  // 4 and the state becomes 2. The second call finds 2 and returns without animating or counting,
  // so the lifetime stays 4.
  f.set_u8(kRecord + 0x28, 1);
  f.set_u16(kRecord + 0x24, 5);
  for (int i = 0; i < 2; ++i) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kUpdate);
  }
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x28), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), kRecord + 0x24), 4u);
  EXPECT_EQ(f.calls_to(kAnimAll).size(), 1u);
}

TEST_F(EffectLibSmoke, FacingCreatorGivesTheOwnersYScaleOnAllAxes) {
  load_kind_8(0.0f);
  plant_bl_calls(f, kCreateAttach, {kCreate, kGObjFree, kPositionConstraint, kWorldPosition, kSetMtxDirtySub});
  plant_bl_calls(f, kCreateAttachScaleFacingDir, {kCreateAttach, kSetMtxDirtySub});
  constexpr u32 kOwnerJoint = 0x80550000;
  constexpr u32 kAttach = 0x80560000;
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kOwner + 0x28, kOwnerJoint);
  // Three different scales show which axis is taken: y, at 3.0, is the one with the bit pattern
  // 0x40400000.
  f.set_f32(kOwnerJoint + 0x2C, 2.0f);
  f.set_f32(kOwnerJoint + 0x30, 3.0f);
  f.set_f32(kOwnerJoint + 0x34, 4.0f);
  f.set_u32(kJoint + 0x14, 0x40);  // already marked dirty: no marking call
  for (const u32 callee : {kPositionConstraint, kSetMtxDirtySub}) f.stub(callee);
  f.stub(kWorldPosition, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, 0x3F800000 + i);
  });
  f.cpu().regs.gpr[3] = 8002;
  f.cpu().regs.gpr[4] = kOwner;
  f.cpu().regs.gpr[5] = kAttach;
  f.call(kCreateAttachScaleFacingDir);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(cpu.regs.gpr[3], kRecord);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(rt::read32(cpu, kJoint + 0x2C + 4 * i), 0x40400000u);  // 3.0
    EXPECT_EQ(rt::read32(cpu, kJoint + 0x38 + 4 * i), 0x3F800000u + i);
  }
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x0C), kAttach);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x10), kFacingCallback);
  ASSERT_EQ(f.calls_to(kPositionConstraint).size(), 1u);
  EXPECT_EQ(f.calls_to(kPositionConstraint)[0].arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kPositionConstraint)[0].arg(4), kAttach);
  EXPECT_TRUE(f.calls_to(kSetMtxDirtySub).empty());
}

TEST_F(EffectLibSmoke, GeneratorKindAndBankFollowTheId) {
  plant_bl_calls(f, kCreateGenerator, {kMakeGenerator});
  f.stub(kMakeGenerator, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  struct Case {
    u32 id;
    u32 kind;
    u32 bank;
  };
  // The bank is the id divided by 1000 with the fraction dropped toward zero: 30999 gives 30,
  // 31000 gives 31 and -1500 gives -1, where rounding down would give -2. Id 248 yields kind 0
  // between 247 and 252, which yield 1, so the kinds cannot come from one unbroken range.
  const Case cases[] = {{247, 1, 0}, {252, 1, 0}, {255, 1, 0}, {31000, 1, 31}, {289, 2, 0},
                        {248, 0, 0}, {30999, 0, 30}, {u32(-1500), 0, u32(-1)}};
  for (const Case& c : cases) {
    f.cpu().regs.gpr[3] = c.id;
    f.call(kCreateGenerator);
    // The call log grows over the cases, so the newest entry is the one that belongs to this case.
    const auto call = f.calls().back();
    EXPECT_EQ(call.arg(3), c.kind) << c.id;
    EXPECT_EQ(call.arg(4), c.bank) << c.id;
    EXPECT_EQ(call.arg(5), c.id);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
}

TEST_F(EffectLibSmoke, BoundGeneratorKeepsItsTransformAndMarksItBound) {
  plant_bl_calls(f, kCreateGeneratorAttachAddAppSRT, {kMakeBoundGenerator, kAddGeneratorAppSRT});
  f.stub(kMakeBoundGenerator, [](rt::Cpu& c) { c.regs.gpr[3] = kGenerator; });
  f.stub(kAddGeneratorAppSRT);
  // The generator already has a transform at +0x54, so none may be added; the existing one gets a
  // pointer back to its generator at +4.
  f.set_u32(kGenerator + 0x54, kAppSrt);
  f.set_u16(kGenerator + 0x16, 0x0701);
  f.cpu().regs.gpr[3] = 12005;
  f.cpu().regs.gpr[4] = kJoint;
  f.call(kCreateGeneratorAttachAddAppSRT);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGenerator);
  EXPECT_TRUE(f.calls_to(kAddGeneratorAppSRT).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kAppSrt + 4), kGenerator);
  // 0x0701 turns into 0x0901: bits 0x0600 are cleared, 0x0800 is set and the remaining bits 0x0101
  // survive.
  EXPECT_EQ(rt::read16(f.cpu(), kGenerator + 0x16), 0x0901u);
  const auto bind = f.calls_to(kMakeBoundGenerator);
  ASSERT_EQ(bind.size(), 1u);
  EXPECT_EQ(bind[0].arg(4), 12u);
  EXPECT_EQ(bind[0].arg(6), kJoint);
}

TEST_F(EffectLibSmoke, ParticleEntriesStartTheirGenerators) {
  // Planted calls sit 4 bytes apart, so these take offsets 0, 4 and 8, and the listed generator's
  // call has to start at 12. A call returns to the instruction after it, which gives the return
  // offsets 4 and 8 checked at the end.
  plant_bl_calls(f, kSpawnParticleEffect, {kMakeBoundGenerator, kAddGeneratorAppSRT, kFreeGenerator});
  plant_bl_calls(f, kSpawnParticleEffect + 12, {kMakeListedGenerator});
  plant_bl_calls(f, kCbDPtcl, {kStageParticles, kSpawnParticleEffect});
  f.stub(kMakeBoundGenerator, [](rt::Cpu& c) { c.regs.gpr[3] = kGenerator; });
  f.stub(kMakeListedGenerator);
  f.stub(kAddGeneratorAppSRT, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3] + 0x54, kAppSrt);
    c.regs.gpr[3] = kAppSrt;
  });
  f.stub(kStageParticles);
  // Id 100 displayed: a listed generator; from the dynamic callback: a bound one.
  f.cpu().regs.gpr[3] = 7;
  f.cpu().regs.gpr[4] = 100;
  f.cpu().regs.gpr[5] = kJoint;
  f.cpu().regs.gpr[6] = 0;
  f.call(kSpawnParticleEffect);
  ASSERT_EQ(f.calls_to(kMakeListedGenerator).size(), 1u);
  EXPECT_EQ(f.calls_to(kMakeListedGenerator)[0].arg(4), 7u);
  EXPECT_EQ(f.calls_to(kMakeListedGenerator)[0].arg(6), kJoint);
  f.cpu().regs.gpr[4] = 30;
  f.cpu().regs.gpr[5] = 0x1234;
  f.cpu().regs.gpr[6] = kJoint;
  f.call(kCbDPtcl);
  // Id 30 goes on to the stage: kStageParticles receives the callback's r4 and r5 in r3 and r4, so
  // both values move down one register, and r6 carries a 1 in place of the joint.
  ASSERT_EQ(f.calls_to(kStageParticles).size(), 1u);
  EXPECT_EQ(f.calls_to(kStageParticles)[0].arg(3), 30u);
  EXPECT_EQ(f.calls_to(kStageParticles)[0].arg(4), 0x1234u);
  EXPECT_EQ(f.calls_to(kStageParticles)[0].arg(6), 1u);
  // Id 46: bound, given a transform, marked.
  f.set_u16(kGenerator + 0x16, 0x0700);
  f.cpu().regs.gpr[3] = 7;
  f.cpu().regs.gpr[4] = 46;
  f.cpu().regs.gpr[5] = kJoint;
  f.call(kSpawnParticleEffect);
  EXPECT_EQ(rt::read16(f.cpu(), kGenerator + 0x16), 0x1900u);
  // A single bound call over the whole test shows that id 100 and the callback made none. Its r4
  // is 0 although the function was given 7, unlike the listed generator, which got the 7.
  ASSERT_EQ(f.calls_to(kMakeBoundGenerator).size(), 1u);
  EXPECT_EQ(f.calls_to(kMakeBoundGenerator)[0].arg(4), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8005D174u, 0x8039EFACu), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, 0x8005D174u, 0x803A4294u), (std::vector<u32>{8}));
}

TEST_F(EffectLibSmoke, FacingCallbackTurnsByTheSignOfTheFacing) {
  plant_bl_calls(f, kSetRotYFromFighterDir, {kSetMtxDirtySub});
  f.stub(kSetMtxDirtySub);
  f.set_u32(kRecord + 0x04, kGObj);
  f.set_u32(kRecord + 0x08, kOwner);
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kOwner + 0x2C, kFighter);
  struct Case {
    f32 facing;
    u32 rotation;
  };
  // The patterns are minus and plus half pi. Facing 0 turns the same way as 1, so the sign test
  // has to be for less than zero, with zero on the positive side.
  for (const Case c : {Case{-1.0f, 0xBFC90FDB}, Case{1.0f, 0x3FC90FDB}, Case{0.0f, 0x3FC90FDB}}) {
    f.set_f32(kFighter + 0x2C, c.facing);
    f.cpu().regs.gpr[3] = kRecord;
    f.call(kSetRotYFromFighterDir);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x20), c.rotation) << c.facing;
  }
  EXPECT_EQ(f.calls_to(kSetMtxDirtySub).size(), 3u);  // a clean joint is marked by every set
}

TEST_F(EffectLibSmoke, OffsetCallbackMovesByTheParamsAndFalls) {
  plant_bl_calls(f, kSetOffsetFromParams, {kSetMtxDirtySub});
  f.set_u32(kRecord + 0x04, kGObj);
  f.set_u32(kGObj + 0x28, kJoint);
  f.set_u32(kJoint + 0x14, 0x02000000);  // keeps its matrix: no marking
  f.set_f32(kRecord + 0x18, 1.0f);
  f.cpu().regs.gpr[3] = kRecord;
  f.call(kSetOffsetFromParams);
  // The fall speed at +0x1C goes from 0 to -0.1 before it is added, so y is already -0.1 after
  // this first call. x takes the 1.0 from +0x18, and z stays at 0.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x1C), 0xBDCCCCCDu);
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), 0x3F800000u);
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), 0xBDCCCCCDu);
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x40), 0u);
}

}  // namespace
}  // namespace korv::game::visual_effects_smoke_test
