// The item command-list interpreter in lockstep against guest code written
// from its steps, in both floating-point modes: the timer's decrement and
// its hold at the largest single, the frame against the rate, zero, negative
// and NaN timers, several commands in one frame, the end of the list, and
// the handler table entry each item opcode calls. The generic commands are
// a stand-in that keeps the timer and cursor as the command library does.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/tests/item_core35.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core35_anim_list();

namespace korv::game::item_core35::anim_list_lockstep {
namespace {

constexpr u32 kRun = 0x802799E4, kExecute = 0x80005B64;
constexpr u32 kList = 0x80A30000;
constexpr u32 kState = kItem + 0x524, kCursor = kItem + 0x52C;
constexpr u32 kTable = 0x803F22A8, kHandlers = 0x80C00000;
constexpr u32 kLog = 0x80900000;  // count, then handler, r3, r4, LR, command word per call
constexpr u32 kLargest = 0x7F7FFFFF;

void advance(rt::Cpu& c, u32 state) { rt::write32(c, state + 8, rt::read32(c, state + 8) + 4); }

// The generic commands the lists use: 0 ends the list, 1 adds its operand
// to the timer, 2 waits for the frame its operand names, 8 holds until the
// animation starts over; the others only move on.
void execute(rt::Cpu& c) {
  const u32 state = c.regs.gpr[3], op = c.regs.gpr[4];
  if (op >= 10) {
    c.regs.gpr[3] = 0;
    return;
  }
  const u32 operand = rt::read32(c, rt::read32(c, state + 8)) & 0x03FFFFFF;
  if (op == 0) {
    rt::write32(c, state + 8, 0);
  } else {
    if (op == 1) rt::write32(c, state, bits(single_at(c, state) + f32(operand)));
    if (op == 2) rt::write32(c, state, bits(f32(operand) - single_at(c, state + 4)));
    if (op == 8) rt::write32(c, state, kLargest);
    advance(c, state);
  }
  c.regs.gpr[3] = 1;
}

template <u32 K>
void handler(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 4 + 20 * n;
  rt::write32(c, at, kHandlers + 0x10 * K);
  rt::write32(c, at + 4, c.regs.gpr[3]);
  rt::write32(c, at + 8, c.regs.gpr[4]);
  rt::write32(c, at + 12, c.regs.lr);
  rt::write32(c, at + 16, rt::read32(c, rt::read32(c, c.regs.gpr[4] + 8)));
  rt::write32(c, kLog, n + 1);
  advance(c, c.regs.gpr[4]);
}

template <u32... K>
void register_handlers(testing::LockstepBench& bench, std::integer_sequence<u32, K...>) {
  (bench.register_port(kHandlers + 0x10 * K, handler<K>, rt::return_kind::none), ...);
  (rt::write32(bench.cpu(), kTable + 4 * K, kHandlers + 0x10 * K), ...);
}

constexpr u32 cmd(u32 op, u32 operand = 0) { return op << 26 | operand; }

struct AnimListLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  AnimListLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_core35_anim_list());
    bench.register_unit("vantor/it/itanimlist");
    bench.register_port(kExecute, execute, rt::return_kind::r3);
    register_handlers(bench, std::make_integer_sequence<u32, 16>{});
    rt::write32(cpu(), kGObj + 0x2C, kItem);
    rt::write32(cpu(), 0x804DF9E0 - 0x7F00, kLargest);
    rt::write32(cpu(), 0x804DF9E0 - 0x7EFC, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

const f32 kMax = std::numeric_limits<f32>::max();

TEST_P(AnimListLockstep, RunsTheCommandsDueAtTheFrame) {
  struct Case {
    const char* what;
    f32 timer, frame, rate;
    std::vector<u32> list;  // empty: no list (cursor 0)
  };
  const Case cases[] = {
      {"no list", 4.0f, 3.25f, 1.0f, {}},
      {"reaches zero", 1.0f, 7.0f, 1.0f, {cmd(10, 5), cmd(25, 1), cmd(1, 1), cmd(11)}},
      {"overshoot carries", 0.5f, 2.0f, 1.0f, {cmd(12), cmd(1, 3), cmd(13)}},
      {"still waiting", 2.0f, 1.0f, 0.75f, {cmd(14)}},
      {"hold, not restarted", kMax, 5.0f, 1.0f, {cmd(15)}},
      {"hold, restarted at 0", kMax, 0.0f, 1.0f, {cmd(16), cmd(0), cmd(17)}},
      {"hold, frame equals rate", kMax, 0.5f, 0.5f, {cmd(18)}},
      {"hold, restarted late", kMax, 0.25f, 0.5f, {cmd(2, 3), cmd(19)}},
      {"hold, NaN rate", kMax, 0.25f, kNaN, {cmd(20), cmd(0)}},
      {"hold, NaN frame", kMax, kNaN, 1.0f, {cmd(21), cmd(0)}},
      {"NaN timer", kNaN, 1.0f, 1.0f, {cmd(22), cmd(1, 2), cmd(23), cmd(0)}},
      {"negative timer", -3.0f, 1.0f, 1.0f, {cmd(24), cmd(1, 2), cmd(1, 3), cmd(10)}},
      {"tiny values", 1e-39f, 0.0f, 2e-39f, {cmd(11), cmd(8), cmd(12)}},
      {"generic only", 0.0f, 0.0f, 0.0f, {cmd(3), cmd(4), cmd(9), cmd(0)}},
      {"hold again in the run", kMax, 0.0f, 1.0f, {cmd(13), cmd(8), cmd(14)}},
      {"timer becomes -0.0", 0.0f, 0.0f, 0.0f, {cmd(15), cmd(1, 0), cmd(16), cmd(1, 1)}},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rt::write32(c, kLog, 0);
    rt::write32(c, kState, bits(k.timer));
    rt::write32(c, kItem + 0x528, 0xDEADBEEF);
    rt::write32(c, kItem + 0x5CC, bits(k.frame));
    rt::write32(c, kItem + 0x5D0, bits(k.rate));
    rt::write32(c, kItem + 0xDBC, 0xFFFFFFFF);
    for (u32 i = 0; i < k.list.size(); ++i) rt::write32(c, kList + 4 * i, k.list[i]);
    rt::write32(c, kCursor, k.list.empty() ? 0 : kList);
    testing::expect_clean_check(bench, checked, k.what, kRun, {kGObj});
    EXPECT_EQ(rt::read32(c, kItem + 0xDBC), 0u);
    EXPECT_EQ(rt::read32(c, kItem + 0x528), bits(k.frame));
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, AnimListLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_core35::anim_list_lockstep
