// Zorvik's up special leg set-ups and redirect decision in lockstep against
// guest code written from their steps: the stick magnitude through the
// inline root (clamped or not), the thresholds at their edges and with
// NaNs, the floor test and the pass-through platform, the facing turns
// around the vertical, the first leg's single and the second leg's double
// state change with its speed factor, and the redirect's angle against the
// converted minimum; floating-point cases in both modes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Compares the two leg set-ups and the redirect decision with the guest code returned here. A Legs
// bench supplies default constants, attributes and a stored direction; the tests then lay a shared
// table of stick positions over the leg number, the facing, the floor answers or the minimum
// angle. The ground set-up can pass control to the air set-up, so it is checked both with that
// call merely logged and with the real port behind it. Slot 8 replaces the angle between two
// vectors, which lets a test place that angle exactly on a threshold.
const korv::testing::GuestCode& guest_code_ft_zorvik_up_legs_lockstep();

namespace korv::game::ft_zorvik_up_legs_lockstep_test {
namespace {

using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kGroundLeg = 0x80126C0C, kAirLeg = 0x80126E1C, kRedirect = 0x80127064;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The angle between the two vectors, from answer slot 8; both vectors logged.
void angle(rt::Cpu& c) {
  // Each log call records one vector, so the arguments in registers 3 and 4 need a call apiece.
  testing::log_guest_registers(c, kLog, 0x8000D790, 2, 0, 3);
  testing::log_guest_registers(c, kLog, 0x8000D790, 0, 0, 4);
  const f64 v = fighter_kind_lockstep::from_bits(slot(c, 8));
  c.regs.fpr[1] = {v, v};
}

// Records that the air set-up was called, and with which argument, without running it, so its
// effects cannot hide a difference in the ground set-up.
void air_stand_in(rt::Cpu& c) { testing::log_guest_registers(c, kLog, kAirLeg, 1, 0); }

enum class Callees { ported, stand_ins };

// Unlike a bench that replaces its unit's callees by default, this one runs the real air set-up
// unless told otherwise. The air test needs that, since it checks kAirLeg itself.
struct Legs : fighter_kind_lockstep::KindBench {
  explicit Legs(Callees callees = Callees::ported)
      : KindBench(guest_code_ft_zorvik_up_legs_lockstep(), {"vantor/ft/kinds/ftZorvik/ftzorvikspecialhi"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8000D790, angle, none);
    port(0x8009A134, logged<0x8009A134, 1, 0, 5>, r3);
    port(0x8007D9FC, logged<0x8007D9FC, 1, 0>, none);
    port(0x8007D60C, logged<0x8007D60C, 1, 0>, none);
    port(0x8007DA24, logged<0x8007DA24, 1, 0>, none);
    port(0x80022C30, logged<0x80022C30, 0, 2, -1, 9>, none);
    port(0x80326240, logged<0x80326240, 0, 1, -1, 10>, none);
    port(0x803263D4, logged<0x803263D4, 0, 1, -1, 11>, none);
    port(0x8006F190, logged<0x8006F190, 1, 1>, none);
    if (callees == Callees::stand_ins) port(kAirLeg, air_stand_in, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    // The threshold constants are written as bit patterns, not decimals, so their last bit is
    // fixed and comparisons at the edge are exact.
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF8, 0x3F7FBE77);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF4, 0x3A83126F);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF0, 0x3FC90FDB);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FEC, 0x3C8EFA35);
    constant(-0x5FE8, 12.0f);
    constant(-0x5FE4, 13.0f);
    // 0.5 and 3.0 are passed as doubles, unlike the f-suffixed constants above, and take eight
    // bytes each: -0x5FE0, then -0x5FD8, then -0x5FD0. Adding an f suffix would change the type
    // that is stored.
    constant(-0x5FE0, 0.5);
    constant(-0x5FD8, 3.0);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FD0, 0x43300000);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FCC, 0x80000000);
    // An integer attribute with its top bit set, so a narrowed copy or a lost sign would show.
    put_word(fighter_kind_lockstep::kAttrs + 0x60, 0x80000011);
    attr(0x8C, 0.3f);
    attr(0x90, 2.75f);
    attr(0x94, 0.6f);
    attr(0x98, 0.85f);
    put_word(fighter_kind_lockstep::kAttrs + 0xA8, 40);
    // Four different bytes, so a copy of the wrong width or from the wrong offset gives a visibly
    // different value.
    word(0x168, 0x12345681);
    field(0x2C, -1.0f);
    field(0x80, 3.0f);
    field(0x84, -2.0f);
    field(0xEC, 1.25f);
    field(0x844, 0.0f);
    field(0x848, 1.0f);
    // The stored direction has length one: 0.6 squared plus 0.8 squared is 0.36 + 0.64 = 1.
    field(0x2350, 0.6f);
    field(0x2354, 0.8f);
    word(0x2348, 0);
    float_answer(8, 2.0f);
    float_answer(9, 0.785398185253143310546875f);
    // The replies in slots 10 and 11 have the same size and opposite signs, so calling 0x80326240
    // and 0x803263D4 in the wrong roles flips a sign.
    float_answer(10, 0.70710677f);
    float_answer(11, -0.70710677f);
  }
};

struct Stick {
  std::string what;
  f32 x, y;
};

// The rows aim at edges. 0.3 equals attribute 0x8C and 0.29999998 is the next float below it;
// (0.8, 0.8) has length about 1.13 and so reaches the clamp; the squares of 1e-20 are near 1e-40,
// below the smallest normal float.
const std::vector<Stick> kSticks = {
    {"rest", 0.0f, 0.0f},
    {"full right", 1.0f, 0.0f},
    {"full diagonal", 0.8f, 0.8f},
    {"left", -0.5f, 0.2f},
    {"threshold", 0.3f, 0.0f},
    {"just below", 0.29999998f, 0.0f},
    {"near vertical", 0.001f, 0.9f},
    {"just past vertical", -0.0011f, -0.9f},
    {"at 0.999", 0.999f, 0.0f},
    {"NaN", kNaN, 0.5f},
    {"tiny", 1e-20f, -1e-20f},
};

TEST(ZorvikUpLegsLockstep, GroundLegOverSticksFloorsAndLegs) {
  both_fp_modes::for_cases_in_both_fp_modes(kSticks, [](const Stick& c) {
    // The middle angle has the same bits as the constant at -0x5FF8 + 8, so the floor test is met
    // below, exactly at and above its limit, and once with NaN.
    for (const f32 floor_angle : {2.0f, 1.57079637050628662109375f, 1.0f, kNaN}) {
      for (const u32 platform : {0u, 1u}) {
        for (const u32 second : {0u, 1u}) {
          for (const Callees callees : {Callees::stand_ins, Callees::ported}) {
            Legs b(callees);
            b.field(0x620, c.x);
            b.field(0x624, c.y);
            b.float_answer(8, floor_angle);
            b.answer(5, platform);
            b.word(0x2348, second);
            b.check(fmt::format("floor {} platform {} second {} {}", floor_angle, platform, second,
                                callees == Callees::ported ? "ported" : "stand-in"),
                    kGroundLeg);
          }
        }
      }
    }
  });
}

TEST(ZorvikUpLegsLockstep, AirLegOverSticksAndLegs) {
  both_fp_modes::for_cases_in_both_fp_modes(kSticks, [](const Stick& c) {
    for (const f32 facing : {1.0f, -1.0f}) {
      for (const u32 second : {0u, 1u}) {
        Legs b;
        b.field(0x620, c.x);
        b.field(0x624, c.y);
        // Replaces the bench's default facing of -1.0, so both a kept and a turned facing occur
        // for sticks on either side.
        b.field(0x2C, facing);
        b.word(0x2348, second);
        b.check(fmt::format("facing {} second {}", facing, second), kAirLeg);
      }
    }
  });
}

TEST(ZorvikUpLegsLockstep, RedirectDecision) {
  both_fp_modes::for_cases_in_both_fp_modes(kSticks, [](const Stick& c) {
    for (const u32 second : {0u, 1u, 0x80000000u}) {
      // The minimum is a signed integer in degrees: 0xFFFFFFD8 is -40, and 0x7FFFFFFF is the
      // largest value the conversion to float can meet.
      for (const u32 degrees : {40u, 0u, 0xFFFFFFD8u, 0x7FFFFFFFu}) {
        // 40 degrees is about 0.6981317 radians, and 0.69813174 is the next float up, so these two
        // angles test on which side equality falls.
        for (const f32 between : {0.6981317f, 0.69813174f, 3.0f, kNaN}) {
          Legs b;
          b.field(0x620, c.x);
          b.field(0x624, c.y);
          b.word(0x2348, second);
          b.put_word(fighter_kind_lockstep::kAttrs + 0xA8, degrees);
          b.float_answer(8, between);
          b.check(fmt::format("second {:X} degrees {:X} angle {}", second, degrees, between), kRedirect);
        }
      }
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_zorvik_up_legs_lockstep_test
