#pragma once
// How the fighter command handlers read their commands: operand fields of
// the word at the script pointer (bits numbered from the most significant),
// the one-word steps of the pointer and the scaled size and offset fields.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_ftaction {

constexpr u32 kScriptPointer = 0x8;  // CommandState: address of the next command word

inline u32 script_pointer(rt::Cpu& cpu, u32 cs) { return rt::read32(cpu, cs + kScriptPointer); }

// Bits first..last of the word at the script pointer, unsigned.
inline u32 field(rt::Cpu& cpu, u32 cs, u32 first, u32 last) {
  const u32 w = rt::read32(cpu, script_pointer(cpu, cs));
  const u32 width = last - first + 1;
  const u32 shifted = w >> (31 - last);
  return width == 32 ? shifted : shifted & ((1u << width) - 1);
}

// The same field read as a two's-complement number of its width.
inline i32 signed_field(rt::Cpu& cpu, u32 cs, u32 first, u32 last) {
  const u32 width = last - first + 1;
  const u32 v = field(cpu, cs, first, last);
  return i32(v << (32 - width)) >> (32 - width);
}

inline bool field_bit(rt::Cpu& cpu, u32 cs, u32 bit) { return field(cpu, cs, bit, bit) != 0; }

// One word consumed: load, add 4, store back.
inline void step(rt::Cpu& cpu, u32 cs) { rt::write32(cpu, cs + kScriptPointer, script_pointer(cpu, cs) + 4); }
inline void steps(rt::Cpu& cpu, u32 cs, u32 n) {
  for (u32 i = 0; i < n; ++i) step(cpu, cs);
}

// Sizes and offsets are stored in 1/256-ish units: fmuls(0.003906, value).
constexpr u32 kScaleBits = 0x3B7FFBCE;
inline f64 scaled(f64 value) { return ppc::fmuls(ppc::single_to_double(kScaleBits), value); }

}  // namespace korv::game::tu::u_vantor_ft_ftaction
