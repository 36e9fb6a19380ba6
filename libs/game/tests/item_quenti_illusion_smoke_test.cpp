// The side special's after-images on the port fixture: the spawn and set-up,
// the display of the second image, its creation on the fighter's request,
// the following of the ghost positions, the fade-out, the end tests and the
// removal.
#include <gtest/gtest.h>

#include "base/payloads.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_quenti_illusion_smoke_test {
namespace item_quenti_illusion_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kKind;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Guest addresses of the routines under test. The digit in kAnim, kPhys and kColl is the item's
// state: set-up picks 0 or 1 and kFadeOut enters 2.
constexpr u32 kDisplay = 0x8029CD18, kCreateImage = 0x8029CD78, kSpawn = 0x8029CEB4, kDmgDealt = 0x8029CF8C;
constexpr u32 kDestroyed = 0x8029CFA0, kSetup = 0x8029CFF0, kAnim0 = 0x8029D094, kPhys0 = 0x8029D24C;
constexpr u32 kColl0 = 0x8029D488, kAnim1 = 0x8029D490, kPhys1 = 0x8029D554, kColl1 = 0x8029D790;
constexpr u32 kFadeOut = 0x8029D798, kAnim2 = 0x8029D7EC, kPhys2 = 0x8029D870, kColl2 = 0x8029D940;
constexpr u32 kEvtUnk = 0x8029D948;

// Routines the unit calls, replaced by stubs that log their arguments. Values queued in words or
// floats are handed out one per call, so the single 1 queued for kGhostRemove below is spent by
// kAnim0 and does not reach the next kAnim2.
constexpr u32 kGroundAir = 0x800865CC, kGhostRemove = 0x800E9E78, kCmdVar = 0x800E9EA0, kCopyGhost = 0x800E9EAC;
constexpr u32 kGhostAngle = 0x800E9ED4, kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kDrawItem = 0x8026EECC, kHideTree = 0x80272A3C;
constexpr u32 kScale = 0x80272F7C, kOwnerScale = 0x80274594, kStepOnce = 0x802750F8, kReport = 0x803456A8;
constexpr u32 kDispAll = 0x803709DC, kLoadJoint = 0x80370E44, kRemoveAll = 0x80371590, kMarkDirty = 0x803732E8;
constexpr u32 kDrawMode = 0x80390EB8;

// kImage is the item's field that holds the second image's root joint, not the joint itself, and 0
// there means no image yet. kLife drops by 1.0 per animation call.
constexpr u32 kImage = kItem + 0xDDC, kModelDesc = kItem + 0xDD4, kLife = kItem + 0xD44;
constexpr u32 kSecondRoot = 0x806B0000;

// Starts with an owner in place and two lifetimes in the attributes, 30.0 at +0x00 for the set-up
// and 8.0 at +0x04 for the fade-out. They differ so that a check on kLife tells which one was
// loaded.
struct QuentiIllusionSmoke : Projectile {
  QuentiIllusionSmoke() : Projectile({"vantor/it/kinds/itquentiillusion"}) {
    stub_all({kGroundAir,  kGhostRemove, kCmdVar,  kCopyGhost, kGhostAngle, kDebugMark, kCreate,
              kEnterState, kUngrabbable, kForget,  kDrawItem,  kHideTree,   kScale,     kOwnerScale,
              kStepOnce,   kReport,      kDispAll, kLoadJoint, kRemoveAll,  kMarkDirty, kDrawMode});
    f.set_u32(kItem + 0x518, kOwner);
    f.set_f32(kAttrs + 0x00, 30.0f);
    f.set_f32(kAttrs + 0x04, 8.0f);
  }
};

// kSetup is not stubbed here, so the checks on kLife, kModelDesc and kImage see what it really
// writes when the spawn calls it.
TEST_F(QuentiIllusionSmoke, SpawnSetsUpByTheOwnersAirAndStepsOnce) {
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  constexpr u32 kModel = 0x806C0000;
  // The model descriptor is two steps away: the kind data at +0x10 gives kModel, and its first
  // word gives the 0x806C1000 that the set-up stores in the item.
  f.set_u32(kKind + 0x10, kModel);
  f.set_u32(kModel, 0x806C1000);
  words[kCreate] = {kGObj};
  words[kGroundAir] = {1};
  // A stale nonzero value, so that the later check for 0 proves the set-up clears the field.
  f.set_u32(kImage, 0x1234);
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 57;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  // Read before the call because the descriptor is built in the spawn's own 112-byte frame, at
  // offset 0x18. The frame is released on return, but its bytes can still be read.
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 112 + 0x18);
  EXPECT_EQ(word(desc + 0x08), 57u);
  EXPECT_EQ(get(desc + 0x14 + 8), 3.0f);  // both positions as given, z kept
  EXPECT_EQ(get(desc + 0x20 + 8), 3.0f);
  EXPECT_EQ(get(kLife), 30.0f);
  EXPECT_EQ(word(kModelDesc), 0x806C1000u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);  // the owner is in the air
  EXPECT_EQ(word(kImage), 0u);
  EXPECT_EQ(f.calls_to(kStepOnce).size(), 1u);
  f.set_u32(kItem + 0x518, 0);
  words[kGroundAir] = {0};
  run(kSetup);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
}

TEST_F(QuentiIllusionSmoke, SecondImageOnRequestOnlyOnce) {
  f.set_u32(kModelDesc, 0x806C1000);
  f.set_f32(kItem + 0x38, 2.0f);
  set_vec(kRoot + 0x1C, 0.1f, 0.2f, 0.3f);
  for (const u32 anim : {kAnim0, kAnim1}) {
    f.set_u32(kImage, 0);
    f.set_f32(kLife, 10.0f);
    // An answer of 2 asks for the image. Two are queued so that the second run can see the request
    // again and still must not load another joint.
    words[kCmdVar] = {2, 2};
    words[kLoadJoint] = {kSecondRoot};
    EXPECT_EQ(run(anim), 0u);
    EXPECT_EQ(word(kImage), kSecondRoot);
    EXPECT_EQ(get(kSecondRoot + 0x20), 0.2f);
    EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), 2.0);
    // Making the image does not hold up the countdown: 10.0 becomes 9.0 in the same call.
    EXPECT_EQ(get(kLife), 9.0f);
    EXPECT_EQ(run(anim), 0u);
    EXPECT_TRUE(f.calls_to(kLoadJoint).empty());
  }
}

TEST_F(QuentiIllusionSmoke, LifetimeLeadsIntoTheFadeOutAndTheEndTests) {
  // 1.0 less 1.0 reaches zero, so kAnim1 goes into the unstubbed kFadeOut, which reloads the
  // lifetime with 8.0. The result stays 0, since the item only changes state.
  f.set_f32(kLife, 1.0f);
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(get(kLife), 8.0f);  // the fade-out's lifetime
  EXPECT_EQ(f.calls_to(kHideTree).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  words[kGhostRemove] = {1};
  EXPECT_EQ(run(kAnim0), 1u);
  // In state 2 the same countdown to zero returns 1 and ends the item, with no second fade-out.
  f.set_f32(kLife, 1.0f);
  EXPECT_EQ(run(kAnim2), 1u);
  EXPECT_EQ(get(kLife), 0.0f);
  f.set_f32(kLife, 3.0f);
  EXPECT_EQ(run(kAnim2), 0u);
  // About 2.0 of lifetime is left here, so it is the missing owner alone that ends the item.
  f.set_u32(kItem + 0x518, 0);
  EXPECT_EQ(run(kAnim2), 1u);
  f.set_f32(kLife, 0.0f);
  run(kFadeOut);
  EXPECT_EQ(get(kLife), 8.0f);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

TEST_F(QuentiIllusionSmoke, BothImagesFollowTheGhostPositions) {
  f.set_u32(kImage, kSecondRoot);
  // Two angles for each routine, in call order: the item's root takes 0.5 and the second image
  // 0.75.
  floats[kGhostAngle] = {0.5f, 0.75f, 0.5f, 0.75f};
  for (const u32 phys : {kPhys0, kPhys1}) {
    run(phys);
    const auto copies = f.calls_to(kCopyGhost);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].arg(4), 1u);
    EXPECT_EQ(copies[0].arg(5), kItem + 0x4C);
    EXPECT_EQ(copies[1].arg(4), 3u);
    EXPECT_EQ(get(kRoot + 0x1C), 0.5f);
    EXPECT_EQ(get(kSecondRoot + 0x1C), 0.75f);
    // One mark for the root's rotation and two for the image's position and rotation. The item's
    // own position goes to kItem + 0x4C and adds no mark.
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), 3u);
  }
  run(kPhys2);
  EXPECT_EQ(f.calls_to(kCopyGhost).at(0).arg(4), 3u);
  f.set_u32(kImage, 0);
  run(kPhys2);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + 0x518, 0);
  run(kPhys0);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(QuentiIllusionSmoke, DisplayDestroyedAndTheSmallCallbacks) {
  f.set_u32(kImage, kSecondRoot);
  words[kDrawMode] = {6};
  run(kDisplay, 2);
  EXPECT_EQ(f.calls_to(kDrawItem).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kDispAll).at(0).arg(3), kSecondRoot);
  EXPECT_EQ(f.calls_to(kDispAll).at(0).arg(5), 6u);
  // A second image made while one exists is reported, then the guest halts.
  try {
    // The image field is still set from the display check above, which is what sends this call to
    // the report instead of the load.
    run(kCreateImage);
    ADD_FAILURE() << "no stop";
  } catch (const FatalText& stop) {
    EXPECT_EQ(stop.text, "the guest loops forever in 0x8029cd78");
  }
  EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803F6848u);
  EXPECT_TRUE(f.calls_to(kLoadJoint).empty());
  f.set_u8(kItem + 0xDCA, 0xFF);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kRemoveAll).at(0).arg(3), kSecondRoot);
  EXPECT_EQ(word(kImage), 0u);
  EXPECT_EQ(word(kItem + 0x518), 0u);
  // Only bit 0x10 is cleared (0xFF becomes 0xEF); the other flags in the byte must survive.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xEFu);
  f.set_u32(kItem + 0xCA8, 5);
  EXPECT_EQ(run(kDmgDealt), 0u);
  EXPECT_EQ(word(kItem + 0xCA8), 0u);
  for (const u32 coll : {kColl0, kColl1, kColl2}) EXPECT_EQ(run(coll), 0u);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_quenti_illusion_smoke_test
}  // namespace korv::game::item_quenti_illusion_smoke_test
