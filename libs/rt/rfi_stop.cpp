/*
 * Stops the run with a text naming the guest pc.
 */
#include "rt/rfi_stop.h"

#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::rt {

void stop_at_rfi(u32 pc) { vozaz(fmt::format("rfi at 0x{:08X}: exceptions are not emulated", pc)); }

}  // namespace korv::rt
