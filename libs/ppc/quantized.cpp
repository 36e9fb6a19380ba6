#include "ppc/quantized.h"

#include <fmt/format.h>

#include "base/payloads.h"
#include "ppc/fp_single.h"
#include "rt/bytes.h"

namespace korv::ppc {

namespace {

// GQR type field values.
constexpr u32 kFloat = 0;
constexpr u32 kU8 = 4;
constexpr u32 kU16 = 5;
constexpr u32 kS8 = 6;
constexpr u32 kS16 = 7;

struct Quantization {
  u32 type;
  u32 size;     // bytes per value in memory
  f32 factor;   // 2^-scale for loads, 2^+scale for stores
};

bool is_valid_type(u32 type) { return type == kFloat || type >= kU8; }

u32 size_of(u32 type) {
  switch (type) {
    case kFloat: return 4;
    case kU16:
    case kS16: return 2;
    default: return 1;
  }
}

// A 6-bit signed scale as an exact single-precision power of two.
f32 power_of_two(u32 scale_field, bool negate) {
  const int scale = scale_field < 32 ? int(scale_field) : int(scale_field) - 64;
  const int exponent = negate ? -scale : scale;
  return std::bit_cast<f32>(u32(127 + exponent) << 23);
}

f64 load_value(rt::Cpu& cpu, u32 addr, const Quantization& q) {
  const u32 raw = rt::read_sized(q.size, cpu, addr);
  f32 integer;
  switch (q.type) {
    case kFloat: return single_to_double(raw);
    case kU8: integer = f32(u8(raw)); break;
    case kU16: integer = f32(korv::u16(raw)); break;
    case kS8: integer = f32(std::int8_t(raw)); break;
    default: integer = f32(std::int16_t(raw)); break;
  }
  return f64(integer * q.factor);
}

struct Range {
  f32 lo;
  f32 hi;
};

Range range_of(u32 type) {
  switch (type) {
    case kU8: return {0.0f, 255.0f};
    case kU16: return {0.0f, 65535.0f};
    case kS8: return {-128.0f, 127.0f};
    default: return {-32768.0f, 32767.0f};
  }
}

u32 store_word(f64 x, const Quantization& q) {
  if (q.type == kFloat) return ps_store_bits(x);
  const f32 scaled = f32(x) * q.factor;
  if (is_nan(scaled)) return 0;
  const Range range = range_of(q.type);
  const f32 clamped = scaled < range.lo ? range.lo : scaled > range.hi ? range.hi : scaled;
  return u32(i32(clamped));  // truncation toward zero; the store keeps the low bytes
}

}  // namespace

void psq_l(rt::Cpu& cpu, u32 addr, u32 fd, bool w, u32 gqr_index) {
  const u32 gqr = cpu.regs.gqr[gqr_index & 7];
  const u32 type = (gqr >> 16) & 7;
  if (!is_valid_type(type)) vozaz(fmt::format("psq_l with invalid GQR{} load type {}", gqr_index, type));
  const Quantization q{type, size_of(type), power_of_two((gqr >> 24) & 0x3F, true)};
  const f64 ps0 = load_value(cpu, addr, q);
  const f64 ps1 = w ? 1.0 : load_value(cpu, addr + q.size, q);
  cpu.regs.fpr[fd & 31] = {ps0, ps1};
}

void psq_st(rt::Cpu& cpu, u32 addr, u32 fs, bool w, u32 gqr_index) {
  const u32 gqr = cpu.regs.gqr[gqr_index & 7];
  const u32 type = gqr & 7;
  if (!is_valid_type(type)) vozaz(fmt::format("psq_st with invalid GQR{} store type {}", gqr_index, type));
  const Quantization q{type, size_of(type), power_of_two((gqr >> 8) & 0x3F, false)};
  const rt::Fpr value = cpu.regs.fpr[fs & 31];
  rt::write_sized(q.size, cpu, addr, store_word(value.ps0, q));
  if (!w) rt::write_sized(q.size, cpu, addr + q.size, store_word(value.ps1, q));
}

}  // namespace korv::ppc
