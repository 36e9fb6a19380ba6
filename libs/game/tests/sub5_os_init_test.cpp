// OS initialisation and the start-up code: the boot information read by
// OSInit, the arena bounds, the order of the services' start-up, the console
// type and banner, the exception vectors, the arena clear after a restart, the
// exception handler table, and __start with its data sections, arguments and
// button check.
#include <gtest/gtest.h>

#include <algorithm>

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

constexpr u32 kOSGetConsoleType = 0x80342E94;
constexpr u32 kClearArena = 0x80342EBC;
constexpr u32 kOSInit = 0x80342FC8;
constexpr u32 kOSExceptionInit = 0x8034330C;
constexpr u32 kOSDBIntegrator = 0x8034358C;
constexpr u32 kOSDBJump = 0x803435B0;
constexpr u32 kOSSetExceptionHandler = 0x803435B4;
constexpr u32 kOSGetExceptionHandler = 0x803435D0;
constexpr u32 kOSExceptionVector = 0x803435E4;
constexpr u32 kOSDefaultExceptionHandler = 0x80343680;
constexpr u32 kOSPSInit = 0x803436D4;
constexpr u32 kOSGetDIConfig = 0x8034370C;

constexpr u32 kBootInfo = 0x804D7338, kBI2DebugFlag = 0x804D733C, kBI2DebugFlagHolder = 0x804D7340,
              kAreWeInitialized = 0x804D7344, kOSExceptionTable = 0x804D7348, kStartTime = 0x804D7350,
              kLongFileName = 0x804D728C, kPADSpec = 0x804D7418;
// The first two are words inside the vector template, which starts at 0x803435E4 and is copied
// with length 0x98. A patch made to them before a copy therefore travels into that copy. The third
// is the table of vector offsets, one word for each exception.
constexpr u32 kEVSetNumber = 0x8034364C, kDBVECTOR = 0x8034363C, kExceptionLocations = 0x80401700;

// Every callee of OSInit and the exception set-up, as traced stand-ins.
const std::vector<std::pair<u32, const char*>> kCallees{
    {0x8034C410, "__OSGetSystemTime"},
    {0x803444E0, "OSSetArenaLo"},
    {0x803444D8, "OSSetArenaHi"},
    {0x803444D0, "OSGetArenaLo"},
    {0x803444C8, "OSGetArenaHi"},
    {0x8034330C, "OSExceptionInit"},
    {0x8034ABA0, "__OSInitSystemCall"},
    {0x80343720, "OSInitAlarm"},
    {0x80347BCC, "__OSModuleInit"},
    {0x803473E0, "__OSInterruptInit"},
    {0x803473B0, "__OSSetInterruptHandler"},
    {0x80345660, "__OSContextInit"},
    {0x80344D3C, "__OSCacheInit"},
    {0x80346C6C, "EXIInit"},
    {0x80349DB0, "SIInit"},
    {0x80348C08, "__OSInitSram"},
    {0x8034AC04, "__OSThreadInit"},
    {0x80344534, "__OSInitAudioSystem"},
    {0x80335EA8, "PPCMfhid2"},
    {0x80335EB0, "PPCMthid2"},
    {0x80347DBC, "__OSInitMemoryProtection"},
    {0x803456A8, "OSReport"},
    {0x80329000, "EnableMetroTRKInterrupts"},
    {0x80342EBC, "ClearArena"},
    {0x80335F78, "DBPrintf"},
    {0x800031F4, "memcpy"},
    {0x80003100, "memset"},
    {0x80344874, "DCFlushRangeNoSync"},
    {0x803448D4, "ICInvalidateRange"},
    {0x80335F5C, "__DBIsExceptionMarked"},
    {0x803486B4, "OSGetResetCode"},
    {0x8034490C, "ICFlashInvalidate"},
    {0x80345870, "__OSUnhandledException"},
};

struct Boot : Os {
  // `keep`: callees that run as the unit's own ports.
  explicit Boot(std::vector<u32> keep = {}) : Os({"vessark/os/OS"}, &guest_code_sub5_os_init()) {
    interrupts();
    // The last argument sets how many arguments a trace line shows. The stubs registered after
    // this loop replace the ones made here for the same addresses, so they have to stay below it.
    for (const auto& [addr, name] : kCallees)
      if (std::find(keep.begin(), keep.end(), addr) == keep.end())
        stub(addr, name, name == std::string("OSReport") ? 2 : 3);
    // A 64-bit result comes back in r3 (high) and r4 (low). The halves differ, so swapped or
    // truncated words would show in kStartTime.
    stub(0x8034C410, "__OSGetSystemTime", 0, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x00000012;
      c.regs.gpr[4] = 0x34567890;
    });
    stub_r3(0x80335EA8, "PPCMfhid2", 0, 0xE0000000);
    stub_r3(0x803444D0, "OSGetArenaLo", 0, 0x80500000);
    stub_r3(0x803444C8, "OSGetArenaHi", 0, 0x81600000);
  }
  // Cuts each trace line at its opening parenthesis, so that an order of calls can be compared
  // without the arguments.
  Lines names() const {
    Lines out;
    for (const std::string& line : trace()) out.push_back(line.substr(0, line.find('(')));
    return out;
  }
};

// ---- small accessors --------------------------------------------------------------

TEST(OSGetConsoleType, FallsBackWithoutBootInformation) {
  struct Case {
    u32 boot_info, type, result;
  };
  // A null pointer and a zero type both give the default 0x10000002; a non-zero type comes back
  // unchanged.
  const Case cases[] = {{0, 0x10000006, 0x10000002}, {0x80600000, 0, 0x10000002}, {0x80600000, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boot_info);
    Boot os;
    os.fx.set_u32(kBootInfo, c.boot_info);
    os.fx.set_u32(0x80600000 + 0x2C, c.type);
    os.call(kOSGetConsoleType);
    EXPECT_EQ(os.r(3), c.result);
  }
}

// The number is masked to its low byte, 0x105 becoming 5, so the slot is 0x80610000 + 4 * 5 =
// 0x80610014. Setting returns the handler that was there before, and getting with the same
// unmasked number finds the new one.
TEST(OSSetExceptionHandler, UsesTheLowByteAndTheTablePointer) {
  Boot os;
  os.fx.set_u32(kOSExceptionTable, 0x80610000);
  os.fx.set_u32(0x80610000 + 4 * 5, 0x80400500);
  EXPECT_EQ(os.call(kOSSetExceptionHandler, {0x105, 0x80400600}), (Lines{w32(0x80610014, 0x80400600)}));
  EXPECT_EQ(os.r(3), 0x80400500u);
  os.call(kOSGetExceptionHandler, {0x105});
  EXPECT_EQ(os.r(3), 0x80400600u);
  os.fx.mmio_answers = {0x12345678};
  os.call(kOSGetDIConfig);
  EXPECT_EQ(os.r(3), 0x78u);
  EXPECT_EQ(os.fx.mmio_log, (Lines{rd(0xCC006024, 4)}));
  os.fx.mmio_answers.push_back(0xFFFFFFF8);  // the next read
  os.call(kOSGetDIConfig);
  EXPECT_EQ(os.r(3), 0xF8u) << "masked, not sign-extended";
}

TEST(OSPSInit, EnablesPairedSinglesAndClearsGQR0) {
  Boot os;
  // Replaces the fixture's answer, which has the top bits set already. From 0x11 the result
  // 0xA0000011 shows that 0xA0000000 is ORed in and the other bits survive.
  os.stub_r3(0x80335EA8, "PPCMfhid2", 0, 0x00000011);
  os.cpu().regs.gqr[0] = 0x12345678;
  os.call(kOSPSInit);
  EXPECT_EQ(os.names(), (Lines{"PPCMfhid2", "PPCMthid2", "ICFlashInvalidate"}));
  EXPECT_EQ(os.fx.calls_to(0x80335EB0).at(0).arg(3), 0xA0000011u);
  EXPECT_EQ(os.cpu().regs.gqr[0], 0u);
}

TEST(OSDefaultExceptionHandler, SavesTheContextAndHandsOn) {
  Boot os;
  os.distinct_registers(0x9000, 0xA000);
  // SPR 18 and 19 are DSISR and DAR on PowerPC. The handler reads them itself and passes them on
  // in r5 and r6, behind the masked exception number (0x1203 becomes 3) and the context.
  rt::mtspr(os.cpu().regs, 18, 0x0D150000);
  rt::mtspr(os.cpu().regs, 19, 0x80DA0000);
  const u32 ctx = 0x80620000;
  EXPECT_EQ(os.call(kOSDefaultExceptionHandler, {0x1203, ctx}), context_save_stores(ctx, 0x9000, 0xA000));
  const testing::StubCall call = os.fx.calls_to(0x80345870).at(0);
  EXPECT_EQ(call.arg(3), 3u);
  EXPECT_EQ(call.arg(4), ctx);
  EXPECT_EQ(call.arg(5), 0x0D150000u);
  EXPECT_EQ(call.arg(6), 0x80DA0000u);
  EXPECT_EQ(call.sp, testing::kStackTop);
}

TEST(ExceptionVectorLabels, AreNotFunctions) {
  // These labels mark vector code that cannot be called like a function, so a call has to stop
  // with a fatal message naming the label.
  Boot os;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kOSDBJump); }),
            "__OSDBJump is exception vector code, not a function");
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kOSDBIntegrator); }),
            "__OSDBIntegrator is exception vector code, not a function");
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kOSExceptionVector); }),
            "OSExceptionVector is exception vector code, not a function");
}

// ---- ClearArena --------------------------------------------------------------------

TEST(ClearArena, KeepsThePreservedRegionAfterARestart) {
  // One clear: the reset code, the bounds of the region to keep and the expected memsets. The end
  // is exclusive, since clearing resumes at that address.
  struct Case {
    const char* what;
    u32 code, start, end;
    Lines clears;
  };
  // The arena runs from 0x80500000 to 0x81600000. Keeping 0x80A00000 to 0x80B00000 leaves
  // 0x80A00000 - 0x80500000 = 0x500000 bytes to clear below and 0x81600000 - 0x80B00000 = 0xB00000
  // above. The region counts when the reset code is 0x80000000 and the start is not zero; the cold
  // start has the same bounds and ignores them. An end at the arena's top leaves no upper piece
  // and so no second memset.
  const Case cases[] = {
      {"a cold start clears it all", 0, 0x80A00000, 0x80B00000, {"memset(80500000, 0, 1100000)"}},
      {"a restart without a region", 0x80000000, 0, 0x80B00000, {"memset(80500000, 0, 1100000)"}},
      {"a region inside the arena",
       0x80000000,
       0x80A00000,
       0x80B00000,
       {"memset(80500000, 0, 500000)", "memset(80B00000, 0, B00000)"}},
      {"a region at the arena's low end: nothing", 0x80000000, 0x80500000, 0x80B00000, {}},
      {"a region above the arena: all", 0x80000000, 0x81600000, 0x81700000, {"memset(80500000, 0, 1100000)"}},
      {"a region reaching past the top", 0x80000000, 0x80A00000, 0x81600000, {"memset(80500000, 0, 500000)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot os({kClearArena});
    os.stub_r3(0x803486B4, "OSGetResetCode", 0, c.code);
    // OSReboot writes these same two words before it restarts, with the start at the higher
    // address.
    os.fx.set_u32(0x812FDFF0, c.start);
    os.fx.set_u32(0x812FDFEC, c.end);
    os.call(kClearArena);
    EXPECT_EQ(os.trace_of({"memset"}), c.clears);
  }
}

// ---- OSExceptionInit -----------------------------------------------------------------

TEST(OSExceptionInit, InstallsAllFifteenVectorsWithoutADebugger) {
  Boot os({kOSExceptionInit});
  os.stub(kOSSetExceptionHandler, "__OSSetExceptionHandler", 2);
  // The answer 0 means that the debugger claims none of the exceptions, so the full set is
  // installed.
  os.stub_r3(0x80335F5C, "__DBIsExceptionMarked", 1, 0);
  os.fx.set_u32(0x80000060, 0x48000000);  // the debugger hook area is filled already
  os.fx.set_u32(kEVSetNumber, 0x38600000);
  // Offsets 0x100 to 0xF00. The code adds 0x80000000, so exception 0 is copied to 0x80000100.
  for (u32 n = 0; n < 15; ++n) os.fx.set_u32(kExceptionLocations + 4 * n, 0x100 * (n + 1));
  const Lines stores = os.call(kOSExceptionInit);
  Lines memcpys;
  for (u32 n = 0; n < 15; ++n)
    memcpys.push_back(fmt::format("memcpy({:X}, 803435E4, 98)", 0x80000000 + 0x100 * (n + 1)));
  EXPECT_EQ(os.trace_of({"memcpy"}), memcpys);
  Lines handlers;
  for (u32 n = 0; n < 15; ++n) handlers.push_back(fmt::format("__OSSetExceptionHandler({:X}, 80343680, 0)", n));
  Lines set;
  for (const testing::StubCall& call : os.fx.calls_to(kOSSetExceptionHandler))
    set.push_back(fmt::format("__OSSetExceptionHandler({:X}, {:X}, 0)", call.arg(3), call.arg(4)));
  EXPECT_EQ(set, handlers);
  // The template word carries each number in turn and is put back.
  Lines template_words;
  for (const std::string& s : stores)
    if (s.substr(0, 8) == "8034364C") template_words.push_back(s);
  // Fifteen numbered writes and one that restores the word. Index 0 equals the restored word
  // because number 0 changes nothing; index 14 carries the highest number, 0xE, in its low half.
  ASSERT_EQ(template_words.size(), 16u);
  EXPECT_EQ(template_words[0], w32(kEVSetNumber, 0x38600000));
  EXPECT_EQ(template_words[14], w32(kEVSetNumber, 0x3860000E));
  EXPECT_EQ(template_words[15], w32(kEVSetNumber, 0x38600000));
  // With no exception marked, this slot of the template holds the PowerPC nop 0x60000000, and a
  // vector runs straight through it.
  EXPECT_EQ(os.word(kDBVECTOR), 0x60000000u);
  EXPECT_EQ(os.word(kOSExceptionTable), 0x80003000u);
  const Lines prints = os.trace_of({"DBPrintf"});
  ASSERT_FALSE(prints.empty());
  EXPECT_EQ(prints.back().substr(0, 17), "DBPrintf(804017B8");
  for (const testing::StubCall& call : os.fx.calls_to(0x80335F78)) EXPECT_FALSE(call.float_args());
}

TEST(OSExceptionInit, CopiesTheDebuggerHookWhenItsAreaIsEmpty) {
  Boot os({kOSExceptionInit});
  os.stub_r3(0x80335F5C, "__DBIsExceptionMarked", 1, 0);
  os.call(kOSExceptionInit);
  const Lines trace = os.trace();
  ASSERT_GE(trace.size(), 4u);
  EXPECT_EQ(trace[0].substr(0, 17), "DBPrintf(8040173C");
  // The hook is the code from __OSDBIntegrator up to __OSDBJump: 0x803435B0 - 0x8034358C = 0x24
  // bytes. The next two calls must keep their order: the copy sits in the data cache and has to
  // reach memory before the instruction cache drops its old lines, or stale code could be fetched.
  EXPECT_EQ(trace[1], "memcpy(80000060, 8034358C, 24)");
  EXPECT_EQ(trace[2].substr(0, 30), "DCFlushRangeNoSync(80000060, 2");
  EXPECT_EQ(trace[3].substr(0, 29), "ICInvalidateRange(80000060, 2");
}

// ---- OSInit ----------------------------------------------------------------------------

TEST(OSInit, BringsTheServicesUpInOrder) {
  Boot os;
  os.fx.set_u32(0x8000002C, 0x10000006);
  os.fx.set_u32(0x80000028, 0x01800000);
  os.fx.mmio_answers = {0x00000000};  // revision 0
  os.call(kOSInit);
  const Lines expected{"__OSGetSystemTime",
                       "OSDisableInterrupts",
                       "OSSetArenaLo",
                       "OSSetArenaHi",
                       "OSExceptionInit",
                       "__OSInitSystemCall",
                       "OSInitAlarm",
                       "__OSModuleInit",
                       "__OSInterruptInit",
                       "__OSSetInterruptHandler",
                       "__OSContextInit",
                       "__OSCacheInit",
                       "EXIInit",
                       "SIInit",
                       "__OSInitSram",
                       "__OSThreadInit",
                       "__OSInitAudioSystem",
                       "PPCMfhid2",
                       "PPCMthid2",
                       "__OSInitMemoryProtection",
                       "OSReport",
                       "OSReport",
                       "OSReport",
                       "OSReport",
                       "OSReport",
                       "OSGetArenaHi",
                       "OSGetArenaLo",
                       "OSReport",
                       "ClearArena",
                       "OSEnableInterrupts"};
  EXPECT_EQ(os.names(), expected);
  EXPECT_EQ(os.word(kAreWeInitialized), 1u);
  EXPECT_EQ(os.word(kStartTime), 0x12u);
  EXPECT_EQ(os.word(kStartTime + 4), 0x34567890u);
  // Low memory itself serves as the boot information. Without a second boot block or an arena
  // high, the debug flag pointer stays null.
  EXPECT_EQ(os.word(kBootInfo), 0x80000000u);
  EXPECT_EQ(os.word(kBI2DebugFlag), 0u);
  EXPECT_EQ(os.word(kLongFileName), 1u);
  EXPECT_EQ(os.word(kPADSpec), 0u);
  // Development hardware, revision 0: 0x10000004 and the "other" line with 1.
  EXPECT_EQ(os.word(0x8000002C), 0x10000004u);
  EXPECT_EQ(os.fx.mmio_log, (Lines{rd(0xCC00302C, 4)}));
  const std::vector<testing::StubCall> reports = os.fx.calls_to(0x803456A8);
  ASSERT_EQ(reports.size(), 6u);
  EXPECT_EQ(reports[0].arg(3), 0x80401618u);
  EXPECT_EQ(reports[1].arg(3), 0x80401638u);
  EXPECT_EQ(reports[1].arg(4), 0x80401650u);
  EXPECT_EQ(reports[1].arg(5), 0x8040165Cu);
  EXPECT_EQ(reports[2].arg(3), 0x80401668u);
  EXPECT_EQ(reports[3].arg(3), 0x804016C4u);
  EXPECT_EQ(reports[3].arg(4), 1u);
  EXPECT_EQ(reports[4].arg(3), 0x804016D8u);
  // The memory size is reported in megabytes: 0x01800000 >> 20 = 0x18.
  EXPECT_EQ(reports[4].arg(4), 0x18u);
  EXPECT_EQ(reports[5].arg(3), 0x804016E8u);
  EXPECT_EQ(reports[5].arg(4), 0x80500000u);
  EXPECT_EQ(reports[5].arg(5), 0x81600000u);
  for (const testing::StubCall& r : reports) EXPECT_FALSE(r.float_args());
  // Both bounds are the built-in defaults, because the boot words at 0x80000030 and 0x80000034 are
  // left unset here.
  EXPECT_EQ(os.fx.calls_to(0x803444E0).at(0).arg(3), 0x804F0C00u);  // __ArenaLo
  EXPECT_EQ(os.fx.calls_to(0x803444D8).at(0).arg(3), 0x81700000u);  // __ArenaHi
  EXPECT_EQ(os.fx.calls_to(0x803473B0).at(0).arg(3), 22u);
  EXPECT_EQ(os.fx.calls_to(0x803473B0).at(0).arg(4), 0x803486E4u);
  EXPECT_EQ(os.fx.calls_to(0x80335EB0).at(0).arg(3), 0xA0000000u);
}

TEST(OSInit, TheConsoleTypeLine) {
  struct Case {
    u32 boot, revision;
    u32 type_after, message, r4;
  };
  // The stored type is a base plus the revision: 1 + 2 = 3 in the first row, and 0x10000004 + 0xF
  // = 0x10000013 in the last, where bit 0x10000000 selects the other base and the low digits of
  // the boot value are dropped. The message prints the type itself in the first row and the type
  // less 0x10000003 in the others, so 0x10000013 gives 0x10.
  const Case cases[] = {
      {0x00000001, 2, 3, 0x80401678, 3},
      {0x10000006, 0, 0x10000004, 0x804016C4, 1},
      {0x10000000, 0xF, 0x10000013, 0x804016C4, 0x10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boot);
    Boot os;
    os.fx.set_u32(0x8000002C, c.boot);
    os.fx.mmio_answers = {c.revision << 28};
    os.call(kOSInit);
    EXPECT_EQ(os.word(0x8000002C), c.type_after);
    const testing::StubCall line = os.fx.calls_to(0x803456A8).at(3);
    EXPECT_EQ(line.arg(3), c.message);
    EXPECT_EQ(line.arg(4), c.r4);
  }
}

TEST(OSInit, TakesTheBootBlocksAndTheDebugMonitor) {
  {
    SCOPED_TRACE("a second boot block with monitor level 1");
    Boot os;
    const u32 b = 0x80600000;
    os.fx.set_u32(0x800000F4, b);
    os.fx.set_u32(b + 0x0C, 1);
    os.fx.set_u32(b + 0x24, 0x00000203);
    os.call(kOSInit);
    // The flag is a pointer into the block, not a copy of the level. The copies in low memory are
    // single bytes, so 0x203 stays whole in the global but leaves 0x03 at 0x800030E9.
    EXPECT_EQ(os.word(kBI2DebugFlag), b + 0x0C);
    EXPECT_EQ(os.word(kPADSpec), 0x203u);
    EXPECT_EQ(os.byte(0x800030E8), 0x01u);
    EXPECT_EQ(os.byte(0x800030E9), 0x03u);
    // No arena low from the boot code and a level below 2: the low end moves
    // to the start-up stack's top.
    const std::vector<testing::StubCall> lo = os.fx.calls_to(0x803444E0);
    ASSERT_EQ(lo.size(), 2u);
    EXPECT_EQ(lo[0].arg(3), 0x804F0C00u);
    // __init_registers puts this same address in r1. The arena gains 0x804F0C00 - 0x804EEC00 =
    // 0x2000 bytes.
    EXPECT_EQ(lo[1].arg(3), 0x804EEC00u);
    EXPECT_TRUE(os.fx.calls_to(0x80329000).empty());
  }
  {
    SCOPED_TRACE("level 2: the debugger stub's interrupts");
    Boot os;
    const u32 b = 0x80600000;
    os.fx.set_u32(0x800000F4, b);
    os.fx.set_u32(b + 0x0C, 2);
    // Bounds supplied at boot replace the defaults, and the low end is then set once.
    os.fx.set_u32(0x80000030, 0x80540000);
    os.fx.set_u32(0x80000034, 0x81500000);
    os.call(kOSInit);
    EXPECT_EQ(os.fx.calls_to(0x80329000).size(), 1u);
    EXPECT_EQ(os.fx.calls_to(0x803444E0).size(), 1u);
    EXPECT_EQ(os.fx.calls_to(0x803444E0).at(0).arg(3), 0x80540000u);
    EXPECT_EQ(os.fx.calls_to(0x803444D8).at(0).arg(3), 0x81500000u);
  }
  {
    SCOPED_TRACE("no second block, an arena high: the copies in low memory");
    Boot os;
    // The non-zero arena high makes OSInit use the two bytes below. Their level is widened into
    // the holder word, and the flag points there.
    os.fx.set_u32(0x80000034, 0x81500000);
    os.fx.set_u8(0x800030E8, 3);
    os.fx.set_u8(0x800030E9, 0x44);
    os.call(kOSInit);
    EXPECT_EQ(os.word(kBI2DebugFlagHolder), 3u);
    EXPECT_EQ(os.word(kBI2DebugFlag), kBI2DebugFlagHolder);
    EXPECT_EQ(os.word(kPADSpec), 0x44u);
    EXPECT_EQ(os.fx.calls_to(0x80329000).size(), 1u);
  }
}

// The flag is tested before any work, so a repeated call stores nothing, calls nothing and gives
// the stack pointer back unchanged.
TEST(OSInit, ASecondCallOnlyOpensAndClosesItsFrame) {
  Boot os;
  os.fx.set_u32(kAreWeInitialized, 1);
  const Lines stores = os.call(kOSInit);
  EXPECT_TRUE(stores.empty());
  EXPECT_TRUE(os.trace().empty());
  EXPECT_EQ(os.cpu().regs.gpr[1], testing::kStackTop);
}

// ---- the start-up code -------------------------------------------------------------------

constexpr u32 kCheckPad3 = 0x800051EC;
constexpr u32 kStart = 0x8000522C;
constexpr u32 kInitRegisters = 0x80005340;
constexpr u32 kInitData = 0x8000535C;
constexpr u32 kExit = 0x80322000;

struct Start : Os {
  Start() : Os({"vessark/os/init/__start"}, &guest_code_sub5_start()) {
    stub(0x8034844C, "OSResetSystem", 3);
    stub(0x8000541C, "__init_hardware", 0);
    stub(0x80335EC0, "DBInit", 0, [this](rt::Cpu& c) {
      frame_at_dbinit = {rt::read32(c, 0x804EEC00 - 8), rt::read32(c, 0x804EEC00 - 4)};
    });
    stub(0x80342FC8, "OSInit", 0);
    stub(0x8034CABC, "__init_user", 0);
    stub_r3(0x8015FEB4, "main", 2, 0x5A);
    stub(0x8032A628, "InitMetroTRK", 0, [this](rt::Cpu& c) { trk_r5 = c.regs.gpr[5]; });
    stub(0x800031F4, "memcpy", 3);
    stub(0x80003100, "memset", 3);
    stub(0x8000543C, "__flush_cache", 2);
    stub(kExit, "exit", 1, [](rt::Cpu&) { vozaz("exit"); });
  }
  // Starts at a value that no case expects, so a missing InitMetroTRK call is told from one with
  // r5 = 0.
  u32 trk_r5 = 0xFFFFFFFF;
  std::pair<u32, u32> frame_at_dbinit;
};

TEST(InitRegisters, SetsTheStackAndSmallDataBases) {
  Start os;
  os.call(kInitRegisters);
  EXPECT_EQ(os.r(1), 0x804EEC00u);
  EXPECT_EQ(os.r(2), 0x804DF9E0u);
  EXPECT_EQ(os.r(13), 0x804DB6A0u);
}

TEST(CheckPad3, ResetsOnTheButtonCombination) {
  // The bits of 0x0EEF must all be down. Extra bits do not matter, so 0xFFFF resets too, while
  // 0x0EEE lacks bit 0 and does not.
  for (const auto& [buttons, reset] :
       {std::pair{u16(0x0EEF), true}, std::pair{u16(0xFFFF), true}, std::pair{u16(0x0EEE), false}}) {
    SCOPED_TRACE(buttons);
    Start os;
    os.fx.set_u16(0x800030E4, buttons);
    os.call(kCheckPad3);
    EXPECT_EQ(os.trace(), reset ? Lines{"OSResetSystem(0, 0, 0)"} : Lines{});
  }
}

TEST(InitData, CopiesAndClearsTheSections) {
  Start os;
  const u32 rom = 0x80005470, bss = 0x800054F4;
  // Rows hold source, destination and size, and a size of 0 ends the table. The first row has
  // equal addresses, so it is neither copied nor flushed; the second is copied and then flushed.
  // The clear table below has rows of address and size and ends the same way, even with a non-zero
  // address.
  const u32 copies[][3] = {{0x80006000, 0x80006000, 0x100}, {0x80400000, 0x80480000, 0x2000}, {0, 0, 0}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) os.fx.set_u32(rom + 12 * i + 4 * j, copies[i][j]);
  os.fx.set_u32(bss, 0x804C0000);
  os.fx.set_u32(bss + 4, 0x300);
  os.fx.set_u32(bss + 8, 0x804D0000);
  os.fx.set_u32(bss + 12, 0);
  os.call(kInitData);
  EXPECT_EQ(os.trace(),
            (Lines{"memcpy(80480000, 80400000, 2000)", "__flush_cache(80480000, 2000)", "memset(804C0000, 0, 300)"}));
}

TEST(Start, RunsTheGameFromTheBoot) {
  struct Case {
    const char* what;
    u32 monitor;  // 0 for no second boot block
    u16 flags;
    bool trk;
    u32 trk_r5;
    bool pad;
  };
  // InitMetroTRK runs for levels 2 and 3, with r5 = 0 and 1, and not for 1 or 4. The button check
  // is skipped when flag bit 0x8000 is set and the remaining bits are not 1: 0x8001 and 0x0002 run
  // it, 0x8000 and 0x8002 do not.
  const Case cases[] = {
      {"no second boot block", 0, 0x0000, false, 0, true}, {"monitor level 2", 2, 0x8001, true, 0, true},
      {"monitor level 3", 3, 0x8002, true, 1, false},      {"monitor level 4", 4, 0x0002, false, 0, true},
      {"monitor level 1", 1, 0x8000, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start os;
    const u32 b = 0x80600000;
    if (c.monitor) {
      os.fx.set_u32(0x800000F4, b);
      os.fx.set_u32(b + 0x0C, c.monitor);
    }
    os.fx.set_u32(0x80000034, 0x81700000);
    os.fx.set_u16(0x800030E6, c.flags);
    // A port of the unit leaves no trace line of its own, so the check is stubbed to make its call
    // visible.
    os.stub(kCheckPad3, "__check_pad3", 0);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kStart); }), "exit");
    Lines expected{"__init_hardware()"};
    // __init_registers and __init_data run as ports of the unit
    if (c.trk) expected.push_back("InitMetroTRK()");
    expected.push_back("DBInit()");
    expected.push_back("OSInit()");
    if (c.pad) expected.push_back("__check_pad3()");
    expected.push_back("__init_user()");
    expected.push_back("main(0, 0)");
    expected.push_back("exit(5A)");
    EXPECT_EQ(os.trace_of({"__init_hardware", "InitMetroTRK", "DBInit", "OSInit", "__check_pad3", "__init_user", "main",
                           "exit"}),
              expected);
    if (c.trk) {
      EXPECT_EQ(os.trk_r5, c.trk_r5);
    }
    EXPECT_EQ(os.word(0x80000034), 0x81700000u);
    EXPECT_EQ(os.word(0x80000044), 0u);
    // The start-up frame ends every stack walk (as DBInit finds it; a later
    // callee's prologue stores its LR into the second word).
    EXPECT_EQ(os.frame_at_dbinit, (std::pair<u32, u32>{0xFFFFFFFF, 0xFFFFFFFF}));
  }
}

TEST(Start, TurnsTheArgumentsIntoAddresses) {
  for (u32 count : {0u, 2u}) {
    SCOPED_TRACE(count);
    Start os;
    const u32 b = 0x80600000;
    os.fx.set_u32(0x800000F4, b);
    // The word at offset 8 is itself an offset, here 0x40, to the arguments: a count, then one
    // offset for each. __start adds the block's address to these, 0x100 becoming 0x80600100, and
    // passes the address after the count as argv.
    os.fx.set_u32(b + 0x08, 0x40);
    os.fx.set_u32(b + 0x40, count);
    os.fx.set_u32(b + 0x44, 0x100);
    os.fx.set_u32(b + 0x48, 0x108);
    os.fx.set_u32(0x80000034, 0x81700000);
    os.stub(kCheckPad3, "__check_pad3", 0);
    korv::testing::fatal_text_of([&] { os.call(kStart); });
    const testing::StubCall main = os.fx.calls_to(0x8015FEB4).at(0);
    if (count) {
      EXPECT_EQ(main.arg(3), 2u);
      EXPECT_EQ(main.arg(4), b + 0x44);
      EXPECT_EQ(os.word(b + 0x44), b + 0x100);
      EXPECT_EQ(os.word(b + 0x48), b + 0x108);
      // The arena's top drops to the argument table rounded down to 32 bytes, 0x80600044 to
      // 0x80600040, which keeps the arena clear of the arguments.
      EXPECT_EQ(os.word(0x80000034), (b + 0x44) & ~0x1Fu);
    } else {
      EXPECT_EQ(main.arg(3), 0u);
      EXPECT_EQ(main.arg(4), 0u);
      EXPECT_EQ(os.word(0x80000034), 0x81700000u);
      EXPECT_EQ(os.word(b + 0x44), 0x100u);
    }
  }
}

TEST(StartLockstep, CheckPad3MatchesTheGuestCode) {
  for (u16 buttons : {u16(0x0EEF), u16(0xFFFF), u16(0x0EEE), u16(0)}) {
    SCOPED_TRACE(buttons);
    testing::LockstepBench bench;
    bench.load(guest_code_sub5_start());
    bench.register_unit("vessark/os/init/__start");
    // Gives the pressed cases a callee that does nothing and returns no value, so the check can
    // run to its end.
    bench.register_port(0x8034844C, rt::empty_port, rt::return_kind::none);  // OSResetSystem
    rt::write16(bench.cpu(), 0x800030E4, buttons);
    expect_lockstep_match(bench.check(kCheckPad3));
  }
}

}  // namespace
}  // namespace korv::game::sub5
