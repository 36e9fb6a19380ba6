// The training mode controller from the scene manager's side: the saved
// selection through the character select, the stage select and the match,
// and the match results handed on.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_mode_behaviour {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kMenu;
using gm_training_fixture::kSaveBlock;
using gm_training_fixture::kState;

// The select, stage and match handlers take kEntry in r3. Both state data getters answer with
// kRecord, so a handler's reads and writes land there whether it enters or exits a scene.
constexpr u32 kEntry = 0x806E0000;
constexpr u32 kRecord = 0x806E1000;
constexpr u32 kCache = 0x806E2000;
// Guest address of saved player entry i, 36 bytes each. Entry 0 starts at save block + 0xD78,
// directly after the 96 bytes of rules at + 0xD18, and entry 1 starts at + 0xD9C.
constexpr u32 saved(u32 i) { return kSaveBlock + 0xD78 + 36 * i; }

// Copies the recorded argument registers from r3 upward, so element 0 is arg(3) and element 4 is
// arg(7). A whole argument list can then be compared in one expectation.
std::vector<u32> regs(const testing::StubCall& c, u32 n) { return std::vector<u32>(c.r.begin(), c.r.begin() + n); }

struct TrainingModeBehaviour : ::testing::Test, gm_training_fixture::Fixture {
  TrainingModeBehaviour() {
    answer(at::gm_GetGameModeStateEnterData, kRecord);
    answer(at::gm_GetGameModeStateExitData, kRecord);
    answer(at::lbDvd_GetPreloadCacheScene, kCache);
  }
  // Call targets in the order they were made. Comparing the full list catches an extra call, a
  // missing one and a swapped pair alike.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(TrainingModeBehaviour, InitSetsEntryOnesKindOnEveryLaterPass) {
  // Each byte gets a value known from its offset, 0xA0 to 0xC3, so any byte the init leaves alone
  // can still be recognised in the save block and in the menu copy.
  for (u32 i = 0; i < 6; ++i)
    for (u32 b = 0; b < 36; ++b) f.set_u8(saved(i) + b, u8(0xA0 + b));
  // The init's own stand-in callee does not reset the entries, so each pass's
  // copy shows which bytes the pass had set.
  run(at::gm_Mode_Training_OnInit);
  // Three bytes differ from the filler: +0x3 holds the entry's index, +0xE is cleared and entry 1
  // alone gets 33 at +0x0. For entry 2, +0x3 goes from 0xA3 to 2. The menu copy must match too, so
  // the bytes have to be set before an entry is copied.
  for (u32 i = 0; i < 4; ++i) {
    for (u32 b = 0; b < 36; ++b) {
      u32 expected = 0xA0 + b;
      if (b == 0x3) expected = i;
      if (b == 0xE) expected = 0;
      if (b == 0x0 && i == 1) expected = 33;
      EXPECT_EQ(byte(saved(i) + b), expected) << i << " +" << b;
      EXPECT_EQ(byte(kMenu + 0x14 + 36 * i + b), expected) << i << " +" << b;
    }
  }
  EXPECT_EQ(byte(saved(4) + 0x3), 0xA3u) << "entries 4 and 5 are left";
  EXPECT_EQ(targets(), std::vector<u32>{at::gm_InitVsMode});
}

TEST_F(TrainingModeBehaviour, LoadTakesTheLowByteOfThePort) {
  // The upper 24 bits are set so that a store wider than a byte would show. The 0xFF seeded next
  // to the port must come back as 0, because the load also clears the counter that later decides
  // whether the character select saves.
  answer(at::gm_801677F0, 0xFFFFFF83);
  f.set_u8(at::gm_804D68C1, 0xFF);
  run(at::gm_Mode_Training_OnLoad);
  EXPECT_EQ(byte(at::gm_804D68C0), 0x83u);
  EXPECT_EQ(byte(at::gm_804D68C1), 0u);
}

TEST_F(TrainingModeBehaviour, CharacterSelectEnterRecord) {
  // A counter of 0 skips the card save, and any other value runs it. The counter then becomes the
  // low byte of the time call's result: 0x1FF is stored as 0xFF, and 0xABCD0008 as 8.
  struct Case {
    u8 counter;
    u32 time_result;
    bool saves;
    u8 counter_after;
  } cases[] = {{0, 1, false, 1}, {1, 2, true, 2}, {0xFF, 0x1FF, true, 0xFF}, {7, 0xABCD0008, true, 8}};
  for (const Case& c : cases) {
    // These bytes have their top bit set where signedness matters: the same kind of value arrives
    // widened with ones or with zeros depending on the field it came from.
    f.set_u8(saved(0) + 0x0, 0x12);
    f.set_u8(saved(0) + 0x3, 0x81);
    f.set_u8(saved(0) + 0xA, 0xF8);
    f.set_u8(saved(1) + 0x0, 0xFF);
    f.set_u8(saved(1) + 0x3, 0x7F);
    f.set_u8(saved(1) + 0xA, 0x90);
    f.set_u8(at::gm_804D68C0, 0x82);
    f.set_u8(at::gm_804D68C1, c.counter);
    answer(at::lbTime_8000AF74, c.time_result);
    f.clear_calls();
    run(at::gm_801B1B74, {kEntry});
    EXPECT_EQ(first_args(at::gm_GetGameModeStateEnterData), std::vector<u32>{kEntry});
    std::vector<u32> expected{at::gm_GetGameModeStateEnterData};
    // The three card calls have to finish before either select record is filled in, and they run
    // in this fixed order: work area, load, save.
    if (c.saves)
      expected.insert(expected.end(),
                      {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges});
    expected.insert(expected.end(), {at::gm_801B06B0, at::gm_801B07B4, at::lbDvd_SetupVsPreloadCache, at::lbTime_8000AF74});
    EXPECT_EQ(targets(), expected) << int(c.counter);
    if (c.saves) {
      EXPECT_EQ(f.calls_to(at::lbCardGame_LoadArchive)[0].arg(3), 0u);
    }
    // The byte at +0x3 is sign-extended, 0x81 to 0xFFFFFF81, while the one at +0xA and the port
    // stay unsigned, 0xF8 and 0x82. In the next call entry 1's kind 0xFF likewise arrives as
    // 0xFFFFFFFF.
    EXPECT_EQ(regs(f.calls_to(at::gm_801B06B0)[0], 8),
              (std::vector<u32>{kRecord, 23, 0x12, 1, 0xFFFFFF81, 0xF8, 9, 0x82}));
    EXPECT_EQ(regs(f.calls_to(at::gm_801B07B4)[0], 7),
              (std::vector<u32>{kRecord, 0xFFFFFFFF, 1, 0x7F, 0x90, 0, 0x82}));
    const auto time = f.calls_to(at::lbTime_8000AF74);
    // The time call receives the counter as it stood before the update, so the new value can't be
    // stored until this call has returned.
    EXPECT_EQ(time[0].arg(3), c.counter);
    EXPECT_EQ(time[0].arg(4), 1u);
    EXPECT_EQ(byte(at::gm_804D68C1), c.counter_after);
  }
}

struct TrainingSelectExit : TrainingModeBehaviour {
  std::map<u32, u32> costumes;  // kind -> count
  TrainingSelectExit() {
    // A kind missing from the map has a count of 0. The 0x300 above the count makes a caller that
    // uses the whole register reduce by 0x305 instead of 5 and end on a different costume.
    f.stub(at::gm_GetNumCostumesForCKind, [this](rt::Cpu& c) {
      const auto it = costumes.find(c.regs.gpr[3]);
      c.regs.gpr[3] = 0x300 | (it == costumes.end() ? 0 : it->second);  // only the low byte counts
    });
  }
  // Filler depends on both entry and offset, so a copied entry can be told from an untouched one:
  // +0x10 is 0x58 in entry 1 but 0x60 in entry 2. The four arguments go in last, over the filler.
  void entries(u8 kind0, u8 costume0, u8 kind1, u8 costume1) {
    for (u32 i = 0; i < 6; ++i)
      for (u32 b = 0; b < 36; ++b) f.set_u8(saved(i) + b, u8(0x40 + 8 * i + b));
    f.set_u8(saved(0) + 0x0, kind0);
    f.set_u8(saved(0) + 0x3, costume0);
    f.set_u8(saved(1) + 0x0, kind1);
    f.set_u8(saved(1) + 0x3, costume1);
  }
};

TEST_F(TrainingSelectExit, LeavingTheModeTouchesNothing) {
  entries(4, 1, 5, 2);
  // A 2 at +0x3 of the exit record takes the path that leaves the mode. The select readers and the
  // costume step are then skipped, and the saved selection has to survive as it was.
  f.set_u8(kRecord + 0x3, 2);
  f.cpu().regs.gpr[3] = kEntry;
  // Uses call directly because the write log is needed, which is why r3 is loaded by hand first.
  // The entries were filled before the call, so the log holds just the handler's own stores.
  const mem::WriteLog log = f.call(at::gm_801B1C24);
  EXPECT_EQ(targets(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene}));
  EXPECT_EQ(first_args(at::gm_ChangeGameModeAfterCurrentScene), std::vector<u32>{1});
  for (const mem::WriteLogEntry& e : log)
    EXPECT_FALSE(e.addr >= kSaveBlock && e.addr < kSaveBlock + 0x1000) << std::hex << e.addr;
}

TEST_F(TrainingSelectExit, OpponentCostumesStepPastTheHumansOnce) {
  // The costume count's sites, entry 2's then entry 3's: the step, then
  // the second step past the human's costume.
  const u32 count = at::gm_GetNumCostumesForCKind;
  plant_calls(f, at::gm_801B1C24,
              {at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene, at::gm_SetupAllPlayerDefaults,
               at::gm_801B0730, at::gm_801B07E8, count, count, count, count, at::lbDvd_GetPreloadCacheScene,
               at::lbDvd_80018254, at::lbAudioAx_80026E84, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C,
               at::lbAudioAx_80027168});
  // Each planted call takes one four-byte instruction, and a return address is the instruction
  // after it. The first count call is sixth in the list, so it returns at 6 * 4 = 24, and the
  // other three follow at steps of 4.
  constexpr u32 kStep2 = 24, kPast2 = 28, kStep3 = 32, kPast3 = 36;
  // Entry 2 takes entry 1's costume plus one, modulo the count, and entry 3 continues from entry
  // 2. A result equal to the human's is stepped once more. In the first row 1 + 1 = 2 is the
  // human's, so entry 2 gets 3 and entry 3 gets 4. With a count of 0 the sum isn't reduced, so
  // 0x7F leads to 0x80 and 0x81.
  struct Case {
    u8 kind1, costume0, costume1;
    u32 count;
    u8 costume2, costume3;
    std::vector<u32> counts;  // where each costume count returns
  } cases[] = {
      {5, 2, 1, 5, 3, 4, {kStep2, kPast2, kStep3}},          // entry 2 lands on the human's and steps again
      {5, 0, 3, 5, 4, 1, {kStep2, kStep3, kPast3}},          // 4, then 0 = the human's, stepped to 1
      {5, 9, 4, 5, 0, 1, {kStep2, kStep3}},                  // wraps
      {33, 0, 255, 0, 1, 2, {kStep2, kPast2, kStep3}},       // no costumes: 256 as a byte is 0, the human's, so 1
      {33, 7, 0x7F, 0, 0x80, 0x81, {kStep2, kStep3}},
      {6, 1, 0, 2, 0, 0, {kStep2, kPast2, kStep3, kPast3}},  // 1 is the human's: 0; then 1 again is the human's: 0
      {7, 3, 2, 4, 0, 1, {kStep2, kPast2, kStep3}},          // 3 is the human's: 0; then 1
  };
  for (const Case& c : cases) {
    costumes = {{5, 5}, {6, 2}, {7, 4}};
    // Refilled for every row, because a run overwrites entries 2 and 3 and clears +0xE in entry 1.
    // Without it the next row would start from the previous row's result.
    entries(0x09, c.costume0, c.kind1, c.costume1);
    f.set_u8(kRecord + 0x3, 0);
    f.clear_calls();
    run(at::gm_801B1C24, {kEntry});
    EXPECT_EQ(byte(saved(2) + 0x3), c.costume2) << int(c.kind1) << " " << int(c.costume1);
    EXPECT_EQ(byte(saved(3) + 0x3), c.costume3) << int(c.kind1) << " " << int(c.costume1);
    for (u32 i = 2; i <= 3; ++i) {
      EXPECT_EQ(byte(saved(i) + 0x0), c.kind1);
      // The 3 is stored in the copies themselves: entry 1's filler at this offset is 0x49, so
      // copying alone could not produce it.
      EXPECT_EQ(byte(saved(i) + 0x1), 3u);
      EXPECT_EQ(byte(saved(i) + 0xE), 0u) << "copied after entry 1's was cleared";
      EXPECT_EQ(byte(saved(i) + 0x10), byte(saved(1) + 0x10)) << "the whole entry is copied";
    }
    for (const u32 k : first_args(at::gm_GetNumCostumesForCKind)) EXPECT_EQ(k, u32(c.kind1));
    EXPECT_EQ(testing::return_offsets(f, at::gm_801B1C24, at::gm_GetNumCostumesForCKind), c.counts);
  }
}

TEST_F(TrainingSelectExit, CostumeCountTakesTheKindAsAByte) {
  // The kind has its top bit set, and the map holds it as 0x85. A sign-extended lookup with
  // 0xFFFFFF85 would find nothing and give a count of 0. Entry 2 gets (1 + 1) mod 3 = 2.
  costumes = {{0x85, 3}};
  entries(1, 0, 0x85, 1);
  run(at::gm_801B1C24, {kEntry});
  EXPECT_EQ(first_args(at::gm_GetNumCostumesForCKind).front(), 0x85u);
  EXPECT_EQ(byte(saved(2) + 0x3), 2u);
  EXPECT_EQ(byte(saved(3) + 0x3), 1u) << "(2 + 1) mod 3 is the human's 0; stepped once more";
}

TEST_F(TrainingSelectExit, RecordsArePassedToTheSelectReaders) {
  entries(1, 0, 2, 1);
  run(at::gm_801B1C24, {kEntry});
  EXPECT_EQ(first_args(at::gm_GetGameModeStateExitData), std::vector<u32>{kEntry});
  EXPECT_EQ(first_args(at::gm_SetupAllPlayerDefaults), std::vector<u32>{kSaveBlock + 0xD78});
  // The readers get pointers into the saved entry rather than values: its start, then +0x3 and
  // +0xA. 0xD7B and 0xD82 are those offsets from 0xD78, and entry 1's 0xD9F and 0xDA6 are the same
  // from 0xD9C.
  EXPECT_EQ(regs(f.calls_to(at::gm_801B0730)[0], 6),
            (std::vector<u32>{kRecord, kSaveBlock + 0xD78, 0, kSaveBlock + 0xD7B, kSaveBlock + 0xD82, 0}));
  EXPECT_EQ(regs(f.calls_to(at::gm_801B07E8)[0], 6),
            (std::vector<u32>{kRecord, kSaveBlock + 0xD9C, 0, kSaveBlock + 0xD9F, kSaveBlock + 0xDA6, 0}));
  EXPECT_EQ(byte(kSaveBlock + 0xDAA), 0u);
}

TEST_F(TrainingSelectExit, OpponentPortsSkipTheHumansPort) {
  // The human's port counts from zero and the stored ports from one, so human port 1 leaves out 2
  // and gives 1, 3, 4. Human port 0 stores 0 in all three entries, over filler such as 0x4C. The
  // value 0x83 is outside the range to skip, or skips 4, and still gives 1, 2, 3.
  struct Case {
    u8 human;
    u8 ports[3];
  } cases[] = {{0, {0, 0, 0}}, {1, {1, 3, 4}}, {2, {1, 2, 4}}, {3, {1, 2, 3}}, {0x83, {1, 2, 3}}};
  for (const Case& c : cases) {
    entries(1, 0, 2, 1);
    f.set_u8(at::gm_804D68C0, c.human);
    run(at::gm_801B1C24, {kEntry});
    for (u32 k = 1; k <= 3; ++k) EXPECT_EQ(byte(saved(k) + 0x4), c.ports[k - 1]) << int(c.human) << " entry " << k;
  }
}

TEST_F(TrainingSelectExit, PreloadCacheAndSoundBanks) {
  entries(0x91, 0, 0x82, 1);
  costumes = {{0x82, 4}};
  // Each row is a 64-bit mask returned in r3 (high) and r4 (low). Rows 2 and 3 repeat the same
  // bits, so merging the masks by addition would give a different total than merging them by OR.
  const u32 banks[4][2] = {{0x1, 0x80000000}, {0x10, 0x2}, {0x10, 0x2}, {0x80000000, 0x10000}};
  u32 n = 0;
  f.stub(at::lbAudioAx_80026E84, [&](rt::Cpu& c) {
    c.regs.gpr[3] = banks[n][0];
    c.regs.gpr[4] = banks[n][1];
    ++n;
  });
  f.set_u32(kCache + 0x20, 0x11111111);
  run(at::gm_801B1C24, {kEntry});
  // Entry 2's kind is stored as a sign-extended word with its costume byte behind it, and entry
  // 3's pair follows eight bytes later. The word is seeded first so that a byte-wide store of the
  // kind would leave 0x11 bytes behind.
  EXPECT_EQ(word(kCache + 0x20), 0xFFFFFF82u);
  EXPECT_EQ(byte(kCache + 0x24), byte(saved(2) + 0x3));
  EXPECT_EQ(word(kCache + 0x28), 0xFFFFFF82u);
  EXPECT_EQ(byte(kCache + 0x2C), byte(saved(3) + 0x3));
  EXPECT_EQ(first_args(at::lbAudioAx_80026E84), (std::vector<u32>{0xFFFFFF91, 0xFFFFFF82, 0xFFFFFF82, 0xFFFFFF82}));
  EXPECT_EQ(first_args(at::lbAudioAx_80026F2C), std::vector<u32>{20});
  const auto queue = f.calls_to(at::lbAudioAx_8002702C);
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].arg(3), 4u);
  // OR of the four high words: 0x1, 0x10, 0x10 and 0x80000000 give 0x80000011. The low words give
  // 0x80010002. A 64-bit argument starts at an odd register in this calling convention, so the
  // mask is in r5 and r6 and r4 goes unused.
  EXPECT_EQ(queue[0].arg(5), 0x80000011u);
  EXPECT_EQ(queue[0].arg(6), 0x80010002u);
  const std::vector<u32> order = targets();
  const std::vector<u32> tail(order.end() - 9, order.end());
  EXPECT_EQ(tail, (std::vector<u32>{at::lbDvd_GetPreloadCacheScene, at::lbDvd_80018254, at::lbAudioAx_80026E84,
                                    at::lbAudioAx_80026E84, at::lbAudioAx_80026E84, at::lbAudioAx_80026E84,
                                    at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168}));
}

TEST_F(TrainingModeBehaviour, StageSelectEnterAndExit) {
  f.set_u32(kRecord, 0xAAAAAAAA);
  f.cpu().regs.gpr[3] = kEntry;
  mem::WriteLog log = f.call(at::gm_801B1EB8);
  EXPECT_EQ(first_args(at::gm_GetGameModeStateEnterData), std::vector<u32>{kEntry});
  // Bytes 0 and 1 are cleared, byte 3 becomes 0xFF and byte 2 keeps its 0xAA. The log check below
  // pins the order of these stores as well: +1, +3, then +0.
  EXPECT_EQ(word(kRecord), 0x0000AAFFu);
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kRecord && e.addr < kRecord + 4) order.push_back(e.addr);
  EXPECT_EQ(order, (std::vector<u32>{kRecord + 1, kRecord + 3, kRecord + 0}));

  // No stage chosen: back to the character select, nothing stored.
  f.clear_calls();
  f.set_u8(kRecord + 0x4, 0);
  f.set_u16(kRecord + 0x1E, 0x8123);
  f.set_u16(kMenu + 0x6, 0x1111);
  run(at::gm_801B1EEC, {kEntry});
  EXPECT_EQ(targets(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId}));
  EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), std::vector<u32>{0});
  EXPECT_EQ(rt::read16(f.cpu(), kMenu + 0x6), 0x1111u);

  f.clear_calls();
  // Any nonzero byte here means that a stage was chosen, also one with the top bit set. The id,
  // 0x8123, must reach the menu, the save block and the sound call without sign extension.
  f.set_u8(kRecord + 0x4, 0x80);
  answer(at::lbAudioAx_80026EBC, 0xDEAD0001, 0xBEEF0002);
  run(at::gm_801B1EEC, {kEntry});
  EXPECT_EQ(rt::read16(f.cpu(), kMenu + 0x6), 0x8123u);
  EXPECT_EQ(rt::read16(f.cpu(), kSaveBlock + 0xD26), 0x8123u);
  EXPECT_EQ(targets(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::lbAudioAx_80026F2C, at::lbAudioAx_80026EBC,
                                         at::lbAudioAx_8002702C, at::lbAudioAx_80027168}));
  EXPECT_EQ(first_args(at::lbAudioAx_80026F2C), std::vector<u32>{24});
  EXPECT_EQ(first_args(at::lbAudioAx_80026EBC), std::vector<u32>{0x8123});
  const auto queue = f.calls_to(at::lbAudioAx_8002702C);
  EXPECT_EQ(queue[0].arg(3), 8u);
  EXPECT_EQ(queue[0].arg(5), 0xDEAD0001u);
  EXPECT_EQ(queue[0].arg(6), 0xBEEF0002u);
}

TEST_F(TrainingModeBehaviour, StageIdIsReadBackFromTheSaveBlock) {
  f.set_u8(kRecord + 0x4, 1);
  f.set_u16(kRecord + 0x1E, 0x0042);
  // The stub changes the saved stage id in the middle of the handler. The later bank lookup must
  // see 0x0777, which holds only if the id is loaded from the save block after this call and not
  // kept from the exit record.
  f.stub(at::lbAudioAx_80026F2C, [](rt::Cpu& c) { rt::write16(c, kSaveBlock + 0xD26, 0x0777); });
  run(at::gm_801B1EEC, {kEntry});
  EXPECT_EQ(first_args(at::lbAudioAx_80026EBC), std::vector<u32>{0x0777});
}

struct TrainingMatchStart : TrainingModeBehaviour {
  TrainingMatchStart() {
    // Rules and entries get different filler, so a byte in the match record shows where it came
    // from. The rules byte at +0x10 is 0x40, for example, and entry 3 starts at 0x30.
    for (u32 b = 0; b < 96; ++b) f.set_u8(kSaveBlock + 0xD18 + b, u8(0x30 + b));
    for (u32 i = 0; i < 4; ++i)
      for (u32 b = 0; b < 36; ++b) f.set_u8(saved(i) + b, u8(0x10 * i + b));
    f.set_u8(at::gm_804D68C0, 0x82);
  }
};

TEST_F(TrainingMatchStart, RecordIsBuiltFromTheSavedSelection) {
  // Bits are numbered from the most significant end of the word, so in this byte bit 17 is 0x40
  // and bit 21 is 0x04. The handler sets the first and clears the second, which turns 0x04 into
  // 0x40. Bit 30 is 0x02 in the next byte and turns 0xFD into 0xFF.
  f.set_u8(kSaveBlock + 0xD18 + 0x2, 0x04);  // bit 21 set, bit 17 clear
  f.set_u8(kSaveBlock + 0xD18 + 0x3, 0xFD);  // bit 30 clear
  f.set_u8(saved(0) + 0x0, 0x86);
  f.set_u8(saved(0) + 0x3, 0xF1);
  f.set_u8(saved(1) + 0x4, 0);
  f.set_u8(saved(2) + 0x4, 0x80);
  f.set_u8(saved(3) + 0x4, 4);
  // All ones and all zeros in these flag bytes show that just one bit changes in each: 0x40 is
  // cleared at +0xC, giving 0xBF, and 0x20 is set at +0xD.
  f.set_u8(saved(1) + 0xC, 0xFF);
  f.set_u8(saved(1) + 0xD, 0x00);
  f.set_u32(kRecord + 0x3C, 0);
  run(at::gm_801B1F70, {kEntry});

  EXPECT_EQ(first_args(at::gm_GetGameModeStateEnterData), std::vector<u32>{kEntry});
  EXPECT_EQ(first_args(at::gm_SetupRulesDefaults), std::vector<u32>{kRecord});
  EXPECT_EQ(first_args(at::gm_SetupAllPlayerDefaults), std::vector<u32>{kRecord + 0x60});
  // Address of the empty callback fn_801B1F6C, stored as a function pointer in the rules. The word
  // was zeroed above, so the value has to come from this run.
  EXPECT_EQ(word(kRecord + 0x3C), 0x801B1F6Cu);
  EXPECT_EQ(byte(kRecord + 0x2), 0x40u);
  EXPECT_EQ(byte(kRecord + 0x3), 0xFFu);
  EXPECT_EQ(byte(kRecord + 0x10), 0x40u) << "a rules byte copied as saved";
  for (u32 i = 0; i < 4; ++i) {
    const u32 m = kRecord + 0x60 + 36 * i;
    EXPECT_EQ(byte(m + 0xC) & 0x40, 0u) << i;
    EXPECT_EQ(byte(m + 0xD) & 0x20, 0x20u) << i;
    EXPECT_EQ(byte(m + 0xC) & ~0x40u, byte(saved(i) + 0xC) & ~0x40u) << i;
    EXPECT_EQ(byte(m + 0xD) & ~0x20u, byte(saved(i) + 0xD) & ~0x20u) << i;
    EXPECT_EQ(byte(m + 0x20), byte(saved(i) + 0x20)) << i;
    EXPECT_EQ(byte(m + 0x1), i >= 2 ? 3u : byte(saved(i) + 0x1)) << i;
  }
  const auto human = f.calls_to(at::gm_SetupHumanPlayer);
  ASSERT_EQ(human.size(), 1u);
  EXPECT_EQ(regs(human[0], 5), (std::vector<u32>{kRecord + 0x60, 0x86, 0xF1, 1, 0x82}));
  const auto cpu = f.calls_to(at::gm_SetupCpuPlayer);
  ASSERT_EQ(cpu.size(), 3u);
  // A computer player's port is the saved one minus one, cut to a byte: 0 becomes 0xFF, 0x80
  // becomes 0x7F and 4 becomes 3. The human's port, 0x82, is passed as it is.
  const u32 ports[] = {0xFF, 0x7F, 3};
  for (u32 i = 1; i <= 3; ++i)
    EXPECT_EQ(regs(cpu[i - 1], 5), (std::vector<u32>{kRecord + 0x60 + 36 * i, byte(saved(i) + 0x0),
                                                     byte(saved(i) + 0x3), 1, ports[i - 1]}))
        << i;
  EXPECT_EQ(first_args(at::gm_LoadRumbleEnabled), std::vector<u32>{kRecord});
  // The match record is prepared last, with the state.
  EXPECT_EQ(targets().back(), at::gm_LoadRumbleEnabled);
  // The same three values that gm_80189CDC leaves behind in its own test: an opponent count of 1,
  // a 1 at +0x8 and 0xFFFF at +0x20.
  EXPECT_EQ(word(kState), 1u);
  EXPECT_EQ(byte(kRecord + 0x8), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), kRecord + 0x20), 0xFFFFu);
}

TEST_F(TrainingMatchStart, BitsAreSetInOrderAfterTheCopy) {
  f.cpu().regs.gpr[3] = kEntry;
  const mem::WriteLog log = f.call(at::gm_801B1F70);
  // The last three stores that touch rules bytes +2 and +3 are the three
  // one-byte bit writes, after the copy of the saved rules.
  std::vector<std::pair<u32, size_t>> touches;
  // Overlap test, not an address match: a four-byte store at +0 also covers bytes 2 and 3. That is
  // how the copy of the rules is found, and the check for at least four touches makes sure it came
  // before the three bit writes.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr <= kRecord + 3 && e.addr + e.data.size() > kRecord + 2) touches.push_back({e.addr, e.data.size()});
  ASSERT_GE(touches.size(), 4u);
  using Touches = std::vector<std::pair<u32, size_t>>;
  EXPECT_EQ(Touches(touches.end() - 3, touches.end()), (Touches{{kRecord + 3, 1}, {kRecord + 2, 1}, {kRecord + 2, 1}}));
}

TEST_F(TrainingMatchStart, ComputerPlayersReadTheSavedEntriesNotTheCopies) {
  // Each computer player's setup spoils the kind of the next entry in the match record. A handler
  // that read the kinds from the record would pass 0x55 for entries 2 and 3 instead of the saved
  // values.
  f.stub(at::gm_SetupCpuPlayer, [](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 0x24 + 0x0, 0x55); });
  f.set_u8(saved(2) + 0x0, 0x0C);
  run(at::gm_801B1F70, {kEntry});
  const auto cpu = f.calls_to(at::gm_SetupCpuPlayer);
  ASSERT_EQ(cpu.size(), 3u);
  EXPECT_EQ(cpu[1].arg(4), 0x0Cu);
  EXPECT_EQ(cpu[2].arg(4), byte(saved(3) + 0x0));
}

struct TrainingMatchExit : TrainingModeBehaviour {
  TrainingMatchExit() {
    f.set_u32(kRecord + 0x14, 125);
    f.set_u16(kRecord + 0x72, 0x8001);
    f.set_u8(kRecord + 0x65, 0x03);
    f.set_u8(at::gm_804D68C0, 0x81);
  }
};

TEST_F(TrainingMatchExit, TimeIsInWholeSecondsUnsigned) {
  // Frames are divided by 60 and rounded down, so 119 gives 1. The last two rows need an unsigned
  // division: read as signed, 0xFFFFFFFF is -1 and would give 0 seconds.
  struct Case {
    u32 frames, seconds;
  } cases[] = {{0, 0}, {59, 0}, {60, 1}, {119, 1}, {0x80000000, 35791394}, {0xFFFFFFFF, 71582788}};
  for (const Case& c : cases) {
    f.set_u32(kRecord + 0x14, c.frames);
    f.clear_calls();
    run(at::gm_801B2204, {kEntry});
    EXPECT_EQ(first_args(at::gm_80162968), std::vector<u32>{c.seconds}) << c.frames;
  }
}

TEST_F(TrainingMatchExit, KindGoesSignExtendedWithItsBest) {
  struct Case {
    u8 kind;
    u32 best, h;
  } cases[] = {{3, 0x00012345, 0x2345}, {26, 0xFFFF8765, 0x8765}, {0, 0x7FFF, 0x7FFF}, {0xFF, 0xABCD0102, 0x0102}};
  for (const Case& c : cases) {
    const u32 signed_kind = u32(int32_t(int8_t(c.kind)));
    // For kind 0xFF the index is -1, and the unsigned product wraps so that the address becomes
    // kState + 0x4, the word before the table. Only the low 16 bits of the best are handed on,
    // 0x00012345 as 0x2345.
    f.set_u32(kState + 0x8 + 4 * signed_kind, c.best);  // the ported reader of the best table
    f.set_u8(kRecord + 0x65, c.kind);
    f.clear_calls();
    run(at::gm_801B2204, {kEntry});
    EXPECT_EQ(first_args(at::gm_80173BC4), std::vector<u32>{signed_kind});
    const auto records = f.calls_to(at::gm_80163298);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arg(3), signed_kind);
    EXPECT_EQ(records[0].arg(4), c.h) << int(c.kind);
  }
}

TEST_F(TrainingMatchExit, NextSceneUnlessAModeIsPending) {
  // The whole word decides, not its low byte: 0x100 still counts as pending. The next state is set
  // only for 0, after that call and before the final sound call.
  for (const u32 pending : {0u, 1u, 0x100u}) {
    answer(at::gm_80173754, pending);
    f.clear_calls();
    run(at::gm_801B2204, {kEntry});
    EXPECT_EQ(first_args(at::gm_GetGameModeStateExitData), std::vector<u32>{kEntry});
    EXPECT_EQ(first_args(at::gm_8016247C), std::vector<u32>{0x8001});
    const auto unlock = f.calls_to(at::gm_80173754);
    ASSERT_EQ(unlock.size(), 1u);
    EXPECT_EQ(unlock[0].arg(3), 28u);
    EXPECT_EQ(unlock[0].arg(4), 0x81u);
    std::vector<u32> expected{at::gm_GetGameModeStateExitData, at::gm_80162968, at::gm_8016247C, at::gm_80163298,
                              at::gm_80173BC4, at::gm_80173EEC, at::gm_80173754};
    if (pending == 0) expected.push_back(at::gm_SetNextGameModeStateId);
    expected.push_back(at::lbAudioAx_80024030);
    EXPECT_EQ(targets(), expected) << pending;
    if (pending == 0) {
      EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), std::vector<u32>{0});
    }
    EXPECT_EQ(first_args(at::lbAudioAx_80024030), std::vector<u32>{1});
  }
}

TEST_F(TrainingModeBehaviour, EmptyRulesCallbackReturnsAtOnce) {
  // The call has to leave r3 as it was, write nothing and call nothing, since the match start
  // stores this address in the rules as a callback.
  f.cpu().regs.gpr[3] = 0x12345678;
  const mem::WriteLog log = f.call(at::fn_801B1F6C);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x12345678u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace korv::game::gm_training_mode_behaviour
