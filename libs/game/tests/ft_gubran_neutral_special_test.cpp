// Gubran's charged punch on the port fixture, case by case: the entries'
// choice between the start and the full-charge punch by an exact equality of
// the stored charge (and their orders of stores); the loop's count on a frame
// of exactly 0.0 of either sign, its signed full-charge test and the charge
// written back; the loop's dodge, release and cancel input, with the release
// and the cancel state in one call from two call sites; the punches' effect
// step, the base damage truncated toward zero (-1 keeps the base untaken),
// the charge's low-word product, the forward speed as two single products,
// and the ends' clearing order and zero test of either sign.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_neutral_special_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Entry points of the routines under test, each handed to run() by address. The two destroyers sit
// 0x20 apart and differ in what they do with the stored charge, as the last punch test shows.
constexpr u32 kEnter = 0x8010E574, kAirEnter = 0x8010E69C, kStartAnim = 0x8010E7B4, kLoopAnim = 0x8010E840;
constexpr u32 kCancelAnim = 0x8010E8E0, kPunchAnim = 0x8010E930, kFullAnim = 0x8010EB0C;
constexpr u32 kAirStartAnim = 0x8010EC5C, kAirLoopAnim = 0x8010ECE8, kAirCancelAnim = 0x8010ED88;
constexpr u32 kAirPunchAnim = 0x8010EDD8, kAirFullAnim = 0x8010EF7C, kLoopIasa = 0x8010F098;
constexpr u32 kAirLoopIasa = 0x8010F1E8, kDestroy = 0x8010FAD0, kDestroyPlus = 0x8010FAF0;

// Callees planted around the routines under test. Where a routine branches on a callee's result,
// the test sets that result with answer(); otherwise it checks which callees ran, in what order
// and with which arguments.
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kSpecialFall = 0x80096900, kToGround = 0x8007D7FC, kSpawn = 0x8005FDDC, kColour = 0x800BFFD0;
constexpr u32 kDodge = 0x8009917C, kDamage = 0x8007ABD0, kDestroyAll = 0x8005B880, kGroundPhys = 0x80084F3C;
constexpr u32 kAirPhys = 0x80084EEC, kGroundStep = 0x80082708, kGroundStep2 = 0x800827A0, kAirStep = 0x80081D0C;
constexpr u32 kToAir = 0x8007D5D4;

// These three data addresses and four routine addresses are expected values or memory operands
// here, not planted calls. kDestroyN equals kDestroy, so the callback stored at +0x21F0 is the
// destroyer that leaves the stored charge alone.
constexpr u32 kCleanup = 0x8010D774, kDestroyN = 0x8010FAD0, kPause = 0x8005BA40, kResume = 0x8005BAC4;
constexpr u32 kAttrs = 0x80646000, kParts = 0x80647000, kJoint0 = 0x80647100;

// The order is part of the expectation, because store_offsets() results are compared element by
// element. Swapping two entries would fail the tests even though the memory afterwards would be
// the same.
const std::vector<u32> kCallbackSet = {0x21DC, 0x21E4, 0x21F0, 0x21D4, 0x21D8};

// Joins expected store lists so that a test can spell a sequence as head, middle and tail. The
// left list is taken by value, so a constant such as kCallbackSet can stand on either side
// unchanged.
std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Fixture built by hand inside plain TEST bodies, one fresh object per case, so no memory, log or
// planted answer carries over from one loop pass to the next. The constructor's attribute values
// are defaults that single tests overwrite before run().
struct Neutral : ft_state_test::FighterStateFixture {
  Neutral() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // The first word of the parts table is a joint pointer. The effect test expects this very
    // value as an argument of the spawn, so both levels of the lookup must be filled in.
    f.set_u32(kParts, kJoint0);
    // Attributes as the tests use them: +0x2C is the full charge, +0x30 the damage per charge
    // step, +0x34 the speed per charge step and +0x38 the value that picks the ending of the air
    // punches.
    f.set_u32(kAttrs + 0x2C, 5);
    f.set_u32(kAttrs + 0x30, 4);
    f.set_f32(kAttrs + 0x34, 0.1f);
    f.set_f32(kAttrs + 0x38, 0.625f);
    // Non-zero patterns, for example 0xA5A5220C at +0x220C, make the entries' clearing visible; on
    // zeroed memory a missing store would leave the same final words.
    for (u32 o = 0x2200; o <= 0x220C; o += 4) f.set_u32(kFighter + o, 0xA5A50000 | o);
    // The callback words start at a value that is neither zero nor an address from the set, so a
    // test can tell an untouched word from a cleared one and from an installed one.
    for (u32 o : {0x21D4u, 0x21D8u, 0x21DCu, 0x21E4u, 0x21F0u}) f.set_u32(kFighter + o, 0x5A5A5A5A);
  }
  // gtest requires a body before a fixture can be instantiated. It stays empty because the checks
  // live in the TEST that owns the object.
  void TestBody() override {}
  // Turns the fixture's store log into offsets from kFighter by reading the first eight characters
  // of each entry as a hexadecimal address. Order and repeats are kept, which lets a test see one
  // word written twice.
  std::vector<u32> store_offsets() {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // Checks the values behind kCallbackSet, while the order of the stores is checked separately
  // through store_offsets(). Two of the words, +0x21DC and +0x21E4, hold the same cleanup routine.
  void expect_callback_set() {
    EXPECT_EQ(word(0x21DC), kCleanup);
    EXPECT_EQ(word(0x21E4), kCleanup);
    EXPECT_EQ(word(0x21F0), kDestroyN);
    EXPECT_EQ(word(0x21D4), kPause);
    EXPECT_EQ(word(0x21D8), kResume);
  }
  // Checks a state change that starts from frame zero with no flags and no partner. Frame and
  // blend are compared as bit patterns, because an ordinary float comparison would accept -0.0 as
  // well.
  void expect_plain_change(const ft_state_test::StateChange& c, u32 state) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, 0u);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(bits(f32(c.frame)), 0u);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(bits(f32(c.blend)), 0u);
  }
};

TEST(GubranNeutralEnter, FullChargeByEqualityElseTheStartInOrder) {
  // A stored charge of 6 against a full charge of 5 still gives the start state, since the choice
  // is equality and not at least. Equal values of 0 or 0xFFFFFFFF give the full punch, so neither
  // is treated as a special mark.
  struct Case {
    u32 stored, full;
    bool full_punch;
  } const cases[] = {{5, 5, true},  {0, 0, true},           {4, 5, false},
                     {6, 5, false}, {0x80000005, 5, false}, {0xFFFFFFFF, 0xFFFFFFFF, true}};
  for (bool air : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(air) + " " + std::to_string(c.stored) + " " + std::to_string(c.full));
      Neutral t;
      const u32 fn = air ? kAirEnter : kEnter;
      if (air)
        t.plant(fn, {kChangeMotionState, kFirstFrame});
      else
        t.plant(fn, {kChangeMotionState, kToGround, kFirstFrame});
      t.f.set_u32(kFighter + 0x222C, c.stored);
      t.f.set_u32(kAttrs + 0x2C, c.full);
      // A non-zero start value separates the two entries: the ground entry must write +0.0 here,
      // the air entry must leave 6.5 standing.
      t.set_field(0x84, 6.5f);
      t.run(fn);
      const auto changes = t.state_changes();
      ASSERT_EQ(changes.size(), 1u);
      const u32 state = c.full_punch ? (air ? 378 : 373) : (air ? 374 : 369);
      t.expect_plain_change(changes[0], state);
      // The full punch moves the charge: +0x234C receives it before +0x222C is cleared. In the
      // other order the copy would read zero. The start path clears +0x234C and never writes
      // +0x222C, so a partial charge is kept for the loop to build on.
      const std::vector<u32> head =
          c.full_punch ? std::vector<u32>{0x2348, 0x234C, 0x222C} : std::vector<u32>{0x2348, 0x234C};
      // The ground entry's extra store to +0x84 falls after the shared block and before the
      // callback set; the air entry goes straight on to the callbacks.
      const std::vector<u32> tail = air ? kCallbackSet : std::vector<u32>{0x84} + kCallbackSet;
      // The exact sequence of the shared block: the four script words are cleared from the highest
      // address down, and +0x2354 is written before +0x2350.
      const std::vector<u32> middle = {0x220C, 0x2208, 0x2204, 0x2200, 0x2340, 0x2344, 0x2354, 0x2350};
      EXPECT_EQ(t.store_offsets(), head + middle + tail);
      EXPECT_EQ(t.word(0x2348), (c.full_punch ? 1u : 0u));
      EXPECT_EQ(t.word(0x234C), (c.full_punch ? c.stored : 0u));
      EXPECT_EQ(t.word(0x222C), (c.full_punch ? 0u : c.stored));
      for (u32 o = 0x2200; o <= 0x220C; o += 4) EXPECT_EQ(t.word(o), 0u);
      EXPECT_EQ(t.word(0x2340), 0u);
      EXPECT_EQ(t.word(0x2344), 0u);
      // Both base damages start at -1, the mark for a base not yet taken; the punch later replaces
      // it with the truncated hitbox damage.
      EXPECT_EQ(t.word(0x2350), 0xFFFFFFFFu);
      EXPECT_EQ(t.word(0x2354), 0xFFFFFFFFu);
      t.expect_callback_set();
      if (air) {
        EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
        EXPECT_EQ(t.field(0x84), 6.5f);
      } else {
        EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kToGround, kFirstFrame}));
        EXPECT_EQ(t.f.calls_to(kToGround)[0].arg(3), kFighter);
        EXPECT_EQ(bits(t.field(0x84)), 0u);
      }
      EXPECT_EQ(t.f.calls_to(kFirstFrame)[0].arg(3), kGObj);
    }
  }
}

TEST(GubranNeutralLoop, CountsOnlyOnFrameZeroAndEndsAtTheFullChargeSigned) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // With full charge 5, a stored 4 counts to 5 and ends, and 7 counts to 8 and is written back as
  // 5. 0x7FFFFFFF counts to 0x80000000, which is negative when signed and so stays below 5. With
  // full charge 0xFFFFFFFF, that is -1, a count of 1 already ends.
  struct Case {
    f32 frame;
    u32 stored, full;
    u32 after;
    bool ends;
  } const cases[] = {
      {0.0f, 3, 5, 4, false},
      {-0.0f, 3, 5, 4, false},
      {1e-45f, 3, 5, 3, false},
      {nan, 3, 5, 3, false},
      {0.0f, 4, 5, 5, true},
      {0.0f, 7, 5, 5, true},
      {0.0f, 0x7FFFFFFF, 5, 0x80000000, false},
      {0.0f, 0, 0xFFFFFFFF, 0xFFFFFFFF, true},
  };
  for (bool air : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(air) + " " + std::to_string(c.frame) + " " + std::to_string(c.stored));
      Neutral t;
      const u32 fn = air ? kAirLoopAnim : kLoopAnim;
      const u32 end = air ? kFall : kIdle;
      t.plant(fn, {kColour, end});
      // The count depends on this frame being equal to zero. -0.0 passes that comparison, while
      // the smallest denormal, 1e-45f, and a NaN do not, so the charge stays at 3 for both.
      t.set_field(0x894, c.frame);
      t.f.set_u32(kFighter + 0x222C, c.stored);
      t.f.set_u32(kAttrs + 0x2C, c.full);
      t.run(fn);
      EXPECT_EQ(t.word(0x222C), c.after);
      if (!c.ends) {
        // Counting alone makes no call and leaves the callbacks in place; the colour call and the
        // change to idle or fall belong to the full charge.
        EXPECT_TRUE(t.f.calls().empty());
        EXPECT_EQ(t.word(0x21F0), 0x5A5A5A5Au);
        continue;
      }
      EXPECT_EQ(t.order(), (std::vector<u32>{kColour, end}));
      const auto colour = t.f.calls_to(kColour)[0];
      EXPECT_EQ(colour.arg(3), kFighter);
      EXPECT_EQ(colour.arg(4), 57u);
      EXPECT_EQ(colour.arg(5), 0u);
      EXPECT_EQ(t.f.calls_to(end)[0].arg(3), kGObj);
      // +0x222C appears twice because the incremented count is stored first and the full charge is
      // then stored over it. Stored 4 writes 5 twice, stored 7 writes 8 and then 5.
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x222C, 0x222C, 0x21F0, 0x21D4, 0x21D8}));
      EXPECT_EQ(t.word(0x21F0), 0u);
      EXPECT_EQ(t.word(0x21D4), 0u);
      EXPECT_EQ(t.word(0x21D8), 0u);
      // Leaving the loop clears three of the five callback words. This one keeps its pattern, so
      // the ending is not the reverse of the whole set.
      EXPECT_EQ(t.word(0x21DC), 0x5A5A5A5Au);
    }
  }
}

TEST(GubranNeutralLoop, InputReleasesAndCancelsFromTwoCallSites) {
  // Input bit 0x200 releases the punch at any frame; bit 0x80000000 sets the cancel word, which
  // takes effect on a frame equal to zero. At frame 2.0 the word becomes 1 with no state change.
  // The input 0x7FFFFDFF holds neither bit, yet it cancels because the word was already 0x100, and
  // that value is kept.
  struct Case {
    u32 dodge, input, cancel_before;
    f32 frame;
    bool release, cancel;
    u32 cancel_after;
  } const cases[] = {
      {1, 0x80000200, 0, 0.0f, false, false, 0}, {0x80000000, 0x200, 0, 0.0f, false, false, 0},
      {0, 0x200, 0, 1.0f, true, false, 0},       {0, 0x80000000, 0, 2.0f, false, false, 1},
      {0, 0x80000000, 0, 0.0f, false, true, 1},  {0, 0x80000200, 0, -0.0f, true, true, 1},
      {0, 0x200, 1, 0.0f, true, true, 1},        {0, 0x7FFFFDFF, 0x100, 0.0f, false, true, 0x100},
      {0, 0, 0, 0.0f, false, false, 0},
  };
  for (bool air : {false, true}) {
    for (const Case& c : cases) {
      // The air routine makes no dodge call, so rows with a dodge answer have no meaning for it
      // and are skipped.
      if (air && c.dodge != 0) continue;
      SCOPED_TRACE(std::to_string(air) + " " + std::to_string(c.input) + " " + std::to_string(c.frame));
      Neutral t;
      const u32 fn = air ? kAirLoopIasa : kLoopIasa;
      if (air)
        t.plant(fn, {kChangeMotionState, kFirstFrame, kChangeMotionState});
      else
        t.plant(fn, {kDodge, kChangeMotionState, kFirstFrame, kChangeMotionState});
      // Index of the release's state change among the planted call sites. On the ground the dodge
      // call takes site 0 and pushes it to 1; the cancel's state change follows two sites later,
      // after the first-frame call.
      const u32 first = air ? 0 : 1;
      t.answer(kDodge, c.dodge);
      t.f.set_u32(kFighter + 0x668, c.input);
      t.f.set_u32(kFighter + 0x2340, c.cancel_before);
      // Distinct values in source and destination show whether the release moved the charge:
      // afterwards +0x234C holds 3 and +0x222C holds 0, otherwise 0x77 and 3 remain.
      t.f.set_u32(kFighter + 0x222C, 3);
      t.f.set_u32(kFighter + 0x234C, 0x77);
      t.set_field(0x894, c.frame);
      t.run(fn);
      if (!air) {
        EXPECT_EQ(t.f.calls_to(kDodge)[0].arg(3), kGObj);
      }
      const auto changes = t.state_changes();
      // Release and cancel are not exclusive. The row with input 0x80000200 at frame -0.0 expects
      // two state changes from one run, the release first and the cancel second.
      ASSERT_EQ(changes.size(), u32(c.release) + u32(c.cancel));
      // The expected stores are gathered in execution order: the release's charge move and
      // callbacks, then the cancel word, then the cancel's callbacks. A run that does both
      // therefore installs the callback set twice.
      std::vector<u32> stores;
      std::size_t i = 0;
      if (c.release) {
        t.expect_plain_change(changes[i], air ? 377 : 372);
        // Both changes call the same routine, so the return address is what tells the release's
        // call site from the cancel's.
        EXPECT_EQ(changes[i].lr, t.site(fn, first));
        ++i;
        stores = std::vector<u32>{0x234C, 0x222C} + kCallbackSet;
        EXPECT_EQ(t.word(0x234C), 3u);
        EXPECT_EQ(t.word(0x222C), 0u);
        EXPECT_EQ(t.f.calls_to(kFirstFrame).size(), 1u);
      } else {
        EXPECT_EQ(t.word(0x234C), 0x77u);
        EXPECT_EQ(t.word(0x222C), 3u);
        EXPECT_TRUE(t.f.calls_to(kFirstFrame).empty());
      }
      // The cancel word is stored when the input bit is down, not whenever a cancel happens. The
      // rows that cancel through an earlier non-zero value expect no store here.
      if (c.dodge == 0 && (c.input >> 31) != 0) stores = stores + std::vector<u32>{0x2340};
      if (c.cancel) {
        t.expect_plain_change(changes[i], air ? 376 : 371);
        EXPECT_EQ(changes[i].lr, t.site(fn, first + 2));
        stores = stores + kCallbackSet;
      }
      if (c.dodge == 0 && (c.release || c.cancel)) t.expect_callback_set();
      // A non-zero dodge answer stops the routine before the input is looked at, so the cancel
      // word must keep its old value even with both input bits down.
      EXPECT_EQ(t.word(0x2340), (c.dodge != 0 ? c.cancel_before : c.cancel_after));
      EXPECT_EQ(t.store_offsets(), stores);
    }
  }
}

TEST(GubranNeutralStates, StartAndCancelEndAtTheirAnimationsEnd) {
  // A row with end 0 goes on to another state, the start to its loop; a row with an end address
  // leaves through that call, and its state of 0 is not read.
  struct Case {
    u32 fn, state, end;
  } const cases[] = {
      {kStartAnim, 370, 0}, {kAirStartAnim, 375, 0}, {kCancelAnim, 0, kIdle}, {kAirCancelAnim, 0, kFall}};
  for (const Case& c : cases) {
    // Any non-zero answer means the animation is still running. 0x80000000 would be caught out by
    // a test for greater than zero on a signed value.
    for (u32 left : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(std::to_string(c.fn) + " " + std::to_string(left));
      Neutral t;
      if (c.end == 0)
        t.plant(c.fn, {kFramesLeft, kChangeMotionState});
      else
        t.plant(c.fn, {kFramesLeft, c.end});
      t.answer(kFramesLeft, left);
      t.run(c.fn);
      if (left != 0) {
        EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft}));
        EXPECT_TRUE(t.store_offsets().empty());
        continue;
      }
      if (c.end == 0) {
        ASSERT_EQ(t.state_changes().size(), 1u);
        t.expect_plain_change(t.state_changes()[0], c.state);
        EXPECT_EQ(t.store_offsets(), kCallbackSet);
        t.expect_callback_set();
      } else {
        EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, c.end}));
        EXPECT_EQ(t.f.calls_to(c.end)[0].arg(3), kGObj);
        EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21F0, 0x21D4, 0x21D8}));
        EXPECT_EQ(t.word(0x21DC), 0x5A5A5A5Au);
      }
    }
  }
}

// A product of two singles is exact in double precision, so the cast back rounds once, as a
// single-precision multiply does. Nesting two calls rounds after each product, which a bitwise
// comparison can tell from one final rounding.
f32 fmuls(f32 a, f32 b) { return f32(f64(a) * f64(b)); }

// The ground punch: effect step, damage step with the hit mark, forward speed.
TEST(GubranNeutralPunch, DamageFollowsTheChargeFromTheTruncatedBase) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // In the first row 7.9 becomes 7 and -2.5 becomes -2, and 3 * 4 adds 12, so the hits get 19 and
  // 10. The second row truncates -1.5 to -1, the same word as the untaken mark. The third keeps
  // its base of 9 despite a damage of 100. NaN and values out of range end at the integer limits.
  struct Case {
    u32 state;         // hitbox 0
    u32 base0, base1;  // +0x2350, +0x2354 before
    f32 d0, d1;        // hitbox damages
    u32 charge, per;   // +0x234C, A +0x30
    u32 want0, want1;  // +0x2350, +0x2354 after
  } const cases[] = {
      {1, 0xFFFFFFFF, 0xFFFFFFFF, 7.9f, -2.5f, 3, 4, 7, 0xFFFFFFFE},
      {0x80000000, 0xFFFFFFFF, 0xFFFFFFFF, -1.5f, 12.0f, 0, 4, 0xFFFFFFFF, 12},
      {1, 9, 0xFFFFFFFF, 100.0f, nan, 0x10000, 0x10001, 9, 0x80000000},
      {1, 0xFFFFFFFF, 0xFFFFFFFF, 3e9f, -3e9f, 1, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000},
  };
  for (bool air : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(air) + " " + std::to_string(c.d0));
      Neutral t;
      const u32 fn = air ? kAirPunchAnim : kPunchAnim;
      if (air)
        t.plant(fn, {kSpawn, kDamage, kDamage, kFramesLeft, kFall, kSpecialFall});
      else
        t.plant(fn, {kSpawn, kDamage, kDamage, kFramesLeft, kIdle});
      t.answer(kFramesLeft, 1);
      // Step 2 means the effect is already out, which keeps the spawn out of this test. With one
      // frame left the ending does not run either, so the remaining writes come from the damage
      // and speed steps.
      t.f.set_u32(kFighter + 0x2348, 2);
      t.f.set_u32(kFighter + 0x914, c.state);
      t.f.set_f32(kFighter + 0x920, c.d0);
      t.f.set_f32(kFighter + 0xA58, c.d1);
      t.f.set_u32(kFighter + 0x2350, c.base0);
      t.f.set_u32(kFighter + 0x2354, c.base1);
      t.f.set_u32(kFighter + 0x234C, c.charge);
      t.f.set_u32(kAttrs + 0x30, c.per);
      t.set_field(0x2C, -1.0f);
      t.set_field(0xEC, 8.0f);
      t.run(fn);
      EXPECT_EQ(t.word(0x2350), c.want0);
      EXPECT_EQ(t.word(0x2354), c.want1);
      // The product keeps its low 32 bits: 0x10000 * 0x10001 is 0x100010000 and leaves 0x10000.
      // The addition to the base wraps the same way, so 0x7FFFFFFF plus 0xFFFFFFFF gives
      // 0x7FFFFFFE.
      const u32 add = c.charge * c.per;
      const auto hits = t.f.calls_to(kDamage);
      ASSERT_EQ(hits.size(), 2u);
      EXPECT_EQ(hits[0].arg(3), kFighter + 0x914);
      EXPECT_EQ(hits[0].arg(4), c.want0 + add);
      EXPECT_EQ(hits[0].arg(5), kGObj);
      EXPECT_EQ(hits[0].lr, t.site(fn, 1));
      EXPECT_EQ(hits[1].arg(3), kFighter + 0xA4C);
      EXPECT_EQ(hits[1].arg(4), c.want1 + add);
      EXPECT_EQ(hits[1].arg(5), kGObj);
      EXPECT_EQ(hits[1].lr, t.site(fn, 2));
      EXPECT_TRUE(t.f.calls_to(kSpawn).empty());
      EXPECT_EQ(t.word(0x2348), 2u);
      // The air punch applies the damage but touches neither the hit mark nor the forward speed.
      if (air) {
        EXPECT_EQ(t.word(0x2344), 0u);
        EXPECT_EQ(t.field(0xEC), 8.0f);
      } else {
        EXPECT_EQ(t.word(0x2344), 2u);
        // The charge is converted as a signed integer and multiplied by the speed attribute first,
        // then by the facing; the expectation must keep this order and rounding to match bit for
        // bit.
        EXPECT_EQ(bits(t.field(0xEC)), bits(fmuls(-1.0f, fmuls(0.1f, f32(std::int32_t(c.charge))))));
      }
    }
  }
}

TEST(GubranNeutralPunch, InactiveHitboxLeavesDamageAndSpeedButALandedMarkSetsTheSpeed) {
  for (u32 mark : {0u, 1u, 2u}) {
    SCOPED_TRACE(mark);
    Neutral t;
    t.plant(kPunchAnim, {kSpawn, kDamage, kDamage, kFramesLeft, kIdle});
    t.answer(kFramesLeft, 1);
    t.f.set_u32(kFighter + 0x2348, 2);
    t.f.set_u32(kFighter + 0x914, 0);
    // Hitbox 1 is active on purpose: the damage step is gated by hitbox 0 alone, so neither hitbox
    // may receive damage here.
    t.f.set_u32(kFighter + 0xA4C, 1);
    t.f.set_u32(kFighter + 0x2344, mark);
    t.f.set_u32(kFighter + 0x234C, 3);
    t.f.set_u32(kFighter + 0x2350, 0xFFFFFFFF);
    t.set_field(0xEC, 8.0f);
    t.run(kPunchAnim);
    EXPECT_TRUE(t.f.calls_to(kDamage).empty());
    EXPECT_EQ(t.word(0x2350), 0xFFFFFFFFu);
    // Mark 1 asks for the speed and becomes 2 once it is set. Marks 0 and 2 leave both the mark
    // and the old speed of 8.0 alone, so the speed is written once per punch.
    EXPECT_EQ(t.word(0x2344), (mark == 1 ? 2u : mark));
    EXPECT_EQ(t.field(0xEC), (mark == 1 ? fmuls(1.0f, fmuls(0.1f, 3.0f)) : 8.0f));
  }
}

TEST(GubranNeutralPunch, EffectStepSpawnsOnceWithTheSituationsEffect) {
  // The step goes from 0 to 1 when the command word is non-zero, and step 1 spawns and becomes 2,
  // all within one call. The row that starts at 1 spawns without a command; 2 and 7 stay as they
  // are. The air effect 1225 needs the airborne word to be exactly 1, so 0x100 still picks 1224.
  struct Case {
    u32 command, step_before, airborne;
    bool spawn;
    u32 step_after, effect;
  } const cases[] = {
      {1, 0, 0, true, 2, 1224}, {0x80000000, 0, 1, true, 2, 1225}, {1, 0, 0x100, true, 2, 1224}, {0, 0, 1, false, 0, 0},
      {1, 2, 1, false, 2, 0},   {0, 1, 0, true, 2, 1224},          {1, 7, 0, false, 7, 0},
  };
  const u32 fns[] = {kPunchAnim, kFullAnim, kAirPunchAnim, kAirFullAnim};
  for (u32 fn : fns) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(fn) + " " + std::to_string(c.command) + " " + std::to_string(c.step_before));
      Neutral t;
      // One list covers all four punches, so it names callees that a given routine does not reach.
      t.plant(fn, {kSpawn, kDamage, kDamage, kFramesLeft, kIdle, kFall, kSpecialFall});
      t.answer(kFramesLeft, 1);
      t.answer(kSpawn, 0);
      t.f.set_u32(kFighter + 0x2200, c.command);
      t.f.set_u32(kFighter + 0x2348, c.step_before);
      t.f.set_u32(kFighter + 0xE0, c.airborne);
      t.run(fn);
      EXPECT_EQ(t.word(0x2348), c.step_after);
      const auto spawns = t.f.calls_to(kSpawn);
      ASSERT_EQ(spawns.size(), c.spawn ? 1u : 0u);
      if (!c.spawn) continue;
      EXPECT_EQ(spawns[0].arg(3), c.effect);
      EXPECT_EQ(spawns[0].arg(4), kGObj);
      EXPECT_EQ(spawns[0].arg(5), kJoint0);
      // The spawn is given the address of the facing field, not the facing value.
      EXPECT_EQ(spawns[0].arg(6), kFighter + 0x2C);
      EXPECT_FALSE(spawns[0].float_args());
    }
  }
}

TEST(GubranNeutralPunch, FullGroundPunchMarksAndSetsTheSpeedOnce) {
  Neutral t;
  // The damage routine is absent from this list because the full ground punch applies no charge
  // damage; it shares the hit mark and the speed step with the ordinary ground punch.
  t.plant(kFullAnim, {kSpawn, kFramesLeft, kIdle});
  t.answer(kFramesLeft, 1);
  t.f.set_u32(kFighter + 0x2348, 2);
  t.f.set_u32(kFighter + 0x914, 0x80000000);
  t.f.set_u32(kFighter + 0x234C, 5);
  t.f.set_f32(kAttrs + 0x34, 0.3f);
  t.set_field(0x2C, -1.0f);
  t.run(kFullAnim);
  EXPECT_TRUE(t.f.calls_to(kDamage).empty());
  EXPECT_EQ(t.word(0x2344), 2u);
  EXPECT_EQ(bits(t.field(0xEC)), bits(fmuls(-1.0f, fmuls(0.3f, 5.0f))));
  EXPECT_EQ(t.word(0x2350), 0u);
}

TEST(GubranNeutralPunch, ChargeZeroFacingLeftGivesMinusZeroSpeed) {
  Neutral t;
  t.plant(kPunchAnim, {kSpawn, kDamage, kDamage, kFramesLeft, kIdle});
  t.answer(kFramesLeft, 1);
  t.f.set_u32(kFighter + 0x2348, 2);
  t.f.set_u32(kFighter + 0x914, 1);
  t.f.set_u32(kFighter + 0x234C, 0);
  t.set_field(0x2C, -1.0f);
  t.run(kPunchAnim);
  // 0.1 * 0 is +0.0, and multiplying by a facing of -1 flips its sign. The bits are compared
  // because -0.0 and +0.0 are equal as floats.
  EXPECT_EQ(bits(t.field(0xEC)), 0x80000000u);
}

TEST(GubranNeutralPunch, EndsClearTheChargeAndCallbacksInOrder) {
  // The attribute matters to the air punches alone: zero of either sign ends in the plain fall,
  // any other tested value, even -2.5, in the special fall. The ground rows hold 0.625 and still
  // end in idle.
  struct Case {
    u32 fn;
    f32 helpless;
    u32 end;
  } const cases[] = {{kPunchAnim, 0.625f, kIdle},        {kFullAnim, 0.625f, kIdle},
                     {kAirPunchAnim, 0.0f, kFall},       {kAirPunchAnim, -0.0f, kFall},
                     {kAirFullAnim, -0.0f, kFall},       {kAirPunchAnim, 0.625f, kSpecialFall},
                     {kAirFullAnim, -2.5f, kSpecialFall}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fn) + " " + std::to_string(c.helpless));
    Neutral t;
    t.plant(c.fn, {kSpawn, kDamage, kDamage, kFramesLeft, kIdle, kFall, kSpecialFall});
    t.f.set_u32(kFighter + 0x2348, 2);
    t.f.set_u32(kFighter + 0x222C, 4);
    t.f.set_f32(kAttrs + 0x38, c.helpless);
    // No answer is set for the frames-left call here; the expected ending relies on the fixture's
    // default reading as zero frames left.
    t.run(c.fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, c.end}));
    // The charge is cleared before the three callback words.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x222C, 0x21F0, 0x21D4, 0x21D8}));
    EXPECT_EQ(t.word(0x222C), 0u);
    EXPECT_EQ(t.word(0x21DC), 0x5A5A5A5Au);
    const auto end = t.f.calls_to(c.end)[0];
    EXPECT_EQ(end.arg(3), kGObj);
    if (c.end == kSpecialFall) {
      EXPECT_EQ(end.arg(4), 1u);
      EXPECT_EQ(end.arg(5), 0u);
      EXPECT_EQ(end.arg(6), 1u);
      EXPECT_EQ(end.farg(1), 1.0);
      // The attribute reaches the special fall unchanged, sign included, widened from single to
      // double without loss.
      EXPECT_EQ(end.farg(2), f64(c.helpless));
    }
  }
}

TEST(GubranNeutralPunch, DestroyersClearTheChargeOnlyInThePlusForm) {
  // The plain destroyer is the one the callback set installs, so a charge of 0x80000001 survives
  // it. The plus form makes the same single call and also clears the charge.
  for (u32 fn : {kDestroy, kDestroyPlus}) {
    SCOPED_TRACE(fn);
    Neutral t;
    t.plant(fn, {kDestroyAll});
    t.f.set_u32(kFighter + 0x222C, 0x80000001);
    t.run(fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{kDestroyAll}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.word(0x222C), (fn == kDestroyPlus ? 0u : 0x80000001u));
  }
}

TEST(GubranNeutralStates, EmptyInterruptsAndPhysSteps) {
  // These eight routines must do nothing at all: no call and nothing in the log, which also rules
  // out a store that would leave a value unchanged.
  for (u32 fn :
       {0x8010F094u, 0x8010F1D8u, 0x8010F1E4u, 0x8010F31Cu, 0x8010F1DCu, 0x8010F1E0u, 0x8010F320u, 0x8010F324u}) {
    SCOPED_TRACE(fn);
    Neutral t;
    t.run(fn);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
  }
  // Each physics routine only forwards the object to one shared step, five to the ground step and
  // five to the air step.
  struct Case {
    u32 fn, step;
  } const cases[] = {{0x8010F328, kGroundPhys}, {0x8010F348, kGroundPhys}, {0x8010F368, kGroundPhys},
                     {0x8010F388, kGroundPhys}, {0x8010F3A8, kGroundPhys}, {0x8010F3C8, kAirPhys},
                     {0x8010F3E8, kAirPhys},    {0x8010F408, kAirPhys},    {0x8010F428, kAirPhys},
                     {0x8010F448, kAirPhys}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Neutral t;
    t.plant(c.fn, {c.step});
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{c.step}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
  }
}

// The charge states switch when the step answers exactly 0 (ground) or
// exactly 1 (air); the punches when it answers 0 (ground) or anything but 0
// (air).
TEST(GubranNeutralStates, CollisionSwitchesKeepTheFrameAndInstallTheSet) {
  // Each switch goes to the same move's state in the other situation, five numbers apart, such as
  // 369 and 374. The punches carry different change flags from the charge states.
  struct Row {
    u32 fn, step, state, flags;
    bool air, exact_one;
  } const rows[] = {
      {0x8010F468, kGroundStep, 374, 0x0C4C5080, false, false},
      {0x8010F50C, kGroundStep, 375, 0x0C4C5080, false, false},
      {0x8010F5B0, kGroundStep, 376, 0x0C4C5080, false, false},
      {0x8010F654, kGroundStep2, 377, 0x0C4D508E, false, false},
      {0x8010F6F8, kGroundStep2, 378, 0x0C4D508E, false, false},
      {0x8010F79C, kAirStep, 369, 0x0C4C5080, true, true},
      {0x8010F840, kAirStep, 370, 0x0C4C5080, true, true},
      {0x8010F8E4, kAirStep, 371, 0x0C4C5080, true, true},
      {0x8010F988, kAirStep, 372, 0x0C4D508E, true, false},
      {0x8010FA2C, kAirStep, 373, 0x0C4D508E, true, false},
  };
  for (const Row& r : rows) {
    // The answers 2 and 0x80000001 separate the conditions: both are non-zero, which is enough for
    // an air punch to land, but neither is exactly 1, which the air charge states demand.
    for (u32 answer : {0u, 1u, 2u, 0x80000001u}) {
      SCOPED_TRACE(std::to_string(r.fn) + " " + std::to_string(answer));
      Neutral t;
      const u32 to = r.air ? kToGround : kToAir;
      t.plant(r.fn, {r.step, to, kChangeMotionState});
      t.answer(r.step, answer);
      t.set_field(0x894, 11.75f);
      // Each word gets its own pattern so the loop at the end can show that a switch leaves the
      // cancel word, marks, charge and bases alone. An entry resets these words; a switch in
      // mid-move must carry them over.
      for (u32 o = 0x2340; o <= 0x2354; o += 4) t.f.set_u32(kFighter + o, 0x11110000 | o);
      t.run(r.fn);
      const bool change = r.air ? (r.exact_one ? answer == 1 : answer != 0) : answer == 0;
      EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
      if (!change) {
        EXPECT_EQ(t.order(), (std::vector<u32>{r.step}));
        EXPECT_TRUE(t.store_offsets().empty());
        continue;
      }
      EXPECT_EQ(t.order(), (std::vector<u32>{r.step, to, kChangeMotionState}));
      EXPECT_EQ(t.f.calls_to(to)[0].arg(3), kFighter);
      const auto ch = t.state_changes()[0];
      EXPECT_EQ(ch.gobj, kGObj);
      EXPECT_EQ(ch.state, r.state);
      EXPECT_EQ(ch.flags, r.flags);
      EXPECT_EQ(ch.frame, 11.75);
      EXPECT_EQ(ch.rate, 1.0);
      EXPECT_EQ(bits(f32(ch.blend)), 0u);
      EXPECT_EQ(ch.partner, 0u);
      EXPECT_EQ(t.store_offsets(), kCallbackSet);
      t.expect_callback_set();
      for (u32 o = 0x2340; o <= 0x2354; o += 4) EXPECT_EQ(t.word(o), 0x11110000 | o);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_gubran_neutral_special_test
