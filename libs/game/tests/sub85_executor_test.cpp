// The save manager's command executor, in lockstep with its guest code (and
// by the port alone): the busy and idle calls, the turnover that reports a
// request and takes the next, the abandon of a failed request, each body
// the guest's kind table leads to with its card calls, skips and results,
// and runs of several commands in one call.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "testing/fatal_text.h"
#include "sub85_machine.h"

namespace korv::game::save_testing {
namespace {

constexpr u32 kDone = 0x803A949C;  // the completion callback every transfer gets
constexpr u32 kName = kData;
// The regions are spaced for the largest inputs used here: a 6144-byte banner ends before kIcons,
// which lies 0x1F00 bytes further on.
constexpr u32 kBanner = kData + 0x100;
constexpr u32 kIcons = kData + 0x2000;
constexpr u32 kPayload = kData + 0x6000;
constexpr u32 kClear = kData + 0x7000;

// The bodies the kind table leads to.
constexpr u32 kBodies[18] = {
    0x803AAB44,  // 0 turnover
    0x803AB3CC,  // 1 record write
    0x803AB130,  // 2 record read, skipped at 1
    0x803AAB44,  // 3 (queued by nobody)
    0x803AB388,  // 4 destination clear
    0x803AAD30,  // 5 record read, skipped at 2
    0x803AB0C8,  // 6 condition flip
    0x803AB750,  // 7 file create
    0x803AB7CC,  // 8 status write
    0x803ABA74,  // 9 header-block write
    0x803AAF78,  // 10 header-block read, skipped at 2
    0x803AAE5C,  // 11 header-block read
    0x803ABD64,  // 12 status read
    0x803ABF50,  // 13 record read while opening
    0x803AC038,  // 14 follow-up
    0x803AB25C,  // 15 record read, skipped at 1
    0x803AB614,  // 16 block write
    0x803AC080,  // 17 verify expansion
};

// Prepares guest memory so that the executor can be called alone: its table of body addresses, a
// descriptor, empty rings, state 0 and a stub for the request's callback. A test then queues
// commands, sets the active request if it wants a report, scripts the card's answers and calls
// `step` once. The state word tells how the call ended: 1 means a card transfer is in flight, 2
// that nothing is left to do. No completion arrives by itself, so a started transfer ends the step
// with its command still at the head.
struct ExecMachine : SaveMachine {
  explicit ExecMachine(bool lockstep) : SaveMachine(lockstep) {
    for (u32 k = 0; k < 18; ++k) set_u32(kExecTable + 4 * k, kBodies[k]);
    set_desc(512, 100);  // one header block, record 0 at 148
    reset_rings();
    set_u32(kState, 0);
    stub(kCallback);
  }
  // Appends at the tail and wraps at 128 slots, so repeated calls build one sequence. The caller
  // keeps the total within the free slots. The words are, in order, kind, descriptor, two that
  // depend on the kind, record id, generation, memory address, file offset and length; kinds 7 and
  // 9 use the words after the descriptor differently.
  void queue(std::initializer_list<std::initializer_list<u32>> commands) {
    u32 i = u32_at(kTail);
    for (const auto& words : commands) {
      put_command(i, words);
      i = (i + 1) % 128;
    }
    set_u32(kTail, i);
  }
  // Fills the active request directly, as if it had been dispatched already. `arg` comes back as
  // the first argument of the callback, with the outcome as the second; a kind of 0 means no
  // request.
  void request(u32 kind, u32 arg = 0) {
    set_u32(kActive, kind);
    set_u32(kActive + 4, kDesc);
    set_u32(kActive + 8, kCallback);
    set_u32(kActive + 12, arg);
  }
  void step() { run(guest::tul_803AAA48); }
  std::vector<StubCall> reports() { return calls_to(kCallback); }
};

TEST(SaveExecutor, DoesNothingWhileACardCallIsInFlight) {
  // Each way of running gets a new machine, so no ring, state word or recorded call carries over.
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    // A command and a request are both present, so that leaving them alone is a result and not
    // just a lack of work.
    m.queue({{2, kDesc, 0, 0, 1, 0, 0, 512, 10}});
    m.request(1);
    m.set_u32(kState, 1);
    m.set_u32(kResult, u32(-4));
    m.step();
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
    EXPECT_EQ(m.calls_to(guest::OSRestoreInterrupts)[0].arg(3), 1u);
    EXPECT_EQ(m.command(0, 0), 2u);
    // The call returns before the result word is touched: the -4 has to survive for the step that
    // follows the transfer.
    EXPECT_EQ(m.word(kResult), -4);
    if (!way.lockstep) {
      EXPECT_TRUE(m.stores_outside_stack().empty());
    }
  }
}

TEST(SaveExecutor, IdlesWithNothingToDo) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    // A leftover result with no request to report it to is dropped and set to 0.
    m.set_u32(kResult, 5);
    // The second step starts from state 2, which must not be taken for a transfer in flight.
    for (int i = 0; i < 2; ++i) {
      m.step();
      EXPECT_EQ(m.u32_at(kResult), 0u);
      EXPECT_EQ(m.u32_at(kState), 2u);
    }
    EXPECT_TRUE(m.reports().empty());
    EXPECT_EQ(m.calls_to(guest::OSDisableInterrupts).size(), 2u);
  }
}

TEST(SaveExecutor, ReportsTheRequestThenDispatchesTheNext) {
  struct Case {
    const char* what;
    u32 read_index, write_index, waiting_kind;
    // A value of 1 marks the row in which the dispatcher must not be called at all; the other rows
    // give the error it returns.
    i32 dispatched;  // the dispatcher's result; 1: not called
    i32 state_after;
  };
  const Case cases[] = {
      {"no request waits", 4, 4, 0, 1, 2},
      {"a request waits", 4, 5, 0, -257, 2},
      {"the ring is full", 4, 4, 3, -265, 2},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ExecMachine m(way.lockstep);
      m.request(5, 0x4321);
      m.set_u32(kResult, 2);
      m.set_u32(kReadIndex, c.read_index);
      m.set_u32(kWriteIndex, c.write_index);
      // Equal read and write indices mean either an empty or a full ring. The kind in the slot at
      // the read index decides: 0 is empty, 3 is a request still waiting, so the full ring is
      // dispatched from.
      m.set_u32(request_at(c.read_index), c.waiting_kind);
      // The stub only returns an error and queues nothing, so the executor has no command to run
      // afterwards and goes idle.
      m.stub(guest::fn_803AA790, [r = c.dispatched](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(r); });
      m.step();
      const std::vector<StubCall> reports = m.reports();
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), 0x4321u);
      EXPECT_EQ(reports[0].arg(4), 2u) << "the outcome of its commands";
      EXPECT_EQ(m.u32_at(kActive), 0u);
      // Neither the reported 2 nor the dispatcher's error stays behind, so the next request starts
      // from 0.
      EXPECT_EQ(m.u32_at(kResult), 0u);
      EXPECT_EQ(m.calls_to(guest::fn_803AA790).size(), c.dispatched == 1 ? 0u : 1u);
      EXPECT_EQ(m.word(kState), c.state_after);
    }
  }
}

TEST(SaveExecutor, RunsTheCommandsADispatchQueued) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    m.set_u32(kWriteIndex, 1);
    // Plays the part of a dispatched operation: it fills slot 0, moves the command tail and takes
    // its request off the ring, all before the executor looks for commands again.
    m.stub(guest::fn_803AA790, [](rt::Cpu& cpu) {
      // The dispatched operation queued a destination clear.
      for (u32 w = 0; w < 36; w += 4) rt::write32(cpu, command_at(0) + w, 0);
      rt::write32(cpu, command_at(0), 4);
      // Byte offset 24 is the destination and 32 the length, words 6 and 8 of the nine-word
      // command.
      rt::write32(cpu, command_at(0) + 24, kClear);
      rt::write32(cpu, command_at(0) + 32, 16);
      rt::write32(cpu, kTail, 1);
      // The read index now equals the write index, which leaves no request waiting; otherwise the
      // executor would dispatch a second time once the clear is done.
      rt::write32(cpu, kReadIndex, 1);
      cpu.regs.gpr[3] = 0;
    });
    // Four bytes more than the command clears, to show that the clear stops at its length of 16.
    m.fill(kClear, 20, 0x77);
    m.step();
    EXPECT_EQ(m.bytes_at(kClear, 20),
              (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x77, 0x77, 0x77, 0x77}));
    EXPECT_EQ(m.u32_at(kHead), 1u);
    EXPECT_EQ(m.calls_to(guest::fn_803AA790).size(), 1u) << "then idle: no further request";
    EXPECT_EQ(m.u32_at(kState), 2u);
  }
}

TEST(SaveExecutor, ReconcilesTheRecordsOfASpareBlockWriteWhenItEnds) {
  // Segment 1 (kind 1, two blocks, logical 1 and 2) of a file with N = 4:
  // several records with one id keep the newest generation.
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    // 480 is the payload of one 512-byte block after its 32-byte record header, so this size takes
    // two blocks.
    m.segment(1, 1, 2 * 480);
    // The arguments are file block, record id and generation. Generations are bytes that wrap:
    // from 250 to 4 is 10 steps forward, so block 3 is newer than block 1 although its number is
    // smaller.
    m.block(1, 1, 250);
    m.block(2, 2, 3);
    m.block(3, 1, 4);  // newer than 250
    m.block(4, 2, 2);  // older than 3
    // No command is queued, so the request counts as finished and the first step both reconciles
    // and reports it.
    m.request(3, 1);
    m.step();
    // The map goes from file block to record id, and a superseded block holds its id negated:
    // block 1 lost id 1 to block 3, and block 4 lost id 2 to block 2.
    EXPECT_EQ(m.map(1), -1);
    EXPECT_EQ(m.map(2), 2);
    EXPECT_EQ(m.map(3), 1);
    EXPECT_EQ(m.map(4), -2);
    ASSERT_EQ(m.reports().size(), 1u);
    EXPECT_EQ(m.reports()[0].arg(3), 1u);
  }
}

TEST(SaveExecutor, AbandonsTheRequestOfAFailedOpen) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    m.request(1, 3);
    // Both reads belong to the one active request, so the failure of the first must take the
    // second with it.
    m.queue({{2, kDesc, 0, 0, 1, 0, 0, 512, 10}, {2, kDesc, 0, 0, 2, 0, 0, 1024, 10}});
    m.answer(guest::CARDFastOpen, {-4});
    m.step();
    // Abandoning a command zeroes its kind word, and the head then moves past both slots to 2.
    EXPECT_EQ(m.command(0, 0), 0u);
    EXPECT_EQ(m.command(1, 0), 0u);
    EXPECT_EQ(m.u32_at(kHead), 2u);
    ASSERT_EQ(m.reports().size(), 1u);
    EXPECT_EQ(m.reports()[0].arg(3), 3u);
    EXPECT_EQ(i32(m.reports()[0].arg(4)), -4);
    EXPECT_EQ(m.u32_at(kResult), 0u) << "0 again afterwards";
    EXPECT_EQ(m.u32_at(kState), 2u);
    EXPECT_TRUE(m.calls_to(guest::CARDClose).empty()) << "nothing was opened";
    EXPECT_TRUE(m.calls_to(guest::CARDReadAsync).empty());
  }
}

TEST(SaveExecutor, StopsAtAKindBeyondItsTable) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    // The table has entries 0 to 17, so 18 is the first kind outside it. The command stays at the
    // head, and the state is not set to idle.
    m.queue({{18, kDesc}});
    m.step();
    EXPECT_EQ(m.command(0, 0), 18u);
    EXPECT_EQ(m.u32_at(kHead), 0u);
    EXPECT_EQ(m.u32_at(kState), 0u);
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
  }
}

TEST(SaveExecutor, StopsAtATableWordThatIsNoneOfItsBlocks) {
  // Runs the port alone, since the message expected below comes from the port's own check of the
  // jump target.
  ExecMachine m(false);
  // Replaces the entry for kind 4 with an address four bytes into the executor, which is code but
  // not the start of a body.
  m.set_u32(kExecTable + 4 * 4, 0x803AAA4C);
  m.queue({{4, kDesc, 0, 0, 0, 0, kClear, 0, 4}});
  EXPECT_EQ(korv::testing::fatal_text_of([&] { m.step(); }),
            "internal error: entered unreachable code: tul_803AAA48: no block at 0x803aaa4c");
}

// ---- the transfer bodies ----------------------------------------------------------------------

struct ReadCase {
  const char* what;
  u32 kind;
  // Whether the body stores the card's transferred-byte count before it starts, as a baseline for
  // progress. The block header read while opening does not.
  bool baseline;
  u32 offset;
};

TEST(SaveExecutor, StartsReadsWithTheCallbackAndWaits) {
  const ReadCase cases[] = {
      {"record read (kind 2)", 2, true, 1536},
      {"compare read (kind 5)", 5, true, 1536},
      {"move source read (kind 15)", 15, true, 1536},
      {"block header read (kind 13)", 13, false, 1536},
  };
  for (const ReadCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ExecMachine m(way.lockstep);
      // Offset 1536 is file block 3 at 512 bytes a block. The length of 100 is the payload wanted
      // and does not shorten the read, which takes the whole block.
      m.queue({{c.kind, kDesc, 0, 0, 3, 0, 0, c.offset, 100}});
      // The state word as interrupts come back on: a completion may arrive
      // at once and must find the call in flight.
      std::vector<u32> states;
      m.stub(guest::OSRestoreInterrupts, [&states](rt::Cpu& cpu) { states.push_back(rt::read32(cpu, kState)); });
      m.step();
      if (!way.lockstep) {
        // The first restore follows the busy check, with the state still 0; the second follows the
        // start of the read, when it must already be 1.
        EXPECT_EQ(states, (std::vector<u32>{0, 1}));
      }
      std::vector<u32> expected{guest::OSDisableInterrupts, guest::OSRestoreInterrupts, guest::CARDFastOpen};
      if (c.baseline) expected.push_back(guest::CARDGetXferredBytes);
      // The start sits between disabling and restoring interrupts, so the completion callback
      // cannot run before the state word is settled.
      expected.insert(expected.end(), {guest::OSDisableInterrupts, guest::CARDReadAsync, guest::OSRestoreInterrupts});
      EXPECT_EQ(m.call_targets(), expected);
      const StubCall open = m.calls_to(guest::CARDFastOpen)[0];
      EXPECT_EQ(open.arg(3), 1u);
      EXPECT_EQ(open.arg(4), 7u);
      EXPECT_EQ(open.arg(5), kDesc + desc::file);
      const StubCall read = m.calls_to(guest::CARDReadAsync)[0];
      EXPECT_EQ(read.arg(3), kDesc + desc::file);
      EXPECT_EQ(read.arg(4), kBuf);
      EXPECT_EQ(read.arg(5), 512u);
      EXPECT_EQ(read.arg(6), c.offset);
      EXPECT_EQ(read.arg(7), kDone);
      EXPECT_EQ(m.u32_at(kState), 1u);
      EXPECT_EQ(m.command(0, 0), c.kind) << "the callback finishes it";
      EXPECT_EQ(m.u32_at(kHead), 0u);
      // 0x2468 is the count the stubbed card call gives; 0 shows that no baseline was taken.
      EXPECT_EQ(m.u32_at(kXferred), c.baseline ? 0x2468u : 0u);
    }
  }
}

TEST(SaveExecutor, ClosesTheFileWhenATransferFailsToStart) {
  struct Case {
    const char* what;
    std::vector<i32> starts;
    i32 result;
    u32 start_calls;
  };
  // A result of -1 means the card is busy and the start is tried again, ten times at most. Any
  // other error, such as -3, ends the attempt at once.
  const std::vector<i32> busy(10, -1);
  const Case cases[] = {
      {"refused", {-3}, -3, 1},
      {"busy twice, then started", {-1, -1, 0}, 0, 3},
      {"busy ten times", busy, -1, 10},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ExecMachine m(way.lockstep);
      m.request(1, 2);
      m.queue({{2, kDesc, 0, 0, 3, 0, 0, 1536, 100}});
      // The answers are used up one per call, so the row with three of them expects three starts.
      for (const i32 r : c.starts) m.answer(guest::CARDReadAsync, {r});
      m.step();
      EXPECT_EQ(m.calls_to(guest::CARDReadAsync).size(), c.start_calls);
      // A started transfer still needs its open file, so closing is left to the completion; only a
      // failed start closes it here.
      if (c.result == 0) {
        EXPECT_EQ(m.u32_at(kState), 1u);
        EXPECT_TRUE(m.calls_to(guest::CARDClose).empty());
      } else {
        EXPECT_EQ(m.calls_to(guest::CARDClose).size(), 1u);
        ASSERT_EQ(m.reports().size(), 1u);
        EXPECT_EQ(i32(m.reports()[0].arg(4)), c.result);
        EXPECT_EQ(m.command(0, 0), 0u) << "abandoned";
        EXPECT_EQ(m.u32_at(kState), 2u);
      }
    }
  }
}

TEST(SaveExecutor, HeaderBlockReadsClearTheChecksumSlotsFirst) {
  for (const u32 k : {0u, 1u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("header block {} ({})", k, way.name));
      ExecMachine m(way.lockstep);
      // A header of 9000 bytes spans two blocks of 8192, which makes 0 and 1 the valid header
      // block numbers.
      m.set_desc(8192, 9000);
      m.fill(kDesc + desc::sums, 48, 0x99);
      m.queue({{11, kDesc, k, 0, 0, 0}});
      m.step();
      // The three 16-byte slots are cleared as a whole, and only for block 0. Clearing them again
      // for block 1 would wipe what is kept for the block before it.
      EXPECT_EQ(m.bytes_at(kDesc + desc::sums, 48), std::vector<u8>(48, k == 0 ? 0 : 0x99));
      // The command carries no file offset; the body derives it from the header block number and
      // the block size.
      EXPECT_EQ(m.calls_to(guest::CARDReadAsync)[0].arg(6), 8192 * k);
      EXPECT_EQ(m.u32_at(kXferred), 0x2468u);
    }
  }
}

// The result word doubles as a condition between commands. Comparing reads are skipped once it is
// 2, and writes and their reads once it is 1; kind 6 stands between the two groups and turns 2
// into 0 and any other value into 1.
TEST(SaveExecutor, SkipsWhatTheConditionWordMakesNeedless) {
  struct Case {
    const char* what;
    i32 result;
    std::vector<u32> kinds;  // queued in this order
    u32 head_after;          // where the call stopped (a started transfer), or the end
    i32 reported;            // -1000: no report
  };
  // In the first row 2 skips kinds 5 and 10, kind 6 makes it 0, and kind 1 starts with the head at
  // 3. In the second, 0 becomes 1, the seven commands after the flip are skipped, and the head
  // reaches 8.
  const Case cases[] = {
      {"a difference found: compares skipped, the flip makes it 0, the write starts", 2, {5, 10, 6, 1}, 3, -1000},
      {"nothing differs: the flip makes it 1 and the writes are skipped", 0, {6, 1, 2, 15, 4, 16, 8, 9}, 8, 1},
      {"a compare that still runs", 0, {5, 6}, 0, -1000},
      {"the flip turns anything but 2 into 1", 7, {6}, 1, 1},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ExecMachine m(way.lockstep);
      m.request(2, 1);
      m.set_u32(kResult, u32(c.result));
      // The commands share one set of words, so only the kind and the result word decide what
      // runs. Each call of `queue` appends behind the last.
      for (const u32 k : c.kinds) m.queue({{k, kDesc, 1, 2, 1, 3, kPayload, 1024, 40}});
      m.step();
      EXPECT_EQ(m.u32_at(kHead), c.head_after);
      if (c.reported == -1000) {
        EXPECT_TRUE(m.reports().empty());
        EXPECT_EQ(m.u32_at(kState), 1u);
      } else {
        ASSERT_EQ(m.reports().size(), 1u);
        EXPECT_EQ(i32(m.reports()[0].arg(4)), c.reported);
        // A skipped command must not reach the card at all, not even to open and close the file
        // for nothing.
        EXPECT_TRUE(m.calls_to(guest::CARDWriteAsync).empty());
        EXPECT_TRUE(m.calls_to(guest::CARDReadAsync).empty());
      }
    }
  }
}

TEST(SaveExecutor, ClearsADestinationAndGoesOn) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    m.fill(kClear, 40, 0x55);
    // The clear needs no card call, so it finishes within the step and the read behind it starts
    // in the same call.
    m.queue({{4, kDesc, 0, 0, 0, 0, kClear, 0, 32}, {2, kDesc, 0, 0, 3, 0, 0, 1536, 100}});
    m.step();
    EXPECT_EQ(m.bytes_at(kClear, 32), std::vector<u8>(32, 0));
    EXPECT_EQ(m.u8_at(kClear + 32), 0x55);
    EXPECT_EQ(m.u32_at(kHead), 1u);
    EXPECT_EQ(m.calls_to(guest::CARDReadAsync).size(), 1u);
  }
}

// ---- writes -------------------------------------------------------------------------------------

struct RecordCase {
  const char* what;
  i32 id;
  u32 generation;
  u32 length;
  u32 source;
};

TEST(SaveExecutor, BuildsARecordScramblesItAndStartsItsWrite) {
  const RecordCase cases[] = {
      {"a record after the header blocks", 0x1234, 0xFF, 100, kPayload},
      {"record 0 behind the checksum table", 0, 7, 100, kPayload},
      {"a negative id counts as record 0", -3, 7, 50, kPayload},
      {"a payload that fills the record", 2, 1, 512 - 32, kPayload},
      {"no payload source", 2, 1, 100, 0},
  };
  for (const RecordCase& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ExecMachine m(way.lockstep);
      // The three segments' kinds and sizes go into every record's header, whichever record is
      // written.
      m.segment(0, 3, 300);
      m.segment(1, 1, 900);
      m.segment(2, 2, 70);
      std::vector<u8> payload(600);
      for (u32 i = 0; i < 600; ++i) payload[i] = u8(i * 9 + 4);
      m.set_bytes(kPayload, payload);
      // Stale bytes in the transfer buffer show which parts the body clears or fills and which it
      // leaves as they were.
      m.fill(kBuf, 512, 0x6D);
      m.queue({{1, kDesc, 1, 5, u32(c.id), c.generation, c.source, 2048, c.length}});
      m.step();
      // Record 0 shares its block with the end of the header: 100 header bytes and 48 checksum
      // bytes put it at 148. Other records start their block.
      const u32 o = c.id > 0 ? 0 : 148;
      std::vector<u8> block(512, 0x6D);
      std::fill(block.begin() + o, block.end(), 0);
      // The id is stored big-endian and unchanged, so -3 gives 0xFF 0xFD although it is placed
      // like record 0. The 16 bytes before it are the checksum's; they stay zero because the
      // encrypt call is only recorded here.
      block[o + 16] = u8(c.id >> 8);
      block[o + 17] = u8(c.id);
      block[o + 18] = u8(c.generation);
      const i32 sizes[] = {300, 900, 70};
      const i32 kinds[] = {3, 1, 2};
      for (u32 e = 0; e < 3; ++e) {
        block[o + 19 + 4 * e] = u8(e);
        // Four bytes per segment: its number, then the kind in the top two bits above a 22-bit
        // size. Segment 1, of kind 1 and size 900 (0x384), becomes 01 40 03 84.
        block[o + 20 + 4 * e] = u8((kinds[e] << 6) | (sizes[e] >> 16));
        block[o + 21 + 4 * e] = u8(sizes[e] >> 8);
        block[o + 22 + 4 * e] = u8(sizes[e]);
      }
      if (c.source != 0) {
        std::copy(payload.begin(), payload.begin() + c.length, block.begin() + o + 32);
      } else {
        // Only the header and the space after the payload are cleared, so without a source the
        // payload's own range keeps the buffer's old bytes.
        std::fill(block.begin() + o + 32, block.begin() + o + 32 + c.length, 0x6D);  // nothing copied there
      }
      EXPECT_EQ(m.bytes_at(kBuf, 512), block);
      const StubCall encrypt = m.calls_to(guest::TUL_Encrypt)[0];
      EXPECT_EQ(encrypt.arg(3), kBuf + o);
      // Scrambling begins at the record, which leaves the file header in front of record 0
      // readable.
      EXPECT_EQ(encrypt.arg(4), 512 - o);
      const StubCall write = m.calls_to(guest::CARDWriteAsync)[0];
      EXPECT_EQ(write.arg(3), kDesc + desc::file);
      EXPECT_EQ(write.arg(4), kBuf);
      EXPECT_EQ(write.arg(5), 512u);
      EXPECT_EQ(write.arg(6), 2048u);
      EXPECT_EQ(write.arg(7), kDone);
      // One clear for the header and one for the space after the payload; at length 480 the
      // payload ends with the block and the second falls away.
      EXPECT_EQ(m.calls_to(guest::memset).size(), c.length == 480 ? 1u : 2u);
      EXPECT_EQ(m.u32_at(kState), 1u);
      EXPECT_EQ(m.u32_at(kXferred), 0x2468u);
    }
  }
}

TEST(SaveExecutor, WritesAMovedBlockAsTheBufferHoldsIt) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    m.fill(kBuf, 512, 0x42);
    // The id and generation given here are not put into the block: whatever the move's earlier
    // steps left in the buffer is scrambled and written as it stands.
    m.queue({{16, kDesc, 0, 6, 4, 9, 0, 3072, 0}});
    m.step();
    EXPECT_EQ(m.bytes_at(kBuf, 512), std::vector<u8>(512, 0x42));
    const StubCall encrypt = m.calls_to(guest::TUL_Encrypt)[0];
    EXPECT_EQ(encrypt.arg(3), kBuf);
    EXPECT_EQ(encrypt.arg(4), 512u);
    EXPECT_EQ(m.calls_to(guest::CARDWriteAsync)[0].arg(6), 3072u);
    EXPECT_EQ(m.calls_to(guest::CARDGetXferredBytes).size(), 1u);
  }
}

TEST(SaveExecutor, BuildsHeaderBlocksWithTheirChecksumTable) {
  struct Case {
    const char* what;
    u8 banner_format;
    u32 header, k;
    // Block 0 starts a new checksum table, while a later block has to keep the sums made before
    // it.
    bool sums_cleared;
  };
  const Case cases[] = {
      {"a header within block 0", 2, 6208 + 1024, 0, true},
      {"block 0 of a longer header", 1, 9000, 0, true},
      {"block 1 of a longer header", 1, 9000, 1, false},
      {"no banner", 3, 2000, 0, true},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ExecMachine m(way.lockstep);
      m.set_desc(8192, c.header);
      m.set_u8(kDesc + desc::icon, c.banner_format);
      std::vector<u8> header(c.header);
      // Adding the high part keeps the pattern from repeating every 256 bytes, so a block copied
      // from the wrong place is noticed.
      for (u32 i = 0; i < c.header; ++i) header[i] = u8(i * 5 + (i >> 8));
      // The banner format decides the banner's length, and with it where the icons begin in the
      // header.
      const u32 banner = c.banner_format == 2 ? 6144 : c.banner_format == 1 ? 3584 : 0;
      // The header is the 64-byte comment, the banner and the icons end to end, but the body gets
      // them from three places and has to join them, also across a block boundary.
      m.set_bytes(kDesc + desc::comment, std::vector<u8>(header.begin(), header.begin() + 64));
      m.set_bytes(kBanner, std::vector<u8>(header.begin() + 64, header.begin() + 64 + banner));
      m.set_bytes(kIcons, std::vector<u8>(header.begin() + 64 + banner, header.end()));
      std::vector<u8> sums(48, 0x99);
      // Writing block 1 relies on block 0 having gone first: its sum must already stand in the
      // descriptor, because the table is written after block 1.
      if (c.k == 1) {
        const std::vector<u8> s0 = SaveMachine::digest_of(std::vector<u8>(header.begin(), header.begin() + 8192));
        std::copy(s0.begin(), s0.end(), sums.begin());
      }
      m.set_bytes(kDesc + desc::sums, sums);
      m.fill(kBuf, 8192, 0x17);
      m.queue({{9, kDesc, c.k, kBanner, kIcons}});
      m.step();
      const u32 from = 8192 * c.k;
      const u32 end = std::min<u32>(c.header, from + 8192);
      std::vector<u8> block(8192, 0x17);
      std::copy(header.begin() + from, header.begin() + end, block.begin());
      // The sum covers only the header bytes in the block, 808 of them for block 1 of 9000, and
      // neither the table nor the bytes behind it.
      const std::vector<u8> sum = SaveMachine::digest_of(std::vector<u8>(header.begin() + from, header.begin() + end));
      if (c.k == 0) std::fill(sums.begin(), sums.end(), 0);
      std::copy(sum.begin(), sum.end(), sums.begin() + 16 * c.k);
      // The table follows the header's last byte, so only the last header block carries it. For
      // 9000 bytes it lies at 808 of block 1; a full block 0 has no room for it. The buffer's old
      // bytes stay behind the table.
      if (end - from < 8192) std::copy(sums.begin(), sums.end(), block.begin() + (end - from));
      EXPECT_EQ(m.bytes_at(kBuf, 8192), block);
      EXPECT_EQ(m.bytes_at(kDesc + desc::sums, 48), sums);
      const StubCall write = m.calls_to(guest::CARDWriteAsync)[0];
      EXPECT_EQ(write.arg(4), kBuf);
      EXPECT_EQ(write.arg(6), from);
      EXPECT_EQ(write.arg(7), kDone);
      EXPECT_TRUE(m.calls_to(guest::CARDGetXferredBytes).empty()) << "no baseline";
      EXPECT_TRUE(m.calls_to(guest::TUL_Encrypt).empty()) << "written plain";
      EXPECT_EQ(m.u32_at(kState), 1u);
    }
  }
}

TEST(SaveExecutor, AHeaderBlockWriteThatFailsClosesBeforeItReports) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    m.set_desc(8192, 2000);
    m.request(7);
    m.queue({{9, kDesc, 0, kBanner, kIcons}});
    // The open succeeds and the write is refused, so the file has to be closed exactly once and
    // the -8 handed to the callback.
    m.answer(guest::CARDWriteAsync, {-8});
    m.step();
    EXPECT_EQ(m.calls_to(guest::CARDClose).size(), 1u);
    ASSERT_EQ(m.reports().size(), 1u);
    EXPECT_EQ(i32(m.reports()[0].arg(4)), -8);
  }
}

TEST(SaveExecutor, CreatesTheFileWithoutOpeningIt) {
  for (const i32 start : {0, -9}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("start {} ({})", start, way.name));
      ExecMachine m(way.lockstep);
      m.request(6);
      // For this kind, words 2 and 3 are the guest address of the file name and the file size.
      m.queue({{7, kDesc, kName, 16384}});
      m.answer(guest::CARDCreateAsync, {start});
      m.step();
      const StubCall create = m.calls_to(guest::CARDCreateAsync)[0];
      EXPECT_EQ(create.arg(3), 1u);
      EXPECT_EQ(create.arg(4), kName);
      EXPECT_EQ(create.arg(5), 16384u);
      EXPECT_EQ(create.arg(6), kDesc + desc::file);
      EXPECT_EQ(create.arg(7), kDone);
      // Creation works on a name and not on an open file, so there is nothing to open before it or
      // to close when it fails.
      EXPECT_TRUE(m.calls_to(guest::CARDFastOpen).empty());
      EXPECT_TRUE(m.calls_to(guest::CARDClose).empty());
      EXPECT_TRUE(m.calls_to(guest::CARDGetXferredBytes).empty());
      if (start == 0) {
        EXPECT_EQ(m.u32_at(kState), 1u);
      } else {
        ASSERT_EQ(m.reports().size(), 1u);
        EXPECT_EQ(i32(m.reports()[0].arg(4)), -9);
      }
    }
  }
}

// ---- the file's status ---------------------------------------------------------------------------

TEST(SaveExecutor, WritesTheStatusFromTheIconInformation) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    // Three icons: the speed of icon 3 is 0.
    m.set_bytes(kDesc + desc::icon, {2, 0, 1, 2, 3, 2, 2, 2, 2, 2, 1, 2, 3, 0, 3, 3, 3, 3});
    m.stub(guest::CARDGetStatus, [](rt::Cpu& cpu) {
      const u32 s = cpu.regs.gpr[5];
      // A different value in each byte shows which fields the body changes and which it hands back
      // as it read them.
      for (u32 i = 0; i < 108; ++i) rt::write8(cpu, s + i, u8(0xA0 + i));
      cpu.regs.gpr[3] = 0;
    });
    m.queue({{8, kDesc}});
    m.step();
    const StubCall get = m.calls_to(guest::CARDGetStatus)[0];
    EXPECT_EQ(get.arg(3), 1u);
    EXPECT_EQ(get.arg(4), 7u);
    EXPECT_EQ(get.arg(5), kDesc + desc::status);
    const u32 s = kDesc + desc::status;
    EXPECT_EQ(m.u32_at(s + 56), 0u);
    EXPECT_EQ(m.u32_at(s + 48), 64u);
    // The banner format takes the low two bits only; the upper six come from the status as read.
    EXPECT_EQ(m.u8_at(s + 46), u8(((0xA0 + 46) & 0xFC) | 2));
    // Two bits per icon with icon 0 lowest: 1, 2 and 3 pack to 0x39. The speeds use the same
    // packing.
    EXPECT_EQ(m.u16_at(s + 52), u16(1 | 2 << 2 | 3 << 4));
    EXPECT_EQ(m.u16_at(s + 54), u16(1 | 2 << 2 | 3 << 4));
    EXPECT_EQ(m.u8_at(s + 47), u8(0xA0 + 47)) << "the rest of the record as read";
    const StubCall set = m.calls_to(guest::CARDSetStatusAsync)[0];
    EXPECT_EQ(set.arg(3), 1u);
    EXPECT_EQ(set.arg(4), 7u);
    EXPECT_EQ(set.arg(5), s);
    EXPECT_EQ(set.arg(6), kDone);
    EXPECT_EQ(m.u32_at(kState), 1u);
    // Both status calls take the file's number, so no open file is involved.
    EXPECT_TRUE(m.calls_to(guest::CARDFastOpen).empty());
  }
}

TEST(SaveExecutor, StatusFailuresEndTheRequest) {
  struct Case {
    const char* what;
    i32 get, set;
    i32 result;
  };
  const Case cases[] = {{"the status read fails", -5, 0, -5}, {"the status write fails to start", 0, -6, -6}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ExecMachine m(way.lockstep);
      m.request(7);
      m.queue({{8, kDesc}});
      m.answer(guest::CARDGetStatus, {c.get});
      // In the first row this answer is never asked for, since a failed status read ends the
      // request before the write.
      m.answer(guest::CARDSetStatusAsync, {c.set});
      m.step();
      ASSERT_EQ(m.reports().size(), 1u);
      EXPECT_EQ(i32(m.reports()[0].arg(4)), c.result);
      EXPECT_TRUE(m.calls_to(guest::CARDClose).empty());
    }
  }
}

TEST(SaveExecutor, ReadsAnOpenedFilesStatusIntoTheDescriptor) {
  struct Case {
    const char* what;
    u32 icon_offset;
    bool retired;
  };
  const Case cases[] = {{"a file of this unit", 64, true}, {"icons elsewhere: not this unit's file", 96, false}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      ExecMachine m(way.lockstep);
      // The header size starts at 0 here, so the size checked below must have been worked out from
      // the status.
      m.set_desc(8192, 0);
      m.request(5);
      m.stub(guest::CARDGetStatus, [offset = c.icon_offset](rt::Cpu& cpu) {
        const u32 s = cpu.regs.gpr[5];
        for (u32 i = 0; i < 108; ++i) rt::write8(cpu, s + i, 0);
        rt::write32(cpu, s + 32, 15 * 8192 + 100);  // the file's length
        rt::write8(cpu, s + 46, 0xFD);              // banner format 1
        rt::write32(cpu, s + 48, offset);
        rt::write16(cpu, s + 52, 0x0009);  // icons 0 and 1 of formats 1 and 2
        rt::write16(cpu, s + 54, 0x0007);  // speeds 3 and 1
        cpu.regs.gpr[3] = 0;
      });
      m.queue({{12, kDesc, 23}});
      m.step();
      EXPECT_EQ(m.word(kDesc + desc::file_no), 23);
      const StubCall get = m.calls_to(guest::CARDGetStatus)[0];
      EXPECT_EQ(get.arg(4), 23u);
      EXPECT_EQ(get.arg(5), testing::kStackTop - 600 + 112) << "into the executor's frame";
      EXPECT_EQ(m.bytes_at(kDesc + desc::icon, 18),
                (std::vector<u8>{1, 0, 1, 2, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0}));
      // 64 bytes of comment, 3584 of banner, 1024 and 2048 for the two icons and 512 more make
      // 7232.
      EXPECT_EQ(m.u32_at(kDesc + desc::header), 64u + 3584 + 1024 + 2048 + 512);
      // The length of 15 blocks and 100 bytes rounds down to 15, and the header with its 48
      // checksum bytes (7280) takes one of them.
      EXPECT_EQ(m.word(kDesc + desc::blocks), 15 - 1);
      ASSERT_EQ(m.reports().size(), 1u);
      // Icons at 96 instead of 64 give -262, but the descriptor has been filled in by then: the
      // checks above hold for both rows.
      EXPECT_EQ(i32(m.reports()[0].arg(4)), c.retired ? 0 : -262);
    }
  }
}

// ---- opening a file ------------------------------------------------------------------------------

TEST(SaveExecutor, ExpandsTheVerifyStepIntoHeaderAndBlockReads) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    m.set_desc(512, 700, 3);  // two header blocks, records 0 to 3
    // Starting at slot 120 puts the seven new commands in 121 to 127 and wraps the tail to 0, so
    // the expansion is checked at the ring's end.
    m.set_u32(kTail, 120);
    m.set_u32(kHead, 120);
    m.queue({{17, kDesc}});
    m.step();
    std::vector<u32> kinds;
    for (u32 i = 121; i != m.u32_at(kTail); i = (i + 1) % 128) kinds.push_back(m.command(i, 0));
    // Two header block reads, four record reads and the follow-up. The order matters: the
    // follow-up works on what the reads have gathered.
    EXPECT_EQ(kinds, (std::vector<u32>{11, 11, 13, 13, 13, 13, 14}));
    EXPECT_EQ(m.command(120, 0), 0u) << "the verify command retired";
    EXPECT_EQ(m.u32_at(kHead), 121u) << "the first header read started";
    EXPECT_EQ(m.u32_at(kState), 1u);
    EXPECT_EQ(m.word(kMark), -1);
    // Slots 121 and 122 hold the header reads, so record r has its command at 123 + r.
    EXPECT_EQ(m.command((121 + 3) % 128, 16), 1u);
    // Record 0 lies in the last header block, here block 1, so record r is in file block r + 1 and
    // record 3 is at 2048.
    EXPECT_EQ(m.command((121 + 5) % 128, 28), 512u * 4) << "record 3 in file block 4";
    EXPECT_EQ(m.calls_to(guest::CARDReadAsync)[0].arg(6), 0u);
  }
}

TEST(SaveExecutor, WithdrawsAVerifyExpansionTheRingCannotTake) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    ExecMachine m(way.lockstep);
    m.set_desc(512, 700, 3);
    m.request(5);
    // The verify command at slot 10 and 117 more behind it: room for 4 of
    // the 7 commands it expands into.
    m.put_command(10, {17, kDesc});
    // Fills slots 11 to 127 and 0 to 5, which leaves 6 to 9 as the only free ones. The clears have
    // length 0 and would change nothing if they ran.
    for (u32 i = 11; i != 6; i = (i + 1) % 128) m.put_command(i, {4, kDesc, 0, 0, 0, 0, kClear, 0, 0});
    m.set_u32(kHead, 10);
    m.set_u32(kTail, 6);
    m.step();
    // The four commands that did fit are taken back by zeroing their kinds, so no part of an
    // expansion can run without the rest.
    for (u32 i = 6; i < 10; ++i) EXPECT_EQ(m.command(i, 0), 0u) << i;
    EXPECT_EQ(m.command(8, 4), kDesc) << "the withdrawn commands keep their words";
    // The tail returns to where it stood before the expansion, and the slots it gave up can be
    // used again.
    EXPECT_EQ(m.u32_at(kTail), 6u);
    ASSERT_EQ(m.reports().size(), 1u);
    EXPECT_EQ(i32(m.reports()[0].arg(4)), -265);
    // The failure ends the whole request, so the clears queued behind the verify command go too
    // and the head meets the tail.
    EXPECT_EQ(m.u32_at(kHead), 6u) << "the request's commands abandoned";
    EXPECT_EQ(m.command(10, 0), 0u);
  }
}

TEST(SaveExecutor, TheFollowUpHandsAReconciliationFailureOn) {
  for (const i32 status : {0, -260}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("status {} ({})", status, way.name));
      ExecMachine m(way.lockstep);
      m.request(5);
      // Stands in for the reconciliation, so that only the handing on of its result is tested: 0
      // and -260 must both reach the callback unchanged.
      m.stub(guest::fn_803AD16C, [status](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(status); });
      m.queue({{14, kDesc}});
      m.step();
      EXPECT_EQ(m.calls_to(guest::fn_803AD16C)[0].arg(3), kDesc);
      ASSERT_EQ(m.reports().size(), 1u);
      EXPECT_EQ(i32(m.reports()[0].arg(4)), status);
    }
  }
}

}  // namespace
}  // namespace korv::game::save_testing
