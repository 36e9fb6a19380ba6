// The event match's enter callback on the port fixture: the rules block
// from the event's rules bit by bit and in its order of stores, the players
// from the event's player records (random draws, costume clashes), the
// series and slot-1 cases, and the preload by entry mode with its call
// sites.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gm_event_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_event_match_setup_test {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kData;
using gm_event_fixture::kProcDescs;

constexpr u32 kState = 0x80560000;
constexpr u32 kStart = 0x80590000;  // the match's MatchStartData
constexpr u32 kCache = 0x80570000;
// The callback's stack frame in bytes; callees see a stack pointer this far below the top.
constexpr u32 kFrame = 136;
// The six player entries of 0x24 bytes follow the 0x60-byte rules block.
u32 entry(u32 i) { return kStart + 0x60 + 0x24 * i; }

// The start data is filled with 0xEE and the unit's data with 0x5A, so a byte the callback leaves
// alone can be recognised afterwards.
struct GmEventSetUp : ::testing::Test, EventFixture {
  // The stubs read both fields when they run, through the captured this, so a test can change them
  // after construction and before enter().
  u8 rule_default = 0x00;
  u8 player_default = 0x00;
  GmEventSetUp() {
    r3[at::gm_GetGameModeStateEnterData] = kStart;
    r3[at::lbDvd_GetPreloadCacheScene] = kCache;
    r3[at::gm_RumbleEnabledForPlayer] = 0;
    // Filling the whole block with one value shows, bit by bit, what the callback sets itself and
    // what it leaves as the defaults had it.
    f.stub(at::gm_SetupRulesDefaults, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 0x60; ++i) rt::write8(c, c.regs.gpr[3] + i, rule_default);
    });
    f.stub(at::gm_SetupPlayerDefaults, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 0x24; ++i) rt::write8(c, c.regs.gpr[3] + i, player_default);
    });
    f.stub(at::gm_801BA938);
    // The rules block and all six entries, 0x60 + 6 * 0x24 = 0x138 bytes.
    f.set_bytes(kStart, std::vector<u8>(0x60 + 6 * 0x24, 0xEE));
    f.set_bytes(kData, std::vector<u8>(0x54, 0x5A));
    f.set_u8(kData + 0x0B, 0x00);
    // 1.0 as a single, the scale that is also the neutral one in the event rules.
    f.set_u32(kData + 0x1C, 0x3F800000);
    f.set_u32(kData + 0x20, 0);
    f.set_u8(kData + 0x44, 0xFF);  // no preload unless a test asks
    // 0xFF marks a slot with no kept draw; any other byte is taken as the opponent already drawn.
    f.set_bytes(kData + 0x08, {0xFF, 0xFF, 0xFF});
    f.set_u8(kData + 0x02, 0x8A);  // css kind
    f.set_u8(kData + 0x03, 0x02);
    f.set_u8(kData + 0x04, 0x97);
    f.set_u8(kData + 0x06, 0x01);  // player port
    // 0x21 means no kind overrides the one from the select screen.
    f.set_u8(kData + 0x38, 0x21);
    // One pointer for each of the 51 events, to an 8-byte record of its own. The slot-1 events use
    // the record's second word.
    for (u32 id = 0; id < 51; ++id) f.set_u32(at::gm_803DF94C + 4 * id, kProcDescs + 8 * id);
  }
  u8 start8(u32 off) { return rt::read8(f.cpu(), kStart + off); }
  u8 entry8(u32 i, u32 off) { return rt::read8(f.cpu(), entry(i) + off); }
  // An event of one player (its kind and costume) and its rules.
  void plain_event(u8 id, u8 kind, u8 costume) {
    make_event(id, 0, 1, {{kind, costume}});
    set_event_id(id);
  }
  void enter() { run(at::onEnterVs, {kState}); }
};

TEST_F(GmEventSetUp, LoadsTheEventTableFirst) {
  plain_event(5, 0x04, 0);
  enter();
  const auto load = calls(at::lbArchive_LoadSymbols);
  // The event table must be loaded before the callback can look up the event; the next test shows
  // that its address is read only afterwards.
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), at::event_file_name);
  EXPECT_EQ(load[0].arg(4), at::gm_804D6900);
  EXPECT_EQ(load[0].arg(5), at::event_table_symbol);
  EXPECT_EQ(load[0].arg(6), 0u);
  EXPECT_FALSE(load[0].float_args());
  EXPECT_EQ(load[0].sp, testing::kStackTop - kFrame);
  EXPECT_EQ(calls(at::gm_GetGameModeStateEnterData)[0].arg(3), kState);
  EXPECT_EQ(calls(at::gm_SetupRulesDefaults)[0].arg(3), kStart);
  EXPECT_EQ(order().back(), at::gm_80168F88);
  EXPECT_EQ(calls(at::gm_LoadRumbleEnabled)[0].arg(3), kStart);
  // gm_8016A92C belongs to the series events, and this event is a plain one.
  EXPECT_TRUE(calls(at::gm_8016A92C).empty());
  // The callback must give back its whole frame, or the caller's stack pointer would be off.
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(GmEventSetUp, TableAddressIsReadAfterTheLoad) {
  // The load fills the table word: the entry is taken from what it wrote.
  plain_event(5, 0x04, 0);
  // A second table whose word 5 leads to event 6. The fixture's table still leads to event 5 with
  // kind 0x04, so kind 0x0B appears only if the table word is read after the load.
  const u32 loaded = 0x80528000;
  make_event(6, 0, 1, {{0x0B, 1}});
  f.set_u32(loaded + 4 * 5, event(6));
  f.stub(at::lbArchive_LoadSymbols, [&](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], loaded); });
  enter();
  EXPECT_EQ(data8(0x00), 0x0B);
}

TEST_F(GmEventSetUp, RulesBitsFromTheEventRules) {
  // Rows with defaults 0x00 and 0xFF separate forced bits from kept ones. R+4 is 0x10 or 0xD4
  // whatever the rules are: 0x10 is set, 0x2B cleared and 0xC4 kept. In R+5 the low four bits are
  // kept, while 0x20 and 0x10 follow the event's rules.
  struct Case {
    u8 defaults, t0, t1;
    std::vector<u8> head;  // R+0 .. R+5
  } cases[] = {
      {0x00, 0xFF, 0xF8, {0xFF, 0x81, 0x04, 0x7C, 0x10, 0xB0}},
      {0xFF, 0x00, 0x00, {0x00, 0x8C, 0xC3, 0xFE, 0xD4, 0x8F}},
      {0x00, 0xA5, 0x50, {0xA5, 0x81, 0x00, 0x7C, 0x10, 0xA0}},
      {0xFF, 0x5A, 0x28, {0x5A, 0x8C, 0xC7, 0xFE, 0xD4, 0x9F}},
  };
  for (const Case& c : cases) {
    plain_event(5, 0x04, 0);
    rule_default = c.defaults;
    // R+0 is a plain copy of this byte, as the first value of each expected head shows.
    f.set_u8(rules(5) + 0, c.t0);
    f.set_u8(rules(5) + 1, c.t1);
    enter();
    std::vector<u8> head;
    for (u32 i = 0; i < 6; ++i) head.push_back(start8(i));
    EXPECT_EQ(head, c.head) << std::hex << int(c.t0) << " " << int(c.t1);
  }
}

TEST_F(GmEventSetUp, RulesFieldsAndTheirOrderOfStores) {
  plain_event(5, 0x04, 0);
  rule_default = 0xDD;
  std::vector<u8> src(0x28);
  // Each source byte carries its own offset, so a result names its origin: 0x82 at R+0x08 came
  // from rules +2, and 0x8687 at R+0x0E from rules +6.
  for (u32 i = 0; i < 0x28; ++i) src[i] = u8(0x80 + i);
  f.set_bytes(rules(5), src);
  f.set_u32(rules(5) + 0x1C, 0x00000001);  // a single denormal, copied as it is
  // The word at +0x24 goes to the unit's data and not to the rules block, so it must not appear
  // among the stores compared below.
  f.set_u32(rules(5) + 0x24, 0x3F800000);
  const auto log = f.call(at::onEnterVs);
  std::vector<std::pair<u32, u32>> stores;
  bool defaults_done = false;
  u32 seen = 0;
  for (const auto& e : log) {
    // Stores to the player entries and the unit's data are in the log too; only the rules block
    // counts here.
    if (e.addr < kStart || e.addr >= kStart + 0x60) continue;
    if (!defaults_done) {  // the defaults' own 0x60 byte stores come first
      if (++seen == 0x60) defaults_done = true;
      continue;
    }
    stores.push_back({e.addr - kStart, u32(e.data.size())});
  }
  std::vector<std::pair<u32, u32>> expected;
  // Every bit field is written by its own read and store of the byte, so one offset repeats. The
  // six bytes take 29 stores, and 16 stores of whole fields follow.
  for (u32 k = 0; k < 4; ++k) expected.push_back({0, 1});   // bits 0-7
  for (u32 k = 0; k < 6; ++k) expected.push_back({1, 1});   // bits 8-15
  for (u32 k = 0; k < 4; ++k) expected.push_back({2, 1});   // bits 18-21
  for (u32 k = 0; k < 6; ++k) expected.push_back({3, 1});   // bits 25-31
  for (u32 k = 0; k < 5; ++k) expected.push_back({4, 1});   // bits 34-39
  for (u32 k = 0; k < 4; ++k) expected.push_back({5, 1});   // bits 40-43
  for (const auto& s : std::vector<std::pair<u32, u32>>{{0x07, 1}, {0x08, 1}, {0x09, 1}, {0x0A, 1}, {0x0B, 1},
                                                         {0x0C, 1}, {0x0D, 1}, {0x0E, 2}, {0x10, 4}, {0x14, 1},
                                                         {0x18, 4}, {0x20, 8}, {0x28, 4}, {0x30, 4}, {0x34, 4},
                                                         {0x44, 4}})
    expected.push_back(s);
  // Both order and width matter: the field at R+0x20 must be one 8-byte store, not two of 4.
  EXPECT_EQ(stores, expected);
  // The offsets that still hold 0xDD are the ones the callback leaves to the defaults.
  const std::vector<std::pair<u32, u8>> bytes = {
      {0x06, 0xDD}, {0x07, 0x00}, {0x08, 0x82}, {0x09, 0x00}, {0x0A, 0x00}, {0x0B, 0x83}, {0x0C, 0x84},
      {0x0D, 110},  {0x14, 0x00}, {0x15, 0xDD}, {0x1C, 0xDD}, {0x2C, 0xDD}, {0x38, 0xDD}, {0x48, 0xDD}};
  for (const auto& [off, v] : bytes) EXPECT_EQ(start8(off), v) << std::hex << off;
  EXPECT_EQ(rt::read16(f.cpu(), kStart + 0x0E), 0x8687u);
  EXPECT_EQ(rt::read32(f.cpu(), kStart + 0x10), 0x88898A8Bu);
  EXPECT_EQ(rt::read32(f.cpu(), kStart + 0x18), 0u);
  EXPECT_EQ(rt::read64(f.cpu(), kStart + 0x20), 0x9091929394959697ull);
  EXPECT_EQ(rt::read32(f.cpu(), kStart + 0x28), 0x98999A9Bu);
  EXPECT_EQ(rt::read32(f.cpu(), kStart + 0x30), 0x00000001u);
  EXPECT_EQ(rt::read32(f.cpu(), kStart + 0x34), 0xA0A1A2A3u);
  EXPECT_EQ(rt::read32(f.cpu(), kStart + 0x44), 0x801BBFE8u);
}

TEST_F(GmEventSetUp, ModeFlagsAndQuakeScaleFromTheRules) {
  // The flags are only ever set here, not cleared: in the second row 0x80 survives rules of zero.
  // In the last row every rule bit is on except the two that matter, and no flag appears.
  struct Case {
    u8 flags_before, t0, t1;
    u32 scale;
    u8 flags_after;
    u32 scale_after;
  } cases[] = {
      {0x00, 0x01, 0x80, 0x3F000000, 0x82, 0x3F000000},  // bit 7 sets flag 88, bit 8 the lower-better flag
      {0x80, 0x00, 0x00, 0x3F800000, 0x80, 0x40400000},  // both left as they were; 1.0 not stored
      {0x02, 0x00, 0x00, 0x7FC00000, 0x02, 0x7FC00000},  // a NaN compares unordered: stored
      {0x00, 0xFE, 0x7F, 0xBF800000, 0x00, 0xBF800000},
  };
  for (const Case& c : cases) {
    plain_event(5, 0x04, 0);
    f.set_u8(kData + 0x0B, c.flags_before);
    // 3.0, which differs from every scale in the table, so it remains only when the callback skips
    // the store.
    f.set_u32(kData + 0x1C, 0x40400000);
    f.set_u8(rules(5) + 0, c.t0);
    f.set_u8(rules(5) + 1, c.t1);
    f.set_u32(rules(5) + 0x24, c.scale);
    enter();
    // The lowest bit is masked out, since this test makes no claim about it.
    EXPECT_EQ(data8(0x0B) & 0xFE, c.flags_after) << std::hex << int(c.t0) << " " << int(c.t1);
    EXPECT_EQ(data32(0x1C), c.scale_after) << std::hex << c.scale;
  }
}

TEST_F(GmEventSetUp, EveryEntryMarkedUnusedFirst) {
  // With a player count of 0 the loop over the slots does nothing, so the only marks in the log
  // are those of the first pass.
  make_event(5, 0, 0, {{0x04, 0}});  // no slot visited
  set_event_id(5);
  const auto log = f.call(at::onEnterVs);
  std::vector<u32> marked;
  for (const auto& e : log)
    if (e.addr >= entry(0) && e.addr < entry(6) && (e.addr - entry(0)) % 0x24 == 1) marked.push_back(e.addr);
  EXPECT_EQ(marked, (std::vector<u32>{entry(0) + 1, entry(1) + 1, entry(2) + 1, entry(3) + 1, entry(4) + 1,
                                      entry(5) + 1}));
  // 3 in the entry's second byte marks it unused, and all six entries get it, not just those the
  // event can fill.
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(entry8(i, 1), 3);
  EXPECT_TRUE(calls(at::gm_SetupPlayerDefaults).empty());
}

TEST_F(GmEventSetUp, HumanPlayerFromTheSelectScreen) {
  // Kind 0x21 in the record of player 0 means the select screen decides: kind, costume and
  // css_param come from the unit's data at +0x02, +0x03 and +0x04, and the record's costume 1 is
  // ignored.
  plain_event(5, 0x21, 0x01);
  f.set_u8(player(5, 0) + 0x06, 0x45);
  // The port's set-up changes the team byte at +0x09. Reading that byte too early would leave
  // another value in the unit's data at +0x07.
  f.stub(at::gm_801B05F4, [](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 0x09, 0xB3); });
  // The value is nonzero but its lowest bit is clear, so the rumble bit must be cleared although
  // the defaults set it. The second enter() does the reverse: 1 over defaults of zero has to set
  // it.
  r3[at::gm_RumbleEnabledForPlayer] = 0xFFFFFFFE;  // only the lowest bit counts
  player_default = 0xFF;
  enter();
  const auto port = calls(at::gm_801B05F4);
  ASSERT_EQ(port.size(), 1u);
  EXPECT_EQ(port[0].arg(3), entry(0));
  EXPECT_EQ(port[0].arg(4), 0x01u);
  EXPECT_EQ(data8(0x07), 0xB3);  // read after the port's set-up
  EXPECT_EQ(entry8(0, 0x00), 0x8A);
  EXPECT_EQ(entry8(0, 0x03), 0x02);
  EXPECT_EQ(entry8(0, 0x0A), 0x97);
  EXPECT_EQ(data8(0x00), 0x8A);
  EXPECT_EQ(data8(0x4C), 0x8A);
  EXPECT_EQ(data8(0x01), 0x02);
  EXPECT_EQ(data8(0x50), 0x02);
  const auto rumble = calls(at::gm_RumbleEnabledForPlayer);
  ASSERT_EQ(rumble.size(), 1u);
  EXPECT_EQ(rumble[0].arg(3), 0x01u);
  EXPECT_EQ(rumble[0].arg(4), 0x97u);
  EXPECT_EQ(entry8(0, 0x0C) & 0x80, 0);
  r3[at::gm_RumbleEnabledForPlayer] = 1;
  player_default = 0x00;
  enter();
  EXPECT_EQ(entry8(0, 0x0C) & 0x80, 0x80);
}

TEST_F(GmEventSetUp, FixedHumanPlayerKeepsItsRecord) {
  // 0x84 is not 0x21, so the record wins over the select screen's 0x8A and 0x02. The high bits
  // show that both bytes are copied whole.
  plain_event(5, 0x84, 0x83);
  enter();
  EXPECT_EQ(entry8(0, 0x00), 0x84);
  EXPECT_EQ(entry8(0, 0x03), 0x83);
  EXPECT_EQ(data8(0x00), 0x84);
  EXPECT_EQ(data8(0x01), 0x83);
  EXPECT_EQ(data8(0x4C), 0x84);
  EXPECT_EQ(data8(0x50), 0x83);
}

TEST_F(GmEventSetUp, SkippedSlotIsNotWritten) {
  make_event(5, 0, 3, {{0x04, 0}, {0x06, 1}, {0x07, 2}});
  // The pointers to the player records start at event +0x14, so +0x18 is slot 1. A null pointer
  // skips that slot but does not end the loop: slot 2 is still filled.
  f.set_u32(event(5) + 0x18, 0);  // players[1] unused
  set_event_id(5);
  f.set_bytes(entry(1), std::vector<u8>(0x24, 0xEE));
  enter();
  const auto copies = calls(at::gm_SetupPlayerDefaults);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].arg(3), entry(0));
  EXPECT_EQ(copies[1].arg(3), entry(2));
  // Offset 1 is left out because the first pass has already written the unused mark there.
  for (u32 off = 0; off < 0x24; ++off)
    if (off != 1) {
      EXPECT_EQ(entry8(1, off), 0xEE) << off;
    }
  // The unit's data keeps the kinds by slot from +0x4C and the costumes by slot from +0x50.
  EXPECT_EQ(data8(0x4D), 0x5A);  // slot 1 as the entry set-up left it
  EXPECT_EQ(data8(0x51), 0x5A);
  EXPECT_EQ(data8(0x4E), 0x07);
  EXPECT_EQ(data8(0x52), 0x02);
}

TEST_F(GmEventSetUp, TeamByteOfPlayerZeroWhenTheRecordHasNone) {
  make_event(5, 0, 3, {{0x04, 0}, {0x06, 1}, {0x07, 2}});
  set_event_id(5);
  f.set_u8(player(5, 0) + 0x06, 0x8C);
  // A team byte of zero means the record has none: the entry then gets player 0's 0x8C, and bit
  // 0x40 of its byte +0x0D is set to say so.
  f.set_u8(player(5, 1) + 0x06, 0);     // takes player 0's byte
  f.set_u8(player(5, 2) + 0x06, 0x41);  // keeps its own
  player_default = 0x00;
  enter();
  EXPECT_EQ(entry8(0, 0x09), 0x8C);
  EXPECT_EQ(entry8(1, 0x09), 0x8C);
  EXPECT_EQ(entry8(1, 0x0D) & 0x40, 0x40);
  EXPECT_EQ(entry8(2, 0x09), 0x41);
  EXPECT_EQ(entry8(2, 0x0D) & 0x40, 0);
}

TEST_F(GmEventSetUp, RandomOpponentDrawnOnceAndKept) {
  make_event(5, 0, 3, {{0x04, 0}, {0x21, 1}, {0x21, 2}});
  set_event_id(5);
  // The kept draws are for slots 1 to 3 in order. Slot 1 has none and must draw, while slot 2
  // already has 0x93.
  f.set_bytes(kData + 0x08, {0xFF, 0x93, 0xFF});
  // The result comes back sign-extended, but only its low byte may reach the entry and the unit's
  // data.
  f.stub(at::gm_801BAC9C, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF9C; });
  enter();
  const auto draws = calls(at::gm_801BAC9C);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].arg(3), kState);
  EXPECT_EQ(draws[0].arg(4), 1u);
  EXPECT_EQ(entry8(1, 0x00), 0x9C);
  EXPECT_EQ(data8(0x08), 0x9C);
  EXPECT_EQ(entry8(2, 0x00), 0x93);  // the kept draw
  EXPECT_EQ(data8(0x09), 0x93);
  EXPECT_EQ(data8(0x4D), 0x9C);
  EXPECT_EQ(data8(0x4E), 0x93);
  // The next entry into the event uses the stored kind.
  f.clear_calls();
  // The first entry stored 0x9C at +0x08, so drawing again would change the opponent on a retry.
  enter();
  EXPECT_TRUE(calls(at::gm_801BAC9C).empty());
  EXPECT_EQ(entry8(1, 0x00), 0x9C);
}

TEST_F(GmEventSetUp, RandomDrawWithTheUnitsOwnDraw) {
  // The set-up and the draw both ported: a kind of 0x80 or more comes back
  // as a byte and lands whole in the entry and the record.
  make_event(5, 0, 3, {{0x04, 0}, {0x21, 1}, {0x21, 2}});
  set_event_id(5);
  // The word at event +0x04 points to the list of candidate kinds, which 0x21 ends.
  f.set_u32(event(5) + 0x04, extra(5));
  f.set_bytes(extra(5), {0x04, 0x9C, 0xB1, 0x21});
  // The first draw has 0x9C and 0xB1 left to choose from, and index 1 gives 0xB1. That leaves 0x9C
  // alone for slot 2, so the second draw has a range of 1 and index 0.
  r3_seq[at::TUL_Randi] = {1, 0};
  enter();
  const auto draws = calls(at::TUL_Randi);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].arg(3), 2u);  // kind 4 is player 0's
  EXPECT_EQ(draws[1].arg(3), 1u);  // and 0x9C now slot 1's
  EXPECT_EQ(entry8(1, 0x00), 0xB1);
  EXPECT_EQ(data8(0x08), 0xB1);
  EXPECT_EQ(entry8(2, 0x00), 0x9C);
  EXPECT_EQ(data8(0x09), 0x9C);
  EXPECT_EQ(data8(0x4D), 0xB1);
  EXPECT_EQ(data8(0x4E), 0x9C);
}

TEST_F(GmEventSetUp, CostumeClashes) {
  // An opponent with the player's kind and costume gets the next costume, and anything past 3
  // becomes 0: 2 gives 3, 3 gives 0, and 0x80 also gives 0, so the value is not just masked to two
  // bits. An opponent of kind 18 also clashes with a player of kind 19, but kind 19 does not clash
  // with a player of kind 18.
  struct Case {
    u8 player_kind, player_costume, kind, costume;
    u8 expected;
  } cases[] = {
      {0x05, 3, 0x05, 3, 0},       {0x05, 2, 0x05, 2, 3},       {0x05, 0x80, 0x05, 0x80, 0},
      {0x05, 2, 0x06, 2, 2},       {0x05, 2, 0x05, 1, 1},       {19, 1, 18, 1, 2},
      {18, 1, 19, 1, 1},           {19, 3, 18, 3, 0},           {19, 2, 19, 2, 3},
      {19, 1, 18, 2, 2},           {0x85, 0, 0x85, 0, 1},
  };
  for (const Case& c : cases) {
    make_event(5, 0, 2, {{c.player_kind, c.player_costume}, {c.kind, c.costume}});
    set_event_id(5);
    enter();
    EXPECT_EQ(entry8(1, 0x03), c.expected) << int(c.player_kind) << " " << int(c.player_costume) << " "
                                           << int(c.kind) << " " << int(c.costume);
    EXPECT_EQ(data8(0x51), c.expected);
  }
}

TEST_F(GmEventSetUp, SeriesFirstMatch) {
  make_event(9, 2, 1, {{0x21, 1}});
  set_event_id(9);
  // For a series, event +0x10 points to a block with one halfword per match from +0x02 and one
  // opponent record pointer per match from +0x10.
  f.set_u32(event(9) + 0x10, extra(9));
  f.set_u16(extra(9) + 0x02, 0x8123);
  f.set_u16(extra(9) + 0x04, 0x0456);
  f.set_u32(extra(9) + 0x10, player(9, 1));
  f.set_u32(extra(9) + 0x14, player(9, 2));
  f.set_u8(player(9, 1) + 0x00, 0x8A);  // as the select screen's kind and costume
  f.set_u8(player(9, 1) + 0x03, 0x02);
  f.set_u8(player(9, 2) + 0x00, 0x33);
  // A value in the carried word that must be ignored here, because the first match has nothing
  // before it.
  f.set_u32(kData + 0x2C, 0x1234);
  enter();
  // The exit callback later tests this series flag to decide whether another match can follow.
  EXPECT_EQ(data8(0x0B) & 0x08, 0x08);
  EXPECT_EQ(rt::read16(f.cpu(), kStart + 0x0E), 0x8123u);
  EXPECT_EQ(data32(0x48), 0x8123u);
  EXPECT_EQ(start8(1) & 0x30, 0);  // bits 10 and 11
  EXPECT_NE(rt::read32(f.cpu(), kStart + 0x10), 0x1234u);
  ASSERT_EQ(calls(at::gm_8016A92C).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016A92C)[0].arg(3), kStart);
  EXPECT_EQ(entry8(1, 0x00), 0x8A);
  // The opponent was given the select screen's kind 0x8A and costume 2, so it moves on to costume
  // 3.
  EXPECT_EQ(entry8(1, 0x03), 0x03);  // clashes with the player
  EXPECT_EQ(data8(0x4D), 0x8A);
  EXPECT_EQ(data8(0x51), 0x03);
}

TEST_F(GmEventSetUp, SeriesLaterMatchCarriesThePreviousOne) {
  // 0x21 leaves the player with the select screen's 0x8A, and 0x13 replaces that kind; the
  // opponent is 0x13 in both passes.
  for (const u8 override_kind : {u8(0x21), u8(0x13)}) {
    make_event(9, 2, 1, {{0x21, 1}});
    set_event_id(9);
    f.set_u32(event(9) + 0x10, extra(9));
    // Match index 2 reads the halfword at 0x02 + 2 * 2 and the record pointer at 0x10 + 4 * 2.
    f.set_u16(extra(9) + 0x02 + 2 * 2, 0x0777);
    f.set_u32(extra(9) + 0x10 + 4 * 2, player(9, 3));
    f.set_u8(player(9, 3) + 0x00, 0x13);
    f.set_u8(player(9, 3) + 0x03, 0x01);
    f.set_u8(player(9, 0) + 0x08, 0x80);  // bit 97 set by the copy, cleared for a later match
    f.set_u32(kData + 0x20, 2);
    // The carried values: this word goes whole to the rules block at +0x10, the next gives its low
    // byte 0x9A to the player's entry at +0x02, and the third its low halfword 0xBEEF to +0x10.
    f.set_u32(kData + 0x2C, 0xCAFE1234);
    f.set_u32(kData + 0x24, 0xFFFFFF9A);
    f.set_u32(kData + 0x28, 0x0001BEEF);
    f.set_u8(kData + 0x38, override_kind);
    f.set_u8(kData + 0x03, 0x01);
    player_default = 0xFF;
    enter();
    EXPECT_EQ(rt::read16(f.cpu(), kStart + 0x0E), 0x0777u);
    EXPECT_EQ(start8(1) & 0x30, 0x30);
    EXPECT_EQ(rt::read32(f.cpu(), kStart + 0x10), 0xCAFE1234u);
    EXPECT_EQ(entry8(0, 0x02), 0x9A);
    EXPECT_EQ(rt::read16(f.cpu(), entry(0) + 0x10), 0xBEEFu);
    EXPECT_EQ(entry8(0, 0x0C) & 0x40, 0);
    const u8 kind = override_kind == 0x21 ? 0x8A : 0x13;
    EXPECT_EQ(entry8(0, 0x00), kind);
    EXPECT_EQ(data8(0x00), kind);
    EXPECT_EQ(data8(0x4C), kind);
    EXPECT_EQ(entry8(1, 0x00), 0x13);
    // the opponent clashes only with the overriding kind
    EXPECT_EQ(entry8(1, 0x03), override_kind == 0x21 ? 0x01 : 0x02);
    EXPECT_EQ(data8(0x51), entry8(1, 0x03));
  }
}

TEST_F(GmEventSetUp, Event49AndEvent43) {
  // Event 49 gives slots 1 and 2 settings that the other events do not get here, 1 and 255 at
  // entry +0x06, on top of what the loop writes.
  make_event(49, 0, 3, {{0x04, 0}, {0x06, 1}, {0x07, 2}});
  set_event_id(49);
  player_default = 0x00;
  enter();
  EXPECT_EQ(entry8(1, 0x06), 1);
  EXPECT_EQ(entry8(2, 0x06), 255);
  EXPECT_EQ(entry8(1, 0x0D), 0x80 | 0x40 | 0x20);  // bit 105 from the team byte, 104 and 106 here
  EXPECT_EQ(entry8(2, 0x0D), 0x80 | 0x40 | 0x20);

  make_event(43, 0, 3, {{0x04, 2}, {0x06, 1}, {0x07, 2}});
  set_event_id(43);
  f.set_u8(player(43, 1) + 0x06, 1);
  f.set_u8(player(43, 2) + 0x06, 1);
  // slot 2 as the entry set-up took it from the candidates record
  f.set_u8(kData + 0x4E, 0x04);
  f.set_u8(kData + 0x52, 0x02);
  // The loop visits slot 2 and writes its own kind 0x07 over the planted 0x04, so the clash test
  // after the loop finds different kinds and costume 2 stays.
  enter();
  EXPECT_EQ(entry8(2, 0x03), 0x02);
  // slots 0 and 2 both of kind 4 costume 2 after the loop: only the record's
  // costume moves
  f.set_u8(player(43, 2) + 0x00, 0x04);
  f.set_u8(player(43, 2) + 0x03, 0x02);
  // With player 0 in costume 1, slot 2 of the same kind keeps costume 2 both in the loop and in
  // the test after it.
  f.set_u8(player(43, 0) + 0x03, 0x01);
  enter();
  EXPECT_EQ(data8(0x4E), 0x04);
  EXPECT_EQ(entry8(2, 0x03), 0x02);
  EXPECT_EQ(data8(0x52), 0x02);
  f.set_u8(player(43, 0) + 0x03, 0x02);
  f.set_u8(player(43, 2) + 0x03, 0x02);
  enter();
  // the loop bumps slot 2 against player 0 first (2 -> 3); the event's own
  // test then sees 3 against 2 and leaves it
  EXPECT_EQ(data8(0x52), 0x03);
}

TEST_F(GmEventSetUp, Event43BumpsTheSlotTwoRecordOnly) {
  // The single player means the loop leaves slot 2 alone, so the planted kind 4 and costume 2 are
  // still there afterwards. They equal player 0's, and the costume moves from 2 to 3.
  make_event(43, 0, 1, {{0x04, 2}});
  set_event_id(43);
  f.set_u8(kData + 0x4E, 0x04);
  f.set_u8(kData + 0x52, 0x02);
  enter();
  EXPECT_EQ(data8(0x52), 0x03);
  EXPECT_EQ(entry8(2, 0x03), 0xEE);  // the entry is not touched
}

// An event of type 1, whose extra block hangs at event +0x0C. Its bytes differ from each other
// where possible, so that each argument of the settings call can be traced to its source.
struct GmEventSetUpSlotOne : GmEventSetUp {
  GmEventSetUpSlotOne() {
    make_event(14, 1, 2, {{0x04, 0x02}, {0x0E, 0x01}});
    set_event_id(14);
    f.set_u32(event(14) + 0x0C, extra(14));
    // The kind 0x04 and the last byte, costume 2, equal player 0's, which makes the costume of
    // slot 1 move in the base case.
    f.set_bytes(extra(14), {0x04, 0x81, 0x82, 0x83, 0x84, 0x01, 0x02});
    f.set_f32(extra(14) + 0x08, 1.5f);
    f.set_f32(extra(14) + 0x0C, -0.25f);
    f.set_f32(extra(14) + 0x10, 3.0f);
    f.set_u8(extra(14) + 0x14, 0x80);
    f.set_u8(extra(14) + 0x15, 0x9F);
    f.set_u8(extra(14) + 0x17, 0xA7);
    f.set_u32(kProcDescs + 8 * 14 + 4, 0x00ABCDEF);
  }
};

TEST_F(GmEventSetUpSlotOne, MatchFlowSettings) {
  enter();
  EXPECT_EQ(data8(0x0B) & 0x10, 0x10);
  const auto setting = calls(at::gm_8016A22C);
  ASSERT_EQ(setting.size(), 1u);
  const auto& c = setting[0];
  const std::vector<u32> regs(c.r.begin(), c.r.end());
  // the player's kind and costume equal the record's: slot 1's costume bumped
  EXPECT_EQ(regs, (std::vector<u32>{0x04, 0x21, 0x21, 0x03, 0, 0, 1, 0}));
  // Both are singles in the block and exact in binary, so they can be compared as doubles without
  // a tolerance.
  EXPECT_EQ(c.farg(1), 1.5);
  EXPECT_EQ(c.farg(2), -0.25);
  std::vector<u32> stack;
  // The eight argument registers are full, so the remaining nine words lie on the stack. They
  // start at sp + 8, after the back chain and the saved link register's word.
  for (u32 k = 0; k < 9; ++k) stack.push_back(rt::read32(f.cpu(), c.sp + 8 + 4 * k));
  EXPECT_EQ(stack, (std::vector<u32>{0xA7, 0x04, 0x02, 0x81, 0x82, 0x83, 0x84, 0, 1}));
  EXPECT_EQ(data8(0x51), 0x03);
  EXPECT_EQ(calls(at::gm_8016A414)[0].farg(1), 3.0);
  EXPECT_EQ(calls(at::gm_8016A21C)[0].arg(3), kStart);
  EXPECT_EQ(calls(at::gm_8016A434).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016A404)[0].arg(3), 0x00ABCDEFu);
  EXPECT_EQ(calls(at::gm_8016A424)[0].arg(3), 0x9Fu);
  // Only the six settings calls are kept, so the check on their order does not depend on the other
  // calls of the set-up.
  std::vector<u32> flow;
  for (const u32 t : order())
    if (t == at::gm_8016A22C || t == at::gm_8016A414 || t == at::gm_8016A21C || t == at::gm_8016A434 ||
        t == at::gm_8016A404 || t == at::gm_8016A424)
      flow.push_back(t);
  EXPECT_EQ(flow, (std::vector<u32>{at::gm_8016A22C, at::gm_8016A414, at::gm_8016A21C, at::gm_8016A434,
                                    at::gm_8016A404, at::gm_8016A424}));
}

TEST_F(GmEventSetUpSlotOne, OptionalSettingsAndNoBump) {
  f.set_u8(extra(14) + 0x00, 0x8E);  // not 4: no extra byte, a negative kind
  // A zero in this byte clears the argument in r9, which is 1 in the base case.
  f.set_u8(extra(14) + 0x05, 0x00);
  // Only bit 0x80 of this byte asks for gm_8016A434, so 0x7F with every other bit set must not.
  f.set_u8(extra(14) + 0x14, 0x7F);
  f.set_u8(extra(14) + 0x15, 0x00);
  // A zero second word in the event's record means that gm_8016A404 is not called.
  f.set_u32(kProcDescs + 8 * 14 + 4, 0);
  enter();
  const auto c = calls(at::gm_8016A22C).at(0);
  EXPECT_EQ(c.arg(3), 0xFFFFFF8Eu);
  EXPECT_EQ(c.arg(6), 0x01u);  // slot 1's costume as the loop left it
  EXPECT_EQ(c.arg(9), 0u);
  // The first stack argument is 0xA7 for kind 4 and falls back to zero for this one, although the
  // byte at +0x17 is unchanged.
  EXPECT_EQ(rt::read32(f.cpu(), c.sp + 8), 0u);
  EXPECT_TRUE(calls(at::gm_8016A434).empty());
  EXPECT_TRUE(calls(at::gm_8016A404).empty());
  EXPECT_TRUE(calls(at::gm_8016A424).empty());
  // Unlike its neighbours, this call does not depend on any of the settings turned off above.
  EXPECT_EQ(calls(at::gm_8016A21C).size(), 1u);
}

TEST_F(GmEventSetUpSlotOne, NamedCostumeOfAnotherFighterIsNotBumped) {
  // The kind still equals the player's 0x04; the different costume alone is enough to avoid a
  // clash.
  f.set_u8(extra(14) + 0x06, 0x01);  // costume 1 against the player's 2
  enter();
  const auto c = calls(at::gm_8016A22C).at(0);
  EXPECT_EQ(c.arg(9), 1u);  // a named costume all the same
  EXPECT_EQ(c.arg(6), 0x01u);
}

TEST_F(GmEventSetUp, CallSitesOfThePlayerCopies) {
  // Two call sites with return offsets 4 and 8: the loop's copy and the series opponent's copy.
  plant_calls(f, at::onEnterVs, {at::gm_801BAB40, at::gm_801BAB40});
  f.stub(at::gm_801BAB40);
  make_event(9, 2, 2, {{0x04, 1}, {0x05, 2}});
  set_event_id(9);
  f.set_u32(event(9) + 0x10, extra(9));
  f.set_u32(extra(9) + 0x10, player(9, 3));
  enter();
  const auto copies = calls(at::gm_801BAB40);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0].arg(4), player(9, 0));
  EXPECT_EQ(copies[1].arg(4), player(9, 1));
  // The series opponent also goes to slot 1, so this copy must come after the loop's copy for that
  // slot.
  EXPECT_EQ(copies[2].arg(3), entry(1));
  EXPECT_EQ(copies[2].arg(4), player(9, 3));
  // Both passes of the loop share one call site and return to 4; the series copy has its own and
  // returns to 8.
  EXPECT_EQ(testing::return_offsets(f, at::onEnterVs, at::gm_801BAB40), (std::vector<u32>{4, 4, 8}));
}

// The preload by entry mode, with the planted call sites of the three
// callees it calls from more than one site.
struct GmEventSetUpPreload : GmEventSetUp {
  GmEventSetUpPreload() {
    // Site number n returns to 4 * n, so gm_801BA938 is called from 4, 16, 24 and 32,
    // lbDvd_80018254 from 8 and 28, and lbDvd_80018C2C from 12 and 20.
    plant_calls(f, at::onEnterVs,
                {at::gm_801BA938, at::lbDvd_80018254, at::lbDvd_80018C2C, at::gm_801BA938, at::lbDvd_80018C2C,
                 at::gm_801BA938, at::lbDvd_80018254, at::gm_801BA938});
    make_event(5, 0, 2, {{0x84, 0x81}, {0x06, 1}});
    set_event_id(5);
  }
};

TEST_F(GmEventSetUpPreload, ByEntryMode) {
  // A zero in the last two columns means the mode does not make that call. Modes 0 and 1 share one
  // path, while 2, 3 and 4 each end in their own call of gm_801BA938, told apart only by the
  // return offset.
  struct Case {
    u8 mode;
    std::vector<u32> calls;
    u32 first;  // gm_801BA938's r4
    u32 site;   // its return offset
    u32 dvd_site, dvd_c2c_site;
  } cases[] = {
      {0, {at::gm_801BA938}, 0, 4, 0, 0},
      {1, {at::gm_801BA938}, 0, 4, 0, 0},
      {2, {at::lbDvd_80018254, at::lbDvd_80018C2C, at::gm_801BA938}, 1, 16, 8, 12},
      {3, {at::lbDvd_80018C2C, at::gm_801BA938}, 1, 24, 0, 20},
      {4, {at::lbDvd_80018C6C, at::lbDvd_80018254, at::lbDvd_80017700, at::gm_801BA938}, 1, 32, 28, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // The filler shows whether the mode wrote the cache: modes 0, 1 and 3 must leave it as it is.
    f.set_u32(kCache + 0x10, 0xCCCCCCCC);
    f.set_u8(kCache + 0x14, 0xCC);
    f.set_u8(kData + 0x44, c.mode);
    enter();
    std::vector<u32> preload;
    for (const u32 t : order())
      if (t == at::gm_801BA938 || t == at::lbDvd_80018254 || t == at::lbDvd_80018C2C ||
          t == at::lbDvd_80018C6C || t == at::lbDvd_80017700)
        preload.push_back(t);
    EXPECT_EQ(preload, c.calls) << int(c.mode);
    const auto p = calls(at::gm_801BA938);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].arg(3), kData);
    EXPECT_EQ(p[0].arg(4), c.first);
    EXPECT_EQ(p[0].arg(5), 4u);
    EXPECT_EQ(p[0].arg(6), 1u);
    EXPECT_EQ(testing::return_offsets(f, at::onEnterVs, at::gm_801BA938), std::vector<u32>{c.site}) << int(c.mode);
    if (c.dvd_site) {
      EXPECT_EQ(testing::return_offsets(f, at::onEnterVs, at::lbDvd_80018254), std::vector<u32>{c.dvd_site});
    }
    if (c.dvd_c2c_site) {
      EXPECT_EQ(testing::return_offsets(f, at::onEnterVs, at::lbDvd_80018C2C), std::vector<u32>{c.dvd_c2c_site});
      EXPECT_EQ(calls(at::lbDvd_80018C2C)[0].arg(3), 199u);
    }
    if (c.mode == 4) {
      EXPECT_EQ(calls(at::lbDvd_80017700)[0].arg(3), 4u);
    }
    if (c.mode == 2 || c.mode == 4) {
      // slot 0's kind zero-extended into the cache before the dvd call
      EXPECT_EQ(rt::read32(f.cpu(), kCache + 0x10), 0x84u);
      // The costume sits in the byte right after the kind's word, the layout the exit callback's
      // restart uses too.
      EXPECT_EQ(rt::read8(f.cpu(), kCache + 0x14), 0x81);
    } else {
      EXPECT_EQ(rt::read32(f.cpu(), kCache + 0x10), 0xCCCCCCCCu);
    }
  }
}

TEST_F(GmEventSetUpPreload, NoPreloadForOtherModes) {
  // Modes above 4 do nothing. 0x80 and 0xFF would be negative as signed bytes and could slip under
  // an upper limit, so the mode has to be handled as unsigned.
  for (const u8 mode : {5, 0x80, 0xFF}) {
    f.clear_calls();
    f.set_u8(kData + 0x44, mode);
    enter();
    EXPECT_TRUE(calls(at::gm_801BA938).empty()) << int(mode);
    EXPECT_TRUE(calls(at::lbDvd_80018254).empty());
    EXPECT_TRUE(calls(at::lbDvd_80018C2C).empty());
    // The cache is fetched before the mode is looked at, so this call happens even when nothing is
    // preloaded.
    EXPECT_EQ(calls(at::lbDvd_GetPreloadCacheScene).size(), 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_event_match_setup_test
