// The character select records' offsets, sizes and table addresses against
// their layout tables, one row per field.
#include <gtest/gtest.h>

#include "game/records/char_select.h"

namespace korv::game::css_screen_records {
namespace {

namespace cs = char_select;

// Pins the record layouts, table addresses and small constants of one screen to literal numbers,
// so that an edited constant in the layout header fails here under its field's name. The tests
// hand lists of rows to one shared checker, which compares the header's value with the number
// written beside it. No guest machine is set up and no state is shared, so rows and tests can run
// in any order. A deliberate layout change has to be made twice, in the header and in its row.
struct Row {
  const char* field;
  // The header's value comes first and the literal second, which is also their order in a failure
  // message. Brace initialisation rejects narrowing, so a constant that is negative or too large
  // for 32 bits stops the build instead of wrapping round to a number that might match.
  u32 have, want;
};

// Takes a whole record's rows in one call, so covering a new field means adding one row and no new
// assertion.
void expect_rows(std::initializer_list<Row> rows) {
  // EXPECT_EQ rather than ASSERT_EQ lets the loop go on after a mismatch, so one run lists all the
  // wrong fields of a record. Every failure is reported at this same source line, so the streamed
  // field name is what tells the rows apart.
  for (const auto& r : rows) EXPECT_EQ(r.have, r.want) << r.field;
}

// The size rows tie in with the last offsets: the cursor's y at 0x10 plus four bytes gives 20, and
// the token's second copy at 0x14 plus four gives 24. A field inserted in the middle therefore has
// to move the later offsets and the size together. The name panel has no size row, so only its
// offsets are held.
TEST(CssScreenRecords, CursorTokenAndNamePanel) {
  // Not every row is an offset. The "free inside" and "no controller" rows are values, 2 and 3,
  // and say nothing about where a field lies.
  expect_rows({{"cursor size", cs::cursor::kSize, 20},
               {"cursor gobj", cs::cursor::gobj, 0x00},
               {"cursor port", cs::cursor::port, 0x04},
               {"cursor hand state", cs::cursor::hand_state, 0x05},
               {"cursor held item", cs::cursor::held_item, 0x06},
               {"cursor +7", cs::cursor::byte_07, 0x07},
               {"cursor hover", cs::cursor::hover, 0x08},
               {"cursor back hold", cs::cursor::back_hold, 0x0A},
               {"cursor x", cs::cursor::x, 0x0C},
               {"cursor y", cs::cursor::y, 0x10},
               {"cursor free inside", cs::cursor::kFreeInside, 2},
               {"cursor no controller", cs::cursor::kNoController, 3},
               {"token size", cs::token::kSize, 24},
               {"token gobj", cs::token::gobj, 0x00},
               {"token entry", cs::token::entry, 0x04},
               {"token holder", cs::token::holder, 0x05},
               {"token +6", cs::token::byte_06, 0x06},
               {"token +7", cs::token::byte_07, 0x07},
               {"token x", cs::token::x, 0x08},
               {"token y", cs::token::y, 0x0C},
               {"token x copy", cs::token::x_copy, 0x10},
               {"token y copy", cs::token::y_copy, 0x14},
               {"name panel label", cs::name_panel::label, 0x00},
               {"name panel list", cs::name_panel::list, 0x04},
               {"name panel scroll", cs::name_panel::scroll, 0x08},
               {"name panel scroll request", cs::name_panel::scroll_request, 0x0C},
               {"name panel +0x10", cs::name_panel::scroll_step, 0x10},
               {"name panel +0x14", cs::name_panel::anim_frames, 0x14},
               {"name panel list length", cs::name_panel::list_length, 0x18},
               {"name panel entry", cs::name_panel::entry, 0x19},
               {"name panel state", cs::name_panel::state, 0x1A},
               {"name panel name shown", cs::name_panel::name_shown, 0x1B}});
}

// Both records end in four-byte bounds that close them exactly: 0x18 + 4 = 28 for an icon and 0x20
// + 4 = 36 for a port state. The icon's bounds are not symmetrical: x runs minimum then maximum,
// but y has its maximum at 0x14 before its minimum at 0x18, so code that assumes one order for
// both axes reads the wrong edge.
TEST(CssScreenRecords, IconAndPortState) {
  // Icon indices run from 0 to 25. The "none" index 25 is the last entry of the 26 and not one
  // past the end, so it can be looked up like the others, while characters stop at 24.
  expect_rows({{"icon size", cs::icon::kSize, 28},
               {"icon count", cs::icon::kCount, 26},
               {"icon none", cs::icon::kNone, 25},
               {"icon last character", cs::icon::kLastCharacter, 24},
               {"icon portrait base", cs::icon::portrait_base, 0x00},
               {"icon kind", cs::icon::kind, 0x01},
               {"icon unlocked", cs::icon::unlocked, 0x02},
               {"icon refresh", cs::icon::refresh, 0x03},
               {"icon joint four-slot", cs::icon::joint_multi, 0x04},
               {"icon joint one-slot", cs::icon::joint_solo, 0x05},
               {"icon sound", cs::icon::sound, 0x08},
               {"icon x min", cs::icon::x_min, 0x0C},
               {"icon x max", cs::icon::x_max, 0x10},
               {"icon y max", cs::icon::y_max, 0x14},
               {"icon y min", cs::icon::y_min, 0x18},
               {"port state size", cs::port_state::kSize, 36},
               {"joint colour", cs::port_state::joint_colour, 0x00},
               {"joint plate", cs::port_state::joint_plate, 0x01},
               {"joint team", cs::port_state::joint_team, 0x02},
               {"joint door", cs::port_state::joint_door, 0x03},
               {"joint colour 400", cs::port_state::joint_colour_400, 0x04},
               {"joint type plate", cs::port_state::joint_type_plate, 0x05},
               {"joint type", cs::port_state::joint_type, 0x06},
               {"joint setting 1", cs::port_state::joint_setting_1, 0x07},
               {"joint setting 2", cs::port_state::joint_setting_2, 0x08},
               {"chosen", cs::port_state::chosen, 0x09},
               {"team", cs::port_state::team, 0x0A},
               {"slot type", cs::port_state::slot_type, 0x0B},
               {"slot type before", cs::port_state::slot_type_before, 0x0C},
               {"costume", cs::port_state::costume, 0x0D},
               {"icon under the token", cs::port_state::icon, 0x0E},
               {"icon seen", cs::port_state::icon_seen, 0x0F},
               {"play change", cs::port_state::play_change, 0x10},
               {"type change", cs::port_state::type_change, 0x11},
               {"handle 1 held", cs::port_state::handle_1_held, 0x12},
               {"handle 2 held", cs::port_state::handle_2_held, 0x13},
               {"type x min", cs::port_state::type_x_min, 0x14},
               {"type x max", cs::port_state::type_x_max, 0x18},
               {"team x min", cs::port_state::team_x_min, 0x1C},
               {"team x max", cs::port_state::team_x_max, 0x20},
               {"not in play", cs::port_state::kNotInPlay, 3}});
}

// Nested tables fix several of these sizes. Four labels of 32 bytes from 0x20 fill the count
// panel, 32 + 4 * 32 = 160, and 24 entries of 8 bytes from 0x1C fill the mode table, 28 + 24 * 8 =
// 220. Changing an entry's size without the outer size would break that sum.
TEST(CssScreenRecords, PanelsCountPanelAndModeTable) {
  // The list and label anchors sit at 5 and 6 in both the port panel and the solo panel, so code
  // that reads them through either layout agrees. Move them in one record and the other has to
  // follow.
  expect_rows({{"port panel size", cs::port_panel::kSize, 12},
               {"port panel name panel", cs::port_panel::name_panel, 0x00},
               {"port panel box", cs::port_panel::joint_box, 0x04},
               {"port panel list anchor", cs::port_panel::joint_list, 0x05},
               {"port panel label anchor", cs::port_panel::joint_label, 0x06},
               {"port panel hidden", cs::port_panel::joint_hidden, 0x07},
               {"port panel more", cs::port_panel::joint_more, 0x08},
               {"solo size", cs::solo_panel::kSize, 48},
               {"solo list anchor", cs::solo_panel::joint_list, 0x05},
               {"solo label anchor", cs::solo_panel::joint_label, 0x06},
               {"solo arrow value", cs::solo_panel::arrow_value, 0x0D},
               {"solo arrow copy", cs::solo_panel::arrow_shown, 0x0E},
               {"solo changed", cs::solo_panel::changed, 0x0F},
               {"solo position", cs::solo_panel::position, 0x10},
               {"solo mode text", cs::solo_panel::mode_text, 0x14},
               {"solo left x min", cs::solo_panel::left_x_min, 0x18},
               {"solo left x max", cs::solo_panel::left_x_max, 0x1C},
               {"solo right x min", cs::solo_panel::right_x_min, 0x20},
               {"solo right x max", cs::solo_panel::right_x_max, 0x24},
               {"solo y max", cs::solo_panel::arrows_y_max, 0x28},
               {"solo y min", cs::solo_panel::arrows_y_min, 0x2C},
               {"count panel size", cs::count_panel::kSize, 160},
               {"count anchor", cs::count_panel::joint_anchor, 0x00},
               {"count marks", cs::count_panel::joint_marks, 0x01},
               {"count value", cs::count_panel::count, 0x05},
               {"less x min", cs::count_panel::less_x_min, 0x08},
               {"less x max", cs::count_panel::less_x_max, 0x0C},
               {"more x min", cs::count_panel::more_x_min, 0x10},
               {"more x max", cs::count_panel::more_x_max, 0x14},
               {"boxes y max", cs::count_panel::boxes_y_max, 0x18},
               {"boxes y min", cs::count_panel::boxes_y_min, 0x1C},
               {"labels", cs::count_panel::labels, 0x20},
               {"label size", cs::port_label::kSize, 32},
               {"label text", cs::port_label::text, 0x00},
               {"label base x", cs::port_label::base_x, 0x04},
               {"label joint", cs::port_label::joint, 0x08},
               {"label buffer", cs::port_label::buffer, 0x09},
               {"mode table size", cs::mode_table::kSize, 220},
               {"mode entries", cs::mode_table::entries, 0x1C},
               {"mode entry size", cs::mode_table::kEntrySize, 8},
               {"title frame", cs::mode_table::title_frame, 0x00},
               {"title frame team", cs::mode_table::title_frame_team, 0x02},
               {"opening sound", cs::mode_table::opening_sound, 0x04}});
}

// The first five tables lie end to end in one data block, which ties their addresses to the record
// sizes above. Starting from the mode table's 220 bytes, 26 icons of 28 reach 948, four port
// states of 36 reach 1092, four port panels of 12 reach 1140, and the 48-byte solo panel ends
// where the count panel begins. Resizing one record would shift the addresses of those after it.
TEST(CssScreenRecords, TablesGlobalsAndLeaveRequests) {
  // The last three rows check the address helpers with a non-zero index, because index 0 would
  // hide a wrong stride. Port 3 gives 3 * 36 = 108, icon 25 gives 25 * 28 = 700, and entry 5 gives
  // 5 * 36 = 180 on top of the 0x70 that precedes the entries. The base 0x80480000 is just a
  // sample argument.
  expect_rows({{"player entries", cs::kPlayerEntries, 0x70},
               {"player entry size", cs::kPlayerEntrySize, 36},
               {"team battle", cs::kRulesTeamBattle, 0x18},
               {"no name", cs::kNoName, 120},
               {"mode table", cs::at::mnCharSel_803F0A48, 0x803F0A48},
               {"icons", cs::at::icons, 0x803F0B24},
               {"port states", cs::at::mnCharSel_803F0DFC, 0x803F0DFC},
               {"port panels", cs::at::mnCharSel_803F0E8C, 0x803F0E8C},
               {"solo panel", cs::at::mnCharSel_803F0EBC, 0x803F0EBC},
               {"count panel", cs::at::data2, 0x803F0EEC},
               {"cursors", cs::at::mnCharSel_804A0BC0, 0x804A0BC0},
               {"tokens", cs::at::mnCharSel_804A0BD0, 0x804A0BD0},
               {"port bits", cs::at::mnCharSel_804D50C8, 0x804D50C8},
               {"plate frames", cs::at::mnCharSel_804D50CC, 0x804D50CC},
               {"team frames", cs::at::mnCharSel_804D50D0, 0x804D50D0},
               {"port frames", cs::at::mnCharSel_804D50D8, 0x804D50D8},
               {"team colours", cs::at::mnCharSel_804D50E0, 0x804D50E0},
               {"css_data_table", cs::at::css_data_table, 0x804D6CB4},
               {"css_models", cs::at::css_models, 0x804D6CD8},
               {"name count", cs::at::mnCharSel_804D6CF8, 0x804D6CF8},
               {"name entry port", cs::at::mnCharSel_804D6CF9, 0x804D6CF9},
               {"running", cs::leave::kRunning, 0},
               {"forward", cs::leave::kForward, 1},
               {"back", cs::leave::kBack, 2},
               {"rule menu", cs::leave::kRuleMenu, 3},
               {"name entry", cs::leave::kNameEntry, 4},
               {"handed over", cs::leave::kHandedOver, 5},
               {"icon table in the data block", cs::at::icons - cs::at::mnCharSel_803F0A48, 220},
               {"port states in the data block", cs::at::mnCharSel_803F0DFC - cs::at::mnCharSel_803F0A48, 948},
               {"port panels in the data block", cs::at::mnCharSel_803F0E8C - cs::at::mnCharSel_803F0A48, 1092},
               {"solo panel in the data block", cs::at::mnCharSel_803F0EBC - cs::at::mnCharSel_803F0A48, 1140},
               {"port 3's state", cs::port_state_of(3), 0x803F0DFC + 108},
               {"icon 25", cs::icon_of(25), 0x803F0B24 + 700},
               {"entry 5", cs::player_entry(0x80480000, 5), 0x80480000 + 0x70 + 180}});
}

}  // namespace
}  // namespace korv::game::css_screen_records
