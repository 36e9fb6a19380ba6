#include "run/matches.h"

#include "rt/access.h"
#include "run/environment.h"
#include "run/matches_players.h"

namespace korv::run {

void setup_matches(rt::Cpu& cpu, u64 seed) {
  install_player_setup_hook(cpu, [](rt::Cpu& c, u32 start) {
    for (u32 i = 0; i < kStartPlayerCount; ++i) {
      const u32 slot_type = start_player(start, i) + kPlayerSlotType;
      if (rt::read8(c, slot_type) == kHumanPlayer) rt::write8(c, slot_type, kComputerPlayer);
    }
  });
  // CPU_PLAYERS installs the list itself, with this same seed.
  if (!switch_setting("CPU_PLAYERS")) install_cpu_kind_hook(cpu, seed);
}

}  // namespace korv::run
