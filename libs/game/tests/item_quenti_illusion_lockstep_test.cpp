// The side special's after-images in lockstep against guest code written
// from their steps, in both floating-point modes: the display with and
// without the second image, its creation through the rotation copy and
// setter, the spawn and set-up on the ground and in the air, the end tests
// and lifetimes of the three states around zero and not-a-number, the
// following of ghost positions 1 and 3 with each kind of joint flags, the
// fade-out, the destruction and the callbacks that only answer.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Compares the after-image item's callbacks with matching guest code in both floating-point modes.
// The Illusion bench links the item to an owner, a model record and a root joint, and answers the
// outside routines from one queue per Slot; the ghost position routine computes its answer
// instead. One test follows an item from spawn to destruction, and the other two run the lifetime
// and movement callbacks of the three states over the same cases. Memory is written after each
// reset, since the image word at 0xDDC and the owner at 0x518 decide which steps a callback takes.
const korv::testing::GuestCode& guest_code_item_quenti_illusion();

namespace korv::game::item_quenti_illusion_lockstep_test {
namespace item_quenti_illusion_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::create;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kKind;
using projectile_lockstep::kLog;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kDisplay = 0x8029CD18, kMakeImage = 0x8029CD78, kSpawn = 0x8029CEB4, kDmgDealt = 0x8029CF8C;
constexpr u32 kDestroyed = 0x8029CFA0, kSetUp = 0x8029CFF0, kAnim0 = 0x8029D094, kPhys0 = 0x8029D24C;
constexpr u32 kColl0 = 0x8029D488, kAnim1 = 0x8029D490, kPhys1 = 0x8029D554, kColl1 = 0x8029D790;
constexpr u32 kFadeOut = 0x8029D798, kAnim2 = 0x8029D7EC, kPhys2 = 0x8029D870, kColl2 = 0x8029D940;
constexpr u32 kEvtUnk = 0x8029D948;
// The second image's object, the record its model comes from and the joint that loading returns.
// They are separate addresses, so a mixed-up pointer shows in the comparison.
constexpr u32 kImage = 0x80A5C000, kModelRecord = 0x80A5D000, kImageJoint = 0x80A5E000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each name picks the queue of answers for one outside routine. The ghost position has a slot but
// no queue in use, as its function works the result out.
enum Slot : u32 {
  kGroundAirSlot,
  kRemoveSlot,
  kCmdSlot,
  kAngleSlot,
  kDebugSlot,
  kCreateSlot,
  kStateSlot,
  kUngrabSlot,
  kForgetSlot,
  kDrawSlot,
  kHideSlot,
  kScaleSlot,
  kScaleItemSlot,
  kStepSlot,
  kReportSlot,
  kDispSlot,
  kLoadSlot,
  kRemoveAllSlot,
  kDirtySlot,
  kModeSlot,
  kGhostSlot
};

// ftQn_SpecialS_CopyGhostPosIndexed: ghost position r4 written at r5.
void ghost_position(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x800E9EAC, 3, 0);
  const f32 i = f32(c.regs.gpr[4]);
  // Each index gives its own point, so following the wrong ghost shows: index 1 gives (1.5, -2.25,
  // 4) and index 3 gives (4.5, -6.75, 6).
  const f32 xyz[3] = {1.5f * i, -2.25f * i, 3.0f + i};
  // The result goes to memory through the pointer in r5, one word per coordinate, which a plain
  // return value could not express.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, std::bit_cast<u32>(xyz[k]));
}

// Besides porting the outside routines, this builds the pointers the callbacks follow, from the
// kind to its model record and from the item to its owner.
struct Illusion : Bench {
  Illusion() : Bench(guest_code_item_quenti_illusion(), {"vantor/it/kinds/itquentiillusion"}) {
    port(0x800865CC, stand_in<0x800865CC, kGroundAirSlot, 1>, r3);
    port(0x800E9E78, stand_in<0x800E9E78, kRemoveSlot, 1>, r3);
    port(0x800E9EA0, stand_in<0x800E9EA0, kCmdSlot, 1>, r3);
    port(0x800E9EAC, ghost_position, none);
    port(0x800E9ED4, stand_in<0x800E9ED4, kAngleSlot, 2>, f1);
    port(0x80225DD8, stand_in<0x80225DD8, kDebugSlot, 2>, none);
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026EECC, stand_in<0x8026EECC, kDrawSlot, 2>, none);
    port(0x80272A3C, stand_in<0x80272A3C, kHideSlot, 1>, none);
    port(0x80272F7C, stand_in<0x80272F7C, kScaleSlot, 1, 1>, none);
    port(0x80274594, stand_in<0x80274594, kScaleItemSlot, 1>, none);
    port(0x802750F8, stand_in<0x802750F8, kStepSlot, 1>, none);
    port(0x803456A8, stand_in<0x803456A8, kReportSlot, 1>, none);
    port(0x803709DC, stand_in<0x803709DC, kDispSlot, 4>, none);
    port(0x80370E44, stand_in<0x80370E44, kLoadSlot, 1>, r3);
    port(0x80371590, stand_in<0x80371590, kRemoveAllSlot, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x80390EB8, stand_in<0x80390EB8, kModeSlot, 1>, r3);
    rt::Cpu& c = cpu();
    // The second image's model is reached in two steps: the kind's word at 0x10 leads to the
    // record, and the record's first word is the model itself.
    rt::write32(c, kKind + 0x10, kModelRecord);
    rt::write32(c, kModelRecord, 0x80A5F000);
    rt::write32(c, kItem + 0x518, kOwner);
    // Four different values from 0x1C to 0x28 for the rotation that the second image copies from
    // the root, so a swapped or skipped component cannot go unseen.
    put_vec(kRoot + 0x1C, 0.25f, -0.5f, 0.75f);
    put(kRoot + 0x28, 1.0f);
  }
};

TEST(QuentiIllusionLockstep, SpawnSetUpDisplayAndDestruction) {
  Illusion b;
  struct Case {
    const char* what;
    u32 made, kind, ground_air, image;
    f32 facing;
  };
  // An air word counts only when it is exactly 1: 2 is the ground. The last case sets the top bit
  // of both the kind and the air word, which shows whether whole words are used, and passes a NaN
  // facing.
  const Case cases[] = {
      {"no illusion", 0, 56, 0, 0, 1.0f},
      {"on the ground", kMade, 56, 0, 0, -1.0f},
      {"in the air", kMade, 57, 1, kImage, 1.0f},
      {"an air word of 2 is the ground", kMade, 57, 2, kImage, 1.0f},
      {"an air word with high bits", kMade, 0x80000039, 0x80000001, 0, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 6.5f, -1.25f, 42.0f);
    b.put(kAttrs, 31.0f);
    // All ones beforehand make a store of zero visible in these two words, the second of which
    // holds the image.
    b.word(kItem + 0xD5C, 0xFFFFFFFF);
    b.word(kItem + 0xDDC, 0xFFFFFFFF);
    b.answers(kCreateSlot, {k.made});
    b.answers(kGroundAirSlot, {k.ground_air});
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos, k.kind});
    // The spawn may have changed the image word, so the case's own value is put in to choose
    // between display with one image and with two.
    b.word(kItem + 0xDDC, k.image);
    b.answers(kModeSlot, {0x80000005});
    b.check("display", kDisplay, {kGObj, 3});
    b.word(kItem + 0xDCA, 0xFFFFFFFF);
    b.check("destroyed", kDestroyed, {kGObj});
    // A recognisable value, so that reading or replacing this word shows up in the comparison.
    b.word(kItem + 0xCA8, 0x12345678);
    b.check("damage dealt", kDmgDealt, {kGObj});
    b.check("fade-out", kFadeOut, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
    for (const u32 coll : {kColl0, kColl1, kColl2}) b.check("collision", coll, {kGObj});
  });
}

TEST(QuentiIllusionLockstep, SecondImageAndEndTests) {
  Illusion b;
  struct Case {
    const char* what;
    u32 owner, cmd, image, removed, flags;
    f32 life;
  };
  // The image is made only for command 2 while there is none yet; 0x80000002 checks that the high
  // bits are not ignored. A frame takes 1 off the lifetime, so 1.0 lands exactly on zero and 0.25
  // goes to -0.75, while NaN compares as neither above nor below zero.
  const Case cases[] = {
      {"no owner", 0, 2, 0, 0, 0, 5.0f},
      {"command 2 makes the image", kOwner, 2, 0, 0, 0, 5.0f},
      {"command 2 with an image", kOwner, 2, kImage, 0, 0, 5.0f},
      {"another command", kOwner, 3, 0, 0, 0x40, 5.0f},
      {"command with high bits", kOwner, 0x80000002, 0, 0, 0, 5.0f},
      {"the fighter left its special", kOwner, 2, 0, 1, 0x02000000, 5.0f},
      {"any removal answer", kOwner, 0, 0, 0x80000000, 0, 5.0f},
      {"the lifetime reaches zero", kOwner, 0, 0, 0, 0, 1.0f},
      {"the lifetime below zero", kOwner, 0, kImage, 0, 0, 0.25f},
      {"a lifetime not a number", kOwner, 2, 0, 0, 0x00800040, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // All three states see every case from a fresh reset, so a change made by one state's callback
    // cannot leak into the next.
    for (const u32 anim : {kAnim0, kAnim1, kAnim2}) {
      b.reset();
      b.word(kItem + 0x518, k.owner);
      b.word(kItem + 0xDDC, k.image);
      b.word(kItem + 0xDD4, 0x80A5F000);
      b.word(kImageJoint + 0x14, k.flags);
      b.put(kItem + 0x38, 1.75f);
      b.put(kItem + 0xD44, k.life);
      b.put(kAttrs + 4, 12.0f);
      b.answers(kCmdSlot, {k.cmd});
      b.answers(kRemoveSlot, {k.removed});
      // Loading a model answers with the image's joint, whose flags the case has set, so the
      // rotation setter meets each kind of marking.
      b.answers(kLoadSlot, {kImageJoint});
      b.check("lifetime", anim, {kGObj});
    }
    // The image is also made directly, so the copy and the setter are compared even in cases where
    // the lifetime callback would not get that far.
    b.reset();
    b.word(kItem + 0xDDC, 0);
    b.word(kImageJoint + 0x14, k.flags);
    b.answers(kLoadSlot, {kImageJoint});
    b.check("second image", kMakeImage, {kGObj});
  });
}

TEST(QuentiIllusionLockstep, FollowingTheGhostPositions) {
  Illusion b;
  struct Case {
    const char* what;
    u32 owner, image, root_flags, image_flags;
    f32 angle1, angle3;
  };
  // An image word of 0 leaves only the root to follow. The root and the image carry separate
  // flags: 0x40 is already dirty, 0x02000000 forbids marking, and 0x00800000 has the joint marked
  // even when dirty. The angles include a subnormal, a negative zero, a NaN and 3e38, close to the
  // largest single of about 3.4e38.
  const Case cases[] = {
      {"no owner", 0, kImage, 0, 0, 0.5f, 1.5f},
      {"the illusion alone", kOwner, 0, 0, 0, 0.5f, 1.5f},
      {"both images", kOwner, kImage, 0, 0, -0.5f, 2.5f},
      {"matrices already dirty", kOwner, kImage, 0x40, 0x40, 1e-40f, -0.0f},
      {"no dirty marking", kOwner, kImage, 0x02000000, 0x02000040, kNaN, 3e38f},
      {"the forced test", kOwner, kImage, 0x00800040, 0x00800000, 1.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Every state has its own movement callback, and each gets the same case so that a difference
    // between them cannot hide.
    for (const u32 phys : {kPhys0, kPhys1, kPhys2}) {
      b.reset();
      b.word(kItem + 0x518, k.owner);
      b.word(kItem + 0xDDC, k.image);
      b.word(kRoot + 0x14, k.root_flags);
      b.word(kImage + 0x14, k.image_flags);
      // Answers are used in order, so the first angle belongs to ghost position 1 and the second
      // to position 3.
      b.float_answers(kAngleSlot, {k.angle1, k.angle3});
      b.check("following", phys, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_quenti_illusion_lockstep_test
}  // namespace korv::game::item_quenti_illusion_lockstep_test
