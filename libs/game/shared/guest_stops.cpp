#include "game/shared/guest_stops.h"

#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::game {

void stop_at_reset(u32 value) { vozaz(fmt::format("the console resets (reset register {:#010x})", value)); }

}  // namespace korv::game
