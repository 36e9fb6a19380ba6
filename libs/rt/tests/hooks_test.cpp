/*
 * Tests hooks, host callbacks that run before the port at a guest address, and the gates that can
 * hold them back. Most tests install a hook at kFn, go through call_guest and compare the shared
 * log, where hook and port each leave their name in order. They also fix when hooks are passed
 * over, and what happens when a hook removes itself or throws.
 */
#include <gtest/gtest.h>

#include "call_fixture.h"
#include "rt/call.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"

namespace korv::rt {
namespace {

constexpr u32 kFn = 0x80005000;

// A gate that returns true holds the hook back; the port still runs.
bool skip_gate(Cpu&, u32) { return true; }
bool pass_gate(Cpu&, u32) { return false; }

class Hooks : public CallTest {
 protected:
  Hooks() { register_fn(*cpu, kFn, logging_port<0>("port"), return_kind::none); }
  // The suffix shows in the log whether interpreting was set while the hook ran.
  Hook logging_hook(std::string name) {
    return make_hook([this, name](Cpu& c) { log.push_back(name + (c.interpreting ? " interpreting" : "")); });
  }
};

TEST_F(Hooks, AHookRunsBeforeThePort) {
  add_hook(*cpu, kFn, logging_hook("hook"));
  EXPECT_TRUE(*word_flag(*cpu, kFn) & kWordHasHooks);
  // The hook's log entry has no suffix, so it ran with interpreting cleared; after the call the 1
  // is back.
  cpu->interpreting = 1;
  call_guest(*cpu, kFn, 0x80001004);
  EXPECT_EQ(cpu->interpreting, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"hook", "port"}));
}

TEST_F(Hooks, GatesDecideEachTime) {
  add_gated_hook(*cpu, kFn, skip_gate, logging_hook("hook"));
  call_guest(*cpu, kFn, 0x80001004);
  EXPECT_EQ(log, std::vector<std::string>{"port"});
  // A new hook keeps the gate.
  add_hook(*cpu, kFn, logging_hook("new hook"));
  call_guest(*cpu, kFn, 0x80001004);
  EXPECT_EQ(log, (std::vector<std::string>{"port", "port"}));
  // Replaces both hook and gate: "new hook" never appears in the log, so an address holds one hook
  // at a time.
  add_gated_hook(*cpu, kFn, pass_gate, logging_hook("gated"));
  call_guest(*cpu, kFn, 0x80001004);
  EXPECT_EQ(log, (std::vector<std::string>{"port", "port", "gated", "port"}));
  const HooksAt at = hooks_at(*cpu, kFn);
  EXPECT_EQ(at.gate, &pass_gate);
  ASSERT_TRUE(at.hook);
  (*at.hook)(*cpu);
  EXPECT_EQ(log.back(), "gated");
}

TEST_F(Hooks, AHookMayRemoveItselfOrInstallAnother) {
  add_hook(*cpu, kFn, make_hook([this](Cpu& c) {
             log.push_back("once");
             // The closure still uses its captured this after removing itself, so a running hook
             // has to stay alive until it returns.
             remove_hooks(c, kFn);
             add_hook(c, kFn + 4, make_hook([this](Cpu&) { log.push_back("other"); }));
           }));
  call_guest(*cpu, kFn, 0x80001004);
  call_guest(*cpu, kFn, 0x80001004);
  EXPECT_EQ(log, (std::vector<std::string>{"once", "port", "port"}));
  EXPECT_FALSE(*word_flag(*cpu, kFn) & kWordHasHooks);
  // kFn + 4 has no port registered; run_hooks needs only the hook.
  run_hooks(*cpu, kFn + 4);
  EXPECT_EQ(log.back(), "other");
}

TEST_F(Hooks, RemovingDropsHookAndGate) {
  add_gated_hook(*cpu, kFn, pass_gate, logging_hook("hook"));
  remove_hooks(*cpu, kFn);
  const HooksAt at = hooks_at(*cpu, kFn);
  EXPECT_FALSE(at.hook);
  EXPECT_EQ(at.gate, nullptr);
  // Even with the flag bit set again by hand, nothing is left to run.
  *word_flag(*cpu, kFn) |= kWordHasHooks;
  call_guest(*cpu, kFn, 0x80001004);
  EXPECT_EQ(log, std::vector<std::string>{"port"});
}

TEST_F(Hooks, OnlyTheCallPathOfUnpinnedPortsInMainRamRunsHooks) {
  // Outside main RAM a hook is stored but has no flag bit.
  register_fn(*cpu, 0xE0000100, logging_port<1>("cache port"), return_kind::none);
  add_hook(*cpu, 0xE0000100, logging_hook("cache hook"));
  EXPECT_TRUE(hooks_at(*cpu, 0xE0000100).hook);
  call_guest(*cpu, 0xE0000100, 0x80001004);
  // A pinned entry runs without its hooks.
  add_hook(*cpu, kFn, logging_hook("hook"));
  pin_fn(*cpu, kFn);
  call_guest(*cpu, kFn, 0x80001004);
  // Neither hook name appears: the first address has no flag bit, and the pin shuts out the second
  // hook.
  EXPECT_EQ(log, (std::vector<std::string>{"cache port", "port"}));
}

TEST_F(Hooks, AFailingHookLeavesInterpretingAsItWas) {
  add_hook(*cpu, kFn, make_hook([](Cpu&) { vozaz("hook failed"); }));
  cpu->interpreting = 1;
  EXPECT_THROW(run_hooks(*cpu, kFn), FatalText);
  // A throw does not bring back the 1: interpreting stays at the 0 the hook ran under, unlike
  // after a normal call.
  EXPECT_EQ(cpu->interpreting, 0);
}

}  // namespace
}  // namespace korv::rt
