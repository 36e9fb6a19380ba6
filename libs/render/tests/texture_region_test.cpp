/*
 * Checks the extent of a strided texture region, the hash over its rows, and the table that finds
 * regions whose bytes have changed. A table entry pairs a region with the hash taken at
 * registration; a later check hashes guest memory again, and a difference yields the changed range
 * and removes the entry.
 */
#include "render/texture_region.h"

#include <gtest/gtest.h>

#include <array>

#include "fake_memory.h"
#include "render/texture_hash.h"

namespace korv::render {
namespace {

using testing::FakeMemory;

// The shifts add up to 64, so no bit is lost.
constexpr u64 rotl7(u64 x) { return x << 7 | x >> 57; }

TEST(TextureRegion, EndOfTheLastRow) {
  EXPECT_EQ((TextureRegion{0x1000, 0x100, 0x40, 4}.end()), 0x1000u + 3 * 0x100 + 0x40);
  EXPECT_EQ((TextureRegion{0x1000, 0x100, 0x40, 1}.end()), 0x1040u);
  // Zero rows end where one row does; a plain rows - 1 would wrap around in unsigned arithmetic.
  EXPECT_EQ((TextureRegion{0x1000, 0x100, 0x40, 0}.end()), 0x1040u);
}

TEST(HashTextureRows, OneRowAndNoRows) {
  FakeMemory memory;
  const std::array<u8, 8> row = {0, 1, 2, 3, 4, 5, 6, 7};
  memory.write(0x2000, row);
  // Even a single row's hash comes back rotated, so the result differs from hashing the same bytes
  // directly.
  EXPECT_EQ(hash_texture_rows(memory, {0x2000, 32, 8, 1}), rotl7(hash_bytes(row)));
  EXPECT_EQ(hash_texture_rows(memory, {0x2000, 32, 8, 1}), 0xE190C3BBC6A4FEC8ull);
  EXPECT_EQ(hash_texture_rows(memory, {0x2000, 32, 8, 0}), 0u);
}

TEST(HashTextureRows, ReadsOnlyTheRowsAtMaskedAddresses) {
  FakeMemory memory;
  const TextureRegion region{0x80100000, 0x400, 0x40, 3};
  const u64 before = hash_texture_rows(memory, region);
  // 0x80100000 is read as 0x100000, and each row starts 0x400 further on with only 0x40 bytes
  // read.
  EXPECT_EQ(memory.reads, (std::vector<std::pair<u32, u32>>{{0x100000, 0x40}, {0x100400, 0x40}, {0x100800, 0x40}}));
  memory.fill(0x100040, 0x3C0, 0xAA);  // the gap after the first row
  EXPECT_EQ(hash_texture_rows(memory, region), before);
  memory.fill(0x10083F, 1, 0xAA);  // the last byte of the last row
  EXPECT_NE(hash_texture_rows(memory, region), before);
  // The same rows in a different order give a different hash.
  memory.fill(0x10083F, 1, 0);
  memory.fill(0x100000, 1, 0x11);
  const u64 first = hash_texture_rows(memory, region);
  memory.fill(0x100000, 1, 0);
  memory.fill(0x100400, 1, 0x11);
  EXPECT_NE(hash_texture_rows(memory, region), first);
}

TEST(RegionTable, ReportsAChangedRegionOnceAndForgetsIt) {
  FakeMemory memory;
  RegionTable table;
  const TextureRegion region{0x3000, 0x200, 0x80, 4};
  memory.fill(0x3000, 0x80, 7);
  register_region(table, 0x3000, region, hash_texture_rows(memory, region));

  // Never registered: nothing. Rewritten with the same bytes: nothing.
  EXPECT_EQ(texture_changed(table, 0x4000, memory), std::nullopt);
  memory.fill(0x3000, 0x80, 7);
  EXPECT_EQ(texture_changed(table, 0x3000, memory), std::nullopt);
  EXPECT_EQ(table.size(), 1u);

  // 0x3000 + 3 * 0x200 = 0x3600 starts the fourth row; the reported end is 0x3600 + 0x80 = 0x3680,
  // gaps included.
  memory.fill(0x3600, 1, 9);  // inside the fourth row
  EXPECT_EQ(texture_changed(table, 0x3000, memory), (ChangedRange{0x3000, 0x3680}));
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(texture_changed(table, 0x3000, memory), std::nullopt);
}

TEST(RegionTable, RegisteringAgainReplacesTheEntry) {
  FakeMemory memory;
  RegionTable table;
  // The hash 1 is a placeholder: had this entry survived, the check at the end would compare
  // against it and report a change.
  register_region(table, 0x5000, {0x5000, 32, 32, 1}, 1);
  register_region(table, 0x5000, {0x5000, 64, 64, 2}, hash_texture_rows(memory, {0x5000, 64, 64, 2}));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.at(0x5000).region, (TextureRegion{0x5000, 64, 64, 2}));
  EXPECT_EQ(texture_changed(table, 0x5000, memory), std::nullopt);
}

TEST(RegionTable, RehashAllReportsEveryChangedRegionInAddressOrder) {
  FakeMemory memory;
  RegionTable table;
  for (u32 base : {0x9000u, 0x7000u, 0x8000u}) register_region(table, base, {base, 0x100, 0x20, 2}, hash_texture_rows(memory, {base, 0x100, 0x20, 2}));
  // This hits the second row of 0x9000, and the next fill the first row of 0x7000. Both ranges
  // still run from the base to base + 0x100 + 0x20.
  memory.fill(0x9100, 1, 1);
  memory.fill(0x7000, 1, 1);
  std::vector<ChangedRange> out = {{1, 2}};  // appended to, not replaced
  rehash_all_regions(table, memory, out);
  EXPECT_EQ(out, (std::vector<ChangedRange>{{1, 2}, {0x7000, 0x7120}, {0x9000, 0x9120}}));
  ASSERT_EQ(table.size(), 1u);
  EXPECT_TRUE(table.contains(0x8000));
}

}  // namespace
}  // namespace korv::render
