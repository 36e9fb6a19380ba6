// Elbrin's side special in lockstep against guest code written from its
// steps: the entries' division and once-per-airtime boost, the swing ends,
// the follow-up window with its early-press lockout, the early and late
// swings' physics, the collision answers, the ground/air switches at the
// frame read after the situation change (the later stages' state mappings,
// their constants from the small data and the id register passed on for a
// state outside the mapping), the advances' variants by the stick against
// the threshold, and the state-change callback; floating-point cases in both
// modes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_elbrin_side_lockstep();

namespace korv::game::ft_elbrin_side_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged_with_sp;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kEnter = 0x8013741C, kAirEnter = 0x801374A0, kS1Anim = 0x80137558, kS1Iasa = 0x801375B8;
constexpr u32 kS1Phys = 0x80137618, kS1Coll = 0x8013767C, kS1ToAir = 0x801376E8, kS1ToGround = 0x80137748;
constexpr u32 kS2Anim = 0x801377B0, kS2Iasa = 0x80137810, kS2Phys = 0x80137870, kS2Coll = 0x801378D4;
constexpr u32 kS2ToAir = 0x80137940, kS2ToGround = 0x801379D0, kNewAttack = 0x80137A68, kToS2 = 0x80137A9C;
constexpr u32 kS3Anim = 0x80137B34, kS3Iasa = 0x80137B94, kS3Phys = 0x80137BF4, kS3Coll = 0x80137C50;
constexpr u32 kS3ToAir = 0x80137CBC, kS3ToGround = 0x80137D60, kToS3 = 0x80137E0C, kS4Anim = 0x80137ECC;
constexpr u32 kS4Iasa = 0x80137F2C, kS4Phys = 0x80137F30, kS4Coll = 0x80137F8C, kS4ToAir = 0x80137FF8;
constexpr u32 kS4ToGround = 0x8013809C, kToS4 = 0x80138148;
constexpr u32 kCommonData = 0x80A50000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kTiny = std::numeric_limits<f32>::denorm_min();
// Has to differ from the 17.5 the constructor puts at +0x894: a switch that reads the frame too
// early hands on 17.5 instead of 33.25.
constexpr f32 kMovedFrame = 33.25f;

// The unit's own callees, as stand-ins when a caller is checked alone.
template <u32 Addr>
void own(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, Addr, 1, 0);
}

// The situation changes: they move the animation frame and, when answer
// slot 3 is not 0, the state id, so that reading either too early shows.
template <u32 Addr>
void situation(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, Addr, 1, 0);
  rt::write32(c, kFighter + 0x894, bits(kMovedFrame));
  if (const u32 state = fighter_kind_lockstep::slot(c, 3)) rt::write32(c, kFighter + 0x10, state);
}

// ported runs the unit's own switches and advances for real; stand_ins replaces them with own,
// which logs the call and leaves the fighter as the caller left it.
enum class Callees { ported, stand_ins };

struct Side : fighter_kind_lockstep::KindBench {
  explicit Side(Callees callees = Callees::ported)
      : KindBench(guest_code_ft_elbrin_side_lockstep(), {"vantor/ft/kinds/ftElbrin/ftelbrinspecials"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged_with_sp<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged_with_sp<0x8006EBA4, 1, 0>, none);
    // The callees that return a value in r3 take it from an answer slot, the last template number:
    // slot 0 is the frames-left answer, slot 1 the landing test asked in the air, slot 2 the
    // ground test asked on the ground.
    port(0x8006F238, logged_with_sp<0x8006F238, 1, 0, 0>, r3);
    port(0x8008A2BC, logged_with_sp<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged_with_sp<0x800CC730, 1, 0>, none);
    port(0x80084F3C, logged_with_sp<0x80084F3C, 1, 0>, none);
    port(0x80084FA8, logged_with_sp<0x80084FA8, 1, 0>, none);
    port(0x80085204, logged_with_sp<0x80085204, 1, 0>, none);
    port(0x80081D0C, logged_with_sp<0x80081D0C, 1, 0, 1>, r3);
    port(0x800827A0, logged_with_sp<0x800827A0, 1, 0, 2>, r3);
    port(0x8007D5D4, situation<0x8007D5D4>, none);
    port(0x8007D7FC, situation<0x8007D7FC>, none);
    port(0x8007D494, logged_with_sp<0x8007D494, 1, 2>, none);
    port(0x8007CE94, logged_with_sp<0x8007CE94, 1, 1>, none);
    port(0x80089824, logged_with_sp<0x80089824, 1, 0>, none);
    port(0x800892A0, logged_with_sp<0x800892A0, 1, 0>, none);
    if (callees == Callees::stand_ins) {
      for (const auto& [addr, fn] : {std::pair<u32, rt::HostFn>{kS1ToAir, own<kS1ToAir>},
                                     {kS1ToGround, own<kS1ToGround>},
                                     {kS2ToAir, own<kS2ToAir>},
                                     {kS2ToGround, own<kS2ToGround>},
                                     {kS3ToAir, own<kS3ToAir>},
                                     {kS3ToGround, own<kS3ToGround>},
                                     {kS4ToAir, own<kS4ToAir>},
                                     {kS4ToGround, own<kS4ToGround>},
                                     {kToS2, own<kToS2>},
                                     {kToS3, own<kToS3>},
                                     {kToS4, own<kToS4>}}) {
        port(addr, fn, none);
      }
    }
    constant(-0x7000, 0.0f);
    constant(-0x6FFC, 1.0f);
    // The later stages' switches load their speed from -24228 and their blend from -24232. One
    // test replaces both values to tell a load from a literal 1 or 0.
    constant(-24228, 1.0f);
    constant(-24232, 0.0f);
    // The advances reach the stick threshold through this pointer, so both the pointer and the
    // float at +0x21C have to be in place.
    put_word(0x804D6554, kCommonData);
    put(kCommonData + 0x21C, 0.6875f);
    field(0x80, 7.5f);
    field(0x84, -3.25f);
    field(0x624, 0.1f);
    field(0x894, 17.5f);
    word(0x10, 351);
    word(0x21EC, 0x11111111);
    word(0x2200, 0x22222222);
    word(0x2204, 0x33333333);
    word(0x2340, 0x44444444);
    // Every attribute gets its own value, so a read at a wrong offset gives a different result:
    // +0x18 holds 9.3 and +0x1C holds 10.8.
    for (u32 i = 0; i < 0x98; i += 4) attr(i, 0.375f * f32(i) + 0.3f);
    attr(0x14, 2.75f);
  }
};

TEST(ElbrinSideLockstep, EntriesDivideAndBoostOncePerAirtime) {
  struct Case {
    std::string what;
    u32 airborne, used;
    f32 vx, divisor, boost;
  };
  // 0x80000000 is negative as a signed word and 0x100 has a zero low byte, so a flag test by sign
  // or by byte differs from a test of the whole word. The divisions cover 7.5 / 0 (infinity), 0 /
  // -0 (NaN) and the smallest subnormal over 3.0e38, which underflows to zero.
  const Case cases[] = {
      {"grounded, first", 0, 0, 7.5f, 2.75f, 4.25f},
      {"airborne, first", 1, 0, -7.5f, 3.0f, -1.5f},
      {"airborne, boost used", 1, 1, 7.5f, 0.1f, 4.25f},
      {"high airborne bit, flag high bit", 0x80000000u, 0x80000000u, 1.0f, 3.0f, 4.25f},
      {"zero divisor", 1, 0, 7.5f, 0.0f, 4.25f},
      {"zero over zero", 1, 0, 0.0f, -0.0f, kNaN},
      {"tiny over huge", 1, 0, kTiny, 3.0e38f, kInf},
      {"NaN velocity", 0x100, 2, kNaN, 2.0f, 4.25f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    for (const u32 fn : {kEnter, kAirEnter}) {
      Side b;
      b.word(0xE0, c.airborne);
      b.word(0x222C, c.used);
      b.field(0x80, c.vx);
      b.attr(0x14, c.divisor);
      b.attr(0x1C, c.boost);
      b.check(fn == kEnter ? "ground entry" : "air entry", fn);
    }
  });
}

TEST(ElbrinSideLockstep, SwingEndsOverTheAnimationAndSituation) {
  for (const u32 fn : {kS1Anim, kS2Anim, kS3Anim, kS4Anim}) {
    // A zero answer for the frames left ends the swing, in idle on the ground and in a fall in the
    // air; the nonzero answers include a high bit alone.
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      for (const u32 airborne : {0u, 1u, 0x100u}) {
        Side b;
        b.answer(0, left);
        b.word(0xE0, airborne);
        b.check(fmt::format("anim {:08X} left {:X} airborne {:X}", fn, left, airborne), fn);
      }
    }
  }
}

TEST(ElbrinSideLockstep, WindowAndLockoutOverTheButtons) {
  for (const u32 fn : {kS1Iasa, kS2Iasa, kS3Iasa}) {
    for (const u32 window : {0u, 1u, 0x80000000u}) {
      for (const u32 lockout : {0u, 1u, 0x100u}) {
        // Bits 0x100 and 0x200 are the buttons that count. 0xFFFFFCFF sets every bit but these
        // two, and 0x80000200 adds an unrelated high bit to one of them.
        for (const u32 pressed : {0u, 0x100u, 0x200u, 0x300u, 0xFFFFFCFFu, 0x80000200u, 0x400u}) {
          Side b(Callees::stand_ins);
          b.word(0x2200, window);
          b.word(0x2204, lockout);
          b.word(0x668, pressed);
          b.check(fmt::format("iasa {:08X} window {:X} lockout {:X} pressed {:X}", fn, window, lockout, pressed), fn);
        }
      }
    }
  }
  Side b;
  b.cpu().regs.gpr[1] -= 0x40;
  b.check("last stage", kS4Iasa);
}

TEST(ElbrinSideLockstep, FollowUpsRunTheirPortedAdvances) {
  for (const u32 fn : {kS1Iasa, kS2Iasa, kS3Iasa}) {
    // Against the default threshold of 0.6875 these are up, middle and down. Stage 2 has no down
    // variant, so from kS1Iasa the last two lead to the same state.
    for (const f32 y : {0.9f, 0.0f, -0.9f}) {
      for (const u32 airborne : {0u, 1u}) {
        Side b;
        b.word(0x2200, 1);
        b.word(0x2204, 0);
        b.word(0x668, 0x200);
        b.field(0x624, y);
        b.word(0xE0, airborne);
        b.check(fmt::format("iasa {:08X} stick {} airborne {}", fn, y, airborne), fn);
      }
    }
  }
}

TEST(ElbrinSideLockstep, PhysicsOfEarlyAndLateSwings) {
  struct Case {
    std::string what;
    u32 airborne;
  };
  const Case cases[] = {{"grounded", 0}, {"airborne", 1}, {"airborne high bit", 0x80000000u}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    for (const u32 fn : {kS1Phys, kS2Phys, kS3Phys, kS4Phys}) {
      Side b;
      b.word(0xE0, c.airborne);
      // The airborne early swings pass +0x20 and +0x24 to the fall routine and +0x18 to the
      // slowdown. A negative number, a subnormal and a NaN have to arrive there just as the guest
      // passes them.
      b.attr(0x18, -0.0625f);
      b.attr(0x20, kTiny);
      b.attr(0x24, kNaN);
      b.check(fmt::format("phys {:08X}", fn), fn);
    }
  });
}

TEST(ElbrinSideLockstep, CollisionsOverTheAnswers) {
  for (const u32 fn : {kS1Coll, kS2Coll, kS3Coll, kS4Coll}) {
    for (const u32 airborne : {0u, 1u, 0x80000000u}) {
      for (const u32 answer : {0u, 1u, 0x80000000u}) {
        Side b(Callees::stand_ins);
        b.word(0xE0, airborne);
        // Slot 1 is asked in the air and slot 2 on the ground. Both get the same answer, but it
        // works in opposite ways: nonzero lands an airborne fighter, zero sends a grounded one
        // into the air.
        b.answer(1, answer);
        b.answer(2, answer);
        b.check(fmt::format("coll {:08X} airborne {:X} answer {:X}", fn, airborne, answer), fn);
      }
    }
  }
}

TEST(ElbrinSideLockstep, CollisionsRunTheirPortedSwitches) {
  // Each row starts in a state that fits its situation, and the answers below make it switch: an
  // airborne row lands and a grounded one leaves the ground. For example, kS2Coll in 360 goes to
  // 351.
  for (const auto& [fn, state, airborne] : {std::tuple{kS1Coll, 358u, 1u},
                                            {kS1Coll, 349u, 0u},
                                            {kS2Coll, 360u, 1u},
                                            {kS2Coll, 350u, 0u},
                                            {kS3Coll, 363u, 1u},
                                            {kS3Coll, 353u, 0u},
                                            {kS4Coll, 364u, 1u},
                                            {kS4Coll, 356u, 0u}}) {
    Side b;
    b.word(0xE0, airborne);
    b.word(0x10, state);
    b.word(0x222C, 1);
    b.answer(1, 1);
    b.answer(2, 0);
    b.check(fmt::format("coll {:08X} in {}", fn, state), fn);
  }
}

struct SwitchCase {
  std::string what;
  u32 fn;
  u32 before, after;  // the state id before and after the situation change (0: unchanged)
};

TEST(ElbrinSideLockstep, SwitchesMapTheStateReadAfterTheSituationChange) {
  std::vector<SwitchCase> cases = {{"stage 1 to air", kS1ToAir, 349, 0}, {"stage 1 to ground", kS1ToGround, 358, 0}};
  const struct {
    std::string name;
    // first is the stage's lowest ground id and n its number of variants; the air ids start at
    // first + 9. Stage 2 thus has 350 to 351 and 359 to 360, stage 3 has 352 to 354 and 361 to
    // 363, and stage 4 has 355 to 357 and 364 to 366.
    u32 to_air, to_ground, first, n;
  } stages[] = {{"stage 2", kS2ToAir, kS2ToGround, 350, 2},
                {"stage 3", kS3ToAir, kS3ToGround, 352, 3},
                {"stage 4", kS4ToAir, kS4ToGround, 355, 3}};
  for (const auto& s : stages) {
    for (u32 k = 0; k < s.n; ++k) {
      cases.push_back({fmt::format("{} to air from {}", s.name, s.first + k), s.to_air, s.first + k, 0});
      cases.push_back({fmt::format("{} to ground from {}", s.name, s.first + 9 + k), s.to_ground, s.first + 9 + k, 0});
      // The state id as the situation change leaves it decides.
      cases.push_back({fmt::format("{} to air, changed to {}", s.name, s.first + k), s.to_air, 349, s.first + k});
    }
  }
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SwitchCase& c) {
    Side b;
    b.word(0x10, c.before);
    b.answer(3, c.after);
    b.word(0x222C, 0x80000001u);
    b.check(c.what, c.fn);
  });
}

TEST(ElbrinSideLockstep, LaterSwitchesTakeTheirSpeedAndBlendFromTheSmallData) {
  for (const u32 fn : {kS2ToAir, kS2ToGround, kS3ToAir, kS3ToGround, kS4ToAir, kS4ToGround}) {
    Side b;
    b.constant(-24228, 1.375f);
    b.constant(-24232, -0.625f);
    b.word(0x10, fn == kS2ToAir      ? 351u
                 : fn == kS2ToGround ? 360u
                 : fn == kS3ToAir    ? 354u
                 : fn == kS3ToGround ? 361u
                 : fn == kS4ToAir    ? 355u
                                     : 366u);
    b.check(fmt::format("switch {:08X}", fn), fn);
  }
}

TEST(ElbrinSideLockstep, LaterSwitchesPassTheIdRegisterOnOutsideTheirMapping) {
  for (const u32 fn : {kS2ToAir, kS2ToGround, kS3ToAir, kS3ToGround, kS4ToAir, kS4ToGround}) {
    // 349 and 358 belong to stage 1. The low half of 0x80000160 is 352, a stage 3 id, so a
    // comparison that drops the high bits would match it.
    for (const u32 state : {349u, 0u, 358u, 0x80000160u}) {
      Side b;
      b.word(0x10, state);
      // The mapping puts the new id in r30. When no state matches, r30 still holds what the caller
      // left there and that value goes on to the state change, where this seed is easy to
      // recognise.
      b.cpu().regs.gpr[30] = 0x8765;
      b.check(fmt::format("switch {:08X} in {:X}", fn, state), fn);
    }
  }
}

TEST(ElbrinSideLockstep, AdvancesPickTheVariantByTheStick) {
  struct Case {
    std::string what;
    f32 y, threshold;
  };
  // The comparisons are strict, so a stick equal to the threshold stays in the middle; 0.68750006
  // is the next float above 0.6875. A NaN fails both comparisons. With a threshold of -0.5, a
  // stick of 0 lies above it and also below its negation 0.5, so the order of the two tests
  // decides.
  const Case cases[] = {
      {"up", 0.9f, 0.6875f},
      {"at the threshold", 0.6875f, 0.6875f},
      {"just above", 0.68750006f, 0.6875f},
      {"middle", 0.1f, 0.6875f},
      {"at minus the threshold", -0.6875f, 0.6875f},
      {"just below minus the threshold", -0.68750006f, 0.6875f},
      {"down", -1.0f, 0.6875f},
      {"NaN stick", kNaN, 0.6875f},
      {"NaN threshold", -1.0f, kNaN},
      {"zero threshold, minus zero stick", -0.0f, 0.0f},
      {"negative threshold, middle", 0.0f, -0.5f},
      {"infinite down", -kInf, 0.6875f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    for (const u32 fn : {kToS2, kToS3, kToS4}) {
      for (const u32 airborne : {0u, 1u, 0x80000000u}) {
        Side b;
        b.field(0x624, c.y);
        b.put(kCommonData + 0x21C, c.threshold);
        b.word(0xE0, airborne);
        b.check(fmt::format("advance {:08X} airborne {:X}", fn, airborne), fn);
      }
    }
  });
}

TEST(ElbrinSideLockstep, StateChangeCallbackRefreshesTheAttack) {
  Side b;
  // The advances store this routine's address at +0x21EC. It makes two calls, the attack record
  // first and then the attack instance.
  b.check("state-change callback", kNewAttack);
}

}  // namespace
}  // namespace korv::game::ft_elbrin_side_lockstep_test
