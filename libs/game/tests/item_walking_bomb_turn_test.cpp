// The walking bomb's quarter-turn start on the port fixture: the turn time
// truncated as fctiwz does (saturating, NaN to the most negative value),
// the per-frame rotation divided in double precision and rounded once
// (an infinite step for a turn time of 0), and the state change that keeps
// the drift joint's Y translation and X rotation.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_walking_bomb_turn_test {
namespace item_walking_bomb_turn_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kJointTable = 0x80640000, kRoot = 0x80650000, kDrift = 0x80650100;

constexpr u32 kTurnStart = 0x8027E978;
constexpr u32 kGrounded = 0x802762B0, kEnterState = 0x80268E5C, kAssert = 0x80388220, kDirtySub = 0x803732E8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct WalkingBombTurn : ::testing::Test {
  WalkingBombTurn() {
    f.register_unit("vantor/it/kinds/itfuzzik");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 0x2C, kDrift);
    f.set_u32(kDrift + 0x14, 0x40);  // already dirty: no marking call
    f.set_u32(kRoot + 0x14, 0x40);
    for (const u32 callee : {kGrounded, kAssert, kDirtySub}) f.stub(callee);
    // The state change disturbs the drift joint, which the bomb puts back.
    f.stub(kEnterState, [](rt::Cpu& c) {
      rt::write32(c, kDrift + 0x3C, 0);
      rt::write32(c, kDrift + 0x1C, 0);
    });
    item_smoke::plant(f, kTurnStart,
                      {kGrounded, kAssert, kAssert, kEnterState, kAssert, kDirtySub, kAssert, kAssert, kDirtySub});
  }
  testing::PortFixture f;
};

TEST_F(WalkingBombTurn, TurnStepIsTheQuarterTurnOverTheTruncatedTime) {
  struct Case {
    f32 turn_time;
    f32 facing;
    i32 frames;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Case cases[] = {
      {12.0f, 1.0f, 12}, {12.9f, -1.0f, 12}, {-3.7f, 1.0f, -3}, {7.0f, -1.0f, 7},
      {0.5f, 1.0f, 0},  // a step of infinity
      {0.0f, -1.0f, 0},  {1e10f, 1.0f, 0x7FFFFFFF}, {-1e10f, 1.0f, i32(0x80000000u)}, {nan, -1.0f, i32(0x80000000u)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.turn_time);
    f.clear_calls();
    f.set_f32(kAttrs + 0x04, k.turn_time);
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_u32(kItem + 0xDE4, 0);
    f.set_f32(kDrift + 0x3C, 0.625f);
    f.set_f32(kDrift + 0x1C, -1.25f);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kTurnStart);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), u32(k.frames));
    const f64 step = (3.141592653589793 / 2.0 * f64(k.facing)) / f64(k.frames);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE04), bits(f32(step)));
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDE4), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kDrift + 0x3C), bits(0.625f));
    EXPECT_EQ(rt::read32(f.cpu(), kDrift + 0x1C), bits(-1.25f));
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, kGrounded);
    EXPECT_EQ(f.calls()[0].arg(3), kItem);
    const testing::StubCall& enter = f.calls()[1];
    EXPECT_EQ(enter.target, kEnterState);
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), 3u);
    EXPECT_EQ(enter.arg(5), 2u);
    EXPECT_EQ(enter.lr, kTurnStart + 16);
  }
}

}  // namespace
}  // namespace item_walking_bomb_turn_test
}  // namespace korv::game::item_walking_bomb_turn_test
