// The quarnth stage's element physics step in lockstep against guest code
// written from its steps, in both floating-point modes: the per-element
// updates and their result, the fall, the chain springs and their square
// roots, members coming loose, the coincidence guard, the repulsion's clamp
// and the attraction band, the blocks, the anchors and the step limits.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Lays out small tables of elements in guest memory and runs the step function on them through a
// lockstep bench, failing on any mismatch the bench reports. Each case holds its elements, tuning
// values and points, and run writes these to fixed guest addresses on a fresh bench before its one
// check. Two guest addresses get ports that answer from memory words instead of doing real work,
// so those words must be filled before the check.
const korv::testing::GuestCode& guest_code_stage_grquarnth_physics_lockstep();

namespace korv::game::stage_grquarnth_physics_lockstep_test {
namespace {

constexpr u32 kStep = 0x801DB3CC, kTable = 0x8049F170, kParams = 0x80720000, kConst = 0x80700000;
constexpr u32 kUpdates = 0x80700100, kRandi = 0x80700200;
constexpr u32 kSda2 = 0x804DF9E0, kSda = 0x804DB6A0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The mask keeps the read inside the 128 bytes from kUpdates, which end below kRandi whatever
// index arrives in gpr[4]. Only entries 0 to 19 are filled by run.
void element_update(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kUpdates + 4 * (c.regs.gpr[4] & 31)); }
void randi(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kRandi); }

// The index must stay below 20: run writes at kTable + 36 * index with no check, and it clears
// just 20 slots beforehand.
struct Element {
  u32 index;
  u8 state;
  f32 x, y, size;
};

struct Case {
  std::string what;
  std::vector<Element> elements;
  std::vector<f32> params;  // +108 .. +136 in steps of 4
  std::vector<f32> points;  // edges then anchors, 12 singles
  // The default lies outside the 0 to 19 that run compares against, so a case that leaves it alone
  // has every update return zero.
  u32 reporting = 99;       // the index whose update returns nonzero
};

const std::vector<f32> kParamsPlain = {3.0f, 1.2f, 1.1f, 0.7f, 0.0f, 0.3f, 0.25f, 1.5f};
// Four x, y, z triples. The last two, (0, 8) and (28, 8.5), are where elements 0 and 6 of the
// hanging chain sit, so that chain starts with its ends exactly on the anchors.
const std::vector<f32> kPointsPlain = {-2.0f, 1.0f, 0, 30.0f, 1.5f, 0, 0.0f, 8.0f, 0, 28.0f, 8.5f, 0};

void run(const Case& c) {
  game::testing::LockstepBench b;
  b.load(guest_code_stage_grquarnth_physics_lockstep());
  b.register_unit("vantor/gr/grquarnth");
  b.register_port(0x801DB088, element_update, rt::return_kind::r3);
  b.register_port(0x80380580, randi, rt::return_kind::r3);
  rt::Cpu& cpu = b.cpu();
  cpu.regs.gpr[2] = kSda2;
  cpu.regs.gpr[13] = kSda;
  const auto single = [&](u32 a, f32 v) { rt::write32(cpu, a, std::bit_cast<u32>(v)); };
  // Guest memory is big-endian, so the high word goes first: 1.0 is stored as 0x3FF00000 followed
  // by zero.
  const auto dbl = [&](u32 a, f64 v) {
    const u64 w = std::bit_cast<u64>(v);
    rt::write32(cpu, a, u32(w >> 32));
    rt::write32(cpu, a + 4, u32(w));
  };
  dbl(kConst + 0, 0.5);
  dbl(kConst + 8, 3.0);
  single(kConst + 16, 0.0f);
  single(kConst + 20, 2.0f);
  dbl(kConst + 24, 0.001);
  // Not a duplicate of the double just above: 0.001 rounds differently in each width, so each must
  // be stored in its own.
  single(kConst + 32, 0.001f);
  dbl(kConst + 40, 1.0);
  dbl(kConst + 48, 2.0);
  dbl(kConst + 56, 0.9);
  for (u32 k = 0; k < 20; ++k) rt::write32(cpu, kUpdates + 4 * k, k == c.reporting ? 5 : 0);
  rt::write32(cpu, kRandi, 17);
  rt::write32(cpu, 0x804D6990, kParams);
  for (u32 k = 0; k < c.params.size(); ++k) single(kParams + 108 + 4 * k, c.params[k]);
  // Twelve singles take 48 bytes, from 0x8049F140 up to exactly kTable. A thirteenth would land in
  // element 0 and be wiped by the clearing below.
  for (u32 k = 0; k < c.points.size(); ++k) single(0x8049F140 + 4 * k, c.points[k]);
  // Clearing comes before the elements are written, so slots a case doesn't list keep state 0, as
  // index 2 does in the broken chain, and the unset words at +4, +28 and +32 are zero.
  for (u32 i = 0; i < 20; ++i)
    for (u32 o = 0; o < 36; o += 4) rt::write32(cpu, kTable + 36 * i + o, 0);
  for (const Element& e : c.elements) {
    const u32 a = kTable + 36 * e.index;
    rt::write8(cpu, a, e.state);
    single(a + 8, e.x);
    single(a + 12, e.y);
    single(a + 16, 0.375f);
    single(a + 20, -0.625f);
    single(a + 24, e.size);
  }
  cpu.regs.gpr[3] = 0x80600000;
  const auto r = b.check(kStep);
  // Without this, a run that compared nothing would have an empty mismatch list and pass.
  EXPECT_GT(r.checks, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

TEST(StageGrquarnthPhysicsLockstep, StepsAsTheGuest) {
  std::vector<Case> cases = {
      {"empty table", {}, kParamsPlain, kPointsPlain},
      {"a hanging chain",
       {{0, 1, 0, 8, 1},
        {1, 1, 4.1f, 6.3f, 1},
        {2, 4, 9.7f, 5.1f, 1.1f},
        {3, 1, 14.2f, 4.4f, 0.9f},
        {4, 1, 18.8f, 5.3f, 1},
        {5, 1, 23.3f, 6.9f, 1.2f},
        {6, 1, 28, 8.5f, 1}},
       kParamsPlain,
       kPointsPlain,
       3},
      {"a broken chain",
       {{0, 1, 0, 8, 1},
        {1, 1, 4.1f, 6.3f, 1},
        {3, 1, 14.2f, 4.4f, 0.9f},
        {4, 4, 18.8f, 5.3f, 1},
        {5, 1, 23.3f, 6.9f, 1.2f}},
       kParamsPlain,
       kPointsPlain},
      {"free elements in the band and near",
       {{7, 1, 5, 3, 1},
        {8, 1, 6.1f, 3.2f, 0.8f},
        {9, 1, 7.7f, 2.9f, 1.3f},
        {10, 3, 5.5f, 4.4f, 1},
        {11, 1, 12, 1, 0.5f},
        {12, 1, 13.4f, 1.1f, 0.6f}},
       kParamsPlain,
       kPointsPlain,
       8},
      {"coincident pair", {{7, 1, 3, 3, 1}, {8, 1, 3, 3, 1}, {2, 1, 3, 3, 1}}, kParamsPlain, kPointsPlain},
      {"into the blocks",
       {{7, 1, -3, 1.5f, 1}, {8, 1, -2.5f, 0.5f, 1}, {9, 1, 31, 2, 1}, {10, 1, 29.9f, 1, 1}, {11, 1, -5, -5, 1}},
       {3.0f, 1.2f, 1.1f, 0.7f, 0.0f, 0.3f, 2.25f, 0.5f},
       kPointsPlain},
      {"NaNs",
       {{7, 1, kNaN, 3, 1}, {8, 1, 3, kNaN, 1}, {9, 1, 4, 4, kNaN}, {1, 1, kNaN, 1, 1}},
       kParamsPlain,
       kPointsPlain},
  };
  // Fills all 20 slots. Elements 3, 10 and 17 get state 3, element 4 gets state 4 and the rest
  // state 1. For i = 10, x is 14.3, y is 1.37 because 100 % 9 is 1, and the size is 0.5.
  Case dense{"dense", {}, kParamsPlain, kPointsPlain, 11};
  for (u32 i = 0; i < 20; ++i)
    dense.elements.push_back({i,
                              u8(i == 4       ? 4
                                 : i % 7 == 3 ? 3
                                              : 1),
                              1.43f * f32(i), 1.0f + 0.37f * f32(i * i % 9), 0.5f + 0.09f * f32(i % 5)});
  cases.push_back(dense);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) { run(c); });
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_physics_lockstep_test
