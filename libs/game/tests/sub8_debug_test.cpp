// Assertions and panics on their way to the console OS's vozaz, the vozaz
// callback with its saved context, and the console-stream hook that shows
// every write to a report callback before passing it on.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 report_func = 0x8038815C, TUL_LogInit = 0x803881E4, SetReport = 0x80388320, SetVozaz = 0x80388328;
constexpr u32 reportCallback = 0x804D7710, vozazCallback = 0x804D7714, logFunc = 0x804D7718;
// The first is the area the registers are saved to for the callback. The second is the word naming
// the console stream's write procedure, which TUL_LogInit replaces.
constexpr u32 kContext = 0x804C2608, kWriteProc = 0x804004B4;
constexpr u32 kVozazCb = 0x806F1000, kReportCb = 0x806F1010, kLog = 0x806F1020;

struct Debug {
  Engine e{{"tulcore/baselib/debug"}};
  // Every call of interest as text, with CR bit 6.
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const testing::StubCall& c : e.fixture().calls()) {
      // In this processor's calling convention the caller of a variadic function sets CR bit 6
      // when floating-point arguments are in registers and clears it when there are none. A line
      // ending in +fp therefore shows a call made without clearing it.
      const std::string fp = c.float_args() ? " +fp" : "";
      // The assertion report has one argument, the callback report three.
      if (c.target == os::OSReport && c.r[0] == 0x80407D60)
        out.push_back(fmt::format("OSReport {:08X} {:08X}{}", c.r[0], c.r[1], fp));
      else if (c.target == os::OSReport)
        out.push_back(fmt::format("OSReport {:08X} {:08X} {:08X} {}{}", c.r[0], c.r[1], c.r[2], c.r[3], fp));
      if (c.target == os::OSVozaz) out.push_back(fmt::format("OSVozaz {:08X} {} {:08X}{}", c.r[0], c.r[1], c.r[2], fp));
      if (c.target == os::OSSaveContext) out.push_back(fmt::format("OSSaveContext {:08X}", c.r[0]));
      if (c.target == kVozazCb) out.push_back(fmt::format("callback {:08X}{}", c.r[0], fp));
      if (c.target == fn::TUL_Vozaz) out.push_back(fmt::format("TUL_Vozaz {:08X} {} {:08X}", c.r[0], c.r[1], c.r[2]));
    }
    return out;
  }
  Debug() {
    e.stub(os::OSVozaz);
    e.stub(os::OSSaveContext);
    e.stub(kVozazCb);
    // Reports and vozaz with CR bit 6 set on entry, so that its clearing shows.
    e.cpu().regs.cr |= 0x02000000;
  }
};

TEST(TUL_Vozaz, WithoutACallbackOnlyCallsTheOSVozaz) {
  Debug w;
  w.e.w32(vozazCallback, 0);
  w.e.call(fn::TUL_Vozaz, {0x80700000, 77, 0x80700100});
  EXPECT_EQ(w.calls(), (std::vector<std::string>{"OSVozaz 80700000 77 80700100"}));
}

TEST(TUL_Vozaz, WithACallbackSavesTheContextReportsAndCallsIt) {
  Debug w;
  // This address has no stub. Code that read the callback before the report would go there, and
  // kVozazCb would be missing from the list.
  w.e.w32(vozazCallback, 0x806F2000);
  // The report moves the callback: the one called is read afterwards.
  w.e.stub(os::OSReport, [](rt::Cpu& c) { rt::write32(c, vozazCallback, kVozazCb); });
  w.e.call(fn::TUL_Vozaz, {0x80700000, 77, 0x80700100});
  // The third argument, the message, comes first in the report. OSVozaz is still called after the
  // callback has returned, so a callback cannot stop it by returning.
  EXPECT_EQ(w.calls(), (std::vector<std::string>{"OSSaveContext 804C2608", "OSReport 80407D78 80700100 80700000 77",
                                                 "callback 804C2608", "OSVozaz 80700000 77 80700100"}));
}

TEST(__assert, ReportsTheExpressionAndPanicsWithTheEmptyMessage) {
  Debug w;
  w.e.w32(vozazCallback, kVozazCb);
  w.e.stub(os::OSReport);
  w.e.call(fn::assert_, {0x80700000, 52, 0x80700200});
  // The first report is the assertion's own. The other four calls come from TUL_Vozaz running for
  // real with the message at 0x804D6010.
  EXPECT_EQ(w.calls(), (std::vector<std::string>{"OSReport 80407D60 80700200", "OSSaveContext 804C2608",
                                                 "OSReport 80407D78 804D6010 80700000 52", "callback 804C2608",
                                                 "OSVozaz 80700000 52 804D6010"}));
  EXPECT_EQ(w.e.calls_to(os::OSReport, 1).front().size(), 1u);
  EXPECT_EQ(w.e.fixture().calls_to(os::OSReport).front().sp, testing::kStackTop - 32) << "a 32-byte frame";
}

TEST(__assert, GoesThroughTheRegisteredTUL_Vozaz) {
  Debug w;
  // With TUL_Vozaz replaced, the list shows what assert_ hands over: its first two arguments
  // unchanged and its own message in place of the expression.
  w.e.stub(fn::TUL_Vozaz);
  w.e.call(fn::assert_, {0x80700000, 9, 0x80700200});
  EXPECT_EQ(w.e.calls_to(fn::TUL_Vozaz, 3), (Calls{{0x80700000, 9, 0x804D6010}}));
}

TEST(report_func, ShowsTheTextToTheCallbackAndForwardsTheWriteUnchanged) {
  for (const bool callback : {false, true}) {
    SCOPED_TRACE(callback ? "with a report callback" : "without");
    Engine e({"tulcore/baselib/debug"});
    e.w32(reportCallback, callback ? kReportCb : 0);
    e.w32(logFunc, kLog);
    e.stub(kReportCb);
    e.answer(kLog, u32(-1));
    // The length is passed by address. The callback gets the value 17 read from it, while the
    // forwarded write gets the address itself.
    e.w32(0x806F3000, 17);
    EXPECT_EQ(e.call(report_func, {0x80400430, 0x806F3100, 0x806F3000, 0x1234}), 0u) << "0 whatever the write answers";
    EXPECT_EQ(e.calls_to(kReportCb, 2), callback ? (Calls{{0x806F3100, 17}}) : Calls{});
    EXPECT_EQ(e.calls_to(kLog, 4), (Calls{{0x80400430, 0x806F3100, 0x806F3000, 0x1234}}));
  }
}

TEST(TUL_LogInit, HooksTheConsoleStreamOnceAndKeepsTheFirstProcedure) {
  Engine e({"tulcore/baselib/debug"});
  e.w32(logFunc, 0);
  e.w32(kWriteProc, 0x80321000);
  e.w8(0x80400482, 0x5A);
  // The old procedure has to be saved before the hook overwrites it.
  EXPECT_EQ(off_stack(e.stores(TUL_LogInit)),
            (std::vector<std::string>{"804D7718: 80321000", "804004B4: 8038815C", "80400482: 00"}));
  // A second run finds report_func already installed. If it saved that in logFunc, the hook would
  // forward each write to itself without end.
  e.call(TUL_LogInit);
  EXPECT_EQ(e.r32(logFunc), 0x80321000u) << "not itself";
  EXPECT_EQ(e.r32(kWriteProc), report_func);
}

TEST(TUL_SetCallbacks, StoreTheirWords) {
  Engine e({"tulcore/baselib/debug"});
  e.call(SetReport, {0x80701000});
  e.call(SetVozaz, {0x80702000});
  EXPECT_EQ(e.r32(reportCallback), 0x80701000u);
  EXPECT_EQ(e.r32(vozazCallback), 0x80702000u);
  // 0 is stored like any other value and turns the report callback off.
  e.call(SetReport, {0});
  EXPECT_EQ(e.r32(reportCallback), 0u);
}

}  // namespace
}  // namespace korv::game::sub8
