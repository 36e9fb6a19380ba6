// Hestor's side and up specials on the port fixture: the hard tilt test,
// the boomerang's queries and removals, the aim from the stick, the spawn
// and launch callback, the throw and catch states, and the spin with its
// effect, its physics, its switches and the boomerang's three accessors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_hestor_boomerang_spin_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttrs = 0x80630000, kPartsTable = 0x80640000, kBoomerang = 0x80700000, kVector = 0x80710000;

// The side special's functions.
constexpr u32 kOn21EC = 0x800EBF2C, kGet2219b5 = 0x800EBFCC, kIs5to13 = 0x800EBFDC, kIs1to13 = 0x800EC00C;
constexpr u32 kRemove0 = 0x800EC03C, kRemove1 = 0x800EC06C, kCalcAngle = 0x800EC0C4, kThrowHook = 0x800EC210;
constexpr u32 kEnter = 0x800EC354, kAirEnter = 0x800EC404, kCatchEnter = 0x800EC4B4;
constexpr u32 kS1Anim = 0x800EC54C, kS2Anim = 0x800EC588, kS1EmptyAnim = 0x800EC5F8, kAirS1Anim = 0x800EC634;
constexpr u32 kAirS2Anim = 0x800EC670, kAirS1EmptyAnim = 0x800EC6E0, kS2Iasa = 0x800EC71C, kAirS2Iasa = 0x800EC810;
// The first three belong to the ground states and the last three to the air states. The physics
// test picks the expected callee by that position.
constexpr u32 kSidePhys[] = {0x800EC88C, 0x800EC8AC, 0x800EC8CC, 0x800EC8EC, 0x800EC90C, 0x800EC92C};
constexpr u32 kS1Coll = 0x800EC94C, kS2Coll = 0x800EC9C4, kS1EmptyColl = 0x800ECA1C, kAirS1Coll = 0x800ECA88;
constexpr u32 kAirS2Coll = 0x800ECB00, kAirS1EmptyColl = 0x800ECB58;
// The up special's.
constexpr u32 kSpinHook = 0x800EBA4C, kSpinEnter = 0x800EBB1C, kSpinAirEnter = 0x800EBB80, kSpinAnim = 0x800EBC10;
constexpr u32 kSpinAirAnim = 0x800EBC4C, kSpinIasa = 0x800EBCAC, kSpinAirIasa = 0x800EBCB0;
constexpr u32 kSpinAirPhys = 0x800EBCB4, kSpinPhys = 0x800EBD30, kSpinColl = 0x800EBDC0, kSpinAirColl = 0x800EBDFC;
constexpr u32 kDoColl = 0x800EBE64, kThumb = 0x800EBEC4, kReturnTarget = 0x800EBEEC, kGetFv4 = 0x800EBF20;

// Callees.
constexpr u32 kJointPos = 0x8000B1CC, kAtan2 = 0x80022C30, kEffect = 0x8005FDDC, kAnimUpdate = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kBone = 0x8007500C, kDrift = 0x8007D344, kFallStep = 0x8007D494;
constexpr u32 kToAir = 0x8007D5D4, kAirborne = 0x8007D60C, kToGround = 0x8007D7FC, kLedge = 0x80081298;
constexpr u32 kLanded = 0x80081D0C, kGroundLedge = 0x800822A4, kOnGround = 0x80082708, kAirPhys = 0x80084EEC;
constexpr u32 kGroundPhys = 0x80084F3C, kWait = 0x8008A2BC, kSpecialFall = 0x80096900, kFall = 0x800CC730;
constexpr u32 kLandingSpecial = 0x800D5CB0, kLanding = 0x800D5BF8, kBoomerangExists = 0x800EAD64;
constexpr u32 kHeldState = 0x8029FDBC, kSpawn = 0x802A013C, kLaunch = 0x802A0534, kRelease = 0x802A07B4;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4;
// Kept in the order in which the catch state tries them. The interrupt test accepts at index 5 and
// counts the calls before it, so entries must not be reordered.
constexpr u32 kGroundChecks[] = {0x80096540, 0x800D695C, 0x800D6824, 0x800D68C0, 0x80091A4C, 0x800CAED0, 0x800CA094};
constexpr u32 kAirChecks[] = {0x8009665C, 0x800CB870};

// Registers both specials' units, since they share the attribute block and the boomerang's
// references. The values are chosen so that the products and sums in the tests come out exact.
struct HestorBoomerangSpin : ft_state_test::FighterStateFixture {
  HestorBoomerangSpin() {
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorspecials");
    f.register_unit("vantor/ft/kinds/ftHestor/fthestorspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    f.set_f32(kAttrs + 0x14, 0.5f);   // vertical aim threshold
    f.set_f32(kAttrs + 0x18, 0.25f);  // angle limit 0.25 x 2.0
    f.set_f32(kAttrs + 0x1C, 2.0f);
    f.set_f32(kAttrs + 0x20, 8.0f);  // strong and normal speeds
    f.set_f32(kAttrs + 0x24, 6.0f);
    // Height added to the fighter's position for the boomerang's return target: 2.0 + 9.0 gives
    // the 11.0 expected at the end of the file.
    f.set_f32(kAttrs + 0x28, 9.0f);
    f.set_u32(kAttrs + 0x2C, 95);
    // Handed on both to the special fall after the air spin and to the spin's landing.
    f.set_f32(kAttrs + 0x30, 20.0f);
    f.set_f32(kAttrs + 0x34, 0.5f);
    f.set_f32(kAttrs + 0x38, 0.75f);
    // Factor on the fighter's own air speed limit: 2.0 x 1.25 gives the drift limit 2.5.
    f.set_f32(kAttrs + 0x3C, 1.25f);
    f.set_f32(kAttrs + 0x40, 3.0f);
    f.set_f32(kAttrs + 0x44, 0.5f);
    // Hands back the requested part number, so tests can predict which parts table entry is read.
    stand_in(kBone, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4]; });
    // The host's maths functions stand in for the guest's, and the expected angles and components
    // are built from the same functions.
    float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    float_stand_in(kCos, [](f64 a) { return std::cos(a); });
    float_stand_in(kSin, [](f64 a) { return std::sin(a); });
    // No frames left, so each animation callback run below takes its ending branch at once.
    answer(kFramesLeft, 0);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

TEST_F(HestorBoomerangSpin, HardTiltNeedsAFullStickInFewFrames) {
  f.set_f32(kCommonData + 0x3C, 0.8f);
  f.set_u32(kCommonData + 0x40, 3);
  // The frame limit is the sum 3 + 0.5, so 3 frames pass and 4 do not.
  f.set_f32(kCommonData + 0x44, 0.5f);  // a limit of 3.5 frames
  // -0.8 passes, which shows that the size of the tilt counts and that the threshold is inclusive.
  // 0.7 fails even at 0 frames, because both conditions must hold.
  for (const auto& [x, frames, strong] :
       std::vector<std::tuple<f32, u8, u32>>{{-0.8f, 3, 1}, {0.9f, 4, 0}, {0.7f, 0, 0}}) {
    set_field(0x620, x);
    f.set_u8(kFighter + 0x673, frames);
    f.set_u8(kFighter + 0x2072, 0);
    run(kOn21EC);
    EXPECT_EQ(word(0x2230), strong) << x;
    EXPECT_EQ(byte(0x2072), strong ? 0x08 : 0x00) << x;
  }
}

TEST_F(HestorBoomerangSpin, QueriesReadTheOwnersBits) {
  for (const auto& [nibble, five, one] : std::vector<std::tuple<u8, u32, u32>>{
           {0, 0, 0}, {1, 0, 1}, {4, 0, 1}, {5, 1, 1}, {13, 1, 1}, {14, 0, 0}, {15, 0, 0}}) {
    // The value under test is the high four bits. The low four are all ones and must not affect
    // the answer.
    f.set_u8(kFighter + 0x2071, u8(nibble << 4 | 0x0F));
    // True from 5 to 13 inclusive, while the second query is true from 1 to 13. Hence 4 separates
    // the two, and 14 fails both.
    run(kIs5to13);
    EXPECT_EQ(r3(), five) << int(nibble);
    run(kIs1to13);
    EXPECT_EQ(r3(), one) << int(nibble);
  }
  // 0xFB has every bit set but 0x04, and the second case sets that bit alone, so no neighbouring
  // bit can be read in its place.
  f.set_u8(kFighter + 0x2219, 0xFB);
  run(kGet2219b5);
  EXPECT_EQ(r3(), 0u);
  f.set_u8(kFighter + 0x2219, 0x04);
  run(kGet2219b5);
  EXPECT_EQ(r3(), 1u);
  set_field(0x2230, 0.0f);
  f.set_u32(kFighter + 0x2230, 1);
  run(kGetFv4);
  EXPECT_EQ(r3(), 1u);
}

// One removal releases the item and clears the references, the other only forgets the reference.
// Using the second where the first is needed would leave the item in play with no owner's
// reference to it.
TEST_F(HestorBoomerangSpin, RemovalsClearTheReferences) {
  plant(kRemove0, {kBoomerangExists});
  plant(kRemove1, {kRelease, kBoomerangExists});
  run(kRemove1);  // no boomerang: nothing
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFighter + 0x222C, 1);
  f.set_u32(kFighter + 0x2234, kBoomerang);
  run(kRemove1);
  EXPECT_EQ(f.calls_to(kRelease).at(0).arg(3), kBoomerang);
  EXPECT_EQ(word(0x222C) | word(0x2234), 0u);
  f.set_u32(kFighter + 0x2234, kBoomerang);
  run(kRemove0);
  EXPECT_EQ(word(0x2234), 0u);
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);  // the item is left alone
  // One query from each removal that had a boomerang to deal with. The first run returned before
  // asking.
  EXPECT_EQ(f.calls_to(kBoomerangExists).size(), 2u);
}

TEST_F(HestorBoomerangSpin, AimIsLimitedAndMirroredWhenFacingLeft) {
  plant(kCalcAngle, {kAtan2, kCos, kSin});
  constexpr f64 kPi = 3.141592653589793;
  struct Case {
    f32 facing, y;
    f64 angle;
  };
  // The aim of 0.6435 is held to the limit 0.5; a stick at the threshold
  // gives no limit at all.
  for (const Case c : {Case{1.0f, 0.6f, 0.5}, Case{1.0f, 0.5f, 0.0}, Case{-1.0f, 0.6f, f64(f32(kPi - 0.5))},
                       Case{-1.0f, -0.6f, f64(f32(f64(f32(-kPi + 0.5)) + 2 * kPi))}}) {
    // The stick's x is the same in all four cases, so the change from the right-facing to the
    // left-facing angles comes from the facing alone.
    set_field(0x2C, c.facing);
    set_field(0x620, -0.8f);
    set_field(0x624, c.y);
    // The output vector goes in r4 and the speed in f1. The angle comes back in f1, so the speed
    // has to be loaded again for each case.
    f.cpu().regs.gpr[4] = kVector;
    f.cpu().regs.fpr[1] = {6.0, 6.0};
    run(kCalcAngle);
    // Facing left, 0.5 becomes pi - 0.5, and the downward aim -pi + 0.5 is wrapped by a full turn
    // to stay positive. The expected values round to single precision at each step, as a plain
    // double result would not compare equal.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.angle) << c.facing << " " << c.y;
    EXPECT_EQ(single(kVector + 8), 0.0f);
  }
  // Facing left multiplies both components.
  EXPECT_EQ(single(kVector), -f32(6.0f * f32(std::cos(-0.5))));
  // Belongs to the last case, where the angle before mirroring is -0.5. With speed 6.0 the
  // components come to about -5.27 and +2.88.
  EXPECT_EQ(single(kVector + 4), -f32(6.0f * f32(std::sin(-0.5))));
}

// The callback works in two stages: the bit at 0x2210 asks for the spawn, and the word at 0x2200
// asks for the launch. Here both are set, so one run does everything in order.
TEST_F(HestorBoomerangSpin, ThrowHookSpawnsAndLaunches) {
  plant(kThrowHook, {kBone, kJointPos, kBone, kSpawn, kHeldState, kCalcAngle, kLaunch});
  answer(kSpawn, kBoomerang);
  answer(kHeldState, 1);
  // The aim is replaced so that the launch angle is a known 0.25. Its own arithmetic is tested
  // separately.
  stand_in(kCalcAngle, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
  f.set_u32(kPartsTable + 16 * 31, 0x80650000);
  // Bit 0x80 is the spawn request. It is used up, and the low bit must remain, giving 0x01.
  f.set_u8(kFighter + 0x2210, 0x81);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2204, 1);
  f.set_u32(kFighter + 0x2230, 1);
  run(kThrowHook);
  EXPECT_EQ(byte(0x2210), 0x01);
  const auto spawn = f.calls_to(kSpawn).at(0);
  // Position and launch vector sit in the callback's stack frame at 0x24 and 0x14. The offsets are
  // checked so that the two buffers cannot be mixed up.
  EXPECT_EQ(spawn.arg(4), spawn.sp + 0x24);
  EXPECT_EQ(spawn.arg(5), 31u);
  EXPECT_EQ(spawn.arg(6), 95u);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80650000u);
  EXPECT_EQ(word(0x1984), kBoomerang);
  EXPECT_EQ(word(0x2234), kBoomerang);
  EXPECT_EQ(word(0x222C), 1u);
  // The addresses of the knock-out and clean-up hooks that the base smoke test calls kKnockOut and
  // kCleanUp. Installing them with the spawn ensures the boomerang is removed with its owner.
  EXPECT_EQ(word(0x21E8), 0x800EAF38u);
  EXPECT_EQ(word(0x21DC), 0x800EAF58u);
  const auto aim = f.calls_to(kCalcAngle).at(0);
  // The word at 0x2230, left by the hard tilt test, selects 8.0 over 6.0.
  EXPECT_EQ(aim.farg(1), 8.0);  // the strong speed
  EXPECT_EQ(aim.arg(4), aim.sp + 0x14);
  const auto launch = f.calls_to(kLaunch).at(0);
  EXPECT_EQ(launch.arg(3), kBoomerang);
  EXPECT_EQ(launch.farg(1), 0.25);
  // Both the launch and the release request are cleared. A launch request left standing would
  // throw again on the next frame.
  EXPECT_EQ(word(0x2200) | word(0x2204), 0u);

  f.clear_calls();
  // The item is not yet ready to be thrown. The spawn request was used up by the first run, so
  // this run neither spawns nor launches.
  answer(kHeldState, 0);
  f.set_u32(kFighter + 0x2200, 1);
  run(kThrowHook);
  EXPECT_EQ(word(0x2200), 1u);  // retried next frame
  EXPECT_TRUE(f.calls_to(kLaunch).empty());
}

TEST_F(HestorBoomerangSpin, ThrowAndCatchStates) {
  for (const u32 e : {kEnter, kAirEnter}) plant(e, {kChangeMotionState, kAnimUpdate});
  plant(kCatchEnter, {kChangeMotionState, kAnimUpdate});
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  run(kEnter);
  // A boomerang already out turns the throw into its empty version, here the airborne one, 355.
  // The first entry ran without one and gave 350.
  f.set_u32(kFighter + 0x222C, 1);
  run(kAirEnter);
  // The catch has one entry for both cases and picks its state by the airborne word: 354 in the
  // air.
  f.set_u32(kFighter + 0xE0, 1);
  run(kCatchEnter);
  auto changes = state_changes();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].state, 350u);
  EXPECT_EQ(changes[1].state, 355u);
  EXPECT_EQ(changes[2].state, 354u);
  EXPECT_EQ(word(0x2210), 0u);
  EXPECT_EQ(word(0x21EC), kOn21EC);
  EXPECT_EQ(word(0x21BC), kThrowHook);
  EXPECT_EQ(word(0x21DC), 0x800EAF58u);

  for (const u32 anim : {kS1Anim, kS1EmptyAnim}) plant(anim, {kFramesLeft, kWait});
  for (const u32 anim : {kAirS1Anim, kAirS1EmptyAnim}) plant(anim, {kFramesLeft, kFall});
  plant(kS2Anim, {kRelease, kFramesLeft, kWait});
  plant(kAirS2Anim, {kRelease, kFramesLeft, kFall});
  f.clear_calls();
  for (const u32 anim : {kS1Anim, kS1EmptyAnim, kAirS1Anim, kAirS1EmptyAnim}) run(anim);
  f.set_u32(kFighter + 0x2234, kBoomerang);
  // The catch releases the boomerang only on this request and clears it, so the air catch that
  // runs next finds none.
  f.set_u32(kFighter + 0x2204, 1);
  run(kS2Anim);
  EXPECT_EQ(word(0x2204), 0u);
  run(kAirS2Anim);  // no release request: the boomerang stays
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
  // Two throws and one catch end in the wait on the ground, and likewise three air states end in
  // the fall.
  EXPECT_EQ(f.calls_to(kWait).size(), 3u);
  EXPECT_EQ(f.calls_to(kFall).size(), 3u);

  std::vector<u32> ground(std::begin(kGroundChecks), std::end(kGroundChecks));
  ground.push_back(kRelease);
  plant(kS2Iasa, ground);
  plant(kAirS2Iasa, {kAirChecks[0], kAirChecks[1], kRelease});
  answer(kGroundChecks[5], 1);  // the jump
  f.clear_calls();
  run(kS2Iasa);
  // Six checks up to the accepted jump, then the release. The seventh check is never reached, and
  // leaving the catch early must still let go of the boomerang.
  EXPECT_EQ(order().size(), 7u);
  EXPECT_EQ(order().back(), kRelease);
  f.clear_calls();
  run(kAirS2Iasa);
  // No air check accepts, so the catch goes on and nothing is released.
  EXPECT_EQ(order(), (std::vector<u32>{kAirChecks[0], kAirChecks[1]}));
}

TEST_F(HestorBoomerangSpin, SidePhysicsAndSwitches) {
  for (u32 i = 0; i < 6; ++i) {
    plant(kSidePhys[i], {i < 3 ? kGroundPhys : kAirPhys});
    run(kSidePhys[i]);
  }
  EXPECT_EQ(f.calls_to(kGroundPhys).size(), 3u);
  EXPECT_EQ(f.calls_to(kAirPhys).size(), 3u);

  for (const u32 coll : {kS1Coll, kS1EmptyColl}) plant(coll, {kOnGround, kToAir, kChangeMotionState});
  for (const u32 coll : {kAirS1Coll, kAirS1EmptyColl}) plant(coll, {kLanded, kToGround, kChangeMotionState});
  plant(kS2Coll, {kOnGround, kRelease, kFall});
  plant(kAirS2Coll, {kLanded, kRelease, kLanding});
  answer(kLanded, 1);
  set_field(0x894, 4.0f);
  f.set_u32(kFighter + 0x2234, kBoomerang);
  f.clear_calls();
  // Emptied first, because the empty throw's switch must leave the slot at 0, while the real
  // throw's switch, run next, has to install the hook again.
  f.set_u32(kFighter + 0x21BC, 0);
  run(kS1EmptyColl);
  EXPECT_EQ(word(0x21BC), 0u);
  run(kS1Coll);
  EXPECT_EQ(word(0x21BC), kThrowHook);
  run(kAirS1Coll);
  run(kAirS1EmptyColl);
  run(kS2Coll);
  run(kAirS2Coll);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 4u);
  // In the order of the runs above: ground to air for the empty and the real throw, then air to
  // ground for the real and the empty one.
  const u32 states[] = {355, 353, 350, 352};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(changes[i].state, states[i]);
    EXPECT_EQ(changes[i].flags, 0x0C4C5080u);
    EXPECT_EQ(changes[i].frame, 4.0);
  }
  // The two catch states have no counterpart to switch to in mid-move: each releases the boomerang
  // and ends in the fall or the landing.
  EXPECT_EQ(f.calls_to(kRelease).size(), 2u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(f.calls_to(kLanding).size(), 1u);
}

TEST_F(HestorBoomerangSpin, SpinEffectOnceWithTheKindsJoints) {
  plant(kSpinHook, {kBone, kEffect});
  // Entries are 16 bytes, so this is part 1, and the next two are parts 24 and 26. Kind 6 must
  // choose part 24. The other joint has its own address, so a wrong choice shows.
  f.set_u32(kPartsTable + 16, 0x80650100);
  f.set_u32(kPartsTable + 0x180, 0x80650180);
  f.set_u32(kPartsTable + 0x1A0, 0x806501A0);
  f.set_u32(kFighter + 4, 6);
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u32(kFighter + 0x21BC, kSpinHook);
  // The effect call takes variable arguments, and on PowerPC a condition bit tells such a callee
  // whether float registers carry any. With all bits set beforehand, the float_args check passes
  // only if the hook clears it.
  f.cpu().regs.cr = 0xFFFFFFFF;
  run(kSpinHook);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1212u);
  EXPECT_EQ(effect.arg(4), kGObj);
  EXPECT_EQ(effect.arg(5), 0x80650100u);
  EXPECT_EQ(effect.arg(6), 0x80650180u);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(byte(0x2219), 0x80);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  // The hook removes itself from the slot after it has made the effect.
  EXPECT_EQ(word(0x21BC), 0u);
  // Run directly even though the slot is empty: the effect must still not be made twice, so the
  // hook needs its own guard.
  run(kSpinHook);
  EXPECT_EQ(f.calls_to(kEffect).size(), 1u);
}

TEST_F(HestorBoomerangSpin, SpinStatesAndAccessors) {
  plant(kSpinEnter, {kChangeMotionState, kAnimUpdate});
  plant(kSpinAirEnter, {kChangeMotionState, kAnimUpdate});
  run(kSpinEnter);
  EXPECT_EQ(word(0x21BC), kSpinHook);
  // The air entry halves the horizontal speed, 4.0 to 2.0, and replaces the vertical speed by the
  // block's 3.0.
  set_field(0x80, 4.0f);
  // Only the low byte of the jump count is stored, so 0x102 becomes 0x02.
  f.set_u32(kFighter + 0x168, 0x00000102);
  run(kSpinAirEnter);
  EXPECT_EQ(state_changes().at(1).state, 357u);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), 3.0f);
  EXPECT_EQ(byte(0x1968), 0x02);

  plant(kSpinAnim, {kFramesLeft, kWait});
  plant(kSpinAirAnim, {kFramesLeft, kSpecialFall});
  run(kSpinAnim);
  run(kSpinAirAnim);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(5), 1u);
  EXPECT_EQ(fall.arg(6), 0u);
  EXPECT_EQ(fall.farg(1), 0.75);
  EXPECT_EQ(fall.farg(2), 20.0);
  // Neither has any calls planted. They only need to run to their end.
  run(kSpinIasa);
  run(kSpinAirIasa);

  plant(kSpinAirPhys, {kFallStep, kDrift});
  plant(kSpinPhys, {kFallStep, kDrift, kGroundPhys});
  set_field(0x16C, 0.25f);
  set_field(0x170, 3.0f);
  set_field(0x174, 0.5f);
  set_field(0x17C, 2.0f);
  run(kSpinAirPhys);
  // On the ground the spin uses the ground physics and makes no further fall step.
  f.set_u32(kFighter + 0xE0, 0);
  run(kSpinPhys);
  const auto gravity = f.calls_to(kFallStep).at(0);
  // The fighter's gravity 0.25 times the factor 0.5. The fall speed limit 3.0 is passed on
  // unscaled.
  EXPECT_EQ(gravity.farg(1), 0.125);
  EXPECT_EQ(gravity.farg(2), 3.0);
  const auto drift = f.calls_to(kDrift).at(0);
  EXPECT_EQ(drift.farg(1), 0.0);
  // The fighter's drift 0.5 times the block's 0.75.
  EXPECT_EQ(drift.farg(2), 0.375);
  EXPECT_EQ(drift.farg(3), 2.5);
  EXPECT_EQ(f.calls_to(kGroundPhys).size(), 1u);

  // kDoColl runs for real inside the ground switch, so the state change it makes can be checked
  // below.
  plant(kSpinColl, {kOnGround, kDoColl}, {kDoColl});
  plant(kDoColl, {kAirborne, kChangeMotionState});
  plant(kSpinAirColl, {kGroundLedge, kLandingSpecial, kLedge});
  set_field(0x894, 9.0f);
  run(kSpinColl);
  EXPECT_EQ(state_changes().back().state, 357u);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C508Au);
  EXPECT_EQ(state_changes().back().frame, 9.0);
  run(kSpinAirColl);
  // The first run found no floor and tried the ledge. With the answer 1 the second lands instead,
  // so the ledge count stays at one.
  answer(kGroundLedge, 1);
  run(kSpinAirColl);
  EXPECT_EQ(f.calls_to(kLedge).size(), 1u);
  EXPECT_EQ(f.calls_to(kLandingSpecial).at(0).farg(1), 20.0);

  plant(kThumb, {kBone});
  run(kThumb);
  EXPECT_EQ(r3(), 31u);
  set_field(0xB0, 1.0f);
  set_field(0xB4, 2.0f);
  set_field(0xB8, 3.0f);
  f.cpu().regs.gpr[4] = kVector;
  run(kReturnTarget);
  EXPECT_EQ(single(kVector), 1.0f);
  EXPECT_EQ(single(kVector + 4), 11.0f);
  EXPECT_EQ(single(kVector + 8), 3.0f);
  // The height must be added to the copy only. Adding it to the fighter's own position would lift
  // the fighter on each query.
  EXPECT_EQ(field(0xB4), 2.0f);
}

}  // namespace
}  // namespace korv::game::ft_hestor_boomerang_spin_smoke
