// The tumble flight states: the trail effect at intervals, hit-stun counted
// down and handed over to the damage fall, the few actions allowed in
// hit-stun, the flight tilt of the spinning state, attack capsules dropped
// once slow, and landing, wall and ceiling reactions.
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/damage_unit.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {
namespace {

// Each callback finds the fighter object in guest register 3, opens a guest stack frame and reads
// the fighter record behind the object. The Anim callbacks step the trail and the hit-stun before
// testing whether the state may end. The Phys callbacks move the fighter first and then compare
// its knockback speed with the capsule limit. The Coll callbacks let a landing win over a wall or
// ceiling. `doIasa` differs in that it reports through register 3 whether an action began.
constexpr u32 kTrailEffect = 0x408;
// Three bits, 0x4000, 0x800 and 0x20; the test in `wall_or_ceiling` passes when one or more of
// them are set.
constexpr u32 kWallOrCeiling = 0x4820;

// The trail countdown in the launch band; at its end the trail is spawned
// along the flight and the band reloaded. `local` is the caller's 16 bytes.
template <u32 Self>
void damage_trail_effect_step(Cpu& cpu, u32 gobj, u32 local) {
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, gobj);
  state_callbacks::zero_local_at(cpu, local, 12);
  const u32 c = field_word(cpu, fp, state::launch_band);
  // Zero means no trail is pending. Without this return, the subtraction below would wrap to
  // 0xFFFFFFFF and start a huge countdown.
  if (c == 0) return;
  rt::write32(cpu, fp + state::launch_band, c - 1);
  // A band of 3 becomes 2, 1 and 0 over three frames, and the trail is spawned on the third.
  if (field_word(cpu, fp, state::launch_band) != 0) return;
  f64 a, b;
  if (airborne(cpu, fp)) {
    a = field_f32(cpu, fp, f::kb_vel);
    b = field_f32(cpu, fp, f::kb_vel + 4);
  } else {
    // On the ground the knockback is one signed speed along the floor, so it is spread over the
    // tangent (normal y, -normal x). A normal of (0.6, 0.8) with speed 2 gives (1.6, -1.2).
    const f64 g = field_f32(cpu, fp, f::ground_kb_vel);
    a = ppc::fmuls(field_f32(cpu, fp, f::coll_floor_normal + 4), g);
    b = ppc::fmuls(ppc::fneg(field_f32(cpu, fp, f::coll_floor_normal)), g);
  }
  // atan2(-x, y) measures the angle from straight up: a flight upwards gives 0, one towards +x
  // gives minus a quarter turn.
  set_fpr(r, 1, ppc::fneg(a));
  set_fpr(r, 2, b);
  call_from<Self, at::atan2f>(cpu);
  store_f32(cpu, local + 12, r.fpr[1].ps0);
  const u32 root = rt::read32(cpu, field_word(cpu, fp, f::parts));
  // The spawn takes a variable argument list, and this flag tells it that no floats are passed in
  // registers. The angle travels by address, at `local + 12`.
  clear_float_args_flag(cpu);
  call_from<Self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 4, kTrailEffect, root, local + 12});
  call_from<Self, at::ftCo_Damage_SetMv8FromKbThreshold>(cpu, {fp});
}

// The squared length, for callers that take the root themselves: (3, 4, 0) gives 25. Each step
// rounds to single precision, so changing the order of the additions can change the last bits.
f64 knockback_square(Cpu& cpu, u32 fp) {
  const f64 x = field_f32(cpu, fp, f::kb_vel), y = field_f32(cpu, fp, f::kb_vel + 4), z = field_f32(cpu, fp, f::kb_vel + 8);
  return ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
}

// A wall or ceiling contact: the wall tech, the ceiling tech, else the bounce.
template <u32 Self>
void wall_or_ceiling(Cpu& cpu, u32 gobj, u32 fp) {
  if ((field_word(cpu, fp, f::coll_contact_flags) & kWallOrCeiling) == 0) return;
  // Each reaction that answers nonzero has taken the contact, and the later ones must not run on
  // top of it.
  if (call_from<Self, at::ftCo_800C1D38>(cpu, {gobj}) != 0) return;
  if (call_from<Self, at::ftCo_800C23A0>(cpu, {gobj}) != 0) return;
  call_from<Self, at::ftCo_800C17CC>(cpu, {gobj});
}

}  // namespace

void doIasa(Cpu& cpu) {
  constexpr u32 self = at::doIasa;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read8(cpu, fp + state::angle_range_flag) != 0) {
    const u8 left = rt::read8(cpu, fp + state::angle_range_value);
    // The count stops at zero; a plain decrement would wrap the byte to 255 and lock the actions
    // again.
    if (left != 0) rt::write8(cpu, fp + state::angle_range_value, u8(left - 1));
    // The byte is read again after the decrement, so a count of 1 opens the check on this same
    // frame. The fighter must also be airborne with its knockback pointing downwards; a vertical
    // knockback of exactly 0 does not pass.
    if (rt::read8(cpu, fp + state::angle_range_value) == 0 && airborne(cpu, fp) &&
        fcmp_less(r, field_f32(cpu, fp, f::kb_vel + 4), 0.0)) {
      u32 acted = call_from<self, at::ftCo_800D69C4>(cpu, {gobj});
      if (acted == 0) acted = call_from<self, at::ftCo_800CB8E0>(cpu, {gobj});
      if (acted != 0) {
        // The launch velocity is cleared once an action has begun, so it does not carry the
        // fighter on during that action.
        for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, fp + f::kb_vel + axis, 0.0);
        call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, 12, 0});
        call_from<self, at::ftCo_800BFFD0>(cpu, {fp, 121, 0});
        set_flag(cpu, fp, f::slot_notice_pending, true);
        r.gpr[3] = 1;
        return;
      }
    }
  }
  // Also reached when the guarded actions above were locked or declined. The hit-stun frames are
  // saved to `jump_out` only when the jump input answers.
  if (call_from<self, at::ftCo_Jump_GetInput>(cpu, {gobj}) != 0) {
    store_f32(cpu, fp + state::jump_out, field_f32(cpu, fp, state::hitstun_frames));
    r.gpr[3] = 1;
    return;
  }
  r.gpr[3] = 0;
}

void ftCo_DamageFly_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageFly_Anim;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The stack pointer is read after the frame is opened: the 16 bytes from 0x28 end at 0x38,
  // inside the 64-byte frame.
  damage_trail_effect_step<self>(cpu, gobj, cpu.regs.gpr[1] + 0x28);
  const u32 fp = gobj_user_data(cpu, gobj);
  damage_hitstun_step<self>(cpu, gobj, fp);
  if (call_from<self, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  // The short circuit matters: the forced jump is not tried during hit-stun, and the damage fall
  // follows only when that jump answers 0.
  if (!in_hitstun(cpu, fp) && damage_force_aerial_jump<self>(cpu, gobj) == 0)
    call_from<self, at::ftCo_80090780>(cpu, {gobj});
}

void ftCo_DamageFlyRoll_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageFlyRoll_Anim;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  damage_trail_effect_step<self>(cpu, gobj, cpu.regs.gpr[1] + 0x24);
  const u32 fp = gobj_user_data(cpu, gobj);
  damage_hitstun_step<self>(cpu, gobj, fp);
  // Unlike `ftCo_DamageFly_Anim`, this state does not wait for its animation to finish; the end of
  // hit-stun alone leads to the damage fall.
  if (!in_hitstun(cpu, fp)) call_from<self, at::ftCo_80090780>(cpu, {gobj});
}

void ftCo_DamageFly_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageFly_Phys;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  damage_physics<self>(cpu, gobj, fp);
  if (field_word(cpu, fp, f::motion_state_id) == kSpinState) ft_part_rot_x_from_velocity<self>(cpu, gobj);
  // A zero word skips the speed test and with it the removal call.
  if (field_word(cpu, fp, f::x1198) == 0) return;
  // The knockback is read after the physics step, and a speed equal to the limit keeps the
  // capsules.
  if (fcmp_less(r, guest_sqrtf(knockback_square(cpu, fp)), ft_common_f32(cpu, cd::capsule_removal_speed)))
    call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
}

void ftCo_DamageFlyRoll_Phys(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageFlyRoll_Phys;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  damage_physics<self>(cpu, gobj, fp);
  if (field_word(cpu, fp, f::motion_state_id) == kSpinState) ft_part_rot_x_from_velocity<self, 0, 0>(cpu, gobj);
  if (field_word(cpu, fp, f::x1198) != 0) {
    // The root comes from the guest routine here, with its argument and result both in float
    // register 1.
    set_fpr(r, 1, knockback_square(cpu, fp));
    call_from<self, at::sqrtf__Ff>(cpu);
    if (fcmp_less(r, r.fpr[1].ps0, ft_common_f32(cpu, cd::capsule_removal_speed)))
      call_from<self, at::ftColl_8007AFF8>(cpu, {gobj});
  }
  // The tilt is applied a second time after the capsule step, and the motion state is read afresh
  // for it.
  if (field_word(cpu, fp, f::motion_state_id) == kSpinState) ft_part_rot_x_from_velocity<self, 1, 1>(cpu, gobj);
}

void ftCo_DamageFly_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageFly_Coll;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  state_callbacks::zero_locals(cpu, 8);
  // A landing ends the step, so a wall touched on the same frame gets no reaction.
  if (call_from<self, at::ft_80081DD4>(cpu, {gobj}) != 0) {
    call_from<self, at::ftCo_80090184>(cpu, {gobj});
    return;
  }
  wall_or_ceiling<self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void ftCo_DamageFlyRoll_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_DamageFlyRoll_Coll;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  state_callbacks::zero_locals(cpu, 16);
  if (call_from<self, at::ft_80081DD4>(cpu, {gobj}) != 0) {
    // The landing reactions are tried in this order, and the first to accept ends the search.
    state_callbacks::first_of<self, at::ftCo_80098928, at::ftCo_8009872C, at::ftCo_80097D40>(cpu, gobj);
    return;
  }
  wall_or_ceiling<self>(cpu, gobj, gobj_user_data(cpu, gobj));
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
