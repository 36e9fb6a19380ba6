// The copying kind's kind switch run with its ported reset and item
// registration, and its death hook run with the player slot's ported getters and
// its own ported kind switch (no stand-in between them): the slot's kept
// kind byte arrives zero-extended, so 4 keeps no copy while 0x84 and 0xFF
// are set as copied kinds of their own.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/player_slot.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_death_pair_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kPointerCall;

constexpr u32 kOnDeath = 0x800EE5C0, kSetKind = 0x800F1BAC, kReset = 0x800F190C, kItems = 0x800F16D0;
constexpr u32 kGetFlagsBit1 = 0x8003565C, kGetUnk4D = 0x80035D88, kPartGroup = 0x80074A4C;
constexpr u32 kRandi = 0x80380580, kPlaySfx = 0x80088148, kItemData = 0x8026B3F8;

TEST(PuvelDeathPair, TheKeptKindByteReachesTheSwitchZeroExtended) {
  struct Case {
    u8 kept;
    u32 copied;
    bool set;
  } const cases[] = {{4, 4, false}, {0x84, 0x84, true}, {0xFF, 0xFF, true}, {13, 13, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kept));
    puvel_special_test::PuvelSpecialFixture t("vantor/ft/kinds/ftPuvel/ftpuvel");
    t.f.register_unit("vantor/pl/player");
    t.plant_sites(kOnDeath, {kPartGroup, kPartGroup, kRandi, kGetFlagsBit1, kGetUnk4D, kGetUnk4D, kSetKind});
    t.plant_sites(kSetKind, {kReset, kPointerCall, kItems, kPlaySfx});
    t.plant_sites(kItems, {kItemData, kItemData});
    for (const u32 s : {kPartGroup, kRandi, kPlaySfx, kItemData}) t.stand_in(s);
    const u32 slot = player_slot::record(3);
    t.f.set_u8(slot + 0x4D, c.kept);
    t.f.set_u8(slot + 0xAC, 0x40);
    t.f.set_u8(kFighter + 0xC, 3);
    t.f.set_u32(kFighter + 0x2238, 7);
    t.f.set_u32(kFighter + 0x21E0, 0);
    t.f.set_u32(0x80459B88 + 4 * 13, 0x80690000);  // the hat data the item registration reads
    t.run(kOnDeath);
    EXPECT_EQ(t.word(0x2238), c.copied);
    EXPECT_EQ(t.word(0x21E8), c.set ? 0x800EE74Cu : 0u);
    EXPECT_EQ(t.word(0x21E0), c.set ? 0x800EE7B8u : 0u);
    EXPECT_EQ(t.word(0x2294), c.set ? 9u : 0u);  // the reset ran
    EXPECT_TRUE(t.f.calls_to(kPlaySfx).empty());
  }
}

TEST(PuvelSwitchPair, SettingKind31ResetsAndRegistersItsOwnSlotsItem) {
  puvel_special_test::PuvelSpecialFixture t("vantor/ft/kinds/ftPuvel/ftpuvel");
  t.plant_sites(kSetKind, {kReset, kPointerCall, kItems, kPlaySfx});
  t.plant_sites(kItems, {kItemData, kItemData});
  for (const u32 s : {kPlaySfx, kItemData}) t.stand_in(s);
  t.f.set_u32(0x80459B88 + 4 * 31, 0x80690000);
  t.f.set_u32(0x80459B88 + 4 * 5, 0x806A0000);
  t.f.set_u32(0x80690000 + 0xC, 0x80691234);
  t.f.set_f32(puvel_special_test::kAttrs + 0x124, 2.5f);
  t.f.set_u32(kFighter + 0x2238, 4);
  t.f.cpu().regs.gpr[4] = 31;
  t.f.cpu().regs.gpr[5] = 1;
  t.run(kSetKind);
  EXPECT_EQ(t.word(0x2238), 31u);
  EXPECT_EQ(t.word(0x2294), 9u);
  EXPECT_EQ(t.field(0x22B0), 2.5f);
  const auto items = t.f.calls_to(kItemData);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].arg(3), 0x80691234u);
  EXPECT_EQ(items[0].arg(4), 154u);
  ASSERT_EQ(t.f.calls_to(kPlaySfx).size(), 1u);
  EXPECT_EQ(t.f.calls_to(kPlaySfx)[0].arg(4), 140019u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_death_pair_test
