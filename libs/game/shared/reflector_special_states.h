#pragma once
// The neutral special that carries a reflector: the action script asks for
// the reflecting area through the first command variable (1 requested, 2
// set up, 0 off), an effect is attached once by the accessory callback, and
// in the air the fighter hovers for some frames before a gravity of its own.
// A traits type T gives the special attributes' offsets (hover_frames,
// air_speed_divisor, air_gravity, reflect_desc) and the reflector's
// callback (reflect_callback). Self is the guest function served.
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_effect_once.h"
#include "ppc/fp.h"
#include "rt/frame.h"

namespace korv::game::reflector_special {

namespace calls {
inline constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
inline constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
inline constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
inline constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
inline constexpr u32 ftCommon_Fall = 0x8007D494;
}  // namespace calls

inline constexpr u32 reflector = fighter::script_var0;  // 1 requested, 2 set up, 0 off
inline constexpr u32 hover_left = 0x2340;               // s32 frames before gravity in the air
inline constexpr FlagBit reflecting{0x2218, 0x10};
inline constexpr u32 kRequested = 1, kCreated = 2;
inline constexpr u32 kEffectPart = 1;

template <class T, u32 Self>
void create_reflector(rt::Cpu& cpu, u32 gobj, u32 sa) {
  call_from<Self, calls::ftColl_CreateReflectHit>(cpu, {gobj, sa + T::reflect_desc, T::reflect_callback});
}

// The accessory callback: the effect at part 1's joint once.
template <u32 Self, u32 Effect>
void effect_once(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    state_effect::spawn<Self>(cpu, {Effect, gobj, ft_part_entry_joint(cpu, fp, kEffectPart)});
  });
}

// The move's words at the entries: the reflector off, the hover full; then
// the accessory callback.
template <class T>
void start_move(rt::Cpu& cpu, u32 gobj, u32 hook) {
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + reflector, 0);
  rt::write32(cpu, fp + hover_left, rt::read32(cpu, ft_special_attrs(cpu, fp) + T::hover_frames));
  rt::write32(cpu, fp + fighter::cb_coll_pos, hook);
}

template <class T, u32 Self, u32 State, u32 Hook>
void ground_enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, calls::ftAnim_8006EBA4>(cpu, {gobj});
  start_move<T>(cpu, gobj, Hook);
}

// In the air the fall starts from rest and the horizontal speed is divided.
template <class T, u32 Self, u32 State, u32 Hook>
void air_enter(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  store_f32(cpu, fp + fighter::self_vel + 4, 0.0);
  store_f32(cpu, fp + fighter::self_vel,
            ppc::fdivs(f32_at(cpu, fp + fighter::self_vel), f32_at(cpu, sa + T::air_speed_divisor)));
  state_callbacks::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, calls::ftAnim_8006EBA4>(cpu, {gobj});
  start_move<T>(cpu, gobj, Hook);
}

// A requested reflector is set up once; with the reflector off the reflect
// flag is cleared every frame; Ending (gobj) when the animation is over.
template <class T, u32 Self, u32 Ending>
void anim(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  if (rt::read32(cpu, fp + reflector) == kRequested) {
    rt::write32(cpu, fp + reflector, kCreated);
    create_reflector<T, Self>(cpu, gobj, sa);
  }
  if (rt::read32(cpu, fp + reflector) == 0) set_flag(cpu, fp, reflecting, false);
  if (state_callbacks::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

// The hover counts down; once over, the move's own gravity.
template <class T, u32 Self>
void air_phys(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 left = rt::read32(cpu, fp + hover_left);
  const u32 sa = ft_special_attrs(cpu, fp);
  if (left != 0) {
    rt::write32(cpu, fp + hover_left, left - 1);
  } else {
    set_fpr(cpu.regs, 1, f32_at(cpu, sa + T::air_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + fighter::attr_terminal_fall_speed));
    call_from<Self, calls::ftCommon_Fall>(cpu, {fp});
  }
  call_from<Self, calls::ftCommon_CalcSelfAccel_DeaccelQuickAir>(cpu, {fp});
  call_from<Self, calls::ftColl_8007AEF8>(cpu, {gobj});
}

}  // namespace korv::game::reflector_special
