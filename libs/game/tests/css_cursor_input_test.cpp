// The character select cursor's frame up to its held-item dispatch and its
// display: the entry gate, the stick read of both paths, the back-button
// hold, controller loss and return, motion with its bounds and the name
// list box, and the tail that poses and places the cursor.
#include <gtest/gtest.h>

#include <limits>

#include "css_cursor_fixture.h"

namespace korv::game::css_cursor_input {
namespace {

using namespace css_cursor_fixture;
using CssCursorInput = CssCursor;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The stores made into [lo, hi) in order, as (address, word) pairs.
std::vector<std::pair<u32, u32>> word_stores(const mem::WriteLog& log, u32 lo, u32 hi) {
  // Matches on the start address alone, so a store that begins below lo and runs into the range is
  // left out, as is one that begins at hi. Stores of another width, such as a byte or a whole
  // double, are dropped rather than split into words.
  std::vector<std::pair<u32, u32>> out;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr < lo || e.addr >= hi || e.data.size() != 4) continue;
    // The log keeps bytes in memory order and the memory is big-endian: bytes 43 30 00 00 become
    // 0x43300000. Floats come out as their bit patterns.
    out.emplace_back(e.addr, u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]);
  }
  return out;
}

// Every input is primed so that a frame which read it would leave a trace. With port 0 unarmed,
// for instance, the back-button step would reset the count of 5 to 0, so a count still at 5 shows
// that the step never ran.
TEST_F(CssCursorInput, LeaveRequestSkipsTheInputAndRunsOnlyTheDisplay) {
  f.set_u8(cs::at::mnCharSel_804D6CF6, 4);
  pad(0, 0x100, 0x200, 50, 50);
  f.set_u16(cursor_of(0) + cs::cursor::back_hold, 5);
  f.set_u16(cursor_of(0) + cs::cursor::hover, 1);
  hold(0, 2);
  run(0);
  EXPECT_TRUE(input_calls().empty());
  EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::back_hold), 5u);
  EXPECT_EQ(u16_at(cursor_of(0) + cs::cursor::hover), 1u);
  EXPECT_EQ(cursor_x(), 0.0f);
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF3), 0u);
  // The order matters as well as the set: find the hand joint, request its animation, apply it,
  // stop it, then the same for the second joint. The three dirty marks for the position follow,
  // and the cursor joint's own animation comes last.
  const std::vector<u32> tail = {at::lb_80011E24, at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_ForeachAnim,
                                 at::lb_80011E24, at::TUL_ForeachAnim, at::TUL_JObjAnimAll, at::TUL_ForeachAnim,
                                 at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub,
                                 at::TUL_JObjSetMtxDirtySub, at::TUL_JObjAnimAll};
  EXPECT_EQ(targets(), tail);
  // Each tail call returns to its own site, counted from the function's end.
  std::map<u32, u32> seen;
  // Walking backwards gives the last call to each target index 0, the one before it index 1, and
  // so on. TUL_JObjAnimAll is called three times, so its calls are checked as 0, 1, 2 from the
  // end. Counting from the end keeps the check independent of how many input-path sites come
  // before the tail.
  for (auto it = f.calls().rbegin(); it != f.calls().rend(); ++it)
    EXPECT_EQ(it->lr, site_from_end(it->target, seen[it->target]++)) << std::hex << it->target;
}

// A free hand becomes 2 when y lies in the closed range -10 to 20 and 0 outside it, while a
// holding hand (1) is left as it is. Most cases start from the opposite free state, so a display
// that failed to write the state would be noticed. NaN lands inside because comparisons with it
// are false, so neither the below test nor the above test can exclude it.
TEST_F(CssCursorInput, DisplaySettlesAFreeHandByTheIconArea) {
  struct Case {
    const char* what;
    u8 hand_before;
    f32 y;
    u8 hand_after;
  } cases[] = {
      {"over the icons", 0, 0.0f, 2},       {"on the lower bound", 0, -10.0f, 2},
      {"just below", 2, -10.5f, 0},         {"on the upper bound", 0, 20.0f, 2},
      {"just above", 2, 20.5f, 0},          {"NaN y counts as inside", 0, kNaN, 2},
      {"holding stays holding", 1, -50.0f, 1},
  };
  // A pending leave request skips the input. Without it the centred stick would still shift y by
  // 0.125 before the display looks at it, and the cases that sit exactly on a bound would no
  // longer do so.
  f.set_u8(cs::at::mnCharSel_804D6CF6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(cursor_of(1) + cs::cursor::hand_state, c.hand_before);
    f.set_u8(cursor_of(1) + cs::cursor::held_item, 2);
    place_cursor(1, 1.0f, c.y);
    run(1);
    EXPECT_EQ(hand(1), c.hand_after);
    // The hand joint (2) is posed at the hand state's frame, then applied and stopped.
    const std::vector<testing::StubCall> anims = f.calls_to(at::TUL_ForeachAnim);
    // Two calls for each joint, one to request the frame and one to stop the animation. The count
    // also relies on run() starting from an empty call log, since otherwise the later cases would
    // see the calls of earlier ones.
    ASSERT_EQ(anims.size(), 4u);
    EXPECT_EQ(anims[0].arg(3), found_joint(2));
    EXPECT_EQ(anims[0].farg(1), f64(c.hand_after));
    EXPECT_EQ(anims[0].arg(4), 6u);
    EXPECT_EQ(anims[0].arg(5), 0x400u);
    EXPECT_EQ(anims[0].arg(6), at::TUL_AObjReqAnim);
    EXPECT_EQ(anims[0].arg(7), 1u);
    // The target is variadic, so the caller has to signal whether floating-point registers carry
    // arguments. The request passes its frame that way and must set the signal; the stop call
    // passes only integers and must clear it.
    EXPECT_TRUE(anims[0].float_args());
    EXPECT_EQ(anims[1].arg(6), at::TUL_AObjStopAnim);
    EXPECT_EQ(anims[1].arg(7), 6u);
    EXPECT_EQ(anims[1].arg(8), 0u);
    EXPECT_EQ(anims[1].arg(9), 0u);
    EXPECT_FALSE(anims[1].float_args());
    EXPECT_EQ(anims[2].arg(3), found_joint(3));
    const std::vector<testing::StubCall> finds = f.calls_to(at::lb_80011E24);
    ASSERT_EQ(finds.size(), 2u);
    EXPECT_EQ(finds[0].arg(3), cursor_joint(1));
    EXPECT_EQ(finds[0].arg(4), kCssSp + 64);
    // All bits set ends the variadic list of joint indices, here and in the other lookups. The
    // found joint is returned through the stack address in argument 4.
    EXPECT_EQ(finds[0].arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(finds[0].float_args());
    EXPECT_EQ(finds[1].arg(4), kCssSp + 60);
    EXPECT_EQ(finds[1].arg(5), 3u);
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), found_joint(2));
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[2].arg(3), cursor_joint(1));
  }
}

// Without teams or hover the frame is five times the port, so port 3 gives 15. On the one-slot
// screen, port 0 takes the human port instead: 2 gives 10. That byte is signed, so 0xFF is -1 and
// gives -5, where an unsigned read would give 1275.
TEST_F(CssCursorInput, ColourFrameFollowsPortTeamHoverAndTheOneSlotPorts) {
  struct Case {
    const char* what;
    u8 slots;
    u8 teams;
    u16 hover;
    u8 port;
    u8 team;
    u8 human;
    u8 partner;
    f64 frame;
  } cases[] = {
      {"port 0", 4, 0, 0, 0, 2, 3, 1, 0.0},
      {"port 1", 4, 0, 0, 1, 2, 3, 1, 5.0},
      {"port 2", 4, 0, 0, 2, 2, 3, 1, 10.0},
      {"port 3", 4, 0, 0, 3, 2, 3, 1, 15.0},
      {"team colour of team 1", 4, 1, 0, 2, 1, 3, 1, 9.0},
      {"team colour of team 0", 4, 1, 0, 1, 0, 3, 1, 10.0},
      {"hover cycles by the frame counter", 4, 1, 1, 3, 1, 3, 1, 13.0},
      {"one slot, port 0: the human port", 1, 0, 0, 0, 1, 2, 3, 10.0},
      {"one slot, port 1: the partner with the human base", 1, 0, 0, 1, 1, 2, 3, 14.0},
      {"one slot hover", 1, 0, 2, 1, 1, 2, 3, 13.0},
      {"one slot, human port -1 read signed", 1, 0, 0, 0, 0, 0xFF, 3, -5.0},
  };
  f.set_u8(cs::at::mnCharSel_804D6CF6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(cs::at::mnCharSel_804D6CF5, c.slots);
    f.set_u8(kCssRecord + cs::kRulesTeamBattle, c.teams);
    f.set_u16(cursor_of(c.port) + cs::cursor::hover, c.hover);
    f.set_u8(port_state(c.port, cs::port_state::team), c.team);
    f.set_u8(cs::at::mnCharSel_804D6CF0, c.human);
    f.set_u8(cs::at::mnCharSel_804D6CF1, c.partner);
    const mem::WriteLog log = run(c.port);
    const std::vector<testing::StubCall> anims = f.calls_to(at::TUL_ForeachAnim);
    ASSERT_EQ(anims.size(), 4u);
    EXPECT_EQ(anims[2].farg(1), c.frame);
    EXPECT_TRUE(anims[2].float_args());
    // The conversion word pair: the value (sign flipped) first, then the high word.
    const auto conv = word_stores(log, kCssSp + 160, kCssSp + 168);
    // The display converts twice through the same stack slot. Words 0 and 1 belong to the earlier
    // conversion, words 2 and 3 to the colour frame.
    ASSERT_EQ(conv.size(), 4u);
    EXPECT_EQ(conv[2].first, kCssSp + 164);
    EXPECT_EQ(conv[2].second, u32(i32(c.frame)) ^ 0x80000000u);
    EXPECT_EQ(conv[3], std::make_pair(kCssSp + 160, 0x43300000u));
    EXPECT_EQ(conv[0].first, kCssSp + 164);
  }
}

// Marking is skipped when 0x02000000 is set, or when 0x40 is set while 0x00800000 is clear.
// Otherwise there are three calls, matching the three coordinates. The position is stored in every
// case, whatever the flags say.
TEST_F(CssCursorInput, DisplayPlacesTheJointAndMarksItDirtyByItsFlags) {
  struct Case {
    const char* what;
    u32 flags;
    u32 dirty_calls;
  } cases[] = {
      {"clean joint", 0, 3},
      {"matrix already dirty", 0x40, 0},
      {"dirty flag with 0x00800000 set", 0x00800040, 3},
      {"flag 0x02000000 skips the marking", 0x02000000, 0},
  };
  f.set_u8(cs::at::mnCharSel_804D6CF6, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(cursor_joint(2) + 0x14, c.flags);
    place_cursor(2, -3.5f, 6.25f);
    const mem::WriteLog log = run(2);
    EXPECT_EQ(f32_at(cursor_joint(2) + 0x38), -3.5f);
    EXPECT_EQ(f32_at(cursor_joint(2) + 0x3C), 6.25f);
    EXPECT_EQ(f32_at(cursor_joint(2) + 0x40), 0.25f);
    // The joint's x, y and z must be stored in this order and once each; a repeated store would
    // raise the count above three.
    const auto stores = word_stores(log, cursor_joint(2) + 0x38, cursor_joint(2) + 0x44);
    ASSERT_EQ(stores.size(), 3u);
    EXPECT_EQ(stores[0].first, cursor_joint(2) + 0x38);
    EXPECT_EQ(stores[1].first, cursor_joint(2) + 0x3C);
    EXPECT_EQ(stores[2].first, cursor_joint(2) + 0x40);
    const std::vector<testing::StubCall> dirty = f.calls_to(at::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), c.dirty_calls);
    for (const testing::StubCall& d : dirty) EXPECT_EQ(d.arg(3), cursor_joint(2));
    EXPECT_TRUE(f.calls_to(at::__assert).empty());
  }
}

// The stick read of the own port (four slots) and of the human port (one
// slot): stick bytes converted through the stack, the dead zone, and the
// speed along atan2f's angle.
TEST_F(CssCursorInput, StickSpeedOutsideTheDeadZoneGoesThroughTheAngle) {
  struct Case {
    const char* what;
    u8 slots;
    u32 stick_port;
    u32 atan_site;
  } cases[] = {
      {"own port", 4, 1, 1},
      {"one slot: the human port's controller", 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from a fresh screen, because the port and slot settings differ between
    // cases and the previous run has already moved the cursor.
    set_screen();
    f.set_u8(cs::at::mnCharSel_804D6CF5, c.slots);
    f.set_u8(cs::at::mnCharSel_804D6CF0, 2);
    // 9 and 12 give a squared length of 81 + 144 = 225, beyond the squared threshold of 100, so
    // the angle path is taken.
    pad(c.stick_port, 0, 0, 9, 12);
    place_cursor(1, 2.0f, 3.0f);
    const mem::WriteLog log = run(1);
    const std::vector<testing::StubCall> a = input_calls_to(at::atan2f);
    ASSERT_EQ(a.size(), 1u);
    // atan2f receives x first and y second, so the angle is measured from the y axis. That is why
    // the sine drives x and the cosine drives y below.
    EXPECT_EQ(a[0].farg(1), 9.0);
    EXPECT_EQ(a[0].farg(2), 12.0);
    EXPECT_EQ(a[0].lr, site(at::atan2f, c.atan_site));
    const std::vector<testing::StubCall> s = input_calls_to(at::sinf);
    const std::vector<testing::StubCall> co = input_calls_to(at::cosf);
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(co.size(), 1u);
    EXPECT_EQ(s[0].farg(1), 0.75);
    EXPECT_EQ(co[0].farg(1), 0.75);
    EXPECT_EQ(s[0].lr, site(at::sinf, c.atan_site));
    EXPECT_EQ(co[0].lr, site(at::cosf, c.atan_site));
    // speed = (225 - 100) * sin / cos; position += 0.5 * speed.
    EXPECT_EQ(cursor_x(1), 2.0f + 0.5f * 62.5f);
    EXPECT_EQ(cursor_y(1), 3.0f - 0.5f * 31.25f);
    EXPECT_EQ(u16_at(cursor_of(1) + cs::cursor::hover), 0u);
    // The two paths write the same four words to swapped slots.
    const auto conv = word_stores(log, kCssSp + 0xA0, kCssSp + 0xB0);
    // The range also covers the slot at sp + 160 that the display uses for its own conversions, so
    // more words follow. Only the first four come from the stick, with y (12, 0x8000000C)
    // converted before x (9, 0x80000009).
    ASSERT_GE(conv.size(), 4u);
    const std::vector<std::pair<u32, u32>> want =
        c.slots == 1 ? std::vector<std::pair<u32, u32>>{{kCssSp + 0xA4, 0x8000000Cu},
                                                        {kCssSp + 0xA0, 0x43300000u},
                                                        {kCssSp + 0xAC, 0x80000009u},
                                                        {kCssSp + 0xA8, 0x43300000u}}
                     : std::vector<std::pair<u32, u32>>{{kCssSp + 0xAC, 0x8000000Cu},
                                                        {kCssSp + 0xA8, 0x43300000u},
                                                        {kCssSp + 0xA4, 0x80000009u},
                                                        {kCssSp + 0xA0, 0x43300000u}};
    const std::vector<std::pair<u32, u32>> first(conv.begin(), conv.begin() + 4);
    EXPECT_EQ(first, want);
  }
}

// 3 and 4 give 25, under the threshold of 100, so both axes take the rest speed of 0.25, and half
// of it is added: 0.125. 6 and 8 give exactly 100, which is not under the threshold, so the angle
// path runs with speed 100 - 100 = 0 and the cursor stays put. Other tests rely on the 0.125 shift
// to show that the input ran.
TEST_F(CssCursorInput, StickInsideTheDeadZoneMovesAtTheRestSpeed) {
  struct Case {
    const char* what;
    i8 x, y;
    bool angle;
    f32 moved_x, moved_y;
  } cases[] = {
      {"centred", 0, 0, false, 0.125f, 0.125f},
      {"inside", 3, 4, false, 0.125f, 0.125f},
      {"exactly on the threshold: speed 0 along the stick", 6, 8, true, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    place_cursor(0, 1.0f, 1.0f);
    pad(0, 0, 0, c.x, c.y);
    run(0);
    EXPECT_EQ(input_calls_to(at::atan2f).size(), c.angle ? 1u : 0u);
    EXPECT_EQ(cursor_x(), 1.0f + c.moved_x);
    EXPECT_EQ(cursor_y(), 1.0f + c.moved_y);
  }
}

TEST_F(CssCursorInput, StickBytesAreSigned) {
  pad(0, 0, 0, i8(-128), 0);
  const mem::WriteLog log = run(0);
  const std::vector<testing::StubCall> a = input_calls_to(at::atan2f);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].farg(1), -128.0);
  EXPECT_EQ(a[0].farg(2), 0.0);
  const auto conv = word_stores(log, kCssSp + 0xA0, kCssSp + 0xB0);
  ASSERT_GE(conv.size(), 4u);
  // Word 2 is the low word of the x conversion. Sign-extended, -128 is 0xFFFFFF80, and flipping
  // the top bit gives 0x7FFFFF80; reading the byte as unsigned 128 would give 0x80000080 instead.
  EXPECT_EQ(conv[2], std::make_pair(kCssSp + 0xA4, 0x7FFFFF80u));
}

// A port has to be seen with the button up before holding it counts, so a press carried into the
// screen cannot leave it. The armed byte holds one bit per port: port 2 is 0x04, and 0x0B has the
// other three bits set but not this one. The screen is left once the count passes 30, so 30 stays
// and 31 leaves.
TEST_F(CssCursorInput, BackButtonHoldCountsOnlyOnceThePortIsArmed) {
  struct Case {
    const char* what;
    bool held;
    u8 armed_before;
    u16 count_before;
    u8 armed_after;
    u16 count_after;
    u8 leave;
  } cases[] = {
      {"released arms the port and resets", false, 0x08, 7, 0x08 | 0x04, 0, 0},
      {"held before arming does not count", true, 0x0B, 7, 0x0B, 0, 0},
      {"30th frame", true, 0x04, 29, 0x04, 30, 0},
      {"31st frame leaves back", true, 0x04, 30, 0x04, 31, 2},
      {"the counter wraps in 16 bits", true, 0x04, 0xFFFF, 0x04, 0, 0},
  };
  for (const u8 slots : {u8(4), u8(1)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(slots == 1 ? "one slot" : "four slots");
      // The case that leaves sets the leave request to 2. Carried over, that would skip the input
      // of the next case at the entry gate, so the screen is rebuilt every time.
      set_screen();
      f.set_u8(cs::at::mnCharSel_804D6CF5, slots);
      // One slot reads the human port's controller but arms the cursor's port.
      f.set_u8(cs::at::mnCharSel_804D6CF0, 1);
      const u32 cursor_port = 2;
      const u32 pad_port = slots == 1 ? 1 : 2;
      pad(pad_port, 0, c.held ? 0x200 : 0);
      f.set_u8(cs::at::mnCharSel_804D6CF3, c.armed_before);
      f.set_u16(cursor_of(cursor_port) + cs::cursor::back_hold, c.count_before);
      run(cursor_port);
      EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF3), c.armed_after);
      EXPECT_EQ(u16_at(cursor_of(cursor_port) + cs::cursor::back_hold), c.count_after);
      EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF6), c.leave);
      // The cursor still moves in the frame that leaves.
      EXPECT_EQ(cursor_x(cursor_port), 0.125f);
    }
  }
}

// A nonzero byte at pad offset 0x41 marks the controller as lost. The hand's item is let go first,
// then the slot type and the name panel change, and the cursor is hidden last. The home x is 16 *
// port - 3, which is 13 for port 1.
TEST_F(CssCursorInput, LostControllerLetsGoGoesHomeAndHides) {
  f.set_u8(pad_of(1) + 0x41, 0x80);
  hold(1, 2);
  f.stub(at::mnCharSel_8025FDEC, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_u16(cursor_of(1) + cs::cursor::back_hold, 9);
  f.set_u8(name_panel_of(1) + cs::name_panel::state, 2);
  f.set_u8(name_panel_of(1) + cs::name_panel::name_shown, 1);
  f.set_u8(port_state(1, cs::port_state::handle_2_held), 1);
  f.set_u8(entry_of(1, 0x01), 0);
  f.set_u8(entry_of(1, 0x0A), 7);
  const mem::WriteLog log = run(1);
  EXPECT_EQ(input_targets(), (std::vector<u32>{at::mnCharSel_8025FDEC, at::mnCharSel_8025FB50, at::mnCharSel_8025DB34,
                                               at::TUL_JObjSetFlagsAll}));
  const auto& calls = f.calls();
  EXPECT_EQ(calls[0].arg(3), 2u);
  EXPECT_EQ(calls[0].lr, site(at::mnCharSel_8025FDEC, 0));
  EXPECT_EQ(calls[1].arg(3), 2u);
  EXPECT_EQ(calls[1].arg(4), 1u);
  EXPECT_EQ(calls[1].lr, site(at::mnCharSel_8025FB50, 0));
  EXPECT_EQ(calls[2].arg(3), 1u);
  EXPECT_EQ(calls[2].lr, site(at::mnCharSel_8025DB34, 0));
  EXPECT_EQ(calls[3].arg(3), cursor_joint(1));
  EXPECT_EQ(calls[3].arg(4), 0x10u);
  EXPECT_EQ(calls[3].lr, site(at::TUL_JObjSetFlagsAll, 0));
  EXPECT_EQ(cursor_x(1), 16.0f * 1 - 3.0f);
  EXPECT_EQ(cursor_y(1), 1.5f);
  EXPECT_EQ(u16_at(cursor_of(1) + cs::cursor::back_hold), 0u);
  EXPECT_EQ(hand(1), cs::cursor::kNoController);
  EXPECT_EQ(u8_at(port_state(1, cs::port_state::slot_type)), 1u);
  EXPECT_EQ(u8_at(entry_of(1, 0x01)), 1u);
  EXPECT_EQ(u8_at(entry_of(1, 0x0A)), 120u);
  EXPECT_EQ(u8_at(name_panel_of(1) + cs::name_panel::name_shown), 0u);
  EXPECT_EQ(u8_at(name_panel_of(1) + cs::name_panel::state), 4u);
  EXPECT_EQ(u8_at(port_state(1, cs::port_state::handle_2_held)), 0u);
  // The slot type change's stores in their order.
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log)
    for (const u32 a : {port_state(1, cs::port_state::slot_type), entry_of(1, 0x01), entry_of(1, 0x0A),
                        name_panel_of(1) + cs::name_panel::name_shown})
      if (e.addr == a) order.push_back(a);
  EXPECT_EQ(order, (std::vector<u32>{port_state(1, cs::port_state::slot_type), entry_of(1, 0x01), entry_of(1, 0x0A),
                                     name_panel_of(1) + cs::name_panel::name_shown}));
  // The home position's conversion of the port.
  EXPECT_EQ(u32_at(kCssSp + 0xA4), 1u);
  EXPECT_EQ(u32_at(kCssSp + 0xA0), 0x43300000u);
}

// Held items encode a kind and a port: 5 is 4 + 1, the first handle of port 1, and 9 is 8 + 1, its
// second handle. Whatever the hand held, port 2's own second-handle flag is cleared and the cursor
// goes home and hides. For a free hand, mnCharSel_8025FDEC is called only when the own token is
// off the icons and the slot is not empty.
TEST_F(CssCursorInput, LostControllerReleasesWhatTheHandHeld) {
  struct Case {
    const char* what;
    u8 hand;
    u8 item;
    u8 slot_type;
    u8 icon;
    u32 fdec_site;  // 99: not called
    u8 handle1_of_port1_after;
    u8 handle2_of_port1_after;
  } cases[] = {
      {"first handle of port 1", 1, 5, 1, 3, 99, 0, 1},
      {"second handle of port 1: only the own port's flag", 1, 9, 1, 3, 99, 1, 1},
      {"free hand, own token off the icons", 2, 0, 2, 25, 1, 1, 1},
      {"free hand, own token on an icon", 0, 0, 2, 3, 99, 1, 1},
      {"free hand, empty slot off the icons", 2, 0, 3, 25, 99, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(pad_of(2) + 0x41, 1);
    f.set_u8(cursor_of(2) + cs::cursor::hand_state, c.hand);
    f.set_u8(cursor_of(2) + cs::cursor::held_item, c.item);
    f.set_u8(port_state(2, cs::port_state::slot_type), c.slot_type);
    f.set_u8(port_state(2, cs::port_state::icon), c.icon);
    f.set_u8(port_state(1, cs::port_state::handle_1_held), 1);
    f.set_u8(port_state(1, cs::port_state::handle_2_held), 1);
    f.set_u8(port_state(2, cs::port_state::handle_2_held), 1);
    // An arbitrary marker: a slot type change would overwrite this byte, so finding 0x44
    // afterwards shows that none took place.
    f.set_u8(entry_of(2, 0x01), 0x44);
    run(2);
    const std::vector<testing::StubCall> fdec = f.calls_to(at::mnCharSel_8025FDEC);
    if (c.fdec_site == 99) {
      EXPECT_TRUE(fdec.empty());
    } else {
      ASSERT_EQ(fdec.size(), 1u);
      EXPECT_EQ(fdec[0].arg(3), 2u);
      EXPECT_EQ(fdec[0].lr, site(at::mnCharSel_8025FDEC, c.fdec_site));
    }
    EXPECT_TRUE(f.calls_to(at::mnCharSel_8025FB50).empty());
    EXPECT_EQ(u8_at(port_state(1, cs::port_state::handle_1_held)), c.handle1_of_port1_after);
    EXPECT_EQ(u8_at(port_state(1, cs::port_state::handle_2_held)), c.handle2_of_port1_after);
    EXPECT_EQ(u8_at(port_state(2, cs::port_state::handle_2_held)), 0u);
    EXPECT_EQ(u8_at(port_state(2, cs::port_state::slot_type)), c.slot_type);
    EXPECT_EQ(u8_at(entry_of(2, 0x01)), 0x44u);
    EXPECT_EQ(hand(2), cs::cursor::kNoController);
    EXPECT_EQ(cursor_x(2), 16.0f * 2 - 3.0f);
  }
}

TEST_F(CssCursorInput, HiddenCursorStaysHiddenAndComesBackWithItsController) {
  f.set_u8(pad_of(3) + 0x41, 0xFF);
  f.set_u8(cursor_of(3) + cs::cursor::hand_state, cs::cursor::kNoController);
  place_cursor(3, 7.0f, 8.0f);
  run(3);
  // The hide flag is set again on each frame without the controller, but nothing else happens: no
  // second release, no return home and no display calls.
  ASSERT_EQ(targets(), std::vector<u32>{at::TUL_JObjSetFlagsAll});
  EXPECT_EQ(f.calls()[0].arg(3), cursor_joint(3));
  EXPECT_EQ(f.calls()[0].arg(4), 0x10u);
  EXPECT_EQ(f.calls()[0].lr, site(at::TUL_JObjSetFlagsAll, 0));
  EXPECT_EQ(cursor_x(3), 7.0f);
  EXPECT_EQ(hand(3), cs::cursor::kNoController);

  f.set_u8(pad_of(3) + 0x41, 0);
  run(3);
  const std::vector<testing::StubCall> shown = input_calls_to(at::TUL_JObjClearFlagsAll);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].arg(3), cursor_joint(3));
  EXPECT_EQ(shown[0].arg(4), 0x10u);
  EXPECT_EQ(shown[0].lr, site(at::TUL_JObjClearFlagsAll, 0));
  // The cursor moves in the same frame it reappears, and from where it was hidden, not from home.
  // Its y of 8.125 lies over the icons, so the display settles the hand as free and inside.
  EXPECT_EQ(cursor_x(3), 7.125f);
  EXPECT_EQ(hand(3), cs::cursor::kFreeInside);
}

// The pad of port 0 reports a loss, yet the cursor takes its normal rest step and is not hidden.
TEST_F(CssCursorInput, OneSlotScreenNeverTestsTheControllerLoss) {
  f.set_u8(cs::at::mnCharSel_804D6CF5, 1);
  f.set_u8(pad_of(0) + 0x41, 1);
  run(0);
  EXPECT_TRUE(f.calls_to(at::TUL_JObjSetFlagsAll).empty());
  EXPECT_EQ(hand(0), cs::cursor::kFreeInside);
  EXPECT_EQ(cursor_x(), 0.125f);
}

// Clamping comes after the move, so 45 becomes 45.125 and is then cut to 40. A value that lands
// exactly on a bound is kept. NaN passes through because neither bound comparison is true for it.
// With no list open, the scroll request is 0.25 in every case.
TEST_F(CssCursorInput, ScreenBoundsHoldTheCursor) {
  struct Case {
    const char* what;
    f32 x, y;  // before the move of 0.125 on each axis
    f32 want_x, want_y;
  } cases[] = {
      {"inside", 1.0f, 2.0f, 1.125f, 2.125f},
      {"past the right", 45.0f, 0.0f, 40.0f, 0.125f},
      {"past the left", -45.0f, 0.0f, -40.0f, 0.125f},
      {"past the top", 0.0f, 35.0f, 0.125f, 30.0f},
      {"past the bottom", 0.0f, -35.0f, 0.125f, -30.0f},
      {"exactly on the bound", 39.875f, 29.875f, 40.0f, 30.0f},
      {"NaN stays", kNaN, 0.0f, kNaN, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    place_cursor(0, c.x, c.y);
    run(0);
    // NaN compares unequal even to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.want_x))
      EXPECT_TRUE(std::isnan(cursor_x()));
    else
      EXPECT_EQ(cursor_x(), c.want_x);
    EXPECT_EQ(cursor_y(), c.want_y);
    EXPECT_EQ(f32_at(name_panel_of(0) + cs::name_panel::scroll_request), 0.25f);
  }
  // A smallest bound above the largest wins: it is tested second.
  f.set_f32(k::y_min, 31.0f);
  place_cursor(0, 0.0f, 0.0f);
  run(0);
  EXPECT_EQ(cursor_y(), 31.0f);
}

// The box is placed around an anchor joint: 20 + port on the four-slot screen, 50 on the one-slot
// screen. Around (10, 5) it spans x 4 to 16 and y 1 to 9. Crossing the top or bottom edge also
// stores the overshoot as the scroll request: 11.875 moves to 12, is held at 9 and asks for 3,
// while -1.125 moves to -1, is held at 1 and asks for -2. The side edges only clamp.
TEST_F(CssCursorInput, OpenNameListHoldsTheCursorInItsBoxAndAsksToScroll) {
  struct Case {
    const char* what;
    u8 slots;
    u32 anchor;
    f32 x, y;  // before the move of 0.125
    f32 want_x, want_y, scroll;
  } cases[] = {
      {"inside the box", 4, 21, 10.0f, 5.0f, 10.125f, 5.125f, 0.25f},
      {"past the top edge", 4, 21, 10.0f, 11.875f, 10.125f, 9.0f, 3.0f},
      {"past the bottom edge", 4, 21, 10.0f, -1.125f, 10.125f, 1.0f, -2.0f},
      {"past the right edge", 4, 21, 17.875f, 5.0f, 16.0f, 5.125f, 0.25f},
      {"past the left edge", 4, 21, 1.875f, 5.0f, 4.0f, 5.125f, 0.25f},
      {"one slot: the solo panel's anchor", 1, 50, 10.0f, 11.875f, 10.125f, 9.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(cs::at::mnCharSel_804D6CF5, c.slots);
    joint_positions[found_joint(c.anchor)] = {10.0f, 5.0f};
    f.set_u8(name_panel_of(1) + cs::name_panel::state, 2);
    hold(1, 1);  // the open list stops the held-item dispatch
    place_cursor(1, c.x, c.y);
    run(1);
    EXPECT_EQ(cursor_x(1), c.want_x);
    EXPECT_EQ(cursor_y(1), c.want_y);
    EXPECT_EQ(f32_at(name_panel_of(1) + cs::name_panel::scroll_request), c.scroll);
    const std::vector<testing::StubCall> finds = input_calls_to(at::lb_80011E24);
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].arg(3), kCssMenuRoot);
    EXPECT_EQ(finds[0].arg(4), kCssSp + 0x98);
    EXPECT_EQ(finds[0].arg(5), c.anchor);
    EXPECT_EQ(finds[0].arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(finds[0].float_args());
    EXPECT_EQ(finds[0].lr, site(at::lb_80011E24, 0));
    const std::vector<testing::StubCall> pos = input_calls_to(at::lb_8000B1CC);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), found_joint(c.anchor));
    EXPECT_EQ(pos[0].arg(4), 0u);
    EXPECT_EQ(pos[0].arg(5), kCssSp + 0x88);
    EXPECT_EQ(pos[0].lr, site(at::lb_8000B1CC, 0));
    EXPECT_EQ(input_calls().size(), 2u);  // no held-item action
  }
}

// The edge offsets are swapped here, so a single y lies beyond both edges. This pins down the
// order of the two tests and shows that the second overwrites the scroll request instead of adding
// to it.
TEST_F(CssCursorInput, BothListEdgesFiringLeaveTheBottomOvershoot) {
  f.set_f32(k::list_top, -4.0f);
  f.set_f32(k::list_bottom, 4.0f);
  joint_positions[found_joint(20)] = {0.0f, 0.0f};
  f.set_u8(name_panel_of(0) + cs::name_panel::state, 1);
  place_cursor(0, 0.0f, -0.125f);  // y 0 after the move
  run(0);
  EXPECT_EQ(cursor_y(), 4.0f);
  // The top test moves y to -4 (overshoot 4); the bottom test then moves it to 4.
  EXPECT_EQ(f32_at(name_panel_of(0) + cs::name_panel::scroll_request), -4.0f - 4.0f);
}

// Item 11 would be the last second handle, 8 + 3, so 12 is the first value past the handles. The
// hand stays holding and no call is made; the centred stick needs no angle, which keeps the
// input's call list empty.
TEST_F(CssCursorInput, HeldItemTwelveOrMoreDoesNothing) {
  hold(0, 12);
  run(0);
  EXPECT_TRUE(input_calls().empty());
  EXPECT_EQ(hand(0), cs::cursor::kHolding);
}

}  // namespace
}  // namespace korv::game::css_cursor_input
