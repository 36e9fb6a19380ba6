// The card's directory and allocation-table updates: the counter and
// checksums of the current copy, its write-back as an erase and a write of its
// 8 KiB block driven by the two completion callbacks, the switch to the other
// copy, the release and callback at the end; and the allocation and freeing
// of block chains. By the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

// Guest address given as the update callback. The machine stubs it, so its calls and arguments can
// be examined.
constexpr u32 kUpdateCallback = 0x80004480;

// The erase and write stubs report a successful start but complete nothing. Each test therefore
// calls the erase and write callbacks itself, in the order and with the results it wants to
// examine.
struct UpdateMachine : CardMachine {
  explicit UpdateMachine(bool lockstep) : CardMachine(lockstep, {"vessark/card/CARDDir", "vessark/card/CARDBlock"}) {
    stub_checksum();
    stub_result(guest::__CARDEraseSector, 0);
    stub_result(guest::__CARDWrite, 0);
    // Returns its second argument, the result code, in r3, the register that carries both the
    // first argument and the return value.
    stub(guest::__CARDPutControlBlock, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4]; });
    stub(kUpdateCallback);
  }
};

// The two tables as one kind of case.
struct Table {
  const char* name;
  // Guest addresses of the two copies, the lower one first. An update that succeeds moves the
  // current field from one to the other.
  u32 copy0, copy1;
  u32 current;  // control-block field
  u32 update;   // the update function
  u32 erase_callback, write_callback;
  u32 counter;  // offset of the update counter in a copy
  u32 sums;     // offset of the checksum pair
  // The sum covers 0x1FFC bytes from this offset, leaving out the four bytes of the checksum pair
  // itself.
  u32 summed_from;
  // The directory update finds its copy through the control block and takes only the channel and
  // callback. The allocation-table update is handed the copy's address, so copy matters here for
  // that table alone.
  void start(UpdateMachine& m, u32 copy, u32 callback, u32& result) const {
    if (update == guest::__CARDUpdateDir)
      result = m.call(update, {0, callback});
    else
      result = m.call(update, {0, copy, callback});
  }
};
// The checksums end the block: bytes 0 to 0x1FFB are summed, which takes in the counter at 0x1FFA.
const Table kDir{"directory",
                 kDir0,
                 kDir1,
                 cb::current_dir,
                 guest::__CARDUpdateDir,
                 guest::CARDDir_EraseCallback,
                 guest::CARDDir_WriteCallback,
                 0x1FFA,
                 0x1FFC,
                 0};
// The checksums open the block: bytes 4 to 0x1FFF are summed, beginning with the counter.
const Table kFat{"allocation table",
                 kFat0,
                 kFat1,
                 cb::current_fat,
                 guest::__CARDUpdateFatBlock,
                 guest::CARDBlock_EraseCallback,
                 guest::CARDBlock_WriteCallback,
                 4,
                 0,
                 4};

// The getters take the control block's address, not a channel, and return the word unchanged.
// Where the machine keeps a record of stores, it must also be empty.
TEST(CardTableUpdate, GettersReadTheCurrentCopyWordOnly) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    UpdateMachine m(way.lockstep);
    m.set_block_u32(cb::current_dir, 0x8061A5A4);
    m.set_block_u32(cb::current_fat, 0x80617C3C);
    EXPECT_EQ(m.call(guest::__CARDGetDirBlock, {m.block()}), 0x8061A5A4u);
    if (m.stores()) {
      EXPECT_TRUE(m.stores()->empty());
    }
    EXPECT_EQ(m.call(guest::__CARDGetFatBlock, {m.block()}), 0x80617C3Cu);
    if (m.stores()) {
      EXPECT_TRUE(m.stores()->empty());
    }
    EXPECT_TRUE(m.calls().empty());
  }
}

// The start of an update: counter, checksums, cache store, the pending
// callback and the erase of the copy's own block.
TEST(CardTableUpdate, StartsWithTheEraseOfTheCurrentCopysBlock) {
  struct Case {
    const Table* table;
    u32 copy;
    u32 sector_size;
    // Block number within the system area; the expected erase address is this number times
    // sector_size.
    u32 erase_block;
    u16 counter_before;
    i32 erase_result;
  };
  // The second allocation-table copy is block 4, so with 0x4000-byte sectors its erase goes to
  // 0x10000. The counters cover a plain step, 0x7FFF to 0x8000, and the wrap from 0xFFFF to 0. The
  // negative results must come back unchanged from the update function.
  const Case cases[] = {
      {&kDir, kDir0, 0x2000, 1, 0x0001, 0},  {&kDir, kDir1, 0x2000, 2, 0x7FFF, 0},
      {&kDir, kDir1, 0x4000, 2, 0xFFFF, -3}, {&kFat, kFat0, 0x2000, 3, 0x0002, 0},
      {&kFat, kFat1, 0x4000, 4, 0xFFFF, -5},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} copy at {:08X}, sector {:#x} ({})", c.table->name, c.copy, c.sector_size, way.name));
      UpdateMachine m(way.lockstep);
      // Replaces the zero set by the constructor, so the case decides whether the erase starts.
      m.stub_result(guest::__CARDEraseSector, u32(c.erase_result));
      m.set_block_u32(cb::sector_size, c.sector_size);
      m.set_block_u32(c.table->current, c.copy);
      m.set_u16(c.copy + c.table->counter, c.counter_before);
      m.set_u16(c.copy + 0x1000, 0x1234);  // contents the checksums must cover

      u32 result = 0;
      c.table->start(m, c.copy, kUpdateCallback, result);
      EXPECT_EQ(i32(result), c.erase_result);
      EXPECT_EQ(m.u16_at(c.copy + c.table->counter), u16(c.counter_before + 1));
      // The block is read after the update, so the expected sums include the raised counter. Sums
      // taken before the increment would not match.
      const std::vector<u8> bytes = m.block_bytes(c.copy);
      const std::array<u16, 2> sums = checksums(bytes, c.table->summed_from, 0x1FFC);
      EXPECT_EQ(be16(bytes, c.table->sums), sums[0]);
      EXPECT_EQ(be16(bytes, c.table->sums + 2), sums[1]);
      EXPECT_EQ(m.block_u32(cb::update_callback), kUpdateCallback);

      // The order matters as much as the set of calls: the sums must be in memory before the cache
      // store, and the store must precede the erase, whose completion leads to the write.
      ASSERT_EQ(m.call_targets(),
                (std::vector<u32>{guest::__CARDCheckSum, guest::DCStoreRange, guest::__CARDEraseSector}));
      // arg takes a register number, so arg(3) is a call's first argument.
      const StubCall sum = m.calls()[0];
      EXPECT_EQ(sum.arg(3), c.copy + c.table->summed_from);
      EXPECT_EQ(sum.arg(4), 0x1FFCu);
      EXPECT_EQ(sum.arg(5), c.copy + c.table->sums);
      EXPECT_EQ(sum.arg(6), c.copy + c.table->sums + 2);
      EXPECT_EQ(m.calls()[1].arg(3), c.copy);
      EXPECT_EQ(m.calls()[1].arg(4), 0x2000u);
      const StubCall erase = m.calls()[2];
      EXPECT_EQ(erase.arg(3), 0u);
      EXPECT_EQ(erase.arg(4), c.sector_size * c.erase_block);
      EXPECT_EQ(erase.arg(5), c.table->erase_callback);
      // A failed start leaves the new counter and checksums in memory and the
      // callback pending; nothing releases the control block.
      EXPECT_TRUE(m.calls_to(kUpdateCallback).empty());
    }
  }
}

// The card test comes before any other work in all three functions. Both tables must keep their
// bytes, no stub may be reached, and the callback field must stay zero.
TEST(CardTableUpdate, DirectoryAndAllocationWithoutACardAnswerNoCard) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    UpdateMachine m(way.lockstep);
    m.set_block_u32(cb::present, 0);
    const std::vector<u8> dir = m.block_bytes(kDir0);
    EXPECT_EQ(i32(m.call(guest::__CARDUpdateDir, {0, kUpdateCallback})), -3);
    EXPECT_EQ(i32(m.call(guest::__CARDAllocBlock, {0, 1, kUpdateCallback})), -3);
    EXPECT_EQ(i32(m.call(guest::__CARDFreeBlock, {0, 5, kUpdateCallback})), -3);
    EXPECT_TRUE(m.calls().empty());
    EXPECT_EQ(m.block_bytes(kDir0), dir);
    EXPECT_EQ(m.block_bytes(kFat0), formatted_fat(1));
    EXPECT_EQ(m.block_u32(cb::update_callback), 0u);
  }
}

// The whole cycle: erase done, write of the whole block, copy switch.
TEST(CardTableUpdate, TheWriteCompletionSwitchesToTheOtherCopyAndHandsOn) {
  // Both tables start once from each copy, so the switch is tested in both directions.
  for (const Table* table : {&kDir, &kFat}) {
    for (const u32 current : {table->copy0, table->copy1}) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{} copy at {:08X} ({})", table->name, current, way.name));
        UpdateMachine m(way.lockstep);
        m.set_block_u32(cb::sector_size, 0x4000);
        m.set_block_u32(table->current, current);
        // This word goes into the current copy alone, so the later comparison of the two blocks
        // fails unless the contents were really copied.
        m.set_u32(current + 0x100, 0xC0FFEE11);  // the new contents
        const u32 other = current == table->copy0 ? table->copy1 : table->copy0;
        // A PowerPC branch through a register ignores the low two address bits, so the call must
        // still arrive at kUpdateCallback.
        m.set_block_u32(cb::update_callback, kUpdateCallback | 3);

        m.call(table->erase_callback, {0, 0});
        ASSERT_EQ(m.call_targets(), std::vector<u32>{guest::__CARDWrite});
        const StubCall write = m.calls()[0];
        EXPECT_EQ(write.arg(3), 0u);
        // For the first allocation-table copy, offset 0x6000 gives block 3 and address 0xC000. The
        // size stays 0x2000 although the sector is 0x4000.
        EXPECT_EQ(write.arg(4), 0x4000 * ((current - kSystemArea) >> 13));
        EXPECT_EQ(write.arg(5), 0x2000u);
        EXPECT_EQ(write.arg(6), current);
        EXPECT_EQ(write.arg(7), table->write_callback);
        // The copy stays current until its write has completed; a switch at this stage would leave
        // the write callback with the wrong source.
        EXPECT_EQ(m.block_u32(table->current), current);
        m.forget_calls();

        m.call(table->write_callback, {0, 0});
        EXPECT_EQ(m.block_u32(table->current), other);
        EXPECT_EQ(m.block_bytes(other), m.block_bytes(current));
        // The release comes before the update callback, so the callback runs with the control
        // block already given back.
        ASSERT_EQ(m.call_targets(), (std::vector<u32>{guest::memcpy, guest::__CARDPutControlBlock, kUpdateCallback}));
        EXPECT_EQ(m.calls()[0].arg(3), other);
        EXPECT_EQ(m.calls()[0].arg(4), current);
        EXPECT_EQ(m.calls()[0].arg(5), 0x2000u);
        EXPECT_EQ(m.calls()[1].arg(3), m.block());
        EXPECT_EQ(m.calls()[1].arg(4), 0u);
        EXPECT_EQ(m.calls()[2].arg(3), 0u);
        EXPECT_EQ(m.calls()[2].arg(4), 0u);
        EXPECT_EQ(m.block_u32(cb::update_callback), 0u) << "cleared before the call";
      }
    }
  }
}

TEST(CardTableUpdate, FailuresAfterTheEraseStartedFinishWithoutASwitch) {
  struct Case {
    const char* what;
    bool erase_stage;  // the failure comes to EraseCallback, else to WriteCallback
    // incoming is the result handed to the callback, write_start is what __CARDWrite returns, and
    // expected is the code that must reach both the release and the update callback.
    i32 incoming;
    i32 write_start;
    i32 expected;
  };
  // In the second case the erase succeeded, but __CARDWrite returns -3. No write callback will
  // follow, so the erase callback must finish the update itself and pass on -3 in place of its
  // incoming 0.
  const Case cases[] = {
      {"the erase failed", true, -5, 0, -5},
      {"the write did not start", true, 0, -3, -3},
      {"the write failed", false, -5, 0, -5},
  };
  for (const Table* table : {&kDir, &kFat}) {
    for (const Case& c : cases) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("{}: {} ({})", table->name, c.what, way.name));
        UpdateMachine m(way.lockstep);
        m.stub_result(guest::__CARDWrite, u32(c.write_start));
        // Starting from the second copy makes a wrong switch visible twice: the current field
        // would change and the first copy would be overwritten.
        m.set_block_u32(table->current, table->copy1);
        m.set_block_u32(cb::update_callback, kUpdateCallback);
        const std::vector<u8> copy0 = m.block_bytes(table->copy0);
        m.call(c.erase_stage ? table->erase_callback : table->write_callback, {0, u32(c.incoming)});
        EXPECT_EQ(m.block_u32(table->current), table->copy1);
        EXPECT_EQ(m.block_bytes(table->copy0), copy0);
        ASSERT_FALSE(m.calls_to(guest::__CARDPutControlBlock).empty());
        EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock)[0].arg(4)), c.expected);
        // Exactly one call: a failed update must be reported, and reported once.
        ASSERT_EQ(m.calls_to(kUpdateCallback).size(), 1u);
        EXPECT_EQ(i32(m.calls_to(kUpdateCallback)[0].arg(4)), c.expected);
        EXPECT_TRUE(m.calls_to(guest::memcpy).empty());
      }
    }
  }
}

TEST(CardTableUpdate, APendingOperationKeepsTheBlockAndNoCallbackIsNoCall) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    UpdateMachine m(way.lockstep);
    // A nonzero done callback suppresses the release, and a zero update callback suppresses the
    // final call. Only the two copy operations remain, and both tables still switch.
    m.set_block_u32(cb::done_callback, 0x80004500);
    m.set_block_u32(cb::update_callback, 0);
    m.call(guest::CARDDir_WriteCallback, {0, 0});
    m.call(guest::CARDBlock_WriteCallback, {0, 0});
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::memcpy, guest::memcpy}));
    EXPECT_EQ(m.block_u32(cb::current_dir), kDir1);
    EXPECT_EQ(m.block_u32(cb::current_fat), kFat1);
  }
}

// Two updates of the directory through the whole cycle: blocks 1 and 2 in
// turn, each write preceded by its copy's counter increment.
TEST(CardTableUpdate, ConsecutiveUpdatesAlternateBetweenTheTwoBlocks) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    UpdateMachine m(way.lockstep);
    std::vector<u32> erased, written;
    std::vector<u16> counters;
    // Round one raises the counter to 2 in the first copy and writes block 1. The switch carries
    // that 2 into the second copy, so round two raises it to 3 and writes block 2. After two
    // switches the first copy is current again.
    for (int round = 0; round < 2; ++round) {
      m.forget_calls();
      m.call(guest::__CARDUpdateDir, {0, kUpdateCallback});
      m.call(guest::CARDDir_EraseCallback, {0, 0});
      const StubCall write = m.calls_to(guest::__CARDWrite).at(0);
      erased.push_back(m.calls_to(guest::__CARDEraseSector).at(0).arg(4));
      written.push_back(write.arg(4));
      // Read through the source address given to the write, so this is the counter in the very
      // copy being written.
      counters.push_back(m.u16_at(write.arg(6) + 0x1FFA));
      m.call(guest::CARDDir_WriteCallback, {0, 0});
    }
    EXPECT_EQ(erased, (std::vector<u32>{0x2000, 0x4000}));
    EXPECT_EQ(written, (std::vector<u32>{0x2000, 0x4000}));
    EXPECT_EQ(counters, (std::vector<u16>{2, 3}));
    EXPECT_EQ(m.block_u32(cb::current_dir), kDir0);
  }
}

// ---- __CARDFreeBlock ----------------------------------------------------------

TEST(CardFreeBlock, FreesTheChainAndWritesTheTable) {
  struct Case {
    const char* what;
    u32 first;
    std::vector<std::pair<u16, u16>> chain;  // block, entry before
    i32 result;
    // Blocks whose entries must be zero afterwards, including those freed before a bad link
    // stopped the walk.
    std::vector<u16> freed;
    bool written;
  };
  // In the chain 7, 6, 64 the first two blocks are freed before 64 fails the range test on a
  // 64-block card, giving -6 with no write. A first block of 0xFFFF is already the end mark, so
  // the loop is skipped but the table is still written.
  const Case cases[] = {
      {"a chain of three", 7, {{7, 9}, {9, 8}, {8, 0xFFFF}}, 0, {7, 9, 8}, true},
      {"a single block", 63, {{63, 0xFFFF}}, 0, {63}, true},
      {"only the low 16 bits of the first block count", 0xABCD0007, {{7, 0xFFFF}}, 0, {7}, true},
      {"first block 0xFFFF frees nothing and still writes", 0xFFFF, {}, 0, {}, true},
      {"a block below 5 in the chain", 7, {{7, 4}}, -6, {7}, false},
      {"a block past the card", 7, {{7, 6}, {6, 64}}, -6, {7, 6}, false},
      {"a first block below 5", 3, {}, -6, {}, false},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      UpdateMachine m(way.lockstep);
      // With the table update stubbed, 0x77 can come back only if the free function returns that
      // call's result.
      m.stub_result(guest::__CARDUpdateFatBlock, 0x77);
      u16 used = 0;
      for (const auto& [b, next] : c.chain) {
        m.put_fat_entry(kFat0, b, next);
        ++used;
      }
      // A 64-block card has 59 data blocks after the first five. The count starts lower by the
      // chain's length; block 10 is left out of it because the function adjusts the number without
      // checking it against the entries.
      m.set_u16(kFat0 + 6, u16(59 - used));
      m.set_u16(kFat0 + 2 * 10, 0xFFFF);  // another file's block stays
      const u32 result = m.call(guest::__CARDFreeBlock, {0, c.first, kUpdateCallback});
      EXPECT_EQ(i32(result), c.written ? 0x77 : c.result);
      for (const u16 b : c.freed) EXPECT_EQ(m.u16_at(kFat0 + 2 * b), 0u) << "block " << b;
      // The count rises once for each freed block, even when the walk ends in -6: the chain 7, 6,
      // 64 takes it from 57 to 59.
      EXPECT_EQ(m.u16_at(kFat0 + 6), u16(59 - used + c.freed.size()));
      EXPECT_EQ(m.u16_at(kFat0 + 2 * 10), 0xFFFFu);
      const std::vector<StubCall> updates = m.calls_to(guest::__CARDUpdateFatBlock);
      ASSERT_EQ(updates.size(), c.written ? 1u : 0u);
      if (c.written) {
        EXPECT_EQ(updates[0].arg(3), 0u);
        EXPECT_EQ(updates[0].arg(4), kFat0);
        EXPECT_EQ(updates[0].arg(5), kUpdateCallback);
      }
    }
  }
}

// ---- __CARDAllocBlock -----------------------------------------------------------

struct AllocCase {
  const char* what;
  std::vector<u16> used;  // blocks already holding an entry (0xFFFF)
  u16 last_alloc;
  u16 free_blocks;  // as the table says
  u32 count;
  // 0x55 is the stubbed table update's result, so it marks the cases that reach the write-back.
  i32 result;
  // Left empty for the whole-card case, where the test fills in blocks 5 to 63, and for the
  // failures, which return before the chain is compared.
  std::vector<u16> chain;  // the blocks chained, in order
  u16 last_after;
};

TEST(CardAllocBlock, ChainsFreeBlocksFromAfterTheLastOneHandedOut) {
  // From last_alloc 62 the search takes 63, finds 64 outside the card, and goes on with 5 and 6.
  // In the last case blocks 10 to 63 give only 54 of the 56 wanted; all 59 probes are then used up
  // and the next one returns -6.
  const AllocCase cases[] = {
      {"three from a fresh card", {}, 4, 59, 3, 0x55, {5, 6, 7}, 7},
      {"used blocks are passed over", {6, 7, 9}, 4, 56, 3, 0x55, {5, 8, 10}, 10},
      {"the search wraps from the last block to block 5", {}, 62, 59, 3, 0x55, {63, 5, 6}, 6},
      {"last_alloc at card_blocks - 1 continues at block 5", {}, 63, 59, 2, 0x55, {5, 6}, 6},
      {"a last_alloc past the card restarts at block 5", {5}, 0x200, 58, 1, 0x55, {6}, 6},
      {"count 0 writes with alloc_start 0xFFFF", {}, 20, 59, 0, 0x55, {}, 20},
      {"the whole card", {}, 4, 59, 59, 0x55, {}, 63},
      {"more than free_blocks", {}, 4, 2, 3, -9, {}, 4},
      {"free_blocks says more than the entries hold", {5, 6, 7, 8, 9}, 4, 59, 56, -6, {}, 4},
  };
  for (const AllocCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      UpdateMachine m(way.lockstep);
      m.stub_result(guest::__CARDUpdateFatBlock, 0x55);
      for (const u16 b : c.used) m.put_fat_entry(kFat0, b, 0xFFFF);
      m.set_u16(kFat0 + 6, c.free_blocks);
      m.set_u16(kFat0 + 8, c.last_alloc);
      // A recognisable old value, which shows whether the function stored a new chain start.
      m.set_block_u16(cb::alloc_start, 0x1111);
      const std::vector<u8> before = m.block_bytes(kFat0);

      const u32 result = m.call(guest::__CARDAllocBlock, {0, c.count, kUpdateCallback});
      EXPECT_EQ(i32(result), c.result);
      const std::vector<StubCall> updates = m.calls_to(guest::__CARDUpdateFatBlock);
      // Too few free blocks is found before the first store, so the whole table and alloc_start
      // must be as they were.
      if (c.result == -9) {
        EXPECT_EQ(m.block_bytes(kFat0), before);
        EXPECT_TRUE(updates.empty());
        EXPECT_EQ(m.block_u16(cb::alloc_start), 0x1111u);
        continue;
      }
      if (c.result == -6) {
        // The lowered free count and the blocks chained so far stay.
        EXPECT_EQ(m.u16_at(kFat0 + 6), u16(c.free_blocks - c.count));
        EXPECT_TRUE(updates.empty());
        // The last block and alloc_start are stored after the search loop, so a search that runs
        // out leaves both old values.
        EXPECT_EQ(m.u16_at(kFat0 + 8), c.last_alloc);
        EXPECT_EQ(m.block_u16(cb::alloc_start), 0x1111u);
        // Blocks 10 to 63 were all free, and the search must have given each of them an entry
        // before it ran out of probes.
        u32 chained = 0;
        for (u16 b = 10; b < 64; ++b) chained += m.u16_at(kFat0 + 2 * b) != 0;
        EXPECT_EQ(chained, 54u);
        continue;
      }
      ASSERT_EQ(updates.size(), 1u);
      EXPECT_EQ(updates[0].arg(3), 0u);
      EXPECT_EQ(updates[0].arg(4), kFat0);
      EXPECT_EQ(updates[0].arg(5), kUpdateCallback);
      EXPECT_EQ(m.u16_at(kFat0 + 6), u16(c.free_blocks - c.count));
      EXPECT_EQ(m.u16_at(kFat0 + 8), c.last_after);
      std::vector<u16> chain = c.chain;
      if (c.count == 59)
        for (u16 b = 5; b < 64; ++b) chain.push_back(b);
      // With count 0 no block is taken, and the start keeps its initial 0xFFFF, the same value
      // that ends a chain.
      EXPECT_EQ(m.block_u16(cb::alloc_start), chain.empty() ? 0xFFFF : chain.front());
      // Each entry holds the number of the next block and the last holds 0xFFFF: the chain 5, 8,
      // 10 needs 8 in entry 5, 10 in entry 8 and 0xFFFF in entry 10.
      for (std::size_t i = 0; i < chain.size(); ++i)
        EXPECT_EQ(m.u16_at(kFat0 + 2 * chain[i]), i + 1 < chain.size() ? chain[i + 1] : 0xFFFF)
            << "entry of block " << chain[i];
      // Blocks that were passed over must keep their own end marks and not be linked into the new
      // chain.
      for (const u16 b : c.used) EXPECT_EQ(m.u16_at(kFat0 + 2 * b), 0xFFFFu);
    }
  }
}

}  // namespace
}  // namespace korv::game::card_testing
