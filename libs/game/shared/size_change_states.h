#pragma once
// The mushroom size changes, one shape for the four transitions (normal to
// giant and back, normal to small and back): each a ground and an air state
// in which an item animation blends the scale to its target, ended by the
// transition's finish when the animation runs out or the state is cut short.
// A unit describes its transition as a SizeChange and registers the ten
// ports below with it; every port is its own guest function (Self) for the
// return addresses of its calls.
#include "game/flag_bit.h"
#include "game/records/fighter.h"
#include "game/records/size_change_state.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::size_change {

namespace calls {
inline constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
inline constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
inline constexpr u32 ft_80082C74 = 0x80082C74;
inline constexpr u32 ft_8008403C = 0x8008403C;
inline constexpr u32 ft_8008A324 = 0x8008A324;
inline constexpr u32 ftCo_800D2770 = 0x800D2770;
inline constexpr u32 ftCo_800D27C4 = 0x800D27C4;
inline constexpr u32 fn_800D2818 = 0x800D2818;
inline constexpr u32 fn_800D2890 = 0x800D2890;
inline constexpr u32 fn_800D290C = 0x800D290C;
inline constexpr u32 fn_800D299C = 0x800D299C;
inline constexpr u32 fn_800D2A3C = 0x800D2A3C;
inline constexpr u32 fn_800D2B30 = 0x800D2B30;
inline constexpr u32 fn_800D2BF8 = 0x800D2BF8;
inline constexpr u32 fn_800D2CA0 = 0x800D2CA0;
inline constexpr u32 fn_800D2CD4 = 0x800D2CD4;
}  // namespace calls

inline constexpr u32 kFirstState = 314;
inline constexpr u32 kLastState = 321;
inline constexpr u32 kRumblePattern = 12;

// One transition: its guest functions, states and constants.
struct SizeChange {
  u32 entry;  // the Apply (start transitions) or End (end transitions) function
  u32 finish;
  u32 ground_enter;
  u32 landing;
  u32 ground_anim;
  u32 ground_coll;
  u32 air_enter;
  u32 take_off;
  u32 air_anim;
  u32 air_coll;
  u32 ground_state;  // the air state is the next id
  bool start;        // from normal size (else back to it)
  bool grow;         // the scale grows (giant start, small end)
  FlagBit size_bit;  // the size that the start gives or the end takes away
  u32 sound;
  u32 anim_index;
  u32 finish_frame;
  u32 ground_anim_frame;
  // Start transitions only: the other size, and the end that undoes it.
  FlagBit other_size_bit;
  u32 other_end_ground_enter;
  u32 other_end_air_enter;
  bool lengthen_by_damage;
};

constexpr u32 enter_flags(const SizeChange& u) { return u.start ? 0x90 : 0x91; }
constexpr u32 switch_flags(const SizeChange& u) { return u.start ? 0x0C4C5080 : 0x0C4C5081; }

inline bool in_the_air(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::ground_or_air) != 0; }

// Apply (start transitions): a mushroom of this size. Completes a transition
// in progress, renews a size already had, ends the other size or starts this
// one; r3 = 1 when a transition began.
template <SizeChange U>
void apply_mushroom(rt::Cpu& cpu) {
  constexpr u32 self = U.entry;
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, calls::ftCo_800D27C4>(cpu, {fp}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const i32 state = i32(rt::read32(cpu, fp + fighter::motion_state_id));
  if (state >= i32(kFirstState) && state <= i32(kLastState)) {
    cpu.regs.gpr[3] = gobj;
    call_pointer_from<self>(cpu, rt::read32(cpu, fp + size_change_state::finish_fn));
  }
  if (flag(cpu, fp, U.size_bit)) {
    rt::write32(cpu, fp + fighter::mushroom_timer, ft_common_word(cpu, ft_common_data::mushroom_frames));
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (flag(cpu, fp, U.other_size_bit)) {
    if (in_the_air(cpu, fp))
      call_from<self, U.other_end_air_enter>(cpu, {gobj, 1});
    else
      call_from<self, U.other_end_ground_enter>(cpu, {gobj, 1});
  } else if (in_the_air(cpu, fp)) {
    call_from<self, U.air_enter>(cpu, {gobj});
  } else {
    call_from<self, U.ground_enter>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 1;
}

// End (end transitions): back to normal size once the guard allows it.
template <SizeChange U>
void end_size(rt::Cpu& cpu) {
  constexpr u32 self = U.entry;
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (call_from<self, calls::fn_800D2818>(cpu, {fp}) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (in_the_air(cpu, fp))
    call_from<self, U.air_enter>(cpu, {gobj, 0});
  else
    call_from<self, U.ground_enter>(cpu, {gobj, 0});
  cpu.regs.gpr[3] = 1;
}

// The giant size lasts longer the more damage the fighter has taken above
// the threshold, up to a limit.
template <u32 Self>
void lengthen_by_damage(rt::Cpu& cpu, u32 fp) {
  namespace cd = ft_common_data;
  rt::Regs& r = cpu.regs;
  const f64 percent = f32_at(cpu, fp + fighter::percent);
  const f64 threshold = ppc::frsp(int_to_float<Self>(cpu, 0, ft_common_word(cpu, cd::giant_damage_threshold), true));
  if (!fcmp_greater(r, percent, threshold)) return;
  f64 extra = ppc::fsubs(percent, threshold);
  const f64 limit = ppc::frsp(int_to_float<Self>(cpu, 1, ft_common_word(cpu, cd::giant_extra_frames_max), true));
  if (fcmp_greater_or_equal(r, extra, limit)) extra = limit;
  const f64 frames = ppc::frsp(int_to_float<Self>(cpu, 2, rt::read32(cpu, fp + fighter::mushroom_timer), true));
  rt::write32(cpu, fp + fighter::mushroom_timer, u32(float_to_int<Self>(cpu, 0, ppc::fadds(frames, extra))));
}

// The finish: velocities back, the size recorded, the exact target scale,
// then the wait on the ground or the chosen fall in the air.
template <SizeChange U>
void finish_size_change(rt::Cpu& cpu) {
  constexpr u32 self = U.finish;
  rt::Frame frame = rt::frame_enter(cpu, U.finish_frame);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, calls::fn_800D2BF8>(cpu, {gobj});
  set_flag(cpu, fp, U.size_bit, U.start);
  if constexpr (U.start)
    rt::write32(cpu, fp + fighter::mushroom_timer, ft_common_word(cpu, ft_common_data::mushroom_frames));
  if constexpr (U.lengthen_by_damage) lengthen_by_damage<self>(cpu, fp);
  set_fpr(r, 1, f32_at(cpu, fp + (U.start ? size_change_state::to_scale : fighter::player_model_scale)));
  call_from<self, calls::ftCo_800D2770>(cpu, {gobj});
  if constexpr (U.start) {
    call_from<self, calls::ftCommon_8007E2FC>(cpu, {gobj});
  } else if (rt::read32(cpu, fp + size_change_state::by_opposite) != 0) {
    call_from<self, calls::ftCommon_8007E2FC>(cpu, {gobj});
    rt::write32(cpu, fp + size_change_state::by_opposite, 0);
  }
  if (in_the_air(cpu, fp)) {
    r.gpr[3] = gobj;
    call_pointer_from<self>(cpu, rt::read32(cpu, fp + size_change_state::fall_entry));
  } else {
    call_from<self, calls::ft_8008A324>(cpu, {gobj});
  }
}

// The target scale of a start: the current scale by the factor for the
// fighter's normal scale.
template <SizeChange U>
f64 start_target(rt::Cpu& cpu, u32 fp) {
  namespace cd = ft_common_data;
  rt::Regs& r = cpu.regs;
  const f64 normal = f32_at(cpu, fp + fighter::player_model_scale);
  u32 factor;
  if constexpr (U.grow)
    factor = fcmp_greater(r, normal, 1.0) ? cd::growth_factor_large : cd::growth_factor;
  else
    factor = fcmp_less(r, normal, 1.0) ? cd::shrink_factor_small : cd::shrink_factor;
  return ppc::fmuls(f32_at(cpu, fp + fighter::scale), ft_common_f32(cpu, factor));
}

// An Enter of the ground or the air state: the grab released, the state
// changed, velocities saved, the blend started and the finish installed.
template <SizeChange U, bool Air>
void enter_size_change(rt::Cpu& cpu) {
  constexpr u32 self = Air ? U.air_enter : U.ground_enter;
  namespace ss = size_change_state;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], by_opposite = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, U.start ? 40 : 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 previous = rt::read32(cpu, fp + fighter::motion_state_id);
  call_from<self, calls::fn_800D290C>(cpu, {gobj});
  state_callbacks::change_motion_state<self>(cpu, gobj, U.ground_state + (Air ? 1 : 0), enter_flags(U));
  call_from<self, calls::fn_800D2B30>(cpu, {gobj});
  call_from<self, calls::fn_800D2890>(cpu, {gobj, previous});
  f64 from, to;
  if constexpr (U.start) {
    const f64 target = start_target<U>(cpu, fp);
    from = f32_at(cpu, fp + fighter::scale);
    to = target;
  } else {
    rt::write32(cpu, fp + ss::by_opposite, by_opposite);
    from = f32_at(cpu, fp + fighter::scale);
    to = f32_at(cpu, fp + fighter::player_model_scale);
  }
  set_fpr(r, 1, from);
  set_fpr(r, 2, to);
  call_from<self, calls::fn_800D299C>(cpu, {gobj, U.anim_index});
  call_from<self, U.sound>(cpu, {fp});
  if constexpr (U.start) call_from<self, calls::ftCommon_8007EBAC>(cpu, {fp, kRumblePattern, 0});
  rt::write32(cpu, fp + ss::finish_fn, U.finish);
  rt::write32(cpu, fp + fighter::x21DC, U.finish);
}

// Landing (into the ground state) or take-off (ToAir: into the air state)
// in mid-transition; the blend runs on.
template <SizeChange U, bool ToAir>
void switch_ground_or_air(rt::Cpu& cpu) {
  constexpr u32 self = ToAir ? U.take_off : U.landing;
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, ToAir ? calls::fn_800D2CD4 : calls::fn_800D2CA0>(cpu, {fp});
  state_callbacks::change_motion_state<self>(cpu, gobj, U.ground_state + (ToAir ? 1 : 0), switch_flags(U),
                                             f32_at(cpu, fp + fighter::anim_frame),
                                             f32_at(cpu, fp + fighter::pulse_value), 0.0);
  rt::write32(cpu, fp + fighter::x21DC, U.finish);
}

// One step of the blend; the finish once the animation has run out.
template <SizeChange U, bool Air>
void size_change_anim(rt::Cpu& cpu) {
  constexpr u32 self = Air ? U.air_anim : U.ground_anim;
  rt::Frame frame = rt::frame_enter(cpu, Air ? 32 : U.ground_anim_frame);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<self, calls::fn_800D2A3C>(cpu, {gobj}) == 0) call_from<self, U.finish>(cpu, {gobj});
}

// Ground collision with the take-off, air collision with the landing.
template <SizeChange U, bool Air>
void size_change_coll(rt::Cpu& cpu) {
  if constexpr (Air)
    state_callbacks::forward_with<U.air_coll, calls::ft_80082C74, U.landing>(cpu);
  else
    state_callbacks::forward_with<U.ground_coll, calls::ft_8008403C, U.take_off>(cpu);
}

}  // namespace korv::game::size_change
