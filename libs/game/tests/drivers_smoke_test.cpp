// A first look at the device drivers' ports that call nothing: they run on
// the port fixture and give the results their examples give.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::drivers_smoke_test {
namespace {

// Each test loads the guest's registers and scratch memory, runs one ported routine by its address
// and compares what it leaves behind with fixed results. The routines clamp a stick, add up a
// checksum, lay out image offsets, reverse bits, correct a stick by its origin and clear a queue.
// A fixture must have the routine's unit registered before the call; each test builds its own, so
// all can share kData as scratch memory.
constexpr u32 kClampStick = 0x8034CB50;
constexpr u32 kCARDCheckSum = 0x80355020;
constexpr u32 kUpdateIconOffsets = 0x80358400;
constexpr u32 kBitrev = 0x8035350C;
constexpr u32 kSpec2MakeStatus = 0x8034E2A8;
constexpr u32 kClearWaitingQueue = 0x8033A150;
constexpr u32 kOrigin = 0x804A89B0;
constexpr u32 kAnalogMode = 0x804D5C40;
constexpr u32 kData = 0x80400000;

TEST(DriversSmoke, ClampStickKeepsTheOctagon) {
  // The dead zone comes off before the limits apply: 16 gives 16 - 15 = 1, -120 gives -105 and
  // then -80, and (100, 100) gives (85, 85) and then (56, 56).
  struct Case {
    i8 x, y, max, xy, min;
    i8 out_x, out_y;
  };
  // Axis 80, diagonal 56, dead zone 15.
  const Case cases[] = {
      {10, 5, 80, 56, 15, 0, 0},      {16, 0, 80, 56, 15, 1, 0},     {-120, 0, 80, 56, 15, -80, 0},
      {100, 100, 80, 56, 15, 56, 56}, {30, -20, 80, 56, 15, 15, -5}, {-128, 0, 80, 56, 15, -80, 0},
  };
  for (const Case& c : cases) {
    testing::PortFixture f;
    f.register_unit("vessark/pad/PadClamp");
    f.set_u8(kData, u8(c.x));
    f.set_u8(kData + 1, u8(c.y));
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = kData;
    r.gpr[4] = kData + 1;
    // The limits go in sign-extended to the full register, while the two stick bytes go by address
    // and are rewritten in place.
    r.gpr[5] = u32(i32(c.max));
    r.gpr[6] = u32(i32(c.xy));
    r.gpr[7] = u32(i32(c.min));
    f.call(kClampStick);
    EXPECT_EQ(i8(rt::read8(f.cpu(), kData)), c.out_x) << int(c.x) << "," << int(c.y);
    EXPECT_EQ(i8(rt::read8(f.cpu(), kData + 1)), c.out_y) << int(c.x) << "," << int(c.y);
  }
}

TEST(DriversSmoke, CheckSumStoresAllOnesAsZero) {
  testing::PortFixture f;
  f.register_unit("vessark/card/CARDCheck");
  f.set_bytes(kData, {0xFF, 0xFE, 0x00, 0x01});  // sums to 0xFFFF, complements to 0xFFFF
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = kData;
  // The length counts bytes: these four form the halfwords 0xFFFE and 0x0001.
  r.gpr[4] = 4;
  r.gpr[5] = kData + 0x10;
  r.gpr[6] = kData + 0x12;
  f.call(kCARDCheckSum);
  EXPECT_EQ(rt::read16(f.cpu(), kData + 0x10), 0);
  EXPECT_EQ(rt::read16(f.cpu(), kData + 0x12), 0);
}

TEST(DriversSmoke, IconOffsetsFollowTheFormats) {
  testing::PortFixture f;
  f.register_unit("vessark/card/CARDStat");
  const u32 entry = kData;
  const u32 status = kData + 0x100;
  f.set_u32(entry + 0x2C, 0x40);
  f.set_u8(entry + 0x07, 1);
  // Two bits per icon, lowest first: formats 1, 1 and 2, then 0 for the other five, whose offsets
  // come out as 0xFFFFFFFF.
  f.set_u16(entry + 0x30, 0b10'01'01);
  f.cpu().regs.gpr[3] = entry;
  f.cpu().regs.gpr[4] = status;
  f.call(kUpdateIconOffsets);
  // Each offset is the last one plus a size: 0x40 + 0xC00 = 0xC40, + 0x200 = 0xE40, then 0x400 for
  // each format 1 icon, 0x800 for the format 2 icon (0x1640 to 0x1E40) and 0x200 to reach 0x2040.
  const u32 expected[] = {0x40,       0xC40,      0xE40,      0x1240,     0x1640, 0xFFFFFFFF,
                          0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x1E40, 0x2040};
  for (u32 i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(rt::read32(f.cpu(), status + 0x3C + 4 * i), expected[i]) << "word " << i;
}

TEST(DriversSmoke, BitrevReversesAllBits) {
  testing::PortFixture f;
  f.register_unit("vessark/card/CARDUnlock");
  for (const auto& [in, out] : {std::pair<u32, u32>{1, 0x80000000}, {0x80000000, 1}, {0x12345678, 0x1E6A2C48}}) {
    f.cpu().regs.gpr[3] = in;
    f.call(kBitrev);
    EXPECT_EQ(f.cpu().regs.gpr[3], out);
  }
}

// Origin +2 of 10 and a raw byte 0 stay at -128; origin -10 and 255 give 127.
TEST(DriversSmoke, Spec2CorrectsSticksByTheOrigin) {
  // Before limiting, the values are 0 - 128 - 10 = -138 and 255 - 128 + 10 = 137; plain narrowing
  // to i8 would wrap them to 118 and -119.
  for (const auto& [at_rest, raw, out] : {std::tuple<i8, u8, i8>{10, 0, -128}, {-10, 255, 127}}) {
    testing::PortFixture f;
    f.register_unit("vessark/pad/pad");
    f.set_u32(kAnalogMode, 0x300);
    f.set_u8(kOrigin + 2, u8(at_rest));
    f.set_u32(kData, u32(raw) << 8);
    f.set_u32(kData + 4, 0x80808080);
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = 0;
    r.gpr[4] = kData + 0x20;
    r.gpr[5] = kData;
    f.call(kSpec2MakeStatus);
    EXPECT_EQ(i8(rt::read8(f.cpu(), kData + 0x22)), out) << int(at_rest);
  }
}

TEST(DriversSmoke, AClearedQueuePointsAtItsHeads) {
  testing::PortFixture f;
  f.register_unit("vessark/dvd/dvdqueue");
  // Both words of each 8-byte head hold the head's own address. Comparing the whole list also
  // fixes the number and order of the stores.
  EXPECT_EQ(testing::store_texts(f.call(kClearWaitingQueue)),
            (std::vector<std::string>{"804A7638: 804A7638", "804A763C: 804A7638", "804A7640: 804A7640",
                                      "804A7644: 804A7640", "804A7648: 804A7648", "804A764C: 804A7648",
                                      "804A7650: 804A7650", "804A7654: 804A7650"}));
}

}  // namespace
}  // namespace korv::game::drivers_smoke_test
