// The colour-animation readers and the stage device tables of the fighter
// device unit on the port fixture: which of the two records is active, the
// identifier past the common ones, the reset of the three tables, and the
// registrations with their report and assertion when a table is full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Runs guest functions by address on planted memory and compares the stores they log, in order,
// with exact lists. A table slot is three words, the object, a second argument and a callback, and
// a zero object word is what marks it free; the count beside a table only counts registrations and
// does not decide whether there is room. add() loads r3 to r5 and returns the log, data_stores()
// drops the stack writes, and expect_reported() checks the two calls of a refused registration.
// Tests that register devices run the reset first.
constexpr u32 ftCo_800C0658 = 0x800C0658;
constexpr u32 ftCo_800C0674 = 0x800C0674;
constexpr u32 ftCo_800C0694 = 0x800C0694;
constexpr u32 ftCo_800C06B4 = 0x800C06B4;
constexpr u32 ftCo_800C06C0 = 0x800C06C0;
constexpr u32 ftCo_800C06E8 = 0x800C06E8;
constexpr u32 ftCo_800C0764 = 0x800C0764;
constexpr u32 ftCo_800C07F8 = 0x800C07F8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 ft_804D6570 = 0x804D6570;
constexpr u32 ftDevice_BuryThingCount = 0x804D6574;
constexpr u32 ft_804D6578 = 0x804D6578;
constexpr u32 ft_80459A68 = 0x80459A68;
constexpr u32 ftDevice_BuryThings = 0x80459A74;
constexpr u32 ft_80459A8C = 0x80459A8C;
constexpr u32 kFileString = 0x803C6B40;
constexpr u32 kConditionString = 0x804D3C18;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;

// The stores of a call outside the guest stack.
std::vector<std::string> data_stores(const mem::WriteLog& log) {
  std::vector<std::string> out;
  // Each text begins with the address of the store, so the prefix 816F drops the 64 KiB from
  // 0x816F0000. The other stores keep their order, which the tests compare.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("816F", 0) != 0) out.push_back(s);
  return out;
}

class Sub26cDevice : public ::testing::Test {
 protected:
  Sub26cDevice() {
    f.register_unit("vantor/ft/ftdevice");
    // Plants the report's call site first and the assertion's second, which is why
    // expect_reported() looks for the return addresses function + 4 and function + 8.
    for (const u32 fn : {ftCo_800C06E8, ftCo_800C0764, ftCo_800C07F8}) engine_smoke::plant_bl_calls(f, fn, {OSReport, kAssert});
    f.stub(OSReport);
    // The stubbed assertion returns, so a refused registration runs on to its end and the tests
    // can see that it stores nothing.
    f.stub(kAssert);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  mem::WriteLog add(u32 function, u32 object, u32 second, u32 callback) {
    f.cpu().regs.gpr[3] = object;
    f.cpu().regs.gpr[4] = second;
    f.cpu().regs.gpr[5] = callback;
    return f.call(function);
  }
  // The report and the assertion of a full table, made after `before` calls.
  void expect_reported(size_t before, u32 function, u32 format, u32 line) {
    // A failure here leaves only this helper, since ASSERT_EQ returns from the function it stands
    // in; the calling test goes on. The exact size keeps both indexes below in range.
    ASSERT_EQ(f.calls().size(), before + 2);
    const testing::StubCall& report = f.calls()[before];
    EXPECT_EQ(report.target, OSReport);
    EXPECT_EQ(report.arg(3), format);
    EXPECT_EQ(report.lr, function + 4);
    const testing::StubCall& assertion = f.calls()[before + 1];
    EXPECT_EQ(assertion.target, kAssert);
    EXPECT_EQ(assertion.arg(3), kFileString);
    EXPECT_EQ(assertion.arg(4), line);
    EXPECT_EQ(assertion.arg(5), kConditionString);
    EXPECT_EQ(assertion.lr, function + 8);
  }
  testing::PortFixture f;
};

// The second record lies 0x80 past the first, and each has its identifier at +0x28: 0x408 + 0x28 =
// 0x430 and 0x488 + 0x28 = 0x4B0. The first is chosen whenever its identifier is not zero;
// otherwise the second is, even if its own is zero.
TEST_F(Sub26cDevice, ActiveColourAnimationRecord) {
  struct Case {
    const char* what;
    u32 first_id, second_id;
    u32 record, id;
  };
  const Case cases[] = {
      {"the first record plays", 0x6A, 0x09, kFighter + 0x408, 0x6A},
      {"a negative identifier counts as playing", 0xFFFFFFFF, 0x09, kFighter + 0x408, 0xFFFFFFFF},
      {"the first is idle", 0, 0x7B, kFighter + 0x488, 0x7B},
      {"both idle: still the second", 0, 0, kFighter + 0x488, 0},
  };
  f.set_u32(kGObj + 0x2C, kFighter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x430, c.first_id);
    f.set_u32(kFighter + 0x4B0, c.second_id);
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_TRUE(f.call(ftCo_800C0658).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], c.record);
    // This function takes the object and reaches the fighter through +0x2C; the ones before and
    // after it take the fighter itself.
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_TRUE(f.call(ftCo_800C0674).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], c.record);
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_TRUE(f.call(ftCo_800C0694).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], c.id);
  }
  EXPECT_TRUE(f.calls().empty());
}

// The result is the index plus 123, modulo 2^32: -123 gives 0, 5 gives 128, and 0x7FFFFFFF + 0x7B
// wraps past the signed range to 0x8000007A.
TEST_F(Sub26cDevice, IdentifierPastTheCommonOnes) {
  for (const auto& [index, id] : {std::pair<u32, u32>{0, 123}, {u32(-123), 0}, {5, 128}, {0x7FFFFFFF, 0x8000007A}}) {
    SCOPED_TRACE(fmt::format("{:#x}", index));
    f.set_u32(kFighter + 0x530, index);
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_TRUE(f.call(ftCo_800C06B4).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], id);
  }
}

TEST_F(Sub26cDevice, ResetClearsCountsAndFirstWordsOnly) {
  // Gives each word of the four 12-byte slots a value made from its own address, such as
  // 0xA0459A68 at 0x80459A68, so a word that is wrongly cleared or moved shows up below.
  for (u32 a = ft_80459A68; a < ft_80459A8C + 12; a += 4) f.set_u32(a, 0xA0000000 | a);
  for (const u32 count : {ft_804D6570, ftDevice_BuryThingCount, ft_804D6578}) f.set_u32(count, 3);
  EXPECT_EQ(data_stores(f.call(ftCo_800C06C0)),
            (std::vector<std::string>{store(ft_804D6570, 0), store(ftDevice_BuryThingCount, 0), store(ft_804D6578, 0),
                                      store(ft_80459A68, 0), store(ftDevice_BuryThings, 0),
                                      store(ftDevice_BuryThings + 12, 0), store(ft_80459A8C, 0)}));
  for (const u32 slot : {ft_80459A68, ftDevice_BuryThings, ftDevice_BuryThings + 12, ft_80459A8C}) {
    EXPECT_EQ(word(slot + 4), 0xA0000000 | (slot + 4));
    EXPECT_EQ(word(slot + 8), 0xA0000000 | (slot + 8));
  }
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Sub26cDevice, SingleSlotTablesTakeOneDevice) {
  struct Table {
    u32 function, slot, count, format, line;
  };
  const Table tables[] = {
      {ftCo_800C06E8, ft_80459A68, ft_804D6578, 0x803C6B18, 73},
      {ftCo_800C07F8, ft_80459A8C, ft_804D6570, 0x803C6B78, 149},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(fmt::format("{:#x}", t.function));
    const size_t first = f.calls().size();
    f.call(ftCo_800C06C0);
    // Starting at 7 with an empty slot shows that the count plays no part in the test for a free
    // slot.
    f.set_u32(t.count, 7);  // a count that was not reset counts on
    EXPECT_EQ(data_stores(add(t.function, 0x80600010, 0x11223344, 0x80123456)),
              (std::vector<std::string>{store(t.slot, 0x80600010), store(t.slot + 4, 0x11223344),
                                        store(t.slot + 8, 0x80123456), store(t.count, 8)}));
    EXPECT_EQ(f.calls().size(), first);

    const size_t before = f.calls().size();
    // The same object again is refused like any other: there is no lookup for a device already
    // registered, and the old entry stays.
    EXPECT_TRUE(data_stores(add(t.function, 0x80600010, 0x55, 0x80654321)).empty());
    expect_reported(before, t.function, t.format, t.line);
    EXPECT_EQ(word(t.slot + 4), 0x11223344u);
    EXPECT_EQ(word(t.count), 8u);
  }
}

TEST_F(Sub26cDevice, BuryTableTakesTwoDevices) {
  f.call(ftCo_800C06C0);
  EXPECT_EQ(data_stores(add(ftCo_800C0764, 0x80600020, 1, 0x80111110)),
            (std::vector<std::string>{store(ftDevice_BuryThings, 0x80600020), store(ftDevice_BuryThings + 4, 1),
                                      store(ftDevice_BuryThings + 8, 0x80111110), store(ftDevice_BuryThingCount, 1)}));
  // The first slot is now taken, so the entry goes 12 bytes further on.
  EXPECT_EQ(data_stores(add(ftCo_800C0764, 0x80600030, 2, 0x80222220)),
            (std::vector<std::string>{store(ftDevice_BuryThings + 12, 0x80600030), store(ftDevice_BuryThings + 16, 2),
                                      store(ftDevice_BuryThings + 20, 0x80222220),
                                      store(ftDevice_BuryThingCount, 2)}));
  EXPECT_TRUE(f.calls().empty());

  EXPECT_TRUE(data_stores(add(ftCo_800C0764, 0x80600040, 3, 0x80333330)).empty());
  expect_reported(0, ftCo_800C0764, 0x803C6B4C, 111);
  EXPECT_EQ(word(ftDevice_BuryThingCount), 2u);
}

TEST_F(Sub26cDevice, ANullObjectCountsButLeavesTheSlotFree) {
  f.call(ftCo_800C06C0);
  EXPECT_EQ(data_stores(add(ftCo_800C06E8, 0, 0x77, 0x80444440)),
            (std::vector<std::string>{store(ft_80459A68, 0), store(ft_80459A68 + 4, 0x77),
                                      store(ft_80459A68 + 8, 0x80444440), store(ft_804D6578, 1)}));
  EXPECT_EQ(data_stores(add(ftCo_800C06E8, 0x80600050, 0x78, 0x80555550)),
            (std::vector<std::string>{store(ft_80459A68, 0x80600050), store(ft_80459A68 + 4, 0x78),
                                      store(ft_80459A68 + 8, 0x80555550), store(ft_804D6578, 2)}));

  // A freed first bury slot is taken again before the second.
  EXPECT_EQ(data_stores(add(ftCo_800C0764, 0, 4, 0x80666660)).back(), store(ftDevice_BuryThingCount, 1));
  // The count reaches 2 with only one slot in use, because the null object was counted too.
  EXPECT_EQ(data_stores(add(ftCo_800C0764, 0x80600060, 5, 0x80777770)).front(), store(ftDevice_BuryThings, 0x80600060));
  EXPECT_EQ(word(ftDevice_BuryThingCount), 2u);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub26_tests
