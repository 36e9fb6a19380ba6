// The target on the port fixture, case by case: the setup's call and store
// order, the stop's velocity order, following the joint (and not without
// one), and counting off through the stage's ported count (its wrap and
// flag at the last target).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "rt/access.h"

namespace korv::game::item_zazi_states_test {
namespace item_zazi_states_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kJoint = 0x80630000;
constexpr u32 kSetup = 0x802D84F8, kStop = 0x802D8554, kAnim = 0x802D858C, kPhys = 0x802D8594, kColl = 0x802D85EC,
              kCountOff = 0x802D85F4;
// The ground count is the one callee here without a stub. Its test registers the ground unit and
// runs the ported code.
constexpr u32 kJointPos = 0x8000B1CC, kGroundCount = 0x801C4338, kStateChange = 0x80268E5C, kEnemyStart = 0x8027B730;
constexpr u32 kStageInfo = 0x8049E6C8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Holds one object with its item and stubs the outside calls. The joint is left unset, so tests
// that need one store it themselves.
struct ZaziStates : ::testing::Test {
  ZaziStates() {
    f.register_unit("vantor/it/kinds/itmato");
    f.set_u32(kGobj + 0x2C, kItem);
    for (const u32 t : {kJointPos, kStateChange, kEnemyStart}) f.stub(t);
  }
  mem::WriteLog run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    return f.call(fn);
  }
  // Keeps only writes whose address text starts with 8061, the item's block, which drops the stack
  // traffic. The order is kept, and the value's width shows the size of the store.
  std::vector<std::string> item_stores(const mem::WriteLog& log) const {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.starts_with("8061")) out.push_back(s);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(ZaziStates, AnimationAndCollisionOnlyAnswerZero) {
  // Both functions are expected to make no call and to answer 0.
  for (const u32 fn : {kAnim, kColl}) {
    item_kind_smoke::expect_one_call(f, kGobj, {fn, item_kind_smoke::kNoCallee, {}, 0u});
  }
}

TEST_F(ZaziStates, SetupClearsItsFieldsAfterTheBaseSetupAndStops) {
  plant_bl_calls(f, kSetup, {kEnemyStart, kStop});
  // The stop is a ported function of the same unit. Stubbing it keeps its own velocity stores out
  // of the setup's log.
  f.stub(kStop);
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kItem + 0xD5C, 0xFFFFFFFF);
  // Starting from 0xFF, the logged EF shows a one-byte store that clears just the bit 0x10. The
  // neighbour byte 0x5A below would reveal a wider store.
  f.set_u8(kItem + 0xDCC, 0xFF);
  f.set_u8(kItem + 0xDCD, 0x5A);
  const mem::WriteLog stores = run(kSetup);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kEnemyStart);
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].target, kStop);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
  EXPECT_EQ(item_stores(stores),
            (std::vector<std::string>{"8061002C: 00000000", "80610D5C: 00000000", "80610DCC: EF"}));
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCD), 0x5Au);
}

TEST_F(ZaziStates, StopZeroesYThenXOnlyAndEntersStateZero) {
  plant_bl_calls(f, kStop, {kStateChange});
  // A non-zero third component: it must not appear in the store list, as the stop clears only the
  // two words at +0x44 and +0x40, in that order.
  f.set_f32(kItem + 0x48, 3.0f);
  const mem::WriteLog stores = run(kStop);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(item_stores(stores), (std::vector<std::string>{"80610044: 00000000", "80610040: 00000000"}));
}

TEST_F(ZaziStates, PhysicsFollowsTheJointAndNothingWithout) {
  plant_bl_calls(f, kPhys, {kJointPos});
  // Three different values, one of them negative, so a swapped or missing axis is noticed when
  // they are copied to the item.
  f.stub(kJointPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(1.5f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(-2.25f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(8.0f));
  });
  f.set_f32(kItem + 0x4C, 9.0f);
  // A null joint pointer must end the physics before the position call, so the 9.0 stored above
  // stays in place.
  f.set_u32(kItem + 0xDD4, 0);
  mem::WriteLog stores = run(kPhys);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(item_stores(stores).empty());
  f.set_u32(kItem + 0xDD4, kJoint);
  run(kPhys);
  ASSERT_EQ(f.calls().size(), 1u);
  const testing::StubCall at = f.calls()[0];
  EXPECT_EQ(at.arg(3), kJoint);
  EXPECT_EQ(at.arg(4), 0u);
  // The position goes to a buffer in the function's own frame first and is then copied to the item
  // at +0x4C to +0x54.
  EXPECT_EQ(at.arg(5), at.sp + 0x10);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x4C), bits(1.5f));
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x50), bits(-2.25f));
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0x54), bits(8.0f));
}

TEST_F(ZaziStates, CountingOffRunsTheStagesCountAndAnswersOne) {
  // With the ground unit registered, the planted call reaches the ported count, so the checks
  // below read real changes to the stage data.
  f.register_unit("vantor/gr/ground");
  plant_bl_calls(f, kCountOff, {kGroundCount});
  struct Case {
    u16 left, after;
    u32 flags_after;
  };
  // The flag 0x20 is set only when the count lands on zero: 1 to 0 turns 0x80000001 into
  // 0x80000021. Starting at 0 wraps to 0xFFFF without the flag, and 0x8000 simply drops to 0x7FFF.
  for (const Case k : {Case{2, 1, 0x80000001}, Case{1, 0, 0x80000021}, Case{0, 0xFFFF, 0x80000001},
                       Case{0x8000, 0x7FFF, 0x80000001}}) {
    SCOPED_TRACE(k.left);
    // The count and the flags are written again for each case, since the call before changed them.
    f.set_u16(kStageInfo + 0x6D4, k.left);
    f.set_u32(kStageInfo + 0x84, 0x80000001);
    // Zeroed first, so the 1 read back must come from the function. It gets no object here, as it
    // works on the stage data alone.
    f.cpu().regs.gpr[3] = 0;
    f.clear_calls();
    f.call(kCountOff);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(rt::read16(f.cpu(), kStageInfo + 0x6D4), k.after);
    EXPECT_EQ(rt::read32(f.cpu(), kStageInfo + 0x84), k.flags_after);
  }
}

}  // namespace
}  // namespace item_zazi_states_test
}  // namespace korv::game::item_zazi_states_test
