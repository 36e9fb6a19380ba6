// The carried fighter in lockstep against guest code written from its
// steps, in both floating-point modes: the escape timer's fused product,
// truncation and saturation over zeros, fractions, NaNs and out-of-range
// damage, with the guarded state change; and the per-frame mash,
// break-free and struggle over the edges of their tests. The stand-ins log
// their registers and LR in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <tuple>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_carry_shouldered_lockstep();

namespace korv::game::ft_carry_shouldered_lockstep_test {
namespace {

constexpr u32 CarryBegins = 0x8009C640, Anim = 0x8009C830;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A30000, kCarrierGObj = 0x80A40000,
              kCarrier = 0x80A50000, kParts = 0x80A60000;
// Two words: the first is returned in r3, the second, when nonzero, makes the mash take 4.0 off
// the timer.
constexpr u32 kAnswers = 0x80A80000;  // the mash's answer, whether it lowers the timer
constexpr u32 kLog = 0x80A90000;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }

// Logs the call with the first Ints integer and Floats float arguments;
// answers as the callee would.
template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  // Logging has to come first, since the cases below overwrite r3 and f1, which carry arguments on
  // entry.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    case 0x8007DC08:  // the mash: its answer, and a lower timer when asked
      if (rt::read32(c, kAnswers + 4)) {
        // The timer's address is taken from r3 while it still holds the fighter record; the answer
        // replaces it only afterwards.
        const u32 t = c.regs.gpr[3] + 0x1A4C;
        rt::write32(c, t, bits(std::bit_cast<f32>(rt::read32(c, t)) - 4.0f));
      }
      c.regs.gpr[3] = rt::read32(c, kAnswers);
      break;
    // One more than the part asked for, so using the part itself as the index reads a different
    // entry. Part 52 gives 53, the entry filled in the constructor.
    case 0x8007500C: c.regs.gpr[3] = c.regs.gpr[4] + 1; break;
    case 0x8000B1CC:
      // Three different coordinates, 4.5, 3.5 and 2.5, go to the address in r5, so swapped
      // components show.
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(4.5f - f32(i)));
      break;
    case 0x80079C70: c.regs.fpr[1] = {12.5, 12.5}; break;
    default: break;
  }
}

struct ShoulderedLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ShoulderedLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_carry_shouldered_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Shouldered");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8007DBCC, stand_in<0x8007DBCC, 2, 1>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8007E2FC, stand_in<0x8007E2FC, 1>, rt::return_kind::none},
        {0x8007E2F4, stand_in<0x8007E2F4, 2>, rt::return_kind::none},
        {0x8007DC08, stand_in<0x8007DC08, 1, 1>, rt::return_kind::r3},
        {0x8007500C, stand_in<0x8007500C, 2>, rt::return_kind::r3},
        {0x8000B1CC, stand_in<0x8000B1CC, 3>, rt::return_kind::none},
        {0x80079C70, stand_in<0x80079C70, 4>, rt::return_kind::f1},
        {0x80078710, stand_in<0x80078710, 3>, rt::return_kind::none},
        {0x8006CC30, stand_in<0x8006CC30, 1, 1>, rt::return_kind::none},
        {0x8008D930, stand_in<0x8008D930, 1>, rt::return_kind::none},
        {0x8008E908, stand_in<0x8008E908, 1, 1>, rt::return_kind::none},
        {0x8009C744, stand_in<0x8009C744, 1>, rt::return_kind::none},
        {0x8006F190, stand_in<0x8006F190, 1, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7F00, 0.0f);
    set(kSda2 - 0x7EFC, 1.0f);
    rt::write64(c, kSda2 - 0x7EF8, 0x4330000080000000ull);
    rt::write32(c, 0x804D6554, kCommon);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kCarrierGObj + 0x2C, kCarrier);
    rt::write32(c, kCarrier, kCarrierGObj);
    // The fighter and its carrier hold each other's GObj at 0x1A58, not each other's record, so
    // reaching the other record takes a second load through +0x2C.
    rt::write32(c, kFighter + 0x1A58, kCarrierGObj);
    rt::write32(c, kCarrier + 0x1A58, kGObj);
    rt::write32(c, kCarrier + 0x5E8, kParts);
    // Entries are 16 bytes wide, and only entry 53 is filled.
    rt::write32(c, kParts + 16 * 53, 0x80A70000);
    set(kCarrier + 0x2C, -1.0f);
    // The two release hits differ in every word: the fighter has 0x3401, 4.5, 41 and 0x5C01, the
    // carrier 0x3402, 9.0, 42 and 0x5C02. Taking the hit from the wrong record therefore changes
    // the result.
    for (const auto& [rec, k] : {std::pair{kFighter, 1u}, std::pair{kCarrier, 2u}}) {
      rt::write32(c, rec + 0xF34, 0x3400 + k);
      set(rec + 0xF38, 4.5f * f32(k));
      rt::write32(c, rec + 0xF4C, 40 + k);
      rt::write32(c, rec + 0xF5C, 0x5C00 + k);
    }
    set(kCommon + 0x3B0, 12.5f);
    set(kCommon + 0x3B4, 1.75f);
    set(kCommon + 0x4A0, 1.5f);
    set(kCommon + 0x4A4, 10.25f);
    set(kCommon + 0x4A8, 2.5f);
    set(kCommon + 0x4AC, 0.3f);
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void check(const std::string& what, u32 fn, u32 r4 = 0) {
    // The log starts empty for each case. r4 carries the state asked for at the start of a carry
    // and stays 0 for the per-frame callback.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
};

TEST_P(ShoulderedLockstep, EscapeTimerFromTheDamage) {
  // With the factor 1.5 and the base 10.25 two damages sit right at the integer limits.
  // 1.4316557e9f is 1431655680, whose sum rounds to 2147483520, the last float below 2^31;
  // -1.4316558e9f is -1431655808, whose sum rounds to exactly -2^31.
  const f32 damages[] = {0.0f,
                         -0.0f,
                         1.8f,
                         37.3f,
                         -9.7f,
                         99.999f,
                         kNaN,
                         from_bits(0x7F812345),
                         1e10f,
                         -1e10f,
                         1.4316557e9f,
                         -1.4316558e9f,
                         std::numeric_limits<f32>::infinity(),
                         1e-45f};
  for (const f32 d : damages) {
    // The pair 266 into 266 is the one that skips the state change; the other two go through it,
    // once from outside and once from 266 itself.
    for (const auto& [state, asked] : {std::pair{224u, 266u}, std::pair{266u, 266u}, std::pair{266u, 270u}}) {
      // Bit 0x02 alone, then every bit but that one, so a test of the wrong bit shows both ways.
      for (const u8 flags : {u8(0x02), u8(0xFD)}) {
        set(kFighter + 0x1830, d);
        rt::write32(cpu(), kFighter + 0x10, state);
        rt::write8(cpu(), kFighter + 0x2222, flags);
        check(fmt::format("damage {:08X} state {} asked {} flags {:#x}", bits(d), state, asked, flags), CarryBegins,
              asked);
      }
    }
  }
  // Terms whose product rounds before the sum differently.
  for (const auto& [d, k, b] :
       {std::tuple{33.3f, 0.7f, 0.1f}, std::tuple{1.1f, 1.1f, -1.21f}, std::tuple{2147483520.0f, 1.0f, 64.0f}}) {
    set(kFighter + 0x1830, d);
    set(kCommon + 0x4A0, k);
    set(kCommon + 0x4A4, b);
    // The factor and base in common data are overwritten here, so these cases come after the
    // others. In the last one 2147483520 + 64 lies halfway between two floats and rounds to 2^31,
    // one past the largest signed word.
    rt::write32(cpu(), kFighter + 0x10, 224);
    check(fmt::format("terms {} {} {}", d, k, b), CarryBegins, 266);
  }
}

TEST_P(ShoulderedLockstep, MashBreakFreeAndStruggle) {
  // Timers on both sides of zero, with the smallest denormal and NaN, cross with frame counts
  // around zero and one, giving 672 cases in each mode.
  const f32 timers[] = {30.0f, 4.0f, 0.0f, -0.0f, 1e-45f, kNaN, -5.0f};
  const f32 frames[] = {0.0f, -0.0f, 1.0f, 0.5f, 3.0f, kNaN, -2.0f, 1.0000001f};
  for (const u32 airborne : {0u, 1u}) {
    for (const f32 timer : timers) {
      for (const f32 fr : frames) {
        for (const u32 mashed : {0u, 1u}) {
          for (const u32 state : {266u, 267u, 270u}) {
            // Written anew for each case along with the timer and the count, since the callback
            // and the mash may change them.
            rt::write32(cpu(), kCarrier + 0xE0, airborne);
            set(kFighter + 0x1A4C, timer);
            set(kFighter + 0x2340, fr);
            rt::write32(cpu(), kAnswers, mashed);
            // Only a timer of 4.0 is lowered, and 4.0 - 4.0 is exactly zero. A timer read before
            // the mash would still be 4.0, one read after it is 0.0, so the order of the two
            // shows.
            rt::write32(cpu(), kAnswers + 4, mashed && timer == 4.0f);
            rt::write32(cpu(), kFighter + 0x10, state);
            check(fmt::format("air {} timer {} frames {} mash {} state {}", airborne, timer, fr, mashed, state), Anim);
          }
        }
      }
    }
  }
}

// Mode 0 and mode 1 run as separate instances, each with its own bench and its own count of
// checks.
INSTANTIATE_TEST_SUITE_P(FpModes, ShoulderedLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_carry_shouldered_lockstep_test
