// The dispatcher's cases from 0x80064748 up to 0x800655D8: generators at a
// position or bound to a joint, transforms placed and turned or scaled,
// effects turned or scaled by a value, and the effects whose texture colour
// follows the owner's stored alpha.
#include "game/tu/vantor__ef__efasync/dispatch_steps.h"

namespace korv::game::tu::u_vantor_ef_efasync::dispatch {
namespace {

// The only colour word that gets the grey constant colour; any other gets white.
constexpr u32 kGreyColourWord = 0x00606060;

// c by the colour word in r5 (the guest's compare of w - 0x00600000 with
// 0x6060 leaves its scratch in `scratch`).
u32 konst_colour(const Dispatch& d, u32 w, u32 scratch) {
  rt::Regs& r = d.r;
  r.gpr[0] = w - (kGreyColourWord & 0xFFFF0000);
  ppc::cmplw(r, 0, r.gpr[0], kGreyColourWord & 0xFFFF);
  const bool grey = w == kGreyColourWord;
  r.gpr[scratch] = grey ? 0x00810000 : 0x01000000;
  return grey ? 0x00808080 : 0x00FFFFFF;
}

// The effect's colour steps done: its attach joint's scale followed, the
// owner's effect id noted, and the stored-alpha callback.
void finish_coloured(const Dispatch& d, u32 ret) {
  rt::Regs& r = d.r;
  const u32 e = r.gpr[31];
  r.gpr[0] = rt::read8(d.cpu, e + effect::attach_flags) | 1u;
  rt::write8(d.cpu, e + effect::attach_flags, u8(r.gpr[0]));
  d.call(at::efLib_SetParamGfxId, ret, {d.owner(), r.gpr[27]});
  d.set_callback(e, at::efLib_Cb_ApplyStoredAlpha);
}

// 0x80064F98 and its like: the first child's texture colour in one layer.
void coloured_effect(const Dispatch& d, u32 pc, u32 id, u32 layer) {
  rt::Regs& r = d.r;
  d.set_load_kind();
  if (!d.model(at::efLib_Create_Attach, pc + 8, id)) return;
  const u32 joint = d.effect_joint_into(24, r.gpr[31]);
  const u32 w = d.fetch_into(6, pc + 0x40);
  r.gpr[3] = joint == 0 ? 0 : rt::read32(d.cpu, joint + tul_jobj::child);
  r.gpr[5] = konst_colour(d, w, 4);
  d.call(at::efLib_SetTevKonstColor, pc + 0x80, {r.gpr[3], layer, r.gpr[5], w});
  finish_coloured(d, pc + 0x98);
}

// 0x800650E8: the colour of seven joints, the first child and its siblings.
void coloured_joint_chain(const Dispatch& d) {
  rt::Regs& r = d.r;
  d.set_load_kind();
  if (!d.model(at::efLib_Create_Attach, 0x800650F0, 13)) return;
  const u32 joint = d.effect_joint_into(24, r.gpr[31]);
  const u32 w = d.fetch_into(28, 0x80065128);
  r.gpr[30] = konst_colour(d, w, 3);
  constexpr u32 kRets[] = {0x80065178, 0x800651A0, 0x800651C8, 0x800651F0, 0x80065218, 0x80065240, 0x80065264};
  r.gpr[25] = joint == 0 ? 0 : rt::read32(d.cpu, joint + tul_jobj::child);
  for (u32 i = 0; i < 7; ++i) {
    if (i > 0) r.gpr[25] = r.gpr[25] == 0 ? 0 : rt::read32(d.cpu, r.gpr[25] + tul_jobj::next);
    d.call(at::efLib_SetTevKonstColor, kRets[i], {r.gpr[25], 0, r.gpr[30], r.gpr[28]});
  }
  finish_coloured(d, 0x8006527C);
}

// 0x80064D0C: a transform placed at a position and scaled evenly by the
// owner joint's y scale.
void placed_generator_owner_scaled(const Dispatch& d) {
  rt::Regs& r = d.r;
  d.call(at::efLib_CreateGenerator_AddAppSRT, 0x80064D14, {25});
  if (!d.keep_tested(25)) return;
  d.srt_translate_from(r.gpr[25], d.fetch_into(3, 0x80064D28), 5);
  d.scale_read(d.owner_joint_into(24), kScaleSlot, 0x80064D64);
  r.gpr[31] = r.gpr[25];
  d.single_into(0, d.slot(kScaleSlot + 4));
  d.uniform_srt_scale(r.gpr[25], r.fpr[0].ps0);
}

// 0x80065334: a transform at a joint's world position scaled by its y scale;
// the result stays 0.
void joint_placed_generator(const Dispatch& d) {
  rt::Regs& r = d.r;
  d.set_load_kind();
  d.call(at::efLib_CreateGenerator_AddAppSRT, 0x80065344, {49});
  if (!d.keep_tested(25)) return;
  const u32 joint = d.fetch_into(24, 0x80065358);
  d.srt_translate_from_joint(r.gpr[25], joint, 0x80065370);
  d.scale_read(joint, kLowScaleSlot, 0x80065388);
  d.single_into(0, d.slot(kLowScaleSlot + 4));
  d.uniform_srt_scale(r.gpr[25], r.fpr[0].ps0);
}

}  // namespace

bool run_second_range_case(const Dispatch& d, u32 pc) {
  switch (pc) {
    case 0x80064748: turned_by_direction_and_value(d, pc, 5); return true;
    case 0x800648E8: facing_generator_by_id(d, pc, 1025, 90); return true;
    case 0x8006495C: d.bound_generator(pc, 89); return true;
    case 0x80064984: d.bound_generator(pc, 94); return true;
    case 0x800649AC: turned_by_value(d, at::efLib_Create_Attach_Pos, pc, 24, true); return true;
    case 0x80064A88: d.generator(pc, 44); return true;
    case 0x80064AA8: turned_by_value(d, at::efLib_Create_Attach_Pos, pc, 4, true); return true;
    case 0x80064B84: d.generator(pc, 60); return true;
    case 0x80064BA4: placed_turned_generator(d, pc, 62); return true;
    case 0x80064C04: d.bound_generator(pc, 226); return true;
    case 0x80064C2C: placed_turned_generator(d, pc, 577); return true;
    case 0x80064C8C: placed_turned_generator(d, pc, 578); return true;
    case 0x80064CEC: d.generator(pc, 25); return true;
    case 0x80064D0C: placed_generator_owner_scaled(d); return true;
    case 0x80064DA0: d.generator(pc, 67); return true;
    case 0x80064DC0: d.generator(pc, 227); return true;
    case 0x80064DE0: d.generator(pc, 554); return true;
    case 0x80064E00: d.generator(pc, 75); return true;
    case 0x80064E20: d.bound_generator(pc, 19); return true;
    case 0x80064E48: d.bound_generator(pc, 55); return true;
    case 0x80064E70: d.bound_generator(pc, 225); return true;
    case 0x80064E98: scaled_by_value(d, at::efLib_Create_AttachChild, pc, 37, true); return true;
    case 0x80064F78: d.generator(pc, 406); return true;
    case 0x80064F98: coloured_effect(d, pc, 11, 1); return true;
    case 0x80065040: coloured_effect(d, pc, 12, 0); return true;
    case 0x800650E8: coloured_joint_chain(d); return true;
    case 0x8006528C: coloured_effect(d, pc, 14, 0); return true;
    case 0x80065334: joint_placed_generator(d); return true;
    case 0x800653C0: d.generator(pc, 93); return true;
    case 0x800653E0: d.flagged_model(at::efLib_Create_Attach_Pos, pc, 15); return true;
    case 0x80065414: d.list_creator(at::efLib_CreateGenerator_AppSRT_SetScale, pc, 85); return true;
    case 0x80065428: d.generator(pc, 92); return true;
    case 0x80065448: d.generator(pc, 345); return true;
    case 0x80065468: d.generator(pc, 63); return true;
    case 0x80065488: d.bound_generator(pc, 91); return true;
    case 0x800654B0: turned_by_value(d, at::efLib_Create_Attach, pc, 1, false); return true;
    case 0x80065580: turned_by_value(d, at::efLib_Create_Attach, pc, 2, false); return true;
    default: return false;
  }
}

}  // namespace korv::game::tu::u_vantor_ef_efasync::dispatch
