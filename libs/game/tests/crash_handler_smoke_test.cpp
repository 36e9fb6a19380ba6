// The crash handler on the port fixture: the error numbers it hooks, the
// low halfword and the two extra words the OS handler hands on, and the
// floating-point status it clears.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::crash_handler_smoke {
namespace {

// The functions under test; the addresses in the next groups are callees that the tests replace
// with stubs.
constexpr u32 kSetup = 0x80228C4C, kErrorHandler = 0x80228B28, kVozazHandler = 0x80228AB4, kClear = 0x80228A64;
constexpr u32 kDebugger = 0x80335EE8, kArena = 0x803444E8, kLogBuffer = 0x80393DA0, kSetVozaz = 0x80388328,
              kSetError = 0x80345854;
constexpr u32 kVaArg = 0x80322620, kPre = 0x803758DC, kPost = 0x80375934, kAlarm = 0x80019A48,
              kReport = 0x803456A8, kTrace = 0x80394A48, kCodeline = 0x80394B18, kConsoleValue = 0x80397DFC,
              kLevel = 0x80397DF4, kConsole = 0x80397DA4;

struct CrashHandler : ::testing::Test {
  testing::PortFixture f;
  CrashHandler() {
    f.register_unit("vantor/db/dberror");
    // Plain stubs that only record the call; a test can stub an address again with a result, as
    // the setup test does for kArena.
    for (const u32 a : {kArena, kLogBuffer, kSetVozaz, kSetError, kPre, kPost, kAlarm, kReport, kTrace, kCodeline,
                        kConsoleValue, kLevel, kConsole})
      f.stub(a);
  }
};

TEST_F(CrashHandler, SetupHooksTwelveErrorsUnlessADebuggerIsPresent) {
  plant_calls(f, kSetup, {kDebugger, kArena, kLogBuffer, kSetVozaz, kSetError});
  // The stub captures this variable by reference, so the same planted code runs first with a
  // debugger and then without. In the first run the debugger query is the only call.
  u32 debugger = 1;
  f.stub(kDebugger, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = debugger; });
  f.stub(kArena, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80600040; });
  f.call(kSetup);
  EXPECT_EQ(f.calls().size(), 1u);
  debugger = 0;
  f.clear_calls();
  f.call(kSetup);
  EXPECT_EQ(f.calls_to(kArena).at(0).arg(3), 0x2000u);
  EXPECT_EQ(f.calls_to(kArena).at(0).arg(4), 4u);
  // The arena stub's result must reach the log buffer call, with the same size of 0x2000 that was
  // asked for.
  EXPECT_EQ(f.calls_to(kLogBuffer).at(0).arg(3), 0x80600040u);
  EXPECT_EQ(f.calls_to(kLogBuffer).at(0).arg(4), 0x2000u);
  EXPECT_EQ(f.calls_to(kSetVozaz).at(0).arg(3), kVozazHandler);
  std::vector<u32> errors;
  for (const auto& c : f.calls_to(kSetError)) {
    errors.push_back(c.arg(3));
    EXPECT_EQ(c.arg(4), kErrorHandler);
  }
  // Numbers 4, 7, 8 and 9 are not hooked, and the order of the calls counts as well.
  EXPECT_EQ(errors, (std::vector<u32>{0, 1, 2, 3, 5, 6, 10, 11, 12, 13, 14, 15}));
}

TEST_F(CrashHandler, ErrorHandlerHandsOnTheLowHalfwordAndTheExtraWords) {
  plant_calls(f, kErrorHandler,
              {kVaArg, kVaArg, kPre, kPost, kAlarm, kReport, kTrace, kCodeline, kConsoleValue, kLevel, kConsole});
  // A guest __va_arg for integer arguments: the address of the next saved register.
  f.stub(kVaArg, [](rt::Cpu& cpu) {
    // Byte 0 of the list counts the integer registers used, and the word at 8 points to where r3
    // and up are saved. With a count of 2 the result is 8 bytes in, the saved r5; the count then
    // goes to 3, so the next call gives r6.
    const u32 list = cpu.regs.gpr[3];
    const u8 n = rt::read8(cpu, list);
    rt::write8(cpu, list, u8(n + 1));
    cpu.regs.gpr[3] = rt::read32(cpu, list + 8) + 4 * n;
  });
  f.set_u32(0x804D4A08, 0xFFFFFFFD);
  auto& r = f.cpu().regs;
  // The upper halfword 0x1234 must be dropped: the code line call below expects 6.
  r.gpr[3] = 0x12340006;
  r.gpr[4] = 0x80700000;
  r.gpr[5] = 0xAAAA0001;
  r.gpr[6] = 0xBBBB0002;
  // All condition bits start set, so float_args() can be false at the report call only if the
  // handler cleared the bit that announces floating-point varargs.
  r.cr = 0xFFFFFFFF;
  f.call(kErrorHandler);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kVaArg, kVaArg, kPre, kPost, kAlarm, kReport, kTrace, kCodeline,
                                     kConsoleValue, kLevel, kConsole}));
  const auto report = f.calls_to(kReport).at(0);
  EXPECT_EQ(report.arg(3), 0x804D4B10u);
  EXPECT_EQ(report.arg(4), 0x803EA6C8u);
  EXPECT_FALSE(report.float_args());
  EXPECT_EQ(f.calls_to(kPre).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kTrace).at(0).arg(3), 0x80700000u);
  EXPECT_EQ(f.calls_to(kTrace).at(0).arg(4), 16u);
  const auto line = f.calls_to(kCodeline).at(0);
  EXPECT_EQ(line.arg(3), 6u);
  EXPECT_EQ(line.arg(4), 0xAAAA0001u);
  EXPECT_EQ(line.arg(5), 0xBBBB0002u);
  EXPECT_EQ(line.arg(6), 0x80700000u);
  EXPECT_EQ(f.calls_to(kConsoleValue).at(0).arg(3), 5000u);
  EXPECT_EQ(f.calls_to(kLevel).at(0).arg(3), 0xFFFFFFFDu);
  EXPECT_EQ(f.calls_to(kConsole).at(0).arg(3), 0x80700000u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80228B28u, 0x80322620u), (std::vector<u32>{4, 8}));
}

TEST_F(CrashHandler, VozazHandlerSkipsTheCodeLine) {
  // kVaArg and kCodeline get no call site here; the eight others are the error handler's remaining
  // callees.
  plant_calls(f, kVozazHandler, {kPre, kPost, kAlarm, kReport, kTrace, kConsoleValue, kLevel, kConsole});
  f.cpu().regs.gpr[3] = 0x80710000;
  f.call(kVozazHandler);
  EXPECT_TRUE(f.calls_to(kCodeline).empty());
  EXPECT_EQ(f.calls_to(kTrace).at(0).arg(3), 0x80710000u);
  EXPECT_EQ(f.calls_to(kTrace).at(0).arg(4), 16u) << "frames of the stack trace";
  EXPECT_EQ(f.calls_to(kConsole).at(0).arg(3), 0x80710000u);
  EXPECT_EQ(f.calls().size(), 8u);
}

TEST_F(CrashHandler, ClearFpuExceptionsKeepsTheLowBits) {
  constexpr u32 kMfmsr = 0x80335E5C, kMtmsr = 0x80335E64, kCurrent = 0x803450E8, kSave = 0x80345084,
                kLoad = 0x8034507C, kContext = 0x80720000;
  plant_calls(f, kClear, {kMfmsr, kMtmsr, kCurrent, kSave, kLoad});
  f.stub(kMfmsr, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x00002032; });
  f.stub(kMtmsr);
  f.stub(kCurrent, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kContext; });
  // Sets the whole status word in the context, so the value seen by the load stub shows which bits
  // the function masked between save and load: the top 12 go, the low 20 stay.
  f.stub(kSave, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 0x194, 0xFFFFFFFF); });
  u32 loaded = 0;
  f.stub(kLoad, [&](rt::Cpu& cpu) { loaded = rt::read32(cpu, cpu.regs.gpr[3] + 0x194); });
  f.call(kClear);
  // This is 0x2032 with 0x900 added, the two MSR bits that enable floating-point exceptions.
  EXPECT_EQ(f.calls_to(kMtmsr).at(0).arg(3), 0x00002932u);
  EXPECT_EQ(f.calls_to(kSave).at(0).arg(3), kContext);
  EXPECT_EQ(loaded, 0x000FFFFFu);
}

}  // namespace
}  // namespace korv::game::crash_handler_smoke
