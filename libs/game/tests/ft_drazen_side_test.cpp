// Drazen's grab on the port fixture, case by case: the entries' order of
// stores and the grab armed per situation, the hit entered from one call
// site whatever the repeat word, the repeat-hit damage only on a repeat, the
// stick test over thresholds, NaN and both facings with the product's
// truncation, the throw's two call sites, the wait's repeat hit, the
// turn-around and release of the end phases with their stack local, and the
// situation switches (the double turn on landing, the release before both
// fall).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_drazen_side_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

// Entry points that the tests pass to plant and run. kCatch and kAirCatch have a second role:
// their addresses are also expected as argument 5 of kArmGrab, which ties arming the grab to the
// routines that enter the hit.
constexpr u32 kEnter = 0x80132EFC, kAirEnter = 0x80132F94, kCatch = 0x8013302C, kAirCatch = 0x801330E4;
constexpr u32 kStartToAir = 0x8013319C, kStartToGround = 0x8013322C, kHitLost = 0x801332C4;
constexpr u32 kHitLanded = 0x80133324, kWaitLost = 0x80133398, kWaitLanded = 0x801333F8, kEndLost = 0x80133484;
constexpr u32 kEndFLanded = 0x801334E4, kEndBLanded = 0x8013359C, kStartAnim = 0x80133654;
constexpr u32 kAirStartAnim = 0x80133690, kHitAnim = 0x801336CC, kAirHitAnim = 0x8013383C;
constexpr u32 kEndFAnim = 0x801339B4, kEndBAnim = 0x80133A90, kAirEndFAnim = 0x80133AD4, kAirEndBAnim = 0x80133BB0;
constexpr u32 kHitIasa = 0x80133BF4, kAirHitIasa = 0x80133D20, kWaitIasa = 0x80133E4C, kAirWaitIasa = 0x80134038;
constexpr u32 kAirStartPhys = 0x80134244;

// Callees that show up in order(). They are planted in the order of the call sites inside the
// routine under test, so an address listed twice means two sites, and site(fn, n) gives the return
// address of the n-th, counted from zero.
constexpr u32 kFirstFrame = 0x8006EBA4, kArmGrab = 0x8007E2D0, kGrabEnd = 0x8007E2F4, kGrabOn = 0x8007E2FC;
constexpr u32 kCaptureDamage = 0x800BC9C8, kAirCaptureDamage = 0x800BCAF4, kThrown = 0x800BCDE0;
constexpr u32 kThrownLanded = 0x800BCE64, kLetGo = 0x800DC920, kFall = 0x800CC730, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kHitDamage = 0x8007ABD0;
constexpr u32 kAnimAt = 0x8006F0FC, kRelease = 0x80132E30, kThrow = 0x800DE2A8, kThrownFree = 0x800DE7C0;
constexpr u32 kAnimMotion = 0x80085134, kFallBasic = 0x8007D4B8;
// Compared as argument 7 of kArmGrab; these two are neither planted nor run here.
constexpr u32 kGroundCatchVictim = 0x800BC7E0, kAirCatchVictim = 0x800BC8D4;

// kVictim is stored at fighter +0x1A58, the word for the held fighter; zero there is the
// nobody-held case in several tables.
constexpr u32 kAttrs = 0x80630000, kVictim = 0x80670080;

// A plain TEST builds one of these per table row, so calls, stores and memory of one row cannot
// reach the next. Building it directly needs a TestBody, while the TEST_F cases derive from it and
// bring their own.
struct DrazenGrab : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  // Defaults that rows override where needed: 0.5 is the stick threshold, 0x8000000B must come
  // back unchanged as argument 4 of kHitDamage, and 7.25 at +0x894 is the frame expected in state
  // changes that do not start at 0.0. Both floats are exact in binary, so EXPECT_EQ still holds
  // after widening to f64.
  DrazenGrab() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazenspecials");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kAttrs + 0x2C, 0x8000000B);
    f.set_f32(kAttrs + 0x30, 0.5f);
    f.set_u32(kFighter + 0x1A58, kVictim);
    set_field(0x894, 7.25f);
  }
  // Reads the first eight characters of a recorded store as a hex address and subtracts kFighter,
  // so a store to kFighter + 0x2340 becomes 0x2340. Order and repeats survive, the stored value
  // does not. Words that a test sets up itself are not in the list.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // Partner, rate and blend are fixed at 0, 1.0 and 0.0 for the changes checked through here; a
  // change that needs other values cannot use this helper as it stands.
  void expect_change(const StateChange& c, u32 state, u32 flags, f64 frame) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, flags);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, frame);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
  }
};

// Ground and air entry share one call sequence and one store order; they differ in the state and
// in the two routines handed to kArmGrab.
TEST(DrazenGrabEntries, ClearArmAndClearAgainInOrder) {
  struct Case {
    u32 fn, state, catcher, victim;
  } const cases[] = {{kEnter, 347, kCatch, kGroundCatchVictim}, {kAirEnter, 353, kAirCatch, kAirCatchVictim}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    DrazenGrab t;
    t.plant(c.fn, {kChangeMotionState, kFirstFrame, kArmGrab});
    for (const u32 o : {0x2200u, 0x2210u, 0x2340u, 0x2344u, 0x2348u, 0x234Cu}) t.f.set_u32(kFighter + o, 0x80808080);
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame, kArmGrab}));
    t.expect_change(t.state_changes()[0], c.state, 0, 0.0);
    EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
    // Integer arguments are numbered by register, so arg(3) is the first one. Argument 5 is the
    // routine that the next test runs directly.
    const auto arm = t.f.calls()[2];
    EXPECT_EQ(arm.arg(3), kFighter);
    EXPECT_EQ(arm.arg(4), 8u);
    EXPECT_EQ(arm.arg(5), c.catcher);
    EXPECT_EQ(arm.arg(6), 0u);
    EXPECT_EQ(arm.arg(7), c.victim);
    // Compared as an ordered list: moving, dropping or doubling one of the six stores fails here.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2210, 0x2200, 0x2344, 0x234C, 0x2340, 0x2348}));
  }
}

// The repeat word counts as a whole: 0x80000000 and 0x100 are repeats just like 1, which a test of
// the low byte or a compare with 1 would miss. A repeat takes the next state number, 349 after 348
// or 355 after 354, and adds flag 0x80.
TEST(DrazenGrabHit, EnteredFromOneSiteByTheRepeatWord) {
  struct Case {
    u32 fn;
    u32 repeat;  // +0x2344
    u32 state, flags;
  } const cases[] = {{kCatch, 0, 348, 0},    {kCatch, 1, 349, 0x80},    {kCatch, 0x80000000, 349, 0x80},
                     {kAirCatch, 0, 354, 0}, {kAirCatch, 1, 355, 0x80}, {kAirCatch, 0x100, 355, 0x80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    DrazenGrab t;
    t.plant(c.fn, {kChangeMotionState, kGrabEnd, kGrabOn});
    t.f.set_u32(kFighter + 0x2344, c.repeat);
    // The hit adds bit 0x20 and must keep the rest: 0x81 | 0x20 is 0xA1.
    t.f.set_u8(kFighter + 0x2222, 0x81);
    t.f.set_u32(kFighter + 0x2340, 1);
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kGrabEnd, kGrabOn}));
    t.expect_change(t.state_changes()[0], c.state, c.flags, 0.0);
    // Both states go through one call site, so the return address is the same for a first hit and
    // a repeat.
    EXPECT_EQ(t.state_changes()[0].lr, t.site(c.fn, 0));
    EXPECT_EQ(t.byte(0x2222), 0xA1);
    EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
    EXPECT_EQ(t.f.calls()[1].arg(4), 511u);
    EXPECT_EQ(t.f.calls()[2].arg(3), kGObj);
    // +0x2344 is absent because entering the hit reads the repeat word without storing it; the
    // paths that hit again are the ones that leave 1 there.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2222, 0x2340, 0x2200}));
    EXPECT_EQ(t.word(0x2344), c.repeat);
  }
}

// The positions matter, since site(fn, n) indexes this list: 2 is the change into another hit with
// its kGrabEnd at 3, 6 is the change into the wait with its kGrabEnd at 8. Ground and air differ
// in entry 5 alone.
std::vector<u32> hit_anim_sites(u32 capture) {
  return {kHitDamage, kFramesLeft, kChangeMotionState, kGrabEnd, kGrabOn, capture, kChangeMotionState,
          kAnimAt,    kGrabEnd};
}

// Two separate decisions are covered. Damage needs both the script word and the repeat word to be
// nonzero; the next state depends on kFramesLeft returning zero and then on the request word. The
// row with repeat and request in the air takes both, damage first.
TEST(DrazenGrabHit, AnimationDamagesOnlyRepeatsThenHitsAgainOrWaits) {
  struct Case {
    const char* what;
    bool air;
    u32 script, repeat, request, frames_left;
    bool damage;
    int next;  // 0 none, 1 hit again, 2 wait
  } const cases[] = {
      {"first hold, script set", false, 1, 0, 0, 1, false, 0},
      {"repeat, script set", false, 0x80000000, 1, 0, 1, true, 0},
      {"repeat, script clear", false, 0, 1, 0, 1, false, 0},
      {"end, requested", false, 0, 0, 1, 0, false, 1},
      {"end, not requested", false, 1, 0, 0, 0, false, 2},
      {"air, repeat and requested", true, 1, 1, 0x100, 0, true, 1},
      {"air, not requested", true, 0, 1, 0, 0, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenGrab t;
    const u32 fn = c.air ? kAirHitAnim : kHitAnim;
    const u32 capture = c.air ? kAirCaptureDamage : kCaptureDamage;
    t.plant(fn, hit_anim_sites(capture));
    t.answer(kFramesLeft, c.frames_left);
    t.f.set_u32(kFighter + 0x2200, c.script);
    t.f.set_u32(kFighter + 0x2344, c.repeat);
    t.f.set_u32(kFighter + 0x2340, c.request);
    t.run(fn);
    std::vector<u32> want;
    if (c.damage) want.push_back(kHitDamage);
    want.push_back(kFramesLeft);
    if (c.next == 1) want.insert(want.end(), {kChangeMotionState, kGrabEnd, kGrabOn, capture});
    if (c.next == 2) want.insert(want.end(), {kChangeMotionState, kAnimAt, kGrabEnd});
    ASSERT_EQ(t.order(), want);
    const auto& calls = t.f.calls();
    if (c.damage) {
      EXPECT_EQ(calls[0].arg(3), kFighter + 0x914);
      EXPECT_EQ(calls[0].arg(4), 0x8000000Bu);
      EXPECT_EQ(calls[0].arg(5), kGObj);
    }
    // The script word is cleared either by dealing damage or by entering the next state. In the
    // first row it is 1 with no repeat and one frame left, so it must still be 1; in the
    // unrequested ground end it goes from 1 to 0 through the wait.
    const u32 script_after = c.damage || c.next ? 0u : c.script;
    EXPECT_EQ(t.word(0x2200), script_after);
    // Hitting again sets the repeat word even if it was 0: the requested ground end starts with 0
    // and must finish with 1, in state 349 and not 348.
    if (c.next == 1) {
      EXPECT_EQ(t.word(0x2344), 1u);
      t.expect_change(t.state_changes()[0], c.air ? 355 : 349, 0x80, 0.0);
      EXPECT_EQ(t.state_changes()[0].lr, t.site(fn, 2));
      EXPECT_EQ(t.f.calls_to(capture).at(0).arg(3), kVictim);
      EXPECT_EQ(t.f.calls_to(kGrabEnd).at(0).lr, t.site(fn, 3));
      EXPECT_EQ(t.word(0x2340), 0u);
    }
    if (c.next == 2) {
      // The change into the wait carries the frame from +0x894, while kAnimAt gets 0.0 afterwards.
      t.expect_change(t.state_changes()[0], c.air ? 356 : 350, 0x80080, 7.25);
      EXPECT_EQ(t.state_changes()[0].lr, t.site(fn, 6));
      const auto at = t.f.calls_to(kAnimAt).at(0);
      EXPECT_EQ(at.arg(3), kGObj);
      EXPECT_EQ(at.farg(1), 0.0);
      const auto end = t.f.calls_to(kGrabEnd).at(0);
      EXPECT_EQ(end.arg(3), kFighter);
      EXPECT_EQ(end.arg(4), 511u);
      // kGrabEnd has two call sites in this routine, so the return address tells the wait's call
      // from the one made when hitting again.
      EXPECT_EQ(end.lr, t.site(fn, 8));
      EXPECT_EQ(t.word(0x2340), 0u);
      // The wait leaves the repeat word as it was, unlike another hit, which sets it.
      EXPECT_EQ(t.word(0x2344), c.repeat);
    }
  }
}

// prev and cur are written to +0x628 and +0x620 and facing to +0x2C; the throw is expected when
// the stick passes the threshold between prev and cur.
struct StickCase {
  const char* what;
  f32 threshold, prev, cur, facing;
  u32 direction;  // +0x2348 after
  int throw_;     // 0 none, 1 forward, -1 backward
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The direction word is the side of the stick times the facing, truncated: back at -0.6 with
// facing -1.0 gives 1. Among the rows that throw, 1 goes forward and the other values go backward,
// even 3. Whether to throw depends on the crossing and not on that word, since half facing stores
// 0 and still throws. A NaN facing gives 0x80000000 with or without a throw, a result a plain C++
// cast does not guarantee.
const StickCase kStickCases[] = {
    {"inside", 0.5f, 0.0f, 0.4f, 1.0f, 0, 0},
    {"crossing back, facing right", 0.5f, 0.0f, -0.6f, 1.0f, 0xFFFFFFFF, -1},
    {"crossing back, facing left", 0.5f, 0.0f, -0.6f, -1.0f, 1, 1},
    {"crossing forward", 0.5f, 0.4f, 0.6f, 1.0f, 1, 1},
    {"already beyond", 0.5f, 0.7f, 1.0f, 1.0f, 0, 0},
    {"already beyond back", 0.5f, -0.5f, -1.0f, 1.0f, 0, 0},
    {"exactly at the threshold", 0.5f, 0.0f, 0.5f, 1.0f, 0, 0},
    {"negative threshold", -0.5f, -0.6f, 0.0f, 1.0f, 1, 1},
    {"NaN stick", 0.5f, 0.0f, kNaN, 1.0f, 0, 0},
    {"half facing truncates to zero", 0.5f, 0.0f, 0.9f, 0.5f, 0, -1},
    {"NaN facing without a throw", 0.5f, 0.0f, 0.1f, kNaN, 0x80000000, 0},
    {"NaN facing with a throw", 0.5f, 0.0f, 0.9f, kNaN, 0x80000000, -1},
    {"large facing", 0.5f, 0.0f, 0.9f, 3.0f, 3, -1},
};

TEST(DrazenGrabThrow, HitInputCrossesTheThresholdAndThrows) {
  for (const bool air : {false, true}) {
    for (const StickCase& c : kStickCases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(air ? "air" : "ground");
      DrazenGrab t;
      const u32 fn = air ? kAirHitIasa : kHitIasa;
      // Forward and backward have their own change site, 0 and 1, and share the single kThrown
      // site after them.
      t.plant(fn, {kChangeMotionState, kChangeMotionState, kThrown});
      t.f.set_f32(kAttrs + 0x30, c.threshold);
      t.set_field(0x628, c.prev);
      t.set_field(0x620, c.cur);
      t.set_field(0x2C, c.facing);
      t.f.set_u32(kFighter + 0x668, 0x80000200);
      t.f.set_u32(kFighter + 0x2210, 0x08080808);
      t.f.set_u32(kFighter + 0x2200, 1);
      // Preset to a value no row expects, so a row that wants 0 also proves that the word was
      // written.
      t.f.set_u32(kFighter + 0x2348, 0x5A5A5A5A);
      t.run(fn);
      EXPECT_EQ(t.word(0x2340), 1u);  // the B press counts either way
      EXPECT_EQ(t.word(0x2348), c.direction);
      // Without a crossing the request and direction words are still stored, and nothing is
      // called.
      if (c.throw_ == 0) {
        EXPECT_TRUE(t.f.calls().empty());
        EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2340, 0x2348}));
        continue;
      }
      ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kThrown}));
      const bool forward = c.throw_ > 0;
      // The fighter and the victim get separate states: a ground throw forward pairs 351 with 281,
      // and an air throw backward pairs 358 with 287.
      const u32 own = air ? (forward ? 357 : 358) : (forward ? 351 : 352);
      const u32 victim = air ? (forward ? 286 : 287) : (forward ? 281 : 282);
      t.expect_change(t.state_changes()[0], own, 0x80000, 0.0);
      EXPECT_EQ(t.state_changes()[0].lr, t.site(fn, forward ? 0 : 1));
      const auto thrown = t.f.calls_to(kThrown).at(0);
      EXPECT_EQ(thrown.arg(3), kVictim);
      EXPECT_EQ(thrown.arg(4), victim);
      EXPECT_EQ(t.word(0x2210), 0u);
      EXPECT_EQ(t.word(0x2200), 0u);
      // The throw adds its two clears after the input stores, so the direction is already in place
      // when the throw starts.
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2340, 0x2348, 0x2210, 0x2200}));
    }
  }
}

// The throw is decided before the repeat hit: B together with a crossing gives the throw alone. A
// request left from earlier hits again without a new press, and 0xFFFFFDFF, which has every bit
// but 0x200, does nothing.
TEST(DrazenGrabThrow, WaitInputThrowsOrHitsAgain) {
  struct Case {
    const char* what;
    bool air;
    u32 buttons;
    f32 cur;
    u32 request_before;
    int next;  // 0 none, 1 throw, 2 hit again
  } const cases[] = {
      {"nothing", false, 0xFFFFFDFF, 0.0f, 0, 0}, {"B press", false, 0x200, 0.0f, 0, 2},
      {"earlier request", false, 0, 0.0f, 1, 2},  {"B and stick: the throw only", false, 0x200, 0.9f, 0, 1},
      {"air B press", true, 0x200, 0.0f, 0, 2},   {"air stick", true, 0, -0.9f, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenGrab t;
    const u32 fn = c.air ? kAirWaitIasa : kWaitIasa;
    const u32 capture = c.air ? kAirCaptureDamage : kCaptureDamage;
    // Sites 0 and 1 are the two throws and 3 is the change into another hit, hence site(fn, 3)
    // further down.
    t.plant(fn, {kChangeMotionState, kChangeMotionState, kThrown, kChangeMotionState, kGrabEnd, kGrabOn, capture});
    t.f.set_u32(kFighter + 0x668, c.buttons);
    t.set_field(0x620, c.cur);
    t.f.set_u32(kFighter + 0x2340, c.request_before);
    t.run(fn);
    if (c.next == 0) {
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    if (c.next == 1) {
      ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kThrown}));
      // A throw out of the wait must not mark a repeat.
      EXPECT_EQ(t.word(0x2344), 0u);
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kGrabEnd, kGrabOn, capture}));
    t.expect_change(t.state_changes()[0], c.air ? 355 : 349, 0x80, 0.0);
    EXPECT_EQ(t.state_changes()[0].lr, t.site(fn, 3));
    EXPECT_EQ(t.f.calls_to(capture).at(0).arg(3), kVictim);
    EXPECT_EQ(t.word(0x2344), 1u);
    EXPECT_EQ(t.word(0x2340), 0u);
    // Entering the hit again sets bit 0x20; the mask ignores the other bits of the byte.
    EXPECT_EQ(t.byte(0x2222) & 0x20, 0x20);
  }
}

// Turning, releasing and ending are independent steps in this order, and one row runs all three.
// The turn depends on bit 0x08 at +0x2210, so 0xF7, with the other bits set, must not turn.
TEST(DrazenGrabEnd, ForwardTurnsReleasesAndEnds) {
  struct Case {
    const char* what;
    bool air;
    u8 flags;
    u32 script, victim, frames_left;
    f32 facing;
  } const cases[] = {
      {"nothing yet", false, 0xF7, 0, kVictim, 1, 1.0f},         {"turn", false, 0x08, 0, kVictim, 1, -1.0f},
      {"release", false, 0x00, 0x80000000, kVictim, 1, 1.0f},    {"release with nobody", false, 0x00, 1, 0, 1, 1.0f},
      {"turn, release, end", false, 0xFF, 1, kVictim, 0, -0.0f}, {"air end", true, 0x00, 0, kVictim, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenGrab t;
    const u32 fn = c.air ? kAirEndFAnim : kEndFAnim;
    const u32 end = c.air ? kFall : kIdle;
    t.plant(fn, {kGrabEnd, kThrow, kThrownFree, kFramesLeft, end});
    t.answer(kFramesLeft, c.frames_left);
    t.f.set_u8(kFighter + 0x2210, c.flags);
    t.f.set_u32(kFighter + 0x2200, c.script);
    t.f.set_u32(kFighter + 0x1A58, c.victim);
    t.f.set_u32(kFighter + 0x234C, 0);
    t.set_field(0x2C, c.facing);
    // The routine's frame is taken to be 48 bytes, with the local at sp + 8 to sp + 15. Filling
    // the area with 0xEE first makes the zeros below proof of a clear, which is expected on rows
    // without a release too.
    const u32 sp = testing::kStackTop - 48;
    t.f.set_bytes(sp + 4, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    t.run(fn);
    for (u32 i = 8; i < 16; ++i) EXPECT_EQ(rt::read8(t.f.cpu(), sp + i), 0) << i;
    const bool turns = c.flags & 0x08;
    EXPECT_EQ(t.byte(0x2210), u8(c.flags & ~0x08));
    // Compared as bits, because -0.0f turns into +0.0f and the two are equal as floats.
    EXPECT_EQ(bits(t.field(0x2C)), turns ? bits(c.facing) ^ 0x80000000u : bits(c.facing));
    EXPECT_EQ(t.word(0x234C), turns ? 1u : 0u);
    // A release needs the script word and a held fighter. With nobody held, the script word keeps
    // its 1, as the last check of this loop expects.
    const bool releases = c.script && c.victim;
    std::vector<u32> want;
    if (releases) want = {kGrabEnd, kThrow, kThrownFree};
    want.push_back(kFramesLeft);
    if (!c.frames_left) want.push_back(end);
    ASSERT_EQ(t.order(), want);
    if (releases) {
      const auto& calls = t.f.calls();
      EXPECT_EQ(calls[0].arg(3), kFighter);
      // The release passes 0 here, whereas the hit and the wait pass 511.
      EXPECT_EQ(calls[0].arg(4), 0u);
      EXPECT_EQ(calls[1].arg(3), kGObj);
      EXPECT_EQ(calls[1].arg(4), kVictim);
      EXPECT_EQ(calls[2].arg(3), kVictim);
      EXPECT_EQ(calls[2].arg(4), 0u);
      EXPECT_EQ(calls[2].arg(5), 0u);
    }
    EXPECT_EQ(t.word(0x2200), releases ? 0u : c.script);
  }
}

// The backward end makes no turn or release calls of its own: kRelease comes first in both
// situations, and then the remaining frames decide on idle or fall. Each of these calls takes
// kGObj as its first argument.
TEST(DrazenGrabEnd, BackwardHandsTheStepOnAndEnds) {
  for (const bool air : {false, true}) {
    for (const u32 left : {1u, 0u}) {
      DrazenGrab t;
      const u32 fn = air ? kAirEndBAnim : kEndBAnim;
      const u32 end = air ? kFall : kIdle;
      t.plant(fn, {kRelease, kFramesLeft, end});
      t.answer(kFramesLeft, left);
      // This frame is 32 bytes instead of 48, with the cleared local again at sp + 8.
      const u32 sp = testing::kStackTop - 32;
      t.f.set_bytes(sp + 8, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
      t.run(fn);
      for (u32 i = 8; i < 16; ++i) EXPECT_EQ(rt::read8(t.f.cpu(), sp + i), 0) << i;
      EXPECT_EQ(t.order(),
                left ? (std::vector<u32>{kRelease, kFramesLeft}) : (std::vector<u32>{kRelease, kFramesLeft, end}));
      for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    }
  }
}

TEST_F(DrazenGrab, StartEndsWithoutACatchAndAirStartKeepsTheVerticalVelocity) {
  plant(kStartAnim, {kFramesLeft, kIdle});
  plant(kAirStartAnim, {kFramesLeft, kFall});
  run(kStartAnim);
  run(kAirStartAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kIdle, kFramesLeft, kFall}));

  // Clearing lets the physics calls be indexed from zero again.
  f.clear_calls();
  plant(kAirStartPhys, {kAnimMotion, kFallBasic});
  // As a single this pattern is a signaling NaN; a conversion to double and back could set its
  // quiet bit, so it is followed as a raw word.
  f.set_u32(kFighter + 0x84, 0xFF800001);  // any bits, kept as they are
  stand_in(kAnimMotion, [](rt::Cpu& cpu) {
    rt::write32(cpu, kFighter + 0x80, bits(2.5f));
    rt::write32(cpu, kFighter + 0x84, bits(-9.0f));
  });
  u32 vertical_at_fall = 0;
  // Sampled inside the call, since the old value has to be back before kFallBasic runs and not
  // just at the end.
  stand_in(kFallBasic, [&](rt::Cpu& cpu) { vertical_at_fall = rt::read32(cpu, kFighter + 0x84); });
  run(kAirStartPhys);
  ASSERT_EQ(order(), (std::vector<u32>{kAnimMotion, kFallBasic}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kFighter);
  EXPECT_EQ(vertical_at_fall, 0xFF800001u);
  EXPECT_EQ(field(0x80), 2.5f);
}

// Changing situation during the start moves to the other entry's state at the current frame and
// arms the grab with that side's pair of routines. Landing stores +0x2340 twice, which the ordered
// list keeps visible.
TEST(DrazenGrabSwitches, StartChangesSituationAndRearmsTheGrab) {
  struct Case {
    u32 fn, move, state, catcher, victim;
    std::vector<u32> stores;
  } const cases[] = {
      {kStartToAir, kToAir, 353, kAirCatch, kAirCatchVictim, {0x2340, 0x2348}},
      {kStartToGround, kToGround, 347, kCatch, kGroundCatchVictim, {0x2340, 0x2348, 0x2340, 0x2200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    DrazenGrab t;
    t.plant(c.fn, {c.move, kChangeMotionState, kArmGrab});
    for (const u32 o : {0x2200u, 0x2340u, 0x2348u}) t.f.set_u32(kFighter + o, 1);
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{c.move, kChangeMotionState, kArmGrab}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kFighter);
    t.expect_change(t.state_changes()[0], c.state, 0x0C4C5088, 7.25);
    const auto arm = t.f.calls()[2];
    EXPECT_EQ(arm.arg(3), kFighter);
    EXPECT_EQ(arm.arg(4), 8u);
    EXPECT_EQ(arm.arg(5), c.catcher);
    EXPECT_EQ(arm.arg(6), 0u);
    EXPECT_EQ(arm.arg(7), c.victim);
    EXPECT_EQ(t.store_offsets(), c.stores);
  }
}

// All three phases behave alike: with a fighter held, the release comes before the two falls, the
// victim's first; with nobody held, the release and the victim's fall are skipped.
TEST(DrazenGrabSwitches, LosingTheGroundReleasesBeforeBothFall) {
  for (const u32 fn : {kHitLost, kWaitLost, kEndLost}) {
    for (const u32 victim : {kVictim, 0u}) {
      SCOPED_TRACE(fn);
      SCOPED_TRACE(victim);
      DrazenGrab t;
      // The two kFall sites are told apart by return address: site 2 is the victim's fall and site
      // 3 the fighter's own, which is also the one used with nobody held.
      t.plant(fn, {kToAir, kLetGo, kFall, kFall});
      t.f.set_u32(kFighter + 0x1A58, victim);
      // The release forgets the held fighter: the fall still takes the one
      // read first.
      t.stand_in(kLetGo, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1A58, 0); });
      t.run(fn);
      const auto& calls = t.f.calls();
      if (victim) {
        ASSERT_EQ(t.order(), (std::vector<u32>{kToAir, kLetGo, kFall, kFall}));
        EXPECT_EQ(calls[1].arg(3), kGObj);
        EXPECT_EQ(calls[1].arg(4), kVictim);
        EXPECT_EQ(calls[2].arg(3), kVictim);
        EXPECT_EQ(calls[2].lr, t.site(fn, 2));
        EXPECT_EQ(calls[3].arg(3), kGObj);
        EXPECT_EQ(calls[3].lr, t.site(fn, 3));
      } else {
        ASSERT_EQ(t.order(), (std::vector<u32>{kToAir, kFall}));
        EXPECT_EQ(calls[1].arg(3), kGObj);
        EXPECT_EQ(calls[1].lr, t.site(fn, 3));
      }
      EXPECT_EQ(calls[0].arg(3), kFighter);
    }
  }
}

TEST_F(DrazenGrab, LandingInHitOrWaitKeepsTheFrame) {
  plant(kHitLanded, {kToGround, kChangeMotionState, kGrabEnd, kGrabOn});
  f.set_u32(kFighter + 0x2344, 1);
  run(kHitLanded);
  ASSERT_EQ(order(), (std::vector<u32>{kToGround, kChangeMotionState, kGrabEnd, kGrabOn}));
  // Landing goes to 348 even though the repeat word is 1, where entering the hit would pick 349;
  // the word itself stays.
  expect_change(state_changes()[0], 348, 0x0C4C5088, 7.25);
  EXPECT_EQ(f.calls()[2].arg(4), 511u);
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_TRUE(fighter_stores().empty());

  // This also restarts the list of state changes, so index 0 below is the wait's.
  f.clear_calls();
  plant(kWaitLanded, {kToGround, kChangeMotionState, kGrabEnd, kGrabOn, kAnimAt});
  f.set_u32(kFighter + 0x2340, 1);
  f.set_u32(kFighter + 0x2200, 1);
  // Leaves 3.0 in the first float argument register, so the 0.0 expected by kAnimAt has to be
  // loaded by the routine.
  f.cpu().regs.fpr[1] = {3.0, 3.0};
  run(kWaitLanded);
  ASSERT_EQ(order(), (std::vector<u32>{kToGround, kChangeMotionState, kGrabEnd, kGrabOn, kAnimAt}));
  expect_change(state_changes()[0], 350, 0x044C1080, 7.25);
  EXPECT_EQ(f.calls()[0].arg(3), kFighter);
  EXPECT_EQ(f.calls()[2].arg(3), kFighter);
  EXPECT_EQ(f.calls()[2].arg(4), 511u);
  EXPECT_EQ(f.calls()[3].arg(3), kGObj);
  EXPECT_EQ(f.calls()[4].farg(1), 0.0);
  // Unlike the landing in the hit, which stores nothing in the fighter, this one clears the
  // request and script words.
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2340, 0x2200}));
}

TEST(DrazenGrabSwitches, LandingInAThrowTurnsTwiceAroundTheChange) {
  struct Case {
    u32 fn, state, victim_state;
    u32 turned;
    u32 victim;
  } const cases[] = {{kEndFLanded, 351, 281, 1, kVictim},
                     {kEndFLanded, 351, 281, 0, kVictim},
                     {kEndBLanded, 352, 282, 0x100, kVictim},
                     {kEndBLanded, 352, 282, 0, 0},
                     {kEndFLanded, 351, 281, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SCOPED_TRACE(c.turned);
    DrazenGrab t;
    t.plant(c.fn, {kToGround, kChangeMotionState, kThrownLanded, kGrabEnd, kGrabOn});
    t.f.set_u32(kFighter + 0x234C, c.turned);
    t.f.set_u32(kFighter + 0x1A58, c.victim);
    t.set_field(0x2C, -1.0f);
    f32 facing_at_change = 0;
    // The final facing is the same with or without the two turns, so it has to be read during the
    // change to see them.
    t.stand_in(kChangeMotionState,
               [&](rt::Cpu& cpu) { facing_at_change = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x2C)); });
    t.run(c.fn);
    std::vector<u32> want{kToGround, kChangeMotionState};
    // With nobody held, the victim's landing is skipped, but the grab calls still follow.
    if (c.victim) want.push_back(kThrownLanded);
    want.insert(want.end(), {kGrabEnd, kGrabOn});
    ASSERT_EQ(t.order(), want);
    EXPECT_EQ(facing_at_change, c.turned ? 1.0f : -1.0f);
    EXPECT_EQ(t.field(0x2C), -1.0f);
    t.expect_change(t.state_changes()[0], c.state, 0x0C4C5088, 7.25);
    if (c.victim) {
      const auto landed = t.f.calls_to(kThrownLanded).at(0);
      EXPECT_EQ(landed.arg(3), kVictim);
      EXPECT_EQ(landed.arg(4), c.victim_state);
    }
    EXPECT_EQ(t.f.calls_to(kGrabEnd).at(0).arg(4), 511u);
    EXPECT_EQ(t.f.calls_to(kGrabOn).at(0).arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_drazen_side_test
