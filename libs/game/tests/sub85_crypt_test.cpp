// The save data's checksum and scrambling, in lockstep with guest code whose
// constants are the tests' own (sixteen lanes and a mask in the checksum's
// instructions, eleven key words and three bit permutations in the byte
// steps): whole buffers summed, scrambled and unscrambled bit for bit, and
// the properties the save format relies on checked against a host model of
// the same constants.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include <fmt/format.h>

#include "sub85_machine.h"

// Runs the guest's checksum and scrambling routines and compares the memory and registers they
// leave with a small host model. The model is `checksum` and `encrypt_byte`; `CryptMachine` loads
// the guest code, fills its key table and stubs memcpy, so a test builds one before any call.
// Scrambling is chained: each byte is keyed by the scrambled byte before it, and the first by the
// last checksum byte. The checksum therefore has to exist before the body can be scrambled, and
// unscrambling must read each stored byte before overwriting it.
const korv::testing::GuestCode& guest_code_sub85_crypt();

namespace korv::game::save_testing {
namespace {

// No two neighbouring lanes start equal, so the masking pass changes nothing when no bytes are
// summed, and the checksum of nothing is this table itself.
constexpr std::array<u8, 16> kLanes = {0x3C, 0xA1, 0x5E, 0x07, 0xD2, 0x19, 0x88, 0x6B,
                                       0xF0, 0x2D, 0x94, 0x4F, 0xC6, 0x13, 0x7A, 0xE5};
constexpr u8 kMask = 0x5A;
constexpr u32 kBuffer = 0x80650000;
constexpr u32 kOut = 0x80658000;

// Byte i is added to lane i % 16, wrapping at 256. The count is signed: zero or a negative count
// adds nothing.
std::array<u8, 16> checksum(const std::vector<u8>& bytes, i32 count) {
  std::array<u8, 16> lanes = kLanes;
  for (i32 i = 0; i < count; ++i) lanes[i % 16] = u8(lanes[i % 16] + bytes[i]);
  // The pass works in place and upwards, so each lane meets its predecessor as already changed.
  // Three lanes of 0x10 become 0x10, 0x4A, 0x10: the third no longer equals the second.
  for (u32 k = 1; k < 16; ++k)
    if (lanes[k - 1] == lanes[k]) lanes[k] ^= kMask;
  return lanes;
}

// Each variant sends the eight bits to eight different places (5 is odd, so 5 * i + 2 never
// repeats modulo 8), which is what makes the step reversible. 0x01 becomes 0x80, 0x08 or 0x04
// under variants 0, 1 and 2.
u8 permute(u32 variant, u8 t) {
  u8 out = 0;
  for (u32 i = 0; i < 8; ++i) {
    const u32 to = variant == 0 ? 7 - i : variant == 1 ? (i + 3) % 8 : (5 * i + 2) % 8;
    if (t & (1u << i)) out |= u8(1u << to);
  }
  return out;
}
// The chaining byte c picks both the permutation and the key word, and only the key word's low
// byte survives the cast. With c = 0x21 (33), both remainders are 0.
u8 encrypt_byte(u8 c, u8 b) { return permute(c % 3, u8(b ^ c ^ key_word(c % kKeyCount))); }

std::vector<u8> random_bytes(u32 n, u32 seed) {
  std::mt19937 rng(seed);
  std::vector<u8> out(n);
  for (u8& b : out) b = u8(rng());
  return out;
}

struct CryptMachine : driver_testing::DriverMachine {
  explicit CryptMachine(bool lockstep) : DriverMachine(lockstep) {
    load(guest_code_sub85_crypt());
    register_unit("tulcore/baselib/crypt");
    stub(guest::memcpy, driver_testing::memcpy_effect);
    for (u32 k = 0; k < kKeyCount; ++k) set_u32(kKeys + 4 * k, key_word(k));
  }
};

TEST(SaveChecksum, SumsWholeBuffersLaneByLaneBitForBit) {
  // Counts on both sides of 8, 16 and 24 end in different partial groups; 8136 is 508 full rounds
  // of the lanes and 8 bytes over.
  const i32 counts[] = {0, -1, i32(0x80000000), 1, 5, 8, 9, 15, 16, 17, 24, 25, 100, 1000, 8136};
  const std::vector<u8> data = random_bytes(8192, 85);
  for (const i32 count : counts) {
    SCOPED_TRACE(fmt::format("count {}", count));
    CryptMachine m(true);
    m.set_bytes(kBuffer, data);
    m.fill(kOut, 17, 0xEE);
    m.call(guest::TUL_Checksum, {kBuffer, u32(count), kOut});
    const std::array<u8, 16> expected = checksum(data, count);
    EXPECT_EQ(m.bytes_at(kOut, 16), std::vector<u8>(expected.begin(), expected.end()));
    EXPECT_EQ(m.bytes_at(kOut + 16, 1), std::vector<u8>{0xEE}) << "only 16 bytes written";
    ASSERT_EQ(m.calls_to(guest::memcpy).size(), 1u);
    EXPECT_EQ(m.calls_to(guest::memcpy)[0].arg(3), kOut);
    EXPECT_EQ(m.calls_to(guest::memcpy)[0].arg(5), 16u);
    // The link register pins the call to one place in the guest code.
    EXPECT_EQ(m.calls_to(guest::memcpy)[0].lr, 0x803B2DF4u);
  }
}

TEST(SaveChecksum, MasksEachLaneEqualToTheLaneBeforeItAsChangedByThePass) {
  // Lanes 0 to 3 made equal by the sums, lanes 4 and 5 too: lane 1 is
  // masked, lane 2 then differs from it, lane 3 equals lane 2 and is masked.
  std::vector<u8> data(16, 0);
  const u8 x = 0x77;
  // The difference wraps modulo 256 and lifts lane k from its start to x: 0x77 - 0x3C = 0x3B for
  // lane 0. Lanes 6 and up get zeros and keep their starts.
  for (u32 k = 0; k < 6; ++k) data[k] = u8(x - kLanes[k]);
  CryptMachine m(true);
  m.set_bytes(kBuffer, data);
  m.call(guest::TUL_Checksum, {kBuffer, 16, kOut});
  const std::vector<u8> out = m.bytes_at(kOut, 16);
  EXPECT_EQ(out[0], x) << "lane 0 is never masked";
  EXPECT_EQ(out[1], u8(x ^ kMask));
  EXPECT_EQ(out[2], x);
  EXPECT_EQ(out[3], u8(x ^ kMask));
  EXPECT_EQ(out[4], x);
  EXPECT_EQ(out[5], u8(x ^ kMask));
}

TEST(SaveChecksum, DependsOnTheBytesNotOnWhereTheyLie) {
  const std::vector<u8> data = random_bytes(77, 7);
  CryptMachine m(true);
  // Offsets 3 and 0x1001 are both odd and differ modulo 4, so neither copy is word aligned and the
  // two are misaligned differently.
  m.set_bytes(kBuffer + 3, data);
  m.set_bytes(kBuffer + 0x1001, data);
  m.call(guest::TUL_Checksum, {kBuffer + 3, 77, kOut});
  m.call(guest::TUL_Checksum, {kBuffer + 0x1001, 77, kOut + 16});
  EXPECT_EQ(m.bytes_at(kOut, 16), m.bytes_at(kOut + 16, 16));
}

TEST(SaveScrambling, ByteStepsScrambleAndUnscrambleEveryChainingByte) {
  CryptMachine m(true);
  for (u32 c = 0; c < 256; ++c) {
    for (const u32 b : {0x00u, 0x5Cu, 0xFFu, (c * 37 + 11) & 0xFF}) {
      SCOPED_TRACE(fmt::format("chaining {:#x}, byte {:#x}", c, b));
      const u32 scrambled = m.call(guest::encryptByte, {c, b});
      EXPECT_EQ(scrambled, encrypt_byte(u8(c), u8(b)));
      const u32 plain = m.call(guest::decryptByte, {c, scrambled});
      EXPECT_EQ(plain & 0xFF, b);
      // The result is a whole register, so a caller must mask it to get the plain byte.
      EXPECT_EQ(plain >> 8, key_word(c % kKeyCount) >> 8) << "upper bits of the key word";
    }
  }
}

TEST(SaveScrambling, OnlyTheLowByteOfTheChainingByteReachesEncryption) {
  CryptMachine m(true);
  for (const u32 c : {0x1FFu, 0x12345600u, 0xFFFFFF07u}) {
    SCOPED_TRACE(fmt::format("r3 {:#x}", c));
    EXPECT_EQ(m.call(guest::encryptByte, {c, 0x3C}), m.call(guest::encryptByte, {c & 0xFF, 0x3C}));
  }
  // decryptByte takes the whole register into its result.
  const u32 low = m.call(guest::decryptByte, {0x21, 0x99});
  // Both arguments end in 0x21, so the extra upper bits show up unchanged, XORed into the result.
  EXPECT_EQ(m.call(guest::decryptByte, {0x5500021, 0x99}), low ^ 0x5500000);
}

TEST(SaveScrambling, EncryptsWholeBuffersInPlaceAndDecryptsThemBack) {
  const i32 lengths[] = {17, 18, 48, 112, 1000, 8144, 8192};
  for (const i32 n : lengths) {
    SCOPED_TRACE(fmt::format("length {}", n));
    CryptMachine m(true);
    const std::vector<u8> plain = random_bytes(u32(n), u32(n));
    m.set_bytes(kBuffer, plain);
    EXPECT_EQ(m.call(guest::TUL_Encrypt, {kBuffer, u32(n)}), 0u);
    const std::vector<u8> stored = m.bytes_at(kBuffer, u32(n));
    // The sum covers the plain bytes from 16 on; the first 16 bytes are room for the checksum and
    // do not count.
    const std::array<u8, 16> sum = checksum(std::vector<u8>(plain.begin() + 16, plain.end()), n - 16);
    EXPECT_EQ(std::vector<u8>(stored.begin(), stored.begin() + 16), std::vector<u8>(sum.begin(), sum.end()));
    u8 chain = stored[15];
    for (i32 i = 16; i < n; ++i) {
      ASSERT_EQ(stored[i], encrypt_byte(chain, plain[i])) << "byte " << i;
      chain = stored[i];
    }
    EXPECT_EQ(m.call(guest::TUL_Decrypt, {kBuffer, u32(n)}), 0u);
    // The first 16 plain bytes are lost: encryption overwrites them with the checksum, and
    // decryption leaves it there.
    std::vector<u8> expected = plain;
    std::copy(sum.begin(), sum.end(), expected.begin());
    EXPECT_EQ(m.bytes_at(kBuffer, u32(n)), expected);
  }
}

TEST(SaveScrambling, ShortBuffersCarryTheChecksumOfNothing) {
  // All 16 checksum bytes are written even for length 3 or -5, so a buffer needs room for them
  // whatever length is passed.
  for (const i32 n : {16, 3, 0, -5}) {
    SCOPED_TRACE(fmt::format("length {}", n));
    CryptMachine m(true);
    m.fill(kBuffer, 32, 0x44);
    EXPECT_EQ(m.call(guest::TUL_Encrypt, {kBuffer, u32(n)}), 0u);
    const std::array<u8, 16> empty = checksum({}, 0);
    EXPECT_EQ(m.bytes_at(kBuffer, 16), std::vector<u8>(empty.begin(), empty.end()));
    EXPECT_EQ(m.bytes_at(kBuffer + 16, 16), std::vector<u8>(16, 0x44));
    EXPECT_EQ(m.call(guest::TUL_Decrypt, {kBuffer, u32(n)}), 0u);
    m.set_u8(kBuffer + 4, u8(empty[4] + 1));
    EXPECT_EQ(m.call(guest::TUL_Decrypt, {kBuffer, u32(n)}), 0xFFFFFFFFu);
  }
}

TEST(SaveScrambling, ANullBufferIsRefusedWithoutTouchingMemory) {
  CryptMachine m(true);
  EXPECT_EQ(m.call(guest::TUL_Encrypt, {0, 100}), 0xFFFFFFFFu);
  EXPECT_EQ(m.call(guest::TUL_Decrypt, {0, 100}), 0xFFFFFFFFu);
  EXPECT_TRUE(m.calls().empty());
}

// Unscrambling is keyed by the stored byte before, so damage reaches one byte further and then the
// chain is intact again. At 199, the last byte, there is no successor to spoil.
TEST(SaveScrambling, ADamagedByteSpoilsItselfAndItsSuccessorOnly) {
  const std::vector<u8> plain = random_bytes(200, 3);
  for (const u32 at : {16u, 17u, 100u, 199u}) {
    SCOPED_TRACE(fmt::format("byte {}", at));
    CryptMachine m(true);
    m.set_bytes(kBuffer, plain);
    m.call(guest::TUL_Encrypt, {kBuffer, 200});
    const std::vector<u8> header = m.bytes_at(kBuffer, 16);
    m.set_u8(kBuffer + at, u8(m.u8_at(kBuffer + at) ^ 0x10));
    EXPECT_EQ(m.call(guest::TUL_Decrypt, {kBuffer, 200}), 0xFFFFFFFFu);
    // A mismatch is reported only after the body has been unscrambled in place; the buffer is not
    // put back.
    const std::vector<u8> out = m.bytes_at(kBuffer, 200);
    EXPECT_EQ(std::vector<u8>(out.begin(), out.begin() + 16), header) << "the checksum stays";
    for (u32 i = 16; i < 200; ++i) {
      if (i == at || i == at + 1) {
        EXPECT_NE(out[i], plain[i]) << i;
      } else {
        EXPECT_EQ(out[i], plain[i]) << i;
      }
    }
  }
}

// The chain starts anew from each buffer's own checksum, so nothing carries over from the first
// call to the second.
TEST(SaveScrambling, EqualBuffersScrambleAlike) {
  const std::vector<u8> plain = random_bytes(300, 9);
  CryptMachine m(true);
  m.set_bytes(kBuffer, plain);
  m.set_bytes(kBuffer + 0x1000, plain);
  m.call(guest::TUL_Encrypt, {kBuffer, 300});
  m.call(guest::TUL_Encrypt, {kBuffer + 0x1000, 300});
  EXPECT_EQ(m.bytes_at(kBuffer, 300), m.bytes_at(kBuffer + 0x1000, 300));
}

}  // namespace
}  // namespace korv::game::save_testing
