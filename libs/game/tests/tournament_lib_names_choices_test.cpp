// Entrant names (saved names, numbered names written into the language's
// template, none) drawn into the tournament's texts or copied, and the
// character and stage choices: the grid lookups, the random character that
// avoids the last three drawn, the checked random stage.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "tournament_lib_fixture.h"

namespace korv::game::tournament_lib_names_choices_test {
namespace {

namespace at = tournament_lib_testing::at;
using tournament_lib_testing::Lib;
using tournament_lib_testing::store;

// Templates and texts of the fixture: the four templates of each function
// and the saved name GetNameText answers.
constexpr u32 kDrawA[2] = {0x80640000, 0x80640040}, kDrawB[2] = {0x80640080, 0x806400C0};
// Index 1 is the template used when the saved language is US and index 0 the one for other
// languages. A serves the ids from 800 and B those from 900.
constexpr u32 kCopyA[2] = {0x80640100, 0x80640140}, kCopyB[2] = {0x80640180, 0x806401C0};
constexpr u32 kSavedName = 0x80640200;
constexpr u32 kBuffer = 0x80640300;

// Builds the pointer tables the functions look up: for each function two A templates followed by
// two B templates, and eight text entries 0x100 bytes apart. Every template is filled, so the
// digits and the end byte show up as stores into existing text.
struct Names : Lib {
  explicit Names(bool us) {
    for (u32 l = 0; l < 2; ++l) {
      set_u32(at::draw_templates + 4 * l, kDrawA[l]);
      set_u32(at::draw_templates + 8 + 4 * l, kDrawB[l]);
      set_u32(at::copy_templates + 4 * l, kCopyA[l]);
      set_u32(at::copy_templates + 8 + 4 * l, kCopyB[l]);
      for (u32 t : {kDrawA[l], kDrawB[l], kCopyA[l], kCopyB[l]}) fill(t, 16, 0x61);
    }
    // A "yes" of 0x100 has an empty low byte, so the answer must be tested as a whole word; a test
    // of the low byte alone would pick the wrong language.
    answer(at::lbLang_IsSavedLanguageUS, us ? 0x100 : 0);
    answer(at::GetNameText, kSavedName);
    for (u32 k = 0; k < 8; ++k) set_u32(at::tour + 0x518 + 4 * k, 0x80660000 + 0x100 * k);
  }
};

TEST(TournamentLibNames, CopiedNumberedNamesWriteTheirDigitsIntoTheLanguagesTemplate) {
  // The number is the id minus 800 or 900, written from byte 7 of the template and ended with a
  // zero byte: 805 gives "5", 812 gives "12" and 900 gives "0". There is no hundreds digit, so
  // 1005, number 105, has ten as its tens digit and stores 0x30 + 10 = 0x3A before the "5".
  const struct {
    u32 id;
    bool us;
    u32 text;
    std::vector<std::string> stores;
  } cases[] = {
      {805, true, kCopyA[1], {store(kCopyA[1] + 7, "35"), store(kCopyA[1] + 8, "00")}},
      {812, true, kCopyA[1], {store(kCopyA[1] + 7, "31"), store(kCopyA[1] + 8, "32"), store(kCopyA[1] + 9, "00")}},
      {812, false, kCopyA[0], {store(kCopyA[0] + 7, "31"), store(kCopyA[0] + 8, "32"), store(kCopyA[0] + 9, "00")}},
      {900, true, kCopyB[1], {store(kCopyB[1] + 7, "30"), store(kCopyB[1] + 8, "00")}},
      {1005, false, kCopyB[0], {store(kCopyB[0] + 7, "3A"), store(kCopyB[0] + 8, "35"), store(kCopyB[0] + 9, "00")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} us {}", c.id, c.us));
    Names s(c.us);
    s.run(at::fn_8018F00C, {kBuffer, c.id});
    EXPECT_EQ(s.stores_off_stack(), c.stores);
    const auto copy = s.calls_to(at::strcpy);
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].arg(3), kBuffer);
    EXPECT_EQ(copy[0].arg(4), c.text);
    EXPECT_TRUE(s.calls_to(at::GetNameText).empty());
  }
}

TEST(TournamentLibNames, CopiedSavedNameAndNoName) {
  Names s(true);
  s.run(at::fn_8018F00C, {kBuffer, 0x2F5});  // 757: a saved name, its low byte asked
  ASSERT_EQ(s.calls_to(at::GetNameText).size(), 1u);
  EXPECT_EQ(s.calls_to(at::GetNameText)[0].arg(3), 0xF5u);
  EXPECT_EQ(s.calls_to(at::strcpy)[0].arg(4), kSavedName);
  EXPECT_TRUE(s.stores_off_stack().empty());
  // Id 999 means no name: nothing is copied, so the caller's buffer keeps its old contents.
  s.run(at::fn_8018F00C, {kBuffer, 999});
  EXPECT_TRUE(s.calls_to(at::strcpy).empty());
  EXPECT_TRUE(s.stores_off_stack().empty());
}

TEST(TournamentLibNames, DrawnNamesGoToTheirTextEntry) {
  // The caller passes two text entries, 1 and 2. A saved name goes to the first for type 0, to the
  // second for type 1 and nowhere for type 3. Numbered names choose by template instead, A the
  // first and B the second. Type 255 looks up any id as a saved name by its low byte: 850 is
  // 0x352, so 0x52 is asked for, and even 999 is drawn.
  const struct {
    const char* what;
    u32 id, type;
    u32 string;  // 0: nothing drawn
    u32 entry;
    u32 saved;  // GetNameText's argument, or none
  } cases[] = {
      {"saved, human", 3, 0, kSavedName, 1, 3},
      {"saved, CPU", 3, 1, kSavedName, 2, 3},
      {"saved, no slot", 3, 3, 0, 0, 0},
      {"any text, numbered id", 850, 255, kSavedName, 1, 0x52},
      {"any text, none", 999, 255, kSavedName, 1, 0xE7},
      {"numbered A", 807, 1, kDrawA[1], 1, 0},
      {"numbered B, slot type ignored", 900, 0, kDrawB[1], 2, 0},
      {"none", 999, 0, 0, 0, 0},
      {"past none", 1000, 1, 0, 0, 0},
      {"far past none", 5000, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Names s(true);
    s.run(at::fn_8018ECA8, {c.id, c.type, 1, 2}, {12.25, -7.5});
    const auto draws = s.calls_to(at::TUL_SisLib_803A6B98);
    const auto saved = s.calls_to(at::GetNameText);
    EXPECT_EQ(saved.size(), c.saved != 0 ? 1u : 0u);
    if (!saved.empty()) {
      EXPECT_EQ(saved[0].arg(3), c.saved);
    }
    if (c.string == 0) {
      EXPECT_TRUE(draws.empty());
      continue;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].arg(3), 0x80660000 + 0x100 * c.entry);
    EXPECT_EQ(draws[0].arg(4), c.string);
    // The position has to reach the drawing call unchanged, although the language and name lookups
    // are made before it and may overwrite the floating-point argument registers.
    EXPECT_EQ(draws[0].farg(1), 12.25);
    EXPECT_EQ(draws[0].farg(2), -7.5);
    EXPECT_FALSE(draws[0].float_args());
    EXPECT_EQ(draws[0].sp, testing::kStackTop - 88);
  }
}

// Id 957 is number 57 of template B, so "5", "7" and the end byte are stored at 7, 8 and 9. Its
// text entry is the second one passed, here 4, which Names places at 0x80660400.
TEST(TournamentLibNames, DrawnNumberedNameHoldsItsDigits) {
  Names s(false);
  s.run(at::fn_8018ECA8, {957, 1, 1, 4}, {0.0, 0.0});
  EXPECT_EQ(s.stores_off_stack(),
            (std::vector<std::string>{store(kDrawB[0] + 7, "35"), store(kDrawB[0] + 8, "37"), store(kDrawB[0] + 9, "00")}));
  EXPECT_EQ(s.calls_to(at::TUL_SisLib_803A6B98)[0].arg(4), kDrawB[0]);
  EXPECT_EQ(s.calls_to(at::TUL_SisLib_803A6B98)[0].arg(3), 0x80660400u);
  // The template is looked up again for each byte and for the result.
  EXPECT_EQ(s.calls_to(at::lbLang_IsSavedLanguageUS).size(), 4u);
}

TEST(TournamentLibNames, TextFileNameFollowsTheSavedLanguage) {
  Names us(true), other(false);
  EXPECT_EQ(us.run(at::fn_8018F5F0), at::us_text_file);
  EXPECT_EQ(other.run(at::fn_8018F5F0), at::text_file);
}

TEST(TournamentLibChoices, GridLookups) {
  Lib s;
  for (u32 i = 0; i < 25; ++i) s.set_u8(at::grid + i, u8(0x40 + i));
  // The same value sits in cells 4 and 17, so the reverse lookup must return the lower position. A
  // value found in no cell gives -1.
  s.set_u8(at::grid + 4, 0x9A);
  s.set_u8(at::grid + 17, 0x9A);
  EXPECT_EQ(s.run(at::fn_8018F3BC, {4}), 0x9Au);
  EXPECT_EQ(s.run(at::fn_8018F3BC, {24}), 0x58u);
  EXPECT_EQ(s.run(at::fn_8018F310, {0x9A}), 4u);
  EXPECT_EQ(s.run(at::fn_8018F310, {0x41}), 1u);
  EXPECT_EQ(s.run(at::fn_8018F310, {0x30}), 0xFFFFFFFFu);
  EXPECT_EQ(s.run(at::fn_8018F310, {0xFFFFFF9A}), 0xFFFFFFFFu);  // the byte is compared zero-extended
  // Positions 10 and 14 belong to class 1 although 13, between them, is class 0, and 15 is class 2
  // between two cells of class 1. Everything from 20 up is class 2, even 100, which is past the 25
  // cells, and negative positions are class 0.
  const struct {
    i32 position;
    u32 grid_class;
  } classes[] = {{9, 0},  {10, 1}, {13, 0}, {14, 1}, {15, 2},  {16, 1},
                 {19, 1}, {20, 2}, {24, 2}, {100, 2}, {-3, 0}, {i32(0x80000000), 0}};
  for (const auto& c : classes) EXPECT_EQ(s.run(at::fn_8018F3D0, {u32(c.position)}), c.grid_class) << c.position;
}

struct Draws : Lib {
  void allow(std::initializer_list<u32> ids) {
    for (u32 i = 0; i < 25; ++i) set_u8(at::allowed + i, 0);
    // 0xC0 and not 1, so that any non-zero byte has to count as allowed.
    for (u32 i : ids) set_u8(at::allowed + i, 0xC0);
  }
  // The newest id comes first and the oldest last.
  void history_is(u32 a, u32 b, u32 c) {
    set_u32(at::history, a);
    set_u32(at::history + 4, b);
    set_u32(at::history + 8, c);
  }
  std::vector<u32> history() { return {u32_at(at::history), u32_at(at::history + 4), u32_at(at::history + 8)}; }
};

TEST(TournamentLibChoices, RandomCharacterSkipsDisallowedAndRecentIds) {
  Draws s;
  s.allow({3, 7, 9, 12, 20});
  s.history_is(3, 9, 12);
  // 5 is not allowed, 9 and 3 are allowed but recent, and 7 is the first that passes both tests.
  // The last answer, 20, must stay unused, which is why four draws are expected.
  s.answers(at::TUL_Randi, {5, 9, 3, 7, 20});
  EXPECT_EQ(s.run(at::fn_8018F410), 7u);
  const auto draws = s.calls_to(at::TUL_Randi);
  ASSERT_EQ(draws.size(), 4u);
  for (const auto& d : draws) EXPECT_EQ(d.arg(3), 25u);
  EXPECT_EQ(s.history(), (std::vector<u32>{7, 3, 9}));
  // The history is shifted from its far end, each word being copied before it is overwritten.
  // Storing the new id first would lose the 3 that has to move back.
  EXPECT_EQ(s.stores_off_stack(),
            (std::vector<std::string>{store(at::history + 8, "00000009"), store(at::history + 4, "00000003"),
                                      store(at::history, "00000007")}));
}

TEST(TournamentLibChoices, SingleAllowedIdOutsideTheHistoryIsFound) {
  Draws s;
  s.allow({11});
  s.history_is(1, 2, 3);
  s.answers(at::TUL_Randi, {0, 24, 11});
  EXPECT_EQ(s.run(at::fn_8018F410), 11u);
  EXPECT_EQ(s.history(), (std::vector<u32>{11, 1, 2}));
}

TEST(TournamentLibChoices, DrawEndsWhenEveryAllowedIdIsRecent) {
  // The guest's loop would never end here: the history stops counting.
  Draws s;
  s.allow({4, 6});
  s.history_is(6, 4, 9);
  // Both allowed ids are in the history, so being recent no longer rules an id out, but being
  // disallowed still does: 5 is refused and 6 is taken. The history may then hold an id twice, as
  // 6, 6, 4.
  s.answers(at::TUL_Randi, {5, 6});
  EXPECT_EQ(s.run(at::fn_8018F410), 6u);
  EXPECT_EQ(s.calls_to(at::TUL_Randi).size(), 2u);
  EXPECT_EQ(s.history(), (std::vector<u32>{6, 6, 4}));
  // With nothing allowed the first draw is taken.
  s.allow({});
  s.answers(at::TUL_Randi, {17});
  EXPECT_EQ(s.run(at::fn_8018F410), 17u);
  EXPECT_EQ(s.calls_to(at::TUL_Randi).size(), 1u);
}

// The selected stage is returned as the full word 0x8001001F, while the availability check gets
// just its low half, 0x001F. When the check fails, the message comes before the assertion, and the
// message shows the full word.
TEST(TournamentLibChoices, RandomStageIsCheckedAndAnUnavailableOneStopsTheGame) {
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available);
    Lib s;
    s.answer(at::mnSelStageRandom, 0x8001001F);
    s.answer(at::gm_80164430, available ? 0x100 : 0);
    EXPECT_EQ(s.run(at::fn_8018F4A0), 0x8001001Fu);
    ASSERT_EQ(s.calls_to(at::gm_80164430).size(), 1u);
    EXPECT_EQ(s.calls_to(at::gm_80164430)[0].arg(3), 0x001Fu);
    if (available) {
      EXPECT_EQ(s.targets(), (std::vector<u32>{at::mnSelStageRandom, at::gm_80164430}));
      continue;
    }
    EXPECT_EQ(s.targets(), (std::vector<u32>{at::mnSelStageRandom, at::gm_80164430, at::printf, at::__assert}));
    const auto report = s.calls_to(at::printf)[0];
    EXPECT_EQ(report.arg(3), at::bad_stage_format);
    EXPECT_EQ(report.arg(4), 0x8001001Fu);
    EXPECT_FALSE(report.float_args());
    const auto stop = s.calls_to(at::__assert)[0];
    EXPECT_EQ(stop.arg(3), at::bad_stage_file);
    EXPECT_EQ(stop.arg(4), 1341u);
    EXPECT_EQ(stop.arg(5), at::bad_stage_condition);
  }
}

}  // namespace
}  // namespace korv::game::tournament_lib_names_choices_test
