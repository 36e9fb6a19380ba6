/*
 * Turns symbol names into guest addresses through a hash map over the built-in table.
 */
#include "sdk/guest_symbols.h"

#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::sdk {

// The keys are views, not copies, so the names' characters must outlive the map.
void symbol_map_insert(SymbolMap& map, const rt::GuestSymbol& symbol) { map[symbol.name] = symbol.addr; }

SymbolMap build_symbol_map(std::span<const rt::GuestSymbol> symbols) {
  SymbolMap map;
  map.reserve(symbols.size());
  for (const rt::GuestSymbol& symbol : symbols) symbol_map_insert(map, symbol);
  return map;
}

std::uint32_t guest_symbol_address(std::string_view name) {
  // Initialised once, even if several threads arrive together.
  static const SymbolMap map = build_symbol_map(rt::builtin_symbols().entries());
  const auto it = map.find(name);
  if (it == map.end()) vozaz(fmt::format("no symbol named {}", name));
  return it->second;
}

}  // namespace korv::sdk
