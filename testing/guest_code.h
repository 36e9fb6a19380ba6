#pragma once
// Guest code assembled or compiled at build time for tests (see
// cmake/guest_code.cmake): the bytes as linked at `base` and its global symbols.
#include <cstdint>
#include <span>
#include <string_view>

namespace korv::testing {

struct GuestSymbol {
  const char* name;
  std::uint32_t addr;
  // Defined by a C source: the compiler chose the frame, the places of the
  // locals and whether LR is saved, not the function's steps.
  bool compiled;
};

struct GuestCode {
  std::uint32_t base;
  std::span<const unsigned char> bytes;
  const GuestSymbol* symbols;  // ends with a null name

  // Address of a global symbol; a missing name is a broken test and aborts.
  std::uint32_t symbol(std::string_view name) const;
  // Whether the code at addr, inside this code, was compiled from C: a
  // nearest symbol at or below addr was.
  bool compiled_at(std::uint32_t addr) const;
};

}  // namespace korv::testing
