#pragma once
// What the display-function tests share: the unit's guest addresses and
// globals, and a port fixture with the unit registered, the engine's stops,
// the calls of every function of the unit planted in its guest code, and
// joints and display objects of classes whose slots are recording stand-ins.
#include <initializer_list>

#include "sub11_fixture.h"

namespace korv::game::sub11_tests {

namespace disp {
constexpr u32 TUL_ZListInitAllocData = 0x803738A0;
constexpr u32 TUL_StateInitDirect = 0x803738D0;
constexpr u32 mkVBillBoardMtx = 0x80373964;
constexpr u32 mkHBillBoardMtx = 0x80373B90;
constexpr u32 mkBillBoardMtx = 0x80373E44;
constexpr u32 TUL_JObjMakePositionMtx = 0x803740E8;
constexpr u32 _TUL_mkEnvelopeModelNodeMtx = 0x803742AC;
constexpr u32 TUL_JObjDispSub = 0x803743B8;
constexpr u32 TUL_JObjDispDObj = 0x80374480;
constexpr u32 zlist_sort = 0x80374680;
constexpr u32 _TUL_ZListSort = 0x803747F8;
constexpr u32 _TUL_ZListDisp = 0x80374848;
constexpr u32 _TUL_ZListClear = 0x80374910;
constexpr u32 TUL_JObjDisp = 0x803749B0;
constexpr u32 TUL_JObjSetSPtclCallback = 0x80374A80;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_EraseRect = 0x80374AA0;
constexpr u32 _TUL_DispForgetMemory = 0x80374E14;
constexpr u32 kUnitEnd = 0x80374E48;
// Callees of other units.
constexpr u32 TUL_DObjSetCurrent = 0x8035DD98;
constexpr u32 TUL_ClearVtxDesc = 0x8036C244;
constexpr u32 TUL_PObjClearMtxMark = 0x8036E034;
constexpr u32 TUL_JObjSetCurrent = 0x80372168;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
// Data.
constexpr u32 sptcl_callback = 0x804D7698;
constexpr u32 zsort_listing = 0x804D769C;
constexpr u32 zsort_sorting = 0x804D76A0;
constexpr u32 zlist_top = 0x804D76A4;
constexpr u32 zlist_texedge_top = 0x804D76A8;
constexpr u32 zlist_texedge_nb = 0x804D76AC;
constexpr u32 zlist_xlu_top = 0x804D76B0;
constexpr u32 zlist_xlu_nb = 0x804D76B4;
constexpr u32 zlist_bottom = 0x804D5DDC;
constexpr u32 zlist_texedge_bottom = 0x804D5DE0;
constexpr u32 zlist_xlu_bottom = 0x804D5DE4;
constexpr u32 zlist_alloc_data = 0x804C0918;
constexpr u32 erase_color = 0x804D5DD8;
constexpr u32 current_jobj = 0x804D7694;
constexpr u32 kVozazFile = 0x80406B04;
}  // namespace disp

inline constexpr const char* kDisplayUnit = "tulcore/baselib/displayfunc";

// The slot functions of the fixture's joint and display-object classes.
namespace dslot {
constexpr u32 make_pmtx = 0x80550044;
constexpr u32 disp = 0x80550048;
constexpr u32 dobj_disp = 0x8055013C;
}  // namespace dslot

class DisplayFixture : public Sub11Fixture {
 public:
  DisplayFixture();
  u32 joint_class = 0, dobj_class = 0;
  // A joint of the fixture's class with these flags, zero elsewhere.
  u32 joint(u32 flags = 0);
  // A display object of the fixture's class with these flags.
  u32 dobj(u32 flags = 0);
  // The arguments r3 onward of each call to addr, n registers each.
  std::vector<std::vector<u32>> args_of(u32 addr, u32 n) const;
};

}  // namespace korv::game::sub11_tests
