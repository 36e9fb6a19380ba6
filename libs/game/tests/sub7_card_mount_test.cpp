// The card's block transfers and its mount: reads and writes as chains of
// 512-byte segments and 128-byte pages with their byte count, and the probe,
// mount sequence, mount progress and unmount of a card. By the ports alone
// and in lockstep with the guest code (the steps that read the card's ID or
// status into their own frame by the ports alone: a stand-in cannot write a
// port's frame in lockstep).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

// The callbacks are addresses with stubs behind them, so a test can count the calls and read their
// arguments.
constexpr u32 kDone = 0x80004900;
constexpr u32 kDetach = 0x80004910;
// Nothing is transferred through this buffer, since the segment and page starters are stubs. Only
// the address arithmetic on it is checked.
constexpr u32 kBuffer = 0x806D0000;

// Both unit starters answer 0 at once and never complete anything by themselves. A test therefore
// plays the hardware's part by calling the block callback once for each finished unit.
struct RdwrMachine : CardMachine {
  explicit RdwrMachine(bool lockstep) : CardMachine(lockstep, {"vessark/card/CARDRdwr"}) {
    claim_control_blocks();
    stub_result(guest::__CARDReadSegment, 0);
    stub_result(guest::__CARDWritePage, 0);
    stub(kDone);
    // With no API callback pending, the end of a transfer has to give the control block back. The
    // test of a pending operation sets this field to see the opposite.
    set_block_u32(cb::done_callback, 0);
  }
};

// ---- __CARDRead, __CARDWrite and their callbacks ---------------------------------------------

TEST(CardBlockTransfer, StartsTheFirstUnitWithTheTransferInTheBlock) {
  struct Case {
    u32 fn;
    u32 length;
    i32 units;
    u32 starter, callback;
  };
  // Units are length / 512 for reads and length / 128 for writes, rounded down: 0x3FF gives 1 and
  // 0x100 gives 0. The division is unsigned, so 0xFFFFFF80 / 128 is 0x1FFFFFF, where a signed one
  // would give -1.
  const Case cases[] = {
      {guest::__CARDRead, 0x2000, 16, guest::__CARDReadSegment, guest::BlockReadCallback},
      {guest::__CARDRead, 0x3FF, 1, guest::__CARDReadSegment, guest::BlockReadCallback},
      {guest::__CARDRead, 0x100, 0, guest::__CARDReadSegment, guest::BlockReadCallback},
      {guest::__CARDWrite, 0x2000, 64, guest::__CARDWritePage, guest::BlockWriteCallback},
      {guest::__CARDWrite, 0xFFFFFF80, 0x1FFFFFF, guest::__CARDWritePage, guest::BlockWriteCallback},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:08X} length {:#x} ({})", c.fn, c.length, way.name));
      RdwrMachine m(way.lockstep);
      m.set_block_u32(cb::present, 1, 1);
      // 0x44 is no card result, so getting it back proves that the starter's own answer is
      // returned unchanged.
      m.stub_result(c.starter, 0x44);
      EXPECT_EQ(m.call(c.fn, {1, 0x00012000, c.length, kBuffer, kDone}), 0x44u);
      EXPECT_EQ(m.block_u32(cb::block_callback, 1), kDone);
      EXPECT_EQ(i32(m.block_u32(cb::units_left, 1)), c.units);
      EXPECT_EQ(m.block_u32(cb::card_address, 1), 0x00012000u);
      EXPECT_EQ(m.block_u32(cb::mem_address, 1), kBuffer);
      // The starter has to be the only call, and this check also guards the access to calls()[0]
      // below.
      ASSERT_EQ(m.call_targets(), std::vector<u32>{c.starter});
      EXPECT_EQ(m.calls()[0].arg(3), 1u);
      EXPECT_EQ(m.calls()[0].arg(4), c.callback);
    }
  }
}

TEST(CardBlockTransfer, ADetachedCardStoresNothing) {
  for (const u32 fn : {guest::__CARDRead, guest::__CARDWrite}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:08X} ({})", fn, way.name));
      RdwrMachine m(way.lockstep);
      // A cleared present word makes both functions answer -3 before they store the callback or
      // the addresses, so a refused request leaves no half-written transfer behind.
      m.set_block_u32(cb::present, 0);
      EXPECT_EQ(i32(m.call(fn, {0, 0x2000, 0x200, kBuffer, kDone})), -3);
      EXPECT_TRUE(m.calls().empty());
      EXPECT_EQ(m.block_u32(cb::block_callback), 0u);
      EXPECT_EQ(m.block_u32(cb::mem_address), 0u);
    }
  }
}

TEST(CardBlockTransfer, EachUnitAdvancesTheAddressesAndTheByteCountUntilTheLast) {
  struct Case {
    const char* what;
    u32 start, callback, unit, length;
    // Units that really run, which may exceed the stored count: 0x40 / 512 stores 0, yet one
    // segment is read and counted as 512 bytes.
    u32 units_run;
  };
  const Case cases[] = {
      {"a read of 0x2000 bytes", guest::__CARDRead, guest::BlockReadCallback, 512, 0x2000, 16},
      {"a read shorter than a segment", guest::__CARDRead, guest::BlockReadCallback, 512, 0x40, 1},
      {"a write of 0x2000 bytes", guest::__CARDWrite, guest::BlockWriteCallback, 128, 0x2000, 64},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RdwrMachine m(way.lockstep);
      // Starting a transfer does not reset the byte count. A read of 0x2000 bytes takes it from
      // 0x1000 to 0x3000.
      m.set_block_u32(cb::bytes_done, 0x1000);  // from earlier transfers
      m.call(c.start, {0, 0x4000, c.length, kBuffer, kDone});
      // Each pass finishes one unit. The check comes before the call, so it fails if the
      // completion callback ran before the last unit was done.
      for (u32 i = 0; i < c.units_run; ++i) {
        EXPECT_TRUE(m.calls_to(kDone).empty()) << "unit " << i;
        m.call(c.callback, {0, 0});
      }
      EXPECT_EQ(m.block_u32(cb::bytes_done), 0x1000 + c.units_run * c.unit);
      EXPECT_EQ(m.block_u32(cb::card_address), 0x4000 + c.units_run * c.unit);
      EXPECT_EQ(m.block_u32(cb::mem_address), kBuffer + c.units_run * c.unit);
      // The first unit is started by the transfer function and each later one by the callback of
      // the unit before it. Sixteen segments thus mean one start plus fifteen from callbacks, and
      // the last callback starts nothing.
      EXPECT_EQ(m.calls_to(c.unit == 512 ? guest::__CARDReadSegment : guest::__CARDWritePage).size(), c.units_run);
      ASSERT_EQ(m.calls_to(kDone).size(), 1u);
      EXPECT_EQ(m.calls_to(kDone)[0].arg(4), 0u);
      // The callback field is cleared when the transfer ends, so a stray later completion cannot
      // report the same transfer twice.
      EXPECT_EQ(m.block_u32(cb::block_callback), 0u);
      const std::vector<StubCall> puts = m.calls_to(guest::__CARDPutControlBlock);
      ASSERT_EQ(puts.size(), 1u);
      EXPECT_EQ(puts[0].arg(4), 0u);
      EXPECT_EQ(m.call(guest::CARDGetXferredBytes, {0}), 0x1000 + c.units_run * c.unit);
    }
  }
}

TEST(CardBlockTransfer, AFailureEndsTheTransferWithTheCountsReached) {
  struct Case {
    const char* what;
    u32 callback, starter;
    // The result handed to the callback, the answer of the next unit's starter, and the result
    // that must reach both the control block and the completion callback.
    i32 incoming, start, reported;
    // A failed unit adds nothing. A unit that succeeded is counted before the next one is started,
    // so its 512 or 128 bytes stay counted even when that start fails.
    u32 bytes;
  };
  const Case cases[] = {
      {"a segment that failed", guest::BlockReadCallback, guest::__CARDReadSegment, -5, 0, -5, 0},
      {"a next segment that does not start", guest::BlockReadCallback, guest::__CARDReadSegment, 0, -3, -3, 512},
      {"a page that failed", guest::BlockWriteCallback, guest::__CARDWritePage, -3, 0, -3, 0},
      {"a next page that does not start", guest::BlockWriteCallback, guest::__CARDWritePage, 0, -3, -3, 128},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      RdwrMachine m(way.lockstep);
      m.stub_result(c.starter, u32(c.start));
      // Five units remain, so the transfer can end here only because of the failure and not
      // because it is complete.
      m.set_block_u32(cb::units_left, 5);
      // The two low bits are set on purpose. A PowerPC branch through a register ignores them, so
      // the call still lands on kDone.
      m.set_block_u32(cb::block_callback, kDone | 3);
      m.call(c.callback, {0, u32(c.incoming)});
      EXPECT_EQ(m.block_u32(cb::bytes_done), c.bytes);
      const std::vector<StubCall> puts = m.calls_to(guest::__CARDPutControlBlock);
      ASSERT_EQ(puts.size(), 1u);
      EXPECT_EQ(i32(puts[0].arg(4)), c.reported);
      ASSERT_EQ(m.calls_to(kDone).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), c.reported);
    }
  }
}

TEST(CardBlockTransfer, APendingOperationKeepsTheBlockAndOnlyTheCallbackRuns) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    RdwrMachine m(way.lockstep);
    // A nonzero API callback means that this transfer is one step of a longer operation. The block
    // must stay busy for the next step, so only the block callback is told of the end.
    m.set_block_u32(cb::done_callback, 0x80356580);
    m.set_block_u32(cb::units_left, 1);
    m.set_block_u32(cb::block_callback, kDone);
    m.call(guest::BlockReadCallback, {0, 0});
    EXPECT_TRUE(m.calls_to(guest::__CARDPutControlBlock).empty());
    EXPECT_EQ(m.calls_to(kDone).size(), 1u);
  }
}

// ---- CARDProbe and CARDProbeEx ---------------------------------------------------------------

struct MountMachine : CardMachine {
  explicit MountMachine(bool lockstep) : CardMachine(lockstep, {"vessark/card/CARDMount"}) {
    claim_control_blocks();
    for (const u32 addr : {guest::EXIProbe, guest::EXIAttach, guest::EXILock, guest::EXIDetach}) stub_result(addr, 1);
    stub_result(guest::EXIProbeEx, 1);
    stub_result(guest::EXIGetState, 0);
    for (const u32 addr : {guest::EXISetExiCallback, guest::EXIUnlock, guest::OSCancelAlarm, kDone, kDetach})
      stub(addr);
    stub_result(guest::__CARDClearStatus, 0);
    stub_result(guest::__CARDEnableInterrupt, 0);
    stub_result(guest::__CARDRead, 0);
    stub_result(guest::__CARDVerify, 0);
    stub_result(guest::__CARDUnlock, 0);
    // Bit 0x40 of the status marks an unlocked card. The test of a locked card uses 0x01, which
    // lacks it.
    status(0x41);
    id(0x00000004);
    // The ID holds two 3-bit codes that index these eight-entry tables: bits 11 to 13 for the
    // sector size and bits 8 to 10 for the latency. Sector code 3 gives 0x2000 << 3 = 0x10000.
    for (u32 i = 0; i < 8; ++i) {
      set_u32(guest::SectorSizeTable + 4 * i, 0x2000 << i);
      set_u32(guest::LatencyTable + 4 * i, 4 + i);
    }
    set_u16(guest::__CARDVendorID, 0x0102);
    // The SRAM copy of channel 0's flash identity with its check byte.
    u8 sum = 0;
    // The check byte is the complement of the 8-bit sum. The bytes 0x10 to 0x1B add up to 0x102,
    // which is cut to 0x02, so 0xFD is stored at offset 38.
    for (u32 i = 0; i < 12; ++i) {
      set_u8(kSram + i, u8(0x10 + i));
      sum = u8(sum + 0x10 + i);
    }
    set_u8(kSram + 38, u8(~sum));
    // Status 0 is an idle block. With -1 the block would count as busy and the mount and unmount
    // would refuse it.
    set_block_u32(cb::status, 0);
    set_block_u32(cb::step, 0);
  }
  // Guest arguments start in r3, so the second one, the destination address, is in r4. The result
  // goes back in r3, where 0 is success.
  void status(u8 byte) {
    stub(guest::__CARDReadStatus, [byte](rt::Cpu& c) {
      rt::write8(c, c.regs.gpr[4], byte);
      c.regs.gpr[3] = 0;
    });
  }
  // The ID's destination is the third argument, hence r5.
  void id(u32 value) {
    // A successful read answers the ID's time stamp, any nonzero word.
    stub(guest::EXIGetID, [value](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], value);
      c.regs.gpr[3] = 0x80000031;
    });
  }
};

constexpr u32 kSize = 0x806E0000, kSector = 0x806E0004;

TEST(CARDProbe, AnswersTheExiProbeUnlessCardsAreDisabled) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    MountMachine m(way.lockstep);
    m.stub_result(guest::EXIProbe, 0x55);
    EXPECT_EQ(m.call(guest::CARDProbe, {1}), 0x55u);
    EXPECT_EQ(m.calls_to(guest::EXIProbe).at(0).arg(3), 1u);
    // The first half's probe call has to be dropped, or the check for an empty call list below
    // would fail.
    m.forget_calls();
    // Bit 0x80 of this byte disables the cards. The probe then answers 0 without touching the bus.
    m.set_u8(0x800030E3, 0x80);
    EXPECT_EQ(m.call(guest::CARDProbe, {1}), 0u);
    EXPECT_TRUE(m.calls().empty());
  }
}

TEST(CARDProbeEx, ReportsAnAttachedCardsStoredSize) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    MountMachine m(way.lockstep);
    // From step 2 on, the size and sector size in the block are valid, so the probe answers from
    // them and does not read the ID.
    m.set_block_u32(cb::step, 2);
    m.set_block_u16(cb::size_mbits, 0x10);
    m.set_block_u32(cb::sector_size, 0x4000);
    EXPECT_EQ(m.call(guest::CARDProbeEx, {0, kSize, kSector}), 0u);
    EXPECT_EQ(m.u32_at(kSize), 0x10u);
    EXPECT_EQ(m.u32_at(kSector), 0x4000u);
    EXPECT_TRUE(m.calls_to(guest::EXIGetID).empty());
    m.set_block_u32(cb::step, 0);
    // The marker 0x99 shows that a probe answered with -1 leaves the caller's word alone.
    m.set_u32(kSize, 0x99);
    EXPECT_EQ(i32(m.call(guest::CARDProbeEx, {0, kSize, kSector})), -1) << "before the card is unlocked";
    EXPECT_EQ(m.u32_at(kSize), 0x99u);
  }
}

TEST(CARDProbeEx, IdentifiesADetachedCardByItsId) {
  struct Case {
    const char* what;
    u32 id;
    u16 vendor;
    i32 result;
    u32 size, sector;
  };
  // For ID 0x1D10 the size is 0x10 megabits, the sector code (0x1D10 >> 11) & 7 = 3 and the
  // latency code (0x1D10 >> 8) & 7 = 5. The latency has no output here, but its bits must not make
  // the ID invalid. For 0x80000004 a vendor code of 0xFFFF counts as none.
  const Case cases[] = {
      {"the emulated card", 0x00000004, 0x0102, 0, 4, 0x2000},
      {"sector code 3, latency code 5", 0x00001D10, 0x0102, 0, 0x10, 0x10000},
      {"0x80000004 with a vendor code", 0x80000004, 0x0102, 0, 4, 0x2000},
      {"0x80000004 without one", 0x80000004, 0xFFFF, -2, 0, 0},
      {"bit 16 set", 0x00010004, 0x0102, -2, 0, 0},
      {"low bits set", 0x00000006, 0x0102, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MountMachine m(false);
    m.set_block_u32(cb::present, 0);
    m.set_u16(guest::__CARDVendorID, c.vendor);
    m.id(c.id);
    // Both outputs start at 0, so the rows that end in -2 also prove that a rejected card writes
    // neither of them.
    m.set_u32(kSize, 0);
    m.set_u32(kSector, 0);
    EXPECT_EQ(i32(m.call(guest::CARDProbeEx, {0, kSize, kSector})), c.result);
    EXPECT_EQ(m.u32_at(kSize), c.size);
    EXPECT_EQ(m.u32_at(kSector), c.sector);
    // Accepted or refused, the probe has to restore the interrupts as its last call.
    EXPECT_EQ(m.calls().back().target, guest::OSRestoreInterrupts);
  }
}

TEST(CARDProbeEx, RefusalsBeforeAndAfterTheProbe) {
  struct Case {
    const char* what;
    u32 chan;
    u8 disabled;
    i32 probe, state, get_id;
    i32 result;
  };
  // The same -3 comes from two places: disabled cards are refused at the start, a missing device
  // only after EXIProbeEx. State 8 on a channel without a card of this library gives -2. An ID
  // that cannot be read gives -1, so the caller may try again.
  const Case cases[] = {
      {"channel 2", 2, 0, 1, 0, 1, -128},      {"cards disabled", 0, 0x80, 1, 0, 1, -3},
      {"no device", 0, 0, -1, 0, 1, -3},       {"no answer yet", 0, 0, 0, 0, 1, -1},
      {"another driver's", 0, 0, 1, 8, 1, -2}, {"the ID cannot be read", 0, 0, 1, 0, 0, -1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      MountMachine m(way.lockstep);
      m.set_block_u32(cb::present, 0);
      m.set_u8(0x800030E3, c.disabled);
      m.stub_result(guest::EXIProbeEx, u32(c.probe));
      m.stub_result(guest::EXIGetState, u32(c.state));
      m.stub_result(guest::EXIGetID, u32(c.get_id));
      EXPECT_EQ(i32(m.call(guest::CARDProbeEx, {c.chan, kSize, kSector})), c.result);
      // The checks of the channel and of the disable bit come before interrupts are turned off.
      // Every other refusal happens inside the bracket, which is entered once.
      const bool bracket = c.result != -128 && !c.disabled;
      EXPECT_EQ(m.calls_to(guest::OSDisableInterrupts).size(), bracket ? 1u : 0u);
    }
  }
}

// ---- CARDMountAsync and DoMount --------------------------------------------------------------------

constexpr u32 kWork = 0x80700000;

TEST(CARDMountAsync, MountsTheEmulatedCardUpToTheFirstSystemBlockRead) {
  MountMachine m(false);
  m.set_block_u32(cb::present, 0);
  // A leftover directory pointer from an earlier mount. The mount has to clear it, since the work
  // area's contents are not verified yet.
  m.set_block_u32(cb::current_dir, kDir0);
  EXPECT_EQ(m.call(guest::CARDMountAsync, {0, kWork, kDetach, kDone}), 0u);
  // The call has returned 0, but the status stays at -1, busy, until the last block is read and
  // verified.
  EXPECT_EQ(m.block_u32(cb::status), 0xFFFFFFFFu);
  EXPECT_EQ(m.block_u32(cb::system_area), kWork);
  EXPECT_EQ(m.block_u32(cb::detach_callback), kDetach);
  EXPECT_EQ(m.block_u32(cb::done_callback), kDone);
  EXPECT_EQ(m.block_u32(cb::present), 1u);
  EXPECT_EQ(m.block_u32(cb::current_dir), 0u);
  EXPECT_EQ(m.block_u32(cb::current_fat), 0u);
  EXPECT_EQ(m.block_u32(cb::card_id), 4u);
  EXPECT_EQ(m.block_u16(cb::size_mbits), 4u);
  EXPECT_EQ(m.block_u32(cb::sector_size), 0x2000u);
  // 4 megabits are 0x80000 bytes, and 0x80000 / 0x2000 gives 64 blocks. The filler count of 4 is
  // the latency table's entry 0.
  EXPECT_EQ(m.block_u16(cb::card_blocks), 64u);
  EXPECT_EQ(m.block_u32(cb::filler_bytes), 4u);
  EXPECT_EQ(m.block_u32(cb::step), 2u);
  EXPECT_EQ(m.block_u32(cb::bus_free_callback), 0u);
  EXPECT_TRUE(m.calls_to(guest::__CARDUnlock).empty()) << "the emulated card is unlocked";
  EXPECT_EQ(m.calls_to(guest::EXIAttach).at(0).arg(4), guest::__CARDExtHandler);
  EXPECT_EQ(m.calls_to(guest::__CARDEnableInterrupt).at(0).arg(4), 1u);
  const std::vector<StubCall> callbacks = m.calls_to(guest::EXISetExiCallback);
  ASSERT_EQ(callbacks.size(), 2u);
  EXPECT_EQ(callbacks[0].arg(4), 0u);
  EXPECT_EQ(callbacks[1].arg(4), guest::__CARDExiHandler);
  // The whole work area is invalidated, because DMA writes memory behind the data cache and stale
  // lines would hide the blocks read from the card.
  EXPECT_EQ(m.calls_to(guest::DCInvalidateRange).at(0).arg(4), 0xA000u);
  const std::vector<StubCall> reads = m.calls_to(guest::__CARDRead);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].arg(4), 0u);
  EXPECT_EQ(reads[0].arg(5), 0x2000u);
  EXPECT_EQ(reads[0].arg(6), kWork);
  EXPECT_EQ(reads[0].arg(7), guest::__CARDMountCallback);
  // A card that is already unlocked changes nothing in SRAM, so the lock is released without a
  // commit.
  EXPECT_EQ(m.calls_to(guest::__OSUnlockSramEx).at(0).arg(3), 0u);
}

TEST(CARDMountAsync, ABusyBusLeavesTheMountToTheUnlockHandler) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    MountMachine m(way.lockstep);
    m.set_block_u32(cb::present, 0);
    // The lock is refused, yet the mount still answers 0. It leaves the mount callback to be run
    // when the bus is free, and the step stays at 0 because no phase has begun.
    m.stub_result(guest::EXILock, 0);
    EXPECT_EQ(m.call(guest::CARDMountAsync, {0, kWork, kDetach, 0}), 0u);
    EXPECT_EQ(m.block_u32(cb::bus_free_callback), guest::__CARDMountCallback);
    // A null completion callback is replaced by the default one, so the field is nonzero while the
    // mount is pending.
    EXPECT_EQ(m.block_u32(cb::done_callback), guest::__CARDDefaultApiCallback);
    EXPECT_EQ(m.block_u32(cb::step), 0u);
    EXPECT_TRUE(m.calls_to(guest::EXIGetID).empty());
  }
}

TEST(CARDMountAsync, RefusesBeforeTouchingTheBlock) {
  struct Case {
    const char* what;
    u32 chan;
    u8 disabled;
    u32 status, present, state, attach;
    i32 result;
    // Only the failed attach changes the status. By then the block has been claimed, so it is left
    // at -3 and not at its earlier value.
    u32 status_after;
  };
  const Case cases[] = {
      {"channel 2", 2, 0, 0, 0, 0, 1, -128, 0},
      {"cards disabled", 0, 0x80, 0, 0, 0, 1, -3, 0},
      {"a busy block", 0, 0, 0xFFFFFFFF, 0, 0, 1, -1, 0xFFFFFFFF},
      {"another driver's channel", 0, 0, 0, 0, 8, 1, -2, 0},
      {"an attach that fails", 0, 0, 0, 0, 0, 0, -3, 0xFFFFFFFD},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      MountMachine m(way.lockstep);
      m.set_u8(0x800030E3, c.disabled);
      m.set_block_u32(cb::status, c.status);
      m.set_block_u32(cb::present, c.present);
      m.stub_result(guest::EXIGetState, c.state);
      m.stub_result(guest::EXIAttach, c.attach);
      // The marker shows which refusals come before the work area is stored. The attach comes
      // after that store, so its failure alone leaves kWork here.
      m.set_block_u32(cb::system_area, 0x12345678);
      EXPECT_EQ(i32(m.call(guest::CARDMountAsync, {c.chan, kWork, kDetach, kDone})), c.result);
      EXPECT_EQ(m.block_u32(cb::status), c.status_after);
      EXPECT_EQ(m.block_u32(cb::present), 0u);
      EXPECT_EQ(m.block_u32(cb::system_area), c.result == -3 && !c.disabled ? kWork : 0x12345678u);
    }
  }
}

TEST(DoMount, ALockedCardRunsTheUnlockAndSavesTheFlashIdentity) {
  MountMachine m(false);
  m.status(0x01);
  // The unlock is a stub and writes nothing, so these bytes stand for the identity it would have
  // left in the block.
  m.set_bytes(m.block() + cb::flash_id, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x90});
  m.stub_result(guest::__CARDUnlock, 0);
  EXPECT_EQ(m.call(guest::DoMount, {0}), 0u);
  const std::vector<StubCall> unlocks = m.calls_to(guest::__CARDUnlock);
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].arg(4), m.block() + cb::flash_id);
  EXPECT_EQ(m.bytes_at(kSram, 12), (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x90}));
  // The bytes 1 to 11 add up to 66, and 66 + 0x90 is 0xD2, so the check byte becomes 0x2D. It must
  // be renewed with the identity, or the next mount of the unlocked card would fail with -5.
  EXPECT_EQ(m.u8_at(kSram + 38), u8(~u8(66 + 0x90)));
  EXPECT_EQ(m.calls_to(guest::__OSUnlockSramEx).at(0).arg(3), 1u);
  EXPECT_EQ(m.block_u32(cb::step), 0u) << "the unlock reports through the mount callback";
  EXPECT_TRUE(m.calls_to(guest::__CARDRead).empty());
}

TEST(DoMount, FailuresOfTheFirstStepsDetachTheCard) {
  struct Case {
    const char* what;
    u32 id;
    u8 sram_check_xor;
    i32 clear, read, probe, unlock, enable;
    i32 result;
  };
  // ID 0x3804 is well formed, but its sector code 7 means sectors of 0x100000 bytes. A card of 4
  // megabits, 0x80000 bytes, holds none of them, so the minimum of 8 fails.
  const Case cases[] = {
      {"an ID not accepted", 0x00000006, 0, 0, 0, 1, 0, 0, -2},
      {"fewer than 8 sectors", 0x00003804, 0, 0, 0, 1, 0, 0, -2},
      {"the status clear fails", 4, 0, -3, 0, 1, 0, 0, -3},
      {"the status read fails", 4, 0, 0, -3, 1, 0, 0, -3},
      {"the card went away", 4, 0, 0, 0, 0, 0, 0, -3},
      {"the SRAM check byte disagrees", 4, 1, 0, 0, 1, 0, 0, -5},
      {"the interrupt enable fails", 4, 0, 0, 0, 1, 0, -3, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MountMachine m(false);
    m.id(c.id);
    // Flipping one bit is enough to make the check byte disagree; a value of 0 leaves it correct
    // for the other rows.
    m.set_u8(kSram + 38, u8(m.u8_at(kSram + 38) ^ c.sram_check_xor));
    m.stub_result(guest::__CARDClearStatus, u32(c.clear));
    // The status byte is written even when the read reports an error, so the failure has to come
    // from the return value. The captured row outlives the machine.
    m.stub(guest::__CARDReadStatus, [&c](rt::Cpu& cpu) {
      rt::write8(cpu, cpu.regs.gpr[4], 0x41);
      cpu.regs.gpr[3] = u32(c.read);
    });
    m.stub_result(guest::EXIProbe, u32(c.probe));
    m.stub_result(guest::__CARDEnableInterrupt, u32(c.enable));
    EXPECT_EQ(i32(m.call(guest::DoMount, {0})), c.result);
    EXPECT_EQ(m.block_u32(cb::present), 0u) << "detached";
    EXPECT_EQ(i32(m.block_u32(cb::status)), c.result);
    // A failing step must give the bus back at least once, while the detach must happen exactly
    // once.
    EXPECT_GE(m.calls_to(guest::EXIUnlock).size(), 1u);
    EXPECT_EQ(m.calls_to(guest::EXIDetach).size(), 1u);
    EXPECT_TRUE(m.calls_to(guest::__CARDRead).empty());
  }
}

TEST(DoMount, TheVendorCodeDecidesForCardId80000004) {
  for (const u16 sram_vendor : {u16(0x0102), u16(0x0103)}) {
    SCOPED_TRACE(fmt::format("SRAM vendor {:04X}", sram_vendor));
    MountMachine m(false);
    m.id(0x80000004);
    // Step 1 skips the identification, so the card ID stored in the block decides. The SRAM check
    // byte is not consulted in this phase: the vendor halfword below changes the sum, and the
    // matching case still succeeds.
    m.set_block_u32(cb::step, 1);
    m.set_block_u32(cb::card_id, 0x80000004);
    m.set_u16(kSram, sram_vendor);
    const i32 result = i32(m.call(guest::DoMount, {0}));
    EXPECT_EQ(result, sram_vendor == 0x0102 ? 0 : -2);
    EXPECT_EQ(m.calls_to(guest::__CARDRead).size(), sram_vendor == 0x0102 ? 1u : 0u);
  }
}

TEST(DoMount, LaterPhasesReadTheNextSystemBlock) {
  for (const Way& way : driver_testing::kWays) {
    for (const u32 phase : {3u, 6u}) {
      SCOPED_TRACE(fmt::format("phase {} ({})", phase, way.name));
      MountMachine m(way.lockstep);
      m.set_block_u32(cb::step, phase);
      m.set_block_u32(cb::system_area, kWork);
      // A sector size other than 0x2000 separates the two strides. On the card, system blocks lie
      // one sector apart; in memory they lie 0x2000 apart. Phase 6 reads card address 0x10000 into
      // kWork + 0x8000.
      m.set_block_u32(cb::sector_size, 0x4000);
      EXPECT_EQ(m.call(guest::DoMount, {0}), 0u);
      ASSERT_EQ(m.call_targets(), std::vector<u32>{guest::__CARDRead});
      const StubCall read = m.calls()[0];
      EXPECT_EQ(read.arg(4), 0x4000 * (phase - 2));
      EXPECT_EQ(read.arg(6), kWork + 0x2000 * (phase - 2));
      m.forget_calls();
      // A read that does not start in these phases gives the block back with the error but keeps
      // the card attached. The failures of the first steps detach it.
      m.stub_result(guest::__CARDRead, u32(-3));
      EXPECT_EQ(i32(m.call(guest::DoMount, {0})), -3);
      EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock).at(0).arg(4)), -3);
      EXPECT_EQ(m.block_u32(cb::present), 1u) << "still attached";
    }
  }
}

// ---- __CARDMountCallback, DoUnmount, CARDUnmount ------------------------------------------------

TEST(CardMountCallback, StepsThroughThePhasesAndEndsWithTheVerification) {
  struct Case {
    const char* what;
    u32 phase;
    i32 result;
    bool domount;
    bool verify;
    bool unmount;
    i32 reported;  // 1: nothing reported
  };
  // Result 0 moves the step on: from 3 to 4 another block is read, from 6 to 7 all five are in and
  // the verification runs. Result 1, a free bus, retries without moving on. Only -5 and -3 detach
  // the card; -2 is just reported.
  const Case cases[] = {
      {"a block read done", 3, 0, true, false, false, 1},   {"the last block read done", 6, 0, false, true, false, 0x7},
      {"the bus became free", 0, 1, true, false, false, 1}, {"an I/O error", 4, -5, false, false, true, -5},
      {"no card", 4, -3, false, false, true, -3},           {"another error", 4, -2, false, false, false, -2},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      MountMachine m(way.lockstep);
      // Stubs replace the mount and unmount steps, so this test sees only which of them the
      // callback chooses.
      m.stub_result(guest::DoMount, 0);
      m.stub_result(guest::DoUnmount, 0);
      // 7 is no card result. Seeing it at the completion callback proves that the verification's
      // answer is passed on.
      m.stub_result(guest::__CARDVerify, 0x7);
      m.set_block_u32(cb::step, c.phase);
      m.set_block_u32(cb::done_callback, kDone);
      m.call(guest::__CARDMountCallback, {0, u32(c.result)});
      EXPECT_EQ(m.block_u32(cb::step), c.result == 0 ? c.phase + 1 : c.phase);
      EXPECT_EQ(m.calls_to(guest::DoMount).size(), c.domount ? 1u : 0u);
      EXPECT_EQ(m.calls_to(guest::__CARDVerify).size(), c.verify ? 1u : 0u);
      // The verification takes the block's address, not the channel number.
      if (c.verify) {
        EXPECT_EQ(m.calls_to(guest::__CARDVerify)[0].arg(3), m.block());
      }
      EXPECT_EQ(m.calls_to(guest::DoUnmount).size(), c.unmount ? 1u : 0u);
      if (c.reported == 1) {
        EXPECT_TRUE(m.calls_to(kDone).empty());
        continue;
      }
      EXPECT_EQ(i32(m.calls_to(guest::__CARDPutControlBlock).at(0).arg(4)), c.reported);
      ASSERT_EQ(m.calls_to(kDone).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), c.reported);
      // The completion callback is cleared when it is used, which also marks the block as having
      // no pending operation.
      EXPECT_EQ(m.block_u32(cb::done_callback), 0u);
    }
  }
}

TEST(CardMountCallback, ADoMountFailureEndsTheMount) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    MountMachine m(way.lockstep);
    // No further completion will arrive after a step that failed to start, so the callback itself
    // has to report the error, or the caller would wait forever.
    m.stub_result(guest::DoMount, u32(-2));
    m.set_block_u32(cb::done_callback, kDone);
    m.call(guest::__CARDMountCallback, {0, 1});
    ASSERT_EQ(m.calls_to(kDone).size(), 1u);
    EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), -2);
  }
}

TEST(DoUnmount, DetachesAnAttachedCardWithTheResult) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    MountMachine m(way.lockstep);
    m.set_block_u32(cb::step, 5);
    m.call(guest::DoUnmount, {0, u32(-5)});
    EXPECT_EQ(m.block_u32(cb::present), 0u);
    EXPECT_EQ(i32(m.block_u32(cb::status)), -5);
    EXPECT_EQ(m.block_u32(cb::step), 0u);
    // The order matters: the detach and the change of the block happen with interrupts off, so no
    // card interrupt can see a half-detached block.
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::EXISetExiCallback,
                                                  guest::EXIDetach, guest::OSCancelAlarm, guest::OSRestoreInterrupts}));
    m.forget_calls();
    // A second unmount finds the card gone and does nothing but the interrupt bracket. The first
    // error, -5, is kept and not replaced by -3.
    m.call(guest::DoUnmount, {0, u32(-3)});
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
    EXPECT_EQ(i32(m.block_u32(cb::status)), -5);
  }
}

TEST(CARDUnmount, DetachesTheCardAndLeavesTheBlockAtMinusThree) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    MountMachine m(way.lockstep);
    // Step 7 is a completely mounted card, one past the last block read.
    m.set_block_u32(cb::step, 7);
    EXPECT_EQ(m.call(guest::CARDUnmount, {0}), 0u);
    EXPECT_EQ(m.block_u32(cb::present), 0u);
    // -3 stays in the block after the unmount, although the call itself answers 0.
    EXPECT_EQ(i32(m.block_u32(cb::status)), -3);
    EXPECT_EQ(m.block_u32(cb::step), 0u);
    EXPECT_EQ(m.calls_to(guest::EXIDetach).size(), 1u);
    EXPECT_TRUE(m.calls_to(kDone).empty());

    // A fresh machine with a busy block: the unmount is refused with -1 and the card stays
    // attached, so a running operation keeps its block.
    MountMachine busy(way.lockstep);
    busy.set_block_u32(cb::status, u32(-1));
    EXPECT_EQ(i32(busy.call(guest::CARDUnmount, {0})), -1);
    EXPECT_EQ(busy.block_u32(cb::present), 1u);
  }
}

}  // namespace
}  // namespace korv::game::card_testing
