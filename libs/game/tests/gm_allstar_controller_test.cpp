// The all-star mode controller: the order of its stores, the back-out and
// wrap-around paths of character select, the shuffle's copies, the result
// byte and run end of a stage match, and the folded leave-the-mode entry.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gm_allstar_fixture.h"

namespace korv::game::gm_allstar_controller_cases {
namespace {

using namespace gm_allstar_fixture;  // NOLINT: the fixture's names

// Checks the all-star handlers store by store and call by call: which address is written first,
// how wide each store is and in what order the outside calls come. A call returns its write log,
// stores_in or a local filter cuts it to the memory of interest, and the result is compared with a
// list built by text(). Case tables cover byte wrap, sign extension and nonzero words other than
// 1. Call records pile up in the fixture, so loops that inspect calls clear them first; at(0)
// would otherwise return an earlier case's call.
constexpr u32 kSetPending = 0x801A42E8;
constexpr u32 kNewPending = 0x801A42D4;
constexpr u32 kLeaveMode = 0x801B607C;

struct AllStarControllerCases : ::testing::Test, AllStarFixture {
  // The stores of a log that fall in [lo, hi), as "ADDR: BYTES".
  static std::vector<std::string> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
    mem::WriteLog kept;
    // An entry is chosen by its start address and the log's order is kept, so the result can be
    // compared as a sequence.
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) kept.push_back(e);
    return testing::store_texts(kept);
  }
  mem::WriteLog run_logged(u32 addr, u32 r3 = kEntry) {
    f.cpu().regs.gpr[3] = r3;
    return f.call(addr);
  }
  // Gives the same form as store_texts, so the number of digits also fixes the store width: "0000"
  // is one halfword, not two bytes.
  static std::string text(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }
};

// Offset 2 is written before offset 1, which a check of the final bytes cannot show. The texts are
// hex: 21 is the empty kind 33, and 78 is 120.
TEST_F(AllStarControllerCases, OnInitWritesTheSelectionInItsOrder) {
  f.set_bytes(kSaved, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  f.cpu().regs.gpr[3] = 0;
  const auto log = f.call(kOnInit);
  EXPECT_EQ(stores_in(log, kSaved, kSaved + 6),
            (std::vector<std::string>{text(kSaved + 0, "21"), text(kSaved + 2, "00"), text(kSaved + 1, "01"),
                                      text(kSaved + 3, "00"), text(kSaved + 4, "78"), text(kSaved + 5, "00")}));
}

TEST_F(AllStarControllerCases, OnLoadDrawsEachStageKindThenShufflesThroughTheFrameTemporary) {
  for (u32 k = 0; k < 25; ++k) set_opponent(k, u8(0x10 + k), u8(0x90 + k), 0xEE, u8(0xA0 + k));
  // Stage kinds: the first choice for even entries, the second for odd ones.
  for (u32 i = 0; i < 25; ++i) randi.push_back(i & 1);
  // Shuffle draws: j = 0 swaps with 0 + 3, then every entry onto itself.
  randi.push_back(3);
  f.cpu().regs.gpr[3] = 0;
  const auto log = f.call(kOnLoad);

  std::vector<u32> bounds;
  for (const auto& c : f.calls_to(kRandi)) bounds.push_back(c.arg(3));
  std::vector<u32> expected_bounds(25, 2);
  // Draw j has bound 24 - j and its partner is j + r, so j = 0 reaches entries 0 to 23 and j = 22
  // reaches 22 or 23. These 23 draws follow the 25 for the kinds, 48 in all.
  for (u32 j = 0; j < 23; ++j) expected_bounds.push_back(24 - j);
  EXPECT_EQ(bounds, expected_bounds);
  // The draw site comes first in the function, the shuffle's second.
  const auto sites = testing::return_offsets(f, kOnLoad, kRandi);
  ASSERT_EQ(sites.size(), 48u);
  EXPECT_EQ(sites[0], 20u);
  EXPECT_EQ(sites[24], 20u);
  EXPECT_EQ(sites[25], 24u);
  EXPECT_EQ(sites[47], 24u);

  // Every entry keeps the stage kind drawn for it, and moves with it.
  auto entry_text = [](u32 k, u32 chosen) {
    // An entry holds the first choice, the second choice, the drawn kind and a fourth byte that
    // travels along. Entry 3 drew the second choice, so it reads 139393A3.
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", 0x10 + k, 0x90 + k, chosen, 0xA0 + k);
  };
  auto chosen = [](u32 k) { return (k & 1) ? 0x90 + k : 0x10 + k; };
  // The swap temporary sits at sp + 24 in the handler's own frame, so its address is worked out
  // from the stack pointer recorded at a call the handler makes.
  const u32 sp = f.calls_to(kSelection).at(0).sp;
  std::vector<std::string> expected;
  for (u32 k = 0; k < 25; ++k) expected.push_back(text(kOpponents + 4 * k + 2, fmt::format("{:02X}", chosen(k))));
  // j = 0 with r = 3: 0 to the temporary, 3 to 0, the temporary to 3.
  std::vector<std::string> shuffle = {text(sp + 24, entry_text(0, chosen(0))), text(kOpponents, entry_text(3, chosen(3))),
                                      text(kOpponents + 12, entry_text(0, chosen(0)))};
  // An entry drawn onto itself still goes through all three stores, so each j adds the same four
  // bytes three times. Position 3 holds the old entry 0 after the first swap, so j = 3 writes
  // 109010A0.
  for (u32 j = 1; j < 23; ++j) {
    const u32 k = j == 3 ? 0 : j;
    const std::string e = entry_text(k, chosen(k));
    shuffle.push_back(text(sp + 24, e));
    shuffle.push_back(text(kOpponents + 4 * j, e));
    shuffle.push_back(text(kOpponents + 4 * j, e));
  }
  expected.insert(expected.end(), shuffle.begin(), shuffle.end());
  // Both ranges go through one filter because the order between them matters: separate lists would
  // not show that the temporary is written before the entry is overwritten.
  mem::WriteLog table_and_temp;
  for (const auto& e : log)
    if ((e.addr >= kOpponents && e.addr < kOpponents + 100) || (e.addr >= sp + 24 && e.addr < sp + 28))
      table_and_temp.push_back(e);
  EXPECT_EQ(testing::store_texts(table_and_temp), expected);
  EXPECT_EQ(word(kOpponents + 4 * 24), 0x28A828B8u);  // entry 24 never moves (its draw was 0)
}

TEST_F(AllStarControllerCases, OnLoadStoresTheModeRecordInItsOrder) {
  f.cpu().regs.gpr[3] = 0;
  const auto log = f.call(kOnLoad);
  std::vector<std::string> expected;
  for (u32 i = 0; i < 25; ++i) expected.push_back(text(kResults + i, "00"));
  EXPECT_EQ(stores_in(log, kResults, kResults + 25), expected);

  // The order is not by address: the word at + 0x9C is cleared before the byte runs that start at
  // + 0x76. The null in slot 0x58 is a store of its own, not a slot left alone.
  expected = {text(kMode + 0x03, "02"),       text(kMode + 0x48, "8018A160"), text(kMode + 0x4C, "8018A228"),
              text(kMode + 0x50, "8018A290"), text(kMode + 0x54, "8018A25C"), text(kMode + 0x58, "00000000"),
              text(kMode + 0x64, "8018A2C4"), text(kMode + 0x68, "8018A314"), text(kMode + 0x74, "0000"),
              text(kMode + 0x9C, "00000000")};
  for (u32 i = 0x76; i < 0x90; ++i) expected.push_back(text(kMode + i, "21"));
  for (u32 i = 0x90; i < 0x94; ++i) expected.push_back(text(kMode + i, "01"));
  EXPECT_EQ(stores_in(log, kMode, kMode + 0xA0), expected);
  EXPECT_EQ(f.calls_to(kClearFirst).at(0).arg(3), kMode);
  EXPECT_EQ(f.calls_to(kMenuMusic).size(), 1u);
  // The calls come in their order: the set-up before the draws, music and
  // ground last.
  std::vector<u32> order;
  for (const auto& c : f.calls())
    if (c.target != kRandi) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kSelection, kClearFirst, kNoAllies, kHumanSlot, kSetState, kMenuMusic, kGround}));
}

// An exit byte of 2 ends the handler after three calls. The choices are never read, so neither the
// saved selection nor the mode record may show a store.
TEST_F(AllStarControllerCases, BackingOutOfSelectWritesNothing) {
  f.set_bytes(kSaved, {9, 4, 2, 3, 7, 5});
  f.set_u8(kExit + 3, 2);
  const auto log = run_logged(kSelectDecide);
  EXPECT_TRUE(stores_in(log, kMode, kMode + 0xA0).empty());
  EXPECT_TRUE(stores_in(log, kSaved, kSaved + 6).empty());
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kExitData, kSelection, kChangeMode}));
  EXPECT_EQ(f.calls_to(kChangeMode).at(0).arg(3), 1u);
}

TEST_F(AllStarControllerCases, SelectDecideCopiesTheChoicesInOrderAndStartsTheStage) {
  struct Case {
    u8 start;
    u32 next_scene;
  };
  // The scene index keeps the low 8 bits of stage << 3; the preload gets the byte whole.
  const Case cases[] = {{0, 0}, {12, 96}, {31, 248}, {32, 0}, {0x85, 0x28}, {0xFF, 0xF8}};
  f.set_u32(kMode + 0x54, kTableCostume);
  // Stage 0x85 gives 0x85 << 3 = 0x428, cut to 0x28, and stage 32 gives 256, cut to 0. Saved bytes
  // 0, 2, 3, 1 and 4 land at mode offsets 0, 1, 2, 5 and 4 in that order, so offset 5 is written
  // before 4.
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_bytes(kSaved, {0x85, 4, 0x82, 3, 0x90, c.start});
    f.set_u8(kExit + 3, 0);
    const auto log = run_logged(kSelectDecide);
    EXPECT_EQ(stores_in(log, kMode, kMode + 6),
              (std::vector<std::string>{text(kMode + 0, "85"), text(kMode + 1, "82"), text(kMode + 2, "03"),
                                        text(kMode + 5, "04"), text(kMode + 4, "90")}))
        << int(c.start);
    EXPECT_EQ(f.calls_to(kSetNext).at(0).arg(3), c.next_scene) << int(c.start);
    std::vector<u32> order;
    for (const auto& call : f.calls())
      if (call.target == kCssRead || call.target == kSetNext || call.target == kAfterSelect ||
          call.target == kPreloadScene)
        order.push_back(call.target);
    EXPECT_EQ(order, (std::vector<u32>{kCssRead, kSetNext, kAfterSelect, kPreloadScene})) << int(c.start);
  }
}

TEST_F(AllStarControllerCases, SelectDecideHandsThePreloadTheStartingStage) {
  // Stage 0x85: its stage-table entry lies far past the table; the preload
  // reads it there.
  const u32 s = 0x85;
  // Going back from the scene index would give 0x28 >> 3 = stage 5. The entry for the whole 0x85
  // names opponent 7, whose last two bytes, 0x41 and 0x13, are expected in the preload record
  // widened to words.
  set_stage(s, 7, 1);
  set_opponent(7, 0, 0, 0x41, 0x13);
  f.set_u32(kMode + 0x54, kTableCostume);
  f.set_bytes(kSaved, {2, 1, 0, 0, 0, u8(s)});
  run(kSelectDecide);
  EXPECT_EQ(word(kPreloadRecord + 12), 0x41u);
  EXPECT_EQ(word(kPreloadRecord + 24), 0x13u);
}

TEST_F(AllStarControllerCases, StageMatchResultByteAndRunEnd) {
  struct Case {
    u8 scene;
    u32 won, evaluate;
    u32 stage;  // the stage whose first opponent's byte is written
    u8 result;
    bool books;
  };
  const Case cases[] = {
      {0x00, 0, 1, 0, 1, false},           {0x07, 0x80000000, 1, 0, 2, false}, {0x60, 1, 1, 12, 2, true},
      {0x60, 0, 0, 12, 1, false},          {0x61, 1, 1, 12, 2, false},         {0x67, 1, 1, 12, 2, false},
      {0x68, 0xFFFFFFFF, 1, 13, 2, false}, {0xFF, 0, 1, 31, 1, false},
      {0x60, 1, 2, 12, 2, true},           {0x60, 1, 0x80000000, 12, 2, true},
  };
  // Stage n gets opponent n % 25, so the one byte that may change is known: scene 0xFF is stage
  // 31, and 31 % 25 = 6.
  for (u32 n = 0; n < 32; ++n) set_stage(n, n % 25, 1);
  // Scenes 0x60, 0x61 and 0x67 are all stage 12, but just 0x60 books the run end. The win word and
  // the evaluate answer count as true for nonzero values such as 0x80000000 or 2.
  for (const Case& c : cases) {
    f.clear_calls();
    for (u32 i = 0; i < 25; ++i) f.set_u8(kResults + i, 0);
    f.set_u8(kEntry, c.scene);
    f.set_u32(kExit + 8, c.won);
    evaluate = c.evaluate;
    run(kMatchDecide);
    for (u32 i = 0; i < 25; ++i)
      EXPECT_EQ(byte(kResults + i), i == c.stage % 25 ? c.result : 0) << int(c.scene) << " " << i;
    EXPECT_EQ(f.calls_to(kBook).size(), c.books ? 1u : 0u) << int(c.scene);
    EXPECT_EQ(f.calls_to(kSelection).size(), c.books ? 1u : 0u) << int(c.scene);
  }
}

TEST_F(AllStarControllerCases, StageMatchDecideStoresInItsOrder) {
  set_stage(3, 9, 2);
  f.set_u8(kEntry, 0x1D);
  f.set_u32(kExit + 8, 5);
  f.set_u32(kExit + 20, 0x80000001);
  f.set_u16(kExit + 112, 0x8001);
  f.set_u32(kMode + 0x9C, 0x7FFFFFFF);
  // Scene 0x1D is stage 3, so result byte 9 changes. The win word 5 is stored as 2, not as itself,
  // and 0x7FFFFFFF + 0x80000001 wraps the total to 0.
  const auto log = run_logged(kMatchDecide);
  mem::WriteLog kept;
  for (const auto& e : log)
    if ((e.addr >= kMode && e.addr < kMode + 0xA0) || (e.addr >= kResults && e.addr < kResults + 25))
      kept.push_back(e);
  EXPECT_EQ(testing::store_texts(kept), (std::vector<std::string>{text(kResults + 9, "02"), text(kMode + 0x74, "8001"),
                                                                   text(kMode + 0x9C, "00000000")}));
  // The bookkeeping comes after the stores.
  const auto ev = f.calls_to(kEvaluate).at(0);
  EXPECT_EQ(ev.arg(3), kExit);
}

TEST_F(AllStarControllerCases, InterludeDecideIgnoresTheBookkeepingResult) {
  f.set_u16(kExit + 112, 0xFEDC);
  // In the match handler a won scene 0x60 can book the run end; the interlude makes the same two
  // calls whatever evaluate answers.
  f.set_u8(kEntry, 0x60);
  for (const u32 r : {0u, 1u}) {
    f.clear_calls();
    evaluate = r;
    run(kInterludeDecide);
    EXPECT_EQ(rt::read16(f.cpu(), kMode + 0x74), 0xFEDCu);
    std::vector<u32> order;
    for (const auto& c : f.calls()) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kExitData, kEvaluate})) << r;
    const auto ev = f.calls_to(kEvaluate).at(0);
    EXPECT_EQ(ev.arg(4), kMode);
    EXPECT_EQ(ev.arg(5), 105u);
  }
}

TEST_F(AllStarControllerCases, ContinueClearsTheCarryOnlyWhenThePlayerGoesOn) {
  // The whole word is tested: 0x100 has a zero low byte and still clears the carry.
  const std::pair<u32, u32> cases[] = {{0, 0x5A5A}, {1, 0}, {0x80000000, 0}, {0x100, 0}};
  for (const auto& [go_on, carry] : cases) {
    f.set_u16(kMode + 0x74, 0x5A5A);
    f.set_u32(kExit + 12, go_on);
    // The continue call may itself write the exit data; the check reads it afterwards.
    const auto log = run_logged(kContinueDecide);
    EXPECT_EQ(rt::read16(f.cpu(), kMode + 0x74), carry) << go_on;
    EXPECT_EQ(stores_in(log, kMode, kMode + 0xA0).size(), go_on ? 1u : 0u) << go_on;
  }
  // The continue scene's word is read after the continue call.
  f.set_u16(kMode + 0x74, 0x5A5A);
  f.set_u32(kExit + 12, 0);
  // The word is 0 before the call and 1 after it, so a handler that read it early would keep
  // 0x5A5A.
  f.stub(kContinue, [](rt::Cpu& c) { rt::write32(c, kExit + 12, 1); });
  run(kContinueDecide);
  EXPECT_EQ(rt::read16(f.cpu(), kMode + 0x74), 0u);
}

TEST_F(AllStarControllerCases, SelectPrepExtendsOnlyTheFirstThreeChoices) {
  struct Case {
    std::array<u8, 6> saved;
    u8 port;
    std::array<u32, 6> args;  // r5 .. r10
  };
  // Saved bytes 0 to 2 are sign-extended, so 0x80 becomes 0xFFFFFF80 while 0x7F stays. Bytes 4 and
  // 3 and the port are zero-extended, so 0x90 stays 0x90. Saved byte 5 is not handed over: the 9
  // of the second case appears in no argument.
  const Case cases[] = {
      {{0x21, 1, 0, 0, 120, 0}, 0, {0x21, 1, 0, 120, 0, 0}},
      {{0x7F, 0x80, 0xFF, 0x84, 0x90, 9}, 0x83, {0x7F, 0xFFFFFF80u, 0xFFFFFFFFu, 0x90, 0x84, 0x83}},
      {{0x80, 0x7F, 0x01, 0xFF, 0xFF, 0}, 0xFF, {0xFFFFFF80u, 0x7F, 0x01, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    for (u32 i = 0; i < 6; ++i) f.set_u8(kSaved + i, c.saved[i]);
    f.set_u8(kMode + 3, c.port);
    run(kSelectPrep);
    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    EXPECT_EQ(order, (std::vector<u32>{kEnterData, kSelection, kCssSetUp, kPreloadSetUp}));
    const auto set_up = f.calls_to(kCssSetUp).at(0);
    EXPECT_EQ(set_up.arg(3), kEnter);
    EXPECT_EQ(set_up.arg(4), 13u);
    for (u32 r = 5; r <= 10; ++r) EXPECT_EQ(set_up.arg(r), c.args[r - 5]) << r;
  }
}

TEST_F(AllStarControllerCases, ContinueEnterAndInterludeFlash) {
  run(kContinueEnter, 0x80655000);
  EXPECT_EQ(f.calls_to(kEnterData).at(0).arg(3), 0x80655000u);
  const auto prep = f.calls_to(kContinuePrep).at(0);
  EXPECT_EQ(prep.arg(3), kEnter);
  EXPECT_EQ(prep.arg(4), kMode);
  EXPECT_EQ(prep.arg(5), 2u);
  EXPECT_EQ(testing::return_offsets(f, kContinueEnter, kContinuePrep), (std::vector<u32>{8}));
  f.clear_calls();
  run(kInterludeFlash, 0xFFFFFFFF);  // r3 is not read
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, kFlash);
  EXPECT_EQ(f.calls()[0].arg(3), 120u);
  EXPECT_EQ(testing::return_offsets(f, kInterludeFlash, kFlash), (std::vector<u32>{4}));
}

TEST_F(AllStarControllerCases, LeaveTheModeEntryAsksForMajorModeOne) {
  f.stub(kSetPending);
  f.stub(kNewPending);
  plant_calls(f, kLeaveMode, {kSetPending, kNewPending});
  f.cpu().regs.gpr[3] = 0xDEADBEEF;  // not read
  // The first call must get 1 although r3 comes in as 0xDEADBEEF, and the second call must follow
  // it.
  run(kLeaveMode, 0xDEADBEEF);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kSetPending);
  EXPECT_EQ(f.calls()[0].arg(3), 1u);
  EXPECT_EQ(f.calls()[1].target, kNewPending);
}

}  // namespace
}  // namespace korv::game::gm_allstar_controller_cases
