#pragma once
// The down special of the two partner kinds that share a player slot: the
// departure, whose animation's end arms the hand-over of the slot to the
// partner (ftCommon_8007EFC8 with the partner's arrival routine), and the
// arrival that the partner's own change runs when it hands the slot back;
// each half attaches its effect once from the accessory callback and swaps
// between its ground and air twins at the frame reached. A traits type T
// gives the special attributes' offsets (horizontal_divisor,
// vertical_divisor, gravity, fall_speed, arrival_frame), the states
// (kArrival, kAirArrival), the place of the request's position in the
// entry's frame (kPoint) and its angle (request_angle()), and the guest
// functions: departure_hook, arrival_hook (the two effect callbacks) and
// hand_over. Bodies take the GObj and open their guest frames.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp.h"
#include "rt/frame.h"

namespace korv::game::partner_change {

namespace calls {
inline constexpr u32 lb_8000B1CC = 0x8000B1CC;
inline constexpr u32 lb_800119DC = 0x800119DC;
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
inline constexpr u32 ftCommon_Fall = 0x8007D494;
inline constexpr u32 ftCommon_8007EFC8 = 0x8007EFC8;
}  // namespace calls

inline constexpr u32 kSwitchFlags = 0x0C4C508E;  // keeps the attached effect
inline constexpr u32 kRequestCount = 120;

// The accessory callback of either half: its effect at its part once, then
// the hitlag hooks, and the callback removes itself.
template <u32 Self, u32 Part, u32 Effect>
void effect_once(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    state_effect::spawn<Self>(cpu, {Effect, gobj, ft_part_entry_joint(cpu, fp, Part)});
  });
}

// The slot goes to the partner kind, which arrives through Arrival.
template <u32 Self, u32 Arrival>
void hand_over(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + fighter::cb_coll_pos, 0);
  call_from<Self, calls::ftCommon_8007EFC8>(cpu, {gobj, Arrival});
}

// The departure from its first frame with the speeds damped, a pull on the
// dynamic bones at part 0, and the effect at the next accessory callback.
template <class T, u32 Self, u32 State>
void enter(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, calls::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  rt::write32(cpu, fp + fighter::script_var0, 0);
  store_f32(cpu, fp + fighter::self_vel,
            ppc::fdivs(f32_at(cpu, fp + fighter::self_vel), f32_at(cpu, sa + T::horizontal_divisor)));
  store_f32(cpu, fp + fighter::self_vel + 4,
            ppc::fdivs(f32_at(cpu, fp + fighter::self_vel + 4), f32_at(cpu, sa + T::vertical_divisor)));
  store_f32(cpu, fp + fighter::ground_vel,
            ppc::fdivs(f32_at(cpu, fp + fighter::ground_vel), f32_at(cpu, sa + T::horizontal_divisor)));
  const u32 p = cpu.regs.gpr[1] + T::kPoint;
  call_from<Self, calls::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, 0), 0, p});
  set_fpr(cpu.regs, 1, ppc::to_single(0.4));
  set_fpr(cpu.regs, 2, ppc::to_single(0.003));
  set_fpr(cpu.regs, 3, T::request_angle());
  call_from<Self, calls::lb_800119DC>(cpu, {p, kRequestCount});
  rt::write32(cpu, fp + fighter::cb_coll_pos, T::departure_hook);
}

// The departure animation over: the slot changes hands at the next
// accessory callback. One guest code for both departure states.
template <class T>
void departure_anim(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) rt::write32(cpu, fp + fighter::cb_coll_pos, T::hand_over);
}

// One guest code for both halves' air states.
template <class T>
void air_phys(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, sa + T::gravity));
  set_fpr(cpu.regs, 2, f32_at(cpu, sa + T::fall_speed));
  call_from<kBody, calls::ftCommon_Fall>(cpu, {fp});
  call_from<kBody, calls::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
}

// The twin of the other situation at the frame reached, its effect callback
// armed again.
template <bool ToAir, u32 State, u32 Callback>
void change_twin(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  rt::write32(cpu, fp + fighter::cb_coll_pos, Callback);
}

// The partner's change back hands the slot here: the arrival part-way into
// its animation, in the air or on the ground as the fighter is.
template <class T, u32 Self>
void arrival(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  const u32 state = rt::read32(cpu, fp + fighter::ground_or_air) != 0 ? T::kAirArrival : T::kArrival;
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, 0, f32_at(cpu, sa + T::arrival_frame));
  rt::write32(cpu, fp + fighter::cb_coll_pos, T::arrival_hook);
}

}  // namespace korv::game::partner_change
