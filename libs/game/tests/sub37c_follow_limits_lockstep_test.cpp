// The follow camera's limits in lockstep with guest code written from its
// steps, in both floating-point modes: the refresh call and its absence,
// every clamp of the focus and of the interest point (limits met exactly and
// inverted), the inline square roots (taken and skipped), and the pitch and
// yaw corrections on each side, with real rotations about the axes built.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/records/camera.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub37b_lockstep_standins.h"
#include "sub37c_trace.h"
#include "sub37c_vector_standins.h"

const korv::testing::GuestCode& guest_code_sub37c_follow_limits();

namespace korv::game::sub37c {
namespace {

constexpr u32 kFollowLimits = 0x8002C5B4;
constexpr u32 kCam = camera::kGameCamera;
constexpr u32 kLimits = kCam + camera::follow_limits;
constexpr u32 kRefresh = 0x80690000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The refresh moves the box's right side, so that a clamp made before it
// shows.
void refresh(rt::Cpu& cpu) {
  trace(cpu, 40, kR3);
  put(cpu, cpu.regs.gpr[3] + 0x0C, f32_at(cpu, kScene));
  cpu.regs.gpr[3] = 1;
}

struct Vec {
  f32 x, y, z;
};
struct Case {
  const char* what;
  Vec focus, interest_offset, eye_offset;
  u32 refresh = kRefresh;
  // top, bottom, left, right, z_max, z_min, pitch_up, pitch_down, yaw_right, yaw_left
  f32 limits[10] = {100, -50, -150, 140, 30, -30, 0.4f, 0.5f, 0.6f, 0.7f};
  f32 refreshed_right = 150;
};

const Case kCases[] = {
    {"inside every limit", {10, 20, 5}, {1, 2, 3}, {3, 4, 20}},
    {"no refresh function: the setup's box", {145, 20, 5}, {1, 2, 3}, {3, 4, 20}, 0},
    {"the focus above every upper limit", {160, 120, 45}, {1, 2, 3}, {3, 4, 20}},
    {"the focus below every lower limit", {-160, -70, -45}, {1, 2, 3}, {3, 4, 20}},
    {"the focus exactly on the limits", {150, 100, 30}, {0, 0, 0}, {3, 4, 20}},
    {"inverted left and right", {60, 0, 0}, {-10, 0, 0}, {3, 4, 20}, kRefresh,
     {100, -50, 80, 40, 30, -30, 0.4f, 0.5f, 0.6f, 0.7f}, 40},
    {"the interest point beyond the upper limits", {140, 90, 25}, {30, 40, 10}, {3, 4, 20}},
    {"the interest point beyond the lower limits", {-140, -40, -25}, {-30, -40, -10}, {3, 4, 20}},
    {"an interest offset that does not survive the round trip", {1e8f, 3, 0}, {1.25f, 0.1f, 0.3f}, {3, 4, 20},
     kRefresh, {100, -50, -2e8f, 2e8f, 30, -30, 0.4f, 0.5f, 0.6f, 0.7f}, 2e8f},
    {"the pitch above its limit", {0, 0, 0}, {0, 0, 0}, {2, 30, 20}},
    {"the pitch below its lower limit", {0, 0, 0}, {0, 0, 0}, {2, -30, 20}},
    {"the yaw above its limit", {0, 0, 0}, {0, 0, 0}, {30, 2, 20}},
    {"the yaw below its lower limit", {0, 0, 0}, {0, 0, 0}, {-30, 2, 20}},
    {"pitch and yaw both corrected", {0, 0, 0}, {0, 0, 0}, {25, 30, 10}},
    {"a vertical offset: no square roots, a zero axis", {0, 0, 0}, {0, 0, 0}, {0, 10, 0}},
    {"a zero offset", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {"NaN angle limits clamp nothing", {0, 0, 0}, {0, 0, 0}, {25, 30, 10}, kRefresh,
     {100, -50, -150, 140, 30, -30, kNaN, kNaN, kNaN, kNaN}},
    {"a NaN focus clamps nothing", {kNaN, kNaN, kNaN}, {1, 2, 3}, {3, 4, 20}},
    {"a NaN eye offset", {0, 0, 0}, {0, 0, 0}, {kNaN, 4, 20}},
};

struct Bench {
  testing::LockstepBench b;
  Bench() {
    b.load(guest_code_sub37c_follow_limits());
    b.register_unit("vantor/cm/camera");
    b.register_port(kRefresh, refresh, rt::return_kind::r3);
    register_vector_standins(b);
    rt::Cpu& cpu = b.cpu();
    put(cpu, 0x804D7E14, 0.0f);
    rt::write64(cpu, 0x804D7E78, std::bit_cast<u64>(0.5));
    rt::write64(cpu, 0x804D7E80, std::bit_cast<u64>(3.0));
    start_trace(cpu);
  }
};

TEST(Sub37cFollowLimits, MatchesTheGuestCodeOnEveryBranch) {
  sub37b::for_cases_in_both_fp_modes(kCases, [&](const Case& c) {
    Bench bench;
    rt::Cpu& cpu = bench.b.cpu();
    put(cpu, kScene, c.refreshed_right);
    for (u32 i = 0; i < 10; ++i) put(cpu, kLimits + 4 * i, c.limits[i]);
    put(cpu, kLimits + 0x28, 5.0f);
    put(cpu, kLimits + 0x2C, 500.0f);
    rt::write32(cpu, kLimits + 0x30, c.refresh);
    put_vec(cpu, kCam + camera::subject_focus, c.focus.x, c.focus.y, c.focus.z);
    put_vec(cpu, kCam + camera::focus_interest_offset, c.interest_offset.x, c.interest_offset.y, c.interest_offset.z);
    put_vec(cpu, kCam + camera::focus_eye_offset, c.eye_offset.x, c.eye_offset.y, c.eye_offset.z);
    put_vec(cpu, kCam + camera::follow_up, 0.0f, 1.0f, 0.0f);
    cpu.regs.gpr[3] = kLimits;
    sub37b::expect_clean(bench.b.check(kFollowLimits));
  });
}

}  // namespace
}  // namespace korv::game::sub37c
