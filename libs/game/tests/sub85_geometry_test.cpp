// A save file's geometry: the descriptor's set-up, the segments taken from
// packed entries, the block counts of a segment and of the file, where a
// segment's logical blocks begin and where a physical block lies. By the
// ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

// Checks the arithmetic that lays a save file out in blocks. The tests build a descriptor in guest
// memory, run one guest function for each way in kWays and compare its return value or the
// descriptor's words with figures worked out by hand. Later figures build on earlier ones: a
// segment's start sums block counts, and the file size adds the header blocks to the count by
// kind. Behind the header lies a 48-byte checksum table, and every block gives up 32 bytes, so a
// block of 8192 carries 8160.
TEST(SaveDescriptorSetUp, ClearsTheDescriptorAndSeedsFourWords) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    // The fill reaches one word past the 1124 bytes of the descriptor. A zero found afterwards
    // must therefore have been written, and the word at +1124 shows a clear that runs too far.
    m.fill(kDesc, 1124 + 4, 0x99);
    m.run(guest::tul_803B24E4, {kDesc, 1, 8192, kBuf});
    const std::vector<StubCall> memsets = m.calls_to(guest::memset);
    ASSERT_EQ(memsets.size(), 1u);
    EXPECT_EQ(memsets[0].arg(3), kDesc);
    EXPECT_EQ(memsets[0].arg(5), 1124u);
    for (u32 w = 0; w < 1124; w += 4) {
      // The non-zero words are the buffer at +0, the channel at +4, the block size at +8 and the
      // file number at +32, which starts at -1.
      const u32 expected = w == 0 ? kBuf : w == 4 ? 1 : w == 8 ? 8192 : w == 32 ? 0xFFFFFFFF : 0;
      ASSERT_EQ(m.u32_at(kDesc + w), expected) << "+" << w;
    }
    EXPECT_EQ(m.u32_at(kDesc + 1124), 0x99999999u);
    if (!way.lockstep) {
      const std::vector<std::string> stores = m.stores_outside_stack();
      ASSERT_GE(stores.size(), 4u);
      // Pins the order of the last four stores: +32, +4, +8, then +0. Only the tail of the log is
      // compared, so stores logged before them do not matter.
      EXPECT_EQ(std::vector<std::string>(stores.end() - 4, stores.end()),
                (std::vector<std::string>{"80432B30: FFFFFFFF", "80432B14: 00000001", "80432B18: 00002000",
                                          "80432B10: 80600000"}));
    }
  }
}

TEST(SaveSegmentEntries, FillTheSegmentsThatHaveNoSizeYet) {
  struct Case {
    const char* what;
    // Each entry takes four bytes: the segment index, then 24 bits with the kind in the top two
    // and the size in the low 22. So 81 23 45 is kind 2 with size 0x12345, and FF FF FF is kind 3
    // with size 0x3FFFFF.
    std::vector<u8> entries;
    std::vector<std::pair<u32, std::pair<i32, i32>>> segments;  // index, (kind, size) afterwards
  };
  // Three entries are given per case. The all-zero ones name segment 0 with size 0, which changes
  // nothing, so they can pad a case that needs a single entry.
  const Case cases[] = {
      {"three entries",
       {0, 0x80 | 0x01, 0x23, 0x45, 1, 0x40, 0x00, 0x10, 2, 0xFF, 0xFF, 0xFF},
       {{0, {2, 0x12345}}, {1, {1, 0x10}}, {2, {3, 0x3FFFFF}}}},
      {"an entry of size 0 changes nothing", {3, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{3, {0, 0}}, {0, {0, 0}}}},
      {"a segment that has a size keeps it", {5, 0x40, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0}, {{5, {3, 777}}}},
      {"an index past the arrays", {9, 0x80, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, {{9, {2, 0x100}}}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(8192, 8000);
      // Segment 5 has a size before the run, so the entry that offers it kind 1 and size 9 must
      // leave both its words as they are.
      m.segment(5, 3, 777);
      m.set_bytes(kData, c.entries);
      m.run(guest::tul_803AC558, {kDesc, kData});
      for (const auto& [i, kind_size] : c.segments) {
        EXPECT_EQ(m.word(kDesc + desc::kind(i)), kind_size.first) << "kind of " << i;
        EXPECT_EQ(m.word(kDesc + desc::size(i)), kind_size.second) << "size of " << i;
      }
      if (std::string(c.what) == "an index past the arrays") {
        // Segment 9's kind word is segment 0's size word.
        EXPECT_EQ(m.word(kDesc + 76), 2);
        EXPECT_EQ(m.word(kDesc + 112), 0x100);
      }
    }
  }
}

struct Geometry {
  const char* what;
  u32 block, header;
  std::vector<std::pair<i32, i32>> segments;  // kind, size of segments 0 ..
};

// Writes only the segments listed. A second call on the same machine has to list at least as many
// as the first if it is to replace them all.
void apply(SaveMachine& m, const Geometry& g) {
  m.set_desc(g.block, g.header);
  for (std::size_t i = 0; i < g.segments.size(); ++i) m.segment(u32(i), g.segments[i].first, g.segments[i].second);
}

// Segment 0 starts behind the checksum table in the last header block. With a header of 8000
// bytes, 8048 bytes of that block are taken, which leaves 8192 - 32 - 8048 = 112. What exceeds the
// room is counted in payloads of 8160, rounded up: 112 + 2 * 8160 + 1 bytes give 1 + 3 = 4 blocks.
TEST(SaveSegmentBlocks, CountWholePayloadsWithSegmentZeroSharingTheLastHeaderBlock) {
  struct Case {
    Geometry g;
    u32 segment;
    i32 blocks;
  };
  // Blocks of 32 bytes have a payload of 0, and the guest's division by zero yields 0. Segment 1
  // then counts no blocks, while segment 0 still counts the header block it shares.
  const Case cases[] = {
      {{"segment 0 fits the room of 112 bytes", 8192, 8000, {{3, 112}}}, 0, 1},
      {{"one byte more", 8192, 8000, {{3, 113}}}, 0, 2},
      {{"room plus two payloads and one", 8192, 8000, {{3, 112 + 2 * 8160 + 1}}}, 0, 4},
      {{"an empty segment 0", 8192, 8000, {{3, 0}}}, 0, 0},
      {{"a negative size", 8192, 8000, {{3, 0}, {0, -40}}}, 1, 0},
      {{"one payload exactly", 8192, 8000, {{3, 0}, {0, 8160}}}, 1, 1},
      {{"one payload and a byte", 8192, 8000, {{3, 0}, {0, 8161}}}, 1, 2},
      {{"blocks of 32 bytes carry nothing", 32, 0, {{3, 0}, {0, 5}}}, 1, 0},
      {{"segment 0 with blocks of 32 bytes", 32, 0, {{3, 5}}}, 0, 1},
      {{"a header ending on a block boundary", 512, 464, {{3, 480}}}, 0, 1},
      {{"a header ending on a block boundary, one more", 512, 464, {{3, 481}}}, 0, 2},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.g.what, way.name));
      SaveMachine m(way.lockstep);
      apply(m, c.g);
      EXPECT_EQ(i32(m.run(guest::fn_803AC634, {kDesc, c.segment})), c.blocks);
    }
  }
}

TEST(SaveSegmentStart, SumsTheBlocksOfTheSegmentsBefore) {
  // These sizes take 2, 3, 2, 1, 0, 0, 1 and 1 blocks; segment 0 needs two because 1000 bytes
  // exceed its room of 112.
  const Geometry g{"", 8192, 8000, {{3, 1000}, {0, 20000}, {1, 9000}, {2, 100}, {3, 0}, {3, -5}, {3, 8160}, {3, 1}}};
  struct Case {
    i32 n;
    i32 first;
  };
  // Segment 3 starts at 2 + 3 + 2 = 7, and empty segments share the start of the next one. Index 8
  // is the last that is summed, and larger ones give 0. A negative index adds nothing to segment
  // 0's own 2 blocks.
  const Case cases[] = {{0, 0}, {1, 2}, {2, 5},  {3, 7}, {4, 8},  {5, 8},
                        {6, 8}, {7, 9}, {8, 10}, {9, 0}, {40, 0}, {-2, 2}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("segment {} ({})", c.n, way.name));
      SaveMachine m(way.lockstep);
      apply(m, g);
      EXPECT_EQ(i32(m.run(guest::fn_803AC6B8, {kDesc, u32(c.n)})), c.first);
    }
  }
  // An empty segment 0 still takes logical block 0; blocks of 32 bytes
  // carry nothing after it.
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    apply(m, {"", 8192, 8000, {{3, 0}, {3, 9000}}});
    EXPECT_EQ(m.run(guest::fn_803AC634, {kDesc, 0}), 0u);
    EXPECT_EQ(m.run(guest::fn_803AC6B8, {kDesc, 1}), 1u);
    // The 9000 bytes of segment 1 need two payloads, so segment 2 starts at 1 + 2.
    EXPECT_EQ(m.run(guest::fn_803AC6B8, {kDesc, 2}), 3u);
    apply(m, {"", 32, 0, {{3, 5}, {3, 9000}, {3, 9000}}});
    EXPECT_EQ(m.run(guest::fn_803AC6B8, {kDesc, 3}), 1u);
  }
}

TEST(SaveBlockOffset, PhysicalBlockZeroIsTheLastHeaderBlock) {
  struct Case {
    u32 block, header;
    i32 n;
    u32 offset;
  };
  // The offset is the block size times (header blocks - 1 + n). A header of 8200 bytes and its
  // table need two blocks, so block 0 lies at 8192 and block 2 at 24576. Block -1 wraps as
  // unsigned: 0xFFFFFE00 is -512.
  const Case cases[] = {
      {8192, 8000, 3, 24576},  {8192, 8000, 0, 0}, {8192, 8200, 0, 8192},      {8192, 8200, 2, 24576},
      {8192, 16300, 1, 16384}, {0, 8000, 5, 0},    {512, 100, -1, 0xFFFFFE00},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("B {} H {} block {} ({})", c.block, c.header, c.n, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(c.block, c.header);
      EXPECT_EQ(m.run(guest::fn_803ACBE8, {kDesc, u32(c.n)}), c.offset);
    }
  }
}

TEST(SaveFileBlocks, CountsTheBlocksAfterPhysicalBlockZeroByKind) {
  struct Case {
    Geometry g;
    i32 count;
  };
  // Segment 0 counts its blocks less the shared one. Kind 0 counts double, kinds 1 and 2 count
  // once, and kind 3 once. One spare area is added, as large as the biggest kind 1 segment, or one
  // block if only kind 2 is in use. The worked example is 1 + 2 * 3 + 2 + 1 + 2 = 12.
  const Case cases[] = {
      {{"the worked example", 8192, 8000, {{3, 1000}, {0, 20000}, {1, 9000}, {2, 100}}}, 12},
      {{"nothing but empty segments", 8192, 8000, {{0, 0}, {0, -1}, {1, 0}, {3, -9000}}}, 0},
      {{"segment 0 within the room", 8192, 8000, {{3, 112}}}, 0},
      {{"segment 0 one byte over", 8192, 8000, {{3, 113}}}, 1},
      {{"two spare-block segments of 3 and 5 blocks", 8192, 8000, {{3, 0}, {1, 3 * 8160}, {1, 5 * 8160}}}, 13},
      {{"a shared-spare segment beside a spare-block one of 4", 8192, 8000, {{3, 0}, {2, 100}, {1, 4 * 8160}}},
       4 + 1 + 4},
      {{"shared-spare segments share one spare", 8192, 8000, {{3, 0}, {2, 100}, {2, 9000}, {2, 1}}}, 5},
      {{"kinds 4 and -1 count nothing", 8192, 8000, {{3, 0}, {4, 9000}, {-1, 9000}, {3, 1}}}, 1},
      {{"segment 0 counts whatever its kind", 8192, 8000, {{9, 113}}}, 1},
      {{"blocks of 32 bytes, a shared spare", 32, 0, {{3, 5}, {2, 100}}}, 1},
      {{"blocks of 32 bytes, no shared spare", 32, 0, {{3, 5}, {1, 100}}}, 0},
      {{"a segment 8 in use", 8192, 8000, {{3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {0, 1}}}, 2},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.g.what, way.name));
      SaveMachine m(way.lockstep);
      apply(m, c.g);
      // By the PowerPC calling convention r14 to r31 belong to the caller, so marks in the first
      // and last of them must survive the call.
      m.cpu().regs.gpr[14] = 0x14141414;
      m.cpu().regs.gpr[31] = 0x31313131;
      EXPECT_EQ(i32(m.run(guest::fn_803AC7DC, {kDesc})), c.count);
      EXPECT_EQ(m.cpu().regs.gpr[14], 0x14141414u);
      EXPECT_EQ(m.cpu().regs.gpr[31], 0x31313131u);
      if (!way.lockstep) {
        // The count is a pure calculation: it may use its stack frame but must leave the
        // descriptor as it was.
        EXPECT_TRUE(m.stores_outside_stack().empty());
      }
    }
  }
}

TEST(SaveFileSize, RefreshesTheHeaderSizeAndAddsTheHeaderBlocks) {
  struct Case {
    const char* what;
    std::vector<u8> icon_info;
    u32 header;
    u32 blocks;
  };
  const Case cases[] = {
      // 64 + 3584 + 1024 + 2048 + 1024 + 512 = 8256: two header blocks, and
      // segment 0 fits the room left in the last one.
      {"a banner and three icons", {1, 0, 1, 2, 1, 0, 0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0, 0}, 8256, 2 + 11},
      {"only the comment", {0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0}, 64, 1 + 11},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      // The header size starts at 1, a value that fits neither case, so a correct result shows
      // that it was recomputed from the icon information first.
      apply(m, {"", 8192, 1, {{3, 1000}, {0, 20000}, {1, 9000}, {2, 100}}});
      // Byte 0 is the banner format, bytes 2 to 9 hold the icon formats and bytes 10 to 17 a
      // second value per icon. Where that value is 0 the icons end: in the second case byte 10 is
      // 0, so the formats at 2 and 3 add nothing and 64 bytes remain.
      m.set_bytes(kDesc + desc::icon, c.icon_info);
      EXPECT_EQ(m.run(guest::tul_803B2674, {kDesc}), c.blocks);
      EXPECT_EQ(m.u32_at(kDesc + desc::header), c.header);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing
