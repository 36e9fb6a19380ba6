// The fighter camera subject in lockstep against guest code written from its
// steps, in both floating-point modes: the scaled copy (also in place and
// overlapping), the reset and the update with every facing case, the focus
// refresh, and the variant pinned to the stage's top with its assert and the
// division by a zero difference.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub25b_lockstep.h"
#include "sub25c_scene.h"
#include "testing/guest_code.h"

// Compares the camera functions with their guest code on scenes built entirely in memory. The
// first test writes a Scene through set_scene and runs four entry points on it; the second leaves
// the scene out and drives the scaled copy directly through its registers. Both use the same load
// helper, take a new bench for each case, and repeat everything in the two floating-point modes,
// restoring console semantics at the end.
const korv::testing::GuestCode& guest_code_sub25c_camera();
const korv::testing::GuestCode& guest_code_sub25c_camera_callees();
const korv::testing::GuestCode& guest_code_sub25c_camera_joint();
const korv::testing::GuestCode& guest_code_sub25c_assert();

namespace korv::game::sub25c_tests {
namespace {

constexpr u32 kSda2 = 0x804DF9E0;  // r2
constexpr u32 kBox = 0x80490000, kBlock = 0x80471000, kLog = 0x80510000, kAnswers = 0x80513000;

// The inputs that vary between cases; set_scene fixes all the others. The difference blast -
// offset_y is the divisor of the function at 0x80076320, so equal values give its zero case.
struct Scene {
  f32 facing, scale;
  f32 block[6];
  f32 blast, bounds, offset_y;
};

void set_scene(rt::Cpu& cpu, const Scene& s) {
  rt::write32(cpu, kLog, kLog + 0x100);
  rt::write32(cpu, kSda2 + 0x100, f32_bits(1.0f));
  rt::write32(cpu, kSda2 + 0x104, f32_bits(-1.0f));
  rt::write32(cpu, kSda2 + 0x108, f32_bits(0.0f));
  rt::write32(cpu, kGObj + 0x2C, kFighter);
  rt::write32(cpu, kFighter + 0x890, kBox);
  rt::write32(cpu, kFighter + 0x10C, kKindData);
  rt::write32(cpu, kKindData + 0x3C, kBlock);
  // The block is reached from the fighter in two steps, +0x10C to the kind data and +0x3C to the
  // block, so all three addresses must be written before a run.
  for (u32 i = 0; i < 6; ++i) rt::write32(cpu, kBlock + 4 * i, f32_bits(s.block[i]));
  rt::write32(cpu, kFighter + 0x2C, f32_bits(s.facing));
  rt::write32(cpu, kFighter + 0x38, f32_bits(s.scale));
  rt::write32(cpu, kFighter + 0xB0, f32_bits(-12.75f));
  // 3.0e-39 is below the smallest normal float, about 1.18e-38, and the next word is a quiet NaN
  // with a payload, so the three words cover an ordinary value, a subnormal and a NaN.
  rt::write32(cpu, kFighter + 0xB4, f32_bits(3.0e-39f));
  rt::write32(cpu, kFighter + 0xB8, 0x7FC12345);
  // A fixed pattern makes a word that only one side writes stand out, which zeroed memory would
  // hide when the stored value is 0.
  for (u32 o = 0; o < 0x60; o += 4) rt::write32(cpu, kBox + o, 0x5A5A5A5A);
  // With all bits set, a flag cleared in this byte can be seen.
  rt::write8(cpu, kBox + 0xC, 0xFF);
  rt::write32(cpu, kAnswers + 4 * 20, f32_bits(s.bounds));
  rt::write32(cpu, kAnswers + 4 * 21, f32_bits(1.7f));
  rt::write32(cpu, kAnswers + 4 * 22, f32_bits(s.blast));
  rt::write32(cpu, kAnswers + 0x100, f32_bits(-3.0f));
  rt::write32(cpu, kAnswers + 0x104, f32_bits(s.offset_y));
  rt::write32(cpu, kAnswers + 0x200, f32_bits(0.5f));
  rt::write32(cpu, kAnswers + 0x204, f32_bits(-0.0f));
  rt::write32(cpu, kAnswers + 0x208, 0x00000001);
}

void load(testing::LockstepBench& bench) {
  bench.load(guest_code_sub25c_camera());
  bench.load(guest_code_sub25c_camera_callees());
  bench.load(guest_code_sub25c_camera_joint());
  bench.load(guest_code_sub25c_assert());
  bench.register_unit("vantor/ft/ftcamera");
}

TEST(Sub25cCameraLockstep, EveryFunctionEveryFacing) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Besides 1 and -1, the facings include 0.5, negative zero, NaN and 1.0000001, the next float
  // above 1, which tells an exact comparison from a tolerant one. In the first scene the pinned
  // variant's ratio is (150 - 20) / (180 - 20) = 0.8125.
  const Scene scenes[] = {
      {1.0f, 1.25f, {30.0f, 12.5f, -7.25f, 1.0e-3f, 2.0e30f, -0.0f}, 180.0f, 150.0f, 20.0f},
      {-1.0f, 0.7f, {30.0f, 12.5f, -7.25f, 1.0e-3f, 2.0e30f, -0.0f}, 180.0f, 150.0f, 20.0f},
      {0.5f, 3.0f, {1.0f, -2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, 1.0f, 2.0f, 0.1f},
      {-0.0f, 1.0f, {1.0f, -2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, -5.0f, 7.0f, 3.0f},
      {nan, 1.0f, {1.0f, -2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, 10.0f, 7.0f, 3.0f},
      {1.0000001f, 1.0f, {1.0f, -2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, 10.0f, 7.0f, 3.0f},
      {1.0f, 0.0f, {-1.0f, 2.0f, -3.0f, 4.0f, -5.0f, 6.0f}, 10.0f, 7.0f, 3.0f},
      {-1.0f, 0.0f, {-1.0f, 2.0f, -3.0f, 4.0f, -5.0f, 6.0f}, 10.0f, 7.0f, 3.0f},
      {1.0f, 1.0e-20f, {1.0e-20f, 3.0e38f, -1.0e-19f, nan, 1.0f, 2.0f}, 3.0f, 1.0f, 3.0f},  // zero difference
      {-1.0f, 2.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 1.0e30f, 3.0e38f, -1.0e30f},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Scene& s : scenes) {
      for (const u32 function : {0x80076064u, 0x800761C8u, 0x800762F4u, 0x80076320u}) {
        SCOPED_TRACE(fmt::format("mode {} facing {} scale {} function {:#x}", int(mode), s.facing, s.scale, function));
        testing::LockstepBench bench;
        load(bench);
        set_scene(bench.cpu(), s);
        // The function at 0x80076064 takes the fighter itself; the other three take the object and
        // find the fighter at its +0x2C.
        bench.cpu().regs.gpr[3] = function == 0x80076064 ? kFighter : kGObj;
        sub25b_tests::expect_clean(bench, function);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub25cCameraLockstep, ScaledCopyInPlaceAndOverlapping) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    // The last destination starts one float into the source, so the result depends on whether each
    // value is loaded before its neighbour is stored over it.
    for (const u32 destination : {0x80472000u, kBlock, kBlock + 4}) {
      for (const f32 scale : {1.5f, -0.0f, 1.0e-30f, std::numeric_limits<f32>::infinity()}) {
        SCOPED_TRACE(fmt::format("mode {} destination {:#x} scale {}", int(mode), destination, scale));
        testing::LockstepBench bench;
        load(bench);
        rt::Cpu& cpu = bench.cpu();
        // Chosen to reach the edges: 2.5e38 * 1.5 overflows a float, 1.0e-10 * 1.0e-30 is
        // subnormal, and 0 times infinity is NaN. The seventh value sits just past a six-float
        // block, where a copy shifted by one float ends.
        const f32 values[] = {1.0e-10f, -3.0f, 2.5e38f, 0.0f, 7.0f, 1.0e-40f, 9.0f};
        for (u32 i = 0; i < 7; ++i) rt::write32(cpu, kBlock + 4 * i, f32_bits(values[i]));
        cpu.regs.gpr[3] = kBlock;
        cpu.regs.gpr[4] = destination;
        // A single-precision argument fills both halves of the paired register, as a float load on
        // this processor does.
        cpu.regs.fpr[1].ps0 = f64(scale);
        cpu.regs.fpr[1].ps1 = f64(scale);
        sub25b_tests::expect_clean(bench, 0x80076018);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25c_tests
