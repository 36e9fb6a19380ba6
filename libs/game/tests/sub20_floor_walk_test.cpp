// The walk along the ground: forward and backward along the chain and its
// near joins, the end point part of the way along the last line, the wall
// allowance, ceilings and chain ends that stop it, the outputs, and the
// checks of the start line and of the lines walked onto.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

// Walks a small chain of floor lines with the guest function and compares the end line, end point,
// flags and normal with hand-computed values. The fixture replaces the floor query and the
// normalising call with stubs, so a test picks the query's answer through two members before
// calling walk, and the normal can be read back unscaled. walk loads the start point and
// registers, runs the function and checks that the stack pointer is restored. Each case builds its
// own fixture, since walks leave their outputs in guest memory.
constexpr u32 mpLib_80056C54 = 0x80056C54, mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 kStart = 0x80680000, kOutLine = 0x80680010, kOutPoint = 0x80680020, kOutFlags = 0x80680030,
              kOutNormal = 0x80680040;
// Base of the walk's 208-byte stack frame. Tests use it to find locals at fixed offsets and as the
// lowest address the function may store to when it must leave the outputs alone.
constexpr u32 kFrame = testing::kStackTop - 208;
constexpr u32 kNone = 0xFFFFFFFF;

// Lines 0 .. 2 chained forward from (0, 0) by steps of (3, 4) (each 5 long):
// v0 (0, 0), v1 (3, 4), v2 (6, 8), v3 (9, 12). Line 5 (v5 (3.5, 4.5) to
// v6 (6, 8)) is the join after line 0 when enabled.
class WalkFixture : public StageFixture {
 public:
  // Read by the query stub when it is called, so set these after construction and before walk. The
  // stub captures this, so the fixture must stay where it was built.
  f32 floor_offset = 0;
  u32 floor_found = 0;

  WalkFixture() {
    // Valid indices are 0 to 5; the last test relies on 99 being out of range.
    set_line_count(6);
    const f32 xy[][2] = {{0, 0}, {3, 4}, {6, 8}, {9, 12}, {0, 0}, {3.5f, 4.5f}, {6, 8}};
    for (u32 v = 0; v < 7; ++v) vertex(v, xy[v][0], xy[v][1]);
    line(0, {0, 1, -1, 1, -1, -1, 1, 0x0100, 0x10001});
    line(1, {1, 2, 0, 2, -1, -1, 1, 0x0101, 0x10001});
    line(2, {2, 3, 1, -1, -1, -1, 1, 0x0102, 0x10001});
    // Without the enable bit 0x10000 the join stays out of play until a case sets this line's
    // flags to 0x10001.
    line(5, {5, 6, -1, -1, -1, -1, 1, 0x0105, 0x00001});
    set_f32(0x804D8050, 0.0f);  // Z
    set_f64(0x804D8068, 0.5);   // h
    set_f64(0x804D8070, 3.0);   // c
    set_f64(0x804D8020, 4.0);   // J
    set_f64(0x804D8030, 1e-5);  // T
    stub(mpLib_8004DD90_Floor, [this](rt::Cpu& c) {
      put_f32(c, c.regs.gpr[5], floor_offset);
      c.regs.gpr[3] = floor_found;
    });
    // This stub has no effect on memory, so the normal stays at its raw length.
    stub(addr::PSVECNormalize);
    plant(mpLib_80056C54, {addr::OSReport, mpLib_8004DD90_Floor, addr::OSReport, addr::assert_, addr::PSVECNormalize});
    for (u32 k = 0; k < 20; ++k) set_u32(kOutLine + 4 * k, 0xEEEEEEEE);
  }
  mem::WriteLog walk(u32 line, f32 x, f32 y, f32 z, f32 distance, f32 allowance, bool outputs = true) {
    set_f32(kStart, x);
    set_f32(kStart + 4, y);
    set_f32(kStart + 8, z);
    auto& r = cpu().regs;
    const u32 gprs[] = {line, kStart, kOutLine, kOutPoint, kOutFlags, kOutNormal};
    for (u32 k = 0; k < 6; ++k) r.gpr[3 + k] = k >= 2 && !outputs ? 0 : gprs[k];
    // The value goes into both halves of the paired register.
    r.fpr[1] = {f64(distance), f64(distance)};
    r.fpr[2] = {f64(allowance), f64(allowance)};
    const auto log = call(mpLib_80056C54);
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
    return log;
  }
  std::vector<f32> point() {
    return {get_f32(cpu(), kOutPoint), get_f32(cpu(), kOutPoint + 4), get_f32(cpu(), kOutPoint + 8)};
  }
};

TEST(FloorWalk, WalksAndWhereTheyEnd) {
  struct Case {
    const char* name;
    u32 start;
    f32 x, y, distance, allowance;
    u32 changed_line = kNone, changed_flags = 0;
    u32 want_ok, want_line;
    std::vector<f32> want_point;
  };
  // Walking 7 uses 5 on the first line and leaves 2 of the next line's 5. From (3, 4) by a step of
  // (3, 4) that gives about (4.2, 5.6). The expected points use fmaf because they are compared
  // exactly, and a separate multiply and add could round differently.
  const f32 t = 2.0f / 5.0f;
  const Case cases[] = {
      {"forward onto the second floor",
       0,
       0,
       0,
       7,
       0,
       kNone,
       0,
       1,
       1,
       {std::fmaf(t, 3, 3), std::fmaf(t, 4, 4), std::fmaf(t, 0.0f - 0.0f, 0.0f)}},
      {"backward onto the second floor",
       2,
       9,
       12,
       -7,
       0,
       kNone,
       0,
       1,
       1,
       {std::fmaf(t, -3, 6), std::fmaf(t, -4, 8), 0}},
      {"the chain ends first", 0, 0, 0, 100, 0, kNone, 0, 0, 2, {9, 12, 0}},
      {"a ceiling stops it", 0, 0, 0, 12, 0, 1, 0x10002, 0, kNone, {6, 8, 0}},
      {"a wall beyond the allowance", 0, 0, 0, 12, 4.5f, 1, 0x10004, 0, kNone, {6, 8, 0}},
      {"a wall within it, the next floor resets the sum",
       0,
       0,
       0,
       12,
       5,
       1,
       0x10008,
       1,
       2,
       {std::fmaf(t, 3, 6), std::fmaf(t, 4, 8), 0}},
      {"the distance exactly to a vertex goes on", 0, 0, 0, 5, 0, kNone, 0, 1, 1, {3, 4, 0}},
      {"an enabled near join is taken", 0, 0, 0, 7, 0, 5, 0x10001, 1, 5, {std::fmaf(t, 3, 3), std::fmaf(t, 4, 4), 0}},
      {"a hidden join is not", 0, 0, 0, 7, 0, 5, 0x50001, 1, 1, {std::fmaf(t, 3, 3), std::fmaf(t, 4, 4), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkFixture f;
    f.set_u16(f.line_desc(0) + 10, 5);  // line 0 joins line 5 at its end
    if (c.changed_line != kNone) f.set_u32(f.line_flags_at(c.changed_line), c.changed_flags);
    // The start z of 7 must not show up in the results: each of these walks passes a vertex, and
    // the expected z is 0.
    f.walk(c.start, c.x, c.y, 7, c.distance, c.allowance);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.want_ok);
    EXPECT_EQ(rt::read32(f.cpu(), kOutLine), c.want_line);
    EXPECT_EQ(f.point(), c.want_point);
    // With no line to describe, flags and normal must keep their fill, though the line and point
    // are written.
    if (c.want_line == kNone) {
      EXPECT_EQ(rt::read32(f.cpu(), kOutFlags), 0xEEEEEEEEu);
      EXPECT_EQ(rt::read32(f.cpu(), kOutNormal), 0xEEEEEEEEu);
      EXPECT_TRUE(f.calls_to(addr::PSVECNormalize).empty());
    } else {
      // Line n carries 0x0100 + n, so the flags show which line they were read from.
      EXPECT_EQ(rt::read32(f.cpu(), kOutFlags), 0x0100u + c.want_line);
      const auto n = f.calls_to(addr::PSVECNormalize);
      ASSERT_EQ(n.size(), 1u);
      EXPECT_EQ(n[0].arg(3), kOutNormal);
      EXPECT_EQ(n[0].arg(4), kOutNormal);
    }
    const auto floor = f.calls_to(mpLib_8004DD90_Floor);
    // One query serves the whole walk, made for the start line with a frame slot for the offset
    // and two null arguments.
    ASSERT_EQ(floor.size(), 1u);
    EXPECT_EQ(floor[0].arg(3), c.start);
    EXPECT_EQ(floor[0].arg(4), kStart);
    EXPECT_EQ(floor[0].arg(5), kFrame + 100);
    EXPECT_EQ(floor[0].arg(6), 0u);
    EXPECT_EQ(floor[0].arg(7), 0u);
  }
}

TEST(FloorWalk, StartOnTheFloorAndTheFirstStretch) {
  // Raised onto the floor by the offset the floor query gives; the start's z
  // stays until the first vertex. A stretch shorter than the first line ends
  // on it.
  WalkFixture f;
  f.floor_offset = -1.0f;
  f.walk(0, 0, 1, 7, 2.5f, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kOutLine), 0u);
  // The frame is already released, but its memory still holds the locals: z at 96 and the
  // corrected y at 92.
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 96), 7.0f);
  EXPECT_EQ(get_f32(f.cpu(), kFrame + 92), 0.0f);
  const f32 t = 2.5f / 5.0f;
  // 2.5 of 5 is halfway, giving (1.5, 2), with z going from 7 towards 0 to reach 3.5.
  EXPECT_EQ(f.point(), (std::vector<f32>{std::fmaf(t, 3, 0), std::fmaf(t, 4, 0), std::fmaf(t, 0.0f - 7.0f, 7.0f)}));
  // The normal of line 0 before normalising: (-(4 - 0), 3 - 0, Z).
  EXPECT_EQ(get_f32(f.cpu(), kOutNormal), -4.0f);
  EXPECT_EQ(get_f32(f.cpu(), kOutNormal + 4), 3.0f);
  EXPECT_EQ(get_f32(f.cpu(), kOutNormal + 8), 0.0f);
}

TEST(FloorWalk, NoWalk) {
  struct Case {
    const char* name;
    u32 line, line_flags, floor_found;
  };
  const Case cases[] = {
      {"no start line", kNone, 0x10001, 0},
      {"a hidden start line", 0, 0x50001, 0},
      {"a disabled start line", 0, 0x00001, 0},
      {"no floor under the start", 0, 0x10001, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkFixture f;
    f.floor_found = c.floor_found;
    f.set_u32(f.line_flags_at(0), c.line_flags);
    const auto log = f.walk(c.line, 0, 0, 0, 7, 0);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    // The output block lies below the stack, so a store to any output fails here.
    for (const auto& e : log) EXPECT_GE(e.addr, kFrame) << std::hex << e.addr;
  }
}

TEST(FloorWalk, OutputsLeftOutAndABadLineOnTheWay) {
  {
    WalkFixture f;
    const auto log = f.walk(0, 0, 0, 0, 7, 0, false);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    for (const auto& e : log) EXPECT_GE(e.addr, kFrame) << std::hex << e.addr;
    EXPECT_TRUE(f.calls_to(addr::PSVECNormalize).empty());
  }
  WalkFixture f;
  f.set_u16(f.line_desc(1) + 6, 99);  // the chain runs off the line array
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.walk(0, 0, 0, 0, 100, 0); }),
            assert_text(addr::kFile, 4540, addr::kExpression));
  const auto report = f.calls_to(addr::OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), addr::kFormat);
  EXPECT_EQ(report[0].arg(4), addr::kFile);
  EXPECT_EQ(report[0].arg(5), 4540u);
  EXPECT_EQ(report[0].arg(6), 99u);
  // The report is variadic, and its call must signal that no floating-point arguments are passed.
  EXPECT_FALSE(report[0].float_args());
}

}  // namespace
}  // namespace korv::game::sub19_tests
