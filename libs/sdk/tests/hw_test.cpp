#include "sdk/hw.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/dispatch.h"
#include "rt/watch_setup.h"
#include "sdk/gp.h"
#include "sdk/events.h"
#include "sdk/hw_disc.h"
#include "sdk/hw_fifo.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

using testing::BareSdk;

constexpr u32 kBase = 0xCC000000;

struct HwTest : ::testing::Test {
  BareSdk bare;
  Cpu& cpu = bare.cpu;
  Sdk& sdk = *bare.sdk;
  Hardware& hw = sdk.hw;

  bool pending(u32 cause) const { return sdk.pending_interrupts & (0x80000000u >> cause); }
};

TEST_F(HwTest, FixedAndStoredReads) {
  rt::write16(cpu, kBase + 0x0000, 0x1234);
  EXPECT_EQ(rt::read16(cpu, kBase + 0x0000), 0x000Eu);  // CP status
  EXPECT_EQ(rt::read8(cpu, kBase + 0x0001), 0x34u);     // other widths read the entry
  EXPECT_EQ(rt::read8(cpu, kBase + 0x0000), 0x12u);
  EXPECT_EQ(rt::read32(cpu, kBase + 0x3000), 0x00010000u);  // PI interrupt cause
  EXPECT_EQ(rt::read32(cpu, kBase + 0x302C), 0x246500B1u);  // revision
  EXPECT_EQ(rt::read16(cpu, kBase + 0x302E), 0x00B1u);
  rt::write32(cpu, kBase + 0x5000, 0xAABBCCDD);
  EXPECT_EQ(rt::read32(cpu, kBase + 0x5000), 0xAABBCCDDu);
  EXPECT_EQ(rt::read16(cpu, kBase + 0x5002), 0xCCDDu);
}

TEST_F(HwTest, ByteWritesReplaceOneByteAndNothingElse) {
  rt::write16(cpu, kBase + 0x2000, 0x1122);
  rt::write8(cpu, kBase + 0x2001, 0xFF);
  EXPECT_EQ(read_reg16(hw, 0x2000), 0x11FFu);
  rt::write8(cpu, kBase + 0x2000, 0xEE);
  EXPECT_EQ(read_reg16(hw, 0x2000), 0xEEFFu);
  // No write rule runs: the start bit of DI control starts nothing.
  rt::write8(cpu, kBase + 0x601F, 0x01);
  EXPECT_EQ(read_reg32(hw, 0x601C), 1u);
  EXPECT_TRUE(sdk.event_queue.borrow()->empty());
}

TEST_F(HwTest, WideWritesSplitByBlock) {
  // 16-bit block: two halfword writes.
  rt::write32(cpu, kBase + 0x2030, 0x10AB0005);
  EXPECT_EQ(read_reg16(hw, 0x2030), 0x10ABu);
  EXPECT_EQ(read_reg16(hw, 0x2032), 0x0005u);
  // 32-bit block: a halfword merges into its register, which then runs its
  // rule (the cover status is cleared by a 1, the rest of the lo replaced).
  rt::write32(cpu, kBase + 0x6004, 0x12340002);
  set_disc_cover(cpu, sdk, true);
  EXPECT_EQ(read_reg32(hw, 0x6004), 0x12340006u);
  rt::write16(cpu, kBase + 0x6006, 0x0004);
  EXPECT_EQ(read_reg32(hw, 0x6004), 0x12340000u);
  EXPECT_EQ(rt::read32(cpu, kBase + 0x6004), 0x12340001u);  // the read shows the open cover
  rt::write16(cpu, kBase + 0x6000, 0xABCD);
  EXPECT_EQ(read_reg32(hw, 0x6000), 0xABCD0000u);
}

TEST_F(HwTest, PixelEngineInterruptControlRule) {
  write_reg16(hw, 0x100A, 0xFFFF);
  rt::write16(cpu, kBase + 0x100A, 0x0005);  // clears the token status only
  EXPECT_EQ(read_reg16(hw, 0x100A), 0x0009u);
  rt::write16(cpu, kBase + 0x100A, 0xFFFE);
  EXPECT_EQ(read_reg16(hw, 0x100A), 0x0002u);
}

TEST_F(HwTest, PiFifoWritePointerIsMasked) {
  rt::write32(cpu, kBase + 0x3014, 0xFFFFFFFF);
  EXPECT_EQ(read_reg32(hw, 0x3014), 0x03FFFFE0u);
}

TEST_F(HwTest, BadSizeIsFatal) {
  EXPECT_EQ(fatal_text_of([&] { mmio_read(cpu, sdk, kBase, 3); }), "internal error: entered unreachable code");
  EXPECT_EQ(fatal_text_of([&] { mmio_write(cpu, sdk, kBase, 8, 0); }), "internal error: entered unreachable code");
}

TEST_F(HwTest, AccessAfterTheSdkIsGoneIsFatal) {
  cpu.host->extensions.borrow_mut()->clear();
  bare.sdk.reset();
  EXPECT_EQ(fatal_text_of([&] { rt::read32(cpu, kBase); }), "the SDK layer outlives its context's MMIO");
  EXPECT_EQ(fatal_text_of([&] { rt::write32(cpu, kBase, 0); }), "the SDK layer outlives its context's MMIO");
  // The gather's short path is closed with it.
  EXPECT_EQ(fatal_text_of([&] { rt::write8(cpu, kBase + 0x8000, 0); }), "the SDK layer outlives its context's MMIO");
}

// Each read costs 8 ticks before the beam is computed from the time since
// the frame began.
TEST_F(HwTest, BeamPosition) {
  struct Point {
    u64 since_frame;
    u16 vertical;
    u16 horizontal;
  };
  hw.frame_start = 2 * kFieldTicks;
  for (const Point& p : {Point{0, 1, 1}, Point{2573, 1, 858}, Point{2574, 2, 1}, Point{2577, 2, 2},
                         Point{2 * kFieldTicks - 1, 525, 858}, Point{10 * kFieldTicks, 525, 858}}) {
    cpu.regs.timebase = hw.frame_start + p.since_frame - 8;
    EXPECT_EQ(rt::read16(cpu, kBase + 0x202C), p.vertical) << p.since_frame;
    cpu.regs.timebase = hw.frame_start + p.since_frame - 8;
    EXPECT_EQ(rt::read16(cpu, kBase + 0x202E), p.horizontal) << p.since_frame;
  }
}

TEST_F(HwTest, VideoFieldsRaiseDisplayInterruptsByParity) {
  rt::write16(cpu, kBase + 0x2030, 0x1000 | 10);   // enabled, an even-field line
  rt::write16(cpu, kBase + 0x2034, 0x1000 | 300);  // enabled, an odd-field line
  rt::write16(cpu, kBase + 0x2038, 20);            // not enabled
  video_field(cpu, 1);
  EXPECT_EQ(hw.field_count, 2u);
  EXPECT_EQ(hw.frame_start, 0u);
  EXPECT_EQ(read_reg16(hw, 0x2030), 0x1000u | 10);
  EXPECT_EQ(read_reg16(hw, 0x2034), 0x9000u | 300);
  EXPECT_TRUE(pending(kCauseVideo));

  sdk.pending_interrupts = 0;
  rt::write16(cpu, kBase + 0x2034, 0x1000 | 300);
  video_field(cpu, 2);
  EXPECT_EQ(hw.field_count, 3u);
  EXPECT_EQ(hw.frame_start, 2 * kFieldTicks);
  EXPECT_EQ(read_reg16(hw, 0x2030), 0x9000u | 10);
  EXPECT_EQ(read_reg16(hw, 0x2034), 0x1000u | 300);
  EXPECT_EQ(read_reg16(hw, 0x2038), 20u);
  EXPECT_TRUE(pending(kCauseVideo));

  // Each field schedules the next.
  sdk.pending_interrupts = 0;
  rt::write16(cpu, kBase + 0x2030, 0);
  rt::write16(cpu, kBase + 0x2034, 0);
  wait_step(cpu, sdk, ~u64(0));
  wait_step(cpu, sdk, ~u64(0));
  EXPECT_EQ(cpu.regs.timebase, 3 * kFieldTicks);
  EXPECT_EQ(hw.field_count, 4u);
  EXPECT_FALSE(pending(kCauseVideo));
}

struct FifoTest : HwTest {
  FifoTest() {
    write_reg32(hw, 0x300C, 0x00100000);  // PI FIFO base
    write_reg32(hw, 0x3010, 0x00100040);  // end: three bursts
    write_reg32(hw, 0x3014, 0x00100000);  // write pointer
  }
  void write_bytes(u32 first, u32 count) {
    for (u32 i = 0; i < count; ++i) rt::write8(cpu, kBase + 0x8000, u8(first + i));
  }
  // A burst of GX no-ops, for bursts the GX part reads.
  void write_nops() {
    for (u32 i = 0; i < 32; ++i) rt::write8(cpu, kBase + 0x8000, 0);
  }
  u32 cp32(u32 offset) { return read_cp_reg32(hw, offset); }
};

TEST_F(FifoTest, WritesGatherIntoBurstsAtTheWritePointer) {
  write_bytes(0, 5);
  for (u32 i = 0; i < 7; ++i) rt::write32(cpu, kBase + 0x8000, 0x05060708 + 0x04040404 * i);
  EXPECT_EQ(hw.fifo_gather->fill, 1u);
  EXPECT_EQ(read_reg32(hw, 0x3014), 0x00100020u);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(rt::read8(cpu, 0x80100000 + i), i) << i;
  EXPECT_EQ(hw.fifo_gather->bytes[0], 32u);
  // Halfword writes anywhere in the gather range count too.
  rt::write16(cpu, kBase + 0x8004, 0x2122);
  EXPECT_EQ(hw.fifo_gather->fill, 3u);
}

// Bytes, halfwords, words and floats gather alike whether a port stores them
// (the accessors' short path), the interpreter does, or the handler takes
// them store by store (a BP trace closes the short path).
TEST_F(FifoTest, EveryWidthGathersAlikeOnEveryPath) {
  // One round: 11 bytes; three make a burst and leave one byte.
  const std::vector<u8> round = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x3F, 0xC0, 0x00, 0x00};
  std::vector<u8> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), round.begin(), round.end());
  const auto port_stores = [&] {
    for (int i = 0; i < 3; ++i) {
      rt::write8(cpu, kBase + 0x8000, 0x11);
      rt::write16(cpu, kBase + 0x8002, 0x2233);
      rt::write32(cpu, kBase + 0x8004, 0x44556677);
      rt::write32(cpu, kBase + 0x8000, std::bit_cast<u32>(1.5f));
    }
  };
  const auto interpreted_stores = [&] {
    constexpr u32 kCode = testing::kScratch;
    const u32 words[] = {0x98830000, 0xB0A30002, 0x90C30004, 0xD0230000};  // stb, sth, stw, stfs at r3
    for (u32 i = 0; i < 12; ++i) rt::write32(cpu, kCode + 4 * i, words[i % 4]);
    rt::write32(cpu, kCode + 48, 0x4E800020);  // blr
    cpu.regs.gpr[3] = kBase + 0x8000;
    cpu.regs.gpr[4] = 0x11;
    cpu.regs.gpr[5] = 0x2233;
    cpu.regs.gpr[6] = 0x44556677;
    cpu.regs.fpr[1].ps0 = 1.5;
    rt::interpret(cpu, kCode);
  };
  ppc::install_interpreter(cpu);
  for (const bool closed : {false, true}) {
    for (const auto& [name, stores] : {std::pair{"port", std::function<void()>(port_stores)},
                                       std::pair{"interpreter", std::function<void()>(interpreted_stores)}}) {
      SCOPED_TRACE(fmt::format("{}, short path {}", name, closed ? "closed" : "open"));
      write_reg32(hw, 0x3014, 0x00100000);
      rt::guest_memset(cpu, 0x80100000, 0xEE, 64);
      set_bp_trace(sdk, closed ? std::vector<u8>{0xFE} : std::vector<u8>{});
      EXPECT_EQ(hw.fifo_gather->open, !closed);
      stores();
      EXPECT_EQ(rt::read_guest_bytes(cpu, 0x80100000, 0, 32), std::vector<u8>(expected.begin(), expected.begin() + 32));
      EXPECT_EQ(rt::read8(cpu, 0x80100020), 0xEEu);
      EXPECT_EQ(read_reg32(hw, 0x3014), 0x00100020u);
      ASSERT_EQ(hw.fifo_gather->fill, 1u);
      EXPECT_EQ(hw.fifo_gather->bytes[0], expected[32]);
      hw.fifo_gather->fill = 0;
    }
  }
}

// The write watch sees each gathered store with its own address and size,
// and then the burst landing in guest memory.
TEST_F(FifoTest, TheWriteWatchSeesGatheredStores) {
  std::vector<std::pair<u32, u32>> seen;
  const auto note = std::make_shared<rt::RangeCallback>([&](rt::Cpu&, u32 addr, u32 len) { seen.push_back({addr, len}); });
  rt::set_write_watch(cpu, kBase + 0x8000, 8, note);
  rt::write8(cpu, kBase + 0x8003, 1);
  rt::write16(cpu, kBase + 0x8000, 2);
  EXPECT_EQ(seen, (std::vector<std::pair<u32, u32>>{{kBase + 0x8003, 1}, {kBase + 0x8000, 2}}));
  seen.clear();
  rt::set_write_watch(cpu, 0x80100000, 32, note);
  for (u32 i = 0; i < 8; ++i) rt::write32(cpu, kBase + 0x8000, i);
  EXPECT_EQ(seen, (std::vector<std::pair<u32, u32>>{{0x80100000, 32}}));
}

TEST_F(FifoTest, WritePointerWrapsAtTheEnd) {
  write_reg32(hw, 0x3014, 0x00100040);
  write_bytes(0x40, 32);
  EXPECT_EQ(read_reg32(hw, 0x3014), 0x00100000u);
  EXPECT_EQ(rt::read8(cpu, 0x80100040), 0x40u);
  // A burst outside RAM is dropped; the pointer moves on all the same.
  write_reg32(hw, 0x3014, 0x03000000);
  write_bytes(0, 32);
  EXPECT_EQ(read_reg32(hw, 0x3014), 0x03000020u);
}

TEST_F(FifoTest, CommandProcessorPointers) {
  // Not linked to the gather path: only the PI side moves.
  write_nops();
  EXPECT_EQ(cp32(0x34), 0u);
  // Linked, not read: the distance grows by a burst.
  rt::write16(cpu, kBase + 0x0002, 0x10);
  write_nops();
  EXPECT_EQ(cp32(0x34), 0x00100040u);
  EXPECT_EQ(cp32(0x30), 32u);
  EXPECT_EQ(read_reg16(hw, 0x34), 0x0040u);  // low half first
  EXPECT_EQ(read_reg16(hw, 0x36), 0x0010u);
  // Linked and read: the read pointer catches up through the wrap.
  rt::write16(cpu, kBase + 0x0002, 0x11);
  write_cp_reg32(hw, 0x20, 0x00100000);
  write_cp_reg32(hw, 0x24, 0x00100040);
  write_cp_reg32(hw, 0x38, 0x00100020);
  write_nops();
  EXPECT_EQ(read_reg32(hw, 0x3014), 0x00100000u);
  EXPECT_EQ(cp32(0x34), 0x00100000u);
  EXPECT_EQ(cp32(0x38), 0x00100000u);
  EXPECT_EQ(cp32(0x30), 0u);
}

TEST_F(FifoTest, ReadPointerThatNeverMeetsTheWritePointerStops) {
  rt::write16(cpu, kBase + 0x0002, 0x11);
  write_cp_reg32(hw, 0x20, 0x00200000);
  write_cp_reg32(hw, 0x24, 0x00200020);
  write_cp_reg32(hw, 0x38, 0x00200000);  // a ring the write pointer is not in
  write_bytes(0, 32);
  EXPECT_EQ(cp32(0x38), 0x00200000u);  // an even number of steps round the two bursts
  EXPECT_EQ(cp32(0x30), 0u);
}

TEST_F(HwTest, PixelEngineSignals) {
  const u32 token_with_interrupt = 0x48 << 16 | 1 << 8 | 1;
  const u32 finish = 0;
  // Interrupts disabled: the token register follows, nothing is raised.
  apply_pe_signals(cpu, sdk, std::vector<u32>{token_with_interrupt, finish});
  EXPECT_EQ(read_reg16(hw, 0x100E), 0x48u);
  EXPECT_EQ(read_reg16(hw, 0x100A), 0u);
  EXPECT_EQ(sdk.pending_interrupts, 0u);

  rt::write16(cpu, kBase + 0x100A, 0x0003);
  apply_pe_signals(cpu, sdk, std::vector<u32>{u32(0x77 << 16 | 1), token_with_interrupt});
  EXPECT_EQ(read_reg16(hw, 0x100E), 0x48u);
  EXPECT_EQ(read_reg16(hw, 0x100A), 0x0007u);
  EXPECT_TRUE(pending(kCausePeToken));
  EXPECT_FALSE(pending(kCausePeFinish));
  apply_pe_signals(cpu, sdk, std::vector<u32>{finish});
  EXPECT_EQ(read_reg16(hw, 0x100A), 0x000Fu);
  EXPECT_TRUE(pending(kCausePeFinish));
}

TEST(DvdRetry, Parse) {
  const std::pair<const char*, u32> cases[] = {
      {"+3", 3}, {"3", 3}, {"0", 0}, {"4294967295", 4294967295u}, {"4294967296", 0}, {"3a", 0},
      {"-3", 0}, {"", 0}, {"+", 0}, {" 3", 0}, {"++3", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parse_dvd_retry(text), value) << text;
  EXPECT_EQ(parse_dvd_retry(nullptr), 0u);
}

}  // namespace
}  // namespace korv::sdk
