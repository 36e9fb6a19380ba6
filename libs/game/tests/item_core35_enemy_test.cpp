// The enemy item unit on the port fixture: the floor and ceiling forms of
// the surface alignment, the constant answer, the generator hand-offs, and
// the motion test that asks twice.
#include <gtest/gtest.h>

#include <deque>

#include "game/tests/item_core35.h"

namespace korv::game::item_core35::enemy {
namespace {

using item_smoke::plant;

constexpr char kUnit[] = "vantor/it/ityelk";
constexpr u32 kAlignFloor = 0x8027C0A8, kAlignCeiling = 0x8027C0CC, kAlign = 0x8027BBF4, kZero = 0x8027C794;
constexpr u32 kDestroyed = 0x8027C8B0, kDefeated = 0x8027CE44, kFreeEntry = 0x801CAC14, kCreditAndFree = 0x801CACB8;
constexpr u32 kMotionTest = 0x8027CA7C, kMotionId = 0x80086C0C;

struct Rig {
  testing::PortFixture f;
  Rig() {
    f.register_unit(kUnit);
    link_item(f);
    for (const u32 a : {kAlign, kFreeEntry, kCreditAndFree}) f.stub(a);
  }
  rt::Cpu& cpu() { return f.cpu(); }
};

TEST(EnemyUnit, TheFloorAndCeilingAlignments) {
  for (const u32 fn : {kAlignFloor, kAlignCeiling}) {
    SCOPED_TRACE(fn);
    Rig r;
    plant(r.f, fn, {kAlign});
    rt::Cpu& c = r.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = 0x77;
    c.regs.fpr[1].ps0 = 12.5;
    c.regs.fpr[2].ps0 = -3.25;
    r.f.call(fn);
    const auto align = r.f.calls_to(kAlign);
    ASSERT_EQ(align.size(), 1u);
    EXPECT_EQ(align[0].arg(3), kGObj);
    EXPECT_EQ(align[0].arg(4), fn == kAlignFloor ? 0u : 1u);
    EXPECT_EQ(align[0].farg(1), 12.5);
    EXPECT_EQ(align[0].farg(2), -3.25);
    EXPECT_EQ(align[0].lr, site(fn, 0));
  }
}

TEST(EnemyUnit, TheConstantAnswerAndTheGeneratorHandOffs) {
  Rig r;
  r.cpu().regs.gpr[3] = 0x1234;
  r.f.call(kZero);
  EXPECT_EQ(r.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(r.f.calls().empty());
  struct Case {
    u32 fn, callee;
  };
  for (const Case& k : {Case{kDestroyed, kFreeEntry}, Case{kDefeated, kCreditAndFree}}) {
    Rig g;
    plant(g.f, k.fn, {k.callee});
    g.cpu().regs.gpr[3] = kGObj;
    g.f.call(k.fn);
    ASSERT_EQ(g.f.calls().size(), 1u);
    EXPECT_EQ(g.f.calls()[0].target, k.callee);
    EXPECT_EQ(g.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(g.f.calls()[0].lr, site(k.fn, 0));
  }
}

TEST(EnemyUnit, TheMotionTestAsksTwice) {
  struct Case {
    i32 first, second;
    u32 result;
  };
  const Case cases[] = {{334, 0, 1}, {0, 333, 1}, {333, 334, 0}, {334, 333, 1}, {-1, -1, 0}, {0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.first << " " << k.second);
    Rig r;
    std::deque<i32> answers{k.first, k.second};
    r.f.stub(kMotionId, [&answers](rt::Cpu& c) {
      c.regs.gpr[3] = u32(answers.front());
      answers.pop_front();
    });
    plant(r.f, kMotionTest, {kMotionId, kMotionId});
    constexpr u32 kFighterG = 0x80A80000;
    r.cpu().regs.gpr[3] = kFighterG;
    r.f.call(kMotionTest);
    EXPECT_EQ(r.cpu().regs.gpr[3], k.result);
    const auto asked = r.f.calls_to(kMotionId);
    ASSERT_EQ(asked.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(asked[i].arg(3), kFighterG);
      EXPECT_EQ(asked[i].lr, site(kMotionTest, i));
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core35::enemy
