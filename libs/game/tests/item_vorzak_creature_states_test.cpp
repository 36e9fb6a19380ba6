// The projectile-throwing creature on the port fixture, case by case from
// its behaviour: the set-up's stores, the number of state-2 cycles over the
// attribute, the cycle start's timers and callbacks, the state-2 hook's
// side switch, projectile launch, effect intervals and the scale carried
// between its effects, the spawner's angle, side and sounds, and the
// projectile kinds.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "game/testing/port_fixture.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::item_vorzak_creature_states_test {
namespace item_vorzak_creature_states_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Guest addresses of the functions under test, followed by those of the callees whose calls or
// results the tests look at. Functions used in one place only stand there as plain numbers.
constexpr u32 kSetUp = 0x802CB8AC, kEnter2 = 0x802CBAA8, kAnim2 = 0x802CBB84, kHook = 0x802CBD24;
constexpr u32 kSpawner = 0x802CC1CC, kShotAnim = 0x802CC650, kShotPhys = 0x802CC684;
constexpr u32 kShotSpawned[] = {0x802CC3D4, 0x802CC440, 0x802CC4AC, 0x802CC518};

constexpr u32 kJointPos = 0x8000B1CC, kEffect = 0x8005FDDC, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kItemSound = 0x8026AE84, kMiddle = 0x8026BB88, kAnimRunning = 0x80272C6C, kPose = 0x80273670;
constexpr u32 kAirborne = 0x802762BC, kRelease = 0x80279CDC, kCreatureEffect = 0x8027ADEC, kCos = 0x80326240;
constexpr u32 kSin = 0x803263D4, kRandi = 0x80380580;

constexpr u32 kJoints = 0x806A0000, kJoint49 = 0x806B0000, kJoint50 = 0x806C0000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Stubs the callees and keeps the write log of the latest call, so a test can check the order of
// stores as well as the final memory. Unlike plain stubs, those for sine, cosine and the state
// change do real work, because the code's results depend on them.
struct VorzakStates : Projectile {
  VorzakStates() : Projectile({"vantor/it/kinds/itvorzak"}) {
    stub_all({kJointPos,  kEffect,    kCreate,         kEnterState, kItemSound, kMiddle,    kAnimRunning, kPose,
              kAirborne,  kRelease,   kCreatureEffect, kRandi,      0x8026B3A8, 0x80274740, 0x80275158,   0x80272860,
              0x8026E15C, 0x8026D62C, 0x8027A118,      0x80273454,  0x80273030, 0x8026DFB0});
    // The trigonometry as the host has it, so the products show.
    f.stub(kCos, [](rt::Cpu& c) {
      // Argument and result are both narrowed to f32, so the tests can compute the same product on
      // the host and compare it exactly.
      const f32 v = std::cos(f32(c.regs.fpr[1].ps0));
      c.regs.fpr[1] = {f64(v), f64(v)};
    });
    f.stub(kSin, [](rt::Cpu& c) {
      const f32 v = std::sin(f32(c.regs.fpr[1].ps0));
      c.regs.fpr[1] = {f64(v), f64(v)};
    });
    // The state change clears the per-frame and effect callbacks.
    f.stub(kEnterState, [](rt::Cpu& c) {
      // Covers the hook's word at 0xD20 and the two callback words at 0xD28 and 0xD2C. A callback
      // found there after a state entry was therefore stored after the change.
      for (u32 o = 0xD20; o < 0xD34; o += 4) rt::write32(c, kItem + o, 0);
    });
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 0xC4, kJoint49);
    f.set_u32(kJoints + 0xC8, kJoint50);
    f.set_f32(kCommonAttrs + 0x60, 1.3f);
    // Written from 0x14 on: the projectile reload, the reloads of the four effect timers (5 to 8),
    // then the lower and upper bound of the interval (9 and 20).
    const u32 timers[] = {11, 5, 6, 7, 8, 9, 20};
    for (u32 i = 0; i < std::size(timers); ++i) f.set_u32(kAttrs + 0x14 + 4 * i, timers[i]);
  }
  // Runs one function with the creature in r3 and returns what it leaves there. The record of
  // calls is cleared first, so the checks after it see this call alone. It also checks that the
  // stack pointer is back where it started, which the tests need to compute the addresses of stack
  // locals.
  u32 call(u32 fn, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // Gives the offsets of the stores that hit the item, in the order they happened. A repeated
  // store appears again, and stores to the stack or to other memory are dropped.
  std::vector<u32> item_stores() {
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr >= kItem && e.addr < kItem + 0x1000) out.push_back(e.addr - kItem);
    return out;
  }
  mem::WriteLog log;
};

TEST_F(VorzakStates, SetUpStoresInOrderThenStateZeroReleaseAndSound) {
  // The filler differs from both values that set-up stores, 0 and -1, so a skipped word shows.
  for (const u32 o : {0xDACu, 0xDB0u, 0xDB4u, 0xE34u, 0xE38u, 0xE3Cu, 0xE40u}) f.set_u32(kItem + o, 0x5A5A5A5A);
  f.set_f32(kAttrs, 0.77f);
  call(kSetUp);
  const std::vector<u32> stores = item_stores();
  ASSERT_GE(stores.size(), 7u);
  // Only the first seven stores are compared, because the state entry that follows adds its own.
  EXPECT_EQ(std::vector<u32>(stores.begin(), stores.begin() + 7),
            (std::vector<u32>{0xDAC, 0xDB0, 0xDB4, 0xE34, 0xE38, 0xE3C, 0xE40}));
  EXPECT_EQ(word(kItem + 0xE34), 0xFFFFFFFFu);
  for (const u32 o : {0xDACu, 0xDB0u, 0xDB4u, 0xE38u, 0xE3Cu, 0xE40u}) EXPECT_EQ(word(kItem + o), 0u) << o;
  // The state is entered before the release and the sound, and the whole sequence is compared, so
  // an extra call fails as well as a missing one.
  std::vector<u32> calls;
  for (const auto& c : f.calls()) calls.push_back(c.target);
  EXPECT_EQ(calls, (std::vector<u32>{kAirborne, kEnterState, kPose, kRelease, kItemSound}));
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kPose).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kRelease).at(0).farg(1), f64(0.77f));
  const auto s = f.calls_to(kItemSound).at(0);
  EXPECT_EQ(s.arg(3), kItem);
  EXPECT_EQ(s.arg(4), 10009u);
  EXPECT_EQ(s.arg(5), 127u);
  EXPECT_EQ(s.arg(6), 64u);
}

TEST_F(VorzakStates, NumberOfStateTwoCycles) {
  struct Case {
    u32 extra, cycles;
  };
  // The attribute counts the cycles after the first. With 2, the entry loads 2, two ended
  // animations lower it to 1 and 0, and the third leads to state 3, which makes 3 cycles. Negative
  // values behave like 0 and give a single cycle.
  for (const Case c : {Case{2, 3}, Case{0, 1}, Case{0xFFFFFFFFu, 1}, Case{0x80000000u, 1}, Case{5, 6}}) {
    f.set_u32(kAttrs + 0x04, c.extra);
    f.set_u32(kItem + 0xE34, 0xFFFFFFFFu);
    call(kEnter2);
    u32 cycles = 1;
    // The limit keeps the test finite if the counter never reaches state 3; the longest case needs
    // 6 rounds.
    for (int frame = 0; frame < 20; ++frame) {
      words[kAnimRunning] = {0};
      call(kAnim2);
      const auto states = f.calls_to(kEnterState);
      ASSERT_EQ(states.size(), 1u);
      if (states[0].arg(4) == 3) break;
      EXPECT_EQ(states[0].arg(4), 2u);
      EXPECT_EQ(word(kItem + 0xD20), kHook);  // installed again after the change
      ++cycles;
    }
    EXPECT_EQ(cycles, c.cycles) << c.extra;
    // The way to state 3 leaves the counter at 0.
    EXPECT_EQ(word(kItem + 0xE34), 0u);
  }
  // A running animation changes nothing.
  words[kAnimRunning] = {1};
  EXPECT_EQ(call(kAnim2), 0u);
  EXPECT_TRUE(item_stores().empty());
}

TEST_F(VorzakStates, CycleStartDrawsTheIntervalAndCopiesTheTimers) {
  f.set_u32(kItem + 0xE34, 7);
  // With equal bounds the draw gets 9 - 9 = 0 as its limit and the interval is exactly 9.
  f.set_u32(kAttrs + 0x28, 9);
  f.set_u32(kAttrs + 0x2C, 9);
  words[kRandi] = {0};
  call(kEnter2);
  EXPECT_EQ(word(kItem + 0xE34), 7u);  // only -1 loads the attribute
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 0u);
  EXPECT_EQ(word(kItem + 0xE44), 9u);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(word(kItem + 0xE48 + 4 * k), 5 + k);
  const std::vector<u32> stores = item_stores();
  ASSERT_GE(stores.size(), 3u);
  // The hook is stored last, behind the two callbacks. All three come after the state change,
  // which would otherwise clear them.
  EXPECT_EQ(std::vector<u32>(stores.end() - 3, stores.end()), (std::vector<u32>{0xD28, 0xD2C, 0xD20}));
  EXPECT_EQ(word(kItem + 0xD20), kHook);
  // The subtraction and the addition both wrap in 32 bits: 0x80000000 - 1 is the bound 0x7FFFFFFF,
  // and 1 + 0x7FFFFFFF gives 0x80000000 again.
  f.set_u32(kAttrs + 0x2C, 0x80000000u);
  f.set_u32(kAttrs + 0x28, 1);
  words[kRandi] = {0x7FFFFFFFu};
  call(kEnter2);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 0x7FFFFFFFu);
  EXPECT_EQ(word(kItem + 0xE44), 0x80000000u);
}

TEST_F(VorzakStates, HookSwitchesSidesAndLaunchesOnExactlyZero) {
  struct Case {
    u32 reload, side_before;
    u32 switches;
    f32 countdown;
    bool launch;
  };
  // In rows with a switch the reload replaces 7.0 before the decrement: 1 reaches zero and
  // launches at once, 2 leaves 1.0, and 0 goes to -1.0. Without a switch the countdown itself
  // counts: 1.0 launches, while 0.5 steps over zero to -0.5 and NaN never equals it.
  const Case cases[] = {{1, 0, 1, 7.0f, true},           {2, 0, 1, 7.0f, false},  {0, 1, 1, 7.0f, false},
                        {11, 0, 0, 1.0f, true},          {11, 0, 0, 0.5f, false}, {11, 0, 0, kNaN, false},
                        {0xFFFFFFFFu, 0, 1, 0.0f, false}};
  for (const Case& c : cases) {
    f.set_u32(kAttrs + 0x14, c.reload);
    f.set_u32(kItem + 0xE38, c.side_before);
    f.set_u32(kItem + 0xDB0, c.switches);
    f.set_u32(kItem + 0xDAC, 1);
    f.set_f32(kItem + 0xE3C, c.countdown);
    f.set_u32(kItem + 0xE44, 5);
    for (u32 k = 0; k < 4; ++k) f.set_u32(kItem + 0xE48 + 4 * k, 5);
    // The draw of 3 is the highest for a bound of 4 and gives kind 198. A creation result of 0
    // keeps the toggle and the sound out of these cases.
    words[kRandi] = {3};
    words[kCreate] = {0};
    call(kHook);
    // Side and switch are 0 or 1 in this table, so the exclusive or gives the side after the hook.
    const u32 side = c.side_before ^ c.switches;
    EXPECT_EQ(word(kItem + 0xE38), side);
    EXPECT_EQ(word(kItem + 0xDB0), 0u);
    const auto made = f.calls_to(kCreate);
    EXPECT_EQ(made.size(), c.launch ? 1u : 0u) << c.reload << " " << c.countdown;
    if (c.launch) {
      EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 4u);
      EXPECT_EQ(word(made[0].arg(3) + 0x08), 198u);  // 3 + 195
      // The reload is a signed integer that is turned into a float, and a launch stores it anew
      // after the countdown has reached zero.
      EXPECT_EQ(get(kItem + 0xE3C), f32(i32(c.reload)));
    }
    // The joint's position is fetched on each of these calls, with or without a launch.
    const auto joint = f.calls_to(kJointPos).at(0);
    EXPECT_EQ(joint.arg(3), kJoint50);
    EXPECT_EQ(joint.arg(4), 0u);
  }
  // Off: only the side switch runs.
  f.set_u32(kItem + 0xDAC, 0);
  f.set_u32(kItem + 0xDB0, 1);
  f.set_u32(kItem + 0xE38, 1);
  f.set_f32(kItem + 0xE3C, 1.0f);
  call(kHook);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(word(kItem + 0xE38), 0u);
  EXPECT_EQ(get(kItem + 0xE3C), -1.0f);  // reloaded from the last reload, -1
}

TEST_F(VorzakStates, HookEffectsAndTheScaleCarriedBetweenThem) {
  f.set_u32(kItem + 0xDAC, 1);
  f.set_u32(kItem + 0xDB0, 0);
  f.set_u32(kItem + 0xE38, 1);
  // Leaves 4.0 after the decrement, so there is no launch and the first draw recorded is the one
  // for the interval: bound 10 - 4 = 6, result 4 + 2 = 6.
  f.set_f32(kItem + 0xE3C, 5.0f);
  f.set_u32(kItem + 0xE44, 0);
  for (u32 k = 0; k < 4; ++k) f.set_u32(kItem + 0xE48 + 4 * k, 0);
  f.set_u32(kAttrs + 0x28, 4);
  f.set_u32(kAttrs + 0x2C, 10);
  words[kRandi] = {2};
  std::vector<f32> scales;
  // The scale has to be read during the call. All four effects get the same stack address, and
  // after the hook only the last value would be left there.
  f.stub(kEffect, [&scales](rt::Cpu& c) {
    scales.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[7])));
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[6])), -1.0f);  // the side flag is set
  });
  call(kHook);
  const auto e1106 = f.calls_to(kCreatureEffect).at(0);
  EXPECT_EQ(e1106.arg(3), 1106u);
  EXPECT_EQ(e1106.arg(4), kGObj);
  EXPECT_EQ(e1106.arg(5), kJoint49);
  // The creature effect gets a fixed 1.4, although the common attribute is 1.3 here.
  EXPECT_EQ(e1106.farg(1), f64(1.4f));
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 6u);
  EXPECT_EQ(word(kItem + 0xE44), 6u);
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 4u);
  // Each effect divides the scale left by the one before it by 1.4 and multiplies it by 1.3,
  // giving about 0.929, 0.862, 0.801 and 0.743. The comparison is exact, so the division has to
  // come first and each step has to round to f32.
  f32 s = 1.0f;
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(effects[k].arg(3), 1107 + k);
    EXPECT_EQ(effects[k].arg(4), kGObj);
    EXPECT_EQ(effects[k].arg(5), kJoint50);
    EXPECT_EQ(effects[k].arg(6), testing::kStackTop - 80 + 0x18);
    EXPECT_EQ(effects[k].arg(7), testing::kStackTop - 80 + 0x1C);
    EXPECT_FALSE(effects[k].float_args());
    s = (s / 1.4f) * 1.3f;
    EXPECT_EQ(scales[k], s) << k;
    EXPECT_EQ(word(kItem + 0xE48 + 4 * k), 5 + k);
  }
  // (Which site each effect returns to is checked in lockstep.)
  // A timer above 0 after the decrement waits.
  f.set_u32(kItem + 0xE44, 1);
  // A timer at 1 counts down to 0 without firing; the effect comes with the call that finds it at
  // 0.
  for (u32 k = 0; k < 4; ++k) f.set_u32(kItem + 0xE48 + 4 * k, 1);
  call(kHook);
  EXPECT_TRUE(f.calls_to(kEffect).empty());
  EXPECT_TRUE(f.calls_to(kCreatureEffect).empty());
  EXPECT_EQ(word(kItem + 0xE44), 0u);
}

TEST_F(VorzakStates, SpawnerAngleSideDescriptorAndSounds) {
  f.set_f32(kAttrs + 0x08, 67.3f);
  f.set_f32(kAttrs + 0x0C, 23.9f);
  f.set_f32(kAttrs + 0x10, 3.17f);
  for (const u32 side : {0u, 1u}) {
    f.set_u32(kItem + 0xE38, side);
    f.set_u32(kItem + 0xE40, 0);
    words[kRandi] = {10};
    words[kCreate] = {0x80700000};
    // The descriptor lies at +0x24 in the spawner's frame of 152 bytes, so its address is known
    // before the call and its stack memory can be filled in advance.
    const u32 d = testing::kStackTop - 152 + 0x24;
    // The spawner only sets the top bit of this byte. The 0x35 placed here must come back as 0xB5.
    f.set_u8(d + 0x44, 0x35);
    call(kSpawner, 197);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 43u);  // 67.3 - 23.9 truncated
    // The draw is taken off the upper bound before the conversion to radians: 67.3 - 10 = 57.3
    // degrees. Doing it in the same order keeps the rounding equal, since the comparison is exact.
    const f32 angle = std::bit_cast<f32>(0x3C8EFA35u) * (67.3f - 10.0f);
    EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f64(angle));
    const f32 vx = 3.17f * f32(std::cos(angle));
    // The side turns the horizontal speed and the facing around; the vertical speed is the same on
    // both sides.
    EXPECT_EQ(get(d + 0x2C), side ? -vx : vx);
    EXPECT_EQ(get(d + 0x30), 3.17f * f32(std::sin(angle)));
    EXPECT_EQ(get(d + 0x34), 0.0f);
    EXPECT_EQ(get(d + 0x38), side ? -1.0f : 1.0f);
    EXPECT_EQ(word(d + 0x00), kOwner);
    EXPECT_EQ(word(d + 0x04), kGObj);
    EXPECT_EQ(word(d + 0x08), 197u);
    EXPECT_EQ(rt::read16(f.cpu(), d + 0x3C), 0u);
    EXPECT_EQ(word(d + 0x40), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), d + 0x44), 0xB5);
    EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(5), testing::kStackTop - 152 + 0x18);
    EXPECT_EQ(f.calls_to(kMiddle).at(0).arg(4), d + 0x14);
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), d);
    EXPECT_EQ(word(kItem + 0xE40), 1u);
    EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 10006u);  // toggled to 1: the sound of a draw of 0
  }
  struct Sound {
    u32 r, id;
  };
  for (const Sound s : {Sound{0, 10006}, Sound{1, 10007}, Sound{2, 10008}}) {
    f.set_u32(kItem + 0xE40, 0);
    // The first draw goes to the angle and the second to the sound. Draws of 0, 1 and 2 give
    // sounds 10006, 10007 and 10008.
    words[kRandi] = {0, s.r};
    words[kCreate] = {0x80700000};
    call(kSpawner, 195);
    EXPECT_EQ(f.calls_to(kRandi).at(1).arg(3), 3u);
    const auto sound = f.calls_to(kItemSound).at(0);
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), s.id);
    EXPECT_EQ(sound.arg(5), 0x7Fu);
    EXPECT_EQ(sound.arg(6), 0x40u);
  }
  // Every second spawn sounds; a refused one neither toggles nor sounds.
  f.set_u32(kItem + 0xE40, 1);
  words[kCreate] = {0x80700000};
  call(kSpawner, 195);
  EXPECT_EQ(word(kItem + 0xE40), 0u);
  EXPECT_TRUE(f.calls_to(kItemSound).empty());
  words[kCreate] = {0};
  call(kSpawner, 195);
  EXPECT_EQ(word(kItem + 0xE40), 0u);
  EXPECT_TRUE(f.calls_to(kItemSound).empty());
  // Equal bounds: every projectile leaves at the upper one.
  f.set_f32(kAttrs + 0x0C, 67.3f);
  words[kRandi] = {0};
  call(kSpawner, 196);
  // A difference of 0 is still passed on as the bound, so the draw takes place even where it can't
  // change the angle.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), f64(std::bit_cast<f32>(0x3C8EFA35u) * 67.3f));
}

TEST_F(VorzakStates, ProjectileKinds) {
  f.set_f32(kCommonAttrs + 0x60, 1.3f);
  for (u32 k = 0; k < 4; ++k) {
    f32 scale = 0.0f;
    // Stubbed anew for each kind, because the lambda holds a reference to this round's scale. It
    // reads the value during the call, while the local on the stack is current.
    f.stub(kEffect, [&scale](rt::Cpu& c) { scale = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[7])); });
    call(kShotSpawned[k]);
    const auto e = f.calls_to(kEffect).at(0);
    EXPECT_EQ(e.arg(3), 1102 + k);
    EXPECT_EQ(e.arg(4), kGObj);
    EXPECT_EQ(e.arg(5), kRoot);
    EXPECT_EQ(e.arg(6), kItem + 0x2C);
    // The first kind has a frame of 48 bytes with the scale at +0x20; the other three use 32 bytes
    // and +0x14.
    EXPECT_EQ(e.arg(7), testing::kStackTop - (k == 0 ? 48 : 32) + (k == 0 ? 0x20 : 0x14));
    EXPECT_FALSE(e.float_args());
    EXPECT_EQ(scale, std::bit_cast<f32>(0x3F36DB6Eu) * 1.3f);
    EXPECT_EQ(f.calls().back().target, 0x8026B3A8u);  // the set-up follows, its last call
  }
  struct Life {
    f32 t;
    u32 expect;
    f32 after;
  };
  // The life is tested first and lowered only while it is above zero. Thus 1.0 returns 0 and
  // leaves 0.0, and the projectile ends one call later; at 0.0 or -1.0 the result is 1 and the
  // value stays as it was.
  for (const Life l : {Life{1.0f, 0, 0.0f}, Life{0.5f, 0, -0.5f}, Life{0.0f, 1, 0.0f}, Life{-1.0f, 1, -1.0f}}) {
    f.set_f32(kItem + 0xD44, l.t);
    EXPECT_EQ(call(kShotAnim), l.expect) << l.t;
    EXPECT_EQ(get(kItem + 0xD44), l.after);
  }
  // NaN is not at or below zero, so it doesn't end the projectile.
  f.set_f32(kItem + 0xD44, kNaN);
  EXPECT_EQ(call(kShotAnim), 0u);
  f.set_f32(kAttrs + 0x04, 0.5f);
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, -5.0f);
  f.set_f32(kItem + 0x48, 7.0f);
  call(kShotPhys);
  EXPECT_EQ(get(kItem + 0x40), 1.5f);
  EXPECT_EQ(get(kItem + 0x44), -2.5f);
  EXPECT_EQ(get(kItem + 0x48), 3.5f);
  // Each velocity component is written once, in order, and nothing else in the item changes.
  EXPECT_EQ(item_stores(), (std::vector<u32>{0x40, 0x44, 0x48}));
}

TEST_F(VorzakStates, StateCallbacksOverAirStates) {
  constexpr u32 kPhys[] = {0x802CBA20, 0x802CBC9C, 0x802CC064};
  constexpr u32 kColl[] = {0x802CBA5C, 0x802CBCD8, 0x802CC0A0};
  constexpr u32 kGravity = 0x80272860, kAirStep = 0x8026E15C, kGroundStep = 0x8026D62C;
  f.set_f32(kCommonAttrs + 0x10, 0.093f);
  f.set_f32(kCommonAttrs + 0x14, 2.71f);
  // Only an exact 1 counts as airborne; 2 and 0x80000001 take the ground path along with 0.
  for (const u32 air : {1u, 0u, 2u, 0x80000001u}) {
    f.set_u32(kItem + 0xC0, air);
    for (const u32 fn : kPhys) {
      call(fn);
      const auto g = f.calls_to(kGravity);
      ASSERT_EQ(g.size(), air == 1 ? 1u : 0u) << std::hex << fn << " " << air;
      if (air == 1) {
        EXPECT_EQ(g[0].arg(3), kGObj);
        EXPECT_EQ(g[0].farg(1), f64(0.093f));
        EXPECT_EQ(g[0].farg(2), f64(2.71f));
      }
    }
    for (const u32 fn : kColl) {
      // The step answers 7, yet the callback has to return 0: contact in these states doesn't
      // remove the creature. The address passed along is the empty callback.
      words[air == 1 ? kAirStep : kGroundStep] = {7};
      EXPECT_EQ(call(fn), 0u);
      const auto steps = f.calls_to(air == 1 ? kAirStep : kGroundStep);
      ASSERT_EQ(f.calls().size(), 1u);
      ASSERT_EQ(steps.size(), 1u);
      EXPECT_EQ(steps[0].arg(3), kGObj);
      EXPECT_EQ(steps[0].arg(4), 0x802CB93Cu);
    }
  }
  // State 0: the release steps, landing into state 1 after a stop.
  words[0x8027A118] = {0};
  EXPECT_EQ(call(0x802CC1A4), 0u);
  EXPECT_EQ(f.calls_to(0x8027A118).at(0).arg(4), 0x802CB960u);
  call(0x802CB960);
  // The stop comes before the state change. The two callback words checked below survive it
  // because they are stored afterwards.
  EXPECT_EQ(f.calls().at(0).target, 0x80273454u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(word(kItem + 0xD28), 0x8005BA40u);
  EXPECT_EQ(word(kItem + 0xD2C), 0x8005BAC4u);
  // State 1 ends into state 2 from its own animation callback; state 3's
  // ended animation removes the creature.
  words[kAnimRunning] = {0};
  EXPECT_EQ(call(0x802CB9E0), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  // The animation's answer is tested as a whole word: 0x100 has an empty low byte and still counts
  // as running.
  for (const auto& [running, out] : {std::pair{0u, 1u}, std::pair{1u, 0u}, std::pair{0x100u, 0u}}) {
    words[kAnimRunning] = {running};
    EXPECT_EQ(call(0x802CC030), out);
  }
  // The projectile's reactions.
  words[0x80273030] = {0};
  EXPECT_EQ(call(0x802CC5A4), 0u);
  EXPECT_EQ(f.calls_to(0x80273030).at(0).arg(3), kGObj);
  // The stage step's answer is passed through unchanged, not turned into 0 or 1.
  words[0x8026DFB0] = {0x80};
  EXPECT_EQ(call(0x802CC6C4), 0x80u);
  EXPECT_EQ(call(0x802CC5C4), 1u);
  EXPECT_EQ(call(0x802CC5CC), 1u);
}

}  // namespace
}  // namespace item_vorzak_creature_states_test
}  // namespace korv::game::item_vorzak_creature_states_test
