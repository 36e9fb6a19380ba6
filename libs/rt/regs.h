#pragma once
// The guest register file. Registers hold host-order values; guest memory is
// big-endian, registers are not.
#include <array>

#include "base/ints.h"

namespace korv::rt {

// A floating-point register: scalar instructions use ps0, paired singles both.
struct Fpr {
  f64 ps0 = 0.0;
  f64 ps1 = 0.0;
};

inline constexpr u32 kMsrEE = 0x8000;

struct Regs {
  std::array<Fpr, 32> fpr{};
  std::array<u32, 32> gpr{};
  std::array<u32, 8> gqr{};                 // SPR 912-919
  u64 timebase = 0;
  u32 cr = 0;      // CR bit n is mask 0x80000000 >> n
  u32 lr = 0;
  u32 ctr = 0;
  u32 xer = 0;     // SO is bit 31
  u32 fpscr = 0;
  u32 msr = 0;     // EE is kMsrEE
  std::array<u32, 1024> other_sprs{};  // every other SPR by number; never written reads 0
};

// Mask of CR bit n (bit 0 is CR0 LT).
constexpr u32 cr_bit(u32 n) { return 0x80000000u >> n; }

}  // namespace korv::rt
