// A few fighter-unit functions on the port fixture, with bl stand-ins of
// their guest code where they call out: the spawn numbers, the hitlag
// countdown releasing a fighter, the hitlag entry of a pair, and the item
// test refused by an off flag.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::fighter_smoke_test {
namespace {

constexpr u32 kNewSpawn = 0x80068E40;
constexpr u32 kCounter = 0x804D64F8;
constexpr u32 kProcHitlag = 0x8006A1BC;
constexpr u32 kRelease = 0x8006D10C;
constexpr u32 kWaitRelease = 0x8006CFE0;
constexpr u32 kHoldSound = 0x80090718;
constexpr u32 kStatus = 0x800C37A0;
constexpr u32 kGrowth = 0x800D14E4;
constexpr u32 kShrink = 0x800D1E80;
constexpr u32 kPrevSpan = 0x800819A8;
constexpr u32 kEnterHitlag = 0x8006D044;
constexpr u32 kItemTest = 0x80081A00;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kFighter = 0x80610000;
constexpr u32 kPartnerGObj = 0x80620000;
constexpr u32 kPartner = 0x80630000;


// The function's calls as consecutive bl instructions, then blr.
void plant_bl_calls(testing::PortFixture& f, u32 function, const std::vector<u32>& callees) {
  for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl_word(function + 4 * i, callees[i]));
  f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
}

struct FighterSmoke : ::testing::Test {
  FighterSmoke() {
    f.register_unit("vantor/ft/fighter");
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kPartnerGObj + 0x2C, kPartner);
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  testing::PortFixture f;
};

TEST_F(FighterSmoke, SpawnNumbersSkipZero) {
  struct Case {
    u32 counter, number, next;
  };
  for (const Case c : {Case{1, 1, 2}, Case{41, 41, 42}, Case{0xFFFFFFFF, 0xFFFFFFFF, 1}}) {
    f.set_u32(kCounter, c.counter);
    f.call(kNewSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.number);
    EXPECT_EQ(rt::read32(f.cpu(), kCounter), c.next);
  }
}

TEST_F(FighterSmoke, HitlagOfOneFrameEndsInTheSameFrame) {
  plant_bl_calls(f, kProcHitlag,
              {kRelease, kWaitRelease, kHoldSound, kRelease, kStatus, kGrowth, kShrink, kPrevSpan});
  for (const u32 callee : {kRelease, kWaitRelease, kHoldSound, kStatus, kGrowth, kShrink, kPrevSpan}) f.stub(callee);
  f.set_u32(kFighter + 0x1954, std::bit_cast<u32>(1.0f));
  f.set_u8(kFighter + 0x2219, 0x04);  // hitlag_active
  f.set_u32(kFighter + 0x200C, 2);    // two growth units pending
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kProcHitlag);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1954), 0u);
  ASSERT_EQ(f.calls_to(kRelease).size(), 1u);
  EXPECT_EQ(f.calls_to(kRelease)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kGrowth).size(), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x200C), 0u);
  // The stand-in release left hitlag_active set, so its copy is set too.
  EXPECT_EQ(byte(kFighter + 0x2219) & 0x06, 0x06);
}

TEST_F(FighterSmoke, HitlagEntryMarksThePartnerWaiting) {
  f.set_u32(kFighter + 0x1A5C, kPartnerGObj);
  const u32 sp = f.cpu().regs.gpr[1];
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kEnterHitlag);
  EXPECT_EQ(byte(kFighter + 0x2219), 0x04);
  EXPECT_EQ(byte(kPartner + 0x2219), 0x05);  // active and waiting
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);  // the partner's partner
}

TEST_F(FighterSmoke, ItemTestRefusedByAnOffFlag) {
  f.register_unit("vantor/ft/ft_0819");
  for (const u8 flags : {u8(0x40), u8(0x00)}) {
    f.set_u8(kFighter + 0x2219, flags);
    f.set_u8(kFighter + 0x2223, flags == 0 ? 0x08 : 0x00);
    f.cpu().regs.gpr[3] = kGObj;
    const auto log = f.call(kItemTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(byte(kFighter + 0x2223) & 0x04, 0);  // edge_item_caught untouched
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x193C), 0u);
  }
}

}  // namespace
}  // namespace korv::game::fighter_smoke_test
