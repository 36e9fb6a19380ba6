// Commands that tie a particle to the joint slots (aiming at a joint,
// pulling toward it, choosing the slot it drives) and that bake its
// application transform into its position.
#include "game/records/particle_generator.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"
#include "game/tu/tulcore__baselib__particle/interpreter.h"

namespace korv::game::tu::u_tulcore_baselib_particle::interp {
namespace {

namespace pt = particle;
namespace srt = particle_app_srt;

// The joint of slot jointSlotBase + the operand (not bounded), or 0.
u32 slot_joint(Cpu& cpu, u32 p, u32 operand) {
  return rt::read32(cpu, joint_slot(rt::read8(cpu, p + pt::joint_slot_base) + operand));
}

}  // namespace

Flow bake_app_srt(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  const u32 record = rt::read32(cpu, p + pt::app_srt);
  // Without a record, or with a camera-facing one, the command leaves both position and record
  // alone.
  if (record == 0 || rt::read8(cpu, record + srt::camera_facing) != 0) return Flow::next;
  call<at::tul_803983A4>(cpu, {rt::read32(cpu, record + srt::generator)});
  const u32 r = rt::read32(cpu, p + pt::app_srt);
  call<at::TUL_MtxSRT>(cpu, {r + srt::mtx, r + srt::scale, r + srt::rotate, r + srt::translate, 0});
  // The matrix has rows of four floats, 16 bytes apart, with the translation in column 3: m(1, 3)
  // is read 16 + 12 = 28 bytes in.
  const auto m = [&](u32 row, u32 column) {
    return f32_at(cpu, rt::read32(cpu, p + pt::app_srt) + srt::mtx + 16 * row + 4 * column);
  };
  const u32 x = p + pt::position, y = x + 4, z = x + 8;
  for (u32 row = 0; row < 3; ++row) {
    const f64 inner = ppc::fmadds(m(row, 0), f32_at(cpu, x), ppc::fmuls(m(row, 1), f32_at(cpu, y)));
    store_f32(cpu, x + 4 * row, ppc::fadds(m(row, 3), ppc::fmadds(m(row, 2), f32_at(cpu, z), inner)));
  }
  // The removal has to come last, because m looks up the matrix through the particle's record on
  // every access.
  call<at::psRemoveParticleAppSRT>(cpu, {p});
  return Flow::next;
}

// Turns the velocity toward the joint and keeps its speed. With velocity (0, 3, 4) and a joint 10
// units away along x, the speed is 5, q is 5 / 10 = 0.5 and the new velocity is (5, 0, 0).
Flow aim_at_joint(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  // The operand is consumed before the joint is tested, so the cursor is right even when the slot
  // is empty.
  const u32 j = slot_joint(cpu, p, read_stream_byte(run));
  if (j == 0) return Flow::next;
  // The joint's position is taken from its matrix below, so a stale matrix must be rebuilt first.
  jobj_setup_matrix_if_dirty<F, 1>(cpu, j);
  const u32 v = p + pt::velocity;
  const f64 vx = f32_at(cpu, v), vy = f32_at(cpu, v + 4), vz = f32_at(cpu, v + 8);
  const f64 speed = guest_sqrtf(ppc::fadds(ppc::fmuls(vz, vz), ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy))));
  f64 d[3];
  for (u32 i = 0; i < 3; ++i)
    d[i] = ppc::fsubs(f32_at(cpu, j + tul_jobj::mtx + 12 + 16 * i), f32_at(cpu, p + pt::position + 4 * i));
  const f64 d2 = ppc::fmadds(d[2], d[2], ppc::fmadds(d[0], d[0], ppc::fmuls(d[1], d[1])));
  // A particle exactly on the joint has no direction to take; leaving here avoids dividing by zero
  // and keeps the old velocity.
  if (d2 == 0.0) return Flow::next;
  const f64 q = ppc::fdivs(speed, guest_sqrtf(d2));
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, v + 4 * i, ppc::fmuls(d[i], q));
  return Flow::next;
}

Flow attract_to_joint(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 p = run.p;
  const u32 operand = read_stream_byte(run);
  // Nine operand bytes in fixed order: slot byte, strength, radius. Both floats share one scratch
  // word, so the strength must be taken out before the radius is read.
  read_operand_word(cpu, run.cursor());
  const f64 strength = operand_single(cpu);
  read_operand_word(cpu, run.cursor());
  const f64 radius = operand_single(cpu);
  const u32 j = slot_joint(cpu, p, operand);
  cpu.regs.gpr[3] = p;
  cpu.regs.gpr[4] = j;
  call_float<F, at::tul_803991D8>(cpu, strength, radius);
  // A nonzero result from the call kills the particle: the life of 1 is counted down to 0 right
  // after the phase ends.
  if (cpu.regs.gpr[3] == 0) return Flow::next;
  rt::write16(cpu, p + pt::life, 1);
  return Flow::end_phase;
}

Flow set_joint_slot(Run& run, u32) {
  Cpu& cpu = run.cpu;
  const u32 operand = read_stream_byte(run);
  const u32 flags = rt::read32(cpu, run.p + pt::flags);
  const u32 base = rt::read8(cpu, run.p + pt::joint_slot_base);
  // Base plus operand is the same slot number slot_joint computes; the 0xFFFF mask keeps it out of
  // the upper half of the flags.
  rt::write32(cpu, run.p + pt::flags, flags | (((base + operand) << kJointSlotShift) & 0xFFFF) | pt::kJointSlotInUse);
  return Flow::next;
}

}  // namespace korv::game::tu::u_tulcore_baselib_particle::interp
