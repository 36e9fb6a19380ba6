// The sliding shell's slide starts, landings, knock-up and life counters on
// the port fixture: the clamp's two stores, the state each start picks and
// the site of each state change, the landing threshold with its NaN branch,
// the knock-up's random share and landing draw, and the floor slide's life
// that removes the item only on the floor.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_sliding_shell_slides_test {
namespace item_sliding_shell_slides_test {
namespace {

// Calls the shell's slide starts, landing, knock-up and slide frames one at a time on a seeded
// guest item and checks the words, stores and calls they leave. The fixture links the object, item
// and attributes, answers outside services with stubs and plants call sites, so a call's return
// address tells which site made it. A case writes the item's fields first; run() then drops the
// old calls, makes the new one and keeps its store log for the checks. The answers of the slide
// check and the two random routines are fixture fields, to be set before run().
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonData = 0x80640000;

constexpr u32 kLanding = 0x8028BA2C, kFloorSlide = 0x8028C3A8, kAirSlide = 0x8028C898;
constexpr u32 kSlideAnim = 0x8028C52C, kAirSlideAnim = 0x8028CA14, kClanked = 0x8028CD3C;
constexpr u32 kRest = 0x8028BE54, kEnteredAir = 0x8028CB24, kTouch = 0x8028CF68;

constexpr u32 kEnterState = 0x80268E5C, kHoldOn = 0x8026B390, kHoldOff = 0x8026B3A8;
constexpr u32 kLife = 0x80275158, kFollowVx = 0x80272980, kTouchable = 0x80274CAC, kUntouchable = 0x80274C88;
constexpr u32 k75474 = 0x80275474, k75414 = 0x80275414, k754D4 = 0x802754D4, k75444 = 0x80275444;
constexpr u32 k756D0 = 0x802756D0, k756E0 = 0x802756E0, kAirborne = 0x802762BC, kCollBox = 0x80275D5C;
constexpr u32 kSlideCheck = 0x80277040, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 k7572C = 0x8027572C, kTrail = 0x800676F0;

constexpr u32 kVx = kItem + 0x40, kVy = kItem + 0x44, kVz = kItem + 0x48, kState = kItem + 0x24;
constexpr u32 kShellLife = kItem + 0xDD4, kSlideDelay = kItem + 0xDD8, kTrailTimer = kItem + 0xDDC;
constexpr u32 kTouchDelay = kItem + 0xDE4, kLandingMode = kItem + 0xDE8, kFlags = kItem + 0xDEC;
// Bits of the byte at 0xDEC. A routine may change just the bits it owns, so 0x40 set before a
// knock-up must still be set after it.
constexpr u8 kBounced = 0x80, kHitTimerOn = 0x40, kRestore = 0x20, kTouchPending = 0x10;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct SlidingShell : ::testing::Test {
  SlidingShell() {
    f.register_unit("vantor/it/kinds/itgshell");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    f.set_f32(kAttrs + 0x04, 6.0f);   // largest slide speed
    f.set_f32(kAttrs + 0x08, 2.0f);   // smallest fast-slide speed
    f.set_f32(kAttrs + 0x0C, 0.75f);  // share reversed by a knock-up
    f.set_f32(kAttrs + 0x10, 3.25f);  // knock-up rise
    f.set_f32(kAttrs + 0x24, 11.0f);  // slide delay
    f.set_f32(kAttrs + 0x28, 13.0f);  // hit timer
    f.set_f32(kAttrs + 0x2C, 17.0f);  // touch delay
    f.set_f32(kAttrs + 0x30, 19.0f);  // trail interval
    f.set_u32(kCommonData + 0x30, 16777217u);  // rounds to 16777216 as a single
    f.set_u8(kCommonData + 0x48, 0xA6);
    for (const u32 callee : {kHoldOn, kHoldOff, kLife, kFollowVx, kTouchable, kUntouchable, k75474, k75414, k754D4,
                             k75444, k756D0, k756E0, kAirborne, kCollBox, k7572C, kTrail})
      f.stub(callee);
    // The new state recorded and the state hooks cleared, as the real change does.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    // The stub reads the field when it is called, so a case can change the answer after the
    // constructor has run; the two random stubs below work the same way.
    f.stub(kSlideCheck, [this](rt::Cpu& c) { c.regs.gpr[3] = slide_check; });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {double(randf), double(randf)}; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    // The list gives the call sites in order: entry n, counted from 0, returns to the function's
    // address plus 4n + 4. kEnterState stands twice, at 5 for a slow slide and at 8 for a fast
    // one, so the return address tells them apart.
    item_smoke::plant(f, kFloorSlide, {kHoldOff, k75474, k75414, kLife, kFollowVx, kEnterState, kHoldOn, k754D4,
                                       kEnterState, kTouchable});
    item_smoke::plant(f, kAirSlide, {kHoldOff, k75474, k75414, kLife, kFollowVx, kEnterState, kHoldOn,
                                     kEnterState, kTouchable});
    // kFloorSlide, kEnteredAir and kRest get sites of their own and no stubs, so a landing runs on
    // into the routine it picks and the state word shows the outcome.
    item_smoke::plant(f, kLanding, {kCollBox, kFloorSlide, kSlideCheck, kEnteredAir, kRest});
    item_smoke::plant(f, kRest, {kHoldOn, k75444, k754D4, k756E0, kEnterState, kTouchable});
    item_smoke::plant(f, kEnteredAir, {kEnterState});
    item_smoke::plant(f, kClanked, {k756D0, k75444, kRandf, kRandi, kAirborne, kEnterState, kUntouchable});
    item_smoke::plant(f, kSlideAnim, {k75444, k7572C, k756E0, kTrail});
    item_smoke::plant(f, kAirSlideAnim, {k75444, 0x8028B988, 0x8028B8D8});
    item_smoke::plant(f, 0x8028B988, {k7572C, k756E0});
  }
  // The object goes in through r3 and the result comes back there. The stack pointer must be at
  // the top again afterwards, otherwise a routine kept part of its frame.
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    log = f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 flags() { return rt::read8(f.cpu(), kFlags); }
  // Rebuilds big-endian words from the log in the order they were stored. A write of another
  // width, or one that merely overlaps the address, is passed over.
  std::vector<u32> stores_to(u32 addr) {
    std::vector<u32> v;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr == addr && w.data.size() == 4)
        v.push_back(u32(w.data[0]) << 24 | u32(w.data[1]) << 16 | u32(w.data[2]) << 8 | w.data[3]);
    return v;
  }
  testing::PortFixture f;
  mem::WriteLog log;
  u32 slide_check = 0, randi = 0;
  f32 randf = 0.5f;
};

TEST_F(SlidingShell, SlideStartClampsTheSpeedAndPicksTheState) {
  struct Case {
    const char* what;
    u32 function;
    u32 vx;
    std::vector<u32> vx_stores;
    u32 state;
  };
  // The largest speed is 6 and the fast threshold 2, both compared by magnitude. A clamp leaves
  // two stores, the sign as 1 or -1 and then that sign times 6: 7.5 gives 1 then 6, and -9 gives
  // -1 then -6. Exactly 6 causes no store and exactly 2 still counts as fast. NaN fails both
  // comparisons, which leaves the word alone and ends in the fast state.
  const Case cases[] = {
      {"floor, at the largest speed", kFloorSlide, bits(6.0f), {}, 5},
      {"floor, above it", kFloorSlide, bits(7.5f), {bits(1.0f), bits(6.0f)}, 5},
      {"floor, above it backwards", kFloorSlide, bits(-9.0f), {bits(-1.0f), bits(-6.0f)}, 5},
      {"floor, at the fast threshold", kFloorSlide, bits(-2.0f), {}, 5},
      {"floor, just below it", kFloorSlide, bits(1.9999999f), {}, 6},
      {"floor, still", kFloorSlide, bits(0.0f), {}, 6},
      {"floor, NaN: no clamp, fast", kFloorSlide, bits(kNaN), {}, 5},
      {"air, above the largest", kAirSlide, bits(-6.5f), {bits(-1.0f), bits(-6.0f)}, 7},
      {"air, slow", kAirSlide, bits(-0.5f), {}, 8},
      {"air, -0 is slow", kAirSlide, 0x80000000u, {}, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kVx, k.vx);
    // This word and the next start away from their expected values, so the checks after the call
    // prove that both were written.
    f.set_u32(kItem + 0xD5C, 0xFFFFFFFF);
    f.set_u32(kItem + 0xD30, 0);
    // With all bits set beforehand, the expected 0xEF shows that the slide start clears 0x10 and
    // nothing else.
    f.set_u8(kFlags, 0xFF);
    run(k.function);
    EXPECT_EQ(stores_to(kVx), k.vx_stores);
    EXPECT_EQ(word(kState), k.state);
    EXPECT_EQ(word(kItem + 0xD5C), 0u);
    EXPECT_EQ(word(kSlideDelay), bits(11.0f));
    EXPECT_EQ(word(kTrailTimer), bits(19.0f));
    EXPECT_EQ(flags(), u8(0xFF & ~kTouchPending));
    EXPECT_EQ(word(kItem + 0xD30), kTouch);
    const bool slow = k.state == 6 || k.state == 8;
    const bool floor = k.function == kFloorSlide;
    // A slow slide adds kHoldOn after the state change, and on the floor k754D4 as well. Making
    // the shell touchable comes last on all four paths.
    std::vector<u32> expected{kHoldOff, k75474, k75414, kLife, kFollowVx, kEnterState};
    if (slow) expected.push_back(kHoldOn);
    if (slow && floor) expected.push_back(k754D4);
    expected.push_back(kTouchable);
    std::vector<u32> made;
    for (const testing::StubCall& c : f.calls()) {
      made.push_back(c.target);
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.sp, testing::kStackTop - 48);
    }
    EXPECT_EQ(made, expected);
    const testing::StubCall life = f.calls_to(kLife).at(0);
    EXPECT_EQ(life.farg(1), 16777216.0);
    const testing::StubCall enter = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(enter.arg(4), k.state);
    EXPECT_EQ(enter.arg(5), 2u);
    // The slow change is the first state-change site, the fast one the second.
    const u32 fast_site = floor ? 8 : 7;
    // Site 5 gives the function plus 24 for a slow start. The fast site is at plus 36 on the floor
    // but plus 32 in the air, where there is no k754D4 site.
    EXPECT_EQ(enter.lr, k.function + 4 * (slow ? 5 : fast_site) + 4);
  }
}

TEST_F(SlidingShell, LandingSlidesOnAtTheThresholdAndStopsBelowIt) {
  struct Case {
    const char* what;
    u32 vx;
    u32 check;  // it_80277040's answer
    u32 state;
    bool stopped;
  };
  // A magnitude of at least 2, or NaN, slides on into state 5 without asking the slide check.
  // Below that the velocity is cleared, and the answer picks state 0 for zero or 9 for anything
  // else. The answer 0x100 has an empty low byte, so testing that byte alone would wrongly choose
  // rest.
  const Case cases[] = {
      {"at the threshold", bits(-2.0f), 0, 5, false},
      {"NaN slides on", bits(kNaN), 1, 5, false},
      {"below, rest", bits(1.5f), 0, 0, true},
      {"below, ground slide", bits(-1.5f), 1, 9, true},
      {"still, ground slide on any non-zero", 0x80000000u, 0x100, 9, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    slide_check = k.check;
    f.set_u32(kVx, k.vx);
    f.set_f32(kVy, -4.0f);
    f.set_f32(kVz, 0.5f);
    run(kLanding);
    const std::vector<testing::StubCall> box = f.calls_to(kCollBox);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].arg(4), kItem + 0xC0C);
    EXPECT_EQ(box[0].lr, kLanding + 4);
    EXPECT_EQ(word(kState), k.state);
    EXPECT_EQ(f.calls_to(kSlideCheck).size(), k.stopped ? 1u : 0u);
    if (k.stopped) {
      EXPECT_EQ(word(kVx), 0u);
      EXPECT_EQ(word(kVy), 0u);
      EXPECT_EQ(word(kVz), 0u);
      // Takes the first three velocity stores, which are the stop itself, with z first and x last.
      // Later stores by the routine that is entered stay out of the comparison.
      std::vector<u32> order;
      for (const mem::WriteLogEntry& w : log)
        if ((w.addr == kVx || w.addr == kVy || w.addr == kVz) && order.size() < 3) order.push_back(w.addr);
      EXPECT_EQ(order, (std::vector<u32>{kVz, kVy, kVx}));
    }
  }
}

TEST_F(SlidingShell, KnockUpReversesARandomShareAndDrawsTheLandingOnceBounced) {
  struct Case {
    const char* what;
    u8 flags_before;
    u32 drawn;
    u32 mode_after;
    u8 flags_after;
  };
  // On the first knock-up 0x80 is still clear, so the prepared draw of 9 must not show and the
  // mode stays 1. Once 0x80 is set the draw replaces the mode, even when it is 0. Bit 0x40 passes
  // through: 0xC0 becomes 0xD0.
  const Case cases[] = {
      {"first knock-up only marks it", 0x00, 9, 1, kBounced | kTouchPending},
      {"later ones draw the mode", kBounced | kHitTimerOn, 0, 0, kBounced | kHitTimerOn | kTouchPending},
      {"a draw of 5", kBounced, 5, 5, kBounced | kTouchPending},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    randi = k.drawn;
    randf = 0.3f;
    f.set_u8(kFlags, k.flags_before);
    f.set_u32(kLandingMode, 1);
    f.set_f32(kVx, 5.5f);
    f.set_f32(kVy, -1.0f);
    EXPECT_EQ(run(kClanked), 0u);
    // The speed is negated, then scaled by the share and by the fraction: -5.5 x 0.75 = -4.125,
    // then x 0.3 is about -1.2375. The grouping matters because each product is rounded to a
    // single.
    EXPECT_EQ(word(kVx), bits((-5.5f * 0.75f) * 0.3f));
    EXPECT_EQ(word(kVy), bits(3.25f));
    EXPECT_EQ(word(kLandingMode), k.mode_after);
    EXPECT_EQ(flags(), k.flags_after);
    EXPECT_EQ(word(kTouchDelay), bits(17.0f));
    EXPECT_EQ(word(kState), 1u);
    std::vector<u32> made;
    for (const testing::StubCall& c : f.calls()) made.push_back(c.target);
    std::vector<u32> expected{k756D0, k75444, kRandf};
    if (k.flags_before & kBounced) expected.push_back(kRandi);
    expected.insert(expected.end(), {kAirborne, kEnterState, kUntouchable});
    EXPECT_EQ(made, expected);
    if (k.flags_before & kBounced) {
      EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 6u);  // low four bits of 0xA6
    }
    EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
    const testing::StubCall enter = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), 1u);
    EXPECT_EQ(enter.arg(5), 2u);
    EXPECT_EQ(enter.sp, testing::kStackTop - 40);
  }
}

TEST_F(SlidingShell, LifeRemovesTheItemOnlyFromTheFloorSlide) {
  struct Case {
    const char* what;
    u32 life;
    u32 after;
    u32 floor_result;  // itGshell_UnkMotion6_Anim; the air slide always gives 0
  };
  // The life is tested before it is counted, so 1 drops to 0 and still returns 0, while a life
  // already at 0 or below stays as it is and makes the floor slide return 1. NaN fails that test
  // and keeps its bits through the subtraction.
  const Case cases[] = {
      {"one frame left", bits(1.0f), bits(0.0f), 0},
      {"none left", bits(0.0f), bits(0.0f), 1},
      {"-0 is none left", 0x80000000u, 0x80000000u, 1},
      {"overrun", bits(-3.0f), bits(-3.0f), 1},
      {"NaN counts down forever", 0x7FC00001u, 0x7FC00001u, 0},
  };
  for (const u32 fn : {kSlideAnim, kAirSlideAnim})
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f.set_u32(kState, fn == kSlideAnim ? 7 : 8);  // no trail
      f.set_u8(kFlags, 0);
      f.set_f32(kSlideDelay, 4.0f);
      f.set_f32(kTrailTimer, 4.0f);
      f.set_u32(kShellLife, k.life);
      EXPECT_EQ(run(fn), fn == kSlideAnim ? k.floor_result : 0u);
      EXPECT_EQ(word(kShellLife), k.after);
      EXPECT_EQ(word(kSlideDelay), bits(3.0f));
      EXPECT_EQ(word(kTrailTimer), bits(4.0f));
      // The slide delay has not run out, the hit timer flag is clear and these states leave no
      // trail, so there is no reason to call a service.
      EXPECT_TRUE(f.calls().empty());
    }
}

}  // namespace
}  // namespace item_sliding_shell_slides_test
}  // namespace korv::game::item_sliding_shell_slides_test
