// Hestor's neutral special on the port fixture: the bow and arrow
// accessors, the entries, the draw with its charge and nocked arrow, the
// aim of the loop, the releases, the charge and button interrupts, the
// physics, and the ground/air switches with the launch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_hestor_bow_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttrs = 0x80630000, kPartsTable = 0x80640000, kJoints = 0x80650000;
constexpr u32 kBow = 0x80700000, kArrow = 0x80710000, kHeld = 0x80720000;

constexpr u32 kGetIndex = 0x800ECBC4, kUnsetArrow = 0x800ECC0C, kUnsetBow = 0x800ECC6C, kIsActive = 0x800ECCCC;
constexpr u32 kDestroyArrow = 0x800ECD04, kDestroyBow = 0x800ECD58, kEnter = 0x800ECDAC, kAirEnter = 0x800ECF78;
constexpr u32 kStartAnim = 0x800ED15C, kLoopAnim = 0x800ED480, kEndAnim = 0x800ED5B4, kAirStartAnim = 0x800ED72C;
constexpr u32 kAirLoopAnim = 0x800EDA58, kAirEndAnim = 0x800EDB8C, kStartIasa = 0x800EDD88, kLoopIasa = 0x800EDE30;
constexpr u32 kEndIasa = 0x800EDEAC, kAirStartIasa = 0x800EDEB0, kAirLoopIasa = 0x800EDF58, kAirEndIasa = 0x800EDFD4;
constexpr u32 kStartColl = 0x800EE098, kLoopColl = 0x800EE120, kEndColl = 0x800EE1A8, kAirStartColl = 0x800EE2E0;
constexpr u32 kAirLoopColl = 0x800EE368, kAirEndColl = 0x800EE3F0;
// The first three belong to the ground states and the last three to the air states; the physics
// test relies on that split.
constexpr u32 kPhys[] = {0x800EDFD8, 0x800EDFF8, 0x800EE018, 0x800EE038, 0x800EE058, 0x800EE078};

constexpr u32 kJointPos = 0x8000B1CC, kAtan2 = 0x80022C30, kSetRate = 0x8006F190, kAnimUpdate = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kPartState = 0x80074A4C, kPartApply = 0x80074B0C, kBone = 0x8007500C;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708;
constexpr u32 kAirPhys = 0x80084EEC, kGroundPhys = 0x80084F3C, kWait = 0x8008A2BC, kPickUp = 0x80094818;
constexpr u32 kSpecialFall = 0x80096900, kFall = 0x800CC730, kBoomerangExists = 0x800EAD64, kCleanUp = 0x800EAF58;
constexpr u32 kPlaceArrow = 0x802A8398, kSpawnArrow = 0x802A83E0, kLaunch = 0x802A850C, kArrowGone = 0x802A8A7C;
constexpr u32 kSpawnBow = 0x802AF1A4, kBowGone = 0x802AF304;

// Each test works on a single machine through several runs, so fields and recorded calls carry
// over from one run to the next. Where a test looks up a first call again, it clears the call list
// beforehand.
struct HestorBow : ft_state_test::FighterStateFixture {
  HestorBow() {
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_f32(kAttrs + 0x0, 30.0f);  // full charge
    f.set_f32(kAttrs + 0x4, 1.5f);   // draw rate
    f.set_f32(kAttrs + 0x8, 12.0f);  // landing lag
    f.set_u32(kAttrs + 0xC, 90);
    f.set_u32(kAttrs + 0x10, 91);
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    // Bone index = part; part n's joint at kJoints + 0x100 n, at (n, 2n, 5) in the world.
    for (const u32 part : {0u, 31u, 49u}) f.set_u32(kPartsTable + 16 * part, kJoints + 0x100 * part);
    // Here the bone index equals the part number, so the tests can name parts 31 and 49 directly.
    stand_in(kBone, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4]; });
    // Turns the joint pointer back into its part number and writes a position made from it. Part
    // 31 lands at (31, 62, 5) and part 49 at (49, 98, 5), so a checked coordinate shows which
    // joint was read.
    stand_in(kJointPos, [](rt::Cpu& c) {
      const f32 n = f32((c.regs.gpr[3] - kJoints) / 0x100);
      rt::write32(c, c.regs.gpr[5], bits(n));
      rt::write32(c, c.regs.gpr[5] + 4, bits(2 * n));
      rt::write32(c, c.regs.gpr[5] + 8, bits(5.0f));
    });
    float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    // One frame left by default, so an animation callback stays in its state until a test answers
    // 0.
    answer(kFramesLeft, 1);
    set_field(0x2C, -1.0f);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 sp_in(u32 callee) { return f.calls_to(callee).at(0).sp; }
  // The aim's three calls of the joint position with the bow hand at (49, 98).
  void expect_aim() {
    // The bow hand's x and y are kept as they are, but z is stored as 0 although the joint stands
    // at z = 5. The angle runs from part 31 to part 49: atan2(36, 18), about 1.107.
    EXPECT_EQ(field(0x234C), 49.0f);
    EXPECT_EQ(field(0x2350), 98.0f);
    EXPECT_EQ(field(0x2354), 0.0f);
    EXPECT_EQ(field(0x2348), f32(std::atan2(98.0 - 62.0, 49.0 - 31.0)));
  }
};

TEST_F(HestorBow, AccessorsFollowTheBowAndForgetItems) {
  // A null object gets 6, the same answer as a fighter with no bow.
  run(kGetIndex, 0);
  EXPECT_EQ(r3(), 6u);
  // With a bow out, the index is the state minus 344: 344 gives 0 and 349 gives 5. State 343 lies
  // just below the range and gives 6, as does a missing bow.
  for (const auto& [bow, state, index] :
       std::vector<std::tuple<u32, u32, u32>>{{0, 344, 6}, {kBow, 349, 5}, {kBow, 343, 6}, {kBow, 344, 0}}) {
    f.set_u32(kFighter + 0x2240, bow);
    f.set_u32(kFighter + 0x10, state);
    run(kGetIndex);
    EXPECT_EQ(r3(), index) << state;
  }
  // State 350, just past the bow states, counts as active with no flags set. In 346 the answer
  // follows bit 0x02 of the byte at 0x2071, and 0xFD, with the other bits set, gives 0.
  for (const auto& [state, flags, active] :
       std::vector<std::tuple<u32, u8, u32>>{{350, 0x00, 1}, {346, 0x02, 1}, {346, 0xFD, 0}}) {
    f.set_u32(kFighter + 0x10, state);
    f.set_u8(kFighter + 0x2071, flags);
    run(kIsActive);
    EXPECT_EQ(r3(), active) << state;
  }

  plant(kUnsetArrow, {kBoomerangExists});
  plant(kUnsetBow, {kBoomerangExists});
  // The bow pointer is still set from the loop above, so this run covers forgetting the arrow
  // while the bow remains.
  f.set_u32(kFighter + 0x223C, kArrow);
  run(kUnsetArrow);  // the bow is still referenced: no test
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_TRUE(f.calls_to(kBoomerangExists).empty());
  run(kUnsetBow);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(f.calls_to(kBoomerangExists).size(), 1u);
  // A null object must be accepted too.
  run(kUnsetBow, 0);

  plant(kDestroyArrow, {kArrowGone, kBoomerangExists});
  plant(kDestroyBow, {kBowGone, kBoomerangExists});
  f.set_u32(kFighter + 0x223C, kArrow);
  f.set_u32(kFighter + 0x2240, kBow);
  // The arrow goes first, then the bow. Both item routines receive the pointer, so it must be read
  // before the field is cleared.
  run(kDestroyArrow);
  run(kDestroyBow);
  EXPECT_EQ(f.calls_to(kArrowGone).at(0).arg(3), kArrow);
  EXPECT_EQ(f.calls_to(kBowGone).at(0).arg(3), kBow);
  EXPECT_EQ(word(0x223C) | word(0x2240), 0u);
  // The call list has not been cleared in this test, so the total includes the one call counted
  // above.
  EXPECT_EQ(f.calls_to(kBoomerangExists).size(), 3u);
}

TEST_F(HestorBow, EntriesSpawnTheBowOrGiveUp) {
  plant(kEnter, {kToGround, kChangeMotionState, kSetRate, kAnimUpdate, kBone, kJointPos, kBone, kSpawnBow,
                 kBoomerangExists, kBoomerangExists, kWait});
  answer(kSpawnBow, kBow);
  // The fields start at 7, so the zeros below prove that the entry clears them.
  for (const u32 v : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2358u}) f.set_u32(kFighter + v, 7);
  set_field(0x84, 3.0f);
  run(kEnter);
  EXPECT_EQ(state_changes().at(0).state, 344u);
  EXPECT_EQ(field(0x84), 0.0f);
  for (const u32 v : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2358u}) EXPECT_EQ(word(v), 0u) << v;
  EXPECT_EQ(f.calls_to(kSetRate).at(0).farg(1), 1.5);
  // The bow appears at a position held on the caller's stack, at part 49, with the kind 91 from
  // the attributes and the fighter's facing of -1.
  const auto spawn = f.calls_to(kSpawnBow).at(0);
  EXPECT_EQ(spawn.arg(4), spawn.sp + 0x44);
  EXPECT_EQ(spawn.arg(5), 49u);
  EXPECT_EQ(spawn.arg(6), 91u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(word(0x2240), kBow);
  // With the bow made, the same clean-up callback goes into both slots, and the entry does not
  // fall back to the wait state.
  EXPECT_EQ(word(0x21DC), kCleanUp);
  EXPECT_EQ(word(0x21E4), kCleanUp);
  EXPECT_TRUE(f.calls_to(kWait).empty());

  plant(kAirEnter,
        {kChangeMotionState, kSetRate, kAnimUpdate, kBoomerangExists, kBoomerangExists, kSpecialFall, kFall});
  f.clear_calls();
  // The bow from the ground entry is still set, so the air entry spawns nothing, drops the
  // reference and gives up. It does so after the change to 347, which is why that state is still
  // recorded.
  run(kAirEnter);  // a bow still referenced
  EXPECT_EQ(state_changes().at(0).state, 347u);
  EXPECT_TRUE(f.calls_to(kSpawnBow).empty());
  EXPECT_EQ(word(0x2240), 0u);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(5), 0u);
  EXPECT_EQ(fall.arg(6), 1u);
  EXPECT_EQ(fall.farg(1), 1.0);
  // The landing lag attribute. It is nonzero here, so giving up in the air leads to the special
  // fall; the test with a lag of 0 gets the plain fall.
  EXPECT_EQ(fall.farg(2), 12.0);
}

TEST_F(HestorBow, DrawTakesTheChargeNocksTheArrowAndAims) {
  plant(kStartAnim, {kSetRate, kBone, kJointPos, kBone, kSpawnArrow, kBone, kJointPos, kBone, kJointPos, kJointPos,
                     kAtan2, kPlaceArrow, kFramesLeft, kChangeMotionState, kAnimUpdate});
  answer(kSpawnArrow, kArrow);
  answer(kFramesLeft, 0);
  // Two separate requests: 0x2208 starts the charge, 0x2200 nocks the arrow. Both are consumed in
  // the same call, and the aim and the change to the loop state follow in that call too.
  f.set_u32(kFighter + 0x2208, 1);
  f.set_u32(kFighter + 0x2200, 1);
  run(kStartAnim);
  EXPECT_EQ(field(0x2340), 1.0f);
  EXPECT_EQ(word(0x2208), 0u);
  EXPECT_EQ(word(0x2200), 0u);
  // The arrow is spawned at part 31, the string hand's side of the aim, with the kind 90 from the
  // attributes.
  const auto spawn = f.calls_to(kSpawnArrow).at(0);
  EXPECT_EQ(spawn.arg(4), spawn.sp + 8);
  EXPECT_EQ(spawn.arg(5), 31u);
  EXPECT_EQ(spawn.arg(6), 90u);
  EXPECT_EQ(word(0x223C), kArrow);
  expect_aim();
  const auto place = f.calls_to(kPlaceArrow).at(0);
  EXPECT_EQ(place.arg(3), kArrow);
  // Two points are passed, 12 bytes apart on the stack, one three-float vector after the other.
  EXPECT_EQ(place.arg(4), place.sp + 0x18 + 12);
  EXPECT_EQ(place.arg(5), place.sp + 0x18);
  EXPECT_EQ(state_changes().at(0).state, 345u);
  EXPECT_EQ(state_changes().at(0).flags, 0x40010u);
  // Four position calls are expected: one for the spawn and three for the aim. The last must come
  // from planted site 9, which confirms that none of the earlier ones was skipped.
  EXPECT_EQ(f.calls_to(kJointPos).at(3).lr, site(kStartAnim, 9));
}

TEST_F(HestorBow, AirDrawWithoutAnArrowFalls) {
  plant(kAirStartAnim, {kBone, kJointPos, kBone, kSpawnArrow, kBoomerangExists, kBoomerangExists, kFall, kSpecialFall});
  // No answer is set for the arrow spawn, so the draw finds no arrow and gives up, dropping the
  // bow as well.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2240, kBow);
  // With no landing lag the fighter takes the plain fall instead of the special one.
  f.set_f32(kAttrs + 0x8, 0.0f);
  run(kAirStartAnim);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_TRUE(f.calls_to(kSetRate).empty());
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_TRUE(f.calls_to(kSpecialFall).empty());
  EXPECT_EQ(f.calls_to(kBoomerangExists).size(), 1u);  // once nothing is referenced
}

TEST_F(HestorBow, BothLoopsAimWithOneHostFunction) {
  for (const u32 loop : {kLoopAnim, kAirLoopAnim}) {
    // Both loops share the same call sequence, so one list and one set of checks serves the ground
    // and the air state.
    plant(loop, {kBone, kJointPos, kBone, kJointPos, kJointPos, kAtan2, kPlaceArrow});
    f.clear_calls();
    f.set_u32(kFighter + 0x223C, kArrow);
    run(loop);
    expect_aim();
    const auto place = f.calls_to(kPlaceArrow).at(0);
    EXPECT_EQ(place.arg(5), place.sp + 8);
    EXPECT_EQ(place.lr, site(loop, 6));
  }
}

TEST_F(HestorBow, ChargeCountsUpToFullAndTheButtonReleases) {
  for (const u32 iasa : {kStartIasa, kLoopIasa, kAirStartIasa, kAirLoopIasa}) plant(iasa, {kChangeMotionState});
  run(kStartIasa);
  // The charge does not move until the field at 0x2340 has been set, which the draw does on its
  // request.
  EXPECT_EQ(field(0x2344), 0.0f);  // before the charge request
  set_field(0x2340, 1.0f);
  // Half a frame short of full, so the next count would go past 30.0 and has to stop there.
  set_field(0x2344, 29.5f);
  // Bit 0x200 of the word at 0x65C stands for the held button. While it is set the charge may fill
  // up, but no release follows.
  f.set_u32(kFighter + 0x65C, 0x200);
  run(kStartIasa);
  EXPECT_EQ(field(0x2344), 30.0f);
  EXPECT_TRUE(state_changes().empty());
  // With the button up, the next three callbacks each release: the ground loop into 346, the two
  // air states into 349. The charge stays at 30.0 throughout.
  f.set_u32(kFighter + 0x65C, 0);
  run(kAirStartIasa);
  run(kLoopIasa);
  run(kAirLoopIasa);
  EXPECT_EQ(field(0x2344), 30.0f);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].state, 349u);
  EXPECT_EQ(changes[1].state, 346u);
  EXPECT_EQ(changes[2].state, 349u);
  EXPECT_EQ(changes[2].flags, 0x40010u);
  EXPECT_EQ(word(0x21E4), kCleanUp);
  // The end states take no input; these two runs just have to return.
  run(kEndIasa);
  run(kAirEndIasa);
}

TEST_F(HestorBow, ReleaseEndsUpdateTheHandOnceAndLeave) {
  plant(kEndAnim, {kFramesLeft, kPartState, kPartApply, kBoomerangExists, kPartState, kPartApply, kWait});
  plant(kAirEndAnim, {kFramesLeft, kPartState, kPartApply, kBoomerangExists, kBoomerangExists, kPartState, kPartApply,
                      kSpecialFall, kFall});
  // The hand update is tried with this bit and a held item both set.
  f.set_u8(kFighter + 0x221E, 0x10);
  f.set_u32(kFighter + 0x1974, kHeld);
  run(kEndAnim);
  // The second run must not repeat the update. The word at 0x2358 marks it as done, and the
  // entries clear it again for the next shot.
  run(kEndAnim);
  EXPECT_EQ(word(0x2358), 1u);
  ASSERT_EQ(f.calls_to(kPartState).size(), 1u);
  EXPECT_EQ(f.calls_to(kPartState).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kPartApply).at(0).arg(5), 1u);

  answer(kFramesLeft, 0);
  f.set_u32(kFighter + 0x2240, kBow);
  f.set_u32(kFighter + 0x223C, kArrow);
  run(kEndAnim);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(word(0x223C), kArrow);  // the ground release keeps the arrow
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  // The air release, unlike the ground one, also lets go of the arrow. The hand is not updated
  // again because 0x2358 is still 1.
  run(kAirEndAnim);
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), 12.0);
}

TEST_F(HestorBow, PhysicsForwardTheFighter) {
  for (u32 i = 0; i < 6; ++i) {
    plant(kPhys[i], {i < 3 ? kGroundPhys : kAirPhys});
    run(kPhys[i]);
  }
  EXPECT_EQ(f.calls_to(kGroundPhys).size(), 3u);
  EXPECT_EQ(f.calls_to(kAirPhys).size(), 3u);
}

TEST_F(HestorBow, SwitchesKeepTheFrameAndTheEndLaunchesFirst) {
  for (const u32 coll : {kStartColl, kLoopColl}) plant(coll, {kOnGround, kToAir, kChangeMotionState, kAnimUpdate});
  for (const u32 coll : {kAirStartColl, kAirLoopColl})
    plant(coll, {kLanded, kToGround, kChangeMotionState, kAnimUpdate});
  set_field(0x894, 6.0f);
  // An answer of 2 must leave both air states where they are, so a plain nonzero test would fail
  // here.
  answer(kLanded, 2);  // only exactly 1 lands
  // The ground test has no answer set and gives 0, so the two ground states switch to 347 and 348,
  // while the air states stay.
  for (const u32 coll : {kStartColl, kLoopColl, kAirStartColl, kAirLoopColl}) run(coll);
  answer(kLanded, 1);
  // Now exactly 1 is answered, and the air loop lands in 345 at the kept frame 6.0.
  run(kAirLoopColl);
  auto changes = state_changes();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].state, 347u);
  EXPECT_EQ(changes[1].state, 348u);
  EXPECT_EQ(changes[2].state, 345u);
  EXPECT_EQ(changes[2].flags, 0x0C4C5090u);
  EXPECT_EQ(changes[2].frame, 6.0);

  // The launch comes before the ground test, so an arrow still leaves if the fighter walks off the
  // edge in that frame. The arrow's unset routine runs its own code, which lets the test check the
  // cleared pointer.
  plant(kEndColl,
        {kBone, kJointPos, kBone, kJointPos, kLaunch, kUnsetArrow, kPickUp, kOnGround, kToAir, kChangeMotionState,
         kAnimUpdate},
        {kUnsetArrow});
  plant(kUnsetArrow, {kBoomerangExists});
  plant(kAirEndColl, {kLanded});
  // Constants that the collision code reads from memory; they must be planted before the run. The
  // 4.0 is what arrives as the launch's first float argument.
  f.set_f32(0x804D9340, 0.0f);
  f.set_f32(0x804D9344, 4.0f);
  f.set_f32(0x804D9348, 1.0f);
  // The launch needs its request at 0x2204, and the pointer and the request are both cleared
  // afterwards.
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x223C, kArrow);
  f.set_u32(kFighter + 0x1974, kHeld);
  set_field(0x2344, 12.0f);
  f.clear_calls();
  run(kEndColl);
  const auto launch = f.calls_to(kLaunch).at(0);
  EXPECT_EQ(launch.arg(3), kArrow);
  EXPECT_EQ(launch.arg(4), launch.sp + 0x24);
  EXPECT_EQ(launch.arg(5), launch.sp + 0x30);
  EXPECT_EQ(launch.farg(1), 4.0);
  // The current charge of 12 is passed along with the full charge of 30, so the launch can judge
  // how far the bow was drawn.
  EXPECT_EQ(launch.farg(2), 12.0);
  EXPECT_EQ(launch.farg(3), 30.0);
  // Offset 0x2C is the z of the point at 0x24. The joint supplied 5, so the 0 shows that z was
  // flattened before the launch.
  EXPECT_EQ(single(launch.sp + 0x2C), 0.0f);  // the points' z
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(word(0x2204), 0u);
  EXPECT_EQ(word(0x1974), kHeld);
  EXPECT_EQ(f.calls_to(kPickUp).at(0).arg(4), 0u);
  changes = state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, 349u);
  f.clear_calls();
  answer(kLanded, 0);
  // The request was used up by the ground run, so the air callback has nothing to launch; with no
  // landing it just makes its collision test.
  run(kAirEndColl);
  EXPECT_TRUE(state_changes().empty());
}

}  // namespace
}  // namespace korv::game::ft_hestor_bow_smoke
