// The enemy item unit: the walking velocity and the attack-attribute value
// in lockstep against guest code written from their steps, in both
// floating-point modes; and on the port fixture the floor and ceiling forms
// of the surface alignment, the constant answer, the generator hand-offs,
// and the motion test that asks twice.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "game/tests/item_core35.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core35_enemy();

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
    c.regs.fpr[1].ps0 = 0.1;  // no single: f1 passes as it is, f2 is rounded
    c.regs.fpr[2].ps0 = -0.3;
    r.f.call(fn);
    const auto align = r.f.calls_to(kAlign);
    ASSERT_EQ(align.size(), 1u);
    EXPECT_EQ(align[0].arg(3), kGObj);
    EXPECT_EQ(align[0].arg(4), fn == kAlignFloor ? 0u : 1u);
    EXPECT_EQ(align[0].farg(1), 0.1);
    EXPECT_EQ(align[0].farg(2), f64(-0.3f));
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

// In lockstep.

constexpr u32 kWalk = 0x8027C8D0, kAttributeValue = 0x8027CBFC, kEnemyData = 0x80A90000;
constexpr u32 kVelocity = 0x80A91000, kNormal = 0x80A91100;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

struct EnemyLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  EnemyLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_core35_enemy());
    bench.register_unit(kUnit);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    constexpr u32 r2 = 0x804DF9E0;
    rt::write32(c, r2 - 0x7F00, bits(0.0f));
    rt::write32(c, r2 - 0x7EFC, bits(1.0f));
    rt::write32(c, r2 - 0x7EF8, bits(-1.0f));
    rt::write32(c, r2 - 0x7EF4, 0x31E9E6AE);
    rt::write64(c, r2 - 0x7EF0, std::bit_cast<u64>(0.5));
    rt::write64(c, r2 - 0x7EE8, std::bit_cast<u64>(3.0));
    rt::write64(c, r2 - 0x7EE0, 0x4330000080000000ull);
    rt::write32(c, 0x804D6D40, kEnemyData);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(EnemyLockstep, TheWalkingVelocityAlongTheSurface) {
  struct Case {
    f32 v[3], n[3];
    f64 direction;
  };
  const Case cases[] = {
      {{3.0f, 4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0},
      {{3.0f, 4.0f, 12.0f}, {0.6f, 0.8f, 0.0f}, -2.0},
      {{-1.5f, 0.25f, 0.0f}, {-0.70710677f, 0.70710677f, 0.0f}, 0.5},
      {{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0},
      {{5.0f, 5.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, 0.0},
      {{5.0f, 5.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, -0.0},
      {{5.0f, 5.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, f64(kNaN)},
      {{kNaN, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.0},
      {{kInf, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, -1.0},
      {{1e-20f, 1e-20f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1.0},
      {{1e19f, 1e19f, 0.0f}, {1.0f, 0.0f, 0.0f}, -3.0},
      {{2.0f, 0.0f, 0.0f}, {kNaN, 1.0f, 0.0f}, 1.0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.v[0] << " " << k.v[1] << " " << k.v[2] << " " << k.direction);
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, kVelocity + 4 * i, bits(k.v[i]));
      rt::write32(c, kNormal + 4 * i, bits(k.n[i]));
    }
    c.regs.fpr[1].ps0 = k.direction;
    c.regs.fpr[1].ps1 = k.direction;
    testing::expect_clean_check(bench, checked, "", kWalk, {kVelocity, kNormal});
  }
}

TEST_P(EnemyLockstep, TheValueOfTheLastAttacksAttribute) {
  struct Case {
    i32 attribute;
    f32 six_seven, nine;
  };
  const Case cases[] = {
      {6, 12.75f, 3.0f},  {7, -12.75f, 3.0f}, {9, 1.0f, 99.9f},  {8, 1.0f, 2.0f},   {5, 1.0f, 2.0f},
      {-1, 1.0f, 2.0f},   {6, kNaN, 0.0f},    {9, 0.0f, 3e9f},   {9, 0.0f, -3e9f},  {7, -0.5f, 0.0f},
      {6, 2147483520.0f, 0.0f},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.attribute << " " << k.six_seven << " " << k.nine);
    rt::write32(c, kItem + 0xCC4, u32(k.attribute));
    rt::write32(c, kEnemyData + 0x0C, bits(k.six_seven));
    rt::write32(c, kEnemyData + 0x10, bits(k.nine));
    testing::expect_clean_check(bench, checked, "", kAttributeValue, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, EnemyLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_core35::enemy
