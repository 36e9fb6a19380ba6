/*
 * Prepares guest memory for the polygon tests. The constructor fills the unit's code range with
 * returns and then plants, for each function, the call instructions that function is expected to
 * make. The two builders lay out records in guest memory, a polygon and a terminated list of
 * vertex descriptors, and return their addresses. Tests can pass a list's address on as the
 * polygon's descriptor pointer.
 */
#include "sub11_pobj.h"

#include <array>
#include <vector>


namespace korv::game::sub11_tests {

namespace {

// The calls of each function in the order of its steps, repeated where it
// calls a target from several places.
void plant_pobj_sites(PobjFixture& f) {
  using namespace pobj;
  // Short names for two callees that the three matrix setup functions below share.
  const u32 get_current = TUL_JObjGetCurrent, by_type = a::_TUL_TObjGetCurrentByType;
  f.plant_sites(TUL_PObjRemoveAnimAllByFlags, {a::TUL_AObjRemove});
  f.plant_sites(TUL_PObjAddAnimAll, {a::__assert, a::TUL_AObjRemove, a::TUL_AObjLoadDesc});
  f.plant_sites(TUL_PObjReqAnimAllByFlags, {a::TUL_AObjReqAnim});
  f.plant_sites(TUL_PObjAnimAll, {a::TUL_AObjInterpretAnim});
  f.plant_sites(loadEnvelopeDesc, {a::tulAllocMemPiece, a::__assert, a::memset, a::TUL_SListAlloc});
  f.plant_sites(loadShapeSetDesc, {a::tulAllocMemPiece, a::__assert, a::memset, a::TUL_MemAlloc});
  f.plant_sites(PObjLoad, {TUL_PObjLoadDesc, loadShapeSetDesc, loadEnvelopeDesc, a::TUL_Vozaz});
  f.plant_sites(TUL_PObjLoadDesc, {a::tulSearchClassInfo, a::tulNew, a::__assert, TUL_PObjAlloc});
  f.plant_sites(TUL_PObjSetDefaultClass, {a::tulIsDescendantOf, a::__assert});
  f.plant_sites(TUL_PObjAlloc, {a::tulNew, a::__assert});
  f.plant_sites(resolveEnvelope, {TUL_JObjUnrefThis, a::TUL_IDGetDataFromTable, a::__assert, a::__assert});
  // Besides calling resolveEnvelope, this function has lookups and asserts of its own, so the same
  // callees appear here again.
  f.plant_sites(TUL_PObjResolveRefsAll, {resolveEnvelope, TUL_JObjUnrefThis, a::TUL_IDGetDataFromTable, a::__assert, a::__assert});
  f.plant_sites(TUL_ClearVtxDesc, {a::GXClearVtxDesc});
  f.plant_sites(setupArrayDesc, {a::GXSetArray});
  f.plant_sites(setupVtxDesc, {a::GXClearVtxDesc, a::GXSetVtxDesc, a::GXSetVtxAttrFmt});
  f.plant_sites(setupShapeAnimArrayDesc, {a::GXSetArray});
  // The descriptor call occurs at three places and the format call at two. The sequence has to
  // keep that alternation, since position in the list stands for position in the function.
  f.plant_sites(setupShapeAnimVtxDesc, {a::GXClearVtxDesc, a::GXSetVtxDesc, a::GXSetVtxDesc, a::GXSetVtxAttrFmt, a::GXSetVtxDesc, a::GXSetVtxAttrFmt});
  f.plant_sites(get_shape_vertex_xyz, {a::__assert, a::memcpy, a::TUL_Vozaz});
  f.plant_sites(get_shape_normal_xyz, {a::__assert, a::memcpy, a::TUL_Vozaz});
  f.plant_sites(get_shape_nbt_xyz, {a::__assert, a::__assert, a::memcpy, a::TUL_Vozaz});
  f.plant_sites(interpretShapeAnimDisplayList, {a::GXBegin, a::OSReport});
  // After the allocations the getters come in pairs, in the order vertex, nbt, normal, and that
  // whole group occurs twice before the display list is interpreted.
  f.plant_sites(drawShapeAnim, {a::TUL_MemAlloc, a::__assert, a::TUL_MemAlloc, a::__assert, a::__assert, get_shape_vertex_xyz,
        get_shape_vertex_xyz, get_shape_nbt_xyz, get_shape_nbt_xyz, get_shape_normal_xyz, get_shape_normal_xyz,
        get_shape_vertex_xyz, get_shape_vertex_xyz, get_shape_nbt_xyz, get_shape_nbt_xyz, get_shape_normal_xyz,
        get_shape_normal_xyz, interpretShapeAnimDisplayList});
  f.plant_sites(TUL_PObjGetMtxMark, {a::__assert, a::__assert});
  f.plant_sites(SetupRigidModelMtx, {get_current, a::GXSetCurrentMtx, a::GXLoadPosMtxImm, by_type, by_type, a::TUL_MtxInverseTranspose,
        a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm});
  // There are two full rounds of matrix loads. The second follows TUL_JObjSetupMatrixSub and a
  // concatenation, so both rounds must be listed.
  f.plant_sites(SetupSharedVtxModelMtx, {get_current, by_type, by_type, a::GXSetCurrentMtx, a::GXLoadPosMtxImm, a::TUL_MtxInverseTranspose,
        a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm, TUL_JObjSetupMatrixSub, a::PSMTXConcat, a::GXLoadPosMtxImm,
        a::TUL_MtxInverseTranspose, a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm});
  // The longest of the matrix setups. TUL_JObjSetupMatrixSub and PSMTXConcat appear first for one
  // place and again ahead of TUL_MtxScaledAdd, which adds up weighted matrices.
  f.plant_sites(SetupEnvelopeModelMtx, {get_current, by_type, by_type, _TUL_mkEnvelopeModelNodeMtx, a::TUL_Index2PosNrmMtx, a::__assert,
        TUL_JObjSetupMatrixSub, a::PSMTXConcat, a::__assert, a::__assert, a::__assert, TUL_JObjSetupMatrixSub,
        a::PSMTXConcat, a::TUL_MtxScaledAdd, a::TUL_PerfCountEnvelopeBlending, a::PSMTXConcat, a::PSMTXConcat,
        a::GXLoadPosMtxImm, a::TUL_MtxInverseTranspose, a::GXLoadNrmMtxImm, a::TUL_Index2TexMtx,
        a::GXLoadTexMtxImm});
  // SetupRigidModelMtx is called from two places, hence its entry at both ends of the list.
  f.plant_sites(PObjSetupMtx, {SetupRigidModelMtx, SetupEnvelopeModelMtx, SetupSharedVtxModelMtx, SetupRigidModelMtx});
  f.plant_sites(TUL_PObjDisp, {a::TUL_StateSetCullMode, a::TUL_StateSetCullMode, a::TUL_StateSetCullMode, setupShapeAnimArrayDesc,
        setupShapeAnimVtxDesc, a::__assert, drawShapeAnim, setupArrayDesc, setupVtxDesc, a::GXCallDisplayList});
  f.plant_sites(PObjRelease, {a::TUL_Free, a::TUL_AObjRemove, a::tulFreeMemPiece, TUL_JObjUnrefThis, a::tulFreeMemPiece, a::TUL_SListRemove,
        TUL_JObjUnrefThis});
  f.plant_sites(PObjInfoInit, {a::tulInitClassInfo});
}

}  // namespace

PobjFixture::PobjFixture() : Sub11Fixture({kPobjUnit}) {
  // blr everywhere else, so that no prologue scan reads into a neighbour.
  fill_blr(pobj::TUL_PObjGetFlags, 0x8036EC10);
  // Must come after the fill, which would otherwise overwrite the planted calls with returns.
  plant_pobj_sites(*this);
  stub_stops();
}

// Builds a polygon record of 0x18 bytes and returns its guest address. The word at 0x04 is not set
// here.
u32 PobjFixture::polygon(u32 cls, u32 flags, u32 payload, u32 vtxdesc, u32 display, u16 blocks) {
  const u32 p = alloc(0x18);
  set_u32(p + 0x00, cls);
  set_u32(p + 0x08, vtxdesc);
  // The field is 16 bits wide, so higher bits of the argument are dropped: 0x14000 would be stored
  // as 0x4000.
  set_u16(p + 0x0C, u16(flags));
  set_u16(p + 0x0E, blocks);
  set_u32(p + 0x10, display);
  set_u32(p + 0x14, payload);
  return p;
}

// Writes one 24-byte entry for each row, with the row's seven numbers in field order. Numbers five
// and six are narrowed to a byte and a halfword.
u32 PobjFixture::vtxdescs(std::initializer_list<std::array<u32, 7>> rows) {
  // Reserves one entry more than there are rows, for the terminator. Two rows take 72 bytes, with
  // the end mark at offset 48.
  const u32 list = alloc(24 * u32(rows.size() + 1));
  u32 at = list;
  for (const std::array<u32, 7>& r : rows) {
    set_u32(at + 0x00, r[0]);
    set_u32(at + 0x04, r[1]);
    set_u32(at + 0x08, r[2]);
    set_u32(at + 0x0C, r[3]);
    set_u8(at + 0x10, u8(r[4]));
    set_u8(at + 0x11, 0xA5);  // pad: never read
    set_u16(at + 0x12, u16(r[5]));
    set_u32(at + 0x14, r[6]);
    at += 24;
  }
  // Only the first word of the last entry is set, as the end mark. An empty row list therefore
  // gives a valid list of just this entry.
  set_u32(at, 0xFF);
  return list;
}

}  // namespace korv::game::sub11_tests
