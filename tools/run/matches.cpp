#include "run/matches.h"

#include "run/environment.h"
#include "run/matches_players.h"

namespace korv::run {

void setup_matches(rt::Cpu& cpu, u64 seed) {
  install_player_setup_hook(cpu, humans_become_computers);
  // CPU_PLAYERS installs the list itself, with this same seed.
  if (!switch_setting("CPU_PLAYERS")) install_cpu_kind_hook(cpu, seed);
}

}  // namespace korv::run
