// Framing the subjects' rectangle into a target interest and eye: the guest
// calls on every path, the store order, the single-precision results against
// a reference built from the operations one by one, the distance limits and
// the half-angle assertions.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::sub37_tests {
namespace {

using testing::PortFixture;

// Runs the framing routine at kFrame on small scenes and compares its stores and calls with a
// model written in C++. set_up stubs the guest getters and tanf, writes the tuning block, the
// rectangle and the transform into guest memory and loads r3 and r4; reference then takes the same
// Scene and Tuning through host floats. Both sides draw on tan_of and the constants below, so
// expected and actual results move together when one of those changes. The first test compares
// bits, the second counts calls to the distance limits, and the third looks at the assertion
// calls.
constexpr u32 kFrame = 0x80029CF8;
constexpr u32 kOffset = 0x80224BF8;
constexpr u32 kInfoX24 = 0x80224AF8;
constexpr u32 kInfoX20 = 0x80224AE8;
constexpr u32 kPan = 0x80224AB0;
constexpr u32 kZoomRate = 0x80224AD8;
constexpr u32 kMaxDepth = 0x80224AC8;
constexpr u32 kLeft = 0x80224A54;
constexpr u32 kRight = 0x80224A68;
constexpr u32 kTop = 0x80224A80;
constexpr u32 kBottom = 0x80224A98;
constexpr u32 kTanf = 0x803261BC;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kTuning = 0x803BCCA0;
constexpr u32 kAspect = 0x803BCB98;
constexpr u32 kBounds = 0x80500000;
constexpr u32 kTransform = 0x80452C7C;

// Given as a bit pattern, so the factor that turns the degrees of fov and of the angle limits into
// radians is fixed to the last bit.
constexpr f32 kDeg = std::bit_cast<f32>(0x3C8EFA35u);

struct Scene {
  f32 x_min, y_min, x_max, y_max;
  f32 fov;
  f32 zoom_rate, max_depth;
};

// Each field is named after its byte offset from kTuning. t0c and t10 bound the vertical angle and
// t14 and t18 the horizontal one, in degrees; t1c and t20 are the weights for sizes below t24 and
// above t28.
struct Tuning {
  f32 t08 = 3.5f, t0c = 20.0f, t10 = -15.0f, t14 = 25.0f, t18 = -30.0f, t1c = 0.125f, t20 = 0.375f, t24 = 40.0f,
      t28 = 160.0f;
};

constexpr f32 kOffsetX = 7.25f, kOffsetY = -3.5f;
constexpr f32 kInfo24 = 0.3f, kInfo20 = 0.45f, kPanAngle = 0.05f, kAspectRatio = 1.3f;

// tanf's stand-in: slightly off the true tangent, so a result the port takes
// from elsewhere shows.
f32 tan_of(f32 x) { return std::tan(x) * 1.0009765625f; }

// Coordinates are kept as bit patterns, so the comparison is exact and would even tell -0 from +0.
// tan_args holds the tangent arguments in call order.
struct Result {
  u32 ix, iy, iz, px, py, pz;
  std::vector<f32> tan_args;
};

// The steps one operation at a time in single precision (fmaf rounds once).
Result reference(const Scene& s, const Tuning& t) {
  Result out;
  const f32 w = s.x_max - s.x_min, h = s.y_max - s.y_min;
  const f32 size = w > h ? w : h;
  f32 k;
  // Both comparisons are strict, so a size equal to t28 or t24 goes through the interpolation.
  // With the defaults 40 gives 0.125, 160 gives 0.375, and 80 gives 0.25 * 40 / 120 + 0.125, about
  // 0.208.
  if (size > t.t28) {
    k = t.t20;
  } else if (t.t24 > size) {
    k = t.t1c;
  } else {
    k = std::fmaf(t.t20 - t.t1c, (size - t.t24) / (t.t28 - t.t24), t.t1c);
  }
  // For y from 2 to 10 with k = 0.125, e is 5.5 + 13.5 = 19 and yc is 19 * 0.375 - 3.5 = 3.625.
  // The angle before clamping is then -(3.625 + 3.5) * 0.3, about -2.14 degrees.
  const f32 e = (s.y_min - kOffsetY) + (s.y_max - kOffsetY);
  const f32 yc = std::fmaf(e, 0.5f - k, kOffsetY);
  f32 v = -(kDeg * ((yc + t.t08) * kInfo24));
  // The angle has the opposite sign to the centre's distance from the offset: the rectangle far up
  // and right stops at t10 and t18, the one far down and left at t0c and t14.
  if (v > kDeg * t.t0c) v = kDeg * t.t0c;
  if (kDeg * t.t10 > v) v = kDeg * t.t10;
  const f32 p = v + kPanAngle;
  // The angle p splits the field of view unevenly: with fov 30 and p at 1 degree the two
  // half-angles are 16 and 14 degrees.
  const f32 up = std::fmaf(0.5f, kDeg * s.fov, p);
  const f32 dn = std::fmaf(0.5f, kDeg * s.fov, -p);
  const f32 tu = tan_of(up), td = tan_of(dn);
  const f32 dv = (s.y_max - s.y_min) / (tu + td);
  const f32 fy = dv * tan_of(p);
  // Without fy this is y_max - dv * tu, the height from which the upper ray meets y_max at
  // distance dv while the lower one meets y_min. The negation comes after the fused step has
  // rounded, so the two must stay separate.
  const f32 iy = fy + -std::fmaf(dv, tu, -s.y_max);
  const f32 mx = 0.5f * (s.x_min + s.x_max);
  f32 u = -(kDeg * ((mx - kOffsetX) * kInfo20));
  if (u > kDeg * t.t14) u = kDeg * t.t14;
  if (kDeg * t.t18 > u) u = kDeg * t.t18;
  // Here the angle is subtracted first and added second, the reverse of the vertical pair, and the
  // order in tan_args depends on it.
  const f32 l = std::fmaf(0.5f, kDeg * s.fov, -u);
  const f32 r = std::fmaf(0.5f, kDeg * s.fov, u);
  const f32 tl = kAspectRatio * tan_of(l), tr = kAspectRatio * tan_of(r);
  const f32 dh = (s.x_max - s.x_min) / (tl + tr);
  const f32 fx = kAspectRatio * (dh * tan_of(u));
  const f32 ix = -std::fmaf(dh, tl, -s.x_max) - fx;
  // The larger distance lets both height and width fit. Raising to zoom_rate comes before cutting
  // to max_depth, so with 900 and 300 the result is 300. A zero-size rectangle gives 0 here and
  // ends at zoom_rate.
  f32 d = dv > dh ? dv : dh;
  if (s.zoom_rate > d) d = s.zoom_rate;
  if (d > s.max_depth) d = s.max_depth;
  out.tan_args = {up, dn, p, l, r, u};
  out.ix = std::bit_cast<u32>(ix);
  out.iy = std::bit_cast<u32>(iy);
  out.iz = 0;
  // The eye is derived from the already rounded interest, so it can differ in the last bit from
  // x_max - dh * tl worked out directly.
  out.px = std::bit_cast<u32>(ix + fx);
  out.py = std::bit_cast<u32>(iy - fy);
  out.pz = std::bit_cast<u32>(0.0f + d);
  return out;
}

// The framing's calls as its guest code makes them, one bl each in the
// order of its steps, the distance limits last.
void plant_call_sites(PortFixture& f) {
  // The list covers the conditional calls too: four assertions and a second call to each distance
  // limit. A run that skips those branches logs fewer calls than there are sites.
  engine_smoke::plant_bl_calls(f, kFrame, {kOffset, kInfoX24, kPan,    kAssert,   kAssert,   kTanf,     kTanf,    kBottom,
                                        kTop,    kTanf,    kOffset, kInfoX20,  kAssert,   kAssert,   kTanf,    kTanf,
                                        kLeft,   kRight,   kTanf,   kZoomRate, kZoomRate, kMaxDepth, kMaxDepth});
}

void set_up(PortFixture& f, const Scene& s, const Tuning& t) {
  f.register_unit("vantor/cm/camera");
  plant_call_sites(f);
  auto ret = [&f](u32 addr, f32 v) { f.stub(addr, [v](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(v); }); };
  f.stub(kOffset, [](rt::Cpu& cpu) {
    const u32 p = cpu.regs.gpr[3];
    rt::write32(cpu, p, std::bit_cast<u32>(kOffsetX));
    rt::write32(cpu, p + 4, std::bit_cast<u32>(kOffsetY));
    rt::write32(cpu, p + 8, 0);
  });
  ret(kInfoX24, kInfo24);
  ret(kInfoX20, kInfo20);
  ret(kPan, kPanAngle);
  ret(kZoomRate, s.zoom_rate);
  ret(kMaxDepth, s.max_depth);
  // The model never uses these four getters, so their huge, inverted values would show if one of
  // them entered a stored result.
  ret(kLeft, 1e30f);
  ret(kRight, -1e30f);
  ret(kTop, 1e30f);
  ret(kBottom, -1e30f);
  f.stub(kTanf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(tan_of(f32(cpu.regs.fpr[1].ps0))); });
  f.stub(kAssert);
  const f32 tuning[] = {t.t08, t.t0c, t.t10, t.t14, t.t18, t.t1c, t.t20, t.t24, t.t28};
  for (u32 i = 0; i < 9; ++i) f.set_f32(kTuning + 0x08 + 4 * i, tuning[i]);
  f.set_f32(kAspect, kAspectRatio);
  f.set_f32(kBounds + 0x00, s.x_min);
  f.set_f32(kBounds + 0x04, s.y_min);
  f.set_f32(kBounds + 0x08, s.x_max);
  f.set_f32(kBounds + 0x0C, s.y_max);
  // Fills all 0x38 bytes with distinct signalling NaN patterns before fov is put in at +0x30, so a
  // result that used another old field of the transform would not match the reference.
  for (u32 i = 0; i < 14; ++i) f.set_u32(kTransform + 4 * i, 0x7F800001 + i);
  f.set_f32(kTransform + 0x30, s.fov);
  f.cpu().regs.gpr[3] = kBounds;
  f.cpu().regs.gpr[4] = kTransform;
}

struct FrameCase {
  const char* what;
  Scene scene;
  Tuning tuning;
};

TEST(Sub37FramingTransform, TargetsMatchTheStepsInSinglePrecision) {
  const FrameCase cases[] = {
      {"wide rectangle, small size", {-4.0f, 2.0f, 12.0f, 10.0f, 30.0f, 1.0f, 1e6f}, {}},
      {"tall rectangle between the size limits", {-20.0f, -10.0f, 30.0f, 70.0f, 38.5f, 1.0f, 1e6f}, {}},
      {"equal width and height", {0.0f, 0.0f, 50.0f, 50.0f, 30.0f, 1.0f, 1e6f}, {}},
      {"size at the lower limit interpolates", {0.0f, 0.0f, 40.0f, 10.0f, 30.0f, 1.0f, 1e6f}, {}},
      {"size at the upper limit interpolates", {0.0f, 0.0f, 160.0f, 10.0f, 30.0f, 1.0f, 1e6f}, {}},
      {"large rectangle, far off the offset: angles clamp", {200.0f, 300.0f, 500.0f, 420.0f, 30.0f, 1.0f, 1e6f}, {}},
      {"angles clamp at the lower limits", {-900.0f, -800.0f, -500.0f, -700.0f, 30.0f, 1.0f, 1e6f}, {}},
      {"the zoom rate is the lower limit", {-4.0f, 2.0f, 12.0f, 10.0f, 30.0f, 5000.0f, 1e6f}, {}},
      {"the maximum depth is the upper limit", {-200.0f, 2.0f, 212.0f, 10.0f, 30.0f, 1.0f, 45.5f}, {}},
      {"crossed limits: the maximum depth wins", {-4.0f, 2.0f, 12.0f, 10.0f, 30.0f, 900.0f, 300.0f}, {}},
      {"zero-size rectangle", {5.0f, 5.0f, 5.0f, 5.0f, 30.0f, 1.0f, 1e6f}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    set_up(f, c.scene, c.tuning);
    const auto log = f.call(kFrame);
    const Result want = reference(c.scene, c.tuning);

    std::vector<std::string> stores;
    for (const auto& text : testing::store_texts(log)) {
      // Each store text opens with the address as eight hex digits. The filter drops stores
      // outside the transform, such as those to the stack.
      const u32 addr = u32(std::stoul(text.substr(0, 8), nullptr, 16));
      if (addr >= kTransform && addr < kTransform + 0x38) stores.push_back(text);
    }
    // The order is part of the check: y of the interest is stored before x and z, and the eye
    // follows in x, y, z order.
    const std::vector<std::string> expected{
        fmt::format("{:08X}: {:08X}", kTransform + 0x10, want.iy),
        fmt::format("{:08X}: {:08X}", kTransform + 0x0C, want.ix),
        fmt::format("{:08X}: {:08X}", kTransform + 0x14, want.iz),
        fmt::format("{:08X}: {:08X}", kTransform + 0x24, want.px),
        fmt::format("{:08X}: {:08X}", kTransform + 0x28, want.py),
        fmt::format("{:08X}: {:08X}", kTransform + 0x2C, want.pz),
    };
    EXPECT_EQ(stores, expected);

    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    // These calls are the same for each scene in the table. The limit calls behind them vary in
    // number, so just the prefix is compared, with room for at least one call to each limit.
    std::vector<u32> head{kOffset, kInfoX24, kPan, kTanf, kTanf, kBottom, kTop, kTanf, kOffset, kInfoX20,
                          kTanf, kTanf, kLeft, kRight, kTanf};
    ASSERT_GE(order.size(), head.size() + 2);
    EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + head.size()), head);
    std::vector<f32> tan_args;
    for (const auto& call : f.calls_to(kTanf)) tan_args.push_back(f32(call.farg(1)));
    EXPECT_EQ(tan_args, want.tan_args);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    const auto offsets = f.calls_to(kOffset);
    ASSERT_EQ(offsets.size(), 2u);
    // The two offset queries write to different stack slots, which pins the 128-byte frame and the
    // place of both vectors in it.
    EXPECT_EQ(offsets[0].arg(3), testing::kStackTop - 128 + 0x24);
    EXPECT_EQ(offsets[1].arg(3), testing::kStackTop - 128 + 0x14);
  }
}

TEST(Sub37FramingTransform, CallsTheLimitsAgainOnlyWhenTheyApply) {
  struct LimitCase {
    const char* what;
    f32 zoom_rate, max_depth;
    size_t zoom_calls, depth_calls;
  };
  // This scene needs a distance of about 23. A limit is asked once for the comparison and a second
  // time when it applies, to fetch the value; the crossed row does both, since 900 replaces 23 and
  // then exceeds 300.
  const LimitCase cases[] = {
      {"inside both limits", 1.0f, 1e6f, 1, 1},
      {"below the zoom rate", 5000.0f, 1e6f, 2, 1},
      {"beyond the maximum depth", 1.0f, 2.0f, 1, 2},
      {"crossed", 900.0f, 300.0f, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    set_up(f, {-4.0f, 2.0f, 12.0f, 10.0f, 30.0f, c.zoom_rate, c.max_depth}, {});
    f.call(kFrame);
    EXPECT_EQ(f.calls_to(kZoomRate).size(), c.zoom_calls);
    EXPECT_EQ(f.calls_to(kMaxDepth).size(), c.depth_calls);
    const auto& calls = f.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().target, kMaxDepth) << "the depth limit comes last";
  }
}

TEST(Sub37FramingTransform, AssertsWhenAHalfAngleReachesNinetyDegrees) {
  // fov 200: every half-angle is above 90 degrees; the stand-in returns, so
  // all four assertions show with their lines and texts.
  PortFixture f;
  // Half of 200 is 100 degrees, and the two view angles shift that by less than 2 degrees, so both
  // pairs of half-angles stay above 90.
  set_up(f, {-4.0f, 2.0f, 12.0f, 10.0f, 200.0f, 1.0f, 1e6f}, {});
  f.call(kFrame);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 4u);
  const u32 lines[] = {1274, 1275, 1288, 1289};
  const u32 texts[] = {0x803BCBDC, 0x803BCBF8, 0x803BCC14, 0x803BCC30};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(asserts[i].arg(3), 0x803BCBD0u);
    EXPECT_EQ(asserts[i].arg(4), lines[i]);
    EXPECT_EQ(asserts[i].arg(5), texts[i]);
  }
  std::vector<u32> order;
  for (const auto& call : f.calls()) order.push_back(call.target);
  const std::vector<u32> head{kOffset, kInfoX24, kPan, kAssert, kAssert, kTanf, kTanf, kBottom, kTop, kTanf,
                              kOffset, kInfoX20, kAssert, kAssert, kTanf, kTanf, kLeft, kRight, kTanf};
  // Tangents just past 90 degrees are negative, so the distance falls below the zoom rate and that
  // getter is asked twice. The tail is left out here; the prefix shows each assertion pair ahead
  // of its two tangent calls.
  ASSERT_GE(order.size(), head.size());
  EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + head.size()), head);
}

}  // namespace
}  // namespace korv::game::sub37_tests
