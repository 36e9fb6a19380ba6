#pragma once
// The kinds' outer pickup and drop hooks that dress the model for a held
// item before the common hook runs: model-part group 1 (for an item whose
// heavy test answers exactly 1) and group 2 set to State (1 on pickup, 0 on
// drop), then Then (the kind's own pickup or drop hook) with r3 and r4 as
// received.
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::held_item_model_groups {

namespace at {
inline constexpr u32 ftParts_80074A4C = 0x80074A4C;
inline constexpr u32 itIsHeavy = 0x8026B2B4;
}  // namespace at

inline constexpr u32 kFrame = 32;

template <u32 Self, u32 State, u32 Then>
void item_hook_ext(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3], flag_word = cpu.regs.gpr[4];
  if (call_from<Self, at::itIsHeavy>(cpu, {rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::held_item)}) == 1)
    call_from<Self, at::ftParts_80074A4C, 0>(cpu, {gobj, 1, State});
  call_from<Self, at::ftParts_80074A4C, 1>(cpu, {gobj, 2, State});
  call_from<Self, Then>(cpu, {gobj, flag_word});
}

}  // namespace korv::game::held_item_model_groups
