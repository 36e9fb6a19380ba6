// The completion of header-block reads: a header block compared with the
// images about to be written, or copied to the requester's buffers, each
// block's checksum stored in its slot and the stored table compared at the
// block where the header ends. The work buffer holds the header block the
// card delivered (B = 8192). By the ports alone and in lockstep with the
// guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_callback.h"

namespace korv::game::save_testing {
namespace {

using namespace callback;

// Drives the completion of a header-block read and checks what it leaves behind. make_file()
// builds a header with its checksum table, deliver() puts one block of it in the work buffer, and
// in_flight() and complete() then play the card call's end for kind 10, which compares, or kind
// 11, which copies out. The expected order is to close the file, handle the block's parts, store
// its checksum in its slot and, where the header ends, compare the table with the slots. A card or
// close error skips everything after the close.
constexpr u32 kBanner = kData;  // the new images (kind 10)
constexpr u32 kIcons = kData + 0x2000;
constexpr u32 kComment = kData + 0x6000;  // the requester's buffers (kind 11)
constexpr u32 kBannerOut = kData + 0x7000;
constexpr u32 kIconsOut = kData + 0x9000;

std::vector<u8> pattern(u32 n, u8 seed) {
  std::vector<u8> out(n);
  // i * 7 alone repeats every 256 bytes, so data taken from a wrong block would look right. The
  // shifted term makes bytes 8192 apart differ by 16.
  for (u32 i = 0; i < n; ++i) out[i] = u8(seed + i * 7 + (i >> 9));
  return out;
}

struct Header {
  u8 format;   // banner format byte
  u32 banner;  // its bytes
  u32 size;    // H
};

// 5696 is 64 + 3584 + 2048, and the table still fits in the same block. 8256 leaves 64 header
// bytes for the second block, with the table at offset 64 there.
constexpr Header kOneBlock{1, 3584, 5696};
constexpr Header kTwoBlocks{1, 3584, 8256};

// The header region (comment, banner, icons) and the file's first blocks:
// header, table, the rest.
struct File {
  std::vector<u8> header, bytes;
};

// Cuts one header pattern into the descriptor's comment, the banner image and the icon image, so
// that the delivered block and the images agree until a test changes a byte.
File make_file(SaveMachine& m, const Header& h) {
  File f;
  f.header = pattern(h.size, 0x21);
  m.set_desc(8192, h.size);
  m.set_u8(kDesc + desc::icon, h.format);
  m.set_bytes(kDesc + desc::comment, std::vector<u8>(f.header.begin(), f.header.begin() + 64));
  m.set_bytes(kBanner, std::vector<u8>(f.header.begin() + 64, f.header.begin() + 64 + h.banner));
  m.set_bytes(kIcons, std::vector<u8>(f.header.begin() + 64 + h.banner, f.header.end()));
  // The table has three slots of 16 bytes, one per header block; slots without a block stay zero.
  std::vector<u8> table(48, 0);
  for (u32 k = 0; k * 8192 < h.size; ++k) {
    // A digest covers header bytes only, so the last one stops at the header's end: for 8256 bytes
    // the second covers 64.
    const u32 end = std::min<u32>(h.size, 8192 * (k + 1));
    const std::vector<u8> sum =
        SaveMachine::digest_of(std::vector<u8>(f.header.begin() + 8192 * k, f.header.begin() + end));
    std::copy(sum.begin(), sum.end(), table.begin() + 16 * k);
  }
  f.bytes = f.header;
  f.bytes.insert(f.bytes.end(), table.begin(), table.end());
  f.bytes.resize(2 * 8192, 0x3C);
  return f;
}

// Header block k in the work buffer, the slots as earlier commands left them.
void deliver(SaveMachine& m, const File& f, u32 k) {
  m.set_bytes(kBuf, std::vector<u8>(f.bytes.begin() + 8192 * k, f.bytes.begin() + 8192 * (k + 1)));
  m.fill(kDesc + desc::sums, 48, 0);
  // The table compare at block 1 covers all 48 bytes, so slot 0 must already hold block 0's
  // checksum, as that block's own completion would have left it.
  if (k == 1) m.set_bytes(kDesc + desc::sums, std::vector<u8>(f.bytes.begin() + 8256, f.bytes.begin() + 8256 + 16));
}

std::vector<u8> slot(SaveMachine& m, u32 k) { return m.bytes_at(kDesc + desc::sums + 16 * k, 16); }
std::vector<u8> stored_slot(const File& f, const Header& h, u32 k) {
  return std::vector<u8>(f.bytes.begin() + h.size + 16 * k, f.bytes.begin() + h.size + 16 * k + 16);
}

struct CompareCase {
  const char* what;
  Header h;
  u32 k;
  i32 changed;  // offset in the delivered block, -1 for none
  i32 result;
  // False where a part differs: the compare stops there and the slot keeps its zeros. A differing
  // table is found only after the checksum has been stored.
  bool summed;
};

TEST(SaveHeaderBlockCompared, SetsTwoAtTheFirstDifference) {
  // Offsets below 64 fall in the comment, those up to 3648 in the banner and the rest in the
  // icons. In the second of two blocks, byte 10 is still icon data, while 64 + 17 lies in slot 1
  // of the table.
  const CompareCase cases[] = {
      {"one block, the same", kOneBlock, 0, -1, 0x777, true},
      {"a comment byte differs", kOneBlock, 0, 3, 2, false},
      {"a banner byte differs", kOneBlock, 0, 64 + 100, 2, false},
      {"an icon byte differs", kOneBlock, 0, 5000, 2, false},
      {"only the stored table differs", kOneBlock, 0, 5696 + 20, 2, true},
      {"bytes behind the table are not compared", kOneBlock, 0, 5696 + 48, 0x777, true},
      {"a banner format of 3: icons from byte 64", {3, 0, 5696}, 0, -1, 0x777, true},
      {"the first of two blocks: no table here", kTwoBlocks, 0, -1, 0x777, true},
      {"the second of two blocks", kTwoBlocks, 1, -1, 0x777, true},
      {"the second of two blocks, an icon byte differs", kTwoBlocks, 1, 10, 2, false},
      {"the second of two blocks, the table differs", kTwoBlocks, 1, 64 + 17, 2, true},
  };
  for (const CompareCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      const File f = make_file(m, c.h);
      deliver(m, f, c.k);
      // Only the delivered copy changes, by a single bit; the images and the slots keep the
      // original bytes.
      if (c.changed >= 0) m.set_u8(kBuf + u32(c.changed), u8(m.u8_at(kBuf + u32(c.changed)) ^ 0x01));
      in_flight(m, 30, {10, kDesc, c.k, kBanner, kIcons});
      complete(m, 0);
      EXPECT_EQ(m.word(kResult), c.result);
      EXPECT_EQ(slot(m, c.k), c.summed ? stored_slot(f, c.h, c.k) : std::vector<u8>(16, 0))
          << "the block's checksum in its slot";
      EXPECT_EQ(close_calls(m), std::vector<u32>{kDesc + desc::file}) << "closed before anything is looked at";
      EXPECT_EQ(m.call_targets().front(), guest::CARDClose);
      expect_finished(m, 30);
    }
  }
}

TEST(SaveHeaderBlockCompared, ComparesThePartsWithTheirImages) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    const File f = make_file(m, kTwoBlocks);
    deliver(m, f, 1);
    in_flight(m, 30, {10, kDesc, 1, kBanner, kIcons});
    complete(m, 0);
    // Block 1 holds no comment or banner, so two compares remain: the last 64 icon bytes and the
    // table. The icons there start at 8192 - 64 - 3584 = 4544 in their image.
    const std::vector<StubCall> cmps = m.calls_to(guest::memcmp);
    ASSERT_EQ(cmps.size(), 2u);
    EXPECT_EQ(cmps[0].arg(3), kBuf);
    EXPECT_EQ(cmps[0].arg(4), kIcons + 8192 - 3584 - 64) << "this block's place in the icons";
    EXPECT_EQ(cmps[0].arg(5), 64u);
    EXPECT_EQ(cmps[1].arg(3), kBuf + 64);
    EXPECT_EQ(cmps[1].arg(4), kDesc + desc::sums);
    EXPECT_EQ(cmps[1].arg(5), 48u);
    // The checksum takes in the 64 header bytes without the table behind them. It goes to slot 1,
    // which must be filled before the slots are compared with the stored table.
    const StubCall sum = m.calls_to(guest::TUL_Checksum)[0];
    EXPECT_EQ(sum.arg(3), kBuf);
    EXPECT_EQ(sum.arg(4), 64u);
    EXPECT_EQ(sum.arg(5), kDesc + desc::sums + 16);
  }
}

TEST(SaveHeaderBlockCompared, ReportsCardAndCloseErrors) {
  struct Case {
    i32 card, close, result;
  };
  // The card's error wins over the close's. A close error is reported only when the read itself
  // succeeded.
  const Case cases[] = {{-5, 0, -5}, {-5, -6, -5}, {0, -6, -6}};
  for (const u32 kind : {10u, 11u}) {
    for (const Case& c : cases) {
      for (const Way& way : driver_testing::kWays) {
        SCOPED_TRACE(fmt::format("kind {}, card {}, close {} ({})", kind, c.card, c.close, way.name));
        SaveMachine m(way.lockstep);
        const File f = make_file(m, kOneBlock);
        deliver(m, f, 0);
        in_flight(m, 30, {kind, kDesc, 0, kComment, kBannerOut, kIconsOut});
        m.answer(guest::CARDClose, {c.close});
        complete(m, c.card);
        EXPECT_EQ(m.word(kResult), c.result);
        // After either error the work buffer is not looked at: nothing is compared, copied or
        // summed.
        EXPECT_TRUE(m.calls_to(guest::memcmp).empty());
        EXPECT_TRUE(m.calls_to(guest::memcpy).empty());
        EXPECT_TRUE(m.calls_to(guest::TUL_Checksum).empty());
        expect_finished(m, 30);
      }
    }
  }
}

TEST(SaveHeaderBlockRead, CopiesThePartsOutThenChecksTheTable) {
  struct Case {
    const char* what;
    Header h;
    u32 k;
    bool destinations;
    i32 changed;
    i32 result;
  };
  // A table that differs gives -263, yet the parts have been copied by then. Offset 5696 + 40 lies
  // in the third slot, which has no block, so the unused zeros are compared too.
  const Case cases[] = {
      {"one block", kOneBlock, 0, true, -1, 0x777},
      {"one block, the table differs: copied all the same", kOneBlock, 0, true, 5696 + 1, -263},
      {"no destinations: checksum and table only", kOneBlock, 0, false, -1, 0x777},
      {"no destinations, the table differs", kOneBlock, 0, false, 5696 + 40, -263},
      {"the first of two blocks", kTwoBlocks, 0, true, -1, 0x777},
      {"the second of two blocks", kTwoBlocks, 1, true, -1, 0x777},
      {"the second of two blocks, the table differs", kTwoBlocks, 1, true, 64 + 3, -263},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      const File f = make_file(m, c.h);
      deliver(m, f, c.k);
      if (c.changed >= 0) m.set_u8(kBuf + u32(c.changed), u8(m.u8_at(kBuf + u32(c.changed)) ^ 0x01));
      // The 0xEE fill makes bytes written outside the expected ranges visible.
      for (const u32 out : {kComment, kBannerOut, kIconsOut}) m.fill(out, 0x2000, 0xEE);
      in_flight(m, 30,
                {11, kDesc, c.k, c.destinations ? kComment : 0, c.destinations ? kBannerOut : 0,
                 c.destinations ? kIconsOut : 0});
      complete(m, 0);
      EXPECT_EQ(m.word(kResult), c.result);
      EXPECT_EQ(slot(m, c.k), stored_slot(f, c.h, c.k));
      const std::vector<u8>& hd = f.header;
      const u32 icons_at = 64 + c.h.banner;
      // With zero destinations nothing may be copied, but the slot and the result are still
      // checked above.
      if (!c.destinations) {
        EXPECT_TRUE(m.calls_to(guest::memcpy).empty());
      } else if (c.k == 0) {
        EXPECT_EQ(m.bytes_at(kComment, 64), std::vector<u8>(hd.begin(), hd.begin() + 64));
        EXPECT_EQ(m.bytes_at(kBannerOut, c.h.banner), std::vector<u8>(hd.begin() + 64, hd.begin() + icons_at));
        // The icon bytes in block 0 end at the header's end or at the block's: 5696 - 3648 = 2048
        // for one block, 8192 - 3648 = 4544 for two.
        const u32 n = std::min<u32>(c.h.size, 8192) - icons_at;
        EXPECT_EQ(m.bytes_at(kIconsOut, n), std::vector<u8>(hd.begin() + icons_at, hd.begin() + icons_at + n));
        EXPECT_EQ(m.u8_at(kIconsOut + n), 0xEE);
      } else {
        // Block 1 continues the icons at 4544, where block 0 left off. The byte before that and
        // the comment buffer must stay untouched.
        const u32 off = 8192 - icons_at;
        EXPECT_EQ(m.bytes_at(kIconsOut + off, 64), std::vector<u8>(hd.begin() + 8192, hd.end()));
        EXPECT_EQ(m.u8_at(kIconsOut + off - 1), 0xEE);
        EXPECT_EQ(m.u8_at(kComment), 0xEE);
      }
      expect_finished(m, 30);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing
