// The copying kind's stone on the port fixture: the entries, the change of
// look, the start, hold and release animations with the absorption bit, the
// hold's timer and B, the physics, the collisions on the ground and in the
// air with the landing's shake and slope, the slope routines and the undo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_downspecial_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint3;

// Between the first two tables lie 0x5C bytes, room for 23 words, which fits look steps 0 to 22.
// The variants are indexed by the look number kept at 0x2350. The default normal is three floats
// with y at +4.
constexpr u32 kPattern = 0x803CB490, kVariants = 0x803CB4EC, kDefaultNormal = 0x803CB504;

// Tests run these routines by address and also list some of them as planted callees of one
// another, so an address wrong here would break both the run and the order checks.
constexpr u32 kLookStep = 0x800F331C, kLookStart = 0x800F346C, kFloor = 0x800F3570, kSlopeReset = 0x800F36DC;
constexpr u32 kHistory = 0x800F37EC, kSlide = 0x800F3B28;
constexpr u32 kEnter = 0x800F3D50, kAirEnter = 0x800F3E68, kLw1Anim = 0x800F3F80, kLwAnim = 0x800F402C;
constexpr u32 kLwEndAnim = 0x800F4074, kAirStartAnim = 0x800F412C, kAirLwAnim = 0x800F41D8;
constexpr u32 kAirLwEndAnim = 0x800F4220, kLwIasa = 0x800F42DC, kAirLwIasa = 0x800F4404;
constexpr u32 kLw1Phys = 0x800F451C, kLwPhys = 0x800F453C, kLwEndPhys = 0x800F4584, kAirStartPhys = 0x800F45A4;
constexpr u32 kAirLwPhys = 0x800F45C4, kAirLwEndPhys = 0x800F4608;
constexpr u32 kLw1Coll = 0x800F4628, kLwColl = 0x800F4800, kLwEndColl = 0x800F49E4, kAirStartColl = 0x800F4B3C;
constexpr u32 kAirLwColl = 0x800F4E78, kAirLwEndColl = 0x800F51C0, kUndo = 0x800F5318;

constexpr u32 kNormalize = 0x8000D2EC, kAtan2 = 0x80022C30, kQuake = 0x80030E44, kProbe = 0x800524DC;
constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4;
constexpr u32 kSetRate = 0x8006F190, kFramesLeft = 0x8006F238, kPartVariant = 0x80074B0C, kRotX = 0x8007592C;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kRumble = 0x8007EBAC, kShowItem = 0x8007F5CC;
constexpr u32 kAirStep = 0x80081D0C, kGroundStep = 0x80082708, kFriction = 0x80084A40;
constexpr u32 kAttackPhys = 0x80084FA8, kAnimMovement = 0x80085134, kSound = 0x80088148;
constexpr u32 kHelplessFall = 0x80096900, kFall = 0x800CC730, kRandi = 0x80380580;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

// The absorption bit, and the item and hat bits the look switches.
constexpr u32 kAbsorbByte = 0x221C, kItemByte = 0x221E, kHatByte = 0x2225;

struct Stone : puvel_special_test::PuvelSpecialFixture {
  // The reset copies the default normal from memory, so its y must be 1.0 before a routine runs,
  // or the flat slope checks would have nothing to find.
  Stone() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspeciallw") { f.set_f32(kDefaultNormal + 4, 1.0f); }
  bool absorbing() { return (byte(kAbsorbByte) & 0x08) != 0; }
  // Writes the whole byte, so the other bits at 0x221C are cleared along with it.
  void set_absorbing(bool on) { f.set_u8(kFighter + kAbsorbByte, on ? 0x08 : 0x00); }
  // The state change's stand-in sets the absorption bit, as a change may.
  void change_sets_absorption() {
    // With this in place, a check that absorption is off after a state change shows that the
    // routine clears the bit after the call. Clearing it before would leave 0x08 standing.
    stand_in(kChangeMotionState, [](rt::Cpu& cpu) { rt::write8(cpu, kFighter + kAbsorbByte, 0x08); });
  }
  // Both hooks must hold their addresses once the routine has returned, so tests call this after a
  // run that changes state.
  void expect_hooks() {
    EXPECT_EQ(word(0x21DC), kInterruptHook);
    EXPECT_EQ(word(0x21E4), kKoHook);
  }
  // The slope data as the reset leaves it: the default normal, angles 0.0.
  void expect_flat_slope() {
    // Two arrays of four normals, 12 bytes apart, are followed by the current angle at 0x23C4 and
    // two arrays of four angles. The first of each pair holds recent frames and the second the
    // averages. Of the normals, the y part alone is compared.
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(field(0x2364 + 12 * i + 4), 1.0f);
      EXPECT_EQ(field(0x2394 + 12 * i + 4), 1.0f);
      EXPECT_EQ(field(0x23C8 + 4 * i), 0.0f);
      EXPECT_EQ(field(0x23D8 + 4 * i), 0.0f);
    }
    EXPECT_EQ(field(0x2358 + 4), 1.0f);
    EXPECT_EQ(field(0x23C4), 0.0f);
  }
  void mess_up_slope() {
    // Fills everything from the current normal up to the damping at 0x23E8, which is left out. A
    // slope field that the reset misses keeps 9.0 and fails the check.
    for (u32 off = 0x2358; off < 0x23E8; off += 4) set_field(off, 9.0f);
  }
};

TEST_F(Stone, EntriesSetTheTimersAndLeaveAbsorptionOff) {
  for (const auto& [entry, state] : {std::pair{kEnter, 393u}, std::pair{kAirEnter, 396u}}) {
    SCOPED_TRACE(entry);
    // A fresh machine for each entry, apart from the fixture object itself, keeps calls and memory
    // of the first pass out of the second.
    Stone t;
    t.plant(entry, {kSlopeReset, kChangeMotionState, kFirstFrame, kEffect}, {kSlopeReset});
    t.change_sets_absorption();
    // The upper halves are set so that the narrowing shows: 0x00010005 keeps 5 and 0x00020003
    // keeps 3, packed as two 16-bit timers into the word 0x00050003 at 0x2340.
    t.f.set_u32(kAttrs + 0xEC, 0x00010005);
    t.f.set_u32(kAttrs + 0xF0, 0x00020003);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.f.set_u32(kFighter + off, 7);
    for (u32 off = 0x2340; off <= 0x2354; off += 4) t.f.set_u32(kFighter + off, 0x07070707);
    t.mess_up_slope();
    t.set_field(0x1834, 30.0f);
    t.set_absorbing(true);
    // In the PowerPC calling convention this condition bit tells a variadic callee that float
    // arguments are in registers. It starts set, so the later check on the effect call passes once
    // the routine has cleared it.
    t.f.cpu().regs.cr |= 0x02000000;
    t.run(entry);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.word(0x2340), 0x00050003u);
    EXPECT_EQ(t.word(0x2344), 0u);
    EXPECT_EQ(t.word(0x2348), 0u);
    EXPECT_EQ(t.word(0x234C), 0u);
    // Look and step start at -1 rather than 0, because step 0 is a real position in the pattern
    // and must not be taken for one that has been reached.
    EXPECT_EQ(t.word(0x2350), u32(-1));
    EXPECT_EQ(t.word(0x2354), u32(-1));
    t.expect_flat_slope();
    EXPECT_EQ(t.field(0x1834), 0.0f);
    EXPECT_FALSE(t.absorbing());
    EXPECT_EQ(t.state_changes()[0].state, state);
    EXPECT_EQ(t.state_changes()[0].rate, 1.0);
    t.expect_hooks();
    const auto effect = t.f.calls_to(kEffect)[0];
    EXPECT_EQ(effect.arg(3), 1179u);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), kJoint3);
    EXPECT_FALSE(effect.float_args());
  }
}

// Request 1 forms the stone and 2 turns it back. Going back leaves the formed word at 1, so a
// later request to form within the same use is dropped; the next entry clears the word again.
TEST_F(Stone, ScriptWordStartsTheChangeOfLookOncePerUse) {
  struct Case {
    u32 request, direction, formed;
    u32 direction_after, formed_after, step_after;
  };
  const Case cases[] = {
      {1, 0, 0, 1, 1, 0},   // forms: a look, the pool
      {1, 0, 1, 0, 1, 5},   // formed already
      {1, 2, 0, 2, 0, 5},   // a change running
      {2, 0, 1, 2, 1, 22},  // back
      {2, 0, 0, 0, 0, 5},   // not formed
      {3, 0, 0, 0, 0, 5},   // nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    SCOPED_TRACE(c.formed);
    Stone t;
    t.plant(kLookStart, {kRandi});
    t.answer(kRandi, 3);
    // The attribute is an integer 40 and the pool at 0x1834 is a float, so the routine has to
    // convert it, not copy the bits.
    t.f.set_u32(kAttrs + 0x108, 40);
    t.f.set_u32(kFighter + 0x2230, 5);
    t.f.set_u32(kFighter + 0x2200, c.request);
    t.f.set_u32(kFighter + 0x2348, c.direction);
    t.f.set_u32(kFighter + 0x234C, c.formed);
    t.f.set_u32(kFighter + 0x2354, 5);
    t.run(kLookStart);
    // The request is consumed in every case of the table, including the ones that are ignored, so
    // it cannot fire on a later frame.
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x2348), c.direction_after);
    EXPECT_EQ(t.word(0x234C), c.formed_after);
    EXPECT_EQ(t.word(0x2354), c.step_after);
    const bool forms = c.request == 1 && c.direction_after == 1;
    EXPECT_EQ(t.f.calls_to(kRandi).size(), forms ? 1u : 0u);
    if (forms) {
      // Drawing from 0 to 3 over five looks keeps the last look from coming up again. With 5 as
      // the last, the draws give 1, 2, 3 and 4; getting 5 back would take a draw of 4.
      EXPECT_EQ(t.f.calls_to(kRandi)[0].arg(3), 4u);
      EXPECT_EQ(t.field(0x1834), 40.0f);
      EXPECT_EQ(t.word(0x2350), 4u);  // (3 + 5) mod 5 + 1
      EXPECT_EQ(t.word(0x2230), 4u);
    }
  }
}

// Direction 1 counts the step up and 2 counts it down, and the pattern is read at the new step.
// The change ends on reaching 22 going up or -1 going down: the direction goes back to 0 and no
// part is touched.
TEST_F(Stone, LookStepsSwitchTheBodyGroupsAndTheItemAndHat) {
  struct Case {
    u32 direction;
    i32 step;
    u32 pattern;
    i32 step_after;
    bool shown;
  };
  const Case cases[] = {
      {1, 0, 1, 1, true}, {1, 4, 0, 5, true}, {2, 22, 1, 21, true}, {1, 21, 1, 22, false}, {2, 0, 1, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Stone t;
    t.plant(kLookStep, {kPartVariant, kPartVariant, kShowItem, kPartVariant, kPartVariant, kShowItem});
    // The two ending cases also get a nonzero pattern word at their new step, so the ending must
    // come from the step number and not from a zero in the table.
    t.f.set_u32(kPattern + 4 * u32(c.step_after), c.pattern);
    t.f.set_u32(kVariants + 4 * 3, 7);
    t.f.set_u32(kFighter + 0x2350, 3);
    t.f.set_u32(kFighter + 0x2348, c.direction);
    t.f.set_u32(kFighter + 0x2354, u32(c.step));
    // Both bits start opposite to what the step should leave: set when the pattern shows the
    // stone, clear when it shows the body. A routine that skipped them would fail in either case.
    t.f.set_u8(kFighter + kItemByte, c.pattern ? 0x08 : 0x00);
    t.f.set_u8(kFighter + kHatByte, c.pattern ? 0x20 : 0x00);
    t.run(kLookStep);
    EXPECT_EQ(i32(t.word(0x2354)), c.step_after);
    if (!c.shown) {
      EXPECT_EQ(t.word(0x2348), 0u);
      EXPECT_TRUE(t.order().empty());
      continue;
    }
    const auto v = t.f.calls_to(kPartVariant);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].arg(4), 0u);
    EXPECT_EQ(v[0].arg(5), c.pattern ? 7u : 0u);
    EXPECT_EQ(v[1].arg(4), 1u);
    EXPECT_EQ(v[1].arg(5), c.pattern ? u32(-1) : 0u);
    // The return address tells which branch made the call. Site 0 opens the three planted calls
    // for the stone and site 3 the three for the body, so equal arguments from the wrong branch
    // would not pass.
    EXPECT_EQ(v[0].lr, t.site(kLookStep, c.pattern ? 0 : 3));
    EXPECT_EQ(t.f.calls_to(kShowItem)[0].arg(4), c.pattern ? 0u : 1u);
    EXPECT_EQ(t.byte(kItemByte) & 0x08, c.pattern ? 0 : 0x08);
    EXPECT_EQ(t.byte(kHatByte) & 0x20, c.pattern ? 0 : 0x20);
  }
}

TEST_F(Stone, StartHoldAndReleaseAnimationsSetTheAbsorptionBit) {
  for (const auto& [anim, hold] : {std::pair{kLw1Anim, 394u}, std::pair{kAirStartAnim, 397u}}) {
    SCOPED_TRACE(anim);
    Stone t;
    t.plant(anim, {kLookStart, kLookStep, kFramesLeft, kChangeMotionState, kSetRate});
    t.change_sets_absorption();
    t.set_absorbing(true);
    // One frame left keeps the start state going; the second run with 0 moves on to the hold. The
    // look routines come first in both, so a request is taken up and stepped within the same
    // frame.
    t.answer(kFramesLeft, 1);
    t.run(anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kLookStart, kLookStep, kFramesLeft}));
    EXPECT_FALSE(t.absorbing());
    t.answer(kFramesLeft, 0);
    t.run(anim);
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.state, hold);
    EXPECT_EQ(change.flags, 0x04440012u);
    EXPECT_EQ(change.rate, 0.0);
    // Absorption is still off right after the change. The hold's own animation routine turns it
    // on, as the next loop shows.
    EXPECT_FALSE(t.absorbing());
    EXPECT_EQ(t.f.calls_to(kSetRate)[0].farg(1), 0.0);
  }
  for (const u32 anim : {kLwAnim, kAirLwAnim}) {
    Stone t;
    t.plant(anim, {kLookStart, kLookStep});
    t.run(anim);
    EXPECT_TRUE(t.absorbing());
    // The hold does not ask for the frames left, since its animation is frozen at rate 0.0. Its
    // end comes from the timer and B in the input callback.
    EXPECT_EQ(t.order(), (std::vector<u32>{kLookStart, kLookStep}));
  }
  for (const u32 anim : {kLwEndAnim, kAirLwEndAnim}) {
    // Negative zero has a nonzero bit pattern but equals 0.0, so the lag must be compared as a
    // float. It leads to the plain fall, while 5.0 leads to the helpless fall with that lag passed
    // on.
    for (const f32 lag : {-0.0f, 5.0f}) {
      SCOPED_TRACE(lag);
      Stone t;
      t.plant(anim, {kLookStart, kLookStep, kFramesLeft, kFall, kHelplessFall});
      t.set_absorbing(true);
      t.set_field(0x1834, 3.0f);
      t.attr(0x114, lag);
      t.run(anim);
      EXPECT_FALSE(t.absorbing());
      EXPECT_EQ(t.field(0x1834), 0.0f);
      if (lag == 0.0f) {
        EXPECT_EQ(t.f.calls_to(kFall).size(), 1u);
        continue;
      }
      const auto fall = t.f.calls_to(kHelplessFall);
      ASSERT_EQ(fall.size(), 1u);
      EXPECT_EQ(fall[0].arg(4), 1u);
      EXPECT_EQ(fall[0].arg(5), 0u);
      EXPECT_EQ(fall[0].arg(6), 1u);
      EXPECT_EQ(fall[0].farg(1), 1.0);
      EXPECT_EQ(fall[0].farg(2), 5.0);
    }
  }
}

TEST_F(Stone, HoldEndsOnTheTimerOrOnBAfterTheMinimum) {
  struct Case {
    u16 timer;
    u32 pressed;
    bool releases;
    u16 timer_after;
  };
  // Hold 10 frames, 4 of them before B counts: B from a timer of 6 down.
  const Case cases[] = {
      {0, 0, true, 0}, {7, 0x200, false, 6}, {6, 0x200, true, 6}, {6, 0, false, 5}, {0x8000, 0, true, 0x8000}};
  for (const auto& [iasa, release, from_ground] :
       {std::tuple{kLwIasa, 395u, true}, std::tuple{kAirLwIasa, 398u, false}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(iasa);
      SCOPED_TRACE(c.timer);
      Stone t;
      std::vector<u32> calls;
      // A release from the ground goes through the switch to the air first, and that call must
      // come before the state change.
      if (from_ground) calls.push_back(kToAir);
      calls.insert(calls.end(), {kChangeMotionState, kEffect});
      t.plant(iasa, calls);
      t.change_sets_absorption();
      t.f.set_u32(kAttrs + 0xEC, 10);
      t.f.set_u32(kAttrs + 0xF0, 4);
      t.f.set_u16(kFighter + 0x2340, c.timer);
      t.f.set_u32(kFighter + 0x668, c.pressed);
      t.run(iasa);
      EXPECT_EQ(rt::read16(t.f.cpu(), kFighter + 0x2340), c.timer_after);
      if (!c.releases) {
        EXPECT_TRUE(t.order().empty());
        continue;
      }
      EXPECT_EQ(t.order(), calls);
      EXPECT_EQ(t.state_changes()[0].state, release);
      EXPECT_EQ(t.state_changes()[0].flags, 0x04440012u);
      EXPECT_FALSE(t.absorbing());
      t.expect_hooks();
      EXPECT_EQ(t.f.calls_to(kEffect)[0].arg(3), 1180u);
      EXPECT_EQ(t.f.calls_to(kEffect)[0].arg(5), kJoint3);
    }
  }
}

TEST_F(Stone, PhysicsHoldsTheStoneOnTheFloorOrDropsItAtItsSpeed) {
  plant(kLwPhys, {kAttackPhys, kSlide});
  set_field(0x84, 3.0f);
  run(kLwPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kAttackPhys, kSlide}));
  // The hold on the ground wipes the vertical speed, so the 3.0 set above cannot carry into the
  // slide.
  EXPECT_EQ(field(0x84), 0.0f);

  Stone t;
  t.plant(kAirLwPhys, {kAnimMovement});
  t.attr(0x104, 2.5f);
  t.run(kAirLwPhys);
  // The attribute is a positive speed and the routine negates it, so 2.5 becomes a steady drop of
  // -2.5.
  EXPECT_EQ(t.field(0x84), -2.5f);
  for (const auto& [phys, callee] :
       {std::pair{kLw1Phys, kAttackPhys}, std::pair{kLwEndPhys, kAnimMovement}, std::pair{kAirStartPhys, kAnimMovement},
        std::pair{kAirLwEndPhys, kAnimMovement}}) {
    Stone s;
    s.plant(phys, {callee});
    s.run(phys);
    EXPECT_EQ(s.order(), (std::vector<u32>{callee}));
  }
}

TEST_F(Stone, GroundCollisionsFollowTheFloorOrGoOnInTheAir) {
  struct Case {
    u32 coll;
    u32 state;
    u32 flags;
    f64 frame;
    bool frozen;
  };
  // Leaving the floor during the start carries the animation frame over, here 6.0 from 0x894. The
  // hold starts at frame 0.0 and is frozen instead. Its flags lack the 0x4000 bit that the start
  // has.
  for (const Case c : {Case{kLw1Coll, 396, 0x0C4C5092, 6.0, false}, Case{kLwColl, 397, 0x0C4C1092, 0.0, true}}) {
    SCOPED_TRACE(c.coll);
    Stone t;
    std::vector<u32> calls = {kGroundStep, kFloor, kHistory, kToAir, kChangeMotionState};
    if (c.frozen) calls.push_back(kSetRate);
    calls.push_back(kRotX);
    t.plant(c.coll, calls);
    t.change_sets_absorption();
    t.answer(kGroundStep, 1);
    t.run(c.coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundStep, kFloor, kHistory}));
    t.answer(kGroundStep, 0);
    t.mess_up_slope();
    t.set_field(0x80, 4.0f);
    t.set_field(0x894, 6.0f);
    t.run(c.coll);
    std::vector<u32> expected = {kGroundStep, kToAir, kChangeMotionState};
    if (c.frozen) expected.push_back(kSetRate);
    expected.push_back(kRotX);
    // The first run, still on the floor, logged three calls, so the comparison skips those. Here
    // the floor and history calls must be absent, as the slope is reset instead.
    EXPECT_EQ(t.targets_since(3), expected);
    t.expect_flat_slope();
    EXPECT_EQ(t.field(0x80), 0.0f);
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    EXPECT_EQ(change.frame, c.frame);
    EXPECT_EQ(change.rate, c.frozen ? 0.0 : 1.0);
    EXPECT_FALSE(t.absorbing());
    t.expect_hooks();
  }
}

TEST_F(Stone, AirCollisionsLandWithTheShakeAndSeedTheSlope) {
  struct Case {
    u32 coll;
    u32 state;
    f64 frame;
    bool frozen;
  };
  for (const Case c : {Case{kAirStartColl, 393, 6.0, false}, Case{kAirLwColl, 394, 0.0, true}}) {
    SCOPED_TRACE(c.coll);
    Stone t;
    std::vector<u32> calls = {kAirStep, kFloor, kHistory, kToGround, kChangeMotionState};
    if (c.frozen) calls.push_back(kSetRate);
    calls.insert(calls.end(), {kSound, kQuake, kRumble, kRotX});
    t.plant(c.coll, calls);
    t.attr(0xF4, 0.25f);
    t.attr(0x100, 2.0f);
    t.mess_up_slope();
    t.run(c.coll);
    // With no contact reported the stone stays in the air, and both the slope data and the joint
    // rotation are put back on that frame.
    EXPECT_EQ(t.order(), (std::vector<u32>{kAirStep, kRotX}));
    t.expect_flat_slope();
    // A landing on a slope the floor routine has measured.
    t.answer(kAirStep, 1);
    t.stand_in(kFloor, [](rt::Cpu& cpu) {
      rt::write32(cpu, kFighter + 0x2358, bits(0.6f));
      rt::write32(cpu, kFighter + 0x235C, bits(0.8f));
      rt::write32(cpu, kFighter + 0x2360, bits(0.0f));
      rt::write32(cpu, kFighter + 0x23C4, bits(-0.5f));
    });
    t.set_field(0x84, 3.0f);
    t.set_field(0x894, 6.0f);
    t.run(c.coll);
    // Landing does not reset the rotation, so the last planted call must not appear in the order.
    calls.pop_back();
    EXPECT_EQ(t.targets_since(2), calls);
    EXPECT_EQ(t.field(0x84), 0.0f);
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0x0C4C5092u);
    EXPECT_EQ(change.frame, c.frame);
    t.expect_hooks();
    const auto sound = t.f.calls_to(kSound)[0];
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), 0x222E7u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    EXPECT_EQ(t.f.calls_to(kQuake)[0].arg(3), 4u);
    EXPECT_EQ(t.f.calls_to(kQuake)[0].arg(4), kFighter + 0xB0);
    EXPECT_EQ(t.f.calls_to(kRumble)[0].arg(4), 14u);
    EXPECT_EQ(t.f.calls_to(kRumble)[0].arg(5), 20u);
    // The measured slope goes into all four slots of the history and of the averages. Were one
    // slot alone filled and the rest flat, the average angle would start at -0.5 x 0.25 = -0.125
    // and the stone would tilt late.
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(t.field(0x2364 + 12 * i), 0.6f);
      EXPECT_EQ(t.field(0x2394 + 12 * i + 4), 0.8f);
      EXPECT_EQ(t.field(0x23C8 + 4 * i), -0.5f);
      EXPECT_EQ(t.field(0x23D8 + 4 * i), -0.5f);
    }
    EXPECT_EQ(t.field(0xEC), f32(0.6f * 2.0f));  // steep enough to slide at once
  }
}

TEST_F(Stone, ReleaseCollisionAndUndo) {
  for (const u32 coll : {kLwEndColl, kAirLwEndColl}) {
    Stone t;
    t.plant(coll, {kAirStep, kRotX});
    // Contact is reported, yet no state change follows: the release plays on through a landing.
    t.answer(kAirStep, 1);
    t.mess_up_slope();
    t.run(coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{kAirStep, kRotX}));
    EXPECT_TRUE(t.state_changes().empty());
    t.expect_flat_slope();
  }
  plant(kUndo, {kShowItem, kRotX, kDestroyEffects});
  set_absorbing(true);
  set_field(0x1834, 5.0f);
  // The undo restores the look from whatever step it was in: item shown, both bits set, rotation
  // reset, absorption off, pool emptied and effects destroyed.
  run(kUndo);
  EXPECT_EQ(order(), (std::vector<u32>{kShowItem, kRotX, kDestroyEffects}));
  EXPECT_EQ(f.calls_to(kShowItem)[0].arg(4), 1u);
  EXPECT_EQ(byte(kItemByte) & 0x08, 0x08);
  EXPECT_EQ(byte(kHatByte) & 0x20, 0x20);
  EXPECT_FALSE(absorbing());
  EXPECT_EQ(field(0x1834), 0.0f);
  EXPECT_EQ(f.calls_to(kDestroyEffects)[0].arg(3), kGObj);
}

TEST_F(Stone, FloorRoutineTakesTheTiltAndProbesDownhill) {
  plant(kFloor, {kAtan2, kProbe});
  // A real arctangent is used so that the angle and its sign can be compared with a computed
  // value.
  float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
  attr(0x100, 10.0f);
  set_field(0xB0, 100.0f);
  set_field(0xB4, 50.0f);
  set_field(0x848, 1.0f);  // flat
  set_field(0x2C, -1.0f);
  run(kFloor);
  // Flat ground leaves nothing to look for downhill, so no probe is made.
  EXPECT_EQ(order(), (std::vector<u32>{kAtan2}));
  EXPECT_EQ(field(0x235C), 1.0f);
  EXPECT_EQ(field(0x23C4), -0.0f);
  // A slope down to the right; the probe meets nothing, so the default
  // normal (x 0) stands and the slope is kept.
  set_field(0x844, 0.6f);
  set_field(0x848, 0.8f);
  run(kFloor);
  const auto probe = f.calls_to(kProbe);
  ASSERT_EQ(probe.size(), 1u);
  EXPECT_EQ(probe[0].arg(3), 0u);
  EXPECT_EQ(probe[0].arg(7), u32(-1));
  EXPECT_EQ(probe[0].farg(1), 100.0);
  // The probe runs from 10.0 above the stone to 10.0 below it, 50 + 10 = 60 down to 50 - 10 = 40,
  // and moves 0.8 x 10.0 = 8 along x, from 100 to 108.
  EXPECT_EQ(probe[0].farg(2), 60.0);
  EXPECT_EQ(probe[0].farg(3), 108.0);
  EXPECT_EQ(probe[0].farg(4), 40.0);
  EXPECT_EQ(field(0x2358), 0.6f);
  EXPECT_EQ(field(0x23C4), -f32(std::atan2(f64(0.6f), f64(0.8f))));
  // A floor ahead that tilts the other way resets it.
  answer(kProbe, 1);
  // The fourth integer argument points to where the probe writes the normal it found. An x of -0.3
  // against 0.6 underfoot means a dip, so the slope goes flat and both ground speeds are cleared
  // to stop the stone there.
  stand_in(kProbe, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[6], bits(-0.3f)); });
  set_field(0xEC, 5.0f);
  set_field(0xE4, 5.0f);
  run(kFloor);
  EXPECT_EQ(field(0x2358), 0.0f);
  EXPECT_EQ(field(0x235C), 1.0f);
  EXPECT_EQ(field(0x23C4), 0.0f);
  EXPECT_EQ(field(0xEC), 0.0f);
  EXPECT_EQ(field(0xE4), 0.0f);
}

TEST_F(Stone, SlopeResetAndHistoryAverages) {
  mess_up_slope();
  run(kSlopeReset);
  expect_flat_slope();

  Stone t;
  t.plant(kHistory, {kNormalize});
  t.attr(0xF4, 0.25f);
  // The slots hold 0.0, 0.1, 0.2 and 0.3. The run shifts them by one, drops 0.3 and puts the
  // current 0.4 in front.
  for (u32 i = 0; i < 4; ++i) t.set_field(0x23C8 + 4 * i, 0.1f * f32(i));
  t.set_field(0x2358, 0.5f);
  t.set_field(0x23C4, 0.4f);
  t.run(kHistory);
  EXPECT_EQ(t.f.calls_to(kNormalize)[0].arg(3), kFighter + 0x2394);
  EXPECT_EQ(t.field(0x2364), 0.5f);
  EXPECT_EQ(t.field(0x23C8), 0.4f);
  EXPECT_EQ(t.field(0x23D4), 0.2f);  // the oldest, moved on
  EXPECT_EQ(t.field(0x2394), 0.5f);  // the sum, not normalized by the stand-in
  // The nested casts round to single precision after each addition, in the same order as the
  // routine. The result is about 0.7 x 0.25 = 0.175; summing in doubles could miss the exact
  // match.
  EXPECT_EQ(t.field(0x23D8), f32(f32(f32(f32(0.4f + 0.0f) + 0.1f) + 0.2f) * 0.25f));
  EXPECT_EQ(t.field(0x23E8), 1.0f);  // no steep angle three frames back to one
  // The angles after the move, this frame's first: a steep one reached by a
  // shallow one gives 0.9; angles of the other sign before steep ones take a
  // quarter off each time.
  for (const auto& [angles, damping] : {std::pair{std::vector<f32>{0.0f, 0.5f, 0.1f, 0.1f}, 0.9f},
                                        std::pair{std::vector<f32>{0.5f, -0.6f, 0.7f, 0.8f}, 0.25f},
                                        std::pair{std::vector<f32>{0.1f, 0.1f, -0.1f, 0.1f}, 1.0f}}) {
    Stone s;
    s.plant(kHistory, {kNormalize});
    s.attr(0xF4, 0.25f);
    // The last three angles go one slot early because the run moves them back by one, and the
    // first enters through the current angle.
    for (u32 i = 1; i < 4; ++i) s.set_field(0x23C8 + 4 * (i - 1), angles[i]);
    s.set_field(0x23C4, angles[0]);
    s.run(kHistory);
    EXPECT_EQ(s.field(0x23E8), damping);
  }
}

TEST_F(Stone, SlideAcceleratesDownASlopeAndBrakesOnTheFlat) {
  plant(kSlide, {kRotX, kFriction});
  // The friction comes back in the first float register, and both halves of the pair are filled.
  stand_in(kFriction, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  attr(0xF4, 0.1f);
  attr(0xF8, 1.0f);
  attr(0xFC, 2.0f);
  attr(0x100, 8.0f);
  set_field(0x128, 0.5f);
  set_field(0x23E8, 1.0f);
  // On a slope: e = (1 + (1 - 0.5)) x (nx x 2.0).
  set_field(0x23D8, 0.5f);
  set_field(0x2394, 0.6f);
  set_field(0x2398, 0.8f);
  run(kSlide);
  EXPECT_EQ(f.calls_to(kRotX)[0].farg(1), 0.5);
  // With the numbers set above this is 1.5 x (0.6 x 2.0) = 1.8. It is then split along the floor:
  // 0.8 x 1.8 = 1.44 across and -0.6 x 1.8 = -1.08 down.
  EXPECT_EQ(field(0xE4), f32(1.5f * f32(0.6f * 2.0f)));
  EXPECT_EQ(field(0x74), f32(0.8f * field(0xE4)));
  EXPECT_EQ(field(0x78), f32(-0.6f * field(0xE4)));
  EXPECT_EQ(field(0x80), 0.0f);
  // On the flat a stone at rest stays at rest (friction -0.0, plus 0.0).
  set_field(0x23D8, 0.05f);
  set_field(0xEC, 0.0f);
  run(kSlide);
  // Compared as bits because a float comparison would also accept -0.0.
  EXPECT_EQ(bits(field(0xE4)), 0u);
  // Held to the largest speed.
  set_field(0xEC, 20.0f);
  run(kSlide);
  // The speed of 20.0 is cut to the attribute's 8.0, while the braking of -0.2 is kept apart in
  // 0xE4.
  EXPECT_EQ(field(0xEC), 8.0f);
  EXPECT_EQ(field(0xE4), -f32(0.5f * f32(0.8f * 0.5f)));
}

TEST_F(Stone, EmptyInputCallbacksDoNothing) {
  // Each address lies four bytes before the next known routine or callback, room for a single
  // instruction, which is just a return.
  for (const u32 empty : {0x800F42D8u, 0x800F43FCu, 0x800F4400u, 0x800F4518u}) {
    run(empty);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_downspecial_smoke
