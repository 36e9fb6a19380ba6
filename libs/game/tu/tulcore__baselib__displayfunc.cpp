// Drawing of joints: one joint for one transparency pass (or its particle
// spawns), its model-view matrix with the four billboard kinds, the skin
// matrix of envelope polygons, the depth-sorted list of deferred translucent
// and texture-edge work, the screen erase and the direct-drawing state.
#include <initializer_list>

#include "game/port.h"
#include "game/records/tul_cobj.h"
#include "game/records/tul_dobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/gx_vertex.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_tulcore_baselib_displayfunc {
namespace {

namespace at {
// Guest addresses, the functions first in ascending order. The functions ported below appear here
// too, because they also reach one another through their guest addresses.
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 memset = 0x80003100;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXInitTexObj = 0x8033E9B0;
constexpr u32 GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetZTexture = 0x8034056C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetZCompLoc = 0x80340E38;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXInverse = 0x80342320;
constexpr u32 MTXRotRad = 0x80342418;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_DObjSetCurrent = 0x8035DD98;
constexpr u32 TUL_SetupRenderMode = 0x8036199C;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_StateInitTev = 0x803624D8;
constexpr u32 TUL_LObjSetupSpecularInit = 0x8036597C;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 TUL_PObjClearMtxMark = 0x8036E034;
constexpr u32 TUL_JObjSetCurrent = 0x80372168;
constexpr u32 TUL_ZListInitAllocData = 0x803738A0;
constexpr u32 TUL_StateInitDirect = 0x803738D0;
constexpr u32 mkVBillBoardMtx = 0x80373964;
constexpr u32 mkHBillBoardMtx = 0x80373B90;
constexpr u32 mkBillBoardMtx = 0x80373E44;
constexpr u32 TUL_JObjMakePositionMtx = 0x803740E8;
constexpr u32 _TUL_mkEnvelopeModelNodeMtx = 0x803742AC;
constexpr u32 TUL_JObjDispSub = 0x803743B8;
constexpr u32 TUL_JObjDispDObj = 0x80374480;
constexpr u32 zlist_sort = 0x80374680;
constexpr u32 _TUL_ZListSort = 0x803747F8;
constexpr u32 _TUL_ZListDisp = 0x80374848;
constexpr u32 _TUL_ZListClear = 0x80374910;
constexpr u32 TUL_JObjDisp = 0x803749B0;
constexpr u32 TUL_JObjSetSPtclCallback = 0x80374A80;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_EraseRect = 0x80374AA0;
constexpr u32 _TUL_DispForgetMemory = 0x80374E14;
constexpr u32 TUL_MtxInverseConcat = 0x80379598;
constexpr u32 TUL_MtxAlloc = 0x8037A68C;
constexpr u32 TUL_MtxFree = 0x8037A6D8;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_Vozaz = 0x80388278;
// From here on the addresses name data words and tables rather than code.
constexpr u32 KV = 0x80406AE0;
constexpr u32 KH = 0x80406AEC;
constexpr u32 KB = 0x80406AF8;
constexpr u32 displayfunc_file = 0x80406B04;
constexpr u32 displayfunc_billboard_message = 0x80406B14;
constexpr u32 zclear_texture = 0x80406B40;
constexpr u32 erase_position_mtx = 0x80406DF0;
constexpr u32 zlist_alloc_data = 0x804C0918;
constexpr u32 erase_color = 0x804D5DD8;
// Each bottom word holds the address of the word that will receive the next entry: the matching
// top word while the list is empty, afterwards the link word of the entry appended last.
constexpr u32 zlist_bottom = 0x804D5DDC;
constexpr u32 zlist_texedge_bottom = 0x804D5DE0;
constexpr u32 zlist_xlu_bottom = 0x804D5DE4;
constexpr u32 displayfunc_skin_bone_expression = 0x804D5DF0;
constexpr u32 sptcl_callback = 0x804D7698;
constexpr u32 zsort_listing = 0x804D769C;
constexpr u32 zsort_sorting = 0x804D76A0;
constexpr u32 zlist_top = 0x804D76A4;
constexpr u32 zlist_texedge_top = 0x804D76A8;
constexpr u32 zlist_texedge_nb = 0x804D76AC;
constexpr u32 zlist_xlu_top = 0x804D76B0;
constexpr u32 zlist_xlu_nb = 0x804D76B4;
}  // namespace at

namespace jobj = tul_jobj;
namespace dobj = tul_dobj;

// Render-mode bit that makes TUL_JObjDispSub leave out the specular light setup.
constexpr u32 kSkipMaterial = 0x04000000;
// Slots are byte offsets into the class's function table, not indices; call_slot adds them to the
// class address as they are.
constexpr u32 kMakePositionMtx = 0x44;  // slots of the joint class
constexpr u32 kDisp = 0x48;
constexpr u32 kDObjDisp = 0x3C;  // slot of the display-object class

// ZListEntry (72 bytes, from zlist_alloc_data).
namespace zentry {
// A 3x4 matrix of 48 bytes. Offset 0x2C is 16 * 2 + 4 * 3, element (2, 3), which is the view-space
// z of the joint's origin. The matrix has to stay at offset 0, since draw_zlist passes the entry's
// own address as the model-view matrix.
constexpr u32 pmtx = 0x00;  // its f32 at 0x2C is the sort key
constexpr u32 key = 0x2C;
// Address of a matrix the entry owns and _TUL_ZListClear frees, or 0 for none.
constexpr u32 vmtx = 0x30;
constexpr u32 jobj = 0x34;
constexpr u32 rendermode = 0x38;
// One link word per list, so that a single entry can hang in the main list and in both sublists at
// once.
constexpr u32 next_texedge = 0x3C;
constexpr u32 next_xlu = 0x40;
constexpr u32 next = 0x44;
constexpr u32 kSize = 72;
}  // namespace zentry

u32 flags_of(Cpu& cpu, u32 j) { return word(cpu, j + jobj::flags); }

// A guest call through call_indirect, the arguments in r3 upward; K numbers
// it among the caller's calls of the target.
template <u32 Target, u32 K = rt::kSoleSite>
u32 call(Cpu& cpu, std::initializer_list<u32> args = {}) {
  return call_from<kBody, Target, K>(cpu, args);
}

// The function in `slot` of the class of the object at obj, with the
// arguments in r3 upward, from the caller's `site`-th call through a pointer.
void call_slot(Cpu& cpu, u32 obj, u32 slot, std::initializer_list<u32> args, u32 site = rt::kSoleSite) {
  set_args(cpu, args);
  // The object's first word is its class. The low two bits of the target are masked off, as a
  // PowerPC branch through a register ignores them.
  call_through_pointer(cpu, word(cpu, word(cpu, obj) + slot) & ~3u, 0, site);
}

// Element (r, c) of a matrix at m.
u32 el(u32 m, u32 r, u32 c) { return m + 16 * r + 4 * c; }

// Column c of M copied to the vector V, and V stored as column c of M.
void get_col(Cpu& cpu, u32 m, u32 c, u32 v) {
  // The vector is three consecutive floats, while the matrix elements lie 16 bytes apart, one per
  // row.
  for (u32 r = 0; r < 3; ++r) store_f32(cpu, v + 4 * r, f32_at(cpu, el(m, r, c)));
}
void set_col(Cpu& cpu, u32 m, u32 c, u32 v) {
  for (u32 r = 0; r < 3; ++r) store_f32(cpu, el(m, r, c), f32_at(cpu, v + 4 * r));
}

// The squared length of column c: z^2 + (y^2 + x^2), every step single.
f64 col_square(Cpu& cpu, u32 m, u32 c) {
  const f64 x = f32_at(cpu, el(m, 0, c));
  const f64 y = f32_at(cpu, el(m, 1, c));
  const f64 z = f32_at(cpu, el(m, 2, c));
  // The order of additions and the rounding to single after each step decide the last bits of the
  // result, so regrouping the sum can change it.
  return ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(y, y), ppc::fmuls(x, x)));
}
f64 col_len(Cpu& cpu, u32 m, u32 c) { return guest_sqrtf(col_square(cpu, m, c)); }
// Column c's length through the guest's sqrtf, the c-th call of it.
f64 col_len_call(Cpu& cpu, u32 m, u32 c) {
  // The argument goes in f1, and the result comes back in f1 as well. Using c as the call number
  // holds only while a caller asks for columns 0, 1 and 2 once each, as the fourth billboard kind
  // does.
  cpu.regs.fpr[1].ps0 = ppc::frsp(col_square(cpu, m, c));
  call_at_site(cpu, at::sqrtf__Ff, c);
  return cpu.regs.fpr[1].ps0;
}

// `site` numbers the call among the caller's calls of the target.
f64 mag(Cpu& cpu, u32 v, u32 site) {
  call_at_site(cpu, at::PSVECMag, site, {v});
  return cpu.regs.fpr[1].ps0;
}
void cross(Cpu& cpu, u32 a, u32 b, u32 out, u32 site) { call_at_site(cpu, at::PSVECCrossProduct, site, {a, b, out}); }

// Column c of R = k times the vector at v.
void scaled_col(Cpu& cpu, u32 r, u32 c, f64 k, u32 v) {
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, el(r, i, c), ppc::fmuls(k, f32_at(cpu, v + 4 * i)));
}

bool billboard_eye(Cpu& cpu, u32 j) { return flags_of(cpu, j) & jobj::JObjFlagBillboardEye; }

// Prepares the pool of 72-byte entries that enlist allocates from and _TUL_ZListClear gives back
// to, so it has to run before the first joint is enlisted.
void TUL_ZListInitAllocData(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call<at::TUL_ObjAllocInit>(cpu, {at::zlist_alloc_data, zentry::kSize, 4});
}

void TUL_StateInitDirect(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Arguments are copied out of the registers first, because the guest calls below reuse r3 and up
  // for their own arguments.
  const u32 format = cpu.regs.gpr[3];
  const u32 mode = cpu.regs.gpr[4];
  call<at::TUL_ClearVtxDesc>(cpu);
  call<at::GXSetVtxAttrFmt, 0>(cpu, {format, 9, 1, 4, 0});
  call<at::GXSetVtxAttrFmt, 1>(cpu, {format, 11, 1, 5, 0});
  call<at::TUL_StateInitTev>(cpu);
  // The two bits are forced on in whatever mode the caller passes.
  call<at::TUL_SetupRenderMode>(cpu, {mode | 0x28000000});
  call<at::GXSetVtxDesc, 0>(cpu, {9, 1});
  call<at::GXSetVtxDesc, 1>(cpu, {11, 1});
  call<at::GXSetCurrentMtx>(cpu, {0});
}

// The vertical axis (column 1) stays; columns 0 and 2 are rebuilt facing the
// eye, keeping their lengths.
void mkVBillBoardMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 j = cpu.regs.gpr[3];
  const u32 m = cpu.regs.gpr[4];
  const u32 r = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  // The vectors live in the guest stack frame because the guest's cross product and length
  // functions take addresses.
  const u32 a = sp + 0x24, y = sp + 0x30, z = sp + 0x3C, p = sp + 0x48;
  get_col(cpu, m, 3, p);
  get_col(cpu, m, 1, y);
  const f64 sx = col_len(cpu, m, 0);
  const f64 sz = col_len(cpu, m, 2);
  // The numbers 0 and 1 belong to the two branches and 2 to the shared call after them: they count
  // call sites in the code, not calls made in one run.
  if (billboard_eye(cpu, j))
    cross(cpu, p, y, z, 0);
  else
    cross(cpu, y, at::KV, z, 1);
  // The vector named z ends up as column 0 and a as column 2. In the eye case, p = (0, 0, -10) and
  // y = (0, 1, 0) give z = p x y = (10, 0, 0) and a = z x y = (0, 0, 10), so column 2 points from
  // the joint back to the eye.
  cross(cpu, z, y, a, 2);
  // Dividing by the new vector's length and multiplying by the replaced column's old length keeps
  // the joint's scale. With sx = 2 and a z of length 10, kx is 0.2 and column 0 gets length 2
  // again.
  const f64 kx = ppc::fdivs(sx, mag(cpu, z, 0));
  const f64 kz = ppc::fdivs(sz, mag(cpu, a, 1));
  scaled_col(cpu, r, 0, kx, z);
  set_col(cpu, r, 1, y);
  scaled_col(cpu, r, 2, kz, a);
  set_col(cpu, r, 3, p);
}

// The horizontal axis (column 0) stays.
void mkHBillBoardMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 j = cpu.regs.gpr[3];
  const u32 m = cpu.regs.gpr[4];
  const u32 r = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = sp + 0x08, u = sp + 0x28, z = sp + 0x34, n = sp + 0x40, x = sp + 0x4C;
  get_col(cpu, m, 3, p);
  get_col(cpu, m, 0, x);
  const f64 sy = col_len(cpu, m, 1);
  const f64 sz = col_len(cpu, m, 2);
  if (billboard_eye(cpu, j)) {
    const f64 px = f32_at(cpu, p);
    const f64 pz = f32_at(cpu, p + 8);
    // Builds u perpendicular to p, leaning towards the vertical: u.y is the horizontal distance,
    // and x and z are p's own scaled by -p.y / u.y. For p = (0, 3, -4), u.y = 4, the factor is
    // -0.75 and u = (0, 4, 3), whose dot product with p is 12 - 12 = 0. u.y is stored first
    // because the next two lines read it back.
    store_f32(cpu, u + 4, guest_sqrtf(ppc::fmadds(px, px, ppc::fmuls(pz, pz))));
    store_f32(cpu, u, ppc::fmuls(f32_at(cpu, p), ppc::fdivs(ppc::fneg(f32_at(cpu, p + 4)), f32_at(cpu, u + 4))));
    store_f32(cpu, u + 8, ppc::fmuls(f32_at(cpu, p + 8), ppc::fdivs(ppc::fneg(f32_at(cpu, p + 4)), f32_at(cpu, u + 4))));
    cross(cpu, x, u, z, 0);
  } else {
    cross(cpu, x, at::KH, z, 1);
  }
  // Here n becomes column 1 and z column 2. Continuing the example with x = (1, 0, 0): z = x x u =
  // (0, -3, 4), which is -p, and n = z x x = (0, 4, 3).
  cross(cpu, z, x, n, 2);
  const f64 ky = ppc::fdivs(sy, mag(cpu, n, 0));
  const f64 kz = ppc::fdivs(sz, mag(cpu, z, 1));
  set_col(cpu, r, 0, x);
  scaled_col(cpu, r, 1, ky, n);
  scaled_col(cpu, r, 2, kz, z);
  set_col(cpu, r, 3, p);
}

// All three axes replaced.
void mkBillBoardMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 j = cpu.regs.gpr[3];
  const u32 m = cpu.regs.gpr[4];
  const u32 r = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = sp + 0x24, y = sp + 0x30, x = sp + 0x3C;
  const f64 sx = col_len(cpu, m, 0);
  const f64 sz = col_len(cpu, m, 2);
  get_col(cpu, m, 1, y);
  // The length of the old vertical axis has to be taken now, since both branches below overwrite y
  // with the new axis.
  const f64 ly = mag(cpu, y, 0);
  get_col(cpu, m, 3, p);
  f64 kz = 0;
  u32 z = 0;
  if (billboard_eye(cpu, j)) {
    cross(cpu, p, y, x, 0);
    cross(cpu, x, p, y, 1);
    // In view space p runs from the eye to the joint, so the negative factor turns column 2 back
    // towards the eye. With p = (0, 0, -10) and sz = 1, kz is -0.1 and the column becomes (0, 0,
    // 1).
    kz = ppc::fdivs(sz, ppc::fneg(mag(cpu, p, 1)));
    z = p;
  } else {
    cross(cpu, y, at::KB, x, 2);
    cross(cpu, at::KB, x, y, 3);
    // The constant vector serves as column 2 with its own sign, so this branch has no negation.
    kz = ppc::fdivs(sz, mag(cpu, at::KB, 2));
    z = at::KB;
  }
  const f64 kx = ppc::fdivs(sx, mag(cpu, x, 3));
  const f64 ky = ppc::fdivs(ly, mag(cpu, y, 4));
  scaled_col(cpu, r, 0, kx, x);
  scaled_col(cpu, r, 1, ky, y);
  scaled_col(cpu, r, 2, kz, z);
  set_col(cpu, r, 3, p);
}

// The make_pmtx slot: view x world, or a billboard of it by the joint's kind.
void TUL_JObjMakePositionMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 j = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  const u32 r = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  // The billboard kind is the three-bit number in flag bits 9 to 11: flags 0x400 give 0x400 >> 9 =
  // 2, the vertical-axis billboard. Kinds 5 to 7 end in the default case, which writes nothing to
  // r.
  const u32 kind = (flags_of(cpu, j) >> 9) & 7;
  if (kind == 0) {
    call<at::PSMTXConcat, 0>(cpu, {v, j + jobj::mtx, r});
    return;
  }
  // The product goes to a temporary in this frame, because the billboard builders read columns of
  // m while they fill r.
  const u32 m = sp + 0x74;
  call<at::PSMTXConcat, 1>(cpu, {v, j + jobj::mtx, m});
  switch (kind) {
    case 1: call<at::mkBillBoardMtx>(cpu, {j, m, r}); break;
    case 2: call<at::mkVBillBoardMtx>(cpu, {j, m, r}); break;
    case 3: call<at::mkHBillBoardMtx>(cpu, {j, m, r}); break;
    case 4: {
      const u32 s = sp + 0x38, q = sp + 0x08;
      // The three lengths are kept in locals until all calls are done, as each call returns its
      // result in f1 and would overwrite a scale placed there earlier.
      const f64 sx = col_len_call(cpu, m, 0);
      const f64 sy = col_len_call(cpu, m, 1);
      const f64 sz = col_len_call(cpu, m, 2);
      cpu.regs.fpr[1].ps0 = ppc::frsp(sx);
      cpu.regs.fpr[2].ps0 = ppc::frsp(sy);
      cpu.regs.fpr[3].ps0 = ppc::frsp(sz);
      call<at::PSMTXScale>(cpu, {s});
      // Of all rotation only the joint's own third rotate component survives. 0x7A is the
      // character z, the axis MTXRotRad turns about; what the parents and the camera contribute to
      // orientation is dropped.
      cpu.regs.fpr[1].ps0 = f32_at(cpu, j + jobj::rotate + 8);
      call<at::MTXRotRad>(cpu, {q, 0x7A});
      // The translation is written after MTXRotRad, which fills the whole matrix and would clear
      // it. It goes into the rotation rather than the scale, so the product below scales first,
      // then rotates, then moves, and the position itself is not scaled.
      for (u32 row = 0; row < 3; ++row) store_f32(cpu, el(q, row, 3), f32_at(cpu, el(m, row, 3)));
      call<at::PSMTXConcat, 2>(cpu, {q, s, r});
      break;
    }
    default: call<at::TUL_Vozaz>(cpu, {at::displayfunc_file, 322, at::displayfunc_billboard_message}); break;
  }
}

// The matrix of a skinned joint relative to its skin bone (the joint itself
// or the nearest ancestor with a skin bit): r3 = the result matrix, or 0 for
// a skin root.
void _TUL_mkEnvelopeModelNodeMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 j = cpu.regs.gpr[3];
  const u32 r = cpu.regs.gpr[4];
  const u32 local = cpu.regs.gpr[1] + 0x08;
  // A skin root needs no relative matrix: the caller gets 0 and the result buffer is left
  // untouched.
  if (flags_of(cpu, j) & jobj::JObjFlagSkinRoot) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  u32 h = j;
  // The search starts at the joint itself, so a joint that is a skin bone finds h == j. Running
  // past the topmost parent leaves h at 0, which the assertion below reports.
  while (h != 0 && !(flags_of(cpu, h) & (jobj::JObjFlagSkinBone | jobj::JObjFlagSkinRoot)))
    h = word(cpu, h + jobj::parent);
  if (h == 0) call___assert(cpu, at::displayfunc_file, 422, at::displayfunc_skin_bone_expression);
  if (h == j) {
    // The joint's own matrix cancels here: inverse(mtx x envelope) x mtx is just
    // inverse(envelope), so a single inversion does.
    call<at::PSMTXInverse>(cpu, {word(cpu, j + jobj::envelope_mtx), r});
  } else {
    u32 base = h + jobj::mtx;
    // A skin bone's base is its matrix times its envelope matrix, whereas a skin root's matrix is
    // used alone.
    if (!(flags_of(cpu, h) & jobj::JObjFlagSkinRoot)) {
      call<at::PSMTXConcat>(cpu, {h + jobj::mtx, word(cpu, h + jobj::envelope_mtx), local});
      base = local;
    }
    call<at::TUL_MtxInverseConcat>(cpu, {base, j + jobj::mtx, r});
  }
  cpu.regs.gpr[3] = r;
}

// The disp slot of the joint class: the display objects of one pass.
void TUL_JObjDispSub(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 j = cpu.regs.gpr[3];
  const u32 vmtx = cpu.regs.gpr[4];
  const u32 pmtx = cpu.regs.gpr[5];
  const u32 pass = cpu.regs.gpr[6];
  const u32 mode = cpu.regs.gpr[7];
  call<at::TUL_JObjSetCurrent, 0>(cpu, {j});
  if (!(mode & kSkipMaterial) && (flags_of(cpu, j) & jobj::JObjFlagSpecular))
    call<at::TUL_LObjSetupSpecularInit>(cpu, {pmtx});
  call<at::TUL_PObjClearMtxMark>(cpu, {0, 0});
  for (u32 d = word(cpu, j + jobj::payload); d != 0; d = word(cpu, d + dobj::next)) {
    const u32 flags = word(cpu, d + dobj::flags);
    // The pass is a bit, and the display object carries it one position higher: pass 1 tests flag
    // 2, pass 2 tests 4 and pass 4 tests 8. An object with several of these flags is drawn once in
    // each of its passes.
    if ((flags & dobj::DObjFlagHidden) || !(flags & (pass << 1))) continue;
    call<at::TUL_DObjSetCurrent, 0>(cpu, {d});
    call_slot(cpu, d, kDObjDisp, {d, vmtx, pmtx, mode});
  }
  // The current object and joint are set back to none, in the reverse order of setting them.
  call<at::TUL_DObjSetCurrent, 1>(cpu, {0});
  call<at::TUL_JObjSetCurrent, 1>(cpu, {0});
}

// Appends e to the list whose bottom word is at `bottom`.
void append(Cpu& cpu, u32 bottom, u32 e, u32 link) {
  // Writing through the bottom word fills either the top word or the last entry's link, so an
  // empty list needs no special case. The new entry's link must already be 0 to end the list,
  // which enlist sees to.
  rt::write32(cpu, word(cpu, bottom), e);
  rt::write32(cpu, bottom, e + link);
}

// The joint's translucent and texture-edge work, deferred to the end of the
// camera: one entry with its model-view matrix and a copy of the view matrix.
void enlist(Cpu& cpu, u32 j, u32 pmtx, u32 vmtx, u32 mode, u32 passes) {
  const u32 e = call<at::TUL_ObjAlloc>(cpu, {at::zlist_alloc_data});
  // The 24 bytes run from 0x30 to the end at 0x48: view matrix, joint, render mode and the three
  // links. The matrix in front of them is filled by the copy that follows.
  call<at::memset>(cpu, {e + zentry::vmtx, 0, 24});
  // A copy is needed because the caller's matrix sits in its stack frame, which is gone by the
  // time the list is drawn.
  call<at::PSMTXCopy, 0>(cpu, {pmtx, e + zentry::pmtx});
  if (vmtx != 0) {
    rt::write32(cpu, e + zentry::vmtx, call<at::TUL_MtxAlloc>(cpu));
    call<at::PSMTXCopy, 1>(cpu, {vmtx, word(cpu, e + zentry::vmtx)});
  }
  rt::write32(cpu, e + zentry::jobj, j);
  rt::write32(cpu, e + zentry::rendermode, mode);
  // Each entry enters the main list, which is the one used for freeing. An entry in both sublists
  // is therefore drawn twice but freed once.
  append(cpu, at::zlist_bottom, e, zentry::next);
  if (passes & jobj::JObjFlagTextureEdge) {
    append(cpu, at::zlist_texedge_bottom, e, zentry::next_texedge);
    // The count has to match the sublist's length, as zlist_sort splits by count and does not look
    // for the end.
    rt::write32(cpu, at::zlist_texedge_nb, word(cpu, at::zlist_texedge_nb) + 1);
  }
  if (passes & jobj::JObjFlagTranslucent) {
    append(cpu, at::zlist_xlu_bottom, e, zentry::next_xlu);
    rt::write32(cpu, at::zlist_xlu_nb, word(cpu, at::zlist_xlu_nb) + 1);
  }
}

void TUL_JObjDispDObj(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 j = cpu.regs.gpr[3];
  u32 v = cpu.regs.gpr[4];
  const u32 mask = cpu.regs.gpr[5];
  const u32 mode = cpu.regs.gpr[6];
  const u32 p = cpu.regs.gpr[1] + 0x24;
  const u32 flags = flags_of(cpu, j);
  if (flags & jobj::JObjFlagHidden) return;
  // Bit 0 of the mask selects flag bit 18, bit 1 selects 19 and so on, so a mask of 7 keeps bits
  // 18 to 20. Work remains only for passes that are both asked for and flagged on the joint.
  const u32 passes = flags & (mask << 18);
  if (passes == 0) return;
  // The joint's matrix has to be brought up to date before the make-position slot below multiplies
  // it with the view.
  jobj_setup_matrix_if_dirty<kBody>(cpu, j);
  if (v == 0) v = call<at::TUL_CObjGetCurrent>(cpu) + tul_cobj::view_mtx;
  call_slot(cpu, j, kMakePositionMtx, {j, v, p}, 0);
  if (passes & jobj::JObjFlagOpaque) call_slot(cpu, j, kDisp, {j, v, p, 1, mode}, 1);
  // Without listing, everything is drawn at once, texture edges before translucent parts as in
  // _TUL_ZListDisp. With listing on, only the opaque pass above has been drawn and the rest waits
  // in the lists.
  if (word(cpu, at::zsort_listing) == 0) {
    if (passes & jobj::JObjFlagTextureEdge) call_slot(cpu, j, kDisp, {j, v, p, 4, mode}, 2);
    if (passes & jobj::JObjFlagTranslucent) call_slot(cpu, j, kDisp, {j, v, p, 2, mode}, 3);
    return;
  }
  if (passes & (jobj::JObjFlagTranslucent | jobj::JObjFlagTextureEdge)) enlist(cpu, j, p, v, mode, passes);
}

// A stable merge sort by view-space depth of the list chained through the
// word at entry + o; the head lives in the frame word at r1 + 8 throughout.
void zlist_sort(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // The head is a word in guest memory so that tail can point at it just as it points at an
  // entry's link; the first merged entry then needs no special case.
  const u32 head = cpu.regs.gpr[1] + 8;
  const u32 n = cpu.regs.gpr[4];
  const u32 o = cpu.regs.gpr[5];
  rt::write32(cpu, head, cpu.regs.gpr[3]);
  if (i32(n) > 1) {
    const u32 h = n >> 1;
    // The start of the second half is found before sorting the first, because that sort rewrites
    // the links walked here. For n = 5 the halves are 2 and 3 entries, with d at the third.
    u32 d = word(cpu, head);
    for (u32 i = 0; i < h; ++i) d = word(cpu, d + o);
    u32 a = call<at::zlist_sort, 0>(cpu, {word(cpu, head), h, o});
    u32 b = call<at::zlist_sort, 1>(cpu, {d, n - h, o});
    rt::write32(cpu, head, 0);
    u32 tail = head;
    while (a != 0 && b != 0) {
      // Smaller keys come first, and on a tie the entry from the first half wins, which makes the
      // sort stable. View space looks along negative z, so of the keys -5 and -20 the entry at
      // -20, the farther one, is drawn first.
      if (f32_at(cpu, a + zentry::key) <= f32_at(cpu, b + zentry::key)) {
        rt::write32(cpu, tail, a);
        a = word(cpu, a + o);
      } else {
        rt::write32(cpu, tail, b);
        b = word(cpu, b + o);
      }
      tail = word(cpu, tail) + o;
    }
    if (a != 0)
      rt::write32(cpu, tail, a);
    else if (b != 0)
      rt::write32(cpu, tail, b);
  } else if (const u32 only = word(cpu, head); only != 0) {
    // A lone entry may still link to its old neighbour; cutting that link ends the run, so the
    // merges above stop at the right place.
    rt::write32(cpu, only + o, 0);
  }
  cpu.regs.gpr[3] = word(cpu, head);
}

// Does nothing unless sorting is switched on, in which case the sublists stay in the order of
// enlisting. The bottom words are not updated and may point into the middle of a sorted list, so
// all enlisting must come before this call.
void _TUL_ZListSort(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  if (word(cpu, at::zsort_sorting) == 0) return;
  rt::write32(cpu, at::zlist_texedge_top,
              call<at::zlist_sort, 0>(
                  cpu, {word(cpu, at::zlist_texedge_top), word(cpu, at::zlist_texedge_nb), zentry::next_texedge}));
  rt::write32(
      cpu, at::zlist_xlu_top,
      call<at::zlist_sort, 1>(cpu, {word(cpu, at::zlist_xlu_top), word(cpu, at::zlist_xlu_nb), zentry::next_xlu}));
}

// Draws one sublist through each joint's disp slot for the pass, from the
// caller's `site`-th call through a pointer.
void draw_zlist(Cpu& cpu, u32 top, u32 link, u32 pass, u32 camera_view, u32 site) {
  for (u32 e = word(cpu, top); e != 0; e = word(cpu, e + link)) {
    const u32 j = word(cpu, e + zentry::jobj);
    const u32 v = word(cpu, e + zentry::vmtx);
    // The entry's address doubles as its model-view matrix, which lies at offset 0. An entry
    // without its own view matrix uses that of the camera current at drawing time.
    call_slot(cpu, j, kDisp, {j, v != 0 ? v : camera_view, e, pass, word(cpu, e + zentry::rendermode)}, site);
  }
}

void _TUL_ZListDisp(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 camera_view = call<at::TUL_CObjGetCurrent>(cpu) + tul_cobj::view_mtx;
  draw_zlist(cpu, at::zlist_texedge_top, zentry::next_texedge, 4, camera_view, 0);
  draw_zlist(cpu, at::zlist_xlu_top, zentry::next_xlu, 2, camera_view, 1);
  // Drawing uses the lists up: entries and view copies are freed here, so a second call would draw
  // nothing.
  call<at::_TUL_ZListClear>(cpu);
}

// The lists empty: tops 0, bottoms at the tops, counts 0.
void reset_zlist(Cpu& cpu) {
  rt::write32(cpu, at::zlist_top, 0);
  // An empty list's bottom is the address of its top word, so the first append writes the top.
  rt::write32(cpu, at::zlist_bottom, at::zlist_top);
  rt::write32(cpu, at::zlist_texedge_top, 0);
  rt::write32(cpu, at::zlist_texedge_bottom, at::zlist_texedge_top);
  rt::write32(cpu, at::zlist_texedge_nb, 0);
  rt::write32(cpu, at::zlist_xlu_top, 0);
  rt::write32(cpu, at::zlist_xlu_bottom, at::zlist_xlu_top);
  rt::write32(cpu, at::zlist_xlu_nb, 0);
}

void _TUL_ZListClear(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 e = word(cpu, at::zlist_top); e != 0;) {
    // The next link is read before the entry is freed, since its memory may not be read
    // afterwards.
    const u32 following = word(cpu, e + zentry::next);
    if (const u32 v = word(cpu, e + zentry::vmtx); v != 0) call<at::TUL_MtxFree>(cpu, {v});
    call<at::TUL_ObjFree>(cpu, {at::zlist_alloc_data, e});
    e = following;
  }
  reset_zlist(cpu);
}

// One joint in one pass: its display objects, or the pending particle
// spawns of a particle joint, each fired once.
void TUL_JObjDisp(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 j = cpu.regs.gpr[3];
  if (j == 0) return;
  const u32 flags = flags_of(cpu, j);
  if ((flags & jobj::kNoDObjs) == 0) {
    // The remaining arguments can still be taken from r4 to r6 because no guest call has run in
    // this function yet.
    call<at::TUL_JObjDispDObj>(cpu, {j, cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]});
    return;
  }
  // With no callback set, the pending bits are left alone, so those spawns still fire once a
  // callback exists.
  if (!(flags & jobj::JObjFlagParticles) || word(cpu, at::sptcl_callback) == 0) return;
  for (u32 node = word(cpu, j + jobj::payload); node != 0; node = word(cpu, node + tul_particle_spawn::next)) {
    const u32 spawn = word(cpu, node + tul_particle_spawn::spawn);
    if (spawn & tul_particle_spawn::kPending) {
      // The spawn word packs two numbers: the low 6 bits and the 24 bits above them. A word whose
      // low bits are 0x1C5 gives 5 and 7, as 7 * 64 + 5 = 453.
      set_args(cpu, {0, spawn & 0x3F, (spawn >> 6) & 0xFFFFFF, j});
      call_pointer_from<kBody>(cpu, word(cpu, at::sptcl_callback));
    }
    // The word is read again instead of reusing spawn, so changes the callback made to its other
    // bits are kept.
    rt::write32(cpu, node + tul_particle_spawn::spawn,
                word(cpu, node + tul_particle_spawn::spawn) & ~tul_particle_spawn::kPending);
  }
}

// Setting 0 switches particle spawning off, as TUL_JObjDisp tests the address before walking the
// spawns.
void TUL_JObjSetSPtclCallback(Cpu& cpu) { rt::write32(cpu, at::sptcl_callback, cpu.regs.gpr[3]); }

void TUL_SetEraseColor(Cpu& cpu) {
  // One byte per component from r3 to r6, of which only the low eight bits count. TUL_EraseRect
  // copies the four bytes as one word and sends them in this same order.
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, at::erase_color + i, u8(cpu.regs.gpr[3 + i]));
}

// Fills the rectangle with the erase colour, clearing colour, alpha and
// depth as asked (depth through a z texture), then has the engine's state
// cache forget all it knew.
void TUL_EraseRect(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  rt::Regs& r = cpu.regs;
  // The float arguments come in the order top, bottom, left, right, z. They are saved at once,
  // since later calls may reuse the registers.
  const f64 top = r.fpr[1].ps0, bottom = r.fpr[2].ps0, left = r.fpr[3].ps0, right = r.fpr[4].ps0, z = r.fpr[5].ps0;
  const u32 color_update = r.gpr[3], alpha_update = r.gpr[4], depth_update = r.gpr[5];
  if (color_update == 0 && alpha_update == 0 && depth_update == 0) return;
  const u32 tex = r.gpr[1] + 0x3C;
  const u32 color = r.gpr[1] + 0x38;
  if (depth_update != 0) {
    // A 4 by 4 texture supplies the depth. Its format 0x11 is the one named again in the
    // GXSetZTexture call below, and the two have to agree.
    call<at::GXInitTexObj>(cpu, {tex, at::zclear_texture, 4, 4, 0x11, 1, 1, 0});
    call<at::GXLoadTexObj>(cpu, {tex, 0});
    call<at::GXSetNumTexGens, 0>(cpu, {1});
    call<at::GXSetTexCoordGen2>(cpu, {0, 1, 4, 60, 0, 125});
    call<at::GXSetNumTevStages, 0>(cpu, {1});
    call<at::GXSetTevOrder, 0>(cpu, {0, 0, 0, 4});
    call<at::GXSetTevOp, 0>(cpu, {0, 4});
    call<at::GXSetZTexture, 0>(cpu, {2, 0x11, 0});
  } else {
    call<at::GXSetNumTexGens, 1>(cpu, {0});
    call<at::GXSetNumTevStages, 1>(cpu, {1});
    call<at::GXSetTevOrder, 1>(cpu, {0, 0xFF, 0xFF, 4});
    call<at::GXSetTevOp, 1>(cpu, {0, 4});
  }
  call<at::GXSetCullMode>(cpu, {0});
  call<at::GXSetAlphaCompare>(cpu, {7, 0, 1, 7, 0});
  call<at::GXSetZCompLoc>(cpu, {1});
  // The depth test stays enabled even when depth is not cleared, because GX writes no depth with
  // the test off; the last argument alone decides whether depth changes.
  call<at::GXSetZMode>(cpu, {1, 7, depth_update != 0 ? 1u : 0u});
  call<at::GXSetBlendMode>(cpu, {2, 1, 0, 3});
  call<at::GXSetColorUpdate>(cpu, {color_update != 0 ? 1u : 0u});
  call<at::GXSetAlphaUpdate>(cpu, {alpha_update != 0 ? 1u : 0u});
  call<at::GXSetNumChans>(cpu, {1});
  call<at::GXSetChanCtrl>(cpu, {4, 0, 0, 1, 0, 0, 2});
  call<at::GXClearVtxDesc>(cpu);
  // The three attributes must match, in order and size, what vertex writes: three floats, four
  // colour bytes and two texture-coordinate bytes, 18 bytes a vertex. The coordinates are declared
  // even without a depth clear, as vertex sends them regardless.
  call<at::GXSetVtxAttrFmt, 0>(cpu, {0, 9, 1, 4, 0});
  call<at::GXSetVtxAttrFmt, 1>(cpu, {0, 11, 1, 5, 0});
  call<at::GXSetVtxAttrFmt, 2>(cpu, {0, 13, 1, 0, 0});
  call<at::GXLoadPosMtxImm>(cpu, {at::erase_position_mtx, 0});
  call<at::GXSetCurrentMtx>(cpu, {0});
  call<at::GXSetVtxDesc, 0>(cpu, {9, 1});
  call<at::GXSetVtxDesc, 1>(cpu, {11, 1});
  call<at::GXSetVtxDesc, 2>(cpu, {13, 1});
  rt::write32(cpu, color, word(cpu, at::erase_color));
  // The count of 4 has to equal the number of vertex calls below, or the graphics hardware would
  // misread what follows.
  call<at::GXBegin>(cpu, {0x80, 0, 4});
  const auto vertex = [&](f64 x, f64 y, u32 s, u32 t) {
    gx_write_3f32(cpu, x, y, z);
    gx_write_4u8(cpu, rt::read8(cpu, color), rt::read8(cpu, color + 1), rt::read8(cpu, color + 2),
                 rt::read8(cpu, color + 3));
    gx_write_2u8(cpu, s, t);
  };
  // The corners run round the rectangle, top left, top right, bottom right, bottom left, since a
  // quad joins its vertices in the order given.
  vertex(left, top, 0, 0);
  vertex(right, top, 1, 0);
  vertex(right, bottom, 1, 1);
  vertex(left, bottom, 0, 1);
  // Turns the depth texture off again, so that later drawing gets its depth from its own geometry.
  call<at::GXSetZTexture, 1>(cpu, {0, 0x11, 0});
  call<at::TUL_StateInvalidate>(cpu, {0xFFFFFFFF});
}

// Unlike _TUL_ZListClear, this frees neither entries nor view matrices; it only drops the
// references to them.
void _TUL_DispForgetMemory(Cpu& cpu) { reset_zlist(cpu); }

// Ties each guest address to its implementation. The rows must ascend by address, which the
// assertion below checks at compile time. The two functions marked r3 are those that leave a
// result in that register.
constexpr Port kPorts[] = {
    {at::TUL_ZListInitAllocData, TUL_ZListInitAllocData, rt::return_kind::none},
    {at::TUL_StateInitDirect, TUL_StateInitDirect, rt::return_kind::none},
    {at::mkVBillBoardMtx, mkVBillBoardMtx, rt::return_kind::none},
    {at::mkHBillBoardMtx, mkHBillBoardMtx, rt::return_kind::none},
    {at::mkBillBoardMtx, mkBillBoardMtx, rt::return_kind::none},
    {at::TUL_JObjMakePositionMtx, TUL_JObjMakePositionMtx, rt::return_kind::none},
    {at::_TUL_mkEnvelopeModelNodeMtx, _TUL_mkEnvelopeModelNodeMtx, rt::return_kind::r3},
    {at::TUL_JObjDispSub, TUL_JObjDispSub, rt::return_kind::none},
    {at::TUL_JObjDispDObj, TUL_JObjDispDObj, rt::return_kind::none},
    {at::zlist_sort, zlist_sort, rt::return_kind::r3},
    {at::_TUL_ZListSort, _TUL_ZListSort, rt::return_kind::none},
    {at::_TUL_ZListDisp, _TUL_ZListDisp, rt::return_kind::none},
    {at::_TUL_ZListClear, _TUL_ZListClear, rt::return_kind::none},
    {at::TUL_JObjDisp, TUL_JObjDisp, rt::return_kind::none},
    {at::TUL_JObjSetSPtclCallback, TUL_JObjSetSPtclCallback, rt::return_kind::none},
    {at::TUL_SetEraseColor, TUL_SetEraseColor, rt::return_kind::none},
    {at::TUL_EraseRect, TUL_EraseRect, rt::return_kind::none},
    {at::_TUL_DispForgetMemory, _TUL_DispForgetMemory, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_displayfunc
