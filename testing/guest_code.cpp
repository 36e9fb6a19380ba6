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

}  // namespace korv::testing
