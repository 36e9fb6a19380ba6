#pragma once
// Quantized paired-single loads and stores (psq_l, psq_st and their indexed
// and update forms): one or two values moved between memory and a register
// pair, converted as the GQR says. The caller computes the effective address
// and does the update of rA.
#include "rt/cpu.h"

namespace korv::ppc {

using korv::u32;

// Loads register fd from addr: ps0 the value at addr, ps1 the value at
// addr + size, or 1.0 when w is set.
void psq_l(rt::Cpu& cpu, u32 addr, u32 fd, bool w, u32 gqr_index);

// Stores ps0 of register fs at addr and, unless w is set, ps1 after it.
void psq_st(rt::Cpu& cpu, u32 addr, u32 fs, bool w, u32 gqr_index);

}  // namespace korv::ppc
