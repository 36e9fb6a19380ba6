// The result screen's input: the winner's name revealed, the champion's
// music after the last match, the next match or the end of the mode.
#include "game/tests/gm_tou_bracket_fixture.h"
#include "guest_branch.h"
#include "planted_sites.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Starts from a match with the winner box, port 1 as a human winner and state 33, in which no
// decision is taken. The tests call fn_8019AF50 directly and not through the frame dispatch, with
// fn_8019B860 stubbed.
struct TouBracketResultInput : BracketScene {
  void SetUp() override {
    BracketScene::SetUp();
    f.stub(at::fn_8019B860);
    f.set_u32(match(current) + 0x18, 1);
    // Two disjoint byte runs, 0xA0 up for the initial text and 0x30 up for the winner's name, so
    // each shown byte tells both its source and its position.
    for (u32 i = 0; i < 20; ++i) {
      f.set_u8(kNameInit + i, u8(0xA0 + i));
      f.set_u8(kBs + 0x4E + i, u8(0x30 + i));
    }
    f.set_u8(kBs + 0x4C, 1);
    f.set_u8(kBs + 0x4D, 0);
    set_state(33);
  }
  void frame() { run(at::fn_8019AF50, kTd); }
  // Reads the 20 bytes behind the last text call's r4 after the frame has returned. That text may
  // lie in the frame's stack buffer, so it has to be read before the next run. Without a text call
  // the result is empty and must not be indexed.
  std::vector<u8> shown_name() {
    const auto texts = f.calls_to(at::TUL_SisLib_803A70A0);
    std::vector<u8> out;
    if (texts.empty()) return out;
    for (u32 i = 0; i < 20; ++i) out.push_back(byte(texts.back().arg(4) + i));
    return out;
  }
};

TEST_F(TouBracketResultInput, ResultReadyIsResolvedFirst) {
  set_state(31);
  frame();
  const auto resolve = f.calls_to(at::fn_8019B860);
  ASSERT_EQ(resolve.size(), 1u);
  EXPECT_EQ(resolve[0].arg(3), kTd);
}

TEST_F(TouBracketResultInput, NameIsRevealedTwoBytesEveryFifteenFrames) {
  struct Case {
    u32 counter;
    u32 revealed;  // characters
  };
  // The cases fit (counter + 1 - 100) / 15 rounded down, held at 0 below that: 113 gives 14 / 15 =
  // 0, 114 gives 15 / 15 = 1, 129 gives 30 / 15 = 2 and 248 gives 149 / 15 = 9. The frame raises
  // the counter first and reveals from the new value.
  for (const Case& c : {Case{0, 0}, Case{113, 0}, Case{114, 1}, Case{128, 1}, Case{129, 2}, Case{248, 9}}) {
    SCOPED_TRACE(c.counter);
    f.clear_calls();
    f.set_u32(kBs, c.counter);
    frame();
    EXPECT_EQ(word(kBs), c.counter + 1);
    const auto texts = f.calls_to(at::TUL_SisLib_803A70A0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].arg(3), word(kTd + 0x530));
    // While the reveal runs the text is a mix built on the stack, the name's first bytes over the
    // initial ones.
    EXPECT_EQ(texts[0].arg(4), texts[0].sp + 0x14);
    EXPECT_FALSE(texts[0].float_args());
    const std::vector<u8> name = shown_name();
    for (u32 i = 0; i < 20; ++i) EXPECT_EQ(name[i], i < 2 * c.revealed ? 0x30 + i : 0xA0 + i) << i;
  }
  // From 250 the whole name, from the scene block itself; a human's counter holds.
  f.clear_calls();
  // 249 becomes 250 in this frame; the next one starts at 250 and must leave it there.
  f.set_u32(kBs, 249);
  frame();
  EXPECT_EQ(word(kBs), 250u);
  f.clear_calls();
  frame();
  EXPECT_EQ(word(kBs), 250u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A70A0)[0].arg(4), kBs + 0x4E);
  // A computer's runs on by two.
  f.set_u8(kBs + 0x4D, 1);
  frame();
  EXPECT_EQ(word(kBs), 252u);
}

TEST_F(TouBracketResultInput, MatchWithoutTheWinnerBoxSkipsTheReveal) {
  // Without the box the counter jumps to 250, and the state reaches 19 in the same frame, so the
  // jump has to come before the decision.
  f.set_u32(match(current) + 0x18, 0);
  set_state(39);
  frame();
  EXPECT_EQ(word(kBs), 250u);
  EXPECT_TRUE(f.calls_to(at::TUL_SisLib_803A70A0).empty());
  EXPECT_EQ(state(), 19u);
  EXPECT_EQ(f.calls_to(at::fn_8018EC48).size(), 1u);
}

TEST_F(TouBracketResultInput, DecisionOnlyInStateThirtyNineOnceRevealed) {
  struct Case {
    u32 state, counter;
    u8 round;
    u8 winner_kind, winner;
    u32 pressed_on;  // the port whose buttons hold A, 5 = none
    u32 state_after;
    bool ends;
  };
  // In round 2 state 39 goes on to 19 without a button. In round 6 it waits for A on the winner's
  // port, or on port 4 when the winner is a computer, so A on port 2 does nothing for winner 1. A
  // computer's counter also ends the wait: 7198 + 2 = 7200 ends the mode, 7196 + 2 = 7198 does
  // not.
  const Case cases[] = {
      {38, 250, 2, 0, 1, 5, 38, false}, {39, 240, 2, 0, 1, 5, 39, false}, {39, 250, 2, 0, 1, 5, 19, false},
      {39, 250, 6, 0, 1, 5, 39, false}, {39, 250, 6, 0, 1, 1, 39, true},  {39, 250, 6, 0, 1, 2, 39, false},
      {39, 250, 6, 1, 1, 4, 39, true},  {39, 7198, 6, 1, 1, 5, 39, true}, {39, 7196, 6, 1, 1, 5, 39, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << "/" << c.counter << "/" << int(c.round) << "/" << c.pressed_on);
    f.clear_calls();
    set_state(c.state);
    f.set_u32(kBs, c.counter);
    f.set_u8(kTd + 0x33, c.round);
    f.set_u8(kBs + 0x4D, c.winner_kind);
    f.set_u8(kBs + 0x4C, c.winner);
    // Step 3 is where the champion's music comes to rest, so the rounds with 6 start no music
    // here.
    f.set_u8(kMusic, 3);
    for (u32 p = 0; p < 5; ++p) pressed[p] = p == c.pressed_on ? 0x100 : 0x200;
    frame();
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(f.calls_to(at::gm_ChangeGameModeAfterCurrentScene).size(), c.ends ? 1u : 0u);
    EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), c.ends ? 1u : 0u);
    // The buttons are asked for once a frame, even in the cases where no decision can follow.
    EXPECT_EQ(first_args(at::gm_GetButtonsTriggered), std::vector<u32>{c.winner_kind == 1 ? 4u : c.winner});
  }
}

TEST_F(TouBracketResultInput, ChampionMusicStepsAfterTheLastMatch) {
  f.set_u8(kTd + 0x33, 6);
  // Slot 2 is the one to be taken. It shares the 0 in byte 0x20 with slot 0 and the 1 in byte 0x04
  // with slot 1, so a search that looks at one byte alone and stops at its first hit picks another
  // slot.
  f.set_u8(slot(current, 0) + 0x04, 0);
  f.set_u8(slot(current, 0) + 0x20, 0);
  f.set_u8(slot(current, 1) + 0x04, 1);
  f.set_u8(slot(current, 1) + 0x20, 1);
  f.set_u8(slot(current, 2) + 0x04, 1);
  f.set_u8(slot(current, 2) + 0x20, 0);
  f.set_u8(slot(current, 2) + 0x21, 22);
  frame();
  // The music block keeps the slot's raw 22, while fn_80160400 and later the track call are given
  // 23.
  EXPECT_EQ(byte(kMusic + 1), 22);
  EXPECT_EQ(first_args(at::fn_80160400), std::vector<u32>{23});
  EXPECT_EQ(first_args(at::lbAudioAx_80023F28), std::vector<u32>{83});
  EXPECT_EQ(byte(kMusic), 1);
  // Step 1 lasts until its counter has passed 61.
  f.set_u8(kMusic + 2, 60);
  frame();
  EXPECT_EQ(byte(kMusic), 1);
  frame();
  EXPECT_EQ(byte(kMusic), 2);
  EXPECT_EQ(byte(kMusic + 2), 62);
  // Step 2 waits for the driver on any nonzero answer.
  for (const u32 busy : {1u, 2u, 0x80000000u}) {
    // The value 2 has bit 0 clear and 0x80000000 is negative when signed, so a test of the low bit
    // or for a positive answer would let the music go on too early.
    driver_busy = busy;
    f.clear_calls();
    frame();
    EXPECT_EQ(byte(kMusic), 2) << busy;
    EXPECT_TRUE(f.calls_to(at::lbAudioAx_80023F28).empty()) << busy;
  }
  driver_busy = 0;
  frame();
  EXPECT_EQ(byte(kMusic), 3);
  const auto track = f.calls_to(at::lbAudioAx_8002305C);
  ASSERT_EQ(track.size(), 1u);
  EXPECT_EQ(track[0].arg(3), 23u);
  EXPECT_EQ(track[0].arg(4), 0u);
  EXPECT_EQ(first_args(at::lbAudioAx_80023F28), std::vector<u32>{43});
}

TEST_F(TouBracketResultInput, ChampionWithoutAQualifyingSlotKeepsTheLastFighter) {
  f.set_u8(kTd + 0x33, 6);
  // The high bit shows that the kept byte is widened without sign: 0x83 must arrive, not
  // 0xFFFFFF83.
  f.set_u8(kMusic + 1, 0x83);
  frame();
  EXPECT_EQ(first_args(at::fn_8018F6FC), std::vector<u32>{0x83});
  // Not the last match: no music.
  f.clear_calls();
  f.set_u8(kTd + 0x33, 5);
  // Back at step 0, which would start the music at once in round 6; only the round holds it back
  // now.
  f.set_u8(kMusic, 0);
  frame();
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_80023F28).empty());
}

// The music's two starts and the two text updates return after sites
// planted in the order of the steps: step 0's fighter kind and track, step
// 2's, then the reveal while it runs and once it is whole.
TEST_F(TouBracketResultInput, TheMusicStartsAndTheTextUpdatesReturnAfterTheirOwnSites) {
  const u32 kind = at::fn_8018F6FC, play = at::lbAudioAx_80023F28, text = at::TUL_SisLib_803A70A0;
  // Calls are listed in code order, and the numbers in the cases count the occurrences of one
  // target. For kind, 0 is the third entry and 1 the seventh; for text, 0 and 1 are the two
  // neighbours after the button read. Moving or dropping an entry changes what the case numbers
  // mean.
  const std::vector<u32> calls{at::fn_8018F74C, at::fn_8019B860, kind, at::fn_80160400, play, at::lbAudioAx_80023730,
                               kind, at::lbAudioAx_8002305C, play, at::gm_GetButtonsTriggered, text, text,
                               at::gm_ChangeGameModeAfterCurrentScene, at::gm_801A4B60, at::fn_8018EC48};
  plant_calls(f, at::fn_8019AF50, calls);
  using Sites = std::vector<u32>;
  const struct {
    const char* what;
    u8 step;
    u32 counter;
    Sites kinds, plays, texts;
  } cases[] = {
      {"music step 0, the name revealing", 0, 120, {0}, {0}, {0}},
      {"music step 1, the name whole", 1, 250, {}, {}, {1}},
      {"music step 2", 2, 0, {1}, {1}, {0}},
  };
  f.set_u8(kTd + 0x33, 6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(kMusic, c.step);
    f.set_u32(kBs, c.counter);
    f.clear_calls();
    frame();
    // Compares where the recorded calls return to with the planted places, so the right callee
    // reached from the wrong site still fails. An empty list demands that the target is not
    // called.
    const auto sites = [&](u32 target, const Sites& ks) {
      EXPECT_EQ(testing::return_offsets(f, at::fn_8019AF50, target),
                planted_offsets(calls, target, ks));
    };
    sites(kind, c.kinds);
    sites(play, c.plays);
    sites(text, c.texts);
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
