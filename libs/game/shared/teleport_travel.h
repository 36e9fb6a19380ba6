#pragma once
// The unseen travel of the teleporting up specials: at the end of the
// wind-up the fighter turns to the stick, vanishes and travels for a number
// of frames (along the floor when the stick points along or into it, else
// through the air), walls and ceilings met head-on end it, and the end state
// takes the travel's velocity back scaled. Each kind gives its attribute
// offsets, state ids and guest functions in a traits type T:
//   attributes: travel_frames (s32), landing_frames (f32: air frames before
//   a platform is landed on), stick_threshold, speed_per_stick, base_speed,
//   stop_angle (s32 degrees beyond a right angle), reappear_factor;
//   nan_landing_lands: whether a NaN landing_frames lets the travel land;
//   states: kGroundTravel, kAirTravel, kGroundEnd, kAirEnd;
//   guest functions: ground_start, air_start, to_air_travel,
//   to_ground_travel, ground_end, air_end, air_travel_coll;
//   start_hook / end_hook: the accessory callback (+0x21BC) that the travel's
//   start and its end install (0: none);
//   for the air end state: drift_factor (of its horizontal limit) and
//   landing_lag.
// Bodies take the GObj; each opens its guest frame.
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"
#include "rt/frame.h"

namespace korv::game::teleport_travel {

namespace calls {
inline constexpr u32 lbVector_AngleXY = 0x8000D790;
inline constexpr u32 atan2f = 0x80022C30;
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
inline constexpr u32 ftColl_8007B62C = 0x8007B62C;
inline constexpr u32 ftCommon_8007D60C = 0x8007D60C;
inline constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
inline constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
inline constexpr u32 ftCommon_8007DA24 = 0x8007DA24;
inline constexpr u32 ftCliffCommon_80081298 = 0x80081298;
inline constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
inline constexpr u32 ft_80082708 = 0x80082708;
inline constexpr u32 ftCo_8009A134 = 0x8009A134;
inline constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
inline constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
inline constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
inline constexpr u32 ft_8008A2BC = 0x8008A2BC;
inline constexpr u32 cosf = 0x80326240;
inline constexpr u32 sinf = 0x803263D4;
}  // namespace calls

// The travel's state words.
inline constexpr u32 travel_timer = 0x2340;      // s32
inline constexpr u32 direction_x = 0x2344;       // f32
inline constexpr u32 direction_y = 0x2348;       // f32
inline constexpr u32 air_frames = 0x234C;        // s32
inline constexpr u32 saved_vel_x = 0x2350;       // f32
inline constexpr u32 saved_vel_y = 0x2354;       // f32
inline constexpr u32 saved_ground_vel = 0x2358;  // f32

inline constexpr FlagBit travelling{0x221E, 0x80};      // hidden
inline constexpr FlagBit travel_started{0x2223, 0x08};  // the collision passes leave the fighter alone
inline constexpr u32 kSwitchFlags = 0x0C4C508E;
inline constexpr f64 kTravelFrame = 35.0;
inline constexpr u32 kBodyCollision = 2;
inline constexpr u32 kSideContacts = 0x00000FFF;
inline constexpr u32 kUpperContact = 0x00006000, kSideContactA = 0x0000003F, kSideContactB = 0x00000FC0;
inline constexpr u32 kUpperVector = 0x880, kSideVectorA = 0x858, kSideVectorB = 0x86C;

inline f64 facing(rt::Cpu& cpu, u32 fp) { return f32_at(cpu, fp + fighter::facing_dir); }

// The stick's magnitude as the guest's inline root gives it, at most 1.0.
inline f64 stick_magnitude(rt::Cpu& cpu, u32 fp) {
  const f64 x = f32_at(cpu, fp + fighter::lstick_x);
  const f64 y = f32_at(cpu, fp + fighter::lstick_y);
  const f64 m = guest_sqrtf(ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
  return fcmp_greater(cpu.regs, m, 1.0) ? 1.0 : m;
}

template <class T>
f64 travel_speed(rt::Cpu& cpu, u32 sa, f64 m) {
  return ppc::fmadds(f32_at(cpu, sa + T::speed_per_stick), m, f32_at(cpu, sa + T::base_speed));
}

// atan2f (stick y, stick x x facing).
template <u32 Self>
f64 stick_angle(rt::Cpu& cpu, u32 fp) {
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::lstick_y));
  set_fpr(cpu.regs, 2, ppc::fmuls(f32_at(cpu, fp + fighter::lstick_x), facing(cpu, fp)));
  call_from<Self, calls::atan2f>(cpu, {});
  return cpu.regs.fpr[1].ps0;
}

template <u32 Self, u32 Fn>
f64 travel_trig(rt::Cpu& cpu, f64 d) {
  set_fpr(cpu.regs, 1, ppc::frsp(d));
  call_from<Self, Fn>(cpu, {});
  return cpu.regs.fpr[1].ps0;
}

// The travel state from frame 35 with the animation stopped, the timer
// loaded, every air jump used, the fighter hidden with body collision 2.
template <class T, u32 Self>
void start_travel(rt::Cpu& cpu, u32 gobj, u32 state) {
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, 0, kTravelFrame);
  call_from<Self, calls::ftAnim_8006EBA4>(cpu, {gobj});
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, calls::ftAnim_SetAnimRate>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  rt::write32(cpu, fp + travel_timer, rt::read32(cpu, sa + T::travel_frames));
  rt::write8(cpu, fp + fighter::x1968, u8(rt::read32(cpu, fp + fighter::attr_jump_count)));
  set_flag(cpu, fp, travel_started, true);
  call_from<Self, calls::ftColl_8007B62C>(cpu, {gobj, kBodyCollision});
  set_flag(cpu, fp, travelling, true);
  if constexpr (T::start_hook != 0) rt::write32(cpu, fp + fighter::cb_coll_pos, T::start_hook);
}

// The ground wind-up over: along the floor when the stick points far enough
// from it and the floor cannot be dropped through, else the air start.
template <class T>
void ground_start(rt::Cpu& cpu, u32 gobj) {
  constexpr u32 self = T::ground_start;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  const f64 m = stick_magnitude(cpu, fp);
  bool along_floor = false;
  if (!fcmp_greater(r, f32_at(cpu, sa + T::stick_threshold), m)) {
    const u32 v = r.gpr[1] + 0x3C;
    rt::write32(cpu, v, rt::read32(cpu, fp + fighter::lstick_x));
    rt::write32(cpu, v + 4, rt::read32(cpu, fp + fighter::lstick_y));
    store_f32(cpu, v + 8, 0.0);
    call_from<self, calls::lbVector_AngleXY>(cpu, {fp + fighter::coll_floor_normal, v});
    const f64 a = r.fpr[1].ps0;
    along_floor = !fcmp_greater(r, ppc::frsp(special_move::kQuarterTurn), a) &&
                  call_from<self, calls::ftCo_8009A134>(cpu, {gobj}) == 0;
  }
  if (!along_floor) {
    call_from<self, calls::ftCommon_8007D60C>(cpu, {fp});
    call_from<self, T::air_start>(cpu, {gobj});
    return;
  }
  call_from<self, calls::ftCommon_UpdateFacing>(cpu, {fp});
  const f64 d = stick_angle<self>(cpu, fp);
  const u32 v = r.gpr[1] + 0x3C;
  rt::write32(cpu, fp + direction_x, rt::read32(cpu, v));
  rt::write32(cpu, fp + direction_y, rt::read32(cpu, v + 4));
  const f64 c = travel_trig<self, calls::cosf>(cpu, d);
  const f64 g = ppc::fmuls(travel_speed<T>(cpu, sa, m), c);
  store_f32(cpu, fp + fighter::ground_vel, ppc::fmuls(facing(cpu, fp), g));
  start_travel<T, self>(cpu, gobj, T::kGroundTravel);
}

// The air wind-up over (or the ground's fallback): along the stick beyond
// its threshold, else straight up at full speed.
template <class T>
void air_start(rt::Cpu& cpu, u32 gobj) {
  constexpr u32 self = T::air_start;
  constexpr f64 kStickDeadX = 0.0010000000474974513;  // the single nearest 0.001
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  f64 m = stick_magnitude(cpu, fp);
  f64 d = 0.0;
  if (fcmp_greater(r, m, f32_at(cpu, sa + T::stick_threshold))) {
    if (fcmp_greater(r, ppc::fabs(f32_at(cpu, fp + fighter::lstick_x)), kStickDeadX))
      call_from<self, calls::ftCommon_UpdateFacing>(cpu, {fp});
    d = stick_angle<self>(cpu, fp);
    rt::write32(cpu, fp + direction_x, rt::read32(cpu, fp + fighter::lstick_x));
    rt::write32(cpu, fp + direction_y, rt::read32(cpu, fp + fighter::lstick_y));
  } else {
    call_from<self, calls::ftCommon_8007DA24>(cpu, {fp});
    d = ppc::frsp(special_move::kQuarterTurn);
    store_f32(cpu, fp + direction_x, 0.0);
    store_f32(cpu, fp + direction_y, 1.0);
    m = 1.0;
  }
  const f64 c = travel_trig<self, calls::cosf>(cpu, d);
  const f64 h = ppc::fmuls(travel_speed<T>(cpu, sa, m), c);
  store_f32(cpu, fp + fighter::self_vel, ppc::fmuls(facing(cpu, fp), h));
  const f64 s = travel_trig<self, calls::sinf>(cpu, d);
  store_f32(cpu, fp + fighter::self_vel + 4, ppc::fmuls(travel_speed<T>(cpu, sa, m), s));
  start_travel<T, self>(cpu, gobj, T::kAirTravel);
}

// The travel timer: End (gobj) once it is down to 0 or below.
template <u32 Self, u32 End>
void travel_anim(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + travel_timer, rt::read32(cpu, fp + travel_timer) - 1);
  if (i32(rt::read32(cpu, fp + travel_timer)) <= 0) call_from<Self, End>(cpu, {gobj});
}

// The ground travel: a wall ends it; off the floor it goes on in the air,
// or ends there at once when a wall comes with it.
template <class T, u32 Self>
void ground_travel_coll(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 grounded = call_from<Self, calls::ft_80082708>(cpu, {gobj});
  const u32 w = rt::read32(cpu, fp + fighter::coll_contact_flags);
  if (grounded != 0) {
    if ((w & kSideContacts) != 0) call_from<Self, T::ground_end>(cpu, {gobj});
    return;
  }
  if ((w & kSideContacts) != 0) {
    call_from<Self, calls::ftCommon_8007D60C>(cpu, {fp});
    call_from<Self, T::air_end>(cpu, {gobj});
  } else {
    call_from<Self, T::to_air_travel>(cpu, {gobj});
  }
}

// A contact whose normal makes more than the attribute's angle beyond a
// right angle with the velocity ends the travel (the K-th of the three tests).
template <class T, u32 K>
void stop_at_contact(rt::Cpu& cpu, u32 gobj, u32 fp, u32 sa, u32 mask, u32 vector) {
  constexpr u32 self = T::air_travel_coll;
  constexpr f64 kRadiansPerDegree = 0.01745329238474369;  // the single nearest pi/180
  if ((rt::read32(cpu, fp + fighter::coll_contact_flags) & mask) == 0) return;
  const f64 x = int_to_float<self>(cpu, K + 1, rt::read32(cpu, sa + T::stop_angle), true);
  const f64 t = ppc::fmuls(kRadiansPerDegree, ppc::fadds(90.0, x));
  call_from<self, calls::lbVector_AngleXY, K>(cpu, {fp + vector, fp + fighter::self_vel});
  if (fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, t)) call_from<self, T::air_end, K>(cpu, {gobj});
}

// The air travel: landing after the platform frames or on solid ground,
// the ledge, then the ceiling and the two walls in turn.
template <class T>
void air_travel_coll(rt::Cpu& cpu, u32 gobj) {
  constexpr u32 self = T::air_travel_coll;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  rt::write32(cpu, fp + air_frames, rt::read32(cpu, fp + air_frames) + 1);
  const i32 side = ft_facing_sign(cpu, fp);
  if (call_from<self, calls::ft_CheckGroundAndLedge>(cpu, {gobj, u32(side)}) != 0) {
    const f64 n = int_to_float<self>(cpu, 0, rt::read32(cpu, fp + air_frames), true);
    // Vimmel lands on a count not below the landing frames (so also on a NaN
    // attribute), Quiralle on landing frames not above the count (not on NaN).
    const f64 landing = f32_at(cpu, sa + T::landing_frames);
    const bool lands =
        T::nan_landing_lands ? !fcmp_less(r, ppc::frsp(n), landing) : fcmp_less_or_equal(r, landing, ppc::frsp(n));
    if (lands) {
      call_from<self, T::to_ground_travel, 0>(cpu, {gobj});
      return;
    }
    if (call_from<self, calls::ftCo_8009A134>(cpu, {gobj}) == 0) {
      call_from<self, T::to_ground_travel, 1>(cpu, {gobj});
      return;
    }
  }
  if (call_from<self, calls::ftCliffCommon_80081298>(cpu, {gobj}) != 0) return;
  stop_at_contact<T, 0>(cpu, gobj, fp, sa, kUpperContact, kUpperVector);
  stop_at_contact<T, 1>(cpu, gobj, fp, sa, kSideContactA, kSideVectorA);
  stop_at_contact<T, 2>(cpu, gobj, fp, sa, kSideContactB, kSideVectorB);
}

// The situation changed (into the air with the jumps used up, or onto the
// ground), then the travel's twin at the frame reached, its animation still
// stopped; hidden again.
template <class T>
void to_air_travel(rt::Cpu& cpu, u32 gobj) {
  constexpr u32 self = T::to_air_travel;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, calls::ftCommon_8007D60C>(cpu, {fp});
  state_callbacks::change_motion_state<self>(cpu, gobj, T::kAirTravel, kSwitchFlags,
                                             f32_at(cpu, fp + fighter::anim_frame), 0.0);
  set_flag(cpu, fp, travel_started, true);
  set_flag(cpu, fp, travelling, true);
}

template <class T>
void to_ground_travel(rt::Cpu& cpu, u32 gobj) {
  constexpr u32 self = T::to_ground_travel;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, calls::ftCommon_8007D7FC>(cpu, {fp});
  state_callbacks::change_motion_state<self>(cpu, gobj, T::kGroundTravel, kSwitchFlags,
                                             f32_at(cpu, fp + fighter::anim_frame), 0.0);
  set_flag(cpu, fp, travelling, true);
}

// The end: the velocities saved and zeroed, the fighter shown, the end hook
// installed; then the saved velocities scaled back in.
template <class T, u32 Self>
u32 reappear(rt::Cpu& cpu, u32 gobj, u32 state) {
  const u32 sa = ft_special_attrs(cpu, gobj_user_data(cpu, gobj));
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, 0);
  call_from<Self, calls::ftAnim_8006EBA4>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + saved_vel_x, rt::read32(cpu, fp + fighter::self_vel));
  rt::write32(cpu, fp + saved_vel_y, rt::read32(cpu, fp + fighter::self_vel + 4));
  rt::write32(cpu, fp + saved_ground_vel, rt::read32(cpu, fp + fighter::ground_vel));
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel, 0.0);
  store_f32(cpu, fp + fighter::ground_vel, 0.0);
  set_flag(cpu, fp, travelling, false);
  if constexpr (T::end_hook != 0) rt::write32(cpu, fp + fighter::cb_coll_pos, T::end_hook);
  return sa;
}

template <class T>
void ground_end(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sa = reappear<T, T::ground_end>(cpu, gobj, T::kGroundEnd);
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + fighter::ground_vel,
            ppc::fmuls(f32_at(cpu, fp + saved_ground_vel), f32_at(cpu, sa + T::reappear_factor)));
}

template <class T>
void air_end(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 sa = reappear<T, T::air_end>(cpu, gobj, T::kAirEnd);
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + fighter::self_vel,
            ppc::fmuls(f32_at(cpu, fp + saved_vel_x), f32_at(cpu, sa + T::reappear_factor)));
  store_f32(cpu, fp + fighter::self_vel + 4,
            ppc::fmuls(f32_at(cpu, fp + saved_vel_y), f32_at(cpu, sa + T::reappear_factor)));
}

// The ground end state: standing once its animation is over.
template <u32 Self>
inline constexpr rt::HostFn end_anim = state_callbacks::on_animation_end_framed<Self, calls::ft_8008A2BC, 32>;

// The air end slows its rise until the script's signal, then falls with the
// fighter's own gravity and a limited drift.
template <class T, u32 Self>
void end_air_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 sa = ft_special_attrs(cpu, fp);
  if (rt::read32(cpu, fp + fighter::script_var0) != 0) {
    call_from<Self, calls::ftCommon_FallBasic>(cpu, {fp});
    set_fpr(cpu.regs, 1, ppc::fmuls(f32_at(cpu, sa + T::drift_factor), f32_at(cpu, fp + fighter::attr_air_speed_max)));
    call_from<Self, calls::ftCommon_ClampSelfVelX>(cpu, {fp});
    return;
  }
  const f64 v = f32_at(cpu, fp + fighter::self_vel + 4);
  store_f32(cpu, fp + fighter::self_vel + 4, ppc::fsubs(v, ppc::fdivs(v, 10.0)));
  call_from<Self, calls::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
}

// The air end lands into the special landing, or tries the ledge.
template <class T, u32 Self>
void end_air_coll(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  special_move::land_or_catch_ledge<Self>(cpu, gobj, ft_facing_sign(cpu, fp), [&] {
    special_move::special_landing<Self>(cpu, gobj, f32_at(cpu, sa + T::landing_lag));
  });
}

}  // namespace korv::game::teleport_travel
