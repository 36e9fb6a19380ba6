// The event outcome machinery and the per-event checks of stocks, time,
// coins and items on the port fixture: the won ending's result and record
// test, the sub-match ending, the winner query, the time-up test, and each
// check's conditions in their order, read from the calls it makes before it
// decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "gm_event_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_event_checks_test {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kController;
using gm_event_fixture::kData;
using gm_event_fixture::kGobj;

// The seven calls that close a lost event, in the order they are made. decide compares them with
// the tail of the recorded calls, and the call-site tests further down expand their lost-ending
// token into the same list, so a change here affects both.
const std::vector<u32> kLostEnding = {at::lbAudioAx_80028B90, at::gm_SetGameSpeed, at::gm_8016B33C,
                                      at::gm_8016B364,        at::gm_8016B378,     at::gm_8016B328,
                                      at::TUL_GObjFree};

// The defaults are chosen so that a check whose own conditions do not end it runs through to
// time-up: every slot has one stock, player 0 has one, the clock runs, and the time left is 0
// seconds with frame value 59. A test then changes just the condition it is about.
struct GmEventChecks : ::testing::Test, EventFixture {
  // Indexed by slot number and read at the moment of the call, so a test can reassign the whole
  // array between runs. Rows that list fewer than six values leave the remaining slots at 0, which
  // is out.
  std::array<i32, 6> stocks{1, 1, 1, 1, 1, 1};
  GmEventChecks() {
    // Both getters answer with the same address, so the rules byte written by clock is found
    // whichever one the code under test asks.
    r3[at::gmVs_GetSceneController] = kController;
    r3[at::gmVs_GetSceneState] = kController;
    // The slot number arrives in r3 and the stock count goes back in the same register. at()
    // throws for a slot outside 0 to 5, so a wrong slot cannot pass as a plausible count.
    f.stub(at::Player_GetStocks, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(stocks.at(c.regs.gpr[3])); });
    r3[at::Player_GetP1Stock] = 1;
    r3[at::gm_8016AEEC] = 0;
    // The set upper halfword shows that the frame value is cut to 16 bits before it is compared
    // with 59; a 32-bit comparison would never find the time up.
    r3[at::gm_8016AEFC] = 0xFFFF003B;  // 59 in the low halfword
    r3[at::gmMainLib_8015CF5C] = 0;
    r3[at::Player_GetPlayerSlotType] = 0;
    r3[at::gm_80169384] = 0;
    set_event_id(3);
    f.set_u8(kData + 0x0B, 0x02);  // a time event: the won ending stays short
    clock(true);
  }
  // Just bit 0x02 differs between the two values. The top three bits, which one check reads as the
  // rules type, are 1 in both, so switching the clock does not change the type.
  void clock(bool on) { f.set_u8(kController + 0x24C8, on ? 0x22 : 0x20); }
  // kNone means that neither ending's first call was seen, so the check left the event running.
  enum Outcome { kNone, kWon, kLost };
  // The check's calls up to its ending, and the ending.
  std::pair<std::vector<u32>, Outcome> decide(u32 check) {
    // The log would otherwise still hold the previous run, and both the scan below and the tail
    // comparison would read old calls.
    f.clear_calls();
    run(check, {kGobj});
    std::vector<u32> before;
    Outcome outcome = kNone;
    // The scan must stop at the first marker. A won ending starts with gmMainLib_8015CF5C but
    // later calls lbAudioAx_80028B90 too, so going on would turn every win into a loss. The marker
    // itself is not put into the list.
    for (const u32 t : order()) {
      if (t == at::lbAudioAx_80028B90) {
        outcome = kLost;
        break;
      }
      if (t == at::gmMainLib_8015CF5C) {
        outcome = kWon;
        break;
      }
      before.push_back(t);
    }
    // The lost ending has to be the very last thing the check does, since the final seven calls
    // are compared. The arguments 6, 328 and 40 tell it from a won ending, which calls gm_8016B33C
    // with 2 and gm_8016B364 with 324 or 325.
    if (outcome == kLost) {
      const auto all = order();
      EXPECT_EQ(std::vector<u32>(all.end() - 7, all.end()), kLostEnding) << std::hex << check;
      EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 6u);
      EXPECT_EQ(calls(at::gm_8016B364)[0].arg(3), 328u);
      EXPECT_EQ(calls(at::gm_8016B378)[0].arg(3), 40u);
      EXPECT_EQ(calls(at::gm_SetGameSpeed)[0].farg(1), 1.0);
    }
    // Either ending frees the object the check was run with, exactly once. A second free would
    // mean that the check ran on into another ending.
    if (outcome != kNone) {
      EXPECT_EQ(calls(at::TUL_GObjFree).size(), 1u) << std::hex << check;
      EXPECT_EQ(calls(at::TUL_GObjFree)[0].arg(3), kGobj);
    }
    return {before, outcome};
  }
};

// The won ending.
TEST_F(GmEventChecks, WonTimeEventResultAndRecord) {
  // The result is work_34 plus the frame count, capped at 215999: 215000 + 998 stays 215998, while
  // 215000 + 1000 = 216000 is cut. The sum is 32 bits wide, so 0xFFFFFFF0 + 0x20 gives 0x10. A
  // record is beaten by a strictly smaller result, or by any result when the stored record is 0.
  struct Case {
    u8 id;
    u32 work_34, frames, record;
    u32 result;
    bool new_record;
  } cases[] = {
      {3, 1000, 500, 0, 1500, true},              // no record yet
      {3, 1000, 500, 1500, 1500, false},          // equal to the record
      {3, 1000, 500, 1501, 1500, true},
      {3, 1000, 500, 1499, 1500, false},
      {3, 215000, 998, 0, 215998, true},
      {3, 215000, 999, 0, 215999, true},
      {3, 215000, 1000, 0, 215999, true},
      {3, 0xFFFFFFF0, 0x20, 0x11, 0x10, true},    // the sum wraps
      {3, 0x7FFFFFFF, 0, 0, 215999, true},
      {49, 2000, 700, 2001, 2000, true},          // event 49 takes the total alone
      {49, 300000, 5, 0, 215999, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_event_id(c.id);
    // The ending sets bit 0x40 in this byte, so it is put back before each case; otherwise the
    // 0x42 expected below could be left over from the case before.
    f.set_u8(kData + 0x0B, 0x02);
    f.set_u32(kData + 0x34, c.work_34);
    r3[at::gm_GetFrameCount] = c.frames;
    r3[at::gmMainLib_8015CF5C] = c.record;
    run(at::gm_801BC4F4, {kGobj});
    EXPECT_EQ(data32(0x0C), c.result) << c.work_34 << " " << c.frames;
    // 0x42 is the 0x02 of a time event with the won flag 0x40 added.
    EXPECT_EQ(data8(0x0B), 0x42);
    EXPECT_EQ(calls(at::gmMainLib_8015CF5C)[0].arg(3), c.id);
    // The frame count is asked for once in event 49 as well, although its result is work_34 alone:
    // 2000 with 700 frames stays 2000.
    EXPECT_EQ(calls(at::gm_GetFrameCount).size(), 1u);
    // A new record adds the call to gm_8016B350 with 40000 and changes the argument of gm_8016B364
    // from 325 to 324. An equal result, 1500 against 1500, is not a new record.
    EXPECT_EQ(calls(at::gm_8016B350).size(), c.new_record ? 1u : 0u) << c.record;
    EXPECT_EQ(calls(at::gm_8016B364)[0].arg(3), c.new_record ? 324u : 325u) << c.record;
    if (c.new_record) {
      EXPECT_EQ(calls(at::gm_8016B350)[0].arg(3), 40000u);
    }
  }
}

TEST_F(GmEventChecks, WonEndingOrder) {
  // With the default record of 0 the result 10 + 5 = 15 counts as new, so the longer form of the
  // ending, with gm_8016B350 in it, is the one listed.
  f.set_u32(kData + 0x34, 10);
  r3[at::gm_GetFrameCount] = 5;
  const auto log = f.call(at::gm_801BC4F4);
  EXPECT_EQ(order(), (std::vector<u32>{at::gmMainLib_8015CF5C, at::gm_GetFrameCount, at::Player_80036844,
                                       at::lbAudioAx_80028B90, at::gm_SetGameSpeed, at::gm_8016B33C,
                                       at::gm_8016B350, at::gm_8016B364, at::gm_8016B328, at::TUL_GObjFree}));
  const auto rumble = calls(at::Player_80036844)[0];
  EXPECT_EQ(rumble.arg(3), 0u);
  EXPECT_EQ(rumble.arg(4), 1u);
  EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 2u);
  EXPECT_EQ(calls(at::gm_SetGameSpeed)[0].farg(1), 1.0);
  // The stack pointer seen inside the first call fixes the size of the ending's stack frame at 56
  // bytes.
  EXPECT_EQ(calls(at::gmMainLib_8015CF5C)[0].sp, testing::kStackTop - 56);
  // the flag before the result
  std::vector<u32> stores;
  // The log also covers addresses outside the event's work data, such as the stack, so it is
  // narrowed to the 0x54 bytes from kData and turned into offsets.
  for (const auto& e : log)
    if (e.addr >= kData && e.addr < kData + 0x54) stores.push_back(e.addr - kData);
  EXPECT_EQ(stores, (std::vector<u32>{0x0B, 0x0C}));
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(GmEventChecks, WonKnockOutEventResultAndRecord) {
  // With bit 0x02 clear the result is a sum of knock-outs instead of a time. The byte is not reset
  // between the cases: the won flag 0x40 stays on after the first, and the later ones show that it
  // does not change the branch taken.
  f.set_u8(kData + 0x0B, 0x00);
  // More is better here, so the record is beaten by a strictly larger sum, compared unsigned:
  // 1+2+3+4+5 = 15 beats 14 but not 15, and 7 + 0x80000000 beats 7. Slots of type 3 are left out.
  // A sum of 0 against a record of 0 is not new, while in a time event a record of 0 is beaten by
  // any result.
  struct Case {
    std::vector<u32> slot_types;  // slots 1..5
    std::vector<u32> kos;         // answers in turn
    u32 record;
    std::vector<u32> ko_slots;
    u32 result;
    bool new_record;
  } cases[] = {
      {{0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, 15, {1, 2, 3, 4, 5}, 15, false},
      {{0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, 14, {1, 2, 3, 4, 5}, 15, true},
      {{3, 0, 3, 3, 1}, {7, 0x80000000}, 7, {2, 5}, 0x80000007, true},
      {{3, 3, 3, 3, 3}, {}, 0, {}, 0, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    r3_seq[at::Player_GetPlayerSlotType] = c.slot_types;
    r3_seq[at::Player_GetKOsByPlayerIndex] = c.kos;
    r3[at::gmMainLib_8015CF5C] = c.record;
    run(at::gm_801BC4F4, {kGobj});
    const auto types = calls(at::Player_GetPlayerSlotType);
    // A hard stop, because the loop below indexes five entries.
    ASSERT_EQ(types.size(), 5u);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(types[i].arg(3), i + 1);
    // The knock-out query takes the player, 0, and then the opponent's slot. The slots asked must
    // be exactly those whose type is not 3.
    std::vector<u32> ko_slots;
    for (const auto& k : calls(at::Player_GetKOsByPlayerIndex)) {
      EXPECT_EQ(k.arg(3), 0u);
      ko_slots.push_back(k.arg(4));
    }
    EXPECT_EQ(ko_slots, c.ko_slots);
    EXPECT_EQ(data32(0x0C), c.result);
    EXPECT_EQ(calls(at::gm_8016B364)[0].arg(3), c.new_record ? 324u : 325u) << c.record;
    EXPECT_TRUE(calls(at::gm_GetFrameCount).empty());
  }
}

TEST_F(GmEventChecks, Event31CountsKnockOutsOnSlotOneLessOwnFalls) {
  set_event_id(31);
  f.set_u8(kData + 0x0B, 0x00);
  // The result is the knock-outs on slot 1 less the player's own falls, 5 - 2 = 3. The larger
  // value still wins and is still compared unsigned, so 1 - 2 becomes 0xFFFFFFFF and beats a
  // record of 5.
  struct Case {
    u32 on_slot1, falls, record;
    u32 result;
    bool new_record;
  } cases[] = {
      {5, 2, 3, 3, false},
      {5, 2, 2, 3, true},
      {1, 2, 5, 0xFFFFFFFF, true},  // negative: a large unsigned value
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // The five nines answer the general count over slots 1 to 5, which is still made first. The
    // sixth answer belongs to the extra query for slot 1, and the 45 from the nines must not show
    // up in the result.
    r3_seq[at::Player_GetKOsByPlayerIndex] = {9, 9, 9, 9, 9, c.on_slot1};
    r3[at::pl_8003FBFC] = c.falls;
    r3[at::gmMainLib_8015CF5C] = c.record;
    run(at::gm_801BC4F4, {kGobj});
    const auto kos = calls(at::Player_GetKOsByPlayerIndex);
    ASSERT_EQ(kos.size(), 6u);
    EXPECT_EQ(kos[5].arg(3), 0u);
    EXPECT_EQ(kos[5].arg(4), 1u);
    EXPECT_EQ(calls(at::pl_8003FBFC)[0].arg(3), 0u);
    EXPECT_EQ(data32(0x0C), c.result);
    EXPECT_EQ(calls(at::gm_8016B364)[0].arg(3), c.new_record ? 324u : 325u);
  }
}

// The sub-match ending.
TEST_F(GmEventChecks, SubMatchEnding) {
  // Event 9 is the one selected, yet the floor and flash values are written to event 0's block and
  // the results follow them. A lookup by the current event would read event 9's block and miss
  // them.
  make_event(0, 0, 1, {{1, 0}});
  f.set_u32(event(0) + 0x04, extra(0));
  make_event(9, 0, 1, {{1, 0}});
  f.set_u32(event(9) + 0x04, extra(9));  // never read
  set_event_id(9);
  // work_10 is 120 - flash, so 20 gives 100 and 200 gives -80, stored as 0xFFFFFFB0. work_2c is
  // the larger of seconds and floor, compared signed. work_30 is the low halfword of the frames
  // when the seconds are kept, and 0 when the floor replaces them: 30 against a floor of 50 stores
  // 50 and 0.
  struct Case {
    u32 floor, flash;
    u32 seconds, frames, kind;
    u32 work_10, work_2c, work_30;
  } cases[] = {
      {50, 20, 30, 0xABCD8012, 7, 100, 50, 0},
      {50, 200, 60, 0x0000003B, 6, 0xFFFFFFB0, 60, 0x3B},
      {0xFFFFFFF0, 0, 5, 0x10001, 0, 120, 5, 1},    // a negative floor, compared signed
      {5, 0, 0xFFFFFFFF, 0x10001, 6, 120, 5, 0},  // -1 below the floor
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(extra(0) + 0, c.floor);
    f.set_u32(extra(0) + 4, c.flash);
    // Both fields are changed by the run, the byte by flag 0x20 and the total by adding frames, so
    // they need the same starting values in each case.
    f.set_u8(kData + 0x0B, 0x00);
    f.set_u32(kData + 0x34, 5);
    r3[at::gm_8016AEEC] = c.seconds;
    r3[at::gm_8016AEFC] = c.frames;
    r3[at::Player_80036394] = c.kind;
    r3[at::gm_GetFrameCount] = 10;
    // The argument is an arbitrary value rather than kGobj. The call list expected below has no
    // TUL_GObjFree, so this ending leaves freeing to others.
    run(at::gm_801BC670, {0x12345678});
    EXPECT_EQ(data32(0x10), c.work_10);
    EXPECT_EQ(data32(0x2C), c.work_2c) << c.floor << " " << c.seconds;
    EXPECT_EQ(data32(0x30), c.work_30) << c.floor << " " << c.seconds;
    // Kind 7 stores 19 here and the other kinds tried, 6 and 0, store 33.
    EXPECT_EQ(data8(0x38), c.kind == 7 ? 19 : 33);
    // 5 already there plus the 10 frames of this match. This is the same total to which the won
    // ending of a time event adds its own frames.
    EXPECT_EQ(data32(0x34), 15u);
    EXPECT_EQ(data8(0x0B), 0x20);
    EXPECT_EQ(order(), (std::vector<u32>{at::gm_8016AEEC, at::gm_8016AEFC, at::Player_80036394,
                                         at::gm_GetFrameCount, at::Player_80036844, at::lbAudioAx_80028B90,
                                         at::gm_SetGameSpeed, at::gm_8016B33C, at::gm_8016B328}));
    EXPECT_EQ(calls(at::Player_80036394)[0].arg(3), 0u);
    EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 8u);
    EXPECT_EQ(calls(at::gm_SetGameSpeed)[0].farg(1), 1.0);
    EXPECT_EQ(calls(at::gm_8016AEEC)[0].sp, testing::kStackTop - 40);
  }
}

// The winner query over its copy of the match-end record.
TEST_F(GmEventChecks, WinnerQueryCopiesTheRecordAndReadsTheProcessedCopy) {
  // The query works on a stack copy that gm_80166378 changes in place. The stub writes a winner
  // into the copy while the record says there is none, so the answer 0x85 can come only from the
  // copy, read after that call.
  const u32 record = 0x80610000;
  r3[at::gm_8016B774] = record;
  std::vector<u8> bytes(8828);
  // A running pattern makes a shifted or shortened copy visible, since neighbouring bytes differ.
  for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * 7 + 3);
  // In the record itself there is no single winner. Reading it instead of the processed copy would
  // give 4.
  bytes[14] = 0;
  f.set_bytes(record, bytes);
  f.set_u8(record + 8828, 0xEE);  // just past the record: not copied
  // The frame is 8840 bytes and the copy starts at sp + 4, so 8 bytes remain behind its 8828. The
  // first of them is marked with 0x11 to show a copy that runs too far.
  const u32 sp = testing::kStackTop - 8840;
  f.set_u8(sp + 4 + 8828, 0x11);
  bool checked = false;
  // The copy has to be examined here, while the query's stack frame is still in use. The checked
  // flag proves that the stub ran, as its expectations would otherwise be skipped silently.
  f.stub(at::gm_80166378, [&](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], sp + 4);
    EXPECT_EQ(c.regs.gpr[1], sp);
    for (const u32 i : {0u, 1u, 100u, 8000u, 8827u}) EXPECT_EQ(rt::read8(c, sp + 4 + i), bytes[i]) << i;
    EXPECT_EQ(rt::read8(c, sp + 4 + 8828), 0x11);
    rt::write8(c, sp + 4 + 14, 1);
    rt::write8(c, sp + 4 + 22, 0x85);
    checked = true;
  });
  run(at::gm_801BC488);
  EXPECT_TRUE(checked);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x85u);
  EXPECT_EQ(rt::read8(f.cpu(), record + 14), 0);  // the record itself unchanged
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(GmEventChecks, WinnerQueryWithoutASingleWinner) {
  const u32 record = 0x80610000;
  r3[at::gm_8016B774] = record;
  // Only the exact value 1 at offset 14 means a single winner. The values 2, 0x81 and 0xFF are
  // nonzero or have the low bit set and still give 4, the answer for no winner, though offset 22
  // names slot 1.
  for (const u8 single : {0, 2, 0x81, 0xFF}) {
    f.set_u8(record + 14, single);
    f.set_u8(record + 22, 1);
    run(at::gm_801BC488);
    EXPECT_EQ(f.cpu().regs.gpr[3], 4u) << int(single);
  }
}

// The time-up test, through the survival check.
TEST_F(GmEventChecks, TimeUpTestStopsAtTheFirstFailingStep) {
  // The full chain of calls. A shorter list in a case shows which step stopped the test, as
  // nothing later may be asked.
  const std::vector<u32> up = {at::Player_GetP1Stock, at::gmVs_GetSceneController, at::gm_8016AEEC,
                               at::gm_8016AEFC};
  // Time is up when bit 0x80 of the flags is clear, bit 0x02 of the rules is set, the seconds are
  // exactly 0 and the low halfword of the frames is 59. So 0x1003B passes, 0x013B (315) does not,
  // and seconds of 0x80000000 count as time left, not as a negative value already past zero.
  struct Case {
    u8 flags, rules;
    u32 seconds, frames;
    std::vector<u32> calls;
    Outcome outcome;
  } cases[] = {
      {0x02, 0x22, 0, 0x3B, up, kWon},
      {0x02, 0x02, 0, 0xFFFF003B, up, kWon},
      {0x82, 0x22, 0, 0x3B, {at::Player_GetP1Stock, at::gmVs_GetSceneController}, kNone},
      {0x02, 0xFD, 0, 0x3B, {at::Player_GetP1Stock, at::gmVs_GetSceneController}, kNone},
      {0x02, 0x22, 1, 0x3B, {at::Player_GetP1Stock, at::gmVs_GetSceneController, at::gm_8016AEEC}, kNone},
      {0x02, 0x22, 0x80000000, 0x3B, {at::Player_GetP1Stock, at::gmVs_GetSceneController, at::gm_8016AEEC},
       kNone},
      {0x02, 0x22, 0, 0x3A, up, kNone},
      {0x02, 0x22, 0, 0x1003B, up, kWon},
      {0x02, 0x22, 0, 0x013B, up, kNone},
  };
  for (const Case& c : cases) {
    f.set_u8(kData + 0x0B, c.flags);
    f.set_u8(kController + 0x24C8, c.rules);
    r3[at::gm_8016AEEC] = c.seconds;
    r3[at::gm_8016AEFC] = c.frames;
    const auto [before, outcome] = decide(at::gm_801BCF40);
    EXPECT_EQ(before, c.calls) << std::hex << int(c.flags) << " " << int(c.rules) << " " << c.seconds << " "
                               << c.frames;
    EXPECT_EQ(outcome, c.outcome);
  }
}

// Each check's conditions in order: the calls made before the decision.
TEST_F(GmEventChecks, ConditionsInTheirOrder) {
  // Short names keep the call lists below readable; they are the same addresses the fixture
  // answers for.
  const u32 S = at::Player_GetStocks, P1 = at::Player_GetP1Stock, C = at::gmVs_GetSceneController,
            E = at::gm_8016AEEC, F = at::gm_8016AEFC, G = at::Ground_801C1D84;
  // Several conditions hold at once in many rows, and the outcome shows which is tested first. In
  // "slot 1: out" the player is out and the time is up too, yet it is a win, because the
  // opponent's stock is read first. Time-up itself wins in the survive and ally checks and loses
  // in the others.
  struct Case {
    const char* what;
    u32 check;
    std::array<i32, 6> stocks;
    // Kept apart from stocks[0]: Player_GetP1Stock has its own answer and does not look at the
    // array.
    i32 p1;
    bool clock;
    u32 ground;
    std::vector<u32> calls;
    std::vector<u32> stock_slots;
    Outcome outcome;
  } cases[] = {
      {"survive: out", at::gm_801BCF40, {}, 0, true, 0, {P1}, {}, kLost},
      {"survive: negative", at::gm_801BCF40, {}, -1, true, 0, {P1}, {}, kLost},
      {"survive: time", at::gm_801BCF40, {}, 1, true, 0, {P1, C, E, F}, {}, kWon},
      {"survive: running", at::gm_801BCF40, {}, 1, false, 0, {P1, C}, {}, kNone},
      {"ally: ally out", at::gm_801BD30C, {1, 0, 1}, 0, true, 0, {S}, {1}, kLost},
      {"ally: player out", at::gm_801BD30C, {1, 1, 1}, 0, true, 0, {S, P1}, {1}, kLost},
      {"ally: time", at::gm_801BD30C, {1, 1, 1}, 1, true, 0, {S, P1, C, E, F}, {1}, kWon},
      {"ally: running", at::gm_801BD30C, {1, 1, 1}, 1, false, 0, {S, P1, C}, {1}, kNone},
      {"slot 1: out", at::gm_801BD7FC, {1, -1, 1}, 0, true, 0, {S}, {1}, kWon},
      {"slot 1: player out", at::gm_801BD7FC, {1, 1, 1}, 0, true, 0, {S, P1}, {1}, kLost},
      {"slot 1: time", at::gm_801BD7FC, {1, 1, 1}, 1, true, 0, {S, P1, C, E, F}, {1}, kLost},
      {"slot 1: running", at::gm_801BD7FC, {1, 0x7FFFFFFF, 1}, 1, false, 0, {S, P1, C}, {1}, kNone},
      {"slot 2: out", at::gm_801BD93C, {1, 0, 0}, 0, true, 0, {S}, {2}, kWon},
      {"slot 2: slot 1 out", at::gm_801BD93C, {1, 0, 1}, 1, true, 0, {S, S}, {2, 1}, kLost},
      {"slot 2: player out", at::gm_801BD93C, {1, 1, 1}, 0, true, 0, {S, S, P1}, {2, 1}, kLost},
      {"slot 2: time", at::gm_801BD93C, {1, 1, 1}, 1, true, 0, {S, S, P1, C, E, F}, {2, 1}, kLost},
      {"slot 2: running", at::gm_801BD93C, {1, 1, 1}, 1, false, 0, {S, S, P1, C}, {2, 1}, kNone},
      {"ground: flag", at::gm_801BDC08, {}, 0, true, 0x80000000, {G}, {}, kWon},
      {"ground: player out", at::gm_801BDC08, {}, 0, true, 0, {G, P1}, {}, kLost},
      {"ground: time", at::gm_801BDC08, {}, 1, true, 0, {G, P1, C, E, F}, {}, kLost},
      {"ground: running", at::gm_801BDC08, {}, 1, false, 0, {G, P1, C}, {}, kNone},
      {"two: slot 2 up, player out", at::gm_801BDD44, {1, 1, 1, 0}, 0, true, 0, {S, P1}, {2}, kLost},
      {"two: slot 2 up, time", at::gm_801BDD44, {1, 1, 1, 0}, 1, true, 0, {S, P1, C, E, F}, {2}, kLost},
      {"two: slot 3 up", at::gm_801BDD44, {1, 1, 0, 1}, 0, true, 0, {S, S, P1}, {2, 3}, kLost},
      {"two: slot 3 up, running", at::gm_801BDD44, {1, 1, 0, 1}, 1, false, 0, {S, S, P1, C}, {2, 3}, kNone},
      {"two: both out", at::gm_801BDD44, {1, 1, -2, 0}, 0, true, 0, {S, S}, {2, 3}, kWon},
  };
  // Pairs of a check's address and its stack frame size. A check missing from this list would keep
  // a frame of 0 and fail the comparison below, so a new check in the table needs a pair here as
  // well.
  const u32 frames[] = {at::gm_801BCF40, 56, at::gm_801BD30C, 56, at::gm_801BD7FC, 56,
                        at::gm_801BD93C, 80, at::gm_801BDC08, 56, at::gm_801BDD44, 56};
  for (const Case& c : cases) {
    stocks = c.stocks;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    r3[at::Ground_801C1D84] = c.ground;
    clock(c.clock);
    const auto [before, outcome] = decide(c.check);
    EXPECT_EQ(before, c.calls) << c.what;
    EXPECT_EQ(outcome, c.outcome) << c.what;
    // Every stock query looks the same in the call list, so the slot numbers are compared
    // separately. In the last check slot 3 is asked only once slot 2 is out.
    std::vector<u32> slots;
    for (const auto& s : calls(at::Player_GetStocks)) slots.push_back(s.arg(3));
    EXPECT_EQ(slots, c.stock_slots) << c.what;
    u32 frame = 0;
    for (u32 k = 0; k < std::size(frames); k += 2)
      if (frames[k] == c.check) frame = frames[k + 1];
    EXPECT_EQ(f.calls().front().sp, testing::kStackTop - frame) << c.what;
  }
}

TEST_F(GmEventChecks, KnockOutMarginAtTimeOut) {
  // At time-up the margin, knock-outs less falls, must be strictly greater than the threshold: 5 -
  // 2 = 3 wins against 2 and loses against 3. Before time-up nothing is decided, however large the
  // margin. 0x80000000 - 1 wraps to 0x7FFFFFFF and so wins against 5.
  struct Case {
    bool clock;
    u32 threshold, kos, falls;
    Outcome outcome;
  } cases[] = {
      {false, 0, 9, 0, kNone},  {true, 2, 5, 2, kWon},          {true, 3, 5, 2, kLost},
      {true, 0xFFFFFFFE, 0, 1, kWon},  // -1 > -2: signed
      {true, 0, 0, 1, kLost},          {true, 5, 0x80000000, 1, kWon},  // the difference wraps
  };
  for (const Case& c : cases) {
    clock(c.clock);
    // Every stock is at 0 although the checks above would end the event on that. The call lists
    // below contain no stock query, so these values must have no effect.
    stocks = {0, 0, 0, 0, 0, 0};
    r3[at::Player_GetP1Stock] = 0;  // no stock test
    r3[at::pl_8003FC20] = c.threshold;
    r3[at::Player_GetKOsByPlayerIndex] = c.kos;
    r3[at::pl_8003FBFC] = c.falls;
    const auto [before, outcome] = decide(at::gm_801BDAF4);
    EXPECT_EQ(outcome, c.outcome) << c.threshold << " " << c.kos << " " << c.falls;
    if (c.clock) {
      EXPECT_EQ(before, (std::vector<u32>{at::gmVs_GetSceneController, at::gm_8016AEEC, at::gm_8016AEFC,
                                          at::pl_8003FC20, at::Player_GetKOsByPlayerIndex, at::pl_8003FBFC}));
      EXPECT_EQ(calls(at::pl_8003FC20)[0].arg(3), 1u);
      EXPECT_EQ(calls(at::Player_GetKOsByPlayerIndex)[0].arg(3), 0u);
      EXPECT_EQ(calls(at::Player_GetKOsByPlayerIndex)[0].arg(4), 1u);
      EXPECT_EQ(calls(at::pl_8003FBFC)[0].arg(3), 0u);
    } else {
      EXPECT_EQ(before, std::vector<u32>{at::gmVs_GetSceneController});
    }
    EXPECT_EQ(f.calls().front().sp, testing::kStackTop - 48);
  }
}

TEST_F(GmEventChecks, CoinTargetComparedUnsigned) {
  make_event(8, 0, 1, {{1, 0}});
  f.set_u32(event(8) + 0x04, extra(8));
  set_event_id(8);
  // The event is won as soon as the coins reach the target, equality included, with or without the
  // clock. 0x80000000 coins pass a target of 5, and 4 coins fall short of 0xFFFFFFFF, where a
  // signed comparison would give the opposite answers. Time-up below the target loses.
  struct Case {
    u32 target, coins;
    i32 p1;
    bool clock;
    Outcome outcome;
  } cases[] = {
      {100, 100, 1, false, kWon},     {100, 99, 1, false, kNone},  {5, 0x80000000, 1, false, kWon},
      {0xFFFFFFFF, 4, 1, true, kLost}, {0, 0, 0, false, kWon},
      {100, 99, 0, false, kNone},  // player 0 out is no condition here
  };
  for (const Case& c : cases) {
    f.set_u32(extra(8), c.target);
    r3[at::Player_GetCoins] = c.coins;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    clock(c.clock);
    const auto [before, outcome] = decide(at::gm_801BC9E8);
    EXPECT_EQ(outcome, c.outcome) << c.target << " " << c.coins;
    EXPECT_EQ(calls(at::Player_GetCoins)[0].arg(3), 0u);
    EXPECT_TRUE(calls(at::Player_GetP1Stock).empty());
    EXPECT_EQ(f.calls().front().sp, testing::kStackTop - 64);
  }
}

TEST_F(GmEventChecks, RulesOwnCondition) {
  // The top three bits of the rules byte choose the condition: types 0 and 2 compare the winner at
  // time-up with the expected one in aux, type 1 asks whether all opponents are out, and types 3
  // and 7 never end the event. Flags 88 and 91 fit bits counted from the top of the byte at 0x0B:
  // 11 * 8 = 88 is 0x80, and 91 is 0x10.
  struct Case {
    const char* what;
    u8 rules, flags, aux;
    std::vector<u32> slot_types;
    std::array<i32, 6> stocks;
    u32 extra;  // gm_80169384
    i32 p1;
    u8 single, winner;
    Outcome outcome;
    // A true count only for type 1: one controller call, five slot types and five stocks make 11,
    // a slot of type 3 saves one, and a set flag 0x10 adds one. A stock of -1 does not count as
    // out here, so that row goes on through the player's stock and the three time calls to 15. For
    // types 0 and 2 the value 0 marks a row where time is up.
    u32 n_calls;  // calls before the decision
  } cases[] = {
      {"timed: winner expected", 0x02, 0x02, 0x02, {}, {}, 0, 1, 1, 2, kWon, 0},
      {"timed: another winner", 0x02, 0x02, 0x03, {}, {}, 0, 1, 1, 2, kLost, 0},
      {"timed: no single winner", 0x42, 0x02, 0x04, {}, {}, 0, 1, 0, 2, kWon, 0},
      {"timed: no single winner expected 0x84", 0x42, 0x02, 0x84, {}, {}, 0, 1, 0, 0x84, kLost, 0},
      {"timed: winner 0x84", 0x42, 0x02, 0x84, {}, {}, 0, 1, 1, 0x84, kWon, 0},
      {"timed: running", 0x00, 0x02, 0x02, {}, {}, 0, 1, 1, 2, kNone, 2},
      {"timed: flag 88", 0x42, 0x82, 0x02, {}, {}, 0, 1, 1, 2, kNone, 2},
      {"stock: all out", 0x22, 0x02, 0, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 0, 0, 0, 0, kWon, 11},
      {"stock: slot 3 has none", 0x22, 0x02, 0, {0, 0, 3, 0, 0}, {1, 0, 0, 5, 0, 0}, 0, 0, 0, 0, kWon, 10},
      {"stock: negative counts", 0x22, 0x02, 0, {0, 0, 0, 0, 0}, {1, 0, -1, 0, 0, 0}, 0, 1, 0, 0, kLost, 15},
      {"stock: player out", 0x22, 0x02, 0, {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, 0, 0, 0, 0, kLost, 12},
      {"stock: extra with flag 91", 0x22, 0x12, 0, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 1, 1, 0, 0, kLost, 16},
      {"stock: extra 0 with flag 91", 0x22, 0x12, 0, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 0, 1, 0, 0, kWon, 12},
      {"other type", 0x62, 0x02, 0, {}, {}, 0, 0, 0, 0, kNone, 1},
      {"type 7", 0xE2, 0x02, 0, {}, {}, 0, 0, 0, 0, kNone, 1},
  };
  const u32 record = 0x80610000;
  r3[at::gm_8016B774] = record;
  for (const Case& c : cases) {
    f.set_u8(kController + 0x24C8, c.rules);
    f.set_u8(kData + 0x0B, c.flags);
    f.set_u8(kData + 0x07, c.aux);
    r3_seq[at::Player_GetPlayerSlotType] = c.slot_types;
    stocks = c.stocks;
    r3[at::gm_80169384] = c.extra;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    // These two bytes feed the winner query: without a 1 in the first it answers 4, whatever the
    // second holds. The whole answer is compared with aux, so 4 does not match 0x84.
    f.set_u8(record + 14, c.single);
    f.set_u8(record + 22, c.winner);
    const auto [before, outcome] = decide(at::gm_801BC754);
    EXPECT_EQ(outcome, c.outcome) << c.what;
    const u8 t = c.rules >> 5;
    if (t == 0 || t == 2) {
      std::vector<u32> expected = {at::gmVs_GetSceneController, at::gmVs_GetSceneController};
      // The clock and the winner query add four calls to the two controller calls, and a row that
      // is not at time-up stops after those two.
      if (c.n_calls == 0)
        expected.insert(expected.end(), {at::gm_8016AEEC, at::gm_8016AEFC, at::gm_8016B774, at::gm_80166378});
      EXPECT_EQ(before, expected) << c.what;
    } else if (t == 1) {
      EXPECT_EQ(before.size(), c.n_calls) << c.what;
      EXPECT_EQ(before.front(), at::gmVs_GetSceneController) << c.what;
      // The extra count is asked for only with flag 0x10 set, and any value but 0 then keeps the
      // opponents from counting as all out.
      EXPECT_EQ(std::count(before.begin(), before.end(), at::gm_80169384), (c.flags & 0x10) ? 1 : 0) << c.what;
    } else {
      // For the remaining types not even the player's stock is read; the rows have it at 0 and
      // still no ending follows.
      EXPECT_EQ(before, std::vector<u32>{at::gmVs_GetSceneController}) << c.what;
    }
    EXPECT_EQ(f.calls().front().sp, testing::kStackTop - 104) << c.what;
  }
}

TEST_F(GmEventChecks, StockCountSkipsSlotsOfTypeThree) {
  f.set_u8(kController + 0x24C8, 0x22);
  r3_seq[at::Player_GetPlayerSlotType] = {3, 0, 3, 1, 0};
  // Slots 1 and 3 are of type 3 and hold nine stocks each, so counting either of them would
  // prevent the win.
  stocks = {1, 9, 0, 9, 0, 0};
  decide(at::gm_801BC754);
  std::vector<u32> types, slots;
  for (const auto& c : calls(at::Player_GetPlayerSlotType)) types.push_back(c.arg(3));
  for (const auto& c : calls(at::Player_GetStocks)) slots.push_back(c.arg(3));
  EXPECT_EQ(types, (std::vector<u32>{1, 2, 3, 4, 5}));
  EXPECT_EQ(slots, (std::vector<u32>{2, 4, 5}));
  // gm_8016B33C gets 2 from the won ending and 6 from the lost one, so the first argument alone
  // tells the outcome.
  EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 2u);  // slots 1 and 3 left out: none standing
}

TEST_F(GmEventChecks, AllOpponentsOutThenTheStockDisplay) {
  f.set_u8(kController + 0x24C8, 0x22);
  stocks = {1, 0, 0, 0, 0, 0};
  decide(at::gm_801BD658);
  EXPECT_EQ(calls(at::gm_8016B33C)[0].arg(3), 2u);
  // The display call comes after the whole won ending, including the freeing of the object, so it
  // must not depend on that object.
  EXPECT_EQ(order().back(), at::ifStock_802FA2D0);
  EXPECT_EQ(calls(at::ifStock_802FA2D0)[0].arg(3), 0u);
  EXPECT_EQ(f.calls().front().sp, testing::kStackTop - 72);
  // one opponent standing, player out: lost, no display
  stocks = {1, 0, 0, 2, 0, 0};
  r3[at::Player_GetP1Stock] = 0;
  const auto [before, outcome] = decide(at::gm_801BD658);
  EXPECT_EQ(outcome, kLost);
  EXPECT_TRUE(calls(at::ifStock_802FA2D0).empty());
  // flag 91 and an extra count: not all out
  f.set_u8(kData + 0x0B, 0x12);
  stocks = {1, 0, 0, 0, 0, 0};
  r3[at::gm_80169384] = 2;
  r3[at::Player_GetP1Stock] = 1;
  // With the clock off and the player still in, nothing else can end the event, so kNone shows
  // that the extra count of 2 alone blocked the win.
  clock(false);
  const auto [b2, o2] = decide(at::gm_801BD658);
  EXPECT_EQ(o2, kNone);
  EXPECT_EQ(b2.back(), at::gmVs_GetSceneController);
}

TEST_F(GmEventChecks, KindSevenOpponents) {
  const u32 entity = 0x80700000;
  // An opponent that is out is looked up by its kind. Kind 7 counts as beaten, another kind gets
  // one stock back, and two beaten opponents win. In the second row slot 1 counts and slot 2 is
  // revived, so the event goes on. Reviving does not end the check: in the third row the player is
  // out and it is still lost.
  struct Case {
    std::array<i32, 6> stocks;
    std::vector<u32> entities, kinds;
    i32 p1;
    std::vector<u32> revived;
    Outcome outcome;
  } cases[] = {
      {{1, 0, 0}, {entity, entity + 8}, {7, 7}, 1, {}, kWon},
      {{1, 0, 0}, {entity, entity + 8}, {7, 8}, 1, {2}, kNone},
      {{1, 0, -1}, {entity, entity + 8}, {9, 7}, 0, {1}, kLost},
      {{1, 1, 0}, {entity + 8}, {7}, 0, {}, kLost},  // slot 1 standing: no look at it
      {{1, 0, 0}, {0, entity + 8}, {7}, 1, {}, kNone},  // no entity: neither counted nor revived
  };
  for (const Case& c : cases) {
    stocks = c.stocks;
    r3_seq[at::Player_GetEntity] = c.entities;
    r3_seq[at::ftLib_GetKind] = c.kinds;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    clock(false);
    const auto [before, outcome] = decide(at::gm_801BCAF0);
    EXPECT_EQ(outcome, c.outcome);
    std::vector<u32> revived, again;
    // A revival is two calls for the same slot, Player_SetStocks with 1 and then gm_8016F00C, and
    // both lists of slots must match.
    for (const auto& s : calls(at::Player_SetStocks)) {
      revived.push_back(s.arg(3));
      EXPECT_EQ(s.arg(4), 1u);
    }
    for (const auto& s : calls(at::gm_8016F00C)) again.push_back(s.arg(3));
    EXPECT_EQ(revived, c.revived);
    EXPECT_EQ(again, c.revived);
    // The two entities have different addresses, so the arguments show which opponent was
    // examined. A zero entity must never reach ftLib_GetKind.
    std::vector<u32> looked, expected_looked;
    for (const auto& g : calls(at::ftLib_GetKind)) looked.push_back(g.arg(3));
    for (const u32 e : c.entities)
      if (e != 0) expected_looked.push_back(e);
    EXPECT_EQ(looked, expected_looked);
    EXPECT_EQ(f.calls().front().sp, testing::kStackTop - 72);
  }
}

TEST_F(GmEventChecks, SlotTwoKnockOutsEndTheEventOnce) {
  // Slot 2 out decides; the same frame's player-out and clock tests are not
  // taken as a second ending of the freed check.
  struct Case {
    // With slot 2 out the event is won if the player has strictly more knock-outs on it than slot
    // 1 has: 2 against 1 wins and 2 against 2 loses. The comparison is signed. While slot 2
    // stands, the player being out or the time running out loses.
    std::array<i32, 6> stocks;
    u32 by_slot1, by_player;
    i32 p1;
    bool clock;
    Outcome outcome;
    std::vector<u32> calls;
  } cases[] = {
      {{1, 1, 0}, 1, 2, 0, true, kWon, {at::Player_GetStocks, at::Player_GetKOsByPlayerIndex,
                                        at::Player_GetKOsByPlayerIndex}},
      {{1, 1, 0}, 2, 2, 0, true, kLost, {at::Player_GetStocks, at::Player_GetKOsByPlayerIndex,
                                         at::Player_GetKOsByPlayerIndex}},
      {{1, 1, -1}, 0xFFFFFFFF, 0, 1, false, kWon, {at::Player_GetStocks, at::Player_GetKOsByPlayerIndex,
                                                   at::Player_GetKOsByPlayerIndex}},  // 0 > -1: signed
      {{1, 1, 1}, 0, 0, 0, true, kLost, {at::Player_GetStocks, at::Player_GetP1Stock}},
      {{1, 1, 1}, 0, 0, 1, true, kLost, {at::Player_GetStocks, at::Player_GetP1Stock,
                                         at::gmVs_GetSceneController, at::gm_8016AEEC, at::gm_8016AEFC}},
      {{1, 1, 1}, 0, 0, 1, false, kNone, {at::Player_GetStocks, at::Player_GetP1Stock,
                                          at::gmVs_GetSceneController}},
  };
  for (const Case& c : cases) {
    stocks = c.stocks;
    r3_seq[at::Player_GetKOsByPlayerIndex] = {c.by_slot1, c.by_player};
    r3[at::Player_GetP1Stock] = u32(c.p1);
    clock(c.clock);
    const auto [before, outcome] = decide(at::gm_801BD164);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(before, c.calls);
    // decide stops at the first ending, so this count is what shows that no second one follows in
    // the rows where the player is out and the time is up as well.
    EXPECT_EQ(calls(at::gm_8016B33C).size(), c.outcome == kNone ? 0u : 1u);
    const auto kos = calls(at::Player_GetKOsByPlayerIndex);
    if (!kos.empty()) {
      // The knock-outs of slot 1 are asked for first and the player's second, both on slot 2. The
      // order matters to the rows, whose answers are handed out in turn.
      EXPECT_EQ(kos[0].arg(3), 1u);
      EXPECT_EQ(kos[0].arg(4), 2u);
      EXPECT_EQ(kos[1].arg(3), 0u);
      EXPECT_EQ(kos[1].arg(4), 2u);
    }
    EXPECT_EQ(calls(at::Player_GetStocks)[0].arg(3), 2u);
    EXPECT_EQ(f.calls().front().sp, testing::kStackTop - 64);
  }
}

TEST_F(GmEventChecks, EventItemSpawnedOnceAtItsPosition) {
  make_event(26, 0, 1, {{1, 0}});
  f.set_u32(event(26) + 0x04, extra(26));
  f.set_u32(extra(26) + 0, 0x3FC00000);
  f.set_u32(extra(26) + 4, 0x00000001);  // a single denormal goes through a register unchanged
  f.set_u32(extra(26) + 8, 0xC1200000);
  set_event_id(26);
  clock(false);
  std::vector<u32> spawned;
  // The position lies in the check's own stack frame, at sp + 32, so its three words are read
  // during the call. They are compared as bit patterns, which also shows a value changed on its
  // way.
  f.stub(at::itEvUmvariEgg_Spawn, [&](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], c.regs.gpr[1] + 32);
    EXPECT_EQ(c.regs.gpr[1], testing::kStackTop - 64);
    for (u32 k = 0; k < 3; ++k) spawned.push_back(rt::read32(c, c.regs.gpr[3] + 4 * k));
  });
  // work_10 at 0 means not yet spawned and becomes 1 with the spawn; another value is left as it
  // is, so the item appears once. A nonzero work_18 loses the event, even in the very call that
  // spawns the item, as the second row shows.
  struct Case {
    u32 work_10, work_18;
    bool spawn;
    Outcome outcome;
  } cases[] = {
      {0, 0, true, kNone}, {0, 1, true, kLost}, {1, 0, false, kNone},
      {0xFFFFFFFF, 0, false, kNone}, {2, 0x80000000, false, kLost},
  };
  for (const Case& c : cases) {
    spawned.clear();
    f.set_u32(kData + 0x10, c.work_10);
    f.set_u32(kData + 0x18, c.work_18);
    const auto [before, outcome] = decide(at::gm_801BD028);
    EXPECT_EQ(outcome, c.outcome) << c.work_10 << " " << c.work_18;
    EXPECT_EQ(spawned.empty(), !c.spawn);
    if (c.spawn) {
      EXPECT_EQ(spawned, (std::vector<u32>{0x3FC00000, 0x00000001, 0xC1200000}));
    }
    EXPECT_EQ(data32(0x10), c.spawn ? 1u : c.work_10);
  }
  // won at time-out while the item is safe
  clock(true);
  // The item is already marked as spawned, so the calls before the win are just the time-up test.
  f.set_u32(kData + 0x10, 1);
  f.set_u32(kData + 0x18, 0);
  const auto [before, outcome] = decide(at::gm_801BD028);
  EXPECT_EQ(outcome, kWon);
  EXPECT_EQ(before, (std::vector<u32>{at::gmVs_GetSceneController, at::gm_8016AEEC, at::gm_8016AEFC}));
}

// Each check's call sites planted in the order of its conditions: every call
// returns after its own site, so a lost ending reached from the wrong
// condition, or a stock read numbered as the other one, shows.
struct GmEventCheckSites : GmEventChecks {
  // Zero is not the address of any callee in the tables, so it cannot be mistaken for a real call.
  static constexpr u32 kLostSteps = 0;  // a token for the seven calls of the lost ending
  // The won ending is recorded here as one call at its own site. Without the stub its inner calls
  // would be in the log too and the expected pairs would not match.
  GmEventCheckSites() { f.stub(at::gm_801BC4F4); }
  // Plants `tokens` at the check, the lost ending as its seven calls; gives
  // each token's first word.
  std::vector<u32> plant(u32 check, const std::vector<u32>& tokens) {
    // A token normally takes one word, and the lost ending takes seven. For the tokens {S, L, P1}
    // the first words are 0, 1 and 8, so later positions must come from this list and not from the
    // token's index.
    std::vector<u32> words, first;
    for (const u32 t : tokens) {
      first.push_back(u32(words.size()));
      if (t == kLostSteps)
        words.insert(words.end(), kLostEnding.begin(), kLostEnding.end());
      else
        words.push_back(t);
    }
    plant_calls(f, check, words);
    // Kept for expected, which therefore has to be called for the check planted last.
    planted_ = words;
    return first;
  }
  // The (callee, return address) of each call the tokens at `path` make.
  std::vector<std::pair<u32, u32>> expected(u32 check, const std::vector<u32>& first,
                                            const std::vector<u32>& tokens, const std::vector<u32>& path) const {
    std::vector<std::pair<u32, u32>> out;
    for (const u32 k : path) {
      const u32 n = tokens[k] == kLostSteps ? u32(kLostEnding.size()) : 1;
      // A call returns to the word after its own, and words are 4 bytes. A token whose first word
      // is 8 returns to check + 36. A token repeated in the path, as in a loop over slots, gives
      // the same return address each time.
      for (u32 i = 0; i < n; ++i) out.push_back({planted_[first[k] + i], check + 4 * (first[k] + i) + 4});
    }
    return out;
  }
  std::vector<std::pair<u32, u32>> made() const {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls()) out.push_back({c.target, c.lr});
    return out;
  }

 private:
  std::vector<u32> planted_;
};

TEST_F(GmEventCheckSites, EveryCallReturnsAfterItsOwnSite) {
  const u32 L = kLostSteps, W = at::gm_801BC4F4, S = at::Player_GetStocks, P1 = at::Player_GetP1Stock,
            C = at::gmVs_GetSceneController, E = at::gm_8016AEEC, F = at::gm_8016AEFC;
  const u32 entity = 0x80700000;
  // The trailing members have defaults so that most rows can stop at the path. A path holds
  // indices into the case's tokens, not addresses.
  struct Path {
    const char* what;
    std::array<i32, 6> stocks;
    i32 p1;
    bool clock;
    std::vector<u32> path;  // tokens in call order
    std::vector<u32> entities = {}, kinds = {}, kos = {};
    u32 ground = 0;
    u8 flags = 0x02;
    bool stops_after_ending = false;  // the calls up to the first ending only
  };
  struct Case {
    u32 check;
    // The same callee may be listed twice, as Player_GetStocks is for slots 2 and 1 in
    // gm_801BD93C. Those are separate call sites, and only the return address can tell them apart.
    std::vector<u32> tokens;
    std::vector<Path> paths;
  } cases[] = {
      {at::gm_801BCAF0,
       {S, at::Player_GetEntity, at::ftLib_GetKind, at::Player_SetStocks, at::gm_8016F00C, W, P1, L, C, E, F, L},
       {{"both kind 7", {1, 0, 0}, 1, false, {0, 1, 2, 0, 1, 2, 5}, {entity, entity}, {7, 7}},
        {"revived, player out", {1, 0, 1}, 0, false, {0, 1, 2, 3, 4, 0, 6, 7}, {entity}, {8}},
        {"time", {1, 1, 1}, 1, true, {0, 0, 6, 8, 9, 10, 11}}}},
      {at::gm_801BD164,
       {S, at::Player_GetKOsByPlayerIndex, at::Player_GetKOsByPlayerIndex, W, L, P1, L, C, E, F, L},
       {{"slot 2 out, won", {1, 1, 0}, 1, false, {0, 1, 2, 3}, {}, {}, {1, 2}, 0, 0x02, true},
        {"slot 2 out, lost", {1, 1, 0}, 1, false, {0, 1, 2, 4}, {}, {}, {2, 2}, 0, 0x02, true},
        {"player out", {1, 1, 1}, 0, false, {0, 5, 6}},
        {"time", {1, 1, 1}, 1, true, {0, 5, 7, 8, 9, 10}}}},
      {at::gm_801BD30C,
       {S, L, P1, L, C, E, F, W},
       {{"slot 1 out", {1, 0}, 1, true, {0, 1}},
        {"player out", {1, 1}, 0, true, {0, 2, 3}},
        {"time", {1, 1}, 1, true, {0, 2, 4, 5, 6, 7}}}},
      {at::gm_801BD658,
       {at::Player_GetPlayerSlotType, S, at::gm_80169384, W, at::ifStock_802FA2D0, P1, L, C, E, F, L},
       {{"all out", {1, 0, 0, 0, 0, 0}, 0, true, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 3, 4}},
        {"all out, extra count 0", {1, 0, 0, 0, 0, 0}, 0, true, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 4},
         {}, {}, {}, 0, 0x12},
        {"player out", {1, 0, 2, 0, 0, 0}, 0, true, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 5, 6}},
        {"time", {1, 0, 2, 0, 0, 0}, 1, true, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 5, 7, 8, 9, 10}}}},
      {at::gm_801BD7FC,
       {S, W, P1, L, C, E, F, L},
       {{"slot 1 out", {1, 0}, 0, true, {0, 1}},
        {"player out", {1, 1}, 0, true, {0, 2, 3}},
        {"time", {1, 1}, 1, true, {0, 2, 4, 5, 6, 7}}}},
      {at::gm_801BD93C,
       {S, W, S, L, P1, L, C, E, F, L},
       {{"slot 2 out", {1, 0, 0}, 0, true, {0, 1}},
        {"slot 1 out", {1, 0, 1}, 0, true, {0, 2, 3}},
        {"player out", {1, 1, 1}, 0, true, {0, 2, 4, 5}},
        {"time", {1, 1, 1}, 1, true, {0, 2, 4, 6, 7, 8, 9}}}},
      {at::gm_801BDC08,
       {at::Ground_801C1D84, W, P1, L, C, E, F, L},
       {{"ground", {}, 0, true, {0, 1}, {}, {}, {}, 2},
        {"player out", {}, 0, true, {0, 2, 3}},
        {"time", {}, 1, true, {0, 2, 4, 5, 6, 7}}}},
      {at::gm_801BDD44,
       {S, S, P1, L, C, E, F, L, W},
       {{"slot 2 up, player out", {1, 1, 1, 0}, 0, true, {0, 2, 3}},
        {"slot 3 up, time", {1, 1, 0, 1}, 1, true, {0, 1, 2, 4, 5, 6, 7}},
        {"both out", {1, 1, 0, 0}, 0, true, {0, 1, 8}}}},
  };
  for (const Case& c : cases) {
    const std::vector<u32> first = plant(c.check, c.tokens);
    for (const Path& p : c.paths) {
      stocks = p.stocks;
      r3[P1] = u32(p.p1);
      clock(p.clock);
      // The answer sequences are replaced for every path, including by empty ones, so answers
      // unused by one path do not leak into the next.
      r3_seq[at::Player_GetEntity] = p.entities;
      r3_seq[at::ftLib_GetKind] = p.kinds;
      r3_seq[at::Player_GetKOsByPlayerIndex] = p.kos;
      r3[at::Ground_801C1D84] = p.ground;
      f.set_u8(kData + 0x0B, p.flags);
      f.clear_calls();
      run(c.check, {kGobj});
      const auto want = expected(c.check, first, c.tokens, p.path);
      auto got = made();
      // Extra calls are cut off only on the marked paths, which therefore say nothing about what
      // follows the ending. A missing call still fails, as the list is never lengthened.
      if (p.stops_after_ending && got.size() > want.size()) got.resize(want.size());
      EXPECT_EQ(got, want) << std::hex << c.check << " " << p.what;
    }
  }
}

// The asleep check, its call sites planted as the guest code has them.
struct GmEventAsleep : GmEventChecks {
  // The won ending is not stubbed in this fixture, so decide can recognise it by its own first
  // call.
  GmEventAsleep() {
    plant_calls(f, at::gm_801BD46C,
                {at::Player_GetEntityAtIndex, at::ftLib_IsSleeping_8008731C, at::gm_801BC4F4, at::Player_GetStocks,
                 at::Player_GetP1Stock, at::gmVs_GetSceneController, at::gm_8016AEEC, at::gm_8016AEFC,
                 at::lbAudioAx_80028B90, at::gm_SetGameSpeed, at::gm_8016B33C, at::gm_8016B364, at::gm_8016B378,
                 at::gm_8016B328, at::TUL_GObjFree});
    // 0x3F800000 is 1.0 in single precision, the speed that decide expects gm_SetGameSpeed to
    // receive on a loss.
    f.set_u32(0x804DAC78, 0x3F800000);
  }
};

TEST_F(GmEventAsleep, PathsToTheEndings) {
  const u32 sleeper = 0x81000000;
  // Sleep is tested before anything else: with both opponents asleep the event is won although
  // every opposing stock and the player's are 0 and the time is up. Any nonzero answer counts as
  // asleep, 0x80000000 included. Otherwise slot 1, slot 2, the player and the time are tested in
  // turn, and each of them loses.
  struct Case {
    const char* what;
    std::vector<u32> entities, asleep;
    std::array<i32, 6> stocks;
    i32 p1;
    bool clock;
    Outcome outcome;
    std::vector<u32> stock_slots;
  } cases[] = {
      {"both asleep", {sleeper, sleeper}, {1, 0x80000000}, {1, 0, 0}, 0, true, kWon, {}},
      {"one awake", {sleeper, sleeper}, {1, 0}, {1, 1, 1}, 1, false, kNone, {1, 2}},
      {"slot 1 out", {sleeper, sleeper}, {0, 0}, {1, 0, 1}, 1, true, kLost, {1}},
      {"slot 2 out", {sleeper, sleeper}, {0, 0}, {1, 1, -1}, 1, true, kLost, {1, 2}},
      {"player out", {sleeper, sleeper}, {0, 0}, {1, 1, 1}, 0, true, kLost, {1, 2}},
      {"time", {sleeper, sleeper}, {0, 0}, {1, 1, 1}, 1, true, kLost, {1, 2}},
  };
  for (const Case& c : cases) {
    r3_seq[at::Player_GetEntityAtIndex] = c.entities;
    r3_seq[at::ftLib_IsSleeping_8008731C] = c.asleep;
    stocks = c.stocks;
    r3[at::Player_GetP1Stock] = u32(c.p1);
    clock(c.clock);
    const auto [before, outcome] = decide(at::gm_801BD46C);
    EXPECT_EQ(outcome, c.outcome) << c.what;
    const auto entity = calls(at::Player_GetEntityAtIndex);
    ASSERT_EQ(entity.size(), 2u);
    EXPECT_EQ(entity[0].arg(3), 1u);
    EXPECT_EQ(entity[0].arg(4), 1u);
    EXPECT_EQ(entity[1].arg(3), 2u);
    EXPECT_EQ(entity[1].arg(4), 1u);
    EXPECT_EQ(calls(at::ftLib_IsSleeping_8008731C)[0].arg(3), sleeper);
    std::vector<u32> slots;
    for (const auto& s : calls(at::Player_GetStocks)) slots.push_back(s.arg(3));
    EXPECT_EQ(slots, c.stock_slots) << c.what;
    EXPECT_EQ(entity[0].sp, testing::kStackTop - 88);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(GmEventAsleep, SlotWithoutEntityTakesTheCallersR30) {
  const u32 sleeper = 0x81000000;
  struct Case {
    u32 r30;
    bool won;
  } cases[] = {{5, true}, {0x80000000, true}, {0, false}};
  for (const Case& c : cases) {
    r3_seq[at::Player_GetEntityAtIndex] = {0, sleeper};
    r3_seq[at::ftLib_IsSleeping_8008731C] = {1};
    clock(false);
    // Set before the run because slot 1 has no entity and so gets no sleep query. The incoming
    // register value then takes the place of its answer, and any nonzero value counts as asleep.
    f.cpu().regs.gpr[30] = c.r30;
    const auto [before, outcome] = decide(at::gm_801BD46C);
    EXPECT_EQ(outcome, c.won ? kWon : kNone) << c.r30;
    EXPECT_EQ(calls(at::ftLib_IsSleeping_8008731C).size(), 1u);
    // r30 belongs to the caller in the PowerPC calling convention, so the check must restore it on
    // return.
    EXPECT_EQ(f.cpu().regs.gpr[30], c.r30);
  }
}

TEST_F(GmEventAsleep, LostEndingClearsOnlyTheWonFlag) {
  r3_seq[at::Player_GetEntityAtIndex] = {0x81000000, 0x81000000};
  r3_seq[at::ftLib_IsSleeping_8008731C] = {0, 0};
  // With every bit set, the loss must remove 0x40 and nothing else, giving 0xBF. Bit 0x80 is also
  // on, which switches the time-up test off, so the loss is brought about by the player's stock of
  // 0.
  f.set_u8(kData + 0x0B, 0xFF);
  r3[at::Player_GetP1Stock] = 0;
  const auto [before, outcome] = decide(at::gm_801BD46C);
  EXPECT_EQ(outcome, kLost);
  EXPECT_EQ(data8(0x0B), 0xBF);
}

}  // namespace
}  // namespace korv::game::gm_event_checks_test
