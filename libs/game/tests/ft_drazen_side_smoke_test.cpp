// Drazen's side special on the port fixture: the entries arm the grab, the
// catch holds, the hit again and the wait, the throw input and start, the
// throws' turn and release, the situation switches and the shared shapes.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_drazen_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Addresses of the functions under test. Some are also passed on as callbacks: the entries hand
// the catch functions to kArmGrab, and the collision functions hand over the situation switches.
constexpr u32 kEnter = 0x80132EFC, kAirEnter = 0x80132F94, kCatch = 0x8013302C, kAirCatch = 0x801330E4;
constexpr u32 kStartToAir = 0x8013319C, kStartToGround = 0x8013322C, kHitLost = 0x801332C4;
constexpr u32 kHitLanded = 0x80133324, kWaitLost = 0x80133398, kWaitLanded = 0x801333F8, kEndLost = 0x80133484;
constexpr u32 kEndFLanded = 0x801334E4, kEndBLanded = 0x8013359C, kStartAnim = 0x80133654;
constexpr u32 kAirStartAnim = 0x80133690, kHitAnim = 0x801336CC, kAirHitAnim = 0x8013383C;
constexpr u32 kWaitAnims[] = {0x801339AC, 0x801339B0};
constexpr u32 kEndFAnim = 0x801339B4, kEndBAnim = 0x80133A90, kAirEndFAnim = 0x80133AD4, kAirEndBAnim = 0x80133BB0;
constexpr u32 kHitIasa = 0x80133BF4, kAirHitIasa = 0x80133D20, kWaitIasa = 0x80133E4C, kAirWaitIasa = 0x80134038;
constexpr u32 kAirStartPhys = 0x80134244;
constexpr u32 kAnimPhysFns[] = {0x80134224, 0x80134308, 0x80134328};
constexpr u32 kGroundPhysFns[] = {0x80134288, 0x801342C8};
constexpr u32 kAirPhysFns[] = {0x801342A8, 0x801342E8, 0x80134348, 0x80134368};
// One collision function, the routine it must call and the switch it must pass as that call's
// second argument.
struct CollCase {
  u32 fn, routine, callback;
};
// The two throws share kEndLost for losing the ground but have separate callbacks for landing.
constexpr CollCase kColls[] = {{0x80134388, 0x8008403C, kStartToAir}, {0x801343B0, 0x80082C74, kStartToGround},
                               {0x801343D8, 0x800841B8, kHitLost},    {0x80134400, 0x80082C74, kHitLanded},
                               {0x80134428, 0x800841B8, kWaitLost},   {0x80134450, 0x80082C74, kWaitLanded},
                               {0x80134478, 0x800841B8, kEndLost},    {0x801344A0, 0x800841B8, kEndLost},
                               {0x801344C8, 0x80082C74, kEndFLanded}, {0x801344F0, 0x80082C74, kEndBLanded}};

constexpr u32 kFirstFrame = 0x8006EBA4, kArmGrab = 0x8007E2D0, kGrabEnd = 0x8007E2F4, kGrabOn = 0x8007E2FC;
constexpr u32 kCaptureDamage = 0x800BC9C8, kAirCaptureDamage = 0x800BCAF4, kThrown = 0x800BCDE0;
constexpr u32 kThrownLanded = 0x800BCE64, kLetGo = 0x800DC920, kFall = 0x800CC730, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kHitDamage = 0x8007ABD0;
constexpr u32 kAnimAt = 0x8006F0FC, kRelease = 0x80132E30, kThrow = 0x800DE2A8, kThrownFree = 0x800DE7C0;
constexpr u32 kAnimMotion = 0x80085134, kFallBasic = 0x8007D4B8, kAnimPhysics = 0x800850B4;
constexpr u32 kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084EEC;

constexpr u32 kAttrs = 0x80630000, kVictim = 0x80670000;

// The fighter faces right and holds a victim. Offset 0x2C means two things here: in the attributes
// it is the damage of a repeated hit, 7, and in the fighter it is the facing, 1.0. The 0.5 in
// +0x30 is the stick threshold for a throw.
struct DrazenSide : ft_state_test::FighterStateFixture {
  DrazenSide() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazenspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kAttrs + 0x2C, 7);
    f.set_f32(kAttrs + 0x30, 0.5f);
    f.set_u32(kFighter + 0x1A58, kVictim);
    set_field(0x2C, 1.0f);
  }
  // The state numbers requested so far, oldest first. They build up over a whole test, so
  // expectations cover the earlier runs as well.
  std::vector<u32> states() const {
    std::vector<u32> out;
    for (const auto& c : state_changes()) out.push_back(c.state);
    return out;
  }
};

TEST_F(DrazenSide, EntriesArmTheGrabAndTheCatchHolds) {
  plant(kEnter, {kChangeMotionState, kFirstFrame, kArmGrab});
  plant(kAirEnter, {kChangeMotionState, kFirstFrame, kArmGrab});
  // Starts at 1 so that the 0 expected after the entry is a real write.
  f.set_u32(kFighter + 0x2344, 1);
  run(kEnter);
  EXPECT_EQ(word(0x2344), 0u);
  const auto arm = f.calls_to(kArmGrab).at(0);
  EXPECT_EQ(arm.arg(3), kFighter);
  EXPECT_EQ(arm.arg(4), 8u);
  // The grab is armed with the catch function for the current situation, ground or air. The
  // situation switches have to arm it again for that reason.
  EXPECT_EQ(arm.arg(5), kCatch);
  EXPECT_EQ(arm.arg(7), 0x800BC7E0u);
  run(kAirEnter);
  EXPECT_EQ(f.calls_to(kArmGrab).at(1).arg(5), kAirCatch);

  for (const u32 fn : {kCatch, kAirCatch}) plant(fn, {kChangeMotionState, kGrabEnd, kGrabOn});
  run(kCatch);
  // +0x2344 chooses between two hit states: the ground catch finds 0 and goes to 348, while the
  // air catch finds 1 and goes to 355.
  f.set_u32(kFighter + 0x2344, 1);
  run(kAirCatch);
  EXPECT_EQ(states(), (std::vector<u32>{347, 353, 348, 355}));
  EXPECT_EQ(state_changes()[3].flags, 0x80u);
  EXPECT_EQ(byte(0x2222) & 0x20, 0x20);
  EXPECT_EQ(f.calls_to(kGrabEnd).at(0).arg(4), 511u);
}

TEST_F(DrazenSide, HitAnimationHitsAgainOrWaits) {
  plant(kHitAnim, {kHitDamage, kFramesLeft, kChangeMotionState, kGrabEnd, kGrabOn, kCaptureDamage, kChangeMotionState,
                   kAnimAt, kGrabEnd});
  plant(kAirHitAnim, {kHitDamage, kFramesLeft, kChangeMotionState, kGrabEnd, kGrabOn, kAirCaptureDamage,
                      kChangeMotionState, kAnimAt, kGrabEnd});
  // With only +0x2200 set, the hit does no damage and goes on to the wait state, which takes over
  // the current frame, 12.
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x894, 12.0f);
  run(kHitAnim);
  EXPECT_TRUE(f.calls_to(kHitDamage).empty());
  EXPECT_EQ(state_changes().at(0).state, 350u);
  EXPECT_EQ(state_changes().at(0).frame, 12.0);
  // All three words are written again, so the second run does not depend on what the first left in
  // them. This time the damage from the attributes is dealt, and the victim is sent into its own
  // damage state as the fighter enters 355.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2344, 1);
  f.set_u32(kFighter + 0x2340, 1);
  run(kAirHitAnim);
  EXPECT_EQ(f.calls_to(kHitDamage).at(0).arg(3), kFighter + 0x914);
  EXPECT_EQ(f.calls_to(kHitDamage).at(0).arg(4), 7u);
  EXPECT_EQ(state_changes().at(1).state, 355u);
  EXPECT_EQ(f.calls_to(kAirCaptureDamage).at(0).arg(3), kVictim);
}

TEST_F(DrazenSide, ThrowInputAndWait) {
  for (const u32 fn : {kHitIasa, kAirHitIasa}) plant(fn, {kChangeMotionState, kChangeMotionState, kThrown});
  plant(kWaitIasa,
        {kChangeMotionState, kChangeMotionState, kThrown, kChangeMotionState, kGrabEnd, kGrabOn, kCaptureDamage});
  plant(kAirWaitIasa,
        {kChangeMotionState, kChangeMotionState, kThrown, kChangeMotionState, kGrabEnd, kGrabOn, kAirCaptureDamage});
  // From inside to beyond -t facing right: a backward throw.
  set_field(0x628, 0.0f);
  // A throw needs the stick to cross the threshold in this frame: +0x628 holds the previous x and
  // +0x620 the current one. 0.0 to -0.8 passes -0.5, and against a facing of 1.0 that is backward,
  // stored as -1 in +0x2348.
  set_field(0x620, -0.8f);
  run(kHitIasa);
  EXPECT_EQ(word(0x2348), 0xFFFFFFFFu);
  EXPECT_EQ(states().back(), 352u);
  EXPECT_EQ(f.calls_to(kThrown).at(0).arg(4), 282u);
  // Facing left the same stick throws forward.
  set_field(0x2C, -1.0f);
  run(kAirHitIasa);
  EXPECT_EQ(states().back(), 357u);
  // A stick already beyond: no throw; B asks for a hit again.
  set_field(0x628, -0.9f);
  f.set_u32(kFighter + 0x668, 0x200);
  run(kWaitIasa);
  EXPECT_EQ(states().back(), 349u);
  // Nothing is reset before the next run, so the air wait starts with this 1 in place and with the
  // same stick and button.
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_EQ(f.calls_to(kCaptureDamage).at(0).arg(3), kVictim);
  run(kAirWaitIasa);
  EXPECT_EQ(states().back(), 355u);
}

TEST_F(DrazenSide, ThrowsTurnAndRelease) {
  plant(kEndFAnim, {kGrabEnd, kThrow, kThrownFree, kFramesLeft, kIdle});
  plant(kAirEndFAnim, {kGrabEnd, kThrow, kThrownFree, kFramesLeft, kFall});
  plant(kEndBAnim, {kRelease, kFramesLeft, kIdle});
  plant(kAirEndBAnim, {kRelease, kFramesLeft, kFall});
  // Bit 0x08 here makes the forward throw turn the fighter: the facing goes from 1.0 to -1.0 and
  // +0x234C records the turn. The 1 in +0x2200 is the signal to release the victim.
  f.set_u8(kFighter + 0x2210, 0x08);
  f.set_u32(kFighter + 0x2200, 1);
  run(kEndFAnim);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(f.calls_to(kThrow).at(0).arg(4), kVictim);
  // The release signal is used up, so the air callback that follows on the same fighter throws
  // nothing and the count of throws stays at one.
  EXPECT_EQ(word(0x2200), 0u);
  run(kAirEndFAnim);
  EXPECT_EQ(f.calls_to(kThrow).size(), 1u);
  run(kEndBAnim);
  run(kAirEndBAnim);
  EXPECT_EQ(f.calls_to(kRelease).size(), 2u);
}

TEST_F(DrazenSide, SituationSwitches) {
  plant(kStartToAir, {kToAir, kChangeMotionState, kArmGrab});
  plant(kStartToGround, {kToGround, kChangeMotionState, kArmGrab});
  // Losing the ground while holding someone ends the move: after kLetGo the victim and the fighter
  // are each sent to fall, which takes two kFall sites.
  for (const u32 fn : {kHitLost, kWaitLost, kEndLost}) plant(fn, {kToAir, kLetGo, kFall, kFall});
  plant(kHitLanded, {kToGround, kChangeMotionState, kGrabEnd, kGrabOn});
  plant(kWaitLanded, {kToGround, kChangeMotionState, kGrabEnd, kGrabOn, kAnimAt});
  for (const u32 fn : {kEndFLanded, kEndBLanded})
    plant(fn, {kToGround, kChangeMotionState, kThrownLanded, kGrabEnd, kGrabOn});
  f.set_u32(kFighter + 0x234C, 1);
  for (const u32 fn : {kStartToAir, kStartToGround, kHitLanded, kWaitLanded, kEndFLanded, kEndBLanded}) run(fn);
  // Apart from the start, which has an air state to go to, these are landings, and each one picks
  // the ground state of the same phase.
  EXPECT_EQ(states(), (std::vector<u32>{353, 347, 348, 350, 351, 352}));
  EXPECT_EQ(state_changes()[3].flags, 0x044C1080u);
  EXPECT_EQ(field(0x2C), 1.0f);
  // The backward throw runs last of the two, so its call is the second one. 282 is the same number
  // the victim got when the backward throw began.
  EXPECT_EQ(f.calls_to(kThrownLanded).at(1).arg(4), 282u);
  EXPECT_EQ(f.calls_to(kArmGrab).at(0).arg(5), kAirCatch);
  for (const u32 fn : {kHitLost, kWaitLost, kEndLost}) run(fn);
  const auto falls = f.calls_to(kFall);
  // Three callbacks with two falls each. The victim comes first in each pair and the fighter
  // second.
  ASSERT_EQ(falls.size(), 6u);
  EXPECT_EQ(falls[0].arg(3), kVictim);
  EXPECT_EQ(falls[1].arg(3), kGObj);
}

TEST_F(DrazenSide, SharedShapes) {
  plant(kStartAnim, {kFramesLeft, kIdle});
  plant(kAirStartAnim, {kFramesLeft, kFall});
  for (const u32 fn : kWaitAnims) plant(fn, {});
  for (const u32 fn : kAnimPhysFns) plant(fn, {kAnimPhysics});
  for (const u32 fn : kGroundPhysFns) plant(fn, {kGroundPhysics});
  for (const u32 fn : kAirPhysFns) plant(fn, {kAirPhysics});
  plant(kAirStartPhys, {kAnimMotion, kFallBasic});
  stand_in(kAnimMotion, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x84, 0x12345678); });
  set_field(0x84, -2.0f);
  for (const u32 fn : {kStartAnim, kAirStartAnim, kWaitAnims[0], kWaitAnims[1], kAirStartPhys}) run(fn);
  for (const u32 fn : kAnimPhysFns) run(fn);
  for (const u32 fn : kGroundPhysFns) run(fn);
  for (const u32 fn : kAirPhysFns) run(fn);
  EXPECT_EQ(field(0x84), -2.0f);
  EXPECT_EQ(f.calls_to(kAnimPhysics).size(), 3u);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 4u);
  for (const CollCase& c : kColls) {
    plant(c.fn, {c.routine});
    run(c.fn);
    // Calls pile up over the table and several rows share a routine, 0x80082C74 alone serving
    // five, so only the latest call belongs to the current row.
    EXPECT_EQ(f.calls_to(c.routine).back().arg(4), c.callback) << std::hex << c.fn;
  }
}

}  // namespace
}  // namespace korv::game::ft_drazen_side_smoke
