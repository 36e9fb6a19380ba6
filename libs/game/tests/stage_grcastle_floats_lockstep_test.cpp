// The castle's floating-point steps in lockstep against guest code written
// from them, in both floating-point modes: the weighing platforms' fused
// speed, clamps and counter comparisons, the contact callback's integer
// conversion and addition, the struck callbacks' halfword conversion, the
// wind strength's double-precision draw and the camera value.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs the castle's guest routines on a lockstep bench with inputs at the edges of float and
// integer arithmetic: NaN, infinities, denormals, halfword extremes and products that only a fused
// step keeps exact. Bench plants the constants, pointers and stubbed calls that hold for a whole
// test; a case then writes its inputs into guest memory and hands the routine and its argument
// registers to expect_clean_check. Guest memory and the counts map live as long as the Bench, so a
// case must write the inputs it varies before its check, or it would start from what an earlier
// case left.
const korv::testing::GuestCode& guest_code_stage_grcastle_floats();

namespace korv::game::stage_grcastle_floats_lockstep_test {
namespace stage_grcastle_floats_lockstep_test {
namespace {

constexpr u32 kWeighProc = 0x801CDC44, kContact = 0x801CF750, kStruckA = 0x801CFAFC, kStruckB = 0x801CFB68;
constexpr u32 kWindDraw = 0x801D0D24, kCamValue = 0x801D0FF0;
constexpr u32 kParams = 0x80A00000, kG = 0x80A10000, kR = 0x80A20000, kW = 0x80A30000;
constexpr u32 kJoint0 = 0x80A40000, kJoint1 = 0x80A40100, kAnswers = 0x80A70000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Stores the bit pattern itself, so a NaN, -0.0 or denormal input reaches guest memory unchanged.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void nothing(rt::Cpu&) {}
// Stand-ins that answer from guest memory, the same on both sides.
void answer_r3(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// kAnswers is split so the answers can be planted independently: a word at +0 for r3, this double
// at +8 and the scale's double at +16.
void answer_randf(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 8));
  // Fills both halves of f1, so neither keeps a value from before the call.
  c.regs.fpr[1] = {v, v};
}
void answer_scale(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 16));
  c.regs.fpr[1] = {v, v};
}

struct Bench {
  Bench() {
    bench.load(guest_code_stage_grcastle_floats());
    bench.register_unit("vantor/gr/grcastle");
    bench.register_port(0x80388220, nothing, rt::return_kind::none);     // __assert
    bench.register_port(0x803732E8, nothing, rt::return_kind::none);     // TUL_JObjSetMtxDirtySub
    bench.register_port(0x801C2FE0, nothing, rt::return_kind::r3);       // Ground_UpdateMapColl
    bench.register_port(0x80086960, answer_r3, rt::return_kind::r3);     // ftLib_IsFighter
    bench.register_port(0x80086A4C, nothing, rt::return_kind::none);     // ftLib_80086A4C
    bench.register_port(0x80380528, answer_randf, rt::return_kind::f1);  // TUL_Randf
    bench.register_port(0x801C0498, answer_scale, rt::return_kind::f1);  // Ground_801C0498
    rt::Cpu& c = bench.cpu();
    // Planted once per Bench: no case rewrites these constants, so a new case must not change them
    // without restoring them.
    put(c, kSda2Base + 0x900, 0.0f);
    rt::write64(c, kSda2Base + 0x908, 0x4330000080000000ull);
    rt::write64(c, kSda2Base + 0x910, std::bit_cast<u64>(0.3));
    rt::write64(c, kSda2Base + 0x918, std::bit_cast<u64>(0.2));
    rt::write64(c, kSda2Base + 0x920, std::bit_cast<u64>(0.05));
    put(c, kSda2Base + 0x928, 50.0f);
    // Two globals and one object field lead to the test's blocks. The weighing check passes only
    // kG, and kG + 0x2C is what connects it to the records written under kR.
    rt::write32(c, 0x804D6970, kParams);
    rt::write32(c, 0x804D6974, kW);
    rt::write32(c, kG + 0x2C, kR);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// One platform's inputs, spread below over a 0x10-byte record: joint at +0, height at +4, state at
// +8, counter at +0xA and load at +0xC.
struct Platform {
  // Both go in as raw halfwords. Read as signed, 0x8000 is -32768, which is still above the -40000
  // limit of its row.
  u16 state, counter;
  f32 load, height;
};

TEST(CastleFloatsLockstep, WeighingPlatforms) {
  struct Case {
    const char* what;
    Platform p0, p1;
    // The clamp rows follow from per_load * load + at_zero: "rising" gives 0.5 * 2 + 1 = 2, below
    // highest, while "rising, clamped" gives 0.5 * 10 + 1 = 6 against a highest of 3.
    f32 per_load, at_zero, highest, frames;
    u32 flags;
  };
  // The square is 1 + 2^-11 + 2^-24, and the last term is half a single-precision step at 1.
  // Rounding the product first drops it, so adding -1 leaves 2^-11; a fused step keeps 2^-11 +
  // 2^-24. The two "fused" rows tell these apart.
  const f32 near_one = 1.0f + 0x1p-12f;
  // State 9 lies outside the four that the rows name (0 loaded, 1 empty, 2 rising, 3 sinking) and
  // mostly serves to keep the second platform out of the way.
  const Case cases[] = {
      {"loaded, counting", {0, 10, 1.0f, 50}, {0, 3, 0.0f, 50}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"loaded, past the limit", {0, 11, 1.0f, 50}, {1, 2, 0.0f, 50}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"loaded, counter most negative", {0, 0x8000, 1.0f, 50}, {1, 7, 2.0f, 50}, 0.5f, 1.0f, 3.0f, -40000.0f, 0},
      {"loaded, limit NaN", {0, 0x7FFF, 1.0f, 50}, {9, 7, 2.0f, 50}, 0.5f, 1.0f, 3.0f, kNaN, 0},
      {"loaded, NaN load", {0, 4, kNaN, 50}, {0, 4, -0.0f, 50}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"empty, past its limit", {1, 6, 0.0f, 50}, {1, 6, -1.0f, 50}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"empty, denormal load", {1, 6, 1e-40f, 50}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"rising", {2, 9, 2.0f, 50}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"rising, fused", {2, 9, near_one, 0.0f}, {9, 0, 0.0f, 0}, near_one, -1.0f, 3.0f, 10.0f, 0x40},
      {"rising, fused near the top",
       {2, 9, near_one, 99.9990005f},
       {9, 0, 0.0f, 0},
       near_one,
       -1.0f,
       3.0f,
       10.0f,
       0x00800040},
      {"rising, clamped", {2, 9, 10.0f, 50}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0x02000000},
      {"rising, to the top", {2, 9, 2.0f, 99.5f}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"rising, NaN height", {2, 9, 2.0f, kNaN}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"rising, infinite speed", {2, 9, kInf, 50}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, kInf, 10.0f, 0},
      {"rising, no load", {2, 9, 0.0f, 50}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"sinking", {3, 9, 0.0f, 50}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"sinking, negative load", {3, 9, -near_one, 50}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"sinking, to the bottom", {3, 9, -1.0f, 10.5f}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"sinking, NaN speed", {3, 9, -1.0f, 30.0f}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
      {"sinking, load", {3, 9, 0.25f, 30.0f}, {9, 0, 0.0f, 0}, 0.5f, 1.0f, 3.0f, 10.0f, 0},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The travel ends at 100 and 10, which is why the rows that reach an end start at 99.5 and
    // 10.5.
    put(c, kParams + 0x10, 100.0f);
    put(c, kParams + 0x14, 10.0f);
    put(c, kParams + 0x20, k.per_load);
    put(c, kParams + 0x24, k.at_zero);
    put(c, kParams + 0x28, k.highest);
    put(c, kParams + 0x2C, k.per_load);
    // Case has no field for this parameter, so the NaN is chosen by the row's name. Renaming that
    // row would quietly turn it into an ordinary sinking case.
    put(c, kParams + 0x30, std::string_view(k.what) == "sinking, NaN speed" ? kNaN : 2.0f);
    put(c, kParams + 0x34, 4.0f);
    put(c, kParams + 0x38, k.frames);
    put(c, kParams + 0x3C, 5.5f);
    const Platform ps[2] = {k.p0, k.p1};
    for (u32 n = 0; n < 2; ++n) {
      const u32 rec = kR + 0xC4 + 0x10 * n;
      rt::write32(c, rec, n ? kJoint1 : kJoint0);
      put(c, rec + 4, ps[n].height);
      rt::write16(c, rec + 8, ps[n].state);
      rt::write16(c, rec + 0xA, ps[n].counter);
      put(c, rec + 0xC, ps[n].load);
    }
    // Only the first platform's joint gets flags from the row; the second one's are cleared for
    // each case.
    rt::write32(c, kJoint0 + 0x14, k.flags);
    rt::write32(c, kJoint1 + 0x14, 0);
    // FPSCR holds sticky exception bits and the rounding mode, so it is cleared to keep one case
    // from affecting the next.
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "weighing", kWeighProc, {kG});
  });
}

TEST(CastleFloatsLockstep, ContactCallback) {
  struct Case {
    const char* what;
    // In the rows with 0x08, 0x8F and 0x0C the bits under mask 0x78 hold 0x08, whatever the
    // surrounding bits are. "Other field" holds 0x10 there.
    u8 field_byte;
    u32 joint;
    // The integer is converted to single precision. 16777217 is 2^24 + 1, halfway between two
    // floats, and goes to the even 16777216; 0x7FFFFFC1 is just past the midpoint of a 128-wide
    // step and goes up to 2^31.
    i32 amount;
    // Named after their offsets in kR: 0xD0 and 0xE0 are the load fields (+0xC) of the two
    // platform records that start at 0xC4 and 0xD4.
    f32 d0, e0;
  };
  const Case cases[] = {
      {"platform 0", 0x08, 4, 3, 1.5f, 2.5f},
      {"platform 1, negative", 0x8F, 5, -4, 1.5f, 2.5f},
      {"other field", 0x10, 4, 3, 1.5f, 2.5f},
      {"amount rounds", 0x0C, 4, 16777217, 0.75f, 0.0f},
      {"amount rounds up", 0x08, 7, 0x7FFFFFC1, 0.0f, 1e30f},
      {"most negative amount", 0x08, 4, std::numeric_limits<i32>::min(), -0.0f, 0.0f},
      {"target NaN", 0x08, 4, 1, kNaN, 0.0f},
      {"target infinite", 0x08, 5, -1, 0.0f, -kInf},
      {"target denormal", 0x08, 4, 0, 1e-42f, 0.0f},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  constexpr u32 kRecord = 0x80A50000;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(c, kR + 0xD0, k.d0);
    put(c, kR + 0xE0, k.e0);
    rt::write8(c, kRecord + 0x34, k.field_byte);
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "contact", kContact, {kR, k.joint, kRecord, u32(k.amount)});
  });
}

TEST(CastleFloatsLockstep, StruckCallbacks) {
  struct Case {
    const char* what;
    u16 value;
    u32 fighter;
  };
  const Case cases[] = {{"all ones", 0xFFFF, 1},
                        {"most negative", 0x8000, 1},
                        {"largest", 0x7FFF, 1},
                        {"zero", 0, 1},
                        {"not a fighter", 0x1234, 0}};
  Bench b;
  rt::Cpu& c = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // A halfword with its top bit set, such as 0x8000, shows whether the conversion extends the
    // sign.
    rt::write16(c, kParams + 0x04, k.value);
    rt::write32(c, kAnswers, k.fighter);
    rt::write16(c, kR + 0xC4, 0);
    // The two callbacks differ in which register brings the object at 0x80A60000, r6 here and r5
    // below. 0x11, 0x22 and 0x33 are fillers for the other registers.
    testing::expect_clean_check(b.bench, b.counts, "struck in r6", kStruckA, {0x11, kR, 0x22, 0x80A60000});
    // Cleared again because the first callback may have changed it, and both must start from zero.
    rt::write16(c, kR + 0xC4, 0);
    testing::expect_clean_check(b.bench, b.counts, "struck in r5", kStruckB, {0x11, kR, 0x80A60000, 0x33});
  });
}

TEST(CastleFloatsLockstep, WindStrengthAndCameraValue) {
  struct Case {
    const char* what;
    f64 value;
  };
  // 1.0 / 3.0 needs more bits than a single holds, while f64(1.0f / 3.0f) is already a single, so
  // the pair exposes rounding done too early. 1e-300 and 1e300 lie outside single range on either
  // side.
  const Case cases[] = {{"zero", 0.0},
                        {"0.7", 0.7},
                        {"largest draw", 0.999999940395355},
                        {"a third", 1.0 / 3.0},
                        {"single one third", f64(1.0f / 3.0f)},
                        {"negative", -0.25},
                        {"tiny", 1e-300},
                        {"NaN", std::numeric_limits<f64>::quiet_NaN()},
                        {"huge", 1e300}};
  Bench b;
  rt::Cpu& c = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Both stubs answer with the same value, so one table serves the strength and the camera
    // value.
    rt::write64(c, kAnswers + 8, std::bit_cast<u64>(k.value));
    rt::write64(c, kAnswers + 16, std::bit_cast<u64>(k.value));
    // 0x80 is the most negative signed byte. The byte is rewritten before each run, so no run
    // depends on what the previous one stored.
    for (const u8 phase : {u8(0), u8(1), u8(0x80)}) {
      rt::write8(c, 0x804D45E4, phase);
      c.regs.fpscr = 0;
      testing::expect_clean_check(b.bench, b.counts, "strength", kWindDraw, {});
    }
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, "camera value", kCamValue, {});
  });
}

}  // namespace
}  // namespace stage_grcastle_floats_lockstep_test
}  // namespace korv::game::stage_grcastle_floats_lockstep_test
