#pragma once
// The held-item and knockback hooks that several fighter kinds share, as
// whole ports: the item hand (model-part animation slot 1) posed for the held
// item's hold kind and shown or hidden with it, a heavy item leaving the hand
// alone; and the two part animations' blend on entering and leaving knockback.
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::kind_item_hooks {

namespace at {
inline constexpr u32 ftAnim_800704F0 = 0x800704F0;
inline constexpr u32 ftAnim_80070C48 = 0x80070C48;
inline constexpr u32 ftAnim_80070CC4 = 0x80070CC4;
inline constexpr u32 ftAnim_80070FB4 = 0x80070FB4;
inline constexpr u32 itIsHeavy = 0x8026B2B4;
inline constexpr u32 itGetHoldKind = 0x8026B320;
}  // namespace at

inline constexpr u32 kItemHand = 1;
inline constexpr u32 kNoPose = 0xFFFFFFFF;

inline u32 held_item(rt::Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::held_item); }

template <u32 Self>
bool held_item_heavy(rt::Cpu& cpu, u32 gobj) {
  return call_from<Self, at::itIsHeavy>(cpu, {held_item(cpu, gobj)}) != 0;
}

// r4 nonzero: the hand is shown as well.
template <u32 Self, u32 Frame = 40>
void on_item_pickup(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3], show = cpu.regs.gpr[4];
  if (held_item_heavy<Self>(cpu, gobj)) return;
  u32 pose = kNoPose;
  switch (call_from<Self, at::itGetHoldKind>(cpu, {held_item(cpu, gobj)})) {
    case 1: pose = 1; break;
    case 2: pose = 0; break;
    case 3: pose = 2; break;
    case 4: pose = 3; break;
    default: break;
  }
  if (pose != kNoPose) call_from<Self, at::ftAnim_80070FB4>(cpu, {gobj, kItemHand, pose});
  if (show != 0) call_from<Self, at::ftAnim_80070C48>(cpu, {gobj, kItemHand});
}

template <u32 Self, u32 Frame = 24>
void on_item_visible(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!held_item_heavy<Self>(cpu, gobj)) call_from<Self, at::ftAnim_80070C48>(cpu, {gobj, kItemHand});
}

template <u32 Self, u32 Frame = 24>
void on_item_invisible(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!held_item_heavy<Self>(cpu, gobj)) call_from<Self, at::ftAnim_80070CC4>(cpu, {gobj, kItemHand});
}

// The hand loses its pose whether or not an item is held; r4 nonzero hides
// it as well.
template <u32 Self, u32 Frame = 32>
void on_item_drop(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3], hide = cpu.regs.gpr[4];
  call_from<Self, at::ftAnim_80070FB4>(cpu, {gobj, kItemHand, kNoPose});
  if (hide != 0) call_from<Self, at::ftAnim_80070CC4>(cpu, {gobj, kItemHand});
}

// Slots 1 and 0 blended over 3.0 frames on entering knockback, 0.0 on leaving.
template <u32 Self, bool Entering, u32 Frame = 24>
void on_knockback(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  const f64 blend = Entering ? 3.0 : 0.0;
  set_fpr(cpu.regs, 1, blend);
  call_from<Self, at::ftAnim_800704F0, 0>(cpu, {gobj, 1});
  set_fpr(cpu.regs, 1, blend);
  call_from<Self, at::ftAnim_800704F0, 1>(cpu, {gobj, 0});
}

}  // namespace korv::game::kind_item_hooks
