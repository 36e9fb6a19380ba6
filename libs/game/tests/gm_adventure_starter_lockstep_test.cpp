// The adventure stage match starter in lockstep against guest code written
// from its steps, in both floating-point modes: the accessors called through
// their words with the low bits cleared, the ratios rounded to single
// precision on the way to the record start (doubles, values beyond the
// single range), the nine stack words, and the once-only flag. NaNs pass
// unchanged, which no plain rounding does: the fixture test checks them.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_adventure_starter_lockstep();

namespace korv::game::gm_adventure_starter_lockstep {
namespace {

constexpr u32 kRecordPrep = 0x801B4B28;
constexpr u32 kAdventure = 0x80472C30;
constexpr u32 kEntry = 0x80A00000, kStage = 0x80A00100, kAnswers = 0x80A00200, kSeen = 0x80A00300;
constexpr u32 kAccA = 0x80A10000, kAccB = 0x80A10100, kAccE = 0x80A10200;

void data(rt::Cpu& c) { c.regs.gpr[3] = kAdventure; }
void record_byte(rt::Cpu& c) { c.regs.gpr[3] = 0x80A20000; }
void record_table(rt::Cpu& c) { c.regs.gpr[3] = 0x80A20100; }
void scene_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 16); }
void stage_entry(rt::Cpu& c) { c.regs.gpr[3] = kStage; }
void opponent_count(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 20); }
void ratio_a(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers));
  c.regs.fpr[1] = {v, v};
}
void ratio_b(rt::Cpu& c) {
  const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 8));
  c.regs.fpr[1] = {v, 0.5};
}
void element(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 24) + c.regs.gpr[3]; }
// The record start keeps what it was handed where both sides compare it.
void start_record(rt::Cpu& c) {
  for (u32 i = 0; i < 9; ++i) rt::write32(c, kSeen + 4 * i, rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
  rt::write64(c, kSeen + 0x40, std::bit_cast<u64>(c.regs.fpr[1].ps0));
  rt::write64(c, kSeen + 0x48, std::bit_cast<u64>(c.regs.fpr[2].ps0));
}
void nothing(rt::Cpu&) {}

struct StarterLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StarterLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_gm_adventure_starter_lockstep());
    bench.register_unit("vantor/gm/gmadventure");
    namespace rk = rt::return_kind;
    bench.register_port(0x8017E424, data, rk::r3);
    bench.register_port(0x80169520, record_byte, rk::r3);
    bench.register_port(0x80169540, record_table, rk::r3);
    bench.register_port(0x8017E48C, scene_count, rk::r3_byte);
    bench.register_port(0x8017E4C4, stage_entry, rk::r3);
    bench.register_port(0x8017BE8C, opponent_count, rk::r3);
    bench.register_port(0x8016A22C, start_record, rk::none);
    bench.register_port(0x801B4064, nothing, rk::none);
    bench.register_port(kAccA, ratio_a, rk::f1);
    bench.register_port(kAccB, ratio_b, rk::f1);
    bench.register_port(kAccE, element, rk::r3_byte);
    const u8 stage[] = {0x2B, 0x08, 0x12, 0x34, 0x80, 0x10, 0x56, 0x78, 9, 10, 0x81, 33, 0xC3, 0x84, 0x05, 0xF6};
    for (u32 i = 0; i < 16; ++i) rt::write8(cpu(), kStage + i, stage[i]);
    rt::write8(cpu(), kEntry, 0x2B);
    rt::write8(cpu(), kAdventure + 0, 0x92);
    rt::write8(cpu(), kAdventure + 1, 0xA1);
    rt::write8(cpu(), kAdventure + 2, 0x83);
    rt::write32(cpu(), kAdventure + 104, kAccA | 3);
    rt::write32(cpu(), kAdventure + 100, kAccB | 1);
    rt::write32(cpu(), kAdventure + 76, kAccE | 2);
  }
  ~StarterLockstep() override { ppc::set_fp_mode(0); }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(StarterLockstep, RatiosStackWordsAndTheOnceFlag) {
  struct Case {
    const char* what;
    f64 a, b;
    u32 n, c, e;
    u8 started;
  } cases[] = {
      {"plain doubles", 0.1, 1.0 / 3.0, 0x1F5, 2, 0xABCDEF00, 0},
      {"beyond the single range", 1e300, -1e-300, 0, 0x102, 0x80, 2},
      {"a started flag of 0x81", -7.75, 1e-45, 0xFF, 0, 0x7F, 0x81},
      {"singles already", 2.5, -0.125, 3, 3, 0x1FF, 0},
      {"started before", 9.0, 9.0, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    rt::write64(cpu(), kAnswers, std::bit_cast<u64>(c.a));
    rt::write64(cpu(), kAnswers + 8, std::bit_cast<u64>(c.b));
    rt::write32(cpu(), kAnswers + 16, c.n);
    rt::write32(cpu(), kAnswers + 20, c.c);
    rt::write32(cpu(), kAnswers + 24, c.e);
    rt::write8(cpu(), kAdventure + 17, c.started);
    testing::expect_clean_check(bench, checked, c.what, kRecordPrep, {kEntry});
    EXPECT_EQ(rt::read8(cpu(), kAdventure + 17), 1) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, StarterLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::gm_adventure_starter_lockstep
