// The bracket scene's match outcomes read against their rules: weighted
// orders over weights at and above 0x80 taken from the record named in r3,
// the winner's rumble and name, a match without a winner, the round lookup
// over high round-table bytes, the presentation's phase steps and the
// result screen's reveal and port choice.
#include <bit>
#include <vector>

#include "game/tests/gm_tou_bracket_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

// Runs guest functions of the bracket scene and compares the bytes, words and callee arguments
// they leave with values worked out in advance. SetUp replaces the random draw with a script and
// the object maker with one that remembers its results. A test of many rows sets weights, slots or
// state, clears the call log, runs the function and reads the outcome back; the log has to be
// cleared before the run because the checks compare it whole. The rows share one guest memory, so
// a loop rewrites the fields its function depends on before the next row.
struct TouBracketOutcome : BracketScene {
  std::vector<u32> script;
  u32 next_draw = 0;
  std::vector<u32> made;  // the objects of fn_8019035C, in order

  void SetUp() override {
    BracketScene::SetUp();
    // A draw past the end of the script answers 0 instead of reading beyond the vector; the ranges
    // compared in the tests still show how many draws were made.
    f.stub(at::TUL_Randi, [this](rt::Cpu& c) { c.regs.gpr[3] = next_draw < script.size() ? script[next_draw++] : 0; });
    f.stub(at::fn_8019035C, [this](rt::Cpu& c) {
      c.regs.gpr[3] = new_object();
      made.push_back(c.regs.gpr[3]);
    });
    f.set_u8(match(current), 1);
    f.set_u32(match(current) + 0x18, 0x100);
    for (u32 p = 0; p < 4; ++p) f.set_u8(block(p), 3);
  }
  void draws(std::vector<u32> s) {
    script = std::move(s);
    next_draw = 0;
  }
  // Placements count from 0, so {1, 0, 3, 2} means that slot 1 came first, slot 0 second, slot 3
  // third and slot 2 last.
  u8 place(u32 e, u32 s) { return byte(slot(e, s) + 0x20); }
  std::vector<u8> places(u32 e) { return {place(e, 0), place(e, 1), place(e, 2), place(e, 3)}; }
  void weights(u32 e, std::vector<u8> w) {
    for (u32 s = 0; s < w.size(); ++s) f.set_u8(slot(e, s) + 0x25, w[s]);
  }
};

TEST_F(TouBracketOutcome, FourPlayerOrderDrawsOverTheWholeWeightsOfTheRecordInR3) {
  // Weights above 0x80 show a sum kept in a byte; the current record (3)
  // holds other weights so that a record taken from elsewhere shows.
  weights(5, {0x90, 0x81, 0xA0, 0x85});  // 144, 129, 160, 133: 566
  weights(current, {1, 1, 1, 1});
  // Seventeen draw sites, each branch's below its own: the first place's
  // draw, then for each first place its second-place draw followed by the
  // three third-place draws of its branches.
  plant_calls(f, at::fn_801967E0, std::vector<u32>(17, at::TUL_Randi));
  struct Case {
    const char* what;
    std::vector<u32> drawn, ranges;
    std::vector<u8> placed;
    std::vector<u32> sites;
  };
  // Row two traced: 144 is not below slot 0's 144, so slot 1 is first and 566 - 129 = 437 remains;
  // 0 picks slot 0 and leaves 293; 292 is not below slot 2's 160, so slot 3 is third and slot 2
  // last.
  const Case cases[] = {
      {"slot 0 first, in order", {143, 128, 159}, {566, 422, 293}, {0, 1, 2, 3}, {0, 1, 2}},
      {"slot 1 first at the first sum", {144, 0, 292}, {566, 437, 293}, {1, 0, 3, 2}, {0, 5, 6}},
      {"slot 2 first, the last of three second", {273, 273, 0}, {566, 406, 273}, {2, 3, 0, 1}, {0, 9, 12}},
      {"slot 3 first, the middle one second", {433, 200, 130}, {566, 433, 304}, {2, 1, 3, 0}, {0, 13, 15}},
      {"reverse order", {565, 432, 272}, {566, 433, 273}, {3, 2, 1, 0}, {0, 13, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The two fillers do different work: 0x77 in record 5 must be overwritten, while 0x66 in the
    // current record must survive.
    for (u32 s = 0; s < 4; ++s) f.set_u8(slot(5, s) + 0x20, 0x77);
    for (u32 s = 0; s < 4; ++s) f.set_u8(slot(current, s) + 0x20, 0x66);
    draws(c.drawn);
    f.clear_calls();
    run(at::fn_801967E0, 5);
    EXPECT_EQ(first_args(at::TUL_Randi), c.ranges);
    std::vector<u32> offsets;
    // Site k is the k-th planted four-byte call counting from 0, and it returns to the next
    // instruction, hence 4k + 4. With slot f first the second draw is site 1 + 4f, followed by one
    // of the three after it: slot 3 first and the middle one second gives 13, then 15.
    for (const u32 k : c.sites) offsets.push_back(4 * k + 4);
    EXPECT_EQ(testing::return_offsets(f, at::fn_801967E0, at::TUL_Randi), offsets);
    EXPECT_EQ(places(5), c.placed);
    EXPECT_EQ(places(current), (std::vector<u8>{0x66, 0x66, 0x66, 0x66}));
  }
}

TEST_F(TouBracketOutcome, ThreePlayerOrderLeavesTheFourthSlotAlone) {
  // Read as a signed byte, 0xFF would be -1, so the total of 512 needs unsigned weights. The
  // fourth weight is nonzero so that adding it by mistake would turn the first range into 639.
  weights(6, {0xFF, 0x80, 0x81, 0x7F});  // 255, 128, 129: 512
  // The first place's draw, then one second-place draw site per first place.
  plant_calls(f, at::fn_80196684, std::vector<u32>(4, at::TUL_Randi));
  struct Case {
    std::vector<u32> drawn, ranges;
    std::vector<u8> placed;
    std::vector<u32> offsets;
  };
  const Case cases[] = {
      {{254, 0}, {512, 257}, {0, 1, 2, 0x44}, {4, 8}},
      {{255, 128}, {512, 384}, {1, 0, 2, 0x44}, {4, 12}},
      {{383, 255}, {512, 383}, {2, 1, 0, 0x44}, {4, 16}},
      {{511, 254}, {512, 383}, {1, 2, 0, 0x44}, {4, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn[0]);
    for (u32 s = 0; s < 4; ++s) f.set_u8(slot(6, s) + 0x20, 0x44);
    draws(c.drawn);
    f.clear_calls();
    run(at::fn_80196684, 6);
    EXPECT_EQ(first_args(at::TUL_Randi), c.ranges);
    EXPECT_EQ(testing::return_offsets(f, at::fn_80196684, at::TUL_Randi), c.offsets);
    EXPECT_EQ(places(6), c.placed);
  }
}

TEST_F(TouBracketOutcome, SkippedMatchesDrawByPlayerCountAndCopyEveryPlacementBack) {
  struct Case {
    const char* what;
    std::vector<u8> kinds, w;
    std::vector<u32> drawn, ranges;
    std::vector<u8> placed;
    u8 winner;
  };
  // Two players need one draw over 200 + 144 = 0x158: 199 gives slot 0 the match and 200 gives it
  // to slot 1. Slots of kind 3 stay out of the sum whatever their weight, and get placement 4.
  const Case cases[] = {
      {"two players, first weight's last value", {0, 1, 3, 3}, {0xC8, 0x90, 9, 9}, {199}, {0x158}, {0, 1, 4, 4}, 0},
      {"two players, past the first weight", {1, 0, 3, 3}, {0xC8, 0x90, 9, 9}, {200}, {0x158}, {1, 0, 4, 4}, 1},
      {"three players through the order of three",
       {1, 1, 0, 3},
       {0x80, 0x80, 0x80, 9},
       {0x100, 0},
       {0x180, 0x100},
       {1, 2, 0, 4},
       2},
      {"four players through the order of four",
       {1, 1, 1, 0},
       {0x90, 0x81, 0xA0, 0x85},
       {433, 200, 130},
       {566, 433, 304},
       {2, 1, 3, 0},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 s = 0; s < 4; ++s) {
      set_slot(s, c.kinds[s], c.w[s], u8(60 + s));
      f.set_u8(block(s) + 5, 0xEE);
      f.set_u8(block(s) + 6, 0xEE);
    }
    // Zero here selects the drawn outcome; the tests of a played match store 1, and the placements
    // then come from byte +6 of the blocks.
    f.set_u8(kTd + 0x2D, 0);
    draws(c.drawn);
    f.clear_calls();
    run(at::fn_8019A158);
    EXPECT_EQ(first_args(at::TUL_Randi), c.ranges);
    EXPECT_EQ(places(current), c.placed);
    for (u32 s = 0; s < 4; ++s) {
      EXPECT_EQ(byte(block(s) + 5), c.placed[s]) << s;
      EXPECT_EQ(byte(block(s) + 6), c.placed[s]) << s;
    }
    EXPECT_EQ(byte(kBs + 0x4C), c.winner);
    EXPECT_EQ(byte(kBs + 0x4D), c.kinds[c.winner]);
  }
}

TEST_F(TouBracketOutcome, HumanWinnersRumbleWithTheirPortsLabelAndAreNamedByTheirEntrant) {
  struct Case {
    const char* what;
    u8 kind;
    u32 box;
    u16 label;
    bool rumble;
    // The index is the label capped at 120: 119 passes through and 800 becomes 120. 0x8001 becomes
    // 120 as well, which a signed halfword would miss, being negative and so below the cap. Rows
    // without a rumble leave this field unread.
    u32 name_index;
  };
  const Case cases[] = {
      {"saved name below 120", 0, 0x100, 119, true, 119},
      {"the no-name index itself", 0, 0x100, 120, true, 120},
      {"just past the saved names", 0, 0x100, 121, true, 120},
      {"a human label", 0, 0x100, 800, true, 120},
      {"a halfword above 0x8000", 0, 0x80000000, 0x8001, true, 120},
      {"a computer winner", 1, 0x100, 5, false, 0},
      {"a match without the winner box", 0, 0, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ports 1 and 2 both finished first: the higher port wins.
    set_slot(0, 1, 1, 10);
    set_slot(1, 0, 1, 11);
    set_slot(2, c.kind, 1, 63);
    set_slot(3, 3);
    const u8 finished[] = {1, 0, 0, 0};
    for (u32 p = 0; p < 4; ++p) {
      f.set_u8(block(p), p < 3 ? 0 : 3);
      f.set_u8(block(p) + 6, finished[p]);
    }
    f.set_u8(kTd + 0x2D, 1);
    f.set_u32(match(current) + 0x18, c.box);
    f.set_u16(port(2) + 8, c.label);
    // Port 1 ties for first place; its label 7 would turn up as the name index if the lower port
    // were taken.
    f.set_u16(port(1) + 8, 7);
    f.set_u16(kTd + 0x40 + 18 * 63, 0x8ABC);
    f.clear_calls();
    run(at::fn_8019A158);
    EXPECT_EQ(byte(kBs + 0x4C), 2);
    EXPECT_EQ(places(current), (std::vector<u8>{1, 0, 0, 3}));
    const auto rumble = f.calls_to(at::gm_80167858);
    ASSERT_EQ(rumble.size(), c.rumble ? 1u : 0u);
    if (c.rumble) {
      EXPECT_EQ(rumble[0].arg(3), 2u);
      EXPECT_EQ(rumble[0].arg(4), c.name_index);
      EXPECT_EQ(rumble[0].arg(5), 31u);
      EXPECT_EQ(rumble[0].arg(6), 120u);
    }
    const auto name = f.calls_to(at::fn_8018F00C);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].arg(3), kBs + 0x4E);
    EXPECT_EQ(name[0].arg(4), 0x8ABCu);
  }
}

TEST_F(TouBracketOutcome, PlayedMatchWithoutAWinnerNamesAndRumblesNobody) {
  set_slot(0, 0, 1, 10);
  set_slot(1, 0, 1, 11);
  set_slot(2, 3);
  set_slot(3, 3);
  for (u32 p = 0; p < 2; ++p) {
    f.set_u8(block(p), 0);
    f.set_u8(block(p) + 6, u8(p + 1));
  }
  f.set_u8(kTd + 0x2D, 1);
  for (u32 i = 0; i < 20; ++i) f.set_u8(kBs + 0x4E + i, 0xEE);
  run(at::fn_8019A158);
  EXPECT_EQ(byte(kBs + 0x4C), 255);
  // Absent slots get 3 in a played match, where a drawn one gives them 4.
  EXPECT_EQ(places(current), (std::vector<u8>{1, 2, 3, 3}));
  EXPECT_TRUE(f.calls_to(at::gm_80167858).empty());
  EXPECT_TRUE(f.calls_to(at::fn_8018F00C).empty());
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(byte(kBs + 0x4E + i), 0) << i;
}

TEST_F(TouBracketOutcome, RoundsComeFromHighRoundTableBytes) {
  // Layout 31, the last row; bytes at and above 0x80 show a signed load.
  const u32 row = kUnitTable + 0x1E + 6 * 31;
  f.set_bytes(row, {0x10, 0x40, 0x80, 0x90, 0xC0, 0xFE});
  f.set_u32(kTd + 0x0C, 31);
  f.set_u32(kTd + 0x14, 3);  // the stage-select rule: no random stage drawn
  struct Case {
    u32 before;
    u8 round;
    u8 countdown;
  };
  // The round fits the stored number plus one, counted against the table: 0x0F gives 0x10, which
  // is not above the first byte, so round 0; 0x10 gives 0x11, so round 1. 0xFE gives 0xFF, above
  // the last byte, so round 6.
  const Case cases[] = {{0, 0, 80},    {0x0F, 0, 80}, {0x10, 1, 80}, {0x80, 3, 80}, {0x90, 4, 95},
                        {0xBF, 4, 95}, {0xC0, 5, 97}, {0xFD, 5, 97}, {0xFE, 6, 97}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    f.set_u32(kTd + 0x24, c.before);
    // 0xAB equals none of the rounds, so the round counts as changed and the banner stays visible.
    // It must then appear at +0x34, where the former round is moved.
    f.set_u8(kTd + 0x33, 0xAB);
    f.clear_calls();
    run(at::fn_8019B458, kTd);
    EXPECT_EQ(word(kTd + 0x24), c.before + 1);
    EXPECT_EQ(byte(kTd + 0x33), c.round);
    EXPECT_EQ(byte(kTd + 0x34), 0xAB);
    EXPECT_EQ(byte(kBs + 0x1B), c.countdown);
    const auto banner = f.calls_to(at::fn_8019035C);
    ASSERT_EQ(banner.size(), 3u);  // two background models, then the banner
    EXPECT_EQ(banner[2].arg(5), c.round);
    EXPECT_TRUE(hidden().empty());
  }
  // The match number is compared signed: a negative one belongs to round 0.
  f.set_u32(kTd + 0x24, 0x80000001);
  run(at::fn_80196CF8);
  EXPECT_EQ(cpu().regs.gpr[3], 0u);
  f.set_u32(kTd + 0x24, 0xFF);
  run(at::fn_80196CF8);
  EXPECT_EQ(cpu().regs.gpr[3], 6u);
}

TEST_F(TouBracketOutcome, UnchangedRoundHidesTheNewBannersJointTree) {
  const u32 row = kUnitTable + 0x1E + 6 * 4;
  f.set_bytes(row, {2, 3, 4, 5, 6, 7});
  f.set_u32(kTd + 0x0C, 4);
  f.set_u32(kTd + 0x24, 2);  // match 3: round 1
  f.set_u8(kTd + 0x33, 1);
  run(at::fn_8019B458, kTd);
  EXPECT_EQ(byte(kTd + 0x34), 1);
  const auto banner = f.calls_to(at::fn_8019035C);
  ASSERT_EQ(banner.size(), 3u);
  ASSERT_EQ(made.size(), 3u);
  // The made list runs parallel to the calls of fn_8019035C, so index 2 is the banner; the two
  // background models must not be hidden with it.
  EXPECT_EQ(hidden(), (std::vector<u32>{joint(made[2])}));
  EXPECT_EQ(banner[2].arg(3), 0u);
  EXPECT_EQ(banner[2].arg(4), model(0x804D6670, 3));
  EXPECT_EQ(banner[2].arg(5), 1u);
  EXPECT_EQ(banner[2].arg(6), 26u);
  EXPECT_EQ(banner[2].arg(7), 3u);
  EXPECT_EQ(banner[2].arg(8), 1u);
  EXPECT_EQ(banner[2].arg(9), at::fn_80196EEC);
  EXPECT_EQ(banner[2].farg(1), 0.0);
}

TEST_F(TouBracketOutcome, PresentationPhasesFollowTheCounter) {
  struct Case {
    u32 state, counter;
    u32 players;  // what fn_8018F508(0) answers through the slots
    u32 state_after, counter_after;
    bool leaves;
  };
  // From state 21 on the counter is advanced first and then compared: 21 ends at 30, 22 at 31, 23
  // at 60, 24 at 70 and 25 at 90. State 20 leaves the counter as it is and at 95 jumps straight to
  // 27. On leaving 25, one player leads to 31, and two or three lead to 27.
  const Case cases[] = {
      {20, 0, 2, 20, 0, false},   {20, 95, 2, 27, 95, true},  {21, 0, 2, 20 + 1, 1, false}, {21, 19, 2, 21, 20, false},
      {21, 29, 2, 22, 30, false}, {22, 30, 2, 23, 31, false}, {23, 58, 2, 23, 59, false},   {23, 59, 2, 24, 60, false},
      {24, 69, 2, 25, 70, false}, {25, 88, 2, 25, 89, false}, {25, 89, 2, 27, 90, true},    {25, 89, 1, 31, 90, true},
      {25, 89, 3, 27, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << "/" << c.counter << "/" << c.players);
    for (u32 s = 0; s < 4; ++s) set_slot(s, s < c.players ? 0 : 3);
    set_state(c.state);
    f.set_u32(kBs, c.counter);
    f.clear_calls();
    run(at::fn_8019A71C, kTd);
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(word(kBs), c.counter_after);
    EXPECT_EQ(f.calls_to(at::fn_8018EC48).size(), c.leaves ? 1u : 0u);
    EXPECT_EQ(f.calls_to(at::fn_8018EC7C).size(), c.leaves ? 1u : 0u);
    const auto count = f.calls_to(at::fn_8018F508);
    ASSERT_EQ(count.size(), c.leaves ? 1u : 0u);
    if (c.leaves) {
      EXPECT_EQ(count[0].arg(3), 0u);
    }
  }
}

TEST_F(TouBracketOutcome, CentreTextIsPlacedWithFixedFloatsOnly) {
  run(at::fn_80198C60);
  const auto made = f.calls_to(at::TUL_SisLib_803A6754);
  ASSERT_EQ(made.size(), 2u);
  const u32 label = word(kTd + 0x52C), centre = word(kTd + 0x530);
  EXPECT_NE(label, centre);
  EXPECT_EQ(rt::read32(cpu(), label + 0x24), std::bit_cast<u32>(0.054945f));
  EXPECT_EQ(rt::read32(cpu(), label + 0x28), std::bit_cast<u32>(0.08f));
  for (const u32 t : {label, centre}) {
    EXPECT_EQ(byte(t + 0x49), 1);
    EXPECT_EQ(byte(t + 0x4A), 1);
  }
  const auto sub = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_EQ(sub[0].arg(3), centre);
  EXPECT_EQ(sub[0].arg(4), 0x804D41B0u);
  EXPECT_EQ(sub[0].farg(1), 320.0);
  EXPECT_EQ(sub[0].farg(2), 250.0);
  EXPECT_FALSE(sub[0].float_args());  // x and y are fixed arguments, no variadic double follows
  const auto scale = f.calls_to(at::TUL_SisLib_803A7548);
  ASSERT_EQ(scale.size(), 1u);
  EXPECT_EQ(scale[0].arg(3), centre);
  EXPECT_EQ(scale[0].arg(4), 0u);
  EXPECT_EQ(scale[0].farg(1), 1.5);
  EXPECT_EQ(scale[0].farg(2), 1.5);
}

TEST_F(TouBracketOutcome, ResultScreenReadsTheWinnersPortOrTheCombinedOne) {
  struct Case {
    u8 winner, kind;
    u32 port;
  };
  // A human winner's index serves as the port, while a computer's gives 4. The row {255, 0}
  // matters because going by the kind alone would pass 255 on as a port.
  const Case cases[] = {{2, 0, 2}, {3, 1, 4}, {0, 0, 0}, {255, 0, 4}, {255, 1, 4}};
  f.set_u32(match(current) + 0x18, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.winner) << "/" << int(c.kind));
    f.set_u8(kBs + 0x4C, c.winner);
    f.set_u8(kBs + 0x4D, c.kind);
    set_state(35);
    f.clear_calls();
    run(at::fn_8019AF50, kTd);
    EXPECT_EQ(first_args(at::gm_GetButtonsTriggered), (std::vector<u32>{c.port}));
  }
}

TEST_F(TouBracketOutcome, RevealCopiesWholeCharactersOfTheNameOverTheInitialBuffer) {
  for (u32 i = 0; i < 20; ++i) {
    f.set_u8(kNameInit + i, u8(0xA0 + i));
    f.set_u8(kBs + 0x4E + i, u8(0x30 + i));
  }
  f.set_u8(kBs + 0x4D, 0);
  set_state(35);
  struct Case {
    u32 counter;
    u32 bytes;  // name bytes in the buffer
  };
  // A character is two bytes and a new one appears every 15 frames; the rows fit (counter + 1 -
  // 100) / 15 characters, rounded down. 113 gives 14 / 15 = 0, 114 gives one character, and 249
  // gives ten, which is the whole 20 bytes.
  const Case cases[] = {{113, 0}, {114, 2}, {128, 2}, {129, 4}, {247, 18}, {248, 18}, {249, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    f.set_u32(kBs, c.counter);
    f.clear_calls();
    run(at::fn_8019AF50, kTd);
    EXPECT_EQ(word(kBs), c.counter + 1);
    const auto text = f.calls_to(at::TUL_SisLib_803A70A0);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].arg(3), word(kTd + 0x530));
    const u32 buffer = text[0].arg(4);
    // The buffer lies in the callee's own frame; its bytes are read after the return, before
    // another call can write over them.
    EXPECT_EQ(buffer, text[0].sp + 0x14);
    for (u32 i = 0; i < 20; ++i) EXPECT_EQ(byte(buffer + i), i < c.bytes ? 0x30 + i : 0xA0 + i) << i;
  }
  // From 250 the name itself is shown; a human winner's counter stays at 250.
  for (const u8 kind : {u8(0), u8(1)}) {
    f.set_u8(kBs + 0x4D, kind);
    f.set_u32(kBs, 250);
    f.clear_calls();
    run(at::fn_8019AF50, kTd);
    // At 250 a computer winner's counter gains 2 in one call, where a human's ends unchanged.
    EXPECT_EQ(word(kBs), kind == 1 ? 252u : 250u);
    const auto text = f.calls_to(at::TUL_SisLib_803A70A0);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].arg(4), kBs + 0x4E);
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
