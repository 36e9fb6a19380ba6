// Vimmel's up special entries and start states in lockstep against guest
// code written from their steps, in both floating-point modes: the entries,
// the air start's Phys and its Coll over the facing's sign (also -0.0) and
// the landing test's whole word, the start states' exchanges, and the two
// decisions over sticks inside, on and beyond the unit circle, at and
// around the magnitude threshold, angles at and around a right angle, a
// floor that can be dropped through, and stick x at and around 0.001; the
// vanish and reappear callbacks over the effect flag; the travel timers,
// the ground travel's collision over contact words, the air travel's over
// landings, drop-through floors, ledges and the three contact groups; and
// the reappear states.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Takes Vimmel's up special through start, travel and reappearance, comparing port and guest code
// entry by entry. Ports in the Up bench log their arguments and return numbered answers, and the
// tests steer branches through those slots and through fighter fields. Integer slots 5, 6, 7 and 9
// decide landing, ledge, drop-through and ground contact, while float slots 20 to 23 feed the
// angle and trigonometric results. Inputs have to be written before check runs the routine.
const korv::testing::GuestCode& guest_code_ft_vimmel_up_lockstep();

namespace korv::game::ft_vimmel_up_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kSda2;
using fighter_kind_lockstep::logged;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kEnter = 0x801130D0, kAirEnter = 0x8011312C, kAirStartPhys = 0x80113234;
constexpr u32 kAirStartColl = 0x801132B4, kToAir = 0x80113324, kToGround = 0x80113390;
constexpr u32 kGroundDecision = 0x80113838, kAirDecision = 0x80113A30;
constexpr u32 kVanishCb = 0x80112ED8, kVanishItem = 0x80112F48, kVanishEffect = 0x80112FA8, kReappearCb = 0x80113038;
constexpr u32 kTravelAnim = 0x801133FC, kAirTravelAnim = 0x80113438, kTravelPhys = 0x8011347C;
constexpr u32 kTravelColl = 0x801134A0, kAirTravelColl = 0x80113540, kTravelToAir = 0x8011374C;
constexpr u32 kTravelToGround = 0x801137C8, kReappearAnim = 0x80113C40, kAirReappearAnim = 0x80113C7C;
constexpr u32 kAirReappearPhys = 0x80113D04, kReappearColl = 0x80113D80, kAirReappearColl = 0x80113DBC;
constexpr u32 kReappearToAir = 0x80113E40, kReappear = 0x80113EAC, kAirReappear = 0x80113F68;
constexpr u32 kParts = 0x80A44000;

void joint_position(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8000B1CC, 3, 0);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, fighter_kind_lockstep::slot(c, 10 + i));
}

struct Up : fighter_kind_lockstep::KindBench {
  Up() : KindBench(guest_code_ft_vimmel_up_lockstep(), {"vantor/ft/kinds/ftVimmel/ftvimmelspecialhi"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007D268, logged<0x8007D268, 1, 0>, none);
    port(0x800822A4, logged<0x800822A4, 2, 0, 5>, r3);
    port(0x80081298, logged<0x80081298, 1, 0, 6>, r3);
    port(0x8007D60C, logged<0x8007D60C, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    // After the argument counts come the answer slots: -1 for no integer answer, then 20 for the
    // float returned in f1. Tests choose this angle with float_answer(20, ...).
    port(0x8000D790, logged<0x8000D790, 2, 0, -1, 20, 4>, f1);
    port(0x8009A134, logged<0x8009A134, 1, 0, 7>, r3);
    port(0x8007D9FC, logged<0x8007D9FC, 1, 0>, none);
    port(0x80022C30, logged<0x80022C30, 0, 2, -1, 21>, f1);
    port(0x80326240, logged<0x80326240, 0, 1, -1, 22>, f1);
    port(0x803263D4, logged<0x803263D4, 0, 1, -1, 23>, f1);
    port(0x8006F190, logged<0x8006F190, 1, 1>, none);
    port(0x8007B62C, logged<0x8007B62C, 2, 0>, none);
    port(0x8007DA24, logged<0x8007DA24, 1, 0>, none);
    port(0x80088148, logged<0x80088148, 4, 0>, none);
    port(0x8000B1CC, joint_position, none);
    port(0x802B1C60, logged<0x802B1C60, 2, 1, 9, -1, 4>, r3);
    port(0x8005FDDC, logged<0x8005FDDC, 3, 0, -1, -1, 5>, r3);
    port(0x8007CB74, logged<0x8007CB74, 1, 0>, none);
    // Shares slot 9 with the item spawn at 0x802B1C60 and the ground test at 0x800827A0, so
    // answer(9, ...) sets the three together.
    port(0x80082708, logged<0x80082708, 1, 0, 9>, r3);
    port(0x800827A0, logged<0x800827A0, 1, 0, 9>, r3);
    port(0x8007D4B8, logged<0x8007D4B8, 1, 0>, none);
    port(0x8007D440, logged<0x8007D440, 1, 1>, none);
    port(0x8007CEF4, logged<0x8007CEF4, 1, 0>, none);
    port(0x800D5CB0, logged<0x800D5CB0, 2, 1>, none);
    port(0x80096900, logged<0x80096900, 4, 2>, none);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    constant(-0x5FD0, 0.01745329238474369f);
    constant(-0x5FCC, 90.0f);
    constant(-0x5FC8, 10.0f);
    put_word(kSda2 - 0x5FC0, 0x43300000);
    put_word(kSda2 - 0x5FC0 + 4, 0x80000000);
    word(0x5E8, kParts);
    put_word(kParts + 0x40, 0x80A45000);
    answer(10, bits(12.5f));
    answer(11, bits(-3.25f));
    answer(12, bits(0.125f));
    answer(9, 0);
    attr(0x3C, 4.0f);
    // A signed number of degrees relative to 90: (90 - 25) x 0.01745329 = 1.134464 radians, the
    // angle that the last two air travel cases sit on.
    put_word(fighter_kind_lockstep::kAttrs + 0x50, u32(-25));
    attr(0x4C, 0.85f);
    attr(0x54, 0.7f);
    attr(0x58, 1.2f);
    attr(0x5C, 17.0f);
    field(0x80, 2.3f);
    field(0x84, -3.7f);
    field(0x88, 0.4f);
    field(0xEC, 5.1f);
    field(0x17C, 1.45f);
    field(0x2350, 9.1f);
    field(0x2354, -8.3f);
    field(0x2358, 6.6f);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 35.0f);
    constant(-0x5FF4, 0.001f);
    constant(-0x5FF0, 0.5);
    constant(-0x5FE8, 3.0);
    constant(-0x5FE0, 3.141592653589793);
    constant(-0x5FD8, 2.0);
    attr(0x2C, 2.65f);
    attr(0x30, 0.13f);
    attr(0x34, 1.9f);
    // Start value of the travel timer, copied to 0x2340; the high bit makes a narrowed copy
    // visible.
    put_word(fighter_kind_lockstep::kAttrs + 0x38, 0x80000017);
    attr(0x40, 0.6f);
    attr(0x44, 1.35f);
    attr(0x48, 2.2f);
    field(0x2C, -1.0f);
    field(0x894, 14.75f);
    // Only the low byte, 0x87, goes on to 0x1968; the upper bytes differ from it, so taking the
    // wrong one shows.
    word(0x168, 0x12345687);
    // Neighbouring bits are set while the ones the travel switches on, 0x08 here and 0x80 in
    // 0x221E, start clear, so a store that overwrites the byte instead of setting a bit is caught.
    rt::write8(cpu(), kFighter + 0x2223, 0x41);
    rt::write8(cpu(), kFighter + 0x221E, 0x21);
    float_answer(20, 1.7f);
    float_answer(21, 0.83f);
    // Fixed answers, not a true cosine and sine: the squares of 0.67 and -0.74 sum to 0.9965.
    // Deriving one from the other instead of using both answers would give a different speed.
    float_answer(22, 0.67f);
    float_answer(23, -0.74f);
  }
};

TEST(VimmelUpLockstep, EntriesAndStartStates) {
  for (const u32 fn : {kEnter, kAirEnter}) {
    Up b;
    b.word(0x2200, 0x80000001);
    b.word(0x234C, 7);
    b.check(fmt::format("entry {:08X}", fn), fn);
  }
  {
    Up b;
    b.check("air start phys", kAirStartPhys);
  }
  // -0.0 carries the sign bit yet is not below zero, while -1.0e-30 is, so a test of the sign bit
  // and a comparison with zero part ways here.
  for (const f32 facing : {1.0f, -1.0f, -0.0f, 0.0f, -1.0e-30f})
    for (const u32 landed : {0u, 1u, 0x80000000u}) {
      Up b;
      b.field(0x2C, facing);
      b.answer(5, landed);
      b.check(fmt::format("air start coll facing {} landed {:X}", facing, landed), kAirStartColl);
    }
  for (const u32 fn : {kToAir, kToGround}) {
    Up b;
    b.check(fmt::format("exchange {:08X}", fn), fn);
  }
}

// Stick x and y go to 0x620 and 0x624, angle to float slot 20, drop to slot 7 and threshold to
// attribute 0x40. The defaults give a solid floor and an angle past half pi.
struct DecisionCase {
  std::string what;
  f32 x, y;
  f32 angle = 1.7f;
  u32 drop = 0;
  f32 threshold = 0.6f;
};

TEST(VimmelUpLockstep, Decisions) {
  // Rounding to single lands just above the double quotient, at about 1.57079637, so this case
  // already lies past half pi when compared in double; 1.5707962f is the neighbouring single
  // below.
  const f32 half_pi = f32(3.141592653589793 / 2.0);
  // Magnitudes run from 0 through the threshold of 0.6 to 1.27 for (0.9, -0.9). The row at 0.001
  // meets the constant at -0x5FF4 exactly, and the next passes it only in absolute value. A zero
  // stick against a zero threshold separates a strict comparison from one that admits equality.
  const std::vector<DecisionCase> cases = {
      {"centred", 0.0f, 0.0f},
      {"small", 0.2f, 0.1f},
      {"at the threshold", 0.6f, 0.0f},
      {"just above the threshold", 0.0f, 0.6000001f},
      {"inside", -0.45f, 0.5f},
      {"unit circle", 0.6f, 0.8f},
      {"beyond the circle", 0.9f, -0.9f},
      {"angle at a right angle", 0.7f, 0.3f, half_pi},
      {"angle below a right angle", 0.7f, 0.3f, 1.5707962f},
      {"drop-through floor", 0.7f, 0.3f, 2.5f, 1},
      {"drop-through word", 0.7f, 0.3f, 2.5f, 0x80000000},
      {"stick x at 0.001", 0.001f, 0.95f},
      {"stick x just past 0.001", -0.0010001f, 0.95f},
      {"zero threshold", 0.0f, 0.0f, 1.7f, 0, 0.0f},
      {"inexact products", 0.31f, 0.77f, 1.7f, 0, 0.1f},
      // A NaN magnitude or threshold compares false: no travel direction.
      {"stick x NaN", std::numeric_limits<f32>::quiet_NaN(), 0.5f},
      {"stick y NaN", 0.7f, -std::numeric_limits<f32>::quiet_NaN()},
      {"threshold NaN", 0.7f, 0.3f, 1.7f, 0, std::numeric_limits<f32>::quiet_NaN()},
      {"stick of -0.0", -0.0f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const DecisionCase& c) {
    for (const u32 fn : {kGroundDecision, kAirDecision}) {
      Up b;
      b.field(0x620, c.x);
      b.field(0x624, c.y);
      b.float_answer(20, c.angle);
      b.answer(7, c.drop);
      b.attr(0x40, c.threshold);
      b.check(fmt::format("{} {:08X}", c.what, fn), fn);
    }
  });
}

TEST(VimmelUpLockstep, EffectCallbacks) {
  for (const u32 fn : {kVanishCb, kVanishItem, kVanishEffect, kReappearCb}) {
    for (const u8 flags : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
      Up b;
      rt::write8(b.cpu(), kFighter + 0x2219, flags);
      b.word(0x21BC, 0x80A5E000);
      b.check(fmt::format("{:08X} flags {:02X}", fn, flags), fn);
    }
  }
}

TEST(VimmelUpLockstep, TravelStates) {
  // The timer is counted down before it is tested: 1 becomes 0 and ends the travel, 2 leaves 1. 0
  // and 0x80000000 cross the borders of the word, to 0xFFFFFFFF and 0x7FFFFFFF.
  for (const u32 fn : {kTravelAnim, kAirTravelAnim})
    for (const u32 timer : {0u, 1u, 2u, 40u, 0x80000000u, 0x80000001u}) {
      Up b;
      b.word(0x2340, timer);
      b.check(fmt::format("timer {:08X} at {:X}", fn, timer), fn);
    }
  {
    Up b;
    b.check("travel phys", kTravelPhys);
  }
  // 0x800 and 0x1000 lie on either side of the edge of the low twelve bits, and 0xFFFFF000 sets
  // only bits above it, so a contact mask one bit too wide or too narrow would change a branch.
  for (const u32 ground : {0u, 1u, 0x80000000u})
    for (const u32 contact : {0u, 0x1u, 0x800u, 0x1000u, 0xFFFFF000u}) {
      Up b;
      b.answer(9, ground);
      b.word(0x824, contact);
      b.check(fmt::format("travel coll ground {:X} contact {:X}", ground, contact), kTravelColl);
    }
  for (const u32 fn : {kTravelToAir, kTravelToGround, kReappearToAir}) {
    Up b;
    b.check(fmt::format("exchange {:08X}", fn), fn);
  }
}

struct AirTravelCase {
  std::string what;
  u32 landed;
  i32 count;
  u32 drop;
  u32 ledge;
  u32 contact;
  f32 angle;
  f32 facing = 1.0f;
};

TEST(VimmelUpLockstep, AirTravelColl) {
  // The count goes up before it meets the 4.0 at attribute 0x3C: 3 becomes 4 and lands without
  // asking about the floor, 1 becomes 2 and has to ask. Against the limit of 1.134464 radians, 2.0
  // is beyond and 1.0 within. 0x6FC1 has bits for the ceiling and for both sides, so the three
  // contact groups answer in one run.
  const std::vector<AirTravelCase> cases = {
      {"free flight", 0, 0, 0, 0, 0, 1.0f},
      {"early landing on a drop-through floor", 1, 1, 1, 0, 0, 1.0f},
      {"early landing on a solid floor", 1, 1, 0, 0, 0, 1.0f},
      {"landing at the count", 1, 3, 1, 0, 0, 1.0f, -1.0f},
      {"landing word", 0x80000000, 9, 1, 0, 0, 1.0f},
      {"ledge caught", 0, 0, 0, 1, 0x6FFF, 3.0f},
      {"ceiling at a wide angle", 0, 0, 0, 0, 0x2000, 2.0f},
      {"ceiling at a narrow angle", 0, 0, 0, 0, 0x4000, 1.0f},
      {"all three contacts", 0, 0, 0, 0, 0x6FC1, 2.5f, -1.0f},
      {"side contacts only", 0, 0, 0, 0, 0x0FFF, 1.1344641f},
      {"at the threshold", 0, 0, 0, 0, 0x0040, 1.1344640f, -0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const AirTravelCase& c) {
    Up b;
    b.answer(5, c.landed);
    b.word(0x234C, u32(c.count));
    b.answer(7, c.drop);
    b.answer(6, c.ledge);
    b.word(0x824, c.contact);
    b.float_answer(20, c.angle);
    b.field(0x2C, c.facing);
    b.check(c.what, kAirTravelColl);
  });
}

TEST(VimmelUpLockstep, ReappearStates) {
  // The single case and its stick values go unread; the list is what makes the body run in both
  // floating-point modes.
  both_fp_modes::for_cases_in_both_fp_modes(std::vector<DecisionCase>{{"reappear", 0.0f, 0.0f}},
                                            [](const DecisionCase&) {
                                              for (const u32 fn : {kReappear, kAirReappear}) {
                                                Up b;
                                                // Top bit set, as the travel leaves it, over the
                                                // bench's 0x21; the reappearance has to clear it and
                                                // keep the rest.
                                                rt::write8(b.cpu(), kFighter + 0x221E, 0xA1);
                                                b.check(fmt::format("reappear {:08X}", fn), fn);
                                              }
                                              for (const u32 flag : {0u, 1u, 0x80000000u}) {
                                                Up b;
                                                b.word(0x2200, flag);
                                                b.check(fmt::format("air reappear phys {:X}", flag), kAirReappearPhys);
                                              }
                                            });
  for (const u32 left : {0u, 1u}) {
    for (const u32 fn : {kReappearAnim, kAirReappearAnim}) {
      Up b;
      b.answer(1, left);
      b.check(fmt::format("reappear anim {:08X} left {}", fn, left), fn);
    }
  }
  for (const u32 result : {0u, 1u, 0x80000000u}) {
    for (const f32 facing : {1.0f, -1.0f}) {
      Up b;
      // Slot 9 feeds the ground test of the first check and slot 5 the landing test of the second,
      // so the result is planted in both.
      b.answer(9, result);
      b.answer(5, result);
      b.field(0x2C, facing);
      b.check(fmt::format("reappear coll {:X}", result), kReappearColl);
      b.check(fmt::format("air reappear coll {:X} facing {}", result, facing), kAirReappearColl);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_vimmel_up_lockstep_test
