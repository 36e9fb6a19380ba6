// A first look at the save-data protection's ports against guest code of
// the guest's form with constants of its own, which the ports take from the
// code: every function in lockstep, and a buffer that scrambles and
// unscrambles back.
#include <gtest/gtest.h>

#include <vector>

#include <fmt/format.h>

#include "game/testing/callee_saved.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/guest_code.h"

// Checks the checksum, the byte steps and the whole-buffer functions against guest code, then
// sends a buffer through both directions. Each Bench loads just the guest code a test names but
// registers the ports of the whole unit, so a function without loaded code runs as its port.
// Encryption writes a checksum of the payload into the first 16 bytes and chains each byte on the
// scrambled one before it; decryption undoes the chain and compares the checksum. Both directions
// read the same seven key words in guest memory.
const korv::testing::GuestCode& guest_code_crypt_smoke_checksum();
const korv::testing::GuestCode& guest_code_crypt_smoke_encrypt_byte();
const korv::testing::GuestCode& guest_code_crypt_smoke_decrypt_byte();
const korv::testing::GuestCode& guest_code_crypt_smoke_encrypt();
const korv::testing::GuestCode& guest_code_crypt_smoke_decrypt();

namespace korv::game::crypt_smoke_test {
namespace {

constexpr u32 kMemcpy = 0x800031F4;
constexpr u32 kChecksum = 0x803B2B20;
constexpr u32 kEncryptByte = 0x803B2E04;
constexpr u32 kEncrypt = 0x803B2FA0;
constexpr u32 kDecryptByte = 0x803B302C;
constexpr u32 kDecrypt = 0x803B31CC;
constexpr u32 kKeys = 0x80430BD0;
constexpr u32 kBuffer = 0x80480000;
constexpr u32 kDigest = 0x80481000;

void guest_memcpy(rt::Cpu& cpu) {
  // r3 stays at the destination, which is memcpy's result.
  for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, rt::read8(cpu, cpu.regs.gpr[4] + i));
}

void set_keys(rt::Cpu& cpu) {
  // The products wrap at 32 bits and give seven different words; the second is 0x3C6EF372.
  for (u32 k = 0; k < 7; ++k) rt::write32(cpu, kKeys + 4 * k, 0x9E3779B9u * (k + 1));
}

std::vector<u8> pattern(u32 n) {
  std::vector<u8> bytes(n);
  for (u32 i = 0; i < n; ++i) bytes[i] = u8(i * 37 + (i >> 3));
  return bytes;
}

struct Bench {
  testing::LockstepBench bench;
  explicit Bench(std::initializer_list<const korv::testing::GuestCode*> codes) {
    for (const auto* code : codes) bench.load(*code);
    bench.register_port(kMemcpy, guest_memcpy, rt::return_kind::r3);
    bench.register_unit("tulcore/baselib/crypt");
    set_keys(bench.cpu());
  }
  void expect_clean(u32 addr) {
    const testing::CheckResult result = bench.check(addr);
    // A check that compared nothing would have no mismatches either and must not pass.
    EXPECT_GE(result.checks, 1u);
    EXPECT_TRUE(result.mismatches.empty()) << result.mismatches.front();
  }
};

TEST(CryptSmoke, TheByteStepsMatchTheirGuestCode) {
  Bench b{&::guest_code_crypt_smoke_encrypt_byte(), &::guest_code_crypt_smoke_decrypt_byte()};
  rt::Regs& r = b.bench.cpu().regs;
  // 0, 1 and 2 pick the three permutations, 7 goes back to the first key word, and 0x1FF and
  // 0x12345605 have high bits that must not affect the choice, which rests on 0xFF and 5.
  for (const u32 c : {0x00u, 0x01u, 0x02u, 0x07u, 0x15u, 0xFFu, 0x1FFu, 0x12345605u}) {
    for (const u32 byte : {0x00u, 0x01u, 0x80u, 0xA5u, 0xFFu, 0xABCDEF12u}) {
      SCOPED_TRACE(fmt::format("{:#x} {:#x}", c, byte));
      r.gpr[3] = c;
      r.gpr[4] = byte;
      b.expect_clean(kEncryptByte);
      // Both registers are set again because the check before left its result in r3.
      r.gpr[3] = c;
      r.gpr[4] = byte;
      b.expect_clean(kDecryptByte);
    }
  }
}

TEST(CryptSmoke, ChecksumAndBuffersMatchTheirGuestCode) {
  for (const u32 n : {0u, 1u, 8u, 9u, 16u, 17u, 24u, 100u}) {
    SCOPED_TRACE(n);
    Bench b{&::guest_code_crypt_smoke_checksum(), &::guest_code_crypt_smoke_encrypt_byte(),
            &::guest_code_crypt_smoke_encrypt()};
    rt::Cpu& cpu = b.bench.cpu();
    const std::vector<u8> bytes(n == 16 ? std::vector<u8>(16, 7) : pattern(n));
    for (u32 i = 0; i < n; ++i) rt::write8(cpu, kBuffer + i, bytes[i]);
    cpu.regs.gpr[3] = kBuffer;
    cpu.regs.gpr[4] = n;
    cpu.regs.gpr[5] = kDigest;
    b.expect_clean(kChecksum);
    cpu.regs.gpr[3] = kBuffer;
    // The length counts the 16-byte checksum ahead of the payload, so n = 0 gives a header with
    // nothing to scramble.
    cpu.regs.gpr[4] = n + 16;
    b.expect_clean(kEncrypt);
  }
}

TEST(CryptSmoke, ABufferUnscramblesBackAndADamagedOneFails) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged);
    Bench b{&::guest_code_crypt_smoke_checksum(), &::guest_code_crypt_smoke_encrypt_byte(),
            &::guest_code_crypt_smoke_decrypt_byte(), &::guest_code_crypt_smoke_decrypt()};
    rt::Cpu& cpu = b.bench.cpu();
    const std::vector<u8> plain = pattern(200);
    for (u32 i = 0; i < plain.size(); ++i) rt::write8(cpu, kBuffer + i, plain[i]);
    cpu.regs.gpr[3] = kBuffer;
    cpu.regs.gpr[4] = 200;
    testing::call_keeping_callee_saved(cpu, kEncrypt, testing::kReturnAddress);  // the port: its guest code is not loaded here
    ASSERT_EQ(cpu.regs.gpr[3], 0u);
    EXPECT_NE(rt::read8(cpu, kBuffer + 100), plain[100]);
    if (damaged) rt::write8(cpu, kBuffer + 150, u8(rt::read8(cpu, kBuffer + 150) ^ 0x10));
    cpu.regs.gpr[3] = kBuffer;
    cpu.regs.gpr[4] = 200;
    b.expect_clean(kDecrypt);
    EXPECT_EQ(cpu.regs.gpr[3], damaged ? u32(-1) : 0u);
    // Bytes 0 to 15 hold the checksum since the encryption and no longer match the plain pattern.
    for (u32 i = 16; i < 200; ++i) {
      // The flipped bit at 150 spoils byte 150 itself and byte 151, which is unscrambled with 150
      // as its previous byte; 152 depends on the stored 151, which is intact.
      if (!damaged || (i != 150 && i != 151)) {
        EXPECT_EQ(rt::read8(cpu, kBuffer + i), plain[i]) << i;
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::crypt_smoke_test
