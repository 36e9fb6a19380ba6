#pragma once
// The hash functions of the GX state: the finaliser behind the incremental
// BP, CP and XF state hashes, their from-scratch forms, and FNV-1a (64-bit)
// for event and frame fingerprints.
#include <array>
#include <span>

#include "gx/state.h"

namespace korv::gx {

inline constexpr u64 kFnvBasis = 0xCBF29CE484222325ull;
inline constexpr u64 kFnvPrime = 0x100000001B3ull;

inline constexpr u64 kTagBp = 1;
inline constexpr u64 kTagCp = 2;
inline constexpr u64 kTagXf = 3;

inline constexpr u64 mix64(u64 x) {
  u64 z = x + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// One register's share of a state hash.
inline constexpr u64 state_hash_term(u64 tag, u32 index, u32 value) {
  return mix64(tag << 48 | u64(index) << 32 | value);
}

namespace detail {
constexpr std::array<bool, 256> make_bp_hashed() {
  std::array<bool, 256> hashed{};
  for (auto& h : hashed) h = true;
  for (u32 r : {0x23u, 0x24u, 0x45u, 0x46u, 0x47u, 0x48u, 0x52u, 0x55u, 0x56u, 0x57u, 0xFEu}) hashed[r] = false;
  for (u32 r = 0x63; r <= 0x67; ++r) hashed[r] = false;
  for (u32 r = 0xE0; r <= 0xE7; ++r) hashed[r] = false;
  return hashed;
}
inline constexpr std::array<bool, 256> kBpHashed = make_bp_hashed();
}  // namespace detail

// Registers that only trigger work (tokens, copies, loads, TEV colours, the
// mask) stay out of the BP hash.
inline constexpr bool bp_enters_hash(u32 reg) { return detail::kBpHashed[reg & 0xFF]; }

u64 full_bp_hash(const BpRegisters& bp);
u64 full_cp_hash(const CpRegisters& cp);
u64 full_xf_hash(const XfWords& xf);

// FNV-1a, 64-bit; integers go in lowest byte first.
struct Fnv1a {
  u64 value = kFnvBasis;
  void byte(u8 b) { value = (value ^ b) * kFnvPrime; }
  void bytes(std::span<const u8> data) {
    for (u8 b : data) byte(b);
  }
  void word(u32 w) {
    for (int i = 0; i < 4; ++i) byte(u8(w >> (8 * i)));
  }
  void dword(u64 w) {
    for (int i = 0; i < 8; ++i) byte(u8(w >> (8 * i)));
  }
};

// FNV-1a over the six hash words of an event.
u64 hash_fifo_event(const std::array<u64, 6>& hashes);

}  // namespace korv::gx
