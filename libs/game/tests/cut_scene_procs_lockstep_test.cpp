// Two cut-scene procs in lockstep against guest code written from their
// steps, in both floating-point modes: the map-object child's 0.65 scale
// over plain, tiny, huge and NaN scales and every flag combination of the
// dirty test; and the camera proc's exact cue frame and end test, with
// frames just off the cue, a cue frame that is also the end, and NaNs.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_cut_scene_procs_lockstep();

namespace korv::game::cut_scene_procs_lockstep {
namespace {

constexpr u32 kShrink = 0x8031E800, kCameraProc = 0x80321294;
constexpr u32 kGObj = 0x80600000, kRoot = 0x80610000, kChild = 0x80620000, kCamera = 0x80630000,
              kAObj = 0x80640000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void nothing(rt::Cpu&) {}

struct CutSceneProcsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CutSceneProcsLockstep() {
    bench.load(guest_code_cut_scene_procs_lockstep());
    bench.register_unit("vantor/vi/vi0601");
    bench.register_unit("vantor/vi/vi1202");
    for (const u32 callee : {0x803732E8u, 0x80367AB8u, 0x8031C9B4u, 0x800145F4u, 0x801A4B60u})
      bench.register_port(callee, nothing, rt::return_kind::none);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(CutSceneProcsLockstep, MapObjectChildScale) {
  struct Case {
    const char* what;
    f32 x;
    u32 flags;
  };
  const std::vector<Case> cases = {
      {"plain, not yet dirty", 3.0f, 0},
      {"dirty", 1.25f, 0x40},
      {"fixed matrix counts as clean", -7.5f, 0x00800040},
      {"keeps its matrix", 2.0f, 0x02000040},
      {"tiny", 1.0e-38f, 0},
      {"huge", 3.0e38f, 0x00800000},
      {"NaN", kNaN, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kGObj + 0x28, kRoot);
    rt::write32(cpu(), kRoot + 0x10, kChild);
    rt::write32(cpu(), kChild + 0x14, c.flags);
    put(kChild + 0x2C, c.x);
    put(kChild + 0x30, 5.0f);
    testing::expect_clean_check(bench, checked, c.what, kShrink, {kGObj});
  });
}

TEST_F(CutSceneProcsLockstep, CameraProcCueAndEnd) {
  struct Case {
    const char* what;
    f32 now, end;
  };
  const std::vector<Case> cases = {
      {"cue", 100.0f, 400.0f},       {"just past the cue", 100.00001f, 400.0f},
      {"before the cue", 99.0f, 400.0f}, {"cue at the end", 100.0f, 100.0f},
      {"the end", 250.0f, 250.0f},   {"NaN frame", kNaN, 250.0f},
      {"NaN end", 250.0f, kNaN},     {"negative zero end", 0.0f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), kGObj + 0x28, kCamera);
    rt::write32(cpu(), kCamera + 0x84, kAObj);
    put(kAObj + 4, c.now);
    put(kAObj + 12, c.end);
    testing::expect_clean_check(bench, checked, c.what, kCameraProc, {kGObj});
  });
}

}  // namespace
}  // namespace korv::game::cut_scene_procs_lockstep
