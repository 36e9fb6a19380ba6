#pragma once
// The counter move that Quessa has and that the copying kind copies from
// her: a fungle item brought out at a body part on the first frame, a
// counter area that the action script opens (and that every ground or air
// switch registers again while it is open), one upward boost of the air
// counter per airborne spell, and the hit states entered when the area
// catches an attack, which answer it with spores. The two kinds keep it in
// different words, attributes and state numbers (Layout); the guest code is
// the same. Self is the guest function served, for the return addresses of
// its calls; r3 is the fighter's GObj.
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::counter_move {

namespace at {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 ftColl_8007B1B8 = 0x8007B1B8;
inline constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
inline constexpr u32 ftCommon_Fall = 0x8007D494;
inline constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
inline constexpr u32 it_802BDE18 = 0x802BDE18;
inline constexpr u32 it_802BE100 = 0x802BE100;
inline constexpr u32 it_802BE214 = 0x802BE214;
}  // namespace at

struct Layout {
  // Kind words.
  u32 air_boost_used;  // 1 once the air counter rose in this airborne spell
  u32 item;            // GObj of the fungle item, 0 for none
  // Special attributes: the six values from `values` (the air entry's
  // divisor, the air deceleration, the boost, the fall's gravity and limit,
  // the value for +0x19B4 and +0x19B8), the area's descriptor at `area`.
  u32 values;
  u32 area;
  u32 ground_state;  // then the ground hit state, the air state, the air hit state
  u32 item_part;
  u32 item_kind;
  u32 spore_kind;
  // The clean-up while the item exists: at +0x21E4, then at +0x21DC.
  u32 ko_hook;
  u32 interrupt_hook;
  // The unit's own callbacks.
  u32 item_spawner;
  u32 spore_spawner;
  u32 enter_hitlag;
  u32 exit_hitlag;
  u32 hit_hooks;         // the hit states' hooks, called after a hit state's switch
  u32 caught;            // the area's callback
  u32 item_spot;         // r1 offset of the item's position in the spawner's frame
  bool item_is_special;  // the item also becomes the fighter's special item (+0x1984)
};

// The action script's signals.
inline constexpr u32 boost_signal = 0x2200;       // 1: the air counter's boost (2 once taken)
inline constexpr u32 window_signal = 0x2204;      // 1: open the counter window (2 once open)
inline constexpr u32 item_spawned = 0x2208;       // 1 once the fungle item is out
inline constexpr u32 spore_signal = 0x220C;       // nonzero: one spore on the next frame
inline constexpr u32 counter_direction = 0x2340;  // s32, the facing, then the caught attack's direction

inline constexpr u32 kAirEntryDivisor = 0x0, kAirDeceleration = 0x4, kAirBoost = 0x8, kFallGravity = 0xC;
inline constexpr u32 kFallLimit = 0x10, kWindowValue = 0x14;

inline constexpr FlagBit area_live{0x221B, 0x80};
inline constexpr FlagBit area_registered{0x221B, 0x10};

inline constexpr u32 kHitState = 1, kAirState = 2, kAirHitState = 3;
inline constexpr u32 kSwitchFlags = 0x0C4C508C;
inline constexpr f64 kCaughtFrame = 9.0;
inline constexpr f64 kSporeAbove = 2.5;
inline constexpr u32 kSporeSpot = 0x14;

inline u32 attrs(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::special_attrs); }
inline u32 item_part_joint(rt::Cpu& cpu, u32 fp, u32 part) {
  return rt::read32(cpu, rt::read32(cpu, fp + fighter::parts) + 16 * part);
}
inline f64 facing(rt::Cpu& cpu, u32 fp) { return f32_at(cpu, fp + fighter::facing_dir); }

// The clean-up hooks while the fungle item exists.
template <Layout L>
void hooks_while_item(rt::Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + L.item) == 0) return;
  rt::write32(cpu, fp + fighter::x21E4, L.ko_hook);
  rt::write32(cpu, fp + fighter::x21DC, L.interrupt_hook);
}
// The owner's hitlag passed on to the item.
template <Layout L>
void hitlag_hooks(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::cb_enter_hitlag, L.enter_hitlag);
  rt::write32(cpu, fp + fighter::cb_hitlag_end, L.exit_hitlag);
}
// The hit states' hooks.
template <Layout L>
void hit_state_hooks(rt::Cpu& cpu, u32 fp) {
  hooks_while_item<L>(cpu, fp);
  hitlag_hooks<L>(cpu, fp);
}

template <u32 Self, Layout L>
void register_area(rt::Cpu& cpu, u32 gobj, u32 fp, u32 sa) {
  call_from<Self, at::ftColl_8007B1B8>(cpu, {gobj, sa + L.area, L.caught});
  set_flag(cpu, fp, area_registered, true);
}

// The first frame callback brings out the fungle item at the part, once.
template <u32 Self, Layout L>
void spawn_item(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + item_spawned) != 0) return;
  rt::write32(cpu, fp + item_spawned, 1);
  const u32 pos = cpu.regs.gpr[1] + L.item_spot;
  call_from<Self, at::lb_8000B1CC>(cpu, {item_part_joint(cpu, fp, L.item_part), 0, pos});
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  rt::write32(cpu, fp + L.item, call_from<Self, at::it_802BDE18>(cpu, {gobj, pos, L.item_part, L.item_kind}));
  if constexpr (L.item_is_special) rt::write32(cpu, fp + fighter::held_special_item, rt::read32(cpu, fp + L.item));
  hooks_while_item<L>(cpu, fp);
  rt::write32(cpu, fp + fighter::cb_coll_pos, 0);
  hitlag_hooks<L>(cpu, fp);
}

// One spore above the part, once per installation.
template <u32 Self, Layout L>
void spawn_spore(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pos = cpu.regs.gpr[1] + kSporeSpot;
  call_from<Self, at::lb_8000B1CC>(cpu, {item_part_joint(cpu, fp, L.item_part), 0, pos});
  store_f32(cpu, pos + 4, ppc::fadds(f32_at(cpu, pos + 4), kSporeAbove));
  store_f32(cpu, pos + 8, 0.0);
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  call_from<Self, at::it_802BE214>(cpu, {gobj, pos, L.spore_kind});
  rt::write32(cpu, fp + fighter::cb_coll_pos, 0);
}

// The entries: the counter state with the script words cleared, the facing
// as the direction, and the item's spawner as the frame callback.
template <u32 Self, Layout L, bool Air>
void enter(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Air) {
    const u32 vx = fp + fighter::self_vel;
    store_f32(cpu, vx, ppc::fdivs(f32_at(cpu, vx), f32_at(cpu, attrs(cpu, fp) + L.values + kAirEntryDivisor)));
  } else {
    store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  }
  state_callbacks::change_motion_state<Self>(cpu, gobj, L.ground_state + (Air ? kAirState : 0), 0);
  call_from<Self, state_callbacks::at::ftAnim_8006EBA4>(cpu, {gobj});
  for (const u32 var : {spore_signal, item_spawned, window_signal, boost_signal}) rt::write32(cpu, fp + var, 0);
  rt::write32(cpu, fp + counter_direction, u32(float_to_int<Self>(cpu, 0, facing(cpu, fp))));
  rt::write32(cpu, fp + fighter::cb_coll_pos, L.item_spawner);
}

// The window: switched off while the script's signal is 0, registered once
// when it turns 1; the move ends with its animation.
template <u32 Self, Layout L, bool Air>
void counter_animation(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 signal = rt::read32(cpu, fp + window_signal);
  const u32 sa = attrs(cpu, fp);
  if (signal == 0) {
    set_flag(cpu, fp, area_live, false);
  } else if (signal == 1) {
    rt::write32(cpu, fp + window_signal, 2);
    register_area<Self, L>(cpu, gobj, fp, sa);
    store_f32(cpu, fp + fighter::x19B4, f32_at(cpu, sa + L.values + kWindowValue));
    store_f32(cpu, fp + fighter::x19B8, f32_at(cpu, sa + L.values + kWindowValue));
  }
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, Air ? state_callbacks::at::ftCo_Fall_Enter : state_callbacks::at::ft_8008A2BC>(cpu, {gobj});
}

// The counter's own fall with the attributes, and the air deceleration.
template <u32 Self, Layout L>
void counter_fall(rt::Cpu& cpu, u32 fp, u32 sa) {
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + L.values + kFallGravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + L.values + kFallLimit));
  call_from<Self, at::ftCommon_Fall>(cpu, {fp});
}
template <u32 Self, Layout L>
void decelerate(rt::Cpu& cpu, u32 fp, u32 sa) {
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + L.values + kAirDeceleration));
  call_from<Self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The air counter: the script's boost once per airborne spell (none the
// second time), and from it on the counter's own fall.
template <u32 Self, Layout L>
void air_counter_phys(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 v = rt::read32(cpu, fp + boost_signal);
  const u32 sa = attrs(cpu, fp);
  if (v == 1) {
    rt::write32(cpu, fp + boost_signal, 2);
    if (rt::read32(cpu, fp + L.air_boost_used) != 0) {
      store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
    } else {
      rt::write32(cpu, fp + L.air_boost_used, 1);
      store_f32(cpu, fp + fighter::self_vel + 4, f32_at(cpu, sa + L.values + kAirBoost));
    }
  }
  if (v != 0)
    counter_fall<Self, L>(cpu, fp, sa);
  else
    call_from<Self, at::ftCommon_FallBasic>(cpu, {fp});
  decelerate<Self, L>(cpu, fp, sa);
  call_from<Self, state_callbacks::at::ftColl_8007AEE0>(cpu, {gobj});
}

// After a ground or air switch of the counter: the hooks, the spawner and
// the hitlag hooks again, and an open window registered again.
template <u32 Self, Layout L>
void after_counter_switch(rt::Cpu& cpu, u32 gobj, u32 fp) {
  const u32 sa = attrs(cpu, fp);
  hooks_while_item<L>(cpu, fp);
  rt::write32(cpu, fp + fighter::cb_coll_pos, L.item_spawner);
  hitlag_hooks<L>(cpu, fp);
  if (rt::read32(cpu, fp + window_signal) == 2) register_area<Self, L>(cpu, gobj, fp, sa);
}

template <u32 Self, Layout L>
void counter_to_air(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_air_keep_frame(cpu, gobj, fp, L.ground_state + kAirState, kSwitchFlags);
  // A boost the script asks for as the floor runs out is dropped.
  if (rt::read32(cpu, fp + boost_signal) == 1) rt::write32(cpu, fp + boost_signal, 2);
  after_counter_switch<Self, L>(cpu, gobj, fp);
}

template <u32 Self, Layout L>
void counter_to_ground(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + L.air_boost_used, 0);
  ft_enter_ground_keep_frame(cpu, gobj, fp, L.ground_state, kSwitchFlags);
  after_counter_switch<Self, L>(cpu, gobj, fp);
}

// The hit states: a spore on each of the script's signals; the move ends
// with the animation.
template <u32 Self, Layout L, bool Air>
void hit_animation(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + spore_signal) != 0) {
    rt::write32(cpu, fp + spore_signal, 0);
    rt::write32(cpu, fp + fighter::cb_coll_pos, L.spore_spawner);
  }
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, Air ? state_callbacks::at::ftCo_Fall_Enter : state_callbacks::at::ft_8008A2BC>(cpu, {gobj});
}

// The air hit state always falls the counter's own way.
template <u32 Self, Layout L>
void air_hit_phys(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  counter_fall<Self, L>(cpu, fp, sa);
  decelerate<Self, L>(cpu, fp, sa);
}

template <u32 Self, Layout L>
void hit_to_air(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  ft_enter_air_keep_frame(cpu, gobj, gobj_user_data(cpu, gobj), L.ground_state + kAirHitState, kSwitchFlags);
  call_from<Self, L.hit_hooks>(cpu, {gobj});
}

template <u32 Self, Layout L>
void hit_to_ground(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + L.air_boost_used, 0);
  ft_enter_ground_keep_frame(cpu, gobj, fp, L.ground_state + kHitState, kSwitchFlags);
  call_from<Self, L.hit_hooks>(cpu, {gobj});
}

template <Layout L>
void hit_hooks(rt::Cpu& cpu) {
  hit_state_hooks<L>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

// The caught attack: the hit state at its ninth frame facing the attack,
// the item into its own hit state.
template <u32 Self, Layout L>
void caught(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + counter_direction, u32(float_to_int<Self>(cpu, 0, f32_at(cpu, fp + fighter::shield_hit_side))));
  const u32 state = L.ground_state + (rt::read32(cpu, fp + fighter::ground_or_air) != 0 ? kAirHitState : kHitState);
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, 0, kCaughtFrame);
  call_from<Self, state_callbacks::at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 item = rt::read32(cpu, fp + L.item);
  if (item != 0) call_from<Self, at::it_802BE100>(cpu, {item});
  hit_state_hooks<L>(cpu, fp);
}

}  // namespace korv::game::counter_move
