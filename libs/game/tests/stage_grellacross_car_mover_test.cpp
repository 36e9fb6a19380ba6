// The race-track stage's car mover on the port fixture, car by car: the
// advance and its lap wrap, the joint setters' dirty marking and assertions,
// the damage limits (smoke, wreck, both at once), the shared pass-by
// cooldown, the quake box with its entry sounds, the hazard item and the
// wreck fire, and the block dispatch: a callee's jump into the mover, an
// __assert that comes back, and the stop at an address that is no block.
// The track's callees are stand-ins that put each car where the test wants
// it.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

namespace korv::game::stage_grellacross_car_mover {
namespace {

using testing::PortFixture;

constexpr u32 kMover = 0x801F1A34, kEffect = 0x801F2AB0;
constexpr u32 kScale = 0x801C0498, kCameraPos = 0x80030788, kSpline = 0x80378A94, kTangent = 0x8000E9F0;
constexpr u32 kJointPoint = 0x8000B1CC, kSub = 0x8000D4C4, kAdd = 0x8000D46C, kDiff = 0x8000D4F8;
constexpr u32 kNormalize = 0x8000D2EC, kCross = 0x80342E58, kAngles = 0x801C5AEC, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220, kStageEffect = 0x801C96F8, kRandi = 0x80380580, kRandf = 0x80380528;
constexpr u32 kSlotSound = 0x801C5440, kSlotVolume = 0x801C5630, kSound = 0x801C53EC, kQuake = 0x80030E44;
constexpr u32 kStopEffects = 0x801C98A0, kUnref = 0x8037115C, kModel = 0x801C13D0, kAddChild = 0x803717A8;
constexpr u32 kItemMake = 0x801C8CFC, kItemValues = 0x801C8DE0, kItemHand = 0x801C8E08, kItemRemove = 0x801C8CDC;

constexpr u32 kParamPtr = 0x804D69D0, kCars = 0x8049F4B8, kItemWords = 0x803E3C6C;
constexpr u32 kParam = 0x80700000, kCarGObj = 0x80701000, kCarGround = 0x80702000, kMainGObj = 0x80703000;
constexpr u32 kMainGround = 0x80704000, kRoot = 0x80705000, kJ5 = 0x80706000, kJ9 = 0x80707000;
constexpr u32 kJoints = 0x80740000;  // car joints 0x100 apart

// Every call site of the mover in the guest's order: each block after a
// call is known by its site, so no two sites may share a return address.
// clang-format off
const std::vector<u32> kSites = {
    kScale, kCameraPos,
    kSpline, kSpline, kSpline, kSub, kAdd, kJointPoint,  // edge A's point
    kSpline, kSpline, kSpline, kSub, kAdd, kJointPoint,  // edge B's point
    kDiff, kNormalize,
    kTangent, kTangent, kTangent, kSub, kAdd, kJointPoint, kJointPoint, kSub, kNormalize,  // edge A's direction
    kTangent, kTangent, kTangent, kSub, kAdd, kJointPoint, kJointPoint, kSub, kNormalize,  // edge B's direction
    kAdd, kNormalize, kCross, kNormalize, kCross, kNormalize,
    kAssert, kDirty, kAssert,  // translation
    kAngles,
    kAssert, kAssert, kDirty, kAssert,  // rotation x
    kAssert, kAssert, kDirty, kAssert,  // rotation y
    kAssert, kAssert, kDirty, kAssert,  // rotation z
    kStageEffect, kRandi, kSlotSound, kSlotSound, kSlotSound, kSlotVolume,  // pass-by
    kStopEffects, kStageEffect, kUnref, kModel, kAddChild, kRandf,  // wreck
    kAssert, kDirty, kAssert, kAssert, kDirty, kAssert,  // the wreck model's two setters
    kItemRemove, kEffect,
    kQuake, kRandi, kSound, kSound, kSound, kRandi, kSound, kSound, kSound,  // quake box
    kItemMake, kItemValues, kItemHand, kItemRemove,  // hazard item
    kStopEffects, kEffect};  // wreck fire
// clang-format on

// The return address of the n-th call of `callee` as an offset into the mover.
u32 site_offset(u32 callee, u32 n) {
  for (u32 k = 0; k < kSites.size(); ++k)
    if (kSites[k] == callee && n-- == 0) return 4 * k + 4;
  return 0;
}

u32 car(u32 i) { return kCars + 44 * i; }
u32 joint(u32 i) { return kJoints + 0x100 * i; }

struct AssertStop {
  u32 line, text;
};

struct Point {
  f32 x, y, z;
};

struct EllacrossCarMover : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  std::vector<Point> at = std::vector<Point>(30, Point{1000.0f, 1000.0f, 1000.0f});
  u32 placed = 0;  // the car whose edge point comes next
  u32 randi = 0;
  u32 model = 0;

  EllacrossCarMover() {
    f.register_unit("vantor/gr/grellacross");
    plant_calls(f, kMover, kSites);
    for (const u32 c : {kScale, kCameraPos,   kSpline, kTangent,     kSub,        kAdd,       kDiff,       kNormalize,
                        kCross, kAngles,      kDirty,  kStageEffect, kRandf,      kSlotSound, kSlotVolume, kSound,
                        kQuake, kStopEffects, kUnref,  kAddChild,    kItemValues, kItemHand,  kItemRemove})
      f.stub(c);
    f.stub(kAssert, [](rt::Cpu& c) { throw AssertStop{c.regs.gpr[4], c.regs.gpr[5]}; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kModel, [this](rt::Cpu& c) { c.regs.gpr[3] = model; });
    f.stub(kItemMake, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80780000; });
    f.stub(kEffect, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80790000 + c.regs.gpr[3]; });
    // Both edge points of a car at the point the test chose: with the up
    // vector 0 the car stands there.
    f.stub(kJointPoint, [this](rt::Cpu& c) {
      const u32 out = c.regs.gpr[5];
      const u32 sp = c.regs.gpr[1];
      if (out == sp + 0xCC || out == sp + 0xC0) {
        const Point& p = at[placed];
        rt::write32(c, out, std::bit_cast<u32>(p.x));
        rt::write32(c, out + 4, std::bit_cast<u32>(p.y));
        rt::write32(c, out + 8, std::bit_cast<u32>(p.z));
        if (out == sp + 0xC0) placed = (placed + 1) % 30;
      }
    });
    f.stub(kCross, [](rt::Cpu& c) {
      for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, 0);
    });
    f.stub(kCameraPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 8, std::bit_cast<u32>(40.0f)); });
    set(0x804DB404, 1.0f);   // LAP
    set(0x804DB418, 0.93f);  // GAP_END
    set(0x804DB41C, 0.01f);  // GAP_START
    set(0x804DB420, 0.07f);
    set(0x804DB424, 0.08f);
    set(0x804DB484, 0.6f);  // DIR_LOW
    set(0x804DB488, 0.7f);
    set(0x804DB3F8, 0.0f);       // DIR_FIXED
    set(0x804DB4A4, 0.5f);       // MID
    f.set_f64(0x804DB4A8, 3.0);  // LIFT, with HALF the Newton step of the square root
    f.set_f64(0x804DB4B0, 0.5);
    set(0x804DB4B8, 100.0f);  // SOUND_RANGE
    set(0x804DB4BC, 2.0f);
    set(0x804DB4C0, 1.0f);
    set(0x804DB4C4, 0.1f);  // BEHIND_MAX
    set(0x804DB4C8, 0.0f);  // BEHIND_MIN
    set(0x804DB4CC, -10.0f);
    set(0x804DB4D0, 10.0f);
    set(0x804DB4D4, -5.0f);  // QUAKE_Z_LOW
    set(0x804DB4D8, 5.0f);
    set(0x804DB4DC, 0.0f);  // HAZARD_Z_LOW
    set(0x804DB4E0, 3.0f);
    set(0x804DB4E4, 6.0f);
    set(0x804DB4E8, 7.0f);
    set(0x804DB4EC, 30.0f);   // FIRE_Z_MAX
    set(0x804DB4F0, -30.0f);  // FIRE_Z_MIN
    f.set_u32(kParamPtr, kParam);
    set(kParam + 0x2C, 50.0f);
    set(kParam + 0x30, 100.0f);
    f.set_u32(kCarGObj + 0x28, kRoot);
    f.set_u32(kCarGObj + 0x2C, kCarGround);
    f.set_u32(kMainGObj + 0x2C, kMainGround);
    f.set_u32(kMainGround + 0xDC, kJ5);
    f.set_u32(kMainGround + 0xE0, kJ9);
    set(kMainGround + 0xD4, 0.5f);
    set(kMainGround + 0xD8, 0.5f);  // platform parameter 0.5
    f.set_u32(kRoot + 0x10, joint(0));
    for (u32 i = 0; i < 30; ++i) {
      f.set_u32(joint(i) + 0x08, i == 29 ? 0 : joint(i + 1));
      f.set_u32(joint(i) + 0x10, 0x80760000 + 0x100 * i);
      f.set_u32(joint(i) + 0x14, 0);
      set(car(i) + 4, 0.3f);
      f.set_u32(kItemWords + 4 * i, 0xC0DE0000 + i);
    }
  }
  void set(u32 a, f32 v) { f.set_f32(a, v); }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(cpu, a)); }
  void run() {
    placed = 0;
    f.clear_calls();
    cpu.regs.gpr[3] = kCarGObj;
    cpu.regs.gpr[4] = kMainGObj;
    f.call(kMover);
  }
  AssertStop run_to_assert() {
    try {
      run();
    } catch (const AssertStop& s) {
      return s;
    }
    return {0, 0};
  }
  std::vector<u32> effects_started() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEffect)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(EllacrossCarMover, AdvanceAndLapWrap) {
  const struct {
    f32 t, speed, t_after;
  } cases[] = {{0.3f, 0.0f, 0.3f},
               {0.75f, 0.25f, 1.0f},
               {0.9f, 0.25f, f32(f64(f32(0.9 + f64(0.25f))) - 1.0)},
               {0.5f, 2.0f, 1.5f}};
  for (const auto& c : cases) {
    set(car(7), 3.0f);
    set(car(7) + 4, c.t);
    set(car(7) + 8, c.speed);
    run();
    EXPECT_EQ(single(car(7) + 4), c.t_after) << c.t;
    EXPECT_EQ(single(car(7)), f32(3.0 + f64(c.speed))) << c.t;
  }
  EXPECT_EQ(f.calls_to(kAngles).size(), 30u);
  EXPECT_EQ(f.calls_to(kScale).size(), 1u);
}

TEST_F(EllacrossCarMover, PositionAndJointWrites) {
  at[4] = {1.25f, -2.5f, 700.0f};
  run();
  EXPECT_EQ(single(car(4) + 0x14), 1.25f);
  EXPECT_EQ(single(car(4) + 0x18), -2.5f);
  EXPECT_EQ(single(car(4) + 0x1C), 700.0f);
  EXPECT_EQ(single(joint(4) + 0x38), 1.25f);
  EXPECT_EQ(single(joint(4) + 0x40), 700.0f);
  // Four setters a car, each marking the joint.
  EXPECT_EQ(f.calls_to(kDirty).size(), 120u);
}

TEST_F(EllacrossCarMover, DirtyMarkingByFlags) {
  const struct {
    u32 flags, marks;
  } cases[] = {{0x02000000, 0}, {0x40, 0}, {0x00800040, 4}, {0x02800000, 0}, {0x80, 4}};
  for (const auto& c : cases) {
    f.set_u32(joint(9) + 0x14, c.flags);
    run();
    u32 n = 0;
    for (const auto& d : f.calls_to(kDirty)) n += d.arg(3) == joint(9);
    EXPECT_EQ(n, c.marks) << c.flags;
  }
}

TEST_F(EllacrossCarMover, SetterAssertions) {
  f.set_u32(joint(5) + 0x08, 0);  // car 6 has no joint
  auto s = run_to_assert();
  EXPECT_EQ(s.line, 916u);
  EXPECT_EQ(s.text, 0x804D46D8u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(3), 0x804D46D0u);
  f.set_u32(joint(5) + 0x08, joint(6));
  f.set_u32(joint(2) + 0x14, 0x00020000);
  s = run_to_assert();
  EXPECT_EQ(s.line, 640u);
  EXPECT_EQ(s.text, 0x803E347Cu);
}

TEST_F(EllacrossCarMover, DamageLimits) {
  const struct {
    const char* what;
    f32 damage;
    bool smoke, wreck;
  } cases[] = {{"at the smoke limit", 50.0f, false, false},
               {"above the smoke limit", 50.5f, true, false},
               {"at the wreck limit", 100.0f, true, false},
               {"above the wreck limit", 100.5f, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    set(car(12) + 0x10, c.damage);
    f.set_u8(car(12) + 0x22, 0);
    f.set_u32(car(12) + 0x28, 0);
    f.set_u32(car(12) + 0x24, 0x80770000);
    at[12] = {1000.0f, 1000.0f, 100.0f};  // beyond the fire window
    run();
    const auto e = f.calls_to(kEffect);
    EXPECT_EQ(e.size(), c.smoke ? 1u : 0u);
    if (c.smoke) {
      EXPECT_EQ(e[0].arg(3), 278u);
      EXPECT_EQ(e[0].arg(4), joint(12));
      EXPECT_EQ(rt::read32(cpu, car(12) + 0x28), 0x80790000u + 278);
    }
    EXPECT_EQ(rt::read8(cpu, car(12) + 0x22) & 0x80, c.wreck ? 0x80 : 0);
    if (c.wreck) {
      EXPECT_EQ(f.calls_to(kStopEffects).at(0).arg(3), joint(12));
      EXPECT_EQ(f.calls_to(kStageEffect).at(0).arg(3), 227u);
      EXPECT_EQ(f.calls_to(kStageEffect).at(0).arg(4), 0u);
      EXPECT_EQ(f.calls_to(kUnref).at(0).arg(3), 0x80760000u + 0x100 * 12);
      EXPECT_EQ(f.calls_to(kModel).at(0).arg(3), 5u);
      EXPECT_EQ(f.calls_to(kModel).at(0).arg(4), 0u);
      EXPECT_TRUE(f.calls_to(kAddChild).empty());  // no model loaded
      EXPECT_TRUE(f.calls_to(kRandf).empty());
      EXPECT_EQ(f.calls_to(kItemRemove).at(0).arg(3), 0x80770000u);
      EXPECT_EQ(rt::read32(cpu, car(12) + 0x24), 0u);
      EXPECT_EQ(rt::read32(cpu, car(12) + 0x28), 0u);
    }
  }
}

TEST_F(EllacrossCarMover, WreckWithAModelAndTheFireAtOnce) {
  model = 0x807A0000;
  set(car(3) + 0x10, 500.0f);
  at[3] = {1000.0f, 1000.0f, 30.0f};  // exactly at FIRE_Z_MAX, below the camera
  f.set_u32(0x803B81B8, 0x3F800000);
  f.set_u32(0x803B81BC, 0x40000000);
  f.set_u32(0x803B81C0, 0x40400000);
  run();
  EXPECT_EQ(effects_started(), (std::vector<u32>{281}));
  const auto add = f.calls_to(kAddChild).at(0);
  EXPECT_EQ(add.arg(3), joint(3));
  EXPECT_EQ(add.arg(4), model);
  EXPECT_EQ(f.calls_to(kRandf).size(), 1u);
  EXPECT_EQ(rt::read32(cpu, model + 0x38), 0x3F800000u);
  EXPECT_EQ(rt::read32(cpu, model + 0x3C), 0x40000000u);
  EXPECT_EQ(rt::read32(cpu, model + 0x40), 0x40400000u);
  EXPECT_EQ(rt::read32(cpu, car(3) + 0x28), 0x80790000u + 281);
  // Next call: the fire stays; beyond the window it is stopped.
  run();
  EXPECT_TRUE(effects_started().empty());
  at[3] = {1000.0f, 1000.0f, 30.5f};
  run();
  EXPECT_EQ(f.calls_to(kStopEffects).at(0).arg(3), joint(3));
  EXPECT_EQ(rt::read32(cpu, car(3) + 0x28), 0u);
  at[3] = {1000.0f, 1000.0f, 41.0f};  // beyond the camera's z
  run();
  EXPECT_TRUE(effects_started().empty());
}

TEST_F(EllacrossCarMover, PassByCooldownIsShared) {
  for (const u32 c : {5u, 9u}) f.set_u16(car(c) + 0x20, 0x000A);
  at[5] = {1000.0f, 1000.0f, 1.0f};  // z not below DIR_FIXED: no sound
  f.set_u16(kCarGround + 0xC4, 1);
  run();
  const auto e = f.calls_to(kStageEffect);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].arg(3), 282u);
  EXPECT_EQ(e[0].arg(4), 0u);
  EXPECT_TRUE(f.calls_to(kSlotSound).empty());
  EXPECT_EQ(rt::read16(cpu, kCarGround + 0xC4), 7);
  for (u32 n = 0; n < 6; ++n) run();
  EXPECT_TRUE(f.calls_to(kStageEffect).empty());
  EXPECT_EQ(rt::read16(cpu, kCarGround + 0xC4), 1);
  run();
  EXPECT_EQ(f.calls_to(kStageEffect).size(), 1u);
  // A negative cooldown counts on down.
  f.set_u16(kCarGround + 0xC4, 0xFFFF);
  run();
  EXPECT_EQ(rt::read16(cpu, kCarGround + 0xC4), 0xFFFE);
  EXPECT_TRUE(f.calls_to(kStageEffect).empty());
}

TEST_F(EllacrossCarMover, PassBySoundByDistance) {
  f.set_u16(car(8) + 0x20, 0x000A);
  at[8] = {30.0f, 40.0f, -120.0f};  // 130 from the origin
  for (const u32 k : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(k);
    randi = k;
    f.set_u16(kCarGround + 0xC4, 0);
    at[8].z = -0.0f - 0.5f;  // about 50 from the origin
    run();
    const auto s = f.calls_to(kSlotSound);
    if (k < 3) {
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(s[0].arg(3), kCarGround);
      EXPECT_EQ(s[0].arg(4), 0u);
      EXPECT_EQ(s[0].arg(5), 380009u - k);
    } else {
      EXPECT_TRUE(s.empty());
    }
    const auto v = f.calls_to(kSlotVolume);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].arg(4), 0u);
    EXPECT_NEAR(v[0].farg(1), 1.0 - 50.0025 / 100.0, 1e-5);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
  }
  f.set_u16(kCarGround + 0xC4, 0);
  at[8] = {30.0f, 40.0f, -120.0f};
  run();
  EXPECT_TRUE(f.calls_to(kSlotVolume).empty());
  EXPECT_EQ(rt::read16(cpu, kCarGround + 0xC4), 7);
}

TEST_F(EllacrossCarMover, QuakeBoxAndItsSounds) {
  set(car(20) + 4, 0.45f);  // 0.05 behind the platform
  at[20] = {0.0f, 0.0f, -1.0f};
  randi = 1;
  f.set_u8(kMainGround + 0xD0, 0x40);
  run();
  ASSERT_EQ(f.calls_to(kQuake).size(), 1u);
  EXPECT_EQ(f.calls_to(kQuake)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(kQuake)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 380005u);
  EXPECT_EQ(rt::read8(cpu, car(20) + 0x22) & 0x40, 0x40);
  // Inside again: the quake, no sound.
  run();
  EXPECT_EQ(f.calls_to(kQuake).size(), 1u);
  EXPECT_TRUE(f.calls_to(kSound).empty());
  // Out of the box on the window: the bit is cleared; the other sound set.
  at[20] = {10.0f, 0.0f, -1.0f};
  run();
  EXPECT_TRUE(f.calls_to(kQuake).empty());
  EXPECT_EQ(rt::read8(cpu, car(20) + 0x22) & 0x40, 0);
  f.set_u8(kMainGround + 0xD0, 0x00);
  at[20] = {0.0f, 0.0f, -1.0f};
  randi = 2;
  run();
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 380001u);
  // Outside the window the bit is kept.
  set(car(20) + 4, 0.5f);
  at[20] = {100.0f, 0.0f, -1.0f};
  run();
  EXPECT_EQ(rt::read8(cpu, car(20) + 0x22) & 0x40, 0x40);
}

TEST_F(EllacrossCarMover, HazardItemInsideItsBox) {
  set(car(21) + 4, 0.45f);
  at[21] = {0.0f, 0.0f, 1.0f};
  run();
  const auto m = f.calls_to(kItemMake);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].arg(3), 0u);
  EXPECT_EQ(m[0].arg(4), 2u);
  EXPECT_EQ(m[0].arg(5), kCarGround);
  EXPECT_EQ(m[0].arg(6), joint(21));
  EXPECT_EQ(m[0].arg(7), 0x801F1A0Cu);
  EXPECT_EQ(m[0].arg(8), 0xC0DE0000u + 21);
  EXPECT_EQ(m[0].arg(9), 0u);
  const auto v = f.calls_to(kItemValues).at(0);
  EXPECT_EQ(v.arg(3), 0x80780000u);
  const f64 want[] = {0.0, 0.0, 3.0, 0.0, 0.0, 6.0, 7.0};
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(v.farg(k + 1), want[k]) << k;
  EXPECT_EQ(f.calls_to(kItemHand).at(0).arg(3), 0x80780000u);
  EXPECT_EQ(rt::read32(cpu, car(21) + 0x24), 0x80780000u);
  run();
  EXPECT_TRUE(f.calls_to(kItemMake).empty());
  at[21] = {0.0f, 0.0f, 0.0f};  // on the lower bound: outside
  run();
  EXPECT_EQ(f.calls_to(kItemRemove).at(0).arg(3), 0x80780000u);
  EXPECT_EQ(rt::read32(cpu, car(21) + 0x24), 0u);
}

}  // namespace
}  // namespace korv::game::stage_grellacross_car_mover

namespace korv::game::stage_grellacross_car_mover {
namespace {

// The pass-by and quake-box sounds each have a call site per random answer,
// in the order 380009, 380008, 380007 and 380006 .. 380001; the random draws
// one site each in the pass-by and in both quake sound sets.
TEST_F(EllacrossCarMover, SoundCallSitesFollowTheRandomAnswer) {
  const auto offset = site_offset;
  f.set_u16(car(8) + 0x20, 0x000A);
  for (const u32 k : {0u, 1u, 2u}) {
    SCOPED_TRACE(k);
    randi = k;
    f.set_u16(kCarGround + 0xC4, 0);
    at[8] = {3.0f, 4.0f, -1.0f};
    run();
    const auto s = f.calls_to(kSlotSound).at(0);
    EXPECT_EQ(s.arg(5), 380009u - k);
    EXPECT_EQ(s.lr - kMover, offset(kSlotSound, k));
    EXPECT_EQ(f.calls_to(kRandi).at(0).lr - kMover, offset(kRandi, 0));
  }
  f.set_u16(car(8) + 0x20, 0);
  set(car(20) + 4, 0.45f);
  for (const u8 set_bit : {u8(0x40), u8(0x00)}) {
    for (const u32 k : {0u, 1u, 2u}) {
      SCOPED_TRACE(k);
      randi = k;
      f.set_u8(kMainGround + 0xD0, set_bit);
      f.set_u8(car(20) + 0x22, 0);
      at[20] = {0.0f, 0.0f, -1.0f};
      run();
      const auto s = f.calls_to(kSound).at(0);
      const u32 n = (set_bit ? 0 : 3) + k;
      EXPECT_EQ(s.arg(3), 380006u - n);
      EXPECT_EQ(s.lr - kMover, offset(kSound, n));
      EXPECT_EQ(f.calls_to(kRandi).at(0).lr - kMover, offset(kRandi, set_bit ? 1 : 2));
    }
  }
}

}  // namespace
}  // namespace korv::game::stage_grellacross_car_mover

namespace korv::game::stage_grellacross_car_mover {
namespace {

// The edge-point rule, the direction window and the lifted position between
// the two edges, on the first car.
struct EllacrossCarPlacement : EllacrossCarMover {
  struct SplineCall {
    u32 target, out, spline;
    f64 t;
  };
  std::vector<SplineCall> first_car;
  bool first = true;
  EllacrossCarPlacement() {
    for (const u32 c : {kSpline, kTangent})
      f.stub(c, [this, c](rt::Cpu& cpu) {
        if (first) first_car.push_back({c, cpu.regs.gpr[3] - cpu.regs.gpr[1], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0});
      });
    f.stub(kAngles, [this](rt::Cpu&) { first = false; });
    f.stub(kJointPoint, [](rt::Cpu& c) {
      const u32 out = c.regs.gpr[5], sp = c.regs.gpr[1];
      const f32 a[] = {1.0f, 2.0f, 3.0f}, b[] = {5.0f, 10.0f, -1.0f};
      if (out == sp + 0xCC || out == sp + 0xC0)
        for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, std::bit_cast<u32>(out == sp + 0xCC ? a[k] : b[k]));
    });
    f.stub(kCross, [](rt::Cpu& c) {
      const bool up = c.regs.gpr[5] == c.regs.gpr[1] + 0x90;
      for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, up && k == 4 ? 0x3F800000u : 0u);
    });
    f.set_u32(kJ9 + 0x18, 0x807B0000);  // edge A's spline
    f.set_u32(kJ5 + 0x18, 0x807C0000);  // edge B's spline
  }
  std::vector<SplineCall> calls_of(u32 target) {
    std::vector<SplineCall> out;
    for (const auto& c : first_car)
      if (c.target == target) out.push_back(c);
    return out;
  }
};

TEST_F(EllacrossCarPlacement, PlainStretchAndLiftedPosition) {
  set(car(0) + 4, 0.5f);
  set(car(0) + 0x0C, 0.3f);
  run();
  const auto s = calls_of(kSpline);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].out, 0xD8u);
  EXPECT_EQ(s[0].spline, 0x807B0000u);
  EXPECT_EQ(s[0].t, 0.5);
  EXPECT_EQ(s[1].spline, 0x807C0000u);
  const auto d = calls_of(kTangent);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].out, 0xA8u);
  EXPECT_EQ(d[0].spline, 0x807B0000u);
  EXPECT_EQ(d[1].out, 0x9Cu);
  EXPECT_EQ(d[1].spline, 0x807C0000u);
  const f32 lane = 0.3f;
  const f32 sx = f32(4.0 * f64(lane) + 1.0), sy = f32(8.0 * f64(lane) + 2.0), sz = f32(-4.0 * f64(lane) + 3.0);
  EXPECT_EQ(single(car(0) + 0x14), sx);
  EXPECT_EQ(single(car(0) + 0x18), f32(3.0 + f64(sy)));
  EXPECT_EQ(single(car(0) + 0x1C), sz);
}

TEST_F(EllacrossCarPlacement, ChordAcrossTheWrapAndTheDirectionWindow) {
  // DIR_FIXED is 0.0 here: inside the window the directions come from the
  // chord at 0.0.
  const struct {
    f32 t;
    bool chord, direction_chord;
    f32 direction;  // the parameter the tangents are taken at
  } cases[] = {{0.95f, true, true, 0.95f},   {0.005f, true, true, 0.005f}, {0.93f, false, false, 0.93f},
               {0.01f, false, false, 0.01f}, {0.65f, false, true, 0.0f},   {0.6f, false, false, 0.6f},
               {0.7f, false, false, 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    first_car.clear();
    first = true;
    set(car(0) + 4, c.t);
    run();
    const auto s = calls_of(kSpline);
    if (c.chord) {
      ASSERT_EQ(s.size(), 4u);
      EXPECT_EQ(s[0].out, 0x68u);
      EXPECT_EQ(s[0].t, f64(0.93f));
      EXPECT_EQ(s[1].out, 0x74u);
      EXPECT_EQ(s[1].t, f64(0.01f));
      EXPECT_EQ(s[2].out, 0x50u);
      EXPECT_EQ(s[3].out, 0x5Cu);
    } else {
      ASSERT_EQ(s.size(), 2u);
      EXPECT_EQ(s[0].t, f64(c.t));
    }
    const auto d = calls_of(kTangent);
    if (c.direction_chord) {
      ASSERT_EQ(d.size(), 4u);
      EXPECT_EQ(d[0].out, 0x38u);
      EXPECT_EQ(d[1].out, 0x44u);
      EXPECT_EQ(d[2].out, 0x20u);
      EXPECT_EQ(d[3].out, 0x2Cu);
    } else {
      ASSERT_EQ(d.size(), 2u);
      EXPECT_EQ(d[0].t, f64(c.direction));
      EXPECT_EQ(d[1].t, f64(c.direction));
    }
  }
}

}  // namespace
}  // namespace korv::game::stage_grellacross_car_mover

namespace korv::game::stage_grellacross_car_mover {
namespace {

// The joint setters' sites: each setter's assertions, then its dirty marking,
// then room for the null check of the marking; the car's four setters first,
// then the wreck model's two.
TEST_F(EllacrossCarMover, SetterCallSites) {
  const auto offset = site_offset;
  model = 0x807A0000;
  set(car(0) + 0x10, 500.0f);
  run();
  std::vector<u32> car0, wreck;
  for (const auto& d : f.calls_to(kDirty)) {
    if (d.arg(3) == joint(0)) car0.push_back(d.lr - kMover);
    if (d.arg(3) == model) wreck.push_back(d.lr - kMover);
  }
  EXPECT_EQ(car0, (std::vector<u32>{offset(kDirty, 0), offset(kDirty, 1), offset(kDirty, 2), offset(kDirty, 3)}));
  EXPECT_EQ(wreck, (std::vector<u32>{offset(kDirty, 4), offset(kDirty, 5)}));

  f.set_u32(kRoot + 0x10, 0);
  EXPECT_EQ(run_to_assert().line, 916u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).lr - kMover, offset(kAssert, 0));
  f.set_u32(kRoot + 0x10, joint(0));
  f.set_u32(joint(0) + 0x14, 0x00020000);
  EXPECT_EQ(run_to_assert().line, 640u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).lr - kMover, offset(kAssert, 3));
}

}  // namespace
}  // namespace korv::game::stage_grellacross_car_mover

namespace korv::game::stage_grellacross_car_mover {
namespace {

// A callee that leaves by a jump into the mover: at one of its blocks the
// mover goes on from there with its state in its registers and frame; at
// any other address it stops.
TEST_F(EllacrossCarMover, JumpIntoTheMoverGoesOnAtItsBlocks) {
  // Car 0's angles jump to the block after the pass-by volume: car 0's
  // rotation is skipped, the pass-by counts and its cooldown is set, so
  // car 8 gets no pass-by of its own; every later car runs as usual.
  bool jumped = false;
  f.stub(kAngles, [&](rt::Cpu& c) {
    if (jumped) return;
    jumped = true;
    rt::set_pending_jump(c, kMover + site_offset(kSlotVolume, 0));
  });
  f.set_u32(joint(0) + 0x1C, 0x12345678);
  f.set_u16(car(8) + 0x20, 0x000A);
  at[8] = {3.0f, 4.0f, -1.0f};
  const u32 sp = cpu.regs.gpr[1];
  run();
  EXPECT_EQ(rt::read32(cpu, joint(0) + 0x1C), 0x12345678u);
  EXPECT_NE(rt::read32(cpu, joint(1) + 0x1C), 0x12345678u);
  EXPECT_EQ(rt::read16(cpu, kCarGround + 0xC4), 7);
  EXPECT_TRUE(f.calls_to(kStageEffect).empty());
  EXPECT_TRUE(f.calls_to(kSlotSound).empty());
  EXPECT_EQ(f.calls_to(kAngles).size(), 30u);
  EXPECT_EQ(single(car(29) + 0x14), 1000.0f);
  EXPECT_EQ(cpu.regs.gpr[1], sp);
}

TEST_F(EllacrossCarMover, JumpToNoBlockStops) {
  // The planted code is one bl after another, so every word after one is a
  // block; past the planted code's blr, inside the function, none is.
  const u32 past_planted = kMover + 4 * u32(kSites.size()) + 8;
  const struct {
    u32 from;  // the callee that jumps
    u32 to;
  } cases[] = {{kCameraPos, past_planted}, {kAngles, kMover + 0x800}, {kAngles, 0x80001000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    f.stub(kAngles);
    f.stub(kCameraPos);
    f.stub(c.from, [&](rt::Cpu& cpu) { rt::set_pending_jump(cpu, c.to); });
    EXPECT_EQ(korv::testing::fatal_text_of([&] { run(); }),
              fmt::format("internal error: entered unreachable code: grEllacross_801F1A34: no block at {:#x}", c.to));
  }
}

}  // namespace
}  // namespace korv::game::stage_grellacross_car_mover

namespace korv::game::stage_grellacross_car_mover {
namespace {

// A wrecked car's fire: the three limits are strict, so z exactly at each
// keeps or starts it, and a z that compares with nothing (NaN) counts as
// inside.
TEST_F(EllacrossCarMover, WreckFireWindowBounds) {
  const f32 nan = std::bit_cast<f32>(0x7FC00000u);
  const struct {
    const char* what;
    f32 fire_z_max, z;
    bool fire;
  } cases[] = {{"at FIRE_Z_MIN", 30.0f, -30.0f, true},
               {"below FIRE_Z_MIN", 30.0f, -30.5f, false},
               {"at the camera's z", 60.0f, 40.0f, true},
               {"beyond the camera's z", 60.0f, 40.5f, false},
               {"at FIRE_Z_MAX below the camera", 30.0f, 30.0f, true},
               {"NaN", 30.0f, nan, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    set(0x804DB4EC, c.fire_z_max);
    f.set_u8(car(6) + 0x22, 0x80);
    f.set_u32(car(6) + 0x28, 0);
    at[6] = {1000.0f, 1000.0f, c.z};
    run();
    EXPECT_EQ(effects_started(), c.fire ? std::vector<u32>{281} : std::vector<u32>{});
    // A burning car is left burning inside and stopped outside.
    f.set_u32(car(6) + 0x28, 0x80795555);
    run();
    EXPECT_TRUE(effects_started().empty());
    EXPECT_EQ(f.calls_to(kStopEffects).size(), c.fire ? 0u : 1u);
    EXPECT_EQ(rt::read32(cpu, car(6) + 0x28), c.fire ? 0x80795555u : 0u);
  }
}

// The wreck model gets the drawn height first, then its own translation
// over it: both stores are made, in that order.
TEST_F(EllacrossCarMover, WreckHeightIsWrittenThenReplaced) {
  model = 0x807A0000;
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
  f.set_u32(0x803B81BC, 0x40000000);
  set(car(3) + 0x10, 500.0f);
  placed = 0;
  f.clear_calls();
  cpu.regs.gpr[3] = kCarGObj;
  cpu.regs.gpr[4] = kMainGObj;
  std::vector<u32> heights;
  for (const auto& w : f.call(kMover))
    if (w.addr == model + 0x3C && w.data.size() == 4)
      heights.push_back(u32(w.data[0]) << 24 | u32(w.data[1]) << 16 | u32(w.data[2]) << 8 | w.data[3]);
  // WRECK_Y_SCALE 2 and WRECK_Y_BASE 1 in the fixture.
  EXPECT_EQ(heights, (std::vector<u32>{std::bit_cast<u32>(2.0f * 0.75f - 1.0f), 0x40000000u}));
}

}  // namespace
}  // namespace korv::game::stage_grellacross_car_mover

namespace korv::game::stage_grellacross_car_mover {
namespace {

// An __assert that comes back: the mover goes on at the block after it, the
// flagged joint's rotation stored and marked as the guest's code would.
TEST_F(EllacrossCarMover, ReturningAssertGoesOnAtItsBlock) {
  f.stub(kAssert);
  u32 turned = 0;
  f.stub(kAngles, [&](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, std::bit_cast<u32>(f32(turned) + 0.5f * k));
    ++turned;
  });
  f.set_u32(joint(4) + 0x14, 0x00020000);
  run();
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 3u);  // rotation x, y and z of car 4
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(asserts[n].arg(4), 640u + 21 * n);
    EXPECT_EQ(asserts[n].arg(5), 0x803E347Cu);
    EXPECT_EQ(asserts[n].lr - kMover, site_offset(kAssert, 3 + 3 * n));
  }
  EXPECT_EQ(single(joint(4) + 0x1C), 4.0f);
  EXPECT_EQ(single(joint(4) + 0x20), 4.5f);
  EXPECT_EQ(single(joint(4) + 0x24), 5.0f);
  std::vector<u32> marked;
  for (const auto& d : f.calls_to(kDirty))
    if (d.arg(3) == joint(4)) marked.push_back(d.lr - kMover);
  EXPECT_EQ(marked, (std::vector<u32>{site_offset(kDirty, 0), site_offset(kDirty, 1), site_offset(kDirty, 2),
                                      site_offset(kDirty, 3)}));
  EXPECT_EQ(f.calls_to(kAngles).size(), 30u);
}

}  // namespace
}  // namespace korv::game::stage_grellacross_car_mover
