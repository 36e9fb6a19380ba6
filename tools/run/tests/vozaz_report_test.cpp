/*
 * Checks what the report hook prints to standard error when a port stops inside a lockstep check,
 * and what it hands on to the earlier hook outside one. The fixture installs the report over a
 * hook that records into a shared Seen; checked_call registers a port for the guest function
 * jumps, calls it in lockstep mode and returns the captured text. Expected texts are built from
 * the port's source line and the guest's jump list. Later tests cover the settings read from the
 * environment, the interpreter slot of a thread and the picking of game frames out of backtrace
 * lines.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/event_log.h"
#include "base/payloads.h"
#include "base/fatal_hook.h"
#include "rt/fn_table.h"
#include "run/game_interpreter.h"
#include "run/host_backtrace.h"
#include "run/outcome.h"
#include "run/vozaz_report.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_vozaz_report_guest();

// Ports the way the game's units hold them: internal linkage, in the unit's
// namespace.
namespace korv::game::tu::u_test_vozaz_report {

// The call to vozaz has to stay on the very next line, since the expected trace names this number
// as the place of the fault. noinline keeps a frame for give_up on the stack, which kGameFrames
// and the ::give_up case look for.
constexpr unsigned kGiveUpLine = __LINE__ + 1;
[[noreturn, gnu::noinline]] static void give_up(rt::Cpu&) { vozaz("the port gave up"); }

static void faulting_port(rt::Cpu& cpu) { give_up(cpu); }

static void unmapped_port(rt::Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, 0x1000); }

static void stopping_port(rt::Cpu&) { stop_quietly(); }

[[gnu::noinline]] static std::vector<std::string> capture_backtrace() {
  std::vector<std::string> lines = run::host_backtrace();
  asm volatile("");  // keeps the call from becoming a jump
  return lines;
}

}  // namespace korv::game::tu::u_test_vozaz_report

namespace korv::run {
namespace {

namespace ports = korv::game::tu::u_test_vozaz_report;

constexpr korv::u32 kStackTop = 0x80400000;
constexpr korv::u32 kReturnAddr = 0x80007000;

// What the hook in force before the report was given.
struct Seen {
  std::vector<std::string> messages;
  unsigned quiet = 0;
};

// The lambda owns a share of Seen, so the record stays valid however long the hook is kept.
// Messages are copied into strings of their own, so a test can read them after the failure has
// been caught.
FatalHook recording_hook(std::shared_ptr<Seen> seen) {
  return [seen](const VozazInfo& info) {
    if (info.quiet)
      ++seen->quiet;
    else
      seen->messages.emplace_back(info.message);
  };
}

// A machine whose guest function `jumps` is checked in lockstep against the
// port under test, with the report as the fatal-error hook.
class VozazReportTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = set_fatal_hook(FatalHook{}); }
  void TearDown() override { set_fatal_hook(saved_); }

  void report(VozazReportSettings settings) {
    // Each call replaces the report installed before it, while seen_ goes on collecting across
    // them, so one check after a loop covers all its cases.
    set_fatal_hook(vozaz_report(std::move(settings), recording_hook(seen_)));
  }

  // Runs one checked call of `jumps` with `port`; its standard error.
  std::string checked_call(rt::HostFn port) {
    std::unique_ptr<rt::Cpu> cpu = rt::new_cpu();
    install_game_interpreter(*cpu);
    const testing::GuestCode& code = guest_code_vozaz_report_guest();
    rt::write_bytes(*cpu, code.base, code.bytes);
    cpu->regs.gpr[1] = kStackTop;
    const korv::u32 jumps = code.symbol("jumps");
    rt::register_fn(*cpu, jumps, port, rt::return_kind::r3);
    // In lockstep mode the port is checked against the guest code written above, not simply called
    // in its place.
    rt::set_fn_mode(*cpu, jumps, rt::fn_mode::lockstep);
    ::testing::internal::CaptureStderr();
    // run_guarded turns a stop that leaves the call into outcome_, so the captured text can still
    // be collected and the check state tested.
    outcome_ = run_guarded([&] { rt::call_guest(*cpu, jumps, kReturnAddr); });
    // Also after a quiet stop, which abandons the check where it stands.
    EXPECT_FALSE(rt::in_lockstep_check());
    return ::testing::internal::GetCapturedStderr();
  }

  std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
  RunOutcome outcome_;

 private:
  FatalHook saved_;
};

const std::string kGameFrames =
    "u_test_vozaz_report::give_up(korv::rt::Cpu&) < u_test_vozaz_report::faulting_port(korv::rt::Cpu&)";

// The last 24 of the original's 32 jumps, named from the guest symbol table.
std::string last_jumps() {
  std::string text;
  // k runs from 8 to 29 and gives 22 lines, from 0x80003040 -> 0x80003048 to 0x800030E8 ->
  // 0x800030F0; the two lines added below make 24.
  for (korv::u32 k = 8; k < 30; ++k)
    text += fmt::format("  jump 0x{:08X} -> 0x{:08X}\n", 0x80003000 + 8 * k, 0x80003008 + 8 * k);
  return text + "  jump 0x800030F8 -> memset\n  jump memset -> 0xFFFFFFF0\n";
}

std::string lockstep_vozaz_line(const std::string& message, unsigned line) {
  return fmt::format("lockstep vozaz: {}:{}: {}\n", __FILE__, line, message);
}

TEST_F(VozazReportTest, PortFaultInACheckPrintsOnlyWhatTheSettingsAsk) {
  const std::string fault_line = lockstep_vozaz_line("the port gave up", ports::kGiveUpLine);
  const struct {
    const char* name;
    const char* pattern;  // none when null
    bool trace;
    std::string expected;
  } cases[] = {
      {"no settings", nullptr, false, ""},
      {"a pattern no game frame holds", "::nowhere", false, ""},
      {"the faulting function's name", "::faulting_port", false,
       "port fault: the port gave up\n  in " + kGameFrames + "\n"},
      {"the name of a function it calls", "::give_up", false,
       "port fault: the port gave up\n  in " + kGameFrames + "\n"},
      {"trace", nullptr, true, fault_line + last_jumps()},
      {"both", "::faulting_port", true,
       "port fault: the port gave up\n  in " + kGameFrames + "\n" + fault_line + last_jumps()},
  };
  for (const auto& c : cases) {
    VozazReportSettings settings;
    // A null pattern leaves settings.pattern unset, which is a different case from a pattern that
    // matches nothing.
    if (c.pattern) settings.pattern = c.pattern;
    settings.trace = c.trace;
    report(settings);
    // The mismatch makes the check take a second look, which runs the port
    // (and so its fault) once more.
    EXPECT_EQ(checked_call(&ports::faulting_port), c.expected + c.expected) << c.name;
    EXPECT_TRUE(outcome_.returned()) << c.name;  // the fault only became the check's outcome
  }
  // The standard message is never printed for a fault inside a check.
  EXPECT_TRUE(seen_->messages.empty());
}

TEST_F(VozazReportTest, UnmappedAccessInACheckIsNoPortFaultText) {
  // The pattern names the port that fails, yet only the trace part may print: an unmapped access
  // gets no port fault text even on a match.
  report({"::unmapped_port", true});
  // Its source place lies in guest memory's accessors: only the message is pinned.
  const std::string err = checked_call(&ports::unmapped_port);
  EXPECT_TRUE(err.starts_with("lockstep vozaz: ")) << err;
  EXPECT_TRUE(err.ends_with(": unmapped read of 4 bytes at 0x00001000\n" + last_jumps())) << err;
  EXPECT_EQ(err.find("port fault"), std::string::npos) << err;
  EXPECT_TRUE(seen_->messages.empty());
}

TEST_F(VozazReportTest, QuietStopInACheckPrintsNothing) {
  report({"::stopping_port", true});
  EXPECT_EQ(checked_call(&ports::stopping_port), "");
  // The empty text alone would also fit a port that never stopped, so the outcome is checked as
  // well.
  EXPECT_EQ(classify_payload(outcome_.stopped), PayloadKind::quiet_stop);  // it still ends the run
  EXPECT_EQ(seen_->quiet, 0u);
}

TEST_F(VozazReportTest, OutsideACheckThePreviousHookGetsEveryFailureButTheQuietStop) {
  // Pattern and trace are both on, so the empty standard error below shows that neither prints
  // outside a check.
  report({"::anything", true});
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(vozaz("a fault of the run"), FatalText);
  EXPECT_THROW(check_stop("made too many calls"), CheckStop);
  EXPECT_THROW(unmapped_access(0x1000, 2, true), UnmappedAccess);
  EXPECT_THROW(stop_quietly(), QuietStop);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Three of the four stops reach the earlier hook, in the order they were raised; the quiet one
  // is not even counted.
  EXPECT_EQ(seen_->messages, (std::vector<std::string>{"a fault of the run", "made too many calls",
                                                       "unmapped write of 2 bytes at 0x00001000"}));
  EXPECT_EQ(seen_->quiet, 0u);
}

TEST_F(VozazReportTest, InstallWrapsTheHookInForce) {
  // This hook must be in force before install_vozaz_report runs, which takes the current hook as
  // the one to pass failures to.
  set_fatal_hook(recording_hook(seen_));
  install_vozaz_report({});
  EXPECT_THROW(vozaz("after the disc check"), FatalText);
  EXPECT_EQ(seen_->messages, std::vector<std::string>{"after the disc check"});
}

#ifndef _WIN32
TEST(VozazReportSettingsTest, TraceIsASwitchAndTheDeepValueBecomesAPattern) {
  unsetenv("LOCKSTEP_TRACE");
  unsetenv("LOCKSTEP_TRACE_DEEP");
  VozazReportSettings settings = read_vozaz_report_settings();
  EXPECT_FALSE(settings.trace);
  EXPECT_EQ(settings.pattern, std::nullopt);

  // An empty value still turns the trace on: presence is what counts.
  setenv("LOCKSTEP_TRACE", "", 1);
  setenv("LOCKSTEP_TRACE_DEEP", "Fighter_procInput", 1);
  settings = read_vozaz_report_settings();
  EXPECT_TRUE(settings.trace);
  EXPECT_EQ(settings.pattern, "::Fighter_procInput");

  setenv("LOCKSTEP_TRACE_DEEP", "\xFF", 1);  // not valid Unicode: absent
  EXPECT_EQ(read_vozaz_report_settings().pattern, std::nullopt);
  unsetenv("LOCKSTEP_TRACE");
  unsetenv("LOCKSTEP_TRACE_DEEP");
}
#endif

TEST(GameInterpreterTest, TheGameThreadsSlotHoldsTheLatestInterpreter) {
  std::unique_ptr<rt::Cpu> first = rt::new_cpu();
  const std::shared_ptr<ppc::Interpreter> a = install_game_interpreter(*first);
  EXPECT_EQ(thread_interpreter(), a);
  std::unique_ptr<rt::Cpu> second = rt::new_cpu();
  const std::shared_ptr<ppc::Interpreter> b = install_game_interpreter(*second);
  EXPECT_EQ(thread_interpreter(), b);
  // Starts as b, not null, so the null checked below can only have come from the other thread. The
  // join orders that thread's write before the comparison.
  std::shared_ptr<const ppc::Interpreter> elsewhere = b;
  std::thread([&] { elsewhere = thread_interpreter(); }).join();
  EXPECT_EQ(elsewhere, nullptr);
}

TEST(GameFramesTest, TextAfterThePortPrefixOfEachLineThatHoldsIt) {
  const std::vector<std::string> lines = {
      "korv-run+0x1234: korv::run::host_backtrace()",
      "korv-run+0x5678: korv_game::tu::u_vantor_ft_fighter::Fighter_procInput(korv::rt::Cpu&)",
      "korv-run+0x9abc",
      "0x7f0012345678",
      "korv-run+0xdef0: korv_game::tu::u_MSL_abort_exit::abort(korv::rt::Cpu&)::{lambda()#1}::operator()() const",
      "korv-run+0x1000: korv::rt::dispatch(korv::rt::Cpu&, unsigned int)",
      "korv-run+0x2000: korv_game::tu::",
  };
  // Lines without the port prefix are dropped and the rest keep their order; the last line ends
  // right after the prefix and so gives an empty string, not nothing.
  EXPECT_EQ(game_frames(lines),
            (std::vector<std::string>{
                "u_vantor_ft_fighter::Fighter_procInput(korv::rt::Cpu&)",
                "u_MSL_abort_exit::abort(korv::rt::Cpu&)::{lambda()#1}::operator()() const",
                "",
            }));
}

#if defined(__linux__)
TEST(GameFramesTest, RealBacktraceNamesAPortOfInternalLinkage) {
  const std::vector<std::string> lines = ports::capture_backtrace();
  ASSERT_FALSE(lines.empty());
  // Compilers differ in the ABI tags they show after the name.
  EXPECT_TRUE(lines[0].find(": korv_game::tu::u_test_vozaz_report::capture_backtrace") != std::string::npos)
      << lines[0];
  const std::vector<std::string> frames = game_frames(lines);
  // One game frame only: the test body that called the port lies in korv::run, and game_frames
  // leaves it out.
  ASSERT_EQ(frames.size(), 1u) << fmt::format("{}", fmt::join(lines, "\n"));
  EXPECT_TRUE(frames[0].starts_with("u_test_vozaz_report::capture_backtrace")) << frames[0];
  // Frames of other code keep their own names.
  EXPECT_TRUE(lines[1].find(": korv::run::") != std::string::npos) << lines[1];
}
#endif

}  // namespace
}  // namespace korv::run
