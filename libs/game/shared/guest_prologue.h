#pragma once
// The frame a guest function's own prologue opens, read from its leading
// instructions, for ports written straight whose Part names neither the
// frame size nor the kept registers: stwu r1, -N(r1), then stmw rFirst,
// d(r1) or single stw r31 .. rFirst, d(r1) of callee-saved registers, and
// stfd fFirst .. f31, d(r1) of callee-saved float registers. The frame is
// opened with those stores and closed by leave_saved_frame (the registers
// back, the epilogue and the exit rule; the ports leave the float registers
// as they found them, so their slots need no reading back). Without the
// code in memory (a test without guest code) the least frame of 8 bytes
// stands in.
#include "game/block.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/saved_registers.h"

namespace korv::game {

// The callee-saved registers the prologue of `function` stores: the first
// of them and its slot, and whether one stmw stores them all; the first
// float register it stores and its slot (the others follow at 8 bytes each).
struct PrologueSaves {
  u32 first = 32;
  u32 offset = 0;
  bool multiple = false;
  u32 fpr_first = 32;
  u32 fpr_offset = 0;
};

inline PrologueSaves prologue_saves(rt::Cpu& cpu, u32 function) {
  PrologueSaves saves;
  for (u32 i = 0; i < 16; ++i) {
    const u32 insn = rt::read32(cpu, function + 4 * i);
    if (insn == 0x4E800020u) break;  // blr
    const u32 op = insn >> 26;
    const u32 rs = (insn >> 21) & 31;
    const u32 ra = (insn >> 16) & 31;
    const u32 d = u32(i32(i16(insn & 0xFFFF)));
    if (ra != 1 || rs < 14) continue;
    if (op == 54 && rs < saves.fpr_first) {  // stfd
      saves.fpr_first = rs;
      saves.fpr_offset = d;
    }
    if (op == 47) {  // stmw: the float saves found before it stay
      saves.first = rs;
      saves.offset = d;
      saves.multiple = true;
      break;
    }
    if (op == 36 && rs < saves.first) {  // stw
      saves.first = rs;
      saves.offset = d;
    }
  }
  return saves;
}

inline SavedFrame enter_with_saves(rt::Cpu& cpu, u32 size, const PrologueSaves& saves) {
  const SavedFrame frame = saves.multiple || saves.first == 32
                               ? enter_saved_frame(cpu, size, saves.first, saves.offset)
                               : enter_frame_saving_down(cpu, size, saves.first, saves.offset);
  for (u32 n = saves.fpr_first; n < 32; ++n) save_fpr(cpu, n, saves.fpr_offset + 8 * (n - saves.fpr_first));
  return frame;
}

// The frame of `size` bytes that Function is known to open, with the
// registers its prologue keeps (read once per Cpu).
template <u32 Function>
SavedFrame enter_prologue_of_size(rt::Cpu& cpu, u32 size) {
  static u64 serial = 0;
  static PrologueSaves saves;
  if (serial != cpu.serial) [[unlikely]] {
    saves = prologue_saves(cpu, Function);
    serial = cpu.serial;
  }
  return enter_with_saves(cpu, size, saves);
}

inline SavedFrame enter_own_prologue(rt::Cpu& cpu, u32 function) {
  return enter_with_saves(cpu, guest_frame_size(cpu, function), prologue_saves(cpu, function));
}

}  // namespace korv::game
