// The stretch of the play plane the match camera shows: edge and centre x
// against a reference built from the operations one by one, the unusable
// directions and the edge rays that miss the plane.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub37_tests {
namespace {

using testing::PortFixture;

// This address must match the function start, because the planted bl words and the call under test
// both use it.
constexpr u32 kVisibleRange = 0x800307D0;
constexpr u32 kCosf = 0x80326240;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kInterest = 0x803686AC;
constexpr u32 kEyePosition = 0x80368784;
constexpr u32 kEyeVector = 0x8036885C;
constexpr u32 kFov = 0x80369BC8;
constexpr u32 kAspect = 0x80369C0C;
// Two pointers lead to the camera object: the word here holds kGObj, and the word at kGObj + 0x28
// holds kCObj. The test then expects kCObj in r3 of the three vector reads.
constexpr u32 kCameraGObj = 0x80452C68;
constexpr u32 kGObj = 0x80710000;
constexpr u32 kCObj = 0x80720000;
constexpr u32 kLeftOut = 0x80500000, kCentreOut = 0x80500010, kRightOut = 0x80500020;

constexpr f32 kDeg = std::bit_cast<f32>(0x3C8EFA35u);
// Bit patterns of one large finite single and its negative, which differ only in the sign bit.
// They stand in for an x when there is no crossing to compute.
constexpr u32 kBig = 0x7E7FFFFF, kMinusBig = 0xFE7FFFFF;

struct View {
  const char* what;
  f32 fov, aspect;
  f32 ex, ey, ez;
  f32 vx, vy, vz;
};

// sinf and cosf stand-ins slightly off the true values, so that a result
// computed without them shows.
f32 sin_of(f32 x) { return std::sin(x) * 1.0009765625f; }
f32 cos_of(f32 x) { return std::cos(x) * 0.9990234375f; }

// The three positions are held as the bits of singles, so a difference in the last bit or in the
// sign of a zero fails the comparison.
struct Expect {
  u32 result, left, centre, right;
};

// Gives ex - x * (ez / z), where the ray meets z = 0. The ray counts as meeting the plane only if
// its z is beyond 0.0001 and has the sign of vz, the reversed view z; otherwise the sign of x
// picks the limit. The fused multiply rounds once, which a separate product and difference would
// not.
u32 edge(f32 vz, f32 x, f32 z, f32 ex, f32 ez) {
  if (std::fabs(z) > 0.0001f && vz * z > 0.0f) return std::bit_cast<u32>(-std::fmaf(x, ez / z, -ex));
  return x > 0.0f ? kBig : kMinusBig;
}

// For the first view the half angle is 30 * 1.3333 / 2 = 20 degrees and the reversed direction is
// (0.07 to -0.07, -0.977 to 0.977). The centre is 12.5 + 0.07 * 180 / 0.977, about 25.4; turning
// by plus and minus the half angle gives about -38.9 on the left and 93.2 on the right.
Expect reference(const View& v) {
  const f32 small = std::bit_cast<f32>(0x38D1B717u);
  // Written as negated "greater than" so that a NaN is refused too, along with a component of
  // exactly 0.0001. The outputs are still set in that case, to the two limits and a zero centre.
  if (!(std::fabs(v.vx) > small) || !(std::fabs(v.vz) > small)) return {0, kMinusBig, 0, kBig};
  // The products round to single before the halving in double, and the order matters because the
  // argument of the sine is compared exactly.
  const f32 h = f32(0.5 * f64((kDeg * v.fov) * v.aspect));
  const f32 vx = v.vx * -1.0f, vz = v.vz * -1.0f;
  Expect out;
  out.result = 1;
  out.centre = std::bit_cast<u32>(-std::fmaf(vx, v.ez / vz, -v.ex));
  const f32 s = sin_of(h), c = cos_of(h);
  const f32 x1 = std::fmaf(vx, c, vz * s), z1 = std::fmaf(vz, c, -(vx * s));
  out.left = edge(vz, x1, z1, v.ex, v.ez);
  const f32 s2 = sin_of(-h), c2 = cos_of(-h);
  const f32 x2 = std::fmaf(vx, c2, vz * s2), z2 = std::fmaf(vz, c2, -(vx * s2));
  out.right = edge(vz, x2, z2, v.ex, v.ez);
  return out;
}

TEST(Sub37VisibleRange, EdgesAndCentreOnThePlayPlane) {
  const View views[] = {
      {"a match view, slightly from above", 30.0f, 1.3333334f, 12.5f, 40.0f, 180.0f, 0.07f, -0.2f, -0.977f},
      {"looking the other way along z", 45.0f, 1.2f, -8.0f, 3.0f, -90.0f, -0.3f, 0.0f, 0.95f},
      {"a wide view whose right ray misses the plane", 60.0f, 1.5f, 2.0f, 0.0f, 50.0f, 0.8f, 0.0f, -0.6f},
      {"a wide view whose left ray misses the plane", 60.0f, 1.5f, 2.0f, 0.0f, 50.0f, -0.8f, 0.0f, -0.6f},
      {"looking exactly along z", 30.0f, 1.3f, 1.0f, 2.0f, 100.0f, 0.0f, 0.0f, -1.0f},
      {"looking along x", 30.0f, 1.3f, 1.0f, 2.0f, 100.0f, 1.0f, 0.0f, 0.0f},
      {"an x component of exactly 0.0001", 30.0f, 1.3f, 1.0f, 2.0f, 100.0f, std::bit_cast<f32>(0xB8D1B717u), 0.0f,
       -1.0f},
      {"a NaN direction", 30.0f, 1.3f, 1.0f, 2.0f, 100.0f, std::nanf(""), 0.0f, -1.0f},
  };
  for (const auto& v : views) {
    SCOPED_TRACE(v.what);
    PortFixture f;
    f.register_unit("vantor/cm/camera");
    // The guest's calls, one bl each: the camera reads, then a sine and a
    // cosine for each of the two edges.
    engine_smoke::plant_bl_calls(f, kVisibleRange,
                              {kAspect, kFov, kEyePosition, kEyeVector, kInterest, kSinf, kCosf, kSinf, kCosf});
    f.set_u32(kCameraGObj, kGObj);
    f.set_u32(kGObj + 0x28, kCObj);
    auto vec = [](u32 addr_reg_value, rt::Cpu& cpu, f32 x, f32 y, f32 z) {
      rt::write32(cpu, addr_reg_value, std::bit_cast<u32>(x));
      rt::write32(cpu, addr_reg_value + 4, std::bit_cast<u32>(y));
      rt::write32(cpu, addr_reg_value + 8, std::bit_cast<u32>(z));
    };
    f.stub(kAspect, [&v](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = v.aspect; });
    f.stub(kFov, [&v](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = v.fov; });
    f.stub(kEyePosition, [&](rt::Cpu& cpu) { vec(cpu.regs.gpr[4], cpu, v.ex, v.ey, v.ez); });
    f.stub(kEyeVector, [&](rt::Cpu& cpu) { vec(cpu.regs.gpr[4], cpu, v.vx, v.vy, v.vz); });
    // The interest point is read but must not affect the result; values this large would show in
    // the outputs if it did.
    f.stub(kInterest, [&](rt::Cpu& cpu) { vec(cpu.regs.gpr[4], cpu, 1e9f, 1e9f, 1e9f); });
    f.stub(kSinf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = sin_of(f32(cpu.regs.fpr[1].ps0)); });
    f.stub(kCosf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = cos_of(f32(cpu.regs.fpr[1].ps0)); });
    // A filler in each output makes one that is left unwritten fail, also when the direction is
    // refused.
    for (u32 out : {kLeftOut, kCentreOut, kRightOut}) f.set_u32(out, 0x5A5A5A5A);
    f.cpu().regs.gpr[3] = kLeftOut;
    f.cpu().regs.gpr[4] = kCentreOut;
    f.cpu().regs.gpr[5] = kRightOut;
    f.call(kVisibleRange);
    const Expect want = reference(v);
    EXPECT_EQ(f.cpu().regs.gpr[3], want.result);
    EXPECT_EQ(rt::read32(f.cpu(), kLeftOut), want.left) << "left";
    EXPECT_EQ(rt::read32(f.cpu(), kCentreOut), want.centre) << "centre";
    EXPECT_EQ(rt::read32(f.cpu(), kRightOut), want.right) << "right";

    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    std::vector<u32> expected{kAspect, kFov, kEyePosition, kEyeVector, kInterest};
    // A refused direction returns after the five camera reads, so no sine or cosine may be
    // recorded.
    if (want.result) expected.insert(expected.end(), {kSinf, kCosf, kSinf, kCosf});
    EXPECT_EQ(order, expected);
    const u32 sp = testing::kStackTop - 128;
    // Frame slots in call order: eye position at 48, eye vector at 72, interest at 60.
    const std::vector<u32> locals{sp + 48, sp + 72, sp + 60};
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(f.calls()[2 + i].arg(3), kCObj);
      EXPECT_EQ(f.calls()[2 + i].arg(4), locals[i]);
    }
    if (want.result) {
      const f32 h = f32(0.5 * f64((kDeg * v.fov) * v.aspect));
      EXPECT_EQ(f32(f.calls()[5].farg(1)), h);
      EXPECT_EQ(f32(f.calls()[7].farg(1)), -h);
      // The vector slot at sp + 72 holds the negated x afterwards and sp + 80 the negated z, since
      // the port overwrites the values it read.
      EXPECT_EQ(rt::read32(f.cpu(), sp + 72), std::bit_cast<u32>(v.vx * -1.0f)) << "reversed in place";
      EXPECT_EQ(rt::read32(f.cpu(), sp + 80), std::bit_cast<u32>(v.vz * -1.0f));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub37_tests
