// The damage panels on the port fixture: registered and running — the
// records' address, the hide switch, the child walk, the shake's settle, a
// percent refresh, the flying digits' launch and a knock-out notice.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::damage_panels_smoke {
namespace {

// The panel records lie 100 bytes apart, so panel 2 starts at kHud + 200. The tests reach the
// fields by raw offset, and those offsets have to follow the port's layout.
constexpr u32 kHud = 0x804A10C8;
constexpr u32 kGetHudInfo = 0x802F4910, kDeath = 0x802F491C, kShake = 0x802F4B84, kRefresh = 0x802F5B48;
constexpr u32 kChildAt = 0x802F6194, kHideAll = 0x802F6898, kShowAll = 0x802F68F0, kNotice = 0x802F6AF8;
constexpr u32 kRandf = 0x80380528, kDirty = 0x803732E8, kEntity = 0x80034110, kHpFlag = 0x80034634;
constexpr u32 kDamage = 0x800342B4, kController = 0x8016AE38, kRules = 0x8016AE50, kPopUp = 0x802F7AF8;
constexpr u32 kJoint = 0x80500000, kRulesCopy = 0x8046B6A0 + 0x24C8;

struct DamagePanels : ::testing::Test {
  testing::PortFixture f;
  DamagePanels() { f.register_unit("vantor/if/ifstatus"); }
  // Arguments go into r3 upwards, and the result is whatever r3 holds afterwards, so it means
  // something only for routines that return a value. Registers past the given arguments keep what
  // an earlier call left there.
  u32 call(u32 addr, std::vector<u32> args = {}) {
    for (u32 n = 0; n < args.size(); ++n) f.cpu().regs.gpr[3 + n] = args[n];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
};

TEST_F(DamagePanels, RecordsAddressHideSwitchAndChildWalk) {
  EXPECT_EQ(call(kGetHudInfo), kHud);
  // With 0x80 set beforehand, record 2 reads 0x88 while hidden; coming back to exactly 0x80 shows
  // that only the hide bit is cleared.
  f.set_u8(kHud + 100 * 2 + 16, 0x80);
  call(kHideAll);
  for (u32 i = 0; i < 6; ++i) EXPECT_TRUE(rt::read8(f.cpu(), kHud + 100 * i + 16) & 0x08) << i;
  call(kShowAll);
  EXPECT_EQ(rt::read8(f.cpu(), kHud + 100 * 2 + 16), 0x80u);  // the other bits stay
  // The walk enters by the child link at +0x10 and follows sibling links at +8, so index 0 would
  // be kJoint + 0x100 and index 1 is kJoint + 0x200. An index past the last sibling, or -1, gives
  // 0.
  f.set_u32(kJoint + 0x10, kJoint + 0x100);
  f.set_u32(kJoint + 0x100 + 8, kJoint + 0x200);
  f.set_u32(kJoint + 0x200 + 8, 0);
  EXPECT_EQ(call(kChildAt, {kJoint, 1}), kJoint + 0x200);
  EXPECT_EQ(call(kChildAt, {kJoint, 7}), 0u);
  EXPECT_EQ(call(kChildAt, {kJoint, 0xFFFFFFFF}), 0u);
}

TEST_F(DamagePanels, SettleRestoresTheBasePositionsWithoutRandomNumbers) {
  f.stub(kRandf);
  f.stub(kDirty);
  plant_calls(f, kShake, {kDirty, kDirty, kDirty, kDirty, kRandf, kRandf});
  const u32 rec = kHud;
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(rec + 84 + 4 * i, kJoint + 0x100 * i);
    f.set_u32(kJoint + 0x100 * i + 0x14, 0x02000000);  // no dirty marking
    f.set_f32(rec + 20 + 4 * i, f32(i) + 0.5f);
    f.set_f32(rec + 36 + 4 * i, -f32(i));
  }
  // Byte 15 goes from 1 to 0 in this call, the step where the joints return to their bases instead
  // of being moved at random. The empty call list proves that neither kRandf nor kDirty ran.
  f.set_u8(rec + 15, 1);
  call(kShake, {rec});
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(single(kJoint + 0x100 * i + 0x38), f32(i) + 0.5f);
    EXPECT_EQ(single(kJoint + 0x100 * i + 0x3C), -f32(i));
  }
  EXPECT_EQ(rt::read8(f.cpu(), rec + 15), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(DamagePanels, PercentRefreshRaisesTheShakeCue) {
  const u32 gobj = 0x80510000, rec = kHud + 100;
  f.set_u32(rec, gobj);
  f.set_u8(rec + 8, 1);
  f.set_u16(rec + 10, 0);
  f.stub(kEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80520000; });
  f.stub(kHpFlag, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(kDamage, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 12; });
  plant_calls(f, kRefresh, {kEntity, kHpFlag, kDamage});
  call(kRefresh, {gobj});
  EXPECT_EQ(rt::read16(f.cpu(), rec + 10), 12u);
  EXPECT_EQ(rt::read16(f.cpu(), rec + 12), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), rec + 14), 12u);
  // The mask looks at two flags together: 0x20 has to be up and 0x10 down, while the remaining
  // bits are left out of the comparison.
  EXPECT_EQ(rt::read8(f.cpu(), rec + 16) & 0x30, 0x20u);
  EXPECT_EQ(f.calls_to(kDamage).at(0).arg(3), 1u);
}

TEST_F(DamagePanels, FirstDeathFrameLaunchesTheGlyphsAlternatingSides) {
  // A random number of 0 leaves each launch value at its base, so exact results can be expected.
  // Two draws for each of the four glyphs make the eight calls counted below.
  f.stub(kRandf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.0, 0.0}; });
  plant_calls(f, kDeath, {kRandf, kRandf});
  const u32 rec = kHud;
  f.set_u8(rec + 16, 0xC0);
  f.set_u8(0x804D6D61, 0);
  call(kDeath, {rec});
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(single(rec + 52 + 4 * i), i % 2 == 0 ? 0.3041f : -0.3041f) << i;
    EXPECT_EQ(single(rec + 68 + 4 * i), 1.2165f) << i;
  }
  EXPECT_EQ(rt::read8(f.cpu(), rec + 16), 0x80u);
  EXPECT_EQ(f.calls_to(kRandf).size(), 8u);
}

TEST_F(DamagePanels, KnockOutNoticeMarksThePanelAndStartsThePopUp) {
  f.stub(kController, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x8046B6A0; });
  // This is the address of kRulesCopy, so the bytes planted there below are the rules the notice
  // reads.
  f.stub(kRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x8046B6A0 + 0x24C8; });
  f.stub(kPopUp);
  plant_calls(f, kNotice, {kController, kRules, kPopUp});
  f.set_u8(kRulesCopy, 0x40);      // mode 2
  f.set_u8(kRulesCopy + 2, 0x05);  // pop-ups on, removal timer on
  call(kNotice, {3});
  const u32 rec = kHud + 300;
  EXPECT_EQ(rt::read8(f.cpu(), 0x8046B6A0 + 13), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), rec + 16), 0xC0u);
  EXPECT_EQ(rt::read8(f.cpu(), rec + 9), 1u);
  ASSERT_EQ(f.calls_to(kPopUp).size(), 1u);
  EXPECT_EQ(f.calls_to(kPopUp)[0].arg(3), 3u);
}

TEST_F(DamagePanels, DyingPanelHandsTheFrameToTheDeathAnimation) {
  constexpr u32 kProc = 0x802F4EDC;
  const u32 gobj = 0x80510000, rec = kHud + 200;
  f.set_u32(rec, gobj);
  f.set_u32(gobj + 0x28, kJoint);
  f.set_u8(rec + 16, 0x80);
  f.stub(kDeath);
  plant_calls(f, kProc, {kDeath});
  call(kProc, {gobj});
  ASSERT_EQ(f.calls().size(), 1u);
  // The death animation gets the record in both r3 and r5, with the slot number 2 between them.
  EXPECT_EQ(f.calls()[0].arg(3), rec);
  EXPECT_EQ(f.calls()[0].arg(4), 2u);
  EXPECT_EQ(f.calls()[0].arg(5), rec);
}

}  // namespace
}  // namespace korv::game::damage_panels_smoke
