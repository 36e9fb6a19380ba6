#pragma once
// What the joint tests share: the unit's guest addresses and globals, a
// joint class whose slots are recording stand-ins, and a port fixture with
// the unit registered, the engine's stops, the calls of every function of
// the unit planted in its guest code, and joints built in its arena.
#include <functional>
#include <initializer_list>
#include <map>

#include "sub11_fixture.h"

namespace korv::game::sub11_tests {

namespace jobj {
constexpr u32 TUL_JObjCheckDepend = 0x8036EC10;
constexpr u32 JObjResetRST = 0x8036ED3C;
constexpr u32 TUL_JObjResetRST = 0x8036EE10;
constexpr u32 TUL_JObjWalkTree0 = 0x8036EFAC;
constexpr u32 TUL_JObjWalkTree = 0x8036F0F0;
constexpr u32 TUL_JObjMakeMatrix = 0x8036F1F8;
constexpr u32 TUL_JObjRemoveAnimByFlags = 0x8036F4C8;
constexpr u32 TUL_JObjRemoveAnimAllByFlags = 0x8036F550;
constexpr u32 TUL_JObjRemoveAnim = 0x8036F644;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimByFlags = 0x8036F718;
constexpr u32 TUL_JObjReqAnimAllByFlags = 0x8036F7B0;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 JObjSortAnim = 0x8036F9B8;
constexpr u32 TUL_JObjAddAnim = 0x8036FA10;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 JObjUpdateFunc = 0x8036FDC0;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 JObjAnimAll = 0x803707F8;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjSetDefaultClass = 0x80370B90;
constexpr u32 JObjLoad = 0x80370BEC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjResolveRefs = 0x80370EEC;
constexpr u32 TUL_JObjResolveRefsAll = 0x80370FF4;
constexpr u32 TUL_JObjUnref = 0x8037115C;
constexpr u32 TUL_JObjUnrefThis = 0x803712C0;
constexpr u32 TUL_JObjRemove = 0x80371370;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 RecalcParentTrspBits = 0x80371750;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjReparent = 0x803718F4;
constexpr u32 TUL_JObjAddNext = 0x80371A04;
constexpr u32 TUL_JObjGetPrev = 0x80371B60;
constexpr u32 TUL_JObjGetDObj = 0x80371BEC;
constexpr u32 TUL_JObjAddDObj = 0x80371C24;
constexpr u32 TUL_JObjPrependRObj = 0x80371C68;
constexpr u32 TUL_JObjDeleteRObj = 0x80371C98;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjAlloc = 0x8037210C;
constexpr u32 TUL_JObjSetCurrent = 0x80372168;
constexpr u32 TUL_JObjGetCurrent = 0x80372314;
constexpr u32 resolveIKJoint1 = 0x8037231C;
constexpr u32 resolveIKJoint2 = 0x80372B08;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_JObjSetDPtclCallback = 0x80373404;
constexpr u32 JObjInit = 0x8037340C;
constexpr u32 JObjReleaseChild = 0x80373470;
constexpr u32 JObjRelease = 0x803736F8;
constexpr u32 JObjAmnesia = 0x80373790;
constexpr u32 JObjInfoInit = 0x803737F4;
constexpr u32 kUnitEnd = 0x803738A0;
// Callees of other units.
constexpr u32 TUL_DObjRemoveAnimAllByFlags = 0x8035DE08;
constexpr u32 TUL_DObjAddAnimAll = 0x8035DEA0;
constexpr u32 TUL_DObjReqAnimAllByFlags = 0x8035DF58;
constexpr u32 TUL_DObjAnimAll = 0x8035E04C;
constexpr u32 TUL_DObjLoadDesc = 0x8035E1B4;
constexpr u32 TUL_DObjRemoveAll = 0x8035E24C;
constexpr u32 TUL_DObjResolveRefsAll = 0x8035E31C;
constexpr u32 TUL_JObjMakePositionMtx = 0x803740E8;
constexpr u32 TUL_JObjDispSub = 0x803743B8;
constexpr u32 TUL_JObjDisp = 0x803749B0;
// Data.
constexpr u32 tulJObj = 0x80406708;
constexpr u32 tulJObj_parent = 0x8040671C;  // tulJObj + 0x14
constexpr u32 kHandlers = 0x804067AC;       // JObjUpdateFunc's table
constexpr u32 default_class = 0x804D7680;
constexpr u32 ufc_callbacks = 0x804D7684;
constexpr u32 dptcl_callback = 0x804D7688;
constexpr u32 jsound_callback = 0x804D768C;
constexpr u32 ptcltgt_callback = 0x804D7690;
constexpr u32 current_jobj = 0x804D7694;
constexpr u32 kFile = 0x804D5DB0;       // assertion file of most joint functions
constexpr u32 kMtxFile = 0x804D5DA0;    // of the matrix functions
constexpr u32 kRefFile = 0x804068E4;    // of the reference counts
}  // namespace jobj

inline constexpr const char* kJobjUnit = "tulcore/baselib/jobj";

// The slot functions of the fixture's joint class.
namespace slot {
constexpr u32 release = 0x80530030;
constexpr u32 destroy = 0x80530034;
constexpr u32 load = 0x8053003C;
constexpr u32 make_mtx = 0x80530040;
constexpr u32 make_pmtx = 0x80530044;
constexpr u32 disp = 0x80530048;
constexpr u32 release_child = 0x8053004C;
}  // namespace slot

class JobjFixture : public Sub11Fixture {
 public:
  // With `stops`, the engine's assert and vozaz stop the run; without, they
  // are recording stand-ins that return.
  explicit JobjFixture(bool stops = true);
  // The class record whose slots are the stand-ins of `slot`, and what each
  // stand-in does besides recording its call.
  u32 joint_class = 0;
  std::map<u32, std::function<void(rt::Cpu&)>> slot_effects;
  // A joint of the fixture's class with these flags, zero elsewhere.
  u32 joint(u32 flags = 0);
  // Makes the children the child list of the parent, in order.
  void adopt(u32 parent, std::initializer_list<u32> children);
};

// A lockstep bench for the joint unit: its functions' guest code loaded, its
// ports and the matrix and vector library's registered, and joints of a
// class whose make-matrix slot is `make_matrix`.
class JobjBench : public Sub11Bench {
 public:
  explicit JobjBench(u32 make_matrix = jobj::TUL_JObjMakeMatrix);
  u32 joint_class = 0;
  u32 joint(u32 flags = 0);
  void adopt(u32 parent, std::initializer_list<u32> children);
  void set_vec(u32 addr, f32 x, f32 y, f32 z);
  void set_mtx(u32 addr, std::initializer_list<f32> values);
};

}  // namespace korv::game::sub11_tests
