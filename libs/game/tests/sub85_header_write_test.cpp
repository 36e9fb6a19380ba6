// Writing a save file's header blocks: the comment, banner and icons with the
// checksum table of the header blocks behind them, queued as compare and
// write commands or built and written at once, an unchanged header left
// alone. By the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

// Checks fn_803B0E9C, which writes a header's blocks; its last two arguments select a new file and
// queueing. prepare() sets up the descriptor, images and rings. Queued runs are judged by the
// commands left in the ring, direct runs by the card image and the reads and writes made. An
// existing file is compared first and left alone if equal, while a new one skips the compare. The
// last header block also holds the start of segment 0, so it is read, or cleared for a new file,
// before the header is laid over it. J marks command words the operation does not set.
constexpr u32 J = kStackWord;
constexpr u32 kBanner = kData;
constexpr u32 kIcons = kData + 0x4000;

std::vector<u8> pattern(u32 n, u8 seed) {
  std::vector<u8> out(n);
  // The shifted term keeps blocks apart: i * 11 repeats every 256 bytes, but bytes 8192 apart
  // differ by 64.
  for (u32 i = 0; i < n; ++i) out[i] = u8(seed + i * 11 + (i >> 7));
  return out;
}

// Icon information: a banner of `banner` format and `icons` icons of 2048
// bytes.
std::vector<u8> icon_info(u8 banner, u32 icons) {
  std::vector<u8> out(18, 0);
  out[0] = banner;
  for (u32 i = 0; i < icons; ++i) {
    // Format 2 gives an icon 2048 bytes. Its byte at 10 + i must be non-zero too, or the icon
    // would not be counted.
    out[2 + i] = 2;
    out[10 + i] = 1;
  }
  return out;
}

u32 banner_bytes(u8 format) { return format == 2 ? 6144 : format == 1 ? 3584 : 0; }

struct Header {
  u8 banner;
  u32 icons;
  // This repeats the size the operation has to work out for itself: 64 + 3584 + 4 * 2048 = 11840
  // for {1, 4}, and 64 + 6144 = 6208 for {2, 0}.
  u32 size() const { return 64 + banner_bytes(banner) + 2048 * icons; }
};

void prepare(SaveMachine& m, const Header& h, i32 segment0 = 100) {
  // The header size of 1 is a stale value that the operation must replace from the icon
  // information set next.
  m.set_desc(8192, 1);
  m.set_bytes(kDesc + desc::icon, icon_info(h.banner, h.icons));
  m.set_bytes(kDesc + desc::comment, pattern(64, 0x20));
  m.set_bytes(kBanner, pattern(6144, 0x40));
  m.set_bytes(kIcons, pattern(2048 * 4, 0x60));
  m.segment(0, 3, segment0);
  m.reset_rings();
  // A state of 1 would mean a card call in flight, and direct operations refuse to run then.
  m.set_u32(kState, 0);
}

// The header region as it belongs on the card: comment, banner, icons.
std::vector<u8> header_bytes(SaveMachine& m, const Header& h) {
  std::vector<u8> out = m.bytes_at(kDesc + desc::comment, 64);
  const std::vector<u8> banner = m.bytes_at(kBanner, banner_bytes(h.banner));
  const std::vector<u8> icons = m.bytes_at(kIcons, 2048 * h.icons);
  out.insert(out.end(), banner.begin(), banner.end());
  out.insert(out.end(), icons.begin(), icons.end());
  return out;
}

// The order matters: the compares come first, then command 6, then the writes. The read of the
// last header block sits directly before that block's write, because both use the work buffer and
// the bytes behind the table must be kept.
TEST(SaveHeaderWrite, QueuesComparesAndWritesForAnExistingFile) {
  struct Case {
    const char* what;
    Header h;
    i32 segment0;
    // Nine words per command. In the read, kind 2, the word before the last is the last header
    // block's offset: 8192 with two header blocks, 0 with one. The final word is 1 beside a
    // segment 0 of 100 bytes and 0 beside an empty one.
    std::vector<std::vector<u32>> commands;
  };
  // 64 + 3584 + 4 * 2048 = 11840: two header blocks.
  const Case cases[] = {
      {"two header blocks",
       {1, 4},
       100,
       {{10, kDesc, 0, kBanner, kIcons, J, J, J, J},
        {10, kDesc, 1, kBanner, kIcons, J, J, J, J},
        {6, kDesc, J, J, J, J, J, J, J},
        {9, kDesc, 0, kBanner, kIcons, J, J, J, J},
        {2, kDesc, J, J, 0xFFFFFFFF, 0, 0, 8192, 1},
        {9, kDesc, 1, kBanner, kIcons, J, J, J, J}}},
      {"one header block, segment 0 empty",
       {2, 0},
       0,
       {{10, kDesc, 0, kBanner, kIcons, J, J, J, J},
        {6, kDesc, J, J, J, J, J, J, J},
        {2, kDesc, J, J, 0xFFFFFFFF, 0, 0, 0, 0},
        {9, kDesc, 0, kBanner, kIcons, J, J, J, J}}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      prepare(m, c.h, c.segment0);
      EXPECT_EQ(m.run(guest::fn_803B0E9C, {kDesc, kBanner, kIcons, 0, 1}), 0u);
      EXPECT_EQ(m.u32_at(kDesc + desc::header), c.h.size());
      ASSERT_EQ(m.queued_kinds().size(), c.commands.size());
      for (std::size_t i = 0; i < c.commands.size(); ++i) {
        EXPECT_EQ(m.command_words(u32(i)), c.commands[i]) << "command " << i;
      }
      // Queueing alone must not read the card; the result 0 only says that the commands are in the
      // ring.
      EXPECT_TRUE(m.calls_to(guest::CARDRead).empty());
    }
  }
}

TEST(SaveHeaderWrite, QueuesAClearOfTheLastBlockForANewFile) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    prepare(m, {1, 4});
    EXPECT_EQ(m.run(guest::fn_803B0E9C, {kDesc, kBanner, kIcons, 1, 1}), 0u);
    EXPECT_EQ(m.queued_kinds(), (std::vector<u32>{9, 4, 9}));
    // A new file has nothing to keep, so a clear of the 8192-byte work buffer takes the place of
    // the read, and there are no compares.
    EXPECT_EQ(m.command_words(1), (std::vector<u32>{4, kDesc, 0, J, 0, 0, kBuf, 0, 8192}));
    EXPECT_EQ(m.command_words(2), (std::vector<u32>{9, kDesc, 1, kBanner, kIcons, J, J, J, J}));
  }
}

TEST(SaveHeaderWrite, HandsOnAFullRingWithoutRollingBack) {
  // Six commands are needed, so each room is too small: the ring fills at the second compare, at
  // the first write or at the last one.
  for (const u32 room : {1u, 3u, 5u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("room for {} ({})", room, way.name));
      SaveMachine m(way.lockstep);
      prepare(m, {1, 4});
      // With the head at `room` and a kind other than 0 in that entry, the ring counts as full
      // once the tail gets there.
      m.set_u32(kHead, room);
      m.set_u32(command_at(room), 3);
      EXPECT_EQ(i32(m.run(guest::fn_803B0E9C, {kDesc, kBanner, kIcons, 0, 1})), -265);
      EXPECT_EQ(m.u32_at(kTail), room) << "what was queued stays";
    }
  }
}

TEST(SaveHeaderWrite, LeavesAnUnchangedHeaderAlone) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    const Header h{1, 4};
    prepare(m, h);
    m.card = header_bytes(m, h);
    // The bytes behind the header are filler and not a checksum table, yet the result is 1. The
    // direct compare thus goes by comment, banner and icons alone.
    m.card.resize(3 * 8192, 0x71);
    EXPECT_EQ(m.run(guest::fn_803B0E9C, {kDesc, kBanner, kIcons, 0, 0}), 1u);
    EXPECT_EQ(m.calls_to(guest::CARDRead).size(), 2u) << "the compare's reads only";
    EXPECT_TRUE(m.calls_to(guest::CARDWrite).empty());
    // An error from the compare's read is handed on as it is, and not taken for a difference.
    m.answer(guest::CARDRead, {-9});
    EXPECT_EQ(i32(m.run(guest::fn_803B0E9C, {kDesc, kBanner, kIcons, 0, 0})), -9);
  }
}

TEST(SaveHeaderWrite, WritesAOneBlockHeaderWithItsTableBehindIt) {
  for (const bool new_file : {false, true}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", new_file ? "new file" : "existing file", way.name));
      SaveMachine m(way.lockstep);
      const Header h{2, 0};  // 6208 bytes
      prepare(m, h);
      m.card = pattern(2 * 8192, 0x90);
      const std::vector<u8> before = m.card;
      EXPECT_EQ(m.run(guest::fn_803B0E9C, {kDesc, kBanner, kIcons, u32(new_file), 0}), 0u);
      EXPECT_EQ(m.calls_to(guest::CARDRead).size(), new_file ? 0u : 2u)
          << "the compare's read, then block 0 before it is filled";
      ASSERT_EQ(m.calls_to(guest::CARDWrite).size(), 1u);
      const std::vector<u8> header = header_bytes(m, h);
      std::vector<u8> expected =
          new_file ? std::vector<u8>(8192, 0) : std::vector<u8>(before.begin(), before.begin() + 8192);
      std::copy(header.begin(), header.end(), expected.begin());
      const std::vector<u8> sum = SaveMachine::digest_of(header);
      std::copy(sum.begin(), sum.end(), expected.begin() + 6208);
      // One header block uses one slot, so the other 32 bytes of the table are written as zeros
      // even over old data.
      std::fill(expected.begin() + 6208 + 16, expected.begin() + 6208 + 48, 0);
      EXPECT_EQ(std::vector<u8>(m.card.begin(), m.card.begin() + 8192), expected);
      // The block after the header is no part of the write and must keep its bytes.
      EXPECT_EQ(std::vector<u8>(m.card.begin() + 8192, m.card.end()),
                std::vector<u8>(before.begin() + 8192, before.end()));
    }
  }
}

TEST(SaveHeaderWrite, WritesAHeaderOfTwoBlocksWithOneChecksumEach) {
  for (const bool new_file : {false, true}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", new_file ? "new file" : "existing file", way.name));
      SaveMachine m(way.lockstep);
      const Header h{1, 4};  // 11840 bytes
      prepare(m, h);
      m.card = pattern(2 * 8192, 0x90);
      const std::vector<u8> before = m.card;
      EXPECT_EQ(m.run(guest::fn_803B0E9C, {kDesc, kBanner, kIcons, u32(new_file), 0}), 0u);
      std::vector<u32> reads, writes;
      for (const StubCall& c : m.calls_to(guest::CARDRead)) reads.push_back(c.arg(6));
      for (const StubCall& c : m.calls_to(guest::CARDWrite)) writes.push_back(c.arg(6));
      // The compare stops at block 0, which differs, so block 1 is not read for it. Block 0 is
      // filled by header bytes alone and needs no read before its write; block 1 does.
      EXPECT_EQ(reads, new_file ? std::vector<u32>{} : (std::vector<u32>{0, 8192}))
          << "block 0 not read first, block 1 read before it is filled";
      EXPECT_EQ(writes, (std::vector<u32>{0, 8192}));
      const std::vector<u8> header = header_bytes(m, h);
      EXPECT_EQ(std::vector<u8>(m.card.begin(), m.card.begin() + 11840), header);
      std::vector<u8> table(48, 0);
      // The first digest covers a full block, the second the 11840 - 8192 = 3648 bytes left over.
      // The table follows at 11840, inside block 1.
      const std::vector<u8> sum0 = SaveMachine::digest_of(std::vector<u8>(header.begin(), header.begin() + 8192));
      const std::vector<u8> sum1 = SaveMachine::digest_of(std::vector<u8>(header.begin() + 8192, header.end()));
      std::copy(sum0.begin(), sum0.end(), table.begin());
      std::copy(sum1.begin(), sum1.end(), table.begin() + 16);
      EXPECT_EQ(std::vector<u8>(m.card.begin() + 11840, m.card.begin() + 11888), table);
      // The 4496 bytes behind the table belong to segment 0's share of the block: kept for an
      // existing file, zero for a new one.
      const std::vector<u8> rest(m.card.begin() + 11888, m.card.end());
      EXPECT_EQ(rest,
                new_file ? std::vector<u8>(rest.size(), 0) : std::vector<u8>(before.begin() + 11888, before.end()));
    }
  }
}

TEST(SaveHeaderWrite, HandsOnACardErrorAtOnce) {
  struct Case {
    const char* what;
    std::vector<i32> reads, writes;
    i32 result;
  };
  // A busy call is repeated up to ten times in all, so ten answers of -1 use up the tries and -1
  // becomes the result.
  const std::vector<i32> busy(10, -1);
  const Case cases[] = {
      {"block 0 fails", {}, {-3}, -3},
      {"block 1 fails", {}, {0, -4}, -4},
      {"block 1 cannot be read", {0, -6}, {}, -6},
      {"the card stays busy", {}, busy, -1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      prepare(m, {1, 4});
      m.card = pattern(2 * 8192, 0x90);
      m.card[100] ^= 1;  // the header differs
      // Answers are used up in call order. In {0, -6} the first goes to the compare's read of
      // block 0 and the second to the read of block 1 before it is filled.
      for (const i32 r : c.reads) m.answer(guest::CARDRead, {r});
      for (const i32 r : c.writes) m.answer(guest::CARDWrite, {r});
      EXPECT_EQ(i32(m.run(guest::fn_803B0E9C, {kDesc, kBanner, kIcons, 0, 0})), c.result);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing
