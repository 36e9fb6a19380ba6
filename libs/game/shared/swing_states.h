#pragma once
// The battering-item swing states: the common start and callbacks every
// swing kind uses, the swing's state variables, and the two swings that also
// shoot from their item (their entry and per-frame callback, which differ
// only in the item's numbers).
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"

namespace korv::game::swing_states {

namespace at {
constexpr u32 ftCo_800CD140 = 0x800CD140;
constexpr u32 ftCo_800CD1BC = 0x800CD1BC;
constexpr u32 ftCo_800CD204 = 0x800CD204;
constexpr u32 ftCo_800CD278 = 0x800CD278;
constexpr u32 ftCo_800CD2C4 = 0x800CD2C4;
constexpr u32 ft_800CD31C = 0x800CD31C;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 it_8026B594 = 0x8026B594;
constexpr u32 __assert = 0x80388220;
}  // namespace at

// The state's variables.
inline constexpr u32 follow_up_latch = 0x2340;                // u32: 1 until the A button is seen released
inline constexpr u32 strength = 0x2344;                       // u32: 0 jab .. 4 dash attack
inline constexpr FlagBit kShotRequest{fighter::x2210, 0x80};  // raised by the swing's script

// The sound word when the action script requests none.
inline constexpr u32 kNoSound = 540000;

// The common start, inside the caller's frame: Self's call of it with the
// entry's state, strength and rate (f1, as handed in).
template <u32 Self>
void start_swing(rt::Cpu& cpu, u32 gobj, u32 state, u32 flags, u32 swing_strength) {
  call_from<Self, at::ftCo_800CD140>(cpu, {gobj, state, flags, swing_strength});
}

// The state callbacks of every swing kind: each hands its gobj to the
// common one (the collision step with the kind's reset hook).
template <u32 Self>
inline constexpr auto anim = state_callbacks::forward<Self, at::ftCo_800CD1BC>;
template <u32 Self>
inline constexpr auto iasa = state_callbacks::forward<Self, at::ftCo_800CD204>;
template <u32 Self>
inline constexpr auto phys = state_callbacks::forward<Self, at::ftCo_800CD278>;
template <u32 Self, u32 Hook = at::ft_800CD31C>
inline constexpr auto coll = state_callbacks::forward_with<Self, at::ftCo_800CD2C4, Hook>;

// The entry of a shooting swing: no sound requested and shot argument 0,
// the common start, then the per-frame callback and the held-item hook.
template <u32 Self, u32 Callback>
void enter_shooting_swing(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], swing_strength = r.gpr[5];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + fighter::script_var0, kNoSound);
  rt::write32(cpu, fp + fighter::script_var1, 0);
  start_swing<Self>(cpu, gobj, state, 0, swing_strength);
  rt::write32(cpu, fp + fighter::cb_coll_pos, Callback);
  rt::write32(cpu, fp + fighter::x21DC, at::ft_800CD31C);
}

// What tells the two shooting items apart.
struct ShootingItem {
  u32 item_kind;
  u32 assert_file, assert_line, assert_condition;
  u32 empty_sound;
  u32 shot_offset;  // fills the item's shot offset (item, r4 = where)
  u32 spawn_shot;   // fires (item, r4 = position, r5 = argument, f1 = facing)
  u32 shot_effect;  // effect spawned before the shot; 0 for none
  u32 frame;
  u32 zero_local, offset_local, position_local;  // from r1
};

inline constexpr u32 kEffectKind = 5;
inline constexpr u32 kEmptyShotEffect = 1032;
inline constexpr u32 kSoundVolume = 127;
inline constexpr u32 kSoundPan = 64;

// The per-frame callback of a shooting swing: a requested sound (the item's
// empty sound once it has no shots left), then a requested shot from the
// held item's shot offset carried through the item part's joint.
template <u32 Self, const ShootingItem& Item>
void shooting_swing_frame(rt::Cpu& cpu) {
  namespace f = fighter;
  rt::Frame frame = rt::frame_enter(cpu, Item.frame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 part = rt::read8(cpu, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 8) + 0x10);
  if (rt::read32(cpu, fp + f::held_item) == 0) return;
  if (call_from<Self, at::itGetKind>(cpu, {rt::read32(cpu, fp + f::held_item)}) != Item.item_kind)
    call_from<Self, at::__assert>(cpu, {Item.assert_file, Item.assert_line, Item.assert_condition});

  if (rt::read32(cpu, fp + f::script_var0) != kNoSound) {
    if (call_from<Self, at::it_8026B594, 0>(cpu, {rt::read32(cpu, fp + f::held_item)}) != 0)
      call_from<Self, at::ft_PlaySFX, 0>(cpu, {fp, Item.empty_sound, kSoundVolume, kSoundPan});
    else
      call_from<Self, at::ft_PlaySFX, 1>(cpu, {fp, rt::read32(cpu, fp + f::script_var0), kSoundVolume, kSoundPan});
    rt::write32(cpu, fp + f::script_var0, kNoSound);
  }

  if (!flag(cpu, fp, kShotRequest)) return;
  set_flag(cpu, fp, kShotRequest, false);
  const u32 offset = sp + Item.offset_local, position = sp + Item.position_local;
  call_from<Self, Item.shot_offset>(cpu, {rt::read32(cpu, fp + f::held_item), offset});
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + part * 16);
  call_from<Self, at::lb_8000B1CC>(cpu, {joint, offset, position});
  if (call_from<Self, at::it_8026B594, 1>(cpu, {rt::read32(cpu, fp + f::held_item)}) != 0) {
    store_f32(cpu, sp + Item.zero_local, 0.0);
    clear_float_args_flag(cpu);
    call_from<Self, at::efAsync_Spawn, 0>(
        cpu, {gobj, fp + f::effect_queue, kEffectKind, kEmptyShotEffect, 0, position, sp + Item.zero_local});
    return;
  }
  if constexpr (Item.shot_effect != 0) {
    clear_float_args_flag(cpu);
    call_from<Self, at::efAsync_Spawn, 1>(
        cpu, {gobj, fp + f::effect_queue, kEffectKind, Item.shot_effect, 0, position, fp + f::facing_dir});
  }
  const u32 item = rt::read32(cpu, fp + f::held_item);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  call_from<Self, Item.spawn_shot>(cpu, {item, position, rt::read32(cpu, fp + f::script_var1)});
}

}  // namespace korv::game::swing_states
