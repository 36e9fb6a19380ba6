#include "sub11_jobj.h"

// Stays at global scope: inside korv::game::sub11_tests the same line would declare a different
// function. Only JobjBench loads this code; JobjFixture makes do with returns and planted calls.
const korv::testing::GuestCode& guest_code_sub11_jobj();

namespace korv::game::sub11_tests {

namespace {

// The calls of each function in the order of its steps (several sites of a
// target where its steps call it from several places), and its calls
// through a pointer.
void plant_jobj_sites(JobjFixture& f) {
  using namespace jobj;
  // The order within a list matters as much as its contents, since tests compare return offsets.
  // In JObjAnimAll, for example, entry n (from 0) returns to offset 12 + 4n, so the second check,
  // entry 4, returns to 28. An entry added or moved shifts the offsets of those after it.
  const u32 as = a::__assert, dirty = TUL_JObjSetMtxDirtySub, setup = TUL_JObjSetupMatrixSub;
  f.plant_sites(TUL_JObjCheckDepend, {as, as, as});
  f.plant_sites(JObjResetRST, {as, dirty, dirty, as});
  f.plant_sites(TUL_JObjResetRST, {JObjResetRST, JObjResetRST, JObjResetRST, TUL_JObjResetRST});
  f.plant_sites(TUL_JObjWalkTree0, {as, as, TUL_JObjWalkTree0}, 2);
  f.plant_sites(TUL_JObjWalkTree, {as, TUL_JObjWalkTree0}, 2);
  f.plant_sites(TUL_JObjMakeMatrix, {as, setup, a::TUL_VecAlloc, a::TUL_VecFree, a::TUL_VecAlloc, a::TUL_MtxSRTQuat,
                                     a::TUL_MtxSRT, a::PSMTXConcat, as, setup, a::PSMTXMultVec},
                1);
  f.plant_sites(TUL_JObjRemoveAnimByFlags, {a::TUL_AObjRemove, TUL_DObjRemoveAnimAllByFlags,
                                            a::TUL_RObjRemoveAnimAllByFlags});
  // The same target stands here twice because the first site clears the joint handed in and the
  // second clears each child; the last entry is the recursion below a child. With a single entry
  // the two uses could not be told apart by their return offsets.
  f.plant_sites(TUL_JObjRemoveAnimAllByFlags, {TUL_JObjRemoveAnimByFlags, TUL_JObjRemoveAnimByFlags,
                                               TUL_JObjRemoveAnimAllByFlags});
  f.plant_sites(TUL_JObjRemoveAnim, {a::TUL_AObjRemove, TUL_DObjRemoveAnimAllByFlags, a::TUL_RObjRemoveAnimAllByFlags});
  f.plant_sites(TUL_JObjRemoveAnimAll, {TUL_JObjRemoveAnimAllByFlags});
  f.plant_sites(TUL_JObjReqAnimByFlags, {a::TUL_AObjReqAnim, TUL_DObjReqAnimAllByFlags, a::TUL_RObjReqAnimAllByFlags});
  f.plant_sites(TUL_JObjReqAnimAllByFlags, {a::TUL_AObjReqAnim, TUL_DObjReqAnimAllByFlags, a::TUL_RObjReqAnimAllByFlags,
                                            TUL_JObjReqAnimByFlags, TUL_JObjReqAnimAllByFlags});
  f.plant_sites(TUL_JObjReqAnimAll, {TUL_JObjReqAnimByFlags, TUL_JObjReqAnimAllByFlags});
  f.plant_sites(TUL_JObjReqAnim, {a::TUL_AObjReqAnim, TUL_DObjReqAnimAllByFlags, a::TUL_RObjReqAnimAllByFlags});
  // JObjSortAnim has no entry here because the one-joint form moves the track inline. The tree
  // form below does call it for the joints it handles itself.
  f.plant_sites(TUL_JObjAddAnim, {a::TUL_AObjRemove, a::TUL_AObjLoadDesc, a::TUL_RObjAddAnimAll, TUL_JObjSetFlags,
                                  TUL_JObjClearFlags, TUL_DObjAddAnimAll});
  f.plant_sites(TUL_JObjAddAnimAll, {a::TUL_AObjRemove, a::TUL_AObjLoadDesc, JObjSortAnim, a::TUL_RObjAddAnimAll,
                                     TUL_JObjSetFlags, TUL_JObjClearFlags, TUL_DObjAddAnimAll, TUL_JObjAddAnim,
                                     TUL_JObjAddAnimAll});
  f.plant_sites(JObjUpdateFunc, {as, as, as, as, as, as, as, as, as, as, as, as, as, as, as, as, as, as, as, as,
                                 dirty, dirty, dirty, dirty, dirty, dirty, dirty, dirty, dirty, dirty, dirty, dirty,
                                 a::TUL_RObjGetByType, a::splArcLengthPoint, TUL_JObjClearFlagsAll,
                                 TUL_JObjSetFlagsAll, TUL_JObjClearFlags, TUL_JObjSetFlags, a::TUL_MtxInverseConcat,
                                 a::PSMTXCopy, a::TUL_MtxGetTranslate, a::TUL_MtxGetRotation, a::TUL_MtxGetScale},
                6);
  const u32 check = TUL_JObjCheckDepend, interp = a::TUL_AObjInterpretAnim, robj = a::TUL_RObjAnimAll,
            dobj = TUL_DObjAnimAll;
  f.plant_sites(TUL_JObjAnim, {check, interp, robj, dobj});
  // Entries 0 to 3 are the step of the joint handed in, entries 4 to 7 the step of a child, and
  // the last is the recursion into that child's own children.
  f.plant_sites(JObjAnimAll, {check, interp, robj, dobj, check, interp, robj, dobj, JObjAnimAll});
  // The two end callbacks bracket the whole walk. The recursion goes to JObjAnimAll and not back
  // to this function, which is why they run once per tree however deep it is.
  f.plant_sites(TUL_JObjAnimAll, {a::TUL_AObjInitEndCallBack, check, interp, robj, dobj, JObjAnimAll,
                                  a::TUL_AObjInvokeCallBacks});
  f.plant_sites(TUL_JObjDispAll, {as, setup, as, setup, a::PSMTXInverse, a::PSMTXConcat, a::TUL_CObjGetCurrent, as,
                                  a::PSMTXConcat, TUL_JObjDispAll, TUL_JObjDisp, TUL_JObjDispAll});
  f.plant_sites(TUL_JObjSetDefaultClass, {a::tulIsDescendantOf, as});
  f.plant_sites(JObjLoad,
                {a::tulSearchClassInfo, a::tulNew, as, TUL_JObjAlloc, TUL_JObjAlloc, a::tulSearchClassInfo, a::tulNew,
                 as, TUL_JObjAlloc, TUL_JObjAlloc, TUL_DObjLoadDesc, a::TUL_RObjLoadDesc, a::PSMTXIdentity,
                 a::TUL_MtxAlloc, a::memcpy, a::TUL_IDInsertToTable},
                2);
  f.plant_sites(TUL_JObjLoadJoint, {a::tulSearchClassInfo, a::tulNew, as, TUL_JObjAlloc, TUL_JObjResolveRefsAll}, 1);
  f.plant_sites(TUL_JObjResolveRefs, {a::TUL_RObjResolveRefsAll, TUL_JObjUnref, a::TUL_IDGetDataFromTable, as, as,
                                      TUL_DObjResolveRefsAll});
  f.plant_sites(TUL_JObjResolveRefsAll, {a::TUL_RObjResolveRefsAll, TUL_JObjUnref, a::TUL_IDGetDataFromTable, as, as,
                                         TUL_DObjResolveRefsAll, TUL_JObjResolveRefs, TUL_JObjResolveRefsAll});
  f.plant_sites(TUL_JObjUnref, {as}, 5);
  // This function makes no call to a fixed address, so the list is empty and only its two calls
  // through a pointer are planted.
  f.plant_sites(TUL_JObjUnrefThis, {}, 2);
  f.plant_sites(TUL_JObjRemove, {as, TUL_JObjGetPrev, as}, 5);
  f.plant_sites(TUL_JObjRemoveAll, {TUL_JObjGetPrev, as}, 5);
  f.plant_sites(TUL_JObjAddChild, {a::OSReport, as, a::OSReport, as, as, as});
  f.plant_sites(TUL_JObjReparent, {TUL_JObjGetPrev, as, TUL_JObjAddChild});
  f.plant_sites(TUL_JObjAddNext, {TUL_JObjGetPrev, as, RecalcParentTrspBits, TUL_JObjAddChild});
  f.plant_sites(TUL_JObjGetPrev, {a::TUL_Vozaz});
  f.plant_sites(TUL_JObjSetFlags, {as, dirty, dirty});
  f.plant_sites(TUL_JObjSetFlagsAll, {as, dirty, as, dirty, as, dirty, TUL_JObjSetFlagsAll});
  f.plant_sites(TUL_JObjClearFlags, {as, dirty, dirty});
  f.plant_sites(TUL_JObjClearFlagsAll, {as, dirty, as, dirty, as, dirty, TUL_JObjClearFlagsAll});
  f.plant_sites(TUL_JObjAlloc, {a::tulNew, as});
  f.plant_sites(TUL_JObjSetCurrent, {as, as}, 5);
  f.plant_sites(resolveIKJoint1,
                {a::TUL_RObjGetByType, as, a::TUL_RObjGetByType, as, a::TUL_RObjGetByType, as, a::TUL_RObjGetByType,
                 a::TUL_RObjUpdateAll, as, a::TUL_MtxGetTranslate, a::TUL_RObjGetGlobalPosition, a::PSVECSubtract,
                 a::PSVECDotProduct, a::TUL_RObjGetGlobalPosition, a::PSVECSubtract, a::PSMTXRotAxisRad,
                 a::PSMTXMultVec, a::PSVECCrossProduct, a::PSVECCrossProduct, a::PSVECCrossProduct,
                 a::PSVECCrossProduct, a::PSVECDotProduct, a::PSVECScale, a::PSVECDotProduct, a::PSVECScale,
                 a::PSVECScale, a::PSVECScale, a::PSVECScale, a::PSVECAdd, a::PSVECDotProduct, a::PSVECScale,
                 a::PSVECCrossProduct},
                2);
  f.plant_sites(resolveIKJoint2,
                {as, a::TUL_RObjGetByType, a::PSVECDotProduct, a::PSVECScale, a::TUL_RObjGetByType, as, a::PSVECScale,
                 a::PSVECAdd, a::PSVECSubtract, a::PSVECDotProduct, a::PSVECScale, a::TUL_RObjGetByType,
                 a::TUL_RObjGetByType, a::TUL_RObjGetByType, as, a::PSVECNormalize, a::PSVECDotProduct, a::acosf,
                 a::PSMTXRotAxisRad, a::PSMTXMultVec, a::PSVECCrossProduct, a::PSVECDotProduct, a::PSVECScale,
                 a::PSVECCrossProduct});
  f.plant_sites(TUL_JObjSetupMatrixSub, {resolveIKJoint1, resolveIKJoint2, a::TUL_RObjGetByType, a::PSVECDotProduct,
                                         a::PSVECScale, a::PSVECScale, a::PSVECAdd, a::TUL_RObjUpdateAll, as},
                3);
  f.plant_sites(TUL_JObjSetMtxDirtySub, {as, as, dirty});
  f.plant_sites(JObjInit, {}, 1);
  f.plant_sites(JObjReleaseChild, {TUL_JObjRemoveAll, TUL_JObjGetPrev, as, RecalcParentTrspBits, TUL_JObjAddChild,
                                   TUL_DObjRemoveAll, a::TUL_RObjRemoveAll, a::TUL_AObjRemove, as},
                5);
  f.plant_sites(JObjRelease, {a::TUL_IDGetDataFromTable, a::TUL_IDRemoveByIDFromTable, a::TUL_VecFree, a::TUL_MtxFree},
                2);
  f.plant_sites(JObjAmnesia, {}, 1);
  f.plant_sites(JObjInfoInit, {a::tulInitClassInfo});
}

}  // namespace

// The fill covers the unit from 0x8036EC10 up to 0x803738A0, so it has to come before the
// planting, or it would overwrite the planted calls.
JobjFixture::JobjFixture(bool stops) : Sub11Fixture({kJobjUnit}) {
  fill_blr(jobj::TUL_JObjCheckDepend, jobj::kUnitEnd);
  plant_jobj_sites(*this);
  // With the stops, nothing after a failed assert is reached. Without them the port runs on, and a
  // test can record what it does next.
  if (stops) stub_stops();
  else stub_all({a::__assert, a::TUL_Vozaz});
  // The highest slot used is release_child at offset 0x4C; its word ends at 0x50, which gives the
  // size of the record.
  joint_class = alloc(0x50);
  for (const u32 fn : {slot::release, slot::destroy, slot::load, slot::make_mtx, slot::make_pmtx, slot::disp,
                       slot::release_child}) {
    set_u32(joint_class + (fn & 0xFF), fn);
    // The effect is looked up at the time of the call, so a test may set or change slot_effects
    // after construction. The closure keeps `this`, so the fixture must stay where it was built.
    stub(fn, [this, fn](rt::Cpu& c) {
      if (const auto it = slot_effects.find(fn); it != slot_effects.end()) it->second(c);
    });
  }
}

u32 JobjFixture::joint(u32 flags) { return new_joint(*this, joint_class, flags); }

void JobjFixture::adopt(u32 parent, std::initializer_list<u32> children) { adopt_children(*this, parent, children); }

JobjBench::JobjBench(u32 make_matrix) {
  load(guest_code_sub11_jobj());
  register_unit(kJobjUnit);
  for (const char* unit : {"vessark/mtx/mtx", "vessark/mtx/mtxvec", "vessark/mtx/vec"}) register_unit(unit);
  joint_class = alloc(0x50);
  // Offset 0x40 is the slot that slot::make_mtx fills in the port fixture. It is the only slot
  // written here, so a scene that goes through another one has to set it first.
  set_u32(joint_class + 0x40, make_matrix);
}

u32 JobjBench::joint(u32 flags) { return new_joint(*this, joint_class, flags); }

void JobjBench::adopt(u32 parent, std::initializer_list<u32> children) { adopt_children(*this, parent, children); }

void JobjBench::set_vec(u32 addr, f32 x, f32 y, f32 z) {
  set_f32(addr, x);
  set_f32(addr + 4, y);
  set_f32(addr + 8, z);
}

// Writes the values to consecutive words in the order given, so value n lands at addr + 4n and
// twelve values fill 0x30 bytes. The length is not checked: a shorter list leaves the remaining
// words as they were.
void JobjBench::set_mtx(u32 addr, std::initializer_list<f32> values) {
  u32 at = addr;
  for (const f32 v : values) {
    set_f32(at, v);
    at += 4;
  }
}

}  // namespace korv::game::sub11_tests
