#pragma once
// The ports of the trophy display scene, defined by topic in this folder
// and registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {

// The triangular arrangement (triangle_arrangement.cpp).
void _tyDisplay_80319994(Cpu& cpu);

// The camera framed to the layout (camera_framing.cpp).
void _tyDisplay_80319EF0(Cpu& cpu);

// The camera procs of the display and of its debug viewing (camera_procs.cpp).
void _tyDisplay_8031A4EC(Cpu& cpu);
void _tyDisplay_8031A94C(Cpu& cpu);

// Lights and fog (lights.cpp).
void _tyDisplay_8031B328(Cpu& cpu);

// The scene's entry and frame (scene.cpp).
void tyDisplay_Scene_OnEnter(Cpu& cpu);
void tyDisplay_Scene_OnFrame(Cpu& cpu);

// The trophy models and the small entry points (model_builders.cpp).
void _tyDisplay_8031BC54(Cpu& cpu);
void _tyDisplay_8031BF34(Cpu& cpu);
void tyDisplay_8031C2CC(Cpu& cpu);
void tyDisplay_8031C8B8(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
