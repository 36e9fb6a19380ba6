// The single-player zoom: the second stick moves the factor, a release holds
// it and then lets it drift, the limits clamp it; the factor then pulls the
// main transform's targets toward player 1's fighter (or slot 1's, for one
// character).
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// Covers two routines that share the zoom factor: one updates it from the stick, the other applies
// it to the main transform. For the input, a table sets stick, hold count, factor and limits, and
// one call must leave the expected count and factor. For the application, the Apply fixture builds
// two fighters and the targets, and pulled() computes the expected result separately. Both use the
// base distance: the input is off unless it is above 0, and the application scales it to place the
// eye.
constexpr u32 kZoomInput = 0x8002B0E0;
constexpr u32 kZoomApply = 0x8002B1F8;
constexpr u32 kIs1P = 0x8016B41C;
constexpr u32 kGetPadPort = 0x8003345C;
constexpr u32 kPadStatus = 0x804C20BC;

constexpr f32 kRate = 0.0371f, kMax = 1.75f, kMin = 0.3f, kDrift = -0.43f;

struct ZoomCase {
  const char* what;
  u32 one_player;
  f32 distance;
  f32 stick;
  i16 hold;
  f32 hold_time;
  f32 factor;
  f32 min;
  i16 hold_after;
  f32 factor_after;
};

TEST(Sub37bZoomInput, StickHoldDriftAndLimits) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The new factor is factor - v * kRate, rounded once as a fused operation; a separate multiply
  // and subtract could differ in the last bit. With v -0.9 and factor 1.0 it is about 1.0334, so
  // pushing down raises the factor, and the negative drift raises it too.
  const auto pushed = [](f32 v, f32 factor) { return std::bit_cast<f32>(ppc::stfs_bits(ppc::fnmsubs(v, kRate, factor))); };
  // A stick counts as released only strictly between -0.85 and 0.85, so NaN falls on the pushed
  // side. A push reloads the hold count from the truncated hold time: 45.9 gives 45, and 1e10
  // saturates to 0x7FFFFFFF, whose low half is -1. On release a positive count drops by one
  // without a move; zero or negative drifts at once. In the last case 0.967 is raised to 2.0 and
  // stays there although the largest factor is 1.75.
  const ZoomCase cases[] = {
      {"pushed down", 1, 400.0f, -0.9f, 3, 45.9f, 1.0f, kMin, 45, pushed(-0.9f, 1.0f)},
      {"exactly 0.85 counts as pushed", 1, 400.0f, 0.85f, 0, 20.0f, 1.0f, kMin, 20, pushed(0.85f, 1.0f)},
      {"exactly -0.85 counts as pushed", 1, 400.0f, -0.85f, 0, 20.0f, 1.0f, kMin, 20, pushed(-0.85f, 1.0f)},
      {"a NaN stick counts as pushed", 1, 400.0f, nan, 0, 20.0f, 1.0f, kMin, 20, pushed(nan, 1.0f)},
      {"a huge hold time saturates", 1, 400.0f, 0.9f, 0, 1e10f, 1.0f, kMin, -1, pushed(0.9f, 1.0f)},
      {"a NaN hold time gives 0", 1, 400.0f, 0.9f, 0, nan, 1.0f, kMin, 0, pushed(0.9f, 1.0f)},
      {"released while held: count down, no move", 1, 400.0f, 0.2f, 1, 20.0f, 1.1f, kMin, 0, 1.1f},
      {"released, hold over: drift", 1, 400.0f, 0.2f, 0, 20.0f, 1.1f, kMin, 0, pushed(kDrift, 1.1f)},
      {"released, negative hold: drift", 1, 400.0f, -0.84f, -5, 20.0f, 1.1f, kMin, -5, pushed(kDrift, 1.1f)},
      {"clamped to the largest factor", 1, 400.0f, -0.9f, 0, 20.0f, 1.749f, kMin, 20, kMax},
      {"clamped to the smallest factor", 1, 400.0f, 0.9f, 0, 20.0f, 0.301f, kMin, 20, kMin},
      {"the smallest limit first, also above the largest", 1, 400.0f, 0.9f, 0, 20.0f, 1.0f, 2.0f, 20, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    returns_r3(f, kIs1P, c.one_player);
    // Only the low byte of the returned port counts: 0xFFFFFF02 selects port 2, whose entry starts
    // at 68 * 2. Port 0 gets a centred stick, so reading the wrong entry would look like a
    // release.
    returns_r3(f, kGetPadPort, 0xFFFFFF02);
    f.set_f32(kPadStatus + 68 * 2 + 0x2C, c.stick);
    f.set_f32(kPadStatus + 0x2C, 0.0f);
    f.set_f32(cam(camera::zoom_base_distance), c.distance);
    f.set_u16(cam(0x2BA), u16(c.hold));
    f.set_f32(cam(camera::zoom_factor), c.factor);
    f.set_f32(kTuning + 0xD4, kRate);
    f.set_f32(kTuning + 0xD8, kMax);
    f.set_f32(kTuning + 0xDC, c.min);
    f.set_f32(kTuning + 0xE0, c.hold_time);
    f.set_f32(kTuning + 0xE4, kDrift);
    f.call(kZoomInput);
    EXPECT_EQ(i16(rt::read16(f.cpu(), cam(0x2BA))), c.hold_after);
    // Compared as bits, because a NaN factor would not equal itself.
    EXPECT_EQ(word(f, cam(camera::zoom_factor)), std::bit_cast<u32>(c.factor_after));
    EXPECT_EQ(f.calls_to(kGetPadPort).at(0).arg(3), 0u);
  }
}

TEST(Sub37bZoomInput, OffOutsideOnePlayerOrWithoutADistance) {
  const struct {
    u32 one_player;
    f32 distance;
    bool asks_pad;
  } cases[] = {{0, 400.0f, false}, {1, 0.0f, false}, {1, -1.0f, false}, {1, std::numeric_limits<f32>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    PortFixture f;
    register_camera(f);
    returns_r3(f, kIs1P, c.one_player);
    returns_r3(f, kGetPadPort, 0);
    f.set_f32(cam(camera::zoom_base_distance), c.distance);
    f.set_f32(kPadStatus + 0x2C, 0.95f);
    const auto log = f.call(kZoomInput);
    EXPECT_EQ(f.calls_to(kGetPadPort).size(), 0u);
    // The stick is pushed, so a missed early exit would store to the camera. Stores into the
    // routine's own 32-byte frame are allowed.
    for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 32) << std::hex << e.addr;
  }
}

constexpr u32 kEntity0 = 0x80670000, kEntity1 = 0x80671000;
constexpr u32 kBox0 = 0x80672000, kBox1 = 0x80673000;

struct Apply {
  PortFixture f;
  Apply(f32 factor, bool slot0_ok, u32 slot1_character) {
    register_camera(f);
    vector_helpers(f);
    f.set_f32(cam(camera::zoom_factor), factor);
    f.set_f32(cam(camera::zoom_base_distance), 250.0f);
    put_vec(f, kBox0 + 0x1C, 10.0f, 20.0f, 0.0f);
    put_vec(f, kBox1 + 0x1C, -30.0f, 5.0f, 0.0f);
    put_vec(f, kMain + 0x0C, 40.0f, 60.0f, 2.0f);
    put_vec(f, kMain + 0x24, 40.0f, 100.0f, 300.0f);
    // The stubs answer by argument, slot to entity and entity to subject, so the positions reached
    // depend on which slot the routine asks for.
    f.stub(kGetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? kEntity0 : kEntity1; });
    f.stub(kGetCameraSubject, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kEntity0 ? kBox0 : kBox1; });
    returns_r3(f, kCounts, 1);
    returns_r3(f, kSideBits, 0);
    returns_r3(f, kIsDead, slot0_ok ? 0 : 1);
    returns_r3(f, kGetPlayerCharacter, slot1_character);
    f.cpu().regs.gpr[3] = kMain;
  }
};

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

// The interest offset from the fighter shrinks by the factor squared, while the eye distance
// scales with the factor itself. For 0.5 and a fighter at (10, 20, 0), the interest becomes (17.5,
// 30, 0.5) and the eye sits 125 from it. The eye direction is taken from the new interest, and the
// division comes before the scaling; results are compared exactly, so the order of operations
// matters.
std::pair<std::array<f32, 3>, std::array<f32, 3>> pulled(f32 c, std::array<f32, 3> p) {
  const std::array<f32, 3> ti{40.0f, 60.0f, 2.0f}, tp{40.0f, 100.0f, 300.0f};
  const f32 q = c * c;
  std::array<f32, 3> ni, np, v;
  for (u32 i = 0; i < 3; ++i) ni[i] = (ti[i] - p[i]) * q + p[i];
  for (u32 i = 0; i < 3; ++i) v[i] = tp[i] - ni[i];
  const f32 len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const f32 s = 250.0f * c;
  for (u32 i = 0; i < 3; ++i) np[i] = (v[i] / len) * s + ni[i];
  return {ni, np};
}

TEST(Sub37bZoomApply, AFactorOfOneChangesNothing) {
  Apply a(1.0f, true, 0);
  // A factor of 1 leaves before any helper is called, with at most one store.
  EXPECT_TRUE(a.f.call(kZoomApply).size() <= 1u);
  EXPECT_TRUE(a.f.calls().empty());
}

TEST(Sub37bZoomApply, PullsTheTargetsTowardPlayerOne) {
  Apply a(0.5f, true, 0);
  a.f.call(kZoomApply);
  const auto [ti, tp] = pulled(0.5f, {10.0f, 20.0f, 0.0f});
  EXPECT_EQ(vec(a.f, kMain + 0x0C), ti);
  EXPECT_EQ(vec(a.f, kMain + 0x24), tp);
  EXPECT_EQ(a.f.calls_to(kSideBits).at(0).arg(3), kBox0 + 0x1C);
  EXPECT_EQ(a.f.calls_to(kSideBits).at(0).arg(4), 0u);
  EXPECT_EQ(a.f.calls_to(kCounts).at(0).arg(3), kBox0);
  EXPECT_EQ(a.f.calls_to(kIsDead).at(0).arg(3), kEntity0);
  EXPECT_TRUE(a.f.calls_to(kGetPlayerCharacter).empty());
  const u32 sp = testing::kStackTop - 48;
  EXPECT_EQ(a.f.calls_to(kVectorDiff).at(0).arg(5), sp + 0x0C);
  EXPECT_EQ(a.f.calls_to(kVectorDiff).at(0).arg(3), kMain + 0x0C);
  EXPECT_EQ(a.f.calls_to(kVectorDiff).at(1).arg(3), kMain + 0x24);
  // The second difference reads the interest from the transform, so the pulled interest must
  // already be stored there.
  EXPECT_EQ(a.f.calls_to(kVectorDiff).at(1).arg(4), kMain + 0x0C);
}

// Slot 0 is reported dead in both halves. Character 31 in slot 1 takes its place, while 30 leaves
// both targets as they were.
TEST(Sub37bZoomApply, SlotOneOnlyForCharacter31) {
  {
    Apply a(0.5f, false, 31);
    a.f.call(kZoomApply);
    const auto [ti, tp] = pulled(0.5f, {-30.0f, 5.0f, 0.0f});
    EXPECT_EQ(vec(a.f, kMain + 0x0C), ti);
    EXPECT_EQ(vec(a.f, kMain + 0x24), tp);
    EXPECT_EQ(a.f.calls_to(kIsDead).size(), 1u) << "slot 1 is not tested for death";
    EXPECT_EQ(a.f.calls_to(kGetPlayerCharacter).at(0).arg(3), 1u);
  }
  {
    Apply a(0.5f, false, 30);
    a.f.call(kZoomApply);
    EXPECT_EQ(vec(a.f, kMain + 0x0C), (std::array<f32, 3>{40.0f, 60.0f, 2.0f}));
    EXPECT_EQ(vec(a.f, kMain + 0x24), (std::array<f32, 3>{40.0f, 100.0f, 300.0f}));
    EXPECT_TRUE(a.f.calls_to(kVectorDiff).empty());
  }
}

// Both the squared factor and the scaled distance become 0, so the eye lands on the interest,
// which is already on the fighter. The direction still has a length here, since it is measured
// from the old eye at z 300.
TEST(Sub37bZoomApply, AZeroFactorPutsBothTargetsOnTheFighter) {
  Apply a(0.0f, true, 0);
  a.f.call(kZoomApply);
  EXPECT_EQ(vec(a.f, kMain + 0x0C), (std::array<f32, 3>{10.0f, 20.0f, 0.0f}));
  EXPECT_EQ(vec(a.f, kMain + 0x24), (std::array<f32, 3>{10.0f, 20.0f, 0.0f}));
}

}  // namespace
}  // namespace korv::game::sub37b
