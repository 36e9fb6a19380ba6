// Fennow's kind unit on the port fixture: the attribute block at load with
// the accessory build (looked up once per costume), its free, draw and part
// switch, the item and knockback hooks, and the up special's effect step.
#include <gtest/gtest.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_fennow_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the unit's hooks on the port fixture and checks the calls they make and the words they
// leave behind. The fixture lays out the tables that lead from kind and costume to a model
// description. Each test plants the functions with the callees they may reach, sets answers, and
// runs the hooks one after another. Fighter memory and recorded calls carry over from run to run,
// so counts in the later checks include the earlier runs and the order of the steps matters.
constexpr u32 kCacheReset = 0x8013C2F8, kOnDeath = 0x8013C318, kUserDataRemove = 0x8013C340;
constexpr u32 kBuild = 0x8013C360, kFree = 0x8013C494, kDraw = 0x8013C4F0, kPartSwitch = 0x8013C614;
constexpr u32 kRoot = 0x8013C664, kOnLoad = 0x8013C67C, kPickup = 0x8013C6EC, kInvisible = 0x8013C798;
constexpr u32 kVisible = 0x8013C7E8, kDrop = 0x8013C838, kReload = 0x8013C88C, kKnockbackEnter = 0x8013C8C4;
constexpr u32 kKnockbackExit = 0x8013C908, kEffectStep = 0x8013C94C;

constexpr u32 kPartsReset = 0x80074A4C, kGetPublic = 0x80380358, kObjAlloc = 0x8037ABC8, kSetClass = 0x80074148;
constexpr u32 kLoadJoint = 0x80370E44, kClearClass = 0x80074170, kParts75650 = 0x80075650;
constexpr u32 kParts7487C = 0x8007487C, kCo9DC54 = 0x8009DC54, kRemoveAll = 0x80371590, kObjFree = 0x8037AD20;
constexpr u32 kSetupMatrix = 0x80007D68, kMtxCopy = 0x803421D0, kDirty = 0x803732E8, kPassMode = 0x80390EB8;
constexpr u32 kDispAll = 0x803709DC, kShow = 0x80074CA0, kHide = 0x80074D7C, kIsHeavy = 0x8026B2B4;
constexpr u32 kHoldKind = 0x8026B320, kPose = 0x80070FB4, kApply = 0x80070C48, kRemove = 0x80070CC4;
constexpr u32 kPartAnim = 0x800704F0, kEffect = 0x8005FDDC;

constexpr u32 kKindData = 0x80630000, kTemplate = 0x80631000, kBuffer = 0x80632000, kModel = 0x80633000;
constexpr u32 kCostumeLists = 0x803C0EC0, kKindCostumes = 0x80634000, kNames = 0x803D05B4, kCache = 0x8045A1E0;
constexpr u32 kParts = 0x80640000, kHead = 0x80650000, kAccessory = 0x80660000;

// Kind 3 and costume 2 fix the table offsets: the name pointer at 4 * 2 = 8, the kind's costume
// list at 8 * 3 = 24, and the costume's entry at 24 * 2 = 48 plus 0x14. A test that changes kind
// or costume has to move these entries too.
struct FennowBase : ft_state_test::FighterStateFixture {
  FennowBase() {
    f.register_unit("vantor/ft/kinds/ftFennow/ftfennow");
    f.set_u32(kFighter + 0x4, 3);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kKindData + 0x48, kModel);
    f.set_u32(kModel + 0x4, 0x80635000);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each template word holds its own offset, so a copied word tells where it came from.
    for (u32 o = 0; o < 0x100; o += 4) f.set_u32(kTemplate + o, 0xA0000000u + o);
    f.set_u8(kFighter + 0x619, 2);
    f.set_u32(kNames + 8, 0x80636000);
    f.set_u32(kCostumeLists + 8 * 3, kKindCostumes);
    f.set_u32(kKindCostumes + 24 * 2 + 0x14, 0x80637000);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x50, 0x80655000);
    f.set_u32(kParts + 0x60, kHead);
  }
};

TEST_F(FennowBase, LoadCopiesTheBlockAndBuildsTheCostumesAccessoryOnce) {
  // The third list lets the load hook go through to the real build, whose callees are planted
  // next.
  plant(kOnLoad, {kBuild}, {kBuild});
  plant(kBuild, {kGetPublic, kObjAlloc, kSetClass, kLoadJoint, kClearClass, kParts75650, kParts7487C, kCo9DC54});
  answer(kGetPublic, 0x80638000);
  answer(kObjAlloc, 0x80639000);
  answer(kLoadJoint, kAccessory);
  run(kOnLoad);
  // The last word of the 0x100-byte block, so a copy that stops short fails here.
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0xFC), 0xA00000FCu);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(word(0x2D0), kBuffer);
  EXPECT_NE(byte(0x2222) & 0x40, 0);
  EXPECT_EQ(f.calls_to(kGetPublic).at(0).arg(3), 0x80637000u);
  EXPECT_EQ(f.calls_to(kGetPublic).at(0).arg(4), 0x80636000u);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 8), 0x80638000u);
  EXPECT_EQ(word(0x2244), 0x80639000u);
  EXPECT_EQ(word(0x223C), kAccessory);
  EXPECT_NE(byte(0x2225) & 0x20, 0);
  EXPECT_EQ(f.calls_to(kParts7487C).at(0).arg(3), 0x80635004u);
  EXPECT_EQ(f.calls_to(kParts7487C).at(0).arg(5), 2u);
  // The description is now in the cache: the second build allocates again but the look-up count
  // stays at 1.
  run(kBuild);
  EXPECT_EQ(f.calls_to(kGetPublic).size(), 1u);
  plant(kCacheReset, {});
  run(kCacheReset);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 8), 0u);

  // With no name for the costume the build clears the root and stops; the allocation count stays
  // at the 2 from the earlier builds.
  f.set_u32(kNames + 8, 0);
  run(kBuild);
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(f.calls_to(kObjAlloc).size(), 2u);

  plant(kReload, {});
  // Moves the block pointer away from kBuffer to show that the reload writes through 0x2D4.
  f.set_u32(kFighter + 0x2D4, 0x8063A000);
  run(kReload);
  EXPECT_EQ(rt::read32(f.cpu(), 0x8063A000), 0xA0000000u);
}

TEST_F(FennowBase, AccessoryIsDrawnSwitchedAndFreed) {
  plant(kDraw, {kSetupMatrix, kMtxCopy, kDirty, kPassMode, kDispAll});
  answer(kPassMode, 7);
  f.set_u32(kFighter + 0x223C, kAccessory);
  // The root is set but bit 0x20 of 0x2225 is not, so nothing may be drawn.
  run(kDraw);
  EXPECT_TRUE(f.calls_to(kMtxCopy).empty());
  f.set_u8(kFighter + 0x2225, 0x20);
  // The pass goes in r4 and the matrix in r5; both are set right before the run because a call may
  // change them.
  f.cpu().regs.gpr[4] = 2;
  f.cpu().regs.gpr[5] = 0x8063B000;
  run(kDraw);
  EXPECT_EQ(f.calls_to(kMtxCopy).at(0).arg(3), kHead + 0x44);
  EXPECT_EQ(f.calls_to(kMtxCopy).at(0).arg(4), kAccessory + 0x44);
  EXPECT_EQ(rt::read32(f.cpu(), kAccessory + 0x14), 0x03800000u);
  EXPECT_EQ(f.calls_to(kDispAll).at(0).arg(5), 7u);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);

  for (const u32 fn : {kPartSwitch}) plant(fn, {kShow, kHide});
  f.cpu().regs.gpr[4] = 9;
  f.cpu().regs.gpr[5] = 1;
  // This function takes the fighter itself in r3, where the hooks run without a second argument
  // get the object.
  run(kPartSwitch, kFighter);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(3), kFighter + 0x2248);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), 9u);
  f.cpu().regs.gpr[5] = 0;
  run(kPartSwitch, kFighter);
  EXPECT_EQ(f.calls_to(kHide).size(), 1u);

  plant(kRoot, {});
  run(kRoot);
  EXPECT_EQ(f.cpu().regs.gpr[3], kAccessory);

  plant(kUserDataRemove, {kFree}, {kFree});
  plant(kFree, {kRemoveAll, kObjFree});
  f.set_u32(kFighter + 0x2244, 0x80639000);
  run(kUserDataRemove);
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(word(0x2244), 0u);
  EXPECT_EQ(f.calls_to(kObjFree).at(0).arg(4), 0x80639000u);
  // The root is already zero, so the free returns early and leaves even this bogus record word
  // untouched.
  f.set_u32(kFighter + 0x2244, 5);
  run(kFree);
  EXPECT_EQ(word(0x2244), 5u);
}

TEST_F(FennowBase, ItemKnockbackDeathAndEffectHooks) {
  plant(kPickup, {kIsHeavy, kHoldKind, kPose, kPose, kApply});
  answer(kHoldKind, 4);
  f.cpu().regs.gpr[4] = 1;
  run(kPickup);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(5), 1u);
  EXPECT_EQ(f.calls_to(kApply).size(), 1u);
  answer(kIsHeavy, 1);
  // A heavy item skips the pose; the count of 1 is from the first pickup.
  run(kPickup);
  EXPECT_EQ(f.calls_to(kPose).size(), 1u);
  answer(kIsHeavy, 0);
  plant(kVisible, {kIsHeavy, kApply});
  run(kVisible);
  EXPECT_EQ(f.calls_to(kApply).size(), 1u);
  // The run before had no item in hand and added no call; with one in 0x1974 the count rises to 2.
  f.set_u32(kFighter + 0x1974, 0x80670000);
  run(kVisible);
  EXPECT_EQ(f.calls_to(kApply).size(), 2u);
  plant(kInvisible, {kIsHeavy, kRemove});
  run(kInvisible);
  plant(kDrop, {kPose, kRemove});
  f.cpu().regs.gpr[4] = 0;
  run(kDrop);
  EXPECT_EQ(f.calls_to(kPose).back().arg(5), 0xFFFFFFFFu);
  // This one removal comes from the invisible hook; the drop ran with a flag of 0 and added none.
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);

  for (const u32 fn : {kKnockbackEnter, kKnockbackExit}) plant(fn, {kPartAnim, kPartAnim});
  run(kKnockbackEnter);
  run(kKnockbackExit);
  // Both hooks make two calls, so entries 0 and 1 belong to the enter hook and 2 and 3 to the exit
  // hook.
  EXPECT_EQ(f.calls_to(kPartAnim).at(1).farg(1), 3.0);
  EXPECT_EQ(f.calls_to(kPartAnim).at(3).farg(1), 0.0);
  plant(kOnDeath, {kPartsReset});
  run(kOnDeath);
  EXPECT_EQ(f.calls_to(kPartsReset).at(0).arg(4), 0u);

  plant(kEffectStep, {kEffect});
  f.set_u32(kFighter + 0x21BC, kEffectStep);
  run(kEffectStep);
  // The second run finds the effect already started and spawns no other.
  run(kEffectStep);
  EXPECT_EQ(f.calls_to(kEffect).size(), 1u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1238u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), 0x80655000u);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21BC), 0u);
}

}  // namespace
}  // namespace korv::game::ft_fennow_base_smoke
