// The camera's lazily rebuilt viewing matrices and their inverse, making a
// camera current per render pass and ending it, and the screen erase's
// rectangle.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_cobj.h"

namespace korv::game::sub12::cobj {
namespace {

using testing::kStackTop;

// The address the stubbed allocator hands out, so a test can tell a freshly allocated inverse from
// one it has put in the camera itself, such as 0x805A0000.
constexpr u32 kInverse = 0x80590000;

// The fixture built anew for each case, so neither flag words nor recorded calls carry over from
// one to the next.
struct Camera {
  Machine m{{"tulcore/baselib/cobj"}};
  Camera() {
    lay_out_camera(m);
    // These callees write no vectors or matrices, so the tests compare the addresses they were
    // handed and not the contents.
    m.quiet({WObjGetPosition, GetUpVector, g::C_MTXLookAt, g::PSMTXInverse});
    // The flag functions stood in for, doing their work.
    m.stub(SetFlags,
           [this](rt::Cpu& c) { m.w32(c.regs.gpr[3] + flags, m.r32(c.regs.gpr[3] + flags) | c.regs.gpr[4]); });
    // Both flag stubs must really change the camera's word: the inverse getter reads back the
    // 0x80000000 that a rebuild has just set, and the store logs expect these writes.
    m.stub(ClearFlags,
           [this](rt::Cpu& c) { m.w32(c.regs.gpr[3] + flags, m.r32(c.regs.gpr[3] + flags) & ~c.regs.gpr[4]); });
    m.answer(g::TUL_MtxAlloc, kInverse);
  }
};

// The calls of a rebuild, the locals at sp + eye, up, interest.
void expect_rebuild(Machine& m, u32 sp, u32 at_eye, u32 at_up, u32 at_interest) {
  // The eye and the interest are read through the same callee, so their order shows in this list
  // as well as in the sequence below.
  EXPECT_EQ(m.calls_to(WObjGetPosition, 2), (Calls{{E, sp + at_eye}, {I, sp + at_interest}}));
  EXPECT_EQ(m.calls_to(GetUpVector, 2), (Calls{{C, sp + at_up}}));
  EXPECT_EQ(m.calls_to(g::C_MTXLookAt, 4), (Calls{{C + view_mtx, sp + at_eye, sp + at_up, sp + at_interest}}));
  // Only the first clear belongs to the rebuild. GetInvViewingMtxPtr clears a second flag,
  // 0x80000000, once it has inverted.
  EXPECT_EQ(m.calls_to(ClearFlags, 2)[0], (std::vector<u32>{C, 0x40000000}));
  EXPECT_EQ(m.calls_to(SetFlags, 2), (Calls{{C, 0x80000000}}));
  std::vector<u32> order = m.order({WObjGetPosition, GetUpVector, g::C_MTXLookAt, ClearFlags, SetFlags});
  // Cuts off the clear that follows an inversion. A rebuild with fewer than six calls would be
  // padded with zeros here and fail the comparison.
  order.resize(6);
  EXPECT_EQ(order,
            (std::vector<u32>{WObjGetPosition, GetUpVector, WObjGetPosition, g::C_MTXLookAt, ClearFlags, SetFlags}));
}

// Each case makes the matrix stale in one way alone: the camera's 0x40000000, bit 2 in the word at
// E + 8, or bit 2 in the word at I + 8. The other two words are zero, so no case can pass on the
// strength of another.
TEST(TUL_CObjGetViewingMtxPtr, RebuildsAStaleMatrixFromTheInlinedPositionReads) {
  struct Case {
    u32 flags, eye_flags, interest_flags;
  };
  for (const Case& c : {Case{0x40000000, 0, 0}, Case{0, 0x7, 0}, Case{0, 0, 0xFFFFFFFF}}) {
    SCOPED_TRACE(fmt::format("flags {:#x} {:#x} {:#x}", c.flags, c.eye_flags, c.interest_flags));
    Camera t;
    Machine& m = t.m;
    m.w32(C + flags, c.flags);
    m.w32(E + 8, c.eye_flags);
    m.w32(I + 8, c.interest_flags);
    m.mark();
    const Strings stores = off_stack(m.stores(GetViewingMtxPtr, {C}));
    EXPECT_EQ(m.cpu().regs.gpr[3], C + view_mtx);
    // The locals are three vectors of 12 bytes each, packed at 8, 20 and 32 in a 96-byte frame.
    expect_rebuild(m, kStackTop - 96, 32, 20, 8);
    // Both position words are written back even when bit 2 was clear, and they lose that bit
    // alone: 0x7 becomes 5 and 0xFFFFFFFF becomes 0xFFFFFFFD. The camera's word is then written
    // twice, first without 0x40000000 and then with 0x80000000, which marks the inverse as out of
    // date.
    EXPECT_EQ(stores, (Strings{fmt::format("80521008: {:08X}", c.eye_flags & ~2u),
                               fmt::format("80521108: {:08X}", c.interest_flags & ~2u),
                               fmt::format("80520008: {:08X}", c.flags & ~0x40000000u),
                               fmt::format("80520008: {:08X}", (c.flags & ~0x40000000u) | 0x80000000u)}))
        << "the positions' moved bits are cleared between the look-at and the flags";
    EXPECT_TRUE(m.at(MtxIsDirty).empty()) << "the stale test is inline";
  }
}

// Bit 2 in the camera's flags freezes the view: it wins over 0x40000000 and over moved positions.
// 0x80000000 alone concerns the inverse and starts no rebuild here.
TEST(TUL_CObjGetViewingMtxPtr, AFrozenOrFreshMatrixIsLeftAlone) {
  for (const u32 f : {0x40000002u, 0xC0000002u, 0u, 0x80000000u}) {
    Camera t;
    t.m.w32(C + flags, f);
    // For the unfrozen cases the eye's word has every bit but 2 set, which shows that no other bit
    // counts as a move.
    t.m.w32(E + 8, f & 2 ? 2 : 0xFFFFFFFD);
    t.m.w32(I + 8, f & 2 ? 2 : 0);
    EXPECT_TRUE(off_stack(t.m.stores(GetViewingMtxPtr, {C})).empty()) << fmt::format("{:#x}", f);
    EXPECT_EQ(t.m.cpu().regs.gpr[3], C + view_mtx);
    EXPECT_TRUE(t.m.fixture().calls().empty());
  }
}

// The same rebuild as in GetViewingMtxPtr, but through calls to the stale test and the position
// accessors. The vectors lie at other offsets, 44, 32 and 20 in a 64-byte frame, so expect_rebuild
// does not fit.
TEST(TUL_CObjSetupViewingMtx, AsksTheDirtyTestAndTheAccessorsByCall) {
  Camera t;
  Machine& m = t.m;
  m.answer(MtxIsDirty, 1);
  m.quiet({GetEyePosition, GetInterest});
  m.mark();
  m.call(SetupViewingMtx, {C});
  const u32 sp = kStackTop - 64;
  EXPECT_EQ(m.calls_to(MtxIsDirty, 1), (Calls{{C}}));
  EXPECT_EQ(m.calls_to(GetEyePosition, 2), (Calls{{C, sp + 44}}));
  EXPECT_EQ(m.calls_to(GetUpVector, 2), (Calls{{C, sp + 32}}));
  EXPECT_EQ(m.calls_to(GetInterest, 2), (Calls{{C, sp + 20}}));
  EXPECT_EQ(m.calls_to(g::C_MTXLookAt, 4), (Calls{{C + view_mtx, sp + 44, sp + 32, sp + 20}}));
  EXPECT_EQ(
      m.order({MtxIsDirty, GetEyePosition, GetUpVector, GetInterest, g::C_MTXLookAt, ClearFlags, SetFlags}),
      (std::vector<u32>{MtxIsDirty, GetEyePosition, GetUpVector, GetInterest, g::C_MTXLookAt, ClearFlags, SetFlags}));
  // Any nonzero answer is a stale matrix.
  for (const u32 stale : {2u, 0x80000000u}) {
    Camera w;
    w.m.answer(MtxIsDirty, stale);
    w.m.quiet({GetEyePosition, GetInterest});
    w.m.call(SetupViewingMtx, {C});
    EXPECT_EQ(w.m.calls_to(g::C_MTXLookAt, 4).size(), 1u) << stale;
  }
  Camera u;
  u.m.answer(MtxIsDirty, 0);
  u.m.call(SetupViewingMtx, {C});
  EXPECT_EQ(u.m.fixture().calls().size(), 1u) << "a fresh matrix: only the test";
  Camera v;
  // 0x40000000 is set too, so the freeze bit is seen to be tested before anything else.
  v.m.w32(C + flags, 0x40000002);
  v.m.call(SetupViewingMtx, {C});
  EXPECT_TRUE(v.m.fixture().calls().empty()) << "a frozen view asks nothing";
}

// One call runs the whole chain: the stale view is rebuilt, which sets 0x80000000, and that flag
// then causes the allocation, the inversion and the second clear. Inverting before the look-at
// would invert the old matrix.
TEST(TUL_CObjGetInvViewingMtxPtr, RebuildsThenInvertsIntoAMatrixAllocatedOnce) {
  Camera t;
  Machine& m = t.m;
  m.w32(C + flags, 0x40000000);
  m.mark();
  EXPECT_EQ(m.call(GetInvViewingMtxPtr, {C}), kInverse);
  expect_rebuild(m, kStackTop - 96, 32, 20, 8);
  // The new matrix is kept in the camera, which is what lets later calls do without an allocation.
  EXPECT_EQ(m.r32(C + inv_view_mtx), kInverse);
  EXPECT_EQ(m.calls_to(g::PSMTXInverse, 2), (Calls{{C + view_mtx, kInverse}}));
  EXPECT_EQ(m.calls_to(ClearFlags, 2), (Calls{{C, 0x40000000}, {C, 0x80000000}}));
  // The list given to order only picks the callees; the answer is in the order of the calls, so
  // ClearFlags turns up twice, once in the rebuild and once after the inversion.
  EXPECT_EQ(m.order({g::C_MTXLookAt, SetFlags, g::TUL_MtxAlloc, g::PSMTXInverse, ClearFlags}),
            (std::vector<u32>{g::C_MTXLookAt, ClearFlags, SetFlags, g::TUL_MtxAlloc, g::PSMTXInverse, ClearFlags}));
}

// The freeze bit holds back the rebuild but not the inversion, since the two are decided by
// separate flags.
TEST(TUL_CObjGetInvViewingMtxPtr, AFreshMatrixWithAStaleInverseOnlyInverts) {
  Camera t;
  Machine& m = t.m;
  m.w32(C + flags, 0x80000002);  // frozen view, stale inverse
  // With a matrix already in the camera the allocator must not be called, and the result is this
  // address and not kInverse.
  m.w32(C + inv_view_mtx, 0x805A0000);
  EXPECT_EQ(m.call(GetInvViewingMtxPtr, {C}), 0x805A0000u);
  EXPECT_TRUE(m.at(g::TUL_MtxAlloc).empty());
  EXPECT_EQ(m.calls_to(g::PSMTXInverse, 2), (Calls{{C + view_mtx, 0x805A0000}}));
  EXPECT_EQ(m.calls_to(ClearFlags, 2), (Calls{{C, 0x80000000}}));
  EXPECT_TRUE(m.at(g::C_MTXLookAt).empty());
}

// Three calls on one camera follow the inverse through its states: allocated and computed,
// computed again in the same matrix, then returned untouched.
TEST(TUL_CObjGetInvViewingMtxPtrDirect, InvertsWithoutAskingWhetherTheMatrixIsStale) {
  Camera t;
  Machine& m = t.m;
  m.w32(C + flags, 0x80000000);
  m.w32(E + 8, 2);  // a moved eye: the old matrix is inverted
  EXPECT_EQ(m.call(GetInvViewingMtxPtrDirect, {C}), kInverse);
  EXPECT_EQ(m.calls_to(g::TUL_MtxAlloc, 0).size(), 1u);
  EXPECT_EQ(m.calls_to(g::PSMTXInverse, 2), (Calls{{C + view_mtx, kInverse}}));
  EXPECT_TRUE(m.at(WObjGetPosition).empty() && m.at(g::C_MTXLookAt).empty());
  // The inversion has cleared its flag, so the next step has to set it again by hand to force
  // another one.
  EXPECT_EQ(m.r32(C + flags), 0u);
  m.w32(C + flags, 0x80000000);
  EXPECT_EQ(m.call(GetInvViewingMtxPtrDirect, {C}), kInverse);
  EXPECT_EQ(m.calls_to(g::TUL_MtxAlloc, 0).size(), 1u) << "the matrix is reused";
  // Every flag except 0x80000000 is set, the stale view and the freeze among them, and still
  // nothing is called: this function looks at that one flag only.
  m.w32(C + flags, 0x7FFFFFFF);
  m.mark();
  EXPECT_EQ(m.call(GetInvViewingMtxPtrDirect, {C}), kInverse);
  EXPECT_TRUE(m.order({g::PSMTXInverse, ClearFlags, g::TUL_MtxAlloc}).empty()) << "a fresh inverse";
}

// The getter answers an address other than C + view_mtx, so the copy's source is seen to be the
// returned pointer and not the camera's own matrix.
TEST(TUL_CObjGetViewingMtx, CopiesWhatTheMatrixGetterGives) {
  Camera t;
  Machine& m = t.m;
  m.answer(GetViewingMtxPtr, 0x805B0000);
  m.quiet({g::PSMTXCopy});
  m.call(GetViewingMtx, {C, 0x805C0000});
  EXPECT_EQ(m.calls_to(GetViewingMtxPtr, 1), (Calls{{C}}));
  EXPECT_EQ(m.calls_to(g::PSMTXCopy, 2), (Calls{{0x805B0000, 0x805C0000}}));
}

// The flags at offset 8 are the first thing each of these functions reads through the camera, and
// none of them checks the pointer beforehand.
TEST(TUL_CObjViewingMatrices, ANullCameraReadsAddress8) {
  for (const u32 fn : {GetViewingMtxPtr, GetInvViewingMtxPtr, GetInvViewingMtxPtrDirect, SetupViewingMtx}) {
    Camera t;
    EXPECT_EQ(t.m.stop_of(fn, {0}), "unmapped read of 4 bytes at 0x00000008") << fmt::format("{:#x}", fn);
  }
}

// The result is 0 and the previous current camera stays in place, with no call made, not even for
// the render pass.
TEST(TUL_CObjSetCurrent, ANullCameraTouchesNothing) {
  Camera t;
  t.m.w32(current, 0x80530000);
  EXPECT_TRUE(off_stack(t.m.stores(SetCurrent, {0})).empty());
  EXPECT_EQ(t.m.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

// The render pass picks the set-up function, and only a set-up that succeeds leads on to the
// matrix. The results 0x80000000 and 2 check that success means nonzero, not 1 or positive.
TEST(TUL_CObjSetCurrent, ClearsTheListsThenBecomesCurrentThenSetsUpThePass) {
  struct Case {
    u32 pass, setup, result;
  };
  for (const Case& c :
       {Case{0, setupNormalCamera, 1}, Case{1, setupTopHalfCamera, 1}, Case{2, setupBottomHalfCamera, 0},
        Case{0, setupNormalCamera, 0x80000000}, Case{2, setupBottomHalfCamera, 2}}) {
    SCOPED_TRACE(fmt::format("pass {} set-up {:#x}", c.pass, c.result));
    Camera t;
    Machine& m = t.m;
    m.w32(current, 0x80530000);
    m.answer(g::TUL_GetCurrentRenderPass, c.pass);
    // The lists are cleared while the old camera is still current, and the set-up stub below
    // already sees the new one. The two checks together place the store of the current camera
    // between the calls.
    m.stub(g::ZListClear, [&m](rt::Cpu&) { EXPECT_EQ(m.r32(current), 0x80530000u) << "cleared first"; });
    m.stub(c.setup, [&m, r = c.result](rt::Cpu& cpu) {
      EXPECT_EQ(m.r32(current), C);
      cpu.regs.gpr[3] = r;
    });
    m.answer(MtxIsDirty, 0);
    m.mark();
    EXPECT_EQ(m.call(SetCurrent, {C}), c.result ? 1u : 0u);  // any nonzero set-up result is a 1
    EXPECT_EQ(m.calls_to(c.setup, 1), (Calls{{C}}));
    std::vector<u32> order{g::TUL_GetCurrentRenderPass, g::ZListClear, c.setup, MtxIsDirty};
    if (!c.result) order.pop_back();  // a failed set-up leaves the matrix alone
    EXPECT_EQ(m.order({g::TUL_GetCurrentRenderPass, g::ZListClear, c.setup, MtxIsDirty}), order);
    // Holds for the failed set-up as well: the previous camera is not put back.
    EXPECT_EQ(m.r32(current), C);
  }
}

// Pass 3 calls none of the set-up functions and hands the camera's rectangles to GX directly. Both
// are stored as left, right, top, bottom, while GX takes left, top, width, height.
TEST(TUL_CObjSetCurrent, TheShadowPassUsesTheCamerasOwnRectanglesUnscaled) {
  Camera t;
  Machine& m = t.m;
  m.answer(g::TUL_GetCurrentRenderPass, 3);
  m.quiet({g::ZListClear, g::GXSetViewport, g::GXSetScissor, g::GXSetProjection});
  m.answer(makeProjectionMtx, 1);
  m.answer(MtxIsDirty, 0);
  m.wf(0x804DE478, 0.25f);
  m.wf(0x804DE47C, 0.75f);
  // The viewport gives a width of 266 - 10 = 256 and a height of 8 - 20 = -12, so a reversed
  // rectangle goes through as a negative size.
  m.wf(C + 0x0C, 10);
  m.wf(C + 0x10, 266);
  m.wf(C + 0x14, 20);
  m.wf(C + 0x18, 8);
  // The scissor's right edge lies left of its left edge: 10 - 30 = -20, which is 0xFFFFFFEC as a
  // word. The height is 261 - 5 = 256.
  m.w16(C + 0x1C, 30);
  m.w16(C + 0x1E, 10);
  m.w16(C + 0x20, 5);
  m.w16(C + 0x22, 261);
  EXPECT_EQ(m.call(SetCurrent, {C}), 1u);
  const testing::StubCall vp = m.at(g::GXSetViewport).front();
  EXPECT_EQ((std::vector<f64>{vp.farg(1), vp.farg(2), vp.farg(3), vp.farg(4), vp.farg(5), vp.farg(6)}),
            (std::vector<f64>{10, 20, 256, -12, 0.25, 0.75}));
  EXPECT_EQ(m.calls_to(g::GXSetScissor, 4), (Calls{{30, 5, 0xFFFFFFEC, 256}})) << "the width wraps around";
  const u32 sp = kStackTop - 136;
  EXPECT_EQ(m.calls_to(makeProjectionMtx, 2), (Calls{{C, sp + 60}}));
  // The 1 is the answer of makeProjectionMtx, passed on as the projection's kind.
  EXPECT_EQ(m.calls_to(g::GXSetProjection, 2), (Calls{{sp + 60, 1}}));
}

// 4 is the first value past the known passes, and 0xFFFFFFFF would slip under a signed upper
// bound. The report is stubbed to return, which shows what follows it: the result is 0, the camera
// is current already and the matrix is not looked at.
TEST(TUL_CObjSetCurrent, AnUnknownPassIsAVozaz) {
  for (const u32 pass : {4u, 0xFFFFFFFFu}) {
    Camera t;
    t.m.answer(g::TUL_GetCurrentRenderPass, pass);
    t.m.quiet({g::ZListClear, g::TUL_Vozaz});
    EXPECT_EQ(t.m.call(SetCurrent, {C}), 0u);
    EXPECT_EQ(t.m.calls_to(g::TUL_Vozaz, 3), (Calls{{kFile, 624, 0x80406294}}));
    EXPECT_EQ(t.m.r32(current), C);
    EXPECT_TRUE(t.m.at(MtxIsDirty).empty());
  }
}

// Here the rebuild is part of SetCurrent, in its own 136-byte frame with the eye at 24, the up
// vector at 36 and the interest at 48. The two position words lose only bit 2, so 7 becomes 5 and
// 2 becomes 0.
TEST(TUL_CObjSetCurrent, RebuildsAStaleMatrixThroughTheAccessors) {
  Camera t;
  Machine& m = t.m;
  m.answer(g::TUL_GetCurrentRenderPass, 0);
  m.quiet({g::ZListClear, GetEyePosition, GetInterest});
  m.answer(setupNormalCamera, 1);
  m.answer(MtxIsDirty, 1);
  m.w32(E + 8, 7);
  m.w32(I + 8, 2);
  EXPECT_EQ(m.call(SetCurrent, {C}), 1u);
  const u32 sp = kStackTop - 136;
  EXPECT_EQ(m.calls_to(GetEyePosition, 2), (Calls{{C, sp + 24}}));
  EXPECT_EQ(m.calls_to(GetUpVector, 2), (Calls{{C, sp + 36}}));
  EXPECT_EQ(m.calls_to(GetInterest, 2), (Calls{{C, sp + 48}}));
  EXPECT_EQ(m.calls_to(g::C_MTXLookAt, 4), (Calls{{C + view_mtx, sp + 24, sp + 36, sp + 48}}));
  EXPECT_EQ(m.r32(E + 8), 5u);
  EXPECT_EQ(m.r32(I + 8), 0u);
  EXPECT_EQ(m.calls_to(ClearFlags, 2), (Calls{{C, 0x40000000}}));
  EXPECT_EQ(m.calls_to(SetFlags, 2), (Calls{{C, 0x80000000}}));
}

// The whole-frame set-up through its conversion slots: the render mode's
// sizes first, then the scissor's, which stay in the frame.
TEST(setupNormalCamera, LeavesTheScissorsConversionWordsInItsFrameAndReturnsOne) {
  Camera t;
  Machine& m = t.m;
  // The two pairs of sizes are equal, so the scissor comes out unscaled: left 11, top 33, width
  // 622 - 11 = 611 and height 444 - 33 = 411.
  m.w16(VIData + 4, 640);
  m.w16(VIData + 6, 480);
  m.w16(VIData + 14, 640);
  m.w16(VIData + 16, 480);
  m.w8(VIData + 24, 1);
  m.w16(C + scissor, 11);
  m.w16(C + scissor + 2, 622);
  m.w16(C + scissor + 4, 33);
  m.w16(C + scissor + 6, 444);
  m.w8(C + type, 5);  // no projection: the matrix area and r31 as they are
  // The double 2^52. An integer placed in the low word under the high word 0x43300000 reads as
  // 2^52 plus that integer, and subtracting this constant leaves the integer as a double.
  m.w64(0x804DE480, 0x4330000000000000);
  m.answer(g::VIGetNextField, 0x1234);
  m.stub(g::cvt_fp2unsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
  m.quiet({g::GXSetViewportJitter, g::GXSetScissor, g::GXSetProjection});
  // With a kind that has no projection, this value reaches GXSetProjection as the matrix kind. The
  // register must still hold it for the caller afterwards.
  m.cpu().regs.gpr[31] = 0x5A5A;
  EXPECT_EQ(m.call(setupNormalCamera, {C}), 1u);
  const u32 sp = kStackTop - 200;
  EXPECT_EQ(m.calls_to(g::GXSetViewportJitter, 1), (Calls{{0x1234}}));
  EXPECT_EQ(m.calls_to(g::GXSetScissor, 4), (Calls{{11, 33, 611, 411}}));
  EXPECT_EQ(m.calls_to(g::GXSetProjection, 2), (Calls{{sp + 0x1C, 0x5A5A}}));
  EXPECT_EQ(m.cpu().regs.gpr[31], 0x5A5Au);
  // Four pairs of words, each the high word 0x43300000 and the integer converted. They stand in
  // the order left, top, right, bottom, not in the order of the camera's fields.
  std::vector<u32> slots;
  for (u32 o = 0x60; o < 0x80; o += 4) slots.push_back(m.r32(sp + o));
  EXPECT_EQ(slots, (std::vector<u32>{0x43300000, 11, 0x43300000, 33, 0x43300000, 622, 0x43300000, 444}));
}

// Perspective and frustum answer 0 and orthographic answers 1. For any other kind no builder runs
// and the result is whatever r31 held on entry, hence the 0x5A5A planted below.
TEST(makeProjectionMtx, BuildsWithTheBuilderOfTheKindAndAnswersItsGXKind) {
  struct Case {
    u8 kind;
    u32 builder, result;
    u32 floats;
  };
  for (const Case& c : {Case{1, g::MTXPerspective, 0, 4}, Case{2, g::MTXFrustum, 0, 6}, Case{3, g::MTXOrtho, 1, 6},
                        Case{0, 0, 0x5A5A, 0}, Case{4, 0, 0x5A5A, 0}}) {
    SCOPED_TRACE(fmt::format("kind {}", c.kind));
    Camera t;
    Machine& m = t.m;
    m.w8(C + type, c.kind);
    // The parameters are 1.5, 2.5, 3.5 and 4.5, all different, so a swapped argument shows.
    for (u32 i = 0; i < 4; ++i) m.wf(C + p0 + 4 * i, 1.5f + f32(i));
    m.wf(C + near_z, 0.25f);
    m.wf(C + far_z, 500);
    m.quiet({g::MTXPerspective, g::MTXFrustum, g::MTXOrtho});
    m.cpu().regs.gpr[31] = 0x5A5A;
    EXPECT_EQ(m.call(makeProjectionMtx, {C, 0x80600000}), c.result);
    if (!c.builder) {
      EXPECT_TRUE(m.fixture().calls().empty());
      continue;
    }
    ASSERT_EQ(m.fixture().calls().size(), 1u);
    const testing::StubCall call = m.at(c.builder).front();
    EXPECT_EQ(call.arg(3), 0x80600000u);
    // Perspective takes only the first two parameters before near and far; the other two builders
    // take all four.
    const std::vector<f64> args =
        c.kind == 1 ? std::vector<f64>{1.5, 2.5, 0.25, 500} : std::vector<f64>{1.5, 2.5, 3.5, 4.5, 0.25, 500};
    for (u32 i = 0; i < c.floats; ++i) EXPECT_EQ(call.farg(i + 1), args[i]) << "f" << i + 1;
  }
}

// Sorting has to come before drawing, as the draw goes through the lists the sort has arranged.
TEST(TUL_CObjEndCurrent, SortsThenDrawsTheListsAndKeepsTheCurrentCamera) {
  Camera t;
  t.m.quiet({g::ZListSort, g::ZListDisp});
  t.m.w32(current, C);
  t.m.call(EndCurrent);
  EXPECT_EQ(t.m.order({g::ZListSort, g::ZListDisp}), (std::vector<u32>{g::ZListSort, g::ZListDisp}));
  EXPECT_EQ(t.m.r32(current), C);
}

// The erase rectangle of each projection, at z = D468 (near + far) between
// near 2 and far 30, drawn at -z.
TEST(TUL_CObjEraseScreen, DrawsTheRectangleTheProjectionShowsAtItsDepth) {
  const f64 d468 = 0.46875, s470 = lfs(bits(0.0171f)), s474 = lfs(bits(0.53125f));
  // The depth is 0.46875 * (2 + 30) = 15. It is worked out with the ppc helpers so that the
  // rounding to single agrees bit for bit.
  const f64 z = ppc::frsp(ppc::fmul(d468, ppc::fadds(2, 30)));
  const f64 tangent = lfs(0x3F000000);
  struct Case {
    u8 kind;
    std::vector<f64> rect;  // top, bottom, left, right
  };
  // For a frustum the bounds belong to the near plane and grow with distance, by 15 / 2 = 7.5
  // here: the top of 40 becomes 300.
  const f64 s = ppc::fdivs(z, 2);
  const f64 top1 = ppc::fmuls(z, tangent), right1 = ppc::fmuls(top1, lfs(bits(1.5f)));
  // With a tangent of 0.5 the perspective top is 15 * 0.5 = 7.5 and the right edge 7.5 * 1.5 =
  // 11.25, mirrored for bottom and left. The orthographic bounds do not depend on depth and stay
  // as stored.
  const std::vector<Case> cases{{1, {top1, ppc::fneg(top1), ppc::fneg(right1), right1}},
                                {2, {ppc::fmuls(s, 40), ppc::fmuls(s, -10), ppc::fmuls(s, -2.5), ppc::fmuls(s, 3.75)}},
                                {3, {40, -10, -2.5, 3.75}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kind {}", c.kind));
    Camera t;
    Machine& m = t.m;
    m.wd(0x804DE468, d468);
    m.wf(0x804DE470, 0.0171f);
    m.wf(0x804DE474, 0.53125f);
    m.wf(C + near_z, 2);
    m.wf(C + far_z, 30);
    m.w8(C + type, c.kind);
    m.wf(C + p0, c.kind == 1 ? 63 : 40);
    m.wf(C + p1, c.kind == 1 ? 1.5f : -10);
    m.wf(C + p2, -2.5f);
    m.wf(C + p3, 3.75f);
    m.stub(g::tanf, [tangent](rt::Cpu& cpu) { cpu.regs.fpr[1] = {tangent, tangent}; });
    m.quiet({g::TUL_EraseRect});
    // The three switches are handed on as they are, so the 9 must arrive as 9 and not as 1.
    m.call(EraseScreen, {C, 0, 0, 9});
    ASSERT_EQ(m.at(g::TUL_EraseRect).size(), 1u);
    const testing::StubCall e = m.at(g::TUL_EraseRect).front();
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(ppc::bits_of(e.farg(i + 1)), ppc::bits_of(c.rect[i])) << i;
    EXPECT_EQ(ppc::bits_of(e.farg(5)), ppc::bits_of(ppc::fneg(z)));
    EXPECT_EQ((std::vector<u32>{e.arg(3), e.arg(4), e.arg(5)}), (std::vector<u32>{0, 0, 9}));
    if (c.kind == 1) {
      // The angle is multiplied by one constant and then by the other, each product rounded to
      // single, so the grouping is part of what is compared.
      EXPECT_EQ(ppc::bits_of(m.at(g::tanf).front().farg(1)),
                ppc::bits_of(ppc::fmuls(s470, ppc::fmuls(s474, lfs(bits(63.0f))))));
    }
  }
}

// The first call has the switches on but no camera, the second a camera but no switch, so each
// condition is seen to be enough by itself.
TEST(TUL_CObjEraseScreen, NothingWithoutACameraOrWithEverySwitchOff) {
  Camera t;
  t.m.call(EraseScreen, {0, 1, 1, 1});
  t.m.call(EraseScreen, {C, 0, 0, 0});
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

}  // namespace
}  // namespace korv::game::sub12::cobj
