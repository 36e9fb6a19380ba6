#pragma once
// The needle throw's state callbacks, which the kind that owns the move and
// the copying kind compile twice with their own words, attributes, item
// kinds and clean-up hooks: the entries, the charge loop that adds a needle
// each time its animation comes round, the release or shield interrupt, the
// throw schedule of the End states and the frame callback that throws one
// needle, the drop of the charged needles, the ends of Cancel and End off
// the floor or on landing and the held-needle item's two queries. Self is the guest function served (for
// the return addresses of its calls); r3 is the fighter's GObj.
#include "game/records/fighter.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"

namespace korv::game::copied_needle_throw {

namespace at {
inline constexpr u32 efSync_Spawn = 0x8005FDDC;
inline constexpr u32 ft_80081D0C = 0x80081D0C;
inline constexpr u32 ft_80082708 = 0x80082708;
inline constexpr u32 ft_PlaySFX = 0x80088148;
inline constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
inline constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
inline constexpr u32 it_802AFD8C = 0x802AFD8C;
inline constexpr u32 it_802AFEA8 = 0x802AFEA8;
inline constexpr u32 it_802B19AC = 0x802B19AC;
inline constexpr u32 TUL_Randi = 0x80380580;
inline constexpr u32 needleYPosScale = 0x803CC598;  // nine f32
}  // namespace at

// What a compilation of the move holds of its own.
struct Kind {
  u32 count;                                // s32 word: needles charged, kept between uses
  u32 held;                                 // word: the held-needle item's GObj, 0 for none
  u32 attrs;                                // special attributes: ground x, y, air x, y, the fall's lag (f32 each)
  u32 held_joint;                           // the held needle's joint
  u32 held_kind;                            // the held needle's item kind
  u32 needle_kind;                          // thrown and dropped needles
  u32 full_colour;                          // colour animation of a loop that finds the charge full
  u32 frame_callback;                       // the End states' thrower
  void (*install_hooks)(rt::Cpu&, u32 fp);  // the clean-up hooks after each state change
};

// The running state's words.
inline constexpr u32 throw_frame = 0x2340;   // s32, frames of the End state
inline constexpr u32 fire_request = 0x2344;  // s32, 1: throw one needle now
inline constexpr u32 charge_timer = 0x2348;  // s32, frames since the last needle was added

inline constexpr u32 kMaxNeedles = 6;
inline constexpr u32 kFullChargeTimer = 100;
inline constexpr u32 kThrowFrames = 0x24924;  // End frames 2, 5, 8, 11, 14 and 17
inline constexpr u32 kLastThrowFrame = 17;
inline constexpr u32 kChargeSound = 270134;
inline constexpr u32 kThrowSound = 270140;
inline constexpr u32 kThrowEffect = 1283;
inline constexpr u32 kVolume = 127;
inline constexpr u32 kBalance = 64;
inline constexpr u32 kSpawnPoint = 0x14;  // the needle's position in the frame
inline constexpr u32 kSwitchFlags = 0x0C4C5080;

namespace detail {

inline u32 attrs(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::special_attrs); }
inline f64 facing(rt::Cpu& cpu, u32 fp) { return f32_at(cpu, fp + fighter::facing_dir); }

// The needle's spawn point starts at the fighter's position.
inline void copy_position(rt::Cpu& cpu, u32 fp, u32 p) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, p + i, rt::read32(cpu, fp + fighter::cur_pos + i));
}

template <u32 Self>
void play(rt::Cpu& cpu, u32 fp, u32 sound) {
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, sound, kVolume, kBalance});
}

template <u32 Self, const Kind& K>
void fall_step(rt::Cpu& cpu, u32 gobj, u32 fp) {
  fall_or_special_fall<Self>(cpu, gobj, f32_at(cpu, attrs(cpu, fp) + K.attrs + 0x10));
}

}  // namespace detail

// --- Queries of the held-needle item (leaves) ---

// 1 once the held needle is gone (or there is no fighter), else 0.
template <const Kind& K>
void held_needle_gone(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = gobj == 0 || rt::read32(cpu, gobj_user_data(cpu, gobj) + K.held) == 0 ? 1 : 0;
}

// The needles charged (0 without a fighter).
template <const Kind& K>
void needle_count(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = gobj == 0 ? 0 : rt::read32(cpu, gobj_user_data(cpu, gobj) + K.count);
}

// --- Bodies of the state callbacks ---

// The drop of every charged needle while the held one is out (at the
// fighter's x, at the attribute height); the count is 0 afterwards in any case.
template <u32 Self, const Kind& K>
void drop_needles(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + K.held) != 0) {
    rt::write32(cpu, fp + K.held, 0);
    const u32 p = cpu.regs.gpr[1] + kSpawnPoint;
    while (rt::read32(cpu, fp + K.count) != 0) {
      detail::copy_position(cpu, fp, p);
      const u32 sa = detail::attrs(cpu, fp);
      const f64 y = f32_at(cpu, sa + K.attrs + (rt::read32(cpu, fp + fighter::ground_or_air) != 0 ? 0xC : 0x4));
      store_f32(cpu, p + 4, ppc::fmadds(f32_at(cpu, fp + fighter::scale), y, f32_at(cpu, p + 4)));
      store_f32(cpu, p + 8, 0.0);
      set_fpr(cpu.regs, 1, detail::facing(cpu, fp));
      const u32 item = call_from<Self, at::it_802AFD8C>(cpu, {gobj, p, K.needle_kind});
      if (item != 0) call_from<Self, at::it_802AFEA8>(cpu, {item, gobj, 1});
      rt::write32(cpu, fp + K.count, rt::read32(cpu, fp + K.count) - 1);
    }
  }
  rt::write32(cpu, fp + K.count, 0);
}

// The entry into State: the script words cleared, at least one needle.
template <u32 Self, const Kind& K, u32 State>
void enter(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, 0);
  set_flag(cpu, fp, fighter::script_shot, false);
  for (const u32 var : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + var, 0);
  rt::write32(cpu, fp + throw_frame, 0);
  if (rt::read32(cpu, fp + K.count) == 0) rt::write32(cpu, fp + K.count, 1);
  rt::write32(cpu, fp + fire_request, 0);
  rt::write32(cpu, fp + charge_timer, 0);
  K.install_hooks(cpu, fp);
  call_from<Self, ft_callees::ftAnim_8006EBA4>(cpu, {gobj});
}

// The start's end: the held needle in the hand, then the loop.
template <u32 Self, const Kind& K, u32 Loop>
void start_animation(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  set_fpr(cpu.regs, 1, detail::facing(cpu, fp));
  const u32 held = call_from<Self, at::it_802B19AC>(cpu, {gobj, fp + fighter::cur_pos, K.held_joint, K.held_kind});
  rt::write32(cpu, fp + K.held, held);
  state_callbacks::change_motion_state<Self>(cpu, gobj, Loop, 0);
  K.install_hooks(cpu, fp);
}

// The charge: the tick on the first frame after each needle, a needle each
// time the animation comes round, and the full charge's colour at six.
template <u32 Self, const Kind& K>
void loop_animation(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + charge_timer) == 0) detail::play<Self>(cpu, fp, kChargeSound);
  rt::write32(cpu, fp + charge_timer, rt::read32(cpu, fp + charge_timer) + 1);
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + fighter::anim_frame), 0.0)) return;
  const u32 count = rt::read32(cpu, fp + K.count) + 1;
  rt::write32(cpu, fp + K.count, count);
  rt::write32(cpu, fp + charge_timer, 0);
  if (i32(count) <= i32(kMaxNeedles)) return;
  rt::write32(cpu, fp + K.count, kMaxNeedles);
  rt::write32(cpu, fp + charge_timer, kFullChargeTimer);
  call_from<Self, at::ftCo_800BFFD0>(cpu, {fp, K.full_colour, 0});
}

// Letting go of the special button throws (End, with the thrower as the
// frame callback); the shield while it is held cancels.
template <u32 Self, const Kind& K, u32 End, u32 Cancel>
void loop_interrupt(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + fighter::buttons) & 0x200) == 0) {
    rt::write32(cpu, fp + throw_frame, 0);
    state_callbacks::change_motion_state<Self, 0>(cpu, gobj, End, 0);
    K.install_hooks(cpu, fp);
    rt::write32(cpu, fp + fighter::cb_coll_pos, K.frame_callback);
  } else if ((rt::read32(cpu, fp + fighter::buttons_pressed) & 0x80000000) != 0) {
    state_callbacks::change_motion_state<Self, 1>(cpu, gobj, Cancel, 0);
    K.install_hooks(cpu, fp);
  }
}

// The cancel lets go of the held needle every frame; at its end the ground
// form stands, the air form falls.
template <u32 Self, const Kind& K, bool Air>
void cancel_animation(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + K.held, 0);
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (Air)
    detail::fall_step<Self, K>(cpu, gobj, fp);
  else
    call_from<Self, ft_callees::ft_8008A2BC>(cpu, {gobj});
}

// The throw schedule: a request on each throw frame (the held needle let
// go), the frame counted; at the end the ground form stands, the air form falls.
template <u32 Self, const Kind& K, bool Air>
void end_animation(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 c = rt::read32(cpu, fp + throw_frame);
  if (c <= kLastThrowFrame && ((kThrowFrames >> c) & 1) != 0) {
    rt::write32(cpu, fp + fire_request, 1);
    rt::write32(cpu, fp + K.held, 0);
  }
  rt::write32(cpu, fp + throw_frame, c + 1);
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (Air)
    detail::fall_step<Self, K>(cpu, gobj, fp);
  else
    call_from<Self, ft_callees::ft_8008A2BC>(cpu, {gobj});
}

// The frame callback of the End states: one needle per request while any
// are charged, in front of the fighter at a random height.
template <u32 Self, const Kind& K>
void throw_needle(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fire_request) == 0) return;
  rt::write32(cpu, fp + fire_request, 0);
  if (i32(rt::read32(cpu, fp + K.count)) <= 0) return;
  const u32 p = cpu.regs.gpr[1] + kSpawnPoint;
  detail::copy_position(cpu, fp, p);
  const u32 sa = detail::attrs(cpu, fp) + K.attrs;
  const f64 scale = f32_at(cpu, fp + fighter::scale);
  const bool air = rt::read32(cpu, fp + fighter::ground_or_air) != 0;
  const f64 x = f32_at(cpu, sa + (air ? 0x8 : 0x0));
  store_f32(cpu, p, ppc::fmadds(scale, ppc::fmuls(x, detail::facing(cpu, fp)), f32_at(cpu, p)));
  const u32 r = call_from<Self, at::TUL_Randi>(cpu, {9});
  const f64 height = f32_at(cpu, at::needleYPosScale + 4 * r);
  const f64 y = air ? ppc::fmadds(2.0, height, f32_at(cpu, sa + 0xC)) : ppc::fadds(f32_at(cpu, sa + 0x4), height);
  store_f32(cpu, p + 4, ppc::fmadds(scale, y, f32_at(cpu, p + 4)));
  store_f32(cpu, p + 8, 0.0);
  set_fpr(cpu.regs, 1, detail::facing(cpu, fp));
  const u32 item = call_from<Self, at::it_802AFD8C>(cpu, {gobj, p, K.needle_kind});
  if (item != 0) call_from<Self, at::it_802AFEA8>(cpu, {item, gobj, 0});
  rt::write32(cpu, fp + K.count, rt::read32(cpu, fp + K.count) - 1);
  clear_float_args_flag(cpu);
  call_from<Self, at::efSync_Spawn>(cpu, {kThrowEffect, gobj, p});
  detail::play<Self>(cpu, fp, kThrowSound);
}

// Cancel and End on the ground: off the floor the move ends in the fall (End
// losing what is left of the charge).
template <u32 Self, const Kind& K, bool End, u32 Frame>
void ground_lost_falls(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (End) {
    rt::write32(cpu, fp + K.count, 0);
    rt::write32(cpu, fp + fire_request, 0);
  }
  detail::fall_step<Self, K>(cpu, gobj, fp);
}

// Cancel and End in the air: the landing ends the move (End losing what is
// left of the charge first).
template <u32 Self, const Kind& K, bool End, u32 Frame>
void landing_ends(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  if constexpr (End) {
    const u32 fp = gobj_user_data(cpu, gobj);
    rt::write32(cpu, fp + K.count, 0);
    rt::write32(cpu, fp + fire_request, 0);
  }
  call_from<Self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
}

}  // namespace korv::game::copied_needle_throw
