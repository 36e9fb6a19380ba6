#pragma once
// The guest register file. Registers hold host-order values; guest memory is
// big-endian, registers are not.
#include <array>

#include "base/ints.h"
#include "base/light_vector.h"

namespace korv::rt {

// A floating-point register: scalar instructions use ps0, paired singles both.
struct Fpr {
  f64 ps0 = 0.0;
  f64 ps1 = 0.0;
};

inline constexpr u32 kMsrEE = 0x8000;

// Keys of the registers without a member of their own: SPRs by number,
// segment register n under 0x10000 + n.
inline constexpr u32 kSprCount = 1024;
inline constexpr u32 kSegmentKeyBase = 0x10000;
inline constexpr u32 kSegmentCount = 16;

// A key outside both ranges and its value (a call capture may carry one).
struct SprEntry {
  u32 key = 0;
  u32 value = 0;
};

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
  // Every other register by key; one never written reads 0.
  std::array<u32, kSprCount> other_sprs{};      // SPRs by number
  std::array<u32, kSegmentCount> segment_regs{};  // SR0-SR15
  LightVector<SprEntry> rare_sprs;              // any other key: ascending, no zero values
};

// Mask of CR bit n (bit 0 is CR0 LT).
constexpr u32 cr_bit(u32 n) { return 0x80000000u >> n; }

u32 rare_spr(const Regs& regs, u32 key);
void set_rare_spr(Regs& regs, u32 key, u32 value);

// A register held by key, for SPRs without a member of their own and for
// segment registers.
inline u32 keyed_spr(const Regs& regs, u32 key) {
  if (key < kSprCount) return regs.other_sprs[key];
  if (key - kSegmentKeyBase < kSegmentCount) return regs.segment_regs[key - kSegmentKeyBase];
  return rare_spr(regs, key);
}

inline void set_keyed_spr(Regs& regs, u32 key, u32 value) {
  if (key < kSprCount) {
    regs.other_sprs[key] = value;
  } else if (key - kSegmentKeyBase < kSegmentCount) {
    regs.segment_regs[key - kSegmentKeyBase] = value;
  } else {
    set_rare_spr(regs, key, value);
  }
}

// Calls f(key, value) for every keyed register that holds a value, by
// ascending key.
template <class F>
void for_each_keyed_spr(const Regs& regs, F f) {
  for (u32 spr = 0; spr < kSprCount; ++spr)
    if (regs.other_sprs[spr] != 0) f(spr, regs.other_sprs[spr]);
  const SprEntry* rare = regs.rare_sprs.begin();
  for (; rare != regs.rare_sprs.end() && rare->key < kSegmentKeyBase; ++rare) f(rare->key, rare->value);
  for (u32 n = 0; n < kSegmentCount; ++n)
    if (regs.segment_regs[n] != 0) f(kSegmentKeyBase + n, regs.segment_regs[n]);
  for (; rare != regs.rare_sprs.end(); ++rare) f(rare->key, rare->value);
}

}  // namespace korv::rt
