#pragma once
// The ports of the trophy unit, defined by topic in this folder and
// registered by the unit.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ty_toy {

// The distinct-trophy count and the state base of the chosen store
// (trophy_store.cpp).
u32 Toy_GetTrophyTotal(Cpu& cpu);

// Giving trophies and the category unlocks they set off (unlock_state.cpp).
void _Toy_80304D30(Cpu& cpu);
void _Toy_803053C4(Cpu& cpu);
void Toy_SetUnlockState(Cpu& cpu);
void Toy_80311680(Cpu& cpu);

// The two whole functions registered as entries (registered_entries.cpp).
void Toy_80308328(Cpu& cpu);
void _Toy_803102C4(Cpu& cpu);

// The developer info window (info_window.cpp).
void _Toy_80311788(Cpu& cpu);

// Filling the working copy, committing it and unlocking category 2
// (store_commit.cpp).
void Toy_8031234C(Cpu& cpu);
void Toy_803124BC(Cpu& cpu);
void Toy_8031263C(Cpu& cpu);

// The mode's start, erasing every trophy, forgetting the loaded tables,
// the trophy file table's load, the viewer's hand-over and the scene's
// teardown, exit clean-up and frame (teardown.cpp).
void Toy_Mode_OnInit(Cpu& cpu);
void Toy_80311960(Cpu& cpu);
void Toy_803127D4(Cpu& cpu);
void Toy_803102D0(Cpu& cpu);
void Toy_80310660(Cpu& cpu, u32 teardown);
void _Toy_80311F5C(Cpu& cpu);
void Toy_Scene_OnFrame(Cpu& cpu);

// The viewer's cameras and proc, the interest cross and the distance
// (viewer_setup.cpp).
void _Toy_8030FA50(Cpu& cpu);
void _Toy_80312050(Cpu& cpu);
f64 _Toy_80309338(Cpu& cpu, u32 a, u32 b);

// One frame of the camera's view transitions (view_transition.cpp).
void _Toy_80308F04(Cpu& cpu, u32 camera);

// The scene's entry (scene_entry.cpp), set-up (scene_setup.cpp) and ring
// preparation (ring_preparation.cpp).
void Toy_Scene_OnEnter(Cpu& cpu);
void Toy_80310324(Cpu& cpu);
void _Toy_8030FE48(Cpu& cpu);

// The developer trophy list's window and rows (dev_list.cpp).
void _Toy_803114E8(Cpu& cpu);
void _Toy_803109A0(Cpu& cpu, u32 category, u32 value, u32 highlight);

// The developer trophy list's per-frame proc (dev_list_proc.cpp).
void _Toy_80310B48(Cpu& cpu);

// The trophy queries, the category sizes and marks and the completion
// checks (trophy_data.cpp).
u32 un_80304470(Cpu& cpu);
u32 un_80304510(Cpu& cpu);
u32 un_803045A0(Cpu& cpu);
u32 un_80304690(Cpu& cpu);
u32 un_80304780(Cpu& cpu);
u32 Toy_803048C0(Cpu& cpu, u32 id);
u32 Toy_80304924(Cpu& cpu, u32 id);
void Toy_80304988(Cpu& cpu, u32 id);
u32 Toy_803049F4(Cpu& cpu, u32 id);
void Toy_80304A58(Cpu& cpu, u32 id);
u32 Toy_80304B0C(Cpu& cpu, u32 n);
void Toy_80304B94(Cpu& cpu);
u32 Toy_80304CC8(Cpu& cpu, u32 id);
void Toy_80305918(Cpu& cpu);
u32 Toy_803063D4(Cpu& cpu, u32 id, u32 base, u32 alt);
u32 _Toy_803064B8(Cpu& cpu, u32 id, u32 kind);

// A trophy's parameters and the developer tuner (trophy_params.cpp).
void Toy_803060BC(Cpu& cpu);
void _Toy_803062EC(Cpu& cpu, u32 id, u32 n, f64 value);

// The random trophy draw (random_draw.cpp).
void Toy_80305058(Cpu& cpu);

// The list's sort order, the pad polls and the scenes' render callbacks
// (sort_and_polls.cpp).
void Toy_80305B88(Cpu& cpu);
void Toy_80305C44(Cpu& cpu);
void Toy_80305D00(Cpu& cpu);
f64 Toy_80305DB0(Cpu& cpu);
f64 Toy_80305EB4(Cpu& cpu);
f64 Toy_80305FB8(Cpu& cpu);
u32 Toy_803062BC(Cpu& cpu, u32 id);
void _Toy_8030663C(Cpu& cpu);
void Toy_803067BC(Cpu& cpu, u32 column, u32 reverse);
void Toy_803068E0(Cpu& cpu, u32 gobj);
void Toy_80306930(Cpu& cpu, u32 gobj);
void Toy_80306954(Cpu& cpu, u32 gobj);
void _Toy_80306A0C(Cpu& cpu, u32 gobj);

// The ordinary trophy viewer's per-frame proc (first_viewer_*.cpp).
void _Toy_80309404(Cpu& cpu);

// The developer trophy viewer's per-frame proc (second_viewer*.cpp).
void _Toy_8030B530(Cpu& cpu);

// The free viewer's per-frame proc (free_viewer.cpp).
void _Toy_8030E110(Cpu& cpu);

// The scene's models, backgrounds and overlay (scene_models.cpp).
void Toy_80306A48(Cpu& cpu);
u32 Toy_80306B18(Cpu& cpu, u32 owner, u32 start, u32 frames, u32 show);
void Toy_80306BB8(Cpu& cpu, u32 owner);
void Toy_80307470(Cpu& cpu, u32 n);
void _Toy_803075E8(Cpu& cpu, u32 b);
void _Toy_803078E4(Cpu& cpu);
void Toy_803083D8(Cpu& cpu);

// The scene's light object and camera reset (scene_lights.cpp).
void Toy_80306D70(Cpu& cpu);
void _Toy_80306C5C(Cpu& cpu, u32 owner);
void _Toy_80307828(Cpu& cpu, u32 keep);

// The trophy base's looks and fade, and the trophy mode sound
// (base_transition.cpp).
void Toy_80306D14(Cpu& cpu);
void Toy_80307E84(Cpu& cpu, u32 owner);
void _Toy_80307F64(Cpu& cpu, u32 mode, u32 animate);
void _Toy_80308DC8(Cpu& cpu, u32 camera);

// The light and fog objects and the light chain (light_chain.cpp).
void Toy_LoadLObjList(Cpu& cpu);
void _Toy_80307018(Cpu& cpu);

// The camera pan and light orbit (camera_orbit.cpp).
void _Toy_8030715C(Cpu& cpu);

// The display of the trophy on show (trophy_model.cpp).
void _Toy_80307BA0(Cpu& cpu);
void Toy_803087F4(Cpu& cpu);

// Trophy files, model slots, order positions and info texts
// (trophy_files.cpp).
void Toy_8030813C(Cpu& cpu);
void Toy_80308250(Cpu& cpu);
u32 Toy_803082F8(Cpu& cpu, u32 position);
u32 Toy_80308354(Cpu& cpu, u32 position);
void _Toy_803084A0(Cpu& cpu, u32 id);

}  // namespace korv::game::tu::u_vantor_ty_toy
