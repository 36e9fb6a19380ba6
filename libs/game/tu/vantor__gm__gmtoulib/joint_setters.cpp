// The tournament screens' joint placement: a joint's translation or scale set
// component by component, a component given as the keep value (one that
// truncates to 666) left as it is.
#include "game/records/tul_jobj.h"
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/joint_steps.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"
#include "ppc/fp_convert.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {

namespace {

constexpr i32 kKeep = 666;

bool keeps(f64 component) { return ppc::truncate_to_i32(component) == kKeep; }

template <u32 Self>
void set_three(Cpu& cpu, u32 field, u32 first_line) {
  const rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 joint = r.gpr[3];
  const f64 x = r.fpr[1].ps0, y = r.fpr[2].ps0, z = r.fpr[3].ps0;
  // Each component is rounded to the nearest single; a NaN is stored as it is.
  constexpr u32 kLineStep = 15;
  if (!keeps(x)) set_joint_component<Self, 0, 0>(cpu, joint, field, joint_component(x), first_line);
  if (!keeps(y)) set_joint_component<Self, 1, 1>(cpu, joint, field + 4, joint_component(y), first_line + kLineStep);
  if (!keeps(z)) set_joint_component<Self, 2, 2>(cpu, joint, field + 8, joint_component(z), first_line + 2 * kLineStep);
}

}  // namespace

void fn_8018FDC4(Cpu& cpu) { set_three<at::fn_8018FDC4>(cpu, tul_jobj::translate, joint_line::translate_x); }

void fn_8018FF9C(Cpu& cpu) { set_three<at::fn_8018FF9C>(cpu, tul_jobj::scale, joint_line::scale_x); }

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
