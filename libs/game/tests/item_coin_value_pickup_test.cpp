// The fighter's coin collection with the scattered coin's value reader
// ported behind it: the whole word of the coin's value, top bit set, is added
// to the player's coins and total coins.
#include <gtest/gtest.h>

#include <vector>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

constexpr u32 kCoinTest = 0x8007C77C;
constexpr u32 kSpheresTouch = 0x80007B78, kInPlay = 0x8007B868, kCoinMode = 0x8016B0B4, kFrameWord = 0x801A4BB8,
              kCoinValue = 0x802E5EF4, kGetCoins = 0x80033D60, kSetCoins = 0x80033DD0, kGetTotal = 0x80033E4C,
              kSetTotal = 0x80033EBC, kSound = 0x80023870, kEffect = 0x8005FDDC, kIsSamePlayer = 0x80086FD4,
              kRemoveItem = 0x8026A8EC;
constexpr u32 kLinkHeadPtr = 0x804D782C, kLinkHeads = 0x80860000, kCoin = 0x80A20000, kCoinItem = 0x80A21000;

struct CoinValuePickup : FighterFixture, ::testing::Test {
  CoinValuePickup() {
    f.register_unit("vantor/ft/ft_07C6");
    f.register_unit("vantor/it/kinds/it_2E5A");
    plant_sites(kCoinTest, {kCoinMode, kFrameWord, kInPlay, kIsSamePlayer, kSpheresTouch, kCoinValue, kGetCoins,
                            kSetCoins, kGetTotal, kSetTotal, kSound, kEffect, kRemoveItem});
    stub_all({kSound, kRemoveItem, kSetCoins, kSetTotal, kEffect});
    // The two replies of 1 and the two of 0 below steer the collection past its checks, so that
    // each pass of the test reaches the coin setters.
    f.stub(kCoinMode, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kFrameWord, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kInPlay, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kIsSamePlayer, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kSpheresTouch, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kGetCoins, [](rt::Cpu& c) { c.regs.gpr[3] = 100; });
    // A total this close to the signed limit shows how the sum is made: adding 0x80000005 has to
    // give 0xFFFFFFF5, with no clamping at 0x7FFFFFFF.
    f.stub(kGetTotal, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7FFFFFF0; });
    // This 3 comes back as the first argument of kSetCoins, which the test checks.
    set_byte(0x0C, 3);
    // The coin is reached through a chain: the pointer word leads to the table of heads, its entry
    // at +0x24 to the coin, and the coin's word at +0x2C to the item, which points back at +0x04.
    f.set_u32(kLinkHeadPtr, kLinkHeads);
    f.set_u32(kLinkHeads + 0x24, kCoin);
    f.set_u32(kCoin + 0x2C, kCoinItem);
    f.set_u32(kCoin + 0x08, 0);
    f.set_u32(kCoinItem + 0x04, kCoin);
    f.set_u32(kCoinItem + 0x10, 158);
    f.set_u32(kCoinItem + 0x518, kPartnerGObj);
    f.set_u8(kCoinItem + 0xDEC, 0x80);
  }
};

TEST_F(CoinValuePickup, TheWholeValueWordIsAdded) {
  struct Case {
    u32 value, coins, total;
  };
  // Sums are modulo 2^32 on 100 coins and a total of 0x7FFFFFF0. A reader that dropped the top bit
  // of 0x80000005 would give 105 instead of 0x80000069, and 0xFFFFFFFF acts as minus one, giving
  // 99.
  const Case cases[] = {{5, 105, 0x7FFFFFF5}, {0x80000005, 0x80000069, 0xFFFFFFF5}, {0xFFFFFFFF, 99, 0x7FFFFFEF}};
  for (const Case& k : cases) {
    f.set_u32(kCoinItem + 0xDD4, k.value);
    // The log has to start empty for each value, since the checks below expect exactly one call to
    // each setter.
    f.clear_calls();
    cpu().regs.gpr[3] = kGObj;
    f.call(kCoinTest);
    const auto set = f.calls_to(kSetCoins);
    ASSERT_EQ(set.size(), 1u) << k.value;
    EXPECT_EQ(set[0].arg(3), 3u);
    EXPECT_EQ(set[0].arg(4), k.coins) << k.value;
    const auto total = f.calls_to(kSetTotal);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].arg(4), k.total) << k.value;
    EXPECT_EQ(f.calls_to(kRemoveItem).at(0).arg(3), kCoin);
  }
}

}  // namespace
}  // namespace korv::game::sub24
