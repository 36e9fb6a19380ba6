#pragma once
// The hitlag hooks with which a move keeps its effects in step with its
// fighter: every effect of the fighter paused on entering hitlag and resumed
// on leaving it.
#include "game/records/fighter.h"
#include "rt/access.h"

namespace korv::game {

namespace effect_hitlag_calls {
inline constexpr u32 efLib_PauseAll = 0x8005BA40;
inline constexpr u32 efLib_ResumeAll = 0x8005BAC4;
}  // namespace effect_hitlag_calls

inline void install_effect_hitlag_hooks(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::cb_enter_hitlag, effect_hitlag_calls::efLib_PauseAll);
  rt::write32(cpu, fp + fighter::cb_hitlag_end, effect_hitlag_calls::efLib_ResumeAll);
}

}  // namespace korv::game
