#include "sub11_pobj.h"

#include <array>
#include <vector>


namespace korv::game::sub11_tests {

namespace {

struct Sites {
  u32 function;
  std::vector<u32> targets;
};

// The calls of each function in the order of its steps, repeated where it
// calls a target from several places.
std::vector<Sites> pobj_sites() {
  using namespace pobj;
  const u32 get_current = TUL_JObjGetCurrent, by_type = a::_TUL_TObjGetCurrentByType;
  return {
      {TUL_PObjRemoveAnimAllByFlags, {a::TUL_AObjRemove}},
      {TUL_PObjAddAnimAll, {a::__assert, a::TUL_AObjRemove, a::TUL_AObjLoadDesc}},
      {TUL_PObjReqAnimAllByFlags, {a::TUL_AObjReqAnim}},
      {TUL_PObjAnimAll, {a::TUL_AObjInterpretAnim}},
      {loadEnvelopeDesc, {a::tulAllocMemPiece, a::__assert, a::memset, a::TUL_SListAlloc}},
      {loadShapeSetDesc, {a::tulAllocMemPiece, a::__assert, a::memset, a::TUL_MemAlloc}},
      {PObjLoad, {TUL_PObjLoadDesc, loadShapeSetDesc, loadEnvelopeDesc, a::TUL_Vozaz}},
      {TUL_PObjLoadDesc, {a::tulSearchClassInfo, a::tulNew, a::__assert, TUL_PObjAlloc}},
      {TUL_PObjSetDefaultClass, {a::tulIsDescendantOf, a::__assert}},
      {TUL_PObjAlloc, {a::tulNew, a::__assert}},
      {resolveEnvelope, {TUL_JObjUnrefThis, a::TUL_IDGetDataFromTable, a::__assert, a::__assert}},
      {TUL_PObjResolveRefsAll,
       {resolveEnvelope, TUL_JObjUnrefThis, a::TUL_IDGetDataFromTable, a::__assert, a::__assert}},
      {TUL_ClearVtxDesc, {a::GXClearVtxDesc}},
      {setupArrayDesc, {a::GXSetArray}},
      {setupVtxDesc, {a::GXClearVtxDesc, a::GXSetVtxDesc, a::GXSetVtxAttrFmt}},
      {setupShapeAnimArrayDesc, {a::GXSetArray}},
      {setupShapeAnimVtxDesc,
       {a::GXClearVtxDesc, a::GXSetVtxDesc, a::GXSetVtxDesc, a::GXSetVtxAttrFmt, a::GXSetVtxDesc, a::GXSetVtxAttrFmt}},
      {get_shape_vertex_xyz, {a::__assert, a::memcpy, a::TUL_Vozaz}},
      {get_shape_normal_xyz, {a::__assert, a::memcpy, a::TUL_Vozaz}},
      {get_shape_nbt_xyz, {a::__assert, a::__assert, a::memcpy, a::TUL_Vozaz}},
      {interpretShapeAnimDisplayList, {a::GXBegin, a::OSReport}},
      {drawShapeAnim,
       {a::TUL_MemAlloc, a::__assert, a::TUL_MemAlloc, a::__assert, a::__assert, get_shape_vertex_xyz,
        get_shape_vertex_xyz, get_shape_nbt_xyz, get_shape_nbt_xyz, get_shape_normal_xyz, get_shape_normal_xyz,
        get_shape_vertex_xyz, get_shape_vertex_xyz, get_shape_nbt_xyz, get_shape_nbt_xyz, get_shape_normal_xyz,
        get_shape_normal_xyz, interpretShapeAnimDisplayList}},
      {TUL_PObjGetMtxMark, {a::__assert, a::__assert}},
      {SetupRigidModelMtx,
       {get_current, a::GXSetCurrentMtx, a::GXLoadPosMtxImm, by_type, by_type, a::TUL_MtxInverseTranspose,
        a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm}},
      {SetupSharedVtxModelMtx,
       {get_current, by_type, by_type, a::GXSetCurrentMtx, a::GXLoadPosMtxImm, a::TUL_MtxInverseTranspose,
        a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm, TUL_JObjSetupMatrixSub, a::PSMTXConcat, a::GXLoadPosMtxImm,
        a::TUL_MtxInverseTranspose, a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm}},
      {SetupEnvelopeModelMtx,
       {get_current, by_type, by_type, _TUL_mkEnvelopeModelNodeMtx, a::TUL_Index2PosNrmMtx, a::__assert,
        TUL_JObjSetupMatrixSub, a::PSMTXConcat, a::__assert, a::__assert, a::__assert, TUL_JObjSetupMatrixSub,
        a::PSMTXConcat, a::TUL_MtxScaledAdd, a::TUL_PerfCountEnvelopeBlending, a::PSMTXConcat, a::PSMTXConcat,
        a::GXLoadPosMtxImm, a::TUL_MtxInverseTranspose, a::GXLoadNrmMtxImm, a::TUL_Index2TexMtx,
        a::GXLoadTexMtxImm}},
      {PObjSetupMtx, {SetupRigidModelMtx, SetupEnvelopeModelMtx, SetupSharedVtxModelMtx, SetupRigidModelMtx}},
      {TUL_PObjDisp,
       {a::TUL_StateSetCullMode, a::TUL_StateSetCullMode, a::TUL_StateSetCullMode, setupShapeAnimArrayDesc,
        setupShapeAnimVtxDesc, a::__assert, drawShapeAnim, setupArrayDesc, setupVtxDesc, a::GXCallDisplayList}},
      {PObjRelease,
       {a::TUL_Free, a::TUL_AObjRemove, a::tulFreeMemPiece, TUL_JObjUnrefThis, a::tulFreeMemPiece, a::TUL_SListRemove,
        TUL_JObjUnrefThis}},
      {PObjInfoInit, {a::tulInitClassInfo}},
  };
}

}  // namespace

PobjFixture::PobjFixture() : Sub11Fixture({kPobjUnit}) {
  // blr everywhere else, so that no prologue scan reads into a neighbour.
  for (u32 at = pobj::TUL_PObjGetFlags; at < 0x8036EC10; at += 4) set_u32(at, 0x4E800020);
  for (const Sites& s : pobj_sites()) {
    set_u32(s.function, 0x7C0802A6);      // mflr r0
    set_u32(s.function + 4, 0x90010004);  // stw r0, 4(r1)
    u32 at = s.function + 8;
    for (const u32 target : s.targets) {
      set_u32(at, 0x48000001 | ((target - at) & 0x03FFFFFC));
      at += 4;
    }
  }
  stub_stops();
}

u32 PobjFixture::polygon(u32 cls, u32 flags, u32 payload, u32 vtxdesc, u32 display, u16 blocks) {
  const u32 p = alloc(0x18);
  set_u32(p + 0x00, cls);
  set_u32(p + 0x08, vtxdesc);
  set_u16(p + 0x0C, u16(flags));
  set_u16(p + 0x0E, blocks);
  set_u32(p + 0x10, display);
  set_u32(p + 0x14, payload);
  return p;
}

u32 PobjFixture::vtxdescs(std::initializer_list<std::array<u32, 7>> rows) {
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
  set_u32(at, 0xFF);
  return list;
}

}  // namespace korv::game::sub11_tests
