// The setup screen's text refresh, its backdrop processes and the two
// returns from other menus as a second reading: the phase of each group,
// the message arithmetic (the odd layouts' own messages, a negative row
// value), the grid's cells, the backdrop counters' loops and the screen
// rebuild with its page loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_texts_check {
namespace {

using namespace gm_tou_setup_fixture;

// Maps the offset of a text pointer in the setup block to the text it holds. Pointers are 4 bytes
// apart from 0x4E0 and texts 0x60 bytes apart: offset 0x518 is entry 14, at kTexts + 0x1000 +
// 0x540.
u32 text_at(u32 offset) { return kTexts + 0x1000 + 0x60 * ((offset - 0x4E0) / 4); }

struct TouSetupTextsCheck : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    // Heading messages: seven steps with two variants each. Step and variant can be read off the
    // value, so 0x9141 is step 4, alternate.
    for (u32 s = 0; s < 7; ++s)
      for (u32 v = 0; v < 2; ++v) f.set_u16(kLimits + 4 * s + 2 * v, u16(0x9100 + 0x10 * s + v));
    // Row labels follow at 0x1C, right after the 7 * 4 bytes of headings. The list phase uses
    // index 6 here, one past the six rows: its alternate label is read at 0x1C + 4 * 6 + 2 = 0x36,
    // the second entry of the next table, hence the expected 0xB310.
    for (u32 s = 0; s < 6; ++s)
      for (u32 v = 0; v < 2; ++v) f.set_u16(kLimits + 0x1C + 4 * s + 2 * v, u16(0xA200 + 0x10 * s + v));
    // One base per row, to which the row's value is added. Index 6 lands on the halfword at 0x40.
    for (u32 s = 0; s < 6; ++s) f.set_u16(kLimits + 0x34 + 2 * s, u16(0xB300 + 0x10 * s));
    f.set_u16(kLimits + 0x40, 0xC401);  // the first limit bytes, read as a base in the list phase
    // One byte per layout, up to layout 31. Values from 0x80 up show that the byte is read
    // unsigned: the count of layout 2 must add 0x82, not a negative number.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kTables + i, u8(0x80 + i));
  }
  // One text assignment: the text's address and the message number it was given.
  struct Set {
    u32 text, message;
    bool operator==(const Set&) const = default;
  };
  std::vector<Set> sets() const {
    std::vector<Set> out;
    for (const testing::StubCall& c : f.calls_to(at::TUL_SisLib_803A6368)) out.push_back({c.arg(3), c.arg(4)});
    return out;
  }
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type.
// Addresses and messages then show in hex, as they are written in the table.
void PrintTo(const TouSetupTextsCheck::Set& s, std::ostream* os) { *os << std::hex << s.text << ": " << s.message; }

TEST_F(TouSetupTextsCheck, EachGroupTakesItsMessageByPhaseAndVariant) {
  // The group picks what is refreshed: 0 the heading, 1 the count line, 2 a row's label, 3 a row's
  // value. The computer count is the layout's byte less row 3 plus 176, so layout 2 with 3 gives
  // 130 - 3 + 176 = 303. Layouts 16, 17, 21, 22, 30 and 31 take the fixed messages 241 to 246, but
  // only in the first variant; the others add their byte to the base.
  const struct {
    const char* what;
    u32 state, variant, group;
    i32 row2, row3, row4;
    std::vector<Set> sets;
  } cases[] = {
      {"heading, row 0", 0, 0, 0, 0, 0, 0, {{text_at(0x4E0), 0x9100}}},
      {"heading, row 4 alternate", 4, 1, 0, 0, 0, 0, {{text_at(0x4E0), 0x9141}}},
      {"heading in the confirm row", 7, 1, 0, 0, 0, 0, {{text_at(0x4E0), 0x9161}}},
      {"heading in the list", 15, 0, 0, 0, 0, 0, {{text_at(0x4E0), 0x9160}}},
      {"value in the confirm row: nothing", 7, 0, 3, 2, 0, 0, {}},
      {"count line in the confirm row: nothing", 6, 0, 1, 2, 0, 0, {}},
      {"computer count", 2, 0, 1, 2, 3, 0, {{text_at(0x4E4), 0x82 - 3 + 176}}},
      {"computer count, alternate too", 3, 1, 1, 5, 70, 0, {{text_at(0x4E4), u32(0x85 - 70 + 176)}}},
      {"row label", 4, 1, 2, 0, 0, 0, {{text_at(0x4E8 + 16), 0xA241}}},
      {"row label in the list", 12, 1, 2, 0, 0, 0, {{text_at(0x500), 0xB310}}},
      {"entrant count of a layout", 2, 0, 3, 2, 0, 0, {{text_at(0x508), 0xB320 + 0x82}}},
      {"layout 16", 2, 0, 3, 16, 0, 0, {{text_at(0x508), 241}}},
      {"layout 17", 2, 0, 3, 17, 0, 0, {{text_at(0x508), 242}}},
      {"layout 21", 2, 0, 3, 21, 0, 0, {{text_at(0x508), 243}}},
      {"layout 22", 2, 0, 3, 22, 0, 0, {{text_at(0x508), 244}}},
      {"layout 30", 2, 0, 3, 30, 0, 0, {{text_at(0x508), 245}}},
      {"layout 31", 2, 0, 3, 31, 0, 0, {{text_at(0x508), 246}}},
      {"layout 18: the base again", 2, 0, 3, 18, 0, 0, {{text_at(0x508), 0xB320 + 0x80 + 18}}},
      {"row 2 of the alternate variant: base plus value", 2, 1, 3, 16, 0, 0, {{text_at(0x508), 0xB320 + 16}}},
      {"a negative value", 4, 0, 3, 0, 0, -1, {{text_at(0x510), 0xB340 - 1}}},
      {"row value in the list", 12, 0, 3, 0, 0, 0, {{text_at(0x518), 0xC401 + 0x00}}},
      {"no such group", 2, 0, 7, 2, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Calls pile up in the fixture, so without this a case would also see the assignments of the
    // cases before it.
    f.clear_calls();
    set_state(c.state);
    // Value 0 holds the variant; the rows of the table start at value 2.
    set_value(0, i32(c.variant));
    set_value(2, c.row2);
    set_value(3, c.row3);
    set_value(4, c.row4);
    // Zero keeps the option word out of the sums in the table; the last step below sets it to 7
    // and expects 0xC408.
    f.set_u32(kTd + 0x1C, 0);
    run(at::fn_80190ABC, c.group);
    EXPECT_EQ(sets(), c.sets);
  }
  // The list phase's row value adds the canvas option word.
  f.clear_calls();
  set_state(12);
  f.set_u32(kTd + 0x1C, 7);
  run(at::fn_80190ABC, 3);
  EXPECT_EQ(sets(), (std::vector<Set>{{text_at(0x518), 0xC401 + 7}}));
}

TEST_F(TouSetupTextsCheck, TheGridShowsNineRowsOfFourFromItsFirstRow) {
  set_state(15);
  // The first visible row is 2, so with four cells to a row the first cell is 2 * 4 = 8 and the
  // last 43.
  f.set_u8(kSetup + 6, 2);
  run(at::fn_80190ABC, 4);
  EXPECT_EQ(first_args(at::TUL_SisLib_803A7664), (std::vector<u32>{text_at(0x518)}));
  const auto cells = f.calls_to(at::fn_8018ECA8);
  ASSERT_EQ(cells.size(), 36u);
  for (u32 c = 0; c < 36; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(cells[c].arg(3), 8 + c);
    EXPECT_EQ(cells[c].arg(4), 255u);
    EXPECT_EQ(cells[c].arg(5), 0u);
    EXPECT_EQ(cells[c].arg(6), 0u);
    // Columns are 149 apart from 537 and rows 47 apart from 409. Cell 5 is column 1, row 1, which
    // gives 686 and 456 as checked after the loop.
    EXPECT_EQ(cells[c].farg(1), f64(std::fmaf(149.0f, f32(c % 4), 537.0f)));
    EXPECT_EQ(cells[c].farg(2), f64(std::fmaf(47.0f, f32(c / 4), 409.0f)));
  }
  EXPECT_EQ(cells[5].farg(1), 686.0);
  EXPECT_EQ(cells[5].farg(2), 456.0);
}

TEST_F(TouSetupTextsCheck, TheSecondBackdropLoopsByPhaseAndEndsTheStepToTheList) {
  // The refresh is replaced by a recorder, so a case sees which groups were asked for without
  // their texts being set.
  f.stub(at::fn_80190ABC);
  // Below state 9 the loop runs over frames 10 to 39: counter 40 restarts at 10 and stores 11. In
  // state 9 the counter runs on to 49, where the state becomes 10 and groups 6 and 5 are
  // refreshed. State 10 loops over frames 50 to 78, since counter 79 plays 50. The state of all
  // ones behaves like the low ones, so it is compared as signed.
  const struct {
    u32 state;
    u8 counter;
    f64 frame;
    u8 after;
    u32 state_after;
    std::vector<u32> groups;
  } cases[] = {
      {0, 39, 39, 40, 0, {}},      {0, 40, 10, 11, 0, {}},     {8, 200, 10, 11, 8, {}},
      {9, 40, 40, 41, 9, {}},      {9, 48, 48, 49, 9, {}},     {9, 49, 49, 50, 10, {6, 5}},
      {12, 49, 49, 50, 10, {6, 5}}, {10, 78, 78, 79, 10, {}},  {10, 79, 50, 51, 10, {}},
      {0xFFFFFFFF, 45, 10, 11, 0xFFFFFFFF, {}},
  };
  for (const auto& c : cases) {
    // The counter is widened because a u8 would be printed as a character.
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " counter " << u32(c.counter));
    f.clear_calls();
    set_state(c.state);
    f.set_u8(kSetup + 0x0E, c.counter);
    const u32 gobj = new_object();
    run(at::fn_80191154, gobj);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].first, word(gobj + 0x28));
    EXPECT_EQ(plays()[0].second, c.frame);
    EXPECT_EQ(byte(kSetup + 0x0E), c.after);
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(refreshes(), c.groups);
  }
}

TEST_F(TouSetupTextsCheck, TheFirstBackdropLoopsOverEightHundredAndOneFrames) {
  // Counter 801 plays frame 0 and stores 1. So does 0x8000, which shows an unsigned comparison:
  // read as signed it would be negative and would not pass the limit.
  const struct {
    u16 counter;
    f64 frame;
    u16 after;
  } cases[] = {{0, 0, 1}, {800, 800, 801}, {801, 0, 1}, {0x8000, 0, 1}, {0xFFFF, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    f.clear_calls();
    f.set_u16(kSetup + 0x0C, c.counter);
    const u32 gobj = new_object();
    run(at::fn_801910E0, gobj);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].first, word(gobj + 0x28));
    EXPECT_EQ(plays()[0].second, c.frame);
    EXPECT_EQ(half(kSetup + 0x0C), c.after);
  }
}

// Adds a scene description and replaces the text refresh and two builders, so the tests see the
// order of the rebuild and not its contents.
struct TouSetupReturnsCheck : TouSetupTextsCheck {
  static constexpr u32 kDescription = 0x80670000, kCameraList = 0x80670100, kCamera = 0x80670200,
                       kLights = 0x80670300;
  void SetUp() override {
    TouSetupTextsCheck::SetUp();
    f.stub(at::fn_80190ABC);
    f.stub(at::fn_80193308);
    f.stub(at::fn_80193230);
    f.set_u32(0x804D664C, kDescription);
    // The camera is reached through a list, but the lights pointer is passed on as stored; the
    // expected arguments follow that difference.
    f.set_u32(kDescription + 4, kCameraList);
    f.set_u32(kDescription + 8, kLights);
    f.set_u32(kCameraList, kCamera);
    // These values have exact binary forms, so they can be compared with double arguments without
    // rounding. They differ from each other, so a mixed-up constant shows.
    f.set_f32(0x804DA6D8, 4.75f);
    f.set_f32(0x804DA6DC, 131.5f);
    f.set_f32(0x804DA6E0, -277.25f);
    f.set_f32(0x804DA6E4, 254.5f);
    f.set_f32(0x804DA6E8, 0.125f);
  }
  // Keeps just the five rebuild steps, in call order; the refreshes are checked separately.
  std::vector<u32> rebuild_calls() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls())
      if (c.target == at::fn_80190174 || c.target == at::fn_801902F0 || c.target == at::fn_80193308 ||
          c.target == at::fn_8019027C || c.target == at::fn_80193230)
        out.push_back(c.target);
    return out;
  }
  // Seven rounds over the groups 0, 2, 3 and 1 make 28 refreshes.
  std::vector<u32> page_loop() const {
    std::vector<u32> out;
    for (u32 c = 0; c < 7; ++c) out.insert(out.end(), {0, 2, 3, 1});
    return out;
  }
};

TEST_F(TouSetupReturnsCheck, BackFromTheRulesTheScreenIsRebuiltAndTheHandicapsSet) {
  // Handicap 5 comes with rule byte 1, and 9 with the others. 0x81 counts as another value, so the
  // whole byte is compared and not its low bit. Variant 2 also leaves out the preview.
  const struct {
    u32 variant;
    u8 rule;
    u8 handicap;
  } cases[] = {{0, 1, 5}, {0, 0, 9}, {2, 0x81, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "variant " << c.variant << " rule " << u32(c.rule));
    f.clear_calls();
    // The page loop refreshes texts for other phases, yet the screen must end in the state it was
    // entered with, so 7 is checked again afterwards.
    set_state(7);
    set_value(0, i32(c.variant));
    set_value(2, 23);
    f.set_u32(kTd + 0x20, 1);
    f.set_u8(kRules + 5, c.rule);
    run(at::gm_80190EA4);
    EXPECT_EQ(rebuild_calls(),
              (std::vector<u32>{at::fn_80190174, at::fn_801902F0, at::fn_80193308, at::fn_8019027C, at::fn_80193230}));
    EXPECT_EQ(f.calls_to(at::fn_80190174)[0].arg(3), kCamera);
    EXPECT_EQ(f.calls_to(at::fn_801902F0)[0].arg(3), 0u);
    EXPECT_EQ(f.calls_to(at::fn_8019027C)[0].arg(3), kLights);
    EXPECT_EQ(refreshes(), page_loop());
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(word(kTd + 0x20), 0u);
    const auto preview = f.calls_to(at::fn_8018E618);
    if (c.variant == 0) {
      ASSERT_EQ(preview.size(), 1u);
      EXPECT_EQ(preview[0].arg(3), 23u);
      EXPECT_EQ(preview[0].arg(4), 1u);
      EXPECT_EQ(preview[0].farg(1), 4.75);
      EXPECT_EQ(f.calls_to(at::fn_80190480)[0].farg(1), 131.5);
      EXPECT_EQ(f.calls_to(at::fn_80190520)[0].farg(3), 0.125);
    } else {
      EXPECT_TRUE(preview.empty());
    }
    // The rules are fetched once for each of the 64 entrants.
    EXPECT_EQ(f.calls_to(at::gmMainLib_GetGameRules).size(), 64u);
    for (u32 e = 0; e < 64; ++e) ASSERT_EQ(byte(entrant(e) + 3), c.handicap) << e;
  }
}

TEST_F(TouSetupReturnsCheck, BackFromTheNameEntryTheListTakesTheNewName) {
  // Name 120 means no change, so the old label 905 stays. Other numbers are stored as a halfword:
  // 0x10203 becomes 0x0203, and 0 is stored like the rest.
  const struct {
    u32 name;
    u16 label;
  } cases[] = {{120, 905}, {0x77, 0x77}, {0, 0}, {0x10203, 0x0203}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    set_state(13);
    f.set_u32(kTd + 0x20, 1);
    // The selected entrant is the sum of these two bytes, 3 + 0x14 = 0x17, so that entrant's label
    // is the one to change.
    f.set_u8(kSetup + 2, 3);
    f.set_u8(kSetup + 3, 0x14);
    f.set_u16(entrant(0x17) + 0x0A, 905);
    run(at::gm_80190FE4, c.name);
    EXPECT_EQ(state(), 12u);
    EXPECT_EQ(word(kTd + 0x20), 0u);
    EXPECT_EQ(half(entrant(0x17) + 0x0A), c.label);
    // After the same page loop as on the way back from the rules, the list adds groups 5 and 6.
    std::vector<u32> groups = page_loop();
    groups.insert(groups.end(), {5, 6});
    EXPECT_EQ(refreshes(), groups);
    EXPECT_TRUE(f.calls_to(at::fn_8018E618).empty());
  }
  // The exit request: nothing is rebuilt and the name entry keeps the input.
  f.clear_calls();
  // This stays set for the rest of the test, so the step has to come last.
  exit_request = 1;
  set_state(13);
  f.set_u32(kTd + 0x20, 1);
  f.set_u16(entrant(0x17) + 0x0A, 905);
  run(at::gm_80190FE4, 0x33);
  // The single call is the query for the exit request; the port returns right after it.
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(state(), 13u);
  EXPECT_EQ(word(kTd + 0x20), 1u);
  EXPECT_EQ(half(entrant(0x17) + 0x0A), 905);
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_texts_check
