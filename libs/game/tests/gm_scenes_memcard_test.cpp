// The memory-card scene: entry and exit records, the preset dialogs and their
// box stretch, the presence poll with the cursor, the card check by status,
// and the frame's state machine (one row per state, dispatched through the
// guest's jump table), its waiting pattern and the message browser.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>

#include "gm_scenes_fixture.h"

namespace korv::game::gm_scenes_memcard_test {
namespace {

using gm_scenes_testing::Expect;
using gm_scenes_testing::kEnter;
using gm_scenes_testing::kExit;
using gm_scenes_testing::SceneFixture;
namespace at = gm_scenes_testing::at;

// The scene is tested in layers: the presets, the poll and the card check run against a stubbed
// dialog library, and the frame runs with those three stubbed as well.
constexpr u32 kPreset = 0x801AEE6C, kPoll = 0x801AF0D4, kCheck = 0x801AF250, kOnFrame = 0x801AF568,
              kOnEnter = 0x801B0264, kOnExit = 0x801B0304;
// The dialog library.
constexpr u32 kStart = 0x801ADDD8, kWindow = 0x801ADE1C, kItem = 0x801AE050, kStretch = 0x801AE44C,
              kStretchInner = 0x801AE544, kSelect = 0x801AE640, kDeselect = 0x801AE74C, kDelete = 0x801AE848,
              kButtons = 0x801AEDC8;
// A record of 32 bytes: flag at +0, slot at +4, result at +8, a byte from the entry data at +0xC,
// choice active at +0x10, state at +0x14, card present at +0x18 and cursor at +0x1C.
constexpr u32 kData = 0x80480DA8;  // enter_data
// The first is the byte that says whether the browser is on, the second the 16-bit number of the
// message it shows.
constexpr u32 kBrowser = 0x804D6870, kBrowserId = 0x804D6872;
// Line counts by message, starting with message 2. The tables are 0x5C bytes apart, which is
// exactly 23 words for messages 2 to 24.
constexpr u32 kLinesJp = 0x803DD550, kLinesUs = 0x803DD5AC;
constexpr u32 kJumpTable = 0x803DD648;
constexpr u32 kConfirmA = 0x0100, kConfirmStart = 0x1000;

// The two languages get different counts for the same message, so an expected dialog shows which
// table and which entry were read: message 6 is 0x106 here and 0x206 in the other table.
constexpr u32 lines_us(u32 m) { return 0x100 + m; }
constexpr u32 lines_jp(u32 m) { return 0x200 + m; }

// The block of each state in the guest's table: 9/10, 14-17 and 18/19 share one.
constexpr u32 block_of(u32 state) {
  // Maps 21 states to 16 blocks. States that share an entry get the same address in the jump
  // table.
  constexpr u8 index[21] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13, 13, 13, 13, 14, 14, 15};
  // Blocks are 0x40 bytes apart. State 20 has index 15, so its block is at kOnFrame + 0xA00 +
  // 0x3C0.
  return kOnFrame + 0xA00 + 0x40 * index[state];
}

// Stubs the dialog library and fills the tables the scene reads. The presets, the poll and the
// card check stay real here; a test that wants them out of the way stubs them itself.
struct CardFixture : SceneFixture {
  u32 pressed = 0;  // what the dialog library's controller reading answers

  CardFixture() : SceneFixture({"vantor/gm/gmscmemcard"}) {
    for (const u32 a : {kStart, kWindow, kItem, kStretch, kStretchInner, kSelect, kDeselect, kDelete}) f.stub(a);
    // Reads the member at the time of the call, so a test can change pressed between two runs.
    f.stub(kButtons, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed; });
    // US English unless a test says otherwise.
    answer(at::lbLang_IsSavedLanguageUS, 1);
    // Message m is entry m - 2, so the loop fills both tables from first entry to last.
    for (u32 m = 2; m <= 24; ++m) {
      f.set_u32(kLinesUs + 4 * (m - 2), lines_us(m));
      f.set_u32(kLinesJp + 4 * (m - 2), lines_jp(m));
    }
    // One word per state from 0 to 20. A state above 20 has no entry and must be caught before the
    // table is read.
    for (u32 s = 0; s <= 20; ++s) f.set_u32(kJumpTable + 4 * s, block_of(s));
    // Each dialog type's block makes its own calls of the items.
    plant(kPreset, {kDelete, kWindow, kStretch, kStretchInner, kItem, kItem, kSelect, kDeselect, kItem, kItem, kSelect,
                    kDeselect});
    // The order gives the sites their numbers: a first button reading with its sound, then a
    // second reading with its sound, then the repaint.
    plant(kPoll, {at::lbCardNew_ProbeEx, kButtons, at::lbAudioAx_80024030, kButtons, at::lbAudioAx_80024030, kSelect,
                  kDeselect});
    // The card check and the frame call their callees from many sites: enough
    // bl words for each, in no order a test relies on.
    std::vector<u32> check_calls{at::lb_8001C87C};
    for (u32 k = 0; k < 24; ++k)
      for (const u32 a : {kPreset, at::lbLang_IsSavedLanguageUS, kSelect, kDeselect, at::gm_801A4B60})
        check_calls.push_back(a);
    plant(kCheck, check_calls);
    std::vector<u32> frame_calls;
    // The five callees used by many states get 32 words each, the other nine get 6.
    for (u32 k = 0; k < 32; ++k)
      for (const u32 a :
           {kPreset, at::lbLang_IsSavedLanguageUS, kPoll, kButtons, at::lbAudioAx_80024030, at::gm_801A4B60, kCheck,
            at::lb_8001CBBC, at::gmMainLib_8015FA34, at::lbCardGame_SetCardStatus, at::lbCardGame_SaveChanges,
            at::lb_8001CC4C, at::lb_8001C8BC, at::lb_8001B8C8})
        if (k < 6 || a == kPreset || a == at::lbLang_IsSavedLanguageUS || a == kPoll || a == kButtons ||
            a == at::lbAudioAx_80024030)
          frame_calls.push_back(a);
    plant(kOnFrame, frame_calls);
    plant(kOnEnter, {at::memzero, at::memcpy, at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, kStart});
    plant(kOnExit, {at::memcpy, kDelete});
  }
  // The scene record: entry flag, slot, result word, choice active, state, card present, cursor.
  void scene(u32 flag, u32 state, u8 cursor = 0, u32 present = 1) {
    // Clears the whole record first, so the result and the choice word start at 0 whatever an
    // earlier run left.
    for (u32 k = 0; k < 32; ++k) f.set_u8(kData + k, 0);
    f.set_u32(kData, flag);
    // Slot 1. The format rows of the frame test expect this number as the argument.
    f.set_u8(kData + 4, 0x01);
    f.set_u32(kData + 0x14, state);
    f.set_u32(kData + 0x18, present);
    f.set_u8(kData + 0x1C, cursor);
  }
  u32 state() { return u32_at(kData + 0x14); }
  u32 result() { return u32_at(kData + 0x08); }
  u8 cursor() { return u8_at(kData + 0x1C); }
  // The dialogs shown in the last run, "type m n".
  std::vector<std::string> dialogs() {
    // Needs kPreset to be stubbed; the line count is given in hex to match lines_us and lines_jp.
    std::vector<std::string> out;
    for (const auto& c : f.calls_to(kPreset)) out.push_back(fmt::format("{} {} {:#x}", c.arg(3), c.arg(4), c.arg(5)));
    return out;
  }
};

std::string dialog(u32 type, u32 m, u32 lines) { return fmt::format("{} {} {:#x}", type, m, lines); }

// Type 0 is a plain message, types 1 and 2 offer two labelled choices. In either case the old
// window 0 is deleted before the new one is made, so the scene has one dialog at a time.
TEST(GmScenesMemCard, PresetDialogsBuildWindowZero) {
  const struct {
    u32 type;
    u32 lines;
    std::vector<u32> labels;  // left, right; none for a plain message
  } rows[] = {{0, 5, {}}, {1, 2, {3, 4}}, {2, 0, {2, 5}}, {1, 0xFFFFFFFF, {3, 4}}, {2, 40, {2, 5}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(fmt::format("type {} lines {}", row.type, i32(row.lines)));
    CardFixture t;
    // Nonzero beforehand, so a value of 0 afterwards proves a store, and an unchanged cursor
    // proves that there was none.
    t.f.set_u32(kData + 0x10, 0xEEEEEEEE);
    t.f.set_u8(kData + 0x1C, 0xEE);
    t.run(kPreset, {row.type, 0x11, row.lines});
    // The box grows by 1.12 for each line beyond two, with the count taken as signed: 5 lines give
    // 3.36, 2 give 0, 0 give -2.24 and -1 gives -3.36.
    const f32 d = 1.12f * f32(i32(row.lines) - 2);
    std::vector<Expect> want{{kDelete, {0}}, {kWindow, {0, 0x11}}, {kStretch, {0}}};
    if (row.labels.empty()) {
      want.push_back({kStretchInner, {0}});
      // A plain message has no row of choices, and its inner part is moved by -2, which raises it.
      EXPECT_EQ(t.f.calls_to(kStretchInner).at(0).farg(1), -2.0);
    } else {
      // Type 1 makes its items at planted sites 4 and 5, type 2 at 8 and 9, so the return address
      // shows which type's block ran.
      const u32 first = row.type == 1 ? 4 : 8;
      want.push_back({kItem, {0, 0, row.labels[0]}, SceneFixture::site(kPreset, first)});
      want.push_back({kItem, {0, 1, row.labels[1]}, SceneFixture::site(kPreset, first + 1)});
      // The left choice starts out selected, in step with the cursor set to 0 below.
      want.push_back({kSelect, {0, 0}});
      want.push_back({kDeselect, {0, 1}});
    }
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    const auto window = t.f.calls_to(kWindow).at(0);
    // Compared as bits, because an ordinary comparison would let negative zero pass.
    EXPECT_EQ(std::bit_cast<u64>(window.farg(1)), 0u);
    EXPECT_EQ(std::bit_cast<u64>(window.farg(2)), 0u);
    EXPECT_EQ(f32(t.f.calls_to(kStretch).at(0).farg(1)), d);
    for (const auto& item : t.f.calls_to(kItem)) {
      // The second argument is the item's index: 0 stands at the left, 1 at the right.
      EXPECT_EQ(item.farg(1), item.arg(4) == 0 ? -3.5 : 3.5);
      EXPECT_EQ(f32(item.farg(2)), -d);
      // The height is the negated stretch. With 2 lines the stretch is +0 and the height must be
      // -0, which the comparison above would not notice; subtracting from 0 would give +0.
      EXPECT_EQ(std::signbit(item.farg(2)), !std::signbit(d));
    }
    EXPECT_EQ(t.u32_at(kData + 0x10), row.labels.empty() ? 0u : 1u);
    // A plain message leaves the cursor alone, while a choice resets it to the left.
    EXPECT_EQ(t.cursor(), row.labels.empty() ? 0xEE : 0);
  }
  // A type other than 0, 1 or 2 must leave the old dialog standing and the record unchanged.
  for (const u32 other : {3u, 0xFFFFFFFFu}) {
    CardFixture t;
    t.f.set_u32(kData + 0x10, 0xEEEEEEEE);
    t.run(kPreset, {other, 7, 2});
    EXPECT_TRUE(t.f.calls().empty()) << other;
    EXPECT_EQ(t.stores_in(kData, 32), std::vector<std::string>{});
  }
}

// The card is looked at before the buttons. If its presence differs from the stored word, the poll
// records the new state, answers 1 and leaves the cursor where it was.
TEST(GmScenesMemCard, PollNoticesTheCardAndMovesTheCursor) {
  const struct {
    const char* what;
    // A probe answer of 0 counts as a card being there; 0xFFFFFFFE and 3 both count as none.
    u32 present, status;
    u8 cursor;
    u32 choice;
    // Left is 0x40000 or 0x1, right is 0x80000 or 0x2. The first reading is tested for left and
    // the second for right, so the rows for right answer 0 first. If left is down, right is not
    // considered, even when the cursor is already at the left.
    std::vector<u32> buttons;  // answers of the controller readings
    u32 result, present_after;
    u8 cursor_after;
    std::vector<u32> sounds;
    bool repaint;
  } cases[] = {
      {"card removed", 1, 0xFFFFFFFE, 1, 1, {0x40001}, 1, 0, 1, {}, false},
      {"card inserted", 0, 0, 1, 1, {0x40001}, 1, 1, 1, {}, false},
      {"still absent", 0, 3, 1, 1, {0x1}, 0, 0, 0, {2}, true},
      {"left from the right", 1, 0, 1, 1, {0x40000}, 0, 1, 0, {2}, true},
      {"left at the left", 1, 0, 0, 1, {0x1}, 0, 1, 0, {}, false},
      {"right from the left", 1, 0, 0, 1, {0, 0x80000}, 0, 1, 1, {2}, true},
      {"right at the right", 1, 0, 1, 1, {0, 0x2}, 0, 1, 1, {}, false},
      {"left and right: only left is read", 1, 0, 0, 1, {0xC0003, 0xC0003}, 0, 1, 0, {}, false},
      {"no choice: the cursor moves silently", 1, 0, 0, 0, {0, 0x2}, 0, 1, 1, {}, true},
      {"other buttons", 1, 0, 0, 1, {0x1100, 0x1100}, 0, 1, 0, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CardFixture t;
    t.scene(1, 2, c.cursor, c.present);
    // A slot other than the one scene() sets, to show that it is read from the record.
    t.f.set_u8(kData + 4, 0x03);
    t.f.set_u32(kData + 0x10, c.choice);
    t.answer(at::lbCardNew_ProbeEx, c.status);
    t.answers(kButtons, c.buttons);
    EXPECT_EQ(t.run(kPoll), c.result);
    EXPECT_EQ(t.u32_at(kData + 0x18), c.present_after);
    EXPECT_EQ(t.cursor(), c.cursor_after);
    EXPECT_EQ(t.f.calls().at(0).arg(3), 0x03u) << "the slot";
    std::vector<u32> sounds;
    for (const auto& s : t.f.calls_to(at::lbAudioAx_80024030)) sounds.push_back(s.arg(3));
    EXPECT_EQ(sounds, c.sounds);
    // The choice under the new cursor is selected first, then the other one, 1 - cursor, is
    // deselected.
    if (c.repaint) {
      const std::vector<Expect> want{{kSelect, {0, c.cursor_after}}, {kDeselect, {0, 1u - c.cursor_after}}};
      EXPECT_EQ(t.tail_as(want), SceneFixture::texts(want));
    } else {
      EXPECT_TRUE(t.f.calls_to(kSelect).empty());
    }
    // A change of presence ends the poll before any button is read.
    EXPECT_EQ(t.f.calls_to(kButtons).empty(), c.result != 0);
  }
}

// The answer of lb_8001C87C picks a message, the next state and, for some statuses, a cursor that
// starts at the right.
TEST(GmScenesMemCard, CardCheckShowsTheDialogOfEachStatus) {
  const struct {
    // The flag matters for statuses 1 and 2: nonzero gives message 6 with the right choice
    // preselected, 0 gives message 7 with the left one. Message 7 is still shown with the line
    // count of message 6.
    u32 status, flag;
    std::string dialog;
    u32 state;
    bool preselect;
    u32 present;
  } rows[] = {
      {1, 1, dialog(1, 6, lines_us(6)), 2, true, 1},      {2, 2, dialog(1, 6, lines_us(6)), 2, true, 1},
      {1, 0, dialog(1, 7, lines_us(6)), 2, false, 1},     {2, 0, dialog(1, 7, lines_us(6)), 2, false, 1},
      {3, 0, dialog(1, 8, lines_us(8)), 3, true, 1},      {4, 0, dialog(1, 10, lines_us(10)), 5, false, 1},
      {5, 0, dialog(0, 14, lines_us(14)), 9, false, 1},   {6, 0, dialog(0, 15, lines_us(15)), 10, false, 1},
      {9, 0, dialog(1, 16, lines_us(16)), 11, true, 1},   {10, 0, dialog(0, 19, lines_us(19)), 14, false, 1},
      {11, 0, dialog(0, 19, lines_us(19)), 14, false, 1}, {13, 0, dialog(0, 19, lines_us(19)), 14, false, 1},
      {12, 0, dialog(0, 20, lines_us(20)), 15, false, 1}, {14, 0, dialog(0, 21, lines_us(21)), 16, false, 1},
      {15, 0, dialog(0, 22, lines_us(22)), 17, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(fmt::format("status {} flag {}", row.status, row.flag));
    CardFixture t;
    // With the preset stubbed, a cursor or colour change seen below comes from the check itself.
    t.f.stub(kPreset);
    // Starts with the present word at 0, so a 1 afterwards was written by the check. Status 15 is
    // the row that ends with 0.
    t.scene(row.flag, 1, 0, 0);
    t.answer(at::lb_8001C87C, row.status);
    t.run(kCheck);
    EXPECT_EQ(t.dialogs(), std::vector<std::string>{row.dialog});
    EXPECT_EQ(t.state(), row.state);
    EXPECT_EQ(t.u32_at(kData + 0x18), row.present);
    EXPECT_TRUE(t.f.calls_to(at::gm_801A4B60).empty());
    if (row.preselect) {
      EXPECT_EQ(t.cursor(), 1);
      // Selecting the right choice has to follow the preset, because the preset itself puts the
      // cursor at the left.
      const std::vector<Expect> want{{kSelect, {0, 1}}, {kDeselect, {0, 0}}};
      EXPECT_EQ(t.tail_as(want), SceneFixture::texts(want));
    } else {
      EXPECT_EQ(t.cursor(), 0);
      EXPECT_TRUE(t.f.calls_to(kSelect).empty());
    }
  }
  // The other line-count table when the saved language is not US English.
  CardFixture t;
  t.f.stub(kPreset);
  t.answer(at::lbLang_IsSavedLanguageUS, 0);
  t.scene(0, 1);
  t.answer(at::lb_8001C87C, 1);
  t.run(kCheck);
  EXPECT_EQ(t.dialogs(), std::vector<std::string>{dialog(1, 7, lines_jp(6))});
  // Statuses without a dialog end the scene and keep the state.
  for (const u32 status : {0u, 7u, 8u, 16u, 0xFFFFFFFFu}) {
    CardFixture u;
    u.f.stub(kPreset);
    u.scene(1, 1, 0, 0);
    u.answer(at::lb_8001C87C, status);
    u.run(kCheck);
    EXPECT_TRUE(u.dialogs().empty()) << status;
    EXPECT_EQ(u.f.calls_to(at::gm_801A4B60).size(), 1u) << status;
    // The state stays at 1 and the result at 0, but the present word is still set.
    EXPECT_EQ(u.state(), 1u);
    EXPECT_EQ(u.result(), 0u);
    EXPECT_EQ(u.u32_at(kData + 0x18), 1u);
  }
}

// The frame with the dialog library's poll and the card check as stand-ins.
struct FrameFixture : CardFixture {
  // The answer of the stubbed poll; 0 means no change, so the frame goes on.
  u32 poll = 0;
  FrameFixture() {
    f.stub(kPreset);
    f.stub(kCheck);
    f.stub(kPoll, [this](rt::Cpu& c) { c.regs.gpr[3] = poll; });
    // A level below 3 keeps the message browser out of the way, so the state machine runs.
    f.set_u32(at::DbLevel, 0);
  }
  // Leaves out the dialogs, the poll, the button reading and the language question, which have
  // their own checks. What remains is the card services, the sounds, the card check and the scene
  // end.
  std::vector<u32> card_calls() {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (c.target != kPreset && c.target != kPoll && c.target != kButtons && c.target != at::lbLang_IsSavedLanguageUS)
        out.push_back(c.target);
    return out;
  }
};

// A state does its step once per frame and stores the next state. The card operations of states 4
// and 6 run without a confirm, as the dialog announcing them was shown on the frame before. For
// example, 3 left shows message 9 and goes to 4, which removes and goes to 6, which writes and
// goes to 7, where a confirm leads to 20.
TEST(GmScenesMemCard, FrameStepOfEachState) {
  const u32 ok = 0, fail = 0x1234;
  // The closing question: flag 1 gives message 23, and the other flags used here, 0, 2 and 3, give
  // message 24. The state that follows is 18 or 19 to match.
  const auto prompt = [](u32 flag) { return flag == 1 ? dialog(2, 23, lines_us(23)) : dialog(2, 24, lines_us(24)); };
  const struct {
    const char* what;
    u32 flag, state;
    u8 cursor;
    // op is the answer of the card operation. Removing, writing and formatting take 0 as success
    // and anything else as failure, while the load in state 0 accepts both 0 and 2.
    u32 pressed, op;
    std::vector<std::string> dialogs;
    // Result 1 is set on the ways out that load, save or create data. Leaving through the left
    // choice of 18 or 19 also reaches state 20, but with result 0 and card status 4.
    u32 state_after, result;
    std::vector<u32> calls;  // card services, sounds and scene ends, in order
    std::vector<u32> args;   // their first arguments
  } rows[] = {
      {"0 loaded", 0, 0, 0, 0, 0, {}, 20, 1, {at::lb_8001CBBC, at::gmMainLib_8015FA34}, {0, 0}},
      {"0 loaded with status 2", 0, 0, 0, 0, 2, {}, 20, 1, {at::lb_8001CBBC, at::gmMainLib_8015FA34}, {0, 2}},
      {"0 not loaded", 0, 0, 0, 0, 1, {}, 1, 0, {at::lb_8001CBBC, at::gmMainLib_8015FA34}, {0, 1}},
      {"1 checks", 0, 1, 0, 0, 0, {}, 1, 0, {kCheck}, {0}},
      {"2 left, flag 0",
       0,
       2,
       0,
       kConfirmA,
       0,
       {},
       0,
       0,
       {at::lbAudioAx_80024030, at::lbCardGame_SetCardStatus},
       {1, 0}},
      {"2 left, flag 1",
       1,
       2,
       0,
       kConfirmStart,
       0,
       {},
       20,
       1,
       {at::lbAudioAx_80024030, at::lbCardGame_SetCardStatus, at::lbCardGame_SaveChanges},
       {1, 0, 0}},
      {"2 right, flag 1", 1, 2, 1, kConfirmA, 0, {prompt(1)}, 18, 0, {at::lbAudioAx_80024030}, {1}},
      {"2 right, flag 2", 2, 2, 1, kConfirmA, 0, {prompt(2)}, 19, 0, {at::lbAudioAx_80024030}, {1}},
      {"2 no confirm", 1, 2, 0, 0x0200, 0, {}, 2, 0, {}, {}},
      {"3 left", 0, 3, 0, kConfirmA, 0, {dialog(0, 9, lines_us(9))}, 4, 0, {at::lbAudioAx_80024030}, {1}},
      {"3 right", 0, 3, 1, kConfirmA, 0, {prompt(0)}, 19, 0, {at::lbAudioAx_80024030}, {1}},
      {"4 removed", 0, 4, 0, 0, ok, {dialog(0, 11, lines_us(11))}, 6, 0, {at::lb_8001CC4C}, {0}},
      {"4 removal failed", 0, 4, 0, 0, fail, {dialog(0, 13, lines_us(13))}, 8, 0, {at::lb_8001CC4C}, {0}},
      {"5 left", 0, 5, 0, kConfirmA, 0, {dialog(0, 11, lines_us(11))}, 6, 0, {at::lbAudioAx_80024030}, {1}},
      {"5 right", 1, 5, 1, kConfirmA, 0, {prompt(1)}, 18, 0, {at::lbAudioAx_80024030}, {1}},
      {"6 written", 0, 6, 0, 0, ok, {dialog(0, 12, lines_us(12))}, 7, 0, {at::lb_8001C8BC}, {0}},
      {"6 write failed", 0, 6, 0, 0, fail, {dialog(0, 13, lines_us(13))}, 8, 0, {at::lb_8001C8BC}, {0}},
      {"7 confirm", 0, 7, 0, kConfirmA, 0, {}, 20, 1, {at::lbAudioAx_80024030, at::lbCardGame_SetCardStatus}, {1, 0}},
      {"8 confirm", 1, 8, 0, kConfirmA, 0, {prompt(1)}, 18, 0, {at::lbAudioAx_80024030}, {1}},
      {"9 confirm", 0, 9, 0, kConfirmA, 0, {prompt(0)}, 19, 0, {at::lbAudioAx_80024030}, {1}},
      {"10 confirm", 1, 10, 1, kConfirmA, 0, {prompt(1)}, 18, 0, {at::lbAudioAx_80024030}, {1}},
      {"11 formatted",
       0,
       11,
       0,
       kConfirmA,
       ok,
       {dialog(0, 17, lines_us(17))},
       12,
       0,
       {at::lbAudioAx_80024030, at::lb_8001B8C8},
       {1, 0x01}},
      {"11 format failed",
       0,
       11,
       0,
       kConfirmA,
       fail,
       {dialog(0, 18, lines_us(18))},
       13,
       0,
       {at::lbAudioAx_80024030, at::lb_8001B8C8},
       {1, 0x01}},
      {"11 right", 0, 11, 1, kConfirmA, 0, {prompt(0)}, 19, 0, {at::lbAudioAx_80024030}, {1}},
      {"12 confirm", 0, 12, 0, kConfirmA, 0, {}, 1, 0, {at::lbAudioAx_80024030}, {1}},
      {"13 confirm", 1, 13, 0, kConfirmA, 0, {prompt(1)}, 18, 0, {at::lbAudioAx_80024030}, {1}},
      {"14 confirm", 1, 14, 0, kConfirmA, 0, {prompt(1)}, 18, 0, {at::lbAudioAx_80024030}, {1}},
      {"15 confirm", 3, 15, 0, kConfirmA, 0, {prompt(3)}, 19, 0, {at::lbAudioAx_80024030}, {1}},
      {"16 confirm", 1, 16, 1, kConfirmA, 0, {prompt(1)}, 18, 0, {at::lbAudioAx_80024030}, {1}},
      {"17 confirm", 0, 17, 0, kConfirmStart, 0, {prompt(0)}, 19, 0, {at::lbAudioAx_80024030}, {1}},
      {"18 left", 1, 18, 0, kConfirmA, 0, {}, 20, 0, {at::lbAudioAx_80024030, at::lbCardGame_SetCardStatus}, {1, 4}},
      {"18 right", 1, 18, 1, kConfirmA, 0, {}, 1, 0, {at::lbAudioAx_80024030}, {1}},
      {"19 left", 0, 19, 0, kConfirmA, 0, {}, 20, 0, {at::lbAudioAx_80024030, at::lbCardGame_SetCardStatus}, {1, 4}},
      {"19 right", 0, 19, 1, kConfirmA, 0, {}, 1, 0, {at::lbAudioAx_80024030}, {1}},
      {"20 ends", 0, 20, 0, kConfirmA, 0, {}, 20, 0, {at::gm_801A4B60}, {0}},
      {"21 ends", 0, 21, 0, 0, 0, {}, 21, 0, {at::gm_801A4B60}, {0}},
      {"huge state ends", 0, 0x80000000, 0, 0, 0, {}, 0x80000000, 0, {at::gm_801A4B60}, {0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    FrameFixture t;
    t.scene(row.flag, row.state, row.cursor);
    t.pressed = row.pressed;
    // All four operations get the same answer, which is unambiguous because a row reaches at most
    // one of them.
    for (const u32 op : {at::lb_8001CBBC, at::lb_8001CC4C, at::lb_8001C8BC, at::lb_8001B8C8}) t.answer(op, row.op);
    t.run(kOnFrame);
    EXPECT_EQ(t.dialogs(), row.dialogs);
    EXPECT_EQ(t.state(), row.state_after);
    EXPECT_EQ(t.result(), row.result);
    EXPECT_EQ(t.card_calls(), row.calls);
    std::vector<u32> args;
    for (const auto& c : t.f.calls())
      if (c.target != kPreset && c.target != kPoll && c.target != kButtons &&
          c.target != at::lbLang_IsSavedLanguageUS) {
        // For these callees r3 is not compared; 0 is recorded instead, so that the list of
        // arguments keeps the same length and order as the list of calls.
        const bool none = c.target == at::lb_8001CBBC || c.target == kCheck || c.target == at::lb_8001CC4C ||
                          c.target == at::lb_8001C8BC || c.target == at::lbCardGame_SaveChanges ||
                          c.target == at::gm_801A4B60;
        args.push_back(none ? 0 : c.arg(3));
      }
    EXPECT_EQ(args, row.args);
  }
}

// The frame is 184 bytes, and r29 to r31 lie in its last three words. Both the places and the
// restored values are checked, since a caller relies on those registers being kept.
TEST(GmScenesMemCard, FrameSavesR29ToR31AtTheTopOfItsFrame) {
  FrameFixture t;
  t.scene(0, 20);
  t.run(kOnFrame);
  // The stack pointer as seen by the callee, that is, after the frame has been set up.
  const u32 sp = t.f.calls().at(0).sp;
  std::vector<std::string> frame;
  for (const auto& e : t.log)
    if (e.addr >= sp + 172 && e.addr < sp + 184) frame.push_back(testing::store_texts({e}).at(0));
  EXPECT_EQ(frame,
            (std::vector<std::string>{fmt::format("{:08X}: {:08X}", sp + 172, gm_scenes_testing::sentinel(29)),
                                      fmt::format("{:08X}: {:08X}", sp + 176, gm_scenes_testing::sentinel(30)),
                                      fmt::format("{:08X}: {:08X}", sp + 180, gm_scenes_testing::sentinel(31))}));
  for (u32 r = 29; r <= 31; ++r) EXPECT_EQ(t.cpu().regs.gpr[r], gm_scenes_testing::sentinel(r)) << r;
  // On return the stack pointer is back above the 184-byte frame.
  EXPECT_EQ(t.cpu().regs.gpr[1], sp + 184);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.f, 0x801AF568u, 0x801A4B60u), (std::vector<u32>{136}));
}

TEST(GmScenesMemCard, WaitingStepsSkipTheFrameOnAPresenceChange) {
  // States 0, 1 and 20 are absent because they do not wait on a dialog. State 10 shares its block
  // with 9, and 14 to 16 share theirs with 17.
  for (const u32 state : {2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 11u, 12u, 13u, 17u, 18u, 19u}) {
    SCOPED_TRACE(state);
    // Any nonzero answer of the poll is a change.
    for (const u32 change : {2u, 0x80000000u}) {
      FrameFixture t;
      t.scene(1, state, 0);
      t.poll = change;
      // A confirm is pressed in the same frame and must be ignored: with the card changed, the
      // dialog's choice may no longer apply.
      t.pressed = kConfirmA;
      t.run(kOnFrame);
      EXPECT_EQ(t.targets(), std::vector<u32>{kPoll}) << change;
      EXPECT_EQ(t.state(), state) << change;
    }
    FrameFixture t;
    t.scene(1, state, 0);
    t.poll = 1;
    t.pressed = kConfirmA;
    t.run(kOnFrame);
    EXPECT_EQ(t.targets(), std::vector<u32>{kPoll});
    EXPECT_EQ(t.state(), state);
    // Without a confirm the choice states wait.
    if (state != 4 && state != 6) {
      t.poll = 0;
      // B, L and the left direction, but neither A nor Start. States 4 and 6 are left out because
      // they act without a confirm.
      t.pressed = 0x0200 | 0x0040 | 0x40001;
      t.run(kOnFrame);
      EXPECT_EQ(t.targets(), (std::vector<u32>{kPoll, kButtons}));
      EXPECT_EQ(t.state(), state);
    }
  }
}

TEST(GmScenesMemCard, FrameJumpsThroughTheStateTable) {
  // The step is reached through the table's word, left in CTR as the guest's
  // indirect jump leaves it.
  for (const u32 state : {0u, 1u, 4u, 9u, 10u, 14u, 17u, 18u, 19u, 20u}) {
    FrameFixture t;
    t.scene(0, state);
    // A known value, so a CTR that the frame did not load is noticed.
    t.cpu().regs.ctr = 0xC7C7C7C7;
    t.run(kOnFrame);
    // States 9 and 10 expect the same address, as do 14 and 17, and 18 and 19.
    EXPECT_EQ(t.cpu().regs.ctr, block_of(state)) << state;
  }
}

// A debug level of 3 or more lets the pad switch to browsing the messages 6 to 24. While the
// browser is on, the state machine is not run, so the scene stays in its state.
TEST(GmScenesMemCard, MessageBrowser) {
  const struct {
    const char* what;
    // Held 0x0160 is A, L and R together, which turns the browser on; 0x0260 is B, L and R, which
    // ends the scene. The level is compared as a signed number, so 0xFFFFFFFF counts as -1 and not
    // as a high level.
    u32 level, held, pressed, switched;
    u16 id;
    u16 id_after;
    // A step shows the new message as a plain dialog of type 0. At either end of the range the
    // number stays put and no dialog is rebuilt.
    std::vector<std::string> dialogs;
    bool ends, machine;
  } rows[] = {
      {"key combination opens it", 3, 0x0160, 0, 0, 6, 6, {}, false, false},
      {"key at level 2 is ignored", 2, 0x0160, 0, 0, 6, 6, {}, false, true},
      {"negative level is below 3", 0xFFFFFFFF, 0x0160, 0, 1, 6, 6, {}, false, true},
      {"L steps back", 4, 0, 0x0040, 1, 10, 9, {dialog(0, 9, lines_us(9))}, false, false},
      {"L at 6 does nothing", 3, 0, 0x0040, 1, 6, 6, {}, false, false},
      {"R steps on", 3, 0, 0x0020, 1, 23, 24, {dialog(0, 24, lines_us(24))}, false, false},
      {"R at 24 does nothing", 3, 0, 0x0020, 1, 24, 24, {}, false, false},
      {"L and R: L wins", 3, 0, 0x0060, 1, 12, 11, {dialog(0, 11, lines_us(11))}, false, false},
      {"L, R and B held end the scene", 3, 0x0260, 0, 1, 12, 12, {}, true, false},
      {"L and R held are not the combination", 3, 0x0060, 0, 1, 12, 12, {}, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    FrameFixture t;
    // State 7 calls the poll at once, which is what tells the last check whether the state machine
    // ran.
    t.scene(0, 7);
    t.f.set_u32(at::DbLevel, row.level);
    // The browser reads port 0 directly, held buttons at +0 and newly pressed ones at +8, instead
    // of going through the library's reading of all ports.
    t.f.set_u32(at::TUL_PadCopyStatus, row.held);
    t.f.set_u32(at::TUL_PadCopyStatus + 8, row.pressed);
    t.f.set_u32(at::TUL_PadCopyStatus + 68, 0xFFFFFFFF);  // port 1 plays no part
    t.f.set_u32(at::TUL_PadCopyStatus + 68 + 8, 0xFFFFFFFF);
    t.f.set_u8(kBrowser, u8(row.switched));
    t.f.set_u16(kBrowserId, row.id);
    t.pressed = 0;
    t.run(kOnFrame);
    // The combination counts at level 3 but not at 2, so the row below that level expects the
    // switch unchanged.
    EXPECT_EQ(t.u8_at(kBrowser), row.level == 3 && row.held == 0x0160 ? 1 : row.switched);
    EXPECT_EQ(t.u16_at(kBrowserId), row.id_after);
    EXPECT_EQ(t.dialogs(), row.dialogs);
    EXPECT_EQ(t.f.calls_to(at::gm_801A4B60).size(), row.ends ? 1u : 0u);
    // Without the browser the state machine runs (state 7 polls).
    EXPECT_EQ(!t.f.calls_to(kPoll).empty(), row.machine);
  }
}

// Entry builds the 32-byte record from the 8 bytes handed in, and exit hands 8 bytes of it back.
TEST(GmScenesMemCard, EntryAndExitRecords) {
  const struct {
    const char* what;
    // A guest pointer to the entry data, or 0 for none; with none, the record is simply left
    // cleared.
    u32 enter;
    u32 flag;
    // Flag 0 starts in state 0, which tries to load. Any nonzero flag, the high bit included,
    // starts in state 1 with the card check.
    u32 state;
  } cases[] = {{"no enter data", 0, 0, 0},
               {"flag 1", kEnter, 1, 1},
               {"flag 2", kEnter, 2, 1},
               {"flag 0", kEnter, 0, 0},
               {"flag high bit", kEnter, 0x80000000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CardFixture t;
    for (u32 k = 0; k < 32; ++k) t.f.set_u8(kData + k, 0xEE);
    t.f.set_u32(kEnter, c.flag);
    // These four bytes are copied along with the flag. The second one, 0x9A, is also put at +0xC,
    // from where exit takes it.
    t.f.set_bytes(kEnter + 4, {0x02, 0x9A, 0x5C, 0x5D});
    t.f.set_u8(kBrowser, 0x33);
    t.f.set_u16(kBrowserId, 0x3333);
    t.run(kOnEnter, {c.enter});
    EXPECT_EQ(t.u32_at(kData), c.flag);
    EXPECT_EQ(t.u32_at(kData + 4), c.enter ? 0x029A5C5Du : 0u);
    EXPECT_EQ(t.u32_at(kData + 0x08), 0u);
    EXPECT_EQ(t.u8_at(kData + 0x0C), c.enter ? 0x9A : 0);
    EXPECT_EQ(t.state(), c.state);
    for (const u32 k : {0x0Du, 0x0Eu, 0x0Fu, 0x10u, 0x11u, 0x18u, 0x1Cu, 0x1Fu}) EXPECT_EQ(t.u8_at(kData + k), 0) << k;
    // The browser starts switched off at message 6, the lowest one it shows.
    EXPECT_EQ(t.u8_at(kBrowser), 0);
    EXPECT_EQ(t.u16_at(kBrowserId), 6);
    std::vector<u32> tail;
    for (const auto& call : t.f.calls())
      if (call.target != at::memzero && call.target != at::memcpy) tail.push_back(call.target);
    // The work area comes before the archive, and the dialog library is started last.
    EXPECT_EQ(tail, (std::vector<u32>{at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, kStart}));
    EXPECT_EQ(t.f.calls_to(at::lbCardGame_LoadArchive).at(0).arg(3), 0u);
  }
  // Exit copies the 8 bytes from kData + 8, which are the result word and the byte at +0xC.
  // Without an exit record nothing may be written.
  for (const u32 exit : {kExit, 0u}) {
    CardFixture t;
    t.f.set_bytes(kData + 8, {0, 0, 0, 1, 0x9A, 0, 0, 0});
    // Nine bytes, so the last one shows that the copy stops after eight.
    t.f.set_bytes(kExit, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    t.run(kOnExit, {exit});
    EXPECT_EQ(t.u32_at(kExit), exit ? 1u : 0xEEEEEEEEu);
    EXPECT_EQ(t.u32_at(kExit + 4), exit ? 0x9A000000u : 0xEEEEEEEEu);
    EXPECT_EQ(t.u8_at(kExit + 8), 0xEE);
    // The dialog is taken down whether or not there is an exit record.
    EXPECT_EQ(t.f.calls_to(kDelete).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kDelete).at(0).arg(3), 0u);
  }
}

TEST(GmScenesMemCard, HoldingAConfirmsOnceAndAStatusOfZeroLeavesAtOnce) {
  // A confirm needs a new press: with the button only held, the dialog waits.
  FrameFixture t;
  t.scene(1, 7);
  // The button is down in the pad's held word, but the library's reading of new presses stays at
  // 0.
  t.f.set_u32(at::TUL_PadCopyStatus, kConfirmA);
  t.pressed = 0;
  t.run(kOnFrame);
  EXPECT_EQ(t.state(), 7u);
  // Status 0 in state 1: no dialog, the scene ends with result 0.
  CardFixture u;
  u.f.stub(kPreset);
  u.scene(1, 1, 0, 0);
  u.answer(at::lb_8001C87C, 0);
  u.f.set_u32(at::DbLevel, 0);
  // Runs the check directly, since FrameFixture stubs it and a plain CardFixture does not.
  u.run(kCheck);
  EXPECT_TRUE(u.dialogs().empty());
  // Result 0 sets this end apart from the ways out that store 1.
  EXPECT_EQ(u.result(), 0u);
  EXPECT_EQ(u.f.calls_to(at::gm_801A4B60).size(), 1u);
}

}  // namespace
}  // namespace korv::game::gm_scenes_memcard_test
