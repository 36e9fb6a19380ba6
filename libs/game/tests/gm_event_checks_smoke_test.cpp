// The event checks on the port fixture: the won and sub-match endings, the
// winner query, a few checks of each kind and the accessors.
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "gm_event_fixture.h"

namespace korv::game::gm_event_checks_smoke {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kController;
using gm_event_fixture::kData;
using gm_event_fixture::kGobj;
using gm_event_fixture::kTable;

// Adds to the shared fixture the questions these tests ask of a run. A test sets up events and
// saved bytes, gives the callees' answers through r3, or r3_seq where successive calls must
// differ, runs a guest function and reads back recorded calls and data words. Recorded calls pile
// up until clear_calls, so a test with several runs must clear them or allow for the earlier ones.
struct EventChecks : ::testing::Test, EventFixture {
  EventChecks() {
    r3[at::gmVs_GetSceneController] = kController;
    r3[at::gmVs_GetSceneState] = kController;
  }
  // The time-up test passes: the rules' timer bit, 0 seconds and 59 frames.
  void clock_out(bool out) {
    // The two values differ in bit 0x02 alone. Seconds and frames stay at the passing values
    // either way, so the timer bit decides.
    f.set_u8(kController + 0x24C8, out ? 0x22 : 0x20);
    r3[at::gm_8016AEEC] = 0;
    r3[at::gm_8016AEFC] = 0x1003B;
  }
  bool freed() { return !calls(at::TUL_GObjFree).empty(); }
  bool lost() { return !calls(at::gm_8016B378).empty(); }
  // gm_8016B33C is called by other endings too, with 6 for a lost event and 8 for a sub-match, so
  // the argument must be looked at. The test for an empty list guards the index after it.
  bool won() { return !calls(at::gm_8016B33C).empty() && calls(at::gm_8016B33C)[0].arg(3) == 2; }
};

TEST_F(EventChecks, WonEndingOfATimeEventKeepsAtMostAnHour) {
  set_event_id(6);
  f.set_u8(kData + 0x0B, 0x02);
  // 215990 + 100 frames would be 216090. The result stops at 215999, one frame short of an hour at
  // 60 frames a second (60 * 60 * 60 = 216000).
  f.set_u32(kData + 0x34, 215990);
  r3[at::gmMainLib_8015CF5C] = 0;
  r3[at::gm_GetFrameCount] = 100;
  run(at::gm_801BC4F4, {kGobj});
  EXPECT_EQ(data32(0x0C), 215999u);
  EXPECT_EQ(data8(0x0B), 0x42);
  ASSERT_EQ(calls(at::gm_8016B350).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016B364)[0].arg(3), 324u);
  EXPECT_EQ(calls(at::gm_SetGameSpeed)[0].farg(1), 1.0);
  EXPECT_EQ(calls(at::TUL_GObjFree)[0].arg(3), kGobj);
}

TEST_F(EventChecks, WonEndingOfEvent31CountsTheDifference) {
  set_event_id(31);
  r3[at::gmMainLib_8015CF5C] = 2;
  r3_seq[at::Player_GetPlayerSlotType] = {0, 3, 0, 3, 3};
  r3_seq[at::Player_GetKOsByPlayerIndex] = {4, 4, 3};
  r3[at::pl_8003FBFC] = 1;
  run(at::gm_801BC4F4, {kGobj});
  EXPECT_EQ(calls(at::Player_GetKOsByPlayerIndex).size(), 3u);
  EXPECT_EQ(data32(0x0C), 2u);
  EXPECT_TRUE(calls(at::gm_8016B350).empty());
  EXPECT_EQ(calls(at::gm_8016B364)[0].arg(3), 325u);
}

TEST_F(EventChecks, SubMatchEndingReadsEventZerosParameters) {
  make_event(0, 0, 1, {{1, 0}});
  f.set_u32(event(0) + 0x04, extra(0));
  f.set_u32(extra(0) + 0, 50);
  f.set_u32(extra(0) + 4, 20);
  set_event_id(9);
  r3[at::gm_8016AEEC] = 30;
  r3[at::gm_8016AEFC] = 0xABCD0012;
  r3[at::Player_80036394] = 7;
  r3[at::gm_GetFrameCount] = 10;
  // The ending adds the 10 frames of this match to the 5 already saved, hence the 15 below.
  f.set_u32(kData + 0x34, 5);
  run(at::gm_801BC670);
  EXPECT_EQ(data32(0x10), 100u);
  EXPECT_EQ(data32(0x2C), 50u);
  EXPECT_EQ(data32(0x30), 0u);
  EXPECT_EQ(data8(0x38), 19);
  EXPECT_EQ(data32(0x34), 15u);
  EXPECT_EQ(data8(0x0B) & 0x20, 0x20);
  EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 8u);
  // The ending is given no object and frees none, so the series check that runs it can live on to
  // count down.
  EXPECT_FALSE(freed());
}

TEST_F(EventChecks, WinnerQueryReadsTheProcessedCopy) {
  const u32 record = 0x80610000;
  // Byte +22 is the answer when byte +14 is 1. With 0 or 2 there, the answer is 4 instead.
  r3[at::gm_8016B774] = record;
  for (const auto& [single, winner, expected] :
       {std::tuple<u8, u8, u32>{1, 2, 2}, {0, 2, 4}, {2, 1, 4}}) {
    f.set_u8(record + 14, single);
    f.set_u8(record + 22, winner);
    run(at::gm_801BC488);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected);
  }
}

TEST_F(EventChecks, StockMatchCheck) {
  set_event_id(2);
  f.set_u8(kController + 0x24C8, 0x20);  // a stock match
  r3[at::Player_GetPlayerSlotType] = 0;
  r3[at::Player_GetStocks] = 0;
  run(at::gm_801BC754, {kGobj});
  EXPECT_TRUE(won());
  // won() and lost() look at the recorded calls, so those of the win must go before the second
  // run.
  f.clear_calls();
  r3[at::Player_GetStocks] = 1;
  r3[at::Player_GetP1Stock] = 0;
  run(at::gm_801BC754, {kGobj});
  EXPECT_TRUE(lost());
  // A match type of 3 or more makes no call after the controller's.
  f.clear_calls();
  // Shifted down by five bits this is 3, where 0x20 gives 1.
  f.set_u8(kController + 0x24C8, 0x60);
  run(at::gm_801BC754, {kGobj});
  EXPECT_EQ(f.calls().size(), 1u);
}

TEST_F(EventChecks, SlotTwoOutCheckEndsTheMatchOnce) {
  // Slot 2 out with player 0 out on the same frame: the first ending only,
  // the check's object freed once.
  for (const auto& [by_partner, by_player, expected] : {std::tuple<u32, u32, u32>{1, 2, 2}, {2, 2, 6}}) {
    f.clear_calls();
    r3[at::Player_GetStocks] = 0;
    r3_seq[at::Player_GetKOsByPlayerIndex] = {by_partner, by_player};
    r3[at::Player_GetP1Stock] = 0;
    clock_out(true);
    run(at::gm_801BD164, {kGobj});
    ASSERT_EQ(calls(at::gm_8016B33C).size(), 1u);
    EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), expected);
    EXPECT_EQ(calls(at::TUL_GObjFree).size(), 1u);
    EXPECT_TRUE(calls(at::Player_GetP1Stock).empty());
  }
}

TEST_F(EventChecks, SeriesCheck) {
  make_event(0, 0, 1, {{1, 0}});
  f.set_u32(event(0) + 0x04, extra(0));
  f.set_u32(extra(0) + 4, 33);
  make_event(9, 2, 1, {{1, 0}});
  f.set_u32(event(9) + 0x10, extra(9));
  f.set_u8(extra(9) + 0, 3);
  f.set_u32(extra(9) + 0x10, player(9, 2));
  // The top bit of 0x85 is set, and the check passes the byte on sign-extended, as the 0xFFFFFF85
  // below shows.
  f.set_u8(player(9, 2) + 0, 0x85);
  f.set_u8(player(9, 2) + 3, 3);
  set_event_id(9);
  f.set_u8(kData + 0x00, 0x85);
  f.set_u8(kData + 0x01, 3);
  r3[at::Player_GetStocks] = 0;
  r3[at::Player_GetP1Stock] = 2;
  r3[at::gm_8016AEFC] = 0;
  r3[at::Player_80036394] = 0;
  run(at::gm_801BCC9C, {kGobj});
  ASSERT_EQ(calls(at::gm_8016AC44).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016AC44)[0].arg(3), 0xFFFFFF85u);
  EXPECT_EQ(calls(at::gm_8016AC44)[0].arg(4), 0u);
  EXPECT_EQ(data8(0x0B) & 0x20, 0x20);  // the sub-match ending ran
  EXPECT_EQ(data32(0x10), 87u);
  // Then the countdown until it drops below 0, which frees the check.
  f.clear_calls();
  // From 0 a single step gives -1, so one run is enough to reach the end of the countdown.
  f.set_u32(kData + 0x10, 0);
  run(at::gm_801BCF20, {kGobj});
  EXPECT_EQ(calls(at::lbBgFlash_8002063C)[0].arg(3), 33u);
  EXPECT_TRUE(freed());
}

TEST_F(EventChecks, OpponentsEnterInTurn) {
  make_event(0, 0, 1, {{1, 0}});
  make_event(19, 2, 1, {{1, 0}});
  f.set_u32(event(19) + 0x10, extra(19));
  for (u32 k = 0; k < 5; ++k) f.set_u32(extra(19) + 0x10 + 4 * k, player(19, 1));
  set_event_id(19);
  r3[at::Player_GetStocks] = 0;
  r3[at::Player_GetP1Stock] = 1;
  run(at::gm_801BDE94, {kGobj});
  EXPECT_EQ(data8(0x0B) & 0x04, 0x04);
  EXPECT_EQ(calls(at::lbAudioAx_80026E84).size(), 4u);
  EXPECT_EQ(calls(at::lbAudioAx_8002702C)[0].arg(3), 4u);
  EXPECT_EQ(data32(0x18), 1u);
  ASSERT_EQ(calls(at::gm_8016EDDC).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016EDDC)[0].arg(3), 2u);
  // The record prepared by gm_SetupPlayerDefaults must be the one handed on, so both calls have to
  // get the same address.
  EXPECT_EQ(calls(at::gm_8016EDDC)[0].arg(4), calls(at::gm_SetupPlayerDefaults)[0].arg(3));
}

TEST_F(EventChecks, LateOpponentEntersAtTheThreshold) {
  make_event(20, 0, 2, {{1, 0}, {2, 0}});
  f.set_u32(event(20) + 0x04, extra(20));
  f.set_u32(extra(20) + 0, 600);
  f.set_u32(extra(20) + 4, player(20, 2));
  set_event_id(20);
  f.set_u8(kData + 0x52, 0x03);
  r3[at::Player_GetStocks] = 1;
  r3[at::Player_GetP1Stock] = 1;
  // Exactly the threshold stored at extra(20) + 0, which is already enough to bring the opponent
  // in.
  r3[at::gm_8016AEEC] = 600;
  // Reads the record while the call is in progress, before its memory can be reused. Byte 3 must
  // hold the 0x03 planted at kData + 0x52. A stubbed call is still recorded, which the count after
  // the run relies on.
  f.stub(at::gm_8016EDDC, [](rt::Cpu& c) { EXPECT_EQ(rt::read8(c, c.regs.gpr[4] + 3), 0x03); });
  run(at::gm_801BE39C, {kGobj});
  EXPECT_EQ(data32(0x10), 1u);
  ASSERT_EQ(calls(at::gm_8016EDDC).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016EDDC)[0].arg(3), 2u);
  EXPECT_FALSE(freed());
}

TEST_F(EventChecks, TwoBossFinishStartsWhenBothAreDown) {
  set_event_id(40);
  f.set_u32(kData + 0x20, 2);
  f.set_u32(kData + 0x18, 1);
  f.set_u8(kController + 0x24C8, 0x22);
  f.set_u8(kController + 5, 1);
  r3[at::ftBossLib_8015C74C] = 0;
  r3[at::ftBossLib_8015C7EC] = 10;
  r3[at::ftBossLib_8015C92C] = 20;
  r3[at::Player_GetRemainingHP] = 0;
  r3[at::gm_GetFrameCount] = 1234;
  r3[at::Player_GetP1Stock] = 1;
  run(at::gm_801BE638, {kGobj});
  EXPECT_EQ(data32(0x18), 2u);
  EXPECT_EQ(data32(0x34), 1234u);
  EXPECT_EQ(rt::read8(f.cpu(), kController + 5), 0);
  // Starting the finish clears the 0x02 timer bit from 0x22, so the time-up test can no longer
  // pass.
  EXPECT_EQ(rt::read8(f.cpu(), kController + 0x24C8), 0x20);
  EXPECT_EQ(calls(at::ftBossLib_8015CB9C)[0].arg(3), 2u);
  // T1 = 0: the half-speed step and the flash on the same frame.
  EXPECT_EQ(calls(at::gm_SetGameSpeed)[0].farg(1), 0.5);
  EXPECT_EQ(calls(at::lbBgFlash_80020688)[0].arg(3), 20u);
  EXPECT_EQ(calls(at::Camera_RequestQuake).size(), 1u);
  EXPECT_EQ(data32(0x10), 1u);
  EXPECT_FALSE(freed());
}

// The simple checks, each with the frame's answers that make it win, lose or
// go on: stocks by slot, player 0's stock, the clock, and the check's own
// query.
TEST_F(EventChecks, SimpleChecksByTheirConditions) {
  struct Answers {
    std::array<i32, 4> stocks;  // slots 0..3 (slot 0 unused)
    i32 p1;
    bool clock;
    u32 own;  // coins, the stage flag or the KO margin query
  };
  std::array<i32, 4> stocks{};
  // Captures the array by reference, so assigning a row's stocks in the loop changes the answers
  // without a new stub. The mask keeps the index within the four entries.
  f.stub(at::Player_GetStocks, [&](rt::Cpu& c) { c.regs.gpr[3] = u32(stocks[c.regs.gpr[3] & 3]); });
  make_event(8, 0, 1, {{1, 0}});
  f.set_u32(event(8) + 0x04, extra(8));
  f.set_u32(extra(8), 100);
  set_event_id(8);
  enum Outcome { kNone, kWon, kLost };
  // Many rows sit on a boundary. With a target of 100 coins, 100 wins at once, while 99 loses when
  // the clock is out and goes on when it is not. gm_801BD7FC wins with slot 1 at -1 although
  // player 0 is out as well, so the win takes precedence. gm_801BDAF4 goes on with player 0 at 0
  // stocks, as that alone does not end it.
  struct Case {
    u32 check;
    Answers a;
    Outcome expected;
  } cases[] = {
      {at::gm_801BC9E8, {{}, 1, false, 100}, kWon},
      {at::gm_801BC9E8, {{}, 1, true, 99}, kLost},
      {at::gm_801BC9E8, {{}, 1, false, 99}, kNone},
      {at::gm_801BCF40, {{}, 0, true, 0}, kLost},
      {at::gm_801BCF40, {{}, 1, true, 0}, kWon},
      {at::gm_801BCF40, {{}, 1, false, 0}, kNone},
      {at::gm_801BD30C, {{0, 0, 1, 1}, 1, true, 0}, kLost},
      {at::gm_801BD30C, {{0, 1, 1, 1}, 1, true, 0}, kWon},
      {at::gm_801BD7FC, {{0, -1, 1, 1}, 0, false, 0}, kWon},
      {at::gm_801BD7FC, {{0, 1, 1, 1}, 1, true, 0}, kLost},
      {at::gm_801BD93C, {{0, 0, 0, 1}, 1, false, 0}, kWon},
      {at::gm_801BD93C, {{0, 0, 1, 1}, 1, false, 0}, kLost},
      {at::gm_801BD93C, {{0, 1, 1, 1}, 1, false, 0}, kNone},
      {at::gm_801BDC08, {{}, 0, false, 1}, kWon},
      {at::gm_801BDC08, {{}, 0, false, 0}, kLost},
      {at::gm_801BDD44, {{0, 1, 0, 0}, 1, false, 0}, kWon},
      {at::gm_801BDD44, {{0, 1, 0, 1}, 1, true, 0}, kLost},
      {at::gm_801BDD44, {{0, 1, 1, 0}, 1, false, 0}, kNone},
      {at::gm_801BDAF4, {{}, 0, false, 0}, kNone},
      {at::gm_801BDAF4, {{}, 1, true, 3}, kWon},
      {at::gm_801BDAF4, {{}, 1, true, 2}, kLost},
      {at::gm_801BD658, {{0, 0, 0, 0}, 1, false, 0}, kWon},
      {at::gm_801BD658, {{0, 0, 1, 0}, 0, false, 0}, kLost},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    stocks = c.a.stocks;
    r3[at::Player_GetP1Stock] = u32(c.a.p1);
    r3[at::Player_GetPlayerSlotType] = 0;
    clock_out(c.a.clock);
    r3[at::Player_GetCoins] = c.a.own;
    r3[at::Ground_801C1D84] = c.a.own;
    // The KO margin: KOs(0 on 1) - own falls must beat 2.
    r3[at::pl_8003FC20] = 2;
    // With own at 3 there are 4 KOs, less 1 fall makes 3, which beats 2 and wins. With own at 2
    // the margin is 2 and loses.
    r3[at::Player_GetKOsByPlayerIndex] = c.a.own + 1;
    r3[at::pl_8003FBFC] = 1;
    r3[at::gmMainLib_8015CF5C] = 0;
    r3[at::gm_80169384] = 0;
    run(c.check, {kGobj});
    const auto end = calls(at::gm_8016B33C);
    // An argument other than 2 counts as lost. Just the first call is looked at, so the size test
    // below is what catches a second ending.
    const Outcome got = end.empty() ? kNone : end[0].arg(3) == 2 ? kWon : kLost;
    EXPECT_EQ(got, c.expected) << std::hex << c.check;
    EXPECT_EQ(end.size(), got == kNone ? 0u : 1u) << std::hex << c.check;
  }
}

TEST_F(EventChecks, ItemEventSpawnsOnceAndLosesOnItsWord) {
  make_event(26, 0, 1, {{1, 0}});
  f.set_u32(event(26) + 0x04, extra(26));
  f.set_f32(extra(26) + 0, 1.5f);
  f.set_f32(extra(26) + 4, -2.0f);
  f.set_f32(extra(26) + 8, 0.25f);
  set_event_id(26);
  clock_out(false);
  // The position is passed as a copy in the check's own stack frame, at r1 + 32. As a float,
  // 0xC0000000 is -2.0, the second of the three values above.
  f.stub(at::itEvUmvariEgg_Spawn, [](rt::Cpu& c) {
    EXPECT_EQ(rt::read32(c, c.regs.gpr[3] + 4), 0xC0000000u);
    EXPECT_EQ(c.regs.gpr[3], c.regs.gpr[1] + 32);
  });
  run(at::gm_801BD028, {kGobj});
  run(at::gm_801BD028, {kGobj});
  EXPECT_EQ(calls(at::itEvUmvariEgg_Spawn).size(), 1u);
  EXPECT_EQ(data32(0x10), 1u);
  EXPECT_TRUE(calls(at::gm_8016B33C).empty());
  // Stores 1 in the word at 0x18, which makes the next run of the check end the match as lost.
  run(at::gm_801BEB68, {1});
  run(at::gm_801BD028, {kGobj});
  ASSERT_EQ(calls(at::gm_8016B33C).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 6u);
}

TEST_F(EventChecks, KindSevenStaysOutOthersComeBack) {
  // Slots 1 and 2 are out and slot 3 is in. The first kind asked for is 7, so slot 1 stays out;
  // the second is 9, so slot 2 gets one stock back.
  std::array<i32, 4> stocks{0, 0, 0, 1};
  f.stub(at::Player_GetStocks, [&](rt::Cpu& c) { c.regs.gpr[3] = u32(stocks[c.regs.gpr[3] & 3]); });
  r3[at::Player_GetEntity] = 0x80700000;
  r3_seq[at::ftLib_GetKind] = {7, 9};
  r3[at::Player_GetP1Stock] = 1;
  clock_out(false);
  run(at::gm_801BCAF0, {kGobj});
  ASSERT_EQ(calls(at::Player_SetStocks).size(), 1u);
  EXPECT_EQ(calls(at::Player_SetStocks)[0].arg(3), 2u);
  EXPECT_EQ(calls(at::Player_SetStocks)[0].arg(4), 1u);
  EXPECT_EQ(calls(at::gm_8016F00C)[0].arg(3), 2u);
  EXPECT_TRUE(calls(at::gm_8016B33C).empty());
  // The stub still reports slot 2 as out, because Player_SetStocks does not change the array. With
  // both kinds at 7 nobody comes back and the match is won, even with slot 3 in.
  r3_seq[at::ftLib_GetKind] = {7, 7};
  run(at::gm_801BCAF0, {kGobj});
  ASSERT_EQ(calls(at::gm_8016B33C).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 2u);
}

TEST_F(EventChecks, ForwardersRunTheSeriesCheck) {
  make_event(0, 0, 1, {{1, 0}});
  f.set_u32(event(0) + 0x04, extra(0));
  set_event_id(0);
  // This is the bit the sub-match ending sets. With it on, the series check counts the word at
  // 0x10 down, so 5 becoming 4 shows that a forwarder reached it.
  f.set_u8(kData + 0x0B, 0x20);
  for (const u32 fn : {at::gm_801BCF20, at::gm_801BD44C, at::gm_801BDAD4, at::gm_801BE37C, at::gm_801BE618}) {
    f.set_u32(kData + 0x10, 5);
    run(fn, {kGobj});
    EXPECT_EQ(data32(0x10), 4u) << std::hex << fn;
  }
}

TEST_F(EventChecks, Accessors) {
  // The byte 0x10 goes in at both 5 and 9, so a search for it must return the first, 5. A value
  // found nowhere, such as 0x11, gives 51, the length of the table.
  f.set_bytes(at::gm_803DF918, std::vector<u8>(51, 0x77));
  f.set_u8(at::gm_803DF918 + 5, 0x10);
  f.set_u8(at::gm_803DF918 + 9, 0x10);
  make_event(5, 0, 1, {{0x0C, 0}});
  f.set_u8(rules(5) + 1, 0x80);
  f.set_u32(kTable + 4 * 51, 0);
  set_event_id(5);
  f.set_u32(event(5) + 0x04, 0x1234);
  // Arguments such as 0x105 and 0x109 carry a bit above the low byte, which must be dropped: 0x109
  // reads entry 9.
  struct Case {
    u32 fn, r3, expected;
  } cases[] = {
      {at::gm_801BEB80, 0, 5},    {at::gm_801BEB8C, 0x105, 1}, {at::gm_801BEBA8, 0x109, 0x10},
      {at::gm_801BEBC0, 0x10, 5}, {at::gm_801BEBC0, 0x11, 51}, {at::gm_801BEBF8, 0x10, 0x0C},
      {at::gm_801BEBF8, 0x12, 0x21}, {at::gm_801BEC54, 0, 0x1234},
  };
  for (const Case& c : cases) {
    run(c.fn, {c.r3});
    EXPECT_EQ(f.cpu().regs.gpr[3], c.expected) << std::hex << c.fn << " " << c.r3;
  }
  run(at::gm_801BEB68, {0xCAFE});
  EXPECT_EQ(data32(0x18), 0xCAFEu);
  run(at::gm_801BEB74, {0x107});
  EXPECT_EQ(data8(0x05), 7);

  set_event_id(5);
  f.set_u32(event(5) + 0x0C, extra(5));
  // This byte must arrive as 0x9A and not sign-extended, unlike the 0x85 of the series check.
  f.set_u8(extra(5) + 0x16, 0x9A);
  for (const u32 fn : {at::gm_801BEA10, at::gm_801BEA4C, at::gm_801BEAF0, at::gm_801BEB2C}) {
    f.clear_calls();
    run(fn, {2});
    ASSERT_EQ(calls(at::Player_SetPlayerAndEntityCpuType).size(), 1u);
    EXPECT_EQ(calls(at::Player_SetPlayerAndEntityCpuType)[0].arg(4), 0x9Au);
  }
  for (const u32 keep : {0u, 1u}) {
    f.clear_calls();
    run(at::gm_801BEA88, {3, keep});
    EXPECT_EQ(calls(at::Player_SetModelScale).size(), keep == 0 ? 1u : 0u);
  }
  // Counts the calls of the last pass, with keep at 1, since a pass begins by clearing them.
  EXPECT_EQ(f.calls().size(), 1u);
}

}  // namespace
}  // namespace korv::game::gm_event_checks_smoke
