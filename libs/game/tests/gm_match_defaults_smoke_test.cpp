// The match start defaults on the port fixture: the exact bytes of a player
// entry and a rules block after their defaults, and the versus set-up's
// leading bytes.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_defaults_smoke_test {
namespace gm_match_defaults_smoke {
namespace {

constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kPlayerDefaults = 0x8016795C;
constexpr u32 kAllPlayerDefaults = 0x80167A14;
constexpr u32 kRulesDefaults = 0x80167A64;
constexpr u32 kInitVsMode = 0x80167B50;
constexpr u32 kRecord = 0x80600000;

// Each test starts from a record filled with 0xFF, so a byte the port leaves alone stays visible
// and a write past the end shows up.
struct MatchDefaults : ::testing::Test {
  testing::PortFixture f;
  MatchDefaults() {
    f.register_unit("vantor/gm/gm_1601");
    // This stub really clears memory, because the defaults leave their zero fields to memzero; a
    // stub that did nothing would leave the 0xFF fill in them.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    f.set_u32(kPlayerDefaults, bl_word(kPlayerDefaults, kMemzero));
    f.set_u32(kRulesDefaults, bl_word(kRulesDefaults, kMemzero));
    f.set_u32(kAllPlayerDefaults, bl_word(kAllPlayerDefaults, kPlayerDefaults));
    f.set_u32(kInitVsMode, bl_word(kInitVsMode, kRulesDefaults));
    // The versus set-up has its second call site one word after the first, and calls the
    // single-entry defaults six times from it rather than going through the routine for all
    // players.
    f.set_u32(kInitVsMode + 4, bl_word(kInitVsMode + 4, kPlayerDefaults));
    f.set_bytes(kRecord, std::vector<u8>(0x200, 0xFF));
  }
  std::vector<u8> bytes(u32 addr, u32 n) {
    std::vector<u8> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rt::read8(f.cpu(), addr + i));
    return out;
  }
};

// One player entry is 36 bytes, big-endian. The last twelve are three singles of 1.0, each 3F 80
// 00 00.
const std::vector<u8> kPlayerBytes = {0x21, 0x03, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x09, 0x00, 0x78, 0x00,
                                      0x40, 0x00, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00};

TEST_F(MatchDefaults, PlayerEntriesAreExactlyTheDefaults) {
  f.cpu().regs.gpr[3] = kRecord;
  f.call(kPlayerDefaults);
  EXPECT_EQ(bytes(kRecord, 36), kPlayerBytes);
  EXPECT_EQ(f.calls_to(kMemzero)[0].arg(4), 36u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 36), 0xFFu);

  // The offset 0x40 keeps the six entries clear of the first one, which ends at 36. Together they
  // take 6 * 36 = 216 bytes, and the byte after them must still be 0xFF.
  f.cpu().regs.gpr[3] = kRecord + 0x40;
  f.call(kAllPlayerDefaults);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(bytes(kRecord + 0x40 + 36 * i, 36), kPlayerBytes) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x40 + 216), 0xFFu);
}

TEST_F(MatchDefaults, RulesDefaultsClearTheModeCallbacks) {
  f.cpu().regs.gpr[3] = kRecord;
  f.call(kRulesDefaults);
  EXPECT_EQ(bytes(kRecord, 6), (std::vector<u8>{0x10, 0x00, 0x06, 0x4C, 0x83, 0x00}));
  EXPECT_EQ(bytes(kRecord + 0x0A, 4), (std::vector<u8>{0x00, 0x02, 0x00, 0x6E}));
  EXPECT_EQ(rt::read64(f.cpu(), kRecord + 0x20), ~u64(0));
  for (u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(rt::read32(f.cpu(), kRecord + off), 0x3F800000u);
  // These 0x28 bytes run from 0x38 to 0x5F, the end of the block, and must be zero so that no mode
  // callback is left set. The byte at 0x60 already belongs to whatever follows.
  EXPECT_EQ(bytes(kRecord + 0x38, 0x28), std::vector<u8>(0x28, 0));
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x60), 0xFFu);
}

TEST_F(MatchDefaults, VersusSetUpKeepsItsLaterLeadingBytes) {
  // The first three bytes are overwritten and the next five must survive, so each starts with its
  // own value.
  f.set_bytes(kRecord, {1, 2, 3, 4, 5, 6, 7, 8});
  f.cpu().regs.gpr[3] = kRecord;
  f.call(kInitVsMode);
  EXPECT_EQ(bytes(kRecord, 8), (std::vector<u8>{0xFF, 0xFF, 0xFF, 4, 5, 6, 7, 8}));
  // The rules block starts at 8 and is 0x60 bytes long, which puts the entries at 0x68; six of
  // them end at 0x140.
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(bytes(kRecord + 0x68 + 36 * i, 36), kPlayerBytes) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x140), 0xFFu);
  EXPECT_EQ(bytes(kRecord + 8, 6), (std::vector<u8>{0x10, 0x00, 0x06, 0x4C, 0x83, 0x00}));
}

TEST_F(MatchDefaults, AutomaticHandicapOnlyWhileTheRuleIsOn) {
  constexpr u32 kSavedHandicap = 0x801685D4;
  constexpr u32 kGameRules = 0x8015CC34;
  constexpr u32 kHandicapOf = 0x8015CE44;
  constexpr u32 kRules = 0x80650000;
  f.set_u32(kSavedHandicap, bl_word(kSavedHandicap, kGameRules));
  f.set_u32(kSavedHandicap + 4, bl_word(kSavedHandicap + 4, kHandicapOf));
  // The stub holds this variable by reference, so the assignment near the end changes its answer
  // to a null pointer. The port then returns 0 instead of reading through it.
  u32 saved = 0x80650100;
  f.stub(kGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
  f.stub(kHandicapOf, [&](rt::Cpu& c) { c.regs.gpr[3] = saved; });
  f.set_u8(0x80650100, 6);
  const auto run = [&](u32 slot, u32 name) {
    f.cpu().regs.gpr[3] = slot;
    f.cpu().regs.gpr[4] = name;
    f.call(kSavedHandicap);
    return f.cpu().regs.gpr[3];
  };
  // Of the two values tried, 1 turns the automatic handicap on; with 2 the answer is 0 and the
  // lookup is not made at all.
  f.set_u8(kRules + 5, 2);
  EXPECT_EQ(run(1, 7), 0u);
  EXPECT_TRUE(f.calls_to(kHandicapOf).empty());
  f.set_u8(kRules + 5, 1);
  EXPECT_EQ(run(1, 7), 6u);
  // The rules getter overwrites r3 with its result, so the port has to keep the slot across that
  // call to pass it on here.
  EXPECT_EQ(f.calls_to(kHandicapOf)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(kHandicapOf)[0].arg(4), 7u);
  saved = 0;
  EXPECT_EQ(run(1, 7), 0u);
}

}  // namespace
}  // namespace gm_match_defaults_smoke
}  // namespace korv::game::gm_match_defaults_smoke_test
