// The ordinary viewer's frame on the port fixture, case by case: the steps
// through the trophy ring (wrap at both ends, the node beyond the window
// reloaded from the right site, small collections), the choice of direction,
// the stick axes and the dead band's lower edge, the hold-off, the exit
// command and the state dispatch.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "ty_toy_first_viewer_scene.h"

namespace korv::game::ty_toy_first_viewer_paths_test {
namespace {

namespace scn = ty_toy_first_viewer_scene;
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

constexpr u32 kL = 0x0040, kR = 0x0020;

u32 node(u32 n) { return scn::kRing + 24 * n; }

struct Frame {
  PortFixture f;
  rt::Cpu& c = f.cpu();
  u32 sp = 0;
  // Node fields in the order the frame wrote them (node, offset).
  std::vector<std::pair<u32, u32>> order;

  Frame() {
    f.register_unit("vantor/ty/toy");
    f.stub(kEyeDistance, [](rt::Cpu& c) { c.regs.fpr[1] = {19.5, 19.5}; });
    f.stub(kControllingPort, [](rt::Cpu& c) { rt::write8(c, 0x804D6598, u8(c.regs.gpr[3])); });
    f.stub(kSavedCountOf, [](rt::Cpu& c) { c.regs.gpr[3] = scn::kSavedCount; });
    f.stub(kSavedStatesOf, [](rt::Cpu& c) { c.regs.gpr[3] = scn::kSavedStates; });
    for (const u32 a : {kTop, kBottom, kRight, kLeft})
      f.stub(a, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    // Distinct records per id so that a wrong id shows in the node's names.
    f.stub(kFileRecord, [](rt::Cpu& c) { c.regs.gpr[3] = scn::kFiles + 84 * (c.regs.gpr[3] % 40); });
    f.stub(kLoad, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 0x8123ABC0);
      c.regs.gpr[3] = 0x80E00000 + (c.regs.gpr[3] & 0xFFFF);
    });
    for (const u32 a : {kEyePosition, kOrbit, kMenuCommand, kSound, kRemoveProc, kTearDown, kProcBits, kRules,
                        kTrophyList, kTransition, kInterest, kRelease, kViewReset, kModel, kTexts, kShowJoint,
                        kLightsOf, kSceneModel, kBasePose, kFollow, kOnePlayer, kGameMode})
      f.stub(a, a == kMenuCommand || a == kOnePlayer || a == kGameMode
                    ? std::function<void(rt::Cpu&)>([](rt::Cpu& c) { c.regs.gpr[3] = 0; })
                    : nullptr);
    scn::constants(c);
    scn::scene(c);
    rt::write8(c, scn::kViewer + 96, 0);
  }
  void owned(u16 d) {
    rt::write16(c, scn::kSavedCount, d);
    rt::write16(c, 0x804A2AA4, d);
  }
  void at(i16 i) { rt::write16(c, scn::kRing + 340, u16(i)); }
  void run(u32 newly) {
    scn::pressed(c, 0, newly);
    sp = c.regs.gpr[1];
    c.regs.gpr[3] = scn::kGObj;
    f.call(scn::kProc);
  }
  std::vector<StubCall> calls(u32 t) const { return f.calls_to(t); }
  i16 index() { return i16(rt::read16(c, scn::kRing + 340)); }
  u32 word(u32 a) { return rt::read32(c, a); }
};

// A step in a list of six: where the index lands, which entry the node
// beyond the window receives, and the call sites and stack slot used.
struct Step {
  const char* name;
  u32 button;
  i16 from, to;
  u32 record_id;      // r3 handed to the file-record lookup (sign-extended id)
  u32 record_lr, load_lr, slot;
  u32 reloaded;       // the node that enters the window
  u32 released;       // the node that leaves it (its archive was loaded)
  u32 prev, cur, next;
};

TEST(TyToyFirstViewerPaths, StepsWrapAndReloadTheNodeBeyondTheWindow) {
  // Ids 7, 0x80F1, 12, 33, 250, 3; window nodes 0 (P), 1 (C), 2 (N).
  const Step steps[] = {
      {"previous from 1 reaches 0, loads the last entry", kL, 1, 0, 3, 0x8030AE48, 0x8030AE94, 312, 12, 2, 12, 0,
       1},
      {"previous from 0 wraps to 5, loads entry 4", kL, 0, 5, 250, 0x8030AEBC, 0x8030AF08, 308, 12, 2, 12, 0, 1},
      {"next from 5 wraps to 0, loads entry 1 (negative id)", kR, 5, 0, 0xFFFF80F1, 0x8030B19C, 0x8030B1E8, 296, 3,
       0, 1, 2, 3},
      {"next from 4 reaches 5, loads the first entry", kR, 4, 5, 7, 0x8030B128, 0x8030B174, 300, 3, 0, 1, 2, 3},
      {"next from 2 reaches 3, loads entry 4", kR, 2, 3, 250, 0x8030B19C, 0x8030B1E8, 296, 3, 0, 1, 2, 3},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Frame v;
    v.owned(6);
    v.at(s.from);
    // The node entering the window holds a stale archive that must go first.
    rt::write32(v.c, node(s.reloaded) + 20, 0x80C0FFEE);
    v.run(s.button);
    const u32 frame = v.sp - 616;
    EXPECT_EQ(v.index(), s.to);

    const auto sounds = v.calls(kSound);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0].arg(3), 2u);
    EXPECT_EQ(sounds[0].lr, s.button == kL ? 0x8030AD68u : 0x8030B018u);

    const auto records = v.calls(kFileRecord);
    ASSERT_GE(records.size(), 1u);
    EXPECT_EQ(records[0].arg(3), s.record_id);
    EXPECT_EQ(records[0].lr, s.record_lr);

    const auto loads = v.calls(kLoad);
    ASSERT_GE(loads.size(), 1u);
    const u32 rec = scn::kFiles + 84 * (s.record_id % 40);
    EXPECT_EQ(loads[0].arg(3), rec + 4);
    EXPECT_EQ(loads[0].arg(4), frame + s.slot);
    EXPECT_EQ(loads[0].arg(5), rec + 36);
    EXPECT_EQ(loads[0].arg(6), 0u);
    EXPECT_FALSE(loads[0].float_args());
    EXPECT_EQ(loads[0].lr, s.load_lr);
    EXPECT_EQ(v.word(frame + s.slot), 0x8123ABC0u);

    const u32 x = node(s.reloaded);
    EXPECT_EQ(v.word(x + 8), rec + 4);
    EXPECT_EQ(v.word(x + 12), rec + 36);
    EXPECT_EQ(rt::read16(v.c, x + 16), u16(s.record_id));
    EXPECT_EQ(v.word(x + 20), 0x80E00000 + ((rec + 4) & 0xFFFF));

    // The stale archive of the entering node goes first, then the archive
    // of the node leaving the window.
    const auto releases = v.calls(kRelease);
    ASSERT_GE(releases.size(), 2u);
    EXPECT_EQ(releases[0].arg(3), 0x80C0FFEEu);
    EXPECT_EQ(releases[1].arg(3), 0x80D00000 + (s.released == 2 ? 2u : 0u));
    EXPECT_EQ(releases[1].lr, s.button == kL ? 0x8030AF20u : 0x8030B200u);
    EXPECT_EQ(v.word(node(s.released) + 20), 0u);

    EXPECT_EQ(v.word(scn::kRing + 312), node(s.prev));
    EXPECT_EQ(v.word(scn::kRing + 320), node(s.cur));
    EXPECT_EQ(v.word(scn::kRing + 316), node(s.next));
  }
}

// An entering node with no archive is loaded without a release before it;
// only the node that leaves the window is released.
TEST(TyToyFirstViewerPaths, EmptyEnteringNodeIsNotReleased) {
  Frame v;
  v.owned(6);
  v.at(1);
  v.run(kL);
  const auto releases = v.calls(kRelease);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].arg(3), 0x80D00002u);
  EXPECT_EQ(releases[0].lr, 0x8030AF20u);
}

// Three trophies or fewer: each has its own node, so a step only moves the
// current node and wraps the index.
TEST(TyToyFirstViewerPaths, SmallCollectionsOnlyMoveTheCurrentNode) {
  struct Case {
    u16 owned;
    u32 button;
    i16 from, to;
    u32 cur;
  };
  const Case cases[] = {
      {3, kL, 0, 2, 0}, {3, kR, 2, 0, 2}, {2, kR, 1, 0, 2}, {2, kL, 1, 0, 0}, {3, kR, 0, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.owned << " owned, from " << k.from);
    Frame v;
    v.owned(k.owned);
    v.at(k.from);
    v.run(k.button);
    EXPECT_EQ(v.index(), k.to);
    EXPECT_EQ(v.word(scn::kRing + 320), node(k.cur));
    EXPECT_EQ(v.word(scn::kRing + 312), node(0));
    EXPECT_EQ(v.word(scn::kRing + 316), node(2));
    EXPECT_TRUE(v.calls(kFileRecord).empty());
    EXPECT_TRUE(v.calls(kLoad).empty());
    EXPECT_TRUE(v.calls(kRelease).empty());
    ASSERT_FALSE(v.calls(kSound).empty());
    EXPECT_EQ(v.calls(kSound)[0].arg(3), 2u);
  }
}

// One trophy: L and R never step.
TEST(TyToyFirstViewerPaths, OneTrophyNeverSteps) {
  for (const u32 b : {kL, kR, kL | kR}) {
    Frame v;
    v.owned(1);
    v.at(0);
    v.run(b);
    EXPECT_EQ(v.index(), 0);
    EXPECT_EQ(v.word(scn::kRing + 320), node(1));
    EXPECT_TRUE(v.calls(kSound).empty());
  }
}

// A value exactly at the lower edge of the band is outside it: shifted by
// the offset and divided. The band's edges differ from the offset here so
// that the shift shows.
TEST(TyToyFirstViewerPaths, LowerEdgeOfTheDeadBandIsOutside) {
  for (const f32 x : {-0.3f, -0.2999999f}) {
    Frame v;
    scn::set_f32(v.c, 0x804DDD98, -0.3f);
    scn::state(v.c, 5);
    scn::stick(v.c, 0, 0, x);
    v.run(0);
    const f32 got = std::bit_cast<f32>(v.word(scn::kViewer + 48));
    if (x == -0.3f)
      EXPECT_EQ(std::bit_cast<u32>(got), ppc::stfs_bits(ppc::fdivs(ppc::fnmsubs(0.275f, -1.0, f64(x)), 0.725f)));
    else
      EXPECT_EQ(got, 0.0f);
  }
}

// The stick decides before the buttons on its negative side, the
// previous-trophy buttons before its positive side.
TEST(TyToyFirstViewerPaths, StickSignAndButtonsPickTheDirection) {
  struct Case {
    const char* name;
    f32 x;
    u32 button;
    i16 to;
  };
  const Case cases[] = {
      {"stick left with R steps back", -0.9f, kR, 1},
      {"stick right with L steps back", 0.9f, kL, 1},
      {"stick right alone steps on", 0.9f, 0, 3},
      {"stick left alone steps back", -0.9f, 0, 1},
      {"L and R together step back", 0.0f, kL | kR, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Frame v;
    v.owned(6);
    v.at(2);
    scn::stick(v.c, 0, 0, k.x);
    v.run(k.button);
    EXPECT_EQ(v.index(), k.to);
  }
}

// Only the lowest-numbered port with a newly pressed word counts: port 0's
// A press hides port 2's L.
TEST(TyToyFirstViewerPaths, LowestPortWithAPressDecides) {
  Frame v;
  v.owned(6);
  v.at(2);
  scn::pressed(v.c, 2, kL);
  v.run(0x0080'0000);
  EXPECT_EQ(v.index(), 2);
  EXPECT_TRUE(v.calls(kSound).empty());
}

// Each stick axis takes the first port beyond the threshold, or port 3's
// value when none is; every axis but the main stick x hands the port it
// found to the controlling-port call, from its own site.
TEST(TyToyFirstViewerPaths, StickAxesPickTheirPortAndCallFromTheirSite) {
  Frame v;
  scn::state(v.c, 5);
  scn::set_f32(v.c, 0x804DDCDC, 0.5f);  // threshold
  scn::stick(v.c, 1, 0, 0.75);           // main x: port 1, no call
  scn::stick(v.c, 0, 1, 0.5);            // main y: port 0 exactly at the threshold is not active
  scn::stick(v.c, 1, 1, -0.625);         // ... port 1 is
  scn::stick(v.c, 2, 1, 0.9);            // ... and hides port 2
  scn::stick(v.c, 3, 2, -0.875);         // second x: port 3
  scn::stick(v.c, 0, 3, 0.4);            // second y: no port active, port 3's value kept
  scn::stick(v.c, 3, 3, 0.5);
  v.run(0);
  const auto ports = v.calls(kControllingPort);
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_EQ(ports[0].arg(3), 1u);
  EXPECT_EQ(ports[0].lr, 0x803095ACu);
  EXPECT_EQ(ports[1].arg(3), 3u);
  EXPECT_EQ(ports[1].lr, 0x803097F4u);
  auto zone = [](f64 x, f64 s) { return ppc::stfs_bits(ppc::fdivs(ppc::fnmsubs(0.275f, s, x), 0.725f)); };
  EXPECT_EQ(v.word(scn::kViewer + 48), zone(0.75f, 1.0));
  EXPECT_EQ(v.word(scn::kViewer + 52), zone(-0.625f, -1.0));
  EXPECT_EQ(v.word(scn::kViewer + 64), zone(-0.875f, -1.0));
  EXPECT_EQ(v.word(scn::kViewer + 68), zone(0.5f, 1.0));
  EXPECT_EQ(v.word(scn::kViewer + 80), 0u);
  EXPECT_EQ(v.word(scn::kViewer + 84), 0u);
}

// A hold-off frame counts down (bytes at and above 0x80 too), runs the
// camera orbit with both steps zero and ignores the exit command.
TEST(TyToyFirstViewerPaths, HoldOffCountsDownAndOnlyOrbits) {
  for (const u8 h : {u8(1), u8(0x80), u8(0xFF)}) {
    Frame v;
    rt::write8(v.c, scn::kViewer + 96, h);
    rt::write32(v.c, scn::kAnswers, 1);
    v.f.stub(kMenuCommand, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    v.run(kL);
    EXPECT_EQ(rt::read8(v.c, scn::kViewer + 96), u8(h - 1));
    const auto orbit = v.calls(kOrbit);
    ASSERT_EQ(orbit.size(), 1u);
    EXPECT_EQ(orbit[0].farg(1), 0.0);
    EXPECT_EQ(orbit[0].farg(2), 0.0);
    EXPECT_EQ(orbit[0].lr, 0x803099E8u);
    EXPECT_TRUE(v.calls(kMenuCommand).empty());
    EXPECT_EQ(rt::read8(v.c, 0x804A2850), 0u);
  }
}

// The exit command wins over a browsing button in the same frame and
// leaves the scene in a fixed order of calls.
TEST(TyToyFirstViewerPaths, ExitCommandLeavesTheScene) {
  Frame v;
  v.f.stub(kMenuCommand, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  v.run(0x0200 | kL);
  const std::vector<std::pair<u32, u32>> want = {
      {kMenuCommand, 0x803099F0}, {kSound, 0x80309A00}, {kRemoveProc, 0x80309A08},
      {kTearDown, 0x80309A10},    {kProcBits, 0x80309A18}, {kRules, 0x80309A1C}};
  std::vector<std::pair<u32, u32>> got;
  for (const StubCall& k : v.f.calls())
    if (k.target != kEyePosition && k.target != kEyeDistance) got.push_back({k.target, k.lr});
  EXPECT_EQ(got, want);
  EXPECT_EQ(v.calls(kSound)[0].arg(3), 0u);
  EXPECT_EQ(v.calls(kRemoveProc)[0].arg(3), 0x80A03000u);
  EXPECT_EQ(v.calls(kTearDown)[0].arg(3), 1u);
  EXPECT_EQ(v.calls(kProcBits)[0].arg(3), scn::kGObj);
  EXPECT_EQ(rt::read8(v.c, 0x804A2850), 1u);
}

// Transition states run one frame of the camera transition; states out of
// range do no state work at all.
TEST(TyToyFirstViewerPaths, StateDispatch) {
  for (const u8 s : {u8(1), u8(3), u8(4), u8(5), u8(0x80), u8(0xFF)}) {
    SCOPED_TRACE(int(s));
    Frame v;
    v.owned(6);
    scn::state(v.c, s);
    v.run(kL);
    const auto t = v.calls(kTransition);
    if (s == 1 || s == 3) {
      ASSERT_EQ(t.size(), 1u);
      EXPECT_EQ(t[0].arg(3), scn::kCamera);
      EXPECT_EQ(t[0].lr, 0x80309E30u);
    } else {
      EXPECT_TRUE(t.empty());
    }
    EXPECT_EQ(v.index(), 1);
    EXPECT_TRUE(v.calls(kSound).empty());
  }
}

// Start steps the light set (only 6 wraps), Z returns it to 0 with the view
// and both joints; with both in one frame the set is built twice.
TEST(TyToyFirstViewerPaths, LightSetsAndViewReset) {
  struct Case {
    const char* name;
    u32 button;
    u32 index;
    std::vector<u32> built;  // the set each builder pair received, in order
  };
  const Case cases[] = {
      {"start from 2", 0x1000, 2, {3}},
      {"start from 5 wraps", 0x1000, 5, {0}},
      {"start from 7 only counts", 0x1000, 7, {8}},
      {"z from 4", 0x0010, 4, {0}},
      {"start and z together", 0x1010, 3, {4, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Frame v;
    v.owned(6);
    rt::write32(v.c, scn::kLights + 16, k.index);
    rt::write32(v.c, scn::kViewer + 88, 0x1234);
    for (u32 i = 14; i < 18; ++i) rt::write8(v.c, 0x804A2AA8 + i, 0xA5);
    v.run(k.button);
    const auto lights = v.calls(kLightsOf), models = v.calls(kSceneModel);
    ASSERT_EQ(lights.size(), k.built.size());
    ASSERT_EQ(models.size(), k.built.size());
    for (size_t i = 0; i < k.built.size(); ++i) {
      EXPECT_EQ(lights[i].arg(3), k.built[i]);
      EXPECT_EQ(models[i].arg(3), k.built[i]);
    }
    EXPECT_EQ(rt::read32(v.c, scn::kLights + 16), k.built.back());
    const bool start = k.button & 0x1000, z = k.button & 0x0010;
    if (start) {
      EXPECT_EQ(lights[0].lr, 0x8030B3ECu);
      EXPECT_EQ(models[0].lr, 0x8030B3F4u);
      EXPECT_EQ(rt::read32(v.c, scn::kViewer + 88), 0u);
      EXPECT_EQ(v.calls(kSound).back().arg(3), 2u);
      EXPECT_EQ(v.calls(kSound).back().lr, 0x8030B3C0u);
    }
    const auto resets = v.calls(kViewReset), poses = v.calls(kBasePose);
    if (z) {
      EXPECT_EQ(lights.back().lr, 0x8030B4ACu);
      EXPECT_EQ(models.back().lr, 0x8030B4B4u);
      ASSERT_FALSE(resets.empty());
      EXPECT_EQ(resets.back().arg(3), 0u);
      EXPECT_EQ(resets.back().lr, 0x8030B498u);
      ASSERT_EQ(poses.size(), 1u);
      EXPECT_EQ(poses[0].arg(3), 2u);
      EXPECT_EQ(poses[0].arg(4), 0u);
      EXPECT_EQ(poses[0].lr, 0x8030B4D4u);
      const u8 want[4] = {0, 0, 2, 2};
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read8(v.c, 0x804A2AA8 + 14 + i), want[i]);
    } else {
      EXPECT_TRUE(poses.empty());
      EXPECT_EQ(rt::read8(v.c, 0x804A2AA8 + 14), 0xA5);
    }
    const auto follow = v.calls(kFollow);
    ASSERT_EQ(follow.size(), 1u);
    EXPECT_EQ(follow[0].arg(3), scn::kCamera);
    EXPECT_EQ(follow[0].lr, 0x8030B4DCu);
  }
}

// A frame without state work still applies the orbit inputs (reset to zero
// this frame) and keeps this frame's stick values as the previous ones.
TEST(TyToyFirstViewerPaths, FrameEndOrbitsAndKeepsTheSticks) {
  Frame v;
  scn::state(v.c, 5);
  scn::set_f32(v.c, scn::kViewer + 80, 3.5f);
  scn::set_f32(v.c, scn::kViewer + 84, -1.25f);
  scn::stick(v.c, 0, 0, 0.9);
  scn::stick(v.c, 2, 1, -0.8);
  scn::stick(v.c, 1, 2, 0.6);
  scn::stick(v.c, 3, 3, -0.7);
  v.run(0x1010);
  const auto orbit = v.calls(kOrbit);
  ASSERT_EQ(orbit.size(), 1u);
  EXPECT_EQ(orbit[0].farg(1), 0.0);
  EXPECT_EQ(orbit[0].farg(2), 0.0);
  EXPECT_EQ(orbit[0].lr, 0x8030B4E8u);
  for (const auto& [now, prev] : {std::pair{48u, 56u}, {52u, 60u}, {64u, 72u}, {68u, 76u}}) {
    EXPECT_NE(v.word(scn::kViewer + now), 0u);
    EXPECT_EQ(v.word(scn::kViewer + prev), v.word(scn::kViewer + now));
  }
  // The gate skips the light and view polls.
  EXPECT_TRUE(v.calls(kLightsOf).empty());
  EXPECT_TRUE(v.calls(kViewReset).empty());
}

// Free viewing without a pan: Y zooms before X, the stick's y zooms when no
// button does, each by an amount proportional to the eye's distance (19.5
// here); the distance is then held between 12 and 60.
TEST(TyToyFirstViewerPaths, ZoomAndItsLimits) {
  const f64 eye = 19.5;
  struct Case {
    const char* name;
    u32 held;
    f32 distance;
    f64 y;
    f64 want;
  };
  const f64 y9 = ppc::fdivs(ppc::fnmsubs(0.275f, 1.0, f64(0.9f)), 0.725f);
  const Case cases[] = {
      {"Y", 0x0800, 30.0f, 0.0, ppc::fnmsubs(0.01f, eye, 30.0f)},
      {"X", 0x0400, 30.0f, 0.0, ppc::fnmsubs(-0.0125f, eye, 30.0f)},
      {"Y and X: only Y", 0x0C00, 30.0f, 0.0, ppc::fnmsubs(0.01f, eye, 30.0f)},
      {"stick y", 0, 30.0f, 0.9, ppc::fnmsubs(eye, ppc::fmuls(0.01f, y9), 30.0f)},
      {"no input keeps it", 0, 30.0f, 0.0, 30.0f},
      {"raised to the lower limit", 0x0800, 12.1f, 0.0, 12.0f},
      {"lowered to the upper limit", 0x0400, 59.9f, 0.0, 60.0f},
      {"out of range without input is still held", 0, 75.0f, 0.0, 60.0f},
      {"a NaN distance passes both limits", 0, f32(scn::kNaN), 0.0, scn::kNaN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Frame v;
    v.owned(6);
    scn::state(v.c, 2);
    scn::set_f32(v.c, scn::kViewer + 32, k.distance);
    scn::held(v.c, 0, k.held);
    scn::stick(v.c, 0, 1, k.y);
    v.run(0);
    EXPECT_EQ(v.word(scn::kViewer + 32), ppc::stfs_bits(k.want));
  }
}

// Free-viewing pans from the held D-pad, or from the main stick while A is
// held, scaled by the eye's distance over the home distance; the later
// direction of each pair wins, and the marker byte says whether the camera
// moves (0) or rests (1).
TEST(TyToyFirstViewerPaths, PanSteps) {
  const f64 q = ppc::fdivs(19.5, 38.0f);
  const f64 neg = ppc::fmuls(-0.02f, q), pos = ppc::fmuls(0.02f, q);
  const f64 x9 = ppc::fdivs(ppc::fnmsubs(0.275f, 1.0, f64(0.9f)), 0.725f);
  const f64 y8 = ppc::fdivs(ppc::fnmsubs(0.275f, -1.0, f64(-0.8f)), 0.725f);
  struct Case {
    const char* name;
    u32 held;
    f64 x, y;
    f64 h, v;
    u8 marker;
  };
  const Case cases[] = {
      {"left", 0x0001, 0, 0, neg, 0, 0},
      {"left and right: right", 0x0003, 0, 0, pos, 0, 0},
      {"up", 0x0008, 0, 0, 0, pos, 0},
      {"up and down: down", 0x000C, 0, 0, 0, neg, 0},
      {"A and the stick override the d-pad", 0x0105, 0.9, -0.8, ppc::fmuls(ppc::fmuls(0.02f, x9), q),
       ppc::fmuls(ppc::fmuls(0.02f, y8), q), 0},
      {"A with a centred stick keeps the d-pad", 0x0101, 0, 0, neg, 0, 0},
      {"A alone still moves", 0x0100, 0, 0, 0, 0, 0},
      {"the stick without A does not pan", 0x0000, 0.9, 0, 0, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Frame v;
    v.owned(6);
    scn::state(v.c, 2);
    rt::write8(v.c, scn::kMarker + 4, 0x77);
    scn::held(v.c, 0, k.held);
    scn::stick(v.c, 0, 0, k.x);
    scn::stick(v.c, 0, 1, k.y);
    v.run(0);
    EXPECT_EQ(v.word(scn::kViewer + 80), ppc::stfs_bits(k.h));
    EXPECT_EQ(v.word(scn::kViewer + 84), ppc::stfs_bits(k.v));
    EXPECT_EQ(rt::read8(v.c, scn::kMarker + 4), k.marker);
    const auto orbit = v.calls(kOrbit);
    ASSERT_FALSE(orbit.empty());
    EXPECT_EQ(orbit.back().lr, 0x8030B4E8u);
    EXPECT_EQ(ppc::stfs_bits(orbit.back().farg(1)), ppc::stfs_bits(k.h));
    EXPECT_EQ(ppc::stfs_bits(orbit.back().farg(2)), ppc::stfs_bits(k.v));
  }
}

// A newly pressed A flips the display toggle and rewrites every display
// object's flag word; the newly-pressed polls after it find the same port.
TEST(TyToyFirstViewerPaths, DisplayToggleRewritesEveryDisplayObject) {
  for (const u32 before : {0u, 1u}) {
    SCOPED_TRACE(before);
    Frame v;
    v.owned(6);
    scn::state(v.c, 2);
    rt::write32(v.c, 0x804D6E58, before);
    rt::write32(v.c, scn::kDisplay0 + 64, 0xDEAD);
    rt::write32(v.c, scn::kDisplay1 + 64, 0xBEEF);
    scn::pressed(v.c, 1, 0x0100);
    v.run(0);
    EXPECT_EQ(rt::read32(v.c, 0x804D6E58), before ^ 1);
    EXPECT_EQ(rt::read32(v.c, scn::kDisplay0 + 64), before ? 8u : 9u);
    EXPECT_EQ(rt::read32(v.c, scn::kDisplay1 + 64), before ? 8u : 9u);
    const auto ports = v.calls(kControllingPort);
    ASSERT_GE(ports.size(), 3u);
    const u32 lrs[3] = {0x80309E84, 0x80309F84, 0x8030A1AC};
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(ports[i].arg(3), 1u);
      EXPECT_EQ(ports[i].lr, lrs[i]);
    }
  }
}

// Each held-word poll of a panning frame reads the pads again and reports
// port 2 from its own site; the polls of the A toggle, the reset trigger
// and the idle timer read the newly-pressed word and find nothing.
TEST(TyToyFirstViewerPaths, HeldPollsReportThePortFromTheirOwnSites) {
  Frame v;
  v.owned(6);
  scn::state(v.c, 2);
  scn::held(v.c, 2, 0x0001);
  v.run(0);
  const auto ports = v.calls(kControllingPort);
  const u32 lrs[] = {0x8030A2C0, 0x8030A370, 0x8030A420, 0x8030A4D0,
                     0x8030A580, 0x8030A64C, 0x8030A718, 0x8030A7E4};
  ASSERT_GE(ports.size(), std::size(lrs));
  for (u32 i = 0; i < std::size(lrs); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ports[i].arg(3), 2u);
    EXPECT_EQ(ports[i].lr, lrs[i]);
  }
}

// The idle timer of free viewing adds the four stick values and the newly
// pressed word (unsigned) into one sum; only a sum of exactly zero counts.
// A counter above the threshold (1800), or B, starts the camera reset, which
// clears the counter before the same frame's idle test.
TEST(TyToyFirstViewerPaths, IdleTimerAndResetStart) {
  struct Case {
    const char* name;
    u32 counter, newly;
    f64 main_x, second_x, second_y;
    u32 want_counter;
    bool reset;
  };
  const Case cases[] = {
      {"idle frame counts", 5, 0, 0, 0, 0, 6, false},
      {"opposite sticks cancel", 5, 0, 0.9, -0.9, 0, 6, false},
      {"a pressed word cancels a negative stick", 5, 2, 0, 0, -2.5, 6, false},
      {"a pressed word alone is input", 5, 2, 0, 0, 0, 0, false},
      {"a stick alone is input", 5, 0, 0, 0.9, 0, 0, false},
      {"threshold itself does not reset", 1800, 0, 0, 0, 0, 1801, false},
      {"above it resets, then counts the frame", 1801, 0, 0, 0, 0, 1, true},
      {"B resets", 3, 0x0200, 0, 0, 0, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Frame v;
    v.owned(6);
    scn::state(v.c, 2);
    // Band and offset 0.5, divisor 1: -2.5 becomes exactly -2.
    scn::set_f32(v.c, 0x804DDD98, -0.5f);
    scn::set_f32(v.c, 0x804DDD1C, 0.5f);
    scn::set_f32(v.c, 0x804DDD9C, 1.0f);
    rt::write32(v.c, scn::kViewer + 92, k.counter);
    rt::write32(v.c, scn::kDisplay0 + 64, 8);
    rt::write32(v.c, scn::kDisplay1 + 64, 8);
    scn::stick(v.c, 0, 0, k.main_x);
    scn::stick(v.c, 0, 2, k.second_x);
    scn::stick(v.c, 0, 3, k.second_y);
    v.run(k.newly);
    EXPECT_EQ(rt::read32(v.c, scn::kViewer + 92), k.want_counter);
    EXPECT_EQ(i8(rt::read8(v.c, scn::kViewer + 97)), k.reset ? 3 : 2);
    EXPECT_EQ(rt::read32(v.c, scn::kDisplay0 + 64), k.reset ? 9u : 8u);
    EXPECT_EQ(rt::read32(v.c, scn::kDisplay1 + 64), k.reset ? 9u : 8u);
    if (k.reset) {
      const u32 masks[3][2] = {{0x50480000, 0}, {0x80000000, 0}, {0x40000000, 0}};
      for (u32 g = 0; g < 3; ++g) {
        EXPECT_EQ(v.word(scn::kCameraGObjs[g] + 32), masks[g][0]);
        EXPECT_EQ(v.word(scn::kCameraGObjs[g] + 36), masks[g][1]);
      }
      const auto sounds = v.calls(kSound);
      ASSERT_FALSE(sounds.empty());
      EXPECT_EQ(sounds[0].arg(3), 0u);
      EXPECT_EQ(sounds[0].lr, 0x8030A008u);
      // Steps of the way home over 10 frames: distance (30 - 38) / 10 and
      // pitch 5 / 10.
      EXPECT_EQ(v.word(0x804D6E90), ppc::stfs_bits(ppc::fdivs(ppc::fsubs(30.0f, 38.0f), 10.0f)));
      EXPECT_EQ(v.word(0x804D6E94), ppc::stfs_bits(ppc::fdivs(5.0f, 10.0f)));
    }
  }
}

// The second stick turns the trophy: yaw and pitch move by k = 0.05 times
// the stick, the pitch is held in -20 .. 80, the yaw gets at most one
// period (2 pi) added below 0 and one subtracted above the period; both are
// mirrored into the light record, and any second-stick input stops the spin.
TEST(TyToyFirstViewerPaths, OrbitIntegration) {
  const f64 period = 6.2831855f;
  struct Case {
    const char* name;
    f32 yaw, pitch;
    f64 x, y;  // second stick after the dead zone: band 0.5, divisor 1
    f64 want_yaw, want_pitch;
    bool spin_kept;
  };
  const Case cases[] = {
      {"small turn", 1.0f, 3.0f, -2.5, 2.5, ppc::fnmsubs(0.05f, -2.0, 1.0f), ppc::fnmsubs(0.05f, 2.0, 3.0f), true},
      {"pitch held low", 1.0f, -19.95f, 0, 2.5, 1.0f, -20.0f, false},
      {"pitch held high", 1.0f, 79.95f, 0, -2.5, 1.0f, 80.0f, false},
      {"yaw far below gets one period", -13.0f, 3.0f, 0, 0, ppc::fadds(-13.0f, period), 3.0f, true},
      {"yaw above the period loses one", 7.0f, 3.0f, 0, 0, ppc::fsubs(7.0f, period), 3.0f, true},
      {"yaw at the period stays", 6.2831855f, 3.0f, 0, 0, period, 3.0f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Frame v;
    v.owned(6);
    scn::set_f32(v.c, 0x804DDD98, -0.5f);
    scn::set_f32(v.c, 0x804DDD1C, 0.5f);
    scn::set_f32(v.c, 0x804DDD9C, 1.0f);
    scn::set_f32(v.c, scn::kViewer + 28, k.yaw);
    scn::set_f32(v.c, scn::kViewer + 24, k.pitch);
    scn::set_f32(v.c, scn::kViewer + 36, 0.125f);
    scn::stick(v.c, 0, 2, k.x);
    scn::stick(v.c, 0, 3, k.y);
    v.run(0);
    EXPECT_EQ(v.word(scn::kViewer + 28), ppc::stfs_bits(k.want_yaw));
    EXPECT_EQ(v.word(scn::kViewer + 24), ppc::stfs_bits(k.want_pitch));
    EXPECT_EQ(v.word(scn::kLights + 24), v.word(scn::kViewer + 28));
    EXPECT_EQ(v.word(scn::kLights + 20), v.word(scn::kViewer + 24));
    EXPECT_EQ(v.word(scn::kViewer + 36), k.spin_kept ? std::bit_cast<u32>(0.125f) : 0u);
  }
}

// After a step the new current trophy is shown: the view reset, the orbit,
// the model of C, the first-unlock mark of the listed id cleared, texts and
// joint for the id stored in C, then a hold-off of 20 frames.
TEST(TyToyFirstViewerPaths, ShowsTheTrophyAfterAStep) {
  for (const u16 state : {u16(0x800D), u16(0x000D)}) {
    SCOPED_TRACE(state);
    Frame v;
    v.owned(6);
    v.at(1);
    rt::write16(v.c, node(2) + 16, 0x8123);  // C's own id differs from the listed one (12)
    rt::write16(v.c, scn::kSavedStates + 2 * 12, state);
    v.run(kR);
    EXPECT_EQ(v.index(), 2);
    EXPECT_EQ(rt::read16(v.c, scn::kSavedStates + 2 * 12), u16(state & 0x7FFF));
    const auto resets = v.calls(kViewReset), models = v.calls(kModel), texts = v.calls(kTexts),
               joints = v.calls(kShowJoint);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].arg(3), 0u);
    EXPECT_EQ(resets[0].lr, 0x8030B248u);
    const auto orbit = v.calls(kOrbit);
    ASSERT_EQ(orbit.size(), 2u);
    EXPECT_EQ(orbit[0].lr, 0x8030B254u);
    EXPECT_EQ(orbit[0].farg(1), 0.0);
    EXPECT_EQ(orbit[0].farg(2), 0.0);
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].arg(3), node(2));
    EXPECT_EQ(models[0].lr, 0x8030B264u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].arg(3), 0xFFFF8123u);
    EXPECT_EQ(texts[0].lr, 0x8030B304u);
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].arg(3), 0x80A00600u);
    EXPECT_EQ(joints[0].arg(4), 0xFFFF8123u);
    EXPECT_EQ(joints[0].lr, 0x8030B314u);
    EXPECT_EQ(rt::read8(v.c, scn::kViewer + 96), 20u);
    EXPECT_EQ(rt::read32(v.c, scn::kViewer + 88), 2398u);
  }
}

// Browsing: B opens the trophy list (before A), an empty collection ends
// the frame, A opens free viewing with the saved view volume and the render
// masks, a single trophy wipes the main stick.
TEST(TyToyFirstViewerPaths, Browsing) {
  {
    SCOPED_TRACE("B wins over A");
    Frame v;
    v.owned(6);
    v.run(0x0300);
    ASSERT_EQ(v.calls(kTrophyList).size(), 1u);
    EXPECT_EQ(v.calls(kTearDown)[0].arg(3), 1u);
    EXPECT_EQ(v.calls(kProcBits)[0].arg(3), scn::kGObj);
    EXPECT_EQ(i8(rt::read8(v.c, scn::kViewer + 97)), 0);
    EXPECT_TRUE(v.calls(kOrbit).empty());
  }
  {
    SCOPED_TRACE("empty collection");
    Frame v;
    v.owned(0);
    v.run(0x0100);
    EXPECT_TRUE(v.calls(kOrbit).empty());
    EXPECT_EQ(i8(rt::read8(v.c, scn::kViewer + 97)), 0);
  }
  for (const u32 b : {0x0100u, 0x0400u, 0x0800u}) {
    SCOPED_TRACE(b);
    Frame v;
    v.owned(6);
    rt::write32(v.c, scn::kViewer + 92, 77);
    v.run(b);
    EXPECT_EQ(i8(rt::read8(v.c, scn::kViewer + 97)), 1);
    EXPECT_EQ(rt::read32(v.c, scn::kViewer + 92), 0u);
    EXPECT_EQ(v.word(scn::kCameraGObjs[0] + 32), 0x00480000u);
    EXPECT_EQ(v.word(scn::kCameraGObjs[1] + 32), 0u);
    EXPECT_EQ(v.word(scn::kCameraGObjs[2] + 32), 0u);
    for (const u32 a : {0x804D6E80u, 0x804D6E84u, 0x804D6E88u, 0x804D6E8Cu}) EXPECT_EQ(v.word(a), std::bit_cast<u32>(1.5f));
    const auto orbit = v.calls(kOrbit);
    ASSERT_EQ(orbit.size(), 1u);
    EXPECT_EQ(orbit[0].lr, 0x80309E1Cu);
    EXPECT_EQ(v.calls(kSound)[0].arg(3), 1u);
  }
  {
    SCOPED_TRACE("one trophy wipes the main stick");
    Frame v;
    v.owned(1);
    scn::stick(v.c, 0, 0, 0.9);
    scn::stick(v.c, 0, 1, -0.6);
    v.run(0);
    EXPECT_EQ(v.word(scn::kViewer + 48), 0u);
    EXPECT_EQ(v.word(scn::kViewer + 52), 0u);
  }
}

// Browsing's idle counter: it spins the trophy once it exceeds 2400 (taken
// before the increment), and a second-stick deflection or a newly pressed
// d-pad direction resets it.
TEST(TyToyFirstViewerPaths, BrowsingIdleSpin) {
  struct Case {
    const char* name;
    u32 counter, newly;
    f64 second_x;
    u32 want;
    bool spins;
  };
  const Case cases[] = {
      {"at the threshold counts", 2400, 0, 0, 2401, false},
      {"above it spins", 2401, 0, 0, 2402, true},
      {"d-pad resets", 2401, 0x0004, 0, 0, false},
      {"second stick resets", 2401, 0, 0.9, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Frame v;
    v.owned(6);
    rt::write32(v.c, scn::kViewer + 88, k.counter);
    scn::stick(v.c, 0, 2, k.second_x);
    v.run(k.newly);
    EXPECT_EQ(rt::read32(v.c, scn::kViewer + 88), k.want);
    const f64 speed = ppc::fadds(0.002f, 0.0015f);
    if (k.spins) {
      EXPECT_EQ(v.word(scn::kViewer + 36), ppc::stfs_bits(speed));
      EXPECT_EQ(v.word(scn::kViewer + 28), ppc::stfs_bits(ppc::fadds(3.0f, f32(speed))));
    } else {
      // Only the orbit's own turn by the second stick moves the yaw.
      const f64 x = k.second_x == 0 ? 0.0 : ppc::fdivs(ppc::fnmsubs(0.275f, 1.0, f64(f32(k.second_x))), 0.725f);
      EXPECT_EQ(v.word(scn::kViewer + 28), ppc::stfs_bits(ppc::fnmsubs(0.05f, f32(x), 3.0f)));
    }
    EXPECT_EQ(v.word(scn::kLights + 24), v.word(scn::kViewer + 28));
  }
}

// A main-stick x exactly at the switch threshold is not beyond it: without
// L or R nothing steps; just above the threshold it steps on.
TEST(TyToyFirstViewerPaths, SwitchThresholdIsExclusive) {
  const f32 x = f32(ppc::fdivs(ppc::fnmsubs(0.275f, 1.0, f64(0.9f)), 0.725f));
  for (const bool at : {true, false}) {
    SCOPED_TRACE(at);
    Frame v;
    v.owned(6);
    v.at(2);
    scn::set_f32(v.c, 0x804DDD00, at ? x : std::nextafter(x, 0.0f));
    scn::stick(v.c, 0, 0, 0.9);
    v.run(0);
    EXPECT_EQ(v.index(), at ? 2 : 3);
  }
}

// In free viewing a pan or a zoom of the same frame skips the switch; a
// still camera lets L step back.
TEST(TyToyFirstViewerPaths, PanOrZoomSkipsTheSwitch) {
  const std::pair<u32, i16> cases[] = {{0x0000, 1}, {0x0001, 2}, {0x0800, 2}, {0x0400, 2}};
  for (const auto& [held, to] : cases) {
    SCOPED_TRACE(held);
    Frame v;
    v.owned(6);
    v.at(2);
    scn::state(v.c, 2);
    scn::held(v.c, 0, held);
    v.run(kL);
    EXPECT_EQ(v.index(), to);
  }
}

}  // namespace
}  // namespace korv::game::ty_toy_first_viewer_paths_test
