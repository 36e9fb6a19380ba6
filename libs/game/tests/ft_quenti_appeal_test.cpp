// Quenti's special appeal on the port fixture: each test of the input check
// in turn and where it stops, the six slots' counters, the statistics call's
// slot and flag, the used check's exact 0 or 1, the entry's row by the facing
// (exactly +1.0 only) and its stores, the steps through the state table with
// the increment before the comparison, the script flag starting the stage
// part by kind, and the cancel.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ft_quenti_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_appeal_test {
namespace {

using ft_quenti_test::QuentiFixture;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The first two lines are the routines under test; the rest are callees that the tests answer,
// replace or look for in the call log.
constexpr u32 kCheckIfUsed = 0x800E5970, kCheckInput = 0x800E59BC, kEnter = 0x800E5A90, kAnim = 0x800E5B18;
constexpr u32 kIasa = 0x800E5C38, kPhys = 0x800E5C3C, kColl = 0x800E5C5C, kOnTakeDamage = 0x800E5C7C;
constexpr u32 kStats = 0x800361D4, kCounter = 0x800386D8, kRecord = 0x80040120;
constexpr u32 kOnStage = 0x801E2CE8, kStageUsed = 0x801E2D14, kStartQuenti = 0x801E2B80, kStartPirrow = 0x801E2C34;
constexpr u32 kCancel = 0x801E2AF4, kFrames = 0x8006F238, kIdle = 0x8008A324, kFriction = 0x80084F3C;
constexpr u32 kGroundColl = 0x80084280, kChange = ft_state_test::kChangeMotionState;
constexpr u32 kTable = 0x803C7DD0;
// One row per facing, one column per step. Four entries carry bits above the low 16, so a state
// number cut to a halfword on its way from the table to the state change would not match.
constexpr u32 kIds[2][3] = {{0x00000171, 0x80000172, 0x00010173}, {0x0000017A, 0xFFFF017B, 0x0100017C}};

// Fills the state table and models the six slots: kStats turns a slot number into a record
// address, and kCounter turns that address back into the slot to look up its counter. A test
// therefore only sets counters[] to decide which slots count as used.
struct QuentiAppealS : QuentiFixture {
  QuentiAppealS() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentiappeals") {
    // Rows are 12 bytes apart and steps 4, so row 1, step 2 lies at offset 20.
    for (u32 r = 0; r < 2; ++r)
      for (u32 c = 0; c < 3; ++c) f.set_u32(kTable + 12 * r + 4 * c, kIds[r][c]);
    // The slot records: record i answers its counter through the stand-in.
    stand_in(kStats, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000 + 0x100 * c.regs.gpr[3]; });
    stand_in(kCounter, [this](rt::Cpu& c) {
      // For example, record 0x80700200 gives slot 2. A slot above 5 answers 0x80, so reading past
      // the six slots looks like a used one and does not index outside the array.
      const u32 slot = (c.regs.gpr[3] - 0x80700000) / 0x100;
      c.regs.gpr[3] = slot < 6 ? counters[slot] : 0x80;
    });
  }
  u32 counters[6] = {};
};

// One row of the input check. Apart from the accepted cases, each row breaks a single condition,
// so a refusal can be traced to that test.
struct InputCase {
  const char* what;
  u32 kind, on_stage, held;
  u8 input_frames;
  int busy_slot;  // a slot whose counter is not 0, or -1
  bool started;
};

// Beyond the answer itself, the number of calls made shows where the check stopped.
TEST_F(QuentiAppealS, InputCheckStopsAtTheFirstFailedTest) {
  // The accepted second row pins down two details: any nonzero stage answer counts, even with only
  // the top bit set, and every held button but 0x04 is allowed. The input frame must be exactly 1,
  // and the kind is compared as a full word, so 0x116 is not taken for 22 (0x16).
  const InputCase cases[] = {
      {"Quenti", 1, 1, 0, 1, -1, true},
      {"Pirrow", 22, 0x80000000, 0xFFFFFFFB, 1, -1, true},
      {"another kind", 2, 1, 0, 1, -1, false},
      {"a kind with Pirrow's low byte", 0x116, 1, 0, 1, -1, false},
      {"not the stage", 1, 0, 0, 1, -1, false},
      {"button 0x04 held", 1, 1, 0x04, 1, -1, false},
      {"input frame 0", 1, 1, 0, 0, -1, false},
      {"input frame 2", 1, 1, 0, 2, -1, false},
      {"input frame 0x81", 1, 1, 0, 0x81, -1, false},
      {"input reset", 1, 1, 0, 0xFF, -1, false},
      {"slot 0 used", 1, 1, 0, 1, 0, false},
      {"slot 3 used", 22, 1, 0, 1, 3, false},
      {"slot 5 used", 1, 1, 0, 1, 5, false},
  };
  for (const InputCase& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(kCheckInput, {{kOnStage}, {kStats}, {kCounter}, {kEnter}, {kRecord}}, {kStats, kCounter, kEnter});
    // The started cases expect a state change, which kEnter makes, so its own call site has to be
    // laid out as well.
    sites(kEnter, {{kChange}});
    answer(kOnStage, k.on_stage);
    // The counters belong to the fixture and outlast a case, so a busy slot from the row before
    // must be reset.
    for (u32& c : counters) c = 0;
    if (k.busy_slot >= 0) counters[k.busy_slot] = 0x80;
    set_word(0x4, k.kind);
    set_word(0x65C, k.held);
    f.set_u8(kFighter + 0x682, k.input_frames);
    // A byte with its top bit set: kRecord must receive 0x85, which a sign extension would turn
    // into 0xFFFFFF85.
    f.set_u8(kFighter + 0xC, 0x85);
    f.set_u8(kFighter + 0x221F, 0xF7);  // every bit but 0x08
    run(kCheckInput);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.started ? 1u : 0u);
    const bool kind_ok = k.kind == 1 || k.kind == 22;
    // The kind is tested first, so for any other kind the stage is never asked.
    EXPECT_EQ(f.calls_to(kOnStage).size(), kind_ok ? 1u : 0u);
    const bool reaches_slots = kind_ok && k.on_stage && !(k.held & 4) && k.input_frames == 1;
    const auto stats = f.calls_to(kStats);
    // The loop ends at the first slot with a nonzero counter, that one included: slot 3 busy means
    // slots 0 to 3 are asked, four queries. With all counters at 0 it asks all six.
    const u32 slots = !reaches_slots ? 0 : k.busy_slot >= 0 ? u32(k.busy_slot) + 1 : 6;
    ASSERT_EQ(stats.size(), slots);
    ASSERT_EQ(f.calls_to(kCounter).size(), slots);
    for (u32 i = 0; i < slots; ++i) {
      EXPECT_EQ(stats[i].arg(3), i);
      EXPECT_EQ(f.calls_to(kCounter)[i].arg(3), 0x80700000 + 0x100 * i);
      EXPECT_EQ(f.calls_to(kCounter)[i].arg(4), 114u);
    }
    const auto records = f.calls_to(kRecord);
    ASSERT_EQ(records.size(), k.started ? 1u : 0u);
    EXPECT_EQ(state_changes().size(), k.started ? 1u : 0u);
    if (k.started) {
      EXPECT_EQ(records[0].arg(3), 0x85u);
      EXPECT_EQ(records[0].arg(4), 0u);
      // The entry runs before the statistics call.
      EXPECT_EQ(f.calls().back().target, kRecord);
    }
  }
}

TEST_F(QuentiAppealS, TheStatisticsFlagIsBit08AsZeroOrOne) {
  // The three bytes are the bit alone, the bit among others, and everything except it. The
  // argument must come out as 1, not as the masked 0x08.
  for (const auto& [bits, expected] : {std::pair{u8(0x08), 1u}, {u8(0xFF), 1u}, {u8(0xF7), 0u}}) {
    f.clear_calls();
    sites(kCheckInput, {{kOnStage}, {kStats}, {kCounter}, {kEnter}, {kRecord}}, {kStats, kCounter, kEnter});
    sites(kEnter, {{kChange}});
    answer(kOnStage, 1);
    f.set_u8(kFighter + 0x682, 1);
    f.set_u8(kFighter + 0x221F, bits);
    run(kCheckInput);
    ASSERT_EQ(f.calls_to(kRecord).size(), 1u);
    EXPECT_EQ(f.calls_to(kRecord)[0].arg(4), expected) << int(bits);
  }
}

TEST_F(QuentiAppealS, UsedCheckAnswersExactlyZeroOrOne) {
  struct Case {
    u32 counter, stage;
    u32 expected;
    bool asks_stage;
  };
  // A counter of 0 settles the answer without asking the stage. A counter with only the top bit
  // set still counts as used, and the stage's 0x100 must be turned into 1, since a caller that
  // looked at the low byte alone would see 0.
  for (const Case& k : {Case{0, 1, 0, false}, Case{1, 0, 0, true}, Case{0x80000000, 0x100, 1, true}}) {
    SCOPED_TRACE(k.counter);
    f.clear_calls();
    sites(kCheckIfUsed, {{kStats}, {kCounter}, {kStageUsed}}, {kStats, kCounter});
    answer(kStageUsed, k.stage);
    for (u32& c : counters) c = 0;
    // Only the fighter's own slot gets the counter; asking for another slot would find 0 and
    // answer wrongly.
    counters[5] = k.counter;
    f.set_u8(kFighter + 0xC, 5);
    // This check takes the fighter record itself as its argument, not the GObj.
    run(kCheckIfUsed, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.expected);
    ASSERT_EQ(f.calls_to(kStats).size(), 1u);
    EXPECT_EQ(f.calls_to(kStats)[0].arg(3), 5u);
    EXPECT_EQ(f.calls_to(kCounter)[0].arg(4), 114u);
    EXPECT_EQ(f.calls_to(kStageUsed).size(), k.asks_stage ? 1u : 0u);
  }
}

TEST_F(QuentiAppealS, EntryTakesRowZeroOnlyForAFacingOfExactlyOne) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // 0.99999994 is the nearest float below 1.0, and NaN compares unequal to everything, so both
  // fall to row 1 along with -1.0 and -0.0.
  for (const auto& [facing, row] : {std::pair{1.0f, 0u}, {-1.0f, 1u}, {0.99999994f, 1u}, {nan, 1u}, {-0.0f, 1u}}) {
    SCOPED_TRACE(facing);
    f.clear_calls();
    sites(kEnter, {{kChange}});
    set_field(0x2C, facing);
    // These three words hold leftovers that the entry has to overwrite: the step, the row and the
    // script flags.
    set_word(0x2340, 7);
    set_word(0x2344, 9);
    set_word(0x2210, 0xFFFFFFFF);
    // A stale 5.0 in f1 would turn up in the state change if the entry did not load its own float
    // argument.
    f.cpu().regs.fpr[1] = {5.0, 5.0};
    run(kEnter);
    // The list fixes the order and the values of the stores, and allows no other store to the
    // fighter: step first, then row, then flags.
    EXPECT_EQ(fighter_stores(),
              (std::vector<std::string>{"80612344: 00000000", row ? "80612340: 00000001" : "80612340: 00000000",
                                        "80612210: 00000000"}));
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, kIds[row][0]);
    EXPECT_EQ(changes[0].flags, 0u);
    EXPECT_EQ(changes[0].frame, 0.0);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].partner, 0u);
  }
}

TEST_F(QuentiAppealS, AnimStepsThroughTheTableAndLeavesAfterTheThird) {
  struct Case {
    u32 row, step;
    bool ended;
  };
  // The step goes up before it is compared with 3. From step 1 it becomes 2 and picks the third
  // column; from step 2 it becomes 3, which leaves for idle without reading the table.
  for (const Case& k : {Case{0, 0, true}, Case{1, 1, true}, Case{1, 2, true}, Case{0, 2, false}}) {
    SCOPED_TRACE(::testing::Message() << k.row << " " << k.step << " " << k.ended);
    f.clear_calls();
    sites(kAnim, {{kStartPirrow}, {kStartQuenti}, {kFrames}, {kChange}, {kIdle}});
    answer(kFrames, k.ended ? 0 : 1);
    set_word(0x2340, k.row);
    set_word(0x2344, k.step);
    // Every bit but 0x10, the start signal. The byte must come back unchanged and no stage part
    // may be asked to start.
    f.set_u8(kFighter + 0x2210, 0xEF);  // no start signal
    run(kAnim);
    EXPECT_TRUE(f.calls_to(kStartPirrow).empty());
    EXPECT_TRUE(f.calls_to(kStartQuenti).empty());
    EXPECT_EQ(byte(0x2210), 0xEF);
    ASSERT_EQ(f.calls_to(kFrames).size(), 1u);
    EXPECT_EQ(f.calls_to(kFrames)[0].arg(3), kGObj);
    if (!k.ended) {
      EXPECT_EQ(word(0x2344), k.step);
      EXPECT_EQ(f.calls().size(), 1u);
      // With frames left, the step stays as it was and the query is the only call.
      continue;
    }
    EXPECT_EQ(word(0x2344), k.step + 1);
    if (k.step + 1 < 3) {
      ASSERT_EQ(state_changes().size(), 1u);
      EXPECT_EQ(state_changes()[0].state, kIds[k.row][k.step + 1]);
      EXPECT_EQ(state_changes()[0].flags, 0u);
      EXPECT_EQ(state_changes()[0].rate, 1.0);
      EXPECT_TRUE(f.calls_to(kIdle).empty());
    } else {
      EXPECT_TRUE(state_changes().empty());
      ASSERT_EQ(f.calls_to(kIdle).size(), 1u);
      EXPECT_EQ(f.calls_to(kIdle)[0].arg(3), kGObj);
    }
  }
}

TEST_F(QuentiAppealS, ScriptFlagStartsTheStagePartByKind) {
  struct Case {
    const char* what;
    u32 kind, started;
    bool asks_quenti, asks_pirrow, installs;
  };
  // The hook is installed only when the stage part reports that it started, and any nonzero answer
  // counts, as the 0x100 row shows.
  const Case cases[] = {
      {"Quenti started", 1, 1, true, false, true},      {"Quenti not started", 1, 0, true, false, false},
      {"Pirrow started", 22, 0x100, false, true, true}, {"Pirrow not started", 22, 0, false, true, false},
      {"another kind", 0, 1, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    sites(kAnim, {{kStartPirrow}, {kStartQuenti}, {kFrames}, {kChange}, {kIdle}});
    // A frame left keeps the step change out of this test, so kFrames is the last call and the
    // signal must have been handled before it.
    answer(kFrames, 1);
    answer(kStartQuenti, k.started);
    answer(kStartPirrow, k.started);
    set_word(0x4, k.kind);
    // A recognisable value in the slot, to tell a hook left alone from one that was cleared.
    set_word(0x21E0, 0x80123456);
    f.set_u8(kFighter + 0x2210, 0x9B);  // the signal and other bits
    run(kAnim);
    // Only bit 0x10 is removed, 0x9B to 0x8B. It goes even when the start is refused or the kind
    // has no stage part, so the signal is not handled again on the next frame.
    EXPECT_EQ(byte(0x2210), 0x8B);
    EXPECT_EQ(f.calls_to(kStartQuenti).size(), k.asks_quenti ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kStartPirrow).size(), k.asks_pirrow ? 1u : 0u);
    EXPECT_EQ(word(0x21E0), k.installs ? kOnTakeDamage : 0x80123456u);
    EXPECT_EQ(f.calls().back().target, kFrames);
  }
}

TEST_F(QuentiAppealS, CancelStopsTheStagePartThenEmptiesTheSlot) {
  sites(kOnTakeDamage, {{kCancel}});
  set_word(0x21E0, kOnTakeDamage);
  run(kOnTakeDamage);
  ASSERT_EQ(f.calls_to(kCancel).size(), 1u);
  // Laid-out call sites return to successive words after the routine's start, so the first one
  // returns to +4.
  EXPECT_EQ(f.calls_to(kCancel)[0].lr, kOnTakeDamage + 4);
  EXPECT_EQ(word(0x21E0), 0u);
  // The full store list shows that nothing else in the record changes, the row and step included.
  EXPECT_EQ(fighter_stores(), std::vector<std::string>{"806121E0: 00000000"});
}

TEST_F(QuentiAppealS, CommonCallbacksForwardTheGObj) {
  for (const auto& [fn, callee] : {std::pair{kPhys, kFriction}, {kColl, kGroundColl}}) {
    f.clear_calls();
    sites(fn, {{callee}});
    run(fn);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, callee);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].lr, fn + 4);
  }
  // The remaining callback is empty: no call is logged and the row word keeps its value.
  const auto before = word(0x2340);
  run(kIasa);
  EXPECT_EQ(word(0x2340), before);
  EXPECT_TRUE(log.empty());
}

TEST_F(QuentiAppealS, TheStepIsComparedSigned) {
  // Step 0xFFFFFFFE becomes -1, below 3: the state comes from the word before
  // the row.
  sites(kAnim, {{kStartPirrow}, {kStartQuenti}, {kFrames}, {kChange}, {kIdle}});
  answer(kFrames, 0);
  // Index -1 in row 0 reads the word just below the table. An unsigned comparison would see
  // 0xFFFFFFFF as above 3 and go to kIdle instead.
  f.set_u32(kTable - 4, 0x00000199);
  set_word(0x2340, 0);
  set_word(0x2344, 0xFFFFFFFE);
  run(kAnim);
  EXPECT_EQ(word(0x2344), 0xFFFFFFFFu);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 0x199u);
  EXPECT_TRUE(f.calls_to(kIdle).empty());
}

TEST_F(QuentiAppealS, UsedCheckTakesTheSlotByteUnsigned) {
  sites(kCheckIfUsed, {{kStats}, {kCounter}, {kStageUsed}}, {kStats, kCounter});
  answer(kStageUsed, 1);
  f.set_u8(kFighter + 0xC, 0xFF);
  run(kCheckIfUsed, kFighter);
  ASSERT_EQ(f.calls_to(kStats).size(), 1u);
  EXPECT_EQ(f.calls_to(kStats)[0].arg(3), 0xFFu);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

}  // namespace
}  // namespace korv::game::ft_quenti_appeal_test
