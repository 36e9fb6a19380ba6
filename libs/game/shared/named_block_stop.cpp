/*
 * Ends a port at an unknown block address under the best name to be had for the running function.
 */
#include "game/shared/named_block_stop.h"

#include <fmt/format.h>

#include <string>

#include "game/block.h"
#include "rt/symbols.h"

namespace korv::game {

void no_block_in(u32 function, u32 pc) {
  const auto found = rt::builtin_symbols().symbol_name_at(function);
  // Width 10 includes the 0x, so 0x1234 becomes 0x00001234.
  const std::string name = found ? *found : fmt::format("{:#010x}", function);
  no_block(name.c_str(), pc);
}

void stop_at_unknown_block(const char* name, u32 function, u32 pc) {
  if (name != nullptr) no_block(name, pc);
  no_block_in(function, pc);
}

}  // namespace korv::game
