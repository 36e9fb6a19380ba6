// The CPU player's core step entered at one of its later blocks, in
// lockstep with the guest code of its steps: the first floor probe leaves
// by a jump to the block after a situation test, with that test's answer in
// r3, and the step goes on from there (the mode taken, kept or none, the
// approach field, the requested mode) as the interpreted code does.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/bl_scan.h"
#include "rt/call.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cpu_core_step_lockstep();

namespace korv::game::cpu_core_step_entry_lockstep_test {
namespace {

constexpr u32 kCore = 0x800ADE48;
constexpr u32 kFighter = 0x80A00000;
constexpr u32 kCheckFloor = 0x8004F008, kApproach = 0x800B732C, kTest13 = 0x800A3710, kRequestOk = 0x800A3554;

// Where the probe jumps to and what it leaves in r3.
u32 g_jump_to = 0, g_answer = 0;
void jumps_on(rt::Cpu& c) {
  c.regs.gpr[3] = g_answer;
  rt::set_pending_jump(c, g_jump_to);
}
void refuses(rt::Cpu& c) { c.regs.gpr[3] = 0; }

// The block after the guest code's call of target.
u32 after_call_of(rt::Cpu& cpu, u32 target) {
  const korv::testing::GuestCode& code = guest_code_cpu_core_step_lockstep();
  return rt::scan_bl(cpu, code.base, code.base + u32(code.bytes.size()), target, 0).return_address;
}

TEST(CpuCoreStepEntryLockstep, GoesOnFromTheBlockItIsSentTo) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_cpu_core_step_lockstep());
  bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
  bench.register_port(kCheckFloor, jumps_on, rt::return_kind::r3);
  bench.register_port(kRequestOk, refuses, rt::return_kind::r3);
  rt::Cpu& cpu = bench.cpu();
  cpu.strict = false;
  rt::write32(cpu, 0x804D87D8, 0);
  const struct {
    std::string what;
    u32 after;  // the callee whose block is entered
    u32 answer, mode, requested, bits;
  } cases[] = {
      {"the ledge test applies", kTest13, 1, 0, 0, 0x00},
      {"the ledge test does not, mode 14 kept", kTest13, 0, 14, 0, 0x00},
      {"the ledge test does not, nothing requested", kTest13, 0, 0, 0, 0x00},
      {"the ledge test does not, a request refused", kTest13, 0, 0, 12, 0x00},
      {"an approach of 6 into the field", kApproach, 6, 0, 0, 0xFF},
      {"an approach of 0 into the field", kApproach, 0, 13, 0, 0x18},
      {"the request agreed", kRequestOk, 1, 0, 12, 0x00},
      {"the request refused", kRequestOk, 0, 0, 12, 0x00},
  };
  for (const auto& c : cases) {
    g_jump_to = after_call_of(cpu, c.after);
    g_answer = c.answer;
    rt::write32(cpu, kFighter + 0x1AA0, c.mode);
    rt::write32(cpu, kFighter + 0x1AA8, c.requested);
    rt::write32(cpu, kFighter + 0x1974, 0);
    rt::write8(cpu, kFighter + 0x1B80, u8(c.bits));
    testing::expect_clean_check(bench, checked, c.what, kCore, {kFighter});
  }
}

}  // namespace
}  // namespace korv::game::cpu_core_step_entry_lockstep_test
