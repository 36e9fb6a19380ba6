#pragma once
// Translated guest code that keeps its values in the guest's floating-point
// registers, as its instructions name them: fN's first half, a single
// result or single load (both halves), a double result or fmr (first half
// only), the loads and stores of singles and doubles, and frame slots.
#include "game/guest_data.h"
#include "rt/cpu.h"

namespace korv::game {

struct RegisterView {
  rt::Cpu& cpu;
  rt::Regs& r;

  f64 f(u32 n) const { return r.fpr[n].ps0; }
  void single(u32 n, f64 v) { r.fpr[n] = {v, v}; }
  void dbl(u32 n, f64 v) { r.fpr[n].ps0 = v; }
  void lfs(u32 n, u32 addr) { single(n, f32_at(cpu, addr)); }
  void lfd(u32 n, u32 addr) { dbl(n, f64_at(cpu, addr)); }
  void stfs(u32 n, u32 addr) { store_f32(cpu, addr, f(n)); }
  // r1 + offset: a slot of the current frame.
  u32 sp(u32 offset) const { return r.gpr[1] + offset; }
};

}  // namespace korv::game
