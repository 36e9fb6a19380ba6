// The animation and model commands in lockstep against guest code written
// from their steps, in both floating-point modes: random command words over
// every field (signed fields at both ends), and the animation frame passed on
// as it is stored, NaNs and subnormals included.
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub25b_lockstep.h"
#include "sub25c_scene.h"
#include "testing/guest_code.h"

// Runs nine command handlers on the lockstep bench, twenty script contents each, once per
// floating-point mode. Every case builds its own bench, loads the guest code again and writes its
// memory before r3 and r4 are set and the handler's address goes to expect_clean.
const korv::testing::GuestCode& guest_code_sub25c_anim_commands();
const korv::testing::GuestCode& guest_code_sub25c_anim_callees();
const korv::testing::GuestCode& guest_code_sub25c_bone_callees();
const korv::testing::GuestCode& guest_code_sub25c_colour_callees();
const korv::testing::GuestCode& guest_code_sub25c_model_byte();
const korv::testing::GuestCode& guest_code_sub25c_model_setting();

namespace korv::game::sub25c_tests {
namespace {

constexpr u32 kLog = 0x80510000;

TEST(Sub25cAnimLockstep, RandomCommandWords) {
  constexpr u32 kHandlers[] = {0x800726F4, 0x800727C8, 0x8007283C, 0x80072A5C, 0x80072ABC,
                               0x80072B94, 0x80073008, 0x800730B8, 0x80073118};
  constexpr u32 kFrames[] = {0x3F800000, 0x7FC12345, 0x7F812345, 0x00000001, 0x80000000, 0xC2F60000};
  // 0x02000000 and 0x01FFFFFF are the lowest and highest signed values of a 26-bit field under a
  // six-bit opcode; 0x80008000 and 0x7FFF7FFF are the same for a pair of halfwords.
  const u32 extremes[] = {0x00000000, 0xFFFFFFFF, 0x02000000, 0x01FFFFFF, 0x80008000, 0x7FFF7FFF};
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    // Seeding inside the mode loop gives both modes the same random words.
    std::mt19937 rng(2514);
    for (const u32 handler : kHandlers) {
      for (u32 n = 0; n < 20; ++n) {
        SCOPED_TRACE(fmt::format("mode {} {:#x} case {}", int(mode), handler, n));
        testing::LockstepBench bench;
        bench.load(guest_code_sub25c_anim_commands());
        bench.load(guest_code_sub25c_anim_callees());
        bench.load(guest_code_sub25c_bone_callees());
        bench.load(guest_code_sub25c_colour_callees());
        bench.load(guest_code_sub25c_model_byte());
        bench.load(guest_code_sub25c_model_setting());
        bench.register_unit("vantor/ft/ftaction");
        rt::Cpu& cpu = bench.cpu();
        rt::write32(cpu, kLog, kLog + 0x100);
        // As doubles these are 2^52 + 2^31 and 2^52, the usual PowerPC biases for converting
        // signed and unsigned integers.
        rt::write64(cpu, 0x80520000, 0x4330000080000000ull);
        rt::write64(cpu, 0x80520008, 0x4330000000000000ull);
        rt::write32(cpu, 0x80520010, 0x3B7FFBCE);
        rt::write32(cpu, 0x80520014, 0);
        rt::write32(cpu, kGObj + 0x2C, kFighter);
        rt::write32(cpu, kState + 8, kScript);
        rt::write32(cpu, kFighter + 0x894, kFrames[n % 6]);
        // Over the first six cases each word meets each extreme once: in case 4, word 0 takes
        // entry 4 and word 2 wraps to entry 0.
        for (u32 w = 0; w < 5; ++w) rt::write32(cpu, kScript + 4 * w, n < 6 ? extremes[(n + w) % 6] : u32(rng()));
        cpu.regs.gpr[3] = kGObj;
        cpu.regs.gpr[4] = kState;
        sub25b_tests::expect_clean(bench, handler);
      }
    }
  }
  // The mode is not part of a bench, so it must be put back for tests that run later.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25c_tests
