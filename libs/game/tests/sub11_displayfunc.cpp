/*
 * Builds the fixture on which the display-function tests run the unit in guest memory. The
 * constructor fills the unit's address range with plain returns, then plants the calls of each
 * function over them, so the fill has to come first. It then makes one joint class and one
 * display-object class, whose slots lead to recorded addresses; joint() and dobj() create objects
 * of these classes. After a run, args_of() turns the recorded calls into rows of register values
 * that a test can compare whole.
 */
#include "sub11_displayfunc.h"

namespace korv::game::sub11_tests {

namespace {

// The calls of each function in the order of its steps (several sites of a
// target where its steps call it from several places), and its calls
// through a pointer.
void plant_display_sites(DisplayFixture& f) {
  using namespace disp;
  // The position in a list fixes a call's site: the first returns to offset 12 of its function and
  // each later one 4 bytes further on. Moving an entry therefore changes the offsets the tests
  // expect.
  const u32 cross = a::PSVECCrossProduct, mag = a::PSVECMag;
  f.plant_sites(TUL_ZListInitAllocData, {a::TUL_ObjAllocInit});
  f.plant_sites(TUL_StateInitDirect, {TUL_ClearVtxDesc, a::GXSetVtxAttrFmt, a::GXSetVtxAttrFmt, a::TUL_StateInitTev,
                                      a::TUL_SetupRenderMode, a::GXSetVtxDesc, a::GXSetVtxDesc, a::GXSetCurrentMtx});
  f.plant_sites(mkVBillBoardMtx, {cross, cross, cross, mag, mag});
  f.plant_sites(mkHBillBoardMtx, {cross, cross, cross, mag, mag});
  f.plant_sites(mkBillBoardMtx, {mag, cross, cross, mag, cross, cross, mag, mag, mag});
  f.plant_sites(TUL_JObjMakePositionMtx, {a::PSMTXConcat, a::PSMTXConcat, mkBillBoardMtx, mkVBillBoardMtx,
                                          mkHBillBoardMtx, a::TUL_Vozaz, a::sqrtf__Ff, a::sqrtf__Ff, a::sqrtf__Ff,
                                          a::PSMTXScale, a::MTXRotRad, a::PSMTXConcat});
  f.plant_sites(_TUL_mkEnvelopeModelNodeMtx,
                {a::__assert, a::__assert, a::PSMTXInverse, a::PSMTXConcat, a::TUL_MtxInverseConcat});
  f.plant_sites(TUL_JObjDispSub, {TUL_JObjSetCurrent, a::TUL_LObjSetupSpecularInit, TUL_PObjClearMtxMark,
                                  TUL_DObjSetCurrent, TUL_DObjSetCurrent, TUL_JObjSetCurrent},
                1);
  // The two matrix copies are entries 4 and 6 counted from 0, so they return to 28 and 36. The
  // four pointer calls match the matrix slot and the display slot for up to three passes.
  f.plant_sites(TUL_JObjDispDObj, {TUL_JObjSetupMatrixSub, a::TUL_CObjGetCurrent, a::TUL_ObjAlloc, a::memset,
                                   a::PSMTXCopy, a::TUL_MtxAlloc, a::PSMTXCopy},
                4);
  // Both calls are recursive, so the function is its own target.
  f.plant_sites(zlist_sort, {zlist_sort, zlist_sort});
  f.plant_sites(_TUL_ZListSort, {zlist_sort, zlist_sort});
  f.plant_sites(_TUL_ZListDisp, {a::TUL_CObjGetCurrent, _TUL_ZListClear}, 2);
  f.plant_sites(_TUL_ZListClear, {a::TUL_MtxFree, a::TUL_ObjFree});
  f.plant_sites(TUL_JObjDisp, {TUL_JObjDispDObj}, 1);
  // Repeated targets are separate sites and must stay listed as often as they are called.
  f.plant_sites(TUL_EraseRect, {a::GXInitTexObj,     a::GXLoadTexObj,     a::GXSetNumTexGens, a::GXSetTexCoordGen2,
                                a::GXSetNumTevStages, a::GXSetTevOrder,   a::GXSetTevOp,      a::GXSetZTexture,
                                a::GXSetNumTexGens,   a::GXSetNumTevStages, a::GXSetTevOrder, a::GXSetTevOp,
                                a::GXSetCullMode,     a::GXSetAlphaCompare, a::GXSetZCompLoc, a::GXSetZMode,
                                a::GXSetBlendMode,    a::GXSetColorUpdate, a::GXSetAlphaUpdate, a::GXSetNumChans,
                                a::GXSetChanCtrl,     a::GXClearVtxDesc,   a::GXSetVtxAttrFmt, a::GXSetVtxAttrFmt,
                                a::GXSetVtxAttrFmt,   a::GXLoadPosMtxImm,  a::GXSetCurrentMtx, a::GXSetVtxDesc,
                                a::GXSetVtxDesc,      a::GXSetVtxDesc,     a::GXBegin,        a::GXSetZTexture,
                                a::TUL_StateInvalidate});
}

}  // namespace

DisplayFixture::DisplayFixture() : Sub11Fixture({kDisplayUnit}) {
  fill_blr(disp::TUL_ZListInitAllocData, disp::kUnitEnd);
  plant_display_sites(*this);
  stub_stops();
  // Each pair is a slot's offset in the class and the function placed there.
  joint_class = make_class({{0x44, dslot::make_pmtx}, {0x48, dslot::disp}});
  dobj_class = make_class({{0x3C, dslot::dobj_disp}});
}

u32 DisplayFixture::joint(u32 flags) { return new_joint(*this, joint_class, flags); }

// Writes only the class and the flags. The link at offset 4 is left as allocated, and tests that
// chain objects count on it to end the chain.
u32 DisplayFixture::dobj(u32 flags) {
  const u32 d = alloc(0x18);
  set_u32(d + 0x00, dobj_class);
  set_u32(d + 0x14, flags);
  return d;
}

std::vector<std::vector<u32>> DisplayFixture::args_of(u32 addr, u32 n) const {
  std::vector<std::vector<u32>> out;
  for (const testing::StubCall& c : calls_to(addr)) {
    std::vector<u32> args;
    // Integer arguments start at r3 and go up to r10, so n makes sense only up to 8.
    for (u32 r = 3; r < 3 + n; ++r) args.push_back(c.arg(r));
    out.push_back(args);
  }
  return out;
}

}  // namespace korv::game::sub11_tests
