// The moving-joint list: adding a joint (its lines made moving in the order
// floor, ceiling, left wall, right wall, mixed; its vertices' previous
// positions taken; the island rebuild; the joint's mark), unhooking one,
// taking one out again, and the snapshot alone.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpLib_80057424 = 0x80057424, mpJointListAdd = 0x80057638, mpJointListUnlink = 0x80057B4C,
              mpLib_80057BC0 = 0x80057BC0, mpIsland_8005B334 = 0x8005B334;
constexpr u32 kMoving = 0x10000, kNoIsland = 0x800;

u32 joint_at(u32 j) { return addr::kJoints + 52 * j; }

// Joint 0: floor line 0, ceiling line 1, right wall line 2, left wall line 3,
// mixed line 4, vertices 2 .. 4. Joint 1: no floor, a ceiling count of -2,
// right walls 5 and 6, no vertices. Joint 2: floor line 7, vertices 0 .. 1.
// All three start out of the list and not moving.
class JointListFixture : public StageFixture {
 public:
  JointListFixture() {
    set_line_count(8);
    for (u32 l = 0; l < 8; ++l) line(l, {0, 1, -1, -1, -1, -1, 0, 0, 0x00000080 | l});
    joint(0, 0, {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}});
    joint(1, 0, {{{0, 0}, {0, -2}, {5, 2}, {0, 0}, {0, 0}}});
    joint(2, 0, {{{7, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    const u16 vtx[][2] = {{2, 3}, {9, 0}, {0, 2}};
    for (u32 j = 0; j < 3; ++j) {
      set_u16(addr::kJointDescs + 40 * j + 0x24, vtx[j][0]);
      set_u16(addr::kJointDescs + 40 * j + 0x26, vtx[j][1]);
      set_u32(joint_at(j) + 8, 0x00000003);
      set_u32(joint_at(j) + 0, 0xDEAD0000 + j);
      set_u16(joint_at(j) + 0xE, 0x2501);
    }
    for (u32 v = 0; v < 5; ++v) {
      vertex(v, 10.0f + f32(v), -3.5f - f32(v));
      set_f32(addr::kVtx + 24 * v + 16, 99.0f);
      set_f32(addr::kVtx + 24 * v + 20, 98.0f);
    }
    set_u32(addr::kVtx + 24 * 3 + 8, 0x7F800001);  // a signalling NaN x: copied as bits
    set_u32(addr::jointListStart, 0);
    set_u32(addr::jointListEnd, 0);
    plant(mpJointListAdd, {mpIsland_8005B334});
    plant(mpLib_80057BC0, {mpJointListUnlink, mpIsland_8005B334});
    stub(mpIsland_8005B334);
  }

  // The joints reached from jointListStart.
  std::vector<u32> list() {
    std::vector<u32> order;
    for (u32 j = rt::read32(cpu(), addr::jointListStart); j != 0 && order.size() < 8; j = rt::read32(cpu(), j))
      order.push_back(j);
    return order;
  }
  // The line flag stores of a log, in order, as "line: flags".
  static std::vector<std::string> line_stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const auto& e : log) {
      if (e.addr >= addr::kLines && e.addr < addr::kLines + 8 * 16 && e.data.size() == 4) {
        const u32 v = u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3];
        out.push_back(std::to_string((e.addr - addr::kLines) / 8) + ": " + std::to_string(v));
      }
    }
    return out;
  }
  // Stores outside the stack of a log.
  static mem::WriteLog outside_stack(const mem::WriteLog& log) {
    mem::WriteLog out;
    for (const auto& e : log)
      if (e.addr < testing::kStackTop - 0x1000 || e.addr >= testing::kStackTop + 0x100) out.push_back(e);
    return out;
  }
  mem::WriteLog run(u32 function, u32 r3) {
    cpu().regs.gpr[3] = r3;
    const auto log = call(function);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
    return log;
  }
};

TEST(JointList, AddLinksMarksSnapshotsAndRebuilds) {
  struct Case {
    const char* name;
    u32 joint_flags;
    bool list_holds_joint2;
    u32 want_moving_arg;
  };
  const Case cases[] = {
      {"into an empty list", 0x00000003, false, 1},
      {"appended after the last joint", 0x00000003, true, 1},
      {"apart from the islands", 0x00000003 | kNoIsland, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JointListFixture f;
    f.set_u32(joint_at(0) + 8, c.joint_flags);
    if (c.list_holds_joint2) {
      f.set_u32(joint_at(2) + 8, kMoving);
      f.set_u32(addr::jointListStart, joint_at(2));
      f.set_u32(addr::jointListEnd, joint_at(2));
    }
    const auto log = f.run(mpJointListAdd, 0);
    EXPECT_EQ(rt::read32(f.cpu(), joint_at(0) + 8), c.joint_flags | kMoving);
    EXPECT_EQ(rt::read32(f.cpu(), addr::jointListEnd), joint_at(0));
    EXPECT_EQ(rt::read32(f.cpu(), joint_at(0)), 0u);
    const std::vector<u32> want_list =
        c.list_holds_joint2 ? std::vector<u32>{joint_at(2), joint_at(0)} : std::vector<u32>{joint_at(0)};
    EXPECT_EQ(f.list(), want_list);
    // Left walls before right walls; each flag word keeps its other bits.
    EXPECT_EQ(JointListFixture::line_stores(log),
              (std::vector<std::string>{"0: 65664", "1: 65665", "3: 65667", "2: 65666", "4: 65668"}));
    for (u32 v = 2; v < 5; ++v) {
      SCOPED_TRACE(v);
      EXPECT_EQ(rt::read32(f.cpu(), addr::kVtx + 24 * v + 16), rt::read32(f.cpu(), addr::kVtx + 24 * v + 8));
      EXPECT_EQ(rt::read32(f.cpu(), addr::kVtx + 24 * v + 20), rt::read32(f.cpu(), addr::kVtx + 24 * v + 12));
    }
    EXPECT_EQ(rt::read32(f.cpu(), addr::kVtx + 24 * 3 + 16), 0x7F800001u);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), addr::kVtx + 24 * 1 + 16)), 99.0f);  // not the joint's
    const auto island = f.calls_to(mpIsland_8005B334);
    ASSERT_EQ(island.size(), 1u);
    EXPECT_EQ(island[0].arg(3), 0u);
    EXPECT_EQ(island[0].arg(4), 2u);
    EXPECT_EQ(island[0].arg(5), 3u);
    EXPECT_EQ(island[0].arg(6), c.want_moving_arg);
    EXPECT_EQ(island[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(rt::read16(f.cpu(), joint_at(0) + 0xE), 0xA501u);  // the top bit of the byte, the rest kept
    // The mark is the last store.
    const auto outside = JointListFixture::outside_stack(log);
    ASSERT_FALSE(outside.empty());
    EXPECT_EQ(outside.back().addr, joint_at(0) + 0xE);
  }
}

TEST(JointList, AddOfAMovingJointChangesNothing) {
  JointListFixture f;
  f.set_u32(joint_at(0) + 8, kMoving | 3);
  const auto log = f.run(mpJointListAdd, 0);
  EXPECT_TRUE(JointListFixture::outside_stack(log).empty());
  EXPECT_TRUE(f.calls_to(mpIsland_8005B334).empty());
}

TEST(JointList, NoVerticesAndEmptyRanges) {
  JointListFixture f;
  const auto log = f.run(mpJointListAdd, 1);
  // A count of 0 or -2 touches no line.
  EXPECT_EQ(JointListFixture::line_stores(log), (std::vector<std::string>{"5: 65669", "6: 65670"}));
  const auto island = f.calls_to(mpIsland_8005B334);
  ASSERT_EQ(island.size(), 1u);
  EXPECT_EQ(island[0].arg(4), 9u);
  EXPECT_EQ(island[0].arg(5), 0u);
  for (u32 v = 0; v < 5; ++v) EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), addr::kVtx + 24 * v + 16)), 99.0f);
}

TEST(JointList, Unlink) {
  struct Case {
    const char* name;
    std::vector<u32> list;  // joints, in list order
    u32 unlink;
    std::vector<u32> want_list;
    u32 want_end;
  };
  const u32 j0 = joint_at(0), j1 = joint_at(1), j2 = joint_at(2);
  const Case cases[] = {
      {"the first of three", {j0, j1, j2}, j0, {j1, j2}, j2}, {"the middle one", {j0, j1, j2}, j1, {j0, j2}, j2},
      {"the last one", {j0, j1, j2}, j2, {j0, j1}, j1},       {"the only one", {j1}, j1, {}, 0},
      {"one not in the list", {j0, j2}, j1, {j0, j2}, j2},    {"from an empty list", {}, j1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JointListFixture f;
    for (u32 k = 0; k < c.list.size(); ++k) f.set_u32(c.list[k], k + 1 < c.list.size() ? c.list[k + 1] : 0);
    f.set_u32(addr::jointListStart, c.list.empty() ? 0 : c.list.front());
    f.set_u32(addr::jointListEnd, c.list.empty() ? 0 : c.list.back());
    const u32 own_next = rt::read32(f.cpu(), c.unlink);
    const auto log = f.run(mpJointListUnlink, c.unlink);
    EXPECT_EQ(f.list(), c.want_list);
    EXPECT_EQ(rt::read32(f.cpu(), addr::jointListEnd), c.want_end);
    EXPECT_EQ(rt::read32(f.cpu(), c.unlink), own_next);  // its own link is left alone
    EXPECT_EQ(rt::read32(f.cpu(), c.unlink + 8), 3u);
    if (c.list.size() == 1) {
      // The end is cleared before the start.
      EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"804D64C8: 00000000", "804D64C4: 00000000"}));
    }
    if (c.want_list == c.list) {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST(JointList, TakeOutClearsLinesAndRebuildsWithoutSnapshot) {
  JointListFixture f;
  const u32 j0 = joint_at(0), j1 = joint_at(1), j2 = joint_at(2);
  for (u32 j = 0; j < 3; ++j) f.set_u32(joint_at(j) + 8, kMoving | kNoIsland | 3);
  for (u32 l = 0; l < 8; ++l) f.set_u32(f.line_flags_at(l), 0x00010080 | l);
  f.set_u32(j0, j1);
  f.set_u32(j1, j2);
  f.set_u32(j2, 0);
  f.set_u32(addr::jointListStart, j0);
  f.set_u32(addr::jointListEnd, j2);
  const auto log = f.run(mpLib_80057BC0, 0);
  EXPECT_EQ(rt::read32(f.cpu(), j0 + 8), kNoIsland | 3);
  EXPECT_EQ(f.list(), (std::vector<u32>{j1, j2}));
  EXPECT_EQ(JointListFixture::line_stores(log),
            (std::vector<std::string>{"0: 128", "1: 129", "3: 131", "2: 130", "4: 132"}));
  for (u32 v = 0; v < 5; ++v) EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), addr::kVtx + 24 * v + 16)), 99.0f);
  const auto island = f.calls_to(mpIsland_8005B334);
  ASSERT_EQ(island.size(), 1u);
  EXPECT_EQ(island[0].arg(3), 0u);
  EXPECT_EQ(island[0].arg(4), 2u);
  EXPECT_EQ(island[0].arg(5), 3u);
  EXPECT_EQ(island[0].arg(6), 0u);  // whatever the no-island bit says
  EXPECT_EQ(rt::read16(f.cpu(), j0 + 0xE), 0xA501u);

  // Put back, it goes to the end of the list.
  f.run(mpJointListAdd, 0);
  EXPECT_EQ(f.list(), (std::vector<u32>{j1, j2, j0}));
  EXPECT_EQ(rt::read32(f.cpu(), addr::jointListEnd), j0);
}

TEST(JointList, TakeOutOfAJointThatIsNotMovingDoesNothing) {
  JointListFixture f;
  f.set_u32(joint_at(0), 0);
  f.set_u32(addr::jointListStart, joint_at(0));  // still linked, but not flagged
  f.set_u32(addr::jointListEnd, joint_at(0));
  const auto log = f.run(mpLib_80057BC0, 0);
  EXPECT_TRUE(JointListFixture::outside_stack(log).empty());
  EXPECT_EQ(f.list(), (std::vector<u32>{joint_at(0)}));
  EXPECT_TRUE(f.calls_to(mpIsland_8005B334).empty());
}

TEST(JointList, SnapshotAloneCopiesThePositionBits) {
  JointListFixture f;
  const auto log = f.run(mpLib_80057424, 0);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{
                                           "80610040: 41400000", "80610044: C0B00000",  // vertex 2
                                           "80610058: 7F800001", "8061005C: C0D00000",  // vertex 3, bits kept
                                           "80610070: 41600000", "80610074: C0F00000",  // vertex 4
                                       }));
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub19_tests
