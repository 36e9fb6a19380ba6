// Brisko's absorbing down special on the port fixture: the start entries'
// truncated hold time and copied float time, the B-release, field effect and
// looping sound steps of the start, hold, hit and turn frames, the turn's
// facing flip and fused rotation, the hold-or-end decision, the heal after an
// absorb with its clamp and reports, the air physics' float time, and the
// ground/air twins with their absorb hits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_brisko_down_special_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kJoints = 0x80650000;
// Each part gets its own joint address, so a joint seen in a call names its part: part 23 is
// 0x80651700.
constexpr u32 joint(u32 part) { return kJoints + 0x100 * part; }

// Callees.
constexpr u32 kAsyncSpawn = 0x800676F0, kAbsorbHit = 0x8007B2C4, kAbsorbRecord = 0x8007AF10;
constexpr u32 kSound = 0x80088478, kEffectsOff = 0x8007DB24, kIdleOrFall = 0x8007D92C, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kClampDrift = 0x8007D468, kCommonFall = 0x8007D494;
constexpr u32 kQuickAir = 0x8007CF58, kGetRotZ = 0x80075F48, kRotY = 0x80075AF0, kSetHP = 0x80034418;
constexpr u32 kHealed = 0x80040B8C, kAbsorbHeal = 0x8011495C, kFramesLeft = 0x8006F238;
constexpr u32 kFirstFrame = 0x8006EBA4, kGroundStep = 0x80084F3C, kOnGround = 0x80082708, kLanded = 0x80081D0C;
constexpr u32 kPauseAll = 0x8005BA40, kResumeAll = 0x8005BAC4;

// The unit.
constexpr u32 kStartEnter = 0x80119E14, kAirStartEnter = 0x80119E90, kStartAnim = 0x80119F20;
constexpr u32 kAirStartAnim = 0x8011A000, kHoldAnim = 0x8011A2A8, kAirHoldAnim = 0x8011A370;
constexpr u32 kHoldEnter = 0x8011A650, kAirHoldEnter = 0x8011A6A8, kTurnAnim = 0x8011A700;
constexpr u32 kAirTurnAnim = 0x8011A810, kGroundOrAir = 0x8011AB10, kHitAnim = 0x8011ABF8;
constexpr u32 kAirHitAnim = 0x8011ADC8, kDecide = 0x8011B0F8, kEndAnim = 0x8011B25C, kAirEndAnim = 0x8011B2A0;
constexpr u32 kEndEnter = 0x8011B4AC, kAirEndEnter = 0x8011B4E4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Holds the guest memory for one run of the unit: attributes, part table and fighter. A test
// builds a fresh Down for each run, plants the function's call sites, sets fighter words, runs the
// function, then reads the order of calls, their arguments and the memory, so nothing carries over
// between rows. The words followed from one function to the next are 0x2340 hold time, 0x2344 turn
// timer, 0x2348 release note, 0x234C float time and 0x2350 sound counter.
struct Down : ft_state_test::FighterStateFixture {
  Down() {
    f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskospeciallw");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // A part entry is 16 bytes long, with the joint pointer in its first word.
    for (u32 part = 0; part < 32; ++part) f.set_u32(kParts + 16 * part, joint(part));
    attr(0x74, 30.9f);
    attr(0x78, 7.0f);
    attr(0x7C, 5.5f);
    f.set_u32(kAttrs + 0x84, 0x80000014);  // copied as a word
    attr(0x88, 3.0f);
    attr(0x8C, 0.0625f);
  }
  // The empty body makes Down a concrete type, so a test can construct it as a local variable once
  // per row.
  void TestBody() override {}
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  void set_byte(u32 offset, u8 v) { f.set_u8(kFighter + offset, v); }
  // Makes the callee return a float. PowerPC returns it in f1, where a single is held widened to
  // double; both paired halves get the value.
  void f1_answer(u32 addr, f32 v) {
    stand_in(addr, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(v), f64(v)}; });
  }
  // The stand-ins of the end entries and the hold entries, so that which one
  // ran shows in the order of calls.
  void stand_in_entries() {
    for (const u32 e : {kEndEnter, kAirEndEnter, kHoldEnter, kAirHoldEnter}) stand_in(e);
  }
};

// Checks one recorded state change. Partner, rate and blend are the same for each change in this
// unit, so callers pass just state, flags and start frame. The ground states are 367 to 371 for
// start, hold, hit, end and turn, and the air twin of each is five higher.
void expect_change(const ft_state_test::StateChange& c, u32 state, u32 flags, f64 frame) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, flags);
  EXPECT_EQ(c.partner, 0u);
  EXPECT_EQ(c.frame, frame);
  EXPECT_EQ(c.rate, 1.0);
  EXPECT_EQ(c.blend, 0.0);
}

TEST(BriskoDownSpecial, StartEntriesTruncateTheHoldTimeAndCopyTheFloatTime) {
  // The conversion drops the fraction toward zero, so -2.7 gives -2, which is 0xFFFFFFFE.
  // Out-of-range input saturates: 3e9 gives 0x7FFFFFFF, and a value that is not a number gives
  // 0x80000000.
  struct Case {
    f32 hold;
    u32 expected;
  } const cases[] = {{30.9f, 30}, {-2.7f, 0xFFFFFFFE}, {kNaN, 0x80000000}, {3e9f, 0x7FFFFFFF}, {0.0f, 0}};
  for (const auto& [entry, id] : {std::pair{kStartEnter, 367u}, std::pair{kAirStartEnter, 372u}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(id);
      SCOPED_TRACE(c.hold);
      Down t;
      t.plant(entry, {kChangeMotionState, kFirstFrame});
      t.attr(0x74, c.hold);
      // Nonzero patterns in all five words, so that a word the entry clears can be told from one
      // it leaves alone.
      t.set_word(0x2340, 0x11111111);
      t.set_word(0x2344, 0x12345678);  // the turn timer is not touched
      t.set_word(0x2348, 0x13131313);
      t.set_word(0x234C, 0x14141414);
      t.set_word(0x2350, 0x15151515);
      t.set_field(0x80, 1.0f);
      t.set_field(0x84, -4.0f);
      // The variables are in place before the state change.
      std::vector<u32> at_change;
      t.stand_in(kChangeMotionState, [&](rt::Cpu&) {
        for (u32 off = 0x2340; off <= 0x2350; off += 4) at_change.push_back(t.word(off));
      });
      t.run(entry);
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
      EXPECT_EQ(at_change, (std::vector<u32>{c.expected, 0x12345678, 0, 0x80000014, 0}));
      expect_change(t.state_changes().at(0), id, 0, 0.0);
      EXPECT_EQ(t.f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
      // Only the air entry changes the speeds: it zeroes 0x84 and divides 0x80 by the attribute at
      // 0x88, here 3.0.
      if (id == 372) {
        EXPECT_EQ(t.field(0x84), 0.0f);
        EXPECT_EQ(t.field(0x80), 1.0f / 3.0f);  // a single division
      } else {
        EXPECT_EQ(t.field(0x84), -4.0f);
        EXPECT_EQ(t.field(0x80), 1.0f);
      }
    }
  }
}

TEST(BriskoDownSpecial, StartFramesNoteTheReleaseAndRaiseTheFieldAtTheEnd) {
  // The release is noted whenever bit 0x200 of the buttons is clear, even while frames are left;
  // 0xFDFF has every other low bit set to prove that no other button counts. Any nonzero airborne
  // word selects the air hold, as 0x80000000 shows. Bit 0x80 of the effect byte means the field
  // effect is attached, which skips the spawn but not the rest of the end step.
  struct Case {
    const char* what;
    u32 anim, buttons, frames_left, airborne;
    u8 effect_byte;
    u32 released;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {"B held, frames left", kStartAnim, 0x0200, 1, 0, 0x41, 0, {kFramesLeft}},
      {"B up, frames left", kAirStartAnim, 0xFDFF, 1, 0, 0x41, 1, {kFramesLeft}},
      {"the end on the ground", kStartAnim, 0x0200, 0, 0, 0x41, 0, {kFramesLeft, kAsyncSpawn, kHoldEnter}},
      {"the end in the air", kStartAnim, 0x0000, 0, 0x80000000, 0x41, 1, {kFramesLeft, kAsyncSpawn, kAirHoldEnter}},
      {"an effect already attached", kAirStartAnim, 0x0200, 0, 1, 0xC1, 0, {kFramesLeft, kAirHoldEnter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Down t;
    // The hold entries belong to the same unit but are planted as callees here, so the order shows
    // which one was chosen and their own state change stays out of it.
    t.plant(c.anim, {kFramesLeft, kAsyncSpawn, kAirHoldEnter, kHoldEnter});
    t.answer(kFramesLeft, c.frames_left);
    t.set_word(0x65C, c.buttons);
    t.set_word(0xE0, c.airborne);
    t.set_byte(0x2219, c.effect_byte);
    t.set_word(0x2348, 0);
    t.set_word(0x2350, 17);
    t.set_word(0x21D4, 0xAAAAAAAA);
    t.set_word(0x21D8, 0xBBBBBBBB);
    t.run(c.anim);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.word(0x2348), c.released);
    // While frames are left, the sound counter and the two callback words must keep their old
    // values.
    if (c.frames_left != 0) {
      EXPECT_EQ(t.word(0x2350), 17u);
      EXPECT_EQ(t.word(0x21D4), 0xAAAAAAAAu);
      continue;
    }
    // Clearing the counter makes the first hold frame play the looping sound, as the hold test's
    // row with a counter of 0 shows.
    EXPECT_EQ(t.word(0x2350), 0u);
    EXPECT_EQ(t.word(0x21D4), kPauseAll);
    EXPECT_EQ(t.word(0x21D8), kResumeAll);
    // The spawn sets bit 0x80, turning 0x41 into 0xC1, and the row that began at 0xC1 keeps it.
    // The other bits of the byte survive in both.
    EXPECT_EQ(t.byte(0x2219), 0xC1);
    if (c.effect_byte == 0x41) {
      const auto spawn = t.f.calls_to(kAsyncSpawn).at(0);
      EXPECT_EQ(spawn.arg(3), kGObj);
      EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
      EXPECT_EQ(spawn.arg(5), 0u);
      EXPECT_EQ(spawn.arg(6), 1264u);
      EXPECT_EQ(spawn.arg(7), joint(23));
    }
  }
}

TEST(BriskoDownSpecial, HoldEntriesCreateTheAbsorbHit) {
  // Both entries pass flags 2 and start at frame 0. The absorb hit is created after the state
  // change, and the order is checked for that.
  for (const auto& [entry, id] : {std::pair{kHoldEnter, 368u}, std::pair{kAirHoldEnter, 373u}}) {
    Down t;
    t.plant(entry, {kChangeMotionState, kAbsorbHit});
    t.run(entry);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kAbsorbHit}));
    expect_change(t.state_changes().at(0), id, 2, 0.0);
    EXPECT_EQ(t.f.calls_to(kAbsorbHit).at(0).arg(3), kGObj);
    // The callee gets the address of the hit's description inside the attributes, not a copy of
    // it.
    EXPECT_EQ(t.f.calls_to(kAbsorbHit).at(0).arg(4), kAttrs + 0x98);
  }
}

TEST(BriskoDownSpecial, HoldFramesCountDownEndAndLoopTheSound) {
  // A frame counts a positive hold time down by one, notes a release, ends when the time is zero
  // or below and the release is noted, then steps the sound. A time of 2 drops to 1 and goes on; a
  // time of 1 drops to 0 and ends. The time is signed: 0xFFFFFFFD is -3, so it is not counted and
  // reads as up. A sound counter of 1 or 0 plays the sound and restarts at 40, while 5 just drops
  // to 4.
  struct Case {
    const char* what;
    u32 buttons, released, hold, airborne, sfx;
    u32 hold_after, sfx_after;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {"B held keeps the field", 0x200, 0, 0, 0, 5, 0, 4, {}},
      {"released before, time left", 0x200, 1, 2, 0, 5, 1, 4, {}},
      {"released before, last frame", 0x200, 1, 1, 0, 5, 0, 4, {kEndEnter}},
      {"a release now at time up", 0x000, 0, 0, 0, 5, 0, 4, {kEndEnter}},
      {"a negative timer counts as up", 0x000, 0, 0xFFFFFFFD, 1, 5, 0xFFFFFFFD, 4, {kAirEndEnter}},
      {"the first hold frame plays the sound", 0x200, 0, 9, 0, 0, 8, 40, {kSound}},
      {"the sound after the end", 0x000, 1, 0, 0xFF, 1, 0, 40, {kAirEndEnter, kSound}},
  };
  // Both callbacks run every row, so the end entry must follow the airborne word and not which
  // callback is running.
  for (const u32 anim : {kHoldAnim, kAirHoldAnim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(anim);
      Down t;
      t.plant(anim, {kAirEndEnter, kEndEnter, kSound});
      t.stand_in_entries();
      t.set_word(0x65C, c.buttons);
      t.set_word(0x2348, c.released);
      t.set_word(0x2340, c.hold);
      t.set_word(0xE0, c.airborne);
      t.set_word(0x2350, c.sfx);
      t.run(anim);
      EXPECT_EQ(t.order(), c.calls);
      EXPECT_EQ(t.word(0x2340), c.hold_after);
      EXPECT_EQ(t.word(0x2350), c.sfx_after);
      // The note is sticky: holding B again does not clear it, and a release in this very frame
      // already counts for the end decision.
      EXPECT_EQ(t.word(0x2348), (c.released != 0 || c.buttons == 0) ? 1u : 0u);
      if (!t.f.calls_to(kSound).empty()) {
        const auto s = t.f.calls_to(kSound)[0];
        EXPECT_EQ(s.arg(3), kFighter);
        EXPECT_EQ(s.arg(4), 210081u);
        EXPECT_EQ(s.arg(5), 127u);
        EXPECT_EQ(s.arg(6), 64u);
      }
    }
  }
}

TEST(BriskoDownSpecial, HoldOrEndDecidesByTheTimerAndTheRelease) {
  // Holding on needs either time left or no noted release; ending needs the time up and a release.
  // The result in r3 is 1 for hold and 0 for end, and the hit frames use it to decide whether to
  // renew the field. Any nonzero note counts as a release, as 7 shows.
  struct Case {
    const char* what;
    u32 hold, released, airborne, result;
    std::vector<u32> calls;
    u32 state;
  };
  const std::vector<Case> cases = {
      {"time left, released", 1, 1, 0, 1, {kChangeMotionState, kAbsorbHit}, 368},
      {"time left in the air", 4, 0, 1, 1, {kChangeMotionState, kAbsorbHit}, 373},
      {"time up, B held", 0, 0, 0, 1, {kChangeMotionState, kAbsorbHit}, 368},
      {"time up, released", 0, 1, 0, 0, {kEndEnter}, 0},
      {"negative time, released, in the air", 0x80000000, 7, 1, 0, {kAirEndEnter}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Down t;
    t.plant(kGroundOrAir, {kAirEndEnter, kEndEnter, kChangeMotionState, kAbsorbHit});
    t.set_word(0x2340, c.hold);
    t.set_word(0x2348, c.released);
    t.set_word(0xE0, c.airborne);
    t.f.cpu().regs.gpr[3] = 0x5A5A5A5A;
    t.run(kGroundOrAir);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(t.order(), c.calls);
    // The hold is entered by a direct state change and absorb hit, while an end goes through the
    // end entry, so only hold rows have a change to inspect.
    if (c.state != 0) {
      expect_change(t.state_changes().at(0), c.state, 2, 0.0);
      EXPECT_EQ(t.f.calls_to(kAbsorbHit).at(0).arg(4), kAttrs + 0x98);
    }
    EXPECT_EQ(t.word(0x2340), c.hold);  // not counted here
  }
}

TEST(BriskoDownSpecial, TurnFramesFlipOnceAndRotateThePart) {
  // The turn timer drops on each frame, even below zero: 0xFFFFFFF0 becomes 0xFFFFFFEF. The facing
  // is negated once, when the counted timer has reached the attribute at 0x78 and the word at
  // 0x2200 is still zero; that word then becomes 1. A counted timer of zero or less also calls the
  // decision, which can fall on the same frame as the flip, as 1 to 0 shows.
  struct Case {
    const char* what;
    u32 turn, flipped, hold;
    f32 facing;
    u32 turn_after, flipped_after;
    f32 facing_after;
    bool decides;
  };
  // Turn frames 7: the flip comes when the counted timer is 7 or less.
  const std::vector<Case> cases = {
      {"before the flip", 9, 0, 3, 1.0f, 8, 0, 1.0f, false},
      {"the flip", 8, 0, 3, 1.0f, 7, 1, -1.0f, false},
      {"flipped already", 5, 1, 3, -1.0f, 4, 1, -1.0f, false},
      {"a flag of 2 is no flip", 5, 2, 3, -1.0f, 4, 2, -1.0f, false},
      {"the last frame", 1, 1, 3, -1.0f, 0, 1, -1.0f, true},
      {"flip and last frame at once", 1, 0, 0, 1.0f, 0, 1, -1.0f, true},
      {"run out long ago", 0xFFFFFFF0, 1, 0, 1.0f, 0xFFFFFFEF, 1, 1.0f, true},
  };
  for (const u32 anim : {kTurnAnim, kAirTurnAnim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(anim);
      Down t;
      t.plant(anim, {kGetRotZ, kRotY, kGroundOrAir, kSound});
      // The rotation starts from the value the getter returns, so a fixed 0.3 makes the expected
      // result computable.
      t.f1_answer(kGetRotZ, 0.3f);
      t.set_word(0x65C, 0x0200);
      t.set_word(0x2344, c.turn);
      t.set_word(0x2200, c.flipped);
      t.set_word(0x2340, c.hold);
      t.set_field(0x2C, c.facing);
      t.set_word(0x2350, 5);
      t.run(anim);
      std::vector<u32> calls{kGetRotZ, kRotY};
      // The decision comes after the rotation, so the part is turned on the last frame too.
      if (c.decides) calls.push_back(kGroundOrAir);
      EXPECT_EQ(t.order(), calls);  // no looping sound in a turn
      EXPECT_EQ(t.word(0x2344), c.turn_after);
      EXPECT_EQ(t.word(0x2200), c.flipped_after);
      EXPECT_EQ(t.field(0x2C), c.facing_after);
      // The hold time keeps running during a turn, so a long turn can use it up before the
      // decision reads it.
      EXPECT_EQ(t.word(0x2340), c.hold - (c.hold > 0 ? 1 : 0));
      // A turn leaves the sound counter where it was, so the loop goes on from there in the next
      // hold.
      EXPECT_EQ(t.word(0x2350), 5u);
      const auto get = t.f.calls_to(kGetRotZ).at(0);
      EXPECT_EQ(get.arg(3), kFighter);
      EXPECT_EQ(get.arg(4), 0u);
      const auto set = t.f.calls_to(kRotY).at(0);
      EXPECT_EQ(set.arg(3), kFighter);
      EXPECT_EQ(set.arg(4), 0u);
      // One fused rounding of 0.3 - 0.0174532924 x (180 / 7).
      const f32 step = 180.0f / 7.0f;
      EXPECT_EQ(set.farg(1), f64(std::fmaf(-0.0174532924f, step, 0.3f)));
      if (c.decides) {
        EXPECT_EQ(t.f.calls_to(kGroundOrAir)[0].arg(3), kGObj);
      }
    }
  }
}

TEST(BriskoDownSpecial, TurnStepRoundsOnceAndNotesTheRelease) {
  // A step whose unfused product and difference round apart from the fused one.
  Down t;
  t.plant(kTurnAnim, {kGetRotZ, kRotY, kGroundOrAir});
  t.attr(0x78, 3.0f);
  // With 3 turn frames the step is 180 / 3 = 60 degrees, and 60 x 0.0174532924 is about
  // 1.04719754. Rounded to a single, that product equals this start value and the difference would
  // be 0; the fused form keeps the product exact and leaves about 3.7e-8.
  const f32 r = 1.0471976f;
  t.f1_answer(kGetRotZ, r);
  t.set_word(0x65C, 0);
  // Counted to 8, the timer is still above the 3 turn frames, so neither the flip nor the decision
  // takes part here.
  t.set_word(0x2344, 9);
  t.run(kTurnAnim);
  EXPECT_EQ(t.word(0x2348), 1u);
  const f64 got = t.f.calls_to(kRotY).at(0).farg(1);
  EXPECT_EQ(got, f64(std::fmaf(-0.0174532924f, 60.0f, r)));
  // Narrowing to a single and back must change nothing, which rules out a result left at double
  // precision.
  EXPECT_EQ(got, f64(f32(got)));  // a single
}

// Where the ground hit frame performs the decision in place, the air one
// calls it; both behave alike, so one table serves both (the decision's own
// sites are planted for the air one's call).
TEST(BriskoDownSpecial, HitFramesReturnToTheHoldOrEnd) {
  // Hold time, release and sound are stepped on each frame of the hit, whether or not the
  // animation is over. In the row with time left, 2 drops to 1, so the hold resumes although B is
  // up; in the row released now, 1 drops to 0 and the end follows. Only a return to the hold
  // removes the effects and spawns the field again.
  struct Case {
    const char* what;
    u32 frames_left, hold, buttons, released, airborne, sfx;
    std::vector<u32> calls;
    u32 state;
  };
  const std::vector<Case> cases = {
      {"frames left", 1, 4, 0x200, 0, 0, 9, {kFramesLeft}, 0},
      {"frames left, the sound due", 1, 4, 0x200, 0, 0, 1, {kFramesLeft, kSound}, 0},
      {"over, time left",
       0,
       2,
       0x000,
       0,
       0,
       9,
       {kFramesLeft, kChangeMotionState, kAbsorbHit, kEffectsOff, kAsyncSpawn},
       368},
      {"over in the air, B held",
       0,
       0,
       0x200,
       0,
       1,
       9,
       {kFramesLeft, kChangeMotionState, kAbsorbHit, kEffectsOff, kAsyncSpawn},
       373},
      {"over, time up, released now", 0, 1, 0x000, 0, 0, 9, {kFramesLeft, kEndEnter}, 0},
      {"over in the air, released before", 0, 0, 0x200, 1, 2, 1, {kFramesLeft, kAirEndEnter, kSound}, 0},
  };
  for (const u32 anim : {kHitAnim, kAirHitAnim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(anim);
      Down t;
      if (anim == kHitAnim) {
        t.plant(anim, {kFramesLeft, kAirEndEnter, kEndEnter, kChangeMotionState, kAbsorbHit, kEffectsOff, kAsyncSpawn,
                       kSound});
      } else {
        // The last argument keeps the decision running for real, so its own calls appear in the
        // order where the call to it would stand.
        t.plant(anim, {kFramesLeft, kGroundOrAir, kEffectsOff, kAsyncSpawn, kSound}, {kGroundOrAir});
        t.plant(kGroundOrAir, {kAirEndEnter, kEndEnter, kChangeMotionState, kAbsorbHit});
      }
      t.stand_in_entries();
      t.answer(kFramesLeft, c.frames_left);
      t.set_word(0x2340, c.hold);
      t.set_word(0x65C, c.buttons);
      t.set_word(0x2348, c.released);
      t.set_word(0xE0, c.airborne);
      t.set_word(0x2350, c.sfx);
      // Bit 0x80 starts clear with the other bits set, so the spawn happens on a return to the
      // hold and must give 0xFF.
      t.set_byte(0x2219, 0x7F);
      t.run(anim);
      EXPECT_EQ(t.order(), c.calls);
      EXPECT_EQ(t.word(0x2340), c.hold - (c.hold > 0 ? 1 : 0));
      EXPECT_EQ(t.word(0x2348), (c.released != 0 || c.buttons == 0) ? 1u : 0u);
      // A return to the hold leaves the counter running, 9 to 8, where the end of the start clears
      // it.
      EXPECT_EQ(t.word(0x2350), c.sfx == 1 ? 40u : c.sfx - 1);
      if (c.state != 0) {
        expect_change(t.state_changes().at(0), c.state, 2, 0.0);
        EXPECT_EQ(t.f.calls_to(kAbsorbHit).at(0).arg(4), kAttrs + 0x98);
        EXPECT_EQ(t.f.calls_to(kEffectsOff).at(0).arg(3), kGObj);
        EXPECT_EQ(t.f.calls_to(kAsyncSpawn).at(0).arg(6), 1264u);
        EXPECT_EQ(t.byte(0x2219), 0xFF);
        EXPECT_EQ(t.word(0x21D4), kPauseAll);
        EXPECT_EQ(t.word(0x21D8), kResumeAll);
      }
    }
  }
}

TEST(BriskoDownSpecial, AbsorbHealsClampsReportsAndReacts) {
  // The heal is damage times ratio cut to a whole number, taken off the percent: 50.5 - 26 = 24.5,
  // reported as 24. When the heal exceeds the percent, the percent becomes 0 and the old percent,
  // cut to a whole number, is reported: 10 for 10.75. A damage of -3 at 2.0 gives a heal of -6, so
  // 50 becomes 56. The hit state is chosen by the airborne word, not by the state being left.
  struct Case {
    const char* what;
    u32 damage;
    f32 ratio, percent;
    u32 state;
    // The attribute at 0x7C is 5.5, and a hit already running is left alone up to and including
    // that frame. 5.75 restarts it, and so does a frame that is not a number, because it does not
    // compare as less or equal.
    f32 frame;
    u32 airborne;
    f32 percent_after;
    u32 reported_percent, reported_heal;
    u32 change;
  };
  const std::vector<Case> cases = {
      {"13 at 2.0 heals 26", 13, 2.0f, 50.5f, 368, 0.0f, 0, 24.5f, 24, 26, 369},
      {"6.5 truncates to 6", 13, 0.5f, 50.0f, 368, 0.0f, 1, 44.0f, 44, 6, 374},
      {"a heal beyond the percent clamps", 13, 2.0f, 10.75f, 368, 0.0f, 0, 0.0f, 0, 10, 369},
      {"exactly to zero", 13, 2.0f, 26.0f, 373, 0.0f, 0, 0.0f, 0, 26, 369},
      {"a negative damage wounds", 0xFFFFFFFD, 2.0f, 50.0f, 368, 0.0f, 0, 56.0f, 56, 0xFFFFFFFA, 369},
      {"early in the ground hit", 13, 2.0f, 50.0f, 369, 5.5f, 0, 24.0f, 24, 26, 0},
      {"early in the air hit", 13, 2.0f, 50.0f, 374, 0.25f, 1, 24.0f, 24, 26, 0},
      {"late in the hit restarts it", 13, 2.0f, 50.0f, 369, 5.75f, 1, 24.0f, 24, 26, 374},
      {"a hit frame of not a number restarts", 13, 2.0f, 50.0f, 374, kNaN, 0, 24.0f, 24, 26, 369},
  };
  // A slot of 0x85 would turn negative if its byte were sign-extended. 0xF7 and 0x08 are
  // complements, so only a read of bit 0x08 alone gives flags 0 and 1.
  for (const auto& [slot_byte, flag_byte, flag] :
       {std::tuple{u8{0x85}, u8{0xF7}, 0u}, std::tuple{u8{2}, u8{0x08}, 1u}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(flag);
      Down t;
      t.plant(kDecide, {kAbsorbHeal, kSetHP, kHealed, kChangeMotionState, kAbsorbHit});
      t.f1_answer(kAbsorbHeal, c.ratio);
      t.set_word(0x1A44, c.damage);
      t.set_field(0x1830, c.percent);
      t.set_field(0x1A40, -1.0f);
      t.set_field(0x2C, 1.0f);
      t.set_word(0x10, c.state);
      t.set_field(0x894, c.frame);
      t.set_word(0xE0, c.airborne);
      t.set_byte(0xC, slot_byte);
      t.set_byte(0x221F, flag_byte);
      t.run(kDecide);
      EXPECT_EQ(t.f.calls_to(kAbsorbHeal).at(0).arg(3), kFighter);
      EXPECT_EQ(t.field(0x1830), c.percent_after);
      // The facing is copied from 0x1A40 on every absorb, including those that leave the hit state
      // running.
      EXPECT_EQ(t.field(0x2C), -1.0f);
      const auto hp = t.f.calls_to(kSetHP).at(0);
      EXPECT_EQ(hp.arg(3), slot_byte);
      EXPECT_EQ(hp.arg(4), flag);
      EXPECT_EQ(hp.arg(5), c.reported_percent);
      const auto healed = t.f.calls_to(kHealed).at(0);
      EXPECT_EQ(healed.arg(3), slot_byte);
      EXPECT_EQ(healed.arg(4), flag);
      EXPECT_EQ(healed.arg(5), c.reported_heal);
      // Within the early part of a hit the heal and both reports still happen, but there is
      // neither a state change nor a new absorb hit.
      if (c.change == 0) {
        EXPECT_TRUE(t.state_changes().empty());
        EXPECT_TRUE(t.f.calls_to(kAbsorbHit).empty());
      } else {
        expect_change(t.state_changes().at(0), c.change, 2, 0.0);
        EXPECT_EQ(t.f.calls_to(kAbsorbHit).at(0).arg(3), kGObj);
        EXPECT_EQ(t.f.calls_to(kAbsorbHit).at(0).arg(4), kAttrs + 0x98);
      }
    }
  }
}

TEST(BriskoDownSpecial, AirPhysicsFloatThenFall) {
  // The flag marks the callbacks that also record the absorb, which they do last, after the
  // movement.
  struct Case {
    u32 fn;
    bool record;
  };
  const Case fns[] = {
      {0x8011A108, false}, {0x8011B30C, false}, {0x8011A474, true}, {0x8011A95C, true}, {0x8011AF1C, true}};
  for (const Case& fn : fns) {
    // A nonzero float time is counted and suppresses the fall, so a timer of 1 becomes 0 and
    // gravity starts on the next frame. The test is for zero, not for sign: 0xFFFFFFFF still
    // floats and becomes 0xFFFFFFFE.
    for (const u32 timer : {3u, 1u, 0u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(fn.fn);
      SCOPED_TRACE(timer);
      Down t;
      t.plant(fn.fn, {kCommonFall, kQuickAir, kAbsorbRecord});
      t.set_word(0x234C, timer);
      t.set_field(0x170, 2.75f);
      t.run(fn.fn);
      std::vector<u32> calls;
      if (timer == 0) calls.push_back(kCommonFall);
      calls.push_back(kQuickAir);
      if (fn.record) calls.push_back(kAbsorbRecord);
      EXPECT_EQ(t.order(), calls);
      EXPECT_EQ(t.word(0x234C), timer == 0 ? 0u : timer - 1);
      if (timer == 0) {
        const auto fall = t.f.calls_to(kCommonFall)[0];
        EXPECT_EQ(fall.arg(3), kFighter);
        // The first value is the attribute at 0x8C and the second is the fighter's field at 0x170.
        // Both are exact in binary, so equality holds without a tolerance.
        EXPECT_EQ(fall.farg(1), 0.0625);
        EXPECT_EQ(fall.farg(2), 2.75);
      }
      EXPECT_EQ(t.f.calls_to(kQuickAir).at(0).arg(3), kFighter);
      if (fn.record) {
        EXPECT_EQ(t.f.calls_to(kAbsorbRecord).at(0).arg(3), kGObj);
      }
    }
  }
}

TEST(BriskoDownSpecial, GroundPhysicsAddTheAbsorbRecordInHoldTurnAndHit) {
  // The ground callbacks have no float time to count; they differ only in whether the absorb
  // record follows the ground step.
  for (const auto& [fn, record] :
       {std::pair{0x8011A0E8u, false}, std::pair{0x8011B2ECu, false}, std::pair{0x8011A440u, true},
        std::pair{0x8011A928u, true}, std::pair{0x8011AEE8u, true}}) {
    SCOPED_TRACE(fn);
    Down t;
    t.plant(fn, {kGroundStep, kAbsorbRecord});
    t.run(fn);
    std::vector<u32> calls{kGroundStep};
    if (record) calls.push_back(kAbsorbRecord);
    EXPECT_EQ(t.order(), calls);
    EXPECT_EQ(t.f.calls_to(kGroundStep).at(0).arg(3), kGObj);
    if (record) {
      EXPECT_EQ(t.f.calls_to(kAbsorbRecord).at(0).arg(3), kGObj);
    }
  }
}

TEST(BriskoDownSpecial, CollisionsSwapWithTheTwinKeepingTheFrame) {
  // Each collision callback asks one ground question and, if the answer calls for it, runs its
  // change function. That function moves the fighter to air or ground, enters the twin state at
  // the current frame, limits the drift on landing, and creates the absorb hit again for hold and
  // hit. The end pair passes different flags from the others.
  struct Case {
    const char* what;
    u32 coll, change, twin, flags;
    bool to_air, hit;
  };
  const std::vector<Case> cases = {
      {"start to air", 0x8011A168, 0x8011A1E0, 372, 0x0C4C5082, true, false},
      {"start to ground", 0x8011A1A4, 0x8011A240, 367, 0x0C4C5082, false, false},
      {"hold to air", 0x8011A4E8, 0x8011A560, 373, 0x0C4C5082, true, true},
      {"hold to ground", 0x8011A524, 0x8011A5D4, 368, 0x0C4C5082, false, true},
      {"turn to air", 0x8011A9D0, 0x8011AA48, 376, 0x0C4C5082, true, false},
      {"turn to ground", 0x8011AA0C, 0x8011AAA8, 371, 0x0C4C5082, false, false},
      {"hit to air", 0x8011AF90, 0x8011B008, 374, 0x0C4C5082, true, true},
      {"hit to ground", 0x8011AFCC, 0x8011B07C, 369, 0x0C4C5082, false, true},
      {"end to air", 0x8011B36C, 0x8011B3E4, 375, 0x0C4C5080, true, false},
      {"end to ground", 0x8011B3A8, 0x8011B444, 370, 0x0C4C5080, false, false},
  };
  for (const Case& c : cases) {
    for (const bool changes : {false, true}) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(changes);
      Down t;
      const u32 test = c.to_air ? kOnGround : kLanded;
      // The change function is named again in the last argument so that it really runs; its
      // callees are planted on the next line and show up in the order in its place.
      t.plant(c.coll, {test, c.change}, {c.change});
      t.plant(c.change, {kToAir, kToGround, kChangeMotionState, kClampDrift, kAbsorbHit});
      // Going to air needs a zero answer, landing a nonzero one. 0x100 is nonzero only when the
      // whole word is tested, since its low byte is 0.
      t.answer(test, c.to_air ? (changes ? 0 : 1) : (changes ? 0x100 : 0));
      t.set_field(0x894, 12.375f);
      // Each word gets a value made from its own offset, so a cleared, counted or swapped timer
      // would show after the change.
      for (u32 off = 0x2340; off <= 0x2350; off += 4) t.set_word(off, 0xC0DE0000 + off);
      t.run(c.coll);
      EXPECT_EQ(t.f.calls_to(test).at(0).arg(3), kGObj);
      if (!changes) {
        EXPECT_EQ(t.order(), (std::vector<u32>{test}));
        continue;
      }
      std::vector<u32> calls{test, c.to_air ? kToAir : kToGround, kChangeMotionState};
      if (!c.to_air) calls.push_back(kClampDrift);
      if (c.hit) calls.push_back(kAbsorbHit);
      EXPECT_EQ(t.order(), calls);
      EXPECT_EQ(t.f.calls_to(c.to_air ? kToAir : kToGround).at(0).arg(3), kFighter);
      if (!c.to_air) {
        EXPECT_EQ(t.f.calls_to(kClampDrift).at(0).arg(3), kFighter);
      }
      if (c.hit) {
        EXPECT_EQ(t.f.calls_to(kAbsorbHit).at(0).arg(4), kAttrs + 0x98);
      }
      // 12.375 is the animation frame planted at 0x894; the twin has to go on from it and not from
      // 0.
      expect_change(t.state_changes().at(0), c.twin, c.flags, 12.375);
      for (u32 off = 0x2340; off <= 0x2350; off += 4) EXPECT_EQ(t.word(off), 0xC0DE0000 + off);
    }
  }
}

TEST(BriskoDownSpecial, EndStatesLowerTheFieldAndReturnToIdle) {
  for (const auto& [entry, id] : {std::pair{kEndEnter, 370u}, std::pair{kAirEndEnter, 375u}}) {
    Down t;
    t.plant(entry, {kChangeMotionState, kAbsorbHit});
    t.run(entry);
    // The absorb hit is planted but must not be called, since the end states no longer absorb.
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState}));
    expect_change(t.state_changes().at(0), id, 0, 0.0);
  }
  for (const u32 anim : {kEndAnim, kAirEndAnim}) {
    for (const u32 left : {1u, 0u}) {
      Down t;
      t.plant(anim, {kFramesLeft, kEffectsOff, kIdleOrFall});
      t.answer(kFramesLeft, left);
      t.run(anim);
      // With frames left the callback does nothing more. At the end the effects go first, before
      // the call that leaves the state.
      const std::vector<u32> calls =
          left ? std::vector<u32>{kFramesLeft} : std::vector<u32>{kFramesLeft, kEffectsOff, kIdleOrFall};
      EXPECT_EQ(t.order(), calls);
      if (!left) {
        EXPECT_EQ(t.f.calls_to(kEffectsOff)[0].arg(3), kGObj);
        EXPECT_EQ(t.f.calls_to(kIdleOrFall)[0].arg(3), kGObj);
      }
    }
  }
  // The empty input callbacks store nothing and call nothing.
  for (const u32 iasa : {0x8011A0E0u, 0x8011A0E4u, 0x8011A438u, 0x8011A43Cu, 0x8011A920u, 0x8011A924u, 0x8011AEE0u,
                         0x8011AEE4u, 0x8011B2E4u, 0x8011B2E8u}) {
    Down t;
    t.run(iasa);
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_brisko_down_special_test
