// The card format: the five system blocks of an empty card built in the
// system area, then erased and written one after the other from the
// completion callback, and the current copies at the end. By the ports alone
// and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

// The identity bytes placed in the emulated SRAM. At time 0 the sequence is expected to add
// nothing, so the header's serial must then equal these bytes.
constexpr std::array<u8, 12> kFlash = {0xA1, 0x02, 0xF3, 0x44, 0x05, 0x96, 0x77, 0x08, 0xE9, 0x1A, 0x0B, 0xCC};
constexpr u16 kVideo = 0x8C41;

// A card whose erase and write commands report that they started but never complete by themselves:
// a test plays the completion by calling FormatCallback. The stubs are defaults, and a test
// replaces them after construction to make a command fail.
struct FormatMachine : CardMachine {
  explicit FormatMachine(bool lockstep) : CardMachine(lockstep, {"vessark/card/CARDFormat"}) {
    claim_control_blocks();
    stub_checksum();
    stub_result(guest::__CARDEraseSector, 0);
    stub_result(guest::__CARDWrite, 0);
    set_bytes(kSram, {kFlash.begin(), kFlash.end()});
    set_u32(kSramBase + 0x0C, 0x13572468);
    set_u8(kSramBase + 0x12, 0xE7);
    // Answers just the 16-bit read of the video register; any other device access gets no value
    // from here.
    answer = [](u32 addr, u32 size) -> std::optional<u32> {
      if (addr == 0xCC00206E && size == 2) return kVideo;
      return std::nullopt;
    };
    time(0);
  }
  // Fixes the console's time. A 64-bit result comes back in two registers, the high word in r3 and
  // the low word in r4.
  void time(u64 t) {
    stub(guest::OSGetTime, [t](rt::Cpu& c) {
      c.regs.gpr[3] = u32(t >> 32);
      c.regs.gpr[4] = u32(t);
    });
  }
};

// Builds the header independently of the code under test, byte by byte in big-endian order, so
// that a wrong width or byte order in the port shows up.
std::vector<u8> expected_header(const std::array<u8, 12>& serial, u64 t, u16 encoding) {
  // The format fills the block with 0xFF first, so bytes no field covers must keep that value.
  std::vector<u8> h(0x2000, 0xFF);
  for (u32 i = 0; i < 12; ++i) h[i] = serial[i];
  // The time, highest byte first: 0x0000000100000002 gives 00 00 00 01 00 00 00 02 from 0x0C on.
  for (u32 i = 0; i < 8; ++i) h[0x0C + i] = u8(t >> (56 - 8 * i));
  // The run from 0x14 to 0x23: the two SRAM values as words, the video value as a word, a zero
  // halfword, and the card size of 4 as a halfword.
  const u8 fields[] = {0x13, 0x57, 0x24, 0x68, 0, 0, 0, 0xE7, 0, 0, u8(kVideo >> 8), u8(kVideo), 0, 0, 0, 4};
  for (u32 i = 0; i < 16; ++i) h[0x14 + i] = fields[i];
  set_be16(h, 0x24, encoding);
  // Summed last, over the bytes before 0x1FC. The two sums lie just behind that range and so do
  // not enter into themselves.
  const std::array<u16, 2> s = checksums(h, 0, 0x1FC);
  set_be16(h, 0x1FC, s[0]);
  set_be16(h, 0x1FE, s[1]);
  return h;
}

TEST(CardFormatRegionAsync, BuildsTheSystemBlocksOfAnEmptyCardAndStartsTheFirstErase) {
  struct Case {
    const char* what;
    u32 encoding;
    u32 callback;
    u32 card_blocks;
    u32 sector_size;
  };
  const Case cases[] = {
      {"a 512 KiB card", 0x0001, kCallback, 64, 0x2000},
      {"the encoding's upper half is ignored", 0xFFFF0002, kCallback, 64, 0x2000},
      {"no callback stands for the empty one", 0, 0, 64, 0x2000},
      {"another size", 1, kCallback, 251, 0x4000},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      FormatMachine m(way.lockstep);
      m.set_block_u16(cb::card_blocks, u16(c.card_blocks));
      m.set_block_u32(cb::sector_size, c.sector_size);
      // A leftover step count, which shows that the format starts its count at 0 whatever an
      // earlier operation left.
      m.set_block_u32(cb::step, 0x55);
      // A pattern that is neither 0xFF nor 0, so any byte the format fails to write stands out in
      // the comparisons below.
      m.fill(kSystemArea, 0xA000, 0x3C);
      EXPECT_EQ(m.call(guest::__CARDFormatRegionAsync, {0, c.encoding, c.callback}), 0u);

      EXPECT_EQ(m.block_bytes(kHeader), expected_header(kFlash, 0, u16(c.encoding)));
      EXPECT_EQ(m.block_bytes(kDir0), formatted_dir(0));
      EXPECT_EQ(m.block_bytes(kDir1), formatted_dir(1));
      EXPECT_EQ(m.block_bytes(kFat0), formatted_fat(0, c.card_blocks));
      EXPECT_EQ(m.block_bytes(kFat1), formatted_fat(1, c.card_blocks));
      EXPECT_EQ(m.block_u32(cb::done_callback), c.callback ? c.callback : guest::__CARDDefaultApiCallback);
      EXPECT_EQ(m.block_u32(cb::step), 0u);
      // Success leaves the control block taken, because the erase is still under way and
      // FormatCallback is to release it. The check that no release was called, at the end, belongs
      // to this.
      EXPECT_EQ(m.block_u32(cb::status), u32(-1)) << "the block stays held";
      EXPECT_EQ(m.mmio_log, std::vector<std::string>{"read CC00206E 2"});

      const std::vector<StubCall> erases = m.calls_to(guest::__CARDEraseSector);
      ASSERT_EQ(erases.size(), 1u);
      // Arguments are numbered by register: r3 is the channel, r4 the card address and r5 the
      // callback. Step 0 gives address 0 with either sector size.
      EXPECT_EQ(erases[0].arg(3), 0u);
      EXPECT_EQ(erases[0].arg(4), 0u);
      EXPECT_EQ(erases[0].arg(5), guest::FormatCallback);
      const std::vector<StubCall> stores = m.calls_to(guest::DCStoreRange);
      // The five blocks of 0x2000 bytes go out of the cache in one store, 0xA000 in all, before
      // any of them is written to the card.
      ASSERT_EQ(stores.size(), 1u);
      EXPECT_EQ(stores[0].arg(3), kSystemArea);
      EXPECT_EQ(stores[0].arg(4), 0xA000u);
      EXPECT_EQ(m.calls_to(guest::__OSUnlockSram).at(0).arg(3), 0u);
      EXPECT_EQ(m.calls_to(guest::__OSUnlockSramEx).at(0).arg(3), 0u);
      EXPECT_TRUE(m.calls_to(guest::__CARDPutControlBlock).empty());
    }
  }
}

TEST(CardFormatRegionAsync, StoresTheHeaderFieldsInItsOrder) {
  // Runs the port alone, as the order of its own stores is the subject.
  FormatMachine m(false);
  m.time(0x0123456789ABCDEFull);
  m.call(guest::__CARDFormatRegionAsync, {0, 1, kCallback});
  std::vector<std::string> fields;
  for (const std::string& s : m.stores_outside_stack()) {
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // Wider than the fill's single bytes.
    if (addr >= kHeader + 0x0C && addr < kHeader + 0x24 && s.size() > 12) fields.push_back(s);
  }
  // The order is not that of the addresses: the SRAM words come first, then the video value, then
  // the time with its low word before its high word.
  EXPECT_EQ(fields,
            (std::vector<std::string>{"80600014: 13572468", "80600018: 000000E7", "8060001C: 00008C41",
                                      "80600010: 89ABCDEF", "8060000C: 01234567", "80600020: 0000", "80600022: 0004"}));
}

// The serial bytes follow the first answer of each byte's two steps of the
// serial sequence; the second answer, masked, is the next state.
TEST(CardFormatRegionAsync, TheSerialIsTheFlashIdentityPlusTheSequence) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FormatMachine m(way.lockstep);
    const u64 t = 0x0000000100000002ull;
    m.time(t);
    std::vector<u64> answers;
    // Even answers feed the serial, odd ones carry the state on. The high bits in the odd answers
    // must be masked away, leaving j + 1, so a missing mask changes the next argument.
    for (u32 j = 0; j < 24; ++j) answers.push_back(j % 2 == 0 ? 0x7700 + 3 * j + 1 : 0xABCD000000000000ull | (j + 1));
    m.stub(guest::__shr2i, [&answers, n = u32(0)](rt::Cpu& c) mutable {
      const u64 a = answers[n++ % 24];
      c.regs.gpr[3] = u32(a >> 32);
      c.regs.gpr[4] = u32(a);
    });
    m.call(guest::__CARDFormatRegionAsync, {0, 1, kCallback});
    std::array<u8, 12> serial;
    // Only the low byte of each even answer counts, and the sum wraps to a byte. For byte 0 that
    // is 0xA1 + 0x01 = 0xA2, for byte 1 it is 0x02 + 0x07 = 0x09.
    for (u32 i = 0; i < 12; ++i) serial[i] = u8(kFlash[i] + u8(answers[2 * i]));
    EXPECT_EQ(m.block_bytes(kHeader), expected_header(serial, t, 1));
    const std::vector<StubCall> calls = m.calls_to(guest::__shr2i);
    ASSERT_EQ(calls.size(), 24u);
    const auto arg = [&](u32 j) { return u64(calls[j].arg(3)) << 32 | calls[j].arg(4); };
    // The first argument is t * M + C, each later one (answer) * M + C, the
    // odd answers masked first.
    const u32 k = calls[0].arg(5);
    for (u32 j = 0; j < 24; ++j) EXPECT_EQ(calls[j].arg(5), k);
    // The multiplier and the increment are worked out from the calls themselves. The states behind
    // these two arguments are 2 and 4, so their difference is twice the multiplier, and taking two
    // multipliers from the first leaves the increment.
    const u64 c2 = arg(2), c4 = arg(4);  // (j + 1) * M + C for j = 1, 3
    const u64 mult = (c4 - c2) / 2;
    const u64 inc = c2 - 2 * mult;
    EXPECT_EQ(arg(0), t * mult + inc);
    for (u32 j = 1; j < 24; ++j) {
      // For an odd step the state is the previous answer unmasked; for an even step it is the
      // masked one. Step 3 starts from 0x7707, step 4 from 4.
      const u64 state = j % 2 == 1 ? answers[j - 1] : (j - 1) + 1;
      EXPECT_EQ(arg(j), state * mult + inc) << "step " << j;
    }
  }
}

TEST(CardFormatRegionAsync, AControlBlockErrorBuildsNothing) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FormatMachine m(way.lockstep);
    // A status of -1 is a control block already held, and the same value comes back as the error.
    m.set_block_u32(cb::status, u32(-1));
    m.fill(kSystemArea, 0xA000, 0x3C);
    EXPECT_EQ(i32(m.call(guest::__CARDFormatRegionAsync, {0, 1, kCallback})), -1);
    // The filled pattern is still there, so the refusal came before the header was touched.
    EXPECT_EQ(m.block_bytes(kHeader), std::vector<u8>(0x2000, 0x3C));
    EXPECT_TRUE(m.mmio_log.empty());
    EXPECT_TRUE(m.calls_to(guest::__CARDEraseSector).empty());
    // Channel 2 does not exist and gives a different error, -128.
    EXPECT_EQ(i32(m.call(guest::__CARDFormatRegionAsync, {2, 1, kCallback})), -128);
  }
}

TEST(CardFormatRegionAsync, AFirstEraseThatDoesNotStartReleasesTheBlock) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FormatMachine m(way.lockstep);
    // The failure comes from the last step of the setup. The system area and the callback are
    // already in place by then, and only the release of the control block is left to do.
    m.stub_result(guest::__CARDEraseSector, u32(-3));
    EXPECT_EQ(i32(m.call(guest::__CARDFormatRegionAsync, {0, 1, 0})), -3);
    ASSERT_EQ(m.calls_to(guest::__CARDPutControlBlock).size(), 1u);
    EXPECT_EQ(m.calls_to(guest::__CARDPutControlBlock)[0].arg(3), m.block());
    EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock)[0].arg(4)), -3);
    EXPECT_EQ(m.block_u32(cb::done_callback), guest::__CARDDefaultApiCallback) << "stays set";
    EXPECT_EQ(m.block_bytes(kDir1), formatted_dir(1)) << "the blocks are built already";
  }
}

TEST(CardFormatAsync, FormatsWithTheConsolesEncoding) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FormatMachine m(way.lockstep);
    // The upper half is set to show that the encoding is cut to 16 bits: 0x12340001 must arrive as
    // 1. The 0x66 below shows that the inner result is passed back unchanged.
    m.stub_result(guest::OSGetFontEncode, 0x12340001);
    m.stub_result(guest::__CARDFormatRegionAsync, 0x66);
    EXPECT_EQ(m.call(guest::CARDFormatAsync, {1, kCallback}), 0x66u);
    ASSERT_EQ(m.call_targets(), (std::vector<u32>{guest::OSGetFontEncode, guest::__CARDFormatRegionAsync}));
    EXPECT_EQ(m.calls()[1].arg(3), 1u);
    EXPECT_EQ(m.calls()[1].arg(4), 1u);
    EXPECT_EQ(m.calls()[1].arg(5), kCallback);
  }
}

// ---- FormatCallback -----------------------------------------------------------------------------

TEST(CardFormatCallback, ErasesThenWritesBlocksZeroToFourAndEndsWithCopyZeroCurrent) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    FormatMachine m(way.lockstep);
    // A sector larger than 0x2000 separates the two strides: card addresses advance by 0x4000
    // while the source in memory advances by 0x2000.
    m.set_block_u32(cb::sector_size, 0x4000);
    // The callback is stored with its low bit set, yet the call is expected at kCallback itself,
    // since a PowerPC branch through a register ignores the two lowest address bits.
    m.call(guest::__CARDFormatRegionAsync, {0, 1, kCallback | 1});
    // Drops the erase of block 0, which the format itself started, so the list begins with step 1.
    m.forget_calls();
    std::vector<std::array<u32, 3>> commands;  // erase or write, card address, source
    // Each pass plays one completed command. Steps 1 to 4 erase the remaining blocks, 5 to 9 write
    // blocks 0 to 4, and 10 ends the format.
    for (u32 n = 1; n <= 10; ++n) {
      m.call(guest::FormatCallback, {0, 0});
      EXPECT_EQ(m.block_u32(cb::step), n);
      for (const StubCall& c : m.calls()) {
        if (c.target == guest::__CARDEraseSector) {
          commands.push_back({0, c.arg(4), 0});
          EXPECT_EQ(c.arg(5), guest::FormatCallback);
        } else if (c.target == guest::__CARDWrite) {
          commands.push_back({1, c.arg(4), c.arg(6)});
          EXPECT_EQ(c.arg(5), 0x2000u);
          EXPECT_EQ(c.arg(7), guest::FormatCallback);
        }
      }
      // The calls of step 10 are kept for the checks after the loop.
      if (n < 10) m.forget_calls();
    }
    const std::vector<std::array<u32, 3>> expected = {{0, 0x4000, 0},     {0, 0x8000, 0},       {0, 0xC000, 0},
                                                      {0, 0x10000, 0},    {1, 0x0000, kHeader}, {1, 0x4000, kDir0},
                                                      {1, 0x8000, kDir1}, {1, 0xC000, kFat0},   {1, 0x10000, kFat1}};
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(m.block_u32(cb::current_dir), kDir0);
    EXPECT_EQ(m.block_u32(cb::current_fat), kFat0);
    EXPECT_EQ(m.block_bytes(kDir0), formatted_dir(1)) << "copy 0 holds copy 1's bytes";
    EXPECT_EQ(m.block_bytes(kFat0), formatted_fat(1));
    // The order matters: the current copies are ready and the control block is released before the
    // user's callback runs.
    EXPECT_EQ(m.call_targets(),
              (std::vector<u32>{guest::memcpy, guest::memcpy, guest::__CARDPutControlBlock, kCallback}));
    EXPECT_EQ(m.calls()[0].arg(3), kDir0);
    EXPECT_EQ(m.calls()[0].arg(4), kDir1);
    EXPECT_EQ(m.calls()[1].arg(3), kFat0);
    EXPECT_EQ(m.calls()[1].arg(4), kFat1);
    EXPECT_EQ(i32(m.calls()[2].arg(4)), 0);
    EXPECT_EQ(m.calls()[3].arg(4), 0u);
    EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
  }
}

TEST(CardFormatCallback, AFailureStopsTheSequenceAndReportsIt) {
  struct Case {
    const char* what;
    u32 step;      // before the callback
    i32 incoming;  // the callback's result
    i32 start;     // the next command's start result
    i32 reported;
  };
  // Step 2 leads to an erase and step 6 to a write. A bad incoming result is reported as it is,
  // while a command that does not start replaces a good incoming result with its own error.
  const Case cases[] = {
      {"an erase that failed", 2, -5, 0, -5},
      {"an erase that does not start", 2, 0, -3, -3},
      {"a write that does not start", 6, 0, -1, -1},
      {"a write that failed", 8, -5, 0, -5},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      FormatMachine m(way.lockstep);
      m.stub_result(guest::__CARDEraseSector, u32(c.start));
      m.stub_result(guest::__CARDWrite, u32(c.start));
      m.set_block_u32(cb::step, c.step);
      m.set_block_u32(cb::done_callback, kCallback);
      // A marker that must survive, because the current directory is chosen only when the whole
      // sequence has succeeded.
      m.set_block_u32(cb::current_dir, 0x11111111);
      m.call(guest::FormatCallback, {0, u32(c.incoming)});
      // A failed command leaves the count where it was; one that does not start has already been
      // counted.
      EXPECT_EQ(m.block_u32(cb::step), c.incoming < 0 ? c.step : c.step + 1);
      const std::vector<StubCall> puts = m.calls_to(guest::__CARDPutControlBlock);
      ASSERT_EQ(puts.size(), 1u);
      EXPECT_EQ(i32(puts[0].arg(4)), c.reported);
      // The user hears of the failure exactly once, with the same code the control block was
      // released with.
      ASSERT_EQ(m.calls_to(kCallback).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kCallback)[0].arg(4)), c.reported);
      EXPECT_EQ(m.block_u32(cb::current_dir), 0x11111111u);
      EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::card_testing
