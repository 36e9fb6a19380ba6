// The dispatcher's cases from 0x800655D8 up to 0x8006646C: six falling
// effects chained as partners, generators facing a value or with a fixed
// turn, effects turned, scaled and coloured, and one that turns with the
// owner's joint and scales from its parameter.
#include "game/tu/vantor__ef__efasync/dispatch_steps.h"

namespace korv::game::tu::u_vantor_ef_efasync::dispatch {
namespace {

// Guest constants (singles) of this range.
constexpr u32 kFallBase = 0x804D8238;
constexpr u32 kFallSpread = 0x804D823C;
constexpr u32 kFixedSrtRotationY = 0x804D8240;

constexpr u32 kFallingEffects = 6;
constexpr u16 kFallLifetime = 40;

// 0x80065690: six effects at one position, each falling by a random speed and
// turned by a random angle, each the partner of the one before.
void falling_effects(const Dispatch& d) {
  rt::Regs& r = d.r;
  Cpu& cpu = d.cpu;
  const u32 a = d.fetch_into(4, 0x8006569C);
  r.gpr[3] = 0x80060000;
  set_fpr(r, 29, f32_at(cpu, sda2_address(cpu, kFallSpread)));
  r.gpr[25] = at::efLib_Cb_Fall_FromParamY;
  r.gpr[3] = rt::read32(cpu, a);
  r.gpr[0] = rt::read32(cpu, a + 4);
  r.gpr[30] = 0;
  set_fpr(r, 30, f32_at(cpu, sda2_address(cpu, kFallBase)));
  rt::write32(cpu, d.slot(kPositionSlot), r.gpr[3]);
  r.fpr[31].ps0 = f64_at(cpu, sda2_address(cpu, kRotationFactor));
  rt::write32(cpu, d.slot(kPositionSlot + 4), r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, a + 8);
  rt::write32(cpu, d.slot(kPositionSlot + 8), r.gpr[0]);
  do {
    d.call(at::efLib_Create_Attach_Pos, 0x800656E0, {27, d.owner(), d.slot(kPositionSlot)});
    if (!d.keep_tested(27)) return;
    const u32 e = r.gpr[27];
    rt::write32(cpu, e + effect::callback, r.gpr[25]);
    r.gpr[0] = kFallLifetime;
    rt::write16(cpu, e + effect::lifetime, kFallLifetime);
    d.call(at::TUL_Randf, 0x800656F8, {});
    set_fpr(r, 0, ppc::fmadds(r.fpr[29].ps0, r.fpr[1].ps0, r.fpr[30].ps0));
    store_f32(cpu, e + effect::param_vec + 4, r.fpr[0].ps0);
    d.call(at::TUL_Randf, 0x80065704, {});
    r.fpr[0].ps0 = ppc::fmul(r.fpr[31].ps0, r.fpr[1].ps0);
    set_fpr(r, 28, ppc::frsp(r.fpr[0].ps0));
    d.rotation_step(d.effect_joint_into(24, e), 1, r.fpr[28].ps0, {0x8006572C, 0x80065748, 0x800657A0});
    if (r.gpr[30] == 0) {
      r.gpr[26] = e;
      r.gpr[31] = e;
    } else {
      rt::write32(cpu, r.gpr[26] + effect::partner, e);
      r.gpr[26] = rt::read32(cpu, r.gpr[26] + effect::partner);
    }
    r.gpr[30] += 1;
    ppc::cmpw(r, 0, r.gpr[30], kFallingEffects);
  } while (r.gpr[30] < kFallingEffects);
}

// 0x80065808: an effect turned about z, scaled evenly and given a texture colour.
void turned_scaled_coloured(const Dispatch& d) {
  rt::Regs& r = d.r;
  d.set_load_kind();
  if (!d.model(at::efLib_Create_Attach_Pos, 0x80065810, 25)) return;
  const u32 joint = d.effect_joint_into(27, r.gpr[31]);
  r.gpr[26] = joint;
  d.single_into(28, d.fetch(0x8006584C));
  d.rotation_step(joint, 2, r.fpr[28].ps0, {0x8006586C, 0x80065888, 0x800658E0});
  d.stage_uniform_scale(d.fetch(0x800658EC));
  d.scale_step(joint, kScaleSlot, {0x80065918, 0, 0x80065984});
  r.gpr[24] = joint == 0 ? 0 : rt::read32(d.cpu, joint + tul_jobj::child);
  r.gpr[26] = d.call(effect_case_calls::va_arg, 0x800659A4, {d.list(), 1});
  const u32 colour = d.fetch_into(5, 0x800659B4);
  r.gpr[6] = rt::read32(d.cpu, r.gpr[26]);
  d.call(at::efLib_SetTevKonstColor, 0x800659C8, {r.gpr[24], 0, colour, r.gpr[6]});
}

// 0x800659CC: an effect turned about z by a value.
void turned_about_z(const Dispatch& d) {
  rt::Regs& r = d.r;
  d.set_load_kind();
  if (!d.model(at::efLib_Create_Attach_Pos, 0x800659D4, 26)) return;
  const u32 joint = d.effect_joint_into(24, r.gpr[31]);
  d.single_into(28, d.fetch(0x80065A0C));
  d.rotation_step(joint, 2, r.fpr[28].ps0, {0x80065A2C, 0x80065A48, 0x80065AA0});
}

// 0x80065E0C (r3 the generator id): a transform placed at a position, turned
// about y by a constant and about z by a value.
void placed_fixed_turned_generator(const Dispatch& d) {
  rt::Regs& r = d.r;
  Cpu& cpu = d.cpu;
  d.call(at::efLib_CreateGenerator_AddAppSRT, 0x80065E10, {r.gpr[3]});
  if (!d.keep_tested(24)) return;
  d.srt_translate_from(r.gpr[24], d.fetch_into(3, 0x80065E24), 5);
  set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kFixedSrtRotationY)));
  r.gpr[3] = d.srt_of(r.gpr[24]);
  store_f32(cpu, r.gpr[3] + particle_app_srt::rotate_y, r.fpr[0].ps0);
  const u32 value = d.fetch_into(4, 0x80065E5C);
  r.gpr[31] = r.gpr[24];
  d.single_into(0, value);
  r.gpr[3] = d.srt_of(r.gpr[24]);
  store_f32(cpu, r.gpr[3] + particle_app_srt::rotate_z, r.fpr[0].ps0);
}

// 0x80065E74: an effect turned as the owner's joint about y, scaled later by
// its callback from the parameter given.
void turned_as_owner(const Dispatch& d) {
  rt::Regs& r = d.r;
  Cpu& cpu = d.cpu;
  constexpr u32 b = 0x80065E74;
  if (!d.model(at::efLib_Create_Attach, b, 34)) return;
  const u32 owner_joint = d.owner_joint_into(24);
  d.assert_null_joint(owner_joint, 730, 0x80065EB4);
  set_fpr(r, 28, f32_at(cpu, owner_joint + tul_jobj::rotate + 4));
  d.rotation_step(d.effect_joint_into(24, r.gpr[31]), 1, r.fpr[28].ps0, {0x80065ED8, 0x80065EF4, 0x80065F4C});
  d.set_callback(r.gpr[31], at::efLib_Cb_SetScale_FromParamX);
  d.single_into(0, d.fetch_into(3, 0x80065F64));
  store_f32(cpu, r.gpr[31] + effect::param_vec, r.fpr[0].ps0);
}

// 0x80065F74, 0x800661A0 (from `b`, after any load-kind store): an effect
// scaled evenly, one component at a time.
void scaled_by_components(const Dispatch& d, u32 b, u32 id) {
  rt::Regs& r = d.r;
  if (!d.model(at::efLib_Create_Attach, b, id)) return;
  d.single_into(28, d.fetch(b + 0x30));
  constexpr u32 kNullRets[] = {0x58, 0xD0, 0x148};
  constexpr u32 kDirtyRets[] = {0xB0, 0x128, 0x1A0};
  for (u32 axis = 0; axis < 3; ++axis)
    d.scale_axis_step(d.effect_joint_into(24, r.gpr[31]), axis, r.fpr[28].ps0,
                      {b + kNullRets[axis], 0, b + kDirtyRets[axis]});
}

}  // namespace

bool run_third_range_case(const Dispatch& d, u32 pc) {
  rt::Regs& r = d.r;
  switch (pc) {
    case 0x80065650: d.generator(pc, 126); return true;
    case 0x80065670: d.generator(pc, 127); return true;
    case 0x80065690: falling_effects(d); return true;
    case 0x800657CC: d.list_creator(at::efLib_CreateGenerator_AppSRT_SetScale, pc, 202); return true;
    case 0x800657E0: d.list_creator(at::efLib_CreateGenerator_AppSRT_SetScale, pc, 206); return true;
    case 0x800657F4: d.list_creator(at::efLib_CreateGenerator_AppSRT_SetScale, pc, 207); return true;
    case 0x80065808: turned_scaled_coloured(d); return true;
    case 0x800659CC: turned_about_z(d); return true;
    case 0x80065AA4:
      d.set_load_kind();
      d.generator(pc + 8, 289);
      return true;
    case 0x80065ACC: facing_generator(d, pc, 316); return true;
    case 0x80065B1C: turned_by_direction(d, pc, 32, false, 24, 28); return true;
    case 0x80065C08: facing_generator(d, pc, 320); return true;
    case 0x80065C58: turned_by_direction(d, pc, 33, false, 24, 28); return true;
    case 0x80065D44: placed_scaled_generator(d, pc, 325); return true;
    case 0x80065DB0: d.bound_generator(pc, 277); return true;
    case 0x80065DD8: d.generator(pc, 333); return true;
    case 0x80065DF8:
    case 0x80065E00:
    case 0x80065E08:
      r.gpr[3] = pc == 0x80065DF8 ? 334 : pc == 0x80065E00 ? 339 : 342;
      placed_fixed_turned_generator(d);
      return true;
    case 0x80065E0C: placed_fixed_turned_generator(d); return true;
    case 0x80065E74: turned_as_owner(d); return true;
    case 0x80065F74: scaled_by_components(d, pc, 35); return true;
    case 0x80066118: d.generator(pc, 403); return true;
    case 0x80066138: d.generator(pc, 402); return true;
    case 0x80066158: d.generator(pc, 416); return true;
    case 0x80066178: d.bound_generator(pc, 431); return true;
    case 0x800661A0:
      d.set_load_kind();
      scaled_by_components(d, pc + 8, 36);
      return true;
    case 0x8006634C:
      d.set_load_kind();
      placed_scaled_generator(d, pc + 8, 202);
      return true;
    case 0x800663C0: facing_generator(d, pc, 472); return true;
    case 0x80066410: d.generator(pc, 507); return true;
    case 0x80066430: d.generator(pc, 476); return true;
    case 0x80066450: placed_scaled_generator(d, pc, 497); return true;
    default: return false;
  }
}

}  // namespace korv::game::tu::u_vantor_ef_efasync::dispatch
