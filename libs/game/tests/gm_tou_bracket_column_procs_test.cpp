// The match-up columns' per-frame procs and the scene's counter procs read
// against their rules: what each shows, hides, places and plays for a
// player's controller kind, missing controller, port state and menu state,
// and the counters' limits with values at and above 0x80 and 0x8000.
#include <vector>

#include "game/tests/gm_tou_bracket_fixture.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Drives one object, player 1's in a two-player match-up, through the scene's procs and reads the
// recorded calls and counters afterwards. SetUp starts in state 28, inside the match-up's 27 to
// 30, and player writes the four inputs on which a marker depends. Each case clears the recorded
// calls just before run, so the shows, hides, places and plays it finds belong to that run alone.
// The base's SetUp has to come first, because the object is made in the scene it builds.
struct TouBracketColumnProcs : BracketScene {
  u32 gobj = 0;
  void SetUp() override {
    BracketScene::SetUp();
    gobj = new_object();
    f.set_u32(gobj + 0x2C, 1);  // player 1
    f.set_u8(kTd + 0x30, 2);    // its column at x = 13
    set_state(28);
  }
  // All four offsets are those of port 1: the pad lies 68 bytes in, and the menu byte is the
  // second of those starting at kBs + 0x44.
  void player(u8 kind, u8 missing, u8 port_state, u8 menu) {
    f.set_u8(port(1) + 2, kind);
    f.set_u8(kPads + 68 + 0x41, missing);
    f.set_u8(panel(1) + 3, port_state);
    f.set_u8(kBs + 0x45, menu);
  }
};

TEST_F(TouBracketColumnProcs, EachMarkerShowsHidesAndPlacesByThePlayersState) {
  // The place call receives this value for a coordinate that the marker does not set, so the rows
  // can tell an untouched axis from a real position.
  constexpr f64 kKeep = 666.0;
  struct Case {
    const char* what;
    u32 proc;
    u8 kind, missing, port_state, menu;
    u32 hides;  // after the opening's show
    bool placed;
    f64 x, y, z;
  };
  // For two players the column is 13 * (2 * p) - 19.5 + 6.5, which gives 13 for p = 1.
  const f64 x = 13.0;
  // A missing controller counts only for a human, kind 0, whose marker then hides and as a rule is
  // not placed; the menu is still placed when the port is withdrawn. Reasons to hide add up for
  // the ornament: a computer gives one hide, a ready port one, and a ready computer two. The depth
  // is written as f64(0.01f), since the exact comparison would fail against the double 0.01.
  const Case cases[] = {
      {"symbol", at::fn_801973F8, 0, 0, 0, 6, 0, true, ppc::fadds(x, 4.5), 5.5, kKeep},
      {"symbol, withdrawn", at::fn_801973F8, 0, 0, 4, 6, 1, true, ppc::fadds(x, 4.5), 5.5, kKeep},
      {"symbol, human unplugged", at::fn_801973F8, 0, 1, 0, 6, 1, false, 0, 0, 0},
      {"symbol, computer unplugged", at::fn_801973F8, 1, 0x80, 0, 6, 0, true, ppc::fadds(x, 4.5), 5.5, kKeep},
      {"icon", at::fn_801975C8, 0, 0, 0, 6, 0, false, 0, 0, 0},
      {"icon, withdrawn", at::fn_801975C8, 0, 0, 4, 6, 1, false, 0, 0, 0},
      {"icon, human unplugged", at::fn_801975C8, 0, 1, 4, 6, 1, false, 0, 0, 0},
      {"icon, computer unplugged", at::fn_801975C8, 1, 1, 0, 6, 0, false, 0, 0, 0},
      {"ornament, waiting human", at::fn_80197AF0, 0, 0, 0, 6, 0, true, x, kKeep, kKeep},
      {"ornament, taken back", at::fn_80197AF0, 0, 0, 3, 6, 0, true, x, kKeep, kKeep},
      {"ornament, coming back", at::fn_80197AF0, 0, 0, 5, 6, 0, true, x, kKeep, kKeep},
      {"ornament, ready", at::fn_80197AF0, 0, 0, 2, 6, 1, true, x, kKeep, kKeep},
      {"ornament, turning ready", at::fn_80197AF0, 0, 0, 1, 6, 1, true, x, kKeep, kKeep},
      {"ornament, withdrawn", at::fn_80197AF0, 0, 0, 4, 6, 1, true, x, kKeep, kKeep},
      {"ornament, menu open", at::fn_80197AF0, 0, 0, 0, 7, 1, true, x, kKeep, kKeep},
      {"ornament, computer", at::fn_80197AF0, 1, 0, 0, 6, 1, true, x, kKeep, kKeep},
      {"ornament, computer ready", at::fn_80197AF0, 1, 0, 2, 6, 2, true, x, kKeep, kKeep},
      {"ornament, human unplugged", at::fn_80197AF0, 0, 1, 0, 6, 1, false, 0, 0, 0},
      {"handicap", at::fn_80197FD8, 0, 0, 0, 6, 0, true, x, kKeep, kKeep},
      {"handicap, withdrawn", at::fn_80197FD8, 0, 0, 4, 6, 1, true, x, kKeep, kKeep},
      {"handicap, human unplugged", at::fn_80197FD8, 0, 1, 0, 6, 1, false, 0, 0, 0},
      {"handicap, computer unplugged and withdrawn", at::fn_80197FD8, 1, 1, 4, 6, 0, true, x, kKeep, kKeep},
      {"menu closed", at::fn_801981A0, 0, 0, 0, 6, 1, true, x, kKeep, f64(0.01f)},
      {"menu on stay", at::fn_801981A0, 0, 0, 0, 7, 0, true, x, kKeep, f64(0.01f)},
      {"menu on withdraw", at::fn_801981A0, 0, 0, 0, 8, 0, true, x, kKeep, f64(0.01f)},
      {"menu, unplugged", at::fn_801981A0, 0, 1, 0, 7, 1, false, 0, 0, 0},
      {"menu, unplugged but withdrawn", at::fn_801981A0, 0, 1, 4, 7, 0, true, x, kKeep, f64(0.01f)},
      {"no-controller mark, human unplugged", at::fn_801983E4, 0, 1, 0, 6, 0, true, x, kKeep, f64(0.01f)},
      {"no-controller mark, plugged", at::fn_801983E4, 0, 0, 0, 6, 1, false, 0, 0, 0},
      {"no-controller mark, computer unplugged", at::fn_801983E4, 1, 1, 0, 6, 1, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player(c.kind, c.missing, c.port_state, c.menu);
    f.clear_calls();
    run(c.proc, gobj);
    EXPECT_EQ(shown(), (std::vector<u32>{joint(gobj)}));
    // This builds as many copies of the joint as hides are expected, so 0 stands for an empty list
    // and 2 for the same joint hidden twice.
    EXPECT_EQ(hidden(), std::vector<u32>(c.hides, joint(gobj)));
    const auto places = f.calls_to(at::fn_8018FDC4);
    // An assertion rather than an expectation, because the checks below index the first place.
    ASSERT_EQ(places.size(), c.placed ? 1u : 0u);
    if (c.placed) {
      EXPECT_EQ(places[0].arg(3), joint(gobj));
      EXPECT_EQ(places[0].farg(1), c.x);
      EXPECT_EQ(places[0].farg(2), c.y);
      EXPECT_EQ(places[0].farg(3), c.z);
    }
  }
}

TEST_F(TouBracketColumnProcs, MarkersHideOutsideTheMatchUpWithoutTouchingCounters) {
  for (const u32 proc : {at::fn_801973F8, at::fn_801975C8, at::fn_80197AF0, at::fn_80197FD8, at::fn_801981A0,
                         at::fn_801983E4, at::fn_801976D4, at::fn_80197D4C}) {
    // States 26 and 31 border the match-up on both sides, and 0xFFFFFFFF lies outside it whether
    // read as signed or unsigned.
    for (const u32 s : {26u, 31u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(::testing::Message() << std::hex << proc << " state " << s);
      set_state(s);
      // A human with a controller and an open menu gives no other reason to hide the menu, which
      // leaves the state as the cause.
      player(0, 0, 0, 7);
      // The four counters start at values different from each other and from 0, so a count, a
      // restart or a store to the wrong one would show.
      f.set_u16(kBs + 0x14, 0x1234);
      f.set_u8(kBs + 0x22, 5);
      f.set_u8(kBs + 0x1C, 7);
      f.set_u8(kBs + 0x29, 3);
      f.clear_calls();
      run(proc, gobj);
      EXPECT_EQ(hidden(), (std::vector<u32>{joint(gobj)}));
      EXPECT_TRUE(shown().empty());
      EXPECT_TRUE(plays().empty());
      EXPECT_TRUE(f.calls_to(at::fn_8018FDC4).empty());
      EXPECT_EQ(half(kBs + 0x14), 0x1234);
      EXPECT_EQ(byte(kBs + 0x22), 5);
      EXPECT_EQ(byte(kBs + 0x1C), 7);
      EXPECT_EQ(byte(kBs + 0x29), 3);
    }
  }
}

TEST_F(TouBracketColumnProcs, CountersPlayTheirFramesAndKeepTheirLimits) {
  struct Case {
    const char* what;
    u32 proc, state, counter_at, width;
    u32 counter;
    f64 played;
    u32 counter_after;
  };
  // The ornament counts first and plays the new value, so 599 plays 600 and 600 restarts at 0. The
  // background plays first, so 800 plays 800 and leaves 801, which then plays 0 and leaves 1. The
  // loop runs over 90 to 119 outside the match-up and ends at 159 inside it, restarting at 130; a
  // value of 100 is not pulled up. Starts such as 0x8000 and 0xFF act as large numbers, where a
  // signed reading would make them negative.
  const Case cases[] = {
      {"ornament counts", at::fn_80197AF0, 28, kBs + 0x14, 2, 0, 1, 1},
      {"ornament at 599", at::fn_80197AF0, 28, kBs + 0x14, 2, 599, 600, 600},
      {"ornament past 599", at::fn_80197AF0, 28, kBs + 0x14, 2, 600, 0, 0},
      {"ornament from 0x8000", at::fn_80197AF0, 28, kBs + 0x14, 2, 0x8000, 0, 0},
      {"menu cycle wraps", at::fn_801981A0, 28, kBs + 0x22, 1, 10, 0, 0},
      {"menu cycle counts", at::fn_801981A0, 28, kBs + 0x22, 1, 3, 4, 4},
      {"background at 800", at::fn_80196DBC, 21, kBs + 0x10, 2, 800, 800, 801},
      {"background past 800", at::fn_80196DBC, 21, kBs + 0x10, 2, 801, 0, 1},
      {"background from 0x8000", at::fn_80196DBC, 35, kBs + 0x10, 2, 0x8000, 0, 1},
      {"loop outside the match-up", at::fn_80196E30, 21, kBs + 0x1A, 1, 119, 119, 120},
      {"loop restarts outside", at::fn_80196E30, 35, kBs + 0x1A, 1, 120, 90, 91},
      {"loop keeps 100 in the match-up", at::fn_80196E30, 28, kBs + 0x1A, 1, 100, 100, 101},
      {"loop at 159 in the match-up", at::fn_80196E30, 30, kBs + 0x1A, 1, 159, 159, 160},
      {"loop restarts in the match-up", at::fn_80196E30, 27, kBs + 0x1A, 1, 160, 130, 131},
      {"loop from 0xFF outside", at::fn_80196E30, 19, kBs + 0x1A, 1, 0xFF, 90, 91},
      {"intro counts", at::fn_801976D4, 28, kBs + 0x1C, 1, 59, 59, 60},
      {"intro holds 60", at::fn_801976D4, 28, kBs + 0x1C, 1, 61, 60, 61},
      {"intro from 0xFF", at::fn_801976D4, 29, kBs + 0x1C, 1, 0xFF, 60, 61},
      {"ornament 2 counts", at::fn_80197D4C, 28, kBs + 0x29, 1, 9, 9, 10},
      {"ornament 2 holds", at::fn_80197D4C, 28, kBs + 0x29, 1, 10, 10, 10},
      {"ornament 2 above its range", at::fn_80197D4C, 28, kBs + 0x29, 1, 0x80, 128, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_state(c.state);
    player(0, 0, 0, 7);
    // The counter is written at its own width, since a halfword store to a byte counter would also
    // change its neighbour.
    if (c.width == 2)
      f.set_u16(c.counter_at, u16(c.counter));
    else
      f.set_u8(c.counter_at, u8(c.counter));
    f.clear_calls();
    run(c.proc, gobj);
    const auto p = plays();
    // One play per run is required before its joint and frame are read.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].first, joint(gobj));
    EXPECT_EQ(p[0].second, c.played);
    // Both widths are widened without sign, so the 0x80 that the second ornament keeps compares as
    // 128.
    EXPECT_EQ(c.width == 2 ? u32(half(c.counter_at)) : u32(byte(c.counter_at)), c.counter_after);
  }
}

TEST_F(TouBracketColumnProcs, ConfirmedMarkShowsOnlyInTheWaitingState) {
  // The range covers the match-up's four states and one on each side, and of these only 29 shows
  // the mark.
  for (const u32 s : {26u, 27u, 28u, 29u, 30u, 31u}) {
    SCOPED_TRACE(s);
    set_state(s);
    f.clear_calls();
    run(at::fn_80198584, gobj);
    EXPECT_EQ(shown(), s == 29 ? std::vector<u32>{joint(gobj)} : std::vector<u32>{});
    // Outside state 29 the joint is hidden without a show before it, unlike the markers above,
    // which open with one inside the match-up.
    EXPECT_EQ(hidden(), s == 29 ? std::vector<u32>{} : std::vector<u32>{joint(gobj)});
    EXPECT_TRUE(plays().empty());
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
