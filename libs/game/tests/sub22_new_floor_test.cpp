// The new-floor test on the port fixture: the bottom sweep, the mid-height
// sweep that follows a refused hit, the refusal rules (line stood on, joined
// line, -1) and the floor contact recorded only on acceptance.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 mpColl_8004A908_Floor = 0x8004A908;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 mpCheckFloorRemap = 0x8004F400;
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 mpColl_804D64AC = 0x804D64AC;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kNone = 0xFFFFFFFF;
// The function under test opens an 80-byte stack frame. The out pointers it passes to the query
// are checked as offsets from here: 24, 36 and 40.
constexpr u32 kFrame = kStackTop - 80;

struct Hit {
  u32 r3, line;
};

// Runs each case on a fresh fixture with both query variants answering from the same script, so
// the number of sweeps depends on which hits the function refuses. The logged calls are compared
// first, then the result and the contact fields of the record.
TEST(Sub22NewFloor, SweepsAndAcceptance) {
  struct Case {
    const char* name;
    bool stamp_differs;
    u32 stood;
    std::vector<Hit> hits;  // answers of the sweeps, in call order
    std::set<u32> joined;   // lines mpLinesConnected joins to the line stood on
    std::vector<u32> connected_asked;
    std::vector<u32> connected_sweeps;  // the sweep each join question belongs to
    u32 result, recorded;
  };
  // A join question is expected only when something is stood on and the hit has a line other than
  // that one and other than -1. In the second row 0x20 equals the stood line and is refused
  // without asking; 0x11 is asked about in sweep 1, is not joined, and is accepted.
  const Case cases[] = {
      {"bottom hit, nothing stood on", false, kNone, {{1, 0x10}}, {}, {}, {}, 1, 0x10},
      {"bottom hit on the stood line, mid hit taken", false, 0x20, {{1, 0x20}, {1, 0x11}}, {}, {0x11}, {1}, 1, 0x11},
      {"joined line refused by both sweeps", true, 0x20, {{1, 0x12}, {1, 0x12}}, {0x12}, {0x12, 0x12}, {0, 1}, 0, 0},
      {"a hit reporting -1 is refused", false, 0x20, {{0, 0}, {1, kNone}}, {}, {}, {}, 0, 0},
      {"mid sweep on the stood line", false, 0x20, {{0, 0}, {1, 0x20}}, {}, {}, {}, 0, 0},
  };
  // Each sweep has its own calls: the query (either one) and the join
  // question of the bottom sweep, then of the mid-height sweep.
  const u32 listing[] = {at::mpCheckFloor, at::mpCheckFloorRemap, at::mpLinesConnected,
                         at::mpCheckFloor, at::mpCheckFloorRemap, at::mpLinesConnected};
  // Gives the return address of a callee's call in the given sweep. The count drops only on a
  // matching entry: for mpCheckFloor in sweep 1, entry 0 uses up the count and entry 3 matches,
  // which gives the function start plus 16.
  const auto site = [&](u32 callee, u32 sweep) {
    for (u32 i = 0; i < std::size(listing); ++i)
      if (listing[i] == callee && sweep-- == 0) return at::mpColl_8004A908_Floor + 4 * i + 4;
    return 0u;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    for (u32 i = 0; i < std::size(listing); ++i) {
      const u32 from = at::mpColl_8004A908_Floor + 4 * i;
      // Encodes a bl, with the offset from this word to the target masked into the opcode and link
      // bit. From 0x8004A908 to 0x8004F008 is 0x4700, giving 0x48004701.
      f.set_u32(from, 0x48000001 | ((listing[i] - from) & 0x03FFFFFC));
    }
    // These values give the sums asserted below: 90 + 2 = 92 and 40 - 3 = 37 start the bottom
    // sweep, 100 + 1 = 101 and 50 - 2 = 48 end both sweeps, and 40 plus the mean of 21 and -3 is
    // the mid-height start, 49.
    f.set_f32(kRecord + 0x04, 100.0f);
    f.set_f32(kRecord + 0x08, 50.0f);
    f.set_f32(kRecord + 0x10, 90.0f);
    f.set_f32(kRecord + 0x14, 40.0f);
    f.set_u32(kRecord + 0x38, 0x1234);
    f.set_u32(kRecord + 0x3C, 0x66);
    f.set_u32(kRecord + 0x48, 3);
    f.set_u32(kRecord + 0x4C, 0xFFFFFFFF);
    f.set_f32(kRecord + 0xAC, 1.0f);
    f.set_f32(kRecord + 0xB0, -2.0f);
    f.set_f32(kRecord + 0xC8, 21.0f);
    f.set_f32(kRecord + 0xCC, 2.0f);
    f.set_f32(kRecord + 0xD0, -3.0f);
    f.set_u32(kRecord + 0x14C, 0);
    // A stamp unlike the 0x1234 at 0x38 of the record must select the remapping query, an equal
    // one the plain query.
    f.set_u32(at::mpColl_804D64AC, c.stamp_differs ? 0x1235 : 0x1234);
    size_t sweep = 0;
    std::vector<u32> stack_words;
    auto query = [&](rt::Cpu& cpu) {
      // A sweep beyond the script fails here and leaves the lambda before hits is read past its
      // end.
      ASSERT_LT(sweep, c.hits.size());
      const Hit h = c.hits[sweep++];
      stack_words.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 8));
      rt::write32(cpu, cpu.regs.gpr[4], h.line);
      rt::write32(cpu, cpu.regs.gpr[5], 0x0000BEEF);
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[6] + 4 * i, 0x3F000000 + i);
      cpu.regs.gpr[3] = h.r3;
    };
    f.stub(at::mpCheckFloor, query);
    f.stub(at::mpCheckFloorRemap, query);
    f.stub(at::mpLinesConnected, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.joined.count(cpu.regs.gpr[3]) ? 1 : 0; });
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = c.stood;
    const mem::WriteLog log = f.call(at::mpColl_8004A908_Floor);

    const u32 used = c.stamp_differs ? at::mpCheckFloorRemap : at::mpCheckFloor;
    const auto q = f.calls_to(used);
    ASSERT_EQ(q.size(), c.hits.size());
    EXPECT_TRUE(f.calls_to(c.stamp_differs ? at::mpCheckFloor : at::mpCheckFloorRemap).empty());
    for (size_t k = 0; k < q.size(); ++k) {
      SCOPED_TRACE(k == 0 ? "bottom sweep" : "mid-height sweep");
      EXPECT_EQ(q[k].farg(1), 92.0);
      EXPECT_EQ(q[k].farg(2), k == 0 ? 37.0 : 49.0);
      EXPECT_EQ(q[k].farg(3), 101.0);
      EXPECT_EQ(q[k].farg(4), 48.0);
      EXPECT_EQ(q[k].farg(5), 0.0);
      EXPECT_EQ(q[k].arg(3), 0u);
      EXPECT_EQ(q[k].arg(4), kFrame + 40);
      EXPECT_EQ(q[k].arg(5), kFrame + 36);
      EXPECT_EQ(q[k].arg(6), kFrame + 24);
      EXPECT_EQ(q[k].arg(7), 0x66u);
      EXPECT_EQ(q[k].arg(8), 3u);
      EXPECT_EQ(q[k].arg(9), 0xFFFFFFFFu);
      EXPECT_EQ(q[k].arg(10), 0u);
      EXPECT_EQ(stack_words[k], 0u);
      EXPECT_EQ(q[k].lr, site(used, u32(k)));
    }
    const auto connected = f.calls_to(at::mpLinesConnected);
    ASSERT_EQ(connected.size(), c.connected_asked.size());
    for (size_t k = 0; k < connected.size(); ++k) {
      EXPECT_EQ(connected[k].arg(3), c.connected_asked[k]);
      EXPECT_EQ(connected[k].arg(4), c.stood);
      EXPECT_EQ(connected[k].lr, site(at::mpLinesConnected, c.connected_sweeps[k]));
    }
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x14C), c.recorded);
    if (c.result == 1) {
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x150), 0x0000BEEFu);
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x154), 0x3F000000u);
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x15C), 0x3F000002u);
    } else {
      // Reading 0x14C back cannot reveal a store that writes 0 again or touches another field, so
      // a refusal is checked through the write log: no store may go to an address starting with
      // 8040, where the record lies.
      for (const std::string& t : testing::store_texts(log)) EXPECT_NE(t.substr(0, 4), "8040") << t;
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub22_tests
