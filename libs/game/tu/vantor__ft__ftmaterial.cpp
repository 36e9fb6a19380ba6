// The fighter material class: its material set-up (the refraction look, the
// two substitute materials, shadow and toon textures, the colour-animation
// overlay stage and the tint stage with its alpha), and the diffuse colour
// of every material of a model.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/shared/colour_argument.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/joint_walk.h"
#include "game/shared/material_colours.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftmaterial {
namespace {

namespace at {
constexpr u32 ftMaterial_800BF260 = 0x800BF260;
constexpr u32 ftMaterial_800BF2B8 = 0x800BF2B8;
constexpr u32 ftMaterial_800BF534 = 0x800BF534;
constexpr u32 ftMaterial_800BF6BC = 0x800BF6BC;
constexpr u32 ftMaterial_800BFB4C = 0x800BFB4C;

constexpr u32 lbGetFreeColorRegister = 0x8000CC5C;
constexpr u32 lb_8000CC8C = 0x8000CC8C;
constexpr u32 lb_8000CCA4 = 0x8000CCA4;
constexpr u32 lb_8000CD90 = 0x8000CD90;
constexpr u32 lb_8000CDA8 = 0x8000CDA8;
constexpr u32 lbRefract_80022998 = 0x80022998;
constexpr u32 ftCo_8009F75C = 0x8009F75C;
constexpr u32 ftCo_800C0658 = 0x800C0658;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjSetupTextureCoordGen = 0x8035F418;
constexpr u32 TUL_TObjSetup = 0x80360950;
constexpr u32 TUL_SetupRenderModeWithCustomPE = 0x8036190C;
constexpr u32 TUL_SetMaterialShininess = 0x80361A64;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_StateAssignTev = 0x803624EC;
constexpr u32 TUL_SetupTevStage = 0x80362548;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 tulInitClassInfo = 0x80381C18;
constexpr u32 TUL_TExpSetReg = 0x80384F28;
constexpr u32 __assert = 0x80388220;

// The stage template of 116 bytes and the expression template of 24 bytes lie back to back:
// 0x803C69D0 + 116 is 0x803C6A44, and 24 more is the library name at 0x803C6A5C. The copy sizes
// must not grow past that.
constexpr u32 ftMaterial_803C69D0 = 0x803C69D0;
constexpr u32 ftMaterial_803C6A44 = 0x803C6A44;
constexpr u32 ftMObj = 0x803C6980;
constexpr u32 tulMObj = 0x80405E28;
constexpr u32 ft_804D6580 = 0x804D6580;
constexpr u32 ft_804D6588 = 0x804D6588;
constexpr u32 tobj_toon = 0x804D7620;
constexpr u32 tobj_shadows = 0x804D7624;
constexpr u32 TUL_GObj_804D7814 = 0x804D7814;
}  // namespace at

namespace f = fighter;

// Guest texts: the class's names, the reports of a missing colour register
// and the unit's source file.
namespace text {
constexpr u32 kLibraryName = 0x803C6A5C;
constexpr u32 kNoColourRegister = 0x803C6A74;
constexpr u32 kSourceFile = 0x803C6A98;
constexpr u32 kNoAlphaRegister = 0x803C6AA8;
constexpr u32 kClassName = 0x804D3C00;
constexpr u32 kCondition = 0x804D3C08;
}  // namespace text

// TUL_MObj, its colours and textures; the class record's set-up slots.
constexpr u32 kMObjRenderMode = 0x4;
constexpr u32 kMObjTextures = 0x8;
constexpr u32 kMObjColours = 0xC;
constexpr u32 kMObjPe = 0x10;
constexpr u32 kClassSetup = 0x3C;
constexpr u32 kClassTev = 0x48;
constexpr u32 kTobjNext = 0x8;
constexpr u32 kTobjImage = 0x58;
constexpr u32 kRmShininess = 0x8, kRmToon = 0x1000, kRmShadows = 0x04000000;
constexpr u32 kRmNoOverlay = 0x40000000;
// This is kRmNoOverlay and kRmDirectColour together, so a render mode carrying it also makes
// ftMaterial_800BF534 refuse the overlay stage.
constexpr u32 kRmAlphaTint = 0x60000000;
constexpr u32 kRmDirectColour = 0x20000000;

// The TEV expression and stage templates and the fields written into copies.
constexpr u32 kExprSize = 24, kStageSize = 116;
namespace expr {
constexpr u32 next = 0x04, value = 0x08, kind = 0x0C, reg = 0x14, format = 0x15;
}
namespace stage {
constexpr u32 id = 0x08, x14 = 0x14, x1C = 0x1C, input_a = 0x20, input_b = 0x24, x28 = 0x28, alpha_b = 0x4C,
              konst = 0x6C, alpha_konst = 0x70;
}
constexpr u32 kNoRegister = 0xFFFFFFFF;

// The fighter's looks.
constexpr FlagBit kRefraction = f::refraction_draw;
constexpr FlagBit kDirectColour = f::part_pass_drawn;
constexpr FlagBit kCustomBlend = f::second_part_pass;
constexpr FlagBit kSecondSubstitute = f::dmg_countdown_b_active;
constexpr FlagBit kReduced = f::reduced_draw;
constexpr FlagBit kIndexedLook = f::load_flag_p;
constexpr u32 kTintBase = f::color_variant_rgba;
constexpr u32 kDirectRgba = f::direct_colour_rgba;
constexpr u32 kTintIndex = f::color_variant;
constexpr u32 kAlphaLevel = f::x061D;
constexpr u32 kNoAlphaLevel = 255;
// Index 0 stands for no tint, so its entry is not read here; index 4, for example, is at 0x6D8 +
// 16 = 0x6E8.
constexpr u32 kTintColours = 0x6D8;  // of ftCommonData: RGBA per tint index

// The active colour-animation record.
namespace colour_anim {
constexpr u32 colour = 0x2C;
constexpr u32 overlay = 0x50;
constexpr FlagBit kHasColour{0x7C, 0x80};
constexpr FlagBit kOverlayA{0x7C, 0x40};
constexpr FlagBit kOverlayB{0x7C, 0x20};
}  // namespace colour_anim

// The class set-up receives a material and a mode but no fighter, so the fighter is taken from the
// global object pointer, which must name the fighter being drawn.
u32 drawn_fighter(Cpu& cpu) {
  return gobj_user_data(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObj_804D7814)));
}
// With both flags set, the substitute looks become tint indices 4 and 5 in ftMaterial_800BF6BC,
// and material_for leaves the material alone.
bool indexed_look(Cpu& cpu, u32 fp) { return flag(cpu, fp, kReduced) && flag(cpu, fp, kIndexedLook); }
bool alpha_level_used(Cpu& cpu, u32 fp) { return rt::read8(cpu, fp + kAlphaLevel) != kNoAlphaLevel; }

// Stops with a report when no colour register was found, which the allocator signals by -1. K
// numbers the call sites within one caller, so a second check in the same function needs its own
// K.
template <u32 Self, u32 K>
void check_register(Cpu& cpu, u32 reg, u32 report, u32 line) {
  if (reg != kNoRegister) return;
  print_from<Self, at::OSReport, K>(cpu, {report});
  call_from<Self, at::__assert, K>(cpu, {text::kSourceFile, line, text::kCondition});
}

// Initialises the class record and then puts ftMaterial_800BF2B8 in its set-up slot. The store has
// to come second, so that it replaces whatever the initialisation leaves there. The slot holds a
// guest address, which is why that function must also be in kPorts.
void ftMaterial_800BF260(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x10);
  call_from<at::ftMaterial_800BF260, at::tulInitClassInfo>(
      cpu, {at::ftMObj, at::tulMObj, text::kLibraryName, text::kClassName, 0x50, 0x20});
  rt::write32(cpu, at::ftMObj + kClassSetup, at::ftMaterial_800BF2B8);
}

// Adds the colour animation's overlay as one TEV stage. It returns the expression built in the
// caller's buffer e, or 0 when no stage was added; the caller hands the result to
// ftMaterial_800BF6BC as the chain of expressions so far, so the buffer must live until that call
// is over.
void ftMaterial_800BF534(Cpu& cpu) {
  constexpr u32 self = at::ftMaterial_800BF534;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 mobj = r.gpr[4];
  const u32 e = r.gpr[5];
  const u32 mode = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 0xA8);
  const u32 s = r.gpr[1] + 0x18;
  const u32 anim = call_from<self, at::ftCo_800C0658>(cpu, {fp});
  // Both overlay flags are needed; with either one clear nothing is set up, and ftCo_8009F75C is
  // not called here.
  if (!flag(cpu, anim, colour_anim::kOverlayA) || !flag(cpu, anim, colour_anim::kOverlayB)) {
    r.gpr[3] = 0;
    return;
  }
  // An overlay that is wanted but ruled out by the render mode or the direct colour is reported
  // through ftCo_8009F75C with 0. The caller, seeing 0 returned, later calls the same function
  // with 1.
  if ((mode & kRmNoOverlay) || flag(cpu, fp, kDirectColour)) {
    call_from<self, at::ftCo_8009F75C>(cpu, {fp, 0});
    r.gpr[3] = 0;
    return;
  }
  rt::guest_memmove(cpu, e, at::ftMaterial_803C6A44, kExprSize);
  const u32 g = call_from<self, at::lbGetFreeColorRegister>(cpu, {0, mobj, 0});
  check_register<self, 0>(cpu, g, text::kNoColourRegister, 240);
  rt::write8(cpu, e + expr::reg, u8(g));
  // The expression holds the address of the overlay colour in the animation record, not a copy of
  // it, and must be filled in before TUL_TExpSetReg gets it.
  rt::write32(cpu, e + expr::value, anim + colour_anim::overlay);
  call_from<self, at::TUL_TExpSetReg>(cpu, {e});
  rt::guest_memmove(cpu, s, at::ftMaterial_803C69D0, kStageSize);
  rt::write32(cpu, s + stage::id, call_from<self, at::TUL_StateAssignTev>(cpu));
  rt::write32(cpu, s + stage::x14, 2);
  rt::write32(cpu, s + stage::x1C, 15);
  rt::write32(cpu, s + stage::input_a, call_from<self, at::lb_8000CC8C>(cpu, {g}));
  rt::write32(cpu, s + stage::input_b, 11);
  rt::write32(cpu, s + stage::x28, 0);
  // Registers 0 to 3 need a constant selector in the stage besides the input chosen above; higher
  // numbers leave the template's value.
  if (i32(g) <= 3) rt::write32(cpu, s + stage::konst, call_from<self, at::lb_8000CCA4>(cpu, {g}));
  call_from<self, at::TUL_SetupTevStage>(cpu, {s});
  r.gpr[3] = e;
}

// The tint of a colour animation laid over the fighter's base tint: each
// channel blended by the animation's alpha, then scaled so that the result
// drawn with its own alpha gives the same colour.
void blend_tint(Cpu& cpu, u32 fp, u32 anim, u32 k) {
  const i32 a1 = rt::read8(cpu, fp + kTintBase + 3);
  const i32 a2 = rt::read8(cpu, anim + colour_anim::colour + 3);
  // The product is 65025, or 255 * 255, just when both alphas are 0. Returning then keeps w from
  // becoming 0: the next largest product, 255 * 254, gives w = 1, so the divisions below are
  // defined.
  const i32 v = (255 - a2) * (255 - a1);
  if (v == 65025) {
    copy_colour(cpu, k, anim + colour_anim::colour);
    return;
  }
  const i32 w = 255 - v / 255;
  // Moves from the base channel towards the animation's by a2 / 255, with integer division cutting
  // towards zero. From 200 to 100 with a2 = 128 the step is -12800 / 255 = -50, giving 150.
  const auto channel = [&](u32 c) {
    const i32 c1 = rt::read8(cpu, fp + kTintBase + c);
    const i32 c2 = rt::read8(cpu, anim + colour_anim::colour + c);
    return c1 + (c2 - c1) * a2 / 255;
  };
  // With a1 = 0, a2 = 128, base red 0 and animation red 200, w is 128 and red is 100. The stored
  // red is 100 * 255 / 128 = 199.
  const i32 red = channel(0);
  rt::write8(cpu, k + 0, u8(red * 255 / w));
  const i32 stored_red = rt::read8(cpu, k + 0);
  // The alpha is worked out from the red byte as stored, so it makes up for that byte's rounding:
  // 100 * 255 / 199 gives 128. A stored red of 0 cannot be divided by, and w takes over.
  rt::write8(cpu, k + 3, u8(stored_red != 0 ? red * 255 / stored_red : w - red));
  rt::write8(cpu, k + 1, u8(channel(1) * 255 / w));
  rt::write8(cpu, k + 2, u8(channel(2) * 255 / w));
}

// Chooses one tint colour and adds a stage that blends it in: register g1 holds the colour and g2
// its alpha as the blend factor. x is the overlay's expression or 0. No stage is added with the
// custom blend, or when neither a tint index, a direct colour nor an animation colour applies.
void ftMaterial_800BF6BC(Cpu& cpu) {
  constexpr u32 self = at::ftMaterial_800BF6BC;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 mobj = r.gpr[4];
  const u32 x = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 0x188);
  const u32 sp = r.gpr[1];
  // The stage copy at 0x1C ends at 0x90, exactly where q begins, and the three alpha bytes at 0x18
  // end before it. Growing either one would overwrite its neighbour.
  const u32 k = sp + 0x168, p = sp + 0xFC, q = sp + 0x90, s = sp + 0x1C, alpha = sp + 0x18;
  if (flag(cpu, fp, kCustomBlend)) return;
  const u32 anim = call_from<self, at::ftCo_800C0658>(cpu, {fp});
  u32 m = rt::read8(cpu, fp + kTintIndex);
  if (indexed_look(cpu, fp)) {
    if (flag(cpu, fp, f::dmg_countdown_a_active))
      m = 4;
    else if (flag(cpu, fp, kSecondSubstitute))
      m = 5;
  }
  // The order sets the priority: direct colour, then tint and animation blended, then the plain
  // tint, then the animation alone. The blend starts from the fighter's own kTintBase colour and
  // not from table entry m, so m matters there just by being nonzero.
  if (flag(cpu, fp, kDirectColour))
    copy_colour(cpu, k, fp + kDirectRgba);
  else if (m != 0 && flag(cpu, anim, colour_anim::kHasColour))
    blend_tint(cpu, fp, anim, k);
  else if (m != 0)
    copy_colour(cpu, k, ft_common_data_address(cpu) + kTintColours + 4 * m);
  else if (flag(cpu, anim, colour_anim::kHasColour))
    copy_colour(cpu, k, anim + colour_anim::colour);
  else
    return;
  rt::guest_memmove(cpu, p, at::ftMaterial_803C6A44, kExprSize);
  const u32 g1 = call_from<self, at::lbGetFreeColorRegister, 0>(cpu, {0, mobj, x});
  check_register<self, 0>(cpu, g1, text::kNoColourRegister, 352);
  rt::write8(cpu, p + expr::reg, u8(g1));
  rt::write32(cpu, p + expr::value, k);
  call_from<self, at::TUL_TExpSetReg, 0>(cpu, {p});
  // Linking p to x before the second request lets the allocator see both expressions in the chain,
  // the tint colour's and the overlay's, when it looks for g2.
  rt::write32(cpu, p + expr::next, x);
  // The first argument depends on g1: for g1 = 2 it is 4, and for g1 = 5 it is 0. The stage has a
  // single colour constant field to share between the two registers.
  const u32 g2 = call_from<self, at::lbGetFreeColorRegister, 1>(cpu, {i32(g1) < 4 ? 4u : 0u, mobj, p});
  check_register<self, 1>(cpu, g2, text::kNoAlphaRegister, 366);
  // A used alpha level adds a second expression, q, for the same register g2, reading the level's
  // byte straight from the fighter. From here p is reused for g2, which is possible because g1 has
  // already been set from it, and its link to x is replaced.
  if (alpha_level_used(cpu, fp)) {
    rt::guest_memmove(cpu, q, at::ftMaterial_803C6A44, kExprSize);
    rt::write8(cpu, q + expr::reg, u8(g2));
    rt::write32(cpu, q + expr::kind, 5);
    rt::write8(cpu, q + expr::format, 3);
    rt::write32(cpu, q + expr::value, fp + kAlphaLevel);
    rt::write32(cpu, p + expr::next, q);
  } else {
    rt::write32(cpu, p + expr::next, 0);
  }
  rt::write8(cpu, p + expr::reg, u8(g2));
  // The tint's alpha is copied to all three colour channels so that g2 can serve as a colour
  // input: a tint alpha of 128 gives 128, 128, 128.
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, alpha + i, rt::read8(cpu, k + 3));
  rt::write32(cpu, p + expr::value, alpha);
  call_from<self, at::TUL_TExpSetReg, 1>(cpu, {p});
  rt::guest_memmove(cpu, s, at::ftMaterial_803C69D0, kStageSize);
  rt::write32(cpu, s + stage::id, call_from<self, at::TUL_StateAssignTev>(cpu));
  rt::write32(cpu, s + stage::input_a, call_from<self, at::lb_8000CC8C, 0>(cpu, {g1}));
  rt::write32(cpu, s + stage::input_b, call_from<self, at::lb_8000CC8C, 1>(cpu, {g2}));
  // One constant field serves both inputs, so g1 gets it first and g2 uses it just when g1 is
  // above 3.
  if (i32(g1) <= 3)
    rt::write32(cpu, s + stage::konst, call_from<self, at::lb_8000CCA4, 0>(cpu, {g1}));
  else if (i32(g2) <= 3)
    rt::write32(cpu, s + stage::konst, call_from<self, at::lb_8000CCA4, 1>(cpu, {g2}));
  // The alpha inputs of the template stay as they are unless an alpha level is in use; g2 then
  // supplies the alpha too, with its own constant field.
  if (alpha_level_used(cpu, fp)) {
    rt::write32(cpu, s + stage::alpha_b, call_from<self, at::lb_8000CD90>(cpu, {g2}));
    if (i32(g2) <= 3) rt::write32(cpu, s + stage::alpha_konst, call_from<self, at::lb_8000CDA8>(cpu, {g2}));
  }
  call_from<self, at::TUL_SetupTevStage>(cpu, {s});
}

// The material every material of the fighter is drawn as, in the metal or
// the second look; none with a direct colour or an indexed look.
u32 material_for(Cpu& cpu, u32 fp, u32 m) {
  if (flag(cpu, fp, kDirectColour) || indexed_look(cpu, fp)) return m;
  if (flag(cpu, fp, f::dmg_countdown_a_active)) return rt::read32(cpu, sda_address(cpu, at::ft_804D6580));
  if (flag(cpu, fp, kSecondSubstitute)) return rt::read32(cpu, sda_address(cpu, at::ft_804D6588));
  return m;
}

// The set-up called for each material of this class: colours and shininess first, then textures,
// the class's own TEV stages, the overlay, the tint and finally the render mode. Stages are
// assigned in call order, so the overlay and tint calls have to follow the class's TEV call. The
// mode argument serves the refraction look alone; otherwise the mode comes from the chosen
// material.
void ftMaterial_800BF2B8(Cpu& cpu) {
  constexpr u32 self = at::ftMaterial_800BF2B8;
  rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const u32 mode = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 0xC0);
  const u32 sp = r.gpr[1];
  const u32 fp = drawn_fighter(cpu);
  if (flag(cpu, fp, kRefraction)) {
    call_from<self, at::lbRefract_80022998>(cpu, {m, mode, rt::read8(cpu, fp + f::x2134)});
    return;
  }
  const u32 u = material_for(cpu, fp, m);
  call_from<self, at::TUL_StateInitTev>(cpu);
  const u32 flags = rt::read32(cpu, u + kMObjRenderMode);
  const u32 c = rt::read32(cpu, u + kMObjColours);
  // The three colours are copied to the frame, and the copy is what set_material_colours receives;
  // the alpha goes separately as a float.
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, sp + 0x8 + 4 * i, rt::read32(cpu, c + 4 * i));
  set_material_colours(cpu, sp + 0x8, f32_at(cpu, c + 0xC));
  if (flags & kRmShininess) {
    r.fpr[1].ps0 = f32_at(cpu, c + 0x10);
    call_from<self, at::TUL_SetMaterialShininess>(cpu);
  }
  // The shadow textures hang behind the material's own for this set-up only.
  const u32 head = sp + 0xA0;
  // The list head is kept in guest memory so that p can point at it or at a texture's next field
  // alike. An empty texture list then needs no special case: the shadows are written to the head
  // itself.
  rt::write32(cpu, head, rt::read32(cpu, u + kMObjTextures));
  u32 hook = 0;
  if ((flags & kRmShadows) && rt::read32(cpu, sda_address(cpu, at::tobj_shadows)) != 0) {
    u32 p = head;
    while (rt::read32(cpu, p) != 0) p = rt::read32(cpu, p) + kTobjNext;
    rt::write32(cpu, p, rt::read32(cpu, sda_address(cpu, at::tobj_shadows)));
    hook = p;
  }
  // The toon texture goes in front of the list, and only if it has an image. Its next field is
  // rewritten each time it is put there.
  if (flags & kRmToon) {
    const u32 toon = rt::read32(cpu, sda_address(cpu, at::tobj_toon));
    if (toon != 0 && rt::read32(cpu, toon + kTobjImage) != 0) {
      rt::write32(cpu, toon + kTobjNext, rt::read32(cpu, head));
      rt::write32(cpu, head, toon);
    }
  }
  call_from<self, at::TUL_TObjSetup>(cpu, {rt::read32(cpu, head)});
  call_from<self, at::TUL_TObjSetupTextureCoordGen>(cpu, {rt::read32(cpu, head)});
  set_args(cpu, {u, rt::read32(cpu, head), flags});
  // The TEV slot is read from the class of u, not of m, and the call takes its arguments from the
  // registers that set_args has just filled, so no other call may come between.
  call_pointer_from<self>(cpu, rt::read32(cpu, rt::read32(cpu, u) + kClassTev));
  // The alpha bits have to be in the mode before the overlay call, since they include kRmNoOverlay
  // and so turn the overlay off.
  u32 render = alpha_level_used(cpu, fp) ? flags | kRmAlphaTint : flags;
  const u32 overlay = call_from<self, at::ftMaterial_800BF534>(cpu, {fp, u, sp + 0x34, render});
  call_from<self, at::ftMaterial_800BF6BC>(cpu, {fp, u, overlay});
  if (flag(cpu, fp, kDirectColour) && !flag(cpu, fp, kCustomBlend)) render |= kRmDirectColour;
  u32 pe = 0;
  // The custom blend builds its own 12-byte pixel record in the frame. The pairs are offset and
  // value, and cover offsets 0 to 11 once each, so no byte is left unset; the record ends at 0x34,
  // where the overlay expression starts.
  if (flag(cpu, fp, kCustomBlend) && !alpha_level_used(cpu, fp)) {
    pe = sp + 0x28;
    constexpr u8 kOrder[12][2] = {{0, 0x38}, {3, 0}, {4, 0}, {5, 4}, {6, 5}, {7, 15},
                                  {8, 3},    {9, 7}, {1, 0}, {10, 0}, {11, 7}, {2, 0}};
    for (const auto& b : kOrder) rt::write8(cpu, pe + b[0], b[1]);
  } else {
    pe = rt::read32(cpu, u + kMObjPe);
  }
  call_from<self, at::TUL_SetupRenderModeWithCustomPE>(cpu, {render, pe});
  if (overlay == 0) call_from<self, at::ftCo_8009F75C>(cpu, {fp, 1});
  // Cuts the shadow textures off the material again. If they stayed, the next set-up would walk to
  // their end and link them behind themselves, leaving a list without an end.
  if (hook != 0) rt::write32(cpu, hook, 0);
}

// Writes the colour that r4 points at into each material of the model, over the 4 bytes at offset
// 4 of its colours. Display objects without a material, and materials without colours, are passed
// over. The change stays in the materials after the call.
void ftMaterial_800BFB4C(Cpu& cpu) {
  constexpr u32 self = at::ftMaterial_800BFB4C;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 colour = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  i32 depth = 0;
  for (u32 j = gobj_object(cpu, gobj); j != 0;) {
    for (u32 d = call_from<self, at::TUL_JObjGetDObj>(cpu, {j}); d != 0; d = rt::read32(cpu, d + 0x4)) {
      const u32 material = rt::read32(cpu, d + 0x8);
      if (material == 0) continue;
      const u32 colours = rt::read32(cpu, material + kMObjColours);
      if (colours != 0) copy_colour(cpu, colours + 0x4, colour);
    }
    const u32 flags = call_from<self, at::TUL_JObjGetFlags>(cpu, {j});
    // depth carries the walk's state from joint to joint, so it must start at 0 and stay outside
    // the loop.
    j = next_joint_in_walk(cpu, j, flags, depth);
  }
}

// Just ftMaterial_800BF534 is declared as returning r3, and it therefore sets r3 on each of its
// ways out.
constexpr game::Port kPorts[] = {
    {at::ftMaterial_800BF260, ftMaterial_800BF260, rt::return_kind::none},
    {at::ftMaterial_800BF2B8, ftMaterial_800BF2B8, rt::return_kind::none},
    {at::ftMaterial_800BF534, ftMaterial_800BF534, rt::return_kind::r3},
    {at::ftMaterial_800BF6BC, ftMaterial_800BF6BC, rt::return_kind::none},
    {at::ftMaterial_800BFB4C, ftMaterial_800BFB4C, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftmaterial
