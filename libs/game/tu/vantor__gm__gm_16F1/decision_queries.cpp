// Look-ups in the bonus decision table and the switch that turns the
// evaluation of the evaluated decisions off.
#include "game/tu/vantor__gm__gm_16F1/decision_table.h"
#include "game/tu/vantor__gm__gm_16F1/ports.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {

void fn_8016F180(Cpu& cpu) {
  const u32 entry = find_decision(cpu, r3(cpu));
  r3(cpu) = entry != 0 ? rt::read8(cpu, entry + decision::categories) : 0;
}
void gmDecisionGetType(Cpu& cpu) {
  const u32 entry = find_decision(cpu, r3(cpu));
  r3(cpu) = entry != 0 ? rt::read8(cpu, entry + decision::type) : 0;
}
void fn_8016F1F0(Cpu& cpu) { r3(cpu) = u32(decision_id_at(cpu, r3(cpu))); }
void gm_8016F208(Cpu& cpu) {
  const u32 id = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 entry = find_decision(cpu, id);
  r3(cpu) = entry != 0 ? decision_text(cpu, entry) : 0;
}
void fn_8016F280(Cpu& cpu) {
  const u32 id = r3(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 entry = find_decision(cpu, id);
  r3(cpu) = entry != 0 ? decision_text(cpu, entry) - 2 : u32(-2);
}
void gm_8016F2F8(Cpu& cpu) {
  const u32 entry = find_decision(cpu, r3(cpu));
  r3(cpu) = entry != 0 ? decision_points(cpu, entry) : u32(-1);
}
void gm_801701A0(Cpu& cpu) { rt::write8(cpu, at::lbl_804D65A0, 1); }
void fn_801701AC(Cpu& cpu) { rt::write8(cpu, at::lbl_804D65A0, 0); }
void fn_801701B8(Cpu& cpu) { r3(cpu) = rt::read8(cpu, at::lbl_804D65A0); }

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
