// The race-track stage's platform lines on the port fixture: the two
// crossing searches and their kept parameters, the three end-piece shapes,
// line 51 over the middle, the copies of both ends and the joint-4 calls.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::stage_grellacross_platform {
namespace {

using testing::PortFixture;

// kPlatform is the guest routine under test. The others are the guest functions it calls, all
// stubbed below so that a test can read their arguments.
constexpr u32 kPlatform = 0x801F0D20, kCrossing = 0x801F094C, kJointPrev = 0x80057424, kAtan2 = 0x80022C30;
constexpr u32 kSin = 0x803263D4, kCos = 0x80326240, kLineSetPos = 0x80056710, kDiff = 0x8000D4F8;
constexpr u32 kJointDyn = 0x80055E24, kJointIslands = 0x8005667C;

// Guest addresses for the test's own objects. The constructor links them: kGObj + 0x2C leads to
// kGround, whose words at 0xDC and 0xE0 lead to kJ5 and kJ9, and those two hold their splines at
// 0x18.
constexpr u32 kGObj = 0x80701000, kGround = 0x80702000, kJ5 = 0x80703000, kJ9 = 0x80704000;
constexpr u32 kSplineA = 0x80705000, kSplineB = 0x80706000;

// Adds in double and rounds once to single, which gives the exact bits of a single-precision add,
// so the tests can use EXPECT_EQ without a tolerance.
f32 fadds(f32 a, f32 b) { return f32(f64(a) + f64(b)); }
f32 fsubs(f32 a, f32 b) { return f32(f64(a) - f64(b)); }
// p * q + r with q a single: the product is exact in double for the values used.
f32 fmadds(f32 p, f32 q, f32 r) { return f32(f64(p) * f64(q) + f64(r)); }

struct Line {
  u32 line;
  f32 x1, y1, x2, y2;
};

struct EllacrossPlatform : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  // The points the crossing stub reports, a for kJ9 and b otherwise. They lie 8 apart in x and 4
  // in y, so mixed-up ends or axes change the expected numbers.
  f32 a[3] = {2.0f, 4.0f, 0.25f}, b[3] = {10.0f, 8.0f, -0.5f};
  std::vector<Line> lines;
  EllacrossPlatform() {
    f.register_unit("vantor/gr/grellacross");
    // The order fixes the call sites: call n, counted from 0, returns at offset 4n + 4. So
    // kLineSetPos returns at 28 and 40 for the slanted shape, 44 and 48 for the upright, 52 and 56
    // for the flat and 64 for the middle.
    plant_calls(f, kPlatform,
                {kCrossing, kCrossing, kJointPrev, kAtan2, kSin, kCos, kLineSetPos, kSin, kCos, kLineSetPos,
                 kLineSetPos, kLineSetPos, kLineSetPos, kLineSetPos, kDiff, kLineSetPos, kJointDyn, kJointIslands});
    for (const u32 c : {kJointPrev, kJointDyn, kJointIslands}) f.stub(c);
    // Writes the point through r5 and returns the spline parameter in f1. 0.25 and 0.75 differ
    // from the 0.125 and 0.625 stored in kGround below, so a parameter that was written back can
    // be told from one left alone.
    f.stub(kCrossing, [this](rt::Cpu& c) {
      const f32* p = c.regs.gpr[3] == kJ9 ? a : b;
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, std::bit_cast<u32>(p[k]));
      c.regs.fpr[1].ps0 = c.regs.gpr[3] == kJ9 ? 0.25 : 0.75;
    });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    // Not a real sine: this and the cosine stub are linear formulas that differ for the angles
    // used, so swapped results show.
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(f32(c.regs.fpr[1].ps0 * 0.5)); });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(f32(1.0 - c.regs.fpr[1].ps0 * 0.25)); });
    f.stub(kLineSetPos, [this](rt::Cpu& c) {
      lines.push_back({c.regs.gpr[3], f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0), f32(c.regs.fpr[3].ps0),
                       f32(c.regs.fpr[4].ps0)});
    });
    f.stub(kDiff, [](rt::Cpu& c) {
      for (u32 k = 0; k < 12; k += 4) {
        const f32 x = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + k));
        const f32 y = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + k));
        rt::write32(c, c.regs.gpr[5] + k, std::bit_cast<u32>(fsubs(x, y)));
      }
    });
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0xDC, kJ5);
    f.set_u32(kGround + 0xE0, kJ9);
    f.set_u32(kJ5 + 0x18, kSplineB);
    f.set_u32(kJ9 + 0x18, kSplineA);
    f.set_f32(kGround + 0xD4, 0.125f);
    f.set_f32(kGround + 0xD8, 0.625f);
  }
  // The lists are cleared so that one test can run several bytes in turn. The parameters at 0xD4
  // and 0xD8 are not reset, so only the first run starts from the constructor's values.
  void run(u8 d0) {
    lines.clear();
    f.clear_calls();
    f.set_u8(kGround + 0xD0, d0);
    cpu.regs.gpr[3] = kGObj;
    f.call(kPlatform);
  }
  std::vector<u32> sites(u32 target) const { return testing::return_offsets(f, kPlatform, target); }
  void expect_line(const Line& got, const Line& want) {
    EXPECT_EQ(got.line, want.line);
    EXPECT_EQ(got.x1, want.x1) << want.line;
    EXPECT_EQ(got.y1, want.y1) << want.line;
    EXPECT_EQ(got.x2, want.x2) << want.line;
    EXPECT_EQ(got.y2, want.y2) << want.line;
  }
  Line middle() {
    const f32 dx = fsubs(b[0], a[0]), dy = fsubs(b[1], a[1]);
    const f32 lo = std::bit_cast<f32>(0x3EB33333u), hi = std::bit_cast<f32>(0x3F266666u);
    return {51, fmadds(lo, dx, a[0]), fmadds(lo, dy, a[1]), fmadds(hi, dx, a[0]), fmadds(hi, dy, a[1])};
  }
};

TEST_F(EllacrossPlatform, SearchesBothEndsAndKeepsTheirParameters) {
  run(0x80);
  const auto s = f.calls_to(kCrossing);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].arg(3), kJ9);
  EXPECT_EQ(s[0].arg(4), kSplineA);
  EXPECT_EQ(s[0].arg(5), s[0].sp + 0x28);
  EXPECT_EQ(s[0].farg(1), 0.625);
  EXPECT_EQ(s[1].arg(3), kJ5);
  EXPECT_EQ(s[1].arg(4), kSplineB);
  EXPECT_EQ(s[1].arg(5), s[1].sp + 0x1C);
  EXPECT_EQ(s[1].farg(1), 0.125);
  EXPECT_EQ(sites(kCrossing), (std::vector<u32>{4, 8}));
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, kGround + 0xD8)), 0.25f);
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, kGround + 0xD4)), 0.75f);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, kGround + 0xE4 + 4 * k)), a[k]) << k;
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(cpu, kGround + 0xF0 + 4 * k)), b[k]) << k;
  }
  // b's buffer is the first operand and a's the second, so the difference points from a to b, as
  // middle() assumes.
  const auto d = f.calls_to(kDiff).at(0);
  EXPECT_EQ(d.arg(3), d.sp + 0x1C);
  EXPECT_EQ(d.arg(4), d.sp + 0x28);
  EXPECT_EQ(d.arg(5), d.sp + 0x10);
  for (const u32 c : {kJointPrev, kJointDyn, kJointIslands}) EXPECT_EQ(f.calls_to(c).at(0).arg(3), 4u);
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target == kJointPrev || c.target == kJointDyn || c.target == kJointIslands || c.target == kDiff)
      order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kJointPrev, kDiff, kJointDyn, kJointIslands}));
}

TEST_F(EllacrossPlatform, FlatShapesForZeroAndThree) {
  // The shape sits in bits 0x30 of the byte: 0x80 gives 0 and 0xB0 gives 3, while 0xCF has all the
  // other bits set and still gives 0.
  for (const u8 d0 : {u8(0x80), u8(0xB0), u8(0xCF)}) {
    SCOPED_TRACE(int(d0));
    run(d0);
    ASSERT_EQ(lines.size(), 3u);
    expect_line(lines[0], {49, fsubs(a[0], 5.0f), a[1], a[0], a[1]});
    expect_line(lines[1], {53, b[0], b[1], fadds(5.0f, b[0]), b[1]});
    expect_line(lines[2], middle());
    EXPECT_TRUE(f.calls_to(kAtan2).empty());
    EXPECT_EQ(sites(kLineSetPos), (std::vector<u32>{52, 56, 64}));
  }
}

TEST_F(EllacrossPlatform, UprightShape) {
  run(0x90);
  ASSERT_EQ(lines.size(), 3u);
  expect_line(lines[0], {49, a[0], fadds(30.0f, a[1]), a[0], a[1]});
  expect_line(lines[1], {53, b[0], b[1], b[0], fadds(30.0f, b[1])});
  expect_line(lines[2], middle());
  EXPECT_EQ(sites(kLineSetPos), (std::vector<u32>{44, 48, 64}));
}

TEST_F(EllacrossPlatform, SlantedShape) {
  run(0xA0);
  const auto t = f.calls_to(kAtan2);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].farg(1), f64(fsubs(b[1], a[1])));
  EXPECT_EQ(t[0].farg(2), f64(fsubs(b[0], a[0])));
  const f32 pi = std::bit_cast<f32>(0x40490FDBu), tilt = std::bit_cast<f32>(0x3E860A92u);
  const f32 a1 = fsubs(fadds(pi, 0.5f), tilt), a2 = fadds(tilt, 0.5f);
  const auto s = f.calls_to(kSin), c = f.calls_to(kCos);
  ASSERT_EQ(s.size(), 2u);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(s[0].farg(1), f64(a1));
  EXPECT_EQ(c[0].farg(1), f64(a1));
  EXPECT_EQ(s[1].farg(1), f64(a2));
  EXPECT_EQ(c[1].farg(1), f64(a2));
  const f32 s1 = f32(f64(a1) * 0.5), c1 = f32(1.0 - f64(a1) * 0.25);
  const f32 s2 = f32(f64(a2) * 0.5), c2 = f32(1.0 - f64(a2) * 0.25);
  ASSERT_EQ(lines.size(), 3u);
  expect_line(lines[0], {49, fmadds(10.0f, c1, a[0]), fmadds(10.0f, s1, a[1]), a[0], a[1]});
  expect_line(lines[1], {53, b[0], b[1], fmadds(10.0f, c2, b[0]), fmadds(10.0f, s2, b[1])});
  expect_line(lines[2], middle());
  EXPECT_EQ(sites(kSin), (std::vector<u32>{20, 32}));
  EXPECT_EQ(sites(kCos), (std::vector<u32>{24, 36}));
  EXPECT_EQ(sites(kLineSetPos), (std::vector<u32>{28, 40, 64}));
  // The calls in the order of the steps.
  std::vector<u32> order;
  for (const auto& k : f.calls()) order.push_back(k.target);
  EXPECT_EQ(order, (std::vector<u32>{kCrossing, kCrossing, kJointPrev, kAtan2, kSin, kCos, kLineSetPos, kSin, kCos,
                                     kLineSetPos, kDiff, kLineSetPos, kJointDyn, kJointIslands}));
}

TEST_F(EllacrossPlatform, BothEndsAtOnePoint) {
  for (u32 k = 0; k < 3; ++k) b[k] = a[k];
  run(0xA0);
  const auto t = f.calls_to(kAtan2).at(0);
  EXPECT_EQ(t.farg(1), 0.0);
  EXPECT_EQ(t.farg(2), 0.0);
  expect_line(lines[2], {51, a[0], a[1], a[0], a[1]});
}

}  // namespace
}  // namespace korv::game::stage_grellacross_platform
