// Quenti's side special in lockstep against guest code written from its
// steps, in both floating-point modes: the air start's quotient, truncated
// delay and used-up jumps, the air dash's landing test by the facing's sign,
// the air end's delayed gravity and ghost shift (bit patterns kept, a
// signalling NaN among them), and the end entries' velocities by facing.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_quenti_side_special_lockstep();

namespace korv::game::ft_quenti_side_special_lockstep_test {
namespace {

using ft_quenti_lockstep::stand_in;

constexpr u32 kAirStartEnter = 0x800E9F6C, kAirDashColl = 0x800EA628, kAirEndPhys = 0x800EAA8C;
constexpr u32 kEndEnter = 0x800EAC50, kAirEndEnter = 0x800EACD8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kRotX, kLanded, kCliff, kNone };

struct QuentiSideSpecialLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  QuentiSideSpecialLockstep()
      : Bench(guest_code_ft_quenti_side_special_lockstep(), "vantor/ft/kinds/ftQuenti/ftquentispecials") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x8006EBA4, stand_in<0x8006EBA4, kNone, 1, 0>, none);
    port(0x800822A4, stand_in<0x800822A4, kLanded, 2, 0>, r3);
    port(0x800EA700, stand_in<0x800EA700, kNone, 1, 0>, none);  // the switch has its own tests
    port(0x80081298, stand_in<0x80081298, kCliff, 1, 0>, r3);
    port(0x8007D494, stand_in<0x8007D494, kNone, 1, 2>, none);
    port(0x8007CE94, stand_in<0x8007CE94, kNone, 1, 1>, none);
    port(0x80075E78, stand_in<0x80075E78, kRotX, 2, 0>, f1);
    const f32 attrs[] = {2.9f, 3.0f, 0.125f, 0.07f, 3.3f, 0.25f, -2.5f, 0.375f, 6.9f, 0.03f, 0.6f, 1.75f};
    for (u32 i = 0; i < 12; ++i) attr(0x24 + 4 * i, attrs[i]);
    f_at(0x170, -2.75f);
    w_at(0x168, 0x12345678);
  }
  // The mode outlives the fixture, so it goes back to console semantics here; otherwise a
  // host-mode case would leave its mode to the next test.
  ~QuentiSideSpecialLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, QuentiSideSpecialLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

// The quotients reach the extremes: 1 / 0 is infinite, 3e38 / 1e-30 overflows, and 1e-40 / 3e38
// underflows to zero. Delays of 3e9 and -3e9 do not fit a signed 32-bit word, so they test the
// conversion's limits.
TEST_P(QuentiSideSpecialLockstep, AirStartEntry) {
  struct Case {
    const char* what;
    f32 delay, divisor, vx;
  } const cases[] = {
      {"plain", 2.9f, 3.0f, 5.0f},        {"negative delay", -2.9f, 3.0f, -0.1f}, {"a zero divisor", 0.0f, 0.0f, 1.0f},
      {"not a number", kNaN, kNaN, kNaN}, {"huge", 3e9f, 1e-30f, 3e38f},          {"tiny", -3e9f, 3e38f, 1e-40f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    attr(0x24, k.delay);
    attr(0x28, k.divisor);
    f_at(0x80, k.vx);
    f_at(0x84, 7.0f);
    b_at(0x1968, 0);
    check(kAirStartEnter, k.what);
  }
}

TEST_P(QuentiSideSpecialLockstep, AirDashLandingTestBySign) {
  // -0.0 is not below zero and a NaN is neither above nor below it, so these facings tell a
  // comparison from a look at the sign bit.
  for (const f32 facing : {1.0f, -1.0f, -0.0f, 0.0f, kNaN, -kNaN}) {
    for (const u32 landed : {0u, 1u}) {
      SCOPED_TRACE(::testing::Message() << facing << " " << landed);
      answer(kLanded, landed);
      f_at(0x2C, facing);
      check(kAirDashColl, "air dash collision");
    }
  }
}

TEST_P(QuentiSideSpecialLockstep, AirEndPhysicsAndGhostShift) {
  for (const u32 delay : {2u, 1u, 0u, 0x80000000u}) {
    SCOPED_TRACE(delay);
    // The shift overwrites the record, so its sixteen words, twelve of position and four of
    // rotation, get distinct values again each round.
    for (u32 i = 0; i < 16; ++i) w_at(0x2344 + 4 * i, 0x3F800000 + 0x1000 * i);
    w_at(0x2350, 0x7F800001);  // a signalling NaN moves as it is
    w_at(0x2378, 0xFFC00000);
    f_at(0xB0, -8.0f);
    w_at(0xB4, 0x00000001);
    f_at(0xB8, 32.0f);
    answer(kRotX, 0, -0.0f);
    w_at(0x2340, delay);
    check(kAirEndPhys, "air end physics");
  }
}

TEST_P(QuentiSideSpecialLockstep, EndEntriesByFacing) {
  for (const f32 facing : {1.0f, -1.0f, 0.5f, kNaN}) {
    for (const f32 delay : {6.9f, -0.9f, kNaN}) {
      SCOPED_TRACE(::testing::Message() << facing << " " << delay);
      f_at(0x2C, facing);
      attr(0x44, delay);
      // Each entry sets a bit in this byte, so it is restored before both checks.
      b_at(0x2222, 0x01);
      f_at(0x84, 3.0f);
      check(kEndEnter, "ground end entry");
      b_at(0x2222, 0x01);
      check(kAirEndEnter, "air end entry");
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_side_special_lockstep_test
