/*
 * Turns field numbers into ticks, testing by division because the product itself could wrap.
 */
#include "run/field_time.h"

#include "sdk/events.h"

namespace korv::run {

std::uint64_t field_tick(std::uint64_t field) {
  constexpr std::uint64_t kLastTick = ~std::uint64_t(0);
  return field > kLastTick / sdk::kFieldTicks ? kLastTick : field * sdk::kFieldTicks;
}

}  // namespace korv::run
