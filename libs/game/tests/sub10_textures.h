#pragma once
// The texture unit on the render machine, with the TEV expression unit's
// ports and guest code (textures add their stages through them), the
// stand-in piece heap, stand-ins for the engine functions it calls, the guest
// addresses, and a writer of texture records.
#include "sub10_materials.h"

namespace korv::game::sub10 {

namespace tx {
inline constexpr u32 TUL_TObjRemoveAnimAll = 0x8035E560, TUL_TObjAddAnim = 0x8035E5C0, TUL_TObjAddAnimAll = 0x8035E708,
                     TUL_TObjReqAnimAllByFlags = 0x8035E760, TUL_TObjReqAnim = 0x8035E7D4,
                     TUL_TObjReqAnimAll = 0x8035E800, TObjUpdateFunc = 0x8035E860, TUL_TObjAnim = 0x8035EB6C,
                     TUL_TObjAnimAll = 0x8035EBA0, TObjLoad = 0x8035EC08, TUL_TObjLoadDesc = 0x8035ED28,
                     TUL_TlutLoadDesc = 0x8035EDC0, TUL_TObjTevLoadDesc = 0x8035EE14,
                     _TUL_TObjGetCurrentByType = 0x8035EE68, TUL_TexMapID2PTTexMtx = 0x8035EEA4,
                     MakeTextureMtx = 0x8035EF38, TObjSetupMtx = 0x8035F0EC, TUL_TObjSetupTextureCoordGen = 0x8035F418,
                     TUL_TObjSetupVolatileTev = 0x8035F6B4, MakeColorGenTExp = 0x8035F7D0, TObjMakeTExp = 0x803600A0,
                     TUL_TObjAssignResources = 0x803606F0, TUL_TObjSetup = 0x80360950, TUL_TGTex2Index = 0x80360C38,
                     TUL_TexCoordID2TexGenSrc = 0x80360CCC, TUL_TexCoord2Index = 0x80360D54,
                     TUL_Index2TexCoord = 0x80360DE4, TUL_TexMtx2Index = 0x80360E74, TUL_Index2TexMtx = 0x80360F24,
                     TUL_Index2TexMap = 0x80360FE0, TUL_TexMap2Index = 0x80361070, TUL_TObjRemoveAll = 0x80361100,
                     TUL_TObjGetNext = 0x80361174, TUL_TObjAlloc = 0x8036118C, TUL_TObjFree = 0x803611E8,
                     TUL_TlutAlloc = 0x8036121C, TUL_TlutRemove = 0x80361274, TUL_TObjTevAlloc = 0x803612A0,
                     TUL_ImageDescAlloc = 0x803612F8, TUL_ImageDescFree = 0x80361350,
                     TUL_ImageDescCopyFromEFB = 0x80361374, TObjRelease = 0x8036142C, TObjAmnesia = 0x803614E8,
                     TObjInfoInit = 0x80361548;
inline constexpr u32 tulTObj = 0x80405570, tulObj = 0x804072A8, kDefaultClass = 0x804D75A8, kHead = 0x804D75AC,
                     kFile = 0x804D5C90, kDefaultLod = 0x80405804;
// Callees of other units.
inline constexpr u32 TUL_LObjGetLightVector = 0x80365778, TUL_LObjGetCurrentByType = 0x80366A44;
}  // namespace tx

// The tests' class for textures: its release, destroy and make_mtx slots are
// stand-ins; its make_texp slot is the unit's own TObjMakeTExp.
inline constexpr u32 kTexClass = 0x80670200, kTexRelease = 0x80671200, kTexDestroy = 0x80671240,
                     kTexMakeMtx = 0x80671280;

struct TextureMachine {
  TextureMachine();
  RenderMachine m{{"tulcore/baselib/tobj", "tulcore/baselib/texp"}};
  Nodes n{m.cpu()};
  std::vector<std::string> slots;  // the release and destroy stand-ins' calls
  // A texture at addr of the tests' class, zero elsewhere, with the flags,
  // map id and next given.
  u32 texture(u32 addr, u32 flags, u32 map_id = 0, u32 next = 0);
  std::string assert_of(u32 line, u32 expression) { return sub8::assert_text(tx::kFile, line, expression); }
  std::string vozaz_of(u32 line, u32 message);
};

}  // namespace korv::game::sub10
