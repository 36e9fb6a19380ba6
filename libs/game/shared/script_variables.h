#pragma once
// The action script's four variables (+0x2200 to +0x220C) cleared as the
// special moves' entries do: the last first, one word each.
#include "game/records/fighter.h"
#include "rt/access.h"

namespace korv::game {

inline void clear_script_variables(rt::Cpu& cpu, u32 fp) {
  for (const u32 var : {0x220Cu, 0x2208u, fighter::script_var1, fighter::script_var0}) rt::write32(cpu, fp + var, 0);
}

}  // namespace korv::game
