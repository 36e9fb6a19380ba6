#pragma once
// The loads and stores of the SDK's hand-written paired-single routines, one
// call per guest instruction on the guest register file: quantized pairs and
// singles through GQR0 (W = 0: two floats, W = 1: ps0 alone), and the scalar
// lfs (both lanes) and stfs (ps0).
#include "base/inline.h"
#include "game/guest_data.h"
#include "ppc/quantized.h"

namespace korv::game {

KORV_ALWAYS_INLINE void psq_l0(rt::Cpu& cpu, u32 fd, u32 addr) { ppc::psq_l(cpu, addr, fd, false, 0); }
KORV_ALWAYS_INLINE void psq_l1(rt::Cpu& cpu, u32 fd, u32 addr) { ppc::psq_l(cpu, addr, fd, true, 0); }
KORV_ALWAYS_INLINE void psq_st0(rt::Cpu& cpu, u32 fs, u32 addr) { ppc::psq_st(cpu, addr, fs, false, 0); }
KORV_ALWAYS_INLINE void psq_st1(rt::Cpu& cpu, u32 fs, u32 addr) { ppc::psq_st(cpu, addr, fs, true, 0); }

KORV_ALWAYS_INLINE void lfs(rt::Cpu& cpu, u32 fd, u32 addr) {
  const f64 v = f32_at(cpu, addr);
  cpu.regs.fpr[fd] = {v, v};
}
KORV_ALWAYS_INLINE void stfs(rt::Cpu& cpu, u32 fs, u32 addr) { store_f32(cpu, addr, cpu.regs.fpr[fs].ps0); }

// A scalar single result: both lanes.
inline rt::Fpr single_result(f64 v) { return {v, v}; }

}  // namespace korv::game
