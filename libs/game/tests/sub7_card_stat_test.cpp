// The card's file status: where the banner, its palette, the icons, their
// shared palette and the data lie in a file, the status read from an entry
// and the status written back with a time stamp and a directory write. By
// the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

constexpr u32 kStatus = 0x80690000;
constexpr u32 kFileNo = 11;
// Entries are 64 bytes, so number 11 starts 0x2C0 into the directory, at 0x806022C0. The store
// traces below spell out addresses in this entry.
constexpr u32 kEntry = kDir0 + 64 * kFileNo;
constexpr u32 kNone = 0xFFFFFFFF;

struct StatMachine : CardMachine {
  explicit StatMachine(bool lockstep)
      : CardMachine(lockstep, {"vessark/card/CARDStat", "vessark/card/CARDOpen", "vessark/card/CARDDir"}) {
    claim_control_blocks();
    // Directory writes report a successful start but never run, so tests see the state right after
    // the request. A test can install another result over this one.
    stub_result(guest::__CARDUpdateDir, 0);
    stub(guest::OSGetTime, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0;
      // 100 seconds at 40500000 ticks each, plus 5 ticks that the conversion to seconds must drop.
      // The product is 4050000005 and still fits in 32 bits, which is why the high word is 0.
      c.regs.gpr[4] = 40500000u * 100 + 5;
    });
    // The bus clock word in low memory. The time base ticks at a quarter of it, 40500000 per
    // second, so this value and the time above must change together.
    set_u32(0x800000F8, 162000000);
    // The record is 0x6C bytes long. Filling it with 0xA5 lets a test tell a field that was left
    // alone from one that was written as 0.
    fill(kStatus, 0x6C, 0xA5);
  }
  // The derived offsets: banner, its palette, icons 0-7, icon palette, data.
  std::vector<u32> offsets() {
    std::vector<u32> out;
    // Twelve consecutive words, with both ends included.
    for (u32 at = 0x3C; at <= 0x68; at += 4) out.push_back(u32_at(kStatus + at));
    return out;
  }
};

// ---- UpdateIconOffsets --------------------------------------------------------------------

TEST(UpdateIconOffsets, LaysOutTheImagesFromTheImageOffset) {
  struct Case {
    const char* what;
    u32 image_offset;
    u8 banner;
    u16 icons;
    std::vector<u32> offsets;
  };
  // Images are packed in order from the image offset, and absent ones read kNone. A banner takes
  // 0xC00 bytes plus a 0x200 palette in format 1, or 0x1800 in format 2. Each icon has two bits,
  // icon 0 lowest: format 1 takes 0x400, format 2 takes 0x800. In the first case 0x0025 gives
  // icons 0 to 2 the formats 1, 1, 2, so they start at 0xE40, 0x1240 and 0x1640. The shared
  // palette follows at 0x1E40 and the data at 0x2040.
  const Case cases[] = {
      {"banner with palette, two palette icons and one without",
       0x40,
       1,
       0x0025,
       {0x40, 0xC40, 0xE40, 0x1240, 0x1640, kNone, kNone, kNone, kNone, kNone, 0x1E40, 0x2040}},
      {"a banner without palette and no icons",
       0x100,
       2,
       0,
       {0x100, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 0x1900}},
      {"icon format 3 is no image",
       0,
       0,
       0xAAA3,
       {kNone, kNone, kNone, kNone, 0, 0x800, 0x1000, 0x1800, 0x2000, 0x2800, kNone, 0x3000}},
      {"the last icon alone, with the shared palette after it",
       0x20,
       3,
       0x4000,
       {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 0x20, 0x420, 0x620}},
      {"all eight with palettes",
       0,
       1,
       0x5555,
       {0, 0xC00, 0xE00, 0x1200, 0x1600, 0x1A00, 0x1E00, 0x2200, 0x2600, 0x2A00, 0x2E00, 0x3000}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      StatMachine m(way.lockstep);
      FileEntry e;
      e.image_offset = c.image_offset;
      e.banner_flags = u8(0xFC | c.banner);  // only the low two bits count
      e.icon_formats = c.icons;
      // The speeds play no part in the layout, so an arbitrary value must not disturb it.
      e.icon_speeds = 0xABCD;
      m.put_entry(kDir0, kFileNo, e);
      m.call(guest::UpdateIconOffsets, {kEntry, kStatus});
      EXPECT_EQ(m.offsets(), c.offsets);
      // The entry holds other values for these fields, so the 0xA5 filler shows that only the
      // offsets were written, not a copy of the entry.
      EXPECT_EQ(m.u8_at(kStatus + 0x2E), 0xA5u) << "status fields left alone with images";
      EXPECT_EQ(m.u16_at(kStatus + 0x34), 0xA5A5u);
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

// The layout is taken from the entry, not from the cleared status fields: a format 2 banner still
// occupies 0 to 0x1800 and one format 2 icon ends at 0x2000.
TEST(UpdateIconOffsets, WithNoImagesTheStatusFlagsAreClearedAndTheLayoutStartsAtZero) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    StatMachine m(way.lockstep);
    FileEntry e;
    e.image_offset = kNone;
    e.banner_flags = 2;
    e.icon_formats = 0x0002;
    m.put_entry(kDir0, kFileNo, e);
    m.call(guest::UpdateIconOffsets, {kEntry, kStatus});
    EXPECT_EQ(m.u8_at(kStatus + 0x2E), 0u);
    EXPECT_EQ(m.u16_at(kStatus + 0x34), 0u);
    EXPECT_EQ(m.u16_at(kStatus + 0x36), 0u);
    EXPECT_EQ(m.offsets(),
              (std::vector<u32>{0, kNone, 0x1800, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone, 0x2000}));
    // The store trace is checked only in the ways that provide one.
    if (!m.stores()) continue;
    const std::vector<std::string> stores = m.stores_outside_stack();
    // Must stop the test when it fails, because the range built next would run past the end of a
    // shorter trace.
    ASSERT_GE(stores.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(stores.begin(), stores.begin() + 3),
              (std::vector<std::string>{"8069002E: 00", "80690034: 0000", "80690036: 0000"}));
  }
}

// ---- CARDGetStatus --------------------------------------------------------------------------

TEST(CARDGetStatus, CopiesTheEntryIntoTheStatusRecord) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    StatMachine m(way.lockstep);
    FileEntry e;
    // Fills the whole name field, so the copy is checked without any terminator to rely on.
    e.name = "a name of exactly thirty-two ch.";
    e.file_blocks = 3;
    e.mod_time = 0x12345678;
    e.image_offset = 0x40;
    e.banner_flags = 1;
    e.icon_formats = 0x0002;
    e.icon_speeds = 0x0003;
    e.comment_offset = 0x1FC0;
    m.put_entry(kDir0, kFileNo, e);
    // Differs from the scene's 0x2000, so the expected length of 3 * 0x4000 can only come from the
    // control block's sector size.
    m.set_block_u32(cb::sector_size, 0x4000);
    EXPECT_EQ(m.call(guest::CARDGetStatus, {0, kFileNo, kStatus}), 0u);
    EXPECT_EQ(m.bytes_at(kStatus, 32), std::vector<u8>(e.name.begin(), e.name.end()));
    EXPECT_EQ(m.u32_at(kStatus + 0x20), 3u * 0x4000);
    EXPECT_EQ(m.u32_at(kStatus + 0x24), 0x12345678u);
    EXPECT_EQ(m.bytes_at(kStatus + 0x28, 6), std::vector<u8>(kGame.begin(), kGame.end()));
    EXPECT_EQ(m.u8_at(kStatus + 0x2E), 1u);
    // This byte lies between the banner flags and the image offset and belongs to neither, so it
    // must keep the filler.
    EXPECT_EQ(m.u8_at(kStatus + 0x2F), 0xA5u);
    EXPECT_EQ(m.u32_at(kStatus + 0x30), 0x40u);
    EXPECT_EQ(m.u16_at(kStatus + 0x34), 2u);
    EXPECT_EQ(m.u16_at(kStatus + 0x36), 3u);
    EXPECT_EQ(m.u32_at(kStatus + 0x38), 0x1FC0u);
    EXPECT_EQ(m.u32_at(kStatus + 0x3C), 0x40u);
    // 3584 is the banner of 3072 bytes with its 512-byte palette, and 2048 is the one icon without
    // a palette, so the data starts at 0x1640.
    EXPECT_EQ(m.u32_at(kStatus + 0x68), 0x40u + 3584 + 2048);
    const std::vector<StubCall> copies = m.calls_to(guest::memcpy);
    ASSERT_EQ(copies.size(), 3u);
    // Argument numbers are register numbers: 3 is the destination, 4 the source and 5 the size.
    // The six identity bytes arrive as two copies, of 4 and 2 bytes.
    EXPECT_EQ(copies[0].arg(3), kStatus + 0x28);
    EXPECT_EQ(copies[0].arg(5), 4u);
    EXPECT_EQ(copies[1].arg(3), kStatus + 0x2C);
    EXPECT_EQ(copies[1].arg(5), 2u);
    EXPECT_EQ(copies[2].arg(3), kStatus);
    EXPECT_EQ(copies[2].arg(4), kEntry + 8);
    EXPECT_EQ(copies[2].arg(5), 32u);
    EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock).at(0).arg(4)), 0);
  }
}

TEST(CARDGetStatus, RefusesUnusedEntriesAndOtherGamesPrivateFiles) {
  struct Case {
    const char* what;
    u32 file_no;
    std::array<u8, 6> owner;
    u8 attributes;
    bool used;
    i32 result;
  };
  // A directory block has room for 128 entries of 64 bytes, but the last one, at 0x1FC0, overlaps
  // the counter and checksums at its end. The highest file number is therefore 126, and 127 is a
  // bad argument.
  const Case cases[] = {
      {"another game's public file", kFileNo, kOtherGame, 4, true, 0},
      {"another game's private file", kFileNo, kOtherGame, 0, true, -10},
      {"an unused entry", kFileNo, kGame, 0, false, -4},
      {"number 127", 127, kGame, 0, true, -128},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      StatMachine m(way.lockstep);
      FileEntry e;
      e.owner = c.owner;
      e.attributes = c.attributes;
      m.put_entry(kDir0, kFileNo, e);
      // A first owner byte of 0xFF is what marks an entry as unused.
      if (!c.used) m.set_u8(kEntry, 0xFF);
      EXPECT_EQ(i32(m.call(guest::CARDGetStatus, {0, c.file_no, kStatus})), c.result);
      if (c.result != 0) {
        // The name is the first field of the record, so filler here shows that a refused call
        // copied no name.
        EXPECT_EQ(m.u32_at(kStatus), 0xA5A5A5A5u);
      }
      // A bad file number is refused before the block is claimed, so there is nothing to release.
      // The other refusals come after the claim and must give the block back.
      EXPECT_EQ(m.calls_to(guest::__CARDPutControlBlock).size(), c.result == -128 ? 0u : 1u);
    }
  }
}

// ---- CARDSetStatusAsync -----------------------------------------------------------------------

void put_status(DriverMachine& m, u32 image_offset, u8 banner, u16 icons, u16 speeds, u32 comment) {
  m.set_u8(kStatus + 0x2E, banner);
  m.set_u32(kStatus + 0x30, image_offset);
  m.set_u16(kStatus + 0x34, icons);
  m.set_u16(kStatus + 0x36, speeds);
  m.set_u32(kStatus + 0x38, comment);
}

TEST(CARDSetStatusAsync, WritesTheFieldsStampsTheTimeAndWritesTheDirectory) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    StatMachine m(way.lockstep);
    FileEntry e;
    m.put_entry(kDir0, kFileNo, e);
    // Icons 0x0009 means format 1 for icon 0 and format 2 for icon 1. With a format 2 banner the
    // data offset is 0x1F0 + 6144 + 1024 + 2048 + 512, or 0x27F0.
    put_status(m, 0x1F0, 2, 0x0009, 0x7777, 0x3FC0);
    EXPECT_EQ(m.call(guest::CARDSetStatusAsync, {0, kFileNo, kStatus, kCallback}), 0u);
    EXPECT_EQ(m.u8_at(kEntry + entry::banner_flags), 2u);
    EXPECT_EQ(m.u32_at(kEntry + entry::image_offset), 0x1F0u);
    EXPECT_EQ(m.u16_at(kEntry + entry::icon_formats), 9u);
    EXPECT_EQ(m.u16_at(kEntry + entry::icon_speeds), 0x7777u);
    EXPECT_EQ(m.u32_at(kEntry + entry::comment_offset), 0x3FC0u);
    EXPECT_EQ(m.u32_at(kEntry + entry::mod_time), 100u);
    EXPECT_EQ(m.u32_at(kStatus + 0x3C), 0x1F0u) << "the caller's record gets the offsets";
    EXPECT_EQ(m.u32_at(kStatus + 0x68), 0x1F0u + 6144 + 1024 + 2048 + 512);
    const std::vector<StubCall> updates = m.calls_to(guest::__CARDUpdateDir);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].arg(4), kCallback);
    // The completion callback travels as an argument of the directory update and is not parked in
    // the control block.
    EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
    // The block stays claimed while the directory write is under way, so a successful start must
    // not release it.
    EXPECT_TRUE(m.calls_to(guest::__CARDPutControlBlock).empty());
    if (!m.stores()) continue;
    std::vector<std::string> entry_stores;
    for (const std::string& s : m.stores_outside_stack())
      if (s.rfind("806022", 0) == 0) entry_stores.push_back(s);
    // The order matters as well as the values: the time stamp, 0x64 for 100 seconds, is stored
    // last.
    EXPECT_EQ(entry_stores, (std::vector<std::string>{"806022C7: 02", "806022EC: 000001F0", "806022F0: 0009",
                                                      "806022F2: 7777", "806022FC: 00003FC0", "806022E8: 00000064"}));
  }
}

TEST(CARDSetStatusAsync, WithoutImagesTheSpeedsLowBitsBecomeOne) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    StatMachine m(way.lockstep);
    FileEntry e;
    m.put_entry(kDir0, kFileNo, e);
    // Speeds 0xFFFE end in the bits 10, which must become 01, giving 0xFFFD in the entry. The
    // caller's own speeds are cleared to 0, so they have to be read before the offsets are worked
    // out.
    put_status(m, kNone, 1, 0x0005, 0xFFFE, kNone);
    EXPECT_EQ(m.call(guest::CARDSetStatusAsync, {0, kFileNo, kStatus, 0}), 0u);
    EXPECT_EQ(m.u16_at(kEntry + entry::icon_speeds), 0xFFFDu);
    EXPECT_EQ(m.u8_at(kStatus + 0x2E), 0u);
    EXPECT_EQ(m.u16_at(kStatus + 0x34), 0u);
    EXPECT_EQ(m.u16_at(kStatus + 0x36), 0u);
  }
}

TEST(CARDSetStatusAsync, RefusesBadOffsetsBeforeTakingTheBlock) {
  struct Case {
    u32 image_offset, comment_offset;
    i32 result;
  };
  // An image offset must be below 512 or kNone. A comment is 64 bytes and may not cross an 0x2000
  // boundary, so its offset within a block is at most 0x1FC0: 0x3FC0 passes and 0x1FC1 does not. A
  // comment offset of kNone needs its own exemption, since its low bits alone would fail that
  // limit.
  const Case cases[] = {
      {512, kNone, -128}, {511, kNone, 0},    {kNone, 0x1FC0, 0}, {kNone, 0x1FC1, -128},
      {kNone, 0x3FC0, 0}, {kNone, 0x2000, 0}, {0, 0x1FFF, -128},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("image {:#x} comment {:#x} ({})", c.image_offset, c.comment_offset, way.name));
      StatMachine m(way.lockstep);
      FileEntry e;
      m.put_entry(kDir0, kFileNo, e);
      put_status(m, c.image_offset, 0, 0, 0, c.comment_offset);
      EXPECT_EQ(i32(m.call(guest::CARDSetStatusAsync, {0, kFileNo, kStatus, kCallback})), c.result);
      // A status of -1 means the block was claimed and is still held for the directory write; 0 is
      // the idle state the scene set up.
      EXPECT_EQ(m.block_u32(cb::status), c.result == 0 ? u32(-1) : 0u);
    }
  }
}

TEST(CARDSetStatusAsync, OnlyTheOwningGameMayChangeAFile) {
  struct Case {
    const char* what;
    u8 attributes;
    bool used;
    i32 result;
  };
  // The public attribute lets another game read a file's status but not change it. The unused
  // entry also has a foreign owner, so -4 shows that the unused test decides first.
  const Case cases[] = {{"another game's public file", 4, true, -10}, {"an unused entry", 0, false, -4}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      StatMachine m(way.lockstep);
      FileEntry e;
      e.owner = kOtherGame;
      e.attributes = c.attributes;
      m.put_entry(kDir0, kFileNo, e);
      if (!c.used) m.set_u8(kEntry, 0xFF);
      put_status(m, 0, 1, 1, 1, kNone);
      EXPECT_EQ(i32(m.call(guest::CARDSetStatusAsync, {0, kFileNo, kStatus, kCallback})), c.result);
      EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock).at(0).arg(4)), c.result);
      EXPECT_TRUE(m.calls_to(guest::__CARDUpdateDir).empty());
      // The request asked for offset 0, so kNone here shows that the refusal came before any write
      // of the image offset.
      EXPECT_EQ(m.u32_at(kEntry + entry::image_offset), kNone);
    }
  }
}

TEST(CARDSetStatusAsync, ADirectoryWriteThatDoesNotStartReleasesTheBlock) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    StatMachine m(way.lockstep);
    // Replaces the successful start installed by StatMachine.
    m.stub_result(guest::__CARDUpdateDir, u32(-3));
    FileEntry e;
    m.put_entry(kDir0, kFileNo, e);
    put_status(m, kNone, 0, 0, 0, kNone);
    EXPECT_EQ(i32(m.call(guest::CARDSetStatusAsync, {0, kFileNo, kStatus, kCallback})), -3);
    EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock).at(0).arg(4)), -3);
    // The error goes back as the return value only; the caller's callback must not report it a
    // second time.
    EXPECT_TRUE(m.calls_to(kCallback).empty());
  }
}

}  // namespace
}  // namespace korv::game::card_testing
