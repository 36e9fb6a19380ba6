#pragma once
// The collision callback of a creature's release state: the creature item
// core's landing step handed the unit's landing entry, its result passed
// on. One host routine per landing entry, registered under every guest
// function of that shape.
#include "game/guest_data.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::creature_landing {

namespace at {
constexpr u32 it_8027A118 = 0x8027A118;
}  // namespace at

inline constexpr u32 kFrame = 8;

// it_8027A118 (gobj, Landing); r3 as it returns it.
template <u32 Landing>
void release_collision(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  call_from<kBody, at::it_8027A118>(cpu, {cpu.regs.gpr[3], Landing});
}

}  // namespace korv::game::creature_landing
