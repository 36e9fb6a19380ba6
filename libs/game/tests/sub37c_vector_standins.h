#pragma once
// Stand-ins of the vector and trigonometry helpers that the camera's framing
// calls, for its lockstep tests: each appends its arguments to the call trace
// (sub37c_trace.h) and does real arithmetic of its own in single precision
// (rotations by real angles, cross products, unit lengths), so that a wrong
// vector, axis or angle changes the result.
#include <cmath>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "sub37c_trace.h"

namespace korv::game::sub37c {

struct Vec3f {
  f32 x, y, z;
};
inline Vec3f vec_at(rt::Cpu& cpu, u32 addr) { return {f32_at(cpu, addr), f32_at(cpu, addr + 4), f32_at(cpu, addr + 8)}; }
inline void vec_to(rt::Cpu& cpu, u32 addr, Vec3f v) { put_vec(cpu, addr, v.x, v.y, v.z); }

inline void add_standin(rt::Cpu& cpu) {
  trace(cpu, 50, kR3 | kR4);
  const Vec3f a = vec_at(cpu, cpu.regs.gpr[3]), b = vec_at(cpu, cpu.regs.gpr[4]);
  vec_to(cpu, cpu.regs.gpr[3], {a.x + b.x, a.y + b.y, a.z + b.z});
}
inline void sub_standin(rt::Cpu& cpu) {
  trace(cpu, 51, kR3 | kR4);
  const Vec3f a = vec_at(cpu, cpu.regs.gpr[3]), b = vec_at(cpu, cpu.regs.gpr[4]);
  vec_to(cpu, cpu.regs.gpr[3], {a.x - b.x, a.y - b.y, a.z - b.z});
}
inline void diff_standin(rt::Cpu& cpu) {
  trace(cpu, 52, kR3 | kR4 | kR5);
  const Vec3f a = vec_at(cpu, cpu.regs.gpr[3]), b = vec_at(cpu, cpu.regs.gpr[4]);
  vec_to(cpu, cpu.regs.gpr[5], {a.x - b.x, a.y - b.y, a.z - b.z});
  cpu.regs.gpr[3] = cpu.regs.gpr[5];
}
inline void cross_standin(rt::Cpu& cpu) {
  trace(cpu, 53, kR3 | kR4 | kR5);
  const Vec3f a = vec_at(cpu, cpu.regs.gpr[3]), b = vec_at(cpu, cpu.regs.gpr[4]);
  vec_to(cpu, cpu.regs.gpr[5], {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
}
inline void normalize_standin(rt::Cpu& cpu) {
  trace(cpu, 54, kR3);
  const Vec3f v = vec_at(cpu, cpu.regs.gpr[3]);
  const f32 len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (len != 0.0f) vec_to(cpu, cpu.regs.gpr[3], {v.x / len, v.y / len, v.z / len});
  cpu.regs.fpr[1].ps0 = f64(len);
}
inline void atan2_standin(rt::Cpu& cpu) {
  trace(cpu, 55, kF1 | kF2);
  cpu.regs.fpr[1].ps0 = f64(std::atan2(f32(cpu.regs.fpr[1].ps0), f32(cpu.regs.fpr[2].ps0)));
}
// About the X axis (1) or the Y axis (2).
inline void rotate_standin(rt::Cpu& cpu) {
  trace(cpu, 56, kR3 | kR4 | kF1);
  const u32 p = cpu.regs.gpr[3];
  const Vec3f v = vec_at(cpu, p);
  const f32 a = f32(cpu.regs.fpr[1].ps0), c = std::cos(a), s = std::sin(a);
  if (cpu.regs.gpr[4] == 1) vec_to(cpu, p, {v.x, v.y * c - v.z * s, v.y * s + v.z * c});
  if (cpu.regs.gpr[4] == 2) vec_to(cpu, p, {v.x * c + v.z * s, v.y, v.z * c - v.x * s});
}
// About a unit axis (Rodrigues' formula).
inline void rotate_about_axis_standin(rt::Cpu& cpu) {
  trace(cpu, 57, kR3 | kR4 | kF1);
  const Vec3f v = vec_at(cpu, cpu.regs.gpr[3]), k = vec_at(cpu, cpu.regs.gpr[4]);
  const f32 a = f32(cpu.regs.fpr[1].ps0), c = std::cos(a), s = std::sin(a);
  const f32 dot = (k.x * v.x + k.y * v.y + k.z * v.z) * (1.0f - c);
  vec_to(cpu, cpu.regs.gpr[3],
         {v.x * c + (k.y * v.z - k.z * v.y) * s + k.x * dot, v.y * c + (k.z * v.x - k.x * v.z) * s + k.y * dot,
          v.z * c + (k.x * v.y - k.y * v.x) * s + k.z * dot});
}

inline void register_vector_standins(testing::LockstepBench& b) {
  b.register_port(0x8000D46C, add_standin, rt::return_kind::none);
  b.register_port(0x8000D4C4, sub_standin, rt::return_kind::none);
  b.register_port(0x8000D4F8, diff_standin, rt::return_kind::r3);
  b.register_port(0x80342E58, cross_standin, rt::return_kind::none);
  b.register_port(0x8000D2EC, normalize_standin, rt::return_kind::f1);
  b.register_port(0x80022C30, atan2_standin, rt::return_kind::f1);
  b.register_port(0x8000DB00, rotate_standin, rt::return_kind::none);
  b.register_port(0x8000D8F4, rotate_about_axis_standin, rt::return_kind::none);
}

}  // namespace korv::game::sub37c
