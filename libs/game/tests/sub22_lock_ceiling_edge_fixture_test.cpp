// The second-stage ceiling edge resolution on the port fixture: the ceiling
// found again, the corner taken without an enabled test (a disabled
// neighbour is accepted), equality going to the left side, a neighbour of
// another kind, and the report with its own source line; always 1.
#include <gtest/gtest.h>

#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// Calls the ceiling keeper with scripted line queries and checks where the object ends up. The
// first query looks for the ceiling at the ECB top; on a miss the left end is compared first, then
// the right, and a neighbour of the right wall kind moves the object to that corner and leads to a
// second query for the line there. The stubs read the case and count the queries, so each case
// needs its own fixture.
constexpr u32 mpColl_8004AB80 = 0x8004AB80;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpLinePrevNonCeiling = 0x800528CC;
constexpr u32 mpLineNextNonCeiling = 0x80052A98;
constexpr u32 mpCeilingGetRight = 0x800542BC;
constexpr u32 mpCeilingGetLeft = 0x80054420;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 OSReport = 0x803456A8;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kLine = 0x2A;

TEST(Sub22LockCeilingEdgeFixture, KeepsTheObjectUnderItsCeiling) {
  struct Case {
    const char* name;
    u32 first;
    f32 left_x;
    u32 neighbour, kind, second;
    // expected
    bool right_side;
    // A hit adds dy: 5 - 0.75 = 4.25. Past an end, y becomes the end's y less the ECB top, 30 - 20
    // = 10 on the left and 31 - 20 = 11 on the right, even when the neighbour is refused. Only an
    // accepted neighbour moves x, to the end's own x without taking off the 0.25.
    f32 x, y;
    // The second query's line replaces the old one. If it finds none, the old line stays although
    // the object has already moved to the corner.
    u32 line;
    bool report;
  };
  // Position (10, 5), ECB top (0.25, 20): query point (10.25, 25); the left end
  // is (left_x, 30), the right end (20, 31); a found ceiling gives dy -0.75.
  const Case cases[] = {
      {"found again", 7, 0, 0, 0, 0, false, 10.0f, 4.25f, 7, false},
      {"left corner with a disabled right wall", kNone, 12.0f, 0x30, 4, 9, false, 12.0f, 10.0f, 9, false},
      {"on the left end stays left", kNone, 10.25f, 0x30, 4, 9, false, 10.25f, 10.0f, 9, false},
      {"right corner with a left wall", kNone, 5.0f, 0x31, 8, 9, true, 20.0f, 11.0f, 9, false},
      {"neighbour of two kinds refused", kNone, 12.0f, 0x30, 12, 9, false, 10.0f, 10.0f, kLine, false},
      {"no neighbour", kNone, 12.0f, kNone, 4, 9, false, 10.0f, 10.0f, kLine, false},
      {"corner without a line reports", kNone, 12.0f, 0x30, 4, kNone, false, 12.0f, 10.0f, kLine, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x04, 10.0f);
    f.set_f32(kRecord + 0x08, 5.0f);
    f.set_f32(kRecord + 0xA4, 0.25f);
    f.set_f32(kRecord + 0xA8, 20.0f);
    f.set_u32(kRecord + 0x188, kLine);
    // Tells the two queries apart. The second passes a null r5, so the stub must not write a dy
    // for it.
    u32 queries = 0;
    f32 seen_x = 0, seen_y = 0;
    f.stub(at::mpLib_8004E090_Ceiling, [&](rt::Cpu& cpu) {
      if (queries++ == 0) {
        seen_x = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4]));
        seen_y = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4));
        if (c.first != kNone) rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(-0.75f));
        cpu.regs.gpr[3] = c.first;
      } else {
        cpu.regs.gpr[3] = c.second;
      }
    });
    auto end_point = [](rt::Cpu& cpu, f32 x, f32 y) {
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(y));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, 0);
    };
    f.stub(at::mpCeilingGetLeft, [&](rt::Cpu& cpu) { end_point(cpu, c.left_x, 30.0f); });
    f.stub(at::mpCeilingGetRight, [&](rt::Cpu& cpu) { end_point(cpu, 20.0f, 31.0f); });
    // Next serves the left end and prev the right. Both stubs give the same neighbour, so only the
    // call counts below show which one was asked.
    f.stub(at::mpLineNextNonCeiling, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.neighbour; });
    f.stub(at::mpLinePrevNonCeiling, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.neighbour; });
    // Answers disabled, so a port that consulted this query would refuse the corners expected
    // here.
    f.stub(at::mpLib_80054ED8, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(at::mpLineGetKind, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.kind; });
    f.stub(at::OSReport);
    f.cpu().regs.gpr[3] = kRecord;
    f.call(at::mpColl_8004AB80);
    const u32 frame = kStackTop - 0x30;

    const auto q = f.calls_to(at::mpLib_8004E090_Ceiling);
    const bool past_end = c.first == kNone;
    // The kind must equal 4 on the left or 8 on the right. Kind 12 contains both bits and is still
    // refused, so a mask test would be wrong.
    const bool accepted = past_end && c.neighbour != kNone && c.kind == (c.right_side ? 8u : 4u);
    ASSERT_EQ(q.size(), accepted ? 2u : 1u);
    EXPECT_EQ(q[0].arg(3), kLine);
    EXPECT_EQ(q[0].arg(4), frame + 0x1C);
    EXPECT_EQ(q[0].arg(5), frame + 0x18);
    EXPECT_EQ(q[0].arg(6), kRecord + 0x18C);
    EXPECT_EQ(q[0].arg(7), kRecord + 0x190);
    EXPECT_EQ(seen_x, 10.25f);
    EXPECT_EQ(seen_y, 25.0f);
    if (accepted) {
      EXPECT_EQ(q[1].arg(3), kLine);
      // The corner point has its own stack slot, apart from the first query point at +0x1C.
      EXPECT_EQ(q[1].arg(4), frame + 0x0C);
      EXPECT_EQ(q[1].arg(5), 0u);
    }
    EXPECT_EQ(f.calls_to(at::mpCeilingGetRight).size(), past_end && c.right_side ? 1u : 0u);
    EXPECT_EQ(f.calls_to(at::mpLineNextNonCeiling).size(), past_end && !c.right_side ? 1u : 0u);
    EXPECT_EQ(f.calls_to(at::mpLinePrevNonCeiling).size(), past_end && c.right_side ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(at::mpLib_80054ED8).empty());
    const auto report = f.calls_to(at::OSReport);
    ASSERT_EQ(report.size(), c.report ? 1u : 0u);
    if (c.report) {
      EXPECT_EQ(report[0].arg(3), 0x803BD3C8u);
      EXPECT_EQ(report[0].arg(4), 0x803BD2A8u);
      EXPECT_EQ(report[0].arg(5), 5745u);
      // The report is variadic, and its call must not announce floating-point arguments.
      EXPECT_FALSE(report[0].float_args());
    }
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kRecord + 0x04)), c.x);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kRecord + 0x08)), c.y);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x188), c.line);
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
