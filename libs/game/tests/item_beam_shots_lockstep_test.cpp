// The blaster laser's and the light-gun ray's units in lockstep against
// guest code written from their steps, in both floating-point modes: the
// spawns (the angle wrapped a step at a time, the facing chosen against the
// double quarter turns, the descriptor filled in order, the item kept only
// when one was made), a frame of flight (velocity by the angle, facing,
// the joint's turn and stretch with their assertions and dirty marking, the
// length's growth, cap and floor), the stage tests, the reflections (the
// angle turned by pi, rounded and wrapped) and the shield bounce. The
// stand-ins log what they are handed in guest memory, so the comparison of
// memory covers the arguments; those that return something answer from the
// case, and the position finder and the spawn clobber the float registers
// the guest may not keep across a call.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_quenti_laser();
const korv::testing::GuestCode& guest_code_item_lgun_ray();

namespace korv::game::item_beam_shots_lockstep_test {
namespace item_beam_shots_lockstep_test {
namespace {

constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kAtan2 = 0x80022C30, kMirror = 0x8000DC6C;
constexpr u32 kAssert = 0x80388220, kDirtySub = 0x803732E8, kCountDown = 0x80273130, kSetLife = 0x80275158;
constexpr u32 kForget = 0x8026B894, kUngrab = 0x8026B3A8, kCentre = 0x8026BB68, kSegment = 0x8026E9A4;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kDebugMark = 0x80225DD8;

constexpr u32 kLaserSegment = 0x8029C4D4, kLaserSpawn = 0x8029C504, kLaserSpawn0 = 0x8029C6A4;
constexpr u32 kLaserSpawn1 = 0x8029C6CC, kLaserAnim = 0x8029C6F4, kLaserPhys = 0x8029C9CC;
constexpr u32 kLaserColl = 0x8029C9EC, kLaserReflected = 0x8029CA80, kLaserBounced = 0x8029CC54;
constexpr u32 kLaserEvtUnk = 0x8029CCF8;
constexpr u32 kRaySpawn = 0x80298168, kRaySetup = 0x802982AC, kRayAnim = 0x80298300, kRayPhys = 0x802985D8;
constexpr u32 kRayColl = 0x802985F8, kRayReflected = 0x80298654, kRayBounced = 0x80298828;
constexpr u32 kRayEvtUnk = 0x802988C4;
// Callbacks of both units that take the GObj and answer 1 whatever their second argument is.
constexpr u32 kAnswersOne[] = {0x8029CA78, 0x8029CC4C, 0x8029CCF0, 0x80298634, 0x8029863C, 0x80298644, 0x8029864C};

constexpr u32 kOwner = 0x80A00000, kGObj = 0x80A01000, kItem = 0x80A10000, kKindData = 0x80A20000;
constexpr u32 kAttrs = 0x80A21000, kJoint = 0x80A30000, kStart = 0x80A31000;
constexpr u32 kConsts = 0x804DE000;
constexpr u32 kLog = testing::item_stand_ins::kLog, kAnswers = testing::item_stand_ins::kAnswers;
// Both units keep these fields at the same offsets, which lets most tests below run the laser and
// the ray through one loop.
constexpr u32 kLength = 0xDD4, kAngle = 0xDD8, kSpeed = 0xDDC, kPrevPos = 0xDE0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Built from bits so the value is exactly the single nearest to pi. It lies slightly above the
// double pi, as the next one does above the double two pi, and several expected angles depend on
// that small excess.
const f32 kPiSingle = std::bit_cast<f32>(0x40490FDBu);
const f32 kTwoPiSingle = std::bit_cast<f32>(0x40C90FDBu);

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }

// Answer slots the stand-ins read.
constexpr u32 kCountDownAnswer = 0, kSegmentAnswer = 4, kCreateAnswer = 8;

namespace si = testing::item_stand_ins;

template <u32 Target, u32 Ints, u32 Floats, u32 Vec = 0>
void logged(rt::Cpu& c) {
  si::logged<Target, Ints, Floats, Vec>(c);
}

void count_down_stand_in(rt::Cpu& c) {
  // The arguments are logged before r3 is replaced, because r3 is both the first argument and the
  // answer.
  logged<kCountDown, 1, 0>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + kCountDownAnswer);
}
// The segment test writes its hit point into the end vector on a hit.
void segment_stand_in(rt::Cpu& c) {
  logged<kSegment, 4, 0, 4>(c);
  const u32 answer = rt::read32(c, kAnswers + kSegmentAnswer);
  // On a miss the end vector is left alone. On a hit it becomes -7.5, 12.25, 0.5, which the stage
  // tests below look for in the ray's position.
  if (answer != 0) {
    put(c, c.regs.gpr[5], -7.5f);
    put(c, c.regs.gpr[5] + 4, 12.25f);
    put(c, c.regs.gpr[5] + 8, 0.5f);
  }
  c.regs.gpr[3] = answer;
}
void forget_stand_in(rt::Cpu& c) {
  logged<kForget, 2, 0>(c);
  c.regs.gpr[3] = 1;
}

struct Bench {
  Bench() {
    // The guest code and the native units are both put on the bench, so one check can run a
    // function each way and compare the two.
    bench.load(guest_code_item_quenti_laser());
    bench.load(guest_code_item_lgun_ray());
    bench.register_unit("vantor/it/kinds/itquentilaser");
    bench.register_unit("vantor/it/kinds/itlgunray");
    const auto stand_in = [&](u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); };
    stand_in(kCos, si::cosf_stand_in, rt::return_kind::f1);
    stand_in(kSin, si::sinf_stand_in, rt::return_kind::f1);
    stand_in(kAtan2, si::atan2f_stand_in, rt::return_kind::f1);
    stand_in(kMirror, si::mirror_stand_in, rt::return_kind::none);
    stand_in(kAssert, logged<kAssert, 3, 0>, rt::return_kind::none);
    stand_in(kDirtySub, logged<kDirtySub, 1, 0>, rt::return_kind::none);
    stand_in(kCountDown, count_down_stand_in, rt::return_kind::r3);
    stand_in(kSetLife, logged<kSetLife, 1, 1>, rt::return_kind::none);
    stand_in(kForget, forget_stand_in, rt::return_kind::r3);
    stand_in(kUngrab, logged<kUngrab, 1, 0>, rt::return_kind::none);
    stand_in(kCentre, si::centre_stand_in, rt::return_kind::none);
    stand_in(kSegment, segment_stand_in, rt::return_kind::r3);
    stand_in(kCreate, si::create_stand_in<kCreateAnswer>, rt::return_kind::r3);
    stand_in(kEnterState, logged<kEnterState, 3, 0>, rt::return_kind::none);
    stand_in(kDebugMark, logged<kDebugMark, 2, 0>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    // The constants the guest code loads, nine doubles and then two singles from offset 72. The
    // last two doubles are 0.001 and 0.00001 as singles widened to doubles, so their digits must
    // not be tidied up to the decimal values.
    const f64 consts[] = {0.0, 1.0,  3.141592653589793,     6.283185307179586,    2.0,
                          3.0, -1.0, 0.0010000000474974513, 9.999999747378752e-06};
    for (u32 i = 0; i < std::size(consts); ++i) rt::write64(c, kConsts + 8 * i, std::bit_cast<u64>(consts[i]));
    put(c, kConsts + 72, 11.25f);
    put(c, kConsts + 76, 7.0f);
    // The pointer chain the units follow: the GObj leads to the joint at 0x28 and the item at
    // 0x2C, the item to its kind data at 0xC4, and that to the attributes at 4.
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kAnswers + kCreateAnswer, kGObj);
    // Registers r14 to r31 must survive a call. A different pattern in each makes a register that
    // is not restored, or is restored from another's slot, visible.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
  }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    // The log's count is reset before each check, so the entries compared belong to this call
    // alone and the log does not grow over a long run of cases.
    rt::write32(bench.cpu(), kLog, 0);
    return testing::expect_clean_check(bench, counts, what, fn, args);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct BeamShotsLockstep : ::testing::Test {
  // The bench is declared before the reference because members are initialised in order of
  // declaration and the reference is taken from it.
  Bench b;
  rt::Cpu& c = b.cpu();
};

TEST_F(BeamShotsLockstep, LaserSpawnWrapsTheAngleAndFacesByTheDoubleQuarterTurns) {
  struct Case {
    const char* what;
    f32 angle, speed;
    u32 created;
    u32 wrapped;  // the angle stored, as the Part's numbers give it; 0 to skip
  };
  // The wrap adds or subtracts the double two pi: -0.5 becomes 5.7831855 and 7.0 becomes about
  // 0.7168. The single nearest to a turn is above the double, so it wraps to about 1.7e-7 and not
  // to 0. Negative zero is not below zero and keeps its sign; NaN fails both comparisons, so the
  // wrap ends at once. The two quarter-turn singles lie just above the double bounds, where a
  // comparison in single precision would find them equal.
  const Case cases[] = {
      {"right", 0.0f, 4.0f, kGObj, 0x00000000},
      {"a little below zero", -0.5f, 4.0f, kGObj, 0x40B90FDB},
      {"the single nearest to a quarter turn", std::bit_cast<f32>(0x3FC90FDBu), 2.0f, kGObj, 0x3FC90FDB},
      {"the single nearest to three quarter turns", std::bit_cast<f32>(0x4096CBE4u), 2.0f, kGObj, 0x4096CBE4},
      {"above a turn", 7.0f, -3.0f, kGObj, 0x3F37812B},
      {"the single nearest to a turn", kTwoPiSingle, 1.0f, kGObj, 0x343BBD2E},
      {"many turns down", -40.0f, 1.0f, kGObj, 0},
      {"many turns up", 1000.0f, 1.0f, kGObj, 0},
      {"left", 3.0f, 9.0f, kGObj, 0},
      {"negative zero", -0.0f, 1.0f, kGObj, 0x80000000},
      {"not a number", kNaN, 1.0f, kGObj, 0},
      {"no item made", 2.0f, 1.0f, 0, 0},
  };
  put(c, kStart, 10.0f);
  put(c, kStart + 4, 20.0f);
  put(c, kStart + 8, 30.0f);
  put(c, kAttrs, 42.0f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 state : {0u, 1u, 7u}) {
      rt::write32(c, kAnswers + kCreateAnswer, k.created);
      // A pattern in each field the spawn sets, so a store that is left out shows as 0xA5A5A5A5
      // and not as a leftover from the case before.
      for (const u32 off : {kLength, kAngle, kSpeed, kPrevPos, kPrevPos + 4, kPrevPos + 8})
        rt::write32(c, kItem + off, 0xA5A5A5A5);
      // The float arguments are set anew before each check, since the call before may have changed
      // those registers.
      c.regs.fpr[1].ps0 = k.angle;
      c.regs.fpr[2].ps0 = k.speed;
      b.check(fmt::format("{} state {}", k.what, state), kLaserSpawn, {kOwner, kStart, state, 0x5C});
      if (k.created != 0 && k.wrapped != 0) {
        EXPECT_EQ(rt::read32(c, kItem + kAngle), k.wrapped) << k.what;
      }
      // When no item was made nothing may be written through the null result, so the pattern must
      // still be there.
      if (k.created == 0) {
        EXPECT_EQ(rt::read32(c, kItem + kAngle), 0xA5A5A5A5u) << k.what;
      }
    }
    // These two entries take the caller's word as third argument, where the general spawn takes
    // the state. The 0xEEEE after it is junk.
    for (const u32 entry : {kLaserSpawn0, kLaserSpawn1}) {
      rt::write32(c, kAnswers + kCreateAnswer, k.created);
      c.regs.fpr[1].ps0 = k.angle;
      c.regs.fpr[2].ps0 = k.speed;
      b.check(fmt::format("{} entry {:#x}", k.what, entry), entry, {kOwner, kStart, 0x5D, 0xEEEE});
    }
  });
}

TEST_F(BeamShotsLockstep, RaySpawnAimsByTheNewItemsFacing) {
  struct Case {
    const char* what;
    f32 facing;
    u32 created;
  };
  const Case cases[] = {{"right", 1.0f, kGObj},
                        {"left", -1.0f, kGObj},
                        {"half", 0.5f, kGObj},
                        {"not a number", kNaN, kGObj},
                        {"no item made", 1.0f, 0}};
  put(c, kStart, -10.0f);
  put(c, kStart + 4, 2.0f);
  put(c, kStart + 8, 30.0f);
  put(c, kAttrs + 0x0, 6.5f);
  put(c, kAttrs + 0x4, 90.0f);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kAnswers + kCreateAnswer, k.created);
    put(c, kItem + 0x2C, k.facing);  // the item core takes the descriptor's facing
    c.regs.fpr[1].ps0 = k.facing;
    b.check(k.what, kRaySpawn, {kOwner, kStart, 0x77, 0x88});
    // The setup is also called directly on the existing object, so it is covered for a facing even
    // when the creation before it answered null.
    b.check(k.what, kRaySetup, {kGObj, kOwner, 0x12345678});
  });
  // Left: the single nearest to pi; the first velocity by the facing.
  rt::write32(c, kAnswers + kCreateAnswer, kGObj);
  // The loop ended on the case with no item made and with facing 1, so both the creation's answer
  // and the facing are put back before this run.
  put(c, kItem + 0x2C, -1.0f);
  c.regs.fpr[1].ps0 = -1.0;
  b.check("left again", kRaySpawn, {kOwner, kStart});
  EXPECT_EQ(rt::read32(c, kItem + kAngle), 0x40490FDBu);
  // The first velocity is the attribute times the facing, 6.5 * -1, while the stored speed stays
  // positive; the direction is carried by the angle alone.
  EXPECT_EQ(single(c, kItem + 0x40), -6.5f);
  EXPECT_EQ(single(c, kItem + kSpeed), 6.5f);
}

struct FlightCase {
  const char* what;
  f32 angle, speed, length, max_length;
  u32 flags, countdown;
};

TEST_F(BeamShotsLockstep, AFrameOfFlightTurnsAndStretchesTheJoint) {
  // The speeds and lengths are chosen around the length's limits: growth below the cap, growth
  // past it, a start already above it, and caps of zero and below. NaN and huge values show which
  // way each comparison falls when it cannot be true or when the length runs away.
  const FlightCase cases[] = {
      {"right, growing", 0.0f, 4.5f, 1.0f, 30.0f, 0x0, 0},
      {"up, at the cap", 1.5707964f, 11.25f, 29.0f, 30.0f, 0x0, 0},
      {"left, above the cap", kPiSingle, 7.0f, 31.0f, 30.0f, 0x40, 1},
      {"exactly the cap after growth", 2.0f, 11.25f, 29.0f, 30.0f, 0x00800040, 0},
      {"standing still", 1.0f, 0.0f, 0.0f, 30.0f, 0x0, 0},
      {"flying backwards", 0.75f, -9.0f, 2.0f, 30.0f, 0x02000000, 0x7F},
      {"no length allowed", 4.0f, 3.0f, 2.0f, 0.0f, 0x0, 0},
      {"negative length cap", 5.0f, 3.0f, 2.0f, -1.0f, 0x0, 0},
      {"below the floor", 3.0f, 1e-5f, 0.0f, 30.0f, 0x0, 0},
      {"not a number of speed", 3.0f, kNaN, 2.0f, 30.0f, 0x0, 0},
      {"not a number of angle", kNaN, 2.0f, 2.0f, 30.0f, 0x0, 0},
      {"rotation held as a quaternion", 0.5f, 2.0f, 2.0f, 30.0f, 0x00020000, 0},
      {"huge speed", 6.0f, 3e38f, 2.0f, kInf, 0x0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const FlightCase& k) {
    for (const u32 fn : {kLaserAnim, kRayAnim}) {
      put(c, kItem + kAngle, k.angle);
      put(c, kItem + kSpeed, k.speed);
      put(c, kItem + kLength, k.length);
      // The laser reads its cap at offset 4 and the ray at 8. The other slot gets 1.0, so a unit
      // reading the wrong one would cap the length at 1.
      put(c, kAttrs + (fn == kLaserAnim ? 0x4 : 0x8), k.max_length);
      put(c, kAttrs + (fn == kLaserAnim ? 0x8 : 0x4), 1.0f);  // the other unit's cap
      // A facing of 0.5 is neither left nor right, so it is plain whether the frame has set the
      // facing again.
      put(c, kItem + 0x2C, 0.5f);
      rt::write32(c, kJoint + 0x14, k.flags);
      // These words are all NaN patterns, a different one for each joint field, so a turn or
      // stretch that is not stored, or goes to the wrong field, can be seen.
      for (const u32 off : {0x1Cu, 0x20u, 0x24u, 0x28u, 0x34u}) rt::write32(c, kJoint + off, 0x7F800001 + off);
      rt::write32(c, kAnswers + kCountDownAnswer, k.countdown);
      // The frame's answer is the countdown's, passed on whole: 0x7F comes back as 0x7F and not as
      // 1.
      EXPECT_EQ(b.check(k.what, fn, {kGObj}), k.countdown) << k.what;
    }
  });
}

TEST_F(BeamShotsLockstep, TheFirstFrameAtRestStretchesTheJointToTheFloor) {
  put(c, kItem + kAngle, 0.0f);
  put(c, kItem + kSpeed, 0.0f);
  put(c, kItem + kLength, 0.0f);
  put(c, kAttrs + 0x4, 30.0f);
  rt::write32(c, kJoint + 0x14, 0);
  b.check("at rest", kLaserAnim, {kGObj});
  // Without speed or length the floor applies: the item's length and the joint's stretch both
  // become 0.001 as a single, so the joint is not scaled to 0.
  EXPECT_EQ(rt::read32(c, kItem + kLength), 0x3A83126Fu);
  EXPECT_EQ(rt::read32(c, kJoint + 0x34), 0x3A83126Fu);
  EXPECT_EQ(single(c, kItem + 0x2C), -1.0f);  // velocity x of 0.0 faces left
  // The turn is minus a quarter turn as a single, in keeping with the left facing that a velocity
  // of exactly 0 gives.
  EXPECT_EQ(rt::read32(c, kJoint + 0x20), 0xBFC90FDBu);
}

TEST_F(BeamShotsLockstep, ANullJointStopsBothSidesAtItsFirstAssertion) {
  rt::write32(c, kGObj + 0x28, 0);
  put(c, kItem + kAngle, 0.0f);
  put(c, kItem + kSpeed, 1.0f);
  // This test calls the bench directly, not through the helper, so it must reset the log and set
  // r3 by itself.
  rt::write32(c, kLog, 0);
  c.regs.gpr[3] = kGObj;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.bench.check(kLaserAnim); }), "unmapped read of 4 bytes at 0x00000014");
  // The assertion of line 660 was made, with the unit's strings, before the stop.
  const u32 last = kLog + 4 + testing::kWideCallLogEntry * (rt::read32(c, kLog) - 1);
  EXPECT_EQ(rt::read32(c, last), kAssert);
  EXPECT_EQ(rt::read32(c, last + 4), 0x804D5360u);
  EXPECT_EQ(rt::read32(c, last + 8), 660u);
  EXPECT_EQ(rt::read32(c, last + 12), 0x804D5368u);
}

TEST_F(BeamShotsLockstep, PositionRecordAndStageTests) {
  put(c, kItem + 0x4C, 1.5f);
  put(c, kItem + 0x50, -2.5f);
  // A NaN with a payload bit, which must arrive unchanged in the recorded position.
  rt::write32(c, kItem + 0x54, 0x7FC00001);
  for (const u32 fn : {kLaserPhys, kRayPhys}) {
    rt::write32(c, kItem + kPrevPos, 0);
    b.check("position kept", fn, {kGObj});
    EXPECT_EQ(rt::read32(c, kItem + kPrevPos + 8), 0x7FC00001u);
  }
  // Values other than 0 and 1 tell the three functions apart: the segment test returns the answer
  // as it is, the ray turns it into 1, and the laser's collision answers 0 in each case.
  for (const u32 answer : {0u, 1u, 2u, 0x80000000u}) {
    for (const u32 fn : {kLaserColl, kRayColl, kLaserSegment}) {
      rt::write32(c, kAnswers + kSegmentAnswer, answer);
      // The position is set again on each pass because a hit in the ray's turn moves it to the hit
      // point.
      put(c, kItem + 0x4C, 1.5f);
      put(c, kItem + 0x50, -2.5f);
      put(c, kItem + 0x54, 0.75f);
      put(c, kItem + kPrevPos, 1.0f);
      const u32 r3 = b.check(fmt::format("answer {:#x} at {:#x}", answer, fn), fn, {kGObj, 0xDEAD});
      if (fn == kLaserColl) {
        EXPECT_EQ(r3, 0u);
        EXPECT_EQ(single(c, kItem + 0x4C), 1.5f);  // the laser keeps its position
      } else if (fn == kRayColl) {
        EXPECT_EQ(r3, answer != 0 ? 1u : 0u);
        EXPECT_EQ(single(c, kItem + 0x4C), answer != 0 ? -7.5f : 1.5f);  // the ray stops at the hit
      } else {
        EXPECT_EQ(r3, answer);
      }
    }
  }
}

TEST_F(BeamShotsLockstep, ReflectionsTurnTheBeamRoundAndRestartItsLength) {
  struct Case {
    const char* what;
    f32 angle, facing, reflector_facing, factor;
    u32 flags;
  };
  const Case cases[] = {
      {"fired left", kPiSingle, -1.0f, 1.0f, 1.0f, 0x0},
      {"fired right", 0.0f, 1.0f, -1.0f, 2.0f, 0x40},
      {"facing already the reflector's", 1.0f, 1.0f, 1.0f, 0.5f, 0x0},
      {"facing not a number", 2.0f, kNaN, 1.0f, 1.0f, 0x00800000},
      {"reflector facing not a number", 2.0f, 1.0f, kNaN, 1.0f, 0x02000000},
      {"half facing", 5.0f, 0.5f, -1.0f, -3.0f, 0x0},
      {"just under a turn", 6.2f, -1.0f, 1.0f, 1.0f, 0x0},
      {"angle not a number", kNaN, -1.0f, 1.0f, kNaN, 0x0},
      {"quaternion joint", 1.0f, 1.0f, -1.0f, 1.0f, 0x00020000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kLaserReflected, kRayReflected}) {
      put(c, kItem + kAngle, k.angle);
      put(c, kItem + 0x2C, k.facing);
      // The reflector's facing is read from 0xC68 and the speed factor from 0xC70. The facing is
      // compared, so the NaN cases fix which branch is taken when neither side can be equal.
      put(c, kItem + 0xC68, k.reflector_facing);
      put(c, kItem + 0xC70, k.factor);
      put(c, kItem + kSpeed, 3.0f);
      put(c, kItem + kLength, 17.0f);
      rt::write32(c, kJoint + 0x14, k.flags);
      // A marker in the joint's turn, so that a reflection which does not turn the joint again
      // leaves 0x12345678 behind.
      rt::write32(c, kJoint + 0x20, 0x12345678);
      EXPECT_EQ(b.check(k.what, fn, {kGObj}), 0u) << k.what;
    }
  });
  // A ray fired left and reflected: pi (single) plus pi rounds to the single
  // above two pi, which the wrap takes to a small angle, not 0.
  put(c, kItem + kAngle, kPiSingle);
  put(c, kItem + 0x2C, -1.0f);
  put(c, kItem + 0xC70, 2.0f);
  put(c, kItem + kSpeed, 3.0f);
  b.check("fired left, reflected", kRayReflected, {kGObj});
  EXPECT_EQ(rt::read32(c, kItem + kAngle), 0x343BBD2Eu);
  EXPECT_EQ(single(c, kItem + 0x2C), 1.0f);
  // The speed is multiplied by the factor, 3 * 2, and the length falls from whatever it was to the
  // 0.001 floor, so the beam grows again from the reflector.
  EXPECT_EQ(single(c, kItem + kSpeed), 6.0f);
  EXPECT_EQ(rt::read32(c, kItem + kLength), 0x3A83126Fu);
  EXPECT_EQ(rt::read32(c, kJoint + 0x34), 0x3A83126Fu);
}

TEST_F(BeamShotsLockstep, ShieldBounceMirrorsAndReAims) {
  struct Case {
    const char* what;
    f32 vx, vy, nx, ny;
  };
  // Velocity and surface normal, the normals being of unit length (0.6 and 0.8 for the slanted
  // one). The still case has no direction, so the new angle comes from an arc tangent of zeros.
  const Case cases[] = {
      {"head on", 5.0f, 0.0f, 1.0f, 0.0f},
      {"along the surface", 0.0f, 4.0f, 1.0f, 0.0f},
      {"down onto a floor", 3.0f, -3.0f, 0.0f, 1.0f},
      {"slanted", -2.0f, 1.0f, 0.6f, 0.8f},
      {"still", 0.0f, 0.0f, 0.0f, 1.0f},
      {"not a number", kNaN, 1.0f, 1.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kLaserBounced, kRayBounced}) {
      // The bounce works on the velocity at 0x40 and 0x44 and the normal at 0xC58 and 0xC5C. They
      // are written again for each unit, since the mirror changes the velocity in place.
      put(c, kItem + 0x40, k.vx);
      put(c, kItem + 0x44, k.vy);
      put(c, kItem + 0xC58, k.nx);
      put(c, kItem + 0xC5C, k.ny);
      put(c, kItem + 0x2C, 1.0f);
      put(c, kItem + kLength, 9.0f);
      EXPECT_EQ(b.check(k.what, fn, {kGObj}), 0u) << k.what;
    }
  });
}

TEST_F(BeamShotsLockstep, CallbacksThatOnlyAnswerOrForward) {
  // The second argument is junk and must have no influence on the answer.
  for (const u32 fn : kAnswersOne) EXPECT_EQ(b.check("answers 1", fn, {kGObj, 0x5555}), 1u);
  for (const u32 fn : {kLaserEvtUnk, kRayEvtUnk}) b.check("forwards its two arguments", fn, {kGObj, kOwner});
}

}  // namespace
}  // namespace item_beam_shots_lockstep_test
}  // namespace korv::game::item_beam_shots_lockstep_test
