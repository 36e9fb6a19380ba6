// Wevra's flight in the leader's up special in lockstep against guest code
// written from its steps, in both floating-point modes: the fall, the drift
// products with live attributes whose products round, sticks at and around
// the threshold, and the slowing only while falling (zero, negative zero and
// not-a-number velocities).
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_wevra_flight_lockstep();

namespace korv::game::ft_wevra_flight_lockstep_test {
namespace {

using ft_quenti_lockstep::stand_in;

constexpr u32 kFlightPhys = 0x8012350C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kNone };

struct WevraFlightLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  WevraFlightLockstep() : Bench(guest_code_ft_wevra_flight_lockstep(), "vantor/ft/kinds/ftWevra/ftwevraspecialhi") {
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    port(0x8007D494, stand_in<0x8007D494, kNone, 1, 2>, none);
    port(0x8007D344, stand_in<0x8007D344, kNone, 1, 3>, none);
    port(0x8007CEF4, stand_in<0x8007CEF4, kNone, 1, 0>, none);
    attr(0x144, 0.07f);
    attr(0x148, 2.3f);
    attr(0x138, 0.25f);
    attr(0xB0, 1.3f);
    attr(0xB4, 0.9f);
    f_at(0x174, 0.6f);
    f_at(0x17C, 3.1f);
  }
  ~WevraFlightLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

INSTANTIATE_TEST_SUITE_P(BothModes, WevraFlightLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(WevraFlightLockstep, FallDriftOrSlow) {
  struct Case {
    const char* what;
    f32 stick, vy, drift;
  } const cases[] = {
      {"drift right", 0.8f, -2.0f, 0.6f},          {"drift left", -0.8f, 2.0f, 0.6f},
      {"at the threshold", 0.25f, -2.0f, 0.6f},    {"just past it", -0.25000003f, 1.0f, 0.6f},
      {"still, falling", 0.0f, -1e-45f, 0.6f},     {"still, negative zero", 0.0f, -0.0f, 0.6f},
      {"still, rising", 0.0f, 5.0f, 0.6f},         {"stick not a number", kNaN, -1.0f, 0.6f},
      {"velocity not a number", 0.1f, kNaN, 0.6f}, {"tiny drift factor", 0.9f, 0.0f, 1e-38f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f_at(0x620, k.stick);
    f_at(0x84, k.vy);
    f_at(0x174, k.drift);
    check(kFlightPhys, k.what);
  }
}

}  // namespace
}  // namespace korv::game::ft_wevra_flight_lockstep_test
