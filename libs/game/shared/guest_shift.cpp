/*
 * Picks the shift helper out of the caller's unnamed callees by address range, then calls it at
 * site k with the operands in registers.
 */
#include "game/shared/guest_shift.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/cpu_host.h"

namespace korv::game {

namespace {

constexpr u32 kHelpersFirst = 0x80322A08;
constexpr u32 kHelpersEnd = 0x80323000;

}  // namespace

u64 shift_right_from(rt::Cpu& cpu, const UnnamedCallees& callees, u32 k, u64 value, u32 count) {
  u32 n = 0;
  while (n < callees.count && (callees.targets[n] < kHelpersFirst || callees.targets[n] >= kHelpersEnd)) ++n;
  // vozaz does not return, so below this n is a valid index into targets.
  if (n == callees.count) [[unlikely]]
    vozaz(fmt::format("{}: its guest code holds no call of the 64-bit shift",
                      rt::describe_address(cpu, callees.function)));
  // High word first: 0x100000002 goes in as r3 = 1, r4 = 2.
  cpu.regs.gpr[3] = u32(value >> 32);
  cpu.regs.gpr[4] = u32(value);
  cpu.regs.gpr[5] = count;
  call_unnamed(cpu, callees, n, k);
  return (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4];
}

}  // namespace korv::game
