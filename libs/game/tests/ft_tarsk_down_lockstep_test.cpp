// Tarsk's down special in lockstep against guest code written from its
// steps, in both floating-point modes: the landing transition and the
// ground collision's tilt over facings and slopes (zero, negative and
// not-a-number angles, command variable 3 off), the take-off with the frame
// kept, and the air collision handing over the landing transition.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_tarsk_down_lockstep();

namespace korv::game::ft_tarsk_down_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::stand_in;

constexpr u32 kLanding = 0x80122B54, kColl = 0x80122C18, kAirColl = 0x80122D04;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kAngle, kOnGround, kNone };

struct TarskDownLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  TarskDownLockstep() : Bench(guest_code_ft_tarsk_down_lockstep(), "vantor/ft/kinds/ftTarsk/fttarskspeciallw") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x80022C30, stand_in<0x80022C30, kAngle, 0, 2>, f1);
    port(0x8007592C, stand_in<0x8007592C, kNone, 2, 1>, none);
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, kNone, 4, 3>>, none);
    port(0x8007D7FC, stand_in<0x8007D7FC, kNone, 1, 0>, none);
    port(0x8007D5D4, stand_in<0x8007D5D4, kNone, 1, 0>, none);
    port(0x80082708, stand_in<0x80082708, kOnGround, 1, 0>, r3);
    port(0x8007D468, stand_in<0x8007D468, kNone, 1, 0>, none);
    port(0x80082C74, stand_in<0x80082C74, kNone, 2, 0>, none);
    f_at(0x844, 0.2f);
    f_at(0x848, 0.98f);
    f_at(0x894, 11.5f);
  }
  ~TarskDownLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TarskDownLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(TarskDownLockstep, TheTiltOverFacingsAndSlopes) {
  struct Case {
    const char* what;
    u32 command3;
    f32 facing, angle;
  } const cases[] = {
      {"tilting right", 1, 1.0f, 0.2013579f},
      {"tilting left", 0x80000000, -1.0f, 0.2013579f},
      {"flat", 1, -1.0f, 0.0f},
      {"not tilting", 0, 1.0f, 0.5f},
      {"angle not a number", 1, 1.0f, kNaN},
      {"odd facing", 1, 0.99999994f, -0.3333333f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w_at(0x220C, k.command3);
    f_at(0x2C, k.facing);
    answer(kAngle, 0, k.angle);
    check(kLanding, k.what);
    answer(kOnGround, 1);
    check(kColl, k.what);
  }
}

TEST_P(TarskDownLockstep, TakingOffAndTheAirCollision) {
  w_at(0x220C, 1);
  answer(kOnGround, 0);
  check(kColl, "take-off");
  check(kAirColl, "air");
}

}  // namespace
}  // namespace korv::game::ft_tarsk_down_lockstep_test
