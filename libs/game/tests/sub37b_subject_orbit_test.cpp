// The two subject-orbit camera modes: which frames orbit the followed
// fighter and which fall back to the standard framing, and the orbit itself
// (the interest shifted sideways or on the bone, the fitted distance, the
// angles as stored or clamped to the stage's limits, the eased view).
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <vector>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

constexpr u32 kShiftedOrbit = 0x8002D318;
constexpr u32 kLimitedOrbit = 0x8002D85C;
constexpr u32 kCosf = 0x80326240;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kGather = 0x8002958C;
constexpr u32 kEntity = 0x80670000;
constexpr u32 kBox = 0x80672000;
constexpr u32 kGetP1Fighter = 0x801C57A4, kGetPos = 0x80086644;
constexpr u32 kSmoothAt = 0x80224B28;

// The framing fallback's calls in guest order (its fighter test never gets
// past the depth-hold flag here).
const std::initializer_list<u32> kFramingCalls = {
    0x80030DF8, 0x800293E0, 0x8002B0E0, kGather,    0x80029BC4, 0x80030AF8, kGetP1Fighter, kGetPos,
    0x80029CF8, 0x8002A768, kGather,    0x80029BC4, 0x80030AF8, kGetP1Fighter, kGetPos,   0x80029CF8,
    0x8002A768, kSqrtf,     0x8002B1F8, kSmoothAt,  0x80029AAC, kSmoothAt,  0x80029C88,    kSmoothAt,
    0x80029AAC, kSmoothAt,  0x80029C88, 0x8002A28C, 0x8002A0C0, kLeft,      kRight};

// One bl per call site, in the order of the function's steps.
void plant(PortFixture& f, u32 function, std::initializer_list<u32> head) {
  std::vector<u32> all(head);
  all.insert(all.end(), kFramingCalls.begin(), kFramingCalls.end());
  plant_calls(f, function, all);
}

constexpr f32 kShift = 0.375f, kFovToAngle = 0.0087f, kSizeScale = 2.5f, kDefault = 777.0f;
// The two depth limits differ, so a function reading the other one's limit fails: the limited
// orbit must accept a depth of 59 and the shifted orbit must refuse 40.
constexpr f32 kDepthLimit = 40.0f, kPlane = 60.0f;

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

// Stand-ins: cosf(x) = x + 0.5, sinf(x) = x + 0.25, tanf(x) = x + 1 (single).
f32 cos_of(f32 x) { return f32(ppc::fadds(x, 0.5)); }
// The offsets differ, so a cosine taken for a sine changes the result: at -0.5 the cosine gives 0
// and the sine -0.25.
f32 sin_of(f32 x) { return f32(ppc::fadds(x, 0.25)); }
f32 tan_of(f32 x) { return f32(ppc::fadds(x, 1.0)); }

// One setup for both functions. framed and outside are the raw answers of the framing test and of
// the side test, and z is the depth of the followed bone. The stored values give a box of size 8,
// a view that isn't yet at its target and a field of view of 40 heading for 48.
struct Orbit {
  PortFixture f;
  Orbit(bool entity, bool sleeping, bool box, u32 framed, u32 outside, f32 z) {
    register_camera(f);
    f.stub(kGetEntity, [entity](rt::Cpu& cpu) { cpu.regs.gpr[3] = entity ? kEntity : 0; });
    returns_r3(f, kIsSleeping, sleeping ? 1 : 0);
    returns_r3(f, kGetCameraSubject, box ? kBox : 0);
    returns_r3(f, kCounts, framed);
    returns_r3(f, kSideBits, outside);
    f.stub(kCosf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = cos_of(f32(cpu.regs.fpr[1].ps0)); });
    f.stub(kSinf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = sin_of(f32(cpu.regs.fpr[1].ps0)); });
    f.stub(kTanf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = tan_of(f32(cpu.regs.fpr[1].ps0)); });
    // The framing fallback's callees, so that path B runs through.
    for (u32 a : {0x80030DF8u, 0x800293E0u, 0x8002B0E0u, kGather, 0x80029BC4u, 0x80029CF8u, 0x8002A768u,
                  0x8002B1F8u, 0x80029AACu, 0x80029C88u, 0x8002A28Cu, 0x8002A0C0u, kSqrtf})
      f.stub(a);
    returns_r3(f, 0x80030AF8, 0);
    f.stub(kGetP1Fighter);
    f.stub(kGetPos);
    plant(f, kShiftedOrbit,
          {kGetEntity, kIsSleeping, kGetCameraSubject, kCounts, kSideBits, 0x80030DF8, kGetEntity, kGetCameraSubject,
           kCosf, kSinf, kGetEntity, kGetCameraSubject, kTanf, kCosf, kSinf, kSinf, kCosf});
    plant(f, kLimitedOrbit,
          {kGetEntity, kGetCameraSubject, kSideBits, 0x80030DF8, kGetEntity, kGetCameraSubject, kGetEntity,
           kGetCameraSubject, kTanf, kAngleUp, kAngleUp, kAngleDown, kAngleDown, kAngleLeft, kAngleLeft, kAngleRight,
           kAngleRight, kCosf, kSinf, kSinf, kCosf});
    returns_f1(f, kTrackSmooth, 0.5f);
    stage_bounds(f, -100.0f, 100.0f, 50.0f, -50.0f);
    // The lower limits are supplied as positive numbers and used negated, so pitch may run from
    // -0.2 to 0.3 and yaw from -0.6 to 0.7.
    returns_f1(f, kAngleUp, 0.3f);
    returns_f1(f, kAngleDown, 0.2f);
    returns_f1(f, kAngleLeft, 0.7f);
    returns_f1(f, kAngleRight, 0.6f);
    f.set_f32(0x804D7E14, 0.0f);
    f.set_f32(0x804D7E4C, kDepthLimit);
    f.set_f32(0x804D7E70, kPlane);
    f.set_f32(0x804D7E30, kShift);
    f.set_f32(0x804D7E60, kFovToAngle);
    f.set_f32(0x804D7EA8, kSizeScale);
    f.set_f32(0x804D7E5C, kDefault);
    f.set_f32(0x804D7E04, 1.0f);
    f.set_u32(0x804D7E20, 0x43300000);
    f.set_u32(0x804D7E24, 0x80000000);
    // The first factor eases the interest and the second the eye; 48 is the target field of view
    // and 0.5 its own easing factor.
    f.set_f32(kTuning + 0x64, 0.25f);
    f.set_f32(kTuning + 0x68, 0.125f);
    f.set_f32(kTuning + 0x6C, 48.0f);
    f.set_f32(kTuning + 0x70, 0.5f);
    put_vec(f, kBox + 0x1C, 12.0f, 34.0f, z);
    f.set_f32(kBox + 0x3C, 8.0f);
    put_vec(f, kMain + 0x00, 1.0f, 2.0f, 3.0f);
    put_vec(f, kMain + 0x18, 4.0f, 5.0f, 6.0f);
    f.set_f32(kMain + 0x30, 40.0f);
    // Slot 2 is one with a size, so the distance is fitted to the box. The two angles after it are
    // pitch and yaw.
    f.set_u8(cam(0x2C4), 2);
    f.set_f32(cam(0x2C8), 0.125f);
    f.set_f32(cam(0x2CC), -0.5f);
  }
  // The fallback calls kGather and the orbit doesn't, so a run without that call is taken as an
  // orbit.
  bool orbited() { return f.calls_to(kGather).empty(); }
};

// An orbit needs all of the conditions at once. The framing answer must be exactly 0, hence the
// cases with 2 and with just the sign bit, and the depth without its sign must be strictly below
// 40; a NaN compares false and so falls back.
TEST(Sub37bShiftedOrbit, WhichFramesOrbit) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const struct {
    const char* what;
    bool entity, sleeping, box;
    u32 framed, outside;
    f32 z;
    bool orbit;
  } cases[] = {
      {"a fighter in frame near the plane", true, false, true, 0, 0, 10.0f, true},
      {"a negative depth within the limit", true, false, true, 0, 0, -39.0f, true},
      {"no fighter", false, false, true, 0, 0, 10.0f, false},
      {"asleep", true, true, true, 0, 0, 10.0f, false},
      {"no subject", true, false, false, 0, 0, 10.0f, false},
      {"the framing test answers nonzero", true, false, true, 1, 0, 10.0f, false},
      {"the framing test answers 2", true, false, true, 2, 0, 10.0f, false},
      {"the framing test answers the sign bit", true, false, true, 0x80000000, 0, 10.0f, false},
      {"outside the camera bounds", true, false, true, 0, 4, 10.0f, false},
      {"exactly the depth limit", true, false, true, 0, 0, 40.0f, false},
      {"a NaN depth", true, false, true, 0, 0, nan, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Orbit o(c.entity, c.sleeping, c.box, c.framed, c.outside, c.z);
    o.f.call(kShiftedOrbit);
    EXPECT_EQ(o.orbited(), c.orbit);
    if (c.sleeping) {
      // The sleep test comes before the subject is fetched.
      EXPECT_TRUE(o.f.calls_to(kGetCameraSubject).empty());
    }
    if (c.orbit) {
      EXPECT_EQ(o.f.calls_to(kCounts).size(), 1u) << "the framing test once, for the followed box";
    }
  }
}

// With pitch 0.125 and yaw -0.5 the shift is 0.375 * 8 = 3. The replaced cosine of the yaw is 0
// and its sine -0.25, so the interest target becomes 12, 34 and 10 - 0.75 = 9.25.
TEST(Sub37bShiftedOrbit, OrbitsWithTheInterestShiftedSideways) {
  Orbit o(true, false, true, 0, 0, 10.0f);
  o.f.call(kShiftedOrbit);
  ASSERT_TRUE(o.orbited());
  const f32 r = f32(ppc::fmuls(kShift, 8.0f));
  std::array<f32, 3> ti{f32(ppc::fnmsubs(r, cos_of(-0.5f), 12.0f)), 34.0f, f32(ppc::fmadds(r, sin_of(-0.5f), 10.0f))};
  EXPECT_EQ(vec(o.f, kMain + 0x0C), ti);
  const f32 fov = f32(ppc::fmadds(ppc::fsubs(48.0f, 40.0f), 0.5f, 40.0f));
  EXPECT_EQ(single(o.f, kMain + 0x34), 48.0f);
  EXPECT_EQ(single(o.f, kMain + 0x30), fov);
  // The distance is fitted to the target field of view, 48, not to the eased 44: 20 /
  // tan_of(0.4176) is about 14.1.
  const f32 d = f32(ppc::fdivs(ppc::fmuls(kSizeScale, 8.0f), tan_of(f32(ppc::fmuls(kFovToAngle, 48.0f)))));
  // Pitch splits the distance: the cosine part is spread over x and z by the yaw, and the sine
  // part is added to y.
  const f32 h = f32(ppc::fmuls(d, cos_of(0.125f)));
  const std::array<f32, 3> te{f32(ppc::fmadds(h, sin_of(-0.5f), ti[0])), f32(ppc::fmadds(d, sin_of(0.125f), ti[1])),
                              f32(ppc::fmadds(h, cos_of(-0.5f), ti[2]))};
  EXPECT_EQ(vec(o.f, kMain + 0x24), te);
  // The current view moves only part of the way: the interest covers a quarter of the distance to
  // its target and the eye an eighth, so the interest's x goes from 1 to 3.75.
  const std::array<f32, 3> i0{1, 2, 3}, e0{4, 5, 6};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(single(o.f, kMain + 4 * k), f32(ppc::fmadds(ppc::fsubs(ti[k], i0[k]), 0.25f, i0[k]))) << k;
    EXPECT_EQ(single(o.f, kMain + 0x18 + 4 * k), f32(ppc::fmadds(ppc::fsubs(te[k], e0[k]), 0.125f, e0[k]))) << k;
  }
  // Order and arguments are both recorded: the first pair gives the sideways shift from the yaw,
  // the other four give the eye.
  std::vector<f64> trig;
  std::vector<u32> order;
  for (const auto& c : o.f.calls())
    if (c.target == kCosf || c.target == kSinf) {
      order.push_back(c.target);
      trig.push_back(c.farg(1));
    }
  EXPECT_EQ(order, (std::vector<u32>{kCosf, kSinf, kCosf, kSinf, kSinf, kCosf}));
  EXPECT_EQ(trig, (std::vector<f64>{-0.5, -0.5, 0.125, -0.5, 0.125, -0.5}));
  EXPECT_EQ(single(o.f, cam(0x2C8)), 0.125f) << "the angles are not written";
  EXPECT_EQ(single(o.f, cam(0x2CC)), -0.5f);
}

// For these slot values no tangent is taken and the distance is 777, which shows in the eye's
// height: 34 + 777 * 0.375 = 325.375.
TEST(Sub37bShiftedOrbit, TheDefaultDistanceForSlotsWithoutASize) {
  for (u8 slot : {u8(10), u8(11), u8(6), u8(0xFF)}) {
    SCOPED_TRACE(slot);
    Orbit o(true, false, true, 0, 0, 10.0f);
    o.f.set_u8(cam(0x2C4), slot);
    o.f.call(kShiftedOrbit);
    ASSERT_TRUE(o.orbited());
    EXPECT_TRUE(o.f.calls_to(kTanf).empty());
    const f32 ti_y = 34.0f;
    EXPECT_EQ(single(o.f, kMain + 0x28), f32(ppc::fmadds(kDefault, sin_of(0.125f), ti_y)));
  }
}

// Each case has the fighter asleep and a framing answer of 1, either of which stops the shifted
// orbit, so an orbit here means that neither counts.
TEST(Sub37bLimitedOrbit, WhichFramesOrbit) {
  const struct {
    const char* what;
    bool entity, box;
    u32 outside;
    f32 z;
    bool orbit;
  } cases[] = {
      {"a fighter near the plane", true, true, 0, 59.0f, true},
      {"exactly the plane depth", true, true, 0, 60.0f, false},
      {"no fighter", false, true, 0, 10.0f, false},
      {"no subject", true, false, 0, 10.0f, false},
      {"outside the bounds", true, true, 1, 10.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Orbit o(c.entity, true, c.box, 1, c.outside, c.z);
    o.f.call(kLimitedOrbit);
    EXPECT_EQ(o.orbited(), c.orbit);
    EXPECT_TRUE(o.f.calls_to(kIsSleeping).empty()) << "no sleep test here";
    if (c.orbit) {
      EXPECT_TRUE(o.f.calls_to(kCounts).empty()) << "no framing test on the orbit path";
    }
  }
}

// The upper limit is tested first and fetched again when it has to be stored, in which case the
// lower limit isn't looked at: pitch 0.5 gives two kAngleUp calls and no kAngleDown call. Below
// the range there is one upper fetch for the test and two lower ones.
TEST(Sub37bLimitedOrbit, ClampsTheAnglesToTheStageLimits) {
  const struct {
    const char* what;
    f32 pitch, yaw, pitch_after, yaw_after;
    u32 up_calls, down_calls, left_calls, right_calls;
  } cases[] = {
      {"within the limits", 0.125f, -0.5f, 0.125f, -0.5f, 1, 1, 1, 1},
      {"above both upper limits", 0.5f, 0.9f, 0.3f, 0.7f, 2, 0, 2, 0},
      {"below both lower limits", -0.25f, -0.75f, -0.2f, -0.6f, 1, 2, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Orbit o(true, false, true, 1, 0, 10.0f);
    o.f.set_f32(cam(0x2C8), c.pitch);
    o.f.set_f32(cam(0x2CC), c.yaw);
    o.f.call(kLimitedOrbit);
    ASSERT_TRUE(o.orbited());
    // The clamped angles are written back to the camera, which the shifted orbit doesn't do.
    EXPECT_EQ(single(o.f, cam(0x2C8)), c.pitch_after);
    EXPECT_EQ(single(o.f, cam(0x2CC)), c.yaw_after);
    EXPECT_EQ(o.f.calls_to(kAngleUp).size(), c.up_calls);
    EXPECT_EQ(o.f.calls_to(kAngleDown).size(), c.down_calls);
    EXPECT_EQ(o.f.calls_to(kAngleLeft).size(), c.left_calls);
    EXPECT_EQ(o.f.calls_to(kAngleRight).size(), c.right_calls);
    const std::array<f32, 3> ti{12.0f, 34.0f, 10.0f};
    EXPECT_EQ(vec(o.f, kMain + 0x0C), ti) << "the interest target is the bone itself";
    // The eye target uses the angles after clamping, so the clamp has to come before the
    // trigonometry.
    const f32 d = f32(ppc::fdivs(ppc::fmuls(kSizeScale, 8.0f), tan_of(f32(ppc::fmuls(kFovToAngle, 48.0f)))));
    const f32 h = f32(ppc::fmuls(d, cos_of(c.pitch_after)));
    const std::array<f32, 3> te{f32(ppc::fmadds(h, sin_of(c.yaw_after), ti[0])),
                                f32(ppc::fmadds(d, sin_of(c.pitch_after), ti[1])),
                                f32(ppc::fmadds(h, cos_of(c.yaw_after), ti[2]))};
    EXPECT_EQ(vec(o.f, kMain + 0x24), te);
  }
}

}  // namespace
}  // namespace korv::game::sub37b
