// The camera procs of four cut-scenes in lockstep against guest code written
// from their steps, in both floating-point modes: every cue frame, frames one
// step off a cue, a cue frame that is also the end frame, and the end test
// over NaNs, signed zeros, infinities and subnormals.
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

const korv::testing::GuestCode& guest_code_cut_scene_camera_cues_lockstep();

namespace korv::game::cut_scene_camera_cues_lockstep {
namespace {

constexpr u32 kGObj = 0x80600000, kCamera = 0x80630000, kAObj = 0x80640000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN(), kInf = std::numeric_limits<f32>::infinity(),
              kTiny = std::numeric_limits<f32>::denorm_min();

void nothing(rt::Cpu&) {}

struct Case {
  const char* what;
  f32 now, end;
};

struct CutSceneCameraCuesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CutSceneCameraCuesLockstep() {
    bench.load(guest_code_cut_scene_camera_cues_lockstep());
    // The cue frames that the guest code reads from small data.
    u32 at = kSda2Base - 0x100;
    for (const f32 q : {537.0f, 559.0f, 580.0f, 75.0f, 160.0f, 120.0f, 100.0f}) {
      put(at, q);
      at += 4;
    }
    for (const char* unit : {"vantor/vi/vi0402", "vantor/vi/vi0601", "vantor/vi/vi0801", "vantor/vi/vi1202"})
      bench.register_unit(unit);
    for (const u32 callee : {0x80367AB8u, 0x8031C9B4u, 0x800145F4u, 0x801A4B60u})
      bench.register_port(callee, nothing, rt::return_kind::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void run(u32 proc, std::vector<Case> cases, const std::vector<f32>& cues) {
    // Each cue frame on its own, one step either side of it, and as the end.
    for (const f32 q : cues) {
      cases.push_back({"on a cue", q, 9999.0f});
      cases.push_back({"just below a cue", std::nextafter(q, 0.0f), 9999.0f});
      cases.push_back({"just above a cue", std::nextafter(q, kInf), 9999.0f});
      cases.push_back({"a cue that is the end", q, q});
    }
    both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
      rt::write32(cpu(), kGObj + 0x28, kCamera);
      rt::write32(cpu(), kCamera + 0x84, kAObj);
      put(kAObj + 4, c.now);
      put(kAObj + 12, c.end);
      testing::expect_clean_check(bench, checked, c.what, proc, {kGObj});
    });
  }
};

const std::vector<Case> kEndCases = {
    {"mid-way", 10.0f, 400.0f},
    {"the end", 250.0f, 250.0f},
    {"NaN frame", kNaN, 250.0f},
    {"NaN end", 250.0f, kNaN},
    {"both NaN", kNaN, kNaN},
    {"signalling NaN frame", std::bit_cast<f32>(0x7F800001u), 0.0f},
    {"negative zero end", 0.0f, -0.0f},
    {"negative zero frame", -0.0f, 0.0f},
    {"infinite end", kInf, kInf},
    {"subnormal frame at a zero end", kTiny, 0.0f},
    {"subnormal end", kTiny, kTiny},
    {"past the end", 251.0f, 250.0f},
};

TEST_F(CutSceneCameraCuesLockstep, Vi0402HasOnlyTheEndTest) { run(0x8031D80C, kEndCases, {}); }

TEST_F(CutSceneCameraCuesLockstep, Vi0601CuesOnceAtThreeFrames) {
  run(0x8031EB38, kEndCases, {537.0f, 559.0f, 580.0f});
}

TEST_F(CutSceneCameraCuesLockstep, Vi0801CuesTwoKindsIndependently) {
  run(0x8031EFE4, kEndCases, {75.0f, 160.0f, 120.0f});
}

TEST_F(CutSceneCameraCuesLockstep, Vi1202CuesAtOneFrame) { run(0x80321294, kEndCases, {100.0f}); }

}  // namespace
}  // namespace korv::game::cut_scene_camera_cues_lockstep
