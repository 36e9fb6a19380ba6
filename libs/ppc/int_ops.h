#pragma once
// The guest's integer and condition-register arithmetic, bit for bit: compares
// into a CR field with XER[SO], record forms, XER[CA] and XER[OV], rotates and
// the divide rules. One implementation for the interpreter and the ports
// (block-dispatched ports keep CR and XER as the guest code does).
#include "base/inline.h"
#include "rt/regs.h"

namespace korv::ppc {

inline constexpr u32 kXerSo = 0x80000000;
inline constexpr u32 kXerOv = 0x40000000;
inline constexpr u32 kXerCa = 0x20000000;

KORV_ALWAYS_INLINE u32 rotl(u32 v, u32 n) { return (v << (n & 31)) | (v >> ((32 - n) & 31)); }

// The mask of rlwinm and its kin: bits mb to me (bit 0 most significant),
// wrapping when mb > me.
KORV_ALWAYS_INLINE constexpr u32 rotate_mask(u32 mb, u32 me) {
  const u32 begin = 0xFFFFFFFFu >> mb;
  const u32 end = 0xFFFFFFFFu << (31 - me);
  return mb <= me ? (begin & end) : (begin | end);
}
KORV_ALWAYS_INLINE u32 rlwinm(u32 s, u32 sh, u32 mb, u32 me) { return rotl(s, sh) & rotate_mask(mb, me); }
KORV_ALWAYS_INLINE u32 rlwimi(u32 a, u32 s, u32 sh, u32 mb, u32 me) {
  const u32 mask = rotate_mask(mb, me);
  return (rotl(s, sh) & mask) | (a & ~mask);
}

// A CR field of a compare: LT, GT or EQ, and SO copied from XER.
KORV_ALWAYS_INLINE u32 compare_field(const rt::Regs& regs, bool lt, bool gt) {
  return (lt ? 8u : gt ? 4u : 2u) | (regs.xer >> 31);
}
KORV_ALWAYS_INLINE u32 signed_field(const rt::Regs& regs, u32 x, u32 y) {
  return compare_field(regs, i32(x) < i32(y), i32(x) > i32(y));
}
KORV_ALWAYS_INLINE u32 unsigned_field(const rt::Regs& regs, u32 x, u32 y) {
  return compare_field(regs, x < y, y < x);
}
KORV_ALWAYS_INLINE void set_cr_field(rt::Regs& regs, u32 field, u32 value) {
  const u32 shift = 28 - 4 * field;
  regs.cr = (regs.cr & ~(0xFu << shift)) | (value << shift);
}

// cmpw / cmpwi and cmplw / cmplwi into CR field `field`.
KORV_ALWAYS_INLINE void cmpw(rt::Regs& regs, u32 field, u32 a, u32 b) {
  set_cr_field(regs, field, signed_field(regs, a, b));
}
KORV_ALWAYS_INLINE void cmplw(rt::Regs& regs, u32 field, u32 a, u32 b) {
  set_cr_field(regs, field, unsigned_field(regs, a, b));
}

// The record form (Rc = 1): CR0 from the result compared with 0. Gives the
// result, so that `record(regs, a & b)` reads as the guest's `and.`.
KORV_ALWAYS_INLINE u32 record(rt::Regs& regs, u32 result) {
  regs.cr = (regs.cr & 0x0FFFFFFF) | (signed_field(regs, result, 0) << 28);
  return result;
}

// OV (with its sticky copy SO) and CA.
KORV_ALWAYS_INLINE void set_overflow(rt::Regs& regs, bool ov) {
  if (ov)
    regs.xer |= kXerOv | kXerSo;
  else
    regs.xer &= ~kXerOv;
}
KORV_ALWAYS_INLINE void set_carry(rt::Regs& regs, bool ca) {
  regs.xer = ca ? (regs.xer | kXerCa) : (regs.xer & ~kXerCa);
}
KORV_ALWAYS_INLINE u32 carry(const rt::Regs& regs) { return (regs.xer >> 29) & 1; }

// x + y + c with CA set from the carry out (addc, adde, addic, subfc ...).
KORV_ALWAYS_INLINE u32 add_carrying(rt::Regs& regs, u32 x, u32 y, u32 c) {
  const u64 sum = u64(x) + y + c;
  set_carry(regs, (sum >> 32) != 0);
  return u32(sum);
}
KORV_ALWAYS_INLINE u32 addc(rt::Regs& regs, u32 a, u32 b) { return add_carrying(regs, a, b, 0); }
KORV_ALWAYS_INLINE u32 adde(rt::Regs& regs, u32 a, u32 b) { return add_carrying(regs, a, b, carry(regs)); }
KORV_ALWAYS_INLINE u32 addze(rt::Regs& regs, u32 a) { return add_carrying(regs, a, 0, carry(regs)); }
KORV_ALWAYS_INLINE u32 addme(rt::Regs& regs, u32 a) { return add_carrying(regs, a, 0xFFFFFFFF, carry(regs)); }
// b - a as ~a + b + 1 (subfc, subfic), ~a + b + CA (subfe), ~a + CA (subfze), ~a - 1 + CA (subfme).
KORV_ALWAYS_INLINE u32 subfc(rt::Regs& regs, u32 a, u32 b) { return add_carrying(regs, ~a, b, 1); }
KORV_ALWAYS_INLINE u32 subfe(rt::Regs& regs, u32 a, u32 b) { return add_carrying(regs, ~a, b, carry(regs)); }
KORV_ALWAYS_INLINE u32 subfze(rt::Regs& regs, u32 a) { return add_carrying(regs, ~a, 0, carry(regs)); }
KORV_ALWAYS_INLINE u32 subfme(rt::Regs& regs, u32 a) { return add_carrying(regs, ~a, 0xFFFFFFFF, carry(regs)); }

// Signed overflow of x + y + c giving r.
KORV_ALWAYS_INLINE bool add_overflows(u32 x, u32 y, u32 r) { return ((~(x ^ y) & (x ^ r)) >> 31) != 0; }

// Arithmetic shifts: CA is set when the source is negative and 1-bits were
// shifted out. sraw takes six bits of the count: 32-63 shift everything out.
KORV_ALWAYS_INLINE u32 srawi(rt::Regs& regs, u32 s, u32 n) {
  const i32 v = i32(s);
  set_carry(regs, v < 0 && n != 0 && (s & ((1u << n) - 1)) != 0);
  return u32(v >> n);
}
KORV_ALWAYS_INLINE u32 sraw(rt::Regs& regs, u32 s, u32 count) {
  const u32 n = count & 0x3F;
  if (n < 32) return srawi(regs, s, n);
  set_carry(regs, i32(s) < 0);
  return u32(i32(s) >> 31);
}
KORV_ALWAYS_INLINE u32 slw(u32 s, u32 count) {
  const u32 n = count & 0x3F;
  return n < 32 ? s << n : 0;
}
KORV_ALWAYS_INLINE u32 srw(u32 s, u32 count) {
  const u32 n = count & 0x3F;
  return n < 32 ? s >> n : 0;
}

// Whether divw's result is undefined on the console (then it overflows).
KORV_ALWAYS_INLINE bool divw_undefined(u32 a, u32 b) { return b == 0 || (a == 0x80000000u && b == 0xFFFFFFFFu); }
// A zero divisor and 0x80000000 / -1 give the dividend shifted right
// arithmetically by 31; divwu by zero gives 0.
KORV_ALWAYS_INLINE u32 divw(u32 a, u32 b) {
  return divw_undefined(a, b) ? u32(i32(a) >> 31) : u32(i32(a) / i32(b));
}
KORV_ALWAYS_INLINE u32 divwu(u32 a, u32 b) { return b == 0 ? 0 : a / b; }
KORV_ALWAYS_INLINE u32 mulhw(u32 a, u32 b) { return u32(u64(i64(i32(a)) * i64(i32(b))) >> 32); }
KORV_ALWAYS_INLINE u32 mulhwu(u32 a, u32 b) { return u32((u64(a) * b) >> 32); }

}  // namespace korv::ppc
