// The ordinary damage states: hit-stun counted down, the state left into
// falling, waiting or landing once it is over, the fighter acting only
// through the hit-stun interrupts meanwhile, the damage physics, and landing
// by knockback speed.
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_Damage/damage_unit.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {

// The shared countdown alone: stun can end here, but the choice of a following state is left to
// others.
void ftCo_8008F744(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  damage_hitstun_step<at::ftCo_8008F744>(cpu, gobj, gobj_user_data(cpu, gobj));
}

void ftCo_Damage_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Damage_Anim;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Counting down before the tests lets the last frame of stun end the state at once: 1 becomes 0,
  // the flag is cleared, and the exit below is open if the animation is over too.
  damage_hitstun_step<self>(cpu, gobj, fp);
  if (call_from<self, at::ftAnim_IsFramesRemaining>(cpu, {gobj}) != 0) return;
  if (in_hitstun(cpu, fp)) return;
  if (!airborne(cpu, fp))
    call_from<self, at::ft_8008A2BC>(cpu, {gobj});
  else if (flag(cpu, fp, f::controller_off))
    call_from<self, at::ftCo_80090780>(cpu, {gobj});
  else if (damage_force_aerial_jump<self>(cpu, gobj) == 0)
    call_from<self, at::ftCo_Fall_Enter>(cpu, {gobj});
}

void ftCo_Damage_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Damage_IASA;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (in_hitstun(cpu, fp)) {
    call_from<self, at::doIasa>(cpu, {gobj});
    return;
  }
  if (call_from<self, at::ftCo_800C5240>(cpu, {gobj}) != 0) {
    if (airborne(cpu, fp))
      call_from<self, at::ftCo_HammerFall_IASA>(cpu, {gobj});
    else
      call_from<self, at::ftCo_HammerWait_IASA>(cpu, {gobj});
    return;
  }
  // The bits are merged into the pressed buttons before the fall or wait interrupts run, so those
  // see a jump press along with the real input.
  if (jump_out_due(cpu, fp)) press_jump_bits(cpu, fp);
  if (airborne(cpu, fp))
    call_from<self, at::ftCo_Fall_IASA_Inner>(cpu, {gobj});
  else
    call_from<self, at::ftCo_Wait_IASA>(cpu, {gobj});
}

void ftCo_Damage_Phys(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  damage_physics<at::ftCo_Damage_Phys>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// On the ground the collision call gets the address of ftCo_8008FC94 as its callback. In the air a
// zero answer leaves the state alone; otherwise the landing is chosen by knockback speed, or
// without looking at speed when the controller-off flag is set.
void ftCo_Damage_Coll(Cpu& cpu) {
  constexpr u32 self = at::ftCo_Damage_Coll;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (field_word(cpu, fp, f::ground_or_air) == 0) {
    call_from<self, at::ft_800848DC>(cpu, {gobj, at::ftCo_8008FC94});
    return;
  }
  if (call_from<self, at::ft_80081DD4>(cpu, {gobj}) == 0) return;
  if (flag(cpu, fp, f::controller_off)) {
    call_from<self, at::ftCo_80097D40, 0>(cpu, {gobj});
    return;
  }
  const f64 vx = field_f32(cpu, fp, f::kb_vel), vy = field_f32(cpu, fp, f::kb_vel + 4);
  // The length of the knockback velocity only, own movement left out: (3, -4) gives 5. The bounce
  // threshold is tested first, so it must be the higher one for the plain landing to be reachable.
  const f64 speed = guest_sqrtf(ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)));
  if (fcmp_greater_or_equal(r, speed, ft_common_f32(cpu, cd::bounce_landing_speed)))
    call_from<self, at::ftCo_80097D40, 1>(cpu, {gobj});
  else if (fcmp_greater_or_equal(r, speed, ft_common_f32(cpu, cd::plain_landing_speed)))
    call_from<self, at::ftCo_Landing_Enter_Basic>(cpu, {gobj});
  else
    call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
}

// Adapts ftCommon_8007D5D4, which takes the fighter, to a callback that is given the GObj.
void ftCo_8008FC94(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::ftCo_8008FC94, at::ftCommon_8007D5D4>(cpu, {gobj_user_data(cpu, cpu.regs.gpr[3])});
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
