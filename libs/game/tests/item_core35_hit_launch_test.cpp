// The enemy's launch from the last hit it took: the speed from the
// knockback, the launch angle from the hit angle (in degrees, or the
// automatic angle: fixed in the air, growing with the knockback on the
// ground up to its limit), the direction mirrored by the hit direction, and
// on the ground the test against the floor normal that either keeps the
// launch (it leaves the floor) or turns it along the floor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/tests/item_core35.h"

namespace korv::game::item_core35::hit_launch {
namespace {

using item_smoke::plant;

// Guest addresses: the launch routine, then its three callees in call order. The tests match each
// return address to site 0 for the cosine, site 1 for the sine and site 2 for the floor angle.
constexpr u32 kLaunch = 0x8027B798, kCos = 0x80326240, kSin = 0x803263D4, kAngle = 0x8000D620;
constexpr u32 kFtData = 0x80A93000, kOut = 0x80A93800;
// Pi/180 given as an exact single-precision pattern, because the angles below are compared bit for
// bit.
const f32 kD2R = std::bit_cast<f32>(0x3C8EFA35u);

// Stub answers, not a real cosine and sine pair. Both are exact in binary, so the products stay
// exact, and the different values and signs expose swapped components.
constexpr f32 kCosAnswer = 0.5f, kSinAnswer = -0.25f;

struct Rig {
  testing::PortFixture f;
  // The angle stub reads this through the captured this pointer, so a test may change it after
  // construction, up to the call to run(). A Rig must stay at its address for the same reason.
  f64 floor_angle = 0.5;
  Rig() {
    f.register_unit("vantor/it/ityelk");
    link_item(f);
    plant(f, kLaunch, {kCos, kSin, kAngle});
    f.set_u32(0x804D6554, kFtData);
    // Speed per unit of knockback: the default 60 gives 60 * 0.75 = 45.
    f.set_f32(kFtData + 0x100, 0.75f);
    f.set_f32(kFtData + 0x144, 0.3f);
    // Limit of the automatic ground angle in degrees, followed by the knockback range 30 to 90
    // over which it grows.
    f.set_f32(kFtData + 0x148, 40.0f);
    f.set_f32(kFtData + 0x14C, 30.0f);
    f.set_f32(kFtData + 0x150, 90.0f);
    f.set_f32(kItem + 0xCC8, 60.0f);
    f.set_u32(kItem + 0xCAC, 45);
    f.set_f32(kItem + 0xCCC, -1.0f);
    // Floor normal x and y. They differ, so swapping them when turning the launch along the floor
    // would show.
    f.set_f32(kItem + 0x4CC, 0.25f);
    f.set_f32(kItem + 0x4D0, 0.5f);
    // A marker in the third output component, so the zero checked later must have been written by
    // the routine.
    f.set_u32(kOut + 8, 0x77777777);
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = kCosAnswer; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = kSinAnswer; });
    f.stub(kAngle, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = floor_angle; });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Returns r3: 1 when a ground launch leaves the floor, 0 in the air or when it is turned along
  // the floor.
  u32 run() {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = kOut;
    f.call(kLaunch);
    return cpu().regs.gpr[3];
  }
};

TEST(EnemyHitLaunch, TheLaunchAngle) {
  struct Case {
    const char* what;
    i32 hit_angle;
    u32 airborne;
    f32 knockback;
    f32 angle;  // handed to cosf and sinf
  };
  const f32 limit = 40.0f * kD2R;
  // One degree plus 40 degrees spread over the range: knockback 31 gives 40 * 1/60 + 1, about 1.67
  // degrees. The curve passes the 40 degree limit at 88.5, which is why 89 already expects the
  // limit. The fused multiply-add rounds once, and the bit comparison depends on that.
  auto grown = [](f32 k) { return kD2R * std::fmaf(40.0f, (k - 30.0f) / (90.0f - 30.0f), 1.0f); };
  const Case cases[] = {
      {"degrees", 45, 0, 60.0f, kD2R * 45.0f},
      {"negative degrees in the air", -30, 1, 60.0f, kD2R * -30.0f},
      {"automatic in the air: radians as given", 361, 1, 60.0f, 0.3f},
      {"automatic on the ground, below the range: flat", 361, 0, 29.9f, 0.0f},
      {"automatic at the start of the range: one degree", 361, 0, 30.0f, kD2R},
      {"automatic inside the range", 361, 0, 31.0f, grown(31.0f)},
      {"automatic past the limit", 361, 0, 89.0f, limit},
      {"automatic far past the range", 361, 0, 500.0f, limit},
      {"a NaN knockback keeps what was computed", 361, 0, kNaN, kNaN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    // 361 selects the automatic angle; the other values are signed degrees.
    r.f.set_u32(kItem + 0xCAC, u32(k.hit_angle));
    r.f.set_u32(kItem + 0xC0, k.airborne);
    r.f.set_f32(kItem + 0xCC8, k.knockback);
    r.run();
    const auto cos = r.f.calls_to(kCos), sin = r.f.calls_to(kSin);
    ASSERT_EQ(cos.size(), 1u);
    ASSERT_EQ(sin.size(), 1u);
    // NaN equals nothing, itself included, so this row needs its own test. It shows that an
    // unordered knockback becomes neither the flat angle nor the limit.
    if (std::isnan(k.angle)) {
      EXPECT_TRUE(std::isnan(cos[0].farg(1)));
    } else {
      // The bit comparison also tells +0 from -0 in the flat case. The double comparison after it
      // requires that the register already held a value rounded to single.
      EXPECT_EQ(bits(f32(cos[0].farg(1))), bits(k.angle));
      EXPECT_EQ(cos[0].farg(1), f64(k.angle));
      EXPECT_EQ(sin[0].farg(1), f64(k.angle));
    }
    EXPECT_EQ(cos[0].lr, site(kLaunch, 0));
    EXPECT_EQ(sin[0].lr, site(kLaunch, 1));
  }
}

TEST(EnemyHitLaunch, AirAndGroundLaunches) {
  struct Case {
    const char* what;
    u32 airborne;
    f32 direction;
    f64 floor_angle;
    u32 result;
    bool along_floor;
  };
  // The single nearest to pi/2, widened to double. Only an angle strictly below it keeps the
  // launch, so equality and NaN both go along the floor.
  const f64 quarter = 1.5707963705062866;
  const Case cases[] = {
      {"in the air", 1, -1.0f, 0.0, 0, false},
      {"in the air the other way", 1, 1.0f, 0.0, 0, false},
      {"away from the floor", 0, -1.0f, 0.5, 1, false},
      {"just below a quarter turn", 0, 1.0f, 1.5707963, 1, false},
      {"a quarter turn: along the floor", 0, -1.0f, quarter, 0, true},
      {"into the floor", 0, 1.0f, 2.5, 0, true},
      {"a NaN angle: along the floor", 0, 1.0f, std::nan(""), 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    r.f.set_u32(kItem + 0xC0, k.airborne);
    r.f.set_f32(kItem + 0xCCC, k.direction);
    r.floor_angle = k.floor_angle;
    EXPECT_EQ(r.run(), k.result);
    const f32 speed = 60.0f * 0.75f, vx = speed * kCosAnswer, vy = speed * kSinAnswer;
    // With the speed 45, vx is 22.5, so direction -1 gives +22.5 and direction 1 gives -22.5. The
    // vertical part is not mirrored.
    const f32 ex = -vx * k.direction;
    EXPECT_EQ(rt::read32(r.cpu(), kItem + 0x2C), bits(k.direction));
    const auto angle = r.f.calls_to(kAngle);
    // An airborne launch must not ask for the floor angle at all.
    ASSERT_EQ(angle.size(), k.airborne ? 0u : 1u);
    f32 x = ex, y = vy;
    if (!k.airborne) {
      // The unturned launch vector sits in the routine's stack frame, and its address is the
      // second argument of the angle call.
      const u32 e = angle[0].sp + 0x14;
      EXPECT_EQ(angle[0].arg(3), kItem + 0x4CC);
      EXPECT_EQ(angle[0].arg(4), e);
      EXPECT_EQ(rt::read32(r.cpu(), e), bits(ex));
      EXPECT_EQ(rt::read32(r.cpu(), e + 4), bits(vy));
      EXPECT_EQ(rt::read32(r.cpu(), e + 8), 0u);
      EXPECT_EQ(angle[0].lr, site(kLaunch, 2));
      if (k.along_floor) {
        // The turned launch is (normal y, -normal x) times the horizontal speed, and the vertical
        // speed drops out. For ex = 22.5 that gives 11.25 and -5.625.
        x = 0.5f * ex;
        y = -0.25f * ex;
      }
    }
    EXPECT_EQ(rt::read32(r.cpu(), kOut), bits(x));
    EXPECT_EQ(rt::read32(r.cpu(), kOut + 4), bits(y));
    EXPECT_EQ(rt::read32(r.cpu(), kOut + 8), 0u);
  }
}

}  // namespace
}  // namespace korv::game::item_core35::hit_launch
