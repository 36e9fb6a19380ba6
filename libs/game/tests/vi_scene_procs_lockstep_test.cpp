// The cut-scene helpers and the per-frame functions of the vi0102, vi0401 and
// vi1101 scenes in lockstep against guest code written from their steps, in
// both floating-point modes: the table look-up, the rumble cue's port test,
// the fighter layers' sites, the Start skips through each OnFrame, the
// joint-animation procs, the three render passes, and the camera procs over
// every cue frame, a step either side of it, and the end test with NaNs
// (quiet and signalling), signed zeros, infinities and subnormals.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the scene helpers and per-frame functions against their guest code, with the callees
// outside the registered units replaced by small functions. Those answer from file-level variables
// that a test sets before a check, and end_scene counts into g_ends so that a test can also hold
// the end itself to an expected result. The camera tests build their list with with_cues, lay out
// guest memory with camera and then call check. The variables outlive a fixture, so its
// constructor puts them back to their defaults.
const korv::testing::GuestCode& guest_code_vi_scene_procs_lockstep();

namespace korv::game::vi_scene_procs_lockstep {
namespace {

namespace at {
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 vi_8031CA04 = 0x8031CA04;
constexpr u32 vi_8031CAAC = 0x8031CAAC;
constexpr u32 vi0102_JObjCallback = 0x8031CC68;
constexpr u32 vi0102_CameraCallback = 0x8031CC8C;
constexpr u32 vi0102_RunFrame = 0x8031CD20;
constexpr u32 vi0102_Scene_OnFrame = 0x8031D000;
// Run with the joint procs in the last test, like vi0401_8031D18C below it.
constexpr u32 fn_8031D168 = 0x8031D168;
constexpr u32 vi0401_8031D18C = 0x8031D18C;
// The render pass of vi0401; the function after it is its camera proc.
constexpr u32 vi0401_8031D1B0 = 0x8031D1B0;
constexpr u32 vi0401_8031D23C = 0x8031D23C;
constexpr u32 vi0401_Scene_OnFrame = 0x8031D698;
// The vi1101 trio: this one is run as a joint proc, 0x8031F56C as a render pass and 0x8031F600 as
// the camera proc.
constexpr u32 fn_8031F548 = 0x8031F548;
constexpr u32 fn_8031F56C = 0x8031F56C;
constexpr u32 fn_8031F600 = 0x8031F600;
constexpr u32 vi1101_Scene_OnFrame = 0x8031F960;
}  // namespace at

// camera puts the watched animation state at kAObj and the decoy at kOther, whichever of the two
// is the eye's.
constexpr u32 kGObj = 0x80600000, kCamera = 0x80630000, kEye = 0x80634000, kAObj = 0x80640000,
              kOther = 0x80644000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN(), kInf = std::numeric_limits<f32>::infinity(),
              kTiny = std::numeric_limits<f32>::denorm_min();

// The stand-ins' answers, and how often the scene was asked to end (a
// stand-in runs on both sides of a check: twice per request).
u32 g_rumble_port = 4, g_mode_port = 0, g_buttons_high = 0, g_buttons_low = 0, g_current = 1, g_unlocked = 0;
u32 g_ends = 0;
// One request to end raises g_ends by two, once for the port and once for the guest code, so
// expectations are written as multiples of this.
constexpr u32 kSides = 2;

void nothing(rt::Cpu&) {}
void rumble_port(rt::Cpu& c) { c.regs.gpr[3] = g_rumble_port; }
void mode_port(rt::Cpu& c) { c.regs.gpr[3] = g_mode_port; }
// The button word is 64 bits wide, with its high half in r3 and its low half in r4.
void buttons(rt::Cpu& c) {
  c.regs.gpr[3] = g_buttons_high;
  c.regs.gpr[4] = g_buttons_low;
}
void current(rt::Cpu& c) { c.regs.gpr[3] = g_current; }
void unlocked(rt::Cpu& c) { c.regs.gpr[3] = g_unlocked; }
void end_scene(rt::Cpu&) { ++g_ends; }
// A draw that leaves its mark in r4 and in the mask's high word.
void draw(rt::Cpu& c) {
  // Only the high word at +0x20 changes; the low word at +0x24 keeps what the pass stored. A side
  // that reloads the mask or r4 after the draw then differs from one that kept its old value.
  rt::write32(c, c.regs.gpr[3] + 0x20, 0xFFFFFFFF);
  c.regs.gpr[4] = 0x5EED0007;
}

struct Case {
  const char* what;
  f32 now, end;
};

struct ViSceneProcsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ViSceneProcsLockstep() {
    bench.load(guest_code_vi_scene_procs_lockstep());
    for (const char* unit : {"vantor/vi/vi", "vantor/vi/vi0102", "vantor/vi/vi0401", "vantor/vi/vi1101"})
      bench.register_unit(unit);
    namespace rk = rt::return_kind;
    // The return kind names the registers that carry the answer: a byte in r3, the whole of r3, or
    // the pair r3 and r4.
    bench.register_port(0x8017E440, rumble_port, rk::r3_byte);
    bench.register_port(0x8017E430, mode_port, rk::r3_byte);
    bench.register_port(0x801A36A0, buttons, rk::r3_r4);
    bench.register_port(0x80368458, current, rk::r3);
    bench.register_port(0x80164840, unlocked, rk::r3);
    bench.register_port(0x801A4B60, end_scene, rk::none);
    bench.register_port(0x80390ED0, draw, rk::none);
    for (const u32 callee : {0x801678F8u, 0x800310A0u, 0x800313E0u, 0x800236DCu, 0x80023694u, 0x800145F4u,
                             0x80370928u, 0x8000F38Cu, 0x80374A88u, 0x803676F8u, 0x80368608u, 0x80367AB8u,
                             0x800237A8u})
      bench.register_port(callee, nothing, rk::none);
    // Addresses follow from the order, four bytes each: 190.0f at kSda2Base - 0x100, 170.0f at -
    // 0xFC, 241.0f at - 0xF8 and 271.0f at - 0xF4.
    u32 at = kSda2Base - 0x100;
    for (const f32 q : {190.0f, 170.0f, 241.0f, 271.0f}) {
      put(at, q);
      at += 4;
    }
    g_rumble_port = 4;
    g_mode_port = 0;
    g_buttons_high = g_buttons_low = 0;
    g_current = 1;
    g_unlocked = 0;
    g_ends = 0;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void check(const char* what, u32 fn, std::initializer_list<u32> args) {
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
  // The camera of kGObj with its own animation state and its eye's, the
  // watched one (`eye`) at now/end and the other at a frame that would end.
  void camera(const Case& c, bool eye) {
    rt::write32(cpu(), kGObj + 0x28, kCamera);
    rt::write32(cpu(), kCamera + 0x24, kEye);
    // The eye's state and the camera's own trade places with `eye`, so a proc that reads the wrong
    // one finds 3.0 against 3.0 and ends at once.
    rt::write32(cpu(), kEye + 0x18, eye ? kAObj : kOther);
    rt::write32(cpu(), kCamera + 0x84, eye ? kOther : kAObj);
    put(kAObj + 4, c.now);
    put(kAObj + 12, c.end);
    put(kOther + 4, 3.0f);
    put(kOther + 12, 3.0f);
  }
};

// The NaN words are signalling because their quiet bit, 0x00400000, is clear: 0xFFA00000 has only
// 0x00200000 set in its fraction. The step before 250 is 250 - 2^-16, the closest single-precision
// frame that must not count as the end.
const std::vector<Case> kEndCases = {
    {"mid-way", 10.0f, 400.0f},
    {"the end", 250.0f, 250.0f},
    {"a step before the end", std::nextafter(250.0f, 0.0f), 250.0f},
    {"past the end", 251.0f, 250.0f},
    {"NaN frame", kNaN, 250.0f},
    {"NaN end", 250.0f, kNaN},
    {"both NaN", kNaN, kNaN},
    {"signalling NaN frame", std::bit_cast<f32>(0x7F800001u), 0.0f},
    {"signalling NaN end", 0.0f, std::bit_cast<f32>(0xFFA00000u)},
    {"negative zero end", 0.0f, -0.0f},
    {"negative zero frame", -0.0f, 0.0f},
    {"infinite end", kInf, kInf},
    {"negative infinity against infinity", -kInf, kInf},
    {"subnormal frame at a zero end", kTiny, 0.0f},
    {"subnormal end", kTiny, kTiny},
};

// Each cue frame alone, a step either side, and as the end frame.
std::vector<Case> with_cues(const std::vector<f32>& cues) {
  // Starts from a copy of the 15 end cases, so one cue gives 19 cases and four cues give 31.
  std::vector<Case> cases = kEndCases;
  for (const f32 q : cues) {
    cases.push_back({"on a cue", q, 9999.0f});
    cases.push_back({"just below a cue", std::nextafter(q, 0.0f), 9999.0f});
    cases.push_back({"just above a cue", std::nextafter(q, kInf), 9999.0f});
    cases.push_back({"a cue that is the end", q, q});
  }
  return cases;
}

TEST_F(ViSceneProcsLockstep, Vi0102WatchesTheEyeAnimation) {
  both_fp_modes::for_cases_in_both_fp_modes(with_cues({190.0f}), [&](const Case& c) {
    camera(c, true);
    // A port answer within 0 to 3, in place of the fixture's 4, for the rumble at the cue.
    g_rumble_port = 2;
    check(c.what, at::vi0102_RunFrame, {kGObj});
  });
}

TEST_F(ViSceneProcsLockstep, Vi0401WatchesItsOwnAnimation) {
  both_fp_modes::for_cases_in_both_fp_modes(with_cues({190.0f}), [&](const Case& c) {
    camera(c, false);
    // g_ends keeps growing over the cases, so only the difference across this check counts.
    const u32 before = g_ends;
    check(c.what, at::vi0401_8031D23C, {kGObj});
    // The host's own comparison sets the expectation: 250 against 250 wants two counts, 251
    // against 250 none, a NaN on either side none, and negative zero against zero two.
    EXPECT_EQ(g_ends - before, c.now == c.end ? kSides : 0u) << c.what;
  });
}

TEST_F(ViSceneProcsLockstep, Vi1101CuesByFrameAndUnlock) {
  // 0x100 is a non-zero word whose low byte is zero, so a side that tested only the byte would
  // take it for locked.
  for (const u32 answer : {0u, 0x100u}) {
    g_unlocked = answer;
    SCOPED_TRACE(answer ? "kind 7 unlocked" : "kind 7 locked");
    both_fp_modes::for_cases_in_both_fp_modes(with_cues({170.0f, 190.0f, 241.0f, 271.0f}), [&](const Case& c) {
      camera(c, false);
      g_rumble_port = 0;
      check(c.what, at::fn_8031F600, {kGObj});
    });
  }
}

TEST_F(ViSceneProcsLockstep, RenderPassesThroughTheirCameras) {
  // Each colour has bytes of 0x80 and above, such as 80 FF 01 9C, so that a channel loaded with
  // sign extension would not match.
  rt::write32(cpu(), 0x804D6F34, 0x80FF019C);
  rt::write32(cpu(), 0x804D6F5C, 0xFE81007F);
  rt::write32(cpu(), 0x804D5B08, 0xC10293FF);
  // As with the unlock answer, 0x100 is non-zero only above its low byte and must still count as
  // current.
  for (const u32 answer : {0u, 1u, 0x100u}) {
    g_current = answer;
    for (const u32 pass : {at::vi0102_CameraCallback, at::vi0401_8031D1B0, at::fn_8031F56C}) {
      rt::write32(cpu(), kGObj + 0x28, kCamera);
      // Set afresh for each pass, since the draw and the passes write to this mask.
      rt::write64(cpu(), kGObj + 0x20, 0xFFFFFFFFFFFFFFFFull);
      check(answer ? "current" : "not current", pass, {kGObj});
    }
  }
}

TEST_F(ViSceneProcsLockstep, TheRumbleCueOnEveryPortAnswer) {
  for (const u32 port : {0u, 1u, 3u, 4u}) {
    g_rumble_port = port;
    // The high bits show an argument that is narrowed or loses its sign on the way; 13 and 0 are a
    // plain small pair.
    check("rumble", at::vi_8031C9B4, {0x80000021, 0xFFFF8001});
    check("rumble", at::vi_8031C9B4, {13, 0});
  }
}

TEST_F(ViSceneProcsLockstep, TheFighterLayersFromTheirSites) {
  // Starting from all ones, any mask bit that the layers clear can be seen.
  rt::write64(cpu(), kGObj + 0x20, 0xFFFFFFFFFFFFFFFFull);
  check("layers", at::vi_8031CA04, {kGObj, 0x12345678});
}

TEST_F(ViSceneProcsLockstep, TheStartSkipsOnEveryButtonWord) {
  struct Buttons {
    const char* what;
    u32 high, low;
  };
  // Start is 0x1000 in the low word alone. The same bit in the high word must not skip, and
  // 0xFFFFEFFF is every low bit but that one.
  const std::vector<Buttons> cases = {{"nothing", 0, 0},
                                      {"Start", 0, 0x1000},
                                      {"Start and A", 0, 0x1100},
                                      {"Start in the high word", 0x1000, 0},
                                      {"all but Start", 0xFFFFFFFF, 0xFFFFEFFF},
                                      {"everything", 0xFFFFFFFF, 0xFFFFFFFF}};
  // Not the default 0, so that a port wrongly taken as zero is not hidden.
  g_mode_port = 3;
  for (const Buttons& b : cases) {
    g_buttons_high = b.high;
    g_buttons_low = b.low;
    for (const u32 fn : {at::vi_8031CAAC, at::vi0102_Scene_OnFrame, at::vi1101_Scene_OnFrame,
                         at::vi0401_Scene_OnFrame}) {
      const u32 before = g_ends;
      check(b.what, fn, {});
      // The skip must ask for the end exactly once on each side: 0x1100 gives two counts,
      // 0xFFFFEFFF none.
      EXPECT_EQ(g_ends - before, (b.low & 0x1000) ? kSides : 0u) << b.what << " " << std::hex << fn;
    }
  }
}

TEST_F(ViSceneProcsLockstep, TheTableAndTheJointProcs) {
  // The entry address is 0x803FFFA8 + 4 * kind. Kind 25 lands at 0x8040000C, past the 0x80400000
  // boundary, and 0x9A would turn negative if it were sign-extended as a byte. The stored value
  // carries the kind, so a wrong entry is recognisable.
  for (const u32 kind : {0u, 25u, 0x9Au}) {
    rt::write32(cpu(), 0x803FFFA8 + 4 * kind, 0x80A00000 + kind);
    check("table", at::viGetCharAnimByIndex, {kind});
  }
  // The null joint holds both sides to the same treatment of an object without one.
  for (const u32 joint : {0x80777770u, 0u}) {
    rt::write32(cpu(), kGObj + 0x28, joint);
    for (const u32 proc : {at::vi0102_JObjCallback, at::fn_8031D168, at::vi0401_8031D18C, at::fn_8031F548})
      check("joint proc", proc, {kGObj});
  }
}

}  // namespace
}  // namespace korv::game::vi_scene_procs_lockstep
