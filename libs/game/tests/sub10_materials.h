/*
 * Supplies the guest addresses and the fixture that the material tests share. A test builds a
 * MaterialMachine, lays out guest records through its m member, calls a function by its address
 * constant, and compares the result, the stores or the calls that were made.
 */
#pragma once
// The material unit on the render machine, with the TEV expression unit's
// ports and guest code (materials build their expressions through them),
// the stand-in piece heap, and the guest addresses of both.
#include "sub10_render.h"
#include "sub10_tev.h"

namespace korv::game::sub10 {

namespace mo {
inline constexpr u32 TUL_MObjSetCurrent = 0x80362D30, TUL_MObjSetFlags = 0x80362D38, TUL_MObjClearFlags = 0x80362D50,
                     TUL_MObjRemoveAnimByFlags = 0x80362D68, TUL_MObjAddAnim = 0x80362DC8,
                     TUL_MObjReqAnimByFlags = 0x80362E30, TUL_MObjReqAnim = 0x80362E98, MObjUpdateFunc = 0x80362EEC,
                     TUL_MObjAnim = 0x803630FC, MObjLoad = 0x80363144, TUL_MObjLoadDesc = 0x803631E4,
                     MObjMakeTExp = 0x80363284, TUL_MObjCompileTev = 0x8036388C, MObjSetupTev = 0x803639AC,
                     TUL_MObjSetup = 0x80363A24, TUL_MObjUnset = 0x80363B68, TUL_MObjSetToonTextureImage = 0x80363B8C,
                     TUL_MObjSetDiffuseColor = 0x80363C10, TUL_MObjSetAlpha = 0x80363C2C, TUL_MObjGetTObj = 0x80363C38,
                     TUL_MObjRemove = 0x80363C50, TUL_MObjAlloc = 0x80363CA4, TUL_MaterialAlloc = 0x80363D00,
                     TUL_MObjAddShadowTexture = 0x80363D60, TUL_MObjDeleteShadowTexture = 0x80363DC4,
                     MObjRelease = 0x80363E28, MObjAmnesia = 0x80363EC4, MObjInfoInit = 0x80363F28;
// kDefaultClass, kCurrentMObj, kToon and kShadows are single guest words that hold a pointer,
// while tulMObj and kToonDesc are the records themselves. A zero in kDefaultClass makes
// TUL_MObjAlloc fall back to tulMObj.
inline constexpr u32 tulMObj = 0x80405E28, tulClass = 0x80407590, kDefaultClass = 0x804D7618,
                     kCurrentMObj = 0x804D761C, kToon = 0x804D7620, kShadows = 0x804D7624, kToonDesc = 0x80405EE4,
                     kFile = 0x804D5CE0;
}  // namespace mo

// Texture-unit functions the materials call.
namespace to {
inline constexpr u32 TUL_TObjRemoveAnimAll = 0x8035E560, TUL_TObjAddAnimAll = 0x8035E708,
                     TUL_TObjReqAnimAllByFlags = 0x8035E760, TUL_TObjAnimAll = 0x8035EBA0,
                     TUL_TObjLoadDesc = 0x8035ED28, TUL_TObjSetupTextureCoordGen = 0x8035F418,
                     TUL_TObjSetupVolatileTev = 0x8035F6B4, TUL_TObjAssignResources = 0x803606F0,
                     TUL_TObjSetup = 0x80360950, TUL_TObjRemoveAll = 0x80361100;
}  // namespace to

// The initialiser of m runs before the constructor's body, which already needs its CPU and engine.
struct MaterialMachine {
  MaterialMachine();
  RenderMachine m{{"tulcore/baselib/mobj", "tulcore/baselib/texp"}};
  // Gives the text to compare with stop_of when a material function should halt on an assertion.
  // The expression is passed as a guest address, not as a host string.
  std::string assert_of(u32 line, u32 expression) { return sub8::assert_text(mo::kFile, line, expression); }
};

}  // namespace korv::game::sub10
