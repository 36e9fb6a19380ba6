// A port's name-list box on the port fixture: opening, the scroll's lower
// limit, picking the own name, a taken name and the new-name row, and B.
#include <gtest/gtest.h>

#include "game/records/char_select.h"
#include "game/records/match_start.h"
#include "game/records/tul_text.h"
#include "game/testing/port_fixture.h"
#include "game/guest_data.h"
#include "rt/access.h"

namespace korv::game::mn_char_select_name_box_smoke {
namespace {

namespace cs = char_select;
namespace np = cs::name_panel;

namespace at {
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gm_80160980 = 0x80160980;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 IsNameListFull = 0x802375EC;
constexpr u32 mnCharSel_8025D1C4 = 0x8025D1C4;
constexpr u32 mnCharSel_8025DB34 = 0x8025DB34;
constexpr u32 mnCharSel_8025FDEC = 0x8025FDEC;
constexpr u32 fn_802633B0 = 0x802633B0;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A746C = 0x803A746C;
constexpr u32 TUL_SisLib_803A74F0 = 0x803A74F0;
// Unlike the constants above it, this is the address of data: the pad records that press() writes
// to.
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
}  // namespace at

// The blocks lie at least 0x100 bytes apart. The four cursor records take 0x80 of theirs, and
// saved name n is represented by the address kSavedName + n, so the last block must leave room for
// the indices in use.
constexpr u32 kRecord = 0x80500000;
constexpr u32 kCursors = 0x80500200;
constexpr u32 kGObj = 0x80500300;
constexpr u32 kBox = 0x80500400;
constexpr u32 kLabel = 0x80500500;
constexpr u32 kList = 0x80500600;
constexpr u32 kJoint = 0x80500700;
constexpr u32 kRules = 0x80500800;
constexpr u32 kCounts = 0x80500900;
constexpr u32 kKindName = 0x80500A00;
constexpr u32 kSavedName = 0x80500B00;

// Drives the box of port 1 one call at a time. The state byte goes from 1 through 2 while opening,
// rests at 3 while the list is usable, and goes through 4 and 5 back to 0 when closing. Tests set
// the state through run() and can therefore start at any point of this path.
struct NameBox : ::testing::Test {
  testing::PortFixture f;
  u32 next_name_index = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    for (const u32 a : {at::lbLang_IsSavedLanguageUS, at::lbAudioAx_80024030, at::mnCharSel_8025D1C4,
                        at::mnCharSel_8025DB34, at::TUL_ForeachAnim, at::TUL_JObjSetFlags, at::TUL_JObjClearFlags,
                        at::TUL_SisLib_803A70A0, at::TUL_SisLib_803A746C, at::TUL_SisLib_803A74F0})
      f.stub(a);
    f.stub(at::lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kJoint); });
    f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    // The box's own name is this kind name, which the opening test expects as the text of its
    // line.
    f.stub(at::gm_80160980, [](rt::Cpu& c) { c.regs.gpr[3] = kKindName; });
    // Each index gets its own non-null address, so a name exists for every index asked for.
    f.stub(at::GetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedName + c.regs.gpr[3]; });
    f.stub(at::IsNameListFull, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::mnCharSel_8025FDEC, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // The anchor sits 20 units above the cursor's y of 0.
    f.stub(at::lb_8000B1CC, [](rt::Cpu& c) { store_f32(c, c.regs.gpr[5] + 4, 20.0); });
    f.set_u32(cs::at::mnCharSel_804D6CB0, kRecord);
    f.set_u32(kRecord + 4, kCounts);
    f.set_u8(cs::at::mnCharSel_804D6CF5, 4);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u32(cs::at::mnCharSel_804A0BC0 + 4 * p, kCursors + 0x20 * p);
      // No port has a name at first, so no saved name counts as taken until a test assigns one.
      f.set_u8(cs::player_entry(kRecord, p) + match_start::player::name_index, cs::kNoName);
      f.set_u8(cs::port_state_of(p) + cs::port_state::icon, 3);
    }
    // The function receives the object alone and finds the box through this pointer.
    f.set_u32(kGObj + 0x2C, kBox);
    f.set_u32(kBox + np::label, kLabel);
    f.set_u32(kBox + np::list, kList);
    // Port 1 owns the box, which is why press() writes to the second pad record and the tests look
    // at the name of port 1.
    f.set_u8(kBox + np::entry, 1);
    f.set_u8(kBox + np::list_length, 5);
  }
  // Pad records are 68 bytes apart and the buttons are at offset 8, so port 1 lies at 68 + 8 = 76.
  // The buttons stay down over later runs until another press() replaces them.
  void press(u32 buttons) { f.set_u32(at::TUL_PadCopyStatus + 68 * 1 + 8, buttons); }
  // Makes one call from the given state. Recorded calls are cleared first, so checks see this call
  // alone; box fields and pad input carry over from the call before.
  void run(u8 state) {
    f.set_u8(kBox + np::state, state);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_802633B0);
  }
  u8 state() { return rt::read8(f.cpu(), kBox + np::state); }
  u8 name_index(u32 p) { return rt::read8(f.cpu(), cs::player_entry(kRecord, p) + match_start::player::name_index); }
};

TEST_F(NameBox, OpeningDimsTheCountWritesTheOwnNameAndStartsTheBoxAnimation) {
  run(1);
  EXPECT_EQ(state(), 2);
  const auto dims = f.calls_to(at::mnCharSel_8025D1C4);
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_EQ(dims[0].arg(3), 1u);
  EXPECT_EQ(dims[0].arg(4), 1u);
  const auto lines = f.calls_to(at::TUL_SisLib_803A70A0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].arg(3), kList);
  EXPECT_EQ(lines[0].arg(5), kKindName);
  const auto anims = f.calls_to(at::TUL_ForeachAnim);
  ASSERT_EQ(anims.size(), 1u);
  EXPECT_EQ(anims[0].arg(5), 0xFFFFu);
  // Opening starts the animation at frame 0, while closing starts it at frame 20.
  EXPECT_EQ(anims[0].farg(1), 0.0);
  EXPECT_TRUE(anims[0].float_args());
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030).at(0).arg(3), 2u);
}

TEST_F(NameBox, OpeningAndClosingLastElevenFrames) {
  for (const bool opening : {true, false}) {
    // Two calls take the counter from 9 to 10 and then to 11, and the state changes at 11. The
    // counter keeps that value, so the closing pass has to set it to 9 again.
    f.set_u32(kBox + np::anim_frames, 9);
    run(opening ? 2 : 5);
    EXPECT_EQ(state(), opening ? 2 : 5);
    run(opening ? 2 : 5);
    EXPECT_EQ(state(), opening ? 3 : 0);
    EXPECT_EQ(rt::read32(f.cpu(), kBox + np::anim_frames), 11u);
  }
  // run() cleared the earlier calls, so this is the call from the last closing frame. It relies on
  // closing being the second pass of the loop.
  EXPECT_EQ(f.calls_to(at::mnCharSel_8025D1C4).at(0).arg(4), 2u);
}

TEST_F(NameBox, AFullListStopsScrollingOneRowEarlier) {
  const struct {
    u8 rows;
    f32 lowest;
  } cases[] = {{120, -32.0f * 113}, {121, -32.0f * 113}, {7, 0.0f}};
  // The limit is -32 per row beyond seven: 120 rows give 120 - 7 = 113. With 121 rows it is also
  // 113, the one row less of a full list, and 7 rows leave nothing to scroll. The start at -6400
  // is below each limit, so the result shows the limit itself.
  for (const auto& c : cases) {
    f.set_u8(kBox + np::list_length, c.rows);
    f.set_f32(kBox + np::scroll, -32.0f * 200);
    f.set_f32(kBox + np::scroll_request, -1.0f);
    run(3);
    EXPECT_EQ(f32_at(f.cpu(), kBox + np::scroll), c.lowest) << int(c.rows);
    EXPECT_EQ(f32_at(f.cpu(), kBox + np::scroll_step), -11.0f);
  }
}

TEST_F(NameBox, WithTheInputReleasedTheListRestsOnARowBoundary) {
  const struct {
    f32 scroll, step, rest;
  } cases[] = {{-22, -11, -32}, {-39, 11, -32}, {-64, 11, -64}};
  // Twenty rows put the lower limit at -32 * 13 = -416, far from the values used here, so it
  // cannot influence the result.
  f.set_u8(kBox + np::list_length, 20);
  // A step that would cross a multiple of 32 ends on it: -22 - 11 = -33 passes -32, and so does
  // -39 + 11 = -28. A list already at -64 stays there whatever its last step was.
  for (const auto& c : cases) {
    f.set_f32(kBox + np::scroll, c.scroll);
    f.set_f32(kBox + np::scroll_request, 0.0f);
    f.set_f32(kBox + np::scroll_step, c.step);
    run(3);
    EXPECT_EQ(f32_at(f.cpu(), kBox + np::scroll), c.rest) << c.scroll;
  }
}

// The cursor 20 units below the anchor with the list at rest picks row 10.
TEST_F(NameBox, PicksTheRowUnderTheCursor) {
  // With length 12, row 0 is the own name, rows 1 to 11 are saved names 0 to 10 and row 12 is the
  // new-name row. Each 32 of scroll moves the pick by one row: 320 leads from row 10 to row 0 and
  // -96 to row 13.
  f.set_u8(kBox + np::list_length, 12);
  const struct {
    f32 scroll;
    u8 other_name;  // port 2's name index
    u8 state;
    u8 name;
  } cases[] = {
      {0, cs::kNoName, 4, 9},     // row 10: saved name 9
      {0, 9, 3, cs::kNoName},     // saved name 9 taken by port 2
      {320, cs::kNoName, 4, cs::kNoName},  // row 0: the own name
      {384, cs::kNoName, 3, cs::kNoName},  // row -1, above the list: nothing
      {-96, cs::kNoName, 3, cs::kNoName},  // row 13, below the list: nothing
  };
  for (const auto& c : cases) {
    // An earlier case may have given port 1 a name, so both ports are set again before each pick.
    f.set_u8(cs::player_entry(kRecord, 1) + match_start::player::name_index, cs::kNoName);
    f.set_u8(cs::player_entry(kRecord, 2) + match_start::player::name_index, c.other_name);
    f.set_f32(kBox + np::scroll, c.scroll);
    f.set_f32(kBox + np::scroll_step, 0.0f);
    press(0x100);
    run(3);
    EXPECT_EQ(state(), c.state) << c.scroll;
    EXPECT_EQ(name_index(1), c.name) << c.scroll;
    // A pick plays one sound; a refused one is silent and leaves the box open.
    EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030).size(), c.state == 4 ? 1u : 0u);
  }
}

TEST_F(NameBox, TheNewNameRowHandsThePortToTheNameEntry) {
  // With length 10 the row under the cursor, row 10, is the one just past the saved names and so
  // the new-name row.
  f.set_u8(kBox + np::list_length, 10);
  f.set_f32(kBox + np::scroll, 0.0f);
  rt::write8(f.cpu(), kCursors + 0x20 * 3 + cs::cursor::hand_state, cs::cursor::kHolding);
  // A and B are pressed together. The state staying at 3 shows that the new-name row was taken and
  // B did not close the box.
  press(0x100 | 0x200);
  run(3);
  EXPECT_EQ(rt::read8(f.cpu(), cs::at::mnCharSel_804D6CF6), cs::leave::kNameEntry);
  EXPECT_EQ(rt::read8(f.cpu(), cs::at::mnCharSel_804D6CF9), 1);
  EXPECT_EQ(state(), 3);
  // Port 3's cursor was holding, so its panel is refreshed and its hand becomes free before the
  // screen is left.
  EXPECT_EQ(f.calls_to(at::mnCharSel_8025DB34).at(0).arg(3), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), kCursors + 0x20 * 3 + cs::cursor::hand_state), cs::cursor::kFreeInside);
}

TEST_F(NameBox, BClosesTheOpenBox) {
  press(0x200);
  run(3);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030).at(0).arg(3), 0u);
  // State 4 lasts a single call, which hides the list and starts the closing animation.
  run(4);
  EXPECT_EQ(state(), 5);
  EXPECT_EQ(rt::read8(f.cpu(), kList + tul_text::hidden), 1);
  EXPECT_EQ(f.calls_to(at::TUL_ForeachAnim).at(0).farg(1), 20.0);
}

}  // namespace
}  // namespace korv::game::mn_char_select_name_box_smoke
