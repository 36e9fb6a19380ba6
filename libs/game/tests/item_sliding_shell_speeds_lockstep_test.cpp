// The sliding shell's speed changes in lockstep against guest code written
// from their steps, in both floating-point modes: the landing threshold,
// the damage push (replaced, fused add or kept, through the signed
// conversion), the kick from the side of the touch, the knock-up's random
// share through the clank, the shield hit and the touch, and the slide
// starts' clamp, unsigned conversion and state choice, over values at the
// thresholds, -0.0, NaNs, infinities and large damage.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

// Runs the shell's speed routines beside guest code for the same steps and requires both to agree,
// so the cases list inputs and hold no expected results. A case puts the answers of the random and
// slide-check services into guest memory, builds the item with item() and calls check() for one
// routine. Most outside services are replaced by functions that log their arguments to guest
// memory, so that the calls can be compared too. A check can change the item, so item() has to
// come before each one. All the case lists run in both floating-point modes.
const korv::testing::GuestCode& guest_code_item_sliding_shell_speeds();

namespace korv::game::item_sliding_shell_speeds_lockstep_test {
namespace item_sliding_shell_speeds_lockstep_test {
namespace {

constexpr u32 kLanding = 0x8028BA2C, kPush = 0x8028BAD8, kTouchReaction = 0x8028BC2C, kFloorSlide = 0x8028C3A8;
constexpr u32 kAirSlide = 0x8028C898, kClanked = 0x8028CD3C, kHitShield = 0x8028CE1C;

constexpr u32 kLog = 0x80900000, kAnswers = 0x80920000;  // ground-slide check, random fraction, draw
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kCommonData = 0x80A40000;

// The two NaNs differ in sign and payload, so a result that carries the wrong one through can be
// told by its bits.
constexpr u32 kNaN = 0x7FC00001, kNegNaN = 0xFFC00002, kNegZero = 0x80000000;
constexpr u32 kInf = 0x7F800000, kNegInf = 0xFF800000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

void ground_slide_check(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80277040, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers);
}
void random_fraction(rt::Cpu& c) {
  // Widening a single to double keeps its value exactly, and both halves of f1 get it. The call is
  // not logged, as it has no argument to compare.
  const f64 r = std::bit_cast<f32>(rt::read32(c, kAnswers + 4));
  c.regs.fpr[1] = {r, r};
}
void random_draw(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x80380580, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 8);
}

// Target and argument count are template parameters, so each instance is a plain function that can
// be registered and still knows which address to log. The flag is set for 0x80275158 alone, which
// takes the converted countdown in f1.
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}

struct SlidingShellSpeeds : ::testing::Test {
  SlidingShellSpeeds() {
    bench.load(guest_code_item_sliding_shell_speeds());
    bench.register_unit("vantor/it/kinds/itgshell");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3;
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026B390, logged<0x8026B390, 1>, none);
    bench.register_port(0x8026B3A8, logged<0x8026B3A8, 1>, none);
    bench.register_port(0x8027236C, logged<0x8027236C, 1>, r3);
    bench.register_port(0x802723FC, logged<0x802723FC, 1>, r3);
    bench.register_port(0x80272980, logged<0x80272980, 1>, none);
    bench.register_port(0x80272DB0, logged<0x80272DB0, 1>, none);
    bench.register_port(0x80274C88, logged<0x80274C88, 1>, none);
    bench.register_port(0x80274CAC, logged<0x80274CAC, 1>, none);
    bench.register_port(0x80275158, logged<0x80275158, 1, true>, none);
    bench.register_port(0x80275414, logged<0x80275414, 1>, none);
    bench.register_port(0x80275444, logged<0x80275444, 1>, none);
    bench.register_port(0x80275474, logged<0x80275474, 1>, none);
    bench.register_port(0x802754D4, logged<0x802754D4, 1>, none);
    bench.register_port(0x802756D0, logged<0x802756D0, 1>, none);
    bench.register_port(0x802756E0, logged<0x802756E0, 1>, none);
    bench.register_port(0x8027570C, logged<0x8027570C, 2>, none);
    bench.register_port(0x80275D5C, logged<0x80275D5C, 2>, none);
    bench.register_port(0x802762BC, logged<0x802762BC, 1>, none);
    bench.register_port(0x80277040, ground_slide_check, r3);
    bench.register_port(0x80380528, random_fraction, rt::return_kind::f1);
    bench.register_port(0x80380580, random_draw, r3);
    rt::Cpu& c = bench.cpu();
    put(c, kSda2Base + 0x7000, 1.0f);
    put(c, kSda2Base + 0x7004, 0.0f);
    put(c, kSda2Base + 0x7008, -1.0f);
    // Constants for turning integers into floats: 2^52 + 2^31 for signed words, 2^52 for unsigned
    // ones. The word becomes the low half of a double whose high half is 0x43300000, and the
    // constant is subtracted. A signed 13 first has its top bit flipped to give 0x8000000D, so the
    // double is 2^52 + 2^31 + 13 and 13 remains.
    rt::write64(c, kSda2Base + 0x7010, 0x4330000080000000ull);
    rt::write64(c, kSda2Base + 0x7018, 0x4330000000000000ull);
    rt::write32(c, 0x804D6D28, kCommonData);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    // 0.6 and 0.35 have no exact single, so products with them are rounded, and a different order
    // or number of roundings can show in the last bit.
    const std::pair<u32, f32> attrs[] = {{0x04, 6.0f},  {0x08, 2.0f},   {0x0C, 0.6f},  {0x10, 3.25f},
                                         {0x14, 0.35f}, {0x1C, 4.75f},  {0x24, 11.0f}, {0x28, 13.0f},
                                         {0x2C, 17.0f}, {0x30, 19.0f}};
    for (const auto& [offset, value] : attrs) put(c, kAttrs + offset, value);
    rt::write32(c, kCommonData + 0x30, 77);
    rt::write8(c, kCommonData + 0x48, 0xA6);
    // r28 to r31 must survive a call. They start with values of their own, 0x1C003 in r28 for
    // example, so that one not restored can be noticed.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 3;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(u32 fn, const std::string& what) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, fmt::format("{} at {:#x}", what, fn), fn, {kGObj});
  }
  // The item as a case starts it.
  void item(u32 state, u32 airborne, u32 vx, u8 flags) {
    rt::Cpu& c = cpu();
    rt::write32(c, kItem + 0x24, state);
    rt::write32(c, kItem + 0xC0, airborne);
    rt::write32(c, kItem + 0x40, vx);
    put(c, kItem + 0x44, -4.0f);
    put(c, kItem + 0x48, 0.5f);
    rt::write8(c, kItem + 0xDEC, flags);
    rt::write32(c, kItem + 0xDE8, 1);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(SlidingShellSpeeds, LandingSlidesOnFromTheThresholdAndStopsBelowIt) {
  struct Case {
    const char* what;
    u32 vx;
  };
  const Case cases[] = {{"at the threshold", bits(2.0f)},       {"backwards at it", bits(-2.0f)},
                        {"just below", bits(1.9999999f)},       {"backwards just below", bits(-1.9999999f)},
                        {"-0.0", kNegZero},                     {"NaN slides on", kNaN},
                        {"negative NaN", kNegNaN},              {"infinite", kNegInf},
                        {"far above the largest", bits(40.0f)}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // 0x80000000 is non-zero, yet its low bits are clear and it is negative as a signed word. A
    // test of the low bits or for a positive answer would take the wrong branch.
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      rt::write32(cpu(), kAnswers, answer);
      item(4, 0, k.vx, 0x10);
      check(kLanding, k.what);
    }
  });
}

TEST_F(SlidingShellSpeeds, DamagePushAndTouchByStateDamageAndSide) {
  struct Case {
    const char* what;
    u32 state, airborne;
    i32 damage;
    f32 side;
    u32 vx;
  };
  // 1.0000001 is the single just above 1. There a fused add, which rounds once, can end a bit away
  // from a product that is rounded first and then added. Damage 16777217 is one more than a single
  // can hold and becomes 16777216. The airborne value 2 tells a comparison with 1 from a test for
  // non-zero.
  const Case cases[] = {
      {"resting", 0, 0, 13, -1.0f, bits(1.0000001f)},
      {"falling in the air", 1, 1, 7, 1.0f, bits(-0.5f)},
      {"thrown, not quite in the air", 3, 2, 22, 0.5f, 0},
      {"dropped", 4, 0, 1, -0.25f, bits(3.0f)},
      {"under the core's slide", 9, 1, 40, 1.0f, bits(1.0f)},
      {"fast slide, fused add", 5, 0, 13, -1.0f, bits(1.0000001f)},
      {"slow slide", 6, 0, 3, 1.0f, bits(-2.5f)},
      {"slow slide, rounded once", 6, 0, 3, -0.7f, bits(1.0000001f)},
      {"fast slide, rounded once backwards", 5, 0, 11, 0.3f, bits(-0.3f)},
      {"fast air slide", 7, 1, 16777217, 1.0f, bits(-1.0f)},
      {"slow air slide, NaN speed", 8, 1, 5, -1.0f, kNaN},
      {"held", 2, 0, 99, 1.0f, bits(0.75f)},
      {"outside the states", 10, 0, 5, 1.0f, bits(0.75f)},
      {"negative state", 0xFFFFFFFF, 1, 5, 1.0f, bits(0.75f)},
      {"negative damage", 0, 0, -40, 1.0f, 0},
      {"the most negative damage", 6, 0, std::numeric_limits<i32>::min(), -1.0f, bits(2.0f)},
      {"no damage, NaN side", 5, 0, 0, std::bit_cast<f32>(kNegNaN), bits(1.0f)},
      {"-0.0 side", 0, 0, 9, -0.0f, bits(1.0f)},
      {"infinite side", 6, 0, 9, -std::numeric_limits<f32>::infinity(), bits(1.0f)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The fraction and the draw are for a touch that ends in a knock-up; the push needs neither.
    rt::write32(cpu(), kAnswers + 4, bits(0.3f));
    rt::write32(cpu(), kAnswers + 8, 4);
    for (const u32 fn : {kPush, kTouchReaction}) {
      item(k.state, k.airborne, k.vx, 0x81);
      rt::write32(cpu(), kItem + 0xCA0, u32(k.damage));
      // The push and the touch read their side from different words, so both get the same value
      // and one set-up serves the two routines.
      put(cpu(), kItem + 0xCCC, k.side);
      put(cpu(), kItem + 0xCD0, k.side);
      check(fn, k.what);
    }
  });
}

TEST_F(SlidingShellSpeeds, KnockUpReversesARandomShare) {
  struct Case {
    const char* what;
    u32 vx;
    f32 r;
    u8 flags;
    u32 drawn;
  };
  const f32 below_one = std::bit_cast<f32>(0x3F7FFFFFu);
  // Infinity times a fraction of 0 gives NaN, and 0x00000003 is a denormal, where few bits are
  // left to round to. The draw matters where 0x80 is set beforehand; the 9 of the no-share case
  // must not reach the landing mode.
  const Case cases[] = {
      {"first knock-up", bits(5.5f), 0.7f, 0x00, 3},
      {"later one", bits(-5.5f), 0.7f, 0x80, 3},
      {"drawn 0", bits(1.0000001f), below_one, 0xC0, 0},
      {"no share", bits(3.0f), 0.0f, 0x20, 9},
      {"-0.0 speed", kNegZero, 0.5f, 0x10, 1},
      {"NaN speed", kNegNaN, 0.5f, 0x80, 2},
      {"infinite speed", kInf, 0.25f, 0x00, 2},
      {"infinite speed, no share", kNegInf, 0.0f, 0x00, 2},
      {"huge speed", bits(3.0e38f), below_one, 0x00, 2},
      {"tiny speed", 0x00000003, 0.5f, 0x80, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kAnswers + 4, bits(k.r));
    rt::write32(cpu(), kAnswers + 8, k.drawn);
    // The shield hit chooses by state: a bounce in 3 and 4, a knock-up in 5 to 8, and nothing in
    // 0, 9 and 0xFFFFFFFF, which lies outside the range whether read as signed or unsigned.
    for (const u32 state : {0u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 0xFFFFFFFFu}) {
      for (const u32 fn : {kClanked, kHitShield}) {
        item(state, 0, k.vx, k.flags);
        check(fn, fmt::format("{} in state {}", k.what, state));
      }
    }
    // A touch during a slide reaches the knock-up by another route, tried here in the first and
    // the last slide state.
    for (const u32 state : {5u, 8u}) {
      item(state, 1, k.vx, k.flags);
      check(kTouchReaction, fmt::format("{} touched in state {}", k.what, state));
    }
  });
}

TEST_F(SlidingShellSpeeds, SlideStartsClampTheSpeedAndPickTheState) {
  struct Case {
    const char* what;
    u32 vx;
    u32 countdown;
  };
  // The countdown is an unsigned word turned into a single: 16777217 becomes 16777216, and
  // 0xFFFFFFFF becomes 4294967296, where a signed conversion would give -1. The speeds lie at and
  // around the limits 6 and 2, with 6.0000005 being the next single above 6.
  const Case cases[] = {
      {"at the largest speed", bits(6.0f), 77},
      {"above it", bits(6.0000005f), 16777217},
      {"above it backwards", bits(-9.0f), 0xFFFFFFFF},
      {"at the fast threshold", bits(-2.0f), 0x80000000},
      {"just below it", bits(1.9999999f), 0},
      {"still", 0, 1},
      {"-0.0", kNegZero, 3000000001u},
      {"NaN: no clamp, fast", kNaN, 77},
      {"negative NaN", kNegNaN, 77},
      {"infinite", kInf, 77},
      {"infinite backwards", kNegInf, 77},
      {"denormal", 0x80000001, 77},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kCommonData + 0x30, k.countdown);
    for (const u32 fn : {kFloorSlide, kAirSlide}) {
      item(5, 0, k.vx, 0xFF);
      // This word and the next hold values that the slide start has to replace, so a store left
      // out on one side shows as a difference.
      rt::write32(cpu(), kItem + 0xD5C, 0xFFFFFFFF);
      rt::write32(cpu(), kItem + 0xD30, 0);
      check(fn, k.what);
    }
  });
}

}  // namespace
}  // namespace item_sliding_shell_speeds_lockstep_test
}  // namespace korv::game::item_sliding_shell_speeds_lockstep_test
