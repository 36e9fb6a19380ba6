// The barrel's roll update and pose update in lockstep against guest code
// written from their steps, in both floating-point modes: the spin in the
// air, the slope's push and its limit, the flat floor's braking and its snap
// to 0.0, the facing that follows the speed, the speed limit by magnitude;
// the righting steps toward upright and toward the tilt, their snaps, the
// direct pose without the flag, the dirty marking by flag word, and the
// assertions of a missing inner joint or a locked one.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_joint_stand_ins.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_barrel_motion();

namespace korv::game::item_barrel_motion_lockstep_test {
namespace item_barrel_motion_lockstep_test {
namespace {

constexpr u32 kRoll = 0x802874F0, kPose = 0x80287690;
constexpr u32 kAssert = item_joint_stand_ins::kAssert;
constexpr u32 kConsts = 0x80910000;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKind = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kInner = 0x80A50000;

constexpr f32 deg(f32 d) { return d * 0.017453292f; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }


struct BarrelBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c() { return bench.cpu(); }
  void f32_at(u32 a, f32 v) { rt::write32(c(), a, bits(v)); }
  BarrelBench() {
    bench.load(guest_code_item_barrel_motion());
    bench.register_unit("vantor/it/kinds/ittaru");
    item_joint_stand_ins::register_stand_ins<kLog>(bench);
    const u32 consts[] = {0x3FC90FDB, 0x3FCB4BC3, 0x3FC6D3F2, 0x3C8EFA35, 0, 0x3DCCCCCD, 0x3DD67750, 0x3DFA35DD, bits(-1.0f)};
    for (u32 i = 0; i < 9; ++i) rt::write32(c(), kConsts + 4 * i, consts[i]);
    rt::write32(c(), kGObj + 0x2C, kItem);
    rt::write32(c(), kGObj + 0x28, kRoot);
    rt::write32(c(), kRoot + 0x10, kInner);
    rt::write32(c(), kItem + 0xC4, kKind);
    rt::write32(c(), kKind + 4, kAttrs);
    // Unusual attributes, so that a folded one shows.
    f32_at(kAttrs + 0x18, 7.0f);    // frames to turn upright
    f32_at(kAttrs + 0x20, 3.3f);    // greatest roll speed
    f32_at(kAttrs + 0x24, 0.37f);   // slope factor
    f32_at(kAttrs + 0x28, 0.013f);  // deceleration
    f32_at(kAttrs + 0x2C, 1.7f);    // acceleration limit
    f32_at(kItem + 0x2C, -1.0f);
    f32_at(kItem + 0x40, 9.5f);
    f32_at(kItem + 0x44, -4.25f);
    f32_at(kItem + 0xDDC, 1.4f);
    f32_at(kItem + 0xDE0, 0.3f);
    f32_at(kItem + 0xDEC, 0.93f);
    rt::write32(c(), kRoot + 0x14, 0);
    rt::write32(c(), kInner + 0x14, 0);
    for (u32 r = 28; r < 32; ++r) c().regs.gpr[r] = 0x1000 * r + 7;
    c().regs.fpr[31].ps0 = c().regs.fpr[31].ps1 = 123.0;
    c().regs.fpr[30].ps0 = c().regs.fpr[30].ps1 = -5.5;
  }
  void check(u32 fn, const std::string& what) {
    rt::write32(c(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
  // Checks a call that both runs stop in the assertion; answers its line.
  u32 stopped_line(u32 fn) {
    rt::write32(c(), kLog, 0);
    c().regs.gpr[3] = kGObj;
    const std::string stop = item_joint_stand_ins::stopped_check(bench, fn);
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    const u32 n = rt::read32(c(), kLog);
    if (n == 0) return 0;
    EXPECT_EQ(testing::logged_word(c(), kLog, n - 1, 0), kAssert);
    return testing::logged_word(c(), kLog, n - 1, 8);
  }
};

struct BarrelMotionLockstep : ::testing::TestWithParam<u8> {
  BarrelMotionLockstep() { ppc::set_fp_mode(GetParam()); }
};

TEST_P(BarrelMotionLockstep, RollUpdateOverAirSlopeFlatAndLimits) {
  struct Case {
    u32 air;
    f32 facing, speed, nx, ny;
  };
  const Case cases[] = {
      {1, -1.0f, 2.0f, 0.5f, 0.8f},       // spins whatever the speed
      {1, 1.0f, 0.0f, 0.0f, 1.0f},        //
      {0, -1.0f, 0.2f, 0.35f, 0.9f},      // a slope pushes it
      {0, -1.0f, -1.7f, 0.35f, 0.9f},     // at the limit: no push
      {0, 1.0f, 1.69f, -0.6f, 0.8f},      // just below it: pushed, turns round
      {0, 1.0f, 0.5f, 0.1f, 1.0f},        // |nx| exactly 0.1 is flat
      {0, 1.0f, -0.1f, -0.10000001f, 1.0f},
      {0, -1.0f, 0.012f, 0.0f, 1.0f},     // below the braking: snaps to 0
      {0, -1.0f, 0.013f, 0.0f, 1.0f},     // exactly the braking: subtracted
      {0, -1.0f, -0.9f, 0.05f, 0.97f},    // braking a negative speed
      {0, 1.0f, 0.9f, -0.05f, 0.97f},     // faces the way it rolls already
      {0, -1.0f, 5.0f, 0.0f, 1.0f},       // clamped, turned round first
      {0, -1.0f, -5.0f, 0.0f, 0.7f},      // clamped by magnitude
      {0, 1.0f, -3.3f, 0.0f, 0.7f},       // braking lands at the limit
      {2, 1.0f, 0.0f, 0.0f, 1.0f},        // a word other than 1 is the floor
      {0, -0.0f, 0.0f, 0.0f, 1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("air {} facing {} speed {} normal {} {}", k.air, k.facing, k.speed, k.nx, k.ny));
    BarrelBench t;
    rt::write32(t.c(), kItem + 0xC0, k.air);
    t.f32_at(kItem + 0x2C, k.facing);
    t.f32_at(kItem + 0xDE4, k.speed);
    t.f32_at(kItem + 0xDE8, k.nx);
    t.f32_at(kItem + 0xDEC, k.ny);
    t.check(kRoll, "roll");
    EXPECT_EQ(single_at(t.c(), kItem + 0x44), -4.25f);  // velocity y is not touched
    if (k.air == 1) {
      EXPECT_EQ(single_at(t.c(), kItem + 0x40), 9.5f);
    }
  }
}

TEST_P(BarrelMotionLockstep, RollUpdateEdgeValues) {
  BarrelBench t;
  // Flat floor: a speed below the braking becomes exactly 0.0.
  t.f32_at(kItem + 0xDE4, -0.0125f);
  t.f32_at(kItem + 0xDE8, 0.0f);
  t.check(kRoll, "snap");
  EXPECT_EQ(rt::read32(t.c(), kItem + 0xDE4), 0u);
  // In the air the angle turns by exactly 6 degrees times -facing.
  BarrelBench a;
  rt::write32(a.c(), kItem + 0xC0, 1);
  a.f32_at(kItem + 0x2C, 1.0f);
  a.check(kRoll, "spin");
  EXPECT_EQ(single_at(a.c(), kItem + 0xDE0), 0.3f - std::bit_cast<f32>(0x3DD67750u));
}

TEST_P(BarrelMotionLockstep, PoseUpdateRightingAndDirectPose) {
  struct Case {
    u32 flag;
    f32 z, x, tilt;
    u32 inner_flags, root_flags;
  };
  const Case cases[] = {
      {1, deg(30.0f), deg(10.0f), 1.4f, 0, 0},                    // both step up
      {1, deg(150.0f), deg(120.0f), 1.4f, 0x00800040, 0x40},      // both step down; root not marked
      {1, deg(90.5f), 1.4f, 1.4f, 0x02000000, 0},                 // snaps, flag cleared
      {1, deg(91.0f) + 0.22f, 1.4f + 0.0174f, 1.4f, 0, 0x02000000},  // near the edges
      {1, deg(89.0f) - 0.23f, 1.4f - 0.0175f - 0.3f, 1.4f, 0x40, 0x00800000},
      {0, deg(10.0f), deg(5.0f), 0.9f, 0, 0},                     // set directly
      {0, deg(10.0f), deg(5.0f), 0.9f, 0x40, 0x02800040},
      {7, -3.0f, 3.0f, -0.5f, 0x00800000, 0x00800000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("flag {} z {} x {} tilt {} flags {:#x} {:#x}", k.flag, k.z, k.x, k.tilt, k.inner_flags,
                             k.root_flags));
    BarrelBench t;
    rt::write32(t.c(), kItem + 0xDB0, k.flag);
    t.f32_at(kInner + 0x24, k.z);
    t.f32_at(kInner + 0x1C, k.x);
    t.f32_at(kItem + 0xDDC, k.tilt);
    rt::write32(t.c(), kInner + 0x14, k.inner_flags);
    rt::write32(t.c(), kRoot + 0x14, k.root_flags);
    t.check(kPose, "pose");
    EXPECT_EQ(single_at(t.c(), kRoot + 0x24), 0.3f);
  }
  // Upright within a degree and a step: the flag goes in the same frame.
  BarrelBench t;
  rt::write32(t.c(), kItem + 0xDB0, 1);
  t.f32_at(kInner + 0x24, deg(90.5f));
  t.check(kPose, "snap");
  EXPECT_EQ(rt::read32(t.c(), kItem + 0xDB0), 0u);
  EXPECT_EQ(rt::read32(t.c(), kInner + 0x24), 0x3FC90FDBu);
  EXPECT_EQ(rt::read32(t.c(), kLog), 4u);  // inner Z, inner X, root Z twice
}

TEST_P(BarrelMotionLockstep, PoseUpdateStopsOnAMissingOrLockedJoint) {
  struct Case {
    const char* what;
    u32 flag;
    bool root;
    bool inner;
    u32 inner_flags, root_flags;
    u32 line;
  };
  const Case cases[] = {
      {"no inner joint, righting", 1, true, false, 0, 0, 745},
      {"no root joint, righting", 1, false, false, 0, 0, 745},
      {"no inner joint, upright", 0, true, false, 0, 0, 681},
      {"locked inner joint, righting", 1, true, true, 0x00020000, 0, 682},
      {"locked inner joint, upright", 0, true, true, 0x00020000, 0, 682},
      {"locked root joint", 0, true, true, 0, 0x00020040, 682},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BarrelBench t;
    rt::write32(t.c(), kItem + 0xDB0, k.flag);
    if (!k.root) rt::write32(t.c(), kGObj + 0x28, 0);
    if (!k.inner) rt::write32(t.c(), kRoot + 0x10, 0);
    rt::write32(t.c(), kInner + 0x14, k.inner_flags);
    rt::write32(t.c(), kRoot + 0x14, k.root_flags);
    EXPECT_EQ(t.stopped_line(kPose), k.line);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, BarrelMotionLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace item_barrel_motion_lockstep_test
}  // namespace korv::game::item_barrel_motion_lockstep_test
