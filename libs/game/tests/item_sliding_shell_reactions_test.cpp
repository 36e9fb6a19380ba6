// The sliding shell's reactions and timers on the port fixture: the damage
// push (replaced at rest, fused add while sliding, kept otherwise), the
// touch reaction by state, the hit timer that fires as it reaches 0.0, the
// trail step with the mirrored offset in its frame, the spawn, the rest and
// the one-call callbacks with their arguments and results.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_sliding_shell_reactions_test {
namespace item_sliding_shell_reactions_test {
namespace {

// Calls the shell's event handlers and shared timer steps directly and checks the speed, flags,
// counters and calls they leave behind. The fixture stubs the core's functions and both slide
// starts, so a handler's own writes can be told from the effects of what it calls. run() passes
// the object and a second object in the first two argument registers, keeps the write log for
// checks of store order and returns r3. Sites are planted by the tests before run(), which clears
// the recorded calls but plants nothing.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonData = 0x80640000, kCommonAttrs = 0x80650000, kRoot = 0x80660000, kDeparting = 0x80670000;

constexpr u32 kTrail = 0x8028B8D8, kHitTimer = 0x8028B988, kPush = 0x8028BAD8, kTouchReaction = 0x8028BC2C;
constexpr u32 kSpawned = 0x8028BDAC, kRest = 0x8028BE54, kFalls = 0x8028C018, kFloorSlide = 0x8028C3A8;
constexpr u32 kAirSlide = 0x8028C898, kTouch = 0x8028CF68;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kHoldOn = 0x8026B390, kDropRefs = 0x8026B894;
constexpr u32 kOwner = 0x8027236C, kTouchOwner = 0x802723FC, kFall = 0x80272860, kClearJoint = 0x80272940;
constexpr u32 kReverse = 0x80273030, kBounceVictim = 0x80272DB0, kBounceShield = 0x80273078;
constexpr u32 kUntouchable = 0x80274C88, kTouchable = 0x80274CAC, kLifeSet = 0x80275174, k75444 = 0x80275444;
constexpr u32 k754D4 = 0x802754D4, k756D0 = 0x802756D0, k756E0 = 0x802756E0, kHitOff = 0x8027570C;
constexpr u32 kHitOn = 0x8027572C, kEffect = 0x800676F0, kFloorStep = 0x8026D62C, kLand = 0x8026E32C;
constexpr u32 kAirStep = 0x8026DF34, kFlyStep = 0x8026E414;

constexpr u32 kState = kItem + 0x24, kVx = kItem + 0x40, kFlags = kItem + 0xDEC, kHitTime = kItem + 0xDE0;
// All four bits are in one byte, so the flag checks compare the whole byte to catch a neighbour
// that was changed by accident.
constexpr u8 kBounced = 0x80, kHitTimerOn = 0x40, kRestore = 0x20, kTouchPending = 0x10;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct SlidingShellReactions : ::testing::Test {
  SlidingShellReactions() {
    f.register_unit("vantor/it/kinds/itgshell");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    // The attributes have distinct values, so a load from the wrong offset gives a number that
    // fails the check.
    f.set_f32(kAttrs + 0x00, 600.0f);
    f.set_f32(kAttrs + 0x14, 0.35f);
    f.set_f32(kAttrs + 0x1C, 4.25f);
    f.set_f32(kAttrs + 0x28, 13.0f);
    f.set_f32(kAttrs + 0x2C, 17.0f);
    f.set_f32(kAttrs + 0x30, 19.0f);
    f.set_f32(kAttrs + 0x34, 1.5f);
    f.set_f32(kAttrs + 0x38, -2.0f);
    f.set_f32(kAttrs + 0x3C, 0.75f);
    for (const u32 callee : {kEnterState, kSound, kHoldOn, kDropRefs, kOwner, kTouchOwner, kFall, kClearJoint,
                             kBounceVictim, kBounceShield, kUntouchable, kTouchable, kLifeSet, k75444, k754D4,
                             k756D0, k756E0, kHitOff, kHitOn, kEffect, kFloorStep, kLand, kAirStep, kFlyStep})
      f.stub(callee, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    // The answer of 7 differs from the 0 that the reflection handler has to return, so a result
    // passed through by mistake would show.
    f.stub(kReverse, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    // The slide starts are the unit's own; here they only record the call.
    f.stub(kFloorSlide);
    // With the slide starts stubbed, the state, speed and flags seen after a push or a kick are
    // those written by the reaction itself.
    f.stub(kAirSlide);
  }
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kDeparting;
    log = f.call(function);
    // The function has to give back its whole stack frame before it returns.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 flags() { return rt::read8(f.cpu(), kFlags); }
  std::vector<u32> targets() {
    std::vector<u32> v;
    for (const testing::StubCall& c : f.calls()) v.push_back(c.target);
    return v;
  }
  testing::PortFixture f;
  mem::WriteLog log;
};

TEST_F(SlidingShellReactions, DamagePushReplacesAddsOrKeepsTheSpeedByState) {
  struct Case {
    i32 state;
    u32 airborne;
    char mode;  // 'r' replaced, 'a' added, 'k' kept
  };
  // States 0, 1, 3, 4 and 9 take the push as their new speed, 5 to 8 add it to the old one, and
  // the rest keep theirs. The states around these sets (2, 10 and -1) pin down the edges of the
  // test.
  const Case cases[] = {{0, 0, 'r'}, {1, 1, 'r'}, {3, 1, 'r'}, {4, 0, 'r'}, {9, 0, 'r'}, {5, 0, 'a'},
                        {6, 0, 'a'}, {7, 1, 'a'}, {8, 1, 'a'}, {2, 0, 'k'}, {10, 0, 'k'}, {-1, 1, 'k'}};
  const f32 vx = 1.0000001f, direction = -1.0f;
  const i32 damage = 13;
  // The push is 13 * 0.35, about 4.55, with the integer damage converted to float first.
  const f32 p = f32(damage) * 0.35f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    item_smoke::plant(f, kPush, {kOwner, k756D0, kAirSlide, kFloorSlide, kHitOff});
    f.set_u32(kState, u32(k.state));
    f.set_u32(kItem + 0xC0, k.airborne);
    f.set_f32(kVx, vx);
    f.set_u32(kItem + 0xCA0, u32(damage));
    f.set_f32(kItem + 0xCCC, direction);
    f.set_u8(kFlags, 0x01);
    run(kPush);
    // The direction is negated, so -1.0 pushes towards positive x: about 4.55 when replaced and
    // about 5.55 when added to 1.0. The sum is rounded once, and the comparison is made on bits.
    const f32 expected = k.mode == 'r' ? -direction * p : k.mode == 'a' ? std::fmaf(-direction, p, vx) : vx;
    EXPECT_EQ(word(kVx), bits(expected));
    // The hit timer is started in all states, while the restore bit goes with a changed speed:
    // 0x61 after a push that counts and 0x41 when the speed is kept.
    EXPECT_EQ(flags(), u8(0x01 | kHitTimerOn | (k.mode == 'k' ? 0 : kRestore)));
    // Even a state that keeps its speed enters a slide, and the airborne word picks which one.
    EXPECT_EQ(targets(), (std::vector<u32>{kOwner, k756D0, k.airborne == 1 ? kAirSlide : kFloorSlide, kHitOff}));
    EXPECT_EQ(f.calls().back().arg(4), 0u);
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
}

TEST_F(SlidingShellReactions, TouchKicksFromRestKnocksUpWhileSlidingAndAlwaysStartsTheHitTimer) {
  struct Case {
    i32 state;
    u32 airborne;
    std::vector<u32> first;  // the calls before the common closing step
  };
  // States 0, 1 and 9 are kicked into a slide, on the floor or in the air by the airborne word.
  // States 2 and 11 skip straight to the closing step.
  const Case cases[] = {
      {0, 0, {kTouchOwner, kFloorSlide}}, {1, 1, {kTouchOwner, kAirSlide}}, {9, 0, {kTouchOwner, kFloorSlide}},
      {2, 0, {}},                         {11, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    item_smoke::plant(f, kTouchReaction, {kTouchOwner, kAirSlide, kFloorSlide, k756D0, kHitOff});
    f.set_u32(kState, u32(k.state));
    f.set_u32(kItem + 0xC0, k.airborne);
    f.set_f32(kItem + 0xCD0, -1.0f);
    f.set_f32(kVx, 0.5f);
    f.set_u8(kFlags, 0);
    run(kTouchReaction);
    std::vector<u32> expected = k.first;
    expected.insert(expected.end(), {k756D0, kHitOff});
    EXPECT_EQ(targets(), expected);
    const bool kicked = !k.first.empty();
    // The kick speed is 4.25 times the negated direction, so -1.0 gives 4.25 and replaces the old
    // 0.5. It is not added to it.
    EXPECT_EQ(word(kVx), bits(kicked ? 4.25f : 0.5f));
    // The timer bit is set on both paths, but the restore bit needs a kick.
    EXPECT_EQ(flags(), u8(kHitTimerOn | (kicked ? kRestore : 0)));
    // The closing step's calls are the knock-up's second sites.
    EXPECT_EQ(f.calls_to(k756D0).back().lr, kTouchReaction + 16);
  }
}

TEST_F(SlidingShellReactions, HitTimerFiresAsItReachesZero) {
  struct Case {
    u8 flags;
    u32 time;
    u32 time_after;
    bool fires;
  };
  // The time is decremented first and then tested, so 1.0 fires at once and 0.5 fires at -0.5,
  // both reloading to 13.0. With the timer bit clear nothing is counted, and -5.0 does not fire
  // either.
  const Case cases[] = {
      {kHitTimerOn, bits(2.0f), bits(1.0f), false},
      {kHitTimerOn, bits(1.0f), bits(13.0f), true},
      {kHitTimerOn | kRestore, bits(0.5f), bits(13.0f), true},
      {kHitTimerOn, 0x7FC00001u, 0x7FC00001u, false},  // a NaN timer runs forever
      {0, bits(1.0f), bits(1.0f), false},
      {kRestore, bits(-5.0f), bits(-5.0f), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.time);
    item_smoke::plant(f, kHitTimer, {kHitOn, k756E0});
    f.set_u8(kFlags, k.flags | 0x01);
    f.set_u32(kHitTime, k.time);
    run(kHitTimer);
    EXPECT_EQ(word(kHitTime), k.time_after);
    std::vector<u32> expected;
    if (k.fires) expected.push_back(kHitOn);
    // The restore call follows the hitbox call and depends on a bit that stays set afterwards.
    if (k.fires && (k.flags & kRestore)) expected.push_back(k756E0);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(flags(), u8((k.fires ? k.flags & ~kHitTimerOn : k.flags) | 0x01));
    if (k.fires) {
      EXPECT_EQ(f.calls()[0].arg(4), 0u);
    }
  }
}

TEST_F(SlidingShellReactions, TrailStepMirrorsTheOffsetInItsFrame) {
  struct Case {
    u32 timer, timer_after;
    f32 facing;
    bool spawns;
  };
  // This timer is tested before it is decremented, so 1.0 drops to 0.0 without an effect and the
  // next step spawns one. An overrun of -2.0 reloads to the full 19.0, and a NaN neither spawns
  // nor reloads.
  const Case cases[] = {
      {bits(1.0f), bits(0.0f), 1.0f, false},
      {bits(0.0f), bits(19.0f), 1.0f, true},
      {bits(-2.0f), bits(19.0f), -1.0f, true},
      {0x7FC00001u, 0x7FC00001u, 1.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.facing);
    item_smoke::plant(f, kTrail, {kEffect});
    f.set_u32(kItem + 0xDDC, k.timer);
    f.set_f32(kItem + 0x2C, k.facing);
    f.cpu().regs.cr = 0xFFFFFFFF;
    run(kTrail);
    EXPECT_EQ(word(kItem + 0xDDC), k.timer_after);
    ASSERT_EQ(f.calls().size(), k.spawns ? 1u : 0u);
    if (!k.spawns) continue;
    const testing::StubCall& e = f.calls()[0];
    // The offset vector is 0x18 bytes into a 48-byte frame. It can be read after the return
    // because nothing has written over that stack memory since.
    const u32 at = testing::kStackTop - 48 + 0x18;
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), kItem + 0xBC0);
    EXPECT_EQ(e.arg(5), 2u);
    EXPECT_EQ(e.arg(6), 0x405u);
    EXPECT_EQ(e.arg(7), kRoot);
    EXPECT_EQ(e.arg(8), at);
    EXPECT_FALSE(e.float_args());
    // Facing 1.0 gives an x offset of -1.5 and facing -1.0 gives 1.5, which puts the effect on the
    // side away from the facing.
    EXPECT_EQ(word(at), bits(1.5f * -k.facing));
    EXPECT_EQ(word(at + 4), bits(-2.0f));
    EXPECT_EQ(word(at + 8), bits(0.75f));
  }
}

TEST_F(SlidingShellReactions, SpawnLoadsTheVariablesAndFalls) {
  item_smoke::plant(f, kSpawned, {kLifeSet, kFalls});
  // The fall start is not stubbed, so it runs for real inside the spawn. It needs its own planted
  // sites, and its two calls appear in the list where its own address does not.
  item_smoke::plant(f, kFalls, {kEnterState, kUntouchable});
  f.set_u8(kFlags, kBounced | kHitTimerOn | kTouchPending | 0x0F);
  f.set_u32(kItem + 0xDE8, 0);
  run(kSpawned);
  EXPECT_EQ(word(kItem + 0xDD4), bits(600.0f));
  EXPECT_EQ(word(kItem + 0xDE8), 1u);
  EXPECT_EQ(word(kHitTime), bits(13.0f));
  EXPECT_EQ(word(kItem + 0xDE4), bits(17.0f));
  // The byte goes from 0xDF to 0x2F: the bounced, timer and pending bits are cleared, the restore
  // bit is set and the low four bits are kept.
  EXPECT_EQ(flags(), u8(kRestore | 0x0F));
  EXPECT_EQ(targets(), (std::vector<u32>{kLifeSet, kEnterState, kUntouchable}));
  EXPECT_EQ(f.calls()[0].farg(1), 600.0);
  EXPECT_EQ(f.calls()[1].arg(4), 1u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  // The return address lies in the fall start, so the spawn enters its state through that function
  // and not by a call of its own.
  EXPECT_EQ(f.calls()[1].lr, kFalls + 4);
}

TEST_F(SlidingShellReactions, RestStopsInThisOrderAndInstallsTheTouch) {
  item_smoke::plant(f, kRest, {kHoldOn, k75444, k754D4, k756E0, kEnterState, kTouchable});
  f.set_f32(kVx, 1.0f);
  f.set_f32(kItem + 0x44, 2.0f);
  f.set_f32(kItem + 0x48, 3.0f);
  f.set_u8(kFlags, 0xFF);
  run(kRest);
  EXPECT_EQ(targets(), (std::vector<u32>{kHoldOn, k75444, k754D4, k756E0, kEnterState, kTouchable}));
  std::vector<u32> order;
  // The final values could not show the order of the three speed stores, so it is taken from the
  // write log.
  for (const mem::WriteLogEntry& w : log)
    if (w.addr == kVx || w.addr == kItem + 0x44 || w.addr == kItem + 0x48) order.push_back(w.addr);
  EXPECT_EQ(order, (std::vector<u32>{kItem + 0x48, kItem + 0x44, kVx}));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(flags(), u8(0xFF & ~kTouchPending));
  // The stubbed state change clears the hooks, so a touch callback found here was stored after
  // that change.
  EXPECT_EQ(word(kItem + 0xD30), kTouch);
}

TEST_F(SlidingShellReactions, OneCallCallbacksHandOnTheirArgumentsAndResults) {
  struct Case {
    const char* what;
    u32 function;
    u32 callee;
    u32 r4, r5;  // 0 where not checked
    i32 result;  // -1 where the function gives none
    u32 frame;
  };
  // The callees answer 0x5A5A, so a result of 0 has to be set by the callback itself. The three
  // collision callbacks that use the fly step hand over the same function address, 0x8028BA2C.
  const Case cases[] = {
      {"rest collision", 0x8028BEF4, kFloorStep, kFalls, 0, 0, 48},
      {"falling physics", 0x8028C0D0, kFall, 0, 0, -1, 8},
      {"thrown collision", 0x8028C2D4, kFlyStep, 0x8028BA2C, 0, 0, 8},
      {"dropped collision", 0x8028C37C, kFlyStep, 0x8028BA2C, 0, 0, 8},
      {"air slide collision", 0x8028CAF8, kFlyStep, 0x8028BA2C, 0, 0, 8},
      {"damage dealt", 0x8028CCA8, kClearJoint, 0, 0, 0, 8},
      {"departing object", 0x8028CFC0, kDropRefs, kDeparting, 0, -1, 8},
      {"dropped", 0x8028C300, kEnterState, 4, 6, -1, 8},
      {"entered air", 0x8028CB24, kEnterState, 9, 2, -1, 8},
  };
  f.set_u32(kItem + 0xC0, 1);  // no spin in the rest collision
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    item_smoke::plant(f, k.function, {k.callee});
    const u32 r3 = run(k.function);
    if (k.result >= 0) {
      EXPECT_EQ(r3, u32(k.result));
    }
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.target, k.callee);
    EXPECT_EQ(c.arg(3), kGObj);
    // One planted site means the return address is always the word after the entry.
    EXPECT_EQ(c.lr, k.function + 4);
    EXPECT_EQ(c.sp, testing::kStackTop - k.frame);
    if (k.r4) {
      EXPECT_EQ(c.arg(4), k.r4);
    }
    if (k.r5) {
      EXPECT_EQ(c.arg(5), k.r5);
    }
  }
}

TEST_F(SlidingShellReactions, ShieldEventsByState) {
  struct Case {
    u32 function;
    i32 state;
    u32 callee;  // 0 for none
  };
  constexpr u32 kHitShield = 0x8028CE1C, kShieldBounced = 0x8028CF2C;
  // Both handlers act in states 3 and 4 alone. In the other states listed they make no call, and
  // they return 0 either way.
  const Case cases[] = {
      {kHitShield, 3, kBounceVictim},     {kHitShield, 4, kBounceVictim}, {kHitShield, 0, 0},
      {kHitShield, 9, 0},                 {kHitShield, 2, 0},             {kShieldBounced, 3, kBounceShield},
      {kShieldBounced, 4, kBounceShield}, {kShieldBounced, 6, 0},         {kShieldBounced, -1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    // Both callees are planted for either handler, and the expected list names the one that may
    // run.
    item_smoke::plant(f, k.function, {kBounceVictim, kBounceShield});
    f.set_u32(kState, u32(k.state));
    EXPECT_EQ(run(k.function), 0u);
    EXPECT_EQ(targets(), k.callee ? std::vector<u32>{k.callee} : std::vector<u32>{});
  }
}

TEST_F(SlidingShellReactions, ReflectionRestoresTheLifeFromTheCore) {
  item_smoke::plant(f, 0x8028CD04, {kReverse});
  // The life is copied from the field at 0xD48, so -4.0 becomes 321.5 and is not merely raised by
  // it.
  f.set_f32(kItem + 0xD48, 321.5f);
  f.set_f32(kItem + 0xDD4, -4.0f);
  f.set_u32(kState, 6);
  EXPECT_EQ(run(0x8028CD04), 0u);
  EXPECT_EQ(word(kItem + 0xDD4), bits(321.5f));
  EXPECT_EQ(targets(), std::vector<u32>{kReverse});
  // A reflected shell keeps its state, so the slide in state 6 goes on.
  EXPECT_EQ(word(kState), 6u);
}

}  // namespace
}  // namespace item_sliding_shell_reactions_test
}  // namespace korv::game::item_sliding_shell_reactions_test
