// The particle's state around its command phase: the timed transitions of
// size, colours, byte pairs, alpha references and rotation; plain and
// tornado motion; the joint it drives; and its removal when it dies.
#include "game/records/particle_generator.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/tu/tulcore__baselib__particle/interpreter.h"

namespace korv::game::tu::u_tulcore_baselib_particle::interp {
namespace {

namespace pt = particle;
namespace generator = particle_generator;

// What a tornado particle reads of its generator: the cone's spin per frame,
// base radius, opening angle and rise per frame.
constexpr u32 kTornadoSpin = generator::particle_param1;
constexpr u32 kTornadoRadius = generator::radius;
constexpr u32 kTornadoAngle = generator::angle;
constexpr u32 kTornadoRise = generator::shape;

// value moves toward target by 1/steps of the distance left.
void interpolate(Cpu& cpu, u32 p, u32 steps, u32 value, u32 target) {
  const u16 n = rt::read16(cpu, p + steps);
  if (n == 0) return;
  const f64 v = f32_at(cpu, p + value);
  store_f32(cpu, p + value, ppc::fadds(v, ppc::fdivs(ppc::fsubs(f32_at(cpu, p + target), v), f64(n))));
  rt::write16(cpu, p + steps, u16(rt::read16(cpu, p + steps) - 1));
}

// A fade counts its frames down; at the end its length goes to 0 and the
// target bytes become the current ones.
void fade(Cpu& cpu, u32 p, u32 length, u32 timer, u32 target, u32 current, u32 bytes) {
  if (rt::read16(cpu, p + length) == 0) return;
  rt::write16(cpu, p + timer, u16(rt::read16(cpu, p + timer) - 1));
  if (rt::read16(cpu, p + timer) != 0) return;
  rt::write16(cpu, p + length, 0);
  for (u32 i = 0; i < bytes; ++i) rt::write8(cpu, p + current + i, rt::read8(cpu, p + target + i));
}

template <u32 Target, u32 K>
f64 trig(Cpu& cpu, f64 x) {
  return call_float<F, Target, K>(cpu, x);
}

// The particle on a cone about its generator: velocity holds the angle
// about the axis, the radius scale and the distance along it; gravity and
// friction the two angles of the axis.
void tornado(Cpu& cpu, u32 p) {
  const u32 g = rt::read32(cpu, p + pt::generator);
  const f64 s1 = trig<at::sinf, 0>(cpu, f32_at(cpu, p + pt::gravity));
  const f64 s2 = trig<at::sinf, 1>(cpu, f32_at(cpu, p + pt::friction));
  const f64 c1 = trig<at::cosf, 0>(cpu, f32_at(cpu, p + pt::gravity));
  const f64 c2 = trig<at::cosf, 1>(cpu, f32_at(cpu, p + pt::friction));
  const u32 vx = p + pt::velocity, vy = vx + 4, vz = vx + 8;
  store_f32(cpu, vz, ppc::fadds(f32_at(cpu, vz), f32_at(cpu, g + kTornadoRise)));
  f64 radius = f32_at(cpu, g + kTornadoRadius);
  if (radius < 0.0) radius = -radius;
  f64 angle = f32_at(cpu, g + kTornadoAngle);
  if (angle < 0.0) angle = -angle;
  const f64 t = trig<at::tanf, 0>(cpu, angle);
  const f64 rs = ppc::fmuls(ppc::fmadds(f32_at(cpu, vz), t, radius), f32_at(cpu, vy));
  store_f32(cpu, vx, ppc::fadds(f32_at(cpu, vx), f32_at(cpu, g + kTornadoSpin)));
  const f64 u = ppc::fmuls(rs, trig<at::cosf, 2>(cpu, f32_at(cpu, vx)));
  const f64 v = ppc::fmuls(rs, trig<at::sinf, 2>(cpu, f32_at(cpu, vx)));
  const f64 z = f32_at(cpu, vz);
  const u32 centre = g + generator::position;
  store_f32(cpu, p + pt::position, ppc::fadds(f32_at(cpu, centre), ppc::fmadds(u, c2, ppc::fmuls(z, s2))));
  store_f32(cpu, p + pt::position + 4,
            ppc::fadds(f32_at(cpu, centre + 4),
                       ppc::fmadds(c2, ppc::fmuls(z, s1), ppc::fmadds(s2, ppc::fmuls(-u, s1), ppc::fmuls(v, c1)))));
  store_f32(cpu, p + pt::position + 8,
            ppc::fadds(f32_at(cpu, centre + 8),
                       ppc::fmadds(c2, ppc::fmuls(z, c1), ppc::fmsubs(s2, ppc::fmuls(-u, c1), ppc::fmuls(v, s1)))));
}

void plain_motion(Cpu& cpu, u32 p) {
  const u32 v = p + pt::velocity;
  if (rt::read32(cpu, p + pt::flags) & pt::kGravity)
    store_f32(cpu, v + 4, ppc::fsubs(f32_at(cpu, v + 4), f32_at(cpu, p + pt::gravity)));
  if (rt::read32(cpu, p + pt::flags) & pt::kFriction)
    for (u32 i = 0; i < 3; ++i)
      store_f32(cpu, v + 4 * i, ppc::fmuls(f32_at(cpu, v + 4 * i), f32_at(cpu, p + pt::friction)));
  for (u32 i = 0; i < 3; ++i) {
    const u32 axis = p + pt::position + 4 * i;
    store_f32(cpu, axis, ppc::fadds(f32_at(cpu, axis), f32_at(cpu, v + 4 * i)));
  }
}

}  // namespace

void timed_transitions(Cpu& cpu, u32 p) {
  interpolate(cpu, p, pt::size_frames, pt::size, pt::size_target);
  fade(cpu, p, pt::prim_color_fade_len, pt::prim_color_timer, pt::prim_color_target, pt::prim_color, 4);
  fade(cpu, p, pt::env_color_fade_len, pt::env_color_timer, pt::env_color_target, pt::env_color, 4);
  fade(cpu, p, pt::pair_a_fade_len, pt::pair_a_timer, pt::pair_a_target, pt::pair_a, 2);
  fade(cpu, p, pt::pair_b_fade_len, pt::pair_b_timer, pt::pair_b_target, pt::pair_b, 2);
  fade(cpu, p, pt::alpha_ref_fade_len, pt::alpha_ref_timer, pt::alpha_ref_target, pt::alpha_ref, 2);
  interpolate(cpu, p, pt::rotation_frames, pt::rotation, pt::rotation_target);
}

void move(Cpu& cpu, u32 p) {
  if (rt::read32(cpu, p + pt::flags) & pt::kTornado)
    tornado(cpu, p);
  else
    plain_motion(cpu, p);
}

// The joint of the particle's slot (made when the slot is empty) is moved
// so that its world position follows the particle.
void drive_joint(Cpu& cpu, u32 p) {
  constexpr u32 kAssertFile = 0x804D6358;
  constexpr u32 kAssertExpression = 0x804D6360;
  constexpr u32 kAssertLines[] = {1102, 1114, 1126};
  const u32 k = joint_slot_index(rt::read32(cpu, p + pt::flags));
  const u32 slot = joint_slot(k);
  if (rt::read32(cpu, slot) == 0) {
    if (const u32 j = call<at::TUL_JObjAlloc>(cpu); j != 0) {
      call<at::tul_8039CF4C>(cpu, {k + 1, j});
      call<at::TUL_JObjUnref>(cpu, {j});
    }
  }
  if (rt::read32(cpu, slot) == 0) return;
  jobj_setup_matrix_if_dirty<F>(cpu, rt::read32(cpu, slot));
  for (u32 i = 0; i < 3; ++i) {
    const u32 j = rt::read32(cpu, slot);
    const f64 d = ppc::fsubs(f32_at(cpu, p + pt::position + 4 * i), f32_at(cpu, j + tul_jobj::mtx + 12 + 16 * i));
    if (j == 0) {
      set_args(cpu, {kAssertFile, kAssertLines[i], kAssertExpression});
      clear_float_args_flag(cpu);
      if (i == 0) call_guest_at_bl_or_last<F, at::__assert, 3>(cpu);
      if (i == 1) call_guest_at_bl_or_last<F, at::__assert, 4>(cpu);
      if (i == 2) call_guest_at_bl_or_last<F, at::__assert, 5>(cpu);
    }
    const u32 translate = j + tul_jobj::translate + 4 * i;
    store_f32(cpu, translate, ppc::fadds(f32_at(cpu, translate), d));
    jobj_mark_mtx_dirty_if_clean<F>(cpu, j);
  }
}

u32 end_of_life(Cpu& cpu, u32 p, u32 prev) {
  if (const u32 g = rt::read32(cpu, p + pt::generator); g != 0)
    if (const u32 callbacks = rt::read32(cpu, g + generator::user_word); callbacks != 0)
      if (const u32 removed = rt::read32(cpu, callbacks + generator::removed_callback); removed != 0) {
        cpu.regs.gpr[3] = p;
        call_pointer_from<F, 1>(cpu, removed);
      }
  const u32 link = prev != 0 ? prev : list_head(rt::read8(cpu, p + pt::list_index));
  rt::write32(cpu, link, rt::read32(cpu, p + pt::next));
  u32 result = rt::read32(cpu, p + pt::next);
  if (const u32 g = rt::read32(cpu, p + pt::generator); g != 0)
    rt::write32(cpu, g + generator::particle_count, rt::read32(cpu, g + generator::particle_count) - 1);
  if (rt::read32(cpu, p + pt::app_srt) != 0) {
    // A head whose transform went away continues from the list's head.
    if (call<at::psRemoveParticleAppSRT, 1>(cpu, {p}) == 0 && prev == 0)
      result = rt::read32(cpu, list_head(rt::read8(cpu, p + pt::list_index)));
  }
  call<at::tul_8039D048>(cpu, {p});
  call<at::TUL_ObjFree>(cpu, {at::tul_804D0F60, p});
  count_down(cpu, at::tul_804D78E2);
  return result;
}

}  // namespace korv::game::tu::u_tulcore_baselib_particle::interp
