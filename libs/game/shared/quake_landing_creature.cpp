/*
 * Formats the fatal report of a bad sound pick, outside the templates that each kind instantiates.
 */
#include "game/shared/quake_landing_creature.h"

#include <fmt/format.h>

#include "base/payloads.h"

namespace korv::game::quake_creature {

// The signed cast prints a result of 0xFFFFFFFF as -1.
void random_sound_out_of_range(u32 result) {
  vozaz(fmt::format("the creature's random sound choice got {} from TUL_Randi(3), not 0, 1 or 2", i32(result)));
}

}  // namespace korv::game::quake_creature
