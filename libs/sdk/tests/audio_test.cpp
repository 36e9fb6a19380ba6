// The DSP interface's DMA engines and the audio interface, driven through the
// register window as the guest drives them.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "rt/access.h"
#include "rt/bytes.h"
#include "sdk/events.h"
#include "sdk/hw_audio.h"
#include "sdk/sdk.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

using testing::kScratch;

// Cause n has the bit 31 - n, in pending_interrupts as in the mask word written to
// kInterruptMask1.
constexpr u32 kAudioMask = 0x80000000u >> kCauseAudioDma;
constexpr u32 kAramMask = 0x80000000u >> kCauseAramDma;

// One call of the audio sink with the time base it came at, so comparing two lists checks timing
// and bytes together.
struct SentBlock {
  u64 tick;
  std::vector<u8> bytes;
  bool operator==(const SentBlock&) const = default;
};

// The step 13 is odd and the bytes wrap at 256, so no value repeats within 256 bytes and a block
// taken from the wrong offset shows.
std::vector<u8> pattern(u32 length, u8 seed) {
  std::vector<u8> bytes(length);
  for (u32 i = 0; i < length; ++i) bytes[i] = u8(seed + i * 13);
  return bytes;
}

struct AudioTest : ::testing::Test {
  AudioTest() {
    cpu.regs.timebase = kStart;
    set_audio_sink(sdk, [this](std::span<const u8> bytes) {
      sent.push_back({cpu.regs.timebase, std::vector<u8>(bytes.begin(), bytes.end())});
    });
  }

  void write(u32 offset, u16 value) { rt::write16(cpu, kHardwareBase + offset, value); }
  // Reads the stored register value past the window, free of what a guest read changes: ARAM mode
  // stores 0x0040 but reads as 0x0041 through the window.
  u16 reg(u32 offset) { return read_reg16(sdk.hw, offset); }
  void set_audio_start(u32 address) {
    write(kAudioDmaStartHi, u16(address >> 16));
    write(kAudioDmaStartLo, u16(address));
  }
  // Bit 15 of count_hi gives the direction: clear copies main memory to ARAM, set copies ARAM to
  // main memory. The low count must come last, because its write starts the copy from the other
  // registers as they then stand.
  void set_aram_dma(u32 main, u32 aram, u16 count_hi, u16 count_lo) {
    write(kAramDmaMainHi, u16(main >> 16));
    write(kAramDmaMainLo, u16(main));
    write(kAramDmaAramHi, u16(aram >> 16));
    write(kAramDmaAramLo, u16(aram));
    write(kAramDmaCountHi, count_hi);
    write(kAramDmaCountLo, count_lo);  // starts it
  }
  // Moves time event by event up to `tick`.
  void run_until(u64 tick) {
    while (cpu.regs.timebase < tick) wait_step(cpu, sdk, tick - cpu.regs.timebase);
  }
  std::vector<u8> aram(u32 address, u32 length) {
    const auto bytes = sdk.audio.aram.borrow();
    return std::vector<u8>(bytes->begin() + address, bytes->begin() + address + length);
  }
  // A cancelled event stays in the heap with its sequence listed in cancelled, so the difference
  // is the number still to fire.
  std::size_t queued_events() { return sdk.event_queue.borrow()->size() - sdk.cancelled.borrow()->size(); }

  static constexpr u64 kStart = 1000;
  testing::BareSdk bare;
  rt::Cpu& cpu = bare.cpu;
  Sdk& sdk = *bare.sdk;
  std::vector<SentBlock> sent;
};

TEST_F(AudioTest, BlocksGoToTheSinkAtTheirPaceFromWhatTheRegistersNameThen) {
  const std::vector<u8> bytes = pattern(0x80, 1);
  rt::write_bytes(cpu, kScratch, bytes);
  set_audio_start(kScratch);
  write(kAudioDmaControl, 0x8000);  // length 0 counts as one block
  ASSERT_EQ(sent, (std::vector<SentBlock>{{kStart, {bytes.begin(), bytes.begin() + 32}}}));

  // Moved start and a new length while running: both apply from the next
  // block, whose end then comes two blocks' time later.
  set_audio_start(kScratch + 0x20);
  write(kAudioDmaControl, 0x8002);
  EXPECT_EQ(sent.size(), 1u);
  // 32 bytes take 10,125 ticks, so the first block ends at 11,125. The 64-byte block sent then
  // ends 20,250 ticks later, at 31,375, where the third one is sent.
  run_until(kStart + 10'125 + 20'250);
  const std::vector<SentBlock> expected = {
      {kStart, {bytes.begin(), bytes.begin() + 32}},
      {kStart + 10'125, {bytes.begin() + 0x20, bytes.begin() + 0x60}},
      {kStart + 30'375, {bytes.begin() + 0x20, bytes.begin() + 0x60}},
  };
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(reg(kDspControl) & kAudioDmaStatus, kAudioDmaStatus);
  EXPECT_EQ(sdk.pending_interrupts & kAudioMask, 0u);  // not enabled
  EXPECT_EQ(queued_events(), 1u);
}

TEST_F(AudioTest, StopAndRestartBeforeTheBlockEndsLeavesTheOldEventInert) {
  set_audio_start(kScratch);
  write(kAudioDmaControl, 0x8000);
  cpu.regs.timebase += 5'000;
  write(kAudioDmaControl, 0x0000);
  write(kAudioDmaControl, 0x8000);
  // The first start, at 1,000, would end its block at 11,125, but the restart at 6,000 sends at
  // once and ends at 16,125. An old event still in force would add a fourth entry at 11,125.
  run_until(kStart + 5'000 + 10'125);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].tick, kStart);
  EXPECT_EQ(sent[1].tick, kStart + 5'000);
  EXPECT_EQ(sent[2].tick, kStart + 15'125);
  EXPECT_EQ(queued_events(), 1u);
}

// A start while the DMA already runs neither sends again nor queues a second block end, which
// would make later blocks go out twice.
TEST_F(AudioTest, StartingTwiceStartsOnce) {
  set_audio_start(kScratch);
  write(kAudioDmaControl, 0x8000);
  write(kAudioDmaControl, 0x8000);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(queued_events(), 1u);
  run_until(kStart + 10'125);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(AudioTest, StoppedDmaSendsNothingMore) {
  set_audio_start(kScratch);
  write(kAudioDmaControl, 0x8000);
  write(kAudioDmaControl, 0x0000);
  EXPECT_EQ(queued_events(), 0u);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(AudioTest, BlockEndRaisesItsInterruptWhenEnabledAndStatusIsCleared) {
  rt::write32(cpu, kInterruptMask1, kAudioMask);  // stays pending to be seen
  write(kDspControl, kAudioDmaEnable);
  set_audio_start(kScratch);
  write(kAudioDmaControl, 0x8000);
  EXPECT_EQ(sdk.pending_interrupts & kAudioMask, 0u);
  run_until(kStart + 10'125);
  EXPECT_EQ(sdk.pending_interrupts & kAudioMask, kAudioMask);
  EXPECT_EQ(reg(kDspControl), kAudioDmaEnable | kAudioDmaStatus);
  // A one in the status bit clears it, while the enable bit is stored as written and so must be
  // repeated.
  write(kDspControl, kAudioDmaEnable | kAudioDmaStatus);  // acknowledge
  EXPECT_EQ(reg(kDspControl), kAudioDmaEnable);
}

TEST_F(AudioTest, UnreadableBlockIsSilence) {
  // These are the last 32 bytes of main memory; the second case asks for 64 bytes from here, and
  // its readable half must turn silent too.
  rt::write_bytes(cpu, 0x817FFFE0, pattern(32, 9));
  struct Case {
    u32 start;
    u16 control;
  };
  // Wholly beyond main memory, and running past its end.
  for (const Case c : {Case{0x81800000, 0x8001}, Case{0x817FFFE0, 0x8002}}) {
    sent.clear();
    set_audio_start(c.start);
    write(kAudioDmaControl, c.control);
    // Stops the DMA so that the next case's control write is a new start, which sends at once.
    write(kAudioDmaControl, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, std::vector<u8>((c.control & 0x7FFF) * 32, 0)) << std::hex << c.start;
  }
}

// The status bits are 0xA8. The result is the written value without them, plus the old status bits
// whose written bit is 0: old 0x00F8 and value 0x0020 keep 0x0088 and lose the enables 0x0050.
TEST_F(AudioTest, DspControlWriteClearsStatusBitsWrittenWithOne) {
  struct Case {
    u16 old;
    u16 value;
    u16 result;
  };
  const Case cases[] = {
      {0x00F8, 0x0020, 0x0088},  // ARAM status cleared; enables as written
      {0x00F8, 0x0050, 0x00F8},  // status kept, enables set
      {0x0000, 0xFFFF, 0xFF57},  // status bits are never set by a write
      {0x00A8, 0x00A8, 0x0000},
  };
  for (const Case& c : cases) {
    // Stored directly, because a write through the window cannot set status bits.
    write_reg16(sdk.hw, kDspControl, c.old);
    write(kDspControl, c.value);
    EXPECT_EQ(reg(kDspControl), c.result) << std::hex << c.old << " " << c.value;
  }
}

TEST_F(AudioTest, FixedReads) {
  write(kAramMode, 0x0040);
  write(kAudioDmaBlocksLeft, 0x0005);
  EXPECT_EQ(rt::read16(cpu, kHardwareBase + kAramMode), 0x0041);
  EXPECT_EQ(rt::read16(cpu, kHardwareBase + kAudioDmaBlocksLeft), 0);
  EXPECT_EQ(reg(kAramMode), 0x0040);
}

TEST_F(AudioTest, AramDmaBothWaysWithMirror) {
  const std::vector<u8> bytes = pattern(64, 3);
  rt::write_bytes(cpu, kScratch, bytes);
  // With 4 in the size register, a copy into ARAM also lands 4 MiB (0x400000) higher.
  write(kAramSizeReg, 0x0004);
  set_aram_dma(kScratch, 0x100, 0x0000, 64);
  EXPECT_EQ(aram(0x100, 64), bytes);
  EXPECT_EQ(aram(0x400100, 64), bytes);
  EXPECT_EQ(reg(kDspControl) & kAramDmaStatus, kAramDmaStatus);

  // Count high bits and the direction; afterwards only the direction stays.
  set_aram_dma(kScratch + 0x10000, 0x400100, 0x8000, 64);
  EXPECT_EQ(rt::read_guest_bytes(cpu, kScratch + 0x10000, 0, 64), bytes);
  EXPECT_EQ(reg(kAramDmaCountHi), 0x8000);
  EXPECT_EQ(reg(kAramDmaCountLo), 0);

  // Without the mirror setting nothing lands 4 MiB higher.
  write(kAramSizeReg, 0x0003);
  // A new address is used, since 0x400100 still holds the mirrored bytes of the first copy.
  set_aram_dma(kScratch, 0x2000, 0x0000, 64);
  EXPECT_EQ(aram(0x402000, 64), std::vector<u8>(64, 0));
}

TEST_F(AudioTest, AramDmaAtTheEndOfAram) {
  const std::vector<u8> bytes = pattern(32, 7);
  rt::write_bytes(cpu, kScratch, bytes);
  // Into ARAM: bytes beyond 16 MiB are skipped.
  set_aram_dma(kScratch, 0x00FFFFF0, 0x0000, 32);
  // 0xFFFFF0 + 16 is 0x1000000, the end of ARAM, so half of the 32 bytes fit.
  EXPECT_EQ(aram(0xFFFFF0, 16), std::vector<u8>(bytes.begin(), bytes.begin() + 16));
  // Out of ARAM: beyond 16 MiB reads as 0; the ARAM address keeps 26 bits.
  set_aram_dma(kScratch + 0x100, 0x00FFFFF0, 0x8000, 32);
  std::vector<u8> expected(bytes.begin(), bytes.begin() + 16);
  expected.resize(32, 0);
  EXPECT_EQ(rt::read_guest_bytes(cpu, kScratch + 0x100, 0, 32), expected);
  // 0xFFFF00F0 cut to 26 bits is 0x03FF00F0, beyond 16 MiB, so all 16 bytes read as 0.
  set_aram_dma(kScratch + 0x200, 0xFFFF00F0, 0x8000, 16);
  EXPECT_EQ(rt::read_guest_bytes(cpu, kScratch + 0x200, 0, 16), std::vector<u8>(16, 0));
}

TEST_F(AudioTest, AramDmaOfNothingSetsStatusAndRaisesWhenEnabled) {
  rt::write32(cpu, kInterruptMask1, kAramMask);
  write(kDspControl, kAramDmaEnable);
  set_aram_dma(kScratch, 0, 0x0000, 0);
  EXPECT_EQ(reg(kDspControl), kAramDmaEnable | kAramDmaStatus);
  EXPECT_EQ(sdk.pending_interrupts & kAramMask, kAramMask);
  write(kDspControl, 0);
  set_aram_dma(kScratch, 0, 0x0000, 0);
  EXPECT_EQ(reg(kDspControl), kAramDmaStatus);
}

TEST_F(AudioTest, AramDmaOutsideMainMemoryStopsWhereItMeetsIt) {
  const std::vector<u8> bytes = pattern(32, 5);
  {
    // The inner scope ends this mutable borrow before the DMA needs ARAM itself.
    auto a = sdk.audio.aram.borrow_mut();
    std::copy(bytes.begin(), bytes.end(), a->begin());
  }
  // The bytes before the end of main memory are copied.
  EXPECT_EQ(fatal_text_of([&] { set_aram_dma(0x017FFFE0, 0, 0x8000, 64); }),
            "unmapped write of 1 bytes at 0x81800000");
  EXPECT_EQ(rt::read_guest_bytes(cpu, 0x817FFFE0, 0, 32), bytes);
  EXPECT_EQ(fatal_text_of([&] { set_aram_dma(0x03FFFFE0, 0x1000, 0x0000, 32); }),
            "unmapped read of 1 bytes at 0x83FFFFE0");
}

TEST_F(AudioTest, SampleCounterFollowsTheTimeBase) {
  struct Case {
    u32 control;
    u32 after_a_second;
  };
  for (const Case c : {Case{0x21, 32'000}, Case{0x23, 48'000}}) {
    rt::write32(cpu, kHardwareBase + kAiControl, c.control);
    // Bit 5 resets the counter and is not stored: 0x21 leaves 0x01 and 0x23 leaves 0x03.
    EXPECT_EQ(read_reg32(sdk.hw, kAiControl), c.control & ~0x20u);
    const u64 latched = cpu.regs.timebase;
    EXPECT_EQ(rt::read32(cpu, kHardwareBase + kAiSampleCounter), 0u);
    // With the 8 ticks of the next read, the count is taken exactly 40,500,000 ticks, one second,
    // after the latch.
    cpu.regs.timebase = latched + 40'500'000 - 8;  // the read moves 8 ticks
    EXPECT_EQ(rt::read32(cpu, kHardwareBase + kAiSampleCounter), c.after_a_second) << c.control;
  }
  // Stopping latches the count under the control value it ran with; bit 3
  // is never stored.
  cpu.regs.timebase += 40'500'000 / 2;
  rt::write32(cpu, kHardwareBase + kAiControl, 0x08);
  EXPECT_EQ(read_reg32(sdk.hw, kAiControl), 0u);
  cpu.regs.timebase += 40'500'000;
  // One and a half seconds at 48,000 samples per second make 72,000; the further second after the
  // stop adds nothing.
  EXPECT_EQ(rt::read32(cpu, kHardwareBase + kAiSampleCounter), 72'000u);
}

}  // namespace
}  // namespace korv::sdk
