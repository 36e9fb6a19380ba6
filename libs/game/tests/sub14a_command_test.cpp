// The script commands every object script shares: the dispatcher and the
// handlers in lockstep with guest code written from their steps (both
// floating-point modes), and short scripts run through the dispatcher.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub14a_fixture.h"
#include "testing/guest_code.h"

// Tests a small interpreter whose state is a timer, a frame, a script pointer and a stack. The
// dispatcher picks a handler from a table by command number, and the handler changes the state and
// moves the pointer. The lockstep test feeds single commands to both the port and guest code and
// compares them. The Scripts fixture instead runs whole scripts in guest memory, fetching a word
// and dispatching it until the pointer becomes 0.
const korv::testing::GuestCode& guest_code_sub14a_command();

namespace korv::game::sub14a {
namespace {

constexpr u32 kTable = 0x803B9840;
constexpr u32 kState = 0x80480000;
constexpr u32 kScript = 0x80481000;
constexpr u32 kExecute = 0x80005B64;
constexpr u32 kBgFlash = 0x80021C48;
constexpr u32 kHandlers[10] = {0x80005940, 0x8000594C, 0x80005994, 0x800059DC, 0x80005A30,
                               0x80005A88, 0x80005AC4, 0x80005AE4, 0x80005B00, 0x80005B18};

// A script word has the command in its top 6 bits and the operand in the lower 26, so op(1, 7) is
// 0x04000007.
constexpr u32 op(u32 command, u32 operand = 0) { return command << 26 | operand; }

// A command state: timer, frame, script pointer, depth and stack words.
struct State {
  // The timer and the frame are kept as bit patterns of singles, so that NaNs and -0.0 reach guest
  // memory unchanged.
  u32 timer, frame, pointer;
  std::array<u32, 4> stack{};
  u32 depth = 0;
};

// The last word listed is the top of the stack. At most four fit.
State state(u32 timer, u32 frame, u32 pointer, std::initializer_list<u32> stack = {}) {
  State s{timer, frame, pointer};
  for (const u32 w : stack) s.stack[s.depth++] = w;
  return s;
}

void place(rt::Cpu& cpu, const State& s) {
  rt::write32(cpu, kState + 0, s.timer);
  rt::write32(cpu, kState + 4, s.frame);
  rt::write32(cpu, kState + 8, s.pointer);
  rt::write32(cpu, kState + 12, s.depth);
  // Words at and above the depth get a marker, so a handler that reads beyond the top picks up a
  // value that stands out.
  for (u32 k = 0; k < 8; ++k) rt::write32(cpu, kState + 16 + 4 * k, k < s.depth ? s.stack[k] : 0xDEAD0000 + k);
}

void place_table(rt::Cpu& cpu) {
  for (u32 n = 0; n < 10; ++n) rt::write32(cpu, kTable + 4 * n, kHandlers[n]);
  for (u32 n = 10; n < 16; ++n) rt::write32(cpu, kTable + 4 * n, 0x80DEAD00);  // never read
}

constexpr u32 f(float x) { return std::bit_cast<u32>(x); }

struct LockCase {
  const char* what;
  u32 command;
  State state;
  std::array<u32, 3> script;  // at kScript
};

const std::vector<LockCase>& lock_cases() {
  constexpr u32 p = kScript;
  // Operands become singles before they are added: 0x03FFFFFF needs 26 bits and turns into
  // 67108864, and 0x01000001 falls back to 16777216. For a loop the stack holds the body address
  // with the count above it. Loop end lowers the count first: 3 becomes 2 and jumps to p + 4, 1
  // becomes 0 and drops both words, and 0 wraps round and loops.
  static const std::vector<LockCase> cases{
      {"end", 0, state(f(2.0f), 0, p), {op(0)}},
      {"wait 0 on -0.0 gives +0.0", 1, state(0x80000000, 0, p), {op(1, 0)}},
      {"wait 7", 1, state(f(1.25f), 0, p), {op(1, 7)}},
      {"wait: the largest operand rounds before the add", 1, state(f(0.75f), 0, p), {op(1, 0x03FFFFFF)}},
      {"wait: an odd operand above 2^24 rounds to even", 1, state(f(0.0f), 0, p), {op(1, 0x01000001)}},
      {"wait on a quiet NaN", 1, state(0x7FC12345, 0, p), {op(1, 3)}},
      {"wait on a signalling NaN", 1, state(0x7F812345, 0, p), {op(1, 3)}},
      {"wait on the largest single", 1, state(0x7F7FFFFF, 0, p), {op(1, 0x03FFFFFF)}},
      {"wait until a frame ahead", 2, state(0, f(10.5f), p), {op(2, 40)}},
      {"wait until a frame behind", 2, state(0, f(100.25f), p), {op(2, 12)}},
      {"wait until a frame, NaN frame", 2, state(0, 0xFFC00001, p), {op(2, 12)}},
      {"wait until a tiny frame", 2, state(0, 0x00000001, p), {op(2, 0)}},
      {"loop start", 3, state(0, 0, p, {0x11}), {op(3, 0x03FFFFFF)}},
      {"loop end, more to go", 4, state(0, 0, p + 8, {0x77, p + 4, 3}), {0, 0, op(4)}},
      {"loop end, done", 4, state(0, 0, p + 8, {0x77, p + 4, 1}), {0, 0, op(4)}},
      {"loop end, count 0 wraps and loops", 4, state(0, 0, p + 8, {p + 4, 0}), {0, 0, op(4)}},
      {"subroutine call", 5, state(0, 0, p, {0x55}), {op(5), 0x80482000}},
      {"subroutine return", 6, state(0, 0, p, {0x55, 0x80481234}), {op(6)}},
      {"jump", 7, state(0, 0, p, {0x55}), {op(7), 0x80483000}},
      {"wait forever over a NaN", 8, state(0x7FC00000, 0, p), {op(8)}},
      {"command 10", 10, state(0, 0, p), {op(10)}},
      {"command 63", 63, state(0, 0, p), {op(63)}},
  };
  return cases;
}

TEST(ScriptCommandsLockstep, DispatcherAndHandlersMatchTheGuestCode) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    testing::LockstepBench bench;
    bench.load(guest_code_sub14a_command());
    bench.register_unit("vantor/lb/lbcommand");
    place_table(bench.cpu());
    // The bench counts its checks per address from the time it was made, so the expected counts
    // start afresh with the new bench for each mode.
    std::map<u32, u64> checks;
    for (const LockCase& c : lock_cases()) {
      for (const bool direct : {false, true}) {
        // Commands from 10 up have no handler, and kHandlers would be read past its end.
        if (direct && c.command >= 10) continue;
        SCOPED_TRACE(fmt::format("{} ({}, fp mode {})", c.what, direct ? "handler" : "dispatch", mode));
        // The state is written again for each run, because the run before has changed it.
        place(bench.cpu(), c.state);
        for (std::size_t i = 0; i < c.script.size(); ++i)
          rt::write32(bench.cpu(), kScript + 4 * u32(i), c.script[i]);
        bench.cpu().regs.gpr[3] = kState;
        bench.cpu().regs.gpr[4] = c.command;
        const u32 addr = direct ? kHandlers[c.command] : kExecute;
        const testing::CheckResult r = bench.check(addr);
        EXPECT_EQ(r.checks, ++checks[addr]);
        EXPECT_EQ(r.uninitialized, 0u);
        EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
      }
    }
  }
  // The mode outlives this test, so console semantics are put back for whatever runs next.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// ---- on the port fixture --------------------------------------------------------

class Scripts : public ::testing::Test {
 protected:
  Scripts() : s({"vantor/lb/lbcommand"}) {
    place_table(s.fixture.cpu());
    s.stub(kBgFlash);
  }
  void script(const std::vector<u32>& words, u32 at = kScript) {
    for (std::size_t i = 0; i < words.size(); ++i) s.fixture.set_u32(at + 4 * u32(i), words[i]);
  }
  // Runs the script as an interpreter does, up to `limit` commands; gives the
  // depth after each command.
  std::vector<u32> run(u32 limit = 64) {
    std::vector<u32> depths;
    // The end command sets the pointer to 0, which stops the run. The limit stops scripts that
    // would loop without end.
    while (s.word(kState + 8) != 0 && depths.size() < limit) {
      const u32 w = s.word(s.word(kState + 8));
      s.call(kExecute, {kState, w >> 26});
      EXPECT_EQ(s.r3(), 1u);
      depths.push_back(s.word(kState + 12));
    }
    return depths;
  }
  float timer() { return std::bit_cast<float>(s.word(kState)); }
  Services s;
};

TEST_F(Scripts, LoopsRunTheirBodyCountTimes) {
  struct Case {
    u32 count;
    float runs;
  };
  // The body adds 1 to the timer, which therefore counts the passes. With count 3 the loop end
  // leaves 2, then 1, then 0, so the body runs three times.
  for (const Case c : {Case{1, 1.0f}, Case{3, 3.0f}, Case{5, 5.0f}}) {
    SCOPED_TRACE(c.count);
    place(s.fixture.cpu(), state(f(0.0f), 0, kScript));
    script({op(3, c.count), op(1, 1), op(4), op(0)});
    const auto depths = run();
    EXPECT_EQ(timer(), c.runs);
    EXPECT_EQ(depths.back(), 0u);
    EXPECT_EQ(s.word(kState + 8), 0u);
  }
  // Count 0 wraps to 0xFFFFFFFF and keeps looping.
  place(s.fixture.cpu(), state(f(0.0f), 0, kScript));
  script({op(3, 0), op(1, 1), op(4), op(0)});
  run(7);  // start, then body and end three times
  EXPECT_EQ(s.word(kState + 12), 2u);
  // Three loop ends have taken the count from 0 through 0xFFFFFFFF and 0xFFFFFFFE to this value,
  // and the pointer is back at the body.
  EXPECT_EQ(s.word(kState + 20), 0xFFFFFFFDu);
  EXPECT_EQ(s.word(kState + 8), kScript + 4);
}

TEST_F(Scripts, ALoopInsideASubroutine) {
  constexpr u32 kSub = 0x80482000;
  place(s.fixture.cpu(), state(f(0.0f), 0, kScript));
  script({op(5), kSub, op(0)});
  script({op(3, 2), op(1, 1), op(4), op(6)}, kSub);
  const auto depths = run();
  // The call pushes one word and the loop start two more, giving 1 and 3. Wait, loop end and wait
  // keep 3, the second loop end drops back to 1, the return gives 0, and the end command leaves it
  // there.
  EXPECT_EQ(depths, (std::vector<u32>{1, 3, 3, 3, 3, 1, 0, 0}));
  EXPECT_EQ(timer(), 2.0f);
  // The depth is 0 by now, but popping does not erase the word, so it can still be read.
  EXPECT_EQ(s.word(kState + 16), kScript + 8);  // the return address pushed: after the target word
}

TEST_F(Scripts, DispatchOnlyUpToNine) {
  // The last value would be -1 in a signed comparison and would slip under the limit of 9, so it
  // has to be compared as unsigned.
  for (const u32 n : {10u, 11u, 63u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(n);
    s.call(kExecute, {kState, n});
    EXPECT_EQ(s.r3(), 0u);
  }
  EXPECT_TRUE(s.fixture.calls().empty());
}

TEST_F(Scripts, BackgroundFlashRequest) {
  place(s.fixture.cpu(), state(f(3.0f), 0, kScript));
  // The operand is split into 8 bits above and 18 bits below. A low field of all ones shows that
  // it is masked off cleanly from 0xAB.
  script({op(9, 0xAB << 18 | 0x3FFFF)});
  s.call(kExecute, {kState, 9});
  EXPECT_EQ(s.r3(), 1u);
  ASSERT_EQ(s.calls_to(kBgFlash).size(), 1u);
  EXPECT_EQ(s.calls_to(kBgFlash)[0].arg(3), 0xABu);
  EXPECT_EQ(s.calls_to(kBgFlash)[0].arg(4), 0x3FFFFu);
  EXPECT_EQ(s.word(kState + 8), kScript + 4);
  EXPECT_EQ(timer(), 3.0f);
  // The operand fields do not spill into each other.
  script({op(9, 0x01 << 18 | 0x00002)});
  place(s.fixture.cpu(), state(0, 0, kScript));
  // Here the handler is called directly, without the dispatcher, and must split the operand in the
  // same way.
  s.call(0x80005B18, {kState});
  EXPECT_EQ(s.calls_to(kBgFlash)[1].arg(3), 1u);
  EXPECT_EQ(s.calls_to(kBgFlash)[1].arg(4), 2u);
}

TEST_F(Scripts, WaitForeverSetsTheLargestSingle) {
  // Starting from a NaN shows that the value is stored and not added, since a sum with a NaN would
  // stay NaN.
  place(s.fixture.cpu(), state(0x7FC00000, 0, kScript));
  s.call(0x80005B00, {kState});
  EXPECT_EQ(s.word(kState), 0x7F7FFFFFu);
  EXPECT_EQ(s.word(kState + 8), kScript + 4);
  EXPECT_EQ(timer(), std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace korv::game::sub14a
