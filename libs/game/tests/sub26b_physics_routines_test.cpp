// The ready-made physics routines of action states on the port fixture: the
// fall with fast fall and stick drift, the air friction fall, the ground
// friction (multiplied above a speed), the animation-driven ground motion
// and the self velocities taken from the animation's translation, each with
// the callees' arguments and return addresses and the stores it makes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub26b_physics_routines.h"

namespace korv::game::sub26_tests {
namespace {

// Runs the routines by guest address on a port fixture and compares two things: the calls they
// make and the stores they leave in the fighter. The constructor lays out one fighter, stubs the
// physics callees and plants the call sites; each test then changes just the fields its cases
// depend on. run() marks where the call record stands and made() returns what was added since, so
// one fixture serves a whole table of cases. Fields keep their values from case to case, and a
// case must set again whatever an earlier one may have changed.
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVelClamped = 0x8007D140;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kModifier = 0x80530000;

// The two directions differ in sign and size, and so do the other inputs from each other, so that
// reading a neighbouring field gives a wrong number. Friction above the fast speed comes to 0.08 *
// 2.5, about 0.2.
constexpr f32 kFacing = -1.0f;
constexpr f32 kSecondDirection = 0.75f;
constexpr f32 kGravity = 0.095f, kTerminal = 1.7f, kAirFriction = 0.0225f;
constexpr f32 kGroundFriction = 0.08f, kFastSpeed = 1.5f, kFrictionMultiplier = 2.5f;
constexpr f32 kUp = 0.3f, kForward = 1.1f;

class Sub26PhysicsRoutines : public ::testing::Test {
 protected:
  Sub26PhysicsRoutines() {
    f.register_unit("vantor/ft/ft_084E");
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    f.set_f32(kCommonData + 0x6C, kFrictionMultiplier);
    f.set_u32(0x804D6520, kModifier);  // Fighter_804D6520
    f.set_f32(kModifier + 0x14, 0.5f);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_f32(kFighter + 0x2C, kFacing);
    f.set_f32(kFighter + 0x30, kSecondDirection);
    f.set_f32(kFighter + 0x118, kFastSpeed);
    f.set_f32(kFighter + 0x128, kGroundFriction);
    f.set_f32(kFighter + 0x16C, kGravity);
    f.set_f32(kFighter + 0x170, kTerminal);
    f.set_f32(kFighter + 0x180, kAirFriction);
    f.set_f32(kFighter + 0x6A4, 99.0f);  // the third component: never read
    f.set_f32(kFighter + 0x6A8, kUp);
    f.set_f32(kFighter + 0x6AC, kForward);
    for (const u32 t :
         {ftCommon_FallFast, ftCommon_Fall, ftCommon_CalcSelfAccel_AccelToVelClamped, ftCommon_CalcSelfAccel_Deaccel,
          ftCommon_CalcGroundAccel_Deaccel, ftCommon_SetSelfMovementFromGroundedMovement})
      f.stub(t);
    // Stands in for the check that may start a fast fall. It looks at start_fast_fall when it is
    // called, not when it is planted, so a case can set the member after the constructor has run.
    // The other bits of the byte are kept.
    f.stub(ftCommon_CheckFallFast, [this](rt::Cpu& c) {
      if (start_fast_fall) rt::write8(c, kFighter + 0x221A, rt::read8(c, kFighter + 0x221A) | 0x08);
    });
    // The order of the list fixes the return addresses the tests expect: the first callee returns
    // to the routine's address + 4, the second to + 8, and so on. A call that is skipped still
    // keeps its place, so ftCommon_Fall returns to + 12 whether or not ftCommon_FallFast was
    // called.
    engine_smoke::plant_bl_calls(
        f, ft_80084E1C,
        {ftCommon_CheckFallFast, ftCommon_FallFast, ftCommon_Fall, ftCommon_CalcSelfAccel_AccelToVelClamped});
    engine_smoke::plant_bl_calls(f, ft_80084EEC, {ftCommon_Fall, ftCommon_CalcSelfAccel_Deaccel});
    for (const u32 fn : {ft_80084F3C, ft_80085030, ft_800850E0})
      engine_smoke::plant_bl_calls(f, fn,
                                {ftCommon_CalcGroundAccel_Deaccel, ftCommon_SetSelfMovementFromGroundedMovement});
    // These routines reach their callees through ft_80085030. That one is not stubbed, so it
    // really runs and its own calls are recorded, while the step into it is not.
    for (const u32 fn : {ft_80084FA8, ft_80085004}) engine_smoke::plant_bl_calls(f, fn, {ft_80085030});
    for (const u32 fn : {ft_80085088, ft_800850B4}) engine_smoke::plant_bl_calls(f, fn, {ft_800850E0});
    // cosf and sinf get their stubs in the rotation test, since their results differ from case to
    // case.
    engine_smoke::plant_bl_calls(f, ft_80085154, {cosf, sinf});
  }
  // The floating-point arguments default to zero for the routines that load their own values from
  // the fighter. The position in the call record has to be taken before the call, or made() would
  // miss the new entries.
  mem::WriteLog run(u32 fn, f64 f1 = 0, f64 f2 = 0, f64 f3 = 0) {
    before = u32(f.calls().size());
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.fpr[1].ps0 = f1;
    f.cpu().regs.fpr[2].ps0 = f2;
    f.cpu().regs.fpr[3].ps0 = f3;
    return f.call(fn);
  }
  // A copy of the calls made since the last run(); the fixture's own record goes on growing
  // through a table of cases.
  std::vector<testing::StubCall> made() const { return {f.calls().begin() + before, f.calls().end()}; }
  testing::PortFixture f;
  bool start_fast_fall = false;
  u32 before = 0;
};

TEST_F(Sub26PhysicsRoutines, FallWithFastFallAndStickDrift) {
  struct Case {
    const char* name;
    u8 flags_before;
    bool starts;
    f32 stick;
    // The routine's f1 to f3. z is the dead zone, k times the stick gives the acceleration and m
    // times the stick gives the speed to clamp to. They stay doubles, as the routine receives
    // them.
    f64 z, k, m;
    bool fast, drifts;
  };
  const Case cases[] = {
      {"falling, stick outside the dead zone", 0x00, false, 0.7f, 0.3, 0.1, 1.1, false, true},
      {"fast fall started this frame", 0x00, true, -0.7f, 0.3, 0.1, 1.1, true, true},
      {"already fast falling", 0x08, false, 0.2f, 0.3, 0.1, 1.1, true, false},
      {"stick exactly on the dead zone drifts", 0xF7, false, -0.5f, 0.5, 0.3, 0.7, false, true},
      {"stick inside the dead zone", 0x00, false, 0.29f, 0.3, 0.1, 1.1, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    start_fast_fall = k.starts;
    f.set_u8(kFighter + 0x221A, k.flags_before);
    f.set_f32(kFighter + 0x620, k.stick);
    const auto stores = fighter_stores(run(ft_80084E1C, k.z, k.k, k.m));
    // Only the fast-fall check's own store.
    std::vector<std::string> want;
    if (k.starts) want.push_back(store8(kFighter + 0x221A, u8(k.flags_before | 0x08)));
    EXPECT_EQ(stores, want);
    const auto calls = made();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].target, ftCommon_CheckFallFast);
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[0].lr, ft_80084E1C + 4);
    // The bit has to be tested after the check has run: in the second case it is clear beforehand,
    // the check sets it, and the fast fall is due in the same call. The 0xF7 case has every other
    // bit set and must still take the ordinary fall.
    EXPECT_EQ(calls[1].target, k.fast ? ftCommon_FallFast : ftCommon_Fall);
    EXPECT_EQ(calls[1].arg(3), kFighter);
    EXPECT_EQ(calls[1].lr, ft_80084E1C + (k.fast ? 8 : 12));
    if (!k.fast) {
      EXPECT_EQ(calls[1].farg(1), f64(kGravity));
      EXPECT_EQ(calls[1].farg(2), f64(kTerminal));
    }
    const auto& drift = calls[2];
    EXPECT_EQ(drift.target, ftCommon_CalcSelfAccel_AccelToVelClamped);
    EXPECT_EQ(drift.arg(3), kFighter);
    EXPECT_EQ(drift.lr, ft_80084E1C + 16);
    // Inside the dead zone the call is still made, with zero for both values, so that the air
    // friction can act. On its edge, a stick of -0.5 with 0.3 and 0.7 gives -0.15 and -0.35. fmuls
    // rounds the product once to single; rounding the factor first could change the last bit.
    EXPECT_EQ(drift.farg(1), k.drifts ? ppc::fmuls(f64(k.stick), k.k) : 0.0);
    EXPECT_EQ(drift.farg(2), k.drifts ? ppc::fmuls(f64(k.stick), k.m) : 0.0);
    EXPECT_EQ(drift.farg(3), f64(kAirFriction));
  }
}

TEST_F(Sub26PhysicsRoutines, FallThenAirFriction) {
  const auto stores = fighter_stores(run(ft_80084EEC));
  EXPECT_TRUE(stores.empty());
  const auto calls = made();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, ftCommon_Fall);
  EXPECT_EQ(calls[0].arg(3), kFighter);
  EXPECT_EQ(calls[0].farg(1), f64(kGravity));
  EXPECT_EQ(calls[0].farg(2), f64(kTerminal));
  EXPECT_EQ(calls[0].lr, ft_80084EEC + 4);
  EXPECT_EQ(calls[1].target, ftCommon_CalcSelfAccel_Deaccel);
  EXPECT_EQ(calls[1].arg(3), kFighter);
  EXPECT_EQ(calls[1].farg(1), f64(kAirFriction));
  EXPECT_EQ(calls[1].lr, ft_80084EEC + 8);
}

TEST_F(Sub26PhysicsRoutines, GroundFrictionMultipliedOnlyAboveTheSpeed) {
  // Worked out with the guest's single-precision multiply, so that the comparison below can be
  // exact.
  const f64 multiplied = ppc::fmuls(f64(kGroundFriction), f64(kFrictionMultiplier));
  struct Case {
    const char* name;
    u32 fn;
    f32 velocity;
    u8 anim;
    f64 friction;
  };
  const Case cases[] = {
      {"at the speed: plain", ft_80084F3C, kFastSpeed, 0, f64(kGroundFriction)},
      {"above it: multiplied", ft_80084F3C, 1.6f, 0, multiplied},
      {"above it backwards: multiplied", ft_80084F3C, -1.6f, 0, multiplied},
      {"NaN velocity: plain", ft_80084F3C, std::numeric_limits<f32>::quiet_NaN(), 0, f64(kGroundFriction)},
      {"with the facing, at the speed backwards", ft_80084FA8, -kFastSpeed, 0, f64(kGroundFriction)},
      {"with the facing, above it", ft_80084FA8, 2.0f, 0, multiplied},
      {"the animation's flag is not read here", ft_80084F3C, 2.0f, 0x80, multiplied},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.set_f32(kFighter + 0xEC, k.velocity);
    // Has to be clear for ft_80084FA8: with the top bit set, ft_80085030 would follow the
    // animation and not brake.
    f.set_u8(kFighter + 0x594, k.anim);
    const auto stores = fighter_stores(run(k.fn));
    EXPECT_TRUE(stores.empty());
    const auto calls = made();
    ASSERT_EQ(calls.size(), 2u);
    // ft_80084FA8 goes through ft_80085030: the calls are made from there.
    const u32 site = k.fn == ft_80084FA8 ? ft_80085030 : k.fn;
    EXPECT_EQ(calls[0].target, ftCommon_CalcGroundAccel_Deaccel);
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[0].farg(1), k.friction);
    EXPECT_EQ(calls[0].lr, site + 4);
    EXPECT_EQ(calls[1].target, ftCommon_SetSelfMovementFromGroundedMovement);
    EXPECT_EQ(calls[1].arg(3), kGObj);
    EXPECT_EQ(calls[1].lr, site + 8);
  }
}

// The top bit of +0x594 chooses between two paths. When it is set, the animation's forward motion
// is stored and no friction call is made; when it is clear, the ground deceleration is called and
// nothing is stored by the routine. Both paths end in the same call that carries the ground
// movement over.
TEST_F(Sub26PhysicsRoutines, GroundMotionFollowsTheAnimationOrBrakes) {
  constexpr f32 kVelocity = 0.45f;
  const f64 r = f64(0.3f), d = f64(-0.8f);
  struct Case {
    const char* name;
    u32 fn;
    f64 f1, f2;
    u32 core;      // the routine that does the work
    f64 friction;  // handed to the ground deceleration
    f64 direction;
  };
  const Case cases[] = {
      {"acceleration", ft_80085030, r, d, ft_80085030, r, d},
      {"acceleration with +0x30", ft_80085004, 0, 0, ft_80085030, kGroundFriction, kSecondDirection},
      {"velocity", ft_800850E0, r, d, ft_800850E0, r, d},
      {"velocity with the facing", ft_80085088, 0, 0, ft_800850E0, kGroundFriction, kFacing},
      {"velocity with +0x30", ft_800850B4, 0, 0, ft_800850E0, kGroundFriction, kSecondDirection},
  };
  for (const Case& k : cases) {
    for (const u8 anim : {u8(0x80), u8(0x7F)}) {
      SCOPED_TRACE(fmt::format("{}, flags {:02X}", k.name, anim));
      // Set again on each pass, because the velocity routines overwrite +0xEC on the animation
      // path. At 0.45 the fighter is below the fast speed, so the routines that load their own
      // friction pass it on unmultiplied.
      f.set_f32(kFighter + 0xEC, kVelocity);
      f.set_u8(kFighter + 0x594, anim);
      const auto stores = fighter_stores(run(k.fn, k.f1, k.f2));
      const auto calls = made();
      std::vector<std::string> want;
      if (anim & 0x80) {
        // The acceleration is what is still needed to reach the animation's speed: 1.1 * 0.75 -
        // 0.45 = 0.375, stored at +0xE4. The velocity routines store the product itself at +0xEC,
        // 0.825 for the same direction. fmsubs rounds once, after the subtraction.
        const f64 v = k.core == ft_80085030 ? ppc::fmsubs(f64(kForward), k.direction, f64(kVelocity))
                                            : ppc::fmuls(f64(kForward), k.direction);
        want.push_back(store(kFighter + (k.core == ft_80085030 ? 0xE4 : 0xEC), ppc::stfs_bits(v)));
        ASSERT_EQ(calls.size(), 1u);
      } else {
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].target, ftCommon_CalcGroundAccel_Deaccel);
        EXPECT_EQ(calls[0].arg(3), kFighter);
        EXPECT_EQ(calls[0].farg(1), k.friction);
        EXPECT_EQ(calls[0].lr, k.core + 4);
      }
      EXPECT_EQ(stores, want);
      EXPECT_EQ(calls.back().target, ftCommon_SetSelfMovementFromGroundedMovement);
      EXPECT_EQ(calls.back().arg(3), kGObj);
      // Still + 8 when the deceleration was skipped, since this is the second planted call site.
      EXPECT_EQ(calls.back().lr, k.core + 8);
    }
  }
}

TEST_F(Sub26PhysicsRoutines, SelfVelocityFromTheAnimation) {
  // About -1.1 for x, which takes the facing, and 0.3 for y, which does not. With a modifier y
  // becomes about 0.15.
  const u32 vx = bits(f32(ppc::fmuls(f64(kForward), f64(kFacing))));
  const u32 vy = bits(kUp);
  const u32 scaled = bits(f32(ppc::fmuls(f64(kUp), 0.5)));
  struct Case {
    const char* name;
    u32 fn;
    u32 modifier;
    std::vector<std::string> stores;
  };
  const std::vector<Case> cases = {
      {"x", ft_80085204, 0, {store(kFighter + 0x80, vx)}},
      {"y", ft_800851C0, 0, {store(kFighter + 0x84, vy)}},
      {"x then y", ft_80085134, 0, {store(kFighter + 0x80, vx), store(kFighter + 0x84, vy)}},
      {"y without a modifier", ft_800851D0, 0, {store(kFighter + 0x84, vy)}},
      {"y scaled by the modifier", ft_800851D0, 0x80540000, {store(kFighter + 0x84, scaled)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A non-zero word turns the scaling on. The factor of 0.5 comes from kModifier + 0x14, not
    // from the address given in the case.
    f.set_u32(kFighter + 0x197C, k.modifier);
    EXPECT_EQ(fighter_stores(run(k.fn)), k.stores);
    EXPECT_TRUE(made().empty());
  }
}

TEST_F(Sub26PhysicsRoutines, SelfVelocityRotatedByTheMotionAngle) {
  struct Case {
    const char* name;
    f32 angle, co, si;
  };
  const Case cases[] = {
      {"no angle", 0.0f, 1.0f, 0.0f},
      {"a turned motion", 0.6f, 0.825336f, 0.564642f},
      {"negative sine", -1.2f, 0.362358f, -0.932039f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.set_f32(kFighter + 0x6BC, k.angle);
    // Replaces the stub of the case before. The case is captured by value, so the stub does not
    // depend on the loop variable.
    f.stub(cosf, [k](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(k.co); });
    f.stub(sinf, [k](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(k.si); });
    const auto stores = fighter_stores(run(ft_80085154));
    const auto calls = made();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, cosf);
    EXPECT_EQ(calls[0].farg(1), f64(k.angle));
    EXPECT_EQ(calls[0].lr, ft_80085154 + 4);
    EXPECT_EQ(calls[1].target, sinf);
    // The cosine came back in f1, the register that also carries the argument, so the angle has to
    // be loaded again before this call.
    EXPECT_EQ(calls[1].farg(1), f64(k.angle));
    EXPECT_EQ(calls[1].lr, ft_80085154 + 8);
    const f64 fwd = ppc::fmuls(f64(kForward), f64(kFacing));
    // An ordinary rotation of (forward * facing, up). For the angle 0.6 it gives about -1.077 and
    // -0.374; with no angle it leaves -1.1 and 0.3. The product with kUp is rounded on its own and
    // the other one is fused into the sum, so swapping the two could change the last bit.
    const f64 x = ppc::fmsubs(fwd, f64(k.co), ppc::fmuls(f64(kUp), f64(k.si)));
    const f64 y = ppc::fmadds(fwd, f64(k.si), ppc::fmuls(f64(kUp), f64(k.co)));
    EXPECT_EQ(stores, (std::vector<std::string>{store(kFighter + 0x80, ppc::stfs_bits(x)),
                                                store(kFighter + 0x84, ppc::stfs_bits(y))}));
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
