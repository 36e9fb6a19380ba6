// The walking bomb's per-frame callbacks and state entries before and after
// arming on the port fixture: standing, the fall entry, the stop on landing,
// the walk start and walking frame, the walk's collision with its floor
// edges, walls and fall, the turn-around, both armings, the held and thrown
// animations and the entered-air state. Every call site is planted in the
// order of the bomb's steps (the joint checks and matrix marks of the state
// change and the drift included), so each call's return address shows the
// site the port took; the stores that follow a given order are read from
// the write log.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "item_kind_fixture.h"
#include "rt/access.h"

namespace korv::game::item_walking_bomb_frames_test {
namespace item_walking_bomb_frames_test {
namespace {

// Each test plants the call sites of one bomb function in their expected order, runs the function
// and compares the recorded calls and the final memory with values written out in the case.
// Callees are stubs that look up an optional effect when they are called, and through these a test
// steers branches, disturbs memory or looks at a value halfway through the function. A case first
// sets its inputs, then its effects, then calls plant_steps and run_steps, which share the list of
// expected calls. Memory lasts from one case to the next within a test, so whatever a function
// changes has to be set again.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonData = 0x80650000, kJointTable = 0x80660000, kRoot = 0x80670000, kDrift = 0x80670100;
// A second joint for the tests in which a callee swaps a joint pointer; it shows whether the
// function read that pointer before or after the call.
constexpr u32 kOtherRoot = 0x80670200;

// The bomb's own functions.
constexpr u32 kStandAnim = 0x8027DC74, kFall = 0x8027DE18, kStop = 0x8027DAC8, kHeldAnim = 0x8027E3E4;
constexpr u32 kTurnStart = 0x8027E978, kWalkStart = 0x8027EE04, kWalkAnim = 0x8027EFD0, kWalkColl = 0x8027F270;
constexpr u32 kTurnRound = 0x8027F42C, kTurnRoundAnim = 0x8027F5E8, kArmGround = 0x8027F8E0;
constexpr u32 kArmAir = 0x8027FCA8, kThrownAnim = 0x802806CC, kEnteredAir = 0x80280E9C, kPulse = 0x8027D820;

// Callees of other units.
constexpr u32 kEnterState = 0x80268E5C, kHoldOn = 0x8026B390, kHoldOff = 0x8026B3A8, kEdgeStep = 0x8026D8A4;
constexpr u32 kAnimation = 0x80272C6C, kSpinReset = 0x80274740, kSetScale = 0x80274484, kFlagsOn = 0x80275444;
constexpr u32 kFlagsOff = 0x80275474, kGrounded = 0x802762B0, kWall = 0x80276308, kFloorCheck = 0x80276CB8;
constexpr u32 kAssert = 0x80388220, kDirtySub = 0x803732E8, kDirty = 0x800C6AFC;

// kRate is the rate that the held and thrown repeats write, 1 for an armed bomb and the first
// attribute for an unarmed one.
constexpr u32 kState = kItem + 0x24, kFacing = kItem + 0x2C, kVx = kItem + 0x40, kRate = kItem + 0x5D0;
// kCounter serves the standing, walking and turning frames alike, and the first arming loads it
// anew. kArmed counts as set for any value other than zero.
constexpr u32 kCounter = kItem + 0xDD4, kDirection = kItem + 0xDD8, kArmed = kItem + 0xDE0;
constexpr u32 kTimeLeft = kItem + 0xDEC, kFuse = kItem + 0xDF0, kTurnFacing = kItem + 0xDF4;
constexpr u32 kSize = kItem + 0xDE8, kCountdown = kItem + 0xD44;
// These two words are the joint's vertical position and its rotation, the only parts of the pose
// that the drift and the state changes touch here.
constexpr u32 kDriftY = kDrift + 0x3C, kDriftX = kDrift + 0x1C;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Thrown from the assert stub to leave the function at the check. If the stub returned, the
// function would go on with a joint pointer of zero.
struct AssertStop {};

// The joint checks, state changes, drift and walk start as their call sites
// stand in the bomb's code.
const std::vector<u32> kKeepDrift = {kAssert, kAssert, kEnterState, kAssert, kDirtySub, kAssert, kAssert, kDirtySub};
// This list and the one above have the same eight places: two checks for reading the pose, the
// state change at 2, a check and a mark at 3 and 4 for the position, then the joint check, the
// quaternion check and the mark at 5, 6 and 7 for the rotation. Only the callee that marks
// differs, and the tests further down count on these positions.
const std::vector<u32> kKeepDriftExt = {kAssert, kAssert, kEnterState, kAssert, kDirty, kAssert, kAssert, kDirty};
// One joint check and one mark for each of the two adds, the position before the rotation.
const std::vector<u32> kApplyDrift = {kAssert, kDirtySub, kAssert, kDirtySub};
// The walking speed is stored between these two calls, which lets effects on them see the value
// before and after.
const std::vector<u32> kStartWalk = {kHoldOff, kFlagsOn};

// kTurnStart and kPulse have no entry because they are only stubbed here and never run. A function
// that is run needs one, as run_steps asks for its frame check by address.
const std::map<u32, u32> kFrames = {
    {kStop, 88},         {kStandAnim, 40},  {kFall, 96},       {kHeldAnim, 136},  {kWalkStart, 88},
    {kWalkAnim, 96},     {kWalkColl, 104},  {kTurnRound, 96},  {kTurnRoundAnim, 96}, {kArmGround, 144},
    {kArmAir, 144},      {kThrownAnim, 144}, {kEnteredAir, 80},
};

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A run of call sites of one step, taken or not in the case at hand.
struct Steps {
  // Sites of steps that are not taken are planted as well, because a site's place in the list
  // decides the return address of every site after it.
  std::vector<u32> sites;
  bool taken = true;
};

struct WalkingBombFrames : item_kind_fixture::KindFixture {
  WalkingBombFrames() : KindFixture(kGObj, kFrames) {
    f.register_unit("vantor/it/kinds/itfuzzik");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 0x2C, kDrift);
    f.set_u32(0x804D6D28, kCommonData);
    // Above 2^31: converted as unsigned it rounds to 2^31 + 256.
    f.set_u32(kCommonData + 0x30, 0x80000101);
    // All eight values differ, so reading the wrong offset gives a wrong number, and 90.5 and 7.75
    // have fractions that show the truncation to 90 and 7.
    const std::pair<u32, f32> attrs[] = {{0x00, 0.625f}, {0x04, 6.0f},  {0x08, 150.25f}, {0x0C, 1.75f},
                                         {0x10, 30.0f},  {0x14, 90.5f}, {0x18, 7.75f},   {0x1C, 0.03125f}};
    for (const auto& [at, v] : attrs) f.set_f32(kAttrs + at, v);
    f.set_f32(kFacing, -1.0f);
    f.set_f32(kTimeLeft, 20.0f);
    f.set_f32(kItem + 0xDF8, -0.0625f);
    f.set_f32(kItem + 0xDFC, 0.015625f);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    f.set_f32(kSize, 1.0f);
    // kArmGround and kTurnRound are left out because they have tests of their own; the tests of
    // their callers stub them.
    for (const u32 callee : {kHoldOn, kHoldOff, kSpinReset, kSetScale, kFlagsOn, kFlagsOff, kGrounded, kFloorCheck,
                             kAssert, kDirtySub, kDirty, kPulse, kTurnStart, kEnterState, kAnimation, kEdgeStep, kWall})
      stub(callee);
    // The state change moves the drift joint, which the bomb puts back.
    effects[kEnterState] = [](rt::Cpu& c) {
      rt::write32(c, kDriftY, bits(-7.0f));
      rt::write32(c, kDriftX, bits(7.0f));
    };
    // The three answers are read from the fixture at the time of the call, so a case changes a
    // field and does not have to replace the effect.
    effects[kAnimation] = [this](rt::Cpu& c) { c.regs.gpr[3] = animation_running; };
    effects[kEdgeStep] = [this](rt::Cpu& c) { c.regs.gpr[3] = on_floor; };
    effects[kWall] = [this](rt::Cpu& c) { c.regs.gpr[3] = wall; };
  }

  // Each callee is stubbed once (a bomb function only by the tests that call
  // it from another); a case gives it an effect through `effects`.
  void stub(u32 callee) {
    // The effect is looked up on every call and not when the stub is made, so a test can set or
    // replace it later. Effects that capture a case's locals by reference must be assigned again
    // in each case, since the old locals are gone by then.
    f.stub(callee, [this, callee](rt::Cpu& c) {
      const auto effect = effects.find(callee);
      if (effect != effects.end()) effect->second(c);
    });
  }

  // Plants the steps' call sites in order; the calls expected are the
  // taken steps' sites other than the joint checks (joints are never 0 here).
  void plant_steps(u32 function, const std::vector<Steps>& steps) {
    std::vector<u32> planted;
    expected.clear();
    for (const Steps& s : steps)
      for (const u32 site : s.sites) {
        // Site n lies at the function's address plus 4n, and its return address is one instruction
        // further. For kStandAnim at 0x8027DC74 the first mark is site 2, so its call returns to
        // 0x8027DC80. The size is read before the site is appended and is therefore that site's
        // own index.
        if (s.taken && site != kAssert) expected.push_back({site, function + 4 * u32(planted.size()) + 4});
        planted.push_back(site);
      }
    plant(function, planted);
  }

  // Runs the function and checks its calls against the planted sites: the
  // callee and return address of each, the drift joint to each matrix mark,
  // the item record to the grounding and the GObj to every other callee.
  mem::WriteLog run_steps(u32 function) {
    // Calls from an earlier case would otherwise shift every comparison below by their number.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(function);
    // The stack pointer must be back at its starting value, which shows that the function released
    // its frame on the path taken.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    expect_frame(function);
    result = f.cpu().regs.gpr[3];
    EXPECT_EQ(f.calls().size(), expected.size());
    // The loop stops at the shorter list, so a difference in length is reported above and the
    // calls that both lists have are still compared.
    for (size_t n = 0; n < f.calls().size() && n < expected.size(); ++n) {
      const testing::StubCall& c = f.calls()[n];
      SCOPED_TRACE(n);
      EXPECT_EQ(c.target, expected[n].first);
      EXPECT_EQ(c.lr, expected[n].second);
      const u32 r3 = c.target == kDirtySub || c.target == kDirty ? kDrift : c.target == kGrounded ? kItem : kGObj;
      EXPECT_EQ(c.arg(3), r3);
    }
    return log;
  }

  void expect_enter(u32 state, u32 flags) {
    const std::vector<testing::StubCall> enter = f.calls_to(kEnterState);
    // A failed ASSERT leaves only this helper; the test itself carries on. The check is needed
    // because the next line reads the first element.
    ASSERT_EQ(enter.size(), 1u);
    expect_state_change(enter[0], state, flags);
  }

  // The drift joint as the state change found it.
  void expect_drift_kept() {
    // This holds only if the case loaded 0.75 and -0.5 before the run. The state change stub
    // writes -7 and 7, so these values prove that the pose was put back.
    EXPECT_EQ(word(kDriftY), bits(0.75f));
    EXPECT_EQ(word(kDriftX), bits(-0.5f));
  }
  // The drift joint after one frame's drift.
  void expect_drifted() {
    // 0.75 - 0.0625 is 0.6875 and -0.5 + 0.015625 is -0.484375. Both sums are exact in binary, so
    // the bits can be compared directly.
    EXPECT_EQ(word(kDriftY), bits(0.6875f));
    EXPECT_EQ(word(kDriftX), bits(-0.484375f));
  }

  std::map<u32, std::function<void(rt::Cpu&)>> effects;
  // The defaults describe the uneventful frame: animation running, on the floor, no wall.
  u32 animation_running = 1, on_floor = 1, wall = 0;
  std::vector<std::pair<u32, u32>> expected;  // callee, return address
  // r3 as the function left it; the tests of the frame and collision callbacks expect 0 here.
  u32 result = 0;
};

// The addresses of the stores to the given words, in order.
std::vector<u32> stores_to(const mem::WriteLog& log, const std::vector<u32>& words) {
  std::vector<u32> out;
  // An address stored twice appears twice, which separates the disturbance by the state change
  // from the store that puts the pose back. Stores made by the stubs' effects are in the log too.
  for (const mem::WriteLogEntry& e : log)
    for (const u32 w : words)
      if (e.addr == w) out.push_back(e.addr);
  return out;
}

TEST_F(WalkingBombFrames, StandingCountsDownThenStartsTheTurnAndAlwaysDrifts) {
  struct Case {
    i32 counter;
    bool turns;
  };
  // The counter is tested before it is lowered: 1 drops to 0 and the turn starts only in the next
  // frame. At zero or below nothing is subtracted, so the lowest value cannot wrap round.
  for (const Case k : {Case{3, false}, Case{1, false}, Case{0, true}, Case{-5, true}, Case{i32(0x80000000u), true}}) {
    SCOPED_TRACE(k.counter);
    f.set_u32(kCounter, u32(k.counter));
    f.set_f32(kTimeLeft, 20.0f);
    // The previous case left the joint at 0.6875, so each case has to start from the pose that
    // expect_drifted assumes.
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    plant_steps(kStandAnim, {{{kTurnStart}, k.turns}, {kApplyDrift}});
    const mem::WriteLog log = run_steps(kStandAnim);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(word(kCounter), u32(k.turns ? k.counter : k.counter - 1));
    EXPECT_EQ(word(kTimeLeft), bits(k.turns ? 20.0f : 19.0f));
    expect_drifted();
    const std::vector<u32> order = stores_to(log, {kCounter, kTimeLeft, kDriftY, kDriftX});
    // On the frame that starts the turn neither the counter nor the time left is stored, not even
    // with an unchanged value.
    const std::vector<u32> want = k.turns ? std::vector<u32>{kDriftY, kDriftX}
                                          : std::vector<u32>{kCounter, kTimeLeft, kDriftY, kDriftX};
    EXPECT_EQ(order, want);
  }
}

TEST_F(WalkingBombFrames, FallEntryKeepsTheTurnFromStandingAndTheQuarterTurnOnly) {
  struct Case {
    i32 state;
    bool turn_kept, walk_time;
  };
  // State 0 keeps the turn but leaves the counter, state 3 does both, and the others, including 4,
  // 12 and -1, do neither.
  const Case cases[] = {{0, true, false}, {3, true, true},   {2, false, false}, {4, false, false},
                        {12, false, false}, {1, false, false}, {-1, false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    f.set_u32(kState, u32(k.state));
    f.set_u32(kCounter, 7);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    // Bit 23 set and bit 24 clear among set neighbours: the field becomes 1.
    f.set_u8(kItem + 0xDCA, 0x6F);
    f.set_u8(kItem + 0xDCB, 0x3F);
    // The spin reset stub copies the bytes as they are during the call, since the final memory
    // cannot tell whether they were written before or after it.
    u8 seen_dca = 0, seen_dcb = 0;
    effects[kSpinReset] = [&](rt::Cpu& c) {
      seen_dca = rt::read8(c, kItem + 0xDCA);
      seen_dcb = rt::read8(c, kItem + 0xDCB);
    };
    plant_steps(kFall, {{{kSpinReset}, k.turn_kept}, {kKeepDrift}});
    run_steps(kFall);
    expect_enter(1, 2);
    expect_drift_kept();
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), k.turn_kept ? 0x6E : 0x6F);
    // 0x3F becomes 0xFF because its two top bits are set: one is the lower half of the field that
    // begins in the byte before, the other is a flag of its own.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), k.turn_kept ? 0xFF : 0x3F);
    if (k.turn_kept) {
      // Both flag writes come before the spin reset.
      EXPECT_EQ(seen_dca, 0x6E);
      EXPECT_EQ(seen_dcb, 0xFF);
    }
    // The walking time of 90.5 is truncated to 90 and not rounded to 91. Without it the 7 set
    // above must survive.
    EXPECT_EQ(word(kCounter), k.walk_time ? 90u : 7u);
  }
}

TEST_F(WalkingBombFrames, LandingStopZeroesTheVelocityZYXThenStands) {
  f.set_f32(kItem + 0x40, 1.5f);
  f.set_f32(kItem + 0x44, -2.5f);
  f.set_f32(kItem + 0x48, 3.5f);
  u32 vx_at_call = 0;
  effects[kHoldOn] = [&](rt::Cpu& c) { vx_at_call = rt::read32(c, kItem + 0x40); };
  plant_steps(kStop, {{{kHoldOn}}, {kKeepDrift}});
  const mem::WriteLog log = run_steps(kStop);
  // The velocity is still 1.5 during the call, so it is cleared after kHoldOn. The armings do
  // these two steps the other way round.
  EXPECT_EQ(vx_at_call, bits(1.5f));
  for (const u32 at : {0x40u, 0x44u, 0x48u}) EXPECT_EQ(word(kItem + at), 0u);
  // The stores go z, y, x. The first store to the joint is the stub's, inside the state change, so
  // the velocity is already zero by then; the second puts the position back.
  EXPECT_EQ(stores_to(log, {kItem + 0x40, kItem + 0x44, kItem + 0x48, kDriftY}),
            (std::vector<u32>{kItem + 0x48, kItem + 0x44, kItem + 0x40, kDriftY, kDriftY}));
  expect_enter(0, 2);
  expect_drift_kept();
}

TEST_F(WalkingBombFrames, WalkStartSetsTheSpeedByTheFacingBetweenItsTwoCalls) {
  struct Case {
    f32 facing, vx;
  };
  // The attribute 1.75 is multiplied by the facing, so 0.5 gives 0.875; code that took only the
  // sign of the facing would give 1.75.
  for (const Case k : {Case{-1.0f, -1.75f}, Case{1.0f, 1.75f}, Case{0.5f, 0.875f}}) {
    SCOPED_TRACE(k.facing);
    f.set_f32(kFacing, k.facing);
    f.set_f32(kVx, 9.0f);
    f.set_u32(kItem + 0xD5C, 0xDEADBEEF);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    u32 vx_before = 0, vx_after = 0, d5c_after = 0;
    effects[kHoldOff] = [&](rt::Cpu& c) { vx_before = rt::read32(c, kVx); };
    // kFlagsOn is the second call, so both the new speed and the cleared word must already be in
    // memory when it runs.
    effects[kFlagsOn] = [&](rt::Cpu& c) {
      vx_after = rt::read32(c, kVx);
      d5c_after = rt::read32(c, kItem + 0xD5C);
    };
    plant_steps(kWalkStart, {{kStartWalk}, {kKeepDrift}});
    const mem::WriteLog log = run_steps(kWalkStart);
    EXPECT_EQ(vx_before, bits(9.0f));
    EXPECT_EQ(vx_after, bits(k.vx));
    EXPECT_EQ(d5c_after, 0u);
    EXPECT_EQ(stores_to(log, {kVx, kItem + 0xD5C}), (std::vector<u32>{kVx, kItem + 0xD5C}));
    expect_enter(2, 0x1A);
    expect_drift_kept();
  }
}

TEST_F(WalkingBombFrames, WalkingFrameCountsArmsAtTheEndAndRestartsTheWalkAnimation) {
  stub(kArmGround);
  struct Case {
    const char* what;
    i32 counter;
    u32 running;
    bool arms, restarts;
  };
  // The counter is lowered first and then compared with zero, so 1 arms in this frame and 0, which
  // becomes -1, arms as well. Whether the walk animation restarts depends only on the animation's
  // answer.
  const Case cases[] = {
      {"walking on", 5, 1, false, false},
      {"last walking frame", 1, 1, true, false},
      {"past the end", 0, 1, true, false},
      {"animation ended", 5, 0, false, true},
      {"animation ended in the arming frame", 1, 0, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    animation_running = k.running;
    f.set_u32(kCounter, u32(k.counter));
    f.set_f32(kTimeLeft, 20.0f);
    f.set_f32(kVx, 9.0f);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    u32 time_left_at_arming = 0;
    // The time left must already be 19 when the arming runs, so the subtraction comes before the
    // call.
    effects[kArmGround] = [&](rt::Cpu& c) { time_left_at_arming = rt::read32(c, kTimeLeft); };
    // Arming comes before the animation step, and the drift comes last. If the restart did not put
    // the joint back, the drift would start from -7 and end at -7.0625.
    plant_steps(kWalkAnim,
                {{{kArmGround}, k.arms}, {{kAnimation}}, {kStartWalk, k.restarts}, {kKeepDriftExt, k.restarts},
                 {kApplyDrift}});
    run_steps(kWalkAnim);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(word(kCounter), u32(k.counter - 1));
    EXPECT_EQ(word(kTimeLeft), bits(19.0f));
    if (k.arms) {
      EXPECT_EQ(time_left_at_arming, bits(19.0f));
    }
    EXPECT_EQ(word(kVx), bits(k.restarts ? -1.75f : 9.0f));
    if (k.restarts) {
      expect_enter(2, 0x1A);
    }
    // Kept across the state change, then drifted.
    expect_drifted();
  }
}

TEST_F(WalkingBombFrames, WalkCollisionTurnsAtEdgesAndWallsAndFallsOffTheFloor) {
  stub(kTurnRound);
  struct Case {
    const char* what;
    u32 floor, wall;
    i32 state;
    bool turn_kept;
  };
  // 0x55 shows that any value other than zero counts as floor, and 8 and 4 that either wall side
  // turns the bomb.
  const Case cases[] = {
      {"on the floor", 1, 0, 2, false},
      {"on the floor, left wall", 1, 8, 2, false},
      {"on the floor, right wall", 0x55, 4, 2, false},
      {"off the floor while walking", 0, 0, 2, false},
      {"off the floor in the quarter turn", 0, 0, 3, true},
      {"off the floor standing", 0, 0, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    on_floor = k.floor;
    wall = k.wall;
    f.set_u32(kState, u32(k.state));
    f.set_u32(kCounter, 7);
    f.set_u8(kItem + 0xDCA, 0x6F);
    f.set_u8(kItem + 0xDCB, 0x3F);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    const bool floor = k.floor != 0;
    // On the floor the wall test and the floor check both run, and a wall only adds the turn
    // between them. Off the floor both are skipped and the steps of the fall entry follow, with
    // the marks made through kDirty.
    plant_steps(kWalkColl, {{{kEdgeStep}},
                            {{kWall}, floor},
                            {{kTurnRound}, floor && k.wall != 0},
                            {{kFloorCheck}, floor},
                            {{kSpinReset}, k.turn_kept},
                            {kKeepDriftExt, !floor}});
    run_steps(kWalkColl);
    EXPECT_EQ(result, 0u);
    // The edge step receives the address of the turn-around start as its second argument. The
    // function under test does not call it for an edge, only for a wall.
    EXPECT_EQ(f.calls_to(kEdgeStep).at(0).arg(4), kTurnRound);
    if (!floor) {
      expect_enter(1, 2);
      expect_drift_kept();
    }
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), k.turn_kept ? 0x6E : 0x6F);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), k.turn_kept ? 0xFF : 0x3F);
    // The time is loaded only when the bomb falls in state 3, which is also the only row here with
    // that state.
    EXPECT_EQ(word(kCounter), k.state == 3 ? 90u : 7u);
  }
}

TEST_F(WalkingBombFrames, TurnAroundStopsAfterTheStateChangeAndSavesTheOtherFacing) {
  struct Case {
    f32 facing;
    u32 saved;
  };
  // Negating 0 has to give negative zero, 0x80000000, so the sign bit is flipped and the value is
  // not subtracted from zero.
  for (const Case k : {Case{-1.0f, bits(1.0f)}, Case{1.0f, bits(-1.0f)}, Case{0.0f, 0x80000000u}}) {
    SCOPED_TRACE(k.facing);
    f.set_f32(kFacing, k.facing);
    f.set_f32(kVx, 2.0f);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    plant_steps(kTurnRound, {{{kGrounded}}, {kKeepDrift}});
    const mem::WriteLog log = run_steps(kTurnRound);
    expect_enter(4, 0x12);
    expect_drift_kept();
    EXPECT_EQ(word(kVx), 0u);
    EXPECT_EQ(word(kTurnFacing), k.saved);
    // The facing itself stays as it was here; it is flipped by the turn-around frame once the
    // animation has ended.
    EXPECT_EQ(word(kFacing), bits(k.facing));
    // The first two stores are the stub's and the next two put the pose back. The speed is cleared
    // only after that, so the state change still sees the old one.
    EXPECT_EQ(stores_to(log, {kDriftY, kDriftX, kVx, kTurnFacing}),
              (std::vector<u32>{kDriftY, kDriftX, kDriftY, kDriftX, kVx, kTurnFacing}));
  }
}

TEST_F(WalkingBombFrames, TurnAroundFrameFlipsAndWalksAtTheEndAndArmsWithTheSavedFacing) {
  stub(kArmGround);
  struct Case {
    const char* what;
    i32 counter;
    u32 running;
    bool walks, arms;
    f32 facing, vx;
  };
  // The saved facing of 0.5 is neither the starting -1 nor the flipped 1, so it shows which value
  // the arming used. In the last row the walk starts with facing 1 and speed 1.75, and the arming
  // then sets the facing to 0.5 without changing the speed.
  const Case cases[] = {
      {"turning", 5, 1, false, false, -1.0f, 9.0f},
      {"turned", 5, 0, true, false, 1.0f, 1.75f},
      {"walking time over while turning", 1, 1, false, true, 0.5f, 9.0f},
      {"walking time already over", -2, 1, false, true, 0.5f, 9.0f},
      {"turned in the last walking frame", 1, 0, true, true, 0.5f, 1.75f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    animation_running = k.running;
    f.set_u32(kCounter, u32(k.counter));
    f.set_f32(kTimeLeft, 20.0f);
    f.set_f32(kFacing, -1.0f);
    f.set_f32(kTurnFacing, 0.5f);
    f.set_f32(kVx, 9.0f);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    u32 facing_at_walk = 0, facing_at_arming = 0;
    effects[kHoldOff] = [&](rt::Cpu& c) { facing_at_walk = rt::read32(c, kFacing); };
    effects[kArmGround] = [&](rt::Cpu& c) { facing_at_arming = rt::read32(c, kFacing); };
    // The animation step and the walk start come before the arming here, the reverse of the
    // walking frame, so both can happen in one frame and the arming has the last word on the
    // facing.
    plant_steps(kTurnRoundAnim, {{{kAnimation}},
                                 {kStartWalk, k.walks},
                                 {kKeepDriftExt, k.walks},
                                 {{kArmGround}, k.arms},
                                 {kApplyDrift}});
    run_steps(kTurnRoundAnim);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(word(kCounter), u32(k.counter - 1));
    EXPECT_EQ(word(kTimeLeft), bits(19.0f));
    EXPECT_EQ(word(kFacing), bits(k.facing));
    EXPECT_EQ(word(kVx), bits(k.vx));
    if (k.walks) {
      // The facing must be flipped before the walk start, which derives the speed from it; flipped
      // later, the bomb would get -1.75.
      EXPECT_EQ(facing_at_walk, bits(1.0f));
      expect_enter(2, 0x1A);
    }
    if (k.arms) {
      EXPECT_EQ(facing_at_arming, bits(0.5f));
    }
    expect_drifted();
  }
}

TEST_F(WalkingBombFrames, ArmingOnTheGroundAndInTheAirLoadsTheFuseOnlyTheFirstTime) {
  struct Case {
    u32 function, state, armed;
  };
  // 0x80000000 and 0x100 count as armed too, so the test is on the whole word, not on its sign or
  // its low byte.
  const Case cases[] = {{kArmGround, 5, 0}, {kArmGround, 5, 1}, {kArmGround, 5, 0x80000000u},
                        {kArmAir, 6, 0},    {kArmAir, 6, 1},    {kArmAir, 6, 0x100}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.function << " armed " << k.armed);
    f.set_u32(kArmed, k.armed);
    f.set_f32(kVx, 4.0f);
    f.set_u32(kCounter, 33);
    f.set_u32(kDirection, u32(-1));
    f.set_f32(kCountdown, 12.0f);
    f.set_f32(kFuse, 44.0f);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    u32 vx_at_call = 1;
    effects[kHoldOn] = [&](rt::Cpu& c) { vx_at_call = rt::read32(c, kVx); };
    plant_steps(k.function, {{{kHoldOn}}, {kKeepDrift}});
    const mem::WriteLog log = run_steps(k.function);
    // The speed is already zero when kHoldOn runs, unlike in the landing stop, which clears the
    // velocity after that call.
    EXPECT_EQ(vx_at_call, 0u);
    const bool first = k.armed == 0;
    expect_enter(k.state, first ? 2 : 1);
    expect_drift_kept();
    // The first arming truncates 7.75 to 7, while a repeated one keeps the running 33.
    EXPECT_EQ(word(kCounter), first ? 7u : 33u);
    EXPECT_EQ(word(kDirection), first ? 1u : u32(-1));
    // 0x80000101 is 2147483905, and the nearest f32 is 2147483904, as neighbours are 256 apart at
    // this size. A signed conversion would give a negative countdown.
    EXPECT_EQ(word(kCountdown), bits(first ? 2147483904.0f : 12.0f));
    EXPECT_EQ(word(kFuse), bits(first ? 150.25f : 44.0f));
    // A repeated arming does not rewrite the word, so 0x100 stays 0x100 and is not turned into 1.
    EXPECT_EQ(word(kArmed), first ? 1u : k.armed);
    const std::vector<u32> order = stores_to(log, {kVx, kCounter, kDirection, kCountdown, kFuse, kArmed, kDriftY});
    // All fuse values are stored before the state change, whose own store is the first kDriftY. On
    // a repeated arming only the speed is stored ahead of it.
    const std::vector<u32> want =
        first ? std::vector<u32>{kVx, kCounter, kDirection, kCountdown, kFuse, kArmed, kDriftY, kDriftY}
              : std::vector<u32>{kVx, kDriftY, kDriftY};
    EXPECT_EQ(order, want);
  }
}

TEST_F(WalkingBombFrames, HeldAnimationRepeatsThePickUpAtItsEndAndPulsesWhenArmed) {
  struct Case {
    const char* what;
    u32 armed, running;
    u32 state, flags;
    f32 rate;
  };
  // While the animation runs no state change is expected, so the zeros in the state and flags
  // columns are not checked. At its end the armed bomb enters state 8 with rate 1 and the unarmed
  // one state 7 with the attribute's 0.625.
  const Case cases[] = {
      {"armed, animation running", 1, 1, 0, 0, 9.0f},
      {"unarmed, animation running", 0, 1, 0, 0, 9.0f},
      {"armed, animation ended", 1, 0, 8, 1, 1.0f},
      {"unarmed, animation ended", 0, 0, 7, 2, 0.625f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    animation_running = k.running;
    f.set_u32(kArmed, k.armed);
    f.set_f32(kRate, 9.0f);
    f.set_u8(kItem + 0xDCA, 0x6F);
    f.set_u8(kItem + 0xDCB, 0x3F);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    const bool repeats = k.running == 0;
    // The pulse depends only on the armed word, runs whether or not the pick-up repeats, and comes
    // after the state change.
    plant_steps(kHeldAnim, {{{kAnimation}}, {kKeepDriftExt, repeats}, {{kPulse}, k.armed != 0}});
    run_steps(kHeldAnim);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(word(kRate), bits(k.rate));
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), repeats ? 0x6E : 0x6F);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), repeats ? 0xFF : 0x3F);
    if (repeats) {
      expect_enter(k.state, k.flags);
      expect_drift_kept();
    }
  }
}

TEST_F(WalkingBombFrames, ThrownAnimationRepeatsTheThrowWithTheRootReadAfterTheTest) {
  struct Case {
    const char* what;
    u32 armed, running;
    f32 size;
    u32 state, flags;
    f32 rate;
  };
  const Case cases[] = {
      {"armed, animation running", 1, 1, 1.5f, 0, 0, 9.0f},
      {"unarmed, animation running", 0, 1, 1.5f, 0, 0, 9.0f},
      {"armed, ended, size 1", 1, 0, 1.0f, 10, 0x104, 1.0f},
      {"unarmed, ended, larger", 0, 0, 1.5f, 9, 6, 0.625f},
      {"armed, ended, NaN size", 1, 0, kNaN, 10, 0x104, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    animation_running = k.running;
    f.set_u32(kArmed, k.armed);
    f.set_f32(kSize, k.size);
    f.set_f32(kRate, 9.0f);
    f.set_u8(kItem + 0xDCA, 0x6F);
    f.set_u8(kItem + 0xDCB, 0x3F);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    // The animation effect below leaves the other root in the GObj, so the starting root must be
    // set again for each case.
    f.set_u32(kGObj + 0x28, kRoot);
    // The animation step replaces the root joint.
    effects[kAnimation] = [this](rt::Cpu& c) {
      rt::write32(c, kGObj + 0x28, kOtherRoot);
      c.regs.gpr[3] = animation_running;
    };
    const bool repeats = k.running == 0;
    // A NaN never equals one, so it is scaled like any other size. Comparing the bits gives the
    // same answer for the sizes used here.
    const bool sized = repeats && bits(k.size) != bits(1.0f);
    // Each repeat calls kFlagsOff, and only then is the size considered, so a size of one skips
    // the scale but not the call before it.
    plant_steps(kThrownAnim, {{{kAnimation}},
                              {kKeepDriftExt, repeats},
                              {{kFlagsOff}, repeats},
                              {{kSetScale}, sized},
                              {{kPulse}, k.armed != 0}});
    run_steps(kThrownAnim);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(word(kRate), bits(k.rate));
    // The throw leaves both bytes alone even when it repeats, whereas the held animation turns
    // them into 0x6E and 0xFF.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0x6F);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0x3F);
    if (repeats) {
      expect_enter(k.state, k.flags);
      expect_drift_kept();
    }
    if (sized) {
      const testing::StubCall scale = f.calls_to(kSetScale).at(0);
      // The root was swapped during the animation step, so receiving the new one shows that it is
      // read from the GObj after that call.
      EXPECT_EQ(scale.arg(4), kOtherRoot);
      EXPECT_EQ(bits(f32(scale.farg(1))), bits(k.size));
    }
  }
}

TEST_F(WalkingBombFrames, StateChangesMarkTheDriftJointByTheirRule) {
  // Entered air marks by the inline rule, the held animation's repeat
  // through the call; a quaternion joint is reported before the rotation.
  struct Case {
    u32 function;
    u32 flags;
    u32 marks;
  };
  // An independent matrix is marked by neither rule. The inline rule also skips a dirty joint
  // unless the user matrix bit is set, so 0x40 gives no mark and 0x00800040 gives two; the call
  // rule marks a dirty joint again.
  const Case cases[] = {
      {kEnteredAir, 0x0, 2},       {kEnteredAir, 0x40, 0},      {kEnteredAir, 0x00800040, 2},
      {kEnteredAir, 0x02800000, 0}, {kEnteredAir, 0x00020000, 2}, {kHeldAnim, 0x0, 2},
      {kHeldAnim, 0x40, 2},        {kHeldAnim, 0x02000000, 0},  {kHeldAnim, 0x00020040, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.function << " flags " << k.flags);
    animation_running = 0;
    f.set_u32(kArmed, 0);
    f.set_u32(kDrift + 0x14, k.flags);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    // run_steps cannot be used here: it expects every mark of a taken step and no reports, and
    // these flags change both.
    const bool inline_rule = k.function == kEnteredAir;
    const std::vector<u32>& keep = inline_rule ? kKeepDrift : kKeepDriftExt;
    const u32 mark = inline_rule ? kDirtySub : kDirty;
    std::vector<u32> planted = inline_rule ? std::vector<u32>{} : std::vector<u32>{kAnimation};
    // The held animation has one call before the shared sequence, so every position in it moves up
    // by one.
    const u32 base = u32(planted.size());
    planted.insert(planted.end(), keep.begin(), keep.end());
    plant(k.function, planted);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(k.function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    expect_frame(k.function);
    const std::vector<testing::StubCall> enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    expect_state_change(enter[0], inline_rule ? 12 : 7, 2);
    EXPECT_EQ(enter[0].lr, site(k.function, base + 2));
    const std::vector<testing::StubCall> marks = f.calls_to(mark);
    ASSERT_EQ(marks.size(), k.marks);
    for (u32 n = 0; n < k.marks; ++n) {
      EXPECT_EQ(marks[n].arg(3), kDrift);
      // Place 4 is the mark after the position and place 7 the one after the rotation.
      EXPECT_EQ(marks[n].lr, site(k.function, base + (n == 0 ? 4 : 7)));
    }
    const std::vector<testing::StubCall> asserts = f.calls_to(kAssert);
    const bool quaternion = (k.flags & 0x20000) != 0;
    ASSERT_EQ(asserts.size(), quaternion ? 1u : 0u);
    if (quaternion) {
      // The three arguments are two addresses with a line number between them. The line separates
      // this report, 640, from those for a joint of zero, 1006 and 1114.
      EXPECT_EQ(asserts[0].arg(3), 0x804D51F0u);
      EXPECT_EQ(asserts[0].arg(4), 640u);
      EXPECT_EQ(asserts[0].arg(5), 0x803F55A8u);
      // Only the write of the rotation tests for a quaternion, so there is one report and it comes
      // from place 6, just before the second mark. The stub returns, and the rotation is still
      // written.
      EXPECT_EQ(asserts[0].lr, site(k.function, base + 6));
    }
    expect_drift_kept();
  }
}

TEST_F(WalkingBombFrames, MissingDriftJointIsReportedAtEachFunctionsFirstJointStep) {
  // No case reaches another of the bomb's functions before its first check.
  effects[kAssert] = [](rt::Cpu&) { throw AssertStop{}; };
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> planted;
    // assert_site is an index into the planted list and line is the number that the report
    // carries: 1006 when the pose is read for a state change, 1114 when the drift is added.
    u32 assert_site, line;
    i32 state, counter;
    u32 running, floor;
  };
  auto join = [](std::initializer_list<std::vector<u32>> parts) {
    std::vector<u32> out;
    for (const std::vector<u32>& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // The index counts every planted site, taken or not. For the walking frame two calls, two of the
  // walk start and eight of the state change come first, so the drift's check is site 12. A
  // counter of 5 drops only to 4, which keeps kArmGround, not stubbed in this test, from being
  // reached.
  const Case cases[] = {
      {"stop", kStop, join({{kHoldOn}, kKeepDrift}), 1, 1006, 1, 5, 1, 1},
      {"fall", kFall, join({{kSpinReset}, kKeepDrift}), 1, 1006, 2, 5, 1, 1},
      {"walk start", kWalkStart, join({kStartWalk, kKeepDrift}), 2, 1006, 1, 5, 1, 1},
      {"entered air", kEnteredAir, kKeepDrift, 0, 1006, 1, 5, 1, 1},
      {"turn-around start", kTurnRound, join({{kGrounded}, kKeepDrift}), 1, 1006, 1, 5, 1, 1},
      {"arming on the ground", kArmGround, join({{kHoldOn}, kKeepDrift}), 1, 1006, 1, 5, 1, 1},
      {"arming in the air", kArmAir, join({{kHoldOn}, kKeepDrift}), 1, 1006, 1, 5, 1, 1},
      {"standing", kStandAnim, join({{kTurnStart}, kApplyDrift}), 1, 1114, 0, 5, 1, 1},
      {"walking", kWalkAnim, join({{kArmGround, kAnimation}, kStartWalk, kKeepDriftExt, kApplyDrift}), 12, 1114, 2,
       5, 1, 1},
      {"turning around", kTurnRoundAnim,
       join({{kAnimation}, kStartWalk, kKeepDriftExt, {kArmGround}, kApplyDrift}), 12, 1114, 4, 5, 1, 1},
      {"held, animation ended", kHeldAnim, join({{kAnimation}, kKeepDriftExt}), 1, 1006, 8, 5, 0, 1},
      {"thrown, animation ended", kThrownAnim, join({{kAnimation}, kKeepDriftExt}), 1, 1006, 10, 5, 0, 1},
      {"falling off the floor", kWalkColl, join({{kEdgeStep, kWall, kTurnRound, kFloorCheck, kSpinReset},
                                                  kKeepDriftExt}),
       5, 1006, 2, 5, 1, 0},
  };
  // Frame and stack checks are left out, since the exception leaves the function before it can
  // release its frame.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kJointTable + 0x2C, 0);
    f.set_u32(kState, u32(k.state));
    f.set_u32(kCounter, u32(k.counter));
    animation_running = k.running;
    on_floor = k.floor;
    plant(k.function, k.planted);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(k.function), AssertStop);
    const std::vector<testing::StubCall> asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x804D51F0u);
    EXPECT_EQ(asserts[0].arg(4), k.line);
    EXPECT_EQ(asserts[0].arg(5), 0x804D51F8u);
    EXPECT_EQ(asserts[0].lr, site(k.function, k.assert_site));
  }
}

TEST_F(WalkingBombFrames, StateChangePutsBackTheJointItReadBeforeTheCall) {
  // The state change replaces the drift joint in the joint table.
  effects[kEnterState] = [](rt::Cpu& c) {
    // If the bomb read the table again after the call, it would write 0.75 and -0.5 into this
    // other joint and leave -7 and 7 in the first.
    rt::write32(c, kJointTable + 0x2C, kOtherRoot);
    rt::write32(c, kDriftY, bits(-7.0f));
    rt::write32(c, kDriftX, bits(7.0f));
  };
  animation_running = 0;
  // One function of each form: kEnteredAir marks by the inline rule, kHeldAnim through the call.
  for (const u32 function : {kEnteredAir, kHeldAnim}) {
    SCOPED_TRACE(function);
    // The effect changed the table in the round before, so the pointer has to be set back before
    // the second function runs.
    f.set_u32(kJointTable + 0x2C, kDrift);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    // 3 and 4 occur nowhere else in the two poses, so a write to the wrong joint cannot go
    // unnoticed.
    f.set_f32(kOtherRoot + 0x3C, 3.0f);
    f.set_f32(kOtherRoot + 0x1C, 4.0f);
    plant_steps(function, function == kEnteredAir ? std::vector<Steps>{{kKeepDrift}}
                                                  : std::vector<Steps>{{{kAnimation}}, {kKeepDriftExt}});
    run_steps(function);
    expect_drift_kept();
    EXPECT_EQ(word(kOtherRoot + 0x3C), bits(3.0f));
    EXPECT_EQ(word(kOtherRoot + 0x1C), bits(4.0f));
  }
}

TEST_F(WalkingBombFrames, DriftLoadsEachRateJustBeforeItsAdd) {
  // The first mark changes the rotation's rate, which the second add uses.
  u32 marks = 0;
  effects[kDirtySub] = [&](rt::Cpu& c) {
    // This runs between the two adds. Only the first mark changes the rate; the position has been
    // added by then.
    if (marks++ == 0) rt::write32(c, kItem + 0xDFC, bits(0.25f));
  };
  // A counter of 4 keeps the turn from starting, so the drift is the only step that makes calls.
  f.set_u32(kCounter, 4);
  plant_steps(kStandAnim, {{{kTurnStart}, false}, {kApplyDrift}});
  run_steps(kStandAnim);
  EXPECT_EQ(word(kDriftY), bits(0.6875f));
  // -0.5 + 0.25 is -0.25. Had both rates been loaded before the first add, the result would be
  // -0.484375.
  EXPECT_EQ(word(kDriftX), bits(-0.25f));
}

TEST_F(WalkingBombFrames, StateChangeReadsTheJointFlagsAfreshForEachTest) {
  // Flags set by the state change or by the first mark decide the later
  // tests: the quaternion report and the second mark.
  struct Case {
    const char* what;
    u32 function;
    u32 after_state_change, after_first_mark;
    u32 marks;
    bool reported;
  };
  // In the first row of each rule the flags set by the state change block both marks. In the
  // second the first mark is made, and the flags it leaves cause the quaternion report and block
  // the second mark.
  const Case cases[] = {
      {"inline rule, dirty after the state change", kEnteredAir, 0x40, 0, 0, false},
      {"inline rule, quaternion and dirty after the first mark", kEnteredAir, 0, 0x00020040, 1, true},
      {"call rule, independent after the state change", kHeldAnim, 0x02000000, 0, 0, false},
      {"call rule, quaternion and independent after the first mark", kHeldAnim, 0, 0x02020000, 1, true},
  };
  animation_running = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kDrift + 0x14, 0);
    f.set_f32(kDriftY, 0.75f);
    f.set_f32(kDriftX, -0.5f);
    // The joint starts with no flags set, so a function that kept the flags from before the call
    // would make both marks in every row.
    effects[kEnterState] = [&](rt::Cpu& c) { rt::write32(c, kDrift + 0x14, k.after_state_change); };
    u32 marks = 0;
    const auto mark = [&](rt::Cpu& c) {
      // Later marks leave the flags alone; the count goes on, so a second mark that should have
      // been blocked is noticed.
      if (marks++ == 0) rt::write32(c, kDrift + 0x14, k.after_first_mark);
    };
    effects[kDirtySub] = mark;
    effects[kDirty] = mark;
    const bool inline_rule = k.function == kEnteredAir;
    plant_steps(k.function, inline_rule ? std::vector<Steps>{{kKeepDrift}}
                                        : std::vector<Steps>{{{kAnimation}}, {kKeepDriftExt}});
    // The calls are counted by hand because plant_steps expects both marks, and these cases
    // suppress one or both.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(k.function);
    EXPECT_EQ(marks, k.marks);
    const u32 base = inline_rule ? 0 : 1;
    const std::vector<testing::StubCall> asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), k.reported ? 1u : 0u);
    if (k.reported) {
      EXPECT_EQ(asserts[0].arg(4), 640u);
      EXPECT_EQ(asserts[0].lr, site(k.function, base + 6));
    }
    expect_drift_kept();
  }
}

}  // namespace
}  // namespace item_walking_bomb_frames_test
}  // namespace korv::game::item_walking_bomb_frames_test
