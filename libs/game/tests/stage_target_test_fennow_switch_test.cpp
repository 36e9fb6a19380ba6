// grtfennow's map object 2 process on the port fixture: each part's
// collision joint switched by its joint's world x against 130, the parts
// without a collision joint or a tree joint, the id list read back from the
// frame at each step, the frame and the registers handed on, and the shared
// steps that close every frame.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_target_test_fennow_switch_test {
namespace stage_target_test_fennow_switch_test {
namespace {

constexpr u32 kProcess = 0x80223388;
constexpr u32 kCollJointOf = 0x801C32D4, kJointOf = 0x801C3FA4, kWorldPosition = 0x8000B1CC, kListAdd = 0x80057638,
              kListRemove = 0x80057BC0, kList = 0x800115F4, kUpdateColl = 0x801C2FE0;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kFrame = testing::kStackTop - 0x40;
constexpr u32 kNone = 0xFFFFFFFF;

constexpr u32 tree_joint(u32 id) { return 0x80700000 + 0x100 * (id & 0xFFFF); }
constexpr u32 collision_joint(u32 id) { return 0x1000 + (id & 0xFFFF); }

struct TargetTestFennowSwitch : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> coll;  // id (as passed) -> collision joint; absent: -1
  std::map<u32, u32> tree;  // id (as passed) -> tree joint; absent: 0
  std::map<u32, f32> x;     // tree joint -> world x
  u32 last_r3 = 0;          // what the last callee left in r3
  u32 serial = 0;
  TargetTestFennowSwitch() {
    f.register_unit("vantor/gr/grtfennow");
    f.stub(kCollJointOf, [this](rt::Cpu& c) {
      const auto it = coll.find(c.regs.gpr[4]);
      leave(c, it == coll.end() ? kNone : it->second);
    });
    f.stub(kJointOf, [this](rt::Cpu& c) {
      const auto it = tree.find(c.regs.gpr[4]);
      leave(c, it == tree.end() ? 0 : it->second);
    });
    // The world position: x from the table, y and z far from it.
    f.stub(kWorldPosition, [this](rt::Cpu& c) {
      const u32 at = c.regs.gpr[5];
      rt::write32(c, at, std::bit_cast<u32>(x[c.regs.gpr[3]]));
      rt::write32(c, at + 4, std::bit_cast<u32>(1000.0f));
      rt::write32(c, at + 8, std::bit_cast<u32>(-1000.0f));
      leave(c, 0x5A5A0000 + ++serial);
    });
    for (const u32 s : {kListAdd, kListRemove, kList, kUpdateColl})
      f.stub(s, [this](rt::Cpu& c) { leave(c, 0x5A5A0000 + ++serial); });
    plant_calls(f, kProcess,
                {kCollJointOf, kJointOf, kListRemove, kWorldPosition, kListAdd, kListRemove, kList, kUpdateColl});
  }
  void leave(rt::Cpu& c, u32 r3) {
    c.regs.gpr[3] = r3;
    c.regs.gpr[4] = 0x5A5A0004;
    c.regs.gpr[5] = 0x5A5A0005;
    last_r3 = r3;
  }
  mem::WriteLog run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(kProcess);
  }
  // Every one of the seven parts with a collision joint and a tree joint.
  void all_parts() {
    for (u32 id = 55; id <= 67; id += 2) {
      coll[id] = collision_joint(id);
      tree[id] = tree_joint(id);
    }
  }
  std::vector<u32> args_of(u32 target, u32 reg) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
};

TEST_F(TargetTestFennowSwitch, EachPartOnLeftOfTheLineOffFromItOn) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  struct Case {
    f32 x;
    bool on;
  };
  const std::vector<std::vector<Case>> frames = {
      {{130.0f, false},
       {std::nextafter(130.0f, 0.0f), true},
       {std::nextafter(130.0f, 200.0f), false},
       {nan, false},
       {-0.0f, true},
       {inf, false},
       {-inf, true}},
      {{std::numeric_limits<f32>::denorm_min(), true},
       {1e30f, false},
       {-130.0f, true},
       {129.5f, true},
       {-nan, false},
       {130.5f, false},
       {0.0f, true}},
  };
  all_parts();
  for (const auto& frame : frames) {
    for (u32 k = 0; k < 7; ++k) x[tree_joint(55 + 2 * k)] = frame[k].x;
    run();
    std::vector<u32> expected_calls, added, removed;
    for (u32 k = 0; k < 7; ++k) {
      const u32 id = 55 + 2 * k;
      expected_calls.insert(expected_calls.end(),
                            {kCollJointOf, kJointOf, kWorldPosition, frame[k].on ? kListAdd : kListRemove});
      (frame[k].on ? added : removed).push_back(collision_joint(id));
    }
    expected_calls.insert(expected_calls.end(), {kList, kUpdateColl});
    std::vector<u32> calls;
    for (const auto& c : f.calls()) calls.push_back(c.target);
    EXPECT_EQ(calls, expected_calls);
    EXPECT_EQ(args_of(kListAdd, 3), added);
    EXPECT_EQ(args_of(kListRemove, 3), removed);
    // Turning off from the place test is the second site of the call.
    EXPECT_EQ(testing::return_offsets(f, kProcess, kListRemove), std::vector<u32>(removed.size(), 24));
  }
}

TEST_F(TargetTestFennowSwitch, CallsTakeTheObjectTheIdsAndTheFrameVector) {
  all_parts();
  for (u32 id = 55; id <= 67; id += 2) x[tree_joint(id)] = 0.0f;
  run();
  EXPECT_EQ(args_of(kCollJointOf, 3), std::vector<u32>(7, 2));
  EXPECT_EQ(args_of(kCollJointOf, 4), (std::vector<u32>{55, 57, 59, 61, 63, 65, 67}));
  // The tree joint is asked by the part's id, not by its collision joint.
  EXPECT_EQ(args_of(kJointOf, 3), std::vector<u32>(7, kGObj));
  EXPECT_EQ(args_of(kJointOf, 4), (std::vector<u32>{55, 57, 59, 61, 63, 65, 67}));
  std::vector<u32> joints;
  for (u32 id = 55; id <= 67; id += 2) joints.push_back(tree_joint(id));
  EXPECT_EQ(args_of(kWorldPosition, 3), joints);
  EXPECT_EQ(args_of(kWorldPosition, 4), std::vector<u32>(7, 0));
  EXPECT_EQ(args_of(kWorldPosition, 5), std::vector<u32>(7, kFrame + 0x1C));
  for (const auto& c : f.calls()) EXPECT_EQ(c.sp, kFrame);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(TargetTestFennowSwitch, PartsWithoutCollisionJointOrTreeJoint) {
  // 55 and 67 have no collision joint; 59 and 63 no tree joint; a collision
  // joint of 0xFFFF or 0x80000000 is one all the same.
  coll = {{57, 0xFFFF}, {59, 3}, {61, 0x80000000}, {63, 0}};
  tree = {{55, tree_joint(55)}, {57, tree_joint(57)}, {61, tree_joint(61)}, {67, tree_joint(67)}};
  x[tree_joint(57)] = 200.0f;
  x[tree_joint(61)] = 100.0f;
  run();
  std::vector<u32> calls;
  for (const auto& c : f.calls()) calls.push_back(c.target);
  EXPECT_EQ(calls, (std::vector<u32>{kCollJointOf,                                          // 55
                                     kCollJointOf, kJointOf, kWorldPosition, kListRemove,   // 57
                                     kCollJointOf, kJointOf, kListRemove,                   // 59
                                     kCollJointOf, kJointOf, kWorldPosition, kListAdd,      // 61
                                     kCollJointOf, kJointOf, kListRemove,                   // 63
                                     kCollJointOf,                                          // 65
                                     kCollJointOf,                                          // 67
                                     kList, kUpdateColl}));
  EXPECT_EQ(args_of(kListRemove, 3), (std::vector<u32>{0xFFFF, 3, 0}));
  EXPECT_EQ(args_of(kListAdd, 3), (std::vector<u32>{0x80000000}));
  // A part without a tree joint is turned off from the first site.
  EXPECT_EQ(testing::return_offsets(f, kProcess, kListRemove), (std::vector<u32>{24, 12, 12}));
}

TEST_F(TargetTestFennowSwitch, NoPartInTheStageOnlyRunsTheClosingSteps) {
  for (int frame = 0; frame < 2; ++frame) {
    const mem::WriteLog log = run();
    std::vector<u32> calls;
    for (const auto& c : f.calls()) calls.push_back(c.target);
    std::vector<u32> expected(7, kCollJointOf);
    expected.insert(expected.end(), {kList, kUpdateColl});
    EXPECT_EQ(calls, expected);
    for (const auto& e : log) EXPECT_GE(e.addr, kFrame);  // nothing but the frame written
  }
}

// The list update takes no argument: r3 is what the last callee left; the
// collision update gets the object kept across the frame.
TEST_F(TargetTestFennowSwitch, ClosingStepsTakeTheLeftOverAndTheObject) {
  all_parts();
  for (u32 id = 55; id <= 67; id += 2) x[tree_joint(id)] = id < 60 ? 0.0f : 500.0f;
  u32 before_list = 0;
  f.stub(kList, [&](rt::Cpu& c) {
    before_list = last_r3;
    leave(c, 0x5A5A7777);
  });
  run();
  EXPECT_EQ(f.calls_to(kList).at(0).arg(3), before_list);
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kGObj);
  // And with no part at all, the left-over is the last look-up's -1.
  coll.clear();
  run();
  EXPECT_EQ(f.calls_to(kList).at(0).arg(3), kNone);
}

TEST_F(TargetTestFennowSwitch, TheListIsWrittenInOrderAndReadBackAtEachStep) {
  all_parts();
  for (u32 id = 55; id <= 67; id += 2) x[tree_joint(id)] = 0.0f;
  // The first look-up changes the next id in the frame to 0x8001 (negative
  // as a halfword); the third ends the list after itself.
  u32 looked_up = 0;
  coll[0xFFFF8001] = 0x2001;
  tree[0xFFFF8001] = tree_joint(0x8001);
  f.stub(kCollJointOf, [&](rt::Cpu& c) {
    ++looked_up;
    if (looked_up == 1) rt::write16(c, kFrame + 0x0E, 0x8001);
    if (looked_up == 3) rt::write16(c, kFrame + 0x12, 0xFFFF);
    const auto it = coll.find(c.regs.gpr[4]);
    leave(c, it == coll.end() ? kNone : it->second);
  });
  const mem::WriteLog log = run();
  EXPECT_EQ(args_of(kCollJointOf, 4), (std::vector<u32>{55, 0xFFFF8001, 59}));
  EXPECT_EQ(args_of(kJointOf, 4), (std::vector<u32>{55, 0xFFFF8001, 59}));
  EXPECT_EQ(args_of(kListAdd, 3), (std::vector<u32>{collision_joint(55), 0x2001, collision_joint(59)}));
  // The ids and their end mark as the process wrote them, one halfword
  // after another.
  std::vector<std::string> list_stores;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 at = std::stoul(s.substr(0, 8), nullptr, 16);
    if (at >= kFrame + 0x0C && at < kFrame + 0x1C) list_stores.push_back(s);
  }
  std::vector<std::string> expected;
  for (u32 k = 0; k < 8; ++k)
    expected.push_back(fmt::format("{:08X}: {:04X}", kFrame + 0x0C + 2 * k, k < 7 ? 55 + 2 * k : 0xFFFF));
  // The two halfwords the look-ups wrote follow the process's own.
  expected.push_back(fmt::format("{:08X}: 8001", kFrame + 0x0E));
  expected.push_back(fmt::format("{:08X}: FFFF", kFrame + 0x12));
  EXPECT_EQ(list_stores, expected);
}

}  // namespace
}  // namespace stage_target_test_fennow_switch_test
}  // namespace korv::game::stage_target_test_fennow_switch_test
