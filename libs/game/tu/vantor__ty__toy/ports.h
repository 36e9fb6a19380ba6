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

// The developer trophy viewer's per-frame proc (second_viewer*.cpp).
void _Toy_8030B530(Cpu& cpu);

// The free viewer's per-frame proc (free_viewer.cpp).
void _Toy_8030E110(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_ty_toy
