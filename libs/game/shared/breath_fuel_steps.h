#pragma once
// The fire breath's steps that the breathing kind and the copying kind's
// copy share code for code: the two fuel values regained every frame
// outside the move's states, their maxima as whole numbers for the flame
// item, and the loop's animation callback (its restarts counted at frame
// 0, the camera quake on the first loop frame and every period after).
// Field offsets are the kind's own.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::breath_fuel {

inline constexpr u32 Camera_RequestQuake = 0x80030E44;
inline constexpr u32 kQuakeKind = 2;
inline constexpr u32 restarts = 0x2350;     // s32, loop restarts still to wait for
inline constexpr u32 quake_count = 0x2358;  // s32, loop frames modulo the period

struct Fuel {
  u32 value_a, value_b;    // the kind's f32 words in the Fighter record
  u32 regain_a, regain_b;  // attribute f32s, per frame
  u32 max_a, max_b;        // attribute f32s
};

inline u32 attrs_of(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::special_attrs); }

// A leaf: nothing in the states First to Last, else both values up by
// their regain, each capped at its maximum.
template <Fuel F, i32 First, i32 Last>
void regain(rt::Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 attrs = attrs_of(cpu, fp);
  const i32 state = i32(rt::read32(cpu, fp + fighter::motion_state_id));
  if (state <= Last && state >= First) return;
  store_f32(cpu, fp + F.value_a, ppc::fadds(f32_at(cpu, fp + F.value_a), f32_at(cpu, attrs + F.regain_a)));
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + F.value_a), f32_at(cpu, attrs + F.max_a)))
    store_f32(cpu, fp + F.value_a, f32_at(cpu, attrs + F.max_a));
  store_f32(cpu, fp + F.value_b, ppc::fadds(f32_at(cpu, fp + F.value_b), f32_at(cpu, attrs + F.regain_b)));
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + F.value_b), f32_at(cpu, attrs + F.max_b)))
    store_f32(cpu, fp + F.value_b, f32_at(cpu, attrs + F.max_b));
}

// A maximum as a whole number for the flame item (r3), Default without a
// GObj or a fighter record.
template <u32 Self, u32 MaxField, u32 Default>
void maximum(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  if (fp == 0) {
    cpu.regs.gpr[3] = Default;
    return;
  }
  cpu.regs.gpr[3] = u32(float_to_int<Self>(cpu, 0, f32_at(cpu, attrs_of(cpu, fp) + MaxField)));
}

// The loop's animation callback, one host function for its ground and air
// states: a restart counted down each time the animation stands at its
// first frame (never below 0); the quake period is the attribute s32 at
// Period (0: no wrap).
template <u32 Period>
void loop_anim(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  u32 fp = gobj_user_data(cpu, gobj);
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + fighter::anim_frame), 0.0)) {
    rt::write32(cpu, fp + restarts, rt::read32(cpu, fp + restarts) - 1);
    if (i32(rt::read32(cpu, fp + restarts)) < 1) rt::write32(cpu, fp + restarts, 0);
  }
  fp = gobj_user_data(cpu, gobj);
  const u32 attrs = attrs_of(cpu, fp);
  if (rt::read32(cpu, fp + quake_count) == 0)
    call_from<kBody, Camera_RequestQuake>(cpu, {kQuakeKind, fp + fighter::cur_pos});
  rt::write32(cpu, fp + quake_count, rt::read32(cpu, fp + quake_count) + 1);
  rt::write32(cpu, fp + quake_count,
              remainder_signed(rt::read32(cpu, fp + quake_count), rt::read32(cpu, attrs + Period)));
}

}  // namespace korv::game::breath_fuel
