#pragma once
// What the polygon-object tests share: the unit's guest addresses and
// globals, and a port fixture with the unit registered, the engine's stops,
// and the calls of every function of the unit planted in its guest code in
// the order of its steps.
#include <array>

#include "sub11_fixture.h"

namespace korv::game::sub11_tests {

namespace pobj {
constexpr u32 TUL_PObjGetFlags = 0x8036B8D0;
constexpr u32 TUL_PObjRemoveAnimAllByFlags = 0x8036B8E8;
constexpr u32 TUL_PObjAddAnimAll = 0x8036B978;
constexpr u32 TUL_PObjReqAnimAllByFlags = 0x8036BA6C;
constexpr u32 PObjUpdateFunc = 0x8036BAF4;
constexpr u32 TUL_PObjAnimAll = 0x8036BB40;
constexpr u32 loadEnvelopeDesc = 0x8036BBBC;
constexpr u32 loadShapeSetDesc = 0x8036BC9C;
constexpr u32 PObjLoad = 0x8036BDA0;
constexpr u32 TUL_PObjLoadDesc = 0x8036BE64;
constexpr u32 TUL_PObjRemoveAll = 0x8036BEFC;
constexpr u32 TUL_PObjSetDefaultClass = 0x8036BF70;
constexpr u32 TUL_PObjAlloc = 0x8036BFCC;
constexpr u32 resolveEnvelope = 0x8036C028;
constexpr u32 TUL_PObjResolveRefsAll = 0x8036C124;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 setupArrayDesc = 0x8036C270;
constexpr u32 setupVtxDesc = 0x8036C2E8;
constexpr u32 setupShapeAnimArrayDesc = 0x8036C384;
constexpr u32 setupShapeAnimVtxDesc = 0x8036C404;
constexpr u32 get_shape_vertex_xyz = 0x8036C4D4;
constexpr u32 get_shape_normal_xyz = 0x8036C860;
constexpr u32 get_shape_nbt_xyz = 0x8036CBEC;
constexpr u32 interpretShapeAnimDisplayList = 0x8036D4D0;
constexpr u32 drawShapeAnim = 0x8036D7E4;
constexpr u32 TUL_PObjClearMtxMark = 0x8036E034;
constexpr u32 TUL_PObjSetMtxMark = 0x8036E04C;
constexpr u32 TUL_PObjGetMtxMark = 0x8036E080;
constexpr u32 SetupRigidModelMtx = 0x8036E12C;
constexpr u32 SetupSharedVtxModelMtx = 0x8036E268;
constexpr u32 SetupEnvelopeModelMtx = 0x8036E4C4;
constexpr u32 PObjSetupMtx = 0x8036E83C;
constexpr u32 TUL_PObjDisp = 0x8036E8AC;
constexpr u32 PObjRelease = 0x8036E9F0;
constexpr u32 PObjAmnesia = 0x8036EB14;
constexpr u32 PObjInfoInit = 0x8036EB88;
// Callees of other units.
constexpr u32 TUL_JObjGetCurrent = 0x80372314;
constexpr u32 TUL_JObjUnrefThis = 0x803712C0;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 _TUL_mkEnvelopeModelNodeMtx = 0x803742AC;
// Data.
constexpr u32 tulPObj = 0x80406398;
constexpr u32 default_class = 0x804D7660;
constexpr u32 vertex_buffer = 0x804D7664;
constexpr u32 normal_buffer = 0x804D7668;
constexpr u32 vertex_buffer_size = 0x804D766C;
constexpr u32 normal_buffer_size = 0x804D7670;
constexpr u32 prev_vtxdesclist_array = 0x804D7674;
constexpr u32 prev_vtxdesc = 0x804D7678;
constexpr u32 mtx_mark = 0x804C0908;
constexpr u32 kFile = 0x804D5D68;
}  // namespace pobj

inline constexpr const char* kPobjUnit = "tulcore/baselib/pobj";

// A port fixture with the polygon unit registered, its call sites planted
// and the engine's stops.
class PobjFixture : public Sub11Fixture {
 public:
  PobjFixture();
  // A polygon object: class, next, vertex descriptors, flags, display-list
  // blocks, display list, payload.
  u32 polygon(u32 cls, u32 flags, u32 payload = 0, u32 vtxdesc = 0, u32 display = 0, u16 blocks = 0);
  // A list of 24-byte vertex descriptors ended by attribute 255; each row is
  // {attribute, input type, component count, component type, fraction,
  // stride, array}.
  u32 vtxdescs(std::initializer_list<std::array<u32, 7>> rows);
};

}  // namespace korv::game::sub11_tests
