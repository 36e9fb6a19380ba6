// The charge shot's stops on the port fixture: an angle that no turn of
// 2pi changes (infinite, or too large for the step to move it) loops for
// ever in the guest's reflection, and a missing or quaternion joint stops
// the held, flying, reflected and bounced shot at its assertion line.
#include <gtest/gtest.h>

#include <limits>

#include "projectile_test_fixture.h"

namespace korv::game::item_charge_shot_stops_test {
namespace item_charge_shot_stops_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::stop_text;

constexpr u32 kHeldAnim = 0x802B5A98, kFlightAnim = 0x802B5D54, kReflected = 0x802B5FF0;
constexpr u32 kShieldBounced = 0x802B6144;
constexpr u32 kMiddle = 0x80660400, kShot = 0x80660800;

struct ChargeShotStops : Projectile {
  ChargeShotStops() : Projectile({"vantor/it/kinds/itkerrathchargeshot"}) {
    stub_all({0x8000DC6C, 0x80022C30, 0x80273130, 0x803732E8});
    f.set_u32(kRoot + 0x10, kMiddle);
    f.set_u32(kMiddle + 0x10, kShot);
  }
};

TEST_F(ChargeShotStops, AnAngleTheTurnCannotMoveLoopsForEver) {
  for (const f32 angle : {std::numeric_limits<f32>::infinity(), -std::numeric_limits<f32>::infinity(), 1e30f}) {
    SCOPED_TRACE(angle);
    f.set_f32(kItem + 0xDD8, angle);
    EXPECT_EQ(stop_text([&] { run(kReflected); }), "the guest loops forever in 0x802b5ff0");
  }
  // A large angle that the turns can still bring down ends in range.
  f.set_f32(kItem + 0xDD8, 100.0f);
  EXPECT_EQ(stop_text([&] { run(kReflected); }), "");
  EXPECT_GE(get(kItem + 0xDD8), 0.0f);
  EXPECT_LE(get(kItem + 0xDD8), 6.2831855f);
}

TEST_F(ChargeShotStops, MissingAndQuaternionJointsStopAtTheirLines) {
  struct Case {
    const char* what;
    u32 fn, at, value, line;
  };
  const Case cases[] = {
      {"held without a shot joint", kHeldAnim, kMiddle + 0x10, 0, 760},
      {"held without the middle joint", kHeldAnim, kRoot + 0x10, 0, 760},
      {"flying without a shot joint", kFlightAnim, kMiddle + 0x10, 0, 760},
      {"reflected without a root", kReflected, kGObj + 0x28, 0, 660},
      {"reflected in quaternions", kReflected, kRoot + 0x14, 0x20000, 661},
      {"bounced without a root", kShieldBounced, kGObj + 0x28, 0, 660},
      {"bounced in quaternions", kShieldBounced, kRoot + 0x14, 0x20000, 661},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 kept = word(k.at);
    f.set_u32(kItem + 0xDD8, 0);
    f.set_u32(kItem + 0xDF0, 1);
    f.set_u32(k.at, k.value);
    try {
      run(k.fn);
      ADD_FAILURE() << "no stop";
    } catch (const AssertStop& stop) {
      EXPECT_EQ(stop.line, k.line);
      const auto a = f.calls_to(projectile_smoke::kAssert).at(0);
      EXPECT_EQ(a.arg(3), 0x804D54D8u);
      EXPECT_EQ(a.arg(5), k.line == 661 ? 0x803F7318u : 0x804D54E0u);
    }
    f.set_u32(k.at, kept);
  }
}

}  // namespace
}  // namespace item_charge_shot_stops_test
}  // namespace korv::game::item_charge_shot_stops_test
