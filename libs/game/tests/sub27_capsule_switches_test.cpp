// The capsule switches and the per-frame capsule refresh on the port fixture:
// stale hurt positions, chain spheres placed on their joints, all attack
// capsules off, one on with empty tables, and the state of one part's hurt
// capsule with its missing-part report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::store;
using sub26_tests::store8;

// The first five addresses are the routines under test. The others are their callees, which the
// fixture replaces with stubs so that targets and arguments can be checked.
constexpr u32 ftColl_8007AF28 = 0x8007AF28;
constexpr u32 ftColl_8007AF60 = 0x8007AF60;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftColl_8007B064 = 0x8007B064;
constexpr u32 ftColl_8007B128 = 0x8007B128;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbColl_80008428 = 0x80008428;
constexpr u32 lbColl_80008434 = 0x80008434;
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;

// Address helpers for the three arrays inside the fighter record. The hurt capsules' count is the
// byte at +0x119E and the chain spheres' count the byte at +0x166C, each just before its array.
u32 hurt(u32 i) { return kF + 0x11A0 + i * 0x4C; }
u32 sphere(u32 i) { return kF + 0x1670 + i * 0x28; }
u32 cap(u32 i) { return kF + 0x914 + i * 0x138; }

class Sub27CapsuleSwitches : public ::testing::Test {
 protected:
  Sub27CapsuleSwitches() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_8007AF60, {lb_8000B1CC});
    engine_smoke::plant_bl_calls(f, ftColl_8007AFF8, {lbColl_80008428});
    engine_smoke::plant_bl_calls(f, ftColl_8007B064, {lbColl_80008434, lbColl_80008440});
    engine_smoke::plant_bl_calls(f, ftColl_8007B128, {OSReport, kAssert});
    for (u32 t : {lb_8000B1CC, lbColl_80008428, lbColl_80008434, lbColl_80008440, OSReport, kAssert}) f.stub(t);
    f.set_u32(kGObj + 0x2C, kF);
  }
  // Unused arguments default to zero. The result holds this run's stores only, whereas f.calls()
  // keeps growing over several runs in one test.
  std::vector<std::string> run(u32 fn, u32 r4 = 0, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    return data_stores(f.call(fn));
  }
  testing::PortFixture f;
};

TEST_F(Sub27CapsuleSwitches, HurtPositionsGoStaleForTheCapsulesInUse) {
  // Three capsules are prepared but only two are counted, so a loop that runs too far would show
  // as a third store. 0xC1 to 0x41 drops bit 0x80 and keeps the rest.
  f.set_u8(kF + 0x119E, 2);
  for (u32 i = 0; i < 3; ++i) f.set_u8(hurt(i) + 0x24, 0xC1);
  EXPECT_EQ(run(ftColl_8007AF28),
            (std::vector<std::string>{store8(hurt(0) + 0x24, 0x41), store8(hurt(1) + 0x24, 0x41)}));
  f.set_u8(kF + 0x119E, 0);
  EXPECT_TRUE(run(ftColl_8007AF28).empty());
}

TEST_F(Sub27CapsuleSwitches, ChainSpheresArePlacedOnTheirJoints) {
  f.set_u8(kF + 0x166C, 3);
  for (u32 i = 0; i < 3; ++i) f.set_u32(sphere(i) + 0x10, 0x80700000 + i * 0x100);
  run(ftColl_8007AF60);
  ASSERT_EQ(f.calls().size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    // The joint is read from the sphere's +0x10 and goes in r3; r4 gets the sphere's start and r5
    // the address of its +0x18.
    EXPECT_EQ(f.calls()[i].arg(3), 0x80700000 + i * 0x100);
    EXPECT_EQ(f.calls()[i].arg(4), sphere(i));
    EXPECT_EQ(f.calls()[i].arg(5), sphere(i) + 0x18);
  }
  f.set_u8(kF + 0x166C, 0);
  run(ftColl_8007AF60);
  // The log still holds the three earlier calls, so an unchanged total means that a count of zero
  // called nothing.
  EXPECT_EQ(f.calls().size(), 3u);
}

TEST_F(Sub27CapsuleSwitches, AllAttackCapsulesGoOffAndTheFlagClears) {
  // Only 0x10 may be cleared; the 0x01 beside it must stay. No capsule state is planted, and still
  // all four capsules get the call.
  f.set_u8(kF + 0x2219, 0x11);
  EXPECT_EQ(run(ftColl_8007AFF8), (std::vector<std::string>{store8(kF + 0x2219, 0x01)}));
  ASSERT_EQ(f.calls().size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(f.calls()[i].target, lbColl_80008428);
    EXPECT_EQ(f.calls()[i].arg(3), cap(i));
  }
}

TEST_F(Sub27CapsuleSwitches, OneCapsuleGoesOnWithEmptyTables) {
  f.set_u8(kF + 0x2219, 0x01);
  EXPECT_EQ(run(ftColl_8007B064, 3), (std::vector<std::string>{store8(kF + 0x2219, 0x11)}));
  EXPECT_EQ(call_targets(f), (std::vector<u32>{lbColl_80008434, lbColl_80008440}));
  EXPECT_EQ(f.calls()[0].arg(3), cap(3));
  EXPECT_EQ(f.calls()[1].arg(3), cap(3));
}

// Parts are matched against the word at +0x40. Capsules 1 and 2 both carry part 9, and only
// capsule 1 is written, so the search stops at the first match.
TEST_F(Sub27CapsuleSwitches, APartsHurtCapsuleTakesTheStateOrTheMissingPartIsReported) {
  f.set_u8(kF + 0x119E, 3);
  f.set_u32(hurt(0) + 0x40, 4);
  f.set_u32(hurt(1) + 0x40, 9);
  f.set_u32(hurt(2) + 0x40, 9);
  f.set_u8(kF + 0x221A, 0x21);
  EXPECT_EQ(run(ftColl_8007B128, 9, 2),
            (std::vector<std::string>{store(hurt(1), 2), store8(kF + 0x221A, 0x25)}));
  // The first run left 0x25, so the flag byte is put back. State 0 is stored in the capsule like
  // any other but does not set 0x04.
  f.set_u8(kF + 0x221A, 0x21);
  EXPECT_EQ(run(ftColl_8007B128, 9, 0), (std::vector<std::string>{store(hurt(1), 0)}));
  EXPECT_TRUE(f.calls().empty());
  // No capsule carries part 5. The assert is a stub that returns, and even then nothing may be
  // stored.
  EXPECT_TRUE(run(ftColl_8007B128, 5, 1).empty());
  EXPECT_EQ(call_targets(f), (std::vector<u32>{OSReport, kAssert}));
  EXPECT_EQ(f.calls()[0].arg(3), 0x803C0CF0u);
  EXPECT_FALSE(f.calls()[0].float_args());
  EXPECT_EQ(f.calls()[1].arg(3), 0x803C0C74u);
  EXPECT_EQ(f.calls()[1].arg(4), 2184u);
  EXPECT_EQ(f.calls()[1].arg(5), 0x804D3A68u);
}

}  // namespace
}  // namespace korv::game::sub27_tests
