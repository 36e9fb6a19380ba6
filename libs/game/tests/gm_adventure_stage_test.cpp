// The adventure mode's stage Prep callbacks on the port fixture: the splash's
// sound banks, the base match Prep and its variants (with the base Prep a
// stand-in where a variant runs it), the opponent draw and the stage match
// starter of the stage intro; and the base Prep over the ported scene and
// stage searches.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_adventure_stage_test {
namespace gm_adventure_stage {
namespace {

// Guest routines that the Preps call. The fixture answers them with stubs, so each test sees the
// arguments and the order of the calls rather than their real effects.
constexpr u32 kKindBanks = 0x80026E84;
constexpr u32 kStageBanks = 0x80026EBC;
constexpr u32 kBanksReset = 0x80026F2C;
constexpr u32 kBanksLoad = 0x8002702C;
constexpr u32 kBanksStart = 0x80027168;
constexpr u32 kSelection = 0x8015CDD4;
constexpr u32 kIsUnlocked = 0x80164840;
constexpr u32 kRecordByte = 0x80169520;
constexpr u32 kRecordTable = 0x80169540;
constexpr u32 kStartRecord = 0x8016A22C;
constexpr u32 kLoadRumble = 0x8016F088;
constexpr u32 kStageNumber = 0x8017BE84;
constexpr u32 kOpponentCount = 0x8017BE8C;
constexpr u32 kEnemyColours = 0x8017BEC8;
constexpr u32 kMatchSetUp = 0x8017CE34;
constexpr u32 kData = 0x8017E424;
constexpr u32 kSceneCount = 0x8017E48C;
constexpr u32 kStageEntry = 0x8017E4C4;
constexpr u32 kEnterData = 0x801A427C;
constexpr u32 kPreviousScene = 0x801A42B4;
constexpr u32 kRandi = 0x80380580;

// The callbacks under test. The base Prep plays two parts: it is run for real in its own tests and
// replaced by a marker where a variant calls it.
constexpr u32 kSplash = 0x801B3F40;
constexpr u32 kBasePrep = 0x801B4064;
constexpr u32 kSpecialPrep = 0x801B461C;
constexpr u32 kHalfPowerPrep = 0x801B4768;
constexpr u32 kStockPrep = 0x801B47FC;
constexpr u32 kStageIntro = 0x801B4974;
constexpr u32 kRecordPrep = 0x801B4B28;
constexpr u32 kOpponentDraw = 0x801B4D34;
constexpr u32 kDrawnPrep = 0x801B4DAC;
constexpr u32 kRulesPrep = 0x801B4E58;
constexpr u32 kLockedPrep = 0x801B4EB8;
constexpr u32 kTimedPrep = 0x801B4F44;

constexpr u32 kStates = 0x803DE1B8;
constexpr u32 kStages = 0x803DE650;
constexpr u32 kClearFlags = 0x80490910;
constexpr u32 kAdventure = 0x80472C30;
constexpr u32 kSpecialColour = 0x804D68DB;

// Scratch guest memory: the scene entry passed in r3, the data the stubs hand out, and three
// made-up function addresses that are reached through pointers in the adventure record.
constexpr u32 kEntry = 0x80660000;
constexpr u32 kEnter = 0x80661000;
constexpr u32 kSaved = 0x80663000;
constexpr u32 kRecord = 0x80664000;
constexpr u32 kAccessorA = 0x80665000, kAccessorB = 0x80665100, kAccessorE = 0x80665200;

// Gives its answers in order and then repeats the last one, so a single answer serves any number
// of calls. The list must hold at least one.
struct Sequence {
  std::vector<u32> answers;
  u32 next = 0;
  u32 take() { return answers[next < answers.size() ? next++ : answers.size() - 1]; }
};

// A kind's banks: sign extension of the kind shows in the low word.
u32 bank_hi(u32 kind) { return 1u << (kind & 31); }
// Takes the top five bits of the kind. A small kind gives bit 0, while 0xFFFFFF85 gives bit 31, so
// a missing sign extension changes the word.
u32 bank_lo(u32 kind) { return 1u << ((kind >> 27) & 31); }

struct AdventureStage : ::testing::Test {
  testing::PortFixture f;
  Sequence stages{{kStages + 16 * 6}};
  // Some defaults carry bits above the low byte on purpose: 0x1F5 must arrive as 0xF5 where a byte
  // is expected, while 0x102 must arrive whole.
  u32 scene_count = 0x1F5, unlocked = 1, randi = 0, previous = 2, opponents = 0x102;
  AdventureStage() {
    f.register_unit("vantor/gm/gmadventure");
    f.stub(kData, [](rt::Cpu& c) { c.regs.gpr[3] = kAdventure; });
    f.stub(kSelection, [](rt::Cpu& c) { c.regs.gpr[3] = kSaved; });
    f.stub(kEnterData, [](rt::Cpu& c) { c.regs.gpr[3] = kEnter; });
    // Each search takes the next answer, which lets a test give the first and second search of one
    // callback different entries.
    f.stub(kStageEntry, [this](rt::Cpu& c) { c.regs.gpr[3] = stages.take(); });
    f.stub(kSceneCount, [this](rt::Cpu& c) { c.regs.gpr[3] = scene_count; });
    f.stub(kIsUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = unlocked; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kPreviousScene, [this](rt::Cpu& c) { c.regs.gpr[3] = previous; });
    f.stub(kRecordByte, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(kRecordTable, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord + 0x100; });
    f.stub(kOpponentCount, [this](rt::Cpu& c) { c.regs.gpr[3] = opponents; });
    // The answer depends on the argument and has bit 8 set: scene 0xA9 gives 0x100 | 0x15, of
    // which the splash stores the byte 0x15.
    f.stub(kStageNumber, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 | ((c.regs.gpr[3] >> 3) & 31); });
    // The kind is read before r3 is overwritten, since r3 carries both the argument and the high
    // word of the answer.
    f.stub(kKindBanks, [](rt::Cpu& c) {
      const u32 k = c.regs.gpr[3];
      c.regs.gpr[3] = bank_hi(k);
      c.regs.gpr[4] = bank_lo(k);
    });
    f.stub(kStageBanks, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x40000000;
      c.regs.gpr[4] = 0x00100000;
    });
    // Accessors whose results are doubles, not singles: the starter rounds them.
    f.stub(kAccessorA, [](rt::Cpu& c) { c.regs.fpr[1] = {0.1, 0.1}; });
    f.stub(kAccessorB, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0 / 3.0, 1.0 / 3.0}; });
    f.stub(kAccessorE, [](rt::Cpu& c) { c.regs.gpr[3] = 0xABCDEF9E; });
    for (const u32 s : {kBanksReset, kBanksLoad, kBanksStart, kStartRecord, kLoadRumble, kMatchSetUp}) f.stub(s);
  }
  void run(u32 addr, u32 r3 = kEntry) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
  // As run, but hands back the log of guest writes, which shows the order and the width of stores
  // that the final memory cannot.
  mem::WriteLog logged(u32 addr, u32 r3 = kEntry) {
    f.cpu().regs.gpr[3] = r3;
    return f.call(addr);
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The variants run the base Prep as a stand-in that leaves its mark.
  void stub_base_prep() {
    // The mark 0x99 at +7 shows that the base Prep ran, and its place in the write log shows which
    // of the variant's stores came after it.
    f.stub(kBasePrep, [](rt::Cpu& c) { rt::write8(c, kAdventure + 7, 0x99); });
  }
  // Builds the site list of a callback that contains the match starter: its own calls, the
  // starter's seven, then whatever follows. The list is taken by value because it is extended in
  // place.
  void planted_starter(u32 fn, std::vector<u32> before, std::vector<u32> after) {
    // The zeros hold the places of the three accessor calls. Those go through pointers in the
    // adventure record, so no fixed target can be planted, yet they still take up a site.
    const std::vector<u32> starter{kSceneCount, kStageEntry, 0, 0, kOpponentCount, 0, kStartRecord};
    before.insert(before.end(), starter.begin(), starter.end());
    before.insert(before.end(), after.begin(), after.end());
    plant_calls(f, fn, before);
  }
};

// Lists the stores that begin in the half-open range from lo to hi as pairs of offset from lo and
// size in bytes, in the order they happened.
std::vector<std::pair<u32, u32>> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
  std::vector<std::pair<u32, u32>> out;
  for (const auto& w : log)
    if (w.addr >= lo && w.addr < hi) out.push_back({w.addr - lo, u32(w.data.size())});
  return out;
}

TEST_F(AdventureStage, SplashLoadsEveryonesBanksFromItsThreeSites) {
  // The bank lookup is planted at three sites: one for the player, one for the three kinds in the
  // adventure record, and one for the stage's opponents.
  plant_calls(f, kSplash, {kEnterData, kStageEntry, kData, kStageNumber, kKindBanks, kKindBanks, kKindBanks,
                           kStageBanks, kBanksReset, kBanksLoad, kBanksStart});
  const u32 st = kStages + 16 * 6;
  f.set_u8(kEntry, 0xA9);
  f.set_bytes(kAdventure, {0x85, 0, 0, 0xC3});
  // The three kinds in the adventure record lie 12 bytes apart from +36. The value 33 marks an
  // empty place, which must cause no bank lookup.
  f.set_u8(kAdventure + 36, 33);
  f.set_u8(kAdventure + 48, 0x0A);
  f.set_u8(kAdventure + 60, 33);
  f.set_bytes(st + 6, {0x82, 0x34});
  f.set_bytes(st + 10, {4, 33, 0x93});
  const auto log = logged(kSplash);
  EXPECT_EQ(f.calls_to(kStageEntry).at(0).arg(3), 0xA9u);
  EXPECT_EQ(f.calls_to(kStageNumber).at(0).arg(3), 0xA9u);
  EXPECT_EQ(byte(kAdventure + 7), 0xA9);
  EXPECT_EQ(byte(kEnter + 0), 0xC3);
  EXPECT_EQ(byte(kEnter + 1), 0x15);
  EXPECT_EQ(rt::read16(f.cpu(), kEnter + 2), 0x8234);
  // The tag 0x100 stands for the store to the adventure record, so that it can be ordered against
  // the stores to the enter data.
  std::vector<std::pair<u32, u32>> order;
  for (const auto& w : log) {
    if (w.addr == kAdventure + 7) order.push_back({0x100, 1});
    if (w.addr >= kEnter && w.addr < kEnter + 8) order.push_back({w.addr - kEnter, u32(w.data.size())});
  }
  EXPECT_EQ(order, (std::vector<std::pair<u32, u32>>{{0x100, 1}, {1, 1}, {2, 2}, {0, 1}}));
  std::vector<u32> kinds;
  for (const auto& c : f.calls_to(kKindBanks)) kinds.push_back(c.arg(3));
  // Kinds are signed bytes: 0x85 arrives as 0xFFFFFF85 and 0x93 as 0xFFFFFF93. The places holding
  // 33 are missing from the list.
  EXPECT_EQ(kinds, (std::vector<u32>{0xFFFFFF85u, 0x0A, 4, 0xFFFFFF93u}));
  // Planted site n, counted from 0, returns to offset 4 * (n + 1), so the three lookups at sites 4
  // to 6 show as 0x14, 0x18 and 0x1C. The last one appears twice, once for each opponent present.
  EXPECT_EQ(return_offsets(f, kSplash, kKindBanks), (std::vector<u32>{0x14, 0x18, 0x1C, 0x1C}));
  // The stage halfword 0x8234 is passed without sign extension, unlike the kinds.
  EXPECT_EQ(f.calls_to(kStageBanks).at(0).arg(3), 0x8234u);
  EXPECT_EQ(f.calls_to(kBanksReset).at(0).arg(3), 28u);
  const auto load = f.calls_to(kBanksLoad).at(0);
  // The extra bits 0x2 and 0x4000 come from kind 4 being among the opponents. With the banks of
  // the four kinds, the words become 0x40080432 and 0x80104001.
  u32 hi = 0x40000000 | 0x2, lo = 0x00100000 | 0x4000;
  for (const u32 k : kinds) {
    hi |= bank_hi(k);
    lo |= bank_lo(k);
  }
  EXPECT_EQ(load.arg(3), 12u);
  EXPECT_EQ(load.arg(5), hi);
  EXPECT_EQ(load.arg(6), lo);
  EXPECT_EQ(f.calls_to(kBanksStart).size(), 1u);
  EXPECT_EQ(targets().back(), kBanksStart);
}

TEST_F(AdventureStage, SplashWithNobodyElseLoadsThePlayerAndTheStage) {
  plant_calls(f, kSplash, {kEnterData, kStageEntry, kData, kStageNumber, kKindBanks, kKindBanks, kKindBanks,
                           kStageBanks, kBanksReset, kBanksLoad, kBanksStart});
  const u32 st = kStages + 16 * 6;
  f.set_u8(kAdventure, 9);
  // Empties all six places, after which one of those in the adventure record is filled again.
  for (u32 i = 0; i < 3; ++i) {
    f.set_u8(kAdventure + 36 + 12 * i, 33);
    f.set_u8(st + 10 + i, 33);
  }
  // Kind 4 only counts among the opponents.
  f.set_u8(kAdventure + 48, 4);
  run(kSplash);
  const auto load = f.calls_to(kBanksLoad).at(0);
  // Kind 4 is present but not as an opponent, so its own banks are loaded without the extra 0x2
  // and 0x4000: the words are 0x40000210 and 0x00100001.
  EXPECT_EQ(load.arg(5), 0x40000000u | bank_hi(9) | bank_hi(4));
  EXPECT_EQ(load.arg(6), 0x00100000u | bank_lo(9) | bank_lo(4));
  // The third site, the one for the opponents, is not reached at all.
  EXPECT_EQ(return_offsets(f, kSplash, kKindBanks), (std::vector<u32>{0x14, 0x18}));
}

TEST_F(AdventureStage, BasePrepTakesTheClearFlagFromItsSecondSearch) {
  plant_calls(f, kBasePrep, {kEnterData, kStageEntry, kData, kStageEntry, kSceneCount, kMatchSetUp, kLoadRumble});
  // Entries 6 and 11 give the two searches different indices, which is how the test tells whose
  // index picks the clear flag.
  const u32 st = kStages + 16 * 6, st2 = kStages + 16 * 11;
  f.set_u8(kEntry, 0x31);
  // The halfword h sets three arguments: r6 is its low byte, r7 is 1 when h is not zero, and r8 is
  // 1 when it is. So 0x0100 gives 0, 1, 0. The hook depends on bit 0x08 of the flags alone: 0xF7
  // has every other bit and sets none.
  struct Case {
    u16 h;
    u8 flags;
    u32 r6, r7, r8;
    bool hook;
  } cases[] = {{0, 0xF7, 0, 0, 1, false},        {0x0100, 0x08, 0, 1, 0, true}, {0x01FF, 0x88, 0xFF, 1, 0, true},
               {0x8000, 0x00, 0, 1, 0, false}, {0x0005, 0x0C, 5, 1, 0, true}};
  for (const Case& c : cases) {
    f.set_bytes(st, {0x31, c.flags, 0x81, 0x23, 0, 0, 0x92, 0x34, 0xA8, 0xB9, 1, 2, 3});
    // Must follow the block write above, which puts zeros in these two bytes.
    f.set_u16(st + 4, c.h);
    // Entry 6 belongs to the first search. Its flag 1 would show up in place of 0x85 if the wrong
    // index were used.
    f.set_u8(kClearFlags + 6, 1);
    f.set_u8(kClearFlags + 11, 0x85);
    // Marks the hook word, so that a case without the hook can prove the word was left alone.
    f.set_u32(kEnter + 68, 0xDEADBEEF);
    f.set_bytes(kAdventure + 8, {0xEE, 0xEE, 0xEE, 0xEE});
    // A fresh sequence for each case; a used one would answer st2 to both searches.
    stages = Sequence{{st, st2}};
    f.clear_calls();
    const auto log = logged(kBasePrep);
    const auto set_up = f.calls_to(kMatchSetUp).at(0);
    EXPECT_EQ((std::vector<u32>{set_up.arg(3), set_up.arg(4), set_up.arg(5), set_up.arg(6), set_up.arg(7),
                                set_up.arg(8), set_up.arg(9), set_up.arg(10)}),
              (std::vector<u32>{kEnter, kAdventure, st + 10, c.r6, c.r7, c.r8, 0x8123, 0x9234}))
        << c.h;
    EXPECT_EQ(word(set_up.sp + 8), 0xF5u);   // the match number's low byte
    EXPECT_EQ(word(set_up.sp + 12), 0x85u);  // the flag of the second search's entry
    EXPECT_EQ(f.calls_to(kSceneCount).at(0).arg(3), kEntry);
    for (const auto& s : f.calls_to(kStageEntry)) EXPECT_EQ(s.arg(3), 0x31u);
    // Sites 1 and 3 return to offsets 8 and 16, so the two searches really are separate calls.
    EXPECT_EQ(return_offsets(f, kBasePrep, kStageEntry), (std::vector<u32>{8, 16}));
    EXPECT_EQ(f.calls_to(kLoadRumble).at(0).arg(3), kEnter);
    EXPECT_EQ(targets().back(), kLoadRumble);
    EXPECT_EQ(word(kEnter + 68), c.hook ? 0x8017C838u : 0xDEADBEEFu) << c.h;
    // The flags go to +8 and zero to +9, while the stage's bytes 8 and 9 change places: 0xA8 ends
    // up at +11 and 0xB9 at +10.
    EXPECT_EQ(std::vector<u8>({byte(kAdventure + 8), byte(kAdventure + 9), byte(kAdventure + 10),
                               byte(kAdventure + 11)}),
              (std::vector<u8>{c.flags, 0, 0xB9, 0xA8}));
    // The stores go to +8, +9, +11 and then +10, each one byte wide; the final memory alone would
    // not show this order.
    EXPECT_EQ(stores_in(log, kAdventure + 8, kAdventure + 12),
              (std::vector<std::pair<u32, u32>>{{0, 1}, {1, 1}, {3, 1}, {2, 1}}));
  }
}

TEST_F(AdventureStage, SpecialPrepAfterSceneTwo) {
  stub_base_prep();
  plant_calls(f, kSpecialPrep, {kBasePrep, kPreviousScene, kEnterData, kData});
  f.set_u8(kSpecialColour, 0x9E);
  // The scene is compared as a whole low byte: 0x302 counts as 2, but 0x82 does not.
  const std::pair<u32, bool> cases[] = {{2, true}, {0x302, true}, {3, false}, {0, false}, {0x82, false}};
  for (const auto& [prev, special] : cases) {
    previous = prev;
    // 0x55 fills the player's first four bytes, so the test can see that the byte at +133 between
    // the two stores keeps its value.
    f.set_bytes(kEnter + 132, {0x55, 0x55, 0x55, 0x55});
    f.set_u8(kAdventure + 116, 0x44);
    f.clear_calls();
    const auto log = logged(kSpecialPrep);
    EXPECT_EQ(f.calls_to(kBasePrep).at(0).arg(3), kEntry);
    EXPECT_EQ(byte(kAdventure + 7), 0x99);
    EXPECT_EQ(byte(kEnter + 132), special ? 7 : 0x55) << prev;
    EXPECT_EQ(byte(kEnter + 135), special ? 0x9E : 0x55) << prev;
    EXPECT_EQ(byte(kEnter + 133), 0x55);
    EXPECT_EQ(byte(kAdventure + 116), special ? 1 : 0x44) << prev;
    if (special) {
      EXPECT_EQ(targets(), (std::vector<u32>{kBasePrep, kPreviousScene, kEnterData, kData}));
      std::vector<u32> order;
      for (const auto& w : log)
        if (w.addr == kEnter + 132 || w.addr == kEnter + 135 || w.addr == kAdventure + 116) order.push_back(w.addr);
      EXPECT_EQ(order, (std::vector<u32>{kEnter + 132, kEnter + 135, kAdventure + 116}));
    }
  }
}

TEST_F(AdventureStage, ComputerScalingVariants) {
  stub_base_prep();
  plant_calls(f, kHalfPowerPrep, {kEnterData, kBasePrep});
  plant_calls(f, kTimedPrep, {kEnterData, kBasePrep});
  const u8 slot_types[] = {1, 0, 1};
  const u32 values[] = {0x40400000u, 0x40400000u, 0x00800001u};  // 3.0, 3.0, the smallest normal and a bit
  // Players lie 36 bytes apart from +96, with the type at +1 and the ratio at +32. Player 0 is
  // given the computer type as well, so that skipping it cannot be put down to its type.
  auto set_players = [&] {
    f.set_u8(kEnter + 96 + 1, 1);  // player 0 is never scaled
    f.set_u32(kEnter + 96 + 32, 0x40400000u);
    for (u32 i = 0; i < 3; ++i) {
      f.set_u8(kEnter + 132 + 36 * i + 1, slot_types[i]);
      f.set_u32(kEnter + 132 + 36 * i + 32, values[i]);
    }
  };
  set_players();
  run(kHalfPowerPrep);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterData, kBasePrep}));
  EXPECT_EQ(word(kEnter + 96 + 32), 0x40400000u);
  // The expected value is computed in single precision and compared by its bits. 3.0 becomes 1.5,
  // and 0x00800001 halves into a subnormal, where the lost half bit rounds to even and gives
  // 0x00400000.
  for (u32 i = 0; i < 3; ++i) {
    f32 v;
    std::memcpy(&v, &values[i], 4);
    const f32 half = v * 0.5f;
    u32 bits;
    std::memcpy(&bits, &half, 4);
    EXPECT_EQ(word(kEnter + 132 + 36 * i + 32), slot_types[i] == 1 ? bits : values[i]) << i;
  }
  // The first run has changed the ratios, so they are planted again before the second variant.
  set_players();
  f.set_u32(kEnter + 80, 0);
  f.clear_calls();
  const auto log = logged(kTimedPrep);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterData, kBasePrep}));
  EXPECT_EQ(word(kEnter + 96 + 32), 0x40400000u);
  // The timed variant sets the ratio instead of scaling it: 3.0 and the tiny value both end as
  // 0x3FB33333, which is 1.4 in single precision.
  for (u32 i = 0; i < 3; ++i)
    EXPECT_EQ(word(kEnter + 132 + 36 * i + 32), slot_types[i] == 1 ? 0x3FB33333u : values[i]) << i;
  EXPECT_EQ(word(kEnter + 80), 0x8017E7FCu);
  // The callback at +80 is the last store of all, after the base Prep and the ratios.
  EXPECT_EQ(log.back().addr, kEnter + 80);
}

TEST_F(AdventureStage, StockAndRulesVariants) {
  stub_base_prep();
  plant_calls(f, kStockPrep, {kEnterData, kData, kBasePrep});
  plant_calls(f, kRulesPrep, {kData, kEnterData, kBasePrep});
  const auto stock_log = logged(kStockPrep);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterData, kData, kBasePrep}));
  EXPECT_EQ(word(kEnter + 80), 0x8017E7A0u);
  EXPECT_EQ(byte(kAdventure + 7), 32);  // written after the base Prep's
  std::vector<u32> order;
  for (const auto& w : stock_log)
    if (w.addr == kEnter + 80 || w.addr == kAdventure + 7) order.push_back(w.addr);
  EXPECT_EQ(order, (std::vector<u32>{kAdventure + 7, kEnter + 80, kAdventure + 7}));
  // All bits are set beforehand so that the zero word at +32 can be seen to be written.
  f.set_bytes(kEnter + 32, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  f.set_u8(kEnter + 11, 0xFF);
  f.clear_calls();
  const auto rules_log = logged(kRulesPrep);
  EXPECT_EQ(targets(), (std::vector<u32>{kData, kEnterData, kBasePrep}));
  EXPECT_EQ(word(kEnter + 32), 0u);
  EXPECT_EQ(word(kEnter + 36), 128u);
  EXPECT_EQ(byte(kEnter + 11), 4);
  EXPECT_EQ(rules_log.back().addr, kEnter + 11);
}

TEST_F(AdventureStage, LockedKindSevenTakesNoPart) {
  stub_base_prep();
  plant_calls(f, kLockedPrep, {kEnterData, kBasePrep, kIsUnlocked});
  // 0x87 has 7 in its low bits and must not be taken for kind 7.
  const u8 kinds[] = {7, 0x87, 7};
  for (const u32 locked : {1u, 0u}) {
    // The unlocked answer 0x100 has an empty low byte, so the result has to be tested as a whole
    // word.
    unlocked = locked ? 0 : 0x100;
    f.set_u8(kEnter + 96, 7);
    f.set_u8(kEnter + 96 + 1, 0);
    for (u32 i = 0; i < 3; ++i) {
      f.set_u8(kEnter + 132 + 36 * i, kinds[i]);
      f.set_u8(kEnter + 132 + 36 * i + 1, 1);
    }
    f.clear_calls();
    run(kLockedPrep);
    EXPECT_EQ(targets(), (std::vector<u32>{kEnterData, kBasePrep, kIsUnlocked}));
    EXPECT_EQ(f.calls_to(kIsUnlocked).at(0).arg(3), 7u);
    EXPECT_EQ(byte(kEnter + 96 + 1), 0);  // player 0 left alone
    // While the kind is locked, players 1 and 3 go from type 1 to 3; the player with 0x87 keeps
    // its type, and so does everybody once it is unlocked.
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(byte(kEnter + 132 + 36 * i + 1), locked && kinds[i] == 7 ? 3 : 1) << locked << " " << i;
  }
}

TEST_F(AdventureStage, OpponentDraw) {
  plant_calls(f, kOpponentDraw, {kData, kStageEntry, kIsUnlocked, kRandi});
  const u32 st = kStages + 16 * 6;
  f.set_u8(st + 10, 0x8E);
  f.set_u8(kEntry, 0xB1);
  // When kind 20 is locked, the stage's own opponent 0x8E is kept and no number is drawn.
  // Otherwise a draw below 34 picks kind 20: 33 does and 34 does not. The comparison is signed, so
  // 0xFFFFFFFF and 0x80000000 also count as below 34.
  struct Case {
    u32 unlocked, randi;
    u8 expect;
    bool draws;
  } cases[] = {{0, 0, 0x8E, false},    {1, 33, 20, true},    {1, 34, 0x8E, true},      {0x100, 0, 20, true},
               {1, 0xFFFFFFFFu, 20, true}, {1, 0x80000000u, 20, true}, {1, 99, 0x8E, true}};
  for (const Case& c : cases) {
    unlocked = c.unlocked;
    randi = c.randi;
    f.set_u8(kAdventure + 124, 0);
    f.clear_calls();
    run(kOpponentDraw);
    EXPECT_EQ(byte(kAdventure + 124), c.expect) << c.unlocked << " " << c.randi;
    EXPECT_EQ(f.calls_to(kStageEntry).at(0).arg(3), 0xB1u);
    EXPECT_EQ(f.calls_to(kIsUnlocked).at(0).arg(3), 20u);
    // Stops the test on a wrong count, as the check below indexes the first draw.
    ASSERT_EQ(f.calls_to(kRandi).size(), c.draws ? 1u : 0u);
    if (c.draws) {
      EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 100u);
    }
  }
}

TEST_F(AdventureStage, DrawnOpponentGetsItsColour) {
  stub_base_prep();
  plant_calls(f, kDrawnPrep, {kData, kEnterData, kBasePrep, kEnemyColours});
  std::vector<u8> kinds_seen, colours_seen;
  // Replaces nothing but the colour routine. It copies both three-byte lists during the call,
  // because they live in the callback's stack frame, and then answers a colour through r6.
  f.stub(kEnemyColours, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) {
      kinds_seen.push_back(rt::read8(c, c.regs.gpr[5] + i));
      colours_seen.push_back(rt::read8(c, c.regs.gpr[6] + i));
    }
    rt::write8(c, c.regs.gpr[6], 0xB7);
  });
  f.set_bytes(kAdventure, {0xF3, 0xC4});
  f.set_u8(kAdventure + 124, 20);
  f.set_bytes(kEnter + 132, {0x11, 0x22, 0x33, 0xD6});
  // The callback's frame is 40 bytes, so its stack pointer can be worked out before the call and
  // the addresses of its locals checked against it.
  const u32 sp = f.cpu().regs.gpr[1] - 40;
  const auto log = logged(kDrawnPrep);
  EXPECT_EQ(targets(), (std::vector<u32>{kData, kEnterData, kBasePrep, kEnemyColours}));
  const auto c = f.calls_to(kEnemyColours).at(0);
  // The player's kind 0xF3 is sign extended while the colour 0xC4 is not. The kinds lie at sp + 16
  // and the colours at sp + 12.
  EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5), c.arg(6)}),
            (std::vector<u32>{0xFFFFFFF3u, 0xC4, sp + 16, sp + 12}));
  // The drawn kind takes the first place and 33 fills the two empty ones. The first colour starts
  // as the 0xD6 already in the enter data, the others as 0.
  EXPECT_EQ(kinds_seen, (std::vector<u8>{20, 33, 33}));
  EXPECT_EQ(colours_seen, (std::vector<u8>{0xD6, 0, 0}));
  const auto locals = stores_in(log, sp + 8, sp + 40);
  ASSERT_GE(locals.size(), 8u);
  const std::vector<std::pair<u32, u32>> first_eight(locals.begin(), locals.begin() + 8);
  // Offsets count from sp + 8, so 8 to 10 are the kinds at sp + 16 and 4 to 6 the colours at sp +
  // 12. The first colour is stored again after the three have been filled.
  EXPECT_EQ(first_eight, (std::vector<std::pair<u32, u32>>{{8, 1}, {9, 1}, {10, 1}, {4, 1}, {5, 1}, {6, 1}, {4, 1},
                                                           {4, 1}}));
  EXPECT_EQ(byte(kEnter + 132), 20);
  EXPECT_EQ(byte(kEnter + 135), 0xB7);
  EXPECT_EQ(byte(kEnter + 133), 0x22);
  // Any other drawn kind: the base Prep alone.
  for (const u8 drawn : {u8(21), u8(0x94), u8(0)}) {
    // One of the kinds is 0x94, which has 20 in its low five bits, so the comparison must take in
    // the whole byte.
    f.set_u8(kAdventure + 124, drawn);
    f.set_u8(kEnter + 132, 0x11);
    f.clear_calls();
    run(kDrawnPrep);
    EXPECT_EQ(targets(), (std::vector<u32>{kData, kEnterData, kBasePrep})) << int(drawn);
    EXPECT_EQ(byte(kEnter + 132), 0x11);
  }
}

TEST_F(AdventureStage, StageIntroRunsTheStarterWithRoundedRatios) {
  planted_starter(kStageIntro, {kEnterData, kData, kEnterData, kSelection, kData, kStageEntry, kRecordByte, kRecordTable},
                  {});
  const u32 st = kStages + 16 * 6, st2 = kStages + 16 * 8;
  // The intro's own search gets st and the starter's gets st2, so each value below shows which of
  // the two entries it was read from.
  stages = Sequence{{st, st2}};
  f.set_u8(kEntry, 0x2B);
  f.set_bytes(kAdventure, {18, 0xA1, 0x83});
  f.set_u8(kAdventure + 18, 0x80);
  f.set_u8(kSaved + 2, 0xE6);
  // The low two bits are set on purpose. The PowerPC branch through a register ignores them, so
  // the call must still reach the aligned address.
  f.set_u32(kAdventure + 104, kAccessorA | 3);
  f.set_u32(kAdventure + 100, kAccessorB | 2);
  f.set_u32(kAdventure + 76, kAccessorE | 1);
  f.set_bytes(st + 10, {0x81, 0x82, 0x83, 0x84, 0x85, 0x86});
  f.set_u16(st + 4, 0x8010);
  f.set_bytes(st2 + 10, {9, 9, 9, 9, 9, 9});
  f.set_u16(st2 + 4, 0x0040);
  f.set_u8(kRecord, 0xC4);
  // The halfword 0x8010 is an unsigned index. The three bytes just below that place go to the
  // enter data as follows: index - 2 to +4, index - 1 to +5 and index - 3 to +6.
  f.set_bytes(kRecord + 0x100 + 0x8010 - 3, {0x71, 0x72, 0x73});
  const auto log = logged(kStageIntro);
  // Kind 18 is shown as 19 while the byte at +18 is 0x80; the next test leaves that byte at 0 and
  // the kind stays 18.
  EXPECT_EQ(byte(kEnter + 0), 19);
  EXPECT_EQ(byte(kEnter + 1), 0xE6);
  EXPECT_EQ(byte(kEnter + 3), 0xC4);
  EXPECT_EQ(byte(kEnter + 4), 0x72);
  EXPECT_EQ(byte(kEnter + 5), 0x73);
  EXPECT_EQ(byte(kEnter + 6), 0x71);
  EXPECT_EQ(byte(kAdventure + 17), 1);
  std::vector<std::pair<u32, u32>> enter_order = stores_in(log, kEnter, kEnter + 8);
  EXPECT_EQ(enter_order, (std::vector<std::pair<u32, u32>>{{0, 1}, {1, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
  // The intro's own search and the starter's, each from its own site.
  for (const auto& s : f.calls_to(kStageEntry)) EXPECT_EQ(s.arg(3), 0x2Bu);
  // The intro has eight sites of its own before the starter's. Its search is site 5 and returns to
  // 24; the starter's is site 9 and returns to 40.
  EXPECT_EQ(return_offsets(f, kStageIntro, kStageEntry), (std::vector<u32>{24, 40}));
  EXPECT_EQ(return_offsets(f, kStageIntro, kEnterData), (std::vector<u32>{4, 12}));
  EXPECT_EQ(return_offsets(f, kStageIntro, kData), (std::vector<u32>{8, 20}));
  EXPECT_EQ(f.calls_to(kSceneCount).at(0).arg(3), kEntry);
  // The accessors at their addresses without the two low bits, in the order +104, +100, +76.
  const auto a = f.calls_to(kAccessorA), b = f.calls_to(kAccessorB), e = f.calls_to(kAccessorE);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(return_offsets(f, kStageIntro, kAccessorA), (std::vector<u32>{44}));
  EXPECT_EQ(return_offsets(f, kStageIntro, kAccessorB), (std::vector<u32>{48}));
  EXPECT_EQ(return_offsets(f, kStageIntro, kAccessorE), (std::vector<u32>{56}));
  // The match number is cut from 0x1F5 to its low byte, and the difficulty 0x83 is passed without
  // sign extension.
  for (const auto& c : {a[0], b[0]}) {
    EXPECT_EQ(c.arg(3), 0xF5u);
    EXPECT_EQ(c.arg(4), 0x83u);
  }
  EXPECT_EQ((std::vector<u32>{e[0].arg(3), e[0].arg(4), e[0].arg(5)}), (std::vector<u32>{0xF5, 0x83, 0}));
  // The opponent count is asked of the starter's entry.
  EXPECT_EQ(f.calls_to(kOpponentCount).at(0).arg(3), st2 + 10);
  // All six bytes are the 9s of the starter's entry; the 0x81 to 0x86 planted in the intro's entry
  // must not appear.
  const auto start = f.calls_to(kStartRecord).at(0);
  EXPECT_EQ((std::vector<u32>{start.arg(3), start.arg(4), start.arg(5), start.arg(6), start.arg(7), start.arg(8),
                              start.arg(9), start.arg(10)}),
            (std::vector<u32>{9, 9, 9, 9, 9, 9, 1, 0}));
  // The accessor at +104 is called first but its ratio goes second. Both doubles are rounded to
  // single before they are passed, so 0.1 arrives as the double nearest to its single-precision
  // value.
  EXPECT_EQ(start.farg(1), f64(f32(1.0 / 3.0)));
  EXPECT_EQ(start.farg(2), f64(f32(0.1)));
  // The arguments that did not fit in registers, from sp + 8. The kind is the 18 of the adventure
  // record, not the 19 shown by the intro; 0x9E is the low byte of the third accessor's answer;
  // 0x0040 is the halfword of the starter's entry.
  const u32 expect[] = {1, 18, 0xA1, 0x9E, 0x0040, 0x102, 1, 0, 1};
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(word(start.sp + 8 + 4 * i), expect[i]) << i;
}

TEST_F(AdventureStage, StageIntroLeavesKindNineteenAndTakesTheTableBelowItsIndex) {
  planted_starter(kStageIntro, {kEnterData, kData, kEnterData, kSelection, kData, kStageEntry, kRecordByte, kRecordTable},
                  {});
  const u32 st = kStages + 16 * 6;
  f.set_u8(kAdventure, 19);
  f.set_u8(kAdventure + 18, 0);
  f.set_u32(kAdventure + 104, kAccessorA);
  f.set_u32(kAdventure + 100, kAccessorB);
  f.set_u32(kAdventure + 76, kAccessorE);
  f.set_u16(st + 4, 0);
  // With index 0 the bytes read lie before the start of the table, so the index must not be
  // clamped or wrapped.
  f.set_bytes(kRecord + 0x100 - 3, {0x61, 0x62, 0x63});
  run(kStageIntro);
  EXPECT_EQ(byte(kEnter), 19);
  EXPECT_EQ(byte(kEnter + 4), 0x62);
  EXPECT_EQ(byte(kEnter + 5), 0x63);
  EXPECT_EQ(byte(kEnter + 6), 0x61);
  // The byte at +18 is still 0 from above, so this run shows the kind being passed through
  // unchanged.
  f.set_u8(kAdventure, 18);
  run(kStageIntro);
  EXPECT_EQ(byte(kEnter), 18);
}

TEST_F(AdventureStage, StarterPassesNaNRatiosUnchanged) {
  planted_starter(kStageIntro, {kEnterData, kData, kEnterData, kSelection, kData, kStageEntry, kRecordByte, kRecordTable},
                  {});
  // The quiet NaN has payload bits that a single cannot hold, and the second value has its quiet
  // bit clear. Narrowing on the host could change both, so the rounding step must let NaNs through
  // bit for bit.
  const u64 quiet = 0x7FF80000000001FFu, signalling = 0xFFF4000000000001u;
  f.stub(kAccessorA, [&](rt::Cpu& c) { c.regs.fpr[1] = {std::bit_cast<f64>(quiet), 0.0}; });
  f.stub(kAccessorB, [&](rt::Cpu& c) { c.regs.fpr[1] = {std::bit_cast<f64>(signalling), 0.0}; });
  f.set_u32(kAdventure + 104, kAccessorA);
  f.set_u32(kAdventure + 100, kAccessorB);
  f.set_u32(kAdventure + 76, kAccessorE);
  run(kStageIntro);
  const auto start = f.calls_to(kStartRecord).at(0);
  // Compared as integers, since a NaN is not equal even to itself. The order is swapped as in the
  // intro: the accessor at +100 gives the first ratio.
  EXPECT_EQ(std::bit_cast<u64>(start.farg(1)), signalling);
  EXPECT_EQ(std::bit_cast<u64>(start.farg(2)), quiet);
}

TEST_F(AdventureStage, RecordPrepStartsTheRecordOnce) {
  stub_base_prep();
  planted_starter(kRecordPrep, {kData, kRecordByte, kRecordTable}, {kBasePrep});
  f.set_u32(kAdventure + 104, kAccessorA);
  f.set_u32(kAdventure + 100, kAccessorB);
  f.set_u32(kAdventure + 76, kAccessorE);
  f.set_bytes(kAdventure, {0x17, 0x02, 0x01});
  // The value 1 alone counts as started. 2 and 0x81 start the record again, so neither a test for
  // nonzero nor one for the low bit would do.
  for (const u8 started : {u8(0), u8(2), u8(0x81), u8(1)}) {
    f.set_u8(kAdventure + 17, started);
    f.clear_calls();
    run(kRecordPrep);
    if (started == 1) {
      EXPECT_EQ(targets(), (std::vector<u32>{kData, kBasePrep}));
      continue;
    }
    // The base Prep comes last, after the record has been started, and it receives the scene entry
    // again although the starter has used the same register in between.
    EXPECT_EQ(targets(), (std::vector<u32>{kData, kRecordByte, kRecordTable, kSceneCount, kStageEntry, kAccessorA,
                                           kAccessorB, kOpponentCount, kAccessorE, kStartRecord, kBasePrep}))
        << int(started);
    EXPECT_EQ(byte(kAdventure + 17), 1);
    EXPECT_EQ(return_offsets(f, kRecordPrep, kStageEntry), (std::vector<u32>{20}));
    EXPECT_EQ(f.calls_to(kBasePrep).at(0).arg(3), kEntry);
    const auto start = f.calls_to(kStartRecord).at(0);
    // The player's kind and colour are the second and third stack words, the same places as in the
    // intro.
    EXPECT_EQ(word(start.sp + 8 + 4), 0x17u);
    EXPECT_EQ(word(start.sp + 8 + 8), 0x02u);
  }
}

// The base Prep over the ported scene count and stage search of the
// adventure's record unit.
TEST(AdventureStageWithSearches, BasePrepFindsItsStageAndMatchNumber) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmadventure");
  // Registering this unit puts real code behind the scene count, the stage search and the
  // adventure data, none of which is stubbed here.
  f.register_unit("vantor/gm/gm_17E4");
  f.stub(kEnterData, [](rt::Cpu& c) { c.regs.gpr[3] = kEnter; });
  for (const u32 s : {kMatchSetUp, kLoadRumble}) f.stub(s);
  plant_calls(f, kBasePrep, {kEnterData, kStageEntry, kData, kStageEntry, kSceneCount, kMatchSetUp, kLoadRumble});
  // Scene 0x98 follows three match scenes (one of them a stage of class 0x82, not counted).
  const u8 ids[] = {112, 8, 0x90, 16, 0x98}, classes[] = {2, 2, 0x82, 2, 2};
  for (u32 i = 0; i < 5; ++i) {
    f.set_u8(kStates + 24 * i, ids[i]);
    f.set_u8(kStates + 24 * i + 12, classes[i]);
  }
  // The entry passed in is itself a state record; its first byte, 0x98, is the id for both
  // searches.
  const u32 entry = kStates + 24 * 4;
  const u32 st = kStages + 16 * 2;
  f.set_u8(kStages, 8);
  f.set_u8(kStages + 16, 16);
  // Laid out as id, flags with the hook bit, the halfwords 7, 0 and 0x2A, the two bytes that
  // change places, and the opponents from byte 10.
  f.set_bytes(st, {0x98, 0x08, 0x00, 0x07, 0x00, 0x00, 0x00, 0x2A, 0x83, 0x84, 0xA0, 33, 33});
  f.set_u8(kStages + 48, 0xFF);
  // The stage found is entry 2, so its clear flag is at index 2 of the flag bytes.
  f.set_u8(kClearFlags + 2, 2);
  f.cpu().regs.gpr[3] = entry;
  f.call(kBasePrep);
  const auto set_up = f.calls_to(kMatchSetUp).at(0);
  EXPECT_EQ(set_up.arg(4), kAdventure);
  EXPECT_EQ(set_up.arg(5), st + 10);
  EXPECT_EQ(set_up.arg(9), 7u);
  EXPECT_EQ(set_up.arg(10), 0x2Au);
  // The class 2 records ahead of 0x98 are 112, 8 and 16, hence 3. Class 0x82 does not match,
  // because the whole byte is compared.
  EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 8), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), set_up.sp + 12), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kAdventure + 8), 0x08);
  EXPECT_EQ(rt::read8(f.cpu(), kAdventure + 10), 0x84);
  EXPECT_EQ(rt::read8(f.cpu(), kAdventure + 11), 0x83);
  EXPECT_EQ(rt::read32(f.cpu(), kEnter + 68), 0x8017C838u);
}

}  // namespace
}  // namespace gm_adventure_stage
}  // namespace korv::game::gm_adventure_stage_test
