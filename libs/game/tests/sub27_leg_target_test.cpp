// The height of a leg's target on the port fixture: the floor under the
// target relative to the root joint, the ends of the floor beyond it, the
// dead band, the slope limit either way, the target above the root, the
// cleared normal and the missing root joint.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

constexpr u32 fn_8008998C = 0x8008998C;
constexpr u32 kAssert = 0x80388220;
constexpr u32 mpLib_8004DD90_Floor = 0x8004DD90;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpFloorGetRight = 0x80053FF4;

constexpr u32 kF = 0x80500000, kGObj = 0x80600000, kRoot = 0x80610000;
constexpr u32 kChain = 0x80520000, kNormal = 0x80530000;
// The line number stored at kF + 0x83C; the floor query and both end queries must receive it
// unchanged.
constexpr u32 kLine = 0x2A;
constexpr f32 kRootX = 10.0f, kRootY = 5.5f;

// The guest's assertion does not return.
struct AssertionStop {};

// A result of -1 means there is no floor under the target, and the ends are consulted instead. The
// right end has no x of its own: its stub answers left_x + 30.
struct Floor {
  i32 result = 0;
  f32 offset = 0.0f;  // under the target
  f32 left_x = 0.0f, left_y = 0.0f, right_y = 0.0f;
};

class Scene {
 public:
  // The parameter hides the member of the same name, so the stubs write this->floor; they run long
  // after the parameter is gone.
  explicit Scene(const Floor& floor) : floor(floor) {
    f.register_unit("vantor/ft/ft_0899");
    engine_smoke::plant_bl_calls(f, fn_8008998C, {kAssert, mpLib_8004DD90_Floor, mpFloorGetLeft, mpFloorGetRight});
    // Throwing unwinds out of the function under test, so nothing after a failed assertion runs.
    f.stub(kAssert, [](rt::Cpu&) { throw AssertionStop{}; });
    f.stub(mpLib_8004DD90_Floor, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(this->floor.offset));
      rt::write32(c, c.regs.gpr[6], 0x0F0F0F0F);
      // Without a floor the stub leaves the normal alone, so the test can see the zeros that the
      // function wrote beforehand.
      if (this->floor.result != -1) {
        rt::write32(c, c.regs.gpr[7] + 0, bits(0.25f));
        rt::write32(c, c.regs.gpr[7] + 4, bits(0.75f));
      }
      c.regs.gpr[3] = u32(this->floor.result);
    });
    f.stub(mpFloorGetLeft, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 0, bits(this->floor.left_x));
      rt::write32(c, c.regs.gpr[4] + 4, bits(this->floor.left_y));
    });
    f.stub(mpFloorGetRight, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4] + 0, bits(this->floor.left_x + 30.0f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(this->floor.right_y));
    });
    f.set_u32(kF + 0x00, kGObj);
    f.set_u32(kF + 0x83C, kLine);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_f32(kRoot + 0x38, kRootX);
    f.set_f32(kRoot + 0x3C, kRootY);
    f.set_f32(kRoot + 0x40, -3.0f);
    // The 9.0 filler differs from both the cleared normal and the stub's, so a leftover component
    // would be noticed.
    for (u32 k = 0; k < 3; ++k) f.set_f32(kNormal + 4 * k, 9.0f);
  }
  // The target's y at kChain + 0x40 is both input and output: it is planted here and overwritten
  // when the function answers 1.
  u32 run(f32 target_x, f32 target_y) {
    f.set_f32(kChain + 0x3C, target_x);
    f.set_f32(kChain + 0x40, target_y);
    f.set_f32(kChain + 0x44, 0.5f);
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kF;
    c.regs.gpr[4] = kChain;
    c.regs.gpr[5] = kNormal;
    stores = data_stores(f.call(fn_8008998C));
    return c.regs.gpr[3];
  }
  Floor floor;
  testing::PortFixture f;
  std::vector<std::string> stores;
};

struct Case {
  const char* what;
  Floor floor;
  f32 target_x, target_y;
  u32 result;
  f32 new_y;  // when the result is 1
  bool right_end;
};

TEST(Sub27LegTarget, TheTargetFollowsTheFloorWithinTheSlopeLimit) {
  const f32 up = 0.45f * 4.0f;
  // The rise is target y + offset - root y, limited to 0.45 times the horizontal distance from the
  // root. Gentle slope: 5 + 1 - 5.5 = 0.5, below the limit of 0.9 at distance 2, so y becomes 5.5.
  // Steep up: a rise of 3 at distance 4 is cut to 1.8, giving 7.3. Directly above the root the
  // distance is 0, so y stays 5 but is still stored and answered with 1.
  const Case cases[] = {
      {"a gentle slope", {0, 1.0f}, 12.0f, 5.0f, 1, 5.0f + ((5.0f + 1.0f) - kRootY), false},
      {"within the dead band", {0, 0.00005f}, 12.0f, kRootY, 0, 0.0f, false},
      {"exactly above the root", {0, 2.0f}, kRootX, 5.0f, 1, 5.0f, false},
      {"steep up", {0, 3.0f}, kRootX + 4.0f, kRootY, 1, kRootY + up, false},
      {"steep down on the other side", {0, -3.0f}, kRootX - 4.0f, kRootY, 1, kRootY + 0.45f * -4.0f, false},
      {"steep down", {0, -3.0f}, kRootX + 4.0f, kRootY, 1, kRootY + -0.45f * 4.0f, false},
      {"beyond the floor, left end", {-1, 0.0f, 20.0f, 6.0f, 99.0f}, 14.0f, kRootY, 1, kRootY + (6.0f - kRootY), false},
      {"beyond the floor, right end",
       {-1, 0.0f, 8.0f, 99.0f, 5.75f},
       14.0f,
       kRootY,
       1,
       kRootY + (5.75f - kRootY),
       true},
  };
  // In the rows without a floor, the left end at x 20 lies to the right of the target at 14, so
  // its height 6.0 is used. With the left end at 8, the right end is asked as well and its 5.75
  // counts. The 99.0 marks the end whose height must not be used.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s(c.floor);
    const u32 result = s.run(c.target_x, c.target_y);
    EXPECT_EQ(result, c.result);
    // The order matters: the normal is cleared from z to x before the query, because clearing it
    // afterwards would erase what the query wrote.
    std::vector<std::string> expected{store(kNormal + 8, 0), store(kNormal + 4, 0), store(kNormal + 0, 0)};
    if (c.floor.result != -1) {  // the floor query's own normal
      expected.push_back(store(kNormal + 0, bits(0.25f)));
      expected.push_back(store(kNormal + 4, bits(0.75f)));
    }
    // Within the dead band the answer is 0 and the target's y is not written at all, not even with
    // its old value.
    if (c.result) {
      expected.push_back(store(kChain + 0x40, bits(c.new_y)));
    }
    EXPECT_EQ(s.stores, expected);
    std::vector<u32> targets{mpLib_8004DD90_Floor};
    if (c.floor.result == -1) targets.push_back(mpFloorGetLeft);
    if (c.right_end) targets.push_back(mpFloorGetRight);
    ASSERT_EQ(call_targets(s.f), targets);
    const testing::StubCall& query = s.f.calls()[0];
    EXPECT_EQ(query.arg(3), kLine);
    EXPECT_EQ(query.arg(4), kChain + 0x3C);
    EXPECT_EQ(query.arg(5), query.sp + 0x14);
    EXPECT_EQ(query.arg(6), query.sp + 0x10);
    EXPECT_EQ(query.arg(7), kNormal);
    EXPECT_EQ(query.lr, fn_8008998C + 8);
    // The root's translation is copied into the frame before the query.
    EXPECT_EQ(rt::read32(s.f.cpu(), query.sp + 0x28), bits(kRootX));
    EXPECT_EQ(rt::read32(s.f.cpu(), query.sp + 0x2C), bits(kRootY));
    EXPECT_EQ(rt::read32(s.f.cpu(), query.sp + 0x30), bits(-3.0f));
    // Both end queries write to the same buffer at sp + 0x18, so the left end has to be examined
    // before the right one is asked. Call i returns to offset 8 + 4i: 12 for the left end, 16 for
    // the right.
    for (std::size_t i = 1; i < s.f.calls().size(); ++i) {
      EXPECT_EQ(s.f.calls()[i].arg(3), kLine);
      EXPECT_EQ(s.f.calls()[i].arg(4), query.sp + 0x18);
      EXPECT_EQ(s.f.calls()[i].lr, fn_8008998C + 8 + 4 * u32(i));
    }
  }
}

// The run stops before the floor is asked.
TEST(Sub27LegTarget, AMissingRootJointStopsTheGame) {
  Scene s({});
  // The zero has to be planted after construction, since the constructor fills in a valid root
  // joint.
  s.f.set_u32(kGObj + 0x28, 0);
  EXPECT_ANY_THROW(s.run(12.0f, 5.0f));
  EXPECT_TRUE(s.f.calls_to(mpLib_8004DD90_Floor).empty());
}

}  // namespace
}  // namespace korv::game::sub27_tests
