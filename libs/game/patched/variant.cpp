/*
 * Formats the fatal stops of the patched functions and hands each message to vozaz, which must not
 * return because the three are declared noreturn.
 */
#include "game/patched/variant.h"

#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::game::patched {

void unknown_word(const char* name, u32 word, u32 site) {
  vozaz(fmt::format("{}: unknown word 0x{:08x} at 0x{:08x}", name, word, site));
}

void not_set_up(const char* name) { vozaz(fmt::format("{}: called before playback set it up", name)); }

void ran_off(const char* name, u32 pc) { vozaz(fmt::format("{}: ran off a block at 0x{:08x}", name, pc)); }

}  // namespace korv::game::patched
