// The copying kind's counter: the fungle item at a body part, the counter
// area that the action script opens, the air counter's one boost per
// airborne spell, the hit states that answer a caught attack with spores,
// and the ground and air switches that keep the frame and an open window.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquessa {
namespace {

namespace at {
constexpr u32 fn_8010C288 = 0x8010C288;
constexpr u32 fn_8010C344 = 0x8010C344;
constexpr u32 ftPv_SpecialNQs_8010C3C0 = 0x8010C3C0;
constexpr u32 ftPv_SpecialNQs_8010C3F4 = 0x8010C3F4;
constexpr u32 fn_8010C44C = 0x8010C44C;
constexpr u32 ftPv_SpecialNQs_8010C47C = 0x8010C47C;
constexpr u32 ftPv_SpecialNQs_8010C4AC = 0x8010C4AC;
constexpr u32 ftPv_SpecialNQs_8010C4D4 = 0x8010C4D4;
constexpr u32 ftPv_SpecialNQs_8010C560 = 0x8010C560;
constexpr u32 ftPv_QsSpecialLw_Anim = 0x8010C5FC;
constexpr u32 ftPv_QsSpecialAirLw_Anim = 0x8010C6B8;
constexpr u32 ftPv_QsSpecialLw_IASA = 0x8010C774;
constexpr u32 ftPv_QsSpecialAirLw_IASA = 0x8010C778;
constexpr u32 ftPv_QsSpecialLw_Phys = 0x8010C77C;
constexpr u32 ftPv_QsSpecialAirLw_Phys = 0x8010C7B0;
constexpr u32 ftPv_QsSpecialLw_Coll = 0x8010C860;
constexpr u32 ftPv_QsSpecialAirLw_Coll = 0x8010C89C;
constexpr u32 ftPv_SpecialNQs_8010C8D8 = 0x8010C8D8;
constexpr u32 ftPv_SpecialNQs_8010C9CC = 0x8010C9CC;
constexpr u32 ftPv_QsSpecialLwHit_Anim = 0x8010CAB4;
constexpr u32 ftPv_QsSpecialAirLwHit_Anim = 0x8010CB18;
constexpr u32 ftPv_QsSpecialLwHit_IASA = 0x8010CB7C;
constexpr u32 ftPv_QsSpecialAirLwHit_IASA = 0x8010CB80;
constexpr u32 ftPv_QsSpecialLwHit_Phys = 0x8010CB84;
constexpr u32 ftPv_QsSpecialAirLwHit_Phys = 0x8010CBA4;
constexpr u32 ftPv_QsSpecialLwHit_Coll = 0x8010CBF4;
constexpr u32 ftPv_QsSpecialAirLwHit_Coll = 0x8010CC30;
constexpr u32 ftPv_SpecialNLt_8010CC6C = 0x8010CC6C;
constexpr u32 ftPv_SpecialNLt_8010CCD4 = 0x8010CCD4;
constexpr u32 ftPv_SpecialNLt_8010CD44 = 0x8010CD44;
constexpr u32 fn_8010CD88 = 0x8010CD88;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftColl_8007B1B8 = 0x8007B1B8;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 it_802BDE18 = 0x802BDE18;
constexpr u32 it_802BDF40 = 0x802BDF40;
constexpr u32 it_802BDFA0 = 0x802BDFA0;
constexpr u32 it_802BDFC0 = 0x802BDFC0;
constexpr u32 it_802BE100 = 0x802BE100;
constexpr u32 it_802BE214 = 0x802BE214;
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sm = special_move;

// The kind's words of the move.
constexpr u32 counter_air_boost_used = 0x22F8;  // s32, 1 once the air counter rose
constexpr u32 counter_item = 0x22FC;            // GObj of the fungle item, 0 for none
constexpr u32 counter_direction = 0x2340;       // s32, the facing, then the caught attack's direction
// The action script's signals.
constexpr u32 boost_signal = 0x2200;   // 1: the air counter's boost (2 once taken)
constexpr u32 window_signal = 0x2204;  // 1: open the counter window (2 once open)
constexpr u32 item_spawned = 0x2208;   // 1 once the fungle item is out
constexpr u32 spore_signal = 0x220C;   // nonzero: one spore on the next frame
// The move's special attributes.
constexpr u32 air_entry_divisor = 0x178;  // f32
constexpr u32 air_deceleration = 0x17C;   // f32
constexpr u32 air_boost = 0x180;          // f32
constexpr u32 fall_gravity = 0x184;       // f32
constexpr u32 fall_limit = 0x188;         // f32
constexpr u32 window_value = 0x18C;       // f32, into +0x19B4 and +0x19B8
constexpr u32 counter_area = 0x3EC;       // the area's descriptor

constexpr FlagBit area_live{0x221B, 0x80};
constexpr FlagBit area_registered{0x221B, 0x10};

constexpr u32 kCounter = 449, kCounterHit = 450, kAirCounter = 451, kAirCounterHit = 452;
constexpr u32 kItemPart = 44;
constexpr u32 kFungleKind = 134;
constexpr u32 kSporeKind = 135;
constexpr u32 kSwitchFlags = 0x0C4C508C;
constexpr f64 kCaughtFrame = 9.0;
constexpr f64 kSporeAbove = 2.5;

u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
u32 item_part_joint(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kItemPart); }
f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }

// The clean-up hooks while the fungle item exists.
void hooks_while_item(Cpu& cpu, u32 fp) {
  if (rt::read32(cpu, fp + counter_item) != 0) state_hooks::install_copy_clean_up_ko_first(cpu, fp);
}
// The owner's hitlag passed on to the item.
void hitlag_hooks(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::cb_enter_hitlag, at::fn_8010C44C);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftPv_SpecialNQs_8010C47C);
}

template <u32 Self>
void register_area(Cpu& cpu, u32 gobj, u32 fp, u32 sa) {
  call_from<Self, at::ftColl_8007B1B8>(cpu, {gobj, sa + counter_area, at::fn_8010CD88});
  set_flag(cpu, fp, area_registered, true);
}

// The first frame callback brings out the fungle item at the part.
void fn_8010C288(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_8010C288;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + item_spawned) != 0) return;
  rt::write32(cpu, fp + item_spawned, 1);
  const u32 pos = cpu.regs.gpr[1] + 8;
  call_from<self, at::lb_8000B1CC>(cpu, {item_part_joint(cpu, fp), 0, pos});
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  rt::write32(cpu, fp + counter_item, call_from<self, at::it_802BDE18>(cpu, {gobj, pos, kItemPart, kFungleKind}));
  hooks_while_item(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
  hitlag_hooks(cpu, fp);
}

// One spore above the part, once per installation.
void fn_8010C344(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_8010C344;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pos = cpu.regs.gpr[1] + 0x14;
  call_from<self, at::lb_8000B1CC>(cpu, {item_part_joint(cpu, fp), 0, pos});
  store_f32(cpu, pos + 4, ppc::fadds(f32_at(cpu, pos + 4), kSporeAbove));
  store_f32(cpu, pos + 8, 0.0);
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  call_from<self, at::it_802BE214>(cpu, {gobj, pos, kSporeKind});
  rt::write32(cpu, fp + f::cb_coll_pos, 0);
}

// The item's notice that it is gone.
void ftPv_SpecialNQs_8010C3C0(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_from<at::ftPv_SpecialNQs_8010C3C0, at::ftPv_SpecialNQs_8010C47C>(cpu, {gobj});
  rt::write32(cpu, gobj_user_data(cpu, gobj) + counter_item, 0);
}

// The kind's clean-up: the item removed and forgotten.
void ftPv_SpecialNQs_8010C3F4(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialNQs_8010C3F4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = rt::read32(cpu, fp + counter_item);
  if (item == 0) return;
  call_from<self, at::it_802BDF40>(cpu, {item});
  call_from<self, at::ftPv_SpecialNQs_8010C47C>(cpu, {gobj});
  rt::write32(cpu, fp + counter_item, 0);
}

// The item's routine Target (item) when there is an item.
template <u32 Self, u32 Target>
void pass_to_item(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 item = rt::read32(cpu, gobj_user_data(cpu, gobj) + counter_item);
  if (item != 0) call_from<Self, Target>(cpu, {item});
}

// 1 once the owner is out of the counter's four states, else 0.
void ftPv_SpecialNQs_8010C4AC(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const i32 state = i32(rt::read32(cpu, fp + f::motion_state_id));
  cpu.regs.gpr[3] = state < i32(kCounter) || i32(rt::read32(cpu, fp + f::motion_state_id)) > i32(kAirCounterHit);
}

// The entries: the counter state with the script words cleared, the facing
// as the direction, and the item's spawner as the frame callback.
template <u32 Self, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (Air) {
    const u32 vx = fp + f::self_vel;
    store_f32(cpu, vx, ppc::fdivs(f32_at(cpu, vx), f32_at(cpu, attrs(cpu, fp) + air_entry_divisor)));
  } else {
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  }
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirCounter : kCounter, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  for (const u32 var : {spore_signal, item_spawned, window_signal, boost_signal}) rt::write32(cpu, fp + var, 0);
  rt::write32(cpu, fp + counter_direction, u32(float_to_int<Self>(cpu, 0, facing(cpu, fp))));
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8010C288);
}

// The window: switched off while the script's signal is 0, registered once
// when it turns 1; the move ends with its animation.
template <u32 Self, bool Air>
void counter_animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 signal = rt::read32(cpu, fp + window_signal);
  const u32 sa = attrs(cpu, fp);
  if (signal == 0) {
    set_flag(cpu, fp, area_live, false);
  } else if (signal == 1) {
    rt::write32(cpu, fp + window_signal, 2);
    register_area<Self>(cpu, gobj, fp, sa);
    store_f32(cpu, fp + f::x19B4, f32_at(cpu, sa + window_value));
    store_f32(cpu, fp + f::x19B8, f32_at(cpu, sa + window_value));
  }
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, Air ? sc::at::ftCo_Fall_Enter : sc::at::ft_8008A2BC>(cpu, {gobj});
}

// The counter's own fall with the attributes, and the air deceleration.
template <u32 Self>
void counter_fall(Cpu& cpu, u32 fp, u32 sa) {
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + fall_gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + fall_limit));
  call_from<Self, at::ftCommon_Fall>(cpu, {fp});
}
template <u32 Self>
void decelerate(Cpu& cpu, u32 fp, u32 sa) {
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + air_deceleration));
  call_from<Self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The air counter: the script's boost once per airborne spell (none the
// second time), and from it on the counter's own fall.
void ftPv_QsSpecialAirLw_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_QsSpecialAirLw_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 v = rt::read32(cpu, fp + boost_signal);
  const u32 sa = attrs(cpu, fp);
  if (v == 1) {
    rt::write32(cpu, fp + boost_signal, 2);
    if (rt::read32(cpu, fp + counter_air_boost_used) != 0) {
      store_f32(cpu, fp + f::self_vel + 4, 0.0);
    } else {
      rt::write32(cpu, fp + counter_air_boost_used, 1);
      store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, sa + air_boost));
    }
  }
  if (v != 0)
    counter_fall<self>(cpu, fp, sa);
  else
    call_from<self, at::ftCommon_FallBasic>(cpu, {fp});
  decelerate<self>(cpu, fp, sa);
  call_from<self, sc::at::ftColl_8007AEE0>(cpu, {gobj});
}

// After a ground or air switch of the counter: the hooks, the spawner and
// the hitlag hooks again, and an open window registered again.
template <u32 Self>
void after_counter_switch(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 sa = attrs(cpu, fp);
  hooks_while_item(cpu, fp);
  rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8010C288);
  hitlag_hooks(cpu, fp);
  if (rt::read32(cpu, fp + window_signal) == 2) register_area<Self>(cpu, gobj, fp, sa);
}

void ftPv_SpecialNQs_8010C8D8(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  ft_enter_air_keep_frame(cpu, gobj, fp, kAirCounter, kSwitchFlags);
  // A boost the script asks for as the floor runs out is dropped.
  if (rt::read32(cpu, fp + boost_signal) == 1) rt::write32(cpu, fp + boost_signal, 2);
  after_counter_switch<at::ftPv_SpecialNQs_8010C8D8>(cpu, gobj, fp);
}

void ftPv_SpecialNQs_8010C9CC(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + counter_air_boost_used, 0);
  ft_enter_ground_keep_frame(cpu, gobj, fp, kCounter, kSwitchFlags);
  after_counter_switch<at::ftPv_SpecialNQs_8010C9CC>(cpu, gobj, fp);
}

// The hit states: a spore on each of the script's signals; the move ends
// with the animation.
template <u32 Self, bool Air>
void hit_animation(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + spore_signal) != 0) {
    rt::write32(cpu, fp + spore_signal, 0);
    rt::write32(cpu, fp + f::cb_coll_pos, at::fn_8010C344);
  }
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  call_from<Self, Air ? sc::at::ftCo_Fall_Enter : sc::at::ft_8008A2BC>(cpu, {gobj});
}

// The air hit state always falls the counter's own way.
void ftPv_QsSpecialAirLwHit_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_QsSpecialAirLwHit_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = attrs(cpu, fp);
  counter_fall<self>(cpu, fp, sa);
  decelerate<self>(cpu, fp, sa);
}

// The item's hooks of the hit states.
void hit_state_hooks(Cpu& cpu, u32 fp) {
  hooks_while_item(cpu, fp);
  hitlag_hooks(cpu, fp);
}

void ftPv_SpecialNLt_8010CC6C(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  ft_enter_air_keep_frame(cpu, gobj, gobj_user_data(cpu, gobj), kAirCounterHit, kSwitchFlags);
  call_from<at::ftPv_SpecialNLt_8010CC6C, at::ftPv_SpecialNLt_8010CD44>(cpu, {gobj});
}

void ftPv_SpecialNLt_8010CCD4(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + counter_air_boost_used, 0);
  ft_enter_ground_keep_frame(cpu, gobj, fp, kCounterHit, kSwitchFlags);
  call_from<at::ftPv_SpecialNLt_8010CCD4, at::ftPv_SpecialNLt_8010CD44>(cpu, {gobj});
}

void ftPv_SpecialNLt_8010CD44(Cpu& cpu) { hit_state_hooks(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

// The caught attack: the hit state at its ninth frame facing the attack,
// the item into its own hit state.
void fn_8010CD88(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_8010CD88;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + counter_direction, u32(float_to_int<self>(cpu, 0, f32_at(cpu, fp + f::shield_hit_side))));
  const u32 state = rt::read32(cpu, fp + f::ground_or_air) != 0 ? kAirCounterHit : kCounterHit;
  sc::change_motion_state<self>(cpu, gobj, state, 0, kCaughtFrame);
  call_from<self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 item = rt::read32(cpu, fp + counter_item);
  if (item != 0) call_from<self, at::it_802BE100>(cpu, {item});
  hit_state_hooks(cpu, fp);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::fn_8010C288, be::r3<fn_8010C288>, rk::none},
    {at::fn_8010C344, be::r3<fn_8010C344>, rk::none},
    {at::ftPv_SpecialNQs_8010C3C0, be::r3<ftPv_SpecialNQs_8010C3C0>, rk::none},
    {at::ftPv_SpecialNQs_8010C3F4, be::r3<ftPv_SpecialNQs_8010C3F4>, rk::none},
    {at::fn_8010C44C, be::r3<pass_to_item<at::fn_8010C44C, at::it_802BDFA0>>, rk::none},
    {at::ftPv_SpecialNQs_8010C47C, be::r3<pass_to_item<at::ftPv_SpecialNQs_8010C47C, at::it_802BDFC0>>, rk::none},
    {at::ftPv_SpecialNQs_8010C4AC, ftPv_SpecialNQs_8010C4AC, rk::r3},
    {at::ftPv_SpecialNQs_8010C4D4, be::r3<enter<at::ftPv_SpecialNQs_8010C4D4, false>>, rk::none},
    {at::ftPv_SpecialNQs_8010C560, be::r3<enter<at::ftPv_SpecialNQs_8010C560, true>>, rk::none},
    {at::ftPv_QsSpecialLw_Anim, be::r3<counter_animation<at::ftPv_QsSpecialLw_Anim, false>>, rk::none},
    {at::ftPv_QsSpecialAirLw_Anim, be::r3<counter_animation<at::ftPv_QsSpecialAirLw_Anim, true>>, rk::none},
    {at::ftPv_QsSpecialLw_IASA, rt::empty_port, rk::none},
    {at::ftPv_QsSpecialAirLw_IASA, rt::empty_port, rk::none},
    {at::ftPv_QsSpecialLw_Phys,
     sc::forward_each<at::ftPv_QsSpecialLw_Phys, sc::at::ft_80084F3C, sc::at::ftColl_8007AEE0>, rk::none},
    {at::ftPv_QsSpecialAirLw_Phys, be::r3<ftPv_QsSpecialAirLw_Phys>, rk::none},
    {at::ftPv_QsSpecialLw_Coll,
     sm::when_ground_lost<at::ftPv_QsSpecialLw_Coll, at::ft_800827A0, at::ftPv_SpecialNQs_8010C8D8>, rk::none},
    {at::ftPv_QsSpecialAirLw_Coll,
     sc::when_true<at::ftPv_QsSpecialAirLw_Coll, at::ft_80081D0C, at::ftPv_SpecialNQs_8010C9CC>, rk::none},
    {at::ftPv_SpecialNQs_8010C8D8, be::r3<ftPv_SpecialNQs_8010C8D8>, rk::none},
    {at::ftPv_SpecialNQs_8010C9CC, be::r3<ftPv_SpecialNQs_8010C9CC>, rk::none},
    {at::ftPv_QsSpecialLwHit_Anim, be::r3<hit_animation<at::ftPv_QsSpecialLwHit_Anim, false>>, rk::none},
    {at::ftPv_QsSpecialAirLwHit_Anim, be::r3<hit_animation<at::ftPv_QsSpecialAirLwHit_Anim, true>>, rk::none},
    {at::ftPv_QsSpecialLwHit_IASA, rt::empty_port, rk::none},
    {at::ftPv_QsSpecialAirLwHit_IASA, rt::empty_port, rk::none},
    {at::ftPv_QsSpecialLwHit_Phys, sc::forward<at::ftPv_QsSpecialLwHit_Phys, sc::at::ft_80084F3C>, rk::none},
    {at::ftPv_QsSpecialAirLwHit_Phys, be::r3<ftPv_QsSpecialAirLwHit_Phys>, rk::none},
    {at::ftPv_QsSpecialLwHit_Coll,
     sm::when_ground_lost<at::ftPv_QsSpecialLwHit_Coll, at::ft_800827A0, at::ftPv_SpecialNLt_8010CC6C>, rk::none},
    {at::ftPv_QsSpecialAirLwHit_Coll,
     sc::when_true<at::ftPv_QsSpecialAirLwHit_Coll, at::ft_80081D0C, at::ftPv_SpecialNLt_8010CCD4>, rk::none},
    {at::ftPv_SpecialNLt_8010CC6C, be::r3<ftPv_SpecialNLt_8010CC6C>, rk::none},
    {at::ftPv_SpecialNLt_8010CCD4, be::r3<ftPv_SpecialNLt_8010CCD4>, rk::none},
    {at::ftPv_SpecialNLt_8010CD44, ftPv_SpecialNLt_8010CD44, rk::none},
    {at::fn_8010CD88, be::r3<fn_8010CD88>, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialquessa
