// The versus mode's KO counts and its queries on a finished match, on the
// port fixture: saturating counts for human slots only, the first human,
// the smallest loser by player or team key with its stack keys and its
// assertion, and the mode's load and init forwarders.
#include <gtest/gtest.h>

#include <array>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_ko_counts_results {
namespace {

namespace at {
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 memzero = 0x8000C160;
constexpr u32 gmMainLib_8015CDEC = 0x8015CDEC;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 GetVsData = 0x801A5244;
constexpr u32 GetKOCounts = 0x801A5250;
constexpr u32 UpdateKOCounts = 0x801A5258;
constexpr u32 WasAnyPlayerHuman = 0x801A52D0;
constexpr u32 findSmallestLoser = 0x801A5360;
constexpr u32 Mode_OnInit = 0x801A5598;
constexpr u32 ResetKOCounts = 0x801A55C4;
constexpr u32 Mode_OnLoad = 0x801A55EC;
constexpr u32 Mode_OnUnload = 0x801A5614;
constexpr u32 assert_ = 0x80388220;
}  // namespace at

// The record and the running counts lie in separate 4 KB blocks, so the address of a store is
// enough to tell which of the two was written.
constexpr u32 kRecord = 0x80520000;
constexpr u32 kCounts = 0x80521000;
constexpr u32 kKoCounts = 0x804D6730;
constexpr u32 kSaveBlockPtr = 0x804D3EE0;
// Player blocks start at +0x58 and are 168 bytes apart, so slot 1 begins at 0x80520000 + 0x58 +
// 0xA8 = 0x80520100.
constexpr u32 player(u32 i) { return kRecord + 0x58 + 168 * i; }

// Runs the registered unit with its callees stubbed. The planted calls take one word each from the
// start of the function, in guest order, so site n returns to function + 4 * (n + 1); the link
// register checks rest on this.
struct KoCountsResults : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gmvsvantor");
    plant_calls(f, at::UpdateKOCounts, {at::lbTime_8000AF74});
    plant_calls(f, at::findSmallestLoser, {at::assert_});
    plant_calls(f, at::Mode_OnInit, {at::gm_InitVsMode, at::gmMainLib_8015CDEC});
    plant_calls(f, at::ResetKOCounts, {at::memzero});
    plant_calls(f, at::Mode_OnLoad, {at::memzero});
    // the clamp of the sum to 0..255
    f.stub(at::lbTime_8000AF74, [](rt::Cpu& c) {
      // The count is widened unsigned and the KOs signed, both to 64 bits, so the sum cannot wrap
      // before the clamp: 250 + 10 = 260 becomes 255, and 0 + 0x7FFFFFFF becomes 255 as well.
      const i64 sum = i64(c.regs.gpr[3]) + i64(i32(c.regs.gpr[4]));
      c.regs.gpr[3] = u32(sum < 0 ? 0 : sum > 255 ? 255 : sum);
    });
    // This stub returns, so a function that asserts runs on to its return value, which the loser
    // test also checks.
    f.stub(at::assert_);
    f.stub(at::memzero);
    f.stub(at::gm_InitVsMode);
    f.stub(at::gmMainLib_8015CDEC);
    // Type 3 is not human, so the record holds no human until a test sets the slot types.
    for (u32 i = 0; i < 6; ++i) f.set_u8(player(i), 3);
  }
  void slots(std::array<u8, 6> types) {
    for (u32 i = 0; i < 6; ++i) f.set_u8(player(i), types[i]);
  }
  u32 call(u32 addr, u32 r3 = kRecord, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(KoCountsResults, KoCountsGrowForHumanSlotsOnlyAndSaturate) {
  // Slots 0, 2 and 4 are human. Their counts go 250 + 10 to FF, 3 + 4 to 07 and 0 + 0x7FFFFFFF to
  // FF, while slots 1, 3 and 5 have KOs too but must see no store.
  slots({0, 1, 0, 3, 0, 2});
  f.set_bytes(kCounts, {250, 7, 3, 9, 0, 11});
  const u32 kos[6] = {10, 5, 4, 6, 0x7FFFFFFF, 8};
  for (u32 i = 0; i < 6; ++i) f.set_u32(player(i) + 0x20, kos[i]);
  EXPECT_EQ(call(at::GetKOCounts), kKoCounts);
  f.cpu().regs.gpr[3] = kCounts;
  f.cpu().regs.gpr[4] = kRecord;
  std::vector<std::string> stores;
  // Only stores into the block of kCounts are kept, so writes to the stack or elsewhere do not
  // disturb the exact comparison.
  for (const auto& text : testing::store_texts(f.call(at::UpdateKOCounts)))
    if (text.starts_with("80521")) stores.push_back(text);
  EXPECT_EQ(stores, (std::vector<std::string>{"80521000: FF", "80521002: 07", "80521004: FF"}));
  auto clamps = f.calls_to(at::lbTime_8000AF74);
  ASSERT_EQ(clamps.size(), 3u);
  EXPECT_EQ(clamps[0].arg(3), 250u);
  EXPECT_EQ(clamps[0].arg(4), 10u);
  EXPECT_EQ(clamps[2].arg(4), 0x7FFFFFFFu);
  EXPECT_EQ(clamps[0].lr, at::UpdateKOCounts + 4);
}

TEST_F(KoCountsResults, FirstHumanSlotAnswers) {
  // Only type 0 counts as human. The last row puts 0xFF and 0x80 in front to show that a type with
  // its top bit set does not pass for one.
  const std::pair<std::array<u8, 6>, u32> cases[] = {
      {{3, 3, 3, 3, 3, 0}, 1}, {{1, 2, 3, 1, 2, 3}, 0}, {{0, 1, 1, 1, 1, 1}, 1}, {{0xFF, 0x80, 1, 2, 3, 1}, 0}};
  for (const auto& [types, want] : cases) {
    slots(types);
    f.cpu().regs.gpr[3] = kRecord;
    // The query must leave memory alone, so its store log has to be empty.
    EXPECT_TRUE(testing::store_texts(f.call(at::WasAnyPlayerHuman)).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], want);
  }
}

// One row of the table: the bytes planted in the record, then the six keys expected on the stack,
// the slot returned and whether the assertion fires.
struct Loser {
  const char* what;
  u8 team_mode;
  std::array<u8, 6> types;
  std::array<u8, 6> player_key;  // player +0x06
  std::array<u8, 6> team;        // player +0x07
  std::array<u8, 6> team_key;    // team entry t +0x25
  // With team_mode 1 a key is the team's byte times 256 plus the player's: 3 and 1 give 0x301, 2
  // and 200 give 0x2C8, so slot 1 loses despite its larger player byte. Modes 0 and 2 use the
  // player byte alone.
  std::array<u32, 6> keys;
  u32 slot;
  bool asserts;
};

TEST_F(KoCountsResults, SmallestLoserByPlayerOrTeamKey) {
  const Loser cases[] = {
      {"ties keep the lower slot", 0, {3, 0, 1, 0, 0, 3}, {9, 4, 1, 4, 5, 0}, {}, {}, {9, 4, 1, 4, 5, 0}, 1, false},
      {"a team's byte outweighs the player's",
       1,
       {0, 0, 3, 3, 3, 3},
       {1, 200, 0, 0, 0, 0},
       {0, 1, 2, 2, 2, 2},
       {3, 2, 7, 0, 0, 0},
       {0x301, 0x2C8, 0x700, 0x700, 0x700, 0x700},
       1,
       false},
      {"team mode 2 keys by player",
       2,
       {0, 0, 3, 3, 3, 3},
       {9, 8, 0, 0, 0, 0},
       {1, 0, 0, 0, 0, 0},
       {3, 2, 0, 0, 0, 0},
       {9, 8, 0, 0, 0, 0},
       1,
       false},
      {"no human asserts and gives 0", 0, {1, 2, 3, 1, 2, 3}, {5, 4, 3, 2, 1, 0}, {}, {}, {5, 4, 3, 2, 1, 0}, 0, true},
      {"a key of 0xFFFF never wins",
       1,
       {3, 3, 3, 3, 3, 0},
       {0, 0, 0, 0, 0, 0xFF},
       {0, 0, 0, 0, 0, 4},
       {0, 0, 0, 0, 0xFF, 0},
       {0, 0, 0, 0, 0, 0xFFFF},
       0,
       true},
  };
  for (const Loser& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u8(kRecord + 6, c.team_mode);
    slots(c.types);
    for (u32 i = 0; i < 6; ++i) {
      f.set_u8(player(i) + 6, c.player_key[i]);
      f.set_u8(player(i) + 7, c.team[i]);
      // Team entries are 12 bytes apart and only five fit: entry 4 has its byte at +0x55, but a
      // sixth would fall at +0x61, inside player 0's block at +0x58.
      if (i < 5) f.set_u8(kRecord + 0x25 + 12 * i, c.team_key[i]);
    }
    // The stack pointer is taken before the call because the keys are read back from the frame
    // below it after the function has returned.
    const u32 sp = f.cpu().regs.gpr[1];
    f.cpu().regs.gpr[3] = kRecord;
    auto log = f.call(at::findSmallestLoser);
    EXPECT_EQ(f.cpu().regs.gpr[3] & 0xFF, c.slot);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    // the keys in the 56-byte frame
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read32(f.cpu(), sp - 56 + 28 + 4 * i), c.keys[i]) << i;
    // The frame has the same address in each row, so old keys could still lie there; a logged
    // store to the first key shows that this call wrote it.
    bool keys_stored = false;
    for (const auto& e : log) keys_stored |= e.addr == sp - 56 + 28;
    EXPECT_TRUE(keys_stored);
    auto asserts = f.calls_to(at::assert_);
    // The size check must stop the test on a mismatch, since the lines below index the first
    // assertion.
    ASSERT_EQ(asserts.size(), c.asserts ? 1u : 0u);
    if (c.asserts) {
      EXPECT_EQ(asserts[0].arg(3), 0x803DB040u);
      EXPECT_EQ(asserts[0].arg(4), 178u);
      EXPECT_EQ(asserts[0].arg(5), f.cpu().regs.gpr[13] - 29744);
    }
  }
}

TEST_F(KoCountsResults, ModeForwarders) {
  // GetVsData loads this pointer and adds 0x590, hence 0x80400590 below.
  f.set_u32(kSaveBlockPtr, 0x80400000);
  EXPECT_EQ(call(at::GetVsData), 0x80400590u);
  for (u32 fn : {at::ResetKOCounts, at::Mode_OnLoad}) {
    f.clear_calls();
    // The arguments are arbitrary values, so the address and length that reach memzero must come
    // from the function itself.
    call(fn, 0x1234, 0x5678);
    auto z = f.calls_to(at::memzero);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].arg(3), kKoCounts);
    EXPECT_EQ(z[0].arg(4), 6u);
    EXPECT_EQ(z[0].lr, fn + 4);
  }
  f.clear_calls();
  // The call passes kRecord in r3, yet gm_InitVsMode must receive the same address that GetVsData
  // gives, and it must run before the second callee.
  call(at::Mode_OnInit);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, at::gm_InitVsMode);
  EXPECT_EQ(f.calls()[0].arg(3), 0x80400590u);
  EXPECT_EQ(f.calls()[1].target, at::gmMainLib_8015CDEC);
  f.clear_calls();
  EXPECT_TRUE(testing::store_texts(f.call(at::Mode_OnUnload)).empty());
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::vs_flow_ko_counts_results
