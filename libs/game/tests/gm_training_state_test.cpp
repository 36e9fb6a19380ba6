// The training state: the opponent count, the reset, the match start record
// and the kept statistics with their per-kind bests.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_state_behaviour {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kMenu;
using gm_training_fixture::kRows;
using gm_training_fixture::kState;

// The fields lie end to end in the block: 27 words of bests from 0x08 end at 0x74, four 36-byte
// entries end at 0x104, and the two kept values with their set words end at 0x114.
constexpr u32 kCount = kState + 0x00;
constexpr u32 kPort = kState + 0x04;
constexpr u32 kBest = kState + 0x08;
constexpr u32 kEntries = kState + 0x74;
constexpr u32 kKeptA = kState + 0x104, kKeptASet = kState + 0x108;
constexpr u32 kKeptB = kState + 0x10C, kKeptBSet = kState + 0x110;
constexpr u32 kSaved = kMenu + 0x14;
constexpr u32 kRecord = 0x80640000;

struct TrainingStateBehaviour : ::testing::Test, gm_training_fixture::Fixture {
  // The targets of every recorded call, in order, among those named.
  std::vector<std::pair<u32, u32>> calls_among(std::initializer_list<u32> targets) {
    std::vector<std::pair<u32, u32>> out;
    // Walking the calls in the outer loop keeps the order they were made in, so calls to different
    // targets stay interleaved. Each pair holds the target and the call's first argument. A target
    // named twice would give its calls twice.
    for (const testing::StubCall& c : f.calls())
      for (u32 t : targets)
        if (c.target == t) out.push_back({t, c.arg(3)});
    return out;
  }
};

// No single rule on the two counts gives the removal lists: 3 to 0 asks for 3, 2, 1, while 2 to 0
// asks for 3, 2 and 1 to 0 asks for 2. Each row therefore spells out its own lists, entries
// upwards and removals downwards.
TEST_F(TrainingStateBehaviour, OpponentCountChangesAskForTheSlotsInOrder) {
  struct Case {
    u32 from, to;
    std::vector<u32> entered, removed;
  } cases[] = {
      {0, 1, {1}, {}},     {0, 3, {1, 2, 3}, {}}, {1, 3, {2, 3}, {}}, {1, 2, {2}, {}}, {2, 3, {3}, {}},
      {3, 1, {}, {3, 2}},  {3, 0, {}, {3, 2, 1}}, {3, 2, {}, {3}},    {2, 1, {}, {2}}, {2, 0, {}, {3, 2}},
      {1, 0, {}, {2}},
  };
  for (const Case& c : cases) {
    f.set_u32(kCount, c.from);
    // Byte 1 of each slot gets its own marker, 0x81 to 0x83, so a slot that is left alone can be
    // told from one that was marked or overwritten with a neighbour's byte.
    for (u32 i = 1; i <= 3; ++i) f.set_u8(kEntries + 36 * i + 1, 0x80 + i);
    f.clear_calls();
    run(at::fn_80188550, {c.to});
    EXPECT_EQ(first_args(at::gm_8016EDDC), c.entered) << c.from << " to " << c.to;
    EXPECT_EQ(first_args(at::fn_8016EF98), c.removed) << c.from << " to " << c.to;
    // The second argument must point at the slot's own 36-byte entry, so slot 2 is passed kEntries
    // + 72.
    for (const testing::StubCall& e : f.calls_to(at::gm_8016EDDC))
      EXPECT_EQ(e.arg(4), kEntries + 36 * e.arg(3)) << c.from << " to " << c.to;
    for (u32 i = 1; i <= 3; ++i) {
      // A slot that is entered has its byte set to 1, and a removed one keeps its marker: going
      // from 3 to 1 leaves 0x82 and 0x83 in place.
      const bool entered = std::find(c.entered.begin(), c.entered.end(), i) != c.entered.end();
      EXPECT_EQ(byte(kEntries + 36 * i + 1), entered ? 1u : 0x80 + i) << c.from << " to " << c.to << " slot " << i;
    }
    EXPECT_EQ(word(kCount), c.to);
  }
}

TEST_F(TrainingStateBehaviour, EachEnteredSlotIsMarkedComputerBeforeItIsEntered) {
  std::vector<u32> seen;
  // The byte is read while the entering call runs. A look after the function returned would find 1
  // in either order of the store and the call.
  f.stub(at::gm_8016EDDC, [&](rt::Cpu& c) { seen.push_back(rt::read8(c, c.regs.gpr[4] + 1)); });
  f.set_u32(kCount, 0);
  run(at::fn_80188550, {3});
  EXPECT_EQ(seen, (std::vector<u32>{1, 1, 1}));
}

TEST_F(TrainingStateBehaviour, SameCountWritesAndCallsNothing) {
  for (const u32 n : {0u, 2u, 3u}) {
    f.set_u32(kCount, n);
    f.clear_calls();
    f.cpu().regs.gpr[3] = n;
    // The call is made directly here because its write log is needed. The log can also hold stores
    // elsewhere, such as to the guest stack, so the loop below looks just at the 0x114 bytes of
    // the state block.
    const mem::WriteLog log = f.call(at::fn_80188550);
    for (const mem::WriteLogEntry& e : log)
      EXPECT_FALSE(e.addr >= kState && e.addr < kState + 0x114) << std::hex << e.addr;
    EXPECT_TRUE(f.calls().empty()) << n;
  }
}

TEST_F(TrainingStateBehaviour, ResetRemovesInOrderAndReentersTheFirstAtOnce) {
  struct Case {
    u32 count;
    std::vector<std::pair<u32, u32>> calls;
  } cases[] = {
      {3, {{at::fn_8016EF98, 1}, {at::gm_8016EDDC, 1}, {at::fn_8016EF98, 2}, {at::fn_8016EF98, 3}}},
      {2, {{at::fn_8016EF98, 1}, {at::gm_8016EDDC, 1}, {at::fn_8016EF98, 2}}},
      {1, {{at::fn_8016EF98, 1}, {at::gm_8016EDDC, 1}}},
      {0, {}},
      {0xFFFFFFFF, {}},  // a negative count is below every slot
  };
  // The three slots' removals are three calls in the guest code, the first
  // slot's re-entry after the first: each removal returns after its own.
  plant(at::fn_80188644, {at::Player_SetFacingDirection, at::Player_SetHUDDamage, at::Stage_80224E64,
                          at::Player_800328D4, at::ifStatus_802F6508, at::fn_8016EF98, at::gm_8016EDDC,
                          at::fn_8016EF98, at::fn_8016EF98});
  // A recorded lr is the address after the call, and the planted call at index i returns to offset
  // 4 * i + 4. The removals stand at indexes 5, 7 and 8, which gives 24, 32 and 36; the re-entry
  // at index 6 gives 28.
  const u32 removal_sites[] = {at::fn_80188644 + 24, at::fn_80188644 + 32, at::fn_80188644 + 36};
  for (const Case& c : cases) {
    f.set_u32(kCount, c.count);
    // This is byte 1 of the entry at 0x80473798 that the re-entry is passed. The marker 0x7E must
    // survive when no slot is in use and turn into 1 otherwise.
    f.set_u8(0x80473799, 0x7E);
    f.clear_calls();
    run(at::fn_80188644);
    EXPECT_EQ(calls_among({at::fn_8016EF98, at::gm_8016EDDC}), c.calls) << c.count;
    const auto removals = f.calls_to(at::fn_8016EF98);
    // A smaller count drops removals from the end, so the k-th recorded removal belongs to slot k
    // + 1 and to site k for each count.
    for (u32 k = 0; k < removals.size(); ++k) EXPECT_EQ(removals[k].lr, removal_sites[k]) << c.count << " slot " << k + 1;
    for (const testing::StubCall& e : f.calls_to(at::gm_8016EDDC)) EXPECT_EQ(e.lr, at::fn_80188644 + 28);
    for (const testing::StubCall& e : f.calls_to(at::gm_8016EDDC)) EXPECT_EQ(e.arg(4), 0x80473798u);
    EXPECT_EQ(byte(0x80473799), c.calls.empty() ? 0x7Eu : 1u) << c.count;
    // The count ends at 1 whatever it was before, even from 0 or a negative value, where no slot
    // was entered again.
    EXPECT_EQ(word(kCount), 1u) << c.count;
  }
}

TEST_F(TrainingStateBehaviour, ResetPutsThePlayerBackAndClearsTheRows) {
  // With a count of 0 the reset makes no slot calls, so the full call list below holds just the
  // five calls for the player.
  f.set_u32(kCount, 0);
  // The seven rows start at 0x11 to 0x77, all non-zero, so that a row the reset skips would show.
  for (u32 r = 0; r < 7; ++r) f.set_u32(kRows + 4 * r, 0x11 * (r + 1));
  const mem::WriteLog log = f.call(at::fn_80188644);

  const auto facing = f.calls_to(at::Player_SetFacingDirection);
  ASSERT_EQ(facing.size(), 1u);
  EXPECT_EQ(facing[0].arg(3), 0u);
  EXPECT_EQ(facing[0].farg(1), 1.0);
  const auto damage = f.calls_to(at::Player_SetHUDDamage);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0].arg(3), 0u);
  EXPECT_EQ(damage[0].arg(4), 0u);
  const auto stage = f.calls_to(at::Stage_80224E64);
  const auto place = f.calls_to(at::Player_800328D4);
  ASSERT_EQ(stage.size(), 1u);
  ASSERT_EQ(place.size(), 1u);
  EXPECT_EQ(stage[0].arg(3), 0u);
  EXPECT_EQ(stage[0].arg(4), stage[0].sp + 0x10);
  EXPECT_EQ(place[0].arg(3), 0u);
  EXPECT_EQ(place[0].arg(4), stage[0].arg(4)) << "the same vector goes on to the player";
  EXPECT_EQ(first_args(at::ifStatus_802F6508), std::vector<u32>{0});
  // The calls come in the order given.
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::Player_SetFacingDirection, at::Player_SetHUDDamage, at::Stage_80224E64,
                                     at::Player_800328D4, at::ifStatus_802F6508}));

  std::vector<u32> addrs;
  // The seven rows take 28 bytes. The first row's address is expected twice, since it is cleared
  // with the others and then stored again as 2; the log shows that order where the final memory
  // could not.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= kRows && e.addr < kRows + 28) addrs.push_back(e.addr);
  EXPECT_EQ(addrs, (std::vector<u32>{kRows, kRows + 4, kRows + 8, kRows + 12, kRows + 16, kRows + 20, kRows + 24,
                                     kRows}));
  EXPECT_EQ(word(kRows), 2u);
  for (u32 r = 1; r < 7; ++r) EXPECT_EQ(word(kRows + 4 * r), 0u) << r;
}

// The rows pin three derivations. Byte 0 keeps its low five bits (0xA5 becomes 0x05), byte 5 gains
// its top bit (0x5A becomes 0xDA), and the port is the unsigned byte less one as a word, so 0x80
// gives 0x7F and 0 gives 0xFFFFFFFF.
TEST_F(TrainingStateBehaviour, MatchStartRecordKeepsTheOtherBitsOfTheBytesItSets) {
  struct Case {
    u8 byte0, byte5, port;
    u8 byte0_after, byte5_after;
    u32 player_port;
  } cases[] = {
      {0xFF, 0x00, 0x00, 0x1F, 0x80, 0xFFFFFFFF},
      {0xA5, 0x5A, 0x01, 0x05, 0xDA, 0},
      {0x1F, 0xFF, 0x80, 0x1F, 0xFF, 0x7F},
      {0x00, 0x7F, 0xFF, 0x00, 0xFF, 0xFE},
  };
  for (const Case& c : cases) {
    f.set_u8(kRecord + 0, c.byte0);
    f.set_u8(kRecord + 5, c.byte5);
    f.set_u8(kRecord + 8, 0x77);
    f.set_u8(kRecord + 0xB, 0x12);
    f.set_u16(kRecord + 0x20, 0x1234);
    f.set_u8(kRecord + 0x09, 0x99);
    for (u32 i = 0; i < 144; ++i) f.set_u8(kRecord + 0x60 + i, u8(0x90 + i));
    // The port byte lies inside the 144-byte block, at its offset 4, so it has to be set after the
    // loop that fills the block.
    f.set_u8(kRecord + 0x64, c.port);
    for (u32 k = 0; k < 27; ++k) f.set_u32(kBest + 4 * k, 0x100 + k);
    f.set_u32(kCount, 3);
    run(at::gm_80189CDC, {kRecord});
    EXPECT_EQ(byte(kRecord + 0), c.byte0_after);
    EXPECT_EQ(byte(kRecord + 5), c.byte5_after);
    EXPECT_EQ(byte(kRecord + 8), 1u);
    EXPECT_EQ(byte(kRecord + 9), 0x99u);
    EXPECT_EQ(byte(kRecord + 0xB), 0xFFu);
    EXPECT_EQ(rt::read16(f.cpu(), kRecord + 0x20), 0xFFFFu);
    EXPECT_EQ(word(kPort), c.player_port) << int(c.port);
    EXPECT_EQ(word(kCount), 1u);
    for (u32 k = 0; k < 27; ++k) EXPECT_EQ(word(kBest + 4 * k), 0u) << k;
    // Both copies are compared with the record as it stands after the call, port byte included.
    for (u32 i = 0; i < 144; ++i) {
      EXPECT_EQ(byte(kSaved + i), byte(kRecord + 0x60 + i)) << i;
      EXPECT_EQ(byte(kEntries + i), byte(kRecord + 0x60 + i)) << i;
    }
  }
}

TEST_F(TrainingStateBehaviour, MatchStartRecordClearsTheBestsInAscendingOrderAfterTheCopies) {
  f.set_u8(kRecord + 0x64, 2);
  f.cpu().regs.gpr[3] = kRecord;
  const mem::WriteLog log = f.call(at::gm_80189CDC);
  std::vector<u32> bests;
  // The index starts at the log's size so that std::min can lower it to the first store of a best.
  // With no such store it would stay there, and the comparison of the address lists would fail.
  size_t last_copy = 0, first_best = log.size();
  for (size_t n = 0; n < log.size(); ++n) {
    const u32 a = log[n].addr;
    if (a >= kBest && a < kBest + 108) {
      bests.push_back(a);
      first_best = std::min(first_best, n);
    }
    if (a >= kEntries && a < kEntries + 144) last_copy = n;
  }
  std::vector<u32> expected;
  for (u32 k = 0; k < 27; ++k) expected.push_back(kBest + 4 * k);
  EXPECT_EQ(bests, expected);
  EXPECT_LT(last_copy, first_best);
}

// A zero value is still compared with the best, so it lifts -1 to 0, but it does not replace the
// kept value. 0x80000000 is non-zero and so is kept, while as a signed number it is too low to
// become the best.
TEST_F(TrainingStateBehaviour, KeptSecondStatisticAndItsBestPerKind) {
  struct Case {
    u32 value, kind, best_before, best_after;
    u32 kept_before, set_before;
    u32 kept_after, set_after, result;
  } cases[] = {
      {7, 4, 6, 7, 0, 0, 7, 1, 7},
      {7, 4, 7, 7, 0, 0, 7, 1, 7},                    // only a strictly greater value
      {3, 26, 0xFFFFFFFB, 3, 0, 0, 3, 1, 3},          // signed: -5 is below 3
      {0x80000000, 0, 0x7FFFFFFF, 0x7FFFFFFF, 9, 0, 0x80000000, 1, 0x80000000},
      {0, 5, 0xFFFFFFFF, 0, 42, 1, 42, 1, 42},        // zero: the old kept value
      {0, 5, 1, 1, 42, 0, 42, 0, 0},                  // zero and no kept value
  };
  for (const Case& c : cases) {
    answer(at::pl_8004134C, c.value);
    answer(at::Player_GetPlayerCharacter, c.kind);
    f.set_u32(kBest + 4 * c.kind, c.best_before);
    f.set_u32(kKeptB, c.kept_before);
    f.set_u32(kKeptBSet, c.set_before);
    // The first statistic's word holds a marker, which shows that the second one's function leaves
    // it alone.
    f.set_u32(kKeptA, 0x5555);
    f.clear_calls();
    run(at::fn_8018846C);
    EXPECT_EQ(word(kBest + 4 * c.kind), c.best_after) << c.value;
    EXPECT_EQ(word(kKeptB), c.kept_after) << c.value;
    EXPECT_EQ(word(kKeptBSet), c.set_after) << c.value;
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.value;
    EXPECT_EQ(word(kKeptA), 0x5555u);
    EXPECT_EQ(first_args(at::pl_8004134C), std::vector<u32>{0});
    EXPECT_EQ(first_args(at::Player_GetPlayerCharacter), std::vector<u32>{0});
  }
}

TEST_F(TrainingStateBehaviour, KeptFirstStatisticHasNoBest) {
  struct Case {
    u32 value, kept_before, set_before, kept_after, set_after, result;
  } cases[] = {
      {12, 0, 0, 12, 1, 12},
      {0xFFFFFFF0, 3, 1, 0xFFFFFFF0, 1, 0xFFFFFFF0},
      {0, 77, 1, 77, 1, 77},
      {0, 77, 0, 77, 0, 0},
  };
  for (const Case& c : cases) {
    answer(at::pl_80041300, c.value);
    f.set_u32(kKeptA, c.kept_before);
    f.set_u32(kKeptASet, c.set_before);
    // All bests start at -1, which 12 or 0 would beat in a signed comparison. Their staying at -1
    // shows that this function does not update them.
    for (u32 k = 0; k < 27; ++k) f.set_u32(kBest + 4 * k, 0xFFFFFFFF);
    f.clear_calls();
    run(at::fn_801884F8);
    EXPECT_EQ(word(kKeptA), c.kept_after) << c.value;
    EXPECT_EQ(word(kKeptASet), c.set_after) << c.value;
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.value;
    EXPECT_EQ(first_args(at::pl_80041300), std::vector<u32>{0});
    EXPECT_TRUE(f.calls_to(at::Player_GetPlayerCharacter).empty());
    for (u32 k = 0; k < 27; ++k) EXPECT_EQ(word(kBest + 4 * k), 0xFFFFFFFFu);
  }
}

TEST_F(TrainingStateBehaviour, BestOfAKindIsReadAsAWord) {
  // The first, middle and last kinds get different words with the top bit set, 0x80001AAB for kind
  // 26. A narrower read or a wrong index would return something else, and all three are in place
  // before the first read.
  for (u32 k : {0u, 13u, 26u}) f.set_u32(kBest + 4 * k, 0x80000000 | (k << 8) | 0xAB);
  for (u32 k : {0u, 13u, 26u}) {
    run(at::gm_80188454, {k});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000000 | (k << 8) | 0xABu) << k;
  }
}

}  // namespace
}  // namespace korv::game::gm_training_state_behaviour
