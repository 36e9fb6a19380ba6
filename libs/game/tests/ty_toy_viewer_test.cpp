// The trophy viewer's set-up, its view transitions and the developer
// trophy list's window on the port fixture: the six cameras' masks and the
// proc chosen from the developer flags, the frustum steps held at their
// targets and the exact end values, and the list window's calls and rows.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_viewer_test {
namespace ty_toy_viewer {
namespace {

using testing::PortFixture;
using testing::StubCall;

constexpr u32 kViewerSetUp = 0x8030FA50, kTransition = 0x80308F04, kListWindow = 0x803114E8, kListRow = 0x803109A0;
// Both constants are addresses of pointer words, not of the records themselves. The worlds below
// store kViewer and kScene there, and the guest code reaches each record through its word, so an
// expectation written as kViewer plus an offset holds only while the word is set that way.
constexpr u32 kViewerWord = 0x804D6E68, kSceneWord = 0x804D6ED8;
constexpr u32 kViewer = 0x80710000, kScene = 0x80720000;

// _Toy_8030FA50's callees, with the count of their calls.
constexpr u32 kPublic = 0x80380358, kCreate = 0x803901F0, kSpriteCamera = 0x803A55DC, kCamera = 0x80013B14,
              kAttach = 0x80390A70, kLink = 0x8039075C, kFrustum = 0x8036A170, kSetXY = 0x80302B1C,
              kSetupProc = 0x8038FD54, kProcOn = 0x80390CD4, kReset = 0x80307828, kCanvas = 0x803A611C,
              kEyeGet = 0x80368784, kEyeDistance = 0x80368A08, kRotate = 0x80342418, kMultiply = 0x80342AFC,
              kEyeSet = 0x803687F0;

// The set-up's world, in which each planted callee is stubbed, so what the tests see is the
// set-up's own stores and the arguments it passes. The kCreate stub captures this to advance
// next_gobj, so a world must stay where it was built: in a copy the stub would still count in the
// old object.
struct ViewerWorld {
  PortFixture f;
  u32 next_gobj = 0x80800000;
  ViewerWorld(u8 developer, u8 third) {
    f.register_unit("vantor/ty/toy");
    f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80900000; });
    // The comma keeps the order: the current address is returned first and raised afterwards. Six
    // calls yield 0x80800000 to 0x80800500, so an object's address tells when it was made, and the
    // tests name the fourth, fifth and sixth objects by it.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = next_gobj, next_gobj += 0x100; });
    f.stub(kCamera, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x10; });
    // Both halves of the register get the same value, as a single-precision result would leave
    // them. The 40.0 comes back in the eye test as 0x42200000, the third word of the eye vector.
    f.stub(kEyeDistance, [](rt::Cpu& c) { c.regs.fpr[1] = {40.0, 40.0}; });
    for (const u32 a : {kSpriteCamera, kAttach, kLink, kFrustum, kSetXY, kSetupProc, kProcOn, kReset, kCanvas, kEyeGet,
                        kRotate, kMultiply, kEyeSet})
      f.stub(a);
    // The counts are of call sites in the guest function, not of calls made in one run: kSetXY is
    // listed once although a run with the developer flag at 0 never reaches it.
    plant_call_counts(f, kViewerSetUp,
                      {{kPublic, 1},
                       {kCreate, 6},
                       {kSpriteCamera, 2},
                       {kCamera, 4},
                       {kAttach, 4},
                       {kLink, 4},
                       {kFrustum, 1},
                       {kSetXY, 1},
                       {kSetupProc, 1},
                       {kProcOn, 1},
                       {kReset, 1},
                       {kCanvas, 4},
                       {kEyeGet, 1},
                       {kEyeDistance, 1},
                       {kRotate, 1},
                       {kMultiply, 1},
                       {kEyeSet, 1}});
    f.set_u32(kViewerWord, kViewer);
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kScene + 0x50, 0x80910000);
    f.set_u8(0x804D6EA2, developer);
    f.set_u8(0x804D6E50, third);
    f.set_u32(0x804D6E9C, 0x80920000);
    // All ones make a store of zero visible. With the developer flag set the word must end as 0,
    // without it the pattern must survive.
    f.set_u32(0x804D6E60, 0xFFFFFFFF);
    f.set_u8(0x804D784B, 0x9C);
  }
  // Follows the pointer that the set-up stored at kViewer + word and reads the 64-bit mask at
  // +0x20 of that object, so it means something only after kViewerSetUp has run.
  u64 mask(u32 word) { return rt::read64(f.cpu(), rt::read32(f.cpu(), kViewer + word) + 0x20); }
};

TEST(TyToyViewer, CamerasMasksAndProc) {
  struct Case {
    u8 developer, third;
    u32 proc;
  };
  // The developer flag decides the proc before the third flag is looked at: 1,0 and 1,1 expect the
  // same 0x8030B530. The masks below depend on the third flag alone, so the 1,0 case checks the
  // same masks as 0,0.
  for (const Case& c :
       {Case{0, 0, 0x80309404}, Case{0, 1, 0x8030E110}, Case{1, 0, 0x8030B530}, Case{1, 1, 0x8030B530}}) {
    ViewerWorld w(c.developer, c.third);
    w.f.call(kViewerSetUp);
    // The cameras in the order made: +0x14, +0x00, +0x10, +0x08, +0x04, +0x0C.
    const u32 order[] = {0x14, 0x00, 0x10, 0x08, 0x04, 0x0C};
    // Ties each viewer word to the order of creation. For i = 3 the word is +0x08 and the object
    // 0x80800300, the same object that the proc is attached to further down.
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + order[i]), 0x80800000u + 0x100 * i);
    if (c.third) {
      for (const u32 word : {0x00u, 0x04u, 0x0Cu, 0x10u, 0x14u}) EXPECT_EQ(w.mask(word), 0u);
      EXPECT_EQ(w.mask(0x08), 0x02A0000000000000u);
    } else {
      EXPECT_EQ(w.mask(0x14), 0x0004000000000000u);
      EXPECT_EQ(w.mask(0x00), 0x1048000000000000u);
      EXPECT_EQ(w.mask(0x10), 0x0100000000000000u);
      EXPECT_EQ(w.mask(0x08), 0x0E80000000000000u);
      EXPECT_EQ(w.mask(0x04), 0x8000000000000000u);
      EXPECT_EQ(w.mask(0x0C), 0x4000000000000000u);
    }
    const StubCall proc = w.f.calls_to(kSetupProc).at(0);
    EXPECT_EQ(proc.arg(3), 0x80800300u);
    EXPECT_EQ(proc.arg(4), c.proc);
    EXPECT_EQ(proc.arg(5), 0u);
    EXPECT_EQ(w.f.calls_to(kSetXY).size(), c.developer ? 1u : 0u);
    EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6E60), c.developer ? 0u : 0xFFFFFFFFu);
    EXPECT_EQ(rt::read8(w.f.cpu(), kViewer + 0x61), 0);
    EXPECT_EQ(rt::read8(w.f.cpu(), kViewer + 0x60), 4);
    EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x58), 2398u);
  }
}

TEST(TyToyViewer, CameraObjectsCanvasesAndEyeTurn) {
  // The developer flag must be 1 here, or the kSetXY call read by at(0) below would not exist.
  ViewerWorld w(1, 0);
  w.f.call(kViewerSetUp);
  EXPECT_EQ(w.f.calls_to(kPublic).at(0).arg(3), 0x80910000u);
  EXPECT_EQ(w.f.calls_to(kPublic).at(0).arg(4), 0x803FE5E8u);
  const auto cameras = w.f.calls_to(kCamera);
  ASSERT_EQ(cameras.size(), 4u);
  // The first and last camera are built from what the kPublic stub returned, the two between them
  // from fixed descriptors, so a swapped pair of cameras shows as a wrong address here.
  EXPECT_EQ((std::vector<u32>{cameras[0].arg(3), cameras[1].arg(3), cameras[2].arg(3), cameras[3].arg(3)}),
            (std::vector<u32>{0x80900000, 0x803FE62C, 0x803FE68C, 0x80900000}));
  for (const StubCall& a : w.f.calls_to(kAttach)) EXPECT_EQ(a.arg(4), 0x9Cu);
  const auto links = w.f.calls_to(kLink);
  EXPECT_EQ((std::vector<u32>{links[0].arg(4), links[1].arg(4), links[2].arg(4), links[3].arg(4)}),
            (std::vector<u32>{0x80306954, 0x803068E0, 0x803068E0, 0x803910D8}));
  const StubCall frustum = w.f.calls_to(kFrustum).at(0);
  EXPECT_EQ(frustum.arg(3), 0x803FE63Cu);
  // The expected value is rounded to single first and then widened, because the guest passes a
  // single in a double register; a plain double 0.049584 would not compare equal. The order here
  // is top, bottom, left, right, whereas TransitionWorld::edges puts right before left.
  EXPECT_EQ(frustum.farg(1), f64(0.049584f));
  EXPECT_EQ(frustum.farg(2), f64(-0.035585f));
  EXPECT_EQ(frustum.farg(3), f64(-0.026839f));
  EXPECT_EQ(frustum.farg(4), f64(0.076839f));
  const StubCall tuner = w.f.calls_to(kSetXY).at(0);
  EXPECT_EQ((std::vector<u32>{tuner.arg(3), tuner.arg(4), tuner.arg(5)}), (std::vector<u32>{0x80920000, 540, 130}));
  const auto canvases = w.f.calls_to(kCanvas);
  ASSERT_EQ(canvases.size(), 4u);
  // Compares the whole argument range, r3 to r10, so an extra or missing argument shows too.
  // 0x80800400 is the fifth object made, the one at viewer +0x04; the other three canvases use the
  // sixth, at +0x0C, with third arguments 12, 13 and 14.
  EXPECT_EQ(std::vector<u32>(canvases[0].r.begin(), canvases[0].r.end()),
            (std::vector<u32>{0, 0x80800400, 11, 12, 0, 63, 0, 0}));
  for (u32 k = 1; k < 4; ++k)
    EXPECT_EQ(std::vector<u32>(canvases[k].r.begin(), canvases[k].r.end()),
              (std::vector<u32>{3, 0x80800500, 11 + k, 11, 0, 62, 0, 0}));
  const StubCall rotate = w.f.calls_to(kRotate).at(0);
  EXPECT_EQ(rotate.arg(4), u32('y'));
  EXPECT_EQ(rotate.farg(1), f64(0.57595867f));
  // The eye vector lives in the guest's own frame, so its address is taken from the recorded call.
  // It can still be read after the return because nothing has run since, and because the kRotate
  // and kMultiply stubs change nothing it holds the vector as first built, (0, 0, 40).
  const u32 eye = w.f.calls_to(kEyeGet).at(0).arg(4);
  EXPECT_EQ(w.f.calls_to(kEyeGet).at(0).arg(3), 0x803FE69Cu);
  EXPECT_EQ(w.f.calls_to(kEyeSet).at(0).arg(4), eye);
  EXPECT_EQ(rt::read32(w.f.cpu(), eye), 0u);
  EXPECT_EQ(rt::read32(w.f.cpu(), eye + 4), 0u);
  EXPECT_EQ(rt::read32(w.f.cpu(), eye + 8), 0x42200000u);
}

// The transitions: ten steps, setters only for a changed edge, the held
// edges never past their targets, and the exact values at the end.
constexpr u32 kGetTop = 0x80369C50, kGetBottom = 0x80369D18, kGetRight = 0x80369EB8, kGetLeft = 0x80369DE4;
constexpr u32 kSetTop = 0x80369CE4, kSetBottom = 0x80369DB0, kSetRight = 0x80369F54, kSetLeft = 0x80369E84;
constexpr u32 kPadRenew = 0x80377CE8, kInterestGet = 0x803686AC, kInterestSet = 0x80368718, kBaseChoice = 0x80308DC8;
constexpr u32 kAssert = 0x80388220, kMarkerFlag = 0x803102C4;

// The transition's world, with a small model of the camera: the getters answer from edges and the
// setters write into it, so successive steps see the camera as the last step left it. The stubs
// capture this, so a world must not be copied or moved.
struct TransitionWorld {
  PortFixture f;
  // The index order top, bottom, right, left is shared by the getters and setters arrays below and
  // by the four held words at 0x804D6E80. Changing it in one place would pair an edge with another
  // edge's function.
  f32 edges[4] = {0.049584f, -0.035585f, 0.076839f, -0.026839f};  // the camera's top, bottom, right, left
  TransitionWorld() {
    f.register_unit("vantor/ty/toy");
    const u32 getters[] = {kGetTop, kGetBottom, kGetRight, kGetLeft};
    const u32 setters[] = {kSetTop, kSetBottom, kSetRight, kSetLeft};
    for (u32 i = 0; i < 4; ++i) {
      f.stub(getters[i], [this, i](rt::Cpu& c) { c.regs.fpr[1] = {edges[i], edges[i]}; });
      f.stub(setters[i], [this, i](rt::Cpu& c) { edges[i] = f32(c.regs.fpr[1].ps0); });
    }
    for (const u32 a : {kPadRenew, kInterestGet, kInterestSet, kBaseChoice, kAssert, kReset}) f.stub(a);
    plant_call_counts(f, kTransition,
                      {{kGetTop, 1},
                       {kGetBottom, 1},
                       {kGetRight, 1},
                       {kGetLeft, 1},
                       {kAssert, 1},
                       {kSetTop, 4},
                       {kSetBottom, 4},
                       {kSetRight, 4},
                       {kSetLeft, 4},
                       {kPadRenew, 2},
                       {kReset, 1},
                       {kMarkerFlag, 1},
                       {kInterestGet, 1},
                       {kInterestSet, 1},
                       {kBaseChoice, 1}});
    f.set_u32(kViewerWord, kViewer);
    // Pointer chains the step walks. The record behind 0x804A2AA8 has at +0x28 the joint whose
    // absence asserts. The chain from the scene's +0x0C ends at 0x80733000 and 0x80734000, whose
    // words at +0x40 the closing-in test expects to become 9.
    f.set_u32(0x804A2AA8, 0x80730000);
    f.set_u32(0x80730028, 0x80731000);
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kScene + 0x0C, 0x80732000);
    f.set_u32(0x80732028, 0x80733000);
    f.set_u32(0x80733004, 0x80734000);
    f.set_u32(0x804D6E6C, 0x80735000);
    // The transition keeps its own copy of the edges and steps that copy, not the camera's values.
    // Both start equal here; the setter test makes them differ on purpose.
    for (u32 i = 0; i < 4; ++i) f.set_f32(0x804D6E80 + 4 * i, edges[i]);
  }
  void step(u32 camera = 0x80740000) {
    f.cpu().regs.gpr[3] = camera;
    f.call(kTransition);
  }
};

TEST(TyToyViewer, ClosingInHeldAndExactAtTheEnd) {
  TransitionWorld w;
  w.f.set_u8(kViewer + 0x61, 1);
  w.f.set_u32(0x804D6E58, 1);
  // The first ten calls only step, each raising the counter at +0x5C by one. The top has 0.049584
  // - 0.036397 = 0.013187 to go and loses 0.0013187003 a call, so ten steps cover the whole way
  // and rounding alone could carry it past; hence the bounds. The left edge is checked only at its
  // exact end.
  for (u32 n = 0; n < 10; ++n) {
    w.step();
    EXPECT_GE(w.edges[0], 0.036397f);
    EXPECT_GE(w.edges[1], -0.036397f);
    EXPECT_GE(w.edges[2], 0.044307f);
    EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x5C), n + 1);
  }
  EXPECT_TRUE(w.f.calls_to(kPadRenew).empty());
  // The eleventh call finds the counter at 10 and finishes: it sets the exact edges, moves the
  // state from 1 to 2, clears the counter and makes the one kPadRenew call that the ten steps did
  // not.
  w.step();
  EXPECT_EQ(w.edges[0], 0.036397f);
  EXPECT_EQ(w.edges[1], -0.036397f);
  EXPECT_EQ(w.edges[2], 0.044307f);
  EXPECT_EQ(w.edges[3], -0.044307f);
  EXPECT_EQ(rt::read8(w.f.cpu(), kViewer + 0x61), 2);
  EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x5C), 0u);
  EXPECT_EQ(rt::read8(w.f.cpu(), kViewer + 0x60), 4);
  EXPECT_EQ(rt::read32(w.f.cpu(), 0x80733040), 9u);
  EXPECT_EQ(rt::read32(w.f.cpu(), 0x80734040), 9u);
  EXPECT_EQ(w.f.calls_to(kPadRenew).size(), 1u);
  EXPECT_TRUE(w.f.calls_to(kAssert).empty());
}

// A camera already at the computed value gets no setter call; a held edge
// that would pass its target is given the target.
TEST(TyToyViewer, StepSettersOnlyForChangedEdges) {
  TransitionWorld w;
  w.f.set_u8(kViewer + 0x61, 1);
  // The expected value is worked out with the guest's single-precision subtraction, so it matches
  // to the last bit: 0.04 - 0.0013187 is about 0.03868. That is still above the target 0.036397,
  // so holding plays no part, and the missing setter call is due to equality alone.
  const f32 top = f32(ppc::fsubs(0.04f, f64(0.0013187003f)));
  w.f.set_f32(0x804D6E80, 0.04f);
  w.edges[0] = top;
  // One step gives -0.03635 - 0.0000812, about -0.03643, which lies beyond the target, so the
  // setter receives the target instead.
  w.f.set_f32(0x804D6E84, -0.03635f);  // one step passes -0.036397
  w.step();
  EXPECT_TRUE(w.f.calls_to(kSetTop).empty());
  ASSERT_EQ(w.f.calls_to(kSetBottom).size(), 1u);
  EXPECT_EQ(w.f.calls_to(kSetBottom)[0].farg(1), f64(-0.036397f));
  // Only the value handed to the camera is held at the target. The stored copy keeps the unheld
  // result, so code that reads this word may find an edge slightly past its limit.
  EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6E84), ppc::stfs_bits(ppc::fsubs(f64(-0.03635f), f64(0.00008119978f))));
}

TEST(TyToyViewer, GoingBackStepsAndEnd) {
  // State 1 alone closes in; each of these three takes the way back and ends in state 0.
  for (const u8 state : {u8(0), u8(2), u8(3)}) {
    TransitionWorld w;
    w.f.set_u8(kViewer + 0x61, state);
    w.f.set_f32(kViewer + 0x20, 50.0f);
    w.f.set_f32(kViewer + 0x18, 20.0f);
    // The amounts taken off per step: 50 - 1.25 = 48.75 at +0x20 and 20 - 2.5 = 17.5 at +0x18.
    // These numbers are exact in binary, so the bit patterns below need no tolerance.
    w.f.set_f32(0x804D6E90, 1.25f);
    w.f.set_f32(0x804D6E94, 2.5f);
    w.f.set_f32(0x804A26B8, 0.5f);
    w.step();
    EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x20), 0x42430000u);  // 48.75
    EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x18), 0x418C0000u);  // 17.5
    const StubCall get = w.f.calls_to(kInterestGet).at(0);
    EXPECT_EQ(w.f.calls_to(kInterestSet).at(0).arg(4), get.arg(4));
    EXPECT_EQ(w.f.calls_to(kBaseChoice).at(0).arg(3), 0x80740000u);
    // Sets the counter straight to ten so that the next call is the finishing one, without running
    // the steps between. The recorded calls are cleared too, since at(0) below must find that
    // call's own arguments.
    w.f.set_u32(kViewer + 0x5C, 10);
    w.f.clear_calls();
    // Starts the marker's byte at 0 so that the finishing call's 1 can be seen; in the interest
    // cross test, 1 is the value under which nothing is drawn.
    w.f.set_u8(0x80735004, 0);
    w.step();
    EXPECT_EQ(rt::read8(w.f.cpu(), kViewer + 0x61), 0);
    EXPECT_EQ(w.f.calls_to(kReset).at(0).arg(3), 1u);
    EXPECT_EQ(w.edges[0], 0.049584f);
    EXPECT_EQ(w.edges[3], -0.026839f);
    EXPECT_EQ(rt::read8(w.f.cpu(), 0x80735004), 1);
    EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x58), 2398u);
    EXPECT_EQ(rt::read32(w.f.cpu(), kViewer + 0x5C), 0u);
    EXPECT_EQ(w.f.calls_to(kPadRenew).size(), 1u);
  }
}

TEST(TyToyViewer, TransitionWithoutTheModelsJointAsserts) {
  TransitionWorld w;
  // Breaks the chain at the joint. The kAssert stub returns, so the step runs on after the report,
  // and only the first report's arguments are compared.
  w.f.set_u32(0x80730028, 0);
  w.f.set_u8(kViewer + 0x61, 1);
  w.step();
  const StubCall a = w.f.calls_to(kAssert).at(0);
  EXPECT_EQ((std::vector<u32>{a.arg(3), a.arg(4), a.arg(5)}), (std::vector<u32>{0x804D5A64, 888, 0x804D5A6C}));
}

// The developer list's window: the report when it cannot be made, else the
// window set up and nine rows with the first highlighted.
constexpr u32 kAlloc = 0x8037F1E4, kDevCreate = 0x80302834, kReport = 0x803456A8, kDevGObj = 0x80301FB4;
constexpr u32 kShow = 0x80302810, kHideCursor = 0x80302AB0, kDev2AC0 = 0x80302AC0, kBackground = 0x80302B90;
constexpr u32 kScale = 0x80302B10, kErase = 0x80302BB0, kCursor = 0x80302A3C, kColourIndex = 0x80302B48;
constexpr u32 kTextColour = 0x80302B64, kMemzero = 0x8000C160, kPrintf = 0x80302D4C, kSprintf = 0x80323CF4;
constexpr u32 kTotal = 0x80304B94;

TEST(TyToyViewer, DeveloperListWindow) {
  // The first pass makes window creation fail by returning 0, the second lets it succeed.
  for (const u32 window : {0u, 0x80760000u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80750000; });
    f.stub(kDevCreate, [window](rt::Cpu& c) { c.regs.gpr[3] = window; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80770000; });
    f.stub(kDevGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80780000; });
    // The colours as the callees see them, passed by value.
    std::vector<u32> seen;
    // The colour arrives as the address of a copy on the guest's stack, which later calls may
    // overwrite, so it is read while the call is running. The returned pattern is looked for
    // afterwards in the frame, at +152.
    f.stub(kTextColour, [&seen](rt::Cpu& c) {
      seen.push_back(rt::read32(c, c.regs.gpr[4]));
      c.regs.gpr[3] = 0xC0C0C0C0;
    });
    f.stub(kBackground, [&seen](rt::Cpu& c) {
      seen.push_back(rt::read32(c, c.regs.gpr[4]));
      c.regs.gpr[3] = 0xB0B0B0B0;
    });
    for (const u32 a : {kReport, kShow, kHideCursor, kDev2AC0, kScale, kErase, kCursor, kColourIndex, kMemzero,
                        kSetupProc, kProcOn, kListRow})
      f.stub(a);
    plant_call_counts(f, kListWindow,
                      {{kAlloc, 1},
                       {kDevCreate, 1},
                       {kReport, 1},
                       {kDevGObj, 1},
                       {kShow, 1},
                       {kHideCursor, 1},
                       {kDev2AC0, 1},
                       {kBackground, 1},
                       {kScale, 1},
                       {kErase, 1},
                       {kCursor, 1},
                       {kColourIndex, 2},
                       {kTextColour, 2},
                       {kListRow, 1},
                       {kMemzero, 1},
                       {kCreate, 1},
                       {kSetupProc, 1},
                       {kProcOn, 1}});
    f.set_u32(0x804DDE0C, 0x4080D060);
    f.set_u32(0x804D5A40, 0xE2E2E2FF);
    f.set_u32(0x804D5A44, 0xFF8020FF);
    // On PowerPC a variadic call tells its callee through a condition register bit whether float
    // arguments are in registers. Starting with every bit set means float_args() is false only if
    // the guest cleared that bit itself.
    f.cpu().regs.cr = 0xFFFFFFFF;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kListWindow);
    // The allocated block is stored before the outcome is known, so this holds for the failed
    // window as well.
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6E5C), 0x80750000u);
    const StubCall create = f.calls_to(kDevCreate).at(0);
    EXPECT_EQ(std::vector<u32>(create.r.begin(), create.r.begin() + 6),
              (std::vector<u32>{1, 40, 40, 14, 9, 0x804A2750}));
    if (window == 0) {
      EXPECT_EQ(f.calls_to(kReport).at(0).arg(3), 0x803FE7C0u);
      EXPECT_FALSE(f.calls_to(kReport).at(0).float_args());
      EXPECT_TRUE(f.calls_to(kListRow).empty());
      EXPECT_TRUE(f.calls_to(kMemzero).empty());
      continue;
    }
    const StubCall bg = f.calls_to(kBackground).at(0);
    EXPECT_EQ(bg.arg(3), window);
    EXPECT_EQ(bg.arg(4) % 16, 8u);
    // The copy of the colour lies below this function's 168-byte frame, while the results checked
    // next lie inside it, at offsets 12, 16, 152 and 156.
    EXPECT_LT(bg.arg(4), sp - 168);
    EXPECT_EQ(seen, (std::vector<u32>{0x4080D060, 0xE2E2E2FF, 0xFF8020FF}));
    EXPECT_EQ(rt::read32(f.cpu(), sp - 168 + 12), 0xB0B0B0B0u);
    const auto colours = f.calls_to(kTextColour);
    EXPECT_EQ(rt::read32(f.cpu(), sp - 168 + 152), 0xC0C0C0C0u);
    EXPECT_EQ(rt::read32(f.cpu(), sp - 168 + 156), 0xFF8020FFu);
    EXPECT_EQ(rt::read32(f.cpu(), sp - 168 + 16), 0xE2E2E2FFu);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), 12.0);
    EXPECT_EQ(f.calls_to(kScale).at(0).farg(2), 18.0);
    const auto indices = f.calls_to(kColourIndex);
    EXPECT_EQ((std::vector<u32>{indices[0].arg(4), indices[1].arg(4)}), (std::vector<u32>{0, 1}));
    const auto rows = f.calls_to(kListRow);
    ASSERT_EQ(rows.size(), 9u);
    for (u32 i = 0; i < 9; ++i) {
      EXPECT_EQ(rows[i].arg(3), i);
      EXPECT_EQ(rows[i].arg(4), 0u);
      EXPECT_EQ(rows[i].arg(5), i == 0 ? 1u : 0u);
    }
    EXPECT_EQ(f.calls_to(kMemzero).at(0).arg(3), 0x80750000u);
    // The created object ends in the first word of the list's block. ListWorld starts from the
    // same state, and the frame proc clears the word again when the list closes.
    EXPECT_EQ(rt::read32(f.cpu(), 0x80750000), 0x80770000u);
    EXPECT_EQ(f.calls_to(kSetupProc).at(0).arg(4), 0x80310B48u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

// A row: its label from the row table, the format of category 8 or the
// others, the category's total; a category the table lacks takes the bytes
// after the table.
TEST(TyToyViewer, DeveloperListRow) {
  struct Case {
    u32 category, highlight;
    u32 format, label;
  };
  // Category 8 has its own format and a label byte with the top bit set, 0x88, which must arrive
  // sign-extended as 0xFFFFFF88. Category 3 takes the common format. Category 42 is not in the
  // table, so its label goes unchecked, and its highlight of 7 must count as 1.
  for (const Case& c : {Case{8, 1, 0x803FE7A0, 0xFFFFFF88}, Case{3, 0, 0x803FE7B0, 0x13}, Case{42, 7, 0x803FE7B0, 0}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    // Doubling makes the total depend on the category passed, so category 3 must print 6.
    f.stub(kTotal, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] * 2; });
    for (const u32 a : {kColourIndex, kSprintf, kPrintf}) f.stub(a);
    plant_calls(f, kListRow, {kColourIndex, kTotal, kSprintf, kPrintf});
    for (u32 i = 0; i < 9; ++i) {
      // Entries are 8 bytes, with the category word first and the label byte at +4. Reversed order
      // makes index and category differ, so code that indexed instead of searching would fail:
      // category 3 sits at entry 5 with label 0x10 + 3 = 0x13.
      f.set_u32(0x803B8910 + 8 * i, 8 - i);  // categories in reverse
      f.set_u8(0x803B8910 + 8 * i + 4, u8(i == 0 ? 0x88 : 0x10 + (8 - i)));
    }
    f.set_u32(0x804D6E98, 0x80760000);
    f.cpu().regs.cr = 0xFFFFFFFF;
    const u32 sp = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = c.category;
    f.cpu().regs.gpr[4] = 0xFFFFFFFE;
    f.cpu().regs.gpr[5] = c.highlight;
    f.call(kListRow);
    EXPECT_EQ(f.calls_to(kColourIndex).at(0).arg(4), c.highlight ? 1u : 0u);
    const StubCall print = f.calls_to(kSprintf).at(0);
    EXPECT_EQ(print.arg(3), sp - 128 + 20);
    EXPECT_EQ(print.arg(4), c.format);
    EXPECT_EQ(print.arg(6), 0xFFFFFFFEu);
    EXPECT_EQ(print.arg(7), c.category * 2);
    EXPECT_FALSE(print.float_args());
    if (c.category <= 8) {
      EXPECT_EQ(print.arg(5), c.label);
    }
    const StubCall out = f.calls_to(kPrintf).at(0);
    EXPECT_EQ(out.arg(3), 0x80760000u);
    EXPECT_EQ(out.arg(4), sp - 128 + 20);
  }
}

// The developer list's frame: sticks, polls, leave, commit, raise, lower,
// row moves and the redraw.
constexpr u32 kListProc = 0x80310B48;
constexpr u32 kSound = 0x80024030, kErasePorts = 0x80311960, kUnlock = 0x80305918, kGive = 0x803053C4;
constexpr u32 kHideBackground = 0x80302AE0, kHideText = 0x80302B00, kSceneSetUp = 0x80310324;
constexpr u32 kControlling = 0x801677E8, kGObjFree = 0x80390228;
constexpr u32 kList = 0x80750000, kPads = 0x804C20BC;

// The frame proc's world: the list at kList, its window, the pads, and the float constants the
// proc reads. The total is 4 for each category, which is the ceiling that raising a number runs
// into.
struct ListWorld {
  PortFixture f;
  ListWorld() {
    f.register_unit("vantor/ty/toy");
    f.stub(kTotal, [](rt::Cpu& c) { c.regs.gpr[3] = 4; });
    for (const u32 a : {kSound, kErasePorts, kUnlock, kGive, kHideBackground, kHideText, kSceneSetUp, kControlling,
                        kGObjFree, kErase, kCursor, kListRow})
      f.stub(a);
    f.set_u32(0x804D6E5C, kList);
    f.set_u32(0x804D6E98, 0x80760000);
    f.set_u32(kList, 0x80770000);
    f.set_f32(0x804DDCD8, 0.0f);   // rest
    f.set_f32(0x804DDCDC, 0.25f);  // dead zone
    f.set_f32(0x804DDCE0, -1.0f);  // step A
    f.set_f32(0x804DDDF4, 1.0f);   // step B
    f.set_f32(0x804DDE04, -0.5f);  // low
    f.set_f32(0x804DDE08, 0.5f);   // high
    // This is 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed word into a
    // double through its bit pattern. With any other value each such conversion would come out
    // wrong.
    f.set_f64(0x804DDCD0, 4503601774854144.0);
  }
  // Each port has a 68-byte record, with held buttons at +0, newly pressed ones at +8, and the
  // stick's x and y at +32 and +36. Port 2's y is therefore at kPads + 172.
  void press(u32 port, u32 field, u32 buttons) { f.set_u32(kPads + 68 * port + field, buttons); }
  void stick(u32 port, f32 x, f32 y) {
    f.set_f32(kPads + 68 * port + 32, x);
    f.set_f32(kPads + 68 * port + 36, y);
  }
  // The list's layout: the object's word at +0, the current row's byte at +4, the delay byte at
  // +5, then one halfword per row from +6, so row 5 is at +16.
  u16 number(u32 row) { return rt::read16(f.cpu(), kList + 6 + 2 * row); }
  u8 row() { return rt::read8(f.cpu(), kList + 4); }
  u8 delay() { return rt::read8(f.cpu(), kList + 5); }
  void run() {
    f.cpu().regs.gpr[3] = 0x80770000;
    f.call(kListProc);
  }
  // Joins the first n arguments of all calls to the target into one flat list, so two calls with n
  // = 3 give six values.
  std::vector<u32> args(u32 target, u32 n) {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(target))
      for (u32 i = 0; i < n; ++i) out.push_back(c.arg(3 + i));
    return out;
  }
};

TEST(TyToyViewer, DeveloperListIdleAndDelay) {
  {
    ListWorld w;
    // With no input the delay drops from 3 straight to 0, whereas a stick kept over, as in the
    // second block, counts it down by one.
    w.f.set_u8(kList + 5, 3);
    const u32 sp = w.f.cpu().regs.gpr[1];
    w.run();
    EXPECT_TRUE(w.f.calls().empty());
    EXPECT_EQ(w.delay(), 0);
    EXPECT_EQ(w.f.cpu().regs.gpr[1], sp);
  }
  {
    ListWorld w;
    w.f.set_u8(kList + 5, 3);
    w.stick(2, 0.0f, 0.9f);  // y past the dead zone on port 2
    // This is the leave button, pressed while the delay is still running: it must have no effect,
    // hence no sound.
    w.press(0, 8, 0x200);
    w.run();
    EXPECT_EQ(w.args(kControlling, 1), (std::vector<u32>{2}));
    EXPECT_EQ(w.f.calls_to(kControlling)[0].lr, 0x80310CDCu);
    EXPECT_EQ(w.delay(), 2);
    EXPECT_TRUE(w.f.calls_to(kSound).empty());
  }
}

TEST(TyToyViewer, DeveloperListLeaveWinsOverCommit) {
  ListWorld w;
  // Both buttons in one frame, 0x200 to leave and 0x100 to commit. Leaving is polled first and
  // ends the frame, so nothing is unlocked or given.
  w.press(1, 8, 0x300);
  w.run();
  EXPECT_EQ(w.args(kControlling, 1), (std::vector<u32>{1}));
  EXPECT_EQ(w.f.calls_to(kControlling)[0].lr, 0x80310DE0u);
  EXPECT_EQ(w.args(kSound, 1), (std::vector<u32>{0}));
  EXPECT_EQ(w.args(kGObjFree, 1), (std::vector<u32>{0x80770000}));
  EXPECT_EQ(rt::read32(w.f.cpu(), kList), 0u);
  EXPECT_EQ(rt::read8(w.f.cpu(), 0x804A2850), 1);
  EXPECT_TRUE(w.f.calls_to(kErasePorts).empty());
}

TEST(TyToyViewer, DeveloperListCommit) {
  for (const u32 buttons : {0x100u, 0x1000u}) {
    ListWorld w;
    w.f.set_u16(kList + 6 + 0, 2);
    // A number with its top bit set is read as signed, so kGive receives 0xFFFF8003. It is not
    // zero, so the row is still given; the seven rows left at 0 are skipped.
    w.f.set_u16(kList + 6 + 2 * 5, 0x8003);
    w.press(0, 8, buttons);
    w.run();
    EXPECT_EQ(w.args(kSound, 1), (std::vector<u32>{1}));
    EXPECT_EQ(w.f.calls_to(kErasePorts).size(), 1u);
    EXPECT_EQ(w.args(kUnlock, 3), (std::vector<u32>{0, 0, 0, 2, 0, 0, 5, 0, 0, 0, 1, 0, 1, 1, 0, 8, 1, 0, 3, 1, 0}));
    // The button that committed picks the third argument, 0 for 0x1000 and 1 for 0x100, and each
    // choice has its own call site, which the return address confirms.
    const u32 order = buttons == 0x1000 ? 0 : 1;
    EXPECT_EQ(w.args(kGive, 3), (std::vector<u32>{0, 2, order, 5, 0xFFFF8003, order}));
    EXPECT_EQ(w.f.calls_to(kGive)[0].lr, order ? 0x80310FE8u : 0x80310FD4u);
    EXPECT_EQ(w.args(kHideBackground, 1), (std::vector<u32>{0x80760000}));
    EXPECT_EQ(w.args(kHideText, 1), (std::vector<u32>{0x80760000}));
    EXPECT_EQ(w.f.calls_to(kSceneSetUp).size(), 1u);
    EXPECT_EQ(w.args(kGObjFree, 1), (std::vector<u32>{0x80770000}));
    EXPECT_EQ(rt::read32(w.f.cpu(), kList), 0u);
    // The polls that made the port controlling: leave, commit, and the
    // order poll of each given row.
    EXPECT_EQ(w.f.calls_to(kControlling).size(), 4u);
  }
}

TEST(TyToyViewer, DeveloperListNumbersAndRows) {
  struct Case {
    const char* what;
    f32 x, y;
    u32 held, pressed;
    u8 row_before;
    u16 number_before;
    u8 row_after;
    u16 number_after;
    u32 sounds;
    u8 delay;
  };
  // Moves at a limit still sound and set the delay: 4 with a total of 4 stays 4. Number changes
  // set a delay of 4 and row moves one of 8. With 0x0C00 both a raise and a lower run, so 2 ends
  // as 2 with two sounds.
  const Case cases[] = {
      {"raise at the total", 0.9f, 0.0f, 0, 0, 1, 4, 1, 4, 1, 4},
      {"raise below", 0.9f, 0.0f, 0, 0, 1, 2, 1, 3, 1, 4},
      {"lower at 0", -0.9f, 0.0f, 0, 0, 1, 0, 1, 0, 1, 4},
      {"y and x held", 0.0f, 0.0f, 0x0C00, 0, 1, 2, 1, 2, 2, 4},
      {"left pressed", 0.0f, 0.0f, 0, 0x1, 1, 2, 1, 3, 1, 4},
      {"x wins over y", 0.9f, 0.9f, 0, 0, 1, 2, 1, 3, 1, 4},
      {"row down", 0.0f, 0.9f, 0, 0, 3, 0, 4, 0, 1, 8},
      {"row 8 stays", 0.0f, 0.9f, 0, 0, 8, 0, 8, 0, 1, 8},
      {"row 0 stays", 0.0f, -0.9f, 0, 0, 0, 0, 0, 0, 1, 8},
  };
  for (const Case& c : cases) {
    ListWorld w;
    w.stick(0, c.x, c.y);
    w.press(0, 0, c.held);
    w.press(0, 8, c.pressed);
    w.f.set_u8(kList + 4, c.row_before);
    w.f.set_u16(kList + 6 + 2 * c.row_before, c.number_before);
    w.run();
    EXPECT_EQ(w.row(), c.row_after) << c.what;
    EXPECT_EQ(w.number(c.row_after), c.number_after) << c.what;
    EXPECT_EQ(w.f.calls_to(kSound).size(), c.sounds) << c.what;
    EXPECT_EQ(w.delay(), c.delay) << c.what;
    const auto rows = w.f.calls_to(kListRow);
    ASSERT_EQ(rows.size(), 9u) << c.what;
    for (u32 i = 0; i < 9; ++i) EXPECT_EQ(rows[i].arg(5), i == c.row_after ? 1u : 0u) << c.what;
    // The highlighted row is drawn from its own call site; the return address tells it from the
    // other eight.
    EXPECT_EQ(rows[c.row_after].lr, 0x803114A8u);
    EXPECT_EQ(w.args(kCursor, 3), (std::vector<u32>{0x80760000, 0, 0}));
  }
}

// The interest cross: nothing but the current camera while the marker is
// hidden; else three lines through the interest point into the gather pipe.
TEST(TyToyViewer, InterestCross) {
  // These local names hide the file's constants where they match: kScale here is the vector scale,
  // not the list window's call of the same name.
  constexpr u32 kCross = 0x80312050, kCurrent = 0x8036A288, kScale = 0x80342D9C, kAdd = 0x80342D54;
  constexpr u32 kGetInterest = 0x803686AC, kLeft = 0x803692E8, kUp = 0x80368E70, kEye = 0x8036885C;
  constexpr u32 kInit = 0x803738D0, kMode = 0x8036199C, kViewing = 0x803695F0, kLoad = 0x80341494;
  constexpr u32 kWidth = 0x80361A74, kBegin = 0x8033D0DC;
  for (const u8 hidden : {u8(1), u8(0)}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.stub(kCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80790000; });
    // The scaled axis lands at the point: x = the scale, y = 2, z = 3.
    f.stub(kAdd, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], rt::read32(c, c.regs.gpr[3]));
      rt::write32(c, c.regs.gpr[5] + 4, 0x40000000);
      rt::write32(c, c.regs.gpr[5] + 8, 0x40400000);
    });
    // Only x is written, holding the scale itself, which the kAdd stub then copies on. Each end's
    // x in the pipe therefore shows which scale made it: -3.25 is C0500000.
    f.stub(kScale, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], ppc::stfs_bits(c.regs.fpr[1].ps0)); });
    for (const u32 a : {kGetInterest, kLeft, kUp, kEye, kInit, kMode, kViewing, kLoad, kWidth, kBegin}) f.stub(a);
    plant_calls(f, kCross,
                {kCurrent, kGetInterest, kLeft, kUp,    kEye, kInit,  kMode, kViewing, kLoad, kWidth, kBegin, kScale,
                 kAdd,     kScale,       kAdd,  kScale, kAdd, kScale, kAdd,  kScale,   kAdd,  kScale, kAdd});
    f.set_u32(0x804D6E6C, 0x80735000);
    f.set_u8(0x80735004, hidden);
    f.call(kCross);
    if (hidden) {
      EXPECT_EQ(f.calls().size(), 1u);
      EXPECT_TRUE(f.mmio_log.empty());
      continue;
    }
    const auto begin = f.calls_to(kBegin).at(0);
    EXPECT_EQ((std::vector<u32>{begin.arg(3), begin.arg(4), begin.arg(5)}), (std::vector<u32>{0xA8, 0, 6}));
    const auto scales = f.calls_to(kScale);
    ASSERT_EQ(scales.size(), 6u);
    // The axis vectors are in the guest's frame, so their addresses come from the calls that
    // filled them. Each axis is scaled twice, by -3.25 and then by 3.25, giving the two ends of
    // its line.
    const u32 left = f.calls_to(kLeft).at(0).arg(4), up = f.calls_to(kUp).at(0).arg(4),
              eye = f.calls_to(kEye).at(0).arg(4);
    const u32 axes[] = {left, left, up, up, eye, eye};
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(scales[i].arg(3), axes[i]);
      EXPECT_EQ(scales[i].farg(1), i % 2 ? 3.25 : -3.25);
    }
    // The six ends are written out (the guest's 640 bytes hold six ends with
    // their gather-pipe writes; one looped end would take far fewer): each
    // scale and add from its own site, in the axes' order.
    std::vector<u32> scale_sites, add_sites;
    for (u32 i = 0; i < 6; ++i) {
      // Eleven calls come before the first scale, and each planted call takes four bytes. The
      // first scale is at index 11, offset 44, and returns to 48; its add returns to 52.
      scale_sites.push_back(4 * (11 + 2 * i) + 4);
      add_sites.push_back(4 * (12 + 2 * i) + 4);
    }
    EXPECT_EQ(testing::return_offsets(f, kCross, kScale), scale_sites);
    EXPECT_EQ(testing::return_offsets(f, kCross, kAdd), add_sites);
    // Each end makes seven writes, three words of position and four bytes of colour, so write n of
    // end e is at 7 * e + n. Index 18 is the green of the second line's first end, index 40 the
    // blue of the last end.
    ASSERT_EQ(f.mmio_log.size(), 6u * 7u);
    EXPECT_EQ(f.mmio_log[0], "write CC008000 4 C0500000");
    EXPECT_EQ(f.mmio_log[3], "write CC008000 1 FF");
    EXPECT_EQ(f.mmio_log[4], "write CC008000 1 0");
    EXPECT_EQ(f.mmio_log[6], "write CC008000 1 FF");
    EXPECT_EQ(f.mmio_log[7 * 2 + 4], "write CC008000 1 FF");  // green
    EXPECT_EQ(f.mmio_log[7 * 5 + 5], "write CC008000 1 FF");  // blue
  }
}

}  // namespace
}  // namespace ty_toy_viewer
}  // namespace korv::game::ty_toy_viewer_test
