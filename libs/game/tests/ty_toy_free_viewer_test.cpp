// The free trophy viewer's frame in the port fixture: what each phase
// stores and which callees it calls with which arguments, checked against
// values worked out by hand from the viewer's rules (the dead zone, the way
// back's steps, the ring's turn, the light sets).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "testing/guest_code.h"
#include "ty_toy_free_viewer_scene.h"

const korv::testing::GuestCode& guest_code_ty_toy_free_viewer_lockstep();

namespace korv::game::ty_toy_free_viewer_test {
namespace {

namespace s = ty_toy_free_viewer_scene;

// Bits of a pad's held and pressed words; they can be combined to press several buttons in one
// frame.
constexpr u32 kA = 0x0100, kB = 0x0200, kL = 0x0040, kR = 0x0020, kZ = 0x0010, kY = 0x0800, kStart = 0x1000;

// One frame's worth of setup and the means to read it back. The fixture must stay declared before
// the reference, which is bound to the fixture's own Cpu.
struct Viewer {
  testing::PortFixture f;
  rt::Cpu& c = f.cpu();

  Viewer(u8 state, u16 position, u16 count, const std::array<s::Pad, 4>& pads) {
    f.register_unit("vantor/ty/toy");
    const korv::testing::GuestCode& code = guest_code_ty_toy_free_viewer_lockstep();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    s::for_each_stand_in([&](u32 a, rt::HostFn fn, rt::ReturnKind) { f.stub(a, fn); });
    // for_each_stand_in has no entry for this callee, so it is stubbed here without a body; its
    // calls are still recorded.
    f.stub(s::kDisplayFlag);
    s::set_constants(c, s::kPlainConstants);
    s::set_scene(c, state, position, 3);
    // With the one-player answer and the mode both zero, the saved count is the one in force. The
    // working copy's zero would end the frame early if it were chosen by mistake.
    s::set_count(c, count, 0, 0, 0);
    s::set_pads(c, pads);
    // Not a port number, so it survives exactly when no port was recorded.
    rt::write8(c, s::kActivePort, 0xEE);
  }
  // Runs a single frame. kGObj leads to the camera object through its word at +0x28, which is why
  // the bounds calls are expected to receive kCObj.
  void run() {
    c.regs.gpr[3] = s::kGObj;
    f.call(s::kProc);
  }
  // The callees in call order, without the port recorder and the three queries that settle the
  // trophy count. Comparing the whole list also proves that nothing else was called.
  std::vector<u32> targets() const {
    std::vector<u32> t;
    for (const auto& call : f.calls())
      if (call.target != s::kRecordPort && call.target != s::kOnePlayer && call.target != s::kGameMode &&
          call.target != s::kSavedCount)
        t.push_back(call.target);
    return t;
  }
  // Ports in the order they were recorded, repeats included, so the list tells how many scans
  // found an active port.
  std::vector<u32> recorded_ports() const {
    std::vector<u32> ports;
    for (const auto& call : f.calls_to(s::kRecordPort)) ports.push_back(call.arg(3));
    return ports;
  }
  // For float fields only; the counters and the pause and state bytes are read with rt::read32 and
  // rt::read8.
  f32 viewer(u32 o) { return s::get_f32(c, s::kViewer + o); }
};

const s::Pad kNone{};

TEST(TyToyFreeViewer, PauseOnlyCountsDownAndMovesTheCamera) {
  Viewer v(0, 2, 5, {s::Pad{kA, kB | kStart, 0.0f, 0.5f, 0.0f, 0.0f}, kNone, s::Pad{0, 0, 0, 0, 0.5f, 0}, kNone});
  // The constructor leaves the pause at zero, so it is set here. A, B and Start are down as well,
  // yet no sound or teardown may follow while the pause runs.
  rt::write8(v.c, s::kViewer + s::kPause, 2);
  v.run();
  EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kPause), 1u);
  EXPECT_EQ(v.targets(), (std::vector<u32>{s::kCamera}));
  const auto camera = v.f.calls_to(s::kCamera);
  // The camera gets zeros although two axes stand at 0.5, so stick input has no effect on it
  // during a pause.
  EXPECT_EQ(camera[0].farg(1), 0.0);
  EXPECT_EQ(camera[0].farg(2), 0.0);
  // Only the axis scans record a port: Y on port 0, the C-stick X on port 2.
  EXPECT_EQ(v.recorded_ports(), (std::vector<u32>{0, 2}));
  EXPECT_EQ(v.viewer(s::kPrevStickX), 9.0f);  // the tail did not run
}

TEST(TyToyFreeViewer, AxesTakeTheFirstActivePortAndLoseTheDeadZone) {
  struct Case {
    const char* what;
    std::array<s::Pad, 4> pads;
    f32 x, y, cx, cy;
    std::vector<u32> ports;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The first row sits exactly on the threshold: 0.1 is not beyond 0.1, so no port is active, and
  // port 3's values then vanish in the dead zone. In the second, port 0 wins X with 0.6 over port
  // 2's 0.9, giving (0.6 - 0.2) / 0.8 = 0.5. That win is not recorded; the three 2s come from Y
  // and the C-stick axes. In the third, Y's 0.15 passes the threshold, so port 0 is recorded, but
  // lies inside the band and becomes 0.
  const Case cases[] = {
      {"nothing beyond the threshold: port 3's values", {kNone, kNone, kNone, s::Pad{0, 0, 0.1f, -0.1f, 0.05f, 0}},
       0.0f, 0.0f, 0.0f, 0.0f, {}},
      {"ports 0 and 2", {s::Pad{0, 0, 0.6f, 0.0f}, kNone, s::Pad{0, 0, 0.9f, -0.6f, 0.2f, -1.0f}, kNone},
       (0.6f - 0.2f) / 0.8f, (-0.6f + 0.2f) / 0.8f, (0.2f - 0.2f) / 0.8f, (-1.0f + 0.2f) / 0.8f, {2, 2, 2}},
      {"a NaN is never active and goes below the band", {s::Pad{0, 0, 0.0f, 0.15f}, kNone, kNone, s::Pad{0, 0, nan}},
       nan, 0.0f, 0.0f, 0.0f, {0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A count of zero ends the frame once the axes are stored, which keeps button scans out of the
    // recorded ports.
    Viewer v(0, 2, 0, k.pads);
    v.run();
    // NaN never equals itself, so an expected NaN needs its own test.
    const auto same = [](f32 got, f32 want) { return std::isnan(want) ? std::isnan(got) : got == want; };
    EXPECT_PRED2(same, v.viewer(s::kStickX), k.x);
    EXPECT_PRED2(same, v.viewer(s::kStickY), k.y);
    EXPECT_PRED2(same, v.viewer(s::kCStickX), k.cx);
    EXPECT_PRED2(same, v.viewer(s::kCStickY), k.cy);
    EXPECT_EQ(v.recorded_ports(), k.ports);
  }
}

TEST(TyToyFreeViewer, BrowsingLeavesOnBAndEndsWithoutTrophies) {
  {
    // A is pressed together with B, and B wins: none of the bounds calls that A causes may appear.
    Viewer v(0, 2, 5, {kNone, s::Pad{0, kB | kA}, kNone, kNone});
    v.run();
    EXPECT_EQ(v.targets(), (std::vector<u32>{s::kSound, s::kTearDown, s::kMarkProcs, s::kTrophyList}));
    EXPECT_EQ(v.f.calls_to(s::kSound)[0].arg(3), 0u);
    EXPECT_EQ(v.f.calls_to(s::kTearDown)[0].arg(3), 1u);
    EXPECT_EQ(v.f.calls_to(s::kMarkProcs)[0].arg(3), s::kGObj);
    EXPECT_EQ(v.recorded_ports(), (std::vector<u32>{1}));
  }
  {
    // Without trophies even A is ignored: the state stays 0 and the 9.0 shows that the frame
    // stopped before its tail.
    Viewer v(0, 2, 0, {s::Pad{0, kA}, kNone, kNone, kNone});
    v.run();
    EXPECT_TRUE(v.targets().empty());
    EXPECT_EQ(v.viewer(s::kPrevStickX), 9.0f);
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 0u);
  }
}

TEST(TyToyFreeViewer, NoInputRecordsNoPortAndStillRunsTheTail) {
  Viewer v(0, 2, 5, {kNone, kNone, kNone, kNone});
  v.run();
  EXPECT_TRUE(v.recorded_ports().empty());
  EXPECT_EQ(rt::read8(v.c, s::kActivePort), 0xEEu);
  EXPECT_EQ(v.targets(), (std::vector<u32>{s::kSetFlags, s::kSetFlags, s::kCamera}));
  // The seeded 9.0 has been replaced by the centred stick's X, so the tail ran.
  EXPECT_EQ(v.viewer(s::kPrevStickX), 0.0f);
  EXPECT_EQ(v.viewer(s::kTurn), 1.25f);
  EXPECT_EQ(v.viewer(s::kSpin), 0.75f);
  // The tail copies turn and tilt into the show record; with no input these are the scene's 1.25
  // and 0.5.
  EXPECT_EQ(s::get_f32(v.c, s::kShow + 0x18), 1.25f);
  EXPECT_EQ(s::get_f32(v.c, s::kShow + 0x14), 0.5f);
}

TEST(TyToyFreeViewer, APressMovesInAndKeepsTheBounds) {
  // Port 2 also has a button down, but a scan ends at the first port with a press, so it must
  // never be recorded.
  Viewer v(0, 2, 5, {kNone, s::Pad{0, kA}, s::Pad{0, 0x0400}, kNone});
  v.run();
  EXPECT_EQ(v.targets(), (std::vector<u32>{s::kSound, s::kTop, s::kBottom, s::kRight, s::kLeft, s::kCamera}));
  EXPECT_EQ(v.f.calls_to(s::kSound)[0].arg(3), 1u);
  // The order top, bottom, right, left is also the order of the four stored bounds, at +0, +4, +8
  // and +12.
  for (const u32 t : {s::kTop, s::kBottom, s::kRight, s::kLeft}) EXPECT_EQ(v.f.calls_to(t)[0].arg(3), s::kCObj);
  EXPECT_EQ(s::get_f32(v.c, s::kBounds + 0), 1.75f);
  EXPECT_EQ(s::get_f32(v.c, s::kBounds + 4), -1.625f);
  EXPECT_EQ(s::get_f32(v.c, s::kBounds + 8), 2.375f);
  EXPECT_EQ(s::get_f32(v.c, s::kBounds + 12), -2.125f);
  // The scene starts this counter at 5, so the zero is a real reset on entering state 1.
  EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kFrames), 0u);
  EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 1u);
  // The second scan stops at port 1, as the first one did.
  EXPECT_EQ(v.recorded_ports(), (std::vector<u32>{1, 1}));
}

TEST(TyToyFreeViewer, WayBackByBComputesItsStepsAndStillPans) {
  Viewer v(2, 2, 5, {s::Pad{kA, kB, 0.7f, -0.8f}, kNone, kNone, kNone});
  v.run();
  EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 3u);
  // The markers start at 8; starting the way back has to reach the last of the three, not just the
  // head.
  for (u32 m = 0; m < 3; ++m) EXPECT_EQ(rt::read32(v.c, s::kMarkers + 0x50 * m + 0x40), 9u);
  // Target (1.5, return height 5.5, -3.5) less the interest (0.1, 7.3, -0.9), in ten steps.
  EXPECT_EQ(s::get_f32(v.c, s::kSteps + 0), (1.5f - 0.1f) / 10.0f);
  EXPECT_EQ(s::get_f32(v.c, s::kSteps + 4), (5.5f - 7.3f) / 10.0f);
  EXPECT_EQ(s::get_f32(v.c, s::kSteps + 8), (-3.5f + 0.9f) / 10.0f);
  // Distance goes from 30 to the home value 38 at -0.8 a step, and tilt from 0.5 to nothing at
  // 0.05 a step. The sign is current minus target, the reverse of the three position steps above.
  EXPECT_EQ(s::get_f32(v.c, s::kDistanceStep), (30.0f - 38.0f) / 10.0f);
  EXPECT_EQ(s::get_f32(v.c, s::kTiltStep), 0.5f / 10.0f);
  const auto eye = v.f.calls_to(s::kEye);
  ASSERT_EQ(eye.size(), 1u);
  EXPECT_EQ(eye[0].arg(3), s::kCObj);
  // Both output buffers are on the guest stack, the interest's 24 bytes below the eye's; this pins
  // their layout.
  EXPECT_EQ(v.f.calls_to(s::kInterest)[0].arg(4), eye[0].arg(4) - 24);
  // Input this frame: the idle counter is cleared; both pans set, so no zoom.
  EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kFrames), 0u);
  // Panning scales with the distance relative to home. X is 0.03 * 0.625 * 30/38, about 0.0148.
  // The factors are multiplied in this order so that the rounding matches exactly.
  const f32 reach = 30.0f / 38.0f;
  EXPECT_EQ(v.viewer(s::kPanX), 0.03f * ((0.7f - 0.2f) / 0.8f) * reach);
  EXPECT_EQ(v.viewer(s::kPanY), 0.03f * ((-0.8f + 0.2f) / 0.8f) * reach);
  // The stick's Y is at -0.75 after the dead zone, which would zoom out if A were not held.
  EXPECT_EQ(v.viewer(s::kDistance), 30.0f);
  EXPECT_EQ(v.f.calls_to(s::kDisplayFlag)[0].arg(3), 0u);
  EXPECT_EQ(v.f.calls_to(s::kSound).size(), 1u);
}

TEST(TyToyFreeViewer, AnEmptyMarkerChainStoresNoMarker) {
  Viewer v(2, 2, 5, {s::Pad{0, kB}, kNone, kNone, kNone});
  // The marker records stay in memory and are merely cut off from their owner, so a store through
  // an old address would still be seen as something other than 8.
  rt::write32(v.c, s::kMarkerOwner + 0x28, 0);
  v.run();
  EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 3u);
  for (u32 m = 0; m < 3; ++m) EXPECT_EQ(rt::read32(v.c, s::kMarkers + 0x50 * m + 0x40), 8u);
}

TEST(TyToyFreeViewer, CloseLookIdleZoomAndDisplayFlag) {
  struct Case {
    const char* what;
    std::array<s::Pad, 4> pads;
    u32 frames_before, frames_after;
    u8 state;
    f32 distance;
    u32 flag;
  };
  // Row one: the axes become 0.375 and -0.375, whose sum is zero, so the counter rises from 5 to 6
  // even though the view zooms to 30 + 30 * 0.0075 = 30.225. Row two: 601 is past the limit of
  // 600, so state 3 begins, and the counter ends at 1 rather than 602. Row three: holding A does
  // not count as input. Row four: 59 + 59 * 0.02 = 60.18 is cut to 60. std::fma rounds once, which
  // the exact comparison depends on.
  const Case cases[] = {
      {"axes that cancel count as idle", {s::Pad{0, 0, 0.5f, -0.5f}, kNone, kNone, kNone}, 5, 6, 2,
       std::fma(-30.0f, 0.02f * ((-0.5f + 0.2f) / 0.8f), 30.0f), 1},
      {"the idle limit starts the way back", {kNone, kNone, kNone, kNone}, 601, 1, 3, 30.0f, 1},
      {"A with a centred stick: no pan, no zoom", {s::Pad{kA, 0}, kNone, kNone, kNone}, 5, 6, 2, 30.0f, 0},
      {"zoom stops at the far limit", {s::Pad{0, 0, 0.0f, -1.0f}, kNone, kNone, kNone}, 5, 0, 2, 60.0f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v(2, 2, 5, k.pads);
    rt::write32(v.c, s::kViewer + s::kFrames, k.frames_before);
    // The limit row needs a start near the edge: from 30, one frame at full stick reaches only
    // 30.6.
    if (k.distance == 60.0f) s::set_f32(v.c, s::kViewer + s::kDistance, 59.0f);
    v.run();
    EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kFrames), k.frames_after);
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), k.state);
    EXPECT_EQ(v.viewer(s::kDistance), k.distance);
    ASSERT_EQ(v.f.calls_to(s::kDisplayFlag).size(), 1u);
    EXPECT_EQ(v.f.calls_to(s::kDisplayFlag)[0].arg(3), k.flag);
  }
}

TEST(TyToyFreeViewer, OneTrophyOnlyMarksTheIdleCounter) {
  Viewer v(0, 0, 1, {s::Pad{0, kL | kStart}, kNone, kNone, kNone});
  v.run();
  // The scene's 77 is replaced although the ring cannot turn with a single trophy. Start, pressed
  // in the same frame, is not acted on either: no callee runs, and the tail is skipped.
  EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kBrowseIdle), 2401u);
  EXPECT_TRUE(v.targets().empty());
  EXPECT_EQ(v.viewer(s::kPrevStickX), 9.0f);
}

// The ring after a step: which node is current, before and after, what was
// released and loaded into the spare (node 3), with which result word.
TEST(TyToyFreeViewer, TrophySwitchTurnsTheRing) {
  struct Case {
    const char* what;
    u32 pressed;
    u16 position, count;
    u16 new_position;
    u32 current, before, after;
    std::vector<u32> released;
    int loaded_entry;  // -1: nothing loaded
    u32 result_slot;
  };
  // With ten trophies a step moves all three pointers. Going back from 0 makes entry 9 current, so
  // the new neighbour before it is entry 8, loaded into node 3; node 2 falls out of the window and
  // is released after node 3's old archive. From position 1 the neighbour wraps to entry 9. With
  // two or three trophies nothing is loaded or released, and only the current pointer moves:
  // before and after keep the scene's nodes 0 and 2.
  const Case cases[] = {
      {"back from 0 of ten", kL, 0, 10, 9, 0, 3, 1, {s::archive_of(3), s::archive_of(2)}, 8, 212},
      {"back from 1 of ten", kL, 1, 10, 0, 0, 3, 1, {s::archive_of(3), s::archive_of(2)}, 9, 216},
      {"on from 8 of ten", kR, 8, 10, 9, 2, 1, 3, {s::archive_of(3), s::archive_of(0)}, 0, 204},
      {"on from 3 of ten", kR, 3, 10, 4, 2, 1, 3, {s::archive_of(3), s::archive_of(0)}, 5, 200},
      {"on from 2 of three", kR, 2, 3, 0, 2, 0, 2, {}, -1, 0},
      {"back from 0 of two", kL, 0, 2, 1, 0, 0, 2, {}, -1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Viewer v(0, k.position, k.count, {s::Pad{0, k.pressed}, kNone, kNone, kNone});
    v.run();
    EXPECT_EQ(rt::read16(v.c, s::kRing + 0x154), k.new_position);
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x140), s::node(k.current));
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x138), s::node(k.before));
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x13C), s::node(k.after));
    std::vector<u32> released;
    for (const auto& call : v.f.calls_to(s::kRelease)) released.push_back(call.arg(3));
    // Vector equality checks the order of the releases as well as their arguments.
    EXPECT_EQ(released, k.released);
    const auto loads = v.f.calls_to(s::kLoad);
    if (k.loaded_entry < 0) {
      EXPECT_TRUE(loads.empty());
      EXPECT_TRUE(v.f.calls_to(s::kDescriptor).empty());
    } else {
      // For entry 8 the id is 124, so the descriptor is at 0x80A12E80.
      const u32 id = 100 + 3 * u32(k.loaded_entry);
      const u32 d = s::kDescriptors + s::kDescriptorSize * id;
      ASSERT_EQ(v.f.calls_to(s::kDescriptor).size(), 1u);
      EXPECT_EQ(v.f.calls_to(s::kDescriptor)[0].arg(3), id);
      ASSERT_EQ(loads.size(), 1u);
      EXPECT_EQ(loads[0].arg(3), d + 4);
      // The result word lives in the guest's stack frame, and each of the four loading cases
      // expects a slot of its own, so the offset also tells which path made the load.
      EXPECT_EQ(loads[0].arg(4), loads[0].sp + k.result_slot);
      EXPECT_EQ(loads[0].arg(5), d + 36);
      EXPECT_EQ(loads[0].arg(6), 0u);
      EXPECT_FALSE(loads[0].float_args());
      EXPECT_EQ(rt::read32(v.c, s::node(3) + 0x08), d + 4);
      EXPECT_EQ(rt::read32(v.c, s::node(3) + 0x0C), d + 36);
      EXPECT_EQ(rt::read16(v.c, s::node(3) + 0x10), id);
      // The node must keep what the loader returned, 0x81212E84 for entry 8, in place of its
      // released archive.
      EXPECT_EQ(rt::read32(v.c, s::node(3) + 0x14), 0x81200000 | ((d + 4) & 0xFFFFF));
    }
    EXPECT_EQ(v.f.calls_to(s::kSound)[0].arg(3), 2u);
    EXPECT_EQ(v.f.calls_to(s::kResetView)[0].arg(3), 0u);
    EXPECT_EQ(v.f.calls_to(s::kShowTrophy)[0].arg(3), s::node(k.current));
    // A switch leaves 2398 here, not the 2401 of the single-trophy case, and sets a pause of 20
    // frames, during which buttons are ignored.
    EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kBrowseIdle), 2398u);
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kPause), 20u);
  }
}

TEST(TyToyFreeViewer, StartThenZInOneFrame) {
  Viewer v(2, 2, 5, {kNone, s::Pad{0, kStart | kZ | kY}, kNone, kNone});
  // Neither the scene's 2 nor the expected 0, so the store to the preset is visible.
  rt::write32(v.c, s::kShow + s::kPreset, 5);
  v.run();
  // Both buttons act in one frame: the two light calls come twice, with the view reset after the
  // first pair, and the tail still follows.
  EXPECT_EQ(v.targets(), (std::vector<u32>{s::kDisplayFlag, s::kSound, s::kLights, s::kSceneLights, s::kResetView,
                                           s::kLights, s::kSceneLights, s::kSetFlags, s::kSetFlags, s::kCamera}));
  for (const u32 t : {s::kLights, s::kSceneLights})
    for (const auto& call : v.f.calls_to(t)) EXPECT_EQ(call.arg(3), 0u);
  EXPECT_EQ(v.f.calls_to(s::kSound)[0].arg(3), 2u);
  EXPECT_EQ(rt::read32(v.c, s::kShow + s::kPreset), 0u);
  EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kBrowseIdle), 0u);
  EXPECT_EQ(rt::read32(v.c, s::kToggle), 1u);
  // set_scene left 3, 4, 5 and 6 in these four bytes. The second is expected to hold its 4 still,
  // while its neighbours change.
  EXPECT_EQ(rt::read8(v.c, s::kDisplay + 0x0E), 1u);
  EXPECT_EQ(rt::read8(v.c, s::kDisplay + 0x0F), 0x04u);
  EXPECT_EQ(rt::read8(v.c, s::kDisplay + 0x10), 0u);
  EXPECT_EQ(rt::read8(v.c, s::kDisplay + 0x11), 0u);
  const auto flags = v.f.calls_to(s::kSetFlags);
  // The two objects are the pointers stored at kDisplay + 4 and + 8, in that order.
  EXPECT_EQ(flags[0].arg(3), 0x80A06000u);
  EXPECT_EQ(flags[1].arg(3), 0x80A06100u);
  EXPECT_EQ(flags[0].arg(4), 0x10u);
}

TEST(TyToyFreeViewer, OrbitLimitsAndCopies) {
  Viewer v(5, 2, 5, {s::Pad{0, 0, 0, 0, 0.9f, -0.9f}, kNone, kNone, kNone});
  // Just inside the lower limit: with the C-stick at 0.875 the turn drops by 0.04375 to -3.18375,
  // below -3.1415927, so one period is added and it ends near 3.0994.
  s::set_f32(v.c, s::kViewer + s::kTurn, -3.14f);
  // The tilt rises by the same 0.04375 to 1.42375 and is held at 1.4; unlike the turn, it stops at
  // its limit and does not wrap.
  s::set_f32(v.c, s::kViewer + s::kTilt, 1.38f);
  v.run();
  const f32 cx = (0.9f - 0.2f) / 0.8f;
  const f32 turned = std::fma(-0.05f, cx, -3.14f);
  EXPECT_EQ(v.viewer(s::kTurn), turned + 6.2831855f);
  EXPECT_EQ(v.viewer(s::kTilt), 1.4f);
  // The show record must get the values after wrapping and limiting, not the raw sums.
  EXPECT_EQ(s::get_f32(v.c, s::kShow + 0x18), turned + 6.2831855f);
  EXPECT_EQ(s::get_f32(v.c, s::kShow + 0x14), 1.4f);
  EXPECT_EQ(v.viewer(s::kSpin), 0.75f);  // CX + CY is zero
  EXPECT_EQ(v.viewer(s::kPrevStickX), 0.0f);
  // The viewer also keeps this frame's C-stick values, after the dead zone, at 0x48 and 0x4C.
  EXPECT_EQ(s::get_f32(v.c, s::kViewer + 0x48), cx);
  EXPECT_EQ(s::get_f32(v.c, s::kViewer + 0x4C), -cx);
}

}  // namespace
}  // namespace korv::game::ty_toy_free_viewer_test
