#pragma once
// Quantized paired-single loads and stores (psq_l, psq_st and their indexed
// and update forms): one or two values moved between memory and a register
// pair, converted as the GQR says. The caller computes the effective address
// and does the update of rA. Inline: the float type is the common path, the
// integer types follow; only an invalid type leaves the inline code.
#include "base/inline.h"
#include "ppc/fp_lanes.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::ppc {

using korv::u32;

namespace detail {

// GQR type field values.
inline constexpr u32 kQuantFloat = 0;
inline constexpr u32 kQuantU8 = 4;
inline constexpr u32 kQuantU16 = 5;
inline constexpr u32 kQuantS8 = 6;
inline constexpr u32 kQuantS16 = 7;

[[noreturn, gnu::cold]] void invalid_quantized_load(u32 gqr_index, u32 type);
[[noreturn, gnu::cold]] void invalid_quantized_store(u32 gqr_index, u32 type);

// Bytes per value in memory of an integer type (4, 5, 6 or 7).
inline u32 quantized_size(u32 type) { return (type & 1) + 1; }

// A 6-bit signed scale as an exact single-precision power of two; loads
// negate it.
inline f32 quantized_factor(u32 scale_field, bool negate) {
  const int scale = scale_field < 32 ? int(scale_field) : int(scale_field) - 64;
  return std::bit_cast<f32>(u32(127 + (negate ? -scale : scale)) << 23);
}

KORV_ALWAYS_INLINE f64 dequantize(rt::Cpu& cpu, u32 addr, u32 type, f32 factor) {
  f32 integer;
  switch (type) {
    case kQuantU8: integer = f32(rt::read8(cpu, addr)); break;
    case kQuantU16: integer = f32(rt::read16(cpu, addr)); break;
    case kQuantS8: integer = f32(i8(rt::read8(cpu, addr))); break;
    default: integer = f32(i16(rt::read16(cpu, addr))); break;
  }
  return f64(integer * factor);
}

// Rounded to single, scaled, clamped to the type's range and truncated
// toward zero; a NaN gives 0.
KORV_ALWAYS_INLINE u32 quantize(f64 x, u32 type, f32 factor) {
  const f32 scaled = f32(x) * factor;
  if (scaled != scaled) return 0;
  f32 lo, hi;
  switch (type) {
    case kQuantU8: lo = 0.0f, hi = 255.0f; break;
    case kQuantU16: lo = 0.0f, hi = 65535.0f; break;
    case kQuantS8: lo = -128.0f, hi = 127.0f; break;
    default: lo = -32768.0f, hi = 32767.0f; break;
  }
  const f32 clamped = scaled < lo ? lo : scaled > hi ? hi : scaled;
  return u32(i32(clamped));
}

KORV_ALWAYS_INLINE void store_quantized(rt::Cpu& cpu, u32 addr, u32 type, u32 value) {
  if (quantized_size(type) == 1) rt::write8(cpu, addr, u8(value));
  else rt::write16(cpu, addr, korv::u16(value));
}

// The float type's pair one word at a time (ps0's word in the high half),
// for the cases the two-lane path leaves to them; out of line, as they are rare.
[[gnu::noinline]] inline rt::Fpr widen_words(u64 words) {
  return {single_to_double(u32(words >> 32)), single_to_double(u32(words))};
}
[[gnu::noinline]] inline u64 store_bits_of_pair(rt::Fpr value) {
  return (u64(ps_store_bits(value.ps0)) << 32) | ps_store_bits(value.ps1);
}

}  // namespace detail

// Loads register fd from addr: ps0 the value at addr, ps1 the value at
// addr + size, or 1.0 when w is set.
KORV_ALWAYS_INLINE void psq_l(rt::Cpu& cpu, u32 addr, u32 fd, bool w, u32 gqr_index) {
  const u32 gqr = cpu.regs.gqr[gqr_index & 7];
  rt::Fpr& d = cpu.regs.fpr[fd & 31];
  if ((gqr & 0x70000) == 0) [[likely]] {
    if (w) {
      d = {single_to_double(rt::read32(cpu, addr)), 1.0};
    } else {
      const u64 pair = rt::read32_pair(cpu, addr);
      d = lanes::widened<detail::widen_words>(pair);
    }
    return;
  }
  const u32 type = (gqr >> 16) & 7;
  if (type < detail::kQuantU8) [[unlikely]] detail::invalid_quantized_load(gqr_index, type);
  const f32 factor = detail::quantized_factor((gqr >> 24) & 0x3F, true);
  const f64 ps0 = detail::dequantize(cpu, addr, type, factor);
  const f64 ps1 = w ? 1.0 : detail::dequantize(cpu, addr + detail::quantized_size(type), type, factor);
  d = {ps0, ps1};
}

// Stores ps0 of register fs at addr and, unless w is set, ps1 after it.
KORV_ALWAYS_INLINE void psq_st(rt::Cpu& cpu, u32 addr, u32 fs, bool w, u32 gqr_index) {
  const u32 gqr = cpu.regs.gqr[gqr_index & 7];
  const rt::Fpr value = cpu.regs.fpr[fs & 31];
  if ((gqr & 7) == 0) [[likely]] {
    if (w) {
      rt::write32(cpu, addr, ps_store_bits(value.ps0));
    } else {
      const u64 words = lanes::store_words<detail::store_bits_of_pair>(value);
      rt::write32_pair(cpu, addr, u32(words >> 32), u32(words));
    }
    return;
  }
  const u32 type = gqr & 7;
  if (type < detail::kQuantU8) [[unlikely]] detail::invalid_quantized_store(gqr_index, type);
  const f32 factor = detail::quantized_factor((gqr >> 8) & 0x3F, false);
  detail::store_quantized(cpu, addr, type, detail::quantize(value.ps0, type, factor));
  if (!w) detail::store_quantized(cpu, addr + detail::quantized_size(type), type, detail::quantize(value.ps1, type, factor));
}

}  // namespace korv::ppc
