// Quessa's float attacks and forward strong attack on the port fixture: the
// attack input (A button or C stick), the float time that must be left, the
// held item's aerial for neutral and forward only, the state numbering from
// the common aerials, the countdown that is never clamped, the turn, the
// end into the float or a fall, the float input's release, the interrupt
// window's order of checks; the strong attack's draw until the variant
// differs from the last one.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_quessa_fixture.h"

namespace korv::game::ft_quessa_float_attack_test {
namespace {

using ft_quessa_test::kChangeMotionState;
using ft_quessa_test::kFighter;
using ft_quessa_test::kGObj;
using ft_quessa_test::QuessaFixture;

// Entry points under test: the float attack's check, entry and four callbacks, then the same set
// for the strong attack, which has no check. Tests plant them with their calls and compare
// records, arguments and fighter words.
constexpr u32 kCheck = 0x8011BE80, kEnterAttack = 0x8011BF34, kAnim = 0x8011BF88, kIasa = 0x8011C044;
constexpr u32 kPhys = 0x8011C160, kColl = 0x8011C198;
constexpr u32 kS4Enter = 0x8011C1C0, kS4Anim = 0x8011C248, kS4Iasa = 0x8011C284, kS4Phys = 0x8011C2B4;
constexpr u32 kS4Coll = 0x8011C2D4;

constexpr u32 kCStick = 0x800DF478, kMsid = 0x8008CE68, kItemCategory = 0x8026B30C, kItemAerial = 0x800CDDA0;
constexpr u32 kEnterMsid = 0x8008CFAC, kThrow = 0x80095328, kJump = 0x800CB870, kAirPhys = 0x80084DB0;
constexpr u32 kLandingColl = 0x80082C74, kLandingLag = 0x8008D5FC, kContinue = 0x8011BA20, kFloatPhys = 0x8011BD18;
constexpr u32 kFramesLeft = 0x8006F238, kFall = 0x800CC730, kBackToFloat = 0x8011BB6C, kRandi = 0x80380580;
constexpr u32 kFirstFrame = 0x8006EBA4, kIdle = 0x8008A2BC, kWaitIasa = 0x8008A4D4, kGroundPhys = 0x80084FA8;
constexpr u32 kGroundColl = 0x80084104;
constexpr u32 kItem = 0x806B0000;

// An ordered comparison with NaN is false, so NaN time must behave like no time left in a test for
// above zero.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Built by hand inside plain TESTs, once per case, so that records and fighter words from one case
// cannot reach the next.
struct FloatAttack : QuessaFixture {
  FloatAttack() : QuessaFixture({"vantor/ft/kinds/ftQuessa/ftquessafloatattack"}) {}
};

// One input situation for the attack check, with the outcome expected. The interrupt test reuses
// some rows, because the interrupt makes the same checks inside its window.
struct InputCase {
  const char* what;
  u32 buttons;   // Fighter +0x668
  u32 cstick;    // the C-stick test's answer
  f32 time;      // float time left
  u32 msid;      // the aerial the C stick picks
  u32 item;      // held item
  u32 category;  // the held item's answer
  bool cstick_asked;
  bool started;
  u32 entered;  // 0: the item's aerial; else the float attack state
};

// The interrupt test picks rows by index (0, 2, 3, 4, 6, 9 and 10), so add new rows at the end or
// adjust those indices. Rows with 0xFFFFFEFF set each button bit except A, which shows that no
// other bit counts as the attack input. The row with msid 64 shows that the item's aerial is tied
// to 65 and 66 exactly, not to anything up to 66.
const InputCase kInputCases[] = {
    {"A button, neutral", 0x100, 0, 10.0f, 65, 0, 0, false, true, 344},
    {"A among other bits", 0xFFFFFFFF, 0, 10.0f, 69, 0, 0, false, true, 348},
    {"no A, C stick", 0xFFFFFEFF, 1, 10.0f, 68, 0, 0, true, true, 347},
    {"no input", 0xFFFFFEFF, 0, 10.0f, 65, 0, 0, true, false, 0},
    {"no time left", 0x100, 0, 0.0f, 65, 0, 0, false, false, 0},
    {"time below zero", 0x100, 0, -0.5f, 65, 0, 0, false, false, 0},
    {"time NaN", 0x100, 0, kNaN, 65, 0, 0, false, false, 0},
    {"a little time", 0x100, 0, 1e-30f, 66, 0, 0, false, true, 345},
    {"neutral with a category 3 item", 0x100, 0, 10.0f, 65, kItem, 3, false, true, 0},
    {"forward with a category 3 item", 0x100, 0, 10.0f, 66, kItem, 3, false, true, 0},
    {"back with a category 3 item", 0x100, 0, 10.0f, 67, kItem, 3, false, true, 346},
    {"up with a category 3 item", 0x100, 0, 10.0f, 68, kItem, 3, false, true, 347},
    {"down with a category 3 item", 0x100, 0, 10.0f, 69, kItem, 3, false, true, 348},
    {"neutral with a category 2 item", 0x100, 0, 10.0f, 65, kItem, 2, false, true, 344},
    {"below neutral with an item", 0x100, 0, 10.0f, 64, kItem, 3, false, true, 343},
};

// Plants must come first in the tests that use this; it only fills in fighter words and answers.
// An answer for a call that is never made does no harm, so one row can describe both a taken and a
// skipped path.
void set_input(FloatAttack& t, const InputCase& k) {
  t.set_word(0x668, k.buttons);
  t.answer(kCStick, k.cstick);
  t.set_field(0x2230, k.time);
  t.answer(kMsid, k.msid);
  t.set_word(0x1974, k.item);
  t.answer(kItemCategory, k.category);
}

TEST(QuessaFloatAttack, CheckStartsTheSelectedAttackOrTheItemAerial) {
  for (const InputCase& k : kInputCases) {
    SCOPED_TRACE(k.what);
    FloatAttack t;
    t.plant(kCheck, {kCStick, kMsid, kItemCategory, kItemAerial, kEnterAttack});
    set_input(t, k);
    t.run(kCheck);
    EXPECT_EQ(t.r3(), k.started ? 1u : 0u);
    // The C stick is asked only when the A bit is clear, so the rows with A expect no call even
    // where the time forbids an attack.
    EXPECT_EQ(t.f.calls_to(kCStick).size(), k.cstick_asked ? 1u : 0u);
    if (k.cstick_asked) {
      EXPECT_EQ(t.f.calls_to(kCStick)[0].arg(3), kFighter);
    }
    const auto item_aerial = t.f.calls_to(kItemAerial);
    const auto attack = t.f.calls_to(kEnterAttack);
    EXPECT_EQ(item_aerial.size(), k.started && k.entered == 0 ? 1u : 0u);
    EXPECT_EQ(attack.size(), k.started && k.entered != 0 ? 1u : 0u);
    if (!item_aerial.empty()) {
      EXPECT_EQ(item_aerial[0].arg(3), kGObj);
    }
    if (!attack.empty()) {
      EXPECT_EQ(attack[0].arg(3), kGObj);
    }
    // These loops check the arguments of whatever calls were made and pass when there were none;
    // the rows without an item need no special case.
    for (const auto& c : t.f.calls_to(kMsid)) EXPECT_EQ(c.arg(3), kFighter);
    for (const auto& c : t.f.calls_to(kItemCategory)) EXPECT_EQ(c.arg(3), kItem);
  }
}

TEST(QuessaFloatAttack, EntryNumbersTheStateFromTheCommonAerialAndClearsTheRelease) {
  // The last value shows that the sum is a plain 32-bit addition without a range check: 0xFFFFFFF0
  // + 279 wraps to 263.
  for (const u32 m : {65u, 67u, 69u, 0xFFFFFFF0u}) {
    FloatAttack t;
    t.plant(kEnterAttack, {kMsid, kEnterMsid});
    t.answer(kMsid, m);
    t.set_word(0x2340, 0xA5A5A5A5);
    u32 released_at_entry = 1;
    t.stand_in(kEnterMsid, [&](rt::Cpu& c) { released_at_entry = rt::read32(c, kFighter + 0x2340); });
    t.run(kEnterAttack);
    EXPECT_EQ(t.f.calls_to(kMsid).at(0).arg(3), kFighter);
    const auto enter = t.f.calls_to(kEnterMsid).at(0);
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), m + 279) << m;
    EXPECT_EQ(released_at_entry, 0u);
  }
}

TEST(QuessaFloatAttack, AnimCountsDownUnclampedTurnsOnceAndEnds) {
  // The stored field tells a time that was written back unchanged from one that was not written at
  // all, which the value alone cannot show.
  struct Case {
    const char* what;
    f32 time, after;
    bool stored;
  };
  // The countdown takes 1 whenever the time is above zero, so 0.5 ends at -0.5. At 1e8
  // neighbouring floats are 8 apart, so subtracting 1 rounds back to 1e8, yet the store must still
  // happen.
  const Case cases[] = {
      {"whole frames", 2.0f, 1.0f, true},  {"half a frame", 0.5f, -0.5f, true}, {"zero", 0.0f, 0.0f, false},
      {"below zero", -0.5f, -0.5f, false}, {"rounding", 1e8f, 1e8f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FloatAttack t;
    t.plant(kAnim, {kFramesLeft, kFall, kBackToFloat});
    // Frames left keeps the end of the animation out of this test, so neither the fall nor the
    // return to the float may be called.
    t.answer(kFramesLeft, 1);
    t.set_field(0x2230, k.time);
    // 0xEF has each bit set except the turn bit 0x10, so neither the byte nor the facing may
    // change.
    t.set_byte(0x2210, 0xEF);
    t.set_field(0x2C, -1.0f);
    t.run(kAnim);
    EXPECT_EQ(t.field(0x2230), k.after);
    bool stored = false;
    // A store is recorded as text that begins with its address, so this is a prefix match on the
    // float time's word.
    for (const auto& s : t.fighter_stores()) stored |= s.rfind("80612230", 0) == 0;
    EXPECT_EQ(stored, k.stored);
    EXPECT_EQ(t.field(0x2C), -1.0f);
    EXPECT_EQ(t.byte(0x2210), 0xEF);
    EXPECT_TRUE(t.f.calls_to(kFall).empty());
    EXPECT_TRUE(t.f.calls_to(kBackToFloat).empty());
  }
  // NaN is not above zero: left as it is.
  FloatAttack n;
  n.plant(kAnim, {kFramesLeft, kFall, kBackToFloat});
  n.answer(kFramesLeft, 1);
  // The word is set and compared as raw bits because NaN is not equal to itself.
  n.f.set_u32(kFighter + 0x2230, 0x7FC00123);
  n.run(kAnim);
  EXPECT_EQ(n.word(0x2230), 0x7FC00123u);
}

TEST(QuessaFloatAttack, AnimTurnFlagIsConsumedAndTheFacingFlips) {
  for (const f32 facing : {1.0f, -1.0f}) {
    FloatAttack t;
    t.plant(kAnim, {kFramesLeft, kFall, kBackToFloat});
    t.answer(kFramesLeft, 1);
    // From 0xFF only bit 0x10 may go, leaving 0xEF. The facing is negated rather than set, so both
    // signs are tried.
    t.set_byte(0x2210, 0xFF);
    t.set_field(0x2C, facing);
    t.run(kAnim);
    EXPECT_EQ(t.byte(0x2210), 0xEF);
    EXPECT_EQ(t.field(0x2C), -facing);
  }
}

TEST(QuessaFloatAttack, AnimEndGoesBackToTheFloatKeepingTheTimeOrFalls) {
  // Any nonzero word counts as released; 0x80000000 covers a value that a signed test for above
  // zero would miss.
  for (const u32 released : {0u, 1u, 0x80000000u}) {
    FloatAttack t;
    t.plant(kAnim, {kFramesLeft, kFall, kBackToFloat});
    t.answer(kFramesLeft, 0);
    t.set_word(0x2340, released);
    // Junk in r4 makes sure that the 0 passed to kBackToFloat is set on purpose and is not a
    // leftover.
    t.f.cpu().regs.gpr[4] = 0x5555;
    t.run(kAnim);
    EXPECT_EQ(t.f.calls_to(kFramesLeft).at(0).arg(3), kGObj);
    if (released != 0) {
      ASSERT_EQ(t.f.calls_to(kFall).size(), 1u);
      EXPECT_EQ(t.f.calls_to(kFall)[0].arg(3), kGObj);
      EXPECT_TRUE(t.f.calls_to(kBackToFloat).empty());
    } else {
      ASSERT_EQ(t.f.calls_to(kBackToFloat).size(), 1u);
      EXPECT_EQ(t.f.calls_to(kBackToFloat)[0].arg(3), kGObj);
      EXPECT_EQ(t.f.calls_to(kBackToFloat)[0].arg(4), 0u);
      EXPECT_TRUE(t.f.calls_to(kFall).empty());
    }
  }
}

// One entry per call in the order of the code, not per routine. kMsid stands twice, at indices 3
// and 6, since the interrupt holds both the attack check's read and the entry's read. The lr
// checks below use those indices, so they depend on this order.
const std::vector<u32> kIasaSites = {kContinue,   kThrow, kCStick,    kMsid, kItemCategory,
                                     kItemAerial, kMsid,  kEnterMsid, kJump};

TEST(QuessaFloatAttack, IasaMarksTheReleaseEveryFrameBeforeTheWindow) {
  for (const u32 held : {0u, 1u}) {
    // 0x7F has each bit but the window's, 0x80 has that bit alone, so only the top bit can open
    // the window.
    for (const u8 window : {u8(0x7F), u8(0x80)}) {
      FloatAttack t;
      t.plant(kIasa, kIasaSites);
      t.answer(kContinue, held);
      t.set_byte(0x2218, window);
      t.set_word(0x2340, 0);
      t.set_word(0x668, 0);
      t.set_field(0x2230, 5.0f);
      t.run(kIasa);
      EXPECT_EQ(t.f.calls_to(kContinue).at(0).arg(3), kFighter);
      // The float input is tested whether or not the window is open; an input no longer held sets
      // the word to 1.
      EXPECT_EQ(t.word(0x2340), held ? 0u : 1u);
      EXPECT_EQ(t.f.calls_to(kThrow).size(), window == 0x80 ? 1u : 0u);
      if (window != 0x80) {
        EXPECT_EQ(t.order(), std::vector<u32>{kContinue});
      }
    }
  }
}

TEST(QuessaFloatAttack, IasaWindowThrowThenAttackOrItemThenJump) {
  struct Case {
    const char* what;
    u32 thrown;
    InputCase input;
    std::vector<u32> calls;  // after the float input test
    u32 entered;
  };
  // The sequences show where the checks stop. A throw ends them, an attack or item aerial keeps
  // the jump from being asked, and the jump comes last when nothing started. For msid 67 the
  // item's category is not even asked. A float attack reads kMsid twice, an item aerial once.
  const Case cases[] = {
      {"a throw ends the checks", 1, kInputCases[0], {kThrow}, 0},
      {"A button", 0, kInputCases[0], {kThrow, kMsid, kMsid, kEnterMsid}, 344},
      {"C stick", 0, kInputCases[2], {kThrow, kCStick, kMsid, kMsid, kEnterMsid}, 347},
      {"item aerial", 0, kInputCases[9], {kThrow, kMsid, kItemCategory, kItemAerial}, 0},
      {"item ignored going back", 0, kInputCases[10], {kThrow, kMsid, kMsid, kEnterMsid}, 346},
      {"no input", 0, kInputCases[3], {kThrow, kCStick, kJump}, 0},
      {"no time", 0, kInputCases[4], {kThrow, kJump}, 0},
      {"time NaN", 0, kInputCases[6], {kThrow, kJump}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    FloatAttack t;
    t.plant(kIasa, kIasaSites);
    // No float input, so the release word becomes 1 in each case before the window's checks; a
    // float attack then has to clear it again.
    t.answer(kContinue, 0);
    t.answer(kThrow, k.thrown);
    t.set_byte(0x2218, 0x80);
    set_input(t, k.input);
    t.run(kIasa);
    std::vector<u32> calls = t.order();
    // The first call is the float input test, which the expected lists leave out.
    calls.erase(calls.begin());
    EXPECT_EQ(calls, k.calls);
    const auto thr = t.f.calls_to(kThrow).at(0);
    EXPECT_EQ(thr.arg(3), kGObj);
    EXPECT_EQ(thr.arg(4), 0u);
    if (k.entered != 0) {
      const auto enter = t.f.calls_to(kEnterMsid).at(0);
      EXPECT_EQ(enter.arg(3), kGObj);
      EXPECT_EQ(enter.arg(4), k.entered);
      EXPECT_EQ(t.word(0x2340), 0u);  // released this frame, then a new attack
      // The two C-stick reads return after their own sites.
      EXPECT_EQ(ft_quessa_test::QuessaFixture::site(kIasa, 3), t.f.calls_to(kMsid)[0].lr);
      EXPECT_EQ(ft_quessa_test::QuessaFixture::site(kIasa, 6), t.f.calls_to(kMsid)[1].lr);
    }
    for (const auto& c : t.f.calls_to(kJump)) EXPECT_EQ(c.arg(3), kGObj);
    for (const auto& c : t.f.calls_to(kItemAerial)) EXPECT_EQ(c.arg(3), kGObj);
  }
}

TEST(QuessaFloatAttack, PhysicsFloatsUntilReleasedAndCollisionLandsWithLag) {
  // 0x100 has its low byte clear, so the physics must test the whole word and not just a byte of
  // it.
  for (const u32 released : {0u, 1u, 0x100u}) {
    FloatAttack t;
    t.plant(kPhys, {kAirPhys, kFloatPhys});
    t.plant(kColl, {kLandingColl});
    t.set_word(0x2340, released);
    t.run(kPhys);
    EXPECT_EQ(t.order(), std::vector<u32>{released ? kAirPhys : kFloatPhys});
    EXPECT_EQ(t.f.calls().at(0).arg(3), kGObj);
    t.run(kColl);
    const auto coll = t.f.calls_to(kLandingColl).at(0);
    EXPECT_EQ(coll.arg(3), kGObj);
    // The landing routine receives the lag routine's address as its second argument.
    EXPECT_EQ(coll.arg(4), kLandingLag);
  }
}

TEST(QuessaFloatAttack, IasaWithThePortedFloatInputTest) {
  // The float attack's interrupt and the float's input test together: the
  // stick at the threshold or X or Y keeps the float, anything else releases.
  struct Case {
    f32 y;
    u32 buttons, released;
  };
  // The threshold itself still holds the float: 0.625 keeps it, and the next float below,
  // 0.62499994, releases it. 0x400 or 0x800 keeps it whatever the stick does, even at -1.0, while
  // 0xFFFFF3FF has all bits but those two and releases.
  const Case cases[] = {
      {0.625f, 0, 0}, {0.62499994f, 0, 1}, {0.0f, 0x400, 0}, {-1.0f, 0x800, 0}, {0.0f, 0xFFFFF3FF, 1}};
  for (const Case& k : cases) {
    FloatAttack t;
    t.f.register_unit("vantor/ft/kinds/ftQuessa/ftquessafloat");
    t.plant(kIasa, kIasaSites, {kContinue});
    t.common(0x70, 0.625f);
    t.set_field(0x624, k.y);
    t.set_word(0x65C, k.buttons);
    t.set_byte(0x2218, 0);
    t.set_word(0x2340, 0);
    t.run(kIasa);
    EXPECT_EQ(t.word(0x2340), k.released) << k.y << " " << k.buttons;
    EXPECT_TRUE(t.f.calls().empty());
  }
}

TEST(QuessaFloatAttack, FloatInterruptWithThePortedAttackCheck) {
  // The float's interrupt, the float-attack check and the attack's entry
  // together: an attack started stops the float's other checks.
  for (const u32 a_button : {0u, 0x100u}) {
    FloatAttack t;
    t.f.register_unit("vantor/ft/kinds/ftQuessa/ftquessafloat");
    constexpr u32 kFloatIasa = 0x8011BC8C, kSpecialAir = 0x8009665C, kFloatEnd = 0x8011BD6C;
    t.plant(kFloatIasa, {kSpecialAir, kCheck, kFloatEnd}, {kCheck});
    t.plant(kCheck, {kCStick, kMsid, kItemCategory, kItemAerial, kEnterAttack}, {kEnterAttack});
    t.plant(kEnterAttack, {kMsid, kEnterMsid});
    t.answer(kMsid, 68);
    t.common(0x70, 0.625f);
    t.set_word(0x668, a_button);
    t.set_field(0x2230, 3.0f);
    // 7 is neither the cleared value nor the released mark, so it shows whether the entry touched
    // the word.
    t.set_word(0x2340, 7);
    t.run(kFloatIasa);
    if (a_button) {
      // The first kMsid comes from the check and the second from the entry. kFloatEnd is missing
      // because the started attack ends the float's interrupt.
      EXPECT_EQ(t.order(), (std::vector<u32>{kSpecialAir, kMsid, kMsid, kEnterMsid}));
      EXPECT_EQ(t.f.calls_to(kEnterMsid)[0].arg(4), 347u);
      EXPECT_EQ(t.word(0x2340), 0u);
    } else {
      EXPECT_EQ(t.order(), (std::vector<u32>{kSpecialAir, kCStick, kFloatEnd}));
      EXPECT_EQ(t.word(0x2340), 7u);
    }
  }
}

struct Strong : QuessaFixture {
  Strong() : QuessaFixture({"vantor/ft/kinds/ftQuessa/ftquessaattacks4"}) {}
};

TEST(QuessaForwardStrong, EntryDrawsUntilTheVariantDiffersFromTheLast) {
  struct Case {
    const char* what;
    u32 last;
    std::vector<u32> draws;
    u32 chosen;
    u32 draws_made;
  };
  // The variant is 349 plus the draw, compared as a full word with the last one. 351 + 0x10000
  // shares its low half with 351 but still differs. A draw of 0xFFFFFFFF wraps to 348 and is
  // accepted without a range check. 0x80000000 - 349 adds up to the last value 0x80000000, so it
  // is drawn again.
  const Case cases[] = {
      {"first draw differs", 349, {1}, 350, 1},
      {"redraws while equal", 350, {1, 1, 1, 2}, 351, 4},
      {"nothing used yet", 0xFFFFFFFF, {0}, 349, 1},
      {"outside the variants", 351 + 0x10000, {2}, 351, 1},
      {"a draw's full word is added", 350, {0xFFFFFFFF}, 348, 1},
      {"a draw that wraps to the last", 0x80000000, {0x80000000 - 349, 0}, 349, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Strong t;
    t.plant(kS4Enter, {kRandi, kChangeMotionState, kFirstFrame});
    // The last result repeats once the list is used up, so a list must end in a draw that gives a
    // new variant, or the entry would never stop drawing.
    t.answers(kRandi, k.draws);
    t.set_word(0x2234, k.last);
    t.set_byte(0x2218, 0xFF);
    t.set_word(0x2200, 0x12345678);
    t.run(kS4Enter);
    const auto draws = t.f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), k.draws_made);
    // The bound passed is 3, which fits the variants 349 to 351.
    for (const auto& d : draws) EXPECT_EQ(d.arg(3), 3u);
    EXPECT_EQ(t.word(0x2234), k.chosen);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, k.chosen);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(t.f.calls_to(kFirstFrame).at(0).arg(3), kGObj);
    EXPECT_EQ(t.order().back(), kFirstFrame);
    // The whole list of fighter stores in order: the flag's top bit cleared, +0x2200 zeroed, then
    // the chosen variant remembered. Rejected draws leave no store.
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{"80612218: 7F", "80612200: 00000000",
                                                            fmt::format("80612234: {:08X}", k.chosen)}));
  }
}

TEST(QuessaForwardStrong, EntryRedrawSeesTheWordAnew) {
  // A draw that changes the last variant's word (as a stand-in may) is
  // compared with the new value.
  Strong t;
  t.plant(kS4Enter, {kRandi, kChangeMotionState, kFirstFrame});
  t.set_word(0x2234, 350);
  int n = 0;
  t.stand_in(kRandi, [&](rt::Cpu& c) {
    c.regs.gpr[3] = 1;
    // The draw gives 350 while the word changes from 350 to 351. Compared with the new word it
    // differs and is accepted at once; a copy read before the draw would force a second one.
    if (n++ == 0) rt::write32(c, kFighter + 0x2234, 351);
  });
  t.run(kS4Enter);
  EXPECT_EQ(t.f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(t.word(0x2234), 350u);
}

TEST(QuessaForwardStrong, CallbacksIdleAtTheEndInterruptOnTheFlagAndStepOnTheGround) {
  // Idle follows only when no frames are left.
  for (const u32 left : {0u, 1u}) {
    Strong t;
    t.plant(kS4Anim, {kFramesLeft, kIdle});
    t.answer(kFramesLeft, left);
    t.run(kS4Anim);
    EXPECT_EQ(t.f.calls_to(kIdle).size(), left ? 0u : 1u);
  }
  for (const u8 flag : {u8(0x7F), u8(0x80)}) {
    Strong t;
    t.plant(kS4Iasa, {kWaitIasa});
    t.set_byte(0x2218, flag);
    t.run(kS4Iasa);
    EXPECT_EQ(t.f.calls_to(kWaitIasa).size(), flag == 0x80 ? 1u : 0u);
  }
  Strong t;
  t.plant(kS4Phys, {kGroundPhys});
  t.plant(kS4Coll, {kGroundColl});
  t.run(kS4Phys);
  t.run(kS4Coll);
  EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys, kGroundColl}));
  // Both callbacks must hand the object on unchanged to the common ground routines.
  for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_quessa_float_attack_test
