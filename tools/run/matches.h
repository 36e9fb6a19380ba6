#pragma once
// --matches SEED: matches that play themselves. At every match start each
// human player becomes a computer player, and, unless CPU_PLAYERS gives them
// its own list, the computer players fight with kinds drawn from the seed
// (the computer-player kind list of matches_players.h). Everything else of
// a match (mode, stage, rules) stays as the game or the other scripted
// settings chose it.
#include "rt/cpu.h"

namespace korv::run {

void setup_matches(rt::Cpu& cpu, u64 seed);

}  // namespace korv::run
