// The free trophy viewer's frame in lockstep against guest code written from
// its steps, in both floating-point modes: the pause, every state, the
// leave, the move in, the way back by B and by the idle limit, pan and zoom
// with their limits, the orbit's limits, the light sets and the reset, and
// the trophy switch in each direction with and without the ring's spare.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "testing/guest_code.h"
#include "ty_toy_free_viewer_scene.h"

const korv::testing::GuestCode& guest_code_ty_toy_free_viewer_lockstep();

namespace korv::game::ty_toy_free_viewer_lockstep_test {
namespace {

namespace s = ty_toy_free_viewer_scene;

constexpr u32 kA = 0x0100, kB = 0x0200, kX = 0x0400, kY = 0x0800, kL = 0x0040, kR = 0x0020, kZ = 0x0010;
constexpr u32 kStart = 0x1000, kPadLeft = 0x0001, kPadRight = 0x0002;
// Placed on port 3 in the cases: when no port passes the threshold, that port's raw value goes on
// to the dead zone, whereas a NaN on a lower port is just skipped.
constexpr f32 kNan = std::numeric_limits<f32>::quiet_NaN();

struct Case {
  const char* what;
  bool odd_constants;
  u8 state;
  // Any nonzero value freezes input and counts down. The case with 0x80 sets the top bit, which a
  // signed read of the byte would take for a negative number.
  u8 pause;
  u16 position;
  u16 saved_count;
  std::array<s::Pad, 4> pads;
  // Called last before the proc, so its writes win over the scene and count set from the fields.
  // Null when a case needs none.
  std::function<void(rt::Cpu&)> extra = nullptr;
};

// The arguments are saved count, working count, one-player flag and mode. With a saved count of 0,
// a port that read the wrong copy would find no trophies and end the frame early.
void one_player(rt::Cpu& c) { s::set_count(c, 0, 7, 1, 0); }
// The low byte 0x0C is mode 12. The bits above it are set so that comparing the whole word with 12
// would fail.
void mode_12(rt::Cpu& c) { s::set_count(c, 0, 9, 0, 0xFFFFFF0C); }
// Must lie above the idle limit of the constants its case picks, as the close look goes back only
// once the count has passed the limit.
void long_idle(rt::Cpu& c) { rt::write32(c, s::kViewer + s::kFrames, 700); }
// Used with the C-stick at 0.9 and -0.9. The step is subtracted, so the turn falls further and has
// a period added, while the tilt rises towards its upper limit.
void far_turn(rt::Cpu& c) {
  s::set_f32(c, s::kViewer + s::kTurn, -3.2f);
  s::set_f32(c, s::kViewer + s::kTilt, 1.39f);
}
// The mirror of far_turn: with the C-stick at -0.9 and 0.9 the turn rises and has a period taken
// off, and the tilt falls towards its lower limit.
void high_turn(rt::Cpu& c) {
  s::set_f32(c, s::kViewer + s::kTurn, 6.3f);
  s::set_f32(c, s::kViewer + s::kTilt, -1.19f);
}
void last_preset(rt::Cpu& c) { rt::write32(c, s::kShow + s::kPreset, 5); }
// One frame of zoom changes the distance only by a fraction of itself, so the camera must start
// close to a limit to reach it; far_camera does the same at the other end.
void near_camera(rt::Cpu& c) { s::set_f32(c, s::kViewer + s::kDistance, 12.1f); }
void far_camera(rt::Cpu& c) { s::set_f32(c, s::kViewer + s::kDistance, 59.9f); }
// A zero archive word means the spare holds nothing, so the switch skips the release it would
// otherwise make before loading.
void empty_spare(rt::Cpu& c) { rt::write32(c, s::node(3) + 0x14, 0); }

TEST(TyToyFreeViewerLockstep, EveryPhaseOfAFrame) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_free_viewer_lockstep());
  bench.register_unit("vantor/ty/toy");
  s::for_each_stand_in([&](u32 a, rt::HostFn f, rt::ReturnKind k) { bench.register_port(a, f, k); });
  rt::Cpu& c = bench.cpu();
  const s::Pad none{};
  const Case cases[] = {
      {"pause countdown", false, 0, 3, 2, 5, {s::Pad{kA, kB, 0.5f, 0.5f, 0.5f, 0.5f}, none, none, none}},
      {"pause of 0x80", true, 2, 0x80, 2, 5, {none, none, none, none}},
      {"browsing, no input", false, 0, 0, 2, 5, {none, none, none, none}},
      {"browsing, sticks of two ports", true, 0, 0, 2, 5,
       {s::Pad{0, 0, 0.09f, 0.0f, -0.35f, 0.0f}, s::Pad{0, 0, 0.6f, -0.75f, 0.15f, 0.9f}, s::Pad{0, 0, -0.4f, 0.2f},
        s::Pad{0, 0, 0.05f, -0.05f, 0.05f, 0.05f}}},
      {"axes at the band's edges and NaN", false, 0, 0, 2, 5,
       {none, none, none, s::Pad{0, 0, 0.2f, -0.2f, kNan, 0.1f}}},
      {"B leaves, with A", false, 0, 0, 2, 5, {none, s::Pad{0, kB | kA}, none, none}},
      {"no trophies", false, 0, 0, 2, 0, {s::Pad{0, kA}, none, none, none}},
      {"A moves in", true, 0, 0, 2, 5, {none, s::Pad{0, kA}, s::Pad{0, kX}, none}},
      {"Y moves in, one-player count", false, 0, 0, 2, 0, {s::Pad{0, kY}, none, none, none}, one_player},
      {"moving in, C-stick wraps the turn", false, 1, 0, 2, 5,
       {s::Pad{0, 0, 0, 0, 0.9f, -0.9f}, none, none, none}, far_turn},
      {"moving out, turn above the period", true, 3, 0, 2, 5,
       {s::Pad{0, 0, 0, 0, -0.9f, 0.9f}, none, none, none}, high_turn},
      {"state 5 runs the tail", false, 5, 0, 2, 5, {s::Pad{0, kY}, none, none, none}},
      {"close look, B and A panning", false, 2, 0, 2, 5,
       {s::Pad{kA, kB, 0.7f, -0.8f, 0.3f, 0.0f}, none, none, none}},
      {"close look, idle limit", true, 2, 0, 2, 5, {none, none, none, none}, long_idle},
      {"close look, idle count grows", false, 2, 0, 2, 5, {s::Pad{0, 0, 0.5f, -0.5f}, none, none, none}},
      {"close look, zoom in to the limit", false, 2, 0, 2, 5, {s::Pad{0, 0, 0.3f, 0.9f}, none, none, none},
       near_camera},
      {"close look, zoom out to the limit", true, 2, 0, 2, 5, {s::Pad{0, 0, 0.0f, -0.95f}, none, none, none},
       far_camera},
      {"close look, A with a centred stick", false, 2, 0, 2, 5, {s::Pad{kA, 0}, none, none, none}},
      {"close look, pan blocks L", false, 2, 0, 2, 5, {s::Pad{kA, kL, -0.9f, 0.0f}, none, none, none}},
      {"close look, zoom blocks R", false, 2, 0, 2, 5, {s::Pad{0, kR, 0.0f, 0.7f}, none, none, none}},
      {"close look, R switches", true, 2, 0, 2, 5, {s::Pad{0, kR}, none, none, none}},
      {"one trophy", false, 0, 0, 0, 1, {s::Pad{0, kL | kStart}, none, none, none}},
      {"three trophies, back", false, 0, 0, 0, 3, {s::Pad{0, kL}, none, none, none}},
      {"three trophies, on, wrapping", true, 0, 0, 2, 3, {s::Pad{0, kR}, none, none, none}},
      {"back from 0 of ten", false, 0, 0, 0, 10, {s::Pad{0, kL}, none, none, none}},
      {"back from 1 of ten", true, 0, 0, 1, 10, {s::Pad{0, kL | kPadLeft}, none, none, none}, empty_spare},
      {"on from 8 of ten", false, 0, 0, 8, 10, {s::Pad{0, kR}, none, none, none}},
      {"on from 9 of ten", false, 0, 0, 9, 10, {s::Pad{0, kR | kPadRight}, none, none, none}},
      {"on from 3 of ten, mode 12", true, 0, 0, 3, 0, {s::Pad{0, kR}, none, none, none}, mode_12},
      {"stick left with R goes back", false, 0, 0, 4, 10, {s::Pad{0, kR, -0.9f, 0.0f}, none, none, none}},
      {"stick right with L goes on", false, 0, 0, 4, 10, {s::Pad{0, kL, 0.9f, 0.0f}, none, none, none}},
      {"START, Z and Y at the last preset", false, 0, 0, 2, 5, {none, none, s::Pad{0, kStart | kZ | kY}, none},
       last_preset},
      {"START alone", true, 1, 0, 2, 5, {s::Pad{0, kStart}, none, none, none}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    s::set_constants(c, k.odd_constants ? s::kOddConstants : s::kPlainConstants);
    s::set_scene(c, k.state, k.position, 3);
    // Written after set_scene so that the case's own value stands.
    rt::write8(c, s::kViewer + s::kPause, k.pause);
    s::set_count(c, k.saved_count, 0, 0, 0);
    s::set_pads(c, k.pads);
    if (k.extra) k.extra(c);
    rt::write8(c, s::kActivePort, 0xEE);
    testing::expect_clean_check(bench, checked, k.what, s::kProc, {s::kGObj});
  });
  // Each case must be checked once per floating-point mode, so a case that was skipped would show
  // here even if all the others agreed.
  EXPECT_EQ(checked[s::kProc], 2 * std::size(cases));
}

}  // namespace
}  // namespace korv::game::ty_toy_free_viewer_lockstep_test
