/*
 * Ends the run with a message giving the guest address as 0x and eight hex digits.
 */
#include "game/shared/rfi_stop.h"

#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::game {

void stop_at_rfi(u32 pc) { vozaz(fmt::format("rfi at {:#010x}: exceptions are not emulated", pc)); }

}  // namespace korv::game
