/*
 * Finds the first symbol at the address by binary search, which needs the table sorted by address,
 * then walks its equals until one is a function with a size.
 */
#include "run/guest_code_range.h"

#include <algorithm>

#include "rt/symbols.h"

namespace korv::run {

std::optional<std::pair<std::uint32_t, std::uint32_t>> function_code_range(std::uint32_t addr) {
  const auto entries = rt::builtin_symbols().entries();
  auto it = std::lower_bound(entries.begin(), entries.end(), addr,
                             [](const rt::GuestSymbol& symbol, std::uint32_t a) { return symbol.addr < a; });
  for (; it != entries.end() && it->addr == addr; ++it)
    if (it->kind == 1 && it->size != 0) return std::make_pair(addr, addr + it->size);
  return std::nullopt;
}

}  // namespace korv::run
