// Step preparation of the object-collision record on the port fixture: the
// start-of-step snapshot and its debug bound check, the sized-box ECB load
// and the ECB target's sanitiser (checked against a model of its single
// precision sequence in both floating-point modes).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

// Runs three guest functions on a prepared record: mpCollPrev, which takes the step's snapshot,
// mpColl_80042C58, which loads a box into the ECB target, and mpColl_80042384, which repairs that
// target. Each test writes its input into guest memory, puts the record in r3, makes the call and
// reads back raw words, logged writes or logged calls. For the repair, the expected words come
// from a C++ model that applies the same single-precision steps in the same order, so a change to
// one side has to be matched in the other.
constexpr const char* kUnit = "vantor/mp/mpcoll";

namespace at {
constexpr u32 mpCollPrev = 0x80041C8C;
constexpr u32 mpColl_80042384 = 0x80042384;
constexpr u32 mpColl_80042C58 = 0x80042C58;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetPlayerIndex = 0x80086BE0;
constexpr u32 ftLib_IsSubFighter = 0x800874BC;
constexpr u32 itGetKind = 0x8026B300;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 mpColl_804D64A0 = 0x804D64A0;
constexpr u32 mpColl_804D64A4 = 0x804D64A4;
constexpr u32 DbLevel = 0x804D4A08;
constexpr u32 fighter_format = 0x803BD270;
constexpr u32 file_name = 0x803BD2A8;
constexpr u32 object_format = 0x803BD2B4;
constexpr u32 item_format = 0x803BD2E8;
constexpr u32 condition = 0x804D3948;
}  // namespace at

namespace off {
constexpr u32 owner = 0x000;
constexpr u32 position = 0x004;
constexpr u32 step_start_position = 0x028;
constexpr u32 state_bits = 0x034;
constexpr u32 ecb_target = 0x084;
constexpr u32 ecb = 0x0A4;
constexpr u32 ecb_last = 0x0E4;
constexpr u32 ecb_flags = 0x130;
constexpr u32 size = 0x19C;
// Points of an ECB: x, y each.
constexpr u32 top = 0x00, bottom = 0x08, right = 0x10, left = 0x18;
}  // namespace off

constexpr u32 kRecord = 0x80400000;
constexpr u32 kOwner = 0x80410000;

struct Bench {
  PortFixture f;
  Bench() {
    f.register_unit(kUnit);
    // A nonzero fill makes a field that a port should have written, but did not, stand out from an
    // expected zero.
    f.set_bytes(kRecord, std::vector<u8>(off::size, 0x5A));
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 u32_at(u32 offset) { return rt::read32(cpu(), kRecord + offset); }
  f32 f32_at(u32 offset) { return std::bit_cast<f32>(u32_at(offset)); }
  // Sets all three position words, although the bound check tests look only at x and y, because
  // the snapshot copies three.
  void set_position(f32 x, f32 y) {
    f.set_f32(kRecord + off::position, x);
    f.set_f32(kRecord + off::position + 4, y);
    f.set_f32(kRecord + off::position + 8, -3.25f);
  }
};

TEST(Sub21StepPrep, PrevClearsTheStepParametersAndSnapshotsThePosition) {
  for (int level : {0, 2, 3}) {
    SCOPED_TRACE(level);
    Bench b;
    // Nonzero starting values, so that the clearing can be seen.
    b.f.set_u32(at::mpColl_804D64A0, 11);
    b.f.set_u32(at::mpColl_804D64A4, 12);
    b.f.set_u32(at::DbLevel, u32(level));
    // Out of bounds: only the debug level 3 would look.
    b.set_position(level >= 3 ? 44999.0f : 45000.0f, level >= 3 ? -44999.0f : std::nanf(""));
    b.f.set_u32(kRecord + off::owner, kOwner);
    b.cpu().regs.gpr[3] = kRecord;
    const mem::WriteLog log = b.f.call(at::mpCollPrev);
    // At level 3 the position 44999, -44999 lies just inside the limit of 45000, and at the lower
    // levels nothing is checked, so no callee may run in any round.
    EXPECT_TRUE(b.f.calls().empty());
    EXPECT_EQ(rt::read32(b.cpu(), at::mpColl_804D64A0), 0u);
    EXPECT_EQ(rt::read32(b.cpu(), at::mpColl_804D64A4), 0u);
    // Compared as raw words, which lets the NaN height used at levels 0 and 2 count as a correct
    // copy.
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(b.u32_at(off::step_start_position + 4 * i), b.u32_at(off::position + 4 * i)) << i;
    // The two parameters go first, in order.
    std::vector<u32> globals;
    // Keeps just the writes to the two parameters, so the comparison below checks their order and
    // that each was written once.
    for (const auto& e : log)
      if (e.addr == at::mpColl_804D64A0 || e.addr == at::mpColl_804D64A4) globals.push_back(e.addr);
    EXPECT_EQ(globals, (std::vector<u32>{at::mpColl_804D64A0, at::mpColl_804D64A4}));
  }
}

TEST(Sub21StepPrep, PrevReportsAnOutOfBoundsFighterAndAsserts) {
  struct Case {
    f32 x, y;
  };
  // 45000 and -45000 themselves are already out of bounds, on either axis, and a NaN in either
  // coordinate fails as well.
  for (const Case c : {Case{45000.0f, 0.0f}, Case{-45000.0f, 0.0f}, Case{0.0f, 45000.0f}, Case{0.0f, -45000.0f},
                       Case{std::nanf(""), 0.0f}, Case{1.0f, std::nanf("")}})
    for (const u32 is_fighter : {1u, 2u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " fighter answer " << is_fighter);
      Bench b;
      b.f.set_u32(at::DbLevel, 3);
      b.set_position(c.x, c.y);
      b.f.set_u32(kRecord + off::owner, kOwner);
      b.f.stub(at::ftLib_IsFighter, [is_fighter](rt::Cpu& cpu) { cpu.regs.gpr[3] = is_fighter; });
      b.f.stub(at::ftLib_IsSubFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
      // The upper bytes are noise that the port has to drop: 0xABCD0102 must be reported as 0x02.
      b.f.stub(at::ftLib_GetPlayerIndex, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xABCD0102; });
      b.f.stub(at::OSReport);
      // The throw keeps the guest code from running on past the assertion; fatal_text_of then
      // hands back the text.
      b.f.stub(at::__assert, [](rt::Cpu&) { throw korv::FatalText{"assert"}; });
      b.cpu().regs.gpr[3] = kRecord;
      EXPECT_EQ(korv::testing::fatal_text_of([&] { b.f.call(at::mpCollPrev); }), "assert");
      ASSERT_EQ(b.f.calls_to(at::ftLib_IsFighter).size(), 1u);
      EXPECT_EQ(b.f.calls_to(at::ftLib_IsFighter)[0].arg(3), kOwner);
      const auto reports = b.f.calls_to(at::OSReport);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), at::fighter_format);
      EXPECT_EQ(reports[0].arg(4), at::file_name);
      EXPECT_EQ(reports[0].arg(5), 203u);
      EXPECT_EQ(reports[0].arg(6), 0x02u);
      EXPECT_EQ(reports[0].arg(7), 1u);
      // Bit comparison, since two of the cases pass NaN.
      EXPECT_EQ(std::bit_cast<u64>(reports[0].farg(1)), std::bit_cast<u64>(f64(c.x)));
      EXPECT_EQ(std::bit_cast<u64>(reports[0].farg(2)), std::bit_cast<u64>(f64(c.y)));
      EXPECT_TRUE(reports[0].float_args());
      const auto asserts = b.f.calls_to(at::__assert);
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), at::file_name);
      EXPECT_EQ(asserts[0].arg(4), 228u);
      EXPECT_EQ(asserts[0].arg(5), at::condition);
    }
}

TEST(Sub21StepPrep, PrevReportsAnOutOfBoundsItemWithItsKind) {
  // Both values lead to the object report, but only 9 adds the second report with the kind from
  // itGetKind.
  for (u8 kind_byte : {u8(9), u8(8)}) {
    SCOPED_TRACE(int(kind_byte));
    Bench b;
    b.f.set_u32(at::DbLevel, 5);
    b.set_position(50000.0f, 0.0f);
    b.f.set_u32(kRecord + off::owner, kOwner);
    // The halfword at the start of the owner is the number the object report prints; the byte
    // after it, at +2, decides about the second report.
    b.f.set_u16(kOwner, 0x0006);
    b.f.set_u8(kOwner + 2, kind_byte);
    b.f.stub(at::ftLib_IsFighter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    b.f.stub(at::itGetKind, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x2B; });
    b.f.stub(at::OSReport);
    b.f.stub(at::__assert, [](rt::Cpu&) { throw korv::FatalText{"assert"}; });
    b.cpu().regs.gpr[3] = kRecord;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { b.f.call(at::mpCollPrev); }), "assert");
    const auto reports = b.f.calls_to(at::OSReport);
    ASSERT_EQ(reports.size(), kind_byte == 9 ? 2u : 1u);
    EXPECT_EQ(reports[0].arg(3), at::object_format);
    EXPECT_EQ(reports[0].arg(4), at::file_name);
    EXPECT_EQ(reports[0].arg(5), 212u);
    EXPECT_EQ(reports[0].arg(6), 6u);
    EXPECT_EQ(reports[0].farg(1), 50000.0);
    EXPECT_TRUE(reports[0].float_args());
    if (kind_byte == 9) {
      EXPECT_EQ(reports[1].arg(3), at::item_format);
      EXPECT_EQ(reports[1].arg(4), 0x2Bu);
      // A variadic call tells its callee whether floating registers hold arguments. The first
      // report sets that mark and this one has integers only, so it must be cleared in between.
      EXPECT_FALSE(reports[1].float_args());
      ASSERT_EQ(b.f.calls_to(at::itGetKind).size(), 1u);
      EXPECT_EQ(b.f.calls_to(at::itGetKind)[0].arg(3), kOwner);
    }
    EXPECT_EQ(b.f.calls_to(at::__assert).size(), 1u);
  }
}

TEST(Sub21StepPrep, SizedBoxLoadFillsTheTarget) {
  // Bit 0x20 of the flags chooses the path. When set (0xFF) the current ECB is zeroed and the bit
  // cleared; when clear (0xDF) the ECB is kept. Either way ecb_last ends up equal to ecb and the
  // flags end at 0xDF.
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    Bench b;
    constexpr u32 kSizes = 0x80420000;
    // Each word differs from the others and has low mantissa bits set, so a swapped or altered
    // value shows up.
    const u32 sizes[6] = {0x41200001, 0x3F000003, 0xC0800005, 0x40A00007, 0x40800009, 0x40C0000B};
    for (u32 i = 0; i < 6; ++i) b.f.set_u32(kSizes + 4 * i, sizes[i]);
    for (u32 i = 0; i < 8; ++i) b.f.set_u32(kRecord + off::ecb + 4 * i, 0x3F800000 + i);
    b.f.set_u32(kRecord + off::ecb_flags, reset ? 0xFFu : 0xDFu);
    b.f.set_u8(kRecord + off::state_bits, 0xFF);
    b.cpu().regs.gpr[3] = kRecord;
    b.cpu().regs.gpr[4] = kSizes;
    b.f.call(at::mpColl_80042C58);
    EXPECT_EQ(b.u32_at(off::ecb_flags), 0xDFu);
    for (u32 i = 0; i < 8; ++i) {
      const u32 want = reset ? 0u : 0x3F800000 + i;
      EXPECT_EQ(b.u32_at(off::ecb + 4 * i), want) << i;
      EXPECT_EQ(b.u32_at(off::ecb_last + 4 * i), want) << i;
    }
    const u32 t = off::ecb_target;
    // The input order is not the record order: after the top and bottom heights come the left
    // point and then the right one, while the target stores right before left. Top and bottom x
    // are set to 0.
    const u32 want_target[8] = {0, sizes[0], 0, sizes[1], sizes[4], sizes[5], sizes[2], sizes[3]};
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(b.u32_at(t + 4 * i), want_target[i]) << i;
    // The load clears the top bit of this byte and leaves the other seven.
    EXPECT_EQ(rt::read8(b.cpu(), kRecord + off::state_bits), 0x7F);
  }
}

// The sanitiser's sequence as single-precision guest arithmetic.
struct Box {
  // The order must match the guest layout of top, bottom, right and left, x before y, because the
  // test fills and reads the fields by position.
  f64 top_x, top_y, bottom_x, bottom_y, right_x, right_y, left_x, left_y;
};

// Repairs a box in a fixed order: separate top and bottom, enforce the minimum reach, turn an
// upside-down box over, then bring the sides between top and bottom. Later steps rely on earlier
// results. With top -3, bottom 4 and sides at 0, the top is first lifted to 1, then to 5 as it is
// still below the bottom, and both sides move to 4.5.
Box sanitised(Box t) {
  // Captures by reference, so it uses the top as it stands at the time of the call, including any
  // raise just made.
  auto mid = [&] { return ppc::fmuls(0.5, ppc::fadds(t.top_y, t.bottom_y)); };
  const f64 d = ppc::fsubs(t.top_y, t.bottom_y);
  // The absolute difference is taken by branching on the sign. A NaN difference fails both
  // comparisons, so such a box does not count as short.
  const bool short_box = d < 0.0 ? ppc::fneg(ppc::fsubs(t.top_y, t.bottom_y)) < 1.0 : d < 1.0;
  if (short_box) {
    t.top_y = ppc::fadds(t.top_y, 1.0);
    t.left_y = mid();
    t.right_y = t.left_y;
  }
  // These comparisons are false for NaN, so a NaN coordinate stays as it is; rewriting them as min
  // or max calls could change that.
  if (1.0 > t.top_y) t.top_y = 1.0;
  if (-1.0 < t.left_x) t.left_x = -1.0;
  if (1.0 > t.right_x) t.right_x = 1.0;
  if (t.top_y < t.bottom_y) t.top_y = ppc::fadds(1.0, t.bottom_y);
  // Only the right height is tested, yet both sides move. With top 6, bottom 1 and right 9, left
  // and right both become 3.5.
  if (t.right_y > t.top_y || t.right_y < t.bottom_y) {
    t.left_y = mid();
    t.right_y = t.left_y;
  }
  // The single-precision constant widened to double; it is not the same number as the double
  // 0.001.
  const f64 margin = f64(0.001f);
  // Unlike the step above, each side is now corrected alone: with top 5, bottom 0, right 5 and
  // left 4, the right goes to 2.5 and the left stays.
  if (ppc::fsubs(t.top_y, t.right_y) < margin || ppc::fsubs(t.right_y, t.bottom_y) < margin) t.right_y = mid();
  if (ppc::fsubs(t.top_y, t.left_y) < margin || ppc::fsubs(t.left_y, t.bottom_y) < margin) t.left_y = mid();
  return t;
}

TEST(Sub21StepPrep, SanitiserMatchesItsSingleSequenceInBothModes) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* name;
    Box in;
  };
  const Case cases[] = {
      {"sane box", {0, 10, 0, 0, 4, 5, -4, 5}},
      {"half apart: top raised by one, sides to the middle", {0, 2.5, 0, 2, 4, 2.2, -4, 2.1}},
      {"top 0.3 over bottom 0", {0, 0.3, 0, 0, 4, 0.1, -4, 0.2}},
      {"right at the top: right margin", {0, 5, 0, 0, 4, 5, -4, 4}},
      {"left at the bottom: left margin", {0, 5, 0, 0, 4, 3, -4, 0.0005}},
      {"upside down", {0, -3, 0, 4, 2, 0, -2, 0}},
      {"upside down by less than one", {0, 3.5, 0, 4, 2, 3.7, -2, 3.8}},
      {"side points inside the minimum reach", {0, 8, 0, 0, 0.25, 3, -0.25, 3}},
      {"right above the top", {0, 6, 0, 1, 3, 9, -3, 2}},
      {"right below the bottom", {0, 6, 0, 1, 3, -2, -3, 2}},
      {"low box under one", {0, 0.9, 0, -5, 3, -2, -3, -2}},
      {"NaN top", {0, nan, 0, 0, 3, 1, -3, 1}},
      {"NaN right x", {0, 8, 0, 0, nan, 3, -3, 3}},
      {"NaN side heights", {0, 8, 0, 0, 3, nan, -3, nan}},
      {"odd values", {0, 7.3000001907, 0, 0.1000000015, 2.2, 7.2999, -1.7, 0.1004}},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    // The mode is global to the process and affects both the port and the model, so it is set
    // before either runs.
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "mode " << int(mode) << ": " << c.name);
      Bench b;
      const f64 in[8] = {c.in.top_x, c.in.top_y, c.in.bottom_x, c.in.bottom_y,
                         c.in.right_x, c.in.right_y, c.in.left_x, c.in.left_y};
      for (u32 i = 0; i < 8; ++i) b.f.set_f32(kRecord + off::ecb_target + 4 * i, f32(in[i]));
      Box model{};
      f64* m = &model.top_x;
      // Rounds the model's input to single exactly as the guest store does; otherwise values such
      // as 2.2 would start out different on the two sides.
      for (u32 i = 0; i < 8; ++i) m[i] = f64(f32(in[i]));
      model = sanitised(model);
      b.cpu().regs.gpr[3] = kRecord;
      b.f.call(at::mpColl_80042384);
      for (u32 i = 0; i < 8; ++i) {
        // Compares the word a guest store would produce, so NaN results can match too.
        EXPECT_EQ(b.u32_at(off::ecb_target + 4 * i), ppc::stfs_bits(m[i])) << "field " << i;
      }
      EXPECT_TRUE(b.f.calls().empty());
    }
  }
  // Puts the console mode back for the checks below and for tests that run later in the same
  // process.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
  // The worked examples hold in the model.
  const Box half = sanitised({0, 2.5, 0, 2, 4, 2.2, -4, 2.1});
  EXPECT_EQ(half.top_y, 3.5);
  EXPECT_EQ(half.left_y, 2.75);
  EXPECT_EQ(half.right_y, 2.75);
  // The sum is rounded to single before it is widened, so the expected value takes the same route.
  EXPECT_EQ(sanitised({0, f64(0.3f), 0, 0, 4, 0.1, -4, 0.2}).top_y, f64(f32(f64(0.3f) + 1.0)));
  const Box margin = sanitised({0, 5, 0, 0, 4, 5, -4, 4});
  EXPECT_EQ(margin.right_y, 2.5);
  EXPECT_EQ(margin.left_y, 4.0);
}

}  // namespace
}  // namespace korv::game::sub21_tests
