// Zorvik's down special on the port fixture: the services the bolt calls
// back, the strike test's reach and its once-per-bolt switch, the bolt's
// spawn at the script's flag, the entries, the start, waiting and struck
// loops with their hooks and effect, the physics and every ground/air
// switch through the collision drivers.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "rt/access.h"
#include "zorvik_fixture.h"

namespace korv::game::ft_zorvik_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using zorvik_test::joint;
using zorvik_test::kAttrs;

// Names the ported unit that each ZorvikFixture below is built for.
constexpr char kUnit[] = "vantor/ft/kinds/ftZorvik/ftzorvikspeciallw";
using Zv = zorvik_test::ZorvikFixture;

constexpr u32 kQuake = 0x80030E44, kEffect = 0x8005FDDC, kAsyncEffect = 0x800676F0, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kDecelQuick = 0x8007CF58, kClampDrift = 0x8007D468, kFallStep = 0x8007D494;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kRumble = 0x8007EBAC, kAirDriver = 0x80082C74;
constexpr u32 kGroundDriver = 0x8008403C, kFallPhys = 0x80084EEC, kGroundPhys = 0x80084F3C, kIdle = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kStruckAlready = 0x802B1DEC, kSpawnBolt = 0x802B1DF8, kStrike = 0x802B1FC8;
constexpr u32 kTip = 0x802B1FE8;

constexpr u32 kCheckProperty = 0x801275CC, kShake = 0x80127608, kBoltGone = 0x8012764C, kStrikeTest = 0x8012765C;
// kInterrupted and kSpawn are run directly and also serve as values: the waiting state stores them
// in fighter words 0x21DC and 0x21BC as hooks, and the later tests compare those words with these
// addresses.
constexpr u32 kInterrupted = 0x8012779C, kSpawn = 0x801277AC, kEnter = 0x801278BC, kAirEnter = 0x80127924;
// Situation switches in ground, air pairs for the start, waiting, struck and end states: even
// indices go to the ground version, odd ones to the air version.
constexpr u32 kUnk[] = {0x8012798C, 0x801279EC, 0x80127A54, 0x80127ACC, 0x80127B4C, 0x80127BAC, 0x80127C14, 0x80127C74};
constexpr u32 kStartAnim = 0x80127CDC, kAirStartAnim = 0x80127D60, kWaitAnim = 0x80127DE4, kAirWaitAnim = 0x80127EC0;
constexpr u32 kStruckAnim = 0x80127FB0, kAirStruckAnim = 0x80128000, kEndAnim = 0x80128050, kAirEndAnim = 0x8012808C;
constexpr u32 kGroundPhysFns[] = {0x801280C8, 0x80128108, 0x80128148, 0x801281AC};
constexpr u32 kAirPhysFns[] = {0x801280E8, 0x80128128, 0x801281CC};
constexpr u32 kAirStruckPhys = 0x80128168;
constexpr u32 kColls[] = {0x801281EC, 0x80128214, 0x8012823C, 0x80128264,
                          0x8012828C, 0x801282B4, 0x801282DC, 0x80128304};

TEST(ZorvikDown, ServicesForTheBolt) {
  Zv t(kUnit);
  for (u32 v = 0; v < 16; ++v) {
    // The low nibble is held at 5 so that a test of the whole byte would give wrong answers. The
    // nibbles that must yield 0 are 0, 3, 14 and 15.
    t.f.set_u8(kFighter + 0x2071, u8(v << 4 | 0x5));
    t.run(kCheckProperty);
    const bool yes = v == 1 || v == 2 || (v >= 4 && v <= 13);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], yes ? 1u : 0u) << v;
  }
  t.plant(kShake, {kQuake, kRumble});
  t.run(kShake);
  EXPECT_EQ(t.f.calls_to(kQuake).at(0).arg(3), 2u);
  // The quake receives the address of the fighter's position field, not a copy of the vector.
  EXPECT_EQ(t.f.calls_to(kQuake)[0].arg(4), kFighter + 0xB0);
  const auto rumble = t.f.calls_to(kRumble).at(0);
  EXPECT_EQ(rumble.arg(3), kFighter);
  EXPECT_EQ(rumble.arg(4), 11u);
  EXPECT_EQ(rumble.arg(5), 0u);
  // Phase 3 makes the waiting loop go to its end state, and phase 0 switches the strike test off.
  // Phase 1, set on entry, is the one that allows a strike.
  t.run(kBoltGone);
  EXPECT_EQ(t.word(0x2344), 3u);
  t.run(kInterrupted);
  EXPECT_EQ(t.word(0x2344), 0u);
}

TEST(ZorvikDown, StrikeTestNeedsTheTipWithinReach) {
  struct Case {
    u32 bolt, phase;
    f32 tip_x, tip_y, reach_y;
    u32 struck;
    u32 result;
  };
  // The first row succeeds and the others each break a condition: no bolt, phase 0, |13 - 10| = 3
  // beyond the reach of 2, a vertical distance of 24 - 22 = 2 that equals the reach and so fails,
  // a negative vertical reach, and a bolt already struck.
  for (const Case c : {Case{0x80700000, 1, 11.0f, 22.0f, 5.0f, 0, 1}, Case{0, 1, 11.0f, 22.0f, 5.0f, 0, 0},
                       Case{0x80700000, 0, 11.0f, 22.0f, 5.0f, 0, 0}, Case{0x80700000, 1, 13.0f, 22.0f, 5.0f, 0, 0},
                       Case{0x80700000, 1, 11.0f, 24.0f, 2.0f, 0, 0}, Case{0x80700000, 1, 11.0f, 22.0f, -5.0f, 0, 0},
                       Case{0x80700000, 1, 11.0f, 22.0f, 5.0f, 1, 0}}) {
    SCOPED_TRACE(c.tip_x + c.tip_y + c.reach_y + f32(c.struck + c.bolt + c.phase));
    Zv t(kUnit);
    t.plant(kStrikeTest, {kTip, kStruckAlready, kStrike});
    // Writes x and y but leaves the third component alone, since the distance is judged in these
    // two axes.
    t.stand_in(kTip, [c](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(c.tip_x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(c.tip_y));
    });
    t.answer(kStruckAlready, c.struck);
    t.attr(0xC4, -2.0f);  // |reach x| = 2
    t.attr(0xBC, -2.0f);  // |height| = 2
    t.attr(0xC8, c.reach_y);
    t.set_field(0xB0, 10.0f);
    t.set_field(0xB4, 20.0f);
    t.f.set_u32(kFighter + 0x2340, c.bolt);
    t.f.set_u32(kFighter + 0x2344, c.phase);
    t.run(kStrikeTest);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    // The result doubles as the expected number of calls: one strike on the bolt when the test
    // succeeds, none when it fails, so a failed test must have no effect on the bolt.
    EXPECT_EQ(t.f.calls_to(kStrike).size(), c.result);
    if (c.result) {
      EXPECT_EQ(t.f.calls_to(kStrike)[0].arg(3), c.bolt);
    }
  }
}

TEST(ZorvikDown, BoltSpawnsAtTheFlagUnlessOneIsHeld) {
  Zv t(kUnit);
  t.plant(kSpawn, {kEffect, kSpawnBolt});
  t.answer(kSpawnBolt, 0x80710000);
  t.attr(0xD0, 30.0f);
  t.attr(0xCC, 5.0f);
  t.attr(0xC0, -4.0f);
  // Each integer attribute holds its own offset, so the spawn arguments checked below tell
  // directly which attribute was read.
  for (const u32 off : {0xD4u, 0xD8u, 0xDCu}) t.f.set_u32(kAttrs + off, off);
  t.set_field(0xB0, 1.0f);
  t.set_field(0xB4, 2.0f);
  t.set_field(0xB8, 3.0f);
  t.run(kSpawn);
  // With the flag byte clear the function must return without calling anything, whether or not a
  // bolt is held.
  EXPECT_TRUE(t.order().empty());
  // 0x81 sets the flag and one unrelated bit. After the run 0x01 must remain, which shows that the
  // flag is consumed without wiping the byte.
  t.f.set_u8(kFighter + 0x2210, 0x81);
  t.run(kSpawn);
  EXPECT_EQ(t.byte(0x2210), 0x01);
  const auto effect = t.f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1219u);
  // The effect sits higher than the bolt: its y is 2 + 30 + 5 = 37 from the position and
  // attributes 0xD0 and 0xCC, while the bolt's y is 2 + 30 = 32.
  EXPECT_EQ(t.single(effect.arg(5) + 4), 37.0f);
  EXPECT_FALSE(effect.float_args());
  const auto bolt = t.f.calls_to(kSpawnBolt).at(0);
  EXPECT_EQ(bolt.arg(3), kGObj);
  EXPECT_EQ(t.single(bolt.arg(4)), 1.0f);
  EXPECT_EQ(t.single(bolt.arg(4) + 4), 32.0f);
  EXPECT_EQ(t.single(bolt.arg(4) + 8), 3.0f);
  EXPECT_EQ(t.single(bolt.arg(5) + 4), -4.0f);
  EXPECT_EQ(bolt.arg(6), 0xD4u);
  EXPECT_EQ(bolt.arg(7), 0xD8u);
  EXPECT_EQ(bolt.arg(8), 0xDCu);
  EXPECT_EQ(t.word(0x2340), 0x80710000u);
  // A held bolt: the flag is consumed, nothing spawns.
  t.f.set_u8(kFighter + 0x2210, 0x80);
  t.run(kSpawn);
  EXPECT_EQ(t.byte(0x2210), 0);
  // Calls accumulate over the whole test, so a total of one means that the earlier spawn is still
  // the only one.
  EXPECT_EQ(t.f.calls_to(kSpawnBolt).size(), 1u);
}

TEST(ZorvikDown, EntriesAndStartInstallTheWaitingHooks) {
  for (const bool air : {false, true}) {
    Zv t(kUnit);
    const u32 entry = air ? kAirEnter : kEnter, start = air ? kAirStartAnim : kStartAnim;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    // Leftovers from an earlier use. The entry has to clear both: a stale bolt word would make
    // kSpawn take a bolt as held and spawn nothing, and a stale flag would trigger a spawn before
    // the script asks for one.
    t.f.set_u32(kFighter + 0x2340, 7);
    t.f.set_u32(kFighter + 0x2210, 0x80000000);
    t.run(entry);
    EXPECT_EQ(t.word(0x2344), 1u);
    EXPECT_EQ(t.word(0x2340), 0u);
    EXPECT_EQ(t.word(0x2210), 0u);
    EXPECT_EQ(t.state_changes().at(0).state, air ? 363u : 359u);
    t.plant(start, {kFramesLeft, kChangeMotionState});
    // One frame left keeps the start state, so the count stays at the entry's own change. With
    // zero frames left the second run moves on to the waiting state and installs the two hooks.
    t.answer(kFramesLeft, 1);
    t.run(start);
    EXPECT_EQ(t.state_changes().size(), 1u);
    t.answer(kFramesLeft, 0);
    t.run(start);
    EXPECT_EQ(t.state_changes().at(1).state, air ? 364u : 360u);
    EXPECT_EQ(t.state_changes()[1].flags, 0x800u);
    EXPECT_EQ(t.word(0x21DC), 0x8012779Cu);
    EXPECT_EQ(t.word(0x21BC), 0x801277ACu);
  }
}

TEST(ZorvikDown, WaitingAndStruckLoops) {
  // `strikes` is the answer planted for the strike test, `signal` goes to word 0x2200, and a
  // `state` of 0 means that no change is expected.
  struct Case {
    bool air;
    u32 phase, signal, strikes;
    u32 state;
  };
  // Phase 3 and the signal take precedence: the first two rows end in 362 although the strike test
  // would answer 1. The answers 2 and 0x80000000 show that any non-zero result counts as struck.
  for (const Case c : {Case{false, 3, 0, 1, 362}, Case{false, 1, 1, 1, 362}, Case{false, 1, 0, 0, 0},
                       Case{false, 1, 0, 1, 361}, Case{true, 1, 0, 1, 365}, Case{true, 3, 0, 0, 366},
                       Case{false, 1, 0, 2, 361}, Case{true, 1, 0, 0x80000000, 365}}) {
    SCOPED_TRACE(c.state + c.phase + c.signal);
    Zv t(kUnit);
    const u32 fn = c.air ? kAirWaitAnim : kWaitAnim;
    // The state change is listed twice because the function reaches it on two paths, one for
    // ending and one for the struck state, which also starts the effect.
    t.plant(fn, {kChangeMotionState, kStrikeTest, kChangeMotionState, kAsyncEffect});
    t.answer(kStrikeTest, c.strikes);
    t.attr(0xB4, 6.5f);
    t.f.set_u32(kFighter + 0x2344, c.phase);
    t.f.set_u32(kFighter + 0x2200, c.signal);
    // Leaving the waiting loop must clear this hook, while a loop that stays must keep it, as the
    // state 0 row checks.
    t.f.set_u32(kFighter + 0x21DC, 0x8012779C);
    t.run(fn);
    if (c.state == 0) {
      EXPECT_TRUE(t.state_changes().empty());
      EXPECT_EQ(t.word(0x21DC), 0x8012779Cu);
      continue;
    }
    EXPECT_EQ(t.state_changes().at(0).state, c.state);
    EXPECT_EQ(t.word(0x21DC), 0u);
    const bool struck = c.state == 361 || c.state == 365;
    // The strike test acts on the bolt when it succeeds, so it must not run at all once the phase
    // or the signal has already ended the loop.
    EXPECT_EQ(t.f.calls_to(kStrikeTest).size(), (c.phase == 3 || c.signal) ? 0u : 1u);
    if (struck) {
      const auto effect = t.f.calls_to(kAsyncEffect).at(0);
      EXPECT_EQ(effect.arg(3), kGObj);
      EXPECT_EQ(effect.arg(4), kFighter + 0x60C);
      EXPECT_EQ(effect.arg(5), 0u);
      EXPECT_EQ(effect.arg(6), 1216u);
      EXPECT_EQ(effect.arg(7), joint(0));
      // The struck state in the air starts with the vertical speed from attribute 0xB4, and on the
      // ground that field stays 0.
      EXPECT_EQ(t.field(0x84), c.air ? 6.5f : 0.0f);
    }
  }
  for (const bool air : {false, true}) {
    Zv t(kUnit);
    const u32 fn = air ? kAirStruckAnim : kStruckAnim;
    t.plant(fn, {kChangeMotionState});
    t.f.set_u32(kFighter + 0x21DC, 5);
    t.run(fn);
    EXPECT_TRUE(t.state_changes().empty());
    t.f.set_u32(kFighter + 0x2200, 1);
    t.run(fn);
    EXPECT_EQ(t.state_changes().at(0).state, air ? 366u : 362u);
    EXPECT_EQ(t.word(0x21DC), 0u);
  }
}

TEST(ZorvikDown, EndsPhysicsAndCollisionDrivers) {
  Zv t(kUnit);
  t.plant(kEndAnim, {kFramesLeft, kIdle});
  t.run(kEndAnim);
  t.plant(kAirEndAnim, {kFramesLeft, kFall});
  t.run(kAirEndAnim);
  EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, kIdle, kFramesLeft, kFall}));
  for (const u32 fn : kGroundPhysFns) {
    t.plant(fn, {kGroundPhys});
    t.run(fn);
  }
  for (const u32 fn : kAirPhysFns) {
    t.plant(fn, {kFallPhys});
    t.run(fn);
  }
  EXPECT_EQ(t.f.calls_to(kGroundPhys).size(), 4u);
  EXPECT_EQ(t.f.calls_to(kFallPhys).size(), 3u);
  // Unlike the other air states this one does not use kFallPhys. It calls the fall step with
  // attribute 0xB8 as its first value and fighter field 0x170 as its second, then slows the drift.
  t.plant(kAirStruckPhys, {kFallStep, kDecelQuick});
  t.attr(0xB8, 0.75f);
  t.set_field(0x170, 2.5f);
  t.run(kAirStruckPhys);
  EXPECT_EQ(t.f.calls_to(kFallStep).at(0).farg(1), 0.75);
  EXPECT_EQ(t.f.calls_to(kFallStep)[0].farg(2), 2.5);
  EXPECT_EQ(t.f.calls_to(kDecelQuick).size(), 1u);
  // Each collision hands the driver its switch: ground states the one into
  // the air, air states the landing.
  const u32 switches[] = {kUnk[1], kUnk[0], kUnk[3], kUnk[2], kUnk[5], kUnk[4], kUnk[7], kUnk[6]};
  for (u32 i = 0; i < 8; ++i) {
    const u32 driver = i % 2 == 0 ? kGroundDriver : kAirDriver;
    t.plant(kColls[i], {driver});
    t.run(kColls[i]);
    // Four collisions share each driver and the log grows across the loop, so the latest call is
    // the one that belongs to this index.
    const auto call = t.f.calls_to(driver).back();
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), switches[i]);
  }
}

TEST(ZorvikDown, SwitchesKeepTheFrameAndReinstallTheHooks) {
  struct Case {
    u32 state, flags;
    bool air, hooks;
  };
  // In kUnk's order. The waiting states 360 and 364 carry 0x800 on top of the struck states'
  // flags, and they are the two that must have both hooks installed again after the change.
  const Case cases[] = {{359, 0x0C4C5086, false, false}, {363, 0x0C4C5086, true, false},
                        {360, 0x0C4C588E, false, true},  {364, 0x0C4C588E, true, true},
                        {361, 0x0C4C508E, false, false}, {365, 0x0C4C508E, true, false},
                        {362, 0x0C4C5086, false, false}, {366, 0x0C4C5086, true, false}};
  for (u32 i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    Zv t(kUnit);
    t.plant(kUnk[i], {c.air ? kToAir : kToGround, kChangeMotionState, kClampDrift});
    // The current animation frame. It has to come back as the start frame of the state change, so
    // the move continues at 11 instead of restarting.
    t.set_field(0x894, 11.0f);
    t.run(kUnk[i]);
    std::vector<u32> calls{c.air ? kToAir : kToGround, kChangeMotionState};
    // Going into the air limits the drift, and it does so after the state change. Landing makes no
    // such call.
    if (c.air) calls.push_back(kClampDrift);
    EXPECT_EQ(t.order(), calls);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    EXPECT_EQ(change.frame, 11.0);
    EXPECT_EQ(t.word(0x21DC), c.hooks ? 0x8012779Cu : 0u);
    EXPECT_EQ(t.word(0x21BC), c.hooks ? 0x801277ACu : 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_zorvik_down_smoke
