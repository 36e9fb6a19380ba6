#pragma once
// The effect a fighter's state attaches once: spawned by the state's
// accessory callback unless one is attached already (bit 0x80 of +0x2219,
// cleared when the fighter's effects are removed), paused while the fighter
// is in hitlag and resumed after it, the callback emptying its own slot so
// that it runs once per installation.
#include <initializer_list>

#include "game/records/fighter.h"
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game::state_effect {

inline constexpr u32 efLib_PauseAll = 0x8005BA40;
inline constexpr u32 efLib_ResumeAll = 0x8005BAC4;
inline constexpr u32 efSync_Spawn = 0x8005FDDC;

// The variadic spawn (r3 effect id, r4 owner, then the words the id takes),
// no floating-point argument; its result is not used.
template <u32 Self, u32 K = rt::kSoleSite>
void spawn(rt::Cpu& cpu, std::initializer_list<u32> args) {
  clear_float_args_flag(cpu);
  call_from<Self, efSync_Spawn, K>(cpu, args);
}

inline bool attached(rt::Cpu& cpu, u32 fp) { return flag(cpu, fp, fighter::state_effects_active); }
inline void mark_attached(rt::Cpu& cpu, u32 fp) { set_flag(cpu, fp, fighter::state_effects_active, true); }

// The hitlag-enter and hitlag-exit callbacks, which every state change clears.
inline void pause_in_hitlag(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::cb_enter_hitlag, efLib_PauseAll);
  rt::write32(cpu, fp + fighter::cb_hitlag_end, efLib_ResumeAll);
}

// The accessory callback's one run; `spawn_effect` spawns the effect (with
// whatever it reads to place it) when none is attached.
template <class Spawn>
void accessory_once(rt::Cpu& cpu, u32 fp, Spawn spawn_effect) {
  if (!attached(cpu, fp)) {
    spawn_effect();
    mark_attached(cpu, fp);
  }
  pause_in_hitlag(cpu, fp);
  rt::write32(cpu, fp + fighter::cb_coll_pos, 0);
}

}  // namespace korv::game::state_effect
