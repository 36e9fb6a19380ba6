// The volley creature's rise and descent physics and its projectiles' life
// and depth-speed callbacks in lockstep against guest code written from
// their steps, in both floating-point modes: heights at, above and below the
// blast zone and NaN, speeds that turn upward exactly at 0.0, lives at and
// around 0.0 and NaN, every kind and factors of 0.0, 1.0 and NaN.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// It stands outside the namespace so that it names the function at global scope.
const korv::testing::GuestCode& guest_code_item_nevrasi_flight_lockstep();

namespace korv::game::item_nevrasi_flight_lockstep_test {
namespace {

constexpr u32 kPhys2 = 0x802D1620, kPhys4 = 0x802D19C0, kShotAnim = 0x802D246C, kShotPhys = 0x802D24A0;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kAnswers = 0x80A80000;  // animation running, blast-zone height
constexpr u32 kLog = 0x80A90000;
// A quiet NaN takes every ordered comparison down its false side, which makes it a test of how
// each branch is written.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Target picks the answer and Ints the number of integer registers logged. Logging comes first,
// because an answer in r3 would overwrite an argument.
template <u32 Target, u32 Ints>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  if (Target == 0x80272C6C) c.regs.gpr[3] = rt::read32(c, kAnswers);
  if (Target == 0x80224B68) {
    const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 4));
    // The single is widened and put into both halves of f1.
    c.regs.fpr[1] = {v, v};
  }
}

struct NevrasiFlightLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  NevrasiFlightLockstep() {
    // The mode is chosen before the guest code is loaded, so the whole test runs in the one given
    // by its parameter.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_nevrasi_flight_lockstep());
    bench.register_unit("vantor/it/kinds/itnevrasi");
    bench.register_port(0x8027A344, stand_in<0x8027A344, 1>, rt::return_kind::none);
    bench.register_port(0x80272C6C, stand_in<0x80272C6C, 1>, rt::return_kind::r3);
    bench.register_port(0x80224B68, stand_in<0x80224B68, 0>, rt::return_kind::f1);
    // This callee and the next are logged but do nothing, so a change of state shows up as a call
    // and leaves the item's fields to the physics under test.
    bench.register_port(0x802D16D4, stand_in<0x802D16D4, 1>, rt::return_kind::none);
    bench.register_port(0x802D1A44, stand_in<0x802D1A44, 1>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    // The 0.0 and 1.0 stored next sit at fixed distances below r2, where the code looks for its
    // constants.
    c.regs.gpr[13] = 0x804DB6A0;
    set(0x804DF9E0 - 0x2400, 0.0f);
    set(0x804DF9E0 - 0x23FC, 1.0f);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKind);
    rt::write32(c, kKind + 4, kAttrs);
    // Each register gets its own pair, with unequal halves: f2 holds 2.5 and -2.0. A register that
    // is wrongly changed, or written in one half only, then stands out.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(NevrasiFlightLockstep, RiseAndDescent) {
  // The height 50.000004f is the next single above 50.0, so it is the smallest step past the blast
  // zone. The term -0.25 with rate4 0.25 sums to exactly 0.0, while -0.2 with 0.2000001 ends just
  // above it. Two values of 3.0e38 add up to more than the largest single, about 3.4e38.
  const struct {
    std::string what;
    u32 running;
    f32 term, rate_run, rate_end, vy, y, top, rate4;
  } cases[] = {
      {"rising", 1, -2.5f, 0.1f, 0.3f, 0.7f, 10.0f, 50.0f, 0.2f},
      {"after the animation", 0, 1.1f, 0.1f, 0.3f, 0.7f, 10.0f, 50.0f, 0.2f},
      {"above the blast zone", 1, 1.1f, 0.1f, 0.3f, 0.7f, 50.000004f, 50.0f, 0.2f},
      {"at the blast zone", 0, 1.1f, 0.1f, 0.3f, 0.7f, 50.0f, 50.0f, 0.2f},
      {"NaN height", 1, 1.1f, 0.1f, 0.3f, 0.7f, kNaN, 50.0f, 0.2f},
      {"NaN blast zone", 1, 1.1f, 0.1f, 0.3f, 0.7f, 60.0f, kNaN, 0.2f},
      {"turning upward", 1, -0.2f, 0.1f, 0.3f, 0.7f, 10.0f, 50.0f, 0.2000001f},
      {"exactly zero", 1, -0.25f, 0.1f, 0.3f, 0.7f, 10.0f, 50.0f, 0.25f},
      {"a NaN term", 1, kNaN, 0.1f, kNaN, -0.0f, 10.0f, 50.0f, 0.25f},
      {"-0.0 and a huge rate", 0, -0.0f, 1.0e38f, 3.0e38f, 3.0e38f, 3.0e38f, 1.0e38f, 3.0e38f},
  };
  for (const auto& k : cases) {
    // Both functions run on every row, and the inputs are set inside this loop so that the descent
    // starts from the row's values whatever the rise has stored.
    for (const u32 fn : {kPhys2, kPhys4}) {
      rt::write32(cpu(), kAnswers, k.running);
      set(kAnswers + 4, k.top);
      set(kItem + 0xE50, k.term);
      set(kAttrs + 0x08, k.rate_run);
      set(kAttrs + 0x0C, k.rate_end);
      set(kAttrs + 0x18, k.rate4);
      set(kItem + 0x44, k.vy);
      set(kItem + 0x50, k.y);
      check((fn == kPhys2 ? "rise: " : "descent: ") + k.what, fn);
    }
  }
}

TEST_P(NevrasiFlightLockstep, ProjectileLifeAndDepthSpeed) {
  // 1.0e-45f becomes the smallest denormal single. 16777217.0f is not representable and becomes
  // 16777216.0f (2^24), from which 1.0 can still be taken exactly.
  const f32 lives[] = {3.0f, 1.0f, 0.5f, 1.0e-45f, 0.0f, -0.0f, -2.0f, kNaN, 16777217.0f};
  for (const f32 life : lives) {
    set(kItem + 0xD44, life);
    check("life " + std::to_string(life), kShotAnim);
  }
  // Kinds 200 to 202 each have a factor, and 203 and 0 lie outside that range. 0x800000C8 has 200
  // in its low bits but is negative as a signed word, so it catches a test that ignores the upper
  // bits.
  const struct {
    u32 kind;
    f32 vz, factor;
  } cases[] = {
      {200, 3.0f, 0.5f}, {201, -3.0f, 1.0f},        {202, 0.0f, -2.0f}, {202, 1.1f, 0.9f}, {203, 5.0f, 7.0f},
      {0, -5.0f, 7.0f},  {0x800000C8u, 5.0f, 7.0f}, {201, 4.0f, kNaN},  {200, kNaN, 0.0f}, {202, 3.0e38f, 3.0e38f},
  };
  for (const auto& k : cases) {
    rt::write32(cpu(), kItem + 0x10, k.kind);
    set(kItem + 0x48, k.vz);
    // The three factors differ by 1.0, so reading a neighbour's factor gives a different speed.
    // For kind 201 with factor 1.0 they are 1, 2 and 3, and the one at +8 turns -3.0 into -6.0.
    for (u32 i = 0; i < 3; ++i) set(kAttrs + 4 + 4 * i, k.factor + f32(i));
    check("depth speed of kind " + std::to_string(k.kind), kShotPhys);
  }
}

// Every test above runs once for each of the two floating-point modes.
INSTANTIATE_TEST_SUITE_P(FpModes, NevrasiFlightLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_nevrasi_flight_lockstep_test
