// The motion update: the two frame timers, the state's physics callback, the
// decay of the two knockback velocities, the integration of the velocities
// into the position, a moving floor and the wind, and the checks after the
// motion (camera lines, crowd knockback, the debug NaN report).
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__fighter/per_frame.h"

namespace korv::game::tu::u_vantor_ft_fighter {
namespace {

namespace at {
constexpr u32 Fighter_procUpdate = 0x8006B82C;
constexpr u32 ftCo_800C0A98 = 0x800C0A98;
constexpr u32 ftCommon_PadrowGetKnockbackDeaccelX = 0x8007CDA4;
constexpr u32 ftCommon_PadrowGetKnockbackDeaccelY = 0x8007CDF8;
constexpr u32 ftCommon_PadrowKnockbackDeaccel = 0x8007CD6C;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 ftCommon_ApplyGroundedKnockbackFriction = 0x8007CCA0;
constexpr u32 ftCommon_ApplyShieldKnockbackFriction = 0x8007CE4C;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 ftAnim_80070FD0 = 0x80070FD0;
constexpr u32 ftColl_GetWindOffsetVec = 0x8007B924;
constexpr u32 ftColl_80076528 = 0x80076528;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 ftCo_800D3158 = 0x800D3158;
constexpr u32 Stage_CalcUnkCamYBounds = 0x80224BC4;
constexpr u32 Stage_CalcUnkCamY = 0x80224B98;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 un_80322258 = 0x80322258;
constexpr u32 ftColl_8007AF28 = 0x8007AF28;
}  // namespace at

namespace f = fighter;
namespace cd = ft_common_data;
constexpr u32 self = at::Fighter_procUpdate;

// Offsets from the stack pointer inside the 144-byte frame, each for a vector of three floats; the
// frame velocity ends at 0x4C, exactly where the wind begins.
constexpr u32 kFloorSpeed = 0x24;
constexpr u32 kFrameVelocity = 0x40;
constexpr u32 kWind = 0x4C;
constexpr u32 kNanReport = 0x803C05AC;
constexpr u32 kCameraLineSound = 96;

f64 field(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }

// One of the two knockback velocities: its fields, its floor speed, its
// common-data decelerations and its floor friction function.
struct KnockbackPair {
  // In the air x and y hold the velocity and ground is kept at zero; on the floor ground is the
  // value that decays and x and y are rebuilt from it.
  u32 x, y, ground, air_decel, ground_friction;
  // The fields cleared, in order, when the air speed falls below the decel.
  u32 clear[3];
};
constexpr KnockbackPair kKnockback{f::kb_vel,      f::kb_vel + 4,
                                   f::ground_kb_vel, cd::kb_air_decel,
                                   cd::kb_ground_friction,
                                   {f::kb_vel + 4, f::kb_vel, f::ground_kb_vel}};
constexpr KnockbackPair kShieldKnockback{f::shield_kb_vel,      f::shield_kb_vel + 4,
                                         f::ground_shield_kb_vel, cd::shield_kb_air_decel,
                                         cd::shield_kb_ground_friction,
                                         {f::kb_vel + 4, f::shield_kb_vel, f::ground_shield_kb_vel}};

// Puts the float arguments in f1 and f2 and returns f1. A function of one argument just gets a
// zero in f2.
template <u32 Target, u32 K>
f64 float_call(Cpu& cpu, std::initializer_list<u32> words, f64 a, f64 b = 0.0) {
  cpu.regs.fpr[1].ps0 = a;
  cpu.regs.fpr[2].ps0 = b;
  call_from<self, Target, K>(cpu, words);
  return cpu.regs.fpr[1].ps0;
}

// K is 0 for the knockback and 1 for the shield knockback. It numbers the calls and also picks, at
// compile time, the padrow branch and the friction function, so it must match the pair passed in.
template <u32 K>
void decay(Cpu& cpu, u32 fp, const KnockbackPair& p) {
  const f64 x = field(cpu, fp + p.x);
  if (fcmp_equal(cpu.regs, x, 0.0) && fcmp_equal(cpu.regs, field(cpu, fp + p.y), 0.0)) return;
  if (rt::read32(cpu, fp + f::ground_or_air) == 1) {
    // Only the knockback pair has the padrow deceleration.
    if constexpr (K == 0) {
      if (flag(cpu, fp, f::padrow_kb_decel)) {
        call_from<self, at::ftCommon_PadrowGetKnockbackDeaccelX>(cpu, {fp});
        // Copied out of f1 because float_call loads that register with the velocity before it
        // passes the deceleration in f2.
        const f64 dx = cpu.regs.fpr[1].ps0;
        store_f32(cpu, fp + p.x,
                  float_call<at::ftCommon_PadrowKnockbackDeaccel, 0>(cpu, {}, field(cpu, fp + p.x), dx));
        call_from<self, at::ftCommon_PadrowGetKnockbackDeaccelY>(cpu, {fp});
        const f64 dy = cpu.regs.fpr[1].ps0;
        store_f32(cpu, fp + p.y,
                  float_call<at::ftCommon_PadrowKnockbackDeaccel, 1>(cpu, {}, field(cpu, fp + p.y), dy));
        rt::write32(cpu, fp + p.ground, kZero);
        return;
      }
    }
    const f64 vx = field(cpu, fp + p.x);
    const f64 vy = field(cpu, fp + p.y);
    // The deceleration is taken off along the direction of travel, so the speed falls by that
    // amount and the angle stays. A velocity of (3, 4) with a deceleration of 0.5 has cosine 0.6
    // and sine 0.8 and becomes (2.7, 3.6), speed 4.5.
    const f64 angle = float_call<at::atan2f, K>(cpu, {}, vy, vx);
    const f64 speed = guest_sqrtf(ppc::fmadds(vx, vx, ppc::fmuls(vy, vy)));
    // Without this stop a speed of 0.3 less 0.5 would come out as 0.2 in the opposite direction,
    // and the knockback would swing back and forth instead of ending.
    if (fcmp_less(cpu.regs, speed, ft_common_f32(cpu, p.air_decel))) {
      for (const u32 c : p.clear) rt::write32(cpu, fp + c, kZero);
      return;
    }
    const f64 c = float_call<at::cosf, K>(cpu, {}, angle);
    store_f32(cpu, fp + p.x, ppc::fnmsubs(ft_common_f32(cpu, p.air_decel), c, field(cpu, fp + p.x)));
    const f64 s = float_call<at::sinf, K>(cpu, {}, angle);
    store_f32(cpu, fp + p.y, ppc::fnmsubs(ft_common_f32(cpu, p.air_decel), s, field(cpu, fp + p.y)));
    // Left at zero so that the first frame on the floor takes its ground speed from the horizontal
    // velocity.
    rt::write32(cpu, fp + p.ground, kZero);
    return;
  }
  if (fcmp_equal(cpu.regs, field(cpu, fp + p.ground), 0.0)) store_f32(cpu, fp + p.ground, x);
  call_from<self, at::ft_GetGroundFrictionMultiplier, K>(cpu, {fp});
  // The fighter's own friction, the multiplier for the ground and the common-data factor are
  // multiplied together, rounding to single each time: 0.1, 0.5 and 2 give 0.1. The product
  // travels to the friction function in f1.
  f64 friction = ppc::fmuls(field(cpu, fp + f::attr_friction), cpu.regs.fpr[1].ps0);
  friction = ppc::fmuls(ft_common_f32(cpu, p.ground_friction), friction);
  cpu.regs.fpr[1].ps0 = friction;
  if constexpr (K == 0)
    call_from<self, at::ftCommon_ApplyGroundedKnockbackFriction>(cpu, {fp});
  else
    call_from<self, at::ftCommon_ApplyShieldKnockbackFriction>(cpu, {fp});
  // Read again after the friction call, then laid along the floor, whose direction is the normal
  // turned by a right angle. A flat floor (0, 1) gives (g, 0); a normal of (0.6, 0.8) with g at 5
  // gives (4, -3).
  const f64 g = field(cpu, fp + p.ground);
  store_f32(cpu, fp + p.x, ppc::fmuls(field(cpu, fp + f::coll_floor_normal + 4), g));
  store_f32(cpu, fp + p.y, ppc::fmuls(ppc::fneg(field(cpu, fp + f::coll_floor_normal)), g));
}

template <u32 K>
void vec_add(Cpu& cpu, u32 a, u32 b, u32 out) {
  call_from<self, at::PSVECAdd, K>(cpu, {a, b, out});
}

template <u32 K>
void call_if(Cpu& cpu, u32 gobj, u32 word) {
  if (word == 0) return;
  set_args(cpu, {gobj});
  call_pointer_from<self, K>(cpu, word);
}

// The physics callback goes first, so velocities it sets already decay and move the fighter in
// this frame. Then come the one-frame additions, the blend, the position and finally the wind,
// which is just stored on the stack for Fighter_procUpdate to add.
void integrate(Cpu& cpu, u32 gobj, u32 fp, u32 sp) {
  for (const u32 timer : {f::timer_2064, f::timer_2108})
    if (rt::read32(cpu, fp + timer) != 0) rt::write32(cpu, fp + timer, rt::read32(cpu, fp + timer) - 1);
  call_from<self, at::ftCo_800C0A98>(cpu, {gobj});
  call_if<0>(cpu, gobj, rt::read32(cpu, fp + f::cb_physics));
  decay<0>(cpu, fp, kKnockback);
  decay<1>(cpu, fp, kShieldKnockback);
  // The two additions count for one frame: they are folded into the ground velocity and then
  // zeroed, or they would be added again next frame. The self velocity's delta below works the
  // same way.
  store_f32(cpu, fp + f::ground_vel,
            ppc::fadds(field(cpu, fp + f::ground_vel),
                       ppc::fadds(field(cpu, fp + f::ground_vel_add_a), field(cpu, fp + f::ground_vel_add_b))));
  rt::write32(cpu, fp + f::ground_vel_add_b, kZero);
  rt::write32(cpu, fp + f::ground_vel_add_a, kZero);
  vec_add<0>(cpu, fp + f::self_vel, fp + f::self_vel_delta, fp + f::self_vel);
  for (const u32 c : {8u, 4u, 0u}) rt::write32(cpu, fp + f::self_vel_delta + c, kZero);
  const u32 velocity = sp + kFrameVelocity;
  // A copy on the stack, so the blend can change this frame's movement without altering the stored
  // self velocity.
  copy_words(cpu, velocity, fp + f::self_vel, 12);
  if (rt::read32(cpu, fp + f::vel_blend_frames) != 0) {
    const f64 left = int_to_single(rt::read32(cpu, fp + f::vel_blend_left));
    const f64 frames = int_to_single(rt::read32(cpu, fp + f::vel_blend_frames));
    // The weight of the current velocity grows from 0. With 4 frames and 1 left it is 0.75, so a
    // start of 2 and a current 6 give 5. X and Y are blended; Z passes straight through.
    const f64 t = ppc::fsubs(1.0, ppc::fdivs(left, frames));
    for (const u32 c : {0u, 4u}) {
      const f64 from = field(cpu, fp + f::vel_blend_from + c);
      store_f32(cpu, velocity + c, ppc::fmadds(t, ppc::fsubs(field(cpu, fp + f::self_vel + c), from), from));
    }
    rt::write32(cpu, fp + f::vel_blend_left, rt::read32(cpu, fp + f::vel_blend_left) - 1);
    // Zeroing the length ends the blend, and the nonzero test on it above also keeps the division
    // from having a zero divisor.
    if (rt::read32(cpu, fp + f::vel_blend_left) == 0) rt::write32(cpu, fp + f::vel_blend_frames, 0);
  }
  const auto add_into = [&](u32 to, u32 from) {
    store_f32(cpu, fp + to, ppc::fadds(field(cpu, fp + to), field(cpu, fp + from)));
  };
  // Goes straight into the position, even while the rest of the movement is being held back below.
  add_into(f::cur_pos, f::extra_vel_x);
  add_into(f::cur_pos + 8, f::extra_vel_z);
  // The self velocity and knockback either move the fighter now or gather in the pending delta
  // until a flush. The bypass flag forces the direct way without clearing what has gathered.
  if (!flag(cpu, fp, f::pending_delta_active) || flag(cpu, fp, f::pending_delta_bypass)) {
    vec_add<1>(cpu, fp + f::cur_pos, velocity, fp + f::cur_pos);
    add_into(f::cur_pos, f::kb_vel);
    add_into(f::cur_pos + 4, f::kb_vel + 4);
  } else {
    vec_add<2>(cpu, fp + f::pending_pos_delta, velocity, fp + f::pending_pos_delta);
    add_into(f::pending_pos_delta, f::kb_vel);
    add_into(f::pending_pos_delta + 4, f::kb_vel + 4);
    bool flush = false;
    // A one-time request, used up here; it also skips the animation call. Otherwise that call is
    // made before the lasting flag is looked at, so it runs even when the flag alone would flush.
    if (flag(cpu, fp, f::flush_pending_once)) {
      set_flag(cpu, fp, f::flush_pending_once, false);
      flush = true;
    } else {
      flush = call_from<self, at::ftAnim_80070FD0>(cpu, {fp}) != 0 || flag(cpu, fp, f::flush_pending_delta);
    }
    if (flush) {
      // The gathered movement lands in one step: three held frames of 2 units move the fighter 6.
      // The delta is then zeroed so it is not applied twice.
      vec_add<3>(cpu, fp + f::cur_pos, fp + f::pending_pos_delta, fp + f::cur_pos);
      for (const u32 c : {8u, 4u, 0u}) rt::write32(cpu, fp + f::pending_pos_delta + c, kZero);
    }
  }
  // Not subject to the pending delta: shield knockback moves the position in both cases.
  vec_add<4>(cpu, fp + f::cur_pos, fp + f::shield_kb_vel, fp + f::cur_pos);
  call_from<self, at::ftColl_GetWindOffsetVec>(cpu, {gobj, sp + kWind});
}

// Watches for a crossing between the previous and current height, with below_cam_line as the
// memory. Falling and rising are tested against two different heights, and the second stage call
// of each test is made only if the first comparison holds.
void camera_lines(Cpu& cpu, u32 fp) {
  const auto height = [&]<u32 Target, u32 K>() {
    call_from<self, Target, K>(cpu);
    return cpu.regs.fpr[1].ps0;
  };
  if (flag(cpu, fp, f::below_cam_line)) {
    // A rise through the line clears the flag: previous height at or under it, current height
    // above it.
    if (fcmp_greater_or_equal(cpu.regs, height.template operator()<at::Stage_CalcUnkCamYBounds, 0>(),
                              field(cpu, fp + f::prev_pos + 4)) &&
        fcmp_less(cpu.regs, height.template operator()<at::Stage_CalcUnkCamYBounds, 1>(),
                  field(cpu, fp + f::cur_pos + 4)))
      set_flag(cpu, fp, f::below_cam_line, false);
    return;
  }
  // These flags stop the falling test alone; a fighter already marked as below can still be
  // cleared above.
  if (flag(cpu, fp, f::offstage_checks_off_a) || flag(cpu, fp, f::offstage_checks_off_b)) return;
  // With a line at -50, going from -48 to -53 is a crossing. Setting the flag sends later frames
  // into the branch above, so the sound plays once per fall.
  if (fcmp_less_or_equal(cpu.regs, height.template operator()<at::Stage_CalcUnkCamY, 0>(),
                         field(cpu, fp + f::prev_pos + 4)) &&
      fcmp_greater(cpu.regs, height.template operator()<at::Stage_CalcUnkCamY, 1>(), field(cpu, fp + f::cur_pos + 4))) {
    call_from<self, at::ft_PlaySFX>(cpu, {fp, kCameraLineSound, 127, 64});
    set_flag(cpu, fp, f::below_cam_line, true);
  }
}

}  // namespace

void Fighter_procUpdate(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Taken after frame_enter, so the offsets for the vectors lie in this function's own frame.
  const u32 sp = cpu.regs.gpr[1];
  if (flag(cpu, fp, f::is_sleeping)) return;
  // Hitlag skips the whole integration, but the wind vector is still added further down, so it has
  // to be zeroed here or stale stack contents would move the fighter. The floor and the callback
  // below still act during hitlag.
  if (flag(cpu, fp, f::hitlag_active)) {
    for (const u32 c : {8u, 4u, 0u}) rt::write32(cpu, sp + kWind + c, kZero);
  } else {
    integrate(cpu, gobj, fp, sp);
  }
  call_from<self, at::ftColl_80076528>(cpu, {gobj});
  call_if<1>(cpu, gobj, rt::read32(cpu, fp + f::cb_update_post));
  // Ground state 0 means standing on a floor. The floor's speed is added only when the call
  // reports one.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0 &&
      call_from<self, at::mpGetSpeed>(cpu, {rt::read32(cpu, fp + f::coll_floor_line), fp + f::cur_pos,
                                            sp + kFloorSpeed}) != 0)
    vec_add<5>(cpu, fp + f::cur_pos, sp + kFloorSpeed, fp + f::cur_pos);
  for (const u32 c : {0u, 4u, 8u})
    store_f32(cpu, fp + f::cur_pos + c, ppc::fadds(field(cpu, fp + f::cur_pos + c), field(cpu, sp + kWind + c)));
  call_from<self, at::ftCo_800D3158>(cpu, {gobj});
  // Needs the position after velocity, floor and wind, or a crossing caused by the last two would
  // be noticed a frame late.
  camera_lines(cpu, fp);
  // The value is kept through hitstun; after that it is cleared as soon as the call, given the X
  // position in f1, returns zero.
  if (!fcmp_equal(cpu.regs, field(cpu, fp + f::crowd_knockback), 0.0) && !flag(cpu, fp, f::in_hitstun)) {
    cpu.regs.fpr[1].ps0 = field(cpu, fp + f::cur_pos);
    if (call_from<self, at::un_80322258>(cpu) == 0) rt::write32(cpu, fp + f::crowd_knockback, kZero);
  }
  call_from<self, at::ftColl_8007AF28>(cpu, {gobj});
  // Placed last so that it sees the position after all the additions above.
  check_position_for_nan<self>(cpu, fp, kNanReport, 2517);
}

}  // namespace korv::game::tu::u_vantor_ft_fighter
