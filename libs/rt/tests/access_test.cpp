/*
 * Checks guest loads and stores of each width at the edges of RAM, its second view, the window at
 * 0xE0000000 and the hardware range, then the effects that come with them: write watches, the
 * journal, the read log and the hardware handler. Each test builds its own Cpu, and several count
 * on memory nobody wrote reading as zero. fatal_text_of returns the text of a stop and lets the
 * test go on, so it can also look at what happened before the stop.
 */
#include <gtest/gtest.h>

#include <array>

#include "mem/journal.h"
#include "mem/range_copy.h"
#include "recording_mmio.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::rt {
namespace {

// Picks the accessor by size, with any size other than 1, 2 or 4 taken as 8. The loads are cast to
// void so that both arms of the conditional have the same type.
void access(Cpu& cpu, u32 size, bool is_write, u32 addr) {
  switch (size) {
    case 1: is_write ? write8(cpu, addr, 0xAB) : void(read8(cpu, addr)); break;
    case 2: is_write ? write16(cpu, addr, 0xABCD) : void(read16(cpu, addr)); break;
    case 4: is_write ? write32(cpu, addr, 0xABCDEF01) : void(read32(cpu, addr)); break;
    default: is_write ? write64(cpu, addr, 0x0123456789ABCDEF) : void(read64(cpu, addr)); break;
  }
}

// One row of the edge table. named_size differs from size for eight-byte accesses, which are
// reported as 4 bytes at the address the access started from.
struct Edge {
  u32 size;
  u32 last_ok;      // the last start address that maps
  u32 first_bad;    // the first that does not
  u32 named_size;   // the size the stop names
};

TEST(Access, RegionEdgesForEverySizeAndDirection) {
  const Edge edges[] = {
      {1, 0x817FFFFF, 0x81800000, 1}, {2, 0x817FFFFE, 0x817FFFFF, 2}, {4, 0x817FFFFC, 0x817FFFFD, 4},
      {8, 0x817FFFF8, 0x817FFFF9, 4}, {1, 0xC17FFFFF, 0xC1800000, 1}, {4, 0xC17FFFFC, 0xC17FFFFE, 4},
      {1, 0xE0003FFF, 0xE0004000, 1}, {2, 0xE0003FFE, 0xE0003FFF, 2}, {4, 0xE0003FFC, 0xE0003FFD, 4},
      {8, 0xE0003FF8, 0xE0003FFC, 4},
  };
  auto cpu = new_cpu();
  for (const Edge& e : edges) {
    for (bool is_write : {false, true}) {
      SCOPED_TRACE(fmt::format("{} bytes at {:08X} {}", e.size, e.first_bad, is_write ? "write" : "read"));
      // This access must go through without a stop; a fatal stop here would fall outside
      // fatal_text_of.
      access(*cpu, e.size, is_write, e.last_ok);
      EXPECT_EQ(fatal_text_of([&] { access(*cpu, e.size, is_write, e.first_bad); }),
                fmt::format("unmapped {} of {} bytes at 0x{:08X}", is_write ? "write" : "read", e.named_size,
                            e.first_bad));
    }
  }
}

TEST(Access, UnmappedRegions) {
  auto cpu = new_cpu();
  // Several of these sit right at a boundary: 0x7FFFFFFF is the last byte below RAM, 0xC1800000
  // the first past the second view, 0xCC010000 the first past the hardware range and 0xE0004000
  // the first past the window.
  for (u32 addr : {0x00000000u, 0x7FFFFFFFu, 0x90000000u, 0xA0000000u, 0xBFFFFFFCu, 0xC1800000u, 0xCB000000u,
                   0xCC010000u, 0xD0000000u, 0xE0004000u, 0xFFFFFFFCu}) {
    EXPECT_EQ(fatal_text_of([&] { read32(*cpu, addr); }), fmt::format("unmapped read of 4 bytes at 0x{:08X}", addr));
  }
  // Hardware registers are fatal while no handler is installed.
  EXPECT_EQ(fatal_text_of([&] { write32(*cpu, 0xCC006000, 1); }), "unmapped write of 4 bytes at 0xCC006000");
  EXPECT_EQ(fatal_text_of([&] { read8(*cpu, 0x81800000); }), "unmapped read of 1 bytes at 0x81800000");
}

TEST(Access, BigEndianAndBothViews) {
  auto cpu = new_cpu();
  write32(*cpu, 0x80001000, 0x11223344);
  EXPECT_EQ(cpu->memory.ram[0x1000], 0x11);
  EXPECT_EQ(cpu->memory.ram[0x1003], 0x44);
  // 0x80001000 and 0xC0001000 both lead to RAM offset 0x1000, so a store through one view is read
  // back through the other.
  EXPECT_EQ(read32(*cpu, 0xC0001000), 0x11223344u);
  write8(*cpu, 0xC1234567, 0x5A);
  EXPECT_EQ(read8(*cpu, 0x81234567), 0x5A);
  write64(*cpu, 0x80002001, 0x0102030405060708);  // no alignment needed
  EXPECT_EQ(read32(*cpu, 0x80002001), 0x01020304u);
  EXPECT_EQ(read16(*cpu, 0x80002007), 0x0708u);
  write64(*cpu, 0xE0003FF8, 0xA1A2A3A4A5A6A7A8);
  // The window's bytes are kept behind the 0x1800000 bytes of main RAM: 0xE0003FF8 is offset
  // 0x3FF8 in the window, and 0x1800000 + 0x3FF8 gives index 0x1803FF8.
  EXPECT_EQ(cpu->memory.ram[0x1803FF8], 0xA1);
  EXPECT_EQ(read64(*cpu, 0xE0003FF8), 0xA1A2A3A4A5A6A7A8u);
}

// Stores and loads of different widths over the same bytes in one function
// the compiler sees whole: every load sees every store before it.
[[gnu::noinline]] std::array<u64, 3> mixed_widths(Cpu& cpu, u32 a) {
  write32(cpu, a, 0x11223344);
  // Starts four bytes before the word just stored, so the high half is still zero and the low half
  // is 0x11223344.
  const u64 wide = read64(cpu, a - 4);
  // The byte and the halfword replace the last three bytes of 11 22 33 44, leaving 11 77 AA BB.
  write8(cpu, a + 1, 0x77);
  write16(cpu, a + 2, 0xAABB);
  const u32 word = read32(cpu, a);
  write32_pair(cpu, a - 4, 0x01020304, 0x05060708);
  // The pair left bytes 01 to 08 from a - 4 on. Reading from a - 2 skips the first two and takes
  // in two untouched zero bytes at the end: 03 04 05 06 07 08 00 00.
  return {wide, word, read32_pair(cpu, a - 2)};
}

TEST(Access, OverlappingAccessesOfEveryWidthKeepTheirOrder) {
  auto cpu = new_cpu();
  const std::array<u64, 3> got = mixed_widths(*cpu, 0x80003004);
  EXPECT_EQ(got[0], 0x11223344u);
  EXPECT_EQ(got[1], 0x1177AABBu);
  EXPECT_EQ(got[2], 0x0304050607080000u);
}

TEST(Access, PairsAreTwoWordAccessesAtTheEdges) {
  auto cpu = new_cpu();
  // The second word starts at 0x81800000, so the stop names that address and not the start of the
  // pair.
  EXPECT_EQ(fatal_text_of([&] { write32_pair(*cpu, 0x817FFFFC, 0x01020304, 0x05060708); }),
            "unmapped write of 4 bytes at 0x81800000");
  EXPECT_EQ(read32(*cpu, 0x817FFFFC), 0x01020304u);  // the first word was stored
  EXPECT_EQ(fatal_text_of([&] { read32_pair(*cpu, 0x817FFFFC); }), "unmapped read of 4 bytes at 0x81800000");
  write32_pair(*cpu, 0xE0003FF8, 0xA1A2A3A4, 0xA5A6A7A8);
  EXPECT_EQ(read32_pair(*cpu, 0xE0003FF8), 0xA1A2A3A4A5A6A7A8u);
}

TEST(Access, HardwareRegistersReachTheHandler) {
  auto cpu = new_cpu();
  std::vector<std::string> log;
  set_mmio(*cpu, std::make_unique<RecordingMmio>(&log));
  std::vector<std::pair<u32, u32>> watched;
  // The watch covers four bytes of the hardware range. Of the stores below only the first touches
  // them, hence the single entry in watched.
  set_write_watch(*cpu, 0xCC006000, 4,
                  std::make_shared<RangeCallback>([&](Cpu&, u32 a, u32 n) { watched.emplace_back(a, n); }));
  write32(*cpu, 0xCC006000, 0x12345678);
  write16(*cpu, 0xCC00FFFE, 0xBEEF);  // only the start address is tested
  // Reaches the handler as two four-byte writes, the high word first at the lower address.
  write64(*cpu, 0xCC000010, 0x1111111122222222);
  EXPECT_EQ(read8(*cpu, 0xCC000003), 0);
  const std::vector<std::string> expected = {
      "write CC006000 4 12345678", "write CC00FFFE 2 BEEF", "write CC000010 4 11111111",
      "write CC000014 4 22222222", "read CC000003 1"};
  EXPECT_EQ(log, expected);
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0], std::make_pair(0xCC006000u, 4u));

  log.clear();
  EXPECT_EQ(fatal_text_of([&] { read64(*cpu, 0xCC00FFFC); }), "unmapped read of 4 bytes at 0xCC010000");
  EXPECT_EQ(log, std::vector<std::string>{"read CC00FFFC 4"});  // the first half happened
}

TEST(Access, StoreSideEffectsInOrder) {
  auto cpu = new_cpu();
  mem::begin_journal(cpu->memory);
  write32(*cpu, 0x80001000, 0xAAAAAAAA);  // page 1 saved with its old contents (zero)
  u32 seen_by_watch = 0;
  // Installed after the first store, so only the second one calls it. It loads from guest memory
  // inside the callback, which shows that the bytes are in place before the watch runs.
  set_write_watch(*cpu, 0x80001000, 4, std::make_shared<RangeCallback>([&](Cpu& c, u32 a, u32) {
    seen_by_watch = read32(c, a);
  }));
  write32(*cpu, 0x80001000, 0xBBBBBBBB);
  EXPECT_EQ(seen_by_watch, 0xBBBBBBBBu);  // the watch sees the new bytes
  const mem::Journal journal = mem::end_journal(cpu->memory);
  // RAM offset 0x1000 falls in page 1. The page is saved once, before the first store: a copy
  // taken again at the second store would begin with 0xAA.
  ASSERT_EQ(journal.pages.count(1), 1u);
  EXPECT_EQ((*journal.pages.at(1))[0], 0);  // while the journal holds the page before the first store
}

TEST(Access, ReadHookRunsBeforeAFailingLoad) {
  auto cpu = new_cpu();
  // The log must be started before the load. The address is recorded even though the load never
  // completes.
  start_read_log(*cpu);
  EXPECT_FALSE(fatal_text_of([&] { read32(*cpu, 0x81800000); }).empty());
  EXPECT_EQ(take_read_log(*cpu), std::vector<u32>{0x81800000});
}

TEST(Access, RangeCopies) {
  auto cpu = new_cpu();
  std::vector<u8> eight(8);
  // The result holds an error when the copy was refused, so EXPECT_FALSE means success here. The
  // range is judged as a whole: the error names all 8 bytes and the start address, although the
  // first four bytes are mapped.
  auto error = mem::try_read_bytes(cpu->memory, 0x817FFFFC, eight);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->text(), "unmapped access of 8 bytes at 0x817FFFFC");
  EXPECT_EQ(error->debug(), "Unmapped { addr: 2172649468, len: 8 }");
  // An empty range is accepted right at the end of RAM but refused right at the end of the window,
  // as the next check shows.
  EXPECT_FALSE(mem::try_read_bytes(cpu->memory, 0x81800000, std::span<u8>()));
  EXPECT_TRUE(mem::try_read_bytes(cpu->memory, 0xE0004000, std::span<u8>()));
  // Eight bytes from 0xE0003FF8 end exactly at 0xE0004000, so the range still fits.
  EXPECT_FALSE(mem::try_read_bytes(cpu->memory, 0xE0003FF8, eight));
  EXPECT_TRUE(mem::try_read_bytes(cpu->memory, 0xE0003FFC, eight));  // straddles the window's end
  EXPECT_TRUE(mem::try_read_bytes(cpu->memory, 0xCC000000, eight));  // never the hardware

  const u8 src[4] = {1, 2, 3, 4};
  EXPECT_FALSE(try_write_bytes(*cpu, 0x80000100, src));
  EXPECT_EQ(read32(*cpu, 0x80000100), 0x01020304u);

  std::vector<std::pair<u32, u32>> watched;
  // The watched range runs from 0x81700000 to 0x81900000, past the end of RAM, so it also covers
  // the part of the next write that is not mapped.
  set_write_watch(*cpu, 0x81700000, 0x200000,
                  std::make_shared<RangeCallback>([&](Cpu&, u32 a, u32 n) { watched.emplace_back(a, n); }));
  EXPECT_TRUE(try_write_bytes(*cpu, 0x817FFFFE, src));
  ASSERT_EQ(watched.size(), 1u);  // a failed range still reaches the write watch
  EXPECT_EQ(watched[0], std::make_pair(0x817FFFFEu, 4u));
  EXPECT_EQ(read16(*cpu, 0x817FFFFE), 0u);  // and nothing was copied
}

}  // namespace
}  // namespace korv::rt
