/*
 * Drives the disc interface through its registers as a guest would and checks the registers,
 * memory, pending interrupts and timebase afterwards. A started command stays in progress until a
 * wait step lets its event fire; only then do its data, status bits and interrupt appear. Status
 * bits stay set until they are acknowledged, so a test that issues several commands takes the
 * status in between wherever it checks the bits again.
 */
#include "sdk/hw_disc.h"

#include <gtest/gtest.h>

#include "rt/access.h"
#include "sdk/events.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

using testing::BareSdk;

constexpr u32 kBase = 0xCC000000;
constexpr u32 kImageSize = 0x100000;
// A physical address, as the DMA register takes it; the checks read the same memory at 0x80000000
// above it.
constexpr u32 kDestination = 0x00300000;

struct DiscInterfaceTest : ::testing::Test {
  DiscInterfaceTest() : image(testing::pattern_image(kImageSize)), bare(testing::open_image(image)) {
    rt::write32(cpu, kBase + kDiStatus, 0x0A);  // both interrupts enabled
    // Masked, raised causes stay pending for the checks.
    rt::write32(cpu, kInterruptMask1, 0xFFFFFFFF);
  }

  // Starts a command the way the guest's driver does and returns its tick.
  u64 start(u32 word0, u32 word1, u32 length, u32 destination = kDestination) {
    rt::write32(cpu, kBase + kDiCommand0, word0);
    rt::write32(cpu, kBase + kDiCommand1, word1);
    rt::write32(cpu, kBase + kDiCommand2, 0);
    rt::write32(cpu, kBase + kDiDmaAddress, destination);
    rt::write32(cpu, kBase + kDiDmaLength, length);
    // Taken just before the start, because the command's delay counts from this tick.
    const u64 now = cpu.regs.timebase;
    // Written last: the command runs with the words the registers hold at this moment.
    rt::write32(cpu, kBase + kDiControl, 1);
    return now;
  }
  // Lets the command's event fire.
  void complete() { wait_step(cpu, sdk, ~u64(0)); }
  u64 read_sectors(u64 offset, u32 length) {
    // The second command word counts in units of four bytes, so offset 0x8000 is sent as 0x2000.
    const u64 started = start(0xA8000000, u32(offset / 4), length);
    complete();
    return started;
  }
  bool landed(u64 offset, u32 length) {
    for (u32 i = 0; i < length; ++i)
      if (rt::read8(cpu, 0x80000000 + kDestination + i) != image[offset + i]) return false;
    return true;
  }
  // Reads and acknowledges the status, as the driver's handler does.
  u32 take_status() {
    const u32 status = read_reg32(hw, kDiStatus);
    // Writing the value back clears the status bits that were set and keeps the enables: 0x1A
    // becomes 0x0A.
    rt::write32(cpu, kBase + kDiStatus, status);
    sdk.pending_interrupts = 0;
    return status;
  }
  u32 request_error() {
    // Command 0xE0 puts the last error in the immediate register and clears it, so a second call
    // gives 0. Its own completion is acknowledged here too.
    start(0xE0000000, 0, 0);
    complete();
    take_status();
    return read_reg32(hw, kDiImmediate);
  }

  // Members are initialised in this order: bare opens image, and the references below point into
  // bare.
  std::vector<u8> image;
  BareSdk bare;
  Cpu& cpu = bare.cpu;
  Sdk& sdk = *bare.sdk;
  Hardware& hw = sdk.hw;
};

TEST_F(DiscInterfaceTest, ReadLandsAfterTheFixedDelay) {
  cpu.regs.timebase = 1000;
  const u64 started = start(0xA8000000, 0x8000 / 4, 0x800);
  EXPECT_EQ(read_reg32(hw, kDiControl), 1u);  // the start bit stays while the command runs
  // One tick less than the delay, so nothing may have happened yet.
  wait_step(cpu, sdk, kDiscCommandTicks - 1);
  EXPECT_FALSE(landed(0x8000, 0x800));
  EXPECT_EQ(sdk.pending_interrupts, 0u);
  wait_step(cpu, sdk, kWaitStepTicks);
  // The longer step stops at the event, so the timebase stands exactly at the due tick.
  EXPECT_EQ(cpu.regs.timebase, started + kDiscCommandTicks);
  EXPECT_TRUE(landed(0x8000, 0x800));
  EXPECT_EQ(read_reg32(hw, kDiControl), 0u);
  // The two enables, 0x0A, plus 0x10 for a finished transfer.
  EXPECT_EQ(read_reg32(hw, kDiStatus), 0x1Au);
  EXPECT_EQ(read_reg32(hw, kDiDmaAddress), kDestination + 0x800);
  EXPECT_EQ(read_reg32(hw, kDiDmaLength), 0u);
  // Causes are numbered from the most significant bit down.
  EXPECT_EQ(sdk.pending_interrupts, 0x80000000u >> kCauseDisc);
}

TEST_F(DiscInterfaceTest, DiscRateDelaysReadsByTheirLength) {
  hw.disc_rate = 3'000'000;
  const u64 started = read_sectors(0x10000, 0x8000);
  // At this rate a byte takes 40'500'000 / 3'000'000 = 13.5 ticks, so 0x8000 bytes add 442'368 to
  // the fixed part.
  EXPECT_EQ(cpu.regs.timebase, started + 20'250 + 442'368);
  EXPECT_TRUE(landed(0x10000, 0x8000));
  // Commands other than reads keep the fixed delay.
  take_status();
  // The length is the same as the read's, which shows that it does not slow this command.
  const u64 seek = start(0xAB000000, 0, 0x8000);
  complete();
  EXPECT_EQ(cpu.regs.timebase, seek + kDiscCommandTicks);
  // A rate of 0 is no rate.
  hw.disc_rate = 0;
  const u64 again = read_sectors(0, 0x8000);
  EXPECT_EQ(cpu.regs.timebase, again + kDiscCommandTicks);
}

TEST_F(DiscInterfaceTest, DiscIdReadComesFromTheStart) {
  // As a sector read, the second word would mean offset 0x4000; the 0x40 variant ignores it.
  start(0xA8000040, 0x1000, 32);
  complete();
  EXPECT_TRUE(landed(0, 32));
}

TEST_F(DiscInterfaceTest, DestinationIsAlignedDown) {
  // The low five bits are dropped, and the address register then counts on from the aligned
  // address.
  start(0xA8000000, 0, 32, kDestination + 0x1F);
  complete();
  EXPECT_TRUE(landed(0, 32));
  EXPECT_EQ(read_reg32(hw, kDiDmaAddress), kDestination + 32);
}

TEST_F(DiscInterfaceTest, RetryFailsEveryNthSectorRead) {
  hw.dvd_retry = 3;
  std::vector<u32> errors;
  for (int i = 1; i <= 9; ++i) {
    read_sectors(0x100 * i, 0x20);
    // 0x04 is the error bit. Reads 3, 6 and 9 set it, and request_error clears the stored error
    // each time.
    if (take_status() & 0x04) errors.push_back(request_error());
    // Disc-ID reads do not count.
    start(0xA8000040, 0, 32);
    complete();
    take_status();
  }
  EXPECT_EQ(errors, (std::vector<u32>{kDiscErrorRetry, kDiscErrorRetry, kDiscErrorRetry}));
  // Only the nine sector reads are counted, not the nine disc-ID reads between them.
  EXPECT_EQ(hw.disc_reads, 9u);
  EXPECT_EQ(hw.disc_error, 0u);
  EXPECT_EQ(request_error(), 0u);  // read and cleared
}

TEST_F(DiscInterfaceTest, FailedReadReportsThroughStatusAndRequestError) {
  hw.disc_fault = 0x00020400;
  read_sectors(0, 32);
  EXPECT_FALSE(landed(0, 32));
  // The enables plus the error bit 0x04, without 0x10; a failed read still clears the start bit
  // and raises the interrupt.
  EXPECT_EQ(read_reg32(hw, kDiStatus), 0x0Eu);
  EXPECT_EQ(read_reg32(hw, kDiControl), 0u);
  EXPECT_EQ(sdk.pending_interrupts, 0x80000000u >> kCauseDisc);
  EXPECT_EQ(request_error(), 0x00020400u);
  read_sectors(0, 32);  // the fault was for one read
  EXPECT_TRUE(landed(0, 32));
}

TEST_F(DiscInterfaceTest, OpenCover) {
  set_disc_cover(cpu, sdk, true);
  // Bit 0x1 says the cover is open and 0x4 that it has changed.
  EXPECT_EQ(rt::read32(cpu, kBase + kDiCover) & 0x5, 0x5u);
  read_sectors(0, 32);
  // Under the mask 0x14 a read with the cover open shows the error bit alone, while command 0xE3
  // still finishes normally.
  EXPECT_EQ(take_status() & 0x14, 0x04u);
  start(0xE3000000, 0, 0);
  complete();
  EXPECT_EQ(take_status() & 0x14, 0x10u);
  // The successful command in between has not replaced the read's error.
  EXPECT_EQ(request_error(), kDiscErrorCoverOpen);
}

TEST_F(DiscInterfaceTest, CoverChangesRaiseTheInterruptWhenEnabled) {
  set_disc_cover(cpu, sdk, false);  // already closed
  EXPECT_EQ(read_reg32(hw, kDiCover), 0u);
  set_disc_cover(cpu, sdk, true);
  // The change is recorded even while its interrupt is disabled. The stored register lacks the
  // open bit 0x1, which appears in the guest's read.
  EXPECT_EQ(read_reg32(hw, kDiCover), 0x4u);
  EXPECT_EQ(sdk.pending_interrupts, 0u);
  rt::write32(cpu, kBase + kDiCover, 0x6);  // enable; the 1 clears the status
  EXPECT_EQ(read_reg32(hw, kDiCover), 0x2u);
  set_disc_cover(cpu, sdk, false);
  EXPECT_EQ(read_reg32(hw, kDiCover), 0x6u);
  EXPECT_EQ(sdk.pending_interrupts, 0x80000000u >> kCauseDisc);
}

TEST_F(DiscInterfaceTest, StatusBitsClearWhenWrittenWithOne) {
  // write_reg32 stores the value as it is, without the clearing rule, to set up several status
  // bits at once.
  write_reg32(hw, kDiStatus, 0x5E);
  rt::write32(cpu, kBase + kDiStatus, 0x10);
  EXPECT_EQ(read_reg32(hw, kDiStatus), 0x44u);  // enables from the value, the other statuses kept
  // 0x4A clears 0x40 and sets the enables 0x08 and 0x02; 0x04 was written as 0 and stays, which
  // gives 0x0E.
  rt::write32(cpu, kBase + kDiStatus, 0x4A);
  EXPECT_EQ(read_reg32(hw, kDiStatus), 0x0Eu);
}

TEST_F(DiscInterfaceTest, InquiryAndImmediateCommands) {
  start(0x12000000, 0, 16);
  complete();
  // The last eight bytes are zero by initialisation and are compared as well.
  const u8 expected[16] = {0x00, 0x02, 0x00, 0x06, 0x20, 0x02, 0x04, 0x02};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(rt::read8(cpu, 0x80000000 + kDestination + i), expected[i]) << i;
  EXPECT_EQ(read_reg32(hw, kDiDmaAddress), kDestination + 16);
  EXPECT_EQ(read_reg32(hw, kDiDmaLength), 0u);
  // A nonzero value first, so that the 0 read below must come from the command.
  write_reg32(hw, kDiImmediate, 0x1234);
  start(0xE2000000, 0, 0);
  complete();
  EXPECT_EQ(read_reg32(hw, kDiImmediate), 0u);
}

TEST_F(DiscInterfaceTest, UnsupportedCommandIsFatal) {
  // The start itself succeeds; the fatal error comes when the event fires, with the words as they
  // were at the start.
  start(0xA9000000, 0x12, 0);
  rt::write32(cpu, kBase + kDiCommand2, 0xABCDEF);  // after the start: not part of the command
  EXPECT_EQ(fatal_text_of([&] { complete(); }), "unsupported DVD command 0xA9 ([A9000000, 00000012, 00000000])");
}

TEST_F(DiscInterfaceTest, ImageReadFailureIsFatal) {
  // Begins 16 bytes before the end of the image, at 0xFFFF0, so half of the 32 bytes do not exist.
  start(0xA8000000, (kImageSize - 16) / 4, 32);
  EXPECT_EQ(fatal_text_of([&] { complete(); }), "disc read of 32 bytes at 0xffff0: failed to fill whole buffer");
}

TEST_F(DiscInterfaceTest, DestinationOutsideMemoryIsFatal) {
  // The transfer would run from 0x017FFFE0 to 0x018000E0; the message gives the whole length and
  // the start address in the 0x80000000 range.
  start(0xA8000000, 0, 0x100, 0x017FFFE0);
  EXPECT_EQ(fatal_text_of([&] { complete(); }), "unmapped write of 256 bytes at 0x817FFFE0");
}

}  // namespace
}  // namespace korv::sdk
