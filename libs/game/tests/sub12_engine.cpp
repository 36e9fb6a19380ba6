#include "sub12_engine.h"

#include <bit>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::sub12 {

// Each row is a function's address followed by its callees in step order. Repeats and positions
// carry meaning, because a port looks for the return address of its k-th call: dropping or adding
// an entry shifts the later ones. The directive for g brings its names in at the level of sub12,
// so memset, tanf or sinf below finds the address constant before the global library function of
// the same name.
const std::vector<sub8::CallSites>& unit_call_sites() {
  using namespace g;
  // Takes the place of a callee that has no fixed address. It still counts as a step: the row of
  // 0x8036A654 is a call through a pointer first, then WAlloc twice.
  constexpr u32 ptr = sub8::kThroughPointer;
  // Camera functions.
  constexpr u32 makeProjectionMtx = 0x80367B68, setupNormal = 0x80367C28, setupTop = 0x80367EB0;
  // These constants serve both as row keys and as callees in other rows. A row does not unfold its
  // callees: SetCurrent's row names setupNormal, and GXSetViewportJitter stands only in
  // setupNormal's own row.
  constexpr u32 setupBottom = 0x803680F8, SetCurrent = 0x80368458, EndCurrent = 0x80368608;
  constexpr u32 GetInterestWObj = 0x8036862C, GetEyePositionWObj = 0x8036866C, GetInterest = 0x803686AC;
  constexpr u32 SetInterest = 0x80368718, GetEyePosition = 0x80368784, SetEyePosition = 0x803687F0;
  constexpr u32 GetEyeVector = 0x8036885C, GetEyeDistance = 0x80368A08, vec_normalize_check = 0x80368B0C;
  constexpr u32 roll2upvec = 0x80368BC0, GetUpVector = 0x80368E70, SetUpVector = 0x803690B4;
  constexpr u32 SetMtxDirty = 0x80369564, MtxIsDirty = 0x80369574, GetViewingMtx = 0x803695F0;
  // The row of 0x80369808 starts with the same six callees as GetViewingMtxPtr's row and then adds
  // TUL_MtxAlloc and PSMTXInverse. It does not name GetViewingMtxPtr, so the two rows are
  // independent and a change to one does not reach the other.
  constexpr u32 GetViewingMtxPtr = 0x80369688, SetRoll = 0x803699C0, SetFov = 0x80369BEC;
  constexpr u32 SetAspect = 0x80369C30, GetTop = 0x80369C50, GetBottom = 0x80369D18, GetLeft = 0x80369DE4;
  // GetNear, SetNear and GetFar appear only as callees and have no row of their own, so the table
  // plants nothing in them.
  constexpr u32 GetRight = 0x80369EB8, GetNear = 0x80369F88, SetNear = 0x80369FA0, GetFar = 0x80369FB0;
  constexpr u32 SetFar = 0x80369FC8, SetScissor = 0x80369FF4, SetScissorx4 = 0x8036A010;
  constexpr u32 SetViewport = 0x8036A058, SetViewportfx4 = 0x8036A110, GetProjectionType = 0x8036A12C;
  constexpr u32 SetProjectionType = 0x8036A144, SetFrustum = 0x8036A170, SetOrtho = 0x8036A194;
  constexpr u32 SetFlags = 0x8036A258, ClearFlags = 0x8036A270, GetCurrent = 0x8036A288, CObjAlloc = 0x8036A290;
  constexpr u32 CObjLoad = 0x8036A2EC, CObjLoadDesc = 0x8036A590;
  // World positions.
  constexpr u32 WRemoveAnim = 0x8037D050, WReqAnim = 0x8037D094, WAddAnim = 0x8037D0E4;
  // WInterpretAnim stands twice in a row in the list of 0x80367AB8. The two entries are separate
  // steps, so they must not be merged as duplicates.
  constexpr u32 WInterpretAnim = 0x8037D29C, WInit = 0x8037D34C, WSetPosition = 0x8037D45C;
  constexpr u32 WSetX = 0x8037D4A4, WSetY = 0x8037D578, WSetZ = 0x8037D64C, WGetPosition = 0x8037D720;
  constexpr u32 WAlloc = 0x8037D808;
  // Fog, shadows.
  constexpr u32 FogInit = 0x8037DCCC, FogAdjLoadDesc = 0x8037DD58, FogAdjInit = 0x8037DDD8;
  // The row of ShadowSetSize shows why position matters: it has assert_ at places 1, 2, 3 and 6,
  // the last one after TUL_Free and GXGetTexBufferSize. Grouping the four together would keep
  // their number but put the fourth ahead of calls it follows.
  constexpr u32 FogReqAnimByFlags = 0x8037DEF4, ShadowSetSize = 0x8037F500, drawBackgroundRect = 0x8037F65C;
  constexpr u32 ShadowDeleteObject = 0x8037FB08, makeMatrix = 0x8037FB9C;
  // Text and sprites.
  constexpr u32 SisAlloc = 0x803A5798, SisFree = 0x803A594C, TextFree = 0x803A5A2C, TextCreate = 0x803A5ACC;
  // TextRemove and 0x803A5D30 have equal lists but different addresses. Both rows are needed,
  // since calls are planted per function and not per list.
  constexpr u32 TextRemove = 0x803A5CC4, RemoveCanvas = 0x803A5DA0, RemoveAll = 0x803A5E70;
  constexpr u32 TextReset = 0x803A6368, Convert = 0x803A67EC, FindEntry = 0x803A6FEC, Replace = 0x803A70A0;
  constexpr u32 push = 0x803A7684, pop = 0x803A7F0C, measure = 0x803A8134, LoadFile = 0x803A945C;
  // SpriteInsert's row has seven entries for only two callees: GObjDetach at places 1, 3, 4 and 6,
  // GObjAttach at 2, 5 and 7. A port's third GObjAttach therefore belongs to the seventh step.
  constexpr u32 ReleaseFile = 0x803A947C, SpriteInsert = 0x803A44D4, SpriteRemove = 0x803A466C;
  // SpriteDraw's row follows the addresses of its blocks, not the path of one run. The blocks for
  // the composite mode and for the single texture both stand in it, so a run need not make every
  // call listed, and a call's place in the row is not its place in a run.
  constexpr u32 SpriteDraw = 0x803A4A68;
  static const std::vector<sub8::CallSites> sites{
      // tulcore/baselib/cobj
      {0x803676F8, {GetFar, GetNear, GetProjectionType, tanf, GetNear, TUL_EraseRect}},
      {0x80367874, {TUL_AObjRemove, GetEyePositionWObj, WRemoveAnim, GetInterestWObj, WRemoveAnim}},
      {0x803678CC, {TUL_AObjRemove, TUL_AObjLoadDesc, GetEyePositionWObj, WAddAnim, GetInterestWObj, WAddAnim}},
      {0x80367948, {GetEyePosition, SetEyePosition, GetInterest, SetInterest, SetRoll, SetFov, SetNear, SetFar}},
      {0x80367AB8, {TUL_AObjInterpretAnim, WInterpretAnim, WInterpretAnim}},
      {0x80367B08, {TUL_AObjReqAnim, WReqAnim}},
      {makeProjectionMtx, {MTXPerspective, MTXFrustum, MTXOrtho}},
      {setupNormal,
       {VIGetNextField, GXSetViewportJitter, GXSetViewport, cvt_fp2unsigned, GXSetScissor, MTXPerspective, MTXFrustum,
        MTXOrtho, GXSetProjection}},
      {setupTop, {cvt_fp2unsigned, GXSetScissor, GXSetViewport, tanf, MTXFrustum, MTXOrtho, GXSetProjection}},
      {setupBottom, {cvt_fp2unsigned, GXSetScissor, GXSetViewport, tanf, MTXFrustum, MTXOrtho, GXSetProjection}},
      {0x803683A4, {MtxIsDirty, GetEyePosition, GetUpVector, GetInterest, C_MTXLookAt, ClearFlags, SetFlags}},
      {SetCurrent,
       {TUL_GetCurrentRenderPass, ZListClear, setupNormal, setupTop, setupBottom, GXSetViewport, GXSetScissor,
        makeProjectionMtx, GXSetProjection, TUL_Vozaz, MtxIsDirty, GetEyePosition, GetUpVector, GetInterest,
        C_MTXLookAt, ClearFlags, SetFlags}},
      {EndCurrent, {ZListSort, ZListDisp}},
      {GetInterestWObj, {assert_}},
      {GetEyePositionWObj, {assert_}},
      {GetInterest, {assert_, WGetPosition}},
      {SetInterest, {assert_, WSetPosition}},
      {GetEyePosition, {assert_, WGetPosition}},
      {SetEyePosition, {assert_, WSetPosition}},
      {GetEyeVector, {WGetPosition, PSVECSubtract, PSVECNormalize, assert_}},
      {GetEyeDistance, {assert_, WGetPosition, PSVECSubtract, PSVECMag}},
      {vec_normalize_check, {PSVECNormalize}},
      {roll2upvec, {WGetPosition, PSVECSubtract, vec_normalize_check, PSMTXRotAxisRad, PSMTXMultVecSR, PSVECNormalize}},
      {GetUpVector, {GetEyeVector, PSMTXRotAxisRad, PSMTXMultVecSR, PSVECNormalize}},
      {SetUpVector,
       {PSVECNormalize, SetMtxDirty, GetEyeVector, PSVECDotProduct, C_MTXLookAt, PSMTXMultVecSR, atan2f, SetRoll}},
      {0x803692E8, {WGetPosition, PSVECSubtract, vec_normalize_check, roll2upvec, PSVECCrossProduct}},
      {GetViewingMtx, {GetViewingMtxPtr, PSMTXCopy}},
      {0x80369624, {TUL_MtxAlloc, PSMTXInverse, ClearFlags}},
      {GetViewingMtxPtr, {WGetPosition, GetUpVector, C_MTXLookAt, ClearFlags, SetFlags, assert_}},
      {0x80369808, {WGetPosition, GetUpVector, C_MTXLookAt, ClearFlags, SetFlags, assert_, TUL_MtxAlloc, PSMTXInverse}},
      {SetRoll, {GetEyeVector, PSMTXRotAxisRad, PSMTXMultVecSR, PSVECNormalize, SetUpVector}},
      {GetTop, {tanf}},
      {GetBottom, {tanf}},
      {GetLeft, {tanf}},
      {GetRight, {tanf}},
      {CObjAlloc, {tulNew, assert_}},
      {CObjLoad, {WInit, WInit, SetUpVector, assert_}},  // the eye's, then the interest's
      {0x8036A55C, {CObjLoad}},
      {CObjLoadDesc, {tulSearchClassInfo, tulNew, assert_, ptr}},
      {0x8036A654, {ptr, WAlloc, WAlloc}},
      {0x8036A6C8, {TUL_AObjRemove, assert_, ptr, TUL_MtxFree}},
      {0x8036A85C, {ptr}},
      {0x8036A8BC, {tulInitClassInfo}},
      // tulcore/baselib/wobj
      {WRemoveAnim, {TUL_AObjRemove, TUL_RObjRemoveAnimAll}},
      {WReqAnim, {TUL_AObjReqAnim, TUL_RObjReqAnimAll}},
      {WAddAnim, {TUL_AObjRemove, TUL_AObjLoadDesc, TUL_RObjAddAnimAll}},
      {0x8037D14C, {WSetX, WSetY, WSetZ, assert_, splArcLengthPoint, WSetPosition}},
      {WInterpretAnim, {TUL_AObjInterpretAnim, TUL_RObjAnimAll}},
      {0x8037D2E4, {WSetPosition, TUL_RObjRemoveAll, TUL_RObjLoadDesc, TUL_RObjResolveRefsAll}},
      {WInit, {WSetPosition, TUL_RObjRemoveAll, TUL_RObjLoadDesc, TUL_RObjResolveRefsAll}},
      {0x8037D3C4, {tulSearchClassInfo, tulNew, assert_, WAlloc, ptr}},
      {WSetX, {TUL_JObjSetupMatrixSub, PSMTXMultVec}},
      {WSetY, {TUL_JObjSetupMatrixSub, PSMTXMultVec}},
      {WSetZ, {TUL_JObjSetupMatrixSub, PSMTXMultVec}},
      {WGetPosition, {TUL_JObjSetupMatrixSub, PSMTXMultVec}},
      {WAlloc, {tulNew, assert_}},
      {0x8037D864, {TUL_RObjRemoveAll, TUL_AObjRemove, ptr}},
      {0x8037D8B8, {ptr}},
      {0x8037D900, {tulInitClassInfo}},
      // tulcore/baselib/fog
      {0x8037D970,
       {GXSetFog, GetCurrent, TUL_Vozaz, GetFar, GetNear, GXGetViewportv, GXGetProjectionv, GXInitFogAdjTable,
        GXSetFogRangeAdj}},
      {0x8037DC38, {tulNew, assert_, FogInit, FogAdjLoadDesc}},
      {FogInit, {GXGetViewportv}},
      {FogAdjLoadDesc, {tulNew, assert_, FogAdjInit}},
      {FogAdjInit, {PSMTXCopy, GXGetViewportv, PSMTXIdentity}},
      {0x8037DE7C, {TUL_AObjRemove, TUL_AObjLoadDesc}},
      {0x8037DED0, {FogReqAnimByFlags}},
      {FogReqAnimByFlags, {TUL_AObjReqAnim}},
      {0x8037DF2C, {TUL_AObjInterpretAnim}},
      {0x8037E04C, {ptr, TUL_AObjRemove}},
      {0x8037E120, {tulInitClassInfo}},
      {0x8037E178, {tulInitClassInfo}},
      // tulcore/baselib/shadow
      {0x8037F250, {TUL_ObjAllocInit}},
      {0x8037F280, {TUL_ObjAlloc, memset, CObjAlloc, TUL_TObjAlloc, TUL_ImageDescAlloc, SetViewportfx4, SetScissorx4}},
      {0x8037F380,
       {ptr, ShadowDeleteObject, TUL_MObjDeleteShadowTexture, TUL_Free, TUL_ImageDescFree, TUL_TObjFree, TUL_ObjFree}},
      {0x8037F490, {assert_, GXSetTexCopySrc, GXSetTexCopyDst}},
      {ShadowSetSize,
       {assert_, assert_, assert_, TUL_Free, GXGetTexBufferSize, assert_, TUL_MemAlloc, SetViewportfx4, SetScissorx4}},
      {drawBackgroundRect,
       {GXLoadPosMtxImm, GXSetCurrentMtx, TUL_ClearVtxDesc, GXSetVtxDesc, GXSetVtxAttrFmt, TUL_StateSetCullMode, GetTop,
        GetBottom, GetLeft, GetRight, GetNear, GXBegin}},
      {0x8037F7A0,
       {assert_, assert_, assert_, assert_, SetCurrent, TUL_StateInitTev, TUL_SetupTevStageAll, TUL_StateSetNumTexGens,
        TUL_SetupPEMode, TUL_SetupChannelAll, GXSetScissor, drawBackgroundRect, TUL_SetupChannelAll, GXSetScissor,
        TUL_JObjDispAll, EndCurrent}},
      {0x8037F91C, {assert_, ShadowSetSize, GXCopyTex, GXPixModeSync, GXInvalidateTexAll, makeMatrix}},
      {0x8037F9A4, {assert_, ShadowSetSize, TUL_MObjAddShadowTexture, TUL_MObjDeleteShadowTexture}},
      {0x8037FA5C, {TUL_SListAllocAndPrepend, assert_}},
      {ShadowDeleteObject, {TUL_JObjUnref, TUL_SListRemove, TUL_JObjUnref, TUL_SListRemove}},
      {makeMatrix, {GetProjectionType, MTXLightOrtho, MTXLightFrustum, MTXLightPerspective, assert_, PSMTXConcat}},
      {0x8037FCAC,
       {assert_, GetEyeDistance, GetProjectionType, SetOrtho, GetNear, SetFrustum, SetAspect, atan2f, SetFov}},
      {0x8037FEDC, {assert_, PSVECSubtract, PSVECNormalize, PSVECCrossProduct, PSVECMag}},
      {0x8037FFB4, {assert_}},
      {0x8038001C, {assert_, PSVECSubtract, PSVECDotProduct, PSVECScale}},
      // tulcore/baselib/sobjlib
      {0x803A44A4, {TUL_ObjAllocInit}},
      {SpriteInsert, {GObjDetach, GObjAttach, GObjDetach, GObjDetach, GObjAttach, GObjDetach, GObjAttach}},
      {SpriteRemove, {GObjDetach, GObjDetach, GObjAttach, TUL_ObjFree}},
      {0x803A4740, {SpriteRemove}},
      {0x803A477C,
       {TUL_ObjAlloc, assert_, GXInitTlutObj, GXInitTexObjCI, GXInitTexObj, GXGetTexObjWidth, GXGetTexObjHeight,
        SpriteInsert}},
      {0x803A49E0, {OSReport, ptr, SpriteDraw}},
      // The draw routine's blocks in address order: the set-up, the four
      // composite stages, the single-texture stages with the depth image's,
      // the format blocks, then the geometry and the closing calls.
      {SpriteDraw,
       {GXGetTexObjFmt,       GXClearVtxDesc,      GXSetZTexture,        TUL_StateSetZMode,   TUL_StateSetZMode,
        TUL_StateSetZCompLoc, GXSetCullMode,       GXSetNumTexGens,      GXSetNumTevStages,   TUL_StateSetZMode,
        GXSetCullMode,        GXSetNumTexGens,     GXSetNumTevStages,    GXSetNumTexGens,     GXSetNumTevStages,
        GXLoadTlut,           GXLoadTexObj,        GXSetVtxAttrFmt,      GXSetVtxDesc,        GXSetVtxAttrFmt,
        GXSetVtxDesc,         GXSetColorUpdate,    GXSetAlphaUpdate,
        // Composite stage 0, 1, 2, 3, then the rest of the composite mode.
        GXSetTevOrder,        GXSetTevColorIn,     GXSetTevColorOp,      GXSetTevAlphaIn,     GXSetTevAlphaOp,
        GXSetTevKColorSel,    GXSetTevKAlphaSel,   GXSetTevSwapMode,     GXSetTevOrder,       GXSetTevColorIn,
        GXSetTevColorOp,      GXSetTevAlphaIn,     GXSetTevAlphaOp,      GXSetTevKColorSel,   GXSetTevKAlphaSel,
        GXSetTevSwapMode,     GXSetTevOrder,       GXSetTevColorIn,      GXSetTevColorOp,     GXSetTevAlphaIn,
        GXSetTevAlphaOp,      GXSetTevSwapMode,    GXSetTevOrder,        GXSetTevColorIn,     GXSetTevColorOp,
        GXSetTevAlphaIn,      GXSetTevAlphaOp,     GXSetTevSwapMode,     GXSetTevKColorSel,   GXSetAlphaCompare,
        GXSetTevColorS10,     GXSetTevKColor,      GXSetTevKColor,       GXSetTevKColor,      GXSetTevSwapModeTable,
        GXSetBlendMode,
        // The single texture, with the depth image's two stages.
        GXSetTevOrder,        GXLoadTexObj,        GXSetTevOrder,        GXSetAlphaCompare,   GXSetTevColor,
        GXSetTevColorIn,      GXSetTevColorOp,     GXSetTevColorIn,      GXSetTevColorOp,     GXSetTevAlphaIn,
        GXSetTevAlphaOp,      GXSetTevAlphaIn,     GXSetTevAlphaOp,      GXSetBlendMode,
        // The format blocks 0x803A512C, 0x803A51C0, 0x803A5254, 0x803A52D4, 0x803A5350.
        GXSetTevColor,        GXSetTevColor,       GXSetTevColorIn,      GXSetTevColorOp,     GXSetTevAlphaIn,
        GXSetTevAlphaOp,      GXSetTevColor,       GXSetTevColor,        GXSetTevColorIn,     GXSetTevColorOp,
        GXSetTevAlphaIn,      GXSetTevAlphaOp,     GXSetTevColor,        GXSetTevColorIn,     GXSetTevColorOp,
        GXSetTevAlphaIn,      GXSetTevAlphaOp,     GXSetTevColor,        GXSetTevColorIn,     GXSetTevColorOp,
        GXSetTevAlphaIn,      GXSetTevAlphaOp,     GXSetBlendMode,
        // The geometry and the closing calls.
        sinf,                 cosf,                GXBegin,              GXSetZTexture,       TUL_StateInvalidate,
        TUL_StateInitTev,     TUL_ClearVtxDesc,    TUL_StateSetZMode}},
      {0x803A54EC,
       {SetCurrent, GXSetCurrentMtx, GetCurrent, GetViewingMtx, GXLoadPosMtxImm, GXSetTexCoordGen2, TUL_SetupChannel,
        TUL_StateSetNumChans, TUL_GObj_80390ED0, EndCurrent, OSReport, TUL_StateInvalidate, TUL_StateSetZMode}},
      {0x803A55DC,
       {CObjAlloc, SetProjectionType, SetViewport, SetScissor, SetEyePosition, SetInterest, SetRoll, SetNear, SetFar,
        SetOrtho, GObjAttach, GObj_SetupGXLinkMax}},
      // tulcore/baselib/sislib
      {SisAlloc, {OSReport, OSVozaz, OSReport, OSVozaz, OSReport, OSVozaz}},
      {TextFree, {SisFree, SisFree, SisFree, SisFree}},
      {TextCreate, {OSReport, GObj_Create, GObj_SetupGXLink, SisAlloc, GObj_InitUserData}},
      {TextRemove, {TUL_GObjFree, TextFree}},
      {0x803A5D30, {TUL_GObjFree, TextFree}},
      {RemoveCanvas, {TUL_GObjFree, TextFree, TUL_GObjFree, SisFree}},
      {RemoveAll, {TUL_GObjFree, TextFree, TUL_GObjFree, SisFree}},
      {0x803A5F50, {RemoveCanvas, ReleaseFile}},
      {0x803A5FBC, {RemoveAll, ReleaseFile, TUL_Free}},
      {0x803A6048, {TUL_MemAlloc}},
      {0x803A611C,
       {SisAlloc, GObj_Create, CObjLoadDesc, SetOrtho, GObjAttach, GObj_SetupGXLinkMax, shl2i, GObj_InitUserData,
        TUL_GObjFree}},
      {0x803A62A0, {LoadFile, OSReport, OSVozaz, TUL_ArchiveGetPublicAddress}},
      {TextReset, {SisFree, SisAlloc}},
      // tulcore/baselib/tul_3A64
      {0x803A6754, {TextCreate, SisAlloc, TextReset}},
      {0x803A6B98, {vsnprintf, Convert, SisAlloc, SisFree}},
      {Replace, {FindEntry, vsnprintf, Convert, SisAlloc, SisFree}},
      {0x803A746C, {FindEntry}},
      {0x803A74F0, {FindEntry}},
      {0x803A7548, {FindEntry}},
      {0x803A75E0, {Replace, FindEntry}},
      // tulcore/baselib/tul_3A76
      {push, {SisAlloc, SisFree}},
      {measure, {push, pop}},
      {0x803A84BC,
       {TUL_StateSetZMode,
        GetCurrent,
        GetViewingMtx,
        GXSetZMode,
        GXSetViewport,
        GXSetScissor,
        MTXOrtho,
        GXSetProjection,
        GXSetCurrentMtx,
        GXLoadPosMtxImm,
        GXSetTexCoordGen2,
        TUL_StateSetNumChans,
        GXSetNumChans,
        GXClearVtxDesc,
        GXSetCullMode,
        GXSetNumTexGens,
        GXSetNumTevStages,
        GXSetVtxAttrFmt,
        GXSetVtxDesc,
        GXSetTevOrder,
        GXSetBlendMode,
        GXSetAlphaCompare,
        GXSetColorUpdate,
        GXSetAlphaUpdate,
        GXSetTevColorIn,
        GXSetTevColorOp,
        GXSetTevAlphaOp,
        GXSetTevAlphaIn,
        GXSetTevColor,
        GXBegin,
        push,
        pop,
        measure,
        GXInitTexObj,
        GXLoadTexObj,
        TUL_StateInvalidate}},
      {LoadFile, {lbArchive_LoadArchive}},
      {ReleaseFile, {lbArchive_80016EFC}},
  };
  // The table is a function-local static, built on the first call and kept until the program ends,
  // so the returned reference stays valid and later machines do not build it again.
  return sites;
}

// The base class is constructed before this body runs, so cpu() already refers to a machine that
// can take the planted calls.
Machine::Machine(const std::vector<std::string_view>& units) : Engine(units) {
  // Every row is planted whatever units were passed in, so a test that loads one unit still finds
  // call sites in the functions of the others.
  for (const sub8::CallSites& sites : unit_call_sites()) sub8::plant_calls(cpu(), sites);
}

// n indexes the register file without a check here, so it must be 0 to 31. v is stored as the
// double it is, with no rounding to single: for a single-precision argument pass 0.1f and not 0.1,
// which has low bits that no single can have.
void Machine::f(u32 n, f64 v) { cpu().regs.fpr[n] = {v, v}; }
// Goes through the bit pattern, so the sign of zero is kept: 1.0f is stored as 0x3F800000 and
// -0.0f as 0x80000000.
void Machine::wf(u32 a, f32 v) { w32(a, bits(v)); }
// Stores all eight bytes of the double, 1.0 as 0x3FF0000000000000. Use wf for a field that the
// guest reads as a single.
void Machine::wd(u32 a, f64 v) { w64(a, std::bit_cast<u64>(v)); }
f32 Machine::rf(u32 a) { return single(r32(a)); }
// Fills 12 bytes from a, one single every 4 bytes, with x at the lowest address.
void Machine::vec(u32 a, f32 x, f32 y, f32 z) {
  wf(a, x);
  wf(a + 4, y);
  wf(a + 8, z);
}
// Reads n consecutive singles, three unless told otherwise; n = 12 takes in a 3 by 4 matrix of 48
// bytes. The result compares as floats, so -0.0f equals 0.0f and a NaN equals nothing, itself
// included. Where the exact bits matter, compare words instead.
std::vector<f32> Machine::rvec(u32 a, u32 n) {
  std::vector<f32> out;
  for (u32 i = 0; i < n; ++i) out.push_back(rf(a + 4 * i));
  return out;
}
// Writes byte by byte in the order of b, so a needs no alignment and the host's byte order plays
// no part. An empty b writes nothing.
void Machine::bytes(u32 a, const std::vector<u8>& b) {
  for (u32 i = 0; i < b.size(); ++i) w8(a + i, b[i]);
}
// The counterpart of bytes: it gives the guest's bytes in address order, so a multi-byte value
// comes out in the order the guest holds it.
std::vector<u8> Machine::rbytes(u32 a, u32 n) {
  std::vector<u8> out;
  for (u32 i = 0; i < n; ++i) out.push_back(r8(a + i));
  return out;
}

void Machine::quiet(std::initializer_list<u32> addrs) {
  for (const u32 a : addrs) stub(a);
}

// The constructor does not do this, so a test that expects code to carry on after a failed
// assertion must ask for it before the run.
void Machine::returning_assert() { stub(g::assert_); }

// Picks the FIFO words out of the text log of device accesses, starting where the previous call
// stopped. With 5 entries in the log and fifo_seen_ at 2, it looks at entries 2, 3 and 4 and moves
// the position to 5; a second call straight after returns an empty list.
std::vector<u32> Machine::fifo() {
  std::vector<u32> out;
  const std::vector<std::string>& log = fixture().mmio_log;
  // This must match the log's wording exactly, "write CC008000 4 " with upper-case digits. If the
  // format of the log changes, nothing matches and the result is empty without any error. The
  // prefix is 17 characters long, so the value is parsed from index 17 as hexadecimal.
  const std::string prefix = fmt::format("write {:08X} 4 ", kFifo);
  for (std::size_t i = fifo_seen_; i < log.size(); ++i)
    if (log[i].starts_with(prefix)) out.push_back(u32(std::stoul(log[i].substr(prefix.size()), nullptr, 16)));
  // The position moves past all entries, also those that did not match, such as accesses to other
  // addresses or FIFO writes of another width. It counts entries, so the log must only grow
  // between calls: after a clear, new entries below the old count would be passed over.
  fifo_seen_ = log.size();
  return out;
}

// A copy of the bits and not a numeric conversion: 1.0f gives 0x3F800000, where a cast to u32
// would give 1.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }
// The word is handed over as an integer and never passes through a host float, where a signalling
// NaN could be quieted. 0x3F800000 gives 1.0.
f64 lfs(u32 b) { return ppc::single_to_double(b); }

// Keeps the matching stores in their order, repeats included. Each string must begin with the
// address as eight hexadecimal digits; std::stoul throws if there are no digits to read.
std::vector<std::string> on_stack(const std::vector<std::string>& stores) {
  std::vector<std::string> out;
  for (const std::string& s : stores) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // The window is the 64 KiB below the stack top and the 8 bytes from it upwards. The upper part
    // is needed because a PowerPC function saves its link register 4 bytes above its caller's
    // stack pointer, which is kStackTop + 4 for a function entered with r1 at the top. Only the
    // start address of a store is tested, not its end.
    if (a >= testing::kStackTop - 0x10000 && a < testing::kStackTop + 8) out.push_back(s);
  }
  return out;
}

// Joins only neighbours in the list that run upwards without a gap. A store of 3F800000 at
// 0x80001000 followed by one of 00000000 at 0x80001004 becomes a single entry at 0x80001000 with
// the data 3F80000000000000. The same two stores in the opposite order stay apart, as do
// overlapping stores and repeated stores to one address, so the order of the stores still shows in
// a comparison.
std::vector<std::string> coalesce(const std::vector<std::string>& stores) {
  std::vector<std::string> out;
  u32 end = 0;
  for (const std::string& s : stores) {
    const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // The data starts after the eight address digits and two separating characters, and must be
    // bare hexadecimal digits, because its length gives the size of the store.
    const std::string data = s.substr(10);
    // The test for an empty list is needed because end starts at 0: a first store at address 0
    // would otherwise count as a continuation and reach for out.back() when there is none.
    if (!out.empty() && a == end)
      out.back() += data;
    else
      out.push_back(s);
    // Two digits make one byte, so eight digits at 0x80001000 put end at 0x80001004. It is taken
    // from the latest store alone, joined or not, which lets a run of any number of stores grow
    // into one entry.
    end = a + u32(data.size() / 2);
  }
  return out;
}

}  // namespace korv::game::sub12
