// The freshly formatted card: its layout and checksums, and the flash ID read
// back from a card header.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "disc/sha1.h"
#include "sdk/card_format.h"
#include "base/ints.h"

namespace korv::sdk {
namespace {

u32 be16(const std::vector<u8>& image, u32 at) { return u32(image[at] << 8 | image[at + 1]); }

TEST(CardFormat, FreshCardHasTheChecksumsOfItsFiveChecksummedBlocks) {
  const std::vector<u8> image = format_memory_card();
  ASSERT_EQ(image.size(), kCardSize);
  struct Pair {
    u32 at;
    u32 sum;
    u32 inverse;
  };
  // Worked out by hand from the layout; the first directory copy's inverse
  // sum comes to 0xFFFF and is stored as 0.
  for (const Pair& p : {Pair{0x01FC, 0xFAE3, 0x041F}, Pair{0x3FFC, 0xF003, 0x0000}, Pair{0x5FFC, 0xF004, 0xFFFE},
                        Pair{0x6000, 0x003F, 0xEFC3}, Pair{0x8000, 0x0040, 0xEFC2}}) {
    EXPECT_EQ(be16(image, p.at), p.sum) << std::hex << p.at;
    EXPECT_EQ(be16(image, p.at + 2), p.inverse) << std::hex << p.at;
  }
}

TEST(CardFormat, FreshCardLayout) {
  const std::vector<u8> image = format_memory_card();
  EXPECT_EQ(std::string(image.begin(), image.begin() + 12), "VUZUZAREZEDU");
  for (u32 i = 0x0C; i < 0x22; ++i) EXPECT_EQ(image[i], 0) << std::hex << i;
  EXPECT_EQ(be16(image, 0x22), 0x0004u);
  EXPECT_EQ(be16(image, 0x24), 0u);
  EXPECT_EQ(be16(image, 0x3FFA), 0u);
  EXPECT_EQ(be16(image, 0x5FFA), 1u);
  for (const u32 fat : {0x6000u, 0x8000u}) {
    EXPECT_EQ(be16(image, fat + 4), fat == 0x6000 ? 0u : 1u);
    EXPECT_EQ(be16(image, fat + 6), 0x003Bu);
    EXPECT_EQ(be16(image, fat + 8), 0x0004u);
    for (u32 i = fat + 0x0A; i < fat + 0x2000; ++i) ASSERT_EQ(image[i], 0) << std::hex << i;
  }
  struct Range {
    u32 from, to;
  };
  for (const Range& r : {Range{0x26, 0x1FC}, Range{0x200, 0x3FFA}, Range{0x4000, 0x5FFA}, Range{0xA000, kCardSize}})
    for (u32 i = r.from; i < r.to; ++i) ASSERT_EQ(image[i], 0xFF) << std::hex << i;

  // The whole image, as worked out independently of this code.
  const disc::Sha1Digest digest = disc::sha1(image);
  std::string hex;
  for (const u8 b : digest) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
  EXPECT_EQ(hex, "cbadf2b4fd2ce41afb080751666dca1251215705");
}

TEST(CardFormat, ChecksumStoresAllOnesAsZero) {
  const u8 words[] = {0xFF, 0xFF, 0x00, 0x00};  // sum 0xFFFF, inverse sum 0xFFFF
  EXPECT_EQ(card_checksum(words), (std::pair<std::uint16_t, std::uint16_t>{0, 0}));
  const u8 carry[] = {0xFF, 0xF0, 0x00, 0x20};  // sums wrap modulo 0x10000
  EXPECT_EQ(card_checksum(carry), (std::pair<std::uint16_t, std::uint16_t>{0x0010, 0xFFEE}));
}

TEST(CardFlashId, FreshCardCarriesSlotAString) {
  const std::vector<u8> image = format_memory_card();
  const auto id = flash_id_of_header(image);
  ASSERT_TRUE(id);
  EXPECT_EQ(std::string(id->begin(), id->end()), "VUZUZAREZEDU");
}

TEST(CardFlashId, WrongHeaderChecksumGivesNone) {
  std::vector<u8> image = format_memory_card();
  image[0x100] ^= 1;
  EXPECT_FALSE(flash_id_of_header(image));
  image[0x100] ^= 1;
  image[0x1FE] ^= 1;  // the inverse checksum alone
  EXPECT_FALSE(flash_id_of_header(image));
}

// The format's scrambling, step by step as the guest card library does it,
// undone by the flash ID derivation for a card formatted at a nonzero time.
TEST(CardFlashId, UndoesTheSerialScramblingOfAFormatTime) {
  const u8 flash[12] = {'R', 'U', 'V', 'U', 'R', 'A', 'R', 'A', 'D', 'U', 'V', 'E'};
  const u64 format_time = 0x0000'0123'4567'89ABull;
  auto step = [](u64 s) { return u64(std::int64_t(s * 0x41C64E6Du + 0x3039u) >> 16); };
  std::vector<u8> image = format_memory_card();
  u64 s = format_time;
  for (int i = 0; i < 12; ++i) {
    s = step(s);
    image[i] = u8(flash[i] + u8(s));
    s = step(s) & 0x7FFF;
  }
  for (int i = 0; i < 8; ++i) image[0x0C + i] = u8(format_time >> (56 - 8 * i));
  const auto [sum, inverse] = card_checksum(std::span(image).first(0x1FC));
  image[0x1FC] = u8(sum >> 8), image[0x1FD] = u8(sum), image[0x1FE] = u8(inverse >> 8), image[0x1FF] = u8(inverse);

  ASSERT_NE(std::memcmp(image.data(), flash, 12), 0);  // the scrambling did change the serial
  const auto id = flash_id_of_header(image);
  ASSERT_TRUE(id);
  EXPECT_EQ(std::string(id->begin(), id->end()), "RUVURARADUVE");
}

}  // namespace
}  // namespace korv::sdk
