// The adventure mode's own callbacks on the port fixture: init and load, the
// selection scene's Prep and Decide, the small bookkeeping callbacks, and the
// Decide callbacks of the stage matches, with every getter and callee a
// stand-in that records its arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_adventure_callbacks_test {
namespace gm_adventure_callbacks {
namespace {

constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kSelection = 0x8015CDD4;
constexpr u32 kHumanSlot = 0x801677F0;
constexpr u32 kAfterSelect = 0x80168F88;
constexpr u32 kMenuMusic = 0x80172174;
constexpr u32 kEnemyColours = 0x8017BEC8;
constexpr u32 kClearFirst = 0x8017C984;
constexpr u32 kSceneEnter = 0x8017C9A8;
constexpr u32 kSceneExit = 0x8017CA38;
constexpr u32 kBook = 0x8017CBAC;
constexpr u32 kEvaluate = 0x8017D7AC;
constexpr u32 kNoAllies = 0x8017DB58;
constexpr u32 kData = 0x8017E424;
constexpr u32 kStageEntry = 0x8017E4C4;
constexpr u32 kEnterData = 0x801A427C;
constexpr u32 kExitData = 0x801A4284;
constexpr u32 kSetState = 0x801A428C;
constexpr u32 kSetNext = 0x801A42A0;
constexpr u32 kNewModePending = 0x801A42D4;
constexpr u32 kPendingMode = 0x801A42E8;
constexpr u32 kChangeMode = 0x801A42F8;
constexpr u32 kSelectScreen = 0x801B06B0;
constexpr u32 kFillSelection = 0x801B0730;
constexpr u32 kGround = 0x801C5A28;

// Entry points of the callbacks under test. They are started through run() or logged() and are not
// stubbed.
constexpr u32 kDecide = 0x801B4170;
constexpr u32 kEnterHook = 0x801B4254;
constexpr u32 kExitHook = 0x801B4294;
constexpr u32 kSelectPrep = 0x801B42E8;
constexpr u32 kSelectDecide = 0x801B4350;
constexpr u32 kToMainMenu = 0x801B4408;
constexpr u32 kKindPrep = 0x801B4430;
constexpr u32 kClockDecide = 0x801B44A0;
constexpr u32 kColourPrep = 0x801B45A4;
constexpr u32 kTimeDecide = 0x801B4684;
constexpr u32 kCountDecide = 0x801B4860;
constexpr u32 kLongDecide = 0x801B4C5C;
constexpr u32 kPlainDecide = 0x801B4FCC;
constexpr u32 kBookIfLate = 0x801B5078;
constexpr u32 kStockDecide = 0x801B50C4;
constexpr u32 kBookNow = 0x801B518C;
constexpr u32 kOnInit = 0x801B51CC;
constexpr u32 kOnLoad = 0x801B5214;

// Stage entries are 16 bytes apart and kClearFlags holds one byte per entry, at index (entry -
// kStages) / 16. Entry kStages + 0x70 therefore owns flag 7.
constexpr u32 kStages = 0x803DE650;
constexpr u32 kClearFlags = 0x80490910;
constexpr u32 kAdventure = 0x80472C30;

// Scratch records in guest memory. kEntry goes in as the r3 argument and the others are what the
// getter stubs return; they lie at least 0x400 bytes apart, so the offsets used here (up to 120)
// can't run from one record into the next.
constexpr u32 kEntry = 0x80650000;
constexpr u32 kEnter = 0x80651000;
constexpr u32 kExit = 0x80652000, kExit2 = 0x80652400;
constexpr u32 kSaved = 0x80653000;
constexpr u32 kData2 = 0x80654000;  // what the data getter gives from its second call on, where a test says so

// A getter that gives `answers` in turn, the last one from then on.
struct Sequence {
  // Must hold at least one value: with an empty vector, size() - 1 in take() would wrap round and
  // index out of bounds.
  std::vector<u32> answers;
  // Keeps its position between calls, so a test that loops over cases has to assign a fresh
  // Sequence to start again from the first answer.
  u32 next = 0;
  // Stops advancing at the end and repeats the last value: {A, B} yields A, B, B, B. A Sequence of
  // one value is thus a constant getter.
  u32 take() { return answers[next < answers.size() ? next++ : answers.size() - 1]; }
};

// Every callee is replaced, so a test steers a callback through the three sequences, `evaluate`
// and the bytes it plants, then checks the recorded calls and the guest memory.
struct AdventureCallbacks : ::testing::Test {
  testing::PortFixture f;
  // The default stage entry is number 2, so a Decide run without its own stage setup marks clear
  // flag 2.
  Sequence data{{kAdventure}}, exits{{kExit}}, stages{{kStages + 16 * 2}};
  // What the result evaluation returns. Zero makes a Decide stop after its evaluation; any other
  // value lets it go on to its tail.
  u32 evaluate = 1;
  AdventureCallbacks() {
    f.register_unit("vantor/gm/gmadventure");
    // The stub captures `this` and asks the sequence at call time, so assigning `data` later in a
    // test takes effect without stubbing again.
    f.stub(kData, [this](rt::Cpu& c) { c.regs.gpr[3] = data.take(); });
    f.stub(kExitData, [this](rt::Cpu& c) { c.regs.gpr[3] = exits.take(); });
    f.stub(kStageEntry, [this](rt::Cpu& c) { c.regs.gpr[3] = stages.take(); });
    f.stub(kSelection, [](rt::Cpu& c) { c.regs.gpr[3] = kSaved; });
    f.stub(kEnterData, [](rt::Cpu& c) { c.regs.gpr[3] = kEnter; });
    f.stub(kEvaluate, [this](rt::Cpu& c) { c.regs.gpr[3] = evaluate; });
    // Wider than a byte on purpose of the check in the load test: the value is stored as one byte,
    // so 0x7C5 must arrive as 0xC5.
    f.stub(kHumanSlot, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7C5; });
    for (const u32 s : {kMemzero, kAfterSelect, kMenuMusic, kClearFirst, kSceneEnter, kSceneExit, kBook, kNoAllies,
                        kSetState, kSetNext, kNewModePending, kPendingMode, kChangeMode, kSelectScreen, kGround})
      f.stub(s);
  }
  // The first argument travels in r3, so it has to be set before the call. Most callbacks take the
  // scene entry there, hence the default.
  void run(u32 addr, u32 r3 = kEntry) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
  // Same as run(), but hands back the guest stores of this one call, for tests that check the
  // order or the width of stores and not just the final bytes.
  mem::WriteLog logged(u32 addr, u32 r3 = kEntry) {
    f.cpu().regs.gpr[3] = r3;
    return f.call(addr);
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Callee addresses in the order they were called since the last clear_calls(). Comparing the
  // whole vector also catches extra and missing calls.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// The stores a log holds in [lo, hi), as (offset from lo, size).
std::vector<std::pair<u32, u32>> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
  // Keeps the log's order. The size is kept as well, so that two byte stores merged into one
  // halfword store would show up as a difference.
  std::vector<std::pair<u32, u32>> out;
  // A store is placed by its first byte: one that starts below lo is left out even if it reaches
  // into the range.
  for (const auto& w : log)
    if (w.addr >= lo && w.addr < hi) out.push_back({w.addr - lo, u32(w.data.size())});
  return out;
}

TEST_F(AdventureCallbacks, OnInitResetsTheSavedSelectionInOrder) {
  // Seven bytes are filled though six are reset; the seventh has to keep 0xEE, which shows that
  // the reset stops at offset 5.
  f.set_bytes(kSaved, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  // The list names the callback's call sites in address order, four bytes apart: the first returns
  // to offset 4, the second to 8, and so on. It describes sites and not calls made, so a branch
  // that isn't taken still has its place in it.
  plant_calls(f, kOnInit, {kSelection});
  const auto log = logged(kOnInit, 0);
  // Offset 2 is written before offset 1, so the expected order is not ascending.
  EXPECT_EQ(stores_in(log, kSaved, kSaved + 8),
            (std::vector<std::pair<u32, u32>>{{0, 1}, {2, 1}, {1, 1}, {3, 1}, {4, 1}, {5, 1}}));
  EXPECT_EQ(std::vector<u8>({byte(kSaved), byte(kSaved + 1), byte(kSaved + 2), byte(kSaved + 3), byte(kSaved + 4),
                             byte(kSaved + 5), byte(kSaved + 6)}),
            (std::vector<u8>{33, 3, 0, 0, 120, 0, 0xEE}));
}

TEST_F(AdventureCallbacks, OnLoadCallsAndStoresInOrder) {
  plant_calls(f, kOnLoad,
              {kData, kSelection, kClearFirst, kMemzero, kNoAllies, kHumanSlot, kSetState, kMenuMusic, kGround});
  // The clearing callees are stand-ins that write nothing: only the port's own stores show.
  for (u32 i = 0; i < 128; ++i) f.set_u8(kAdventure + i, 0xA5);
  // Two bytes more than the 46 flags, so that a loop running too far would overwrite a 0x5A.
  for (u32 i = 0; i < 48; ++i) f.set_u8(kClearFlags + i, 0x5A);
  const auto log = logged(kOnLoad, 0);
  EXPECT_EQ(targets(), (std::vector<u32>{kData, kSelection, kClearFirst, kMemzero, kNoAllies, kHumanSlot, kSetState,
                                         kMenuMusic, kGround}));
  EXPECT_EQ(f.calls_to(kClearFirst)[0].arg(3), kAdventure);
  EXPECT_EQ(f.calls_to(kMemzero)[0].arg(3), kAdventure);
  EXPECT_EQ(f.calls_to(kMemzero)[0].arg(4), 128u);
  // The allies start at offset 36 of the adventure record; the callee gets that address and not
  // the start of the record.
  EXPECT_EQ(f.calls_to(kNoAllies)[0].arg(3), kAdventure + 36);
  EXPECT_EQ(f.calls_to(kSetState)[0].arg(3), 112u);
  // Flag stores are given offsets from 0x10000 up, so that they share one list with the record's
  // own offsets without a clash: flag 0 becomes 0x10000, while record byte 3 stays 3.
  std::vector<std::pair<u32, u32>> expect{{116, 1}};
  for (u32 i = 0; i < 46; ++i) expect.push_back({0x10000 + i, 1});
  expect.push_back({3, 1});
  // The eleven pointer slots are filled in this order, not by rising offset: 100 and 104 come
  // before 88, and 108 and 112 come last.
  for (const u32 slot : {72u, 76u, 80u, 84u, 100u, 104u, 88u, 92u, 96u, 108u, 112u}) expect.push_back({slot, 4});
  // Put the flag stores where they happened: after +116 and before +3.
  std::vector<std::pair<u32, u32>> in_order;
  // One pass over the log tags both ranges, which keeps their stores interleaved as they happened.
  // Two separate calls of stores_in() would lose that order.
  for (const auto& w : log) {
    if (w.addr >= kAdventure && w.addr < kAdventure + 128) in_order.push_back({w.addr - kAdventure, u32(w.data.size())});
    if (w.addr >= kClearFlags && w.addr < kClearFlags + 48)
      in_order.push_back({0x10000 + w.addr - kClearFlags, u32(w.data.size())});
  }
  EXPECT_EQ(in_order, expect);
  EXPECT_EQ(byte(kClearFlags + 46), 0x5A);  // only the 46 flags
  // The low byte of the 0x7C5 that the slot getter returned.
  EXPECT_EQ(byte(kAdventure + 3), 0xC5);
  EXPECT_EQ(byte(kAdventure + 116), 0);
  // Pairs of record offset and the guest function address expected there. Callbacks later call
  // through these slots, so a swapped pair would send a call to the wrong accessor.
  const u32 slots[][2] = {{72, 0x8017E500}, {76, 0x8017E5C8},  {80, 0x8017E630},  {84, 0x8017E5FC},
                          {88, 0x8017E704}, {92, 0x8017E76C},  {96, 0x8017E738},  {100, 0x8017E528},
                          {104, 0x8017E578}, {108, 0x8017E664}, {112, 0x8017E6B4}};
  for (const auto& [slot, fn] : slots) EXPECT_EQ(word(kAdventure + slot), fn) << slot;
}

TEST_F(AdventureCallbacks, SelectionPrepHandsTheSavedChoice) {
  plant_calls(f, kSelectPrep, {kEnterData, kSelection, kData, kSelectScreen});
  // The high bits are set to tell signed from unsigned loads: bytes 0 and 2 arrive sign-extended
  // (0x85 as 0xFFFFFF85), bytes 3 and 4 zero-extended (0x92 as 0x92).
  f.set_bytes(kSaved, {0x85, 0x03, 0xF1, 0x92, 0xA4, 7});
  f.set_u8(kAdventure + 3, 0xC2);
  run(kSelectPrep);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterData, kSelection, kData, kSelectScreen}));
  // Bytes 3 and 4 swap places on the way: r8 carries byte 4 (0xA4) and r9 byte 3 (0x92). The last
  // argument comes from the adventure record, and byte 5 of the selection isn't passed.
  const auto c = f.calls_to(kSelectScreen).at(0);
  EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8), c.arg(9), c.arg(10)}),
            (std::vector<u32>{kEnter, 12, 0xFFFFFF85u, 3, 0xFFFFFFF1u, 0xA4, 0x92, 0xC2}));
}

TEST_F(AdventureCallbacks, SelectionDecideCopiesWhatTheSelectScreenFilled) {
  plant_calls(f, kSelectDecide, {kExitData, kSelection, kData, kChangeMode, kFillSelection, kSetNext, kAfterSelect});
  struct Case {
    // The next scene is the start byte times 8, cut to a byte: 40 gives 320, which becomes 64; 32
    // gives 256, which becomes 0; 0x85 gives 0x428, which becomes 0x28.
    u8 start;
    u32 next;
  } cases[] = {{40, 64}, {1, 8}, {31, 248}, {32, 0}, {0x85, 0x28}, {0, 0}};
  // Captured by reference below, so each case changes what the stub writes without installing it
  // again.
  u8 start = 0;
  // The select screen rewrites the selection; the copies read it afterwards.
  f.stub(kFillSelection, [&start](rt::Cpu& cpu) {
    const u8 filled[] = {0x9B, 0x84, 0xA2, 0x03, 0xF7, start};
    for (u32 i = 0; i < 6; ++i) rt::write8(cpu, kSaved + i, filled[i]);
  });
  for (const Case& c : cases) {
    start = c.start;
    // Differs from what the stub fills in, so a copy made before the fill call would leave these
    // old values in the adventure record.
    f.set_bytes(kSaved, {1, 0x81, 0x82, 0x83, 0x84, 9});
    // Any value but 2 here takes the path that stays in the mode.
    f.set_u8(kExit + 3, 0);
    f.clear_calls();
    const auto log = logged(kSelectDecide);
    EXPECT_EQ(targets(), (std::vector<u32>{kExitData, kSelection, kData, kFillSelection, kSetNext, kAfterSelect}));
    // The select-record copy is handed the addresses of the bytes it fills.
    const auto fill = f.calls_to(kFillSelection).at(0);
    // The order of the last two pointers is crossed: byte 4 is handed over before byte 3.
    EXPECT_EQ((std::vector<u32>{fill.arg(3), fill.arg(4), fill.arg(5), fill.arg(6), fill.arg(7), fill.arg(8)}),
              (std::vector<u32>{kExit, kSaved, kSaved + 1, kSaved + 2, kSaved + 4, kSaved + 3}));
    EXPECT_EQ(f.calls_to(kSetNext).at(0).arg(3), c.next) << int(c.start);
    // The copy rearranges the bytes: selection 0, 2, 3, 4 and 1 go to record 0, 1, 2, 4 and 5.
    // Record byte 3 is skipped, since the load callback has put the slot there.
    EXPECT_EQ(std::vector<u8>({byte(kAdventure), byte(kAdventure + 1), byte(kAdventure + 2), byte(kAdventure + 4),
                               byte(kAdventure + 5)}),
              (std::vector<u8>{0x9B, 0xA2, 0x03, 0xF7, 0x84}));
    // Offset 5 is stored before offset 4, and nothing else in the 128-byte record is touched.
    EXPECT_EQ(stores_in(log, kAdventure, kAdventure + 128),
              (std::vector<std::pair<u32, u32>>{{0, 1}, {1, 1}, {2, 1}, {5, 1}, {4, 1}}));
  }
}

TEST_F(AdventureCallbacks, SelectionDecideLeavingTheModeChangesNothing) {
  // The fixture leaves this callee unstubbed. The first run doesn't reach it, but the loop at the
  // end does.
  f.stub(kFillSelection);
  plant_calls(f, kSelectDecide, {kExitData, kSelection, kData, kChangeMode, kFillSelection, kSetNext, kAfterSelect});
  f.set_bytes(kSaved, {1, 2, 3, 4, 5, 6});
  f.set_bytes(kAdventure, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
  f.set_u8(kExit + 3, 2);
  const auto log = logged(kSelectDecide);
  // The exit test comes after all three getters but before the fill call, so neither the selection
  // nor the record has changed when the mode is left.
  EXPECT_EQ(targets(), (std::vector<u32>{kExitData, kSelection, kData, kChangeMode}));
  EXPECT_EQ(f.calls_to(kChangeMode).at(0).arg(3), 1u);
  EXPECT_TRUE(stores_in(log, kAdventure, kAdventure + 128).empty());
  EXPECT_TRUE(stores_in(log, kSaved, kSaved + 6).empty());
  // Only the value 2 leaves.
  for (const u8 code : {u8(1), u8(3), u8(0x82)}) {
    f.set_u8(kExit + 3, code);
    f.clear_calls();
    run(kSelectDecide);
    EXPECT_TRUE(f.calls_to(kChangeMode).empty()) << int(code);
    EXPECT_EQ(f.calls_to(kSetNext).size(), 1u) << int(code);
  }
}

TEST_F(AdventureCallbacks, SceneHooksPassTheirRecords) {
  // The two hooks differ in their getters: leaving a scene also needs the saved selection,
  // entering it doesn't.
  plant_calls(f, kEnterHook, {kEnterData, kData, kSceneEnter});
  plant_calls(f, kExitHook, {kExitData, kSelection, kData, kSceneExit});
  run(kEnterHook);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterData, kData, kSceneEnter}));
  EXPECT_EQ(f.calls_to(kEnterData)[0].arg(3), kEntry);
  const auto enter = f.calls_to(kSceneEnter).at(0);
  // The final argument is a literal 0 in both hooks; the exit hook has it one register later,
  // behind the selection.
  EXPECT_EQ((std::vector<u32>{enter.arg(3), enter.arg(4), enter.arg(5)}), (std::vector<u32>{kEnter, kAdventure, 0}));
  f.clear_calls();
  run(kExitHook);
  EXPECT_EQ(targets(), (std::vector<u32>{kExitData, kSelection, kData, kSceneExit}));
  EXPECT_EQ(f.calls_to(kExitData)[0].arg(3), kEntry);
  const auto exit = f.calls_to(kSceneExit).at(0);
  EXPECT_EQ((std::vector<u32>{exit.arg(3), exit.arg(4), exit.arg(5), exit.arg(6)}),
            (std::vector<u32>{kExit, kAdventure, kSaved, 0}));
}

TEST_F(AdventureCallbacks, BackToTheMainMenu) {
  plant_calls(f, kToMainMenu, {kPendingMode, kNewModePending});
  // The argument is a junk value, because this callback ignores it: the pending mode must come out
  // as 1 all the same.
  run(kToMainMenu, 0xDEAD);
  EXPECT_EQ(targets(), (std::vector<u32>{kPendingMode, kNewModePending}));
  EXPECT_EQ(f.calls_to(kPendingMode)[0].arg(3), 1u);
}

TEST_F(AdventureCallbacks, KindPrepWithTheAlternateForm) {
  plant_calls(f, kKindPrep, {kEnterData, kSelection, kData});
  struct Case {
    // Kind 18 turns into 19 if the byte at offset 18 is non-zero, whatever its value (1 and 0x80
    // both count). Kind 0x92 is 18 with the top bit set and stays as it is, so the compare covers
    // the whole byte.
    u8 kind, alt, expect;
  } cases[] = {{18, 0, 18}, {18, 1, 19}, {18, 0x80, 19}, {19, 0, 19}, {19, 5, 19}, {0x92, 1, 0x92}, {17, 1, 17}};
  // Goes unchanged into the second byte of the enter data, whatever the kind turns out to be.
  f.set_u8(kSaved + 2, 0xE7);
  for (const Case& c : cases) {
    f.set_u8(kAdventure, c.kind);
    f.set_u8(kAdventure + 18, c.alt);
    f.clear_calls();
    const auto log = logged(kKindPrep);
    EXPECT_EQ(byte(kEnter), c.expect) << int(c.kind) << " " << int(c.alt);
    EXPECT_EQ(byte(kEnter + 1), 0xE7);
    // Two byte stores and no more: the rest of the enter data belongs to others.
    EXPECT_EQ(stores_in(log, kEnter, kEnter + 64), (std::vector<std::pair<u32, u32>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(targets(), (std::vector<u32>{kEnterData, kSelection, kData}));
  }
}

TEST_F(AdventureCallbacks, ColourPrepBuildsItsListsOnTheStack) {
  plant_calls(f, kColourPrep, {kEnterData, kData, kEnemyColours});
  std::vector<u8> kinds_seen;
  // The lists live in the callback's stack frame, so the stub has to read the kinds while the call
  // is running; after the return those bytes are free for reuse. r5 points to the three kinds, r6
  // to the room for three colours.
  f.stub(kEnemyColours, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) kinds_seen.push_back(rt::read8(c, c.regs.gpr[5] + i));
    const u8 colours[] = {0xC1, 0xD2, 0xE3};
    for (u32 i = 0; i < 3; ++i) rt::write8(c, c.regs.gpr[6] + i, colours[i]);
  });
  // Chosen to show the extension: the kind 0x9C is passed signed as 0xFFFFFF9C, the colour 0xB3
  // unsigned.
  f.set_bytes(kAdventure, {0x9C, 0xB3});
  f.set_bytes(kEnter, {0x11, 0x22, 0x33, 0x44});
  // The callback opens a 32-byte frame, so its stack pointer can be worked out beforehand. The
  // kinds then lie at sp + 12 and the colours at sp + 16.
  const u32 sp = f.cpu().regs.gpr[1] - 32;
  const auto log = logged(kColourPrep);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterData, kData, kEnemyColours}));
  const auto c = f.calls_to(kEnemyColours).at(0);
  EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6)}),
            (std::vector<u32>{0xFFFFFF9Cu, 0xB3, sp + 12, sp + 16}));
  EXPECT_EQ(kinds_seen, (std::vector<u8>{8, 7, 33}));
  // The colour bytes cleared one by one, the first again, then the kinds.
  const auto locals = stores_in(log, sp + 8, sp + 32);
  // Must be an ASSERT: with fewer stores, begin() + 7 in the next step would run past the end of
  // the vector.
  ASSERT_GE(locals.size(), 7u);
  // Offsets count from sp + 8, so 8 to 10 are the colours and 4 to 6 the kinds. Later stores in
  // the frame are left out of the comparison.
  const std::vector<std::pair<u32, u32>> first_seven(locals.begin(), locals.begin() + 7);
  EXPECT_EQ(first_seven,
            (std::vector<std::pair<u32, u32>>{{8, 1}, {9, 1}, {10, 1}, {8, 1}, {4, 1}, {5, 1}, {6, 1}}));
  // The first colour goes to offset 1 and the second to offset 3, while offsets 0 and 2 keep their
  // planted values. The third colour, 0xE3, isn't copied.
  EXPECT_EQ(std::vector<u8>({byte(kEnter), byte(kEnter + 1), byte(kEnter + 2), byte(kEnter + 3)}),
            (std::vector<u8>{0x11, 0xC1, 0x33, 0xD2}));
}

TEST_F(AdventureCallbacks, BookingCallbacks) {
  plant_calls(f, kBookIfLate, {kData, kSelection, kBook});
  plant_calls(f, kBookNow, {kData, kSelection, kBook});
  for (const u8 flag : {u8(0), u8(1), u8(0x80)}) {
    f.set_u8(kAdventure + 119, flag);
    f.clear_calls();
    run(kBookIfLate);
    // Any non-zero flag, 0x80 included, ends the callback straight after the getter that was
    // needed to read it.
    if (flag != 0) {
      EXPECT_EQ(targets(), (std::vector<u32>{kData})) << int(flag);
      continue;
    }
    EXPECT_EQ(targets(), (std::vector<u32>{kData, kSelection, kBook}));
    const auto b = f.calls_to(kBook).at(0);
    EXPECT_EQ((std::vector<u32>{b.arg(3), b.arg(4), b.arg(5)}), (std::vector<u32>{kAdventure, kSaved, 22}));
  }
  // With this flag set the callback above books nothing; this one has to book regardless.
  f.set_u8(kAdventure + 119, 1);
  f.clear_calls();
  run(kBookNow);
  EXPECT_EQ(targets(), (std::vector<u32>{kData, kSelection, kBook}));
  const auto b = f.calls_to(kBook).at(0);
  EXPECT_EQ((std::vector<u32>{b.arg(3), b.arg(4), b.arg(5)}), (std::vector<u32>{kAdventure, kSaved, 22}));
}

// The common Decide steps: the stage's clear flag from the first stage
// search, the result evaluation with 105, and nothing more when it says stop.
TEST_F(AdventureCallbacks, DecidesMarkTheStageAndEvaluate) {
  const u32 decides[] = {kDecide, kPlainDecide, kClockDecide, kTimeDecide, kLongDecide, kCountDecide, kStockDecide};
  plant_calls(f, kDecide, {kExitData, kData, kStageEntry, kEvaluate, kStageEntry, kSelection, kBook});
  plant_calls(f, kPlainDecide, {kExitData, kData, kStageEntry, kEvaluate});
  plant_calls(f, kClockDecide, {kExitData, kData, kStageEntry, kEvaluate, kSetNext});
  plant_calls(f, kTimeDecide, {kExitData, kData, kStageEntry, kEvaluate});
  plant_calls(f, kLongDecide, {kExitData, kData, kStageEntry, kEvaluate, kSetNext});
  // The first two sites are this callback's own step; from the third on the list is that of the
  // base Decide, which it reuses in full.
  plant_calls(f, kCountDecide,
              {kExitData, kData, kExitData, kData, kStageEntry, kEvaluate, kStageEntry, kSelection, kBook});
  plant_calls(f, kStockDecide, {kExitData, kData, kData, kStageEntry, kEvaluate});
  struct Case {
    // w is the exit word at offset 8: zero marks the stage with 1, anything else with 2.
    // 0x80000000 shows that the test is against zero and not for a positive number. Entry 45 owns
    // the last of the 46 flags.
    u32 entry, w;
    u8 flag;
  } cases[] = {{kStages, 0, 1}, {kStages + 16 * 45, 0x80000000u, 2}, {kStages + 16 * 7, 1, 2}};
  // Above 0x7F, so the check on the stage search below proves that the scene id is passed
  // unsigned.
  f.set_u8(kEntry, 0x9D);
  f.set_u32(kExit + 20, 0);
  f.set_u32(kExit + 4, 2);
  for (const u32 fn : decides) {
    for (const Case& c : cases) {
      // All flags are cleared for each case, so the loop after the run can demand that exactly one
      // of them has changed.
      for (u32 i = 0; i < 46; ++i) f.set_u8(kClearFlags + i, 0);
      f.set_u32(kExit + 8, c.w);
      f.set_u8(c.entry + 16, 0xFF);  // the last stage, for the base Decide's tail
      // Each Sequence is rebuilt, since its position would otherwise carry over from the case
      // before.
      stages = Sequence{{c.entry}};
      data = Sequence{{kAdventure}};
      exits = Sequence{{kExit}};
      // A stop although the stage is set up as the last one: a missing booking is then due to the
      // evaluation alone.
      evaluate = 0;
      f.clear_calls();
      run(fn);
      const u32 index = (c.entry - kStages) / 16;
      for (u32 i = 0; i < 46; ++i) EXPECT_EQ(byte(kClearFlags + i), i == index ? c.flag : 0) << std::hex << fn << " " << i;
      const auto eval = f.calls_to(kEvaluate);
      ASSERT_EQ(eval.size(), 1u) << std::hex << fn;
      EXPECT_EQ((std::vector<u32>{eval[0].arg(3), eval[0].arg(4), eval[0].arg(5)}),
                (std::vector<u32>{kExit, kAdventure, 105}))
          << std::hex << fn;
      const auto search = f.calls_to(kStageEntry);
      // The base Decide's second search belongs to its tail, so one search also shows that the
      // tail wasn't entered.
      ASSERT_EQ(search.size(), 1u) << std::hex << fn;
      EXPECT_EQ(search[0].arg(3), 0x9Du);
      // A stopped run: no tail.
      EXPECT_TRUE(f.calls_to(kSetNext).empty()) << std::hex << fn;
      EXPECT_TRUE(f.calls_to(kBook).empty()) << std::hex << fn;
    }
  }
}

// A scene with no stage entry: the flag index of address 0 lies outside guest
// memory, and the evaluation never runs.
TEST_F(AdventureCallbacks, DecideWithoutAStageEntryStops) {
  plant_calls(f, kPlainDecide, {kExitData, kData, kStageEntry, kEvaluate});
  stages = Sequence{{0}};
  // Entry 0 gives index (0 - 0x803DE650) / 16 = 0x07FC219B, and flag address 0x80490910 +
  // 0x07FC219B = 0x88452AAB. The store there throws before the evaluation is called.
  EXPECT_ANY_THROW(run(kPlainDecide));
  EXPECT_EQ(f.calls_to(kStageEntry).size(), 1u);
  EXPECT_TRUE(f.calls_to(kEvaluate).empty());
}

TEST_F(AdventureCallbacks, BaseDecideBooksAfterTheLastStageOnly) {
  plant_calls(f, kDecide, {kExitData, kData, kStageEntry, kEvaluate, kStageEntry, kSelection, kBook});
  f.set_u8(kEntry, 0x30);
  // The tail looks at the entry its second search gives.
  const u32 marked = kStages + 16 * 4, looked_at = kStages + 16 * 9;
  // The marked entry is followed by the end mark too. A tail that reused the first search's entry
  // would therefore book in the 0xFE and 0x7F cases, where no booking is expected.
  f.set_u8(marked + 16, 0xFF);
  struct Case {
    u8 next;
    u32 evaluate;
    bool books;
  } cases[] = {{0xFF, 1, true}, {0xFF, 0x100, true}, {0xFE, 1, false}, {0x7F, 1, false}, {0xFF, 0, false}};
  for (const Case& c : cases) {
    f.set_u8(looked_at + 16, c.next);
    stages = Sequence{{marked, looked_at}};
    evaluate = c.evaluate;
    f.set_u8(kClearFlags + 4, 0);
    f.clear_calls();
    run(kDecide);
    // The flag follows the first search (entry 4); the entry of the second search, number 9, is
    // looked at but not marked.
    EXPECT_EQ(byte(kClearFlags + 4), 1);
    EXPECT_EQ(byte(kClearFlags + 9), 0);
    const auto book = f.calls_to(kBook);
    ASSERT_EQ(book.size(), c.books ? 1u : 0u) << int(c.next) << " " << c.evaluate;
    if (c.books) {
      EXPECT_EQ((std::vector<u32>{book[0].arg(3), book[0].arg(4), book[0].arg(5)}),
                (std::vector<u32>{kAdventure, kSaved, 22}));
      // The two searches are separate call sites, the third and the fifth of the planted list, so
      // they return to offsets 12 and 20.
      EXPECT_EQ(return_offsets(f, kDecide, kStageEntry), (std::vector<u32>{12, 20}));
    }
  }
}

TEST_F(AdventureCallbacks, ClockDecideUsesUnsignedRemainders) {
  plant_calls(f, kClockDecide, {kExitData, kData, kStageEntry, kEvaluate, kSetNext});
  // Each case fits one rule: scene 2 if the clock's last decimal digit is 2, else scene 3.
  // 0x80000004 is 2147483652 unsigned and gives 2; read as signed it is -2147483644, whose
  // remainder of -4 would give 3.
  const std::pair<u32, u32> cases[] = {{62, 2},          {72, 2},  {122, 2}, {1202, 2}, {60, 3},
                                       {61, 3},          {70, 3},  {2, 2},   {0, 3},    {0x80000004u, 2},
                                       {0xFFFFFFFFu, 3}, {12, 2}, {52, 2},  {59, 3}};
  for (const auto& [clock, scene] : cases) {
    f.set_u32(kExit + 4, clock);
    f.clear_calls();
    run(kClockDecide);
    ASSERT_EQ(f.calls_to(kSetNext).size(), 1u) << clock;
    EXPECT_EQ(f.calls_to(kSetNext)[0].arg(3), scene) << clock;
  }
}

TEST_F(AdventureCallbacks, TimeDecidesCompareUnsigned) {
  plant_calls(f, kTimeDecide, {kExitData, kData, kStageEntry, kEvaluate});
  plant_calls(f, kLongDecide, {kExitData, kData, kStageEntry, kEvaluate, kSetNext});
  struct Case {
    u32 time;
    u8 fast;
    bool long_match;
  } cases[] = {{0, 1, false},    {1859, 1, false}, {1860, 1, true},         {3659, 1, true},
               {3660, 0, true},  {0x7FFFFFFF, 0, true}, {0x80000000u, 0, true}, {0xFFFFFFFFu, 0, true}};
  for (const Case& c : cases) {
    f.set_u32(kExit + 20, c.time);
    // Neither 0 nor 1, so that a skipped store would be noticed in both outcomes.
    f.set_u8(kAdventure + 117, 0x77);
    f.clear_calls();
    run(kTimeDecide);
    EXPECT_EQ(byte(kAdventure + 117), c.fast) << c.time;
    // The calls aren't cleared between the two runs. That is fine for the count below, as the
    // first callback has no call site for kSetNext.
    run(kLongDecide);
    const auto next = f.calls_to(kSetNext);
    ASSERT_EQ(next.size(), c.long_match ? 1u : 0u) << c.time;
    if (c.long_match) {
      EXPECT_EQ(next[0].arg(3), 40u);
    }
  }
}

TEST_F(AdventureCallbacks, CountDecideBumpsTheExitCountOrFlagsTheRun) {
  plant_calls(f, kCountDecide,
              {kExitData, kData, kExitData, kData, kStageEntry, kEvaluate, kStageEntry, kSelection, kBook});
  f.set_u8(kEntry, 0x44);
  const u32 entry = kStages + 16 * 5;
  f.set_u8(entry + 16, 0xFF);
  struct Case {
    u8 sel, count, expect_count, expect_flag;
  } cases[] = {{1, 255, 0, 0x33}, {1, 7, 8, 0x33}, {0, 7, 7, 1}, {2, 7, 7, 1}, {0x81, 0x80, 0x80, 1}};
  for (const Case& c : cases) {
    // The own step and the reused base Decide each fetch their records.
    exits = Sequence{{kExit, kExit2}};
    // The own step fetches the record just when it sets the flag. With selector 1 it doesn't, so
    // the base Decide makes the first fetch and gets kData2.
    data = Sequence{{kData2, kAdventure}};
    stages = Sequence{{entry}};
    f.set_u8(kExit + 16, c.sel);
    f.set_u8(kExit + 108, c.count);
    f.set_u8(kExit2 + 108, 0x5E);
    f.set_u8(kData2 + 118, 0x33);
    f.set_u8(kAdventure + 118, 0x33);
    // The two exit records disagree on purpose: the base Decide must read kExit2 and mark the
    // stage with 2, where kExit would give 1.
    f.set_u32(kExit2 + 8, 1);
    f.set_u32(kExit + 8, 0);
    f.set_u8(kClearFlags + 5, 0);
    evaluate = 1;
    f.clear_calls();
    run(kCountDecide);
    EXPECT_EQ(byte(kExit + 108), c.expect_count) << int(c.sel);
    EXPECT_EQ(byte(kExit2 + 108), 0x5E);
    const bool own_data = c.sel != 1;
    EXPECT_EQ(byte(kData2 + 118), c.expect_flag) << int(c.sel);
    EXPECT_EQ(byte(kAdventure + 118), 0x33);
    // The reused base Decide works on the records it fetched itself.
    EXPECT_EQ(byte(kClearFlags + 5), 2);  // from kExit2's word +8
    const auto eval = f.calls_to(kEvaluate).at(0);
    EXPECT_EQ(eval.arg(3), kExit2);
    EXPECT_EQ(eval.arg(4), own_data ? kAdventure : kData2);
    EXPECT_EQ(return_offsets(f, kCountDecide, kExitData), (std::vector<u32>{4, 12}));
    // Offset 8 is the own step's getter and 16 the base Decide's. With selector 1 the first of
    // them is skipped.
    EXPECT_EQ(return_offsets(f, kCountDecide, kData), own_data ? (std::vector<u32>{8, 16}) : (std::vector<u32>{16}));
    EXPECT_EQ(f.calls_to(kBook).size(), 1u);
  }
}

TEST_F(AdventureCallbacks, StockDecideComparesUnsignedWithSigned) {
  plant_calls(f, kStockDecide, {kExitData, kData, kData, kStageEntry, kEvaluate});
  struct Case {
    u8 kept, exit_byte;
    // The kept byte is widened unsigned and the exit byte signed, so equal bytes match just up to
    // 0x7F: 200 is compared with -56 and 0xFF becomes 255 against -1, so neither sets the flag.
    bool sets;
  } cases[] = {{5, 5, true}, {200, 200, false}, {0x7F, 0x7F, true}, {0, 0, true}, {5, 6, false}, {0xFF, 0xFF, false}};
  for (const Case& c : cases) {
    // The first fetch supplies the record for the evaluation, the second the one for the
    // comparison and the flag.
    data = Sequence{{kAdventure, kData2}};
    stages = Sequence{{kStages + 16 * 3}};
    f.set_u8(kData2 + 5, c.kept);
    // One more than the kept byte, so a comparison with the wrong record gives the opposite
    // answer: in the 5 and 6 case it would match.
    f.set_u8(kAdventure + 5, u8(c.kept + 1));
    f.set_u8(kExit + 108, c.exit_byte);
    f.set_u8(kData2 + 120, 0x66);
    f.set_u8(kAdventure + 120, 0x66);
    f.set_u32(kExit + 8, 0);
    evaluate = 1;
    f.clear_calls();
    run(kStockDecide);
    EXPECT_EQ(byte(kData2 + 120), c.sets ? 1 : 0x66) << int(c.kept);
    EXPECT_EQ(byte(kAdventure + 120), 0x66);
    const auto eval = f.calls_to(kEvaluate).at(0);
    EXPECT_EQ((std::vector<u32>{eval.arg(3), eval.arg(4), eval.arg(5)}), (std::vector<u32>{kExit, kAdventure, 105}));
    EXPECT_EQ(return_offsets(f, kStockDecide, kData), (std::vector<u32>{8, 12}));
    EXPECT_EQ(f.calls_to(kExitData).size(), 1u);
    EXPECT_EQ(byte(kClearFlags + 3), 1);
  }
}

}  // namespace
}  // namespace gm_adventure_callbacks
}  // namespace korv::game::gm_adventure_callbacks_test
