// The damage entry in lockstep against guest code written from its steps, in
// both floating-point modes: air and ground hits of every level, the slide,
// the launch away from the floor, the ground bounce and its limit, the
// freezing average (summed vector long and short), forced states (325
// included), the tilt of state 91 and the window of state 90, hit-stun below
// one frame, zero damage, a facing to impose, and NaN knockback. Stand-ins
// log their arguments, f1 to f3 and LR in guest memory so the comparison of
// the two runs covers the calls and their site order too.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_damage_entry();

namespace korv::game::ft_damage_entry_lockstep_test {
namespace {

constexpr u32 kEntry = 0x8008DCE0;
// The answers lie 0x80000 bytes above the log. With its count word and 48-byte entries the log has
// room for 10922 calls before it would run into them, so the count is reset for each check.
constexpr u32 kLog = testing::kDamageCallLog, kAnswers = 0x80980000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000;
constexpr u32 kKindData = 0x80A40000, kKindSounds = 0x80A40100, kParts = 0x80A40200;
constexpr u32 kTables = 0x803C5520;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Unscoped with u32 underneath, so that a name converts to the u32 template argument of stand_in
// and to the address given to register_port.
enum Callee : u32 {
  kDamageStats = 0x8006CDA4,
  kPlayerHit = 0x80040270,
  kCalcAngle = 0x8008D7F0,
  kCos = 0x80326240,
  kSin = 0x803263D4,
  kAtan2 = 0x80022C30,
  kCheckAirMotion = 0x8008E498,
  kCalcVel = 0x8008DC0C,
  kVectorAngle = 0x8000D620,
  kAirborne = 0x8007D5D4,
  kEffect = 0x800676F0,
  kRandf = 0x80380528,
  kHitValue = 0x803222EC,
  kHitNotice = 0x8032233C,
  kColourAnim = 0x800BFFD0,
  kFlash = 0x8008DB10,
  kChangeState = 0x800693AC,
  kAnimUpdate = 0x8006EBA4,
  kMatchFlag = 0x8016B014,
  kCollFlag = 0x8007B6A0,
  kBoneIndex = 0x8007500C,
  kSetRotX = 0x8007592C,
  kSetMv8 = 0x8008FCB8,
  kLaunchSpeed = 0x8007EFC0,
  kQuake = 0x80030E44,
  kAfterHit = 0x8007F824,
  kIceInit = 0x80090B60,
};

// Answer slots the stand-ins read (the same on both sides of a check).
enum Answer : u32 { kAngleAnswer = 0, kFloorAngle = 4, kAirMotion = 8, kRandom = 12, kMatch = 16, kValue = 20 };
// The enumerators are byte offsets, which is why they go up by four; the word comes back raw and
// float answers still need a bit_cast.
u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + a); }

// Fills both halves of the register pair, so nothing of the argument that was in f1 remains beside
// the result.
void set_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

// Logs the call, then answers.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  // Logged first, because the answers below overwrite r3 and f1, which still hold arguments here.
  // CR bit 6 is recorded for kEffect alone.
  testing::log_damage_call(c, Target, Ints, Floats, Target == kEffect);
  const f32 f1 = f32(c.regs.fpr[1].ps0), f2 = f32(c.regs.fpr[2].ps0);
  switch (Target) {
    // The trigonometric callees compute real results from their arguments, so the vectors built
    // from them follow the angle of the hit; the other float answers are words set by the test.
    case kCos: set_f1(c, std::cos(f1)); break;
    case kSin: set_f1(c, std::sin(f1)); break;
    case kAtan2: set_f1(c, std::atan2(f1, f2)); break;
    case kCalcAngle: set_f1(c, std::bit_cast<f32>(answer(c, kAngleAnswer))); break;
    case kVectorAngle: set_f1(c, std::bit_cast<f32>(answer(c, kFloorAngle))); break;
    case kRandf: set_f1(c, std::bit_cast<f32>(answer(c, kRandom))); break;
    case kHitValue: set_f1(c, std::bit_cast<f32>(answer(c, kValue))); break;
    case kCheckAirMotion: c.regs.gpr[3] = answer(c, kAirMotion); break;
    case kMatchFlag: c.regs.gpr[3] = answer(c, kMatch); break;
    case kBoneIndex: c.regs.gpr[3] = 7; break;
    // Follows the object in r3 to its fighter through +0x2C and stores the requested state from r4
    // at +0x10, so the entry and the tests can read back the state that was entered.
    case kChangeState: rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x10, c.regs.gpr[4]); break;
    // These callees return with r3 and f1 still holding their arguments.
    default: break;
  }
}

struct DamageEntryLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  DamageEntryLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_damage_entry());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    register_stand_ins();
    rt::Cpu& c = cpu();
    const u32 r2 = 0x804DF9E0;
    rt::write32(c, r2 - 0x750C, bits(0.0f));
    rt::write32(c, r2 - 0x7508, bits(1.0f));
    // Bias of the integer-to-float conversion: the integer, its sign bit flipped, becomes the low
    // word under 0x43300000, and subtracting this double leaves its value. For 18 the low word is
    // 0x80000012.
    rt::write64(c, r2 - 0x7500, 0x4330000080000000ull);
    rt::write32(c, r2 - 0x74F8, bits(1.5707964f));
    rt::write32(c, r2 - 0x74F4, bits(0.0001f));
    rt::write64(c, r2 - 0x74F0, std::bit_cast<u64>(1.5707963267948966));
    // Consecutive numbers make the state entered name the cell it came from: 70 + index, with
    // three columns to a row and the air table starting at index 12.
    for (u32 i = 0; i < 24; ++i) rt::write32(c, kTables + 4 * i, 70 + i);
    rt::write32(c, 0x804D6554, kCommonData);
    // The hits are chosen around these values. Stun is knockback × 0.4 (+0x154), and 10, 20 and 32
    // (+0x158 to +0x160) part the levels: knockback 25 gives 10, just level 1; 60 gives 24, level
    // 2; 90 gives 36, level 3.
    const std::pair<u32, f32> common[] = {
        {0x100, 0.03f}, {0x12C, 80.0f}, {0x154, 0.4f},  {0x158, 10.0f}, {0x15C, 20.0f}, {0x160, 32.0f},
        {0x170, 30.0f}, {0x174, 50.0f}, {0x190, 0.8f},  {0x1E8, 0.2f},  {0x1EC, 0.8f},  {0x208, 15.0f},
        {0x20C, 40.0f}, {0x234, 0.9f},  {0x238, 2.2f},  {0x240, 0.3f},  {0x5E8, 3.0f},
    };
    for (const auto& [offset, value] : common) rt::write32(c, kCommonData + offset, bits(value));
    // Integers, unlike the floats above. The percents 100.0 and 99.9 among the hits lie on either
    // side of this 100.
    rt::write32(c, kCommonData + 0x23C, 100);
    rt::write32(c, kCommonData + 0x5EC, 7);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x8, 3);
    rt::write8(c, kFighter + 0xC, 2);
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 0x4C, kKindSounds);
    rt::write32(c, kKindSounds + 0x1C, 0x1C1C);
    rt::write32(c, kKindSounds + 0x20, 0x2020);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts, 0x80A50000);
    rt::write32(c, kFighter + 0x844, bits(0.1f));
    rt::write32(c, kFighter + 0x848, bits(0.995f));
    rt::write32(c, kFighter + 0x18C0, 0x18C018C0);
    rt::write32(c, kFighter + 0x80, bits(0.25f));
    rt::write32(c, kFighter + 0x84, bits(-0.5f));
  }
  // A stand-in with its integer and float argument counts and its result.
  template <u32 Target, u32 Ints, u32 Floats = 0>
  void stand(rt::ReturnKind kind = rt::return_kind::none) {
    // The counts decide what is compared: registers past them are logged as zero, so a count set
    // too low would let a wrong argument through unnoticed.
    bench.register_port(Target, stand_in<Target, Ints, Floats>, kind);
  }
  void register_stand_ins() {
    using namespace rt::return_kind;
    stand<kDamageStats, 2>();
    stand<kPlayerHit, 2, 1>();
    stand<kCalcAngle, 1, 1>(f1);
    stand<kCos, 0, 1>(f1);
    stand<kSin, 0, 1>(f1);
    stand<kAtan2, 0, 2>(f1);
    stand<kCheckAirMotion, 1>(r3);
    stand<kCalcVel, 1, 2>();
    stand<kVectorAngle, 2>(f1);
    stand<kAirborne, 1>();
    stand<kEffect, 7>();
    stand<kRandf, 0>(f1);
    stand<kHitValue, 0, 2>(f1);
    stand<kHitNotice, 2>();
    stand<kColourAnim, 3>(r3);
    stand<kFlash, 2, 1>();
    stand<kChangeState, 4, 3>();
    stand<kAnimUpdate, 1>();
    stand<kMatchFlag, 0>(r3);
    stand<kCollFlag, 1>();
    stand<kBoneIndex, 2>(r3);
    stand<kSetRotX, 2, 1>();
    stand<kSetMv8, 1>();
    stand<kLaunchSpeed, 2>();
    stand<kQuake, 2>();
    stand<kAfterHit, 1>();
    stand<kIceInit, 1>();
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

// One row of input: the first fields go into the fighter record, the angles, air_motion and random
// into the answer words, and forced and facing_arg into the argument registers.
struct Hit {
  const char* what;
  f32 kb, damage;
  u32 element;
  u32 airborne;
  // Passed in r4 as the state to enter; kNone leaves the choice to the entry.
  u32 forced;
  f32 facing_arg;
  f32 angle;        // from the launch angle
  f32 floor_angle;  // from the angle to the floor normal
  u32 air_motion;
  f32 percent, random;
  // Written to +0x184C, where it picks the column of the state table, and used again to vary
  // +0x2348 and the bits of +0x221F.
  u32 column;
};

constexpr u32 kNone = 0xFFFFFFFFu;

TEST_P(DamageEntryLockstep, HitsOfEveryPath) {
  // Several rows sit on an edge. Draws of 0.2999 and 0.3 lie on either side of the 0.3 at +0x240,
  // and the floor angle 1.5707964f is the very constant stored at r2 - 0x74F8. Knockback 2 gives a
  // stun of 0.8, under one frame, and 3.75 gives 1.5, which truncation cuts to 1.
  const Hit hits[] = {
      {"air, level 0", 10.0f, 3.7f, 0, 1, kNone, 0.0f, 0.7f, 0.0f, 0, 20.0f, 0.5f, 0},
      {"air, level 1 with the air-motion scale", 50.0f, 12.2f, 1, 1, kNone, 0.0f, 1.1f, 0.0f, 1, 20.0f, 0.5f, 1},
      {"air, stun at the level-1 threshold", 25.0f, 9.0f, 2, 1, kNone, 0.0f, 0.3f, 0.0f, 0, 0.0f, 0.5f, 2},
      {"air, level 3, window of state 90", 130.0f, 20.0f, 13, 1, kNone, 0.0f, 1.4f, 0.0f, 0, 150.0f, 0.1f, 0},
      {"air, level 3, state 91 by chance", 130.0f, 20.0f, 3, 1, kNone, 0.0f, 0.5f, 0.0f, 0, 100.0f, 0.2999f, 1},
      {"air, level 3, percent too low", 130.0f, 20.0f, 3, 1, kNone, 0.0f, 0.5f, 0.0f, 0, 99.9f, 0.0f, 1},
      {"air, level 3, the draw not below", 100.0f, 20.0f, 3, 1, kNone, 0.0f, 2.2f, 0.0f, 0, 120.0f, 0.3f, 2},
      {"stun below one frame", 2.0f, 0.5f, 0, 1, kNone, 0.0f, 0.2f, 0.0f, 0, 0.0f, 0.0f, 0},
      {"stun of 1.5", 3.75f, 1.0f, 0, 1, kNone, 0.0f, 0.2f, 0.0f, 0, 0.0f, 0.0f, 0},
      {"zero damage", 60.0f, 0.0f, 1, 1, kNone, 0.0f, 0.8f, 0.0f, 0, 0.0f, 0.0f, 0},
      {"imposed facing", 60.0f, 7.0f, 2, 1, kNone, -1.0f, 0.8f, 0.0f, 0, 0.0f, 0.0f, 1},
      {"ground slide", 40.0f, 7.0f, 0, 0, kNone, 0.0f, 0.1f, 2.0f, 0, 0.0f, 0.0f, 2},
      {"ground launch away from the floor", 70.0f, 7.0f, 0, 0, kNone, 0.0f, 0.9f, 0.5f, 0, 0.0f, 0.0f, 1},
      {"ground row 3 at KA: below the bounce limit", 90.0f, 7.0f, 0, 0, kNone, 0.0f, 4.0f, 1.5707964f, 0, 0, 0, 0},
      {"ground row 3, the bounce", 90.0f, 7.0f, 0, 0, kNone, 0.0f, 4.0f, 2.5f, 0, 0.0f, 0.0f, 0},
      {"forced state on the ground, bounce at high stun", 120.0f, 7.0f, 13, 0, 88, 0.0f, 4.5f, 2.9f, 0, 0, 0, 2},
      {"forced state in the air", 30.0f, 4.0f, 1, 1, 86, 1.0f, 1.2f, 0.0f, 0, 150.0f, 0.0f, 1},
      {"freezing, level 2, long sum", 60.0f, 8.0f, 5, 1, kNone, 0.0f, 0.4f, 0.0f, 0, 0.0f, 0.0f, 0},
      {"freezing, level 3, opposite angles", 90.0f, 8.0f, 5, 0, kNone, 0.0f, -1.5707964f, 0.4f, 0, 0, 0, 1},
      {"freezing, forced 325", 90.0f, 8.0f, 5, 1, 325, 0.0f, 0.6f, 0.0f, 0, 0.0f, 0.0f, 2},
      {"freezing, forced other", 90.0f, 8.0f, 5, 1, 87, 0.0f, 0.6f, 0.0f, 0, 0.0f, 0.0f, 2},
      {"freezing, level 1", 30.0f, 8.0f, 5, 1, kNone, 0.0f, 0.6f, 0.0f, 0, 0.0f, 0.0f, 2},
      {"NaN knockback", kNaN, 8.0f, 0, 1, kNone, 0.0f, kNaN, 0.0f, 0, kNaN, 0.0f, 0},
      {"NaN knockback on the ground", kNaN, 8.0f, 0, 0, kNone, 0.0f, kNaN, kNaN, 0, 0.0f, 0.0f, 0},
  };
  // All rows share one fixture, so whatever the entry wrote for one hit is still in memory at the
  // next; the fields below are written again for that reason.
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.what);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswers + kAngleAnswer, bits(h.angle));
    rt::write32(c, kAnswers + kFloorAngle, bits(h.floor_angle));
    rt::write32(c, kAnswers + kAirMotion, h.air_motion);
    rt::write32(c, kAnswers + kRandom, bits(h.random));
    // Varies the flag without a column of its own: odd elements such as 13 answer 1, even ones 0.
    rt::write32(c, kAnswers + kMatch, h.element & 1);
    rt::write32(c, kAnswers + kValue, bits(h.kb * 0.5f));
    rt::write32(c, kFighter + 0x10, 14);
    rt::write32(c, kFighter + 0xE0, h.airborne);
    rt::write32(c, kFighter + 0x1830, bits(h.percent));
    rt::write32(c, kFighter + 0x1838, bits(h.damage));
    rt::write32(c, kFighter + 0x1844, bits(-1.0f));
    rt::write32(c, kFighter + 0x184C, h.column);
    rt::write32(c, kFighter + 0x1850, bits(h.kb));
    rt::write32(c, kFighter + 0x1860, h.element);
    rt::write32(c, kFighter + 0x8C, bits(0.75f));
    rt::write32(c, kFighter + 0x90, bits(1.25f));
    rt::write32(c, kFighter + 0xF0, bits(9.0f));
    rt::write32(c, kFighter + 0x2340, bits(-3.0f));
    rt::write32(c, kFighter + 0x2348, h.column);
    // Opposite patterns, bit 0x08 alone or every bit except it, so reading a neighbouring bit by
    // mistake changes the outcome.
    rt::write8(c, kFighter + 0x221F, h.column == 1 ? 0x08 : 0xF7);
    rt::write8(c, kFighter + 0x221C, 0x40);
    rt::write8(c, kFighter + 0x2221, 0x01);
    c.regs.fpr[1] = {f64(h.facing_arg), f64(h.facing_arg)};
    // r24 to r31 belong to the caller under the PowerPC calling convention. Distinct marks, 0x1018
    // to 0x101F, show after the check whether each one was restored to its own register.
    for (u32 r = 24; r < 32; ++r) c.regs.gpr[r] = 0x1000 + r;
    testing::expect_clean_check(bench, checked, h.what, kEntry, {kGObj, h.forced});
    for (u32 r = 24; r < 32; ++r) EXPECT_EQ(c.regs.gpr[r], 0x1000 + r);
  }
}

// A few outcomes the steps fix, read after a check: the state entered, the
// hit-stun frames and the hit sounds.
TEST_P(DamageEntryLockstep, StateStunAndSoundsOfAnAirHit) {
  rt::Cpu& c = cpu();
  rt::write32(c, kLog, 0);
  rt::write32(c, kAnswers + kAngleAnswer, bits(0.5f));
  rt::write32(c, kFighter + 0xE0, 1);
  rt::write32(c, kFighter + 0x1838, bits(9.0f));
  rt::write32(c, kFighter + 0x184C, 2);
  rt::write32(c, kFighter + 0x1850, bits(3.75f));  // stun 1.5
  rt::write32(c, kFighter + 0x1860, 0);
  // Starts at zero, so the 1.0f expected afterwards can only come from this check.
  rt::write32(c, kFighter + 0x2340, 0);
  c.regs.fpr[1] = {0.0, 0.0};
  testing::expect_clean_check(bench, checked, "air hit", kEntry, {kGObj, kNone});
  EXPECT_EQ(rt::read32(c, kFighter + 0x10), 70u + 12 + 2);  // air table, row 0, column 2
  // Stun is 3.75 × 0.4 = 1.5, truncated to a whole frame and stored as a float.
  EXPECT_EQ(rt::read32(c, kFighter + 0x2340), bits(1.0f));
  EXPECT_EQ(rt::read32(c, kFighter + 0x21D0), 0x8008E4F0u);
  EXPECT_EQ(rt::read32(c, kFighter + 0x21D8), 0x8008E714u);
  // Stun 1.5 is below both sound thresholds: nothing queued.
  EXPECT_NE(rt::read32(c, kFighter + 0x1908), 79u);
  u32 calls = rt::read32(c, kLog);
  // Stops the test if too few calls were logged, since the entry read below would then not be from
  // this run.
  ASSERT_GT(calls, 2u);
  // Offset 0 of an entry is the target; the integer arguments start at offset 4 with r3, so offset
  // 8 below is r4.
  EXPECT_EQ(testing::damage_logged(c, 0, 0), u32(kDamageStats));
  EXPECT_EQ(testing::damage_logged(c, 0, 8), 9u);  // the damage truncated
}

// Each test runs once per value, which the fixture's constructor hands to set_fp_mode before it
// loads the code.
INSTANTIATE_TEST_SUITE_P(FpModes, DamageEntryLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_damage_entry_lockstep_test
