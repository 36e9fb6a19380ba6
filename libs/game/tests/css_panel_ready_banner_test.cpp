// The ready banner and START confirmation on the port fixture: when the
// match can start (chosen characters, teams, held tokens, open name lists),
// the banner's loop counter, the START lock, the refusal sound, the rumble
// of accepting players and the fourth-controller notice of screen kind 1.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_panel_ready_banner {
namespace {

namespace at {
// Calls the banner routine at one guest address against stubbed callees, then judges it by the
// calls it made and the bytes it left in the panel globals. SetUp plants the call sites and a
// state in which ports 0 and 1 have characters and nothing blocks the start. A test changes some
// of those bytes, calls run(), and reads the counter, lock and leave bytes. The call log persists
// until the next run() clears it, so results must be read before that. Guest memory carries over
// between runs within a test, so later steps build on earlier ones.
constexpr u32 banner = 0x80262F44;
constexpr u32 set_all = 0x80371D9C, clear_all = 0x80371F9C, anim_all = 0x80370928, foreach_anim = 0x80364C08,
              sound = 0x80024030, rumble_on = 0x801677F8, rumble = 0x80014574;
}  // namespace at

// The routine reaches this block through the pointer at 0x804D6CB0. Byte 2 is the screen kind,
// byte 24 the team battle switch, and byte 122 + 36 * port the name index passed with the rumble
// question.
constexpr u32 kRecord = 0x80480000;
constexpr u32 kPortState = 0x803F0DFC, kSlots = 0x803F0E8C;
constexpr u32 kCursors = 0x80491000, kBoxes = 0x80492000;
// One 68-byte block per port; the word at +8 holds the buttons, with START as 0x1000.
constexpr u32 kPads = 0x804C20BC;
constexpr u32 kGObj = 0x80600000, kJoint = 0x80610000, kNotice = 0x80620000, kNoticeChild = 0x80630000;

namespace g {
// The counter is 0 while the match cannot start. A nonzero lock blocks START: an unready screen of
// several panels sets it to 10, an accepted START to 255. Accepting also sets leave to 1.
constexpr u32 counter = 0x804D6CF7, lock = 0x804D6CF2, leave = 0x804D6CF6, panels = 0x804D6CF5, human = 0x804D6CF0;
}

// In these 36 bytes, +0x0A is the team, +0x0B the slot type (0 human, 1 computer, 3 closed) and
// +0x0E the icon, where 25 means no character.
u32 state(u32 p) { return kPortState + 36 * p; }
u32 cursor(u32 p) { return kCursors + 0x20 * p; }
u32 box(u32 p) { return kBoxes + 0x20 * p; }

struct CssReadyBanner : ::testing::Test {
  testing::PortFixture f;
  // Answer of the rumble question by port; a test overwrites it before run() to make a player
  // refuse.
  std::array<u32, 4> rumble_allowed{1, 1, 1, 1};
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    // sites in the order of the steps
    plant_calls(f, at::banner,
                {at::clear_all, at::set_all, at::set_all, at::foreach_anim, at::foreach_anim, at::clear_all,
                 at::anim_all, at::set_all, at::sound, at::rumble_on, at::rumble, at::rumble_on, at::rumble});
    for (u32 c : {at::set_all, at::clear_all, at::anim_all, at::foreach_anim, at::sound, at::rumble}) f.stub(c);
    // The port arrives in r3 and the answer replaces it there; the mask keeps the index inside the
    // four entries.
    f.stub(at::rumble_on, [this](rt::Cpu& c) { c.regs.gpr[3] = rumble_allowed[c.regs.gpr[3] & 3]; });
    f.set_u32(0x804D6CB0, kRecord);
    f.set_u8(kRecord + 2, 0);
    f.set_u8(kRecord + 24, 0);
    f.set_u32(0x804D6CCC, kNotice);
    f.set_u32(kNotice + 0x10, kNoticeChild);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u8(g::panels, 4);
    f.set_u8(g::counter, 0);
    f.set_u8(g::lock, 0);
    f.set_u8(g::leave, 0);
    f.set_u8(0x804C21C9, 0);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u8(state(p) + 0x0A, p);
      // Ports 0 and 1 are human with icons 5 and 6, ports 2 and 3 closed without a character,
      // which is the smallest line-up that can start.
      f.set_u8(state(p) + 0x0B, p < 2 ? 0 : 3);
      f.set_u8(state(p) + 0x0E, p < 2 ? 5 + p : 25);
      f.set_u32(0x804A0BC0 + 4 * p, cursor(p));
      // Cursor state 2 lets the match start, 1 is a token still held, and 3 is an inactive cursor.
      f.set_u8(cursor(p) + 5, 2);
      f.set_u32(kSlots + 12 * p, box(p));
      f.set_u8(box(p) + 0x1A, 0);
      f.set_u32(kPads + 68 * p + 8, 0);
      f.set_u8(kRecord + 122 + 36 * p, 120);
    }
  }
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::banner);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  u8 rd8(u32 a) { return rt::read8(f.cpu(), a); }
  // Return address of planted call k, counted from 0 in the order of SetUp's list. A call is 4
  // bytes and the link register points behind it, so site 3 returns at banner + 16.
  u32 site(u32 k) const { return at::banner + 4 * (k + 1); }
  // Looks for flag 0x10 being set on the banner's own joint; the controller notice is hidden
  // through the same callee and must not count.
  bool hidden() const {
    for (const auto& c : f.calls_to(at::set_all))
      if (c.arg(3) == kJoint && c.arg(4) == 0x10) return true;
    return false;
  }
};

TEST_F(CssReadyBanner, WhenTheMatchCanStart) {
  struct Case {
    const char* what;
    std::array<u8, 4> types, icons, teams, cursors, boxes;
    u8 team_battle;
    bool ready;
  };
  // The rows differ in what blocks the start. A human slot without a character does, a closed one
  // does not. A closed port's team does not count as a second team, yet a token held on a closed
  // port still blocks.
  const Case cases[] = {
      {"two chosen", {0, 1, 3, 3}, {5, 6, 25, 25}, {0, 1, 2, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}, 0, true},
      {"one chosen", {0, 3, 3, 3}, {5, 25, 25, 25}, {0, 1, 2, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}, 0, false},
      {"an open slot without", {0, 1, 0, 3}, {5, 6, 25, 25}, {0, 1, 2, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}, 0, false},
      {"that slot closed", {0, 1, 3, 3}, {5, 6, 25, 25}, {0, 1, 2, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}, 0, true},
      {"one team", {0, 1, 3, 3}, {5, 6, 25, 25}, {1, 1, 2, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}, 1, false},
      {"one team, closed other", {0, 3, 0, 3}, {5, 6, 7, 25}, {1, 2, 1, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}, 1, false},
      {"two teams", {3, 0, 0, 0}, {25, 6, 7, 8}, {2, 1, 1, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}, 1, true},
      {"held on a closed port", {0, 1, 3, 3}, {5, 6, 25, 25}, {0, 1, 2, 0}, {2, 2, 2, 1}, {0, 0, 0, 0}, 0, false},
      {"a name list open", {0, 1, 3, 3}, {5, 6, 25, 25}, {0, 1, 2, 0}, {2, 2, 2, 2}, {0, 0, 3, 0}, 0, false},
      {"inactive cursors", {0, 1, 3, 3}, {5, 6, 25, 25}, {0, 1, 2, 0}, {3, 3, 3, 3}, {0, 0, 0, 0}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(kRecord + 24, c.team_battle);
    for (u32 p = 0; p < 4; ++p) {
      f.set_u8(state(p) + 0x0B, c.types[p]);
      f.set_u8(state(p) + 0x0E, c.icons[p]);
      f.set_u8(state(p) + 0x0A, c.teams[p]);
      f.set_u8(cursor(p) + 5, c.cursors[p]);
      f.set_u8(box(p) + 0x1A, c.boxes[p]);
    }
    f.set_u8(g::counter, 0);
    // 4 is neither 0 nor 10, so the check can tell an untouched lock from one the routine wrote.
    f.set_u8(g::lock, 4);
    run();
    EXPECT_EQ(rd8(g::counter), c.ready ? 1 : 0);
    EXPECT_EQ(rd8(g::lock), c.ready ? 4 : 10);
    EXPECT_EQ(hidden(), !c.ready);
    // From counter 0 a ready screen requests the animation at frame 0, unhides the joint and
    // applies the animation last; an unready one requests and applies nothing.
    const auto req = f.calls_to(at::foreach_anim);
    if (c.ready) {
      ASSERT_EQ(req.size(), 1u);
      EXPECT_EQ(req[0].arg(3), kJoint);
      EXPECT_EQ(req[0].arg(4), 6u);
      EXPECT_EQ(req[0].arg(5), 0xFFFFu);
      EXPECT_EQ(req[0].arg(6), 0x8036410Cu);
      EXPECT_EQ(req[0].arg(7), 1u);
      EXPECT_EQ(req[0].farg(1), 0.0);
      EXPECT_TRUE(req[0].float_args());
      EXPECT_EQ(req[0].lr, site(3));
      ASSERT_EQ(f.calls_to(at::clear_all).size(), 1u);
      EXPECT_EQ(f.calls_to(at::clear_all)[0].lr, site(5));
      EXPECT_EQ(f.calls().back().target, at::anim_all);
    } else {
      EXPECT_TRUE(req.empty());
      EXPECT_TRUE(f.calls_to(at::anim_all).empty());
      EXPECT_EQ(f.calls_to(at::set_all).back().lr, site(7));
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80262F44u, 0x80364C08u), (std::vector<u32>{16}));
}

TEST_F(CssReadyBanner, BannerLoopCounter) {
  // The counter steps by one up to 101. From 101 on, the animation restarts at frame 10 and the
  // counter becomes 11: that frame plus the step of this call. 200 shows that the test is a bound,
  // not an equality.
  const std::pair<u8, u8> cases[] = {{1, 2}, {50, 51}, {100, 101}, {101, 11}, {200, 11}};
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(int(before));
    f.set_u8(g::counter, before);
    run();
    EXPECT_EQ(rd8(g::counter), after);
    const auto req = f.calls_to(at::foreach_anim);
    if (before >= 101) {
      ASSERT_EQ(req.size(), 1u);
      EXPECT_EQ(req[0].farg(1), 10.0);
      EXPECT_EQ(req[0].lr, site(4));
    } else {
      EXPECT_TRUE(req.empty());
    }
    EXPECT_FALSE(hidden());
  }
}

TEST_F(CssReadyBanner, StartIsTakenOnlyUnlockedAndReady) {
  // the lock not 0: nothing, not even the refusal
  f.set_u8(g::lock, 1);
  f.set_u32(kPads + 8, 0x1000);
  run();
  EXPECT_EQ(rd8(g::leave), 0);
  EXPECT_TRUE(f.calls_to(at::sound).empty());

  // several panels, not ready: the lock set to 10 in the same frame hides the press
  f.set_u8(g::lock, 0);
  // Port 1 loses its character while START of port 0 is still down from the step above.
  f.set_u8(state(1) + 0x0E, 25);
  run();
  EXPECT_EQ(rd8(g::leave), 0);
  EXPECT_EQ(rd8(g::lock), 10);
  EXPECT_TRUE(f.calls_to(at::sound).empty());

  // START of a port whose cursor is inactive is not looked at
  f.set_u8(state(1) + 0x0E, 6);
  f.set_u8(g::lock, 0);
  // Both ports have characters again, so the inactive cursor is what keeps the press of port 0
  // from counting.
  f.set_u8(cursor(0) + 5, 3);
  run();
  EXPECT_EQ(rd8(g::leave), 0);
  // ... nor a port beyond the panels
  f.set_u8(g::panels, 3);
  // Port 0 is released so that the press of port 3, outside the three panels, is the one under
  // test.
  f.set_u32(kPads + 8, 0);
  f.set_u32(kPads + 68 * 3 + 8, 0x1000);
  run();
  EXPECT_EQ(rd8(g::leave), 0);
  EXPECT_EQ(rd8(g::lock), 0);
}

TEST_F(CssReadyBanner, AcceptedStartRumblesHumanPlayersWhoAllowIt) {
  f.set_u8(state(2) + 0x0B, 1);  // a computer player with a character
  f.set_u8(state(2) + 0x0E, 8);
  f.set_u8(state(3) + 0x0B, 0);
  f.set_u8(state(3) + 0x0E, 9);
  f.set_u8(kRecord + 122 + 36 * 1, 17);
  // Port 3 is asked but refuses, so three questions lead to two rumbles.
  rumble_allowed = {1, 1, 1, 0};
  // START comes together with another button, and from the port of a computer player; both are
  // accepted.
  f.set_u32(kPads + 68 * 2 + 8, 0x1000 | 0x100);
  run();
  EXPECT_EQ(rd8(g::leave), 1);
  EXPECT_EQ(rd8(g::lock), 255);
  const auto asked = f.calls_to(at::rumble_on);
  ASSERT_EQ(asked.size(), 3u);  // ports 0, 1 and 3: slot type 0
  const u32 ports[] = {0, 1, 3};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(asked[k].arg(3), ports[k]);
    EXPECT_EQ(asked[k].arg(4), ports[k] == 1 ? 17u : 120u);
    EXPECT_EQ(asked[k].lr, site(11));
  }
  const auto rumbles = f.calls_to(at::rumble);
  ASSERT_EQ(rumbles.size(), 2u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(rumbles[k].arg(3), ports[k]);
    EXPECT_EQ(rumbles[k].arg(4), 0u);
    EXPECT_EQ(rumbles[k].arg(5), 11u);
    EXPECT_EQ(rumbles[k].arg(6), 30u);
    EXPECT_EQ(rumbles[k].lr, site(12));
  }
  EXPECT_TRUE(f.calls_to(at::sound).empty());
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80262F44u, 0x801677F8u), (std::vector<u32>{48, 48, 48}));
}

TEST_F(CssReadyBanner, OnePanelScreens) {
  f.set_u8(g::panels, 1);
  // With one panel the pad of this port is read, while cursor and icon still come from panel 0.
  f.set_u8(g::human, 2);
  struct Case {
    u8 cursor0, icon0;
    bool ready;
  };
  const Case cases[] = {{2, 5, true}, {1, 5, false}, {2, 25, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.cursor0) << "/" << int(c.icon0));
    f.set_u8(cursor(0) + 5, c.cursor0);
    f.set_u8(state(0) + 0x0E, c.icon0);
    f.set_u8(g::lock, 0);
    f.set_u8(g::leave, 0);
    // Starting from 7 shows that the counter does not run here: it ends at 1 when ready and 0 when
    // not, and the banner stays hidden either way.
    f.set_u8(g::counter, 7);
    f.set_u32(kPads + 68 * 0 + 8, 0x1000);  // not the player's pad
    f.set_u32(kPads + 68 * 2 + 8, 0);
    run();
    EXPECT_EQ(rd8(g::counter), c.ready ? 1 : 0);
    // Unlike with several panels, an unready screen leaves the lock at 0, which is why the press
    // below is heard and refused with a sound.
    EXPECT_EQ(rd8(g::lock), 0);
    EXPECT_TRUE(hidden());
    EXPECT_EQ(rd8(g::leave), 0);
    EXPECT_TRUE(f.calls_to(at::sound).empty());

    f.set_u32(kPads + 68 * 2 + 8, 0x1000);
    run();
    if (c.ready) {
      EXPECT_EQ(rd8(g::leave), 1);
      EXPECT_EQ(rd8(g::lock), 255);
      const auto asked = f.calls_to(at::rumble_on);
      ASSERT_EQ(asked.size(), 1u);
      // The question and the rumble go to port 2, the player's pad, not to panel 0.
      EXPECT_EQ(asked[0].arg(3), 2u);
      EXPECT_EQ(asked[0].arg(4), 120u) << "the player's name index";
      EXPECT_EQ(asked[0].lr, site(9));
      ASSERT_EQ(f.calls_to(at::rumble).size(), 1u);
      EXPECT_EQ(testing::call_text(f.calls_to(at::rumble)[0]), "80014574(00000002, 00000000, 0000000B, 0000001E)");
      EXPECT_EQ(f.calls_to(at::rumble)[0].lr, site(10));
    } else {
      // the refusal, and nothing else changes
      EXPECT_EQ(rd8(g::leave), 0);
      EXPECT_EQ(rd8(g::lock), 0);
      const auto s = f.calls_to(at::sound);
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(s[0].arg(3), 3u);
      EXPECT_EQ(s[0].lr, site(8));
    }
  }
}

TEST_F(CssReadyBanner, FourthControllerNoticeOfKindOne) {
  f.set_u8(kRecord + 2, 1);
  // Two characters are chosen, so this byte alone makes the screen unready.
  f.set_u8(0x804C21C9, 0x80);  // the fourth controller does not answer
  f.set_u8(g::counter, 5);
  run();
  // Clearing the flag shows the notice; the counter then drops from 5 to 0 although the line-up is
  // unchanged.
  ASSERT_FALSE(f.calls_to(at::clear_all).empty());
  EXPECT_EQ(f.calls_to(at::clear_all)[0].arg(3), kNoticeChild);
  EXPECT_EQ(f.calls_to(at::clear_all)[0].arg(4), 0x10u) << "the hidden flag";
  EXPECT_EQ(f.calls_to(at::clear_all)[0].lr, site(0));
  EXPECT_EQ(rd8(g::counter), 0);
  EXPECT_EQ(rd8(g::lock), 10);
  EXPECT_TRUE(hidden());

  f.set_u8(0x804C21C9, 0);
  run();
  // The notice is hidden before the banner is handled, so it is the first call in the list.
  ASSERT_FALSE(f.calls_to(at::set_all).empty());
  EXPECT_EQ(f.calls_to(at::set_all)[0].arg(3), kNoticeChild);
  EXPECT_EQ(f.calls_to(at::set_all)[0].arg(4), 0x10u) << "the hidden flag";
  EXPECT_EQ(f.calls_to(at::set_all)[0].lr, site(1));
  EXPECT_EQ(rd8(g::counter), 1);  // the usual rules: two chosen

  // no notice joint: its child is 0
  f.set_u32(0x804D6CCC, 0);
  run();
  // With a null notice pointer the callee is still called, with 0 as its joint.
  EXPECT_EQ(f.calls_to(at::set_all)[0].arg(3), 0u);
}

}  // namespace
}  // namespace korv::game::css_panel_ready_banner
