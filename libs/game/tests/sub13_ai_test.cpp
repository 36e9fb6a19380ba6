// The audio-interface driver: start-up with the rate converter's tick values,
// the DMA registers, stream volumes and getters, the play-state and
// sample-rate switches around the converter start-up and its measurement, and
// the two interrupt handlers with the callback stack; on the port fixture,
// with an audio interface that behaves as the hardware services' does where
// the steps depend on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_audio.h"

namespace korv::game::sub13 {
namespace {

constexpr u32 kDspControl = 0xCC00500A, kDmaHigh = 0xCC005030, kDmaLow = 0xCC005032, kDmaControl = 0xCC005036;
constexpr u32 kControl = 0xCC006C00, kVolume = 0xCC006C04, kCounter = 0xCC006C08, kTiming = 0xCC006C0C;
constexpr u32 kAISCallback = 0x804D7470, kAIDCallback = 0x804D7474, kCallbackStack = 0x804D7478;
constexpr u32 kOldStack = 0x804D747C, kInitFlag = 0x804D7480;
// These five are 64-bit tick counts with the high word at the lower address, so the low word of
// each is at +4. That is why they lie 8 bytes apart and why the store checks name each one twice.
constexpr u32 kBound32 = 0x804D7488, kBound48 = 0x804D7490, kMinWait = 0x804D7498, kMaxWait = 0x804D74A0,
              kBuffer = 0x804D74A8;
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kCallback = 0x80612000;  // a callback stand-in
constexpr u32 kContext = 0x80611000;

// The audio interface as the hardware services have it: a read moves the
// time base by 8 ticks; the DSP control register's three status bits clear
// where a 1 is written; the AI control register latches the sample counter
// on every write (to 0 when bit 0x20 is written) and keeps the written value
// without bits 0x20 and 0x08; the counter follows the time base while bit 0
// is set. Accesses are logged as the fixture logs them.
class AiHardware : public rt::Mmio {
 public:
  // Starts well above 0 and moves on register reads and OSGetTime calls but not on writes, so a
  // loop that polls the sample counter or the time always gets to its end.
  u64 ticks = 1000000;
  std::map<u32, u32> regs;
  Lines log;
  // Kept so that a test can work out the measured interval and the end of the wait from the very
  // times the code saw.
  std::vector<u64> times;  // what OSGetTime answered
  u32 read(rt::Cpu&, u32 addr, u32 size) override {
    // The time moves before the value is computed, so a counter read already includes its own 8
    // ticks.
    ticks += 8;
    log.push_back(rd(addr, size));
    if (addr == kCounter) return count();
    return regs[addr];
  }
  void write(rt::Cpu&, u32 addr, u32 size, u32 value) override {
    log.push_back(wr(addr, size, value));
    if (addr == kDspControl) {
      const u32 status = 0x80 | 0x20 | 0x08;
      // A status bit survives only where it was set and the write has a 0 there. The other bits
      // take the written value. With 0xA8 held, writing 0x08 leaves 0xA0.
      regs[addr] = (regs[addr] & status & ~value) | (value & ~status);
    } else if (addr == kControl) {
      // count() still needs the old control value and the old start time here, so the latch has to
      // come before both are replaced. Otherwise the samples since the last write would be counted
      // at the new rate or lost.
      base_ = (value & 0x20) ? 0 : count();
      start_ = ticks;
      regs[addr] = value & ~0x28u;
    } else {
      regs[addr] = value;
    }
  }
  u32 count() const {
    // at() throws if the control register has no entry yet. hardware() seeds one, so a counter
    // read before the first control write works.
    const u32 control = regs.at(kControl);
    if (!(control & 1)) return base_;
    // 40500000 is a quarter of the 162 MHz bus clock. One sample takes 843.75 ticks at 48000 and
    // 1265.625 at 32000, and the division drops the started sample. The product is formed in 64
    // bits, because ticks is a u64.
    return base_ + u32((ticks - start_) * ((control & 2) ? 48000 : 32000) / 40500000);
  }
  // The writes of the AI control register in the log, in order.
  std::vector<u32> control_writes() const {
    std::vector<u32> out;
    // Has to match the text wr() produces for a 4-byte write. What follows the prefix is the value
    // in hex, hence base 16 in the parse.
    const std::string prefix = fmt::format("write {:08X} 4 ", kControl);
    for (const std::string& line : log)
      if (line.starts_with(prefix)) out.push_back(u32(std::stoul(line.substr(prefix.size()), nullptr, 16)));
    return out;
  }

 private:
  u32 base_ = 0;
  u64 start_ = 0;
};

struct Ai : Audio {
  Ai() : Audio({"vessark/ai/ai"}) {
    // The last number is how many argument registers the trace shows: 2 gives "(5, 803509C0)", 0
    // gives "()".
    stub(os::OSSetInterruptHandler, "__OSSetInterruptHandler", 2);
    stub(os::OSUnmaskInterrupts, "__OSUnmaskInterrupts", 1);
    stub(os::OSClearContext, "OSClearContext", 1);
    stub(os::OSSetCurrentContext, "OSSetCurrentContext", 1);
    stub(kCallback, "Callback", 1);
    fx.set_u32(kBusClock, 162000000);
    using namespace ai;
    const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts;
    // Lists the calls of each function in code order, not in the order they run: DHandler has both
    // the stack switch and the direct call, and takes at most one. sites() numbers the calls to
    // one target from 0, so the two SetStreamVolRight entries under SetStreamPlayState are 0 and
    // 1. Adding or moving a call in the driver means changing its list here.
    plant(
        {{RegisterDMACallback, {disable, restore}},
         {InitDMA, {disable, restore}},
         {SetStreamPlayState,
          {GetStreamPlayState, GetStreamSampleRate, GetStreamVolRight, GetStreamVolLeft, SetStreamVolRight,
           SetStreamVolLeft, disable, SRC_INIT, restore, SetStreamVolLeft, SetStreamVolRight}},
         {SetDSPSampleRate,
          {GetDSPSampleRate, GetStreamVolLeft, GetStreamVolRight, GetStreamSampleRate, SetStreamVolLeft,
           SetStreamVolRight, disable, SRC_INIT, restore, SetStreamVolLeft, SetStreamVolRight}},
         {set_stream_sample_rate,
          {GetStreamSampleRate, GetStreamVolLeft, GetStreamVolRight, SetStreamVolRight, SetStreamVolLeft, disable,
           SRC_INIT, restore, SetStreamPlayState, SetStreamVolLeft, SetStreamVolRight}},
         {Init,
          {set_stream_sample_rate, SetDSPSampleRate, os::OSSetInterruptHandler, os::OSUnmaskInterrupts,
           os::OSSetInterruptHandler, os::OSUnmaskInterrupts}},
         {SHandler,
          {os::OSClearContext, os::OSSetCurrentContext, kThroughPointer, os::OSClearContext, os::OSSetCurrentContext}},
         {DHandler,
          {os::OSClearContext, os::OSSetCurrentContext, CallbackStackSwitch, kThroughPointer, os::OSClearContext,
           os::OSSetCurrentContext}},
         {CallbackStackSwitch, {kThroughPointer}},
         {SRC_INIT, {os::OSGetTime, os::OSGetTime, os::OSGetTime}}});
  }
  // The stream volume setters as stand-ins that change their byte of the
  // volume register as the real ones do, so that their call sites show.
  void volume_setters() {
    stub(ai::SetStreamVolLeft, "AISetStreamVolLeft", 1, [](rt::Cpu& c) {
      rt::write32(c, kVolume, (rt::read32(c, kVolume) & ~0xFFu) | (c.regs.gpr[3] & 0xFF));
    });
    stub(ai::SetStreamVolRight, "AISetStreamVolRight", 1, [](rt::Cpu& c) {
      rt::write32(c, kVolume, (rt::read32(c, kVolume) & ~0xFF00u) | ((c.regs.gpr[3] << 8) & 0xFF00));
    });
  }
  // The tick values AIInit computes for the 162 MHz bus clock.
  void tick_values() {
    set_u64(kBound32, 1276);
    set_u64(kBound48, 1701);
    set_u64(kMinWait, 1701);
    set_u64(kMaxWait, 2551);
    set_u64(kBuffer, 121);
  }
  // The hardware model in the fixture's window, OSGetTime reading its time
  // base (each call 20 ticks on).
  AiHardware& hardware(u32 control = 0, u32 volume = 0) {
    // The fixture takes over the model, and the raw pointer stays in use in the stub and in the
    // caller's reference. Neither may be used after the Ai object is gone.
    AiHardware* hw = &device(std::make_unique<AiHardware>());
    hw->regs[kControl] = control;
    hw->regs[kVolume] = volume;
    stub(os::OSGetTime, "OSGetTime", 0, [hw](rt::Cpu& c) {
      hw->ticks += 20;
      hw->times.push_back(hw->ticks);
      // A 64-bit result comes back in two registers, the high word in r3 and the low word in r4.
      c.regs.gpr[3] = u32(hw->ticks >> 32);
      c.regs.gpr[4] = u32(hw->ticks);
    });
    return *hw;
  }
  // OSGetTime answering the times in turn (the last one repeating), over a
  // sample counter that moves on every read.
  void scripted_time(std::vector<u64> times) {
    struct Counter : rt::Mmio {
      u32 n = 0;
      // Two reads in a row never agree, so a loop waiting for the next sample ends at its second
      // read. The scripted times alone then decide the path. Other registers read as 0 and ignore
      // writes.
      u32 read(rt::Cpu&, u32 addr, u32) override { return addr == kCounter ? n++ : 0; }
      void write(rt::Cpu&, u32, u32, u32) override {}
    };
    device(std::make_unique<Counter>());
    // The position is held outside the lambda, whose captures are const, and shared so that copies
    // of the stub go on from the same place.
    auto next = std::make_shared<std::size_t>(0);
    stub(os::OSGetTime, "OSGetTime", 0, [times = std::move(times), next](rt::Cpu& c) {
      const u64 t = times[std::min(*next, times.size() - 1)];
      ++*next;
      c.regs.gpr[3] = u32(t >> 32);
      c.regs.gpr[4] = u32(t);
    });
  }
  u64 time_of(const testing::StubCall& call) { return u64(call.r[0]) << 32 | call.r[1]; }
};

// ---- AIInit ------------------------------------------------------------------

TEST(AIInit, ComputesTheConverterTimesFromTheBusClock) {
  struct Case {
    u32 bus;
    u32 bound32, bound48, min_wait, buffer, max_wait;
  };
  // The results are not simply proportional to the clock: scaling 1276 by 305419896 / 162000000
  // would give 2405, not 2403, so the second row pins down a rounding inside the computation. The
  // last row has the top bit set and would go wrong if the clock were taken as signed.
  const Case cases[] = {
      {162000000, 1276, 1701, 1701, 121, 2551},
      {0x12345678, 2403, 3204, 3202, 228, 4803},
      {0xFFFFFFFF, 33844, 45118, 45092, 3220, 67638},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("bus clock {}", c.bus));
    // A new fixture for each clock, because the init flag left by one run would make the next Init
    // return at once.
    Ai a;
    // Init runs the converter twice, and its loops need a counter and a time base that move.
    a.hardware();
    a.fx.set_u32(kBusClock, c.bus);
    a.call(ai::Init, {0x81234000});
    EXPECT_EQ((std::vector<u64>{a.dword(kBound32), a.dword(kBound48), a.dword(kMinWait), a.dword(kBuffer),
                                a.dword(kMaxWait)}),
              (std::vector<u64>{c.bound32, c.bound48, c.min_wait, c.buffer, c.max_wait}));
  }
}

TEST(AIInit, StoresTheLowWordsThenTheHighWordsThenTheCallbacksAndTheFlag) {
  Ai a;
  a.hardware();
  for (u32 w = 0; w < 10; ++w) a.fx.set_u32(kBound32 + 4 * w, 0xEEEEEEEE);
  // The order is fixed by the driver and differs between the halves: the low words have the buffer
  // before max_wait, the high words have it after. The flag comes last, when everything else is in
  // place.
  EXPECT_EQ(a.call(ai::Init, {0x81234000}),
            (Lines{w32(kBound32 + 4, 1276), w32(kBound48 + 4, 1701), w32(kMinWait + 4, 1701), w32(kBuffer + 4, 121),
                   w32(kMaxWait + 4, 2551), w32(kBound32, 0), w32(kBound48, 0), w32(kMinWait, 0), w32(kMaxWait, 0),
                   w32(kBuffer, 0), w32(kAISCallback, 0), w32(kAIDCallback, 0), w32(kCallbackStack, 0x81234000),
                   w32(kInitFlag, 1)}));
}

TEST(AIInit, LeavesBothRatesSetThePlayBitClearAndTheHandlersInstalled) {
  Ai a;
  AiHardware& hw = a.hardware(0, 0xABCD1234);
  hw.regs[kTiming] = 0x5555;
  a.call(ai::Init, {0});
  EXPECT_EQ(hw.regs[kControl], 0x42u) << "stream rate 1 (bit 1), DSP rate 0 (bit 6), not playing";
  EXPECT_EQ(hw.regs[kVolume], 0xABCD0000u) << "both stream volumes 0, the upper bits kept";
  EXPECT_EQ(hw.regs[kTiming], 0u);
  // The counter is reset first, then the right volume byte goes to 0 (0x1234 to 0x0034), then the
  // left, then the timing register. The converter start-up follows, so just the first seven
  // accesses are compared.
  const std::vector<std::string> first{
      rd(kControl, 4), wr(kControl, 4, 0x20),      rd(kVolume, 4),   wr(kVolume, 4, 0xABCD0034),
      rd(kVolume, 4),  wr(kVolume, 4, 0xABCD0000), wr(kTiming, 4, 0)};
  EXPECT_EQ(std::vector<std::string>(hw.log.begin(), hw.log.begin() + 7), first);
  // The mask is 0x80000000 shifted right by the interrupt number: 5 gives 4000000 and 8 gives
  // 800000. Each handler is installed before its interrupt is unmasked, so no interrupt can arrive
  // without one.
  EXPECT_EQ(a.trace_of({"__OSSetInterruptHandler", "__OSUnmaskInterrupts"}),
            (Lines{"__OSSetInterruptHandler(5, 803509C0)", "__OSUnmaskInterrupts(4000000)",
                   "__OSSetInterruptHandler(8, 80350944)", "__OSUnmaskInterrupts(800000)"}));
  EXPECT_EQ(a.sites(ai::Init, os::OSSetInterruptHandler), (std::vector<u32>{0, 1})) << "the DMA's, then the counter's";
  EXPECT_EQ(a.sites(ai::Init, os::OSUnmaskInterrupts), (std::vector<u32>{0, 1}));
  // Both rates really change here: control 0 means stream rate 0 and DSP rate 1, and Init asks for
  // 1 and 0. The stream stays stopped, so the play state adds no third start-up.
  EXPECT_EQ(
      a.trace_of({"OSDisableInterrupts", "OSRestoreInterrupts"}),
      (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)", "OSDisableInterrupts()", "OSRestoreInterrupts(1)"}))
      << "once around each converter start-up: the stream rate, then the DSP rate";
}

TEST(AIInit, ASecondCallChangesNothing) {
  Ai a;
  AiHardware& hw = a.hardware(0x40, 0x1234);
  // The flag alone decides. With it set, Init returns before touching a register, and even a
  // different callback stack argument is ignored.
  a.fx.set_u32(kInitFlag, 1);
  a.fx.set_u32(kCallbackStack, 0x80FF0000);
  EXPECT_TRUE(a.call(ai::Init, {0x81234000}).empty());
  EXPECT_TRUE(hw.log.empty());
  EXPECT_TRUE(a.trace().empty());
  EXPECT_EQ(a.word(kCallbackStack), 0x80FF0000u);
}

// ---- DMA -----------------------------------------------------------------------

TEST(AIRegisterDMACallback, SwapsTheCallbackWithInterruptsMasked) {
  Ai a;
  a.fx.set_u32(kAIDCallback, 0x80450000);
  EXPECT_EQ(a.call(ai::RegisterDMACallback, {0x803598AC}), (Lines{w32(kAIDCallback, 0x803598AC)}));
  EXPECT_EQ(a.r(3), 0x80450000u) << "the previous callback";
  EXPECT_EQ(a.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
}

TEST(AIInitDMA, KeepsTheRegistersOtherBitsAndTheRunningBit) {
  struct Case {
    u32 high, low, control;  // the registers' old values
    u32 addr, length;
  };
  // The low five bits of the old low word are kept, so the address must be a multiple of 32. The
  // length is stored in units of 32 bytes, rounded down: 640 gives 0x14 and 31 gives 0. From
  // 0x100000 up the length reaches bit 15, the running bit, as 0x1FFFFF does by giving 0xFFFF.
  const Case cases[] = {
      {0, 0, 0, 0x804AC400, 640},
      {0xFFFF, 0xFFFF, 0xFFFF, 0x804AC400, 640},
      {0x03FF, 0xFFE0, 0x7FFF, 0x804AC180, 0x1FFFFF},
      {0xA5A5, 0x5A5A, 0x8000, 0x00000020, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x}, addr {:#x}, length {}", c.high, c.low, c.control, c.addr, c.length));
    Ai a;
    // Answers are used up in the order of the reads: high word, low word, control.
    a.fx.mmio_answers = {c.high, c.low, c.control};
    a.call(ai::InitDMA, {c.addr, c.length});
    EXPECT_EQ(a.fx.mmio_log,
              (Lines{rd(kDmaHigh, 2), wr(kDmaHigh, 2, (c.high & 0xFC00) | (c.addr >> 16)), rd(kDmaLow, 2),
                     wr(kDmaLow, 2, (c.low & 0x1F) | (c.addr & 0xFFFF)), rd(kDmaControl, 2),
                     wr(kDmaControl, 2, ((c.control & 0x8000) | ((c.length >> 5) & 0xFFFF)) & 0xFFFF)}));
    EXPECT_EQ(a.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  }
}

// The same arithmetic in plain numbers, so that a slip in the formula above can't hide: 0xFC00 |
// 0x804A is 0xFC4A, 0x1F | 0xC400 is 0xC41F, and 0x8000 | 640 / 32 is 0x8014. The odd log entries
// are the writes.
TEST(AIInitDMA, ProgramsTheSecondOutputBlock) {
  Ai a;
  a.fx.mmio_answers = {0xFFFF, 0xFFFF, 0xFFFF};
  a.call(ai::InitDMA, {0x804AC400, 640});
  EXPECT_EQ(a.fx.mmio_log[1], wr(kDmaHigh, 2, 0xFC4A));
  EXPECT_EQ(a.fx.mmio_log[3], wr(kDmaLow, 2, 0xC41F));
  EXPECT_EQ(a.fx.mmio_log[5], wr(kDmaControl, 2, 0x8014));
}

// The length that InitDMA left in the low 15 bits has to survive, so the register is read and
// written back with bit 15 added. Interrupts are not masked for this.
TEST(AIStartDMA, SetsTheRunningBit) {
  Ai a;
  a.fx.mmio_answers = {0x0014};
  a.call(ai::StartDMA);
  EXPECT_EQ(a.fx.mmio_log, (Lines{rd(kDmaControl, 2), wr(kDmaControl, 2, 0x8014)}));
  EXPECT_TRUE(a.trace().empty());
}

// ---- Volumes and getters -----------------------------------------------------------

TEST(AISetStreamVol, ChangesOnlyItsByteOfTheVolumeRegister) {
  struct Case {
    u32 fn, old, value, written;
  };
  // The values carry bits above the byte on purpose: 0x1FF must store FF and 0x100 must store 00,
  // with nothing spilling into the other volume or the upper half.
  const Case cases[] = {
      {ai::SetStreamVolLeft, 0xABCD1234, 0x1FF, 0xABCD12FF},
      {ai::SetStreamVolLeft, 0xFFFFFFFF, 0x100, 0xFFFFFF00},
      {ai::SetStreamVolRight, 0xABCD1234, 0x1FF, 0xABCDFF34},
      {ai::SetStreamVolRight, 0xFFFFFFFF, 0xFFFFFF00, 0xFFFF00FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x}: {:#x} with {:#x}", c.fn, c.old, c.value));
    Ai a;
    a.fx.mmio_answers = {c.old};
    a.call(c.fn, {c.value});
    EXPECT_EQ(a.fx.mmio_log, (Lines{rd(kVolume, 4), wr(kVolume, 4, c.written)}));
  }
}

TEST(AIGetters, ReadTheirRegisterOnceAndGiveTheSelectedBits) {
  struct Case {
    u32 fn, reg, value, result;
  };
  // The rows with every bit but one set or clear prove that no neighbouring bit is mixed in. The
  // DSP rate is inverted: bit 6 set means rate 0, bit 6 clear means rate 1.
  const Case cases[] = {
      {ai::GetStreamPlayState, kControl, 0xFFFFFFFE, 0},
      {ai::GetStreamPlayState, kControl, 0x00000001, 1},
      {ai::GetDSPSampleRate, kControl, 0x00000040, 0},
      {ai::GetDSPSampleRate, kControl, 0xFFFFFFBF, 1},
      {ai::GetDSPSampleRate, kControl, 0, 1},
      {ai::GetStreamSampleRate, kControl, 0x00000002, 1},
      {ai::GetStreamSampleRate, kControl, 0xFFFFFFFD, 0},
      {ai::GetStreamVolLeft, kVolume, 0xABCD1234, 0x34},
      {ai::GetStreamVolRight, kVolume, 0xABCD1234, 0x12},
      {ai::GetStreamVolRight, kVolume, 0xFFFFFFFF, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} with {:#x}", c.fn, c.value));
    Ai a;
    a.fx.mmio_answers = {c.value};
    a.call(c.fn);
    // Here the volumes are compared by their low byte. Whether the rest of r3 is clear is checked
    // in the loop below.
    const bool byte = c.fn == ai::GetStreamVolLeft || c.fn == ai::GetStreamVolRight;
    EXPECT_EQ(byte ? a.r(3) & 0xFF : a.r(3), c.result);
    EXPECT_EQ(a.fx.mmio_log, (Lines{rd(c.reg, 4)}));
  }
  // A volume at or above 0x80 comes back masked, not sign-extended.
  for (const u32 fn : {ai::GetStreamVolLeft, ai::GetStreamVolRight}) {
    Ai a;
    // Both volume bytes are 0xC8, so one answer serves both getters, and the set upper half would
    // show if the mask were missing.
    a.fx.mmio_answers = {0xFFFFC8C8};
    a.call(fn);
    EXPECT_EQ(a.r(3), 0xC8u) << fmt::format("{:#x}", fn);
  }
}

// ---- Play state and rates -----------------------------------------------------------

TEST(AISetStreamPlayState, StartingAt32KHzRestoresTheVolumesCrosswise) {
  Ai a;
  a.tick_values();
  AiHardware& hw = a.hardware(0, 0x2010);  // right 0x20, left 0x10
  a.volume_setters();
  a.call(ai::SetStreamPlayState, {1});
  EXPECT_EQ(hw.regs[kVolume], 0x1020u) << "left 0x20 and right 0x10";
  EXPECT_EQ(a.trace_of({"AISetStreamVolLeft", "AISetStreamVolRight"}),
            (Lines{"AISetStreamVolRight(0)", "AISetStreamVolLeft(0)", "AISetStreamVolLeft(20)",
                   "AISetStreamVolRight(10)"}));
  EXPECT_EQ(a.sites(ai::SetStreamPlayState, ai::SetStreamVolRight), (std::vector<u32>{0, 1})) << "silenced, restored";
  EXPECT_EQ(a.sites(ai::SetStreamPlayState, ai::SetStreamVolLeft), (std::vector<u32>{0, 1}));
  EXPECT_EQ(hw.regs[kControl] & 1, 1u);
  const std::vector<u32> writes = hw.control_writes();
  ASSERT_GE(writes.size(), 2u);
  // The reset has to come before the play bit, so that the counter starts from 0 and not from what
  // the converter's measurement left in it.
  EXPECT_EQ(writes[writes.size() - 2] & 0x20, 0x20u) << "the counter reset, then the play bit";
  EXPECT_EQ(writes.back() & 1, 1u);
  // With the time reads in the list, the first and last entries prove that the whole measurement
  // lies between disable and restore. An interrupt in there would stretch the measured interval.
  const Lines calls = a.trace_of({"OSDisableInterrupts", "OSRestoreInterrupts", "OSGetTime"});
  EXPECT_EQ(calls.front(), "OSDisableInterrupts()");
  EXPECT_EQ(calls.back(), "OSRestoreInterrupts(1)") << "the converter start-up inside the masked stretch";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "OSDisableInterrupts()"), 1);
}

TEST(AISetStreamPlayState, OtherChangesOnlyWriteThePlayBit) {
  struct Case {
    const char* what;
    u32 control, state;
    Lines mmio;
  };
  // An unchanged state returns after one read. Otherwise there are three: the play state, the
  // sample rate, and the read that precedes the write. The converter runs only for a start at 32
  // kHz, so these rows make no system calls and leave the volumes alone.
  const Case cases[] = {
      {"already playing", 0x43, 1, {rd(kControl, 4)}},
      {"already stopped", 0x42, 0, {rd(kControl, 4)}},
      {"start at 48 kHz", 0x42, 1, {rd(kControl, 4), rd(kControl, 4), rd(kControl, 4), wr(kControl, 4, 0x43)}},
      {"stop", 0x41, 0, {rd(kControl, 4), rd(kControl, 4), rd(kControl, 4), wr(kControl, 4, 0x40)}},
      {"stop at 48 kHz", 0x43, 0, {rd(kControl, 4), rd(kControl, 4), rd(kControl, 4), wr(kControl, 4, 0x42)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ai a;
    a.tick_values();
    AiHardware& hw = a.hardware(c.control, 0x2010);
    a.call(ai::SetStreamPlayState, {c.state});
    EXPECT_EQ(hw.log, c.mmio);
    EXPECT_TRUE(a.trace().empty());
  }
}

TEST(AISetDSPSampleRate, Rate0RunsTheConverterAndRestoresEverything) {
  Ai a;
  a.tick_values();
  AiHardware& hw = a.hardware(0x03, 0x7788);  // playing at 48 kHz, DSP rate 1
  a.volume_setters();
  a.call(ai::SetDSPSampleRate, {0});
  EXPECT_EQ(a.trace_of({"AISetStreamVolLeft", "AISetStreamVolRight"}),
            (Lines{"AISetStreamVolLeft(0)", "AISetStreamVolRight(0)", "AISetStreamVolLeft(88)",
                   "AISetStreamVolRight(77)"}));
  EXPECT_EQ(a.sites(ai::SetDSPSampleRate, ai::SetStreamVolLeft), (std::vector<u32>{0, 1})) << "silenced, restored";
  EXPECT_EQ(a.sites(ai::SetDSPSampleRate, ai::SetStreamVolRight), (std::vector<u32>{0, 1}));
  EXPECT_EQ(hw.regs[kControl], 0x43u) << "DSP rate 0, stream rate and play bit as they were";
  EXPECT_EQ(hw.regs[kVolume], 0x7788u) << "each volume restored from itself";
  const std::vector<u32> writes = hw.control_writes();
  // Four writes are compared at the end and one at the front, so at least five are needed for them
  // to be different writes.
  ASSERT_GE(writes.size(), 5u);
  EXPECT_EQ(std::vector<u32>(writes.end() - 4, writes.end()), (std::vector<u32>{0x20, 0x02, 0x03, 0x43}))
      << "after the converter (which leaves rate and play clear): the reset, the rate, the play bit, bit 6";
  EXPECT_EQ(writes.front(), 0x03u) << "bit 6 cleared first";
}

// DSP rate 1 is reached by clearing bit 6, with no converter start-up and so no silencing or
// masking. The first read is the getter's comparison, the second belongs to the write.
TEST(AISetDSPSampleRate, Rate1OnlyClearsBit6AndTheSameRateNothing) {
  {
    Ai a;
    AiHardware& hw = a.hardware(0x43, 0x7788);
    a.call(ai::SetDSPSampleRate, {1});
    EXPECT_EQ(hw.log, (Lines{rd(kControl, 4), rd(kControl, 4), wr(kControl, 4, 0x03)}));
    EXPECT_TRUE(a.trace().empty());
  }
  {
    Ai a;
    AiHardware& hw = a.hardware(0x03, 0x7788);
    a.call(ai::SetDSPSampleRate, {1});
    EXPECT_EQ(hw.log, (Lines{rd(kControl, 4)}));
  }
}

TEST(AISetStreamSampleRate, KeepsTheDSPRateThePlayStateAndTheVolumes) {
  struct Case {
    u32 control, rate, final_control;
  };
  // In the middle row the stream is playing and goes to 32 kHz. The converter leaves the play bit
  // clear, so restoring it is a start at 32 kHz, which runs the converter a second time. The
  // volumes are put back after the play state, so they end as they were in that row too.
  const Case cases[] = {{0x41, 1, 0x43}, {0x03, 0, 0x01}, {0x00, 1, 0x02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("control {:#x} to rate {}", c.control, c.rate));
    Ai a;
    a.tick_values();
    AiHardware& hw = a.hardware(c.control, 0x5566);
    a.volume_setters();
    a.call(ai::set_stream_sample_rate, {c.rate});
    // Counts only calls made from this function. The setters that SetStreamPlayState calls on its
    // own don't appear in it.
    EXPECT_EQ(a.sites(ai::set_stream_sample_rate, ai::SetStreamVolRight), (std::vector<u32>{0, 1}))
        << "silenced, restored";
    EXPECT_EQ(a.sites(ai::set_stream_sample_rate, ai::SetStreamVolLeft), (std::vector<u32>{0, 1}));
    EXPECT_EQ(hw.regs[kControl], c.final_control) << "the play state restored by AISetStreamPlayState";
    EXPECT_EQ(hw.regs[kVolume], 0x5566u);
    const std::vector<u32> writes = hw.control_writes();
    ASSERT_GE(writes.size(), 4u);
    EXPECT_EQ(writes.front(), c.control & ~0x40u) << "bit 6 off before the converter";
    const u32 d = c.control & 0x40;
    // For control 0x41 and rate 1 this is 0x40, 0x60, 0x42: the reset bit is not kept in the
    // register, so it is gone again in the third write. The sequence is searched for, not taken
    // from the end, because restoring the play state can add more writes.
    const std::vector<u32> after{d, d | 0x20, d | (c.rate << 1)};
    EXPECT_NE(std::search(writes.begin(), writes.end(), after.begin(), after.end()), writes.end())
        << "after the converter (which leaves rate and play clear): bit 6 back, the reset, the rate";
  }
}

TEST(AISetStreamSampleRate, TheSameRateReadsOnlyTheControlRegister) {
  Ai a;
  AiHardware& hw = a.hardware(0x42, 0x5566);
  a.call(ai::set_stream_sample_rate, {1});
  EXPECT_EQ(hw.log, (Lines{rd(kControl, 4)}));
  EXPECT_TRUE(a.trace().empty());
}

// ---- The rate converter start-up ---------------------------------------------------------

TEST(AI_SRC_INIT, MeasuresOnePassOnTheHardwareAndWaitsTheShortTime) {
  Ai a;
  a.tick_values();
  AiHardware& hw = a.hardware(0, 0);
  a.call(ai::SRC_INIT);
  const std::vector<u32> writes = hw.control_writes();
  // Bit 0 stays on while bit 1 is switched, so the counter runs on through the change of rate. The
  // last two writes take the bits off one at a time, which is why callers must put back rate and
  // play state afterwards.
  EXPECT_EQ(writes, (std::vector<u32>{0x20, 0, 1, 3, 3, 1, 0})) << "one pass: 32 kHz, then 48 kHz, then off";
  const std::vector<u64>& answered = hw.times;
  ASSERT_GE(answered.size(), 3u);
  const u64 t1 = answered[0], t2 = answered[1];
  // The limit is 1276 - 121 = 1155. After the switch the model needs about 844 ticks for its next
  // sample, plus a few reads, so the first pass is already decisive.
  EXPECT_LT(t2 - t1, 1155u) << "a 48 kHz step is below bound_32KHz - buffer";
  EXPECT_GE(answered.back(), t2 + 1701);
  EXPECT_LT(answered[answered.size() - 2], t2 + 1701) << "returns at the first time past min_wait";
}

// With the planted values, an interval below 1155 (1276 - 121) waits min_wait, and one from 1397
// (1276 + 121) up to but not including 1580 (1701 - 121) waits max_wait. Anything else is too
// close to call and is measured again. The wait counts from t2.
TEST(AI_SRC_INIT, ChoosesTheWaitByTheMeasuredTime) {
  struct Case {
    const char* what;
    std::vector<u64> times;  // t1, t2 per pass, then the wait
    u32 passes;
    // Two in each row: a time one tick short of the end, which must not stop the wait, and the end
    // itself, which must.
    u32 wait_calls;
  };
  // First row: 2154 - 1000 = 1154 is short, and 2154 + 1701 = 3855 ends the wait. Second row: 1155
  // is repeated, then 6579 - 5000 = 1579 is long and 6579 + 2551 = 9130 ends it. The negative row
  // gives -1, which an unsigned comparison would take for a huge interval. The last row gives
  // 0x200, and needs the borrow between the two words.
  const Case cases[] = {
      {"short: min_wait", {1000, 2154, 3854, 3855}, 1, 2},
      {"at bound_32KHz - buffer: again, then long: max_wait", {1000, 2155, 5000, 6579, 9129, 9130}, 2, 2},
      {"at bound_32KHz + buffer: long", {1000, 2397, 4947, 4948}, 1, 2},
      {"at bound_48KHz - buffer: again, then short", {1000, 2580, 3000, 3001, 4701, 4702}, 2, 2},
      {"negative: short", {0x100000000, 0xFFFFFFFF, 0x1000006A3, 0x1000006A4}, 1, 2},
      {"across a high word: short", {0x1FFFFFF00, 0x200000100, 0x2000007A4, 0x2000007A5}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ai a;
    a.tick_values();
    a.scripted_time(c.times);
    a.call(ai::SRC_INIT);
    EXPECT_EQ(a.fx.calls_to(os::OSGetTime).size(), 2 * c.passes + c.wait_calls);
    std::vector<u32> sites;
    for (u32 p = 0; p < c.passes; ++p) sites.insert(sites.end(), {0, 1});
    // The wait is one loop around a single call, so its reads all come from the third place in the
    // code.
    sites.insert(sites.end(), c.wait_calls, 2);
    EXPECT_EQ(a.sites(ai::SRC_INIT, os::OSGetTime), sites) << "t1 and t2 of each pass, then the wait's";
  }
}

// ---- Interrupt handlers -----------------------------------------------------------------

TEST(AIDHandler, ClearsOnlyTheDMAStatusAndCallsTheCallbackOnItsStack) {
  struct Case {
    const char* what;
    u32 callback, stack, dsp_control;
    bool called;
    u32 callback_sp;
  };
  // The handler's frame is 736 bytes and holds a context record at offset 16. The callback runs
  // with that record as the current context, so the interrupted one in kContext is not disturbed.
  const u32 frame = testing::kStackTop - 736;
  const Case cases[] = {
      {"on the callback stack", kCallback | 3, 0x81000000, 0x00FF, true, 0x81000000 - 8},
      {"on the interrupted stack", kCallback, 0, 0xFFA0, true, frame},
      {"no callback", 0, 0x81000000, 0x0008, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ai a;
    a.fx.set_u32(kAIDCallback, c.callback);
    a.fx.set_u32(kCallbackStack, c.stack);
    a.fx.mmio_answers = {c.dsp_control};
    const Lines stores = a.call(ai::DHandler, {5, kContext});
    // 0xFF5F takes out 0x80 and 0x20, so those two status bits are written as 0 and stay pending.
    // The 8 acknowledges the DMA's own bit. 0x00FF is written back as 0x005F and 0xFFA0 as 0xFF08.
    EXPECT_EQ(a.fx.mmio_log, (Lines{rd(kDspControl, 2), wr(kDspControl, 2, (c.dsp_control & 0xFF5F) | 8)}));
    Lines expected{fmt::format("OSClearContext({:X})", frame + 16),
                   fmt::format("OSSetCurrentContext({:X})", frame + 16)};
    if (c.called) expected.push_back("Callback(5)");
    expected.push_back(fmt::format("OSClearContext({:X})", frame + 16));
    expected.push_back(fmt::format("OSSetCurrentContext({:X})", kContext));
    const Lines trace = a.trace();
    ASSERT_EQ(trace.size(), expected.size());
    for (std::size_t i = 0; i < trace.size(); ++i) {
      // The callback's entry just holds its place in the order. Its argument is whatever r3 has at
      // that moment and is not compared.
      if (expected[i] != "Callback(5)") {
        EXPECT_EQ(trace[i], expected[i]) << i;
      }
    }
    const std::vector<testing::StubCall> cb = a.fx.calls_to(kCallback);
    ASSERT_EQ(cb.size(), c.called ? 1u : 0u);
    if (c.called) {
      EXPECT_EQ(cb[0].sp, c.callback_sp);
    }
    if (c.called && c.stack) {
      // The interrupted r1 is saved in memory during the callback, as the switch needs it to get
      // back to the old stack. With a direct call there is no such store.
      EXPECT_EQ(stores, (Lines{w32(kOldStack, frame - 24)})) << "r1 inside the switch's 24-byte frame";
    } else {
      EXPECT_TRUE(stores.empty());
    }
    EXPECT_EQ(a.cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(a.sites(ai::DHandler, os::OSClearContext), (std::vector<u32>{0, 1})) << "before, then after";
    EXPECT_EQ(a.sites(ai::DHandler, os::OSSetCurrentContext), (std::vector<u32>{0, 1}));
  }
}

TEST(AIDHandler, SavesTheReturnAddressAndR31AsItsPrologueDoes) {
  Ai a;
  a.cpu().regs.gpr[31] = 0x31313131;
  a.fx.mmio_answers = {0};
  a.call(ai::DHandler, {5, kContext});
  // The stores into the stack frame are left out of what call() returns, so the full list is
  // searched.
  const Lines& all = a.all_stores();
  // The return address goes to the caller's frame, 4 above the old r1, while r31 goes to the last
  // word of the new frame and the old r1 to its first.
  EXPECT_NE(std::find(all.begin(), all.end(), w32(testing::kStackTop + 4, testing::kReturnAddress)), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), w32(testing::kStackTop - 736 + 732, 0x31313131)), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), w32(testing::kStackTop - 736, testing::kStackTop)), all.end());
}

TEST(AISHandler, AcknowledgesAndHandsTheSampleCountToTheCallback) {
  {
    Ai a;
    a.fx.set_u32(kAISCallback, kCallback);
    a.fx.mmio_answers = {0x43, 0x00ABCDEF};
    a.call(ai::SHandler, {8, kContext});
    // 0x43 | 0x08 is 0x4B: writing the interrupt bit as 1 acknowledges it and the other bits go
    // back unchanged. The count read afterwards becomes the callback's argument.
    EXPECT_EQ(a.fx.mmio_log, (Lines{rd(kControl, 4), wr(kControl, 4, 0x4B), rd(kCounter, 4)}));
    const u32 ctx = testing::kStackTop - 736 + 16;
    EXPECT_EQ(a.trace(), (Lines{fmt::format("OSClearContext({:X})", ctx), fmt::format("OSSetCurrentContext({:X})", ctx),
                                "Callback(ABCDEF)", fmt::format("OSClearContext({:X})", ctx),
                                fmt::format("OSSetCurrentContext({:X})", kContext)}));
    EXPECT_EQ(a.sites(ai::SHandler, os::OSClearContext), (std::vector<u32>{0, 1})) << "before, then after";
    EXPECT_EQ(a.sites(ai::SHandler, os::OSSetCurrentContext), (std::vector<u32>{0, 1}));
  }
  {
    // Even with no callback the interrupt is acknowledged and the contexts are switched and put
    // back. The second answer stays unused.
    Ai a;
    a.fx.mmio_answers = {0x43, 0x00ABCDEF};
    a.call(ai::SHandler, {8, kContext});
    EXPECT_EQ(a.fx.mmio_log, (Lines{rd(kControl, 4), wr(kControl, 4, 0x4B)})) << "no callback, no counter read";
    EXPECT_TRUE(a.fx.calls_to(kCallback).empty());
    EXPECT_EQ(a.sites(ai::SHandler, os::OSClearContext), (std::vector<u32>{0, 1}));
    EXPECT_EQ(a.sites(ai::SHandler, os::OSSetCurrentContext), (std::vector<u32>{0, 1}));
  }
}

}  // namespace
}  // namespace korv::game::sub13
