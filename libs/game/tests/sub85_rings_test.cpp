// The save manager's command ring: the unit's reset, the append with its
// full-ring rule and interrupt guard, the mark and the rollback, and the
// kind-14 builder whose unwritten words travel with the copy. By the ports
// alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

constexpr u32 kRecord = kData;

// Steps of 7 over 36 bytes reach at most 245, so no two bytes of a record are equal and a shifted
// copy is noticed. Different seeds tell records apart.
std::vector<u8> record_bytes(u8 seed) {
  std::vector<u8> out(36);
  for (u32 i = 0; i < 36; ++i) out[i] = u8(seed + 7 * i);
  return out;
}

TEST(SaveReset, EmptiesBothRingsAndLeavesTheMarkAndTheActiveRequest) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.fill(kCommands, 128 * 36, 0x77);
    m.fill(kRequests, 32 * 24, 0x5A);
    // Gives each word its own value, so that a word the reset leaves alone can be recognised
    // afterwards.
    for (u32 a = kHead; a <= kState; a += 4) m.set_u32(a, 0x1000 + a);
    m.set_bytes(kActive, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    m.run(guest::tul_803B2374);
    EXPECT_EQ(m.u32_at(kReadIndex), 0u);
    EXPECT_EQ(m.u32_at(kWriteIndex), 0u);
    EXPECT_EQ(m.bytes_at(kRequests, 768), std::vector<u8>(768, 0));
    EXPECT_EQ(m.u32_at(kHead), 0u);
    EXPECT_EQ(m.u32_at(kTail), 0u);
    EXPECT_EQ(m.u32_at(kState), 2u);
    EXPECT_EQ(m.u32_at(kResult), 0u);
    EXPECT_EQ(m.u32_at(kMark), 0x1000 + kMark) << "the mark is kept";
    EXPECT_EQ(m.u32_at(kXferred), 0x1000 + kXferred);
    EXPECT_EQ(m.bytes_at(kActive, 16), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    for (u32 i = 0; i < 128; ++i) {
      ASSERT_EQ(m.command(i, 0), 0u) << i;
      // Only the kind word of each command slot is cleared; the rest keeps the 0x77 fill.
      for (u32 w = 4; w < 36; w += 4) ASSERT_EQ(m.command(i, w), 0x77777777u) << i << " +" << w;
    }
    const std::vector<StubCall> memsets = m.calls_to(guest::memset);
    // The request ring goes in a single memset of 32 * 24 = 768 bytes, while the command kinds are
    // stored one by one.
    ASSERT_EQ(memsets.size(), 1u);
    EXPECT_EQ(memsets[0].arg(3), kRequests);
    EXPECT_EQ(memsets[0].arg(4), 0u);
    EXPECT_EQ(memsets[0].arg(5), 768u);
    if (!way.lockstep) {
      const std::vector<std::string> stores = m.stores_outside_stack();
      ASSERT_GE(stores.size(), 3u);
      EXPECT_EQ(stores[0], "804D7990: 00000000");
      EXPECT_EQ(stores[1], "804D7994: 00000000");
      EXPECT_EQ(stores.back(), "804D7988: 00000000") << "curr_result last";
    }
  }
}

TEST(SaveAppend, CopiesTheWholeRecordAtTheTailUnderAnInterruptGuard) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.reset_rings();
    m.set_bytes(kRecord, record_bytes(3));
    EXPECT_EQ(m.run(guest::fn_803AC168, {kRecord}), 0u);
    EXPECT_EQ(m.bytes_at(command_at(0), 36), record_bytes(3));
    EXPECT_EQ(m.u32_at(kTail), 1u);
    EXPECT_EQ(m.u32_at(kState), 0u) << "the first append ends the drained state";
    // Interrupts are restored before the copy, so the guard covers just the reading of the ring's
    // state.
    EXPECT_EQ(m.call_targets(),
              (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts, guest::memcpy}));
    EXPECT_EQ(m.calls_to(guest::OSRestoreInterrupts)[0].arg(3), 1u) << "the level OSDisableInterrupts gave";
    const StubCall copy = m.calls_to(guest::memcpy)[0];
    EXPECT_EQ(copy.arg(3), command_at(0));
    EXPECT_EQ(copy.arg(4), kRecord);
    EXPECT_EQ(copy.arg(5), 36u);
  }
}

TEST(SaveAppend, RefusesOnlyWhenTheTailHasCaughtUpWithABusyHead) {
  struct Case {
    const char* what;
    i32 state;
    u32 head, tail, head_kind;
    i32 result;
    u32 tail_after;
    i32 state_after;
  };
  // The ring counts as full only when head and tail are equal, and then either a command in the
  // head slot or a card call in flight is enough. With the tail at 9 and the head at 5 a call in
  // flight does not matter. State 2 skips the test even over an occupied head slot, and the append
  // turns it into state 0, while state 1 is left as it is.
  const Case cases[] = {
      {"a free ring", 0, 5, 5, 0, 0, 6, 0},
      {"a slot free at the tail", 0, 5, 9, 0, 0, 10, 0},
      {"the head slot still holds a command", 0, 5, 5, 3, -265, 5, 0},
      {"a card call in flight, head slot free", 1, 5, 5, 0, -265, 5, 1},
      {"a card call in flight, tail elsewhere", 1, 5, 9, 0, 0, 10, 1},
      {"drained: no test at all", 2, 5, 5, 3, 0, 6, 0},
      {"the tail wraps from 127 to 0", 0, 40, 127, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.reset_rings();
      m.set_u32(kState, u32(c.state));
      m.set_u32(kHead, c.head);
      m.set_u32(kTail, c.tail);
      m.set_u32(command_at(c.head), c.head_kind);
      // Starts at +4 to spare the kind word: where head and tail are equal, this is the slot whose
      // kind was just set.
      m.fill(command_at(c.tail) + 4, 32, 0x11);
      m.set_bytes(kRecord, record_bytes(9));
      EXPECT_EQ(i32(m.run(guest::fn_803AC168, {kRecord})), c.result);
      EXPECT_EQ(m.u32_at(kTail), c.tail_after);
      EXPECT_EQ(i32(m.u32_at(kState)), c.state_after);
      EXPECT_EQ(m.u32_at(kHead), c.head);
      if (c.result == 0) {
        EXPECT_EQ(m.bytes_at(command_at(c.tail), 36), record_bytes(9));
      } else {
        EXPECT_EQ(m.command(c.tail, 4), 0x11111111u) << "nothing copied";
      }
    }
  }
}

TEST(SaveAppend, HoldsExactly128CommandsAfterTheReset) {
  for (const Way& way : driver_testing::kPortOnly) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.run(guest::tul_803B2374);
    for (u32 i = 0; i < 128; ++i) {
      m.set_bytes(kRecord, record_bytes(u8(i)));
      // Replaces the record's first word with a kind from 1 to 17. A kind of 0 would mark the slot
      // free and spoil the full test at the end.
      m.set_u32(kRecord, 1 + i % 17);
      ASSERT_EQ(m.run(guest::fn_803AC168, {kRecord}), 0u) << i;
    }
    EXPECT_EQ(m.u32_at(kTail), 0u);
    // The tail has come round to the head at 0 and slot 0 holds kind 1, so the next command is
    // refused.
    EXPECT_EQ(i32(m.run(guest::fn_803AC168, {kRecord})), -265);
    EXPECT_EQ(m.u32_at(kTail), 0u);
    EXPECT_EQ(m.command(0, 0), 1u);
    // 127 is 7 * 17 + 8, so the last kind is 9.
    EXPECT_EQ(m.command(127, 0), 1 + 127 % 17);
  }
  // The last append and the refusal in lockstep.
  SaveMachine m(true);
  m.reset_rings();
  m.set_u32(kState, 0);
  // Fills the ring directly and leaves only slot 127 free. The first append takes it and wraps the
  // tail to 0, where the occupied head slot makes the second one fail.
  for (u32 i = 0; i < 128; ++i) m.set_u32(command_at(i), 4);
  m.set_u32(command_at(127), 0);
  m.set_u32(kTail, 127);
  m.set_bytes(kRecord, record_bytes(1));
  EXPECT_EQ(m.run(guest::fn_803AC168, {kRecord}), 0u);
  EXPECT_EQ(i32(m.run(guest::fn_803AC168, {kRecord})), -265);
}

TEST(SaveMark, SetAndClearTheBatchMark) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.reset_rings();
    // A tail other than 0 shows that the mark is taken from it. Clearing stores -1, the value a
    // rollback reads as no batch, and leaves the tail alone.
    m.set_u32(kTail, 93);
    m.run(guest::fn_803AC2D4);
    EXPECT_EQ(m.u32_at(kMark), 93u);
    m.run(guest::fn_803AC334);
    EXPECT_EQ(m.u32_at(kMark), 0xFFFFFFFFu);
    EXPECT_EQ(m.u32_at(kTail), 93u);
  }
}

TEST(SaveRollback, EmptiesTheSlotsFromTheMarkToTheTail) {
  struct Case {
    const char* what;
    i32 mark;
    u32 tail;
    std::vector<u32> emptied;
    u32 tail_after;
  };
  // The slots run from the mark up to but not including the tail, modulo 128. Mark 126 with tail 2
  // empties 126, 127, 0 and 1, and the tail returns to 126.
  const Case cases[] = {
      {"no batch", -1, 20, {}, 20},
      {"nothing queued since the mark", 20, 20, {}, 20},
      {"three commands", 17, 20, {17, 18, 19}, 17},
      {"across the wrap", 126, 2, {126, 127, 0, 1}, 126},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.reset_rings();
      // Each slot carries its own number at +8, which shows that emptying a slot clears the kind
      // and nothing else.
      for (u32 i = 0; i < 128; ++i) m.put_command(i, {9, kDesc, i});
      m.set_u32(kMark, u32(c.mark));
      m.set_u32(kTail, c.tail);
      m.run(guest::fn_803AC2E0);
      EXPECT_EQ(m.u32_at(kTail), c.tail_after);
      EXPECT_EQ(i32(m.u32_at(kMark)), c.mark) << "the mark keeps its value";
      for (u32 i = 0; i < 128; ++i) {
        const bool emptied = std::find(c.emptied.begin(), c.emptied.end(), i) != c.emptied.end();
        EXPECT_EQ(m.command(i, 0), emptied ? 0u : 9u) << i;
        EXPECT_EQ(m.command(i, 8), i) << "other words are kept";
      }
      // Picks the case where mark and tail are both 20 (0x14). No slot is emptied there, yet the
      // tail is still stored once.
      if (!way.lockstep && c.mark == 20) {
        EXPECT_EQ(m.stores_outside_stack(), std::vector<std::string>{"804D7984: 00000014"});
      }
    }
  }
}

TEST(SaveFollowUpCommand, CarriesTheFramesWordsBesideKindAndDescriptor) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.reset_rings();
    // Head and tail stand at 40, so the command has to land there and not in slot 0.
    m.set_u32(kTail, 40);
    m.set_u32(kHead, 40);
    EXPECT_EQ(m.run(guest::fn_803AC2A4, {kDesc}), 0u);
    // The builder sets only the kind and the descriptor. The other seven words are what the stack
    // held, and they are expected in the ring as well.
    EXPECT_EQ(m.command_words(40), (std::vector<u32>{14, kDesc, kStackWord, kStackWord, kStackWord, kStackWord,
                                                     kStackWord, kStackWord, kStackWord}));
    EXPECT_EQ(m.calls_to(guest::memcpy)[0].arg(4), testing::kStackTop - 48 + 12) << "the record at sp + 12";
  }
}

TEST(SaveFollowUpCommand, HandsOnARefusal) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.reset_rings();
    // State 1 with head and tail equal makes the append fail, and the builder returns that result
    // unchanged.
    m.set_u32(kState, 1);
    EXPECT_EQ(i32(m.run(guest::fn_803AC2A4, {kDesc})), -265);
  }
}

}  // namespace
}  // namespace korv::game::save_testing
