#pragma once
// A port fixture for the units that set up rendering, lights, materials and
// textures (state, tev, lobj, mobj, tobj): the units named registered over
// stand-ins for the graphics library and everything else they call, the
// functions' guest code ranges filled with calls to their callees (ports find
// their call sites there), and the guest addresses the tests use.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sub8_engine.h"

namespace korv::game::sub10 {

// Graphics library functions.
namespace gx {
inline constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8, GXSetTexCopySrc = 0x8033D4C8, GXSetTexCopyDst = 0x8033D5CC,
                     GXCopyTex = 0x8033DCBC, GXInvalidateTexAll = 0x8033F270;
inline constexpr u32 GXSetNumTexGens = 0x8033CB78, GXPixModeSync = 0x8033CD1C, GXSetLineWidth = 0x8033D240,
                     GXSetPointSize = 0x8033D298, GXSetCullMode = 0x8033D350, GXInitLightAttn = 0x8033DE84,
                     GXInitLightSpot = 0x8033DEA0, GXInitLightDistAttn = 0x8033E020, GXInitLightPos = 0x8033E0F0,
                     GXInitLightDir = 0x8033E100, GXInitLightColor = 0x8033E11C, GXLoadLightObjImm = 0x8033E144,
                     GXSetChanAmbColor = 0x8033E28C, GXSetChanMatColor = 0x8033E3F4, GXSetNumChans = 0x8033E55C,
                     GXSetChanCtrl = 0x8033E5A8, GXInitTexObj = 0x8033E9B0, GXInitTexObjCI = 0x8033EC24,
                     GXInitTexObjLOD = 0x8033EC6C, GXLoadTexObj = 0x8033EFD0, GXInitTlutObj = 0x8033F024,
                     GXLoadTlut = 0x8033F06C, GXSetTevOp = 0x8033FDC4, GXSetTevColorIn = 0x8033FF68,
                     GXSetTevAlphaIn = 0x8033FFE8, GXSetTevColorOp = 0x8034006C, GXSetTevAlphaOp = 0x8034012C,
                     GXSetTevColor = 0x803401EC, GXSetTevColorS10 = 0x80340260, GXSetTevKColor = 0x803402D4,
                     GXSetTevKColorSel = 0x80340348, GXSetTevKAlphaSel = 0x803403B4, GXSetTevSwapMode = 0x80340420,
                     GXSetAlphaCompare = 0x8034051C, GXSetTevOrder = 0x803405F0, GXSetNumTevStages = 0x80340790,
                     GXSetBlendMode = 0x80340C3C, GXSetColorUpdate = 0x80340D40, GXSetAlphaUpdate = 0x80340D80,
                     GXSetZMode = 0x80340DC0, GXSetZCompLoc = 0x80340E38, GXSetDither = 0x80340F88,
                     GXSetDstAlpha = 0x80340FC8, GXLoadTexMtxImm = 0x8034154C, PSMTXConcat = 0x80342204,
                     PSMTXTrans = 0x80342634, PSMTXScale = 0x80342668, PSMTXMultVec = 0x80342AA8,
                     PSMTXMultVecSR = 0x80342AFC, PSVECAdd = 0x80342D54, PSVECSubtract = 0x80342D78,
                     PSVECNormalize = 0x80342DB8;
}  // namespace gx

// The render-state (state) and TEV set-up (tev) units.
namespace st {
inline constexpr u32 TUL_SetupChannelMode = 0x803615D0, TUL_SetupPEMode = 0x80361778,
                     TUL_SetupRenderModeWithCustomPE = 0x8036190C, TUL_SetupRenderMode = 0x8036199C,
                     TUL_SetMaterialColor = 0x80361A20, TUL_SetMaterialShininess = 0x80361A64,
                     TUL_StateSetLineWidth = 0x80361A74, TUL_StateSetCullMode = 0x80361AD8,
                     TUL_StateSetBlendMode = 0x80361B18, TUL_StateSetZMode = 0x80361BB8,
                     TUL_StateSetPointSize = 0x80361C60, TUL_StateSetAlphaCompare = 0x80361CC4,
                     TUL_StateSetColorUpdate = 0x80361D6C, TUL_StateSetAlphaUpdate = 0x80361DC0,
                     TUL_StateSetDstAlpha = 0x80361E14, TUL_StateSetZCompLoc = 0x80361E8C,
                     TUL_StateSetDither = 0x80361EE0, _TUL_StateInvalidatePrimitive = 0x80361F34,
                     _TUL_StateInvalidateVtxAttr = 0x80361F4C, _TUL_StateInvalidateRenderMode = 0x80361F6C,
                     TUL_StateInvalidate = 0x80361FC4;
inline constexpr u32 TUL_RenderInitAllocData = 0x80362024, TUL_RenderGetAllocData = 0x80362080,
                     TUL_TevRegGetAllocData = 0x8036208C, TUL_ChanGetAllocData = 0x80362098,
                     TUL_SetupChannel = 0x803620A4, TUL_StateSetNumChans = 0x803623D0,
                     TUL_SetupChannelAll = 0x80362400, TUL_StateRegisterTexGen = 0x80362478,
                     TUL_StateSetNumTexGens = 0x803624A8, TUL_StateInitTev = 0x803624D8,
                     TUL_StateGetNumTevStages = 0x803624E4, TUL_StateAssignTev = 0x803624EC,
                     TUL_StateSetNumTevStages = 0x80362518, TUL_SetupTevStage = 0x80362548,
                     TUL_SetupTevStageAll = 0x80362640, TUL_Channel2Num = 0x803626B8,
                     TUL_Index2TevStage = 0x80362768, TUL_TevStage2Index = 0x80362838,
                     TUL_TevStage2Num = 0x80362908, TUL_SetTevRegAll = 0x803629D8, TUL_TexCoordID2Num = 0x80362AA4,
                     ChanUpdateFunc = 0x80362B6C, _TUL_StateInvalidateColorChannel = 0x80362CA0,
                     _TUL_StateInvalidateTevStage = 0x80362CF8, _TUL_StateInvalidateTevRegister = 0x80362D04,
                     _TUL_StateInvalidateTexCoordGen = 0x80362D24;
}  // namespace st

// Engine functions of other units.
namespace eng {
inline constexpr u32 memcpy = 0x800031F4, OSReport = 0x803456A8, TUL_ClearVtxDesc = 0x8036C244,
                     TUL_MkRotationMtx = 0x8037A120, TUL_MulColor = 0x8037A780, TUL_ObjAllocInit = 0x8037AD48,
                     TUL_SListAllocAndPrepend = 0x8037E538, TUL_SListRemove = 0x8037E67C, TUL_Free = 0x8037F1B0,
                     TUL_MemAlloc = 0x8037F1E4, tulInitClassInfo = 0x80381C18, tulAllocMemPiece = 0x80381FA8,
                     tulFreeMemPiece = 0x8038216C, tulNew = 0x80382344, tulSearchClassInfo = 0x80382814,
                     assert_ = 0x80388220, TUL_Vozaz = 0x80388278;
inline constexpr u32 TUL_AObjReqAnim = 0x8036410C, TUL_AObjInterpretAnim = 0x80364190,
                     TUL_AObjLoadDesc = 0x8036439C, TUL_AObjRemove = 0x803644CC;
inline constexpr u32 TUL_CObjGetInvViewingMtxPtrDirect = 0x80369624, TUL_CObjGetCurrent = 0x8036A288,
                     TUL_WObjReqAnim = 0x8037D094, TUL_WObjAddAnim = 0x8037D0E4,
                     TUL_WObjInterpretAnim = 0x8037D29C, TUL_WObjLoadDesc = 0x8037D3C4,
                     TUL_WObjSetPosition = 0x8037D45C, TUL_WObjGetPosition = 0x8037D720, TUL_WObjAlloc = 0x8037D808;
}  // namespace eng

// A callee that is a call through a pointer (bctrl) rather than a bl.
inline constexpr u32 kThroughPointer = 1;

struct CallSites {
  u32 function;
  std::vector<u32> callees;
};

// Fills each function's code range with calls to its callees in turn (the
// last word a blr).
void plant_calls(rt::Cpu& cpu, const std::vector<CallSites>& sites);

// The machine: the units named over stand-ins for every graphics call and for
// the engine functions where no unit registered a port; each stand-in
// records its call. Calls of a unit's own functions go to its ports unless a
// test stubs them.
class RenderMachine : public sub8::Engine {
 public:
  explicit RenderMachine(const std::vector<std::string_view>& units);
  sub8::Engine& engine() { return *this; }
  // The stores of a call outside the stack.
  std::vector<std::string> stores(u32 addr, std::initializer_list<u32> args = {});
  // The calls since the start to the graphics library, as "GXName(r3, r4, ...)"
  // with the number of argument words each takes; colours passed by reference
  // as the bytes they point at.
  std::vector<std::string> gx_calls() const { return gx_; }
  void clear_gx() { gx_.clear(); }
  void wf(u32 a, f32 v);
  f32 rf(u32 a);
  void bytes(u32 a, const std::vector<u8>& v);

 private:
  std::vector<std::string> gx_;
};

// "ADDR: BYTES" of one store, as store_texts gives it.
std::string store(u32 addr, u32 value, u32 width);

}  // namespace korv::game::sub10
