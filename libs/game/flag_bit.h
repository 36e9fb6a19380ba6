#pragma once
// FlagBit: one flag of a guest record, named by byte offset and mask (the
// guest's bit order is big-endian: mask 0x80 is the first bit of its byte),
// read and written one at a time as the guest code does.
#include "rt/access.h"

namespace korv::game {

struct FlagBit {
  u32 offset;
  u8 mask;
};

inline bool flag(rt::Cpu& cpu, u32 record, FlagBit bit) { return (rt::read8(cpu, record + bit.offset) & bit.mask) != 0; }

inline void set_flag(rt::Cpu& cpu, u32 record, FlagBit bit, bool value) {
  const u8 byte = rt::read8(cpu, record + bit.offset);
  rt::write8(cpu, record + bit.offset, value ? u8(byte | bit.mask) : u8(byte & ~bit.mask));
}

}  // namespace korv::game
