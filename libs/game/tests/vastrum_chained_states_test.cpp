// The first boss's states run into the next ported entry, both sides ported:
// the held fighter breaking free into the boss's cancel, the hover's last
// call into the armed grab, the back-disappear into its stored continuation,
// and the squeeze loop through the squeezing into the throw.
#include <gtest/gtest.h>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::vastrum_chained_states {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;

constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kSetRate = 0x8006F190;
constexpr u32 kGrabMask = 0x8007E2F4;
constexpr u32 kArmGrab = 0x8007E2D0;
constexpr u32 kGrabMash = 0x8007DC08;
constexpr u32 kNearest = 0x8015C208;
constexpr u32 kDirty = 0x803732E8;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttributes = 0x80631000;
constexpr u32 kHeld = 0x80640000;
constexpr u32 kHeldFighter = 0x80650000;

struct Chained : ft_state_test::FighterStateFixture {
  Chained() {
    // The attributes are reached in two steps, from the fighter's 0x10C to the kind data and from
    // its second word to the attributes. A test can then set a tuning value by writing to
    // kAttributes.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    // The object points at its fighter and the fighter's first word points back, so a routine
    // given either one can reach the other.
    f.set_u32(kHeld + 0x2C, kHeldFighter);
    f.set_u32(kHeldFighter, kHeld);
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
};

TEST_F(Chained, BreakingFreeSendsTheFighterToItsWaitAndTheBossToItsCancel) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumcapturevastrum");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumcapturedamagevastrum");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  constexpr u32 kAnim = 0x80155C20, kHeldWait = 0x80155C94, kCancel = 0x8015483C;
  // Callees repeated in the second list run as ported code, and both state changes below come from
  // them. kGrabMash stands only in the first list and is merely recorded.
  plant(kAnim, {kGrabMash, kHeldWait, kCancel}, {kHeldWait, kCancel});
  plant(kHeldWait, {kChangeMotionState, kGrabMask, kAnimStep});
  plant(kCancel, {kChangeMotionState, kAnimStep});
  f.set_f32(kCommonData + 0x3A8, 1.0f);
  // Negative zero compares equal to zero, so the fighter must break free with the value at zero,
  // not only below it.
  f.set_f32(kHeldFighter + 0x1A4C, -0.0f);
  // The run is given only the held object, so this link is the one way to the boss whose cancel is
  // expected second.
  f.set_u32(kHeldFighter + 0x1A58, kGObj);
  f.set_f32(kAttributes + 0x120, 12.0f);
  f.set_f32(kAttributes + 0x30, 5.0f);
  f.set_f32(kAttributes + 0x34, 6.0f);
  run(kAnim, kHeld);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].gobj, kHeld);
  EXPECT_EQ(changes[0].state, 329u);
  EXPECT_EQ(changes[1].gobj, kGObj);
  EXPECT_EQ(changes[1].state, 375u);
  // The wait entry raises this bit on the held fighter, not on the boss.
  EXPECT_EQ(rt::read8(f.cpu(), kHeldFighter + 0x221E) & 0x80, 0x80);
  EXPECT_EQ(field(0x2364), 12.0f);
  // The cancel entry leaves this word at 1 and copies the 12.0 into the timer at 0x2364. The
  // cancel's animation needs both before it lets go.
  EXPECT_EQ(word(0x2200), 1u);
  EXPECT_EQ(field(0x234C), 5.0f);
  EXPECT_EQ(field(0x2350), 6.0f);
}

TEST_F(Chained, HoversLastCallArmsTheGrab) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  constexpr u32 kHoverAnim = 0x80154360, kGrabEntry = 0x801545A0;
  plant(kHoverAnim, {kSetRate, kGrabEntry, kFramesLeft, kChangeMotionState, kAnimStep}, {kGrabEntry});
  plant(kGrabEntry, {kChangeMotionState, kAnimStep, kArmGrab});
  // One frame left keeps the hover from restarting its animation. With 0 it would change state
  // again after the grab entry, and two changes would be logged.
  answer(kFramesLeft, 1);
  // The countdown drops from 1 to 0 in this call, which is the call that grabs.
  set_word(0x2348, 1);
  set_word(0x2360, 1);
  run(kHoverAnim);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 374u);
  EXPECT_EQ(f.calls_to(kArmGrab)[0].arg(5), 0x80154A2Cu);
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(word(0x2348), 0u);
}

TEST_F(Chained, BackDisappearRunsTheStoredAttack) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush1");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackairplane3");
  constexpr u32 kDisappearEntry = 0x801541C8, kDisappearAnim = 0x80154230, kPunchEntry = 0x80153B90;
  plant(kDisappearEntry, {kChangeMotionState, kAnimStep});
  plant(kDisappearAnim, {kFramesLeft, kPointerCall});
  plant(kPunchEntry, {kChangeMotionState, kAnimStep, kNearest});
  // The attribute is an integer and the field a float, so the word 4 has to arrive as 4.0 and not
  // as copied bits.
  f.set_u32(kAttributes + 0x6C, 4);
  f.set_f32(kAttributes + 0x68, 20.0f);
  // The entry takes the continuation in r4. The extra low bit makes it 0x80153B92, and the later
  // call must still land on 0x80153B90.
  f.cpu().regs.gpr[4] = kPunchEntry | 2;
  run(kDisappearEntry);
  answer(kFramesLeft, 0);
  run(kDisappearAnim);
  const auto changes = state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 372u);
  EXPECT_EQ(changes[1].state, 370u);
  EXPECT_EQ(field(0x2340), 4.0f);
  EXPECT_EQ(field(0xB4), 20.0f);
}

TEST_F(Chained, SqueezeLoopsThroughTheSqueezingWhileHeldThenThrows) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueeze");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueezing");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumthrow");
  constexpr u32 kSqueezeEntry = 0x80154A78, kSqueezeAnim = 0x80154B2C, kSqueezingAnim = 0x80154D78,
                kSqueezingEntry = 0x80154E78, kSlamEntry = 0x80155014, kStopAll = 0x8007E2FC,
                kCaptureDamage = 0x80155B80, kVoice = 0x8015C5F8, kFail = 0x801546D8;
  plant(kSqueezeEntry, {kChangeMotionState, kAnimStep, kGrabMask, kStopAll, kCaptureDamage});
  // Both ways out of the squeeze run as ported code, so the word at 0x2250 really decides which
  // state follows.
  plant(kSqueezeAnim, {kVoice, kFramesLeft, kSqueezingEntry, kSlamEntry}, {kSqueezingEntry, kSlamEntry});
  plant(kSqueezingEntry, {kChangeMotionState, kAnimStep});
  plant(kSqueezingAnim, {kFramesLeft, kSqueezeEntry, kFail}, {kSqueezeEntry});
  plant(kSlamEntry, {kChangeMotionState, kAnimStep});
  // With no frames left, each animation call below leaves its state at once.
  answer(kFramesLeft, 0);
  set_word(0x1A58, kHeld);
  set_word(0x2360, 1);
  set_word(0x2250, 379);
  run(kSqueezeAnim);
  run(kSqueezingAnim);
  // Any value but 379 leads to the throw. The word at 0x2200 is set as well, so that the zero
  // checked at the end must come from the throw's entry.
  set_word(0x2250, 380);
  set_word(0x2200, 1);
  run(kSqueezeAnim);
  std::vector<u32> states;
  for (const auto& c : state_changes()) states.push_back(c.state);
  // 379 is the squeezing, 378 the squeeze entered again because the hold word at 0x2360 is 1, and
  // 380 the throw. Only the middle step calls kCaptureDamage, hence its single call.
  EXPECT_EQ(states, (std::vector<u32>{379, 378, 380}));
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(f.calls_to(kCaptureDamage).size(), 1u);
  EXPECT_TRUE(f.calls_to(kFail).empty());
}

}  // namespace
}  // namespace korv::game::vastrum_chained_states
