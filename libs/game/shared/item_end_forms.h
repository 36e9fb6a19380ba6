#pragma once
// Two item callbacks that several kinds share instruction for instruction:
// the end of the item once no joint of its model runs an animation any more,
// and the end that first removes the item's effects. Each is registered
// under the guest address of every kind function of its shape; a result of
// 1 makes the item core remove the item.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace end_calls {
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 it_80272C6C = 0x80272C6C;
}  // namespace end_calls

inline constexpr u32 kEndFrame = 8;

// r3 = 1 once the model's animation has ended, else 0.
inline void ends_with_animation(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEndFrame);
  cpu.regs.gpr[3] = call_from<kBody, end_calls::it_80272C6C>(cpu, {cpu.regs.gpr[3]}) == 0 ? 1 : 0;
}

// The item's effects removed; r3 = 1.
inline void ends_removing_effects(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEndFrame);
  call_from<kBody, end_calls::efLib_DestroyAll>(cpu, {cpu.regs.gpr[3]});
  cpu.regs.gpr[3] = 1;
}

}  // namespace korv::game::item_kind
