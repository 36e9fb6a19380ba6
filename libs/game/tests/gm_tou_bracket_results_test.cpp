// Match results of the bracket scene: walk-overs, played matches, skipped
// matches drawn by the players' weights, the winner's rumble and name.
#include <algorithm>

#include "game/tests/gm_tou_bracket_fixture.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Begins with four absent players (kind 3) in the result copy and with the winner box on. The
// counter of 77 and the 0xEE name bytes are leftovers that a resolved match has to replace.
struct TouBracketResults : BracketScene {
  void SetUp() override {
    BracketScene::SetUp();
    f.set_u8(match(current), 1);
    f.set_u32(match(current) + 0x18, 1);
    for (u32 p = 0; p < 4; ++p) f.set_u8(block(p), 3);
    // The scene block's name bytes hold a longer previous name.
    for (u32 i = 0; i < 20; ++i) f.set_u8(kBs + 0x4E + i, 0xEE);
    f.set_u32(kBs, 77);
  }
  // A place counts from 0 for the winner, and an absent player's slot ends at 3 or 4 depending on
  // how the match was resolved.
  u8 place(u32 s) { return byte(slot(current, s) + 0x20); }
  std::vector<u8> places() { return {place(0), place(1), place(2), place(3)}; }
  u32 draws() const { return u32(f.calls_to(at::TUL_Randi).size()); }
  // The entrants' records are 18 bytes apart, so entrant 17 has its label at kTd + 0x40 + 306.
  void set_entrant_label(u32 e, u16 label) { f.set_u16(kTd + 0x40 + 18 * e, label); }
};

TEST_F(TouBracketResults, WalkOverGivesTheOnePlayerTheWinWithoutADraw) {
  set_slot(0, 3);
  set_slot(1, 3);
  set_slot(2, 1, 5, 17);
  set_slot(3, 3);
  set_entrant_label(17, 905);
  // A marker in the result copy's place byte, which a walk-over has to leave alone.
  f.set_u8(block(2) + 5, 0x55);
  run(at::fn_8019A158);
  EXPECT_EQ(places(), (std::vector<u8>{3, 3, 0, 3}));
  EXPECT_EQ(draws(), 0u);
  EXPECT_EQ(byte(block(2) + 5), 0x55);  // the result copy is not written
  EXPECT_EQ(byte(kBs + 0x4C), 2);
  EXPECT_EQ(byte(kBs + 0x4D), 1);
  EXPECT_EQ(word(kBs + 0x48), kResult);
  EXPECT_EQ(word(kBs), 0u);
  EXPECT_TRUE(f.calls_to(at::gm_80167858).empty());
  const auto name = f.calls_to(at::fn_8018F00C);
  ASSERT_EQ(name.size(), 1u);
  // The address is kBs + 0x4E, the name's place in the scene block. The stubbed call writes no
  // name there, so the zeros below show that the old bytes were wiped.
  EXPECT_EQ(name[0].arg(3), 0x80479A26u);
  EXPECT_EQ(name[0].arg(4), 905u);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(byte(kBs + 0x4E + i), 0);
}

TEST_F(TouBracketResults, PlayedMatchTakesThePlacementsOfTheResultCopy) {
  set_slot(0, 0, 3, 4);
  set_slot(1, 1, 3, 5);
  set_slot(2, 0, 3, 6);
  set_slot(3, 3);
  f.set_u8(kTd + 0x2D, 1);
  // Ports 0 and 2 tie for first place. Port 3 is absent, so its 9 must not reach the slot, which
  // ends at 3.
  const u8 got[] = {0, 2, 0, 9};
  for (u32 p = 0; p < 4; ++p) {
    f.set_u8(block(p), p < 3 ? 0 : 3);
    f.set_u8(block(p) + 6, got[p]);
  }
  // A label with the high bit set must reach the name call as 0x8003, without sign extension.
  set_entrant_label(6, 0x8003);
  // The rumble's name index comes from this port word, not from the entrant's label, and 130 is
  // cut to the limit of 120.
  f.set_u16(port(2) + 8, 130);
  run(at::fn_8019A158);
  EXPECT_EQ(places(), (std::vector<u8>{0, 2, 0, 3}));
  EXPECT_EQ(byte(block(1) + 5), 2);
  EXPECT_EQ(byte(kBs + 0x4C), 2);  // the higher port of the two winners
  EXPECT_EQ(byte(kBs + 0x4D), 0);
  const auto rumble = f.calls_to(at::gm_80167858);
  ASSERT_EQ(rumble.size(), 1u);
  EXPECT_EQ(rumble[0].arg(3), 2u);
  EXPECT_EQ(rumble[0].arg(4), 120u);
  EXPECT_EQ(rumble[0].arg(5), 31u);
  EXPECT_EQ(rumble[0].arg(6), 120u);
  EXPECT_EQ(f.calls_to(at::fn_8018F00C)[0].arg(4), 0x8003u);
  EXPECT_EQ(draws(), 0u);
}

TEST_F(TouBracketResults, RumbleNameIndexAndItsConditions) {
  struct Case {
    u16 label;
    u32 shown;
    u32 name_index;  // 0 = no rumble
  };
  // 119 and 120 pass unchanged, while 121 and 800 are cut to 120. The last case has a usable label
  // but no winner box, and that alone keeps the rumble from starting.
  for (const Case& c : {Case{119, 1, 119}, Case{120, 1, 120}, Case{121, 1, 120}, Case{800, 1, 120}, Case{5, 0, 0}}) {
    SCOPED_TRACE(c.label);
    f.clear_calls();
    set_slot(0, 0, 1);
    set_slot(1, 3);
    set_slot(2, 3);
    set_slot(3, 3);
    f.set_u32(match(current) + 0x18, c.shown);
    f.set_u16(port(0) + 8, c.label);
    run(at::fn_8019A158);
    const auto rumble = f.calls_to(at::gm_80167858);
    if (c.name_index == 0) {
      EXPECT_TRUE(rumble.empty());
    } else {
      ASSERT_EQ(rumble.size(), 1u);
      EXPECT_EQ(rumble[0].arg(4), c.name_index);
    }
  }
}

TEST_F(TouBracketResults, PlayedMatchWithoutAWinnerLeavesNoWinner) {
  set_slot(0, 0);
  set_slot(1, 0);
  set_slot(2, 3);
  set_slot(3, 3);
  f.set_u8(kTd + 0x2D, 1);
  for (u32 p = 0; p < 2; ++p) {
    f.set_u8(block(p), 0);
    // The placements are 1 and 2, so no port holds 0 and the winner byte becomes 255. The name
    // bytes are still wiped.
    f.set_u8(block(p) + 6, 1 + p);
  }
  run(at::fn_8019A158);
  EXPECT_EQ(byte(kBs + 0x4C), 255);
  EXPECT_TRUE(f.calls_to(at::gm_80167858).empty());
  EXPECT_TRUE(f.calls_to(at::fn_8018F00C).empty());
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(byte(kBs + 0x4E + i), 0);
}

TEST_F(TouBracketResults, SkippedTwoPlayerMatchIsOneWeightedDraw) {
  set_slot(0, 1, 3);
  set_slot(1, 1, 1);
  set_slot(2, 3);
  set_slot(3, 3);
  f.set_u8(kTd + 0x2D, 0);
  // Drawing ahead moves the generator's seed, so it is put back and the match draws the same
  // number again.
  const u32 expected = [&] {
    const u32 saved = seed;
    const u32 r = randi(4);
    seed = saved;
    return r;
  }();
  run(at::fn_8019A158);
  EXPECT_EQ(draws(), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_Randi)[0].arg(3), 4u);
  // The weights 3 and 1 give a range of 4: draws 0 to 2 fall to slot 0 and draw 3 to slot 1. The
  // two absent players take place 4.
  if (expected < 3)
    EXPECT_EQ(places(), (std::vector<u8>{0, 1, 4, 4}));
  else
    EXPECT_EQ(places(), (std::vector<u8>{1, 0, 4, 4}));
  // The drawn places go to both place bytes of the result copy, for absent ports as well.
  for (u32 p = 0; p < 4; ++p) {
    EXPECT_EQ(byte(block(p) + 5), place(p));
    EXPECT_EQ(byte(block(p) + 6), place(p));
  }
}

TEST_F(TouBracketResults, SkippedFourPlayerMatchWithoutWeightsOrdersFromTheLastSlot) {
  for (u32 s = 0; s < 4; ++s) set_slot(s, 1, 0);
  run(at::fn_801967E0, current);
  // With no weight a running sum never rises above the draw, so the last slot still without a
  // place is taken each time: slot 3 first, then 2, then 1, and slot 0 is left over.
  EXPECT_EQ(places(), (std::vector<u8>{3, 2, 1, 0}));
  EXPECT_EQ(first_args(at::TUL_Randi), (std::vector<u32>{0, 0, 0}));
}

TEST_F(TouBracketResults, WeightedOrdersFollowTheRunningSums) {
  // The draws are forced through a scripted generator.
  std::vector<u32> script;
  size_t next = 0;
  // The stub refers to script and next themselves, so a case sets its draws by assigning script
  // and putting next back to 0.
  f.stub(at::TUL_Randi, [&](rt::Cpu& c) { c.regs.gpr[3] = script[next++]; });
  struct Case {
    u8 w[4];
    std::vector<u32> draws;
    std::vector<u32> ranges;
    std::vector<u8> places;
  };
  // A draw takes the first open slot whose running sum is above it, or else the last open one, and
  // the next range is smaller by that slot's weight. In the fourth case 9 passes the sums 1, 3 and
  // 6 and takes slot 3; 5 of 6 passes 1 and 3 and takes slot 2; 0 of 3 takes slot 0, and slot 1
  // comes last. Places are listed by slot, hence 2, 3, 1, 0.
  const Case four[] = {
      {{1, 2, 3, 4}, {0, 0, 0}, {10, 9, 7}, {0, 1, 2, 3}},
      {{1, 2, 3, 4}, {6, 3, 2}, {10, 6, 3}, {3, 2, 1, 0}},  // 6 reaches no sum below slot 3
      {{1, 2, 3, 4}, {5, 2, 0}, {10, 7, 5}, {2, 1, 0, 3}},  // slot 2 from 5; slot 1 from 2 (sums 1, 3); then 0 and 3
      {{1, 2, 3, 4}, {9, 5, 0}, {10, 6, 3}, {2, 3, 1, 0}},
  };
  for (const Case& c : four) {
    f.clear_calls();
    script = c.draws;
    next = 0;
    for (u32 s = 0; s < 4; ++s) set_slot(s, 1, c.w[s]);
    run(at::fn_801967E0, current);
    EXPECT_EQ(first_args(at::TUL_Randi), c.ranges);
    EXPECT_EQ(places(), c.places);
  }
  // Three players: slot 3 keeps what it had.
  f.clear_calls();
  // Weights 1, 3 and 5 sum to 9. Draw 3 is below 1 + 3, so slot 1 wins; of the remaining 6, draw 2
  // is not below 1, so slot 2 is second and slot 0 third.
  script = {3, 2};
  next = 0;
  for (u32 s = 0; s < 3; ++s) set_slot(s, 1, u8(2 * s + 1));  // 1, 3, 5
  f.set_u8(slot(current, 3) + 0x20, 4);
  run(at::fn_80196684, current);
  EXPECT_EQ(first_args(at::TUL_Randi), (std::vector<u32>{9, 6}));
  EXPECT_EQ(places(), (std::vector<u8>{2, 0, 1, 4}));
}

TEST_F(TouBracketResults, SkippedThreePlayerMatchCopiesTheFourBackToTheResult) {
  for (u32 s = 0; s < 3; ++s) set_slot(s, 1, 2);
  set_slot(3, 3);
  run(at::fn_8019A158);
  EXPECT_EQ(draws(), 2u);
  EXPECT_EQ(place(3), 4);
  EXPECT_EQ(byte(block(3) + 5), 4);
  EXPECT_EQ(byte(block(3) + 6), 4);
  std::vector<u8> sorted = places();
  // The order depends on the generator, so only the set of places is checked. Slot 3 stays out of
  // the sort, which keeps its 4 in view at the end.
  std::sort(sorted.begin(), sorted.begin() + 3);
  EXPECT_EQ(sorted, (std::vector<u8>{0, 1, 2, 4}));
  EXPECT_EQ(place(byte(kBs + 0x4C)), 0);
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
