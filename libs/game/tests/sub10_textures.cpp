#include "sub10_textures.h"

#include <fmt/format.h>

namespace korv::game::sub10 {

namespace {

const std::vector<CallSites>& texture_call_sites() {
  using namespace tx;
  using namespace gx;
  using namespace eng;
  // A row names a calling function and then its callees. The table is built on the first call and
  // shared by reference with the machines constructed later, so it must stay constant.
  static const std::vector<CallSites> sites{
      {TUL_TObjRemoveAnimAll, {TUL_AObjRemove}},
      {TUL_TObjAddAnim, {TUL_AObjRemove, TUL_AObjLoadDesc, TUL_TlutRemove, TUL_Free, TUL_MemAlloc, TUL_TlutLoadDesc}},
      {TUL_TObjAddAnimAll, {TUL_TObjAddAnim}},
      {TUL_TObjReqAnimAllByFlags, {TUL_AObjReqAnim}},
      {TUL_TObjReqAnim, {TUL_AObjReqAnim}},
      {TUL_TObjReqAnimAll, {TUL_AObjReqAnim}},
      {TObjUpdateFunc, {assert_}},
      {TUL_TObjAnim, {TUL_AObjInterpretAnim}},
      {TUL_TObjAnimAll, {TUL_AObjInterpretAnim}},
      {TObjLoad, {TUL_TObjLoadDesc, TUL_TlutLoadDesc, TUL_TObjTevLoadDesc, memcpy}},
      {TUL_TObjLoadDesc, {tulSearchClassInfo, tulNew, assert_, TUL_TObjAlloc}},
      {TUL_TlutLoadDesc, {TUL_TlutAlloc, memcpy}},
      {TUL_TObjTevLoadDesc, {TUL_TObjTevAlloc, memcpy}},
      {TUL_TexMapID2PTTexMtx, {TUL_Vozaz}},
      {MakeTextureMtx, {assert_, PSMTXTrans, TUL_MkRotationMtx, PSMTXConcat, PSMTXScale, PSMTXConcat}},
      {TObjSetupMtx,
       {GXLoadTexMtxImm, TUL_LObjGetCurrentByType, TUL_CObjGetCurrent, assert_, TUL_LObjGetLightVector, PSMTXMultVecSR,
        PSVECNormalize, TUL_CObjGetCurrent, TUL_CObjGetInvViewingMtxPtrDirect, PSMTXConcat}},  // highlight, projection
      {TUL_TObjSetupTextureCoordGen, {GXSetTexCoordGen2, 0x803653E4, TUL_TexCoordID2TexGenSrc}},
      {TUL_TObjSetupVolatileTev, {st::TUL_StateAssignTev, st::TUL_SetupTevStage}},
      {MakeColorGenTExp,
       {at::TUL_TExpCnst, at::TUL_TExpTev, at::TUL_TExpOrder, at::TUL_TExpColorOp, at::TUL_TExpColorIn,
        at::TUL_TExpAlphaOp, at::TUL_TExpAlphaIn, assert_}},
      {TObjMakeTExp,
       {at::TUL_TExpTev, MakeColorGenTExp, at::TUL_TExpOrder, at::TUL_TExpCnst, at::TUL_TExpColorOp,
        at::TUL_TExpColorIn, at::TUL_TExpAlphaOp, at::TUL_TExpAlphaIn, assert_}},
      {TUL_TObjAssignResources, {TUL_Index2TexMap, TUL_Vozaz, TUL_Index2TexCoord}},
      {TUL_TObjSetup,
       {TUL_TObjAssignResources, st::TUL_StateRegisterTexGen, TUL_Index2TexCoord, TObjSetupMtx, assert_,
        GXInitTexObj, GXInitTlutObj, GXLoadTlut, GXInitTexObjCI, GXInitTexObjLOD, GXLoadTexObj}},
      {TUL_TGTex2Index, {assert_}},
      {TUL_TexCoordID2TexGenSrc, {assert_}},
      {TUL_TexCoord2Index, {assert_}},
      {TUL_Index2TexCoord, {assert_}},
      {TUL_TexMtx2Index, {TUL_Vozaz}},
      {TUL_Index2TexMtx, {OSReport, TUL_Vozaz}},
      {TUL_Index2TexMap, {assert_}},
      {TUL_TexMap2Index, {assert_}},
      {TUL_TObjAlloc, {tulNew, assert_}},
      {TUL_TlutAlloc, {tulAllocMemPiece, assert_, at::memset}},
      {TUL_TlutRemove, {tulFreeMemPiece}},
      {TUL_TObjTevAlloc, {tulAllocMemPiece, assert_, at::memset}},
      {TUL_ImageDescAlloc, {tulAllocMemPiece, assert_, at::memset}},
      {TUL_ImageDescFree, {tulFreeMemPiece}},
      {TUL_ImageDescCopyFromEFB,
       {GXSetTexCopySrc, GXSetTexCopyDst, st::TUL_StateSetZMode, GXCopyTex, GXPixModeSync, GXInvalidateTexAll}},
      {TObjRelease, {TUL_AObjRemove, tulFreeMemPiece, tulFreeMemPiece, tulFreeMemPiece, TUL_Free}},
      {TObjInfoInit, {tulInitClassInfo}},
  };
  return sites;
}

}  // namespace

TextureMachine::TextureMachine() {
  load_tev_compiler_code(m.cpu());
  put_tev_compiler_data(m.cpu());
  plant_calls(m.cpu(), texture_call_sites());
  sub8::Engine& e = m.engine();
  stub_pieces(e);
  for (const u32 f : {eng::TUL_AObjRemove, eng::TUL_AObjLoadDesc, eng::TUL_AObjReqAnim, eng::TUL_AObjInterpretAnim,
                      eng::tulInitClassInfo, eng::TUL_MkRotationMtx, st::TUL_StateRegisterTexGen,
                      st::TUL_StateAssignTev, st::TUL_SetupTevStage, st::TUL_StateSetZMode, tx::TUL_LObjGetLightVector,
                      eng::TUL_CObjGetInvViewingMtxPtrDirect})
    e.stub(f);
  e.stub(kTexRelease, [this](rt::Cpu& c) { slots.push_back(fmt::format("release {:#x}", c.regs.gpr[3])); });
  e.stub(kTexDestroy, [this](rt::Cpu& c) { slots.push_back(fmt::format("destroy {:#x}", c.regs.gpr[3])); });
  e.stub(kTexMakeMtx, [this](rt::Cpu& c) { slots.push_back(fmt::format("make_mtx {:#x}", c.regs.gpr[3])); });
  // Class slots by offset: 0x30 release, 0x34 destroy, 0x3C make_mtx, 0x44 make_texp. The last is
  // the unit's real function, so building expressions through the class runs the code under test.
  m.w32(kTexClass + 0x30, kTexRelease);
  m.w32(kTexClass + 0x34, kTexDestroy);
  m.w32(kTexClass + 0x3C, kTexMakeMtx);
  m.w32(kTexClass + 0x44, tx::TObjMakeTExp);
  // The colour generator's jump table over the input codes 0x80..0x88.
  u32 at = 0x804057C0;
  // One word per code, so code 0x80 + i finds its target at 0x804057C0 + 4 * i, and the last,
  // 0x88, at 0x804057E0. The order of the list is the order of the codes, and the targets lie
  // inside MakeColorGenTExp.
  for (const u32 target : {0x8035F854, 0x8035F85C, 0x8035F864, 0x8035F86C, 0x8035F874, 0x8035F87C, 0x8035F888,
                           0x8035F890, 0x8035F89C}) {
    m.w32(at, target);
    at += 4;
  }
}

u32 TextureMachine::texture(u32 addr, u32 flags, u32 map_id, u32 next) {
  // Clears the 43 words from 0 to 0xA8, which includes the coordinate at 0xA4, so a record written
  // again at the same address carries nothing over.
  for (u32 i = 0; i < 0xAC; i += 4) m.w32(addr + i, 0);
  m.w32(addr, kTexClass);
  m.w32(addr + 0x08, next);
  m.w32(addr + 0x0C, map_id);
  m.w32(addr + 0x4C, flags);
  // 255 means that no palette is picked from the texture's palette table. A zero left here would
  // be a valid index and send the set-up to the table instead of the texture's own palette.
  m.w8(addr + 0x70, 255);
  return addr;
}

std::string TextureMachine::vozaz_of(u32 line, u32 message) {
  return fmt::format("TUL_Vozaz({:#010x}, {}, {:#010x})", tx::kFile, line, message);
}

}  // namespace korv::game::sub10
