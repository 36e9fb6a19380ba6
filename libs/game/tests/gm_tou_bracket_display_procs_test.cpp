// The bracket screens' display procs: the counter reset, the players' x
// positions, the panel, the banner, the counter procs, the per-player
// markers and the winner display's relay.
#include "game/tests/gm_tou_bracket_fixture.h"
#include "guest_branch.h"
#include "planted_sites.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// The object's word at 0x2C picks the player whose counters, panel and pad a proc uses. By default
// that is player 1 of two, a human in state 28, whose column stands at x 13; tests change that
// word or the player's bytes to reach the other branches.
struct TouBracketDisplays : BracketScene {
  u32 gobj = 0;
  void SetUp() override {
    BracketScene::SetUp();
    gobj = new_object();
    f.set_u32(gobj + 0x2C, 1);  // player 1
    f.set_u8(kTd + 0x30, 2);
    set_port(1, 0);
    set_state(28);
  }
  void proc(u32 addr) { run(addr, gobj); }
  // A joint's translation is three singles at 0x38, 0x3C and 0x40. Widening the raw word loses
  // nothing, so the tests can compare exactly.
  f64 tx() { return ppc::single_to_double(word(joint(gobj) + 0x38)); }
  f64 tz(u32 j) { return ppc::single_to_double(word(j + 0x40)); }
  // The joints are dropped and the order of the calls is kept, so one list can cover several procs
  // run in turn.
  std::vector<f64> frames() const {
    std::vector<f64> out;
    for (const auto& [j, fr] : plays()) out.push_back(fr);
    return out;
  }
};

TEST_F(TouBracketDisplays, ResetClearsThePlayersCountersAndPanels) {
  f.set_u8(kTd + 0x2C, 1);
  // A byte that still holds 0xCC afterwards was not written. With two players, slots 0 and 1 must
  // change while slots 2 and 3 keep the fill.
  for (u32 i = 0; i < 0x80; ++i) f.set_u8(kBs + i, 0xCC);
  run(at::fn_80198BA0);
  EXPECT_EQ(word(kBs), 0u);
  EXPECT_EQ(half(kBs + 0x10), 0);
  EXPECT_EQ(byte(kBs + 0x1A), 80);
  EXPECT_EQ(byte(kBs + 0x1C), 0);
  for (u32 p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const bool in = p < 2;
    EXPECT_EQ(byte(kBs + 0x25 + p), in ? 0 : 0xCC);
    // These are halfwords, two bytes apart, because the ornament's counter runs up to 600 and
    // would not fit a byte.
    EXPECT_EQ(half(kBs + 0x12 + 2 * p), in ? 0 : 0xCCCC);
    EXPECT_EQ(byte(kBs + 0x1D + p), in ? 0 : 0xCC);
    // Of a panel's six bytes the third starts at 30 and the others at 0, which also puts the port
    // state at +3 back to waiting.
    const std::vector<u8> expected = in ? std::vector<u8>{0, 0, 30, 0, 0, 0} : std::vector<u8>(6, 0xCC);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(byte(panel(p) + i), expected[i]);
    EXPECT_EQ(byte(kBs + 0x44 + p), in ? 6 : 0xCC);
    EXPECT_EQ(byte(kBs + 0x21 + p), 0xCC);  // the menu cycles run on
  }
  // 0x1B is the banner's countdown, which the reset leaves alone. 0x29 and 0x48 are where a fifth
  // slot of the arrays at 0x25 and 0x44 would fall.
  EXPECT_EQ(byte(kBs + 0x1B), 0xCC);
  EXPECT_EQ(byte(kBs + 0x29), 0xCC);
  EXPECT_EQ(word(kBs + 0x48), 0xCCCCCCCCu);
  f.set_u8(kTd + 0x2C, 0);
  // With no players there is no slot to clear, so the menu byte keeps its fill. The byte at 0x2C,
  // now 0, makes the counter at 0x1A start from 90 instead of 80.
  f.set_u8(kTd + 0x30, 0);
  f.set_u8(kBs + 0x44, 0xCC);
  run(at::fn_80198BA0);
  EXPECT_EQ(byte(kBs + 0x1A), 90);
  EXPECT_EQ(byte(kBs + 0x44), 0xCC);
}

TEST_F(TouBracketDisplays, PanelStandsAtThePlayersColumn) {
  struct Case {
    u8 players;
    u32 p;
    f64 x;
  };
  // Four players stand at -19.5 + 13p and three at -13 + 13p. Other counts, 0 and 5 included, fall
  // back to the two-player layout of -13 and 13.
  const Case cases[] = {{4, 0, -19.5}, {4, 1, -6.5}, {4, 3, 19.5}, {3, 0, -13.0}, {3, 1, 0.0},
                        {3, 2, 13.0},  {2, 0, -13.0}, {2, 1, 13.0}, {5, 1, 13.0}, {0, 1, 13.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players * 10 + c.p);
    f.set_u8(kTd + 0x30, c.players);
    f.set_u32(gobj + 0x2C, c.p);
    set_port(c.p, 0);
    proc(at::fn_80196FFC);
    EXPECT_EQ(tx(), c.x);
  }
}

TEST_F(TouBracketDisplays, PanelPlaysItsRowThenHoldsOrLoops) {
  // Row 0: frames 10 to 20, the loop flag in the low byte of its third halfword.
  f.set_u16(kPanelTable, 0x010A);
  // The high bytes are set to 1 to show that they are ignored: read whole, the row would run from
  // 266 to 276.
  f.set_u16(kPanelTable + 2, 0x0114);
  f.set_u16(kPanelTable + 4, 0x0100);
  f.set_u8(kBs + 0x44 + 1, 6);
  std::vector<f64> expected;
  // The frame is stepped before it is played, so the first call shows 11 and the tenth 20. The
  // eleventh finds the end, holds 20 and sets the flag at +4.
  for (u32 n = 0; n < 11; ++n) proc(at::fn_80196FFC);
  for (u32 n = 11; n <= 20; ++n) expected.push_back(n);
  expected.push_back(20);
  EXPECT_EQ(frames(), expected);
  EXPECT_EQ(byte(panel(1) + 4), 1);
  EXPECT_EQ(byte(panel(1) + 3), 0);  // a human stays waiting
  // With the loop flag the end plays the first frame again.
  f.set_u16(kPanelTable + 4, 0x0001);
  f.clear_calls();
  proc(at::fn_80196FFC);
  EXPECT_EQ(frames(), std::vector<f64>{10});
  // The panel table was copied into the frame.
  const auto scale = f.calls_to(at::TUL_SisLib_803A7548);
  ASSERT_EQ(scale.size(), 1u);
  EXPECT_EQ(scale[0].arg(3), word(kTd + 0x52C));
  EXPECT_EQ(scale[0].arg(4), 1u);
  // The factor is 1.0 while the column shows and becomes 0.0 when the player's controller is
  // missing.
  EXPECT_EQ(scale[0].farg(1), 1.0);
  EXPECT_EQ(byte(word(kTd + 0x52C) + 0x4D), 0);
}

TEST_F(TouBracketDisplays, ComputerPanelTurnsReadyOneStateAFrame) {
  set_port(1, 1);
  // Rows are six bytes apart, and each one here spans two frames, for example 10 to 11 for row 1.
  for (u32 s = 0; s < 3; ++s) {
    f.set_u16(kPanelTable + 6 * s, u16(10 * s));
    f.set_u16(kPanelTable + 6 * s + 2, u16(10 * s + 1));
  }
  f.set_u8(kBs + 0x44 + 1, 6);
  std::vector<u8> states;
  for (u32 n = 0; n < 6; ++n) {
    proc(at::fn_80196FFC);
    states.push_back(byte(panel(1) + 3));
  }
  // A state lasts two calls: one plays the row's last frame, the next finds the end and moves on.
  // Ready is the final state, so 2 stays.
  EXPECT_EQ(states, (std::vector<u8>{0, 1, 1, 2, 2, 2}));
}

TEST_F(TouBracketDisplays, MissingControllerHidesAHumansColumn) {
  // Pad records are 68 bytes apart, so this is player 1's controller error byte.
  f.set_u8(kPads + 68 + 0x41, 1);
  proc(at::fn_80196FFC);
  EXPECT_EQ(hidden(), std::vector<u32>{joint(gobj)});
  const auto scale = f.calls_to(at::TUL_SisLib_803A7548);
  ASSERT_EQ(scale.size(), 1u);
  EXPECT_EQ(scale[0].farg(1), 0.0);
  EXPECT_TRUE(plays().empty());
  // The missing-controller marker shows; the others hide.
  struct Case {
    u32 proc;
    size_t hides;
  };
  // fn_801983E4 tests the controller the other way round, so it is the one proc in the list that
  // must not hide.
  for (const Case& c : {Case{at::fn_801983E4, 0}, Case{at::fn_801973F8, 1}, Case{at::fn_801975C8, 1},
                        Case{at::fn_80197AF0, 1}, Case{at::fn_80197E18, 1}, Case{at::fn_80197FD8, 1},
                        Case{at::fn_801981A0, 1}}) {
    SCOPED_TRACE(c.proc);
    f.clear_calls();
    proc(c.proc);
    EXPECT_EQ(hidden().size(), c.hides);
  }
  // Outside the match-up phase every column hides and nothing moves.
  for (const u32 s : {26u, 31u}) {
    set_state(s);
    f.clear_calls();
    proc(at::fn_80196FFC);
    proc(at::fn_801977AC);
    // The two procs hide once each, although the controller is still missing as well, and neither
    // goes on to play a frame or place its joint.
    EXPECT_EQ(hidden().size(), 2u);
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(f.calls_to(at::fn_8018FDC4).empty());
  }
}

// Each hide of the markers returns after the site of its step: the
// opening's outside the match-up states, the missing controller's, then the
// proc's own tests in their order.
TEST_F(TouBracketDisplays, EachMarkersHidesReturnAfterTheSitesOfTheirSteps) {
  const u32 hide = at::TUL_JObjSetFlagsAll, play = 0x8019044C;
  // The ornament plays from one site, the menu from two.
  const std::vector<u32> one_play{hide, hide, hide, hide, play}, two_plays{hide, hide, hide, hide, play, play};
  // Planting and looking up must use the same list, or the site numbers would point to other
  // offsets.
  const auto planted = [&](u32 proc) -> const std::vector<u32>& {
    return proc == at::fn_80197AF0 ? one_play : two_plays;
  };
  for (const u32 p : {at::fn_801973F8, at::fn_801975C8, at::fn_80197AF0, at::fn_80197FD8, at::fn_801981A0,
                      at::fn_801983E4})
    plant_calls(f, p, planted(p));
  struct Case {
    const char* what;
    u32 proc, state;
    u8 kind, missing, port_state, input;
    // Site 0 is the state test, 1 the controller test, and 2 and 3 the proc's own tests. An
    // ornament or menu hidden by its own test still lists a play, so its cycle runs on unseen.
    std::vector<u32> hides, plays;
  } cases[] = {
      {"symbol outside the match-up", at::fn_801973F8, 26, 0, 0, 0, 6, {0}, {}},
      {"symbol without a controller", at::fn_801973F8, 28, 0, 1, 0, 6, {1}, {}},
      {"symbol withdrawn", at::fn_801973F8, 28, 0, 0, 4, 6, {2}, {}},
      {"name outside the match-up", at::fn_801975C8, 26, 0, 0, 0, 6, {0}, {}},
      {"name without a controller", at::fn_801975C8, 28, 0, 1, 0, 6, {1}, {}},
      {"name withdrawn", at::fn_801975C8, 28, 0, 0, 4, 6, {2}, {}},
      {"ornament outside the match-up", at::fn_80197AF0, 26, 0, 0, 0, 6, {0}, {}},
      {"ornament without a controller", at::fn_80197AF0, 28, 0, 1, 0, 6, {1}, {}},
      {"ornament of a computer", at::fn_80197AF0, 28, 1, 0, 0, 6, {2}, {0}},
      {"ornament of a ready human", at::fn_80197AF0, 28, 0, 0, 2, 6, {3}, {0}},
      {"marker outside the match-up", at::fn_80197FD8, 26, 0, 0, 0, 6, {0}, {}},
      {"marker without a controller", at::fn_80197FD8, 28, 0, 1, 0, 6, {1}, {}},
      {"marker withdrawn", at::fn_80197FD8, 28, 0, 0, 4, 6, {2}, {}},
      {"menu outside the match-up", at::fn_801981A0, 26, 0, 0, 0, 7, {0}, {}},
      {"menu without a controller", at::fn_801981A0, 28, 0, 1, 0, 7, {1}, {}},
      {"menu closed", at::fn_801981A0, 28, 0, 0, 0, 6, {2}, {1}},
      {"menu on stay", at::fn_801981A0, 28, 0, 0, 0, 7, {}, {0}},
      {"menu on withdraw", at::fn_801981A0, 28, 0, 0, 0, 8, {}, {1}},
      {"unplugged mark outside the match-up", at::fn_801983E4, 26, 0, 1, 0, 6, {0}, {}},
      {"unplugged mark with a controller", at::fn_801983E4, 28, 0, 0, 0, 6, {1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_state(c.state);
    set_port(1, c.kind);
    f.set_u8(kPads + 68 + 0x41, c.missing);
    f.set_u8(panel(1) + 3, c.port_state);
    f.set_u8(kBs + 0x44 + 1, c.input);
    f.clear_calls();
    proc(c.proc);
    EXPECT_EQ(testing::return_offsets(f, c.proc, hide), planted_offsets(planted(c.proc), hide, c.hides));
    EXPECT_EQ(testing::return_offsets(f, c.proc, play), planted_offsets(planted(c.proc), play, c.plays));
  }
}

TEST_F(TouBracketDisplays, MarkersStandAtTheColumnWithTheirOffsets) {
  proc(at::fn_801973F8);
  proc(at::fn_801977AC);
  proc(at::fn_801981A0);
  const auto places = f.calls_to(at::fn_8018FDC4);
  ASSERT_EQ(places.size(), 3u);
  // The column's 13 plus an offset of 4.5.
  EXPECT_EQ(places[0].farg(1), 17.5);
  EXPECT_EQ(places[0].farg(2), 5.5);
  EXPECT_EQ(places[0].farg(3), 666.0);
  // The sum is rounded to single precision as the guest's fadds does, and the constants are
  // widened singles. A plain double such as 12.6 would not compare equal.
  EXPECT_EQ(places[1].farg(1), ppc::fadds(13.0, f64(0.3f)));
  EXPECT_EQ(places[1].farg(2), f64(12.6f));
  EXPECT_EQ(places[2].farg(3), f64(0.01f));
  // The menu kept x in its frame word.
  EXPECT_EQ(ppc::single_to_double(word(places[2].sp + 8)), 13.0);
}

TEST_F(TouBracketDisplays, WithdrawnPortBouncesThroughTheHeightTable) {
  // Entry i holds i / 2, so the height read back tells which index was used: 20.0 means 40.
  for (u32 i = 0; i <= 40; ++i) f.set_f32(kUnitTable + 0xE0 + 4 * i, f32(i) * 0.5f);
  f.set_u8(panel(1) + 3, 4);
  f.set_u8(kBs + 0x1D + 1, 38);
  // The counter goes from 38 to 39 and 40, and the third call holds it at 40 instead of reading
  // past the entries filled above.
  for (u32 n = 0; n < 3; ++n) proc(at::fn_801977AC);
  EXPECT_EQ(byte(kBs + 0x1D + 1), 40);
  EXPECT_EQ(ppc::single_to_double(word(joint(gobj) + 0x3C)), 20.0);
  // Leaving state 4 puts the counter back to 0, so a later withdrawal starts the bounce from the
  // beginning.
  f.set_u8(panel(1) + 3, 0);
  proc(at::fn_801977AC);
  EXPECT_EQ(byte(kBs + 0x1D + 1), 0);
}

TEST_F(TouBracketDisplays, MenuCyclesItsFramesByTheSelectedItem) {
  f.set_u8(kBs + 0x21 + 1, 10);
  f.set_u8(kBs + 0x44 + 1, 7);
  proc(at::fn_801981A0);
  f.set_u8(kBs + 0x44 + 1, 8);
  proc(at::fn_801981A0);
  f.set_u8(kBs + 0x44 + 1, 6);
  proc(at::fn_801981A0);
  // The frames fit one cycle shared by the items: 10 wraps to 0 on stay, then 1 and 2 follow with
  // 20 added on withdraw and when closed. The closed menu plays its frame and is hidden too.
  EXPECT_EQ(frames(), (std::vector<f64>{0, 21, 22}));
  EXPECT_EQ(hidden().size(), 1u);
}

TEST_F(TouBracketDisplays, OrnamentLoopsForAWaitingHuman) {
  f.set_u8(kBs + 0x44 + 1, 6);
  // 599 is stepped to 600 and played, and the next call wraps to 0.
  f.set_u16(kBs + 0x12 + 2, 599);
  proc(at::fn_80197AF0);
  proc(at::fn_80197AF0);
  EXPECT_EQ(frames(), (std::vector<f64>{600, 0}));
  EXPECT_TRUE(hidden().empty());
  f.clear_calls();
  f.set_u8(panel(1) + 3, 2);
  proc(at::fn_80197AF0);
  EXPECT_EQ(hidden().size(), 1u);
}

TEST_F(TouBracketDisplays, CounterProcsLoopTheirRanges) {
  f.set_u16(kBs + 0x10, 800);
  proc(at::fn_80196DBC);
  proc(at::fn_80196DBC);
  set_state(28);
  f.set_u8(kBs + 0x1A, 159);
  proc(at::fn_80196E30);
  proc(at::fn_80196E30);
  set_state(21);
  f.set_u8(kBs + 0x1A, 119);
  proc(at::fn_80196E30);
  proc(at::fn_80196E30);
  // Unlike the ornament, these procs play the stored value first and step it afterwards, so 800 is
  // shown before the wrap. The second proc's range follows the state: it wraps from 159 to 130 in
  // state 28 and from 119 to 90 in state 21.
  EXPECT_EQ(frames(), (std::vector<f64>{800, 0, 159, 130, 119, 90}));
  EXPECT_EQ(f.calls_to(at::gm_GetTournamentData).size(), 4u);  // the first loop reads no state
}

TEST_F(TouBracketDisplays, BannerCountsDownAndMovesTheStateOn) {
  set_state(20);
  // The bytes at 0x33 and 0x34 differ, which counts as a new round and lets the banner run its
  // time.
  f.set_u8(kTd + 0x33, 2);
  f.set_u8(kTd + 0x34, 1);
  f.set_u8(kBs + 0x1B, 1);
  proc(at::fn_80196EEC);
  EXPECT_EQ(byte(kBs + 0x1B), 0);
  EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll).size(), 1u);
  EXPECT_TRUE(hidden().empty());
  // The state moves on one call after the countdown has reached 0, not in the call that brings it
  // there.
  proc(at::fn_80196EEC);
  EXPECT_EQ(state(), 21u);
  EXPECT_EQ(hidden().size(), 1u);
  // An unchanged round: the countdown is cut to two and the banner hidden.
  f.clear_calls();
  set_state(20);
  f.set_u8(kTd + 0x34, 2);
  f.set_u8(kBs + 0x1B, 80);
  proc(at::fn_80196EEC);
  EXPECT_EQ(byte(kBs + 0x1B), 2);
  EXPECT_EQ(hidden().size(), 1u);
  // Outside the presentation it only hides.
  f.clear_calls();
  set_state(27);
  proc(at::fn_80196EEC);
  EXPECT_EQ(hidden().size(), 1u);
  EXPECT_TRUE(shown().empty());
}

TEST_F(TouBracketDisplays, WinnerRelayFollowsTheLeadJoint) {
  const u32 lead = new_object(), follower = new_object();
  const u32 c = joint(lead) + 0x100;
  // Each axis gets its own value, translation 1.5, 2.5, 3.5 and scale 0.25, 0.5, 0.75, so a copy
  // from the wrong field or axis would show.
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(c + 0x38 + 4 * i, f32(1.5 + i));
    f.set_f32(c + 0x2C + 4 * i, f32(0.25 * (i + 1)));
  }
  // Out of the winner display both are moved away.
  set_state(30);
  run(at::fn_801985D4, lead);
  run(at::fn_80198824, follower);
  EXPECT_EQ(tz(joint(lead)), 10000.0);
  EXPECT_EQ(tz(joint(follower)), 10000.0);
  // Frame 9 of the display: the lead shows without animating, the follower waits.
  set_state(31);
  f.set_u32(kBs, 9);
  f.clear_calls();
  // The lead runs before the follower in each pair, because the follower depends on the lead
  // child's place and visibility in that same frame.
  run(at::fn_801985D4, lead);
  run(at::fn_80198824, follower);
  EXPECT_EQ(tz(joint(lead)), 0.0);
  EXPECT_EQ(word(kLeadHidden), 1u);
  EXPECT_EQ(tz(joint(follower)), 10000.0);
  EXPECT_TRUE(f.calls_to(at::TUL_JObjAnimAll).empty());
  // From frame 10 the follower plays its range and takes the lead's place.
  f.set_u32(kBs, 10);
  // With 0, 20 and 39 in these words the first call plays 21, the nineteenth reaches the end at
  // 39, and the twentieth holds it.
  f.set_u32(kBs + 0x04, 0);
  f.set_u32(kBs + 0x08, 20);
  f.set_u32(kBs + 0x0C, 39);
  std::vector<f64> played;
  for (u32 n = 0; n < 20; ++n) {
    f.clear_calls();
    run(at::fn_801985D4, lead);
    run(at::fn_80198824, follower);
    played.push_back(f.calls_to(at::TUL_JObjReqAnimAll)[0].farg(1));
  }
  EXPECT_EQ(played.front(), 21.0);
  EXPECT_EQ(played[18], 39.0);
  EXPECT_EQ(played.back(), 39.0);
  EXPECT_EQ(tz(joint(follower)), 2.5 + 1.0);  // the lead child's z
  EXPECT_EQ(ppc::single_to_double(word(joint(follower) + 0x34)), 0.75);
  EXPECT_EQ(word(kLeadHidden), 0u);
  // The lead child's display object hidden: the follower goes away the same frame.
  f.set_u32(c + 0x80 + 0x14, 1);
  run(at::fn_801985D4, lead);
  run(at::fn_80198824, follower);
  EXPECT_EQ(tz(joint(follower)), 10000.0);
}

TEST_F(TouBracketDisplays, NullJointsAssertWithTheSettersLines) {
  // The engine's assertion stops the game; its stand-in returns, so the
  // store after it reaches address 0 and stops the call.
  const u32 empty = new_object();
  f.set_u32(empty + 0x28, 0);
  struct Case {
    u32 proc, state, line;
  };
  // The line tells which setter failed. The first two states lie outside the winner display, where
  // both procs write z to move the joint away, hence 962; the panel writes its column's x, hence
  // 932.
  for (const Case& c : {Case{at::fn_801985D4, 30, 962}, Case{at::fn_80198824, 40, 962}, Case{at::fn_80196FFC, 28, 932}}) {
    SCOPED_TRACE(c.line);
    f.clear_calls();
    set_state(c.state);
    EXPECT_ANY_THROW(run(c.proc, empty));
    const auto asserts = f.calls_to(at::__assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x804D4198u);
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(asserts[0].arg(5), 0x804D41A0u);
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
