// The rest area's set-up and map-object factory in lockstep against guest
// code written from their steps, in both floating-point modes: the stage
// flags at odd values, the top blast zone doubled from values that round,
// overflow or are NaN, and map objects made or not with each callback word
// set or not.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_heal_setup_lockstep();

namespace korv::game::stage_heal_setup_lockstep_test {
namespace stage_heal_setup_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kOnInit = 0x80A40000, kTop = 0x80A50000;
constexpr u32 kStageFlags = 0x8049E754, kCallbacks = 0x803E8454;
constexpr u32 kSetUp = 0x8021EF3C, kCreate = 0x8021EFEC;

// The value comes from guest memory as raw bits, so a NaN keeps its payload, and it fills both
// halves of the paired-single register.
void blast_top(rt::Cpu& c) {
  lk::stand_in<0x80224B68, 0>(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kTop));
  c.regs.fpr[1] = {v, v};
}

struct HealSetUpLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  HealSetUpLockstep() {
    bench.load(guest_code_stage_heal_setup_lockstep());
    bench.register_unit("vantor/gr/grheal");
    bench.register_port(0x801C49F8, lk::stand_in<0x801C49F8, 0, 1>, rk::r3);
    bench.register_port(0x801C14D0, lk::stand_in<0x801C14D0, 1, 2>, rk::r3);
    bench.register_port(0x803456A8, lk::stand_in<0x803456A8, 4>, rk::none);
    bench.register_port(0x8039069C, lk::stand_in<0x8039069C, 4>, rk::none);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3>, rk::r3);
    bench.register_port(kOnInit, lk::stand_in<kOnInit, 1>, rk::none);
    bench.register_port(0x801C39C0, lk::stand_in<0x801C39C0, 0>, rk::none);
    bench.register_port(0x801C3BB4, lk::stand_in<0x801C3BB4, 0>, rk::none);
    bench.register_port(0x80224B68, blast_top, rk::f1);
    bench.register_port(0x801C3980, lk::stand_in<0x801C3980, 0, 0, 1, true>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    lk::set_answer(cpu(), 1, 0x80A20000);
    // These 25 words are five entries of 20 bytes, for indexes 0 to 4, so words that a case does
    // not write read as zero.
    for (u32 i = 0; i < 25; ++i) rt::write32(cpu(), kCallbacks + 4 * i, 0);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(HealSetUpLockstep, SetUp) {
  struct Case {
    std::string what;
    f64 top;
    u8 flags;
  };
  const f64 nan = std::bit_cast<f64>(0x7FF400000000C000ull);
  // Doubled, 2.0e38 is 4.0e38, past the largest single (about 3.4e38), and -3.0e38 overflows the
  // other way. The NaN has its quiet bit clear and its low payload bits among the 29 that a single
  // drops. The flag bytes cover bits 0x04 and 0x08 in all four combinations.
  const std::vector<Case> cases = {
      {"plain", 96.5, 0x00},        {"rounding", 1.0000000001, 0xFB}, {"tenth", 0.1, 0xFF},
      {"overflow", 2.0e38, 0x08},   {"negative", -3.0e38, 0x04},       {"tiny", std::ldexp(1.0, -149), 0x0C},
      {"signalling NaN", nan, 0x5A},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write64(cpu(), kTop, std::bit_cast<u64>(k.top));
    rt::write8(cpu(), kStageFlags, k.flags);
    lk::set_answer(cpu(), 2, 0);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kSetUp, {});
  });
}

TEST_F(HealSetUpLockstep, Factory) {
  struct Case {
    std::string what;
    u32 index, made, on_init, proc, callback3;
  };
  // On PowerPC a branch through a register ignores the low two bits of the address, so kOnInit + 1
  // still reaches kOnInit.
  const std::vector<Case> cases = {
      {"not made", 4, 0, 0, 0, 0},          {"every callback", 3, kGObj, kOnInit + 1, 0x80A40100, 0x80A40200},
      {"on-init only", 0, kGObj, kOnInit, 0, 0}, {"process only", 1, kGObj, 0, 0x80A40100, 0},
      {"callback 3 only", 2, kGObj, 0, 0, 0x80000001},
  };
  for (const Case& k : cases) {
    lk::set_answer(cpu(), 2, k.made);
    const u32 e = kCallbacks + 20 * k.index;
    rt::write32(cpu(), e, k.on_init);
    rt::write32(cpu(), e + 8, k.proc);
    rt::write32(cpu(), e + 0xC, k.callback3);
    // Three different patterns, so that a word left alone can be told from one set to zero.
    rt::write32(cpu(), kGround + 0x08, 0x11111111);
    rt::write32(cpu(), kGround + 0x0C, 0x22222222);
    rt::write32(cpu(), kGround + 0x1C, 0x33333333);
    // This is condition register bit 6, which tells a variadic PowerPC callee whether
    // floating-point arguments were passed. It starts out set so that clearing it before a report
    // makes a visible change.
    cpu().regs.cr |= 0x02000000;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCreate, {k.index});
  }
}

}  // namespace
}  // namespace stage_heal_setup_lockstep_test
}  // namespace korv::game::stage_heal_setup_lockstep_test
