// Return addresses found from the k-th bl in the caller's guest code.
#include <gtest/gtest.h>

#include "game/call_site.h"
#include "rt/bytes.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

// Checks lookups that scan a function's guest code and give the return address, callee or tail
// branch found there. machine() gives each test a new Cpu holding one small guest program: a
// caller, two callees and a dispatcher, with code ranges known for the caller and the dispatcher
// alone. The tests compare each lookup with offsets in that layout, or match the fatal text when a
// lookup finds nothing.
const korv::testing::GuestCode& guest_code_call_sites();

namespace korv::game::call_site_test {
namespace {

// Bases fixed at build time, so that the template arguments are constants.
constexpr u32 kCaller = 0x80004000;
// These offsets repeat the layout of the guest code, at four bytes an instruction. machine()
// checks them against the symbols, so a change to that code must be matched here.
constexpr u32 kTarget = kCaller + 24;
constexpr u32 kOther = kCaller + 28;
constexpr u32 kDispatcher = kCaller + 32;

std::unique_ptr<rt::Cpu> machine() {
  const korv::testing::GuestCode& code = guest_code_call_sites();
  EXPECT_EQ(code.symbol("caller"), kCaller);
  EXPECT_EQ(code.symbol("target"), kTarget);
  auto cpu = rt::new_cpu();
  rt::write_bytes(*cpu, code.base, code.bytes);
  EXPECT_EQ(code.symbol("dispatcher"), kDispatcher);
  const u32 end = code.symbol("caller_end");
  const u32 dispatcher_end = code.symbol("dispatcher_end");
  // The lambda takes the ends by value because it outlives this function's locals. kTarget gets no
  // range, which the no-code-range case below relies on.
  rt::set_return_resolver(*cpu, [end, dispatcher_end](u32 function) -> std::optional<std::pair<u32, u32>> {
    if (function == kCaller) return std::pair{kCaller, end};
    if (function == kDispatcher) return std::pair{kDispatcher, dispatcher_end};
    return std::nullopt;
  });
  return cpu;
}

TEST(CallSite, TheKthBlToTheTargetGivesItsReturnAddress) {
  auto cpu = machine();
  // The bl instructions to kTarget stand at +4 and +16 and the one to kOther at +12; each returns
  // four bytes past itself, hence +8, +20 and +16.
  EXPECT_EQ((return_after_bl<kCaller, kTarget, 0>(*cpu)), kCaller + 8);
  EXPECT_EQ((return_after_bl<kCaller, kTarget, 1>(*cpu)), kCaller + 20);
  EXPECT_EQ((return_after_bl<kCaller, kOther, 0>(*cpu)), kCaller + 16);
}

TEST(CallSite, TheAddressIsKeptPerCpu) {
  auto cpu = machine();
  EXPECT_EQ((return_after_bl<kCaller, kOther, 0>(*cpu)), kCaller + 16);
  // The site keeps what it found for this Cpu, even once the code changes.
  rt::write32(*cpu, kCaller + 12, 0x60000000);
  EXPECT_EQ((return_after_bl<kCaller, kOther, 0>(*cpu)), kCaller + 16);
  // Another Cpu looks again, in its own code.
  auto other = machine();
  // 0x60000000 is a PowerPC nop, put over the only bl to kOther, so a fresh search counts 0.
  rt::write32(*other, kCaller + 12, 0x60000000);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { return_after_bl<kCaller, kOther, 0>(*other); }),
            "0x80004000: its guest code holds 0 calls to 0x8000401C, not 1");
}

TEST(CallSite, TooFewCallsAndNoCodeRangeStop) {
  auto cpu = machine();
  EXPECT_EQ(korv::testing::fatal_text_of([&] { return_after_bl<kCaller, kTarget, 2>(*cpu); }),
            "0x80004000: its guest code holds 2 calls to 0x80004018, not 3");
  EXPECT_EQ(korv::testing::fatal_text_of([&] { return_after_bl<kTarget, kOther, 0>(*cpu); }),
            "0x80004018: no code range to find its call to 0x8000401C");
}

TEST(CallSite, OrLastTakesTheLastCallWhenTheCodeHoldsFewer) {
  auto cpu = machine();
  EXPECT_EQ((return_after_bl_or_last<kCaller, kTarget, 1>(*cpu)), kCaller + 20);
  EXPECT_EQ((return_after_bl_or_last<kCaller, kTarget, 5>(*cpu)), kCaller + 20);
  EXPECT_EQ((return_after_bl_or_last<kCaller, kOther, 3>(*cpu)), kCaller + 16);
  // Falling back to the last call needs at least one: k = 5 above settles for the bl at +16, but
  // the caller holds no call to itself.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { return_after_bl_or_last<kCaller, kCaller, 0>(*cpu); }),
            "0x80004000: its guest code holds 0 calls to 0x80004000, not 1");
}

TEST(CallSite, CallsThroughPointersAndBranchTargets) {
  auto cpu = machine();
  EXPECT_EQ((return_after_indirect_call<kDispatcher, 0>(*cpu)), kDispatcher + 12);
  EXPECT_EQ((return_after_indirect_call<kDispatcher, 1>(*cpu)), kDispatcher + 16);
  EXPECT_EQ((return_after_indirect_call<kDispatcher, 4>(*cpu)), kDispatcher + 16);
  EXPECT_EQ(tail_branch_target<kDispatcher>(*cpu), kTarget);
  // The dispatcher's bl at +0 leads to kOther, so an empty port is registered there for it to run;
  // lr is then left at +4.
  rt::register_fn(*cpu, kOther, rt::empty_port, rt::return_kind::none);
  call_guest_before<kDispatcher, kTarget>(*cpu);
  EXPECT_EQ(cpu->regs.lr, kDispatcher + 4);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { return_after_indirect_call<kCaller, 0>(*cpu); }),
            "0x80004000: its guest code holds no call through a pointer");
  EXPECT_EQ(korv::testing::fatal_text_of([&] { tail_branch_target<kCaller>(*cpu); }),
            "0x80004000: its guest code holds no tail branch");
}

TEST(CallSite, TheFirstCallOutsideTheKnownCalleesIsFound) {
  auto cpu = machine();
  // Known callees are passed over: the bl to kTarget at +4 is skipped and the one at +12 is taken.
  EXPECT_EQ((callee_outside<kCaller, kTarget>(*cpu)), kOther);
  EXPECT_EQ((callee_outside<kDispatcher>(*cpu)), kOther);
  EXPECT_EQ((callee_outside<kDispatcher, kOther>(*cpu)), kTarget);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { callee_outside<kCaller, kTarget, kOther>(*cpu); }),
            "0x80004000: its guest code holds no call outside its known callees");
}

}  // namespace
}  // namespace korv::game::call_site_test
