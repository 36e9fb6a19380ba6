/*
 * Exercises the journals, the write log and the range mapping against a real Memory. The tests
 * store through a small helper that calls journal_page first, then inspect the saved pages or roll
 * them back and compare the buffer. Fixed cases cover page boundaries, nesting and error messages,
 * and a seeded random run covers mixed nesting.
 */
#include <gtest/gtest.h>

#include "mem/journal.h"
#include "testing/fatal_text.h"

#include <random>
#include <vector>

#include "mem/memory.h"

using korv::testing::fatal_text_of;

namespace korv::mem {
namespace {

// Stores through the journal the way the accessors do.
void store(Memory& m, u32 addr, std::vector<u8> bytes) {
  u32 offset;
  ASSERT_TRUE(map_range(addr, u32(bytes.size()), offset));
  // The order matters: journal_page copies the page as it is now, so calling it after the memcpy
  // would save the new bytes.
  if (m.flags) journal_page(m, addr, bytes.data(), u32(bytes.size()));
  std::memcpy(m.ram + offset, bytes.data(), bytes.size());
}

TEST(Journal, SavesEachPageOnceBeforeTheFirstStore) {
  Memory m;
  m.ram[0x1000] = 7;
  begin_journal(m);
  store(m, 0x80001000, {1});
  store(m, 0x80001001, {2});
  // Offset 0x1000FFE plus 4 bytes ends at 0x1001001, so pages 0x1000 and 0x1001 are both saved.
  store(m, 0x81000FFE, {1, 2, 3, 4});  // straddles two pages
  store(m, 0xE0000010, {9});
  Journal j = end_journal(m);
  EXPECT_EQ(m.flags, 0);
  ASSERT_EQ(j.pages.size(), 4u);
  // A second copy taken at the store to 0x80001001 would hold 1 here instead of 7.
  EXPECT_EQ((*j.pages.at(1))[0], 7);
  EXPECT_TRUE(j.pages.count(0x1000) && j.pages.count(0x1001));
  EXPECT_TRUE(j.pages.count(0x1800));  // the locked-cache window's first page
  rollback_journal(m, j);
  EXPECT_EQ(m.ram[0x1000], 7);
  EXPECT_EQ(m.ram[0x1001], 0);
  EXPECT_EQ(m.ram[0x1800010], 0);
  store(m, 0x80001000, {5});  // journaling is off: nothing saved
  rollback_journal(m, j);     // and a returned journal can still be rolled back
  EXPECT_EQ(m.ram[0x1000], 7);
}

TEST(Journal, InnerJournalsHandTheirPagesOutward) {
  Memory m;
  m.ram[0x2000] = 0x11;
  begin_journal(m);
  store(m, 0x80002000, {0x22});  // X into page 2
  begin_journal(m);
  store(m, 0x80002000, {0x33});  // Y into page 2
  store(m, 0x80003000, {0x44});  // page 3 first written under the inner journal
  Journal inner = end_journal(m);
  EXPECT_EQ((*inner.pages.at(2))[0], 0x22);
  EXPECT_EQ(m.flags & kJournaling, kJournaling);
  Journal outer = end_journal(m);
  EXPECT_EQ((*outer.pages.at(2))[0], 0x11);  // its own copy from before X
  // Page 3 was stored to only under the inner journal, so it can only have come from there.
  ASSERT_TRUE(outer.pages.count(3));
  rollback_journal(m, outer);
  EXPECT_EQ(m.ram[0x2000], 0x11);
  EXPECT_EQ(m.ram[0x3000], 0);
}

TEST(Journal, RandomNestingRollsBackToTheStart) {
  std::mt19937 rng(7);
  Memory m;
  // A step of 97 puts many bytes into every 4096-byte page, so a page that is not restored is
  // likely to show.
  for (u32 i = 0; i < kMemorySize; i += 97) m.ram[i] = u8(i);
  const std::vector<u8> start(m.ram, m.ram + kMemorySize);
  begin_journal(m);
  int depth = 1;
  for (int i = 0; i < 3000; ++i) {
    // A begin at depth 6 or an end at depth 1 falls through to a store, so the outermost journal
    // stays open throughout.
    const int action = int(rng() % 10);
    if (action == 0 && depth < 6) {
      begin_journal(m);
      ++depth;
    } else if (action == 1 && depth > 1) {
      end_journal(m);
      --depth;
    } else {
      const u32 size = 1u << (rng() % 4);
      u32 addr;
      switch (rng() % 3) {
        case 0: addr = 0x80000000 + rng() % (kRamSize - 8); break;
        // 0xC0000000 maps to the same offsets as 0x80000000, so both views touch the same pages.
        // Leaving out the last 8 bytes keeps the largest store in range.
        case 1: addr = 0xC0000000 + rng() % (kRamSize - 8); break;
        default: addr = kLockedCacheBase + rng() % (kLockedCacheSize - 8); break;
      }
      std::vector<u8> bytes(size);
      for (auto& b : bytes) b = u8(rng());
      store(m, addr, bytes);
    }
  }
  while (depth > 1) {
    end_journal(m);
    --depth;
  }
  const Journal outer = end_journal(m);
  // Rolling back the outermost journal alone is enough, because each end_journal passed its pages
  // outward.
  rollback_journal(m, outer);
  EXPECT_TRUE(std::equal(start.begin(), start.end(), m.ram));
}

TEST(Journal, CopyPage) {
  Memory m;
  // This is the last byte of the buffer: page 0x1803, byte 4095. Page 0x1804 equals kPageCount and
  // is refused.
  m.ram[0x1803FFF] = 3;
  EXPECT_EQ((*copy_page(m, 0x1803))[4095], 3);
  fatal_text_of([&] { copy_page(m, 0x1804); });
}

TEST(WriteLog, RecordsStoresAsWritten) {
  Memory m;
  begin_write_log(m);
  store(m, 0x80001000, {1, 2, 3, 4});
  store(m, 0xC0001000, {5});
  WriteLog log = end_write_log(m);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].addr, 0x80001000u);
  EXPECT_EQ(log[0].data, (std::vector<u8>{1, 2, 3, 4}));
  // Both stores land near offset 0x1000, but the log keeps the address each one used.
  EXPECT_EQ(log[1].addr, 0xC0001000u);
  EXPECT_EQ(m.flags, 0);
  EXPECT_TRUE(end_write_log(m).empty());
}

TEST(JournalErrors, Messages) {
  Memory m;
  EXPECT_EQ(fatal_text_of([&] { end_journal(m); }), "no journal to end");
  begin_write_log(m);
  EXPECT_EQ(fatal_text_of([&] { begin_write_log(m); }), "write logs do not nest");
  end_write_log(m);
  // Setting the flag by hand gives a state begin_journal never leaves: journaling on with no
  // journal.
  m.flags = kJournaling;
  u8 byte = 0;
  EXPECT_EQ(fatal_text_of([&] { journal_page(m, 0x80000000, &byte, 1); }), "journaling without a journal");
  // 0x81800000 is the first address past RAM. The mapping is tested before the journal list, so
  // this message comes first.
  EXPECT_EQ(fatal_text_of([&] { journal_page(m, 0x81800000, &byte, 1); }), "a write that was mapped");
}

TEST(Mapping, RangeRuleNeverWraps) {
  u32 offset;
  // In 32 bits this range ends at exactly 0xE0000000, which looks like an end inside the window;
  // the 64-bit sum in map_range refuses it.
  EXPECT_FALSE(map_range(0xE0000010, 0xFFFFFFF0u, offset));
  EXPECT_FALSE(map_range(0x80000010, 0xFFFFFFF0u, offset));
  EXPECT_TRUE(map_range(0xE0000000, 0x4000, offset));
  EXPECT_EQ(offset, kRamSize);
  EXPECT_FALSE(map_range(0xE0000000, 0x4001, offset));
}

}  // namespace
}  // namespace korv::mem
