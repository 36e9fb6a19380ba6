/*
 * Checks the byte-level helpers over guest memory: moves, fills, integers of odd sizes, C strings
 * and bit fields. Fixed examples pin the edge cases, and the bit fields are also compared with a
 * slow reference over 2000 pseudo-random rounds. Bits count from the top bit of the first byte,
 * and a field may cross byte boundaries.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <random>

#include "mem/range_copy.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "rt/watch_setup.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::rt {
namespace {

TEST(Bytes, MemmoveCopiesOverlapsAsAMove) {
  auto cpu = new_cpu();
  // One byte more than is copied. Neighbouring bytes differ, so a copy shifted by one place is
  // noticed.
  for (u32 i = 0; i < 301; ++i) write8(*cpu, 0x80010000 + i, u8(i * 7));
  // The destination lies one byte above the source. A plain ascending byte copy would read back
  // what it had just written and fill the range with the first byte.
  guest_memmove(*cpu, 0x80010001, 0x80010000, 300);  // heap buffer
  for (u32 i = 0; i < 300; ++i) ASSERT_EQ(read8(*cpu, 0x80010001 + i), u8(i * 7)) << i;
  guest_memmove(*cpu, 0x80020000, 0x80010001, 16);  // stack buffer
  EXPECT_EQ(read8(*cpu, 0x80020000), 0);
  EXPECT_EQ(read8(*cpu, 0x8002000F), u8(15 * 7));
  // 0x81800000 is not mapped, so touching even one byte would stop the run.
  guest_memmove(*cpu, 0x81800000, 0x81800000, 0);  // nothing touched for length 0
}

TEST(Bytes, ByteWiseOperationsFollowTheByteRules) {
  auto cpu = new_cpu();
  guest_memset(*cpu, 0x80000010, 0xEE, 3);
  EXPECT_EQ(read32(*cpu, 0x80000010), 0xEEEEEE00u);
  const u8 host[] = {1, 2, 3};
  write_bytes(*cpu, 0x80000020, host);
  EXPECT_EQ(read_uint_be(*cpu, 0x80000020, 3), 0x010203u);
  EXPECT_EQ(fatal_text_of([&] { guest_memset(*cpu, 0x817FFFFE, 0, 3); }), "unmapped write of 1 bytes at 0x81800000");
  EXPECT_EQ(read16(*cpu, 0x817FFFFE), 0u);
  for (u32 i = 0; i < 10; ++i) write8(*cpu, 0x80000040 + i, u8(i + 1));
  // Ten bytes go through a 64-bit result, so the first two, 01 and 02, are shifted out at the top.
  EXPECT_EQ(read_uint_be(*cpu, 0x80000040, 10), 0x030405060708090Au);  // the last eight bytes remain
  EXPECT_EQ(read_sized(2, *cpu, 0x80000040), 0x0102u);
  EXPECT_EQ(read_sized(4, *cpu, 0x80000040), 0x01020304u);
  // Size 3 is not one of the widths and reads a single byte.
  EXPECT_EQ(read_sized(3, *cpu, 0x80000040), 0x01u);
  write_sized(1, *cpu, 0x80000040, 0x1FF);
  EXPECT_EQ(read8(*cpu, 0x80000040), 0xFF);
  // The last two arguments are offsets from the address, the end excluded: 1 to 3 gives the bytes
  // at offsets 1 and 2.
  EXPECT_EQ(read_guest_bytes(*cpu, 0x80000040, 1, 3), (std::vector<u8>{2, 3}));
  EXPECT_TRUE(read_guest_bytes(*cpu, 0x81800000, 5, 5).empty());
  EXPECT_EQ(fatal_text_of([&] { read_guest_bytes(*cpu, 0x817FFFFE, 0, 4); }), "unmapped read of 1 bytes at 0x81800000");
}

TEST(Bytes, GuestCString) {
  auto cpu = new_cpu();
  const std::string hi = "Hi\tthere\n";
  // The extra byte is the terminating zero, which std::string keeps after its characters.
  write_bytes(*cpu, 0x80001000, std::span(reinterpret_cast<const u8*>(hi.data()), hi.size() + 1));
  EXPECT_EQ(read_guest_cstr(*cpu, 0x80001000), hi);
  const std::string longest(255, 'x');
  write_bytes(*cpu, 0x80002000, std::span(reinterpret_cast<const u8*>(longest.data()), longest.size() + 1));
  EXPECT_EQ(read_guest_cstr(*cpu, 0x80002000), longest);
  // 255 characters and a zero are accepted above; 256 bytes without a zero are refused.
  guest_memset(*cpu, 0x80003000, 'y', 256);
  EXPECT_EQ(read_guest_cstr(*cpu, 0x80003000), std::nullopt);
  write8(*cpu, 0x80004000, 0x7F);
  EXPECT_EQ(read_guest_cstr(*cpu, 0x80004000), std::nullopt);
  start_read_log(*cpu);
  EXPECT_EQ(read_guest_cstr(*cpu, 0x817FFF00), std::nullopt);  // refused without reading
  EXPECT_EQ(read_guest_cstr(*cpu, 0x7FFFFFF0), std::nullopt);
  EXPECT_EQ(read_guest_cstr(*cpu, 0xC0001000), std::nullopt);
  EXPECT_TRUE(take_read_log(*cpu).empty());
  // The highest start accepted: 256 bytes from 0x817FFEFF end just below 0x817FFFFF, whereas from
  // 0x817FFF00 they would reach 0x81800000. The memory is zero, so the string is empty.
  EXPECT_EQ(read_guest_cstr(*cpu, 0x817FFEFF), "");
}

// Reference bit fields, one bit at a time.
u64 reference_read(const std::vector<u8>& bytes, u32 bit, u32 n, bool is_signed) {
  u64 v = 0;
  for (u32 i = 0; i < n; ++i) v = (v << 1) | ((bytes[(bit + i) / 8] >> (7 - (bit + i) % 8)) & 1);
  // Fills the bits above the field with its sign. A 64-bit field has none, and shifting by 64
  // would be undefined.
  if (is_signed && n > 0 && n < 64 && (v >> (n - 1)) & 1) v |= ~u64(0) << n;
  return v;
}

TEST(Bytes, BitFieldsAgainstABitByBitReference) {
  auto cpu = new_cpu();
  // The fixed seed gives the same rounds on every run, so a failure can be repeated.
  std::mt19937 rng(12);
  std::vector<u8> bytes(32);
  for (int round = 0; round < 2000; ++round) {
    for (auto& b : bytes) b = u8(rng());
    write_bytes(*cpu, 0x80005000, bytes);
    const u32 offset = rng() % 8;
    const u32 bit = rng() % 24;
    // Keeps the field within eight bytes counted from the one it starts in: bit 23 is the eighth
    // bit of its byte, so n is at most 57 and 7 + 57 = 64.
    const u32 n = 1 + rng() % (64 - bit % 8);
    const bool is_signed = rng() & 1;
    SCOPED_TRACE(fmt::format("offset {} bit {} n {}", offset, bit, n));
    const auto sub = std::vector<u8>(bytes.begin() + offset, bytes.end());
    ASSERT_EQ(read_bits(*cpu, 0x80005000, offset, bit, n, is_signed), reference_read(sub, bit, n, is_signed));
    const u64 value = (u64(rng()) << 32) | rng();
    write_bits(*cpu, 0x80005000, offset, bit, n, value);
    std::vector<u8> after(32);
    ASSERT_FALSE(mem::try_read_bytes(cpu->memory, 0x80005000, after));
    const auto sub_after = std::vector<u8>(after.begin() + offset, after.end());
    // Only the low n bits of value are stored. The full width has its own case because a shift by
    // 64 is undefined.
    const u64 mask = n >= 64 ? ~u64(0) : (u64(1) << n) - 1;
    ASSERT_EQ(reference_read(sub_after, bit, n, false), value & mask);
    for (u32 i = 0; i < 256 - 8 * offset; ++i) {  // every bit around the field is unchanged
      if (i >= bit && i < bit + n) continue;
      ASSERT_EQ(reference_read(sub_after, i, 1, false), reference_read(sub, i, 1, false)) << i;
    }
  }
}

TEST(Bytes, BitFieldExamples) {
  auto cpu = new_cpu();
  write8(*cpu, 0x80006000, 0x80);
  EXPECT_EQ(read_bits(*cpu, 0x80006000, 0, 0, 1, false), 1u);
  write8(*cpu, 0x80006001, 0xA0);  // 101 in the top three bits
  EXPECT_EQ(i64(read_bits(*cpu, 0x80006001, 0, 0, 3, true)), -3);
  write8(*cpu, 0x80006002, 0xFF);
  // Offset 2 selects the byte at 0x80006002, and bit 3 from the top is mask 0x10, so 0xFF becomes
  // 0xEF.
  write_bits(*cpu, 0x80006000, 2, 3, 1, 0);
  EXPECT_EQ(read8(*cpu, 0x80006002), 0xEF);
  write8(*cpu, 0x80006003, 0x00);
  write8(*cpu, 0x80006004, 0x40);
  EXPECT_EQ(read_bits(*cpu, 0x80006003, 0, 9, 1, false), 1u);  // bit 9: the second bit of the next byte
}

}  // namespace
}  // namespace korv::rt
