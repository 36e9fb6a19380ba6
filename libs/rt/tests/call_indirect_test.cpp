/*
 * Tests how a port's call to a guest function finds its return address, and how arguments are laid
 * out for such calls. In the first half a port registered at a caller's address makes the call;
 * the call asks the resolver for the caller's code range, looks there for the matching call site
 * and gives the callee the address after it in LR. Where no site can be chosen, LR stays as it was
 * and the call is noted on the Cpu's call stack while it runs. The second half checks GuestArgs,
 * which keeps the next free registers and the stack words as arguments are added. In both halves a
 * port records what it was given, and the tests compare those records.
 */
#include <gtest/gtest.h>

#include <bit>

#include "call_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/call_adapters.h"
#include "rt/call_indirect.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

const korv::testing::GuestCode& guest_code_calls_callers();

namespace korv::rt {

// Stands outside the unnamed namespace, because the comparison inside std::vector finds it only by
// looking in the namespace of CallStackEntry.
inline bool operator==(const CallStackEntry& a, const CallStackEntry& b) {
  return a.target == b.target && a.sp == b.sp;
}

namespace {

// Callers run in slot 2 and the callees in slots 0 and 1. Setting a slot's body replaces the old
// one for every address registered with that slot, so a caller registered earlier would run the
// newest body.
class CallIndirect : public CallTest {
 protected:
  CallIndirect() : code(guest_code_calls_callers()) {
    load_guest_code(*cpu, code);
    // Answers with the start and end address of the caller's code, or nothing for an unknown
    // caller. It counts each question, so that the tests can tell a new search from a kept answer.
    set_return_resolver(*cpu, [this](u32 caller) -> std::optional<std::pair<u32, u32>> {
      ++resolved;
      for (const char* name :
           {"one_call", "two_calls", "branch_only", "two_pointer_calls", "forward_call", "calls_saving_callee"}) {
        if (caller == code.symbol(name)) return std::pair{caller, code.symbol(std::string(name) + "_end")};
      }
      if (caller == kEmptyRange) return std::pair{kEmptyRange, kEmptyRange};
      return std::nullopt;
    });
    // The callee tells what it was given.
    register_fn(*cpu, code.symbol("callee"), port_with<0>([this](Cpu& c) {
                  seen_lr.push_back(c.regs.lr);
                  // The call stack is copied, because the entry is gone once the call returns.
                  seen_call_stack.emplace_back(c.call_stack.begin(), c.call_stack.end());
                }),
                return_kind::r3);
    register_fn(*cpu, code.symbol("late_callee"), port_with<1>([this](Cpu& c) { seen_lr.push_back(c.regs.lr); }),
                return_kind::r3);
  }

  // Registers a port at `caller` that calls `target` through a pointer.
  void caller_calls(u32 caller, u32 target) {
    // The target is captured by value, since the body runs after this function has returned.
    register_fn(*cpu, caller, port_with<2>([target](Cpu& c) { call_indirect(c, target, GuestArgs{}); }),
                return_kind::none);
  }

  static constexpr u32 kEmptyRange = 0x80020000;
  // The LR each caller is entered with. A callee that sees it was called without a known return
  // address.
  static constexpr u32 kOldLr = 0x80001004;
  const testing::GuestCode& code;
  int resolved = 0;
  std::vector<u32> seen_lr;
  std::vector<std::vector<CallStackEntry>> seen_call_stack;
};

TEST_F(CallIndirect, TheOneCallSiteGivesTheReturnAddress) {
  caller_calls(code.symbol("one_call"), code.symbol("callee"));
  call_guest(*cpu, code.symbol("one_call"), kOldLr);
  EXPECT_EQ(seen_lr, std::vector<u32>{code.symbol("one_call_return")});
  // One call was seen, and its call stack was empty: a known return address needs no entry.
  EXPECT_EQ(seen_call_stack, std::vector<std::vector<CallStackEntry>>{{}});

  caller_calls(code.symbol("forward_call"), code.symbol("late_callee"));
  call_guest(*cpu, code.symbol("forward_call"), kOldLr);
  EXPECT_EQ(seen_lr.back(), code.symbol("forward_call_return"));
}

TEST_F(CallIndirect, WithoutOneCallSiteLrStaysAndTheCallIsOnTheCallStack) {
  for (const char* caller : {"two_calls", "branch_only"}) {
    SCOPED_TRACE(caller);
    seen_lr.clear();
    seen_call_stack.clear();
    caller_calls(code.symbol(caller), code.symbol("callee"));
    call_guest(*cpu, code.symbol(caller), kOldLr);
    EXPECT_EQ(seen_lr, std::vector<u32>{kOldLr});
    // The entry holds the target and r1 at the time of the call, here still kStackTop because the
    // calling port made no frame.
    EXPECT_EQ(seen_call_stack,
              (std::vector<std::vector<CallStackEntry>>{{CallStackEntry{code.symbol("callee"), kStackTop}}}));
    EXPECT_TRUE(cpu->call_stack.empty());
  }
  // A caller the resolver knows no range for, or an empty range.
  for (const u32 caller : {0x80030000u, kEmptyRange}) {
    seen_lr.clear();
    caller_calls(caller, code.symbol("callee"));
    call_guest(*cpu, caller, kOldLr);
    EXPECT_EQ(seen_lr, std::vector<u32>{kOldLr});
  }
}

TEST_F(CallIndirect, ACallThroughAPointerReturnsAfterTheOneBlrlOrBctrl) {
  const u32 target = code.symbol("callee");
  // Registers the caller anew, runs it once and returns the LR its callee saw.
  const auto call_from = [&](const char* caller) {
    register_fn(*cpu, code.symbol(caller),
                port_with<2>([target](Cpu& c) { call_through_pointer(c, target, GuestArgs{}); }), return_kind::none);
    call_guest(*cpu, code.symbol(caller), kOldLr);
    return seen_lr.back();
  };
  EXPECT_EQ(call_from("branch_only"), code.symbol("branch_only_pointer_return"));
  EXPECT_TRUE(seen_call_stack.back().empty());
  // A bl to the target is no pointer site; nor can two pointer sites be told apart.
  for (const char* caller : {"one_call", "two_pointer_calls"}) {
    SCOPED_TRACE(caller);
    EXPECT_EQ(call_from(caller), kOldLr);
    EXPECT_EQ(seen_call_stack.back(), (std::vector<CallStackEntry>{CallStackEntry{target, kStackTop}}));
  }
  // The direct form still finds the bl in a caller that also holds a pointer site.
  caller_calls(code.symbol("two_pointer_calls"), target);
  call_guest(*cpu, code.symbol("two_pointer_calls"), kOldLr);
  // The bl is the second word of this caller, at offset 4, so the call returns to offset 8.
  EXPECT_EQ(seen_lr.back(), code.symbol("two_pointer_calls") + 8);
}

TEST_F(CallIndirect, ANumberedCallReturnsAfterItsSiteOrTheLast) {
  const u32 caller = code.symbol("two_calls"), target = code.symbol("callee");
  struct SiteCase {
    u32 site;
    u32 lr;
  };
  // Sites count from 0 in address order. The two bl instructions stand at offsets 0 and 8, so the
  // calls return to offsets 4 and 12. A number past the end, such as 5, takes the last site, while
  // kSoleSite accepts no choice between two and leaves LR alone.
  const SiteCase cases[] = {{0, caller + 4}, {1, caller + 12}, {5, caller + 12}, {kSoleSite, kOldLr}};
  for (const SiteCase& c : cases) {
    SCOPED_TRACE(c.site);
    // The body holds references to this iteration's variables, so it may run only until the
    // iteration ends; the next one replaces it.
    register_fn(*cpu, caller, port_with<2>([&](Cpu& cc) { call_indirect(cc, target, GuestArgs{}, c.site); }),
                return_kind::none);
    call_guest(*cpu, caller, kOldLr);
    EXPECT_EQ(seen_lr.back(), c.lr);
  }
  // A numbered call with no site at all keeps LR, as an unnumbered one.
  register_fn(*cpu, code.symbol("branch_only"),
              port_with<2>([&](Cpu& cc) { call_indirect(cc, target, GuestArgs{}, 1); }), return_kind::none);
  call_guest(*cpu, code.symbol("branch_only"), kOldLr);
  EXPECT_EQ(seen_lr.back(), kOldLr);
  // Pointer sites are numbered the same way.
  register_fn(*cpu, code.symbol("two_pointer_calls"),
              port_with<2>([&](Cpu& cc) { call_through_pointer(cc, target, GuestArgs{}, 1); }), return_kind::none);
  call_guest(*cpu, code.symbol("two_pointer_calls"), kOldLr);
  // The second pointer site is at offset 8, just after the bl, and so returns to offset 12.
  EXPECT_EQ(seen_lr.back(), code.symbol("two_pointer_calls") + 12);
}

// The call adapters take a site number too, for a callee called from several
// sites: a variadic call and a four-word call.
TEST_F(CallIndirect, TheAdaptersNumberTheirCalls) {
  const u32 caller = code.symbol("two_calls"), target = code.symbol("callee");
  // The first field of a VarArg chooses the kind: 0 passes the second field as one integer word, 1
  // passes the third as a 64-bit integer, and 2 passes the third as the bits of a double.
  const VarArg rest[] = {{0, 5, 0}};
  for (const u32 site : {0u, 1u}) {
    SCOPED_TRACE(site);
    register_fn(*cpu, caller, port_with<2>([&](Cpu& cc) { call_varargs_i(cc, target, 7, rest, site); }),
                return_kind::none);
    call_guest(*cpu, caller, kOldLr);
    // Site 0 returns to offset 4 and site 1 to offset 12.
    EXPECT_EQ(seen_lr.back(), caller + 4 + 8 * site);
    register_fn(*cpu, caller, port_with<2>([&](Cpu& cc) { call_callback4_f1(cc, target, 1, 2, 3, 4, site); }),
                return_kind::none);
    call_guest(*cpu, caller, kOldLr);
    EXPECT_EQ(seen_lr.back(), caller + 4 + 8 * site);
  }
}

TEST_F(CallIndirect, EachCallerAndTargetIsSearchedOnce) {
  caller_calls(code.symbol("one_call"), code.symbol("callee"));
  call_guest(*cpu, code.symbol("one_call"), kOldLr);
  call_guest(*cpu, code.symbol("one_call"), kOldLr);
  caller_calls(code.symbol("two_calls"), code.symbol("callee"));
  call_guest(*cpu, code.symbol("two_calls"), kOldLr);
  call_guest(*cpu, code.symbol("two_calls"), kOldLr);
  // Four calls but two questions: the failed search for two_calls is kept as well as the
  // successful one.
  EXPECT_EQ(resolved, 2);
  EXPECT_EQ(seen_lr,
            (std::vector<u32>{code.symbol("one_call_return"), code.symbol("one_call_return"), kOldLr, kOldLr}));
  // The answer is kept even when the code changes.
  write32(*cpu, code.symbol("one_call_site"), 0x60000000);
  // The call site now holds a nop, so a new search would find no bl. The unchanged return address
  // shows that none was made.
  caller_calls(code.symbol("one_call"), code.symbol("callee"));
  call_guest(*cpu, code.symbol("one_call"), kOldLr);
  EXPECT_EQ(seen_lr.back(), code.symbol("one_call_return"));
  EXPECT_EQ(resolved, 2);
}

// The answers are kept by a hash of the caller, target and site; two sites
// whose answers share a slot each still return after their own bl.
TEST_F(CallIndirect, SitesWhoseAnswersShareASlotEachReturnAfterTheirOwn) {
  const u32 caller = code.symbol("two_calls"), target = code.symbol("callee");
  // Looks for a site number whose answer falls in the slot of site 0. Whatever number this yields,
  // it is at least 1 and so means the second and last bl of two_calls, which returns to offset 12.
  u32 other = 1;
  while (call_site_answer_slot({caller, target, other}) != call_site_answer_slot({caller, target, 0})) ++other;
  // Captured by reference, so one registered body calls with whichever number was set last.
  u32 site = 0;
  register_fn(*cpu, caller, port_with<2>([&](Cpu& c) { call_indirect(c, target, GuestArgs{}, site); }),
              return_kind::none);
  for (const u32 s : {0u, other, 0u, other, 0u}) {
    site = s;
    call_guest(*cpu, caller, kOldLr);
  }
  // The calls alternate, so each displaces the other's answer from the shared slot. A slot used
  // without comparing the site would return to the wrong bl here.
  EXPECT_EQ(seen_lr, (std::vector<u32>{caller + 4, caller + 12, caller + 4, caller + 12, caller + 4}));
  EXPECT_EQ(resolved, 2) << "each site is searched once however often its slot changes hands";
}

// A call whose return address was found before still stores its stack words
// and, while calls are recorded, its argument count.
TEST_F(CallIndirect, ACallToAFoundSiteStillStoresItsStackWordsAndRecordsItsArguments) {
  const u32 caller = code.symbol("one_call"), target = code.symbol("callee");
  GuestArgs args;
  // With r6 next, r3 to r5 are taken, which counts as three integer arguments.
  args.next_gpr = 6;
  register_fn(*cpu, caller, port_with<2>([&](Cpu& c) { call_indirect(c, target, args); }), return_kind::none);
  call_guest(*cpu, caller, kOldLr);
  // The body refers to args, so the second call sees this word although the body was registered
  // before it was pushed.
  push_stack_word(args, 0x5703D);
  cpu->call_recording = 1;
  call_guest(*cpu, caller, kOldLr);
  cpu->call_recording = 0;
  // Stack arguments start at r1 + 8, above the back chain word and the LR save word. The word does
  // not add to the recorded count, which stays 3.
  EXPECT_EQ(read32(*cpu, kStackTop + 8), 0x5703Du);
  EXPECT_EQ(cpu->host->indirect_arg_counts.borrow()->at(target), 3);
  EXPECT_EQ(seen_lr, (std::vector<u32>{code.symbol("one_call_return"), code.symbol("one_call_return")}));
}

TEST_F(CallIndirect, ACallFromInterpretedCodeNeverSearches) {
  // No port is running, so there is no caller whose code could be searched. LR is taken as the
  // guest code left it, but the call still gets its entry.
  cpu->regs.lr = kOldLr;
  call_indirect(*cpu, code.symbol("callee"), GuestArgs{});
  EXPECT_EQ(resolved, 0);
  EXPECT_EQ(seen_lr, std::vector<u32>{kOldLr});
  EXPECT_EQ(seen_call_stack.at(0).size(), 1u);
}

// A port does not execute the prologue of the function it stands for, so the call makes that
// prologue's LR store at r1 + 4 itself. With an unknown return address it must not, or a stale LR
// would overwrite the word there.
TEST_F(CallIndirect, TheCalleesPrologueStoresLrOnlyWhenTheReturnAddressIsKnown) {
  const u32 saving = code.symbol("saving_callee");
  register_fn(*cpu, saving, logging_port<3>("saving"), return_kind::none);
  // Known: the caller frame's LR save word gets the return address.
  caller_calls(code.symbol("calls_saving_callee"), saving);
  call_guest(*cpu, code.symbol("calls_saving_callee"), kOldLr);
  EXPECT_EQ(read32(*cpu, kStackTop + 4), code.symbol("calls_saving_callee_return"));
  // Unknown: the word keeps what the caller's own prologue left there.
  write32(*cpu, kStackTop + 4, 0xAAAA5555);
  caller_calls(code.symbol("two_calls"), saving);
  call_guest(*cpu, code.symbol("two_calls"), kOldLr);
  EXPECT_EQ(read32(*cpu, kStackTop + 4), 0xAAAA5555u);
  EXPECT_EQ(log, (std::vector<std::string>{"saving", "saving"}));
}

TEST_F(CallIndirect, AnUnwindPopsTheCallStackEntry) {
  register_fn(*cpu, 0x80005000, port_with<3>([](Cpu&) { vozaz("failed"); }), return_kind::none);
  // The fatal error unwinds through the call, so the entry and the depth must be undone on that
  // way out too, not only on a normal return.
  EXPECT_EQ(fatal_text_of([&] { call_indirect(*cpu, 0x80005000, GuestArgs{}); }), "failed");
  EXPECT_TRUE(cpu->call_stack.empty());
  EXPECT_EQ(cpu->call_depth, 0u);
}

// A callee that leaves a jump pending cannot be resumed inside the calling port, so the call is
// fatal. Targets up to 0x817FFFFF, the last byte of RAM, are reported as a jump; for the others
// the read of the target word fails first. Either way the pending jump must be cleared, or a later
// call would take it for its own.
TEST_F(CallIndirect, JumpsPastTheCallingPort) {
  register_fn(*cpu, 0x80005000, port_with<3>([](Cpu& c) { set_pending_jump(c, c.regs.gpr[3]); }),
              return_kind::none);
  struct JumpCase {
    u32 target;
    const char* text;
  };
  const JumpCase cases[] = {
      {0x80001000, "0x80005000 jumped to 0x80001000 past a port that called it"},
      {0x817FFFFF, "0x80005000 jumped to 0x817FFFFF past a port that called it"},
      {0x81800000, "unmapped read of 4 bytes at 0x81800000"},
      {0x00001000, "unmapped read of 4 bytes at 0x00001000"},
      {0xC0001000, "unmapped read of 4 bytes at 0xC0001000"},
  };
  for (const auto& c : cases) {
    cpu->regs.gpr[3] = c.target;
    EXPECT_EQ(fatal_text_of([&] { call_indirect(*cpu, 0x80005000, GuestArgs{}); }), c.text);
    EXPECT_EQ(cpu->pending_jump, 0u);
  }
}

TEST_F(CallIndirect, RecordsTheIntegerArgumentCountWhileRecordingCalls) {
  const u32 target = code.symbol("callee");
  GuestArgs args;
  // With r5 next, r3 and r4 are taken: two arguments.
  args.next_gpr = 5;
  call_indirect(*cpu, target, args);
  EXPECT_TRUE(cpu->host->indirect_arg_counts.borrow()->empty());
  cpu->call_recording = 1;
  call_indirect(*cpu, target, args);
  EXPECT_EQ(cpu->host->indirect_arg_counts.borrow()->at(target), 2);
  args.next_gpr = 11;
  call_indirect(*cpu, target, args);
  // With r11 next all eight integer registers are taken, but the recorded count stops at 4.
  EXPECT_EQ(cpu->host->indirect_arg_counts.borrow()->at(target), 4);
}

class GuestArguments : public CallTest {
 protected:
  GuestArguments() {
    register_fn(*cpu, kTarget, port_with<0>([this](Cpu& c) {
                  seen = c.regs;
                  for (u32 i = 0; i < 8; ++i) stack.push_back(read32(c, c.regs.gpr[1] + 8 + 4 * i));
                  c.regs.gpr[3] = 0x5EE;
                  c.regs.fpr[1].ps0 = 4.25;
                }),
                return_kind::r3);
  }
  static constexpr u32 kTarget = 0x80005000;
  Regs seen;
  std::vector<u32> stack;
};

TEST_F(GuestArguments, NineIntegerArgumentsSpillOneStackWord) {
  const VarArg rest[] = {{0, 6, 0}, {0, 7, 0}, {0, 8, 0}, {0, 9, 0}};
  EXPECT_EQ(call_varargs_iiiii(*cpu, kTarget, 1, 2, 3, 4, 5, rest), 0x5EEu);
  // r3 to r10 carry 1 to 8; the ninth argument has no register left.
  for (u32 n = 3; n <= 10; ++n) EXPECT_EQ(seen.gpr[n], n - 2);
  EXPECT_EQ(stack.at(0), 9u);
  EXPECT_EQ(read32(*cpu, kStackTop + 8), 9u);
  EXPECT_FALSE(seen.cr & cr_bit(6));
}

// next_gpr is the first free register before the argument is passed, next_after the one after it.
struct U64Case {
  u32 next_gpr;
  u32 next_after;
  u32 first_reg;              // 0: on the stack
  std::vector<u32> stack;     // the stack words after the call
};

TEST_F(GuestArguments, SixtyFourBitArgumentsTakeOddEvenPairs) {
  // A pair starts at an odd register. From r4 it skips to r5 and leaves r4 unused; from r10 no
  // pair fits, so the value goes to the stack and r10 is given up, which makes the next register
  // 11.
  const U64Case cases[] = {
      {3, 5, 3, {}}, {4, 7, 5, {}}, {5, 7, 5, {}}, {8, 11, 9, {}}, {9, 11, 9, {}},
      {10, 11, 0, {0x01234567, 0x89ABCDEF}}, {11, 11, 0, {0x01234567, 0x89ABCDEF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next_gpr);
    // Clears the registers, so that a value left by the case before cannot pass for this one.
    cpu->regs = Regs{};
    GuestArgs args;
    args.next_gpr = c.next_gpr;
    pass_u64_arg(*cpu, args, 0x0123456789ABCDEF);
    EXPECT_EQ(args.next_gpr, c.next_after);
    EXPECT_EQ(args.stack, c.stack);
    if (c.first_reg) {
      EXPECT_EQ(cpu->regs.gpr[c.first_reg], 0x01234567u);
      EXPECT_EQ(cpu->regs.gpr[c.first_reg + 1], 0x89ABCDEFu);
    }
  }
  GuestArgs padded;
  padded.stack = {7};
  push_stack_u64(padded, 0x1111111122222222);
  // A 64-bit value starts at an even word index, so one zero word pads the list after the 7.
  EXPECT_EQ(padded.stack, (std::vector<u32>{7, 0, 0x11111111, 0x22222222}));
}

TEST_F(GuestArguments, AfterA64BitStackPairLaterIntegersGoToTheStack) {
  // The five fixed arguments take r3 to r7, and 0xA takes r8.
  const VarArg rest[] = {{0, 0xA, 0}, {1, 0, 0x0000000B0000000C}, {0, 0xD, 0}};
  call_varargs_iiiii(*cpu, kTarget, 1, 2, 3, 4, 5, rest);
  EXPECT_EQ(seen.gpr[8], 0xAu);
  // The pair fits r9:r10; the integer after it has no register left.
  EXPECT_EQ(seen.gpr[9], 0xBu);
  EXPECT_EQ(seen.gpr[10], 0xCu);
  EXPECT_EQ(stack.at(0), 0xDu);

  // One more integer ahead of the pair takes r9, which leaves only r10.
  const VarArg late[] = {{0, 0xA, 0}, {0, 0xB, 0}, {1, 0, 0x0000000C0000000D}, {0, 0xE, 0}};
  call_varargs_iiiii(*cpu, kTarget, 1, 2, 3, 4, 5, late);
  EXPECT_EQ(seen.gpr[9], 0xBu);
  // r10 stays unused: the pair goes to the stack, and so does every integer after it.
  EXPECT_EQ(std::vector<u32>(stack.begin() + 8, stack.begin() + 11), (std::vector<u32>{0xC, 0xD, 0xE}));
}

TEST_F(GuestArguments, VariadicDoublesAndCrBit6) {
  // Set beforehand, so that the call without floating-point arguments has to clear it, not just
  // leave it alone.
  cpu->regs.cr = cr_bit(6);
  const VarArg ints[] = {{0, 1, 0}};
  call_varargs_ii(*cpu, kTarget, 10, 20, ints);
  EXPECT_FALSE(seen.cr & cr_bit(6));
  EXPECT_EQ(seen.gpr[5], 1u);

  // Passing a double replaces only the first half of the register; this value in the second half
  // must survive.
  cpu->regs.fpr[3].ps1 = 9.0;
  // Kind 5 travels as a double just like kind 2.
  const VarArg mixed[] = {{2, 0, std::bit_cast<u64>(1.5)}, {0, 3, 0}, {5, 0, std::bit_cast<u64>(-2.0)}};
  call_varargs_iiff(*cpu, kTarget, 10, 20, 0.25, 0.5, mixed);
  EXPECT_TRUE(seen.cr & cr_bit(6));
  EXPECT_EQ(seen.fpr[1].ps0, 0.25);
  EXPECT_EQ(seen.fpr[2].ps0, 0.5);
  EXPECT_EQ(seen.fpr[3].ps0, 1.5);
  EXPECT_EQ(seen.fpr[3].ps1, 9.0);
  EXPECT_EQ(seen.fpr[4].ps0, -2.0);
  EXPECT_EQ(seen.gpr[5], 3u);

  // Doubles past f8 go to the stack as aligned pairs.
  std::vector<VarArg> many;
  // f1 and f2 hold the fixed arguments, so 0.0 to 5.0 fill f3 to f8 and 6.0 is the first on the
  // stack.
  for (int i = 0; i < 7; ++i) many.push_back({2, 0, std::bit_cast<u64>(double(i))});
  many.push_back({0, 0x77, 0});
  many.push_back({2, 0, std::bit_cast<u64>(1.0)});
  call_varargs_iiff(*cpu, kTarget, 10, 20, 0.25, 0.5, many);
  EXPECT_EQ(seen.fpr[8].ps0, 5.0);
  // Doubles on the stack use up no integer registers, so this argument still gets r5.
  EXPECT_EQ(seen.gpr[5], 0x77u);
  // 0x40180000 is the high word of 6.0 and 0x3FF00000 that of 1.0.
  EXPECT_EQ(std::vector<u32>(stack.begin() + 16, stack.begin() + 20), (std::vector<u32>{0x40180000, 0, 0x3FF00000, 0}));
}

TEST_F(GuestArguments, FixedCallbacks) {
  EXPECT_EQ(call_callback3(*cpu, kTarget, 7, 8, 9), 0x5EEu);
  EXPECT_EQ(seen.gpr[3], 7u);
  EXPECT_EQ(seen.gpr[5], 9u);
  EXPECT_EQ(call_callback1_f1(*cpu, kTarget, 5), 4.25);
  EXPECT_EQ(call_callback_ff_f1(*cpu, kTarget, 1.0, 2.0), 4.25);
  EXPECT_EQ(seen.fpr[2].ps0, 2.0);
  // Only four words are passed, so r7 must reach the callee unchanged.
  cpu->regs.gpr[7] = 0x70;
  EXPECT_EQ(call_callback4_f1(*cpu, kTarget, 3, 4, 5, 6), 4.25);
  EXPECT_EQ((std::vector<u32>{seen.gpr[3], seen.gpr[4], seen.gpr[5], seen.gpr[6], seen.gpr[7]}),
            (std::vector<u32>{3, 4, 5, 6, 0x70}));
}

TEST_F(GuestArguments, PackersFillRegistersThenStackWords) {
  GuestArgs args;
  push_args_iiiiiif(*cpu, args, 1, 2, 3, 4, 5, 6, 1.5f);
  EXPECT_EQ(cpu->regs.gpr[8], 6u);
  EXPECT_EQ(cpu->regs.fpr[1].ps0, 1.5);
  EXPECT_EQ(args.next_gpr, 9u);
  EXPECT_EQ(args.next_fpr, 2u);
  // args carries on from the first group: 7 and 8 take r9 and r10, 9 and 10 go to the stack, and
  // the three floats take f2 to f4.
  push_args_iiifffi(*cpu, args, 7, 8, 9, 2.5f, 3.5f, 4.5f, 10);
  EXPECT_EQ(cpu->regs.gpr[10], 8u);
  EXPECT_EQ(cpu->regs.fpr[4].ps0, 4.5);
  EXPECT_TRUE(args.stack == (std::vector<u32>{9, 10}));
  push_args_ffffff(*cpu, args, 5, 6, 7, 8, 0.1f, -2.0f);
  EXPECT_EQ(cpu->regs.fpr[8].ps0, 8.0);
  // Four floats fill f5 to f8. The last two go to the stack as single words, not as pairs like
  // doubles.
  EXPECT_EQ(args.stack, (std::vector<u32>{9, 10, std::bit_cast<u32>(0.1f), 0xC0000000}));
}

TEST_F(GuestArguments, IncomingStackAndPairArguments) {
  const u32 caller_sp = 0x80300000;
  for (u32 i = 0; i < 6; ++i) write32(*cpu, caller_sp + 8 + 4 * i, 0x100 + i);
  GuestArgs in;
  in.caller_sp = caller_sp;
  EXPECT_EQ(next_stack_arg(in, *cpu, 1, 1), 0x100u);
  // The last two arguments are the number of words and their alignment. After word 0 is read, a
  // pair aligned to 2 skips word 1 and takes words 2 and 3; the next read then starts at word 4.
  EXPECT_EQ(next_stack_arg(in, *cpu, 2, 2), 0x0000010200000103u);
  EXPECT_EQ(next_stack_arg(in, *cpu, 1, 2), 0x104u);
  cpu->regs.gpr[5] = 0xAAAA;
  cpu->regs.gpr[6] = 0xBBBB;
  GuestArgs regs_in;
  regs_in.next_gpr = 4;
  // The pair skips r4 and comes from r5 and r6, as on the passing side.
  EXPECT_EQ(next_u64_arg(*cpu, regs_in), 0x0000AAAA0000BBBBu);
  EXPECT_EQ(regs_in.next_gpr, 7u);
  GuestArgs late;
  late.caller_sp = caller_sp;
  late.next_gpr = 10;
  EXPECT_EQ(next_stack_arg(late, *cpu, 1, 1), 0x100u);
  // r10 cannot start a pair, so the value is read from the stack, where word 1 is skipped to reach
  // an even index.
  EXPECT_EQ(next_u64_arg(*cpu, late), 0x0000010200000103u);
  EXPECT_EQ(late.next_gpr, 11u);
}

}  // namespace
}  // namespace korv::rt
