// What a lockstep bench compares beyond the lockstep layer, each shown with a
// port that has the fault and one that has not: the return address of each
// call, r1 at each call and the frame opened, the stack words the function
// leaves, the saved CR fields and FPSCR at return, memory before a fatal stop
// both sides reach, which calls are the checked function's own, and the
// registers a caller keeps as the port returns with them.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/payloads.h"
#include "game/testing/callee_saved.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "ppc/fpscr.h"
#include "ppc/int_ops.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/call_indirect.h"
#include "rt/frame.h"
#include "rt/jump.h"
#include "rt/lockstep_state.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_lockstep_bench_guest();
const korv::testing::GuestCode& guest_code_lockstep_bench_memset();
const korv::testing::GuestCode& guest_code_lockstep_bench_compiled();

namespace korv::game::testing {
namespace {

constexpr u32 kTwoSites = 0x80600000;
constexpr u32 kSetsCr2 = 0x80600024;
constexpr u32 kSetsXe = 0x8060002C;
constexpr u32 kStoresThenStops = 0x80600038;
constexpr u32 kCallsThenTailCalls = 0x80600060;
constexpr u32 kCallee = 0x80600080;
constexpr u32 kFatal = 0x80600084;
constexpr u32 kCallsThroughPointer = 0x80600088;
constexpr u32 kPointerCallee = 0x806000AC;
constexpr u32 kCallsItself = 0x806000B0;
constexpr u32 kCallsUnnamed = 0x806000DC;
constexpr u32 kUnnamedCallee = 0x806000FC;
constexpr u32 kReturnsElsewhere = 0x80600100;
constexpr u32 kElsewhere = 0x8060010C;
constexpr u32 kSetjmpThenCalls = 0x80600114;
constexpr u32 kHandsOnArguments = 0x80600138;
constexpr u32 kHandsOnALocal = 0x8060016C;
constexpr u32 kKeepsR31F31 = 0x80600190;
constexpr u32 kLeavesR31 = 0x806001D0;
// The compiled code's place: DevText_PrintInt, a 40-byte frame in the
// guest tables.
constexpr u32 kHandsOnACompiledLocal = 0x80302D0C;
constexpr u32 kOSSetAlarm = 0x803439C8;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kMemset = 0x80003100;
constexpr u32 kStore = 0x80700000;

void nothing(rt::Cpu&) {}
void stops(rt::Cpu&) { vozaz("guest assertion"); }

void two_sites_right(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::call_guest(cpu, kCallee, kTwoSites + 16);
  rt::call_guest(cpu, kCallee, kTwoSites + 20);
}
// Both calls return after the first site.
void two_sites_wrong(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::call_guest(cpu, kCallee, kTwoSites + 16);
  rt::call_guest(cpu, kCallee, kTwoSites + 16);
}

// Reads a register no path of the guest code set once its calls are done.
void two_sites_reading_unset(rt::Cpu& cpu) {
  two_sites_right(cpu);
  rt::check_unset_register(cpu);
}
// Counts its calls in guest memory.
void counted(rt::Cpu& cpu) { rt::write32(cpu, kStore, rt::read32(cpu, kStore) + 1); }

// Through the call path that looks for the site, which finds none here:
// the guest tables give these functions no code range.
void two_sites_looked_up(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::call_indirect(cpu, kCallee, rt::GuestArgs{}, 0);
  rt::call_guest(cpu, kCallee, kTwoSites + 20);
}

void sets_cr2_right(rt::Cpu& cpu) { ppc::cmpw(cpu.regs, 2, cpu.regs.gpr[3], 0); }
// An unsigned compare: a negative r3 sets GT in place of LT.
void sets_cr2_wrong(rt::Cpu& cpu) { ppc::cmplw(cpu.regs, 2, cpu.regs.gpr[3], 0); }

// The compare is left to the host: cr0 and FPSCR's result flags stay as they
// were, which no caller may rely on.
void sets_xe_right(rt::Cpu& cpu) { ppc::mtfsb1(cpu.regs, 28); }
// The zero-divide enable (bit 27) in place of the inexact one.
void sets_xe_wrong(rt::Cpu& cpu) { ppc::mtfsb1(cpu.regs, 27); }

void stores_then_stops_right(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::write32(cpu, cpu.regs.gpr[3], 1);
  rt::call_guest(cpu, kFatal, kStoresThenStops + 24);
}
void stores_then_stops_wrong(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::write32(cpu, cpu.regs.gpr[3], 2);
  rt::call_guest(cpu, kFatal, kStoresThenStops + 24);
}

void calls_then_tail_calls_right(rt::Cpu& cpu) {
  {
    rt::Frame frame = rt::frame_enter(cpu, 16);
    rt::call_guest(cpu, kMemset, kCallsThenTailCalls + 16);
  }
  rt::tail_call_guest(cpu, kMemset);
}
// The interpreted memset's call of callee made as the function's own.
void calls_then_tail_calls_wrong(rt::Cpu& cpu) {
  {
    rt::Frame frame = rt::frame_enter(cpu, 16);
    rt::call_guest(cpu, kMemset, kCallsThenTailCalls + 16);
    rt::call_guest(cpu, kCallee, kMemset + 16);
  }
  rt::tail_call_guest(cpu, kMemset);
}

void calls_through_pointer_right(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::call_guest(cpu, cpu.regs.gpr[3], kCallsThroughPointer + 20);
}
// Returns to the instruction of the call, not the one after it.
void calls_through_pointer_wrong(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::call_guest(cpu, cpu.regs.gpr[3], kCallsThroughPointer + 16);
}

// Its call of itself computed in place, in the guest's frame; the LR store
// follows the early return, which the runtime's prologue store does not see.
void calls_itself_in_place(rt::Cpu& cpu) {
  if (cpu.regs.gpr[3] == 0) return;
  rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = 0;
}
// Calls itself, returning to the instruction of the call.
void calls_itself_wrong(rt::Cpu& cpu) {
  if (cpu.regs.gpr[3] == 0) return;
  rt::write32(cpu, cpu.regs.gpr[1] + 4, cpu.regs.lr);
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] -= 1;
  rt::call_guest(cpu, kCallsItself, kCallsItself + 24);
}

void calls_unnamed_right(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::call_guest(cpu, kUnnamedCallee, kCallsUnnamed + 16);
}
// Returns to the instruction of the call.
void calls_unnamed_wrong(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::call_guest(cpu, kUnnamedCallee, kCallsUnnamed + 12);
}

// Goes on at the changed return address as the guest's return does.
void returns_elsewhere_right(rt::Cpu& cpu) {
  cpu.regs.lr = cpu.regs.gpr[3];
  rt::tail_call_guest(cpu, cpu.regs.lr);
}
// Goes on at the second entry.
void returns_elsewhere_wrong(rt::Cpu& cpu) {
  cpu.regs.lr = cpu.regs.gpr[3];
  rt::tail_call_guest(cpu, cpu.regs.lr + 4);
}

// The setjmp is the port's own: the guest's call of the guest setjmp has
// no counterpart on the port's side but its place in the order.
void setjmp_then_calls_right(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::port_setjmp(cpu, cpu.regs.gpr[3], [&] { rt::call_guest(cpu, kCallee, kSetjmpThenCalls + 20); });
}
// Calls before its setjmp.
void setjmp_then_calls_wrong(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 buf = cpu.regs.gpr[3];
  rt::call_guest(cpu, kCallee, kSetjmpThenCalls + 20);
  rt::port_setjmp(cpu, buf, [] {});
}

// The gap register differs, which OSSetAlarm does not read; sinf is handed
// the quiet form of a signalling NaN, as a guest conversion would.
void hands_on_arguments_right(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::Regs& r = cpu.regs;
  r.gpr[4] = 2;
  r.gpr[5] = 0;
  r.gpr[6] = 16;
  r.gpr[7] = r.gpr[3];
  rt::call_guest(cpu, kOSSetAlarm, kHandsOnArguments + 32);
  r.fpr[1].ps0 = std::bit_cast<f64>(std::bit_cast<u64>(r.fpr[1].ps0) | u64(1) << 51);
  rt::call_guest(cpu, kSinf, kHandsOnArguments + 36);
}
// The time one short, and the sine's argument doubled.
void hands_on_arguments_wrong(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::Regs& r = cpu.regs;
  r.gpr[4] = 1;
  r.gpr[5] = 0;
  r.gpr[6] = 15;
  r.gpr[7] = r.gpr[3];
  rt::call_guest(cpu, kOSSetAlarm, kHandsOnArguments + 32);
  r.fpr[1].ps0 *= 2.0;
  rt::call_guest(cpu, kSinf, kHandsOnArguments + 36);
}

// Opens the guest's 16 bytes and hands on the local at r1 + 8.
void hands_on_a_local_right(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = frame.locals();
  rt::call_guest(cpu, kOSSetAlarm, kHandsOnALocal + 20);
}
// A frame 8 bytes short of the guest's: every callee's r1 and the local move.
void hands_on_a_local_short(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = frame.locals();
  rt::call_guest(cpu, kOSSetAlarm, kHandsOnALocal + 20);
}
// The right frame, another slot of it.
void hands_on_a_local_other_slot(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = frame.locals() + 4;
  rt::call_guest(cpu, kOSSetAlarm, kHandsOnALocal + 20);
}
// The right frame, its back chain and the caller's LR save word overwritten.
void hands_on_a_local_over_stack_words(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  rt::write32(cpu, cpu.regs.gpr[1], 0);
  rt::write32(cpu, frame.caller_sp() + 4, 0x80001234);
  cpu.regs.gpr[3] = frame.locals();
  rt::call_guest(cpu, kOSSetAlarm, kHandsOnALocal + 20);
}
// The guest's 16 bytes below an area of run-time size reserved at the entry.
void hands_on_a_local_below_an_entry_area(rt::Cpu& cpu) {
  const rt::Frame area = rt::frame_alloca(cpu, 8);
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = frame.locals();
  rt::call_guest(cpu, kOSSetAlarm, kHandsOnALocal + 20);
}
// A frame where the guest opens none.
void sets_cr2_in_a_frame(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  ppc::cmpw(cpu.regs, 2, cpu.regs.gpr[3], 0);
}

// The tables' 40 bytes, and the local at r1 + 8 handed on.
void hands_on_a_compiled_local_right(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = frame.locals();
  rt::call_indirect(cpu, kOSSetAlarm, rt::GuestArgs{});
}
// Another slot of the tables' frame: the compiler's slots are no reference.
void hands_on_a_compiled_local_other_slot(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = frame.locals() + 8;
  rt::call_indirect(cpu, kOSSetAlarm, rt::GuestArgs{});
}
// 8 bytes short of the tables' frame: the 32 bytes the compiler opened.
void hands_on_a_compiled_local_short(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = frame.locals();
  rt::call_indirect(cpu, kOSSetAlarm, rt::GuestArgs{});
}
// The tables' frame, its back chain and the caller's LR save word overwritten.
void hands_on_a_compiled_local_over_stack_words(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::write32(cpu, cpu.regs.gpr[1], 0);
  rt::write32(cpu, frame.caller_sp() + 4, 0x80001234);
  cpu.regs.gpr[3] = frame.locals();
  rt::call_indirect(cpu, kOSSetAlarm, rt::GuestArgs{});
}

// r3 kept in r31 and f1 in f31 across the call, both saved in the frame.
void keeps_r31_f31(rt::Cpu& cpu, bool puts_r31_back, bool puts_f31_back) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::Regs& r = cpu.regs;
  rt::write64(cpu, r.gpr[1] + 8, std::bit_cast<u64>(r.fpr[31].ps0));
  rt::write32(cpu, r.gpr[1] + 20, r.gpr[31]);
  r.gpr[31] = r.gpr[3];
  r.fpr[31].ps0 = r.fpr[1].ps0;
  rt::call_guest(cpu, kCallee, kKeepsR31F31 + 32);
  r.gpr[3] = r.gpr[31];
  r.fpr[1].ps0 = r.fpr[31].ps0;
  if (puts_f31_back) r.fpr[31].ps0 = std::bit_cast<f64>(rt::read64(cpu, r.gpr[1] + 8));
  if (puts_r31_back) r.gpr[31] = rt::read32(cpu, r.gpr[1] + 20);
}
void keeps_r31_f31_right(rt::Cpu& cpu) { keeps_r31_f31(cpu, true, true); }
void keeps_r31_f31_not_r31(rt::Cpu& cpu) { keeps_r31_f31(cpu, false, true); }
void keeps_r31_f31_not_f31(rt::Cpu& cpu) { keeps_r31_f31(cpu, true, false); }
// As its listing does.
void leaves_r31(rt::Cpu& cpu) { cpu.regs.gpr[31] = cpu.regs.gpr[3]; }
// A stand-in that changes r31, which no guest callee does.
void spoils_r31(rt::Cpu& cpu) { cpu.regs.gpr[31] = 0xDEAD001F; }

struct Bench {
  LockstepBench bench;
  Bench() {
    const korv::testing::GuestCode& code = guest_code_lockstep_bench_guest();
    EXPECT_EQ(code.symbol("sets_cr2"), kSetsCr2);
    EXPECT_EQ(code.symbol("sets_xe"), kSetsXe);
    EXPECT_EQ(code.symbol("stores_then_stops"), kStoresThenStops);
    EXPECT_EQ(code.symbol("calls_then_tail_calls"), kCallsThenTailCalls);
    EXPECT_EQ(code.symbol("callee"), kCallee);
    EXPECT_EQ(code.symbol("fatal"), kFatal);
    EXPECT_EQ(code.symbol("calls_through_pointer"), kCallsThroughPointer);
    EXPECT_EQ(code.symbol("pointer_callee"), kPointerCallee);
    EXPECT_EQ(code.symbol("calls_itself"), kCallsItself);
    EXPECT_EQ(code.symbol("calls_unnamed"), kCallsUnnamed);
    EXPECT_EQ(code.symbol("unnamed_callee"), kUnnamedCallee);
    EXPECT_EQ(code.symbol("returns_elsewhere"), kReturnsElsewhere);
    EXPECT_EQ(code.symbol("elsewhere"), kElsewhere);
    EXPECT_EQ(code.symbol("setjmp_then_calls"), kSetjmpThenCalls);
    EXPECT_EQ(code.symbol("hands_on_arguments"), kHandsOnArguments);
    EXPECT_EQ(code.symbol("hands_on_a_local"), kHandsOnALocal);
    EXPECT_EQ(code.symbol("keeps_r31_f31"), kKeepsR31F31);
    EXPECT_EQ(code.symbol("leaves_r31"), kLeavesR31);
    bench.load(code);
    bench.load(guest_code_lockstep_bench_memset());
    bench.register_port(kCallee, nothing, rt::return_kind::none);
    bench.register_port(kFatal, stops, rt::return_kind::none);
    bench.register_port(rt::kGuestSetjmp, rt::setjmp_port, rt::return_kind::r3);
  }
  std::vector<std::string> check(u32 addr, rt::HostFn port) {
    bench.register_port(addr, port, rt::return_kind::none);
    const CheckResult r = bench.check(addr);
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    return r.mismatches;
  }
};

struct Case {
  const char* what;
  u32 addr;
  u32 r3;
  rt::HostFn right;
  rt::HostFn wrong;
  std::vector<std::string> wrong_mismatches;
};

TEST(LockstepBench, ComparesEachCallsReturnAddressAndTheRegistersACallerKeeps) {
  const Case cases[] = {
      {"the second call returns after the first site",
       kTwoSites,
       0,
       two_sites_right,
       two_sites_wrong,
       {"two_sites: call 1 to callee: port 0x80600010 (site 0 of 2), guest 0x80600014 (site 1 of 2)"}},
      {"a site the call path does not find",
       kTwoSites,
       0,
       two_sites_right,
       two_sites_looked_up,
       {"two_sites: call 0 to callee: port 0xfffffff0 (no site found: its caller's LR passed on), guest 0x80600010 "
        "(site 0 of 2)"}},
      {"a saved CR field set by an unsigned compare",
       kSetsCr2,
       0xFFFFFFFF,
       sets_cr2_right,
       sets_cr2_wrong,
       {"sets_cr2: cr at return: port 0x00400000, guest 0x00800000 (bits 0x00c00000 differ)"}},
      {"another FPSCR enable bit",
       kSetsXe,
       0,
       sets_xe_right,
       sets_xe_wrong,
       {"sets_xe: fpscr at return: port 0x00000010, guest 0x00008008 (bits 0x00000018 differ)"}},
      {"the interpreted callee's own call made by the port",
       kCallsThenTailCalls,
       0,
       calls_then_tail_calls_right,
       calls_then_tail_calls_wrong,
       {"calls_then_tail_calls: call 1: port calls callee returning to 0x80003110 (outside the function's code), "
        "guest calls memset returning to 0xfffffff0 (its caller's: a tail call)"}},
      {"a call through a pointer to code the test names",
       kCallsThroughPointer,
       kPointerCallee,
       calls_through_pointer_right,
       calls_through_pointer_wrong,
       {"calls_through_pointer: call 0 to pointer_callee: port 0x80600098 (no site), guest 0x8060009c (call "
        "through a pointer 0 of 1)"}},
      {"a call of itself at another site than the guest's (computed in place it is none)",
       kCallsItself,
       1,
       calls_itself_in_place,
       calls_itself_wrong,
       {"calls_itself: call 0 to calls_itself: port 0x806000c8 (none of its 1 sites), guest 0x806000cc (site 0 "
        "of 1)"}},
      {"a call of code no guest table knows",
       kCallsUnnamed,
       0,
       calls_unnamed_right,
       calls_unnamed_wrong,
       {"calls_unnamed: call 0 to unnamed_callee: port 0x806000e8 (none of its 1 sites), guest 0x806000ec (site 0 of "
        "1)"}},
      {"a call before the port's own setjmp",
       kSetjmpThenCalls,
       kStore,
       setjmp_then_calls_right,
       setjmp_then_calls_wrong,
       {"setjmp_then_calls: call 0: port calls callee returning to 0x80600128 (site 0 of 1), guest calls __setjmp "
        "returning to 0x80600124 (site 0 of 1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool right : {true, false}) {
      Bench b;
      b.bench.cpu().regs.gpr[3] = c.r3;
      b.bench.cpu().regs.fpr[1].ps0 = 1.0;
      b.bench.cpu().regs.fpr[2].ps0 = 2.0;
      const std::vector<std::string> found = b.check(c.addr, right ? c.right : c.wrong);
      EXPECT_EQ(found, right ? std::vector<std::string>{} : c.wrong_mismatches)
          << fmt::format("{}", fmt::join(found, "\n"));
    }
  }
}

// r14-r31 and f14-f31 as each side returns with them against their values
// at its entry: a port that does not put one back fails, whatever the guest
// code does, and guest code that does not fails as well; so does every call
// made inside the check.
TEST(LockstepBench, ComparesTheRegistersACallerKeepsAtThePortsReturnWithItsEntry) {
  struct SavedCase {
    const char* what;
    u32 addr;
    rt::HostFn port;
    std::vector<std::string> mismatches;
    rt::HostFn callee = nothing;
  };
  const SavedCase cases[] = {
      {"both put back", kKeepsR31F31, keeps_r31_f31_right, {}},
      {"r31 left changed",
       kKeepsR31F31,
       keeps_r31_f31_not_r31,
       {"keeps_r31_f31: r31 at return: port leaves 0x80700000, entry 0x8054a000"}},
      {"f31 left changed",
       kKeepsR31F31,
       keeps_r31_f31_not_f31,
       {"keeps_r31_f31: f31 at return: port leaves 0x3ff8000000000000, entry 0x4004000000000000"}},
      {"r31 left changed as the guest code leaves it",
       kLeavesR31,
       leaves_r31,
       {"leaves_r31: r31 at return: port leaves 0x80700000, entry 0x8054a000",
        "leaves_r31: r31 at return: guest code leaves 0x80700000, entry 0x8054a000"}},
      {"guest code at fault under a port that is not",
       kLeavesR31,
       nothing,
       {"leaves_r31: r31 at return: guest code leaves 0x80700000, entry 0x8054a000"}},
      // Both sides put r31 back from their frames, over the callee's change.
      {"a callee that changes r31",
       kKeepsR31F31,
       keeps_r31_f31_right,
       {"keeps_r31_f31: callee: r31 at return: callee leaves 0xdead001f, entry 0x80700000"},
       spoils_r31},
  };
  for (const SavedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    b.bench.register_port(kCallee, c.callee, rt::return_kind::none);
    rt::Regs& r = b.bench.cpu().regs;
    r.gpr[3] = kStore;
    r.gpr[31] = 0x8054A000;
    r.fpr[1].ps0 = 1.5;
    r.fpr[31].ps0 = 2.5;
    const std::vector<std::string> found = b.check(c.addr, c.port);
    EXPECT_EQ(found, c.mismatches) << fmt::format("{}", fmt::join(found, "\n"));
  }
}

// Outside a check the bench's calls are checked as the fixture's are: the
// callee that spoils r31 is named at its own return, under a port that puts
// r31 back.
TEST(LockstepBench, ACallOutsideAnyCheckStopsAtAReturnThatChangedACalleeSavedRegister) {
  Bench b;
  b.bench.register_port(kCallee, spoils_r31, rt::return_kind::none);
  b.bench.register_port(kKeepsR31F31, keeps_r31_f31_right, rt::return_kind::none);
  b.bench.cpu().regs.gpr[3] = kStore;
  EXPECT_EQ(
      korv::testing::fatal_text_of([&] { call_keeping_callee_saved(b.bench.cpu(), kKeepsR31F31, kReturnAddress); }),
      "callee returned with callee-saved registers changed: r31 at return: port leaves 0xdead001f, entry "
      "0x80700000");
}

// The argument registers the guest tables give a callee, as each side hands
// them on: a register the callee does not read, and a NaN's quiet bit, aside.
TEST(LockstepBench, ComparesTheArgumentsEachCallHandsOn) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    Bench b;
    b.bench.register_port(kOSSetAlarm, nothing, rt::return_kind::none);
    b.bench.register_port(kSinf, nothing, rt::return_kind::none);
    b.bench.cpu().regs.gpr[3] = kStore;
    b.bench.cpu().regs.fpr[1].ps0 = right ? std::bit_cast<f64>(u64(0x7FF0000020000000)) : 1.5;
    const std::vector<std::string> found =
        b.check(kHandsOnArguments, right ? hands_on_arguments_right : hands_on_arguments_wrong);
    const std::vector<std::string> expected =
        right ? std::vector<std::string>{}
              : std::vector<std::string>{
                    "hands_on_arguments: call 0 to OSSetAlarm: r6 port 0x0000000f, guest 0x00000010",
                    "hands_on_arguments: call 1 to sinf: f1 port 0x4008000000000000, guest 0x3ff8000000000000"};
    EXPECT_EQ(found, expected) << fmt::format("{}", fmt::join(found, "\n"));
  }
}

// The frame each side opens, r1 at each call, a stack argument as its
// offset from the entry r1 (unless the test leaves its slot to the port, or
// allows an area the port's entry reserves above its frame), and the back
// chain and LR save word each side leaves in the stack window.
TEST(LockstepBench, ComparesTheFrameAndTheStackWordsTheFunctionLeaves) {
  struct FrameCase {
    const char* what;
    u32 addr;
    rt::HostFn port;
    bool slot_left_open;
    std::vector<std::string> mismatches;
    bool entry_area_allowed = false;
  };
  const FrameCase cases[] = {
      {"the guest's frame", kHandsOnALocal, hands_on_a_local_right, false, {}},
      {"a frame 8 bytes short",
       kHandsOnALocal,
       hands_on_a_local_short,
       false,
       {"hands_on_a_local: call 0 to OSSetAlarm: r1 port 0x816ffff8, guest 0x816ffff0",
        "hands_on_a_local: call 0 to OSSetAlarm: r3 port entry r1, guest entry r1 - 0x8",
        "hands_on_a_local: frame: port opens 8 bytes, guest opens 16 bytes"}},
      {"another slot of the frame",
       kHandsOnALocal,
       hands_on_a_local_other_slot,
       false,
       {"hands_on_a_local: call 0 to OSSetAlarm: r3 port entry r1 - 0x4, guest entry r1 - 0x8"}},
      {"another slot where the test leaves its place to the port",
       kHandsOnALocal,
       hands_on_a_local_other_slot,
       true,
       {}},
      {"the back chain and the LR save word overwritten",
       kHandsOnALocal,
       hands_on_a_local_over_stack_words,
       false,
       {"hands_on_a_local: back chain: port 0x00000000, guest 0x81700000",
        "hands_on_a_local: LR save word: port 0x80001234, guest 0xfffffff0"}},
      {"a frame where the guest opens none",
       kSetsCr2,
       sets_cr2_in_a_frame,
       false,
       {"sets_cr2: frame: port opens 16 bytes, guest opens no frame"}},
      {"the guest's frame below an area the entry reserves",
       kHandsOnALocal,
       hands_on_a_local_below_an_entry_area,
       false,
       {"hands_on_a_local: call 0 to OSSetAlarm: r1 port 0x816fffe0, guest 0x816ffff0",
        "hands_on_a_local: call 0 to OSSetAlarm: r3 port entry r1 - 0x18, guest entry r1 - 0x8",
        "hands_on_a_local: frame: port opens 32 bytes, guest opens 16 bytes"}},
      {"the same where the test allows the area",
       kHandsOnALocal,
       hands_on_a_local_below_an_entry_area,
       false,
       {},
       true},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    b.bench.register_port(kOSSetAlarm, nothing, rt::return_kind::none);
    if (c.slot_left_open) b.bench.leave_stack_argument_open(kOSSetAlarm, 3);
    if (c.entry_area_allowed) b.bench.allow_entry_area(c.addr);
    const std::vector<std::string> found = b.check(c.addr, c.port);
    EXPECT_EQ(found, c.mismatches) << fmt::format("{}", fmt::join(found, "\n"));
  }
}

// Guest code compiled from C opens the compiler's frame, not the function's:
// the port's frame, r1 at its calls, its back chain and the LR save word are
// compared with the frame the guest tables give, its stack arguments only as
// pointing into the stack.
TEST(LockstepBench, ComparesTheFrameOfCompiledCodeWithTheGuestTables) {
  const korv::testing::GuestCode& code = guest_code_lockstep_bench_compiled();
  ASSERT_EQ(code.symbol("hands_on_a_compiled_local"), kHandsOnACompiledLocal);
  EXPECT_TRUE(code.compiled_at(kHandsOnACompiledLocal + 4));
  EXPECT_FALSE(guest_code_lockstep_bench_guest().compiled_at(kHandsOnALocal));
  struct FrameCase {
    const char* what;
    rt::HostFn port;
    std::vector<std::string> mismatches;
  };
  const FrameCase cases[] = {
      {"the tables' frame", hands_on_a_compiled_local_right, {}},
      {"another slot of the tables' frame", hands_on_a_compiled_local_other_slot, {}},
      {"the compiler's frame, 8 bytes short of the tables'",
       hands_on_a_compiled_local_short,
       {"hands_on_a_compiled_local: call 0 to OSSetAlarm: r1 port 0x816fffe0, with the guest tables' frame "
        "0x816fffd8",
        "hands_on_a_compiled_local: frame: port opens 32 bytes, the guest tables give 40 bytes"}},
      {"the back chain and the LR save word overwritten",
       hands_on_a_compiled_local_over_stack_words,
       {"hands_on_a_compiled_local: back chain: port 0x00000000, its caller's r1 0x81700000",
        "hands_on_a_compiled_local: LR save word: port 0x80001234, guest 0xfffffff0"}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bench b;
    b.bench.load(code);
    b.bench.register_port(kOSSetAlarm, nothing, rt::return_kind::none);
    const std::vector<std::string> found = b.check(kHandsOnACompiledLocal, c.port);
    EXPECT_EQ(found, c.mismatches) << fmt::format("{}", fmt::join(found, "\n"));
  }
}

// Both sides stop at the same fatal error: a port that stored something else
// before it, or went on elsewhere after a return to a changed address (as a
// tail call), fails the check with the stop and the difference named.
TEST(LockstepBench, ComparesWhatPrecedesAFatalErrorBothSidesReach) {
  struct StopCase {
    const char* what;
    u32 addr;
    u32 r3;
    rt::HostFn right;
    rt::HostFn wrong;
    const char* wrong_text;
  };
  const StopCase cases[] = {
      {"a different store", kStoresThenStops, kStore, stores_then_stops_right, stores_then_stops_wrong,
       "the check of stores_then_stops stopped at \"guest assertion\", with mismatches:\n"
       "Mem { addr: 0x80700000, original: [00, 00, 00, 01], port: [00, 00, 00, 02] }"},
      {"another place after a return to a changed address", kReturnsElsewhere, kElsewhere, returns_elsewhere_right,
       returns_elsewhere_wrong,
       "the check of returns_elsewhere stopped at \"guest assertion\", with mismatches:\n"
       "returns_elsewhere: call 0: port calls 0x80600110 returning to 0x8060010c (no site), guest calls elsewhere "
       "returning to 0x8060010c (no site)"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool right : {true, false}) {
      Bench b;
      b.bench.cpu().regs.gpr[3] = c.r3;
      b.bench.register_port(c.addr, right ? c.right : c.wrong, rt::return_kind::none);
      const std::string text = korv::testing::fatal_text_of([&] { b.bench.check(c.addr); });
      EXPECT_EQ(text, right ? "guest assertion" : c.wrong_text);
    }
  }
  // The machine is left as the interpreted code left it.
  Bench b;
  b.bench.cpu().regs.gpr[3] = kStore;
  b.bench.register_port(kStoresThenStops, stores_then_stops_wrong, rt::return_kind::none);
  korv::testing::fatal_text_of([&] { b.bench.check(kStoresThenStops); });
  EXPECT_EQ(rt::read32(b.bench.cpu(), kStore), 1u);
}

// A strict check: the port's read of a register no one set stops it there,
// which only a strict check tells; the bench's stand-ins still run on both
// sides; and the machine leaves strict mode with the check.
TEST(LockstepBench, AStrictCheckStopsAPortThatReadsARegisterNoOneSet) {
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "strict" : "not strict");
    Bench b;
    b.bench.set_strict(strict);
    b.bench.register_port(kCallee, counted, rt::return_kind::none);
    const std::vector<std::string> mismatches = b.check(kTwoSites, two_sites_reading_unset);
    if (strict) {
      ASSERT_EQ(mismatches.size(), 1u);
      EXPECT_NE(mismatches[0].find("read a register no one set"), std::string::npos) << mismatches[0];
    } else {
      EXPECT_TRUE(mismatches.empty()) << fmt::format("{}", fmt::join(mismatches, "\n"));
    }
    EXPECT_EQ(b.bench.cpu().strict, 0);
    EXPECT_TRUE(rt::lockstep_state(b.bench.cpu()).allowed_ports.empty());

    Bench clean;
    clean.bench.set_strict(strict);
    clean.bench.register_port(kCallee, counted, rt::return_kind::none);
    EXPECT_TRUE(clean.check(kTwoSites, two_sites_right).empty());
    EXPECT_EQ(rt::read32(clean.bench.cpu(), kStore), 2u) << "the stand-in ran for the interpreted code too";
  }
}

}  // namespace
}  // namespace korv::game::testing
