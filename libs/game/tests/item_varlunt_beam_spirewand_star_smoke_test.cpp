// The scope's beam and the wand's star on the port fixture: their shared
// spawn, the set-ups by variant, the beam's first-frame hitbox and its floor
// handling (level, bounce, too steep), the star's spin and its turn after a
// reflection, and the trivial callbacks.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_varlunt_beam_spirewand_star_smoke_test {
namespace item_varlunt_beam_spirewand_star_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

constexpr u32 kBeamSpawn = 0x80298DEC, kBeamSetup = 0x80298ED0, kBeamAnim = 0x802990CC, kBeamPhys = 0x80299148;
constexpr u32 kBeamColl = 0x8029914C, kBeamDmgDealt = 0x80299360, kBeamClanked = 0x80299368;
constexpr u32 kBeamHitShield = 0x80299370, kBeamAbsorbed = 0x80299378, kBeamShieldBounced = 0x80299380;
constexpr u32 kBeamReflected = 0x802993A0, kBeamEvtUnk = 0x802993C0;
constexpr u32 kStarSpawn = 0x802988E4, kStarSetup = 0x802989C8, kStarAnim = 0x80298ACC, kStarPhys = 0x80298BAC;
constexpr u32 kStarDmgDealt = 0x80298BE4, kStarClanked = 0x80298BEC, kStarHitShield = 0x80298BF4;
constexpr u32 kStarAbsorbed = 0x80298BFC, kStarReflected = 0x80298C04, kStarShieldBounced = 0x80298CE8;
constexpr u32 kStarEvtUnk = 0x80298DCC;

// Each of these is replaced by a stub, so a test sees which service was called with what, and no
// effect of the real service gets in.
constexpr u32 kRotate = 0x8000D8F4, kAtan2 = 0x80022C30, kDebugMark = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68;
constexpr u32 kOtherStep = 0x8026D9A0, kFlightStep = 0x8026DAA8, kDamage = 0x80272460, kReflect = 0x80273030;
constexpr u32 kShieldBounce = 0x80273078, kResetSpin = 0x80274740, kSetLife = 0x80275158;
constexpr u32 kMarkDirty = 0x803732E8, kRandf = 0x80380528;
constexpr u32 kK0 = 0x804DCC10, kK1 = 0x804DCC14, kK2 = 0x804DCC18, kK3 = 0x804DCC1C;

constexpr u32 kVariant = kItem + 0xDD4, kLife = kItem + 0xD44;

// Both units are loaded into one fixture, since their spawns take the same arguments and can share
// the helper below. Answers are queued per service, in `words` for r3 and in `floats` for f1.
struct ShotsSmoke : Projectile {
  ShotsSmoke() : Projectile({"vantor/it/kinds/itvarluntbeam", "vantor/it/kinds/itspirewandstar"}) {
    stub_all({kRotate, kAtan2, kDebugMark, kCreate, kEnterState, kUngrabbable, kForget, kBoxCentre, kOtherStep,
              kFlightStep, kDamage, kReflect, kShieldBounce, kResetSpin, kSetLife, kMarkDirty, kRandf});
    f.set_f32(kK0, 0.0f);
    f.set_f32(kK1, 1.0f);
    // The level-ground limit. 0.125 is exact in binary, so the collision case with this slope sits
    // precisely on the limit.
    f.set_f32(kK2, 0.125f);
    f.set_f32(kK3, 2.0f);
  }
  // Clears the log first, so that at(0) and size() refer to this spawn alone. The arguments are
  // the owner, the position and the variant in r3 to r5 and a facing of -1 in f1.
  void spawn(u32 function, u32 variant) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = variant;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    f.call(function);
  }
};

TEST_F(ShotsSmoke, BothSpawnsKeepTheVariantAndRunTheirSetUp) {
  struct Case {
    u32 spawn, kind;
  };
  for (const Case c : {Case{kBeamSpawn, 38}, Case{kStarSpawn, 36}}) {
    // Only one answer is queued. The first spawn uses it up, so the second one gets no item.
    words[kCreate] = {kGObj};
    const u32 sp = f.cpu().regs.gpr[1];
    spawn(c.spawn, 3);
    const u32 desc = f.calls_to(kCreate).at(0).arg(3);
    // The descriptor is a local at offset 0x18 of a 136-byte frame, in both spawns. The stack
    // pointer is read before the call because the address is worked out from its value on entry.
    EXPECT_EQ(desc, sp - 136 + 0x18);
    EXPECT_EQ(word(desc + 0x08), c.kind);
    EXPECT_EQ(word(kVariant), 3u);
    EXPECT_EQ(f.calls_to(kSetLife).size(), 1u) << "the set-up ran";
    EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
    // Zeroed so that a store of the 4 by the failed spawn would be seen.
    f.set_u32(kVariant, 0);
    spawn(c.spawn, 4);  // no item
    EXPECT_EQ(word(kVariant), 0u);
    EXPECT_TRUE(f.calls_to(kSetLife).empty());
  }
}

// Row 3 starts at byte 36. Its speed of 4.0 is multiplied by the facing of -1 and gives -4.0, its
// scale goes to two of the joint's components, and its life is passed to kSetLife. The variant
// also serves as the state number.
TEST_F(ShotsSmoke, BeamSetUpTakesTheVariantsRow) {
  f.set_f32(kAttrs + 12 * 3 + 0, 4.0f);
  f.set_f32(kAttrs + 12 * 3 + 4, 1.5f);
  f.set_f32(kAttrs + 12 * 3 + 8, 40.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kVariant, 3);
  run(kBeamSetup, kOwner);
  EXPECT_EQ(word(kItem + 0x518), kOwner);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  EXPECT_EQ(get(kItem + 0x40), -4.0f);
  EXPECT_EQ(get(kRoot + 0x2C), 1.5f);
  EXPECT_EQ(get(kRoot + 0x34), 1.5f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 40.0);
  // The rows are numbered 0 to 9, so 10 is the first value outside them and must not enter a
  // state.
  f.set_u32(kVariant, 10);  // outside the ten rows: no state
  run(kBeamSetup, kOwner);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
}

// The hitbox grows only while the remaining life equals the row's life. At 5.0 the size goes from
// 3.0 to 6.0 with the scale of 2.0; the second run starts at 4.0 and leaves it at 6.0. Multiplying
// again each frame would make the hitbox grow without end.
TEST_F(ShotsSmoke, BeamAnimationSizesTheFirstHitboxOnTheFirstFrameOnly) {
  f.set_u32(kVariant, 0);
  f.set_f32(kAttrs + 4, 2.0f);
  f.set_f32(kAttrs + 8, 5.0f);
  f.set_u32(kItem + 0x5D4, 1);
  f.set_f32(kItem + 0x5F0, 3.0f);
  f.set_f32(kLife, 5.0f);
  EXPECT_EQ(run(kBeamAnim), 0u);
  EXPECT_EQ(get(kItem + 0x5F0), 6.0f);
  EXPECT_EQ(run(kBeamAnim), 0u);
  EXPECT_EQ(get(kItem + 0x5F0), 6.0f);
  f.set_f32(kLife, 1.0f);
  EXPECT_EQ(run(kBeamAnim), 1u);
  EXPECT_EQ(get(kLife), 0.0f);
}

// The limits are 0.125 for level ground and 0.5 for a bounce. A floor with a wall ends the shot,
// and no contact lets it fly on. Of the floor-only cases, 0.125 is still level and takes the other
// step, 0.25 is turned by kRotate, and 0.75 is too steep and ends the shot.
TEST_F(ShotsSmoke, BeamCollisionByContactAndSlope) {
  f.set_f32(kAttrs + 0x78, 0.5f);
  f.set_f32(kAttrs + 0x7C, 0.5f);
  f.set_u32(kItem + 0x378 + 0x134, 0x8000);
  f.set_f32(kItem + 0x40, 4.0f);
  struct Case {
    u32 contact;
    f32 slope;  // the floor normal's atan2f, negated by the callback
    u32 result;
    std::size_t other_steps, rotations;
  };
  for (const Case c : {Case{0x5, 0.0f, 1, 0, 0}, Case{0x0, 0.0f, 0, 0, 0}, Case{0x1, 0.125f, 0, 1, 0},
                       Case{0x1, -0.25f, 0, 0, 1}, Case{0x1, 0.75f, 1, 0, 0}}) {
    words[kFlightStep] = {c.contact};
    floats[kAtan2] = {c.slope};
    // f31 belongs to the caller under the PowerPC calling convention, so the function may use it
    // only if it puts the old value back. The 1.25 must be there again after the return.
    f.cpu().regs.fpr[31] = {1.25, 1.25};
    EXPECT_EQ(run(kBeamColl), c.result) << c.contact << " " << c.slope;
    EXPECT_EQ(f.calls_to(kOtherStep).size(), c.other_steps) << c.slope;
    EXPECT_EQ(f.calls_to(kRotate).size(), c.rotations) << c.slope;
    EXPECT_EQ(f.cpu().regs.fpr[31].ps0, 1.25);
    // Looks into the released 496-byte frame to see that f31 was saved at offset 488. The double
    // is joined from two words, the high one first, as guest memory is big-endian.
    constexpr u32 kSavedF31 = testing::kStackTop - 496 + 488;
    EXPECT_EQ(std::bit_cast<f64>(u64(word(kSavedF31)) << 32 | word(kSavedF31 + 4)), 1.25);
  }
  // The bounce that does not point up keeps the speed from before the step.
  EXPECT_EQ(get(kItem + 0x40), 4.0f);
  EXPECT_EQ(get(kItem + 0x44), 0.0f);
}

TEST_F(ShotsSmoke, StarSetUpByVariantAndItsSpin) {
  f.set_f32(kAttrs + 0x00, 2.0f);
  f.set_f32(kAttrs + 0x04, 3.0f);
  f.set_f32(kAttrs + 0x08, 5.0f);
  f.set_f32(kAttrs + 0x0C, 30.0f);
  f.set_f32(kAttrs + 0x10, 50.0f);
  f.set_u32(kAttrs + 0x14, 7);
  f.set_u32(kAttrs + 0x18, 9);
  f.set_f32(kAttrs + 0x1C, 0.25f);
  f.set_f32(kItem + 0x2C, -1.0f);
  struct Case {
    u32 variant;
    f32 life, vx;
    u32 damage;
  };
  // Variant 0 takes the first of each pair of attributes and the other two cases take the second,
  // -1 included, so the test is for zero and not for 1. The speed is a product: 2.0 times 3.0
  // times the facing of -1 gives -6.0, and with 5.0 it is -10.0.
  for (const Case c : {Case{0, 30.0f, -6.0f, 7}, Case{1, 50.0f, -10.0f, 9}, Case{u32(-1), 50.0f, -10.0f, 9}}) {
    f.set_u32(kVariant, c.variant);
    run(kStarSetup, kOwner);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), c.life);
    EXPECT_EQ(get(kItem + 0x40), c.vx);
    EXPECT_EQ(f.calls_to(kDamage).at(0).arg(4), c.damage);
    // The spin follows the facing too: 0.25 times -1.
    EXPECT_EQ(get(kItem + 0xDD8), -0.25f);
    EXPECT_EQ(f.calls_to(kResetSpin).size(), 1u);
  }
  // One frame adds the stored spin of -0.25 to the angle, 1.0 becoming 0.75, and marks the joint
  // dirty. On the frame that ends the life the angle stays as it is.
  f.set_f32(kRoot + 0x24, 1.0f);
  f.set_f32(kLife, 3.0f);
  EXPECT_EQ(run(kStarAnim), 0u);
  EXPECT_EQ(get(kRoot + 0x24), 0.75f);
  EXPECT_EQ(f.calls_to(kMarkDirty).size(), 1u);
  f.set_f32(kLife, 1.0f);
  EXPECT_EQ(run(kStarAnim), 1u);
  EXPECT_EQ(get(kRoot + 0x24), 0.75f);
  EXPECT_EQ(get(kLife), 0.0f);
  // Takes the model away from the object. The life goes back to 3.0 because the last frame does
  // not turn the model and so would not reach the assert.
  f.set_u32(kGObj + 0x28, 0);
  f.set_f32(kLife, 3.0f);
  try {
    run(kStarAnim);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    // The line number tells this assert from another one that might stop the run earlier.
    EXPECT_EQ(stop.line, 1053u);
  }
}

TEST_F(ShotsSmoke, StarReflectionsTurnTheModelAndTheTrivialCallbacks) {
  // Both callbacks first pass the event to their own service and then point the model along the
  // new flight: the answer of atan2f, 0.5, replaces the joint's angle instead of being added to
  // it. It is queued again for each callback because a call uses it up.
  for (const u32 turn : {kStarReflected, kStarShieldBounced}) {
    floats[kAtan2] = {0.5f};
    EXPECT_EQ(run(turn), 0u);
    EXPECT_EQ(f.calls_to(turn == kStarReflected ? kReflect : kShieldBounce).size(), 1u);
    EXPECT_EQ(get(kRoot + 0x24), 0.5f);
  }
  // These eight answer 1 where the reflections above answer 0.
  for (const u32 one : {kBeamDmgDealt, kBeamClanked, kBeamHitShield, kBeamAbsorbed, kStarDmgDealt, kStarClanked,
                        kStarHitShield, kStarAbsorbed})
    EXPECT_EQ(run(one), 1u) << std::hex << one;
  words[kReflect] = {0};
  EXPECT_EQ(run(kBeamReflected), 0u);
  EXPECT_EQ(run(kBeamShieldBounced), 0u);
  // The call log must be empty: neither shot has a service to call in its physics step.
  for (const u32 phys : {kBeamPhys, kStarPhys}) {
    run(phys);
    EXPECT_TRUE(f.calls().empty());
  }
  // The object that goes away arrives in r4 and has to be passed on unchanged in the same
  // register.
  for (const u32 evt : {kBeamEvtUnk, kStarEvtUnk}) {
    run(evt, kOwner);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  }
}

}  // namespace
}  // namespace item_varlunt_beam_spirewand_star_smoke_test
}  // namespace korv::game::item_varlunt_beam_spirewand_star_smoke_test
