#pragma once
// The light unit on the render machine: stand-ins for the one-way list cells,
// the class system, world positions and animation states, a class record for
// lights and world positions whose release and destroy slots record their
// calls, and writers of light records.
#include <string>
#include <vector>

#include "sub10_render.h"

namespace korv::game::sub10 {

namespace lo {
inline constexpr u32 TUL_LObjGetFlags = 0x8036539C, TUL_LObjSetFlags = 0x803653B4, TUL_LObjClearFlags = 0x803653CC,
                     TUL_LObjGetLightMaskDiffuse = 0x803653E4, TUL_LObjGetLightMaskAttnFunc = 0x803653EC,
                     TUL_LObjGetLightMaskAlpha = 0x803653F4, TUL_LObjGetLightMaskSpecular = 0x803653FC,
                     TUL_LObjGetNbActive = 0x80365404, TUL_LObjGetActiveByID = 0x8036540C,
                     TUL_LObjGetActiveByIndex = 0x80365458, LObjUpdateFunc = 0x80365488, TUL_LObjAnim = 0x80365620,
                     TUL_LObjAnimAll = 0x80365678, TUL_LObjReqAnimAll = 0x803656F8,
                     TUL_LObjGetLightVector = 0x80365778, TUL_LObjSetup = 0x80365820,
                     TUL_LObjSetupSpecularInit = 0x8036597C, setup_spec_lightobj = 0x80365AC4,
                     setup_point_lightobj = 0x80365C50, setup_spot_lightobj = 0x80365D6C,
                     TUL_LObjSetupInit = 0x80365F28, TUL_LObjAddCurrent = 0x803663B4,
                     TUL_LObjDeleteCurrent = 0x803664D4, TUL_LObjDeleteCurrentAll = 0x80366654,
                     TUL_LObjSetCurrentAll = 0x803667A8, TUL_LObj_803668EC = 0x803668EC,
                     TUL_LObjGetCurrentByType = 0x80366A44, TUL_LightID2Index = 0x80366A78,
                     TUL_Index2LightID = 0x80366B64, TUL_LObjRemoveAll = 0x80366BD4, TUL_LObjSetColor = 0x80366CA4,
                     TUL_LObjGetColor = 0x80366CB0, TUL_LObjSetSpot = 0x80366CBC, TUL_LObjSetDistAttn = 0x80366CD0,
                     TUL_LObjSetPosition = 0x80366CE8, TUL_LObjGetPosition = 0x80366D70,
                     TUL_LObjSetInterest = 0x80366DB0, TUL_LObjGetInterest = 0x80366E38,
                     TUL_LObjGetPositionWObj = 0x80366E78, TUL_LObjGetInterestWObj = 0x80366E90,
                     LObjLoad = 0x80366EA8, TUL_LObjLoadDesc = 0x803672DC, TUL_LObjAddAnimAll = 0x803673D8,
                     LObjRelease = 0x803674B4, LObjAmnesia = 0x80367628, LObjInfoInit = 0x80367688;
}  // namespace lo

inline constexpr u32 kLightFile = 0x804D5D18;
inline constexpr u32 kCurrentLights = 0x804D763C, kActiveLights = 0x804C08B0, kNbActive = 0x804D7640,
                     kMaskDiffuse = 0x804D7644, kMaskSpecular = 0x804D7648, kMaskAttn = 0x804D764C,
                     kMaskAlpha = 0x804D7650, kLightDefaultClass = 0x804D7638, tulLObj = 0x804060C0,
                     tulObj = 0x804072A8;
// The class of the tests' objects: its release and destroy slots are
// stand-ins at these addresses.
inline constexpr u32 kClass = 0x80670000, kRelease = 0x80671000, kDestroy = 0x80671040;

struct LightMachine {
  LightMachine();
  RenderMachine m{{"tulcore/baselib/lobj"}};
  // A light record at addr: the tests' class, the given flags, priority and
  // reference count; everything else 0.
  u32 light(u32 addr, u16 flags, u16 priority = 0, u16 refs = 0);
  // An object of the tests' class (a world position) with a reference count.
  u32 object(u32 addr, u16 refs);
  // The releases and destroys so far, as "release 0x..." / "destroy 0x...".
  std::vector<std::string> releases;
  // The current-light list's lights, in order.
  std::vector<u32> current();
  u32 cells = 0x80690000;  // the next list cell
};

}  // namespace korv::game::sub10
