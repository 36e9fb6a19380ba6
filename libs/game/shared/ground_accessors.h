#pragma once
// The map index of a map object's Ground record (its user data), read as
// the guest's inlined load does.
#include "game/records/ground.h"
#include "rt/access.h"

namespace korv::game {

inline u32 ground_map_index(rt::Cpu& cpu, u32 ground) { return rt::read32(cpu, ground + ground::map_index); }

}  // namespace korv::game
