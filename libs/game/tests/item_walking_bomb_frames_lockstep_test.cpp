// The walking bomb's per-frame callbacks and state entries in lockstep
// against guest code written from their steps, in both floating-point
// modes: the drift adds and the time left on NaN, infinite and tiny values,
// the walking speed from the facing, the facing flips of the turn-around,
// the fuse countdown converted from an unsigned word, the truncated walking
// time of a fall, the held and thrown repeats with the size test, and the
// matrix marking of each form of the state change.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Each check runs one guest function of the bomb on guest memory that the case has just filled,
// and compares it with the port registered for the same address. Callees outside the function
// under test are replaced by ports that write their arguments to a log in guest memory, so the
// calls are compared along with the stores. Three of those callees also return a word that the
// case has put in guest memory, which picks the branch taken. The functions change the memory they
// read, so every case writes its inputs again before its check. The expected values stand nowhere
// in these tests; a case only has to reach a branch or an awkward number.
const korv::testing::GuestCode& guest_code_item_walking_bomb_frames();

namespace korv::game::item_walking_bomb_frames_lockstep_test {
namespace item_walking_bomb_frames_lockstep_test {
namespace {

constexpr u32 kStop = 0x8027DAC8, kStandAnim = 0x8027DC74, kFall = 0x8027DE18, kHeldAnim = 0x8027E3E4;
constexpr u32 kWalkStart = 0x8027EE04, kWalkAnim = 0x8027EFD0, kWalkColl = 0x8027F270, kTurnRound = 0x8027F42C;
constexpr u32 kTurnRoundAnim = 0x8027F5E8, kArmGround = 0x8027F8E0, kArmAir = 0x8027FCA8;
constexpr u32 kThrownAnim = 0x802806CC, kEnteredAir = 0x80280E9C, kTurnStart = 0x8027E978, kPulse = 0x8027D820;

constexpr u32 kEnterState = 0x80268E5C, kHoldOn = 0x8026B390, kHoldOff = 0x8026B3A8, kEdgeStep = 0x8026D8A4;
constexpr u32 kAnimation = 0x80272C6C, kSpinReset = 0x80274740, kSetScale = 0x80274484, kFlagsOn = 0x80275444;
constexpr u32 kFlagsOff = 0x80275474, kGrounded = 0x802762B0, kWall = 0x80276308, kFloorCheck = 0x80276CB8;
constexpr u32 kAssert = 0x80388220, kDirtySub = 0x803732E8, kDirty = 0x800C6AFC;

constexpr u32 kLog = 0x80900000, kAnswers = 0x80980000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kJointTable = 0x80A40000, kRoot = 0x80A50000, kDrift = 0x80A50100, kCommonData = 0x80A60000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kTiny = std::numeric_limits<f32>::denorm_min();

// Inputs go to memory as bit patterns, which keeps the sign of a zero and lets a case name a
// particular NaN, such as 0x7FC00001.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The state change moves the drift joint, which the bomb then puts back.
void enter_state(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kEnterState, 3);
  // No case loads 7 or -7 into these two words, so a pose that is not put back after the state
  // change remains visible in memory.
  rt::write32(c, kDrift + 0x3C, bits(-7.0f));
  rt::write32(c, kDrift + 0x1C, bits(7.0f));
}

// A stand-in whose r3 the case chooses: the word at its answer address.
template <u32 Target, u32 Args, u32 Answer>
void answering(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
  // The answer is read from guest memory at the moment of the call, so a case picks the branch
  // with a plain put() and needs no new registration.
  c.regs.gpr[3] = rt::read32(c, Answer);
}
// Zero means the animation has ended, the floor is gone or no wall is touched; any other value
// means the opposite. The words lie outside the log, so clearing the log leaves the answers alone.
constexpr u32 kAnimationRunning = kAnswers, kOnFloor = kAnswers + 4, kWallSide = kAnswers + 8;

template <u32 Target, u32 Args, bool F1 = false>
void stand_in(testing::LockstepBench& bench) {
  // F1 adds the first float argument to the log entry. Only the scale call needs it, as its size
  // travels in f1 and not in a general register.
  bench.register_port(Target, testing::logged_call<kLog, Target, Args, F1>, rt::return_kind::none);
}

// The constructor links the records that the bomb walks through: the GObj leads to the item and
// the root joint, the item to its kind data and then its attributes, and the item's joint table to
// the drift joint. A broken link would send both sides to the wrong addresses.
struct WalkingBombFrames : ::testing::Test {
  WalkingBombFrames() {
    bench.load(guest_code_item_walking_bomb_frames());
    bench.register_unit("vantor/it/kinds/itfuzzik");
    stand_in<kAssert, 3>(bench);
    stand_in<kDirtySub, 1>(bench);
    stand_in<kDirty, 1>(bench);
    stand_in<kHoldOn, 1>(bench);
    stand_in<kHoldOff, 1>(bench);
    stand_in<kFlagsOn, 1>(bench);
    stand_in<kFlagsOff, 1>(bench);
    stand_in<kSpinReset, 1>(bench);
    stand_in<kGrounded, 1>(bench);
    stand_in<kFloorCheck, 1>(bench);
    stand_in<kSetScale, 2, true>(bench);
    stand_in<kTurnStart, 1>(bench);
    stand_in<kPulse, 1>(bench);
    bench.register_port(kEnterState, enter_state, rt::return_kind::none);
    bench.register_port(kAnimation, answering<kAnimation, 1, kAnimationRunning>, rt::return_kind::r3);
    bench.register_port(kEdgeStep, answering<kEdgeStep, 2, kOnFloor>, rt::return_kind::r3);
    bench.register_port(kWall, answering<kWall, 1, kWallSide>, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kJointTable + 0x2C, kDrift);
    rt::write32(c, 0x804D6D28, kCommonData);
    // With the top bit set, this word is negative if read as signed. As unsigned it is 2147483905,
    // which rounds to the f32 value 2147483904.
    rt::write32(c, kCommonData + 0x30, 0x80000101);
    set(kAttrs + 0x00, 0.625f);
    set(kAttrs + 0x08, 150.25f);
    set(kAttrs + 0x0C, 1.75f);
    set(kAttrs + 0x14, 90.5f);
    set(kAttrs + 0x18, 7.75f);
    set(kItem + 0x2C, -1.0f);
    set(kItem + 0xDEC, 20.0f);
    set(kItem + 0xDF8, -0.0625f);
    set(kItem + 0xDFC, 0.015625f);
    set(kItem + 0xDE8, 1.0f);
    // These registers belong to the caller in the PowerPC convention and must survive a call. Each
    // gets its own value, 0x18007 in r24 up to 0x1F007 in r31, so two of them exchanged on restore
    // can be told apart.
    for (u32 r = 24; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  // The bomb's own callees as stand-ins, for the tests of their callers.
  void stand_in_own_callees() {
    // Only tests of functions that call these two use this. The tests that check kArmGround and
    // kTurnRound themselves leave it out, since they need the real functions at those addresses.
    stand_in<kArmGround, 1>(bench);
    stand_in<kTurnRound, 1>(bench);
  }
  void set(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void put(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  // The drift joint's pose and flags, and the per-frame drift.
  void joint(u32 flags, u32 ty, u32 rx, f32 drift_y = -0.0625f, f32 drift_x = 0.015625f) {
    // The pose arrives as raw words so that NaN payloads and negative zero reach memory unchanged,
    // while the drift rates arrive as floats.
    put(kDrift + 0x14, flags);
    put(kDrift + 0x3C, ty);
    put(kDrift + 0x1C, rx);
    set(kItem + 0xDF8, drift_y);
    set(kItem + 0xDFC, drift_x);
  }
  void check(u32 fn, const std::string& what) {
    // Clearing the head of the log before each check keeps the calls of the previous case out of
    // this one.
    put(kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(WalkingBombFrames, StandingStopAndEntriesKeepTheDriftJoint) {
  struct Case {
    const char* what;
    u32 function;
    u32 flags;
    u32 ty, rx;
    i32 state;
  };
  // The state column is the state before the call and matters to the fall rows: 0 and 3 keep the
  // turn, and 3 also loads the walking time. The flags cover each way the matrix marking can go:
  // 0x40 is dirty, 0x00020000 quaternion, 0x00800000 user matrix and 0x02000000 independent
  // matrix.
  const Case cases[] = {
      {"stop, marks", kStop, 0x0, bits(0.75f), bits(-0.5f), 1},
      {"stop, quaternion", kStop, 0x00020000, bits(-0.0f), 0x7FC00001, 1},
      {"walk start, already dirty", kWalkStart, 0x40, bits(kInf), bits(kTiny), 3},
      {"walk start, user matrix", kWalkStart, 0x00800040, bits(1.0f), bits(2.0f), 3},
      {"entered air, independent matrix", kEnteredAir, 0x02000000, bits(1.0f), bits(2.0f), 2},
      {"entered air, quaternion and dirty", kEnteredAir, 0x00020040, 0xFF800001, bits(-kInf), 2},
      {"fall while standing", kFall, 0x0, bits(0.75f), bits(-0.5f), 0},
      {"fall in the quarter turn", kFall, 0x00800000, bits(0.75f), bits(-0.5f), 3},
      {"fall while walking", kFall, 0x40, bits(0.75f), bits(-0.5f), 2},
      {"fall after entered air", kFall, 0x02020000, bits(0.75f), bits(-0.5f), 12},
  };
  struct Speed {
    f32 attr, facing;
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The walk start multiplies the speed by the facing. The pairs give -1.75, a NaN, an overflow
    // to infinity (3e38 times 2), half of the smallest denormal, which rounds to zero, and a
    // negative zero.
    for (const Speed s : {Speed{1.75f, -1.0f}, Speed{kNaN, 1.0f}, Speed{3e38f, 2.0f}, Speed{kTiny, 0.5f},
                          Speed{1.0f, -0.0f}}) {
      joint(k.flags, k.ty, k.rx);
      set(kAttrs + 0x0C, s.attr);
      set(kItem + 0x2C, s.facing);
      put(kItem + 0x24, u32(k.state));
      // Only the fall from state 3 replaces this count; every other row has to leave the 7 in
      // place.
      put(kItem + 0xDD4, 7);
      // The low bit of the first byte and the top bit of the second form one field that spans both
      // bytes. It starts as binary 10 and becomes 01 when the fall keeps the turn, giving 0x6E and
      // 0xFF, where the 0x40 bit of the second byte is set as well.
      rt::write8(bench.cpu(), kItem + 0xDCA, 0x6F);
      rt::write8(bench.cpu(), kItem + 0xDCB, 0x3F);
      for (const u32 v : {0x40u, 0x44u, 0x48u}) set(kItem + v, -3.5f);
      // The walk start clears this word, so it must hold something other than zero beforehand.
      put(kItem + 0xD5C, 0xDEADBEEF);
      check(k.function, k.what);
    }
  });
}

TEST_F(WalkingBombFrames, FallTruncatesTheWalkingTimeAfterTheQuarterTurn) {
  struct Case {
    const char* what;
    f32 walk;
  };
  // 90.5 becomes 90 and -0.75 becomes 0. A plain C++ cast to a 32-bit integer is undefined for the
  // other three, whereas the PowerPC conversion gives 0x7FFFFFFF for 3e9 and 0x80000000 for -3e9
  // and NaN.
  const Case cases[] = {{"fraction", 90.5f}, {"negative", -0.75f}, {"NaN", kNaN},
                        {"beyond the range", 3e9f}, {"below the range", -3e9f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joint(0x0, bits(0.75f), bits(-0.5f));
    set(kAttrs + 0x14, k.walk);
    // State 3 is the only one from which the fall converts the walking time; from another state
    // the 7 below would stay and the conversion would not run.
    put(kItem + 0x24, 3);
    put(kItem + 0xDD4, 7);
    check(kFall, k.what);
  });
}

TEST_F(WalkingBombFrames, StandingFrameCountsAndDrifts) {
  stand_in_own_callees();
  struct Case {
    const char* what;
    i32 counter;
    f32 time_left;
    u32 ty, rx;
    f32 drift_y, drift_x;
    u32 flags;
  };
  // A counter above zero takes one from the counter and from the time left, so 3 and 20 become 2
  // and 19; at zero or below both stay and the turn starts. The drift is added either way:
  // infinity plus -infinity gives a NaN, and 3e38 plus 3e38 overflows to infinity.
  const Case cases[] = {
      {"counting", 3, 20.0f, bits(0.75f), bits(-0.5f), -0.0625f, 0.015625f, 0x0},
      {"last count", 1, kTiny, bits(0.1f), bits(0.2f), 0.3f, -0.7f, 0x40},
      {"turn starts", 0, 20.0f, bits(0.75f), bits(-0.5f), -0.0625f, 0.015625f, 0x00800040},
      {"turn starts, counter below", i32(0x80000000u), kNaN, 0x7FC00002, bits(kInf), -kInf, kNaN, 0x0},
      {"NaN time, infinite drift", 2, kNaN, bits(kInf), bits(1.0f), -kInf, kTiny, 0x02000000},
      {"the counter wraps", i32(0x80000000u) + 1, -kInf, bits(3e38f), bits(-3e38f), 3e38f, -3e38f, 0x0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joint(k.flags, k.ty, k.rx, k.drift_y, k.drift_x);
    put(kItem + 0xDD4, u32(k.counter));
    set(kItem + 0xDEC, k.time_left);
    check(kStandAnim, k.what);
  });
}

TEST_F(WalkingBombFrames, WalkingAndTurnAroundFrames) {
  stand_in_own_callees();
  struct Case {
    const char* what;
    i32 counter;
    u32 running;
    f32 facing, saved_facing, speed;
    u32 flags;
  };
  // The facing is the current one and the saved facing is what the turn-around restores before it
  // arms. Counter 1 drops to 0 and arms in the same frame, with or without an ended animation.
  const Case cases[] = {
      {"walking", 5, 1, -1.0f, 1.0f, 1.75f, 0x0},
      {"last walking frame", 1, 1, 1.0f, -1.0f, 1.75f, 0x40},
      {"walk animation ended", 5, 0, -1.0f, 1.0f, 1.75f, 0x40},
      {"ended in the arming frame", 1, 0, 1.0f, -1.0f, kNaN, 0x00800040},
      {"NaN facing", 5, 0, kNaN, kNaN, 1.75f, 0x00020000},
      {"negative zero facing", 0, 0, -0.0f, 0.0f, 1.75f, 0x0},
      {"tiny speed", 5, 0, 0.5f, 1.0f, kTiny, 0x02000000},
      {"huge speed", 2, 0, 4.0f, 1.0f, 3e38f, 0x0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Both functions share the rows but not the order: the walking frame arms before it steps the
    // animation, the turn-around frame steps first and flips the facing before it starts the walk.
    // A facing of 4 with speed 3e38 therefore overflows to opposite infinities.
    for (const u32 function : {kWalkAnim, kTurnRoundAnim}) {
      joint(k.flags, bits(0.75f), bits(-0.5f));
      put(kAnimationRunning, k.running);
      put(kItem + 0xDD4, u32(k.counter));
      set(kItem + 0xDEC, 20.0f);
      set(kItem + 0x2C, k.facing);
      set(kItem + 0xDF4, k.saved_facing);
      set(kAttrs + 0x0C, k.speed);
      set(kItem + 0x40, 9.0f);
      check(function, std::string(function == kWalkAnim ? "walking frame: " : "turn-around frame: ") + k.what);
    }
  });
}

TEST_F(WalkingBombFrames, WalkCollisionByFloorWallAndState) {
  stand_in_own_callees();
  struct Case {
    const char* what;
    u32 floor, wall;
    i32 state;
    f32 walk;
  };
  // The floor answer is tested against zero and not by sign, which 0x80000000 shows. The wall
  // answer matters only on the floor, and the walking time only when the bomb falls in state 3.
  const Case cases[] = {
      {"on the floor", 1, 0, 2, 90.5f},          {"wall", 1, 8, 2, 90.5f},
      {"other wall", 0x80000000u, 4, 2, 90.5f},  {"off the floor walking", 0, 0, 2, 90.5f},
      {"off the floor turning", 0, 0, 3, kNaN},  {"off the floor standing", 0, 0, 0, 90.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joint(0x0, bits(0.75f), bits(-0.5f));
    put(kOnFloor, k.floor);
    put(kWallSide, k.wall);
    put(kItem + 0x24, u32(k.state));
    put(kItem + 0xDD4, 7);
    set(kAttrs + 0x14, k.walk);
    // The same two-byte field as in the fall rows holds binary 10 again, this time with its
    // neighbours clear, so a write that sets too many bits shows up.
    rt::write8(bench.cpu(), kItem + 0xDCA, 0x01);
    rt::write8(bench.cpu(), kItem + 0xDCB, 0x00);
    check(kWalkColl, k.what);
  });
}

TEST_F(WalkingBombFrames, TurnAroundStartSavesTheNegatedFacing) {
  struct Case {
    const char* what;
    f32 facing;
    u32 flags;
  };
  // Zero must become negative zero, which a subtraction from zero would not give. For a NaN the
  // question is which sign bit ends up in the saved word.
  const Case cases[] = {{"left", -1.0f, 0x0},         {"right", 1.0f, 0x40},   {"zero", 0.0f, 0x00800040},
                        {"NaN", kNaN, 0x00020000},    {"infinite", -kInf, 0x0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    joint(k.flags, bits(0.75f), bits(-0.5f));
    set(kItem + 0x2C, k.facing);
    set(kItem + 0x40, 2.0f);
    check(kTurnRound, k.what);
  });
}

TEST_F(WalkingBombFrames, ArmingConvertsTheCountdownOnlyTheFirstTime) {
  struct Case {
    const char* what;
    u32 armed, countdown;
    f32 period, fuse;
  };
  // 0xFFFFFFFF rounds up to 4294967296 and 16777217 rounds to 16777216, the nearest even f32. The
  // period is truncated to an integer, 7.75 to 7 and -2.5 to -2, and the fuse is copied as it is.
  const Case cases[] = {
      {"first, above 2^31", 0, 0x80000101, 7.75f, 150.25f},
      {"first, all ones", 0, 0xFFFFFFFF, -2.5f, kNaN},
      {"first, rounded", 0, 16777217, kNaN, kInf},
      {"first, zero", 0, 0, 3e9f, kTiny},
      {"again", 1, 0x80000101, 7.75f, 150.25f},
      {"again, any non-zero", 0x80000000u, 5, 7.75f, 150.25f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 function : {kArmGround, kArmAir}) {
      // The repeated armings also start with a dirty joint, so they take the path on which the
      // matrix is not marked again.
      joint(k.armed ? 0x40 : 0x0, bits(0.75f), bits(-0.5f));
      put(kItem + 0xDE0, k.armed);
      put(kCommonData + 0x30, k.countdown);
      set(kAttrs + 0x18, k.period);
      set(kAttrs + 0x08, k.fuse);
      set(kItem + 0x40, -4.0f);
      // The first arming overwrites all four words and a later one none of them, so the fill
      // pattern tells the two apart.
      for (const u32 field : {0xDD4u, 0xDD8u, 0xD44u, 0xDF0u}) put(kItem + field, 0xA5A5A5A5);
      check(function, std::string(function == kArmGround ? "on the ground: " : "in the air: ") + k.what);
    }
  });
}

TEST_F(WalkingBombFrames, HeldAndThrownAnimationsRepeatTheirEntryAtTheEnd) {
  struct Case {
    const char* what;
    u32 armed, running;
    f32 rate, size;
    u32 flags;
  };
  // Only the thrown animation reads the size, and it calls for a new scale whenever the size is
  // not exactly one. 0.99999994 is the closest f32 below one, and a NaN also counts as different.
  const Case cases[] = {
      {"armed, running", 1, 1, 0.625f, 1.5f, 0x0},
      {"unarmed, running", 0, 1, 0.625f, 1.5f, 0x0},
      {"armed, ended, size one", 1, 0, 0.625f, 1.0f, 0x40},
      {"unarmed, ended, larger", 0, 0, 0.625f, 1.5f, 0x00800040},
      {"unarmed, ended, NaN rate and size", 0, 0, kNaN, kNaN, 0x00020000},
      {"armed, ended, negative zero size", 7, 0, kInf, -0.0f, 0x02000000},
      {"armed, ended, size just below one", 1, 0, kTiny, 0.99999994f, 0x0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // At the end of the animation an armed bomb gets rate 1 and an unarmed one the attribute's
    // rate, in both functions. The held repeat also rewrites the two flag bytes, which the thrown
    // one leaves at 0x6F and 0x3F.
    for (const u32 function : {kHeldAnim, kThrownAnim}) {
      joint(k.flags, bits(0.75f), bits(-0.5f));
      put(kAnimationRunning, k.running);
      put(kItem + 0xDE0, k.armed);
      set(kAttrs + 0x00, k.rate);
      set(kItem + 0xDE8, k.size);
      set(kItem + 0x5D0, 9.0f);
      rt::write8(bench.cpu(), kItem + 0xDCA, 0x6F);
      rt::write8(bench.cpu(), kItem + 0xDCB, 0x3F);
      check(function, std::string(function == kHeldAnim ? "held: " : "thrown: ") + k.what);
    }
  });
}

}  // namespace
}  // namespace item_walking_bomb_frames_lockstep_test
}  // namespace korv::game::item_walking_bomb_frames_lockstep_test
