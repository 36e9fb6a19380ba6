/*
 * Answers address lookups by binary search over tables that must already be sorted by start
 * address. Symbol ends are computed in 64 bits, so one that reaches the top of the address space
 * does not wrap to 0. The name lookup builds on the containing-symbol lookup, while
 * function_code_range searches the built-in table.
 */
#include "rt/symbols.h"

#include <algorithm>
#include <fmt/format.h>

namespace korv::rt {

namespace {
std::uint64_t symbol_end(const GuestSymbol& s) { return std::uint64_t(s.addr) + std::max<std::uint32_t>(s.size, 1); }
}  // namespace

std::optional<std::pair<std::uint32_t, std::string_view>> SymbolTable::symbol_containing(std::uint32_t addr) const {
  const auto it = std::upper_bound(entries_.begin(), entries_.end(), addr,
                                   [](std::uint32_t a, const GuestSymbol& s) { return a < s.addr; });
  if (it == entries_.begin()) return std::nullopt;
  // Only the last entry starting at or below addr is tested, so among equal starts the later one
  // answers.
  const GuestSymbol& s = *(it - 1);
  if (addr < symbol_end(s)) return std::make_pair(s.addr, s.name);
  return std::nullopt;
}

std::optional<std::string> SymbolTable::symbol_name_at(std::uint32_t addr) const {
  const auto found = symbol_containing(addr);
  if (!found) return std::nullopt;
  if (found->first == addr) return std::string(found->second);
  return fmt::format("{}+0x{:x}", found->second, addr - found->first);
}

std::vector<std::uint32_t> SymbolTable::functions_in_range(std::uint32_t addr, std::uint32_t len) const {
  // A len of 0 asks about one byte: addr 0x80001000 gives end 0x80001001.
  const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t(addr) + std::max<std::uint32_t>(len, 1), 0xFFFFFFFFu);
  auto it = std::partition_point(entries_.begin(), entries_.end(),
                                 [&](const GuestSymbol& s) { return symbol_end(s) <= addr; });
  std::vector<std::uint32_t> found;
  for (; it != entries_.end() && it->addr < end; ++it) {
    if (it->kind == 0 || symbol_end(*it) <= addr) continue;
    found.push_back(it->addr);
  }
  return found;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> function_code_range(std::uint32_t addr) {
  const auto entries = builtin_symbols().entries();
  auto it = std::lower_bound(entries.begin(), entries.end(), addr,
                             [](const GuestSymbol& symbol, std::uint32_t a) { return symbol.addr < a; });
  bool function = false;
  // Goes through the entries sharing addr, so a sized function wins over an unsized one listed
  // before it.
  for (; it != entries.end() && it->addr == addr; ++it) {
    if (it->kind != 1) continue;
    if (it->size != 0) return std::make_pair(addr, addr + it->size);
    function = true;
  }
  // A function whose size the tables do not know ends where the next symbol
  // begins.
  if (function && it != entries.end()) return std::make_pair(addr, it->addr);
  return std::nullopt;
}

}  // namespace korv::rt
