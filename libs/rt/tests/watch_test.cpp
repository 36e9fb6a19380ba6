/*
 * Drives the load and store watches through the ordinary accessors and checks what each one
 * reports, stops or records. A test sets up a range or handler, performs loads and stores at the
 * edges of it, and looks at the callbacks or at fields such as watch_on. Several checks apply to
 * interpreted code alone, so tests switch interpreting by hand between accesses.
 */
#include <gtest/gtest.h>

#include <random>

#include "mem/journal.h"
#include "recording_mmio.h"
#include "rt/access.h"
#include "rt/cpu_host.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::rt {
namespace {

struct WatchCase {
  u32 addr;
  u32 size;
  bool reported;
};

TEST(WriteWatch, ReportsStoresThatTouchTheRange) {
  auto cpu = new_cpu();
  std::vector<std::string> mmio_log;
  set_mmio(*cpu, std::make_unique<RecordingMmio>(&mmio_log));
  std::vector<std::pair<u32, u32>> seen;
  auto callback = std::make_shared<RangeCallback>([&](Cpu&, u32 a, u32 n) { seen.emplace_back(a, n); });
  set_write_watch(*cpu, 0x80400000, 4, callback);
  // The cases lie at both edges of [0x80400000, 0x80400004). Four bytes at 0x803FFFFD end on the
  // first watched byte, while four at 0x803FFFFC end just before it. The callback gets the whole
  // store, not the overlapping part.
  const WatchCase cases[] = {
      {0x80400003, 1, true}, {0x803FFFFD, 4, true}, {0x803FFFFC, 4, false}, {0x80400004, 1, false},
      {0x803FFFF9, 8, true}, {0xC0400000, 2, false},  // the other view is another address
  };
  for (const auto& c : cases) {
    seen.clear();
    if (c.size == 1) write8(*cpu, c.addr, 1);
    else if (c.size == 2) write16(*cpu, c.addr, 1);
    else if (c.size == 4) write32(*cpu, c.addr, 1);
    else write64(*cpu, c.addr, 1);
    EXPECT_EQ(seen.size(), c.reported ? 1u : 0u) << std::hex << c.addr;
    if (c.reported) {
      EXPECT_EQ(seen[0], std::make_pair(c.addr, c.size));
    }
  }
  set_write_watch(*cpu, 0xCC006000, 2, callback);
  seen.clear();
  // The store covers 0xCC005FFE to 0xCC006001 and so ends on the two watched bytes.
  write32(*cpu, 0xCC005FFE, 7);  // a hardware store is reported like any other
  EXPECT_EQ(seen.size(), 1u);
  set_write_watch(*cpu, 0x80400000, 0, callback);
  seen.clear();
  write32(*cpu, 0x80400000, 1);
  EXPECT_TRUE(seen.empty());  // length 0 watches nothing
}

// The watch test against plain modular interval overlap.
bool overlaps(u32 addr, u32 len, u32 w, u32 l) {
  // The distance from w is taken modulo 2^32, so a range that runs over the top of the address
  // space needs no special case: with w = 0xFFFFFFFE and l = 4, address 1 has distance 3 and is
  // inside.
  for (u64 i = 0; i < len; ++i)
    if (u32(addr + i - w) < l) return true;
  return false;
}

TEST(WriteWatch, FormulaMatchesModularOverlap) {
  auto cpu = new_cpu();
  std::mt19937 rng(3);
  bool hit = false;
  // The callback is installed once with length 0. The loop then changes the two fields directly
  // and calls notify_write_watch itself, so it does not depend on the accessors noticing the
  // change.
  set_write_watch(*cpu, 0, 0, std::make_shared<RangeCallback>([&](Cpu&, u32, u32) { hit = true; }));
  for (int i = 0; i < 20000; ++i) {
    // Even rounds put w between 0xFFFFFFF0 and 0x0000000F, where ranges wrap; odd rounds take it
    // from anywhere.
    const u32 w = (i & 1) ? rng() : 0xFFFFFFF0u + rng() % 32;
    const u32 l = 1 + rng() % 16;
    const u32 len = 1 + rng() % 9;
    // Starts from 20 below w to 19 above it give both hits and misses.
    const u32 addr = w + rng() % 40 - 20;
    cpu->write_watch_addr = w;
    cpu->write_watch_len = l;
    hit = false;
    notify_write_watch(*cpu, addr, len);
    ASSERT_EQ(hit, overlaps(addr, len, w, l)) << std::hex << addr << " " << len << " " << w << " " << l;
  }
}

TEST(WriteWatch, CallbackMayStoreAndReplaceTheWatch) {
  auto cpu = new_cpu();
  int calls = 0;
  set_write_watch(*cpu, 0x80001000, 4, std::make_shared<RangeCallback>([&](Cpu& c, u32, u32) {
    ++calls;
    // The watch has to be off before the store below, or that store would call back again.
    set_write_watch(c, 0, 0, nullptr);  // drops the running callback's cell
    write32(c, 0x80001000, 9);
  }));
  write32(*cpu, 0x80001000, 1);
  EXPECT_EQ(calls, 1);
  // Reading 9 shows that the callback runs after the watched store reached memory; otherwise the 1
  // would have overwritten it.
  EXPECT_EQ(read32(*cpu, 0x80001000), 9u);
}

TEST(SavedRegisters, InterpretedLoadsOfMarkedWordsStop) {
  auto cpu = new_cpu();
  set_saved_check_range(*cpu, 0x80EFF000, 0x80F00000);
  update_saved_words(*cpu, 0x80EFFF00, 4, true);
  cpu->interpreting = 1;
  EXPECT_EQ(fatal_text_of([&] { read32(*cpu, 0x80EFFF00); }), "read a saved register");
  // Two bytes at 0x80EFFEFF touch the marked word with their second byte.
  EXPECT_EQ(fatal_text_of([&] { read16(*cpu, 0x80EFFEFF); }), "read a saved register");  // w - 1 touches w
  cpu->saved_insn = 1;
  read32(*cpu, 0x80EFFF00);  // a restoring load passes
  cpu->saved_insn = 0;
  cpu->interpreting = 0;
  read32(*cpu, 0x80EFFF00);  // host code passes
  cpu->interpreting = 1;
  update_saved_words(*cpu, 0x80EFFF04, 4, true);
  EXPECT_EQ(fatal_text_of([&] { read16(*cpu, 0x80EFFF03); }), "read a saved register");  // both words checked
  write32(*cpu, 0x80EFFF00, 0);  // a store clears the mark
  write32(*cpu, 0x80EFFF04, 0);
  read32(*cpu, 0x80EFFF00);
  read32(*cpu, 0x80EFFF04);
  update_saved_words(*cpu, 0x80EFFF10, 4, true);
  // The mark at 0x80EFFF10 lies inside the new frame, so the load after this passes.
  reset_stack_range(*cpu, 0x80EFFF08, 0x80EFFF20);  // a new frame over it clears it too
  read32(*cpu, 0x80EFFF10);
  update_saved_words(*cpu, 0x80F00000, 4, true);  // outside the checked range: never marked
  read32(*cpu, 0x80F00000);
  reset_check_switches(*cpu);
  EXPECT_EQ(cpu->saved_checks, 0);
  // With neither a read log nor a shadow map left, nothing needs the watch any more.
  EXPECT_EQ(cpu->watch_on, 0);
}

TEST(Shadow, UnwrittenStackReadsReachTheHandlerOnce) {
  auto cpu = new_cpu();
  std::vector<std::pair<u32, u32>> reads;
  set_unwritten_read_handler(*cpu, [&](Cpu& c, u32 a, u32 n) {
    reads.emplace_back(a, n);
    // Without the pause in watching, this load of the same unwritten bytes would call the handler
    // again.
    read32(c, a);  // the handler's own loads are not watched
  });
  set_shadow_range(*cpu, 0x80EFF000, 0x80F00000);
  EXPECT_EQ(cpu->watch_on, 1);
  reset_stack_range(*cpu, 0x80EFFF00, 0x80F00000);
  cpu->interpreting = 1;
  read32(*cpu, 0x80EFFF10);
  // Being read does not make the bytes count as written; it takes the store below to do that.
  EXPECT_EQ(reads, (std::vector<std::pair<u32, u32>>{{0x80EFFF10, 4}}));
  EXPECT_EQ(cpu->watch_on, 1);
  write32(*cpu, 0x80EFFF10, 5);
  read32(*cpu, 0x80EFFF10);
  EXPECT_EQ(reads.size(), 1u);
  // These are the last two bytes of the map. The load after it has two more bytes beyond the end,
  // which are ignored.
  write16(*cpu, 0x80EFFFFE, 1);
  read32(*cpu, 0x80EFFFFE);  // judged only by its bytes inside the map
  EXPECT_EQ(reads.size(), 1u);
  cpu->interpreting = 0;
  read32(*cpu, 0x80EFFF20);  // host code reports nothing
  EXPECT_EQ(reads.size(), 1u);
  drop_shadow_range(*cpu);
  EXPECT_EQ(cpu->watch_on, 0);
}

TEST(ReadLog, SortedWithoutDuplicates) {
  auto cpu = new_cpu();
  start_read_log(*cpu);
  read8(*cpu, 0x8000000A);
  read32(*cpu, 0x80000000);
  read16(*cpu, 0x80000009);
  // Entries are word addresses: 0x8000000A and 0x80000009 both round down to 0x80000008 and leave
  // one entry.
  EXPECT_EQ(take_read_log(*cpu), (std::vector<u32>{0x80000000, 0x80000008}));
  EXPECT_EQ(cpu->watch_on, 0);
  EXPECT_TRUE(take_read_log(*cpu).empty());
  start_read_log(*cpu);
  for (u32 i = 0; i < 0x10010; ++i) read8(*cpu, 0x80000000 + 4 * i);
  EXPECT_EQ(take_read_log(*cpu).size(), 0x10000u);  // full logs take no more
}

TEST(ZeroFill, NewFramesAreZeroedAndJournaledButNotWatched) {
  auto cpu = new_cpu();
  // RAM is filled with ones first so that the zeroing can be seen. The journal and the log begin
  // later and therefore hold the zeroing alone.
  for (u32 a = 0x80EFFF00; a < 0x80F00000; a += 4) write32(*cpu, a, 0xFFFFFFFF);
  cpu->zero_fill = 1;
  int watched = 0;
  set_write_watch(*cpu, 0x80EFFF00, 0x100, std::make_shared<RangeCallback>([&](Cpu&, u32, u32) { ++watched; }));
  mem::begin_journal(cpu->memory);
  mem::begin_write_log(cpu->memory);
  reset_stack_range(*cpu, 0x80EFFF00, 0x80F00000);
  const mem::WriteLog log = mem::end_write_log(cpu->memory);
  const mem::Journal journal = mem::end_journal(cpu->memory);
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(read32(*cpu, 0x80EFFF80), 0u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].addr, 0x80EFFF00u);
  EXPECT_EQ(log[0].data, std::vector<u8>(0x100, 0));
  ASSERT_EQ(journal.pages.count(0xEFF), 1u);
  // Address 0x80EFFF00 is byte 0xF00 of page 0xEFF. The journal keeps the page as it was before
  // the frame was zeroed, while the write log has the new zeros.
  EXPECT_EQ((*journal.pages.at(0xEFF))[0xF00], 0xFF);
  write32(*cpu, 0x817FFFFC, 0x12345678);
  reset_stack_range(*cpu, 0x817FFF00, 0x81800100);  // straddles the end of RAM: left alone
  EXPECT_EQ(read32(*cpu, 0x817FFFFC), 0x12345678u);
}

}  // namespace
}  // namespace korv::rt
