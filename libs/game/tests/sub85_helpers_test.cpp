// The card unit's small helpers: the header size an icon information record
// describes, storing that record, a segment's three words and the
// generation compare. By the ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

// Builds the 18-byte record: banner code at byte 0, eight format bytes from 2 and eight speed
// bytes from 10. Shorter lists leave zeros, and a zero speed ends the icon list, so {3, 3, 3}
// describes three icons. The lengths are not checked, so more than eight speeds would write past
// the vector.
std::vector<u8> icon_info(u8 banner, std::vector<u8> formats, std::vector<u8> speeds) {
  std::vector<u8> out(18, 0);
  out[0] = banner;
  out[1] = 0x6E;
  for (std::size_t i = 0; i < formats.size(); ++i) out[2 + i] = formats[i];
  for (std::size_t i = 0; i < speeds.size(); ++i) out[10 + i] = speeds[i];
  return out;
}

TEST(SaveHeaderSize, CountsCommentBannerIconsAndOneSharedPalette) {
  struct Case {
    const char* what;
    std::vector<u8> info;
    u32 size;
  };
  // Each size is spelled out by its parts: 64 fixed bytes, 3584 or 6144 for banner code 1 or 2,
  // 1024 for an icon of format 1, 2048 for one of format 2, and 512 once if a counted icon has
  // format 1. The first row comes to 8256.
  const Case cases[] = {
      {"the example", icon_info(1, {1, 2, 1}, {3, 3, 3}), 64 + 3584 + 1024 + 2048 + 1024 + 512},
      {"a large banner alone", icon_info(2, {}, {}), 64 + 6144},
      {"banner code 3 is none", icon_info(3, {2}, {1}), 64 + 2048},
      {"banner code 0 is none", icon_info(0, {}, {}), 64},
      {"the first speed 0 ends the list", icon_info(1, {2, 2, 2}, {0, 3, 3}), 64 + 3584},
      {"the list ends at the first 0 only", icon_info(0, {2, 2, 2}, {1, 0, 3}), 64 + 2048},
      {"formats 0 and 3 count nothing and need no palette", icon_info(0, {0, 3, 7}, {1, 1, 1}), 64},
      {"eight large icons", icon_info(0, {2, 2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 1, 1}), 64 + 8 * 2048},
      {"eight small icons share one palette", icon_info(0, {1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2}),
       64 + 8 * 1024 + 512},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      SaveMachine m(way.lockstep);
      m.set_bytes(kData, c.info);
      // The eight-icon rows have no zero speed to stop the scan. A ninth step would find speed 1
      // here and take byte 10, the first speed, as its format, which would raise the sum.
      m.set_bytes(kData + 18, {1, 1, 1, 1});  // past the record: never read as speeds
      EXPECT_EQ(m.run(guest::tul_803AC340, {kData}), c.size);
      if (!way.lockstep) {
        EXPECT_TRUE(m.stores_outside_stack().empty());
      }
    }
  }
}

TEST(SaveIconInfo, CopiesTheRecordAndStoresTheHeaderSize) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    // The header size starts at 1, so the 8768 expected below has to come from the call.
    m.set_desc(8192, 1);
    const std::vector<u8> info = icon_info(2, {1, 1}, {4, 4});
    m.set_bytes(kData, info);
    EXPECT_EQ(m.run(guest::tul_SetCardIconInfo, {kDesc, kData}), 0u);
    EXPECT_EQ(m.bytes_at(kDesc + desc::icon, 18), info);
    EXPECT_EQ(m.u32_at(kDesc + desc::header), 64u + 6144 + 2048 + 512);
    const std::vector<StubCall> copies = m.calls_to(guest::memcpy);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].arg(3), kDesc + desc::icon);
    EXPECT_EQ(copies[0].arg(4), kData);
    EXPECT_EQ(copies[0].arg(5), 18u);
  }
}

TEST(SaveSegmentWords, StoreKindSizeAndBuffer) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    SaveMachine m(way.lockstep);
    m.set_desc(8192, 8000);
    // The call takes size before kind, while the descriptor keeps kinds, sizes and buffers in
    // three arrays in that order; 5000 and 2 would expose a swap.
    m.run(guest::tul_803AC3E0, {kDesc, 7, 5000, 2, 0x80651234});
    EXPECT_EQ(m.u32_at(kDesc + desc::kind(7)), 2u);
    EXPECT_EQ(m.u32_at(kDesc + desc::size(7)), 5000u);
    EXPECT_EQ(m.u32_at(kDesc + desc::segbuf(7)), 0x80651234u);
    if (!way.lockstep) {
      // Segment 7 lies 28 bytes into each array: 0x80432B10 + 40 + 28 is 80432B54 for the kind,
      // and 5000 is 0x1388. The list also fixes the order of the stores.
      EXPECT_EQ(m.stores_outside_stack(),
                (std::vector<std::string>{"80432B54: 00000002", "80432B78: 00001388", "80432B9C: 80651234"}));
    }
  }
}

TEST(SaveGenerationOrder, ComparesEightBitSaveCountersWithWrapAround) {
  struct Case {
    i32 a, b, result;
  };
  // Up to 128 apart, the result is the plain difference a - b. From 129 on the counter is taken to
  // have wrapped and the result is 1 or -1 with the sign turned: (200, 60) differ by 140, so 200
  // is the older and gives -1. An argument of -1 ranks below a real counter, and two of them still
  // give -1.
  const Case cases[] = {
      {255, 0, -1}, {0, 255, 1},   {5, 2, 3},    {2, 5, -3},    {-1, 7, -1},    {7, -1, 1},   {-1, -1, -1},
      {9, 9, 0},    {200, 60, -1}, {60, 200, 1}, {128, 0, 128}, {0, 128, -128}, {129, 0, -1}, {0, 129, 1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("({}, {}) ({})", c.a, c.b, way.name));
      SaveMachine m(way.lockstep);
      EXPECT_EQ(i32(m.run(guest::fn_803ACB74, {u32(c.a), u32(c.b)})), c.result);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing
