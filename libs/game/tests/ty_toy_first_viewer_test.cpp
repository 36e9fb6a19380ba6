// The ordinary trophy viewer's per-frame proc on the port fixture: its
// frame, the four stick axes and their dead zone, the hold-off and the exit
// command, browsing (trophy list, empty and single collections, idle spin,
// opening free viewing), free viewing (display toggle, the way home, pans,
// zoom and limits), the trophy ring's steps and the trophy shown after
// them, and the light sets and view reset of the frame end.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "ty_toy_first_viewer_scene.h"

namespace korv::game::ty_toy_first_viewer_test {
namespace {

using ty_toy_first_viewer_scene::kProc;
using ty_toy_first_viewer_scene::kGObj;
using ty_toy_first_viewer_scene::kCamera;
using ty_toy_first_viewer_scene::kViewer;
using ty_toy_first_viewer_scene::kCameraGObjs;
using ty_toy_first_viewer_scene::kScene;
using ty_toy_first_viewer_scene::kDisplay0;
using ty_toy_first_viewer_scene::kDisplay1;
using ty_toy_first_viewer_scene::kLights;
using ty_toy_first_viewer_scene::kRing;
using ty_toy_first_viewer_scene::kSavedCount;
using ty_toy_first_viewer_scene::kMarker;
using ty_toy_first_viewer_scene::kSavedStates;
using ty_toy_first_viewer_scene::kFiles;
using ty_toy_first_viewer_scene::kAnswers;
using ty_toy_first_viewer_scene::kNaN;
using ty_toy_first_viewer_scene::set_f32;
using ty_toy_first_viewer_scene::constants;
using ty_toy_first_viewer_scene::scene;
using ty_toy_first_viewer_scene::state;
using ty_toy_first_viewer_scene::held;
using ty_toy_first_viewer_scene::pressed;
using ty_toy_first_viewer_scene::stick;
using testing::PortFixture;
using testing::StubCall;

constexpr u32 kEyePosition = 0x80368784, kEyeDistance = 0x80309338, kControllingPort = 0x801677E8;
constexpr u32 kOrbit = 0x8030715C, kMenuCommand = 0x8022F218, kSound = 0x80024030, kRemoveProc = 0x8038FE24;
constexpr u32 kTearDown = 0x80310660, kProcBits = 0x80390CD4, kRules = 0x8022F268, kTrophyList = 0x803147C4;
constexpr u32 kOnePlayer = 0x8016B498, kGameMode = 0x801A4310, kSavedCountOf = 0x8015CC90;
constexpr u32 kSavedStatesOf = 0x8015CC78, kTop = 0x80369C50, kBottom = 0x80369D18, kRight = 0x80369EB8;
constexpr u32 kLeft = 0x80369DE4, kTransition = 0x80308F04, kInterest = 0x803686AC, kRelease = 0x80016EFC;
constexpr u32 kLoad = 0x80016C64, kFileRecord = 0x8030813C, kViewReset = 0x80307828, kModel = 0x803087F4;
constexpr u32 kTexts = 0x803084A0, kShowJoint = 0x803083D8, kLightsOf = 0x80306D70, kSceneModel = 0x803075E8;
constexpr u32 kBasePose = 0x80307F64, kFollow = 0x80308DC8;

f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
u32 bits(f64 v) { return ppc::stfs_bits(v); }

struct Viewer {
  PortFixture f;
  rt::Cpu& c = f.cpu();
  u32 sp = 0;

  Viewer() {
    f.register_unit("vantor/ty/toy");
    f.stub(kEyePosition, [](rt::Cpu& c) {
      const f32 v[3] = {3.0f, 4.5f, -20.0f};
      for (u32 i = 0; i < 3; ++i) set_f32(c, c.regs.gpr[4] + 4 * i, v[i]);
    });
    f.stub(kEyeDistance, [](rt::Cpu& c) { c.regs.fpr[1] = {27.25, 27.25}; });
    f.stub(kControllingPort, [](rt::Cpu& c) { rt::write8(c, 0x804D6598, u8(c.regs.gpr[3])); });
    f.stub(kMenuCommand, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); });
    f.stub(kOnePlayer, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); });
    f.stub(kGameMode, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); });
    f.stub(kSavedCountOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; });
    f.stub(kSavedStatesOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; });
    f.stub(kTop, [](rt::Cpu& c) { c.regs.fpr[1] = {7.5, 7.5}; });
    f.stub(kBottom, [](rt::Cpu& c) { c.regs.fpr[1] = {-7.5, -7.5}; });
    f.stub(kRight, [](rt::Cpu& c) { c.regs.fpr[1] = {10.25, 10.25}; });
    f.stub(kLeft, [](rt::Cpu& c) { c.regs.fpr[1] = {-10.25, -10.25}; });
    f.stub(kInterest, [](rt::Cpu& c) {
      const f32 v[3] = {0.5f, 11.0f, -1.5f};
      for (u32 i = 0; i < 3; ++i) set_f32(c, c.regs.gpr[4] + 4 * i, v[i]);
    });
    f.stub(kFileRecord, [](rt::Cpu& c) { c.regs.gpr[3] = kFiles + 84 * (c.regs.gpr[3] & 3); });
    f.stub(kLoad, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 0x81111110);
      c.regs.gpr[3] = 0x80E00000 + (c.regs.gpr[3] & 0xFFFF);
    });
    for (const u32 a : {kOrbit, kSound, kRemoveProc, kTearDown, kProcBits, kRules, kTrophyList, kTransition,
                        kRelease, kViewReset, kModel, kTexts, kShowJoint, kLightsOf, kSceneModel, kBasePose, kFollow})
      f.stub(a);
    constants(c);
    scene(c);
  }
  void run() {
    sp = c.regs.gpr[1];
    c.regs.gpr[3] = kGObj;
    f.call(kProc);
  }
  std::vector<StubCall> calls(u32 target) const { return f.calls_to(target); }
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const StubCall& k : f.calls()) t.push_back(k.target);
    return t;
  }
  f32 field(u32 off) { return f32_at(c, kViewer + off); }
};

// The dead zone of the stick values as the frame computes it.
f64 dead_zone(f64 x) {
  const f64 l = -0.275f, u = 0.275f, v = 0.725f;
  if (x > l && x < u) return 0.0;
  const f64 s = x > 0.0 ? 1.0 : -1.0;
  return ppc::fdivs(ppc::fnmsubs(u, s, x), v);
}

// The frame keeps r22 .. r31, f27 .. f31 and LR in its 616 bytes, puts them
// back, and measures the eye's distance at r1 + 444.
TEST(TyToyFirstViewer, FrameSavesAndRestoresTheCallersRegisters) {
  Viewer v;
  state(v.c, 5);
  stick(v.c, 1, 3, -0.9);
  for (u32 n = 22; n <= 31; ++n) v.c.regs.gpr[n] = 0x80000000 + n;
  for (u32 n = 27; n <= 31; ++n) v.c.regs.fpr[n] = {0.5 + n, -0.5 - n};
  v.run();
  const u32 frame = v.sp - 616;
  EXPECT_EQ(v.c.regs.gpr[1], v.sp);
  EXPECT_EQ(rt::read32(v.c, frame), v.sp);
  EXPECT_EQ(rt::read32(v.c, v.sp + 4), testing::kReturnAddress);
  for (u32 n = 22; n <= 31; ++n) {
    EXPECT_EQ(rt::read32(v.c, frame + 536 + 4 * (n - 22)), 0x80000000 + n);
    EXPECT_EQ(v.c.regs.gpr[n], 0x80000000 + n);
  }
  for (u32 n = 27; n <= 31; ++n) {
    EXPECT_EQ(rt::read64(v.c, frame + 576 + 8 * (n - 27)), std::bit_cast<u64>(0.5 + n));
    EXPECT_EQ(v.c.regs.fpr[n].ps0, 0.5 + n);
  }
  const auto eye = v.calls(kEyePosition), distance = v.calls(kEyeDistance);
  ASSERT_EQ(eye.size(), 1u);
  ASSERT_EQ(distance.size(), 1u);
  EXPECT_EQ(eye[0].arg(3), kCamera);
  EXPECT_EQ(eye[0].arg(4), frame + 444);
  EXPECT_EQ(eye[0].lr, 0x80309460u);
  EXPECT_EQ(distance[0].arg(3), frame + 444);
  EXPECT_EQ(distance[0].arg(4), 0u);
  EXPECT_EQ(distance[0].lr, 0x8030946Cu);
  EXPECT_EQ(f32_at(v.c, frame + 448), 4.5f);
  // The last conversion, the second stick y's sign -1: bit 31 flipped.
  EXPECT_EQ(rt::read32(v.c, frame + 528), 0x43300000u);
  EXPECT_EQ(rt::read32(v.c, frame + 532), 0x7FFFFFFFu);
}

// Each axis takes the first port beyond the threshold, or port 3; only the
// main stick's x makes no port controlling; the dead zone shifts and scales
// what lies outside its band.
TEST(TyToyFirstViewer, SticksTakeTheFirstActivePortThroughTheDeadZone) {
  struct Row {
    const char* name;
    f64 axes[4][4];  // [port][axis]
    u32 taken[4];    // the port each axis takes
    std::vector<u32> controlling;
  } rows[] = {
      {"none active: port 3's values",
       {{0.1, 0.2, -0.1, 0.05}, {0.2, 0.1, 0.0, 0.0}, {0.0, 0.0, 0.1, 0.2}, {0.24, -0.2, 0.25, -0.25}},
       {3, 3, 3, 3},
       {}},
      {"ports 1 and 2 both active: port 1",
       {{0.0, 0.0, 0.0, 0.0}, {-0.9, 0.5, 0.3, -0.99}, {0.8, -0.6, -0.7, 0.4}, {0.0, 0.0, 0.0, 0.0}},
       {1, 1, 1, 1},
       {1, 1, 1}},
      {"exactly the threshold is not active; the band edges are shifted",
       {{0.25, -0.25, 0.25, 0.25}, {0.275, 0.0, -0.275, 0.0}, {0.0, -0.3, 0.0, 0.0}, {0.1, 0.1, 0.1, 0.1}},
       {1, 2, 1, 3},
       {2, 1}},
  };
  for (const Row& row : rows) {
    Viewer v;
    state(v.c, 5);
    for (u32 p = 0; p < 4; ++p)
      for (u32 a = 0; a < 4; ++a) stick(v.c, p, a, row.axes[p][a]);
    v.run();
    const u32 fields[4] = {48, 52, 64, 68};
    for (u32 a = 0; a < 4; ++a) {
      const f64 expected = dead_zone(f32(row.axes[row.taken[a]][a]));
      EXPECT_EQ(rt::read32(v.c, kViewer + fields[a]), bits(expected)) << row.name << " axis " << a;
      EXPECT_EQ(rt::read32(v.c, kViewer + fields[a] + 8), bits(expected)) << row.name << " kept " << a;
    }
    std::vector<u32> ports;
    for (const StubCall& k : v.calls(kControllingPort)) ports.push_back(k.arg(3));
    EXPECT_EQ(ports, row.controlling) << row.name;
    if (row.controlling.empty()) {
      EXPECT_EQ(rt::read8(v.c, 0x804D6598), 0xEE) << row.name;
    }
  }
}

// A main stick x inside the band is the reference value, also when the main
// stick y's port change before it leaves the float registers changed (as a
// callee may): the value is not taken from a register the call can spoil.
TEST(TyToyFirstViewer, AStickInsideTheBandIsTheReferenceValueAfterAPortChange) {
  for (const u32 port : {0u, 3u}) {
    Viewer v;
    v.f.stub(kControllingPort, [](rt::Cpu& c) {
      rt::write8(c, 0x804D6598, u8(c.regs.gpr[3]));
      for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {-3.5 - n, 4.5 + n};
    });
    state(v.c, 5);
    for (u32 p = 0; p < 4; ++p)
      for (u32 a = 0; a < 4; ++a) stick(v.c, p, a, 0.0);
    stick(v.c, 3, 0, 0.125);
    stick(v.c, port, 1, -0.75);
    v.run();
    ASSERT_EQ(v.calls(kControllingPort).size(), 1u) << port;
    EXPECT_EQ(rt::read32(v.c, kViewer + 48), bits(0.0)) << port;
    EXPECT_EQ(rt::read32(v.c, kViewer + 52), bits(dead_zone(-0.75f))) << port;
  }
}

// A hold-off frame counts down (0x80 too), runs the orbit at rest and ends;
// the exit command leaves the scene before any state work.
TEST(TyToyFirstViewer, HoldOffAndExitCommand) {
  for (const u8 hold : {u8(1), u8(0x80)}) {
    Viewer v;
    rt::write8(v.c, kViewer + 96, hold);
    rt::write32(v.c, kAnswers, 1);
    v.run();
    EXPECT_EQ(rt::read8(v.c, kViewer + 96), hold - 1);
    EXPECT_EQ(v.targets(), (std::vector<u32>{kEyePosition, kEyeDistance, kOrbit}));
    const StubCall orbit = v.calls(kOrbit)[0];
    EXPECT_EQ(orbit.farg(1), 0.0);
    EXPECT_EQ(orbit.farg(2), 0.0);
    EXPECT_EQ(orbit.lr, 0x803099E8u);
  }
  Viewer v;
  rt::write32(v.c, kAnswers, 1);
  pressed(v.c, 0, 0x0200);
  v.run();
  EXPECT_EQ(v.targets(), (std::vector<u32>{kEyePosition, kEyeDistance, kMenuCommand, kSound, kRemoveProc, kTearDown,
                                           kProcBits, kRules}));
  EXPECT_EQ(v.calls(kSound)[0].arg(3), 0u);
  EXPECT_EQ(v.calls(kRemoveProc)[0].arg(3), 0x80A03000u);
  EXPECT_EQ(v.calls(kTearDown)[0].arg(3), 1u);
  EXPECT_EQ(v.calls(kProcBits)[0].arg(3), kGObj);
  EXPECT_EQ(v.calls(kRules)[0].lr, 0x80309A1Cu);
  EXPECT_EQ(rt::read8(v.c, 0x804A2850), 1u);
}

// B hands over to the trophy list; a B hidden behind another port's press
// is not seen; an empty collection ends the frame without the orbit.
TEST(TyToyFirstViewer, BrowsingTrophyListAndEmptyCollection) {
  {
    Viewer v;
    pressed(v.c, 1, 0x0300);
    v.run();
    EXPECT_EQ(v.targets(), (std::vector<u32>{kEyePosition, kEyeDistance, kMenuCommand, kControllingPort, kSound,
                                             kTearDown, kProcBits, kTrophyList}));
    EXPECT_EQ(v.calls(kControllingPort)[0].arg(3), 1u);
    EXPECT_EQ(v.calls(kControllingPort)[0].lr, 0x80309AA4u);
    EXPECT_EQ(v.calls(kTrophyList)[0].lr, 0x80309B10u);
  }
  Viewer v;
  pressed(v.c, 0, 0x0004);
  pressed(v.c, 2, 0x0200);
  rt::write16(v.c, kSavedCount, 0);
  v.run();
  EXPECT_TRUE(v.calls(kTrophyList).empty());
  EXPECT_TRUE(v.calls(kOrbit).empty());
  EXPECT_EQ(v.targets().back(), kSavedCountOf);
}

// Past the idle threshold the spin speeds up to its limit and turns the
// yaw, which wraps by one period and is copied to the light record; one
// trophy wipes the main stick.
TEST(TyToyFirstViewer, BrowsingIdleSpinAndSingleTrophy) {
  Viewer v;
  rt::write32(v.c, kViewer + 88, 2401);
  set_f32(v.c, kViewer + 36, 0.9995f);
  set_f32(v.c, kViewer + 28, 6.2831f);
  stick(v.c, 3, 0, 0.9);
  rt::write16(v.c, kSavedCount, 1);
  v.run();
  EXPECT_EQ(rt::read32(v.c, kViewer + 88), 2402u);
  EXPECT_EQ(v.field(36), 1.0f);
  const f64 yaw = ppc::fsubs(ppc::fadds(6.2831f, 1.0), 6.2831855f);
  EXPECT_EQ(rt::read32(v.c, kViewer + 28), bits(yaw));
  EXPECT_EQ(rt::read32(v.c, kLights + 24), bits(yaw));
  EXPECT_EQ(v.field(48), 0.0f);
  EXPECT_EQ(v.field(56), 0.0f);

  // At the threshold the counter counts on without a spin; the d-pad resets it.
  Viewer w;
  rt::write32(w.c, kViewer + 88, 2400);
  w.run();
  EXPECT_EQ(rt::read32(w.c, kViewer + 88), 2401u);
  EXPECT_EQ(w.field(36), 0.002f);
  Viewer x;
  rt::write32(x.c, kViewer + 88, 2400);
  pressed(x.c, 0, 0x0001);
  x.run();
  EXPECT_EQ(rt::read32(x.c, kViewer + 88), 0u);
}

// A, X or Y keeps the view volume, sets the render passes and starts the
// opening transition; the frame ends after the orbit at rest.
TEST(TyToyFirstViewer, BrowsingOpensFreeViewing) {
  Viewer v;
  pressed(v.c, 3, 0x0800);
  rt::write32(v.c, kViewer + 92, 55);
  for (const u32 g : kCameraGObjs) rt::write64(v.c, g + 32, 0xFFFFFFFFFFFFFFFFull);
  v.run();
  EXPECT_EQ(f32_at(v.c, 0x804D6E80), 7.5f);
  EXPECT_EQ(f32_at(v.c, 0x804D6E84), -7.5f);
  EXPECT_EQ(f32_at(v.c, 0x804D6E88), 10.25f);
  EXPECT_EQ(f32_at(v.c, 0x804D6E8C), -10.25f);
  EXPECT_EQ(rt::read64(v.c, kCameraGObjs[0] + 32), 0x0048000000000000ull);
  EXPECT_EQ(rt::read64(v.c, kCameraGObjs[1] + 32), 0u);
  EXPECT_EQ(rt::read64(v.c, kCameraGObjs[2] + 32), 0u);
  EXPECT_EQ(rt::read8(v.c, kViewer + 97), 1u);
  EXPECT_EQ(rt::read32(v.c, kViewer + 92), 0u);
  EXPECT_EQ(v.calls(kSound)[0].arg(3), 1u);
  ASSERT_EQ(v.calls(kOrbit).size(), 1u);
  EXPECT_EQ(v.calls(kOrbit)[0].lr, 0x80309E1Cu);
  EXPECT_TRUE(v.calls(kFollow).empty());
}

// The transitions and states outside 0 to 3 do no orbit work; the frame end
// still runs the orbit with the pan steps and keeps the sticks.
TEST(TyToyFirstViewer, TransitionsAndOddStatesGoToTheFrameEnd) {
  for (const u8 s : {u8(1), u8(3), u8(4), u8(0x80)}) {
    Viewer v;
    state(v.c, s);
    stick(v.c, 0, 2, 0.9);
    v.run();
    EXPECT_EQ(v.calls(kTransition).size(), s == 1 || s == 3 ? 1u : 0u) << int(s);
    if (s == 1 || s == 3) {
      EXPECT_EQ(v.calls(kTransition)[0].arg(3), kCamera);
    }
    EXPECT_EQ(v.field(28), 3.0f) << int(s);
    EXPECT_TRUE(v.calls(kFollow).empty());
    ASSERT_EQ(v.calls(kOrbit).size(), 1u);
    EXPECT_EQ(v.calls(kOrbit)[0].lr, 0x8030B4E8u);
    EXPECT_EQ(rt::read32(v.c, kViewer + 72), bits(dead_zone(0.9f)));
  }
}

// A newly pressed A flips the toggle and rewrites every display object's
// flag word with 9 (toggle 1) or 8 (toggle 0).
TEST(TyToyFirstViewer, FreeViewDisplayToggle) {
  for (const u32 before : {0u, 1u}) {
    Viewer v;
    state(v.c, 2);
    rt::write32(v.c, 0x804D6E58, before);
    pressed(v.c, 1, 0x0100);
    v.run();
    EXPECT_EQ(rt::read32(v.c, 0x804D6E58), before ^ 1);
    EXPECT_EQ(rt::read32(v.c, kDisplay0 + 64), before ? 8u : 9u);
    EXPECT_EQ(rt::read32(v.c, kDisplay1 + 64), before ? 8u : 9u);
  }
}

// B (or the idle limit) starts the way home: view volume kept, render
// passes, every display object on whatever the toggle, the steps home, state
// 3; the idle timer of the same frame then counts the idle frame.
TEST(TyToyFirstViewer, FreeViewWayHome) {
  for (const bool by_b : {true, false}) {
    Viewer v;
    state(v.c, 2);
    if (by_b) {
      pressed(v.c, 0, 0x0200);
    } else {
      rt::write32(v.c, kViewer + 92, 1801);
    }
    v.run();
    EXPECT_EQ(rt::read8(v.c, kViewer + 97), 3u);
    EXPECT_EQ(rt::read32(v.c, 0x804D6E58), 0u);
    EXPECT_EQ(rt::read32(v.c, kDisplay0 + 64), 9u);
    EXPECT_EQ(rt::read32(v.c, kDisplay1 + 64), 9u);
    EXPECT_EQ(rt::read64(v.c, kCameraGObjs[0] + 32), 0x5048000000000000ull);
    EXPECT_EQ(rt::read64(v.c, kCameraGObjs[1] + 32), 0x8000000000000000ull);
    EXPECT_EQ(rt::read64(v.c, kCameraGObjs[2] + 32), 0x4000000000000000ull);
    const f64 home[3] = {1.0, 3.5, 3.0}, now[3] = {0.5, 11.0, -1.5};
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(rt::read32(v.c, 0x804A26B8 + 4 * i), bits(ppc::fdivs(ppc::fsubs(home[i], now[i]), 10.0))) << i;
    EXPECT_EQ(f32_at(v.c, 0x804D6E90), -0.8f);
    EXPECT_EQ(f32_at(v.c, 0x804D6E94), 0.5f);
    EXPECT_EQ(rt::read32(v.c, kViewer + 92), by_b ? 0u : 1u);
    const u32 frame = v.sp - 616;
    EXPECT_EQ(v.calls(kEyePosition)[1].arg(4), frame + 500);
    EXPECT_EQ(v.calls(kInterest)[0].arg(4), frame + 476);
    EXPECT_EQ(f32_at(v.c, frame + 492), 3.5f);
  }
  // B behind another port's press is not seen: port 0's A toggles instead.
  {
    Viewer v;
    state(v.c, 2);
    pressed(v.c, 0, 0x0100);
    pressed(v.c, 2, 0x0200);
    v.run();
    EXPECT_EQ(rt::read8(v.c, kViewer + 97), 2u);
    EXPECT_EQ(rt::read32(v.c, 0x804D6E58), 1u);
    EXPECT_EQ(rt::read32(v.c, kViewer + 92), 0u);
  }
  // At the limit the counter counts on.
  Viewer v;
  state(v.c, 2);
  rt::write32(v.c, kViewer + 92, 1800);
  v.run();
  EXPECT_EQ(rt::read8(v.c, kViewer + 97), 2u);
  EXPECT_EQ(rt::read32(v.c, kViewer + 92), 1801u);
}

// Held d-pad directions pan by the eye's distance (right over left, down
// over up); with A held a deflected main stick pans over them; panning or
// A held clears the moving flag and skips the zoom.
TEST(TyToyFirstViewer, FreeViewPans) {
  const f64 q = ppc::fdivs(27.25, 38.0);
  {
    Viewer v;
    state(v.c, 2);
    held(v.c, 1, 0x0C0F);
    v.run();
    EXPECT_EQ(rt::read32(v.c, kViewer + 80), bits(ppc::fmuls(0.02f, q)));
    EXPECT_EQ(rt::read32(v.c, kViewer + 84), bits(ppc::fmuls(-0.02f, q)));
    EXPECT_EQ(rt::read8(v.c, kMarker + 4), 0u);
    EXPECT_EQ(v.field(32), 30.0f);
    EXPECT_EQ(v.calls(kOrbit).back().farg(1), ppc::fmuls(0.02f, q));
  }
  {
    Viewer v;
    state(v.c, 2);
    held(v.c, 0, 0x0101);
    stick(v.c, 2, 0, -0.8);
    stick(v.c, 3, 1, 0.9);
    v.run();
    const f64 x = dead_zone(-0.8f), y = dead_zone(0.9f);
    EXPECT_EQ(rt::read32(v.c, kViewer + 80), bits(ppc::fmuls(ppc::fmuls(0.02f, x), q)));
    EXPECT_EQ(rt::read32(v.c, kViewer + 84), bits(ppc::fmuls(ppc::fmuls(0.02f, y), q)));
  }
  {
    Viewer v;
    state(v.c, 2);
    held(v.c, 3, 0x0100);
    rt::write8(v.c, kMarker + 4, 7);
    v.run();
    EXPECT_EQ(v.field(80), 0.0f);
    EXPECT_EQ(rt::read8(v.c, kMarker + 4), 0u);
  }
  {
    Viewer v;
    state(v.c, 2);
    v.run();
    EXPECT_EQ(rt::read8(v.c, kMarker + 4), 1u);
  }
  // A NaN eye distance makes a NaN step, which counts as moving and skips
  // the zoom.
  Viewer v;
  v.f.stub(kEyeDistance, [](rt::Cpu& c) { c.regs.fpr[1] = {kNaN, kNaN}; });
  state(v.c, 2);
  held(v.c, 0, 0x0801);
  v.run();
  EXPECT_TRUE(std::isnan(v.field(80)));
  EXPECT_EQ(rt::read8(v.c, kMarker + 4), 0u);
  EXPECT_EQ(v.field(32), 30.0f);
}

// Y (over X), X or the main stick's y zoom by the eye's distance; the
// distance is then held within its limits, a NaN passing both.
TEST(TyToyFirstViewer, FreeViewZoomAndLimits) {
  struct Row {
    const char* name;
    u32 held;
    f64 stick_y;
    f32 distance;
    f64 expected;
  } rows[] = {
      {"Y over X, lowered to the upper limit", 0x0C00, 0.0, 70.0f, 60.0},
      {"X", 0x0400, 0.0, 30.0f, ppc::fnmsubs(-0.0125f, 27.25, 30.0f)},
      {"X below the lower limit", 0x0400, 0.0, 11.0f, 12.0},
      {"the stick", 0, -0.9, 30.0f, ppc::fnmsubs(27.25, ppc::fmuls(0.01f, dead_zone(-0.9f)), 30.0f)},
      {"Y with a NaN distance", 0x0800, 0.0, f32(kNaN), ppc::fnmsubs(0.01f, 27.25, f32(kNaN))},
  };
  for (const Row& row : rows) {
    Viewer v;
    state(v.c, 2);
    held(v.c, 0, row.held);
    stick(v.c, 1, 1, row.stick_y);
    set_f32(v.c, kViewer + 32, row.distance);
    v.run();
    EXPECT_EQ(rt::read32(v.c, kViewer + 32), bits(row.expected)) << row.name;
  }
}

// The second stick turns the yaw and pitch; the pitch is clamped, the yaw
// wrapped by one period, both copied to the light record, and the spin
// stopped.
TEST(TyToyFirstViewer, OrbitByTheSecondStick) {
  Viewer v;
  stick(v.c, 0, 2, 1.0);
  stick(v.c, 0, 3, -0.5);
  set_f32(v.c, kViewer + 24, 79.99f);
  set_f32(v.c, kViewer + 28, 0.01f);
  rt::write16(v.c, kSavedCount, 1);
  v.run();
  const f64 sx = dead_zone(1.0f);
  EXPECT_EQ(v.field(24), 80.0f);
  const f64 yaw = ppc::fadds(ppc::fnmsubs(0.05f, sx, 0.01f), 6.2831855f);
  EXPECT_EQ(rt::read32(v.c, kViewer + 28), bits(yaw));
  EXPECT_EQ(rt::read32(v.c, kLights + 24), bits(yaw));
  EXPECT_EQ(f32_at(v.c, kLights + 20), 80.0f);
  EXPECT_EQ(v.field(36), 0.0f);
}

// Stepping back from index 0 of six trophies (one-player mode): the index
// wraps to 5, the node before the window takes entry 4, the next-neighbour's
// archive is released, the window moves back; the shown trophy loses its
// first-unlock mark in the working copy.
TEST(TyToyFirstViewer, PreviousTrophyWrapsAndMovesTheWindow) {
  Viewer v;
  rt::write32(v.c, kAnswers + 4, 1);
  rt::write16(v.c, kRing + 340, 0);
  stick(v.c, 0, 0, -0.95);
  v.run();
  EXPECT_EQ(rt::read16(v.c, kRing + 340), 5u);
  const u32 x = kRing + 24 * 12;
  const auto files = v.calls(kFileRecord);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].arg(3), 250u);
  EXPECT_EQ(files[0].lr, 0x8030AEBCu);
  const u32 record = kFiles + 84 * 2;
  EXPECT_EQ(rt::read32(v.c, x + 8), record + 4);
  EXPECT_EQ(rt::read32(v.c, x + 12), record + 36);
  EXPECT_EQ(rt::read16(v.c, x + 16), 250u);
  const auto loads = v.calls(kLoad);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].arg(3), record + 4);
  EXPECT_EQ(loads[0].arg(4), v.sp - 616 + 308);
  EXPECT_EQ(loads[0].arg(5), record + 36);
  EXPECT_EQ(loads[0].arg(6), 0u);
  EXPECT_FALSE(loads[0].float_args());
  EXPECT_EQ(rt::read32(v.c, x + 20), 0x80E00000 + ((record + 4) & 0xFFFF));
  const auto released = v.calls(kRelease);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].arg(3), 0x80D00002u);
  EXPECT_EQ(rt::read32(v.c, kRing + 48 + 20), 0u);
  EXPECT_EQ(rt::read32(v.c, kRing + 320), kRing);
  EXPECT_EQ(rt::read32(v.c, kRing + 312), x);
  EXPECT_EQ(rt::read32(v.c, kRing + 316), kRing + 24);
  EXPECT_EQ(v.calls(kSound)[0].arg(3), 2u);
  // Entry 5 is id 3: its working-copy halfword 0xC005 loses only 0x8000.
  EXPECT_EQ(rt::read16(v.c, 0x804A2856 + 6), 0x4005u);
  EXPECT_EQ(v.calls(kModel)[0].arg(3), kRing);
  EXPECT_EQ(v.calls(kTexts)[0].arg(3), 0u);
  EXPECT_EQ(v.calls(kShowJoint)[0].arg(3), 0x80A00600u);
  EXPECT_EQ(rt::read8(v.c, kViewer + 96), 20u);
  EXPECT_EQ(rt::read32(v.c, kViewer + 88), 2398u);
  EXPECT_EQ(v.calls(kViewReset)[0].arg(3), 0u);
}

// The wrap's other sides: from index 1 back to 0 the last entry goes before
// it; from the last index on to 0 entry 1 goes after it (a negative id stays
// sign-extended); from the last but one the first entry does; three trophies
// or fewer only move the current node.
TEST(TyToyFirstViewer, RingStepsAtTheEnds) {
  struct Row {
    const char* name;
    u16 index;
    u16 count;
    u32 press;
    f64 stick_x;
    u16 index_after;
    std::vector<u32> ids;
    u32 current_after;
    u32 symbol_slot;  // the frame word that receives the loaded root symbol
  } rows[] = {
      {"previous from 1", 1, 6, 0x0040, 0.0, 0, {3}, kRing, 312},
      {"next from the last", 5, 6, 0x0020, 0.0, 0, {0xFFFF80F1}, kRing + 48, 296},
      {"next from the last but one", 4, 6, 0, 0.99, 5, {7}, kRing + 48, 300},
      {"next in a ring of three", 2, 3, 0x0022, 0.0, 0, {}, kRing + 48, 0},
      {"previous in a ring of two", 0, 2, 0x0041, 0.0, 1, {}, kRing, 0},
  };
  for (const Row& row : rows) {
    Viewer v;
    rt::write16(v.c, kRing + 340, row.index);
    rt::write16(v.c, kSavedCount, row.count);
    pressed(v.c, 0, row.press);
    stick(v.c, 0, 0, row.stick_x);
    v.run();
    EXPECT_EQ(rt::read16(v.c, kRing + 340), row.index_after) << row.name;
    std::vector<u32> ids;
    for (const StubCall& k : v.calls(kFileRecord)) ids.push_back(k.arg(3));
    EXPECT_EQ(ids, row.ids) << row.name;
    EXPECT_EQ(rt::read32(v.c, kRing + 320), row.current_after) << row.name;
    if (row.ids.empty()) {
      EXPECT_TRUE(v.calls(kRelease).empty()) << row.name;
      EXPECT_TRUE(v.calls(kLoad).empty()) << row.name;
    } else {
      ASSERT_EQ(v.calls(kLoad).size(), 1u) << row.name;
      EXPECT_EQ(v.calls(kLoad)[0].arg(4), v.sp - 616 + row.symbol_slot) << row.name;
      EXPECT_EQ(rt::read32(v.c, v.sp - 616 + row.symbol_slot), 0x81111110u) << row.name;
    }
    EXPECT_EQ(v.calls(kSound)[0].arg(3), 2u) << row.name;
    EXPECT_EQ(rt::read8(v.c, kViewer + 96), 20u) << row.name;
  }
}

// Without a step the trophy is shown again; a trophy without the mark is
// left alone (saved store outside the one-player modes).
TEST(TyToyFirstViewer, ShownAgainWithoutAStep) {
  Viewer v;
  set_f32(v.c, 0x804DDD00, -1.0f);
  rt::write16(v.c, kRing + 340, 2);
  rt::write16(v.c, kSavedStates + 2 * 12, 0x7FFF);
  v.run();
  EXPECT_TRUE(v.calls(kSound).empty());
  EXPECT_EQ(rt::read16(v.c, kRing + 340), 2u);
  EXPECT_EQ(v.calls(kModel)[0].arg(3), kRing + 24);
  EXPECT_EQ(rt::read16(v.c, kSavedStates + 2 * 12), 0x7FFFu);
  EXPECT_EQ(v.calls(kSavedStatesOf).size(), 1u);
  EXPECT_EQ(rt::read8(v.c, kViewer + 96), 20u);
}

// Start steps the light set (5 wraps to 0, 7 becomes 8) and zeroes the
// idle counter; Z then resets the view, the set and the base joints.
TEST(TyToyFirstViewer, LightSetsAndViewReset) {
  {
    Viewer v;
    rt::write32(v.c, kLights + 16, 5);
    rt::write32(v.c, kViewer + 88, 99);
    pressed(v.c, 0, 0x1010);
    rt::write16(v.c, kSavedCount, 1);
    v.run();
    std::vector<u32> sets;
    for (const StubCall& k : v.calls(kLightsOf)) sets.push_back(k.arg(3));
    EXPECT_EQ(sets, (std::vector<u32>{0, 0}));
    EXPECT_EQ(v.calls(kSceneModel).size(), 2u);
    EXPECT_EQ(rt::read32(v.c, kViewer + 88), 0u);
    EXPECT_EQ(rt::read8(v.c, 0x804A2AA8 + 13), 0x9Du);
    EXPECT_EQ(rt::read8(v.c, 0x804A2AA8 + 14), 0u);
    EXPECT_EQ(rt::read8(v.c, 0x804A2AA8 + 15), 0u);
    EXPECT_EQ(rt::read8(v.c, 0x804A2AA8 + 16), 2u);
    EXPECT_EQ(rt::read8(v.c, 0x804A2AA8 + 17), 2u);
    const auto pose = v.calls(kBasePose);
    ASSERT_EQ(pose.size(), 1u);
    EXPECT_EQ(pose[0].arg(3), 2u);
    EXPECT_EQ(pose[0].arg(4), 0u);
    EXPECT_EQ(v.calls(kFollow)[0].arg(3), kCamera);
  }
  Viewer v;
  rt::write32(v.c, kLights + 16, 7);
  pressed(v.c, 2, 0x1000);
  rt::write16(v.c, kSavedCount, 1);
  v.run();
  EXPECT_EQ(rt::read32(v.c, kLights + 16), 8u);
  EXPECT_EQ(v.calls(kLightsOf)[0].arg(3), 8u);
  EXPECT_EQ(v.calls(kSceneModel)[0].arg(3), 8u);
  EXPECT_TRUE(v.calls(kBasePose).empty());
}

}  // namespace
}  // namespace korv::game::ty_toy_first_viewer_test
