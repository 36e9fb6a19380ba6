// The card check: the checksum rule of the system blocks, the header check
// with its serial sequence, the choice of the current directory and
// allocation-table copies, the mount's verification, and the public check
// and repair that walks every file's chain. By the ports alone and in
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

// Channel 0's identity bytes. They include 0xFF, so adding a nonzero step byte to it wraps.
constexpr std::array<u8, 12> kFlash = {0x3C, 0x91, 0x07, 0xE2, 0x55, 0xA0, 0x18, 0xFF, 0x00, 0x6D, 0xB4, 0x29};

// Builds a header that VerifyID accepts for the given serial. With format_time 0 the serial can
// equal the flash bytes: the state starts at 0, the increment is below 2^K, and so the shift
// brings each step back to 0.
std::vector<u8> header_image(const std::array<u8, 12>& serial, u64 format_time = 0) {
  std::vector<u8> h(0x2000, 0xFF);
  for (u32 i = 0; i < 12; ++i) h[i] = serial[i];
  // The time is stored with its high byte first: i = 0 shifts by 56 and i = 7 by 0.
  for (u32 i = 0; i < 8; ++i) h[0x0C + i] = u8(format_time >> (56 - 8 * i));
  for (u32 i = 0x14; i < 0x20; ++i) h[i] = 0;
  set_be16(h, 0x20, 0);
  set_be16(h, 0x22, 4);
  set_be16(h, 0x24, 1);
  // The checksum covers the fields set above, so it has to be taken after them. Its own two
  // halfwords at 0x1FC and 0x1FE lie outside the summed range.
  const std::array<u16, 2> s = checksums(h, 0, 0x1FC);
  set_be16(h, 0x1FC, s[0]);
  set_be16(h, 0x1FE, s[1]);
  return h;
}

// A card machine with matching header and flash identity, so a test changes only the part it is
// about.
struct CheckMachine : CardMachine {
  explicit CheckMachine(bool lockstep) : CardMachine(lockstep, {"vessark/card/CARDCheck"}) {
    // The guest's 64-bit shift helper: the value comes in r3 (high word) and r4 (low word), the
    // count in r5, and the result goes back in the same pair. The shift is done on a signed value,
    // so the sign bit is carried down.
    stub(guest::__shr2i, [](rt::Cpu& c) {
      const i64 v = i64(u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(u64(v) >> 32);
      c.regs.gpr[4] = u32(v);
    });
    set_bytes(kSram, {kFlash.begin(), kFlash.end()});
    // Channel 1's identity follows 12 bytes after channel 0's, the same spacing that VerifyID
    // uses.
    set_bytes(kSram + 12, std::vector<u8>(12, 0x5A));
    put_block(kHeader, header_image(kFlash));
  }
};

// ---- __CARDCheckSum ---------------------------------------------------------------------

TEST(CardCheckSum, SumsHalfwordsAndTheirComplementsWithFFFFStoredAsZero) {
  constexpr u32 kData = 0x80640000, kSum = 0x80641000, kInv = 0x80641002;
  struct Case {
    const char* what;
    std::vector<u8> data;
    // Held as the raw register value; u32(-3) reaches the function as a signed -3.
    u32 length;
    u16 sum, inv;
  };
  // In the odd-length row 5 + 7 gives 0x000C, and the complements 0xFFFA + 0xFFF8 give 0x1FFF2,
  // cut to 0xFFF2. The byte 0x99 takes no part.
  const Case cases[] = {
      {"two halfwords", {0x12, 0x34, 0x80, 0x01}, 4, 0x9235, 0x6DC9},
      {"a sum of 0xFFFF is stored as 0", {0xFF, 0xFF}, 2, 0x0000, 0x0000},
      {"complements summing to 0xFFFF are stored as 0", {0x00, 0x00}, 2, 0x0000, 0x0000},
      {"an odd length leaves the last byte out", {0x00, 0x05, 0x00, 0x07, 0x99}, 5, 0x000C, 0xFFF2},
      {"length 1 sums nothing", {0x12, 0x34}, 1, 0, 0},
      {"length 0 sums nothing", {0x12, 0x34}, 0, 0, 0},
      {"a negative length sums nothing", {0x12, 0x34}, u32(-3), 0, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CheckMachine m(way.lockstep);
      m.set_bytes(kData, c.data);
      // Both results start out as junk, so the rows that sum nothing also show that the function
      // clears them.
      m.set_u16(kSum, 0xAAAA);
      m.set_u16(kInv, 0xBBBB);
      m.call(guest::__CARDCheckSum, {kData, c.length, kSum, kInv});
      EXPECT_EQ(m.u16_at(kSum), c.sum);
      EXPECT_EQ(m.u16_at(kInv), c.inv);
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

// Each pass reads both halfwords back from memory, so results inside the
// summed range take part in the sum.
TEST(CardCheckSum, ReadsItsResultsBackFromMemoryOnEveryPass) {
  // The results overlay the second and third halfwords. After clearing, pass 1 adds 1 and leaves
  // 0x0001 and 0xFFFE; pass 2 reads that 0x0001 and leaves 0x0002 and 0xFFFC; pass 3 reads 0xFFFC
  // and ends with 0xFFFE and 0xFFFF, the latter stored as 0.
  constexpr u32 kData = 0x80640000;
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CheckMachine m(way.lockstep);
    m.set_bytes(kData, {0x00, 0x01, 0x00, 0x02, 0x00, 0x03});
    m.call(guest::__CARDCheckSum, {kData, 6, kData + 2, kData + 4});
    EXPECT_EQ(m.bytes_at(kData, 6), (std::vector<u8>{0x00, 0x01, 0xFF, 0xFE, 0x00, 0x00}));
  }
}

TEST(CardCheckSum, SealsAWholeDirectoryBlockAsTheRuleSays) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CheckMachine m(way.lockstep);
    std::vector<u8> dir = formatted_dir(7);
    // The pattern stops short of 0x1FFC, where the results go. It makes the block's earlier
    // checksums stale, so the call has to produce new ones.
    for (u32 i = 0; i < 0x1FFC; i += 3) dir[i] = u8(i * 37);
    m.put_block(kDir0, dir);
    m.call(guest::__CARDCheckSum, {kDir0, 0x1FFC, kDir0 + 0x1FFC, kDir0 + 0x1FFE});
    const std::array<u16, 2> s = checksums(dir, 0, 0x1FFC);
    EXPECT_EQ(m.u16_at(kDir0 + 0x1FFC), s[0]);
    EXPECT_EQ(m.u16_at(kDir0 + 0x1FFE), s[1]);
  }
}

// ---- VerifyID -----------------------------------------------------------------------------

TEST(CardVerifyID, ChecksTheHeaderFieldsChecksumsEncodingAndSerial) {
  struct Case {
    const char* what;
    void (*change)(std::vector<u8>& header);
    u32 encoding;  // OSGetFontEncode's answer
    i32 result;
    // A full pass makes 2 × 12 = 24 steps. A mismatch is found after the first step of its byte,
    // so byte 5 stops at 2 × 5 + 1 = 11 and byte 11 at 23.
    u32 shifts;  // __shr2i calls made
  };
  // A changed serial byte lies inside the summed range. Without new checksums the header would
  // fail the checksum test and the serial test would not be reached.
  const auto reseal = [](std::vector<u8>& h) {
    const std::array<u16, 2> s = checksums(h, 0, 0x1FC);
    set_be16(h, 0x1FC, s[0]);
    set_be16(h, 0x1FE, s[1]);
  };
  // The rows hold plain function pointers, which only lambdas without captures convert to. A
  // static variable can be used in them without a capture.
  static auto reseal_fn = reseal;
  const Case cases[] = {
      {"a sound header", [](std::vector<u8>&) {}, 1, 0, 24},
      {"only the encoding's low 16 bits count", [](std::vector<u8>&) {}, 0xABCD0001, 0, 24},
      {"a device id", [](std::vector<u8>& h) { set_be16(h, 0x20, 1), reseal_fn(h); }, 1, -6, 0},
      {"another size", [](std::vector<u8>& h) { set_be16(h, 0x22, 8), reseal_fn(h); }, 1, -6, 0},
      {"a wrong checksum", [](std::vector<u8>& h) { h[0x1FC] ^= 1; }, 1, -6, 0},
      {"a wrong inverse checksum", [](std::vector<u8>& h) { h[0x1FF] ^= 0x80; }, 1, -6, 0},
      {"another encoding", [](std::vector<u8>&) {}, 2, -13, 0},
      {"serial byte 5 differs", [](std::vector<u8>& h) { h[5] ^= 0x10, reseal_fn(h); }, 1, -6, 11},
      {"serial byte 11 differs", [](std::vector<u8>& h) { h[11] += 1, reseal_fn(h); }, 1, -6, 23},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CheckMachine m(way.lockstep);
      std::vector<u8> h = header_image(kFlash);
      c.change(h);
      m.put_block(kHeader, h);
      m.stub_result(guest::OSGetFontEncode, c.encoding);
      EXPECT_EQ(i32(m.call(guest::VerifyID, {m.block()})), c.result);
      EXPECT_EQ(m.calls_to(guest::__shr2i).size(), c.shifts);
      // Any step made means the SRAM was locked, so one lock and one unlock are expected, on a
      // mismatch as well.
      const bool serial_test = c.shifts > 0;
      EXPECT_EQ(m.calls_to(guest::__OSLockSramEx).size(), serial_test ? 1u : 0u);
      const std::vector<StubCall> unlocks = m.calls_to(guest::__OSUnlockSramEx);
      ASSERT_EQ(unlocks.size(), serial_test ? 1u : 0u);
      if (serial_test) {
        // arg takes the register number, so arg(3) is the first argument.
        EXPECT_EQ(unlocks[0].arg(3), 0u);
      }
      // A -6 without serial steps comes from the header fields or checksums, which are tested
      // before the encoding is asked for.
      EXPECT_EQ(m.calls_to(guest::OSGetFontEncode).size(), c.result == -6 && !serial_test ? 0u : 1u);
      EXPECT_EQ(m.block_bytes(kHeader), h) << "the check writes nothing";
    }
  }
}

TEST(CardVerifyID, ChannelOneUsesItsOwnFlashIdentity) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CheckMachine m(way.lockstep);
    // Both channels' blocks use the same header here, so only the flash identity can make their
    // results differ.
    m.set_block_u32(cb::system_area, kSystemArea, 1);
    m.set_block_u16(cb::size_mbits, 4, 1);
    std::array<u8, 12> other;
    other.fill(0x5A);
    m.put_block(kHeader, header_image(other));
    EXPECT_EQ(m.call(guest::VerifyID, {m.block(1)}), 0u);
    EXPECT_EQ(i32(m.call(guest::VerifyID, {m.block(0)})), -6);
  }
}

// With __shr2i answering from a script, the serial test depends only on the
// answers: byte i is the flash byte plus the low byte of the first step's
// answer. The arguments show the sequence: state × M + C each time, the
// second answer of each byte masked to a few low bits with the high word 0.
TEST(CardVerifyID, TheSerialSequenceStepsEachStateTwicePerByte) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    CheckMachine m(way.lockstep);
    std::vector<u64> answers;
    // Even answers belong to the first step of a byte, odd ones to the second. The odd ones carry
    // a high word that has to be gone before the next step, or the arguments would leave the
    // expected line.
    for (u32 j = 0; j < 24; ++j) answers.push_back(j % 2 == 0 ? j + 1 : 0xFEDCBA9800000000ull | (j + 1));
    // The index wraps after 24 answers, the steps of one full check, so a repeated run sees the
    // same script.
    m.stub(guest::__shr2i, [&answers, n = u32(0)](rt::Cpu& c) mutable {
      const u64 a = answers[n++ % 24];
      c.regs.gpr[3] = u32(a >> 32);
      c.regs.gpr[4] = u32(a);
    });
    std::array<u8, 12> serial;
    // Byte 0 becomes 0x3C + 1 = 0x3D; byte 7 becomes 0xFF + 15, which wraps to 0x0E.
    for (u32 i = 0; i < 12; ++i) serial[i] = u8(kFlash[i] + u8(answers[2 * i]));
    m.put_block(kHeader, header_image(serial));
    EXPECT_EQ(m.call(guest::VerifyID, {m.block()}), 0u);
    const std::vector<StubCall> calls = m.calls_to(guest::__shr2i);
    ASSERT_EQ(calls.size(), 24u);
    const auto arg = [&](u32 j) { return u64(calls[j].arg(3)) << 32 | calls[j].arg(4); };
    const u32 k = calls[0].arg(5);
    EXPECT_LT(k, 32u);
    // With state 0 the product vanishes and the first argument is the bare increment.
    const u64 c = arg(0);  // the state starts at format_time 0
    EXPECT_LT(c, u64(1) << k) << "the increment is below 2^K";
    const u64 mult = arg(1) - c;  // from the answer 1
    // Step j starts from the low word of answer j - 1, which is j itself, so its argument must be
    // j × M + C. This holds for even j only if the mask kept the low bits and cleared the high
    // word.
    for (u32 j = 1; j < 24; ++j) {
      EXPECT_EQ(calls[j].arg(5), k);
      EXPECT_EQ(arg(j), u64(j) * mult + c) << "argument of step " << j;
    }
  }
}

// ---- VerifyDir and VerifyFAT --------------------------------------------------------------

struct ChoiceCase {
  const char* what;
  i16 counter0, counter1;
  bool damage0, damage1;
  // Copies are counted from 1 here so that 0 can stand for no current copy.
  u32 current_before;  // 0, or which copy (1 or 2)
  i32 errors;
  // The index written through the output pointer, counted from 0. With damage it names the damaged
  // copy, the second if both are.
  i32 current;
  u32 current_after;  // 0, or which copy
  bool copied;        // the current copy received the other's bytes
};

// Counters compare as signed 16-bit values, so 0x8000 is -32768 and lies below 0x7FFF. In the
// damage rows the current word ends at 0 even though it named a copy before the call.
const ChoiceCase kChoices[] = {
    {"equal counters choose copy 1", 1, 1, false, false, 0, 0, 1, 2, true},
    {"the smaller counter is current", 3, 5, false, false, 0, 0, 0, 1, true},
    {"0x8000 is smaller than 0x7FFF", 0x7FFF, i16(0x8000), false, false, 0, 0, 1, 2, true},
    {"a chosen copy stays and nothing is copied", 9, 2, false, false, 1, 0, 0, 1, false},
    {"a chosen copy 1 stays", 2, 9, false, false, 2, 0, 1, 2, false},
    {"copy 0 damaged", 1, 1, true, false, 1, 1, 0, 0, false},
    {"copy 1 damaged", 1, 1, false, true, 2, 1, 1, 0, false},
    {"both damaged", 1, 1, true, true, 1, 2, 1, 0, false},
};

// Runs one row against either table. The two functions share the choice rules, so only the
// addresses, the builder and the seal differ.
void expect_choice(const ChoiceCase& c, bool fat, const Way& way) {
  CheckMachine m(way.lockstep);
  const u32 copy[2] = {fat ? kFat0 : kDir0, fat ? kFat1 : kDir1};
  const u32 field = fat ? cb::current_fat : cb::current_dir;
  const u32 fn = fat ? guest::VerifyFAT : guest::VerifyDir;
  std::vector<u8> blocks[2];
  for (u32 i = 0; i < 2; ++i) {
    blocks[i] = fat ? formatted_fat(i == 0 ? c.counter0 : c.counter1) : formatted_dir(i == 0 ? c.counter0 : c.counter1);
    // In an allocation table these offsets fall in entry 128, past the 64 blocks of this card, so
    // the free count stays right.
    blocks[i][0x100 + i] = u8(0xC0 + i);  // contents that tell the copies apart
    if (fat)
      seal_fat(blocks[i]);
    else
      seal_dir(blocks[i]);
    // The flip comes after sealing, so the stored checksums no longer fit the contents.
    if ((i == 0 && c.damage0) || (i == 1 && c.damage1)) blocks[i][0x180] ^= 0x40;
    m.put_block(copy[i], blocks[i]);
  }
  m.set_block_u32(field, c.current_before == 0 ? 0 : copy[c.current_before - 1]);
  constexpr u32 kOut = 0x80650000;
  m.set_u32(kOut, 0x77777777);
  EXPECT_EQ(i32(m.call(fn, {m.block(), kOut})), c.errors);
  EXPECT_EQ(i32(m.u32_at(kOut)), c.current);
  EXPECT_EQ(m.block_u32(field), c.current_after == 0 ? 0 : copy[c.current_after - 1]);
  // Used as an index only in the rows that copy, and those name a current copy.
  const u32 chosen = c.current_after == 0 ? 0 : c.current_after - 1;
  if (c.copied) {
    EXPECT_EQ(m.block_bytes(copy[chosen]), blocks[1 - chosen]);
    ASSERT_EQ(m.calls_to(guest::memcpy).size(), 1u);
    EXPECT_EQ(m.calls_to(guest::memcpy)[0].arg(3), copy[chosen]);
    EXPECT_EQ(m.calls_to(guest::memcpy)[0].arg(4), copy[1 - chosen]);
    EXPECT_EQ(m.calls_to(guest::memcpy)[0].arg(5), 0x2000u);
  } else {
    EXPECT_TRUE(m.calls_to(guest::memcpy).empty());
    EXPECT_EQ(m.block_bytes(copy[0]), blocks[0]);
    EXPECT_EQ(m.block_bytes(copy[1]), blocks[1]);
  }
  // No output word: nothing stored there.
  m.forget_calls();
  // The first call wrote the word, so the marker is put back before the call with a null output
  // pointer.
  m.set_u32(kOut, 0x77777777);
  m.call(fn, {m.block(), 0});
  EXPECT_EQ(m.u32_at(kOut), 0x77777777u);
}

TEST(CardVerifyDir, ChoosesTheCopyWithTheSmallerCounterAndCountsDamagedOnes) {
  for (const ChoiceCase& c : kChoices) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      expect_choice(c, false, way);
    }
  }
}

TEST(CardVerifyFAT, ChoosesTheCopyWithTheSmallerCounterAndCountsDamagedOnes) {
  for (const ChoiceCase& c : kChoices) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      expect_choice(c, true, way);
    }
  }
}

TEST(CardVerifyFAT, AFreeCountThatDisagreesWithTheEntriesIsDamage) {
  // A row gives a free count and the used blocks; the table is sealed with them, so only the count
  // can be at fault.
  struct Case {
    const char* what;
    u16 free_blocks;
    std::vector<u16> used;
    u32 card_blocks;
    i32 errors;
  };
  const Case cases[] = {
      {"59 free on a fresh card, block 4's word (0) not counted", 59, {}, 64, 0},
      {"one used block counted", 58, {63}, 64, 0},
      {"one used block not counted", 59, {63}, 64, 1},
      {"entries past card_blocks are not counted", 27, {}, 32, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CheckMachine m(way.lockstep);
      // The limit bounds the count: 64 blocks give 64 - 5 = 59 free, 32 give 27.
      m.set_block_u16(cb::card_blocks, u16(c.card_blocks));
      std::vector<u8> fat = formatted_fat(1);
      set_be16(fat, 6, c.free_blocks);
      // A count that began at block 4 would take this zero for a free block and reach 60.
      set_be16(fat, 8, 0);  // last_alloc is no block's entry
      for (const u16 b : c.used) set_be16(fat, 2 * b, 0xFFFF);
      seal_fat(fat);
      m.put_block(kFat0, fat);
      // Both copies hold the same image, so one disagreement is found twice and the expected error
      // count is doubled.
      m.put_block(kFat1, fat);
      m.set_block_u32(cb::current_fat, 0);
      EXPECT_EQ(i32(m.call(guest::VerifyFAT, {m.block(), 0})), 2 * c.errors);
    }
  }
}

// ---- __CARDVerify ----------------------------------------------------------------------------

TEST(CardVerify, AnswersTheHeadersErrorOrMinusSixForAnyDamagedCopy) {
  struct Case {
    const char* what;
    u32 encoding;
    bool damage_dir, damage_fat;
    i32 result;
  };
  const Case cases[] = {
      {"a sound card", 1, false, false, 0},
      {"another encoding", 7, false, false, -13},
      {"a damaged directory copy", 1, true, false, -6},
      {"a damaged allocation-table copy", 1, false, true, -6},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      CheckMachine m(way.lockstep);
      m.stub_result(guest::OSGetFontEncode, c.encoding);
      // With no current copy named, equal counters make the checks choose copy 1, which the
      // expectations below rely on.
      m.set_block_u32(cb::current_dir, 0);
      m.set_block_u32(cb::current_fat, 0);
      if (c.damage_dir) m.set_u8(kDir1 + 0x10, 0x00);
      if (c.damage_fat) m.set_u8(kFat0 + 0x10, 0x01);
      EXPECT_EQ(i32(m.call(guest::__CARDVerify, {m.block()})), c.result);
      // The encoding error returns before either table is looked at, so the current words are not
      // checked for it.
      if (c.result != -13) {
        // Both tables are checked, each choosing or dropping its current copy.
        EXPECT_EQ(m.block_u32(cb::current_dir), c.damage_dir ? 0 : kDir1);
        EXPECT_EQ(m.block_u32(cb::current_fat), c.damage_fat ? 0 : kFat1);
      }
    }
  }
}

// ---- CARDCheckExAsync ------------------------------------------------------------------------

constexpr u32 kXfer = 0x80650100;

// The two write functions are stubbed with different results, 0x31 for the directory and 0x32 for
// the allocation table, so the value returned by a check tells which write was started.
struct RepairMachine : CheckMachine {
  explicit RepairMachine(bool lockstep) : CheckMachine(lockstep) {
    claim_control_blocks();
    stub_result(guest::__CARDUpdateDir, 0x31);
    stub_result(guest::__CARDUpdateFatBlock, 0x32);
    set_block_u32(cb::current_dir, 0);
    set_block_u32(cb::current_fat, 0);
    // A marker, so that a stored 0 can be told from a word left alone.
    set_u32(kXfer, 0x99999999);
  }
  // A file of this game in entry n of both copies, its chain in both tables.
  void put_file(u32 n, const std::vector<u16>& chain, u16 file_blocks) {
    // The writes below go to copy 0. The tests call mirror_tables after this and before the check.
    FileEntry e;
    e.name = fmt::format("file{}", n);
    e.first_block = chain.empty() ? 0xFFFF : chain[0];
    e.file_blocks = file_blocks;
    put_entry(kDir0, n, e);
    // Each block's entry names the next block: chain 5, 6, 7 stores 6 in entry 5, 7 in entry 6 and
    // 0xFFFF in entry 7.
    for (std::size_t i = 0; i < chain.size(); ++i)
      put_fat_entry(kFat0, chain[i], i + 1 < chain.size() ? chain[i + 1] : 0xFFFF);
    u16 free = 0;
    // Counted over the whole table rather than adjusted, so the count stays right after several
    // files, and VerifyFAT does not take it for damage.
    for (u32 b = 5; b < kCardBlocks; ++b) free += u16_at(kFat0 + 2 * b) == 0;
    set_u16(kFat0 + 6, free);
  }
  u32 check() { return call(guest::CARDCheckExAsync, {0, kXfer, kCallback}); }
  // The second argument of each release is the result the block was given back with.
  std::vector<i32> put_results() {
    std::vector<i32> out;
    for (const StubCall& c : calls_to(guest::__CARDPutControlBlock)) out.push_back(i32(c.arg(4)));
    return out;
  }
};

TEST(CardCheckExAsync, ASoundCardNeedsNoWriteAndCallsBackAtOnce) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RepairMachine m(way.lockstep);
    m.put_file(0, {5, 6, 7}, 3);
    m.put_file(3, {9}, 1);
    m.mirror_tables();
    const std::vector<u8> fat = m.block_bytes(kFat0);
    // Clearing both words makes the check choose its copies by counter.
    m.set_block_u32(cb::current_dir, 0);
    m.set_block_u32(cb::current_fat, 0);
    EXPECT_EQ(m.check(), 0u);
    EXPECT_EQ(m.u32_at(kXfer), 0u);
    EXPECT_EQ(m.put_results(), std::vector<i32>{0});
    const std::vector<u32> targets = m.call_targets();
    ASSERT_GE(targets.size(), 3u);
    // Only the end of the call list is compared, as the checks and table copies before it make
    // calls of their own.
    EXPECT_EQ(std::vector<u32>(targets.end() - 3, targets.end()),
              (std::vector<u32>{guest::OSDisableInterrupts, kCallback, guest::OSRestoreInterrupts}));
    EXPECT_EQ(m.calls_to(kCallback)[0].arg(3), 0u);
    EXPECT_EQ(m.calls_to(kCallback)[0].arg(4), 0u);
    EXPECT_TRUE(m.calls_to(guest::__CARDUpdateDir).empty());
    EXPECT_TRUE(m.calls_to(guest::__CARDUpdateFatBlock).empty());
    // Equal counters: copy 1 current; the scratch copy holds the FAT again.
    EXPECT_EQ(m.block_u32(cb::current_fat), kFat1);
    // This copy served as the use counter during the walk, so equality shows it was filled with
    // the table again.
    EXPECT_EQ(m.block_bytes(kFat0), fat);
    EXPECT_EQ(m.block_bytes(kFat1), fat);
  }
}

TEST(CardCheckExAsync, ALostBlockIsFreedAndTheTableWritten) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RepairMachine m(way.lockstep);
    m.put_file(0, {5, 6}, 2);
    m.put_fat_entry(kFat0, 20, 0xFFFF);  // no file holds it; free_blocks counts it used
    // The count has to agree with the entries. Otherwise VerifyFAT would report damage and the
    // lost block would not be what is tested.
    m.set_u16(kFat0 + 6, u16(m.u16_at(kFat0 + 6) - 1));
    m.mirror_tables();
    m.set_block_u32(cb::current_dir, 0);
    m.set_block_u32(cb::current_fat, 0);
    EXPECT_EQ(m.check(), 0x32u);
    EXPECT_EQ(m.u32_at(kXfer), 0x2000u);
    const u32 current = m.block_u32(cb::current_fat);
    EXPECT_EQ(current, kFat1);
    EXPECT_EQ(m.u16_at(current + 2 * 20), 0u);
    // 59 data blocks less the two of the file; block 20 is counted free again.
    EXPECT_EQ(m.u16_at(current + 6), 57u);
    const std::vector<u8> fat = m.block_bytes(current);
    // The table's checksums sit in its first four bytes, so the sum starts at offset 4.
    const std::array<u16, 2> s = checksums(fat, 4, 0x1FFC);
    EXPECT_EQ(m.u16_at(current), s[0]);
    EXPECT_EQ(m.u16_at(current + 2), s[1]);
    EXPECT_EQ(m.block_bytes(kFat0), fat) << "both copies equal after the check";
    ASSERT_EQ(m.calls_to(guest::__CARDUpdateFatBlock).size(), 1u);
    const StubCall update = m.calls_to(guest::__CARDUpdateFatBlock)[0];
    EXPECT_EQ(update.arg(3), 0u);
    EXPECT_EQ(update.arg(4), current);
    EXPECT_EQ(update.arg(5), kCallback);
    EXPECT_TRUE(m.put_results().empty()) << "the update releases the block";
    EXPECT_TRUE(m.calls_to(kCallback).empty());
  }
}

TEST(CardCheckExAsync, ADamagedCopyIsRepairedFromItsTwinAndWritten) {
  for (const bool directory : {true, false}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", directory ? "directory" : "allocation table", way.name));
      RepairMachine m(way.lockstep);
      m.put_file(2, {8}, 1);
      m.mirror_tables();
      // Taken before the damage, as the image the repaired copy must equal.
      const std::vector<u8> good = m.block_bytes(directory ? kDir0 : kFat0);
      m.set_u8((directory ? kDir1 : kFat1) + 0x1000, 0x42);  // copy 1 damaged
      m.set_block_u32(cb::current_dir, 0);
      m.set_block_u32(cb::current_fat, 0);
      const u32 result = m.check();
      EXPECT_EQ(result, directory ? 0x31u : 0x32u);
      EXPECT_EQ(m.u32_at(kXfer), 0x2000u);
      // The repaired copy becomes the current one, though its twin was the intact copy.
      EXPECT_EQ(m.block_u32(directory ? cb::current_dir : cb::current_fat), directory ? kDir1 : kFat1);
      EXPECT_EQ(m.block_bytes(directory ? kDir1 : kFat1), good);
      EXPECT_EQ(m.calls_to(guest::__CARDUpdateDir).size(), directory ? 1u : 0u);
      EXPECT_EQ(m.calls_to(guest::__CARDUpdateFatBlock).size(), directory ? 0u : 1u);
    }
  }
}

TEST(CardCheckExAsync, WithARepairedDirectoryAFreedBlockStaysInMemoryOnly) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RepairMachine m(way.lockstep);
    m.put_fat_entry(kFat0, 30, 0xFFFF);
    // One block of 59 is marked used, so the table passes its own check and only the directory
    // copy is damaged.
    m.set_u16(kFat0 + 6, 58);
    m.mirror_tables();
    m.set_u8(kDir0 + 0x800, 0x00);  // directory copy 0 damaged
    m.set_block_u32(cb::current_dir, 0);
    m.set_block_u32(cb::current_fat, 0);
    EXPECT_EQ(m.check(), 0x31u);
    EXPECT_EQ(m.block_u32(cb::current_dir), kDir0);
    // Offset 60 is the entry of block 30.
    EXPECT_EQ(m.u16_at(m.block_u32(cb::current_fat) + 60), 0u);
    EXPECT_EQ(m.u16_at(m.block_u32(cb::current_fat) + 6), 59u);
    EXPECT_TRUE(m.calls_to(guest::__CARDUpdateFatBlock).empty());
    ASSERT_EQ(m.calls_to(guest::__CARDUpdateDir).size(), 1u);
    EXPECT_EQ(m.calls_to(guest::__CARDUpdateDir)[0].arg(4), kCallback);
  }
}

// Every row must end with the block released once with -6, no write started and no callback, since
// the error is returned directly.
TEST(CardCheckExAsync, DamageItCannotRepairEndsWithMinusSixAndNoWrite) {
  struct Case {
    const char* what;
    void (*scene)(RepairMachine& m);
  };
  const Case cases[] = {
      {"a directory copy and an allocation-table copy damaged",
       [](RepairMachine& m) {
         m.set_u8(kDir0 + 0x10, 0);
         m.set_u8(kFat1 + 0x10, 1);
       }},
      {"a chain through block 4",
       [](RepairMachine& m) {
         m.put_file(0, {5, 4}, 2);
       }},
      {"a chain past the card",
       [](RepairMachine& m) {
         // Block 64 equals the number of blocks, the first value the upper bound refuses.
         m.put_file(0, {63, 64}, 2);
       }},
      {"a block in two files",
       [](RepairMachine& m) {
         // Block 6 is counted once for each file, and the second count ends the check.
         m.put_file(0, {5, 6}, 2);
         m.put_file(1, {7, 6}, 2);
       }},
      {"a chain that ends before file_blocks",
       [](RepairMachine& m) {
         m.put_file(0, {5, 6}, 3);
       }},
      {"a chain that goes on past file_blocks",
       [](RepairMachine& m) {
         m.put_file(0, {5, 6, 7}, 2);
       }},
      {"a chain whose last entry is no data block",
       [](RepairMachine& m) {
         m.put_file(0, {5}, 1);
         // After one block the walk holds 3 instead of the end mark 0xFFFF, so the chain is
         // refused although its length fits.
         m.put_fat_entry(kFat0, 5, 3);
       }},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RepairMachine m(way.lockstep);
      c.scene(m);
      // The chain scenes edit copy 0 and need mirroring, while the damage scene depends on its
      // copies being different. The word "damaged" in the row's text decides this, so a new row
      // must be worded with that in mind.
      if (std::string(c.what).find("damaged") == std::string::npos) {
        m.mirror_tables();
        m.set_block_u32(cb::current_dir, 0);
        m.set_block_u32(cb::current_fat, 0);
      }
      EXPECT_EQ(i32(m.check()), -6);
      EXPECT_EQ(m.put_results(), std::vector<i32>{-6});
      EXPECT_TRUE(m.calls_to(guest::__CARDUpdateDir).empty());
      EXPECT_TRUE(m.calls_to(guest::__CARDUpdateFatBlock).empty());
      EXPECT_TRUE(m.calls_to(kCallback).empty());
      EXPECT_EQ(m.u32_at(kXfer), 0u);
    }
  }
}

TEST(CardCheckExAsync, TheControlBlockAndHeaderErrorsComeBackAsTheyAre) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RepairMachine m(way.lockstep);
    // A block that could not be taken is not released either, hence the empty result list.
    m.set_block_u32(cb::status, u32(-1));  // busy
    EXPECT_EQ(i32(m.check()), -1);
    EXPECT_EQ(m.u32_at(kXfer), 0u) << "cleared before the control block is asked for";
    EXPECT_TRUE(m.put_results().empty());

    // A second machine is needed because the first one's control block is marked busy.
    RepairMachine n(way.lockstep);
    n.stub_result(guest::OSGetFontEncode, 3);
    EXPECT_EQ(i32(n.check()), -13);
    EXPECT_EQ(n.put_results(), std::vector<i32>{-13});
  }
}

TEST(CardCheckAsync, IsTheCheckWithATransferCountInItsFrame) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RepairMachine m(way.lockstep);
    // The inner check is replaced here, so the test sees just the arguments passed on and the
    // result handed back.
    m.stub(guest::CARDCheckExAsync, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    EXPECT_EQ(m.call(guest::CARDCheckAsync, {1, kCallback}), 0x5A5Au);
    ASSERT_EQ(m.calls_to(guest::CARDCheckExAsync).size(), 1u);
    const StubCall call = m.calls_to(guest::CARDCheckExAsync)[0];
    EXPECT_EQ(call.arg(3), 1u);
    // The address of the local count, 8 bytes below the stack top, is compared only when the ports
    // run alone.
    if (!m.lockstep()) {
      EXPECT_EQ(call.arg(4), testing::kStackTop - 24 + 16);
    }
    EXPECT_EQ(call.arg(5), kCallback);
  }
}

}  // namespace
}  // namespace korv::game::card_testing
