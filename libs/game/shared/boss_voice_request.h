#pragma once
// The voice a boss's action script asks for: once the script has raised its
// second variable, the boss library plays one of the kind's voices and the
// request is cleared.
#include "game/records/fighter.h"
#include "game/shared/guest_calls.h"

namespace korv::game::boss_voice {

namespace at {
inline constexpr u32 ftBossLib_8015C5F8 = 0x8015C5F8;
}  // namespace at

inline void play_requested_voice(rt::Cpu& cpu, u32 gobj, u32 fp) {
  if (rt::read32(cpu, fp + fighter::script_var1) == 0) return;
  call_from<kBody, at::ftBossLib_8015C5F8>(cpu, {gobj});
  rt::write32(cpu, fp + fighter::script_var1, 0);
}

}  // namespace korv::game::boss_voice
