// The character select records the cursor reads, against their layout
// tables, and the cursor's guards of a missing joint with their lines.
#include <gtest/gtest.h>

#include <functional>

#include "css_cursor_fixture.h"

namespace korv::game::css_cursor_records {
namespace {

using namespace css_cursor_fixture;
using CssCursorRecords = CssCursor;

// The literals stand apart from the cs constants, so a field that moves in the layout header fails
// under its own name. The sizes serve as strides too: port states, for one, lie 36 bytes apart.
TEST(CssCursorLayout, FieldOffsetsMatchTheLayoutTables) {
  struct Row {
    const char* what;
    // Rows can hold distances as well as offsets. Icons start at 220 and port states at 948, and
    // 948 - 220 = 728 = 26 * 28, room for 26 icons.
    u32 offset, want;
  } rows[] = {
      {"cursor size", cs::cursor::kSize, 20},
      {"cursor port", cs::cursor::port, 0x04},
      {"cursor hand state", cs::cursor::hand_state, 0x05},
      {"cursor held item", cs::cursor::held_item, 0x06},
      {"cursor hover", cs::cursor::hover, 0x08},
      {"cursor back hold", cs::cursor::back_hold, 0x0A},
      {"cursor x", cs::cursor::x, 0x0C},
      {"cursor y", cs::cursor::y, 0x10},
      {"token size", cs::token::kSize, 24},
      {"token holder", cs::token::holder, 0x05},
      {"token x", cs::token::x, 0x08},
      {"token y", cs::token::y, 0x0C},
      {"token x copy", cs::token::x_copy, 0x10},
      {"token y copy", cs::token::y_copy, 0x14},
      {"name panel size", cs::name_panel::kSize, 28},
      {"name panel label", cs::name_panel::label, 0x00},
      {"name panel scroll request", cs::name_panel::scroll_request, 0x0C},
      {"name panel state", cs::name_panel::state, 0x1A},
      {"name panel name shown", cs::name_panel::name_shown, 0x1B},
      {"icon size", cs::icon::kSize, 28},
      {"icon kind", cs::icon::kind, 0x01},
      {"icon unlock state", cs::icon::unlocked, 0x02},
      {"icon placed mark", cs::icon::refresh, 0x03},
      {"icon joint, four slots", cs::icon::joint_multi, 0x04},
      {"icon joint, one slot", cs::icon::joint_solo, 0x05},
      {"icon sound", cs::icon::sound, 0x08},
      {"icon x lower", cs::icon::x_min, 0x0C},
      {"icon x upper", cs::icon::x_max, 0x10},
      {"icon y upper", cs::icon::y_max, 0x14},
      {"icon y lower", cs::icon::y_min, 0x18},
      {"port state size", cs::port_state::kSize, 36},
      {"first setting joint", cs::port_state::joint_setting_1, 0x07},
      {"second setting joint", cs::port_state::joint_setting_2, 0x08},
      {"character chosen", cs::port_state::chosen, 0x09},
      {"team", cs::port_state::team, 0x0A},
      {"slot type", cs::port_state::slot_type, 0x0B},
      {"costume", cs::port_state::costume, 0x0D},
      {"icon under the token", cs::port_state::icon, 0x0E},
      {"icon acknowledged", cs::port_state::icon_seen, 0x0F},
      {"first handle held", cs::port_state::handle_1_held, 0x12},
      {"second handle held", cs::port_state::handle_2_held, 0x13},
      {"slot type button x lower", cs::port_state::type_x_min, 0x14},
      {"slot type button x upper", cs::port_state::type_x_max, 0x18},
      {"team button x lower", cs::port_state::team_x_min, 0x1C},
      {"team button x upper", cs::port_state::team_x_max, 0x20},
      {"port panel size", cs::port_panel::kSize, 12},
      {"port panel name panel", cs::port_panel::name_panel, 0x00},
      {"port panel list anchor", cs::port_panel::joint_list, 0x05},
      {"port panel label anchor", cs::port_panel::joint_label, 0x06},
      {"solo panel size", cs::solo_panel::kSize, 48},
      {"solo panel list anchor", cs::solo_panel::joint_list, 0x05},
      {"solo panel label anchor", cs::solo_panel::joint_label, 0x06},
      {"arrow value", cs::solo_panel::arrow_value, 0x0D},
      {"arrow changed", cs::solo_panel::changed, 0x0F},
      {"left arrow x lower", cs::solo_panel::left_x_min, 0x18},
      {"left arrow x upper", cs::solo_panel::left_x_max, 0x1C},
      {"right arrow x lower", cs::solo_panel::right_x_min, 0x20},
      {"right arrow x upper", cs::solo_panel::right_x_max, 0x24},
      {"arrows y upper", cs::solo_panel::arrows_y_max, 0x28},
      {"arrows y lower", cs::solo_panel::arrows_y_min, 0x2C},
      {"count anchor", cs::count_panel::joint_anchor, 0x00},
      {"count marks", cs::count_panel::joint_marks, 0x01},
      {"count value", cs::count_panel::count, 0x05},
      {"decrease x lower", cs::count_panel::less_x_min, 0x08},
      {"decrease x upper", cs::count_panel::less_x_max, 0x0C},
      {"increase x lower", cs::count_panel::more_x_min, 0x10},
      {"increase x upper", cs::count_panel::more_x_max, 0x14},
      {"count boxes y upper", cs::count_panel::boxes_y_max, 0x18},
      {"count boxes y lower", cs::count_panel::boxes_y_min, 0x1C},
      {"icons from the data block", cs::at::icons - cs::at::mnCharSel_803F0A48, 220},
      {"port states from the data block", cs::at::mnCharSel_803F0DFC - cs::at::mnCharSel_803F0A48, 948},
      {"port panels from the data block", cs::at::mnCharSel_803F0E8C - cs::at::mnCharSel_803F0A48, 1092},
      {"solo panel from the data block", cs::at::mnCharSel_803F0EBC - cs::at::mnCharSel_803F0A48, 1140},
      {"tokens after the cursors", cs::at::mnCharSel_804A0BD0 - cs::at::mnCharSel_804A0BC0, 16},
  };
  // EXPECT lets the loop go on after a mismatch, so one run names the wrong rows together.
  for (const Row& r : rows) EXPECT_EQ(r.offset, r.want) << r.what;
}

// A missing joint is reported with the source line of its guard, and the
// guard does not return.
TEST_F(CssCursorRecords, MissingJointsAssertWithTheirLines) {
  // setup alters the screen that set_screen has just built, so a case holds only what leads to a
  // joint of 0. line is the number its guard must pass in r4.
  struct Case {
    const char* what;
    std::function<void(CssCursorRecords&)> setup;
    u32 line;
  } cases[] = {
      {"the cursor's root joint", [](CssCursorRecords& t) {
         // A 1 here skips the input, so the frame goes on to placing the cursor, where the zeroed
         // joint pointer at 0x28 of the object is met.
         t.f.set_u8(cs::at::mnCharSel_804D6CF6, 1);
         t.f.set_u32(cursor_gobj(0) + 0x28, 0);
       }, 932},
      {"a dragged handle's joint", [](CssCursorRecords& t) {
         // Item 5 is a handle; 0 to 3 are the tokens. The lookup returns its result through the
         // address in r4, so writing 0 there means that no joint was found.
         t.hold(0, 5);
         t.f.stub(at::lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0); });
       }, 993},
      {"the count anchor", [](CssCursorRecords& t) {
         // One slot, with token 0 marked as held by cursor 0 (holder is port + 1), so the A press
         // cannot pick it up and is left for the count boxes.
         t.f.set_u8(cs::at::mnCharSel_804D6CF5, 1);
         t.f.set_u8(kCssRecord + 2, 0);
         t.f.set_u8(token_of(0) + cs::token::holder, 1);
         const u32 d = cs::at::data2;
         // The bytes fill the count panel from offset 0: anchor joint 40, mark joints 41 to 44,
         // count 3 at offset 5. The decrease box then spans x -10 to 10 and y -5 to 5.
         t.f.set_bytes(d, {40, 41, 42, 43, 44, 3});
         t.f.set_f32(d + cs::count_panel::less_x_min, -10.0f);
         t.f.set_f32(d + cs::count_panel::less_x_max, 10.0f);
         t.f.set_f32(d + cs::count_panel::boxes_y_max, 5.0f);
         t.f.set_f32(d + cs::count_panel::boxes_y_min, -5.0f);
         t.pad(0, 0x100);
         t.f.stub(at::lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0); });
       }, 932},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    c.setup(*this);
    // A stub that returned would let the process go on with a joint of 0. Throwing ends the run at
    // the first guard, so exactly one call is expected.
    f.stub(at::__assert, [](rt::Cpu&) { throw 1; });
    EXPECT_ANY_THROW(run(0));
    const std::vector<testing::StubCall> a = f.calls_to(at::__assert);
    ASSERT_EQ(a.size(), 1u);
    // arg(n) is register n. The addresses in r3 and r5 are the same for each case; only r4 depends
    // on it.
    EXPECT_EQ(a[0].arg(3), 0x804D511Cu);
    EXPECT_EQ(a[0].arg(4), c.line);
    EXPECT_EQ(a[0].arg(5), 0x804D5124u);
    // Two cases replace the joint lookup, and the stub outlives the case, so the working one is
    // put back. It makes its answer from the joint number's low byte.
    f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], found_joint(cpu.regs.gpr[5] & 0xFF)); });
  }
}

}  // namespace
}  // namespace korv::game::css_cursor_records
