// Elbrin's up special in lockstep against guest code written from its
// steps: the entries, the end into the special fall, the steering window
// (the angle from the stick past the dead zone, its sign, the magnitude
// test against the stored angle) and the turn flag, the ground and aerial
// physics of the start-up, rise and fall (two sites of the fall step in the
// aerial version), the facing rule and the fall flag, the landing callback
// and the collision that arms the landing; floating-point cases in both
// modes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_elbrin_up_lockstep();

namespace korv::game::ft_elbrin_up_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged_with_sp;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kEnter = 0x80138208, kAirEnter = 0x8013826C, kAnim = 0x801382E8, kAirAnim = 0x80138348;
constexpr u32 kIasa = 0x801383A8, kAirIasa = 0x801384F0, kPhys = 0x80138638, kAirPhys = 0x8013873C;
constexpr u32 kLanding = 0x80138884, kColl = 0x801388B4, kAirColl = 0x80138940;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The smallest denormal: a floating-point mode that flushes denormals turns it into zero, so a
// sign test on it can go either way.
constexpr f32 kTiny = std::numeric_limits<f32>::denorm_min();

// The facing update turns the fighter to the facing in answer slot 6.
void update_facing(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8007D9FC, 1, 0);
  // The turn flag as the update sees it, for the comparison.
  rt::write32(c, kFighter + 0x3000, rt::read8(c, kFighter + 0x2210));
  // Comes after the copy above and replaces the bench's -1, so code that reads 0x2C after the call
  // works with the facing the case put in slot 6.
  rt::write32(c, kFighter + 0x2C, slot(c, 6));
}

// The motion step leaves the self-velocity of answer slots 8 to 10.
void motion(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x80085154, 1, 0);
  // Slots 8, 9 and 10 land in 0x80, 0x84 and 0x88 and replace what was there. A case that wants
  // its own horizontal velocity after this step has to set slot 8, not field 0x80.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, kFighter + 0x80 + 4 * k, slot(c, 8 + k));
}

struct Up : fighter_kind_lockstep::KindBench {
  Up() : KindBench(guest_code_ft_elbrin_up_lockstep(), {"vantor/ft/kinds/ftElbrin/ftelbrinspecialhi"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged_with_sp<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged_with_sp<0x8006EBA4, 1, 0>, none);
    // The last template number is the answer slot handed back in r3: 0 here, which the animation
    // cases set, and 7 for 0x8007CF58.
    port(0x8006F238, logged_with_sp<0x8006F238, 1, 0, 0>, r3);
    port(0x80096900, logged_with_sp<0x80096900, 4, 2>, none);
    port(0x800D5CB0, logged_with_sp<0x800D5CB0, 2, 1>, none);
    port(0x8007D9FC, update_facing, none);
    port(0x80075AF0, logged_with_sp<0x80075AF0, 2, 1>, none);
    port(0x8007D494, logged_with_sp<0x8007D494, 1, 2>, none);
    port(0x8007D344, logged_with_sp<0x8007D344, 1, 3>, none);
    port(0x8007CF58, logged_with_sp<0x8007CF58, 1, 0, 7>, r3);
    port(0x80085154, motion, none);
    port(0x80084FA8, logged_with_sp<0x80084FA8, 1, 0>, none);
    port(0x800831CC, logged_with_sp<0x800831CC, 3, 0>, none);
    port(0x80083B68, logged_with_sp<0x80083B68, 1, 0>, none);
    port(0x80084104, logged_with_sp<0x80084104, 1, 0>, none);
    constant(-0x7000, 0.0f);
    constant(-0x6FFC, 1.0f);
    constant(-0x6FF8, -1.0f);
    constant(-0x6FF4, 3.1415927f);
    constant(-0x6FF0, 180.0f);
    // This literal is a double where the ones above are singles; an f suffix would change the type
    // handed to constant.
    constant(-0x6FE8, 1.5707963267948966);
    field(0x2C, -1.0f);
    field(0x80, 3.5f);
    field(0x84, -1.25f);
    field(0x88, 0.75f);
    field(0x16C, 0.095f);
    field(0x170, 2.4f);
    field(0x174, 0.06f);
    field(0x17C, 1.1f);
    field(0x6A8, -0.5f);
    field(0x6BC, 0.125f);
    word(0xE0, 1);
    // Non-zero and all different, so a case that leaves one of these words alone still shows a
    // store that clears it or mixes it up with another.
    word(0x2200, 0x11111111);
    word(0x2204, 0x22222222);
    word(0x2208, 0x33333333);
    word(0x2210, 0x44444444);
    // Gives each of the 38 attribute words its own value, 2.07 at 0x10 for example, so a load from
    // a wrong offset yields a different number. The three settings below must follow the loop,
    // which would overwrite them. The cases aim at two of them: 0x30 as the turn threshold and
    // 0x34 as the dead zone.
    for (u32 i = 0; i < 0x98; i += 4) attr(i, 0.125f * f32(i) + 0.07f);
    attr(0x30, 0.55f);
    attr(0x34, 0.2875f);
    attr(0x38, 37.5f);
    float_answer(6, 1.0f);
    float_answer(8, -2.5f);
    float_answer(9, 3.75f);
    float_answer(10, -0.625f);
  }
};

TEST(ElbrinUpLockstep, EntriesAnimsAndTheLandingCallback) {
  const struct {
    std::string what;
    f32 vx, factor;
  } cases[] = {{"plain", 3.5f, 0.8f}, {"negative", -3.5f, 1.25f}, {"NaN", kNaN, 0.5f}, {"tiny", kTiny, 0.5f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const auto& c) {
    for (const u32 fn : {kEnter, kAirEnter, kLanding}) {
      Up b;
      b.field(0x80, c.vx);
      b.attr(0x3C, c.factor);
      b.check(fmt::format("{:08X}", fn), fn);
    }
  });
  for (const u32 fn : {kAnim, kAirAnim}) {
    // 0x80000000 is non-zero but negative as a signed word, so a port that tests for greater than
    // zero parts from one that tests for non-zero.
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      Up b;
      b.answer(0, left);
      b.check(fmt::format("anim {:08X} left {:X}", fn, left), fn);
    }
  }
}

struct SteerCase {
  std::string what;
  f32 stick, angle;
};

// Tries the stick on both sides of the 0.2875 dead zone and exactly on it, where a strict and a
// non-strict compare differ. The stored angles then drive the magnitude test: -0.6 is the larger
// one only if its sign is dropped, and a NaN makes an ordered compare fail.
TEST(ElbrinUpLockstep, SteeringWindowOverTheStickAndTheStoredAngle) {
  const SteerCase cases[] = {
      {"centre", 0.0f, 0.0f},
      {"minus zero", -0.0f, 0.0f},
      {"at the dead zone", 0.2875f, 0.0f},
      {"at minus the dead zone", -0.2875f, 0.0f},
      {"half right", 0.5f, 0.0f},
      {"half left", -0.5f, 0.0f},
      {"full right", 1.0f, 0.0f},
      {"full left", -1.0f, -0.0f},
      {"past full", 1.5f, 0.0f},
      {"weaker than stored", 0.4f, -0.6f},
      {"stronger than stored", -0.9f, 0.01f},
      {"stored NaN", 0.9f, kNaN},
      {"NaN stick", kNaN, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SteerCase& c) {
    for (const u32 fn : {kIasa, kAirIasa}) {
      for (const u32 rise : {0u, 1u}) {
        Up b;
        b.field(0x620, c.stick);
        b.field(0x6BC, c.angle);
        b.word(0x2200, rise);
        // The flag word starts clear, so a turn flag set during the call shows up in the
        // comparison.
        b.word(0x2210, 0);
        b.check(fmt::format("iasa {:08X} rise {}", fn, rise), fn);
      }
    }
  });
}

TEST(ElbrinUpLockstep, SteeringAngleEqualToTheStoredOneIsNotStored) {
  // The angle a stick of 0.75 gives, stored already with either sign.
  Up probe;
  // Takes the angle from the callback's own result, so the test holds no second copy of the
  // formula. The stick has to lie past the dead zone and the stored angle has to be zero, or
  // nothing new would be stored.
  probe.field(0x620, -0.75f);
  probe.field(0x6BC, 0.0f);
  probe.word(0x2200, 0);
  probe.check("probe", kIasa);
  const u32 angle = rt::read32(probe.cpu(), kFighter + 0x6BC);
  // Flipping the top bit negates the angle without rounding, so both stored values have exactly
  // the magnitude that the stick of 0.75 produces, whichever sign the probe gave.
  for (const u32 stored : {angle, angle ^ 0x80000000u}) {
    Up b;
    b.field(0x620, 0.75f);
    b.word(0x6BC, stored);
    b.word(0x2200, 0);
    b.check(fmt::format("stored {:08X}", stored), kIasa);
  }
}

TEST(ElbrinUpLockstep, TurnFlagOverTheStickAndTheThreshold) {
  const struct {
    std::string what;
    f32 stick, facing;
  } cases[] = {{"right past", 0.8f, 1.0f}, {"left past", -0.8f, -1.0f}, {"at the threshold", 0.55f, 1.0f},
               {"below", -0.3f, -1.0f},    {"NaN", kNaN, 1.0f},         {"odd facing", 0.9f, 0.3f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const auto& c) {
    for (const u32 fn : {kIasa, kAirIasa}) {
      // The patterns turn on bit 0x10 of the top byte: alone, with all others, and with the rest
      // of that byte set but not it (0xEF). The low 24 bits show whether a byte store spills over.
      for (const u32 flags : {0x00000000u, 0x10000000u, 0xFFFFFFFFu, 0xEF123456u, 0x10FFFFFFu}) {
        Up b;
        b.field(0x620, c.stick);
        b.float_answer(6, c.facing);
        b.word(0x2210, flags);
        b.word(0x2200, 1);
        b.check(fmt::format("iasa {:08X} flags {:08X}", fn, flags), fn);
      }
    }
  });
}

struct PhysCase {
  std::string what;
  f32 vx, facing, vertical;
};

TEST(ElbrinUpLockstep, PhysicsOfTheStartUpRiseAndFall) {
  const PhysCase cases[] = {
      {"right, facing right", 2.5f, 1.0f, 0.5f},   {"left, facing right", -2.5f, 1.0f, -0.5f},
      {"zero, facing left", 0.0f, -1.0f, 0.0f},    {"minus zero, facing left", -0.0f, -1.0f, -0.0f},
      {"left, facing left", -2.5f, -1.0f, -kTiny}, {"NaN, facing right", kNaN, 1.0f, 0.25f},
      {"right, facing NaN", 2.5f, kNaN, kNaN},     {"right, facing odd", 2.5f, 0.5f, -3.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const PhysCase& c) {
    for (const u32 fn : {kPhys, kAirPhys}) {
      // 2 is neither grounded nor the usual airborne value, so it separates a compare with 1 from
      // a test for non-zero.
      for (const u32 airborne : {0u, 1u, 2u}) {
        for (const u32 rise : {0u, 1u}) {
          for (const u32 fall : {0u, 1u}) {
            Up b;
            b.word(0xE0, airborne);
            b.word(0x2200, rise);
            b.word(0x2208, fall);
            b.float_answer(8, c.vx);
            b.field(0x2C, c.facing);
            b.field(0x6A8, c.vertical);
            b.attr(0x40, 0.96875f);
            b.check(fmt::format("phys {:08X} airborne {} rise {} fall {}", fn, airborne, rise, fall), fn);
          }
        }
      }
    }
  });
}

TEST(ElbrinUpLockstep, CollisionArmsTheLandingOnTheWayDown) {
  for (const u32 fn : {kColl, kAirColl}) {
    // 0x101 has a low byte of 1 without being 1, which exposes a port that reads less than the
    // whole word.
    for (const u32 airborne : {0u, 1u, 0x101u}) {
      for (const u32 rise : {0u, 1u}) {
        // The speeds crowd around zero: both zeros, a denormal just below and a NaN, for which
        // less-than and not-greater-or-equal disagree.
        for (const f32 vy : {-1.0f, 0.0f, -0.0f, kNaN, 1.0f, -kTiny}) {
          for (const u32 landing : {0u, 1u, 0x80000000u}) {
            Up b;
            b.word(0xE0, airborne);
            b.word(0x2200, rise);
            b.field(0x84, vy);
            b.word(0x2204, landing);
            b.check(
                fmt::format("coll {:08X} airborne {:X} rise {} vy {} landing {:X}", fn, airborne, rise, vy, landing),
                fn);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_elbrin_up_lockstep_test
