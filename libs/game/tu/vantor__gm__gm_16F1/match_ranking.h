#pragma once
// Scores and standings of the players of a match record, kept in the
// caller's frame as the bonus code ranks them before it judges a decision.
#include "game/records/match_result.h"
#include "game/tu/vantor__gm__gm_16F1/guest_addresses.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {

inline bool in_match(Cpu& cpu, u32 player) {
  return rt::read8(cpu, player + match_result::player_result::slot_type) != match_result::player_result::kAbsent;
}

// Clears the six standings and the worst standing after them; the guest
// stores the first standing's zero once more after the fill.
inline void clear_standings(Cpu& cpu, u32 standings) {
  for (u32 i = 0; i < match_result::kSlots + 1; ++i) rt::write8(cpu, standings + i, 0);
  rt::write8(cpu, standings, 0);
}

// Scores (KOs + self-destructs × (1 + factor) − falls) of the present players
// to `scores`, standings (the number of players with a greater score) to
// `standings` and the largest standing after them.
inline void rank_players(Cpu& cpu, u32 record, u32 scores, u32 standings) {
  namespace pr = match_result::player_result;
  constexpr u32 n = match_result::kSlots;
  const u32 factor = u32(i32(i8(rt::read8(cpu, record + match_result::self_destruct_factor))));
  bool present[n];
  i32 score[n] = {};
  for (u32 i = 0; i < n; ++i) {
    const u32 p = match_result::player(record, i);
    present[i] = in_match(cpu, p);
    if (!present[i]) continue;
    const u32 sd = rt::read16(cpu, p + pr::self_destructs);
    score[i] = i32(rt::read32(cpu, p + pr::knock_outs) + sd + factor * sd - rt::read32(cpu, p + pr::falls));
    rt::write32(cpu, scores + 4 * i, u32(score[i]));
  }
  const u32 worst = standings + n;
  for (u32 i = 0; i < n; ++i) {
    if (!present[i]) continue;
    for (u32 j = 0; j < n; ++j)
      if (j != i && present[j] && score[i] < score[j])
        rt::write8(cpu, standings + i, u8(rt::read8(cpu, standings + i) + 1));
    if (rt::read8(cpu, worst) < rt::read8(cpu, standings + i)) rt::write8(cpu, worst, rt::read8(cpu, standings + i));
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
