#pragma once
// Copies of byte ranges out of guest memory, by the range rule: wholly in
// RAM or wholly in the locked-cache window, never partly.
#include <optional>
#include <span>
#include <string>

#include "mem/memory.h"

namespace korv::mem {

// The error of the range copies.
struct MemError {
  u32 addr;
  u32 len;
  // "unmapped access of {len} bytes at 0x{addr:08X}"
  std::string text() const;
  // The debug form: Unmapped { addr: ..., len: ... }
  std::string debug() const;
};

// Copies [a, a + dest.size()) out of guest memory when the whole range maps;
// otherwise copies nothing. Calls no watch hook and never reaches the
// hardware registers. Nothing (no error) on success.
[[nodiscard]] std::optional<MemError> try_read_bytes(const Memory& memory, u32 a, std::span<u8> dest);

}  // namespace korv::mem
