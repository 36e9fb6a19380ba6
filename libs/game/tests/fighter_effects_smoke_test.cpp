// A first look at the fighter's lights, attack charge, effects at bones,
// material set-up and swing trail on the port fixture.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::fighter_effects_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kGObj = 0x80500000;
constexpr u32 kFighter = 0x80510000;
constexpr u32 kSlot = 0x80530000;

f64 single_at(rt::Cpu& cpu, u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); }

// ---- Lights ----

constexpr u32 kLightSetup = 0x8009F5AC;
constexpr u32 kLightingSlot = 0x800C0658;
constexpr u32 kLObjSetFlags = 0x803653B4;
constexpr u32 kLObjClearFlags = 0x803653CC;
constexpr u32 kLObjStage = 0x803668EC;
constexpr u32 kLObjSetCurrentAll = 0x803667A8;
constexpr u32 kLObjAddCurrent = 0x803663B4;
constexpr u32 kLObjSetupInit = 0x80365F28;
constexpr u32 kLObjSetColor = 0x80366CA4;
constexpr u32 kLObjSetPosition = 0x80366CE8;
constexpr u32 kCObjCurrent = 0x8036A288;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kCosf = 0x80326240;

TEST(FighterLightsSmoke, SetupAimsAndColoursOnlyAfterAColourStep) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_09F4");
  plant_bl_calls(f, kLightSetup, {kLightingSlot, kSinf, kCosf, kSinf, kCosf, kLObjSetPosition, kLObjSetColor,
                               kLObjSetFlags, kLObjClearFlags, kLObjStage, kLObjSetCurrentAll, kLObjAddCurrent,
                               kCObjCurrent, kLObjSetupInit});
  for (u32 a : {kLObjSetFlags, kLObjClearFlags, kLObjStage, kLObjSetCurrentAll, kLObjAddCurrent, kLObjSetupInit,
                kLObjSetColor, kLObjSetPosition, kCObjCurrent})
    f.stub(a);
  f.stub(kSinf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
  f.stub(kCosf, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.stub(kLightingSlot, [](rt::Cpu& c) { c.regs.gpr[3] = kSlot; });
  f.set_u32(kFighter + 0x0, kGObj);
  f.set_u32(kGObj + 0x28, 0x80540000);  // root joint
  f.set_u32(kFighter + 0x588, 0x80550000);
  f.set_u32(0x804D6568, 0x80560000);  // the stage lights
  f.set_u32(0x804D656C, 0x80570000);  // the colour light set
  // The light is off in the slot: nothing but the slot query.
  f.set_u8(kFighter + 0x2221, 0x10);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kLightSetup);
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2221), 0x10);
  // On with the fixed colour: the fixed RGB with the slot's alpha, flag 16
  // set and the stage lights current.
  f.set_u8(kSlot + 0x7C, 0x60);
  f.set_u32(0x803C57A0, 0x11223344);
  f.set_u8(kSlot + 0x53, 0x99);
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kLightSetup);
  ASSERT_EQ(f.calls_to(kLObjSetColor).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), f.calls_to(kLObjSetColor)[0].arg(4)), 0x11223399u);
  ASSERT_EQ(f.calls_to(kLObjSetFlags).size(), 1u);
  EXPECT_EQ(f.calls_to(kLObjSetFlags)[0].arg(4), 16u);
  ASSERT_EQ(f.calls_to(kLObjStage).size(), 1u);
  EXPECT_EQ(f.calls_to(kLObjStage)[0].arg(3), 0x80560000u);
  EXPECT_TRUE(f.calls_to(kLObjSetCurrentAll).empty());
  EXPECT_EQ(f.calls_to(kLObjAddCurrent)[0].arg(3), 0x80550000u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2221), 0x00);
  // Angles 0: the direction (0, 0, 1).
  const u32 position = f.calls_to(kLObjSetPosition)[0].arg(4);
  EXPECT_EQ(single_at(f.cpu(), position + 8), 1.0);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8009F5ACu, 0x80326240u), (std::vector<u32>{12, 20}));
  EXPECT_EQ(testing::return_offsets(f, 0x8009F5ACu, 0x803263D4u), (std::vector<u32>{8, 16}));
}

// ---- Attack charge ----

constexpr u32 kArm = 0x800DEE84;
constexpr u32 kScale = 0x800DEEB8;
constexpr u32 kShake = 0x800DEEE8;
constexpr u32 kAdvance = 0x800DEF38;
constexpr u32 kInput = 0x800DF0D0;
constexpr u32 kSetAnimRate = 0x8006F190;
constexpr u32 kColAnimStart = 0x800BFFD0;
constexpr u32 kColAnimStop = 0x800C0200;
constexpr u32 kRumbleStart = 0x8007EBAC;
constexpr u32 kRumbleStop = 0x8007ECD4;
constexpr u32 kPlaySfx = 0x80088148;

TEST(AttackChargeSmoke, HoldReleaseAndScale) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ft_0DF0");
  plant_bl_calls(f, kInput, {kSetAnimRate, kColAnimStop, kRumbleStop, kSetAnimRate, kColAnimStart, kRumbleStart});
  plant_bl_calls(f, kAdvance, {kSetAnimRate, kColAnimStop, kRumbleStop, kPlaySfx});
  for (u32 a : {kSetAnimRate, kColAnimStart, kColAnimStop, kRumbleStart, kRumbleStop, kPlaySfx}) f.stub(a);
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(0x804D6528, 0x80540000);  // shake record: entries, count 2
  f.set_u32(0x80540000, 0x80541000);
  f.set_u32(0x80540004, 2);
  f.set_f32(0x80541008, 0.5f);
  f.set_u32(0x804D6554, 0x80542000);
  f.set_f32(0x80542000 + 0x7C8, 100.0f);  // no sound here
  f.set_f32(kFighter + 0x89C, 1.5f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kGObj;
  r.gpr[4] = 123;  // no colour animation
  r.fpr[1].ps0 = 2.0;
  r.fpr[2].ps0 = 3.0;
  f.call(kArm);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2114), 1u);
  // The button held: charging, the pose frozen, no colour animation for 123.
  f.set_u32(kFighter + 0x65C, 0x100);
  r.gpr[3] = kGObj;
  f.call(kInput);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2114), 2u);
  EXPECT_EQ(single_at(f.cpu(), kFighter + 0x2124), 1.5);
  EXPECT_EQ(f.calls_to(kSetAnimRate).back().farg(1), 0.0);
  EXPECT_TRUE(f.calls_to(kColAnimStart).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x212D), 2);
  // Two frames reach the limit: released at the saved rate.
  r.gpr[3] = kGObj;
  f.call(kAdvance);
  r.gpr[3] = kFighter;
  r.gpr[4] = 0x80543000;
  f.call(kShake);
  EXPECT_EQ(r.gpr[3], 0x80543000u);
  EXPECT_EQ(single_at(f.cpu(), 0x80543000), 0.5);
  r.gpr[3] = kGObj;
  f.call(kAdvance);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x2114), 3u);
  EXPECT_EQ(f.calls_to(kSetAnimRate).back().farg(1), 1.5);
  ASSERT_EQ(f.calls_to(kColAnimStop).size(), 1u);
  EXPECT_EQ(f.calls_to(kColAnimStop)[0].arg(4), 123u);
  // Held to the limit: the multiplier in full.
  r.gpr[3] = kFighter;
  r.fpr[1].ps0 = 10.0;
  f.call(kScale);
  EXPECT_EQ(r.fpr[1].ps0, 30.0);
}

// ---- Effects at bones ----

constexpr u32 kEffect = 0x8009F834;
constexpr u32 kSpawn = 0x800676F0;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kReport = 0x803456A8;

TEST(BoneEffectsSmoke, JitterLayoutsAndTheReport) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_09F7");
  plant_bl_calls(f, kEffect, {kRandf, kRandf, kRandf, kSpawn, kSpawn, kSpawn, kSpawn, kSpawn, kSpawn, kSpawn, kSpawn,
                           kRandf, kRandf, kRandf, kSpawn, kSpawn, kSpawn, kSpawn, kSpawn, kSpawn, kSpawn, kSpawn,
                           kReport});
  f.stub(kSpawn);
  f.stub(kReport);
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kFighter + 0x5E8, 0x80540000);
  f.set_u32(0x80540000 + 16 * 3, 0x80550000);  // bone 3's joint
  f.set_f32(0x80560000, 1.0f);                 // offset
  f.set_f32(0x80560010, 2.0f);                 // jitter x
  f.set_f32(kFighter + 0x38, 2.0f);
  f.set_f32(kFighter + 0x254, 0.5f);
  auto& r = f.cpu().regs;
  const auto call = [&](u32 id) {
    r.gpr[3] = kGObj;
    r.gpr[4] = id;
    r.gpr[5] = 3;
    r.gpr[6] = 0;
    r.gpr[7] = 0;
    r.gpr[8] = 0x80560000;
    r.gpr[9] = 0x80560010;
    f.call(kEffect);
  };
  call(591);  // direct path: offset x + 2 x 2 x (0.75 - 0.5)
  const testing::StubCall direct = f.calls_to(kSpawn).back();
  EXPECT_EQ(direct.arg(5), 2u);
  EXPECT_EQ(direct.arg(6), 591u);
  EXPECT_EQ(direct.arg(7), 0x80550000u);
  EXPECT_EQ(single_at(f.cpu(), direct.arg(8)), 2.0);
  EXPECT_FALSE(direct.float_args());
  call(1081);  // spawned as 1080 with the scale product, no jitter
  EXPECT_EQ(f.calls_to(kSpawn).back().arg(6), 1080u);
  EXPECT_EQ(single_at(f.cpu(), f.calls_to(kSpawn).back().arg(8)), 1.0);
  EXPECT_EQ(f.calls_to(kRandf).size(), 3u);
  call(1300);
  EXPECT_EQ(f.calls_to(kSpawn).back().arg(5), 8u);
  EXPECT_EQ(f.calls_to(kSpawn).back().arg(6), 3u);
  const size_t spawns = f.calls_to(kSpawn).size();
  call(592);  // no case: reported after its three draws
  EXPECT_EQ(f.calls_to(kSpawn).size(), spawns);
  EXPECT_EQ(f.calls_to(kRandf).size(), 9u);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(4), 592u);
}

// ---- Material set-up ----

constexpr u32 kMaterialSetup = 0x800BF2B8;
constexpr u32 kTint = 0x800BF6BC;
constexpr u32 kRefract = 0x80022998;
constexpr u32 kFreeColour = 0x8000CC5C;
constexpr u32 kExprSetReg = 0x80384F28;
constexpr u32 kAssignTev = 0x803624EC;
constexpr u32 kInputOf = 0x8000CC8C;
constexpr u32 kKonstOf = 0x8000CCA4;
constexpr u32 kSetupStage = 0x80362548;

TEST(FighterMaterialSmoke, RefractionAloneAndTheBlendedTint) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftmaterial");
  plant_bl_calls(f, kMaterialSetup, {kRefract});
  f.stub(kRefract);
  f.set_u32(0x804D7814, kGObj);
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u8(kFighter + 0x2226, 0x04);
  f.set_u8(kFighter + 0x2134, 0x42);
  auto& r = f.cpu().regs;
  r.gpr[3] = 0x80540000;
  r.gpr[4] = 0x1234;
  f.call(kMaterialSetup);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 0x80540000u);
  EXPECT_EQ(f.calls()[0].arg(4), 0x1234u);
  EXPECT_EQ(f.calls()[0].arg(5), 0x42u);

  // Tint from index 1 blended with a colour animation of alpha 255.
  plant_bl_calls(f, kTint, {kLightingSlot, kFreeColour, kFreeColour, kExprSetReg, kExprSetReg, kAssignTev, kInputOf,
                         kInputOf, kKonstOf, kKonstOf, kSetupStage});
  f.stub(kLightingSlot, [](rt::Cpu& c) { c.regs.gpr[3] = kSlot; });
  u32 next_register = 1;
  f.stub(kFreeColour, [&](rt::Cpu& c) { c.regs.gpr[3] = next_register++; });
  std::vector<u32> registers;
  f.stub(kExprSetReg, [&](rt::Cpu& c) { registers.push_back(rt::read32(c, rt::read32(c, c.regs.gpr[3] + 0x8))); });
  for (u32 a : {kAssignTev, kInputOf, kKonstOf, kSetupStage}) f.stub(a);
  f.set_u8(kFighter + 0x61A, 1);
  f.set_u8(kFighter + 0x61D, 255);
  f.set_u32(kFighter + 0x610, 0x10203040);  // base tint
  f.set_u8(kSlot + 0x7C, 0x80);
  f.set_u32(kSlot + 0x2C, 0xF0E0D0FF);  // opaque: the animation's colour wins
  r.gpr[3] = kFighter;
  r.gpr[4] = 0x80540000;
  r.gpr[5] = 0;
  f.call(kTint);
  // The colour register, then the alpha register with the alpha in its three bytes.
  ASSERT_EQ(registers.size(), 2u);
  EXPECT_EQ(registers[0], 0xF0E0D0FFu);
  EXPECT_EQ(registers[1] >> 8, 0xFFFFFFu);
  EXPECT_EQ(f.calls_to(kSetupStage).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800BF6BCu, 0x8000CC5Cu), (std::vector<u32>{8, 12}));
  EXPECT_EQ(testing::return_offsets(f, 0x800BF6BCu, 0x8000CC8Cu), (std::vector<u32>{28, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x800BF6BCu, 0x8000CCA4u), (std::vector<u32>{36}));
  EXPECT_EQ(testing::return_offsets(f, 0x800BF6BCu, 0x80384F28u), (std::vector<u32>{16, 20}));
}

// ---- Swing trail ----

constexpr u32 kRecord = 0x800C2FD8;
constexpr u32 kDraw = 0x800C2600;
constexpr u32 kJointPoint = 0x8000B1CC;

TEST(SwingTrailSmoke, RecordingAdvancesTheRingAndTheDrawWaitsForItsPass) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftafterimage");
  plant_bl_calls(f, kRecord, {kJointPoint});
  f.stub(kJointPoint);
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kFighter + 0x4, 6);  // case 0 of the kind table
  f.set_u32(kFighter + 0x2D4, 0x80540000);
  // The case's guest code forms the descriptor at the attributes + 100.
  f.set_u32(0x803C6C54, 0x80550000);
  f.set_u32(0x80550000, 0x80BF0000);                      // lwz
  f.set_u32(0x80550004, 0x38A30000 | 100);                // addi r5, r3, 100
  f.set_u32(0x80550008, 0x48000010);                      // b
  f.set_u32(0x80540000 + 100 + 0x14, 2);                  // bone 2
  f.set_f32(0x80540000 + 100 + 0x18, 1.5f);               // base
  f.set_f32(0x80540000 + 100 + 0x1C, 4.0f);               // tip
  f.set_u32(kFighter + 0x5E8, 0x80560000);
  f.set_u32(0x80560000 + 32, 0x80570000);                 // bone 2's joint
  f.set_f32(0x80570000 + 0x44, 0.25f);                    // its matrix column 0
  f.set_u8(kFighter + 0x2100, 2);
  f.set_u8(kFighter + 0x2101, 0x04);  // a bone, next entry 2
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kRecord);
  EXPECT_EQ(single_at(f.cpu(), kFighter + 0x20F8), 1.5);
  EXPECT_EQ(single_at(f.cpu(), kFighter + 0x20FC), 4.0);
  ASSERT_EQ(f.calls_to(kJointPoint).size(), 1u);
  EXPECT_EQ(f.calls_to(kJointPoint)[0].arg(5), kFighter + 0x20B0 + 48);
  EXPECT_EQ(single_at(f.cpu(), kFighter + 0x20B0 + 48 + 0xC), 0.25);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2101), 0x00);  // wrapped to entry 0
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2100), 3);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kRecord);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2100), 3);  // stays full

  // The draw makes no call outside the translucent pass.
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 1;
  const size_t before = f.calls().size();
  f.call(kDraw);
  EXPECT_EQ(f.calls().size(), before);
}

// A ribbon whose axis turns far between samples asks for more in-between
// pairs than the frame's vertex array holds: the pairs beyond it are
// dropped instead of written over the frame's saved registers.
TEST(SwingTrailSmoke, ManyInBetweenPairsStayWithinTheVertexArray) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftafterimage");
  const std::vector<u32> gx = {0x80340D40, 0x80340D80, 0x80340C3C, 0x8034051C, 0x80340DC0, 0x80340E38,
                               0x8033CB78, 0x80340518, 0x80340790, 0x803405F0, 0x8033FDC4, 0x8033E55C,
                               0x8033E5A8, 0x8033D350, 0x8033C3C8, 0x8033C414, 0x8033C414, 0x8033BF00,
                               0x8033BF00, 0x8036A288, 0x80341494, 0x80341510, 0x8033D0DC, 0x80361FC4};
  constexpr u32 kCross = 0x8000D530, kAngle = 0x8000D620, kRotate = 0x8000D8F4, kBegin = 0x8033D0DC;
  std::vector<u32> planted = gx;
  for (u32 a : {kCross, kAngle, kRotate}) planted.push_back(a);
  u32 at = kDraw;
  for (u32 target : planted) {
    f.set_u32(at, bl_word(at, target));
    at += 4;
  }
  for (u32 a : gx) f.stub(a);
  f.stub(kRotate);
  f.stub(kCross, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[5]; });
  f.stub(kAngle, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
  f.set_f32(0x804D8C88, 0.0f);            // K0
  f.set_f64(0x804D8C90, 0.5);             // K1
  f.set_f64(0x804D8C98, 3.0);             // K2
  f.set_f32(0x804D8CA0, 0.0001f);         // K3
  f.set_f32(0x804D8CA4, 1.0f);            // K4
  f.set_f32(0x804D8CA8, 1.0f);            // K5: one pair per radian
  f.set_u32(0x804D8CB0, 0x43300000);      // K6
  f.set_u32(0x804D8CB4, 0x80000000);
  f.set_u32(0x804D8CB8, 0x43300000);      // K7
  f.set_u32(0x804D8CBC, 0);
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kFighter + 0x4, 6);
  f.set_u32(kFighter + 0x2D4, 0x80540000);
  f.set_u32(0x803C6C00, 0x80550000);
  f.set_u32(0x80550000, 0x38A30000 | 100);  // addi r5, r3, 100
  f.set_u32(0x80550004, 0x48000010);
  f.set_f32(0x80540000 + 100 + 0x0, 0.25f);
  f.set_f32(0x80540000 + 100 + 0x4, 0.75f);
  f.set_u8(0x80540000 + 100 + 0x8, 200);
  f.set_u8(0x80540000 + 100 + 0x9, 50);
  f.set_f32(kFighter + 0x20F8, 1.0f);
  f.set_f32(kFighter + 0x20FC, 2.0f);
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kFighter + 0x20B0 + 24 * i, f32(i));       // positions along x
    f.set_f32(kFighter + 0x20B0 + 24 * i + 0x10, 1.0f);  // axis y
  }
  f.set_u8(kFighter + 0x2100, 3);
  f.set_u8(kFighter + 0x2101, 0);
  auto& r = f.cpu().regs;
  for (u32 n = 14; n < 32; ++n) r.gpr[n] = 0x1000 + n;
  r.gpr[3] = kGObj;
  r.gpr[4] = 2;
  f.call(kDraw);
  ASSERT_EQ(f.calls_to(kBegin).size(), 1u);
  EXPECT_EQ(f.calls_to(kBegin)[0].arg(5), 153u);  // 152 vertices, the second one sent twice
  for (u32 n = 14; n < 32; ++n) EXPECT_EQ(r.gpr[n], 0x1000 + n) << n;
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800C2600u, 0x8033BF00u), (std::vector<u32>{72, 76}));
  EXPECT_EQ(testing::return_offsets(f, 0x800C2600u, 0x8033C414u), (std::vector<u32>{64, 68}));
}

}  // namespace
}  // namespace korv::game::fighter_effects_smoke_test
