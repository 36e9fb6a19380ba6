#pragma once
// What the bracket screens share when they are built: their objects made
// through the tournament library, the common scene (cameras, text canvas,
// lights, the two background models, the two texts, the fog, the counter
// reset) and the child selection that shows one of a model's thirteen
// children.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

constexpr u32 kScreenProcessLink = 26;
constexpr u32 kScreenRenderLink = 2, kFrontRenderLink = 3;

// An object of a screen: a model made into a GObj with its proc and start
// frame; the GObj in r3.
inline u32 make_object(Cpu& cpu, u32 site, u32 model, u32 proc, f64 frame, u32 animation = 0,
                       u32 render_link = kScreenRenderLink) {
  return call_with(cpu, at::fn_8019035C, site, {0, model, animation, kScreenProcessLink, render_link, 1, proc},
                   {frame});
}

// The two texts of the bracket screens, made and scaled.
void make_bracket_texts(Cpu& cpu, u32 td);

// The common scene of the bracket screens; the texts are made in place by
// the presentation screen and through fn_80198C60 by the two others.
void build_common_scene(Cpu& cpu, u32 td, bool texts_in_place);

// Shows child e of the joint tree's first thirteen children (e from the
// fighter symbol table for the choice at `choice_at`) by moving the others
// away in z.
void select_symbol_child(Cpu& cpu, u32 tree, u32 choice_at);

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
