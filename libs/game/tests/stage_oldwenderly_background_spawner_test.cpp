// The old wenderly background spawner on the port fixture: the 16-bit
// countdown with its signed test and wrap, the choice, group and interval
// draws in order with their sites, the camera edges clamped, the copies'
// positions, heights and depths in single precision (a fused multiply-add
// whose product is inexact), their animations, joints and dirty marks, a
// copy that cannot be made, and a copy without a joint tree.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_oldwenderly_background_spawner_test {
namespace stage_oldwenderly_background_spawner_test {
namespace {

// Copies are built in guest memory from kCopies upward, away from the blocks the spawner itself
// uses.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kParams = 0x80640000, kCopies = 0x80700000;
constexpr u32 kParamGlobal = 0x804D6A98, kCallbacks = 0x803E6688, kChoices = 0x803E67B0;
constexpr u32 kFileName = 0x803E67A0, kNullJoint = 0x804D48B8;

// Callees.
constexpr u32 kView = 0x800307D0, kScale = 0x801C0498, kStageGObj = 0x801C14D0, kPart = 0x801C3FA4,
              kAnimAt = 0x801C7FF8, kAnim = 0x801C8138, kOsReport = 0x803456A8, kShowAll = 0x80371F9C,
              kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220,
              kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

// Functions of the unit.
constexpr u32 kCreate = 0x802108B4, kCopyInit = 0x80210B04, kSpawnInit = 0x80210C7C, kSpawnProc = 0x80210D10;

// Thrown by the assert stub to leave the guest code at that point, since carrying on past a failed
// assertion would use the bad pointer. It carries the line number passed in r4.
struct AssertStop {
  u32 line;
};

// The process's calls in the order of its steps.
constexpr u32 kProcessCalls[] = {
    kScale,    // 0
    kRandi,    // 1: the choice
    kRandi,    // 2: the group
    kView,     // 3
    kRandf,    // 4
    kCreate,   // 5
    kAssert,   // 6: no joint tree
    kAssert,   // 7: the x setter
    kDirty,    // 8
    kAssert,   // 9: the y setter
    kDirty,    // 10
    kAssert,   // 11: the z setter
    kDirty,    // 12
    kAnimAt,   // 13
    kPart,     // 14
    kShowAll,  // 15
    kRandi,    // 16: the next interval
};
// Return offset of planted call n. Calls start at function + 4 and each returns to the next word,
// so site(6) is 32.
constexpr u32 site(u32 n) { return 8 + 4 * n; }

// Writes one branch-and-link word per target, starting one instruction into the function. A zero
// target becomes a call through the link register. Otherwise the displacement is relative to the
// branch itself: kScale called from 0x80210D14 is -0x5087C away, which encodes as 0x4BFAF785.
void plant_calls(testing::PortFixture& f, u32 function, const u32* targets, u32 count) {
  u32 pc = function + 4;
  for (u32 i = 0; i < count; ++i, pc += 4)
    f.set_u32(pc, targets[i] == 0 ? 0x4E800021 : 0x48000001 | ((targets[i] - pc) & 0x03FFFFFC));
}

// One copy owns 0x1000 bytes: the object at +0, its ground at +0x400, its root joint at +0x800 and
// the part pointer faked by the kPart stub at +0x900.
constexpr u32 copy(u32 n) { return kCopies + 0x1000 * n; }
constexpr u32 copy_ground(u32 n) { return copy(n) + 0x400; }
constexpr u32 copy_joint(u32 n) { return copy(n) + 0x800; }

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(f64 v) { return f32(v); }

struct OldWenderlyBackgroundSpawner : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  // With these defaults the height is 20 + 10 * (2 * 0.75 - 1) = 25 before scaling and 50 after
  // it.
  f64 scale = 2.0, random = 0.75;
  f32 left = -150.0f, right = 150.0f;
  u32 copies_made = 0;
  // Indexed by creation attempt; attempts beyond the end succeed, so an empty list means no
  // failures.
  std::vector<bool> fails;  // per creation
  u32 joint_flags = 0;

  OldWenderlyBackgroundSpawner() {
    f.register_unit("vantor/gr/groldwenderly");
    for (const u32 s : {kAnim, kOsReport, kSetupProc, kGxLink, kAnimAt, kShowAll, kDirty}) f.stub(s);
    // Throws instead of returning, so the guest never runs on past an assertion.
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4]}; });
    // Hands out draws front first and then 0, so the order of a test's list is the order in which
    // the process must ask.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {random, random}; });
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    // Left edge goes out through r3 and right edge through r5. The 12345 written through r4 is a
    // marker: if the process took that output for an edge, the positions would be plainly wrong.
    f.stub(kView, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(left));
      rt::write32(c, c.regs.gpr[4], bits(12345.0f));
      rt::write32(c, c.regs.gpr[5], bits(right));
      c.regs.gpr[3] = 1;
    });
    // Depends only on the object in r3; the joint number in r4 is checked separately from the
    // recorded arguments.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x900; });
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      // Counts attempts, failed ones included, so copies_made can exceed the number of objects
      // that exist.
      const u32 n = copies_made++;
      if (n < fails.size() && fails[n]) {
        c.regs.gpr[3] = 0;
        return;
      }
      // Builds just enough of an object for the process to go on: ground at +0x2C, root joint at
      // +0x28, the requested id in the ground and the flags under test in the joint.
      rt::write32(c, copy(n) + 0x2C, copy_ground(n));
      rt::write32(c, copy(n) + 0x28, copy_joint(n));
      rt::write32(c, copy_ground(n) + 0x14, c.regs.gpr[3]);
      rt::write32(c, copy_joint(n) + 0x14, joint_flags);
      c.regs.gpr[3] = copy(n);
    });
    plant_calls(f, kCreate, std::vector<u32>{kStageGObj, kOsReport, kGxLink, 0, kSetupProc}.data(), 5);
    plant_calls(f, kSpawnProc, kProcessCalls, std::size(kProcessCalls));
    // Callback records are 20 bytes long. Entry 2 belongs to the copies' id, so creating a copy
    // runs the real kCopyInit.
    f.set_u32(kCallbacks + 20 * 2, kCopyInit);
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kParamGlobal, kParams);
    // Interval bounds 30 and 10, then a height spread of 10. An interval draw is therefore below
    // 20 and is added to 10.
    f.set_u16(kParams + 0x00, 30);
    f.set_u16(kParams + 0x02, 10);
    f.set_u16(kParams + 0x04, 10);
    // Four-byte rows: right-edge flag, group-allowed flag, joint number. Rows 0 to 4 use the right
    // edge and odd rows may spawn three. The joint numbers have the top bit set, so a missing sign
    // extension would show.
    for (u32 i = 0; i < 10; ++i) {
      f.set_u8(kChoices + 4 * i + 0, i < 5 ? 1 : 0);
      f.set_u8(kChoices + 4 * i + 1, i % 2);
      f.set_u16(kChoices + 4 * i + 2, u16(0x8000 + i));
    }
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Argument register n from each recorded call to a target, in call order.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  // Return offsets within the process function, to be compared with site(n).
  std::vector<u32> sites_of(u32 target) { return testing::return_offsets(f, kSpawnProc, target); }
  // Sets the countdown to -1, which launches on the very next process call.
  void launch_now() { f.set_u16(kGround + 0xC4, 0xFFFF); }
};

TEST_F(OldWenderlyBackgroundSpawner, OnInitDrawsTheFirstCountdownAsSignedHalfwords) {
  struct Case {
    u16 a, b;
    std::vector<u32> draws, bounds;
    u16 countdown;
  };
  // Bounds are signed and ordered before the draw. For 0xFFF6 and 20 the range is -10 to 20, so
  // the draw is below 30 and 5 gives -5, or 0xFFFB. The widest range draws below 0xFFFF, and
  // -32768 + 65535 lands on 0x7FFF. Equal bounds draw nothing.
  const Case cases[] = {
      {30, 10, {4}, {20}, 14},
      {10, 30, {4}, {20}, 14},
      {25, 25, {}, {}, 25},
      {0xFFF6, 20, {5}, {30}, 0xFFFB},
      {0x8000, 0x7FFF, {0xFFFF}, {0xFFFF}, 0x7FFF},
  };
  for (const Case& c : cases) {
    f.set_u16(kParams + 0x00, c.a);
    f.set_u16(kParams + 0x02, c.b);
    // Fills the neighbouring halfword too, to show that the countdown is stored as 16 bits and
    // leaves it alone.
    f.set_u32(kGround + 0xC4, 0xAAAAAAAA);
    draws = c.draws;
    f.clear_calls();
    call(kSpawnInit, {kGObj});
    EXPECT_EQ(args_of(kRandi, 3), c.bounds) << c.a << " " << c.b;
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), c.countdown) << c.a << " " << c.b;
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC6), 0xAAAAu);
  }
}

TEST_F(OldWenderlyBackgroundSpawner, CountdownLaunchesOnlyOnceNegative) {
  struct Case {
    u16 before, after;
    bool launch;
  };
  // The sign is tested before the decrement, so 0 wraps to 0xFFFF without launching and the launch
  // comes a frame later. A launch frame stores the fresh interval undecremented: 10 + 4 = 0x0E.
  const Case cases[] = {{5, 4, false},      {1, 0, false},      {0, 0xFFFF, false}, {0x7FFF, 0x7FFE, false},
                        {0xFFFF, 0x0E, true}, {0x8000, 0x0E, true}, {0xFFF0, 0x0E, true}};
  for (const Case& c : cases) {
    f.set_u32(kGround + 0xC4, 0x0000BBBB);
    f.set_u16(kGround + 0xC4, c.before);
    // Choice 1 allows a group, the nonzero 4 keeps it to a single copy, and the last 4 is the
    // interval draw.
    draws = {1, 4, 4};
    f.clear_calls();
    call(kSpawnProc, {kGObj});
    EXPECT_EQ(!f.calls_to(kScale).empty(), c.launch) << c.before;
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), c.after) << c.before;
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC6), 0xBBBBu) << c.before;
  }
}

// Equal interval bounds: a launch every bound + 2 frames, no interval draw.
TEST_F(OldWenderlyBackgroundSpawner, EqualBoundsLaunchEveryBoundPlusTwoFrames) {
  f.set_u16(kParams + 0x00, 3);
  f.set_u16(kParams + 0x02, 3);
  call(kSpawnInit, {kGObj});
  std::vector<u32> launch_frames;
  for (u32 frame = 1; frame <= 12; ++frame) {
    draws = {0};  // choice 0: no group
    f.clear_calls();
    call(kSpawnProc, {kGObj});
    if (!f.calls_to(kScale).empty()) {
      launch_frames.push_back(frame);
      // The choice is the sole integer draw: row 0 allows no group, and equal bounds need no
      // interval draw.
      EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{10})) << frame;
    }
  }
  // From 3 the countdown reads 2, 1, 0 and -1 after frames 1 to 4; frame 5 finds it negative,
  // launches and stores 3 again.
  EXPECT_EQ(launch_frames, (std::vector<u32>{5, 10}));
}

TEST_F(OldWenderlyBackgroundSpawner, DrawsChoiceGroupHeightThenInterval) {
  struct Case {
    const char* what;
    std::vector<u32> draws;
    std::vector<u32> bounds, sites;
    u32 copies;
  };
  // A group draw of 0, out of 5, makes three copies and anything else makes one. The 0x100 row has
  // a zero low byte, so testing only that byte would wrongly make three.
  const Case cases[] = {
      {"group choice, three", {1, 0, 6}, {10, 5, 20}, {site(1), site(2), site(16)}, 3},
      {"group choice, one", {3, 4, 6}, {10, 5, 20}, {site(1), site(2), site(16)}, 1},
      {"group choice, a nonzero draw of 0x100", {5, 0x100, 6}, {10, 5, 20}, {site(1), site(2), site(16)}, 1},
      {"single choice: no group draw", {2, 6}, {10, 20}, {site(1), site(16)}, 1},
  };
  for (const Case& c : cases) {
    launch_now();
    copies_made = 0;
    draws = c.draws;
    f.clear_calls();
    call(kSpawnProc, {kGObj});
    EXPECT_EQ(args_of(kRandi, 3), c.bounds) << c.what;
    EXPECT_EQ(sites_of(kRandi), c.sites) << c.what;
    EXPECT_EQ(copies_made, c.copies) << c.what;
    EXPECT_EQ(f.calls_to(kRandf).size(), 1u) << c.what;
    // The smaller bound plus the interval draw: 10 + 6.
    EXPECT_EQ(rt::read16(f.cpu(), kGround + 0xC4), 16u) << c.what;
    // Each draw before the height, the interval after the copies.
    std::vector<u32> order;
    for (const auto& call : f.calls())
      if (call.target == kRandi || call.target == kRandf || call.target == kStageGObj) order.push_back(call.target);
    // All the integer draws but the last come before the height. The height is drawn once per
    // launch, so the copies of a group share it.
    std::vector<u32> expected(c.bounds.size() - 1, kRandi);
    expected.push_back(kRandf);
    for (u32 i = 0; i < c.copies; ++i) expected.push_back(kStageGObj);
    expected.push_back(kRandi);
    EXPECT_EQ(order, expected) << c.what;
  }
}

TEST_F(OldWenderlyBackgroundSpawner, CopiesStandBeyondTheClampedCameraEdge) {
  struct Case {
    const char* what;
    u32 choice;
    std::vector<u32> draws;  // after the choice
    f32 left, right;
    std::vector<f32> x;  // before scaling
  };
  // Choices 0 to 4 are right-edge ones, odd ones allow a group.
  const Case cases[] = {
      {"right edge inside 200: three", 1, {0, 0}, -150.0f, 150.0f, {280.0f, 270.0f, 260.0f}},
      {"right edge inside 200: one", 1, {1, 0}, -150.0f, 150.0f, {260.0f}},
      {"right edge beyond 200", 0, {0}, -150.0f, 300.5f, {360.5f}},
      {"right edge exactly 200", 3, {0, 0}, -150.0f, 200.0f, {280.0f, 270.0f, 260.0f}},
      {"left edge inside -200: three", 7, {0, 0}, -150.0f, 150.0f, {-280.0f, -270.0f, -260.0f}},
      {"left edge beyond -200", 6, {0}, -300.5f, 150.0f, {-360.5f}},
      {"left edge exactly -200", 8, {0}, -200.0f, 150.0f, {-260.0f}},
  };
  for (const Case& c : cases) {
    launch_now();
    left = c.left;
    right = c.right;
    copies_made = 0;
    draws = {c.choice};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    f.clear_calls();
    call(kSpawnProc, {kGObj});
    ASSERT_EQ(copies_made, c.x.size()) << c.what;
    const auto view = f.calls_to(kView).at(0);
    // The three outputs are separate slots in the process's own stack frame, and they are not in
    // ascending order there.
    EXPECT_EQ(view.arg(3), view.sp + 0x28) << c.what;
    EXPECT_EQ(view.arg(4), view.sp + 0x20) << c.what;
    EXPECT_EQ(view.arg(5), view.sp + 0x24) << c.what;
    for (u32 i = 0; i < c.x.size(); ++i) {
      // The table holds unscaled positions, and the scale stub returns 2. Depth is likewise -150 *
      // 2.
      EXPECT_EQ(f32_at(copy_joint(i) + 0x38), 2.0f * c.x[i]) << c.what << " " << i;
      EXPECT_EQ(f32_at(copy_joint(i) + 0x3C), 50.0f) << c.what << " " << i;
      EXPECT_EQ(f32_at(copy_joint(i) + 0x40), -300.0f) << c.what << " " << i;
    }
    std::vector<f64> offsets;
    // Animations in a group are staggered by 40 per copy: 0, 40, 80.
    for (u32 i = 0; i < c.x.size(); ++i) offsets.push_back(40.0 * i);
    std::vector<f64> starts;
    for (const auto& a : f.calls_to(kAnimAt)) {
      starts.push_back(a.farg(1));
      EXPECT_EQ(a.farg(2), 1.0) << c.what;
      EXPECT_EQ(a.arg(4), 0u) << c.what;
      EXPECT_EQ(a.arg(5), 7u) << c.what;
      EXPECT_EQ(a.arg(6), 0u) << c.what;
    }
    EXPECT_EQ(starts, offsets) << c.what;
    std::vector<u32> animated, parts, numbers, shown;
    for (u32 i = 0; i < c.x.size(); ++i) {
      animated.push_back(copy(i));
      parts.push_back(copy(i));
      // The halfword joint number arrives sign-extended, so row 1's 0x8001 becomes 0xFFFF8001.
      numbers.push_back(0xFFFF8000 + c.choice);
      shown.push_back(copy(i) + 0x900);
    }
    EXPECT_EQ(args_of(kAnimAt, 3), animated) << c.what;
    EXPECT_EQ(args_of(kPart, 3), parts) << c.what;
    EXPECT_EQ(args_of(kPart, 4), numbers) << c.what;
    EXPECT_EQ(args_of(kShowAll, 3), shown) << c.what;
    EXPECT_EQ(args_of(kShowAll, 4), std::vector<u32>(c.x.size(), 0x10)) << c.what;
    // The copies' on-init ran: its flag bit.
    for (u32 i = 0; i < c.x.size(); ++i) EXPECT_EQ(rt::read8(f.cpu(), copy_ground(i) + 0x10) & 0x04, 0x04);
  }
}

// The height with its inexact product fused into the add, the depth and the
// scaled x, all in single precision.
TEST_F(OldWenderlyBackgroundSpawner, HeightDepthAndScaleInSinglePrecision) {
  struct Case {
    f32 scale, random;
    u16 spread;
  };
  // The spread is a signed halfword: with 0xFFF6, or -10, and a random value of 0 the factor is -1
  // and the height is 10 + 20 = 30, scaled by 0.1.
  const Case cases[] = {
      {2.0f, 0.75f, 10},  {0.1f, 0.7f, 3},      {1.3f, 0.123456f, 7}, {0.1f, 0.0f, 0xFFF6},
      {1.7f, 0.9f, 0},    {3.3f, 0.33333334f, 0x7FFF}, {0.3f, 1.0f, 0x8000},
      // Heights whose product, rounded apart from the add, would differ.
      {1.0f, std::bit_cast<f32>(0x3F5C6B14u), 693}, {1.0f, std::bit_cast<f32>(0x3F0092B5u), 0x864C},
      {0.7f, std::bit_cast<f32>(0x3EDDF410u), 30906},
  };
  for (const Case& c : cases) {
    launch_now();
    scale = c.scale;
    random = c.random;
    // Changes only the spread; the interval bounds keep the fixture's values.
    f.set_u16(kParams + 0x04, c.spread);
    copies_made = 0;
    draws = {0};  // one copy on the right: x = 260
    f.clear_calls();
    call(kSpawnProc, {kGObj});
    ASSERT_EQ(copies_made, 1u);
    const f64 v = f64(i16(c.spread));
    const f32 w = single(2.0 * f64(c.random) - 1.0);
    // A 16-bit integer times a single-precision factor is exact in a double, so nothing is rounded
    // to single before the 20 is added. Rounding the product to single first would give other bits
    // in the last three cases.
    const f32 h = single(std::fma(v, f64(w), 20.0));
    const f32 y = single(f64(c.scale) * f64(h));
    const f32 z = single(-150.0 * f64(c.scale));
    const f32 x = single(f64(c.scale) * 260.0);
    // Compared as bit patterns, so that a difference in the last place fails.
    EXPECT_EQ(word(copy_joint(0) + 0x3C), bits(y)) << c.scale << " " << c.random << " " << c.spread;
    EXPECT_EQ(word(copy_joint(0) + 0x40), bits(z)) << c.scale;
    EXPECT_EQ(word(copy_joint(0) + 0x38), bits(x)) << c.scale;
  }
}

TEST_F(OldWenderlyBackgroundSpawner, EachStoreFollowsTheDirtyRule) {
  struct Case {
    u32 flags;
    u32 marks;  // per copy
  };
  // Bit 0x02000000 suppresses marking whatever else is set. Without it, a store marks the joint if
  // 0x00800000 is set or 0x40 is clear; 0x40 alone therefore gives no marks, while 0x00800040
  // gives all three.
  const Case cases[] = {{0x00000000, 3}, {0x00000040, 0}, {0x00800040, 3},
                        {0x00800000, 3}, {0x02000000, 0}, {0x02800000, 0}};
  for (const Case& c : cases) {
    launch_now();
    joint_flags = c.flags;
    copies_made = 0;
    draws = {1, 0};  // three copies
    f.clear_calls();
    call(kSpawnProc, {kGObj});
    std::vector<u32> marked, sites;
    for (u32 i = 0; i < 3; ++i)
      for (u32 k = 0; k < c.marks; ++k) {
        marked.push_back(copy_joint(i));
        // The marks sit in slots 8, 10 and 12 of the call table, one after each of the x, y and z
        // setters' assert slots.
        sites.push_back(site(8 + 2 * k));
      }
    EXPECT_EQ(args_of(kDirty, 3), marked) << std::hex << c.flags;
    EXPECT_EQ(sites_of(kDirty), sites) << std::hex << c.flags;
  }
}

// The stores and marks interleave: x, its mark, y, its mark, z, its mark.
TEST_F(OldWenderlyBackgroundSpawner, MarksFollowEachStore) {
  launch_now();
  std::vector<u32> seen;
  // Replaces the plain stub with one that records x, y and z as they stand at the moment of the
  // mark, which the final memory could not reveal.
  f.stub(kDirty, [&seen](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) seen.push_back(rt::read32(c, c.regs.gpr[3] + 0x38 + 4 * k));
  });
  // Filler values, so a coordinate that has not been stored yet is recognisable in the snapshots.
  f.set_u32(copy_joint(0) + 0x38, 0xEEEEEEEE);
  f.set_u32(copy_joint(0) + 0x3C, 0xEEEEEEEE);
  f.set_u32(copy_joint(0) + 0x40, 0xEEEEEEEE);
  draws = {0};
  call(kSpawnProc, {kGObj});
  // Three snapshots in a row: the first has only x stored, the second x and y, the third all of
  // them. Storing all three before marking would fail the first.
  EXPECT_EQ(seen, (std::vector<u32>{bits(520.0f), 0xEEEEEEEE, 0xEEEEEEEE, bits(520.0f), bits(50.0f), 0xEEEEEEEE,
                                    bits(520.0f), bits(50.0f), bits(-300.0f)}));
}

TEST_F(OldWenderlyBackgroundSpawner, ACopyThatCannotBeMadeIsSkippedButItsPlaceAdvances) {
  launch_now();
  // Only the middle copy of the three fails.
  fails = {false, true, false};
  draws = {1, 0};
  call(kSpawnProc, {kGObj});
  EXPECT_EQ(copies_made, 3u);
  // Positions are 2 * 280 and 2 * 260. The failed copy's place, 540, stays empty and is not given
  // to the next one.
  EXPECT_EQ(f32_at(copy_joint(0) + 0x38), 560.0f);
  EXPECT_EQ(word(copy_joint(1) + 0x38), 0u);
  EXPECT_EQ(f32_at(copy_joint(2) + 0x38), 520.0f);
  EXPECT_EQ(args_of(kAnimAt, 3), (std::vector<u32>{copy(0), copy(2)}));
  // The third copy still starts at 80, because the stagger advances past the failed attempt as
  // well.
  EXPECT_EQ(std::vector<f64>({f.calls_to(kAnimAt).at(0).farg(1), f.calls_to(kAnimAt).at(1).farg(1)}),
            (std::vector<f64>{0.0, 80.0}));
  // One report, carrying the copies' id 2.
  EXPECT_EQ(args_of(kOsReport, 6), (std::vector<u32>{2}));
}

TEST_F(OldWenderlyBackgroundSpawner, ACopyWithoutAJointTreeStops) {
  launch_now();
  // Succeeds but leaves the root joint pointer null, a state the fixture's own stub cannot
  // produce.
  f.stub(kStageGObj, [](rt::Cpu& c) {
    rt::write32(c, copy(0) + 0x2C, copy_ground(0));
    rt::write32(c, copy(0) + 0x28, 0);
    c.regs.gpr[3] = copy(0);
  });
  draws = {0};
  // The exception must pass out through the guest call; the process has no other way to stop here
  // with these stubs.
  EXPECT_THROW(call(kSpawnProc, {kGObj}), AssertStop);
  const auto stop = f.calls_to(kAssert);
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_EQ(stop[0].arg(3), kFileName);
  EXPECT_EQ(stop[0].arg(4), 534u);
  EXPECT_EQ(stop[0].arg(5), kNullJoint);
  // Slot 6 is the process's own check for a joint tree. The setters' asserts share the target, so
  // without the site a stop in the x setter could pass for this one.
  EXPECT_EQ(sites_of(kAssert), (std::vector<u32>{site(6)}));
}

}  // namespace
}  // namespace stage_oldwenderly_background_spawner_test
}  // namespace korv::game::stage_oldwenderly_background_spawner_test
