// The challenger approach record: its address, its filling (cleared first,
// then the bytes in order), the notice set-up that changes nothing when
// nothing waits, the previous-mode byte and the approach mode's first scene.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_save_fixture.h"

namespace korv::game::gm_prize_challenger_test {
namespace {

using gm_save_testing::SaveFixture;
using gm_save_testing::store;

// Tests below treat ten bytes from here as the record: +0 to +5 are filled from arguments, and +6
// keeps the previous mode.
constexpr u32 kRecord = 0x8046DBD8;
constexpr u32 kMemzero = 0x8000C160, kAnythingWaits = 0x801721EC, kSetPending = 0x801A42E8, kSetNewPending = 0x801A42D4,
              kPrevious = 0x801A4320, kSetStateId = 0x801A428C;

struct Challenger : SaveFixture {
  Challenger() : SaveFixture({"vantor/gm/gm_1736"}) {
    // memzero clears as the library's does
    f.stub(kMemzero, [this](rt::Cpu& c) {
      cleared.push_back({c.regs.gpr[3], c.regs.gpr[4]});
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    // Twelve bytes of 0xEE cover the record and one guard byte on each side, so a missed clear or
    // an overrun leaves a visible trace.
    for (u32 k = 0; k < 12; ++k) f.set_u8(kRecord - 1 + k, 0xEE);
  }
  std::vector<std::pair<u32, u32>> cleared;
};

TEST(GmPrizeChallenger, AddressAndPreviousModeByte) {
  Challenger s;
  EXPECT_EQ(s.run(0x801736DC, {0x1234}), kRecord);
  s.f.set_u8(kRecord + 6, 0x9C);
  EXPECT_EQ(s.run(0x801737D8, {0x1234}), 0x9Cu);
  EXPECT_TRUE(s.data_stores().empty());
}

TEST(GmPrizeChallenger, InitClearsTenBytesThenStoresSixInOrder) {
  Challenger s;
  s.plant(0x801736E8, {kMemzero});
  // Each argument has bits above the low byte, since only that byte may be stored: 0x121 gives
  // 0x21 and 0x8014 gives 0x14.
  s.run(0x801736E8, {0x121, 0x1FF, 0x302, 0x4A3, 0xFFFFFF21, 0x8014});
  ASSERT_EQ(s.cleared.size(), 1u);
  EXPECT_EQ(s.cleared[0], (std::pair<u32, u32>{kRecord, 10}));
  EXPECT_EQ(s.f.calls()[0].lr, SaveFixture::site(0x801736E8, 0));
  EXPECT_EQ(s.f.calls()[0].sp, testing::kStackTop - 48);
  std::vector<std::string> port;
  for (const mem::WriteLogEntry& e : s.log)
    if (e.addr < 0x81000000) port.push_back(fmt::format("{:08X}", e.addr));
  // ten bytes cleared, then +0 .. +5
  std::vector<std::string> expected;
  // Bytes +0 to +5 appear twice, once in the clear and once as fields; with the order reversed the
  // clear would wipe the fields.
  for (u32 k = 0; k < 10; ++k) expected.push_back(fmt::format("{:08X}", kRecord + k));
  for (u32 k = 0; k < 6; ++k) expected.push_back(fmt::format("{:08X}", kRecord + k));
  EXPECT_EQ(port, expected);
  const u8 bytes[] = {0x21, 0xFF, 0x02, 0xA3, 0x21, 0x14, 0, 0, 0, 0};
  for (u32 k = 0; k < 10; ++k) EXPECT_EQ(s.u8_at(kRecord + k), bytes[k]) << k;
  EXPECT_EQ(s.u8_at(kRecord - 1), 0xEE);
  EXPECT_EQ(s.u8_at(kRecord + 10), 0xEE);
}

TEST(GmPrizeChallenger, NoticeOnlyWhenSomethingWaits) {
  // 0x100 has a zero low byte but still counts as waiting, so the answer must be tested as a whole
  // word.
  for (const u32 waits : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(waits);
    Challenger s;
    s.plant(0x80173754, {kAnythingWaits, kMemzero, kSetPending, kSetNewPending});
    s.answer(kAnythingWaits, waits);
    s.f.stub(kSetPending);
    s.f.stub(kSetNewPending);
    EXPECT_EQ(s.run(0x80173754, {0x1FF, 0x102}), waits ? 1u : 0u);
    // The query is the sole call here, and the record is left untouched.
    if (!waits) {
      EXPECT_TRUE(s.data_stores().empty());
      EXPECT_EQ(s.f.calls().size(), 1u);
      continue;
    }
    // The first argument ends up at +5 and the second at +2, each cut to its low byte: 0x1FF gives
    // 0xFF and 0x102 gives 0x02.
    const u8 bytes[] = {33, 0, 0x02, 0, 0, 0xFF, 0, 0, 0, 0};
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(s.u8_at(kRecord + k), bytes[k]) << k;
    std::vector<std::string> last;
    const std::vector<std::string> all = s.data_stores();
    // The first ten stores are the clear. Just three field stores follow, so the other fields owe
    // their zeros to the clear.
    for (std::size_t k = 10; k < all.size(); ++k) last.push_back(all[k]);
    EXPECT_EQ(last,
              (std::vector<std::string>{store(kRecord, "21"), store(kRecord + 2, "02"), store(kRecord + 5, "FF")}));
    const std::vector<u32> order = {kAnythingWaits, kMemzero, kSetPending, kSetNewPending};
    ASSERT_EQ(s.f.calls().size(), order.size());
    for (u32 k = 0; k < order.size(); ++k) {
      EXPECT_EQ(s.f.calls()[k].target, order[k]);
      EXPECT_EQ(s.f.calls()[k].lr, SaveFixture::site(0x80173754, k));
      EXPECT_EQ(s.f.calls()[k].sp, testing::kStackTop - 32);
    }
    EXPECT_EQ(s.f.calls()[1].arg(3), kRecord);
    EXPECT_EQ(s.f.calls()[1].arg(4), 10u);
    EXPECT_EQ(s.f.calls()[2].arg(3), 20u);
  }
}

TEST(GmPrizeChallenger, ApproachStartsAtTheNoticeOrTheMatch) {
  // Only a first byte of exactly 33 leads to scene 2. The neighbour 32 and 0xA1, which is 33 with
  // the top bit set, lead to scene 0. The site column tells apart the two calls to the same
  // target.
  const struct {
    u8 first;
    u32 previous;
    u32 scene;
    u32 site;
  } rows[] = {{33, 0x1234, 2, 0}, {33, 0, 2, 0}, {0, 0x1205, 0, 1}, {32, 0xFF, 0, 1}, {0xA1, 20, 0, 1}};
  for (const auto& row : rows) {
    Challenger s;
    s.plant(0x801737E8, {kPrevious, kSetStateId, kSetStateId});
    s.answer(kPrevious, row.previous);
    s.f.stub(kSetStateId);
    s.f.set_u8(kRecord, row.first);
    s.run(0x801737E8);
    // The previous mode is cut to a byte, so 0x1205 is kept as 05, and a zero is stored too,
    // replacing the 0xEE fill.
    EXPECT_EQ(s.u8_at(kRecord + 6), u8(row.previous));
    EXPECT_EQ(s.data_stores(), std::vector<std::string>{store(kRecord + 6, fmt::format("{:02X}", u8(row.previous)))});
    const auto calls = s.f.calls_to(kSetStateId);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), row.scene) << int(row.first);
    // Site 0 is the previous-mode query, hence the offset of one.
    EXPECT_EQ(calls[0].lr, SaveFixture::site(0x801737E8, 1 + row.site));
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 8);
  }
}

}  // namespace
}  // namespace korv::game::gm_prize_challenger_test
