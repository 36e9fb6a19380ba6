/*
 * Registers host-side replacements on the bench for the joint, matrix and quaternion calls. Each
 * takes its arguments from guest registers and works straight on guest memory, with floats passing
 * through rf and wf. The flag calls and the matrix set-up share the word at joint + 0x14, so a bit
 * set by one is seen by the others.
 */
#include "sub16_joint_stand_ins.h"

#include <bit>
#include <cmath>

#include "base/payloads.h"
#include "rt/access.h"
#include "sub16_fixture.h"

namespace korv::game::sub16_tests {

namespace {

f32 rf(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void wf(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

}  // namespace

void normalize_in_place(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  const f32 x = rf(c, v), y = rf(c, v + 4), z = rf(c, v + 8);
  const f32 n = std::sqrt(x * x + y * y + z * z);
  wf(c, v, x / n);
  wf(c, v + 4, y / n);
  wf(c, v + 8, z / n);
  c.regs.fpr[1] = {n, n};
}

void add_joint_stand_ins(sub12::Bench& b) {
  b.callee(guest::TUL_JObjGetFlags, 1, 0, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
  b.callee(guest::TUL_JObjSetFlags, 2, 0, [](rt::Cpu& c) {
    const u32 j = c.regs.gpr[3];
    rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) | c.regs.gpr[4]);
  });
  b.callee(guest::TUL_JObjClearFlags, 2, 0, [](rt::Cpu& c) {
    const u32 j = c.regs.gpr[3];
    rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) & ~c.regs.gpr[4]);
  });
  // The matrix brought up to date: the stale bit cleared, the translation
  // column moved.
  b.callee(guest::TUL_JObjSetupMatrixSub, 1, 0, [](rt::Cpu& c) {
    const u32 j = c.regs.gpr[3];
    rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) & ~0x40u);
    // Each step of 0x10 is one matrix row: a translation x of 2.0 at j + 0x38 lands as 2.5 at j +
    // 0x50.
    for (u32 i = 0; i < 3; ++i) wf(c, j + 0x50 + 0x10 * i, rf(c, j + 0x38 + 4 * i) + 0.5f);
  });
  b.callee(guest::PSMTXMultVec, 3, 0, [](rt::Cpu& c) {
    const u32 m = c.regs.gpr[3], v = c.regs.gpr[4], o = c.regs.gpr[5];
    // The whole vector is loaded before the first write, so the output may be the same address as
    // the input.
    const f32 x = rf(c, v), y = rf(c, v + 4), z = rf(c, v + 8);
    for (u32 i = 0; i < 3; ++i) {
      const u32 row = m + 0x10 * i;
      wf(c, o + 4 * i, rf(c, row) * x + rf(c, row + 4) * y + rf(c, row + 8) * z + rf(c, row + 12));
    }
  });
  b.callee(guest::EulerToQuat, 2, 0, [](rt::Cpu& c) {
    const u32 e = c.regs.gpr[3], q = c.regs.gpr[4];
    const f32 x = rf(c, e), y = rf(c, e + 4), z = rf(c, e + 8);
    // Not a real conversion, only a repeatable one: (1, 2, 3) gives (0.5, -2, 2.5, -1).
    wf(c, q, x * 0.5f);
    wf(c, q + 4, y * 0.5f - z);
    wf(c, q + 8, z * 0.5f + x);
    wf(c, q + 12, 1.0f - x * y);
  });
  // The interpolation from r3 toward r4 by f1 (as a double) into r5.
  b.callee(guest::TUL_QuatLib_8037EF28, 3, 1, [](rt::Cpu& c) {
    const u32 a = c.regs.gpr[3], q = c.regs.gpr[4], o = c.regs.gpr[5];
    const f64 t = c.regs.fpr[1].ps0;
    // Computed in double and rounded to single once per component, without normalising: 1 toward 3
    // by 0.25 gives 1.5.
    for (u32 i = 0; i < 16; i += 4) wf(c, o + i, f32(rf(c, a + i) + t * (f64(rf(c, q + i)) - rf(c, a + i))));
  });
  b.callee(guest::__assert, 3, 0, [](rt::Cpu&) { vozaz("assertion reported"); });
}

}  // namespace korv::game::sub16_tests
