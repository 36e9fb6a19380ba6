// Textures: loading from model descriptions with their palettes and TEV
// records, the texture maps, coordinates and matrices handed out per draw,
// texture matrices by coordinate kind, GX texture and palette objects, the
// per-draw TEV stages, the TEV expression of each texture's blending and
// colour generation, and animation.
#include <utility>

#include "game/port.h"
#include "game/records/class_info.h"
#include "game/records/tul_cobj.h"
#include "game/records/tul_tev_desc.h"
#include "game/records/tul_texp.h"
#include "game/records/tul_tobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/class_record.h"
#include "game/shared/class_slots.h"
#include "game/shared/colour_byte.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/obj_reference.h"
#include "game/shared/pool_object.h"
#include "game/shared/record_copy.h"
#include "game/shared/saved_registers.h"
#include "game/shared/texp_inputs.h"
#include "game/shared/texture_chain_ports.h"

namespace korv::game::tu::u_tulcore_baselib_tobj {
namespace {

namespace at {
// Guest addresses, functions first and then data. They serve as call targets, as the Caller
// argument that ties a call to its place in the guest code, and as the keys of kPorts. From
// tulTObj on they are class records, strings, tables and constants that the code below reads or
// passes by address.
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXPixModeSync = 0x8033CD1C;
constexpr u32 GXSetTexCopySrc = 0x8033D4C8;
constexpr u32 GXSetTexCopyDst = 0x8033D5CC;
constexpr u32 GXCopyTex = 0x8033DCBC;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXInitTexObjCI = 0x8033EC24;
constexpr u32 GXInitTexObjLOD = 0x8033EC6C;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXInitTlutObj = 0x8033F024;
constexpr u32 GXLoadTlut = 0x8033F06C;
constexpr u32 GXInvalidateTexAll = 0x8033F270;
constexpr u32 GXLoadTexMtxImm = 0x8034154C;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTrans = 0x80342634;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 PSMTXMultVecSR = 0x80342AFC;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjRemoveAnimAll = 0x8035E560;
constexpr u32 TUL_TObjAddAnim = 0x8035E5C0;
constexpr u32 TUL_TObjAddAnimAll = 0x8035E708;
constexpr u32 TUL_TObjReqAnimAllByFlags = 0x8035E760;
constexpr u32 TUL_TObjReqAnim = 0x8035E7D4;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TObjUpdateFunc = 0x8035E860;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 TUL_TObjAnimAll = 0x8035EBA0;
constexpr u32 TObjLoad = 0x8035EC08;
constexpr u32 TUL_TObjLoadDesc = 0x8035ED28;
constexpr u32 TUL_TlutLoadDesc = 0x8035EDC0;
constexpr u32 TUL_TObjTevLoadDesc = 0x8035EE14;
constexpr u32 _TUL_TObjGetCurrentByType = 0x8035EE68;
constexpr u32 TUL_TexMapID2PTTexMtx = 0x8035EEA4;
constexpr u32 MakeTextureMtx = 0x8035EF38;
constexpr u32 TObjSetupMtx = 0x8035F0EC;
constexpr u32 TUL_TObjSetupTextureCoordGen = 0x8035F418;
constexpr u32 TUL_TObjSetupVolatileTev = 0x8035F6B4;
constexpr u32 MakeColorGenTExp = 0x8035F7D0;
constexpr u32 TObjMakeTExp = 0x803600A0;
constexpr u32 TUL_TObjAssignResources = 0x803606F0;
constexpr u32 TUL_TObjSetup = 0x80360950;
constexpr u32 TUL_TGTex2Index = 0x80360C38;
constexpr u32 TUL_TexCoordID2TexGenSrc = 0x80360CCC;
constexpr u32 TUL_TexCoord2Index = 0x80360D54;
constexpr u32 TUL_Index2TexCoord = 0x80360DE4;
constexpr u32 TUL_TexMtx2Index = 0x80360E74;
constexpr u32 TUL_Index2TexMtx = 0x80360F24;
constexpr u32 TUL_Index2TexMap = 0x80360FE0;
constexpr u32 TUL_TexMap2Index = 0x80361070;
constexpr u32 TUL_TObjRemoveAll = 0x80361100;
constexpr u32 TUL_TObjGetNext = 0x80361174;
constexpr u32 TUL_TObjAlloc = 0x8036118C;
constexpr u32 TUL_TObjFree = 0x803611E8;
constexpr u32 TUL_TlutAlloc = 0x8036121C;
constexpr u32 TUL_TlutRemove = 0x80361274;
constexpr u32 TUL_TObjTevAlloc = 0x803612A0;
constexpr u32 TUL_ImageDescAlloc = 0x803612F8;
constexpr u32 TUL_ImageDescFree = 0x80361350;
constexpr u32 TUL_ImageDescCopyFromEFB = 0x80361374;
constexpr u32 TObjRelease = 0x8036142C;
constexpr u32 TObjAmnesia = 0x803614E8;
constexpr u32 TObjInfoInit = 0x80361548;
constexpr u32 TUL_StateSetZMode = 0x80361BB8;
constexpr u32 TUL_StateRegisterTexGen = 0x80362478;
constexpr u32 TUL_StateAssignTev = 0x803624EC;
constexpr u32 TUL_SetupTevStage = 0x80362548;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
constexpr u32 TUL_AObjRemove = 0x803644CC;
constexpr u32 TUL_LObjGetLightVector = 0x80365778;
constexpr u32 TUL_LObjGetLightMaskDiffuse = 0x803653E4;
constexpr u32 TUL_LObjGetCurrentByType = 0x80366A44;
constexpr u32 TUL_CObjGetInvViewingMtxPtrDirect = 0x80369624;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_MkRotationMtx = 0x8037A120;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 tulAllocMemPiece = 0x80381FA8;
constexpr u32 tulFreeMemPiece = 0x8038216C;
constexpr u32 tulNew = 0x80382344;
constexpr u32 tulSearchClassInfo = 0x80382814;
constexpr u32 TUL_TExpTev = 0x803830FC;
constexpr u32 TUL_TExpCnst = 0x803831BC;
constexpr u32 TUL_TExpColorOp = 0x803832D0;
constexpr u32 TUL_TExpAlphaOp = 0x803833AC;
constexpr u32 TUL_TExpColorIn = 0x80383A64;
constexpr u32 TUL_TExpAlphaIn = 0x80383F50;
constexpr u32 TUL_TExpOrder = 0x80384050;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 tulTObj = 0x80405570;
constexpr u32 tex_mtx_message = 0x80405574;
constexpr u32 image_table_expression = 0x804055B8;
constexpr u32 pt_tex_mtx_message = 0x8040562C;
constexpr u32 repeat_expression = 0x80405664;
constexpr u32 zero_mtx = 0x80405688;
constexpr u32 func_373 = 0x804056B8;
constexpr u32 tevdesc_431 = 0x804056D8;
constexpr u32 tevdesc_439 = 0x8040574C;
constexpr u32 colour_code_cases = 0x804057C0;
constexpr u32 default_lod = 0x80405804;
constexpr u32 image_expression = 0x80405814;
constexpr u32 image_data_expression = 0x80405820;
constexpr u32 tex_mtx_id_message = 0x804058B8;
constexpr u32 tex_mtx_index_format = 0x80405958;
constexpr u32 tobj_library_name = 0x80405A14;
constexpr u32 tobj_class_name = 0x80405A2C;
constexpr u32 named_alloc_expression = 0x80405A30;
constexpr u32 tulObj = 0x804072A8;
constexpr u32 tobj_file = 0x804D5C90;
constexpr u32 camera_expression = 0x804D5CA0;
constexpr u32 tobj_expression = 0x804D5CA8;
constexpr u32 tlut_expression = 0x804D5CAC;
constexpr u32 tobj_alloc_expression = 0x804D5CB8;
constexpr u32 tev_alloc_expression = 0x804D5CBC;
constexpr u32 image_alloc_expression = 0x804D5CC0;
constexpr u32 default_class = 0x804D75A8;
constexpr u32 tobj_head = 0x804D75AC;
constexpr u32 coord_z = 0x804DE3EC;
constexpr u32 coord_w = 0x804DE3F0;
constexpr u32 coord_a = 0x804DE400;
constexpr u32 coord_b = 0x804DE404;
constexpr u32 highlight_bias = 0x804DE408;
constexpr u32 highlight_scale = 0x804DE410;
}  // namespace at

namespace tobj = tul_tobj;
namespace image = tul_image_desc;
namespace tlut = tul_tlut;
namespace lod = tul_tex_lod;
namespace tev = tul_tobj_tev;
namespace texp = tul_texp;
namespace info = tul_class_info;
namespace tevdesc = tul_tev_desc;

// The texture class's own slots.
constexpr u32 kMakeMtxSlot = 0x3C;
constexpr u32 kLoadSlot = 0x40;
constexpr u32 kMakeTExpSlot = 0x44;
// The class record ends one word after its last slot: kMakeTExpSlot at 0x44 plus 4 gives 0x48, or
// 72 bytes. A new slot past it would need this size raised too.
constexpr u32 kRecordSize = 72;

// TUL_TObjDesc.
namespace desc {
constexpr u32 class_name = 0x00;
constexpr u32 next = 0x04;
constexpr u32 texture_map_id = 0x08;
constexpr u32 texgen_src = 0x0C;
// The rotation, scale and translation each take three singles, 12 bytes, which is why they stand
// at 0x10, 0x1C and 0x28. TObjLoad copies them by that size.
constexpr u32 rotate = 0x10;
constexpr u32 scale = 0x1C;
constexpr u32 translate = 0x28;
constexpr u32 wrap_s = 0x34;
constexpr u32 wrap_t = 0x38;
// The two repeat counts are single bytes, unlike the words around them. MakeTextureMtx divides by
// the scale after reading them as integers and asserts when either is 0.
constexpr u32 repeat_s = 0x3C;
constexpr u32 repeat_t = 0x3D;
constexpr u32 flags = 0x40;
constexpr u32 blending = 0x44;
constexpr u32 mag_filter = 0x48;
constexpr u32 image = 0x4C;
constexpr u32 tlut_desc = 0x50;
constexpr u32 lod = 0x54;
constexpr u32 tev_desc = 0x58;
}  // namespace desc

// TUL_TexAnim.
namespace tex_anim {
constexpr u32 next = 0x00;
constexpr u32 texture_map_id = 0x04;
constexpr u32 aobj_desc = 0x08;
constexpr u32 image_table = 0x0C;
constexpr u32 tlut_desc_table = 0x10;
constexpr u32 tlut_count = 0x16;  // u16
}  // namespace tex_anim

// A bit of the mask of animation kinds, tested in request_texture. TUL_TObjReqAnim and
// TUL_TObjReqAnimAll pass it themselves, so for them the test passes.
constexpr u32 kTextureKind = 0x10;  // animation kinds
constexpr u32 kImageDescSize = 24;
constexpr u32 kVec3Size = 12;
// This is also the length of the table of loaded palettes in TUL_TObjSetup's frame: 8 words from
// sp + 24 end at sp + 56, where the GX texture object begins. A larger number would run into that
// object.
constexpr u32 kMaxTluts = 8;
// Texture matrix index 9 in TUL_Index2TexMtx's numbering, 30 + 3 * 9 = 57. The bump texture uses
// this ordinary texture matrix, while the other textures put theirs among the post-transform
// matrices.
constexpr u32 kBumpTexMtx = 57;
constexpr u32 kIdentityPostMtx = 125;
// Post-transform matrices step by three rows per map, so maps 0 to 7 take 64 to 85 and stay below
// kIdentityPostMtx.
constexpr u32 kFirstPostMtx = 64;
constexpr u32 kNoChannel = 255;
// The first address past MakeColorGenTExp: 0x8035F7D0 + 2256 is 0x803600A0, the start of
// TObjMakeTExp. scan_colour_code uses it to tell a jump inside the function from one that leaves
// it.
constexpr u32 kMakeColorGenEnd = at::MakeColorGenTExp + 2256;

u8 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
u32 field(Cpu& cpu, u32 t, u32 offset) { return word(cpu, t + offset); }
// The kind is compared as masked bits, unshifted. A caller of _TUL_TObjGetCurrentByType must
// therefore pass the kind in the same form, as it stands in the flags.
u32 kind_of(Cpu& cpu, u32 t) { return field(cpu, t, tobj::flags) & tobj::kCoordMask; }
bool is_bump(Cpu& cpu, u32 t) { return (field(cpu, t, tobj::flags) & tobj::kBump) != 0; }
// This is meaningful once TUL_TObjAssignResources has run for the chain. It writes kNoMap to the
// textures that get no map in the draw, and the setup functions skip those.
bool is_drawn(Cpu& cpu, u32 t) { return field(cpu, t, tobj::texture_map_id) != tobj::kNoMap; }
void mark_dirty(Cpu& cpu, u32 t) { rt::write32(cpu, t + tobj::flags, field(cpu, t, tobj::flags) | tobj::kMtxDirty); }
// Both halves of the paired register get the value, as a single-precision load does on this
// processor.
void set_single(Cpu& cpu, u32 n, f64 v) { cpu.regs.fpr[n] = {v, v}; }
void copy_single(Cpu& cpu, u32 dst, u32 src) { store_f32(cpu, dst, f32_at(cpu, src)); }
// `site` numbers the assert among the caller's.
void tobj_assert(Cpu& cpu, u32 line, u32 expression, u32 site = rt::kSoleSite) {
  call___assert(cpu, at::tobj_file, line, expression, site);
}

// The animation state of one texture asked to start at a frame (a single),
// when the kinds include textures.
template <u32 Caller>
void request_texture(Cpu& cpu, u32 t, u32 kinds, f64 f) {
  if (t == 0 || !(kinds & kTextureKind)) return;
  // f1 is filled again for each texture, because the call before it is free to change the argument
  // registers. The frame value is kept in a local for this reason.
  set_single(cpu, 1, f);
  call_from<Caller, at::TUL_AObjReqAnim>(cpu, {field(cpu, t, tobj::aobj)});
}

// The word is cleared after the animation state is removed, so a later TUL_TObjAddAnim or
// TObjRelease doesn't remove the same state twice. The image and palette tables of the texture
// stay as they are.
void TUL_TObjRemoveAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 t = cpu.regs.gpr[3]; t != 0; t = field(cpu, t, tobj::next)) {
    call_from<at::TUL_TObjRemoveAnimAll, at::TUL_AObjRemove>(cpu, {field(cpu, t, tobj::aobj)});
    rt::write32(cpu, t + tobj::aobj, 0);
  }
}

// The description of the texture's map id replaces the animation state and
// the palette table; the palette index goes back to the texture's own.
void TUL_TObjAddAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 Caller = at::TUL_TObjAddAnim;
  const u32 t = cpu.regs.gpr[3];
  if (t == 0) return;
  // The match is on the texture's map id, the same word that TUL_TObjAssignResources overwrites
  // with the map of the draw. The search takes the first description in the list with an equal id.
  const u32 id = field(cpu, t, tobj::texture_map_id);
  u32 a = cpu.regs.gpr[4];
  while (a != 0 && word(cpu, a + tex_anim::texture_map_id) != id) a = word(cpu, a + tex_anim::next);
  // With no matching description the texture keeps the animation state and palettes it already
  // has, since nothing has been changed up to here.
  if (a == 0) return;
  if (field(cpu, t, tobj::aobj) != 0) call_from<Caller, at::TUL_AObjRemove>(cpu, {field(cpu, t, tobj::aobj)});
  rt::write32(cpu, t + tobj::aobj, call_from<Caller, at::TUL_AObjLoadDesc>(cpu, {word(cpu, a + tex_anim::aobj_desc)}));
  rt::write32(cpu, t + tobj::image_table, word(cpu, a + tex_anim::image_table));
  // The old table is a zero-terminated list of palettes owned by the texture. They are removed one
  // by one before the table, since the table is what leads to them.
  if (field(cpu, t, tobj::tlut_table) != 0) {
    for (u32 i = 0; word(cpu, field(cpu, t, tobj::tlut_table) + 4 * i) != 0; ++i)
      call_from<Caller, at::TUL_TlutRemove>(cpu, {word(cpu, field(cpu, t, tobj::tlut_table) + 4 * i)});
    call_from<Caller, at::TUL_Free>(cpu, {field(cpu, t, tobj::tlut_table)});
  }
  const u32 n = rt::read16(cpu, a + tex_anim::tlut_count);
  if (n != 0) {
    // One word more than the count is reserved for the terminator. Three palettes take 4 * 3 + 4 =
    // 16 bytes, with entry 3 set to zero below. This loop and the one in TObjRelease rely on that
    // zero, as the count itself isn't kept in the texture.
    rt::write32(cpu, t + tobj::tlut_table, call_from<Caller, at::TUL_MemAlloc>(cpu, {4 * n + 4}));
    for (u32 i = 0; i < rt::read16(cpu, a + tex_anim::tlut_count); ++i) {
      const u32 palette =
          call_from<Caller, at::TUL_TlutLoadDesc>(cpu, {word(cpu, word(cpu, a + tex_anim::tlut_desc_table) + 4 * i)});
      rt::write32(cpu, field(cpu, t, tobj::tlut_table) + 4 * i, palette);
    }
    rt::write32(cpu, field(cpu, t, tobj::tlut_table) + 4 * n, 0);
  } else {
    rt::write32(cpu, t + tobj::tlut_table, 0);
  }
  // Until track type 10 sets an index, TUL_TObjSetup draws with the texture's own palette. An
  // index left over from the previous table could point past the end of the new one.
  rt::write8(cpu, t + tobj::tlut_index, tobj::kNoTlutIndex);
}

// Each texture picks the description of its own map id from the whole list.
void TUL_TObjAddAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 list = cpu.regs.gpr[4];
  for (u32 t = cpu.regs.gpr[3]; t != 0; t = field(cpu, t, tobj::next))
    call_from<at::TUL_TObjAddAnimAll, at::TUL_TObjAddAnim>(cpu, {t, list});
}

void TUL_TObjReqAnimAllByFlags(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 kinds = cpu.regs.gpr[4];
  // The frame number is taken out of f1 before the loop, since request_texture writes f1 for its
  // own call.
  const f64 f = float_argument(cpu.regs.fpr[1].ps0);
  for (u32 t = cpu.regs.gpr[3]; t != 0; t = field(cpu, t, tobj::next))
    request_texture<at::TUL_TObjReqAnimAllByFlags>(cpu, t, kinds, f);
}

void TUL_TObjReqAnim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  request_texture<at::TUL_TObjReqAnim>(cpu, cpu.regs.gpr[3], kTextureKind, float_argument(cpu.regs.fpr[1].ps0));
}

void TUL_TObjReqAnimAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const f64 f = float_argument(cpu.regs.fpr[1].ps0);
  for (u32 t = cpu.regs.gpr[3]; t != 0; t = field(cpu, t, tobj::next))
    request_texture<at::TUL_TObjReqAnimAll>(cpu, t, kTextureKind, f);
}

// One animated track value into the texture: the image and palette by
// index, the transform (marking the matrix), the blending, the LOD bias and
// the colours of the TEV record.
void TObjUpdateFunc(Cpu& cpu) {
  // Called with the texture in r3, the track type in r4 and the guest address of a single in r5.
  // Types 1, 10 and 11 act on the image, palette and LOD, 2 to 8 on the transform, 9 and 24 on the
  // blending, and 12 to 23 on the colours. Other types change nothing.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 t = cpu.regs.gpr[3];
  const u32 type = cpu.regs.gpr[4];
  const u32 value = cpu.regs.gpr[5];
  if (t == 0) return;
  // The dirty bit makes TObjSetupMtx call the make_mtx slot again at the next draw. Without it the
  // new value would sit in the texture while the old matrix went on being loaded.
  const auto transform = [&](u32 offset) {
    copy_single(cpu, t + offset, value);
    mark_dirty(cpu, t);
  };
  switch (type) {
    case 1: {
      if (field(cpu, t, tobj::image_table) == 0) tobj_assert(cpu, 276, at::image_table_expression);
      // The value is cut toward zero, so 2.9 selects entry 2. Values between two keys therefore
      // hold the earlier image.
      const u32 i = u32(ppc::truncate_to_i32(f32_at(cpu, value)));
      // A zero entry leaves the current image in place.
      if (word(cpu, field(cpu, t, tobj::image_table) + 4 * i) != 0)
        rt::write32(cpu, t + tobj::image, word(cpu, field(cpu, t, tobj::image_table) + 4 * i));
      break;
    }
    case 2: transform(tobj::translate); break;
    case 3: transform(tobj::translate + 4); break;
    case 4: transform(tobj::scale); break;
    case 5: transform(tobj::scale + 4); break;
    case 6: transform(tobj::rotate); break;
    case 7: transform(tobj::rotate + 4); break;
    case 8: transform(tobj::rotate + 8); break;
    case 9:
    case 24: copy_single(cpu, t + tobj::blending, value); break;
    case 10:
      // The index is stored for a texture with a palette table. Otherwise it stays kNoTlutIndex,
      // which keeps TUL_TObjSetup from reading through a table address of 0.
      if (field(cpu, t, tobj::tlut_table) != 0)
        rt::write8(cpu, t + tobj::tlut_index, u8(ppc::truncate_to_i32(f32_at(cpu, value))));
      break;
    case 11: copy_single(cpu, field(cpu, t, tobj::lod) + lod::lod_bias, value); break;
    default:
      // The twelve types cover twelve consecutive bytes from colour0: type 12 writes the first,
      // type 17 the byte at + 5 and type 23 the byte at + 11. A texture without a TEV record must
      // not have such tracks, as the record address is used without a test.
      if (type >= 12 && type <= 23) {
        const u32 record = field(cpu, t, tobj::tev);
        rt::write8(cpu, record + tev::colour0 + (type - 12), colour_byte(f32_at(cpu, value)));
      }
      break;
  }
}

// The animation state with TObjUpdateFunc's address formed in r5.
void TUL_TObjAnim(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The return address is taken before the call below replaces the link register, and
  // leave_block_port ends the function with it.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 8);
  // The texture moves to r4, where TUL_AObjInterpretAnim takes the object, before r3 is
  // overwritten with its animation state. A zero texture skips the call.
  r.gpr[4] = ppc::record(r, r.gpr[3]);
  if (r.gpr[4] != 0) {
    r.gpr[3] = rt::read32(cpu, r.gpr[4] + tobj::aobj);
    r.gpr[5] = at::TObjUpdateFunc;
    call_guest_at_bl<at::TUL_TObjAnim, at::TUL_AObjInterpretAnim>(cpu);
  }
  leave_frame(cpu, 8);
  leave_block_port(cpu, entry_lr);
}

// r31 walks the chain, r30 holds the update function.
void TUL_TObjAnimAll(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Two registers are saved downward from r31 so that the chain pointer and the update function
  // survive the call in the loop. The argument registers don't, and are filled anew on each pass.
  const SavedFrame frame = enter_frame_saving_down(cpu, 24, 30, 16);
  r.gpr[31] = ppc::record(r, r.gpr[3]);
  r.gpr[30] = at::TObjUpdateFunc;
  for (; r.gpr[31] != 0; r.gpr[31] = rt::read32(cpu, r.gpr[31] + tobj::next)) {
    r.gpr[3] = rt::read32(cpu, r.gpr[31] + tobj::aobj);
    r.gpr[4] = r.gpr[31];
    r.gpr[5] = r.gpr[30];
    call_guest_at_bl<at::TUL_TObjAnimAll, at::TUL_AObjInterpretAnim>(cpu);
  }
  leave_saved_frame(cpu, frame);
}

// The load slot of tulTObj: the rest of the chain first, then the fields,
// the palette and the TEV record copied; the matrix is marked for building.
void TObjLoad(Cpu& cpu) {
  // This runs as the load slot, called by TUL_TObjLoadDesc with the new texture in r3 and its
  // description in r4. It doesn't write image_table or tlut_table, so these hold what tulNew left
  // until TUL_TObjAddAnim sets them.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TObjLoad;
  const u32 t = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  // TUL_TObjLoadDesc calls back into this slot for the next description, so the chain is built by
  // recursion from its tail and the depth grows with its length. For a next of 0 it returns with
  // r3 still 0, which ends the chain.
  rt::write32(cpu, t + tobj::next, call_from<Caller, at::TUL_TObjLoadDesc>(cpu, {word(cpu, d + desc::next)}));
  rt::write32(cpu, t + tobj::texture_map_id, word(cpu, d + desc::texture_map_id));
  rt::write32(cpu, t + tobj::texgen_src, word(cpu, d + desc::texgen_src));
  // An identity id stands in until TUL_TObjAssignResources gives the texture the matrix of its
  // map.
  rt::write32(cpu, t + tobj::mtx_id, tobj::kIdentityMtx);
  for (u32 i = 0; i < 3; ++i) copy_single(cpu, t + tobj::rotate + 4 * i, d + desc::rotate + 4 * i);
  copy_record(cpu, t + tobj::scale, d + desc::scale, kVec3Size);
  copy_record(cpu, t + tobj::translate, d + desc::translate, kVec3Size);
  rt::write32(cpu, t + tobj::wrap_s, word(cpu, d + desc::wrap_s));
  rt::write32(cpu, t + tobj::wrap_t, word(cpu, d + desc::wrap_t));
  rt::write8(cpu, t + tobj::repeat_s, byte(cpu, d + desc::repeat_s));
  rt::write8(cpu, t + tobj::repeat_t, byte(cpu, d + desc::repeat_t));
  // The flags are copied whole, so mark_dirty has to come after this line. Set earlier, the bit
  // would be overwritten by the description's word.
  rt::write32(cpu, t + tobj::flags, word(cpu, d + desc::flags));
  copy_single(cpu, t + tobj::blending, d + desc::blending);
  rt::write32(cpu, t + tobj::mag_filter, word(cpu, d + desc::mag_filter));
  // The image, like the LOD record below, is kept as a pointer into the description's data and
  // isn't copied. The palette and the TEV record are copied, and so are the two that TObjRelease
  // frees.
  rt::write32(cpu, t + tobj::image, word(cpu, d + desc::image));
  rt::write32(cpu, t + tobj::tlut, call_from<Caller, at::TUL_TlutLoadDesc>(cpu, {word(cpu, d + desc::tlut_desc)}));
  // Track type 11 writes the bias through this pointer, so an animated bias reaches each texture
  // that was loaded with the same LOD record. A value of 0 is allowed, and TUL_TObjSetup then
  // reads default_lod.
  rt::write32(cpu, t + tobj::lod, word(cpu, d + desc::lod));
  rt::write32(cpu, t + tobj::aobj, 0);
  mark_dirty(cpu, t);
  rt::write8(cpu, t + tobj::tlut_index, tobj::kNoTlutIndex);
  rt::write32(cpu, t + tobj::tev, call_from<Caller, at::TUL_TObjTevLoadDesc>(cpu, {word(cpu, d + desc::tev_desc)}));
  cpu.regs.gpr[3] = 0;
}

// A texture of the class the description names, or of the default class.
void TUL_TObjLoadDesc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TUL_TObjLoadDesc;
  const u32 d = cpu.regs.gpr[3];
  // r3 still holds the description here, so a null description returns a null texture. TObjLoad
  // depends on this for the end of the chain.
  if (d == 0) return;
  u32 cls = 0;
  // A name that tulSearchClassInfo doesn't find gives class 0, which is handled like no name at
  // all: the texture comes from TUL_TObjAlloc and its default class.
  if (word(cpu, d + desc::class_name) != 0)
    cls = call_from<Caller, at::tulSearchClassInfo>(cpu, {word(cpu, d + desc::class_name)});
  u32 t = 0;
  if (cls != 0) {
    t = call_from<Caller, at::tulNew>(cpu, {cls});
    if (t == 0) tobj_assert(cpu, 468, at::named_alloc_expression);
  } else {
    t = call_from<Caller, at::TUL_TObjAlloc>(cpu);
  }
  // The call goes through the slot and not to TObjLoad directly, so a class named by the
  // description can load itself in its own way.
  call_object_slot(cpu, t, kLoadSlot, {t, d});
  // The load slot has its own result, 0 in the case of TObjLoad, so r3 is set back to the texture
  // for the caller.
  cpu.regs.gpr[3] = t;
}

// A new record (from Alloc) holding a copy of the description, 0 for none;
// r30 holds the description, r31 the record.
template <u32 Caller, u32 Alloc, u32 Size>
void load_copy(Cpu& cpu) {
  // The description is held in a saved register across the allocation, whose result then becomes
  // the memcpy destination. Size must be that of the record Alloc returns, because the copy fills
  // exactly that many bytes.
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 24, 30, 16);
  r.gpr[30] = ppc::record(r, r.gpr[3]);
  if (r.gpr[30] == 0) {
    r.gpr[3] = 0;
  } else {
    call_guest_at_bl<Caller, Alloc>(cpu);
    r.gpr[31] = r.gpr[3];
    r.gpr[4] = r.gpr[30];
    r.gpr[5] = Size;
    call_guest_at_bl<Caller, at::memcpy>(cpu);
    r.gpr[3] = r.gpr[31];
  }
  leave_saved_frame(cpu, frame);
}

// The copy has its own palette name, so load_palette can write the name of the draw into it
// without changing the description. The colour data is still reached through the copied pointer
// and is shared.
void TUL_TlutLoadDesc(Cpu& cpu) { load_copy<at::TUL_TlutLoadDesc, at::TUL_TlutAlloc, tlut::kSize>(cpu); }
void TUL_TObjTevLoadDesc(Cpu& cpu) { load_copy<at::TUL_TObjTevLoadDesc, at::TUL_TObjTevAlloc, tev::kSize>(cpu); }

// The first texture of a coordinate kind after r3 (or from the chain being
// set up when r3 is 0).
void _TUL_TObjGetCurrentByType(Cpu& cpu) {
  // Passing the last result back in as r3 steps to the next texture of the kind, as the search
  // begins after it. With 0 it begins at tobj_head, which TUL_TObjSetup sets, so the chain of the
  // latest setup is searched. The result is 0 when none is left.
  const u32 from = cpu.regs.gpr[3];
  const u32 kind = cpu.regs.gpr[4];
  u32 t = from != 0 ? field(cpu, from, tobj::next) : word(cpu, at::tobj_head);
  while (t != 0 && kind_of(cpu, t) != kind) t = field(cpu, t, tobj::next);
  cpu.regs.gpr[3] = t;
}

// The post-transform matrix of a texture map, as the resource assignment
// computes it in place.
template <u32 Caller>
u32 post_tex_mtx(Cpu& cpu, u32 map) {
  // Each matrix takes three rows: map 2 gives 64 + 3 * 2 = 70. A map above 7 is reported, and 0 is
  // the result if the report returns.
  if (map <= 7) return kFirstPostMtx + 3 * map;
  call_from<Caller, at::TUL_Vozaz>(cpu, {at::tobj_file, 574, at::pt_tex_mtx_message});
  return 0;
}

void TUL_TexMapID2PTTexMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = post_tex_mtx<at::TUL_TexMapID2PTTexMtx>(cpu, cpu.regs.gpr[3]);
}

// The make_mtx slot of tulTObj: scale by the repeat counts, rotation, and
// translation (shifted by half a repeat when t mirrors), as one matrix.
void MakeTextureMtx(Cpu& cpu) {
  // The frame holds the scale at sp + 8, the rotation at sp + 20, the translation at sp + 36 and a
  // 48-byte work matrix at sp + 48. The result is built in the texture itself.
  rt::Frame frame = rt::frame_enter(cpu, 152);
  constexpr u32 Caller = at::MakeTextureMtx;
  constexpr f64 kTinyScale = 1.0000000133514320e-10;
  const u32 t = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 s = sp + 8;
  const u32 rot = sp + 20;
  const u32 tr = sp + 36;
  const u32 work = sp + 48;
  const u32 mtx = t + tobj::mtx;
  if (byte(cpu, t + tobj::repeat_s) == 0 || byte(cpu, t + tobj::repeat_t) == 0)
    tobj_assert(cpu, 589, at::repeat_expression);
  // The s and t factors are the repeat count over the scale: two repeats at scale 0.5 give 4. A
  // scale whose size is below kTinyScale gives 0 in place of a division by nearly nothing. The
  // third factor is taken over unchanged below.
  for (u32 i = 0; i < 2; ++i) {
    const f64 scale = f32_at(cpu, t + tobj::scale + 4 * i);
    const f64 repeat = f64(byte(cpu, t + tobj::repeat_s + i));
    store_f32(cpu, s + 4 * i, fcmp_less(cpu.regs, ppc::fabs(scale), kTinyScale) ? 0.0 : ppc::fdivs(repeat, scale));
  }
  copy_single(cpu, s + 8, t + tobj::scale + 8);
  copy_single(cpu, rot, t + tobj::rotate);
  copy_single(cpu, rot + 4, t + tobj::rotate + 4);
  // The rotation about z and the translation go in negated, since the matrix moves the coordinates
  // and not the picture. The x and y rotations keep their sign.
  store_f32(cpu, rot + 8, ppc::fneg(f32_at(cpu, t + tobj::rotate + 8)));
  store_f32(cpu, tr, ppc::fneg(f32_at(cpu, t + tobj::translate)));
  // For wrap mode 2 the shift is 1 / (repeat / scale), that is, scale over repeat. With two
  // repeats at scale 1 it is 0.5, so a t translation of 0.25 becomes -(0.25 + 0.5) = -0.75.
  f64 mirror = 0.0;
  if (field(cpu, t, tobj::wrap_t) == 2)
    mirror = ppc::fdivs(1.0, ppc::fdivs(f64(byte(cpu, t + tobj::repeat_t)), f32_at(cpu, t + tobj::scale + 4)));
  store_f32(cpu, tr + 4, ppc::fneg(ppc::fadds(f32_at(cpu, t + tobj::translate + 4), mirror)));
  copy_single(cpu, tr + 8, t + tobj::translate + 8);
  for (u32 i = 0; i < 3; ++i) set_single(cpu, 1 + i, f32_at(cpu, tr + 4 * i));
  // The order gives scale * rotation * translation: a coordinate is first moved, then turned, then
  // scaled. The texture's matrix is operand and result in both products, and work holds the left
  // factor. Changing the order would scale the translation differently.
  call_from<Caller, at::PSMTXTrans>(cpu, {mtx});
  call_from<Caller, at::TUL_MkRotationMtx>(cpu, {work, rot});
  call_from<Caller, at::PSMTXConcat, 0>(cpu, {work, mtx, mtx});
  for (u32 i = 0; i < 3; ++i) set_single(cpu, 1 + i, f32_at(cpu, s + 4 * i));
  call_from<Caller, at::PSMTXScale>(cpu, {work});
  // The second product in this function has its own call site number, so that the two calls to
  // PSMTXConcat map to different places in the guest code.
  call_from<Caller, at::PSMTXConcat, 1>(cpu, {work, mtx, mtx});
}

// The texture matrix rebuilt when dirty, then loaded as the coordinate kind
// needs it: as it is, as a reflection mapping, as a highlight mapping from
// the current light's direction, or behind the camera's inverse view. The
// guest keeps the texture in r31.
void TObjSetupMtx(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 Caller = at::TObjSetupMtx;
  const SavedFrame frame = enter_frame_saving_down(cpu, 200, 31, 196);
  const u32 sp = r.gpr[1];
  r.gpr[31] = r.gpr[3];
  const u32 t = r.gpr[31];
  const u32 mtx = t + tobj::mtx;
  const auto m = [&](u32 row, u32 col) { return f32_at(cpu, mtx + 16 * row + 4 * col); };
  const auto constant = [&](u32 addr) { return f32_at(cpu, sda2_address(cpu, addr)); };
  // The destination is the texture's mtx_id, so TUL_TObjAssignResources has to run first. Type 0
  // loads all three rows and type 1 loads two, which is enough for a bump coordinate that has no
  // third component.
  const auto load = [&](u32 matrix, u32 type) {
    call_from<Caller, at::GXLoadTexMtxImm>(cpu, {matrix, field(cpu, t, tobj::mtx_id), type});
  };
  // A toon texture loads no matrix at all. Its coordinate comes from a colour channel and goes
  // through identity matrices, and no mtx_id is assigned to it.
  if (kind_of(cpu, t) != tobj::kCoordToon) {
    // The bit is cleared after the slot has built the matrix, with the flags read again, so
    // changes the slot makes to other flags are kept.
    if (field(cpu, t, tobj::flags) & tobj::kMtxDirty) {
      call_object_slot(cpu, t, kMakeMtxSlot, {t});
      rt::write32(cpu, t + tobj::flags, field(cpu, t, tobj::flags) & ~tobj::kMtxDirty);
    }
    switch (kind_of(cpu, t)) {
      case tobj::kCoordReflection: {
        const u32 reflection = sp + 136;
        const f64 a = constant(at::coord_a);
        const f64 b = constant(at::coord_b);
        const f64 z = constant(at::coord_z);
        // The rows amount to the texture matrix applied to (a * x + a, b * y + a, 1, 1). Hence the
        // x and y columns are scaled by a and b, and the rest is gathered in the fourth column.
        // The texture's own matrix is not touched, so it needs no rebuilding for this.
        for (u32 row = 0; row < 3; ++row) {
          const u32 out = reflection + 16 * row;
          store_f32(cpu, out, ppc::fmuls(a, m(row, 0)));
          store_f32(cpu, out + 4, ppc::fmuls(b, m(row, 1)));
          store_f32(cpu, out + 8, z);
          const f64 mixed = ppc::fmadds(a, m(row, 0), ppc::fmuls(a, m(row, 1)));
          store_f32(cpu, out + 12, ppc::fadds(m(row, 3), ppc::fadds(m(row, 2), mixed)));
        }
        load(reflection, 0);
        break;
      }
      case tobj::kCoordHighlight: {
        const u32 light = call_from<Caller, at::TUL_LObjGetCurrentByType>(cpu, {1});
        // Without a light of this type there is no direction to map, so the fixed matrix at
        // zero_mtx is loaded and the rest is skipped.
        if (light == 0) {
          load(at::zero_mtx, 0);
          break;
        }
        const u32 cobj = call_from<Caller, at::TUL_CObjGetCurrent, 0>(cpu);
        if (cobj == 0) tobj_assert(cpu, 680, at::camera_expression);
        const u32 v = sp + 124;
        const u32 n = sp + 112;
        const u32 g = sp + 64;
        call_from<Caller, at::TUL_LObjGetLightVector>(cpu, {light, v});
        // The light's direction is turned into view space by the rotation part of the view matrix.
        // The SR form leaves the translation out, as it should be for a direction.
        call_from<Caller, at::PSMTXMultVecSR>(cpu, {cobj + tul_cobj::view_mtx, v, v});
        // Adding the constant to z before normalising bends the light's direction toward the view
        // axis. The result plays the part of the half vector of a highlight.
        store_f32(cpu, v + 8, ppc::fadds(f32_at(cpu, v + 8), constant(at::highlight_bias)));
        call_from<Caller, at::PSVECNormalize>(cpu, {v, n});
        const f64 d = f64_at(cpu, sda2_address(cpu, at::highlight_scale));
        // The product is formed in double precision and then rounded to single, since the scale is
        // a double constant. The other products in this function are rounded as singles.
        for (u32 i = 0; i < 3; ++i) store_f32(cpu, n + 4 * i, ppc::to_single(ppc::fmul(f32_at(cpu, n + 4 * i), d)));
        const f64 a = constant(at::coord_a);
        // The first two rows use just the diagonal and the fourth column of the texture matrix.
        // The texture's scale and offset thus reach the highlight, but the terms off the diagonal
        // do not.
        for (u32 row = 0; row < 2; ++row) {
          const f64 diagonal = m(row, row);
          for (u32 i = 0; i < 3; ++i)
            store_f32(cpu, g + 16 * row + 4 * i, ppc::fmuls(diagonal, f32_at(cpu, n + 4 * i)));
          store_f32(cpu, g + 16 * row + 12, ppc::fmadds(a, diagonal, m(row, 3)));
        }
        const f64 z = constant(at::coord_z);
        // These four stores fill the third row, at offsets 32 to 44 of the matrix. It doesn't
        // depend on the light or the texture.
        store_f32(cpu, g + 40, z);
        store_f32(cpu, g + 36, z);
        store_f32(cpu, g + 32, z);
        store_f32(cpu, g + 44, constant(at::coord_w));
        load(g, 0);
        break;
      }
      case tobj::kCoordProjection: {
        const u32 cobj = call_from<Caller, at::TUL_CObjGetCurrent, 1>(cpu);
        const u32 inv = call_from<Caller, at::TUL_CObjGetInvViewingMtxPtrDirect>(cpu, {cobj});
        // The inverse view is applied first and takes a view-space position back to world space,
        // then the texture matrix projects it. The product goes to the frame, so the texture's
        // matrix stays valid for the next camera.
        call_from<Caller, at::PSMTXConcat>(cpu, {mtx, inv, sp + 16});
        load(sp + 16, 0);
        break;
      }
      default: load(mtx, is_bump(cpu, t) ? 1 : 0); break;
    }
  }
  leave_saved_frame(cpu, frame);
}

// The generation of one texture's own coordinate.
template <u32 K>
void own_coordinate(Cpu& cpu, u32 t) {
  const u32 coord = field(cpu, t, tobj::texcoord_id);
  const u32 kind = kind_of(cpu, t);
  // The five values are the generation function, source, texture matrix, normalise flag and
  // post-transform matrix, in GXSetTexCoordGen2's order after the coordinate.
  u32 args[5];
  // These kinds start from the normal and normalise the result before the post-transform matrix is
  // applied. That second step is where the matrix loaded by TObjSetupMtx comes in.
  if (kind == tobj::kCoordReflection || kind == tobj::kCoordHighlight) {
    args[0] = 0, args[1] = 1, args[2] = 30, args[3] = 1, args[4] = field(cpu, t, tobj::mtx_id);
  } else if (kind == tobj::kCoordProjection) {
    // The source is the position, through position matrix 0 into view space. This is why
    // TObjSetupMtx puts the camera's inverse view into the post-transform matrix.
    args[0] = 0, args[1] = 0, args[2] = 0, args[3] = 0, args[4] = field(cpu, t, tobj::mtx_id);
  } else if (is_bump(cpu, t)) {
    // A bump texture has its matrix in the first step and the identity in the second, the reverse
    // of the plain case below. TUL_TObjAssignResources gives it kBumpTexMtx to match.
    args[0] = 1, args[1] = field(cpu, t, tobj::texgen_src), args[2] = field(cpu, t, tobj::mtx_id), args[3] = 0,
    args[4] = kIdentityPostMtx;
  } else {
    args[0] = 1, args[1] = field(cpu, t, tobj::texgen_src), args[2] = tobj::kIdentityMtx, args[3] = 0,
    args[4] = field(cpu, t, tobj::mtx_id);
  }
  call_from<at::TUL_TObjSetupTextureCoordGen, at::GXSetTexCoordGen2, K>(
      cpu, {coord, args[0], args[1], args[2], args[3], args[4]});
}

// A bump texture adds a second coordinate generated by the first diffuse
// light's bump type; a toon texture looks up a colour channel.
void TUL_TObjSetupTextureCoordGen(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 Caller = at::TUL_TObjSetupTextureCoordGen;
  for (u32 t = cpu.regs.gpr[3]; t != 0; t = field(cpu, t, tobj::next)) {
    if (!is_drawn(cpu, t)) continue;
    if (is_bump(cpu, t)) {
      own_coordinate<0>(cpu, t);
      const u32 mask = call_from<Caller, at::TUL_LObjGetLightMaskDiffuse>(cpu);
      // The lowest set bit of the mask is the light used: a mask of 0x0C gives light 2 and the
      // word at func_373 + 8. With none of the low eight bits set the search ends at 8 and falls
      // back to light 0.
      u32 light = 0;
      while (light < 8 && !(mask & (1u << light))) ++light;
      if (light == 8) light = 0;
      const u32 type = word(cpu, at::func_373 + 4 * light);
      // The second coordinate is derived from the first one, so the source is the generated
      // coordinate: id 3 becomes 3 + 12 = 15. It must be set up after own_coordinate has set up
      // the first, and it occupies texcoord_id + 1.
      const u32 src = call_from<Caller, at::TUL_TexCoordID2TexGenSrc>(cpu, {field(cpu, t, tobj::texcoord_id)});
      call_from<Caller, at::GXSetTexCoordGen2, 1>(
          cpu, {field(cpu, t, tobj::texcoord_id) + 1, type, src, tobj::kIdentityMtx, 0, kIdentityPostMtx});
    } else if (kind_of(cpu, t) == tobj::kCoordToon) {
      // Generation function 10 takes the red and green of the colour channel named by texgen_src
      // as s and t.
      call_from<Caller, at::GXSetTexCoordGen2, 2>(
          cpu, {field(cpu, t, tobj::texcoord_id), 10, field(cpu, t, tobj::texgen_src), tobj::kIdentityMtx, 0,
                kIdentityPostMtx});
    } else {
      own_coordinate<3>(cpu, t);
    }
  }
}

// The extra TEV stages of a draw: two for each bump texture (added, then
// subtracted at the next coordinate), then one for each projected texture
// from the first texture with bit 0x100 on.
void TUL_TObjSetupVolatileTev(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  constexpr u32 Caller = at::TUL_TObjSetupVolatileTev;
  // Both descriptions are fixed records in guest memory that are filled in again for each stage.
  // The fields not written here keep their stored values, and TUL_SetupTevStage has to be called
  // before the record is used for the next stage.
  const u32 bump_desc = at::tevdesc_439;
  const u32 projection_desc = at::tevdesc_431;
  u32 t = cpu.regs.gpr[3];
  // The loop ends in one of two ways: at the end of the chain the function returns, and at a drawn
  // texture with kProjectionLoop it breaks. That texture is kept in t, so the second loop looks at
  // it as well.
  for (;; t = field(cpu, t, tobj::next)) {
    if (t == 0) return;
    if (!is_drawn(cpu, t)) continue;
    if (is_bump(cpu, t)) {
      rt::write32(cpu, bump_desc + tevdesc::stage, call_from<Caller, at::TUL_StateAssignTev, 0>(cpu));
      rt::write32(cpu, bump_desc + tevdesc::coord, field(cpu, t, tobj::texcoord_id));
      rt::write32(cpu, bump_desc + tevdesc::map, field(cpu, t, tobj::texture_map_id));
      rt::write32(cpu, bump_desc + tevdesc::color_op, 0);
      rt::write32(cpu, bump_desc + tevdesc::alpha_op, 0);
      // The first stage isn't clamped, so the second can subtract from the full sum. The clamp is
      // turned on again for the second, whose result is the finished one.
      rt::write8(cpu, bump_desc + tevdesc::color_clamp, 0);
      call_from<Caller, at::TUL_SetupTevStage, 0>(cpu, {bump_desc});
      // The map isn't written again, because the record still holds it from the first stage. What
      // differs is the stage, the coordinate, the operation and the clamp.
      rt::write32(cpu, bump_desc + tevdesc::stage, call_from<Caller, at::TUL_StateAssignTev, 1>(cpu));
      rt::write32(cpu, bump_desc + tevdesc::coord, field(cpu, t, tobj::texcoord_id) + 1);
      rt::write32(cpu, bump_desc + tevdesc::color_op, 1);
      rt::write32(cpu, bump_desc + tevdesc::alpha_op, 1);
      rt::write8(cpu, bump_desc + tevdesc::color_clamp, 1);
      call_from<Caller, at::TUL_SetupTevStage, 1>(cpu, {bump_desc});
    }
    if (field(cpu, t, tobj::flags) & tobj::kProjectionLoop) break;
  }
  // The run stops at the first texture of another kind, so projected textures must be next to each
  // other in the chain to get their stages here.
  for (; t != 0 && kind_of(cpu, t) == tobj::kCoordProjection; t = field(cpu, t, tobj::next)) {
    rt::write32(cpu, projection_desc + tevdesc::stage, call_from<Caller, at::TUL_StateAssignTev, 2>(cpu));
    rt::write32(cpu, projection_desc + tevdesc::coord, field(cpu, t, tobj::texcoord_id));
    rt::write32(cpu, projection_desc + tevdesc::map, field(cpu, t, tobj::texture_map_id));
    call_from<Caller, at::TUL_SetupTevStage, 2>(cpu, {projection_desc});
  }
}

// ---- MakeColorGenTExp: the guest's registers, kept as it keeps them.

namespace colour_gen {
// The saved registers fill the top of the frame: r14 to r31 are 18 words, 72 bytes, and 0x78 + 72
// = 192. Below them lie the four tables of four words each, the two result addresses and the two
// flags that have no register.
constexpr u32 kFrame = 192;
constexpr u32 kSaved = 0x78;  // r14-r31
constexpr u32 kAlphaExps = 0x28;
constexpr u32 kAlphaSels = 0x38;
constexpr u32 kColourExps = 0x48;
constexpr u32 kColourSels = 0x58;
constexpr u32 kColourResult = 0x68;
constexpr u32 kAlphaResult = 0x6C;
constexpr u32 kWantReg1Rgb = 0x70;
constexpr u32 kWantReg0Rgb = 0x74;
}  // namespace colour_gen

// Which of the constant nodes (r14, r18, r19, r21, r22) this call has made.
struct MadeConstants {
  // The colour0 constants are tracked here since `made` checks them when an input reads them.
  // Those of colour1 and colour2 have no flag, and pass_through receives their registers directly.
  bool rgb = false, r = false, g = false, b = false, a = false;
};

// The constant of one scan flag into register n when the flag is set: the
// first through the record pointer read at entry, the others through the
// texture's record word read again. True when made.
template <u32 K>
bool colour_gen_constant(Cpu& cpu, u32 flag, u32 n, u32 offset, u32 component) {
  rt::Regs& r = cpu.regs;
  if (flag == 0) return false;
  const u32 record = K == 0 ? r.gpr[17] : word(cpu, r.gpr[20] + tobj::tev);
  // The node is added to the list in r29. The third argument is 0 for the byte colours of the
  // record, while blending_constant passes 3 for a single-precision value.
  r.gpr[n] = call_from<at::MakeColorGenTExp, at::TUL_TExpCnst, K>(cpu, {record + offset, component, 0, r.gpr[29]});
  return true;
}

// A constant node read by an input: the unset-register check first when no
// path of this call made it.
u32 made(Cpu& cpu, bool was_made, u32 n) {
  if (!was_made) rt::check_unset_register(cpu);
  return cpu.regs.gpr[n];
}

// A stage that passes one constant through as input d, for an input that
// names a TEV register colour; r28 = the stage.
template <u32 Op, u32 In, u32 K>
u32 pass_through(Cpu& cpu, u32 node, u32 d_sel) {
  rt::Regs& r = cpu.regs;
  constexpr TExpInput kZero{texp::kSelZero, 0};
  // The stage samples no texture and has a, b and c at zero, so its result is d alone. It is made
  // anew for each input that asks for it: a record that names the same register colour twice gets
  // two such stages.
  r.gpr[28] = call_from<at::MakeColorGenTExp, at::TUL_TExpTev, K>(cpu, {r.gpr[29]});
  call_from<at::MakeColorGenTExp, at::TUL_TExpOrder, K>(cpu, {r.gpr[28], 0, kNoChannel});
  call_from<at::MakeColorGenTExp, Op, 0>(cpu, {r.gpr[28], 0, 0, 0, 1});
  set_texp_inputs<at::MakeColorGenTExp, In, 0>(cpu, r.gpr[28], kZero, kZero, kZero, {d_sel, node});
  return r.gpr[28];
}

// The (selector, expression) of one colour input code; false for a code
// that is none.
bool colour_input(Cpu& cpu, u32 code, const MadeConstants& m, TExpInput& in) {
  rt::Regs& r = cpu.regs;
  constexpr u32 kOp = at::TUL_TExpColorOp;
  constexpr u32 kIn = at::TUL_TExpColorIn;
  // Codes below 0x80 are the hardware's own: the texture's colour and alpha, one, a half and zero.
  // 0x80 is colour0 as a whole and 0x81 to 0x84 its four bytes. 0x85 and 0x86 are colour1 and its
  // fourth byte, 0x87 and 0x88 the same of colour2; these four pass through a stage of their own.
  switch (code) {
    case 8: in = {texp::kSelRgb, texp::kTexture}; return true;
    case 9: in = {texp::kSelA, texp::kTexture}; return true;
    case 12: in = {texp::kSelOne, 0}; return true;
    case 13: in = {texp::kSelHalf, 0}; return true;
    case 15: in = {texp::kSelZero, 0}; return true;
    case 0x80: in = {texp::kSelRgb, made(cpu, m.rgb, 14)}; return true;
    case 0x81: in = {texp::kSelScalar, made(cpu, m.r, 18)}; return true;
    case 0x82: in = {texp::kSelScalar, made(cpu, m.g, 19)}; return true;
    case 0x83: in = {texp::kSelScalar, made(cpu, m.b, 21)}; return true;
    case 0x84: in = {texp::kSelScalar, made(cpu, m.a, 22)}; return true;
    case 0x85: in = {texp::kSelRgb, pass_through<kOp, kIn, 1>(cpu, r.gpr[15], texp::kSelRgb)}; return true;
    case 0x86: in = {texp::kSelRgb, pass_through<kOp, kIn, 1>(cpu, r.gpr[23], texp::kSelScalar)}; return true;
    case 0x87: in = {texp::kSelRgb, pass_through<kOp, kIn, 1>(cpu, r.gpr[16], texp::kSelRgb)}; return true;
    case 0x88: in = {texp::kSelRgb, pass_through<kOp, kIn, 1>(cpu, r.gpr[24], texp::kSelScalar)}; return true;
    default: return false;
  }
}

bool alpha_input(Cpu& cpu, u32 code, const MadeConstants& m, TExpInput& in) {
  rt::Regs& r = cpu.regs;
  constexpr u32 kOp = at::TUL_TExpAlphaOp;
  constexpr u32 kIn = at::TUL_TExpAlphaIn;
  switch (code) {
    case 4: in = {texp::kSelA, texp::kTexture}; return true;
    case 7: in = {texp::kSelZero, 0}; return true;
    // 0x40 to 0x43 read the same registers as the colour codes 0x81 to 0x84. A component used by
    // both halves is thus one constant node and not two.
    case 0x40: in = {texp::kSelScalar, made(cpu, m.r, 18)}; return true;
    case 0x41: in = {texp::kSelScalar, made(cpu, m.g, 19)}; return true;
    case 0x42: in = {texp::kSelScalar, made(cpu, m.b, 21)}; return true;
    case 0x43: in = {texp::kSelScalar, made(cpu, m.a, 22)}; return true;
    case 0x44: in = {texp::kSelA, pass_through<kOp, kIn, 2>(cpu, r.gpr[23], texp::kSelScalar)}; return true;
    case 0x45: in = {texp::kSelA, pass_through<kOp, kIn, 2>(cpu, r.gpr[24], texp::kSelScalar)}; return true;
    default: return false;
  }
}

// The flag each colour code case of the guest's jump table sets; false when
// control left the function (a tail call made).
bool scan_colour_code(Cpu& cpu, u32 code) {
  rt::Regs& r = cpu.regs;
  // The subtraction is unsigned, so a code below 0x80 wraps to a large number and leaves here too.
  // Just 0x80 to 0x88 reach the table, which has nine words.
  if (code - 0x80 > 8) return true;
  const u32 target = word(cpu, at::colour_code_cases + 4 * (code - 0x80));
  // The jump table is read from guest memory and its targets are matched by address, so the table
  // decides which flag a code sets. Two of the flags live in the frame because no saved register
  // was left for them.
  switch (target) {
    case 0x8035F854: r.gpr[7] = 1; return true;
    case 0x8035F85C: r.gpr[25] = 1; return true;
    case 0x8035F864: r.gpr[31] = 1; return true;
    case 0x8035F86C: r.gpr[30] = 1; return true;
    case 0x8035F874: r.gpr[28] = 1; return true;
    case 0x8035F87C: rt::write32(cpu, r.gpr[1] + colour_gen::kWantReg0Rgb, 1); return true;
    case 0x8035F888: r.gpr[27] = 1; return true;
    case 0x8035F890: rt::write32(cpu, r.gpr[1] + colour_gen::kWantReg1Rgb, 1); return true;
    case 0x8035F89C: r.gpr[26] = 1; return true;
    default:
      // A target inside the function that matches no case is handed to no_block. One outside is a
      // tail call, and the false result makes MakeColorGenTExp return at once without leaving its
      // frame itself.
      if (target >= at::MakeColorGenTExp && target < kMakeColorGenEnd) no_block("MakeColorGenTExp", target);
      rt::tail_call_guest(cpu, target);
      return false;
  }
}

// One half of the main stage: its four input codes through `input` into
// the frame's selector and expression slots (walked by two registers, the
// codes and a counter by two more), then the operation from the record's
// bytes (bias, scale and clamp at +2, +4, +6) and the inputs from the slots;
// the stage goes to the result slot.
struct GenHalf {
  u32 codes;
  // The colour and alpha halves use the same four registers in swapped roles: the codes are in r27
  // and the count in r26 for colour, and the other way round for alpha. The two slot pointers in
  // r30 and r31 are swapped likewise.
  u32 code_reg, count_reg, sel_reg, exp_reg;
  u32 sels, exps;
  u32 op;
  u32 result;  // the frame word holding the result slot's address
  u32 line;    // the assertion of a code that is none
  u32 assert_site;  // its number among the caller's asserts
};
using InputOf = bool (*)(Cpu&, u32, const MadeConstants&, TExpInput&);

template <u32 Op, u32 In>
void colour_gen_half(Cpu& cpu, const GenHalf& h, InputOf input, const MadeConstants& m) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const u32 rec = r.gpr[17];
  r.gpr[h.code_reg] = rec + h.codes;
  r.gpr[h.count_reg] = 0;
  r.gpr[h.sel_reg] = sp + h.sels;
  r.gpr[h.exp_reg] = sp + h.exps;
  do {
    // An input may call pass_through, which makes guest calls. The cursors are therefore kept in
    // saved registers and not in locals, so their values during such a call are those the guest
    // code would have.
    TExpInput in{};
    if (input(cpu, byte(cpu, r.gpr[h.code_reg]), m, in)) {
      rt::write32(cpu, r.gpr[h.sel_reg], in.sel);
      rt::write32(cpu, r.gpr[h.exp_reg], in.exp);
    } else {
      call___assert(cpu, sda_address(cpu, at::tobj_file), h.line, sda_address(cpu, at::tobj_expression), h.assert_site);
    }
    // One line serves both halves: r30 and r31 are the slot pointers and move by a word, r26 and
    // r27 are the code pointer and the count and move by one, whichever way round they are
    // assigned.
    r.gpr[30] += 4, r.gpr[31] += 4, r.gpr[26] += 1, r.gpr[27] += 1;
  } while (r.gpr[h.count_reg] != 4);
  // The operation is set after the inputs have been collected, so the pass-through stages come
  // into being between the main stage and its own setup.
  call_from<at::MakeColorGenTExp, Op, 1>(cpu, {r.gpr[25], byte(cpu, rec + h.op), byte(cpu, rec + h.op + 2),
                                               byte(cpu, rec + h.op + 4), byte(cpu, rec + h.op + 6)});
  const auto slot = [&](u32 i) { return TExpInput{word(cpu, sp + h.sels + 4 * i), word(cpu, sp + h.exps + 4 * i)}; };
  set_texp_inputs<at::MakeColorGenTExp, In, 1>(cpu, r.gpr[25], slot(0), slot(1), slot(2), slot(3));
  // The frame word holds an address given by the caller. Writing the stage there replaces the
  // plain texture marker in TObjMakeTExp's tc or ta slot, and so the blending reads this stage
  // instead of the sample.
  rt::write32(cpu, word(cpu, sp + h.result), r.gpr[25]);
}

// The texture's own TEV record as expression nodes: the constants its
// inputs name, one stage sampling the texture, a pass-through stage per
// register-colour input, the colour part and the alpha part as active.
void MakeColorGenTExp(Cpu& cpu) {
  namespace cg = colour_gen;
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, cg::kFrame, 14, cg::kSaved);
  const u32 sp = r.gpr[1];
  // The list in r7 is moved to r29 first, because r7 is then used as the flag for the whole of
  // colour0. The texture goes to r20, and the two result addresses to the frame. The arguments in
  // r3 and r8 are not read.
  r.gpr[29] = r.gpr[7];
  r.gpr[20] = r.gpr[4];
  rt::write32(cpu, sp + cg::kAlphaResult, r.gpr[6]);
  r.gpr[7] = 0;
  r.gpr[25] = 0;
  rt::write32(cpu, sp + cg::kColourResult, r.gpr[5]);
  r.gpr[30] = r.gpr[31] = r.gpr[28] = r.gpr[26] = r.gpr[27] = 0;
  r.gpr[6] = 0;
  // r17 keeps the TEV record for the rest of the function. The caller has checked that it isn't 0.
  r.gpr[17] = word(cpu, r.gpr[4] + tobj::tev);
  rt::write32(cpu, sp + cg::kWantReg0Rgb, 0);
  rt::write32(cpu, sp + cg::kWantReg1Rgb, 0);
  for (u32 i = 0; i < 4; ++i)
    if (!scan_colour_code(cpu, byte(cpu, r.gpr[17] + tev::colour_in + i))) return;
  // The guest loop handles two codes per turn, so the counter register starts at 2 and drops after
  // each odd index, reaching 0 at the end.
  r.ctr = 2;
  for (u32 i = 0; i < 4; ++i) {
    // The alpha codes set the same flags as the colour codes that need the same constant. The
    // flags are just ever set, so the order of the two scans doesn't matter for the result.
    switch (byte(cpu, r.gpr[17] + tev::alpha_in + i)) {
      case 0x40: r.gpr[25] = 1; break;
      case 0x41: r.gpr[31] = 1; break;
      case 0x42: r.gpr[30] = 1; break;
      case 0x43: r.gpr[28] = 1; break;
      case 0x44: r.gpr[27] = 1; break;
      case 0x45: r.gpr[26] = 1; break;
      default: break;
    }
    if (i & 1) --r.ctr;
  }
  MadeConstants m;
  // The constants must be made here, before the registers are reused. r25 is the flag for the
  // first byte of colour0 and becomes the main stage a few lines on; r26, r27, r30 and r31 turn
  // into cursors, and r28 into the pass-through stage.
  m.rgb = colour_gen_constant<0>(cpu, r.gpr[7], 14, tev::colour0, texp::kSelRgb);
  m.r = colour_gen_constant<1>(cpu, r.gpr[25], 18, tev::colour0, texp::kSelScalar);
  m.g = colour_gen_constant<2>(cpu, r.gpr[31], 19, tev::colour0 + 1, texp::kSelScalar);
  m.b = colour_gen_constant<3>(cpu, r.gpr[30], 21, tev::colour0 + 2, texp::kSelScalar);
  m.a = colour_gen_constant<4>(cpu, r.gpr[28], 22, tev::colour0 + 3, texp::kSelScalar);
  colour_gen_constant<5>(cpu, word(cpu, sp + cg::kWantReg0Rgb), 15, tev::colour1, texp::kSelRgb);
  colour_gen_constant<6>(cpu, r.gpr[27], 23, tev::colour1 + 3, texp::kSelScalar);
  colour_gen_constant<7>(cpu, word(cpu, sp + cg::kWantReg1Rgb), 16, tev::colour2, texp::kSelRgb);
  colour_gen_constant<8>(cpu, r.gpr[26], 24, tev::colour2 + 3, texp::kSelScalar);
  r.gpr[25] = call_from<at::MakeColorGenTExp, at::TUL_TExpTev, 0>(cpu, {r.gpr[29]});
  // The main stage is tied to the texture in r20, unlike the pass-through stages, which name none.
  call_from<at::MakeColorGenTExp, at::TUL_TExpOrder, 0>(cpu, {r.gpr[25], r.gpr[20], kNoChannel});
  constexpr GenHalf kColour{.codes = tev::colour_in,
                            .code_reg = 27,
                            .count_reg = 26,
                            .sel_reg = 30,
                            .exp_reg = 31,
                            .sels = cg::kColourSels,
                            .exps = cg::kColourExps,
                            .op = tev::colour_op,
                            .result = cg::kColourResult,
                            .line = 1191,
                            .assert_site = 0};
  constexpr GenHalf kAlpha{.codes = tev::alpha_in,
                           .code_reg = 26,
                           .count_reg = 27,
                           .sel_reg = 31,
                           .exp_reg = 30,
                           .sels = cg::kAlphaSels,
                           .exps = cg::kAlphaExps,
                           .op = tev::alpha_op,
                           .result = cg::kAlphaResult,
                           .line = 1264,
                           .assert_site = 1};
  // A half that isn't active writes no result, so the caller's slot keeps the plain texture marker
  // and that half blends the sample itself. The word is read again for the second test.
  if (word(cpu, r.gpr[17] + tev::active) & tev::kColourActive)
    colour_gen_half<at::TUL_TExpColorOp, at::TUL_TExpColorIn>(cpu, kColour, colour_input, m);
  if (word(cpu, r.gpr[17] + tev::active) & tev::kAlphaActive)
    colour_gen_half<at::TUL_TExpAlphaOp, at::TUL_TExpAlphaIn>(cpu, kAlpha, alpha_input, m);
  leave_saved_frame(cpu, frame);
}

// ---- TObjMakeTExp.

// The sources of a blend mode's inputs: zero, the previous expression, the
// texture's colour (or alpha), the texture's alpha, the blending constant.
enum class Src : u8 { zero, previous, texture, texture_alpha, blending };

// The four inputs are a, b, c and d of a TEV stage. Operation 0 gives d + (1 - c) * a + c * b, and
// operation 1 subtracts the mixed part from d.
struct BlendMode {
  u32 op;
  Src in[4];
};

constexpr BlendMode kColourModes[] = {
    {0, {Src::zero, Src::zero, Src::zero, Src::previous}},
    {0, {Src::previous, Src::texture, Src::texture_alpha, Src::zero}},
    {0, {Src::previous, Src::texture, Src::texture, Src::zero}},
    {0, {Src::previous, Src::texture, Src::blending, Src::zero}},
    {0, {Src::zero, Src::previous, Src::texture, Src::zero}},
    {0, {Src::zero, Src::zero, Src::zero, Src::texture}},
    {0, {Src::zero, Src::zero, Src::zero, Src::previous}},
    {0, {Src::texture, Src::zero, Src::zero, Src::previous}},
    {1, {Src::texture, Src::zero, Src::zero, Src::previous}},
};
constexpr u32 kColourModeCount = sizeof(kColourModes) / sizeof(kColourModes[0]);
// There is no row that mixes by a separate alpha, so after row 0 the numbers are one lower than in
// the colour table: the blending constant is mode 2 here and mode 3 there. A mode number can't be
// carried from one table to the other.
constexpr BlendMode kAlphaModes[] = {
    {0, {Src::zero, Src::zero, Src::zero, Src::previous}},
    {0, {Src::previous, Src::texture, Src::texture, Src::zero}},
    {0, {Src::previous, Src::texture, Src::blending, Src::zero}},
    {0, {Src::zero, Src::previous, Src::texture, Src::zero}},
    {0, {Src::zero, Src::zero, Src::zero, Src::texture}},
    {0, {Src::zero, Src::zero, Src::zero, Src::previous}},
    {0, {Src::texture, Src::zero, Src::zero, Src::previous}},
    {1, {Src::texture, Src::zero, Src::zero, Src::previous}},
};
constexpr u32 kAlphaModeCount = sizeof(kAlphaModes) / sizeof(kAlphaModes[0]);

// Where the inputs of one half come from: the selector of the half, the
// previous expression's word, the texture's two expressions in the frame,
// and the blending constant node (made first where the mode reads it).
struct HalfSources {
  u32 sel;
  // This and the next two are guest addresses of words that hold expressions, while k is the
  // expression itself. k is 0 for a mode that doesn't read it.
  u32 previous;
  u32 tc;
  u32 ta;
  u32 k;
};

// The words are read at the moment of the call. The previous expression must therefore still be in
// place, which is why TObjMakeTExp stores the new stage after the blend and not before.
TExpInput blend_input(Cpu& cpu, Src src, const HalfSources& h) {
  switch (src) {
    case Src::previous: return {h.sel, word(cpu, h.previous)};
    case Src::texture: return {h.sel, word(cpu, h.tc)};
    case Src::texture_alpha: return {texp::kSelA, word(cpu, h.ta)};
    case Src::blending: return {texp::kSelScalar, h.k};
    case Src::zero: break;
  }
  return {texp::kSelZero, 0};
}

// One half's operation and inputs from the mode's row; K is the mode, the
// guest's case of the call.
template <u32 Op, u32 In, u32 K, u32 N>
void blend_half(Cpu& cpu, u32 node, const BlendMode (&modes)[N], const HalfSources& h) {
  static_assert(K < N);
  constexpr u32 Caller = at::TObjMakeTExp;
  const BlendMode& mode = modes[K];
  // Bias and scale are 0 and the clamp is on for each mode. The mode also numbers the call site,
  // as the guest code has a separate call in each case.
  call_from<Caller, Op, K>(cpu, {node, mode.op, 0, 0, 1});
  set_texp_inputs<Caller, In, K>(cpu, node, blend_input(cpu, mode.in[0], h), blend_input(cpu, mode.in[1], h),
                                 blend_input(cpu, mode.in[2], h), blend_input(cpu, mode.in[3], h));
}

template <u32 K>
u32 blending_constant(Cpu& cpu, u32 t, u32 list) {
  return call_from<at::TObjMakeTExp, at::TUL_TExpCnst, K>(cpu, {t + tobj::blending, texp::kSelScalar, 3, list});
}

// The mode is known at run time but the call sites need it as a constant, so it is compared with
// each K in turn and the matching instance runs. With no match nothing happens, so callers check
// the range first.
template <u32 Op, u32 In, u32 N, u32... K>
void blend_by_mode(Cpu& cpu, u32 mode, u32 node, const BlendMode (&modes)[N], const HalfSources& h,
                   std::integer_sequence<u32, K...>) {
  ((mode == K ? blend_half<Op, In, K>(cpu, node, modes, h) : void()), ...);
}

// The make_texp slot of tulTObj: one stage sampling the texture that blends
// its colour (and, unless the pass excludes it, its alpha) into the
// material's expressions by the texture's blend modes. The texture's own
// TEV record, when active, stands in for the plain sample.
void TObjMakeTExp(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  constexpr u32 Caller = at::TObjMakeTExp;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 80);
  const u32 sp = r.gpr[1];
  // The six arguments are read into locals before the first call, which may change their
  // registers. The colour and alpha arguments are addresses of the material's expressions, read
  // and then replaced.
  const u32 t = r.gpr[3];
  const u32 pass = r.gpr[4];
  const u32 exclusion = r.gpr[5];
  const u32 colour = r.gpr[6];
  const u32 alpha = r.gpr[7];
  const u32 list = r.gpr[8];
  const u32 tc = sp + 44;
  const u32 ta = sp + 40;
  // Both slots start as the plain texture sample. MakeColorGenTExp overwrites them through their
  // addresses for the halves its record makes active.
  rt::write32(cpu, tc, texp::kTexture);
  rt::write32(cpu, ta, texp::kTexture);
  // The result is nonzero when the texture belongs to a lightmap kind that the caller excludes. It
  // controls just the alpha part below; the colour is blended in either case.
  const u32 skip = (field(cpu, t, tobj::flags) & tobj::kLightmapMask) & exclusion;
  const u32 node = call_from<Caller, at::TUL_TExpTev>(cpu, {list});
  const u32 record = field(cpu, t, tobj::tev);
  if (record != 0 && (word(cpu, record + tev::active) & (tev::kColourActive | tev::kAlphaActive)))
    call_from<Caller, at::MakeColorGenTExp>(cpu, {pass, t, tc, ta, list, skip});
  call_from<Caller, at::TUL_TExpOrder>(cpu, {node, t, kNoChannel});
  // Flags of 0x00310000 give colour mode 1, a mix by the texture's alpha, and alpha mode 3, a
  // product with the previous alpha.
  const u32 colour_mode = (field(cpu, t, tobj::flags) >> 16) & 0xF;
  if (colour_mode < kColourModeCount) {
    // The constant node is made before the stage's operation and inputs are set, and for this mode
    // alone, so that the list gets no node that isn't read.
    const u32 k = colour_mode == 3 ? blending_constant<0>(cpu, t, list) : 0;
    blend_by_mode<at::TUL_TExpColorOp, at::TUL_TExpColorIn>(cpu, colour_mode, node, kColourModes,
                                                            {texp::kSelRgb, colour, tc, ta, k},
                                                            std::make_integer_sequence<u32, kColourModeCount>{});
  } else {
    tobj_assert(cpu, 1372, at::tobj_expression, 0);
  }
  // From here on the material's colour is this stage, and the next texture in the chain will see
  // it as its previous expression.
  rt::write32(cpu, colour, node);
  // When the pass excludes the texture, the alpha word isn't written. The material's alpha then
  // goes on unchanged to the next texture.
  if (skip == 0) {
    const u32 alpha_mode = (field(cpu, t, tobj::flags) >> 20) & 0xF;
    if (alpha_mode < kAlphaModeCount) {
      const u32 k = alpha_mode == 2 ? blending_constant<1>(cpu, t, list) : 0;
      blend_by_mode<at::TUL_TExpAlphaOp, at::TUL_TExpAlphaIn>(cpu, alpha_mode, node, kAlphaModes,
                                                              {texp::kSelA, alpha, ta, ta, k},
                                                              std::make_integer_sequence<u32, kAlphaModeCount>{});
    } else {
      tobj_assert(cpu, 1430, at::tobj_expression, 1);
    }
    rt::write32(cpu, alpha, node);
  }
  leave_frame(cpu, 80);
  leave_block_port(cpu, entry_lr);
}

// Maps, post-transform matrices and coordinates for a draw: ordinary
// textures first (up to the maps the bump and toon textures leave), the
// coordinates of the normal and position kinds before those of kind 0, then
// the last bump texture (two coordinates) and the last toon texture.
// r3 = the number of coordinates used.
void TUL_TObjAssignResources(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 Caller = at::TUL_TObjAssignResources;
  const u32 first = cpu.regs.gpr[3];
  // r3 is still 0 here, which is also the right count for an empty chain.
  if (first == 0) return;
  u32 toon = 0, bump = 0;
  // A later texture replaces an earlier one, so the last of each sort is kept. The toon kind is
  // tested first, so a toon texture with the bump bit counts as toon.
  for (u32 t = first; t != 0; t = field(cpu, t, tobj::next)) {
    if (kind_of(cpu, t) == tobj::kCoordToon)
      toon = t;
    else if (is_bump(cpu, t))
      bump = t;
  }
  // The limit is 8 with neither sort, 7 with toon alone, 6 with bump alone and 5 with both. The
  // bump texture costs two because it needs two coordinates: 5 + 2 + 1 fills the eight
  // coordinates.
  const u32 limit = 5 + (toon == 0 ? 1 : 0) + (bump == 0 ? 2 : 0);
  u32 maps = 0, coords = 0;
  const auto no_map = [&](u32 t) { rt::write32(cpu, t + tobj::texture_map_id, tobj::kNoMap); };
  for (u32 t = first; t != 0; t = field(cpu, t, tobj::next)) {
    // The bump and toon textures other than the kept ones get no map, which leaves them out of the
    // draw. The kept ones are passed over here and get theirs at the end.
    if (kind_of(cpu, t) == tobj::kCoordToon) {
      if (t != toon) no_map(t);
    } else if (is_bump(cpu, t)) {
      if (t != bump) no_map(t);
    } else if (maps < limit) {
      rt::write32(cpu, t + tobj::texture_map_id, call_from<Caller, at::TUL_Index2TexMap, 0>(cpu, {maps}));
      // The matrix goes with the map, so a texture that changes its map from one draw to the next
      // changes its matrix id too. TObjSetupMtx loads it on each setup, dirty or not.
      rt::write32(cpu, t + tobj::mtx_id, post_tex_mtx<Caller>(cpu, field(cpu, t, tobj::texture_map_id)));
      ++maps;
      const u32 kind = kind_of(cpu, t);
      // The range test needs the kinds from reflection to projection to be consecutive values. The
      // plain kind is left for the next loop, since its coordinates come after these.
      if (kind >= tobj::kCoordReflection && kind <= tobj::kCoordProjection)
        rt::write32(cpu, t + tobj::texcoord_id, call_from<Caller, at::TUL_Index2TexCoord, 0>(cpu, {coords++}));
    } else {
      no_map(t);
    }
  }
  for (u32 t = first; t != 0; t = field(cpu, t, tobj::next)) {
    if (!is_drawn(cpu, t) || is_bump(cpu, t) || kind_of(cpu, t) != tobj::kCoordUv) continue;
    rt::write32(cpu, t + tobj::texcoord_id, call_from<Caller, at::TUL_Index2TexCoord, 1>(cpu, {coords++}));
  }
  // For a chain of a plain, a reflection, a plain and a bump texture, the maps are 0, 1, 2 and 3.
  // The reflection gets coordinate 0, the plain ones 1 and 2, the bump texture 3 and 4, and the
  // result is 5.
  if (bump != 0) {
    rt::write32(cpu, bump + tobj::texture_map_id, call_from<Caller, at::TUL_Index2TexMap, 1>(cpu, {maps}));
    rt::write32(cpu, bump + tobj::mtx_id, kBumpTexMtx);
    rt::write32(cpu, bump + tobj::texcoord_id, call_from<Caller, at::TUL_Index2TexCoord, 2>(cpu, {coords}));
    // The stored id is the first of the pair. TUL_TObjSetupTextureCoordGen and
    // TUL_TObjSetupVolatileTev find the second as texcoord_id + 1, so it has to stay reserved.
    coords += 2;
    ++maps;
  }
  if (toon != 0) {
    rt::write32(cpu, toon + tobj::texture_map_id, call_from<Caller, at::TUL_Index2TexMap, 2>(cpu, {maps}));
    rt::write32(cpu, toon + tobj::texcoord_id, call_from<Caller, at::TUL_Index2TexCoord, 3>(cpu, {coords++}));
  }
  cpu.regs.gpr[3] = coords;
}

// The palette of a colour-index texture: one already loaded with the same
// entry count lends its name; otherwise the next small (up to 255 entries)
// or large name and a load, while fewer than eight are loaded.
void load_palette(Cpu& cpu, u32 palette, u32 loaded, u32& count, u32& small, u32& large, u32 tlut_obj) {
  // The count and the two name counters are references to TUL_TObjSetup's locals. They carry over
  // from texture to texture within one setup and start afresh in the next.
  constexpr u32 Caller = at::TUL_TObjSetup;
  const u16 entries = rt::read16(cpu, palette + tlut::entry_count);
  for (u32 i = 0; i < count; ++i) {
    const u32 other = word(cpu, loaded + 4 * i);
    if (rt::read16(cpu, other + tlut::entry_count) != entries) continue;
    rt::write32(cpu, palette + tlut::tlut_name, word(cpu, other + tlut::tlut_name));
    return;
  }
  if (count == kMaxTluts) {
    rt::write32(cpu, palette + tlut::tlut_name, 0);
    return;
  }
  // Small names count up from 0 and large ones from 16. Palettes of 16, 256 and 32 entries get the
  // names 0, 16 and 1. The name is stored first because the load below reads it back.
  rt::write32(cpu, palette + tlut::tlut_name, entries <= 255 ? small++ : large++);
  call_from<Caller, at::GXInitTlutObj>(
      cpu, {tlut_obj, word(cpu, palette + tlut::lut_data), word(cpu, palette + tlut::lut_format), entries});
  call_from<Caller, at::GXLoadTlut>(cpu, {tlut_obj, word(cpu, palette + tlut::tlut_name)});
  rt::write32(cpu, loaded + 4 * count++, palette);
}

// Before a draw: resources assigned, then for each drawn texture its matrix
// and its GX texture object (with its palette) loaded into its map.
void TUL_TObjSetup(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  constexpr u32 Caller = at::TUL_TObjSetup;
  const u32 first = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 loaded = sp + 24;
  const u32 tex_obj = sp + 56;
  const u32 tlut_obj = sp + 88;
  // The head is stored even when it is 0, so _TUL_TObjGetCurrentByType doesn't go on finding the
  // textures of an earlier draw.
  rt::write32(cpu, at::tobj_head, first);
  if (first == 0) return;
  const i32 n = i32(call_from<Caller, at::TUL_TObjAssignResources>(cpu, {first}));
  // The result is a count, so the highest coordinate in use is n - 1. With none in use nothing is
  // registered.
  if (n > 0) {
    const u32 coord = call_from<Caller, at::TUL_Index2TexCoord>(cpu, {u32(n - 1)});
    call_from<Caller, at::TUL_StateRegisterTexGen>(cpu, {coord});
  }
  u32 small = 0, large = 16, count = 0;
  for (u32 t = first; t != 0; t = field(cpu, t, tobj::next)) {
    const u32 img = field(cpu, t, tobj::image);
    if (!is_drawn(cpu, t)) continue;
    // The matrix is loaded to the id that was assigned above, so this can't move ahead of
    // TUL_TObjAssignResources. The highlight and projection kinds also need the current camera to
    // be set by now.
    call_from<Caller, at::TObjSetupMtx>(cpu, {t});
    if (img == 0) tobj_assert(cpu, 1578, at::image_expression, 0);
    if (word(cpu, img + image::image_data) == 0) tobj_assert(cpu, 1579, at::image_data_expression, 1);
    const u32 lod_desc = field(cpu, t, tobj::lod) != 0 ? field(cpu, t, tobj::lod) : at::default_lod;
    u32 filter = word(cpu, lod_desc + lod::min_filter);
    const u32 format = word(cpu, img + image::format);
    const u32 mipmap = word(cpu, img + image::mipmap) != 0 ? 1 : 0;
    // This fills the first eight argument registers right before each of the two init calls. Other
    // calls, such as those in load_palette, would overwrite them if it ran sooner.
    const auto texture_args = [&] {
      set_args(cpu, {tex_obj, word(cpu, img + image::image_data), rt::read16(cpu, img + image::width),
                     rt::read16(cpu, img + image::height), format, field(cpu, t, tobj::wrap_s),
                     field(cpu, t, tobj::wrap_t), mipmap});
    };
    // Formats 0 to 6 and 14 carry their colours in the image. Formats 8 to 10 are the colour-index
    // ones and need a palette name as well.
    if (format <= 6 || format == 14) {
      texture_args();
      call_guest_at_bl_or_last<Caller, at::GXInitTexObj>(cpu);
    } else if (format >= 8 && format <= 10) {
      const u8 index = byte(cpu, t + tobj::tlut_index);
      // An animated index picks from the table that TUL_TObjAddAnim built; kNoTlutIndex means the
      // palette loaded with the texture.
      const u32 palette = index == tobj::kNoTlutIndex ? field(cpu, t, tobj::tlut)
                                                      : word(cpu, field(cpu, t, tobj::tlut_table) + 4 * index);
      if (palette == 0) tobj_assert(cpu, 1595, at::tlut_expression, 2);
      load_palette(cpu, palette, loaded, count, small, large, tlut_obj);
      // The palette name is the ninth argument of GXInitTexObjCI. Eight go in registers, so this
      // one is passed on the stack at sp + 8.
      rt::write32(cpu, sp + 8, word(cpu, palette + tlut::tlut_name));
      texture_args();
      call_guest_at_bl_or_last<Caller, at::GXInitTexObjCI>(cpu);
      // Filter 5 blends between two mipmap levels, which the hardware doesn't do for colour-index
      // textures. Filter 3 keeps the linear filter within a level and takes the nearest level.
      if (filter == 5) filter = 3;
    } else {
      tobj_assert(cpu, 1655, at::tobj_expression, 3);
    }
    set_single(cpu, 1, f32_at(cpu, img + image::min_lod));
    set_single(cpu, 2, f32_at(cpu, img + image::max_lod));
    set_single(cpu, 3, f32_at(cpu, lod_desc + lod::lod_bias));
    // Without mipmaps just the low bit of the filter is kept, which is its nearest or linear part:
    // 5 and 3 become 1, 4 and 2 become 0. The LOD range and bias travel in f1 to f3, apart from
    // these arguments.
    call_from<Caller, at::GXInitTexObjLOD>(cpu,
                                           {tex_obj, mipmap != 0 ? filter : filter & 1, field(cpu, t, tobj::mag_filter),
                                            byte(cpu, lod_desc + lod::bias_clamp), byte(cpu, lod_desc + lod::edge_lod),
                                            word(cpu, lod_desc + lod::max_aniso)});
    call_from<Caller, at::GXLoadTexObj>(cpu, {tex_obj, field(cpu, t, tobj::texture_map_id)});
  }
}

// The conversions between GX enumeration values and indices: a value in
// [first, last] (unsigned) moves by `offset`; out of range reports, then the
// guest code goes on with the fallback.
void convert(Cpu& cpu, u32 first, u32 last, u32 offset, u32 line, u32 fallback) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 v = cpu.regs.gpr[3];
  // One unsigned comparison tests both ends, since a value below `first` wraps to a large number.
  // A value that passes is moved by `offset`, which may be a negative number in unsigned form.
  if (v - first <= last - first) {
    cpu.regs.gpr[3] = v + offset;
    return;
  }
  tobj_assert(cpu, line, at::tobj_expression);
  cpu.regs.gpr[3] = fallback;
}

// Values 4 to 11 become 0 to 7, so 6 gives 2.
void TUL_TGTex2Index(Cpu& cpu) { convert(cpu, 4, 11, u32(-4), 1701, 4); }
// Coordinates 0 to 6 become the sources 12 to 18. Coordinate 7 is out of range because GX has no
// generation source for it.
void TUL_TexCoordID2TexGenSrc(Cpu& cpu) { convert(cpu, 0, 6, 12, 1738, 12); }
// With an offset of 0 this and the next conversion return the value as it is; what they add is the
// check that it lies in 0 to 7.
void TUL_TexCoord2Index(Cpu& cpu) { convert(cpu, 0, 7, 0, 1776, 0); }
void TUL_Index2TexCoord(Cpu& cpu) { convert(cpu, 0, 7, 0, 1800, 0); }

void TUL_TexMtx2Index(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 id = cpu.regs.gpr[3];
  // Matrix ids are row numbers in steps of three: 30 gives 0, 57 gives 9 and 60 gives 10. An id
  // such as 31 lies in the range but between two matrices, so it is reported and the result is
  // 0xFFFFFFFF.
  if (id >= 30 && id <= 60 && (id - 30) % 3 == 0) {
    cpu.regs.gpr[3] = (id - 30) / 3;
    return;
  }
  call_from<at::TUL_TexMtx2Index, at::TUL_Vozaz>(cpu, {at::tobj_file, 1845, at::tex_mtx_id_message});
  cpu.regs.gpr[3] = 0xFFFFFFFF;
}

void TUL_Index2TexMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  constexpr u32 Caller = at::TUL_Index2TexMtx;
  const u32 index = cpu.regs.gpr[3];
  // The inverse of TUL_TexMtx2Index for its eleven values: index 9 gives 57. A larger index is
  // printed, reported, and answered with the identity matrix.
  if (index <= 10) {
    cpu.regs.gpr[3] = 30 + 3 * index;
    return;
  }
  // OSReport takes a variable argument list, and the calling convention has a condition bit that
  // says whether floating-point registers carry arguments. It is cleared because the index is an
  // integer.
  clear_float_args_flag(cpu);
  call_from<Caller, at::OSReport>(cpu, {at::tex_mtx_index_format, index});
  call_from<Caller, at::TUL_Vozaz>(cpu, {at::tobj_file, 1877, at::tex_mtx_message});
  cpu.regs.gpr[3] = tobj::kIdentityMtx;
}

void TUL_Index2TexMap(Cpu& cpu) { convert(cpu, 0, 7, 0, 1915, 0); }
void TUL_TexMap2Index(Cpu& cpu) { convert(cpu, 0, 7, 0, 1939, 0); }

void TUL_TObjRemoveAll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 t = cpu.regs.gpr[3]; t != 0;) {
    // The next pointer is read before the release, as the texture's memory may be gone afterwards.
    const u32 next = field(cpu, t, tobj::next);
    obj_release(cpu, t);
    t = next;
  }
}

void TUL_TObjAlloc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // A class stored at default_class takes the place of tulTObj for textures made without a class
  // name. Zero there means no replacement.
  const u32 preset = word(cpu, at::default_class);
  const u32 t = call_from<at::TUL_TObjAlloc, at::tulNew>(cpu, {preset != 0 ? preset : at::tulTObj});
  if (t == 0) tobj_assert(cpu, 2040, at::tobj_alloc_expression);
  cpu.regs.gpr[3] = t;
}

void TUL_TObjFree(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 t = cpu.regs.gpr[3];
  // Freeing goes through the destroy slot, so the texture's own class decides how. It concerns
  // this one texture and leaves the rest of its chain alone.
  if (t != 0) call_object_slot(cpu, t, info::destroy, {t});
}

// A zero-filled memory piece; r31 holds it, the strings come through r13.
template <u32 Caller, u32 Size, u32 Line, u32 Expression>
void alloc_piece(Cpu& cpu) {
  // Size, Line and Expression are template arguments, so each allocator below has its own
  // assertion text and call site. The piece has to be given back to tulFreeMemPiece with the same
  // size.
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_frame_saving_down(cpu, 16, 31, 12);
  alloc_cleared_piece(cpu, Size, {sda_address(cpu, at::tobj_file), Line, sda_address(cpu, Expression)},
                      [&](u32 target) { call_from_allocation<Caller, at::tulAllocMemPiece>(cpu, target); });
  r.gpr[3] = r.gpr[31];
  leave_saved_frame(cpu, frame);
}

void TUL_TlutAlloc(Cpu& cpu) { alloc_piece<at::TUL_TlutAlloc, tlut::kSize, 2069, at::tlut_expression>(cpu); }

void TUL_TlutRemove(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 palette = cpu.regs.gpr[3];
  // The size goes with the address, and it has to be the one TUL_TlutAlloc used. This frees the
  // record but not the colour data it points to.
  if (palette != 0) call_from<at::TUL_TlutRemove, at::tulFreeMemPiece>(cpu, {palette, tlut::kSize});
}

void TUL_TObjTevAlloc(Cpu& cpu) { alloc_piece<at::TUL_TObjTevAlloc, tev::kSize, 2112, at::tev_alloc_expression>(cpu); }
void TUL_ImageDescAlloc(Cpu& cpu) {
  alloc_piece<at::TUL_ImageDescAlloc, kImageDescSize, 2155, at::image_alloc_expression>(cpu);
}

void TUL_ImageDescFree(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Just the 24-byte record is given back. The pixels it points to are not, so their owner has to
  // free them.
  call_from<at::TUL_ImageDescFree, at::tulFreeMemPiece>(cpu, {cpu.regs.gpr[3], kImageDescSize});
}

// The embedded framebuffer from (x, y) into the image, cleared (with the
// depth mode the clear needs) and synchronised when asked.
void TUL_ImageDescCopyFromEFB(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 Caller = at::TUL_ImageDescCopyFromEFB;
  const u32 img = cpu.regs.gpr[3];
  const u32 x = cpu.regs.gpr[4];
  const u32 y = cpu.regs.gpr[5];
  // The clear flag is a byte in the guest's call, so the upper bits of the register are dropped
  // before it is tested and passed on.
  const u32 clear = cpu.regs.gpr[6] & 0xFF;
  const u32 sync = cpu.regs.gpr[7];
  if (img == 0) return;
  const auto width = [&] { return u32(rt::read16(cpu, img + image::width)); };
  const auto height = [&] { return u32(rt::read16(cpu, img + image::height)); };
  call_from<Caller, at::GXSetTexCopySrc>(cpu, {x & 0xFFFF, y & 0xFFFF, width(), height()});
  call_from<Caller, at::GXSetTexCopyDst>(
      cpu, {width(), height(), word(cpu, img + image::format), word(cpu, img + image::mipmap) != 0 ? 1u : 0u});
  // The depth mode is set to enabled, compare 3 and update on. Clearing during a copy writes depth
  // as well, and with updates off the old depth values would stay.
  if (clear != 0) call_from<Caller, at::TUL_StateSetZMode>(cpu, {1, 3, 1});
  call_from<Caller, at::GXCopyTex>(cpu, {word(cpu, img + image::image_data), clear});
  if (sync == 0) return;
  // The order matters: first the pixel pipeline is made to finish the copy, then the texture cache
  // is dropped so that the next draw reads the new image. Without the sync argument the caller has
  // to see to both.
  call_from<Caller, at::GXPixModeSync>(cpu);
  call_from<Caller, at::GXInvalidateTexAll>(cpu);
}

// The release slot of tulTObj: what the texture owns, then the parent's
// release; images and descriptions belong to the data.
void TObjRelease(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 Caller = at::TObjRelease;
  const u32 t = cpu.regs.gpr[3];
  // The next pointer isn't followed here; TUL_TObjRemoveAll walks the chain and releases the
  // textures one at a time.
  call_from<Caller, at::TUL_AObjRemove>(cpu, {field(cpu, t, tobj::aobj)});
  if (field(cpu, t, tobj::tlut) != 0)
    call_from<Caller, at::tulFreeMemPiece, 0>(cpu, {field(cpu, t, tobj::tlut), tlut::kSize});
  if (field(cpu, t, tobj::tev) != 0)
    call_from<Caller, at::tulFreeMemPiece, 1>(cpu, {field(cpu, t, tobj::tev), tev::kSize});
  // The table from TUL_TObjAddAnim is walked up to its zero word. Its palettes are memory pieces,
  // but the table came from TUL_MemAlloc and so goes back through TUL_Free.
  if (field(cpu, t, tobj::tlut_table) != 0) {
    for (u32 i = 0; word(cpu, field(cpu, t, tobj::tlut_table) + 4 * i) != 0; ++i)
      call_from<Caller, at::tulFreeMemPiece, 2>(cpu, {word(cpu, field(cpu, t, tobj::tlut_table) + 4 * i), tlut::kSize});
    call_from<Caller, at::TUL_Free>(cpu, {field(cpu, t, tobj::tlut_table)});
  }
  // The parent's release comes last, because the lines above still read the texture's fields.
  call_parent_slot(cpu, at::tulTObj, info::release, {t});
}

// Two words are handed over beside the class record: the replacement class and the head of the
// current chain, the state this unit keeps between calls.
void TObjAmnesia(Cpu& cpu) { forget_class(cpu, at::tulTObj, at::default_class, {at::tobj_head}); }

void TObjInfoInit(Cpu& cpu) {
  // The slots are filled with guest addresses, and kPorts ties those same addresses to the
  // functions above. tulObj is the parent record, which supplies the release that TObjRelease ends
  // with.
  init_class_record<at::TObjInfoInit>(
      cpu, {at::tulTObj, at::tulObj, at::tobj_library_name, at::tobj_class_name, kRecordSize, tobj::kSize},
      {{info::release, at::TObjRelease},
       {info::amnesia, at::TObjAmnesia},
       {kLoadSlot, at::TObjLoad},
       {kMakeTExpSlot, at::TObjMakeTExp},
       {kMakeMtxSlot, at::MakeTextureMtx}});
}

// Each entry ties a guest address to its function and says whether r3 carries a result. A function
// that comes to set r3 for its caller needs its entry changed from none to r3.
constexpr Port kPorts[] = {
    {at::TUL_TObjRemoveAnimAll, TUL_TObjRemoveAnimAll, rt::return_kind::none},
    {at::TUL_TObjAddAnim, TUL_TObjAddAnim, rt::return_kind::none},
    {at::TUL_TObjAddAnimAll, TUL_TObjAddAnimAll, rt::return_kind::none},
    {at::TUL_TObjReqAnimAllByFlags, TUL_TObjReqAnimAllByFlags, rt::return_kind::none},
    {at::TUL_TObjReqAnim, TUL_TObjReqAnim, rt::return_kind::none},
    {at::TUL_TObjReqAnimAll, TUL_TObjReqAnimAll, rt::return_kind::none},
    {at::TObjUpdateFunc, TObjUpdateFunc, rt::return_kind::none},
    {at::TUL_TObjAnim, TUL_TObjAnim, rt::return_kind::none},
    {at::TUL_TObjAnimAll, TUL_TObjAnimAll, rt::return_kind::none},
    {at::TObjLoad, TObjLoad, rt::return_kind::r3},
    {at::TUL_TObjLoadDesc, TUL_TObjLoadDesc, rt::return_kind::r3},
    {at::TUL_TlutLoadDesc, TUL_TlutLoadDesc, rt::return_kind::r3},
    {at::TUL_TObjTevLoadDesc, TUL_TObjTevLoadDesc, rt::return_kind::r3},
    {at::_TUL_TObjGetCurrentByType, _TUL_TObjGetCurrentByType, rt::return_kind::r3},
    {at::TUL_TexMapID2PTTexMtx, TUL_TexMapID2PTTexMtx, rt::return_kind::r3},
    {at::MakeTextureMtx, MakeTextureMtx, rt::return_kind::none},
    {at::TObjSetupMtx, TObjSetupMtx, rt::return_kind::none},
    {at::TUL_TObjSetupTextureCoordGen, TUL_TObjSetupTextureCoordGen, rt::return_kind::none},
    {at::TUL_TObjSetupVolatileTev, TUL_TObjSetupVolatileTev, rt::return_kind::none},
    {at::MakeColorGenTExp, MakeColorGenTExp, rt::return_kind::none},
    {at::TObjMakeTExp, TObjMakeTExp, rt::return_kind::none},
    {at::TUL_TObjAssignResources, TUL_TObjAssignResources, rt::return_kind::r3},
    {at::TUL_TObjSetup, TUL_TObjSetup, rt::return_kind::none},
    {at::TUL_TGTex2Index, TUL_TGTex2Index, rt::return_kind::r3},
    {at::TUL_TexCoordID2TexGenSrc, TUL_TexCoordID2TexGenSrc, rt::return_kind::r3},
    {at::TUL_TexCoord2Index, TUL_TexCoord2Index, rt::return_kind::r3},
    {at::TUL_Index2TexCoord, TUL_Index2TexCoord, rt::return_kind::r3},
    {at::TUL_TexMtx2Index, TUL_TexMtx2Index, rt::return_kind::r3},
    {at::TUL_Index2TexMtx, TUL_Index2TexMtx, rt::return_kind::r3},
    {at::TUL_Index2TexMap, TUL_Index2TexMap, rt::return_kind::r3},
    {at::TUL_TexMap2Index, TUL_TexMap2Index, rt::return_kind::r3},
    {at::TUL_TObjRemoveAll, TUL_TObjRemoveAll, rt::return_kind::none},
    {at::TUL_TObjGetNext, TUL_TObjGetNext, rt::return_kind::r3},
    {at::TUL_TObjAlloc, TUL_TObjAlloc, rt::return_kind::r3},
    {at::TUL_TObjFree, TUL_TObjFree, rt::return_kind::none},
    {at::TUL_TlutAlloc, TUL_TlutAlloc, rt::return_kind::r3},
    {at::TUL_TlutRemove, TUL_TlutRemove, rt::return_kind::none},
    {at::TUL_TObjTevAlloc, TUL_TObjTevAlloc, rt::return_kind::r3},
    {at::TUL_ImageDescAlloc, TUL_ImageDescAlloc, rt::return_kind::r3},
    {at::TUL_ImageDescFree, TUL_ImageDescFree, rt::return_kind::none},
    {at::TUL_ImageDescCopyFromEFB, TUL_ImageDescCopyFromEFB, rt::return_kind::none},
    {at::TObjRelease, TObjRelease, rt::return_kind::none},
    {at::TObjAmnesia, TObjAmnesia, rt::return_kind::none},
    {at::TObjInfoInit, TObjInfoInit, rt::return_kind::none},
};
// The entries must stand in ascending order of address, so a new port goes in at its place and not
// at the end. A wrong position stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The single name this unit offers outside its unnamed namespace; the functions above are reached
// through the addresses registered here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tobj
