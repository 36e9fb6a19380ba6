// The teammate set-up in lockstep against guest code written from its steps,
// in both floating-point modes: the count of the ported unit, the list in the
// frame, the callbacks through registers (zero words, low bits set) and the
// singles stored straight from each callback's f1 (doubles outside the
// single range, denormals, NaNs).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_sp_units_teammates_lockstep();

namespace korv::game::gm_sp_units_teammates_lockstep {
namespace {

constexpr u32 kSetUp = 0x8017DB88;
constexpr u32 kPick = 0x8017D9C0;
constexpr u32 kOut = 0x80A00000, kOpp = 0x80A00100, kAnswers = 0x80A00200;
constexpr u32 kCbA = 0x80A10000, kCbB = 0x80A10100, kCbC = 0x80A10200, kCbD = 0x80A10300, kCbE = 0x80A10400;

// Folds the first opponent byte and all four list bytes into the answer, so a wrong list at any
// pick changes the kind. First case: 33 + 0xA9 + 3 * 33 = 0x12D, low byte 0x2D.
void pick(rt::Cpu& c) {
  u32 sum = rt::read8(c, c.regs.gpr[4]);
  for (u32 i = 0; i < 4; ++i) sum += rt::read8(c, c.regs.gpr[3] + i);
  c.regs.gpr[3] = 0xFFFFFF00u | (sum & 0xFF);
}
// The weights differ per argument, so swapped registers show: 7 * 0x1C7 + 3 * 0x104 ends in 0x7D,
// the other way round in 0x71.
void byte_a(rt::Cpu& c) { c.regs.gpr[3] = 0xA5000000u + 7 * c.regs.gpr[3] + 3 * c.regs.gpr[4] + c.regs.gpr[5]; }
void byte_b(rt::Cpu& c) { c.regs.gpr[3] = 0x80u + c.regs.gpr[5]; }
void byte_c(rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFFu - c.regs.gpr[5]; }
void single_d(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers));
  c.regs.fpr[1] = {v, v};
}
void single_e(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 8));
  // The second slot has the opposite sign, so a store taken from the wrong slot shows.
  c.regs.fpr[1] = {v, -v};
}

// Each test runs once per floating-point mode. The fixture loads the guest code, registers the
// callees as ports and keeps their double answers in guest memory, where single_d and single_e
// read them.
struct TeammatesLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TeammatesLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_sp_units_teammates_lockstep());
    bench.register_unit("vantor/gm/gm_17DB");
    namespace rk = rt::return_kind;
    bench.register_port(kPick, pick, rk::r3);
    bench.register_port(kCbA, byte_a, rk::r3);
    bench.register_port(kCbB, byte_b, rk::r3);
    bench.register_port(kCbC, byte_c, rk::r3);
    bench.register_port(kCbD, single_d, rk::f1);
    bench.register_port(kCbE, single_e, rk::f1);
    // Distinct bytes 0xC0 to 0xE3 make a missing or stray store into the three 12-byte records
    // visible.
    for (u32 i = 0; i < 36; ++i) rt::write8(cpu(), kOut + i, u8(0xC0 + i));
  }
  // The mode is not held by the bench, so it has to be put back for the tests that follow.
  ~TeammatesLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
  void answers(f64 d, f64 e) {
    rt::write64(cpu(), kAnswers, std::bit_cast<u64>(d));
    rt::write64(cpu(), kAnswers + 8, std::bit_cast<u64>(e));
  }
  // Callbacks B and C are the seventh and eighth arguments and go in registers; A, D and E go on
  // the stack, from sp + 8.
  void callbacks(u32 a, u32 d, u32 e) {
    const u32 sp = cpu().regs.gpr[1];
    rt::write32(cpu(), sp + 8, a);
    rt::write32(cpu(), sp + 12, d);
    rt::write32(cpu(), sp + 16, e);
  }
  // Writes only the opponent bytes it is given; an empty list replaces none of those already at
  // kOpp.
  u32 check(const char* what, u32 flags, u32 own, u32 cb_b, u32 cb_c, std::initializer_list<u8> opp) {
    u32 i = 0;
    for (const u8 k : opp) rt::write8(cpu(), kOpp + i++, k);
    return testing::expect_clean_check(bench, checked, what, kSetUp,
                                       {kOut, flags, 0x104, 0x1C7, kOpp, own, cb_b, cb_c});
  }
};

TEST_P(TeammatesLockstep, CountsAndCallbacks) {
  const f64 nan = std::bit_cast<f64>(u64(0x7FF8000000000123));
  struct Case {
    const char* what;
    u32 flags, own;
    u32 a, b, c, d, e;
    std::initializer_list<u8> opp;
    f64 vd, ve;
    u32 count;
  } cases[] = {
      {"three, every callback with low bits", 0x10, 0x1A9, kCbA | 3, kCbB | 1, kCbC | 2, kCbD | 1, kCbE | 3,
       {33, 33, 33}, 1.0 / 3.0, -2.75, 3},
      {"two by the flag", 0x302, 0x85, kCbA, kCbB, kCbC, kCbD, kCbE, {1, 2, 3}, 1e-40, 1e300, 2},
      {"one, no callbacks", 0x10, 7, 0, 0, 0, 0, 0, {1, 0x80, 33}, 0.0, 0.0, 1},
      {"none", 0x32, 0xFF, kCbA, kCbB, kCbC, kCbD, kCbE, {1, 2, 3}, 1.0, 1.0, 0},
      {"singles out of range and NaN", 0x10, 0x21, 0, kCbB, 0, kCbD, kCbE, {33, 5, 33}, nan, -1e-46, 2},
      {"denormal singles", 0x02, 0x40, kCbA, 0, kCbC, kCbD, kCbE, {}, 1.4e-45, -3.4028235677973366e38, 2},
  };
  for (const Case& c : cases) {
    // Both the answers and the stack words must be in place before check runs the unit.
    answers(c.vd, c.ve);
    callbacks(c.a, c.d, c.e);
    EXPECT_EQ(check(c.what, c.flags, c.own, c.b, c.c, c.opp), c.count) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TeammatesLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_sp_units_teammates_lockstep
