#pragma once
// How the mixer reaches memory for one run: main RAM as the DSP sees it
// (addresses taken modulo 32 MiB, no hardware registers, no watches) and the
// auxiliary audio memory the samples live in.
#include <span>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::ax {

inline constexpr u32 kAramSize = 0x1000000;

struct AxMemory {
  rt::Cpu& cpu;
  std::span<const u8> aram;

  // Fills `out` from main RAM at (address AND 0x1FFFFFF) OR 0x80000000, or
  // with zeros when that range is not wholly inside main RAM.
  void read_guest(u32 address, std::span<u8> out) const;

  // Stores `bytes` at RAM offset address AND 0x1FFFFFF, journaled like any
  // store; dropped when the range would end beyond RAM. Tells no watch.
  void write_guest(u32 address, std::span<const u8> bytes) const;

  u8 read_aram_byte(u32 address) const { return address < aram.size() ? aram[address] : 0; }
};

}  // namespace korv::ax
