#pragma once
// Item callbacks that several kinds share instruction for instruction: the
// end of the item once no joint of its model runs an animation any more, the
// end that first removes the item's effects, and the removal a fighter asks
// for that takes the item's effects with it. Each is registered under the
// guest address of every kind function of its shape; a result of 1 makes the
// item core remove the item.
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::item_kind {

namespace end_calls {
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_80272C6C = 0x80272C6C;
}  // namespace end_calls

inline constexpr u32 kEndFrame = 8;
inline constexpr u32 kRemoveFrame = 24;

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

// The item (r3, nothing for 0) removed with its effects, the kind's word
// that marks an effect cleared first.
template <u32 EffectWord>
void remove_with_effects(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kRemoveFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, end_calls::efLib_DestroyAll>(cpu, {gobj});
  rt::write32(cpu, ip + EffectWord, 0);
  call_from<kBody, end_calls::Item_8026A8EC>(cpu, {gobj});
}

}  // namespace korv::game::item_kind
