// Projected shadows: a light camera fitted around the caster joints, the
// casters rendered in a grey level and copied into the shadow texture, and
// the texture's projection from world space; the texture goes on the global
// shadow list while the shadow is active.
#include "game/port.h"
#include "game/records/slist.h"
#include "game/records/tul_chan.h"
#include "game/records/tul_cobj.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_tobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/gx_vertex.h"
#include "game/shared/obj_reference.h"
#include "game/shared/polygon_matrix_mode.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_tulcore_baselib_shadow {
namespace {

namespace at {
// Guest addresses of the routines implemented here, then of those they call, then of data. Entries
// of the first group are paired with their code in kPorts.
constexpr u32 TUL_ShadowGetAllocData = 0x8037F244;
constexpr u32 TUL_ShadowInitAllocData = 0x8037F250;
constexpr u32 TUL_ShadowAlloc = 0x8037F280;
constexpr u32 TUL_ShadowRemove = 0x8037F380;
constexpr u32 TUL_ShadowInit = 0x8037F490;
constexpr u32 TUL_ShadowSetSize = 0x8037F500;
constexpr u32 drawBackgroundRect = 0x8037F65C;
constexpr u32 TUL_ShadowStartRender = 0x8037F7A0;
constexpr u32 TUL_ShadowEndRender = 0x8037F91C;
constexpr u32 TUL_ShadowSetActive = 0x8037F9A4;
constexpr u32 TUL_ShadowAddObject = 0x8037FA5C;
constexpr u32 TUL_ShadowDeleteObject = 0x8037FB08;
constexpr u32 makeMatrix = 0x8037FB9C;
constexpr u32 TUL_ShadowSetViewingRect = 0x8037FCAC;
constexpr u32 TUL_ViewingRectInit = 0x8037FEDC;
constexpr u32 TUL_ViewingRectCheck = 0x8037FFB4;
constexpr u32 TUL_ViewingRectAddRect = 0x8038001C;

constexpr u32 memset = 0x80003100;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXPixModeSync = 0x8033CD1C;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetTexCopySrc = 0x8033D4C8;
constexpr u32 GXSetTexCopyDst = 0x8033D5CC;
constexpr u32 GXCopyTex = 0x8033DCBC;
constexpr u32 GXGetTexBufferSize = 0x8033E78C;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 GXSetScissor = 0x8034175C;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 MTXLightFrustum = 0x803428C0;
constexpr u32 MTXLightPerspective = 0x80342954;
constexpr u32 MTXLightOrtho = 0x80342A20;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_TObjAlloc = 0x8036118C;
constexpr u32 TUL_TObjFree = 0x803611E8;
constexpr u32 TUL_ImageDescAlloc = 0x803612F8;
constexpr u32 TUL_ImageDescFree = 0x80361350;
constexpr u32 TUL_SetupPEMode = 0x80361778;
constexpr u32 TUL_StateSetCullMode = 0x80361AD8;
constexpr u32 TUL_SetupChannelAll = 0x80362400;
constexpr u32 TUL_StateSetNumTexGens = 0x803624A8;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_SetupTevStageAll = 0x80362640;
constexpr u32 TUL_MObjAddShadowTexture = 0x80363D60;
constexpr u32 TUL_MObjDeleteShadowTexture = 0x80363DC4;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjGetEyeDistance = 0x80368A08;
constexpr u32 TUL_CObjSetFov = 0x80369BEC;
constexpr u32 TUL_CObjSetAspect = 0x80369C30;
constexpr u32 TUL_CObjGetTop = 0x80369C50;
constexpr u32 TUL_CObjGetBottom = 0x80369D18;
constexpr u32 TUL_CObjGetLeft = 0x80369DE4;
constexpr u32 TUL_CObjGetRight = 0x80369EB8;
constexpr u32 TUL_CObjGetNear = 0x80369F88;
constexpr u32 TUL_CObjSetScissorx4 = 0x8036A010;
constexpr u32 TUL_CObjSetViewportfx4 = 0x8036A110;
constexpr u32 TUL_CObjGetProjectionType = 0x8036A12C;
constexpr u32 TUL_CObjSetFrustum = 0x8036A170;
constexpr u32 TUL_CObjSetOrtho = 0x8036A194;
constexpr u32 TUL_CObjAlloc = 0x8036A290;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_SListAllocAndPrepend = 0x8037E538;
constexpr u32 TUL_SListRemove = 0x8037E67C;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 __assert = 0x80388220;

constexpr u32 TUL_identityMtx = 0x80406DF0;
constexpr u32 shadow_file = 0x80407310;
constexpr u32 shadow_width_expression = 0x8040731C;
constexpr u32 shadow_bad_projection_expression = 0x80407324;
constexpr u32 shadow_height_expression = 0x80407328;
constexpr u32 shadow_size_expression = 0x80407334;
// One description shared by all shadows; its colour is rewritten before each use.
constexpr u32 chan_296 = 0x80407340;    // chan$296
constexpr u32 tev_297 = 0x80407370;     // tev$297
constexpr u32 pedesc_298 = 0x804073E4;  // pedesc$298
constexpr u32 shadow_camera_expression = 0x804073F0;
constexpr u32 shadow_texture_expression = 0x80407400;
constexpr u32 shadow_image_expression = 0x80407410;
constexpr u32 distAssert = 0x8040742C;
constexpr u32 shadow_jobj_file = 0x8040743C;
constexpr u32 shadow_jobj_expression = 0x80407448;
constexpr u32 shadow_near_expression = 0x80407470;
constexpr u32 shadow_point_expression = 0x80407480;
constexpr u32 shadow_alloc_data = 0x804C25D8;
constexpr u32 shadow_expression = 0x804D5F78;
constexpr u32 shadow_rect_expression = 0x804D5F84;
constexpr u32 shadow_k0 = 0x804DE768;
constexpr u32 shadow_k1 = 0x804DE76C;
constexpr u32 shadow_k2 = 0x804DE770;
constexpr u32 shadow_k3 = 0x804DE774;
}  // namespace at

namespace cobj = tul_cobj;

// TUL_Shadow (40 bytes from its pool).
namespace shadow {
constexpr u32 objects = 0;   // TUL_SList of caster joints, newest first
constexpr u32 camera = 4;    // the light camera, one reference held
constexpr u32 texture = 8;   // TUL_TObj
constexpr u32 scale_s = 12;  // f32 scale and translation of the texture projection
constexpr u32 scale_t = 16;
constexpr u32 trans_s = 20;
constexpr u32 trans_t = 24;
constexpr u32 active = 28;     // nonzero while the texture is on the shadow list
constexpr u32 intensity = 32;  // u8 grey level of the casters
constexpr u32 kSize = 40;
}  // namespace shadow

namespace texture = tul_tobj;
namespace image_desc = tul_image_desc;
constexpr u32 kShadowTextureFlags = 0x00540103;

// TUL_ViewingRect (84 bytes in the caller's memory).
namespace viewing_rect {
// The eye position, followed by the frame built in TUL_ViewingRectInit: up, side and dir are
// directions, while view is the full vector from eye to interest and distance its length.
constexpr u32 eye = 0;
constexpr u32 up = 12;
constexpr u32 side = 24;
constexpr u32 view = 36;
constexpr u32 dir = 48;
constexpr u32 distance = 60;
// The four bounds are measured along up and side from the line of sight. For a central projection
// they apply at the interest's distance.
constexpr u32 top = 64;
constexpr u32 bottom = 68;
constexpr u32 left = 72;
constexpr u32 right = 76;
// Nonzero selects the central projection in TUL_ViewingRectAddRect.
constexpr u32 perspective = 80;
}  // namespace viewing_rect

constexpr u32 kDefaultSize = 256;
constexpr u32 kCopyFormat = 0x20;
constexpr u32 kCasterBorder = 2;
constexpr u32 kAllPasses = 5;
constexpr u32 kSkipMaterial = 0x04000000;
// Bit pattern of the largest finite single; the next constant is its negative. They are stored as
// words, with no float conversion.
constexpr u32 kMaxSingle = 0x7F7FFFFF;
constexpr u32 kMinusMaxSingle = 0xFF7FFFFF;
constexpr f64 kQuadMargin = 1.2000000476837158;  // the background quad reaches past the view
constexpr f64 kQuadDepth = -1.100000023841858;   // and lies beyond the near plane
constexpr u32 kCullBack = 2;
constexpr u32 kQuads = 0x80;
constexpr u32 kPosition = 9;
constexpr u32 kDirect = 1;
constexpr u32 kXyz = 1;
constexpr u32 kF32 = 4;
constexpr u32 kGreyMax = 255;

// Goes through the texture on every call, so the shadow must still have one.
u32 image_of(Cpu& cpu, u32 s) { return word(cpu, word(cpu, s + shadow::texture) + texture::image); }

// `site` numbers the call among the caller's calls of __assert.
void assert_shadow(Cpu& cpu, u32 line, u32 expression, u32 site = rt::kSoleSite) {
  // The line is a number handed on to __assert; it does not refer to this source.
  call_at_site(cpu, at::__assert, site, {at::shadow_file, line, expression});
}

void TUL_ShadowGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::shadow_alloc_data; }

void TUL_ShadowInitAllocData(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The pool hands out 40-byte objects aligned to 4. This has to run before the first
  // TUL_ShadowAlloc, which draws from the same pool.
  call_from<at::TUL_ShadowInitAllocData, at::TUL_ObjAllocInit>(cpu, {at::shadow_alloc_data, shadow::kSize, 4});
}

// A shadow with a new light camera over a 256 x 256 image and a texture of
// that size without a buffer yet. The shadow stays in r31, the texture in
// r30 and the camera in r29 across the calls.
void TUL_ShadowAlloc(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowAlloc;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 32, 29, 20);
  r.gpr[3] = at::shadow_alloc_data;
  rt::call_guest(cpu, at::TUL_ObjAlloc, F + 0x24);
  r.gpr[31] = r.gpr[3];
  const u32 s = r.gpr[31];
  // Clearing gives the shadow its empty caster list and inactive state; nothing further down sets
  // those two fields.
  set_args(cpu, {s, 0, shadow::kSize});
  rt::call_guest(cpu, at::memset, F + 0x34);
  rt::call_guest(cpu, at::TUL_CObjAlloc, F + 0x38);
  r.gpr[29] = r.gpr[3];
  // No reference is added for the new camera. The shadow keeps the one it comes with, and
  // TUL_ShadowRemove drops it.
  rt::write32(cpu, s + shadow::camera, r.gpr[29]);
  rt::call_guest(cpu, at::TUL_TObjAlloc, F + 0x40);
  r.gpr[30] = r.gpr[3];
  const u32 tex = r.gpr[30];
  rt::write32(cpu, tex + texture::texgen_src, 0);
  rt::write32(cpu, tex + texture::wrap_s, 0);
  rt::write32(cpu, tex + texture::wrap_t, 0);
  rt::write32(cpu, tex + texture::flags, kShadowTextureFlags);
  rt::call_guest(cpu, at::TUL_ImageDescAlloc, F + 0x64);
  rt::write32(cpu, tex + texture::image, r.gpr[3]);
  rt::write32(cpu, s + shadow::texture, tex);
  const u32 k0 = word(cpu, sda2_address(cpu, at::shadow_k0));
  const u32 k1 = word(cpu, sda2_address(cpu, at::shadow_k1));
  // These four values are the scale and translation makeMatrix hands to the light projection. Only
  // scale_t takes k1; the other three share k0.
  rt::write32(cpu, s + shadow::scale_s, k0);
  rt::write32(cpu, s + shadow::scale_t, k1);
  rt::write32(cpu, s + shadow::trans_s, k0);
  rt::write32(cpu, s + shadow::trans_t, k0);
  // Level 0 renders the casters black until the field is changed.
  rt::write8(cpu, s + shadow::intensity, 0);
  rt::write32(cpu, image_of(cpu, s) + image_desc::format, 0);
  // Only the size is recorded. The buffer is made later by TUL_ShadowSetSize, either called
  // directly or when rendering ends or the shadow is switched on.
  rt::write16(cpu, image_of(cpu, s) + image_desc::width, kDefaultSize);
  rt::write16(cpu, image_of(cpu, s) + image_desc::height, kDefaultSize);
  const f64 k2 = sda2_f32(cpu, at::shadow_k2);
  const f64 k3 = sda2_f32(cpu, at::shadow_k3);
  // The viewport goes in f1 to f4 as left, right, top, bottom, the order TUL_ShadowSetSize uses
  // too.
  set_fpr(r, 1, k2);
  set_fpr(r, 2, k3);
  set_fpr(r, 3, k2);
  set_fpr(r, 4, k3);
  r.gpr[3] = r.gpr[29];
  rt::call_guest(cpu, at::TUL_CObjSetViewportfx4, F + 0xC8);
  set_args(cpu, {r.gpr[29], 0, kDefaultSize, 0, kDefaultSize});
  rt::call_guest(cpu, at::TUL_CObjSetScissorx4, F + 0xE0);
  // The shadow is the result, so r3 is loaded after the last call.
  r.gpr[3] = s;
  leave_saved_frame(cpu, frame);
}

// Returns every part of the shadow to its allocator: the camera reference,
// the casters, the texture off the shadow list, the image buffer.
void TUL_ShadowRemove(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowRemove;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3];
  // A null shadow is ignored here, whereas most of the other entry points assert on it.
  if (s == 0) return;
  obj_unref(cpu, word(cpu, s + shadow::camera));
  // Joint 0 means all casters, so their nodes and references go before the shadow itself.
  call_from<F, at::TUL_ShadowDeleteObject>(cpu, {s, 0});
  // Has to happen before the texture is freed, or the global shadow list would keep pointing at
  // it.
  if (word(cpu, s + shadow::active) != 0)
    call_from<F, at::TUL_MObjDeleteShadowTexture>(cpu, {word(cpu, s + shadow::texture)});
  // The buffer is missing if the shadow was never sized, rendered or switched on. It goes before
  // its description, which holds the only pointer to it.
  if (word(cpu, image_of(cpu, s) + image_desc::image_data) != 0)
    call_from<F, at::TUL_Free>(cpu, {word(cpu, image_of(cpu, s) + image_desc::image_data)});
  // The description is reached through the texture, so it must be freed before the texture is.
  call_from<F, at::TUL_ImageDescFree>(cpu, {image_of(cpu, s)});
  call_from<F, at::TUL_TObjFree>(cpu, {word(cpu, s + shadow::texture)});
  call_from<F, at::TUL_ObjFree>(cpu, {at::shadow_alloc_data, s});
}

// The copy source and destination at the image's size.
void TUL_ShadowInit(Cpu& cpu) {
  // Sets the state that GXCopyTex in TUL_ShadowEndRender works with. Nothing else here calls it,
  // so the caller has to run it before the copy, and again after a change of size.
  constexpr u32 F = at::TUL_ShadowInit;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3];
  if (s == 0) assert_shadow(cpu, 245, at::shadow_expression);
  const auto width = [&] { return u32(rt::read16(cpu, image_of(cpu, s) + image_desc::width)); };
  const auto height = [&] { return u32(rt::read16(cpu, image_of(cpu, s) + image_desc::height)); };
  // The source starts at the frame buffer's corner and has the same size as the destination, so
  // the picture is copied without scaling.
  call_from<F, at::GXSetTexCopySrc>(cpu, {0, 0, width(), height()});
  call_from<F, at::GXSetTexCopyDst>(cpu, {width(), height(), kCopyFormat, 0});
}

// A new image buffer when the size changes (or there is none), with the
// camera's viewport and scissor over it.
void TUL_ShadowSetSize(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowSetSize;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 s = cpu.regs.gpr[3];
  // Sizes are cut to 16 bits before the checks, so 0x10000 becomes 0 and meets the width
  // assertion.
  const u32 width = cpu.regs.gpr[4] & 0xFFFF;
  const u32 height = cpu.regs.gpr[5] & 0xFFFF;
  if (s == 0) assert_shadow(cpu, 277, at::shadow_expression, 0);
  if (width == 0) assert_shadow(cpu, 278, at::shadow_width_expression, 1);
  if (height == 0) assert_shadow(cpu, 279, at::shadow_height_expression, 2);
  const u32 desc = image_of(cpu, s);
  const u32 image = word(cpu, desc + image_desc::image_data);
  // An unchanged size returns early and keeps the buffer with its picture; viewport and scissor
  // are not set again either.
  if (image != 0 && rt::read16(cpu, desc + image_desc::width) == width &&
      rt::read16(cpu, desc + image_desc::height) == height)
    return;
  // The old buffer is released before the new one is requested, so both never take up memory
  // together. The old picture is lost.
  if (image != 0) call_from<F, at::TUL_Free>(cpu, {image});
  // The format argument 0 is the one TUL_ShadowAlloc stored in the description; the last two zeros
  // ask for no mipmaps.
  const u32 size = call_from<F, at::GXGetTexBufferSize>(cpu, {width, height, 0, 0, 0});
  if (size == 0) assert_shadow(cpu, 290, at::shadow_size_expression, 3);
  const u32 buffer = call_from<F, at::TUL_MemAlloc>(cpu, {size});
  rt::write32(cpu, desc + image_desc::image_data, buffer);
  // The new size is stored along with the buffer, since the early return above and the copy set-up
  // both rely on the description matching it.
  rt::write16(cpu, desc + image_desc::width, u16(width));
  rt::write16(cpu, desc + image_desc::height, u16(height));
  const u32 camera = word(cpu, s + shadow::camera);
  // A size of 128 x 64 gives the viewport 0, 128, 0, 64, and the scissor below the same numbers as
  // integers.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, f64(width));
  set_fpr(cpu.regs, 3, 0.0);
  set_fpr(cpu.regs, 4, f64(height));
  call_from<F, at::TUL_CObjSetViewportfx4>(cpu, {camera});
  call_from<F, at::TUL_CObjSetScissorx4>(cpu, {word(cpu, s + shadow::camera), 0, width, 0, height});
}

// f1 of one of the camera's getters.
template <u32 Caller, u32 Getter>
f64 camera_value(Cpu& cpu, u32 camera) {
  // The getter returns its float in f1, which the next call may overwrite, so the value is handed
  // back at once.
  call_from<Caller, Getter>(cpu, {camera});
  return cpu.regs.fpr[1].ps0;
}

// One quad over the light camera's view, a little larger than it, beyond the
// near plane, in camera space.
void drawBackgroundRect(Cpu& cpu) {
  constexpr u32 F = at::drawBackgroundRect;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The shadow comes in r3; its camera is read before the first call can change that register.
  const u32 camera = word(cpu, cpu.regs.gpr[3] + shadow::camera);
  // The corners below are already in camera space, so the position matrix must not move them.
  call_from<F, at::GXLoadPosMtxImm>(cpu, {at::TUL_identityMtx, 0});
  perf_stat_inc_12(cpu);
  call_from<F, at::GXSetCurrentMtx>(cpu, {0});
  call_from<F, at::TUL_ClearVtxDesc>(cpu);
  // Only positions are sent. The quad's colour comes from the channel set up by
  // TUL_ShadowStartRender.
  call_from<F, at::GXSetVtxDesc>(cpu, {kPosition, kDirect});
  call_from<F, at::GXSetVtxAttrFmt>(cpu, {0, kPosition, kXyz, kF32, 0});
  call_from<F, at::TUL_StateSetCullMode>(cpu, {kCullBack});
  const f64 top = camera_value<F, at::TUL_CObjGetTop>(cpu, camera);
  const f64 bottom = camera_value<F, at::TUL_CObjGetBottom>(cpu, camera);
  const f64 left = camera_value<F, at::TUL_CObjGetLeft>(cpu, camera);
  const f64 right = camera_value<F, at::TUL_CObjGetRight>(cpu, camera);
  const f64 near = camera_value<F, at::TUL_CObjGetNear>(cpu, camera);
  // Bounds of 10 and -10 become 12 and -12, so the quad overlaps the edges of the view and leaves
  // no uncovered texels there.
  const f64 t = ppc::fmuls(top, kQuadMargin);
  const f64 b = ppc::fmuls(bottom, kQuadMargin);
  const f64 l = ppc::fmuls(left, kQuadMargin);
  const f64 rr = ppc::fmuls(right, kQuadMargin);
  // The camera looks along negative z, hence the sign: near = 1 puts the quad at z = -1.1. If the
  // extents are taken at the near plane, a central view has widened to 1.1 times them there, and
  // the factor 1.2 still covers it.
  const f64 n = ppc::fmuls(near, kQuadDepth);
  // The vertex count of 4 must match the four writes that follow, which go round the quad from the
  // left top corner.
  call_from<F, at::GXBegin>(cpu, {kQuads, 0, 4});
  gx_write_3f32(cpu, l, t, n);
  gx_write_3f32(cpu, rr, t, n);
  gx_write_3f32(cpu, rr, b, n);
  gx_write_3f32(cpu, l, b, n);
}

// The grey level of the channel description's colour.
void set_channel_grey(Cpu& cpu, u32 s, bool white) {
  constexpr u32 kColour = at::chan_296 + tul_chan::mat_color;
  // Writes the three colour bytes and leaves alpha as it is. The change reaches the hardware only
  // with the next TUL_SetupChannelAll.
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, kColour + i, white ? kGreyMax : rt::read8(cpu, s + shadow::intensity));
}

// The background at full white inside the whole image, then every caster in
// the shadow's grey level inside a border of 2 texels, through the light
// camera.
void TUL_ShadowStartRender(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowStartRender;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 s = cpu.regs.gpr[3];
  if (s == 0) assert_shadow(cpu, 359, at::shadow_expression, 0);
  if (word(cpu, s + shadow::camera) == 0) assert_shadow(cpu, 360, at::shadow_camera_expression, 1);
  if (word(cpu, s + shadow::texture) == 0) assert_shadow(cpu, 361, at::shadow_texture_expression, 2);
  if (image_of(cpu, s) == 0) assert_shadow(cpu, 362, at::shadow_image_expression, 3);
  // Without casters nothing is drawn, and the camera is not made current, so there is nothing to
  // end either.
  if (word(cpu, s + shadow::objects) == 0) return;
  // From here on the light camera is current, until TUL_CObjEndCurrent at the bottom.
  call_from<F, at::TUL_CObjSetCurrent>(cpu, {word(cpu, s + shadow::camera)});
  call_from<F, at::TUL_StateInitTev>(cpu);
  call_from<F, at::TUL_SetupTevStageAll>(cpu, {at::tev_297});
  call_from<F, at::TUL_StateSetNumTexGens>(cpu);
  call_from<F, at::TUL_SetupPEMode>(cpu, {0, at::pedesc_298});
  // The colour must be in the shared description before the set-up call, because another shadow
  // may have left its own grey there.
  set_channel_grey(cpu, s, true);
  call_from<F, at::TUL_SetupChannelAll, 0>(cpu, {at::chan_296});
  // Read afresh on each use from the image description rather than kept across the calls.
  const auto width = [&] { return u32(rt::read16(cpu, image_of(cpu, s) + image_desc::width)); };
  const auto height = [&] { return u32(rt::read16(cpu, image_of(cpu, s) + image_desc::height)); };
  call_from<F, at::GXSetScissor, 0>(cpu, {0, 0, width(), height()});
  call_from<F, at::drawBackgroundRect>(cpu, {s});
  set_channel_grey(cpu, s, false);
  call_from<F, at::TUL_SetupChannelAll, 1>(cpu, {at::chan_296});
  // A 256 x 256 image leaves the area from 2, 2 with size 252 x 252, so the outer texels keep the
  // white background. Width and height must be above 4 for any area to remain.
  call_from<F, at::GXSetScissor, 1>(
      cpu, {kCasterBorder, kCasterBorder, width() - 2 * kCasterBorder, height() - 2 * kCasterBorder});
  // Casters are drawn newest first, as the list is built by prepending.
  for (u32 node = word(cpu, s + shadow::objects); node != 0; node = word(cpu, node + tul_slist::next))
    call_from<F, at::TUL_JObjDispAll>(cpu, {word(cpu, node + tul_slist::data), 0, kAllPasses, kSkipMaterial});
  call_from<F, at::TUL_CObjEndCurrent>(cpu);
}

// The picture copied into the texture buffer (made first when missing), the
// frame buffer cleared, and the texture's projection rebuilt.
void TUL_ShadowEndRender(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowEndRender;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3];
  if (s == 0) assert_shadow(cpu, 501, at::shadow_expression);
  // The stored size is passed back in. With no buffer present, TUL_ShadowSetSize cannot take its
  // early return and allocates one.
  if (word(cpu, image_of(cpu, s) + image_desc::image_data) == 0)
    call_from<F, at::TUL_ShadowSetSize>(cpu, {s, rt::read16(cpu, image_of(cpu, s) + image_desc::width),
                                              rt::read16(cpu, image_of(cpu, s) + image_desc::height)});
  // The 1 asks for the clear after the copy, so the next rendering does not start on top of this
  // picture.
  call_from<F, at::GXCopyTex>(cpu, {word(cpu, image_of(cpu, s) + image_desc::image_data), 1});
  // The order matters: the sync keeps later drawing from running ahead of the copy, and the
  // invalidation then drops cached texels of the old picture.
  call_from<F, at::GXPixModeSync>(cpu);
  call_from<F, at::GXInvalidateTexAll>(cpu);
  // Uses the camera as it is now, so the camera must not change between TUL_ShadowStartRender and
  // here, or the projection will not fit the picture.
  call_from<F, at::makeMatrix>(cpu, {s});
}

// Switching on puts the texture on the shadow list (its buffer made first
// when missing); the value is stored as given.
void TUL_ShadowSetActive(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowSetActive;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3];
  const u32 active = cpu.regs.gpr[4];
  if (s == 0) assert_shadow(cpu, 580, at::shadow_expression);
  // Only the change between zero and nonzero counts. Going from 1 to 2 returns here with 1 still
  // stored, which keeps the texture from being added to the list twice.
  if ((active != 0) == (word(cpu, s + shadow::active) != 0)) return;
  rt::write32(cpu, s + shadow::active, active);
  if (active == 0) {
    call_from<F, at::TUL_MObjDeleteShadowTexture>(cpu, {word(cpu, s + shadow::texture)});
    return;
  }
  // A texture on the shadow list can be used for drawing at any time, so it needs a buffer before
  // it is added.
  if (word(cpu, image_of(cpu, s) + image_desc::image_data) == 0)
    call_from<F, at::TUL_ShadowSetSize>(cpu, {s, rt::read16(cpu, image_of(cpu, s) + image_desc::width),
                                              rt::read16(cpu, image_of(cpu, s) + image_desc::height)});
  call_from<F, at::TUL_MObjAddShadowTexture>(cpu, {word(cpu, s + shadow::texture)});
}

// A joint not yet among the casters goes in front, with a reference taken.
void TUL_ShadowAddObject(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowAddObject;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3];
  const u32 joint = cpu.regs.gpr[4];
  if (s == 0 || joint == 0) return;
  // A joint already present is left alone, so one node stands for one reference and a single
  // delete undoes any number of adds.
  for (u32 node = word(cpu, s + shadow::objects); node != 0; node = word(cpu, node + tul_slist::next))
    if (word(cpu, node + tul_slist::data) == joint) return;
  // The call returns the new head, which has to be stored back for the node to be on the list.
  rt::write32(cpu, s + shadow::objects,
              call_from<F, at::TUL_SListAllocAndPrepend>(cpu, {word(cpu, s + shadow::objects), joint}));
  // The reference keeps the joint alive while it is listed; TUL_ShadowDeleteObject gives it back.
  // The check after it catches a count that has reached the released mark.
  rt::write16(cpu, joint + tul_jobj::ref_count, u16(rt::read16(cpu, joint + tul_jobj::ref_count) + 1));
  if (rt::read16(cpu, joint + tul_jobj::ref_count) == tul_obj::kReleased)
    call___assert(cpu, at::shadow_jobj_file, 93, at::shadow_jobj_expression);
}

// The first node of the joint (every node for joint 0) off the list, its
// reference dropped.
void TUL_ShadowDeleteObject(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowDeleteObject;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 s = cpu.regs.gpr[3];
  const u32 joint = cpu.regs.gpr[4];
  if (s == 0) return;
  if (joint == 0) {
    // The head is read again on each pass, because removing a node replaces it.
    while (word(cpu, s + shadow::objects) != 0) {
      const u32 node = word(cpu, s + shadow::objects);
      // The joint is read from the node, so its reference is dropped before the node goes.
      call_from<F, at::TUL_JObjUnref, 0>(cpu, {word(cpu, node + tul_slist::data)});
      rt::write32(cpu, s + shadow::objects,
                  call_from<F, at::TUL_SListRemove, 0>(cpu, {word(cpu, s + shadow::objects)}));
    }
    return;
  }
  // The slot is the address of the link to the current node: first the list head, then the node
  // itself. This relies on the next field being at the start of a node. A joint that is not listed
  // changes nothing.
  for (u32 slot = s + shadow::objects; word(cpu, slot) != 0; slot = word(cpu, slot)) {
    const u32 node = word(cpu, slot);
    if (word(cpu, node + tul_slist::data) != joint) continue;
    call_from<F, at::TUL_JObjUnref, 1>(cpu, {joint});
    // The result of the removal goes into the link that pointed at the node, which closes the gap
    // at the head and in the middle alike.
    rt::write32(cpu, slot, call_from<F, at::TUL_SListRemove, 1>(cpu, {node}));
    return;
  }
}

void set_fprs(Cpu& cpu, std::initializer_list<f64> values) {
  // Float arguments start at f1, so the list order is the guest function's parameter order. At
  // most eight values fit the argument registers f1 to f8.
  u32 n = 1;
  for (const f64 v : values) set_fpr(cpu.regs, n++, v);
}

// The texture's matrix: the light projection of the camera's kind times the
// camera's viewing matrix.
void makeMatrix(Cpu& cpu) {
  constexpr u32 F = at::makeMatrix;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 s = cpu.regs.gpr[3];
  // Work matrix of 3 x 4 singles in this routine's own frame, 48 bytes from sp + 28.
  const u32 m = sp + 28;
  const u32 camera = word(cpu, s + shadow::camera);
  const auto field = [&](u32 offset) { return f32_at(cpu, camera + offset); };
  const auto own = [&](u32 offset) { return f32_at(cpu, s + offset); };
  const u32 type = call_from<F, at::TUL_CObjGetProjectionType>(cpu, {camera});
  if (type == cobj::kOrthographic) {
    // Top, bottom, left, right, then scale and translation: exactly eight floats, so all of them
    // go in registers.
    set_fprs(cpu, {field(cobj::top), field(cobj::bottom), field(cobj::left), field(cobj::right), own(shadow::scale_s),
                   own(shadow::scale_t), own(shadow::trans_s), own(shadow::trans_t)});
    call_from<F, at::MTXLightOrtho>(cpu, {m});
  } else if (type == cobj::kFrustum) {
    set_fprs(cpu, {field(cobj::top), field(cobj::bottom), field(cobj::left), field(cobj::right), field(cobj::near),
                   own(shadow::scale_s), own(shadow::scale_t), own(shadow::trans_s)});
    // The frustum call has a ninth float because of near. Registers f1 to f8 are full, so trans_t
    // goes in the first stack argument slot.
    rt::write32(cpu, sp + 8, word(cpu, s + shadow::trans_t));
    call_from<F, at::MTXLightFrustum>(cpu, {m});
  } else if (type == cobj::kPerspective) {
    // A perspective camera is described by field of view and aspect instead of four bounds, which
    // leaves six floats.
    set_fprs(cpu, {field(cobj::fov), field(cobj::aspect), own(shadow::scale_s), own(shadow::scale_t),
                   own(shadow::trans_s), own(shadow::trans_t)});
    call_from<F, at::MTXLightPerspective>(cpu, {m});
  } else {
    assert_shadow(cpu, 698, at::shadow_bad_projection_expression);
  }
  // The product applies the view first and the light projection second, taking world positions to
  // texture coordinates. It is written straight into the texture's matrix.
  call_from<F, at::PSMTXConcat>(
      cpu, {m, word(cpu, s + shadow::camera) + cobj::view_mtx, word(cpu, s + shadow::texture) + texture::mtx});
}

// |x| through its slot, then the larger of the two through the slot of its
// kind (ties and NaN take the second).
f64 larger_magnitude(Cpu& cpu, f64 first, f64 second, u32 sp, u32 first_slot, u32 second_slot, u32 first_again,
                     u32 second_again) {
  // For 3 and -5 the magnitudes are 3 and 5, and the result is 5. Each of the four conversions has
  // its own stack slot, given by the caller.
  const f64 b = fabsf_in_slot(cpu, float_argument(second), sp + second_slot);
  const f64 a = fabsf_in_slot(cpu, float_argument(first), sp + first_slot);
  if (a > b) return fabsf_in_slot(cpu, float_argument(first), sp + first_again);
  return fabsf_in_slot(cpu, float_argument(second), sp + second_again);
}

// Sets the light camera's projection so that the bounds fill the texture.
void TUL_ShadowSetViewingRect(Cpu& cpu) {
  constexpr u32 F = at::TUL_ShadowSetViewingRect;
  rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 sp = cpu.regs.gpr[1];
  const u32 s = cpu.regs.gpr[3];
  // The bounds arrive in f1 to f4 and are copied first, since the getters below return their
  // values in f1.
  const f64 top = cpu.regs.fpr[1].ps0;
  const f64 bottom = cpu.regs.fpr[2].ps0;
  const f64 left = cpu.regs.fpr[3].ps0;
  const f64 right = cpu.regs.fpr[4].ps0;
  if (s == 0) assert_shadow(cpu, 721, at::shadow_expression, 0);
  const u32 camera = word(cpu, s + shadow::camera);
  call_from<F, at::TUL_CObjGetEyeDistance>(cpu, {camera});
  const f64 d = cpu.regs.fpr[1].ps0;
  // Written as a negated comparison so that NaN is caught along with zero and negative distances.
  // The frustum case divides by this value.
  if (!(d > 0.0)) assert_shadow(cpu, 725, at::distAssert, 1);
  const u32 type = call_from<F, at::TUL_CObjGetProjectionType>(cpu, {camera});
  if (type == cobj::kOrthographic) {
    // A parallel projection has the same extents at every depth, so the bounds go in unscaled.
    set_fprs(cpu, {float_argument(top), float_argument(bottom), float_argument(left), float_argument(right)});
    call_from<F, at::TUL_CObjSetOrtho>(cpu, {camera});
  } else if (type == cobj::kFrustum) {
    call_from<F, at::TUL_CObjGetNear>(cpu, {camera});
    // The bounds hold at the interest's distance, but a frustum is given at the near plane. With
    // near = 1 and d = 10, k is 0.1 and a top of 5 becomes 0.5.
    const f64 k = ppc::fdivs(cpu.regs.fpr[1].ps0, d);
    if (!(k > 0.0)) assert_shadow(cpu, 754, at::shadow_near_expression, 3);
    set_fprs(cpu, {ppc::fmuls(k, top), ppc::fmuls(k, bottom), ppc::fmuls(k, left), ppc::fmuls(k, right)});
    call_from<F, at::TUL_CObjSetFrustum>(cpu, {camera});
  } else if (type == cobj::kPerspective) {
    // A perspective camera is symmetric about its axis, so the larger side of each pair decides.
    // Top 3 and bottom -5 give h = 5, left -4 and right 10 give w = 10, and the aspect is 2.
    const f64 h = larger_magnitude(cpu, top, bottom, sp, 8, 16, 24, 32);
    const f64 w = larger_magnitude(cpu, left, right, sp, 40, 48, 56, 64);
    set_fpr(cpu.regs, 1, ppc::fdivs(w, h));
    call_from<F, at::TUL_CObjSetAspect>(cpu, {camera});
    set_fprs(cpu, {w, d});
    call_from<F, at::atan2f>(cpu);
    set_fpr(cpu.regs, 1, float_argument(cpu.regs.fpr[1].ps0));
    call_from<F, at::TUL_CObjSetFov>(cpu, {camera});
  } else {
    assert_shadow(cpu, 762, at::shadow_bad_projection_expression, 2);
  }
}

// An empty rectangle in the eye frame looking from eye to interest.
void TUL_ViewingRectInit(Cpu& cpu) {
  constexpr u32 F = at::TUL_ViewingRectInit;
  namespace vr = viewing_rect;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 rect = cpu.regs.gpr[3];
  const u32 eye = cpu.regs.gpr[4];
  const u32 interest = cpu.regs.gpr[5];
  const u32 up = cpu.regs.gpr[6];
  const u32 perspective = cpu.regs.gpr[7];
  if (rect == 0) assert_shadow(cpu, 795, at::shadow_rect_expression);
  // The eye is copied, so the caller's vector may change afterwards.
  rt::guest_memmove(cpu, rect + vr::eye, eye, 12);
  // Kept at full length in view, because TUL_ViewingRectAddRect subtracts it to measure from the
  // interest.
  call_from<F, at::PSVECSubtract>(cpu, {interest, eye, rect + vr::view});
  call_from<F, at::PSVECNormalize, 0>(cpu, {rect + vr::view, rect + vr::dir});
  // The normalised up vector goes to the stack, leaving the caller's own untouched.
  call_from<F, at::PSVECNormalize, 1>(cpu, {up, sp + 28});
  // The given up need not be at right angles to the view, but it must not be parallel to it, or
  // side becomes zero. Looking along (0, 0, -1) with up (0, 1, 0) gives side (1, 0, 0), and the
  // second product gives up (0, 1, 0).
  call_from<F, at::PSVECCrossProduct, 0>(cpu, {rect + vr::dir, sp + 28, rect + vr::side});
  call_from<F, at::PSVECCrossProduct, 1>(cpu, {rect + vr::side, rect + vr::dir, rect + vr::up});
  call_from<F, at::PSVECMag>(cpu, {rect + vr::view});
  store_f32(cpu, rect + vr::distance, float_argument(cpu.regs.fpr[1].ps0));
  // The bounds start inside out, so the first point added replaces all four. Until then
  // TUL_ViewingRectCheck returns 0.
  rt::write32(cpu, rect + vr::right, kMinusMaxSingle);
  rt::write32(cpu, rect + vr::top, kMinusMaxSingle);
  rt::write32(cpu, rect + vr::left, kMaxSingle);
  rt::write32(cpu, rect + vr::bottom, kMaxSingle);
  rt::write32(cpu, rect + vr::perspective, perspective);
}

void TUL_ViewingRectCheck(Cpu& cpu) {
  namespace vr = viewing_rect;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 rect = cpu.regs.gpr[3];
  if (rect == 0) assert_shadow(cpu, 818, at::shadow_rect_expression);
  // Both comparisons are strict: a rectangle without height or width, such as one from a single
  // point with zero extents, counts as empty.
  const bool tall = f32_at(cpu, rect + vr::top) > f32_at(cpu, rect + vr::bottom);
  cpu.regs.gpr[3] = tall && f32_at(cpu, rect + vr::right) > f32_at(cpu, rect + vr::left) ? 1 : 0;
}

// Grows the rectangle by a point with its extents, seen in the eye frame
// (projected onto the interest's plane for a central projection).
void TUL_ViewingRectAddRect(Cpu& cpu) {
  constexpr u32 F = at::TUL_ViewingRectAddRect;
  namespace vr = viewing_rect;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 sp = cpu.regs.gpr[1];
  const u32 rect = cpu.regs.gpr[3];
  const u32 point = cpu.regs.gpr[4];
  f64 top = cpu.regs.fpr[1].ps0;
  f64 bottom = cpu.regs.fpr[2].ps0;
  f64 left = cpu.regs.fpr[3].ps0;
  f64 right = cpu.regs.fpr[4].ps0;
  // Three vectors in this frame: v from the eye to the point, w the part of it along the line of
  // sight, u what is left across it.
  const u32 v = sp + 56, u = sp + 44, w = sp + 32;
  if (rect == 0) assert_shadow(cpu, 855, at::shadow_rect_expression, 0);
  if (point == 0) assert_shadow(cpu, 856, at::shadow_point_expression, 1);
  call_from<F, at::PSVECSubtract, 0>(cpu, {point, rect + vr::eye, v});
  call_from<F, at::PSVECDotProduct, 0>(cpu, {v, rect + vr::dir});
  const f64 depth = cpu.regs.fpr[1].ps0;
  f64 x = 0.0, y = 0.0;
  if (word(cpu, rect + vr::perspective) != 0) {
    // A point level with the eye or behind it has no image in a central projection, and the
    // division below needs a positive depth. The rectangle stays as it was.
    if (0.0 >= depth) return;
    // Scale from the point's depth to the interest's: distance 10 and depth 20 give 0.5, so an
    // extent of 4 counts as 2.
    const f64 k = ppc::fdivs(f32_at(cpu, rect + vr::distance), depth);
    set_fpr(cpu.regs, 1, k);
    // Scaling in place moves the point along its ray onto the interest's plane. Subtracting view
    // then leaves its offset from the interest.
    call_from<F, at::PSVECScale, 0>(cpu, {v, v});
    call_from<F, at::PSVECSubtract, 1>(cpu, {v, rect + vr::view, u});
    call_from<F, at::PSVECDotProduct, 1>(cpu, {rect + vr::side, u});
    x = cpu.regs.fpr[1].ps0;
    call_from<F, at::PSVECDotProduct, 2>(cpu, {rect + vr::up, u});
    y = cpu.regs.fpr[1].ps0;
    // The extents shrink or grow with the point; scaling only its position would misjudge its
    // size.
    top = ppc::fmuls(top, k);
    bottom = ppc::fmuls(bottom, k);
    left = ppc::fmuls(left, k);
    right = ppc::fmuls(right, k);
  } else {
    // Without perspective the depth has no effect: the part along dir is taken off, and the
    // extents stay as given.
    set_fpr(cpu.regs, 1, depth);
    call_from<F, at::PSVECScale, 1>(cpu, {rect + vr::dir, w});
    call_from<F, at::PSVECSubtract, 1>(cpu, {v, w, u});  // same guest site: the two ways share it
    // same guest site: the two ways share both products
    call_from<F, at::PSVECDotProduct, 1>(cpu, {rect + vr::side, u});
    x = cpu.regs.fpr[1].ps0;
    call_from<F, at::PSVECDotProduct, 2>(cpu, {rect + vr::up, u});  // same guest site: as above
    y = cpu.regs.fpr[1].ps0;
  }
  // A bound is replaced only when the new sum lies outside it, so the rectangle never shrinks and
  // the points can come in any order.
  const auto grow = [&](u32 field, f64 sum, bool larger) {
    const f64 bound = f32_at(cpu, rect + field);
    if (larger ? sum > bound : sum < bound) store_f32(cpu, rect + field, sum);
  };
  // Extents are signed offsets from the point. With x = 3, left = -1 and right = 1 the candidates
  // are 4 and 2, and an empty rectangle takes both.
  grow(vr::right, ppc::fadds(x, right), true);
  grow(vr::left, ppc::fadds(x, left), false);
  grow(vr::top, ppc::fadds(y, top), true);
  grow(vr::bottom, ppc::fadds(y, bottom), false);
}

// Sorted by address, as the assertion below requires; a new entry has to go in at its place. The
// routines marked r3 are those whose result the caller reads from that register.
constexpr Port kPorts[] = {
    {at::TUL_ShadowGetAllocData, TUL_ShadowGetAllocData, rt::return_kind::r3},
    {at::TUL_ShadowInitAllocData, TUL_ShadowInitAllocData, rt::return_kind::none},
    {at::TUL_ShadowAlloc, TUL_ShadowAlloc, rt::return_kind::r3},
    {at::TUL_ShadowRemove, TUL_ShadowRemove, rt::return_kind::none},
    {at::TUL_ShadowInit, TUL_ShadowInit, rt::return_kind::none},
    {at::TUL_ShadowSetSize, TUL_ShadowSetSize, rt::return_kind::none},
    {at::drawBackgroundRect, drawBackgroundRect, rt::return_kind::none},
    {at::TUL_ShadowStartRender, TUL_ShadowStartRender, rt::return_kind::none},
    {at::TUL_ShadowEndRender, TUL_ShadowEndRender, rt::return_kind::none},
    {at::TUL_ShadowSetActive, TUL_ShadowSetActive, rt::return_kind::none},
    {at::TUL_ShadowAddObject, TUL_ShadowAddObject, rt::return_kind::none},
    {at::TUL_ShadowDeleteObject, TUL_ShadowDeleteObject, rt::return_kind::none},
    {at::makeMatrix, makeMatrix, rt::return_kind::none},
    {at::TUL_ShadowSetViewingRect, TUL_ShadowSetViewingRect, rt::return_kind::none},
    {at::TUL_ViewingRectInit, TUL_ViewingRectInit, rt::return_kind::none},
    {at::TUL_ViewingRectCheck, TUL_ViewingRectCheck, rt::return_kind::r3},
    {at::TUL_ViewingRectAddRect, TUL_ViewingRectAddRect, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_shadow
