#pragma once
// The needle throw's states as both of its compilations run them (the
// kind's own move and the copying kind's copy of it): the entry that starts
// at least one needle, the held needle at the end of the start, a needle
// more each time the charge loop comes round (six at most), the release and
// the shield's cancel, the throw schedule and the frame callback that throws,
// the ground and air twins, the endings, and the drop of every charged
// needle. What differs between the two is a NeedleKind: the record's words,
// the attributes' place, the items, the colour, the frame callback and the
// clean-up hooks. Self is the guest function served; r3 is the fighter's
// GObj; each step runs inside its port's frame unless it opens its own.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "game/shared/switch_keep_frame_coll.h"
#include "game/shared/word_copy.h"
#include "ppc/fp.h"

namespace korv::game::needle_throw {

namespace at {
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 it_802AFD8C = 0x802AFD8C;
constexpr u32 it_802AFEA8 = 0x802AFEA8;
constexpr u32 it_802B19AC = 0x802B19AC;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 needleYPosScale = 0x803CC598;  // f32[9], the random heights
}  // namespace at

struct NeedleKind {
  u32 count;       // s32, needles charged, kept between uses
  u32 held;        // the held-needle item's GObj
  u32 attrs;       // of the special attributes: ground x, ground y, air x, air y, fall lag (f32 each)
  u32 hand_joint;  // where the held needle is spawned
  u32 held_item;   // item kinds of the held and of the thrown needle
  u32 needle_item;
  u32 full_colour;                              // the colour animation of a full charge
  u32 thrower;                                  // the end states' frame callback
  void (*install_hooks)(rt::Cpu& cpu, u32 fp);  // the clean-up hooks, after each state change
  bool exits_clear_hooks;                       // the cancel and end exits write 0 to both hooks
};

// The state's words.
inline constexpr u32 throw_frame = 0x2340;   // s32, frames of the end state
inline constexpr u32 fire_request = 0x2344;  // s32, 1: throw one needle now
inline constexpr u32 charge_timer = 0x2348;  // s32, frames since the last needle was added

inline constexpr i32 kMaxCharge = 6;
inline constexpr u32 kFullTimer = 100;
inline constexpr u32 kThrowFrames = 0x24924;  // end frames 2, 5, 8, 11, 14 and 17
inline constexpr u32 kLastThrowFrame = 17;
inline constexpr u32 kThrown = 0, kDropped = 1;
inline constexpr u32 kThrowEffect = 1283;
inline constexpr u32 kChargeSound = 270134, kThrowSound = 270140, kVolume = 127, kBalance = 64;
inline constexpr u32 kSpecialButton = 0x200;
inline constexpr u32 kShieldPressed = 0x80000000;
inline constexpr u32 kPoint = 0x14;  // the needle's spawn point in the frame
inline constexpr u32 kGroundX = 0x0, kGroundY = 0x4, kAirX = 0x8, kAirY = 0xC, kFallLag = 0x10;

inline u32 attrs(rt::Cpu& cpu, u32 fp, const NeedleKind& k) {
  return rt::read32(cpu, fp + fighter::special_attrs) + k.attrs;
}
inline f64 facing(rt::Cpu& cpu, u32 fp) { return f32_at(cpu, fp + fighter::facing_dir); }
inline bool in_air(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::ground_or_air) != 0; }

inline void clear_hooks(rt::Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fighter::x21DC, 0);
  rt::write32(cpu, fp + fighter::x21E4, 0);
}

// The plain fall, or the special fall with the attribute's landing lag.
template <u32 Self, const NeedleKind& K>
void fall(rt::Cpu& cpu, u32 gobj, u32 fp) {
  fall_or_special_fall<Self>(cpu, gobj, f32_at(cpu, attrs(cpu, fp, K) + kFallLag));
}

// A needle item at p facing the fighter's way, thrown or dropped.
template <u32 Self, const NeedleKind& K>
void release_needle(rt::Cpu& cpu, u32 gobj, u32 fp, u32 p, u32 mode) {
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  const u32 item = call_from<Self, at::it_802AFD8C>(cpu, {gobj, p, K.needle_item});
  if (item != 0) call_from<Self, at::it_802AFEA8>(cpu, {item, gobj, mode});
}

// The drop on a hit with the held needle out: every charged needle where
// the fighter stands, at the attribute height; true when it dropped.
template <u32 Self, const NeedleKind& K>
bool drop_needles(rt::Cpu& cpu, u32 gobj, u32 fp) {
  if (rt::read32(cpu, fp + K.held) == 0) return false;
  rt::write32(cpu, fp + K.held, 0);
  const u32 p = cpu.regs.gpr[1] + kPoint;
  while (rt::read32(cpu, fp + K.count) != 0) {
    copy_words(cpu, p, fp + fighter::cur_pos, 12);
    const f64 y = f32_at(cpu, attrs(cpu, fp, K) + (in_air(cpu, fp) ? kAirY : kGroundY));
    store_f32(cpu, p + 4, ppc::fmadds(f32_at(cpu, fp + fighter::scale), y, f32_at(cpu, p + 4)));
    store_f32(cpu, p + 8, 0.0);
    release_needle<Self, K>(cpu, gobj, fp, p, kDropped);
    rt::write32(cpu, fp + K.count, rt::read32(cpu, fp + K.count) - 1);
  }
  return true;
}

// --- Whole ports ---

// r3 = 1 when no held needle is out (or there is no fighter), else 0.
template <const NeedleKind& K>
void held_needle_gone(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = gobj == 0 || rt::read32(cpu, gobj_user_data(cpu, gobj) + K.held) == 0 ? 1 : 0;
}

// r3 = the needles charged (0 without a fighter).
template <const NeedleKind& K>
void needle_count(rt::Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = gobj == 0 ? 0 : rt::read32(cpu, gobj_user_data(cpu, gobj) + K.count);
}

// The drop in a frame of its own; the charge is gone in every case.
template <u32 Self, const NeedleKind& K>
void drop_all(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  drop_needles<Self, K>(cpu, gobj, fp);
  rt::write32(cpu, fp + K.count, 0);
}

template <u32 Self, const NeedleKind& K, u32 State>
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
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The start animation over: the held needle in the hand, then the loop.
template <u32 Self, const NeedleKind& K, u32 Loop>
void start_anim(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  const u32 held = call_from<Self, at::it_802B19AC>(cpu, {gobj, fp + fighter::cur_pos, K.hand_joint, K.held_item});
  rt::write32(cpu, fp + K.held, held);
  state_callbacks::change_motion_state<Self>(cpu, gobj, Loop, 0);
  K.install_hooks(cpu, fp);
}

// One guest code for both loops: a needle more each time the loop
// animation comes round, the charge sound after each.
template <const NeedleKind& K>
void loop_anim(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + charge_timer) == 0)
    call_from<kBody, at::ft_PlaySFX>(cpu, {fp, kChargeSound, kVolume, kBalance});
  rt::write32(cpu, fp + charge_timer, rt::read32(cpu, fp + charge_timer) + 1);
  if (!fcmp_equal(cpu.regs, f32_at(cpu, fp + fighter::anim_frame), 0.0)) return;
  rt::write32(cpu, fp + K.count, rt::read32(cpu, fp + K.count) + 1);
  rt::write32(cpu, fp + charge_timer, 0);
  if (i32(rt::read32(cpu, fp + K.count)) <= kMaxCharge) return;
  rt::write32(cpu, fp + K.count, u32(kMaxCharge));
  rt::write32(cpu, fp + charge_timer, kFullTimer);
  call_from<kBody, at::ftCo_800BFFD0>(cpu, {fp, K.full_colour, 0});
}

// The held needle is let go on every frame of a cancel state.
template <u32 Self, const NeedleKind& K, bool Air>
void cancel_anim(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + K.held, 0);
  if (!state_callbacks::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (Air)
    fall<Self, K>(cpu, gobj, fp);
  else
    call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
}

// The throw schedule: a request on the end frames the mask names.
template <u32 Self, const NeedleKind& K, bool Air>
void end_anim(rt::Cpu& cpu, u32 gobj) {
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
    fall<Self, K>(cpu, gobj, fp);
  else
    call_from<Self, at::ft_8008A2BC>(cpu, {gobj});
}

// B let go: the end state with the thrower installed; the shield pressed
// with B still held: the cancel state, which keeps the charge.
template <u32 Self, const NeedleKind& K, u32 End, u32 Cancel>
void loop_iasa(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if ((rt::read32(cpu, fp + fighter::buttons) & kSpecialButton) == 0) {
    rt::write32(cpu, fp + throw_frame, 0);
    state_callbacks::change_motion_state<Self, 0>(cpu, gobj, End, 0);
    K.install_hooks(cpu, fp);
    rt::write32(cpu, fp + fighter::cb_coll_pos, K.thrower);
    return;
  }
  if ((rt::read32(cpu, fp + fighter::buttons_pressed) & kShieldPressed) == 0) return;
  state_callbacks::change_motion_state<Self, 1>(cpu, gobj, Cancel, 0);
  K.install_hooks(cpu, fp);
}

// Start and loop switch to their twin of the other situation at the frame
// reached (whole ports).
template <u32 Self, const NeedleKind& K, u32 Air>
constexpr auto ground_lost_switch =
    switch_keep_frame_coll::leaves_ground<Self, 32, Air, switch_keep_frame_coll::then_hooks<K.install_hooks>>;
template <u32 Self, const NeedleKind& K, u32 Ground>
constexpr auto landing_switch =
    switch_keep_frame_coll::lands<Self, 32, Ground, switch_keep_frame_coll::Landing::nonzero,
                                  switch_keep_frame_coll::then_hooks<K.install_hooks>>;

// Cancel and end off an edge: the move is over (the end state loses what is
// left of the charge).
template <u32 Self, const NeedleKind& K, bool ClearsCharge, u32 Frame>
void walked_off(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  if (call_from<Self, at::ft_80082708>(cpu, {gobj}) != 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  if (K.exits_clear_hooks) clear_hooks(cpu, fp);
  if constexpr (ClearsCharge) {
    rt::write32(cpu, fp + K.count, 0);
    rt::write32(cpu, fp + fire_request, 0);
  }
  fall<Self, K>(cpu, gobj, fp);
}

// The cancel state's landing changes state first.
template <u32 Self, const NeedleKind& K, u32 Frame>
void cancel_landing(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  call_from<Self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
  if (K.exits_clear_hooks) clear_hooks(cpu, fp);
}

// The end state's landing clears first and changes state last.
template <u32 Self, const NeedleKind& K>
void end_landing(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 0) return;
  if (K.exits_clear_hooks) clear_hooks(cpu, fp);
  rt::write32(cpu, fp + K.count, 0);
  rt::write32(cpu, fp + fire_request, 0);
  call_from<Self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
}

// The frame callback: one needle per request while any are charged, in
// front of the fighter at a random height from the table.
template <u32 Self, const NeedleKind& K>
void shoot(rt::Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + fire_request) == 0) return;
  rt::write32(cpu, fp + fire_request, 0);
  if (i32(rt::read32(cpu, fp + K.count)) <= 0) return;
  const u32 sa = attrs(cpu, fp, K);
  const u32 p = cpu.regs.gpr[1] + kPoint;
  copy_words(cpu, p, fp + fighter::cur_pos, 12);
  const f64 scale = f32_at(cpu, fp + fighter::scale);
  if (in_air(cpu, fp)) {
    store_f32(cpu, p, ppc::fmadds(scale, ppc::fmuls(f32_at(cpu, sa + kAirX), facing(cpu, fp)), f32_at(cpu, p)));
    const u32 r = call_from<Self, at::TUL_Randi, 0>(cpu, {9});
    const f64 height = ppc::fmadds(2.0, f32_at(cpu, at::needleYPosScale + 4 * r), f32_at(cpu, sa + kAirY));
    store_f32(cpu, p + 4, ppc::fmadds(scale, height, f32_at(cpu, p + 4)));
  } else {
    store_f32(cpu, p, ppc::fmadds(scale, ppc::fmuls(f32_at(cpu, sa + kGroundX), facing(cpu, fp)), f32_at(cpu, p)));
    const u32 r = call_from<Self, at::TUL_Randi, 1>(cpu, {9});
    const f64 height = ppc::fadds(f32_at(cpu, sa + kGroundY), f32_at(cpu, at::needleYPosScale + 4 * r));
    store_f32(cpu, p + 4, ppc::fmadds(scale, height, f32_at(cpu, p + 4)));
  }
  store_f32(cpu, p + 8, 0.0);
  release_needle<Self, K>(cpu, gobj, fp, p, kThrown);
  rt::write32(cpu, fp + K.count, rt::read32(cpu, fp + K.count) - 1);
  state_effect::spawn<Self>(cpu, {kThrowEffect, gobj, p});
  call_from<Self, at::ft_PlaySFX>(cpu, {fp, kThrowSound, kVolume, kBalance});
}

}  // namespace korv::game::needle_throw
