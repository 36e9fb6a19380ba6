// Vimmel's up special entries and start states in lockstep against guest
// code written from their steps, in both floating-point modes: the entries,
// the air start's Phys and its Coll over the facing's sign (also -0.0) and
// the landing test's whole word, the start states' exchanges, and the two
// decisions over sticks inside, on and beyond the unit circle, at and
// around the magnitude threshold, angles at and around a right angle, a
// floor that can be dropped through, and stick x at and around 0.001.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"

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

struct Up : fighter_kind_lockstep::KindBench {
  Up() : KindBench(guest_code_ft_vimmel_up_lockstep(), {"vantor/ft/kinds/ftVimmel/ftvimmelspecialhi"}) {
    port(0x800693AC, logged<0x800693AC, 4, 3>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007D268, logged<0x8007D268, 1, 0>, none);
    port(0x800822A4, logged<0x800822A4, 2, 0, 5>, r3);
    port(0x80081298, logged<0x80081298, 1, 0, 6>, r3);
    port(0x8007D60C, logged<0x8007D60C, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x8000D790, logged<0x8000D790, 2, 0, -1, 20, 4>, f1);
    port(0x8009A134, logged<0x8009A134, 1, 0, 7>, r3);
    port(0x8007D9FC, logged<0x8007D9FC, 1, 0>, none);
    port(0x80022C30, logged<0x80022C30, 0, 2, -1, 21>, f1);
    port(0x80326240, logged<0x80326240, 0, 1, -1, 22>, f1);
    port(0x803263D4, logged<0x803263D4, 0, 1, -1, 23>, f1);
    port(0x8006F190, logged<0x8006F190, 1, 1>, none);
    port(0x8007B62C, logged<0x8007B62C, 2, 0>, none);
    port(0x8007DA24, logged<0x8007DA24, 1, 0>, none);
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
    put_word(fighter_kind_lockstep::kAttrs + 0x38, 0x80000017);
    attr(0x40, 0.6f);
    attr(0x44, 1.35f);
    attr(0x48, 2.2f);
    field(0x2C, -1.0f);
    field(0x894, 14.75f);
    word(0x168, 0x12345687);
    rt::write8(cpu(), kFighter + 0x2223, 0x41);
    rt::write8(cpu(), kFighter + 0x221E, 0x21);
    float_answer(20, 1.7f);
    float_answer(21, 0.83f);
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

struct DecisionCase {
  std::string what;
  f32 x, y;
  f32 angle = 1.7f;
  u32 drop = 0;
  f32 threshold = 0.6f;
};

TEST(VimmelUpLockstep, Decisions) {
  const f32 half_pi = f32(3.141592653589793 / 2.0);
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

}  // namespace
}  // namespace korv::game::ft_vimmel_up_lockstep_test
