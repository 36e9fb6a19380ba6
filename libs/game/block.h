#pragma once
// Block-dispatched ports: the guest function run as a loop over the guest
// address of its current basic block, on the guest register file, with the
// guest's own prologue and epilogue stores. These helpers are the pieces
// every such port shares: the frame-opening store, saved-register slots, the
// exit rule at the guest's return, and the stop for an address that is none
// of its blocks.
#include "ppc/fp_bits.h"
#include "rt/call.h"
#include "rt/saved_slots.h"

namespace korv::game {

// The port was entered at (or continued to) an address that is none of its
// blocks: "internal error: entered unreachable code: {function}: no block at {pc:#x}".
[[noreturn]] void no_block(const char* function, u32 pc);

// stwu r1, -size(r1): the bytes below the old r1 are newly claimed, the back
// chain is stored, r1 moves.
inline void open_frame(rt::Cpu& cpu, u32 size) {
  const u32 old = cpu.regs.gpr[1];
  const u32 sp = old - size;
  rt::reset_stack_range(cpu, sp, old);
  rt::write32(cpu, sp, old);
  cpu.regs.gpr[1] = sp;
}

// stw rN, offset(r1) / stmw rFirst, offset(r1) / stfd fN, offset(r1) of
// callee-saved registers (r0 holding LR included), as the stack checks see them.
inline void save_gpr(rt::Cpu& cpu, u32 n, u32 offset) {
  const u32 ea = cpu.regs.gpr[1] + offset;
  rt::write32(cpu, ea, cpu.regs.gpr[n]);
  if (cpu.saved_checks) [[unlikely]]
    rt::note_saved_gpr_store(cpu, n, ea);
}
inline void save_gprs(rt::Cpu& cpu, u32 first, u32 offset) {
  const u32 start = cpu.regs.gpr[1] + offset;
  for (u32 r = first, ea = start; r < 32; ++r, ea += 4) rt::write32(cpu, ea, cpu.regs.gpr[r]);
  if (cpu.saved_checks) [[unlikely]]
    rt::note_gpr_save(cpu, start, first, 128 - 4 * first);
}
inline void save_fpr(rt::Cpu& cpu, u32 n, u32 offset) {
  const u32 ea = cpu.regs.gpr[1] + offset;
  rt::write64(cpu, ea, ppc::bits_of(cpu.regs.fpr[n].ps0));
  if (cpu.saved_checks && n >= 14) [[unlikely]]
    rt::note_fpr_save(cpu, ea, n);
}

// lwz rN, offset(r1) / lmw rFirst, offset(r1) / lfd fN, offset(r1) restoring
// them (lfd sets only the first half).
inline u32 read_slot(rt::Cpu& cpu, u32 ea) {
  if (cpu.watch_on) [[unlikely]]
    return rt::read_saved_slot<u32>(cpu, ea);
  return rt::read32(cpu, ea);
}
inline void restore_gpr(rt::Cpu& cpu, u32 n, u32 offset) { cpu.regs.gpr[n] = read_slot(cpu, cpu.regs.gpr[1] + offset); }
inline void restore_gprs(rt::Cpu& cpu, u32 first, u32 offset) {
  for (u32 r = first, ea = cpu.regs.gpr[1] + offset; r < 32; ++r, ea += 4) cpu.regs.gpr[r] = read_slot(cpu, ea);
}
inline void restore_fpr(rt::Cpu& cpu, u32 n, u32 offset) {
  const u32 ea = cpu.regs.gpr[1] + offset;
  const u64 bits = cpu.watch_on ? rt::read_saved_slot<u64>(cpu, ea) : rt::read64(cpu, ea);
  cpu.regs.fpr[n].ps0 = ppc::double_of(bits);
}

// The usual prologue: mflr r0; stw r0, 4(r1); stwu r1, -size(r1).
inline void enter_frame(rt::Cpu& cpu, u32 size) {
  cpu.regs.gpr[0] = cpu.regs.lr;
  save_gpr(cpu, 0, 4);
  open_frame(cpu, size);
}
// The usual epilogue: lwz r0, size + 4(r1); addi r1, r1, size; mtlr r0.
inline void leave_frame(rt::Cpu& cpu, u32 size) {
  restore_gpr(cpu, 0, size + 4);
  cpu.regs.gpr[1] += size;
  cpu.regs.lr = cpu.regs.gpr[0];
}

// The guest's return (blr) with the LR the port was entered with: back to the
// caller when LR still points there (low two bits ignored), otherwise on to
// LR as a tail call. The port returns after either.
inline void leave_block_port(rt::Cpu& cpu, u32 entry_lr) {
  const u32 lr = cpu.regs.lr & ~3u;
  if (lr != (entry_lr & ~3u)) rt::tail_call_guest(cpu, lr);
}

// A block-dispatched port's usual frame whole: the prologue above with
// rFirst-r31 saved at r1 + offset (first 32: none), and at the end the
// registers back, the epilogue and the exit rule.
struct SavedFrame {
  u32 entry_lr;
  u32 size;
  u32 first;
  u32 offset;
};
inline SavedFrame enter_saved_frame(rt::Cpu& cpu, u32 size, u32 first, u32 offset) {
  const SavedFrame frame{cpu.regs.lr, size, first, offset};
  enter_frame(cpu, size);
  if (first < 32) save_gprs(cpu, first, offset);
  return frame;
}
// The same frame with rFirst-r31 saved by single stores from the frame's top
// down (stw r31, size - 4(r1); stw r30, size - 8(r1); ...): the slots an stmw
// would fill, so that leave_saved_frame restores them.
inline SavedFrame enter_frame_saving_each(rt::Cpu& cpu, u32 size, u32 first) {
  const SavedFrame frame{cpu.regs.lr, size, first, size - 4 * (32 - first)};
  enter_frame(cpu, size);
  for (u32 n = 31; n >= first; --n) save_gpr(cpu, n, frame.offset + 4 * (n - first));
  return frame;
}
// The registers back and the epilogue, without the exit rule: what a tail
// call out of the function does before its branch.
inline void close_saved_frame(rt::Cpu& cpu, const SavedFrame& frame) {
  if (frame.first < 32) restore_gprs(cpu, frame.first, frame.offset);
  leave_frame(cpu, frame.size);
}
inline void leave_saved_frame(rt::Cpu& cpu, const SavedFrame& frame) {
  close_saved_frame(cpu, frame);
  leave_block_port(cpu, frame.entry_lr);
}

}  // namespace korv::game
