// The free trophy viewer's proc in lockstep over runs of many frames, in both
// floating-point modes, against guest code written from its steps: browsing,
// leaving, the move in and out, the pause, the close look with pan, zoom and
// the idle limit, the common tail with orbit, toggle, light presets and
// reset, and the trophy switch around the ring of preloaded files, with axis
// values at the scan threshold and the dead zone's bounds, NaNs, infinities
// and negative zero. The move and the view reset are stand-ins that change
// the viewer's state the way the scene's own functions do, so one run walks
// through the states frame after frame.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "testing/guest_code.h"
#include "ty_toy_free_viewer_scene.h"

// Plays lists of controller frames through the viewer's proc and checks the port against the guest
// code on each one. A FrameRun picks the constants and the starting scene and holds its Frames;
// runs() builds the table, and the one test plays it in each floating-point mode. Guest memory is
// laid out once per run, so a frame starts from what the one before it left behind, and adding,
// dropping or moving a frame changes what the later ones meet. The setup hook adjusts that memory
// ahead of a run, the before hook ahead of a single frame.
const korv::testing::GuestCode& guest_code_ty_toy_free_viewer_frames_lockstep();

namespace korv::game::ty_toy_free_viewer_frames_lockstep_test {
namespace {

namespace s = ty_toy_free_viewer_scene;

// One bit each in a Pad's held or pressed word, so a frame joins them with |: kL | kPadLeft is
// 0x0041 and presses two buttons at once.
constexpr u32 kA = 0x0100, kB = 0x0200, kX = 0x0400, kY = 0x0800, kL = 0x0040, kR = 0x0020, kZ = 0x0010;
constexpr u32 kStart = 0x1000, kPadLeft = 0x0001, kPadRight = 0x0002;
const f32 kNan = std::numeric_limits<f32>::quiet_NaN();
// Negation flips only the sign bit, so this is still a NaN, but with a bit pattern other than
// kNan's.
const f32 kNegNan = -std::numeric_limits<f32>::quiet_NaN();
// All exponent bits set, a nonzero fraction and a clear quiet bit make this a signalling NaN. It
// is built from its bits because arithmetic on it would give a quiet one.
const f32 kSNan = std::bit_cast<f32>(0x7F800001u);
const f32 kInf = std::numeric_limits<f32>::infinity();
// One float step above the dead band's upper bound of 0.2; the constant after it lies one step
// under the scan threshold of 0.1. Such neighbours tell < from <= in the port's comparisons.
const f32 kNextAbove02 = std::nextafter(0.2f, 1.0f);
const f32 kNextBelowThreshold = std::nextafter(0.1f, 0.0f);

// The move in or out ends on its third frame, as the scene's transition does:
// into the close look, or back to browsing with the browse idle count set;
// either way input then pauses for four frames.
void move_stand_in(rt::Cpu& c) {
  // Counts the calls of one move: from 0 it stores 1, then 2, and the third call gets past the
  // test below and ends the move. The close look keeps its idle count in this same word.
  const u32 frames = rt::read32(c, s::kViewer + s::kFrames) + 1;
  rt::write32(c, s::kViewer + s::kFrames, frames);
  if (frames < 3) return;
  const u8 state = rt::read8(c, s::kViewer + s::kState);
  // Cleared because the close look goes on counting idle frames here; a leftover 3 would bring its
  // idle limit nearer.
  rt::write32(c, s::kViewer + s::kFrames, 0);
  // State 1, the move in, leads to the close look, 2. The proc also calls the move in state 3, the
  // way out, which leads back to browsing, 0.
  rt::write8(c, s::kViewer + s::kState, state == 1 ? 2 : 0);
  // The same count the proc itself leaves after a switch among two or three trophies.
  if (state != 1) rt::write32(c, s::kViewer + s::kBrowseIdle, 2398);
  // A paused frame takes one off and ignores input, so the blocks of four paused frames in runs()
  // depend on this number; change both together.
  rt::write8(c, s::kViewer + s::kPause, 4);
}

// The view reset: turn, tilt and their copies to 0, the distance home.
void reset_stand_in(rt::Cpu& c) {
  rt::write32(c, s::kViewer + s::kBrowseIdle, 0);
  s::set_f32(c, s::kViewer + s::kTilt, 0.0f);
  s::set_f32(c, s::kViewer + s::kTurn, 0.0f);
  // The tilt's copy is at +0x14 and the turn's at +0x18, the two words the proc's tail refreshes
  // from the viewer.
  s::set_f32(c, s::kShow + 0x14, 0.0f);
  s::set_f32(c, s::kShow + 0x18, 0.0f);
  // Written without reading the old value, so a Z press recovers even a distance that a NaN zoom
  // has spoiled.
  s::set_f32(c, s::kViewer + s::kDistance, 30.0f);
  // The bound is inclusive: the loop clears the three words at 0x24, 0x28 and 0x2C.
  for (u32 o = 0x24; o <= 0x2C; o += 4) rt::write32(c, s::kViewer + o, 0);
}

struct Frame {
  const char* what;
  std::array<s::Pad, 4> pads;
  // Called after the pads are set and just ahead of the proc. It may stay null, since the test
  // checks it first.
  std::function<void(rt::Cpu&)> before = nullptr;
};

struct FrameRun {
  const char* what;
  // Picks the odd set of constants over the plain one. Its zero is 0.0625, for example, so a port
  // that compared with a literal 0 would part from the guest code.
  bool odd_constants;
  u8 state;
  u16 position;
  // The count used outside one-player modes and mode 12. Runs that need the working copy leave
  // this at 0 and call set_count in their setup.
  u16 saved_count;
  // Called without a null check, and an empty std::function throws when called, so a run with
  // nothing to adjust passes no_setup.
  std::function<void(rt::Cpu&)> setup;
  std::vector<Frame> frames;
  u8 final_state;  // where the frames lead, so a run that stops walking shows
  u16 final_position;
};

const s::Pad none{};
s::Pad pressed(u32 b) { return s::Pad{0, b}; }
// The axes come first here but last in Pad: stick(0.7f, -0.8f, 0.3f, 0, kA, kL) gives Pad{kA, kL,
// 0.7f, -0.8f, 0.3f, 0}, that is, A held and L newly pressed.
s::Pad stick(f32 sx, f32 sy, f32 cx = 0, f32 cy = 0, u32 held = 0, u32 b = 0) { return s::Pad{held, b, sx, sy, cx, cy}; }
// The other ports stay centred. That matters for port 3, whose raw value is used for an axis when
// no port passes the threshold.
std::array<s::Pad, 4> on0(const s::Pad& p) { return {p, none, none, none}; }
std::array<s::Pad, 4> idle() { return {none, none, none, none}; }

// A trophy switch pauses input for 20 frames. Clearing the byte lets the next listed frame act at
// once instead of after a long row of paused ones.
void unpause(rt::Cpu& c) { rt::write8(c, s::kViewer + s::kPause, 0); }
void no_setup(rt::Cpu&) {}

// The count is cast to size_t, so n must not be negative.
std::vector<Frame> repeat(const Frame& f, int n) { return std::vector<Frame>(size_t(n), f); }

// Takes the left list by value and appends to that copy, so a run can be chained from literal
// lists and repeat() blocks in playing order.
std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The first run shows how frames and states line up. A press sets state 1, three frames of moving
// in lead to state 2, and four paused frames follow before the close look reads input. B then sets
// state 3, and three more frames of moving lead back to state 0.
std::vector<FrameRun> runs() {
  std::vector<FrameRun> r;
  // Browse, move in, look closely, go back out and browse on.
  r.push_back({"a visit to the close look and back", false, 0, 4, 10, no_setup,
               std::vector<Frame>{
                   {"no input", idle()},
                   {"axes at the threshold and the band's bounds",
                    {stick(0.1f, -0.1f, 0.1f, -0.1f), stick(0.2f, -0.2f, kNextBelowThreshold, 0.0f),
                     stick(0.0f, 0.0f, kNextAbove02, -kInf), stick(0.5f, 0.5f, 0.5f, 0.5f)}},
                   {"NaN, negative zero, infinity and a signalling NaN on port 3",
                    {none, none, none, stick(kNan, -0.0f, kInf, kSNan)}},
                   {"Z resets the view", on0(pressed(kZ))},
                   {"A on one port and X on another move in", {none, pressed(kA), pressed(kX), none}},
                   {"moving in: orbit, Y and START", on0(stick(0, 0, 0.9f, -0.7f, 0, kY | kStart))},
                   {"moving in: START and Z", {none, stick(0.3f, 0, -0.95f, 0.95f), pressed(kStart | kZ), none}},
                   {"moving in: the last frame", on0(stick(0, 0, 0.6f, 0.6f))},
               } + repeat({"paused: A, B and sticks ignored", on0(stick(0.7f, 0.7f, 0.7f, 0.7f, kA, kB))}, 4) +
                   std::vector<Frame>{
                       {"close look: A held, stick diagonal, L blocked", on0(stick(0.7f, -0.8f, 0.3f, 0, kA, kL))},
                       {"close look: A held, centred stick", on0(stick(0, 0, 0, 0, kA))},
                       {"close look: zoom in, R blocked", on0(stick(0.4f, 0.9f, 0, 0, 0, kR))},
                       {"close look: zoom in to the limit", on0(stick(0, 1.0f))},
                       {"close look: zoom out at minus infinity", {none, none, stick(0, -kInf), none}},
                       {"close look: pan left and down", on0(stick(-0.9f, -0.95f, 0, 0, kA))},
                       {"close look: pan right and up", {stick(0, 0, 0, 0, kA), stick(0.95f, 0.5f)}},
                       {"close look: axes that cancel", on0(stick(0.5f, -0.5f))},
                       {"close look: no input", idle()},
                       {"close look: START and Y", on0(pressed(kStart | kY))},
                       {"close look: B while panning", on0(stick(-0.6f, 0.6f, 0, 0, kA, kB))},
                       {"moving out: orbit", on0(stick(0, 0, -0.9f, -0.9f))},
                       {"moving out: L switches", on0(pressed(kL))},
                       {"moving out: the last frame", idle(), unpause},
                   } +
                   repeat({"paused after the way back", on0(pressed(kA))}, 4) +
                   std::vector<Frame>{
                       {"browsing again: R", on0(pressed(kR))},
                       {"browsing: the switch's pause", on0(pressed(kR))},
                       {"browsing: stick left with R goes back", on0(stick(-0.9f, 0, 0, 0, 0, kR)), unpause},
                       {"browsing: stick right with L goes on", on0(stick(0.9f, 0, 0, 0, 0, kL)), unpause},
                       {"browsing: B with A leaves", {none, none, pressed(kB | kA), none}, unpause},
                   },
               0, 2});
  // The ring's loads and releases at both ends of a list of ten.
  r.push_back({"around the ends of the list", true, 0, 1, 10, no_setup,
               std::vector<Frame>{
                   {"back to index 0", on0(pressed(kL))},
                   {"back to the last index", on0(pressed(kL | kPadLeft)), unpause},
                   {"on to index 0", on0(pressed(kR)), unpause},
                   {"on to index 1", on0(pressed(kR | kPadRight)), unpause},
                   {"back to index 0 again", {none, none, pressed(kL), none}, unpause},
                   {"START beside the switch", on0(pressed(kR | kStart)), unpause},
               },
               0, 1});
  // With ten trophies the index goes from 8 to 9, 0, 9 and 8 again. The setup zeroes the spare's
  // archive word, so the first switch has no archive of the spare to release, only that of the far
  // neighbour it drops.
  r.push_back({"the far side wraps", false, 0, 8, 10,
               [](rt::Cpu& c) { rt::write32(c, s::node(3) + 0x14, 0); },
               std::vector<Frame>{
                   {"on to the last index, an empty spare", on0(pressed(kR))},
                   {"on to index 0", on0(pressed(kR)), unpause},
                   {"back to the last index", on0(pressed(kL)), unpause},
                   {"back to count - 2", on0(pressed(kL)), unpause},
               },
               0, 8});
  // Short lists: the ring's pointer only, one trophy, none.
  r.push_back({"three trophies", false, 0, 0, 3, no_setup,
               std::vector<Frame>{
                   {"back from 0", on0(pressed(kL))},
                   {"on", on0(pressed(kR)), unpause},
                   {"on", on0(pressed(kR)), unpause},
                   {"on, wrapping", on0(pressed(kR)), unpause},
               },
               0, 2});
  // The setup runs after the test's own set_count and replaces it: saved count 0, working count 1,
  // one-player flag set. With a single trophy L and R end the frame early, so the index stays 0
  // until A starts the move in.
  r.push_back({"one trophy, in one-player mode", true, 0, 0, 0,
               [](rt::Cpu& c) { s::set_count(c, 0, 1, 1, 0); },
               std::vector<Frame>{
                   {"L", on0(pressed(kL | kStart))},
                   {"R with a stick", on0(stick(0.9f, 0, 0.9f, 0, 0, kR))},
                   {"A moves in", on0(pressed(kA))},
               },
               1, 0});
  // All counts stay 0. Browsing tests B before it looks at the count, so B still leaves while the
  // other buttons end the frame without effect.
  r.push_back({"no trophies", false, 0, 0, 0, no_setup,
               std::vector<Frame>{
                   {"A does nothing", on0(pressed(kA))},
                   {"START and the C-stick do nothing", on0(stick(0, 0, 0.9f, 0.9f, 0, kStart))},
                   {"B still leaves", on0(pressed(kB))},
               },
               0, 0});
  // Only the low byte of the mode word decides, and 0x0C is 12, so the working count of 4 is used.
  // The index wraps from 3 to 0 and comes back to 3.
  r.push_back({"four trophies in mode 12", false, 0, 3, 0,
               [](rt::Cpu& c) { s::set_count(c, 0, 4, 0, 0xFFFFFF0C); },
               std::vector<Frame>{
                   {"on, wrapping", on0(pressed(kR))},
                   {"back", on0(pressed(kL)), unpause},
               },
               0, 3});
  // The idle limit of the close look (600 frames with the plain constants).
  r.push_back({"the close look idles out", false, 2, 2, 5,
               [](rt::Cpu& c) { rt::write32(c, s::kViewer + s::kFrames, 598); },
               repeat({"no input", idle()}, 4) +
                   std::vector<Frame>{
                       {"moving out", idle()},
                       {"moving out", idle()},
                       {"moving out, the last frame", idle()},
                   },
               0, 2});
  // 9000 lies past the idle limit, so both reasons to go back hold in one frame. The run ends in
  // state 3 because the second frame is only the first of the move's three.
  r.push_back({"B at the idle limit", true, 2, 2, 5,
               [](rt::Cpu& c) { rt::write32(c, s::kViewer + s::kFrames, 9000); },
               std::vector<Frame>{
                   {"B and the limit together", on0(stick(0, 0.9f, 0, 0, 0, kB))},
                   {"a new button keeps the count at 0", on0(pressed(kPadLeft))},
               },
               3, 2});
  // A NaN never passes the threshold test. On port 0 it is skipped and port 3's centred value is
  // used; the zoom's NaN sits on port 3 itself, whose raw value does reach the dead zone.
  r.push_back({"NaNs in the close look", false, 2, 2, 5, no_setup,
               std::vector<Frame>{
                   {"a NaN stick while A is held", on0(stick(kNan, kNegNan, 0, 0, kA))},
                   {"a NaN zoom", {none, none, none, stick(0.0f, kNan)}},
                   {"a pan of a NaN distance", on0(stick(0.9f, 0, 0, 0, kA))},
                   {"Z brings the distance back", on0(pressed(kZ))},
               },
               2, 2});
  // Every test against the zero of the odd constants, 0.0625, in the close look.
  r.push_back({"the close look with an odd zero", true, 2, 2, 5, no_setup,
               std::vector<Frame>{
                   {"no input: the dead zone's zeros are not idle", idle()},
                   {"A held, stick diagonal", on0(stick(0.6f, -0.7f, 0.2f, 0, kA))},
                   {"A held, stick at the zero", on0(stick(0.0625f, 0.0625f, 0, 0, kA))},
                   {"zoom in to the limit", on0(stick(0.0625f, 1.0f))},
                   {"zoom out to the limit", {none, stick(0, -1.0f), none, none}},
                   {"R while zooming", on0(stick(0, 0.9f, 0, 0, 0, kR))},
                   {"L with the stick at rest", on0(pressed(kL))},
                   {"B", on0(pressed(kB)), unpause},
               },
               3, 1});
  // A state above 3 runs only the tail; the turn's period and the tilt's limits.
  r.push_back({"a state of 7", true, 7, 2, 5,
               [](rt::Cpu& c) {
                 // The last light preset: START takes it from 5 to 0.
                 rt::write32(c, s::kShow + s::kPreset, 5);
                 // The tail subtracts the C-stick's step, so the 0.9 and -0.9 of the first frames
                 // push this turn further down and the tilt below further up, towards their
                 // limits.
                 s::set_f32(c, s::kViewer + s::kTurn, -0.45f);
                 s::set_f32(c, s::kViewer + s::kTilt, 1.1f);
               },
               std::vector<Frame>{
                   {"START wraps the preset", on0(stick(0, 0, 0.9f, -0.9f, 0, kStart))},
                   {"turn under its low bound", on0(stick(0, 0, 0.9f, -0.9f))},
                   {"turn above its period", on0(stick(0, 0, -kInf, kInf))},
                   {"C-stick X = -Y", on0(stick(0, 0, -0.8f, 0.8f))},
                   {"Y twice", on0(pressed(kY))},
                   {"Y twice", on0(pressed(kY))},
                   {"infinity less infinity", on0(stick(0, 0, kInf, -kInf))},
                   {"Z", on0(pressed(kZ))},
               },
               7, 2});
  return r;
}

TEST(TyToyFreeViewerFramesLockstep, RunsOfFramesThroughEveryState) {
  testing::LockstepBench bench;
  // Counts the checks made for each function address; expect_clean_check fills it in.
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_free_viewer_frames_lockstep());
  bench.register_unit("vantor/ty/toy");
  s::for_each_stand_in([&](u32 a, rt::HostFn f, rt::ReturnKind k) { bench.register_port(a, f, k); });
  bench.register_port(s::kMove, move_stand_in, rt::return_kind::none);
  bench.register_port(s::kResetView, reset_stand_in, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  const std::vector<FrameRun> all = runs();
  both_fp_modes::for_cases_in_both_fp_modes(all, [&](const FrameRun& run) {
    s::set_constants(c, run.odd_constants ? s::kOddConstants : s::kPlainConstants);
    s::set_scene(c, run.state, run.position, 3);
    s::set_count(c, run.saved_count, 0, 0, 0);
    // Y changes this word, so it is set anew to give each run the same start, whatever the run
    // before pressed.
    rt::write32(c, s::kToggle, 0x10);
    // Must follow the scene and count calls above, since it overwrites some of what they set.
    run.setup(c);
    for (const Frame& f : run.frames) {
      SCOPED_TRACE(f.what);
      s::set_pads(c, f.pads);
      if (f.before) f.before(c);
      // No port has this number, so a frame that records a port can be told from one that leaves
      // the byte alone.
      rt::write8(c, s::kActivePort, 0xEE);
      testing::expect_clean_check(bench, checked, f.what, s::kProc, {s::kGObj});
    }
    EXPECT_EQ(rt::read8(c, s::kViewer + s::kState), run.final_state);
    // The ring's 16-bit index of the current trophy.
    EXPECT_EQ(rt::read16(c, s::kRing + 0x154), run.final_position);
  });
}

}  // namespace
}  // namespace korv::game::ty_toy_free_viewer_frames_lockstep_test
