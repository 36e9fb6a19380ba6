// Framing the subjects into a camera transform in lockstep with guest code
// written from its steps, in both floating-point modes: every branch of the
// aim bias, both clamps of both angles, both distance limits (and their
// crossing), the half-angle assertions, and the infinite and NaN distances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/records/camera.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub37b_lockstep_standins.h"
#include "sub37c_trace.h"

const korv::testing::GuestCode& guest_code_sub37c_framing();

namespace korv::game::sub37c {
namespace {

constexpr u32 kFraming = 0x80029CF8;
constexpr u32 kTuning = 0x803BCCA0;
constexpr u32 kAspect = 0x803BCB98;
constexpr u32 kLiterals = 0x80713F00;
constexpr u32 kBounds = 0x80500000;
constexpr u32 kMain = camera::kGameCamera + camera::transform;
constexpr u32 kAux = camera::kGameCamera + camera::aux_transform;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

// The scene's answers, at kScene + offset.
enum : u32 { kOffX = 0x00, kOffY = 0x04, kX24 = 0x08, kPan = 0x0C, kX20 = 0x10, kZoomRate = 0x14, kMaxDepth = 0x18 };

void stage_point(rt::Cpu& cpu) {
  trace(cpu, 1, kR3);
  put_vec(cpu, cpu.regs.gpr[3], f32_at(cpu, kScene + kOffX), f32_at(cpu, kScene + kOffY), 0.0f);
}
void tangent(rt::Cpu& cpu) {
  trace(cpu, 2, kF1);
  cpu.regs.fpr[1].ps0 = f64(std::tan(f32(cpu.regs.fpr[1].ps0)));
}
void assertion(rt::Cpu& cpu) { trace(cpu, 3, kR3 | kR4 | kR5); }
// The four bound getters answer values the framing must not use.
template <u32 Which>
void unused_bound(rt::Cpu& cpu) {
  trace(cpu, Which, 0);
  cpu.regs.fpr[1].ps0 = 12345.0 + Which;
}

struct Case {
  const char* what;
  f32 x_min, y_min, x_max, y_max;
  f32 fov;
  f32 pan, x24, x20;
  f32 zoom_rate, max_depth;
  f32 off_x = 4.5f, off_y = -6.25f;
  u32 transform = kMain;
};

// Tuning: T[+0x08] aim lift 10, vertical angle 20 to -15 degrees,
// horizontal 25 to -25, bias 0.1 for sizes up to 60 and 0.35 from 180.
const Case kCases[] = {
    {"a wide rectangle takes its width and the interpolated bias", -80, 10, 60, 50, 40, -0.1f, 0.3f, 0.25f, 100, 800},
    {"a tall rectangle above the large size takes the large bias", -20, -30, 30, 220, 40, 0.05f, 0.3f, 0.25f, 100,
     800},
    {"equal width and height below the small size take the height and the small bias", -10, 0, 10, 20, 30, 0, 0.2f,
     0.2f, 10, 800},
    {"a size of exactly the large limit interpolates", -90, 0, 90, 20, 40, 0, 0.3f, 0.25f, 100, 800},
    {"a size of exactly the small limit interpolates", -30, 5, 30, 25, 40, 0, 0.3f, 0.25f, 10, 800},
    {"the vertical angle stops at its largest value", -20, -200, 20, -150, 40, 0, 5.0f, 0.25f, 10, 8000},
    {"the vertical angle stops at its smallest value", -20, 150, 20, 200, 40, 0, 5.0f, 0.25f, 10, 8000},
    {"the horizontal angle stops at its largest value", -300, 0, -250, 30, 40, 0, 0.3f, 5.0f, 10, 8000},
    {"the horizontal angle stops at its smallest value", 250, 0, 300, 30, 40, 0, 0.3f, 5.0f, 10, 8000},
    {"the zoom rate raises the distance", -20, 0, 20, 30, 40, 0, 0.3f, 0.25f, 5000, 9000},
    {"the maximum depth lowers the distance", -200, 0, 200, 100, 40, 0, 0.3f, 0.25f, 10, 50},
    {"crossed limits: the maximum depth wins", -20, 0, 20, 30, 40, 0, 0.3f, 0.25f, 900, 300},
    {"the second transform", -60, -5, 75, 45, 55, -0.2f, 0.3f, 0.25f, 100, 800, 30.0f, 12.0f, kAux},
    {"fov 0 and zero angles: an infinite distance becomes the maximum depth", -20, 0, 20, 30, 0, 0, 0, 0, 10, 700},
    {"fov 0 and a zero-height rectangle: the NaN height distance gives way to the width", -20, 5, 20, 5, 0, 0, 0, 0, 10,
     700},
    {"fov 0 and a point rectangle: a NaN distance passes both limits", 3, 5, 3, 5, 0, 0, 0, 0, 10, 700},
    {"an infinite bound", -kInf, 0, 20, 30, 40, 0, 0.3f, 0.25f, 10, 700},
    {"a NaN bound", kNaN, 0, 20, 30, 40, 0, 0.3f, 0.25f, 10, 700},
    {"fov 200: all four half-angle assertions", -20, 0, 20, 30, 200, 0, 0.3f, 0.25f, 10, 700},
    {"a NaN fov: all four half-angle assertions", -20, 0, 20, 30, kNaN, 0, 0.3f, 0.25f, 10, 700},
    {"a steep pan: only the lower half-angle assertion", -20, 0, 20, 30, 60, -1.2f, 0.0f, 0.25f, 10, 700},
    {"fov 140 and the smallest horizontal angle: only the left half-angle assertion", 250, 0, 300, 30, 140, 0, 0.0f,
     5.0f, 10, 700},
};

// A bench with the framing's guest code, the camera unit and the stage,
// trigonometry and assertion stand-ins.
struct Bench {
  testing::LockstepBench b;
  Bench() {
    b.load(guest_code_sub37c_framing());
    b.register_unit("vantor/cm/camera");
    b.register_port(0x80224BF8, stage_point, rt::return_kind::none);
    b.register_port(0x80224AF8, scene_getter<4, kX24>, rt::return_kind::f1);
    b.register_port(0x80224AB0, scene_getter<5, kPan>, rt::return_kind::f1);
    b.register_port(0x80224AE8, scene_getter<6, kX20>, rt::return_kind::f1);
    b.register_port(0x80224AD8, scene_getter<7, kZoomRate>, rt::return_kind::f1);
    b.register_port(0x80224AC8, scene_getter<8, kMaxDepth>, rt::return_kind::f1);
    b.register_port(0x80224A54, unused_bound<9>, rt::return_kind::f1);
    b.register_port(0x80224A68, unused_bound<10>, rt::return_kind::f1);
    b.register_port(0x80224A80, unused_bound<11>, rt::return_kind::f1);
    b.register_port(0x80224A98, unused_bound<12>, rt::return_kind::f1);
    b.register_port(0x803261BC, tangent, rt::return_kind::f1);
    b.register_port(0x80388220, assertion, rt::return_kind::none);
    rt::Cpu& cpu = b.cpu();
    rt::write32(cpu, kLiterals, 0x3C8EFA35);  // DEG
    put(cpu, kLiterals + 4, 0.5f);
    put(cpu, kLiterals + 8, 90.0f);
    put(cpu, kLiterals + 12, 0.0f);
    const f32 tuning[] = {10.0f, 20.0f, -15.0f, 25.0f, -25.0f, 0.1f, 0.35f, 60.0f, 180.0f};
    for (u32 i = 0; i < 9; ++i) put(cpu, kTuning + 8 + 4 * i, tuning[i]);
    put(cpu, kAspect, 1.3333334f);
    start_trace(cpu);
  }
};

TEST(Sub37cFraming, MatchesTheGuestCodeOnEveryBranch) {
  sub37b::for_cases_in_both_fp_modes(kCases, [&](const Case& c) {
    Bench bench;
    rt::Cpu& cpu = bench.b.cpu();
    const f32 scene[] = {c.off_x, c.off_y, c.x24, c.pan, c.x20, c.zoom_rate, c.max_depth};
    for (u32 i = 0; i < 7; ++i) put(cpu, kScene + 4 * i, scene[i]);
    const f32 bounds[] = {c.x_min, c.y_min, c.x_max, c.y_max};
    for (u32 i = 0; i < 4; ++i) put(cpu, kBounds + 4 * i, bounds[i]);
    rt::write32(cpu, kBounds + 0x10, 2);
    rt::write32(cpu, kBounds + 0x14, 0x7FC00001);
    // Every field of the transform holds a value of its own, so that a field
    // read or written in place of another shows.
    for (u32 i = 0; i < 0x30; i += 4) put(cpu, c.transform + i, 77.0f + f32(i));
    put(cpu, c.transform + 0x30, c.fov);
    put(cpu, c.transform + 0x34, 33.0f);
    cpu.regs.gpr[3] = kBounds;
    cpu.regs.gpr[4] = c.transform;
    sub37b::expect_clean(bench.b.check(kFraming));
  });
}

}  // namespace
}  // namespace korv::game::sub37c
