// The interpreter's run loop and its calls into ports: the sentinel and its
// +k returns, branches into registered functions, the ring, the progress
// callback, hooks, fetches, longjmp across ports, and the recording switches.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/coverage.h"
#include "rt/dispatch.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "rt/jump.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

using korv::testing::fatal_text_of;

// These tests run whole guest functions, so control passes between interpreted code and host
// ports. The fixture loads the code, sets up a stack and registers two ports whose bodies a test
// supplies. A test then enters the interpreter at a label, through call or rt::interpret, and
// checks what remains: registers, the pending jump, the branch ring, the instruction count and the
// recording switches.
const korv::testing::GuestCode& guest_code_interp_calls();

namespace korv::ppc {
namespace {

using rt::Cpu;

constexpr u32 kStackTop = 0x80400000;

// The bodies of the two test ports, reached from plain host functions.
struct PortBodies {
  static constexpr std::string_view kTypeName = "port bodies";
  std::function<void(Cpu&)> a, b;
};
// The body is looked up at call time, so a test may assign it after the fixture has registered the
// port. It must be assigned before the port is called: an empty std::function throws.
void port_a(Cpu& cpu) { rt::get_extension<PortBodies>(cpu)->a(cpu); }
void port_b(Cpu& cpu) { rt::get_extension<PortBodies>(cpu)->b(cpu); }

class InterpRun : public ::testing::Test {
 protected:
  InterpRun() {
    rt::write_bytes(*cpu, code.base, code.bytes);
    cpu->regs.gpr[1] = kStackTop;
    // The Cpu and the fixture share this object, which is how a body assigned through ports
    // reaches port_a and port_b.
    rt::insert_extension(*cpu, ports);
    rt::register_fn(*cpu, at("port_a"), port_a, rt::return_kind::r3);
    rt::register_fn(*cpu, at("port_b"), port_b, rt::return_kind::r3);
  }
  u32 at(const char* name) const { return code.symbol(name); }

  std::unique_ptr<Cpu> cpu = rt::new_cpu();
  std::shared_ptr<Interpreter> interp = install_interpreter(*cpu);
  std::shared_ptr<PortBodies> ports = std::make_shared<PortBodies>();
  const testing::GuestCode& code = guest_code_interp_calls();
};

TEST_F(InterpRun, BlrReturnsAtTheSentinel) {
  cpu->regs.lr = 0x80005000;
  interp->call(*cpu, at("returns"));
  EXPECT_EQ(cpu->regs.gpr[3], 7u);
  EXPECT_EQ(cpu->pending_jump, 0u);
  // call replaces LR with the sentinel so that the final blr ends the run, and leaves it there.
  EXPECT_EQ(cpu->regs.lr, kSentinel);  // not restored
  ASSERT_FALSE(interp->recent_branches().empty());
  EXPECT_EQ(interp->recent_branches().back().from, at("returns") + 4);
  EXPECT_EQ(interp->recent_branches().back().to, kSentinel);
  EXPECT_EQ(interp->instruction_count(), 2u);
}

TEST_F(InterpRun, ReturnPastTheReturnAddressLeavesAPendingJump) {
  cpu->regs.lr = 0x80005000;
  // The function returns 8 bytes past its return address, which is no plain return. The
  // interpreter leaves the jump to its caller, as LR at entry plus 8: 0x80005008.
  interp->call(*cpu, at("returns_past"));
  EXPECT_EQ(cpu->pending_jump, 1u);
  EXPECT_EQ(cpu->pending_jump_target, 0x80005008u);
  // 32-bit wrap-around of the remembered LR.
  cpu->pending_jump = 0;
  // 0xFFFFFFFC + 8 wraps to 4.
  cpu->regs.lr = 0xFFFFFFFC;
  interp->call(*cpu, at("returns_past"));
  EXPECT_EQ(cpu->pending_jump_target, 4u);
}

TEST_F(InterpRun, BlToAPortContinuesAfterItUnrecorded) {
  ports->a = [](Cpu& c) { c.regs.gpr[3] = 41; };
  interp->call(*cpu, at("calls_port"));
  // The port's 41 plus the 1 that the caller adds after the bl, so execution did come back behind
  // the call.
  EXPECT_EQ(cpu->regs.gpr[3], 42u);
  for (const TakenBranch& b : interp->recent_branches()) EXPECT_NE(b.from, at("calls_port") + 4);
  EXPECT_EQ(cpu->call_depth, 0u);
}

TEST_F(InterpRun, TailBranchToAPortContinuesAtTheOldLr) {
  u32 lr_in_port = 0;
  ports->a = [&](Cpu& c) {
    lr_in_port = c.regs.lr;
    c.regs.gpr[3] = 1;
  };
  interp->call(*cpu, at("calls_tail_caller"));
  // The tail branch does not touch LR, so the port sees the address behind the original bl, and
  // the interpreter resumes there to turn 1 into 101.
  EXPECT_EQ(lr_in_port, at("calls_tail_caller") + 8);
  EXPECT_EQ(cpu->regs.gpr[3], 101u);
}

TEST_F(InterpRun, InterpretedCalleeReturningPastLandsBehindThePortCall) {
  // port_b interprets a function that returns 8 bytes past port_b's return
  // address: the interpreted caller continues there, the jump consumed.
  ports->b = [this](Cpu& c) { rt::interpret(c, at("returns_past")); };
  interp->call(*cpu, at("calls_port_b"));
  EXPECT_EQ(cpu->regs.gpr[3], 3u);
  EXPECT_EQ(cpu->pending_jump, 0u);
  ASSERT_FALSE(interp->recent_branches().empty());
  // Searches the whole ring, as later branches follow this one. Unlike an ordinary port return,
  // the jump past the return address is recorded, with the bl as its source.
  bool recorded = false;
  for (const TakenBranch& b : interp->recent_branches())
    recorded |= b.from == at("calls_port_b") + 4 && b.to == at("after_jump");
  EXPECT_TRUE(recorded);
}

TEST_F(InterpRun, BranchToAnInterpretModeEntryStaysInTheInterpreter) {
  bool ran = false;
  ports->a = [&](Cpu&) { ran = true; };
  // The mode wins over the port registered at the same address.
  rt::set_fn_mode(*cpu, at("port_a"), rt::fn_mode::interpret);
  // The words at port_a are 0: interpreting them is the unimplemented stop.
  EXPECT_EQ(fatal_text_of([&] { interp->call(*cpu, at("calls_port")); }),
            fmt::format("unimplemented instruction 00000000 at 0x{:08X} (0x{:08X})", at("port_a"), at("port_a")));
  EXPECT_FALSE(ran);
}

TEST_F(InterpRun, ProgressCallbackEvery16777216Instructions) {
  std::vector<u32> pcs;
  std::vector<u32> members;
  // Notes two addresses that differ during the callback: the argument is the next pc, while
  // interp->pc() is still the instruction just executed.
  cpu->host->progress_callback = std::make_shared<rt::ProgressCallback>([&](Cpu&, u32 pc) {
    pcs.push_back(pc);
    members.push_back(interp->pc());
  });
  // mtctr, 2^23 pairs of addi and bdnz, blr.
  cpu->regs.gpr[3] = 1u << 23;
  interp->call(*cpu, at("counts_down"));
  EXPECT_EQ(interp->instruction_count(), (1u << 24) + 2);
  // The 16,777,216th instruction is the last addi; its next pc the bdnz.
  ASSERT_EQ(pcs.size(), 1u);
  EXPECT_EQ(pcs[0], at("counts_down") + 8);
  EXPECT_EQ(members, std::vector<u32>{at("counts_down") + 4});
}

TEST_F(InterpRun, RingHoldsTheLast32BranchesOldestFirst) {
  interp->call(*cpu, at("taken_branches"));
  // The 40 branches at t + 8k and the final blr at t + 320 make 41. The ring keeps 32, so the
  // first 9 drop out and the oldest left is the one at t + 72.
  const std::vector<TakenBranch> ring = interp->recent_branches();
  ASSERT_EQ(ring.size(), 32u);
  const u32 t = at("taken_branches");
  for (u32 i = 0; i < 31; ++i) {
    EXPECT_EQ(ring[i].from, t + 8 * (i + 9));
    EXPECT_EQ(ring[i].to, t + 8 * (i + 10));
  }
  EXPECT_EQ(ring[31].from, t + 320);
  EXPECT_EQ(ring[31].to, kSentinel);
}

TEST_F(InterpRun, FetchFromAnUnmappedAddressIsFatal) {
  EXPECT_EQ(fatal_text_of([&] { interp->call(*cpu, at("bad_fetch")); }), "unmapped read of 4 bytes at 0x00001000");
  // The pc has already moved to the bad address when the fetch fails, so a report names the target
  // and not the branch.
  EXPECT_EQ(interp->pc(), 0x1000u);
}

TEST_F(InterpRun, FetchesFromTheLockedCacheAndTheUncachedView) {
  const korv::u8 code_words[] = {0x38, 0x60, 0x00, 0x09, 0x4E, 0x80, 0x00, 0x20};  // li r3,9; blr
  rt::write_bytes(*cpu, 0xE0000000, code_words);
  interp->call(*cpu, 0xE0000000);
  EXPECT_EQ(cpu->regs.gpr[3], 9u);
  // Setting this bit turns an address at 0x8... into its uncached alias at 0xC..., which reaches
  // the same words without a copy.
  interp->call(*cpu, at("returns") | 0x40000000);
  EXPECT_EQ(cpu->regs.gpr[3], 7u);
}

TEST_F(InterpRun, HookInsideALoopRunsOnEveryIteration) {
  std::vector<u32> seen;
  rt::add_hook(*cpu, at("hooked_word"), rt::make_hook([&](Cpu& c) { seen.push_back(c.regs.gpr[4]); }));
  cpu->regs.gpr[3] = 5;
  cpu->regs.gpr[4] = 0;
  interp->call(*cpu, at("hooked_loop"));
  // Before the hooked word executes each time.
  EXPECT_EQ(seen, (std::vector<u32>{0, 1, 2, 3, 4}));
}

TEST_F(InterpRun, LongjmpAcrossAPortLandsInTheInterpretationThatSetItUp) {
  rt::register_fn(*cpu, rt::kGuestSetjmp, rt::setjmp_port, rt::return_kind::r3);
  rt::register_fn(*cpu, rt::kGuestLongjmp, rt::longjmp_port, rt::return_kind::none);
  // port_a calls guest code that longjmps back over port_a.
  ports->a = [this](Cpu& c) { rt::call_guest(c, at("longjmp_callee"), 0x80009000); };
  // setjmp_caller calls port_a, whose guest code jumps back over it. The port never returns
  // normally, so the checks below make sure its entries are gone from fn_stack and call_depth and
  // that r1 is back at its starting value.
  rt::interpret(*cpu, at("setjmp_caller"));
  EXPECT_EQ(cpu->regs.gpr[3], 105u);
  EXPECT_EQ(cpu->regs.gpr[1], kStackTop);
  EXPECT_TRUE(cpu->fn_stack.empty());
  EXPECT_EQ(cpu->call_depth, 0u);
  EXPECT_EQ(cpu->pending_jump, 0u);
}

TEST_F(InterpRun, CoverageRecordsTheWordsOfTheRestartedFunction) {
  const u32 f = at("counts_down");
  // Gives a range for the function's first address only: 16 bytes, four words, one bit each. Hence
  // 0xF once all four have run, however often the loop repeats.
  rt::set_coverage_range(cpu->host->coverage, [f](u32 addr) -> std::optional<std::pair<u32, u32>> {
    if (addr == f) return std::pair<u32, u32>{f, f + 16};
    return std::nullopt;
  });
  rt::CoverageRecording before = rt::restart_coverage(*cpu, f);
  EXPECT_EQ(before.on, 0);
  cpu->regs.gpr[3] = 3;
  interp->call(*cpu, f);
  interp->call(*cpu, at("returns"));  // outside the range: not recorded
  // Restarting at 0 hands back the finished recording and switches recording off.
  rt::CoverageRecording recorded = rt::restart_coverage(*cpu, 0);
  EXPECT_EQ(recorded.on, 1);
  EXPECT_EQ(recorded.executed.base, f);
  EXPECT_EQ(recorded.executed.bits, (std::vector<u64>{0xF}));
  EXPECT_EQ(cpu->interp_switches & rt::kRecordingCoverage, 0);
  // Restoring a recording also restores its on state, so the switch returns with this one and goes
  // off again with the earlier one.
  rt::restore_coverage(*cpu, std::move(recorded));
  EXPECT_EQ(cpu->interp_switches & rt::kRecordingCoverage, rt::kRecordingCoverage);
  interp->call(*cpu, at("returns"));
  rt::restore_coverage(*cpu, std::move(before));
  EXPECT_EQ(cpu->interp_switches, 0);
}

TEST_F(InterpRun, MarksCodeWordsOutsideTheCodeRange) {
  const u32 f = at("counts_down");
  // The end is exclusive: f + 12 lies outside the range and is marked. f + 16 stays unmarked
  // because the blr before it ends the run.
  rt::set_code_range(*cpu, f + 8, f + 12);  // the bdnz lies inside
  cpu->regs.gpr[3] = 1;
  interp->call(*cpu, f);
  auto marked = [&](u32 addr) {
    const u32 bit = (addr >> 2) & 0x7FFFFF;
    return ((cpu->host->code_words[bit / 64] >> (bit % 64)) & 1) != 0;
  };
  // 0x18000 elements of 64 bits, one bit per 4-byte word, cover 24 MiB.
  ASSERT_EQ(cpu->host->code_words.size(), 0x18000u);
  EXPECT_TRUE(marked(f));
  EXPECT_TRUE(marked(f + 4));
  EXPECT_FALSE(marked(f + 8));
  EXPECT_TRUE(marked(f + 12));
  EXPECT_FALSE(marked(f + 16));
  rt::set_code_range(*cpu, 0, 0);
  EXPECT_EQ(cpu->interp_switches, 0);
}

// Records what it is shown; names r4 as getting a provenance at one word.
class TestGatherer : public rt::DecisionGatherer {
 public:
  explicit TestGatherer(u32 addi) : addi_(addi) {}
  // The return value names the register whose new value after() should receive, or -1 for none.
  int before(Cpu&, u32 pc, u32 word) override {
    seen.push_back({pc, word});
    return pc == addi_ ? 4 : -1;
  }
  void after(Cpu&, int gpr, u32 value) override { stored.push_back({u32(gpr), value}); }
  std::vector<std::pair<u32, u32>> seen, stored;

 private:
  u32 addi_;
};

TEST_F(InterpRun, HandsEveryInstructionToTheGatherer) {
  const u32 f = at("counts_down");
  auto gatherer = std::make_shared<TestGatherer>(f + 4);
  rt::set_gatherer(*cpu, gatherer);
  cpu->regs.gpr[3] = 2;
  cpu->regs.gpr[4] = 10;
  interp->call(*cpu, f);
  // With a count of 2: one mtctr, two pairs of addi and bdnz, one blr. after() runs once the addi
  // is done, so it sees r4 as 11 and then 12.
  ASSERT_EQ(gatherer->seen.size(), 6u);
  EXPECT_EQ(gatherer->seen[0], (std::pair<u32, u32>{f, rt::read32(*cpu, f)}));
  EXPECT_EQ(gatherer->stored, (std::vector<std::pair<u32, u32>>{{4, 11}, {4, 12}}));
  rt::set_gatherer(*cpu, nullptr);
  EXPECT_EQ(cpu->interp_switches, 0);
}

}  // namespace
}  // namespace korv::ppc
