// The dispatcher's cases from its start up to 0x80064748: effects at a
// position turned by a direction or a random angle, generators at a position
// or facing a direction, and one randomly chosen effect scaled from a value.
#include "game/tu/vantor__ef__efasync/dispatch_steps.h"

#include "game/shared/float_compare.h"

namespace korv::game::tu::u_vantor_ef_efasync::dispatch {
namespace {

// The scale formula's constants (singles): addend and lower bound, factor, upper bound.
constexpr u32 kScaleAddend = 0x804D81F8;
constexpr u32 kScaleFactor = 0x804D81FC;
constexpr u32 kScaleUpper = 0x804D8200;

// 0x8006398C: one of two effects by a random draw, scaled by the clamped
// value of a linear formula.
void random_kind_scaled(const Dispatch& d) {
  rt::Regs& r = d.r;
  Cpu& cpu = d.cpu;
  d.call(at::TUL_Randi, 0x80063994, {8});
  ppc::cmpw(r, 0, r.gpr[3], 0);
  if (r.gpr[3] == 0) {
    d.fetch_into(5, 0x800639A8);
    d.call(at::efLib_Create_Attach_Pos, 0x800639B8, {9, d.owner(), r.gpr[5]});
  } else {
    d.fetch_into(5, 0x800639CC);
    d.call(at::efLib_Create_Attach_Pos, 0x800639DC, {10, d.owner(), r.gpr[5]});
  }
  if (!d.keep_tested(31)) return;
  d.flag_effect(r.gpr[31]);
  const u32 x = d.fetch(0x80063A00);
  set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, kScaleAddend)));
  set_fpr(r, 2, f32_at(cpu, x));
  set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kScaleFactor)));
  set_fpr(r, 0, ppc::fmadds(r.fpr[0].ps0, r.fpr[2].ps0, r.fpr[1].ps0));
  if (fcmp_less(r, r.fpr[0].ps0, r.fpr[1].ps0)) r.fpr[0].ps0 = r.fpr[1].ps0;
  set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, kScaleUpper)));
  if (fcmp_greater(r, r.fpr[0].ps0, r.fpr[1].ps0)) r.fpr[0].ps0 = r.fpr[1].ps0;
  for (const u32 offset : {kScaleSlot + 8, kScaleSlot + 4, kScaleSlot}) store_f32(cpu, d.slot(offset), r.fpr[0].ps0);
  d.scale_step(d.effect_joint_into(25, r.gpr[31]), kScaleSlot, {0x80063A5C, 0, 0x80063AC8});
}

// An effect at a position turned about z by a random angle; `flagged` marks
// it to keep running through pauses.
void randomly_turned(const Dispatch& d, u32 b, u32 id, bool flagged, u32 draw_ret, StepSites sites) {
  rt::Regs& r = d.r;
  if (d.flagged_model(at::efLib_Create_Attach_Pos, b, id, flagged) == 0) return;
  d.random_rotation(draw_ret, 29);
  d.rotation_step(d.effect_joint_into(25, r.gpr[31]), 2, r.fpr[29].ps0, sites);
}

// 0x80063C18: a generator at a copy of the position, and a second one with
// an application transform placed there and turned by the direction; the
// first is the result.
void generator_pair_by_direction(const Dispatch& d) {
  rt::Regs& r = d.r;
  const u32 position = d.copy_position(d.fetch(0x80063C24));
  d.call(at::efLib_CreateGenerator, 0x80063C4C, {80, position});
  if (!d.keep_tested(31)) return;
  d.call(at::efLib_CreateGenerator_AddAppSRT, 0x80063C5C, {84});
  if (!d.keep_tested(25)) return;
  d.srt_translate_from(r.gpr[25], d.slot(kPositionSlot), 3);
  const u32 direction = d.fetch(0x80063C8C);
  d.direction(direction, kSrtBelow, kSrtNotBelow, 0);
  r.gpr[3] = d.srt_of(r.gpr[25]);
  store_f32(d.cpu, r.gpr[3] + particle_app_srt::rotate_y, r.fpr[0].ps0);
}

}  // namespace

bool run_first_range_case(const Dispatch& d, u32 pc) {
  switch (pc) {
    case 0x8006398C: random_kind_scaled(d); return true;
    case 0x80063ACC: d.generator(pc, 12); return true;
    case 0x80063AEC: d.generator(pc, 20); return true;
    case 0x80063B0C: d.flagged_model(at::efLib_Create_Attach_Pos, pc, 7); return true;
    case 0x80063B40: randomly_turned(d, pc, 8, true, 0x80063B74, {0x80063BA0, 0x80063BBC, 0x80063C14}); return true;
    case 0x80063C18: generator_pair_by_direction(d); return true;
    case 0x80063CBC: randomly_turned(d, pc, 39, false, 0x80063CE4, {0x80063D10, 0x80063D2C, 0x80063D84}); return true;
    case 0x80063D88: facing_generator_by_id(d, pc, 1008, 66); return true;
    case 0x80063DFC: facing_generator_by_id(d, pc, 1010, 331); return true;
    case 0x80063E70: d.generator(pc, 11); return true;
    case 0x80063E90: d.generator(pc, 72); return true;
    case 0x80063EB0: turned_by_direction(d, pc, 16, true, 25, 29); return true;
    case 0x80063FA8: d.flagged_model(at::efLib_Create_Attach_Pos, pc, 17); return true;
    case 0x80063FDC: turned_by_direction_and_value(d, pc, 18); return true;
    case 0x8006417C: turned_by_direction_and_value(d, pc, 19); return true;
    case 0x8006431C: turned_by_direction_and_value(d, pc, 20); return true;
    case 0x800644BC: d.flagged_model(at::efLib_Create_Attach_Pos, pc, 21); return true;
    case 0x800644F0: d.flagged_model(at::efLib_Create_Attach_Pos, pc, 22); return true;
    case 0x80064524: d.flagged_model(at::efLib_Create_Attach_Pos, pc, 23); return true;
    case 0x80064558: turned_by_direction_and_value(d, pc, 3); return true;
    case 0x800646F8: facing_generator(d, pc, 263); return true;
    default: return false;
  }
}

}  // namespace korv::game::tu::u_vantor_ef_efasync::dispatch
