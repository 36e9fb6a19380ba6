#pragma once
// The game's data as ports read it: the small-data bases, floating-point
// values at guest addresses (widened and narrowed as lfs, lfd, stfs and stfd
// do), and the guest's integer-to-float idiom.
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game {

// r13 and r2 of this executable for the whole run.
inline constexpr u32 kSdaBase = 0x804DB6A0;
inline constexpr u32 kSda2Base = 0x804DF9E0;

// The address of a small-data global as guest code that follows the
// instructions forms it: r13 (or r2) as it is now, plus the global's offset
// from the base the executable was linked with.
inline u32 sda_address(rt::Cpu& cpu, u32 global) { return cpu.regs.gpr[13] + (global - kSdaBase); }
inline u32 sda2_address(rt::Cpu& cpu, u32 global) { return cpu.regs.gpr[2] + (global - kSda2Base); }

// lwz / stw of a word at a guest address: the accesses nearly every port makes.
inline u32 word(rt::Cpu& cpu, u32 addr) { return rt::read32(cpu, addr); }
inline void set_word(rt::Cpu& cpu, u32 addr, u32 value) { rt::write32(cpu, addr, value); }

// lfs / lfd of a value at a guest address.
inline f64 f32_at(rt::Cpu& cpu, u32 addr) { return ppc::single_to_double(rt::read32(cpu, addr)); }
inline f64 f64_at(rt::Cpu& cpu, u32 addr) { return ppc::double_of(rt::read64(cpu, addr)); }
// lfs / lfd of a constant of the read-only small data, through r2.
inline f64 sda2_f32(rt::Cpu& cpu, u32 addr) { return f32_at(cpu, sda2_address(cpu, addr)); }
inline f64 sda2_f64(rt::Cpu& cpu, u32 addr) { return f64_at(cpu, sda2_address(cpu, addr)); }
// stfs / stfd of a register value.
inline void store_f32(rt::Cpu& cpu, u32 addr, f64 value) { rt::write32(cpu, addr, ppc::stfs_bits(value)); }
inline void store_f64(rt::Cpu& cpu, u32 addr, f64 value) { rt::write64(cpu, addr, ppc::bits_of(value)); }

// The order in which guest code stores the two words of the idiom.
enum class WordOrder : u8 { high_first, low_first };

// The guest's integer-to-float idiom: the words 0x43300000 and `low` (the
// integer, with its sign bit flipped for a signed one) stored at slot and
// slot + 4 in the guest's order, then loaded back as one double; the caller
// subtracts the bias double of the game's data from it (fsubs or fsub).
inline f64 magic_double(rt::Cpu& cpu, u32 slot, u32 low, WordOrder order) {
  if (order == WordOrder::high_first) {
    rt::write32(cpu, slot, 0x43300000);
    rt::write32(cpu, slot + 4, low);
  } else {
    rt::write32(cpu, slot + 4, low);
    rt::write32(cpu, slot, 0x43300000);
  }
  return f64_at(cpu, slot);
}

}  // namespace korv::game
