/*
 * Tests plain calls to guest functions that are implemented by ports. A call sets LR, scans the
 * callee's guest prologue the first time, makes the LR store that the prologue would make, and
 * runs the port with the depth raised and its address on the running port stack. On return it puts
 * the depth and the interpreting flag back and deals with a jump the port left pending. Later
 * calls can take a shorter direct path, which has to give way as soon as a hook, watch, budget or
 * similar switch needs the general one. The tests share one Cpu each and check its state after
 * normal returns and after fatal errors.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "call_fixture.h"
#include "mem/journal.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/direct_call.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "rt/frame.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

const korv::testing::GuestCode& guest_code_calls_prologues();

namespace korv::rt {

namespace {

constexpr u32 kA = 0x80005000;
constexpr u32 kB = 0x80005100;
constexpr u32 kC = 0x80005200;

// The members are made public because the tables below hold plain functions that take a Calls&,
// and such functions cannot reach protected members.
class Calls : public CallTest {
 public:
  using CallTest::cpu;
  using CallTest::logging_port;
  Hook logging_hook(std::string name) {
    return make_hook([this, name](Cpu&) { log.push_back(name); });
  }

  // A port ("ran") at the guest function `label` of calls_prologues.s, called
  // once: its prologue is scanned, its later calls take the common path.
  u32 called_prologue_port(const char* label) {
    // The call leaves one "ran" in the log, which the counts in the tests below include.
    const auto& code = guest_code_calls_prologues();
    load_guest_code(*cpu, code);
    const u32 addr = code.symbol(label);
    register_fn(*cpu, addr, logging_port<0>("ran"), return_kind::none);
    call_guest(*cpu, addr, 0x80009990);
    return addr;
  }
};

// No budget at all is nullopt, which differs from a budget of 0 calls.
struct BudgetCase {
  std::optional<u64> budget;
  u32 depth;  // calls already in progress
  bool fatal;
};

TEST_F(Calls, BudgetAndDepthLimits) {
  const HostFn p = logging_port<0>("ran");
  register_fn(*cpu, kA, p, return_kind::none);
  // The depth is limited only while a budget is set: with one, a call at depth 3999 still runs and
  // one at 4000 fails. Without one, even 100000 is accepted.
  const BudgetCase cases[] = {
      {std::nullopt, 0, false}, {std::nullopt, 4000, false}, {std::nullopt, 100000, false},
      {1, 0, false},            {0, 0, true},                {5, 3999, false},
      {5, 4000, true},          {5, 4001, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.depth << " " << c.budget.value_or(~0ull));
    cpu->call_budget = c.budget.value_or(kNoCallBudget);
    cpu->call_depth = c.depth;
    log.clear();
    if (c.fatal) {
      EXPECT_EQ(fatal_text_of([&] { enter_call(*cpu, kA); }), "made too many calls");
      EXPECT_TRUE(log.empty());
      // A refused call is not charged to the budget.
      EXPECT_EQ(cpu->call_budget, c.budget.value_or(kNoCallBudget));
    } else {
      enter_call(*cpu, kA);
      EXPECT_EQ(log.size(), 1u);
      if (c.budget) {
        EXPECT_EQ(cpu->call_budget, *c.budget - 1);
      }
    }
    EXPECT_EQ(cpu->call_depth, c.depth);
  }
}

TEST_F(Calls, TheBudgetCountsEveryCall) {
  int depth_seen = 0;
  const HostFn p = port_with<0>([&](Cpu& c) { depth_seen = std::max<int>(depth_seen, c.call_depth); });
  register_fn(*cpu, kA, p, return_kind::none);
  cpu->call_budget = 3;
  for (int i = 0; i < 3; ++i) call_guest(*cpu, kA, 0x80001004);
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, kA, 0x80001004); }), "made too many calls");
  // The calls follow one another, so the budget runs out by their number while the depth stays at
  // 1.
  EXPECT_EQ(depth_seen, 1);
}

TEST_F(Calls, WithoutABudgetTheDepthIsNotLimited) {
  int deepest = 0;
  const HostFn p = port_with<0>([&](Cpu& c) {
    deepest = std::max<int>(deepest, c.call_depth);
    // Nests past 4000, the depth at which a call under a budget fails.
    if (c.call_depth < 5000) call_guest(c, kA, kA + 8);
  });
  register_fn(*cpu, kA, p, return_kind::none);
  call_guest(*cpu, kA, 0x80001004);
  EXPECT_EQ(deepest, 5000);
  EXPECT_EQ(cpu->call_depth, 0u);
  EXPECT_TRUE(cpu->fn_stack.empty());
}

struct PrologueCase {
  const char* label;
  bool stores_lr;
};

TEST_F(Calls, ThePrologueScanFindsTheLrStoreIntoTheCallersFrame) {
  const auto& code = guest_code_calls_prologues();
  load_guest_code(*cpu, code);
  const PrologueCase cases[] = {
      {"lr_before_frame", true},   {"lr_after_frame", true}, {"lr_into_own_frame", false},
      {"branch_first", false},     {"store_before_mflr", true}, {"no_decision", false},
      {"conditional_branch", false},
  };
  const HostFn p = logging_port<0>("ran");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const u32 addr = code.symbol(c.label);
    register_fn(*cpu, addr, p, return_kind::none);
    // The cases share one stack word, so the store of the case before must be cleared.
    write32(*cpu, kStackTop + 4, 0);
    call_guest(*cpu, addr, 0x80009990);
    EXPECT_EQ(read32(*cpu, kStackTop + 4), c.stores_lr ? 0x80009990u : 0u);
    // The decision is kept in the flags of the function's first word. The scanned bit is set also
    // when no store was found, so that the search is not repeated.
    const u8 flag = *word_flag(*cpu, addr);
    EXPECT_TRUE(flag & kWordPrologueScanned);
    EXPECT_EQ((flag & kWordPrologueStoresLr) != 0, c.stores_lr);
  }
}

TEST_F(Calls, ThePrologueIsScannedOnce) {
  const u32 addr = called_prologue_port("lr_before_frame");
  // Code that changes later does not change the decision.
  write32(*cpu, addr, 0x4E800020);  // blr
  // The first word is a blr now, so a new scan would find no LR store. The store below shows that
  // the kept decision was used.
  call_guest(*cpu, addr, 0x80009994);
  EXPECT_EQ(read32(*cpu, kStackTop + 4), 0x80009994u);
}

// What a port's later calls must notice once its first call has scanned its
// prologue: each case changes the callee between two calls.
struct CalleeChange {
  const char* label;
  // A plain function pointer, so the lambdas capture nothing and reach the fixture through the
  // parameter.
  void (*change)(Calls& test, u32 addr);
  std::vector<std::string> second_call;  // what the second call ran
};

TEST_F(Calls, LaterCallsFollowChangesToTheCallee) {
  const CalleeChange cases[] = {
      {"a hook", [](Calls& t, u32 a) { add_hook(*t.cpu, a, t.logging_hook("hook")); }, {"hook", "port"}},
      {"another port",
       [](Calls& t, u32 a) { register_fn(*t.cpu, a, t.logging_port<1>("new"), return_kind::none); },
       {"new"}},
      {"an override", [](Calls& t, u32 a) { override_fn(*t.cpu, a, t.logging_port<1>("new")); }, {"new"}},
      {"a pin", [](Calls& t, u32 a) { pin_fn(*t.cpu, a); }, {"pinned"}},
  };
  u32 addr = 0x80006000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a fresh address, so that the hook, override or pin of one case does not
    // affect the next.
    addr += 0x100;
    // A pinned port runs without an entry on the running port stack, which is how the body tells
    // the two apart.
    register_fn(*cpu, addr, port_with<0>([this](Cpu& run) { log.push_back(run.fn_stack.empty() ? "pinned" : "port"); }),
                return_kind::none);
    log.clear();
    call_guest(*cpu, addr, 0x80009990);
    EXPECT_EQ(log, std::vector<std::string>{"port"});
    c.change(*this, addr);
    log.clear();
    call_guest(*cpu, addr, 0x80009990);
    EXPECT_EQ(log, c.second_call);
  }
  // The port was called before, so this also shows that a later call notices the missing one.
  unregister_fn(*cpu, addr);
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, addr, 0x80009990); }),
            fmt::format("no implementation of 0x{:08X}", addr));
}

// The LR store a plain call makes for its callee's prologue is a guest store
// like any other: journaled, logged, watched.
TEST_F(Calls, ThePrologueLrStoreHasTheEffectsOfAStore) {
  const u32 addr = called_prologue_port("lr_before_frame");
  const u32 slot = kStackTop + 4;

  // Gives the rollback a known value to return to.
  write32(*cpu, slot, 0);
  mem::begin_journal(cpu->memory);
  call_guest(*cpu, addr, 0x80009994);
  const mem::Journal journal = mem::end_journal(cpu->memory);
  EXPECT_EQ(read32(*cpu, slot), 0x80009994u);
  mem::rollback_journal(cpu->memory, journal);
  EXPECT_EQ(read32(*cpu, slot), 0u);

  mem::begin_write_log(cpu->memory);
  call_guest(*cpu, addr, 0x80009998);
  const mem::WriteLog writes = mem::end_write_log(cpu->memory);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].addr, slot);
  // The bytes are in guest order, high byte first.
  EXPECT_EQ(writes[0].data, (std::vector<u8>{0x80, 0x00, 0x99, 0x98}));

  std::vector<std::pair<u32, u32>> watched;
  set_write_watch(*cpu, slot, 4,
                  std::make_shared<RangeCallback>([&](Cpu&, u32 a, u32 n) { watched.emplace_back(a, n); }));
  call_guest(*cpu, addr, 0x8000999C);
  // Removes the watch, so that the calls below are not reported to it.
  set_write_watch(*cpu, 0, 0, nullptr);
  EXPECT_EQ(watched, (std::vector<std::pair<u32, u32>>{{slot, 4}}));

  // The memory watch counts the word as written: interpreted code reading it
  // is not reported, as it is for the word below.
  std::vector<u32> unwritten;
  set_unwritten_read_handler(*cpu, [&](Cpu&, u32 a, u32) { unwritten.push_back(a); });
  // Covers two words, at kStackTop and kStackTop + 4. The call below writes only the second.
  set_shadow_range(*cpu, kStackTop, kStackTop + 8);
  call_guest(*cpu, addr, 0x800099A0);
  // Reads are reported only when they come from interpreted code, so the flag is set by hand for
  // the two reads.
  cpu->interpreting = 1;
  read32(*cpu, slot);
  read32(*cpu, kStackTop);
  cpu->interpreting = 0;
  drop_shadow_range(*cpu);
  EXPECT_EQ(unwritten, std::vector<u32>{kStackTop});
  // The call that scanned the prologue and the four above.
  EXPECT_EQ(log.size(), 5u);
}

// Where r1 + 4 is no word of the cached view of RAM the store goes wherever
// a store there goes: into the locked cache, or nowhere, which is fatal
// before the port runs.
TEST_F(Calls, ThePrologueLrStoreOutsideCachedRam) {
  const u32 addr = called_prologue_port("lr_before_frame");
  cpu->regs.gpr[1] = 0xE0000100;
  call_guest(*cpu, addr, 0x80009994);
  EXPECT_EQ(read32(*cpu, 0xE0000104), 0x80009994u);
  // r1 is the last word of RAM, so the store at r1 + 4 falls just past the end.
  cpu->regs.gpr[1] = 0x817FFFFC;
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, addr, 0x80009998); }), "unmapped write of 4 bytes at 0x81800000");
  // The first scanning call and the call with the locked cache stack; the failed call did not
  // reach the port.
  EXPECT_EQ(log, (std::vector<std::string>{"ran", "ran"}));
  EXPECT_EQ(cpu->call_depth, 0u);
  EXPECT_TRUE(cpu->fn_stack.empty());
}

TEST_F(Calls, APortRunsWithInterpretingClearAndItsCallerGetsItsValueBack) {
  std::vector<u8> seen;
  register_fn(*cpu, kA, port_with<0>([&](Cpu& c) {
    seen.push_back(c.interpreting);
    // Left set, as an unwind out of an interpretation leaves it
    // when code inside the port catches the unwind.
    c.interpreting = 1;
  }),
              return_kind::none);
  for (const u8 caller : {0, 1, 0, 1}) {
    cpu->interpreting = caller;
    call_guest(*cpu, kA, 0x80001004);
    // The caller's own value is put back, whatever the port left there, rather than simply
    // cleared.
    EXPECT_EQ(cpu->interpreting, caller);
  }
  EXPECT_EQ(seen, (std::vector<u8>{0, 0, 0, 0}));
}

TEST_F(Calls, AReturnDoesNotPopARunningPortStackAlreadyEmptied) {
  // Removes the port's own entry and those of its callers, so the returns find a stack shorter
  // than they left it and must not pop again.
  register_fn(*cpu, kA, port_with<0>([](Cpu& c) { truncate_fn_stack(c, 0); }), return_kind::none);
  register_fn(*cpu, kB, port_with<1>([](Cpu& c) { call_guest(c, kA, kB + 8); }), return_kind::none);
  // The second round repeats this for calls whose prologues are already scanned.
  for (int i = 0; i < 2; ++i) {
    call_guest(*cpu, kB, 0x80001004);
    EXPECT_TRUE(cpu->fn_stack.empty());
  }
  // An entry from before the call is not brought back either.
  cpu->fn_stack = {kC};
  call_guest(*cpu, kA, 0x80001004);
  EXPECT_TRUE(cpu->fn_stack.empty());
}

TEST_F(Calls, TheScanStopsAtTheEndOfMainRam) {
  // mflr r0 in the last word of RAM; the scan reads nothing beyond.
  const u32 addr = 0x817FFFFC;
  write32(*cpu, addr, 0x7C0802A6);
  register_fn(*cpu, addr, logging_port<0>("ran"), return_kind::none);
  cpu->regs.gpr[1] = kStackTop;
  call_guest(*cpu, addr, 0x80009990);
  // A read of the next word, at 0x81800000, would be fatal and the port would not have run.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Calls, PortsOutsideMainRamSkipHooksAndTheScan) {
  register_fn(*cpu, 0xE0000000, logging_port<0>("ran"), return_kind::none);
  call_guest(*cpu, 0xE0000000, 0x80009990);
  EXPECT_EQ(log.size(), 1u);
  // No LR store was made, since the function's prologue was not scanned.
  EXPECT_EQ(read32(*cpu, kStackTop + 4), 0u);
}

TEST_F(Calls, TheRunningPortStack) {
  std::vector<std::vector<u32>> seen;
  register_fn(*cpu, kA, port_with<0>([&](Cpu& c) {
                seen.push_back(fn_stack(c));
                call_guest(c, kB, kA + 8);
                seen.push_back(fn_stack(c));
              }),
              return_kind::none);
  register_fn(*cpu, kB, port_with<1>([&](Cpu& c) { seen.push_back(fn_stack(c)); }), return_kind::none);
  call_guest(*cpu, kA, 0x80001004);
  EXPECT_EQ(seen, (std::vector<std::vector<u32>>{{kA}, {kA, kB}, {kA}}));
  EXPECT_EQ(fn_stack_depth(*cpu), 0u);
  cpu->fn_stack = {1, 2, 3};
  // Truncating to a depth greater than the present one changes nothing.
  truncate_fn_stack(*cpu, 5);
  EXPECT_EQ(fn_stack_depth(*cpu), 3u);
  truncate_fn_stack(*cpu, 1);
  EXPECT_EQ(fn_stack(*cpu), std::vector<u32>{1});
}

TEST_F(Calls, AFatalErrorTwoPortsDeepRestoresR1AndDepthButKeepsTheRunningPortStack) {
  // Each port holds its frame in a local object, so an unwind through the port restores r1 as a
  // return does.
  register_fn(*cpu, kA, port_with<0>([](Cpu& c) {
                Frame frame = frame_enter(c, 32);
                call_guest(c, kB, kA + 0x10);
              }),
              return_kind::none);
  register_fn(*cpu, kB, port_with<1>([](Cpu& c) {
                Frame frame = frame_enter(c, 64);
                c.regs.gpr[1] -= 0x100;  // a port may move r1 itself; the frame puts it back
                call_guest(c, kC, kB + 0x20);
              }),
              return_kind::none);
  register_fn(*cpu, kC, port_with<2>([](Cpu& c) {
                Frame frame = frame_enter(c, 16);
                vozaz("deep failure");
              }),
              return_kind::none);
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, kA, 0x80001004); }), "deep failure");
  EXPECT_EQ(cpu->regs.gpr[1], kStackTop);
  EXPECT_EQ(cpu->call_depth, 0u);
  // Left for the fatal report (and for a catcher to truncate).
  EXPECT_EQ(fn_stack(*cpu), (std::vector<u32>{kA, kB, kC}));
  // The frame's back chain word stays in memory: unwinding restores r1 but does not undo writes.
  EXPECT_EQ(read32(*cpu, kStackTop - 32), kStackTop);
}

TEST_F(Calls, TailCallsPassTheCallersReturnAddressOn) {
  std::vector<u32> lrs;
  register_fn(*cpu, kA, port_with<0>([](Cpu& c) { tail_call_guest(c, kB); }), return_kind::none);
  register_fn(*cpu, kB, port_with<1>([&](Cpu& c) { lrs.push_back(c.regs.lr); }), return_kind::none);
  call_guest(*cpu, kA, 0x80001004);
  // The second port sees the address given to the first, because a tail call leaves LR alone.
  EXPECT_EQ(lrs, std::vector<u32>{0x80001004});
}

TEST_F(Calls, JumpsPastAPort) {
  std::vector<u32> lrs;
  // r3 chooses the target, so one port serves all the cases here.
  register_fn(*cpu, kA, port_with<0>([](Cpu& c) { jump_guest(c, c.regs.gpr[3]); }), return_kind::none);
  register_fn(*cpu, kB, port_with<1>([&](Cpu& c) { lrs.push_back(c.regs.lr); }), return_kind::none);
  // To a function start: a tail call.
  cpu->regs.gpr[3] = kB;
  call_guest(*cpu, kA, 0x80001004);
  EXPECT_EQ(lrs, std::vector<u32>{0x80001004});
  EXPECT_EQ(cpu->pending_jump, 0u);

  // Elsewhere: the port returns with the jump pending and its caller reports it.
  cpu->regs.gpr[3] = 0x80001234;
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, kA, 0x80001004); }),
            "0x80005000 jumped to 0x80001234 past a port");
  EXPECT_EQ(cpu->pending_jump, 0u);
  EXPECT_EQ(cpu->call_depth, 0u);
  // With a namer set, the message uses names where there is one; addresses without a name stay in
  // hex.
  set_address_namer(*cpu, [](u32 a) -> std::optional<std::string> {
    if (a == kA) return "fn_a";
    if (a == 0x80001234) return "fn_b+0x4";
    return std::nullopt;
  });
  EXPECT_EQ(fatal_text_of([&] { tail_call_guest(*cpu, kA); }), "fn_a jumped to fn_b+0x4 past a port");

  // A resumable call hands the jump back.
  const ResumePoint jumped = call_guest_resumable(*cpu, kA, 0x80001004);
  EXPECT_EQ(jumped.jumped, 1u);
  EXPECT_EQ(jumped.resume, 0x80001234u);
  EXPECT_EQ(cpu->pending_jump, 0u);
  // A jump to a function start has already run as a tail call inside the port, so nothing is left
  // for the caller to resume.
  cpu->regs.gpr[3] = kB;
  EXPECT_EQ(call_guest_resumable(*cpu, kA, 0x80001004).jumped, 0u);
}

TEST_F(Calls, AJumpLeftByInterpretedCodeIsReportedByThePortThatCalledIt) {
  with_interpreter();
  const u32 f = guest_fn("returns_past");
  // The function was to return to 0x80001004 but left for 0x8000100C, eight bytes further. The
  // interpreter leaves that jump pending for the caller, as a port does.
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, f, 0x80001004); }),
            fmt::format("0x{:08X} jumped to 0x8000100C past a port", f));
  EXPECT_EQ(cpu->pending_jump, 0u);
  const ResumePoint jumped = call_guest_resumable(*cpu, f, 0x80001004);
  EXPECT_EQ(jumped.jumped, 1u);
  EXPECT_EQ(jumped.resume, 0x8000100Cu);
  EXPECT_EQ(cpu->pending_jump, 0u);
  // An interpreted function that returns normally reports no jump.
  EXPECT_EQ(call_guest_resumable(*cpu, guest_fn("sets_mark"), 0x80001004).jumped, 0u);
  EXPECT_EQ(cpu->call_depth, 0u);
}

// The direct path of a call tests its switches, the budget and the calls of
// unknown return address in one word: each of them alone sends the call to
// the general path before any effect, from a port (interpreting clear) and
// from the interpreter (set).
TEST_F(Calls, EachSwitchAloneSendsTheCallOffTheDirectPath) {
  const u32 addr = called_prologue_port("lr_before_frame");
  struct SwitchCase {
    const char* name;
    void (*turn_on)(Cpu& cpu);
  };
  // The first case must stay first, as the loop takes it for the only one that goes direct. A
  // watch length of 2^24 has all its low 24 bits clear, and a budget one short of none differs
  // from no budget by a single call, so a test that drops part of either value would miss it.
  const SwitchCase cases[] = {
      {"nothing", [](Cpu&) {}},
      {"a write watch", [](Cpu& c) { c.write_watch_len = 4; }},
      {"a write watch of 2^24 bytes", [](Cpu& c) { c.write_watch_len = 1u << 24; }},
      {"the memory watch", [](Cpu& c) { c.watch_on = 1; }},
      {"strict mode", [](Cpu& c) { c.strict = 1; }},
      {"the call trace", [](Cpu& c) { c.call_recording = 1; }},
      {"a budget", [](Cpu& c) { c.call_budget = 7; }},
      {"a budget of no calls", [](Cpu& c) { c.call_budget = 0; }},
      {"a budget one short of none", [](Cpu& c) { c.call_budget = kNoCallBudget - 1; }},
      {"an unknown return address",
       [](Cpu& c) {
         c.call_stack.push_back({0x80001000, 0x80300000});
       }},
  };
  for (const u8 interpreting : {0, 1}) {
    for (const SwitchCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (interpreting ? " from the interpreter" : " from a port"));
      const bool direct = &c == &cases[0];
      cpu->interpreting = interpreting;
      c.turn_on(*cpu);
      log.clear();
      write32(*cpu, kStackTop + 4, 0);
      cpu->regs.lr = 0x80009990;
      // The template argument is the interpreting value that the path is made for, and it must
      // match the Cpu's.
      const bool taken = interpreting ? enter_direct_port<1>(*cpu, addr) : enter_direct_port<0>(*cpu, addr);
      EXPECT_EQ(taken, direct);
      EXPECT_EQ(log, direct ? std::vector<std::string>{"ran"} : std::vector<std::string>{});
      // A refused call must leave no trace, because the general path then makes the whole call
      // from the start.
      EXPECT_TRUE(cpu->fn_stack.empty());
      EXPECT_EQ(cpu->call_depth, 0u);
      EXPECT_EQ(cpu->interpreting, interpreting);
      // The switches go off before the stack word is read back, so that the read itself does not
      // run under a watch or in strict mode.
      cpu->write_watch_len = 0;
      cpu->watch_on = 0;
      cpu->strict = 0;
      cpu->call_recording = 0;
      cpu->call_budget = kNoCallBudget;
      cpu->call_stack.clear();
      EXPECT_EQ(read32(*cpu, kStackTop + 4), direct ? 0x80009990u : 0u);
    }
    // The other mode's interpreting value is a switch too.
    cpu->interpreting = interpreting ^ 1;
    log.clear();
    // The flag no longer matches the template argument, so both forms must refuse although every
    // other switch is off.
    EXPECT_FALSE(interpreting ? enter_direct_port<1>(*cpu, addr) : enter_direct_port<0>(*cpu, addr));
    EXPECT_TRUE(log.empty());
  }
}

// The budget is a count that reads back as it was set, however it is kept.
TEST_F(Calls, TheBudgetReadsBackAsSet) {
  for (const u64 calls : {u64(0), u64(1), u64(4000), kNoCallBudget - 1, kNoCallBudget}) {
    SCOPED_TRACE(calls);
    CallBudget budget = calls;
    EXPECT_EQ(u64(budget), calls);
    // The complement is zero only without a budget, so one test against zero can cover the budget
    // along with the other switches.
    EXPECT_EQ(budget.complement() == 0, calls == kNoCallBudget);
    // A budget of 0 has no call left to take off.
    if (calls != 0) {
      --budget;
      EXPECT_EQ(u64(budget), calls - 1);
    }
  }
  // A budget that was not set means no limit, not zero calls.
  EXPECT_EQ(u64(CallBudget{}), kNoCallBudget);
}

// A port's frame tests the memory watch, the two stack checks and the frame
// observer in one word, and no other switch.
TEST_F(Calls, AFrameTestsTheMemoryWatchTheStackChecksAndTheFrameObserverOnly) {
  EXPECT_EQ(frame_check_bits(*cpu), 0u);
  // Each check is turned on alone, so that none can hide behind another.
  for (u8 Cpu::*check : {&Cpu::watch_on, &Cpu::saved_checks, &Cpu::zero_fill, &Cpu::frame_watch}) {
    cpu.get()->*check = 1;
    EXPECT_NE(frame_check_bits(*cpu), 0u);
    cpu.get()->*check = 0;
  }
  // If one of these counted too, frames would take the checking path with nothing to check.
  for (u8 Cpu::*other : {&Cpu::strict, &Cpu::call_recording, &Cpu::interpreting, &Cpu::saved_insn, &Cpu::in_check}) {
    cpu.get()->*other = 1;
    EXPECT_EQ(frame_check_bits(*cpu), 0u);
    cpu.get()->*other = 0;
  }
}

TEST_F(Calls, UnsetRegisterReadsAreFatalOnlyInStrictMode) {
  // Outside strict mode the check simply returns.
  check_unset_register(*cpu);
  cpu->strict = 1;
  EXPECT_EQ(fatal_text_of([&] { check_unset_register(*cpu); }), "read a register no one set");
}

}  // namespace
}  // namespace korv::rt
