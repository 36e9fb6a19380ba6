#pragma once
// The frame of a block-dispatched port whose guest prologue saves
// floating-point registers as well: LR at the caller's r1 + 4, the frame
// opened, f31 down to fFirst stored as doubles from r1 + fpr_top downward,
// then rFirst..r31 from r1 + gpr_offset upward (first 32: none); at the end
// all of them back, the frame closed and the exit rule of block.h.
#include "game/block.h"

namespace korv::game {

struct FloatSavedFrame {
  u32 entry_lr;
  u32 size;
  u32 first_fpr;
  u32 fpr_top;
  u32 first_gpr;
  u32 gpr_offset;
};

inline FloatSavedFrame enter_float_saved_frame(rt::Cpu& cpu, u32 size, u32 first_fpr, u32 fpr_top, u32 first_gpr,
                                               u32 gpr_offset) {
  const FloatSavedFrame frame{cpu.regs.lr, size, first_fpr, fpr_top, first_gpr, gpr_offset};
  enter_frame(cpu, size);
  for (u32 n = 31; n >= first_fpr; --n) save_fpr(cpu, n, fpr_top - 8 * (31 - n));
  if (first_gpr < 32) save_gprs(cpu, first_gpr, gpr_offset);
  return frame;
}

inline void leave_float_saved_frame(rt::Cpu& cpu, const FloatSavedFrame& frame) {
  for (u32 n = 31; n >= frame.first_fpr; --n) restore_fpr(cpu, n, frame.fpr_top - 8 * (31 - n));
  if (frame.first_gpr < 32) restore_gprs(cpu, frame.first_gpr, frame.gpr_offset);
  leave_frame(cpu, frame.size);
  leave_block_port(cpu, frame.entry_lr);
}

}  // namespace korv::game
