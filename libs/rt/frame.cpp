/*
 * Opens run-time sized guest frames and moves variadic arguments and small structures between
 * registers and guest memory. For a variadic port, va_save_registers fills the area at
 * frame.locals() that guest_va_start then points the list to.
 */
#include "rt/frame.h"

#include <bit>

namespace korv::rt {

namespace {
// CR bit 6: the caller passed floating-point arguments in registers.
constexpr u32 kCrFloatArgs = cr_bit(6);
}  // namespace

Frame frame_alloca(Cpu& cpu, u32 size) {
  const u32 old = cpu.regs.gpr[1];
  // With r1 at 0x80400100 and size 0x14, sp is 0x804000E0 and the locals start at 0x804000E8.
  const u32 sp = (old - size - 8) & ~15u;
  write32(cpu, sp, old);
  cpu.regs.gpr[1] = sp;
  return Frame(cpu, old, sp + 8);
}

void va_save_registers(const Frame& frame) {
  Cpu& cpu = frame.cpu();
  const u32 area = frame.locals();
  // The frame needs 96 bytes at locals: 32 for r3-r10, then 64 for f1-f8.
  for (u32 n = 3; n <= 10; ++n) write32(cpu, area + 4 * (n - 3), cpu.regs.gpr[n]);
  if (!(cpu.regs.cr & kCrFloatArgs)) return;
  for (u32 n = 1; n <= 8; ++n) write64(cpu, area + 32 + 8 * (n - 1), std::bit_cast<u64>(cpu.regs.fpr[n].ps0));
}

void guest_va_start(const Frame& frame, u32 list, u32 gpr, u32 fpr) {
  Cpu& cpu = frame.cpu();
  // Two integer and one floating-point named arguments give 0x02010000.
  write32(cpu, list, (gpr << 24) | ((fpr & 0xFF) << 16));
  write32(cpu, list + 4, frame.caller_sp() + 8);
  write32(cpu, list + 8, frame.locals());
}

void struct_to_regs(Cpu& cpu, u32 addr, u32 size) {
  cpu.regs.gpr[3] = read32(cpu, addr);
  if (size > 4) cpu.regs.gpr[4] = read32(cpu, addr + 4);
}

void struct_from_regs(Cpu& cpu, u32 addr, u32 size) {
  write32(cpu, addr, cpu.regs.gpr[3]);
  if (size >= 5) write32(cpu, addr + 4, cpu.regs.gpr[4]);
}

}  // namespace korv::rt
