// The ARAM driver and its request queue: the allocation stack, the DMA
// register writes, the interrupt handler's acknowledgement and callback, the
// start-up with its refresh value and size probe against a model of the
// ARAM hardware, and the queue's high- and low-priority transfers. By the
// ports alone and in lockstep with the guest code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_machine.h"

const korv::testing::GuestCode& guest_code_sub7_ar();

namespace korv::game::ar_testing {
namespace {

using driver_testing::DriverMachine;
using driver_testing::StubCall;
using driver_testing::Way;

namespace guest {
// Entry points of the code under test. The tests call these by address, and ARInit and ARQInit are
// expected to pass two of them on as handlers.
inline constexpr u32 ARRegisterDMACallback = 0x80350C8C;
inline constexpr u32 ARStartDMA = 0x80350CD0;
inline constexpr u32 ARAlloc = 0x80350DC0;
inline constexpr u32 ARFree = 0x80350E28;
inline constexpr u32 ARInit = 0x80350E9C;
inline constexpr u32 ARGetSize = 0x80350F90;
inline constexpr u32 __ARHandler = 0x80350F98;
inline constexpr u32 __ARChecksize = 0x80351010;
inline constexpr u32 __ARQServiceQueueLo = 0x80351EDC;
inline constexpr u32 __ARQCallbackHack = 0x80351FDC;
inline constexpr u32 __ARQInterruptServiceRoutine = 0x80351FE0;
inline constexpr u32 ARQInit = 0x803520AC;
inline constexpr u32 ARQPostRequest = 0x80352114;

// Entry points of the memset and OS functions that the driver calls; ArMachine puts a stub on each
// of them.
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 DCInvalidateRange = 0x803447DC;
inline constexpr u32 DCFlushRange = 0x8034480C;
inline constexpr u32 OSSetCurrentContext = 0x8034508C;
inline constexpr u32 OSClearContext = 0x80345254;
inline constexpr u32 OSDisableInterrupts = 0x80347364;
inline constexpr u32 OSRestoreInterrupts = 0x8034738C;
inline constexpr u32 __OSSetInterruptHandler = 0x803473B0;
inline constexpr u32 __OSUnmaskInterrupts = 0x803477B4;

// These words are adjacent, six for the driver and ten for the queue. The queue tests walk theirs
// in steps of 4 from __ARQRequestQueueHi, so the order here has to match the offsets in the port.
inline constexpr u32 __AR_Callback = 0x804D74B0;
inline constexpr u32 __AR_Size = 0x804D74B4;
inline constexpr u32 __AR_StackPointer = 0x804D74B8;
inline constexpr u32 __AR_FreeBlocks = 0x804D74BC;
inline constexpr u32 __AR_BlockLength = 0x804D74C0;
inline constexpr u32 __AR_init_flag = 0x804D74C4;
inline constexpr u32 __ARQRequestQueueHi = 0x804D74C8;
inline constexpr u32 __ARQRequestTailHi = 0x804D74CC;
inline constexpr u32 __ARQRequestQueueLo = 0x804D74D0;
inline constexpr u32 __ARQRequestTailLo = 0x804D74D4;
inline constexpr u32 __ARQRequestPendingHi = 0x804D74D8;
inline constexpr u32 __ARQRequestPendingLo = 0x804D74DC;
inline constexpr u32 __ARQCallbackHi = 0x804D74E0;
inline constexpr u32 __ARQCallbackLo = 0x804D74E4;
inline constexpr u32 __ARQChunkSize = 0x804D74E8;
inline constexpr u32 __ARQ_init_flag = 0x804D74EC;
inline constexpr u32 refresh_double = 0x804DE350;
inline constexpr u32 refresh_divisor = 0x804DE34C;
inline constexpr u32 refresh_factor = 0x804DE348;
}  // namespace guest

// A machine with both units loaded and the OS calls stubbed, so that a test sees which calls were
// made, in which order and with which arguments.
struct ArMachine : DriverMachine {
  explicit ArMachine(bool lockstep) : DriverMachine(lockstep) {
    load(guest_code_sub7_ar());
    register_unit("vessark/ar/ar");
    register_unit("vessark/ar/arq");
    stub(guest::memset, driver_testing::memset_effect);
    // Each call returns a new level, 0x41, then 0x42 and so on. A test can thus tell whether the
    // level given to OSRestoreInterrupts is the one that the matching disable returned.
    stub(guest::OSDisableInterrupts, [n = u32(0)](rt::Cpu& c) mutable { c.regs.gpr[3] = 0x40 + ++n; });
    stub(guest::OSRestoreInterrupts);
    for (const u32 addr : {guest::DCFlushRange, guest::DCInvalidateRange, guest::OSClearContext,
                           guest::OSSetCurrentContext, guest::__OSSetInterruptHandler, guest::__OSUnmaskInterrupts})
      stub(addr);
    forget_calls();
  }
};

// The ARAM behind the DSP-interface registers: halfword registers, a DMA that
// runs whole in the write of the count-low register, and 16 MiB of ARAM that
// mirrors writes below 4 MiB to +4 MiB while the size register's low four
// bits are 4. `broken` drops every write to ARAM; `mirrors` can be turned off.
class AramModel {
 public:
  // Hooks itself into the machine's read and write callbacks. Both lambdas hold this object's
  // address, so the model must stay in place for as long as the machine touches registers.
  explicit AramModel(DriverMachine& m, bool broken = false, bool mirrors = true)
      : aram_(0x1000000, 0), broken_(broken), mirrors_(mirrors) {
    // The upper bits are set on purpose, so that the tests can see them survive: 0xAB80 ends as
    // 0xABA3 after a 16 MiB probe, and only the low byte of 0x5C77 is replaced by the refresh
    // value.
    regs_[0x12] = 0xAB80;
    regs_[0x1A] = 0x5C77;
    regs_[0x0A] = 0x0040;
    m.answer = [this](u32 addr, u32 size) -> std::optional<u32> {
      // Only halfword accesses to the DSP page belong to this model; anything else is left to the
      // machine.
      if (size != 2 || (addr & 0xFFFFFF00) != 0xCC005000) return std::nullopt;
      const u32 r = addr & 0xFF;
      // Bit 0 of register 0x16 always reads as set, so the size probe's poll for it ends at the
      // first read.
      return r == 0x16 ? u32(regs_[r] | 1) : regs_[r];
    };
    m.on_write = [this](rt::Cpu& c, u32 addr, u32 size, u32 value) {
      if (size != 2 || (addr & 0xFFFFFF00) != 0xCC005000) return;
      const u32 r = addr & 0xFF;
      if (r == 0x0A) {
        // The bits in 0xA8 are status bits that a written 1 clears and a written 0 keeps; the
        // others take the written value. With 0xE8 in the register, writing 0x60 gives 0x40 from
        // the plain bits and 0x88 from the kept status, together 0xC8.
        regs_[r] = u16((value & 0xFF57) | (regs_[r] & ~value & 0xA8));
        return;
      }
      regs_[r] = u16(value);
      // The count-low write starts the transfer, so the other address and count registers must be
      // set before it.
      if (r == 0x2A) transfer(c);
    };
  }
  u16 reg(u32 r) { return regs_[r]; }
  void set_reg(u32 r, u16 v) { regs_[r] = v; }
  std::vector<u8>& aram() { return aram_; }

 private:
  void transfer(rt::Cpu& c) {
    // Keeps 26 address bits, drops the low five because DMA works on 32-byte units, and adds the
    // cached base: halves 0x8051 and 0x2340 become 0x80512340.
    const u32 main = 0x80000000 | ((u32(regs_[0x20]) << 16 | regs_[0x22]) & 0x3FFFFE0);
    const u32 aram = (u32(regs_[0x24] & 0x3FF) << 16) | regs_[0x26];
    const u32 count = (u32(regs_[0x28] & 0x3FF) << 16) | regs_[0x2A];
    const bool from_aram = (regs_[0x28] & 0x8000) != 0;
    for (u32 i = 0; i < count; ++i) {
      const u32 a = aram + i;
      if (from_aram) {
        // The ten high bits can address more than the 16 MiB held here. Past the end, reads give 0
        // and writes are dropped, which is how the probe finds nothing there.
        rt::write8(c, main + i, a < aram_.size() ? aram_[a] : 0);
      } else if (a < aram_.size() && !broken_) {
        const u8 b = rt::read8(c, main + i);
        aram_[a] = b;
        // With size code 4, a marker written to ARAM 0 also appears at 0x400000, where the probe
        // looks for it. The copy stays below 8 MiB and so inside the vector.
        if (mirrors_ && (regs_[0x12] & 0xF) == 4 && a < 0x400000) aram_[a + 0x400000] = b;
      }
    }
    // A finished transfer leaves a count of zero, keeps the direction bit and raises status 0x20,
    // which the interrupt handler acknowledges.
    regs_[0x28] &= 0x8000;
    regs_[0x2A] = 0;
    regs_[0x0A] |= 0x20;
  }
  // A register that was not set before reads as 0, since the map's index operator creates it with
  // that value.
  std::map<u32, u16> regs_;
  std::vector<u8> aram_;
  bool broken_, mirrors_;
};

// ---- ARStartDMA ------------------------------------------------------------------

TEST(ARStartDMA, WritesTheSevenRegistersAsReadModifyWrites) {
  struct Case {
    u32 type, main, aram, length;
    u16 old;  // every register's value before
    std::vector<u16> written;
  };
  // The old values show which bits are kept. In the second row, old 0xFFFF leaves 0xFC00 in the
  // high half, so 0x8051 becomes 0xFC51, and 0x1F in the low half, so 0x2340 becomes 0x235F. In
  // the third row, type 2 shifts out of the halfword and the direction bit is written as 0.
  const Case cases[] = {
      {0, 0x80512340, 0x00123460, 0x00004000, 0x0000, {0x8051, 0x2340, 0x0012, 0x3460, 0x0000, 0x0000, 0x4000}},
      {1, 0x80512340, 0x00123460, 0x00004000, 0xFFFF, {0xFC51, 0x235F, 0xFC12, 0x347F, 0xFFFF, 0xFC00, 0x401F}},
      {2, 0x8001FFE0, 0x00FFFFE0, 0x12345678, 0x83E0, {0x8001, 0xFFE0, 0x80FF, 0xFFE0, 0x03E0, 0x9234, 0x5678}},
      {3, 0x80000000, 0, 0, 0x0001, {0x8000, 0x0001, 0x0000, 0x0001, 0x8001, 0x0000, 0x0001}},
  };
  // 0xCC005028 appears twice because the direction and the high part of the length are written
  // separately.
  const u32 regs[] = {0xCC005020, 0xCC005022, 0xCC005024, 0xCC005026, 0xCC005028, 0xCC005028, 0xCC00502A};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("type {} length {:#x} ({})", c.type, c.length, way.name));
      ArMachine m(way.lockstep);
      // Every read returns the same old value, even after a write. The second read of 0xCC005028
      // therefore does not see the direction just written, which is why the third row expects
      // 0x9234: 0x8000 from the old value and 0x1234 from the length.
      m.answer = [&](u32, u32) -> std::optional<u32> { return c.old; };
      m.call(guest::ARStartDMA, {c.type, c.main, c.aram, c.length});
      std::vector<std::string> expected;
      for (u32 i = 0; i < 7; ++i) {
        expected.push_back(fmt::format("read {:08X} 2", regs[i]));
        expected.push_back(fmt::format("write {:08X} 2 {:X}", regs[i], c.written[i]));
      }
      EXPECT_EQ(m.mmio_log, expected);
      ASSERT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
      EXPECT_EQ(m.calls()[1].arg(3), 0x41u);
    }
  }
}

// ---- ARAlloc, ARFree, ARGetSize, ARRegisterDMACallback ---------------------------------------

TEST(ARAllocation, PushesAndPopsBlockLengthsOnTheStack) {
  constexpr u32 kStack = 0x80520000;
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ArMachine m(way.lockstep);
    m.set_u32(guest::__AR_StackPointer, 0x4000);
    m.set_u32(guest::__AR_BlockLength, kStack);
    m.set_u32(guest::__AR_FreeBlocks, 16);
    EXPECT_EQ(m.call(guest::ARAlloc, {0x12340}), 0x4000u);
    if (m.stores()) {
      // Pins the order of the four stores as well: the new top, the length in the array, the array
      // pointer, then the free count.
      EXPECT_EQ(m.stores_outside_stack(), (std::vector<std::string>{"804D74B8: 00016340", "80520000: 00012340",
                                                                    "804D74C0: 80520004", "804D74BC: 0000000F"}));
    }
    EXPECT_EQ(m.call(guest::ARAlloc, {0}), 0x16340u) << "a length of 0 still takes an entry";
    // 0x16340 plus 0xFFFFFFFF wraps to 0x1633F, one below the old top.
    EXPECT_EQ(m.call(guest::ARAlloc, {0xFFFFFFFF}), 0x16340u);
    EXPECT_EQ(m.u32_at(guest::__AR_StackPointer), 0x1633Fu) << "the top wraps";
    EXPECT_EQ(m.u32_at(guest::__AR_FreeBlocks), 13u);
    EXPECT_EQ(m.u32_at(kStack + 4), 0u);

    constexpr u32 kOut = 0x80521000;
    // Pops the wrapped block first: 0x1633F minus 0xFFFFFFFF gives 0x16340 again.
    EXPECT_EQ(m.call(guest::ARFree, {kOut}), 0x16340u);
    EXPECT_EQ(m.u32_at(kOut), 0xFFFFFFFFu);
    EXPECT_EQ(m.call(guest::ARFree, {0}), 0x16340u);
    // The marker makes sure that the length read next comes from this ARFree and not from an
    // earlier one.
    m.set_u32(kOut, 0xA5A5A5A5);
    EXPECT_EQ(m.call(guest::ARFree, {kOut}), 0x4000u);
    EXPECT_EQ(m.u32_at(kOut), 0x12340u);
    EXPECT_EQ(m.u32_at(guest::__AR_BlockLength), kStack);
    EXPECT_EQ(m.u32_at(guest::__AR_FreeBlocks), 16u);
    for (const StubCall& c : m.calls_to(guest::OSRestoreInterrupts)) EXPECT_GT(c.arg(3), 0x40u);
    // Three allocations and three frees, each restoring interrupts once.
    EXPECT_EQ(m.calls_to(guest::OSRestoreInterrupts).size(), 6u);
  }
}

TEST(ARAllocation, GetSizeReadsTheMeasuredSize) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ArMachine m(way.lockstep);
    m.set_u32(guest::__AR_Size, 0x00ABC000);
    EXPECT_EQ(m.call(guest::ARGetSize), 0x00ABC000u);
    // The size is a plain load, with no OS call and so no interrupt guard.
    EXPECT_TRUE(m.calls().empty());
  }
}

TEST(ARRegisterDMACallback, ReturnsTheCallbackReadBeforeInterruptsAreDisabled) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ArMachine m(way.lockstep);
    m.set_u32(guest::__AR_Callback, 0x80001234);
    // A completion that would slip in once interrupts are off.
    m.stub(guest::OSDisableInterrupts, [](rt::Cpu& c) {
      rt::write32(c, guest::__AR_Callback, 0x80005678);
      c.regs.gpr[3] = 0x77;
    });
    // The stub's 0x80005678 must not come back: the return value was fetched before the disable,
    // and the new callback then replaces what the stub stored.
    EXPECT_EQ(m.call(guest::ARRegisterDMACallback, {0x80009ABC}), 0x80001234u);
    EXPECT_EQ(m.u32_at(guest::__AR_Callback), 0x80009ABCu);
    ASSERT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
    EXPECT_EQ(m.calls()[1].arg(3), 0x77u);
  }
}

// ---- __ARHandler --------------------------------------------------------------------

TEST(ARHandler, AcknowledgesTheDmaInterruptAndRunsTheCallbackInItsOwnContext) {
  constexpr u32 kContext = 0x80530000;
  constexpr u32 kDmaCallback = 0x80004600;
  for (const bool with_callback : {false, true}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("callback {} ({})", with_callback, way.name));
      ArMachine m(way.lockstep);
      AramModel model(m);
      model.set_reg(0x0A, 0x00E8);  // DMA, DSP and ARAM status pending, interrupt enabled
      m.stub(kDmaCallback);
      // The stray bit 2 must be cut off before the call, so the expected target below is
      // kDmaCallback itself.
      m.set_u32(guest::__AR_Callback, with_callback ? kDmaCallback | 2 : 0);
      m.call(guest::__ARHandler, {6, kContext});
      // 0x00E8 with 0x80 and 0x08 masked out is 0x60, which already contains the 0x20 that
      // acknowledges the DMA.
      EXPECT_EQ(m.mmio_log, (std::vector<std::string>{"read CC00500A 2", "write CC00500A 2 60"}));
      EXPECT_EQ(model.reg(0x0A), 0x00C8) << "0x80 and 0x08 stay pending, 0x20 is acknowledged";
      // The temporary context is expected 16 bytes into a 736-byte stack frame. A change of the
      // handler's frame moves it, and this figure with it.
      const u32 scratch = testing::kStackTop - 736 + 16;
      std::vector<u32> expected{guest::OSClearContext, guest::OSSetCurrentContext};
      if (with_callback) expected.push_back(kDmaCallback);
      expected.push_back(guest::OSClearContext);
      expected.push_back(guest::OSSetCurrentContext);
      ASSERT_EQ(m.call_targets(), expected);
      const std::vector<StubCall> clears = m.calls_to(guest::OSClearContext);
      const std::vector<StubCall> sets = m.calls_to(guest::OSSetCurrentContext);
      if (!m.lockstep()) {
        EXPECT_EQ(clears[0].arg(3), scratch);
        EXPECT_EQ(clears[1].arg(3), scratch);
        EXPECT_EQ(sets[0].arg(3), scratch);
      }
      // The last call must give the interrupted context back, whether or not a callback ran.
      EXPECT_EQ(sets[1].arg(3), kContext);
    }
  }
}

// ---- ARInit and __ARChecksize -------------------------------------------------------------

// The refresh byte as the guest's single-precision steps give it.
u8 refresh_byte(u32 clock, f64 subtrahend, f32 divisor, f32 factor) {
  // A double with high word 0x43300000 and low word n is exactly 2^52 + n, so this sum equals what
  // the port builds from two words. Each later step is rounded to single precision, as fsubs,
  // fdivs and fmuls do; rounding only at the end could change the byte.
  const f64 magic = std::ldexp(1.0, 52) + clock;
  const f32 difference = f32(magic - subtrahend);
  const f32 quotient = f32(f64(difference) / f64(divisor));
  const f32 product = f32(f64(factor) * f64(quotient));
  // Only the low byte counts. A product of 383, or 0x17F, comes out as 0x7F.
  return u8(i32(std::trunc(product)));
}

void set_refresh_constants(DriverMachine& m, f64 subtrahend, f32 divisor, f32 factor) {
  u64 d;
  std::memcpy(&d, &subtrahend, 8);
  // The guest is big-endian, so the high word of the double goes to the lower address.
  m.set_u32(guest::refresh_double, u32(d >> 32));
  m.set_u32(guest::refresh_double + 4, u32(d));
  u32 w;
  std::memcpy(&w, &divisor, 4);
  m.set_u32(guest::refresh_divisor, w);
  std::memcpy(&w, &factor, 4);
  m.set_u32(guest::refresh_factor, w);
}

TEST(ARInit, SetsUpTheStackAndHandlerRefreshesAndMeasuresSixteenMebibytes) {
  constexpr u32 kStack = 0x80520000;
  struct Case {
    const char* what;
    u32 clock;
    f64 subtrahend;
    f32 divisor, factor;
  };
  // With the first row, 162000000 / 4000 is 40500, and times 1/256 that is 158.2, so the byte is
  // 158 or 0x9E. The second row gives about 383.4 and so also covers a result too large for a
  // byte; the third gives 218.
  const Case cases[] = {
      {"the boot's clock", 162000000, std::ldexp(1.0, 52), 4000.0f, 0.00390625f},
      {"unusual constants", 162000000, std::ldexp(1.0, 52) + 12345.0, 3000.0f, 0.0071f},
      {"another clock", 243000000, std::ldexp(1.0, 52), 1e6f, 0.9f},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ArMachine m(way.lockstep);
      AramModel model(m);
      m.set_u32(0x800000F8, c.clock);
      set_refresh_constants(m, c.subtrahend, c.divisor, c.factor);
      // A leftover callback, so that the check for 0 below proves that ARInit cleared it.
      m.set_u32(guest::__AR_Callback, 0x80001111);
      EXPECT_EQ(m.call(guest::ARInit, {kStack, 16}), 0x4000u);
      EXPECT_EQ(m.u32_at(guest::__AR_Callback), 0u);
      EXPECT_EQ(m.u32_at(guest::__AR_StackPointer), 0x4000u);
      EXPECT_EQ(m.u32_at(guest::__AR_FreeBlocks), 16u);
      EXPECT_EQ(m.u32_at(guest::__AR_BlockLength), kStack);
      EXPECT_EQ(m.u32_at(guest::__AR_init_flag), 1u);
      EXPECT_EQ(m.u32_at(guest::__AR_Size), 0x1000000u);
      // The probe also publishes the size in low memory, at 0x800000D0.
      EXPECT_EQ(m.u32_at(0x800000D0), 0x1000000u);
      EXPECT_EQ(model.reg(0x12), 0xABA3) << "code 0x23 in the low six bits, the others kept";
      EXPECT_EQ(model.reg(0x1A), 0x5C00 | refresh_byte(c.clock, c.subtrahend, c.divisor, c.factor));
      ASSERT_GE(m.mmio_log.size(), 2u);
      // The refresh register is the first one touched; the size probe's accesses come after it.
      EXPECT_EQ(m.mmio_log[0], "read CC00501A 2");
      const std::vector<u32> targets = m.call_targets();
      ASSERT_GE(targets.size(), 4u);
      EXPECT_EQ(
          std::vector<u32>(targets.begin(), targets.begin() + 3),
          (std::vector<u32>{guest::OSDisableInterrupts, guest::__OSSetInterruptHandler, guest::__OSUnmaskInterrupts}));
      // Interrupts come back on only as the last call, after the size probe, and with the level
      // from the first one.
      EXPECT_EQ(targets.back(), guest::OSRestoreInterrupts);
      EXPECT_EQ(m.calls()[1].arg(3), 6u);
      EXPECT_EQ(m.calls()[1].arg(4), guest::__ARHandler);
      EXPECT_EQ(m.calls()[2].arg(3), 0x02000000u);
      EXPECT_EQ(m.calls().back().arg(3), 0x41u);
    }
  }
}

TEST(ARInit, ASecondCallOnlyReturns) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ArMachine m(way.lockstep);
    m.set_u32(guest::__AR_init_flag, 1);
    // The top differs from 0x4000 here, which shows that the return value is the fixed base and
    // not the current top.
    m.set_u32(guest::__AR_StackPointer, 0x9000);
    EXPECT_EQ(m.call(guest::ARInit, {0x80520000, 16}), 0x4000u);
    EXPECT_TRUE(m.calls().empty());
    EXPECT_TRUE(m.mmio_log.empty());
    EXPECT_TRUE(m.stores_outside_stack().empty());
    EXPECT_EQ(m.u32_at(guest::__AR_StackPointer), 0x9000u);
  }
}

TEST(ARChecksize, FindsTheSizeWhereTheMarkerReappears) {
  struct Case {
    const char* what;
    bool broken, mirrors;
    u32 size;
    u16 size_reg;
  };
  // The low bits of the size register follow the result: 0x23 for 16 MiB, 0x24 when no probe
  // matches and 0x20 when the marker is lost. The upper bits of the initial 0xAB80 stay.
  const Case cases[] = {
      {"16 MiB that mirror below 4 MiB", false, true, 0x1000000, 0xABA3},
      {"16 MiB without the mirror: no probe matches", false, false, 0x2000000, 0xABA4},
      {"ARAM that keeps nothing: the marker is not read back", true, true, 0, 0xABA0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ArMachine m(way.lockstep);
      AramModel model(m, c.broken, c.mirrors);
      m.call(guest::__ARChecksize);
      EXPECT_EQ(m.u32_at(guest::__AR_Size), c.size);
      EXPECT_EQ(m.u32_at(0x800000D0), c.size);
      EXPECT_EQ(model.reg(0x12), c.size_reg);
      // The patterns as the first transfer found them.
      if (!c.broken) {
        // The marker 0xDEADBEEF is written over the filler at address 0, while 0x200 keeps the
        // filler 0xBAD0BAD0. The bytes checked are the first of each pattern.
        EXPECT_EQ(model.aram()[0], 0xDE);
        EXPECT_EQ(model.aram()[0x200], 0xBA);
      }
      for (const StubCall& call : m.calls_to(guest::memset)) {
        EXPECT_EQ(call.arg(4), 0u);
        EXPECT_EQ(call.arg(5), 32u);
      }
    }
  }
}

TEST(ARChecksize, FillsTheBuffersAndPollsBeforeTheFirstTransfer) {
  // Runs outside lockstep alone, because the checks need the list of stores.
  ArMachine m(false);
  AramModel model(m);
  m.call(guest::__ARChecksize);
  const u32 sp = testing::kStackTop - 320;
  // Rounds sp + 0x14, 0x54 and 0x94 up to the next multiple of 32, since 0x33 is 0x14 + 0x1F. DMA
  // ignores the low five address bits, so an unaligned buffer would be read or written at the
  // wrong place.
  const u32 readback = (sp + 0x33) & ~0x1Fu, filler = (sp + 0x73) & ~0x1Fu, marker = (sp + 0xB3) & ~0x1Fu;
  ASSERT_TRUE(m.stores());
  std::vector<std::string> buffer_stores;
  for (const std::string& s : testing::store_texts(*m.stores()))
    if (s.find(": DEADBEEF") != std::string::npos || s.find(": BAD0BAD0") != std::string::npos)
      buffer_stores.push_back(s);
  std::vector<std::string> expected;
  // Both patterns are written in one loop, so the eight words of marker and filler alternate.
  for (u32 i = 0; i < 8; ++i) {
    expected.push_back(fmt::format("{:08X}: DEADBEEF", marker + 4 * i));
    expected.push_back(fmt::format("{:08X}: BAD0BAD0", filler + 4 * i));
  }
  EXPECT_EQ(buffer_stores, expected);
  const std::vector<StubCall> flushes = m.calls_to(guest::DCFlushRange);
  ASSERT_GE(flushes.size(), 3u);
  // The buffers are flushed because DMA reads main memory and not the data cache; without that it
  // could send old contents to ARAM.
  EXPECT_EQ(flushes[0].arg(3), marker);
  EXPECT_EQ(flushes[1].arg(3), filler);
  EXPECT_EQ(flushes[2].arg(3), readback);
  ASSERT_GE(m.mmio_log.size(), 3u);
  EXPECT_EQ(m.mmio_log[0], "read CC005016 2");
  EXPECT_EQ(m.mmio_log[1], "read CC005012 2");
  // The initial 0xAB80 takes the code 0x24 in its low bits. Its low four bits are 4, which
  // switches on the model's mirror.
  EXPECT_EQ(m.mmio_log[2], "write CC005012 2 ABA4");
  // The first transfer: the filler to ARAM 0.
  EXPECT_EQ(m.mmio_log[4], fmt::format("write CC005020 2 {:X}", filler >> 16));
  EXPECT_EQ(m.mmio_log[6], fmt::format("write CC005022 2 {:X}", filler & 0xFFFF));
}

// The transfers as the register writes show them: the ARAM address, the
// direction and how many writes each made.
std::string transfer_text(u32 aram, bool from_aram, u32 writes) {
  return fmt::format("{} {:07X}, {} writes", from_aram ? "from" : "to", aram, writes);
}
// Rebuilds the transfers from the log by collecting writes until the count-low write ends one. The
// count of writes starts again with each transfer, so a missing or extra write shows in the text.
std::vector<std::string> transfers_of(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  u32 hi = 0, lo = 0, writes = 0;
  bool from = false;
  for (const std::string& line : log) {
    unsigned addr = 0, size = 0, value = 0;
    // Lines for reads do not match the pattern and are skipped.
    if (std::sscanf(line.c_str(), "write %x %u %x", &addr, &size, &value) != 3) continue;
    if (addr < 0xCC005020 || addr > 0xCC00502A) continue;
    ++writes;
    if (addr == 0xCC005024) hi = value & 0x3FF;
    if (addr == 0xCC005026) lo = value;
    // The fifth write is the first of the two to 0xCC005028 and sets the direction; the sixth adds
    // the high count bits.
    if (addr == 0xCC005028 && writes == 5) from = (value & 0x8000) != 0;
    if (addr == 0xCC00502A) {
      out.push_back(transfer_text(hi << 16 | lo, from, writes));
      writes = 0;
    }
  }
  return out;
}

TEST(ARChecksize, TransfersInTheOrderOfItsTablesEachWithItsSevenWrites) {
  ArMachine m(false);
  AramModel model(m);
  m.call(guest::__ARChecksize);
  // The second number is 1 for a read from ARAM. Phase 1 ends at 0x400000, where the mirrored
  // marker is found. The addresses of phase 2 lie at or above 16 MiB, where the model reads 0, so
  // the marker does not return and the probe stops after E7.
  const std::vector<std::array<u32, 2>> transfers = {
      // phase 1: T1-T5 the filler, T6 the marker, T7 and the probes read back
      {0x0000000, 0},
      {0x0200000, 0},
      {0x0000200, 0},
      {0x1000000, 0},
      {0x0400000, 0},
      {0x0000000, 0},
      {0x0000000, 1},
      {0x0200000, 1},
      {0x1000000, 1},
      {0x0000200, 1},
      {0x0400000, 1},
      // phase 2 from 16 MiB: E1-E5, E6, E7, then no marker
      {0x1000000, 0},
      {0x1200000, 0},
      {0x2000000, 0},
      {0x1000200, 0},
      {0x1400000, 0},
      {0x1000000, 0},
      {0x1000000, 1}};
  std::vector<std::string> expected;
  for (const auto& [aram, from] : transfers) expected.push_back(transfer_text(aram, from != 0, 7));
  EXPECT_EQ(transfers_of(m.mmio_log), expected);
}

// ---- The request queue ----------------------------------------------------------------------

constexpr u32 kReq1 = 0x80540000, kReq2 = 0x80540040, kReq3 = 0x80540080;
constexpr u32 kDone = 0x80004700;

// Stubs ARStartDMA, so a transfer is only recorded and does not finish by itself. A test ends it
// by calling complete(), which runs the interrupt routine directly.
struct QueueMachine : ArMachine {
  explicit QueueMachine(bool lockstep) : ArMachine(lockstep) {
    stub(guest::ARStartDMA);
    stub(kDone);
    set_u32(guest::__ARQChunkSize, 0x1000);
    // Clears the eight words from the high head to the low callback; the loop stops before the
    // chunk size set above.
    for (u32 a = guest::__ARQRequestQueueHi; a < guest::__ARQChunkSize; a += 4) set_u32(a, 0);
    forget_calls();
  }
  void post(u32 req, u32 type, u32 priority, u32 source, u32 dest, u32 length, u32 callback = kDone) {
    // Marks the request's word at offset 12, which ARQPostRequest does not write, so that a test
    // can check it is left alone.
    set_u32(req + 12, 0x12121212);
    call(guest::ARQPostRequest, {req, 0xA000 + req % 256, type, priority, source, dest, length, callback});
  }
  // The ARStartDMA calls since the last look: {type, main, aram, length}.
  std::vector<std::array<u32, 4>> transfers() {
    // Taking the list drops the whole call record, calls of kDone included. Check completions
    // before calling this.
    std::vector<std::array<u32, 4>> out;
    for (const StubCall& c : calls_to(guest::ARStartDMA)) out.push_back({c.arg(3), c.arg(4), c.arg(5), c.arg(6)});
    forget_calls();
    return out;
  }
  void complete() { call(guest::__ARQInterruptServiceRoutine); }
};

using Transfers = std::vector<std::array<u32, 4>>;

TEST(ARQInit, ClearsTheQueueAndRegistersItsRoutineOnce) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ArMachine m(way.lockstep);
    m.stub(guest::ARRegisterDMACallback);
    // Fills every word with rubbish, the flag too. ARQInit runs because only a flag of exactly 1
    // makes it return early.
    for (u32 a = guest::__ARQRequestQueueHi; a <= guest::__ARQ_init_flag; a += 4) m.set_u32(a, 0x99999999);
    m.call(guest::ARQInit);
    if (m.stores()) {
      EXPECT_EQ(m.stores_outside_stack(),
                (std::vector<std::string>{"804D74D0: 00000000", "804D74C8: 00000000", "804D74E8: 00001000",
                                          "804D74D8: 00000000", "804D74DC: 00000000", "804D74E0: 00000000",
                                          "804D74E4: 00000000", "804D74EC: 00000001"}));
    }
    // The high tail keeps its rubbish, as it has no meaning while the head is 0.
    EXPECT_EQ(m.u32_at(guest::__ARQRequestTailHi), 0x99999999u);
    ASSERT_EQ(m.call_targets(), std::vector<u32>{guest::ARRegisterDMACallback});
    EXPECT_EQ(m.calls()[0].arg(3), guest::__ARQInterruptServiceRoutine);
    m.forget_calls();
    // A second ARQInit would set the chunk size back to 0x1000, so an unchanged 0x77 shows that it
    // returned at once.
    m.set_u32(guest::__ARQChunkSize, 0x77);
    m.call(guest::ARQInit);
    EXPECT_TRUE(m.calls().empty());
    EXPECT_EQ(m.u32_at(guest::__ARQChunkSize), 0x77u);
  }
}

TEST(ARQPostRequest, AHighPriorityRequestGoesWholeAtOnce) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    QueueMachine m(way.lockstep);
    m.post(kReq1, 1, 1, 0x80600000, 0x00100000, 0x8000, 0);
    EXPECT_EQ(m.u32_at(kReq1 + 28), guest::__ARQCallbackHack) << "no callback stands as the empty one";
    EXPECT_EQ(m.u32_at(kReq1 + 12), 0x12121212u);
    EXPECT_EQ(m.u32_at(kReq1 + 4), 0xA000u);
    // For type 1 the destination is the main address, so the two addresses arrive swapped.
    EXPECT_EQ(m.transfers(), (Transfers{{1, 0x00100000, 0x80600000, 0x8000}})) << "ARAM to main memory";
    EXPECT_EQ(m.u32_at(guest::__ARQCallbackHi), guest::__ARQCallbackHack);
    EXPECT_EQ(m.u32_at(guest::__ARQRequestPendingHi), kReq1);
    EXPECT_EQ(m.u32_at(guest::__ARQRequestQueueHi), 0u);

    m.post(kReq2, 0, 1, 0x80610000, 0x00200000, 0x20);
    EXPECT_EQ(m.transfers(), Transfers{}) << "the second waits";
    EXPECT_EQ(m.u32_at(guest::__ARQRequestQueueHi), kReq2);
    m.complete();
    EXPECT_EQ(m.transfers(), (Transfers{{0, 0x80610000, 0x00200000, 0x20}}));
    EXPECT_EQ(m.u32_at(guest::__ARQRequestPendingHi), kReq2);
    m.complete();
    // The first request's completion went to __ARQCallbackHack, so only the second one reaches
    // kDone.
    ASSERT_EQ(m.calls_to(kDone).size(), 1u);
    EXPECT_EQ(m.calls_to(kDone)[0].arg(3), kReq2);
    EXPECT_EQ(m.u32_at(guest::__ARQRequestPendingHi), 0u);
    EXPECT_EQ(m.u32_at(guest::__ARQCallbackHi), 0u);
  }
}

TEST(ARQPostRequest, ALowPriorityRequestGoesInChunks) {
  struct Case {
    u32 length;
    Transfers transfers;  // one per completion
  };
  // A length of exactly 0x1000 still goes as one piece, and 0x1001 leaves a second piece of one
  // byte. A length of 0 makes one empty transfer and is completed like the others. 0x2800 is split
  // into 0x1000, 0x1000 and 0x800.
  const Case cases[] = {
      {0x1000, {{0, 0x80600000, 0x00100000, 0x1000}}},
      {0x1001, {{0, 0x80600000, 0x00100000, 0x1000}, {0, 0x80601000, 0x00101000, 1}}},
      {0, {{0, 0x80600000, 0x00100000, 0}}},
      {0x2800,
       {{0, 0x80600000, 0x00100000, 0x1000}, {0, 0x80601000, 0x00101000, 0x1000}, {0, 0x80602000, 0x00102000, 0x800}}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("length {:#x} ({})", c.length, way.name));
      QueueMachine m(way.lockstep);
      m.post(kReq1, 0, 0, 0x80600000, 0x00100000, c.length);
      for (std::size_t i = 0; i < c.transfers.size(); ++i) {
        EXPECT_EQ(m.transfers(), Transfers{c.transfers[i]}) << "chunk " << i;
        const bool last = i + 1 == c.transfers.size();
        // The callback is set only with the last chunk; until then it stays 0, so an earlier
        // completion does not report the request as done.
        EXPECT_EQ(m.u32_at(guest::__ARQCallbackLo), last ? kDone : 0u) << "chunk " << i;
        m.complete();
        EXPECT_EQ(m.calls_to(kDone).size(), last ? 1u : 0u);
      }
      EXPECT_EQ(m.u32_at(guest::__ARQRequestPendingLo), 0u);
      EXPECT_EQ(m.u32_at(guest::__ARQCallbackLo), 0u);
      EXPECT_EQ(m.transfers(), Transfers{});
    }
  }
}

TEST(ARQPostRequest, AHighPriorityRequestCutsInBetweenChunks) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    QueueMachine m(way.lockstep);
    // 0x1800 bytes make two chunks, 0x1000 and 0x800, which leaves one gap for the high request to
    // use.
    m.post(kReq1, 1, 0, 0x80600000, 0x00100000, 0x1800);
    EXPECT_EQ(m.transfers(), (Transfers{{1, 0x00100000, 0x80600000, 0x1000}}));
    m.post(kReq2, 0, 1, 0x80700000, 0x00300000, 0x40);
    EXPECT_EQ(m.transfers(), Transfers{}) << "a chunk is running";
    m.complete();
    EXPECT_EQ(m.transfers(), (Transfers{{0, 0x80700000, 0x00300000, 0x40}}));
    m.complete();
    EXPECT_EQ(m.calls_to(kDone).size(), 1u);
    EXPECT_EQ(m.calls_to(kDone)[0].arg(3), kReq2);
    // The second chunk continues 0x1000 further on both sides, so the interrupted request kept its
    // progress.
    EXPECT_EQ(m.transfers(), (Transfers{{1, 0x00101000, 0x80601000, 0x800}})) << "the low one resumes";
    m.complete();
    EXPECT_EQ(m.calls_to(kDone).size(), 1u);
    EXPECT_EQ(m.calls_to(kDone)[0].arg(3), kReq1);
  }
}

TEST(ARQPostRequest, AnotherPriorityIsQueuedNowhereButTheServiceStillRuns) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    QueueMachine m(way.lockstep);
    // Builds a low request by hand at the head of its queue, because posting it would start it at
    // once.
    m.set_u32(guest::__ARQRequestQueueLo, kReq3);
    m.set_u32(kReq3, 0);
    m.set_u32(kReq3 + 8, 0);
    m.set_u32(kReq3 + 16, 0x80650000);
    m.set_u32(kReq3 + 20, 0x00250000);
    m.set_u32(kReq3 + 24, 0x10);
    m.set_u32(kReq3 + 28, kDone);
    // Priority 2 fills in the request but links it to neither queue. As nothing is pending, the
    // service step still runs and starts the waiting low request.
    m.post(kReq1, 0, 2, 0x80600000, 0x00100000, 0x40);
    EXPECT_EQ(m.u32_at(kReq1), 0u);
    EXPECT_EQ(m.u32_at(kReq1 + 24), 0x40u);
    EXPECT_EQ(m.transfers(), (Transfers{{0, 0x80650000, 0x00250000, 0x10}}));
    EXPECT_EQ(m.u32_at(guest::__ARQRequestPendingLo), kReq3);
  }
}

}  // namespace
}  // namespace korv::game::ar_testing
