// The barrel's spawn, carrying callbacks, state entries and state callbacks
// on the port fixture: each one's callees in order with their arguments and
// sites, the fields it sets, the landing and wall decisions at their
// boundaries, the lifetime countdown and the broken state's timer.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include <fmt/format.h>

#include "base/fatal.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/mismatch.h"

namespace korv::game::item_barrel_states_test {
namespace item_barrel_states_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKind = 0x80620000, kAttrs = 0x80630000;
// The rest pose's description hangs two pointers below the kind data: kKind + 0x10 holds
// kDescWord, and the word stored there points to kDesc. Separate addresses reveal a load that
// stops one step early.
constexpr u32 kRoot = 0x80640000, kInner = 0x80641000, kDescWord = 0x80650000, kDesc = 0x80651000;
constexpr u32 kCommonAttrs = 0x80660000, kCommonData = 0x80670000, kDeparting = 0x80680000;

constexpr u32 kSpawned = 0x80287458, kRoll = 0x802874F0, kPose = 0x80287690, kRestAnim = 0x80287B28;
constexpr u32 kRestColl = 0x80287B6C, kFallIn = 0x80287D0C, kFallPhys = 0x80287D50, kFallColl = 0x80287D80;
constexpr u32 kPickedUp = 0x80287E68, kDropped = 0x80287EA8, kThrown = 0x80287EC8, kFlyIn = 0x80287F20;
constexpr u32 kFlyAnim = 0x80287F5C, kFlyPhys = 0x80287FE4, kFlyColl = 0x80288030, kRollAfterReset = 0x802881B4;
constexpr u32 kRollStart = 0x802881FC, kRollFromRest = 0x80288194, kRollAnim = 0x8028824C, kRollPhys = 0x80288308;
constexpr u32 kRollColl = 0x8028833C, kSlowAnim = 0x80288454, kSlowPhys = 0x802884DC, kSlowColl = 0x802885A8;
constexpr u32 kBurst = 0x802885C8, kBurstAnim = 0x80288698, kBrokenAnim = 0x802887E0, kDmgDealt = 0x80288818;
constexpr u32 kEvtUnk = 0x80288C68;

constexpr u32 kRandf = 0x80380528, kLeaveState = 0x8026B3A8, kEnterState = 0x80268E5C, kRestPose = 0x8000B804;
constexpr u32 kDropRefs = 0x8026B894, kEffect = 0x802787B4, kBlink = 0x802728C8, kGround = 0x802762B0;
constexpr u32 kAir = 0x802762BC, kFloorStep = 0x8026D564, kNormal = 0x80276408, kAngle = 0x8000D790;
constexpr u32 kSlope = 0x8027649C, kAirStep = 0x8026DA08, kCeiling = 0x802763E0, kWall = 0x80276308;
// The address under kRollSound is the one the smoke test calls kHitReset. Compare addresses, not
// names, when carrying a change from one test to the other.
constexpr u32 kRollSound = 0x80275444, kCountdown = 0x802751D8, kOnFloor = 0x8026B390, kSound = 0x8026AE84;
constexpr u32 kFall = 0x80272860, kGrounded = 0x8026D62C, kDirty = 0x803732E8;
// kHide names 0x802756D0 here, which is kHurtMode in the smoke test; that test's kHide,
// 0x8026BB44, appears here as kB44.
constexpr u32 kB44 = 0x8026BB44, kC08 = 0x80272C08, kHide = 0x802756D0, kD24 = 0x8026BD24, kLife = 0x8027518C;
constexpr u32 kBurstRequest = 0x800119DC;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// One barrel with its records and stubs. The tests build a new rig for nearly every row, so a row
// starts from the values below and not from what the previous one stored. Answers such as wall or
// angle are set on the rig before run, which then performs a single call of one barrel function.
struct BarrelRig {
  BarrelRig() {
    f.register_unit("vantor/it/kinds/ittaru");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kInner);
    f.set_u32(kItem + 0xC4, kKind);
    f.set_u32(kKind + 4, kAttrs);
    f.set_u32(kKind + 0x10, kDescWord);
    f.set_u32(kDescWord, kDesc);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommonData);
    f.set_f32(kAttrs + 0x14, 0.6f);    // slope that tips it over
    f.set_f32(kAttrs + 0x1C, 0.45f);   // slow roll's hand-over
    f.set_f32(kAttrs + 0x2C, 1.7f);    // wall speed that breaks it
    f.set_f32(kAttrs + 0x30, 0.55f);   // share kept at a wall
    f.set_f32(kAttrs + 0x34, 2.5f);    // settle or bounce, hard landing
    f.set_f32(kCommonAttrs + 0x10, -0.17f);
    f.set_f32(kCommonAttrs + 0x14, 2.75f);
    f.set_f32(kCommonAttrs + 0x58, 0.35f);
    f.set_f32(kCommonAttrs + 0x5C, 1.25f);
    // Blink limit for the decremented lifetime: a countdown of 11.0 ends at 10.0 and blinks, 11.5
    // ends at 10.5 and does not.
    f.set_u32(kCommonData + 0x34, 10);
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kItem + 0x40, 1.5f);
    f.set_f32(kItem + 0x44, -2.0f);
    f.set_f32(kItem + 0x48, 0.75f);
    // Position with three distinct values, so that a swapped or missing component shows in the
    // copy the burst passes on.
    f.set_f32(kItem + 0x4C, 11.0f);
    f.set_f32(kItem + 0x50, -12.0f);
    f.set_f32(kItem + 0x54, 13.0f);
    f.set_f32(kItem + 0xDE4, 0.8f);
    f.set_f32(kItem + 0xDE8, 0.3f);
    f.set_f32(kItem + 0xDEC, 0.9f);
    f.set_u32(kRoot + 0x14, 0);
    // The roll update, pose update and damage callback belong to the barrel's own unit but are
    // stubbed here too. The state callbacks are thus checked for when they call them, without the
    // effects those functions would have on the item.
    for (const u32 callee : {kLeaveState, kEnterState, kRestPose, kEffect, kBlink, kGround, kAir, kNormal, kRollSound,
                             kOnFloor, kSound, kFall, kGrounded, kDirty, kRoll, kPose,
                             kDmgDealt, kB44, kC08, kHide, kD24, kLife, kBurstRequest})
      f.stub(callee);
    f.stub(kDropRefs, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = randf; });
    f.stub(kCountdown, [](rt::Cpu& c) { c.regs.gpr[3] = 0x33; });
    // The up vector lives in the caller's stack frame, so the stub copies it while the call is in
    // progress.
    f.stub(kAngle, [this](rt::Cpu& c) {
      angle_vector = {rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4), rt::read32(c, c.regs.gpr[4] + 8)};
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = angle;
    });
    f.stub(kSlope, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f64(-0.2f); });
    // The stubs hold pointers to the rig's members and read them at each call, so an answer set
    // after construction still counts.
    for (const auto& [at, answer] : {std::pair{kFloorStep, &floor_step}, {kAirStep, &air_step}, {kCeiling, &ceiling},
                                     {kWall, &wall}})
      f.stub(at, [answer](rt::Cpu& c) { c.regs.gpr[3] = *answer; });
  }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const testing::StubCall& c : f.calls()) t.push_back(c.target);
    return t;
  }
  // Clears the recorded calls first, so targets and call describe this run alone. It also keeps
  // the log of guest writes, which lets a test check the order of stores. The second argument
  // matters just to callbacks that receive another object.
  u32 run(u32 fn, u32 r4 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    log = f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  // Finds the call numbered k, from zero, among those to one target; the counter advances on
  // matching calls alone. If there is none, the test fails and an empty static record is returned,
  // so the reference stays valid and the checks after it can still run.
  const testing::StubCall& call(u32 target, u32 k = 0) const {
    static const testing::StubCall none{};
    u32 seen = 0;
    for (const testing::StubCall& c : f.calls())
      if (c.target == target && seen++ == k) return c;
    ADD_FAILURE() << fmt::format("no call {} of {:#x}", k, target);
    return none;
  }
  testing::PortFixture f;
  mem::WriteLog log;
  f64 randf = 0.0, angle = 0.0;
  u32 floor_step = 1, air_step = 0, ceiling = 0, wall = 0;
  std::vector<u32> angle_vector;
};

TEST(ItemBarrelStates, SpawnedSetsTheRecordAndFalls) {
  BarrelRig t;
  // kFallIn is planted but not stubbed, so it really runs. It is absent from the expected targets,
  // and its own two calls show up in its place.
  plant_calls(t.f, kSpawned, {kRandf, kFallIn});
  plant_calls(t.f, kFallIn, {kLeaveState, kEnterState});
  t.f.set_u8(kItem + 0xDCE, 0xA5);
  for (const u32 o : {0xD5Cu, 0xDACu, 0xDB0u, 0xDD4u, 0xDE0u, 0xDE4u, 0xDE8u, 0xDECu, 0xDF0u})
    t.f.set_u32(kItem + o, 0x7777);
  // This is 0.6f widened to f64, which makes the stub's draw equal to the 0.6f in the expected
  // tilt below.
  t.randf = 0.6000000238418579;
  t.run(kSpawned);
  ASSERT_EQ(t.targets(), (std::vector<u32>{kRandf, kLeaveState, kEnterState}));
  EXPECT_EQ(t.call(kEnterState).arg(4), 1u);
  EXPECT_EQ(t.call(kEnterState).arg(5), 2u);
  EXPECT_EQ(t.single(kItem + 0x2C), -1.0f);
  EXPECT_EQ(rt::read8(t.f.cpu(), kItem + 0xDCE), 0xA4u);
  for (const u32 o : {0xD5Cu, 0xDACu, 0xDB0u, 0xDD4u, 0xDE0u, 0xDE4u, 0xDE8u, 0xDF0u})
    EXPECT_EQ(rt::read32(t.f.cpu(), kItem + o), 0u) << o;
  EXPECT_EQ(t.single(kItem + 0xDEC), 1.0f);
  const f32 tilt = std::bit_cast<f32>(0x3FA78D36u) + std::bit_cast<f32>(0x3EB2B8C2u) * 0.6f;
  EXPECT_EQ(t.single(kItem + 0xDDC), tilt);
  std::vector<u32> words;
  // The order of these three stores is part of the expectation, so the log is filtered to their
  // addresses. The final memory could not show it.
  for (const mem::WriteLogEntry& e : t.log)
    if (e.addr == kItem + 0xDAC || e.addr == kItem + 0xDB0 || e.addr == kItem + 0xDD4) words.push_back(e.addr);
  EXPECT_EQ(words, (std::vector<u32>{kItem + 0xDAC, kItem + 0xDB0, kItem + 0xDD4}));
}

// One row per carrying callback or entry: its callees (what it plants in its
// own code and its helpers'), the state and option bits it enters.
TEST(ItemBarrelStates, CarryingCallbacksAndEntries) {
  // planted lists the call sites in the function's own code, callees the stubs a run reaches. They
  // differ where a helper of the unit lies between: dropping plants kFlyIn alone, but what is seen
  // are the two calls kFlyIn makes.
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> planted;
    std::vector<u32> callees;
    u32 state, bits;
  };
  const Case cases[] = {
      {"picked up", kPickedUp, {kEnterState}, {kEnterState}, 2, 2},
      {"dropped", kDropped, {kFlyIn}, {kLeaveState, kEnterState}, 3, 0x15},
      {"thrown", kThrown, {kRestPose, kLeaveState, kEnterState}, {kRestPose, kLeaveState, kEnterState}, 3, 6},
      {"fly", kFlyIn, {kLeaveState, kEnterState}, {kLeaveState, kEnterState}, 3, 0x15},
      {"start rolling", kRollStart, {kLeaveState, kEnterState}, {kLeaveState, kEnterState}, 5, 2},
      {"reset and roll", kRollAfterReset, {kRestPose, kRollStart}, {kRestPose, kLeaveState, kEnterState}, 5, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BarrelRig t;
    plant_calls(t.f, k.fn, k.planted);
    // Two rows reach these helpers through another function, so their call sites are planted for
    // every row.
    plant_calls(t.f, kFlyIn, {kLeaveState, kEnterState});
    plant_calls(t.f, kRollStart, {kLeaveState, kEnterState});
    t.run(k.fn);
    ASSERT_EQ(t.targets(), k.callees);
    const testing::StubCall& enter = t.call(kEnterState);
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), k.state);
    EXPECT_EQ(enter.arg(5), k.bits);
    if (k.callees[0] == kRestPose) {
      EXPECT_EQ(t.call(kRestPose).arg(3), kRoot);
      EXPECT_EQ(t.call(kRestPose).arg(4), kDesc);
    }
    // Picking the barrel up sets the flag that the pose update reads to right the inner joint step
    // by step. The other entries leave it at 0.
    EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDB0), k.fn == kPickedUp ? 1u : 0u);
    // Entering the rolling state copies the stored speed, 0.8, to the horizontal velocity and
    // clears the vertical one, which the rig had set to -2.0.
    if (k.state == 5) {
      EXPECT_EQ(t.single(kItem + 0x40), 0.8f);
      EXPECT_EQ(t.single(kItem + 0x44), 0.0f);
    }
  }
}

TEST(ItemBarrelStates, ReferencesDropAndForwardingCallbacks) {
  BarrelRig t;
  plant_calls(t.f, kEvtUnk, {kDropRefs});
  t.run(kEvtUnk, kDeparting);
  ASSERT_EQ(t.targets(), std::vector<u32>{kDropRefs});
  EXPECT_EQ(t.call(kDropRefs).arg(3), kGObj);
  EXPECT_EQ(t.call(kDropRefs).arg(4), kDeparting);

  plant_calls(t.f, kBurstAnim, {kCountdown});
  EXPECT_EQ(t.run(kBurstAnim), 0x33u);
  EXPECT_EQ(t.call(kCountdown).arg(3), kGObj);

  // Replaces the real rolling collision with a marker answer: 0x44 coming back shows that the slow
  // roll's callback passes the result on unchanged.
  t.f.stub(kRollColl, [](rt::Cpu& c) { c.regs.gpr[3] = 0x44; });
  plant_calls(t.f, kSlowColl, {kRollColl});
  EXPECT_EQ(t.run(kSlowColl), 0x44u);
  // Call sites are planted one instruction apart from the function's start, so the return address
  // of the first is 4 bytes in. The later checks of lr count sites in the same way.
  EXPECT_EQ(t.call(kRollColl).lr, kSlowColl + 4);

  plant_calls(t.f, kRollPhys, {kRoll, kPose});
  t.run(kRollPhys);
  EXPECT_EQ(t.targets(), (std::vector<u32>{kRoll, kPose}));

  plant_calls(t.f, kFallPhys, {kFall});
  t.run(kFallPhys);
  ASSERT_EQ(t.targets(), std::vector<u32>{kFall});
  EXPECT_EQ(t.call(kFall).farg(1), f64(-0.17f));
  EXPECT_EQ(t.call(kFall).farg(2), 2.75);

  // The order matters: falling adjusts the velocity first, then the roll update works out speed
  // and angle, and the pose update comes last because it puts that angle on the joints.
  plant_calls(t.f, kFlyPhys, {kFall, kRoll, kPose});
  t.run(kFlyPhys);
  EXPECT_EQ(t.targets(), (std::vector<u32>{kFall, kRoll, kPose}));
}

TEST(ItemBarrelStates, LifetimeCountdownAndTimers) {
  struct Case {
    f32 countdown;
    bool effect, blink;
    u32 result;
  };
  for (const u32 fn : {kFlyAnim, kSlowAnim, kRollAnim}) {
    // The lifetime is judged after losing 1.0. At 0.0 or below, as from 1.0 and 0.5, the effect
    // appears, the callback returns 1 and there is no blink. From 2.0, 10.5 and 11.0 it is still
    // above zero but at most 10, so the barrel blinks and lives on.
    for (const Case& k : {Case{1.0f, true, false, 1}, Case{0.5f, true, false, 1}, Case{11.0f, false, true, 0},
                          Case{10.5f, false, true, 0}, Case{11.5f, false, false, 0}, Case{2.0f, false, true, 0}}) {
      SCOPED_TRACE(fmt::format("fn {:#x} countdown {}", fn, k.countdown));
      BarrelRig t;
      plant_calls(t.f, fn, {kRollSound, kEffect, kBlink});
      t.f.set_f32(kItem + 0xD44, k.countdown);
      // A value other than 1 has to survive: the rolling animation turns 1 into 2 and leaves the 7
      // alone, and the other two callbacks do not touch the word.
      t.f.set_u32(kItem + 0xDAC, 7);
      EXPECT_EQ(t.run(fn), k.result);
      EXPECT_EQ(t.single(kItem + 0xD44), k.countdown - 1.0f);
      EXPECT_EQ(t.f.calls_to(kEffect).size(), k.effect ? 1u : 0u);
      EXPECT_EQ(t.f.calls_to(kBlink).size(), k.blink ? 1u : 0u);
      if (k.effect) {
        EXPECT_EQ(t.call(kEffect).arg(4), 1057u);
      }
      EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDAC), 7u);
    }
  }
  // The rolling animation turns the word 1 into 2 once, with a sound.
  BarrelRig t;
  plant_calls(t.f, kRollAnim, {kRollSound, kEffect, kBlink});
  t.f.set_f32(kItem + 0xD44, 30.0f);
  t.f.set_u32(kItem + 0xDAC, 1);
  EXPECT_EQ(t.run(kRollAnim), 0u);
  EXPECT_EQ(t.targets(), std::vector<u32>{kRollSound});
  EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDAC), 2u);

  // The resting animation only looks at the countdown.
  for (const auto& [countdown, effect] : {std::pair{1.0f, true}, {1.01f, false}, {-3.0f, true}}) {
    // Resting leaves the countdown as it is and returns 0 even when the effect is due. The limit
    // is 1.0 inclusive, so 1.01 stays quiet and a negative value still triggers.
    BarrelRig r;
    plant_calls(r.f, kRestAnim, {kEffect});
    r.f.set_f32(kItem + 0xD44, countdown);
    EXPECT_EQ(r.run(kRestAnim), 0u);
    EXPECT_EQ(r.f.calls().size(), effect ? 1u : 0u) << countdown;
    EXPECT_EQ(r.single(kItem + 0xD44), countdown);
  }

  // The broken state's timer.
  for (const auto& [timer, result] : {std::pair{40u, 0u}, {2u, 0u}, {1u, 1u}, {0u, 1u}, {0x80000000u, 0u}}) {
    BarrelRig b;
    // The word is decremented and then tested as signed for zero or less. From 0 it becomes -1 and
    // ends the state; 0x80000000 becomes 0x7FFFFFFF, a large positive number, and goes on. A test
    // made before the decrement would treat the last row as negative.
    b.f.set_u32(kItem + 0xDD8, timer);
    EXPECT_EQ(b.run(kBrokenAnim), result) << timer;
    EXPECT_EQ(rt::read32(b.f.cpu(), kItem + 0xDD8), timer - 1);
  }
}

TEST(ItemBarrelStates, FallingLandingSettlesOrBounces) {
  struct Case {
    u32 air_step;
    f32 vy;
    bool settles;
  };
  // The size of the vertical speed is compared with 2.5, and the comparison is strict: 2.49
  // settles, exactly 2.5 bounces. The sign plays no part, as the upward rows show.
  for (const Case& k : {Case{0, -9.0f, false}, Case{1, -2.49f, true}, Case{1, 2.0f, true}, Case{1, -2.5f, false},
                        Case{1, 2.5f, false}, Case{1, -4.0f, false}}) {
    SCOPED_TRACE(fmt::format("step {} vy {}", k.air_step, k.vy));
    BarrelRig t;
    t.air_step = k.air_step;
    t.f.set_f32(kItem + 0x44, k.vy);
    plant_calls(t.f, kFallColl, {kAirStep, kGround, kSound, kOnFloor, kEnterState, kAir});
    EXPECT_EQ(t.run(kFallColl), 0u);
    // With no landing reported the callback stops after the air step: no sound, no change of
    // state, whatever the speed.
    if (!k.air_step) {
      EXPECT_EQ(t.targets(), std::vector<u32>{kAirStep});
      continue;
    }
    const std::vector<u32> want = k.settles ? std::vector<u32>{kAirStep, kGround, kSound, kOnFloor, kEnterState}
                                            : std::vector<u32>{kAirStep, kGround, kSound, kAir};
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.call(kGround).arg(3), kItem);
    EXPECT_EQ(t.call(kSound).arg(3), kItem);
    EXPECT_EQ(t.call(kSound).arg(4), 260u);
    EXPECT_EQ(t.call(kSound).arg(5), 127u);
    EXPECT_EQ(t.call(kSound).arg(6), 64u);
    if (k.settles) {
      EXPECT_EQ(t.call(kEnterState).arg(4), 0u);
      EXPECT_EQ(t.call(kEnterState).arg(5), 2u);
      for (const u32 v : {0x40u, 0x44u, 0x48u}) EXPECT_EQ(t.single(kItem + v), 0.0f);
    } else {
      EXPECT_EQ(t.call(kAir).arg(3), kItem);
      // The factor comes from common attribute 0x58, negated: landing at -4.0 sends the barrel up
      // again at 1.4.
      EXPECT_EQ(t.single(kItem + 0x44), k.vy * -0.35f);
    }
  }
}

TEST(ItemBarrelStates, FlyingCollisionLandingsCeilingAndWall) {
  struct Case {
    const char* what;
    u32 air_step, ceiling, wall;
    f32 vx, vy;
    std::vector<u32> after;  // the calls after the air step
    u32 result;
  };
  // The checks run in a fixed order: landing, ceiling, wall. A landing skips the other two, and a
  // ceiling hit skips the wall, which is why the falling ceiling row sets wall as well and still
  // expects no wall call. The damage callback takes the place of the pose update and supplies the
  // result; the other paths return 0.
  const Case cases[] = {
      {"hard landing", 1, 0, 0, 1.5f, -2.51f, {kGround, kSound, kDmgDealt}, 0x66},
      {"exactly the break speed: bounces", 1, 0, 0, 1.5f, -2.5f, {kGround, kSound, kAir, kPose}, 0},
      {"soft landing rolls", 1, 0, 0, -1.5f, -1.2f, {kGround, kSound, kRollAfterReset, kPose}, 0},
      {"rising into the floor", 1, 0, 0, -1.5f, 1.2f, {kGround, kSound, kRollAfterReset, kPose}, 0},
      {"ceiling while rising", 0, 1, 0, 1.5f, 3.0f, {kCeiling, kPose}, 0},
      {"ceiling while falling", 0, 1, 1, 1.5f, -3.0f, {kCeiling, kPose}, 0},
      {"wall", 0, 0, 1, 1.5f, 3.0f, {kCeiling, kWall, kDmgDealt}, 0x66},
      {"free flight", 0, 0, 0, 1.5f, 3.0f, {kCeiling, kWall, kPose}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BarrelRig t;
    t.air_step = k.air_step;
    t.ceiling = k.ceiling;
    t.wall = k.wall;
    t.f.set_f32(kItem + 0x40, k.vx);
    t.f.set_f32(kItem + 0x44, k.vy);
    // A marker answer, so a result of 0x66 can come from the damage callback alone.
    t.f.stub(kDmgDealt, [](rt::Cpu& c) { c.regs.gpr[3] = 0x66; });
    t.f.stub(kRollAfterReset);
    plant_calls(t.f, kFlyColl,
                {kAirStep, kGround, kSound, kDmgDealt, kRollAfterReset, kAir, kCeiling, kWall, kDmgDealt, kPose});
    EXPECT_EQ(t.run(kFlyColl), k.result);
    std::vector<u32> want{kAirStep};
    want.insert(want.end(), k.after.begin(), k.after.end());
    ASSERT_EQ(t.targets(), want);
    if (t.f.calls_to(kDmgDealt).size() == 1) {
      // Both paths call the same function from different sites. In the planted list they are
      // entries 3 and 8 from zero, so the return addresses lie 4 * 4 = 16 and 4 * 9 = 36 bytes in.
      EXPECT_EQ(t.call(kDmgDealt).lr, kFlyColl + (k.air_step ? 16u : 36u));  // landing site, then wall site
    }
    if (k.after[2] == kRollAfterReset) {
      EXPECT_EQ(t.single(kItem + 0xDE4), -1.0f * 1.5f);  // facing times |vx|
    }
    if (k.after[2] == kAir) {
      EXPECT_EQ(t.single(kItem + 0x44), k.vy * -0.35f);
    }
    if (k.ceiling) {
      // The ceiling stops upward motion: 3.0 becomes 0.0. A barrel already falling keeps its -3.0,
      // since clearing it would hold the barrel in the air for a moment.
      EXPECT_EQ(t.single(kItem + 0x44), k.vy > 0 ? 0.0f : k.vy);
    }
  }
}

TEST(ItemBarrelStates, RestingCollisionTipsOverOrTilts) {
  struct Case {
    const char* what;
    u32 floor_step, air, contact;
    f64 angle;
    f32 nx;
    std::vector<u32> calls;
  };
  // Any nonzero answer of the floor step counts as floor, including 2 and the sign bit by itself.
  // After that the barrel has to be grounded with 0x8000 or 0x10000 set; 0x07FFF has every lower
  // bit and still does not qualify. The slope limit is strict, so 0.61 tips the barrel and 0.6f
  // leaves it standing.
  const Case cases[] = {
      {"floor ended", 0, 0, 0x18000, 0.0, 0.3f, {kFloorStep, kAir, kLeaveState, kEnterState}},
      {"in the air", 1, 1, 0x18000, 0.0, 0.3f, {kFloorStep}},
      {"no floor contact", 1, 0, 0x07FFF, 0.0, 0.3f, {kFloorStep}},
      {"on the floor with 2, in the air", 2, 1, 0x18000, 0.0, 0.3f, {kFloorStep}},
      {"on the floor with the sign bit, steep", 0x80000000, 0, 0x08000, 0.61, 0.3f,
       {kFloorStep, kNormal, kAngle, kRollFromRest}},
      {"steep, leaning right", 1, 0, 0x08000, 0.61, 0.3f, {kFloorStep, kNormal, kAngle, kRollFromRest}},
      {"steep, leaning left", 1, 0, 0x10000, 0.9, -0.3f, {kFloorStep, kNormal, kAngle, kRollFromRest}},
      {"exactly the slope: stands tilted", 1, 0, 0x18000, f64(0.6f), 0.3f,
       {kFloorStep, kNormal, kAngle, kSlope, kDirty}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BarrelRig t;
    t.floor_step = k.floor_step;
    t.angle = k.angle;
    t.f.set_u32(kItem + 0xC0, k.air);
    t.f.set_u32(kItem + 0x4AC, k.contact);
    t.f.set_f32(kItem + 0xDE8, k.nx);
    // The start of the roll is stubbed, so facing and speed can be read as this callback left them
    // before handing over.
    t.f.stub(kRollFromRest);
    plant_calls(t.f, kRestColl, {kFloorStep, kAir, kFallIn, kNormal, kAngle, kRollFromRest, kSlope, kDirty});
    plant_calls(t.f, kFallIn, {kLeaveState, kEnterState});
    EXPECT_EQ(t.run(kRestColl), 0u);
    ASSERT_EQ(t.targets(), k.calls);
    if (k.calls.size() < 3) continue;
    if (k.calls[1] == kAir) {
      EXPECT_EQ(t.call(kAir).arg(3), kItem);
      EXPECT_EQ(t.call(kEnterState).arg(4), 1u);
      continue;
    }
    EXPECT_EQ(t.call(kNormal).arg(3), kGObj);
    EXPECT_EQ(t.call(kNormal).arg(4), kItem + 0x378);
    EXPECT_EQ(t.call(kNormal).arg(5), kItem + 0xDE8);
    EXPECT_EQ(t.call(kAngle).arg(3), kItem + 0xDE8);
    EXPECT_EQ(t.call(kAngle).arg(4), testing::kStackTop - 64 + 0x14);
    EXPECT_EQ(t.angle_vector, (std::vector<u32>{0, bits(1.0f), 0}));
    if (k.calls[3] == kRollFromRest) {
      // The rig starts with facing -1.0, so the rows leaning right prove that the facing is
      // written anew from the sign of the normal's x.
      const f32 facing = k.nx > 0 ? 1.0f : -1.0f;
      EXPECT_EQ(t.single(kItem + 0x2C), facing);
      EXPECT_EQ(t.single(kItem + 0xDE4), std::bit_cast<f32>(0x3DCCCCCDu) * facing);
    } else {
      EXPECT_EQ(rt::read32(t.f.cpu(), kRoot + 0x24), bits(-0.2f));
      EXPECT_EQ(t.call(kDirty).arg(3), kRoot);
    }
  }
}

TEST(ItemBarrelStates, RollingCollisionWallsAndLedges) {
  struct Case {
    const char* what;
    u32 air, contact;
    f32 speed;
    std::vector<u32> after;  // the calls after the grounded step
    u32 result;
  };
  // Being in the air rules out everything but the pose update, even with every contact bit of
  // 0x18FFF set. On the ground, 0x1 and 0x800 both act as wall bits. The size of the speed is
  // compared strictly with 1.7: -1.71 goes to the damage callback and skips the pose update, 1.7
  // bounces.
  const Case cases[] = {
      {"left the ledge", 1, 0x18FFF, 3.0f, {kPose}, 0},
      {"on the floor", 0, 0x18000, 3.0f, {kNormal, kPose}, 0},
      {"off the floor", 0, 0, 3.0f, {kPose}, 0},
      {"wall too fast", 0, 0x18001, -1.71f, {kNormal, kDmgDealt}, 0x66},
      {"wall at the limit bounces", 0, 0x00800, 1.7f, {kRollSound, kPose}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BarrelRig t;
    t.f.set_u32(kItem + 0xC0, k.air);
    t.f.set_u32(kItem + 0x4AC, k.contact);
    t.f.set_f32(kItem + 0xDE4, k.speed);
    t.f.stub(kDmgDealt, [](rt::Cpu& c) { c.regs.gpr[3] = 0x66; });
    plant_calls(t.f, kRollColl, {kGrounded, kNormal, kDmgDealt, kRollSound, kPose});
    EXPECT_EQ(t.run(kRollColl), k.result);
    std::vector<u32> want{kGrounded};
    want.insert(want.end(), k.after.begin(), k.after.end());
    ASSERT_EQ(t.targets(), want);
    EXPECT_EQ(t.call(kGrounded).arg(3), kGObj);
    EXPECT_EQ(t.call(kGrounded).arg(4), kFlyIn);
    // Grounded without a floor bit, the normal's x is cleared so that an old slope cannot go on
    // accelerating the barrel. In the other rows it keeps 0.3, because the stubbed normal routine
    // writes nothing.
    if (k.air == 0 && !(k.contact & 0x18000)) {
      EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDE8), 0u);
    } else {
      EXPECT_EQ(t.single(kItem + 0xDE8), 0.3f);
    }
    if (k.after[0] == kRollSound) {
      // The limit row gives 1.7 times 0.55, negated, about -0.935. The facing flips from the rig's
      // -1.0 to 1.0, and the velocity is scaled by the normal's y of 0.9 to about -0.84.
      const f32 speed = -(k.speed * 0.55f);
      EXPECT_EQ(t.single(kItem + 0x2C), 1.0f);
      EXPECT_EQ(t.single(kItem + 0xDE4), speed);
      EXPECT_EQ(t.single(kItem + 0x40), speed * 0.9f);
    }
  }
}

TEST(ItemBarrelStates, SlowRollHandsOverAboveItsSpeed) {
  struct Case {
    f32 speed;
    std::vector<u32> calls;
  };
  // Above 0.45 in either direction the slow roll passes to state 5; below 0.01 it calls kRollSound
  // alone, and negative zero counts as that slow. Both borders are strict, so 0.45 and 0.01 do
  // nothing extra. Roll and pose updates come first in each row.
  for (const Case& k : {Case{0.46f, {kRoll, kPose, kLeaveState, kEnterState, kRollSound}},
                        Case{-0.5f, {kRoll, kPose, kLeaveState, kEnterState, kRollSound}},
                        Case{0.45f, {kRoll, kPose}}, Case{0.009f, {kRoll, kPose, kRollSound}},
                        Case{-0.0f, {kRoll, kPose, kRollSound}}, Case{0.01f, {kRoll, kPose}}}) {
    SCOPED_TRACE(k.speed);
    BarrelRig t;
    t.f.set_f32(kItem + 0xDE4, k.speed);
    // kRollSound is listed twice because it has two sites: the fifth entry follows the hand-over
    // and returns to offset 20, the sixth serves the nearly stopped barrel and returns to 24.
    plant_calls(t.f, kSlowPhys, {kRoll, kPose, kLeaveState, kEnterState, kRollSound, kRollSound});
    t.run(kSlowPhys);
    ASSERT_EQ(t.targets(), k.calls);
    if (k.calls.size() == 5) {
      EXPECT_EQ(t.call(kEnterState).arg(4), 5u);
      EXPECT_EQ(t.call(kEnterState).arg(5), 2u);
      EXPECT_EQ(t.single(kItem + 0x40), k.speed);
      EXPECT_EQ(t.single(kItem + 0x44), 0.0f);
      EXPECT_EQ(t.call(kRollSound).lr, kSlowPhys + 20);
    }
    if (k.calls.size() == 3) {
      EXPECT_EQ(t.call(kRollSound).lr, kSlowPhys + 24);
    }
  }
}

TEST(ItemBarrelStates, BurstRunsItsRowAndRequestsTheBurst) {
  BarrelRig t;
  // The order of the calls is checked as well as their presence; the state is entered last, after
  // the burst has been requested.
  const std::vector<u32> row{kB44, kC08, kHide, kLeaveState, kD24, kLife, kRollSound, kBurstRequest, kEnterState};
  plant_calls(t.f, kBurst, row);
  std::vector<u32> copy;
  t.f.stub(kBurstRequest, [&copy](rt::Cpu& c) {
    // The argument points to a copy of the position in the burst's own stack frame, so it is read
    // during the call.
    for (u32 i = 0; i < 3; ++i) copy.push_back(rt::read32(c, c.regs.gpr[3] + 4 * i));
  });
  // The byte starts with a bit set, so the 0x21 expected later shows that 0x20 is added without
  // losing what was there.
  t.f.set_u8(kItem + 0xDCF, 0x01);
  t.run(kBurst);
  ASSERT_EQ(t.targets(), row);
  // The first seven calls take the object. The eighth takes the position copy instead, and so is
  // checked by itself below.
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(t.f.calls()[i].arg(3), kGObj) << i;
  const testing::StubCall& request = t.call(kBurstRequest);
  EXPECT_EQ(request.arg(3), testing::kStackTop - 40 + 0x10);
  EXPECT_EQ(request.arg(4), 120u);
  EXPECT_EQ(request.farg(1), 1.0);
  EXPECT_EQ(request.farg(2), f64(std::bit_cast<f32>(0x3CA3D70Au)));
  EXPECT_EQ(request.farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));
  EXPECT_EQ(copy, (std::vector<u32>{bits(11.0f), bits(-12.0f), bits(13.0f)}));
  EXPECT_EQ(t.call(kEnterState).arg(4), 6u);
  EXPECT_EQ(t.call(kEnterState).arg(5), 2u);
  EXPECT_EQ(t.single(kItem + 0x40), 0.0f);
  EXPECT_EQ(t.single(kItem + 0x44), 0.0f);
  EXPECT_EQ(rt::read8(t.f.cpu(), kItem + 0xDCF), 0x21u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDD4), 1u);
  // Number of steps the timer starts from; the broken state's animation counts it down and returns
  // 1 when it reaches zero.
  EXPECT_EQ(rt::read32(t.f.cpu(), kItem + 0xDD8), 40u);
}

TEST(ItemBarrelStates, RestingTiltStopsOnAMissingOrLockedRoot) {
  constexpr u32 kAssert = 0x80388220;
  // The first row has no root joint, the second a root whose flag word contains 0x00020000. Each
  // has its own assertion, told apart by the line argument and by its place in the planted list,
  // site 7 or 8 from zero.
  for (const auto& [root, flags, line, site] : {std::tuple{0u, 0u, 681u, 7u}, {kRoot, 0x00020000u, 682u, 8u}}) {
    SCOPED_TRACE(line);
    BarrelRig t;
    t.f.set_u32(kGObj + 0x28, root);
    t.f.set_u32(kRoot + 0x14, flags);
    // With floor contact and the rig's angle of 0.0 the barrel does not tip over, which leads it
    // to the branch that leans the root joint.
    t.f.set_u32(kItem + 0x4AC, 0x18000);
    // The stub throws instead of returning. Otherwise the callback would carry on past the
    // assertion and store into a missing or locked joint.
    t.f.stub(kAssert, [](rt::Cpu&) { vozaz("assertion failed"); });
    plant_calls(t.f, kRestColl,
                {kFloorStep, kAir, kFallIn, kNormal, kAngle, kRollFromRest, kSlope, kAssert, kAssert, kDirty});
    std::string stop;
    try {
      t.run(kRestColl);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    // Exactly one assertion may be recorded: the first one stops the run, so a missing root does
    // not reach the second check, which would read that root's flags.
    ASSERT_EQ(t.f.calls_to(kAssert).size(), 1u);
    const testing::StubCall& a = t.call(kAssert);
    EXPECT_EQ(a.arg(3), 0x804D5240u);
    EXPECT_EQ(a.arg(4), line);
    EXPECT_EQ(a.arg(5), line == 681 ? 0x804D5248u : 0x803F5960u);
    EXPECT_EQ(a.lr, kRestColl + 4 * (site + 1));  // after the bl
    if (root) {
      EXPECT_EQ(rt::read32(t.f.cpu(), kRoot + 0x24), 0u);  // nothing stored before it stops
    }
  }
}

}  // namespace
}  // namespace item_barrel_states_test
}  // namespace korv::game::item_barrel_states_test
