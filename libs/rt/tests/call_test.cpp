#include <gtest/gtest.h>

#include <fmt/format.h>

#include "call_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "rt/frame.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

const korv::testing::GuestCode& guest_code_calls_prologues();

namespace korv::rt {

namespace {

constexpr u32 kA = 0x80005000;
constexpr u32 kB = 0x80005100;
constexpr u32 kC = 0x80005200;

class Calls : public CallTest {};

struct BudgetCase {
  std::optional<u64> budget;
  u32 depth;  // calls already in progress
  bool fatal;
};

TEST_F(Calls, BudgetAndDepthLimits) {
  const HostFn p = logging_port<0>("ran");
  register_fn(*cpu, kA, p, return_kind::none);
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
  EXPECT_EQ(depth_seen, 1);
}

TEST_F(Calls, WithoutABudgetTheDepthIsNotLimited) {
  int deepest = 0;
  const HostFn p = port_with<0>([&](Cpu& c) {
    deepest = std::max<int>(deepest, c.call_depth);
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
    write32(*cpu, kStackTop + 4, 0);
    call_guest(*cpu, addr, 0x80009990);
    EXPECT_EQ(read32(*cpu, kStackTop + 4), c.stores_lr ? 0x80009990u : 0u);
    const u8 flag = *word_flag(*cpu, addr);
    EXPECT_TRUE(flag & kWordPrologueScanned);
    EXPECT_EQ((flag & kWordPrologueStoresLr) != 0, c.stores_lr);
  }
}

TEST_F(Calls, ThePrologueIsScannedOnce) {
  const auto& code = guest_code_calls_prologues();
  load_guest_code(*cpu, code);
  const u32 addr = code.symbol("lr_before_frame");
  register_fn(*cpu, addr, logging_port<0>("ran"), return_kind::none);
  call_guest(*cpu, addr, 0x80009990);
  // Code that changes later does not change the decision.
  write32(*cpu, addr, 0x4E800020);  // blr
  call_guest(*cpu, addr, 0x80009994);
  EXPECT_EQ(read32(*cpu, kStackTop + 4), 0x80009994u);
}

TEST_F(Calls, TheScanStopsAtTheEndOfMainRam) {
  // mflr r0 in the last word of RAM; the scan reads nothing beyond.
  const u32 addr = 0x817FFFFC;
  write32(*cpu, addr, 0x7C0802A6);
  register_fn(*cpu, addr, logging_port<0>("ran"), return_kind::none);
  cpu->regs.gpr[1] = kStackTop;
  call_guest(*cpu, addr, 0x80009990);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Calls, PortsOutsideMainRamSkipHooksAndTheScan) {
  register_fn(*cpu, 0xE0000000, logging_port<0>("ran"), return_kind::none);
  call_guest(*cpu, 0xE0000000, 0x80009990);
  EXPECT_EQ(log.size(), 1u);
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
  truncate_fn_stack(*cpu, 5);
  EXPECT_EQ(fn_stack_depth(*cpu), 3u);
  truncate_fn_stack(*cpu, 1);
  EXPECT_EQ(fn_stack(*cpu), std::vector<u32>{1});
}

TEST_F(Calls, AFatalErrorTwoPortsDeepRestoresR1AndDepthButKeepsTheRunningPortStack) {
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
  EXPECT_EQ(read32(*cpu, kStackTop - 32), kStackTop);
}

TEST_F(Calls, TailCallsPassTheCallersReturnAddressOn) {
  std::vector<u32> lrs;
  register_fn(*cpu, kA, port_with<0>([](Cpu& c) { tail_call_guest(c, kB); }), return_kind::none);
  register_fn(*cpu, kB, port_with<1>([&](Cpu& c) { lrs.push_back(c.regs.lr); }), return_kind::none);
  call_guest(*cpu, kA, 0x80001004);
  EXPECT_EQ(lrs, std::vector<u32>{0x80001004});
}

TEST_F(Calls, JumpsPastAPort) {
  std::vector<u32> lrs;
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
  cpu->regs.gpr[3] = kB;
  EXPECT_EQ(call_guest_resumable(*cpu, kA, 0x80001004).jumped, 0u);
}

TEST_F(Calls, AJumpLeftByInterpretedCodeIsReportedByThePortThatCalledIt) {
  with_interpreter();
  const u32 f = guest_fn("returns_past");
  EXPECT_EQ(fatal_text_of([&] { call_guest(*cpu, f, 0x80001004); }),
            fmt::format("0x{:08X} jumped to 0x8000100C past a port", f));
  EXPECT_EQ(cpu->pending_jump, 0u);
  const ResumePoint jumped = call_guest_resumable(*cpu, f, 0x80001004);
  EXPECT_EQ(jumped.jumped, 1u);
  EXPECT_EQ(jumped.resume, 0x8000100Cu);
  EXPECT_EQ(cpu->pending_jump, 0u);
  EXPECT_EQ(call_guest_resumable(*cpu, guest_fn("sets_mark"), 0x80001004).jumped, 0u);
  EXPECT_EQ(cpu->call_depth, 0u);
}

TEST_F(Calls, UnsetRegisterReadsAreFatalOnlyInStrictMode) {
  check_unset_register(*cpu);
  cpu->strict = 1;
  EXPECT_EQ(fatal_text_of([&] { check_unset_register(*cpu); }), "read a register no one set");
}

}  // namespace
}  // namespace korv::rt
