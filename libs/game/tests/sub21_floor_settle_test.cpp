// Settling on the floor contact on the port fixture: the point handed to the
// floor query, the vertical move when it finds a line, and the snap onto the
// run's end point (left or right) with the refreshed contact when it does not.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 mpColl_80044838_Floor = 0x80044838;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// Frame base of the function during its call; the locals checked below are offsets from it.
constexpr u32 kFrame = kStackTop - 0x38;
// The contact line held before the call. It is the line queried both times, and it stays in the
// record if the second query fails.
constexpr u32 kStartLine = 0x2A;
constexpr u32 kNone = 0xFFFFFFFF;

f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// Writes a three-word point with z = 0, the shape in which the run-end functions return their
// answer.
void write_point(rt::Cpu& cpu, u32 addr, f32 x, f32 y) {
  rt::write32(cpu, addr, std::bit_cast<u32>(x));
  rt::write32(cpu, addr + 4, std::bit_cast<u32>(y));
  rt::write32(cpu, addr + 8, 0);
}

TEST(Sub21FloorSettle, MovesOntoTheFloorOrTheRunEnd) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // plain selects the queried point: zero adds the ECB bottom to the position, nonzero uses the
  // position as it is. first_id and second_id answer the two queries; where the first one
  // succeeds, second_id and the left end go unused.
  struct Case {
    const char* name;
    u32 plain;
    f32 pos_x;
    u32 first_id, second_id;
    f32 left_x, left_y;
    bool right_called;
    f32 query_x, query_y;  // point the first query sees
    f32 end_x, end_y;      // expected cur_pos
    // The id of the last successful query, or kStartLine when the refresh answers -1.
    u32 end_line;
  };
  // cur_pos y = 5, ECB bottom = (0.5, -1.25), dy = -0.75, right end = (20, 3).
  const Case cases[] = {
      {"found at the ECB bottom", 0, 10.0f, 7, 0, 0, 0, false, 10.5f, 3.75f, 10.0f, 4.25f, 7},
      {"found at the plain position", 1, 10.0f, 7, 0, 0, 0, false, 10.0f, 5.0f, 10.0f, 4.25f, 7},
      {"equal to the left end takes the right", 0, 10.0f, kNone, 9, 10.5f, 2.0f, true, 10.5f, 3.75f, 19.5f, 4.25f, 9},
      {"left of the left end, refresh fails", 0, 10.0f, kNone, kNone, 12.0f, 2.0f, false, 10.5f, 3.75f, 11.5f, 3.25f,
       kStartLine},
      {"plain past the end still subtracts the bottom", 1, 10.0f, kNone, 9, 9.0f, 1.0f, true, 10.0f, 5.0f, 19.5f, 4.25f,
       9},
      {"NaN point keeps the left end", 1, nan, kNone, 9, 12.0f, 2.0f, false, nan, 5.0f, 11.5f, 3.25f, 9},
  };
  // Worked through: a found line moves y only, 5 - 0.75 = 4.25. Otherwise the end point minus the
  // ECB bottom becomes the position: the right end gives (20 - 0.5, 3 + 1.25) = (19.5, 4.25), a
  // left end at (12, 2) gives (11.5, 3.25). The right end is taken only if the point's x is at or
  // beyond the left end's, a test that NaN fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x04, c.pos_x);
    f.set_f32(kRecord + 0x08, 5.0f);
    f.set_f32(kRecord + 0xAC, 0.5f);
    f.set_f32(kRecord + 0xB0, -1.25f);
    f.set_u32(kRecord + 0x14C, kStartLine);
    u32 queries = 0;
    f32 seen_x = 0, seen_y = 0, end_seen_x = 0, end_seen_y = 0;
    f.stub(at::mpLib_8004DD90_Floor, [&](rt::Cpu& cpu) {
      const u32 point = cpu.regs.gpr[4];
      // The two queries share one stub and are told apart by order: the first asks about the point
      // under test, the second about the chosen run end.
      if (queries == 0) {
        seen_x = f32_of(cpu, point);
        seen_y = f32_of(cpu, point + 4);
      } else {
        end_seen_x = f32_of(cpu, point);
        end_seen_y = f32_of(cpu, point + 4);
      }
      const u32 id = queries == 0 ? c.first_id : c.second_id;
      // The second query passes a null dy pointer, so the stub must check it before writing.
      if (id != kNone && cpu.regs.gpr[5] != 0) rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(-0.75f));
      ++queries;
      cpu.regs.gpr[3] = id;
    });
    f.stub(at::mpFloorGetLeft, [&](rt::Cpu& cpu) { write_point(cpu, cpu.regs.gpr[4], c.left_x, c.left_y); });
    f.stub(at::mpFloorGetRight, [&](rt::Cpu& cpu) { write_point(cpu, cpu.regs.gpr[4], 20.0f, 3.0f); });
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = c.plain;
    f.call(at::mpColl_80044838_Floor);

    const auto q = f.calls_to(at::mpLib_8004DD90_Floor);
    // A first answer of -1 is the sole route to the end lookup, so it fixes the number of all
    // later calls.
    const bool past_end = c.first_id == kNone;
    ASSERT_EQ(q.size(), past_end ? 2u : 1u);
    EXPECT_EQ(q[0].arg(3), kStartLine);
    EXPECT_EQ(q[0].arg(4), kFrame + 0x20);
    EXPECT_EQ(q[0].arg(5), kFrame + 0x1C);
    EXPECT_EQ(q[0].arg(6), kRecord + 0x150);
    EXPECT_EQ(q[0].arg(7), kRecord + 0x154);
    // NaN never equals itself, so NaN-ness is compared first and the value only when it is a
    // number.
    EXPECT_EQ(std::isnan(seen_x), std::isnan(c.query_x));
    if (!std::isnan(c.query_x)) {
      EXPECT_EQ(seen_x, c.query_x);
    }
    EXPECT_EQ(seen_y, c.query_y);
    EXPECT_EQ(f.calls_to(at::mpFloorGetLeft).size(), past_end ? 1u : 0u);
    EXPECT_EQ(f.calls_to(at::mpFloorGetRight).size(), c.right_called ? 1u : 0u);
    if (past_end) {
      EXPECT_EQ(f.calls_to(at::mpFloorGetLeft)[0].arg(3), kStartLine);
      EXPECT_EQ(f.calls_to(at::mpFloorGetLeft)[0].arg(4), kFrame + 0x10);
      if (c.right_called) {
        // The right end overwrites the left end in the same local; the function holds one end
        // point at a time.
        EXPECT_EQ(f.calls_to(at::mpFloorGetRight)[0].arg(4), kFrame + 0x10);
      }
      EXPECT_EQ(q[1].arg(3), kStartLine);
      EXPECT_EQ(q[1].arg(4), kFrame + 0x10);
      // No dy is wanted here, since the position comes from the end point; the query just
      // refreshes line, flags and the word after them.
      EXPECT_EQ(q[1].arg(5), 0u);
      EXPECT_EQ(q[1].arg(6), kRecord + 0x150);
      EXPECT_EQ(q[1].arg(7), kRecord + 0x154);
      // The query is made at the raw end point, before the ECB bottom is subtracted: x is 20 here
      // while the position ends at 19.5.
      EXPECT_EQ(end_seen_x, c.right_called ? 20.0f : c.left_x);
      EXPECT_EQ(end_seen_y, c.right_called ? 3.0f : c.left_y);
    }
    EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x04), c.end_x);
    EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x08), c.end_y);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x14C), c.end_line);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

// When a line is found, x has to be left alone and not loaded and stored back. Converting the
// pattern 0x7FA00001 in a way that quiets NaNs would turn it into 0x7FE00001, which the comparison
// catches.
TEST(Sub21FloorSettle, FoundLineLeavesCurPosXBitForBit) {
  PortFixture f;
  f.register_unit("vantor/mp/mpcoll");
  f.set_u32(kRecord + 0x04, 0x7FA00001);  // a signalling NaN x must not pass through a float register
  f.set_f32(kRecord + 0x08, 1.0f);
  f.set_u32(kRecord + 0x14C, kStartLine);
  // Ignores the point, so the NaN x has no influence on the answer; dy = 2.5 takes y from 1 to
  // 3.5.
  f.stub(at::mpLib_8004DD90_Floor, [&](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(2.5f));
    cpu.regs.gpr[3] = 3;
  });
  f.cpu().regs.gpr[3] = kRecord;
  f.cpu().regs.gpr[4] = 0;
  const mem::WriteLog log = f.call(at::mpColl_80044838_Floor);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x04), 0x7FA00001u);
  EXPECT_EQ(f32_of(f.cpu(), kRecord + 0x08), 3.5f);
  // A store of identical bits would pass the memory check, so the write log is searched as well
  // for an entry that starts with the address of x.
  for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.substr(0, 8), "80400004") << s;
}

}  // namespace
}  // namespace korv::game::sub21_tests
