// The free trophy viewer's per-frame proc read a second time: each phase of a
// frame on the port fixture, with the arguments handed to each callee, the
// values stored, and the branches that end a frame early.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/guest_code.h"
#include "ty_toy_free_viewer_scene.h"

const korv::testing::GuestCode& guest_code_ty_toy_free_viewer_lockstep();

namespace korv::game::ty_toy_free_viewer_reader {
namespace {

namespace s = ty_toy_free_viewer_scene;
using testing::PortFixture;
using testing::StubCall;

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Frame {
  PortFixture f;
  rt::Cpu& c = f.cpu();
  s::Constants k;
  std::array<s::Pad, 4> pads{};

  explicit Frame(u8 state, const s::Constants& constants = s::kPlainConstants, u16 position = 3, u32 markers = 3)
      : k(constants) {
    f.register_unit("vantor/ty/toy");
    // The port finds its call sites in the guest code it stands for.
    const korv::testing::GuestCode& code = guest_code_ty_toy_free_viewer_lockstep();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    s::set_constants(c, k);
    s::set_scene(c, state, position, markers);
    s::set_count(c, 10, 0, 0, 0);
    s::for_each_stand_in([&](u32 a, rt::HostFn fn, rt::ReturnKind) { f.stub(a, fn); });
    f.stub(s::kDisplayFlag);
    rt::write8(c, s::kActivePort, 0x55);
  }
  u32 sp() { return c.regs.gpr[1]; }
  void run() {
    s::set_pads(c, pads);
    f.clear_calls();
    c.regs.gpr[3] = s::kGObj;
    f.call(s::kProc);
  }
  f32 field(u32 off) { return s::get_f32(c, s::kViewer + off); }
  std::vector<StubCall> calls(u32 target) const { return f.calls_to(target); }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const StubCall& call : f.calls())
      if (call.target != s::kRecordPort && call.target != s::kOnePlayer && call.target != s::kGameMode &&
          call.target != s::kSavedCount)
        out.push_back(call.target);
    return out;
  }
  std::vector<u32> ports() const {
    std::vector<u32> out;
    for (const StubCall& call : f.calls_to(s::kRecordPort)) out.push_back(call.arg(3));
    return out;
  }
  // The dead zone as the game's constants define it.
  f32 dead(f32 x) const {
    if (x > k.dead_low && x < k.dead_high) return k.zero;
    const f32 sign = x > k.zero ? 1.0f : -1.0f;
    // One fnmsubs: the console negates the fused result, so the band's edge
    // gives -0; the host computes x - dead_high * s directly and gives +0.
    const f32 y = ppc::fp_mode == ppc::kConsoleSemantics ? -f32(k.dead_high * sign - x) : f32(x - k.dead_high * sign);
    return y / k.dead_scale;
  }
};

// Runs `body` in the console's floating-point mode, then in the host's.
template <typename Body>
void in_both_fp_modes(Body body) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
    ppc::set_fp_mode(mode);
    body();
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

bool same(f32 a, f32 b) { return std::bit_cast<u32>(a) == std::bit_cast<u32>(b) || (std::isnan(a) && std::isnan(b)); }

// Main stick X on port 0, the others centred; the frame runs only the tail
// (state 4), so the stored axis is the scan and the dead zone alone.
TEST(TyToyFreeViewerReader, DeadZoneBandEdgesAndNaN) {
  // Odd constants: zero 0.0625, threshold 0.15, band (-0.1875, 0.3125), scale 0.7.
  // 0.3125 is the band's upper edge: -(0.3125 - 0.3125) is -0.
  const f32 cases[] = {0.5f, -0.5f, 0.3125f, -0.1875f, 0.25f, -0.25f, -0.18f, 0.1f, kNaN, 0.3126f};
  in_both_fp_modes([&] {
  for (const f32 x : cases) {
    Frame v(4, s::kOddConstants);
    v.pads[0].sx = x;
    v.run();
    // Below the threshold the scan falls through to port 3's centred value.
    const f32 raw = (std::isnan(x) || std::fabs(x) <= v.k.threshold) ? 0.0f : x;
    EXPECT_TRUE(same(v.field(s::kStickX), v.dead(raw))) << x << " -> " << v.field(s::kStickX);
    EXPECT_TRUE(same(v.field(s::kPrevStickX), v.field(s::kStickX))) << x;
  }
  });
  // Exactly at dead_low: outside the band, rescaled with s = -1 to a positive value.
  Frame v(4, s::kOddConstants);
  v.pads[0].sx = -0.1875f;
  v.run();
  EXPECT_GT(v.field(s::kStickX), 0.1f);
  // The scratch double of the last rescale holds s = -1 in the signed idiom.
  EXPECT_EQ(rt::read32(v.c, v.sp() - 408 + 344), 0x43300000u);
  EXPECT_EQ(rt::read32(v.c, v.sp() - 408 + 348), 0x7FFFFFFFu);
  // No port active anywhere: port 3's raw NaN goes through the dead zone.
  Frame n(4, s::kOddConstants);
  for (s::Pad& p : n.pads) p.sx = kNaN;
  n.run();
  EXPECT_TRUE(std::isnan(n.field(s::kStickX)));
  EXPECT_TRUE(n.ports().empty());
}

// The magnitude test of the scan is made against zero_ref, not 0: a value
// between 0 and zero_ref counts with its sign flipped.
TEST(TyToyFreeViewerReader, ScanMagnitudeIsTakenAgainstZeroRef) {
  s::Constants k = s::kOddConstants;
  k.zero = 0.25f;  // 0.2 < zero_ref, so its magnitude is -0.2: never active
  Frame v(4, k);
  v.pads[0].sy = 0.2f;
  v.pads[1].sy = 0.9f;
  v.run();
  EXPECT_TRUE(same(v.field(s::kStickY), v.dead(0.9f)));
  EXPECT_EQ(v.ports(), (std::vector<u32>{1}));
}

// Lowest active port supplies each axis; main stick X records no port, the
// others record theirs in scan order; all at the threshold are inactive.
TEST(TyToyFreeViewerReader, AxisScansPickTheLowestActivePortAndRecordIt) {
  Frame v(4);
  v.pads[0].sx = 0.11f;
  v.pads[1].sx = 0.9f;
  v.pads[2].sy = -0.6f;
  v.pads[3].sy = 0.7f;
  v.pads[0].cx = 0.1f;  // exactly the threshold: inactive
  v.pads[3].cx = -0.1f;
  v.pads[1].cy = kNaN;  // never active
  v.pads[3].cy = 0.45f;
  v.run();
  EXPECT_TRUE(same(v.field(s::kStickX), v.dead(0.11f)));
  EXPECT_TRUE(same(v.field(s::kStickY), v.dead(-0.6f)));
  EXPECT_TRUE(same(v.field(s::kCStickX), v.dead(-0.1f)));  // port 3's raw value, nothing recorded
  EXPECT_TRUE(same(v.field(s::kCStickY), v.dead(0.45f)));
  EXPECT_EQ(v.ports(), (std::vector<u32>{2, 3}));
  EXPECT_EQ(rt::read8(v.c, s::kActivePort), 3);
}

// A paused frame only counts down and moves the camera with zero pan.
TEST(TyToyFreeViewerReader, PauseCountdownFreezesInput) {
  for (const u8 state : {0, 2}) {
    Frame v(state, s::kOddConstants);
    rt::write8(v.c, s::kViewer + s::kPause, 3);
    s::set_f32(v.c, s::kViewer + s::kPanX, 4.0f);
    v.pads[1] = {0x1FFF, 0x1FFF, 0.9f, 0.9f, 0.9f, 0.9f};
    v.run();
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kPause), 2);
    EXPECT_EQ(v.targets(), (std::vector<u32>{s::kCamera}));
    const StubCall cam = v.calls(s::kCamera).at(0);
    EXPECT_EQ(f32(cam.farg(1)), v.k.zero);
    EXPECT_EQ(f32(cam.farg(2)), v.k.zero);
    EXPECT_EQ(v.ports(), (std::vector<u32>{1, 1, 1}));  // Y, CX, CY scans only
    EXPECT_EQ(v.field(s::kPrevStickX), 9.0f);
    EXPECT_EQ(v.field(s::kPanX), v.k.zero);  // cleared by the sampling
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), state);
  }
}

TEST(TyToyFreeViewerReader, BrowseBLeavesBeforeAnythingElse) {
  Frame v(0);
  v.pads[0].pressed = 0x0300;  // B with A
  v.run();
  EXPECT_EQ(v.targets(), (std::vector<u32>{s::kSound, s::kTearDown, s::kMarkProcs, s::kTrophyList}));
  EXPECT_EQ(v.calls(s::kSound).at(0).arg(3), 0u);
  EXPECT_EQ(v.calls(s::kTearDown).at(0).arg(3), 1u);
  EXPECT_EQ(v.calls(s::kMarkProcs).at(0).arg(3), s::kGObj);
  EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 0);
  EXPECT_EQ(v.field(s::kPrevStickX), 9.0f);
}

// Which count decides: the working copy in one-player modes or mode 12 (its
// low byte), else the saved one. A count of 0 ends the frame after the test.
TEST(TyToyFreeViewerReader, BrowseCountSourcesAndTheZeroCount) {
  struct Case {
    u16 saved, working;
    u32 one_player, mode;
    bool enters;
  };
  const Case cases[] = {
      {0, 5, 0, 0x10C, true}, {5, 0, 0, 0x10C, false}, {0, 5, 1, 0, true},
      {5, 0, 1, 0, false},    {5, 0, 0, 0x0D, true},   {0, 5, 0, 0x0D, false},
  };
  for (const Case& t : cases) {
    Frame v(0);
    s::set_count(v.c, t.saved, t.working, t.one_player, t.mode);
    v.pads[0].pressed = 0x0100;
    v.run();
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), t.enters ? 1 : 0) << t.mode;
    if (!t.enters) {
      EXPECT_TRUE(v.targets().empty()) << t.mode;
      EXPECT_EQ(v.field(s::kPrevStickX), 9.0f);
    }
  }
}

TEST(TyToyFreeViewerReader, BrowseMovesInOnAXOrYFromTheFirstPressingPort) {
  for (const u32 button : {0x0100u, 0x0400u, 0x0800u}) {
    Frame v(0);
    v.pads[1].pressed = button;
    v.pads[2].pressed = 0x0400;
    v.run();
    EXPECT_EQ(v.ports(), (std::vector<u32>{1, 1}));
    EXPECT_EQ(v.targets(),
              (std::vector<u32>{s::kSound, s::kTop, s::kBottom, s::kRight, s::kLeft, s::kCamera}));
    EXPECT_EQ(v.calls(s::kSound).at(0).arg(3), 1u);
    for (const u32 q : {s::kTop, s::kBottom, s::kRight, s::kLeft}) EXPECT_EQ(v.calls(q).at(0).arg(3), s::kCObj);
    EXPECT_EQ(s::get_f32(v.c, s::kBounds + 0), 1.75f);
    EXPECT_EQ(s::get_f32(v.c, s::kBounds + 4), -1.625f);
    EXPECT_EQ(s::get_f32(v.c, s::kBounds + 8), 2.375f);
    EXPECT_EQ(s::get_f32(v.c, s::kBounds + 12), -2.125f);
    EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kFrames), 0u);
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 1);
    EXPECT_EQ(v.field(s::kPrevStickX), 9.0f);
  }
}

TEST(TyToyFreeViewerReader, TransitionStatesRunTheMoveThenTheTail) {
  for (const u8 state : {1, 3}) {
    Frame v(state);
    v.run();
    const std::vector<u32> t = v.targets();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), s::kMove);
    EXPECT_EQ(v.calls(s::kMove).at(0).arg(3), s::kCObj);
    EXPECT_EQ(v.calls(s::kCamera).size(), 1u);
    EXPECT_EQ(v.field(s::kPrevStickX), v.k.zero);
  }
  Frame v(7);
  v.run();
  EXPECT_TRUE(v.calls(s::kMove).empty());
  EXPECT_EQ((v.targets()), (std::vector<u32>{s::kSetFlags, s::kSetFlags, s::kCamera}));
}

// B or the idle limit start the way back once, with the steps home.
TEST(TyToyFreeViewerReader, CloseLookWayBack) {
  struct Case {
    u32 pressed;
    u32 frames;
    bool back;
  };
  const Case cases[] = {{0x0200, 0, true}, {0, 601, true}, {0, 600, false}, {0x0200, 900, true}};
  for (const Case& t : cases) {
    Frame v(2);
    rt::write32(v.c, s::kViewer + s::kFrames, t.frames);
    v.pads[0].pressed = t.pressed;
    v.run();
    if (!t.back) {
      EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 2);
      EXPECT_TRUE(v.calls(s::kSound).empty());
      EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kFrames), 601u);  // idle frame counted
      continue;
    }
    EXPECT_EQ(v.calls(s::kSound).size(), 1u);
    EXPECT_EQ(v.calls(s::kSound).at(0).arg(3), 0u);
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 3);
    EXPECT_EQ(s::get_f32(v.c, s::kBounds + 4), -1.625f);
    for (u32 m = 0; m < 3; ++m) EXPECT_EQ(rt::read32(v.c, s::kMarkers + 0x50 * m + 0x40), 9u);
    const u32 frame = v.sp() - 408;
    EXPECT_EQ(v.calls(s::kEye).at(0).arg(4), frame + 320);
    EXPECT_EQ(v.calls(s::kInterest).at(0).arg(4), frame + 296);
    const f32 target[3] = {1.5f, v.k.height, -3.5f}, interest[3] = {0.1f, 7.3f, -0.9f};
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(s::get_f32(v.c, s::kSteps + 4 * i), f32(target[i] - interest[i]) / v.k.steps) << i;
    EXPECT_EQ(s::get_f32(v.c, s::kDistanceStep), f32(30.0f - v.k.home) / v.k.steps);
    EXPECT_EQ(s::get_f32(v.c, s::kTiltStep), 0.5f / v.k.steps);
    // Idle or pressed, the counter then follows this frame's input.
    EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kFrames), t.pressed ? 0u : 1u);
  }
}

// The frame that starts the way back still zooms, after the step was taken.
TEST(TyToyFreeViewerReader, CloseLookZoomsInTheFrameTheWayBackStarts) {
  Frame v(2);
  v.pads[0] = {0, 0x0200, 0, 0.5f, 0, 0};
  v.run();
  EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 3);
  EXPECT_EQ(s::get_f32(v.c, s::kDistanceStep), f32(30.0f - v.k.home) / v.k.steps);
  EXPECT_LT(v.field(s::kDistance), 30.0f);
  EXPECT_TRUE(v.calls(s::kResetView).empty());
}

TEST(TyToyFreeViewerReader, CloseLookEmptyMarkerChainStoresNoMarker) {
  Frame v(2, s::kPlainConstants, 3, 0);
  v.pads[0].pressed = 0x0200;
  v.run();
  EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kState), 3);
}

// Cancelling axes are idle; any pressed button resets the counter.
TEST(TyToyFreeViewerReader, CloseLookIdleCounter) {
  Frame a(2);
  a.pads[0].sx = 0.5f;
  a.pads[0].sy = -0.5f;
  a.run();
  EXPECT_EQ(rt::read32(a.c, s::kViewer + s::kFrames), 6u);
  Frame b(2);
  b.pads[0].pressed = 0x0001;
  b.run();
  EXPECT_EQ(rt::read32(b.c, s::kViewer + s::kFrames), 0u);
}

// Pan with A held scales by distance; the stick's Y zooms only without pan.
TEST(TyToyFreeViewerReader, CloseLookPanZoomAndTheDisplayFlag) {
  const s::Constants& k = s::kPlainConstants;
  auto pan = [&](f32 d, f32 x) { return f32(f32(k.pan * x) * f32(d / k.home)); };
  auto zoom = [&](f32 d, f32 y) { return f32(-std::fma(f64(d), f64(f32(k.zoom * y)), -f64(d))); };
  struct Case {
    u32 held;
    f32 sx, sy, distance;
    u32 flag;
    bool switches;  // L pressed switches the trophy
  };
  const Case cases[] = {
      {0x0100, 0.5f, 0.0f, 30.0f, 0, false},  {0x0100, -0.5f, 0.7f, 30.0f, 0, false},
      {0x0100, 0.0f, 0.0f, 30.0f, 0, true},   {0x0000, 0.0f, 0.0f, 30.0f, 1, true},
      {0x0000, 0.6f, 0.5f, 30.0f, 1, false},  {0x0000, 0.0f, 1.0f, 12.5f, 1, false},
      {0x0000, 0.0f, -1.0f, 59.0f, 1, false},
  };
  in_both_fp_modes([&] {
  for (const Case& t : cases) {
    Frame v(2);
    s::set_f32(v.c, s::kViewer + s::kDistance, t.distance);
    v.pads[0] = {t.held, 0x0040, t.sx, t.sy, 0, 0};
    v.run();
    const f32 x = v.dead(t.sx), y = v.dead(t.sy);
    const bool a = t.held & 0x0100;
    const f32 px = a && x != 0 ? pan(t.distance, x) : 0.0f, py = a && y != 0 ? pan(t.distance, y) : 0.0f;
    f32 d = t.distance;
    if (px == 0 && py == 0 && y != 0) d = zoom(d, y);
    d = d < k.dmin ? k.dmin : d > k.dmax ? k.dmax : d;
    EXPECT_EQ(v.field(s::kPanX), px) << t.sx;
    EXPECT_EQ(v.field(s::kPanY), py) << t.sy;
    // A switch resets the view (a stand-in here), so distance is as the proc left it.
    EXPECT_EQ(v.field(s::kDistance), d) << t.sx << " " << t.sy;
    ASSERT_EQ(v.calls(s::kDisplayFlag).size(), 1u);
    EXPECT_EQ(v.calls(s::kDisplayFlag).at(0).arg(3), t.flag);
    EXPECT_EQ(v.calls(s::kResetView).size(), t.switches ? 1u : 0u) << t.sx << " " << t.sy;
    const StubCall cam = v.calls(s::kCamera).at(0);
    EXPECT_EQ(f32(cam.farg(1)), px);
    EXPECT_EQ(f32(cam.farg(2)), py);
  }
  });
}

// The tail: orbit with its limits, Y toggle, lights, Z reset, joint flags.
TEST(TyToyFreeViewerReader, TailOrbitLimitsAndCopies) {
  const s::Constants& k = s::kPlainConstants;
  auto orbit = [&](f32 c, f32 a) { return f32(-std::fma(f64(k.orbit), f64(c), -f64(a))); };
  struct Case {
    f32 cx, cy, turn, tilt;
  };
  const Case cases[] = {{0.5f, -0.5f, 1.25f, 0.5f}, {-0.9f, 0.9f, 6.27f, -1.19f}, {0.9f, -0.9f, -3.13f, 1.39f},
                        {0.0f, 0.0f, -9.0f, 0.0f},  {0.0f, 0.0f, 20.0f, 0.0f}};
  in_both_fp_modes([&] {
  for (const Case& t : cases) {
    Frame v(4);
    s::set_f32(v.c, s::kViewer + s::kTurn, t.turn);
    s::set_f32(v.c, s::kViewer + s::kTilt, t.tilt);
    v.pads[0].cx = t.cx;
    v.pads[0].cy = t.cy;
    v.run();
    f32 turn = orbit(v.dead(t.cx), t.turn), tilt = orbit(v.dead(t.cy), t.tilt);
    tilt = tilt < k.tmin ? k.tmin : tilt > k.tmax ? k.tmax : tilt;
    if (turn < k.turn_low) turn = turn + k.period;
    if (turn > k.period) turn = turn - k.period;
    EXPECT_EQ(v.field(s::kTurn), turn) << t.turn;
    EXPECT_EQ(v.field(s::kTilt), tilt) << t.tilt;
    EXPECT_EQ(s::get_f32(v.c, s::kShow + 0x18), turn);
    EXPECT_EQ(s::get_f32(v.c, s::kShow + 0x14), tilt);
    // CX + CY == 0 (cancelling or centred) leaves +0x24 alone.
    const bool moved = f32(v.dead(t.cx) + v.dead(t.cy)) != 0.0f;
    EXPECT_EQ(v.field(s::kSpin), moved ? 0.0f : 0.75f) << t.cx;
  }
  });
}

TEST(TyToyFreeViewerReader, TailLightsToggleResetAndJointFlags) {
  struct Case {
    u32 pressed;
    u32 preset_before, preset_after;
    std::vector<u32> lights;  // r3 of each light-set call, both callees alike
  };
  const Case cases[] = {
      {0x1000, 2, 3, {3}}, {0x1000, 5, 0, {0}}, {0x1010, 4, 0, {5, 0}}, {0x0010, 3, 0, {0}}, {0x0800, 1, 1, {}},
  };
  for (const Case& t : cases) {
    Frame v(4);
    rt::write32(v.c, s::kShow + s::kPreset, t.preset_before);
    rt::write32(v.c, s::kToggle, 6);
    v.pads[2].pressed = t.pressed;
    v.run();
    EXPECT_EQ(rt::read32(v.c, s::kShow + s::kPreset), t.preset_after);
    std::vector<u32> lights, scene;
    for (const StubCall& c : v.calls(s::kLights)) lights.push_back(c.arg(3));
    for (const StubCall& c : v.calls(s::kSceneLights)) scene.push_back(c.arg(3));
    EXPECT_EQ(lights, t.lights) << std::hex << t.pressed;
    EXPECT_EQ(scene, t.lights);
    EXPECT_EQ(rt::read32(v.c, s::kToggle), (t.pressed & 0x0800) ? 7u : 6u);
    const bool start = t.pressed & 0x1000, z = t.pressed & 0x0010;
    EXPECT_EQ(v.calls(s::kSound).size(), start ? 1u : 0u);
    if (start) {
      EXPECT_EQ(v.calls(s::kSound).at(0).arg(3), 2u);
    }
    EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kBrowseIdle), start ? 0u : 77u);
    ASSERT_EQ(v.calls(s::kResetView).size(), z ? 1u : 0u);
    if (z) {
      EXPECT_EQ(v.calls(s::kResetView).at(0).arg(3), 0u);
      EXPECT_EQ(rt::read32(v.c, s::kDisplay + 0x0C), 0x01020104u);  // +0x0E = 1
      EXPECT_EQ(rt::read32(v.c, s::kDisplay + 0x10), 0x00000708u);  // +0x10, +0x11 = 0
    } else {
      EXPECT_EQ(rt::read32(v.c, s::kDisplay + 0x0C), 0x01020304u);
    }
    const std::vector<StubCall> flags = v.calls(s::kSetFlags);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].arg(3), 0x80A06000u);
    EXPECT_EQ(flags[1].arg(3), 0x80A06100u);
    EXPECT_EQ(flags[0].arg(4), 0x10u);
    EXPECT_EQ(flags[1].arg(4), 0x10u);
  }
}

// No input in state 0: nothing recorded, yet the tail turns, updates and copies.
TEST(TyToyFreeViewerReader, BrowseWithoutInputRunsTheTail) {
  Frame v(0);
  v.run();
  EXPECT_TRUE(v.ports().empty());
  EXPECT_EQ(rt::read8(v.c, s::kActivePort), 0x55);
  EXPECT_EQ(v.targets(), (std::vector<u32>{s::kSetFlags, s::kSetFlags, s::kCamera}));
  EXPECT_EQ(v.field(s::kPrevStickX), v.k.zero);
  EXPECT_EQ(s::get_f32(v.c, s::kShow + 0x18), 1.25f);
}

// While panning, START, Y and Z still work; during a move in, L switches.
TEST(TyToyFreeViewerReader, TailButtonsWhilePanningAndDuringAMove) {
  Frame pan(2);
  pan.pads[0] = {0x0100, 0x1850, 0.5f, 0, 0, 0};  // A held; START, Y, Z and L pressed
  pan.run();
  EXPECT_NE(pan.field(s::kPanX), 0.0f);
  EXPECT_TRUE(pan.calls(s::kDescriptor).empty());
  EXPECT_EQ(pan.calls(s::kResetView).size(), 1u);  // from Z alone
  EXPECT_EQ(rt::read32(pan.c, s::kToggle), 1u);
  EXPECT_EQ(pan.calls(s::kLights).size(), 2u);
  Frame move(1);
  move.pads[0].pressed = 0x0040;
  move.run();
  EXPECT_EQ(rt::read16(move.c, s::kRing + 0x154), 2);
  EXPECT_EQ(rt::read8(move.c, s::kViewer + s::kPause), 20);
}

// Trophy switch with one trophy: the frame ends with the idle word 2401.
TEST(TyToyFreeViewerReader, SwitchWithOneTrophyEndsTheFrame) {
  Frame v(0);
  s::set_count(v.c, 1, 0, 0, 0);
  v.pads[0].pressed = 0x1060;  // L, R and START
  v.run();
  EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kBrowseIdle), 2401u);
  EXPECT_EQ(v.targets(), std::vector<u32>{});
  EXPECT_EQ(rt::read32(v.c, s::kShow + s::kPreset), 2u);
  EXPECT_EQ(v.field(s::kPrevStickX), 9.0f);
}

// Few trophies: only the current pointer and the index move.
TEST(TyToyFreeViewerReader, SwitchWithTwoOrThreeTrophiesMovesOnlyThePointer) {
  struct Case {
    u16 count, position;
    u32 pressed;
    u16 index;
    u32 current;
  };
  const Case cases[] = {{2, 0, 0x0040, 1, s::node(0)}, {2, 1, 0x0020, 0, s::node(2)},
                        {3, 2, 0x0020, 0, s::node(2)}, {3, 1, 0x0020, 2, s::node(2)},
                        {3, 2, 0x0021, 1, s::node(0)},  // R with pad left: the previous mask wins
                        {3, 0, 0x0040, 2, s::node(0)}};
  for (const Case& t : cases) {
    Frame v(0, s::kPlainConstants, t.position);
    s::set_count(v.c, t.count, 0, 0, 0);
    v.pads[1].pressed = t.pressed;
    v.run();
    EXPECT_EQ(rt::read16(v.c, s::kRing + 0x154), t.index) << t.count << " " << t.position;
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x140), t.current);
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x138), s::node(0));
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x13C), s::node(2));
    EXPECT_TRUE(v.calls(s::kLoad).empty());
    EXPECT_TRUE(v.calls(s::kRelease).empty());
    EXPECT_EQ(v.calls(s::kShowTrophy).at(0).arg(3), t.current);
    EXPECT_EQ(rt::read32(v.c, s::kViewer + s::kBrowseIdle), 2398u);
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kPause), 20);
    EXPECT_EQ(v.calls(s::kSound).at(0).arg(3), 2u);
  }
}

// Many trophies: the spare is filled with the new far neighbour, the old far
// one released, the ring turned; the result word's slot follows the case.
TEST(TyToyFreeViewerReader, SwitchWithManyTrophiesFillsTheSpare) {
  struct Case {
    u16 position;
    u32 pressed;
    f32 stick_x;
    u16 index, entry;
    u32 slot, released, current, previous, next;
  };
  const Case cases[] = {
      {0, 0x0040, 0, 9, 8, 212, s::archive_of(2), s::node(0), s::node(3), s::node(1)},
      {3, 0x0040, 0, 2, 1, 212, s::archive_of(2), s::node(0), s::node(3), s::node(1)},
      {1, 0x0040, 0, 0, 9, 216, s::archive_of(2), s::node(0), s::node(3), s::node(1)},
      {3, 0x0020, 0, 4, 5, 200, s::archive_of(0), s::node(2), s::node(1), s::node(3)},
      {8, 0x0020, 0, 9, 0, 204, s::archive_of(0), s::node(2), s::node(1), s::node(3)},
      {9, 0x0020, 0, 0, 1, 200, s::archive_of(0), s::node(2), s::node(1), s::node(3)},
      {3, 0x0020, -0.9f, 2, 1, 212, s::archive_of(2), s::node(0), s::node(3), s::node(1)},  // stick decides
  };
  for (const Case& t : cases) {
    Frame v(0, s::kPlainConstants, t.position);
    v.pads[0].pressed = t.pressed;
    v.pads[0].sx = t.stick_x;
    v.run();
    const u16 id = u16(100 + 3 * t.entry);
    const u32 d = s::kDescriptors + s::kDescriptorSize * id;
    EXPECT_EQ(rt::read16(v.c, s::kRing + 0x154), t.index) << t.position;
    ASSERT_EQ(v.calls(s::kDescriptor).size(), 1u);
    EXPECT_EQ(v.calls(s::kDescriptor).at(0).arg(3), id) << t.position;
    const u32 spare = s::node(3);
    // The spare's own archive first, then the far side's.
    const std::vector<StubCall> rel = v.calls(s::kRelease);
    ASSERT_EQ(rel.size(), 2u);
    EXPECT_EQ(rel[0].arg(3), s::archive_of(3));
    EXPECT_EQ(rel[1].arg(3), t.released);
    const StubCall load = v.calls(s::kLoad).at(0);
    EXPECT_EQ(load.arg(3), d + 4);
    EXPECT_EQ(load.arg(4), v.sp() - 408 + t.slot) << t.position;
    EXPECT_EQ(load.arg(5), d + 36);
    EXPECT_EQ(load.arg(6), 0u);
    EXPECT_FALSE(load.float_args());
    EXPECT_EQ(rt::read32(v.c, spare + 0x08), d + 4);
    EXPECT_EQ(rt::read32(v.c, spare + 0x0C), d + 36);
    EXPECT_EQ(rt::read16(v.c, spare + 0x10), id);
    EXPECT_EQ(rt::read32(v.c, spare + 0x14), 0x81200000u | ((d + 4) & 0xFFFFF));
    const u32 far = t.released == s::archive_of(2) ? s::node(2) : s::node(0);
    EXPECT_EQ(rt::read32(v.c, far + 0x14), 0u);
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x140), t.current);
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x138), t.previous);
    EXPECT_EQ(rt::read32(v.c, s::kRing + 0x13C), t.next);
    EXPECT_EQ(v.calls(s::kShowTrophy).at(0).arg(3), t.current);
    EXPECT_EQ(v.calls(s::kResetView).at(0).arg(3), 0u);
    EXPECT_EQ(rt::read8(v.c, s::kViewer + s::kPause), 20);
    // The tail goes on after the switch.
    EXPECT_EQ(v.calls(s::kSetFlags).size(), 2u);
  }
}

// The count is queried afresh at each use, each use from its own site.
TEST(TyToyFreeViewerReader, SwitchQueriesTheCountAtEachUse) {
  struct Case {
    u16 position;
    u32 pressed;
    size_t queries;  // browse test, one-trophy test, then the switch's own uses
  };
  const Case cases[] = {{3, 0x0040, 3}, {0, 0x0040, 4}, {1, 0x0040, 4}, {3, 0x0020, 5}, {8, 0x0020, 6}, {9, 0x0020, 5}};
  for (const Case& t : cases) {
    Frame v(0, s::kPlainConstants, t.position);
    v.pads[0].pressed = t.pressed;
    v.run();
    const std::vector<u32> sites = testing::return_offsets(v.f, s::kProc, s::kOnePlayer);
    EXPECT_EQ(sites.size(), t.queries) << t.position << " " << t.pressed;
    EXPECT_EQ(v.calls(s::kSavedCount).size(), t.queries);
    for (size_t i = 1; i < sites.size(); ++i) EXPECT_LT(sites[i - 1], sites[i]) << t.position << " " << i;
  }
}

TEST(TyToyFreeViewerReader, SwitchFillsAnEmptySpareWithoutARelease) {
  Frame v(0);
  rt::write32(v.c, s::node(3) + 0x14, 0);
  v.pads[0].pressed = 0x0020;
  v.run();
  const std::vector<StubCall> rel = v.calls(s::kRelease);
  ASSERT_EQ(rel.size(), 1u);
  EXPECT_EQ(rel[0].arg(3), s::archive_of(0));
}

// Where calls of one callee from several sites return, in the order the
// frame's steps place them: the port must pick the site of the path taken.
TEST(TyToyFreeViewerReader, CallsReturnToTheSiteOfThePathTaken) {
  auto site = [](Frame& v, u32 target) {
    const std::vector<u32> r = testing::return_offsets(v.f, s::kProc, target);
    EXPECT_FALSE(r.empty());
    return r.empty() ? 0u : r.front();
  };
  // The display flag: after a pan, with A held, without A.
  u32 flag[3];
  for (u32 k = 0; k < 3; ++k) {
    Frame v(2);
    v.pads[0] = {k == 2 ? 0u : 0x0100u, 0, k == 0 ? 0.5f : 0.0f, 0, 0, 0};
    v.run();
    flag[k] = site(v, s::kDisplayFlag);
  }
  EXPECT_LT(flag[0], flag[1]);
  EXPECT_LT(flag[1], flag[2]);
  // One button scan: one site per port, in port order.
  u32 port[4];
  for (u32 p = 0; p < 4; ++p) {
    Frame v(0);
    v.pads[p].pressed = 0x0200;
    v.run();
    ASSERT_EQ(v.ports(), (std::vector<u32>{p}));
    port[p] = site(v, s::kRecordPort);
  }
  for (u32 p = 1; p < 4; ++p) EXPECT_LT(port[p - 1], port[p]);
  // The loads of the switch: a site for each result word, the previous side's before the next side's.
  struct Load {
    u16 position;
    u32 pressed;
  };
  const Load loads[] = {{3, 0x0040}, {1, 0x0040}, {3, 0x0020}, {8, 0x0020}};
  std::vector<u32> at;
  for (const Load& l : loads) {
    Frame v(0, s::kPlainConstants, l.position);
    v.pads[0].pressed = l.pressed;
    v.run();
    at.push_back(site(v, s::kLoad));
  }
  for (u32 i = 0; i < 4; ++i)
    for (u32 j = i + 1; j < 4; ++j) EXPECT_NE(at[i], at[j]) << i << " " << j;
  EXPECT_LT(std::max(at[0], at[1]), std::min(at[2], at[3]));
}

}  // namespace
}  // namespace korv::game::ty_toy_free_viewer_reader