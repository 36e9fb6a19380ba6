// The attack capsule commands in lockstep against guest code written from
// their steps, in both floating-point modes: command words drawn at random
// over every field, with open and closed capsules, the conditional form with
// its gate, the part translation and the process priority.
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub25b_lockstep.h"
#include "sub25c_scene.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub25c_capsule_commands();
const korv::testing::GuestCode& guest_code_sub25c_second_set();
const korv::testing::GuestCode& guest_code_sub25c_capsule_callees();
const korv::testing::GuestCode& guest_code_sub25c_bone_index();
const korv::testing::GuestCode& guest_code_sub25c_after_capsule();

namespace korv::game::sub25c_tests {
namespace {

constexpr u32 kLog = 0x80510000, kAnswers = 0x80512000, kParts = 0x80480000, kProc = 0x80490000;

void load(testing::LockstepBench& bench) {
  bench.load(guest_code_sub25c_capsule_commands());
  bench.load(guest_code_sub25c_second_set());
  bench.load(guest_code_sub25c_capsule_callees());
  bench.load(guest_code_sub25c_bone_index());
  bench.load(guest_code_sub25c_after_capsule());
  bench.register_unit("vantor/ft/ftaction");
}

// The fighter with patterned capsules, the parts table and the constants of
// the guest code; the script's words from `rng`.
void scene(rt::Cpu& cpu, std::mt19937& rng, u32 proc_priority) {
  rt::write32(cpu, kLog, kLog + 0x100);
  rt::write64(cpu, 0x80520000, 0x4330000080000000ull);
  rt::write64(cpu, 0x80520008, 0x4330000000000000ull);
  rt::write32(cpu, 0x80520010, 0x3B7FFBCE);
  rt::write32(cpu, kGObj + 0x2C, kFighter);
  rt::write32(cpu, kState + 8, kScript);
  for (u32 i = 0; i < 12; ++i) {
    const u32 c = kFighter + 0x914 + 0x138 * i;
    for (u32 o = 0; o < 0x138; o += 4) rt::write32(cpu, c + o, rng());
    rt::write32(cpu, c + 0x0, rng() % 3 ? 0 : rng() % 4);
    rt::write32(cpu, c + 0x4, rng() % 8);
  }
  rt::write8(cpu, kFighter + 0x2219, u8(rng()));
  rt::write32(cpu, kFighter + 0x1198, rng() % 2 ? 0 : rng());
  rt::write32(cpu, kFighter + 0x5E8, kParts);
  for (u32 p = 0; p < 0x100; ++p) rt::write32(cpu, kParts + 16 * p, rng());
  rt::write32(cpu, 0x804D7838, proc_priority ? kProc : 0);
  rt::write8(cpu, kProc + 0xC, u8(proc_priority));
  rt::write32(cpu, kAnswers + 4 * 34, rng() % 0x100);
  for (u32 w = 0; w < 8; ++w) rt::write32(cpu, kScript + 4 * w, rng());
  cpu.regs.gpr[3] = kGObj;
  cpu.regs.gpr[4] = kState;
}

TEST(Sub25cCapsuleLockstep, RandomCommandWords) {
  struct Command {
    u32 addr, opcode;
    u32 index_mask;  // bits of word 0 forced to 0 so the index stays in the fighter
  };
  const Command commands[] = {
      {0x8007121C, 0x0B, 0x03000000},  // capsule index 0-1 of bits 6-8 kept below 4
      {0x8007162C, 0x0C, 0x03000000}, {0x8007169C, 0x0D, 0x03000000},
      {0x80071708, 0x0E, 0x03FFFFE0},  // capsule index bits 6-29 below 8
      {0x80071E04, 0x0F, 0x03000000},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    std::mt19937 rng(2512);
    for (const Command& c : commands) {
      for (u32 n = 0; n < 24; ++n) {
        const u32 priority = n % 4 == 0 ? 0 : n % 4 == 1 ? 9 : n % 4 == 2 ? 10 : 200;
        SCOPED_TRACE(fmt::format("mode {} {:#x} case {}", int(mode), c.addr, n));
        testing::LockstepBench bench;
        load(bench);
        rt::Cpu& cpu = bench.cpu();
        scene(cpu, rng, priority);
        const u32 w0 = (c.opcode << 26) | (rt::read32(cpu, kScript) & 0x03FFFFFF & ~c.index_mask);
        rt::write32(cpu, kScript, w0);
        // Open capsules with the command's id now and then, to reach the rewrite.
        if (c.addr == 0x8007121C && n % 3 == 0) {
          const u32 capsule = kFighter + 0x914 + 0x138 * ((w0 >> 23) & 7);
          rt::write32(cpu, capsule + 0x0, 2);
          rt::write32(cpu, capsule + 0x4, (w0 >> 20) & 7);
        }
        sub25b_tests::expect_clean(bench, c.addr);
      }
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub25c_tests
