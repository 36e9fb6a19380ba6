// The staff roll's entry colours and hit test: every listed entry not hit yet
// goes back to the base colour each frame; the first listed entry (the
// nearest) whose projected rectangle holds the cursor is the target and, when
// not hit yet, shows the hover colour.
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gm__gmstaffroll/roll_steps.h"

namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll {

namespace {

constexpr u32 kDObj = 0x18, kNextDObj = 4, kMObjOfDObj = 8, kMaterial = 12, kDiffuse = 4;
constexpr u32 kCornerSize = 12;
constexpr u32 kHoverAlpha = 180;

bool hit_before(Cpu& cpu, u32 n) { return i32(rt::read32(cpu, info_of(cpu, n) + info::hits)) >= 1; }

// The entry rectangle of width w: its corners' x at -half, -half, +half,
// +half (y and z come with the data).
void set_rectangle(Roll& r, u32 width) {
  Cpu& cpu = r.cpu;
  const f64 half = ppc::fmuls(cpu.regs.fpr[30].ps0, unsigned_single(r, width, cpu.regs.fpr[29].ps0));
  const f64 minus = ppc::fneg(half);
  store_f32(cpu, at::gm_803DD1E4 + 12, minus);
  store_f32(cpu, at::gm_803DD1E4 + 0, minus);
  store_f32(cpu, at::gm_803DD1E4 + 36, half);
  store_f32(cpu, at::gm_803DD1E4 + 24, half);
}

// The four corners projected into the frame's corner slots; false when one
// lies at or behind the view plane.
bool project_corners(Roll& r, u32 record) {
  Cpu& cpu = r.cpu;
  const f64 plane = cpu.regs.fpr[31].ps0;
  const u32 out = r.sp + slot::corner;
  for (u32 k = 0; k < 4; ++k) {
    cpu.regs.gpr[22] = k;
    cpu.regs.gpr[20] = at::gm_803DD1E4 + kCornerSize * k;
    cpu.regs.gpr[21] = r.sp + slot::corners + 8 * k;
    call_from<self, at::PSMTXMultVec>(cpu, {record + sorted::matrix, cpu.regs.gpr[20], out});
    if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, out + 8), plane)) return false;
    const u32 projected = r.sp + slot::corners + 8 * k;
    store_f32(cpu, projected, ppc::fdivs(ppc::fneg(f32_at(cpu, out)), f32_at(cpu, out + 8)));
    store_f32(cpu, projected + 4, ppc::fdivs(ppc::fneg(f32_at(cpu, out + 4)), f32_at(cpu, out + 8)));
  }
  return true;
}

// Whether the cursor lies inside the quadrilateral of the projected corners
// (on an edge counts as inside).
bool holds_cursor(Roll& r) {
  Cpu& cpu = r.cpu;
  const f64 cx = f32_at(cpu, at::gm_804D6804);
  const f64 cy = f32_at(cpu, at::cursor_y);
  for (u32 e = 0; e < 4; ++e) {
    const u32 a = r.sp + slot::corners + 8 * e;
    const u32 b = r.sp + slot::corners + 8 * ((e + 1) % 4);
    const f64 left = ppc::fmuls(ppc::fsubs(f32_at(cpu, b + 4), f32_at(cpu, a + 4)), ppc::fsubs(cx, f32_at(cpu, a)));
    const f64 right = ppc::fmuls(ppc::fsubs(cy, f32_at(cpu, a + 4)), ppc::fsubs(f32_at(cpu, b), f32_at(cpu, a)));
    if (!fcmp_greater_or_equal(cpu.regs, left, right)) return false;
  }
  return true;
}

// Whether listed record k is the target.
bool tested_hit(Roll& r, u32 record) {
  Cpu& cpu = r.cpu;
  if (!fcmp_less(cpu.regs, f32_at(cpu, record + sorted::depth), cpu.regs.fpr[31].ps0)) return false;
  const u32 n = rt::read32(cpu, record + sorted::entry);
  cpu.regs.gpr[20] = n;
  if (n == 183 || i32(n) >= 192) return false;
  cpu.regs.gpr[18] = 0;
  r.anchor = rt::read32(cpu, record + sorted::anchor);
  cpu.regs.gpr[14] = r.anchor;
  const u32 us = call_from<self, at::lbLang_IsSavedLanguageUS>(cpu);
  set_rectangle(r, rt::read8(cpu, at::gm_803DBFD8 + us + credit::kSize * n + credit::width));
  if (!project_corners(r, record)) {
    cpu.regs.gpr[18] = 1;
    return false;
  }
  return holds_cursor(r);
}

}  // namespace

u32 model_colour_place(Cpu& cpu, u32 n, u32 joint) {
  u32 dobj = rt::read32(cpu, joint + kDObj);
  const u32 steps = n == 0 ? 3 : (n == 2 || n == 3) ? 1 : 0;
  for (u32 k = 0; k < steps; ++k) dobj = rt::read32(cpu, dobj + kNextDObj);
  const u32 material = rt::read32(cpu, rt::read32(cpu, dobj + kMObjOfDObj) + kMaterial);
  return material + kDiffuse;
}

void reset_colours(Roll& r) {
  Cpu& cpu = r.cpu;
  for (u32 k = 0; i32(k) < i32(rt::read32(cpu, at::gm_804D6800)); ++k) {
    cpu.regs.gpr[17] = k;
    cpu.regs.gpr[15] = sorted::kSize * k;
    const u32 n = rt::read32(cpu, sorted_of(cpu, k) + sorted::entry);
    cpu.regs.gpr[18] = n;
    if (hit_before(cpu, n)) continue;
    paint_entry<1>(r, n, at::gm_804D42C4, slot::reset_joint);
  }
}

void hit_test(Roll& r) {
  Cpu& cpu = r.cpu;
  set_fpr(cpu.regs, 31, constant(cpu, at::view_plane));
  cpu.regs.fpr[29].ps0 = double_constant(cpu, at::unsigned_bias);
  set_fpr(cpu.regs, 30, constant(cpu, at::half_width_unit));
  cpu.regs.gpr[19] = 0x43300000;
  u32 k = 0;
  for (;; ++k) {
    if (i32(k) >= i32(rt::read32(cpu, at::gm_804D6800))) return;
    cpu.regs.gpr[17] = k;
    cpu.regs.gpr[15] = sorted::kSize * k;
    if (tested_hit(r, sorted_of(cpu, k))) break;
  }
  const u32 n = rt::read32(cpu, sorted_of(cpu, k) + sorted::entry);
  cpu.regs.gpr[15] = n;
  r.target = n;
  cpu.regs.gpr[30] = n;
  if (hit_before(cpu, n)) return;
  paint_entry<2>(r, n, at::gm_804D42CC, slot::hover_joint);
  rt::write8(cpu, rt::read32(cpu, info_of(cpu, n) + info::first_line) + kTextColour, kHoverAlpha);
  rt::write8(cpu, rt::read32(cpu, info_of(cpu, n) + info::second_line) + kTextColour, kHoverAlpha);
}

}  // namespace korv::game::tu::u_vantor_gm_gmstaffroll::roll
