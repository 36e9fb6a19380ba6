#pragma once
// The guest symbol table and guest function table built into the program,
// and the address lookups over them. The tables name only the functions and
// data the project knows of; other addresses have no answer.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korv::rt {

struct GuestSymbol {
  std::string_view name;
  std::uint32_t addr;
  std::uint32_t size;  // 0 for labels; counts as one byte
  std::uint64_t kind;  // 1 function, 0 data
};

// For one guest function: byte 0 the integer argument registers it takes
// (from r3), byte 1 the floating-point ones (from f1).
struct GuestFunctionArgs {
  std::uint32_t addr;
  std::uint32_t flags;
};

// A symbol table sorted by ascending address (equal addresses keep their order).
class SymbolTable {
 public:
  explicit SymbolTable(std::span<const GuestSymbol> entries) : entries_(entries) {}

  std::span<const GuestSymbol> entries() const { return entries_; }

  // The symbol that contains addr: its start and name.
  std::optional<std::pair<std::uint32_t, std::string_view>> symbol_containing(std::uint32_t addr) const;

  // The containing symbol's name, with "+0x…" when addr is not its first byte.
  std::optional<std::string> symbol_name_at(std::uint32_t addr) const;

  // Start addresses of the function symbols overlapping [addr, addr + len).
  std::vector<std::uint32_t> functions_in_range(std::uint32_t addr, std::uint32_t len) const;

 private:
  std::span<const GuestSymbol> entries_;
};

const SymbolTable& builtin_symbols();

// [addr, addr + size) of the first function symbol of nonzero size in the
// built-in table that starts exactly at `addr`; for a function of unknown
// size, up to the next symbol's start; nothing when no function starts there.
std::optional<std::pair<std::uint32_t, std::uint32_t>> function_code_range(std::uint32_t addr);
std::span<const GuestFunctionArgs> builtin_function_args();

}  // namespace korv::rt
