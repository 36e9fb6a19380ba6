// The background layer (map object 8): its joint 8 scrolls with the course
// and wraps into a band 3500 map units wide around the origin.
#include "game/shared/float_compare.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/tu/vantor__gr__grkrossik/krossik_steps.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {

namespace {

// Keeps an endless backdrop going by subtracting a fraction of the scroll speed from one joint's
// height and moving the joint by a whole band once it passes an edge. Set-up stores a speed of
// zero, so the layer stands still until another writer fills scroll_speed; the process only reads
// it. The band is multiplied by the stage scale at each use, so height and limits stay in the same
// units.
constexpr u32 kLayerJoint = 8;
constexpr u32 kScrollFactorBits = 0x3E99999A;  // 0.3
constexpr f64 kBand = 3500.0, kHalf = 0.5;
constexpr u32 kRenderPass = 2;

f64 map_scale(Cpu& cpu, u32 site) {
  call_at_site(cpu, at::Ground_801C0498, site);
  return cpu.regs.fpr[1].ps0;
}

}  // namespace

void stageGObj8_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  call_from<kBody, at::grAnime_801C77FC>(cpu, {gobj, 0, 7});
  mark_reference_joints(cpu, gobj, {6, 5, 4, 3, 2, 1});
  store_f32(cpu, gp + background::scroll_speed, 0.0);
  set_render_pass(cpu, gp, kRenderPass);
}

void stageGObj8_GObjProc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], gp = gobj_user_data(cpu, gobj);
  const f64 d = ppc::fmuls(ppc::single_to_double(kScrollFactorBits), f32_at(cpu, gp + background::scroll_speed));
  const u32 j = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, kLayerJoint});
  if (j == 0) {
    call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E46F8, 1935, at::lbl_804D4718});
    call_from<kBody, at::__assert, 1>(cpu, {at::lbl_804D4720, 1006, at::lbl_804D4718});
  }
  f64 y = ppc::fsubs(f32_at(cpu, j + tul_jobj::translate + 4), d);
  // With a scale of 1 the limits are 1750 and -1750: a height of 1751 becomes -1749, and -1751
  // becomes 1749. One call moves the joint by one band at most.
  if (fcmp_greater(r, y, ppc::fmuls(kHalf, ppc::fmuls(kBand, map_scale(cpu, 0))))) {
    y = ppc::fnmsubs(kBand, map_scale(cpu, 1), y);
  } else if (fcmp_less(r, y, ppc::fmuls(kHalf, ppc::fneg(ppc::fmuls(kBand, map_scale(cpu, 2)))))) {
    y = ppc::fmadds(kBand, map_scale(cpu, 3), y);
  }
  jobj_set_translation_y<kBody, 0, 2>(cpu, kJointTexts, j, y);
}

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
