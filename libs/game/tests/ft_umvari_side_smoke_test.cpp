// Umvari's side special on the port fixture: the entries and the
// initialiser, the model-part sequence, the end-state switch, the slot
// callbacks (restore, regulator, facing flip), the start states and the
// ground roll's callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses the fixture wires together: kAttrs hangs off the fighter at 0x2D4, kParts at
// 0x5E8, kJoint is the first word of kParts, and kRoot is the object's word at 0x28. An offset
// means different things by base, so 0x80 on kAttrs is an attribute while 0x80 through field() is
// the fighter's own.
constexpr u32 kAttrs = 0x80674000, kParts = 0x80675000, kJoint = 0x80676000, kRoot = 0x80677000;

// These values are guest code addresses as well as names for the routines under test. The callback
// checks compare them with the words stored in the fighter's slots, for instance kRegulator at
// 0x21C0.
constexpr u32 kSequence = 0x8012EB48, kRestore = 0x8012EC7C, kInterrupt = 0x8012EDE8, kBookkeeping = 0x8012EFC0,
              kRegulator = 0x8012EFF4, kEndSwitch = 0x8012F0DC, kInit = 0x8012F35C, kEnter = 0x8012F4B4,
              kAirEnter = 0x8012F588, kFlip = 0x8013295C;
constexpr u32 kStart0Anim = 0x8012F654, kLoop0Anim = 0x8012F750, kStart1Anim = 0x80130368, kStart0Iasa = 0x80130DB8,
              kLoop0Iasa = 0x80130DBC, kStart1Iasa = 0x80130FDC, kLandingIasa = 0x801310B4, kStart0Phys = 0x801310C4,
              kLoop0Phys = 0x801310E8, kStart1Phys = 0x80131654, kLandingPhys = 0x801317A4, kStart0Coll = 0x801317DC,
              kLoop0Coll = 0x8013187C, kStart1Coll = 0x80131ED4;
constexpr u32 kLoop1Anim = 0x8012FAC4, kEndAnim = 0x8012FFF4, kLoop1Iasa = 0x80130F7C, kEndIasa = 0x80130FD8,
              kLoop1Phys = 0x801312EC, kEndPhys = 0x80131618, kLoop1Coll = 0x80131B60, kEndColl = 0x80131E74;

constexpr u32 kAnimReset = 0x8006EBA4, kFramesLeft = 0x8006F238, kSetRate = 0x8006F190, kToAir = 0x8007D5D4,
              kToGround = 0x8007D7FC, kParts0 = 0x80074B0C, kRotX = 0x8007592C, kRotY = 0x80075AF0, kRotZ = 0x80075CB4,
              kEndHits = 0x8007AFF8, kShowItems = 0x8007F5CC, kMaterials = 0x8012B918, kJointPos = 0x8000B1CC,
              kEffect = 0x8005FDDC, kSound = 0x80088148, kDirty = 0x803732E8, kAssert = 0x80388220, kBook1 = 0x80089824,
              kBook2 = 0x800892A0, kFall = 0x8007D494, kOnFloor = 0x80082708, kLanded = 0x80081D0C,
              kRollBox = 0x80082888, kDamage = 0x8007ABD0, kSurface = 0x800569EC, kGroundMove = 0x8007CB74,
              kAtan = 0x80022C30, kQuake = 0x80030E44, kRumble = 0x8007EBAC;
constexpr u32 kSlowColl = 0x80082978, kIdle = 0x8008A2BC, kGroundSlow = 0x8007C930, kAirBox = 0x800824A0,
              kFallEnter = 0x800CC730, kSpecialFall = 0x80096900;
constexpr u32 kLoop2Anim = 0x80130428, kLoop3Anim = 0x801306A8, kLandingAnim = 0x80130A24, kLoop2Iasa = 0x80130FEC,
              kLoop3Iasa = 0x80131050, kLoop2Phys = 0x8013168C, kLoop3Phys = 0x80131718, kLoop2Coll = 0x80131F80,
              kLoop3Coll = 0x8013245C, kLandingColl = 0x801328F0;

// Common memory for the tests below. A test sets just the attributes its routine reads, and those
// it leaves out keep whatever the base fixture starts with.
struct UmvariSide : ft_state_test::FighterStateFixture {
  UmvariSide() {
    f.register_unit("vantor/ft/kinds/ftUmvari/ftumvarispecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x14, 0);
    // 7.5 reappears as the frame that kStart0Coll hands to the state change and as the first float
    // argument from kEndColl, so changing it here breaks both checks.
    set_field(0x894, 7.5f);
    set_field(0x2C, 1.0f);
  }
};

TEST_F(UmvariSide, EntriesAndInitialiser) {
  // The first list gives the callees in the order of their call sites, repeats included. kInit is
  // also in the second list and its stores show up after run(kEnter), so it runs for real inside
  // the entry and isn't just recorded.
  plant(kEnter, {kChangeMotionState, kToAir, kAnimReset, kInit}, {kInit});
  plant(kAirEnter, {kChangeMotionState, kAnimReset, kInit}, {kInit});
  plant(kInit, {kAssert, kAssert});
  f.set_f32(kRoot + 0x2C, 1.0f);
  f.set_f32(kRoot + 0x30, 2.0f);
  f.set_f32(kRoot + 0x34, 3.0f);
  f.set_f32(kAttrs + 0x54, 2.0f);
  f.set_f32(kAttrs + 0x58, 3.0f);
  f.set_f32(kAttrs + 0x5C, 4.0f);
  f.set_f32(kAttrs + 0x6C, -0.5f);
  f.set_f32(kAttrs + 0x68, 2.0f);
  // 0x98 is the limit for a quick input. The 3 in fighter byte 0x673 is below 5.0, so the airborne
  // speed 3.0 is multiplied by the 2.0 at 0x68 to give 6.0. Further down, the 9 is over the limit
  // and the ground speed 2.0 stays as it is.
  f.set_f32(kAttrs + 0x98, 5.0f);
  f.set_u32(kAttrs + 0x48, 60);
  f.set_u8(kFighter + 0x673, 3);
  f.set_u32(kFighter + 0xE0, 1);
  set_field(0x620, 0.0f);
  run(kEnter);
  EXPECT_EQ(state_changes().at(0).state, 360u);
  // A stick of exactly 0.0 isn't positive, so the entry faces -1. The velocity at 0x80 is then 6.0
  // times -1, while 0x235C keeps the unsigned 6.0.
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(field(0x235C), 6.0f);  // airborne speed, quick input
  EXPECT_EQ(field(0x80), -6.0f);
  EXPECT_EQ(field(0x84), 4.0f);
  EXPECT_EQ(field(0x78), -0.5f);
  EXPECT_EQ(byte(0x673), 0);
  EXPECT_EQ(word(0x2340), 60u);
  // The word at 0x2344 is set to -1 while the frame count at 0x2340 is loaded from attribute 0x48.
  EXPECT_EQ(word(0x2344), 0xFFFFFFFFu);
  EXPECT_EQ(word(0x21C0), kRegulator);
  EXPECT_EQ(word(0x21F8), kFlip);
  // Compared as raw words, because the saved scale has to be a bit-for-bit copy for a later
  // restore to bring the joint back exactly.
  EXPECT_EQ(word(0x222C), rt::read32(f.cpu(), kRoot + 0x2C));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  f.set_u32(kFighter + 0xE0, 0);
  f.set_u8(kFighter + 0x673, 9);
  set_field(0x620, 0.5f);
  f.clear_calls();
  run(kAirEnter);
  EXPECT_EQ(field(0x2C), 1.0f);
  EXPECT_EQ(field(0x235C), 2.0f);
  // kAirEnter has no kToAir site, so the call seen from kEnter must be absent here. The
  // clear_calls() above keeps the first run from hiding it.
  EXPECT_TRUE(f.calls_to(kToAir).empty());
}

TEST_F(UmvariSide, SequenceRestoreAndInterrupt) {
  plant(kSequence, {kParts0, kMaterials, kShowItems});
  // The word at this fixed table address reaches kParts0 as its argument 5. Setting it to 1 makes
  // the value recognisable in the call.
  f.set_u32(0x803CED48, 1);
  f.set_u32(kFighter + 0x2200, 2);
  f.set_u32(kFighter + 0x2204, 4);
  run(kSequence);
  EXPECT_EQ(f.calls_to(kParts0).at(0).arg(5), 1u);
  EXPECT_EQ(f.calls_to(kMaterials).size(), 1u);
  EXPECT_EQ(f.calls_to(kShowItems).at(0).arg(4), 0u);
  // One run moves the counter at 0x2204 from 4 to 5 and uses up the 2 in 0x2200, which ends at 0.
  EXPECT_EQ(word(0x2204), 5u);
  EXPECT_EQ(word(0x2344), 0xFFFFFFFFu);
  EXPECT_EQ(word(0x2200), 0u);

  plant(kRestore, {kParts0, kAssert, kAssert, kDirty, kRotY, kRotZ, kShowItems});
  plant(kInterrupt, {kJointPos, kEffect, kSound, kParts0, kAssert, kAssert, kDirty, kRotY, kRotZ, kShowItems});
  f.set_u32(kFighter + 0x10, 357);
  // 0x2364 holds a pending facing, with 0 meaning none. kRestore moves the -1 into 0x2C and clears
  // the slot, so the same turn can't be applied twice.
  set_field(0x2364, -1.0f);
  set_field(0x222C, 1.5f);
  f.clear_calls();
  run(kRestore);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(field(0x2364), 0.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x2C), 0x3FC00000u);
  // The yaw given to the rotation is positive pi/2 even though the facing ends this call at -1.
  EXPECT_EQ(f.calls_to(kRotY).at(0).farg(1), f64(1.5707964f));
  EXPECT_EQ(f.calls_to(kShowItems).at(0).arg(4), 1u);
  EXPECT_EQ(byte(0x221E) & 0x08, 0x08);
  f.clear_calls();
  run(kInterrupt);
  // Interrupting state 357 spawns the effect at the first joint of kParts and plays a sound, on
  // top of the same kinds of restoring calls that kRestore makes.
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1231u);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 0x44618u);
  // 363 is the state that kEndSwitch enters in the air. kInterrupt then does neither the effect
  // nor the part restore, so leaving the roll for its own end doesn't look like being knocked out
  // of it.
  f.set_u32(kFighter + 0x10, 363);
  f.clear_calls();
  run(kInterrupt);
  EXPECT_TRUE(f.calls_to(kEffect).empty());
  EXPECT_TRUE(f.calls_to(kParts0).empty());

  plant(kBookkeeping, {kBook1, kBook2});
  f.clear_calls();
  run(kBookkeeping);
  EXPECT_EQ(order(), (std::vector<u32>{kBook1, kBook2}));
}

TEST_F(UmvariSide, RegulatorEndSwitchAndFlip) {
  f.set_u32(kAttrs + 0x50, 2);
  f.set_f32(kAttrs + 0x7C, 3.0f);
  f.set_f32(kAttrs + 0xCC, 1.0f);
  // The count drops by the 2 at attribute 0x50 on each run: 10, then 8, then 6. The third run, in
  // state 358, must leave it at 6.
  f.set_u32(kFighter + 0x2340, 10);
  f.set_u32(kFighter + 0x234C, 7);
  f.set_u32(kFighter + 0x10, 357);
  set_field(0x235C, -3.5f);
  run(kRegulator);
  EXPECT_EQ(word(0x234C), 0u);
  EXPECT_EQ(word(0x2340), 8u);
  // The step of 1.0 would take -3.5 to -2.5, inside the cap of 3.0, so the result stops at -3.0. A
  // speed of 0 is instead set straight to the cap times the facing, which gives 3.0 below.
  EXPECT_EQ(field(0x235C), -3.0f);
  set_field(0x235C, 0.0f);
  run(kRegulator);
  EXPECT_EQ(field(0x235C), 3.0f);
  f.set_u32(kFighter + 0x10, 358);
  run(kRegulator);
  EXPECT_EQ(word(0x2340), 6u);

  plant(kEndSwitch, {kEndHits, kChangeMotionState, kChangeMotionState, kParts0, kAssert, kAssert, kDirty, kRotY, kRotZ,
                     kShowItems, kRotY, kRotZ});
  f.set_f32(kAttrs + 0xD0, 0.5f);
  f.set_f32(kAttrs + 0xD4, 0.25f);
  set_field(0x80, 4.0f);
  set_field(0x84, 8.0f);
  // Register 4 picks the end state: nonzero gives 363 in the air, 0 gives 359 on the ground.
  // Register 5 passes through as the state change's flags, and float register 1 as its start
  // frame.
  f.cpu().regs.gpr[4] = 1;
  f.cpu().regs.gpr[5] = 0x4C4092;
  f.cpu().regs.fpr[1] = {2.0, 2.0};
  f.clear_calls();
  run(kEndSwitch);
  EXPECT_EQ(state_changes().at(0).state, 363u);
  EXPECT_EQ(state_changes().at(0).flags, 0x4C4092u);
  EXPECT_EQ(state_changes().at(0).frame, 2.0);
  // Each velocity has its own factor: 4.0 times the 0.5 at 0xD0, and 8.0 times the 0.25 at 0xD4.
  // The ground branch further down scales 0xEC by 0xD0 instead, from 6.0 to 3.0.
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), 2.0f);
  EXPECT_EQ(word(0x21E4), kRestore);
  EXPECT_EQ(word(0x21DC), kInterrupt);
  // Both kRotY sites run: the one inside the restoring sequence and the one after kShowItems.
  EXPECT_EQ(f.calls_to(kRotY).size(), 2u);
  set_field(0xEC, 6.0f);
  f.cpu().regs.gpr[4] = 0;
  f.clear_calls();
  run(kEndSwitch);
  EXPECT_EQ(state_changes().at(0).state, 359u);
  EXPECT_EQ(field(0xEC), 3.0f);

  plant(kFlip, {kRotY});
  set_field(0x2354, 1.0f);
  set_field(0x2364, 0.0f);
  run(kFlip);
  EXPECT_EQ(field(0x2354), -1.0f);
  // Flipping the sign of 0.0 gives negative zero, which compares equal to 0.0 as a float. Only the
  // raw word shows that the flip took place.
  EXPECT_EQ(word(0x2364), 0x80000000u);
  EXPECT_EQ(field(0x2C), 1.0f);
}

// The start states run from their animation end to the roll, then through their interrupt, physics
// and collision callbacks. State changes are only recorded, so each routine is run by hand and the
// fighter's fields carry over between steps.
TEST_F(UmvariSide, StartStates) {
  plant(kStart0Anim, {kSequence, kFramesLeft, kToAir, kChangeMotionState, kSetRate});
  plant(kStart1Anim, {kSequence, kFramesLeft, kChangeMotionState, kSetRate});
  stand_in(kSequence);
  f.set_f32(kAttrs + 0x5C, 4.0f);
  f.set_f32(kAttrs + 0x6C, -0.5f);
  set_field(0x235C, 2.0f);
  run(kStart0Anim);
  EXPECT_EQ(state_changes().at(0).state, 361u);
  EXPECT_EQ(state_changes().at(0).flags, 0x440012u);
  EXPECT_EQ(state_changes().at(0).rate, 0.0);
  // Leaving the ground start puts the 2.0 from 0x235C into 0xEC and takes the upward speed 4.0
  // from attribute 0x5C.
  EXPECT_EQ(field(0xEC), 2.0f);
  EXPECT_EQ(field(0x84), 4.0f);
  EXPECT_EQ(word(0x21C0), kRegulator);
  f.clear_calls();
  // 9.0 differs from the 4.0 at attribute 0x5C, so the check below would catch the air version
  // loading the launch speed a second time.
  set_field(0x84, 9.0f);
  f.set_u32(kFighter + 0x2370, 5);
  run(kStart1Anim);
  EXPECT_EQ(state_changes().at(0).state, 361u);
  EXPECT_EQ(field(0x84), 9.0f);
  EXPECT_EQ(word(0x2370), 0u);

  // Nothing is checked after this call; it only has to return without trouble.
  run(kStart0Iasa);
  for (const u32 fn : {kStart1Iasa, kLandingIasa}) {
    f.set_u32(kFighter + 0x2370, 5);
    run(fn);
    EXPECT_EQ(word(0x2370), 0u);
  }
  set_field(0xEC, 1.0f);
  run(kStart0Phys);
  EXPECT_EQ(field(0xEC), 0.0f);
  for (const u32 fn : {kStart1Phys, kLandingPhys}) {
    plant(fn, {kFall});
    f.set_f32(kAttrs + 0x70, -3.0f);
    f.clear_calls();
    run(fn);
    EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), -3.0);
  }
  plant(kStart0Coll, {kOnFloor, kToAir, kChangeMotionState});
  plant(kStart1Coll, {kLanded, kToGround, kChangeMotionState});
  // kOnFloor isn't answered here while kLanded is, so one pass covers both crossings: the ground
  // start drops to state 360 at the current frame, and the air start lands in 356.
  answer(kLanded, 1);
  set_field(0x894, 7.5f);
  f.clear_calls();
  run(kStart0Coll);
  run(kStart1Coll);
  EXPECT_EQ(state_changes().at(0).state, 360u);
  EXPECT_EQ(state_changes().at(0).frame, 7.5);
  EXPECT_EQ(state_changes().at(1).state, 356u);
  EXPECT_EQ(state_changes().at(1).flags, 0x0C4C5092u);
  // Still on the floor, or landed, on any nonzero answer.
  for (const u32 answered : {2u, 0x80000000u}) {
    SCOPED_TRACE(answered);
    answer(kOnFloor, answered);
    answer(kLanded, answered);
    f.clear_calls();
    run(kStart0Coll);
    // Nothing is recorded by the ground start here, so the landing that follows must be the first
    // entry in the list.
    EXPECT_TRUE(state_changes().empty());
    run(kStart1Coll);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes().at(0).state, 356u);
  }
}

TEST_F(UmvariSide, GroundRoll) {
  plant(kLoop0Anim, {kSequence, kAssert, kDirty, kAssert, kAssert, kDirty, kDamage, kRotX, kEndSwitch});
  stand_in(kSequence);
  stand_in(kEndSwitch);
  // These two table entries are the first squash step. They scale the saved 2.0 and 4.0, giving
  // 2.0 * 0.5 = 1.0 and 4.0 * 0.25 = 1.0 on the root joint. The step at 0x2348 then moves from 0
  // to 1.
  f.set_f32(0x803CED84, 0.5f);
  f.set_f32(0x803CED94, 0.25f);
  set_field(0x222C, 1.0f);
  set_field(0x2230, 2.0f);
  set_field(0x2234, 4.0f);
  f.set_u32(kFighter + 0x2348, 0);
  f.set_u32(kAttrs + 0xDC, 1);
  f.set_u32(kFighter + 0x914, 1);
  f.set_f32(kAttrs + 0xC4, 2.0f);
  f.set_f32(kAttrs + 0xC0, 1.0f);
  set_field(0xEC, -2.0f);
  f.set_u32(kFighter + 0x2340, 1);
  run(kLoop0Anim);
  EXPECT_EQ(single(kRoot + 0x30), 1.0f);
  EXPECT_EQ(single(kRoot + 0x34), 1.0f);
  EXPECT_EQ(word(0x2348), 1u);
  EXPECT_EQ(word(0x918), 1u);
  // The damage is the absolute speed plus the offset at 0xC0, times the factor at 0xC4: (2.0 +
  // 1.0) * 2.0 = 6.
  EXPECT_EQ(f.calls_to(kDamage).at(0).arg(4), 6u);
  EXPECT_EQ(f.calls_to(kRotX).at(0).arg(4), 3u);
  // The count was 1, so this run reaches 0 and calls kEndSwitch in the same frame.
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(f.calls_to(kEndSwitch).at(0).arg(5), 0x440012u);

  plant(kLoop0Iasa, {kEndHits, kChangeMotionState, kRotX, kEndSwitch});
  f.set_u32(kFighter + 0x2370, 1);
  // The stick points against the facing of 1.0, which starts the turn into state 358. In the same
  // call the 0x200 bit in 0x668 ends the move, with the count down to 40 from the full 60 at 0x48.
  // Both outcomes are expected from a single run.
  set_field(0x620, -0.9f);
  f.set_f32(kAttrs + 0x9C, 0.5f);
  f.set_u32(kAttrs + 0x48, 60);
  f.set_u32(kAttrs + 0x4C, 10);
  f.set_u32(kFighter + 0x2340, 40);
  f.set_u32(kFighter + 0x668, 0x200);
  f.clear_calls();
  run(kLoop0Iasa);
  EXPECT_EQ(state_changes().at(0).state, 358u);
  EXPECT_EQ(state_changes().at(0).flags, 0x004C4892u);
  EXPECT_EQ(field(0x2364), 0.0f);  // the button end clears the pending facing again
  EXPECT_EQ(f.calls_to(kEndSwitch).size(), 1u);

  plant(kLoop0Phys, {kSurface, kGroundMove});
  // A fixed surface factor of 1.0 keeps the arithmetic exact: the speed gains 0.5, from 1.0 to
  // 1.5, and stays under the 3.0 at 0x7C. 0x235C must end at the same value.
  float_stand_in(kSurface, [](f64) { return 1.0; });
  f.set_f32(kAttrs + 0x74, 0.5f);
  f.set_f32(kAttrs + 0x78, 0.25f);
  f.set_f32(kAttrs + 0x7C, 3.0f);
  f.set_f32(kAttrs + 0x80, 4.0f);
  set_field(0x848, 1.0f);
  set_field(0xEC, 1.0f);
  run(kLoop0Phys);
  EXPECT_EQ(field(0xEC), 1.5f);
  EXPECT_EQ(field(0x235C), 1.5f);
  EXPECT_EQ(f.calls_to(kGroundMove).size(), 1u);

  plant(kLoop0Coll, {kRollBox, kAtan, kEffect, kQuake, kRumble, kToAir, kEndSwitch, kToAir, kChangeMotionState, kRotX});
  // A contact bit in 0x824 makes the roll bounce off. The speed 2.0 is reversed and halved to
  // -1.0, 0x84 takes the 3.0 at 0xB0, and the move ends as an air state. With the word at 0, the
  // second run instead rolls off into state 362.
  f.set_u32(kFighter + 0x824, 0x01);
  f.set_f32(kAttrs + 0xAC, 0.5f);
  f.set_f32(kAttrs + 0xB0, 3.0f);
  set_field(0x80, 2.0f);
  f.set_u32(kFighter + 0x2370, 1);
  f.clear_calls();
  run(kLoop0Coll);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1030u);
  EXPECT_EQ(f.calls_to(kEndSwitch).at(0).arg(4), 1u);
  EXPECT_EQ(field(0x80), -1.0f);
  EXPECT_EQ(field(0x84), 3.0f);
  EXPECT_EQ(word(0x2370), 2u);
  f.set_u32(kFighter + 0x824, 0);
  f.clear_calls();
  run(kLoop0Coll);
  EXPECT_EQ(state_changes().at(0).state, 362u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C509Au);
}

TEST_F(UmvariSide, TurnAroundAndGroundEnd) {
  plant(kLoop1Anim, {kSequence, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty, kRotX, kRotZ, kRotY, kEndSwitch,
                     kAtan, kEffect});
  stand_in(kSequence);
  stand_in(kEndSwitch);
  // Step 9 is outside the squash table, so this run takes the branch that puts back the saved
  // scale.
  f.set_u32(kFighter + 0x2348, 9);
  set_field(0x2350, 2.0f);
  set_field(0xEC, 2.0f);
  f.set_f32(kAttrs + 0xE4, 0.5f);
  f.set_u32(kAttrs + 0xA4, 3);
  f.set_u32(kFighter + 0x2368, 0);
  f.set_u32(kFighter + 0x2340, 5);
  run(kLoop1Anim);
  EXPECT_EQ(field(0x2358), 0.0f);  // same speed: |a| - a
  EXPECT_EQ(f.calls_to(kRotY).at(0).farg(1), f64(1.5707964f));
  EXPECT_EQ(word(0x2340), 4u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1023u);
  // 0x2368 becomes 1 along with the effect, and the next run, which finds it at 1, spawns none.
  EXPECT_EQ(word(0x2368), 1u);
  f.set_u32(kFighter + 0x2340, 1);
  f.clear_calls();
  run(kLoop1Anim);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(f.calls_to(kEndSwitch).size(), 1u);
  EXPECT_TRUE(f.calls_to(kEffect).empty());

  plant(kLoop1Iasa, {kEndSwitch});
  f.set_u32(kAttrs + 0x48, 60);
  f.set_u32(kAttrs + 0x4C, 10);
  f.set_u32(kFighter + 0x2340, 20);
  f.set_u32(kFighter + 0x668, 0x200);
  f.clear_calls();
  run(kLoop1Iasa);
  run(kEndIasa);
  // Both interrupts run before this count, so it also shows that kEndIasa doesn't end the move
  // again.
  EXPECT_EQ(f.calls_to(kEndSwitch).size(), 1u);

  plant(kLoop1Phys, {kSurface, kGroundMove, kChangeMotionState, kSound, kRotY, kRotZ, kRotX});
  float_stand_in(kSurface, [](f64) { return 1.0; });
  set_field(0x2360, -4.0f);
  set_field(0xEC, 2.0f);
  set_field(0x2364, -1.0f);
  f.clear_calls();
  run(kLoop1Phys);
  // The change of -4.0 at 0x2360 takes 2.0 to -2.0, the mirror of the 2.0 still held at 0x2350.
  // That completes the turn: the state returns to 357, and the pending facing -1 moves into 0x2C.
  EXPECT_EQ(field(0xEC), -2.0f);
  EXPECT_EQ(state_changes().at(0).state, 357u);
  EXPECT_EQ(state_changes().at(0).flags, 0x02440812u);
  EXPECT_EQ(word(0x21EC), kBookkeeping);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 0x44621u);

  plant(kLoop1Coll, {kRollBox, kSlowColl, kAtan, kEffect, kQuake, kRumble, kToAir, kEndSwitch, kToAir,
                     kChangeMotionState, kRotY, kRotZ});
  f.set_f32(kAttrs + 0xA8, 10.0f);
  set_field(0x80, -3.0f);
  set_field(0x2364, 1.0f);
  f.set_u32(kFighter + 0x824, 0);
  f.clear_calls();
  run(kLoop1Coll);
  EXPECT_EQ(f.calls_to(kSlowColl).size(), 1u);
  EXPECT_EQ(state_changes().at(0).state, 362u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C5892u);
  // Rolling off mid-turn stores the size of the velocity, 3.0 from -3.0, and settles the pending
  // facing, here back to 1.
  EXPECT_EQ(field(0x235C), 3.0f);
  EXPECT_EQ(field(0x2C), 1.0f);
  f.set_u32(kFighter + 0x824, 0x40);
  f.clear_calls();
  run(kLoop1Coll);
  EXPECT_EQ(f.calls_to(kEndSwitch).at(0).arg(4), 1u);

  plant(kEndAnim, {kJointPos, kEffect, kSequence, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty, kFramesLeft,
                   kParts0, kAssert, kAssert, kDirty, kRotY, kRotZ, kShowItems, kIdle});
  // kEndAnim takes its effect position from the joint at kParts + 0x40, not from the first one as
  // kInterrupt does. A distinct address tells the two apart.
  f.set_u32(kParts + 0x40, 0x80678000);
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x10, 359);
  f.clear_calls();
  run(kEndAnim);
  EXPECT_EQ(word(0x2204), 2u);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80678000u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1231u);
  EXPECT_EQ(order().back(), kIdle);

  plant(kEndColl, {kOnFloor, kToAir, kEndSwitch});
  plant(kEndPhys, {kGroundSlow, kGroundMove});
  // 0x128 is the slowdown handed to kGroundSlow. kOnFloor is left unanswered, so kEndColl treats
  // the fighter as off the floor and ends in the air at frame 7.5.
  set_field(0x128, 0.75f);
  f.clear_calls();
  run(kEndColl);
  run(kEndPhys);
  EXPECT_EQ(f.calls_to(kEndSwitch).at(0).farg(1), 7.5);
  EXPECT_EQ(f.calls_to(kGroundSlow).at(0).farg(1), 0.75);
}

// Covers the airborne counterparts of the roll. The loops run each pair through the same inputs,
// so a difference between the two routines has to be spelled out in an expectation.
TEST_F(UmvariSide, AirRollsAndAirEnd) {
  stand_in(kSequence);
  stand_in(kEndSwitch);
  for (const u32 fn : {kLoop2Anim, kLoop3Anim}) {
    plant(fn, {kSequence, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty, kDamage, kRotX, kEndSwitch});
    f.set_u32(kFighter + 0x2348, 9);
    f.set_u32(kFighter + 0x2340, 1);
    f.set_u32(kFighter + 0x914, 1);
    f.set_u32(kFighter + 0x2370, 3);
    f.clear_calls();
    run(fn);
    EXPECT_EQ(word(0x2370), 0u);
    EXPECT_EQ(word(0x2340), 0u);
    EXPECT_EQ(f.calls_to(kEndSwitch).at(0).arg(4), 1u) << std::hex << fn;
    // Both routines have a kDamage site and see the same active capsule word, yet only kLoop3Anim
    // refreshes the damage.
    EXPECT_EQ(f.calls_to(kDamage).size(), fn == kLoop3Anim ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kRotX).size(), 1u);
  }
  for (const u32 fn : {kLoop2Iasa, kLoop3Iasa}) {
    plant(fn, {kEndSwitch});
    f.set_u32(kAttrs + 0x48, 60);
    f.set_u32(kAttrs + 0x4C, 10);
    f.set_u32(kFighter + 0x2340, 20);
    f.set_u32(kFighter + 0x668, 0x200);
    f.clear_calls();
    run(fn);
    EXPECT_EQ(f.calls_to(kEndSwitch).at(0).arg(4), 1u);
  }
  for (const u32 fn : {kLoop2Phys, kLoop3Phys}) {
    plant(fn, {kFall});
    f.set_f32(kAttrs + 0xE0, 1.0f);
    f.set_f32(kAttrs + 0x90, 2.0f);
    set_field(0x80, -1.5f);
    set_field(0x620, -1.0f);
    f.clear_calls();
    run(fn);
    // Adding the full stick step of -1.0 to -1.5 would give -2.5, so the 2.0 at attribute 0x90
    // limits it to -2.0.
    EXPECT_EQ(field(0x80), -2.0f);
    EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  }

  f.set_f32(kAttrs + 0xB4, 0.5f);
  f.set_f32(kAttrs + 0xB8, 1.0f);
  f.set_f32(kAttrs + 0x64, 3.0f);
  f.set_f32(kAttrs + 0x98, 0.0f);
  f.set_f32(kAttrs + 0x9C, 2.0f);
  plant(kLoop2Coll, {kAirBox, kAtan, kEffect, kQuake, kRumble, kEndSwitch, kToGround, kChangeMotionState, kSound,
                     kRumble, kChangeMotionState, kRotX});
  answer(kAirBox, 1);
  f.set_u32(kFighter + 0x824, 0);
  // With kAirBox answering and no contact bits, this is a plain floor hit. The fall of -1.0
  // reflects to 0.5, under the 1.0 at 0xB8, so the roll lands. The later -4.0 reflects to 2.0 and
  // bounces in state 362.
  set_field(0x84, -1.0f);
  set_field(0x80, 0.0f);
  f.clear_calls();
  run(kLoop2Coll);
  EXPECT_EQ(field(0x84), 0.0f);  // landed: the reflected 0.5 is below the least bounce
  EXPECT_EQ(state_changes().at(0).state, 357u);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 1u);
  // Landing from a horizontal speed of 0 must not stall the roll, so the 3.0 at attribute 0x64
  // becomes its speed.
  EXPECT_EQ(field(0x235C), 3.0f);
  EXPECT_EQ(field(0x80), 3.0f);
  EXPECT_EQ(word(0x2348), 0u);
  set_field(0x84, -4.0f);
  f.clear_calls();
  run(kLoop2Coll);
  EXPECT_EQ(state_changes().at(0).state, 362u);
  EXPECT_EQ(field(0x84), 2.0f);

  plant(kLoop3Coll, {kAirBox, kAtan, kEffect, kQuake, kRumble, kEndSwitch, kToGround, kChangeMotionState, kSound, kRotX,
                     kRumble, kRotY, kRotX});
  set_field(0x84, -4.0f);
  set_field(0x620, 3.0f);
  f.set_f32(kAttrs + 0xBC, 2.0f);
  f.clear_calls();
  run(kLoop3Coll);
  // kLoop3Coll handles the same kind of bounce without a new state change, unlike kLoop2Coll,
  // which enters 362.
  EXPECT_TRUE(state_changes().empty());
  EXPECT_EQ(field(0x235C), 6.0f);
  EXPECT_EQ(f.calls_to(kRotY).size(), 1u);
  f.set_u32(kFighter + 0x824, 0x3F);
  f.clear_calls();
  run(kLoop3Coll);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1030u);
  EXPECT_EQ(f.calls_to(kEndSwitch).at(0).arg(5), 0x004C4092u);

  plant(kLandingAnim, {kJointPos, kEffect, kSequence, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty, kFramesLeft,
                       kParts0, kAssert, kAssert, kDirty, kRotY, kRotZ, kShowItems, kFallEnter, kSpecialFall});
  f.set_f32(kAttrs + 0xE8, 0.5f);
  f.set_u32(kFighter + 0x2204, 1);
  f.clear_calls();
  run(kLandingAnim);
  EXPECT_EQ(word(0x2204), 2u);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  // The 0.5 at attribute 0xE8 is passed on as the second float argument of this call.
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(2), 0.5);
  plant(kLandingColl, {kLanded, kToGround, kEndSwitch});
  // Any nonzero answer lands, not only 1.
  for (const u32 landed : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(landed);
    answer(kLanded, landed);
    f.clear_calls();
    run(kLandingColl);
    ASSERT_EQ(f.calls_to(kEndSwitch).size(), landed ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kToGround).size(), landed ? 1u : 0u);
    // With an answer of 0 neither call is made, so there is no recorded entry to read. Every
    // landing ends in the ground version, hence argument 4 is 0.
    if (landed) {
      EXPECT_EQ(f.calls_to(kEndSwitch).at(0).arg(4), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_side_smoke
