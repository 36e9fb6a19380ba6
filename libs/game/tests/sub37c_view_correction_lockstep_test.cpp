// The target view bounds correction in lockstep with guest code written
// from its steps, in both floating-point modes: corner rays opened by real
// rotations and turned by the view's pitch and yaw, each side exceeded
// alone, in pairs and all at once, the camera bounds and the blast zones,
// corners that miss the plane (one, or all), and NaN fields of view and
// bounds.
#include <gtest/gtest.h>

#include <limits>

#include "game/records/camera.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub37b_lockstep_standins.h"
#include "sub37c_trace.h"
#include "sub37c_vector_standins.h"

const korv::testing::GuestCode& guest_code_sub37c_view_correction();

namespace korv::game::sub37c {
namespace {

constexpr u32 kCorrection = 0x8002A768;
constexpr u32 kMain = camera::kGameCamera + camera::transform;
constexpr u32 kAux = camera::kGameCamera + camera::aux_transform;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The scene's answers: the camera bounds left, right, top, bottom at
// kScene + 0x00, the blast zones at kScene + 0x10.
enum : u32 { kCameraBounds = 0x00, kBlastZones = 0x10 };

struct Case {
  const char* what;
  Vec3f interest, eye;
  f32 fov;
  f32 bounds[4];  // left, right, top, bottom of the kind chosen
  u32 selector = 0;
  u32 transform = kMain;
};

const Vec3f kLevelInterest{0, 20, 0}, kLevelEye{0, 20, 500};
const Case kCases[] = {
    {"every landing point inside the bounds", kLevelInterest, kLevelEye, 40, {-1000, 1000, 1000, -1000}},
    {"the left bound exceeded", kLevelInterest, kLevelEye, 40, {-150, 1000, 1000, -1000}},
    {"the right bound exceeded", kLevelInterest, kLevelEye, 40, {-1000, 120, 1000, -1000}},
    {"left and right exceeded: the mean", kLevelInterest, kLevelEye, 40, {-150, 120, 1000, -1000}},
    {"the top bound exceeded", kLevelInterest, kLevelEye, 40, {-1000, 1000, 100, -1000}},
    {"the bottom bound exceeded", kLevelInterest, kLevelEye, 40, {-1000, 1000, 1000, -90}},
    {"top and bottom exceeded: the mean", kLevelInterest, kLevelEye, 40, {-1000, 1000, 100, -90}},
    {"every side exceeded", kLevelInterest, kLevelEye, 40, {-150, 120, 100, -90}},
    {"the blast zones in place of the camera bounds", kLevelInterest, kLevelEye, 40, {-150, 1000, 100, -1000}, 1},
    {"the second transform", kLevelInterest, kLevelEye, 55, {-150, 120, 1000, -90}, 0, kAux},
    {"a view turned in pitch and yaw rotates the corners apart", {-40, 10, 0}, {300, 160, 420}, 35,
     {-120, 150, 90, -60}},
    {"a steep view: the corners above the horizon miss the plane", {0, 400, 0}, {0, 20, 60}, 40, {-30, 30, 100, -20}},
    {"a field of view of 178 degrees: every corner runs almost along the plane and misses", kLevelInterest, kLevelEye,
     178, {-1, 1, 1, -1}},
    {"a NaN field of view: every corner misses", kLevelInterest, kLevelEye, kNaN, {-1, 1, 1, -1}},
    {"NaN bounds register no overshoot", kLevelInterest, kLevelEye, 40, {kNaN, kNaN, kNaN, kNaN}},
};

struct Bench {
  testing::LockstepBench b;
  Bench() {
    b.load(guest_code_sub37c_view_correction());
    b.register_unit("vantor/cm/camera");
    register_vector_standins(b);
    b.register_port(0x80224A54, scene_getter<60, kCameraBounds + 0x0>, rt::return_kind::f1);
    b.register_port(0x80224A68, scene_getter<61, kCameraBounds + 0x4>, rt::return_kind::f1);
    b.register_port(0x80224A80, scene_getter<62, kCameraBounds + 0x8>, rt::return_kind::f1);
    b.register_port(0x80224A98, scene_getter<63, kCameraBounds + 0xC>, rt::return_kind::f1);
    b.register_port(0x80224B50, scene_getter<64, kBlastZones + 0x0>, rt::return_kind::f1);
    b.register_port(0x80224B38, scene_getter<65, kBlastZones + 0x4>, rt::return_kind::f1);
    b.register_port(0x80224B68, scene_getter<66, kBlastZones + 0x8>, rt::return_kind::f1);
    b.register_port(0x80224B80, scene_getter<67, kBlastZones + 0xC>, rt::return_kind::f1);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, 0x804D7E60, 0x3C8EFA35);  // K_angle
    put(cpu, 0x804D7E30, 0.5f);                // K_half
    put(cpu, 0x803BCB98, 1.3333334f);          // K_aspect
    put(cpu, 0x804D7E6C, -0.001f);             // K_plane
    put(cpu, 0x804D7E14, 0.0f);                // K_start
    put(cpu, 0x804D7E04, 0.75f);               // K_apply
    put_vec(cpu, 0x803B73B8, 0.0f, 0.0f, -1.0f);     // cm_WorldForward
    put_vec(cpu, 0x803B73C4, 0.5f, -0.25f, 0.125f);  // the correction's start
    start_trace(cpu);
  }
};

TEST(Sub37cViewCorrection, MatchesTheGuestCodeOnEveryBranch) {
  sub37b::for_cases_in_both_fp_modes(kCases, [&](const Case& c) {
    Bench bench;
    rt::Cpu& cpu = bench.b.cpu();
    // The bounds of the kind not chosen would all be exceeded.
    const u32 chosen = c.selector ? kBlastZones : kCameraBounds, other = c.selector ? kCameraBounds : kBlastZones;
    const f32 tight[] = {5, -5, -5, 5};
    for (u32 i = 0; i < 4; ++i) {
      put(cpu, kScene + chosen + 4 * i, c.bounds[i]);
      put(cpu, kScene + other + 4 * i, tight[i]);
    }
    put_vec(cpu, c.transform + 0x00, 1.5f, 2.5f, 3.5f);
    vec_to(cpu, c.transform + 0x0C, c.interest);
    put_vec(cpu, c.transform + 0x18, 4.5f, 5.5f, 6.5f);
    vec_to(cpu, c.transform + 0x24, c.eye);
    put(cpu, c.transform + 0x30, 61.0f);
    put(cpu, c.transform + 0x34, c.fov);
    cpu.regs.gpr[3] = c.transform;
    cpu.regs.gpr[4] = c.selector;
    sub37b::expect_clean(bench.b.check(kCorrection));
  });
}

}  // namespace
}  // namespace korv::game::sub37c
