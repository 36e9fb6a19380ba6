// Jaskel's side special on the port fixture: the entries and the move's
// setup (quick-push charge, misfire draw), the start and hold with the charge
// count and the launch decision, the launch effect, the launch damage and
// take-off speeds, the flight's two phases, its hit, landing and wall ends,
// the end states, the ground/air switches and the empty callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::ft_jaskel_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kSide[] = "vantor/ft/kinds/ftJaskel/ftjaskelspecials";

// The addresses serve twice: run() and plant() take them, and some are also expected as values in
// the fighter record, such as kSetVars in 0x21EC and kGiveDamage in 0x21C0.
constexpr u32 kSetGfx = 0x80142A24, kSetVars = 0x80142A5C, kEnter = 0x80142B14, kAirEnter = 0x80142B88;
constexpr u32 kGiveDamage = 0x80142C00, kStartAnim = 0x80142C40, kAirStartAnim = 0x80142C7C;
constexpr u32 kStartPhys = 0x80142CC0, kAirStartPhys = 0x80142D00, kStartColl = 0x80142D60;
constexpr u32 kAirStartColl = 0x80142D9C, kStartToAir = 0x80142DD8, kAirStartToGround = 0x80142E38;
constexpr u32 kHoldAnim = 0x80142E98, kAirHoldAnim = 0x80142F38, kHoldIasa = 0x80142FD8, kAirHoldIasa = 0x80143008;
constexpr u32 kHoldPhys = 0x80143038, kAirHoldPhys = 0x80143058, kHoldColl = 0x80143078, kAirHoldColl = 0x801430B4;
constexpr u32 kHoldToAir = 0x801430F0, kAirHoldToGround = 0x80143150, kHoldEnter = 0x801431B0;
constexpr u32 kAirHoldEnter = 0x80143204, kLaunchAnim = 0x80143258, kAirLaunchAnim = 0x80143304;
constexpr u32 kLaunchPhys = 0x801433B0, kAirLaunchPhys = 0x801433D0, kLaunchColl = 0x801433F0;
constexpr u32 kAirLaunchColl = 0x8014342C, kLaunchToAir = 0x80143468, kAirLaunchToGround = 0x801434C8;
constexpr u32 kLaunchEnter = 0x80143528, kAirLaunchEnter = 0x80143600, kMisfireAnim = 0x801436D8;
constexpr u32 kAirMisfireAnim = 0x80143784, kMisfirePhys = 0x80143830, kAirMisfirePhys = 0x80143850;
constexpr u32 kMisfireColl = 0x80143870, kAirMisfireColl = 0x801438AC, kMisfireToAir = 0x801438E8;
constexpr u32 kAirMisfireToGround = 0x80143948, kMisfireEnter = 0x801439A8, kAirMisfireEnter = 0x80143A60;
constexpr u32 kFlightAnim = 0x80143B1C, kFlightPhys = 0x80143B64, kFlightColl = 0x80143BE4, kFly = 0x80143C60;
constexpr u32 kEndAnim = 0x80143D7C, kAirEndAnim = 0x80143DB8, kEndPhys = 0x80143DFC, kAirEndPhys = 0x80143E3C;
constexpr u32 kEndColl = 0x80143E8C, kAirEndColl = 0x80143EC8, kEndEnter = 0x80143F18, kAirEndEnter = 0x80143F70;
// No callees are planted for these; the last test only runs each of them through once.
constexpr u32 kEmpty[] = {0x80142CB8, 0x80142CBC, 0x801433A8, 0x801433AC, 0x80143828, 0x8014382C, 0x80143B18,
                          0x80143B58, 0x80143B5C, 0x80143B60, 0x80143BE0, 0x80143DF4, 0x80143DF8};

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kRandi = 0x80380580, kRemoveEffects = 0x8007DB24, kEffect = 0x8005FDDC;
constexpr u32 kGroundBrake = 0x8007C930, kGroundMove = 0x8007CB74, kAirBrake = 0x8007CE94, kFallStep = 0x8007D494;
constexpr u32 kGroundColl = 0x80082708, kAirColl = 0x80081D0C, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC, kToUnsigned = 0x803228C0, kSetDamage = 0x8007ABD0;

// Two blocks of memory for the test's own data. The move reaches its attributes through the
// pointer at fighter offset 0x2D4 and the parts table through 0x5E8, so the constructor has to
// store both addresses before anything runs.
constexpr u32 kAttrs = 0x80640000, kParts = 0x80644000;

struct JaskelSide : ft_state_test::FighterStateFixture {
  JaskelSide() {
    f.register_unit(kSide);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // The launch effect is expected to receive this word as arg(5), so the value only has to be
    // recognisable.
    f.set_u32(kParts + 0x40, 0x80645000);
    // The flight entry and the ground/air switches hand this frame to the state change, so 6.0 is
    // expected there; a restart from 0.0 would show.
    set_field(0x894, 6.0f);
    // The facing sign, which multiplies the horizontal take-off speed. The launch test flips it to
    // -1.0 to see the speed turned.
    set_field(0x2C, 1.0f);
  }
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
};

// The entries only store the address of kSetVars in slot 0x21EC, so the test runs that setup
// itself afterwards.
TEST_F(JaskelSide, EntriesAndTheMoveSetup) {
  for (const u32 fn : {kEnter, kAirEnter}) plant(fn, {kChangeMotionState, kAnimStep});
  plant(kSetVars, {kRandi});
  // The entry divides the incoming speed by this attribute: 3.0 / 2.0 = 1.5 on the ground, 5.0 /
  // 2.0 = 2.5 in the air. The air entry also drops the vertical speed to 0.
  attr(0x18, 2.0f);
  set_field(0xEC, 3.0f);
  set_field(0x80, 5.0f);
  set_field(0x84, 1.0f);
  run(kEnter);
  EXPECT_EQ(word(0x21EC), kSetVars);
  EXPECT_EQ(field(0xEC), 1.5f);
  run(kAirEnter);
  EXPECT_EQ(field(0x80), 2.5f);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(state_changes().at(0).state, 343u);
  EXPECT_EQ(state_changes().at(1).state, 349u);
  // A quick push: the truncated charge and the flag; a draw of 0 misfires.
  attr(0x04, 5.0f);
  // The charge is stored as an integer, cut and not rounded, so 9.9 gives 9.
  attr(0x08, 9.9f);
  attr(0x44, 8.0f);
  // The push counter is compared with attribute 0x04, here 5.0: 4 is below it and counts as quick,
  // while the 5 used further down is not. The two values pin the comparison as strict.
  f.set_u8(kFighter + 0x673, 4);
  // Preset to 1 so that the 0 expected below can only come from the setup's own store.
  f.set_u32(kFighter + 0x2200, 1);
  answer(kRandi, 0);
  run(kSetVars);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2340), 9u);
  EXPECT_EQ(byte(0x2072) & 0x08, 0x08);
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 8u);
  // The setup sets bit 0x08 but does not clear it on a slow push, so the test clears the byte
  // first to see that the bit stays off.
  f.set_u8(kFighter + 0x2072, 0);
  f.set_u8(kFighter + 0x673, 5);
  answer(kRandi, 3);
  run(kSetVars);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(byte(0x2072), 0u);
  EXPECT_EQ(word(0x2344), 0u);
}

TEST_F(JaskelSide, StartAndHold) {
  plant(kSetGfx, {});
  plant(kStartAnim, {kFramesLeft, kHoldEnter}, {kHoldEnter});
  plant(kAirStartAnim, {kFramesLeft, kAirHoldEnter}, {kAirHoldEnter});
  for (const u32 fn : {kHoldEnter, kAirHoldEnter}) plant(fn, {kChangeMotionState});
  plant(kStartPhys, {kGroundBrake, kGroundMove});
  plant(kAirStartPhys, {kFallStep, kAirBrake});
  attr(0x1C, 0.25f);
  attr(0x20, 0.5f);
  set_field(0x170, 3.0f);
  run(kSetGfx);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  // kFramesLeft has no answer and gives 0, so both start animations count as finished and go on to
  // the hold states.
  run(kStartAnim);
  run(kAirStartAnim);
  EXPECT_EQ(state_changes().at(0).state, 344u);
  EXPECT_EQ(state_changes().at(0).flags, 0x200u);
  EXPECT_EQ(state_changes().at(1).state, 350u);
  EXPECT_EQ(word(0x21BC), kSetGfx);
  run(kStartPhys);
  EXPECT_EQ(f.calls_to(kGroundBrake).at(0).farg(1), 0.25);
  run(kAirStartPhys);  // no gravity before the signal
  EXPECT_TRUE(f.calls_to(kFallStep).empty());
  // Word 0x2200 is the signal that switches gravity on: the fall step then gets attribute 0x20 as
  // its rate and field 0x170 as its limit. The brake runs with or without the signal, which is why
  // its second call is the one checked.
  f.set_u32(kFighter + 0x2200, 1);
  run(kAirStartPhys);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kAirBrake).at(1).farg(1), 0.25);
}

// The hold is left in two ways, by the count passing attribute 0x0C or by the button being
// released. Both go through the launch entry, which itself picks launch or misfire from word
// 0x2344, so the plants follow the calls three levels deep.
TEST_F(JaskelSide, HoldCountsAndDecides) {
  for (const u32 fn : {kHoldAnim, kAirHoldAnim})
    plant(fn, {kFramesLeft, kRemoveEffects, fn == kHoldAnim ? kLaunchEnter : kAirLaunchEnter},
          {kLaunchEnter, kAirLaunchEnter});
  plant(kHoldIasa, {kLaunchEnter}, {kLaunchEnter});
  plant(kAirHoldIasa, {kAirLaunchEnter}, {kAirLaunchEnter});
  for (const u32 fn : {kLaunchEnter, kAirLaunchEnter})
    plant(fn, {fn == kLaunchEnter ? kMisfireEnter : kAirMisfireEnter, kChangeMotionState, kRemoveEffects, kEffect},
          {kMisfireEnter, kAirMisfireEnter});
  for (const u32 fn : {kMisfireEnter, kAirMisfireEnter}) plant(fn, {kChangeMotionState, kRemoveEffects, kEffect});
  plant(kHoldPhys, {kGroundPhys});
  plant(kAirHoldPhys, {kAirPhys});
  attr(0x0C, 2.0f);
  // Frames left and the button held: neither the restart of the hold nor the release may interfere
  // while the count is tested.
  answer(kFramesLeft, 1);
  f.set_u32(kFighter + 0x65C, 0x200);
  run(kHoldAnim);
  run(kAirHoldAnim);
  run(kHoldIasa);
  // Both hold functions add to the same counter, so a charge carries on between ground and air. At
  // 2 the comparison 2 > 2.0 is false and no launch follows.
  EXPECT_EQ(word(0x2340), 2u);
  EXPECT_TRUE(state_changes().empty());
  run(kHoldAnim);  // 3 > 2.0: the launch
  EXPECT_EQ(state_changes().at(0).state, 347u);
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1290u);
  EXPECT_EQ(effect.arg(5), 0x80645000u);
  EXPECT_FALSE(effect.float_args());
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21BC), 0u);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  // The button let go with a misfire drawn: the misfire states.
  f.set_u32(kFighter + 0x65C, 0);
  f.set_u32(kFighter + 0x2344, 1);
  f.set_u8(kFighter + 0x2219, 0);
  run(kHoldIasa);
  run(kAirHoldIasa);
  EXPECT_EQ(state_changes().at(1).state, 348u);
  EXPECT_EQ(state_changes().at(2).state, 354u);
  f.set_u32(kFighter + 0x2344, 0);
  run(kAirLaunchEnter);
  EXPECT_EQ(state_changes().at(3).state, 353u);
  // The animation over: the effects removed, the callback back.
  answer(kFramesLeft, 0);
  // The counter stands at 3 from above. Without this reset the next run would count to 4, pass the
  // 2.0 limit and launch instead of starting the hold over.
  f.set_u32(kFighter + 0x2340, 0);
  run(kHoldAnim);
  EXPECT_EQ(word(0x21BC), 0x80142A24u);
  run(kHoldPhys);
  run(kAirHoldPhys);
  EXPECT_EQ(f.calls_to(kAirPhys).size(), 1u);
}

// Damage and speeds are worked out from the charge count in 0x2340 and the misfire word 0x2344.
// The flight begins only once word 0x2200 is set, and that word is cleared when used, so the test
// sets it again before each take-off.
TEST_F(JaskelSide, LaunchDamageAndTakeOff) {
  // The grounded functions must leave the ground before they fly, so only they list kToAir; the
  // aerial pair below goes without it.
  for (const u32 fn : {kLaunchAnim, kMisfireAnim}) plant(fn, {kToUnsigned, kSetDamage, kToAir, kFly}, {kFly});
  for (const u32 fn : {kAirLaunchAnim, kAirMisfireAnim}) plant(fn, {kToUnsigned, kSetDamage, kFly}, {kFly});
  plant(kFly, {kChangeMotionState});
  // Stands in for the float to unsigned conversion: the argument comes in the first float register
  // and the result goes back in general register 3. The cast cuts the fraction, and is defined
  // only for values that fit a u32.
  stand_in(kToUnsigned, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(cpu.regs.fpr[1].ps0); });
  attr(0x10, 4.0f);
  attr(0x14, 0.5f);
  attr(0x24, 1.0f);
  attr(0x28, 0.25f);
  attr(0x2C, 6.0f);
  attr(0x0C, 8.0f);
  attr(0x48, 2.0f);
  attr(0x4C, 3.0f);
  // With a charge of 8 the damage is 4.0 + 0.5 × 8 = 8.0, the value expected at the conversion and
  // then at kSetDamage.
  f.set_u32(kFighter + 0x2340, 8);
  f.set_u32(kFighter + 0x914, 1);
  run(kLaunchAnim);
  const auto damage = f.calls_to(kSetDamage).at(0);
  EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1), 8.0);
  EXPECT_EQ(damage.arg(3), kFighter + 0x914);
  EXPECT_EQ(damage.arg(4), 8u);
  EXPECT_EQ(damage.arg(5), kGObj);
  EXPECT_TRUE(state_changes().empty());  // no signal yet
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x2C, -1.0f);
  // No misfire is drawn yet, and the misfire state still gives the charged speeds: the word 0x2344
  // decides, not the state the function belongs to. The vertical speed is 6.0 scaled by charge
  // over limit, 8 / 8.0.
  run(kMisfireAnim);
  EXPECT_EQ(f.calls_to(kToAir).size(), 1u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(field(0x80), -3.0f);  // (1.0 + 0.25 × 8) turned
  EXPECT_EQ(field(0x84), 6.0f);   // the full charge: the whole vertical speed
  EXPECT_EQ(state_changes().at(0).state, 351u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C508Au);
  EXPECT_EQ(state_changes().at(0).frame, 6.0);
  EXPECT_EQ(word(0x21F8), 0x8007F76Cu);
  EXPECT_EQ(word(0x21C0), kGiveDamage);
  // A misfire: no damage, the fixed speeds.
  f.set_u32(kFighter + 0x2344, 1);
  f.set_u32(kFighter + 0x2200, 1);
  f.clear_calls();
  // The reverse pairing: a launch state with the misfire word set deals no damage. The speeds come
  // from attributes 0x48 and 0x4C, so 2.0 turned by the facing is -2.0 and the vertical speed is
  // 3.0, whatever the charge.
  run(kAirLaunchAnim);
  f.set_u32(kFighter + 0x2200, 1);
  run(kAirMisfireAnim);
  EXPECT_TRUE(f.calls_to(kSetDamage).empty());
  EXPECT_TRUE(f.calls_to(kToAir).empty());
  EXPECT_EQ(field(0x80), -2.0f);
  EXPECT_EQ(field(0x84), 3.0f);
}

TEST_F(JaskelSide, FlightAndEnds) {
  plant(kFlightAnim, {kFramesLeft, kAirEndEnter}, {kAirEndEnter});
  // kFallStep is listed twice because the two phases call it from different places: before the
  // signal with attribute 0x30, after it with attribute 0x40 and the brake added.
  plant(kFlightPhys, {kFallStep, kFallStep, kAirBrake});
  plant(kFlightColl, {kAirColl, kToGround, kEndEnter, kAirEndEnter}, {kEndEnter, kAirEndEnter});
  plant(kGiveDamage, {kAirEndEnter}, {kAirEndEnter});
  for (const u32 fn : {kEndEnter, kAirEndEnter}) plant(fn, {kChangeMotionState});
  plant(kEndAnim, {kFramesLeft, kWait});
  plant(kAirEndAnim, {kFramesLeft, kFall});
  plant(kEndPhys, {kGroundBrake, kGroundMove});
  plant(kAirEndPhys, {kFallStep, kAirBrake});
  plant(kEndColl, {kGroundColl, kFall});
  plant(kAirEndColl, {kAirColl, kToGround, kEndEnter}, {kEndEnter});
  attr(0x30, 0.1f);
  attr(0x34, 2.5f);
  attr(0x38, 2.0f);
  attr(0x3C, 0.05f);
  attr(0x40, 0.2f);
  set_field(0x170, 3.5f);
  run(kFlightPhys);
  // The register holds a double, so the expected value is the float 0.1 widened; a plain 0.1 would
  // not compare equal. 2.5 is exact in both types and needs no cast.
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(1), f64(0.1f));
  EXPECT_EQ(f.calls_to(kFallStep).at(0).farg(2), 2.5);
  EXPECT_TRUE(f.calls_to(kAirBrake).empty());
  f.set_u32(kFighter + 0x2200, 1);
  run(kFlightPhys);
  EXPECT_EQ(f.calls_to(kFallStep).at(1).farg(1), f64(0.2f));
  EXPECT_EQ(f.calls_to(kAirBrake).at(0).farg(1), f64(0.05f));
  // The hit: horizontal zeroed, a fall kept, then the air end.
  set_field(0x80, 4.0f);
  set_field(0x84, -1.0f);
  run(kGiveDamage);
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(field(0x84), -1.0f);
  EXPECT_EQ(state_changes().at(0).state, 352u);
  EXPECT_EQ(word(0x2200), 0u);
  // Landing and a wall in one frame: both ends, the air one last.
  set_field(0xEC, 8.0f);
  set_field(0x80, 8.0f);
  answer(kAirColl, 1);
  // The wall contact bit in the collision flags.
  f.set_u32(kFighter + 0x824, 0x040);
  run(kFlightColl);
  EXPECT_EQ(state_changes().at(1).state, 346u);
  EXPECT_EQ(state_changes().at(2).state, 352u);
  EXPECT_EQ(field(0xEC), 4.0f);
  EXPECT_EQ(field(0x80), 4.0f);
  run(kFlightAnim);
  run(kEndAnim);
  run(kAirEndAnim);
  run(kEndPhys);
  run(kAirEndPhys);
  run(kEndColl);
  run(kAirEndColl);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  // One fall comes from the finished aerial end animation, the other from the grounded end's
  // collision, where the unanswered kGroundColl reports no floor.
  EXPECT_EQ(f.calls_to(kFall).size(), 2u);
  EXPECT_EQ(f.calls_to(kGroundBrake).at(0).farg(1), f64(0.05f));
  EXPECT_EQ(f.calls_to(kFallStep).back().farg(2), 3.5);
  // kAirColl still answers 1 from the landing case, so the last function run, the aerial end's
  // collision, lands in the grounded end state.
  EXPECT_EQ(state_changes().back().state, 346u);
  // Any nonzero landing answer ends the flight and the air end on the ground.
  f.set_u32(kFighter + 0x824, 0);
  // Neither value is 1 and the second is negative as a signed word, so a test against 1 or for a
  // positive number would miss one of them.
  for (const u32 landed : {2u, 0x80000000u}) {
    SCOPED_TRACE(landed);
    // This empties the state changes as well as the calls, so the counts below belong to this
    // answer alone.
    f.clear_calls();
    answer(kAirColl, landed);
    run(kFlightColl);
    run(kAirEndColl);
    EXPECT_EQ(f.calls_to(kToGround).size(), 2u);
    ASSERT_EQ(state_changes().size(), 2u);
    for (const auto& change : state_changes()) EXPECT_EQ(change.state, 346u);
  }
}

TEST_F(JaskelSide, SwitchesKeepTheFrameAndEmptyCallbacks) {
  // One row for each collision function: the switch it must call, the state and flags that switch
  // must ask for, and its direction, which selects the callees to plant.
  struct Switch {
    u32 coll, fn, state, flags;
    bool to_air;
  };
  const Switch switches[] = {
      {kStartColl, kStartToAir, 349, 0x0C4C5284, true},
      {kAirStartColl, kAirStartToGround, 343, 0x0C4C5284, false},
      {kHoldColl, kHoldToAir, 350, 0x0C4C5286, true},
      {kAirHoldColl, kAirHoldToGround, 344, 0x0C4C5286, false},
      {kLaunchColl, kLaunchToAir, 353, 0x0C4C5086, true},
      {kAirLaunchColl, kAirLaunchToGround, 347, 0x0C4C5086, false},
      {kMisfireColl, kMisfireToAir, 354, 0x0C4C5086, true},
      {kAirMisfireColl, kAirMisfireToGround, 348, 0x0C4C5086, false},
  };
  // A landing for the four aerial rows. The grounded rows need the opposite, and get it from
  // kGroundColl, which has no answer and returns 0.
  answer(kAirColl, 1);
  for (const Switch& s : switches) {
    plant(s.coll, {s.to_air ? kGroundColl : kAirColl, s.fn}, {s.fn});
    plant(s.fn, {s.to_air ? kToAir : kToGround, kChangeMotionState});
    const std::size_t before = state_changes().size();
    run(s.coll);
    // An assert, since back() would otherwise show the previous row's change, or read an empty
    // list on the first row.
    ASSERT_EQ(state_changes().size(), before + 1) << s.fn;
    EXPECT_EQ(state_changes().back().state, s.state);
    EXPECT_EQ(state_changes().back().flags, s.flags);
    EXPECT_EQ(state_changes().back().frame, 6.0);
  }
  plant(kLaunchPhys, {kGroundPhys});
  plant(kAirLaunchPhys, {kAirPhys});
  plant(kMisfirePhys, {kGroundPhys});
  plant(kAirMisfirePhys, {kGroundPhys});
  f.clear_calls();
  for (const u32 fn : {kLaunchPhys, kAirLaunchPhys, kMisfirePhys, kAirMisfirePhys}) run(fn);
  // The whole sequence is compared, so each physics function must make exactly one call and
  // nothing more.
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kAirPhys, kGroundPhys, kGroundPhys}));
  for (const u32 fn : kEmpty) run(fn);
}

}  // namespace
}  // namespace korv::game::ft_jaskel_side_smoke
