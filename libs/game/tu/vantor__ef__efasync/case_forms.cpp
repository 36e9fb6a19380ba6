// The case bodies that recur in several address ranges of the dispatcher,
// each compiled again for its ids: the same instructions at a different
// address, so the return addresses follow from the case's first block.
#include "game/tu/vantor__ef__efasync/dispatch_steps.h"

namespace korv::game::tu::u_vantor_ef_efasync::dispatch {

u32 turned_by_direction(const Dispatch& d, u32 b, u32 id, bool flagged, u32 joint_reg, u32 value_reg) {
  rt::Regs& r = d.r;
  const u32 c = d.flagged_model(at::efLib_Create_Attach_Pos, b, id, flagged);
  if (c == 0) return 0;
  d.direction(d.fetch(c + 0x30), kJointBelow, kJointNotBelow, value_reg);
  d.rotation_step(d.effect_joint_into(joint_reg, r.gpr[31]), 1, r.fpr[value_reg].ps0, {c + 0x74, c + 0x90, c + 0xE8});
  return c;
}

void turned_by_direction_and_value(const Dispatch& d, u32 b, u32 id) {
  rt::Regs& r = d.r;
  const u32 c = turned_by_direction(d, b, id, true, 25, 29);
  if (c == 0) return;
  d.single_into(29, d.fetch(c + 0xF4));
  d.rotation_step(d.effect_joint_into(25, r.gpr[31]), 2, r.fpr[29].ps0, {c + 0x11C, c + 0x138, c + 0x190});
}

void turned_by_value(const Dispatch& d, u32 creator, u32 b, u32 id, bool flagged) {
  rt::Regs& r = d.r;
  const u32 c = d.flagged_model(creator, b, id, flagged);
  if (c == 0) return;
  d.single_into(29, d.fetch(c + 0x30));
  d.rotation_step(d.effect_joint_into(25, r.gpr[31]), 2, r.fpr[29].ps0, {c + 0x58, c + 0x74, c + 0xCC});
}

void scaled_by_value(const Dispatch& d, u32 creator, u32 b, u32 id, bool flagged) {
  const u32 c = d.flagged_model(creator, b, id, flagged);
  if (c == 0) return;
  d.stage_uniform_scale(d.fetch(c + 0x30));
  d.scale_step(d.effect_joint_into(25, d.r.gpr[31]), kScaleSlot, {c + 0x64, 0, c + 0xD0});
}

void facing_generator_by_id(const Dispatch& d, u32 b, u32 id_as_given, u32 id) {
  rt::Regs& r = d.r;
  d.copy_position(d.fetch(b + 0xC));
  ppc::cmpw(r, 0, r.gpr[27], id_as_given);
  if (r.gpr[27] == id_as_given) {
    d.single_into(1, d.fetch_into(5, b + 0x3C));
  } else {
    d.single_into(0, d.fetch_into(5, b + 0x54));
    r.fpr[1].ps0 = ppc::fneg(r.fpr[0].ps0);
  }
  d.call(at::efLib_CreateGenerator_Translate_FacingDir, b + 0x6C, {id, d.slot(kPositionSlot)});
  d.keep(31);
}

void facing_generator(const Dispatch& d, u32 b, u32 id) {
  d.copy_position(d.fetch(b + 0xC));
  d.single_into(1, d.fetch_into(5, b + 0x34));
  d.call(at::efLib_CreateGenerator_Translate_FacingDir, b + 0x48, {id, d.slot(kPositionSlot)});
  d.keep(31);
}

namespace {

// A generator with a transform kept in rG and placed at the first argument's
// position; the second argument's single in f0. False when none was made.
bool placed_generator_and_value(const Dispatch& d, u32 b, u32 id, u32 g) {
  rt::Regs& r = d.r;
  d.call(at::efLib_CreateGenerator_AddAppSRT, b + 0x8, {id});
  if (!d.keep_tested(g)) return false;
  d.srt_translate_from(r.gpr[g], d.fetch_into(3, b + 0x1C), 5);
  d.single_into(0, d.fetch_into(3, b + 0x48));
  return true;
}

}  // namespace

void placed_turned_generator(const Dispatch& d, u32 b, u32 id) {
  rt::Regs& r = d.r;
  if (!placed_generator_and_value(d, b, id, 24)) return;
  r.gpr[31] = r.gpr[24];
  r.gpr[4] = d.srt_of(r.gpr[24]);
  store_f32(d.cpu, r.gpr[4] + particle_app_srt::rotate_z, r.fpr[0].ps0);
}

void placed_scaled_generator(const Dispatch& d, u32 b, u32 id) {
  if (placed_generator_and_value(d, b, id, 26)) d.uniform_srt_scale(d.r.gpr[26], d.r.fpr[0].ps0);
}

}  // namespace korv::game::tu::u_vantor_ef_efasync::dispatch
