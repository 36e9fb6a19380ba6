#include "testing/guest_code.h"

#include <cstdio>
#include <cstdlib>

namespace korv::testing {

std::uint32_t GuestCode::symbol(std::string_view name) const {
  for (const GuestSymbol* s = symbols; s->name; ++s)
    if (name == s->name) return s->addr;
  std::fprintf(stderr, "guest code has no symbol %.*s\n", int(name.size()), name.data());
  std::abort();
}

bool GuestCode::compiled_at(std::uint32_t addr) const {
  // Another name at the same address (a linker script's) leaves the mark.
  const GuestSymbol* nearest = nullptr;
  for (const GuestSymbol* s = symbols; s->name; ++s)
    if (s->addr <= addr && (!nearest || s->addr > nearest->addr || (s->addr == nearest->addr && s->compiled)))
      nearest = s;
  return nearest && nearest->compiled;
}

}  // namespace korv::testing
