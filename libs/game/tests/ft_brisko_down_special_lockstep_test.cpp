// Brisko's down special in lockstep against guest code written from its
// steps, in both floating-point modes: the air start's truncated hold time
// and quotient, the turn frame's converted timer, quotient and fused
// rotation, and the heal after an absorb with its conversions, clamp and
// reports.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_brisko_down_special_lockstep();

namespace korv::game::ft_brisko_down_special_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kAttrs = 0x80A30000, kAnswers = 0x80980000;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kAirStartEnter = 0x80119E90, kTurnAnim = 0x8011A700, kDecide = 0x8011B0F8;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Indexes the answer pairs at kAnswers, eight bytes apart: a word that answer() zeroes, then the
// bits of the f1 result. kRatio is slot 1, so its float lies at 0x8098000C. Callees whose answer
// no row varies share kNone.
enum Slot : u32 { kRotZ, kRatio, kNone };

template <u32 Target, u32 Slot, u32 Ints, u32 Floats>
constexpr rt::HostFn stand_in = testing::answering_stand_in<Target, kAnswers, Slot, Ints, Floats>;

struct BriskoDownSpecialLockstep : ::testing::TestWithParam<u8> {
  BriskoDownSpecialLockstep() {
    bench.load(guest_code_ft_brisko_down_special_lockstep());
    bench.register_unit("vantor/ft/kinds/ftBrisko/ftbriskospeciallw");
    ppc::set_fp_mode(GetParam());
    rt::Cpu& c = bench.cpu();
    c.regs.gpr[2] = kSda2;
    rt::write32(c, kSda2 - 0x7000, bits(0.0f));
    rt::write32(c, kSda2 - 0x6FFC, bits(1.0f));
    rt::write32(c, kSda2 - 0x6FF8, bits(180.0f));
    rt::write32(c, kSda2 - 0x6FF4, 0x3C8EFA35);
    // This word and the next form the double 2^52 + 2^31. PowerPC code turns a signed word into a
    // float by placing it, sign bit flipped, in the low half of a double with this high half and
    // subtracting this constant, so both words are needed, in this order.
    rt::write32(c, kSda2 - 0x6FF0, 0x43300000);
    rt::write32(c, kSda2 - 0x6FEC, 0x80000000);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    using namespace rt::return_kind;
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x8006EBA4, stand_in<0x8006EBA4, kNone, 1, 0>, none);
    port(0x80075F48, stand_in<0x80075F48, kRotZ, 2, 0>, f1);
    port(0x80075AF0, stand_in<0x80075AF0, kNone, 2, 1>, none);
    port(0x8011AB10, stand_in<0x8011AB10, kNone, 1, 0>, r3);  // the decision has its own tests
    port(0x8011495C, stand_in<0x8011495C, kRatio, 1, 0>, f1);
    port(0x80034418, stand_in<0x80034418, kNone, 3, 0>, none);
    port(0x80040B8C, stand_in<0x80040B8C, kNone, 3, 0>, none);
    port(0x8007B2C4, stand_in<0x8007B2C4, kNone, 2, 0>, none);
    attr(0x74, 30.9f);
    attr(0x78, 7.0f);
    attr(0x7C, 5.5f);
    // The sign bit is set and the exponent is zero, so a copy that went through a float conversion
    // would not keep these bits.
    rt::write32(c, kAttrs + 0x84, 0x80000014);
    attr(0x88, 3.0f);
  }
  // The mode outlives the fixture, so it is put back for whichever test runs next.
  ~BriskoDownSpecialLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }

  void port(u32 addr, rt::HostFn host, rt::ReturnKind kind) { bench.register_port(addr, host, kind); }
  void f_at(u32 offset, f32 v) { rt::write32(bench.cpu(), kFighter + offset, bits(v)); }
  void w_at(u32 offset, u32 v) { rt::write32(bench.cpu(), kFighter + offset, v); }
  void b_at(u32 offset, u8 v) { rt::write8(bench.cpu(), kFighter + offset, v); }
  void attr(u32 offset, f32 v) { rt::write32(bench.cpu(), kAttrs + offset, bits(v)); }
  void answer(u32 slot, f32 f1) {
    rt::write32(bench.cpu(), kAnswers + 8 * slot, 0);
    rt::write32(bench.cpu(), kAnswers + 8 * slot + 4, bits(f1));
  }
  // Zeroing the log word and FPSCR keeps calls and floating-point status left by an earlier row
  // out of this comparison.
  void check(u32 addr, const std::string& what) {
    rt::write32(bench.cpu(), testing::kDamageCallLog, 0);
    bench.cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, addr, {kGObj});
  }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

INSTANTIATE_TEST_SUITE_P(BothModes, BriskoDownSpecialLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(BriskoDownSpecialLockstep, AirStartTruncatesTheHoldTimeAndDividesTheDrift) {
  // The hold time leaves the range of a signed word at 3e9 and -3e9, since the largest is
  // 2147483647. The divisions cover 2 / 0, which is infinite, and 0 / -0 and -inf / inf, which are
  // not numbers.
  struct Case {
    const char* what;
    f32 hold, divisor, vx;
  } const cases[] = {
      {"plain", 30.9f, 3.0f, 1.0f},       {"negative", -2.7f, 2.0f, -5.0f},
      {"not a number", kNaN, kNaN, 1.0f}, {"too large", 3e9f, 0.0f, 2.0f},
      {"too small", -3e9f, -0.0f, 0.0f},  {"a denormal quotient", 0.5f, 3e38f, 1e-30f},
      {"infinities", kInf, kInf, -kInf},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    attr(0x74, k.hold);
    attr(0x88, k.divisor);
    f_at(0x80, k.vx);
    f_at(0x84, 4.0f);
    check(kAirStartEnter, k.what);
  }
}

TEST_P(BriskoDownSpecialLockstep, TurnFrameConvertsTheTimerAndRotatesFused) {
  // The timer is counted before it is compared: 9 becomes 8, still above 7 frames, and 8 becomes
  // 7, which flips. 16777218 becomes 16777217, which no single holds; rounded it equals the
  // 16777216 frames, unrounded it exceeds them, so the flip shows which was compared. 0x80000000
  // wraps to 0x7FFFFFFF.
  struct Case {
    const char* what;
    u32 turn, flag, hold, buttons;
    f32 frames, rot, facing;
  } const cases[] = {
      {"before the flip", 9, 0, 3, 0x200, 7.0f, 0.3f, 1.0f},
      {"the flip", 8, 0, 3, 0x000, 7.0f, 0.3f, 1.0f},
      {"flipped already", 5, 1, 0, 0x000, 7.0f, -2.0f, -1.0f},
      {"the last frame", 1, 1, 1, 0x200, 3.0f, 1.0471976f, -1.0f},
      {"a timer beyond a single's precision", 16777218, 0, 0, 0x200, 16777216.0f, 0.0f, 1.0f},
      {"a timer wrapping", 0x80000000, 0, 0x80000000, 0x200, 7.0f, 0.3f, 1.0f},
      {"no turn frames", 3, 0, 0, 0x200, 0.0f, 0.3f, 1.0f},
      {"turn frames not a number", 3, 0, 0, 0x200, kNaN, 0.3f, kNaN},
      {"negative turn frames", 3, 0, 0, 0x200, -4.0f, 0.3f, -0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w_at(0x2344, k.turn);
    w_at(0x2200, k.flag);
    w_at(0x2340, k.hold);
    w_at(0x65C, k.buttons);
    w_at(0x2348, 0);
    attr(0x78, k.frames);
    answer(kRotZ, k.rot);
    f_at(0x2C, k.facing);
    check(kTurnAnim, k.what);
  }
}

TEST_P(BriskoDownSpecialLockstep, AbsorbHealConvertsClampsAndReports) {
  // With damage 16777217 and ratio 1.5, rounding the damage to a single first gives 16777216 x 1.5
  // = 25165824, while the exact product is 25165825.5. The percents of 3e7 and 1e10 exceed those
  // heals, so the clamp cannot hide the difference.
  struct Case {
    const char* what;
    u32 damage;
    f32 ratio, percent;
    u32 state;
    f32 frame;
    u32 airborne;
  } const cases[] = {
      {"26 from 13", 13, 2.0f, 50.5f, 368, 0.0f, 0},
      {"6.5 truncated", 13, 0.5f, 50.0f, 373, 0.0f, 1},
      {"the clamp", 13, 2.0f, 10.75f, 368, 0.0f, 0},
      {"a damage beyond a single's precision", 16777217, 1.0f, 3e7f, 368, 0.0f, 0},
      {"a damage rounded before the product", 16777217, 1.5f, 3e7f, 368, 0.0f, 0},
      {"the largest damage", 0x7FFFFFFF, 1.0f, 1e10f, 368, 0.0f, 0},
      {"a negative damage", 0x80000000, 1.0f, 0.0f, 368, 0.0f, 1},
      {"a ratio not a number", 13, kNaN, 20.0f, 369, 9.0f, 0},
      {"an infinite ratio", 13, kInf, 20.0f, 374, 9.0f, 1},
      {"a percent not a number", 13, 2.0f, kNaN, 368, 0.0f, 0},
      {"early in the hit", 13, 2.0f, 50.0f, 369, 5.5f, 0},
      {"late in the hit", 13, 2.0f, 50.0f, 374, 5.75f, 1},
      {"a hit frame not a number", 13, 2.0f, 50.0f, 374, kNaN, 0},
      {"a tiny ratio", 3, 1e-30f, 1.0f, 368, 0.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kRatio, k.ratio);
    w_at(0x1A44, k.damage);
    f_at(0x1830, k.percent);
    f_at(0x1A40, -1.0f);
    w_at(0x10, k.state);
    f_at(0x894, k.frame);
    w_at(0xE0, k.airborne);
    b_at(0xC, 0x83);
    // 0x08 sets just the tested bit and 0xF7 sets all the others, so reading a wrong bit changes
    // the reported flag.
    b_at(0x221F, k.airborne ? 0x08 : 0xF7);
    check(kDecide, k.what);
  }
}

}  // namespace
}  // namespace korv::game::ft_brisko_down_special_lockstep_test
