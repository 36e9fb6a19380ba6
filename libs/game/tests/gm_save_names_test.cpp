// The name records: their addressing (signed and unsigned division), the
// player-setting lookup, the statistics reset that keeps the name text, the
// repair of every stored name reference after a deletion (with the set-up
// that is visited twice), and the record clearing of the data menus, each
// with its stores in order.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_save_fixture.h"

namespace korv::game::gm_save_names_test {
namespace {

using gm_save_testing::fighter;
using gm_save_testing::kBlock;
using gm_save_testing::SaveFixture;
using gm_save_testing::store;

// kClearStats is run as the code under test in one test and stubbed in those that check its
// callers.
constexpr u32 kClearStats = 0x8015EF30, kMemzero = 0x8000C160;

// The record of name index n by signed division.
u32 record_signed(i32 n) { return kBlock + 0x2FF8 + u32(7980 * (n / 19)) + u32(420 * (n % 19)); }

// Signed division truncates toward zero and the remainder takes the sign of n, so -20 gives bank
// -1 and slot -1, which is 7980 + 420 = 8400 bytes before the first record. The casts to u32 let
// such negative offsets wrap around to the right address.
TEST(GmSaveNames, RecordAddressesBySignedDivision) {
  // 18 and 19 straddle the first bank edge, 119 is the last name and 133 the first number past the
  // seven banks. 256 gives bank 13, slot 9, which shows that the number is neither range-checked
  // nor cut to its low byte.
  for (const i32 n : {0, 18, 19, 37, 119, 133, 255, 256, -1, -19, -20}) {
    SaveFixture s;
    EXPECT_EQ(s.run(0x8015CC9C, {u32(n)}), record_signed(n)) << n;
  }
  // Ties the helper to a literal, so that the loop above does not rest on the helper alone: 6 *
  // 7980 + 5 * 420 = 0xC33C, plus 0x2FF8.
  EXPECT_EQ(record_signed(119), kBlock + 0xF334);
}

// Number 120 selects the port's own setting byte, and any other number in the table selects byte
// 0x1A2 of the name record, whatever the port. Ports 4 and 5 answer 0, while port 0xFFFFFFFF
// compares as -1 and answers the byte before the first setting. 0x178 has 120 as its low byte but
// still leads to a record, so the whole word is compared.
TEST(GmSaveNames, PlayerSettingLookup) {
  const struct {
    u32 port;
    i32 n;
    u32 expected;
  } rows[] = {
      {0, 120, kBlock + 0x588},
      {3, 120, kBlock + 0x58B},
      {4, 120, 0},
      {5, 120, 0},
      {0xFFFFFFFF, 120, kBlock + 0x587},
      {0, 0, record_signed(0) + 0x1A2},
      {7, 0, record_signed(0) + 0x1A2},
      {2, 119, record_signed(119) + 0x1A2},
      {2, -1, record_signed(-1) + 0x1A2},
      {2, 121, record_signed(121) + 0x1A2},
      {2, 0x178, record_signed(0x178) + 0x1A2},
  };
  for (const auto& row : rows) {
    SaveFixture s;
    EXPECT_EQ(s.run(0x8015CE44, {row.port, u32(row.n)}), row.expected) << row.port << " " << row.n;
  }
}

TEST(GmSaveNames, StatisticsClearStoresInItsOrderAndSkipsTheSecondHalfword) {
  SaveFixture s;
  // The address lies outside the save block, since the clear takes its target from r3. It is a
  // multiple of two but not of four.
  constexpr u32 p = 0x80812002;
  // The fill runs four bytes past the 0x44 bytes of the statistics, so that a store beyond their
  // end would show.
  for (u32 k = 0; k < 0x48; ++k) s.f.set_u8(p + k, 0xEE);
  s.run(kClearStats, {p});
  std::vector<std::string> expected;
  expected.push_back(store(p, "0000"));
  for (const u32 o : {0x04u, 0x08u, 0x0Cu, 0x10u}) expected.push_back(store(p + o, "00000000"));
  for (const u32 o : {0x18u, 0x1Au, 0x1Cu, 0x1Eu}) expected.push_back(store(p + o, "0000"));
  // The word at 0x14 is cleared after 0x24, and 0x38 comes last. The lists are compared in order,
  // so sorting these offsets would fail the test.
  for (const u32 o : {0x20u, 0x24u, 0x14u, 0x28u, 0x2Cu, 0x30u, 0x34u, 0x3Cu, 0x40u, 0x38u})
    expected.push_back(store(p + o, "00000000"));
  EXPECT_EQ(s.data_stores(), expected);
  EXPECT_EQ(s.u16_at(p + 2), 0xEEEE);
  EXPECT_EQ(s.u8_at(p + 0x44), 0xEE);
}

// The stores of a name record's statistics reset, with the statistics
// clear (a stand-in) between the halfwords and the words.
std::vector<std::string> name_reset_stores(u32 r) {
  // 120 halfwords fill 0x000 to 0x0EF and 25 words fill 0x134 to 0x197, ending right before the
  // name text. The gap from 0xF0 to 0x133 is the statistics, which the stubbed callee leaves
  // unwritten.
  std::vector<std::string> out;
  for (u32 k = 0; k < 120; ++k) out.push_back(store(r + 2 * k, "0000"));
  for (u32 k = 0; k < 25; ++k) out.push_back(store(r + 0x134 + 4 * k, "00000000"));
  out.push_back(store(r + 0x1A2, "05"));
  return out;
}

TEST(GmSaveNames, InitializeKeepsTheTextAndTheSlotFlag) {
  // The last two values carry high bits that must be dropped: 0x1FF becomes 255, and 0xFFFFFF13
  // becomes 19, the first slot of bank 1.
  for (const u32 r3 : {0u, 18u, 119u, 0x1FFu, 0xFFFFFF13u}) {
    SaveFixture s;
    s.plant(0x8015EF84, {kClearStats});
    const u32 n = r3 & 0xFF;  // unsigned division of the low byte
    const u32 r = gm_save_testing::name_record(n);
    for (u32 k = 0; k < 0x1A4; k += 4) s.f.set_u32(r + k, 0xA5A5A5A5);
    bool between = false;
    // The write log does not show where a call fell between the stores, so the stub looks at
    // memory itself: the last halfword is already zero and the first word still holds the fill.
    s.f.stub(kClearStats,
             [&](rt::Cpu& c) { between = rt::read16(c, r + 0xEE) == 0 && rt::read32(c, r + 0x134) == 0xA5A5A5A5; });
    s.run(0x8015EF84, {r3});
    EXPECT_EQ(s.data_stores(), name_reset_stores(r)) << r3;
    EXPECT_TRUE(between);
    ASSERT_EQ(s.f.calls().size(), 1u);
    EXPECT_EQ(s.f.calls()[0].arg(3), r + 0xF0);
    EXPECT_EQ(s.f.calls()[0].lr, SaveFixture::site(0x8015EF84, 0));
    EXPECT_EQ(s.f.calls()[0].sp, testing::kStackTop - 56);
    EXPECT_EQ(s.u32_at(r + 0x198), 0xA5A5A5A5u);
    EXPECT_EQ(s.u8_at(r + 0x1A1), 0xA5);
    EXPECT_EQ(s.u8_at(r + 0x1A3), 0xA5);
  }
}

// The rules for one stored name reference after name n was deleted.
u8 rule(u8 v, u8 n, u8 deleted_becomes) {
  // This test comes first, so deleting number 120 itself also replaces a stored 120.
  if (v == n) return deleted_becomes;
  // Names above the deleted one move down by one, while 120 stands for no name and must not turn
  // into 119. With n = 3, 4 becomes 3 and 119 becomes 118, and 121 becomes 120 because only 120 is
  // exempt.
  if (v > n && v != 120) return u8(v - 1);
  return v;
}

TEST(GmSaveNames, DeletionRepairsEveryReferenceInOrder) {
  constexpr u32 kHomeRun = 0x80497618;
  const u8 values[] = {0, 2, 3, 4, 5, 6, 119, 120, 121, 200, 255, 1};
  // 0x103 must act like 3, as only the low byte counts.
  for (const u32 r3 : {3u, 0x103u, 0u, 119u, 120u}) {
    SCOPED_TRACE(fmt::format("r3 {:#x}", r3));
    const u8 n = u8(r3);
    SaveFixture s;
    // the references in the order they are visited, and their rule's value for n
    struct Ref {
      u32 addr;
      u8 becomes;
    };
    std::vector<Ref> refs;
    for (const u32 o : {0x520u, 0x526u, 0x52Cu, 0x534u, 0x586u}) refs.push_back({kBlock + o, 120});
    // The order matters: the set-up outside the block first, then 12 and 6, then the rest in
    // rising order, which reaches 12 again at the end.
    std::vector<u32> setups = {kHomeRun};
    for (const u32 k : {12u, 6u, 0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u, 11u, 12u})
      setups.push_back(kBlock + 0x590 + 320 * k);
    for (const u32 base : setups)
      for (u32 e = 0; e < 6; ++e) refs.push_back({base + 0x72 + 36 * e, 120});
    // These three bytes fall back to 0 and not to 120. The byte at 0x1862 between them is not a
    // reference and is checked separately below.
    for (const u32 o : {0x1860u, 0x1861u, 0x1863u}) refs.push_back({kBlock + o, 0});
    // a model in guest memory's place: first values, then the rules in order
    std::vector<std::pair<u32, u8>> model;
    // The returned reference holds only until the next new address is added, since growing the
    // vector can move its elements.
    auto value_of = [&](u32 addr) -> u8& {
      for (auto& [a, v] : model)
        if (a == addr) return v;
      model.push_back({addr, 0});
      return model.back().second;
    };
    // Set-up 12 is listed twice, so its bytes are seeded twice. The later value wins in both the
    // model and guest memory, which keeps them equal.
    for (u32 k = 0; k < refs.size(); ++k) {
      u8& v = value_of(refs[k].addr);
      v = values[k % std::size(values)];
      s.f.set_u8(refs[k].addr, v);
    }
    // neighbours of the references are left alone
    s.f.set_u8(kBlock + 0x1862, 3);
    // Both neighbours hold values that the rules would change for n = 3, so a wrong offset or
    // stride would show.
    s.f.set_u8(kBlock + 0x590 + 0x71, 3);
    s.f.set_u8(kBlock + 0x590 + 0x70, 4);
    std::vector<std::string> expected;
    for (const Ref& ref : refs) {
      u8& v = value_of(ref.addr);
      const u8 after = rule(v, n, ref.becomes);
      // The condition follows the stores and not the change of value: deleting 120 writes 120 over
      // 120 in a set-up, and that store is expected too.
      if (v == n || (v > n && v != 120)) expected.push_back(store(ref.addr, fmt::format("{:02X}", after)));
      v = after;
    }
    s.run(0x8015DBF4, {r3});
    EXPECT_EQ(s.data_stores(), expected);
    for (const auto& [a, v] : model) EXPECT_EQ(s.u8_at(a), v) << fmt::format("{:08X}", a);
    EXPECT_EQ(s.u8_at(kBlock + 0x1862), 3);
    EXPECT_EQ(s.u8_at(kBlock + 0x590 + 0x71), 3);
    EXPECT_EQ(s.u8_at(kBlock + 0x590 + 0x70), 4);
  }
}

TEST(GmSaveNames, DeletionEdgeCasesOfTheTwiceVisitedSetUp) {
  // deleting name 3: a set-up other than 12 holding 4 ends with 3; set-up 12
  // holding 4 ends with 120, holding 6 with 4; the rules bytes: 3 becomes 0
  SaveFixture s;
  const u32 rec12 = kBlock + 0x590 + 320 * 12, rec0 = kBlock + 0x590;
  s.f.set_u8(rec0 + 0x72, 4);
  s.f.set_u8(rec12 + 0x72, 4);
  s.f.set_u8(rec12 + 0x72 + 36, 6);
  s.f.set_u8(rec12 + 0x72 + 72, 120);
  s.f.set_u8(kBlock + 0x1860, 3);
  s.f.set_u8(kBlock + 0x1861, 120);
  s.f.set_u8(kBlock + 0x534, 3);
  s.run(0x8015DBF4, {3});
  EXPECT_EQ(s.u8_at(rec0 + 0x72), 3);
  // The first visit turns 4 into 3, and the second takes that 3 for the deleted name and writes
  // 120. The 6 in the next entry goes to 5 and then to 4.
  EXPECT_EQ(s.u8_at(rec12 + 0x72), 120);
  EXPECT_EQ(s.u8_at(rec12 + 0x72 + 36), 4);
  EXPECT_EQ(s.u8_at(rec12 + 0x72 + 72), 120);
  EXPECT_EQ(s.u8_at(kBlock + 0x1860), 0);
  EXPECT_EQ(s.u8_at(kBlock + 0x1861), 120);
  EXPECT_EQ(s.u8_at(kBlock + 0x534), 120);
}

TEST(GmSaveNames, ClearingAllNameStatistics) {
  SaveFixture s;
  // One planted call is enough, because the loop makes all 120 calls from the same site.
  s.plant(0x8015F260, {kClearStats});
  s.f.stub(kClearStats);
  s.run(0x8015F260);
  std::vector<std::string> expected;
  // The loop stops at name 119, so the unnumbered slots at the end of bank 6 must get no stores.
  for (u32 n = 0; n < 120; ++n)
    for (const std::string& t : name_reset_stores(gm_save_testing::name_record(n))) expected.push_back(t);
  EXPECT_EQ(s.data_stores(), expected);
  ASSERT_EQ(s.f.calls().size(), 120u);
  for (u32 n = 0; n < 120; ++n) {
    EXPECT_EQ(s.f.calls()[n].arg(3), gm_save_testing::name_record(n) + 0xF0) << n;
    EXPECT_EQ(s.f.calls()[n].lr, SaveFixture::site(0x8015F260, 0));
    EXPECT_EQ(s.f.calls()[n].sp, testing::kStackTop - 64);
  }
}

TEST(GmSaveNames, ClearingTheFightersVersusRecords) {
  SaveFixture s;
  s.plant(0x8015F150, {kClearStats});
  s.f.stub(kClearStats);
  s.run(0x8015F150);
  std::vector<std::string> expected;
  // Each fighter gets 25 halfword stores, covering 0x00 to 0x31. The halfword at 0x32, just before
  // the statistics at 0x34, is not written.
  for (u32 i = 0; i < 25; ++i)
    for (u32 k = 0; k < 25; ++k) expected.push_back(store(fighter(i) + 2 * k, "0000"));
  EXPECT_EQ(s.data_stores(), expected);
  ASSERT_EQ(s.f.calls().size(), 25u);
  for (u32 i = 0; i < 25; ++i) {
    EXPECT_EQ(s.f.calls()[i].arg(3), fighter(i) + 0x34);
    EXPECT_EQ(s.f.calls()[i].lr, SaveFixture::site(0x8015F150, 0));
    EXPECT_EQ(s.f.calls()[i].sp, testing::kStackTop - 32);
  }
  // the clear comes after each fighter's counts: the stores interleave
  // with the calls, so the last call sees fighter 24's counts cleared
}

TEST(GmSaveNames, MemzeroClears) {
  const struct {
    const char* name;
    u32 addr, frame;
    std::vector<std::pair<u32, u32>> clears;
    // Each entry is the index of the planted call that the clear must return to.
    std::vector<u32> sites;
  } rows[] = {
      {"gmMainLib_8015F464", 0x8015F464, 8, {{kBlock + 0x1870, 32}}, {0}},
      {"gmMainLib_8015F490", 0x8015F490, 8, {{kBlock + 0x1890, 8}}, {0}},
      {"gmMainLib_8015F4BC", 0x8015F4BC, 8, {{kBlock + 0x1898, 376}}, {0}},
  };
  // The three ranges adjoin: 0x1870 + 32 = 0x1890, 0x1890 + 8 = 0x1898, and 0x1898 + 376 = 0x1A10,
  // where the versus area starts. A wrong size would run into the next range or leave a tail.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SaveFixture s;
    s.plant(row.addr, {kMemzero});
    s.f.stub(kMemzero);
    s.run(row.addr);
    // ASSERT stops here on a wrong count, as the loop below indexes the recorded calls.
    ASSERT_EQ(s.f.calls().size(), row.clears.size());
    for (u32 k = 0; k < row.clears.size(); ++k) {
      EXPECT_EQ(s.f.calls()[k].arg(3), row.clears[k].first);
      EXPECT_EQ(s.f.calls()[k].arg(4), row.clears[k].second);
      EXPECT_EQ(s.f.calls()[k].lr, SaveFixture::site(row.addr, row.sites[k]));
      EXPECT_EQ(s.f.calls()[k].sp, testing::kStackTop - row.frame);
    }
  }
  // the mode records of every fighter, then the event area
  SaveFixture s;
  // The first site is called once per fighter and the second once for the event area, giving 25 +
  // 1 calls.
  s.plant(0x8015EEC8, {kMemzero, kMemzero});
  s.f.stub(kMemzero);
  s.run(0x8015EEC8);
  ASSERT_EQ(s.f.calls().size(), 26u);
  for (u32 i = 0; i < 25; ++i) {
    // 0x7C + 48 = 172, so the clear reaches exactly to the end of the fighter's record and leaves
    // the counts, statistics and times used before it.
    EXPECT_EQ(s.f.calls()[i].arg(3), fighter(i) + 0x7C);
    EXPECT_EQ(s.f.calls()[i].arg(4), 48u);
    EXPECT_EQ(s.f.calls()[i].lr, SaveFixture::site(0x8015EEC8, 0));
    EXPECT_EQ(s.f.calls()[i].sp, testing::kStackTop - 48);
  }
  EXPECT_EQ(s.f.calls()[25].arg(3), kBlock + 0x1A68);
  EXPECT_EQ(s.f.calls()[25].arg(4), 216u);
  EXPECT_EQ(s.f.calls()[25].lr, SaveFixture::site(0x8015EEC8, 1));
}

TEST(GmSaveNames, ChallengerCountersClearedOneByOne) {
  SaveFixture s;
  // The fill starts one byte before the eleven counters at 0x39 to 0x43, and the next line marks
  // the byte after them, where the prize bits begin.
  for (u32 k = 0; k < 12; ++k) s.f.set_u8(kBlock + 0x38 + k, 0xEE);
  s.f.set_u8(kBlock + 0x44, 0xEE);
  s.run(0x8015DB80);
  std::vector<std::string> expected;
  for (u32 k = 0; k < 11; ++k) expected.push_back(store(kBlock + 0x39 + k, "00"));
  EXPECT_EQ(s.data_stores(), expected);
  EXPECT_EQ(s.u8_at(kBlock + 0x38), 0xEE);
  EXPECT_EQ(s.u8_at(kBlock + 0x44), 0xEE);
}

}  // namespace
}  // namespace korv::game::gm_save_names_test
