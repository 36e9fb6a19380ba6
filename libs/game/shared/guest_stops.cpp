/*
 * Both stops pass a message to vozaz, which must not return because these functions are noreturn.
 */
#include "game/shared/guest_stops.h"

#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::game {

void stop_at_reset(u32 value) { vozaz(fmt::format("the console resets (reset register {:#010x})", value)); }
void stop_in_endless_loop(u32 function) { vozaz(fmt::format("the guest loops forever in {:#010x}", function)); }

}  // namespace korv::game
