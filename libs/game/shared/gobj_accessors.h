#pragma once
// The two words of a scheduler entity that game code reads everywhere, read
// as the guest's inlined loads do: the attached engine object and the user
// data (the fighter, item or stage record). No null check: entity 0 reads an
// unmapped address and stops the run.
#include "game/records/gobj.h"
#include "rt/access.h"

namespace korv::game {

inline u32 gobj_object(rt::Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }
inline u32 gobj_user_data(rt::Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }

}  // namespace korv::game
