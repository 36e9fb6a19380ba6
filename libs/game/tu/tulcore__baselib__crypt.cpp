// The save data's protection: a 16-lane byte checksum, and a chained byte
// scrambling through a key table and bit permutations, applied in place.
#include "game/port.h"
#include "game/shared/guest_calls.h"
#include "game/shared/scramble_constants.h"

namespace korv::game::tu::u_tulcore_baselib_crypt {
namespace {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 TUL_Checksum = 0x803B2B20;
constexpr u32 encryptByte = 0x803B2E04;
constexpr u32 TUL_Encrypt = 0x803B2FA0;
constexpr u32 decryptByte = 0x803B302C;
constexpr u32 TUL_Decrypt = 0x803B31CC;
constexpr u32 keys = 0x80430BD0;
}  // namespace at

// TUL_Checksum's blocks.
namespace checksum {
constexpr u32 kEntry = 0x803B2B20;       // frame, initial lanes, count test
constexpr u32 kAboveEight = 0x803B2BBC;  // count above 8?
constexpr u32 kPasses = 0x803B2BC8;      // passes of eight bytes into CTR
constexpr u32 kPass = 0x803B2BE0;        // one pass of eight bytes
constexpr u32 kTailCount = 0x803B2D08;   // the bytes left into CTR
constexpr u32 kTail = 0x803B2D1C;        // one byte
constexpr u32 kNeighbours = 0x803B2D48;  // neighbour pass set-up
constexpr u32 kComparesPerPass = 5;
// The five comparisons of a neighbour pass, each followed by its mask block.
constexpr u32 kCompare[5] = {0x803B2D54, 0x803B2D6C, 0x803B2D84, 0x803B2DA0, 0x803B2DBC};
constexpr u32 kMask[5] = {0x803B2D64, 0x803B2D7C, 0x803B2D98, 0x803B2DB4, 0x803B2DD0};
constexpr u32 kPassEnd = 0x803B2DD8;
constexpr u32 kCopy = 0x803B2DE4;
constexpr u32 kReturn = 0x803B2DF4;  // also memcpy's return address
constexpr u32 kFrame = 40;
constexpr u32 kLanes = 24;  // lane k at r1 + 24 + k
constexpr u32 kNeighbourPasses = 3;
constexpr crypt::ChecksumCode kCode{"TUL_Checksum", kEntry, kAboveEight, kLanes, kMask[0], kCompare[1]};

// Which of a pass's five comparisons (or mask blocks) pc is, and the block
// that follows comparison j.
constexpr u32 comparison(const u32 (&blocks)[kComparesPerPass], u32 pc) {
  u32 j = 0;
  while (blocks[j] != pc) ++j;
  return j;
}
constexpr u32 after(u32 j) { return j + 1 < kComparesPerPass ? kCompare[j + 1] : kPassEnd; }
}  // namespace checksum

// The two byte steps of the scrambling.
constexpr crypt::ByteFunction kScramble{"encryptByte", at::encryptByte, at::TUL_Encrypt, at::keys,
                                        crypt::ByteStep::scramble};
constexpr crypt::ByteFunction kUnscramble{"decryptByte", at::decryptByte, at::TUL_Decrypt, at::keys,
                                          crypt::ByteStep::unscramble};

// The scrambled area of a buffer begins after its 16-byte checksum.
constexpr u32 kDigestBytes = 16;

const crypt::ChecksumSeeds& checksum_seeds(Cpu& cpu) {
  static crypt::ChecksumSeeds seeds;
  if (seeds.cpu_serial != cpu.serial) [[unlikely]]
    crypt::learn_checksum_seeds(cpu, checksum::kCode, seeds);
  return seeds;
}

template <const crypt::ByteFunction& Function>
const crypt::ByteMaps& byte_maps(Cpu& cpu) {
  static crypt::ByteMaps maps;
  if (maps.cpu_serial != cpu.serial) [[unlikely]]
    crypt::learn_byte_maps(cpu, Function, maps);
  return maps;
}

// lane[i mod 16] += the data byte, i in r8.
void add_byte(Cpu& cpu, u32 lanes, u32 data) {
  rt::Regs& r = cpu.regs;
  const u32 byte = rt::read8(cpu, data);
  const u32 lane = lanes + (r.gpr[8] % 16);
  rt::write8(cpu, lane, u8(rt::read8(cpu, lane) + byte));
  ++r.gpr[8];
}

// r3 data, r4 byte count (signed), r5 the 16-byte output.
void TUL_Checksum(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = checksum::kEntry;
  for (;;) {
    switch (pc) {
      case checksum::kEntry: {
        enter_frame(cpu, checksum::kFrame);
        const crypt::ChecksumSeeds& seeds = checksum_seeds(cpu);
        for (u32 k = 0; k < 16; ++k) rt::write8(cpu, r.gpr[1] + checksum::kLanes + k, seeds.lanes[k]);
        r.gpr[6] = r.gpr[1] + checksum::kLanes;
        r.gpr[8] = 0;
        pc = i32(r.gpr[4]) > 0 ? checksum::kAboveEight : checksum::kNeighbours;
        break;
      }
      case checksum::kAboveEight: pc = i32(r.gpr[4]) > 8 ? checksum::kPasses : checksum::kTailCount; break;
      case checksum::kPasses:
        r.ctr = (r.gpr[4] - 1) >> 3;
        pc = checksum::kPass;
        break;
      case checksum::kPass:
        for (u32 j = 0; j < 8; ++j) add_byte(cpu, r.gpr[6], r.gpr[3] + j);
        r.gpr[3] += 8;
        pc = --r.ctr != 0 ? checksum::kPass : checksum::kTailCount;
        break;
      case checksum::kTailCount:
        r.ctr = r.gpr[4] - r.gpr[8];
        pc = checksum::kTail;
        break;
      case checksum::kTail:
        add_byte(cpu, r.gpr[6], r.gpr[3]);
        ++r.gpr[3];
        pc = --r.ctr != 0 ? checksum::kTail : checksum::kNeighbours;
        break;
      case checksum::kNeighbours:
        r.ctr = checksum::kNeighbourPasses;
        r.gpr[7] = r.gpr[6] + 1;
        r.gpr[4] = 1;
        pc = checksum::kCompare[0];
        break;
      case checksum::kCompare[0]:
      case checksum::kCompare[1]:
      case checksum::kCompare[2]:
      case checksum::kCompare[3]:
      case checksum::kCompare[4]: {
        // Lane k against lane k - 1 as this pass has left it.
        const u32 j = checksum::comparison(checksum::kCompare, pc);
        const u32 lane = r.gpr[7] + j;
        pc = rt::read8(cpu, lane - 1) == rt::read8(cpu, lane) ? checksum::kMask[j] : checksum::after(j);
        break;
      }
      case checksum::kMask[0]:
      case checksum::kMask[1]:
      case checksum::kMask[2]:
      case checksum::kMask[3]:
      case checksum::kMask[4]: {
        const u32 j = checksum::comparison(checksum::kMask, pc);
        const u32 lane = r.gpr[7] + j;
        rt::write8(cpu, lane, u8(rt::read8(cpu, lane) ^ checksum_seeds(cpu).mask));
        pc = checksum::after(j);
        break;
      }
      case checksum::kPassEnd:
        r.gpr[7] += checksum::kComparesPerPass;
        r.gpr[4] += checksum::kComparesPerPass;
        pc = --r.ctr != 0 ? checksum::kCompare[0] : checksum::kCopy;
        break;
      case checksum::kCopy:
        set_args(cpu, {r.gpr[5], r.gpr[1] + checksum::kLanes, 16});
        rt::call_guest(cpu, at::memcpy, checksum::kReturn);
        pc = checksum::kReturn;
        break;
      case checksum::kReturn:
        leave_frame(cpu, checksum::kFrame);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("TUL_Checksum", pc);
    }
  }
}

// r3 = the scrambled byte of plain byte r4 under chaining byte r3 (its low
// byte only).
void encryptByte(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const crypt::ByteMaps& maps = byte_maps<kScramble>(cpu);
  const u32 c = r.gpr[3] & 0xFF;
  const u32 key = rt::read32(cpu, at::keys + 4 * (c % maps.key_words));
  r.gpr[3] = maps.maps[c % maps.variants][(r.gpr[4] ^ c ^ key) & 0xFF];
}

// Checksums bytes 16 .. n - 1 of buffer r3 (n = r4) into bytes 0 .. 15 and
// scrambles them in place, each under the scrambled byte before it; r3 = 0,
// or -1 for no buffer.
void TUL_Encrypt(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3];
  const i32 n = i32(r.gpr[4]);
  if (p == 0) {
    r.gpr[3] = u32(-1);
    return;
  }
  call_from<kBody, at::TUL_Checksum>(cpu, {p + kDigestBytes, u32(n) - kDigestBytes, p});
  for (i32 i = kDigestBytes; i < n; ++i) {
    const u32 chain = rt::read8(cpu, p + u32(i) - 1);
    const u32 plain = rt::read8(cpu, p + u32(i));
    rt::write8(cpu, p + u32(i), u8(call_from<kBody, at::encryptByte>(cpu, {chain, plain})));
  }
  r.gpr[3] = 0;
}

// r3 = the plain byte of scrambled byte r4 under chaining byte r3 (low
// byte), in a word whose upper bits are r3's and the key word's.
void decryptByte(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const crypt::ByteMaps& maps = byte_maps<kUnscramble>(cpu);
  const u32 c = r.gpr[3] & 0xFF;
  const u32 plain = maps.maps[c % maps.variants][r.gpr[4] & 0xFF];
  r.gpr[3] = plain ^ r.gpr[3] ^ rt::read32(cpu, at::keys + 4 * (c % maps.key_words));
}

// Unscrambles bytes 16 .. n - 1 of buffer r3 (n = r4) in place and checks
// them against the checksum in bytes 0 .. 15; r3 = 0 when it matches, -1 on
// a mismatch or for no buffer (the buffer then stays unscrambled).
void TUL_Decrypt(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3];
  const i32 n = i32(r.gpr[4]);
  if (p == 0) {
    r.gpr[3] = u32(-1);
    return;
  }
  const u32 digest = r.gpr[1] + 16;
  u32 chain = rt::read8(cpu, p + kDigestBytes - 1);
  for (i32 i = kDigestBytes; i < n; ++i) {
    const u32 scrambled = rt::read8(cpu, p + u32(i));
    rt::write8(cpu, p + u32(i), u8(call_from<kBody, at::decryptByte>(cpu, {chain, scrambled})));
    chain = scrambled;
  }
  call_from<kBody, at::TUL_Checksum>(cpu, {p + kDigestBytes, u32(n) - kDigestBytes, digest});
  for (u32 j = 0; j < kDigestBytes; ++j) {
    if (rt::read8(cpu, digest + j) != rt::read8(cpu, p + j)) {
      r.gpr[3] = u32(-1);
      return;
    }
  }
  r.gpr[3] = 0;
}

constexpr Port kPorts[] = {
    {at::TUL_Checksum, TUL_Checksum, rt::return_kind::none}, {at::encryptByte, encryptByte, rt::return_kind::r3},
    {at::TUL_Encrypt, TUL_Encrypt, rt::return_kind::r3},     {at::decryptByte, decryptByte, rt::return_kind::r3},
    {at::TUL_Decrypt, TUL_Decrypt, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_crypt
