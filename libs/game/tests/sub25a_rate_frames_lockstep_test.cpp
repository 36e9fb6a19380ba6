// The rate setters and frame queries in lockstep against guest code written
// from their steps, in both floating-point modes: rates that are not singles,
// NaNs and signed zeros in the rate and the blend length, c1 matched or not,
// and the current frame that leaves f1 as the caller had it.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Each test hands one function address and a table of inputs to a shared runner. For every case
// the runner builds a new bench, loads three blocks of guest code, lays out a fighter with three
// parts in guest memory, sets r3 and f1, and lets the bench check the function. The whole table
// runs once per floating-point mode, and console semantics are put back at the end because the
// mode is set apart from the bench and would carry over into later tests. No case names an
// expected result; it passes when the bench reports no mismatch.
const korv::testing::GuestCode& guest_code_sub25a_rate_frames();
const korv::testing::GuestCode& guest_code_sub25a_rate_frames_callees();
const korv::testing::GuestCode& guest_code_sub25a_foreach_anim();

namespace korv::game::sub25a_rate_frames_lockstep_test {
namespace {

constexpr u32 kSetRateBoth = 0x8006F0FC;
constexpr u32 kSetAnimRate = 0x8006F190;
constexpr u32 kCurrentFrame = 0x8006F3DC;
constexpr u32 kEndFrame = 0x8006F484;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kParts = 0x80620000;
constexpr u32 kKindRecords = 0x80630000;
constexpr u32 kSkeletonRoot = 0x80640000;
constexpr u32 kBlendRoot = 0x80640100;
constexpr u32 kState = 0x80641000;
constexpr u32 kLog = 0x80700000;

// f1 is a double so that values no single can hold reach the function, while blend and c1 go to
// memory as single bits. part_flags and state apply to the third part only, and a state of 0 means
// its joint has no animation state.
struct Case {
  const char* name;
  f64 f1;
  f32 blend, c1;
  u8 record_only;
  u8 part_flags;
  u32 state;
};

void run(u32 fn, const std::vector<Case>& cases) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      testing::LockstepBench b;
      b.load(guest_code_sub25a_rate_frames());
      b.load(guest_code_sub25a_rate_frames_callees());
      b.load(guest_code_sub25a_foreach_anim());
      b.register_unit("vantor/ft/ftanim");
      rt::Cpu& cpu = b.cpu();
      rt::write32(cpu, kGObj + 0x28, kSkeletonRoot);
      rt::write32(cpu, kGObj + 0x2C, kFighter);
      rt::write32(cpu, kFighter + 0x4, 1);
      rt::write32(cpu, kFighter + 0x5E8, kParts);
      rt::write32(cpu, kFighter + 0x8AC, kBlendRoot);
      rt::write32(cpu, kFighter + 0x8A4, std::bit_cast<u32>(c.blend));
      rt::write8(cpu, kFighter + 0x2223, c.record_only);
      rt::write32(cpu, 0x804D829C, std::bit_cast<u32>(c.c1));
      // The part count is found in two steps: the table pointer leads to an array indexed by kind,
      // here kind 1 at offset 4, and the record found there holds the count, 3, at offset 8.
      rt::write32(cpu, 0x804D6544, kKindRecords);
      rt::write32(cpu, kKindRecords + 4, kKindRecords + 0x100);
      rt::write32(cpu, kKindRecords + 0x108, 3);
      for (u32 i = 0; i < 3; ++i) {
        rt::write32(cpu, kParts + 16 * i, kSkeletonRoot + 0x200 * (i + 1));
        // The first two parts carry 0xC0, which is not eligible, so a search for a frame must pass
        // both before the case's own flags decide.
        rt::write8(cpu, kParts + 16 * i + 8, i == 2 ? c.part_flags : 0xC0);
      }
      rt::write32(cpu, kSkeletonRoot + 0x600 + 0x7C, c.state);
      // The bits of 30.5f, the frame a matched blend length should lead to.
      rt::write32(cpu, kState + 4, 0x41F40000);
      rt::write32(cpu, kBlendRoot + 0x60, 0x40E80000);
      rt::write32(cpu, kBlendRoot + 0x64, 0x42C80000);
      rt::write32(cpu, kSkeletonRoot + 0x64, 0x7FC00001);
      rt::write32(cpu, kLog, 0);
      cpu.regs.gpr[3] = kGObj;
      cpu.regs.fpr[1].ps0 = c.f1;
      // -5.0 occurs as f1 in none of the tables, so the two halves of the register cannot be
      // mistaken for each other.
      cpu.regs.fpr[1].ps1 = -5.0;
      const auto r = b.check(fn);
      // Without this, a run that compared nothing would pass with an empty mismatch list.
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// A single keeps the top 23 of the 52 fraction bits, so the low 0x123 is lost in a conversion
// while the set bit above it survives.
const f64 kDoubleNaN = std::bit_cast<f64>(0x7FF8000400000123ull);  // quiet, payload partly below single precision

// 1e300 and 1e-300 lie beyond the two ends of the single range, and 0x7F sets every bit except the
// one that selects recording.
const std::vector<Case> kRates = {
    {"1.1 not a single", 1.1, 0, 0, 0x00, 0, 0},      {"recorded only", 1.1, 0, 0, 0x80, 0, 0},
    {"other bits than 0x80", 0.75, 0, 0, 0x7F, 0, 0}, {"huge rate", 1e300, 0, 0, 0x00, 0, 0},
    {"tiny rate", 1e-300, 0, 0, 0x80, 0, 0},          {"minus zero", -0.0, 0, 0, 0x00, 0, 0},
    {"NaN rate", kDoubleNaN, 0, 0, 0x00, 0, 0},       {"NaN rate recorded", kDoubleNaN, 0, 0, 0x80, 0, 0},
};

TEST(Sub25aRateFramesLockstep, SetAnimRate) { run(kSetAnimRate, kRates); }
TEST(Sub25aRateFramesLockstep, SetRateOnBothTrees) { run(kSetRateBoth, kRates); }

// The cases that keep f1 start from 1/3, 1e300 or a NaN with a long payload, none of which
// survives a trip through single precision, so even a harmless looking reload would change the
// bits.
TEST(Sub25aRateFramesLockstep, CurrentFrame) {
  run(kCurrentFrame, {
                         {"blend running", 0.5, 4.0f, 0.0f, 0, 0x40, kState},
                         {"c1 matched, eligible state", 0.5, 2.5f, 2.5f, 0, 0x40, kState},
                         {"minus zero equals c1 zero", 0.5, -0.0f, 0.0f, 0, 0x40, kState},
                         {"NaN length never matches", 0.5, kNaN, kNaN, 0, 0x40, kState},
                         {"no state: f1 kept", 1.0 / 3.0, 0.0f, 0.0f, 0, 0x40, 0},
                         {"driven part: f1 kept", 1e300, 0.0f, 0.0f, 0, 0x44, kState},
                         {"no animation part", kDoubleNaN, 0.0f, 0.0f, 0, 0xC0, kState},
                     });
}

// 1e-40 is below the smallest normal single but not zero, so a compare that flushed denormals
// would wrongly take it for no blend.
TEST(Sub25aRateFramesLockstep, EndFrame) {
  run(kEndFrame, {
                     {"no blend", 0.0, 0.0f, 0.0f, 0, 0, 0},
                     {"minus zero is no blend", 0.0, -0.0f, 0.0f, 0, 0, 0},
                     {"blend", 0.0, 3.0f, 0.0f, 0, 0, 0},
                     {"NaN is a blend", 0.0, kNaN, 0.0f, 0, 0, 0},
                     {"denormal length", 0.0, 1e-40f, 0.0f, 0, 0, 0},
                 });
}

}  // namespace
}  // namespace korv::game::sub25a_rate_frames_lockstep_test
