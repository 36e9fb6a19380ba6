// Lockstep checks of the fixture functions: correct ports, ports with
// injected faults, the second look, strict mode, nesting and retirement.
#include <functional>

#include "lockstep_fixture.h"
#include "rt/coverage.h"
#include "rt/fn_lookup.h"
#include "rt/sprs.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"

namespace korv::rt {
namespace {

using Regs32 = std::array<u32, 32>;
// Returns a reference to the register array, so r(cpu)[3] reads or writes the guest's r3 in place.
Regs32& r(Cpu& cpu) { return cpu.regs.gpr; }

// Correct ports.
void leaf_port(Cpu& cpu) { r(cpu)[3] = 3 * r(cpu)[3] + r(cpu)[4]; }

// Computes 4 * r3 + 5: leaf turns r3 and 5 into 3 * r3 + 5, and the entry value of r3, kept in r31
// over the call, is added. An r3 of 11 gives 38 + 11 = 49, which also goes to kData.
void framed_port(Cpu& cpu) {
  Frame frame = frame_enter(cpu, 32);
  // r31 belongs to the caller, so it is saved in the frame before it is used to hold r3 and
  // reloaded from the same slot at the end.
  write32(cpu, r(cpu)[1] + 28, r(cpu)[31]);
  r(cpu)[31] = r(cpu)[3];
  r(cpu)[4] = 5;
  call_guest(cpu, sym("leaf"), sym("framed_after_call"));
  r(cpu)[3] += r(cpu)[31];
  r(cpu)[5] = 0x80000000;
  write32(cpu, kData, r(cpu)[3]);
  r(cpu)[31] = read32(cpu, r(cpu)[1] + 28);
}

// Two outside effects in a fixed order: a read at 0xCC006000, then a write of that value plus 1 to
// 0xCC006004. A read of 0x100 is followed by a write of 0x101.
void hw_port(Cpu& cpu) {
  r(cpu)[9] = 0xCC000000;
  r(cpu)[3] = read32(cpu, 0xCC006000);
  r(cpu)[4] = r(cpu)[3] + 1;
  write32(cpu, 0xCC006004, r(cpu)[4]);
}

// Adds the results of two calls of hw. The second call overwrites r3, so the first result waits in
// the frame at r1 + 8 and comes back through r4.
void hw_twice_port(Cpu& cpu) {
  Frame frame = frame_enter(cpu, 16);
  call_guest(cpu, sym("hw"), sym("hw_twice_first"));
  write32(cpu, r(cpu)[1] + 8, r(cpu)[3]);
  call_guest(cpu, sym("hw"), sym("hw_twice_second"));
  r(cpu)[4] = read32(cpu, r(cpu)[1] + 8);
  r(cpu)[3] += r(cpu)[4];
}

// Adds 100 to what pinned left in r3 and touches no other result register, so r4 and f1 leave this
// port as the call left them.
void callpin_port(Cpu& cpu) {
  Frame frame = frame_enter(cpu, 16);
  call_guest(cpu, sym("pinned"), sym("callpin_after"));
  r(cpu)[3] += 100;
}

void hooked_port(Cpu& cpu) {
  r(cpu)[9] = 0x80000000;
  r(cpu)[3] = 2 * read32(cpu, kHookedWord);
}

// Returns the first local of a fresh 32-byte frame without having written it, so the result is
// whatever the stack held there before.
void uninit_port(Cpu& cpu) {
  Frame frame = frame_enter(cpu, 32);
  r(cpu)[3] = read32(cpu, frame.locals());
}

// The result is the time itself, so it matches only if the port's run is given the same timebase
// as the interpreted run.
void ticks_port(Cpu& cpu) { r(cpu)[3] = read_timebase(cpu); }

// Runs at every interrupt point: a word in memory counts them.
void interrupt_handler(Cpu& cpu) {
  // The count lives in guest memory, so a run that took a different number of interrupts also
  // leaves different memory.
  write32(cpu, kData + 0x30, read32(cpu, kData + 0x30) + 1);
  // Moving the timebase ties the result of ticks to the interrupts taken before its read.
  cpu.regs.timebase += 5;
}

// Only the low byte of r3 is a result.
void byte_at_port(Cpu& cpu) { r(cpu)[3] = read8(cpu, r(cpu)[3]) | 0xABCDEF00; }

// Has no register result: the stored word is all there is to compare.
void poke_port(Cpu& cpu) { write32(cpu, r(cpu)[3], r(cpu)[4]); }

// r3 and r4 go on to the longjmp as the caller set them: the buffer and the value. The jump leaves
// this function, so nothing follows the call.
void jump_out_port(Cpu& cpu) {
  Frame frame = frame_enter(cpu, 16);
  call_guest(cpu, kGuestLongjmp, sym("jump_out_after"));
}

// setjmp(buf); jump_out(buf, 7); the setjmp's value + 1000.
void jump_catcher_port(Cpu& cpu) {
  Frame frame = frame_enter(cpu, 16);
  // The longjmp made inside the body ends it and comes out here as the returned value, 7, so r3
  // ends as 7 + 1000 = 1007. With a value of 0 the r3 set by the body itself is kept.
  const u32 value = port_setjmp(cpu, kJumpBuf, [&] {
    r(cpu)[3] = kJumpBuf;
    r(cpu)[4] = 7;
    call_guest(cpu, sym("jump_out"), sym("jump_catcher_after"));
    r(cpu)[3] = 0;
  });
  if (value != 0) r(cpu)[3] = value;
  r(cpu)[3] += 1000;
}

// Ports with faults.
void leaf_off_by_one(Cpu& cpu) { r(cpu)[3] = 3 * r(cpu)[3] + r(cpu)[4] + 1; }
// Stores the right word, then spoils its last byte. Guest memory is big-endian, so offset 3 holds
// the lowest byte: 0x11223344 ends up as 11 22 33 45.
void poke_last_byte_wrong(Cpu& cpu) {
  write32(cpu, r(cpu)[3], r(cpu)[4]);
  write8(cpu, r(cpu)[3] + 3, u8(r(cpu)[4] + 1));
}
// Makes no access at all, so the recorded read is still waiting when the port ends.
void hw_does_nothing(Cpu&) {}
// Repeats both effects correctly and then asks for one more read than the original's log holds.
void hw_reads_again(Cpu& cpu) {
  hw_port(cpu);
  (void)read32(cpu, 0xCC006000);
}
// The read agrees with the log; the write that follows does not. After a read of 0x100 it stores
// 0x102 where the original stored 0x101.
void hw_writes_other_value(Cpu& cpu) {
  r(cpu)[3] = read32(cpu, 0xCC006000);
  write32(cpu, 0xCC006004, r(cpu)[3] + 2);
}
// Its first access is a write where the log has a read, so the kind of access differs before any
// value matters. With r3 at 0 on entry it writes 0x1.
void hw_writes_without_reading(Cpu& cpu) { write32(cpu, 0xCC006004, r(cpu)[3] + 1); }
// A chain of ports the original never calls: leaf's port calls hw, which
// calls byte_at, then poke, then ticks, which faults five functions deep.
void faults_five_deep(Cpu& cpu) { (void)read32(cpu, 0); }
// The links pass kReturnAddr as the return address, since the guest code has no such calls and so
// no address that follows them.
void calls_ticks(Cpu& cpu) { call_guest(cpu, sym("ticks"), kReturnAddr); }
void calls_poke(Cpu& cpu) { call_guest(cpu, sym("poke"), kReturnAddr); }
void calls_byte_at(Cpu& cpu) { call_guest(cpu, sym("byte_at"), kReturnAddr); }
void calls_hw(Cpu& cpu) { call_guest(cpu, sym("hw"), kReturnAddr); }
void leaf_calls_down_a_chain(Cpu& cpu) { calls_hw(cpu); }

// Assumes a zeroed stack.
void uninit_reads_zero(Cpu& cpu) {
  // Returns 0 whatever the slot holds, which agrees with the guest code only while that stack word
  // happens to be zero.
  Frame frame = frame_enter(cpu, 32);
  r(cpu)[3] = 0;
}

// One function with the port to try on it. An empty expected list means that the check must find
// nothing; setup may be null.
struct Fixture {
  const char* function;
  HostFn port;
  ReturnKind kind;
  std::function<void(Machine&)> setup;  // registrations beyond the function and its arguments
  std::vector<Mismatch> expected;
};

// Registers the function and applies its setup, but does not call it. The registration has to come
// first, because some setups look up the function's mode to give the same mode to its callee.
void run_on(Machine& m, const Fixture& f, FnMode mode) {
  m.port(f.function, f.port, f.kind, mode);
  if (f.setup) f.setup(m);
}

// Stack bytes below the caller's r1 that no frame wrote.
void dirty_stack(Machine& m) {
  // Fills 64 words, each with 0x12340000 plus its own address, so a value read back tells which
  // word it came from.
  for (u32 a = kStackTop - 0x100; a < kStackTop; a += 4) write32(*m.cpu, a, 0x12340000 + a);
}

// Built once and shared. The order matters: NestedChecksReplayTheOuterLog takes entry 3 and relies
// on it being hw_twice.
const std::vector<Fixture>& correct_fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"leaf", &leaf_port, return_kind::r3, [](Machine& m) { r(*m.cpu)[3] = 7, r(*m.cpu)[4] = 2; }, {}},
      {"framed",
       &framed_port,
       return_kind::r3,
       [](Machine& m) {
         // leaf is checked too: its check is nested in framed's port run.
         m.port("leaf", &leaf_port, return_kind::r3, lookup_fn(*m.cpu, sym("framed"))->mode);
         r(*m.cpu)[3] = 11;
         // A value that framed does not produce itself, so a lost save or restore of r31 shows up
         // in the state compared afterwards.
         r(*m.cpu)[31] = 0x3131;
       },
       {}},
      {"hw", &hw_port, return_kind::r3_r4_f1, nullptr, {}},
      {"hw_twice",
       &hw_twice_port,
       return_kind::r3,
       [](Machine& m) { m.port("hw", &hw_port, return_kind::r3, lookup_fn(*m.cpu, sym("hw_twice"))->mode); },
       {}},
      // r4, f1 and CR come from the replayed pinned function.
      {"callpin", &callpin_port, return_kind::r3_r4_f1, nullptr, {}},
      {"ticks",
       &ticks_port,
       return_kind::r3,
       [](Machine& m) {
         // The EE bit enables external interrupts; with it clear the handler would not be entered.
         m.cpu->regs.msr = kMsrEE;
         set_interrupt_handler(*m.cpu, std::make_shared<CpuCallback>(&interrupt_handler));
       },
       {}},
      {"hooked", &hooked_port, return_kind::r3, [](Machine& m) { write32(*m.cpu, kHookedWord, 4); }, {}},
      {"uninit", &uninit_port, return_kind::r3, &dirty_stack, {}},
      {"byte_at",
       &byte_at_port,
       return_kind::r3_byte,
       [](Machine& m) {
         // The port returns 0xABCDEF9C for this byte. The check still passes, because
         // return_kind::r3_byte compares just the 0x9C.
         write8(*m.cpu, kData + 0x40, 0x9C);
         r(*m.cpu)[3] = kData + 0x40;
       },
       {}},
      {"poke",
       &poke_port,
       return_kind::none,
       [](Machine& m) {
         // The four bytes run from 0x80005FFE to 0x80006001, so the store straddles 0x80006000: A1
         // B2 below it, C3 D4 above.
         r(*m.cpu)[3] = 0x80005FFE;
         r(*m.cpu)[4] = 0xA1B2C3D4;
       },
       {}},
  };
  return fixtures;
}

// Runs the same fixture on two machines, one checking the port and one purely interpreting. The
// check must find nothing and must also leave registers and memory as if it had not taken place.
TEST(LockstepCheck, CorrectPortsMatchAndLeaveTheInterpretedState) {
  for (const Fixture& f : correct_fixtures()) {
    SCOPED_TRACE(f.function);
    // Separate machines keep the device state, logs and counters of one run out of the other.
    Machine checked, alone;
    run_on(checked, f, fn_mode::lockstep);
    run_on(alone, f, fn_mode::interpret);
    checked.call(f.function);
    alone.call(f.function);
    EXPECT_EQ(checked.stats(f.function).checks, 1u);
    EXPECT_EQ(checked.stats(f.function).mismatches, 0u);
    // Zero holds for uninit too: its port reads the same unwritten slot as the guest code, so the
    // results agree and there is nothing to explain.
    EXPECT_EQ(checked.stats(f.function).uninitialized, 0u);
    for (const KeptReport& k : checked.state().kept_reports)
      for (const Mismatch& x : k.mismatches) ADD_FAILURE() << mismatch_debug(x);
    expect_same_state(*checked.cpu, *alone.cpu);
    // Outside effects happened once, in the interpreted run.
    EXPECT_EQ(checked.log().hardware, alone.log().hardware);
    EXPECT_EQ(checked.log().pinned_calls, alone.log().pinned_calls);
    EXPECT_EQ(checked.log().hook_runs, alone.log().hook_runs);
    // The marks of a running check must be cleared when the outermost one ends, or later calls
    // would still look as if they were inside it.
    EXPECT_EQ(checked.cpu->in_check, 0);
    EXPECT_EQ(checked.cpu->lockstep_side, 0);
    EXPECT_FALSE(in_lockstep_check());
  }
}

TEST(LockstepCheck, NestedChecksReplayTheOuterLog) {
  Machine m;
  run_on(m, correct_fixtures()[3], fn_mode::lockstep);  // hw_twice, hw checked inside it
  m.call("hw_twice");
  EXPECT_EQ(m.stats("hw_twice").checks, 1u);
  EXPECT_EQ(m.stats("hw").checks, 2u);  // both calls of the port run
  // The outer interpreted run makes these four accesses. The two checks of hw inside the port run
  // go through the same accesses from the log, so the device sees no fifth one.
  EXPECT_EQ(m.log().hardware, (std::vector<std::string>{"read CC006000 4", "write CC006004 4 101", "read CC006000 4",
                                                        "write CC006004 4 112"}));
  // The device answers 0x100 and then 0x111, which is why hw writes 0x101 and 0x112 and why the
  // sum is 0x211. An extra real read would shift these answers.
  EXPECT_EQ(r(*m.cpu)[3], 0x100u + 0x111u);
}

// The checked function is left by a jump instead of a return. The check must still finish, count
// once and pass the jump on to the setjmp in its caller's port.
TEST(LockstepCheck, LongjmpOutOfACheckedFunctionReachesItsSetjmp) {
  Machine checked, alone;
  checked.port("jump_out", &jump_out_port, return_kind::none);
  alone.port("jump_out", &jump_out_port, return_kind::none, fn_mode::interpret);
  // The catcher runs as a plain port on both machines, so jump_out's check is the outermost one
  // and the two machines differ in that check alone.
  for (Machine* m : {&checked, &alone}) m->port("jump_catcher", &jump_catcher_port, return_kind::r3, fn_mode::port);
  checked.call("jump_catcher");
  alone.call("jump_catcher");
  EXPECT_EQ(r(*checked.cpu)[3], 1007u);
  EXPECT_EQ(checked.stats("jump_out").checks, 1u);
  EXPECT_TRUE(checked.state().kept_reports.empty());
  expect_same_state(*checked.cpu, *alone.cpu);
}

// Each fixture pairs a function with a port that goes wrong in one known way and lists the exact
// report. An empty list marks a wrong store that the check is meant to ignore.
TEST(LockstepCheck, FaultyPortsGiveExactMismatches) {
  const u32 r1 = kStackTop;
  // Builds the setup for a poke at a chosen address. The addresses used around r1 pin down the
  // window that is not compared, from r1 - 0x10000 up to but not including r1 + 8: words at r1 -
  // 0x10000 and r1 + 4 are ignored, words at r1 - 0x10004 and r1 + 8 are reported.
  const auto poke_at = [](u32 addr) {
    return [addr](Machine& m) {
      r(*m.cpu)[3] = addr;
      r(*m.cpu)[4] = 0x11223344;
    };
  };
  // In a mismatch the original's value comes first and the port's second. For leaf with 7 and 2
  // that is 3 * 7 + 2 = 23 against 24.
  const std::vector<Fixture> faults = {
      {"leaf",
       &leaf_off_by_one,
       return_kind::r3,
       [](Machine& m) { r(*m.cpu)[3] = 7, r(*m.cpu)[4] = 2; },
       {RegMismatch{"r3", 23, 24}}},
      {"poke",
       &poke_last_byte_wrong,
       return_kind::none,
       poke_at(0x80005FFC),
       {MemMismatch{0x80005FFC, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x45}}}},
      // The caller's stack window reaches up to r1 + 8.
      {"poke", &poke_last_byte_wrong, return_kind::none, poke_at(r1 - 0x10000), {}},
      {"poke", &poke_last_byte_wrong, return_kind::none, poke_at(r1 + 4), {}},
      {"poke",
       &poke_last_byte_wrong,
       return_kind::none,
       poke_at(r1 + 8),
       {MemMismatch{r1 + 8, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x45}}}},
      {"poke",
       &poke_last_byte_wrong,
       return_kind::none,
       poke_at(r1 - 0x10004),
       {MemMismatch{r1 - 0x10004, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x45}}}},
      {"hw",
       &hw_does_nothing,
       return_kind::r3,
       nullptr,
       {VozazMismatch{std::nullopt, "the port stopped before the original's 4-byte read of 0xCC006000"}}},
      {"hw",
       &hw_reads_again,
       return_kind::r3,
       nullptr,
       {VozazMismatch{std::nullopt, "the port made a 4-byte read of 0xCC006000 where the original made none (in hw)"}}},
      {"hw",
       &hw_writes_other_value,
       return_kind::r3,
       nullptr,
       {VozazMismatch{std::nullopt,
                      "the port made a 4-byte write of 0x102 to 0xCC006004 where the original made 4-byte "
                      "write of 0x101 to 0xCC006004 (in hw)"}}},
      {"hw",
       &hw_writes_without_reading,
       return_kind::r3,
       nullptr,
       {VozazMismatch{std::nullopt,
                      "the port made a 4-byte write of 0x1 to 0xCC006004 where the original made 4-byte read "
                      "of 0xCC006000 (in hw)"}}},
      // The four innermost of the five functions entered, innermost first.
      {"leaf",
       &leaf_calls_down_a_chain,
       return_kind::r3,
       [](Machine& m) {
         // Each function gets the port that calls the next link. They are registered in port mode
         // so that they run as part of leaf's port run, without checks of their own. The report
         // names four functions, so leaf, the outermost of the five, is left out.
         m.port("hw", &calls_byte_at, return_kind::none, fn_mode::port);
         m.port("byte_at", &calls_poke, return_kind::none, fn_mode::port);
         m.port("poke", &calls_ticks, return_kind::none, fn_mode::port);
         m.port("ticks", &faults_five_deep, return_kind::none, fn_mode::port);
       },
       {VozazMismatch{std::nullopt, "unmapped read of 4 bytes at 0x00000000 (in ticks < poke < byte_at < hw)"}}},
  };
  for (const Fixture& f : faults) {
    SCOPED_TRACE(f.function);
    Machine checked, alone;
    run_on(checked, f, fn_mode::lockstep);
    run_on(alone, f, fn_mode::interpret);
    // The poke cases share one name; the address in r3 tells them apart in a failure message.
    SCOPED_TRACE(fmt::format("r3 0x{:08X}", r(*checked.cpu)[3]));
    checked.call(f.function);
    alone.call(f.function);
    const std::vector<KeptReport>& kept = checked.state().kept_reports;
    if (f.expected.empty()) {
      EXPECT_TRUE(kept.empty());
      EXPECT_EQ(checked.stats(f.function).mismatches, 0u);
    } else {
      // Has to be an ASSERT: the lines below index kept[0], which an empty list does not have.
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept[0].mismatches, f.expected) << mismatch_debug(kept[0].mismatches[0]);
      EXPECT_EQ(kept[0].addr, sym(f.function));
      // Check numbers start at 1, so the first check of a function reports 1 and not 0.
      EXPECT_EQ(kept[0].check_number, 1u);
      EXPECT_EQ(checked.stats(f.function).mismatches, 1u);
      EXPECT_EQ(checked.state().mismatch_total, 1u);
    }
    // Whatever the port did, the machine goes on as the interpreted code left it.
    expect_same_state(*checked.cpu, *alone.cpu);
    EXPECT_EQ(checked.log().hardware, alone.log().hardware);
  }
}

// The port returns 0 where the guest code returns a leftover stack word. The results differ, but
// the second look traces this to a read of unwritten stack, so it is counted as uninitialized and
// no report is kept.
TEST(LockstepCheck, AReadOfUninitializedStackIsToldApartFromAMismatch) {
  Machine m;
  m.port("uninit", &uninit_reads_zero, return_kind::r3);
  dirty_stack(m);
  m.call("uninit");
  EXPECT_EQ(m.stats("uninit").uninitialized, 1u);
  EXPECT_EQ(m.stats("uninit").mismatches, 0u);
  EXPECT_EQ(m.stats("uninit").checks, 1u);
  EXPECT_TRUE(m.state().kept_reports.empty());
  // The frame is 32 bytes and the slot lies 8 bytes above its bottom, hence kStackTop - 24. The
  // word there is the pattern that dirty_stack wrote.
  EXPECT_EQ(r(*m.cpu)[3], 0x12340000u + (kStackTop - 24));  // the interpreted code's answer

  // Without the second look it is a mismatch.
  Machine first_only;
  first_only.port("uninit", &uninit_reads_zero, return_kind::r3);
  first_only.state().first_only = 1;
  dirty_stack(first_only);
  first_only.call("uninit");
  EXPECT_EQ(first_only.stats("uninit").mismatches, 1u);
}

// Both runs read the unwritten slot, yet the handler is told of one read: the port's own read is
// not passed to it.
TEST(LockstepCheck, TheUnwrittenReadHandlerSeesTheInterpretedRead) {
  Machine m;
  m.port("uninit", &uninit_port, return_kind::r3);
  std::vector<std::pair<u32, u32>> reads;
  set_unwritten_read_handler(*m.cpu, [&](Cpu&, u32 addr, u32 size) { reads.emplace_back(addr, size); });
  m.call("uninit");
  EXPECT_EQ(reads, (std::vector<std::pair<u32, u32>>{{kStackTop - 24, 4}}));
  // Watching must be off again after the call, so that the next one does not run with it by
  // accident.
  EXPECT_EQ(m.cpu->watch_on, 0);
}

// In strict mode a function that reaches a hook cannot be checked. The check is dropped: it counts
// as dropped and not as a check, the hook does not run, and the registers go back to their values
// at entry.
TEST(LockstepCheck, StrictChecksDropAtAHookAndLeaveTheEntryState) {
  Machine m;
  m.port("hooked", &hooked_port, return_kind::r3);
  m.cpu->strict = 1;
  m.state().drop_log = 1;
  // A marker for the entry state: a run that was not undone would leave twice the hooked word here
  // instead.
  r(*m.cpu)[3] = 0x333;
  ::testing::internal::CaptureStderr();
  m.call("hooked");
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The last line: the check stop itself went to the fatal-error hook first.
  EXPECT_TRUE(err.ends_with("\nlockstep: dropped a mutated check of hooked: its original met hardware it waits on\n"))
      << err;
  EXPECT_EQ(m.stats("hooked").dropped, 1u);
  EXPECT_EQ(m.stats("hooked").checks, 0u);
  EXPECT_EQ(m.log().hook_runs, 0u);
  EXPECT_EQ(r(*m.cpu)[3], 0x333u);
  EXPECT_EQ(m.cpu->in_check, 0);
  EXPECT_EQ(m.cpu->lockstep_side, 0);
}

// In strict mode neither the device nor the pinned function is really used; reads and calls are
// answered with 0. So hw returns 0 where it would otherwise return 0x100, and callpin returns 0 +
// 100.
TEST(LockstepCheck, StrictChecksStubHardwareAndPinnedFunctions) {
  Machine m;
  m.port("hw", &hw_port, return_kind::r3_r4_f1);
  m.port("callpin", &callpin_port, return_kind::r3);
  m.cpu->strict = 1;
  m.call("hw");
  EXPECT_EQ(r(*m.cpu)[3], 0u);
  m.call("callpin");
  EXPECT_EQ(r(*m.cpu)[3], 100u);
  EXPECT_TRUE(m.log().hardware.empty());
  EXPECT_EQ(m.log().pinned_calls, 0u);
  EXPECT_EQ(m.stats("hw").checks, 1u);
  EXPECT_EQ(m.stats("callpin").checks, 1u);
  EXPECT_TRUE(m.state().kept_reports.empty());
}

// Counts entries into the port across nested calls; the test sets it back to 0 before its run.
int recursion_depth = 0;
// The first entry calls leaf again, throws that result away by restoring r3 and r4, and then
// computes as usual. With 1 and 1 the answer stays 3 * 1 + 1 = 4, so the extra call does not show
// in the result.
void leaf_calls_itself_once(Cpu& cpu) {
  if (recursion_depth++ == 0) {
    const u32 a = r(cpu)[3], b = r(cpu)[4];
    call_guest(cpu, sym("leaf"), sym("leaf_end"));
    r(cpu)[3] = a;
    r(cpu)[4] = b;
  }
  leaf_port(cpu);
}

TEST(LockstepCheck, ARecursiveCallOfTheCheckedFunctionRunsItsPort) {
  Machine m;
  m.port("leaf", &leaf_calls_itself_once, return_kind::r3);
  r(*m.cpu)[3] = 1;
  r(*m.cpu)[4] = 1;
  recursion_depth = 0;
  m.call("leaf");
  // Two entries mean that the inner call went to the port. Had it been interpreted, the count
  // would have stopped at 1.
  EXPECT_EQ(recursion_depth, 2);
  // The inner call belongs to the check already running and does not start one of its own.
  EXPECT_EQ(m.stats("leaf").checks, 1u);
  EXPECT_EQ(r(*m.cpu)[3], 4u);
}

int stop_port_runs = 0;
void counting_leaf(Cpu& cpu) {
  ++stop_port_runs;
  leaf_port(cpu);
}

// A function at a stop address is not checked outside strict mode: its port runs once, directly,
// and no statistics entry appears for it.
TEST(LockstepCheck, AStopAddressRunsItsPortUncheckedOutsideStrictMode) {
  Machine m;
  m.port("leaf", &counting_leaf, return_kind::r3);
  m.cpu->host->stop_addresses.insert(sym("leaf"));
  stop_port_runs = 0;
  m.call("leaf");
  EXPECT_EQ(stop_port_runs, 1);
  EXPECT_EQ(m.state().stats.count(sym("leaf")), 0u);
}

// Covers the ways a function leaves lockstep mode for port mode. Each case calls leaf once per
// listed mode and compares the mode right after that call.
TEST(LockstepCheck, RetirementByQuotaBudgetAndNeededRanges) {
  struct Case {
    const char* what;
    std::function<void(Machine&)> settings;
    std::vector<FnMode> modes_after_each_call;
  };
  const u32 leaf = sym("leaf");
  const std::vector<Case> cases = {
      {"quota", [](Machine& m) { m.state().calls_quota = 1; }, {fn_mode::port}},
      {"quota, unlimited",
       [leaf](Machine& m) {
         m.state().calls_quota = 1;
         m.state().unlimited.insert(leaf);
       },
       {fn_mode::lockstep, fn_mode::lockstep}},
      // Three instructions per check: the second check crosses 5.
      {"budget", [](Machine& m) { m.state().cost_budget = 5; }, {fn_mode::lockstep, fn_mode::port}},
      {"needed ranges",
       [leaf](Machine& m) {
         // Gives leaf's extent as 12 bytes, three instructions of 4 bytes, and no extent for any
         // other address.
         set_coverage_range(m.cpu->host->coverage, [leaf](u32 addr) -> std::optional<std::pair<u32, u32>> {
           if (addr == leaf) return std::pair<u32, u32>{leaf, leaf + 12};
           return std::nullopt;
         });
         // Only the middle instruction is needed. leaf runs straight through, so one check covers
         // it and the function retires at once.
         m.state().needed_ranges[leaf] = {{leaf + 4, leaf + 8}};
       },
       {fn_mode::port}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m;
    m.port("leaf", &leaf_port, return_kind::r3);
    c.settings(m);
    for (FnMode mode : c.modes_after_each_call) {
      m.call("leaf");
      EXPECT_EQ(lookup_fn(*m.cpu, leaf)->mode, mode);
    }
  }
}

// Retirement is tied to the moment the total passes the budget, not to being above it. With 3 per
// check the total goes 3, 6, 9: the second check passes 5 and retires leaf, the third starts above
// it and changes nothing.
TEST(LockstepCheck, ABudgetRetiresOnlyWhenItIsCrossed) {
  Machine m;
  m.port("leaf", &leaf_port, return_kind::r3);
  m.state().cost_budget = 5;
  m.call("leaf");
  m.call("leaf");
  EXPECT_EQ(lookup_fn(*m.cpu, sym("leaf"))->mode, fn_mode::port);
  // Checked again by hand: the budget was crossed before, so it stays.
  set_fn_mode(*m.cpu, sym("leaf"), fn_mode::lockstep);
  m.call("leaf");
  EXPECT_EQ(lookup_fn(*m.cpu, sym("leaf"))->mode, fn_mode::lockstep);
  // Three checks of 3 each, which also proves that the third call was checked and did not just run
  // the port.
  EXPECT_EQ(m.stats("leaf").cost, 9u);
}

// For the function in focus, the second look prints the calls and writes of both runs side by
// side, the original on the left and the port on the right.
TEST(LockstepCheck, TheFocusFunctionsStrictSecondLookShowsItsWrites) {
  Machine m;
  m.port("poke", &poke_last_byte_wrong, return_kind::none);
  m.cpu->strict = 1;
  m.cpu->call_recording = 1;
  m.state().focus = sym("poke");
  r(*m.cpu)[3] = kData;
  r(*m.cpu)[4] = 0x11223344;
  ::testing::internal::CaptureStderr();
  m.call("poke");
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The first write is the same in both runs. The second is the port's stray byte, so its left
  // column is 40 blanks. The call trace has a heading but no rows, as poke calls nothing.
  const std::string expected = fmt::format(
      "poke call trace, original | port:\n"
      "poke writes, original | port:\n"
      "      0 {:40} | 80005000 [11, 22, 33, 44]\n"
      "      1 {:40} | 80005003 [45]\n",
      "80005000 [11, 22, 33, 44]", "");
  EXPECT_EQ(err, expected);
  EXPECT_EQ(m.stats("poke").strict_mismatches, 1u);
}

// keep_count limits the stored reports per function, not the counting. A setting of 0 still keeps
// the first report, and all three mismatches are counted whatever the limit.
TEST(LockstepCheck, KeptReportsPerFunction) {
  for (const auto& [keep, reports] : std::vector<std::pair<u64, std::size_t>>{{0, 1}, {1, 1}, {2, 2}}) {
    Machine m;
    m.port("leaf", &leaf_off_by_one, return_kind::r3);
    m.state().keep_count = keep;
    // leaf_off_by_one is wrong for any input, so the r3 that one call leaves for the next does not
    // matter.
    for (int i = 0; i < 3; ++i) m.call("leaf");
    ASSERT_EQ(m.state().kept_reports.size(), reports) << "keep " << keep;
    EXPECT_EQ(m.stats("leaf").mismatches, 3u);
    EXPECT_EQ(m.state().mismatch_total, 3u);
    if (reports == 2) {
      EXPECT_EQ(m.state().kept_reports[1].check_number, 2u);
    }
  }
}

// framed_port with 6 instead of 5 as leaf's second argument, and without setting r5. One wrong
// argument spreads to the result, to the word at kData and to the recorded call.
void framed_calls_leaf_with_six(Cpu& cpu) {
  Frame frame = frame_enter(cpu, 32);
  write32(cpu, r(cpu)[1] + 28, r(cpu)[31]);
  r(cpu)[31] = r(cpu)[3];
  r(cpu)[4] = 6;
  call_guest(cpu, sym("leaf"), sym("framed_after_call"));
  r(cpu)[3] += r(cpu)[31];
  write32(cpu, kData, r(cpu)[3]);
  r(cpu)[31] = read32(cpu, r(cpu)[1] + 28);
}

TEST(LockstepCheck, CallTracesShowWhereTheRunsParted) {
  Machine m;
  m.port("framed", &framed_calls_leaf_with_six, return_kind::r3);
  // Registered, so that the interpreted code's call goes through the call path too.
  m.port("leaf", &leaf_port, return_kind::r3, fn_mode::port);
  m.cpu->call_recording = 1;
  m.state().focus = sym("framed");
  // With 2 the original gets 3 * 2 + 5 = 11 from leaf and ends at 13; the port gets 12 and ends at
  // 14.
  r(*m.cpu)[3] = 2;
  // A traced call shows r3 to r6, so r5 and r6 are given known values to make the trace lines
  // exact.
  r(*m.cpu)[5] = 0x55;
  r(*m.cpu)[6] = 0x66;
  ::testing::internal::CaptureStderr();
  m.call("framed");
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(m.state().kept_reports.size(), 1u);
  const std::vector<Mismatch>& found = m.state().kept_reports[0].mismatches;
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], (Mismatch{RegMismatch{"r3", 13, 14}}));
  EXPECT_EQ(found[1], (Mismatch{MemMismatch{kData, {0, 0, 0, 13}, {0, 0, 0, 14}}}));
  // The 0 is the position in the trace: the runs already part at their first call, in its second
  // argument.
  EXPECT_EQ(
      found[2],
      (Mismatch{CallMismatch{0, TracedCall{"leaf", {2, 5, 0x55, 0x66}}, TracedCall{"leaf", {2, 6, 0x55, 0x66}}}}));
  const std::string left = "leaf [00000002, 00000005, 00000055, 00000066]";
  const std::string right = "leaf [00000002, 00000006, 00000055, 00000066]";
  EXPECT_EQ(err, fmt::format("framed call trace, original | port:\n     0 {:70} | {}\n", left, right));
  // The records are used up by the check and must not leak into the next one, while the recording
  // setting itself stays as it was.
  EXPECT_TRUE(m.state().call_records.borrow()->empty());
  EXPECT_EQ(m.cpu->call_recording, 1);
}

// The observer gets a summary of the finished check and a callback that yields the call's inputs.
// Those inputs must be the state at entry, although the store has already been made by then.
TEST(LockstepCheck, TheObserverSeesEveryOutermostCheckWithItsInputs) {
  Machine m;
  m.port("poke", &poke_port, return_kind::none);
  write32(*m.cpu, 0x80005100, 0xDEAD);
  std::vector<ObserverRecord> seen;
  std::optional<CallCapture> capture;
  m.state().observer =
      std::make_shared<CheckObserver>([&](Cpu&, const ObserverRecord& record, const CaptureCallback& take) {
        // Both are copied out here, since the test looks at them after the call is over.
        seen.push_back(record);
        capture = take();
      });
  r(*m.cpu)[3] = 0x80005100;
  r(*m.cpu)[4] = 0xBEEF;
  m.call("poke");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].addr, sym("poke"));
  EXPECT_EQ(seen[0].cost, 2u);
  EXPECT_EQ(seen[0].mismatched, 0);
  // poke only writes plain memory, so the check had no outside effects to replay.
  EXPECT_EQ(seen[0].used_effects, 0);
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->target, sym("poke"));
  EXPECT_EQ(capture->regs.gpr[4], 0xBEEFu);
  // The capture's memory is indexed from 0x80000000, so guest address 0x80005100 is at offset
  // 0x5100.
  EXPECT_EQ(mem::load_be32(capture->ram.data() + 0x5100), 0xDEADu);  // the input, not the result
  EXPECT_EQ(read32(*m.cpu, 0x80005100), 0xBEEFu);
}

// With trace_log set, a port that departs from the log gets the original's recorded accesses
// printed in order. first_only leaves out the second look.
TEST(LockstepCheck, ReplayMismatchesCanShowTheLog) {
  Machine m;
  m.port("hw", &hw_reads_again, return_kind::r3);
  m.state().trace_log = 1;
  m.state().first_only = 1;
  ::testing::internal::CaptureStderr();
  m.call("hw");
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string lines =
      "    0: 4-byte read of 0xCC006000 (LR 0xFFFFFFF0)\n"
      "    1: 4-byte write of 0x101 to 0xCC006004 (LR 0xFFFFFFF0)\n";
  // Looks for the two lines inside the output, so other text around them does not matter.
  EXPECT_NE(err.find(lines), std::string::npos) << err;
}

// Writes into the caller's stack window and elsewhere when told to.
struct DmaMmio : ChangingMmio {
  // Acts like a device that also writes guest memory when it is written to: one word below
  // kStackTop, inside the stack window, and one outside it.
  void write(Cpu& cpu, u32 addr, u32 size, u32 value) override {
    ChangingMmio::write(cpu, addr, size, value);
    write32(cpu, kStackTop - 0x20, 0xD1D1D1D1);
    write32(cpu, kData + 0x80, 0xD2D2D2D2);
  }
};

// Reads both words after hw's accesses and notes what the port run finds there, which the final
// memory alone would not tell.
void hw_port_looking_at_memory(Cpu& cpu) {
  hw_port(cpu);
  host_log(cpu).port_inputs.push_back(
      fmt::format("{:08X} {:08X}", read32(cpu, kStackTop - 0x20), read32(cpu, kData + 0x80)));
}

// When the device write is replayed for the port, its memory effects are replayed as well, except
// those in the stack window. The port therefore sees D2D2D2D2 at kData + 0x80 but still the 0x5555
// set before the call.
TEST(LockstepCheck, ReplayedWritesSkipTheStackWindowOfTheirMoment) {
  Machine m;
  m.cpu->host->mmio.reset();
  set_mmio(*m.cpu, std::make_unique<DmaMmio>());
  m.port("hw", &hw_port_looking_at_memory, return_kind::r3);
  write32(*m.cpu, kStackTop - 0x20, 0x5555);
  m.call("hw");
  EXPECT_EQ(m.log().port_inputs, (std::vector<std::string>{"00005555 D2D2D2D2"}));
  // The interpreted code's device write stays.
  EXPECT_EQ(read32(*m.cpu, kStackTop - 0x20), 0xD1D1D1D1u);
}

// Hardware whose write-gather address takes its stores in place on the
// accessors' short path; the handler's own writes are logged.
struct GatheringMmio : ChangingMmio {
  WriteGather gather;
  std::vector<std::vector<u8>> bursts;
  GatheringMmio() {
    gather.open = true;
    // Called for a full burst: takes the bytes out of the gather and appends them to bursts. The
    // cast relies on the device installed in cpu.host being a GatheringMmio.
    gather.take_burst = [](Cpu& cpu, WriteGather& g) {
      u8 burst[WriteGather::kBurst];
      g.take(burst);
      static_cast<GatheringMmio&>(*cpu.host->mmio).bursts.emplace_back(burst, burst + WriteGather::kBurst);
    };
  }
  WriteGather* write_gather() override { return &gather; }
};

// Stores 4 bytes and then 1 byte to the same address, so a call adds 5 bytes to the stream.
void gathers_port(Cpu& cpu) {
  r(cpu)[9] = 0xCC008000;
  write32(cpu, 0xCC008000, r(cpu)[3]);
  r(cpu)[4] = 0x61;
  write8(cpu, 0xCC008000, 0x61);
}

// In a check the gathered stores are outside effects like any hardware
// store: the interpreted run's go through the handler and are recorded, the
// port's are replayed; outside a check they go into the gather in place.
TEST(LockstepCheck, GatheredStoresAreRecordedAndReplayed) {
  Machine m;
  m.cpu->host->mmio.reset();
  set_mmio(*m.cpu, std::make_unique<GatheringMmio>());
  // Refers to the object that the host owns, so it holds only as long as no other device is
  // installed.
  GatheringMmio& hardware = static_cast<GatheringMmio&>(*m.cpu->host->mmio);
  m.port("gathers", &gathers_port, return_kind::none);
  r(*m.cpu)[3] = 0x12345678;
  m.call("gathers");
  EXPECT_EQ(m.stats("gathers").checks, 1u);
  EXPECT_EQ(m.stats("gathers").mismatches, 0u);
  EXPECT_EQ(m.log().hardware, (std::vector<std::string>{"write CC008000 4 12345678", "write CC008000 1 61"}));
  // The checked stores took the handler's path, so nothing may be left in the gather.
  EXPECT_EQ(hardware.gather.fill, 0u);

  set_fn_mode(*m.cpu, sym("gathers"), fn_mode::port);
  // Seven calls of 5 bytes make 35: one full burst of 32, with 3 bytes left over as the fill. The
  // hardware log stays at the two entries of the checked call.
  for (int i = 0; i < 7; ++i) m.call("gathers");
  EXPECT_EQ(m.log().hardware.size(), 2u);
  ASSERT_EQ(hardware.bursts.size(), 1u);
  EXPECT_EQ(hardware.bursts[0], (std::vector<u8>{0x12, 0x34, 0x56, 0x78, 0x61, 0x12, 0x34, 0x56, 0x78, 0x61, 0x12,
                                                 0x34, 0x56, 0x78, 0x61, 0x12, 0x34, 0x56, 0x78, 0x61, 0x12, 0x34,
                                                 0x56, 0x78, 0x61, 0x12, 0x34, 0x56, 0x78, 0x61, 0x12, 0x34}));
  EXPECT_EQ(hardware.gather.fill, 3u);
}

// Ends the run from inside a hook; the text given here turns up in the reason for the drop.
void throwing_hook(Cpu&) { check_stop("ran too long"); }

// Whatever made the original's run unusable, registers and memory must be exactly as before the
// call, and no check is counted. The drop is counted and logged in strict mode alone.
TEST(LockstepCheck, DroppedChecksLeaveTheEntryState) {
  struct Case {
    const char* function;
    HostFn port;
    bool strict;
    std::function<void(Machine&)> setup;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"hooked", &hooked_port, true, nullptr, "its original met hardware it waits on"},
      {"hooked", &hooked_port, false, [](Machine& m) { add_hook(*m.cpu, sym("hooked"), make_hook(&throwing_hook)); },
       "its original ran too long"},
      {"poke", &poke_port, true,
       [](Machine& m) {
         // The code range ends before 0x80005000, so a word stored at 0x80004FFC hits its last
         // four bytes.
         set_code_range(*m.cpu, 0x80003000, 0x80005000);
         r(*m.cpu)[3] = 0x80004FFC;
       },
       "its original wrote over code"},
      {"clobber", [](Cpu& cpu) { cpu.regs.gpr[14] = 1; }, true, nullptr, "its original broke the calling convention"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Machine m;
    m.port(c.function, c.port, return_kind::r3);
    if (c.setup) c.setup(m);
    m.cpu->strict = c.strict;
    m.state().drop_log = 1;
    r(*m.cpu)[4] = 0x4444;
    // Full copies of registers and memory are taken just before the call, after all setup, so that
    // any trace of the dropped run would show.
    const Regs before = clone_regs(m.cpu->regs);
    std::vector<u8> memory(m.cpu->memory.ram, m.cpu->memory.ram + mem::kMemorySize);
    ::testing::internal::CaptureStderr();
    m.call(c.function);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(m.stats(c.function).checks, 0u);
    EXPECT_EQ(m.stats(c.function).dropped, c.strict ? 1u : 0u);  // only strict drops count
    // Compares the presence of the line with strict, so a missing line in strict mode and an
    // unwanted one outside it both fail.
    EXPECT_EQ(err.find(fmt::format("lockstep: dropped a mutated check of {}: {}\n", c.function, c.reason)) !=
                  std::string::npos,
              c.strict)
        << err;
    EXPECT_EQ(m.cpu->regs.gpr, before.gpr);
    EXPECT_EQ(std::memcmp(memory.data(), m.cpu->memory.ram, mem::kMemorySize), 0);
    EXPECT_EQ(m.cpu->in_check, 0);
  }
}

// Reads the device r3 times and keeps the last value. The test comes after the read, so r3 must be
// at least 1: a 0 would wrap round and loop 2^32 times.
void hw_loop_port(Cpu& cpu) {
  u32 n = r(cpu)[3];
  r(cpu)[9] = 0xCC000000;
  do r(cpu)[3] = read32(cpu, 0xCC006000);
  while (--n != 0);
  // The counter of the finished loop is left at 0, as the port itself counts in n and would
  // otherwise not touch it.
  cpu.regs.ctr = 0;
}

TEST(LockstepCheck, StrictChecksStopAHardwareWaitAfter65536Records) {
  // The two counts sit on either side of the limit: 65536 reads still make a valid check, one more
  // gets it dropped.
  for (const auto& [reads, dropped] : std::vector<std::pair<u32, bool>>{{65536, false}, {65537, true}}) {
    Machine m;
    m.port("hw_loop", &hw_loop_port, return_kind::r3);
    m.cpu->strict = 1;
    r(*m.cpu)[3] = reads;
    m.call("hw_loop");
    EXPECT_EQ(m.stats("hw_loop").dropped, dropped ? 1u : 0u) << reads;
    EXPECT_EQ(m.stats("hw_loop").checks, dropped ? 0u : 1u) << reads;
    EXPECT_TRUE(m.state().kept_reports.empty());
  }
}

// Calls a function the guest code does not call.
void leaf_calls_clobber(Cpu& cpu) {
  // r3 is put back after the extra call, so leaf's own result is still right and the call is the
  // only thing wrong.
  const u32 a = r(cpu)[3];
  call_guest(cpu, sym("clobber"), sym("leaf_end"));
  r(cpu)[3] = a;
  leaf_port(cpu);
}

// clobber changes r14, which a function must preserve, so its nested check is dropped. leaf's port
// run cannot go on from there; it ends and is reported as a strict mismatch of leaf, not as a
// second drop.
TEST(LockstepCheck, ADroppedNestedCheckEndsItsEnclosingPortRun) {
  Machine m;
  m.port("leaf", &leaf_calls_clobber, return_kind::r3);
  m.port(
      "clobber", [](Cpu& cpu) { cpu.regs.gpr[14] = 1; }, return_kind::none);
  m.cpu->strict = 1;
  m.state().first_only = 1;
  m.call("leaf");
  EXPECT_EQ(m.stats("clobber").dropped, 1u);
  EXPECT_EQ(m.stats("leaf").strict_mismatches, 1u);
  ASSERT_EQ(m.state().kept_reports.size(), 1u);
  EXPECT_EQ(m.state().kept_reports[0].mismatches,
            (std::vector<Mismatch>{VozazMismatch{std::nullopt, "a check its port made was dropped"}}));
  EXPECT_TRUE(m.state().kept_reports[0].strict);
  EXPECT_EQ(m.cpu->in_check, 0);
  // Both levels must be gone from the stack, the dropped inner check as well as the outer one that
  // it cut short.
  EXPECT_TRUE(m.state().check_stack.empty());
}

// past_caller as a port: the return address its frame saved, plus 8,
// reached as a computed branch.
void past_caller_port(Cpu& cpu) {
  // Hides the function r of this file: here r is the whole register set and not just the general
  // registers.
  Regs& r = cpu.regs;
  r.gpr[0] = r.lr;
  write32(cpu, r.gpr[1] + 4, r.gpr[0]);
  const u32 old = r.gpr[1];
  // The old r1 is stored at the bottom of the new 16-byte frame before r1 moves down to it.
  write32(cpu, old - 16, old);
  r.gpr[1] = old - 16;
  // The return address was saved at the old r1 + 4. With r1 now 16 lower, the same word is at r1 +
  // 20.
  r.gpr[3] = read32(cpu, r.gpr[1] + 20);
  r.gpr[1] += 16;
  r.gpr[3] += 8;
  r.lr = r.gpr[3];
  // The low two bits are cleared because a branch through the link register ignores them.
  jump_guest(cpu, r.lr & ~3u);
}

// past_caller's result without its jump: it returns to its caller.
void past_caller_returns(Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.lr + 8; }

// past_caller's result, but its jump goes 4 bytes further.
void past_caller_jumps_too_far(Cpu& cpu) {
  // r3 gets the right value, so the target of the jump is the one thing left for the check to
  // object to.
  Regs& r = cpu.regs;
  r.gpr[3] = r.lr + 8;
  jump_guest(cpu, (r.lr + 12) & ~3u);
}

// A right result is not enough: where execution goes on is compared as well, and a port that
// returns normally when the original jumped counts as resuming at 0.
TEST(LockstepCheck, APortThatResumesElsewhereIsAResumeMismatch) {
  const struct {
    HostFn port;
    u32 port_resume;  // 0: none
  } cases[] = {{&past_caller_returns, 0}, {&past_caller_jumps_too_far, kReturnAddr + 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port_resume);
    Machine m;
    m.port("past_caller", c.port, return_kind::r3);
    // Called this way, and not through m.call, because the test needs the resume point that comes
    // back.
    const ResumePoint p = call_guest_resumable(*m.cpu, sym("past_caller"), kReturnAddr);
    // The game goes on where the original went.
    EXPECT_EQ(p.jumped, 1u);
    EXPECT_EQ(p.resume, kReturnAddr + 8);
    EXPECT_EQ(m.stats("past_caller").mismatches, 1u);
    ASSERT_EQ(m.state().kept_reports.size(), 1u);
    EXPECT_EQ(m.state().kept_reports[0].mismatches,
              (std::vector<Mismatch>{RegMismatch{"resume at", kReturnAddr + 8, c.port_resume}}))
        << mismatch_debug(m.state().kept_reports[0].mismatches[0]);
  }
}

TEST(LockstepCheck, AReturnPastTheCallerIsToldFromTheCallersReturnAddress) {
  // The port runs with the sentinel as its return address, as the
  // interpreter does; its jump past that far is the same jump.
  Machine m;
  m.port("past_caller", past_caller_port, return_kind::r3);
  const ResumePoint p = call_guest_resumable(*m.cpu, sym("past_caller"), kReturnAddr);
  EXPECT_EQ(p.jumped, 1u);
  // The check translates the jump to the caller's real return address, so the result is
  // kReturnAddr + 8 and not an address near the sentinel.
  EXPECT_EQ(p.resume, kReturnAddr + 8);
  EXPECT_EQ(m.stats("past_caller").checks, 1u);
  EXPECT_EQ(m.stats("past_caller").mismatches, 0u);
  for (const KeptReport& k : m.state().kept_reports)
    for (const Mismatch& x : k.mismatches) ADD_FAILURE() << mismatch_debug(x);
}

}  // namespace
}  // namespace korv::rt
