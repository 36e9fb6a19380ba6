// Materials: loading from model descriptions, colours and render-mode flags,
// animation, the TEV expression built from the render mode, the colours and
// the textures (with the engine-wide shadow and toon textures borrowed for
// the call), its compilation and the per-draw set-up.
#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/tul_mobj.h"
#include "game/records/tul_texp.h"
#include "game/records/tul_tobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/class_record.h"
#include "game/shared/class_slots.h"
#include "game/shared/colour_byte.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "game/shared/material_setup_steps.h"
#include "game/shared/obj_reference.h"
#include "game/shared/pool_object.h"
#include "game/shared/saved_registers.h"
#include "game/shared/texp_inputs.h"
#include "game/shared/texture_chain_ports.h"

namespace korv::game::tu::u_tulcore_baselib_mobj {
namespace {

namespace at {
// Guest addresses of routines and data. A routine's constant serves as a call target, as the
// Caller tag of the calls it makes, and, if it is ported here, as the address its kPorts entry is
// registered under.
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjRemoveAnimAll = 0x8035E560;
constexpr u32 TUL_TObjAddAnimAll = 0x8035E708;
constexpr u32 TUL_TObjReqAnimAllByFlags = 0x8035E760;
constexpr u32 TUL_TObjAnimAll = 0x8035EBA0;
constexpr u32 TUL_TObjLoadDesc = 0x8035ED28;
constexpr u32 TUL_TObjSetupTextureCoordGen = 0x8035F418;
constexpr u32 TUL_TObjSetupVolatileTev = 0x8035F6B4;
constexpr u32 TUL_TObjAssignResources = 0x803606F0;
constexpr u32 TUL_TObjSetup = 0x80360950;
constexpr u32 TUL_TObjRemoveAll = 0x80361100;
constexpr u32 TUL_SetupRenderModeWithCustomPE = 0x8036190C;
constexpr u32 TUL_SetMaterialShininess = 0x80361A64;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_MObjSetCurrent = 0x80362D30;
constexpr u32 TUL_MObjSetFlags = 0x80362D38;
constexpr u32 TUL_MObjClearFlags = 0x80362D50;
constexpr u32 TUL_MObjRemoveAnimByFlags = 0x80362D68;
constexpr u32 TUL_MObjAddAnim = 0x80362DC8;
constexpr u32 TUL_MObjReqAnimByFlags = 0x80362E30;
constexpr u32 TUL_MObjReqAnim = 0x80362E98;
constexpr u32 MObjUpdateFunc = 0x80362EEC;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 MObjLoad = 0x80363144;
constexpr u32 TUL_MObjLoadDesc = 0x803631E4;
constexpr u32 MObjMakeTExp = 0x80363284;
constexpr u32 TUL_MObjCompileTev = 0x8036388C;
constexpr u32 MObjSetupTev = 0x803639AC;
constexpr u32 TUL_MObjSetup = 0x80363A24;
constexpr u32 TUL_MObjUnset = 0x80363B68;
constexpr u32 TUL_MObjSetToonTextureImage = 0x80363B8C;
constexpr u32 TUL_MObjSetDiffuseColor = 0x80363C10;
constexpr u32 TUL_MObjSetAlpha = 0x80363C2C;
constexpr u32 TUL_MObjGetTObj = 0x80363C38;
constexpr u32 TUL_MObjRemove = 0x80363C50;
constexpr u32 TUL_MObjAlloc = 0x80363CA4;
constexpr u32 TUL_MaterialAlloc = 0x80363D00;
constexpr u32 TUL_MObjAddShadowTexture = 0x80363D60;
constexpr u32 TUL_MObjDeleteShadowTexture = 0x80363DC4;
constexpr u32 MObjRelease = 0x80363E28;
constexpr u32 MObjAmnesia = 0x80363EC4;
constexpr u32 MObjInfoInit = 0x80363F28;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 tulAllocMemPiece = 0x80381FA8;
constexpr u32 tulFreeMemPiece = 0x8038216C;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 TUL_TExpGetType = 0x80382C00;
constexpr u32 TUL_TExpFreeList = 0x80382DDC;
constexpr u32 TUL_TExpTev = 0x803830FC;
constexpr u32 TUL_TExpCnst = 0x803831BC;
constexpr u32 TUL_TExpColorOp = 0x803832D0;
constexpr u32 TUL_TExpAlphaOp = 0x803833AC;
constexpr u32 TUL_TExpColorIn = 0x80383A64;
constexpr u32 TUL_TExpAlphaIn = 0x80383F50;
constexpr u32 TUL_TExpOrder = 0x80384050;
constexpr u32 TUL_TExpSetupTev = 0x80385448;
constexpr u32 TUL_TExpCompile = 0x803854B4;
constexpr u32 TUL_TExpFreeTevDesc = 0x80385758;
constexpr u32 __assert = 0x80388220;
constexpr u32 tulMObj = 0x80405E28;
constexpr u32 mobj_tev_expression = 0x80405ED4;
constexpr u32 tobj_toon_desc = 0x80405EE4;
constexpr u32 toon_failure_format = 0x80405F40;
constexpr u32 toon_expression = 0x80405F60;
constexpr u32 mobj_library_name = 0x80405F90;
constexpr u32 mobj_class_name = 0x80405FA8;
constexpr u32 mobj_alloc_expression = 0x80405FAC;
constexpr u32 tulClass = 0x80407590;
constexpr u32 mobj_file = 0x804D5CE0;
constexpr u32 mobj_list_expression = 0x804D5CF0;
constexpr u32 material_alloc_expression = 0x804D5CF8;
constexpr u32 shadow_expression = 0x804D5CFC;
constexpr u32 default_class = 0x804D7618;
constexpr u32 current_mobj = 0x804D761C;
constexpr u32 tobj_toon = 0x804D7620;
constexpr u32 tobj_shadows = 0x804D7624;
constexpr u32 material_default_alpha = 0x804DE430;
}  // namespace at

namespace mobj = tul_mobj;
namespace material = tul_material;
namespace tobj = tul_tobj;
namespace texp = tul_texp;
namespace info = tul_class_info;

// The material class's own slots.
constexpr u32 kSetupSlot = 0x3C;
// The class's slots are consecutive words of the class record. The last one, kUnsetSlot at 0x4C,
// ends at 0x50, which is the 80 bytes of kRecordSize, so another slot would need a larger record.
constexpr u32 kLoadSlot = 0x40;
constexpr u32 kMakeTExpSlot = 0x44;
constexpr u32 kSetupTevSlot = 0x48;
constexpr u32 kUnsetSlot = 0x4C;
constexpr u32 kRecordSize = 80;
constexpr u32 kPeDescSize = 12;

// Animation kinds.
constexpr u32 kOwnAnim = 0x4;
constexpr u32 kTextureAnim = 0x10;
// The low eleven bits, which include both kOwnAnim (0x4) and kTextureAnim (0x10).
constexpr u32 kAllKinds = 0x7FF;

// The TUL_TObjDesc field the toon texture's image goes to.
constexpr u32 kDescImage = 0x4C;
// The pixel-engine description's reference and destination-alpha bytes.
constexpr u32 kPeRef0 = 1;

// Reads guest memory on every call and caches nothing, so a value fetched after a guest call shows
// what that call changed. The offset is added without a test for m = 0; callers that accept 0 test
// it first.
u32 field(Cpu& cpu, u32 m, u32 offset) { return word(cpu, m + offset); }
void mobj_assert(Cpu& cpu, u32 line, u32 expression) { call___assert(cpu, at::mobj_file, line, expression); }

// Stores the bare address: no reference is taken here, and 0 is stored like any other value.
void TUL_MObjSetCurrent(Cpu& cpu) { rt::write32(cpu, at::current_mobj, cpu.regs.gpr[3]); }

// Touches nothing but the render mode word. TUL_MObjSetup reads that word at every draw, but
// MObjMakeTExp reads kBaseRaster, kLit and kSpecular only while the expression is built, so a
// change to those bits reaches the stages only after another TUL_MObjCompileTev.
void TUL_MObjSetFlags(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  if (m != 0) rt::write32(cpu, m + mobj::render_mode, field(cpu, m, mobj::render_mode) | cpu.regs.gpr[4]);
}

// Clears the given bits and keeps the others: mode 0x0C with flags 0x04 leaves 0x08. The compiled
// stages are not rebuilt here either.
void TUL_MObjClearFlags(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  if (m != 0) rt::write32(cpu, m + mobj::render_mode, field(cpu, m, mobj::render_mode) & ~cpu.regs.gpr[4]);
}

void TUL_MObjRemoveAnimByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TUL_MObjRemoveAnimByFlags;
  const u32 m = cpu.regs.gpr[3];
  const u32 flags = cpu.regs.gpr[4];
  if (m == 0) return;
  // The word is zeroed after the removal so that TUL_MObjAddAnim and MObjRelease do not hand the
  // same animation to TUL_AObjRemove a second time.
  if (flags & kOwnAnim) {
    call_from<Caller, at::TUL_AObjRemove>(cpu, {field(cpu, m, mobj::aobj)});
    rt::write32(cpu, m + mobj::aobj, 0);
  }
  if (flags & kTextureAnim) call_from<Caller, at::TUL_TObjRemoveAnimAll>(cpu, {field(cpu, m, mobj::tobj)});
}

// The material animation is replaced; the texture animations are added.
void TUL_MObjAddAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TUL_MObjAddAnim;
  const u32 m = cpu.regs.gpr[3];
  const u32 anim = cpu.regs.gpr[4];
  // With no animation description the material keeps the animation it has; this is not a way to
  // remove one.
  if (m == 0 || anim == 0) return;
  // The old animation must go before the next line overwrites the word, since this is the
  // material's pointer to it.
  if (field(cpu, m, mobj::aobj) != 0) call_from<Caller, at::TUL_AObjRemove>(cpu, {field(cpu, m, mobj::aobj)});
  // The description holds the material's animation at 0x04 and the texture animations at 0x08. The
  // texture call is given the whole chain and decides there what belongs to which texture.
  rt::write32(cpu, m + mobj::aobj, call_from<Caller, at::TUL_AObjLoadDesc>(cpu, {word(cpu, anim + 0x04)}));
  call_from<Caller, at::TUL_TObjAddAnimAll>(cpu, {field(cpu, m, mobj::tobj), word(cpu, anim + 0x08)});
}

// The material's own animation when the kinds ask for it; the textures
// choose by the kinds themselves.
template <u32 Caller>
void request(Cpu& cpu, u32 m, u32 kinds, f64 f) {
  // f goes into both halves of the paired register, as a single-precision load does on this
  // processor.
  if (kinds & kOwnAnim) {
    cpu.regs.fpr[1] = {f, f};
    call_from<Caller, at::TUL_AObjReqAnim>(cpu, {field(cpu, m, mobj::aobj)});
  }
  // f1 is loaded again because it is a volatile register that the call above may have changed. The
  // texture call is made whatever the kinds are, with the full mask passed on.
  cpu.regs.fpr[1] = {f, f};
  call_from<Caller, at::TUL_TObjReqAnimAllByFlags>(cpu, {field(cpu, m, mobj::tobj), kinds});
}

void TUL_MObjReqAnimByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 m = cpu.regs.gpr[3];
  // The kinds in r4 and the frame in f1 are read as arguments, before request makes its first
  // guest call and can lose them.
  if (m != 0) request<at::TUL_MObjReqAnimByFlags>(cpu, m, cpu.regs.gpr[4], float_argument(cpu.regs.fpr[1].ps0));
}

void TUL_MObjReqAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 m = cpu.regs.gpr[3];
  // kAllKinds contains kOwnAnim, so the material's own animation is requested here along with the
  // textures'.
  if (m != 0) request<at::TUL_MObjReqAnim>(cpu, m, kAllKinds, float_argument(cpu.regs.fpr[1].ps0));
}

// Tracks 1-9: ambient, diffuse and specular RGB; 10: alpha as 1 - value;
// 11-13: the pixel-engine references and destination alpha, when the
// material has its own pixel-engine description.
void MObjUpdateFunc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 m = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5];
  // The subtraction is unsigned, so one comparison checks both ends: type 0 wraps to 0xFFFFFFFF
  // and is refused, 13 gives 12 and passes, 14 gives 13 and is refused.
  if (m == 0 || type - 1 > 12) return;
  if (type <= 10) {
    // Each colour takes four bytes, of which the tracks write the first three. Type 6 gives 5 / 3
    // = 1 and 5 % 3 = 2, so byte 6, the blue of the second colour; type 9 gives byte 10. Bytes 3,
    // 7 and 11 are left alone.
    const u32 colours = field(cpu, m, mobj::material);
    const f64 v = f32_at(cpu, value);
    // r5 is the address of the value, not the value. For alpha a value of 0.25 stores 0.75, with
    // no clamping, while the colour tracks go through colour_byte.
    if (type == 10)
      store_f32(cpu, colours + material::alpha, ppc::fsubs(1.0, v));
    else
      rt::write8(cpu, colours + 4 * ((type - 1) / 3) + (type - 1) % 3, colour_byte(v));
    return;
  }
  if (field(cpu, m, mobj::pe_desc) == 0) return;
  const u32 pe = field(cpu, m, mobj::pe_desc);
  // Types 11, 12 and 13 write bytes 1, 2 and 3; byte 0 of the description is untouched. The write
  // goes to the copy made by MObjLoad, so the model description keeps its own values.
  rt::write8(cpu, pe + kPeRef0 + (type - 11), colour_byte(f32_at(cpu, value)));
}

// The material animation with the update function's address formed as the
// guest forms it in r4, then the texture animations; r31 holds the material.
void TUL_MObjAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 24, 31, 20);
  // r31 is callee-saved, so the material survives both guest calls; the frame restores the
  // caller's r31 at the end.
  r.gpr[31] = ppc::record(r, r.gpr[3]);
  if (r.gpr[31] != 0) {
    // 0x80360000 + 12012 (0x2EEC) is 0x80362EEC, the address of MObjUpdateFunc. r5 has to be
    // formed before r4 is reused for the material, which the interpreter passes on as the object
    // to update.
    r.gpr[4] = 0x80360000;
    r.gpr[3] = rt::read32(cpu, r.gpr[31] + mobj::aobj);
    r.gpr[5] = r.gpr[4] + 12012;
    r.gpr[4] = r.gpr[31];
    call_guest_at_bl<at::TUL_MObjAnim, at::TUL_AObjInterpretAnim>(cpu);
    r.gpr[3] = rt::read32(cpu, r.gpr[31] + mobj::tobj);
    call_guest_at_bl<at::TUL_MObjAnim, at::TUL_TObjAnimAll>(cpu);
  }
  leave_saved_frame(cpu, frame);
}

// The load slot of tulMObj; r31 holds the material, r30 the description.
void MObjLoad(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 24, 30, 16);
  r.gpr[31] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  // Words of the description used here: render mode at 0x04, textures at 0x08, colours at 0x0C and
  // the pixel-engine description at 0x14. The word at 0x00 is the class name, which
  // TUL_MObjLoadDesc has already used.
  r.gpr[0] = rt::read32(cpu, r.gpr[30] + 0x04);
  rt::write32(cpu, r.gpr[31] + mobj::render_mode, r.gpr[0]);
  r.gpr[3] = rt::read32(cpu, r.gpr[30] + 0x08);
  call_guest_at_bl<at::MObjLoad, at::TUL_TObjLoadDesc>(cpu);
  rt::write32(cpu, r.gpr[31] + mobj::tobj, r.gpr[3]);
  call_guest_at_bl<at::MObjLoad, at::TUL_MaterialAlloc>(cpu);
  rt::write32(cpu, r.gpr[31] + mobj::material, r.gpr[3]);
  // The material gets its own copy of the colours, so animation and the colour setters do not
  // alter the description. The copy covers the whole record, including the default alpha that
  // TUL_MaterialAlloc has just stored.
  r.gpr[3] = rt::read32(cpu, r.gpr[31] + mobj::material);
  r.gpr[4] = rt::read32(cpu, r.gpr[30] + 0x0C);
  r.gpr[5] = material::kSize;
  call_guest_at_bl<at::MObjLoad, at::memcpy, 0>(cpu);
  // Every material loaded here gets the kToon bits, whatever its description says. They are in the
  // mode that borrow_toon receives until TUL_MObjClearFlags takes them away.
  r.gpr[0] = rt::read32(cpu, r.gpr[31] + mobj::render_mode) | mobj::kToon;
  rt::write32(cpu, r.gpr[31] + mobj::render_mode, r.gpr[0]);
  r.gpr[0] = rt::read32(cpu, r.gpr[30] + 0x14);
  // Sets the guest's condition field as the original compare would; the branch below tests r0
  // itself.
  ppc::cmplw(r, 0, r.gpr[0], 0);
  if (r.gpr[0] != 0) {
    // The pixel-engine description is copied too, into a piece of its own that MObjRelease gives
    // back with the same size.
    r.gpr[3] = kPeDescSize;
    call_guest_at_bl<at::MObjLoad, at::tulAllocMemPiece>(cpu);
    rt::write32(cpu, r.gpr[31] + mobj::pe_desc, r.gpr[3]);
    r.gpr[3] = rt::read32(cpu, r.gpr[31] + mobj::pe_desc);
    r.gpr[4] = rt::read32(cpu, r.gpr[30] + 0x14);
    r.gpr[5] = kPeDescSize;
    call_guest_at_bl<at::MObjLoad, at::memcpy, 1>(cpu);
  }
  // A loaded material starts without an animation; TUL_MObjAddAnim tests this word to see whether
  // there is one to remove.
  r.gpr[0] = 0;
  rt::write32(cpu, r.gpr[31] + mobj::aobj, r.gpr[0]);
  // The slot's own result is 0. TUL_MObjLoadDesc does not use it and returns the material.
  r.gpr[3] = 0;
  leave_saved_frame(cpu, frame);
}

void TUL_MObjLoadDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TUL_MObjLoadDesc;
  const u32 desc = cpu.regs.gpr[3];
  // r3 still holds the 0 that came in, so a missing description gives a null material without an
  // assertion.
  if (desc == 0) return;
  const u32 name = word(cpu, desc);
  // An unnamed class and a name the search does not find are treated alike: both leave cls at 0
  // and go to TUL_MObjAlloc, which applies the default class. A class that is found bypasses that
  // default.
  const u32 cls = name != 0 ? call_from<Caller, at::tulSearchClassInfo>(cpu, {name}) : 0;
  u32 m = 0;
  if (cls != 0) {
    m = call_from<Caller, at::tulNew>(cpu, {cls});
    if (m == 0) mobj_assert(cpu, 353, at::mobj_alloc_expression);
  } else {
    m = call_from<Caller, at::TUL_MObjAlloc>(cpu);
  }
  // Loading goes through the object's slot so that a derived class can supply its own. Compiling
  // must come after it, because it reads the render mode, textures and colours that the load
  // stores.
  call_object_slot(cpu, m, kLoadSlot, {m, desc});
  call_from<Caller, at::TUL_MObjCompileTev>(cpu, {m});
  // The calls above have overwritten r3, so the material is put back as the result.
  cpu.regs.gpr[3] = m;
}

// A stage's operation: add, no bias, scale 1, clamped.
template <u32 Op, u32 K>
void plain_op(Cpu& cpu, u32 stage) {
  // K tells apart the calls that MObjMakeTExp makes to the same routine. Each callee has its own
  // numbering from 0, in the order the calls appear, so a new call needs a number its callee does
  // not use yet.
  call_from<at::MObjMakeTExp, Op, K>(cpu, {stage, 0, 0, 0, 1});
}

template <u32 K>
void colour_op(Cpu& cpu, u32 stage) {
  plain_op<at::TUL_TExpColorOp, K>(cpu, stage);
}
template <u32 K>
void alpha_op(Cpu& cpu, u32 stage) {
  plain_op<at::TUL_TExpAlphaOp, K>(cpu, stage);
}
// A stage gives d + (1 - c) * a + c * b, clamped. MObjMakeTExp uses three forms: (0, 0, 0, x)
// passes x through, (0, x, y, 0) multiplies, so 0.5 and 0.5 give 0.25, and (x, 0, 0, y) adds, so
// 0.7 and 0.5 clamp to 1.
template <u32 K>
void colour_in(Cpu& cpu, u32 stage, TExpInput a, TExpInput b, TExpInput c, TExpInput d) {
  set_texp_inputs<at::MObjMakeTExp, at::TUL_TExpColorIn, K>(cpu, stage, a, b, c, d);
}
// The same formula for alpha. A stage's colour and alpha inputs are independent, so one stage can
// multiply its colour by a texture and its alpha by the raster value.
template <u32 K>
void alpha_in(Cpu& cpu, u32 stage, TExpInput a, TExpInput b, TExpInput c, TExpInput d) {
  set_texp_inputs<at::MObjMakeTExp, at::TUL_TExpAlphaIn, K>(cpu, stage, a, b, c, d);
}
// list is the address of the list head, not its value. The nodes made with it are what
// TUL_MObjCompileTev and MObjRelease later free through the material's texp_list.
template <u32 K>
u32 new_stage(Cpu& cpu, u32 list) {
  return call_from<at::MObjMakeTExp, at::TUL_TExpTev, K>(cpu, {list});
}
// A texture of 0 means the stage samples none. The stages here use channel 4 for base and lit
// values and channel 5 for the specular one.
template <u32 K>
void order(Cpu& cpu, u32 stage, u32 texture, u32 channel) {
  call_from<at::MObjMakeTExp, at::TUL_TExpOrder, K>(cpu, {stage, texture, channel});
}
// value is an address inside the material record, not the number itself. The RGB constants pass
// component 0 and the alpha scalar passes component 3.
template <u32 K>
u32 constant(Cpu& cpu, u32 value, u32 component, u32 kind, u32 list) {
  return call_from<at::MObjMakeTExp, at::TUL_TExpCnst, K>(cpu, {value, component, kind, list});
}

// The light-map pass of one class: each drawn texture of the class adds its
// stage through its class's make_texp slot, reading and replacing the
// colour and alpha expressions in the frame.
void light_map_pass(Cpu& cpu, u32 first, u32 bits, u32 pass, u32 exclusion, u32 colour, u32 alpha, u32 list) {
  for (u32 t = first; t != 0; t = word(cpu, t + tobj::next)) {
    // One matching bit is enough, so bits 0x50 accepts a texture with 0x40 or 0x10. Map numbers
    // must have been assigned already, which is why TUL_MObjCompileTev calls
    // TUL_TObjAssignResources before the make_texp slot.
    if (!(word(cpu, t + tobj::flags) & bits) || word(cpu, t + tobj::texture_map_id) == tobj::kNoMap) continue;
    // colour and alpha are the addresses of the frame words. Each texture therefore builds on what
    // the one before it left there, and the order of the chain is the order of the stages.
    call_object_slot(cpu, t, kMakeTExpSlot, {t, pass, exclusion, colour, alpha, list});
  }
}

// The make_texp slot of tulMObj: base colour and alpha, the light maps, the
// lit and specular terms, the last light maps, and one joining stage when
// colour and alpha did not end in the same stage.
void MObjMakeTExp(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 m = cpu.regs.gpr[3];
  const u32 first = cpu.regs.gpr[4];
  const u32 list = cpu.regs.gpr[5];
  // These four words live in the guest frame, not in host variables, because the textures'
  // make_texp slots receive their addresses and write to them.
  const u32 sp = cpu.regs.gpr[1];
  const u32 alpha = sp + 0x30;
  const u32 final_colour = sp + 0x34;
  const u32 specular = sp + 0x38;
  const u32 colour = sp + 0x3C;
  constexpr TExpInput kZero{texp::kSelZero, 0};
  // These read the frame word when they are called, so each use sees the newest expression,
  // including one a texture's slot has just stored.
  const auto rgb = [&](u32 slot) { return TExpInput{texp::kSelRgb, word(cpu, slot)}; };
  const auto a_of = [&](u32 slot) { return TExpInput{texp::kSelA, word(cpu, slot)}; };
  const auto mode = [&] { return field(cpu, m, mobj::render_mode); };
  if (list == 0) mobj_assert(cpu, 416, at::mobj_list_expression);
  // The head is emptied without freeing anything; TUL_MObjCompileTev has released the previous
  // list before it gets here.
  rt::write32(cpu, list, 0);
  u32 toon = 0;
  // The whole chain is walked without stopping at a match, so if several textures have toon
  // coordinates the last one is used.
  for (u32 t = first; t != 0; t = word(cpu, t + tobj::next))
    if ((word(cpu, t + tobj::flags) & tobj::kCoordMask) == tobj::kCoordToon) toon = t;
  u32 stage = 0;
  // The base comes from the raster value for both colour and alpha, or else from the material's
  // diffuse colour and alpha as constants.
  if (mode() & mobj::kBaseRaster) {
    stage = new_stage<0>(cpu, list);
    order<0>(cpu, stage, 0, 4);
    colour_op<0>(cpu, stage);
    colour_in<0>(cpu, stage, kZero, kZero, kZero, {texp::kSelRgb, texp::kRaster});
    alpha_op<0>(cpu, stage);
    alpha_in<0>(cpu, stage, kZero, kZero, kZero, {texp::kSelA, texp::kRaster});
  } else {
    const u32 cd = constant<0>(cpu, field(cpu, m, mobj::material) + material::diffuse, texp::kSelRgb, 0, list);
    const u32 ca = constant<1>(cpu, field(cpu, m, mobj::material) + material::alpha, texp::kSelScalar, 3, list);
    stage = new_stage<1>(cpu, list);
    colour_op<1>(cpu, stage);
    colour_in<1>(cpu, stage, kZero, kZero, kZero, {texp::kSelRgb, cd});
    alpha_op<1>(cpu, stage);
    alpha_in<1>(cpu, stage, kZero, kZero, kZero, {texp::kSelScalar, ca});
  }
  // Colour and alpha start in the same stage and may part later, when a step replaces just one of
  // them.
  rt::write32(cpu, colour, stage);
  rt::write32(cpu, alpha, stage);
  light_map_pass(cpu, first, 0x50, 0x50, 0, colour, alpha, list);
  if (mode() & mobj::kLit) {
    stage = new_stage<2>(cpu, list);
    // A toon texture takes the place of the raster colour as the light factor. Alpha is multiplied
    // by the raster alpha in both cases, so the toon stage is ordered with channel 4 as well as
    // with its texture.
    if (toon != 0) {
      order<1>(cpu, stage, toon, 4);
      colour_op<2>(cpu, stage);
      colour_in<2>(cpu, stage, kZero, rgb(colour), {texp::kSelRgb, texp::kTexture}, kZero);
    } else {
      order<2>(cpu, stage, 0, 4);
      colour_op<3>(cpu, stage);
      colour_in<3>(cpu, stage, kZero, rgb(colour), {texp::kSelRgb, texp::kRaster}, kZero);
    }
    // The word is replaced only after the stage's inputs have read the old expression; storing
    // first would make the stage its own input.
    rt::write32(cpu, colour, stage);
    alpha_op<2>(cpu, stage);
    alpha_in<2>(cpu, stage, kZero, a_of(alpha), {texp::kSelA, texp::kRaster}, kZero);
    rt::write32(cpu, alpha, stage);
  }
  // The exclusion holds the bits of the passes already run. It becomes 0x70 (0x50 | 0x20) only if
  // the specular pass ran; otherwise a texture marked both 0x20 and 0x80 would be excluded from
  // the last pass without having had an earlier one.
  u32 last_exclusion = 0x50;
  if (mode() & mobj::kSpecular) {
    // The specular term is built apart from the base colour: the constant, then its light maps,
    // then a multiplication by the raster colour of channel 5. The light maps share the alpha word
    // with the base, so they can still change alpha.
    const u32 cs = constant<2>(cpu, field(cpu, m, mobj::material) + material::specular, texp::kSelRgb, 0, list);
    const u32 s1 = new_stage<3>(cpu, list);
    colour_op<4>(cpu, s1);
    colour_in<4>(cpu, s1, kZero, kZero, kZero, {texp::kSelRgb, cs});
    rt::write32(cpu, specular, s1);
    light_map_pass(cpu, first, 0x20, 0x20, 0x50, specular, alpha, list);
    const u32 s2 = new_stage<4>(cpu, list);
    order<3>(cpu, s2, 0, 5);
    colour_op<5>(cpu, s2);
    colour_in<5>(cpu, s2, kZero, rgb(specular), {texp::kSelRgb, texp::kRaster}, kZero);
    rt::write32(cpu, specular, s2);
    // Adds the specular term to the colour so far: (1 - 0) * specular + colour, so 0.3 and 0.5
    // give 0.8.
    const u32 s3 = new_stage<5>(cpu, list);
    colour_op<6>(cpu, s3);
    colour_in<6>(cpu, s3, rgb(specular), kZero, kZero, rgb(colour));
    rt::write32(cpu, colour, s3);
    last_exclusion = 0x70;
  }
  // The last light maps work on a word of their own, which starts from the lit colour, so they
  // come after the specular sum and are not multiplied by the light.
  rt::write32(cpu, final_colour, word(cpu, colour));
  light_map_pass(cpu, first, 0x80, 0x80, last_exclusion, final_colour, alpha, list);
  // One stage has to be returned for both results. With kLit and no light maps, colour and alpha
  // both end in the lit stage and it is returned as it is. With kSpecular and no light maps,
  // colour ends in the adding stage and alpha in an earlier one, so the joining stage below is
  // needed.
  if (word(cpu, final_colour) == word(cpu, alpha) &&
      call_from<at::MObjMakeTExp, at::TUL_TExpGetType, 0>(cpu, {word(cpu, final_colour)}) == texp::kKindTev &&
      call_from<at::MObjMakeTExp, at::TUL_TExpGetType, 1>(cpu, {word(cpu, alpha)}) == texp::kKindTev) {
    cpu.regs.gpr[3] = word(cpu, final_colour);
    return;
  }
  stage = new_stage<6>(cpu, list);
  colour_op<7>(cpu, stage);
  colour_in<7>(cpu, stage, kZero, kZero, kZero, rgb(final_colour));
  alpha_op<3>(cpu, stage);
  alpha_in<3>(cpu, stage, kZero, kZero, kZero, a_of(alpha));
  cpu.regs.gpr[3] = stage;
}

void TUL_MObjCompileTev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TUL_MObjCompileTev;
  const u32 m = cpu.regs.gpr[3];
  if (m == 0) return;
  // The results of an earlier compilation are freed first, and their words cleared, so compiling
  // again does not leak them or leave the material pointing at freed data.
  if (field(cpu, m, mobj::tev_desc) != 0) {
    call_from<Caller, at::TUL_TExpFreeTevDesc>(cpu, {field(cpu, m, mobj::tev_desc)});
    rt::write32(cpu, m + mobj::tev_desc, 0);
  }
  if (field(cpu, m, mobj::texp_list) != 0) {
    call_from<Caller, at::TUL_TExpFreeList>(cpu, {field(cpu, m, mobj::texp_list), texp::kKindAll, 1});
    rt::write32(cpu, m + mobj::texp_list, 0);
  }
  // The head of the chain is kept in the guest frame because the borrowing helpers take its
  // address and can change it; it is read again after both have run.
  const u32 working = cpu.regs.gpr[1] + 0x0C;
  rt::write32(cpu, working, field(cpu, m, mobj::tobj));
  // The shadow and toon textures are shared by all materials, so they are linked in only for this
  // call. The tail is what give_back needs to undo that, and a return added between here and there
  // would leave them linked.
  const u32 tail = borrow_shadows(cpu, working, field(cpu, m, mobj::render_mode));
  borrow_toon(cpu, working, field(cpu, m, mobj::render_mode));
  call_from<Caller, at::TUL_TObjAssignResources>(cpu, {word(cpu, working)});
  call_object_slot(cpu, m, kMakeTExpSlot, {m, word(cpu, working), m + mobj::texp_list});
  // r3 still holds the root expression returned by the make_texp slot, so no other guest call may
  // come between. The two addresses let the compiler store the stage description and update the
  // expression list.
  call_from<Caller, at::TUL_TExpCompile>(cpu, {cpu.regs.gpr[3], m + mobj::tev_desc, m + mobj::texp_list});
  give_back(cpu, tail);
}

// The setup_tev slot of tulMObj: the compiled stages, then the textures'
// per-draw stages.
void MObjSetupTev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 Caller = at::MObjSetupTev;
  const u32 m = cpu.regs.gpr[3];
  const u32 textures = cpu.regs.gpr[4];
  const u32 rm = cpu.regs.gpr[5];
  // Set-up depends on a compilation having been done; TUL_MObjLoadDesc does one, but a material
  // made with TUL_MObjAlloc alone has none yet.
  if (field(cpu, m, mobj::tev_desc) == 0) mobj_assert(cpu, 624, at::mobj_tev_expression);
  call_from<Caller, at::TUL_TExpSetupTev>(cpu, {field(cpu, m, mobj::tev_desc), field(cpu, m, mobj::texp_list)});
  call_from<Caller, at::TUL_TObjSetupVolatileTev>(cpu, {textures, rm});
}

// The setup slot of tulMObj, before each draw: material colours to the
// render-state cache, textures, coordinates, TEV stages, then the pixel
// engine and colour channels of the render mode.
void TUL_MObjSetup(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 Caller = at::TUL_MObjSetup;
  const u32 m = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  call_from<Caller, at::TUL_StateInitTev>(cpu);
  // The mode is read once, so every step of this set-up works from the same flags even if a call
  // changes the word.
  const u32 rm = field(cpu, m, mobj::render_mode);
  set_material_colours<Caller>(cpu, m, sp + 0x08);
  if (rm & mobj::kSpecular) {
    const f64 shininess = f32_at(cpu, field(cpu, m, mobj::material) + material::shininess);
    cpu.regs.fpr[1] = {shininess, shininess};
    call_from<Caller, at::TUL_SetMaterialShininess>(cpu);
  }
  // The chain is put together as in TUL_MObjCompileTev, with the same helpers in the same order,
  // so that the textures set up here match the compiled stages. If the mode or the shared textures
  // change in between, the material has to be compiled again for the two to agree.
  const u32 working = sp + 0x1C;
  rt::write32(cpu, working, field(cpu, m, mobj::tobj));
  const u32 tail = borrow_shadows(cpu, working, rm);
  borrow_toon(cpu, working, rm);
  call_from<Caller, at::TUL_TObjSetup>(cpu, {word(cpu, working)});
  call_from<Caller, at::TUL_TObjSetupTextureCoordGen>(cpu, {word(cpu, working)});
  // The slot gets the chain with the borrowed textures, not the material's own list, so give_back
  // has to wait until the slot has returned.
  call_object_slot(cpu, m, kSetupTevSlot, {m, word(cpu, working), rm});
  call_from<Caller, at::TUL_SetupRenderModeWithCustomPE>(cpu, {rm, field(cpu, m, mobj::pe_desc)});
  give_back(cpu, tail);
}

// The unset slot of tulMObj: no texture is being set up any more.
void TUL_MObjUnset(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::TUL_MObjUnset, at::TUL_TObjSetup>(cpu, {0});
}

// The toon texture is loaded from the static description on first use; a
// later image only replaces the texture's.
void TUL_MObjSetToonTextureImage(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TUL_MObjSetToonTextureImage;
  const u32 image = cpu.regs.gpr[3];
  if (word(cpu, at::tobj_toon) == 0) {
    // The image goes into the static description before the load, so that the texture is created
    // from a description that already names it.
    rt::write32(cpu, at::tobj_toon_desc + kDescImage, image);
    rt::write32(cpu, at::tobj_toon, call_from<Caller, at::TUL_TObjLoadDesc>(cpu, {at::tobj_toon_desc}));
    if (word(cpu, at::tobj_toon) == 0) {
      // OSReport takes variable arguments, and the PowerPC calling convention uses a condition bit
      // to tell such a routine whether floating-point registers carry any; here none do.
      clear_float_args_flag(cpu);
      call_from<Caller, at::OSReport>(cpu, {at::toon_failure_format});
      mobj_assert(cpu, 760, at::toon_expression);
    }
  }
  rt::write32(cpu, word(cpu, at::tobj_toon) + tobj::image, image);
}

// Takes red, green and blue from r4 to r6 and keeps the low byte of each, so 0x1FF stores 0xFF.
// The colour's fourth byte is left alone. The material must not be 0.
void TUL_MObjSetDiffuseColor(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  for (u32 i = 0; i < 3; ++i)
    rt::write8(cpu, field(cpu, m, mobj::material) + material::diffuse + i, u8(cpu.regs.gpr[4 + i]));
}

// Stores the value as given, with no clamping, whereas animation track 10 stores one minus its
// value. The material must not be 0.
void TUL_MObjSetAlpha(Cpu& cpu) {
  store_f32(cpu, field(cpu, cpu.regs.gpr[3], mobj::material) + material::alpha, float_argument(cpu.regs.fpr[1].ps0));
}

// Gives up a reference instead of freeing directly; the material's parts are taken down in its
// release slot, MObjRelease. A material of 0 is ignored.
void TUL_MObjRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 m = cpu.regs.gpr[3];
  if (m != 0) obj_release(cpu, m);
}

// Makes an object of the class in default_class, or of tulMObj when that word is 0. Nothing is
// loaded or compiled here; TUL_MObjLoadDesc does both afterwards.
void TUL_MObjAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 preset = word(cpu, at::default_class);
  const u32 m = call_from<at::TUL_MObjAlloc, at::tulNew>(cpu, {preset != 0 ? preset : at::tulMObj});
  if (m == 0) mobj_assert(cpu, 915, at::mobj_alloc_expression);
  cpu.regs.gpr[3] = m;
}

// A zero-filled colour record with the default alpha of the game's data;
// r31 holds the record, the strings and the constant come through r13 and r2.
void TUL_MaterialAlloc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 16, 31, 12);
  // Leaves the cleared record in r31, where the store of the default alpha and the return value
  // below expect it. The clearing must come first, or it would wipe that alpha.
  alloc_cleared_piece(
      cpu, material::kSize, {sda_address(cpu, at::mobj_file), 943, sda_address(cpu, at::material_alloc_expression)},
      [&](u32 target) { call_from_allocation<at::TUL_MaterialAlloc, at::tulAllocMemPiece>(cpu, target); });
  const f64 alpha = f32_at(cpu, sda2_address(cpu, at::material_default_alpha));
  r.fpr[0] = {alpha, alpha};
  store_f32(cpu, r.gpr[31] + material::alpha, r.fpr[0].ps0);
  r.gpr[3] = r.gpr[31];
  leave_saved_frame(cpu, frame);
}

// The newest shadow texture comes first; one already in the list stays
// where it is.
void TUL_MObjAddShadowTexture(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 t = cpu.regs.gpr[3];
  if (t == 0) mobj_assert(cpu, 990, at::shadow_expression);
  // Without this search a texture added twice would close the list into a ring: with A before B,
  // adding B again would point B at A while A still points at B, and every later walk would run
  // forever.
  for (u32 s = word(cpu, at::tobj_shadows); s != 0; s = word(cpu, s + tobj::next))
    if (s == t) return;
  // The old head must be saved in the new texture before the head word is overwritten, or the rest
  // of the list would be lost.
  rt::write32(cpu, t + tobj::next, word(cpu, at::tobj_shadows));
  rt::write32(cpu, at::tobj_shadows, t);
}

// One shadow texture out of the list, or with 0 all of them, each with its
// next word cleared.
void TUL_MObjDeleteShadowTexture(Cpu& cpu) {
  const u32 t = cpu.regs.gpr[3];
  if (t == 0) {
    while (word(cpu, at::tobj_shadows) != 0) {
      const u32 s = word(cpu, at::tobj_shadows);
      // The next texture is read before the link is cleared, because the clearing destroys the
      // only way on.
      const u32 n = word(cpu, s + tobj::next);
      rt::write32(cpu, s + tobj::next, 0);
      rt::write32(cpu, at::tobj_shadows, n);
    }
    return;
  }
  // p is the address of the word that points at the current texture: the list head at first, then
  // the next word of the texture before. Taking out the first texture therefore needs no case of
  // its own.
  u32 p = at::tobj_shadows;
  while (word(cpu, p) != 0 && word(cpu, p) != t) p = word(cpu, p) + tobj::next;
  // The end was reached without a match, so the texture is not in the list and its next word is
  // left as it is.
  if (word(cpu, p) == 0) return;
  // The link is passed on to the word before it and only then cleared in the texture, which the
  // caller can afterwards add again.
  rt::write32(cpu, p, word(cpu, t + tobj::next));
  rt::write32(cpu, t + tobj::next, 0);
}

void MObjRelease(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::MObjRelease;
  const u32 m = cpu.regs.gpr[3];
  // Gives back what the material owns: its animation, its copies of the colours and the
  // pixel-engine description, its textures and its compiled stages. The sizes given to
  // tulFreeMemPiece have to equal the ones used for the allocation.
  call_from<Caller, at::TUL_AObjRemove>(cpu, {field(cpu, m, mobj::aobj)});
  call_from<Caller, at::tulFreeMemPiece, 0>(cpu, {field(cpu, m, mobj::material), material::kSize});
  call_from<Caller, at::TUL_TObjRemoveAll>(cpu, {field(cpu, m, mobj::tobj)});
  if (field(cpu, m, mobj::tev_desc) != 0)
    call_from<Caller, at::TUL_TExpFreeTevDesc>(cpu, {field(cpu, m, mobj::tev_desc)});
  if (field(cpu, m, mobj::texp_list) != 0)
    call_from<Caller, at::TUL_TExpFreeList>(cpu, {field(cpu, m, mobj::texp_list), texp::kKindAll, 1});
  if (field(cpu, m, mobj::pe_desc) != 0)
    call_from<Caller, at::tulFreeMemPiece, 1>(cpu, {field(cpu, m, mobj::pe_desc), kPeDescSize});
  // The parent's release comes last because the steps above still read the material's fields. The
  // parent is looked up from tulMObj, not from the object's own class; for a derived class that
  // lookup could lead back to this function.
  call_parent_slot(cpu, at::tulMObj, info::release, {m});
}

// Gives forget_class the words that outlive single materials: the default class, the toon texture
// and the head of the shadow list.
void MObjAmnesia(Cpu& cpu) { forget_class(cpu, at::tulMObj, at::default_class, {at::tobj_toon, at::tobj_shadows}); }

void MObjInfoInit(Cpu& cpu) {
  // The slots receive guest addresses, not host functions, so each routine listed here also needs
  // its entry in kPorts. A derived class can replace a slot, which is why load, make_texp and
  // setup_tev are called through the object.
  init_class_record<at::MObjInfoInit>(
      cpu, {at::tulMObj, at::tulClass, at::mobj_library_name, at::mobj_class_name, kRecordSize, mobj::kSize},
      {{info::release, at::MObjRelease},
       {info::amnesia, at::MObjAmnesia},
       {kSetupSlot, at::TUL_MObjSetup},
       {kUnsetSlot, at::TUL_MObjUnset},
       {kLoadSlot, at::MObjLoad},
       {kMakeTExpSlot, at::MObjMakeTExp},
       {kSetupTevSlot, at::MObjSetupTev}});
}

// Entries must stay in ascending order of address, which the assertion below checks at compile
// time. The return kind tells whether r3 carries a result. One body can serve another address:
// TUL_MObjGetTObj is registered with TUL_TObjGetNext.
constexpr Port kPorts[] = {
    {at::TUL_MObjSetCurrent, TUL_MObjSetCurrent, rt::return_kind::none},
    {at::TUL_MObjSetFlags, TUL_MObjSetFlags, rt::return_kind::none},
    {at::TUL_MObjClearFlags, TUL_MObjClearFlags, rt::return_kind::none},
    {at::TUL_MObjRemoveAnimByFlags, TUL_MObjRemoveAnimByFlags, rt::return_kind::none},
    {at::TUL_MObjAddAnim, TUL_MObjAddAnim, rt::return_kind::none},
    {at::TUL_MObjReqAnimByFlags, TUL_MObjReqAnimByFlags, rt::return_kind::none},
    {at::TUL_MObjReqAnim, TUL_MObjReqAnim, rt::return_kind::none},
    {at::MObjUpdateFunc, MObjUpdateFunc, rt::return_kind::none},
    {at::TUL_MObjAnim, TUL_MObjAnim, rt::return_kind::none},
    {at::MObjLoad, MObjLoad, rt::return_kind::r3},
    {at::TUL_MObjLoadDesc, TUL_MObjLoadDesc, rt::return_kind::r3},
    {at::MObjMakeTExp, MObjMakeTExp, rt::return_kind::r3},
    {at::TUL_MObjCompileTev, TUL_MObjCompileTev, rt::return_kind::none},
    {at::MObjSetupTev, MObjSetupTev, rt::return_kind::none},
    {at::TUL_MObjSetup, TUL_MObjSetup, rt::return_kind::none},
    {at::TUL_MObjUnset, TUL_MObjUnset, rt::return_kind::none},
    {at::TUL_MObjSetToonTextureImage, TUL_MObjSetToonTextureImage, rt::return_kind::none},
    {at::TUL_MObjSetDiffuseColor, TUL_MObjSetDiffuseColor, rt::return_kind::none},
    {at::TUL_MObjSetAlpha, TUL_MObjSetAlpha, rt::return_kind::none},
    {at::TUL_MObjGetTObj, TUL_TObjGetNext, rt::return_kind::r3},
    {at::TUL_MObjRemove, TUL_MObjRemove, rt::return_kind::none},
    {at::TUL_MObjAlloc, TUL_MObjAlloc, rt::return_kind::r3},
    {at::TUL_MaterialAlloc, TUL_MaterialAlloc, rt::return_kind::r3},
    {at::TUL_MObjAddShadowTexture, TUL_MObjAddShadowTexture, rt::return_kind::none},
    {at::TUL_MObjDeleteShadowTexture, TUL_MObjDeleteShadowTexture, rt::return_kind::none},
    {at::MObjRelease, MObjRelease, rt::return_kind::none},
    {at::MObjAmnesia, MObjAmnesia, rt::return_kind::none},
    {at::MObjInfoInit, MObjInfoInit, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_mobj
