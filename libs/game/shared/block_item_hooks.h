#pragma once
// The held-item hide and drop hooks of the kinds that keep them block by
// block on the guest's own frame and registers (the LR stored in the
// caller's frame, the saved registers at the top of their own frame, 24
// bytes for most kinds, the return through the reloaded LR). The kinds'
// code differs only in the model-part group and the frame size, so one host
// function per group and caller serves every guest address that carries it.
// Without a name, an unknown block is reported under the caller's name from
// the built-in symbol table.
#include "game/block.h"
#include "game/records/fighter.h"
#include "game/shared/call_blocks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/named_block_stop.h"
#include "ppc/int_ops.h"

namespace korv::game::block_item_hooks {

namespace at {
inline constexpr u32 ftAnim_80070CC4 = 0x80070CC4;
inline constexpr u32 ftAnim_80070FB4 = 0x80070FB4;
inline constexpr u32 itIsHeavy = 0x8026B2B4;
}  // namespace at

inline constexpr u32 kFrame = 24;

// r3 the GObj (kept in r31, saved at the frame's top word): the group's
// shown variant hidden unless the held item is heavy.
template <u32 Self, u32 Group, u32 Frame = kFrame>
void on_item_invisible(rt::Cpu& cpu, const char* name = nullptr) {
  namespace cb = call_blocks;
  auto& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, Frame, 31);
  r.gpr[31] = r.gpr[3];
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, r.gpr[31]) + fighter::held_item);
  u32 pc = cb::call_then<Self, at::itIsHeavy>(cpu, {item});
  while (pc != 0) {
    if (pc == cb::after<Self, at::itIsHeavy>(cpu)) {
      ppc::cmpw(r, 0, r.gpr[3], 0);
      pc = r.gpr[3] == 0 ? cb::call_then<Self, at::ftAnim_80070CC4>(cpu, {r.gpr[31], Group}) : 0;
    } else if (pc == cb::after<Self, at::ftAnim_80070CC4>(cpu)) {
      pc = 0;
    } else {
      stop_at_unknown_block(name, Self, pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// r3 the GObj (kept in r30, saved below r31), r4 the flag (kept in r31,
// saved at the frame's top word): the group's requested variant cleared
// (-1), then the shown one of group Remove (the same group for most kinds)
// hidden when the flag is set. The held item is not read.
template <u32 Self, u32 Group, u32 Frame = kFrame, u32 Remove = Group>
void on_item_drop(rt::Cpu& cpu, const char* name = nullptr) {
  namespace cb = call_blocks;
  auto& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_each(cpu, Frame, 30);
  r.gpr[30] = r.gpr[3];
  r.gpr[31] = r.gpr[4];
  u32 pc = cb::call_then<Self, at::ftAnim_80070FB4>(cpu, {r.gpr[30], Group, ~0u});
  while (pc != 0) {
    if (pc == cb::after<Self, at::ftAnim_80070FB4>(cpu)) {
      ppc::cmplw(r, 0, r.gpr[31], 0);
      pc = r.gpr[31] != 0 ? cb::call_then<Self, at::ftAnim_80070CC4>(cpu, {r.gpr[30], Remove}) : 0;
    } else if (pc == cb::after<Self, at::ftAnim_80070CC4>(cpu)) {
      pc = 0;
    } else {
      stop_at_unknown_block(name, Self, pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::block_item_hooks
