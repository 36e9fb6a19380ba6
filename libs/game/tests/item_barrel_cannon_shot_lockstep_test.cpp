// The barrel cannon's catch, shot, removal, spawn, lifetime step, animation
// callbacks, drop and catch reaction in lockstep against guest code written
// from their steps, in both floating-point modes: the aim brought into its
// turn from below and above (and an unordered one), the launch point's fused
// steps and the record handed on; the spawn's tilt from random numbers on
// and off the single grid; the lifetime over the two-frame mark, the end,
// unordered values and unsigned thresholds (its two joint-flag clears at
// their own sites); the holder's facing off the grid; the burst countdown's
// signed test; the reaction's state window. Stand-ins log what they are
// handed in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// The guest code that every Bench loads and that the ports are checked against, function by
// function.
const korv::testing::GuestCode& guest_code_item_barrel_cannon_shot();

namespace korv::game::item_barrel_cannon_shot_lockstep_test {
namespace item_barrel_cannon_shot_lockstep_test {
namespace {

constexpr u32 kCatch = 0x80295ED4, kShot = 0x80295F38, kDestroyed = 0x802960E0, kSpawned = 0x80296120;
constexpr u32 kLifeStep = 0x802961E8, kAnim0 = 0x802964A4, kDropped = 0x802968D8, kAnim9 = 0x80297674;
constexpr u32 kReaction = 0x80297790;
// In-unit callees a check may stand in for.
constexpr u32 kStartFall = 0x80296694, kIntoAir = 0x802969D8, kEmptied = 0x802975F4;

// The records sit at least 0x1000 bytes apart, so item fields as high as 0xDF4 stay clear of the
// next record.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A31000, kCommonData = 0x80A32000, kOwner = 0x80A40000, kFighter = 0x80A50000;
constexpr u32 kAnswers = 0x80B7E000;     // the random number and the facing, as doubles
// The point takes twelve bytes and the record follows at once, so record offset 0x18 is read at
// kLaunchCopy + 12 + 0x18.
constexpr u32 kLaunchCopy = 0x80B7E100;  // the launch point and record as the launch saw them
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Keeps the bit pattern, so -0.0 reaches guest memory as 0x80000000 rather than as a plain zero.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The address and the argument counts are template parameters, so each instance is a plain
// function without captured state.
template <u32 Target, u32 Ints, bool TakesFloat = false>
void logged(rt::Cpu& c) {
  testing::logged_stand_in<Target, Ints, TakesFloat>(c);
}
template <u32 Target>
void math(rt::Cpu& c) {
  // Logged first, because the argument in f1 is overwritten by the result below.
  testing::logged_stand_in<Target, 0, true>(c);
  const f64 x = c.regs.fpr[1].ps0;
  // A target other than 0x80326240 gives the sine. The result is rounded to single before it is
  // widened, so f1 holds a value a single can represent.
  const f64 v = f64(f32(Target == 0x80326240 ? std::cos(x) : std::sin(x)));
  c.regs.fpr[1] = {v, v};
}
// Answer is a byte offset from kAnswers. The double is handed back unrounded, so a value between
// two singles, such as 0.5 + 2^-30, reaches the caller intact.
template <u32 Target, u32 Ints, u32 Answer>
void answer_f1(rt::Cpu& c) {
  testing::logged_stand_in<Target, Ints, false>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + Answer));
  c.regs.fpr[1] = {v, v};
}
void launch(rt::Cpu& c) {
  testing::logged_stand_in<0x800C92E4, 4, true>(c);
  // The point and the record lie in the shot's own stack frame, so they are copied while the call
  // is still running.
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, kLaunchCopy + o, rt::read32(c, c.regs.gpr[4] + o));
  for (u32 o = 0; o < 36; o += 4) rt::write32(c, kLaunchCopy + 12 + o, rt::read32(c, c.regs.gpr[6] + o));
}
// The variadic call's CR bit 6 is logged beside its arguments.
void effect(rt::Cpu& c) {
  testing::logged_stand_in<0x8005FDDC, 3, false>(c);
  // PowerPC counts condition bits from the top, so bit 6 is 1 << (31 - 6) = 0x02000000. By the
  // calling convention it tells a variadic callee whether floating-point registers carry
  // arguments.
  rt::write32(c, testing::last_logged_entry(c) + 24, c.regs.cr & 0x02000000);
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  explicit Bench(u8 mode, std::initializer_list<u32> in_unit_stand_ins = {}) {
    ppc::set_fp_mode(mode);
    bench.load(guest_code_item_barrel_cannon_shot());
    bench.register_unit("vantor/it/kinds/ittarucann");
    const rt::ReturnKind none = rt::return_kind::none;
    bench.register_port(0x80274ECC, logged<0x80274ECC, 2>, none);
    bench.register_port(0x80326240, math<0x80326240>, rt::return_kind::f1);
    bench.register_port(0x803263D4, math<0x803263D4>, rt::return_kind::f1);
    bench.register_port(0x800C92E4, launch, none);
    bench.register_port(0x80380528, answer_f1<0x80380528, 0, 0>, rt::return_kind::f1);
    bench.register_port(0x800865C0, answer_f1<0x800865C0, 1, 8>, rt::return_kind::f1);
    bench.register_port(0x80275158, logged<0x80275158, 1, true>, none);
    bench.register_port(0x8026B3A8, logged<0x8026B3A8, 1>, none);
    bench.register_port(0x80371F9C, logged<0x80371F9C, 2>, none);
    bench.register_port(0x80371D9C, logged<0x80371D9C, 2>, none);
    bench.register_port(0x802787B4, logged<0x802787B4, 2>, none);
    bench.register_port(0x802728C8, logged<0x802728C8, 1>, none);
    bench.register_port(0x80275444, logged<0x80275444, 1>, none);
    bench.register_port(0x8005FDDC, effect, none);
    bench.register_port(0x8026AE84, logged<0x8026AE84, 4>, none);
    bench.register_port(0x80030E44, logged<0x80030E44, 2>, none);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x80274F28, logged<0x80274F28, 4>, none);
    bench.register_port(0x802762BC, logged<0x802762BC, 1>, none);
    for (const u32 a : in_unit_stand_ins) {
      if (a == kStartFall) bench.register_port(a, logged<kStartFall, 1>, none);
      if (a == kIntoAir) bench.register_port(a, logged<kIntoAir, 1>, none);
      if (a == kEmptied) bench.register_port(a, logged<kEmptied, 1>, none);
      if (a == kLifeStep) bench.register_port(a, life_step, rt::return_kind::r3);
      if (a == kReaction) bench.register_port(a, logged<kReaction, 1>, rt::return_kind::r3);
      if (a == kShot) bench.register_port(a, logged<kShot, 1>, none);
    }
    rt::Cpu& c = cpu();
    // The first word of the log is the call count that calls() reads, so it has to be zero before
    // the first check.
    rt::write32(c, testing::kStandInLog, 0);
    // The built-in constants, where the guest code reads them.
    rt::write64(c, kSda2Base + 0x700, 0x3FF921FB54442D18);
    // Two pi; the double before it is half pi. The shot uses the pair to turn the aim and bring it
    // into range.
    rt::write64(c, kSda2Base + 0x708, 0x401921FB54442D18);
    // 2^52 as a double, the usual constant in PowerPC code for turning an unsigned word into
    // floating point.
    rt::write64(c, kSda2Base + 0x710, 0x4330000000000000);
    const std::pair<u32, u32> singles[] = {{0x718, bits(8.0f)}, {0x71C, 0x42652EE1},  {0x720, 0},
                                           {0x724, bits(1.0f)}, {0x728, bits(-1.0f)}, {0x72C, bits(2.0f)},
                                           {0x730, bits(0.5f)}, {0x734, 0x3FA78D36},  {0x738, 0x3EB2B8C2}};
    for (const auto& [o, w] : singles) rt::write32(c, kSda2Base + o, w);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, 0x804D6D28, kCommonData);
    rt::write32(c, kCommonData + 0x34, 90);
    rt::write32(c, kItem + 0x518, kOwner);
    put(kItem + 0x2C, 1.0f);
    // Gives -13.75, 7.55 and 28.85, three different values, so that swapped coordinates would
    // show.
    for (u32 i = 0; i < 3; ++i) put(kItem + 0x4C + 4 * i, -13.75f + 21.3f * f32(i));
    for (u32 i = 0; i < 3; ++i) put(kItem + 0x40 + 4 * i, 1.1f - 0.7f * f32(i));
    put(kAttrs + 0x24, 613.3f);
    // With the top bit set, a port that narrowed these words while copying them would store
    // something different from the guest code.
    rt::write32(c, kAttrs + 0x28, 0x80000091);
    rt::write32(c, kAttrs + 0x2C, 0x8000008A);
    // Consecutive words, so a copy that is shifted or one word short can be told from a right one.
    for (u32 i = 0; i < 6; ++i) rt::write32(c, kAttrs + 0x30 + 4 * i, 0xA0B0C0D0 + i);
    put(kAttrs + 0x48, 2.7f);
    put(kAttrs + 0x4C, 3.3f);
    for (u32 i = 0; i < 9; ++i) rt::write32(c, 0x803B8610 + 4 * i, 0x11223300 + i);
    answer(0, 0.5);
    answer(8, -1.0);
    // r28 to r31 and f31 must survive a call under the PowerPC convention. Distinct values, such
    // as 0x1C007 in r28, make a missed save or restore visible.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, 123.0};
  }
  // Returns the word stored at kAnswers + 16, which lets a test see whether the caller passes the
  // result on unchanged.
  static void life_step(rt::Cpu& c) {
    testing::logged_stand_in<kLifeStep, 1, false>(c);
    c.regs.gpr[3] = rt::read32(c, kAnswers + 16);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void answer(u32 at, f64 v) { rt::write64(cpu(), kAnswers + at, std::bit_cast<u64>(v)); }
  // Runs fn with r3 as its one argument and returns the function's result, which two of the tests
  // compare.
  u32 check(const std::string& what, u32 fn, u32 r3 = kGObj) {
    return testing::expect_clean_check(bench, checked, what, fn, {r3});
  }
  u32 calls() { return rt::read32(cpu(), testing::kStandInLog); }
};

struct BarrelCannonShotLockstep : ::testing::TestWithParam<u8> {};

TEST_P(BarrelCannonShotLockstep, CatchTakesTheFighterIn) {
  // 0x04 is the bit the catch clears. 0xFF shows that its neighbours survive, and 0x80 is a byte
  // where it is already clear.
  for (const u8 flags : {u8(0xFF), u8(0x04), u8(0x00), u8(0x80)}) {
    for (const u32 caught : {kFighter, 0u}) {
      Bench b(GetParam(), {kReaction});
      b.word(kItem + 0xD00, caught);
      rt::write8(b.cpu(), kItem + 0xDD0, flags);
      b.check(fmt::format("flags {:#x} caught {:#x}", flags, caught), kCatch);
      // The count is the same with nobody caught, so a null fighter doesn't cut the catch short.
      EXPECT_EQ(b.calls(), 2u);
    }
  }
  Bench b(GetParam(), {kReaction});
  b.check("no object", kCatch, 0);
  // A second guard: the object exists but its item pointer is null. The empty log afterwards
  // covers this check and the one before.
  b.word(kGObj + 0x2C, 0);
  b.check("no item", kCatch);
  EXPECT_EQ(b.calls(), 0u);
}

TEST_P(BarrelCannonShotLockstep, ShotAlongTheAimFromBelowAndAboveItsTurn) {
  // The shot adds a quarter turn to the aim. 4.712389 and -1.5707964 therefore land next to the
  // two ends of the turn, while -1000 and 123.4 start many turns out and the tiny values vanish in
  // the sum.
  const f32 aims[] = {0.0f,        -0.0f,  -3.14159265f, -40.0f, 31.0f,  4.712389f, 1.5707964f, 6.0f,
                      -1.5707964f, 1e-45f, -1e-45f,      1e-30f, 123.4f, -1000.0f,  kNaN};
  for (const f32 aim : aims) {
    Bench b(GetParam(), {kEmptied});
    b.word(kItem + 0xDF4, kFighter);
    b.put(kItem + 0xDE0, aim);
    b.check(fmt::format("aim {}", aim), kShot);
    EXPECT_EQ(b.calls(), 4u);
    // The record the launch saw: 1, the six attribute words, the template's tail.
    EXPECT_EQ(rt::read32(b.cpu(), kLaunchCopy + 12), 1u);
    // Words 1 to 6 come from the attributes, so offset 0x18 holds the sixth, 0xA0B0C0D0 + 5.
    EXPECT_EQ(rt::read32(b.cpu(), kLaunchCopy + 12 + 0x18), 0xA0B0C0D5u);
    // Word 8 is still the template's, 0x11223300 + 8.
    EXPECT_EQ(rt::read32(b.cpu(), kLaunchCopy + 12 + 0x20), 0x11223308u);
  }
  // Positions where the fused step rounds apart from a multiply and an add.
  for (const f32 x : {0.1f, -7.3f, 1e30f, -kInf}) {
    Bench b(GetParam(), {kEmptied});
    b.word(kItem + 0xDF4, kFighter);
    b.put(kItem + 0xDE0, 0.3f);
    b.put(kItem + 0x4C, x);
    // The second coordinate has the opposite sign, so one launch step can grow its sum while the
    // other shrinks it.
    b.put(kItem + 0x50, -x * 3.0f);
    b.check(fmt::format("position {}", x), kShot);
  }
  Bench b(GetParam(), {kEmptied});
  b.check("no object", kShot, 0);
  EXPECT_EQ(b.calls(), 0u);
}

TEST_P(BarrelCannonShotLockstep, RemovalShootsOnlyWithAFighterInside) {
  for (const u32 rider : {0u, kFighter}) {
    Bench b(GetParam(), {kShot});
    b.word(kItem + 0xDF4, rider);
    b.check(fmt::format("rider {:#x}", rider), kDestroyed);
    EXPECT_EQ(b.calls(), rider != 0 ? 1u : 0u);
  }
  Bench b(GetParam(), {kShot});
  b.check("no object", kDestroyed, 0);
  b.word(kGObj + 0x2C, 0);
  b.check("no item", kDestroyed);
}

TEST_P(BarrelCannonShotLockstep, SpawnTiltFromTheRandomNumber) {
  // Singles just above 0.5 are 2^-23 apart, so 0.5 + 2^-30 would become 0.5 if rounded early, and
  // 1 - 2^-40 would become 1. NaN and -2.5 lie outside the range of a random number.
  for (const f64 r : {0.0, 0.5, 0.99998474121, f64(1.0f / 3.0f), 0.5 + std::ldexp(1.0, -30), 1.0 - std::ldexp(1.0, -40),
                      f64(kNaN), -2.5}) {
    for (const u8 flags : {u8(0xFF), u8(0x01), u8(0x00)}) {
      Bench b(GetParam(), {kStartFall});
      b.answer(0, r);
      rt::write8(b.cpu(), kItem + 0xDCE, flags);
      b.check(fmt::format("random {} flags {:#x}", r, flags), kSpawned);
      EXPECT_EQ(b.calls(), 3u);
    }
  }
}

TEST_P(BarrelCannonShotLockstep, LifetimeStepOverTheMarksAndThresholds) {
  // 92, 91 and 90 straddle the default threshold before and after one frame is taken off. The
  // neighbours of 2.0 do the same for the two-frame mark.
  const f32 lives[] = {300.0f, 92.0f, 91.0f, 90.0f,  50.0f, 2.0000002f, 2.0f,  1.9999999f,  1.0f,   0.5f,
                       0.0f,   -0.0f, -3.0f, 1e-40f, kNaN,  kInf,       -kInf, 16777222.0f, 1.0e9f, 4.0e9f};
  // Read as signed, 0x80000000 would lie below every positive life. 16777219 has no single of its
  // own and rounds to 16777220, which is also what 16777222 less one rounds to, so the precision
  // of the comparison matters.
  const u32 thresholds[] = {90, 0, 0x80000000u, 0xFFFFFFFFu, 16777219u, 0x7FFFFFFFu};
  for (const u32 rider : {0u, kFighter}) {
    for (const u32 threshold : thresholds) {
      for (const f32 life : lives) {
        Bench b(GetParam());
        b.word(kItem + 0xDF4, rider);
        b.word(kCommonData + 0x34, threshold);
        b.put(kItem + 0xD44, life);
        b.check(fmt::format("rider {:#x} threshold {:#x} life {}", rider, threshold, life), kLifeStep);
      }
    }
  }
}

TEST_P(BarrelCannonShotLockstep, AnimationCallbackMarksThenRunsTheLifetime) {
  for (const u32 rider : {0u, kFighter}) {
    // 0x10 is the mark for an empty barrel and 0xEF its complement, so the other bits are seen to
    // survive both setting and clearing.
    for (const u8 mark : {u8(0x00), u8(0xFF), u8(0x10), u8(0xEF)}) {
      Bench b(GetParam(), {kLifeStep});
      // Both end bits are set, so a result reduced to a truth value or to a byte would not match.
      rt::write32(b.cpu(), kAnswers + 16, 0x80000001);
      b.word(kItem + 0xDF4, rider);
      rt::write8(b.cpu(), kItem + 0xDCC, mark);
      EXPECT_EQ(b.check(fmt::format("rider {:#x} mark {:#x}", rider, mark), kAnim0), 0x80000001u);
    }
  }
}

TEST_P(BarrelCannonShotLockstep, DropTakesTheHoldersFacing) {
  // 3e39 fits a double but not a single, 1e-40 is subnormal as a single, and 1 + 2^-26 rounds to
  // 1.
  for (const f64 facing : {1.0, -1.0, 0.3, -0.1, 1e-40, 3e38 * 10.0, f64(kNaN), 1.0 + std::ldexp(1.0, -26)}) {
    Bench b(GetParam(), {kIntoAir});
    b.answer(8, facing);
    b.check(fmt::format("facing {}", facing), kDropped);
    EXPECT_EQ(b.calls(), 3u);
  }
}

TEST_P(BarrelCannonShotLockstep, StateNineBurstAndSignedCountdown) {
  struct Case {
    u32 phase, counter, rider;
  };
  for (const Case c :
       {Case{1, 7, 0}, Case{1, 7, kFighter}, Case{2, 40, 0}, Case{2, 1, 0}, Case{2, 0, 0}, Case{2, 0x80000000, 0},
        Case{2, 0x80000001, kFighter}, Case{0, 3, 0}, Case{3, 3, 0}, Case{0xFFFFFFFF, 3, 0}}) {
    Bench b(GetParam());
    b.word(kItem + 0xDAC, c.phase);
    b.word(kItem + 0xDD8, c.counter);
    b.word(kItem + 0xDF4, c.rider);
    // Starts with condition bit 6 set, so the code has to clear it itself before the effect call,
    // which passes no floats.
    b.cpu().regs.cr = 0xFFFFFFFF;
    b.check(fmt::format("phase {:#x} counter {:#x} rider {:#x}", c.phase, c.counter, c.rider), kAnim9);
  }
}

TEST_P(BarrelCannonShotLockstep, CatchReactionOverTheStates) {
  // States 3 to 5 react. 2 and 6 are the neighbours, and 0x80000004 and 0xFFFFFFFF catch a window
  // test that drops high bits or wraps.
  for (const u32 state : {0u, 2u, 3u, 4u, 5u, 6u, 9u, 0xFFFFFFFFu, 0x80000004u}) {
    for (const u32 rider : {0u, kFighter}) {
      Bench b(GetParam());
      b.word(kItem + 0x24, state);
      b.word(kItem + 0xDF4, rider);
      EXPECT_EQ(b.check(fmt::format("state {:#x} rider {:#x}", state, rider), kReaction), 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BarrelCannonShotLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_barrel_cannon_shot_lockstep_test
}  // namespace korv::game::item_barrel_cannon_shot_lockstep_test
