#pragma once
// The prologue and epilogue of compiled guest functions that keep a few
// non-volatile registers: LR saved, the frame opened, then stw r31 down to
// stw rFirst (highest first, rN at offset + 4 (N - first)); at the end the
// registers back, the frame closed and the return taken by the block-port
// exit rule. Functions that save with stmw use enter_saved_frame instead, or,
// in a port that opens its frame with rt::frame_enter, KeptGprs.
#include "game/block.h"

namespace korv::game {

inline SavedFrame enter_frame_saving_down(rt::Cpu& cpu, u32 size, u32 first, u32 offset) {
  const SavedFrame frame{cpu.regs.lr, size, first, offset};
  enter_frame(cpu, size);
  for (u32 n = 31; n >= first && n < 32; --n) save_gpr(cpu, n, offset + 4 * (n - first));
  return frame;
}

// stmw rFirst, offset(r1) now and lmw rFirst, offset(r1) when the scope
// ends, on every return path of a port that keeps its frame with rt::Frame
// (declared after it, so that r1 is still the frame's).
class KeptGprs {
 public:
  KeptGprs(rt::Cpu& cpu, u32 first, u32 offset) : cpu_(cpu), first_(first), offset_(offset) {
    save_gprs(cpu, first, offset);
  }
  KeptGprs(const KeptGprs&) = delete;
  KeptGprs& operator=(const KeptGprs&) = delete;
  ~KeptGprs() { restore_gprs(cpu_, first_, offset_); }

 private:
  rt::Cpu& cpu_;
  u32 first_;
  u32 offset_;
};

}  // namespace korv::game
