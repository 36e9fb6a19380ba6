#pragma once
// The instructions that touch FPSCR or CR from floating point. Arithmetic
// never updates FPSCR, and nothing here recomputes FEX or VX; the rounding
// bits have no effect on any operation.
#include "base/inline.h"
#include "ppc/fp_compare.h"
#include "rt/regs.h"

namespace korv::ppc {

namespace detail {
KORV_ALWAYS_INLINE u32 field_shift(u32 field) { return 28 - 4 * (field & 7); }
KORV_ALWAYS_INLINE u32 with_field(u32 word, u32 field, u32 nibble) {
  const u32 shift = field_shift(field);
  return (word & ~(0xFu << shift)) | ((nibble & 0xF) << shift);
}
}  // namespace detail

// fcmpu, fcmpo and the paired-single compares: the result goes to CR field
// `crf` and to the FPCC nibble of FPSCR (mask 0x0000F000), nothing else.
KORV_ALWAYS_INLINE void fcmp(rt::Regs& regs, u32 crf, f64 a, f64 b) {
  const u32 result = fcmp_result(a, b);
  regs.cr = detail::with_field(regs.cr, crf, result);
  regs.fpscr = (regs.fpscr & ~0x0000F000u) | (result << 12);
}

// With Rc set (opcodes 4, 59 and 63): CR field 1 takes FPSCR bits 0-3.
KORV_ALWAYS_INLINE void record_fpscr_in_cr1(rt::Regs& regs) { regs.cr = detail::with_field(regs.cr, 1, regs.fpscr >> 28); }

// mffs: the new ps0.
KORV_ALWAYS_INLINE f64 mffs(const rt::Regs& regs) { return double_of(0xFFF8000000000000ull | regs.fpscr); }

// mtfsf: the nibbles selected by fm (its top bit selects FPSCR bits 0-3) from
// the low word of frB.
KORV_ALWAYS_INLINE void mtfsf(rt::Regs& regs, u32 fm, f64 b) {
  u32 mask = 0;
  for (u32 field = 0; field < 8; ++field)
    if (fm & (0x80u >> field)) mask |= 0xF0000000u >> (4 * field);
  regs.fpscr = (regs.fpscr & ~mask) | (u32(bits_of(b)) & mask);
}

KORV_ALWAYS_INLINE void mtfsfi(rt::Regs& regs, u32 crf, u32 imm) { regs.fpscr = detail::with_field(regs.fpscr, crf, imm); }
KORV_ALWAYS_INLINE void mtfsb0(rt::Regs& regs, u32 bit) { regs.fpscr &= ~(0x80000000u >> (bit & 31)); }
KORV_ALWAYS_INLINE void mtfsb1(rt::Regs& regs, u32 bit) { regs.fpscr |= 0x80000000u >> (bit & 31); }

// mcrfs copies a field and clears nothing.
KORV_ALWAYS_INLINE void mcrfs(rt::Regs& regs, u32 crf_d, u32 crf_s) {
  regs.cr = detail::with_field(regs.cr, crf_d, regs.fpscr >> detail::field_shift(crf_s));
}

}  // namespace korv::ppc
