#pragma once
// A player's place in a finished match: its team's in a team match, else
// its own (0 is first).
#include "game/records/match_result.h"
#include "rt/access.h"

namespace korv::game {

inline u32 match_placing(rt::Cpu& cpu, u32 result, u32 i) {
  const u32 entry = match_result::player(result, i);
  if (rt::read8(cpu, result + match_result::team_match) != 0)
    return rt::read8(cpu, match_result::team(result, rt::read8(cpu, entry + match_result::player_result::team)) +
                              match_result::team_result::rank);
  return rt::read8(cpu, entry + match_result::player_result::rank);
}

}  // namespace korv::game
