// Calls from interpreted code into ports: the common call takes its direct
// path, and every check or tool that sees such a call still sees it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "call_fixture.h"
#include "mem/journal.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/coverage.h"
#include "rt/cpu_host.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "rt/lockstep_watch.h"
#include "rt/watch_setup.h"

const korv::testing::GuestCode& guest_code_calls_prologues();

namespace korv::rt {

namespace {

// A watch that counts the calls the call trace shows it.
class CountingWatch final : public CheckWatch {
 public:
  void run_begins(Cpu&, u32, bool, CheckRun) override {}
  void call_begins(Cpu&, u32 target) override { targets.push_back(target); }
  void call_ends(Cpu&, bool) override {}
  void port_setjmp(Cpu&, u32) override {}
  void step_begins(Cpu&, u32) override {}
  void step_ends(Cpu&, u32, u32, u32) override {}
  void runs_compared(Cpu&, u32, bool, const RunOutcome&, const RunOutcome&) override {}
  std::vector<u32> targets;
};

// What a port saw of the call that entered it.
struct Entered {
  std::vector<u32> fn_stack;
  u32 call_depth;
  u8 interpreting;
};

class InterpretedCalls : public CallTest {
 public:
  using CallTest::bodies;
  using CallTest::cpu;
  using CallTest::guest_fn;
  using CallTest::log;
  using CallTest::logging_port;

  InterpretedCalls() {
    with_interpreter();
    load_guest_code(*cpu, guest_code_calls_prologues());
    callee = guest_code_calls_prologues().symbol("lr_before_frame");  // its prologue stores LR
    register_fn(*cpu, callee, port_with<0>([this](Cpu& c) {
      log.push_back("port");
      entered.push_back({fn_stack(c), c.call_depth, c.interpreting});
      c.regs.gpr[3] = 0x1234;
    }),
                return_kind::r3);
  }

  // The interpreted caller's call of the port through CTR, inside the
  // caller's frame, whose LR save word the port's prologue store fills.
  void call_from_interpreted_code() {
    cpu->regs.gpr[5] = callee;
    interpret(*cpu, guest_fn("calls_pointer_framed"));
  }
  u32 lr_save_word() { return read32(*cpu, kStackTop - 16 + 4); }

  u32 callee = 0;
  std::vector<Entered> entered;
  std::shared_ptr<CountingWatch> watch;
};

TEST_F(InterpretedCalls, APortRunsAsTheGeneralPathRunsIt) {
  // The first call scans the prologue (the general path); the later ones
  // take the direct path, and a budget sends one down the general path
  // again: all alike.
  for (const bool budget : {false, false, true}) {
    SCOPED_TRACE(budget ? "general path" : "direct path");
    entered.clear();
    write32(*cpu, kStackTop - 12, 0);
    cpu->call_budget = budget ? 100 : kNoCallBudget;
    cpu->regs.gpr[3] = 0;
    call_from_interpreted_code();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].fn_stack, std::vector<u32>{callee});
    EXPECT_EQ(entered[0].call_depth, 1u);
    EXPECT_EQ(entered[0].interpreting, 0);
    EXPECT_EQ(lr_save_word(), guest_fn("framed_after_call"));
    EXPECT_EQ(cpu->regs.gpr[3], 0x1234u);  // the interpreted caller went on after the call
    EXPECT_EQ(cpu->regs.gpr[1], kStackTop);
    EXPECT_EQ(cpu->call_depth, 0u);
    EXPECT_TRUE(cpu->fn_stack.empty());
    EXPECT_EQ(cpu->interpreting, 0);
  }
  EXPECT_EQ(cpu->call_budget, 99u);
}

std::vector<std::string>* g_lockstep_log = nullptr;
void logging_lockstep_call(Cpu&, u32, HostFn, ReturnKind) { g_lockstep_log->push_back("lockstep"); }

// Each case turns a check or tool on that sees calls into ports, and tells
// what it must have seen of one call from interpreted code. Without the
// tool the call takes the direct path, which would skip each of them.
TEST_F(InterpretedCalls, EveryToolThatSeesTheCallStillSeesIt) {
  struct Case {
    const char* name;
    std::function<void(InterpretedCalls&)> turn_on;
    std::function<void(InterpretedCalls&)> expect;
  };
  const std::vector<Case> cases = {
      {"a hook on the callee",
       [](InterpretedCalls& t) { add_hook(*t.cpu, t.callee, make_hook([&t](Cpu&) { t.log.push_back("hook"); })); },
       [](InterpretedCalls& t) {
         EXPECT_EQ(t.log, (std::vector<std::string>{"hook", "port"}));
       }},
      {"a call budget", [](InterpretedCalls& t) { t.cpu->call_budget = 10; },
       [](InterpretedCalls& t) { EXPECT_EQ(t.cpu->call_budget, 9u); }},
      {"the call trace",
       [](InterpretedCalls& t) {
         t.watch = std::make_shared<CountingWatch>();
         set_check_watch(*t.cpu, t.watch);
         t.cpu->call_recording = 1;
       },
       [](InterpretedCalls& t) { EXPECT_EQ(t.watch->targets, std::vector<u32>{t.callee}); }},
      {"a journal", [](InterpretedCalls& t) { mem::begin_journal(t.cpu->memory); },
       [](InterpretedCalls& t) {
         const mem::Journal journal = mem::end_journal(t.cpu->memory);
         mem::rollback_journal(t.cpu->memory, journal);
         EXPECT_EQ(t.lr_save_word(), 0u);
       }},
      {"a write watch on the LR save word",
       [](InterpretedCalls& t) {
         set_write_watch(*t.cpu, kStackTop - 12, 4, std::make_shared<RangeCallback>([&t](Cpu&, u32 a, u32 n) {
           t.log.push_back(fmt::format("watch {:X} {}", a, n));
         }));
       },
       [](InterpretedCalls& t) {
         EXPECT_EQ(t.log, (std::vector<std::string>{fmt::format("watch {:X} 4", kStackTop - 12), "port"}));
       }},
      {"a stand-in: the callee pinned", [](InterpretedCalls& t) { pin_fn(*t.cpu, t.callee); },
       [](InterpretedCalls& t) {
         ASSERT_EQ(t.entered.size(), 1u);
         EXPECT_TRUE(t.entered[0].fn_stack.empty());
         EXPECT_EQ(t.lr_save_word(), 0u);
       }},
      {"a lockstep check of the callee",
       [](InterpretedCalls& t) {
         g_lockstep_log = &t.log;
         t.cpu->host->lockstep_call = &logging_lockstep_call;
         set_fn_mode(*t.cpu, t.callee, fn_mode::lockstep);
       },
       [](InterpretedCalls& t) { EXPECT_EQ(t.log, std::vector<std::string>{"lockstep"}); }},
      {"the callee interpreted",
       [](InterpretedCalls& t) {
         t.callee = t.guest_fn("sets_mark");
         register_fn(*t.cpu, t.callee, t.logging_port<1>("other port"), return_kind::r3);
         call_guest(*t.cpu, t.callee, 0x80001004);  // scanned: a direct slot
         t.log.clear();
         set_fn_mode(*t.cpu, t.callee, fn_mode::interpret);
       },
       [](InterpretedCalls& t) {
         EXPECT_TRUE(t.log.empty());
         EXPECT_EQ(t.cpu->regs.gpr[3], 0x600Du);
       }},
      {"a return address call_indirect could not find",
       [](InterpretedCalls& t) {
         t.cpu->call_stack.push_back({t.callee, kStackTop - 16});
       },
       [](InterpretedCalls& t) {
         EXPECT_EQ(t.lr_save_word(), 0u);
         t.cpu->call_stack.clear();
       }},
      {"strict mode's stop addresses",
       [](InterpretedCalls& t) {
         t.cpu->strict = 1;
         t.cpu->host->stop_addresses.insert(t.callee);
       },
       nullptr},
  };
  const LockstepCall lockstep_call = cpu->host->lockstep_call;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterpretedCalls& t = *this;
    // The callee's first call, which scans its prologue, is behind it.
    call_from_interpreted_code();
    log.clear();
    entered.clear();
    write32(*cpu, kStackTop - 12, 0);
    c.turn_on(t);
    if (c.expect) {
      call_from_interpreted_code();
      c.expect(t);
    } else {
      EXPECT_THROW(call_from_interpreted_code(), StopAtAddress);
      EXPECT_TRUE(log.empty());
    }
    // Back to a plain machine for the next case.
    remove_hooks(*cpu, callee);
    cpu->call_budget = kNoCallBudget;
    cpu->call_recording = 0;
    set_check_watch(*cpu, nullptr);
    set_write_watch(*cpu, 0, 0, nullptr);
    cpu->strict = 0;
    cpu->host->stop_addresses.clear();
    cpu->host->lockstep_call = lockstep_call;
    callee = guest_code_calls_prologues().symbol("lr_before_frame");
    override_fn(*cpu, callee, &port<0>);
    register_fn(*cpu, callee, &port<0>, return_kind::r3);
    truncate_fn_stack(*cpu, 0);
    cpu->call_depth = 0;
    cpu->interpreting = 0;
    cpu->regs.gpr[1] = kStackTop;
  }
}

// The interpreter goes on after the call where the guest code does: the
// words after it are covered, and its count of instructions (which the
// stuck watchdog reads) holds the interpreted ones only.
TEST_F(InterpretedCalls, CoverageAndTheInstructionCountGoOnAfterTheCall) {
  call_from_interpreted_code();  // scans the prologue
  const u32 caller = guest_fn("calls_pointer_framed");
  const u32 end = guest_fn("fails");
  set_coverage_range(cpu->host->coverage, [caller, end](u32 addr) -> std::optional<std::pair<u32, u32>> {
    if (addr == caller) return std::pair{caller, end};
    return std::nullopt;
  });
  const CoverageRecording outer = restart_coverage(*cpu, caller);
  const u64 before = cpu->host->backend->instruction_count();
  call_from_interpreted_code();
  EXPECT_EQ(cpu->host->backend->instruction_count() - before, 9u);
  const CoverageRecording recorded = restart_coverage(*cpu, caller);
  restore_coverage(*cpu, outer);
  ASSERT_FALSE(recorded.executed.bits.empty());
  EXPECT_EQ(recorded.executed.bits[0], 0x1FFu);  // all nine words of the caller
}

}  // namespace
}  // namespace korv::rt
