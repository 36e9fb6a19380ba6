// Memory sizes and protection of the guest OS (the mappings that end in a
// return from interrupt, the protection interrupt, the reset hook) and its
// error reports: OSReport's variadic save, the panic with its stack walk, the
// error handler table and the unhandled-exception diagnosis.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/sprs.h"
#include "rt/stand_ins.h"
#include "sub5_os.h"
#include "testing/fatal_text.h"

namespace korv::game::sub5 {
namespace {

constexpr u32 kOSGetPhysicalMemSize = 0x80347BE4;
constexpr u32 kOSGetConsoleSimulatedMemSize = 0x80347BF0;
constexpr u32 kOnReset = 0x80347BFC;
constexpr u32 kMEMIntrruptHandler = 0x80347C38;
constexpr u32 kConfig24MB = 0x80347CA4;
constexpr u32 kConfig48MB = 0x80347D24;
constexpr u32 kRealMode = 0x80347DA4;
constexpr u32 kOSInitMemoryProtection = 0x80347DBC;
constexpr u32 kOSMaskInterrupts = 0x8034772C;
constexpr u32 kOSUnmaskInterrupts = 0x803477B4;
constexpr u32 kOSSetInterruptHandler = 0x803473B0;
constexpr u32 kOSRegisterResetFunction = 0x80348310;

constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kOSVozaz = 0x80345728;
constexpr u32 kOSSetErrorHandler = 0x80345854;
constexpr u32 kOSUnhandledException = 0x80345870;
constexpr u32 kVprintf = 0x80323E38;
constexpr u32 kOSGetStackPointer = 0x8034524C;
constexpr u32 kPPCHalt = 0x80335E94;
constexpr u32 kOSDisableScheduler = 0x8034AD48;
constexpr u32 kOSEnableScheduler = 0x8034AD88;
constexpr u32 kOSReschedule = 0x8034B22C;
constexpr u32 kOSLoadContext = 0x80345174;
constexpr u32 kOSDumpContext = 0x80345334;
constexpr u32 kOSGetTime = 0x8034C3F0;

// One word for each error number. Error 15 lies at + 0x3C, which is the address 0x804A7C7C used in
// the tests below.
constexpr u32 kErrorTable = 0x804A7C40;
// The jump table of the diagnosis: 16 code addresses, indexed by the exception number.
constexpr u32 kCaseTable = 0x804022D4;
constexpr u32 kContext = 0x80620000;
constexpr u32 kHandler = 0x80400C00;

// ---- memory -------------------------------------------------------------------

struct Memory : Os {
  // The interrupt functions belong to another unit and are stubbed, so the trace shows which
  // sources are closed, opened or given a handler, and in what order.
  Memory() : Os({"vessark/os/OSMemory"}, &guest_code_sub5_memory()) {
    interrupts();
    stub(kOSMaskInterrupts, "__OSMaskInterrupts", 1);
    stub(kOSUnmaskInterrupts, "__OSUnmaskInterrupts", 1);
    stub(kOSSetInterruptHandler, "__OSSetInterruptHandler", 2);
    stub(kOSRegisterResetFunction, "OSRegisterResetFunction", 1);
  }
};

TEST(OSMemorySizes, AreTheBootWords) {
  Memory os;
  os.fx.set_u32(0x80000028, 0x01800000);
  // Not a plausible size on purpose: the word has to come back as it is, without rounding or a
  // range check.
  os.fx.set_u32(0x800000F0, 0x01234567);
  os.call(kOSGetPhysicalMemSize);
  EXPECT_EQ(os.r(3), 0x01800000u);
  os.call(kOSGetConsoleSimulatedMemSize);
  EXPECT_EQ(os.r(3), 0x01234567u);
}

TEST(OnReset, ClosesTheProtectionOnTheFinalCall) {
  Memory os;
  // With 0 the hook answers 1 and touches nothing; the work waits for a call with a nonzero
  // argument.
  os.call(kOnReset, {0});
  EXPECT_EQ(os.r(3), 1u);
  EXPECT_TRUE(os.fx.mmio_log.empty());
  EXPECT_TRUE(os.trace().empty());
  os.call(kOnReset, {7});
  EXPECT_EQ(os.r(3), 1u);
  EXPECT_EQ(os.fx.mmio_log, (Lines{wr(0xCC004010, 2, 0xFF)}));
  // 0xF0000000 is interrupts 0 to 3; interrupt 4, the address error, is not in this mask.
  EXPECT_EQ(os.trace(), (Lines{"__OSMaskInterrupts(F0000000)"}));
}

TEST(MEMIntrruptHandler, PassesTheFaultToErrorHandler15) {
  for (u32 handler : {kHandler, 0u}) {
    SCOPED_TRACE(handler);
    Memory os;
    os.stub(kHandler, "Handler", 4);
    os.stub(kOSUnhandledException, "__OSUnhandledException", 4);
    // Slot 15 of the error table. With 0 in it the fault goes to __OSUnhandledException with the
    // same four arguments.
    os.fx.set_u32(0x804A7C7C, handler);
    // The first two readings form the address: 0xFC01 keeps its low ten bits, 0x1, which become
    // the upper half over 0x2345, giving 0x12345. The third reading, 4, is passed on as the cause.
    os.fx.mmio_answers = {0xFC01, 0x2345, 0x0004};
    // Condition register bit 0x02000000 tells a variadic callee that floating-point arguments are
    // in registers. Setting it beforehand makes the check on float_args() below prove that the
    // handler clears it.
    os.cpu().regs.cr = 0xFFFFFFFF;
    os.call(kMEMIntrruptHandler, {2, kContext});
    // The write of 0 comes after the three reads, so the fault's details are fetched before the
    // interrupt is acknowledged.
    EXPECT_EQ(os.fx.mmio_log, (Lines{rd(0xCC004024, 2), rd(0xCC004022, 2), rd(0xCC00401E, 2), wr(0xCC004020, 2, 0)}));
    const std::string callee = handler ? "Handler" : "__OSUnhandledException";
    EXPECT_EQ(os.trace(), (Lines{fmt::format("{}(F, {:X}, 4, 12345)", callee, kContext)}));
    EXPECT_FALSE(os.fx.calls().back().float_args());
  }
}

TEST(RealMode, LoadsTheReturnRegistersAndStops) {
  Memory os;
  os.cpu().regs.msr = 0x9032;
  // The return from interrupt ends the run with a fatal text. What it would have loaded can still
  // be read from the two registers below.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kRealMode, {0x80347CA4}); }),
            "rfi at 0x80347DB8: exceptions are not emulated");
  // SPR 26 is SRR0, the address to continue at. It is the physical form of 0x80347CA4, because the
  // code there runs with translation off.
  EXPECT_EQ(rt::mfspr(os.cpu().regs, 26), 0x00347CA4u);
  // SPR 27 is SRR1, the MSR to continue with: 0x9032 without 0x30, the instruction and data
  // translation bits.
  EXPECT_EQ(rt::mfspr(os.cpu().regs, 27), 0x9002u);
}

TEST(ConfigMB, MapsTheMemoryAndStops) {
  struct Case {
    u32 function;
    // Upper and lower words of two block address translation pairs. Bits 2 to 12 of an upper word
    // hold the length in 128 KiB blocks less one: 0x800001FF has 0x7F, 16 MiB, and 0x810000FF has
    // 0x3F, 8 MiB, together 24 MiB. The 48 MiB row adds 32 and 16 MiB in the same way. The lower
    // word holds the physical start, and its final 2 allows reads and writes.
    u32 bat0u, bat0l, bat2u, bat2l;
    const char* text;
  };
  const Case cases[] = {
      {kConfig24MB, 0x800001FF, 0x00000002, 0x810000FF, 0x01000002, "rfi at 0x80347D20: exceptions are not emulated"},
      {kConfig48MB, 0x800003FF, 0x00000002, 0x820001FF, 0x02000002, "rfi at 0x80347DA0: exceptions are not emulated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Memory os;
    os.cpu().regs.msr = 0x0002;
    // Not the value that counts: fx.call enters with its own return address in LR, and that
    // address is expected in SRR0 below.
    os.cpu().regs.lr = 0x80345678;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { os.fx.call(c.function); }), c.text);
    const rt::Regs& r = os.cpu().regs;
    // SPRs 536 to 541 are data pairs and 528 to 533 instruction pairs. Both kinds get equal
    // values, so code and data see the same memory.
    EXPECT_EQ(rt::mfspr(r, 536), c.bat0u);
    EXPECT_EQ(rt::mfspr(r, 537), c.bat0l);
    EXPECT_EQ(rt::mfspr(r, 528), c.bat0u);
    EXPECT_EQ(rt::mfspr(r, 529), c.bat0l);
    EXPECT_EQ(rt::mfspr(r, 540), c.bat2u);
    EXPECT_EQ(rt::mfspr(r, 541), c.bat2l);
    EXPECT_EQ(rt::mfspr(r, 532), c.bat2u);
    EXPECT_EQ(rt::mfspr(r, 533), c.bat2l);
    // The translation bits 0x30 are added to the MSR value 0x0002, so the return switches
    // translation back on.
    EXPECT_EQ(rt::mfspr(r, 27), 0x0032u);
    // SRR0 comes from LR: the return from interrupt doubles as the return to the caller.
    EXPECT_EQ(rt::mfspr(r, 26), testing::kReturnAddress);
    EXPECT_EQ(r.gpr[7], 0u);
  }
}

TEST(OSInitMemoryProtection, MapsInstallsTheHandlersAndOpensTheAddressError) {
  struct Case {
    const char* what;
    u32 simulated, physical;
    const char* mapping;
    bool slow_write;
  };
  // Sizes up to 0x01800000 choose the 24 MiB mapping and sizes up to 0x03000000 the 48 MiB one;
  // one byte more gets none. The additional register write needs a simulated size of 24 MiB on a
  // larger console. The last row also has more physical than simulated memory and still expects no
  // write.
  const Case cases[] = {
      {"24 MiB on a 48 MiB console", 0x01800000, 0x03000000, "RealMode(80347CA4)", true},
      {"0 counts as 24 MiB", 0, 0x01800000, "RealMode(80347CA4)", false},
      {"48 MiB", 0x03000000, 0x03000000, "RealMode(80347D24)", false},
      {"more: no mapping", 0x03000001, 0x04000000, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Memory os;
    // The real function ends in a return from interrupt, which stops the run before the interrupts
    // are set up.
    os.stub(kRealMode, "RealMode", 1);  // comes back, so the rest shows
    os.fx.set_u32(0x800000F0, c.simulated);
    os.fx.set_u32(0x80000028, c.physical);
    os.call(kOSInitMemoryProtection);
    Lines expected{"OSDisableInterrupts()"};
    if (c.mapping) expected.push_back(c.mapping);
    // Sources 0 to 3 are closed before the handlers go in. All five numbers get the same handler,
    // and then 0x08000000 opens interrupt 4 alone.
    expected.push_back("__OSMaskInterrupts(F0000000)");
    for (u32 n = 0; n < 5; ++n) expected.push_back(fmt::format("__OSSetInterruptHandler({:X}, 80347C38)", n));
    expected.push_back("OSRegisterResetFunction(80402348)");
    expected.push_back("__OSUnmaskInterrupts(8000000)");
    // The mapping and the set-up lie between the disable and this restore, so no interrupt can
    // meet a half-finished state.
    expected.push_back("OSRestoreInterrupts(1)");
    EXPECT_EQ(os.trace(), expected);
    // Pending state is cleared first, then 0xFF goes to the protection register, the same value
    // OnReset writes.
    Lines mmio{wr(0xCC004020, 2, 0), wr(0xCC004010, 2, 0xFF)};
    if (c.slow_write) mmio.push_back(wr(0xCC004028, 2, 2));
    EXPECT_EQ(os.fx.mmio_log, mmio);
  }
  // Once more without the stub: the size leads into the real RealMode, and the run stops at its
  // return from interrupt.
  Memory real;
  real.fx.set_u32(0x800000F0, 0x01800000);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { real.call(kOSInitMemoryProtection); }),
            "rfi at 0x80347DB8: exceptions are not emulated");
}

// ---- errors ---------------------------------------------------------------------

struct Errors : Os {
  Errors() : Os({"vessark/os/OSError"}, &guest_code_sub5_error()) {
    interrupts();
    stub(kVprintf, "vprintf", 2);
    // A halt does not return, so the stub ends the call with a fatal text that the tests compare.
    // The call is still recorded in the trace first.
    stub(kPPCHalt, "PPCHalt", 0, [](rt::Cpu&) { vozaz("PPCHalt"); });
  }
};

TEST(OSReport, SavesTheVariadicRegistersAndPrintsThroughVprintf) {
  for (bool floats : {false, true}) {
    SCOPED_TRACE(floats);
    Errors os;
    rt::Regs& r = os.cpu().regs;
    // r3 carries the format and r4 to r10 the remaining integer arguments; distinct values reveal
    // a register saved in the wrong slot.
    for (u32 n = 4; n <= 10; ++n) r.gpr[n] = 0x4400 + n;
    for (u32 n = 1; n <= 8; ++n) r.fpr[n].ps0 = -1.25 * n;
    // 0x02000000 is the caller's sign that floating-point registers hold arguments. Without it f1
    // to f8 must not be saved, and their slots stay 0.
    r.cr = floats ? 0x02000000 : 0;
    os.call(kOSReport, {0x80401234});
    // OSReport opens a frame of 120 bytes. The integer registers are saved from + 8, the floating
    // ones from + 40, and the va_list follows at + 104.
    const u32 sp = testing::kStackTop - 120;
    EXPECT_EQ(os.trace(), (Lines{fmt::format("vprintf(80401234, {:X})", sp + 104)}));
    // r4 goes to sp + 12 and r10 to sp + 36; the slot at sp + 8 belongs to r3.
    for (u32 n = 4; n <= 10; ++n) EXPECT_EQ(os.word(sp + 8 + 4 * (n - 3)), 0x4400 + n);
    EXPECT_EQ(os.word(sp + 8), 0x80401234u);
    for (u32 n = 1; n <= 8; ++n)
      EXPECT_EQ(os.dword(sp + 40 + 8 * (n - 1)), floats ? std::bit_cast<u64>(-1.25 * n) : 0u) << n;
    // The va_list: one integer register used, none of the floating ones.
    EXPECT_EQ(os.word(sp + 104), 0x01000000u);
    // Arguments that found no register start 8 bytes above the caller's stack pointer, behind its
    // back chain and link register words.
    EXPECT_EQ(os.word(sp + 108), testing::kStackTop + 8);
    // The start of the register save area, from which va_arg fetches by the counts in the first
    // word.
    EXPECT_EQ(os.word(sp + 112), sp + 8);
  }
}

TEST(OSVozaz, PrintsThePositionAndTheStackAndHalts) {
  Errors os;
  os.stub(kOSReport, "OSReport", 1);
  // A chain of 3 frames ending in the start-up frame's all-ones word.
  const u32 p = 0x80700000;
  os.stub_r3(kOSGetStackPointer, "OSGetStackPointer", 0, p);
  // A frame begins with the address of the next frame, and the return address lies at + 4.
  os.fx.set_u32(p, p + 0x20);
  os.fx.set_u32(p + 4, 0x80100001);
  os.fx.set_u32(p + 0x20, p + 0x40);
  os.fx.set_u32(p + 0x24, 0x80100002);
  os.fx.set_u32(p + 0x40, 0xFFFFFFFF);
  os.fx.set_u32(p + 0x44, 0x80100003);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kOSVozaz, {0x80405000, 123, 0x80405100}); }), "PPCHalt");
  const u32 sp = testing::kStackTop - 144;
  // The caller's message goes out before the position and the stack, and interrupts stay off
  // because the function never gets to return.
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", fmt::format("vprintf(80405100, {:X})", sp + 104),
                               "OSReport(80401FF8)", "OSReport(80402010)", "OSGetStackPointer()", "OSReport(80402038)",
                               "OSReport(80402038)", "OSReport(80402038)", "PPCHalt()"}));
  const std::vector<testing::StubCall> reports = os.fx.calls_to(kOSReport);
  EXPECT_EQ(reports[0].arg(4), 0x80405000u);
  EXPECT_EQ(reports[0].arg(5), 123u);
  // For each frame its own address, its back chain and its return address are printed. The last
  // frame is printed too; its all-ones back chain then ends the walk.
  const u32 frames[3][3] = {
      {p, p + 0x20, 0x80100001}, {p + 0x20, p + 0x40, 0x80100002}, {p + 0x40, 0xFFFFFFFF, 0x80100003}};
  for (u32 i = 0; i < 3; ++i) {
    // The first two reports are the position and the heading, so frame i is report 2 + i.
    EXPECT_EQ(reports[2 + i].arg(4), frames[i][0]);
    EXPECT_EQ(reports[2 + i].arg(5), frames[i][1]);
    EXPECT_EQ(reports[2 + i].arg(6), frames[i][2]);
  }
  for (const testing::StubCall& call : reports) EXPECT_FALSE(call.float_args());
  // Three integer registers are used by the fixed arguments.
  EXPECT_EQ(os.byte(sp + 104), 3u);
}

TEST(OSVozaz, TheStackWalkStopsAfter16Lines) {
  Errors os;
  os.stub(kOSReport, "OSReport", 1);
  const u32 p = 0x80700000;
  os.stub_r3(kOSGetStackPointer, "OSGetStackPointer", 0, p);
  // Twenty linked frames without an end mark, more than the walk may print, so the limit of 16 is
  // what stops it.
  for (u32 i = 0; i < 20; ++i) os.fx.set_u32(p + 0x10 * i, p + 0x10 * (i + 1));
  korv::testing::fatal_text_of([&] { os.call(kOSVozaz, {0x80405000, 1, 0x80405100}); });
  // Two fixed reports and 16 frames make 18.
  EXPECT_EQ(os.trace_of({"OSReport"}).size(), 2u + 16);
}

TEST(OSSetErrorHandler, IndexesByTheLowHalfword) {
  Errors os;
  os.fx.set_u32(0x804A7C7C, 0x80401111);
  // The low halfword 0x000F selects slot 15 at 0x804A7C40 + 0x3C; the 1 in the upper half is
  // ignored. The handler that was there before is the answer.
  EXPECT_EQ(os.call(kOSSetErrorHandler, {0x0001000F, kHandler}), (Lines{w32(0x804A7C7C, kHandler)}));
  EXPECT_EQ(os.r(3), 0x80401111u);
}

// Sets up a context, the record of the last interrupt and the jump table, so that a test chooses
// just the exception number, SRR1 and the handler. A run ends in one of two ways, told apart by
// the fatal text: OSLoadContext when the context is resumed, PPCHalt when it is not.
struct Unhandled : Errors {
  Unhandled() {
    stub(kOSReport, "OSReport", 1);
    stub(kOSDumpContext, "OSDumpContext", 1);
    stub(kOSDisableScheduler, "OSDisableScheduler", 0);
    stub(kOSEnableScheduler, "OSEnableScheduler", 0);
    stub(kOSReschedule, "__OSReschedule", 0);
    stub(kOSLoadContext, "OSLoadContext", 1, [](rt::Cpu&) { vozaz("OSLoadContext"); });
    stub(kOSGetTime, "OSGetTime", 0, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x12;
      c.regs.gpr[4] = 0x34;
    });
    stub(kHandler, "Handler", 4);
    // Numbers 2, 3, 5, 11 and 15 have blocks of their own; the others share 0x80345A3C, which goes
    // straight to the closing report.
    const u32 blocks[16] = {0x80345A3C, 0x80345A3C, 0x80345994, 0x803459AC, 0x80345A3C, 0x803459C0,
                            0x80345A3C, 0x80345A3C, 0x80345A3C, 0x80345A3C, 0x80345A3C, 0x803459D8,
                            0x80345A3C, 0x80345A3C, 0x80345A3C, 0x803459F0};
    for (u32 i = 0; i < 16; ++i) fx.set_u32(kCaseTable + 4 * i, blocks[i]);
    fx.set_u32(kContext + 408, 0x80123450);
    fx.set_u32(0x804D7380, 0xFFFE0000);  // __OSLastInterrupt -2 in the high half
    fx.set_u32(0x804D737C, 0x80ABCDE0);
    // The high and low words of the recorded time, expected as separate arguments in the closing
    // report.
    fx.set_u32(0x804D7388, 0x00000001);
    fx.set_u32(0x804D738C, 0x00000002);
  }
  std::string run(u32 exc, u32 srr1) {
    // The saved SRR1 decides whether the exception is recoverable: bit 0x0002 is the MSR's
    // recoverable-interrupt bit.
    fx.set_u32(kContext + 412, srr1);
    cpu().regs.gpr[3] = exc;
    cpu().regs.gpr[4] = kContext;
    cpu().regs.gpr[5] = 0x0D0D0D0D;
    cpu().regs.gpr[6] = 0x0A0A0A0A;
    return korv::testing::fatal_text_of([&] { fx.call(kOSUnhandledException); });
  }
};

TEST(OSUnhandledException, AnUnrecoverableExceptionIsDiagnosedAndHalts) {
  struct Case {
    const char* what;
    u32 exc, srr1;
    Lines head;   // the reports before the dump
    Lines cases;  // the case block's reports
  };
  // Just the low byte of the number counts, so 0x102 is handled as 2. Number 20 lies beyond the 16
  // entries of the jump table and must not be used as an index.
  const Case cases[] = {
      {"not recoverable, DSI", 0x102, 0x0000, {"OSReport(80402054)"}, {"OSReport(804020D0)"}},
      {"recoverable without a handler, ISI", 3, 0x0002, {"OSReport(80402074)"}, {"OSReport(80402130)"}},
      {"alignment", 5, 0x0002, {"OSReport(80402074)"}, {"OSReport(8040217C)"}},
      {"number 15: the hardware block",
       15,
       0x0000,
       {"OSReport(80402054)"},
       {"OSReport(804D5C18)", "OSReport(80402240)", "OSReport(80402260)", "OSReport(80402280)"}},
      {"number 20 skips the case table", 20, 0x0000, {"OSReport(80402054)"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Unhandled os;
    // An empty slot makes even a recoverable exception end in the diagnosis.
    os.fx.set_u32(kErrorTable + 4 * (c.exc & 0xFF), 0);
    EXPECT_EQ(os.run(c.exc, c.srr1), "PPCHalt");
    Lines expected = c.head;
    // The part common to every diagnosis: after the first report come the context dump, the two
    // fault registers and the time.
    for (const std::string& line : Lines{"OSReport(804D5C18)", fmt::format("OSDumpContext({:X})", kContext),
                                         "OSReport(8040208C)", "OSGetTime()", "OSReport(804020C0)"})
      expected.push_back(line);
    expected.insert(expected.end(), c.cases.begin(), c.cases.end());
    expected.push_back("OSReport(8040229C)");
    expected.push_back("PPCHalt()");
    EXPECT_EQ(os.trace(), expected);
    const std::vector<testing::StubCall> reports = os.fx.calls_to(kOSReport);
    EXPECT_EQ(reports.at(0).arg(4), c.exc & 0xFF);
    for (const testing::StubCall& r : reports) EXPECT_FALSE(r.float_args());
    const testing::StubCall last = reports.back();
    // The last interrupt is read as a signed halfword, so 0xFFFE arrives as -2 in a full word.
    EXPECT_EQ(last.arg(4), 0xFFFFFFFEu);
    EXPECT_EQ(last.arg(5), 0x80ABCDE0u);
    // A 64-bit argument takes a register pair that starts with an odd number. After r5 the time
    // therefore goes to r7 and r8, and r6 is skipped.
    EXPECT_EQ(last.arg(7), 1u);
    EXPECT_EQ(last.arg(8), 2u);
    // OSDumpContext is not an OSReport call and does not count here: one head report and the one
    // before the dump put the fault registers at index 2.
    const testing::StubCall dsisr = reports.at(c.head.size() + 1);
    EXPECT_EQ(dsisr.arg(4), 0x0D0D0D0Du);
    EXPECT_EQ(dsisr.arg(5), 0x0A0A0A0Au);
    // The pair rule applies here as well: r3 holds the format, so the time goes to r5 and r6.
    EXPECT_EQ(reports.at(c.head.size() + 2).arg(5), 0x12u);
    EXPECT_EQ(reports.at(c.head.size() + 2).arg(6), 0x34u);
    if (c.exc == 0x102) {
      // The DSI block names the interrupted address from the context and the fault address that
      // was passed in r6.
      EXPECT_EQ(reports.at(c.head.size() + 3).arg(4), 0x80123450u);
      EXPECT_EQ(reports.at(c.head.size() + 3).arg(5), 0x0A0A0A0Au);
    }
  }
}

TEST(OSUnhandledException, ARecoverableExceptionGoesToItsHandler) {
  Unhandled os;
  os.fx.set_u32(kErrorTable + 4 * 6, kHandler);
  // All bits set, so that the check on float_args() shows the handler call clearing the
  // floating-point sign.
  os.cpu().regs.cr = 0xFFFFFFFF;
  EXPECT_EQ(os.run(6, 0x0002), "OSLoadContext");
  // The handler receives the exception number, the context and both fault values. As in the
  // interrupt dispatcher, the scheduler is off while it runs, and rescheduling comes before the
  // context is resumed.
  EXPECT_EQ(os.trace(),
            (Lines{"OSDisableScheduler()", fmt::format("Handler(6, {:X}, D0D0D0D, A0A0A0A)", kContext),
                   "OSEnableScheduler()", "__OSReschedule()", fmt::format("OSLoadContext({:X})", kContext)}));
  EXPECT_FALSE(os.fx.calls_to(kHandler).at(0).float_args());

  // The decrementer without a handler just resumes.
  Unhandled dec;
  // Exception 8 is an exception to the rule that an empty slot leads to a report: neither a report
  // nor a scheduler call appears.
  EXPECT_EQ(dec.run(8, 0x0002), "OSLoadContext");
  EXPECT_EQ(dec.trace(), (Lines{fmt::format("OSLoadContext({:X})", kContext)}));

  // Not recoverable: the handler is not asked.
  Unhandled hard;
  hard.fx.set_u32(kErrorTable + 4 * 6, kHandler);
  // SRR1 without 0x0002 wins over an installed handler.
  EXPECT_EQ(hard.run(6, 0x0000), "PPCHalt");
  EXPECT_TRUE(hard.trace_of({"Handler"}).empty());
}

TEST(MemoryLockstep, MEMIntrruptHandlerMatchesTheGuestCode) {
  for (u32 handler : {kHandler, 0u}) {
    SCOPED_TRACE(handler);
    testing::LockstepBench bench;
    RegisterFile& hw = install_register_file(bench);
    bench.load(guest_code_sub5_memory());
    bench.register_unit("vessark/os/OSMemory");
    // Both possible receivers are empty functions, so either value of the table slot can be
    // followed to its end.
    bench.register_port(kHandler, rt::empty_port, rt::return_kind::none);
    bench.register_port(kOSUnhandledException, rt::empty_port, rt::return_kind::none);
    rt::write32(bench.cpu(), 0x804A7C7C, handler);
    // The same readings as in the direct test, here placed by address, so the order of the reads
    // does not choose the values.
    hw.values[0xCC004024] = 0xFC01;
    hw.values[0xCC004022] = 0x2345;
    hw.values[0xCC00401E] = 0x0004;
    bench.cpu().regs.gpr[3] = 2;
    bench.cpu().regs.gpr[4] = kContext;
    expect_lockstep_match(bench.check(kMEMIntrruptHandler));
  }
}

}  // namespace
}  // namespace korv::game::sub5
