// The render-state cache: pixel-engine and rasteriser settings passed to GX
// only when they change, the material colours the lighting reads, the
// render-mode and pixel-engine set-ups built on them, the colour channels of
// a render mode, and the invalidation of chosen caches.
#include "game/port.h"
#include "game/records/tul_chan.h"
#include "game/records/tul_lobj.h"
#include "game/records/tul_mobj.h"
#include "game/records/tul_pe_desc.h"
#include "game/records/tul_tev_desc.h"
#include "game/shared/colour_argument.h"
#include "game/shared/colour_byte.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_state {
namespace {

namespace at {
// Keeps a copy of graphics settings in guest globals and calls GX for one only when a requested
// value differs from its copy. A setter reads its arguments from guest registers, normalises them
// and hands them to set_cached. TUL_SetupPEMode drives these setters by guest address, and the two
// render-mode entry points run it first, then the TEV and channel work. Material colours and
// shininess are plain storage that the channel set-up reads later, so they must be stored before
// it runs. Code that reaches GX by another route has to invalidate the copies, or a later request
// equal to the stale copy is dropped.
constexpr u32 GXSetLineWidth = 0x8033D240;
constexpr u32 GXSetPointSize = 0x8033D298;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXSetDither = 0x80340F88;
constexpr u32 GXSetDstAlpha = 0x80340FC8;
constexpr u32 TUL_SetupChannelMode = 0x803615D0;
constexpr u32 TUL_SetupPEMode = 0x80361778;
constexpr u32 TUL_SetupRenderModeWithCustomPE = 0x8036190C;
constexpr u32 TUL_SetupRenderMode = 0x8036199C;
constexpr u32 TUL_SetMaterialColor = 0x80361A20;
constexpr u32 TUL_SetMaterialShininess = 0x80361A64;
constexpr u32 TUL_StateSetLineWidth = 0x80361A74;
constexpr u32 TUL_StateSetCullMode = 0x80361AD8;
constexpr u32 TUL_StateSetBlendMode = 0x80361B18;
constexpr u32 TUL_StateSetZMode = 0x80361BB8;
constexpr u32 TUL_StateSetPointSize = 0x80361C60;
constexpr u32 TUL_StateSetAlphaCompare = 0x80361CC4;
constexpr u32 TUL_StateSetColorUpdate = 0x80361D6C;
constexpr u32 TUL_StateSetAlphaUpdate = 0x80361DC0;
constexpr u32 TUL_StateSetDstAlpha = 0x80361E14;
constexpr u32 TUL_StateSetZCompLoc = 0x80361E8C;
constexpr u32 TUL_StateSetDither = 0x80361EE0;
constexpr u32 _TUL_StateInvalidatePrimitive = 0x80361F34;
constexpr u32 _TUL_StateInvalidateVtxAttr = 0x80361F4C;
constexpr u32 _TUL_StateInvalidateRenderMode = 0x80361F6C;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_SetupChannel = 0x803620A4;
constexpr u32 TUL_StateSetNumChans = 0x803623D0;
constexpr u32 TUL_StateGetNumTevStages = 0x803624E4;
constexpr u32 TUL_StateAssignTev = 0x803624EC;
constexpr u32 TUL_StateSetNumTevStages = 0x80362518;
constexpr u32 TUL_SetupTevStage = 0x80362548;
constexpr u32 TUL_SetTevRegAll = 0x803629D8;
constexpr u32 TUL_StateSetNumTexGens = 0x803624A8;
constexpr u32 TUL_LObjGetLightMaskDiffuse = 0x803653E4;
constexpr u32 TUL_LObjGetLightMaskAlpha = 0x803653F4;
constexpr u32 TUL_LObjGetLightMaskSpecular = 0x803653FC;
constexpr u32 TUL_LObjGetNbActive = 0x80365404;
constexpr u32 TUL_LObjGetActiveByID = 0x8036540C;
constexpr u32 TUL_LObjGetActiveByIndex = 0x80365458;
constexpr u32 TUL_LObjSetup = 0x80365820;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 TUL_MulColor = 0x8037A780;
// Six channel descriptions lie 0x30 bytes apart, ending where invalidate_funcs begins (0x80405A38
// + 6 * 0x30 = 0x80405B58). TUL_SetupChannelMode rewrites fields of the first, third and fourth in
// place, so those changes persist between calls.
constexpr u32 TUL_State_80405A38 = 0x80405A38;
constexpr u32 TUL_State_80405A38_30 = 0x80405A68;
constexpr u32 TUL_State_80405A38_60 = 0x80405A98;
constexpr u32 TUL_State_80405A38_90 = 0x80405AC8;
constexpr u32 TUL_State_80405A38_C0 = 0x80405AF8;
constexpr u32 TUL_State_80405A38_F0 = 0x80405B28;
constexpr u32 invalidate_funcs = 0x80405B58;
constexpr u32 matstate = 0x804C07E0;
constexpr u32 dark_matter = 0x804D5CC8;
constexpr u32 state_line_width = 0x804D75B0;
constexpr u32 state_line_tex_offsets = 0x804D75B4;
constexpr u32 state_point_size = 0x804D75B8;
constexpr u32 TUL_State_804D75BC = 0x804D75BC;
constexpr u32 state_cull_mode = 0x804D75C0;
constexpr u32 state_blend_type = 0x804D75C4;
constexpr u32 state_src_factor = 0x804D75C8;
constexpr u32 state_dst_factor = 0x804D75CC;
constexpr u32 state_logic_op = 0x804D75D0;
constexpr u32 state_z_enable = 0x804D75D4;
constexpr u32 state_z_func = 0x804D75D8;
constexpr u32 state_z_update = 0x804D75DC;
constexpr u32 state_alpha_comp0 = 0x804D75E0;
constexpr u32 state_alpha_ref0 = 0x804D75E4;
constexpr u32 state_alpha_op = 0x804D75E8;
constexpr u32 state_alpha_comp1 = 0x804D75EC;
// From here to state_dither the globals are packed bytes with no gaps, so each needs a one-byte
// access: a word written at 0x804D75F0 would also overwrite the three flags after it.
constexpr u32 state_alpha_ref1 = 0x804D75F0;
constexpr u32 state_color_update = 0x804D75F1;
constexpr u32 state_alpha_update = 0x804D75F2;
constexpr u32 state_enable_dst_alpha = 0x804D75F3;
constexpr u32 state_dst_alpha = 0x804D75F4;
constexpr u32 state_before_tex = 0x804D75F5;
constexpr u32 state_dither = 0x804D75F6;
}  // namespace at

// The current material colours.
namespace matstate {
constexpr u32 ambient = 0x00;
constexpr u32 diffuse = 0x04;
constexpr u32 specular = 0x08;
constexpr u32 alpha = 0x0C;  // u8
constexpr u32 shininess = 0x10;
}  // namespace matstate

// An entry of invalidate_funcs: the groups it serves and the function.
namespace invalidate_entry {
// A zero mask ends the table; TUL_StateInvalidate has no other length to go by.
constexpr u32 mask = 0;
constexpr u32 func = 4;
constexpr u32 kSize = 8;
}  // namespace invalidate_entry

namespace chan = tul_chan;
namespace pe = tul_pe_desc;
namespace desc = tul_tev_desc;

constexpr u32 kBlendOn = 0x40000000;
// Inverted sense: setting this bit turns depth writes off. It also decides, together with
// kBlendOn, where the depth compare happens.
constexpr u32 kNoZUpdate = 0x20000000;
constexpr u32 kZFuncAlways = 0x08000000;

u8 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }

// A cached setting: its global and whether the global is one byte.
struct Cached {
  u32 global;
  // Selects the width of both the comparison and the store. A one-byte value must already lie in
  // 0..255, since the byte read back is widened to 32 bits and a larger value could never match
  // it.
  bool one_byte;
};
constexpr Cached word_global(u32 global) { return {global, false}; }
constexpr Cached byte_global(u32 global) { return {global, true}; }

// Calls GX with the normalised values unless every one equals its global,
// then stores them all.
template <u32 Caller, u32 Gx, std::size_t N>
void set_cached(Cpu& cpu, const Cached (&globals)[N], const u32 (&values)[N]) {
  // The scan stops at the first difference, because a single mismatch is enough to send the whole
  // group: GX takes these values together in one call.
  bool same = true;
  for (std::size_t i = 0; i < N && same; ++i)
    same = (globals[i].one_byte ? byte(cpu, globals[i].global) : word(cpu, globals[i].global)) == values[i];
  if (same) return;
  // The values were copied out of the registers when the caller built the array, so loading r3
  // upwards here cannot disturb a value still to be read, and the copies outlast the call below.
  for (std::size_t i = 0; i < N; ++i) cpu.regs.gpr[3 + i] = values[i];
  call_guest_at_bl_or_last<Caller, Gx>(cpu);
  // Storing the whole group, not just the changed members, keeps the copy equal to what GX was
  // last given, even after an invalidation that reset only some of them.
  for (std::size_t i = 0; i < N; ++i) {
    if (globals[i].one_byte) rt::write8(cpu, globals[i].global, u8(values[i]));
    else rt::write32(cpu, globals[i].global, values[i]);
  }
}

// Folds any nonzero argument to 1. Callers pass raw mask bits, so without this a flag of 0x10 and
// a flag of 1 would look like different settings. It also means a flag can never equal the 0xFF
// written on invalidation.
u32 flag(u32 reg) { return reg != 0 ? 1 : 0; }
// Keeps the part of the register a byte argument uses: 0x10C becomes 0x0C, which can then be
// compared with a one-byte global.
u32 low_byte(u32 reg) { return reg & 0xFF; }
const rt::Regs& regs(Cpu& cpu) { return cpu.regs; }

void TUL_StateSetLineWidth(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The order of the globals must match the order of the values and of GX's arguments, since
  // set_cached pairs them by index. The same holds for every setter below.
  constexpr Cached g[] = {byte_global(at::state_line_width), word_global(at::state_line_tex_offsets)};
  set_cached<at::TUL_StateSetLineWidth, at::GXSetLineWidth>(cpu, g, {low_byte(regs(cpu).gpr[3]), regs(cpu).gpr[4]});
}

void TUL_StateSetCullMode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr Cached g[] = {word_global(at::state_cull_mode)};
  set_cached<at::TUL_StateSetCullMode, at::GXSetCullMode>(cpu, g, {regs(cpu).gpr[3]});
}

void TUL_StateSetBlendMode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr Cached g[] = {word_global(at::state_blend_type), word_global(at::state_src_factor),
                          word_global(at::state_dst_factor), word_global(at::state_logic_op)};
  const rt::Regs& r = regs(cpu);
  set_cached<at::TUL_StateSetBlendMode, at::GXSetBlendMode>(cpu, g, {r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]});
}

void TUL_StateSetZMode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr Cached g[] = {byte_global(at::state_z_enable), word_global(at::state_z_func),
                          byte_global(at::state_z_update)};
  const rt::Regs& r = regs(cpu);
  // The two switches are folded to 0 or 1, while the compare function in between is kept as a full
  // word, matching the widths listed above.
  set_cached<at::TUL_StateSetZMode, at::GXSetZMode>(cpu, g, {flag(r.gpr[3]), r.gpr[4], flag(r.gpr[5])});
}

void TUL_StateSetPointSize(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr Cached g[] = {byte_global(at::state_point_size), word_global(at::TUL_State_804D75BC)};
  set_cached<at::TUL_StateSetPointSize, at::GXSetPointSize>(cpu, g, {low_byte(regs(cpu).gpr[3]), regs(cpu).gpr[4]});
}

void TUL_StateSetAlphaCompare(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr Cached g[] = {word_global(at::state_alpha_comp0), byte_global(at::state_alpha_ref0),
                          word_global(at::state_alpha_op), word_global(at::state_alpha_comp1),
                          byte_global(at::state_alpha_ref1)};
  const rt::Regs& r = regs(cpu);
  // The two reference values are bytes and are cut to size; the compare codes and the operator
  // pass through whole.
  set_cached<at::TUL_StateSetAlphaCompare, at::GXSetAlphaCompare>(
      cpu, g, {r.gpr[3], low_byte(r.gpr[4]), r.gpr[5], r.gpr[6], low_byte(r.gpr[7])});
}

void TUL_StateSetColorUpdate(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr Cached g[] = {byte_global(at::state_color_update)};
  set_cached<at::TUL_StateSetColorUpdate, at::GXSetColorUpdate>(cpu, g, {flag(regs(cpu).gpr[3])});
}

void TUL_StateSetAlphaUpdate(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr Cached g[] = {byte_global(at::state_alpha_update)};
  set_cached<at::TUL_StateSetAlphaUpdate, at::GXSetAlphaUpdate>(cpu, g, {flag(regs(cpu).gpr[3])});
}

void TUL_StateSetDstAlpha(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr Cached g[] = {byte_global(at::state_enable_dst_alpha), byte_global(at::state_dst_alpha)};
  // The alpha value is compared even when the enable flag is 0, so a change of value alone still
  // reaches GX.
  set_cached<at::TUL_StateSetDstAlpha, at::GXSetDstAlpha>(cpu, g, {flag(regs(cpu).gpr[3]), low_byte(regs(cpu).gpr[4])});
}

void TUL_StateSetZCompLoc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr Cached g[] = {byte_global(at::state_before_tex)};
  set_cached<at::TUL_StateSetZCompLoc, at::GXSetZCompLoc>(cpu, g, {flag(regs(cpu).gpr[3])});
}

void TUL_StateSetDither(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr Cached g[] = {byte_global(at::state_dither)};
  set_cached<at::TUL_StateSetDither, at::GXSetDither>(cpu, g, {flag(regs(cpu).gpr[3])});
}

// Channel count, the specular lights, then the channel description the low
// three bits of the render mode choose, with the light masks and ambient
// colour of the active lights.
void TUL_SetupChannelMode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 Caller = at::TUL_SetupChannelMode;
  // Taken into a host variable at once, because the calls below reuse r3 for their own arguments
  // and results.
  const u32 rm = cpu.regs.gpr[3];
  if (rm & tul_mobj::kSpecular) {
    // The last template argument numbers the calls to one callee within this function in source
    // order: TUL_StateSetNumChans has 0 and 1, TUL_SetupChannel has 0, 1 and 2. It is left out
    // where there is a single call.
    call_from<Caller, at::TUL_StateSetNumChans, 0>(cpu, {2});
    const u32 mask = call_from<Caller, at::TUL_LObjGetLightMaskSpecular>(cpu);
    // The mask has to be in the description before TUL_SetupChannel is handed its address on the
    // next line.
    rt::write32(cpu, at::TUL_State_80405A38 + chan::light_mask, mask);
    call_from<Caller, at::TUL_SetupChannel, 0>(cpu, {at::TUL_State_80405A38});
    // The count is read once, before the loop, and is signed: zero or a negative count sets up no
    // lights.
    const i32 n = i32(call_from<Caller, at::TUL_LObjGetNbActive>(cpu));
    for (i32 j = 0; j < n; ++j) {
      const u32 light = call_from<Caller, at::TUL_LObjGetActiveByIndex>(cpu, {u32(j)});
      // An index can yield no light; it is skipped and the remaining ones are still visited.
      if (light == 0) continue;
      const f64 shininess = f32_at(cpu, at::matstate + matstate::shininess);
      rt::Frame block = rt::frame_alloca(cpu, 4);
      cpu.regs.gpr[4] = colour_argument(cpu, block, light + tul_lobj::colour, frame.locals());
      cpu.regs.gpr[3] = light;
      // TUL_LObjSetup gets the light in r3, its colour argument in r4 and the shininess in f1.
      // Both halves of f1 are filled, as a single-precision load does on this processor.
      cpu.regs.fpr[1] = {shininess, shininess};
      call_guest_at_bl_or_last<Caller, at::TUL_LObjSetup>(cpu);
    }
  } else {
    call_from<Caller, at::TUL_StateSetNumChans, 1>(cpu, {1});
  }
  // The fallback for every selector other than 2 and 4.
  u32 chosen = at::TUL_State_80405A38_F0;
  // Only the low three bits choose, so the high flag bits do not interfere: 0x40000004 & 7 = 4
  // takes the lit path whether or not blending is on.
  const u32 selector = rm & 7;
  if (selector == 2) {
    chosen = at::TUL_State_80405A38_30;
  } else if (selector == 4) {
    // Selector 4 sets up two descriptions: the lit colour one here, then one for alpha picked
    // below. The ambient light found here may be null, so both later uses test it first.
    const u32 light = call_from<Caller, at::TUL_LObjGetActiveByID>(cpu, {tul_lobj::kAmbientId});
    const u32 lit = at::TUL_State_80405A38_60;
    const u32 alpha = at::TUL_State_80405A38_90;
    // With a diffuse-flagged ambient light, the description's ambient colour is computed from the
    // material ambient and the light's colour; otherwise it is overwritten with the dark_matter
    // word, so that no colour stays behind from an earlier call.
    if (light != 0 && (rt::read16(cpu, light + tul_lobj::flags) & tul_lobj::kDiffuse))
      call_from<Caller, at::TUL_MulColor>(
          cpu, {at::matstate + matstate::ambient, light + tul_lobj::colour, lit + chan::amb_color});
    else
      rt::write32(cpu, lit + chan::amb_color, word(cpu, at::dark_matter));
    rt::write32(cpu, lit + chan::light_mask, call_from<Caller, at::TUL_LObjGetLightMaskDiffuse>(cpu));
    // The lit description goes out here because the shared call at the end passes only one, and on
    // this path that one is for alpha.
    call_from<Caller, at::TUL_SetupChannel, 1>(cpu, {lit});
    const u32 alpha_mask = call_from<Caller, at::TUL_LObjGetLightMaskAlpha>(cpu);
    rt::write32(cpu, alpha + chan::light_mask, alpha_mask);
    // Address of the alpha byte alone inside the ambient colour; the other colour bytes of this
    // description are left as they are.
    const u32 alpha_byte = alpha + chan::amb_color + chan::kColourAlpha;
    // Three outcomes: an alpha-flagged ambient light supplies its own alpha; failing that, a
    // nonzero alpha mask keeps the lit description with an ambient alpha of 0, so only the masked
    // lights contribute; with neither, a separate fixed description is used.
    if (light != 0 && (rt::read16(cpu, light + tul_lobj::flags) & tul_lobj::kAlpha)) {
      rt::write8(cpu, alpha_byte, byte(cpu, light + tul_lobj::colour + 3));
      chosen = alpha;
    } else if (alpha_mask != 0) {
      rt::write8(cpu, alpha_byte, 0);
      chosen = alpha;
    } else {
      chosen = at::TUL_State_80405A38_C0;
    }
  }
  // Reached on every path, so each render mode ends with exactly one call for the chosen
  // description, after any specular and lit ones.
  call_from<Caller, at::TUL_SetupChannel, 2>(cpu, {chosen});
}

// The eight cached pixel-engine settings from the description, or from the
// render mode without one.
void TUL_SetupPEMode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 Caller = at::TUL_SetupPEMode;
  const u32 rm = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  // A description replaces the render mode completely: on this branch rm is not consulted.
  if (d != 0) {
    // Reads the field from guest memory at each use and widens it to the 32 bits a register
    // argument needs.
    const auto f = [&](u32 field) { return u32(byte(cpu, d + field)); };
    // The masked bit is passed where it stands in the flags byte; the setter folds it to 0 or 1.
    // The other flag arguments in this branch rely on the same folding.
    call_from<Caller, at::TUL_StateSetColorUpdate, 0>(cpu, {f(pe::flags) & pe::kColorUpdate});
    call_from<Caller, at::TUL_StateSetAlphaUpdate, 0>(cpu, {f(pe::flags) & pe::kAlphaUpdate});
    call_from<Caller, at::TUL_StateSetDstAlpha, 0>(cpu, {f(pe::flags) & pe::kDstAlpha, f(pe::dst_alpha)});
    call_from<Caller, at::TUL_StateSetBlendMode, 0>(
        cpu, {f(pe::blend_type), f(pe::src_factor), f(pe::dst_factor), f(pe::logic_op)});
    call_from<Caller, at::TUL_StateSetZMode, 0>(cpu, {f(pe::flags) & pe::kZCompare, f(pe::z_func), f(pe::flags) & pe::kZUpdate});
    call_from<Caller, at::TUL_StateSetZCompLoc, 0>(cpu, {f(pe::flags) & pe::kZCompBeforeTex});
    call_from<Caller, at::TUL_StateSetAlphaCompare, 0>(
        cpu, {f(pe::alpha_comp0), f(pe::ref0), f(pe::alpha_op), f(pe::alpha_comp1), f(pe::ref1)});
    call_from<Caller, at::TUL_StateSetDither, 0>(cpu, {f(pe::flags) & pe::kDither});
    return;
  }
  call_from<Caller, at::TUL_StateSetColorUpdate, 1>(cpu, {1});
  call_from<Caller, at::TUL_StateSetAlphaUpdate, 1>(cpu, {0});
  call_from<Caller, at::TUL_StateSetDstAlpha, 1>(cpu, {0, 0});
  // The factors and logic operation are passed even when the type is 0. They are the same
  // constants each time, so toggling kBlendOn changes just the first value of the cached group.
  call_from<Caller, at::TUL_StateSetBlendMode, 1>(cpu, {(rm & kBlendOn) != 0 ? 1u : 0u, 4, 5, 15});
  // kZFuncAlways replaces compare function 3 with 7, and kNoZUpdate clears the last argument. With
  // rm = 0x28000000 the call gets 1, 7, 0; with rm = 0 it gets 1, 3, 1.
  call_from<Caller, at::TUL_StateSetZMode, 1>(
      cpu, {1, (rm & kZFuncAlways) != 0 ? 7u : 3u, (rm & kNoZUpdate) != 0 ? 0u : 1u});
  // True only for a mode that blends and still writes depth: 0x40000000 passes, while 0x60000000
  // fails because kNoZUpdate is set too. Such a mode compares depth after texturing, so that a
  // pixel rejected by the alpha compare has not already written its depth.
  if ((rm & (kBlendOn | kNoZUpdate)) == kBlendOn) {
    call_from<Caller, at::TUL_StateSetZCompLoc, 1>(cpu, {0});
    call_from<Caller, at::TUL_StateSetAlphaCompare, 1>(cpu, {4, 0, 0, 4, 0});
  } else {
    // Every other mode compares depth before texturing, paired with a different alpha compare. The
    // location and the alpha compare must be changed together.
    call_from<Caller, at::TUL_StateSetZCompLoc, 2>(cpu, {1});
    call_from<Caller, at::TUL_StateSetAlphaCompare, 2>(cpu, {7, 0, 0, 7, 0});
  }
  call_from<Caller, at::TUL_StateSetDither, 1>(cpu, {0});
}

// The full render set-up: a default stage when no stage was set up, the
// pixel engine, TEV registers, stage and coordinate counts and channels.
template <u32 Caller, u32 FrameSize, u32 StageDesc>
void setup_render_mode(Cpu& cpu, u32 rm, u32 pe_desc) {
  rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  // Taken after the frame is entered, because the offset is relative to the lowered stack pointer.
  // The description lives in guest stack memory so that the guest function can be given its
  // address.
  const u32 d = cpu.regs.gpr[1] + StageDesc;
  // Runs only when nothing has claimed a TEV stage yet; stages the caller has already set up are
  // left alone. The fallback comes before the stage count is sent further down.
  if (call_from<Caller, at::TUL_StateGetNumTevStages>(cpu) == 0) {
    rt::write32(cpu, d + desc::flags, 0);
    // The stage comes from TUL_StateAssignTev rather than a constant, so the allocation goes
    // through the same path as any other stage.
    rt::write32(cpu, d + desc::stage, call_from<Caller, at::TUL_StateAssignTev>(cpu));
    rt::write32(cpu, d + desc::coord, desc::kNone);
    rt::write32(cpu, d + desc::map, desc::kNone);
    rt::write32(cpu, d + desc::chan, 4);
    rt::write32(cpu, d + desc::tev_mode, 4);
    call_from<Caller, at::TUL_SetupTevStage>(cpu, {d});
  }
  // A zero pe_desc makes TUL_SetupPEMode derive the settings from rm.
  call_from<Caller, at::TUL_SetupPEMode>(cpu, {rm, pe_desc});
  call_from<Caller, at::TUL_SetTevRegAll>(cpu);
  call_from<Caller, at::TUL_StateSetNumTevStages>(cpu);
  call_from<Caller, at::TUL_StateSetNumTexGens>(cpu);
  call_from<Caller, at::TUL_SetupChannelMode>(cpu, {rm});
}

void TUL_SetupRenderModeWithCustomPE(Cpu& cpu) {
  // The frame size and the description's offset differ between the two entry points, which is why
  // they are template arguments. The description is passed on unchecked for null, and a null one
  // gives the same settings as TUL_SetupRenderMode.
  setup_render_mode<at::TUL_SetupRenderModeWithCustomPE, 144, 0x10>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}
void TUL_SetupRenderMode(Cpu& cpu) { setup_render_mode<at::TUL_SetupRenderMode, 136, 0x0C>(cpu, cpu.regs.gpr[3], 0); }

// The three colours byte by byte, then the alpha as a colour byte of the
// register's double value.
void TUL_SetMaterialColor(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const rt::Regs& r = cpu.regs;
  // The three addresses are gathered up front in the same order as the fields below: ambient,
  // diffuse, specular.
  const u32 colours[] = {r.gpr[3], r.gpr[4], r.gpr[5]};
  constexpr u32 fields[] = {matstate::ambient, matstate::diffuse, matstate::specular};
  // Copying single bytes asks no alignment of the source colours. For c = 1, k = 2 the target is
  // 0x804C07E0 + 4 + 2 = 0x804C07E6.
  for (u32 c = 0; c < 3; ++c)
    for (u32 k = 0; k < 4; ++k) rt::write8(cpu, at::matstate + fields[c] + k, byte(cpu, colours[c] + k));
  // Stored in its own byte at offset 0x0C, apart from the alpha bytes inside the three colours.
  rt::write8(cpu, at::matstate + matstate::alpha, colour_byte(r.fpr[1].ps0));
}

void TUL_SetMaterialShininess(Cpu& cpu) {
  // Nothing is sent to GX here; TUL_SetupChannelMode reads the value back for each specular light
  // it sets up.
  store_f32(cpu, at::matstate + matstate::shininess, float_argument(cpu.regs.fpr[1].ps0));
}

void _TUL_StateInvalidatePrimitive(Cpu& cpu) {
  // A nonzero width or size now mismatches, and one mismatch resends its whole group, so the word
  // paired with each of these bytes is not reset.
  rt::write8(cpu, at::state_line_width, 0);
  rt::write8(cpu, at::state_point_size, 0);
  rt::write32(cpu, at::state_cull_mode, 0xFFFFFFFF);
}

void _TUL_StateInvalidateVtxAttr(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // No cached global of this group is held here; the vertex descriptor code clears its own state.
  call_from<at::_TUL_StateInvalidateVtxAttr, at::TUL_ClearVtxDesc>(cpu);
}

void _TUL_StateInvalidateRenderMode(Cpu& cpu) {
  // All ones lies outside the small codes these settings use, so the next request mismatches and
  // reaches GX. Flags get 0xFF for the same reason, since flag() yields only 0 or 1.
  constexpr u32 kWordReset = 0xFFFFFFFF;
  constexpr u8 kFlagReset = 0xFF;
  for (const u32 g : {at::state_blend_type, at::state_src_factor, at::state_dst_factor, at::state_logic_op})
    rt::write32(cpu, g, kWordReset);
  rt::write8(cpu, at::state_z_enable, kFlagReset);
  rt::write32(cpu, at::state_z_func, kWordReset);
  rt::write8(cpu, at::state_z_update, kFlagReset);
  rt::write32(cpu, at::state_alpha_comp0, kWordReset);
  // A reference may be any byte, so no byte value could mark it as unknown. Zero is enough,
  // because the compare codes and operator reset around it already force the group out. The
  // destination alpha below relies on its enable flag in the same way.
  rt::write8(cpu, at::state_alpha_ref0, 0);
  rt::write32(cpu, at::state_alpha_op, kWordReset);
  rt::write32(cpu, at::state_alpha_comp1, kWordReset);
  rt::write8(cpu, at::state_alpha_ref1, 0);
  rt::write8(cpu, at::state_color_update, kFlagReset);
  rt::write8(cpu, at::state_alpha_update, kFlagReset);
  rt::write8(cpu, at::state_enable_dst_alpha, kFlagReset);
  rt::write8(cpu, at::state_dst_alpha, 0);
  rt::write8(cpu, at::state_before_tex, kFlagReset);
  rt::write8(cpu, at::state_dither, kFlagReset);
}

// The guest blocks of TUL_StateInvalidate: r31 walks invalidate_funcs,
// r30 holds the mask.
enum InvalidateBlock : u32 {
  // Each value is the guest address of a block. kInvalidateAdvance also serves as the return
  // address of the indirect call, so these numbers must stay as the guest has them.
  kInvalidateEntry = 0x80361FC4,
  kInvalidateMaskTest = 0x80361FE8,
  kInvalidateCall = 0x80361FF0,
  kInvalidateAdvance = 0x80361FFC,
  kInvalidateLoopTest = 0x80362000,
  kInvalidateExit = 0x8036200C,
};

void TUL_StateInvalidate(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Saved before the frame is opened, since the calls in the loop change lr and leave_block_port
  // needs the value from entry.
  const u32 entry_lr = r.lr;
  for (u32 pc = kInvalidateEntry;;) {
    switch (pc) {
      case kInvalidateEntry:
        enter_frame(cpu, 24);
        // r30 and r31 carry the mask and the table position across the indirect calls, so the
        // caller's values are saved first and put back at exit.
        save_gpr(cpu, 31, 20);
        save_gpr(cpu, 30, 16);
        r.gpr[30] = r.gpr[3];
        r.gpr[31] = at::invalidate_funcs;
        // Starting at the loop test means a table whose first mask is zero calls nothing.
        pc = kInvalidateLoopTest;
        break;
      case kInvalidateMaskTest:
        // r0 still holds the entry's mask from the loop test. A request of 5 runs an entry with
        // mask 4 (5 & 4 = 4) and skips one with mask 2 (5 & 2 = 0); a request of 0 runs none.
        r.gpr[0] &= r.gpr[30];
        ppc::record(r, r.gpr[0]);
        pc = r.gpr[0] == 0 ? kInvalidateAdvance : kInvalidateCall;
        break;
      case kInvalidateCall:
        r.gpr[12] = rt::read32(cpu, r.gpr[31] + invalidate_entry::func);
        r.ctr = r.gpr[12];
        // A branch through ctr ignores the low two bits of the address, hence the masking.
        rt::call_guest(cpu, r.ctr & ~3u, kInvalidateAdvance);
        pc = kInvalidateAdvance;
        break;
      case kInvalidateAdvance:
        r.gpr[31] += invalidate_entry::kSize;
        pc = kInvalidateLoopTest;
        break;
      case kInvalidateLoopTest:
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + invalidate_entry::mask);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? kInvalidateMaskTest : kInvalidateExit;
        break;
      case kInvalidateExit:
        // Offset 28 is the frame size of 24 plus 4, the saved link register's slot in the caller's
        // frame. It must be read before r1 is raised, as must the two registers below.
        restore_gpr(cpu, 0, 28);
        restore_gpr(cpu, 31, 20);
        restore_gpr(cpu, 30, 16);
        r.gpr[1] += 24;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("TUL_StateInvalidate", pc);
    }
  }
}

// Entries are in order of guest address, and a new one must be placed accordingly: the assertion
// after the table stops the build otherwise.
constexpr Port kPorts[] = {
    {at::TUL_SetupChannelMode, TUL_SetupChannelMode, rt::return_kind::none},
    {at::TUL_SetupPEMode, TUL_SetupPEMode, rt::return_kind::none},
    {at::TUL_SetupRenderModeWithCustomPE, TUL_SetupRenderModeWithCustomPE, rt::return_kind::none},
    {at::TUL_SetupRenderMode, TUL_SetupRenderMode, rt::return_kind::none},
    {at::TUL_SetMaterialColor, TUL_SetMaterialColor, rt::return_kind::none},
    {at::TUL_SetMaterialShininess, TUL_SetMaterialShininess, rt::return_kind::none},
    {at::TUL_StateSetLineWidth, TUL_StateSetLineWidth, rt::return_kind::none},
    {at::TUL_StateSetCullMode, TUL_StateSetCullMode, rt::return_kind::none},
    {at::TUL_StateSetBlendMode, TUL_StateSetBlendMode, rt::return_kind::none},
    {at::TUL_StateSetZMode, TUL_StateSetZMode, rt::return_kind::none},
    {at::TUL_StateSetPointSize, TUL_StateSetPointSize, rt::return_kind::none},
    {at::TUL_StateSetAlphaCompare, TUL_StateSetAlphaCompare, rt::return_kind::none},
    {at::TUL_StateSetColorUpdate, TUL_StateSetColorUpdate, rt::return_kind::none},
    {at::TUL_StateSetAlphaUpdate, TUL_StateSetAlphaUpdate, rt::return_kind::none},
    {at::TUL_StateSetDstAlpha, TUL_StateSetDstAlpha, rt::return_kind::none},
    {at::TUL_StateSetZCompLoc, TUL_StateSetZCompLoc, rt::return_kind::none},
    {at::TUL_StateSetDither, TUL_StateSetDither, rt::return_kind::none},
    {at::_TUL_StateInvalidatePrimitive, _TUL_StateInvalidatePrimitive, rt::return_kind::none},
    {at::_TUL_StateInvalidateVtxAttr, _TUL_StateInvalidateVtxAttr, rt::return_kind::none},
    {at::_TUL_StateInvalidateRenderMode, _TUL_StateInvalidateRenderMode, rt::return_kind::none},
    {at::TUL_StateInvalidate, TUL_StateInvalidate, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_state
