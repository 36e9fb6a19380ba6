#include <gtest/gtest.h>

#include <fmt/format.h>

#include "base/fatal_hook.h"
#include "call_fixture.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::rt {
namespace {

constexpr u32 kFn = 0x80005000;

// Kept outside the fixture because fake_check is a plain function and has no fixture to reach.
// Code that reads it must clear it first.
std::vector<std::string> checked;

void fake_check(Cpu&, u32 addr, HostFn, ReturnKind kind) {
  checked.push_back(fmt::format("0x{:08X} kind {}", addr, kind));
}

class Dispatch : public CallTest {
 protected:
  // A port that tells how it was run: through call_prepared (with an fn_stack
  // entry) or as a direct host call.
  HostFn telling_port() {
    // The lambda holds the fixture's this pointer, so the port may only run while the test object
    // is alive.
    return port_with<0>([this](Cpu& c) { log.push_back(c.fn_stack.empty() ? "direct" : "prepared"); });
  }
  // Dispatches addr and notes in the log when the guest code of sets_mark ran.
  void dispatch_noting(u32 addr) {
    // Clears r3 first so that a mark left by an earlier dispatch cannot pass for a new one.
    cpu->regs.gpr[3] = 0;
    dispatch(*cpu, addr);
    if (cpu->regs.gpr[3] == kMark) log.push_back("interpreted");
  }
  static constexpr u32 kMark = 0x600D;
};

// One row of Cpu state and the route it must lead to. The field slot tells whether a lockstep
// function is installed, and side and suspended are copied to the Cpu's lockstep fields.
struct RouteCase {
  FnMode mode;
  bool pinned;
  bool backend;
  u8 side;
  bool suspended;
  bool slot;
  const char* expected;
};

TEST_F(Dispatch, RoutesByModePinAndLockstepState) {
  // In port mode only the pin matters: pinned ports run directly, others through call_prepared.
  // Lockstep mode is checked on sides 0 and 3, even when pinned, and interpreted on sides 1 and 2;
  // without a backend, while suspended or with no lockstep function it falls back to the prepared
  // port. Interpret mode needs a backend and otherwise runs the port, and the unknown mode 7
  // behaves the same way.
  const RouteCase cases[] = {
      {fn_mode::port, false, false, 0, false, true, "prepared"},
      {fn_mode::port, false, true, 0, false, true, "prepared"},
      {fn_mode::port, true, true, 0, false, true, "direct"},
      {fn_mode::port, true, false, 3, false, true, "direct"},
      {fn_mode::lockstep, false, false, 0, false, true, "prepared"},
      {fn_mode::lockstep, false, true, 0, false, true, "checked"},
      {fn_mode::lockstep, false, true, 3, false, true, "checked"},
      {fn_mode::lockstep, true, true, 0, false, true, "checked"},
      {fn_mode::lockstep, false, true, 1, false, true, "interpreted"},
      {fn_mode::lockstep, false, true, 2, false, true, "interpreted"},
      {fn_mode::lockstep, false, true, 0, true, true, "prepared"},
      {fn_mode::lockstep, false, true, 0, false, false, "prepared"},
      {fn_mode::interpret, false, true, 0, false, true, "interpreted"},
      {fn_mode::interpret, true, true, 0, false, true, "interpreted"},
      {fn_mode::interpret, false, false, 0, false, true, "prepared"},
      {7, false, true, 0, false, true, "interpreted"},
      {7, false, false, 0, false, true, "prepared"},
  };
  // The port and the guest code share the address.
  const u32 f = guest_fn("sets_mark");
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(row++);
    // A new Cpu for each row keeps the registration, mode, pin and backend of the previous row
    // from leaking in. Its extension map starts empty, so the shared bodies have to be inserted
    // again.
    cpu = new_cpu();
    insert_extension(*cpu, bodies);
    if (c.backend) with_interpreter();
    register_fn(*cpu, f, telling_port(), return_kind::r3_byte);
    set_fn_mode(*cpu, f, c.mode);
    if (c.pinned) pin_fn(*cpu, f);
    cpu->lockstep_side = c.side;
    cpu->lockstep_suspended = c.suspended;
    cpu->host->lockstep_call = c.slot ? fake_check : nullptr;  // a new Cpu has the lockstep layer's
    log.clear();
    checked.clear();
    dispatch_noting(f);
    if (std::string(c.expected) == "checked") {
      // The port must not have run as well: the lockstep function takes the whole call.
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(checked, std::vector<std::string>{fmt::format("0x{:08X} kind 3", f)});
    } else {
      EXPECT_TRUE(checked.empty());
      EXPECT_EQ(log, std::vector<std::string>{c.expected});
    }
  }
}

TEST_F(Dispatch, PortsRunWithInterpretingCleared) {
  std::vector<u8> seen;
  const HostFn p = port_with<0>([&](Cpu& c) { seen.push_back(c.interpreting); });
  register_fn(*cpu, kFn, p, return_kind::r3);
  register_fn(*cpu, kFn + 4, p, return_kind::r3);
  // Pinning the second entry sends it down the direct route, so both ways of running a port are
  // covered. Each must clear the flag for the port and set it back to 1 afterwards.
  pin_fn(*cpu, kFn + 4);
  cpu->interpreting = 1;
  dispatch(*cpu, kFn);
  EXPECT_EQ(cpu->interpreting, 1);
  dispatch(*cpu, kFn + 4);
  EXPECT_EQ(cpu->interpreting, 1);
  EXPECT_EQ(seen, (std::vector<u8>{0, 0}));
}

TEST_F(Dispatch, UnregisteredAddressesAreInterpreted) {
  with_interpreter();
  dispatch_noting(guest_fn("sets_mark"));
  EXPECT_EQ(log, std::vector<std::string>{"interpreted"});
}

TEST_F(Dispatch, WithoutAnInterpreterAnUnregisteredCallIsFatal) {
  EXPECT_EQ(fatal_text_of([&] { dispatch(*cpu, 0x80001234); }), "no implementation of 0x80001234");
  set_address_namer(*cpu, [](u32 a) -> std::optional<std::string> {
    if (a == 0x80001234) return "fn_80001234";
    return std::nullopt;
  });
  EXPECT_EQ(fatal_text_of([&] { dispatch(*cpu, 0x80001234); }), "no implementation of fn_80001234");
  // An entry that asks to be interpreted runs its port until there is an
  // interpreter.
  const u32 f = guest_fn("sets_mark");
  register_fn(*cpu, f, telling_port(), return_kind::r3);
  set_fn_mode(*cpu, f, fn_mode::interpret);
  // The mode stays the same between the two calls; only attaching the interpreter changes the
  // route.
  dispatch_noting(f);
  with_interpreter();
  dispatch_noting(f);
  EXPECT_EQ(log, (std::vector<std::string>{"prepared", "interpreted"}));
}

TEST_F(Dispatch, TheLoaderIsAskedOnceForAnAddressWithoutAnEntry) {
  with_interpreter();
  const u32 unloaded = guest_fn("sets_mark");
  const u32 loaded = guest_fn("empty_a");
  int asked = 0;
  const HostFn p = telling_port();
  set_loader(*cpu, [&](Cpu& c, u32 addr) {
    ++asked;
    if (addr == loaded) register_fn(c, addr, p, return_kind::r3);
    // Returns true for both addresses, so dispatch cannot take the result as proof of an entry and
    // has to look again.
    return true;
  });
  // Claims to have loaded but registered nothing: interpreted, no second ask.
  dispatch_noting(unloaded);
  EXPECT_EQ(asked, 1);
  // Registers the port: it runs.
  dispatch_noting(loaded);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"interpreted", "prepared"}));
  // Now it has an entry: the loader is not asked again.
  dispatch_noting(loaded);
  EXPECT_EQ(asked, 2);

  // In strict mode the same address without an entry is fatal.
  cpu->strict = 1;
  // Strict mode still asks the loader first, which raises the count to 3. An answer of true
  // without an entry ends in this message, whereas false ends in a CheckStop.
  EXPECT_EQ(fatal_text_of([&] { dispatch(*cpu, unloaded); }), "called no function");
  EXPECT_EQ(asked, 3);
  set_loader(*cpu, [&](Cpu&, u32) { return false; });
  EXPECT_THROW(dispatch(*cpu, unloaded), CheckStop);
  EXPECT_EQ(log, (std::vector<std::string>{"interpreted", "prepared", "prepared"}));
}

TEST_F(Dispatch, TheOneShotStubAnswersEveryStrictCall) {
  register_fn(*cpu, kFn, telling_port(), return_kind::r3);
  cpu->host->one_shot_stub = OneShotStub{kFn, 0x1234, 2.5};
  cpu->strict = 1;
  for (int i = 0; i < 3; ++i) {
    // Both result registers are reset on each pass, so the values seen afterwards must come from
    // that call. The stub writes r3 and the first half of f1 and leaves the second half at 7.0.
    cpu->regs.gpr[3] = 0;
    cpu->regs.fpr[1] = {0.0, 7.0};
    dispatch(*cpu, kFn);
    EXPECT_EQ(cpu->regs.gpr[3], 0x1234u);
    EXPECT_EQ(cpu->regs.fpr[1].ps0, 2.5);
    EXPECT_EQ(cpu->regs.fpr[1].ps1, 7.0);
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(cpu->host->one_shot_stub.has_value());
  // Outside strict mode the function runs.
  cpu->strict = 0;
  dispatch(*cpu, kFn);
  EXPECT_EQ(log, std::vector<std::string>{"prepared"});
}

// An empty int_args means that no argument count is recorded for the address.
struct StopCase {
  std::optional<u8> int_args;
  std::vector<std::string> args;
};

TEST_F(Dispatch, StrictStopAddressesEndTheRunDescribingTheArguments) {
  const std::string text = "boom";
  // The extra byte copies the terminating zero, which ends the string in guest memory.
  write_bytes(*cpu, 0x80200000, std::span(reinterpret_cast<const u8*>(text.c_str()), text.size() + 1));
  register_fn(*cpu, kFn, telling_port(), return_kind::r3);
  cpu->host->stop_addresses.insert(kFn);
  cpu->regs.gpr[1] = 0x80300000;
  cpu->regs.gpr[3] = 0x80200000;
  cpu->regs.gpr[4] = 0x80300010;  // in [r1, r1 + 0x10000)
  cpu->regs.gpr[5] = 0x80310000;  // just past it
  // With r1 at 0x80300000 the local range ends before 0x80310000, so r5 is read as a string, and
  // the zeroed memory there gives an empty one. Three arguments are listed when no count is known,
  // and also for a count of 9.
  const StopCase cases[] = {
      {std::nullopt, {"\"boom\"", "a local", "\"\""}},
      {0, {}},
      {1, {"\"boom\""}},
      {2, {"\"boom\"", "a local"}},
      {3, {"\"boom\"", "a local", "\"\""}},
      {9, {"\"boom\"", "a local", "\"\""}},
  };
  for (const auto& c : cases) {
    // Counts stay in the map between rows, so the row without one has to come first.
    if (c.int_args) cpu->host->stop_arg_counts[kFn] = StopArgCounts{*c.int_args, 0};
    std::optional<StopAtAddress> stop;
    cpu->strict = 1;
    try {
      dispatch(*cpu, kFn);
    } catch (const StopAtAddress& s) {
      stop = s;
    }
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->addr, kFn);
    EXPECT_EQ(stop->args, c.args);
  }
  EXPECT_TRUE(log.empty());
  // Outside strict mode a stop address is an ordinary call.
  cpu->strict = 0;
  dispatch(*cpu, kFn);
  EXPECT_EQ(log, std::vector<std::string>{"prepared"});
}

TEST_F(Dispatch, StopReportsTakeTheStackRangeFromTheProvider) {
  cpu->host->stop_addresses.insert(kFn);
  cpu->strict = 1;
  // r1 + 0x10000 would wrap to 0xF000 and leave an empty range. With the clamp, 0xFFFFFFFE in r3
  // still counts as a local.
  cpu->regs.gpr[1] = 0xFFFFF000;  // the default range's top is clamped
  cpu->regs.gpr[3] = 0xFFFFFFFE;
  cpu->regs.gpr[4] = 0x80001000;
  cpu->regs.gpr[5] = 0x90000000;
  auto args_of_stop = [&] {
    try {
      dispatch(*cpu, kFn);
    } catch (const StopAtAddress& s) {
      return s.args;
    }
    ADD_FAILURE() << "no stop";
    return std::vector<std::string>{};
  };
  EXPECT_EQ(args_of_stop(), (std::vector<std::string>{"a local", "\"\"", "0x90000000"}));
  // The provider's range replaces the one derived from r1: 0x80001000 becomes the local and r3 is
  // now printed as a number. 0x90000000 is in neither range and is printed in hex both times.
  set_stack_bounds(*cpu, [](Cpu&) { return std::optional(std::pair<u32, u32>{0x80000000, 0x80002000}); });
  EXPECT_EQ(args_of_stop(), (std::vector<std::string>{"0xFFFFFFFE", "a local", "0x90000000"}));
  // Replaces the provider before it, and its empty answer brings back the default range.
  set_stack_bounds(*cpu, [](Cpu&) { return std::optional<std::pair<u32, u32>>{}; });
  EXPECT_EQ(args_of_stop(), (std::vector<std::string>{"a local", "\"\"", "0x90000000"}));
}

TEST_F(Dispatch, StopReportMessage) {
  cpu->host->stop_addresses.insert(kFn);
  cpu->host->stop_arg_counts[kFn] = StopArgCounts{2, 0};
  cpu->strict = 1;
  cpu->regs.gpr[3] = 0x10;
  cpu->regs.gpr[4] = cpu->regs.gpr[1];
  std::string message;
  // The hook receives the message before the exception leaves dispatch. It refers to a local
  // string, so the previous hook must be put back before the test ends.
  const FatalHook previous = set_fatal_hook([&](const VozazInfo& info) { message = info.message; });
  EXPECT_THROW(dispatch(*cpu, kFn), StopAtAddress);
  set_fatal_hook(previous);
  EXPECT_EQ(message, "stopped at 0x80005000 with (0x10, a local)");
}

// Each interpret call takes the next number from epoch_counter as its epoch and restores the
// caller's epoch on return. The outer run gets 1, the run nested inside the port gets 2, and the
// code after the port sees 1 again.
TEST_F(Dispatch, InterpretRunsUnderAFreshEpoch) {
  with_interpreter();
  // Interpreted code calls a port that interprets other guest code.
  register_fn(*cpu, kFn, port_with<1>([this](Cpu& c) { interpret(c, guest_fn("sets_mark")); }),
              return_kind::none);
  const u32 before = guest_fn("before_call");
  const u32 nested = guest_fn("sets_mark");
  const u32 after = guest_fn("after_call");
  for (const u32 word : {before, nested, after}) watch_word(word);
  cpu->regs.gpr[5] = kFn;
  // 77 is a value the counter does not reach here, so finding it afterwards shows that it was
  // restored. The counter itself is not wound back and stays at 2.
  cpu->host->epoch = 77;
  interpret(*cpu, guest_fn("calls_pointer"));
  std::vector<std::pair<u32, u64>> epochs;
  for (const Snapshot& s : snapshots()) {
    epochs.push_back({s.pc, s.epoch});
    EXPECT_EQ(s.interpreting, 1);
  }
  EXPECT_EQ(epochs, (std::vector<std::pair<u32, u64>>{{before, 1}, {nested, 2}, {after, 1}}));
  EXPECT_EQ(cpu->host->epoch, 77u);
  EXPECT_EQ(cpu->interpreting, 0);
  EXPECT_EQ(cpu->host->epoch_counter, 2u);

  // An unwind leaves both as they were inside.
  const u32 fails = guest_fn("fails");
  // The failing run takes epoch 3 and is left by an exception, so the restoring step at the end is
  // not reached.
  EXPECT_EQ(fatal_text_of([&] { interpret(*cpu, fails); }),
            fmt::format("unimplemented instruction 00000000 at 0x{:08X} (0x{:08X})", fails, fails));
  EXPECT_EQ(cpu->host->epoch, 3u);
  EXPECT_EQ(cpu->interpreting, 1);
}

}  // namespace
}  // namespace korv::rt
