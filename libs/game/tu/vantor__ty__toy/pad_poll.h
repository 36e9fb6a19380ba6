#pragma once
// The viewer procs' four-port button poll as guest blocks: one word of each
// port's pad status (held +0 or newly pressed +8) read in turn, ports 0 to
// 3; the first nonzero word wins and its port becomes the controlling port.
// With none, the word of port 3 (0) stands and no port is made
// controlling. The blocks lie at fixed distances from the poll's port-0
// block; its test block, at start + 0x94, belongs to the proc.
#include "game/port.h"
#include "game/tu/vantor__ty__toy/addresses.h"

namespace korv::game::tu::u_vantor_ty_toy {

inline constexpr u32 kPadStride = 68;
inline constexpr u32 kPollTest = 0x94;

struct PadPoll {
  u32 start;  // the port-0 block
  u32 word;   // 0: held, 8: newly pressed
  u32 reg;    // the register that receives the word
};

// Runs the poll's block at pc and sets pc to the next; false for an
// address that is none of the poll's blocks.
inline bool pad_poll_block(Cpu& cpu, const PadPoll& p, u32& pc) {
  rt::Regs& r = cpu.regs;
  if (pc < p.start || pc >= p.start + kPollTest) return false;
  const u32 off = pc - p.start;
  // Per port: its step, its call when the word is nonzero, and where that
  // call returns (the joins of ports 0 to 2 go on to the test).
  constexpr u32 kStep[4] = {0x00, 0x2C, 0x50, 0x74};
  constexpr u32 kCall[4] = {0x20, 0x44, 0x68, 0x8C};
  constexpr u32 kJoin[4] = {0x28, 0x4C, 0x70, kPollTest};
  for (u32 port = 0; port < 4; ++port) {
    if (off == kStep[port]) {
      const u32 base = at::TUL_PadCopyStatus;
      r.gpr[4] = kPadStride * port;
      r.gpr[0] = base;
      r.gpr[3] = base + kPadStride * port;
      r.gpr[p.reg] = rt::read32(cpu, r.gpr[3] + p.word);
      ppc::cmplw(r, 0, r.gpr[p.reg], 0);
      const u32 next = port < 3 ? kStep[port + 1] : kPollTest;
      pc = p.start + (r.gpr[p.reg] != 0 ? kCall[port] : next);
      return true;
    }
    if (off == kCall[port]) {
      r.gpr[3] = port;
      pc = p.start + kJoin[port];
      rt::call_guest(cpu, at::gm_801677E8, pc);
      return true;
    }
    if (port < 3 && off == kJoin[port]) {
      pc = p.start + kPollTest;
      return true;
    }
  }
  return false;
}

// The test block's mask: r0 = word & mask, recorded in cr0.
inline bool pad_poll_test(Cpu& cpu, const PadPoll& p, u32 mask) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = ppc::record(r, r.gpr[p.reg] & mask);
  return r.gpr[0] != 0;
}

}  // namespace korv::game::tu::u_vantor_ty_toy
