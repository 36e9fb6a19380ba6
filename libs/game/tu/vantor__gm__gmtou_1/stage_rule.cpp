// The tournament's stage rule: the random stage that never repeats the one
// before while two or more stages can be drawn, the two tests of the rule and
// the hand-over of a match to the stage select or the versus match.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"
#include "game/tu/vantor__gm__gmtou_1/stage_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

void fn_80196510(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::fn_80196510);
  draw_new_stage(cpu);
}

void fn_80196564(Cpu& cpu) { cpu.regs.gpr[3] = random_stage_now(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

void fn_80196594(Cpu& cpu) { cpu.regs.gpr[3] = stage_select_now(cpu, cpu.regs.gpr[3]) ? 1 : 0; }

void fn_801965C4(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::fn_801965C4);
  hand_over(cpu);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
