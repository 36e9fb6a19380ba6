// Shadows: the pool, a new shadow, removal, the texture size, the active
// switch and the caster list; the checks of the viewing rectangle and the
// light projection; rendering the casters into the texture.
#include <gtest/gtest.h>

#include <limits>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_engine.h"
#include "testing/fatal_text.h"

namespace korv::game::sub12::shadow {
namespace {

// Runs the shadow functions by address on an emulated machine and checks what they write, which
// callees they reach and with which arguments. Each test builds a fresh Shadow fixture, changes
// single words of it, replaces callees by stubs that do nothing or give a chosen answer, and then
// makes the call. The results come from the machine's log of stores and calls, so a changed order
// of writes fails as surely as a wrong value. Assertions are told apart by their line, their
// expression and the call site they return to.
constexpr u32 GetAllocData = 0x8037F244, InitAllocData = 0x8037F250, Alloc = 0x8037F280, Remove = 0x8037F380;
constexpr u32 Init = 0x8037F490, SetSize = 0x8037F500, drawBackgroundRect = 0x8037F65C, StartRender = 0x8037F7A0;
constexpr u32 EndRender = 0x8037F91C, SetActive = 0x8037F9A4, AddObject = 0x8037FA5C, DeleteObject = 0x8037FB08;
constexpr u32 makeMatrix = 0x8037FB9C, SetViewingRect = 0x8037FCAC, RectInit = 0x8037FEDC, RectCheck = 0x8037FFB4;
constexpr u32 AddRect = 0x8038001C;
constexpr u32 CObjAlloc = 0x8036A290, SetViewportfx4 = 0x8036A110, SetScissorx4 = 0x8036A010;
constexpr u32 SetCurrent = 0x80368458, EndCurrent = 0x80368608, GetEyeDistance = 0x80368A08;
constexpr u32 GetProjectionType = 0x8036A12C, GetTop = 0x80369C50, GetBottom = 0x80369D18, GetLeft = 0x80369DE4;
constexpr u32 GetRight = 0x80369EB8, GetNear = 0x80369F88;
constexpr u32 kPool = 0x804C25D8, kFile = 0x80407310, kNoShadow = 0x804D5F78, kChan = 0x80407340;

// TUL_Shadow.
constexpr u32 objects = 0, camera = 4, texture = 8, intensity = 32, active = 28;

// The shadow, its texture, its descriptor and its image lie 0x1000 apart, so a logged store such
// as 80531058 reads directly as offset 0x58 (88) of the texture.
constexpr u32 S = 0x80530000, kCamera = 0x80520000, kTex = 0x80531000, kDesc = 0x80532000, kImage = 0x80533000;
constexpr u32 kCamClass = 0x80534000, kRelease = 0x80535000, kDestroy = 0x80535100;

// Prepares a shadow that is complete but idle: camera, texture, descriptor and a 256 by 128 image
// are linked, the caster list is empty and the active word is 0. Tests of a missing part clear one
// word of this layout.
struct Shadow {
  Machine m{{"tulcore/baselib/shadow"}};
  Shadow() {
    m.fill(S, 40, 0);
    m.w32(S + camera, kCamera);
    m.w32(S + texture, kTex);
    m.fill(kTex, 0x80, 0);
    m.w32(kTex + 88, kDesc);
    m.fill(kDesc, 12, 0);
    m.w32(kDesc, kImage);
    m.w16(kDesc + 4, 256);
    m.w16(kDesc + 6, 128);
    m.fill(kCamera, 0x8C, 0);
    m.w32(kCamera, kCamClass);
    // The 3 and the 2 set the low bits of the two method addresses. A PowerPC branch through a
    // register ignores those two bits, so the calls must still arrive at kRelease and kDestroy,
    // which is where the removal test looks for them.
    m.w32(kCamClass + 48, kRelease + 3);
    m.w32(kCamClass + 52, kDestroy + 2);
  }
};

TEST(TUL_ShadowAllocData, TheGetterGivesThePoolAndTheInitialiserSetsItUp) {
  Shadow t;
  EXPECT_EQ(t.m.call(GetAllocData), kPool);
  t.m.quiet({g::TUL_ObjAllocInit});
  t.m.call(InitAllocData);
  // The 40 is the size of a shadow, the same count that TUL_ShadowAlloc clears with memset.
  EXPECT_EQ(t.m.calls_to(g::TUL_ObjAllocInit, 3), (Calls{{kPool, 40, 4}}));
}

TEST(TUL_ShadowAlloc, FillsANewShadowInOrder) {
  Shadow t;
  Machine& m = t.m;
  m.answer(g::TUL_ObjAlloc, S);
  m.quiet({g::memset, SetViewportfx4, SetScissorx4});
  m.answer(CObjAlloc, kCamera);
  m.answer(g::TUL_TObjAlloc, kTex);
  m.answer(g::TUL_ImageDescAlloc, kDesc);
  // These four constants get values the function cannot hold itself, so the checks prove that it
  // loads them from here: 0.375 must return as 3EC00000, -0.4375 as BEE00000, and 1.5 and 255.5 as
  // the viewport edges.
  m.wf(0x804DE768, 0.375f);
  m.wf(0x804DE76C, -0.4375f);
  m.wf(0x804DE770, 1.5f);
  m.wf(0x804DE774, 255.5f);
  // As memset is stubbed, this filling survives the call, and the list below holds just the
  // function's own writes. The camera is stored first, the descriptor joins the texture before the
  // texture joins the shadow, and the size of 0x100 by 0x100 comes last.
  m.fill(S, 40, 0xEE);
  EXPECT_EQ(m.call(Alloc), S);
  EXPECT_EQ(m.calls_to(g::TUL_ObjAlloc, 1), (Calls{{kPool}}));
  EXPECT_EQ(m.calls_to(g::memset, 3), (Calls{{S, 0, 40}}));
  Strings stores = off_stack(t.m.stores(Alloc));
  EXPECT_EQ(stores, (Strings{"80530004: 80520000", "80531010: 00000000", "80531040: 00000000", "80531044: 00000000",
                             "8053104C: 00540103", "80531058: 80532000", "80530008: 80531000", "8053000C: 3EC00000",
                             "80530010: BEE00000", "80530014: 3EC00000", "80530018: 3EC00000", "80530020: 00",
                             "80532008: 00000000", "80532004: 0100", "80532006: 0100"}));
  const testing::StubCall vp = m.at(SetViewportfx4).front();
  EXPECT_EQ(vp.arg(3), kCamera);
  EXPECT_EQ((std::vector<f64>{vp.farg(1), vp.farg(2), vp.farg(3), vp.farg(4)}),
            (std::vector<f64>{1.5, 255.5, 1.5, 255.5}));
  EXPECT_EQ(m.calls_to(SetScissorx4, 5)[0], (std::vector<u32>{kCamera, 0, 256, 0, 256}));
}

// Dropping the camera follows its count at offset 4: 3 becomes 2 and the camera stays, while 0
// wraps to FFFF and calls release, then destroy. A count that is FFFF already is not written again
// but still releases. The active word is tested for non-zero, so 5 counts like 1, and a null image
// skips TUL_Free.
TEST(TUL_ShadowRemove, DropsTheCameraEmptiesTheCastersAndFreesEveryPart) {
  struct Case {
    u16 count, after;
    bool released;
    u32 is_active, image;
  };
  for (const Case& c : {Case{3, 2, false, 1, kImage}, Case{0, 0xFFFF, true, 0, 0}, Case{0xFFFF, 0xFFFF, true, 5, 0}}) {
    SCOPED_TRACE(fmt::format("count {} active {} image {:#x}", c.count, c.is_active, c.image));
    Shadow t;
    Machine& m = t.m;
    m.w16(kCamera + 4, c.count);
    m.w32(S + active, c.is_active);
    m.w32(kDesc, c.image);
    m.quiet({kRelease, kDestroy, DeleteObject, g::TUL_MObjDeleteShadowTexture, g::TUL_Free, g::TUL_ImageDescFree,
             g::TUL_TObjFree, g::TUL_ObjFree});
    m.mark();
    const Strings stores = off_stack(m.stores(Remove, {S}));
    EXPECT_EQ(m.r16(kCamera + 4), c.after);
    EXPECT_EQ(stores, c.count == 0xFFFF ? Strings{} : Strings{fmt::format("80520004: {:04X}", c.after)})
        << "no field of the shadow is cleared";
    // The expected order is built from the case: parts go before what refers to them, with the
    // image ahead of its descriptor, the texture next and the shadow itself last, back to its
    // pool.
    std::vector<u32> order;
    if (c.released) order = {kRelease, kDestroy};
    order.push_back(DeleteObject);
    if (c.is_active) order.push_back(g::TUL_MObjDeleteShadowTexture);
    if (c.image) order.push_back(g::TUL_Free);
    for (const u32 f : {g::TUL_ImageDescFree, g::TUL_TObjFree, g::TUL_ObjFree}) order.push_back(f);
    EXPECT_EQ(m.order({kRelease, kDestroy, DeleteObject, g::TUL_MObjDeleteShadowTexture, g::TUL_Free,
                       g::TUL_ImageDescFree, g::TUL_TObjFree, g::TUL_ObjFree}),
              order);
    // A joint of 0 asks DeleteObject for every caster, not for one.
    EXPECT_EQ(m.calls_to(DeleteObject, 2), (Calls{{S, 0}}));
    EXPECT_EQ(m.calls_to(g::TUL_ImageDescFree, 1), (Calls{{kDesc}}));
    EXPECT_EQ(m.calls_to(g::TUL_TObjFree, 1), (Calls{{kTex}}));
    EXPECT_EQ(m.calls_to(g::TUL_ObjFree, 2), (Calls{{kPool, S}}));
    if (c.released) {
      EXPECT_EQ(m.calls_to(kRelease, 1), (Calls{{kCamera}}));
    }
  }
  Shadow t;
  t.m.call(Remove, {0});
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

TEST(TUL_ShadowSetSize, AllocatesABufferForANewSizeAndSetsTheCameraToIt) {
  Shadow t;
  Machine& m = t.m;
  m.quiet({g::TUL_Free, SetViewportfx4, SetScissorx4});
  m.answer(g::GXGetTexBufferSize, 0x2000);
  m.mark();
  // Both sizes carry rubbish in their upper halves, of which nothing may arrive: 0xABCD0040 counts
  // as 0x40 = 64 and 0x12340020 as 0x20 = 32. They differ from the stored 256 and 128, so the old
  // image is freed and a new one is taken.
  const Strings stores = off_stack(m.stores(SetSize, {S, 0xABCD0040, 0x12340020}));
  EXPECT_EQ(m.calls_to(g::TUL_Free, 1), (Calls{{kImage}}));
  EXPECT_EQ(m.calls_to(g::GXGetTexBufferSize, 5), (Calls{{0x40, 0x20, 0, 0, 0}}));
  const u32 buffer = m.blocks().back().addr;
  EXPECT_EQ(m.blocks().back().size, 0x2000u);
  EXPECT_EQ(stores, (Strings{fmt::format("80532000: {:08X}", buffer), "80532004: 0040", "80532006: 0020"}));
  const testing::StubCall vp = m.at(SetViewportfx4).front();
  EXPECT_EQ((std::vector<f64>{vp.farg(1), vp.farg(2), vp.farg(3), vp.farg(4)}), (std::vector<f64>{0, 64, 0, 32}));
  EXPECT_EQ(m.calls_to(SetScissorx4, 5), (Calls{{kCamera, 0, 0x40, 0, 0x20}}));
}

// The early return needs both an unchanged size and an existing image. With the image cleared the
// same 256 by 128 allocates, and TUL_Free is not called because there is nothing to give back.
TEST(TUL_ShadowSetSize, TheSameSizeWithABufferDoesNothingWithoutOneAllocates) {
  Shadow t;
  t.m.call(SetSize, {S, 256, 128});
  EXPECT_TRUE(t.m.fixture().calls().empty());
  Shadow u;
  u.m.w32(kDesc, 0);
  u.m.answer(g::GXGetTexBufferSize, 0x8000);
  u.m.quiet({SetViewportfx4, SetScissorx4});
  u.m.call(SetSize, {S, 256, 128});
  EXPECT_TRUE(u.m.at(g::TUL_Free).empty());
  EXPECT_EQ(u.m.r32(kDesc), u.m.blocks().back().addr);
}

TEST(TUL_ShadowSetSize, AssertsEachMissingValue) {
  struct Case {
    u32 shadow, w, h, line, expression, site;  // site: where the call returns, from the function
  };
  // The width 0x10000 is not zero as a word but is in its low 16 bits, so it must stop at the
  // width's assertion. That shows the cut to 16 bits comes before the test.
  for (const Case& c : {Case{0, 8, 8, 277, kNoShadow, 4}, Case{S, 0x10000, 8, 278, 0x8040731C, 8},
                        Case{S, 8, 0, 279, 0x80407328, 12}}) {
    Shadow t;
    EXPECT_EQ(t.m.stop_of(SetSize, {c.shadow, c.w, c.h}), assert_text(kFile, c.line, c.expression));
    EXPECT_EQ(testing::return_offsets(t.m.fixture(), SetSize, g::assert_), (std::vector<u32>{c.site}));
  }
  Shadow t;
  t.m.quiet({g::TUL_Free});
  t.m.answer(g::GXGetTexBufferSize, 0);
  EXPECT_EQ(t.m.stop_of(SetSize, {S, 8, 8}), assert_text(kFile, 290, 0x80407334));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), SetSize, g::assert_), (std::vector<u32>{24}));
}

// Old and new value are compared only as zero or non-zero. Thus 1 to 2 changes nothing and keeps
// the 1, while 0 to 2 switches on and stores the 2 itself. Switching on without an image calls
// SetSize with the descriptor's own size before the texture is added; switching off never needs an
// image.
TEST(TUL_ShadowSetActive, SwitchesOnlyOnAChangeAndStoresTheValueAsGiven) {
  struct Case {
    u32 before, given;
    u32 image;
    u32 after;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases{{1, 2, kImage, 1, {}},
                                {0, 0, kImage, 0, {}},
                                {0, 2, kImage, 2, {g::TUL_MObjAddShadowTexture}},
                                {0, 2, 0, 2, {SetSize, g::TUL_MObjAddShadowTexture}},
                                {7, 0, 0, 0, {g::TUL_MObjDeleteShadowTexture}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} -> {} image {:#x}", c.before, c.given, c.image));
    Shadow t;
    Machine& m = t.m;
    m.w32(S + active, c.before);
    m.w32(kDesc, c.image);
    m.quiet({SetSize, g::TUL_MObjAddShadowTexture, g::TUL_MObjDeleteShadowTexture});
    m.mark();
    m.call(SetActive, {S, c.given});
    EXPECT_EQ(m.r32(S + active), c.after);
    EXPECT_EQ(m.order({SetSize, g::TUL_MObjAddShadowTexture, g::TUL_MObjDeleteShadowTexture}), c.calls);
    if (!c.calls.empty()) {
      EXPECT_EQ(m.calls_to(c.calls.back(), 1), (Calls{{kTex}}));
    }
    if (c.image == 0 && c.given) {
      EXPECT_EQ(m.calls_to(SetSize, 3), (Calls{{S, 256, 128}}));
    }
  }
  Shadow t;
  EXPECT_EQ(t.m.stop_of(SetActive, {0, 1}), assert_text(kFile, 580, kNoShadow));
}

// A caster list of nodes N0 -> N1 -> N2 holding joints J0, J1, J2.
constexpr u32 N0 = 0x80540000, N1 = 0x80540010, N2 = 0x80540020, J0 = 0x80541000, J1 = 0x80541100;
constexpr u32 J2 = 0x80541200;
void casters(Machine& m) {
  m.w32(S + objects, N0);
  // A node holds the next node at offset 0 and its joint at offset 4; the 0 in N2 ends the list.
  for (const auto& [n, next, joint] : {std::tuple{N0, N1, J0}, {N1, N2, J1}, {N2, 0u, J2}}) {
    m.w32(n, next);
    m.w32(n + 4, joint);
  }
}

TEST(TUL_ShadowAddObject, PrependsANewCasterAndTakesAReference) {
  Shadow t;
  Machine& m = t.m;
  // The list is filled first, so the old head N0 has to be handed over for the new node to be put
  // before it. The joint's count at offset 4 goes from 6 to 7.
  casters(m);
  m.answer(g::TUL_SListAllocAndPrepend, 0x80540030);
  m.w16(0x80542000 + 4, 6);
  m.call(AddObject, {S, 0x80542000});
  EXPECT_EQ(m.calls_to(g::TUL_SListAllocAndPrepend, 2), (Calls{{N0, 0x80542000}}));
  EXPECT_EQ(m.r32(S + objects), 0x80540030u);
  EXPECT_EQ(m.r16(0x80542004), 7);
  Shadow u;
  casters(u.m);
  // J2 sits in the last node, so the search must walk the whole list to find it. Neither the list
  // nor the count of 6 may change, or a later removal would leave one reference over.
  u.m.w16(J2 + 4, 6);
  u.m.call(AddObject, {S, J2});
  EXPECT_TRUE(u.m.fixture().calls().empty()) << "already a caster";
  EXPECT_EQ(u.m.r16(J2 + 4), 6);
  u.m.call(AddObject, {0, J2});
  u.m.call(AddObject, {S, 0});
  EXPECT_TRUE(u.m.fixture().calls().empty());
}

// FFFE plus 1 gives FFFF, the value that the removal of a camera takes as a count already run out,
// so it cannot serve as a live count. The message names another file than kFile.
TEST(TUL_ShadowAddObject, AReferenceCountReachingFFFFAsserts) {
  Shadow t;
  t.m.answer(g::TUL_SListAllocAndPrepend, 0x80540030);
  t.m.w16(0x80542004, 0xFFFE);
  EXPECT_EQ(t.m.stop_of(AddObject, {S, 0x80542000}), assert_text(0x8040743C, 93, 0x80407448));
}

TEST(TUL_ShadowDeleteObject, RemovesTheFirstMatchOrEveryCaster) {
  struct Case {
    u32 joint;
    Calls unrefs;
    Calls removed;  // nodes handed to TUL_SListRemove
    u32 head_after, n0_next_after;
    std::vector<u32> unref_sites, remove_sites;  // where the calls return, from the function
  };
  // J1 is cut from the middle, so N0 must now point at N2. J0 is the head, so the shadow's own
  // word moves to N1. An unknown joint changes nothing, and 0 empties the list node by node. The
  // two paths have separate call sites: 12 and 16 for one joint, 4 and 8 for all.
  for (const Case& c : {Case{J1, {{J1}}, {{N1}}, N0, N2, {12}, {16}}, Case{J0, {{J0}}, {{N0}}, N1, N1, {12}, {16}},
                        Case{0x80549999, {}, {}, N0, N1, {}, {}},
                        Case{0, {{J0}, {J1}, {J2}}, {{N0}, {N1}, {N2}}, 0, N1, {4, 4, 4}, {8, 8, 8}}}) {
    SCOPED_TRACE(fmt::format("joint {:#x}", c.joint));
    Shadow t;
    Machine& m = t.m;
    casters(m);
    m.quiet({g::TUL_JObjUnref});
    // The stub returns the next node of the one it is given. The function stores that result in
    // the link it came from, so without it the list checks below would have nothing to follow.
    m.stub(g::TUL_SListRemove, [&m](rt::Cpu& cpu) { cpu.regs.gpr[3] = m.r32(cpu.regs.gpr[3]); });
    m.call(DeleteObject, {S, c.joint});
    EXPECT_EQ(m.calls_to(g::TUL_JObjUnref, 1), c.unrefs);
    EXPECT_EQ(m.calls_to(g::TUL_SListRemove, 1), c.removed);
    EXPECT_EQ(m.r32(S + objects), c.head_after);
    EXPECT_EQ(m.r32(N0), c.n0_next_after);
    EXPECT_EQ(testing::return_offsets(m.fixture(), DeleteObject, g::TUL_JObjUnref), c.unref_sites);
    EXPECT_EQ(testing::return_offsets(m.fixture(), DeleteObject, g::TUL_SListRemove), c.remove_sites);
  }
  Shadow t;
  t.m.call(DeleteObject, {0, 0});
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

TEST(TUL_ViewingRectChecks, EachNullPointerAssertsWithItsLine) {
  struct Case {
    u32 fn;
    std::vector<u32> args;
    u32 line, expression;
  };
  const std::vector<Case> cases{{RectInit, {0, 1, 2, 3, 0}, 795, 0x804D5F84},
                                {RectCheck, {0}, 818, 0x804D5F84},
                                {AddRect, {0, 0x80540000}, 855, 0x804D5F84},
                                {AddRect, {0x80540000, 0}, 856, 0x80407480},
                                {SetViewingRect, {0}, 721, kNoShadow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", c.fn));
    Shadow t;
    // The cases have one to five arguments, so they are put into the registers from r3 upwards by
    // hand before the call.
    for (u32 i = 0; i < c.args.size(); ++i) t.m.cpu().regs.gpr[3 + i] = c.args[i];
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.m.fixture().call(c.fn); }),
              assert_text(kFile, c.line, c.expression));
  }
}

TEST(TUL_ShadowSetViewingRect, AssertsAnEyeDistanceOrFrustumFactorNotAboveZeroAndAnUnknownKind) {
  struct Case {
    f64 distance, near_plane;
    u32 kind, line, expression;
  };
  for (const Case& c :
       {Case{0, 1, 3, 725, 0x8040742C}, Case{-1, 1, 3, 725, 0x8040742C},
        Case{f64(std::numeric_limits<f32>::quiet_NaN()), 1, 3, 725, 0x8040742C}, Case{5, 0, 2, 754, 0x80407470},
        Case{5, 1, 4, 762, 0x80407324}, Case{5, 1, 0, 762, 0x80407324}}) {
    SCOPED_TRACE(fmt::format("distance {} near {} kind {}", c.distance, c.near_plane, c.kind));
    Shadow t;
    Machine& m = t.m;
    m.stub(GetEyeDistance, [d = c.distance](rt::Cpu& cpu) { cpu.regs.fpr[1] = {d, d}; });
    m.stub(GetNear, [n = c.near_plane](rt::Cpu& cpu) { cpu.regs.fpr[1] = {n, n}; });
    m.answer(GetProjectionType, c.kind);
    EXPECT_EQ(m.stop_of(SetViewingRect, {S}), assert_text(kFile, c.line, c.expression));
  }
}

// The arguments are top 1, bottom -3, left -2 and right 2. The larger absolute halves are 3 in
// height and 2 in width, which gives the aspect 2 / 3. The angle is taken from atan2f(2, 10), the
// half width over the eye distance, about 0.1974, and is passed on unscaled, rounded to single
// precision.
TEST(TUL_ShadowSetViewingRect, APerspectiveCameraGetsTheAspectAndTheAngleOfTheLargerHalves) {
  Shadow t;
  Machine& m = t.m;
  m.stub(GetEyeDistance, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {10.0, 10.0}; });
  m.answer(GetProjectionType, 1);
  m.quiet({0x80369C30, 0x80369BEC});
  m.stub(g::atan2f, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.1973955598498807, 0.1973955598498807}; });
  m.f(1, 1);
  m.f(2, -3);
  m.f(3, -2);
  m.f(4, 2);
  m.call(SetViewingRect, {S});
  EXPECT_EQ(m.calls_to(0x80369C30, 1), (Calls{{kCamera}}));
  EXPECT_EQ(m.at(0x80369C30).front().farg(1), ppc::fdivs(2, 3)) << "aspect w / h";
  EXPECT_EQ(m.at(g::atan2f).front().farg(1), 2.0);
  EXPECT_EQ(m.at(g::atan2f).front().farg(2), 10.0);
  EXPECT_EQ(m.at(0x80369BEC).front().farg(1), f64(f32(0.1973955598498807)));
}

// Each half is stored as it came and then again without its sign, which is why slots appear in
// pairs: -3 then 3. The bottom and top are handled first, and the larger, the bottom, is worked
// out once more in slot 32. Left and right are both 2 in size, and the tie goes to the right in
// slot 64. Slots 24 and 56 stay unwritten; they are in the filter so that a wrong choice would
// show.
TEST(TUL_ShadowSetViewingRect, TheAbsoluteValuesPassThroughTheirSlotsInOrder) {
  Shadow t;
  Machine& m = t.m;
  m.stub(GetEyeDistance, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {10.0, 10.0}; });
  m.answer(GetProjectionType, 1);
  m.quiet({0x80369C30, 0x80369BEC, g::atan2f});
  m.f(1, 1);
  m.f(2, -3);
  m.f(3, -2);
  m.f(4, 2);
  const Strings stores = on_stack(m.stores(SetViewingRect, {S}));
  const u32 sp = testing::kStackTop - 176;
  Strings slots;
  for (const std::string& s : stores)
    for (const u32 o : {8u, 16u, 24u, 32u, 40u, 48u, 56u, 64u})
      if (s.starts_with(fmt::format("{:08X}:", sp + o))) slots.push_back(s);
  const auto at = [sp](u32 o, u32 w) { return fmt::format("{:08X}: {:08X}", sp + o, w); };
  EXPECT_EQ(slots, (Strings{at(16, bits(-3.0f)), at(16, bits(3.0f)), at(8, bits(1.0f)), at(8, bits(1.0f)),
                            at(32, bits(-3.0f)), at(32, bits(3.0f)), at(48, bits(2.0f)), at(48, bits(2.0f)),
                            at(40, bits(-2.0f)), at(40, bits(2.0f)), at(64, bits(2.0f)), at(64, bits(2.0f))}))
      << "equal halves take the bottom and right slots";
}

TEST(makeMatrix, AnUnknownKindAssertsThenConcatenatesAllTheSame) {
  Shadow t;
  Machine& m = t.m;
  // The assertion returns here instead of stopping, so the code after it can be watched. With the
  // unknown kind 5 the concatenation still takes place, from the matrix on the stack and the
  // camera's matrix at 0x54 into the texture at 116.
  m.returning_assert();
  m.answer(GetProjectionType, 5);
  m.quiet({g::PSMTXConcat});
  m.call(makeMatrix, {S});
  EXPECT_EQ(m.calls_to(g::assert_, 3), (Calls{{kFile, 698, 0x80407324}}));
  const u32 sp = testing::kStackTop - 88;
  EXPECT_EQ(m.calls_to(g::PSMTXConcat, 3), (Calls{{sp + 28, kCamera + 0x54, kTex + 116}}));
}

// Source and destination take the size from the descriptor. Its 256 and 128 differ, so swapped
// arguments would fail.
TEST(TUL_ShadowInit, SetsTheCopySourceAndDestinationToTheShadowsSize) {
  Shadow t;
  t.m.quiet({g::GXSetTexCopySrc, g::GXSetTexCopyDst});
  t.m.call(Init, {S});
  EXPECT_EQ(t.m.calls_to(g::GXSetTexCopySrc, 4), (Calls{{0, 0, 256, 128}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetTexCopyDst, 4), (Calls{{256, 128, 0x20, 0}}));
  Shadow u;
  EXPECT_EQ(u.m.stop_of(Init, {0}), assert_text(kFile, 245, kNoShadow));
}

TEST(TUL_ShadowStartRender, DrawsTheBackgroundWhiteThenTheCastersInTheirGreyInsideABorder) {
  Shadow t;
  Machine& m = t.m;
  casters(m);
  m.w8(S + intensity, 0x5A);
  std::vector<std::vector<u8>> channel;
  // Both channel setups use the same colour bytes, which are overwritten between them. The stub
  // therefore copies the bytes at each call; reading them afterwards would show the grey alone.
  m.stub(g::TUL_SetupChannelAll, [&](rt::Cpu&) { channel.push_back(m.rbytes(0x80407350, 3)); });
  m.quiet({SetCurrent, g::TUL_StateInitTev, g::TUL_SetupTevStageAll, g::TUL_StateSetNumTexGens, g::TUL_SetupPEMode,
           g::GXSetScissor, drawBackgroundRect, g::TUL_JObjDispAll, EndCurrent});
  m.mark();
  m.call(StartRender, {S});
  EXPECT_EQ(
      m.order({SetCurrent, g::TUL_StateInitTev, g::TUL_SetupTevStageAll, g::TUL_StateSetNumTexGens, g::TUL_SetupPEMode,
               g::TUL_SetupChannelAll, g::GXSetScissor, drawBackgroundRect, g::TUL_JObjDispAll, EndCurrent}),
      (std::vector<u32>{SetCurrent, g::TUL_StateInitTev, g::TUL_SetupTevStageAll, g::TUL_StateSetNumTexGens,
                        g::TUL_SetupPEMode, g::TUL_SetupChannelAll, g::GXSetScissor, drawBackgroundRect,
                        g::TUL_SetupChannelAll, g::GXSetScissor, g::TUL_JObjDispAll, g::TUL_JObjDispAll,
                        g::TUL_JObjDispAll, EndCurrent}));
  EXPECT_EQ(m.calls_to(SetCurrent, 1), (Calls{{kCamera}}));
  EXPECT_EQ(m.calls_to(g::TUL_SetupTevStageAll, 1), (Calls{{0x80407370}}));
  EXPECT_EQ(m.calls_to(g::TUL_SetupPEMode, 2), (Calls{{0, 0x804073E4}}));
  EXPECT_EQ(channel, (std::vector<std::vector<u8>>{{0xFF, 0xFF, 0xFF}, {0x5A, 0x5A, 0x5A}}));
  EXPECT_EQ(m.calls_to(g::TUL_SetupChannelAll, 1), (Calls{{kChan}, {kChan}}));
  // The background covers the full texture, but the casters are clipped to 256 - 4 by 128 - 4 from
  // (2, 2). A border of two texels stays white, whatever a caster covers.
  EXPECT_EQ(m.calls_to(g::GXSetScissor, 4), (Calls{{0, 0, 256, 128}, {2, 2, 252, 124}}));
  // White and the full texture from the first sites, the grey and the border from the second.
  EXPECT_EQ(testing::return_offsets(m.fixture(), StartRender, g::TUL_SetupChannelAll), (std::vector<u32>{40, 52}));
  EXPECT_EQ(testing::return_offsets(m.fixture(), StartRender, g::GXSetScissor), (std::vector<u32>{44, 56}));
  EXPECT_EQ(m.calls_to(drawBackgroundRect, 1), (Calls{{S}}));
  EXPECT_EQ(m.calls_to(g::TUL_JObjDispAll, 4),
            (Calls{{J0, 0, 5, 0x04000000}, {J1, 0, 5, 0x04000000}, {J2, 0, 5, 0x04000000}}));
  EXPECT_EQ(m.rbytes(0x80407350, 3), (std::vector<u8>{0x5A, 0x5A, 0x5A})) << "the grey level stays";
}

// The border is subtracted without a lower limit: 3 - 4 gives FFFFFFFF and 1 - 4 gives FFFFFFFD.
// The second shadow has an empty list, and the function returns before any store or call.
TEST(TUL_ShadowStartRender, ATinyTextureWrapsTheBorderAndNoCasterDrawsNothing) {
  Shadow t;
  Machine& m = t.m;
  casters(m);
  m.w16(kDesc + 4, 3);
  m.w16(kDesc + 6, 1);
  m.quiet({SetCurrent, g::TUL_StateInitTev, g::TUL_SetupTevStageAll, g::TUL_StateSetNumTexGens, g::TUL_SetupPEMode,
           g::TUL_SetupChannelAll, g::GXSetScissor, drawBackgroundRect, g::TUL_JObjDispAll, EndCurrent});
  m.call(StartRender, {S});
  EXPECT_EQ(m.calls_to(g::GXSetScissor, 4)[1], (std::vector<u32>{2, 2, 0xFFFFFFFF, 0xFFFFFFFD}));
  Shadow u;
  EXPECT_TRUE(off_stack(u.m.stores(StartRender, {S})).empty());
  EXPECT_TRUE(u.m.fixture().calls().empty());
}

TEST(TUL_ShadowStartRender, AssertsTheShadowAndItsParts) {
  struct Case {
    u32 clear, line, expression, site;  // site: where the call returns, from the function
  };
  // The caster list is empty in all these cases and the assertions still fire, so the parts are
  // checked before the early return for a shadow without casters.
  for (const Case& c : {Case{S + camera, 360, 0x804073F0, 8}, Case{S + texture, 361, 0x80407400, 12},
                        Case{kTex + 88, 362, 0x80407410, 16}}) {
    Shadow t;
    t.m.w32(c.clear, 0);
    EXPECT_EQ(t.m.stop_of(StartRender, {S}), assert_text(kFile, c.line, c.expression));
    EXPECT_EQ(testing::return_offsets(t.m.fixture(), StartRender, g::assert_), (std::vector<u32>{c.site}));
  }
  Shadow t;
  EXPECT_EQ(t.m.stop_of(StartRender, {0}), assert_text(kFile, 359, kNoShadow));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), StartRender, g::assert_), (std::vector<u32>{4}));
}

// The quad of an orthographic light camera with top 1, bottom -1, left -2,
// right 2 and near 10: the corners times 1.2, at depth 10 times -1.1.
TEST(drawBackgroundRect, SendsTheEnlargedViewAsAQuadAtDepth) {
  // The camera's edges become 1.2, -1.2, -2.4 and 2.4, and the depth 10 times -1.1 = -11. The
  // corners run round the rectangle from left top over right top and right bottom to left bottom;
  // another order would make the quad cross itself.
  Shadow t;
  Machine& m = t.m;
  for (const auto& [fn, v] :
       {std::pair{GetTop, 1.0}, {GetBottom, -1.0}, {GetLeft, -2.0}, {GetRight, 2.0}, {GetNear, 10.0}})
    m.stub(fn, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {v, v}; });
  m.quiet({g::GXLoadPosMtxImm, g::GXSetCurrentMtx, g::TUL_ClearVtxDesc, g::GXSetVtxDesc, g::GXSetVtxAttrFmt,
           g::TUL_StateSetCullMode, g::GXBegin});
  m.w32(0x80407224, 9);
  m.mark();
  m.call(drawBackgroundRect, {S});
  // The expected values go through the same single-precision multiplication as the tested code. A
  // product in double precision could differ in its last bit, and the comparison is made on bits.
  const f64 k12 = lfs(0x3F99999A), k11 = lfs(0xBF8CCCCD);
  const u32 T = ppc::stfs_bits(ppc::fmuls(1, k12)), B = ppc::stfs_bits(ppc::fmuls(-1, k12));
  const u32 L = ppc::stfs_bits(ppc::fmuls(-2, k12)), R = ppc::stfs_bits(ppc::fmuls(2, k12));
  const u32 N = ppc::stfs_bits(ppc::fmuls(10, k11));
  EXPECT_EQ(m.fifo(), (std::vector<u32>{L, T, N, R, T, N, R, B, N, L, B, N}));
  EXPECT_EQ(N, bits(-11.0f));
  EXPECT_EQ(m.r32(0x80407224), 10u);
  EXPECT_EQ(m.calls_to(g::GXLoadPosMtxImm, 2), (Calls{{0x80406DF0, 0}}));
  EXPECT_EQ(m.calls_to(g::GXSetVtxDesc, 2), (Calls{{9, 1}}));
  EXPECT_EQ(m.calls_to(g::GXSetVtxAttrFmt, 5), (Calls{{0, 9, 1, 4, 0}}));
  EXPECT_EQ(m.calls_to(g::TUL_StateSetCullMode, 1), (Calls{{2}}));
  EXPECT_EQ(m.calls_to(g::GXBegin, 3), (Calls{{0x80, 0, 4}}));
  EXPECT_EQ(m.order({GetTop, GetBottom, GetLeft, GetRight, GetNear}),
            (std::vector<u32>{GetTop, GetBottom, GetLeft, GetRight, GetNear}));
}

// The copy into the image comes first, then the pixel sync and the texture invalidation, so that
// later drawing does not use old texels; the matrix is rebuilt last. With a null image SetSize is
// called first, with the size the descriptor already has.
TEST(TUL_ShadowEndRender, AllocatesAMissingBufferCopiesClearsAndRebuildsTheMatrix) {
  for (const u32 image : {kImage, 0u}) {
    Shadow t;
    Machine& m = t.m;
    m.w32(kDesc, image);
    // The stub puts a new address into the descriptor, as the real function would. The copy must
    // go to 80536000, so the pointer has to be read again after this call.
    m.stub(SetSize, [&m](rt::Cpu&) { m.w32(kDesc, 0x80536000); });
    m.quiet({g::GXCopyTex, g::GXPixModeSync, g::GXInvalidateTexAll, makeMatrix});
    m.mark();
    m.call(EndRender, {S});
    EXPECT_EQ(m.calls_to(SetSize, 3), (image ? Calls{} : Calls{{S, 256, 128}}));
    EXPECT_EQ(m.calls_to(g::GXCopyTex, 2), (Calls{{image ? image : 0x80536000, 1}})) << "read again";
    EXPECT_EQ(m.order({g::GXCopyTex, g::GXPixModeSync, g::GXInvalidateTexAll, makeMatrix}),
              (std::vector<u32>{g::GXCopyTex, g::GXPixModeSync, g::GXInvalidateTexAll, makeMatrix}));
    EXPECT_EQ(m.calls_to(makeMatrix, 1), (Calls{{S}}));
  }
  Shadow t;
  EXPECT_EQ(t.m.stop_of(EndRender, {0}), assert_text(kFile, 501, kNoShadow));
}

}  // namespace
}  // namespace korv::game::sub12::shadow
