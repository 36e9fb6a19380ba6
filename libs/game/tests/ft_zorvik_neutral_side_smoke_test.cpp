// Zorvik's neutral and side specials on the port fixture: the projectile's
// entries, throw with its kind's sound, ends and switches, the side
// special's quick start and effects; its entries, wind-up, charge, launch
// with the charge's damage and speed, flight, ends and every ground/air
// switch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rt/access.h"
#include "zorvik_fixture.h"

namespace korv::game::ft_zorvik_neutral_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using zorvik_test::joint;
using zorvik_test::kAttrs;

// The unit names handed to the fixture. The side special's effect hooks and its quick start are
// run under kNeutral, not kSide.
constexpr char kNeutral[] = "vantor/ft/kinds/ftZorvik/ftzorvikspecialn";
constexpr char kSide[] = "vantor/ft/kinds/ftZorvik/ftzorvikspecials";
using Zv = zorvik_test::ZorvikFixture;

constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kBone = 0x8007500C;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kEffectsOff = 0x8007DB24;
constexpr u32 kAirStep = 0x80081D0C, kGroundStep = 0x80082708, kAirPhys = 0x80084DB0, kFallPhys = 0x80084EEC;
constexpr u32 kGroundPhys = 0x80084F3C, kGetKind = 0x800872A4, kSound = 0x80088148, kIdle = 0x8008A2BC;
constexpr u32 kSpecialFall = 0x80096900, kFall = 0x800CC730, kBolt = 0x802B338C;
constexpr u32 kGroundDecel = 0x8007C930, kAlongFloor = 0x8007CB74, kAirDecel = 0x8007CE94, kFallStep = 0x8007D494;
constexpr u32 kSetDamage = 0x8007ABD0, kToUnsigned = 0x803228C0;

// Neutral special.
constexpr u32 kNEnter = 0x80124830, kNAirEnter = 0x8012489C, kNAnim = 0x80124908, kNAirAnim = 0x80124A20;
constexpr u32 kNIasa = 0x80124B6C, kNAirIasa = 0x80124B70, kNPhys = 0x80124B74, kNAirPhys = 0x80124B94;
constexpr u32 kNColl = 0x80124BB4, kNAirColl = 0x80124C20, kEffect0 = 0x80124C90, kEffect1 = 0x80124D2C;
constexpr u32 kQuickStart = 0x80124DC8;

// Side special.
constexpr u32 kSEnter = 0x80124E38, kSAirEnter = 0x80124EAC, kZeroVelocity = 0x80124F24;
constexpr u32 kStartAnim = 0x80124F64, kAirStartAnim = 0x80124FA0, kStartPhys = 0x80124FE4;
constexpr u32 kAirStartPhys = 0x80125024, kStartColl = 0x80125084, kAirStartColl = 0x801250C0;
constexpr u32 kUnk00 = 0x801250FC, kUnk01 = 0x8012515C, kHoldAnim = 0x801251BC, kAirHoldAnim = 0x8012525C;
constexpr u32 kHoldIasa = 0x801252FC, kAirHoldIasa = 0x8012532C, kHoldPhys = 0x8012535C, kAirHoldPhys = 0x8012537C;
constexpr u32 kHoldColl = 0x8012539C, kAirHoldColl = 0x801253D8, kUnk02 = 0x80125414, kUnk03 = 0x80125474;
constexpr u32 kUnk04 = 0x801254D4, kUnk05 = 0x80125528, kS0Anim = 0x8012557C, kAirS0Anim = 0x8012561C;
constexpr u32 kS0Phys = 0x801256BC, kAirS0Phys = 0x801256DC, kS0Coll = 0x801256FC, kAirS0Coll = 0x80125738;
constexpr u32 kUnk06 = 0x80125774, kUnk07 = 0x801257D4, kUnk08 = 0x80125834, kUnk09 = 0x801258A0;
constexpr u32 kAirS1Anim = 0x80125910, kAirS1Phys = 0x80125958, kAirS1Coll = 0x801259D8, kUnk10 = 0x80125A54;
constexpr u32 kEndAnim = 0x80125B34, kAirEndAnim = 0x80125B70, kEndPhys = 0x80125BB4, kAirEndPhys = 0x80125BF4;
constexpr u32 kEndColl = 0x80125C44, kAirEndColl = 0x80125C80, kUnk11 = 0x80125CD0, kUnk12 = 0x80125D28;
// Callbacks expected to do nothing; TestThenCallCallbacks runs them all and checks that the call
// record does not grow.
constexpr u32 kSideEmpties[] = {0x80124FDC, 0x80124FE0, 0x801256B4, 0x801256B8, 0x8012590C, 0x8012594C,
                                0x80125950, 0x80125954, 0x801259D4, 0x80125BAC, 0x80125BB0};

TEST(ZorvikNeutral, EntriesClearTheScriptWordsAfterTheStateChange) {
  for (const auto& [entry, state] : {std::pair{kNEnter, 341u}, std::pair{kNAirEnter, 342u}}) {
    Zv t(kNeutral);
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    // The four words start out non-zero, otherwise an entry that forgot to clear one of them would
    // still pass.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.f.set_u32(kFighter + off, 0x80808080);
    t.run(entry);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.state_changes()[0].flags, 0u);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
  }
}

// The spawn point is the fighter's position plus the offset times the scale, with the facing
// applied to x only: 10 + (-1 * 4 * 1.5) = 4 and 20 + 2 * 1.5 = 23. A sound of 0 in the table
// means that the kind must play none.
TEST(ZorvikNeutral, ThrowOnceWithTheKindsSound) {
  struct Case {
    u32 kind, sound;
  };
  for (const Case c : {Case{23, 230067}, Case{12, 240076}, Case{2, 0}}) {
    SCOPED_TRACE(c.kind);
    Zv t(kNeutral);
    // kSound is planted twice because kinds 23 and 12 play theirs from separate call sites. The
    // order of this list matters: the return-address check below counts positions in it from zero,
    // so the two sites are 2 and 3.
    t.plant(kNAnim, {kBolt, kGetKind, kSound, kSound, kFramesLeft, kIdle});
    t.answer(kGetKind, c.kind);
    // One frame is still left on the first run, so the single kIdle call counted at the end can
    // only come from the second.
    t.answer(kFramesLeft, 1);
    t.attr(0x00, 4.0f);
    t.attr(0x04, 2.0f);
    t.f.set_u32(kAttrs + 0x14, 0x9A);
    t.set_field(0x38, 1.5f);
    t.set_field(0x2C, -1.0f);
    t.set_field(0xB0, 10.0f);
    t.set_field(0xB4, 20.0f);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(kNAnim);
    const auto bolt = t.f.calls_to(kBolt).at(0);
    EXPECT_EQ(bolt.arg(3), kGObj);
    EXPECT_EQ(bolt.arg(5), 0x9Au);
    EXPECT_EQ(bolt.farg(1), -1.0);
    EXPECT_EQ(t.single(bolt.arg(4)), 4.0f);
    EXPECT_EQ(t.single(bolt.arg(4) + 4), 23.0f);
    EXPECT_EQ(t.single(bolt.arg(4) + 8), 0.0f);
    EXPECT_EQ(t.word(0x2200), 0u);
    // The signal word is consumed and 0x2204 records that the throw has happened; that record is
    // what makes the second signal below harmless.
    EXPECT_EQ(t.word(0x2204), 1u);
    const auto sounds = t.f.calls_to(kSound);
    ASSERT_EQ(sounds.size(), c.sound != 0 ? 1u : 0u);
    if (c.sound != 0) {
      EXPECT_EQ(sounds[0].arg(3), kFighter);
      EXPECT_EQ(sounds[0].arg(4), c.sound);
      EXPECT_EQ(sounds[0].arg(5), 127u);
      EXPECT_EQ(sounds[0].arg(6), 64u);
      EXPECT_EQ(sounds[0].lr, Zv::site(kNAnim, c.kind == 23 ? 2 : 3));
    }
    // A second signal is consumed without a throw; the end stands.
    t.f.set_u32(kFighter + 0x2200, 1);
    t.answer(kFramesLeft, 0);
    t.run(kNAnim);
    EXPECT_EQ(t.f.calls_to(kBolt).size(), 1u);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.f.calls_to(kIdle).size(), 1u);
  }
}

// The value at attribute 0x10 picks the fall: zero of either sign goes to the plain one, and 12
// goes to the special one and is passed on as its second float argument.
TEST(ZorvikNeutral, AirEndFallsPlainOrSpecial) {
  for (const f32 lag : {0.0f, -0.0f, 12.0f}) {
    SCOPED_TRACE(lag);
    Zv t(kNeutral);
    t.plant(kNAirAnim, {kBolt, kGetKind, kSound, kSound, kFramesLeft, kFall, kSpecialFall});
    t.attr(0x10, lag);
    t.f.set_u32(kFighter + 0x2200, 2);  // not a signal
    t.run(kNAirAnim);
    EXPECT_EQ(t.word(0x2200), 2u);
    EXPECT_TRUE(t.f.calls_to(kBolt).empty());
    if (lag == 0.0f) {
      EXPECT_EQ(t.order().back(), kFall);
    } else {
      const auto fall = t.f.calls_to(kSpecialFall).at(0);
      EXPECT_EQ(fall.arg(4), 1u);
      EXPECT_EQ(fall.arg(5), 0u);
      EXPECT_EQ(fall.arg(6), 1u);
      EXPECT_EQ(fall.farg(1), 1.0);
      EXPECT_EQ(fall.farg(2), 12.0);
    }
  }
}

// A switch between ground and air must continue the move, so both state changes carry the frame 7
// read from 0x894 with the same flags and a rate of 1.
TEST(ZorvikNeutral, PhysicsAndSwitchesKeepTheFrame) {
  Zv t(kNeutral);
  t.run(kNIasa);
  t.run(kNAirIasa);
  t.plant(kNPhys, {kGroundPhys});
  t.run(kNPhys);
  t.plant(kNAirPhys, {kAirPhys});
  t.run(kNAirPhys);
  // The record covers all four runs so far. Two entries mean that the two interrupt callbacks
  // called nothing.
  EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys, kAirPhys}));
  t.set_field(0x894, 7.0f);
  // Starts at -3 so that the zero expected after the landing is a visible change.
  t.set_field(0x84, -3.0f);
  t.plant(kNColl, {kGroundStep, kToAir, kChangeMotionState});
  t.run(kNColl);
  t.plant(kNAirColl, {kAirStep, kToGround, kChangeMotionState});
  t.answer(kAirStep, 2);  // only 1 lands
  t.run(kNAirColl);
  t.answer(kAirStep, 1);
  t.run(kNAirColl);
  const auto changes = t.state_changes();
  // Exactly two changes: one from losing the floor and one from the air step's answer of 1. The
  // run answered with 2 must add none.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 342u);
  EXPECT_EQ(changes[1].state, 341u);
  for (const auto& c : changes) {
    EXPECT_EQ(c.flags, 0x0C4C5082u);
    EXPECT_EQ(c.frame, 7.0);
    EXPECT_EQ(c.rate, 1.0);
  }
  EXPECT_EQ(t.field(0x84), 0.0f);
  EXPECT_EQ(t.f.calls_to(kToAir).at(0).arg(3), kFighter);
}

// A hook asks for bone 4, and the index it gets back, 7, selects the joint handed to the effect.
// It then sets bit 0x80 of byte 0x2219, installs two callbacks and clears 0x21BC, where it was
// installed itself. The bit blocks a second attachment even if the hook is run again.
TEST(ZorvikNeutral, SideSpecialEffectsAttachOnceAndTheQuickStartSetsTheCharge) {
  for (const auto& [hook, id] : {std::pair{kEffect0, 1214u}, std::pair{kEffect1, 1215u}}) {
    Zv t(kNeutral);
    t.plant(hook, {kBone, kEffect});
    t.answer(kBone, 7);
    t.f.set_u32(kFighter + 0x21BC, hook);
    t.run(hook);
    const auto effect = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(t.f.calls_to(kBone)[0].arg(4), 4u);
    EXPECT_EQ(effect.arg(3), id);
    EXPECT_EQ(effect.arg(4), kGObj);
    EXPECT_EQ(effect.arg(5), joint(7));
    EXPECT_FALSE(effect.float_args());
    EXPECT_EQ(t.byte(0x2219) & 0x80, 0x80);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
    EXPECT_EQ(t.word(0x21BC), 0u);
    t.run(hook);
    EXPECT_EQ(t.f.calls_to(kEffect).size(), 1u);
  }
  // A timer strictly below the threshold of 5 gives a quick start: the charge is 7.9 cut down to
  // 7, and bit 0x08 joins the flags, 0x80 becoming 0x88. A timer equal to 5 gives charge 0. The
  // 200 checks that the byte is read unsigned, since as a signed value it would be -56 and pass.
  struct Case {
    u8 timer;
    u32 charge;
    u8 flags;
  };
  for (const Case c : {Case{3, 7, 0x88}, Case{5, 0, 0x80}, Case{200, 0, 0x80}}) {
    SCOPED_TRACE(int(c.timer));
    Zv t(kNeutral);
    t.attr(0x1C, 5.0f);
    t.attr(0x20, 7.9f);
    t.f.set_u8(kFighter + 0x673, c.timer);
    t.f.set_u8(kFighter + 0x2072, 0x80);
    t.f.set_u32(kFighter + 0x2200, 1);
    // A leftover charge must be reset even when there is no quick start, hence the non-zero seed.
    t.f.set_u32(kFighter + 0x2340, 0x80808080);
    t.run(kQuickStart);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x2340), c.charge);
    EXPECT_EQ(t.byte(0x2072), c.flags);
  }
}

// Each entry touches only the velocity of its own situation. The ground one divides 0xEC, 10 / 4 =
// 2.5; the air one divides 0x80, 6 / 4 = 1.5, and drops the vertical speed. The quick-start check
// is installed at 0x21EC in both cases.
TEST(ZorvikSide, EntriesDivideTheCarriedVelocityAndInstallTheQuickStart) {
  for (const bool air : {false, true}) {
    Zv t(kSide);
    const u32 entry = air ? kSAirEnter : kSEnter;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    t.attr(0x30, 4.0f);
    t.set_field(0xEC, 10.0f);
    t.set_field(0x80, 6.0f);
    t.set_field(0x84, 3.0f);
    t.run(entry);
    EXPECT_EQ(t.word(0x21EC), 0x80124DC8u);
    EXPECT_EQ(t.state_changes().at(0).state, air ? 348u : 343u);
    EXPECT_EQ(t.field(0xEC), air ? 10.0f : 2.5f);
    EXPECT_EQ(t.field(0x80), air ? 1.5f : 6.0f);
    EXPECT_EQ(t.field(0x84), air ? 0.0f : 3.0f);
    EXPECT_EQ(t.order().back(), kFirstFrame);
  }
}

// In these pairs the air state's number is the ground state's plus 5, as with 343 and 348. Rows
// that keep the frame must pass on the 9 stored at 0x894, while the others start at frame 0.
TEST(ZorvikSide, StateChangesTheirFlagsAndHooks) {
  struct Case {
    u32 fn;
    // Serves both as the list of callees to plant and as the exact order in which they must be
    // called.
    std::vector<u32> calls;
    u32 state, flags;
    bool keeps_frame;
    // A hook_at of zero means that the row makes no claim about a hook.
    u32 hook_at, hook;
  };
  const std::vector<Case> cases = {
      {kUnk00, {kToAir, kChangeMotionState}, 348, 0x0C4C5284, true, 0, 0},
      {kUnk01, {kToGround, kChangeMotionState}, 343, 0x0C4C5284, true, 0, 0},
      {kUnk02, {kToAir, kChangeMotionState}, 349, 0x0C4C5286, true, 0, 0},
      {kUnk03, {kToGround, kChangeMotionState}, 344, 0x0C4C5286, true, 0, 0},
      {kUnk04, {kChangeMotionState}, 344, 0x200, false, 0x21BC, 0x80124C90},
      {kUnk05, {kChangeMotionState}, 349, 0x200, false, 0x21BC, 0x80124C90},
      {kUnk06, {kToAir, kChangeMotionState}, 352, 0x0C4C5086, true, 0, 0},
      {kUnk07, {kToGround, kChangeMotionState}, 347, 0x0C4C5086, true, 0, 0},
      {kUnk08, {kChangeMotionState, kEffectsOff}, 347, 0, false, 0x21BC, 0x80124D2C},
      {kUnk09, {kChangeMotionState, kEffectsOff}, 352, 0, false, 0x21BC, 0x80124D2C},
      {kUnk11, {kChangeMotionState}, 346, 0, false, 0, 0},
      {kUnk12, {kChangeMotionState}, 351, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Zv t(kSide);
    t.plant(c.fn, c.calls);
    t.set_field(0x894, 9.0f);
    // The two end states divide by this: 8 / 2 = 4 on the ground and 6 / 2 = 3 in the air.
    t.attr(0x50, 2.0f);
    t.set_field(0xEC, 8.0f);
    t.set_field(0x80, 6.0f);
    // Seeded with 5 so that the functions which start a phase afresh are seen to clear it.
    t.f.set_u32(kFighter + 0x2200, 5);
    t.run(c.fn);
    EXPECT_EQ(t.order(), c.calls);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    EXPECT_EQ(change.frame, c.keeps_frame ? 9.0 : 0.0);
    EXPECT_EQ(change.rate, 1.0);
    if (c.hook_at != 0) {
      EXPECT_EQ(t.word(c.hook_at), c.hook);
    }
    if (c.fn == kUnk11 || c.fn == kUnk12 || c.fn == kUnk08 || c.fn == kUnk09) {
      EXPECT_EQ(t.word(0x2200), 0u);
    }
    if (c.fn == kUnk11) {
      EXPECT_EQ(t.field(0xEC), 4.0f);
    }
    if (c.fn == kUnk12) {
      EXPECT_EQ(t.field(0x80), 3.0f);
    }
  }
}

// Each callback asks one question and makes one follow-up call if the answer fits. The air-step
// rows use 2, 1 and 3 on purpose: for kAirStartColl and kAirS0Coll values other than 1 count as
// landing too, unlike in the neutral special's air collision.
TEST(ZorvikSide, TestThenCallCallbacks) {
  struct Case {
    u32 fn, test, then, answer;
  };
  const std::vector<Case> cases = {
      {kStartAnim, kFramesLeft, kUnk04, 0}, {kAirStartAnim, kFramesLeft, kUnk05, 0},
      {kStartColl, kGroundStep, kUnk00, 0}, {kAirStartColl, kAirStep, kUnk01, 2},
      {kHoldColl, kGroundStep, kUnk02, 0},  {kAirHoldColl, kAirStep, kUnk03, 1},
      {kS0Coll, kGroundStep, kUnk06, 0},    {kAirS0Coll, kAirStep, kUnk07, 3},
      {kAirS1Anim, kFramesLeft, kUnk12, 0}, {kEndAnim, kFramesLeft, kIdle, 0},
      {kAirEndAnim, kFramesLeft, kFall, 0}, {kEndColl, kGroundStep, kFall, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Zv t(kSide);
    t.plant(c.fn, {c.test, c.then});
    // First comes an answer of the opposite kind, zero against non-zero, which must end the
    // callback after the question.
    t.answer(c.test, c.answer == 0 ? 1 : 0);
    t.run(c.fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{c.test}));
    t.answer(c.test, c.answer);
    t.run(c.fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{c.test, c.test, c.then}));
    EXPECT_EQ(t.f.calls_to(c.then).at(0).arg(3), kGObj);
  }
  // Landing in the air end state makes two follow-up calls, so it does not fit the table; the
  // switch to the ground has to come before kUnk11.
  Zv t(kSide);
  t.plant(kAirEndColl, {kAirStep, kToGround, kUnk11});
  t.answer(kAirStep, 1);
  t.run(kAirEndColl);
  EXPECT_EQ(t.order(), (std::vector<u32>{kAirStep, kToGround, kUnk11}));
  for (const u32 empty : kSideEmpties) t.run(empty);
  EXPECT_EQ(t.order().size(), 3u);
}

// Each attribute holds a different number, so an expected argument also names its source: 0.25 can
// only be attribute 0x34. A set signal adds a fall step to the air start, and in flight it
// replaces the 1.25 fall by 2.75 and adds a slowdown of 2.5.
TEST(ZorvikSide, PhysicsCallbacks) {
  struct Case {
    u32 fn;
    u32 signal;
    std::vector<u32> calls;
    std::vector<f64> f1;
  };
  const std::vector<Case> cases = {
      {kStartPhys, 0, {kGroundDecel, kAlongFloor}, {0.25}},
      {kAirStartPhys, 0, {kAirDecel}, {0.25}},
      {kAirStartPhys, 1, {kFallStep, kAirDecel}, {0.5, 0.25}},
      {kHoldPhys, 0, {kGroundPhys}, {}},
      {kAirHoldPhys, 0, {kFallPhys}, {}},
      {kS0Phys, 0, {kGroundPhys}, {}},
      {kAirS0Phys, 0, {kFallPhys}, {}},
      {kAirS1Phys, 0, {kFallStep}, {1.25}},
      {kAirS1Phys, 1, {kFallStep, kAirDecel}, {2.75, 2.5}},
      {kEndPhys, 0, {kGroundDecel, kAlongFloor}, {2.5}},
      {kAirEndPhys, 0, {kFallStep, kAirDecel}, {2.75, 2.5}},
  };
  for (const Case& c : cases) {
    // Adding the signal keeps the traces of two rows for the same function apart.
    SCOPED_TRACE(c.fn + c.signal);
    Zv t(kSide);
    // Every callee is planted for every row, so a call that does not belong to the row shows up in
    // the recorded order.
    t.plant(c.fn, {kGroundDecel, kAlongFloor, kFallStep, kFallStep, kAirDecel, kGroundPhys, kFallPhys});
    t.attr(0x34, 0.25f);
    t.attr(0x38, 0.5f);
    t.attr(0x48, 1.25f);
    t.attr(0x4C, 3.5f);
    t.attr(0x54, 2.5f);
    t.attr(0x58, 2.75f);
    t.set_field(0x170, 4.5f);
    t.f.set_u32(kFighter + 0x2200, c.signal);
    t.run(c.fn);
    EXPECT_EQ(t.order(), c.calls);
    // Walks f1 only at callees that take a number; the three skipped below have no entry there.
    u32 floats = 0;
    for (const u32 callee : c.calls) {
      if (callee == kGroundPhys || callee == kFallPhys || callee == kAlongFloor) continue;
      ASSERT_LT(floats, c.f1.size());
      const auto call = t.f.calls_to(callee).at(0);
      EXPECT_EQ(call.arg(3), kFighter);
      EXPECT_EQ(call.farg(1), c.f1[floats++]);
      if (callee == kFallStep) {
        // The flight takes its fall limit from attribute 0x4C in both phases, while the other
        // callbacks use the fighter's own value at 0x170.
        EXPECT_EQ(call.farg(2), c.fn == kAirS1Phys ? 3.5 : 4.5);
      }
    }
  }
}

// The count goes up before it is compared, so 30 becomes 31, passes the limit of 30 and launches.
// The animation's end in the same run turns the effects off and puts the effect hook back at
// 0x21BC, and both come before the launch.
TEST(ZorvikSide, HoldCountsTheChargeAndLaunches) {
  for (const bool air : {false, true}) {
    Zv t(kSide);
    const u32 anim = air ? kAirHoldAnim : kHoldAnim, iasa = air ? kAirHoldIasa : kHoldIasa;
    const u32 launch = air ? kUnk09 : kUnk08;
    t.plant(anim, {kFramesLeft, kEffectsOff, launch});
    t.answer(kFramesLeft, 0);
    t.attr(0x24, 30.0f);
    t.f.set_u32(kFighter + 0x2340, 30);
    t.run(anim);
    EXPECT_EQ(t.word(0x2340), 31u);
    EXPECT_EQ(t.word(0x21BC), 0x80124C90u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kEffectsOff, launch}));
    t.plant(iasa, {launch});
    // The call count still includes the launch from the animation callback. While bit 0x200 is set
    // it stays at 1, so the hold goes on; with 0x102 that bit is clear, and the launch follows
    // whatever other bits are set.
    t.f.set_u32(kFighter + 0x65C, 0x200);
    t.run(iasa);
    EXPECT_EQ(t.f.calls_to(launch).size(), 1u);
    t.f.set_u32(kFighter + 0x65C, 0x102);
    t.run(iasa);
    EXPECT_EQ(t.f.calls_to(launch).size(), 2u);
  }
}

// The damage is base plus rate times charge, 2 + 0.5 * 10 = 7, and goes through the conversion
// routine. The signal at 0x2200 then starts the flight, with a switch to the air first if the move
// began on the ground.
TEST(ZorvikSide, LaunchSetsTheDamageAndFliesFromTheCharge) {
  for (const bool ground : {true, false}) {
    Zv t(kSide);
    const u32 anim = ground ? kS0Anim : kAirS0Anim;
    t.plant(anim, {kToUnsigned, kSetDamage, kToAir, kUnk10});
    // Deliberately not 7: the 17 found in the damage call shows that the conversion's result is
    // used.
    t.answer(kToUnsigned, 17);
    t.attr(0x28, 2.0f);
    t.attr(0x2C, 0.5f);
    t.f.set_u32(kFighter + 0x2340, 10);
    t.f.set_u32(kFighter + 0x914, 1);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(anim);
    EXPECT_EQ(t.f.calls_to(kToUnsigned).at(0).farg(1), 7.0);
    const auto damage = t.f.calls_to(kSetDamage).at(0);
    EXPECT_EQ(damage.arg(3), kFighter + 0x914);
    EXPECT_EQ(damage.arg(4), 17u);
    EXPECT_EQ(damage.arg(5), kGObj);
    EXPECT_EQ(t.f.calls_to(kToAir).size(), ground ? 1u : 0u);
    EXPECT_EQ(t.order().back(), kUnk10);
  }
  // At full charge, 20 of 20, the vertical speed is the whole 4. Sideways it is -1 * (1 + 0.5 *
  // 20) = -11. The frame at 0x894 carries over into the flight, and the signal that triggered it
  // is cleared.
  Zv t(kSide);
  t.plant(kUnk10, {kChangeMotionState});
  t.attr(0x24, 20.0f);
  t.attr(0x3C, 1.0f);
  t.attr(0x40, 0.5f);
  t.attr(0x44, 4.0f);
  t.f.set_u32(kFighter + 0x2340, 20);
  t.set_field(0x2C, -1.0f);
  t.set_field(0x894, 6.0f);
  t.f.set_u32(kFighter + 0x2200, 1);
  t.run(kUnk10);
  EXPECT_EQ(t.word(0x2200), 0u);
  EXPECT_EQ(t.field(0x80), -11.0f);
  EXPECT_EQ(t.field(0x84), 4.0f);
  const auto change = t.state_changes().at(0);
  EXPECT_EQ(change.state, 350u);
  EXPECT_EQ(change.flags, 0xAu);
  EXPECT_EQ(change.frame, 6.0);
  EXPECT_EQ(t.word(0x21F8), 0x8007F76Cu);
  EXPECT_EQ(t.word(0x21C0), 0x80124F24u);
}

// Landing and a wall contact are given in one run, and both endings must happen in this order: the
// landing branch does not return before the contact bits are looked at.
TEST(ZorvikSide, FlightEndsOnLandingWallOrHit) {
  Zv t(kSide);
  t.plant(kAirS1Coll, {kAirStep, kToGround, kUnk11, kUnk12});
  t.answer(kAirStep, 1);
  t.f.set_u32(kFighter + 0x824, 0x40);
  t.run(kAirS1Coll);
  EXPECT_EQ(t.order(), (std::vector<u32>{kAirStep, kToGround, kUnk11, kUnk12}));
  // Only a falling speed survives the hook: -2 stays, while 3 and -0.0 become zero. The air end
  // follows in all three cases.
  for (const f32 vy : {3.0f, -0.0f, -2.0f}) {
    SCOPED_TRACE(vy);
    Zv h(kSide);
    h.plant(kZeroVelocity, {kUnk12});
    h.set_field(0x80, 5.0f);
    h.set_field(0x84, vy);
    h.run(kZeroVelocity);
    EXPECT_EQ(h.field(0x80), 0.0f);
    EXPECT_EQ(h.field(0x84), vy < 0.0f ? vy : 0.0f);
    EXPECT_EQ(h.order(), (std::vector<u32>{kUnk12}));
  }
}

}  // namespace
}  // namespace korv::game::ft_zorvik_neutral_side_smoke
