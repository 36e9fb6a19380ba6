#pragma once
// The console's executable format: up to 7 text and 11 data sections with
// load addresses, a BSS range and an entry point, behind a 256-byte header
// of big-endian words.
#include <span>
#include <vector>

#include "disc/error.h"

namespace korv::disc {

inline constexpr u32 kDolHeaderSize = 0x100;
inline constexpr u32 kDolTextSlots = 7;
inline constexpr u32 kDolSlots = 18;

struct DolSection {
  u32 offset;    // of the section's bytes in the file
  u32 address;   // guest load address
  u32 size;      // never 0
  bool is_data;  // false for the text slots 0-6, true for the data slots 7-17

  friend bool operator==(const DolSection&, const DolSection&) = default;
};

// A parsed executable; never changed after parsing.
struct Dol {
  std::vector<u8> bytes;              // the whole file
  std::vector<DolSection> sections;   // present sections in header order
  u32 bss_address;
  u32 bss_size;
  u32 entry;
};

// Parses an executable file; fails with `DiscError::InvalidDol`.
Result<Dol> parse_dol(std::vector<u8> bytes);

// The bytes of one section of `dol`. A range outside the file (which no
// section accepted by `parse_dol` has) is fatal.
std::span<const u8> dol_section_bytes(const Dol& dol, const DolSection& section);

}  // namespace korv::disc
