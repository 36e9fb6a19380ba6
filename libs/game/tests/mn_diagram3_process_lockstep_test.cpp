// Records screen 3's arrows, closing process and per-frame process in
// lockstep against guest code written from their steps, in both
// floating-point modes: the arrows at each end of both lists, the closing
// frame against the end frame with unordered values, and the process's
// three ways with the run phase's bits in the new process.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_mn_diagram3_process_lockstep();

namespace korv::game::mn_diagram3_process_lockstep_test {
namespace {

constexpr u32 kUpdateScrollArrows = 0x80246D40, kOnAnimComplete = 0x80246E04, kThink = 0x80246E64;
constexpr u32 kMenuState = 0x804A04F0, kClosingEnd = 0x803EEC14, kCurrentProc = 0x804D7838;
constexpr u32 kRunPhase = 0x804D783C;
constexpr u32 kGObj = 0x80A00000, kRecord = 0x80A00100, kProc = 0x80A00200, kJoints = 0x80A10000;
constexpr u32 kAnswers = 0x80A20000;  // +0: the frame the animation step reaches

// The frame is stored as single-precision bits and widened to a double, and both halves of the
// register pair get it.
void step_anim(rt::Cpu& c) {
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kAnswers)));
  c.regs.fpr[1] = {v, v};
}
// A fixed process address lets the cases set the byte at + 13 before the run and have the function
// change it there.
void setup_proc(rt::Cpu& c) { c.regs.gpr[3] = kProc; }
void nothing(rt::Cpu&) {}

// Every test runs once in each floating-point mode, which is set before the guest code is loaded
// and the callees are replaced. The tests write their inputs into guest memory and hand check only
// a label and a function, since the object passed is the same throughout.
struct Diagram3ProcessLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Diagram3ProcessLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_mn_diagram3_process_lockstep());
    bench.register_unit("vantor/mn/mndiagram3");
    // The return kind names the register in which a callee leaves its result: f1 for the animation
    // step, r3 for the process setup, and none for the rest, which do nothing.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8022ED6C, step_anim, rt::return_kind::f1},   {0x80371F9C, nothing, rt::return_kind::none},
        {0x80371D9C, nothing, rt::return_kind::none},   {0x80390228, nothing, rt::return_kind::none},
        {0x8038FE24, nothing, rt::return_kind::none},   {0x8038FD54, setup_proc, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::write32(cpu(), kGObj + 0x2C, kRecord);
    // Ten joint pointers start at + 8 in the record, so joint i is found at + 8 + 4 i.
    for (u32 i = 0; i < 10; ++i) rt::write32(cpu(), kRecord + 8 + 4 * i, kJoints + 0x100 * i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const std::string& what, u32 fn) { testing::expect_clean_check(bench, checked, what, fn, {kGObj}); }
};

// The fighter list has 21 kinds and the name list 24. With ten kinds in view the last first
// positions are 21 - 10 = 11 and 24 - 10 = 14, so 10 and 11 and then 13 and 14 lie on either side
// of those ends. Owner 0x80 shows whether the flag is tested as a whole byte, and 0xF0 is a
// position past both lists.
TEST_P(Diagram3ProcessLockstep, ArrowsAtEachEndOfBothLists) {
  for (const u32 owner : {0u, 1u, 0x80u})
    for (const u32 first : {0u, 1u, 10u, 11u, 13u, 14u, 0xF0u}) {
      rt::write8(cpu(), kRecord + 6, u8(owner));
      rt::write8(cpu(), kRecord + 4, u8(first));
      check(fmt::format("arrows {} {}", owner, first), kUpdateScrollArrows);
    }
}

TEST_P(Diagram3ProcessLockstep, ClosingFrameAgainstTheEndFrame) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  constexpr f32 inf = std::numeric_limits<f32>::infinity();
  // The pairs cover a frame before, at and after the end, then NaN on each side, for which every
  // ordered comparison is false. -0 equals +0 and infinity equals itself. The last frame is the
  // smallest denormal, which is above 0 unless it is flushed to zero.
  const struct {
    f32 frame, end;
  } cases[] = {{4.0f, 5.0f}, {5.0f, 5.0f}, {6.0f, 5.0f}, {nan, 5.0f}, {5.0f, nan},
               {-0.0f, 0.0f}, {inf, inf}, {-inf, 1.0f}, {0x1p-149f, 0.0f}};
  for (const auto& c : cases) {
    rt::write32(cpu(), kAnswers, std::bit_cast<u32>(c.frame));
    rt::write32(cpu(), kClosingEnd, std::bit_cast<u32>(c.end));
    check(fmt::format("closing {} {}", c.frame, c.end), kOnAnimComplete);
  }
}

// Menu 30 is tried with three states and the other menus with mixed ones. 0x9E is 30 with the top
// bit set, so a comparison that dropped that bit would take it for 30.
TEST_P(Diagram3ProcessLockstep, ProcessWaysAndTheNewProcessBits) {
  const struct {
    u8 menu, state, proc_byte;
    u32 phase;
  } cases[] = {{30, 2, 0, 0},          {30, 1, 0, 0},    {30, 0xFF, 0, 0}, {28, 2, 0xFF, 0xFFFFFFFE},
               {0x9E, 0, 0x00, 1},     {0, 2, 0x30, 3},  {29, 1, 0xC5, 0x80000004}};
  for (const auto& c : cases) {
    rt::write8(cpu(), kMenuState, c.menu);
    rt::write8(cpu(), kMenuState + 0x10, c.state);
    // The process byte starts with different bits in different cases, so that both the bits
    // replaced and the bits kept can show. Phases such as 0xFFFFFFFE and 0x80000004 are too wide
    // for a byte and test which of their bits get through.
    rt::write8(cpu(), kProc + 13, c.proc_byte);
    rt::write32(cpu(), kRunPhase, c.phase);
    // The current process is a different address from the new one at kProc, so using one for the
    // other changes memory elsewhere.
    rt::write32(cpu(), kCurrentProc, 0x80A30000);
    // The view is put at the end of the name list again for each case, which gives an arrow update
    // known input.
    rt::write8(cpu(), kRecord + 6, 1);
    rt::write8(cpu(), kRecord + 4, 14);
    check(fmt::format("process {} {} {:#x} {:#x}", c.menu, c.state, c.proc_byte, c.phase), kThink);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, Diagram3ProcessLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::mn_diagram3_process_lockstep_test
