// The dispatcher's cases from 0x8006646C to the shared tail: generators whose
// transforms are placed at a joint and scaled, generators that read their own
// arguments, effects scaled evenly, and effects with a lifetime or a
// fighter-state callback.
#include "game/tu/vantor__ef__efasync/dispatch_steps.h"

namespace korv::game::tu::u_vantor_ef_efasync::dispatch {
namespace {

constexpr u32 kBuriedScaledId = 1095;

// 0x800664FC, 0x80066630: an effect with a transform at a joint and an
// offset, and a lifetime.
void positioned_with_lifetime(const Dispatch& d, u32 b, u32 id, u16 lifetime) {
  rt::Regs& r = d.r;
  d.fetch_into(24, b + 0xC);
  d.fetch_into(6, b + 0x1C);
  r.gpr[5] = r.gpr[24];
  d.call(at::efLib_CreateGenerator_AppSRT_SetPos, b + 0x30, {id, d.owner(), r.gpr[5], r.gpr[6]});
  if (!d.keep_tested(31)) return;
  r.gpr[0] = lifetime;
  rt::write16(d.cpu, r.gpr[31] + effect::lifetime, lifetime);
}

// 0x80066540: the buried fighter's effect; for one id also scaled evenly.
void buried_effect(const Dispatch& d) {
  rt::Regs& r = d.r;
  d.set_load_kind();
  if (!d.model(at::efLib_Create_Attach_Pos, 0x80066548, 40)) return;
  d.set_callback(r.gpr[31], at::efLib_Cb_ftCo_Bury);
  ppc::cmpw(r, 0, r.gpr[27], kBuriedScaledId);
  if (r.gpr[27] != kBuriedScaledId) return;
  d.stage_uniform_scale(d.fetch(0x8006658C));
  d.scale_step(d.effect_joint_into(25, r.gpr[31]), kScaleSlot, {0x800665C0, 0, 0x8006662C});
}

// 0x800666AC (the scale in f28): a transform placed at a position and scaled
// evenly by a constant; the result stays 0.
void constant_scaled_generator(const Dispatch& d) {
  rt::Regs& r = d.r;
  d.call(at::efLib_CreateGenerator_AddAppSRT, 0x800666B4, {567});
  if (!d.keep_tested(26)) return;
  const u32 from = d.fetch_into(5, 0x800666C8);
  r.gpr[4] = d.srt_of(r.gpr[26]);
  d.copy_vector(r.gpr[4] + particle_app_srt::translate, from, 3);
  d.uniform_srt_scale(r.gpr[26], r.fpr[28].ps0);
}

// 0x80066768 and its like: a generator at a joint's world position facing a
// value, its transform scaled evenly.
void joint_facing_scaled_generator(const Dispatch& d, u32 b, u32 id) {
  rt::Regs& r = d.r;
  const u32 joint = d.fetch_into(3, b + 0xC);
  d.call(at::lb_8000B1CC, b + 0x1C, {joint, 0, d.slot(kPositionSlot)});
  const u32 facing = d.fetch_into(5, b + 0x28);
  d.single_into(1, facing);
  d.call(at::efLib_CreateGenerator_Translate_FacingDir, b + 0x3C, {id, d.slot(kPositionSlot), facing});
  if (!d.keep_tested(24)) return;
  const u32 scale = d.fetch_into(4, b + 0x50);
  r.gpr[31] = r.gpr[24];
  d.single_into(0, scale);
  d.uniform_srt_scale(r.gpr[24], r.fpr[0].ps0);
}

// 0x80066948 and its like: a transform placed at a joint's world position
// and scaled evenly; `g` the register that keeps the generator.
bool joint_scaled_generator(const Dispatch& d, u32 b, u32 id, u32 g) {
  rt::Regs& r = d.r;
  d.call(at::efLib_CreateGenerator_AddAppSRT, b + 0x8, {id});
  if (!d.keep_tested(g)) return false;
  d.srt_translate_from_joint(r.gpr[g], d.fetch(b + 0x1C), b + 0x30);
  d.single_into(0, d.fetch_into(4, b + 0x3C));
  d.uniform_srt_scale(r.gpr[g], r.fpr[0].ps0);
  return true;
}

// The same, the generator the result.
void joint_scaled_result(const Dispatch& d, u32 b, u32 id) {
  if (joint_scaled_generator(d, b, id, 24)) d.r.gpr[31] = d.r.gpr[24];
}

// 0x80066E78, 0x80066FD8: as above, then turned about y as the owner's joint.
void joint_scaled_owner_turned_generator(const Dispatch& d, u32 b, u32 id) {
  rt::Regs& r = d.r;
  if (!joint_scaled_generator(d, b, id, 25)) return;
  const u32 owner_joint = d.owner_joint_into(24);
  d.assert_null_joint(owner_joint, 730, b + 0x78);
  set_fpr(r, 0, f32_at(d.cpu, owner_joint + tul_jobj::rotate + 4));
  r.gpr[31] = r.gpr[25];
  r.gpr[3] = d.srt_of(r.gpr[31]);
  store_f32(d.cpu, r.gpr[3] + particle_app_srt::rotate_y, r.fpr[0].ps0);
}

}  // namespace

bool run_fourth_range_case(const Dispatch& d, u32 pc) {
  rt::Regs& r = d.r;
  constexpr u32 kScaleList = at::efLib_CreateGenerator_AppSRT_SetScale;
  constexpr u32 kFacingScaleList = at::efLib_CreateGenerator_AppSRT_SetFacingDirScale;
  switch (pc) {
    case 0x800664BC: d.generator(pc, 511); return true;
    case 0x800664DC: d.generator(pc, 521); return true;
    case 0x800664FC: positioned_with_lifetime(d, pc, 27, 22); return true;
    case 0x80066540: buried_effect(d); return true;
    case 0x80066630: positioned_with_lifetime(d, pc, 146, 180); return true;
    case 0x80066674: d.model(at::efLib_Create_Attach, pc, 38, false); return true;
    case 0x80066698:
    case 0x800666A0:
    case 0x800666A8: {
      const u32 scale = pc == 0x80066698 ? 0x804D8244 : pc == 0x800666A0 ? 0x804D8248 : 0x804D824C;
      set_fpr(r, 28, f32_at(d.cpu, sda2_address(d.cpu, scale)));
      constant_scaled_generator(d);
      return true;
    }
    case 0x800666AC: constant_scaled_generator(d); return true;
    case 0x80066704: d.list_creator(kScaleList, pc, 72); return true;
    case 0x80066718: d.list_creator(kFacingScaleList, pc, 218); return true;
    case 0x8006672C: d.list_creator(kFacingScaleList, pc, 219); return true;
    case 0x80066740: d.list_creator(kFacingScaleList, pc, 220); return true;
    case 0x80066754: d.list_creator(kFacingScaleList, pc, 221); return true;
    case 0x80066768: joint_facing_scaled_generator(d, pc, 564); return true;
    case 0x800667E0: joint_facing_scaled_generator(d, pc, 565); return true;
    case 0x80066858: joint_facing_scaled_generator(d, pc, 566); return true;
    case 0x800668D0: joint_facing_scaled_generator(d, pc, 573); return true;
    case 0x80066948: joint_scaled_result(d, pc, 542); return true;
    case 0x800669AC: d.list_creator(kScaleList, pc, 140); return true;
    case 0x800669C0: d.list_creator(kScaleList, pc, 141); return true;
    case 0x800669D4: joint_scaled_result(d, pc, 575); return true;
    case 0x80066A38: joint_scaled_result(d, pc, 576); return true;
    case 0x80066A9C: d.list_creator(kScaleList, pc, 142); return true;
    case 0x80066AB0: d.list_creator(kScaleList, pc, 153); return true;
    case 0x80066AC4: d.list_creator(kScaleList, pc, 149); return true;
    case 0x80066AD8: d.list_creator(kScaleList, pc, 537); return true;
    case 0x80066AEC: scaled_by_value(d, at::efLib_Create_Attach, pc, 41, false); return true;
    case 0x80066BC0: scaled_by_value(d, at::efLib_Create_Attach, pc, 42, false); return true;
    case 0x80066C94: d.list_creator(kScaleList, pc, 136); return true;
    case 0x80066CA8: d.list_creator(kScaleList, pc, 137); return true;
    case 0x80066CBC: d.list_creator(kScaleList, pc, 138); return true;
    case 0x80066CD0: scaled_by_value(d, at::efLib_Create_Attach, pc, 44, false); return true;
    case 0x80066DA4: scaled_by_value(d, at::efLib_Create_Attach, pc, 46, false); return true;
    case 0x80066E78: joint_scaled_owner_turned_generator(d, pc, 172); return true;
    case 0x80066F04: scaled_by_value(d, at::efLib_Create_Attach, pc, 43, false); return true;
    case 0x80066FD8: joint_scaled_owner_turned_generator(d, pc, 158); return true;
    case 0x80067064: scaled_by_value(d, at::efLib_Create_Attach, pc, 45, false); return true;
    case 0x80067138: d.list_creator(kScaleList, pc, 174); return true;
    case 0x8006714C: d.list_creator(kScaleList, pc, 160); return true;
    case 0x80067160: d.list_creator(kScaleList, pc, 539); return true;
    case 0x80067174: d.list_creator(kScaleList, pc, 544); return true;
    case 0x80067188: d.list_creator(kScaleList, pc, 305); return true;
    case 0x8006719C: d.bound_generator(pc, 130); return true;
    case 0x800671C4: d.generator(pc, 31000); return true;
    case 0x800671E4: d.generator(pc, 247); return true;
    case 0x80067204: d.generator(pc, 252); return true;
    case 0x80067224: d.generator(pc, 255); return true;
    default: return false;
  }
}

}  // namespace korv::game::tu::u_vantor_ef_efasync::dispatch
