// A block's swinging part: it sways when its hit item is struck, stores the
// damage it takes and, past a limit, plays on to the end, rests and recovers.
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace sp = swing_part;

// These values are the bytes kept in state and next_state and handed back in r3, so renumbering
// them changes what the caller sees. A part passes through them in this order, then goes from
// recovering back to swaying.
enum : u8 { swaying, triggered, resting, recovering };

constexpr u32 kAnimKinds = 1;
constexpr u32 kTriggerSound = 400006;
constexpr u32 kRumbleKind = 1, kRumbleFrames = 90;
constexpr f64 kTriggeredFrame = 30.0;

f64 field(Cpu& cpu, u32 record, u32 offset) { return f32_at(cpu, record + offset); }
void set_field(Cpu& cpu, u32 record, u32 offset, f64 value) { store_f32(cpu, record + offset, value); }
f64 magnitude(f64 v) { return v < 0.0 ? -v : v; }

// Does the one-off work of a new state. The caller must store the state first, because the switch
// reads it back from the record.
void enter_state(Cpu& cpu, u32 gobj, u32 record, u32 sway_anim, u32 recover_anim) {
  // The joint index is an s16, so it is sign-extended: 0xFFFF must reach the callee as -1, not as
  // 65535.
  const u32 joint = u32(i32(i16(rt::read16(cpu, record + sp::anim_joint))));
  switch (rt::read8(cpu, record + sp::state)) {
    case swaying:
      call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, joint, kAnimKinds, sway_anim}, {0.0, 1.0}, 0);
      call_args<kBody, at::grMaterial_801C8E08>(cpu, word(cpu, record + sp::target_item));
      // The timer cell is shared: swaying counts it up for the damage decay, resting counts it
      // down. It is cleared here because resting leaves it at -1.
      rt::write16(cpu, record + sp::timer, 0);
      set_field(cpu, record, sp::offset_x, 0.0);
      set_field(cpu, record, sp::speed_x, 0.0);
      break;
    case triggered:
      call_args<kBody, at::grAnime_801C78FC, 0>(cpu, gobj, joint, kAnimKinds);
      call_args<kBody, at::grMaterial_801C8E28>(cpu, word(cpu, record + sp::target_item));
      break;
    case resting: {
      call_from<kBody, at::TUL_Randf>(cpu);
      const f64 r = f1(cpu);
      const f64 shortest = param_f32(cpu, param::swing_rest_low);
      // The rest is low + (high - low) * r, cut to whole frames: with 100, 200 and r = 0.256 it is
      // 125.
      const f64 rest = ppc::fmadds(ppc::fsubs(param_f32(cpu, param::swing_rest_high), shortest), r, shortest);
      rt::write16(cpu, record + sp::timer, u16(ppc::truncate_to_i32(rest)));
      break;
    }
    case recovering:
      call_with_floats(cpu, at::grAnime_801C7FF8, {gobj, joint, kAnimKinds, recover_anim}, {0.0, 1.0}, 1);
      call_args<kBody, at::grAnime_801C78FC, 1>(cpu, gobj, joint, kAnimKinds);
      // Without this reset the stored damage would still be over the limit, and the part would
      // trigger again on its first swaying frame.
      set_field(cpu, record, sp::damage, 0.0);
      break;
    default: break;
  }
}

// One frame of swaying: decay the damage, push towards the centre, damp, clamp, settle, move the
// joints, then test the damage. Speed is finished before it is added to the offset, so both limits
// hold for what is drawn.
void sway(Cpu& cpu, u32 gobj, u32 record) {
  const i32 t = i16(rt::read16(cpu, record + sp::timer));
  rt::write16(cpu, record + sp::timer, u16(t + 1));
  // The test uses the count before the increment. With a decay of 30 it first passes at t = 31, so
  // one point of damage goes every 32 calls.
  if (f64(t) > param_f32(cpu, param::damage_decay)) {
    rt::write16(cpu, record + sp::timer, 0);
    set_field(cpu, record, sp::damage, ppc::fsubs(field(cpu, record, sp::damage), 1.0));
    if (field(cpu, record, sp::damage) < 0.0) set_field(cpu, record, sp::damage, 0.0);
  }
  const f64 dead_zone = param_f32(cpu, param::sway_dead_zone);
  // The push has a fixed size and depends only on the side the part is on. Inside the dead zone
  // there is none, and the part coasts through on its speed.
  if (field(cpu, record, sp::offset_x) > dead_zone)
    set_field(cpu, record, sp::speed_x, ppc::fsubs(field(cpu, record, sp::speed_x), param_f32(cpu, param::sway_push)));
  else if (field(cpu, record, sp::offset_x) < -param_f32(cpu, param::sway_dead_zone))
    set_field(cpu, record, sp::speed_x, ppc::fadds(field(cpu, record, sp::speed_x), param_f32(cpu, param::sway_push)));
  set_field(cpu, record, sp::speed_x,
            ppc::fmuls(field(cpu, record, sp::speed_x), ppc::fsubs(1.0, param_f32(cpu, param::sway_damping))));
  const f64 speed_limit = param_f32(cpu, param::sway_speed_max);
  if (field(cpu, record, sp::speed_x) > speed_limit)
    set_field(cpu, record, sp::speed_x, speed_limit);
  else if (field(cpu, record, sp::speed_x) < -speed_limit)
    set_field(cpu, record, sp::speed_x, -speed_limit);
  set_field(cpu, record, sp::offset_x, ppc::fadds(field(cpu, record, sp::offset_x), field(cpu, record, sp::speed_x)));
  const f64 offset_limit = param_f32(cpu, param::sway_max);
  if (field(cpu, record, sp::offset_x) > offset_limit)
    set_field(cpu, record, sp::offset_x, offset_limit);
  else if (field(cpu, record, sp::offset_x) < -offset_limit)
    set_field(cpu, record, sp::offset_x, -offset_limit);
  // Both must be small before the part is put to rest; testing the offset alone would stop it dead
  // each time it swung through the centre.
  if (magnitude(field(cpu, record, sp::offset_x)) < param_f32(cpu, param::sway_dead_zone) &&
      magnitude(field(cpu, record, sp::speed_x)) < param_f32(cpu, param::sway_rest_speed)) {
    set_field(cpu, record, sp::offset_x, 0.0);
    set_field(cpu, record, sp::speed_x, 0.0);
  }
  jobj_set_translate_x<0>(cpu, word(cpu, record + sp::joint_a),
                          ppc::fadds(field(cpu, record, sp::base_x), field(cpu, record, sp::offset_x)));
  jobj_set_translate_x<1>(cpu, word(cpu, record + sp::joint_b),
                          ppc::fadds(field(cpu, record, sp::base_x), field(cpu, record, sp::offset_x)));
  f64 frame;
  if (field(cpu, record, sp::damage) > param_f32(cpu, param::damage_limit)) {
    // Only next_state is written, so the change takes effect on the next call. That call no longer
    // reaches sway, which keeps the sound and the rumble to one per trigger.
    rt::write8(cpu, record + sp::next_state, triggered);
    call_args<kBody, at::Ground_801C53EC>(cpu, kTriggerSound);
    call_args<kBody, at::ftLib_StartRumbleAll>(cpu, kRumbleKind, kRumbleFrames);
    frame = kTriggeredFrame;
  } else {
    const f64 shown = ppc::fmuls(field(cpu, record, sp::damage), param_f32(cpu, param::damage_limit));
    frame = ppc::frsp(ppc::fdiv(shown, kTriggeredFrame));
  }
  const u32 joint = u32(i32(i16(rt::read16(cpu, record + sp::anim_joint))));
  call_with_floats(cpu, at::grAnime_801C7B24, {gobj, joint, kAnimKinds}, {frame});
}

template <u32 K>
bool animation_ended(Cpu& cpu, u32 gobj, u32 record) {
  const u32 joint = u32(i32(i16(rt::read16(cpu, record + sp::anim_joint))));
  return call_args<kBody, at::grAnime_801C83D0, K>(cpu, gobj, joint, kAnimKinds) != 0;
}

// A hit on a block's part: the damage adds up, the speed is the hit's.
void take_hit(Cpu& cpu, u32 damage, u32 speed) {
  // r4 holds the Ground, r5 points to the hit's speed and f1 carries the damage. Damage is added
  // while speed is replaced, and the state is not checked, so a hit while recovering still counts
  // once swaying resumes.
  const u32 ground = cpu.regs.gpr[4], from = cpu.regs.gpr[5];
  store_f32(cpu, ground + damage, ppc::fadds(f32_at(cpu, ground + damage), f1(cpu)));
  store_f32(cpu, ground + speed, f32_at(cpu, from));
}

}  // namespace

// Steps one part by one frame. A state change asked for in one call is applied at the start of the
// next, where the entry work and the first step of the new state run together.
void grQuarnth_801DA528(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], record = cpu.regs.gpr[4];
  const u32 sway_anim = cpu.regs.gpr[5], recover_anim = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u8 next = rt::read8(cpu, record + sp::next_state);
  if (rt::read8(cpu, record + sp::state) != next) {
    rt::write8(cpu, record + sp::state, next);
    enter_state(cpu, gobj, record, sway_anim, recover_anim);
  }
  switch (rt::read8(cpu, record + sp::state)) {
    case swaying: sway(cpu, gobj, record); break;
    case triggered:
      if (animation_ended<0>(cpu, gobj, record)) rt::write8(cpu, record + sp::next_state, resting);
      break;
    case resting: {
      rt::write16(cpu, record + sp::timer, u16(rt::read16(cpu, record + sp::timer) - 1));
      // The cast to i16 makes the step below zero visible. A rest of 2 reads 1, 0, -1, so
      // recovering is requested on the third call, the first being the one that entered the state.
      if (i16(rt::read16(cpu, record + sp::timer)) < 0) rt::write8(cpu, record + sp::next_state, recovering);
      break;
    }
    case recovering:
      if (animation_ended<1>(cpu, gobj, record)) rt::write8(cpu, record + sp::next_state, swaying);
      break;
    default: break;
  }
  // The caller gets the state this call worked in, not the one just requested in next_state.
  cpu.regs.gpr[3] = rt::read8(cpu, record + sp::state);
}

// The left block's part sits at Ground +0xC8, the right block's at +0xC4.
void fn_801DA9D8(Cpu& cpu) { take_hit(cpu, 0xC8 + sp::damage, 0xC8 + sp::speed_x); }
void fn_801DA9F0(Cpu& cpu) { take_hit(cpu, 0xC4 + sp::damage, 0xC4 + sp::speed_x); }

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
