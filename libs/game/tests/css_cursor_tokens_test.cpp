// The character select cursor and the tokens: a held token put back, the
// random spots with their costume redraw, dropping a token on an icon and
// holding it away from the icons, and taking a token by A, by B (the own
// token) and on entering the icon area.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/payloads.h"
#include "css_cursor_fixture.h"

namespace korv::game::css_cursor_tokens {
namespace {

using namespace css_cursor_fixture;
using CssCursorTokens = CssCursor;

// 184 is the sound of a token put down, at volume 127 and pan 64; picking one up plays 183
// instead.
void expect_sound_184(const testing::StubCall& c) {
  EXPECT_EQ(c.arg(3), 184u);
  EXPECT_EQ(c.arg(4), 127u);
  EXPECT_EQ(c.arg(5), 64u);
}

// The first store to each address named, in the order made.
std::vector<u32> store_order(const mem::WriteLog& log, const std::vector<u32>& addrs) {
  // Only the first store to an address counts, because a frame may write a field again, as the
  // display does with the hand state. An address that is not written is left out, so comparing
  // with the expected list catches a missing store as well as a wrong order.
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    for (const u32 a : addrs)
      if (e.addr == a && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
  return out;
}

// A cursor below the icon area cannot keep a token. In the own-token path the process clears the
// records itself; otherwise it calls mnCharSel_8025FDEC and plays a sound. Both paths then refresh
// the panel and free the hand.
TEST_F(CssCursorTokens, BelowThePanelLineTheHeldTokenGoesBack) {
  struct Case {
    const char* what;
    u8 slots;
    u32 port;
    u8 token;
    u8 slot_type;
    bool own;      // the own token path (no callee but the refresh)
    // 99 matches none of the entries 0 to 3 in the loop below, so it says that all four must keep
    // kind 7.
    u32 cleared;   // entry whose kind becomes 33
  } cases[] = {
      {"own token", 4, 1, 1, 0, true, 1},
      {"own token of a slot not in play", 4, 1, 1, 3, false, 99},
      {"another port's token", 4, 1, 2, 0, false, 99},
      {"one slot, token 0: the human port's entry", 1, 0, 0, 0, true, 2},
      {"one slot, token 1: the partner's entry", 1, 1, 1, 0, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(cs::at::mnCharSel_804D6CF5, c.slots);
    // These two matter to the one-slot cases: token 0 then belongs to entry 2, the human port, and
    // token 1 to entry 3, the partner. With four slots the token's number is the entry.
    f.set_u8(cs::at::mnCharSel_804D6CF0, 2);
    f.set_u8(cs::at::mnCharSel_804D6CF1, 3);
    hold(c.port, c.token);
    f.set_u8(token_of(c.token) + cs::token::holder, u8(c.port + 1));
    f.set_u8(port_state(c.token, cs::port_state::slot_type), c.slot_type);
    f.set_u8(port_state(c.token, cs::port_state::icon), 13);
    for (u32 e = 0; e < 4; ++e) f.set_u8(entry_of(e, 0), 7);
    // y -12 lies under the icon area's lower bound of -10, which is what sends the token back
    // without a button.
    place_cursor(c.port, 0.0f, -12.0f);
    run(c.port);
    const std::vector<testing::StubCall> calls = input_calls();
    // Putting the own token back frees it (holder 0), marks its port as on no icon (25) and sets
    // the entry's kind to 33, the value an entry has without a character.
    if (c.own) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(u8_at(token_of(c.token) + cs::token::holder), 0u);
      EXPECT_EQ(u8_at(port_state(c.token, cs::port_state::icon)), 25u);
      for (u32 e = 0; e < 4; ++e) EXPECT_EQ(u8_at(entry_of(e, 0)), e == c.cleared ? 33u : 7u) << e;
    } else {
      ASSERT_EQ(calls.size(), 3u);
      EXPECT_EQ(calls[0].target, at::mnCharSel_8025FDEC);
      EXPECT_EQ(calls[0].arg(3), c.token);
      // lr holds the return address, and site(target, n) the one expected for call place n of that
      // target, counted from 0. The check tells apart calls to one function from different places
      // in the process.
      EXPECT_EQ(calls[0].lr, site(at::mnCharSel_8025FDEC, 2));
      EXPECT_EQ(calls[1].target, at::lbAudioAx_800237A8);
      expect_sound_184(calls[1]);
      EXPECT_EQ(calls[1].lr, site(at::lbAudioAx_800237A8, 0));
      // The holder is unchanged because the process leaves the release to mnCharSel_8025FDEC,
      // which is stubbed.
      EXPECT_EQ(u8_at(token_of(c.token) + cs::token::holder), c.port + 1);
    }
    const testing::StubCall& refresh = calls.back();
    EXPECT_EQ(refresh.target, at::mnCharSel_8025DB34);
    EXPECT_EQ(refresh.arg(3), c.token);
    EXPECT_EQ(refresh.lr, site(at::mnCharSel_8025DB34, 1));
    // The freed hand (2) is settled by the display below the icons.
    EXPECT_EQ(hand(c.port), cs::cursor::kFreeOutside);
  }
}

// The frame starts with token 0 held over the first random spot and A pressed. arrange is apart
// from SetUp so that the table tests can rebuild that state for each case.
struct CssCursorRandomSpots : CssCursor {
  std::vector<u32> draws;
  void SetUp() override {
    CssCursor::SetUp();
    arrange();
  }
  void arrange() {
    set_screen();
    hold(0, 0);
    f.set_u8(token_of(0) + cs::token::holder, 1);
    f.set_u8(port_state(0, cs::port_state::icon), 3);
    f.set_f32(token_of(0) + cs::token::x, 2.0f);
    f.set_f32(token_of(0) + cs::token::y, 23.0f);
    pad(0, 0x100);
  }
  void draw(std::vector<u32> values) {
    // The stub reads the values when the process runs, after draw has returned, so they must live
    // in the member and not in the parameter.
    draws = std::move(values);
    f.stub(at::TUL_Randi, [this](rt::Cpu& c) {
      // The call is logged before the stub runs, so the count is at least 1 and the first draw
      // gets index 0. Past the end of the list the stub answers 0.
      const std::size_t n = f.calls_to(at::TUL_Randi).size() - 1;
      c.regs.gpr[3] = n < draws.size() ? draws[n] : 0;
    });
  }
};

// The first draw, 0x101, is cut to a byte and clashes with port 1's costume 1; 3 clashes with port
// 3; 0 is free. That makes three rounds, and costume 0 is kept.
TEST_F(CssCursorRandomSpots, RedrawTheCostumeUntilNoComparedPortWearsIt) {
  // Ports 1..3 lie on the same icon wearing costumes 1, 2, 3.
  draw({0x101, 3, 0});
  f.stub(at::gm_GetNumCostumesForCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x106; });
  run(0);
  // Each round asks for the costume count again before it draws. The refresh and the sound follow
  // once, after the loop.
  const std::vector<u32> want = {at::mnCharSel_8025FB50,     at::gm_GetNumCostumesForCKind, at::TUL_Randi,
                                 at::gm_GetNumCostumesForCKind, at::TUL_Randi,           at::gm_GetNumCostumesForCKind,
                                 at::TUL_Randi,              at::mnCharSel_8025DB34,     at::lbAudioAx_800237A8};
  EXPECT_EQ(input_targets(), want);
  const std::vector<testing::StubCall> calls = input_calls();
  EXPECT_EQ(calls[0].arg(3), 0u);
  EXPECT_EQ(calls[0].arg(4), 0u);
  EXPECT_EQ(calls[0].lr, site(at::mnCharSel_8025FB50, 2));
  EXPECT_EQ(calls[1].arg(3), 4u);  // icon 3's kind
  EXPECT_EQ(calls[1].lr, site(at::gm_GetNumCostumesForCKind, 0));
  EXPECT_EQ(calls[2].arg(3), 6u);  // the count's low byte
  EXPECT_EQ(calls[2].lr, site(at::TUL_Randi, 0));
  EXPECT_EQ(calls[7].arg(3), 0u);
  EXPECT_EQ(calls[7].lr, site(at::mnCharSel_8025DB34, 2));
  expect_sound_184(calls[8]);
  EXPECT_EQ(calls[8].lr, site(at::lbAudioAx_800237A8, 1));
  EXPECT_EQ(u8_at(port_state(0, cs::port_state::costume)), 0u);
  EXPECT_EQ(hand(0), cs::cursor::kFreeInside);
}

TEST_F(CssCursorRandomSpots, OnlyPortsInPlayOnACharacterBelowTheCountAreCompared) {
  struct Case {
    const char* what;
    std::function<void(CssCursorRandomSpots&)> setup;
    u32 draws;  // the draws 1, 2, 3 in turn until one is free
  } cases[] = {
      {"all four compared", [](CssCursorRandomSpots&) {}, 4},
      {"a port not in play is skipped", [](CssCursorRandomSpots& t) { t.f.set_u8(port_state(1, cs::port_state::slot_type), 3); }, 1},
      {"a port without a character is skipped", [](CssCursorRandomSpots& t) { t.f.set_u8(port_state(2, cs::port_state::icon), 25); }, 2},
      {"another icon does not clash", [](CssCursorRandomSpots& t) { t.f.set_u8(port_state(1, cs::port_state::icon), 4); }, 1},
      {"screen mode 23 compares ports 0 and 1 only", [](CssCursorRandomSpots& t) { t.f.set_u8(kCssRecord + 2, 23); }, 2},
  };
  // Worked from the draws 1, 2, 3, 0: with port 1 left out, 1 is free at once; with port 2 left
  // out, 1 clashes with port 1 and 2 is free; with all compared, 1, 2 and 3 clash and the fourth
  // draw, 0, is taken.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrange();
    c.setup(*this);
    draw({1, 2, 3, 0});
    run(0);
    EXPECT_EQ(f.calls_to(at::TUL_Randi).size(), c.draws);
    EXPECT_EQ(f.calls_to(at::gm_GetNumCostumesForCKind).size(), c.draws);
    EXPECT_EQ(u8_at(port_state(0, cs::port_state::costume)), c.draws == 4 ? 0u : c.draws);
  }
}

// The draw needs the token strictly inside a spot and icons 0 to 24 at unlock state 2. The bounds
// do not count as inside: x 3 and y 22 both fail.
TEST_F(CssCursorRandomSpots, SpotsAndUnlocksDecideWhetherTheDrawRuns) {
  struct Case {
    const char* what;
    f32 x, y;
    // One locked icon turns the random spots off, even one away from the token. The icon table has
    // a 26th record, number 25, which does not count.
    u32 locked_icon;  // 99: none
    bool drawn;
  } cases[] = {
      {"first spot", 2.0f, 23.0f, 99, true},
      {"second spot", 6.0f, 24.0f, 99, true},
      {"between the spots", 4.0f, 23.0f, 99, false},
      {"on the spots' lower y", 2.0f, 22.0f, 99, false},
      {"on the first spot's x bound", 3.0f, 23.0f, 99, false},
      {"an icon below unlock state 2", 2.0f, 23.0f, 17, false},
      {"icon 25 is not scanned", 2.0f, 23.0f, 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrange();
    f.set_f32(token_of(0) + cs::token::x, c.x);
    f.set_f32(token_of(0) + cs::token::y, c.y);
    if (c.locked_icon != 99) f.set_u8(cs::icon_of(c.locked_icon) + cs::icon::unlocked, 1);
    draw({0});
    run(0);
    EXPECT_EQ(f.calls_to(at::mnCharSel_8025FB50).size(), c.drawn ? 1u : 0u);
    if (!c.drawn) {
      // The icon box test found nothing: A over no icon is refused.
      const std::vector<testing::StubCall> s = input_calls_to(at::lbAudioAx_80024030);
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(s[0].arg(3), 3u);
      EXPECT_EQ(hand(0), cs::cursor::kHolding);
    }
  }
}

// A count of 3 allows costumes 0 to 2, and ports 1 to 3 wear them all on port 0's icon.
TEST_F(CssCursorRandomSpots, EveryCostumeWornStopsTheRedraw) {
  f.stub(at::gm_GetNumCostumesForCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
  f.set_u8(port_state(1, cs::port_state::costume), 0);
  f.set_u8(port_state(2, cs::port_state::costume), 1);
  f.set_u8(port_state(3, cs::port_state::costume), 2);
  // After these values the stub keeps answering 0, which port 1 wears, so a redraw that did not
  // check for a free costume would loop for ever.
  draw({0, 1, 2});
  try {
    run(0);
    ADD_FAILURE() << "no stop";
  } catch (const FatalText& stop) {
    EXPECT_EQ(stop.text, "mnCharSel_CursorThink: no free costume among the 3 of fighter kind 4");
  }
}

TEST_F(CssCursorTokens, DroppingTheTokenOnAnIconChoosesItsCharacter) {
  hold(0, 0);
  f.set_u8(token_of(0) + cs::token::holder, 1);
  // These fields start with values the drop must change: icon 13 to 3, chosen 0 to 1, kind 0x21
  // (33) to 4 and the icon's refresh 0 to 12.
  f.set_u8(port_state(0, cs::port_state::icon), 13);
  f.set_u8(port_state(0, cs::port_state::chosen), 0);
  f.set_u8(entry_of(0, 0), 0x21);
  f.set_u8(cs::icon_of(3) + cs::icon::refresh, 0);
  pad(0, 0x300);  // B with A: the choice wins
  const mem::WriteLog log = run(0);
  const std::vector<testing::StubCall> calls = input_calls();
  const std::vector<u32> want = {at::mnCharSel_8025DB34, at::lb_80011E24, at::TUL_ForeachAnim,
                                 at::TUL_GObjGXLink_803909D8, at::lbAudioAx_80023870, at::gm_80168C5C,
                                 at::lbAudioAx_800237A8};
  ASSERT_EQ(input_targets(), want);
  EXPECT_EQ(calls[0].arg(3), 0u);
  EXPECT_EQ(calls[0].lr, site(at::mnCharSel_8025DB34, 3));
  EXPECT_EQ(calls[1].arg(3), kCssMenuRoot);
  // The lookup writes its answer to this stack slot, and the joint found there, found_joint(33),
  // is then handed to TUL_ForeachAnim.
  EXPECT_EQ(calls[1].arg(4), kCssSp + 152);
  EXPECT_EQ(calls[1].arg(5), 33u);  // icon 3's joint in the four-slot model
  EXPECT_EQ(calls[1].arg(6), 0xFFFFFFFFu);
  EXPECT_FALSE(calls[1].float_args());
  EXPECT_EQ(calls[1].lr, site(at::lb_80011E24, 1));
  EXPECT_EQ(calls[2].arg(3), found_joint(33));
  EXPECT_EQ(calls[2].arg(4), 6u);
  EXPECT_EQ(calls[2].arg(5), 0x400u);
  EXPECT_EQ(calls[2].arg(6), at::TUL_AObjReqAnim);
  EXPECT_EQ(calls[2].arg(7), 1u);
  EXPECT_EQ(calls[2].farg(1), 11.0);
  EXPECT_TRUE(calls[2].float_args());
  EXPECT_EQ(calls[2].lr, site(at::TUL_ForeachAnim, 0));
  EXPECT_EQ(calls[3].arg(3), token_gobj(0));
  EXPECT_EQ(calls[3].arg(4), cursor_gobj(3));  // the last cursor's object
  EXPECT_EQ(calls[3].lr, site(at::TUL_GObjGXLink_803909D8, 0));
  EXPECT_EQ(calls[4].arg(3), 0x7003u);
  EXPECT_EQ(calls[4].arg(4), 127u);
  EXPECT_EQ(calls[4].arg(5), 64u);
  // The last argument is 138 plus the icon's number: 141 for icon 3, where the smoke test has 138
  // for icon 0.
  EXPECT_EQ(calls[4].arg(6), 3u + 138);
  EXPECT_EQ(calls[4].lr, site(at::lbAudioAx_80023870, 0));
  EXPECT_EQ(calls[5].arg(3), 4u);
  EXPECT_EQ(calls[5].lr, site(at::gm_80168C5C, 0));
  expect_sound_184(calls[6]);
  EXPECT_EQ(calls[6].lr, site(at::lbAudioAx_800237A8, 2));
  EXPECT_EQ(u8_at(entry_of(0, 0)), 4u);
  EXPECT_EQ(u8_at(port_state(0, cs::port_state::icon)), 3u);
  EXPECT_EQ(u8_at(cs::icon_of(3) + cs::icon::refresh), 12u);
  EXPECT_EQ(u8_at(token_of(0) + cs::token::holder), 0u);
  EXPECT_EQ(u8_at(port_state(0, cs::port_state::chosen)), 1u);
  EXPECT_EQ(hand(0), cs::cursor::kFreeInside);
  // The choice is stored before the token is let go, and the hand is freed last.
  const std::vector<u32> order = {port_state(0, cs::port_state::icon), entry_of(0, 0),
                                  cs::icon_of(3) + cs::icon::refresh, token_of(0) + cs::token::holder,
                                  port_state(0, cs::port_state::chosen), cursor_of(0) + cs::cursor::hand_state};
  EXPECT_EQ(store_order(log, order), order);
}

// With one slot the entry comes from a setting and not from the token's number: token 0 writes the
// human port's entry, token 1 the partner's.
TEST_F(CssCursorTokens, OneSlotDropWritesTheHumanOrPartnerEntry) {
  struct Case {
    const char* what;
    u8 token;
    u8 human, partner;
    i32 entry;
  } cases[] = {
      {"token 0: the human port", 0, 2, 3, 2},
      {"token 1: the partner slot", 1, 2, 3, 3},
      {"human port -1 is sign-extended", 0, 0xFF, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(cs::at::mnCharSel_804D6CF5, 1);
    // The process reads this byte in two ways: 0xFF is entry -1 for the player records but
    // controller 255 for the input, whose buttons lie at 68 * 255 + 8 = 17348.
    f.set_u8(cs::at::mnCharSel_804D6CF0, c.human);
    f.set_u8(cs::at::mnCharSel_804D6CF1, c.partner);
    hold(c.token, c.token);
    f.set_u8(token_of(c.token) + cs::token::holder, u8(c.token + 1));
    // The sum is made in i32 so that entry -1 gives an address 36 bytes before the first entry;
    // the cast back yields the guest address.
    const u32 entry = u32(i32(kCssRecord + cs::kPlayerEntries) + 36 * c.entry);
    f.set_u8(entry, 0x21);
    // One slot reads the human port's controller, its port byte taken unsigned.
    f.set_u32(at::TUL_PadCopyStatus + 68 * u32(c.human) + 8, 0x100);
    run(c.token);
    EXPECT_EQ(u8_at(entry), 4u);
    const std::vector<testing::StubCall> finds = input_calls_to(at::lb_80011E24);
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].arg(5), 63u);  // icon 3's joint in the one-slot model
    const std::vector<testing::StubCall> link = input_calls_to(at::TUL_GObjGXLink_803909D8);
    ASSERT_EQ(link.size(), 1u);
    // With one slot the token is linked with cursor 0's object, where four slots use cursor 3's,
    // even when cursor 1 drops it.
    EXPECT_EQ(link[0].arg(4), cursor_gobj(0));
  }
}

// A token exactly on x 130 or y 18 is outside icon 3's box. The other coordinate stays inside, so
// each case tests one bound.
TEST_F(CssCursorTokens, ATokenMissesALockedIconAndAnEdge) {
  struct Case {
    const char* what;
    f32 x, y;
    bool lock;
  } cases[] = {
      {"locked icon", 134.0f, 15.0f, true},
      {"on the x lower bound", 130.0f, 15.0f, false},
      {"on the y upper bound", 134.0f, 18.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    hold(0, 0);
    f.set_u8(token_of(0) + cs::token::holder, 1);
    f.set_u8(port_state(0, cs::port_state::icon), 13);
    f.set_f32(token_of(0) + cs::token::x, c.x);
    f.set_f32(token_of(0) + cs::token::y, c.y);
    if (c.lock) f.set_u8(cs::icon_of(3) + cs::icon::unlocked, 0);
    run(0);
    // mnCharSel_8025D5AC is called when the token is over no usable icon, and the 13 left in the
    // port state shows that icon 3 was not recorded.
    EXPECT_EQ(input_calls_to(at::mnCharSel_8025D5AC).size(), 1u);
    EXPECT_EQ(u8_at(port_state(0, cs::port_state::icon)), 13u);
  }
}

// The icon under the token is recorded at once and the panel refreshed, before a choice is made; A
// is needed to put the token down. The pressed buttons go to the costume change whole, as 0x0840.
TEST_F(CssCursorTokens, HeldTokenOverAnIconWithoutAKeepsTheCostumeChange) {
  hold(2, 2);
  f.set_u8(token_of(2) + cs::token::holder, 3);
  f.set_u8(port_state(2, cs::port_state::icon), 13);
  pad(2, 0x0840);
  run(2);
  const std::vector<testing::StubCall> calls = input_calls();
  ASSERT_EQ(input_targets(), (std::vector<u32>{at::mnCharSel_8025DB34, at::mnCharSel_CostumeChange}));
  EXPECT_EQ(calls[0].arg(3), 2u);
  EXPECT_EQ(calls[1].arg(3), 2u);
  EXPECT_EQ(calls[1].arg(4), 0x0840u);
  EXPECT_EQ(calls[1].lr, site(at::mnCharSel_CostumeChange, 0));
  EXPECT_EQ(u8_at(port_state(2, cs::port_state::icon)), 3u);
  EXPECT_EQ(hand(2), cs::cursor::kHolding);
}

TEST_F(CssCursorTokens, HeldTokenAwayFromTheIcons) {
  struct Case {
    const char* what;
    u32 pressed;
    u8 name_shown;
    // 0 means that the token went back, so the panel is refreshed and the hand freed; 1 means that
    // it could not, and the cursor keeps holding.
    u32 put_back;  // 8025FDEC's answer
    // The expected callees in order. The costume change comes only when neither A (0x100) nor B
    // (0x200) is pressed.
    std::vector<u32> calls;
    u8 hand;
  } cases[] = {
      {"nothing pressed: the costume change decides", 0x0010, 0, 0,
       {at::mnCharSel_8025D5AC, at::mnCharSel_CostumeChange}, 1},
      {"A is refused, B not tested", 0x0300, 0, 0, {at::mnCharSel_8025D5AC, at::lbAudioAx_80024030}, 1},
      {"B puts the token back", 0x0200, 1, 0,
       {at::mnCharSel_8025D5AC, at::mnCharSel_8025FDEC, at::mnCharSel_8025DB34}, 2},
      {"B without a character to go back to", 0x0200, 0, 1, {at::mnCharSel_8025D5AC, at::mnCharSel_8025FDEC}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    hold(1, 1);
    f.set_u8(token_of(1) + cs::token::holder, 2);
    f.set_u8(port_state(1, cs::port_state::icon), 13);
    f.set_u8(port_state(1, cs::port_state::icon_seen), 13);
    f.set_f32(token_of(1) + cs::token::x, 0.0f);
    f.set_f32(token_of(1) + cs::token::y, 0.0f);
    f.set_u8(name_panel_of(1) + cs::name_panel::name_shown, c.name_shown);
    // Copied so that the stub holds its own value and not a reference to the table's row.
    const u32 answer = c.put_back;
    f.stub(at::mnCharSel_8025FDEC, [answer](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer; });
    pad(1, c.pressed);
    run(1);
    EXPECT_EQ(input_targets(), c.calls);
    const std::vector<testing::StubCall> calls = input_calls();
    EXPECT_EQ(calls[0].arg(3), 1u);
    EXPECT_EQ(calls[0].arg(4), 0u);
    EXPECT_EQ(calls[0].arg(5), 1u);
    EXPECT_EQ(calls[0].lr, site(at::mnCharSel_8025D5AC, 0));
    // The cases make different calls, so a callee is checked where it turns up and not by its
    // index.
    for (const testing::StubCall& k : calls) {
      if (k.target == at::lbAudioAx_80024030) {
        EXPECT_EQ(k.arg(3), 3u);
        EXPECT_EQ(k.lr, site(at::lbAudioAx_80024030, 0));
      }
      if (k.target == at::mnCharSel_8025FDEC) {
        EXPECT_EQ(k.arg(3), 1u);
        EXPECT_EQ(k.lr, site(at::mnCharSel_8025FDEC, 3));
      }
      if (k.target == at::mnCharSel_8025DB34) {
        EXPECT_EQ(k.arg(3), 1u);
        EXPECT_EQ(k.lr, site(at::mnCharSel_8025DB34, 4));
      }
      if (k.target == at::mnCharSel_CostumeChange) {
        EXPECT_EQ(k.arg(3), 1u);
        EXPECT_EQ(k.arg(4), c.pressed);
      }
    }
    // The label's byte at 0x4D runs opposite to name_shown: 0 with a name shown, 1 without.
    EXPECT_EQ(u8_at(label_of(1) + 0x4D), c.name_shown ? 0u : 1u);
    // Away from the icons the acknowledged icon goes from 13 to 25, the number for no icon.
    EXPECT_EQ(u8_at(port_state(1, cs::port_state::icon_seen)), 25u);
    EXPECT_EQ(hand(1), c.hand);
  }
}

// Free-hand A press on the icons: the nearest token that the cursor may take.
TEST_F(CssCursorTokens, APressTakesTheNearestTokenItMay) {
  // A cursor may take its own token, or one whose slot type is 1 or 2, if nobody holds it and it
  // lies on an icon. Among those within the radius the nearest wins; -1 in taken means that none
  // is taken.
  struct Case {
    const char* what;
    std::function<void(CssCursorTokens&)> setup;
    i32 taken;
  } cases[] = {
      // Cursor 1 ends at (10.125, 5.125): a token at (10.625, 4.625) lies at distance 0.
      {"own token", [](CssCursorTokens&) {}, 1},
      {"a computer's token nearer than the own",
       [](CssCursorTokens& t) {
         t.f.set_u8(port_state(2, cs::port_state::slot_type), 1);
         t.f.set_f32(token_of(2) + cs::token::x, 10.625f);
         t.f.set_f32(token_of(2) + cs::token::y, 4.625f);
       },
       2},
      {"another human's token is not the cursor's",
       [](CssCursorTokens& t) {
         t.f.set_f32(token_of(0) + cs::token::x, 10.625f);
         t.f.set_f32(token_of(0) + cs::token::y, 4.625f);
       },
       1},
      {"a held token is skipped",
       [](CssCursorTokens& t) { t.f.set_u8(token_of(1) + cs::token::holder, 3); }, -1},
      {"a slot not in play is skipped",
       [](CssCursorTokens& t) { t.f.set_u8(port_state(1, cs::port_state::slot_type), 3); }, -1},
      {"a token off the icons is skipped",
       [](CssCursorTokens& t) { t.f.set_u8(port_state(1, cs::port_state::icon), 25); }, -1},
      {"a tie keeps the lower entry",
       [](CssCursorTokens& t) {
         // Both lie at distance 0. The first one found is replaced only by a smaller distance, so
         // token 2 stays.
         for (const u32 i : {2u, 3u}) {
           t.f.set_u8(port_state(i, cs::port_state::slot_type), 2);
           t.f.set_f32(token_of(i) + cs::token::x, 10.625f);
           t.f.set_f32(token_of(i) + cs::token::y, 4.625f);
         }
       },
       2},
      {"a distance equal to the radius is too far",
       [](CssCursorTokens& t) {
         // dx is 10.125 - 7.625 = 2.5, and 2.5 + 0.5 = 3 gives d = 9, the square of the radius 3;
         // the comparison is strict.
         t.f.set_f32(token_of(1) + cs::token::x, 10.625f - 3.0f);
         t.f.set_f32(token_of(1) + cs::token::y, 4.625f);
       },
       -1},
      {"screen mode 23 searches entries 0 and 1 only",
       [](CssCursorTokens& t) {
         // Token 2 would win at distance 0, but mode 23 ends the search after entry 1, so the own
         // token at distance 1 is taken.
         t.f.set_u8(kCssRecord + 2, 23);
         t.f.set_u8(port_state(2, cs::port_state::slot_type), 1);
         t.f.set_f32(token_of(2) + cs::token::x, 10.625f);
         t.f.set_f32(token_of(2) + cs::token::y, 4.625f);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    place_cursor(1, 10.0f, 5.0f);
    // d = (dx + 0.5)^2 + (dy - 0.5)^2 = 1 for the own token.
    f.set_f32(token_of(1) + cs::token::x, 10.625f);
    f.set_f32(token_of(1) + cs::token::y, 5.625f);
    pad(1, 0x100);
    c.setup(*this);
    // The token's place before the run decides where the cursor goes: x is the token's x - 1.25
    // and y its y + 2. The own token at (10.625, 5.625) brings the cursor to (9.375, 7.625).
    const f32 tx = c.taken >= 0 ? f32_at(token_of(u32(c.taken)) + cs::token::x) : 0.0f;
    const f32 ty = c.taken >= 0 ? f32_at(token_of(u32(c.taken)) + cs::token::y) : 0.0f;
    const mem::WriteLog log = run(1);
    std::vector<testing::StubCall> link;
    // Links are made at several places in the process; site 1 is the pick-up by A. A token off the
    // icons can still come back on entering the icon area, at site 3, and must not count here.
    for (const testing::StubCall& l : input_calls_to(at::TUL_GObjGXLink_803909D8))
      if (l.lr == site(at::TUL_GObjGXLink_803909D8, 1)) link.push_back(l);
    if (c.taken < 0) {
      EXPECT_TRUE(link.empty());
      EXPECT_EQ(cursor_x(1), 10.125f);
      continue;
    }
    const u32 t = u32(c.taken);
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].arg(3), token_gobj(t));
    EXPECT_EQ(link[0].arg(4), cursor_gobj(1));
    EXPECT_EQ(link[0].lr, site(at::TUL_GObjGXLink_803909D8, 1));
    const std::vector<testing::StubCall> s = input_calls_to(at::lbAudioAx_800237A8);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].arg(3), 183u);
    EXPECT_EQ(s[0].lr, site(at::lbAudioAx_800237A8, 7));
    EXPECT_EQ(u8_at(token_of(t) + cs::token::holder), 2u);
    EXPECT_EQ(hand(1), cs::cursor::kHolding);
    EXPECT_EQ(u8_at(cursor_of(1) + cs::cursor::held_item), t);
    EXPECT_EQ(u8_at(port_state(t, cs::port_state::icon)), 13u);
    EXPECT_EQ(cursor_x(1), tx - 1.25f);
    EXPECT_EQ(cursor_y(1), ty + 2.0f);
    // The token is marked as held before the hand changes, and the port state gets its 13 last.
    const std::vector<u32> order = {token_of(t) + cs::token::holder, cursor_of(1) + cs::cursor::hand_state,
                                    cursor_of(1) + cs::cursor::held_item, port_state(t, cs::port_state::icon)};
    EXPECT_EQ(store_order(log, order), order);
  }
}

// Unlike A, B does not search for the nearest token: it takes the cursor's own one alone, and the
// cursor stays where it is.
TEST_F(CssCursorTokens, BOnTheIconsRecallsTheOwnToken) {
  struct Case {
    const char* what;
    u32 pressed;
    std::function<void(CssCursorTokens&)> setup;
    bool recalled;
  } cases[] = {
      {"B", 0x200, [](CssCursorTokens&) {}, true},
      {"A with B takes the A path", 0x300, [](CssCursorTokens&) {}, false},
      {"slot not in play", 0x200, [](CssCursorTokens& t) { t.f.set_u8(port_state(1, cs::port_state::slot_type), 3); }, false},
      {"held by another cursor", 0x200, [](CssCursorTokens& t) { t.f.set_u8(token_of(1) + cs::token::holder, 4); }, false},
      {"cursor on the icon area's lower y", 0x200, [](CssCursorTokens& t) { t.place_cursor(1, 0.0f, -10.125f); }, false},
      {"cursor on the icon area's upper y", 0x200, [](CssCursorTokens& t) { t.place_cursor(1, 0.0f, 19.875f); }, false},
  };
  // The cursor ends 0.125 above the place given on each axis, so -10.125 and 19.875 land exactly
  // on the bounds -10 and 20, which are outside the area.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    place_cursor(1, 0.0f, 0.0f);
    pad(1, c.pressed);
    c.setup(*this);
    run(1);
    const std::vector<testing::StubCall> link = input_calls_to(at::TUL_GObjGXLink_803909D8);
    if (!c.recalled) {
      // Another path may link a token in the same frame, so only the recall's own site is ruled
      // out.
      for (const testing::StubCall& l : link) EXPECT_NE(l.lr, site(at::TUL_GObjGXLink_803909D8, 2));
      EXPECT_NE(hand(1), cs::cursor::kHolding);
      continue;
    }
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].arg(3), token_gobj(1));
    EXPECT_EQ(link[0].arg(4), cursor_gobj(1));
    EXPECT_EQ(link[0].lr, site(at::TUL_GObjGXLink_803909D8, 2));
    const std::vector<testing::StubCall> s = input_calls_to(at::lbAudioAx_800237A8);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].arg(3), 183u);
    EXPECT_EQ(s[0].lr, site(at::lbAudioAx_800237A8, 8));
    EXPECT_EQ(hand(1), cs::cursor::kHolding);
    EXPECT_EQ(u8_at(cursor_of(1) + cs::cursor::held_item), 1u);
    EXPECT_EQ(u8_at(token_of(1) + cs::token::holder), 2u);
    EXPECT_EQ(u8_at(port_state(1, cs::port_state::icon)), 13u);
    EXPECT_EQ(cursor_x(1), 0.125f);  // the cursor does not move
  }
}

// Two separate checks run for a cursor inside the icon area: slot type 3 is opened to 0, and a
// token with icon 25 is put in the hand. The opening comes first, and one frame can do both.
TEST_F(CssCursorTokens, EnteringTheIconAreaOpensTheSlotAndTakesAStrayToken) {
  struct Case {
    const char* what;
    u8 slot_type;
    u8 icon;
    u8 mode;
    u32 port;
    f32 y;
    bool opened, regrab;
  } cases[] = {
      {"empty slot opens", 3, 3, 0, 2, 0.0f, true, false},
      {"stray token comes back", 0, 25, 0, 2, 0.0f, false, true},
      {"both in one frame", 3, 25, 0, 2, 0.0f, true, true},
      {"a human on an icon: nothing", 0, 3, 0, 2, 0.0f, false, false},
      {"port 3 in screen mode 1", 3, 25, 1, 3, 0.0f, false, false},
      {"port 3 in another mode", 3, 25, 2, 3, 0.0f, true, true},
      {"on the lower y", 3, 25, 0, 2, -10.125f, false, false},
      {"on the upper y", 3, 25, 0, 2, 19.875f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_screen();
    f.set_u8(kCssRecord + 2, c.mode);
    f.set_u8(port_state(c.port, cs::port_state::slot_type), c.slot_type);
    f.set_u8(port_state(c.port, cs::port_state::icon), c.icon);
    // The player entry repeats the slot type and is opened with it, so it starts at 3 in each case
    // to make the change visible.
    f.set_u8(entry_of(c.port, 0x01), 3);
    place_cursor(c.port, 1.0f, c.y);
    run(c.port);
    // The own-port costume change runs before, every frame: left out here.
    std::vector<testing::StubCall> calls;
    for (const testing::StubCall& k : input_calls())
      if (k.target != at::mnCharSel_CostumeChange) calls.push_back(k);
    std::vector<u32> got;
    for (const testing::StubCall& k : calls) got.push_back(k.target);
    // An opened slot adds two calls and a token taken two more, in this order; with both flags
    // false the list stays empty.
    std::vector<u32> want;
    if (c.opened) want.insert(want.end(), {at::mnCharSel_8025DB34, at::lbAudioAx_80024030});
    if (c.regrab) want.insert(want.end(), {at::TUL_GObjGXLink_803909D8, at::lbAudioAx_800237A8});
    EXPECT_EQ(got, want);
    EXPECT_EQ(u8_at(port_state(c.port, cs::port_state::slot_type)), c.opened ? 0u : c.slot_type);
    EXPECT_EQ(u8_at(entry_of(c.port, 0x01)), c.opened ? 0u : 3u);
    if (c.opened) {
      EXPECT_EQ(calls[0].arg(3), c.port);
      EXPECT_EQ(calls[0].lr, site(at::mnCharSel_8025DB34, 8));
      EXPECT_EQ(calls[1].arg(3), 2u);
      EXPECT_EQ(calls[1].lr, site(at::lbAudioAx_80024030, 7));
    }
    if (!c.regrab) continue;
    // The opening's refresh and sound come first when they are made, so the link is call 2 or call
    // 0.
    const testing::StubCall& link = calls[c.opened ? 2 : 0];
    EXPECT_EQ(link.arg(3), token_gobj(c.port));
    EXPECT_EQ(link.arg(4), cursor_gobj(c.port));
    EXPECT_EQ(link.lr, site(at::TUL_GObjGXLink_803909D8, 3));
    EXPECT_EQ(calls.back().arg(3), 183u);
    EXPECT_EQ(calls.back().lr, site(at::lbAudioAx_800237A8, 9));
    EXPECT_EQ(u8_at(token_of(c.port) + cs::token::holder), c.port + 1);
    EXPECT_EQ(hand(c.port), cs::cursor::kHolding);
    EXPECT_EQ(u8_at(cursor_of(c.port) + cs::cursor::held_item), c.port);
    EXPECT_EQ(u8_at(port_state(c.port, cs::port_state::icon)), 13u);
    // The token is placed from the cursor: x is 1 + 0.125 + 1.25 = 2.375, and for a y of 0 the
    // token's y is 0.125 - 2 = -1.875. This is the reverse of the A press, where the cursor moves
    // to the token. The copies must match.
    EXPECT_EQ(f32_at(token_of(c.port) + cs::token::x), 1.25f + 1.125f);
    EXPECT_EQ(f32_at(token_of(c.port) + cs::token::x_copy), 1.25f + 1.125f);
    EXPECT_EQ(f32_at(token_of(c.port) + cs::token::y), -2.0f + c.y + 0.125f);
    EXPECT_EQ(f32_at(token_of(c.port) + cs::token::y_copy), -2.0f + c.y + 0.125f);
  }
}

}  // namespace
}  // namespace korv::game::css_cursor_tokens
