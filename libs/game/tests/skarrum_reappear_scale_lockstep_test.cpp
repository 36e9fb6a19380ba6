// The second boss's reappearing entry in lockstep against guest code written
// from its steps, in both floating-point modes: the i32 height, follow time
// and step count converted to single (rounded where a single cannot hold
// them), the scale step as (entry scale - set scale) / count in single
// precision with counts of 0, negative and large, infinities, NaNs (a
// signalling one quieted) and tiny values, and the joint marked dirty by its
// flags.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_skarrum_reappear_scale_lockstep();

namespace korv::game::skarrum_reappear_scale_lockstep_test {
namespace skarrum_reappear_scale_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kEntry = 0x80159AA4;
constexpr u32 ChangeMotionState = 0x800693AC, FirstFrame = 0x8006EBA4, NearestPos = 0x8015C208;
constexpr u32 Assert = 0x80388220, MarkDirty = 0x803732E8;
constexpr u32 kZero = 0x804DE100, kOne = 0x804DE104, kBias = 0x804DE108;
constexpr u32 kGObj = 0x80A00000, kFp = 0x80A10000, kJoint = 0x80A20000, kKindData = 0x80A30000,
              kAttrs = 0x80A31000;
constexpr u32 kOpponent = 0x00;  // answer slot: the nearest opponent's position

constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// All exponent bits are set, the top fraction bit is clear and the fraction is not zero, which
// makes this a signalling NaN.
const f32 kSignalling = std::bit_cast<f32>(0x7F800001u);

// Copies the three position words from the answer slot to the address in r4. It needs a body of
// its own because the entry uses the position it gets back; the other callees are only logged.
void nearest_stand_in(rt::Cpu& c) {
  si::logged<NearestPos, 2, 0>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, si::kAnswers + kOpponent + k));
  si::clobber_floats(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_skarrum_reappear_scale_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumwait11");
    bench.register_port(ChangeMotionState, si::logged<ChangeMotionState, 4, 3>, rt::return_kind::none);
    bench.register_port(FirstFrame, si::logged<FirstFrame, 1, 0>, rt::return_kind::none);
    bench.register_port(NearestPos, nearest_stand_in, rt::return_kind::none);
    bench.register_port(Assert, si::logged<Assert, 3, 0>, rt::return_kind::none);
    bench.register_port(MarkDirty, si::logged<MarkDirty, 1, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    si::put_single(c, kZero, 0.0f);
    si::put_single(c, kOne, 1.0f);
    // This is the double 2^52 + 2^31, used to convert an i32 without an integer conversion
    // instruction. The number with its sign bit flipped becomes the low word under 0x43300000, and
    // subtracting the bias leaves its value: 3 gives the low word 0x80000003 and then 3.0.
    rt::write64(c, kBias, 0x4330000080000000ull);
    // The entry receives only the object, so these pointers form its route to the data: the
    // fighter at +0x2C, the joint at +0x28, and the attributes through the fighter's kind data.
    rt::write32(c, kGObj + 0x2C, kFp);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kFp + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Empties the log and refills the callee-saved registers before each run, so a register that is
  // not restored shows up against its own pattern.
  void check(const std::string& what) {
    rt::write32(cpu(), si::kLog, 0);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    cpu().regs.fpr[31] = {-31.5, 31.25};
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, what, kEntry, {kGObj});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST(SkarrumReappearScaleLockstep, TheStepIsTheScaleDifferenceOverTheCount) {
  // One row of inputs: the joint's entry scale on three axes, the scale to reach, three signed
  // counts from the attributes and the joint's flag word.
  struct Case {
    const char* what;
    f32 scale[3];
    f32 set_scale;
    i32 height, follow, steps;
    u32 flags;
  };
  // Each step is (scale - set scale) / steps. With no steps, 1.5/0 gives infinity, 0/0 a NaN and
  // -0.25/0 minus infinity; the count -4 gives -0.5, -1.0 and 0.5. As singles, 16777217 rounds to
  // 16777216 and 0x7FFFFFC1 to 2^31. In the last row 3.0e38 + 3.0e38 overflows to infinity.
  const Case cases[] = {
      {"three steps, inexact", {1.0f, 2.0f, -7.0f}, 0.0f, -20, 12, 3, 0},
      {"no steps: infinities and the default NaN", {2.0f, 0.5f, 0.25f}, 0.5f, 100, 0, 0, 0x40},
      {"a negative count", {2.5f, 4.5f, -1.5f}, 0.5f, 0, -3, -4, 0x00800040},
      {"counts a single cannot hold", {3.0f, 1.0f, 0.1f}, 0.7f, 0x7FFFFFFF, 16777217, 0x7FFFFFC1, 0x02000000},
      {"the most negative counts", {0.3f, 0.2f, 0.1f}, -0.4f, std::numeric_limits<i32>::min(),
       std::numeric_limits<i32>::min(), std::numeric_limits<i32>::min(), 0},
      {"an infinite set scale", {kInf, 1.0f, -kInf}, kInf, 5, 5, 7, 0},
      {"NaN scales, one signalling", {kNaN, kSignalling, 1.0f}, 0.25f, 1, 1, 2, 0},
      {"a NaN set scale", {1.0f, 2.0f, 3.0f}, kNaN, 1, 1, 2, 0},
      {"tiny differences", {1.0e-38f, -1.0e-38f, 1.0e-45f}, 0.0f, 1, 2, 1000000, 0},
      {"huge over a small count", {3.0e38f, -3.0e38f, 0.0f}, -3.0e38f, 1, 2, 1, 0},
  };
  Bench b;
  rt::Cpu& c = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 i = 0; i < 3; ++i) si::put_single(c, kJoint + 0x2C + 4 * i, k.scale[i]);
    rt::write32(c, kJoint + 0x14, k.flags);
    si::put_single(c, kAttrs + 0xFC, k.set_scale);
    // The casts keep the two's complement bits, so -20 is stored as 0xFFFFFFEC and the entry has
    // to read it as signed.
    rt::write32(c, kAttrs + 0xF4, u32(k.height));
    rt::write32(c, kAttrs + 0xF8, u32(k.follow));
    rt::write32(c, kAttrs + 0x100, u32(k.steps));
    si::put_single(c, si::kAnswers + kOpponent, -48.5f);
    si::put_single(c, si::kAnswers + kOpponent + 4, 9.0f);
    si::put_single(c, si::kAnswers + kOpponent + 8, 3.0f);
    // The depth position is set apart from the opponent's depth of 3.0, so copying all three
    // components of the opponent's position would change it and fail the check below.
    si::put_single(c, kFp + 0xB8, 2.5f);
    b.check(k.what);
    EXPECT_EQ(rt::read32(c, kFp + 0xB8), std::bit_cast<u32>(2.5f));
    // The flag word must read 1 for every row, including those whose count is 0 or negative.
    EXPECT_EQ(rt::read32(c, kFp + 0x2200), 1u);
  });
}

}  // namespace
}  // namespace skarrum_reappear_scale_lockstep_test
}  // namespace korv::game::skarrum_reappear_scale_lockstep_test
