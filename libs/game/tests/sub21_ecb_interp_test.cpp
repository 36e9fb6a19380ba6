// The ECB interpolation on the port fixture: the previous box, the pending
// snap, the fused single-precision step per coordinate in both modes, the
// order of the point writes and the NaN report.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

namespace at {
constexpr u32 mpCollInterpolateECB = 0x80042DB0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// Each box is eight singles, so the four blocks sit 0x20 bytes apart and touch: the snap box at
// 0x64 ends where the target box at 0x84 begins.
constexpr u32 kSnap = 0x64, kTarget = 0x84, kCur = 0xA4, kPrev = 0xC4;
// Coordinates in the order the step treats them: top, bottom, left, right.
constexpr u32 kOrder[8] = {0x00, 0x04, 0x08, 0x0C, 0x18, 0x1C, 0x10, 0x14};

// A fresh record for one run. The 0x5A fill makes a field that the code should not have read, or
// should have written, stand out. Both report functions are stubbed, so a NaN is logged as calls
// and the routine still returns to the test.
struct Bench {
  PortFixture f;
  Bench() {
    f.register_unit("vantor/mp/mpcoll");
    engine_smoke::plant_bl_calls(f, at::mpCollInterpolateECB, {at::OSReport, at::__assert});
    f.set_bytes(kRecord, std::vector<u8>(0x19C, 0x5A));
    f.stub(at::OSReport);
    f.stub(at::__assert);
  }
  void set_box(u32 block, const f32 (&v)[8]) {
    for (u32 i = 0; i < 8; ++i) f.set_f32(kRecord + block + 4 * i, v[i]);
  }
  u32 word(u32 offset) { return rt::read32(f.cpu(), kRecord + offset); }
  // The record goes in r3 and the factor t in f1. The returned log keeps the guest stores in the
  // order they were made, which the order checks below depend on.
  mem::WriteLog run(f64 t) {
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.fpr[1].ps0 = t;
    return f.call(at::mpCollInterpolateECB);
  }
};

// The expected step, rounded the way the guest rounds: the difference is first rounded to single,
// then multiplied by t and added to cur with one rounding for both. For t 0.5, cur 4.75 and target
// 5.125 the difference is 0.375 and the result 4.9375. Computing it in plain double arithmetic
// would give other last bits for some inputs.
u32 lerp_bits(f64 t, u32 cur, u32 target) {
  const f64 d = ppc::single_to_double(cur);
  const f64 s = ppc::single_to_double(target);
  return ppc::stfs_bits(ppc::frsp(ppc::fmadds(t, ppc::fsubs(s, d), d)));
}

// The pairs with kTargetBox include hard ones: 0.0 against -0.0, and 1.0e8 against 1.0, whose
// difference does not fit a single and rounds to -1.0e8.
const f32 kCurBox[8] = {0.0f, 17.3f, 0.0f, 1.0e8f, 4.75f, 9.1f, -4.2f, 8.8f};
const f32 kTargetBox[8] = {0.5f, 18.0f, -0.0f, 1.0f, 5.125f, 7.3f, -6.6f, 2.2f};
// Differs from kCurBox in every coordinate, so a step that starts from the wrong box shows up at t
// = 0.
const f32 kSnapBox[8] = {1.0f, 30.0f, 0.25f, -2.0f, 3.0f, 12.0f, -3.5f, 11.0f};

TEST(Sub21EcbInterp, StepsTheBoxTowardTheTargetInBothModes) {
  // The last factor lies outside 0..1 and is expected to extrapolate, so the step must not clamp
  // t.
  const f64 ts[] = {0.0, 1.0, 0.5, f64(1.0f / 3.0f), f64(0.2f), -0.75};
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (bool snap : {false, true}) {
      for (const f64 t : ts) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(mode) << " snap " << snap << " t " << t);
        Bench b;
        b.set_box(kCur, kCurBox);
        b.set_box(kTarget, kTargetBox);
        b.set_box(kSnap, kSnapBox);
        // The two values differ only in bit 0x02, the pending snap. The byte must read 0xFD after
        // both runs: the request is used up and the other bits stay.
        b.f.set_u8(kRecord + 0x34, snap ? 0xFF : 0xFD);
        const mem::WriteLog log = b.run(t);
        EXPECT_EQ(rt::read8(b.f.cpu(), kRecord + 0x34), 0xFD);
        // A snap changes only where the step starts from. The previous box must still receive the
        // old current box, not the snap box.
        const f32(&from)[8] = snap ? kSnapBox : kCurBox;
        for (u32 i = 0; i < 8; ++i) {
          // Boxes are compared as bit patterns, because a float comparison would accept 0.0 for
          // -0.0.
          EXPECT_EQ(b.word(kPrev + 4 * i), std::bit_cast<u32>(kCurBox[i])) << i;
          EXPECT_EQ(b.word(kCur + 4 * i), lerp_bits(t, std::bit_cast<u32>(from[i]), std::bit_cast<u32>(kTargetBox[i])))
              << i;
          EXPECT_EQ(b.word(kTarget + 4 * i), std::bit_cast<u32>(kTargetBox[i])) << i;
        }
        EXPECT_TRUE(b.f.calls().empty());
        // The last writes of the current box come point by point: top,
        // bottom, left, right.
        std::vector<u32> lerp_writes;
        for (const auto& e : log)
          if (e.addr >= kRecord + kCur && e.addr < kRecord + kCur + 32) lerp_writes.push_back(e.addr - kRecord - kCur);
        // Only the last eight stores are compared, which leaves room for stores made to the
        // current box before the step, such as those of a snap. The assertion also keeps end() - 8
        // inside the vector.
        ASSERT_GE(lerp_writes.size(), 8u);
        const std::vector<u32> last(lerp_writes.end() - 8, lerp_writes.end());
        EXPECT_EQ(last, std::vector<u32>(std::begin(kOrder), std::end(kOrder)));
      }
    }
  }
  // The mode set in the loop outlives it, so console semantics are put back for the check below
  // and for later tests.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  // t = 1 with a difference that does not round exactly: 1 - 1e8 + 1e8 = 0.
  EXPECT_EQ(lerp_bits(1.0, std::bit_cast<u32>(1.0e8f), std::bit_cast<u32>(1.0f)), 0u);
}

TEST(Sub21EcbInterp, ANaNInTheNewBoxIsReportedAtItsFirstCoordinate) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 nan_field;  // offset in the target box
    u32 slots;      // NaN-test slots written
  };
  // The slot count is the place of the bad coordinate in kOrder: 0x18 is left x, the fifth one
  // tested, so five slots are written before the report, while 0x14 is right y and needs all
  // eight.
  for (const Case c : {Case{0x00, 1}, Case{0x18, 5}, Case{0x14, 8}, Case{0x0C, 4}}) {
    SCOPED_TRACE(c.nan_field);
    Bench b;
    b.set_box(kCur, kCurBox);
    f32 target[8];
    std::copy(std::begin(kTargetBox), std::end(kTargetBox), target);
    target[c.nan_field / 4] = nan;
    b.set_box(kTarget, target);
    // With bit 0x02 clear the step starts from the current box, so the snap box can keep its fill
    // bytes.
    b.f.set_u8(kRecord + 0x34, 0);
    const mem::WriteLog log = b.run(0.5);
    const auto reports = b.f.calls_to(at::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), 0x804D394Cu);
    EXPECT_FALSE(reports[0].float_args());
    const auto asserts = b.f.calls_to(at::__assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x803BD2A8u);
    EXPECT_EQ(asserts[0].arg(4), 1193u);
    EXPECT_EQ(asserts[0].arg(5), 0x804D3948u);
    // The routine's frame is 72 bytes, and sp inside it is what the report stub sees. Tested
    // values go to 8-byte slots from sp + 8, so five tests give offsets 8, 16, 24, 32 and 40.
    const u32 sp = testing::kStackTop - 72;
    EXPECT_EQ(reports[0].sp, sp);
    std::vector<u32> slots;
    for (const auto& e : log)
      if (e.addr >= sp + 8 && e.addr < sp + 72) slots.push_back(e.addr - sp);
    std::vector<u32> want;
    for (u32 k = 0; k < c.slots; ++k) want.push_back(8 + 8 * k);
    EXPECT_EQ(slots, want);
  }
}

TEST(Sub21EcbInterp, NaNsOutsideTheNewBoxAreNotReported) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 nans[8] = {nan, nan, nan, nan, nan, nan, nan, nan};
  Bench b;
  b.set_box(kCur, kCurBox);
  b.set_box(kTarget, kTargetBox);
  // The snap box is not pending here, and the previous box is overwritten from the current one, so
  // neither set of NaNs can reach the new box.
  b.set_box(kSnap, nans);
  b.set_box(kPrev, nans);
  b.f.set_u8(kRecord + 0x34, 0);
  b.run(0.5);
  EXPECT_TRUE(b.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub21_tests
