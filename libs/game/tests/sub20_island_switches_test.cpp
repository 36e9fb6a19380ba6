// The island switches of a line and of a joint: the flag each changes, the
// moving argument each hands the island rebuild (the line switches look at
// the no-island bit alone, the joint switches also at hidden and moving),
// the joint's mark, and lines that belong to no joint.
#include <gtest/gtest.h>

#include <string>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 mpLib_80057528 = 0x80057528, mpLib_800575B0 = 0x800575B0, mpLib_80057FDC = 0x80057FDC,
              mpLib_80058044 = 0x80058044;
constexpr u32 mpJointFromLine = 0x80056B6C, mpIsland_8005B334 = 0x8005B334;
constexpr u32 kJoint2 = addr::kJoints + 2 * 52, kDesc2 = 0x80640000;
constexpr u32 kMoving = 0x10000, kHidden = 0x40000, kNoIsland = 0x800;

// Joint 2, its vertices 5 .. through a count of -3 (passed on sign-extended);
// line 3 belongs to the joint the lookup says.
class IslandFixture : public StageFixture {
 public:
  // The lookup stub reads this when it is called, not when it is set up, so a test may change it
  // after construction.
  u32 joint_of_line = 2;

  explicit IslandFixture(u32 function) {
    set_u32(kJoint2 + 4, kDesc2);
    set_u16(kDesc2 + 0x24, 5);
    set_u16(kDesc2 + 0x26, 0xFFFD);
    set_u16(kJoint2 + 0xE, 0x0102);
    set_u32(f_line_flags(), 0x00000009);
    // The two line switches start from a line and must look up its joint, so they have one callee
    // more than the joint switches, which get the joint directly.
    if (function == mpLib_80057528 || function == mpLib_800575B0) {
      plant(function, {mpJointFromLine, mpIsland_8005B334});
    } else {
      plant(function, {mpIsland_8005B334});
    }
    stub(mpJointFromLine, [this](rt::Cpu& c) { c.regs.gpr[3] = joint_of_line; });
    stub(mpIsland_8005B334);
  }
  static u32 f_line_flags() { return addr::kLines + 8 * 3 + 4; }
};

// The moving argument follows from the joint's 0x800 bit even when a line is switched off: joint
// flags 0x10000 give 1, while 0x800 gives 0. Only bit 0x10000 of the line's flags changes, so
// 0x00000009 becomes 0x00010009 and back.
TEST(IslandSwitches, LineSwitches) {
  struct Case {
    const char* name;
    u32 function, line_flags, joint_flags;
    u32 want_line_flags, want_moving;
  };
  const Case cases[] = {
      {"on", mpLib_80057528, 0x00000009, kMoving, 0x00010009, 1},
      {"on, the joint apart from the islands", mpLib_80057528, 0x00000009, kMoving | kNoIsland, 0x00010009, 0},
      {"on, a hidden joint still moves", mpLib_80057528, 0x00000009, kHidden, 0x00010009, 1},
      {"off", mpLib_800575B0, 0x00010009, kMoving, 0x00000009, 1},
      {"off, the joint apart from the islands", mpLib_800575B0, 0x00010009, kNoIsland, 0x00000009, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IslandFixture f(c.function);
    f.set_u32(IslandFixture::f_line_flags(), c.line_flags);
    f.set_u32(kJoint2 + 8, c.joint_flags);
    f.cpu().regs.gpr[3] = 3;
    f.call(c.function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    ASSERT_EQ(f.calls_to(mpJointFromLine).size(), 1u);
    EXPECT_EQ(f.calls_to(mpJointFromLine)[0].arg(3), 3u);
    EXPECT_EQ(f.calls_to(mpJointFromLine)[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(rt::read32(f.cpu(), IslandFixture::f_line_flags()), c.want_line_flags);
    const auto island = f.calls_to(mpIsland_8005B334);
    ASSERT_EQ(island.size(), 1u);
    EXPECT_EQ(island[0].arg(3), 2u);
    EXPECT_EQ(island[0].arg(4), 5u);
    // The halfword 0xFFFD is -3 as a signed 16-bit count; zero extension would give 0x0000FFFD
    // here instead.
    EXPECT_EQ(island[0].arg(5), 0xFFFFFFFDu);
    EXPECT_EQ(island[0].arg(6), c.want_moving);
    EXPECT_EQ(rt::read16(f.cpu(), kJoint2 + 0xE), 0x8102u);  // the mark: the top bit of the byte at +0xE
    EXPECT_EQ(rt::read32(f.cpu(), kJoint2 + 8), c.joint_flags);
  }
}

TEST(IslandSwitches, LineOfNoJointChangesNothing) {
  for (u32 function : {mpLib_80057528, mpLib_800575B0}) {
    SCOPED_TRACE(function);
    IslandFixture f(function);
    // All ones is the lookup's answer for a line without a joint. The function has to test for it
    // before it touches the line's flags or indexes the joint table.
    f.joint_of_line = 0xFFFFFFFF;
    f.cpu().regs.gpr[3] = 3;
    // The log is kept because comparing final values alone would miss a store that rewrites the
    // same value. Its texts begin with the address, so the prefix below admits only 0x816FFF00 to
    // 0x816FFFFF.
    const mem::WriteLog log = f.call(function);
    EXPECT_TRUE(f.calls_to(mpIsland_8005B334).empty());
    EXPECT_EQ(rt::read32(f.cpu(), IslandFixture::f_line_flags()), 0x00000009u);
    EXPECT_EQ(rt::read16(f.cpu(), kJoint2 + 0xE), 0x0102u);
    // Nothing but the frame's own words.
    for (const std::string& s : testing::store_texts(log)) EXPECT_EQ(s.rfind("816FFF", 0), 0u) << s;
  }
}

TEST(IslandSwitches, JointSwitches) {
  struct Case {
    const char* name;
    u32 function, joint_flags;
    u32 want_joint_flags, want_moving;
  };
  const Case cases[] = {
      {"join a moving joint", mpLib_80057FDC, kMoving | kNoIsland, kMoving, 1},
      {"join a still joint", mpLib_80057FDC, kNoIsland, 0, 0},
      {"join a hidden moving joint", mpLib_80057FDC, kMoving | kHidden | kNoIsland, kMoving | kHidden, 0},
      {"leave", mpLib_80058044, kMoving, kMoving | kNoIsland, 0},
      {"leave again", mpLib_80058044, kMoving | kNoIsland, kMoving | kNoIsland, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IslandFixture f(c.function);
    // The two low bits are added to input and expectation alike to show that the switch changes
    // bit 0x800 only: joining turns 0x10803 into 0x10003.
    f.set_u32(kJoint2 + 8, c.joint_flags | 0x3);
    f.cpu().regs.gpr[3] = 2;
    f.call(c.function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint2 + 8), c.want_joint_flags | 0x3);
    const auto island = f.calls_to(mpIsland_8005B334);
    ASSERT_EQ(island.size(), 1u);
    EXPECT_EQ(island[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(island[0].arg(3), 2u);
    EXPECT_EQ(island[0].arg(4), 5u);
    EXPECT_EQ(island[0].arg(5), 0xFFFFFFFDu);
    EXPECT_EQ(island[0].arg(6), c.want_moving);
    EXPECT_EQ(rt::read16(f.cpu(), kJoint2 + 0xE), 0x0102u);  // no mark
    EXPECT_EQ(rt::read32(f.cpu(), IslandFixture::f_line_flags()), 0x00000009u);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
