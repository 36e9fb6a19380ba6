// The item module's start-up on the port fixture: the three pools, the class
// counters zeroed and their limits loaded in the guest's order, and the
// module globals reset, store by store; and the item data load with the
// match's item flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/item_smoke.h"
#include "rt/access.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::plant;

// The start-up function takes its limits from the table that the word at 0x804D6D28 points to; the
// other three entry points deal with the item data load.
constexpr u32 kStart = 0x80266FCC, kHasItems = 0x80266F3C, kLoadWithFlag = 0x80266F70, kLoadPlain = 0x80266FA8;
constexpr u32 kPoolInit = 0x8037AD48, kFrequency = 0x8016AE80, kLoadData = 0x8027870C;
constexpr u32 kCounters = 0x804A0C64, kCommon = 0x80A86000;

// The number of hex digits gives the width of the store, so a halfword zero and a byte zero at the
// same address would not compare equal.
std::string word(u32 at, u32 v) { return fmt::format("{:08X}: {:08X}", at, v); }
std::string half(u32 at, u16 v) { return fmt::format("{:08X}: {:04X}", at, v); }
std::string byte(u32 at, u8 v) { return fmt::format("{:08X}: {:02X}", at, v); }

TEST(ItemCore34ModuleStart, PoolsCountersLimitsAndGlobalsInOrder) {
  testing::PortFixture f;
  f.register_unit("vantor/it/item");
  plant(f, kStart, {kPoolInit, kPoolInit, kPoolInit});
  f.stub(kPoolInit);
  f.set_u32(0x804D6D28, kCommon);
  // Each word of the common table holds its own offset, so a limit copied from the wrong place
  // shows where it came from: offset 0x24 reads 0xC0000024.
  for (u32 o = 0; o < 0x150; o += 4) f.set_u32(kCommon + o, 0xC0000000 + o);
  // The start-up sets only the top bit of this byte, so 0x15 must become 0x95 with the lower bits
  // kept.
  f.set_u8(0x804A0E20, 0x15);
  const auto stores = sub27_tests::data_stores(f.call(kStart));
  const auto pools = f.calls_to(kPoolInit);
  ASSERT_EQ(pools.size(), 3u);
  // The pools lie 0x2C apart, and the counter block begins another 0x2C after the third.
  const u32 pool[3][2] = {{0x804A0BE0, 0xFCC}, {0x804A0C0C, 0x190}, {0x804A0C38, 0x1D8}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(pools[i].arg(3), pool[i][0]);
    EXPECT_EQ(pools[i].arg(4), pool[i][1]);
    EXPECT_EQ(pools[i].arg(5), 4u);
    // Planted calls are one instruction each, so call i returns to kStart + 4 * i + 4. This ties
    // each pool to its own site.
    EXPECT_EQ(pools[i].lr, kStart + 4 * i + 4);
  }
  // The whole list is compared in one go, so the order, width and number of the stores all count,
  // not just the final memory.
  std::vector<std::string> want;
  for (const u32 o : {0x00u, 0x08u, 0x10u, 0x18u, 0x1Cu, 0x24u, 0x2Cu, 0x34u, 0x3Cu, 0x40u, 0x48u, 0x50u, 0x58u, 0x60u})
    want.push_back(word(kCounters + o, 0));
  // Each pair is a source offset in the common table and a target offset from kCounters. For
  // example {0x24, 0x4C} expects 0xC0000024 at 0x804A0CB0. Sources 0x24 and 0x20 are swapped on
  // purpose, as the guest stores them in that order.
  const u32 limits[][2] = {{0x00, 0x04}, {0x04, 0x0C}, {0x08, 0x14}, {0x0C, 0x20}, {0x10, 0x28},  {0x14, 0x30},
                           {0x18, 0x38}, {0x1C, 0x44}, {0x24, 0x4C}, {0x20, 0x54}, {0x28, 0x5C}, {0x148, 0x64}};
  for (const auto& l : limits) want.push_back(word(kCounters + l[1], 0xC0000000 + l[0]));
  want.push_back(byte(0x804A0E20, 0x95));
  want.push_back(word(0x804A0E1C, 1));
  want.push_back(word(0x804A0E24, 0xFFFFFFFF));
  want.push_back(word(0x804A0E28, 0xFFFFFFFF));
  want.push_back(word(0x804A0E2C, 0));
  want.push_back(byte(0x804D6D00, 0xFF));
  want.push_back(word(0x804D6D14, 1));
  want.push_back(word(0x804D6D10, 0));
  want.push_back(word(0x804D6D0C, 0));
  want.push_back(word(0x804D6D08, 0));
  // The three halfwords come before the three bytes, and each halfword sits 8 bytes above one of
  // those bytes.
  want.push_back(half(0x804A0E68, 0));
  want.push_back(half(0x804A0E58, 0));
  want.push_back(half(0x804A0E3C, 0));
  want.push_back(byte(0x804A0E60, 0));
  want.push_back(byte(0x804A0E50, 0));
  want.push_back(byte(0x804A0E34, 0));
  EXPECT_EQ(stores, want);
}

TEST(ItemCore34ModuleStart, TheItemDataLoadFollowsTheItemFrequency) {
  struct Case {
    u32 frequency, flag;
  };
  // Only 0xFFFFFFFF gives flag 0. The neighbour 0xFFFFFFFE gives 1, so a test for negative values
  // would be wrong, and so would one for zero.
  for (const Case& k : {Case{0xFFFFFFFF, 0}, Case{0, 1}, Case{3, 1}, Case{0xFFFFFFFE, 1}}) {
    SCOPED_TRACE(k.frequency);
    testing::PortFixture f;
    f.register_unit("vantor/it/item");
    plant(f, kHasItems, {kFrequency});
    plant(f, kLoadWithFlag, {kFrequency, kLoadData});
    plant(f, kLoadPlain, {kLoadData});
    f.stub(kFrequency, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.frequency; });
    f.stub(kLoadData);
    f.call(kHasItems);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.flag);
    f.call(kLoadWithFlag);
    f.call(kLoadPlain);
    const auto loads = f.calls_to(kLoadData);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].arg(3), k.flag);
    // The frequency query is the first planted site and the load the second, hence the return
    // address 8 bytes in.
    EXPECT_EQ(loads[0].lr, kLoadWithFlag + 8);
    // The plain variant passes 0 whatever the frequency is.
    EXPECT_EQ(loads[1].arg(3), 0u);
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
