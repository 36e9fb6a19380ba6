// The collision record copy on the port fixture: which fields go over, which
// stay with the destination, and the order of the writes by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub22_tests {
namespace {

using testing::PortFixture;

constexpr u32 mpCopyCollData = 0x8004CC00;
// Source and destination lie 0x1000 apart, more than kSize, so the two records never overlap.
constexpr u32 kSource = 0x80400000;
constexpr u32 kDest = 0x80401000;
constexpr u32 kSize = 0x19C;

// Offsets of the fields the copy writes, each field once.
const std::vector<u32> kFieldStarts = {0x04,  0x10,  0x1C,  0x34,  0x36,  0x38,  0x3C,  0x40,  0x44,  0x48,  0x60,
                                       0x64,  0x84,  0xA4,  0xC4,  0xE4,  0x130, 0x134, 0x138, 0x13C, 0x140, 0x14C,
                                       0x150, 0x154, 0x160, 0x164, 0x168, 0x174, 0x178, 0x17C, 0x188, 0x18C, 0x190};

// Maps a byte offset to the field holding it: upper_bound finds the first start above the offset
// and prev steps back one. 0x08 gives 0x10, then 0x04. The table must stay ascending and the
// offset must be at least 4, the first start.
u32 field_of(u32 offset) {
  return *std::prev(std::upper_bound(kFieldStarts.begin(), kFieldStarts.end(), offset));
}

// The fields written, in order, consecutive writes of one field once.
std::vector<u32> written_fields(const mem::WriteLog& log, u32 record) {
  std::vector<u32> out;
  for (const auto& e : log) {
    EXPECT_TRUE(e.addr >= record + 4 && e.addr < record + kSize) << std::hex << e.addr;
    const u32 field = field_of(e.addr - record);
    // The words at 0x04, 0x08 and 0x0C collapse to one 0x04, while a field visited again later is
    // listed again. That is how a second pass over the same block shows up.
    if (out.empty() || out.back() != field) out.push_back(field);
  }
  return out;
}

std::vector<u32> expected_fields(bool ecb_first) {
  const std::vector<u32> ecbs = {0x64, 0x84, 0xA4, 0xC4, 0xE4};
  std::vector<u32> out;
  if (ecb_first) out = ecbs;
  // 0x44 comes before 0x40 here: this is the order of the writes, not of the offsets, so the list
  // must not be sorted.
  for (u32 f : {0x04, 0x10, 0x1C, 0x34, 0x36, 0x38, 0x3C, 0x44, 0x40, 0x48, 0x60}) out.push_back(f);
  out.insert(out.end(), ecbs.begin(), ecbs.end());
  for (u32 f : {0x130, 0x134, 0x138, 0x13C, 0x140}) out.push_back(f);
  // Each of the four blocks gives three starts, the last one covering 12 bytes: 0x14C, 0x150, then
  // 0x154 up to 0x160.
  for (u32 c : {0x14C, 0x160, 0x174, 0x188})
    for (u32 f : {c, c + 4, c + 8}) out.push_back(f);
  return out;
}

// Tells by byte whether the source value is expected in the destination. 0x34 counts as copied
// here, but its bits come from both records, so the caller skips it and checks it separately.
bool copied(u32 o) {
  if (o < 4 || (o >= 0x28 && o < 0x34) || o == 0x35 || (o >= 0x4C && o < 0x60) || (o >= 0x104 && o < 0x130))
    return false;
  return true;
}

struct Bench {
  PortFixture f;
  Bench() {
    f.register_unit("vantor/mp/mpcoll");
    std::vector<u8> src(kSize), dst(kSize);
    for (u32 i = 0; i < kSize; ++i) {
      // The two fills differ at every offset: equality would need 12 * i to equal 210 modulo 256,
      // and 210 is not a multiple of 4. A byte left uncopied, or copied by mistake, therefore
      // always shows.
      src[i] = u8(0x11 + 7 * i);
      dst[i] = u8(0xE3 - 5 * i);
    }
    f.set_bytes(kSource, src);
    f.set_bytes(kDest, dst);
    // A copy that converts the value as a float could set the quiet bit and give 0x7FC00001, so
    // this pattern proves that the bits go over unchanged.
    f.set_u32(kSource + 0x60, 0x7F800001);  // a signalling NaN
    // 0xAB and 0x54 are complements, so each bit of the merged byte tells which record it came
    // from.
    f.set_u8(kSource + 0x34, 0xAB);
    f.set_u8(kDest + 0x34, 0x54);
  }
};

TEST(Sub22Copy, CopiesTheCollisionStateAndKeepsTheOwnersFields) {
  // Only mode 1 adds the early pass over the five ECB blocks; the final bytes must be the same for
  // each mode.
  for (u32 mode : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(mode);
    Bench b;
    std::vector<u8> src(kSize), dst(kSize);
    for (u32 i = 0; i < kSize; ++i) {
      src[i] = rt::read8(b.f.cpu(), kSource + i);
      dst[i] = rt::read8(b.f.cpu(), kDest + i);
    }
    b.f.cpu().regs.gpr[3] = kSource;
    b.f.cpu().regs.gpr[4] = kDest;
    b.f.cpu().regs.gpr[5] = mode;
    const mem::WriteLog log = b.f.call(mpCopyCollData);
    for (u32 o = 0; o < kSize; ++o) {
      if (o == 0x34) continue;
      EXPECT_EQ(rt::read8(b.f.cpu(), kDest + o), copied(o) ? src[o] : dst[o]) << "offset " << std::hex << o;
    }
    // Bits 0x80..0x02 from the source (0xAB), the owner's bit 0x01 kept (0x54).
    EXPECT_EQ(rt::read8(b.f.cpu(), kDest + 0x34), 0xAA);
    EXPECT_EQ(rt::read32(b.f.cpu(), kDest + 0x60), 0x7F800001u);
    EXPECT_EQ(written_fields(log, kDest), expected_fields(mode == 1));
    for (u32 o = 0; o < kSize; ++o) EXPECT_EQ(rt::read8(b.f.cpu(), kSource + o), src[o]);
  }
}

// With source and destination equal the bytes cannot change, so the write log is what shows that
// the stores still happen, both ECB passes included.
TEST(Sub22Copy, CopyOntoItselfKeepsEveryFieldAndTheWriteOrder) {
  Bench b;
  std::vector<u8> before(kSize);
  for (u32 i = 0; i < kSize; ++i) before[i] = rt::read8(b.f.cpu(), kSource + i);
  b.f.cpu().regs.gpr[3] = kSource;
  b.f.cpu().regs.gpr[4] = kSource;
  b.f.cpu().regs.gpr[5] = 1;
  const mem::WriteLog log = b.f.call(mpCopyCollData);
  for (u32 i = 0; i < kSize; ++i) EXPECT_EQ(rt::read8(b.f.cpu(), kSource + i), before[i]) << i;
  EXPECT_EQ(written_fields(log, kSource), expected_fields(true));
}

}  // namespace
}  // namespace korv::game::sub22_tests
