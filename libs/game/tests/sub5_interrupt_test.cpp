// Interrupt masking and dispatch of the guest OS: the EE accessors, the
// handler table, the hardware enables of each source group, the user mask
// word, and the guest's own dispatcher; on the port fixture, and the masking
// in lockstep with its guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"
#include "sub5_os.h"

namespace korv::game::sub5 {
namespace {

constexpr u32 kOSSetInterruptHandler = 0x803473B0;
constexpr u32 kOSGetInterruptHandler = 0x803473CC;
constexpr u32 kOSInterruptInit = 0x803473E0;
constexpr u32 kSetInterruptMask = 0x80347454;
constexpr u32 kOSMaskInterrupts = 0x8034772C;
constexpr u32 kOSUnmaskInterrupts = 0x803477B4;
constexpr u32 kOSDispatchInterrupt = 0x8034783C;
constexpr u32 kExternalInterruptHandler = 0x80347B80;

constexpr u32 kMemset = 0x80003100;
constexpr u32 kOSSetExceptionHandler = 0x803435B4;
constexpr u32 kOSLoadContext = 0x80345174;
constexpr u32 kOSDisableScheduler = 0x8034AD48;
constexpr u32 kOSEnableScheduler = 0x8034AD88;
constexpr u32 kOSReschedule = 0x8034B22C;
constexpr u32 kOSGetTime = 0x8034C3F0;

constexpr u32 kHandlerTablePointer = 0x804D7378;
// The entry of interrupt n lies at 4 * n. Thirty-two words make 0x80 bytes, the length that
// __OSInterruptInit hands to memset.
constexpr u32 kHandlerTable = 0x80003040;
// Interrupt n is the bit 0x80000000 >> n, so interrupt 9 is 0x00400000. A set bit closes the
// source, and a source is closed when either this word or kOtherMask has its bit.
constexpr u32 kUserMask = 0x800000C4;
constexpr u32 kOtherMask = 0x800000C8;
constexpr u32 kPrioTable = 0x80402318;
constexpr u32 kLastSrr0 = 0x804D737C;
// A halfword: the dispatcher stores the interrupt number with a 16-bit write.
constexpr u32 kLastInterrupt = 0x804D7380;
// A 64-bit time with the high word first; the low word lies at + 4.
constexpr u32 kLastTime = 0x804D7388;
constexpr u32 kContext = 0x80611000;
constexpr u32 kHandler = 0x80612000;

// Starts with the table pointer set to the value __OSInterruptInit stores, because the handler
// accessors load the table's address from it.
struct Interrupts : Os {
  Interrupts() : Os({"vessark/os/OSInterrupt"}, &guest_code_sub5_interrupt()) {
    fx.set_u32(kHandlerTablePointer, kHandlerTable);
  }
};

// ---- the EE accessors and the handler table -------------------------------

TEST(OSDisableInterrupts, AnswersThePreviousEnableBit) {
  Interrupts os;
  // EE is 0x8000, so 0x9032 must become 0x1032 with the other MSR bits untouched. The answer is
  // the old EE bit shifted down to 0 or 1.
  os.cpu().regs.msr = 0x9032;
  // The call answers the list of memory stores it caused; an empty list shows that the accessor
  // works on registers alone.
  EXPECT_TRUE(os.call(kOSDisableInterrupts).empty());
  EXPECT_EQ(os.r(3), 1u);
  EXPECT_EQ(os.cpu().regs.msr, 0x1032u);
  os.call(kOSDisableInterrupts);
  EXPECT_EQ(os.r(3), 0u);
  EXPECT_EQ(os.cpu().regs.msr, 0x1032u);
  // Restoring 1 sets EE again and answers the level given.
  os.call(kOSRestoreInterrupts, {1});
  EXPECT_EQ(os.r(3), 1u);
  EXPECT_EQ(os.cpu().regs.msr, 0x9032u);
  os.call(kOSEnableInterrupts);
  EXPECT_EQ(os.r(3), 1u);
  // Starting from EE clear, the answer has to be 0 even though the bit is set afterwards.
  os.cpu().regs.msr = 0x0002;
  os.call(kOSEnableInterrupts);
  EXPECT_EQ(os.r(3), 0u);
  EXPECT_EQ(os.cpu().regs.msr, 0x8002u);
}

TEST(OSRestoreInterrupts, AnyNonzeroLevelEnablesAndIsAnsweredUnchanged) {
  struct Case {
    u32 msr, level, msr_after;
  };
  // The level 0x100 has its lowest bit clear and still enables, so the whole word is compared with
  // 0. The row with every MSR bit set shows that closing removes 0x8000 and nothing else.
  const Case cases[] = {{0x0030, 0x100, 0x8030},
                        {0x8030, 0, 0x0030},
                        {0x0000, 0x80000000, 0x8000},
                        {0xFFFFFFFF, 0, 0xFFFF7FFF},
                        {0x8000, 1, 0x8000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.msr, c.level));
    Interrupts os;
    os.cpu().regs.msr = c.msr;
    EXPECT_TRUE(os.call(kOSRestoreInterrupts, {c.level}).empty());
    EXPECT_EQ(os.r(3), c.level);
    EXPECT_EQ(os.cpu().regs.msr, c.msr_after);
  }
}

TEST(OSSetInterruptHandler, IndexesByTheLowHalfwordThroughTheTablePointer) {
  Interrupts os;
  os.fx.set_u32(kHandlerTablePointer, 0x80613000);  // not the usual table: the pointer is read
  // The low halfword 0x0016 is 22, so the entry lies 88 bytes into the table. The old entry must
  // come back as the answer of the set call.
  os.fx.set_u32(0x80613000 + 4 * 22, 0x80400000);
  EXPECT_EQ(os.call(kOSSetInterruptHandler, {0x00010016, kHandler}), (Lines{w32(0x80613000 + 88, kHandler)}));
  EXPECT_EQ(os.r(3), 0x80400000u);
  EXPECT_TRUE(os.call(kOSGetInterruptHandler, {0xABCD0016}).empty());
  EXPECT_EQ(os.r(3), kHandler);
  // The number is sign-extended: 0xFFFF is the word before the table.
  os.fx.set_u32(0x80613000 - 4, 0x12345678);
  os.call(kOSGetInterruptHandler, {0x0000FFFF});
  EXPECT_EQ(os.r(3), 0x12345678u);
}

TEST(OSInterruptInit, EmptiesTheTableClearsTheMasksAndClosesEverySource) {
  Interrupts os;
  os.stub(kMemset, "memset", 3);
  os.stub(kOSMaskInterrupts, "__OSMaskInterrupts", 1);
  os.stub(kOSSetExceptionHandler, "__OSSetExceptionHandler", 2);
  // Clears what the fixture put there, so that the pointer in place afterwards comes from the
  // routine itself.
  os.fx.set_u32(kHandlerTablePointer, 0);
  EXPECT_EQ(os.call(kOSInterruptInit),
            (Lines{w32(kHandlerTablePointer, kHandlerTable), w32(kUserMask, 0), w32(kOtherMask, 0)}));
  // 0xFFFFFFE0 covers interrupts 0 to 26; the low five bits belong to no source. Exception 4 gets
  // kExternalInterruptHandler, the entry that leads into the dispatcher.
  EXPECT_EQ(os.trace(),
            (Lines{"memset(80003040, 0, 80)", "__OSMaskInterrupts(FFFFFFE0)", "__OSSetExceptionHandler(4, 80347B80)"}));
  EXPECT_EQ(os.fx.mmio_log, (Lines{wr(0xCC003004, 4, 0xF0)}));
}

// ---- SetInterruptMask ------------------------------------------------------

struct MaskCase {
  const char* what;
  // The mask names the sources to bring up to date, and cur is the complete closed set. The group
  // is picked from the mask, but its enables are computed from cur, so neighbours that the mask
  // does not name are written as well.
  u32 mask, cur;
  u32 reg_value;  // what the group's register reads, where it is read
  // The mask with the whole handled group removed, which lets the caller loop until no group is
  // left.
  u32 result;
  Lines mmio;
};

// Shared by the direct test and the lockstep test, so a row added here is checked both against the
// written expectation and against the guest code.
const std::vector<MaskCase>& mask_cases() {
  // In the first row cur closes 0 and 2, so 1, 3 and 4 are open: 0x1F without 0x1 and 0x4 is 0x1A.
  // In the DSP row 0xFFFF & 0xFE07 drops the enables of 5, 6 and 7 (0x10, 0x40, 0x100) with the
  // bits between them, then 6 and 7 are put back. In the EXI 0 row 0x2C0F is cleared first, and
  // since 9 is closed just 0x4 for 10 and 0x400 for 11 return.
  static const std::vector<MaskCase> cases{
      {"memory interface: 0-4 from cur", 0x40000000, 0xA0000000, 0, 0x00000000, {wr(0xCC00401C, 2, 0x1A)}},
      {"memory interface, with lower groups left", 0x88400000, 0, 0, 0x00400000, {wr(0xCC00401C, 2, 0x1F)}},
      {"DSP: read, 0xFE07 kept, enables of open 5-7",
       0x02000000,
       0x04000000,
       0xFFFF,
       0,
       {rd(0xCC00500A, 2), wr(0xCC00500A, 2, 0xFE07 | 0x40 | 0x100)}},
      {"audio interface open", 0x00800000, 0, 0xFFFFFFFF, 0, {rd(0xCC006C00, 4), wr(0xCC006C00, 4, 0xFFFFFFD7)}},
      {"audio interface closed", 0x00800000, 0x00800000, 0x0000002C, 0, {rd(0xCC006C00, 4), wr(0xCC006C00, 4, 0)}},
      {"EXI 0: all three enables from cur",
       0x00400000,
       0x00400000,
       0xFFFFFFFF,
       0,
       {rd(0xCC006800, 4), wr(0xCC006800, 4, 0xFFFFD3F0 | 0x4 | 0x400)}},
      {"EXI 1", 0x00040000, 0x000A0000, 0x00000C0F, 0x00000000, {rd(0xCC006814, 4), wr(0xCC006814, 4, 0x4)}},
      {"EXI 2", 0x00018000, 0x00010000, 0xFFFFFFFF, 0, {rd(0xCC006828, 4), wr(0xCC006828, 4, 0xFFFFFFF4)}},
      {"processor interface: every open source", 0x00000020, 0, 0, 0, {wr(0xCC003004, 4, 0x3FFF)}},
      {"processor interface: 17, 22 and 26 closed",
       0x00004000,
       0x00004220,
       0,
       0,
       {wr(0xCC003004, 4, 0x3FFF & ~u32(0x800 | 0x2 | 0x2000))}},
      {"nothing to do: 0", 0, 0xFFFFFFFF, 0, 0, {}},
      {"bits 27-31 stay", 0x0000001F, 0, 0, 0x0000001F, {}},
  };
  return cases;
}

TEST(SetInterruptMask, WritesTheEnablesOfTheHighestGroupFromTheClosedSet) {
  for (const MaskCase& c : mask_cases()) {
    SCOPED_TRACE(c.what);
    Interrupts os;
    // A single answer is enough because a call reads at most one register; the memory and
    // processor interface rows write without reading.
    os.fx.mmio_answers = {c.reg_value};
    EXPECT_TRUE(os.call(kSetInterruptMask, {c.mask, c.cur}).empty());
    EXPECT_EQ(os.r(3), c.result);
    // The log holds address, width and order, so a needless read or a write of the wrong size
    // fails here too.
    EXPECT_EQ(os.fx.mmio_log, c.mmio);
  }
}

// ---- __OSMaskInterrupts and __OSUnmaskInterrupts -----------------------------

TEST(OSMaskInterrupts, ChangesOnlyTheSourcesThatChangeState) {
  struct Case {
    const char* what;
    // Either of the two functions; they differ in how they pick the changed sources. Masking takes
    // the mask bits that neither word closes yet, unmasking takes the mask bits that one of the
    // words closes.
    u32 function, mask, user, other;
    u32 user_after;
    // Empty when no source changes state: the user word is still stored, but no hardware enable is
    // touched.
    Lines set_mask_calls;
  };
  // Closing two groups: the mask 0x80100000 meets the user word 0x00200000 and the other word 0x1,
  // none of its bits is closed yet, and the user word becomes 0x80300000. Both SetInterruptMask
  // calls receive 0x80300001, the two words joined, while their first argument shrinks as groups
  // are done. When just the other word closes a source, unmasking still makes the call, but with
  // that source's bit in the closed set, so it stays closed in hardware.
  const Case cases[] = {
      {"closing what the user mask closes already", kOSMaskInterrupts, 0x00600000, 0x00600000, 0, 0x00600000, {}},
      {"closing what the other word closes", kOSMaskInterrupts, 0x00400000, 0, 0x00400000, 0x00400000, {}},
      {"closing two groups",
       kOSMaskInterrupts,
       0x80100000,
       0x00200000,
       0x1,
       0x80300000,
       {"SetInterruptMask(80100000, 80300001)", "SetInterruptMask(100000, 80300001)"}},
      {"opening interrupt 8",
       kOSUnmaskInterrupts,
       0x00800000,
       0x00810000,
       0,
       0x00010000,
       {"SetInterruptMask(800000, 10000)"}},
      {"opening what only the other word closes",
       kOSUnmaskInterrupts,
       0x00400000,
       0,
       0x00400000,
       0,
       {"SetInterruptMask(400000, 400000)"}},
      {"opening what nothing closes", kOSUnmaskInterrupts, 0x00400000, 0x1, 0x2, 0x1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Interrupts os;
    // Puts the disable and restore calls into the trace, which shows that the mask words change
    // with interrupts off.
    os.interrupts();
    // A SetInterruptMask that takes the highest bit: enough to see the loop.
    os.stub(kSetInterruptMask, "SetInterruptMask", 2, [](rt::Cpu& cpu) {
      const u32 m = cpu.regs.gpr[3];
      // Removes the leading bit: 0x80100000 leaves 0x00100000, and the next call leaves 0.
      // __builtin_clz is undefined for 0, so the stub relies on the loop calling it with a nonzero
      // mask.
      cpu.regs.gpr[3] = m & ~(0x80000000u >> __builtin_clz(m));
    });
    os.fx.set_u32(kUserMask, c.user);
    os.fx.set_u32(kOtherMask, c.other);
    EXPECT_EQ(os.call(c.function, {c.mask}), (Lines{w32(kUserMask, c.user_after)}));
    // The answer is the user word from before the call, without the other word's bits, so a caller
    // can put it back later.
    EXPECT_EQ(os.r(3), c.user);
    Lines trace{"OSDisableInterrupts()"};
    trace.insert(trace.end(), c.set_mask_calls.begin(), c.set_mask_calls.end());
    // The restore comes last and gets the level that the disable answered.
    trace.push_back("OSRestoreInterrupts(1)");
    EXPECT_EQ(os.trace(), trace);
  }
}

TEST(OSUnmaskInterrupts, OpeningTheAudioInterfaceSetsItsEnableBit) {
  Interrupts os;
  os.cpu().regs.msr = 0x8000;
  os.fx.set_u32(kUserMask, 0x00800000 | 0x00000040);
  // Nothing is stubbed here, so SetInterruptMask really runs: 0x101 has none of the 0x2C bits to
  // clear, and the open source 8 adds 0x4, which makes 0x105.
  os.fx.mmio_answers = {0x00000101};
  EXPECT_EQ(os.call(kOSUnmaskInterrupts, {0x00800000}), (Lines{w32(kUserMask, 0x40)}));
  EXPECT_EQ(os.r(3), 0x00800040u);
  EXPECT_EQ(os.fx.mmio_log, (Lines{rd(0xCC006C00, 4), wr(0xCC006C00, 4, 0x105)}));
  EXPECT_EQ(os.cpu().regs.msr, 0x8000u);  // restored
}

// ---- the dispatcher ------------------------------------------------------------

struct Dispatch : Interrupts {
  Dispatch() {
    // On the console this call resumes the given context and does not come back. Returning from it
    // makes the code behind it run, which is why the traces below hold more than one load.
    stub(kOSLoadContext, "OSLoadContext", 1);  // comes back, so the blocks after it show
    stub(kOSDisableScheduler, "OSDisableScheduler", 0);
    stub(kOSEnableScheduler, "OSEnableScheduler", 0);
    stub(kOSReschedule, "__OSReschedule", 0);
    // A 64-bit result comes back in r3 and r4, high word in r3.
    stub(kOSGetTime, "OSGetTime", 0, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x00000012;
      c.regs.gpr[4] = 0x3456789A;
    });
    stub(kHandler, "Handler", 2);
    // A priority table of the game's kind, unusual in order: the EXI group
    // before the memory interface.
    const u32 words[] = {0x00700000, 0xF8000000, 0x07000000, 0x00800000, 0x000E0000, 0x00018000,
                         0x00004000, 0x00003FE0, 0x00000000, 0x00000000, 0xFFFFFFFF};
    // Entries are groups tried from the first on: 0x00700000 is 9 to 11 and 0xF8000000 is 0 to 4.
    // A zero entry can match nothing, and the closing 0xFFFFFFFF matches whatever is left.
    for (u32 i = 0; i < 11; ++i) fx.set_u32(kPrioTable + 4 * i, words[i]);
    // The dispatcher copies this context word to kLastSrr0 when it records an interrupt.
    fx.set_u32(kContext + 408, 0x80123450);
  }
};

TEST(OSDispatchInterrupt, CallsTheHandlerOfTheFirstOpenInterruptInPriorityOrder) {
  Dispatch os;
  os.fx.set_u32(kHandlerTable + 4 * 10, kHandler);
  os.fx.set_u32(kUserMask, 0x00400000);  // 9 closed
  // cause: EXI and the memory interface; EXI 0 reports 9 and 10, the memory
  // interface 1.
  os.fx.mmio_answers = {0x00010090, 0xFFFFFFFF, 0x0002, 0x0000000A, 0, 0};
  const Lines stores = os.call(kOSDispatchInterrupt, {0x12, kContext});
  EXPECT_EQ(os.fx.mmio_log, (Lines{rd(0xCC003000, 4), rd(0xCC003004, 4), rd(0xCC00401E, 2), rd(0xCC006800, 4),
                                   rd(0xCC006814, 4), rd(0xCC006828, 4)}));
  // The number, the time and the interrupted address are what __OSUnhandledException later prints
  // as the last interrupt.
  EXPECT_EQ(stores, (Lines{w16(kLastInterrupt, 10), w32(kLastTime + 4, 0x3456789A), w32(kLastTime, 0x12),
                           w32(kLastSrr0, 0x80123450)}));
  // The handler gets the interrupt number, not the exception number 0x12. It runs with the
  // scheduler disabled, and rescheduling waits until the scheduler is enabled again.
  EXPECT_EQ(os.trace(), (Lines{"OSGetTime()", "OSDisableScheduler()", fmt::format("Handler(A, {:X})", kContext),
                               "OSEnableScheduler()", "__OSReschedule()", fmt::format("OSLoadContext({:X})", kContext),
                               fmt::format("OSLoadContext({:X})", kContext)}));
}

TEST(OSDispatchInterrupt, AMemoryInterfaceInterruptIsNotRecorded) {
  Dispatch os;
  os.fx.set_u32(kHandlerTable + 4 * 3, kHandler);
  // The reading 0x0008 is interrupt 3. Neither a store nor an OSGetTime call may appear for it.
  os.fx.mmio_answers = {0x00000080, 0x00000080, 0x0008};
  EXPECT_TRUE(os.call(kOSDispatchInterrupt, {0, kContext}).empty());
  EXPECT_EQ(os.trace(), (Lines{"OSDisableScheduler()", fmt::format("Handler(3, {:X})", kContext), "OSEnableScheduler()",
                               "__OSReschedule()", fmt::format("OSLoadContext({:X})", kContext),
                               fmt::format("OSLoadContext({:X})", kContext)}));
}

TEST(OSDispatchInterrupt, EndsInOSLoadContextWithoutACauseOrAHandler) {
  struct Case {
    const char* what;
    std::vector<u32> answers;
    u32 handler_of_22;
    Lines mmio;
    // How often OSLoadContext is reached, counting the loads that show up because the stub
    // returns.
    int loads;
  };
  const Case cases[] = {
      // Without a cause the mask register is not read; a load that comes back
      // goes on with the report and loads twice more where it ends.
      {"no cause", {0x00010000}, kHandler, {rd(0xCC003000, 4)}, 3},
      {"the cause masked in hardware, then no handler",
       {0x00000002, 0x000000F0},
       0,
       {rd(0xCC003000, 4), rd(0xCC003004, 4)},
       3},
      {"no handler", {0x00000002, 0x000000FF}, 0, {rd(0xCC003000, 4), rd(0xCC003004, 4)}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dispatch os;
    // In the row without a cause a handler is installed, so its absence from the trace proves that
    // nothing was dispatched.
    os.fx.set_u32(kHandlerTable + 4 * 22, c.handler_of_22);
    os.fx.mmio_answers = c.answers;
    EXPECT_TRUE(os.call(kOSDispatchInterrupt, {0, kContext}).empty());
    EXPECT_EQ(os.fx.mmio_log, c.mmio);
    EXPECT_EQ(os.trace(), Lines(c.loads, fmt::format("OSLoadContext({:X})", kContext)));
  }
}

TEST(ExternalInterruptHandler, SavesTheContextAndDispatchesWithTheExceptionByte) {
  Interrupts os;
  os.stub(kOSDispatchInterrupt, "__OSDispatchInterrupt", 2);
  // The same two seeds build the expected stores below, which ties each saved value to its
  // register.
  os.distinct_registers(0x1000, 0x2000);
  EXPECT_EQ(os.call(kExternalInterruptHandler, {0x1204, kContext}), context_save_stores(kContext, 0x1000, 0x2000));
  // Of 0x1204 just the low byte 4 is passed on as the exception number.
  EXPECT_EQ(os.trace(), (Lines{fmt::format("__OSDispatchInterrupt(4, {:X})", kContext)}));
  // The stack pointer is unchanged at the call: the entry opens no frame of its own.
  EXPECT_EQ(os.fx.calls().back().sp, testing::kStackTop);
}

// ---- lockstep --------------------------------------------------------------------

struct InterruptBench {
  testing::LockstepBench bench;
  // Declared after bench because its initialiser uses bench, and members are initialised in the
  // order of declaration.
  RegisterFile& hw;
  InterruptBench() : hw(install_register_file(bench)) {
    bench.load(guest_code_sub5_interrupt());
    bench.register_unit("vessark/os/OSInterrupt");
    rt::write32(bench.cpu(), kHandlerTablePointer, kHandlerTable);
  }
};

TEST(InterruptLockstep, SetInterruptMaskMatchesTheGuestCode) {
  for (const MaskCase& c : mask_cases()) {
    SCOPED_TRACE(c.what);
    InterruptBench b;
    // The register file answers by address, not by order, so the value is placed in every register
    // that a group reads.
    for (u32 addr : {0xCC00500Au, 0xCC006C00u, 0xCC006800u, 0xCC006814u, 0xCC006828u}) b.hw.values[addr] = c.reg_value;
    b.bench.cpu().regs.gpr[3] = c.mask;
    b.bench.cpu().regs.gpr[4] = c.cur;
    expect_lockstep_match(b.bench.check(kSetInterruptMask));
  }
}

TEST(InterruptLockstep, MaskAndUnmaskMatchTheGuestCode) {
  struct Case {
    u32 function, mask, user, other;
  };
  // 0xFFFFFFE0 drives the loop through every group. Masking 0x00700000 over 0x00100000 changes 9
  // and 10 alone, and masking 0x40 twice changes nothing. Unmasking everything with 0x00008000 in
  // the other word has to leave 16 closed.
  const Case cases[] = {
      {kOSMaskInterrupts, 0xFFFFFFE0, 0, 0},
      {kOSMaskInterrupts, 0x00700000, 0x00100000, 0x80000000},
      {kOSMaskInterrupts, 0x00000040, 0x00000040, 0},
      {kOSUnmaskInterrupts, 0xFFFFFFE0, 0xFFFFFFE0, 0x00008000},
      {kOSUnmaskInterrupts, 0x00800000, 0x00810000, 0},
      {kOSUnmaskInterrupts, 0x00000020, 0x00000820, 0},
  };
  for (const Case& c : cases) {
    // With EE clear at the start, the closing restore must not switch interrupts on.
    for (u32 msr : {0x0000u, 0x8000u}) {
      SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x} {:#x} msr {:#x}", c.function, c.mask, c.user, c.other, msr));
      InterruptBench b;
      b.bench.cpu().regs.msr = msr;
      rt::write32(b.bench.cpu(), kUserMask, c.user);
      rt::write32(b.bench.cpu(), kOtherMask, c.other);
      // Nonzero contents make the kept and the cleared bits visible: 0x1234 & 0xFE07 leaves
      // 0x1204, while 0x0C0F is cleared completely before the EXI enables go in.
      b.hw.values[0xCC00500A] = 0x1234;
      b.hw.values[0xCC006800] = 0x0C0F;
      b.bench.cpu().regs.gpr[3] = c.mask;
      expect_lockstep_match(b.bench.check(c.function));
    }
  }
}

TEST(InterruptLockstep, TheEnableBitAccessorsMatchTheGuestCode) {
  for (u32 function : {kOSDisableInterrupts, kOSEnableInterrupts, kOSRestoreInterrupts}) {
    for (u32 msr : {0x0000u, 0x8000u, 0x9032u}) {
      // The level matters to the restore; the other two accessors take no argument and must
      // overwrite r3 with their answer.
      for (u32 level : {0u, 1u, 0x100u}) {
        SCOPED_TRACE(fmt::format("{:#x} msr {:#x} r3 {:#x}", function, msr, level));
        InterruptBench b;
        b.bench.cpu().regs.msr = msr;
        b.bench.cpu().regs.gpr[3] = level;
        expect_lockstep_match(b.bench.check(function));
        // Checked apart from the match: whatever the function, EE is the one MSR bit that may
        // differ.
        EXPECT_EQ(b.bench.cpu().regs.msr & ~0x8000u, msr & ~0x8000u);
      }
    }
  }
}

TEST(InterruptLockstep, TheDispatcherMatchesTheGuestCode) {
  struct Case {
    const char* what;
    u32 cause, enables, mi, exi0, user_mask;
    u32 handler_at;  // the interrupt whose handler is installed
  };
  // Cause 0x2 is interrupt 22. It is stopped at three different places: by enables without 0x2, by
  // an empty table slot, and by 0x200 in the user word. The last row lets it through to its
  // handler.
  const Case cases[] = {
      {"EXI channel 0 transfer complete", 0x00010090, 0xFFFFFFFF, 0x0002, 0x000A, 0x00400000, 10},
      {"a memory-interface interrupt", 0x00000080, 0x00000080, 0x0008, 0, 0, 3},
      {"no cause", 0x00010000, 0xFFFFFFFF, 0, 0, 0, 22},
      {"masked in hardware", 0x00000002, 0x000000F0, 0, 0, 0, 22},
      {"no handler", 0x00000002, 0x000000FF, 0, 0, 0, 9},
      {"closed by the mask words", 0x00000002, 0x000000FF, 0, 0, 0x00000200, 22},
      {"the reset switch", 0x00000002, 0x000000FF, 0, 0, 0, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InterruptBench b;
    // Recording an interrupt calls OSGetTime, so the time unit takes part in the run instead of a
    // stub.
    b.bench.load(guest_code_sub5_time());
    b.bench.register_unit("vessark/os/OSTime");
    // Empty functions that return at once keep the comparison to the dispatcher's own work; as in
    // Dispatch, OSLoadContext then comes back.
    for (u32 addr : {kOSLoadContext, kOSDisableScheduler, kOSEnableScheduler, kOSReschedule, kHandler})
      b.bench.register_port(addr, rt::empty_port, rt::return_kind::none);
    rt::Cpu& cpu = b.bench.cpu();
    const u32 words[] = {0x00700000, 0xF8000000, 0x07000000, 0x00800000, 0x000E0000, 0x00018000,
                         0x00004000, 0x00003FE0, 0x00000000, 0x00000000, 0xFFFFFFFF};
    for (u32 i = 0; i < 11; ++i) rt::write32(cpu, kPrioTable + 4 * i, words[i]);
    rt::write32(cpu, kHandlerTable + 4 * c.handler_at, kHandler);
    rt::write32(cpu, kUserMask, c.user_mask);
    rt::write32(cpu, kContext + 408, 0x80123450);
    b.hw.values[0xCC003000] = c.cause;
    b.hw.values[0xCC003004] = c.enables;
    b.hw.values[0xCC00401E] = c.mi;
    b.hw.values[0xCC006800] = c.exi0;
    // A fixed time base gives the recorded time a known starting point.
    cpu.regs.timebase = 0x0000001234567000ull;
    cpu.regs.gpr[3] = 4;
    cpu.regs.gpr[4] = kContext;
    expect_lockstep_match(b.bench.check(kOSDispatchInterrupt));
  }
}

}  // namespace
}  // namespace korv::game::sub5
