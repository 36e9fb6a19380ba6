// The match to be played: its players counted, its highlight switched on,
// its slots copied into the seats and the player slots, the match start
// record built from the saved rules and the seats, and the tie rule.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tournament_lib_match_setup_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::entrant_at;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::seat_at;
using tournament_lib_testing::slot_at;
using tournament_lib_testing::store;

// The list index is the slot number. A list shorter than four leaves the types of the later slots
// as they were.
void slot_types(Lib& s, u32 node, std::initializer_list<u8> types) {
  u32 j = 0;
  for (u8 t : types) s.set_u8(slot_at(node, j++) + 0x22, t);
}

TEST(TournamentLibMatchSetUp, PlayerCountOfTheCurrentNode) {
  constexpr u32 kOut = 0x80650000;
  Lib s;
  s.set_u8(node_at(2) + 0, 1);
  s.set_u8(node_at(2) + 1, 1);
  slot_types(s, 2, {0, 3, 1, 3});
  s.set_u32(kOut, 0xA5A5A5A5);
  EXPECT_EQ(s.run(at::fn_8018F508, {kOut}), 2u);
  // The output word is set to zero first and then receives the finished count. Types 0 and 1 count
  // and the two 3s do not, which gives 2.
  EXPECT_EQ(s.stores_off_stack(), (std::vector<std::string>{store(kOut, "00000000"), store(kOut, "00000002")}));
  // With a null output pointer the count is still returned, and nothing is stored.
  EXPECT_EQ(s.run(at::fn_8018F508, {0}), 2u);
  EXPECT_TRUE(s.stores_off_stack().empty());
  slot_types(s, 2, {3, 0x80, 3, 3});  // any type other than 3 counts
  EXPECT_EQ(s.run(at::fn_8018F508, {kOut}), 1u);
  EXPECT_EQ(s.u32_at(kOut), 1u);
  // Clearing byte 0 of the node while byte 1 stays set turns the result into -1. Not even the
  // initial zero is stored then, so kOut keeps the 1 from the run before.
  s.set_u8(node_at(2) + 0, 0);
  EXPECT_EQ(s.run(at::fn_8018F508, {kOut}), 0xFFFFFFFFu);
  EXPECT_TRUE(s.stores_off_stack().empty());
}

TEST(TournamentLibMatchSetUp, NoPendingNodeCountsNothing) {
  // Node 64 would be the layout pointers and the tournament record.
  Lib s;
  // This makes the first bytes after the node table non-zero (0x80, 0x70), so a search that ran on
  // to index 64 would take them for a pending node.
  s.set_u32(at::layout_arrays, 0x80700000);
  EXPECT_EQ(s.run(at::fn_8018F508, {0x80650000}), 0xFFFFFFFFu);
  EXPECT_TRUE(s.stores_off_stack().empty());
}

// Switching a highlight on is a single zero byte stored at node + 0x21. Round 5 also does it for
// the following node, unless the current one is 63, the last of the table.
TEST(TournamentLibMatchSetUp, HighlightOfTheCurrentNodeAndInTheFinalOfTheNext) {
  const struct {
    u32 pending;
    u8 round;
    std::vector<std::string> stores;
  } cases[] = {
      {3, 4, {store(node_at(3) + 0x21, "00")}},
      {3, 5, {store(node_at(3) + 0x21, "00"), store(node_at(4) + 0x21, "00")}},
      {63, 5, {store(node_at(63) + 0x21, "00")}},  // no node after the last
      {64, 5, {}},                                 // none pending
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("node {} round {}", c.pending, c.round));
    Lib s;
    // Index 64 stands for "none pending"; marking it would write past the last node.
    if (c.pending < 64) s.set_u8(node_at(c.pending) + 1, 1);
    s.set_u8(at::tour + 0x33, c.round);
    s.fill(at::tour, 0x30, 0x90);
    s.set_u8(at::tour + 0x33, c.round);
    s.run(at::fn_8018F888);
    EXPECT_EQ(s.stores_off_stack(), c.stores);
  }
}

// Each slot field gets its own high digit (0x81, 0x90, 0xA0, 0xB0) plus the player number, so a
// byte copied to the wrong seat field or from the wrong slot can be recognised by its value.
TEST(TournamentLibMatchSetUp, SeatsAndPlayerSlotsFromTheCurrentNode) {
  Lib s;
  s.set_u8(node_at(1) + 1, 1);
  const u8 types[4] = {0, 3, 1, 3};
  for (u32 p = 0; p < 4; ++p) {
    const u32 sl = slot_at(1, p);
    s.set_u8(sl + 0x04, u8(0x81 + p));
    // The ids 17 to 20 lie on both sides of 19, where select ids and character kinds stop being
    // equal.
    s.set_u8(sl + 0x21, u8(17 + p));  // 17, 18, 19, 20
    s.set_u8(sl + 0x22, types[p]);
    s.set_u8(sl + 0x23, u8(0x90 + p));
    // The slot names its entrant by index, here 3, 13, 23 and 33. The seat's 16-bit name at + 8
    // has to be fetched from that entrant's record, since the slot holds only the index.
    s.set_u8(sl + 0x24, u8(10 * p + 3));
    s.set_u8(sl + 0x25, u8(0xA0 + p));
    s.set_u8(sl + 0x26, u8(0xB0 + p));
    s.set_u16(entrant_at(10 * p + 3) + 0xA, u16(0x8300 + p));
    s.set_u8(seat_at(p) + 4, 0xEE);
  }
  s.run(at::fn_8018FA24);
  for (u32 p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const u32 t = seat_at(p);
    EXPECT_EQ(s.u8_at(t + 0), 0x81 + p);
    EXPECT_EQ(s.u8_at(t + 1), 10 * p + 3);
    EXPECT_EQ(s.u8_at(t + 2), types[p]);
    EXPECT_EQ(s.u8_at(t + 3), 17 + p);
    EXPECT_EQ(s.u8_at(t + 4), 0xEE);  // the random-character flag stays
    EXPECT_EQ(s.u8_at(t + 5), 0x90 + p);
    EXPECT_EQ(s.u8_at(t + 6), 0xA0 + p);
    EXPECT_EQ(s.u8_at(t + 7), 0xB0 + p);
    EXPECT_EQ(s.u16_at(t + 8), 0x8300 + p);
  }
  // Slots 0 and 2 have a type other than 3, so the player count is 2, although all four seats are
  // filled and all four player slots are set.
  EXPECT_EQ(s.u8_at(at::tour + 0x30), 2);
  const auto character = s.calls_to(at::Player_SetPlayerCharacter);
  const auto type = s.calls_to(at::Player_SetSlottype);
  const auto costume = s.calls_to(at::Player_SetCostumeId);
  ASSERT_EQ(character.size(), 4u);
  ASSERT_EQ(type.size(), 4u);
  ASSERT_EQ(costume.size(), 4u);
  // Ids up to 18 are passed on unchanged and those from 19 on go up by one, so 17, 18, 19, 20
  // become 17, 18, 20, 21. The seat keeps the unconverted id.
  const u32 kinds[4] = {17, 18, 20, 21};
  for (u32 p = 0; p < 4; ++p) {
    EXPECT_EQ(character[p].arg(3), p);
    EXPECT_EQ(character[p].arg(4), kinds[p]);
    EXPECT_EQ(type[p].arg(3), p);
    EXPECT_EQ(type[p].arg(4), types[p]);
    EXPECT_EQ(costume[p].arg(3), p);
    EXPECT_EQ(costume[p].arg(4), 0x90 + p);
  }
  EXPECT_EQ(s.targets().front(), at::Player_SetPlayerCharacter);
  // The stack pointer seen by the callee pins the guest function's frame at 40 bytes.
  EXPECT_EQ(character[0].sp, testing::kStackTop - 40);
}

TEST(TournamentLibMatchSetUp, NoPendingNodeLeavesTheSeats) {
  Lib s;
  // The whole record is filled with a pattern but no node is marked, so the function has to return
  // before its first store or call.
  s.fill(at::tour, 1396, 0x17);
  s.run(at::fn_8018FA24);
  EXPECT_TRUE(s.stores_off_stack().empty());
  EXPECT_TRUE(s.targets().empty());
}

// Kind 0 asks for a replay whatever the counts. In kind 1 with two humans, a match of three or
// four needs three winners: 2 gives 0 and 3 gives 1. With two humans in a match of two, the answer
// is 0 even for counts too large to occur. Kind 2 with two humans replays a three-player match at
// 0 winners, but a four-player match only from 3. Kinds 3 and 0xFFFFFFFF never replay here.
TEST(TournamentLibMatchSetUp, TieRule) {
  const struct {
    u32 kind, humans;
    u8 players, winners;
    u32 replay;
  } cases[] = {
      {0, 7, 2, 2, 1}, {1, 1, 4, 2, 1}, {1, 2, 3, 2, 0}, {1, 2, 3, 3, 1}, {1, 2, 4, 2, 0}, {1, 2, 4, 3, 1},
      {1, 2, 2, 3, 0}, {1, 3, 4, 4, 1}, {1, 3, 4, 3, 0}, {2, 1, 3, 3, 1}, {2, 1, 3, 2, 0}, {2, 2, 3, 0, 1},
      {2, 2, 4, 3, 1}, {2, 2, 4, 2, 0}, {2, 2, 2, 9, 0}, {2, 3, 2, 0, 1}, {1, 4, 4, 4, 0}, {2, 0, 4, 4, 0},
      {3, 1, 4, 4, 0}, {0xFFFFFFFF, 1, 4, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} humans {} players {} winners {}", c.kind, c.humans, c.players, c.winners));
    Lib s;
    s.set_u32(at::tour + 4, c.kind);
    s.set_u32(at::tour + 0x10, c.humans);
    s.set_u8(at::tour + 0x30, c.players);
    // The winner count is byte 13 of the match result. The other bytes hold a non-zero pattern, so
    // reading the wrong one would change the answer.
    s.fill(0x80650000, 16, 0x88);
    s.set_u8(0x80650000 + 13, c.winners);
    EXPECT_EQ(s.run(at::gm_8018F1B0, {0x80650000}), c.replay);
  }
}

// The match start record R and the saved rules of the fixture.
constexpr u32 kR = 0x80680000, kRules = 0x80690000, kPrefs = 0x80690100;

// Gives each callee of the set-up a fixed answer and fills the start record with a pattern, byte i
// being 0xC1 + 7 * i cut to eight bits. A field the function leaves alone can then be predicted: R
// + 12 keeps 0x15 and R + 16 keeps 0x31383F46. The saved rules start as zeros, so a test sets just
// the bytes it is about.
struct Start : Lib {
  Start() {
    answer(at::gmMainLib_GetGameRules, kRules);
    answer(at::gmMainLib_GetGamePrefs, kPrefs);
    answer_float(at::fn_801653E8, 1.25);
    answer_float(at::fn_8016419C, 0.75);
    answer_float(at::fn_801641B4, 1.5);
    answer(at::gmMainLib_8015ED30, 2);
    // The answer has bits set above the low byte. Only bit 0 of it may reach the player record's
    // one-bit rumble field.
    answer(at::gm_RumbleEnabledForPlayer, 0x101);
    answer(at::gm_GetNumCostumesForCKind, 6);
    fill(kR, 312, 0xC1);
    fill(kRules, 16, 0);
    set_u8(kPrefs, 0x9C);
    // The upper half is non-zero on purpose: the record's 16-bit stage keeps just 0x5678, while
    // the preload record must get that shortened value as a full word.
    set_u32(at::tour + 0x28, 0x12345678);
  }
  // Writes the seat fields from + 2 on and leaves bytes 0 and 1 alone, as the start record tests
  // do not look at them.
  void seat(u32 p, u8 type, u8 character, u8 costume, u16 name, u8 level, u8 handicap, u8 random = 0) {
    const u32 t = seat_at(p);
    set_u8(t + 2, type);
    set_u8(t + 3, character);
    set_u8(t + 4, random);
    set_u8(t + 5, costume);
    set_u8(t + 6, level);
    set_u8(t + 7, handicap);
    set_u16(t + 8, name);
  }
  // Player records are 36 bytes each from R + 96. Six of them end at R + 312, which is exactly the
  // length Start fills.
  u32 player(u32 p) const { return kR + 96 + 36 * p; }
};

TEST(TournamentLibMatchSetUp, StartRecordRulesFromTheSavedRules) {
  // The mode goes into the top three bits of byte 0, so 1 gives 0x20 and 2 gives 0x40. The timer
  // is in seconds, 3 minutes being 180, and 0 minutes in modes 0 and 2 becomes 5940, or 99
  // minutes. Mode 1 takes its minutes from rules byte 8 instead. If that is 0, bit 0x02 stays
  // clear and the timer word is not written. Answers 0, 1 and 2 of gmMainLib_8015ED30 give 0xFF,
  // 0x00 and 0xFE at R + 12, and 7 leaves it alone.
  const struct {
    u8 mode, minutes, timed_minutes, b10, b11;
    u32 ed30;
    u8 byte0;   // bits 0-2, 6 and 7 of R
    u32 timer;  // R+16
    u8 byte2_bits;  // bits 16, 18, 20 (0x80, 0x20, 0x08)
    u8 byte3_bits;  // bits 24, 26-29 (0x80, 0x3C)
    u8 r12;
  } cases[] = {
      {0, 0, 0, 1, 1, 0, 0x02, 5940, 0x00, 0x80, 0xFF},
      {0, 3, 9, 0, 0, 1, 0x02, 180, 0x08, 0x00, 0x00},
      {1, 3, 0, 0, 1, 2, 0x20, 0x31383F46, 0x88, 0x00, 0xFE},  // R+16 keeps its default
      {1, 3, 4, 0, 0, 7, 0x22, 240, 0x88, 0x00, 0x15},  // R+12 keeps its default
      {2, 0, 0, 1, 1, 2, 0x42, 5940, 0x00, 0x00, 0xFE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("mode {} minutes {} timed {}", c.mode, c.minutes, c.timed_minutes));
    Start s;
    s.set_u8(kRules + 2, c.mode);
    s.set_u8(kRules + 3, c.minutes);
    s.set_u8(kRules + 6, 0x83);
    s.set_u8(kRules + 8, c.timed_minutes);
    s.set_u8(kRules + 10, c.b10);
    s.set_u8(kRules + 11, c.b11);
    s.answer(at::gmMainLib_8015ED30, c.ed30);
    s.set_u8(kR + 2, 0x7F);  // bit 16 clear, 18 and 20 set
    // All bits start set, so the ones the function clears and the ones it must keep can both be
    // seen.
    s.set_u8(kR + 3, 0xFF);
    s.run(at::gm_801905F0, {kR});
    EXPECT_EQ(s.u8_at(kR) & 0xE3, c.byte0);
    EXPECT_EQ(s.u8_at(kR) & 0x1C, 0xC1 & 0x1C);  // bits 3-5 kept
    EXPECT_EQ(s.u8_at(kR + 8), 0);
    EXPECT_EQ(s.u16_at(kR + 14), 0x5678);
    EXPECT_EQ(s.u32_at(kR + 16), c.timer);
    EXPECT_EQ(s.u8_at(kR + 2) & 0xA8, c.byte2_bits);
    EXPECT_EQ(s.u8_at(kR + 3) & 0xBC, c.byte3_bits);
    EXPECT_EQ(s.u8_at(kR + 3) & 0x43, 0x43);  // bits 25, 30 and 31 kept
    EXPECT_EQ(s.u8_at(kR + 4) & 0x28, 0);
    EXPECT_EQ(s.u8_at(kR + 11), 0x9C);
    EXPECT_EQ(s.u8_at(kR + 12), c.r12);
    EXPECT_EQ(s.u32_at(kR + 24), 0u);
    EXPECT_EQ(s.f32_at(kR + 48), 1.25f);
    EXPECT_EQ(s.f32_at(kR + 52), 1.0f);
    // Rules byte 6 has its top bit set, so this also requires it to be passed zero-extended and
    // not as a negative number.
    EXPECT_EQ(s.calls_to(at::fn_801653E8)[0].arg(3), 0x83u);
    EXPECT_EQ(s.calls_to(at::fn_801640B0)[0].arg(3), kR + 32);
    EXPECT_EQ(s.calls_to(at::gm_SetupRulesDefaults)[0].arg(3), kR);
    EXPECT_EQ(s.calls_to(at::gm_SetupAllPlayerDefaults)[0].arg(3), kR + 96);
  }
}

TEST(TournamentLibMatchSetUp, StartRecordPlayersFromTheSeats) {
  Start s;
  // Only the first two seats take part. Seat 2 is filled with a human's values below, yet its
  // player record must come out with type 3.
  s.set_u8(at::tour + 0x30, 2);
  s.set_u8(kRules + 4, 0x84);
  s.set_u8(kRules + 5, 1);  // handicap on
  s.seat(0, 0, 19, 0x85, 119, 9, 0x86);
  s.seat(1, 1, 3, 2, 120, 0x87, 5);
  s.seat(2, 0, 4, 4, 5, 5, 5);
  s.run(at::gm_801905F0, {kR});
  const u32 p0 = s.player(0), p1 = s.player(1);
  EXPECT_EQ(s.u8_at(p0 + 0), 20);  // select id 19 as a kind
  EXPECT_EQ(s.u8_at(p0 + 1), 0);
  EXPECT_EQ(s.u8_at(p0 + 2), 0x84);
  EXPECT_EQ(s.u8_at(p0 + 3), 0x85);
  EXPECT_EQ(s.u8_at(p0 + 7), 0);
  EXPECT_EQ(s.u8_at(p0 + 9), 255);
  EXPECT_EQ(s.u8_at(p0 + 10), 119);
  EXPECT_EQ(s.u8_at(p0 + 12) & 0x80, 0x80);  // rumble's low bit
  EXPECT_EQ(s.u8_at(p0 + 14), 4);
  EXPECT_EQ(s.u8_at(p0 + 15), 9);
  EXPECT_EQ(s.u16_at(p0 + 18), 0);
  // With the handicap on, the two ratios are the answers of functions called with the seat's
  // handicap byte. With it off both are 1.0 and fn_8016419C is not called, as the next test
  // checks.
  EXPECT_EQ(s.f32_at(p0 + 24), 0.75f);
  EXPECT_EQ(s.f32_at(p0 + 28), 1.5f);
  EXPECT_EQ(s.f32_at(p0 + 32), 1.0f);
  EXPECT_EQ(s.u8_at(p1 + 10), 120);
  EXPECT_EQ(s.u8_at(p1 + 12) & 0x80, 0);  // a CPU never rumbles
  EXPECT_EQ(s.u8_at(p1 + 15), 0x87);
  // Seats past the match's players: no player; records 4 and 5 keep their bytes.
  EXPECT_EQ(s.u8_at(s.player(2) + 1), 3);
  EXPECT_EQ(s.u8_at(s.player(3) + 1), 3);
  // The kind of an absent player is not touched: record 2 starts at R + 168, and 0xC1 + 7 * 168
  // cut to a byte is 0x59, the fill pattern.
  EXPECT_EQ(s.u8_at(s.player(2) + 0), u8(0xC1 + 7 * (96 + 72)));
  EXPECT_TRUE(s.stores_in(s.player(4), 72).empty());
  const auto rumble = s.calls_to(at::gm_RumbleEnabledForPlayer);
  // Rumble is looked up once for each of the two players, the CPU included; its bit is cleared
  // even though the lookup answers 1.
  ASSERT_EQ(rumble.size(), 2u);
  EXPECT_EQ(rumble[0].arg(3), 0u);
  EXPECT_EQ(rumble[0].arg(4), 119u);
  EXPECT_EQ(rumble[1].arg(4), 120u);
  EXPECT_EQ(s.calls_to(at::fn_8016419C)[0].arg(3), 0x86u);
  EXPECT_EQ(s.calls_to(at::fn_801641B4)[1].arg(3), 5u);
  // The preload record: stage, then slot types, kinds and costumes of four players.
  const auto preload = s.calls_to(at::fn_8019EF08);
  ASSERT_EQ(preload.size(), 1u);
  // The preload record lies in the guest function's own stack frame: the stage at + 0, four types
  // from + 4, four kinds from + 20 and four costumes from + 36, 52 bytes in all. The bounds at the
  // end check that it fits between the frame's lowest address and the stack top.
  const u32 l = preload[0].arg(3);
  EXPECT_EQ(s.u32_at(l), 0x5678u);
  EXPECT_EQ(s.u32_at(l + 4), 0u);
  EXPECT_EQ(s.u32_at(l + 8), 1u);
  EXPECT_EQ(s.u32_at(l + 12), 3u);
  EXPECT_EQ(s.u32_at(l + 20), 20u);
  EXPECT_EQ(s.u32_at(l + 36), 0x85u);
  // The absent fourth player still fills its costume entry, with whatever byte its record holds.
  EXPECT_EQ(s.u32_at(l + 48), u32(s.u8_at(s.player(3) + 3)));
  EXPECT_GE(l, testing::kStackTop - 136);
  EXPECT_LE(l + 52, testing::kStackTop);
}

TEST(TournamentLibMatchSetUp, StartRecordWithoutHandicapAndWithARandomCharacter) {
  Start s;
  s.set_u8(at::tour + 0x30, 1);
  for (u32 i = 0; i < 25; ++i) s.set_u8(at::allowed + i, i == 21 || i == 8 ? 1 : 0);
  s.set_u32(at::history, 8);
  s.set_u32(at::history + 4, 2);
  s.set_u32(at::history + 8, 1);
  // The first draw, 8, is allowed but is also the newest in the history, so it is refused. 21 is
  // accepted, and the third answer, 4, is used for the costume.
  s.answers(at::TUL_Randi, {8, 21, 4});
  s.set_u8(kRules + 5, 0);  // handicap off
  s.seat(0, 0, 3, 1, 7, 1, 1, 1);
  s.run(at::gm_801905F0, {kR});
  const u32 p0 = s.player(0);
  EXPECT_EQ(s.u8_at(p0 + 0), 22);  // id 21 as a kind
  EXPECT_EQ(s.u8_at(p0 + 3), 4);
  const auto draws = s.calls_to(at::TUL_Randi);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].arg(3), 25u);
  EXPECT_EQ(draws[1].arg(3), 25u);
  EXPECT_EQ(draws[2].arg(3), 6u);  // the kind's costume count
  EXPECT_EQ(s.calls_to(at::gm_GetNumCostumesForCKind)[0].arg(3), 22u);
  // The two character draws come from one call site, a loop inside gm_801905F0 itself, and the
  // costume draw from a second one. Sites are compared as offsets from the start of the function.
  EXPECT_EQ(s.sites_of(at::gm_801905F0, at::TUL_Randi),
            (std::vector<u32>{s.site(at::gm_801905F0, at::TUL_Randi, 0) - at::gm_801905F0,
                              s.site(at::gm_801905F0, at::TUL_Randi, 0) - at::gm_801905F0,
                              s.site(at::gm_801905F0, at::TUL_Randi, 1) - at::gm_801905F0}));
  // The accepted id is put in front and the older ones move back, so 8, 2, 1 becomes 21, 8, 2.
  EXPECT_EQ(s.u32_at(at::history), 21u);
  EXPECT_EQ(s.u32_at(at::history + 4), 8u);
  EXPECT_EQ(s.f32_at(p0 + 24), 1.0f);
  EXPECT_EQ(s.f32_at(p0 + 28), 1.0f);
  EXPECT_TRUE(s.calls_to(at::fn_8016419C).empty());
  EXPECT_EQ(s.calls_to(at::gmMainLib_GetGameRules).size(), 2u);
  // The rules of the set-up, then the player's handicap step, each from its own site.
  EXPECT_EQ(s.sites_of(at::gm_801905F0, at::gmMainLib_GetGameRules),
            (std::vector<u32>{s.site(at::gm_801905F0, at::gmMainLib_GetGameRules, 0) - at::gm_801905F0,
                              s.site(at::gm_801905F0, at::gmMainLib_GetGameRules, 1) - at::gm_801905F0}));
}

}  // namespace
}  // namespace korv::game::tournament_lib_match_setup_test
