#pragma once
// Vec3 records (three big-endian singles x, y, z) as translated code reads
// them, and the dot product the guest's compiled code forms: the y term
// first, then x and z each added by a fused multiply-add, every step rounded
// to single.
#include "game/guest_data.h"
#include "ppc/fp_fused.h"

namespace korv::game {

struct Vec3f {
  f64 x, y, z;
};

inline Vec3f load_vec3(rt::Cpu& cpu, u32 addr) {
  return {f32_at(cpu, addr), f32_at(cpu, addr + 4), f32_at(cpu, addr + 8)};
}

// a.z*b.z + (a.x*b.x + a.y*b.y); the first factor of each product is frA.
inline f64 dot3(const Vec3f& a, const Vec3f& b) {
  return ppc::fmadds(a.z, b.z, ppc::fmadds(a.x, b.x, ppc::fmuls(a.y, b.y)));
}

// The x-y part alone: a.x*b.x + a.y*b.y.
inline f64 dot2(const Vec3f& a, const Vec3f& b) { return ppc::fmadds(a.x, b.x, ppc::fmuls(a.y, b.y)); }

}  // namespace korv::game
