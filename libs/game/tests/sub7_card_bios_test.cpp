// The card command engine: taking, giving back and waiting for a control
// block, the library's start, the free-space count, the read-segment,
// write-page and erase commands over EXI with their timeouts, retries and
// completion handlers, and the card's removal. By the ports alone and in
// lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_card_scene.h"

namespace korv::game::card_testing {
namespace {

// Scratch word in guest memory that tests pass as an output pointer. Where a test must show that
// the word was left alone, it first stores a marker such as 0x12345678.
constexpr u32 kWord = 0x806B0000;
constexpr u32 kDone = 0x80004800;  // a command's completion callback

// Starts each test from a machine whose hardware and operating system calls are replaced by stubs
// that succeed, so a test only overrides the call it wants to fail. The card functions then run
// against recorded calls, and the tests check three things: the words left in the control block,
// the order of the recorded calls and the argument registers. Block helpers without a channel
// argument work on channel 0.
struct BiosMachine : CardMachine {
  explicit BiosMachine(bool lockstep)
      : CardMachine(lockstep, {"vessark/card/CARDBios", "vessark/card/CARDDir", "vessark/card/CARDBlock"}) {
    // These functions report success as nonzero and failure as 0, so 1 lets a whole command run
    // through. A test makes one step fail by stubbing it again with 0.
    for (const u32 addr : {guest::EXIImm, guest::EXIImmEx, guest::EXIDma, guest::EXISync, guest::EXISelect,
                           guest::EXIDeselect, guest::EXIUnlock, guest::EXILock, guest::EXIProbe})
      stub_result(addr, 1);
    for (const u32 addr : {guest::EXISetExiCallback, guest::OSCancelAlarm, guest::OSSetAlarm, guest::OSSleepThread,
                           guest::OSWakeupThread, guest::DSPInit, guest::OSInitAlarm, guest::OSInitThreadQueue,
                           guest::OSCreateAlarm, guest::OSRegisterResetFunction})
      stub(addr);
    // The callback address has no code behind it. The stub lets guest code call it and records the
    // result code it was given in r4.
    stub(kDone);
    // The bus clock word. The timer runs at a quarter of it, so 162000000 gives 40500000 ticks a
    // second, which is the base of the tick counts expected in the CardStart test.
    set_u32(0x800000F8, 162000000);
    // These three words shape the expected transfers: 3 is the length of the second immex of a
    // read, 0x00123456 becomes the address bytes of a command, and 0x806C0000 is the buffer named
    // in the dma lines.
    set_block_u32(cb::filler_bytes, 3);
    set_block_u32(cb::card_address, 0x00123456);
    set_block_u32(cb::mem_address, 0x806C0000);
  }
  // The EXI calls so far by name, with their interesting arguments.
  std::vector<std::string> exi() {
    std::vector<std::string> out;
    for (const StubCall& c : calls()) {
      if (c.target == guest::EXISelect) out.push_back(fmt::format("select {} {}", c.arg(4), c.arg(5)));
      if (c.target == guest::EXIDeselect) out.push_back("deselect");
      if (c.target == guest::EXIUnlock) out.push_back("unlock");
      if (c.target == guest::EXILock) out.push_back(fmt::format("lock {:08X}", c.arg(5)));
      if (c.target == guest::EXIImmEx) out.push_back(fmt::format("immex {:08X} {} {}", c.arg(4), c.arg(5), c.arg(6)));
      if (c.target == guest::EXIDma)
        out.push_back(fmt::format("dma {:08X} {} {} {:08X}", c.arg(4), c.arg(5), c.arg(6), c.arg(7)));
      if (c.target == guest::EXIProbe) out.push_back("probe");
      // The buffer address in r4 is left out here, because the status commands send from their own
      // stack frame. A test that cares about the address reads it from the recorded call.
      if (c.target == guest::EXIImm) out.push_back(fmt::format("imm {} {}", c.arg(5), c.arg(6)));
      if (c.target == guest::EXISync) out.push_back("sync");
    }
    return out;
  }
  // Reads five bytes whatever the command's length. For an erase, which sends three, the last two
  // show what was left in the block.
  std::vector<u8> command() { return bytes_at(block() + cb::command, 5); }
};

// ---- __CARDGetControlBlock, __CARDPutControlBlock, __CARDSync ------------------------------

TEST(CardGetControlBlock, TakesAnIdleBlockAndRefusesTheOthers) {
  // The bracket flag says whether interrupts are disabled and restored. A bad channel or a zero
  // disk_id is refused with -128 before that, while a missing card (-3) and a held block (-1) are
  // found inside the bracket.
  struct Case {
    const char* what;
    u32 chan;
    u32 disk_id, present, status;
    i32 result;
    bool bracket;
  };
  // A status of -1 means held, and other values are the result of the last operation. The idle row
  // therefore starts at 0xFFFFFFFB, which is -5: an earlier failure does not stop the block from
  // being taken.
  const Case cases[] = {
      {"an idle block", 0, kDiskId, 1, 0xFFFFFFFB, 0, true},
      {"channel 2", 2, kDiskId, 1, 0, -128, false},
      {"channel -1", 0xFFFFFFFF, kDiskId, 1, 0, -128, false},
      {"before the library is initialised", 0, 0, 1, 0, -128, false},
      {"no card", 0, kDiskId, 0, 0, -3, true},
      {"a held block", 0, kDiskId, 1, 0xFFFFFFFF, -1, true},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      BiosMachine m(way.lockstep);
      m.set_block_u32(cb::disk_id, c.disk_id);
      m.set_block_u32(cb::present, c.present);
      m.set_block_u32(cb::status, c.status);
      m.set_block_u32(cb::done_callback, kDone);
      m.set_u32(kWord, 0x12345678);
      EXPECT_EQ(i32(m.call(guest::__CARDGetControlBlock, {c.chan, kWord})), c.result);
      // Success writes the block's address, marks the block held with -1 and clears the old
      // completion callback. A refusal must leave the output word, the status and the callback as
      // they were, since the block may belong to a running operation.
      EXPECT_EQ(m.u32_at(kWord), c.result == 0 ? m.block() : 0x12345678u);
      EXPECT_EQ(m.block_u32(cb::status), c.result == 0 ? 0xFFFFFFFFu : c.status);
      EXPECT_EQ(m.block_u32(cb::done_callback), c.result == 0 ? 0u : kDone);
      EXPECT_EQ(m.calls_to(guest::OSDisableInterrupts).size(), c.bracket ? 1u : 0u);
      EXPECT_EQ(m.calls_to(guest::OSRestoreInterrupts).size(), c.bracket ? 1u : 0u);
    }
  }
}

TEST(CardPutControlBlock, RecordsTheResultUnlessADetachedBlockHasAnotherCode) {
  struct Case {
    u32 present, status_before, status_after;
  };
  // With a card present the result -10 (0xFFFFFFF6) replaces the status. Without one it is stored
  // only if the block is still held. In the last row the status is already -3 from the removal,
  // and that must survive the late result. The function returns the result it was given in all
  // four rows.
  const Case cases[] = {
      {1, 0xFFFFFFFF, 0xFFFFFFF6}, {1, 0, 0xFFFFFFF6}, {0, 0xFFFFFFFF, 0xFFFFFFF6}, {0, 0xFFFFFFFD, 0xFFFFFFFD}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("present {} status {:#x} ({})", c.present, c.status_before, way.name));
      BiosMachine m(way.lockstep);
      m.set_block_u32(cb::present, c.present);
      m.set_block_u32(cb::status, c.status_before);
      EXPECT_EQ(i32(m.call(guest::__CARDPutControlBlock, {m.block(), u32(-10)})), -10);
      EXPECT_EQ(m.block_u32(cb::status), c.status_after);
      EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
    }
  }
}

TEST(CardSync, SleepsOnTheQueueWhileTheBlockIsHeld) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    m.set_block_u32(cb::status, u32(-1), 1);
    // Stands in for the wakeups: the first sleep returns with the block still held, as a spurious
    // wakeup would, and the second one finds the status set to -5. Two sleeps therefore prove that
    // the status is tested again after each wakeup, not just once.
    m.stub(guest::OSSleepThread, [n = 0](rt::Cpu& c) mutable {
      if (++n == 2) rt::write32(c, block_of(1) + cb::status, u32(-5));
    });
    EXPECT_EQ(i32(m.call(guest::__CARDSync, {1})), -5);
    const std::vector<StubCall> sleeps = m.calls_to(guest::OSSleepThread);
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[0].arg(3), m.block(1) + cb::queue);
    // One restore for two sleeps shows that the whole wait loop sits in a single interrupt
    // bracket. Releasing it between the status test and the sleep would let a wakeup be lost.
    EXPECT_EQ(m.calls_to(guest::OSRestoreInterrupts).size(), 1u);

    m.forget_calls();
    // Channels outside 0 and 1 answer -128 without sleeping. Unlike the refusal in
    // __CARDGetControlBlock, this one still goes through the interrupt bracket.
    EXPECT_EQ(i32(m.call(guest::__CARDSync, {2})), -128);
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
    m.forget_calls();
    EXPECT_EQ(i32(m.call(guest::__CARDSync, {0xFFFFFFFF})), -128);
    EXPECT_TRUE(m.calls_to(guest::OSSleepThread).empty());
  }
}

TEST(CardSyncCallback, WakesTheChannelsQueue) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    // This callback is the other half of __CARDSync: it wakes the same queue inside the channel's
    // block that the waiter sleeps on. The result code is not passed on, because the waiter reads
    // it from the block's status.
    m.call(guest::__CARDSyncCallback, {1, u32(-3)});
    ASSERT_EQ(m.call_targets(), std::vector<u32>{guest::OSWakeupThread});
    EXPECT_EQ(m.calls()[0].arg(3), m.block(1) + cb::queue);
  }
}

// ---- CARDInit, __CARDSetDiskID, CARDFreeBlocks, OnReset -----------------------------------------

TEST(CARDInit, SetsUpBothBlocksOnce) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    for (u32 chan = 0; chan < 2; ++chan) m.set_block_u32(cb::disk_id, 0, chan);
    // Initialisation is skipped only when both blocks have a disk_id. With channel 0 at zero and
    // channel 1 set, the full setup must still run and overwrite channel 1's value.
    m.set_block_u32(cb::disk_id, kDiskId, 1);  // one set is not enough
    m.call(guest::CARDInit);
    for (u32 chan = 0; chan < 2; ++chan) {
      EXPECT_EQ(m.block_u32(cb::status, chan), 0xFFFFFFFDu);
      EXPECT_EQ(m.block_u32(cb::disk_id, chan), 0x80000000u);
    }
    // The queue and the alarm of block 0 are set up before those of block 1, and the reset
    // function is registered last. The indexes into calls() below depend on this order.
    const std::vector<u32> expected{
        guest::DSPInit,           guest::OSInitAlarm,   guest::OSInitThreadQueue,      guest::OSCreateAlarm,
        guest::OSInitThreadQueue, guest::OSCreateAlarm, guest::OSRegisterResetFunction};
    EXPECT_EQ(m.call_targets(), expected);
    EXPECT_EQ(m.calls()[2].arg(3), m.block(0) + cb::queue);
    EXPECT_EQ(m.calls()[3].arg(3), m.block(0) + cb::alarm);
    EXPECT_EQ(m.calls()[4].arg(3), m.block(1) + cb::queue);
    EXPECT_EQ(m.calls()[5].arg(3), m.block(1) + cb::alarm);
    EXPECT_EQ(m.calls()[6].arg(3), 0x80402FF0u);

    m.forget_calls();
    // A status of 0 stands for a mounted card. If the second start ran the setup again, it would
    // put -3 here and drop the mount.
    m.set_block_u32(cb::status, 0);
    m.call(guest::CARDInit);
    EXPECT_TRUE(m.calls().empty());
    EXPECT_EQ(m.block_u32(cb::status), 0u);
  }
}

TEST(CardSetDiskID, GivesBothChannelsTheIdentityOrNone) {
  for (const u32 id : {0x80001000u, 0u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:#x} ({})", id, way.name));
      BiosMachine m(way.lockstep);
      m.call(guest::__CARDSetDiskID, {id});
      // A zero identity is replaced by __CARDDiskNone. Storing the zero itself would make the
      // block look uninitialised, and __CARDGetControlBlock would then refuse it with -128.
      for (u32 chan = 0; chan < 2; ++chan) EXPECT_EQ(m.block_u32(cb::disk_id, chan), id ? id : guest::__CARDDiskNone);
    }
  }
}

TEST(CARDFreeBlocks, CountsFreeBytesAndFreeEntries) {
  constexpr u32 kBytes = 0x806B0010, kFiles = 0x806B0014;
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    // The halfword at offset 6 of the allocation table holds the number of free blocks. With 37
    // blocks of 0x4000 bytes the answer is 606208 bytes.
    m.set_u16(kFat0 + 6, 37);
    m.set_block_u32(cb::sector_size, 0x4000);
    FileEntry e;
    e.name = "x";
    // Entries 0 and 126 are the two ends of the directory, so a loop that starts late or stops
    // early gives a wrong count. Together with entry 9 below, four of the 127 entries are used and
    // 123 are free.
    for (const u32 n : {0u, 5u, 126u}) m.put_entry(kDir0, n, e);
    m.set_u8(kDir0 + 64 * 9 + 8, 0x41);  // an unused entry whose name byte is set counts as used
    // A stale value in the output word shows that the count is stored from a fresh start and not
    // added to what was there.
    m.set_u32(kFiles, 0x99);
    EXPECT_EQ(m.call(guest::CARDFreeBlocks, {0, kBytes, kFiles}), 0u);
    EXPECT_EQ(m.u32_at(kBytes), 37u * 0x4000);
    EXPECT_EQ(m.u32_at(kFiles), 127u - 4);
    EXPECT_EQ(m.block_u32(cb::status), 0u) << "given back with 0, inline";
    EXPECT_TRUE(m.calls_to(guest::__CARDPutControlBlock).empty());
    // Both output pointers may be null, and the call still succeeds. It also shows that the first
    // call released the block, since a held one would have answered -1.
    EXPECT_EQ(m.call(guest::CARDFreeBlocks, {0, 0, 0}), 0u);
  }
}

TEST(CARDFreeBlocks, WithoutATableItGivesTheBlockBackWithMinusSix) {
  for (const u32 missing : {cb::current_dir, cb::current_fat}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:#x} ({})", missing, way.name));
      BiosMachine m(way.lockstep);
      m.set_block_u32(missing, 0);
      EXPECT_EQ(i32(m.call(guest::CARDFreeBlocks, {0, kWord, 0})), -6);
      // The block is taken before the tables are looked up, so the failure path has to release it
      // too. A status of -6 rather than -1 proves that it did.
      EXPECT_EQ(m.block_u32(cb::status), 0xFFFFFFFAu);
      EXPECT_EQ(m.u32_at(kWord), 0u);
    }
  }
}

TEST(CardOnReset, UnmountsBothCardsUnlessOneIsBusy) {
  struct Case {
    u32 final;
    i32 first, second;
    u32 result, unmounts;
  };
  // A nonzero final answers 1 without touching the cards. Otherwise channel 0 is unmounted, then
  // channel 1, and a result of -1 stops at once with answer 0: row three makes one call, row four
  // makes two. Other errors, such as -3 or -128, do not hold up the reset.
  const Case cases[] = {{1, 0, 0, 1, 0}, {0, 0, 0, 1, 2}, {0, -1, 0, 0, 1}, {0, 0, -1, 0, 2}, {0, -3, -128, 1, 2}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("final {} unmounts {} {} ({})", c.final, c.first, c.second, way.name));
      BiosMachine m(way.lockstep);
      // r3 carries the channel on entry and the result on return, so the stub reads it to pick the
      // row's value before overwriting it.
      m.stub(guest::CARDUnmount,
             [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(cpu.regs.gpr[3] == 0 ? c.first : c.second); });
      EXPECT_EQ(m.call(guest::CARDBios_OnReset, {c.final}), c.result);
      const std::vector<StubCall> unmounts = m.calls_to(guest::CARDUnmount);
      ASSERT_EQ(unmounts.size(), c.unmounts);
      for (u32 i = 0; i < c.unmounts; ++i) EXPECT_EQ(unmounts[i].arg(3), i);
    }
  }
}

// ---- __CARDStart and the timeout --------------------------------------------------------------

TEST(CardStart, LocksAndSelectsTheChannelAndArmsTheCommandsTimeout) {
  struct Case {
    const char* what;
    u8 opcode;
    u32 sector_size;
    bool alarm;
    u64 ticks;
  };
  // At 40500000 ticks a second, 81000000 ticks are two seconds for an 8 KiB erase, 162000000 are
  // four seconds for 16 KiB, and 4050000 are a tenth of a second for a page write. The erase
  // timeout thus grows with the sector size.
  const Case cases[] = {
      {"erase of an 8 KiB sector", 0xF1, 0x2000, true, 81000000},
      {"erase of a 16 KiB sector", 0xF1, 0x4000, true, 162000000},
      {"erase of the card", 0xF4, 0x2000, true, 81000000},
      {"a page write", 0xF2, 0x2000, true, 4050000},
      {"a segment read has no timeout", 0x52, 0x2000, false, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      BiosMachine m(way.lockstep);
      m.set_u8(m.block() + cb::command, c.opcode);
      m.set_block_u32(cb::sector_size, c.sector_size);
      // Two different addresses are passed so that swapped callback words would show. Neither is
      // called during the start.
      EXPECT_EQ(m.call(guest::__CARDStart, {0, kDone, kDone + 4}), 0u);
      EXPECT_EQ(m.block_u32(cb::tx_callback), kDone);
      EXPECT_EQ(m.block_u32(cb::exi_callback), kDone + 4);
      EXPECT_EQ(m.block_u32(cb::bus_free_callback), 0u);
      EXPECT_EQ(m.exi(), (std::vector<std::string>{"lock 80352540", "select 0 4"}));
      // A leftover alarm is cancelled even for a read, which sets none of its own. Without that,
      // the timeout of an earlier command could fire during the new one.
      EXPECT_EQ(m.calls_to(guest::OSCancelAlarm).at(0).arg(3), m.block() + cb::alarm);
      const std::vector<StubCall> alarms = m.calls_to(guest::OSSetAlarm);
      ASSERT_EQ(alarms.size(), c.alarm ? 1u : 0u);
      if (c.alarm) {
        EXPECT_EQ(alarms[0].arg(3), m.block() + cb::alarm);
        // The 64-bit tick count travels in the register pair r5 and r6, high half first. The
        // calling convention skips r4 to align the pair, and the handler follows in r7.
        EXPECT_EQ(u64(alarms[0].arg(5)) << 32 | alarms[0].arg(6), c.ticks);
        EXPECT_EQ(alarms[0].arg(7), guest::TimeoutHandler);
      }
      EXPECT_EQ(m.calls().back().target, guest::OSRestoreInterrupts);
    }
  }
}

TEST(CardStart, ZeroCallbacksLeaveTheWordsAndABusyChannelWaits) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    // The markers show that a zero callback argument means keep what is there. A command that is
    // started again therefore does not lose the completion its caller asked for.
    m.set_block_u32(cb::tx_callback, 0x11111111);
    m.set_block_u32(cb::exi_callback, 0x22222222);
    m.stub_result(guest::EXILock, 0);
    EXPECT_EQ(i32(m.call(guest::__CARDStart, {0, 0, 0})), -1);
    EXPECT_EQ(m.block_u32(cb::tx_callback), 0x11111111u);
    EXPECT_EQ(m.block_u32(cb::exi_callback), 0x22222222u);
    EXPECT_EQ(m.block_u32(cb::bus_free_callback), guest::UnlockedCallback) << "the command starts when the bus is free";
    EXPECT_TRUE(m.calls_to(guest::EXISelect).empty());

    m.forget_calls();
    m.stub_result(guest::EXILock, 1);
    m.stub_result(guest::EXISelect, 0);
    // The lock was obtained but the select failed, so the channel must be unlocked again. No
    // deselect follows, because nothing was selected, and no alarm is set, because no command is
    // running.
    EXPECT_EQ(i32(m.call(guest::__CARDStart, {0, 0, 0})), -3);
    EXPECT_EQ(m.exi(), (std::vector<std::string>{"lock 80352540", "select 0 4", "unlock"}));
    EXPECT_TRUE(m.calls_to(guest::OSSetAlarm).empty());

    m.forget_calls();
    m.set_block_u32(cb::present, 0);
    // Presence is tested first: without a card the channel is not locked, and even the nonzero
    // callback kDone is not stored.
    EXPECT_EQ(i32(m.call(guest::__CARDStart, {0, kDone, 0})), -3);
    EXPECT_TRUE(m.exi().empty());
    EXPECT_EQ(m.block_u32(cb::tx_callback), 0x11111111u);
  }
}

// ---- The three commands ---------------------------------------------------------------------

TEST(CardCommands, EachSendsItsBytesAndStartsItsTransfer) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u8> command;
    i32 length, dma_mode, retries;
    std::vector<std::string> exi;
    u32 tx, exi_cb;  // the callback words after the start
  };
  // The card address 0x00123456 is split into four bytes: bits 17 and up give 0x09, bits 9 to 16
  // give 0x1A, bits 7 and 8 give 0, and the low seven bits give 0x56. A read is finished by its
  // DMA, so its callback goes in the tx word. A write is finished later by the card's interrupt,
  // so its callback goes in the exi word and it gets three tries.
  const Case cases[] = {
      {"read segment",
       guest::__CARDReadSegment,
       {0x52, 0x09, 0x1A, 0x00, 0x56},
       5,
       0,
       0,
       {"lock 80352540", "select 0 4", "immex 804A8BCC 5 1", "immex 80600200 3 1", "dma 806C0000 512 0 80352498"},
       kDone,
       0},
      {"write page",
       guest::__CARDWritePage,
       {0xF2, 0x09, 0x1A, 0x00, 0x56},
       5,
       1,
       3,
       {"lock 80352540", "select 0 4", "immex 804A8BCC 5 1", "dma 806C0000 128 1 80352498"},
       0,
       kDone},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      BiosMachine m(way.lockstep);
      EXPECT_EQ(m.call(c.fn, {0, kDone}), 0u);
      EXPECT_EQ(m.command(), c.command);
      EXPECT_EQ(i32(m.block_u32(cb::command_length)), c.length);
      EXPECT_EQ(i32(m.block_u32(cb::dma_mode)), c.dma_mode);
      EXPECT_EQ(i32(m.block_u32(cb::retries)), c.retries);
      EXPECT_EQ(m.exi(), c.exi);
      EXPECT_EQ(m.block_u32(cb::tx_callback), c.tx);
      EXPECT_EQ(m.block_u32(cb::exi_callback), c.exi_cb);
    }
  }
}

TEST(CardEraseSector, SendsThreeBytesThenDeselectsAndUnlocksAtOnce) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    // The marker shows that an erase fills in only the opcode and two address bytes, leaving the
    // fourth byte alone.
    m.set_u8(m.block() + cb::command + 3, 0x77);
    // 0x0047E1FF shifted right by 17 gives 0x23, and shifted right by 9 its low byte is 0xF0. The
    // low nine bits, set here on purpose, do not reach the command.
    EXPECT_EQ(m.call(guest::__CARDEraseSector, {0, 0x0047E000 | 0x1FF, kDone}), 0u);
    EXPECT_EQ(m.command(), (std::vector<u8>{0xF1, 0x23, 0xF0, 0x77, 0x00}));
    EXPECT_EQ(m.block_u32(cb::card_address), 0x00123456u) << "unchanged";
    EXPECT_EQ(i32(m.block_u32(cb::command_length)), 3);
    // A mode of -1 means that no DMA follows. There is then no transfer completion to release the
    // channel, so the function deselects and unlocks by itself, and the end of the erase is
    // reported through the exi callback.
    EXPECT_EQ(i32(m.block_u32(cb::dma_mode)), -1);
    EXPECT_EQ(i32(m.block_u32(cb::retries)), 3);
    EXPECT_EQ(m.exi(),
              (std::vector<std::string>{"lock 80352540", "select 0 4", "immex 804A8BCC 3 1", "deselect", "unlock"}));
    EXPECT_EQ(m.block_u32(cb::exi_callback), kDone);

    m.forget_calls();
    m.stub_result(guest::EXIImmEx, 0);
    EXPECT_EQ(i32(m.call(guest::__CARDEraseSector, {0, 0x2000, kDone})), -3);
    // The caller learns of the failure from the return value, so the stored callback must be gone.
    // If it stayed, a later interrupt or removal would report the same command a second time.
    EXPECT_EQ(m.block_u32(cb::exi_callback), 0u);
    const std::vector<std::string> exi = m.exi();
    EXPECT_EQ(std::vector<std::string>(exi.end() - 2, exi.end()), (std::vector<std::string>{"deselect", "unlock"}));
  }
}

TEST(CardCommands, AFailedTransferClearsTheCallbackAndReleasesTheChannel) {
  struct Case {
    const char* what;
    u32 fn;
    u32 failing;  // the EXI function that fails
    u32 nth;      // on its nth call (from 1)
    u32 field;
  };
  const Case cases[] = {
      {"read: the command", guest::__CARDReadSegment, guest::EXIImmEx, 1, cb::tx_callback},
      {"read: the latency bytes", guest::__CARDReadSegment, guest::EXIImmEx, 2, cb::tx_callback},
      {"read: the DMA", guest::__CARDReadSegment, guest::EXIDma, 1, cb::tx_callback},
      {"write: the command", guest::__CARDWritePage, guest::EXIImmEx, 1, cb::exi_callback},
      {"write: the DMA", guest::__CARDWritePage, guest::EXIDma, 1, cb::exi_callback},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      BiosMachine m(way.lockstep);
      // Counts calls so that a chosen one fails. A read uses EXIImmEx twice, first for the command
      // and then for the latency bytes, and nth set to 2 reaches the second.
      m.stub(c.failing, [n = 0u, &c](rt::Cpu& cpu) mutable { cpu.regs.gpr[3] = ++n == c.nth ? 0 : 1; });
      EXPECT_EQ(i32(m.call(c.fn, {0, kDone})), -3);
      EXPECT_EQ(m.block_u32(c.field), 0u);
      const std::vector<std::string> exi = m.exi();
      EXPECT_EQ(std::vector<std::string>(exi.end() - 2, exi.end()), (std::vector<std::string>{"deselect", "unlock"}));
    }
  }
}

TEST(CardCommands, ABusyBusIsNoFailureAndAStartFailureIsPassedOn) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    m.stub_result(guest::EXILock, 0);
    // __CARDStart answers -1 for a busy bus, and the command functions turn that into 0: the
    // command is stored in the block and is issued once the bus is free. The -3 for a missing card
    // is returned unchanged.
    EXPECT_EQ(m.call(guest::__CARDReadSegment, {0, kDone}), 0u);
    EXPECT_EQ(m.call(guest::__CARDWritePage, {0, kDone}), 0u);
    EXPECT_EQ(m.call(guest::__CARDEraseSector, {0, 0, kDone}), 0u);
    EXPECT_TRUE(m.calls_to(guest::EXIImmEx).empty());
    m.set_block_u32(cb::present, 0);
    EXPECT_EQ(i32(m.call(guest::__CARDReadSegment, {0, kDone})), -3);
    EXPECT_EQ(i32(m.call(guest::__CARDEraseSector, {0, 0, kDone})), -3);
  }
}

// ---- Retry and the bus-free path ---------------------------------------------------------------

TEST(CardRetry, IssuesTheCommandInTheBlockAgain) {
  struct Case {
    const char* what;
    std::vector<u8> command;
    i32 length, dma_mode;
    std::vector<std::string> exi;
  };
  // The sequences begin with select and not with lock, because Retry runs with the channel already
  // locked by its caller. What follows the command is chosen from the block: opcode 0x52 adds the
  // latency bytes, and mode -1 ends with deselect and unlock instead of a DMA.
  const Case cases[] = {
      {"a read",
       {0x52, 1, 2, 3, 4},
       5,
       0,
       {"select 0 4", "immex 804A8BCC 5 1", "immex 80600200 3 1", "dma 806C0000 512 0 80352498"}},
      {"a write", {0xF2, 1, 2, 3, 4}, 5, 1, {"select 0 4", "immex 804A8BCC 5 1", "dma 806C0000 128 1 80352498"}},
      {"an erase", {0xF1, 1, 2, 0, 0}, 3, -1, {"select 0 4", "immex 804A8BCC 3 1", "deselect", "unlock"}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      BiosMachine m(way.lockstep);
      m.set_bytes(m.block() + cb::command, c.command);
      m.set_block_u32(cb::command_length, u32(c.length));
      m.set_block_u32(cb::dma_mode, u32(c.dma_mode));
      EXPECT_EQ(m.call(guest::Retry, {0}), 0u);
      EXPECT_EQ(m.exi(), c.exi);
      // A retry sets the timeout afresh for the write and the erase. A read has none, just as on
      // its first start.
      EXPECT_EQ(m.calls_to(guest::OSSetAlarm).size(), c.command[0] == 0x52 ? 0u : 1u);
    }
  }
}

TEST(CardRetry, AFailedSelectOrTransferUnlocks) {
  for (const u32 failing : {guest::EXISelect, guest::EXIImmEx, guest::EXIDma}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:08X} ({})", failing, way.name));
      BiosMachine m(way.lockstep);
      m.set_bytes(m.block() + cb::command, {0xF2, 0, 0, 0, 0});
      m.set_block_u32(cb::command_length, 5);
      m.set_block_u32(cb::dma_mode, 1);
      m.stub_result(failing, 0);
      EXPECT_EQ(i32(m.call(guest::Retry, {0})), -3);
      const std::vector<std::string> exi = m.exi();
      EXPECT_EQ(exi.back(), "unlock");
      // Deselect is expected only after a successful select, while the unlock comes last in all
      // three cases, so the lock taken by the caller is not leaked.
      EXPECT_EQ(exi[exi.size() - 2], failing == guest::EXISelect ? "select 0 4" : "deselect");
    }
  }
}

TEST(CardUnlockedCallback, RetriesOnceTheBusIsFreeOrReportsOnTheCommandsPath) {
  struct Case {
    const char* what;
    u8 opcode;
    i32 result;
    bool lock;
    u32 reported_field;  // 0: none
  };
  // A result of 0 or more means the bus is free and the card still there: the channel is locked
  // and the command issued again. A negative result is reported through the word that the opcode
  // uses, tx for 0x52 and exi for the erases. An opcode outside the known commands has no callback
  // to tell.
  const Case cases[] = {
      {"free: the command runs again", 0xF2, 1, true, 0},
      {"free but locked again: wait", 0xF2, 1, false, 0},
      {"a failure of an erase", 0xF1, -3, true, cb::exi_callback},
      {"a failure of a card erase", 0xF4, -3, true, cb::exi_callback},
      {"a failure of a read", 0x52, -3, true, cb::tx_callback},
      {"a failure of another command", 0x83, -3, true, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      BiosMachine m(way.lockstep);
      m.stub_result(guest::Retry, 0);
      m.stub_result(guest::EXILock, c.lock ? 1 : 0);
      m.set_u8(m.block() + cb::command, c.opcode);
      m.set_block_u32(cb::tx_callback, kDone);
      m.set_block_u32(cb::exi_callback, kDone);
      m.call(guest::UnlockedCallback, {0, u32(c.result)});
      if (c.result >= 0) {
        EXPECT_EQ(m.calls_to(guest::Retry).size(), c.lock ? 1u : 0u);
        // If another user took the channel in the meantime, the function leaves itself registered
        // and waits for the next release. Once it holds the lock, the word must be empty.
        EXPECT_EQ(m.block_u32(cb::bus_free_callback), c.lock ? 0u : guest::UnlockedCallback);
        EXPECT_TRUE(m.calls_to(kDone).empty());
        continue;
      }
      if (c.reported_field == 0) {
        EXPECT_TRUE(m.calls_to(kDone).empty());
        continue;
      }
      ASSERT_EQ(m.calls_to(kDone).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), c.result);
      EXPECT_EQ(m.block_u32(c.reported_field), 0u);
    }
  }
}

TEST(CardUnlockedCallback, AFailedRetryIsReported) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    m.stub_result(guest::Retry, u32(-3));
    m.set_u8(m.block() + cb::command, 0xF2);
    m.set_block_u32(cb::exi_callback, kDone);
    // The bus was free, but the second attempt failed. There is no caller left to return -3 to, so
    // it goes to the exi callback, as for any failed write.
    m.call(guest::UnlockedCallback, {0, 1});
    ASSERT_EQ(m.calls_to(kDone).size(), 1u);
    EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), -3);
  }
}

// ---- The EXI handlers -----------------------------------------------------------------------

TEST(CardUnlockedHandler, HandsTheProbeResultToTheBusFreeCallback) {
  for (const bool probe : {true, false}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("probe {} ({})", probe, way.name));
      BiosMachine m(way.lockstep);
      m.stub_result(guest::EXIProbe, probe ? 1 : 0);
      m.set_block_u32(cb::bus_free_callback, kDone, 1);
      m.call(guest::__CARDUnlockedHandler, {1, 0});
      // The word has to be emptied before the callback is called: UnlockedCallback registers
      // itself again there when the lock fails, and clearing afterwards would lose that.
      EXPECT_EQ(m.block_u32(cb::bus_free_callback, 1), 0u);
      ASSERT_EQ(m.calls_to(kDone).size(), 1u);
      EXPECT_EQ(m.calls_to(kDone)[0].arg(3), 1u);
      EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), probe ? 1 : -3);
      m.forget_calls();
      // With no callback waiting, the handler does not even probe the card.
      m.call(guest::__CARDUnlockedHandler, {1, 0});
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

TEST(CardTxHandler, ReleasesTheChannelAndReportsTheTransfer) {
  struct Case {
    bool callback;
    u32 deselect, probe;
    i32 result;
    u32 probes;
  };
  // The result is 0 only if both the deselect and the probe succeed. A failed deselect already
  // decides -3, so the probe is skipped, and without a callback there is nobody to tell and no
  // probe either. The last row is the case of a write, whose end is reported by __CARDExiHandler
  // instead.
  const Case cases[] = {{true, 1, 1, 0, 1}, {true, 1, 0, -3, 1}, {true, 0, 1, -3, 0}, {false, 1, 1, 0, 0}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("callback {} deselect {} probe {} ({})", c.callback, c.deselect, c.probe, way.name));
      BiosMachine m(way.lockstep);
      m.stub_result(guest::EXIDeselect, c.deselect);
      m.stub_result(guest::EXIProbe, c.probe);
      m.set_block_u32(cb::tx_callback, c.callback ? kDone : 0);
      m.call(guest::__CARDTxHandler, {0, 0});
      // Deselect and unlock come first in all rows, even when the deselect fails. The callback may
      // start the next command, which needs the channel free.
      const std::vector<std::string> exi = m.exi();
      EXPECT_EQ(std::vector<std::string>(exi.begin(), exi.begin() + 2),
                (std::vector<std::string>{"deselect", "unlock"}));
      EXPECT_EQ(m.calls_to(guest::EXIProbe).size(), c.probes);
      ASSERT_EQ(m.calls_to(kDone).size(), c.callback ? 1u : 0u);
      if (c.callback) {
        EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), c.result);
      }
      EXPECT_EQ(m.block_u32(cb::tx_callback), 0u);
    }
  }
}

// The card's status byte lands in the handler's own frame, so these run by
// the ports alone: a stand-in cannot write a port's frame in lockstep.
TEST(CardExiHandler, ChecksTheStatusAndRetriesOrReports) {
  struct Case {
    const char* what;
    u8 status;
    i32 retries_before;
    i32 result;  // reported; 1: retried, nothing reported
    i32 retries_after;
  };
  // The bad statuses differ from the good 0x41 by a single bit, 0x08 in 0x49 and 0x10 in 0x51, so
  // each error bit is tested alone. The counter is lowered before it is tested: 3 becomes 2 and
  // the command is retried, while 1 becomes 0 and -5 is reported.
  const Case cases[] = {
      {"a good status", 0x41, 3, 0, 3},
      {"an error with retries left", 0x49, 3, 1, 2},
      {"an error on the last try", 0x51, 1, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BiosMachine m(false);
    m.stub(guest::EXIImm, [&c](rt::Cpu& cpu) {
      // r6 is the transfer direction and 0 means read, so this is the moment the card would
      // deliver its status byte to the buffer in r4.
      if (cpu.regs.gpr[6] == 0) rt::write8(cpu, cpu.regs.gpr[4], c.status);
      cpu.regs.gpr[3] = 1;
    });
    m.stub_result(guest::Retry, 0);
    m.set_block_u32(cb::retries, u32(c.retries_before));
    m.set_block_u32(cb::exi_callback, kDone);
    m.call(guest::__CARDExiHandler, {0, 0});
    EXPECT_EQ(m.calls_to(guest::OSCancelAlarm).at(0).arg(3), m.block() + cb::alarm);
    EXPECT_EQ(i32(m.block_u32(cb::retries)), c.retries_after);
    if (c.result == 1) {
      EXPECT_EQ(m.calls_to(guest::Retry).size(), 1u);
      EXPECT_TRUE(m.calls_to(kDone).empty());
      // After a successful Retry the channel stays locked, because the reissued command is using
      // it. Unlocking here would let another user in during the transfer.
      EXPECT_TRUE(m.calls_to(guest::EXIUnlock).empty());
    } else {
      ASSERT_EQ(m.calls_to(kDone).size(), 1u);
      EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), c.result);
      EXPECT_EQ(m.calls_to(guest::EXIUnlock).size(), 1u);
      EXPECT_EQ(m.block_u32(cb::exi_callback), 0u);
    }
  }
}

TEST(CardExiHandler, PersistentErrorsIssueTheCommandThreeTimesAndReportOnce) {
  BiosMachine m(false);
  m.stub(guest::EXIImm, [](rt::Cpu& cpu) {
    if (cpu.regs.gpr[6] == 0) rt::write8(cpu, cpu.regs.gpr[4], 0x59);
    cpu.regs.gpr[3] = 1;
  });
  m.stub_result(guest::Retry, 0);
  m.set_block_u32(cb::retries, 3);
  m.set_block_u32(cb::exi_callback, kDone);
  // Each call plays one interrupt with both error bits set. The counter goes 3, 2, 1, 0: the first
  // two calls retry and the third reports, so a value of 3 means three issues in total.
  for (int i = 0; i < 3; ++i) m.call(guest::__CARDExiHandler, {0, 0});
  EXPECT_EQ(m.calls_to(guest::Retry).size(), 2u) << "the first issue and two retries";
  ASSERT_EQ(m.calls_to(kDone).size(), 1u);
  EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), -5);
}

TEST(CardExiHandler, ADetachedCardOrALockedChannel) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    BiosMachine m(way.lockstep);
    m.set_block_u32(cb::exi_callback, kDone);
    m.set_block_u32(cb::present, 0);
    m.call(guest::__CARDExiHandler, {0, 0});
    // The alarm is cancelled even when the card is gone, but the callback is not called, since
    // __CARDExtHandler has already reported the removal to it.
    EXPECT_EQ(m.call_targets(), std::vector<u32>{guest::OSCancelAlarm});

    m.forget_calls();
    m.set_block_u32(cb::present, 1);
    m.stub_result(guest::EXILock, 0);
    m.call(guest::__CARDExiHandler, {0, 0});
    ASSERT_EQ(m.calls_to(kDone).size(), 1u);
    EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), -128);
    // The lock was refused, so it belongs to someone else, and unlocking it here would take it
    // from them.
    EXPECT_TRUE(m.calls_to(guest::EXIUnlock).empty());
  }
}

TEST(CardExtHandler, DetachesAbortsTheCommandAndTellsAMountedCardsOwner) {
  struct Case {
    const char* what;
    u32 present, status, step;
    u32 status_after;
    bool detach_called;
  };
  // An idle block gets -3 at once. A held one keeps -1, because its owner still has to give it
  // back, and __CARDPutControlBlock accepts a result on an absent card only while the status is
  // -1. The detach callback is called at step 7 but not at step 6, when the mount has not
  // finished.
  const Case cases[] = {
      {"a mounted idle card", 1, 0, 7, 0xFFFFFFFD, true},
      {"a card in the middle of an operation", 1, 0xFFFFFFFF, 7, 0xFFFFFFFF, true},
      {"a card being mounted", 1, 0xFFFFFFFF, 6, 0xFFFFFFFF, false},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      BiosMachine m(way.lockstep);
      m.set_block_u32(cb::status, c.status);
      m.set_block_u32(cb::step, c.step);
      m.set_block_u32(cb::exi_callback, kDone);
      m.set_block_u32(cb::detach_callback, kDone + 8);
      m.stub(kDone + 8);
      m.call(guest::__CARDExtHandler, {0, 0});
      EXPECT_EQ(m.block_u32(cb::present), 0u);
      EXPECT_EQ(m.block_u32(cb::status), c.status_after);
      EXPECT_EQ(m.calls_to(guest::EXISetExiCallback).at(0).arg(4), 0u);
      ASSERT_EQ(m.calls_to(kDone).size(), 1u);
      // The running command's callback gets -3, so an operation waiting for the card's interrupt
      // ends instead of hanging.
      EXPECT_EQ(i32(m.calls_to(kDone)[0].arg(4)), -3);
      EXPECT_EQ(m.calls_to(kDone + 8).size(), c.detach_called ? 1u : 0u);
      // The detach callback is used up by the call. For a card still being mounted it stays in the
      // block.
      EXPECT_EQ(m.block_u32(cb::detach_callback), c.detach_called ? 0u : kDone + 8);
    }
  }
  BiosMachine m(false);
  m.set_block_u32(cb::present, 0);
  m.call(guest::__CARDExtHandler, {0, 0});
  // A second removal event finds present already 0 and does nothing, so the callbacks are not
  // called twice.
  EXPECT_TRUE(m.calls().empty());
}

TEST(CardTimeoutHandler, ReportsMinusFiveOnTheAlarmsChannel) {
  struct Case {
    u32 alarm;
    u32 chan, block_chan;
  };
  // The handler receives only the alarm's address and finds the channel by comparing it with the
  // alarms in the two blocks, which lie 0x110 bytes apart. The last address matches neither: the
  // calls then carry channel 2, while the callback comes from block 1.
  const Case cases[] = {{0x804A8C18, 0, 0}, {0x804A8D28, 1, 1}, {0x80010000, 2, 1}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:08X} ({})", c.alarm, way.name));
      BiosMachine m(way.lockstep);
      m.set_block_u32(cb::present, 1, 1);
      m.set_block_u32(cb::exi_callback, kDone, c.block_chan);
      m.call(guest::TimeoutHandler, {c.alarm, 0});
      // The EXI callback is removed before the timeout is reported, so a late interrupt from the
      // card cannot complete a command that was already given up.
      ASSERT_EQ(m.call_targets(), (std::vector<u32>{guest::EXISetExiCallback, kDone}));
      EXPECT_EQ(m.calls()[0].arg(3), c.chan);
      EXPECT_EQ(m.calls()[1].arg(3), c.chan);
      EXPECT_EQ(i32(m.calls()[1].arg(4)), -5);
      EXPECT_EQ(m.block_u32(cb::exi_callback, c.block_chan), 0u);
    }
  }
  BiosMachine m(false);
  m.set_block_u32(cb::present, 0);
  m.call(guest::TimeoutHandler, {0x804A8C18, 0});
  EXPECT_TRUE(m.calls().empty());
}

// ---- Status, clear and interrupt commands -------------------------------------------------------

TEST(CardStatusCommands, MakeEveryCallAndAnswerMinusThreeForAnyFailure) {
  struct Case {
    const char* what;
    u32 fn;
    u32 r4;
    std::vector<std::string> exi;
    u32 command;  // the word in the frame the first transfer sends
  };
  // A sync follows each imm, because an immediate transfer is only started by the call and the
  // buffer in the frame must stay valid until it ends. Reading the status sends two bytes and then
  // receives one. The interrupt switch is the second byte, so 1 gives 0x8101 and 0 gives 0x8100.
  const Case cases[] = {
      {"read status",
       guest::__CARDReadStatus,
       0x806B0040,
       {"select 0 4", "imm 2 1", "sync", "imm 1 0", "sync", "deselect"},
       0x83000000},
      {"clear status", guest::__CARDClearStatus, 0, {"select 0 4", "imm 1 1", "sync", "deselect"}, 0x89000000},
      {"enable interrupt", guest::__CARDEnableInterrupt, 1, {"select 0 4", "imm 2 1", "sync", "deselect"}, 0x81010000},
      {"disable interrupt", guest::__CARDEnableInterrupt, 0, {"select 0 4", "imm 2 1", "sync", "deselect"}, 0x81000000},
  };
  for (const Case& c : cases) {
    for (const bool fail : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, a sync failing {}", c.what, fail));
      BiosMachine m(false);
      // On the success path every step answers a nonzero other than 1.
      m.stub(guest::EXIImm, [&m, fail](rt::Cpu& cpu) {
        // The command lies in the function's stack frame, which is gone after the return, so the
        // stub copies it to a fixed word while it is being sent.
        if (cpu.regs.gpr[6] == 1) m.set_u32(0x806B0080, rt::read32(cpu, cpu.regs.gpr[4]));
        // 0x80000000 and the 2 used for the other steps have no bit in common. Code that compares
        // an answer with 1, or joins the answers with a bitwise and, would report a failure here.
        cpu.regs.gpr[3] = fail ? 1 : 0x80000000;
      });
      if (fail) {
        m.stub_result(guest::EXISync, 0);
      } else {
        for (const u32 step : {guest::EXISelect, guest::EXISync, guest::EXIDeselect}) m.stub_result(step, 2);
      }
      EXPECT_EQ(i32(m.call(c.fn, {0, c.r4})), fail ? -3 : 0);
      // The list is the same with and without the failing sync: the remaining steps are still
      // made, so the device is deselected in both cases.
      EXPECT_EQ(m.exi(), c.exi);
      EXPECT_EQ(m.u32_at(0x806B0080), c.command);
      if (c.fn == guest::__CARDReadStatus) {
        // The second transfer receives the status straight into the address the caller gave.
        EXPECT_EQ(m.calls_to(guest::EXIImm)[1].arg(4), 0x806B0040u);
      }
    }
    BiosMachine m(false);
    m.stub_result(guest::EXISelect, 0);
    EXPECT_EQ(i32(m.call(c.fn, {0, c.r4})), -3);
    // A failed select is the one early exit: nothing is sent, and there is nothing to deselect.
    EXPECT_EQ(m.exi(), std::vector<std::string>{"select 0 4"});
  }
}

}  // namespace
}  // namespace korv::game::card_testing
