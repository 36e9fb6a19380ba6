// Subject bounds gathering in lockstep with guest code written from its
// steps, in both floating-point modes: the empty and unframed lists and their
// fallback square, the spread factor by count, every clamp of every point
// (both sides at once, the bottom bound above and below the lifted floor),
// and the three branches of the depth ramp with a negated and a NaN depth.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/records/camera.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "sub37b_lockstep_standins.h"
#include "sub37c_trace.h"

const korv::testing::GuestCode& guest_code_sub37c_subject_bounds();

namespace korv::game::sub37c {
namespace {

constexpr u32 kGather = 0x8002958C;
constexpr u32 kActiveTail = 0x804D6468;
constexpr u32 kSpread = 0x803BCB9C;
constexpr u32 kBoxes = 0x80600000;
constexpr u32 kBounds = 0x80500000;
constexpr u32 kMain = camera::kGameCamera + camera::transform;
constexpr u32 kAux = camera::kGameCamera + camera::aux_transform;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The scene's answers, at kScene + offset: the side test's own thresholds
// (which may differ from the bounds the getters give, so that a point can be
// flagged on both sides), the floor probe's values, the four bounds, the
// track ratio and the stage's camera point.
enum : u32 {
  kFlagLeft = 0x40, kFlagRight = 0x44, kFlagTop = 0x48, kFlagBottom = 0x4C,
  kFloor = 0x50, kFloorChange = 0x54,
  kLeft = 0x60, kRight = 0x64, kTop = 0x68, kBottom = 0x6C,
  kTrackRatio = 0x70, kPointX = 0x74, kPointY = 0x78,
};

// The framing test answers from the box's word at +0x68, one bit per call,
// lowest first, and shifts the word: a side effect on the box, as the
// real test has.
void framing_test(rt::Cpu& cpu) {
  trace(cpu, 20, kR3);
  const u32 box = cpu.regs.gpr[3];
  const u32 answers = rt::read32(cpu, box + 0x68);
  rt::write32(cpu, box + 0x68, answers >> 1);
  cpu.regs.gpr[3] = answers & 1;
}
// The side test records the point it was given.
void side_test(rt::Cpu& cpu) {
  trace(cpu, 21, kR3 | kR4);
  const u32 entry = kTrace + 4 + rt::read32(cpu, kTrace) - 32;
  const f32 x = f32_at(cpu, cpu.regs.gpr[3]), y = f32_at(cpu, cpu.regs.gpr[3] + 4);
  rt::write32(cpu, entry + 16, std::bit_cast<u32>(x));
  rt::write32(cpu, entry + 20, std::bit_cast<u32>(y));
  u32 flags = 0;
  if (x < f32_at(cpu, kScene + kFlagLeft)) flags |= 4;
  if (x > f32_at(cpu, kScene + kFlagRight)) flags |= 8;
  if (y > f32_at(cpu, kScene + kFlagTop)) flags |= 1;
  if (y < f32_at(cpu, kScene + kFlagBottom)) flags |= 2;
  cpu.regs.gpr[3] = flags;
}
void floor_probe(rt::Cpu& cpu) {
  trace(cpu, 22, kR3 | kR4);
  put(cpu, cpu.regs.gpr[3], f32_at(cpu, kScene + kFloor));
  put(cpu, cpu.regs.gpr[4], f32_at(cpu, kScene + kFloorChange));
}
void stage_point(rt::Cpu& cpu) {
  trace(cpu, 28, kR3);
  put_vec(cpu, cpu.regs.gpr[3], f32_at(cpu, kScene + kPointX), f32_at(cpu, kScene + kPointY), 0.0f);
}

struct Box {
  f32 x, y, z;
  f32 left, right, top, bottom;  // extents
  u32 answers;                   // of the framing test, one bit per call
};

struct Case {
  const char* what;
  std::vector<Box> boxes;
  f32 eye_z = 700.0f;
  f32 flag_left = -1000, flag_right = 1000, flag_top = 1000, flag_bottom = -1000;
  f32 bottom = -60.0f, floor = -50.0f;
  u32 transform = kMain;
};

const Box kInside{10, 20, 3, -8, 9, 25, -4, 0b11};

const std::vector<Case> kCases = {
    {"no active box: the fallback square", {}},
    {"boxes counted in the first pass only: the fallback square", {{10, 20, 0, -8, 9, 25, -4, 0b01},
                                                                   {-30, 5, 0, -8, 9, 25, -4, 0b01}}},
    {"one framed box inside the bounds", {kInside}},
    {"a box framed in the second pass only counts there", {kInside, {-40, 0, 0, -5, 5, 10, -3, 0b10}}},
    {"two framed boxes: the second spread factor", {kInside, {-40, -10, 0, -5, 5, 10, -3, 0b11}}},
    {"three framed boxes", {kInside, kInside, {50, 70, 0, -5, 5, 10, -3, 0b11}}},
    {"four framed boxes: the table's last spread factor", {kInside, kInside, kInside, {-60, 40, 0, -6, 7, 12, -2, 0b11}}},
    {"five framed boxes: the constant spread factor", {kInside, kInside, kInside, kInside, kInside}},
    {"six framed boxes, one of them unframed in the first pass",
     {kInside, kInside, kInside, {1, 2, 3, -1, 1, 2, -2, 0b10}, kInside, kInside}},
    {"points beyond the left bound and below it, the bottom bound above the lifted floor",
     {{-150, -80, 0, -20, 20, 30, -10, 0b11}}, 700, -120, 1000, 1000, -70, -30, -50},
    {"points below, the bottom bound under the lifted floor: the floor", {{0, -80, 0, -20, 20, 30, -10, 0b11}}, 700,
     -1000, 1000, 1000, -70, -90, -50},
    {"points beyond the right bound and above it", {{150, 180, 0, -20, 20, 30, -10, 0b11}}, 700, -1000, 120, 160},
    {"flagged on both sides: the right bound and the bottom clamp win", {kInside, {5, 6, 7, -3, 4, 5, -6, 0b11}}, 700,
     1000, -1000, -1000, 1000},
    {"the top and bottom points keep the right point's clamped x", {{95, 10, 0, -5, 10, 20, -30, 0b11}}, 700, -1000,
     100, 1000, -10},
    {"a depth below the near limit", {kInside}, 50.0f},
    {"a depth beyond the far limit", {kInside}, 5000.0f},
    {"a negative depth is negated first", {kInside}, -800.0f},
    {"a NaN depth", {kInside}, kNaN},
    {"the second transform", {kInside, {-40, -10, 0, -5, 5, 10, -3, 0b11}}, 400.0f, -1000, 1000, 1000, -1000, -60, -50,
     kAux},
};

struct Bench {
  testing::LockstepBench b;
  Bench() {
    b.load(guest_code_sub37c_subject_bounds());
    b.register_unit("vantor/cm/camera");
    b.register_port(0x8002928C, framing_test, rt::return_kind::r3);
    b.register_port(0x80029124, side_test, rt::return_kind::r3);
    b.register_port(0x801C4368, floor_probe, rt::return_kind::none);
    b.register_port(0x80224A54, scene_getter<23, kLeft>, rt::return_kind::f1);
    b.register_port(0x80224A68, scene_getter<24, kRight>, rt::return_kind::f1);
    b.register_port(0x80224A80, scene_getter<25, kTop>, rt::return_kind::f1);
    b.register_port(0x80224A98, scene_getter<26, kBottom>, rt::return_kind::f1);
    b.register_port(0x80224B18, scene_getter<27, kTrackRatio>, rt::return_kind::f1);
    b.register_port(0x80224BF8, stage_point, rt::return_kind::none);
    rt::Cpu& cpu = b.cpu();
    // The constants through r2, each with a value of its own.
    put(cpu, 0x804D7E00, -100000.0f);  // start of the maxima
    put(cpu, 0x804D7E04, 1.5f);        // five or more subjects; the ramp's far value
    put(cpu, 0x804D7E14, 0.0f);
    rt::write64(cpu, 0x804D7E18, std::bit_cast<u64>(1.0000001));  // the floor lift
    put(cpu, 0x804D7E38, 100000.0f);  // start of the minima
    put(cpu, 0x804D7E3C, 50.0f);      // half size of the fallback square
    put(cpu, 0x804D7E40, 200.0f);
    put(cpu, 0x804D7E44, 1200.0f);
    put(cpu, 0x804D7E48, 1000.0f);
    put(cpu, 0x804D7E4C, 5.0f);
    put(cpu, 0x804D7E50, 30.0f);
    const f32 spread[] = {kNaN, 1.0f, 1.1f, 1.25f, 1.4f};
    for (u32 i = 0; i < 5; ++i) put(cpu, kSpread + 4 * i, spread[i]);
    start_trace(cpu);
  }
};

TEST(Sub37cSubjectBounds, MatchesTheGuestCodeOnEveryBranch) {
  sub37b::for_cases_in_both_fp_modes(kCases, [&](const Case& c) {
    Bench bench;
    rt::Cpu& cpu = bench.b.cpu();
    const f32 scene[] = {c.flag_left, c.flag_right, c.flag_top, c.flag_bottom, c.floor, -2.5f};
    for (u32 i = 0; i < 6; ++i) put(cpu, kScene + kFlagLeft + 4 * i, scene[i]);
    const f32 getters[] = {-100.0f, 98.0f, 140.0f, c.bottom, 1.125f, -12.5f, 33.75f};
    for (u32 i = 0; i < 7; ++i) put(cpu, kScene + kLeft + 4 * i, getters[i]);
    u32 prev = 0;
    for (u32 i = 0; i < c.boxes.size(); ++i) {
      const Box& box = c.boxes[i];
      const u32 at = kBoxes + 0x6C * i;
      rt::write32(cpu, at + 4, prev);
      put_vec(cpu, at + 0x10, box.x + f32(i), box.y - f32(i), box.z);
      const f32 extents[] = {box.left, box.right, box.top, box.bottom, 99.0f};
      for (u32 k = 0; k < 5; ++k) put(cpu, at + 0x2C + 4 * k, extents[k]);
      rt::write32(cpu, at + 0x68, box.answers);
      prev = at;
    }
    rt::write32(cpu, kActiveTail, prev);
    put(cpu, c.transform + 0x20, c.eye_z);
    for (u32 i = 0; i < 24; i += 4) rt::write32(cpu, kBounds + i, 0x7FC00000 + i);
    cpu.regs.gpr[3] = kBounds;
    cpu.regs.gpr[4] = c.transform;
    sub37b::expect_clean(bench.b.check(kGather));
  });
}

}  // namespace
}  // namespace korv::game::sub37c
