// The tournament library's record, name and match functions checked from
// their contracts: the reset's store order, the names' template look-ups
// per access, the seat copy's order against its player-slot calls, the match
// start record with the shared random draw and the preload record, and the
// draw's history.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tou_lib_check_match_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::entrant_at;
using tournament_lib_testing::kScratch;
using tournament_lib_testing::Lib;
using tournament_lib_testing::node_at;
using tournament_lib_testing::seat_at;
using tournament_lib_testing::slot_at;
using tournament_lib_testing::store;

// Runs one guest function at a time against stubbed callees and compares its stores, calls and
// results with listed values. A test writes guest memory and queues the callees' answers first,
// because the function consumes them as it runs, and afterwards reads back the store list, the
// call log or single fields. Draw extends Lib with the state of the random character draw, and
// Start extends it with the defaults, rules and preload stubs of a match start. Where whole store
// lists are compared, their order is part of the expectation.
TEST(TouLibCheckRecord, ResetWritesEachEntrantFieldInItsOrder) {
  Lib s;
  // The fill starts at 0x41 and adds 7 per byte, so an untouched byte can be recognised from its
  // offset.
  s.fill(at::tour, 1396, 0x41);
  // The last four arguments are wider than their fields, and the stores must show only the low
  // part: 0x1C5 becomes C5 and 0x18123 becomes 8123.
  s.run(at::fn_8018FBE0, {0x80000001, 0xFFFFFFFE, 0x12345678, 0x1C5, 0x2C6, 0x18123, 0x103});
  const auto stores = s.stores_off_stack();
  // Three header words and five stores for each of 64 entrants make 323.
  ASSERT_EQ(stores.size(), 3u + 5u * 64u);
  EXPECT_EQ(stores[0], store(at::tour + 0x00, "80000001"));
  EXPECT_EQ(stores[1], store(at::tour + 0x1C, "FFFFFFFE"));
  EXPECT_EQ(stores[2], store(at::tour + 0x20, "12345678"));
  for (const u32 i : {0u, 1u, 63u}) {
    SCOPED_TRACE(i);
    const u32 e = entrant_at(i);
    // Entrant i's stores begin at 3 + 5 * i, so entrant 63 takes 318 up to the end of the list.
    // The third store is the entrant's own index.
    const std::vector<std::string> expected = {store(e + 0x03, "C5"), store(e + 0x02, "C6"),
                                               store(e + 0x0E, fmt::format("{:02X}", i)),
                                               store(e + 0x0A, "8123"), store(e + 0x01, "03")};
    EXPECT_EQ(std::vector<std::string>(stores.begin() + 3 + 5 * i, stores.begin() + 8 + 5 * i), expected);
  }
  // Bytes the reset leaves alone.
  EXPECT_EQ(s.u8_at(entrant_at(7) + 0x00), u8(0x41 + 7 * (0x36 + 18 * 7)));
  EXPECT_EQ(s.u8_at(entrant_at(7) + 0x04), u8(0x41 + 7 * (0x36 + 18 * 7 + 4)));
}

// The language is asked again for every byte of a numbered name and for the
// string handed on, so a language answer that changes between the look-ups
// splits the accesses between the templates.
TEST(TouLibCheckNames, DrawnNameAsksTheLanguageAtEachAccess) {
  constexpr u32 kJpA = kScratch + 0x100, kUsA = kScratch + 0x140, kJpB = kScratch + 0x180, kUsB = kScratch + 0x1C0;
  Lib s;
  // The pointers are ordered Japanese A, US A, Japanese B, US B, so the language chooses within a
  // pair.
  s.set_u32(at::draw_templates + 0, kJpA);
  s.set_u32(at::draw_templates + 4, kUsA);
  s.set_u32(at::draw_templates + 8, kJpB);
  s.set_u32(at::draw_templates + 12, kUsB);
  // Each entry holds a value built from its index, so the draw call's first argument reveals which
  // entry was used.
  for (u32 k = 0; k < 8; ++k) s.set_u32(at::tour + 0x518 + 4 * k, 0x80650000 + 0x10 * k);
  for (const u32 t : {kJpA, kUsA, kJpB, kUsB}) s.fill(t, 16, 0x61);
  s.answers(at::lbLang_IsSavedLanguageUS, {1, 0, 1, 0, 1});
  // Id 812 is number 12 of the range starting at 800, hence the digits 0x31 and 0x32 and a
  // terminator at bytes 7 to 9. Type 1 does not move a numbered A name off entry k0.
  s.run(at::fn_8018ECA8, {812, 1, 3, 5}, {12.25, -7.5});
  // Byte 7 to the US template, byte 8 to the Japanese one, byte 9 to the US
  // one, and the string from the Japanese one.
  EXPECT_EQ(s.stores_off_stack(), (std::vector<std::string>{store(kUsA + 7, "31"), store(kJpA + 8, "32"),
                                                            store(kUsA + 9, "00")}));
  const auto draw = s.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(draw.size(), 1u);
  EXPECT_EQ(draw[0].arg(3), 0x80650030u);  // entry k0 = 3
  EXPECT_EQ(draw[0].arg(4), kJpA);
  EXPECT_EQ(draw[0].farg(1), 12.25);
  EXPECT_EQ(draw[0].farg(2), -7.5);
}

TEST(TouLibCheckNames, DrawnNameChoosesStringAndEntry) {
  constexpr u32 kUsA = kScratch + 0x140, kUsB = kScratch + 0x1C0, kSaved = kScratch + 0x300;
  // The run below passes k0 = 1 and k1 = 6, so the entry column shows which was taken. A
  // saved-name id is cut to its low byte: 850 is 0x352 and gives 0x52, 999 is 0x3E7 and gives
  // 0xE7.
  const struct {
    u32 id, type;
    bool drawn;
    u32 entry, string, name_index;  // name_index: the GetNameText argument, or ~0
  } cases[] = {
      {850, 255, true, 1, kSaved, 0x52},        // 255 takes the saved name whatever the id
      {999, 255, true, 1, kSaved, 0xE7},        // also for "no name"
      {3, 0, true, 1, kSaved, 3},               // human: entry k0
      {3, 1, true, 6, kSaved, 3},               // CPU: entry k1
      {3, 3, false, 0, 0, ~0u},                 // no slot: nothing
      {0xFFFFFF85, 0, true, 1, kSaved, 0x85},   // a negative id is a saved name
      {900, 0, true, 6, kUsB, ~0u},             // numbered B: entry k1 whatever the type
      {998, 3, true, 6, kUsB, ~0u},
      {800, 1, true, 1, kUsA, ~0u},             // numbered A: entry k0 whatever the type
      {999, 0, false, 0, 0, ~0u}, {1000, 1, false, 0, 0, ~0u}, {5000, 0, false, 0, 0, ~0u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.id, c.type));
    Lib s;
    s.set_u32(at::draw_templates + 4, kUsA);
    s.set_u32(at::draw_templates + 12, kUsB);
    for (u32 k = 0; k < 8; ++k) s.set_u32(at::tour + 0x518 + 4 * k, 0x80650000 + 0x10 * k);
    // With US as the constant answer, only the two US templates need an address.
    s.answer(at::lbLang_IsSavedLanguageUS, 1);
    s.answer(at::GetNameText, kSaved);
    s.run(at::fn_8018ECA8, {c.id, c.type, 1, 6}, {1.0, 2.0});
    const auto draw = s.calls_to(at::TUL_SisLib_803A6B98);
    ASSERT_EQ(draw.size(), c.drawn ? 1u : 0u);
    const auto names = s.calls_to(at::GetNameText);
    // The ~0u rows also demand that GetNameText is not called at all.
    ASSERT_EQ(names.size(), c.name_index == ~0u ? 0u : 1u);
    if (c.name_index != ~0u) {
      EXPECT_EQ(names[0].arg(3), c.name_index);
    }
    if (c.drawn) {
      EXPECT_EQ(draw[0].arg(3), 0x80650000 + 0x10 * c.entry);
      EXPECT_EQ(draw[0].arg(4), c.string);
    }
  }
}

// The copy fetches both templates once, before any digit is written.
TEST(TouLibCheckNames, CopiedNameTakesBothTemplatesFirst) {
  constexpr u32 kJpA = kScratch + 0x100, kUsA = kScratch + 0x140, kJpB = kScratch + 0x180, kUsB = kScratch + 0x1C0;
  // Id 1005 is 105 past 900, and its tens digit is stored as 0x30 + 10 = 0x3A, not as two digits.
  // Id 805 has no tens digit, so its terminator comes one byte earlier.
  const struct {
    u32 id;
    std::vector<std::string> stores;  // without strcpy's
    u32 string;
  } cases[] = {
      {805, {store(kUsA + 7, "35"), store(kUsA + 8, "00")}, kUsA},
      {905, {store(kJpB + 7, "35"), store(kJpB + 8, "00")}, kJpB},
      {1005, {store(kJpB + 7, "3A"), store(kJpB + 8, "35"), store(kJpB + 9, "00")}, kJpB},
      {899, {store(kUsA + 7, "39"), store(kUsA + 8, "39"), store(kUsA + 9, "00")}, kUsA},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Lib s;
    s.set_u32(at::copy_templates + 0, kJpA);
    s.set_u32(at::copy_templates + 4, kUsA);
    s.set_u32(at::copy_templates + 8, kJpB);
    s.set_u32(at::copy_templates + 12, kUsB);
    // The first answer settles the A pair and the second the B pair. The call count below requires
    // the remaining two to stay unused.
    s.answers(at::lbLang_IsSavedLanguageUS, {1, 0, 1, 1});  // A in US, B in Japanese
    s.run(at::fn_8018F00C, {kScratch + 0x400, c.id});
    EXPECT_EQ(s.calls_to(at::lbLang_IsSavedLanguageUS).size(), 2u);
    EXPECT_EQ(s.stores_off_stack(), c.stores);
    const auto copy = s.calls_to(at::strcpy);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].arg(3), kScratch + 0x400);
    EXPECT_EQ(copy[0].arg(4), c.string);
  }
}

TEST(TouLibCheckChoices, GridSearchComparesTheWholeArgument) {
  Lib s;
  for (u32 p = 0; p < 25; ++p) s.set_u8(at::grid + p, u8(0x60 + p));
  // Cells 4 and 17 both hold 0x90 and the search must return the first. The 7 in cell 24 shows
  // that the scan reaches the last cell.
  s.set_u8(at::grid + 4, 0x90);
  s.set_u8(at::grid + 17, 0x90);
  s.set_u8(at::grid + 24, 0x07);
  EXPECT_EQ(s.run(at::fn_8018F310, {0x90}), 4u);
  EXPECT_EQ(s.run(at::fn_8018F310, {0xFFFFFF90}), 0xFFFFFFFFu);  // no sign extension of the byte
  EXPECT_EQ(s.run(at::fn_8018F310, {0x107}), 0xFFFFFFFFu);       // nor truncation of the kind
  EXPECT_EQ(s.run(at::fn_8018F310, {7}), 24u);
  // The opposite look-up, from cell to kind, returns the byte zero-extended.
  EXPECT_EQ(s.run(at::fn_8018F3BC, {17}), 0x90u);
}

// Sets up the 25 allowed bytes, the three history words with the newest first, and the queued
// random answers. The history vector must have three entries, since each is read by index.
struct Draw : Lib {
  std::vector<u32> randi_ranges;
  Draw(std::vector<u8> allowed_ids, std::vector<u32> history, std::vector<u32> draws) {
    for (u32 id = 0; id < 25; ++id) set_u8(at::allowed + id, 0);
    // Allowed is written as 0x80, so the guest has to treat any non-zero byte as allowed, not just
    // 1.
    for (const u8 id : allowed_ids) set_u8(at::allowed + id, 0x80);
    for (u32 i = 0; i < 3; ++i) set_u32(at::history + 4 * i, history[i]);
    answers(at::TUL_Randi, std::move(draws));
  }
  std::vector<u32> history() { return {u32_at(at::history), u32_at(at::history + 4), u32_at(at::history + 8)}; }
};

TEST(TouLibCheckChoices, RandomCharacterDrawsUntilAnAllowedFreshId) {
  // Of the answers, 12, 9 and 3 are refused as recent and 5 and 24 as not allowed, so the sixth,
  // 7, is taken.
  Draw d({3, 7, 9, 12, 20}, {3, 9, 12}, {12, 5, 9, 24, 3, 7});
  EXPECT_EQ(d.run(at::fn_8018F410), 7u);
  const auto draws = d.calls_to(at::TUL_Randi);
  ASSERT_EQ(draws.size(), 6u);
  for (const auto& c : draws) EXPECT_EQ(c.arg(3), 25u);
  // The drawn 7 goes in front, 3 and 9 move back, and 12 drops out.
  EXPECT_EQ(d.history(), (std::vector<u32>{7, 3, 9}));
}

// With every allowed id among the last three the guest's loop never ends;
// the draw still has to come back with an id that may be drawn.
TEST(TouLibCheckChoices, RandomCharacterEndsWhenOnlyRecentIdsAreAllowed) {
  // Both allowed ids are in the history, so no draw can be fresh. Either id is accepted, but the
  // newest history entry must be the one returned.
  Draw d({4, 11}, {11, 4, 2}, {4, 11, 0, 24, 13});
  const u32 id = d.run(at::fn_8018F410);
  EXPECT_TRUE(id == 4 || id == 11) << id;
  EXPECT_EQ(d.u32_at(at::history), id);
}

// No id may be drawn at all: the draw still ends, taking none of them.
TEST(TouLibCheckChoices, RandomCharacterEndsWithNothingAllowed) {
  Draw d({}, {1, 2, 3}, {4, 5, 6, 7, 8});
  // The result goes unchecked: getting past this line shows that the draw ended, and the call log
  // shows that it tried.
  d.run(at::fn_8018F410);
  EXPECT_FALSE(d.calls_to(at::TUL_Randi).empty());
}

TEST(TouLibCheckSeats, NoPendingMatchWritesNoSeatAndNoHighlight) {
  Lib s;
  s.fill(at::layout_arrays, 12 + 1396, 0x05);  // what a node past the table would read
  s.set_u8(at::tour + 0x33, 5);
  // Both functions share one Lib. The second still sees the prepared memory, because the first is
  // required to store nothing.
  for (const u32 fn : {at::fn_8018FA24, at::fn_8018F888}) {
    s.run(fn);
    EXPECT_TRUE(s.stores_off_stack().empty()) << std::hex << fn;
    EXPECT_TRUE(s.f.calls().empty()) << std::hex << fn;
  }
}

// Supplies what a match start reads and calls. The record at kR is 96 bytes of rules followed by
// six players of 36 bytes. The preload stub keeps a pointer to this object, so a Start must stay
// where it was constructed.
struct Start : Lib {
  static constexpr u32 kRules = kScratch + 0x100, kPrefs = kScratch + 0x200, kR = kScratch + 0x1000;
  std::vector<u8> preload;  // fn_8019EF08's record as it was called
  Start() {
    answer(at::gmMainLib_GetGameRules, kRules);
    answer(at::gmMainLib_GetGamePrefs, kPrefs);
    answer_float(at::fn_801653E8, 0.75);
    answer_float(at::fn_8016419C, 1.25);
    answer_float(at::fn_801641B4, 0.625);
    // All bits are set, so any bit the start clears becomes visible. Bytes 12 and 16 onward get
    // their own values, which show whether the start left them alone.
    f.stub(at::gm_SetupRulesDefaults, [](rt::Cpu& c) {
      for (u32 k = 0; k < 96; ++k) rt::write8(c, c.regs.gpr[3] + k, 0xFF);
      rt::write8(c, c.regs.gpr[3] + 12, 0x77);
      rt::write32(c, c.regs.gpr[3] + 16, 0x11223344);
    });
    // 0x6E marks fields the start does not write. Its top bit is clear, so switching rumble on is
    // visible as 0xEE.
    f.stub(at::gm_SetupAllPlayerDefaults, [](rt::Cpu& c) {
      for (u32 k = 0; k < 6 * 36; ++k) rt::write8(c, c.regs.gpr[3] + k, 0x6E);
    });
    // The 52 bytes are copied during the call, as the caller may reuse that memory afterwards.
    // They are one word and three groups of four words, 4 + 3 * 16.
    f.stub(at::fn_8019EF08, [this](rt::Cpu& c) {
      preload.clear();
      for (u32 k = 0; k < 52; ++k) preload.push_back(rt::read8(c, c.regs.gpr[3] + k));
    });
    answer(at::gm_RumbleEnabledForPlayer, 0x101);
    answer(at::gm_GetNumCostumesForCKind, 6);
    answer(at::gmMainLib_8015ED30, 2);
    set_u8(kPrefs, 0x9C);
    set_u8(kRules + 2, 1);
    set_u8(kRules + 4, 0xB4);
    set_u8(kRules + 5, 1);
    set_u8(kRules + 8, 3);
    // The upper half has to disappear: the preload record and the match record both expect 0x8123.
    set_u32(at::tour + 0x28, 0x00018123);
  }
  // Joins four bytes in big-endian order. The casts come before the shifts because a byte promotes
  // to int, where 0x80 << 24 does not fit.
  u32 word(const std::vector<u8>& b, u32 at) {
    return u32(b[at]) << 24 | u32(b[at + 1]) << 16 | u32(b[at + 2]) << 8 | b[at + 3];
  }
};

// Seat 0 keeps its character, seat 1 draws one through the shared history;
// players beyond the match get no player and the preload record shows them.
TEST(TouLibCheckStart, PlayersFromTheSeatsWithTheSharedDraw) {
  Start s;
  for (u32 id = 0; id < 25; ++id) s.set_u8(at::allowed + id, id == 22 || id == 3 ? 1 : 0);
  for (u32 i = 0; i < 3; ++i) s.set_u32(at::history + 4 * i, std::vector<u32>{3, 9, 12}[i]);
  // With history 3, 9, 12, the draw refuses 3 as recent and 5 as not allowed, then takes 22. The
  // last answer, 4, serves the costume draw.
  s.answers(at::TUL_Randi, {3, 5, 22, 4});
  s.set_u8(at::tour + 0x30, 2);
  const u32 t0 = seat_at(0), t1 = seat_at(1);
  // Byte 4 of a seat separates the two cases: 0 keeps the character in byte 3, while 1 draws one,
  // so seat 1's own 2 does not reach the record.
  s.set_u8(t0 + 2, 0), s.set_u8(t0 + 3, 19), s.set_u8(t0 + 4, 0), s.set_u8(t0 + 5, 0x84);
  s.set_u8(t0 + 6, 0x87), s.set_u8(t0 + 7, 0x8A), s.set_u16(t0 + 8, 119);
  s.set_u8(t1 + 2, 1), s.set_u8(t1 + 3, 2), s.set_u8(t1 + 4, 1), s.set_u8(t1 + 5, 1);
  // The low byte of 0x8077 is 0x77 = 119, so cutting to a byte before applying the limit would
  // give 119. Expecting 120 requires the whole halfword to be compared.
  s.set_u8(t1 + 6, 9), s.set_u8(t1 + 7, 3), s.set_u16(t1 + 8, 0x8077);
  s.run(at::gm_801905F0, {Start::kR});

  const u32 p0 = Start::kR + 96, p1 = p0 + 36;
  EXPECT_EQ(s.u8_at(p0 + 0), 20);  // select id 19 as a kind
  EXPECT_EQ(s.u8_at(p0 + 3), 0x84);
  EXPECT_EQ(s.u8_at(p0 + 10), 119);
  EXPECT_EQ(s.u8_at(p1 + 0), 23);  // drawn 22
  EXPECT_EQ(s.u8_at(p1 + 3), 4);
  EXPECT_EQ(s.u8_at(p1 + 10), 120);  // 0x8077 is above 119
  EXPECT_EQ(s.u32_at(at::history), 22u);
  EXPECT_EQ(s.u32_at(at::history + 4), 3u);
  EXPECT_EQ(s.u32_at(at::history + 8), 9u);
  const auto randi = s.calls_to(at::TUL_Randi);
  ASSERT_EQ(randi.size(), 4u);
  EXPECT_EQ(randi[2].arg(3), 25u);
  EXPECT_EQ(randi[3].arg(3), 6u);
  // The return address tells the call sites apart: the character loop uses the first TUL_Randi
  // call and the costume draw the second.
  EXPECT_EQ(randi[0].lr, s.site(at::gm_801905F0, at::TUL_Randi, 0));
  EXPECT_EQ(randi[3].lr, s.site(at::gm_801905F0, at::TUL_Randi, 1));
  // The count is asked only for the seat that draws, and by kind 23 rather than select id 22.
  ASSERT_EQ(s.calls_to(at::gm_GetNumCostumesForCKind).size(), 1u);
  EXPECT_EQ(s.calls_to(at::gm_GetNumCostumesForCKind)[0].arg(3), 23u);

  for (const u32 p : {p0, p1}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(s.f32_at(p + 32), 1.0f);
    EXPECT_EQ(s.u8_at(p + 2), 0xB4);
    EXPECT_EQ(s.u8_at(p + 7), 0);
    EXPECT_EQ(s.u8_at(p + 9), 255);
    EXPECT_EQ(s.u8_at(p + 14), 4);
    EXPECT_EQ(s.u16_at(p + 18), 0);
    EXPECT_EQ(s.f32_at(p + 24), 1.25f);
    EXPECT_EQ(s.f32_at(p + 28), 0.625f);
  }
  EXPECT_EQ(s.u8_at(p0 + 1), 0);
  EXPECT_EQ(s.u8_at(p1 + 1), 1);
  EXPECT_EQ(s.u8_at(p0 + 12), 0xEE);  // rumble on for the human
  EXPECT_EQ(s.u8_at(p1 + 12), 0x6E);  // never for a CPU
  EXPECT_EQ(s.u8_at(p0 + 15), 0x87);
  EXPECT_EQ(s.u8_at(p1 + 15), 9);
  // Rumble is asked for both players, although the CPU's byte stays as it was. The second argument
  // is the limited value stored at +10.
  const auto rumble = s.calls_to(at::gm_RumbleEnabledForPlayer);
  ASSERT_EQ(rumble.size(), 2u);
  EXPECT_EQ(rumble[0].arg(3), 0u);
  EXPECT_EQ(rumble[0].arg(4), 119u);
  EXPECT_EQ(rumble[1].arg(3), 1u);
  EXPECT_EQ(rumble[1].arg(4), 120u);
  const auto ratio = s.calls_to(at::fn_8016419C);
  ASSERT_EQ(ratio.size(), 2u);
  EXPECT_EQ(ratio[0].arg(3), 0x8Au);
  EXPECT_EQ(ratio[1].arg(3), 3u);
  // Players 2 and 3 have just their type set to 3, and players 4 and 5 keep every checked default,
  // so type clearing stops after four.
  for (u32 p = 2; p < 6; ++p) {
    SCOPED_TRACE(p);
    const u32 rec = Start::kR + 96 + 36 * p;
    EXPECT_EQ(s.u8_at(rec + 0), 0x6E);
    EXPECT_EQ(s.u8_at(rec + 1), p < 4 ? 3 : 0x6E);
    EXPECT_EQ(s.u32_at(rec + 32), 0x6E6E6E6Eu);
  }

  ASSERT_EQ(s.preload.size(), 52u);
  EXPECT_EQ(s.word(s.preload, 0), 0x8123u);  // the stage halfword, zero-extended
  // The groups start at 4, 20 and 36. Absent players pass on the default 0x6E, and bytes are
  // widened without sign, so 0x84 stays 0x84.
  const u32 types[4] = {0, 1, 3, 3}, kinds[4] = {20, 23, 0x6E, 0x6E}, costumes[4] = {0x84, 4, 0x6E, 0x6E};
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.word(s.preload, 4 + 4 * i), types[i]);
    EXPECT_EQ(s.word(s.preload, 20 + 4 * i), kinds[i]);
    EXPECT_EQ(s.word(s.preload, 36 + 4 * i), costumes[i]);
  }
  EXPECT_EQ(s.u16_at(Start::kR + 14), 0x8123);
}

TEST(TouLibCheckStart, RulesBitsAndTime) {
  // Mode 1 takes its minutes from rules byte 8, 3 * 60 = 180, and the other rows from byte 3, 4 *
  // 60 = 240. Zero gives 99 * 60 = 5940 in mode 0 but no limit in mode 1. Byte 0 of the record
  // holds the mode in its top three bits, as 0x5E >> 5 = 2, and has 0x02 set in the rows with a
  // time.
  const struct {
    u8 mode, minutes3, minutes8, byte10, byte11;
    u32 v;
    u8 byte0, byte2, byte3, byte4;
    u32 time;
    u8 r12;
  } cases[] = {
      // mode 1 with no minutes: no time limit, R+16 as the defaults left it
      {1, 7, 0, 0, 1, 0, 0x3C, 0xDF, 0x43, 0xD7, 0x11223344, 255},
      {1, 7, 3, 4, 1, 2, 0x3E, 0xD7, 0x43, 0xD7, 180, 254},
      {0, 0, 9, 0, 1, 1, 0x1E, 0xDF, 0xC3, 0xD7, 5940, 0},
      {2, 4, 9, 0, 1, 3, 0x5E, 0xDF, 0x43, 0xD7, 240, 0x77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("mode {} v {}", c.mode, c.v));
    Start s;
    s.set_u8(Start::kRules + 2, c.mode);
    s.set_u8(Start::kRules + 3, c.minutes3);
    s.set_u8(Start::kRules + 8, c.minutes8);
    s.set_u8(Start::kRules + 10, c.byte10);
    s.set_u8(Start::kRules + 11, c.byte11);
    s.answer(at::gmMainLib_8015ED30, c.v);
    // A match of zero players keeps the seats out of this test.
    s.set_u8(at::tour + 0x30, 0);
    s.run(at::gm_801905F0, {Start::kR});
    EXPECT_EQ(s.u8_at(Start::kR + 0), c.byte0);
    EXPECT_EQ(s.u8_at(Start::kR + 1), 0xFF);
    EXPECT_EQ(s.u8_at(Start::kR + 2), c.byte2);
    EXPECT_EQ(s.u8_at(Start::kR + 3), c.byte3);
    EXPECT_EQ(s.u8_at(Start::kR + 4), c.byte4);
    EXPECT_EQ(s.u8_at(Start::kR + 8), 0);
    EXPECT_EQ(s.u8_at(Start::kR + 11), 0x9C);
    EXPECT_EQ(s.u8_at(Start::kR + 12), c.r12);
    EXPECT_EQ(s.u32_at(Start::kR + 16), c.time);
    EXPECT_EQ(s.u32_at(Start::kR + 24), 0u);
    EXPECT_EQ(s.f32_at(Start::kR + 48), 0.75f);
    EXPECT_EQ(s.f32_at(Start::kR + 52), 1.0f);
    ASSERT_EQ(s.calls_to(at::fn_801640B0).size(), 1u);
    EXPECT_EQ(s.calls_to(at::fn_801640B0)[0].arg(3), Start::kR + 32);
  }
}

// The seat copy writes each seat in its order, setting the player slot's
// character after the seat's character and before its slot type.
TEST(TouLibCheckSeats, SeatStoresInOrderAroundThePlayerSlotCalls) {
  Lib s;
  s.set_u8(node_at(2) + 1, 1);
  s.set_u8(node_at(0) + 1, 0);
  std::vector<std::string> seen;
  // The stub reads the seat while the call is in progress, so it finds the new character at +3 but
  // still the fill at +2, 0x55 + 2 * 7 = 0x63.
  s.f.stub(at::Player_SetPlayerCharacter, [&seen](rt::Cpu& c) {
    const u32 t = seat_at(c.regs.gpr[3]);
    seen.push_back(fmt::format("char {} {:02X} {:02X}", c.regs.gpr[4], rt::read8(c, t + 3), rt::read8(c, t + 2)));
  });
  for (u32 p = 0; p < 4; ++p) {
    const u32 sl = slot_at(2, p);
    s.set_u8(sl + 0x04, u8(0x80 + p));
    // The player slot receives converted kinds, 29 as 5, 0x90 as 145, 18 as 18 and 24 as 25, while
    // the seat keeps the unconverted id.
    s.set_u8(sl + 0x21, std::vector<u8>{29, 0x90, 18, 24}[p]);
    // Slot 2's type 3 means no player, so the final count is 3 although all four seats are
    // written.
    s.set_u8(sl + 0x22, std::vector<u8>{1, 0, 3, 0}[p]);
    s.set_u8(sl + 0x23, u8(0xC0 + p));
    s.set_u8(sl + 0x24, u8(60 + p));
    s.set_u8(sl + 0x25, u8(0xA0 + p));
    s.set_u8(sl + 0x26, u8(0xB0 + p));
    // Slot byte 0x24 names entrants 60 to 63, whose halfword at 0xA goes to the seat's +8. Seat 1
    // therefore gets 0x3D and 0x8401.
    s.set_u16(entrant_at(60 + p) + 0xA, u16(0x8400 + p));
    s.fill(seat_at(p), 10, 0x55);
  }
  s.run(at::fn_8018FA24);
  EXPECT_EQ(seen, (std::vector<std::string>{"char 5 1D 63", "char 145 90 63", "char 18 12 63", "char 25 18 63"}));
  const u32 t = seat_at(1);
  const auto stores = s.stores_off_stack();
  // Nine stores for each of four seats, plus the count, make 37. Seat 1 has indices 9 to 17, and
  // its +6 byte is stored twice with the same value.
  ASSERT_EQ(stores.size(), 37u);
  EXPECT_EQ(std::vector<std::string>(stores.begin() + 9, stores.begin() + 18),
            (std::vector<std::string>{store(t + 0, "81"), store(t + 1, "3D"), store(t + 8, "8401"),
                                      store(t + 6, "A1"), store(t + 7, "B1"), store(t + 3, "90"), store(t + 2, "00"),
                                      store(t + 5, "C1"), store(t + 6, "A1")}));
  EXPECT_EQ(stores.back(), store(at::tour + 0x30, "03"));
}

TEST(TouLibCheckSeats, UsedSlotCountStoresEachUsedSlot) {
  Lib s;
  s.set_u8(node_at(6) + 0, 1);
  s.set_u8(node_at(6) + 1, 1);
  // Types 0 and 0x81 count as used and 3 does not, so slots 0 and 2 are the used ones, matching
  // the two stored words.
  for (u32 j = 0; j < 4; ++j) s.set_u8(slot_at(6, j) + 0x22, std::vector<u8>{0, 3, 0x81, 3}[j]);
  EXPECT_EQ(s.run(at::fn_8018F508, {kScratch}), 2u);
  EXPECT_EQ(s.stores_off_stack(), (std::vector<std::string>{store(kScratch, "00000000"),
                                                            store(kScratch, "00000002")}));
  // A null pointer drops the stores but not the count. The list checked next covers the latest run
  // only, or the two earlier stores would still be in it.
  EXPECT_EQ(s.run(at::fn_8018F508, {0}), 2u);
  EXPECT_TRUE(s.stores_off_stack().empty());
  // Node 6 is still pending here, yet clearing its byte 0 alone turns the result into -1.
  s.set_u8(node_at(6) + 0, 0);
  EXPECT_EQ(s.run(at::fn_8018F508, {kScratch}), 0xFFFFFFFFu);
  s.set_u8(node_at(6) + 1, 0);  // none pending: no node to count
  s.fill(at::layout_arrays, 12, 0x80);
  EXPECT_EQ(s.run(at::fn_8018F508, {kScratch}), 0xFFFFFFFFu);
  EXPECT_TRUE(s.stores_off_stack().empty());
}

TEST(TouLibCheckTie, SuddenDeathRule) {
  // For kind 1 with two or more humans, the result is 1 exactly in the rows where winners exceed
  // humans: 3 against 2 gives 1, 2 against 2 gives 0. For kind 2 with pim - humans = 2, it changes
  // between two and three winners. Kinds 3 and 0xFFFFFFFF give 0.
  const struct {
    u32 kind, humans;
    u8 pim, winners, result;
  } cases[] = {
      {0, 7, 2, 2, 1}, {1, 1, 2, 0, 1}, {1, 2, 3, 3, 1}, {1, 2, 3, 2, 0}, {1, 2, 4, 3, 1}, {1, 2, 4, 2, 0},
      {1, 2, 2, 2, 0}, {1, 3, 4, 4, 1}, {1, 3, 4, 3, 0}, {2, 1, 3, 3, 1}, {2, 1, 3, 2, 0}, {2, 2, 3, 0, 1},
      {2, 2, 4, 3, 1}, {2, 2, 4, 2, 0}, {2, 2, 2, 2, 0}, {2, 3, 2, 0, 1}, {1, 4, 4, 4, 0}, {2, 0, 2, 2, 0},
      {3, 1, 2, 2, 0}, {0xFFFFFFFF, 1, 2, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("kind {} humans {} pim {} w {}", c.kind, c.humans, c.pim, c.winners));
    Lib s;
    s.set_u32(at::tour + 4, c.kind);
    s.set_u32(at::tour + 0x10, c.humans);
    s.set_u8(at::tour + 0x30, c.pim);
    s.set_u8(kScratch + 13, c.winners);
    EXPECT_EQ(s.run(at::gm_8018F1B0, {kScratch}), c.result);
  }
}

}  // namespace
}  // namespace korv::game::tou_lib_check_match_test
