// The segment emitter's update in lockstep against guest code written from
// its steps, in both floating-point modes: crossings and segments outside,
// chance draws, flat and near-flat segments, NaN heights and chances, and
// the single-object mode with and without its object.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the update on a bench that holds the port and guest code for the same steps, and expects
// no mismatch between them. Each combination of floating-point mode, height, chance and object
// gets its own bench, with segments, draws, record and registers written before the check. Six
// heights with five chance and object pairs in two modes make 60 runs.
const korv::testing::GuestCode& guest_code_sub36c_segment_update();
const korv::testing::GuestCode& guest_code_sub36c_to_world();
const korv::testing::GuestCode& guest_code_sub36c_randf();
const korv::testing::GuestCode& guest_code_sub36c_segment_callback();
const korv::testing::GuestCode& guest_code_sub36c_object_end();

namespace korv::game::sub36c_tests {
namespace {

constexpr u32 kUpdate = 0x801CA43C, kRecord = 0x80A81000, kLocal = 0x80A82000, kWorld = 0x80A83000;
constexpr u32 kJoint = 0x80A84000, kObject = 0x80A90000, kLog = 0x80420000, kDraws = 0x80430000;

using Segment = std::array<f32, 6>;  // p0 x y z, p1 x y z

TEST(Sub36cSegmentLockstep, UpdateMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Besides plain slopes there are a falling segment, one that rises by 0.00005, one from -0.0 to
  // 0.0 that is flat though its bits differ, one with coordinates of 1e30, and one whose ends are
  // the neighbouring floats on either side of 5.
  const std::vector<Segment> segments = {
      {0, 0, 0, 10, 10, 20},       {0, 20, 0, 0, 30, 0},        {2, 5, 4, 6, 5, 8},
      {-3, 9, 1, 7, -1, 2.5f},     {1, 5, 1, 2, 5.00005f, 3},   {0.1f, -0.0f, 0.2f, 0.3f, 0.0f, 0.7f},
      {1e30f, 1, -1e30f, -1e30f, 6, 1e30f}, {5, 4.9999995f, 5, 5, 5.0000005f, 5}};
  // 25 meets just the second segment, and -1 touches just the lower end of the fourth.
  const std::vector<f32> heights = {5.0f, 0.0f, 25.0f, -1.0f, nan, 1e-8f};
  const std::vector<f32> chances = {0.5f, 0.0f, -1.0f, nan};
  // Sixteen values allow a chance draw and a place draw for each of the eight segments.
  // 0.4999999999 is below 0.5 as a double but becomes 0.5 as a single, so comparing in the wrong
  // width would show.
  const std::vector<f64> draws = {0.25, 0.75, 0.4999999999, 0.1, 0.9, 1.0 / 3.0, 0.6, 0.05, 0.5, 0.99, 0.01, 0.3,
                                  0.2, 0.8, 0.45, 0.55};
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const f32 h : heights) {
      for (const f32 chance : chances) {
        for (const u32 object : {0u, kObject}) {
          // An object matters just for a negative chance. The negated comparison also skips NaN,
          // which chance >= 0 would let through.
          if (object && !(chance < 0.0f)) continue;
          SCOPED_TRACE(fmt::format("h {} chance {} object {:#x} mode {}", h, chance, object, int(mode)));
          // A new bench per run keeps the record, log and draw position of one run out of the
          // next.
          game::testing::LockstepBench b;
          b.load(guest_code_sub36c_segment_update());
          b.load(guest_code_sub36c_to_world());
          b.load(guest_code_sub36c_randf());
          b.load(guest_code_sub36c_segment_callback());
          b.load(guest_code_sub36c_object_end());
          b.register_unit("vantor/gr/gryelkgenerator");
          rt::Cpu& cpu = b.cpu();
          // The log's first word points just past its 16-byte head; the draws start at +8, after a
          // word set to zero.
          rt::write32(cpu, kLog, kLog + 0x10);
          rt::write32(cpu, kDraws, 0);
          for (u32 k = 0; k < draws.size(); ++k) rt::write64(cpu, kDraws + 8 + 8 * k, std::bit_cast<u64>(draws[k]));
          for (u32 i = 0; i < segments.size(); ++i)
            for (u32 k = 0; k < 6; ++k) rt::write32(cpu, kLocal + 24 * i + 4 * k, std::bit_cast<u32>(segments[i][k]));
          rt::write32(cpu, kRecord + 0x00, kLocal);
          rt::write32(cpu, kRecord + 0x04, kWorld);
          rt::write32(cpu, kRecord + 0x08, u32(segments.size()));
          rt::write32(cpu, kRecord + 0x0C, 0x80A80000 | 3);
          rt::write32(cpu, kRecord + 0x10, std::bit_cast<u32>(chance));
          rt::write32(cpu, kRecord + 0x14, object);
          cpu.regs.gpr[3] = kRecord;
          cpu.regs.gpr[4] = kJoint;
          cpu.regs.fpr[1] = {f64(h), f64(h)};
          // The calling convention has a callee preserve these registers. Distinct values,
          // different even between the two halves of a pair, let a lost or swapped restore show.
          for (u32 r = 27; r < 32; ++r) {
            cpu.regs.gpr[r] = 0x1000 * r;
            cpu.regs.fpr[r] = {f64(r) + 0.25, f64(r) + 0.5};
          }
          const auto r = b.check(kUpdate);
          // An empty mismatch list proves nothing unless something was compared.
          EXPECT_GT(r.checks, 0u);
          EXPECT_EQ(r.uninitialized, 0u);
          EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
        }
      }
    }
  }
  // The mode outlives the test, and the loop ends in host mode.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub36c_tests
