/*
 * Looks up a function by binary search, which needs the table sorted by address; an address
 * between entries gives nullopt.
 */
#include "game/testing/argument_registers.h"

#include <algorithm>

#include "rt/symbols.h"

namespace korv::game::testing {

std::optional<ArgumentRegisters> argument_registers(u32 function) {
  const auto table = rt::builtin_function_args();
  const auto it = std::lower_bound(table.begin(), table.end(), function,
                                   [](const rt::GuestFunctionArgs& a, u32 addr) { return a.addr < addr; });
  if (it == table.end() || it->addr != function) return std::nullopt;
  // Two byte-wide counts, each capped at 8: flags 0x0A03 yields 3 and 8.
  return ArgumentRegisters{std::min<u32>(it->flags & 0xFF, 8), std::min<u32>((it->flags >> 8) & 0xFF, 8)};
}

}  // namespace korv::game::testing
