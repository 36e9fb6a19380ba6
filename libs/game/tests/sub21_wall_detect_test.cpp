// Wall candidate detection on the port fixture, both sides: the seven queries
// in order with their points, the stamp-chosen and gated queries, the
// candidate list (no repeats, no joined lines) and the contact flags.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// The 0x8004 and 0x8005 entries are guest code, called or stubbed by address; the 0x80458810 and
// 0x804D64xx entries are guest data that the test seeds or reads back.
constexpr u32 mpColl_80044E10_RightWall = 0x80044E10;
constexpr u32 mpColl_80045B74_LeftWall = 0x80045B74;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 mpCheckLeftWallRemap = 0x8005057C;
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpCheckRightWallRemap = 0x80050D68;
constexpr u32 mpLib_800511A4_RightWall = 0x800511A4;
constexpr u32 mpLib_800515A0_LeftWall = 0x800515A0;
constexpr u32 mpLinesConnected = 0x80054F68;
constexpr u32 mpColl_80458810 = 0x80458810;
constexpr u32 mpColl_804D6488 = 0x804D6488;
constexpr u32 mpColl_804D648C = 0x804D648C;
constexpr u32 mpColl_IsEcbTiny = 0x804D649C;
constexpr u32 mpColl_804D64AC = 0x804D64AC;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
// Shares no bit with the contact masks 0x1, 0x20, 0x40 and 0x800, so the final comparison also
// catches a run that overwrites the flag word instead of OR-ing into it.
constexpr u32 kFlagsBefore = 0x10000000;

struct Point {
  f64 x, y;
};
// cur_pos (100, 50), last_pos (90, 40); see set_record.
constexpr Point kCurTop{100.5, 70}, kPrevTop{91.5, 61}, kCurBottom{101, 48}, kPrevBottom{92, 37};
// Each point is position plus offset: kCurRight is (100 + 5, 50 + 10) = (105, 60) and kPrevLeft is
// (90 - 6, 40 + 8) = (84, 48). A value changed in set_record must be changed here too.
constexpr Point kCurRight{105, 60}, kPrevRight{96, 51}, kCurLeft{95, 59}, kPrevLeft{84, 48};

// Names the stub a query must land on. kRemap applies only while the stamps differ; otherwise the
// same points are expected at the kSegment target.
enum Query { kSegment, kRemap, kEdge };
struct Expected {
  Query query;
  std::vector<Point> points;
};

struct Side {
  const char* name;
  // slot is the stack address where a query leaves the line it met. test1_flag is expected when
  // test 1 hits, result_flag when any test that ran hits.
  u32 fn, segment, remap, edge, list, count, slot, test1_flag, result_flag;
  std::array<Expected, 7> tests;
};
// Left walls are probed with the right-hand point of the ECB: three sweeps from previous to
// current, then the two edges that meet at that point. The list starts 0x24 bytes, or nine words,
// after the right side's.
const Side kLeft{"left",
                 at::mpColl_80045B74_LeftWall,
                 at::mpCheckLeftWall,
                 at::mpCheckLeftWallRemap,
                 at::mpLib_800515A0_LeftWall,
                 at::mpColl_80458810 + 0x24,
                 at::mpColl_804D648C,
                 kStackTop - 0x60 + 0x14,
                 0x20,
                 0x1,
                 {{{kRemap, {kPrevRight, kCurRight}},
                   {kRemap, {kPrevBottom, kCurBottom}},
                   {kRemap, {kPrevTop, kCurTop}},
                   {kSegment, {kCurBottom, kCurRight}},
                   {kEdge, {kPrevRight, kPrevBottom, kCurRight, kCurBottom}},
                   {kSegment, {kCurTop, kCurRight}},
                   {kEdge, {kPrevTop, kPrevRight, kCurTop, kCurRight}}}}};
// Mirrors kLeft with the left-hand point. The edge queries also reverse their point order: bottom
// comes before left here, while kLeft passes right before bottom.
const Side kRight{"right",
                  at::mpColl_80044E10_RightWall,
                  at::mpCheckRightWall,
                  at::mpCheckRightWallRemap,
                  at::mpLib_800511A4_RightWall,
                  at::mpColl_80458810,
                  at::mpColl_804D6488,
                  kStackTop - 0x70 + 0x20,
                  0x800,
                  0x40,
                  {{{kRemap, {kPrevLeft, kCurLeft}},
                    {kRemap, {kPrevBottom, kCurBottom}},
                    {kRemap, {kPrevTop, kCurTop}},
                    {kSegment, {kCurBottom, kCurLeft}},
                    {kEdge, {kPrevBottom, kPrevLeft, kCurBottom, kCurLeft}},
                    {kSegment, {kCurTop, kCurLeft}},
                    {kEdge, {kPrevLeft, kPrevTop, kCurLeft, kCurTop}}}}};

void set_record(PortFixture& f) {
  f.set_f32(kRecord + 0x04, 100.0f);
  f.set_f32(kRecord + 0x08, 50.0f);
  f.set_f32(kRecord + 0x10, 90.0f);
  f.set_f32(kRecord + 0x14, 40.0f);
  // The global stamp is set to this value or to 0x1235, which decides between plain and remap
  // queries. The next two words must reach each query as its last two integer arguments.
  f.set_u32(kRecord + 0x38, 0x1234);
  f.set_u32(kRecord + 0x48, 3);
  f.set_u32(kRecord + 0x4C, 0xFFFFFFFF);
  // x, y pairs in the order top, bottom, right, left: entry 6, the left x, lands at 0xA4 + 24 =
  // 0xBC and its previous value at 0xDC.
  const f32 cur[8] = {0.5f, 20.0f, 1.0f, -2.0f, 5.0f, 10.0f, -5.0f, 9.0f};
  const f32 prev[8] = {1.5f, 21.0f, 2.0f, -3.0f, 6.0f, 11.0f, -6.0f, 8.0f};
  for (u32 i = 0; i < 8; ++i) {
    f.set_f32(kRecord + 0xA4 + 4 * i, cur[i]);
    f.set_f32(kRecord + 0xC4 + 4 * i, prev[i]);
  }
  f.set_u32(kRecord + 0x134, kFlagsBefore);
}

TEST(Sub21WallDetect, QueriesListAndFlags) {
  struct Case {
    const char* name;
    bool stamp_differs, tiny;
    std::array<u32, 7> lines;  // 0: no hit in that test
    u32 joined;                // a line mpLinesConnected joins to every entry (0: none)
    std::vector<u32> list;
    bool test1_hit;
  };
  const Case cases[] = {
      {"no hit", false, false, {0, 0, 0, 0, 0, 0, 0}, 0, {}, false},
      {"same line everywhere", false, false, {0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21}, 0, {0x21}, true},
      {"only test 4", false, false, {0, 0, 0, 0x44, 0, 0, 0}, 0, {0x44}, false},
      {"seven lines in test order", true, false, {1, 2, 3, 4, 5, 6, 7}, 0, {1, 2, 3, 4, 5, 6, 7}, true},
      {"joined line is a hit but not stored", false, false, {0, 0x30, 0x31, 0, 0, 0, 0}, 0x31, {0x30}, false},
      {"tiny ECB skips the edge moves", false, true, {1, 2, 3, 4, 5, 6, 7}, 0, {1, 2, 3, 4, 6}, true},
  };
  for (const Side& s : {kLeft, kRight}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << s.name << ": " << c.name);
      PortFixture f;
      f.register_unit("vantor/mp/mpcoll");
      set_record(f);
      f.set_u32(at::mpColl_804D64AC, c.stamp_differs ? 0x1235 : 0x1234);
      f.set_u32(at::mpColl_IsEcbTiny, c.tiny ? 1 : 0);
      f.set_u32(s.count, 5);  // left over from an earlier run
      std::vector<u32> order;
      u32 query = 0;
      std::array<bool, 7> ran{};
      // One counter serves all three stubs, so the scripted lines follow call order whichever
      // function is called.
      auto answer = [&](rt::Cpu& cpu, u32 slot) {
        // Tests skipped by the gate take no line: find the next test that runs.
        while (c.tiny && (query == 4 || query == 6)) ++query;
        // Stops an eighth query from indexing past lines. A failed ASSERT leaves only this lambda;
        // the rest of the test still runs.
        ASSERT_LT(query, 7u);
        ran[query] = true;
        const u32 line = c.lines[query++];
        rt::write32(cpu, slot, line);
        cpu.regs.gpr[3] = line != 0 ? 1 : 0;
      };
      // The slot pointer is the second argument of the segment and remap queries, but the first of
      // the edge query.
      f.stub(s.segment, [&](rt::Cpu& cpu) { answer(cpu, cpu.regs.gpr[4]); });
      f.stub(s.remap, [&](rt::Cpu& cpu) { answer(cpu, cpu.regs.gpr[4]); });
      f.stub(s.edge, [&](rt::Cpu& cpu) { answer(cpu, cpu.regs.gpr[3]); });
      // The joined case passes only if the newly met line arrives as the second argument. With
      // joined at 0 no real line matches.
      f.stub(at::mpLinesConnected, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == c.joined ? 1 : 0; });
      f.cpu().regs.gpr[3] = kRecord;
      f.call(s.fn);

      std::vector<testing::StubCall> queries;
      for (const testing::StubCall& call : f.calls()) {
        if (call.target == s.segment || call.target == s.remap || call.target == s.edge) queries.push_back(call);
      }
      std::vector<u32> tests_run;
      for (u32 t = 0; t < 7; ++t) {
        if (!(c.tiny && (t == 4 || t == 6))) tests_run.push_back(t);
      }
      ASSERT_EQ(queries.size(), tests_run.size());
      for (size_t k = 0; k < queries.size(); ++k) {
        const Expected& e = s.tests[tests_run[k]];
        SCOPED_TRACE(::testing::Message() << "test " << tests_run[k] + 1);
        const testing::StubCall& q = queries[k];
        // With equal stamps tests 1 to 3 must use the segment function; edge queries do not depend
        // on the stamp.
        const Query kind = e.query == kRemap && !c.stamp_differs ? kSegment : e.query;
        EXPECT_EQ(q.target, kind == kSegment ? s.segment : kind == kRemap ? s.remap : s.edge);
        for (size_t p = 0; p < e.points.size(); ++p) {
          // Float arguments count from 1, so point 3 of an edge query is read from 7 and 8. Exact
          // comparison works because the coordinates have exact binary values.
          EXPECT_EQ(q.farg(u32(2 * p + 1)), e.points[p].x) << "point " << p;
          EXPECT_EQ(q.farg(u32(2 * p + 2)), e.points[p].y) << "point " << p;
        }
        if (kind == kEdge) {
          EXPECT_EQ(q.arg(3), s.slot);
          EXPECT_EQ(q.arg(4), 3u);
          EXPECT_EQ(q.arg(5), 0xFFFFFFFFu);
        } else {
          EXPECT_EQ(q.arg(3), 0u);
          EXPECT_EQ(q.arg(4), s.slot);
          EXPECT_EQ(q.arg(5), 0u);
          EXPECT_EQ(q.arg(6), 0u);
          EXPECT_EQ(q.arg(7), 3u);
          EXPECT_EQ(q.arg(8), 0xFFFFFFFFu);
        }
      }
      bool any = false;
      // Looks only at tests that ran, so a line scripted for a skipped edge test cannot raise the
      // expected result.
      for (u32 t : tests_run) any = any || c.lines[t] != 0;
      EXPECT_EQ(f.cpu().regs.gpr[3], any ? 1u : 0u);
      // The count was seeded with 5, so the expected sizes hold only if the run starts its list
      // afresh.
      ASSERT_EQ(rt::read32(f.cpu(), s.count), c.list.size());
      for (size_t k = 0; k < c.list.size(); ++k) {
        EXPECT_EQ(rt::read32(f.cpu(), s.list + 4 * u32(k)), c.list[k]);
      }
      const u32 flags = kFlagsBefore | (c.test1_hit ? s.test1_flag : 0) | (any ? s.result_flag : 0);
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x134), flags);
      EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
