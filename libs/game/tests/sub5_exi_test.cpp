// The EXI bus driver: transfers, sync, interrupt flags and masks, probing
// with its settling time, attach and detach, select, the channel lock and its
// waiters, the ID read and the three interrupt handlers; on the port fixture
// with stand-in callees, and the transfer, select and lock functions in
// lockstep with their guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub5_os.h"

namespace korv::game::sub5 {
namespace {

// Exercises the EXI driver one function at a time, checking r3, the stores, the register accesses
// and the calls made, mostly with interrupts disabled around each change of state. Each channel
// has a 64-byte block whose state word ties the functions together: a transfer sets a busy bit
// that sync or the transfer-complete handler clears, and select, attach and lock each own another
// bit. Probing feeds attach and the ID read, which runs through lock, select, two transfers,
// deselect and unlock. The closing tests run transfer, sync, select and unlock cases against the
// guest code on a shared register model.
constexpr u32 kSetExiInterruptMask = 0x80345A70;
constexpr u32 kEXIImm = 0x80345B64;
constexpr u32 kEXIImmEx = 0x80345DC0;
constexpr u32 kEXIDma = 0x80345E60;
constexpr u32 kEXISync = 0x80345F4C;
constexpr u32 kEXIClearInterrupts = 0x80346154;
constexpr u32 kEXISetExiCallback = 0x8034619C;
constexpr u32 kEXIProbeInternal = 0x80346218;  // __EXIProbe
constexpr u32 kEXIProbe = 0x8034638C;
constexpr u32 kEXIProbeEx = 0x8034640C;
constexpr u32 kEXIAttach = 0x803464C0;
constexpr u32 kEXIDetach = 0x803465CC;
constexpr u32 kEXISelect = 0x80346688;
constexpr u32 kEXIDeselect = 0x803467B4;
constexpr u32 kEXIIntrruptHandler = 0x803468C4;
constexpr u32 kTCIntrruptHandler = 0x8034698C;
constexpr u32 kEXTIntrruptHandler = 0x80346BA4;
constexpr u32 kEXIInit = 0x80346C6C;
constexpr u32 kEXILock = 0x80346D80;
constexpr u32 kEXIUnlock = 0x80346E74;
constexpr u32 kEXIGetState = 0x80346F50;
constexpr u32 kUnlockedHandler = 0x80346F68;
constexpr u32 kEXIGetID = 0x80346F90;
constexpr u32 kWaiter = 0x80347000;  // the lockstep guest code's unlocked callback

constexpr u32 kOSGetConsoleType = 0x80342E94;
constexpr u32 kOSGetDIConfig = 0x8034370C;
constexpr u32 kOSSetInterruptHandler = 0x803473B0;
constexpr u32 kOSGetInterruptHandler = 0x803473CC;
constexpr u32 kOSMaskInterrupts = 0x8034772C;
constexpr u32 kOSUnmaskInterrupts = 0x803477B4;
constexpr u32 kOSGetTime = 0x8034C3F0;
constexpr u32 kOSClearContext = 0x80345254;
constexpr u32 kOSSetCurrentContext = 0x8034508C;
constexpr u32 kMemmove = 0x80323938;

// Channel blocks lie back to back, 64 bytes each, so channel 2 starts at 0x804A7D00.
constexpr u32 kEcb = 0x804A7C80;
constexpr u32 block(u32 c) { return kEcb + 64 * c; }
// Bits of the state word as the tests use them: 0x01 a DMA is running, 0x02 an immediate transfer
// is running, 0x04 selected, 0x08 attached, 0x10 locked. The queue at 40 holds 8-byte entries,
// device number first and callback second, so three entries end exactly at the 64-byte block
// boundary.
constexpr u32 kExiCallback = 0, kTransferCallback = 4, kExternalCallback = 8, kState = 12, kImmLength = 16,
              kImmBuffer = 20, kLockDevice = 24, kCachedId = 28, kIdTime = 32, kWaiters = 36, kQueue = 40;
// Each channel has five registers, 20 bytes in all: parameter at 0, DMA address at 4, DMA length
// at 8, control at 12 and immediate data at 16. Channel 1's control register is thus 0xCC006820.
constexpr u32 reg(u32 c, u32 offset) { return 0xCC006800 + 20 * c + offset; }
// Holds the tenth-of-a-second count at which a device was first seen, with 0 for none. Only
// channels 0 and 1 have such a word here; channel 2's address by this formula would be 0x800030C8,
// which is not a probe time.
constexpr u32 probe_start(u32 c) { return 0x800030C0 + 4 * c; }
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kBuffer = 0x80612340;
constexpr u32 kCallback = 0x80612000;  // a callback stand-in
constexpr u32 kContext = 0x80611000;

// The driver with every callee of another unit a traced stand-in, or with
// the OS unit's own reader of the disc interface's configuration.
struct Exi : Os {
  // The ported choice loads the real configuration reader as well, so that a sync can be tested
  // through to the register it reads.
  enum class DiConfig { stand_in, ported };
  explicit Exi(DiConfig di = DiConfig::stand_in)
      : Os(di == DiConfig::ported ? std::initializer_list<std::string_view>{"vessark/os/OSExi", "vessark/os/OS"}
                                  : std::initializer_list<std::string_view>{"vessark/os/OSExi"},
           &guest_code_sub5_exi()) {
    interrupts();
    stub(kOSMaskInterrupts, "__OSMaskInterrupts", 1);
    stub(kOSUnmaskInterrupts, "__OSUnmaskInterrupts", 1);
    stub(kOSSetInterruptHandler, "__OSSetInterruptHandler", 2);
    // Answer 0 means that no handler is installed, which for channel 2 leaves its debug interrupt
    // masked unless a test says otherwise.
    stub_r3(kOSGetInterruptHandler, "__OSGetInterruptHandler", 1, 0);
    stub_r3(kOSGetConsoleType, "OSGetConsoleType", 0, 1);
    // With the ported reader loaded the stub must stay out, or it would answer in the reader's
    // place.
    if (di == DiConfig::stand_in) stub_r3(kOSGetDIConfig, "__OSGetDIConfig", 0, 0);
    stub(kOSClearContext, "OSClearContext", 1);
    stub(kOSSetCurrentContext, "OSSetCurrentContext", 1);
    stub(kCallback, "Callback", 2);
    division();
    // All bytes are read before the first is written, so overlapping ranges come out right.
    // Unlocking needs that when it shifts two waiters down by one entry: 16 bytes move to an
    // address only 8 lower.
    stub(kMemmove, "memmove", 3, [](rt::Cpu& c) {
      std::vector<u8> bytes(c.regs.gpr[5]);
      for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = rt::read8(c, c.regs.gpr[4] + i);
      for (u32 i = 0; i < bytes.size(); ++i) rt::write8(c, c.regs.gpr[3] + i, bytes[i]);
    });
    time(0);
    // The time base runs at a quarter of this clock, 40500000 ticks a second or 40500 a
    // millisecond, and the probe tests count on that.
    fx.set_u32(kBusClock, 162000000);
  }
  // OSGetTime answers ticks.
  void time(u64 ticks) {
    stub(kOSGetTime, "OSGetTime", 0, [ticks](rt::Cpu& c) {
      c.regs.gpr[3] = u32(ticks >> 32);
      c.regs.gpr[4] = u32(ticks);
    });
  }
  // Sets the whole state word, so bits that are not passed are cleared.
  void state(u32 c, u32 s) { fx.set_u32(block(c) + kState, s); }
};

// ---- EXIImm and EXIDma -------------------------------------------------------

TEST(EXIImm, StartsOnASelectedIdleChannelOnly) {
  struct Case {
    const char* what;
    u32 channel, state, length, type, callback;
    std::vector<u8> bytes;
    u32 result;
    Lines stores, mmio, trace;
  };
  // The control value is the start bit, the type shifted left by 2 and the length less 1 shifted
  // left by 4. Two bytes of type 1 give 1 + 4 + 0x10 = 0x15, and three bytes of type 2 give 1 + 8
  // + 0x20 = 0x29. Type 0 reads, 1 writes and 2 does both. A plain write records length 0, so that
  // completion copies no bytes back over the buffer. A start is refused when the select bit is
  // missing or either busy bit is set.
  const Case cases[] = {
      {"a transfer already running (DMA)",
       0,
       0x05,
       4,
       1,
       0,
       {1, 2, 3, 4},
       0,
       {},
       {},
       {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"a transfer already running (immediate)",
       1,
       0x16,
       4,
       0,
       0,
       {},
       0,
       {},
       {},
       {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"not selected", 0, 0x18, 4, 1, 0, {1, 2, 3, 4}, 0, {}, {}, {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"a 2-byte write: first byte in bits 24-31, length 0 recorded, control 0x15",
       1,
       0x14,
       2,
       1,
       0,
       {0xAB, 0xCD},
       1,
       {w32(block(1) + kTransferCallback, 0), w32(block(1) + kState, 0x16), w32(block(1) + kImmBuffer, kBuffer),
        w32(block(1) + kImmLength, 0)},
       {wr(reg(1, 16), 4, 0xABCD0000), wr(reg(1, 12), 4, 0x15)},
       {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"a 4-byte read with a callback: no data written, the full length recorded",
       0,
       0x04,
       4,
       0,
       kCallback,
       {0xEE, 0xEE, 0xEE, 0xEE},
       1,
       {w32(block(0) + kTransferCallback, kCallback), w32(block(0) + kState, 0x06), w32(block(0) + kImmBuffer, kBuffer),
        w32(block(0) + kImmLength, 4)},
       {rd(reg(0, 0), 4), wr(reg(0, 0), 4, (0x7F5 & 0xFFFF) | 0x8), wr(reg(0, 12), 4, 0x31)},
       {"OSDisableInterrupts()", "__OSUnmaskInterrupts(200000)", "OSRestoreInterrupts(1)"}},
      {"a 3-byte read-write on channel 2 with a callback",
       2,
       0x04,
       3,
       2,
       kCallback,
       {0x11, 0x22, 0x33, 0x44},
       1,
       {w32(block(2) + kTransferCallback, kCallback), w32(block(2) + kState, 0x06), w32(block(2) + kImmBuffer, kBuffer),
        w32(block(2) + kImmLength, 3)},
       {rd(reg(2, 0), 4), wr(reg(2, 0), 4, (0x7F5 & 0xFFFF) | 0x8), wr(reg(2, 16), 4, 0x11223300),
        wr(reg(2, 12), 4, 0x29)},
       {"OSDisableInterrupts()", "__OSUnmaskInterrupts(8000)", "OSRestoreInterrupts(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.state(c.channel, c.state);
    exi.fx.set_bytes(kBuffer, c.bytes);
    // With bits set throughout, the read shows which are carried over: 0xFFFF & 0x7F5 gives 0x7F5,
    // and adding 0x8 acknowledges the old transfer-complete flag. That happens only when a
    // callback is given, before its interrupt is unmasked.
    exi.fx.mmio_answers = {0xFFFF};  // the parameter register EXIClearInterrupts reads
    EXPECT_EQ(exi.call(kEXIImm, {c.channel, kBuffer, c.length, c.type, c.callback}), c.stores);
    EXPECT_EQ(exi.r(3), c.result);
    EXPECT_EQ(exi.fx.mmio_log, c.mmio);
    EXPECT_EQ(exi.trace(), c.trace);
  }
}

TEST(EXIDma, ProgramsAddressLengthAndControl) {
  Exi exi;
  exi.state(1, 0x14);
  // The DMA busy bit turns state 0x14 into 0x15. With no callback passed, the callback word is
  // stored as 0 and the parameter register is left alone.
  EXPECT_EQ(exi.call(kEXIDma, {1, 0x81234577, 0x200, 1, 0}),
            (Lines{w32(block(1) + kTransferCallback, 0), w32(block(1) + kState, 0x15)}));
  EXPECT_EQ(exi.r(3), 1u);
  // The address keeps bits 5-25; type 1, DMA and start: 7.
  EXPECT_EQ(exi.fx.mmio_log, (Lines{wr(reg(1, 4), 4, 0x01234560), wr(reg(1, 8), 4, 0x200), wr(reg(1, 12), 4, 7)}));

  Exi busy;
  // State 0x06 is a selected channel with an immediate transfer running. One kind of transfer
  // blocks the other, and the refused call must not replace the callback of the running one.
  busy.state(0, 0x06);
  EXPECT_TRUE(busy.call(kEXIDma, {0, kBuffer, 32, 0, kCallback}).empty());
  EXPECT_EQ(busy.r(3), 0u);
  EXPECT_TRUE(busy.fx.mmio_log.empty());
}

// ---- EXISync ---------------------------------------------------------------

TEST(EXISync, CompletesTheTransferOnceTheStartBitClears) {
  struct Case {
    const char* what;
    u32 state, length, di_config;
    std::vector<u32> answers;  // register reads in order
    u32 result;
    Lines stores, mmio;
  };
  // The control register is polled until its bit 0 clears, so the answers 1, 1, 0 give three reads
  // before the data word is fetched. Bytes are taken from the top of that word, as many as the
  // recorded length. The busy bits are cleared even when the result is 0. That failure needs four
  // things together: configuration 0xFF, length 4, frequency bits 0x70 clear in the parameter
  // register and 0x01010000 read again from the data register.
  const Case cases[] = {
      {"a 4-byte read after two polls",
       0x06,
       4,
       0x00,
       {1, 1, 0, 0x11223344},
       1,
       {w8(kBuffer, 0x11), w8(kBuffer + 1, 0x22), w8(kBuffer + 2, 0x33), w8(kBuffer + 3, 0x44),
        w32(block(0) + kState, 0x04)},
       {rd(reg(0, 12), 4), rd(reg(0, 12), 4), rd(reg(0, 12), 4), rd(reg(0, 16), 4)}},
      {"a 2-byte read copies the two top bytes",
       0x16,
       2,
       0x00,
       {0, 0xA1B2C3D4},
       1,
       {w8(kBuffer, 0xA1), w8(kBuffer + 1, 0xB2), w32(block(0) + kState, 0x14)},
       {rd(reg(0, 12), 4), rd(reg(0, 16), 4)}},
      {"a write (length 0) copies nothing", 0x06, 0, 0x00, {0}, 1, {w32(block(0) + kState, 0x04)}, {rd(reg(0, 12), 4)}},
      {"a DMA clears its bit", 0x05, 4, 0x00, {0}, 1, {w32(block(0) + kState, 0x04)}, {rd(reg(0, 12), 4)}},
      {"DI configuration 0xFF, 4 bytes, frequency 0 and the answer 0x01010000 fail",
       0x06,
       4,
       0xFF,
       {0, 0x01010000, 0x00000405, 0x01010000},
       0,
       {w8(kBuffer, 0x01), w8(kBuffer + 1, 0x01), w8(kBuffer + 2, 0x00), w8(kBuffer + 3, 0x00),
        w32(block(0) + kState, 0x04)},
       {rd(reg(0, 12), 4), rd(reg(0, 16), 4), rd(reg(0, 0), 4), rd(reg(0, 16), 4)}},
      {"DI configuration 0xFF but a frequency set: done",
       0x06,
       4,
       0xFF,
       {0, 0x01010000, 0x30},
       1,
       {w8(kBuffer, 0x01), w8(kBuffer + 1, 0x01), w8(kBuffer + 2, 0x00), w8(kBuffer + 3, 0x00),
        w32(block(0) + kState, 0x04)},
       {rd(reg(0, 12), 4), rd(reg(0, 16), 4), rd(reg(0, 0), 4)}},
      {"DI configuration 0xFF with 2 bytes: the registers are not read",
       0x06,
       2,
       0xFF,
       {0, 0x01010000},
       1,
       {w8(kBuffer, 0x01), w8(kBuffer + 1, 0x01), w32(block(0) + kState, 0x04)},
       {rd(reg(0, 12), 4), rd(reg(0, 16), 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.stub_r3(kOSGetDIConfig, "__OSGetDIConfig", 0, c.di_config);
    exi.state(0, c.state);
    exi.fx.set_u32(block(0) + kImmLength, c.length);
    exi.fx.set_u32(block(0) + kImmBuffer, kBuffer);
    exi.fx.mmio_answers = c.answers;
    EXPECT_EQ(exi.call(kEXISync, {0}), c.stores);
    EXPECT_EQ(exi.r(3), c.result);
    EXPECT_EQ(exi.fx.mmio_log, c.mmio);
    // The configuration is asked for once in every completed case, writes and DMA included, and
    // inside the disabled section.
    EXPECT_EQ(exi.trace(), (Lines{"OSDisableInterrupts()", "__OSGetDIConfig()", "OSRestoreInterrupts(1)"}));
  }
}

// The development device's answer with the OS unit's ported reader of the
// configuration register, nothing in between: the reader gives the low byte,
// so only a register whose low byte is 0xFF makes the answer a failure,
// whatever its upper bytes hold.
TEST(EXISync, OnlyAConfigurationLowByteOf0xFFMakesTheDebugAnswerFail) {
  constexpr u32 kDiConfigRegister = 0xCC006024;
  struct Case {
    u32 config;
    u32 result;
  };
  // 0xFF00 and 0xFFFFFF7F have bits set in the upper bytes but a low byte other than 0xFF, so a
  // comparison of the whole word or of a wrong byte would be caught.
  for (const Case& c : {Case{0xFF, 0}, Case{0x123456FF, 0}, Case{0xFFFFFFFF, 0}, Case{0xFE, 1}, Case{0x7F, 1},
                        Case{0xFF00, 1}, Case{0xFFFFFF7F, 1}}) {
    SCOPED_TRACE(fmt::format("configuration register {:#x}", c.config));
    Exi exi(Exi::DiConfig::ported);
    exi.state(0, 0x06);
    exi.fx.set_u32(block(0) + kImmLength, 4);
    exi.fx.set_u32(block(0) + kImmBuffer, kBuffer);
    // The answers follow the order of the reads: control, data, configuration, parameter, data
    // again. A low byte other than 0xFF leaves the last two unused.
    exi.fx.mmio_answers = {0, 0x01010000, c.config, 0x00000405, 0x01010000};
    exi.call(kEXISync, {0});
    EXPECT_EQ(exi.r(3), c.result);
    // The index below needs three entries, so the test stops here if the configuration register
    // was not reached.
    ASSERT_GE(exi.fx.mmio_log.size(), 3u);
    EXPECT_EQ(exi.fx.mmio_log[2], rd(kDiConfigRegister, 4));
  }
}

TEST(EXISync, AChannelNotSelectedGivesZeroWithoutARegisterAccess) {
  Exi exi;
  // State 0x12 is busy and locked but lacks the select bit, so the call leaves before it polls or
  // disables interrupts.
  exi.state(1, 0x12);
  EXPECT_TRUE(exi.call(kEXISync, {1}).empty());
  EXPECT_EQ(exi.r(3), 0u);
  EXPECT_TRUE(exi.fx.mmio_log.empty());
  EXPECT_TRUE(exi.trace().empty());

  // Deselected between the poll and the disabled section: 0, nothing completed.
  Exi gone;
  gone.state(1, 0x06);
  gone.stub(kOSDisableInterrupts, "OSDisableInterrupts", 0, [](rt::Cpu& c) {
    c.regs.gpr[3] = kLevel;
    rt::write32(c, block(1) + kState, 0x02);
  });
  gone.call(kEXISync, {1});
  EXPECT_EQ(gone.r(3), 0u);
  EXPECT_EQ(gone.word(block(1) + kState), 0x02u);
  EXPECT_EQ(gone.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
}

// ---- EXIClearInterrupts, SetExiInterruptMask, EXISetExiCallback -------------

TEST(EXIClearInterrupts, WritesOnesOnlyToTheFlagsAsked) {
  struct Case {
    u32 exi, tc, ext, flags;
  };
  // The flags already set (0x1F7F) are kept out of the write, bar those asked.
  const Case cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0x2}, {0, 7, 0, 0x8}, {0, 0, 0x100, 0x800}, {1, 1, 1, 0x80A}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.exi, c.tc, c.ext));
    Exi exi;
    exi.fx.mmio_answers = {0x00001F7F};
    EXPECT_TRUE(exi.call(kEXIClearInterrupts, {2, c.exi, c.tc, c.ext}).empty());
    EXPECT_EQ(exi.r(3), 0x00001F7Fu);
    EXPECT_EQ(exi.fx.mmio_log, (Lines{rd(reg(2, 0), 4), wr(reg(2, 0), 4, (0x1F7F & 0x7F5) | c.flags)}));
  }
}

TEST(SetExiInterruptMask, MasksOrUnmasksEachChannelsSource) {
  struct Case {
    const char* what;
    u32 channel, callback, state, channel2_callback, handler25;
    Lines trace;
  };
  // A source is unmasked when it has a listener and the lock bit 0x10 is clear; state 0x0F shows
  // that the other low bits don't matter. Interrupt n has the mask 0x80000000 >> n, so 0x410000 is
  // interrupts 9 and 15, channel 0's and channel 2's together. Channel 2 itself looks at the
  // handler of interrupt 25 (0x19), mask 0x40, and not at its own callback.
  const Case cases[] = {
      {"channel 0 with a callback", 0, kCallback, 0, 0, 0, {"__OSUnmaskInterrupts(410000)"}},
      {"channel 0 without, channel 2 with one", 0, 0, 0, kCallback, 0, {"__OSUnmaskInterrupts(410000)"}},
      {"channel 0 without either", 0, 0, 0, 0, 0, {"__OSMaskInterrupts(410000)"}},
      {"channel 0 locked", 0, kCallback, 0x10, kCallback, 0, {"__OSMaskInterrupts(410000)"}},
      {"channel 1 with a callback", 1, kCallback, 0x0F, 0, 0, {"__OSUnmaskInterrupts(80000)"}},
      {"channel 1 locked", 1, kCallback, 0x10, 0, 0, {"__OSMaskInterrupts(80000)"}},
      {"channel 1 without", 1, 0, 0, kCallback, 0, {"__OSMaskInterrupts(80000)"}},
      {"channel 2 with a debug handler",
       2,
       0,
       0,
       0,
       0x80001234,
       {"__OSGetInterruptHandler(19)", "__OSUnmaskInterrupts(40)"}},
      {"channel 2 without", 2, kCallback, 0, kCallback, 0, {"__OSGetInterruptHandler(19)", "__OSMaskInterrupts(40)"}},
      {"channel 2 locked", 2, 0, 0x10, 0, 0x80001234, {"__OSGetInterruptHandler(19)", "__OSMaskInterrupts(40)"}},
      {"channel 3: nothing", 3, kCallback, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.stub_r3(kOSGetInterruptHandler, "__OSGetInterruptHandler", 1, c.handler25);
    // Using a block away from the channel's own shows that the callback and state come from the
    // pointer passed in, while channel 2's callback is looked up at its fixed address.
    const u32 b = 0x80613000;  // the block argument, not the channel's own
    exi.fx.set_u32(b + kExiCallback, c.callback);
    exi.fx.set_u32(b + kState, c.state);
    exi.fx.set_u32(block(2) + kExiCallback, c.channel2_callback);
    EXPECT_TRUE(exi.call(kSetExiInterruptMask, {c.channel, b}).empty());
    EXPECT_EQ(exi.trace(), c.trace);
  }
}

TEST(EXISetExiCallback, SwapsTheCallbackAndUpdatesTheMask) {
  for (u32 channel : {0u, 1u, 2u}) {
    SCOPED_TRACE(channel);
    Exi exi;
    exi.stub(kSetExiInterruptMask, "SetExiInterruptMask", 2);
    // A nonzero old callback is planted so that the return value can be told from a cleared
    // register.
    exi.fx.set_u32(block(channel) + kExiCallback, 0x80555550);
    EXPECT_EQ(exi.call(kEXISetExiCallback, {channel, kCallback}), (Lines{w32(block(channel), kCallback)}));
    EXPECT_EQ(exi.r(3), 0x80555550u);
    // Channel 2's EXI interrupt goes with channel 0's mask.
    const std::string mask = channel == 2 ? fmt::format("SetExiInterruptMask(0, {:X})", block(0))
                                          : fmt::format("SetExiInterruptMask({:X}, {:X})", channel, block(channel));
    EXPECT_EQ(exi.trace(), (Lines{"OSDisableInterrupts()", mask, "OSRestoreInterrupts(1)"}));
  }
}

// ---- __EXIProbe, EXIProbe, EXIProbeEx -----------------------------------------

constexpr u64 kTenth = 4050000;  // ticks in a tenth of a second at 162 MHz
// The probe's count at `ticks`: tenths of a second plus 1.
constexpr u32 tenths(u64 ticks) { return u32(ticks / 40500 / 100) + 1; }

TEST(EXIProbeInternal, APresentDeviceCountsFrom300msAfterItWasFirstSeen) {
  struct Case {
    const char* what;
    u32 state, parameter;
    u32 start;  // probe start time before
    u64 now;
    u32 result;
    Lines stores;
    bool timed;
  };
  // The 5 extra ticks are lost in the division, so the count is 123 + 1 = 124.
  const u64 now = 123 * kTenth + 5;
  const u32 t = tenths(now);
  // Parameter bit 0x1000 means a device is present and 0x800 that one was removed. A device counts
  // once the difference to its start time reaches 3: start 122 gives 2 and is still settling,
  // start 121 gives 3 and passes. With start 129 the difference is -5, which an unsigned
  // comparison would take for a long wait. While attached, the clock isn't consulted, and a
  // removal flag ends in no device instead of a new wait.
  const Case cases[] = {
      {"first seen: the start time is set, not yet present", 0, 0x1000, 0, now, 0, {w32(probe_start(0), t)}, true},
      {"seen 0.2 s ago", 0, 0x1000, t - 2, now, 0, {}, true},
      {"seen 0.3 s ago", 0, 0x1000, t - 3, now, 1, {}, true},
      {"a start time in the future counts as settling (signed)", 0, 0x1000, t + 5, now, 0, {}, true},
      {"a removal flag restarts the wait",
       0,
       0x1800,
       t - 10,
       now,
       0,
       {w32(block(0) + kIdTime, 0), w32(probe_start(0), 0), w32(probe_start(0), t)},
       true},
      {"no device forgets the start time and the ID",
       0,
       0x0000,
       t - 10,
       now,
       0,
       {w32(block(0) + kIdTime, 0), w32(probe_start(0), 0)},
       false},
      {"attached and present: nothing read", 0x08, 0x1000, t - 10, now, 1, {}, false},
      {"attached, the device gone",
       0x08,
       0x0000,
       t - 10,
       now,
       0,
       {w32(block(0) + kIdTime, 0), w32(probe_start(0), 0)},
       false},
      {"attached with the removal flag",
       0x08,
       0x1800,
       t - 10,
       now,
       0,
       {w32(block(0) + kIdTime, 0), w32(probe_start(0), 0)},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.time(c.now);
    exi.state(0, c.state);
    exi.fx.set_u32(probe_start(0), c.start);
    // Any nonzero time will do; it makes a cleared ID time show up as a store.
    exi.fx.set_u32(block(0) + kIdTime, 0x777);
    // Two answers are given because acknowledging a removal reads the register a second time.
    exi.fx.mmio_answers = {c.parameter, c.parameter};
    EXPECT_EQ(exi.call(kEXIProbeInternal, {0}), c.stores);
    EXPECT_EQ(exi.r(3), c.result);
    // The first division turns the 64-bit tick count into milliseconds (0x9E34 is 40500), the
    // second into tenths (0x64 is 100). Both run before interrupts are restored.
    const Lines timed{"OSDisableInterrupts()", "OSGetTime()",
                      fmt::format("__div2i({:X}, {:X}, 0, 9E34)", u32(c.now >> 32), u32(c.now)),
                      fmt::format("__div2i(0, {:X}, 0, 64)", u32(c.now / 40500)), "OSRestoreInterrupts(1)"};
    const Lines untimed{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"};
    EXPECT_EQ(exi.trace(), c.timed ? timed : untimed);
  }
}

TEST(EXIProbeInternal, ReadsTheParameterRegisterOnceAndClearsTheRemovalFlagFromAFreshRead) {
  Exi exi;
  exi.fx.set_u32(probe_start(1), 0);
  // The two reads differ so that the source of the written value shows. The decision comes from
  // 0x0800, removal flag set and no device, but the write is built from 0x0FF7 and gives 0xFF5;
  // built from the first read it would be 0x800.
  exi.fx.mmio_answers = {0x0800, 0x0FF7};
  exi.call(kEXIProbeInternal, {1});
  EXPECT_EQ(exi.fx.mmio_log, (Lines{rd(reg(1, 0), 4), rd(reg(1, 0), 4), wr(reg(1, 0), 4, (0x7F5 & 0x0FF7) | 0x800)}));
  EXPECT_EQ(exi.r(3), 0u);

  Exi two;
  // Channel 2 counts as present without a register read, a clock read or a disabled section.
  two.call(kEXIProbeInternal, {2});
  EXPECT_EQ(two.r(3), 1u);
  EXPECT_TRUE(two.fx.mmio_log.empty());
  EXPECT_TRUE(two.trace().empty());
}

TEST(EXIProbeEx, TellsNoDeviceFromSettlingFromPresent) {
  struct Case {
    const char* what;
    u32 probe, id_time, start, id_read, result;
    Lines trace;
  };
  // When the probe fails, a start time of 0 tells no device (-1) from one still settling (0). When
  // it succeeds, an ID time of 0 makes the function read the ID at once, and any nonzero answer
  // such as 9 becomes 1.
  const Case cases[] = {
      {"never seen", 0, 0, 0, 1, 0xFFFFFFFF, {"__EXIProbe(1)"}},
      {"settling", 0, 0, 57, 1, 0, {"__EXIProbe(1)"}},
      {"present with a cached ID", 1, 57, 57, 1, 1, {"__EXIProbe(1)"}},
      {"present, its ID read now", 1, 0, 57, 9, 1, {"__EXIProbe(1)", "EXIGetID(1, 0)"}},
      {"present, but the ID read fails", 1, 0, 57, 0, 0, {"__EXIProbe(1)", "EXIGetID(1, 0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 function : {kEXIProbe, kEXIProbeEx}) {
      Exi exi;
      exi.stub_r3(kEXIProbeInternal, "__EXIProbe", 1, c.probe);
      exi.stub_r3(kEXIGetID, "EXIGetID", 2, c.id_read);
      exi.fx.set_u32(block(1) + kIdTime, c.id_time);
      exi.fx.set_u32(probe_start(1), c.start);
      exi.call(function, {1});
      if (function == kEXIProbeEx) {
        EXPECT_EQ(exi.r(3), c.result);
      } else {
        // EXIProbe makes the same calls but folds -1 and 0 into 0, so its callers can't tell a
        // missing device from a settling one.
        EXPECT_EQ(exi.r(3), c.result == 1 ? 1u : 0u);
      }
      EXPECT_EQ(exi.trace(), c.trace);
      // The ID word lies in the caller's own frame, 12 bytes above its r1.
      for (const testing::StubCall& call : exi.fx.calls_to(kEXIGetID)) EXPECT_EQ(call.arg(5), call.sp + 12);
    }
  }
}

// ---- EXIAttach, EXIDetach --------------------------------------------------------

TEST(EXIAttach, AttachesAPresentDeviceWithAReadID) {
  struct Case {
    const char* what;
    u32 state, id_time, probe;
    u32 result;
    Lines stores;
    Lines trace;
  };
  // The outer disabled section covers the check for an ID and the inner one the attach itself, so
  // the traces close with two restores. Only the first case probes again inside, clears the
  // channel's EXI flag and unmasks its external interrupt. With no ID time and a failed probe the
  // inner section isn't entered, and EXIGetID isn't called either.
  const Case cases[] = {
      {"present with an ID",
       0x00,
       57,
       1,
       1,
       {w32(block(0) + kExternalCallback, kCallback), w32(block(0) + kState, 0x08)},
       {"__EXIProbe(0)", "OSDisableInterrupts()", "OSDisableInterrupts()", "__EXIProbe(0)",
        "EXIClearInterrupts(0, 1, 0, 0)", "__OSUnmaskInterrupts(100000)", "OSRestoreInterrupts(1)",
        "OSRestoreInterrupts(1)"}},
      {"no ID", 0x00, 0, 0, 0, {}, {"__EXIProbe(0)", "OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"already attached",
       0x08,
       57,
       1,
       0,
       {},
       {"__EXIProbe(0)", "OSDisableInterrupts()", "OSDisableInterrupts()", "OSRestoreInterrupts(1)",
        "OSRestoreInterrupts(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.stub_r3(kEXIProbeInternal, "__EXIProbe", 1, c.probe);
    exi.stub_r3(kEXIGetID, "EXIGetID", 2, 0);
    exi.stub_r3(kEXIClearInterrupts, "EXIClearInterrupts", 4, 0);
    exi.state(0, c.state);
    exi.fx.set_u32(block(0) + kIdTime, c.id_time);
    EXPECT_EQ(exi.call(kEXIAttach, {0, kCallback}), c.stores);
    EXPECT_EQ(exi.r(3), c.result);
    EXPECT_EQ(exi.trace(), c.trace);
  }
}

TEST(EXIDetach, DetachesUnlessDevice0HoldsTheLock) {
  struct Case {
    const char* what;
    u32 channel, state, lock_device, result;
    Lines stores, trace;
  };
  // A channel that isn't attached counts as success. Otherwise the lock decides: state 0x18 with
  // device 0 as holder refuses, but with device 2 the attach bit goes and the rest stays, 0x1C to
  // 0x14. All three interrupts of the channel are masked, for channel 1 0x80000 + 0x40000 +
  // 0x20000 = 0xE0000.
  const Case cases[] = {
      {"not attached", 1, 0x14, 0, 1, {}, {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"attached, locked by device 0", 1, 0x18, 0, 0, {}, {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"attached, locked by device 2",
       1,
       0x1C,
       2,
       1,
       {w32(block(1) + kState, 0x14)},
       {"OSDisableInterrupts()", "__OSMaskInterrupts(E0000)", "OSRestoreInterrupts(1)"}},
      {"attached, not locked",
       0,
       0x08,
       0,
       1,
       {w32(block(0) + kState, 0x00)},
       {"OSDisableInterrupts()", "__OSMaskInterrupts(700000)", "OSRestoreInterrupts(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.state(c.channel, c.state);
    exi.fx.set_u32(block(c.channel) + kLockDevice, c.lock_device);
    EXPECT_EQ(exi.call(kEXIDetach, {c.channel}), c.stores);
    EXPECT_EQ(exi.r(3), c.result);
    EXPECT_EQ(exi.trace(), c.trace);
  }
}

// ---- EXISelect, EXIDeselect ----------------------------------------------------

TEST(EXISelect, SelectsOnlyForTheDeviceHoldingTheLock) {
  struct Case {
    const char* what;
    u32 channel, device, frequency, state, lock_device, probe;
    u32 result;
    Lines stores, mmio, trace;
  };
  // Named for the refusals, but the pair also fits successful selects that neither probe nor mask
  // an interrupt.
  const Lines refused{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"};
  // The parameter register keeps only bits 0x405, then gets one select bit, 0x80 shifted left by
  // the device number, and the frequency shifted left by 4. Device 1 at frequency 3 gives 0x405 +
  // 0x100 + 0x30 = 0x535. Device 0 on channels 0 and 1 must be attached or pass a probe; other
  // devices are not probed. An attached channel 0 or 1 has its external interrupt masked while
  // selected, which channel 2 doesn't need.
  const Case cases[] = {
      {"already selected", 0, 1, 3, 0x14, 1, 1, 0, {}, {}, refused},
      {"device 0 not attached and not present",
       0,
       0,
       3,
       0x10,
       0,
       0,
       0,
       {},
       {},
       {"OSDisableInterrupts()", "__EXIProbe(0)", "OSRestoreInterrupts(1)"}},
      {"not locked", 1, 1, 3, 0x00, 1, 1, 0, {}, {}, refused},
      {"locked by another device", 1, 1, 3, 0x10, 2, 1, 0, {}, {}, refused},
      {"device 1, frequency 3",
       0,
       1,
       3,
       0x10,
       1,
       0,
       1,
       {w32(block(0) + kState, 0x14)},
       {rd(reg(0, 0), 4), wr(reg(0, 0), 4, (0x405 & 0xFFFF) | 0x100 | 0x30)},
       refused},
      {"device 0 attached: not probed; selecting masks its external interrupt",
       1,
       0,
       2,
       0x18,
       0,
       1,
       1,
       {w32(block(1) + kState, 0x1C)},
       {rd(reg(1, 0), 4), wr(reg(1, 0), 4, 0x405 | 0x80 | 0x20)},
       {"OSDisableInterrupts()", "__OSMaskInterrupts(20000)", "OSRestoreInterrupts(1)"}},
      {"device 0 unattached and present is probed",
       0,
       0,
       0,
       0x10,
       0,
       1,
       1,
       {w32(block(0) + kState, 0x14)},
       {rd(reg(0, 0), 4), wr(reg(0, 0), 4, 0x405 | 0x80)},
       {"OSDisableInterrupts()", "__EXIProbe(0)", "OSRestoreInterrupts(1)"}},
      {"channel 0 attached",
       0,
       1,
       1,
       0x18,
       1,
       1,
       1,
       {w32(block(0) + kState, 0x1C)},
       {rd(reg(0, 0), 4), wr(reg(0, 0), 4, 0x405 | 0x100 | 0x10)},
       {"OSDisableInterrupts()", "__OSMaskInterrupts(100000)", "OSRestoreInterrupts(1)"}},
      {"channel 2 needs neither lock nor probe",
       2,
       0,
       5,
       0x08,
       3,
       0,
       1,
       {w32(block(2) + kState, 0x0C)},
       {rd(reg(2, 0), 4), wr(reg(2, 0), 4, 0x405 | 0x80 | 0x50)},
       refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.stub_r3(kEXIProbeInternal, "__EXIProbe", 1, c.probe);
    exi.state(c.channel, c.state);
    exi.fx.set_u32(block(c.channel) + kLockDevice, c.lock_device);
    // Every bit reads as set, so a bit outside 0x405 that was carried over by mistake would appear
    // in the write.
    exi.fx.mmio_answers = {0xFFFFFFFF};
    EXPECT_EQ(exi.call(kEXISelect, {c.channel, c.device, c.frequency}), c.stores);
    EXPECT_EQ(exi.r(3), c.result);
    EXPECT_EQ(exi.fx.mmio_log, c.mmio);
    EXPECT_EQ(exi.trace(), c.trace);
  }
}

TEST(EXIDeselect, ClearsTheSelectAndReprobesDevice0) {
  struct Case {
    const char* what;
    u32 channel, state, parameter, probe;
    u32 result;
    Lines stores, trace;
  };
  // Which device was selected is taken from the parameter register before it is cleared: 0x10B5
  // has the device 0 bit 0x80, and 0x1135 has 0x100 for device 1. Only device 0 on channels 0 and
  // 1 is probed again, after interrupts are restored, and a failed probe turns the result into 0
  // although the deselect was done. The probe's answer 3 shows that any nonzero value is returned
  // as 1.
  const Case cases[] = {
      {"not selected", 0, 0x10, 0, 1, 0, {}, {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"device 1 deselected",
       0,
       0x14,
       0x1135,
       0,
       1,
       {w32(block(0) + kState, 0x10)},
       {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
      {"device 0 still there",
       1,
       0x1C,
       0x10B5,
       3,
       1,
       {w32(block(1) + kState, 0x18)},
       {"OSDisableInterrupts()", "__OSUnmaskInterrupts(20000)", "OSRestoreInterrupts(1)", "__EXIProbe(1)"}},
      {"device 0 gone",
       0,
       0x1C,
       0x10B5,
       0,
       0,
       {w32(block(0) + kState, 0x18)},
       {"OSDisableInterrupts()", "__OSUnmaskInterrupts(100000)", "OSRestoreInterrupts(1)", "__EXIProbe(0)"}},
      {"channel 2 device 0 is not probed",
       2,
       0x0C,
       0x0085,
       0,
       1,
       {w32(block(2) + kState, 0x08)},
       {"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.stub_r3(kEXIProbeInternal, "__EXIProbe", 1, c.probe);
    exi.state(c.channel, c.state);
    exi.fx.mmio_answers = {c.parameter};
    EXPECT_EQ(exi.call(kEXIDeselect, {c.channel}), c.stores);
    EXPECT_EQ(exi.r(3), c.result);
    EXPECT_EQ(exi.trace(), c.trace);
    // The register accesses are compared only where the channel was selected to begin with.
    if (c.state & 0x04) {
      // The select and frequency bits are dropped and 0x405 kept. The acknowledge flags lie
      // outside 0x405, so this write doesn't clear a pending interrupt.
      EXPECT_EQ(exi.fx.mmio_log, (Lines{rd(reg(c.channel, 0), 4), wr(reg(c.channel, 0), 4, c.parameter & 0x405)}));
    }
  }
}

// ---- EXILock, EXIUnlock, EXIGetState -------------------------------------------

TEST(EXILock, QueuesOneWaiterPerDeviceAndUnlockCallsTheOldest) {
  Exi exi;
  // Stubbing the mask update keeps its own calls out of the trace, so only the moment of the
  // update is checked: when the lock is taken and when it is released.
  exi.stub(kSetExiInterruptMask, "SetExiInterruptMask", 2);
  // Locked by device 1.
  EXPECT_EQ(exi.call(kEXILock, {1, 1, 0}), (Lines{w32(block(1) + kState, 0x10), w32(block(1) + kLockDevice, 1)}));
  EXPECT_EQ(exi.r(3), 1u);
  EXPECT_EQ(exi.trace(), (Lines{"OSDisableInterrupts()", fmt::format("SetExiInterruptMask(1, {:X})", block(1)),
                                "OSRestoreInterrupts(1)"}));
  exi.clear_trace();
  // Device 0 waits with a callback.
  EXPECT_EQ(exi.call(kEXILock, {1, 0, kCallback}),
            (Lines{w32(block(1) + kQueue + 4, kCallback), w32(block(1) + kQueue, 0), w32(block(1) + kWaiters, 1)}));
  EXPECT_EQ(exi.r(3), 0u);
  // A second wait of device 0, and a lock without a callback: nothing queued.
  EXPECT_TRUE(exi.call(kEXILock, {1, 0, 0x80612004}).empty());
  EXPECT_EQ(exi.r(3), 0u);
  EXPECT_TRUE(exi.call(kEXILock, {1, 2, 0}).empty());
  EXPECT_EQ(exi.r(3), 0u);
  // Device 2 waits too.
  EXPECT_EQ(
      exi.call(kEXILock, {1, 2, 0x80612008}),
      (Lines{w32(block(1) + kQueue + 12, 0x80612008), w32(block(1) + kQueue + 8, 2), w32(block(1) + kWaiters, 2)}));
  // Four attempts were made on the held channel, and none of them updates the interrupt mask or
  // the lock holder.
  EXPECT_EQ(exi.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)", "OSDisableInterrupts()",
                                "OSRestoreInterrupts(1)", "OSDisableInterrupts()", "OSRestoreInterrupts(1)",
                                "OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  exi.clear_trace();

  // The unlock clears the lock, moves device 2 to the front and calls device
  // 0's callback with (channel, 0), interrupts still disabled.
  const Lines stores = exi.call(kEXIUnlock, {1});
  EXPECT_EQ(exi.r(3), 1u);
  EXPECT_EQ(stores.front(), w32(block(1) + kState, 0x00));
  EXPECT_EQ(exi.word(block(1) + kWaiters), 1u);
  EXPECT_EQ(exi.word(block(1) + kQueue), 2u);
  EXPECT_EQ(exi.word(block(1) + kQueue + 4), 0x80612008u);
  EXPECT_EQ(exi.trace(), (Lines{"OSDisableInterrupts()", fmt::format("SetExiInterruptMask(1, {:X})", block(1)),
                                fmt::format("memmove({:X}, {:X}, 8)", block(1) + kQueue, block(1) + kQueue + 8),
                                "Callback(1, 0)", "OSRestoreInterrupts(1)"}));
  exi.clear_trace();

  // The last waiter: no move. Then an unlock of an unlocked channel.
  exi.state(1, 0x10);
  exi.stub(0x80612008, "Waiter2", 2);
  exi.call(kEXIUnlock, {1});
  EXPECT_EQ(exi.word(block(1) + kWaiters), 0u);
  EXPECT_EQ(exi.trace(), (Lines{"OSDisableInterrupts()", fmt::format("SetExiInterruptMask(1, {:X})", block(1)),
                                "Waiter2(1, 0)", "OSRestoreInterrupts(1)"}));
  exi.clear_trace();
  EXPECT_TRUE(exi.call(kEXIUnlock, {1}).empty());
  EXPECT_EQ(exi.r(3), 0u);
  EXPECT_EQ(exi.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));

  // The value has bits beyond the known state flags, which shows that the word is returned whole.
  exi.state(2, 0x1234ABCD);
  EXPECT_TRUE(exi.call(kEXIGetState, {2}).empty());
  EXPECT_EQ(exi.r(3), 0x1234ABCDu);
}

// ---- EXIGetID, UnlockedHandler ---------------------------------------------------

// EXIGetID with the driver's other functions as stand-ins.
struct IdRead : Exi {
  // `ok` is what the sync, deselect and immediate transfers answer.
  IdRead(u32 probe, u32 lock, u32 select, u32 id, u32 ok = 1) {
    stub_r3(kEXIProbeInternal, "__EXIProbe", 1, probe);
    // A granted lock sets the lock bit, so that the inline unlock clears it.
    stub(kEXILock, "EXILock", 3, [lock](rt::Cpu& c) {
      const u32 b = block(c.regs.gpr[3]);
      // A refused lock leaves the state alone, as the holder's bits must not be disturbed.
      if (lock) rt::write32(c, b + kState, rt::read32(c, b + kState) | 0x10);
      c.regs.gpr[3] = lock;
    });
    stub_r3(kEXISelect, "EXISelect", 3, select);
    stub_r3(kEXISync, "EXISync", 1, ok);
    stub_r3(kEXIDeselect, "EXIDeselect", 1, ok);
    stub(kEXIClearInterrupts, "EXIClearInterrupts", 4);
    stub(kSetExiInterruptMask, "SetExiInterruptMask", 2);
    stub(kEXIImm, "EXIImm", 5, [id, ok](rt::Cpu& c) {
      // The 4-byte transfer is the ID read and delivers the ID to the buffer in r4. The 2-byte one
      // is the command going out, whose buffer must stay as it is.
      if (c.regs.gpr[5] == 4) rt::write32(c, c.regs.gpr[4], id);
      c.regs.gpr[3] = ok;
    });
  }
};

TEST(EXIGetID, ReadsWithTheTwoByteCommandAndCachesDevice0sID) {
  IdRead exi(1, 1, 1, 0x04220000);
  // The probe start time doubles as the version of the cached ID. The cache is valid while the ID
  // time equals it, and for device 0 of channels 0 and 1 it is also the return value, here 31.
  exi.fx.set_u32(probe_start(0), 31);
  exi.fx.set_u32(block(0) + kIdTime, 0);
  exi.fx.set_u32(block(0) + kState, 0x00);
  const Lines stores = exi.call(kEXIGetID, {0, 0, kBuffer});
  EXPECT_EQ(exi.r(3), 31u);
  EXPECT_EQ(exi.word(kBuffer), 0x04220000u);
  EXPECT_EQ(exi.word(block(0) + kCachedId), 0x04220000u);
  EXPECT_EQ(exi.word(block(0) + kIdTime), 31u);
  const std::vector<testing::StubCall> imm = exi.fx.calls_to(kEXIImm);
  ASSERT_EQ(imm.size(), 2u);
  EXPECT_EQ(imm[0].arg(4), imm[0].sp + 28);  // the command word in the caller's frame
  const Lines trace = exi.trace();
  // The external interrupt is watched while the ID is read, so the device is attached first and
  // detached at the end. The lock passes the address of UnlockedHandler as its callback, which
  // repeats the ID read once a busy channel is released. The command goes out as a 2-byte write
  // and the ID comes back as a 4-byte read, each followed by a sync. The last disabled section
  // compares the start time again before the cache is filled.
  const Lines expected{
      "__EXIProbe(0)",
      "OSDisableInterrupts()",
      "__EXIProbe(0)",
      "EXIClearInterrupts(0, 1, 0, 0)",
      "__OSUnmaskInterrupts(100000)",
      "OSRestoreInterrupts(1)",
      "EXILock(0, 0, 80346F68)",
      "EXISelect(0, 0, 0)",
      fmt::format("EXIImm(0, {:X}, 2, 1, 0)", imm[0].arg(4)),
      "EXISync(0)",
      fmt::format("EXIImm(0, {:X}, 4, 0, 0)", kBuffer),
      "EXISync(0)",
      "EXIDeselect(0)",
      // the unlock, inline
      "OSDisableInterrupts()",
      fmt::format("SetExiInterruptMask(0, {:X})", block(0)),
      "OSRestoreInterrupts(1)",
      // the detach, inline
      "OSDisableInterrupts()",
      "__OSMaskInterrupts(700000)",
      "OSRestoreInterrupts(1)",
      "OSDisableInterrupts()",
      "OSRestoreInterrupts(1)",
  };
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(exi.word(block(0) + kState) & 0x18, 0u);  // attached and detached again, unlocked
  (void)stores;

  // A second read with the same probe start time answers from the cache.
  exi.clear_trace();
  // Clearing the buffer proves that the second call writes the cached ID out again.
  exi.fx.set_u32(kBuffer, 0);
  exi.call(kEXIGetID, {0, 0, kBuffer});
  EXPECT_EQ(exi.r(3), 31u);
  EXPECT_EQ(exi.word(kBuffer), 0x04220000u);
  EXPECT_EQ(exi.trace(), (Lines{"__EXIProbe(0)"}));
}

TEST(EXIGetID, AnyNonzeroAnswerOfTheStepsIsASuccess) {
  // 2 has a clear low bit and 0x80000000 is negative as a signed number, so a test for exactly 1,
  // for bit 0 or for a positive value would fail here.
  for (const u32 yes : {2u, 0x80000000u}) {
    SCOPED_TRACE(yes);
    IdRead exi(1, yes, yes, 0x04220000, yes);
    exi.fx.set_u32(probe_start(0), 31);
    exi.fx.set_u32(block(0) + kIdTime, 0);
    exi.fx.set_u32(block(0) + kState, 0x00);
    exi.call(kEXIGetID, {0, 0, kBuffer});
    EXPECT_EQ(exi.r(3), 31u);
    EXPECT_EQ(exi.word(block(0) + kCachedId), 0x04220000u);
    EXPECT_EQ(exi.word(block(0) + kIdTime), 31u);
  }
}

TEST(EXIGetID, OtherChannelsAndDevicesReadWithoutCaching) {
  for (u32 channel : {1u, 2u}) {
    SCOPED_TRACE(channel);
    IdRead exi(1, 1, 1, 0x01020304);
    // Channel 2 is read with device 0 and channel 1 with device 2, so both reasons for skipping
    // the cache are covered: the channel and the device number.
    const u32 device = channel == 2 ? 0 : 2;
    exi.call(kEXIGetID, {channel, device, kBuffer});
    // Without a cache there is no start time to hand back, so success is a plain 1.
    EXPECT_EQ(exi.r(3), 1u);
    EXPECT_EQ(exi.word(kBuffer), 0x01020304u);
    EXPECT_EQ(exi.word(block(channel) + kCachedId), 0u);
    // The filter names the probe and the flag clear as well, so their absence is checked: these
    // reads neither probe nor attach. The lock gets callback 0 and therefore doesn't queue a
    // retry.
    EXPECT_EQ(
        exi.trace_of({"__EXIProbe", "EXILock", "EXISelect", "EXIDeselect", "EXIClearInterrupts"}),
        (Lines{fmt::format("EXILock({:X}, {:X}, 0)", channel, device),
               fmt::format("EXISelect({:X}, {:X}, 0)", channel, device), fmt::format("EXIDeselect({:X})", channel)}));
  }
  // A refused select: all five transfer calls are skipped, the unlock still runs.
  IdRead refused(1, 1, 0, 0);
  refused.call(kEXIGetID, {2, 1, kBuffer});
  EXPECT_EQ(refused.r(3), 0u);
  EXPECT_TRUE(refused.trace_of({"EXIImm", "EXISync", "EXIDeselect"}).empty());
  // A refused lock: no select, no unlock.
  IdRead locked(1, 0, 1, 0);
  locked.call(kEXIGetID, {2, 1, kBuffer});
  EXPECT_EQ(locked.r(3), 0u);
  EXPECT_EQ(locked.trace(), (Lines{"EXILock(2, 1, 0)"}));
}

TEST(EXIGetID, AnIDReadAcrossARemovalIsDiscarded) {
  IdRead exi(1, 1, 1, 0x04220000);
  exi.fx.set_u32(probe_start(0), 31);
  // The card is pulled and pushed back during the transfer.
  exi.stub(kEXIDeselect, "EXIDeselect", 1, [](rt::Cpu& c) {
    // The start time moves from 31 to 40 after the ID has arrived, so the comparison at the end
    // fails. The ID might belong to the device that was pulled, hence the result 0 and an
    // untouched cache.
    rt::write32(c, probe_start(0), 40);
    c.regs.gpr[3] = 1;
  });
  exi.call(kEXIGetID, {0, 0, kBuffer});
  EXPECT_EQ(exi.r(3), 0u);
  EXPECT_EQ(exi.word(block(0) + kIdTime), 0u);
  EXPECT_EQ(exi.word(block(0) + kCachedId), 0u);
}

TEST(UnlockedHandler, ReadsTheIDOfDevice0IntoItsOwnFrame) {
  Exi exi;
  exi.stub_r3(kEXIGetID, "EXIGetID", 2, 1);
  // The second argument is the context passed to callbacks; it is not forwarded, and the device is
  // fixed at 0. This is the callback EXIGetID hands to the lock, so a released channel leads to
  // another ID read.
  exi.call(kUnlockedHandler, {1, kContext});
  EXPECT_EQ(exi.trace(), (Lines{"EXIGetID(1, 0)"}));
  const testing::StubCall call = exi.fx.calls_to(kEXIGetID).at(0);
  EXPECT_EQ(call.sp, testing::kStackTop - 24);
  EXPECT_EQ(call.arg(5), call.sp + 16);
}

// ---- the interrupt handlers, EXIInit, EXIImmEx -------------------------------------

TEST(EXIIntrruptHandler, AcknowledgesAndCallsTheCallbackOnALocalContext) {
  Exi exi;
  exi.fx.set_u32(block(1) + kExiCallback, kCallback);
  exi.fx.mmio_answers = {0x1FFF};
  // The channel is (interrupt - 9) / 3, so 12 gives 1. The upper half of the argument is filled to
  // show that only the low 16 bits take part.
  EXPECT_TRUE(exi.call(kEXIIntrruptHandler, {0x12340000 | 12, kContext}).empty());
  EXPECT_EQ(exi.fx.mmio_log, (Lines{rd(reg(1, 0), 4), wr(reg(1, 0), 4, 0x7F5 | 0x2)}));
  // The context lies 24 bytes into the handler's 760-byte frame. It is made current only while the
  // callback runs, and the interrupted context, which the callback receives as its second
  // argument, is put back afterwards.
  const u32 local = testing::kStackTop - 760 + 24;
  EXPECT_EQ(exi.trace(),
            (Lines{fmt::format("OSClearContext({:X})", local), fmt::format("OSSetCurrentContext({:X})", local),
                   fmt::format("Callback(1, {:X})", kContext), fmt::format("OSClearContext({:X})", local),
                   fmt::format("OSSetCurrentContext({:X})", kContext)}));

  Exi none;
  // Interrupt 15 is channel 2. The flag is acknowledged even with no callback, but the contexts
  // are left alone.
  none.call(kEXIIntrruptHandler, {15, kContext});
  EXPECT_TRUE(none.trace().empty());
  EXPECT_EQ(none.fx.mmio_log, (Lines{rd(reg(2, 0), 4), wr(reg(2, 0), 4, 0x2)}));
}

TEST(TCIntrruptHandler, MasksItselfCompletesTheTransferAndForgetsTheCallback) {
  Exi exi;
  exi.fx.set_u32(block(0) + kTransferCallback, kCallback);
  exi.state(0, 0x16);
  exi.fx.set_u32(block(0) + kImmLength, 3);
  exi.fx.set_u32(block(0) + kImmBuffer, kBuffer);
  // The first answer is the parameter register read for the acknowledgement, the second the data
  // word. With length 3 the bytes C0, FF and EE are stored and 55 is dropped.
  exi.fx.mmio_answers = {0x0000, 0xC0FFEE55};
  // The channel is (interrupt - 10) / 3, so 10 gives 0. The callback word is cleared first and the
  // busy bit last, before the callback runs, so a callback that starts another transfer keeps its
  // own entry.
  const Lines stores = exi.call(kTCIntrruptHandler, {10, kContext});
  EXPECT_EQ(stores, (Lines{w32(block(0) + kTransferCallback, 0), w8(kBuffer, 0xC0), w8(kBuffer + 1, 0xFF),
                           w8(kBuffer + 2, 0xEE), w32(block(0) + kState, 0x14)}));
  EXPECT_EQ(exi.fx.mmio_log, (Lines{rd(reg(0, 0), 4), wr(reg(0, 0), 4, 0x8), rd(reg(0, 16), 4)}));
  const u32 local = testing::kStackTop - 760 + 32;
  EXPECT_EQ(exi.trace(),
            (Lines{"__OSMaskInterrupts(200000)", fmt::format("OSClearContext({:X})", local),
                   fmt::format("OSSetCurrentContext({:X})", local), fmt::format("Callback(0, {:X})", kContext),
                   fmt::format("OSClearContext({:X})", local), fmt::format("OSSetCurrentContext({:X})", kContext)}));

  // Without a callback the busy bits stay for EXISync.
  Exi none;
  none.state(1, 0x16);
  EXPECT_TRUE(none.call(kTCIntrruptHandler, {13, kContext}).empty());
  EXPECT_EQ(none.trace(), (Lines{"__OSMaskInterrupts(40000)"}));
}

TEST(EXTIntrruptHandler, ForgetsTheDeviceAndCallsTheCallbackOnce) {
  Exi exi;
  exi.fx.set_u32(block(1) + kExternalCallback, kCallback);
  exi.state(1, 0x1C);
  // Here the channel is (interrupt - 11) / 3, so 14 gives 1. The attach bit goes while the select
  // and lock bits stay, 0x1C to 0x14, because a transfer in progress still has to be closed by its
  // owner.
  const Lines stores = exi.call(kEXTIntrruptHandler, {14, kContext});
  EXPECT_EQ(stores, (Lines{w32(block(1) + kState, 0x14), w32(block(1) + kExternalCallback, 0)}));
  // The parameter register is overwritten with 0 and not read first, which also drops the select
  // bits.
  EXPECT_EQ(exi.fx.mmio_log, (Lines{wr(reg(1, 0), 4, 0)}));
  const u32 local = testing::kStackTop - 752 + 16;
  EXPECT_EQ(exi.trace(),
            (Lines{"__OSMaskInterrupts(E0000)", fmt::format("OSClearContext({:X})", local),
                   fmt::format("OSSetCurrentContext({:X})", local), fmt::format("Callback(1, {:X})", kContext),
                   fmt::format("OSClearContext({:X})", local), fmt::format("OSSetCurrentContext({:X})", kContext)}));
}

TEST(EXIInit, ClearsTheChannelsAndInstallsTheHandlers) {
  // Bit 0x10000000 of the console type alone decides whether the start-up probing happens, so one
  // value has it and the other doesn't.
  for (u32 console : {0x00000003u, 0x10000006u}) {
    SCOPED_TRACE(console);
    Exi exi;
    exi.stub_r3(kOSGetConsoleType, "OSGetConsoleType", 0, console);
    exi.stub_r3(kEXIProbeInternal, "__EXIProbe", 1, 0);
    for (u32 c : {0u, 1u}) {
      // Nonzero values make the later clearing visible, and in the first pass they would reveal a
      // store that shouldn't happen.
      exi.fx.set_u32(probe_start(c), 0x55);
      exi.fx.set_u32(block(c) + kIdTime, 0x66);
    }
    const Lines stores = exi.call(kEXIInit);
    EXPECT_EQ(exi.fx.mmio_log,
              (Lines{wr(reg(0, 0), 4, 0), wr(reg(1, 0), 4, 0), wr(reg(2, 0), 4, 0), wr(reg(0, 0), 4, 0x2000)}));
    // The mask covers interrupts 9 to 16, the sum of 0x80000000 >> n for those numbers.
    Lines expected{"__OSMaskInterrupts(7F8000)"};
    // The numbers go in threes for channels 0 and 1: EXI, transfer complete, external. Channel 2
    // has just the first two, 15 and 16, since there is no external interrupt for it.
    for (u32 n = 9; n <= 16; ++n) {
      const u32 handler =
          n == 11 || n == 14 ? kEXTIntrruptHandler : (n % 3 == 0 ? kEXIIntrruptHandler : kTCIntrruptHandler);
      expected.push_back(fmt::format("__OSSetInterruptHandler({:X}, {:X})", n, handler));
    }
    expected.push_back("OSGetConsoleType()");
    if (console & 0x10000000) {
      expected.push_back("__EXIProbe(0)");
      expected.push_back("__EXIProbe(1)");
      EXPECT_EQ(stores, (Lines{w32(probe_start(1), 0), w32(probe_start(0), 0), w32(block(1) + kIdTime, 0),
                               w32(block(0) + kIdTime, 0)}));
    } else {
      EXPECT_TRUE(stores.empty());
    }
    EXPECT_EQ(exi.trace(), expected);
  }
}

TEST(EXIImmEx, SplitsIntoPiecesOfAtMostFourBytes) {
  struct Case {
    const char* what;
    u32 length;
    std::vector<u32> sync;
    u32 result;
    Lines trace;
  };
  // Each piece is started and synced before the next, and the buffer pointer advances by the
  // piece's size, so 6 bytes go out as 4 at the start and 2 at offset 4. A length of 0 succeeds
  // with no call. In the 9-byte case the first sync fails and the remaining 5 bytes are not
  // attempted.
  const Case cases[] = {
      {"6 bytes: 4 and 2",
       6,
       {1},
       1,
       {fmt::format("EXIImm(1, {:X}, 4, 1, 0)", kBuffer), "EXISync(1)",
        fmt::format("EXIImm(1, {:X}, 2, 1, 0)", kBuffer + 4), "EXISync(1)"}},
      {"0 bytes: nothing", 0, {1}, 1, {}},
      {"a failed sync stops", 9, {0}, 0, {fmt::format("EXIImm(1, {:X}, 4, 1, 0)", kBuffer), "EXISync(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Exi exi;
    exi.stub_r3(kEXIImm, "EXIImm", 5, 1);
    exi.stub_r3_seq(kEXISync, "EXISync", 1, c.sync);
    exi.call(kEXIImmEx, {1, kBuffer, c.length, 1});
    EXPECT_EQ(exi.r(3), c.result);
    EXPECT_EQ(exi.trace(), c.trace);
  }
  Exi refused;
  // A transfer that can't start ends the call before any sync, although the sync here would answer
  // 1.
  refused.stub_r3(kEXIImm, "EXIImm", 5, 0);
  refused.stub_r3(kEXISync, "EXISync", 1, 1);
  refused.call(kEXIImmEx, {0, kBuffer, 3, 0});
  EXPECT_EQ(refused.r(3), 0u);
  EXPECT_EQ(refused.trace(), (Lines{fmt::format("EXIImm(0, {:X}, 3, 0, 0)", kBuffer)}));
}

// ---- lockstep ----------------------------------------------------------------------

// The driver's ports against its guest code, with the interrupt functions,
// memmove and the DI configuration as guest code too.
struct ExiBench {
  // Must stay ahead of the register file reference, which is bound from it, because members are
  // initialised in the order they are declared.
  testing::LockstepBench bench;
  RegisterFile& hw;
  ExiBench() : hw(install_register_file(bench)) {
    bench.load(guest_code_sub5_exi());
    bench.load(guest_code_sub5_interrupt());
    bench.load(guest_code_sub5_callees());
    bench.load(guest_code_sub5_di_config());
    bench.register_unit("vessark/os/OSExi");
    // Guest lookups of interrupt handlers go through this pointer, so it needs a table address
    // before the first check.
    rt::write32(bench.cpu(), 0x804D7378, 0x80003040);  // InterruptHandlerTable
    // 0x8000 is the PowerPC external-interrupt enable bit, so disabling and restoring interrupts
    // has a real effect to compare.
    bench.cpu().regs.msr = 0x8000;
  }
  void set(u32 addr, u32 value) { rt::write32(bench.cpu(), addr, value); }
  // Arguments go into r3 and up, as the PowerPC calling convention passes them.
  void args(std::initializer_list<u32> values) {
    u32 n = 3;
    for (u32 v : values) bench.cpu().regs.gpr[n++] = v;
  }
};

TEST(ExiLockstep, TransfersMatchTheGuestCode) {
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> args;
    u32 state;
  };
  // These mix started and refused transfers, with and without callbacks. The 1-byte case begins at
  // the buffer's fourth byte, 0xBB, to test an unaligned address, and the DMA read has low address
  // bits that must be cut off: 0x8123456F becomes 0x01234560.
  const Case cases[] = {
      {"EXIImm write of 3 bytes", kEXIImm, {0, kBuffer, 3, 1, 0}, 0x14},
      {"EXIImm read with a callback", kEXIImm, {1, kBuffer, 4, 0, kCallback}, 0x04},
      {"EXIImm refused", kEXIImm, {2, kBuffer, 4, 0, 0}, 0x06},
      {"EXIImm of 1 byte read-write", kEXIImm, {2, kBuffer + 3, 1, 2, 0}, 0x0C},
      {"EXIDma read", kEXIDma, {1, 0x8123456F, 0x40, 0, kCallback}, 0x14},
      {"EXIDma refused", kEXIDma, {0, kBuffer, 0x40, 1, 0}, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExiBench b;
    b.set(block(c.args[0]) + kState, c.state);
    b.set(kBuffer, 0x8899AABB);
    // 0x1A3F has the three acknowledge flags set, so the callback cases show whether each side
    // clears just the one it should.
    b.hw.values[reg(c.args[0], 0)] = 0x1A3F;
    u32 n = 3;
    for (u32 a : c.args) b.bench.cpu().regs.gpr[n++] = a;
    expect_lockstep_match(b.bench.check(c.function));
  }
}

TEST(ExiLockstep, SyncMatchesTheGuestCode) {
  struct Case {
    const char* what;
    u32 state, length, data, parameter, di_config;
  };
  // Between them these cover full and partial reads, a recorded length of 0, the DMA bit, the
  // early return and the failing answer. The DMA case has configuration 0xFF too, but its length
  // of 0 keeps it from failing.
  const Case cases[] = {
      {"a 4-byte read", 0x06, 4, 0x11223344, 0, 0},
      {"a 3-byte read", 0x16, 3, 0x55667788, 0, 0},
      {"a write", 0x06, 0, 0x11223344, 0, 0},
      {"a DMA", 0x05, 0, 0, 0, 0xFF},
      {"the failing answer", 0x06, 4, 0x01010000, 0x405, 0xFF},
      {"not selected", 0x12, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExiBench b;
    b.set(block(1) + kState, c.state);
    b.set(block(1) + kImmLength, c.length);
    b.set(block(1) + kImmBuffer, kBuffer);
    b.hw.values[reg(1, 16)] = c.data;
    b.hw.values[reg(1, 0)] = c.parameter;
    b.hw.values[0xCC006024] = c.di_config;
    b.args({1});
    expect_lockstep_match(b.bench.check(kEXISync));
  }
}

TEST(ExiLockstep, ClearSelectDeselectMatchTheGuestCode) {
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> args;
    u32 state, lock_device, parameter;
  };
  // No case here reaches the probe: the selects name device 1 or 2 or use channel 2, and the
  // deselects find either no device 0 bit, channel 2, or no selection at all. The comparison
  // therefore doesn't depend on the clock.
  const Case cases[] = {
      {"EXIClearInterrupts all", kEXIClearInterrupts, {1, 1, 1, 1}, 0, 0, 0x1FFF},
      {"EXIClearInterrupts none", kEXIClearInterrupts, {0, 0, 0, 0}, 0, 0, 0x0A0A},
      {"EXISelect device 1", kEXISelect, {0, 1, 3}, 0x10, 1, 0xFFFF},
      {"EXISelect attached channel 1", kEXISelect, {1, 2, 4}, 0x18, 2, 0x0405},
      {"EXISelect refused", kEXISelect, {1, 2, 4}, 0x10, 1, 0},
      {"EXISelect channel 2", kEXISelect, {2, 0, 6}, 0, 0, 0x0800},
      {"EXIDeselect device 1 attached", kEXIDeselect, {0, 0, 0}, 0x1C, 1, 0x113F},
      {"EXIDeselect channel 2", kEXIDeselect, {2}, 0x04, 0, 0x00B5},
      {"EXIDeselect not selected", kEXIDeselect, {1}, 0x10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExiBench b;
    b.set(block(c.args[0]) + kState, c.state);
    b.set(block(c.args[0]) + kLockDevice, c.lock_device);
    b.hw.values[reg(c.args[0], 0)] = c.parameter;
    u32 n = 3;
    for (u32 a : c.args) b.bench.cpu().regs.gpr[n++] = a;
    expect_lockstep_match(b.bench.check(c.function));
  }
}

TEST(ExiLockstep, UnlockMatchesTheGuestCode) {
  // 0 calls no callback, 1 calls one without moving the queue, and 2 and 3 move 8 and 16 bytes,
  // the latter with overlapping ranges.
  for (u32 waiters : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(waiters);
    ExiBench b;
    b.set(block(0) + kState, 0x14);
    // With a callback installed, clearing the lock bit makes the mask update unmask the channel's
    // interrupt, so that path is compared too.
    b.set(block(0) + kExiCallback, kCallback);
    b.set(block(0) + kWaiters, waiters);
    // All three entries are filled whatever the count, so a move of the wrong size changes memory
    // that the comparison can tell apart.
    for (u32 i = 0; i < 3; ++i) {
      b.set(block(0) + kQueue + 8 * i, i + 1);
      b.set(block(0) + kQueue + 8 * i + 4, kWaiter);
    }
    b.set(0x80003040 + 4 * 25, 0);
    b.args({0});
    expect_lockstep_match(b.bench.check(kEXIUnlock));
  }
  ExiBench unlocked;
  // Selected but not locked: the unlock must refuse on the lock bit alone.
  unlocked.set(block(2) + kState, 0x04);
  unlocked.args({2});
  expect_lockstep_match(unlocked.bench.check(kEXIUnlock));
}

}  // namespace
}  // namespace korv::game::sub5
