// The castle's stage-level callbacks, its scenery's on-init, the struck
// callbacks of the trigger blocks' targets and the stage's camera value.
#include "game/shared/stage_map_object_steps.h"
#include "game/tu/vantor__gr__grcastle/castle.h"

namespace korv::game::tu::u_vantor_gr_grcastle {

void grCastle_801CD338(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CD338;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 object = call_from<F, at::Ground_GetMapGObj>(cpu, {6});
  // Either lookup may find nothing, in which case there is nothing to hide.
  if (object == 0) return;
  const u32 joint = call_from<F, at::Ground_801C3FA4>(cpu, {object, 4});
  if (joint == 0) return;
  call_from<F, at::TUL_JObjSetFlagsAll>(cpu, {joint, tul_jobj::JObjFlagHidden});
}

void grCastle_801CD37C(Cpu& cpu) {
  constexpr u32 F = at::grCastle_801CD37C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Stored before the objects are created, because on-init code such as grCastle_801CF7B0 already
  // reads stage parameters.
  rt::write32(cpu, at::yakumono_param, call_from<F, at::Ground_GetYakumonoParam>(cpu));
  mark_stage_with_own_objects(cpu);
  constexpr u32 kFirstObjects[] = {0, 4, 3, 6};
  for (u32 k = 0; k < 4; ++k) call_numbered<F, at::grCastle_801CD4D0, 4>(cpu, k, {kFirstObjects[k]});
  // These collision joints start switched off.
  constexpr u32 kOffJoints[] = {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  for (u32 k = 0; k < 12; ++k) call_numbered<F, at::mpLib_80057BC0, 12>(cpu, k, {kOffJoints[k]});
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
  const u32 sp = cpu.regs.gpr[1];
  // The vector (1, 0, 0) is built on the guest stack, since the call takes its address.
  store_f32(cpu, sp + 0x0C, 1.0);
  store_f32(cpu, sp + 0x10, 0.0);
  store_f32(cpu, sp + 0x14, 0.0);
  call_with_singles<F, at::lb_80011A50>(
      cpu, {sp + 0x0C, 0xFFFFFFFF},
      {0.5, 0.0, ppc::single_to_double(0x3F860A92), -10000.0, 10000.0, 10000.0, -10000.0});
  // The call's result is kept in a global for later use.
  rt::write32(cpu, at::grCs_804D6974, cpu.regs.gpr[3]);
}

void grCastle_801CD4D0(Cpu& cpu) {
  constexpr MapObjectTable kTable{at::grCs_StageCallbacks, texts::kReportFormat, texts::kUnitFile, 297, 4};
  create_map_object<at::grCastle_801CD4D0, 32>(cpu, kTable);
}

void grCastle_801CD5BC(Cpu& cpu) { first_animation_in_pass<at::grCastle_801CD5BC, 2, 24>(cpu); }

// A struck target: the trigger block's state becomes 4; a fighter that
// struck it gets the stage's value.
template <u32 F>
void strike_trigger_block(Cpu& cpu, u32 record, u32 striker) {
  // 4 is kStruck in the trigger block's states, and the block's next step acts on it. It is
  // written whoever the striker is; only the value below is limited to fighters.
  rt::write16(cpu, record + 0xC4, 4);
  if (call_from<F, at::ftLib_IsFighter>(cpu, {striker}) == 0) return;
  set_fpr(cpu.regs, 1, int_to_single(param_s16(cpu, param::kStrikeValue)));
  call_from<F, at::ftLib_80086A4C>(cpu, {striker});
}

void fn_801CFAFC(Cpu& cpu) {
  // The striker arrives in r6 here but in r5 in fn_801CFB68; otherwise the two callbacks do the
  // same.
  const u32 record = cpu.regs.gpr[4], striker = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  strike_trigger_block<at::fn_801CFAFC>(cpu, record, striker);
}

void fn_801CFB68(Cpu& cpu) {
  const u32 record = cpu.regs.gpr[4], striker = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  strike_trigger_block<at::fn_801CFB68>(cpu, record, striker);
}

void grCastle_801D0298(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // No arguments are set, so r3 and r4 pass through unchanged, and the callee's result stays in r3
  // for the caller.
  call_from<at::grCastle_801D0298, at::grCastle_801CFBD4>(cpu);
}

void grCastle_801D0FF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const f64 scale = call_for_float<at::grCastle_801D0FF0, at::Ground_801C0498>(cpu);
  // The result is returned in f1: a stage scale of 0.5 gives 25.0.
  set_fpr(cpu.regs, 1, ppc::fmuls(50.0, scale));
}

}  // namespace korv::game::tu::u_vantor_gr_grcastle
