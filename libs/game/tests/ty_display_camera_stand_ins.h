#pragma once
// Stand-ins shared by the trophy display camera's lockstep tests, kept in
// guest memory so that both runs of a check see the same: the controller
// accessors answer from an inputs block, the camera's reads write fixed
// vectors, its writes copy theirs beside the camera, the rotation moves each
// component by its angle. Each logs its call and spoils the volatile
// registers first (the shared lockstep stand-in).
#include <bit>

#include "item_kind_lockstep_stand_ins.h"
#include "rt/access.h"

namespace korv::game::ty_display_camera_stand_ins {

namespace lk = item_kind_lockstep;

// Sticks (four singles), the field of view (a single), then the held,
// pressed and combination words.
inline constexpr u32 kInputs = 0x80A00000;

inline f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
inline void put_single(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
inline void put_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {v, v}; }
inline void put_vec(rt::Cpu& c, u32 a, f32 x, f32 y, f32 z) {
  put_single(c, a, x);
  put_single(c, a + 4, y);
  put_single(c, a + 8, z);
}
inline void copy_vec(rt::Cpu& c, u32 to, u32 from) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, from + i));
}

// f1 = the single at kInputs + input.
template <u32 A, u32 input>
void single_answer(rt::Cpu& c) {
  lk::stand_in<A, 0>(c);
  put_f1(c, single_at(c, kInputs + input));
}
// r3 = the word at kInputs + input.
template <u32 A, u32 input>
void word_answer(rt::Cpu& c) {
  lk::stand_in<A, 0>(c);
  c.regs.gpr[3] = rt::read32(c, kInputs + input);
}
// The camera's interest or eye: a vector that names the camera.
template <u32 A>
void read_vector(rt::Cpu& c) {
  const u32 cam = c.regs.gpr[3], v = c.regs.gpr[4];
  lk::stand_in<A, 2>(c);
  put_vec(c, v, A == 0x803686AC ? 1.5f : 4.5f, 7.f, f32(cam & 0xFFF));
}
// The vector at r4 copied to the camera + at.
template <u32 A, u32 at>
void write_vector(rt::Cpu& c) {
  const u32 cam = c.regs.gpr[3], v = c.regs.gpr[4];
  lk::stand_in<A, 2, 0, 0, false, 4>(c);
  copy_vec(c, cam + at, v);
}
inline void get_fov(rt::Cpu& c) {
  lk::stand_in<0x80369BC8, 1>(c);
  put_f1(c, single_at(c, kInputs + 0x10));
}
inline void set_fov(rt::Cpu& c) {
  const u32 cam = c.regs.gpr[3];
  const f64 v = c.regs.fpr[1].ps0;
  lk::stand_in<0x80369BEC, 1, 0, 1>(c);
  put_single(c, cam + 0x40, f32(v));
}
// Stands for the rotation: each component moved by its angle.
inline void turn(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3], a = c.regs.gpr[4];
  lk::stand_in<0x8000E138, 2, 0, 0, false, 3>(c);
  for (u32 i = 0; i < 12; i += 4) put_single(c, v + i, single_at(c, v + i) + single_at(c, a + i) * f32(i + 1));
  c.regs.gpr[3] = v;
}

}  // namespace korv::game::ty_display_camera_stand_ins
