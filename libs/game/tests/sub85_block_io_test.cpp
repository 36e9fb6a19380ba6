// One block of a save file at a time: the segment entries of a block header,
// a block built and written (physical block 0 after the header's bytes), a
// block read back and compared with expected data, and the header blocks
// compared with new images. By the ports alone and in lockstep with the
// guest code; the card is a byte image behind CARDRead and CARDWrite.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

constexpr u32 kPayload = kData;
constexpr u32 kBanner = kData + 0x4000;
constexpr u32 kIcons = kData + 0x8000;

// The term i >> 8 keeps the bytes from repeating every 256: i * 13 alone gives 0 again at i = 256,
// while the sum gives seed + 1. Data copied from an offset that is off by 256 therefore shows up.
std::vector<u8> pattern(u32 n, u8 seed) {
  std::vector<u8> out(n);
  for (u32 i = 0; i < n; ++i) out[i] = u8(seed + i * 13 + (i >> 8));
  return out;
}

// Segments 0 .. 8 with distinct kinds and sizes.
void segments(SaveMachine& m) {
  // The sizes probe the 22-bit field of an entry: 0x3FFFFF is the largest value that fits, and
  // 0x400001 loses its top bit and becomes 1. Segment 5 gets kind 5, which does not fit in two
  // bits.
  const i32 sizes[] = {0x12345, 0x20, 0, 0x3FFFFF, 0x400001, 9, 0, 0x100, 0x7F};
  for (u32 i = 0; i < 9; ++i) m.segment(i, i32(i % 4 + (i == 5 ? 4 : 0)), sizes[i], 0x80700000 + i);
}

// Works out the expected four bytes from the descriptor in memory: the index, then two bits of
// kind above 22 bits of size, high byte first. Segment 5 with kind 5 and size 9 gives 5, 0x40,
// 0x00, 0x09. The nine kinds start at offset 40 and the nine sizes at 76, so index 9 runs on into
// the words behind each array.
std::vector<u8> entry(SaveMachine& m, u32 idx) {
  const u32 kind = m.u32_at(kDesc + 40 + 4 * idx), size = m.u32_at(kDesc + 76 + 4 * idx);
  return {u8(idx), u8(((kind << 6) & 0xFF) | ((size >> 16) & 0x3F)), u8(size >> 8), u8(size)};
}

TEST(SaveSegmentEntriesWritten, TakeThreeSegmentsAroundTheCurrentOne) {
  struct Case {
    const char* what;
    i32 current;
    bool next_empty;
    std::vector<u32> entries;
  };
  // The window is normally the current segment with one neighbour on each side. If the next
  // segment is empty it moves back by one, so segment 4 gives 2, 3, 4. It does not start below 0,
  // which is why segment 1 still gives 0, 1, 2, and for segment 8 it ends at 8.
  const Case cases[] = {
      {"segment 0", 0, false, {0, 1, 2}},
      {"segment 1, segment 2 empty", 1, true, {0, 1, 2}},
      {"segment 4 with segment 5 in use", 4, false, {3, 4, 5}},
      {"segment 4 with segment 5 empty", 4, true, {2, 3, 4}},
      {"segment 8", 8, false, {6, 7, 8}},
      {"the spare blocks' index 9", 9, false, {7, 8, 9}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(8192, 8000);
      segments(m);
      if (c.next_empty && c.current < 8) m.segment(u32(c.current + 1), 3, 0);
      // Sixteen bytes are filled but only twelve may be written, so the last four show a store
      // past the third entry.
      m.fill(kData, 16, 0xEE);
      m.run(guest::fn_803AC3F8, {kDesc, kData, u32(c.current)});
      std::vector<u8> expected;
      for (const u32 idx : c.entries) {
        const std::vector<u8> e = entry(m, idx);
        expected.insert(expected.end(), e.begin(), e.end());
      }
      EXPECT_EQ(m.bytes_at(kData, 12), expected);
      EXPECT_EQ(m.bytes_at(kData + 12, 4), std::vector<u8>(4, 0xEE));
      EXPECT_TRUE(m.calls().empty());
      // The order of the single stores is checked on the port alone; in lockstep the bytes in
      // memory are compared.
      if (!way.lockstep) {
        std::vector<std::string> order;
        for (u32 i = 0; i < 12; ++i) order.push_back(fmt::format("{:08X}: {:02X}", kData + i, expected[i]));
        EXPECT_EQ(m.stores_outside_stack(), order) << "byte by byte, in order";
      }
    }
  }
  // Only two bits of the kind and 22 of the size survive.
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(8192, 8000);
    segments(m);
    // Segment 5 is in use, so the window is 3, 4, 5: segment 4 sits at offset 4 and segment 5 at
    // offset 8.
    m.run(guest::fn_803AC3F8, {kDesc, kData, 4});
    EXPECT_EQ(m.bytes_at(kData + 4, 4), (std::vector<u8>{4, 0x00, 0x00, 0x01})) << "size 0x400001, kind 0";
    EXPECT_EQ(m.bytes_at(kData + 8, 4), (std::vector<u8>{5, 0x40, 0x00, 0x09})) << "kind 5 as 1";
  }
  // Index 9 reads its kind from segment 0's size word and its size from the
  // first buffer word.
  SaveMachine m(false);
  m.set_desc(8192, 8000);
  segments(m);
  m.run(guest::fn_803AC3F8, {kDesc, kData, 9});
  EXPECT_EQ(m.bytes_at(kData + 8, 4), entry(m, 9));
  // The kind comes from 0x12345, whose low two bits are 01 and give 0x40. The upper six bits of
  // the size field add 0x30, which makes 0x70.
  EXPECT_EQ(m.bytes_at(kData + 8, 4), (std::vector<u8>{9, 0x70, 0x00, 0x00}));
}

// ---- fn_803ACFC0 ------------------------------------------------------------------------------

struct WriteCase {
  const char* what;
  i32 j, logical, generation, len;
  i32 result;
};

TEST(SaveBlockWrite, BuildsTheBlockHeaderAndPayloadThenScramblesAndWrites) {
  const WriteCase cases[] = {
      {"physical block 3", 3, 7, 0x105, 100, 0},
      {"a logical block above 255", 5, 0x1234, 0xFF, 480, 0},
      {"a payload that fills the block", 2, 1, 1, 512 - 32, 0},
      {"no payload", 1, 2, 3, 0, 0},
      {"a negative length", 1, 2, 3, -8, 0},
      {"a card error on the write", 4, 4, 0, 10, -5},
  };
  for (const WriteCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      // The header of 100 bytes and the 48 behind it fit in one block of 512, so physical block j
      // lies at file offset 512 * j.
      m.set_desc(512, 100);
      segments(m);
      m.set_bytes(kPayload, pattern(600, 1));
      // The buffer starts out as 0x33, so each zero expected below must have been written by the
      // call.
      m.fill(kBuf, 512, 0x33);
      if (c.result != 0) m.answer(guest::CARDWrite, {c.result});
      EXPECT_EQ(
          i32(m.run(guest::fn_803ACFC0, {kDesc, u32(c.j), u32(c.logical), u32(c.generation), kPayload, u32(c.len), 2})),
          c.result);
      // A block other than physical block 0 is built whole in the buffer, so nothing has to be
      // read from the card first.
      EXPECT_TRUE(m.calls_to(guest::CARDRead).empty());
      // The expected layout is 16 zero bytes, the logical block in two bytes, the generation in
      // one, three entries from offset 19, a zero at 31 and the payload from 32. The buffer can be
      // compared in plain form because the stubbed TUL_Encrypt leaves it unchanged.
      std::vector<u8> block(512, 0);
      block[16] = u8(c.logical >> 8);
      block[17] = u8(c.logical);
      // One byte of the generation is stored, so 0x105 becomes 5.
      block[18] = u8(c.generation);
      // The last argument of the call is 2, and segment 3 is in use, so the entries are those of
      // segments 1, 2 and 3.
      for (u32 e = 0; e < 3; ++e) {
        const std::vector<u8> bytes = entry(m, 1 + e);
        std::copy(bytes.begin(), bytes.end(), block.begin() + 19 + 4 * e);
      }
      const std::vector<u8> payload = pattern(600, 1);
      // A length of -8 is handled like 0: no payload is copied and the rest of the block stays
      // zero.
      if (c.len > 0) std::copy(payload.begin(), payload.begin() + c.len, block.begin() + 32);
      EXPECT_EQ(m.bytes_at(kBuf, 512), block);
      const std::vector<StubCall> encrypts = m.calls_to(guest::TUL_Encrypt);
      ASSERT_EQ(encrypts.size(), 1u);
      EXPECT_EQ(encrypts[0].arg(3), kBuf);
      EXPECT_EQ(encrypts[0].arg(4), 512u);
      const std::vector<StubCall> writes = m.calls_to(guest::CARDWrite);
      ASSERT_EQ(writes.size(), 1u);
      EXPECT_EQ(writes[0].arg(3), kDesc + desc::file);
      EXPECT_EQ(writes[0].arg(4), kBuf);
      EXPECT_EQ(writes[0].arg(5), 512u);
      EXPECT_EQ(writes[0].arg(6), 512u * u32(c.j)) << "file block HB - 1 + j";
      // The zero fill behind a payload only where one is left.
      EXPECT_EQ(m.calls_to(guest::memset).size(), c.len == 480 ? 1u : 2u);
    }
  }
}

TEST(SaveBlockWrite, KeepsTheHeadersBytesInPhysicalBlockZero) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(512, 100);  // K = 148
    segments(m);
    // Physical block 0 shares its card block with the file's header, so the image needs
    // recognisable bytes there. The first 148 of them must survive the write.
    m.card = pattern(2048, 9);
    m.set_bytes(kPayload, pattern(600, 1));
    m.fill(kBuf, 512, 0x33);
    // The payload of 332 bytes is the most that fits here: 512 - 148 - 32.
    EXPECT_EQ(m.run(guest::fn_803ACFC0, {kDesc, 0, 0, 4, kPayload, 332, 0}), 0u);
    const std::vector<StubCall> reads = m.calls_to(guest::CARDRead);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].arg(4), kBuf);
    EXPECT_EQ(reads[0].arg(5), 512u);
    EXPECT_EQ(reads[0].arg(6), 0u);
    std::vector<u8> block = pattern(2048, 9);
    block.resize(512);
    // The 32 bytes of the block header are cleared at 148 before they are filled in; otherwise old
    // card bytes would remain in the fields not set, such as the first sixteen.
    std::fill(block.begin() + 148, block.begin() + 180, 0);
    block[148 + 18] = 4;
    for (u32 e = 0; e < 3; ++e) {
      const std::vector<u8> bytes = entry(m, e);
      std::copy(bytes.begin(), bytes.end(), block.begin() + 148 + 19 + 4 * e);
    }
    const std::vector<u8> payload = pattern(600, 1);
    std::copy(payload.begin(), payload.begin() + 332, block.begin() + 180);
    EXPECT_EQ(m.bytes_at(kBuf, 512), block);
    // Scrambling starts behind the header's bytes and covers 512 - 148 = 364 bytes, so the header
    // stays readable on the card.
    EXPECT_EQ(m.calls_to(guest::TUL_Encrypt)[0].arg(3), kBuf + 148);
    EXPECT_EQ(m.calls_to(guest::TUL_Encrypt)[0].arg(4), 512u - 148);
    EXPECT_EQ(m.calls_to(guest::CARDWrite)[0].arg(6), 0u);
    EXPECT_EQ(std::vector<u8>(m.card.begin(), m.card.begin() + 512), block);
  }
}

TEST(SaveBlockWrite, RefusesALogicalBlockOtherThanZeroInPhysicalBlockZero) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(512, 100);
    m.fill(kBuf, 512, 0x33);
    // The refusal comes before the first card access and before the buffer is touched, as the two
    // checks below show.
    EXPECT_EQ(i32(m.run(guest::fn_803ACFC0, {kDesc, 0, 1, 4, kPayload, 10, 0})), -257);
    EXPECT_TRUE(m.calls().empty());
    EXPECT_EQ(m.bytes_at(kBuf, 512), std::vector<u8>(512, 0x33));
  }
}

TEST(SaveBlockWrite, RetriesABusyCardTenTimesAtMost) {
  struct Case {
    const char* what;
    i32 j;
    std::vector<i32> reads, writes;
    i32 result;
    u32 read_calls, write_calls;
  };
  // The answers are used up one per call, so ten of them cover exactly the attempts allowed.
  const std::vector<i32> busy(10, -1);
  // Only -1 counts as busy and is tried again; -5 ends the operation after a single call. When the
  // read fails there is no write, since the block would go out without the header bytes it has to
  // keep.
  const Case cases[] = {
      {"a write busy twice", 3, {}, {-1, -1, 0}, 0, 0, 3},
      {"a write busy ten times", 3, {}, busy, -1, 0, 10},
      {"a read busy ten times", 0, busy, {}, -1, 10, 0},
      {"a read error", 0, {-5}, {}, -5, 1, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      for (const i32 r : c.reads) m.answer(guest::CARDRead, {r});
      for (const i32 r : c.writes) m.answer(guest::CARDWrite, {r});
      EXPECT_EQ(i32(m.run(guest::fn_803ACFC0, {kDesc, u32(c.j), 0, 4, kPayload, 10, 0})), c.result);
      EXPECT_EQ(m.calls_to(guest::CARDRead).size(), c.read_calls);
      EXPECT_EQ(m.calls_to(guest::CARDWrite).size(), c.write_calls);
    }
  }
}

// ---- fn_803ACC0C ------------------------------------------------------------------------------

// A card whose physical block j (B = 512, H = 100: K = 148) holds logical
// block `logical`, generation `gen` and the payload pattern(332, 5).
void put_block(SaveMachine& m, u32 j, u32 logical, u8 gen) {
  // In physical block 0 the stored block starts behind the header's 148 bytes, and 148 + 32 + 332
  // ends exactly at 512.
  const u32 at = j == 0 ? 148 : 512 * j;
  // The image only grows, so a block put earlier is kept. Bytes not set here stay 0x66, and the
  // comparison must not depend on them.
  if (m.card.size() < 512 * (j + 1)) m.card.resize(512 * (j + 1), 0x66);
  m.card[at + 16] = u8(logical >> 8);
  m.card[at + 17] = u8(logical);
  m.card[at + 18] = gen;
  const std::vector<u8> payload = pattern(332, 5);
  std::copy(payload.begin(), payload.end(), m.card.begin() + at + 32);
}

TEST(SaveBlockCompare, TellsWhetherAStoredBlockHoldsTheGivenData) {
  struct Case {
    const char* what;
    i32 j, logical, gen, n;
    i32 decrypt;
    i32 result;
  };
  // A result of 1 means different, and a failed decryption counts as that too, not as an error.
  // The stored number has 16 bits but is compared with the full argument, so 0x10102 does not
  // match 0x0102.
  const Case cases[] = {
      {"the same block", 3, 0x0102, 9, 300, 0, 0},
      {"physical block 0 after the header", 0, 0, 9, 332, 0, 0},
      {"another logical block", 3, 0x0103, 9, 300, 0, 1},
      {"a logical block above 16 bits never matches", 3, 0x10102, 9, 300, 0, 1},
      {"another generation", 3, 0x0102, 10, 300, 0, 1},
      {"a payload byte differs", 3, 0x0102, 9, 301, 0, 1},
      {"a damaged block", 3, 0x0102, 9, 300, -1, 1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(512, 100);
      put_block(m, 0, 0, 9);
      put_block(m, 3, 0x0102, 9);
      std::vector<u8> expected = pattern(332, 5);
      // The length 301 marks the case with a changed byte. Index 300 is the last one compared, so
      // a comparison one byte short would miss it.
      if (c.n == 301) expected[300] ^= 1;
      m.set_bytes(kPayload, expected);
      if (c.decrypt != 0) m.answer(guest::TUL_Decrypt, {c.decrypt});
      EXPECT_EQ(i32(m.run(guest::fn_803ACC0C, {kDesc, u32(c.j), u32(c.logical), u32(c.gen), kPayload, u32(c.n)})),
                c.result);
      const std::vector<StubCall> reads = m.calls_to(guest::CARDRead);
      ASSERT_EQ(reads.size(), 1u);
      EXPECT_EQ(reads[0].arg(3), kDesc + desc::file);
      EXPECT_EQ(reads[0].arg(4), kBuf);
      EXPECT_EQ(reads[0].arg(5), 512u);
      EXPECT_EQ(reads[0].arg(6), 512u * u32(c.j));
      const u32 skip = c.j == 0 ? 148 : 0;
      const std::vector<StubCall> decrypts = m.calls_to(guest::TUL_Decrypt);
      ASSERT_EQ(decrypts.size(), 1u);
      EXPECT_EQ(decrypts[0].arg(3), kBuf + skip);
      EXPECT_EQ(decrypts[0].arg(4), 512u - skip);
      const std::vector<StubCall> cmps = m.calls_to(guest::memcmp);
      // The payload is compared only after decryption has succeeded and both the logical block and
      // the generation match; the other cases must end without a memcmp.
      if (c.result == 0 || c.n == 301) {
        ASSERT_EQ(cmps.size(), 1u);
        EXPECT_EQ(cmps[0].arg(3), kPayload);
        EXPECT_EQ(cmps[0].arg(4), kBuf + skip + 32);
        EXPECT_EQ(cmps[0].arg(5), u32(c.n));
      } else {
        EXPECT_TRUE(cmps.empty());
      }
    }
  }
}

TEST(SaveBlockCompare, ReadsNothingForNoBytesAndPassesCardErrorsOn) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(512, 100);
    // No bytes to compare counts as equal: the result is 0 and the card is left alone.
    EXPECT_EQ(m.run(guest::fn_803ACC0C, {kDesc, 3, 1, 1, kPayload, 0}), 0u);
    EXPECT_TRUE(m.calls().empty());
    m.answer(guest::CARDRead, {-3});
    EXPECT_EQ(i32(m.run(guest::fn_803ACC0C, {kDesc, 3, 1, 1, kPayload, 8})), -3);
    EXPECT_TRUE(m.calls_to(guest::TUL_Decrypt).empty());
    for (u32 i = 0; i < 10; ++i) m.answer(guest::CARDRead, {-1});
    EXPECT_EQ(i32(m.run(guest::fn_803ACC0C, {kDesc, 3, 1, 1, kPayload, 8})), -1);
    // The call log runs on over both calls: one read that failed with -3 and was not repeated,
    // then ten busy ones.
    EXPECT_EQ(m.calls_to(guest::CARDRead).size(), 1u + 10u);
  }
}

// ---- fn_803ACD58 ------------------------------------------------------------------------------

struct Header {
  u8 banner_format;
  u32 banner_size;
  u32 header;  // H
};

// Sets the comment, banner and icons in guest memory and returns a card file holding the same
// bytes. The icons take what is left of the header, for example 8256 - 64 - 3584 = 4608 bytes, so
// the header size must be at least 64 plus the banner or the unsigned subtraction wraps. The
// filler at the end lets the last header block be read in full.
std::vector<u8> header_file(SaveMachine& m, const Header& h) {
  std::vector<u8> comment = pattern(64, 0x70), banner = pattern(h.banner_size, 0x10),
                  icons = pattern(h.header - 64 - h.banner_size, 0x90);
  m.set_bytes(kDesc + desc::comment, comment);
  m.set_u8(kDesc + desc::icon, h.banner_format);
  m.set_bytes(kBanner, banner);
  m.set_bytes(kIcons, icons);
  std::vector<u8> file = comment;
  file.insert(file.end(), banner.begin(), banner.end());
  file.insert(file.end(), icons.begin(), icons.end());
  file.resize(file.size() + 48 + 8192, 0x5E);
  return file;
}

TEST(SaveHeaderCompare, ComparesCommentBannerAndIconsBlockByBlock) {
  struct Case {
    const char* what;
    Header h;
    i32 changed;  // file offset of a changed byte, -1 for none
    i32 result;
    std::vector<std::pair<u32, u32>> cmps;  // buffer offset (or icon offset + 0x100000), count
  };
  // The comparison stops at the first difference, so the list of memcmp calls shows how far it
  // got: byte 10 lies in the comment and ends it after one call, byte 100 in the banner after two.
  // With two blocks the icons are split: 8192 - 3648 = 4544 bytes in block 0 and the last 64 at
  // the start of block 1.
  const Case cases[] = {
      {"one block, large banner", {2, 6144, 8000}, -1, 0, {{0, 64}, {64, 6144}, {6208, 1792}}},
      {"one block, no banner", {0, 0, 3000}, -1, 0, {{0, 64}, {64, 2936}}},
      {"banner code 3", {3, 0, 3000}, -1, 0, {{0, 64}, {64, 2936}}},
      {"two blocks", {1, 3584, 8256}, -1, 0, {{0, 64}, {64, 3584}, {3648, 4544}, {0, 64}}},
      {"a comment byte differs", {1, 3584, 8256}, 10, 1, {{0, 64}}},
      {"a banner byte differs", {1, 3584, 8256}, 100, 1, {{0, 64}, {64, 3584}}},
      {"an icon byte in block 1 differs", {1, 3584, 8256}, 8200, 1, {{0, 64}, {64, 3584}, {3648, 4544}, {0, 64}}},
      {"the table behind the header is not compared",
       {1, 3584, 8256},
       8256 + 5,
       0,
       {{0, 64}, {64, 3584}, {3648, 4544}, {0, 64}}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_desc(8192, c.h.header);
      m.card = header_file(m, c.h);
      // The change is made on the card's copy, while the images in guest memory stay as built.
      if (c.changed >= 0) m.card[u32(c.changed)] ^= 0x80;
      EXPECT_EQ(i32(m.run(guest::fn_803ACD58, {kDesc, kBanner, kIcons})), c.result);
      const std::vector<StubCall> cmps = m.calls_to(guest::memcmp);
      ASSERT_EQ(cmps.size(), c.cmps.size());
      for (std::size_t i = 0; i < cmps.size(); ++i) {
        SCOPED_TRACE(fmt::format("memcmp {}", i));
        EXPECT_EQ(cmps[i].arg(3), kBuf + c.cmps[i].first);
        EXPECT_EQ(cmps[i].arg(5), c.cmps[i].second);
      }
      EXPECT_EQ(cmps[0].arg(4), kDesc + desc::comment);
      if (cmps.size() == 4) {
        // In block 1 the buffer starts again at 0, but the icon image has to continue at offset
        // 4544.
        EXPECT_EQ(cmps[3].arg(4), kIcons + 8192 - 3648);
      }
      const std::vector<StubCall> reads = m.calls_to(guest::CARDRead);
      ASSERT_FALSE(reads.empty());
      // Blocks are read in order from file offset 0, and a difference in block 0 means block 1 is
      // not read.
      EXPECT_EQ(reads.back().arg(6), 8192u * u32(reads.size() - 1));
      EXPECT_EQ(reads[0].arg(5), 8192u);
    }
  }
}

TEST(SaveHeaderCompare, PassesACardErrorOn) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(8192, 8256);
    m.card = header_file(m, {1, 3584, 8256});
    // The first read succeeds and block 0 compares equal in three memcmp calls; the error of the
    // second read must then come back as -6 and not as a plain difference.
    m.answer(guest::CARDRead, {0, -6});
    EXPECT_EQ(i32(m.run(guest::fn_803ACD58, {kDesc, kBanner, kIcons})), -6);
    EXPECT_EQ(m.calls_to(guest::memcmp).size(), 3u);
  }
}

}  // namespace
}  // namespace korv::game::save_testing
