#pragma once
// The stage rule as the bracket scene's ports expand it: the rule's two
// tests, the random draw that avoids the previous stage and the hand-over
// of the match to the next minor scene.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

constexpr u32 kStageSelectScene = 3, kVersusScene = 4;

inline bool random_stage_now(Cpu& cpu, u32 td) {
  const u32 rule = rt::read32(cpu, td + tou::data::stage_rule);
  return (rule == 0 && rt::read8(cpu, td + tou::data::stage_settled) == 0) || rt::read32(cpu, td + tou::data::stage_rule) == 1;
}
inline bool stage_select_now(Cpu& cpu, u32 td) {
  const u32 rule = rt::read32(cpu, td + tou::data::stage_rule);
  return (rule == 2 && rt::read8(cpu, td + tou::data::stage_settled) == 0) || rt::read32(cpu, td + tou::data::stage_rule) == 3;
}

// Draws until the stage differs from the previous pick, or until the saved
// preferences leave fewer than two stages to draw from; then remembers it.
inline void draw_new_stage(Cpu& cpu) {
  for (;;) {
    rt::write32(cpu, at::lbl_804D4190, call_at_site(cpu, at::fn_8018F4A0, kSole));
    if (rt::read32(cpu, at::lbl_804D4190) != rt::read32(cpu, at::lbl_804D4194)) break;
    if (call_at_site(cpu, at::fn_801642A0, kSole) != 0) break;
  }
  rt::write32(cpu, at::lbl_804D4194, rt::read32(cpu, at::lbl_804D4190));
}

// Sites of the calls of one hand-over in its caller's guest code.
struct HandOverSites {
  u32 data = kSole, next = kSole, end = kSole;
};

// The match is to be played: the stage select first when the rule asks for
// it, else the versus match, its stage settled by the rule.
inline void hand_over(Cpu& cpu, const HandOverSites& sites = {}) {
  const u32 td = tou_data(cpu, sites.data);
  rt::write8(cpu, td + tou::data::result_played, 1);
  u32 next = kVersusScene;
  if (stage_select_now(cpu, td)) {
    rt::write8(cpu, td + tou::data::stage_settled, 1);
    next = kStageSelectScene;
  } else if (random_stage_now(cpu, td)) {
    rt::write8(cpu, td + tou::data::stage_settled, 1);
    rt::write32(cpu, td + tou::data::stage, rt::read32(cpu, at::lbl_804D4190));
  }
  call_at_site(cpu, at::gm_SetNextGameModeStateId, sites.next, {next});
  call_at_site(cpu, at::gm_801A4B60, sites.end);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
