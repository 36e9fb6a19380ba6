// The air self-acceleration family of the fighter common unit on the port
// fixture: the friction step, the quick decelerations and their results, the
// clamped core and the drift functions that feed it, the friction-free core
// and the two velocity clamps.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuickAir = 0x8007CF58;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelQuick = 0x8007D050;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClamped = 0x8007D140;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClampedFrom = 0x8007D174;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCommon_CalcSelfAccel_DriftFrom = 0x8007D28C;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVel = 0x8007D2E8;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple = 0x8007D344;
constexpr u32 ftCommon_CalcSelfAccel_DriftSimple_NoFriction = 0x8007D3A8;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_ClampAirDrift = 0x8007D468;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kCommonData = 0x80520000;
// Marks a case whose function has no result to check. The results expected here are 0 and 1, so it
// cannot clash with one.
constexpr u32 kNoResult = 0xDEADBEEF;


// Gives the fighter and the common data values that can be recognised in a result: 0.125 shows up
// as plain air friction, 0.75 as the quick deceleration, 0.2 and 0.05 as the stick-scaled and
// constant parts of the drift. No member of the family is stubbed; they call each other through
// the planted sites.
class Sub26AirMotion : public ::testing::Test {
 protected:
  Sub26AirMotion() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    f.set_f32(kFighter + 0x174, 0.2f);
    f.set_f32(kFighter + 0x178, 0.05f);
    f.set_f32(kFighter + 0x17C, 2.0f);
    f.set_f32(kFighter + 0x180, 0.125f);
    f.set_f32(kFighter + 0x188, 2.0f);
    f.set_f32(kCommonData + 0x1FC, 0.75f);
    // The callers reach the core through one call each.
    for (const u32 caller : {ftCommon_CalcSelfAccel_AccelToVelClamped, ftCommon_CalcSelfAccel_DriftFrom,
                             ftCommon_CalcSelfAccel_DriftSimple})
      engine_smoke::plant_bl_calls(f, caller, {ftCommon_CalcSelfAccel_AccelToVelClampedFrom});
    // Drift reaches the clamped core in two steps, through DriftFrom, so it needs a site of its
    // own besides the one planted there.
    engine_smoke::plant_bl_calls(f, ftCommon_CalcSelfAccel_Drift, {ftCommon_CalcSelfAccel_DriftFrom});
  }
  testing::PortFixture f;
};

// Runs the cases one after another on the same fighter and expects exactly one store from each,
// the acceleration at +0x74. The velocity at +0x80 is only an input here.
TEST_F(Sub26AirMotion, EachMemberStoresOneAcceleration) {
  struct Case {
    const char* what;
    u32 function;
    // Raw bits of the velocity at +0x80, so that a case can name the exact NaN pattern 0x7FC00000.
    u32 v;
    f32 stick;
    // A case must list each float argument its function reads, since registers past the list are
    // not reset between cases.
    std::vector<f32> args;  // f1, f2, ...
    u32 expected;           // +0x74
    u32 result = kNoResult;  // r3 where the function has one
  };
  // About 0.15 for a stick of 0.5. Results are compared bit for bit, so the sum is worked out in
  // f32 and not written as a rounded literal.
  const f32 drift_c = 0.5f * 0.2f + 0.05f;
  // Friction 0.5 against speed 0.25 gives -0.25, an exact stop; against 1.0 it gives -0.5. The
  // core takes start velocity, acceleration, target and friction in f1 to f4: 1.0 + 0.5 would pass
  // 1.25, so it stores 1.25 - 1.0 = 0.25. A start of 3.0 stores 2.0 - 3.0 = -1.0, down to the
  // fighter's limit of 2.0. The 9.0 at +0x80 shows that f1 is the start; with target 0 the
  // velocity at +0x80 is braked instead.
  const Case cases[] = {
      {"friction step stops a slower fighter", ftCommon_CalcSelfAccel_Deaccel, bits(0.25f), 0, {0.5f}, bits(-0.25f)},
      {"friction step: equality stops", ftCommon_CalcSelfAccel_Deaccel, bits(0.5f), 0, {0.5f}, bits(-0.5f)},
      {"friction step brakes", ftCommon_CalcSelfAccel_Deaccel, bits(1.0f), 0, {0.5f}, bits(-0.5f)},
      {"friction step brakes from the left", ftCommon_CalcSelfAccel_Deaccel, bits(-1.0f), 0, {0.5f}, bits(0.5f)},
      {"negative friction keeps its sign", ftCommon_CalcSelfAccel_Deaccel, bits(1.0f), 0, {-0.5f}, bits(0.5f)},
      {"NaN velocity takes f", ftCommon_CalcSelfAccel_Deaccel, 0x7FC00000, 0, {0.5f}, bits(0.5f)},
      {"air friction", ftCommon_CalcSelfAccel_DeaccelAir, bits(1.0f), 0, {}, bits(-0.125f)},
      {"quick air at the limit", ftCommon_CalcSelfAccel_DeaccelQuickAir, bits(2.0f), 0, {}, bits(-0.125f), 0},
      {"quick air above the limit", ftCommon_CalcSelfAccel_DeaccelQuickAir, bits(2.5f), 0, {}, bits(-0.75f), 1},
      {"quick air above, leftwards", ftCommon_CalcSelfAccel_DeaccelQuickAir, bits(-2.5f), 0, {}, bits(0.75f), 1},
      {"quick with f1 at the limit", ftCommon_CalcSelfAccel_DeaccelQuick, bits(1.5f), 0, {1.5f}, bits(-0.125f), 0},
      {"quick with f1 above", ftCommon_CalcSelfAccel_DeaccelQuick, bits(1.5f), 0, {1.25f}, bits(-0.75f), 1},
      {"core lands on the target", ftCommon_CalcSelfAccel_AccelToVelClampedFrom, bits(9.0f), 0,
       {1.0f, 0.5f, 1.25f, 0.125f}, bits(0.25f)},
      {"core brings the speed to the cap", ftCommon_CalcSelfAccel_AccelToVelClampedFrom, bits(9.0f), 0,
       {3.0f, 0.5f, 1.25f, 0.125f}, bits(-1.0f)},
      {"core against the start velocity", ftCommon_CalcSelfAccel_AccelToVelClampedFrom, bits(9.0f), 0,
       {-1.0f, 0.5f, 1.0f, 0.125f}, bits(0.5f)},
      {"core with zero acceleration", ftCommon_CalcSelfAccel_AccelToVelClampedFrom, bits(9.0f), 0,
       {1.0f, 0.0f, 2.0f, 0.125f}, bits(0.125f)},
      {"core with target 0 brakes +0x80", ftCommon_CalcSelfAccel_AccelToVelClampedFrom, bits(1.0f), 0,
       {5.0f, 0.5f, 0.0f, 0.125f}, bits(-0.125f)},
      {"clamped from the current velocity", ftCommon_CalcSelfAccel_AccelToVelClamped, bits(1.0f), 0,
       {0.5f, 1.25f, 0.125f}, bits(0.25f)},
      {"drift from a start velocity", ftCommon_CalcSelfAccel_DriftFrom, bits(9.0f), 0.5f, {0.2f}, bits(drift_c)},
      {"drift from the current velocity", ftCommon_CalcSelfAccel_Drift, bits(0.2f), 0.5f, {}, bits(drift_c)},
      {"drift with the stick at rest brakes", ftCommon_CalcSelfAccel_Drift, bits(0.2f), 0.0f, {}, bits(-0.125f)},
      {"simple drift at the dead zone", ftCommon_CalcSelfAccel_DriftSimple, bits(0.2f), 0.3f, {0.3f, 0.4f, 1.5f},
       bits(0.3f * 0.4f)},
      {"simple drift inside brakes", ftCommon_CalcSelfAccel_DriftSimple, bits(0.2f), 0.2f, {0.3f, 0.4f, 1.5f},
       bits(-0.125f)},
      {"free core with target 0", ftCommon_CalcSelfAccel_AccelToVel, bits(3.0f), 0, {1.0f, 0.0f}, bits(-3.0f)},
      {"free core lands on the target", ftCommon_CalcSelfAccel_AccelToVel, bits(1.5f), 0, {1.0f, 2.0f}, bits(0.5f)},
      {"free core mirror", ftCommon_CalcSelfAccel_AccelToVel, bits(-1.5f), 0, {-1.0f, -2.0f}, bits(-0.5f)},
      {"free drift inside stops", ftCommon_CalcSelfAccel_DriftSimple_NoFriction, bits(0.2f), 0.2f, {0.3f, 0.4f, 1.5f},
       bits(-0.2f)},
      {"free drift at the dead zone", ftCommon_CalcSelfAccel_DriftSimple_NoFriction, bits(0.2f), -0.3f,
       {0.3f, 0.4f, 1.5f}, bits(-0.3f * 0.4f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x80, c.v);
    // Written for every case, so that no stick value carries over from the case before.
    f.set_f32(kFighter + 0x620, c.stick);
    auto& r = f.cpu().regs;
    r.gpr[3] = kFighter;
    // Arguments start at f1, hence i + 1. Each fills both halves of the register, widened to f64.
    for (size_t i = 0; i < c.args.size(); ++i) r.fpr[i + 1] = {f64(c.args[i]), f64(c.args[i])};
    // The whole list is compared, so an extra store fails just as a wrong value does.
    EXPECT_EQ(fighter_stores(f.call(c.function)), std::vector<std::string>{store(kFighter + 0x74, c.expected)});
    // r3 held the fighter's address on entry, so a 0 or 1 here must have been set by the function.
    if (c.result != kNoResult) {
      EXPECT_EQ(r.gpr[3], c.result);
    }
  }
}

// A clamp stores to +0x80 only when the speed is past the limit, and keeps the direction; at
// exactly the limit nothing is written.
TEST_F(Sub26AirMotion, ClampsWriteOnlyTheVelocityBeyondTheLimit) {
  struct Case {
    u32 function;
    f32 v, limit;
    std::vector<std::string> stores;
  };
  // ClampSelfVelX takes its limit from f1: 3.0 against 2.0 becomes 2.0, and -3.0 becomes -2.0.
  // ClampAirDrift is handed 9.0 there and still cuts 2.5 to 2.0, which shows that it goes by the
  // fighter's own limit and not by f1.
  const Case cases[] = {
      {ftCommon_ClampSelfVelX, -2.0f, 2.0f, {}},
      {ftCommon_ClampSelfVelX, 2.0f, 2.0f, {}},
      {ftCommon_ClampSelfVelX, 3.0f, 2.0f, {store(kFighter + 0x80, bits(2.0f))}},
      {ftCommon_ClampSelfVelX, -3.0f, 2.0f, {store(kFighter + 0x80, bits(-2.0f))}},
      {ftCommon_ClampAirDrift, 2.5f, 9.0f, {store(kFighter + 0x80, bits(2.0f))}},
      {ftCommon_ClampAirDrift, -1.5f, 9.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} v {}", c.function, c.v));
    f.set_f32(kFighter + 0x80, c.v);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.fpr[1] = {f64(c.limit), f64(c.limit)};
    EXPECT_EQ(fighter_stores(f.call(c.function)), c.stores);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
