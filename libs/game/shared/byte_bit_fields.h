#pragma once
// Bit fields of a guest byte as compiled code stores them: one read, the
// field's bits replaced, one write; the other bits stay.
#include "rt/access.h"

namespace korv::game {

// `value` is the field's value, not yet shifted to the field's place.
inline void write_byte_bits(rt::Cpu& cpu, u32 addr, u8 mask, u32 value) {
  const u32 shift = u32(__builtin_ctz(mask));
  rt::write8(cpu, addr, u8((rt::read8(cpu, addr) & ~mask) | ((value << shift) & mask)));
}

// Bits of `mask` set or cleared, the others kept.
inline void set_byte_bits(rt::Cpu& cpu, u32 addr, u8 mask) { rt::write8(cpu, addr, u8(rt::read8(cpu, addr) | mask)); }
inline void clear_byte_bits(rt::Cpu& cpu, u32 addr, u8 mask) {
  rt::write8(cpu, addr, u8(rt::read8(cpu, addr) & ~mask));
}

inline u32 read_byte_bits(rt::Cpu& cpu, u32 addr, u8 mask) {
  return u32(rt::read8(cpu, addr) & mask) >> u32(__builtin_ctz(mask));
}

}  // namespace korv::game
