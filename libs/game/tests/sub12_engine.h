#pragma once
// A machine for the ports of the engine's cameras, fog, shadows, text and
// sprites: the engine-core machine of the sub8 tests with the code ranges of
// the block-dispatched functions filled with calls of their callees (so that
// a port finding the return address of its k-th call finds one), float
// argument and result helpers, and the guest addresses of the callees.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sub8_call_sites.h"
#include "sub8_engine.h"

namespace korv::game::sub12 {

// Guest functions the units call (outside the units, or stood in for).
namespace g {
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 memcpy = 0x800031F4;
inline constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
inline constexpr u32 lbArchive_80016EFC = 0x80016EFC;
inline constexpr u32 atan2f = 0x80022C30;
inline constexpr u32 cvt_fp2unsigned = 0x803228C0;
inline constexpr u32 shl2i = 0x80322D30;
inline constexpr u32 vsnprintf = 0x80323DC8;
inline constexpr u32 cosf = 0x80326240;
inline constexpr u32 tanf = 0x803261BC;
inline constexpr u32 sinf = 0x803263D4;
inline constexpr u32 GXSetVtxDesc = 0x8033BF00;
inline constexpr u32 GXClearVtxDesc = 0x8033C3C8;
inline constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
inline constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8;
inline constexpr u32 GXSetNumTexGens = 0x8033CB78;
inline constexpr u32 GXPixModeSync = 0x8033CD1C;
inline constexpr u32 GXBegin = 0x8033D0DC;
inline constexpr u32 GXSetCullMode = 0x8033D350;
inline constexpr u32 GXSetTexCopySrc = 0x8033D4C8;
inline constexpr u32 GXSetTexCopyDst = 0x8033D5CC;
inline constexpr u32 GXCopyTex = 0x8033DCBC;
inline constexpr u32 GXSetNumChans = 0x8033E55C;
inline constexpr u32 GXGetTexBufferSize = 0x8033E78C;
inline constexpr u32 GXInitTexObj = 0x8033E9B0;
inline constexpr u32 GXInitTexObjCI = 0x8033EC24;
inline constexpr u32 GXGetTexObjWidth = 0x8033EE00;
inline constexpr u32 GXGetTexObjHeight = 0x8033EE10;
inline constexpr u32 GXGetTexObjFmt = 0x8033EE20;
inline constexpr u32 GXLoadTexObj = 0x8033EFD0;
inline constexpr u32 GXInitTlutObj = 0x8033F024;
inline constexpr u32 GXLoadTlut = 0x8033F06C;
inline constexpr u32 GXInvalidateTexAll = 0x8033F270;
inline constexpr u32 GXSetTevColorIn = 0x8033FF68;
inline constexpr u32 GXSetTevAlphaIn = 0x8033FFE8;
inline constexpr u32 GXSetTevColorOp = 0x8034006C;
inline constexpr u32 GXSetTevAlphaOp = 0x8034012C;
inline constexpr u32 GXSetTevColor = 0x803401EC;
inline constexpr u32 GXSetTevColorS10 = 0x80340260;
inline constexpr u32 GXSetTevKColor = 0x803402D4;
inline constexpr u32 GXSetTevKColorSel = 0x80340348;
inline constexpr u32 GXSetTevKAlphaSel = 0x803403B4;
inline constexpr u32 GXSetTevSwapMode = 0x80340420;
inline constexpr u32 GXSetTevSwapModeTable = 0x80340478;
inline constexpr u32 GXSetAlphaCompare = 0x8034051C;
inline constexpr u32 GXSetZTexture = 0x8034056C;
inline constexpr u32 GXSetTevOrder = 0x803405F0;
inline constexpr u32 GXSetNumTevStages = 0x80340790;
inline constexpr u32 GXSetFog = 0x803407C4;
inline constexpr u32 GXInitFogAdjTable = 0x80340974;
inline constexpr u32 GXSetFogRangeAdj = 0x80340B3C;
inline constexpr u32 GXSetBlendMode = 0x80340C3C;
inline constexpr u32 GXSetColorUpdate = 0x80340D40;
inline constexpr u32 GXSetAlphaUpdate = 0x80340D80;
inline constexpr u32 GXSetZMode = 0x80340DC0;
inline constexpr u32 GXSetProjection = 0x803412BC;
inline constexpr u32 GXGetProjectionv = 0x80341390;
inline constexpr u32 GXLoadPosMtxImm = 0x80341494;
inline constexpr u32 GXSetCurrentMtx = 0x80341510;
inline constexpr u32 GXSetViewportJitter = 0x803415D0;
inline constexpr u32 GXSetViewport = 0x803416EC;
inline constexpr u32 GXGetViewportv = 0x80341710;
inline constexpr u32 GXSetScissor = 0x8034175C;
inline constexpr u32 PSMTXIdentity = 0x803421A4;
inline constexpr u32 PSMTXCopy = 0x803421D0;
inline constexpr u32 PSMTXConcat = 0x80342204;
inline constexpr u32 PSMTXInverse = 0x80342320;
inline constexpr u32 PSMTXRotAxisRad = 0x80342530;
inline constexpr u32 C_MTXLookAt = 0x80342734;
inline constexpr u32 MTXLightFrustum = 0x803428C0;
inline constexpr u32 MTXLightPerspective = 0x80342954;
inline constexpr u32 MTXLightOrtho = 0x80342A20;
inline constexpr u32 PSMTXMultVec = 0x80342AA8;
inline constexpr u32 PSMTXMultVecSR = 0x80342AFC;
inline constexpr u32 MTXFrustum = 0x80342B50;
inline constexpr u32 MTXPerspective = 0x80342BEC;
inline constexpr u32 MTXOrtho = 0x80342CBC;
inline constexpr u32 PSVECSubtract = 0x80342D78;
inline constexpr u32 PSVECScale = 0x80342D9C;
inline constexpr u32 PSVECNormalize = 0x80342DB8;
inline constexpr u32 PSVECMag = 0x80342DFC;
inline constexpr u32 PSVECDotProduct = 0x80342E38;
inline constexpr u32 PSVECCrossProduct = 0x80342E58;
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 OSVozaz = 0x80345728;
inline constexpr u32 VIGetNextField = 0x803501EC;
inline constexpr u32 TUL_TObjAlloc = 0x8036118C;
inline constexpr u32 TUL_TObjFree = 0x803611E8;
inline constexpr u32 TUL_ImageDescAlloc = 0x803612F8;
inline constexpr u32 TUL_ImageDescFree = 0x80361350;
inline constexpr u32 TUL_SetupPEMode = 0x80361778;
inline constexpr u32 TUL_StateSetCullMode = 0x80361AD8;
inline constexpr u32 TUL_StateSetZMode = 0x80361BB8;
inline constexpr u32 TUL_StateSetZCompLoc = 0x80361E8C;
inline constexpr u32 TUL_StateInvalidate = 0x80361FC4;
inline constexpr u32 TUL_SetupChannel = 0x803620A4;
inline constexpr u32 TUL_StateSetNumChans = 0x803623D0;
inline constexpr u32 TUL_SetupChannelAll = 0x80362400;
inline constexpr u32 TUL_StateSetNumTexGens = 0x803624A8;
inline constexpr u32 TUL_StateInitTev = 0x803624D8;
inline constexpr u32 TUL_SetupTevStageAll = 0x80362640;
inline constexpr u32 TUL_MObjAddShadowTexture = 0x80363D60;
inline constexpr u32 TUL_MObjDeleteShadowTexture = 0x80363DC4;
inline constexpr u32 TUL_AObjReqAnim = 0x8036410C;
inline constexpr u32 TUL_AObjInterpretAnim = 0x80364190;
inline constexpr u32 TUL_AObjLoadDesc = 0x8036439C;
inline constexpr u32 TUL_AObjRemove = 0x803644CC;
inline constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
inline constexpr u32 TUL_JObjDispAll = 0x803709DC;
inline constexpr u32 TUL_JObjUnref = 0x8037115C;
inline constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
inline constexpr u32 ZListSort = 0x803747F8;   // _TUL_ZListSort
inline constexpr u32 ZListDisp = 0x80374848;   // _TUL_ZListDisp
inline constexpr u32 ZListClear = 0x80374910;  // _TUL_ZListClear
inline constexpr u32 TUL_EraseRect = 0x80374AA0;
inline constexpr u32 TUL_GetCurrentRenderPass = 0x80375530;
inline constexpr u32 splArcLengthPoint = 0x803792C8;
inline constexpr u32 TUL_MtxAlloc = 0x8037A68C;
inline constexpr u32 TUL_MtxFree = 0x8037A6D8;
inline constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
inline constexpr u32 TUL_ObjFree = 0x8037AD20;
inline constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
inline constexpr u32 TUL_RObjAnimAll = 0x8037AF58;
inline constexpr u32 TUL_RObjRemoveAnimAll = 0x8037B044;
inline constexpr u32 TUL_RObjReqAnimAll = 0x8037B134;
inline constexpr u32 TUL_RObjAddAnimAll = 0x8037B1A0;
inline constexpr u32 TUL_RObjResolveRefsAll = 0x8037C0CC;
inline constexpr u32 TUL_RObjLoadDesc = 0x8037C1EC;
inline constexpr u32 TUL_RObjRemoveAll = 0x8037C3A8;
inline constexpr u32 TUL_SListAllocAndPrepend = 0x8037E538;
inline constexpr u32 TUL_SListRemove = 0x8037E67C;
inline constexpr u32 TUL_Free = 0x8037F1B0;
inline constexpr u32 TUL_MemAlloc = 0x8037F1E4;
inline constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
inline constexpr u32 tulInitClassInfo = 0x80381C18;
inline constexpr u32 tulNew = 0x80382344;
inline constexpr u32 tulSearchClassInfo = 0x80382814;
inline constexpr u32 assert_ = 0x80388220;  // __assert
inline constexpr u32 TUL_Vozaz = 0x80388278;
inline constexpr u32 GObj_Create = 0x803901F0;
inline constexpr u32 TUL_GObjFree = 0x80390228;
inline constexpr u32 GObj_SetupGXLink = 0x8039069C;
inline constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
inline constexpr u32 GObjAttach = 0x80390A70;  // TUL_GObjObject_80390A70
inline constexpr u32 GObjDetach = 0x80390ADC;  // TUL_GObjObject_80390ADC
inline constexpr u32 GObj_InitUserData = 0x80390B68;
inline constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
inline constexpr u32 GObjCameraCallback = 0x803910D8;  // TUL_GObj_803910D8
inline constexpr u32 GObjCameraKind = 0x804D784B;      // TUL_GObj_CameraKind
inline constexpr u32 tulObj = 0x804072A8;
}  // namespace g

// The callees of every function of the units, by their steps: planted by the
// machine, and by the lockstep bench for the functions its guest code leaves
// out, so that a port finding the return address of its k-th call finds one.
const std::vector<sub8::CallSites>& unit_call_sites();

// The FIFO port of the GX write pipe.
inline constexpr u32 kFifo = 0xCC008000;

class Machine : public sub8::Engine {
 public:
  // The units, the stand-ins of the sub8 machine, and the planted calls of
  // every block-dispatched function of this subsystem.
  explicit Machine(const std::vector<std::string_view>& units);

  void f(u32 n, f64 v);  // fN, both halves
  f64 f1() { return cpu().regs.fpr[1].ps0; }
  void wf(u32 a, f32 v);
  void w64(u32 a, u64 v) { rt::write64(cpu(), a, v); }
  void wd(u32 a, f64 v);
  f32 rf(u32 a);
  void vec(u32 a, f32 x, f32 y, f32 z);
  std::vector<f32> rvec(u32 a, u32 n = 3);
  void bytes(u32 a, const std::vector<u8>& b);
  std::vector<u8> rbytes(u32 a, u32 n);

  // The stand-in calls of addr with their registers as they began.
  std::vector<testing::StubCall> at(u32 addr) { return fixture().calls_to(addr); }
  // Stand-ins that only record (or answer r3) at every address listed.
  void quiet(std::initializer_list<u32> addrs);
  // __assert recording its calls and returning, as the ports must allow for.
  void returning_assert();
  // The FIFO words written since the last call of this function.
  std::vector<u32> fifo();

 private:
  std::size_t fifo_seen_ = 0;
};

// The stand-in calls' arguments, and store lists, as the tests expect them.
using Calls = std::vector<std::vector<u32>>;
using Strings = std::vector<std::string>;

// "__assert(0x804d5d40, 685, 0x80406344)".
inline std::string assert_text(u32 file, u32 line, u32 expression) { return sub8::assert_text(file, line, expression); }
// The bits of a single; the single of bits.
u32 bits(f32 v);
f32 single(u32 bits);
// The double register image of a single-precision word (lfs).
f64 lfs(u32 bits);
// The stores of a store list outside the stack.
inline std::vector<std::string> off_stack(const std::vector<std::string>& stores) { return sub8::off_stack(stores); }
// The stores of a store list inside the stack window of the machine.
std::vector<std::string> on_stack(const std::vector<std::string>& stores);
// A store list with each store that continues the one before it (at the
// byte after it) joined to it, so that a copy reads the same whatever the
// width of its stores.
std::vector<std::string> coalesce(const std::vector<std::string>& stores);

}  // namespace korv::game::sub12
