// The adventure mode's controller on the port fixture: load and init, the
// selection Decide, the base stage Prep, the opponent draw, the stage
// Decide callbacks and the stage's 1P match record.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_adventure_controller_test {
namespace gm_adventure_controller {
namespace {

// Guest addresses of the callees. The fixture stubs them, apart from the five bank functions,
// which the splash test sets up for itself.
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kKindBanks = 0x80026E84;
constexpr u32 kStageBanks = 0x80026EBC;
constexpr u32 kBanksReset = 0x80026F2C;
constexpr u32 kBanksLoad = 0x8002702C;
constexpr u32 kBanksStart = 0x80027168;
constexpr u32 kSelection = 0x8015CDD4;
constexpr u32 kIsUnlocked = 0x80164840;
constexpr u32 kHumanSlot = 0x801677F0;
constexpr u32 kAfterSelect = 0x80168F88;
constexpr u32 kRecordByte = 0x80169520;
constexpr u32 kRecordTable = 0x80169540;
constexpr u32 kStartRecord = 0x8016A22C;
constexpr u32 kLoadRumble = 0x8016F088;
constexpr u32 kMenuMusic = 0x80172174;
constexpr u32 kOpponentCount = 0x8017BE8C;
constexpr u32 kClearFirst = 0x8017C984;
constexpr u32 kBook = 0x8017CBAC;
constexpr u32 kMatchSetUp = 0x8017CE34;
constexpr u32 kEvaluate = 0x8017D7AC;
constexpr u32 kNoAllies = 0x8017DB58;
constexpr u32 kData = 0x8017E424;
constexpr u32 kSceneCount = 0x8017E48C;
constexpr u32 kStageEntry = 0x8017E4C4;
constexpr u32 kEnterData = 0x801A427C;
constexpr u32 kExitData = 0x801A4284;
constexpr u32 kSetState = 0x801A428C;
constexpr u32 kSetNext = 0x801A42A0;
constexpr u32 kChangeMode = 0x801A42F8;
constexpr u32 kFillSelection = 0x801B0730;
constexpr u32 kGround = 0x801C5A28;
constexpr u32 kRandi = 0x80380580;

// kStageNumber is the one callee in this group and is stubbed in the splash test; the rest are
// entry points under test.
constexpr u32 kStageNumber = 0x8017BE84;
constexpr u32 kSplash = 0x801B3F40;
constexpr u32 kBasePrep = 0x801B4064;
constexpr u32 kDecide = 0x801B4170;
constexpr u32 kSelectDecide = 0x801B4350;
constexpr u32 kClockDecide = 0x801B44A0;
constexpr u32 kStageIntro = 0x801B4974;
constexpr u32 kOpponentDraw = 0x801B4D34;
constexpr u32 kOnInit = 0x801B51CC;
constexpr u32 kOnLoad = 0x801B5214;

constexpr u32 kStages = 0x803DE650;
constexpr u32 kClearFlags = 0x80490910;
constexpr u32 kAdventure = 0x80472C30;

constexpr u32 kEntry = 0x80600000;
constexpr u32 kEnter = 0x80601000;
constexpr u32 kExit = 0x80602000;
constexpr u32 kSaved = 0x80603000;
constexpr u32 kRecord = 0x80604000;
// Free guest addresses that stand in for accessor functions. A test writes them into the record's
// pointer slots, and the callback reaches them by an indirect call.
constexpr u32 kAccessorA = 0x80605000, kAccessorB = 0x80605100, kAccessorE = 0x80605200;

// Unlike bare recording stubs, several callees here have an effect or a fixed answer, so that
// tests can check the resulting records. The members below are read by the stubs at call time and
// can be changed between runs.
struct AdventureController : ::testing::Test {
  testing::PortFixture f;
  // Entry number 2 of the table, so the Decide tests find their mark in clear flag 2.
  u32 stage_entry = kStages + 16 * 2;
  u32 evaluate = 1;
  u32 randi = 0;
  u32 unlocked = 1;
  AdventureController() {
    f.register_unit("vantor/gm/gmadventure");
    f.stub(kData, [](rt::Cpu& c) { c.regs.gpr[3] = kAdventure; });
    f.stub(kSelection, [](rt::Cpu& c) { c.regs.gpr[3] = kSaved; });
    f.stub(kEnterData, [](rt::Cpu& c) { c.regs.gpr[3] = kEnter; });
    f.stub(kExitData, [](rt::Cpu& c) { c.regs.gpr[3] = kExit; });
    f.stub(kStageEntry, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_entry; });
    f.stub(kEvaluate, [this](rt::Cpu& c) { c.regs.gpr[3] = evaluate; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kIsUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked; });
    // Has bits above the low byte. The base Prep must pass on 5, which shows the cut to a byte.
    f.stub(kSceneCount, [](rt::Cpu& c) { c.regs.gpr[3] = 0x105; });
    f.stub(kHumanSlot, [](rt::Cpu& c) { c.regs.gpr[3] = 0x302; });
    f.stub(kRecordByte, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(kRecordTable, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord + 0x100; });
    f.stub(kOpponentCount, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    // 0.1 has no exact binary form, so the result tells whether the value was rounded to single
    // precision on its way to the match record.
    f.stub(kAccessorA, [](rt::Cpu& c) { c.regs.fpr[1] = {0.1, 0.1}; });
    f.stub(kAccessorB, [](rt::Cpu& c) { c.regs.fpr[1] = {2.5, 2.5}; });
    f.stub(kAccessorE, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1F7; });
    // Really clears the memory, so a load that zeroed the record after filling it would lose its
    // values here.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    // Writes 33 to the first byte of three records 12 bytes apart. Called with record + 36, it
    // touches offsets 36, 48 and 60.
    f.stub(kNoAllies, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write8(c, c.regs.gpr[3] + 12 * i, 33);
    });
    for (const u32 s : {kAfterSelect, kStartRecord, kLoadRumble, kMenuMusic, kClearFirst, kBook, kMatchSetUp,
                        kSetState, kSetNext, kChangeMode, kFillSelection, kGround})
      f.stub(s);
    plant_calls(f, kOnLoad,
                {kData, kSelection, kClearFirst, kMemzero, kNoAllies, kHumanSlot, kSetState, kMenuMusic, kGround});
    plant_calls(f, kOnInit, {kSelection});
    plant_calls(f, kSelectDecide, {kExitData, kSelection, kData, kChangeMode, kFillSelection, kSetNext, kAfterSelect});
    plant_calls(f, kBasePrep, {kEnterData, kStageEntry, kData, kStageEntry, kSceneCount, kMatchSetUp, kLoadRumble});
    plant_calls(f, kOpponentDraw, {kData, kStageEntry, kIsUnlocked, kRandi});
    plant_calls(f, kDecide, {kExitData, kData, kStageEntry, kEvaluate, kStageEntry, kSelection, kBook});
    plant_calls(f, kClockDecide, {kExitData, kData, kStageEntry, kEvaluate, kSetNext});
    // The three zeros keep the places of the calls that go through the record's pointers and so
    // have no fixed target. Without them the sites behind would shift.
    plant_calls(f, kStageIntro, {kEnterData, kData, kEnterData, kSelection, kData, kStageEntry, kRecordByte,
                                 kRecordTable, kSceneCount, kStageEntry, 0, 0, kOpponentCount, 0, kStartRecord});
  }
  void run(u32 addr, u32 r3 = kEntry) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
};

// Each kind's banks are bit (kind mod 32) of one of the two words; the
// stage's are the given pair.
TEST_F(AdventureController, SplashLoadsTheBanksOfEveryoneInTheStage) {
  // Returns a 64-bit mask in r3 (high word) and r4 (low word). The kind is copied first, because
  // r3 is both the argument and the first result. Kind 9 gives low bit 9; 0xFFFFFF85 gives high
  // bit 5, since its low five bits are 5.
  f.stub(kKindBanks, [](rt::Cpu& c) {
    const u32 k = c.regs.gpr[3];
    c.regs.gpr[3] = k >= 32 ? 1u << (k & 31) : 0;
    c.regs.gpr[4] = k < 32 ? 1u << k : 0;
  });
  f.stub(kStageBanks, [](rt::Cpu& c) {
    c.regs.gpr[3] = 0x40000000;
    c.regs.gpr[4] = c.regs.gpr[3] == 0 ? 0 : 0x00100000;
  });
  // For scene 0x29 this gives 0x100 | 5, and the enter data must hold just the low byte, 5.
  f.stub(kStageNumber, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 | ((c.regs.gpr[3] >> 3) & 31); });
  for (const u32 s : {kBanksReset, kBanksLoad, kBanksStart}) f.stub(s);
  // Three kind sites for the four calls expected below: the sites inside loops run once per ally
  // or opponent.
  plant_calls(f, kSplash, {kEnterData, kStageEntry, kData, kStageNumber, kKindBanks, kKindBanks, kKindBanks,
                           kStageBanks, kBanksReset, kBanksLoad, kBanksStart});
  f.set_u8(kEntry, 0x29);
  f.set_bytes(kAdventure, {2, 0, 0, 1});
  // 33 marks an empty ally place. Of the three places, 12 bytes apart, just the middle one is
  // filled and may ask for banks.
  f.set_u8(kAdventure + 36, 33);
  f.set_u8(kAdventure + 48, 0x85);  // passed signed
  f.set_u8(kAdventure + 60, 33);
  f.set_bytes(stage_entry + 6, {0x12, 0x34});
  // The same mark among the opponents: the 33 in the middle is skipped, and the 9 behind it must
  // still be read.
  f.set_bytes(stage_entry + 10, {4, 33, 9});
  run(kSplash);
  EXPECT_EQ(byte(kEnter + 0), 1);
  EXPECT_EQ(byte(kEnter + 1), 5);
  EXPECT_EQ(rt::read16(f.cpu(), kEnter + 2), 0x1234);
  EXPECT_EQ(byte(kAdventure + 7), 0x29);
  std::vector<u32> kinds;
  for (const auto& c : f.calls_to(kKindBanks)) kinds.push_back(c.arg(3));
  // Order is player, ally, opponents. There is no 33 among them, so empty places are dropped
  // before the call.
  EXPECT_EQ(kinds, (std::vector<u32>{2, 0xFFFFFF85u, 4, 9}));
  EXPECT_EQ(f.calls_to(kStageBanks).at(0).arg(3), 0x1234u);
  const auto load = f.calls_to(kBanksLoad).at(0);
  EXPECT_EQ(load.arg(3), 12u);
  // The mask is a 64-bit argument and takes the register pair r5 and r6, which leaves r4 unused
  // after the 12 in r3. Bit 30 comes from the stage and bit 5 from the ally; the 2 comes from
  // neither stub, so the callback adds it.
  EXPECT_EQ(load.arg(5), 0x40000002u | (1u << 5));
  // The low word joins the stage's 0x00100000 with kinds 2, 4 and 9. The 0x4000 is again the
  // callback's own.
  EXPECT_EQ(load.arg(6), 0x00100000u | 0x4000u | (1u << 2) | (1u << 4) | (1u << 9));
  EXPECT_EQ(f.calls_to(kBanksReset).at(0).arg(3), 28u);
}

TEST_F(AdventureController, OnLoadStartsAFreshRun) {
  for (u32 i = 0; i < 128; ++i) f.set_u8(kAdventure + i, 0xA5);
  // Filled with 2, a value the Decides store, so the zeros below prove that marks of an earlier
  // run are wiped.
  for (u32 i = 0; i < 46; ++i) f.set_u8(kClearFlags + i, 2);
  run(kOnLoad, 0);
  for (u32 i = 0; i < 46; ++i) EXPECT_EQ(byte(kClearFlags + i), 0) << i;
  // The low byte of the 0x302 from the slot getter.
  EXPECT_EQ(byte(kAdventure + 3), 2);
  // Both this and the next byte survive only if the allies are emptied after the record is zeroed;
  // the other order would leave 0.
  EXPECT_EQ(byte(kAdventure + 36), 33);
  EXPECT_EQ(byte(kAdventure + 48), 33);
  EXPECT_EQ(byte(kAdventure + 116), 0);
  const u32 slots[][2] = {{0x48, 0x8017E500}, {0x4C, 0x8017E5C8}, {0x50, 0x8017E630}, {0x54, 0x8017E5FC},
                          {0x58, 0x8017E704}, {0x5C, 0x8017E76C}, {0x60, 0x8017E738}, {0x64, 0x8017E528},
                          {0x68, 0x8017E578}, {0x6C, 0x8017E664}, {0x70, 0x8017E6B4}};
  for (const auto& [slot, fn] : slots) EXPECT_EQ(rt::read32(f.cpu(), kAdventure + slot), fn) << slot;
  EXPECT_EQ(f.calls_to(kSetState).at(0).arg(3), 112u);
  EXPECT_EQ(f.calls_to(kMemzero).at(0).arg(4), 128u);
  run(kOnInit, 0);
  EXPECT_EQ(byte(kSaved + 0), 33);
  EXPECT_EQ(byte(kSaved + 1), 3);
  EXPECT_EQ(byte(kSaved + 4), 120);
}

TEST_F(AdventureController, SelectionDecide) {
  f.set_bytes(kSaved, {9, 4, 2, 3, 7, 40});
  // Code 2 leaves the mode. The run must end before any copy, which is why record byte 0 is still
  // 0 afterwards.
  f.set_u8(kExit + 3, 2);
  run(kSelectDecide);
  EXPECT_EQ(f.calls_to(kChangeMode).at(0).arg(3), 1u);
  EXPECT_TRUE(f.calls_to(kSetNext).empty());
  EXPECT_EQ(byte(kAdventure + 0), 0);
  f.set_u8(kExit + 3, 0);
  run(kSelectDecide);
  // 40 times 8 is 320, and a byte keeps 64 of it. Index 0 is right although the calls weren't
  // cleared, since the first run made no such call.
  EXPECT_EQ(f.calls_to(kSetNext).at(0).arg(3), 64u);
  EXPECT_EQ(byte(kAdventure + 0), 9);
  EXPECT_EQ(byte(kAdventure + 1), 2);
  EXPECT_EQ(byte(kAdventure + 2), 3);
  EXPECT_EQ(byte(kAdventure + 4), 7);
  EXPECT_EQ(byte(kAdventure + 5), 4);
  const auto fill = f.calls_to(kFillSelection).at(0);
  EXPECT_EQ(fill.arg(3), kExit);
  EXPECT_EQ(fill.arg(4), kSaved);
  // The selection's bytes go by address: count, colour, name, level.
  EXPECT_EQ(fill.arg(5), kSaved + 1);
  EXPECT_EQ(fill.arg(6), kSaved + 2);
  EXPECT_EQ(fill.arg(7), kSaved + 4);
  EXPECT_EQ(fill.arg(8), kSaved + 3);
}

TEST_F(AdventureController, BasePrepHandsTheStageToTheMatchSetUp) {
  struct Case {
    u16 half4;
    // From the halfword at entry offset 4, r6 gets the low byte, r7 is 1 if the halfword isn't
    // zero, and r8 is the opposite of r7. 0x0100 shows that r7 looks at both bytes: r6 is 0 there
    // and r7 still 1.
    u32 r6, r7, r8;
  } cases[] = {{0, 0, 0, 1}, {0x0100, 0, 1, 0}, {0x0207, 7, 1, 0}};
  f.set_u8(kEntry, 24);
  for (const Case& c : cases) {
    f.set_bytes(stage_entry, {24, 0x08, 0x12, 0x34, 0, 0, 0x56, 0x78, 9, 10, 1, 2, 3});
    f.set_u16(stage_entry + 4, c.half4);
    // Flag 2 belongs to this stage entry. Its value has to come out as the second stack argument
    // below.
    f.set_u8(kClearFlags + 2, 2);
    f.clear_calls();
    run(kBasePrep);
    const auto set_up = f.calls_to(kMatchSetUp).at(0);
    EXPECT_EQ(set_up.arg(3), kEnter);
    EXPECT_EQ(set_up.arg(4), kAdventure);
    // A pointer into the stage table, not a copy: the set-up reads the opponents from the entry
    // itself.
    EXPECT_EQ(set_up.arg(5), stage_entry + 10);
    EXPECT_EQ(set_up.arg(6), c.r6);
    EXPECT_EQ(set_up.arg(7), c.r7);
    EXPECT_EQ(set_up.arg(8), c.r8);
    EXPECT_EQ(set_up.arg(9), 0x1234u);
    EXPECT_EQ(set_up.arg(10), 0x5678u);
    // r3 to r10 hold the first eight arguments, so the ninth and tenth lie on the caller's stack,
    // from sp + 8 on.
    EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 8), 5u);
    EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 12), 2u);
    EXPECT_EQ(rt::read32(f.cpu(), kEnter + 68), 0x8017C838u);
    EXPECT_EQ(byte(kAdventure + 8), 0x08);
    // The entry's bytes 8 and 9 change places: 9 goes to record offset 11 and 10 to offset 10.
    EXPECT_EQ(byte(kAdventure + 10), 10);
    EXPECT_EQ(byte(kAdventure + 11), 9);
  }
}

TEST_F(AdventureController, OpponentDraw) {
  f.set_u8(stage_entry + 10, 14);
  struct Case {
    u32 unlocked, randi;
    u8 expect;
    size_t draws;
  } cases[] = {{0, 0, 14, 0}, {1, 33, 20, 1}, {1, 34, 14, 1}, {1, u32(-5), 20, 1}};
  for (const Case& c : cases) {
    unlocked = c.unlocked;
    randi = c.randi;
    f.clear_calls();
    run(kOpponentDraw);
    EXPECT_EQ(byte(kAdventure + 124), c.expect) << c.randi;
    EXPECT_EQ(f.calls_to(kRandi).size(), c.draws);
  }
}

TEST_F(AdventureController, StageDecideMarksTheStageAndEndsAfterTheLast) {
  f.set_u8(kEntry, 24);
  // The next entry's first byte is the end mark, so a booking depends on the evaluation alone in
  // the two runs.
  f.set_u8(stage_entry + 16, 0xFF);
  f.set_u32(kExit + 8, 7);
  evaluate = 0;
  run(kDecide);
  EXPECT_EQ(byte(kClearFlags + 2), 2);
  EXPECT_TRUE(f.calls_to(kBook).empty());
  const auto eval = f.calls_to(kEvaluate).at(0);
  EXPECT_EQ(eval.arg(5), 105u);
  evaluate = 1;
  f.set_u32(kExit + 8, 0);
  run(kDecide);
  EXPECT_EQ(byte(kClearFlags + 2), 1);
  // Safe to take index 0 without clearing the calls, as the stopped run above booked nothing.
  EXPECT_EQ(f.calls_to(kBook).at(0).arg(5), 22u);
}

TEST_F(AdventureController, ClockDecidePicksTheNextScene) {
  // Clocks whose last decimal digit is 2 lead to scene 2, the others to scene 3: 1202 does, 61 and
  // 70 don't.
  const std::pair<u32, u32> cases[] = {{62, 2}, {72, 2}, {122, 2}, {1202, 2}, {60, 3}, {61, 3}, {70, 3}};
  for (const auto& [clock, scene] : cases) {
    f.set_u32(kExit + 4, clock);
    f.clear_calls();
    run(kClockDecide);
    EXPECT_EQ(f.calls_to(kSetNext).at(0).arg(3), scene) << clock;
  }
}

TEST_F(AdventureController, StageIntroStartsTheStageRecord) {
  f.set_u8(kEntry, 24);
  f.set_bytes(kAdventure, {18, 5, 3});
  // Switches kind 18 to 19, but just in the enter data: the match record's second stack word still
  // has to be 18.
  f.set_u8(kAdventure + 18, 1);
  f.set_u8(kSaved + 2, 6);
  // The low bit is set on purpose: a PowerPC branch through the count register drops the bottom
  // two bits, so the call must still arrive at kAccessorA.
  f.set_u32(kAdventure + 104, kAccessorA | 1);
  f.set_u32(kAdventure + 100, kAccessorB);
  f.set_u32(kAdventure + 76, kAccessorE);
  f.set_bytes(stage_entry + 10, {1, 2, 3, 4, 5, 6});
  f.set_u16(stage_entry + 4, 0x10);
  f.set_u8(kRecord, 0x44);
  // Bytes 13 to 15 of the table. They come out rotated: the first goes to enter offset 6, the
  // second to 4 and the third to 5.
  f.set_bytes(kRecord + 0x100 + 0x10 - 3, {0x11, 0x22, 0x33});
  run(kStageIntro);
  EXPECT_EQ(byte(kEnter + 0), 19);
  EXPECT_EQ(byte(kEnter + 1), 6);
  EXPECT_EQ(byte(kEnter + 3), 0x44);
  EXPECT_EQ(byte(kEnter + 4), 0x22);
  EXPECT_EQ(byte(kEnter + 5), 0x33);
  EXPECT_EQ(byte(kEnter + 6), 0x11);
  EXPECT_EQ(byte(kAdventure + 17), 1);
  const auto a = f.calls_to(kAccessorA).at(0);
  EXPECT_EQ(a.arg(3), 5u);
  EXPECT_EQ(a.arg(4), 3u);
  const auto start = f.calls_to(kStartRecord).at(0);
  EXPECT_EQ(start.arg(3), 1u);
  EXPECT_EQ(start.arg(8), 6u);
  EXPECT_EQ(start.arg(9), 1u);
  EXPECT_EQ(start.arg(10), 0u);
  EXPECT_EQ(start.farg(1), 2.5);
  // Slot 104 supplies the second float and slot 100 the first. The double 0.1 has been narrowed to
  // single precision, so it equals 0.1f widened again and not 0.1.
  EXPECT_EQ(start.farg(2), f64(0.1f));
  // Nine words from sp + 8 on. 0xF7 is the accessor's 0x1F7 cut to a byte, and 0x10 the halfword
  // from entry offset 4.
  const u32 expect[] = {1, 18, 5, 0xF7, 0x10, 2, 1, 0, 1};
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(rt::read32(f.cpu(), start.sp + 8 + 4 * i), expect[i]) << i;
}

// The accessors that OnLoad installs, read by the ported stage intro through
// the ported scene and stage searches.
TEST(AdventureControllerWithRecord, StageRecordReadsTheInstalledAccessors) {
  constexpr u32 kAdventureStates = 0x803DE1B8, kParams = 0x803D7AC0;
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmadventure");
  // With this unit registered, the data getter, the scene count, the stage search and the
  // accessors run as ported code; that is why none of them is stubbed here.
  f.register_unit("vantor/gm/gm_17E4");
  f.stub(kSelection, [](rt::Cpu& c) { c.regs.gpr[3] = kSaved; });
  f.stub(kEnterData, [](rt::Cpu& c) { c.regs.gpr[3] = kEnter; });
  f.stub(kHumanSlot, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kRecordByte, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
  f.stub(kRecordTable, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord + 0x100; });
  f.stub(kOpponentCount, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kNoAllies);
  for (const u32 s : {kMemzero, kStartRecord, kMenuMusic, kClearFirst, kSetState, kGround}) f.stub(s);
  plant_calls(f, kOnLoad,
              {kData, kSelection, kClearFirst, kMemzero, kNoAllies, kHumanSlot, kSetState, kMenuMusic, kGround});
  plant_calls(f, kStageIntro, {kEnterData, kData, kEnterData, kSelection, kData, kStageEntry, kRecordByte,
                               kRecordTable, kSceneCount, kStageEntry, 0, 0, kOpponentCount, 0, kStartRecord});
  f.cpu().regs.gpr[3] = 0;
  // Must run before the stage intro, which calls through the pointers that this load puts into the
  // record.
  f.call(kOnLoad);
  // Scene 24 follows two match scenes; level 3.
  const u32 entry = kAdventureStates + 24 * 3;
  const u8 ids[] = {112, 8, 16, 24}, classes[] = {1, 2, 2, 2};
  for (u32 i = 0; i < 4; ++i) {
    f.set_u8(kAdventureStates + 24 * i, ids[i]);
    f.set_u8(kAdventureStates + 24 * i + 12, classes[i]);
  }
  f.set_u8(kStages, 24);
  f.set_bytes(kStages + 10, {0x80, 33, 33});
  // Ends the stage table after its one entry.
  f.set_u8(kStages + 16, 0xFF);
  f.set_u8(kAdventure + 2, 3);
  // Parameter rows are 26 bytes, five levels to a match scene: two scenes and level 3 give row 5 *
  // 2 + 3 = 13, at byte offset 338.
  const u32 record = kParams + 26 * (5 * 2 + 3);
  // Both halfwords are in hundredths: 250 must reach the match record as 2.5, and 1234 as 12.34 in
  // single precision.
  f.set_u16(record + 2, 250);
  f.set_u16(record + 4, 1234);
  f.set_u8(record + 6, 0x9C);
  f.cpu().regs.gpr[3] = entry;
  f.call(kStageIntro);
  const auto start = f.calls_to(kStartRecord).at(0);
  EXPECT_EQ(start.farg(1), 2.5);
  EXPECT_EQ(start.farg(2), f64(f32(12.34f)));
  // The opponent's kind is passed unsigned; a signed load would give 0xFFFFFF80.
  EXPECT_EQ(start.arg(3), 0x80u);
  const u32 sp = start.sp;
  // The fourth stack word, read from parameter offset 6 and again widened without a sign.
  EXPECT_EQ(rt::read32(f.cpu(), sp + 8 + 4 * 3), 0x9Cu);
}

}  // namespace
}  // namespace gm_adventure_controller
}  // namespace korv::game::gm_adventure_controller_test
