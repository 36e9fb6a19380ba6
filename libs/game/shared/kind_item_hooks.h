#pragma once
// The held-item and knockback hooks that many fighter kinds supply with the
// same code: the model-part variant of slot 1 chosen by the held item's hold
// kind, slot 1 shown or hidden with the held item (a heavy item left alone),
// and both part-animation slots blended in and out around knockback. Each
// port takes the guest function it is registered for (Self), for the return
// addresses of its calls; r3 is the fighter's GObj, r4 the caller's flag.
#include "game/guest_data.h"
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

inline constexpr u32 kItemSlot = 1;
inline constexpr u32 kNoVariant = 0xFFFFFFFF;
inline constexpr u32 kPickupFrame = 40;
inline constexpr u32 kHookFrame = 24;

inline u32 held_item(rt::Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj_user_data(cpu, gobj) + fighter::held_item); }

template <u32 Self>
bool is_heavy(rt::Cpu& cpu, u32 item) {
  return call_from<Self, at::itIsHeavy>(cpu, {item}) != 0;
}

// Hold kinds 1 to 4 give the variants 1, 0, 2 and 3, each from a call of its
// own (K numbers it by hold kind); other kinds keep the variant.
template <u32 Self, u32 K>
void set_variant(rt::Cpu& cpu, u32 gobj, u32 variant) {
  call_from<Self, at::ftAnim_80070FB4, K>(cpu, {gobj, kItemSlot, variant});
}

template <u32 Self>
void on_item_pickup(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kPickupFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 shown = cpu.regs.gpr[4];
  const u32 item = held_item(cpu, gobj);
  if (is_heavy<Self>(cpu, item)) return;
  switch (call_from<Self, at::itGetHoldKind>(cpu, {item})) {
    case 1: set_variant<Self, 0>(cpu, gobj, 1); break;
    case 2: set_variant<Self, 1>(cpu, gobj, 0); break;
    case 3: set_variant<Self, 2>(cpu, gobj, 2); break;
    case 4: set_variant<Self, 3>(cpu, gobj, 3); break;
    default: break;
  }
  if (shown != 0) call_from<Self, at::ftAnim_80070C48>(cpu, {gobj, kItemSlot});
}

template <u32 Self>
void on_item_visible(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!is_heavy<Self>(cpu, held_item(cpu, gobj))) call_from<Self, at::ftAnim_80070C48>(cpu, {gobj, kItemSlot});
}

template <u32 Self>
void on_item_invisible(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3];
  if (!is_heavy<Self>(cpu, held_item(cpu, gobj))) call_from<Self, at::ftAnim_80070CC4>(cpu, {gobj, kItemSlot});
}

// The variant goes whether or not an item is held: the held item is not read.
template <u32 Self>
void on_item_drop(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 hidden = cpu.regs.gpr[4];
  call_from<Self, at::ftAnim_80070FB4>(cpu, {gobj, kItemSlot, kNoVariant});
  if (hidden != 0) call_from<Self, at::ftAnim_80070CC4>(cpu, {gobj, kItemSlot});
}

// Both part-animation slots, 1 then 0, to the blend `value`.
template <u32 Self>
void blend_part_slots(rt::Cpu& cpu, u32 gobj, f64 value) {
  set_fpr(cpu.regs, 1, value);
  call_from<Self, at::ftAnim_800704F0, 0>(cpu, {gobj, 1});
  set_fpr(cpu.regs, 1, value);
  call_from<Self, at::ftAnim_800704F0, 1>(cpu, {gobj, 0});
}

template <u32 Self>
void on_knockback_enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  blend_part_slots<Self>(cpu, cpu.regs.gpr[3], 3.0);
}

template <u32 Self>
void on_knockback_exit(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kHookFrame);
  blend_part_slots<Self>(cpu, cpu.regs.gpr[3], 0.0);
}

}  // namespace korv::game::kind_item_hooks
