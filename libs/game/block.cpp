#include "game/block.h"

#include <fmt/format.h>

namespace korv::game {

void no_block(const char* function, u32 pc) {
  rt::vozaz(fmt::format("internal error: entered unreachable code: {}: no block at {:#x}", function, pc));
}

}  // namespace korv::game
