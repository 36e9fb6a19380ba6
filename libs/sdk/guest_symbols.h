#pragma once
// Guest symbols by name: the replaced functions, hooks and the globals they
// read are found through the guest symbol table, never by fixed addresses.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "rt/symbols.h"

namespace korv::sdk {

using SymbolMap = std::unordered_map<std::string_view, std::uint32_t>;

// Enters one symbol; a later entry of a name replaces an earlier one.
void symbol_map_insert(SymbolMap& map, const rt::GuestSymbol& symbol);
// The map of a whole table, entered in table order.
SymbolMap build_symbol_map(std::span<const rt::GuestSymbol> symbols);

// The address of the built-in table's symbol of that exact name; fatal
// "no symbol named ..." for a name it lacks. The map is made on first use.
std::uint32_t guest_symbol_address(std::string_view name);

}  // namespace korv::sdk
