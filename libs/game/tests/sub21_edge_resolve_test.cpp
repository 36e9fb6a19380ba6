// Floor and ceiling edge resolution on the port fixture: the query point, the
// side chosen past a run end (strict for floors, inclusive for ceilings), the
// corner acceptance, the report when the corner has no line, and the results.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 mpColl_80044948_Floor = 0x80044948;
constexpr u32 mpColl_80044C74_Ceiling = 0x80044C74;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpLib_8004E090_Ceiling = 0x8004E090;
constexpr u32 mpLineNextNonFloor = 0x80052534;
constexpr u32 mpLinePrevNonFloor = 0x80052700;
constexpr u32 mpLinePrevNonCeiling = 0x800528CC;
constexpr u32 mpLineNextNonCeiling = 0x80052A98;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpCeilingGetRight = 0x800542BC;
constexpr u32 mpCeilingGetLeft = 0x80054420;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 OSReport = 0x803456A8;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// The line id that stands for no line, both as an answer of the queries and as a neighbour.
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kLine = 0x2A;

// What differs between the floor and ceiling routines, so that one test body can drive both. The
// frame is the routine's stack frame size, from which argument addresses are worked out; line_id
// and flags are offsets in the record.
struct Side {
  const char* name;
  u32 fn, frame, query, get_left, get_right, left_neighbour, right_neighbour, line_id, flags;
  u32 report_format, report_line;
};
// For floors the left neighbour is the previous line and the right one the next. The ceiling table
// below has them the other way round.
const Side kFloor{"floor",
                  at::mpColl_80044948_Floor,
                  0x30,
                  at::mpLib_8004DD90_Floor,
                  at::mpFloorGetLeft,
                  at::mpFloorGetRight,
                  at::mpLinePrevNonFloor,
                  at::mpLineNextNonFloor,
                  0x14C,
                  0x150,
                  0x803BD3AC,
                  2488};
const Side kCeiling{"ceiling",
                    at::mpColl_80044C74_Ceiling,
                    0x38,
                    at::mpLib_8004E090_Ceiling,
                    at::mpCeilingGetLeft,
                    at::mpCeilingGetRight,
                    at::mpLineNextNonCeiling,
                    at::mpLinePrevNonCeiling,
                    0x188,
                    0x18C,
                    0x803BD3C8,
                    2620};

constexpr f32 kNan = std::numeric_limits<f32>::quiet_NaN();

TEST(Sub21EdgeResolve, KeepsTheObjectOnItsRun) {
  // One row holds the stubs' answers and the path and result they should lead to. A floor query
  // uses (10 + 0.5, 5 - 1) = (10.5, 4) when the bottom offset is -1 and still adds the offset when
  // it is zero, but uses the plain (10, 5) for a positive or NaN offset. Ceilings add the top
  // offset: (10.25, 25).
  struct Case {
    const char* name;
    const Side* side;
    f32 bottom_y;
    u32 first;   // first query's answer
    f32 left_x;  // left end x (y 2 for floors, 30 for ceilings); the right end is (20, 3) / (20, 30)
    // Both neighbour stubs give this answer; the side that was really asked is told by the call
    // counts.
    u32 neighbour;
    // Answers of the enabled check, which only ceilings make, of the kind query, and of the second
    // line query at the corner. Any nonzero enabled value counts, hence the rows with 2 and with
    // the sign bit.
    u32 enabled, kind, second;
    // expected
    f32 query_x, query_y;
    // The path expected past a run end: whether the right end is used, and whether the search gets
    // as far as asking the neighbour's kind.
    bool right_side, kind_asked;
    // A floor that runs out without an accepted corner returns 0. A ceiling returns 1 even then,
    // and both keep the old line id.
    u32 result;
    f32 x, y;
    u32 line;
    bool report;
  };
  // Position (10, 5); ECB bottom (0.5, bottom_y), top (0.25, 20); first query dy -0.75.
  const Case cases[] = {
      {"floor found, offset point", &kFloor, -1.0f, 7, 0, 0, 1, 0, 0, 10.5f, 4.0f, false, false, 1, 10.0f, 4.25f, 7,
       false},
      {"floor found, zero offset still offsets", &kFloor, 0.0f, 7, 0, 0, 1, 0, 0, 10.5f, 5.0f, false, false, 1, 10.0f,
       4.25f, 7, false},
      {"floor found, positive offset, plain point", &kFloor, 1.0f, 7, 0, 0, 1, 0, 0, 10.0f, 5.0f, false, false, 1,
       10.0f, 4.25f, 7, false},
      {"floor found, NaN offset, plain point", &kFloor, kNan, 7, 0, 0, 1, 0, 0, 10.0f, 5.0f, false, false, 1, 10.0f,
       4.25f, 7, false},
      {"floor left corner", &kFloor, -1.0f, kNone, 12.0f, 0x30, 1, 4, 9, 10.5f, 4.0f, false, true, 1, 12.0f, 3.0f, 9,
       false},
      {"floor equal left end goes right", &kFloor, -1.0f, kNone, 10.5f, 0x31, 1, 8, 9, 10.5f, 4.0f, true, true, 1,
       20.0f, 4.0f, 9, false},
      {"floor ends, no neighbour", &kFloor, -1.0f, kNone, 12.0f, kNone, 1, 4, 9, 10.5f, 4.0f, false, false, 0, 10.0f,
       3.0f, kLine, false},
      {"floor ends, mixed kind", &kFloor, -1.0f, kNone, 12.0f, 0x30, 1, 0xC, 9, 10.5f, 4.0f, false, true, 0, 10.0f,
       3.0f, kLine, false},
      {"floor ends, plain point still subtracts", &kFloor, 1.0f, kNone, 12.0f, kNone, 1, 4, 9, 10.0f, 5.0f, false,
       false, 0, 10.0f, 1.0f, kLine, false},
      {"floor corner without a line reports", &kFloor, -1.0f, kNone, 12.0f, 0x30, 1, 4, kNone, 10.5f, 4.0f, false, true,
       1, 12.0f, 3.0f, kLine, true},
      {"ceiling found", &kCeiling, -1.0f, 7, 0, 0, 1, 0, 0, 10.25f, 25.0f, false, false, 1, 10.0f, 4.25f, 7, false},
      {"ceiling equal left end stays left", &kCeiling, -1.0f, kNone, 10.25f, 0x30, 1, 4, 9, 10.25f, 25.0f, false, true,
       1, 10.25f, 10.0f, 9, false},
      {"ceiling right corner", &kCeiling, -1.0f, kNone, 5.0f, 0x31, 1, 8, 9, 10.25f, 25.0f, true, true, 1, 20.0f, 10.0f,
       9, false},
      {"ceiling disabled neighbour", &kCeiling, -1.0f, kNone, 12.0f, 0x30, 0, 4, 9, 10.25f, 25.0f, false, false, 1,
       10.0f, 10.0f, kLine, false},
      {"ceiling neighbour enabled by the sign bit", &kCeiling, -1.0f, kNone, 10.25f, 0x30, 0x80000000, 4, 9, 10.25f,
       25.0f, false, true, 1, 10.25f, 10.0f, 9, false},
      {"ceiling neighbour enabled by 2", &kCeiling, -1.0f, kNone, 5.0f, 0x31, 2, 8, 9, 10.25f, 25.0f, true, true, 1,
       20.0f, 10.0f, 9, false},
      {"ceiling no neighbour", &kCeiling, -1.0f, kNone, 12.0f, kNone, 1, 4, 9, 10.25f, 25.0f, false, false, 1, 10.0f,
       10.0f, kLine, false},
      {"ceiling corner without a line reports", &kCeiling, -1.0f, kNone, 12.0f, 0x30, 1, 4, kNone, 10.25f, 25.0f, false,
       true, 1, 12.0f, 10.0f, kLine, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Side& s = *c.side;
    // Compares addresses, which works because every row points at one of the two constants.
    const bool floor = &s == &kFloor;
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x04, 10.0f);
    f.set_f32(kRecord + 0x08, 5.0f);
    // The current box: top point first, then bottom. The x offsets differ, 0.25 and 0.5, so using
    // the wrong point changes the query.
    f.set_f32(kRecord + 0xA4, 0.25f);
    f.set_f32(kRecord + 0xA8, 20.0f);
    f.set_f32(kRecord + 0xAC, 0.5f);
    f.set_f32(kRecord + 0xB0, c.bottom_y);
    f.set_u32(kRecord + s.line_id, kLine);
    // The two floor ends differ in height, 2 and 3, so taking y from the wrong end shows. With a
    // bottom offset of -1 the object lands at 2 + 1 = 3 on the left and 3 + 1 = 4 on the right.
    // For ceilings y is 30 - 20 = 10 at either end.
    const f32 end_y = floor ? 2.0f : 30.0f;
    const f32 right_y = floor ? 3.0f : 30.0f;
    u32 queries = 0;
    f32 seen_x = 0, seen_y = 0;
    // Plays both line queries. The first reads its point during the call, since it lies in the
    // routine's stack frame, and writes the height difference only when a line is found: 5 - 0.75
    // = 4.25. The second writes no difference, because the routine passes a null pointer for it.
    f.stub(s.query, [&](rt::Cpu& cpu) {
      if (queries++ == 0) {
        seen_x = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4]));
        seen_y = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4));
        if (c.first != kNone) rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(-0.75f));
        cpu.regs.gpr[3] = c.first;
      } else {
        cpu.regs.gpr[3] = c.second;
      }
    });
    // The end functions return their point through the pointer in r4, as three singles.
    auto end_point = [](rt::Cpu& cpu, f32 x, f32 y) {
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(y));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, 0);
    };
    f.stub(s.get_left, [&](rt::Cpu& cpu) { end_point(cpu, c.left_x, end_y); });
    f.stub(s.get_right, [&](rt::Cpu& cpu) { end_point(cpu, 20.0f, right_y); });
    f.stub(s.left_neighbour, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.neighbour; });
    f.stub(s.right_neighbour, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.neighbour; });
    f.stub(at::mpLib_80054ED8, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.enabled; });
    f.stub(at::mpLineGetKind, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.kind; });
    f.stub(at::OSReport);
    f.cpu().regs.gpr[3] = kRecord;
    f.call(s.fn);
    const u32 frame = kStackTop - s.frame;

    const auto q = f.calls_to(s.query);
    const bool past_end = c.first == kNone;
    // A corner is accepted only if the neighbour's kind is exactly 4 on the left or 8 on the
    // right, so the mixed kind 0xC is refused. Only then may a second query follow.
    const bool accepted = past_end && c.kind_asked && c.kind == (c.right_side ? 8u : 4u);
    ASSERT_EQ(q.size(), accepted ? 2u : 1u);
    EXPECT_EQ(q[0].arg(3), kLine);
    // The query point and the height difference are locals of the routine, at 0x1C and 0x18 in its
    // frame.
    EXPECT_EQ(q[0].arg(4), frame + 0x1C);
    EXPECT_EQ(q[0].arg(5), frame + 0x18);
    EXPECT_EQ(q[0].arg(6), kRecord + s.flags);
    EXPECT_EQ(q[0].arg(7), kRecord + s.flags + 4);
    EXPECT_EQ(seen_x, c.query_x);
    EXPECT_EQ(seen_y, c.query_y);
    if (accepted) {
      EXPECT_EQ(q[1].arg(3), kLine);
      // The corner query has its own point in the frame, apart from the first one.
      EXPECT_EQ(q[1].arg(4), frame + 0x0C);
      EXPECT_EQ(q[1].arg(5), 0u);
      EXPECT_EQ(q[1].arg(6), kRecord + s.flags);
    }
    EXPECT_EQ(f.calls_to(s.get_left).size(), past_end ? 1u : 0u);
    // The left end is fetched first and is enough when the object is past it; the right end is
    // asked for only otherwise. At equality, such as 10.5 against 10.5, a floor goes on to the
    // right, while a ceiling stays left.
    EXPECT_EQ(f.calls_to(s.get_right).size(), past_end && c.right_side ? 1u : 0u);
    EXPECT_EQ(f.calls_to(s.left_neighbour).size(), past_end && !c.right_side ? 1u : 0u);
    EXPECT_EQ(f.calls_to(s.right_neighbour).size(), past_end && c.right_side ? 1u : 0u);
    const auto kind = f.calls_to(at::mpLineGetKind);
    ASSERT_EQ(kind.size(), c.kind_asked ? 1u : 0u);
    if (c.kind_asked) {
      // The kind asked for is that of the neighbour, not of the line the object stood on.
      EXPECT_EQ(kind[0].arg(3), c.neighbour);
    }
    if (floor) {
      EXPECT_TRUE(f.calls_to(at::mpLib_80054ED8).empty());
    }
    const auto report = f.calls_to(at::OSReport);
    // A report goes with an accepted corner where the second query finds nothing. The routine
    // carries on after it: the object is still moved to the corner and the result is 1, but the
    // old line id stays.
    ASSERT_EQ(report.size(), c.report ? 1u : 0u);
    if (c.report) {
      EXPECT_EQ(report[0].arg(3), s.report_format);
      EXPECT_EQ(report[0].arg(4), 0x803BD2A8u);
      EXPECT_EQ(report[0].arg(5), s.report_line);
      if (floor) {
        // Checked for floors only, where the line id follows the line number as a further
        // argument.
        EXPECT_EQ(report[0].arg(6), kLine);
      }
      EXPECT_FALSE(report[0].float_args());
    }
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    // The position moves in x only when a corner is accepted; in the other rows x stays 10 and y
    // alone is corrected.
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kRecord + 0x04)), c.x);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kRecord + 0x08)), c.y);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + s.line_id), c.line);
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
