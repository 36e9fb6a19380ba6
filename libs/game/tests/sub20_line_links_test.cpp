// The alternate links between the lines of two joints: one-sided links
// dropped first, then lines joined across vertices less than 2.0 apart in x
// and y, the frame words that hold the vertex walk, and the pass over every
// pair of listed, shown joints.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpLib_800581DC = 0x800581DC, mpLib_80058560 = 0x80058560;
constexpr u32 kMoving = 0x10000, kHidden = 0x40000;
constexpr u32 kFrame = testing::kStackTop - 88;

// Joint 0: floor lines 0 (v0 -> v1) and 1 (v1 -> v2), vertices 0 .. 2.
// Joint 1: a ceiling count of -1 and left wall line 2 (v3 -> v4), vertices
// 3 .. 4; v3 lies 1.99 from v2 in x and y, v4 exactly 2.0 from v0 in x.
// Joint 2: floor line 3 (v5 -> v6), v5 on v2. Lines 5 to 7 belong to no joint.
class LinkFixture : public StageFixture {
 public:
  LinkFixture() {
    set_line_count(8);
    const f32 xy[][2] = {{0, 0}, {10, 0}, {20, 0}, {21.99f, 1.99f}, {2, 0.5f}, {20, 0}, {30, 0}};
    for (u32 v = 0; v < 7; ++v) vertex(v, xy[v][0], xy[v][1]);
    line(0, {0, 1, -1, 1, 5, 6, 0, 0, 0x10001});
    line(1, {1, 2, 0, -1, -1, -1, 0, 0, 0x10001});
    line(2, {3, 4, -1, -1, -1, 7, 0, 0, 0x10008});
    line(3, {5, 6, -1, -1, -1, -1, 0, 0, 0x10001});
    line(5, {0, 0, -1, -1, -1, 7, 0, 0, 0});   // links elsewhere: line 0's alt_prev is one-sided
    line(6, {0, 0, -1, -1, -1, -1, 0, 0, 0});  // no link back at all: line 0's alt_next stays
    line(7, {0, 0, -1, -1, 2, -1, 0, 0, 0});   // links back to line 2: kept
    joint(0, 0, {{{0, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    joint(1, 0, {{{0, 0}, {0, -1}, {0, 0}, {2, 1}, {0, 0}}});
    joint(2, 0, {{{3, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    const u16 vtx[][2] = {{0, 3}, {3, 2}, {5, 2}};
    for (u32 j = 0; j < 3; ++j) {
      set_u16(addr::kJointDescs + 40 * j + 0x24, vtx[j][0]);
      set_u16(addr::kJointDescs + 40 * j + 0x26, vtx[j][1]);
    }
    set_u32(addr::kHeader + 0x28, 3);
    plant(mpLib_80058560, {mpLib_800581DC});
  }
  i16 alt_prev(u32 l) { return i16(rt::read16(cpu(), line_desc(l) + 8)); }
  i16 alt_next(u32 l) { return i16(rt::read16(cpu(), line_desc(l) + 10)); }
  mem::WriteLog run(u32 function, u32 a = 0, u32 b = 0) {
    cpu().regs.gpr[3] = a;
    cpu().regs.gpr[4] = b;
    const auto log = call(function);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
    return log;
  }
};

std::vector<u32> words_at(const mem::WriteLog& log, u32 at) {
  std::vector<u32> out;
  for (const auto& e : log)
    if (e.addr == at && e.data.size() == 4)
      out.push_back(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]);
  return out;
}

TEST(LineLinks, PruneThenJoinAcrossNearVertices) {
  LinkFixture f;
  const auto log = f.run(mpLib_800581DC, 0, 1);
  EXPECT_EQ(f.alt_prev(0), -1);  // its partner links to another line
  EXPECT_EQ(f.alt_next(0), 6);   // its partner links nowhere: kept
  EXPECT_EQ(f.alt_next(2), 7);   // linked both ways: kept
  // v2 and v3 are 1.99 apart: line 1 ends where line 2 starts.
  EXPECT_EQ(f.alt_next(1), 2);
  EXPECT_EQ(f.alt_prev(2), 1);
  EXPECT_EQ(f.alt_next(5), 7);  // lines of no joint are not touched
  // Frame words: the first line of each of the ten ranges (in either joint
  // order), A's vertex count, and A's current vertex at the start and after
  // each.
  auto range_starts = words_at(log, kFrame + 16);
  std::sort(range_starts.begin(), range_starts.end());
  EXPECT_EQ(range_starts,
            (std::vector<u32>{addr::kLines, addr::kLines, addr::kLines, addr::kLines, addr::kLines, addr::kLines,
                              addr::kLines, addr::kLines, addr::kLines, addr::kLines + 16}));
  EXPECT_EQ(words_at(log, kFrame + 8), (std::vector<u32>{3}));
  EXPECT_EQ(words_at(log, kFrame + 12), (std::vector<u32>{0, 1, 2, 3}));
  // The stage's position records and the other words are left alone.
  for (const auto& e : log) {
    const bool frame = e.addr >= kFrame && e.addr < testing::kStackTop + 8;
    const bool alt =
        e.addr >= addr::kLineDescs && e.addr < addr::kLineDescs + 16 * 8 && (e.addr & 0xF) >= 8 && (e.addr & 0xF) < 12;
    EXPECT_TRUE(frame || alt) << std::hex << e.addr;
  }
}

TEST(LineLinks, DistanceIsStrictPerAxis) {
  struct Case {
    const char* name;
    f32 x, y;  // of v3; v2 is at (20, 0)
    bool joined;
  };
  const Case cases[] = {
      {"1.99 in both", 21.99f, -1.99f, true},
      {"2.0 in x", 22.0f, 0.0f, false},
      {"2.0 in y", 20.0f, -2.0f, false},
      {"left of it by 1.5", 18.5f, 0.0f, true},
      {"a NaN x", std::bit_cast<f32>(0x7FC00000u), 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    f.vertex(3, c.x, c.y);
    f.run(mpLib_800581DC, 0, 1);
    EXPECT_EQ(f.alt_next(1), c.joined ? 2 : -1);
    EXPECT_EQ(f.alt_prev(2), c.joined ? 1 : -1);
  }
}

TEST(LineLinks, AJointWithItselfLinksItsOwnLines) {
  LinkFixture f;
  f.run(mpLib_800581DC, 0, 0);
  EXPECT_EQ(f.alt_next(0), 1);
  EXPECT_EQ(f.alt_prev(1), 0);
  EXPECT_EQ(f.alt_prev(0), -1);
  EXPECT_EQ(f.alt_next(1), -1);
}

TEST(LineLinks, EveryListedShownPair) {
  struct Case {
    const char* name;
    u32 joint2_flags;
    i16 want_alt_next1;  // joint 2's line 3 wins over line 2 as the later pair
    i16 want_alt_prev2;  // then one-sided, and dropped by the pair (1, 2)
  };
  const Case cases[] = {
      {"all three take part", kMoving, 3, -1},
      {"joint 2 hidden", kMoving | kHidden, 2, 1},
      {"joint 2 out of the list", 0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkFixture f;
    f.set_u32(addr::kJoints + 2 * 52 + 8, c.joint2_flags);
    f.run(mpLib_80058560);
    EXPECT_EQ(f.alt_next(1), c.want_alt_next1);
    EXPECT_EQ(f.alt_prev(2), c.want_alt_prev2);
    EXPECT_EQ(f.alt_prev(3), c.joint2_flags == kMoving ? 1 : -1);
  }
}

TEST(LineLinks, OneJointMakesNoPair) {
  LinkFixture f;
  f.set_u32(addr::kHeader + 0x28, 1);
  const auto log = f.run(mpLib_80058560);
  for (const auto& e : log) EXPECT_GE(e.addr, testing::kStackTop - 32) << std::hex << e.addr;
  EXPECT_EQ(f.alt_prev(0), 5);
}

}  // namespace
}  // namespace korv::game::sub19_tests
