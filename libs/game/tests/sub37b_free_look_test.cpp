// The free-look pieces: stepping to the next occupied player slot, the zoom
// step on the eye offset (with its inline square root), the view basis with
// its poles, and the turn of the eye offset.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// Drives four free-look camera routines as guest calls. A test lays out the camera record, tuning
// values and argument registers through a PortFixture, puts stubs in place of the routines'
// callees, calls one entry point, and then reads back registers, guest memory and the recorded
// calls. Stubs have to be set before the call, and each table case gets a fresh fixture so that
// nothing carries over to the next. The zoom test rebuilds its expected distance with the same
// order of single-precision steps, because it is compared for equality.
constexpr u32 kBasis = 0x8002BC78;
constexpr u32 kEyeOffset = kCam + camera::focus_eye_offset;
constexpr u32 kDistance = kCam + camera::follow_distance;
constexpr u32 kUp = kCam + camera::follow_up;
constexpr u32 kWorldUp = 0x803B73D0;

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

// Register r3 is both the slot asked for and the answer: a distinct nonzero address for an
// occupied slot, 0 for an empty one. The set is captured by value, so the stub does not depend on
// the caller's table.
void occupied(PortFixture& f, std::set<u32> slots) {
  f.stub(kGetEntity, [slots](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = slots.count(cpu.regs.gpr[3]) ? 0x80680000 + cpu.regs.gpr[3] : 0;
  });
}

TEST(Sub37bStepSlot, NextOccupiedSlotOrNone) {
  // Slot 10 means "no player", as a start and as a result. The tested list pins which slots are
  // asked and in what order: from 2 upward with only 4 occupied, slots 3 and 4 are asked and the
  // search stops there. Running off either end gives 10 without wrapping round, even when the slot
  // at the other end is occupied.
  const struct {
    const char* what;
    i32 slot, step;
    std::set<u32> occupied;
    u32 result;
    std::vector<u32> tested;
  } cases[] = {
      {"from none upward", 10, 1, {2, 4}, 2, {0, 1, 2}},
      {"from none downward", 10, -1, {5}, 5, {5}},
      {"from none with step 0", 10, 0, {0}, 10, {}},
      {"past slot 5", 5, 1, {0}, 10, {}},
      {"below slot 0", 0, -1, {5}, 10, {}},
      {"the next one", 2, 1, {3}, 3, {3}},
      {"one passed over", 2, 1, {4}, 4, {3, 4}},
      {"nobody at all: six tests", 10, 1, {}, 10, {0, 1, 2, 3, 4, 5}},
      {"downward through the nested calls", 5, -1, {0}, 0, {4, 3, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    occupied(f, c.occupied);
    f.cpu().regs.gpr[3] = u32(c.slot);
    f.cpu().regs.gpr[4] = u32(c.step);
    f.call(kStepSlot);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    std::vector<u32> tested;
    for (const auto& call : f.calls_to(kGetEntity)) tested.push_back(call.arg(3));
    EXPECT_EQ(tested, c.tested);
  }
}

// Refines the estimate g of 1/sqrt(q) by three Newton steps, g = 0.5 * g * (3 - q * g * g), and
// then returns q * g rounded to single. Zero, negative and NaN inputs fail the test q > 0 and come
// back as they are, so a zero vector has length 0. A library square root could differ in the last
// bit.
f32 inline_sqrt(f64 q) {
  if (!(q > 0.0)) return f32(q);
  f64 g = ppc::frsqrte_estimate(q);
  for (int i = 0; i < 3; ++i) g = ppc::fmul(ppc::fmul(0.5, g), ppc::fnmsub(q, ppc::fmul(g, g), 3.0));
  return f32(ppc::frsp(ppc::fmul(q, g)));
}

struct ZoomStepCase {
  const char* what;
  std::array<f32, 3> offset;
  f32 distance, input;
};

TEST(Sub37bZoomStep, RescalesTheEyeOffsetToTheClampedDistance) {
  const f32 k9c = 0.0113f, ka0 = 0.77f, dmin = 30.0f, dmax = 900.0f;
  // Traced for the nearest clamp: the length of (0, 10, 30) is about 31.62, the rate is 31.62 *
  // 0.0113 + 0.77 = 1.127, and 31 - 100 * 1.127 is far below 30, so the distance becomes 30. The
  // zero offset starts from 10, moves by 2 * 0.77 to 11.54, and is then also clamped to 30.
  const ZoomStepCase cases[] = {
      {"zoom out", {3.0f, 40.0f, 120.0f}, 126.0f, 1.0f},
      {"zoom in", {-7.0f, 15.0f, 80.3f}, 82.0f, -1.0f},
      {"no input", {0.5f, 60.0f, 33.0f}, 70.0f, 0.0f},
      {"clamped to the nearest", {0.0f, 10.0f, 30.0f}, 31.0f, -100.0f},
      {"clamped to the farthest", {0.0f, 10.0f, 800.0f}, 890.0f, 1000.0f},
      {"a zero offset restarts from 10 along -z", {0.0f, 0.0f, 0.0f}, 500.0f, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    vector_helpers(f);
    put_vec(f, kEyeOffset, c.offset[0], c.offset[1], c.offset[2]);
    f.set_f32(kDistance, c.distance);
    f.set_f32(kCam + 0x2F8, dmin);
    f.set_f32(kCam + 0x2FC, dmax);
    f.set_f32(kTuning + 0x9C, k9c);
    f.set_f32(kTuning + 0xA0, ka0);
    f.cpu().regs.fpr[1].ps0 = c.input;
    f.call(kZoomStep);

    std::array<f32, 3> v{-c.offset[0], -c.offset[1], -c.offset[2]};
    // The order of the additions, z squared plus the sum of x and y squared, matters because each
    // step rounds to single.
    const f32 q = f32(ppc::fadds(ppc::fmuls(v[2], v[2]), ppc::fadds(ppc::fmuls(v[0], v[0]), ppc::fmuls(v[1], v[1]))));
    const f32 len = inline_sqrt(q);
    f32 d = c.distance;
    // Only the direction and the starting distance are replaced here. The rate below still uses
    // the measured length, not the 1 of the new direction.
    if (1.0f > len) {
      v = {0.0f, 0.0f, 1.0f};
      d = 10.0f;
    }
    d = f32(ppc::fmadds(c.input, ppc::fmadds(len, k9c, ka0), d));
    if (dmin > d) d = dmin;
    else if (d > dmax) d = dmax;
    EXPECT_EQ(single(f, kDistance), d);
    const f32 n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    std::array<f32, 3> want;
    // Dividing before multiplying is part of the expected result, since the other order can round
    // differently. The minus sign undoes the negation made when v was set up.
    for (u32 i = 0; i < 3; ++i) want[i] = -((v[i] / n) * d);
    EXPECT_EQ(vec(f, kEyeOffset), want);
    // The vector handed to the normalizer is a copy in the routine's 56-byte stack frame, not the
    // eye offset in the camera record.
    EXPECT_EQ(f.calls_to(kVectorNormalize).at(0).arg(3), testing::kStackTop - 56 + 0x18);
  }
}

void cross_product(PortFixture& f) {
  // Both operands are read in full before the first store, so the output may overlap an input
  // without changing the result.
  f.stub(kCross, [](rt::Cpu& cpu) {
    const u32 a = cpu.regs.gpr[3], b = cpu.regs.gpr[4], o = cpu.regs.gpr[5];
    const f32 ax = f32_at(cpu, a), ay = f32_at(cpu, a + 4), az = f32_at(cpu, a + 8);
    const f32 bx = f32_at(cpu, b), by = f32_at(cpu, b + 4), bz = f32_at(cpu, b + 8);
    f32_to(cpu, o, ay * bz - az * by);
    f32_to(cpu, o + 4, az * bx - ax * bz);
    f32_to(cpu, o + 8, ax * by - ay * bx);
  });
}

TEST(Sub37bBasis, SnapsNearlyVerticalDirectionsToThePoles) {
  constexpr u32 F = 0x80600000, U = 0x80600010, R = 0x80600020;
  // The row with 0.999 itself pins the comparison as strict: a direction on the bound keeps its
  // components and the result is 0.
  const struct {
    const char* what;
    f32 fy;
    u32 result;
    bool snapped;
  } cases[] = {
      {"up", 0.9995f, 1, true},
      {"down", -0.9995f, 0xFFFFFFFF, true},
      {"exactly 0.999 is not snapped", std::bit_cast<f32>(0x3F7FBE77u), 0, false},
      {"level", 0.1f, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    vector_helpers(f);
    cross_product(f);
    put_vec(f, F, 0.01f, c.fy, 0.02f);
    put_vec(f, U, 0.0f, 1.0f, 0.0f);
    put_vec(f, kUp, 0.0f, 0.0f, -1.0f);
    f.cpu().regs.gpr[3] = F;
    f.cpu().regs.gpr[4] = U;
    f.cpu().regs.gpr[5] = R;
    const auto texts = testing::store_texts(f.call(kBasis));
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    if (c.snapped) {
      const f32 y = c.result == 1 ? 1.0f : -1.0f;
      // Compares the stores themselves, so their order counts as well as the final values. Entry 0
      // is the back chain and is skipped.
      std::vector<std::string> head(texts.begin() + 1, texts.begin() + 4);
      EXPECT_EQ(head, (std::vector<std::string>{fmt::format("80600004: {:08X}", std::bit_cast<u32>(y)),
                                                "80600008: 00000000", "80600000: 00000000"}))
          << "y, z, x after the back chain";
    } else {
      EXPECT_EQ(vec(f, F), (std::array<f32, 3>{0.01f, c.fy, 0.02f}));
    }
    // R is first made from U x F and normalized, then U is rebuilt from F x R and normalized. For
    // the level case U x F is (0.02, 0, -0.01), at right angles to both inputs.
    EXPECT_EQ(call_order(f), (std::vector<u32>{kCross, kVectorNormalize, kCross, kVectorNormalize}));
    const auto& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), U);
    EXPECT_EQ(calls[0].arg(4), F);
    EXPECT_EQ(calls[0].arg(5), R);
    EXPECT_EQ(calls[1].arg(3), R);
    EXPECT_EQ(calls[2].arg(3), F);
    EXPECT_EQ(calls[2].arg(4), R);
    EXPECT_EQ(calls[2].arg(5), U);
    EXPECT_EQ(calls[3].arg(3), U);
  }
}

// An empty list of factors means that the vector add is not called at all.
struct TurnCase {
  const char* what;
  u32 pole;  // the basis's answer
  f32 a, b;
  std::vector<f32> added;  // the scale factors applied, in order of the adds
};

TEST(Sub37bTurn, PolesDropTheHorizontalTurnAndClampTheVertical) {
  const f32 kbc = 0.021f, kc0 = 0.5f;
  const f32 len = 50.0f;
  // The offset (0, 30, 40) set below has length 50, so the rate is 50 * 0.021 + 0.5 = 1.55. A
  // vertical input of -0.25 then gives the factor -0.3875, and a horizontal input of 0.5 gives
  // -0.775 because that turn is negated.
  const f32 rate = f32(ppc::fmadds(len, kbc, kc0));
  const TurnCase cases[] = {
      {"no pole: both turns", 0, 0.5f, -0.25f, {f32(ppc::fmuls(-0.25f, rate)), -f32(ppc::fmuls(0.5f, rate))}},
      {"pole -1 drops a and a positive b", 0xFFFFFFFF, 0.5f, 0.25f, {}},
      {"pole -1 keeps a negative b", 0xFFFFFFFF, 0.5f, -0.25f, {f32(ppc::fmuls(-0.25f, rate))}},
      {"pole 1 drops a and a negative b", 1, 0.5f, -0.25f, {}},
      {"pole 1 keeps a positive b", 1, -0.5f, 0.25f, {f32(ppc::fmuls(0.25f, rate))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    vector_helpers(f);
    cross_product(f);
    // Replacing the basis routine lets a case choose the pole answer freely, although the offset
    // itself does not point near a pole.
    returns_r3(f, kBasis, c.pole);
    put_vec(f, kWorldUp, 0.0f, 1.0f, 0.0f);
    put_vec(f, kEyeOffset, 0.0f, 30.0f, 40.0f);
    f.set_f32(kDistance, 77.0f);
    f.set_f32(kTuning + 0xBC, kbc);
    f.set_f32(kTuning + 0xC0, kc0);
    std::vector<std::array<f32, 3>> adds;
    // Logs the added vector before writing the sum into the first argument, so the log holds what
    // was added and not the running total.
    f.stub(kVectorAdd, [&adds](rt::Cpu& cpu) {
      const u32 b = cpu.regs.gpr[4];
      adds.push_back({f32_at(cpu, b), f32_at(cpu, b + 4), f32_at(cpu, b + 8)});
      for (u32 i = 0; i < 12; i += 4)
        f32_to(cpu, cpu.regs.gpr[3] + i, f32_at(cpu, cpu.regs.gpr[3] + i) + f32_at(cpu, b + i));
    });
    f.cpu().regs.fpr[1].ps0 = c.a;
    f.cpu().regs.fpr[2].ps0 = c.b;
    f.call(kTurnStep);
    const u32 sp = testing::kStackTop - 96;
    const auto basis = f.calls_to(kBasis).at(0);
    EXPECT_EQ(basis.arg(3), sp + 0x28);
    EXPECT_EQ(basis.arg(4), sp + 0x34);
    EXPECT_EQ(basis.arg(5), sp + 0x1C);
    // The number of adds shows which turns took effect: two without a pole, one when only the
    // vertical turn is kept, none when both are dropped.
    ASSERT_EQ(adds.size(), c.added.size());
    for (const auto& call : f.calls_to(kVectorAdd)) EXPECT_EQ(call.arg(3), sp + 0x10);
    const f32 n = std::sqrt(single(f, kEyeOffset) * single(f, kEyeOffset) +
                            single(f, kEyeOffset + 4) * single(f, kEyeOffset + 4) +
                            single(f, kEyeOffset + 8) * single(f, kEyeOffset + 8));
    EXPECT_NEAR(n, 77.0f, 1e-3f) << "the offset keeps the distance as its length";
    if (c.added.empty()) {
      // With nothing added the direction stays (0, 0.6, 0.8), so only the length changes from 50
      // to the stored distance 77, giving about (0, 46.2, 61.6).
      const std::array<f32, 3> want{0.0f, (30.0f / 50.0f) * 77.0f, (40.0f / 50.0f) * 77.0f};
      EXPECT_EQ(vec(f, kEyeOffset), want);
    }
  }
}

// The offset (0, 0.3, 0.4) has length 0.5, below 1, so the distance 77 gives way to 10. Unlike the
// zoom step, the turn keeps the direction, and the offset becomes (0, 6, 8).
TEST(Sub37bTurn, AShortOffsetRestartsTheDistanceAtTen) {
  PortFixture f;
  register_camera(f);
  vector_helpers(f);
  cross_product(f);
  returns_r3(f, kBasis, 0);
  put_vec(f, kWorldUp, 0.0f, 1.0f, 0.0f);
  put_vec(f, kEyeOffset, 0.0f, 0.3f, 0.4f);
  f.set_f32(kDistance, 77.0f);
  f.cpu().regs.fpr[1].ps0 = 0.0;
  f.cpu().regs.fpr[2].ps0 = 0.0;
  f.call(kTurnStep);
  EXPECT_EQ(single(f, kDistance), 10.0f);
  EXPECT_EQ(vec(f, kEyeOffset), (std::array<f32, 3>{0.0f, (0.3f / 0.5f) * 10.0f, (0.4f / 0.5f) * 10.0f}))
      << "the offset itself is turned as it is and rescaled";
  EXPECT_TRUE(f.calls_to(kVectorAdd).empty());
}

}  // namespace
}  // namespace korv::game::sub37b
