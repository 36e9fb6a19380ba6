// The stage camera bounds' side test and the scaled bounds function (at both
// of its addresses) in lockstep with guest code written from their steps, in
// both floating-point modes: every side bit, the floor from the stage level
// or from a second bottom call, margins whose conversion rounds, NaN points
// and levels. The bound getters answer a little more on each call, so that
// a value taken from the wrong call shows.
#include <gtest/gtest.h>

#include <limits>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub37b_lockstep_standins.h"
#include "sub37c_trace.h"

const korv::testing::GuestCode& guest_code_sub37c_side_test();
const korv::testing::GuestCode& guest_code_sub37c_scaled_bounds();

namespace korv::game::sub37c {
namespace {

constexpr u32 kSideTest = 0x80029124;
constexpr u32 kScaledBounds = 0x8002F908;
constexpr u32 kScaledBoundsCopy = 0x8002FBA0;
constexpr u32 kLiterals = 0x80713F00;
constexpr u32 kPoint = 0x80500000;
constexpr u32 kBlock = 0x80500010;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The scene: the bounds left, right, top, bottom at +0x00, the stage level
// and its change at +0x20.
void stage_level(rt::Cpu& cpu) {
  trace(cpu, 84, kR3 | kR4);
  put(cpu, cpu.regs.gpr[3], f32_at(cpu, kScene + 0x20));
  put(cpu, cpu.regs.gpr[4], f32_at(cpu, kScene + 0x24));
}

struct Bench {
  testing::LockstepBench b;
  Bench() {
    b.load(guest_code_sub37c_side_test());
    b.load(guest_code_sub37c_scaled_bounds());
    b.register_unit("vantor/cm/camera");
    b.register_port(0x80224A54, scene_getter<80, 0>, rt::return_kind::f1);
    b.register_port(0x80224A68, scene_getter<81, 4>, rt::return_kind::f1);
    b.register_port(0x80224A80, scene_getter<82, 8>, rt::return_kind::f1);
    b.register_port(0x80224A98, scene_getter<83, 12>, rt::return_kind::f1);
    b.register_port(0x801C4368, stage_level, rt::return_kind::none);
    rt::Cpu& c = b.cpu();
    put(c, kLiterals + 8, 1.0f);
    rt::write64(c, kLiterals + 0x10, 0x4330000080000000ull);
    put(c, 0x804D7E30, 0.5f);
    start_trace(c);
  }
  void bounds(f32 left, f32 right, f32 top, f32 bottom) {
    const f32 v[] = {left, right, top, bottom};
    for (u32 i = 0; i < 4; ++i) put(b.cpu(), kScene + 4 * i, v[i]);
  }
};

struct SideCase {
  const char* what;
  f32 x, y;
  i32 margin;
  f32 level = -40.0f;
  f32 bottom = -20.0f;
};

const SideCase kSideCases[] = {
    {"inside", 0, 30, 10},
    {"left of the bounds", -115, 30, 10},
    {"right of and above the bounds", 115, 95, 10},
    {"below the bounds", 0, -35, 10},
    {"on the widened left edge", -110.0f, 30, 10},
    {"the stage level above the bottom bound is the floor", 0, 0, 10, 30.0f},
    {"a negative margin narrows the bounds", -95, 75, -10},
    {"a margin whose conversion rounds", 0, 30, 0x7FFFFFFF},
    {"the most negative margin", 0, 30, i32(0x80000000)},
    {"a NaN point sets no bit", kNaN, kNaN, 10},
    {"a NaN stage level", 0, -35, 10, kNaN},
    {"a NaN bottom bound", 0, -35, 10, -40.0f, kNaN},
};

TEST(Sub37cStageBounds, SideTestMatchesTheGuestCode) {
  sub37b::for_cases_in_both_fp_modes(kSideCases, [&](const SideCase& c) {
    Bench bench;
    rt::Cpu& cpu = bench.b.cpu();
    bench.bounds(-100, 100, 80, c.bottom);
    put(cpu, kScene + 0x20, c.level);
    put(cpu, kScene + 0x24, 7.5f);
    put_vec(cpu, kPoint, c.x, c.y, 99.0f);
    cpu.regs.gpr[3] = kPoint;
    cpu.regs.gpr[4] = u32(c.margin);
    sub37b::expect_clean(bench.b.check(kSideTest));
  });
}

struct ScaledCase {
  const char* what;
  f32 left, right, top, bottom;
  f32 k, k2;
  u32 at = kScaledBounds;
};

const ScaledCase kScaledCases[] = {
    {"scales of 1.0", -100, 100, 80, -20, 1.0f, 1.0f},
    {"scales that shrink and widen", -170.5f, 210.25f, 140.0f, -60.75f, 0.8f, 1.25f},
    {"the copy at its own address", -170.5f, 210.25f, 140.0f, -60.75f, 0.8f, 1.25f, kScaledBoundsCopy},
    {"inverted bounds", 100, -100, -20, 80, 0.9f, 1.1f},
    {"a NaN scale", -100, 100, 80, -20, kNaN, 1.0f},
    {"a NaN bound", kNaN, 100, 80, kNaN, 1.0f, 1.0f, kScaledBoundsCopy},
};

TEST(Sub37cStageBounds, ScaledBoundsMatchTheGuestCode) {
  sub37b::for_cases_in_both_fp_modes(kScaledCases, [&](const ScaledCase& c) {
    Bench bench;
    rt::Cpu& cpu = bench.b.cpu();
    bench.bounds(c.left, c.right, c.top, c.bottom);
    put(cpu, 0x803BCD4C, c.k);
    put(cpu, 0x803BCD50, c.k2);
    for (u32 i = 0; i < 16; i += 4) put(cpu, kBlock + i, -1.0f);
    cpu.regs.gpr[3] = kBlock;
    sub37b::expect_clean(bench.b.check(c.at));
  });
}

}  // namespace
}  // namespace korv::game::sub37c
