/*
 * Builds the fatal message for an unmatched block address, printed in hex with 0x.
 */
#include "game/block.h"
#include "base/payloads.h"

#include <fmt/format.h>

namespace korv::game {

void no_block(const char* function, u32 pc) {
  vozaz(fmt::format("internal error: entered unreachable code: {}: no block at {:#x}", function, pc));
}

}  // namespace korv::game
