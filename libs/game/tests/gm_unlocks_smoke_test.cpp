// The kind conversions and the character and stage unlock masks on the port
// fixture: table walks with their fallbacks, the masks' bit changes, and the
// callees each query hands its arguments.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_unlocks_smoke_test {
namespace gm_unlocks_smoke {
namespace {

constexpr u32 kSelToCKind = 0x803B7888;
constexpr u32 kCKindToSel = 0x803B78A4;
constexpr u32 kCharacterUnlocks = 0x803B78C8;
constexpr u32 kStageUnlocks = 0x803B790C;

constexpr u32 kCountedBit = 0x8015CEFC;
constexpr u32 kRecordEvent = 0x8015D818;
constexpr u32 kEventDone = 0x8015D94C;
constexpr u32 kCharactersMaskPtr = 0x8015ED8C;
constexpr u32 kStagesMaskPtr = 0x8015EDA4;
constexpr u32 kStageIdOf = 0x8022519C;
constexpr u32 kShl2i = 0x80322D30;

constexpr u32 kSelKindToUnlockIndex = 0x801605EC;
constexpr u32 kCKindToUnlockIndex = 0x80160638;
constexpr u32 kGetCKindByUnlockIndex = 0x801606A8;
constexpr u32 kUnlockEventOf = 0x80160710;
constexpr u32 kChallengerStKind = 0x8016075C;
constexpr u32 kStageIdOfUnlock = 0x801607A8;
constexpr u32 kStageEventOf = 0x801607F4;
constexpr u32 kCountBits = 0x80163FA4;
constexpr u32 kSelKindToCKind = 0x8016400C;
constexpr u32 kCKindToSelKind = 0x80164024;
constexpr u32 kIsStageUnlocked = 0x80164430;
constexpr u32 kUnlockStage = 0x80164504;
constexpr u32 kAllStages = 0x80164600;
constexpr u32 kUnlockAllStages = 0x8016468C;
constexpr u32 kLockAllStages = 0x801647D0;
constexpr u32 kIsCKindUnlocked = 0x80164840;
constexpr u32 kUnlockCKind = 0x80164910;
constexpr u32 kLockCKind = 0x80164A0C;
constexpr u32 kAllCharacters = 0x80164ABC;
constexpr u32 kSixAvailable = 0x80164B48;
constexpr u32 kUnlockAllCharacters = 0x80164F18;
constexpr u32 kLockAllCharacters = 0x8016505C;
constexpr u32 kEventsDone = 0x80165084;

constexpr u32 kCharactersMask = 0x80500000;
constexpr u32 kStagesMask = 0x80500010;

struct Unlocks : ::testing::Test {
  testing::PortFixture f;
  Unlocks() {
    f.register_unit("vantor/gm/gm_1601");
    // Both accessors answer fixed addresses 16 bytes apart, so a test can set a mask as a halfword
    // and read the result back from the same place.
    f.stub(kCharactersMaskPtr, [](rt::Cpu& c) { c.regs.gpr[3] = kCharactersMask; });
    f.stub(kStagesMaskPtr, [](rt::Cpu& c) { c.regs.gpr[3] = kStagesMask; });
    // Shifts the 64-bit value held in r3 (high word) and r4 (low word) left by r5 and returns it
    // in the same pair: 0:1 shifted by 7 leaves 0x80 in r4. The count must stay below 64, since
    // C++ does not define a larger shift of a u64.
    f.stub(kShl2i, [](rt::Cpu& c) {
      const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) << c.regs.gpr[5];
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    f.stub(kRecordEvent);
    // Stage id = stage kind + 100.
    f.stub(kStageIdOf, [](rt::Cpu& c) { c.regs.gpr[3] += 100; });
    // SelKind i is CKind i + 3 and back; SelKind 25 is CKind 0x19 + 3.
    for (u32 i = 0; i < 28; ++i) f.set_u8(kSelToCKind + i, u8(i + 3));
    // Adding 30 modulo 33 undoes the step of 3, so CKind 9 gives 39 % 33 = 6. CKinds 0 to 2 wrap
    // to 30 to 32, which no character entry holds, as the entries stop at SelKind 20.
    for (u32 i = 0; i < 33; ++i) f.set_u8(kCKindToSel + i, u8((i + 30) % 33));
    // Character entry i: unlock index 10 - i, SelKind 2i, event 40 + i, stage kind 0x8000 + i.
    for (u32 i = 0; i < 11; ++i) {
      // Byte 3 lies between the event and the halfword at offset 4. Its 0xEE matches no expected
      // result, so a look-up that read it would show.
      f.set_bytes(kCharacterUnlocks + 6 * i, {u8(10 - i), u8(2 * i), u8(40 + i), 0xEE});
      f.set_u16(kCharacterUnlocks + 6 * i + 4, u16(0x8000 + i));
    }
    // Stage entry i: stage unlock index i, stage id 100 + 2i, event 20 + i.
    for (u32 i = 0; i < 11; ++i) f.set_bytes(kStageUnlocks + 3 * i, {u8(i), u8(100 + 2 * i), u8(20 + i)});
  }
  void plant(u32 function, std::initializer_list<u32> callees) { engine_smoke::plant_bl_calls(f, function, callees); }
  // Sets r3 alone, so the other registers carry over from the run before. For a function without a
  // result, the returned value is just what r3 was left holding.
  u32 run(u32 addr, u32 r3 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(Unlocks, ConversionsAndTheirFallbacks) {
  plant(kCKindToUnlockIndex, {kCKindToSelKind});
  plant(kGetCKindByUnlockIndex, {kSelKindToCKind});
  // A duplicate key further down never wins.
  f.set_bytes(kCharacterUnlocks + 6 * 9, {10, 4, 99});
  // The two byte tables see 0x105 as 5, giving 5 + 3 = 8 and 35 % 33 = 2. The unlock look-ups
  // compare the whole argument, so 0x104 and 0x10A match nothing and yield 11 and 28.
  // kChallengerStKind is keyed by SelKind: 6 finds entry 3 and 0x8003, while as an unlock index it
  // would have found entry 4.
  struct Case {
    u32 fn, arg, result;
  } cases[] = {
      {kSelKindToCKind, 0x105, 8},       {kCKindToSelKind, 0x105, 2},         {kSelKindToUnlockIndex, 4, 8},
      {kSelKindToUnlockIndex, 0x104, 11}, {kSelKindToUnlockIndex, 3, 11},     {kCKindToUnlockIndex, 7, 8},
      {kCKindToUnlockIndex, 4, 11},      {kGetCKindByUnlockIndex, 7, 9},      {kGetCKindByUnlockIndex, 11, 28},
      {kGetCKindByUnlockIndex, 0x10A, 28}, {kUnlockEventOf, 10, 40},         {kUnlockEventOf, 11, 66},
      {kChallengerStKind, 6, 0x8003},    {kChallengerStKind, 5, 0x148},      {kStageIdOfUnlock, 4, 108},
      {kStageIdOfUnlock, 11, 111},       {kStageEventOf, 104, 22},           {kStageEventOf, 101, 66},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.fn, c.arg), c.result) << std::hex << c.fn << " " << c.arg;
}

TEST_F(Unlocks, CharacterUnlockRecordsItsEventAndSetsTheBit) {
  plant(kUnlockCKind, {kCharactersMaskPtr, kRecordEvent, kShl2i});
  // Bits 0 and 15 are set beforehand so that a plain store in place of an OR would show: 0x8001 |
  // 1 << 7 = 0x8081.
  f.set_u16(kCharactersMask, 0x8001);
  // CKind 9 is SelKind 6, entry 3: unlock index 7, event 43.
  run(kUnlockCKind, 9);
  ASSERT_EQ(f.calls_to(kRecordEvent).size(), 1u);
  EXPECT_EQ(f.calls_to(kRecordEvent)[0].arg(3), 43u);
  EXPECT_EQ(f.calls_to(kShl2i)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(kShl2i)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kShl2i)[0].arg(5), 7u);
  EXPECT_EQ(rt::read16(f.cpu(), kCharactersMask), 0x8081u);

  plant(kIsCKindUnlocked, {kCharactersMaskPtr, kShl2i});
  EXPECT_EQ(run(kIsCKindUnlocked, 9), 1u);
  plant(kLockCKind, {kCharactersMaskPtr, kShl2i});
  run(kLockCKind, 9);
  EXPECT_EQ(rt::read16(f.cpu(), kCharactersMask), 0x8001u);
  EXPECT_EQ(run(kIsCKindUnlocked, 9), 0u);

  // A character that needs no unlock: available, and nothing is written.
  f.clear_calls();
  EXPECT_EQ(run(kIsCKindUnlocked, 1), 1u);
  // The single call is to the mask accessor: the mask is fetched before the table walk finds that
  // CKind 1, SelKind 31, has no entry.
  EXPECT_EQ(f.calls().size(), 1u);
  run(kLockCKind, 1);
  EXPECT_TRUE(f.calls_to(kShl2i).empty());
  EXPECT_EQ(rt::read16(f.cpu(), kCharactersMask), 0x8001u);
}

TEST_F(Unlocks, MaskWideStepsKeepTheHighBits) {
  plant(kUnlockAllCharacters, {kCharactersMaskPtr, kShl2i});
  plant(kAllCharacters, {kCharactersMaskPtr, kShl2i});
  plant(kLockAllCharacters, {kCharactersMaskPtr});
  f.set_u16(kCharactersMask, 0x5000);
  EXPECT_EQ(run(kAllCharacters), 0u);
  // Bit 0 is clear, so the check gives up after one shift. Bits 12 and 14 lie above the eleven
  // unlocks and do not count towards them.
  EXPECT_EQ(f.calls_to(kShl2i).size(), 1u);
  run(kUnlockAllCharacters);
  EXPECT_EQ(rt::read16(f.cpu(), kCharactersMask), 0x57FFu);
  EXPECT_EQ(run(kAllCharacters), 1u);
  // Locking stores zero over the whole halfword, so bits 12 and 14 go too, although unlocking had
  // kept them.
  run(kLockAllCharacters);
  EXPECT_EQ(rt::read16(f.cpu(), kCharactersMask), 0u);

  plant(kUnlockAllStages, {kStagesMaskPtr, kShl2i});
  plant(kAllStages, {kStagesMaskPtr, kShl2i});
  plant(kLockAllStages, {kStagesMaskPtr});
  f.set_u16(kStagesMask, 0xA000);
  run(kUnlockAllStages);
  EXPECT_EQ(rt::read16(f.cpu(), kStagesMask), 0xA7FFu);
  EXPECT_EQ(run(kAllStages), 1u);
  run(kLockAllStages);
  EXPECT_EQ(rt::read16(f.cpu(), kStagesMask), 0u);
}

TEST_F(Unlocks, StageUnlockGoesThroughTheStageId) {
  plant(kUnlockStage, {kStagesMaskPtr, kStageIdOf, kRecordEvent, kShl2i});
  plant(kIsStageUnlocked, {kStagesMaskPtr, kStageIdOf, kShl2i});
  // Stage kind 0x10006 is kind 6, id 106: stage unlock index 3, event 23.
  EXPECT_EQ(run(kIsStageUnlocked, 0x10006), 0u);
  // The kind is cut to its low 16 bits before it is handed on, so 0x10006 arrives as 6.
  EXPECT_EQ(f.calls_to(kStageIdOf)[0].arg(3), 6u);
  run(kUnlockStage, 6);
  EXPECT_EQ(f.calls_to(kRecordEvent)[0].arg(3), 23u);
  EXPECT_EQ(rt::read16(f.cpu(), kStagesMask), 0x0008u);
  EXPECT_EQ(run(kIsStageUnlocked, 6), 1u);
  // Id 101 is in no entry: always available, never recorded.
  f.clear_calls();
  EXPECT_EQ(run(kIsStageUnlocked, 1), 1u);
  run(kUnlockStage, 1);
  EXPECT_TRUE(f.calls_to(kRecordEvent).empty());
  EXPECT_TRUE(f.calls_to(kShl2i).empty());
}

TEST_F(Unlocks, SixCharactersStopAtTheFirstMissing) {
  plant(kSixAvailable, {kCharactersMaskPtr, kShl2i, kCharactersMaskPtr, kShl2i, kCharactersMaskPtr, kShl2i,
                       kCharactersMaskPtr, kShl2i, kCharactersMaskPtr, kShl2i, kCharactersMaskPtr, kShl2i});
  // CKind 22 is SelKind 19: not in the table, so it needs no unlock; CKind 25
  // is SelKind 22, no entry either; CKind 21 is SelKind 18, entry 9: index 1.
  f.set_u16(kCharactersMask, 0);
  EXPECT_EQ(run(kSixAvailable), 0u);
  // The accessor runs once per character, the shift just for one that has an entry. Two characters
  // pass without a shift, and the third fails on bit 1 and ends the walk.
  EXPECT_EQ(f.calls_to(kCharactersMaskPtr).size(), 3u);
  EXPECT_EQ(f.calls_to(kShl2i).size(), 1u);
  EXPECT_EQ(f.calls_to(kShl2i)[0].arg(5), 1u);
  f.set_u16(kCharactersMask, 0x07FF);
  EXPECT_EQ(run(kSixAvailable), 1u);
}

TEST_F(Unlocks, CountsAndEventChecks) {
  plant(kCountBits, {kCountedBit});
  plant(kEventsDone, {kEventDone});
  f.stub(kCountedBit, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 3 == 0 ? 0x100 : 0; });
  EXPECT_EQ(run(kCountBits, 0x107), 3u);
  EXPECT_EQ(f.calls_to(kCountedBit).size(), 7u);
  f.clear_calls();
  EXPECT_EQ(run(kCountBits, 0), 0u);
  EXPECT_TRUE(f.calls().empty());

  // Event 26 is reported as not done, yet the result must still be 1, which holds if the port
  // skips that event.
  f.stub(kEventDone, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 26 ? 0 : 1; });
  EXPECT_EQ(run(kEventsDone), 1u);
  std::vector<u32> asked;
  for (const auto& call : f.calls_to(kEventDone)) asked.push_back(call.arg(3));
  EXPECT_EQ(asked.size(), 27u);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), 26u), 0);
  f.clear_calls();
  f.stub(kEventDone, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 5 ? 0 : 1; });
  EXPECT_EQ(run(kEventsDone), 0u);
  // Events 0 to 4 pass and event 5 fails, so the sixth call is the last one.
  EXPECT_EQ(f.calls_to(kEventDone).size(), 6u);
}

}  // namespace
}  // namespace gm_unlocks_smoke
}  // namespace korv::game::gm_unlocks_smoke_test
