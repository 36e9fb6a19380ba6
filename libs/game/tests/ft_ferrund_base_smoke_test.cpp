// Ferrund's base unit and side taunt on the port fixture: the load through
// Bellun's loader, the death reset, the taunt's entry, the pill made, kept,
// released and forgotten, the pill's questions, and the taunt's common
// callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_ferrund_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kPose = 0x80070FB4, kShow = 0x80070C48;
constexpr u32 kHide = 0x80070CC4, kPartValue = 0x800704F0, kParts = 0x80074A4C, kFileItem = 0x8026B3F8;
constexpr u32 kLoadFor = 0x800E0920, kBlReload = 0x800E0BE4, kTaunt = 0x800DEAE8, kRemovePill = 0x802C0DBC;
constexpr u32 kJointPos = 0x8000B1CC, kVitamin = 0x800E0D1C, kSpawn = 0x802C0850, kFramesLeft = 0x8006F238;
constexpr u32 kWait = 0x8008A2BC, kTauntIasa = 0x800DED30, kFriction = 0x80084F3C, kStandColl = 0x80084280;
constexpr u32 kRelease = 0x801497CC, kReleaseCallback = 0x80149540, kAnim = 0x80149954;
constexpr u32 kKindData = 0x80650000, kItems = 0x80652000, kLive = 0x80654000, kPartsTable = 0x80655000;
constexpr u32 kPill = 0x80680000, kItemGObj = 0x80640000;

struct Ferrund : ft_state_test::FighterStateFixture {
  Ferrund() {
    f.register_unit("vantor/ft/kinds/ftFerrund/ftferrund");
    f.register_unit("vantor/ft/kinds/ftFerrund/ftferrundappeals");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D4, kLive);
    f.set_u32(kFighter + 0x1974, kItemGObj);
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    f.set_u32(kPartsTable, 0x80700000);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kItems + 4 * i, 0x80660000 + i);
    plant(kRelease, {kRemovePill});
  }
};

TEST_F(Ferrund, LoadDeathAndTheFamilyHooks) {
  plant(0x801494E4, {kLoadFor, kFileItem, kFileItem});
  f.set_u32(kLive + 0x14, 77);
  run(0x801494E4);
  EXPECT_EQ(f.calls_to(kLoadFor).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kFileItem).at(0).arg(3), 0x80660001u);
  EXPECT_EQ(f.calls_to(kFileItem).at(0).arg(4), 49u);
  EXPECT_EQ(f.calls_to(kFileItem).at(1).arg(3), 0x80660003u);
  EXPECT_EQ(f.calls_to(kFileItem).at(1).arg(4), 77u);
  for (const u32 w : {0x222Cu, 0x2234u, 0x2238u, 0x223Cu, 0x2240u}) f.set_u32(kFighter + w, 5);
  plant(0x8014949C, {kParts});
  run(0x8014949C);
  EXPECT_EQ(word(0x222C), 5u);
  for (const u32 w : {0x2234u, 0x2238u, 0x223Cu, 0x2240u}) EXPECT_EQ(word(w), 0u);
  f.clear_calls();
  plant(0x80149560, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow});
  plant(0x80149640, {kIsHeavy, kHide});
  plant(0x80149688, {kIsHeavy, kShow});
  plant(0x801496D0, {kPose, kHide});
  plant(0x80149724, {kBlReload});
  plant(0x80149744, {kPartValue, kPartValue});
  plant(0x80149788, {kPartValue, kPartValue});
  for (const u32 hook : {0x80149560u, 0x80149640u, 0x80149688u, 0x801496D0u, 0x80149724u, 0x80149744u, 0x80149788u}) {
    f.cpu().regs.gpr[4] = 0;
    run(hook);
  }
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kHoldKind, kIsHeavy, kHide, kIsHeavy, kShow, kPose, kBlReload,
                                       kPartValue, kPartValue, kPartValue, kPartValue}));
}

TEST_F(Ferrund, TauntMakesKeepsAndReleasesThePill) {
  plant(0x80149910, {kTaunt});
  run(0x80149910);
  EXPECT_EQ(f.calls_to(kTaunt).at(0).arg(4), 341u);
  EXPECT_EQ(f.calls_to(kTaunt).at(0).arg(5), 342u);
  EXPECT_EQ(word(0x2200), 1u);
  plant(kAnim, {kJointPos, kVitamin, kSpawn, kRelease, kFramesLeft, kRemovePill, kWait}, {kRelease});
  answer(kVitamin, 6);
  answer(kSpawn, kPill);
  answer(kFramesLeft, 1);
  f.set_f32(kFighter + 0x2C, -1.0f);
  run(kAnim);
  EXPECT_EQ(word(0x2240), kPill);
  EXPECT_EQ(word(0x21E4), kReleaseCallback);
  EXPECT_EQ(word(0x21DC), kReleaseCallback);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(5), 6u);
  EXPECT_EQ(spawn.arg(6), 49u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(spawn.arg(4), f.calls_to(kJointPos).at(0).arg(5));
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80700000u);
  // Held: neither a second spawn nor a release; then the end removes it.
  f.clear_calls();
  answer(kFramesLeft, 0);
  run(kAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kRemovePill, kWait}));
  EXPECT_EQ(f.calls_to(kRemovePill).at(0).arg(3), kPill);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  // The release request clears the callbacks without a pill.
  f.clear_calls();
  f.set_u32(kFighter + 0x2200, 2);
  f.set_u32(kFighter + 0x21DC, 9);
  answer(kFramesLeft, 1);
  run(kAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
  EXPECT_EQ(word(0x21DC), 0u);
}

TEST_F(Ferrund, PillQuestionsDetachAndReleaseCallback) {
  f.set_u32(kFighter + 0x10, 342);
  f.set_u32(kFighter + 0x2240, kPill);
  f.set_u32(kFighter + 0x2204, 0x80000003);
  run(0x80149844);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  run(0x80149844, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(0x801498EC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000003u);
  run(0x801498EC, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.set_u32(kFighter + 0x21E4, 9);
  run(0x801498A0);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0x2240, kPill);
  plant_sites(kReleaseCallback, {kRelease});
  run(kReleaseCallback);
  EXPECT_EQ(order(), (std::vector<u32>{kRemovePill}));
  EXPECT_EQ(word(0x2240), 0u);
  plant(0x80149A6C, {kTauntIasa});
  plant(0x80149A8C, {kFriction});
  plant(0x80149AAC, {kStandColl});
  f.clear_calls();
  for (const u32 cb : {0x80149A6Cu, 0x80149A8Cu, 0x80149AACu}) run(cb);
  EXPECT_EQ(order(), (std::vector<u32>{kTauntIasa, kFriction, kStandColl}));
}

}  // namespace
}  // namespace korv::game::ft_ferrund_base_smoke
