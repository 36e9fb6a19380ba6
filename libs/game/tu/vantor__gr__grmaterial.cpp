// Stage materials: the stage's material class and the conversion of models to
// it, the map objects' colour animation, stage item wrappers and its tint-alpha
// command, and walkers that set or clear material render-mode flags over a
// model's joint tree, find a tree's root and enter flagged joints into the
// engine's ID table.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_dobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/material_colours.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gr_grmaterial {
namespace {

namespace at {
constexpr u32 lbGetFreeColorRegister = 0x8000CC5C;
constexpr u32 lb_8000CC8C = 0x8000CC8C;
constexpr u32 lb_8000CCA4 = 0x8000CCA4;
constexpr u32 lbGetFreeAlphaRegister = 0x8000CD60;
constexpr u32 lb_8000CD90 = 0x8000CD90;
constexpr u32 lb_80014258 = 0x80014258;
constexpr u32 lb_80014498 = 0x80014498;
constexpr u32 grMaterial_801C8CDC = 0x801C8CDC;
constexpr u32 grMaterial_801C8CFC = 0x801C8CFC;
constexpr u32 grMaterial_801C8D44 = 0x801C8D44;
constexpr u32 grMaterial_801C8D98 = 0x801C8D98;
constexpr u32 grMaterial_801C8DE0 = 0x801C8DE0;
constexpr u32 grMaterial_801C8E08 = 0x801C8E08;
constexpr u32 grMaterial_801C8E28 = 0x801C8E28;
constexpr u32 grMaterial_801C8E48 = 0x801C8E48;
constexpr u32 grMaterial_801C8E68 = 0x801C8E68;
constexpr u32 grMaterial_801C8E74 = 0x801C8E74;
constexpr u32 fn_801C8EF8 = 0x801C8EF8;
constexpr u32 grMaterial_801C92C0 = 0x801C92C0;
constexpr u32 grMaterial_801C9470 = 0x801C9470;
constexpr u32 grMaterial_801C9490 = 0x801C9490;
constexpr u32 grMaterial_801C95C4 = 0x801C95C4;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 fn_801C9664 = 0x801C9664;
constexpr u32 grMaterial_801C94D8 = 0x801C94D8;
constexpr u32 grMaterial_801C9698 = 0x801C9698;
constexpr u32 grMaterial_801C87D0 = 0x801C87D0;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grMaterial_801C897C = 0x801C897C;
constexpr u32 grMaterial_801C8A04 = 0x801C8A04;
constexpr u32 grMaterial_801C8B28 = 0x801C8B28;
constexpr u32 grMaterial_801C8B68 = 0x801C8B68;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802E6AEC = 0x802E6AEC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjSetupTextureCoordGen = 0x8035F418;
constexpr u32 TUL_TObjSetupVolatileTev = 0x8035F6B4;
constexpr u32 TUL_TObjSetup = 0x80360950;
constexpr u32 TUL_SetupRenderModeWithCustomPE = 0x8036190C;
constexpr u32 TUL_SetMaterialShininess = 0x80361A64;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_StateAssignTev = 0x803624EC;
constexpr u32 TUL_SetupTevStage = 0x80362548;
constexpr u32 TUL_MObjSetFlags = 0x80362D38;
constexpr u32 TUL_MObjClearFlags = 0x80362D50;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_IDInsertToTable = 0x8037CDEC;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 TUL_TExpSetReg = 0x80384F28;
constexpr u32 TUL_TExpSetupTev = 0x80385448;
constexpr u32 __assert = 0x80388220;
constexpr u32 tulChangeClass = 0x80382400;
constexpr u32 grMaterial_803E0A20 = 0x803E0A20;  // the stage material class
constexpr u32 grMaterial_803E0A70 = 0x803E0A70;  // the tint stage's template
constexpr u32 grMaterial_803E0AE4 = 0x803E0AE4;  // the tint register's template
constexpr u32 lbl_803E0AFC = 0x803E0AFC;         // its library name
constexpr u32 lbl_803E0B14 = 0x803E0B14;         // the unit's file name
constexpr u32 lbl_803E0B24 = 0x803E0B24;         // no TEV expression
constexpr u32 lbl_803E0B34 = 0x803E0B34;         // no free colour register
constexpr u32 lbl_803E0B58 = 0x803E0B58;         // no free alpha register
constexpr u32 tulMObj = 0x80405E28;
constexpr u32 lbl_804D4560 = 0x804D4560;         // its class name
constexpr u32 lbl_804D4568 = 0x804D4568;         // a failed condition
constexpr u32 tobj_toon = 0x804D7620;
constexpr u32 tobj_shadows = 0x804D7624;
constexpr u32 TUL_GObj_804D7814 = 0x804D7814;    // the entity being drawn
constexpr u32 grMaterial_804D456C = 0x804D456C;  // handlers of the stage's own colour commands
}  // namespace at

constexpr u32 kNoDescent = tul_jobj::JObjFlagInstance;
constexpr u32 kIdTableJoint = 0x4000;
constexpr u32 kInlineLevels = 4;

// The colour-animation state in the Ground record and its bits.
namespace color_anim {
constexpr u32 wait = 0x00;
constexpr u32 duration = 0x04;
constexpr u32 commands = 0x08;
constexpr u32 word_0c = 0x0C;
constexpr u32 color = 0x2C;       // RGBA
constexpr u32 color_flags = 0x7C;
constexpr u32 kTintOnBit = 0;    // 0x80
constexpr u32 kClearedBit = 1;   // 0x40
constexpr u32 kFirstStageCommand = 21;
}  // namespace color_anim
constexpr u32 kFinishedBit = 4;  // 0x08 of the draw flags
constexpr u32 kAlphaTintBit = 6; // 0x02

// Places of the Item record that stages drive directly.
namespace stage_item {
constexpr u32 value_c0 = 0xC0;
constexpr u32 word_52c = 0x52C;
constexpr u32 values_ad0 = 0xAD0;  // seven f32
constexpr u32 kValues = 7;
constexpr u32 kStateFlags = 2;
}  // namespace stage_item

// The set-up's stack: colours, the register and stage descriptions, a grey
// colour and the working texture list.
namespace setup_frame {
constexpr u32 kSize = 336;
constexpr u32 colours = 8;
constexpr u32 reg = 44;          // 24 bytes
constexpr u32 stage = 152;       // 116 bytes
constexpr u32 grey = 268;
constexpr u32 textures = 292;
constexpr u32 kRegSize = 24, kStageSize = 116;
}  // namespace setup_frame
namespace tev_reg {
constexpr u32 source = 0x08, kind = 0x0C, format = 0x10, number = 0x14;
}
namespace tev_stage {
constexpr u32 stage = 0x08, color_a = 0x20, color_b = 0x24, alpha_a = 0x44, alpha_b = 0x48, alpha_c = 0x4C,
              konst = 0x6C;
}
namespace mobj {
constexpr u32 render_mode = 0x04, textures = 0x08, colours = 0x0C, pe = 0x10, texp = 0x18, tev_desc = 0x1C;
}
constexpr u32 kTobjNext = 0x08, kTobjImage = 0x58;
constexpr u32 kRmShininess = 0x8, kRmToon = 0x1000, kRmShadows = 0x04000000;
constexpr u32 kColourTintBit = 0;  // 0x80 of the colour-animation flags
constexpr u32 kNoRegister = 0xFFFFFFFF;

constexpr u32 kClassRecordSize = 80;
constexpr u32 kClassObjectSize = 32;
constexpr u32 kSetupSlot = 0x3C;
constexpr u32 kKeepsClass = 0x4020;

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 ground_of(Cpu& cpu, u32 gobj) { return word(cpu, gobj + tul_gobj::user_data); }
void set_draw_bit(Cpu& cpu, u32 record, u32 bit, u32 value) {
  rt::write_bits(cpu, record, ground::draw_flags, bit, 1, value);
}

// The flag call on every material of the joint's display objects.
template <u32 FlagCall>
void for_joint_materials(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 jobj = r3(cpu), flags = cpu.regs.gpr[4];
  if (jobj == 0) return;
  for (u32 d = call_args<kBody, at::TUL_JObjGetDObj>(cpu, jobj); d != 0; d = word(cpu, d + tul_dobj::next)) {
    const u32 m = word(cpu, d + tul_dobj::mobj);
    if (m != 0) call_args<kBody, FlagCall>(cpu, m, flags);
  }
}

// The joint and its children here, the grandchildren down by guest calls;
// the joint step has a call site for the joint and one for its children.
template <u32 JointStep, u32 Self>
void for_subtree_materials(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 jobj = r3(cpu), flags = cpu.regs.gpr[4];
  if (jobj == 0) return;
  call_args<Self, JointStep, 0>(cpu, jobj, flags);
  for (u32 c = word(cpu, jobj + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next)) {
    call_args<Self, JointStep, 1>(cpu, c, flags);
    for (u32 g = word(cpu, c + tul_jobj::child); g != 0; g = word(cpu, g + tul_jobj::next))
      call_args<Self, Self>(cpu, g, flags);
  }
}

void grMaterial_801C87D0(Cpu& cpu) { for_joint_materials<at::TUL_MObjSetFlags>(cpu); }
void grMaterial_801C8858(Cpu& cpu) { for_subtree_materials<at::grMaterial_801C87D0, at::grMaterial_801C8858>(cpu); }
void grMaterial_801C897C(Cpu& cpu) { for_joint_materials<at::TUL_MObjClearFlags>(cpu); }
void grMaterial_801C8A04(Cpu& cpu) { for_subtree_materials<at::grMaterial_801C897C, at::grMaterial_801C8A04>(cpu); }

void grMaterial_801C8B28(Cpu& cpu) {
  u32 jobj = r3(cpu);
  if (jobj != 0)
    while (word(cpu, jobj + tul_jobj::parent) != 0) jobj = word(cpu, jobj + tul_jobj::parent);
  r3(cpu) = jobj;
}

// Joint j at level Level of the inline walk, each level with its own call
// site; the children of the last inline level go through guest calls.
template <u32 Level>
void enter_flagged(Cpu& cpu, u32 j, u32 skip) {
  constexpr u32 F = at::grMaterial_801C8B68;
  if (j == 0) return;
  const u32 flags = word(cpu, j + tul_jobj::flags);
  if (skip == 0 && (flags & kIdTableJoint) != 0) call_args<F, at::TUL_IDInsertToTable, Level>(cpu, 0, j, j);
  if ((flags & kNoDescent) != 0) return;
  for (u32 c = word(cpu, j + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next)) {
    if constexpr (Level + 1 < kInlineLevels)
      enter_flagged<Level + 1>(cpu, c, skip);
    else call_args<kBody, at::grMaterial_801C8B68>(cpu, c, skip);
  }
}

void grMaterial_801C8B68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  enter_flagged<0>(cpu, r3(cpu), cpu.regs.gpr[4]);
}

// The class record, its methods those of the engine's material class but for
// the set-up.
// The spawner's argument order: r3 = value, r4 = sub-kind, r5 = first state,
// then joint, position and flag, two values in r9/r10 and the last on the stack.
void spawn_stage_item(Cpu& cpu, u32 joint, u32 position, u32 flag, u32 v1, u32 v2, u32 v3) {
  const rt::Regs& r = cpu.regs;
  const u32 sub_kind = r.gpr[3], state = r.gpr[4], value = r.gpr[5];
  rt::write32(cpu, r.gpr[1] + 8, v3);
  call_args<kBody, at::it_802E6AEC>(cpu, value, sub_kind, state, joint, position, flag, v1, v2);
}

void grMaterial_801C8CDC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::Item_8026A8EC>(cpu);
}

void grMaterial_801C8CFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  spawn_stage_item(cpu, r.gpr[6], 0, 0, r.gpr[7], r.gpr[8], r.gpr[9]);
}

void grMaterial_801C8D44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  spawn_stage_item(cpu, 0, r.gpr[6], r.gpr[7], r.gpr[8], r.gpr[9], r.gpr[10]);
}

void grMaterial_801C8D98(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 item = r3(cpu), state = cpu.regs.gpr[4];
  call_args<kBody, at::it_802725D4>(cpu, item);
  call_args<kBody, at::Item_80268E5C>(cpu, item, state, stage_item::kStateFlags);
}

void grMaterial_801C8DE0(Cpu& cpu) {
  const u32 item = word(cpu, r3(cpu) + tul_gobj::user_data);
  for (u32 i = 0; i < stage_item::kValues; ++i)
    store_f32(cpu, item + stage_item::values_ad0 + 4 * i, cpu.regs.fpr[1 + i].ps0);
}

void grMaterial_801C8E08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_802756E0>(cpu);
}

void grMaterial_801C8E28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_802756D0>(cpu);
}

void grMaterial_801C8E48(Cpu& cpu) {
  r3(cpu) = word(cpu, word(cpu, r3(cpu) + tul_gobj::user_data) + stage_item::word_52c) == 0 ? 1 : 0;
}

void grMaterial_801C8E68(Cpu& cpu) {
  rt::write32(cpu, word(cpu, r3(cpu) + tul_gobj::user_data) + stage_item::value_c0, cpu.regs.gpr[4]);
}

void grMaterial_801C8E74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_args<kBody, at::tulInitClassInfo>(cpu, at::grMaterial_803E0A20, at::tulMObj, at::lbl_803E0AFC, at::lbl_804D4560,
                                         kClassRecordSize, kClassObjectSize);
  const auto copy_slot = [&](u32 slot) {
    rt::write32(cpu, at::grMaterial_803E0A20 + slot, word(cpu, at::tulMObj + slot));
  };
  copy_slot(0x30);
  copy_slot(0x38);
  rt::write32(cpu, at::grMaterial_803E0A20 + kSetupSlot, at::fn_801C8EF8);
  copy_slot(0x40);
  copy_slot(0x44);
}

// The set-up's K-th register report and its (K + 1)-th assert.
template <u32 Line, u32 K>
void check_register(Cpu& cpu, u32 reg, u32 report) {
  constexpr u32 F = at::fn_801C8EF8;
  if (reg != kNoRegister) return;
  print_from<F, at::OSReport, K>(cpu, {report});
  call_args<F, at::__assert, K + 1>(cpu, at::lbl_803E0B14, Line, at::lbl_804D4568);
}

// The extra TEV stage that tints with the map object's colour and alpha.
// Written out in the set-up, its calls are the set-up's: the register
// fills in the order colour, grey, alpha.
void set_up_tint(Cpu& cpu, u32 m, u32 record, u32 l) {
  constexpr u32 F = at::fn_801C8EF8;
  namespace sf = setup_frame;
  const u32 reg = l + sf::reg - sf::colours, stage = l + sf::stage - sf::colours;
  rt::guest_memmove(cpu, reg, at::grMaterial_803E0AE4, sf::kRegSize);
  rt::guest_memmove(cpu, stage, at::grMaterial_803E0A70, sf::kStageSize);
  rt::write32(cpu, stage + tev_stage::stage, call_from<kBody, at::TUL_StateAssignTev>(cpu));
  const auto set_reg = [&]<u32 K>(u32 kind, u32 format, u32 number, u32 source) {
    rt::write32(cpu, reg + tev_reg::kind, kind);
    rt::write32(cpu, reg + tev_reg::format, format);
    rt::write8(cpu, reg + tev_reg::number, u8(number));
    rt::write32(cpu, reg + tev_reg::source, source);
    call_args<F, at::TUL_TExpSetReg, K>(cpu, reg);
  };
  const u32 state = record + ground::color_anim;
  if (rt::read_bits(cpu, state, color_anim::color_flags, kColourTintBit, 1, false) != 0) {
    const u32 c1 = call_args<F, at::lbGetFreeColorRegister, 0>(cpu, 0, m, 0);
    check_register<122, 0>(cpu, c1, at::lbl_803E0B34);
    set_reg.template operator()<0>(1, 0, c1, state + color_anim::color);
    const u32 c2 = call_args<F, at::lbGetFreeColorRegister, 1>(cpu, i32(c1) < 4 ? 4 : 0, m, reg);
    check_register<136, 1>(cpu, c2, at::lbl_803E0B34);
    const u32 grey = l + sf::grey - sf::colours;
    rt::write32(cpu, reg + tev_reg::kind, 1);
    rt::write32(cpu, reg + tev_reg::format, 0);
    rt::write8(cpu, reg + tev_reg::number, u8(c2));
    for (u32 i = 0; i < 3; ++i) rt::write8(cpu, grey + i, rt::read8(cpu, state + color_anim::color + 3));
    rt::write32(cpu, reg + tev_reg::source, grey);
    call_args<F, at::TUL_TExpSetReg, 1>(cpu, reg);
    rt::write32(cpu, stage + tev_stage::color_a, call_args<F, at::lb_8000CC8C, 0>(cpu, c1));
    rt::write32(cpu, stage + tev_stage::color_b, call_args<F, at::lb_8000CC8C, 1>(cpu, c2));
    if (i32(c1) < 4)
      rt::write32(cpu, stage + tev_stage::konst, call_args<F, at::lb_8000CCA4, 0>(cpu, c1));
    else if (i32(c2) < 4)
      rt::write32(cpu, stage + tev_stage::konst, call_args<F, at::lb_8000CCA4, 1>(cpu, c2));
  }
  if (rt::read_bits(cpu, record, ground::draw_flags, kAlphaTintBit, 1, false) != 0) {
    const u32 a1 = call_args<kBody, at::lbGetFreeAlphaRegister>(cpu, 0, m, 0);
    check_register<167, 2>(cpu, a1, at::lbl_803E0B58);
    set_reg.template operator()<2>(5, 3, a1, record + ground::tint_alpha);
    rt::write32(cpu, stage + tev_stage::alpha_a, 0);
    rt::write32(cpu, stage + tev_stage::alpha_b, call_args<kBody, at::lb_8000CD90>(cpu, a1));
    rt::write32(cpu, stage + tev_stage::alpha_c, 7);
  }
  call_args<kBody, at::TUL_SetupTevStage>(cpu, stage);
}

// The material set-up of the stage class: the engine's steps, with the
// shadow and toon textures spliced into the working list, then the tint.
void fn_801C8EF8(Cpu& cpu) {
  namespace sf = setup_frame;
  rt::Frame frame = rt::frame_enter(cpu, sf::kSize);
  const u32 m = r3(cpu), sp = cpu.regs.gpr[1], l = sp + sf::colours;
  call_from<kBody, at::TUL_StateInitTev>(cpu);
  const u32 rm = word(cpu, m + mobj::render_mode);
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, l + 4 * i, word(cpu, word(cpu, m + mobj::colours) + 4 * i));
  set_material_colours(cpu, l, f32_at(cpu, word(cpu, m + mobj::colours) + 0x0C));
  if (rm & kRmShininess) {
    cpu.regs.fpr[1].ps0 = f32_at(cpu, word(cpu, m + mobj::colours) + 0x10);
    call_from<kBody, at::TUL_SetMaterialShininess>(cpu);
  }
  const u32 head = sp + sf::textures;
  rt::write32(cpu, head, word(cpu, m + mobj::textures));
  u32 tail = 0;
  const u32 shadows = word(cpu, at::tobj_shadows);
  if ((rm & kRmShadows) != 0 && shadows != 0) {
    u32 p = head;
    while (word(cpu, p) != 0) p = word(cpu, p) + kTobjNext;
    rt::write32(cpu, p, shadows);
    tail = p;
  }
  const u32 toon = word(cpu, at::tobj_toon);
  if ((rm & kRmToon) != 0 && toon != 0 && word(cpu, toon + kTobjImage) != 0) {
    rt::write32(cpu, toon + kTobjNext, word(cpu, head));
    rt::write32(cpu, head, toon);
  }
  call_args<kBody, at::TUL_TObjSetup>(cpu, word(cpu, head));
  call_args<kBody, at::TUL_TObjSetupTextureCoordGen>(cpu, word(cpu, head));
  if (word(cpu, m + mobj::texp) == 0)
    call_args<at::fn_801C8EF8, at::__assert, 0>(cpu, at::lbl_803E0B14, 243, at::lbl_803E0B24);
  call_args<kBody, at::TUL_TExpSetupTev>(cpu, word(cpu, m + mobj::texp), word(cpu, m + mobj::tev_desc));
  call_args<kBody, at::TUL_TObjSetupVolatileTev>(cpu, word(cpu, head), rm);
  const u32 record = word(cpu, word(cpu, at::TUL_GObj_804D7814) + tul_gobj::user_data);
  const bool tint =
      rt::read_bits(cpu, record + ground::color_anim, color_anim::color_flags, kColourTintBit, 1, false) != 0 ||
      rt::read_bits(cpu, record, ground::draw_flags, kAlphaTintBit, 1, false) != 0;
  if (tint) set_up_tint(cpu, m, record, l);
  call_args<kBody, at::TUL_SetupRenderModeWithCustomPE>(cpu, rm, word(cpu, m + mobj::pe));
  if (tail != 0) rt::write32(cpu, tail, 0);
}

// The joint's materials into the stage class, unless its flags keep them;
// Caller's K-th calls of the two steps.
template <u32 Caller, u32 K>
void convert_joint(Cpu& cpu, u32 jobj) {
  if ((word(cpu, jobj + tul_jobj::flags) & kKeepsClass) != 0) return;
  for (u32 d = call_args<Caller, at::TUL_JObjGetDObj, K>(cpu, jobj); d != 0; d = word(cpu, d + tul_dobj::next)) {
    const u32 m = word(cpu, d + tul_dobj::mobj);
    if (m != 0) call_args<Caller, at::tulChangeClass, K>(cpu, m, at::grMaterial_803E0A20);
  }
}

// Four levels here, each with its own call sites; the children of the fourth
// through guest calls.
template <u32 Level>
void convert_levels(Cpu& cpu, u32 j) {
  convert_joint<at::grMaterial_801C92C0, Level>(cpu, j);
  for (u32 c = word(cpu, j + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next)) {
    if constexpr (Level + 1 < kInlineLevels)
      convert_levels<Level + 1>(cpu, c);
    else call_args<kBody, at::grMaterial_801C92C0>(cpu, c);
  }
}

void grMaterial_801C92C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  if (r3(cpu) != 0) convert_levels<0>(cpu, r3(cpu));
}

void grMaterial_801C9470(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::grMaterial_801C9490>(cpu);
}

// Command 21: the tint alpha from the eight bits below the command number.
void grMaterial_801C9490(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = ground_of(cpu, r3(cpu));
  const u32 h = rt::read16(cpu, word(cpu, cpu.regs.gpr[4] + color_anim::commands));
  store_f32(cpu, record + ground::tint_alpha, f64((h >> 2) & 0xFF));
  set_draw_bit(cpu, record, kAlphaTintBit, 1);
}

void grMaterial_801C94D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 jobj = r3(cpu);
  if (jobj == 0) return;
  convert_joint<kBody, 0>(cpu, jobj);
  for (u32 c = word(cpu, jobj + tul_jobj::child); c != 0; c = word(cpu, c + tul_jobj::next))
    call_args<kBody, at::grMaterial_801C92C0>(cpu, c);
}

void grMaterial_801C95C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = ground_of(cpu, r3(cpu));
  call_args<kBody, at::lb_80014498>(cpu, record + ground::color_anim);
  set_draw_bit(cpu, record, kFinishedBit, 1);
}

void grMaterial_801C9604(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 g = r3(cpu);
  const u32 state = ground_of(cpu, g) + ground::color_anim;
  rt::write32(cpu, state + color_anim::duration, cpu.regs.gpr[5]);
  rt::write32(cpu, state + color_anim::commands, cpu.regs.gpr[4]);
  rt::write32(cpu, state + color_anim::wait, 0);
  rt::write32(cpu, state + color_anim::word_0c, 0);
  rt::write_bits(cpu, state, color_anim::color_flags, color_anim::kClearedBit, 1, 0);
  rt::write_bits(cpu, state, color_anim::color_flags, color_anim::kTintOnBit, 1, 0);
  set_draw_bit(cpu, ground_of(cpu, g), kFinishedBit, 0);
  call_args<kBody, at::grMaterial_801C9698>(cpu, g);
}

// The handler of the stage's own commands, from the table that starts at
// command 21; the index is not bounded, as in the guest.
void fn_801C9664(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 entry = at::grMaterial_804D456C + 4 * (cpu.regs.gpr[5] - color_anim::kFirstStageCommand);
  call_pointer_from<at::fn_801C9664>(cpu, word(cpu, entry));
}

void grMaterial_801C9698(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 g = r3(cpu);
  if (call_args<kBody, at::lb_80014258>(cpu, g, ground_of(cpu, g) + ground::color_anim, at::fn_801C9664) != 0)
    set_draw_bit(cpu, ground_of(cpu, g), kFinishedBit, 1);
}

constexpr game::Port kPorts[] = {
    {at::grMaterial_801C87D0, grMaterial_801C87D0, rt::return_kind::none},
    {at::grMaterial_801C8858, grMaterial_801C8858, rt::return_kind::none},
    {at::grMaterial_801C897C, grMaterial_801C897C, rt::return_kind::none},
    {at::grMaterial_801C8A04, grMaterial_801C8A04, rt::return_kind::none},
    {at::grMaterial_801C8B28, grMaterial_801C8B28, rt::return_kind::r3},
    {at::grMaterial_801C8B68, grMaterial_801C8B68, rt::return_kind::none},
    {at::grMaterial_801C8CDC, grMaterial_801C8CDC, rt::return_kind::none},
    {at::grMaterial_801C8CFC, grMaterial_801C8CFC, rt::return_kind::r3},
    {at::grMaterial_801C8D44, grMaterial_801C8D44, rt::return_kind::r3},
    {at::grMaterial_801C8D98, grMaterial_801C8D98, rt::return_kind::none},
    {at::grMaterial_801C8DE0, grMaterial_801C8DE0, rt::return_kind::none},
    {at::grMaterial_801C8E08, grMaterial_801C8E08, rt::return_kind::none},
    {at::grMaterial_801C8E28, grMaterial_801C8E28, rt::return_kind::none},
    {at::grMaterial_801C8E48, grMaterial_801C8E48, rt::return_kind::r3},
    {at::grMaterial_801C8E68, grMaterial_801C8E68, rt::return_kind::none},
    {at::grMaterial_801C8E74, grMaterial_801C8E74, rt::return_kind::none},
    {at::fn_801C8EF8, fn_801C8EF8, rt::return_kind::none},
    {at::grMaterial_801C92C0, grMaterial_801C92C0, rt::return_kind::none},
    {at::grMaterial_801C9470, grMaterial_801C9470, rt::return_kind::none},
    {at::grMaterial_801C9490, grMaterial_801C9490, rt::return_kind::none},
    {at::grMaterial_801C94D8, grMaterial_801C94D8, rt::return_kind::none},
    {at::grMaterial_801C95C4, grMaterial_801C95C4, rt::return_kind::none},
    {at::grMaterial_801C9604, grMaterial_801C9604, rt::return_kind::none},
    {at::fn_801C9664, fn_801C9664, rt::return_kind::none},
    {at::grMaterial_801C9698, grMaterial_801C9698, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grmaterial
