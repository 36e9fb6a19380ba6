// A first look at the fighter common helpers on the port fixture: ground
// acceleration and its move along the floor, the hitlag stages, the sound-id
// size variants and the stale-move factor.
#include <gtest/gtest.h>

#include <utility>

#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_common_helpers_smoke_test {
namespace {

// Calls single fighter helpers by guest address, with hand-set registers and memory, and compares
// the results with values worked out by hand. Arguments go in through r3 and up and f1 and up;
// results come back in r3, in f1 or in the fighter record. The fixture plants only the shared
// pointers and the conversion constant, so each test must register the unit it calls and stub the
// callees whose answers it needs.
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kQueue = 0x80530000;
constexpr u32 kDecrements = 0x80531000;

class FtCommonSmoke : public ::testing::Test {
 protected:
  FtCommonSmoke() {
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    f.set_u32(kGObj + 0x2C, kFighter);
    // PowerPC code of this kind turns an integer into a float by building a double from its bits
    // and subtracting this constant, so the helpers need it in memory.
    f.set_u32(0x804D8340, 0x43300000);  // the integer-to-float bias 2^52 + 2^31
    f.set_u32(0x804D8344, 0x80000000);
  }
  // Widening a single to a double is exact, so the tests can compare with plain equality.
  f64 f32_at(u32 addr) { return ppc::single_to_double(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
};

TEST_F(FtCommonSmoke, DashRunBringsTheVelocityToTheCapInOneFrame) {
  f.register_unit("vantor/ft/ftcommon");
  f.set_f32(kFighter + 0xEC, 5.0f);   // ground velocity
  f.set_f32(kFighter + 0x144, 3.0f);  // ground speed cap
  auto& r = f.cpu().regs;
  r.gpr[3] = kFighter;
  r.fpr[1].ps0 = 0.5;  // acceleration
  r.fpr[2].ps0 = 1.0;  // target
  r.fpr[3].ps0 = 0.25;
  f.call(0x8007C98C);
  // The velocity 5 is already over the cap 3, so the stored acceleration is 3 - 5 = -2, whatever
  // the smaller acceleration argument says.
  EXPECT_EQ(f32_at(kFighter + 0xE4), -2.0);
}

TEST_F(FtCommonSmoke, GroundMotionFollowsTheFloorScaledByItsFriction) {
  f.register_unit("vantor/ft/ftcommon");
  f.stub(0x80084A40, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  f.set_f32(kFighter + 0xE4, 2.0f);
  f.set_f32(kFighter + 0xEC, 4.0f);
  // With (0, 1) stored here, the motion follows (y, -x) = (1, -0), a flat floor.
  f.set_f32(kFighter + 0x844, 0.0f);
  f.set_f32(kFighter + 0x848, 1.0f);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(0x8007CB74);
  EXPECT_EQ(f32_at(kFighter + 0xE4), 1.0);
  EXPECT_EQ(f32_at(kFighter + 0x74), 1.0);
  // The bits are compared because -0.0 equals 0.0 as a float, which would hide the sign.
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x78), 0x80000000u);  // -0.0 x 1.0
  // The velocity keeps its full 4.0; only the acceleration is scaled, 2.0 * 0.5 = 1.0.
  EXPECT_EQ(f32_at(kFighter + 0x80), 4.0);
  ASSERT_EQ(f.calls_to(0x80084A40).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80084A40)[0].arg(3), kFighter);
}

TEST_F(FtCommonSmoke, HitlagTruncatesEachStage) {
  f.register_unit("vantor/ft/ftcommon");
  f.set_f32(kCommonData + 0x198, 0.5f);
  f.set_f32(kCommonData + 0x19C, 0.0f);
  f.set_f32(kCommonData + 0x1A0, 1.5f);
  auto& r = f.cpu().regs;
  struct Case {
    u32 amount, code;
    f64 factor, hitlag;
  };
  // 5 * 0.5 = 2.5 is cut to 2. Code 39 then takes the 1.5 from the common data, giving 3, while
  // code 41 does not and reaches 3 through its factor. The amount is signed, and -2.5 is cut
  // towards zero to -2.
  for (const Case c : {Case{5, 0, 1.0, 2.0}, Case{5, 39, 1.0, 3.0}, Case{5, 41, 1.5, 3.0}, Case{u32(-5), 0, 1.0, -2.0}}) {
    r.gpr[3] = c.amount;
    r.gpr[4] = c.code;
    r.fpr[1].ps0 = c.factor;
    f.call(0x8007DA74);
    EXPECT_EQ(r.fpr[1].ps0, c.hitlag) << c.amount << " " << c.code;
  }
}

TEST_F(FtCommonSmoke, SoundIdsTakeTheSizeVariantOfTheirBank) {
  f.register_unit("vantor/ft/ft_0877");
  f.stub(0x800233EC, [](rt::Cpu&) {});                                 // no substitution
  f.stub(0x80023130, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });       // bank 0
  f.set_u8(kFighter + 0x2220, 0x04);                                    // enlarged
  auto& r = f.cpu().regs;
  for (const auto& [asked, played] : {std::pair{335u, 336u}, std::pair{333u, 333u}, std::pair{497u, 497u}}) {
    // The result replaces the fighter in r3, so both arguments are loaded again for each call.
    r.gpr[3] = kFighter;
    r.gpr[4] = asked;
    f.call(0x80087D0C);
    EXPECT_EQ(r.gpr[3], played) << asked;
  }
  // The enlarged flag stays set, so 371 + 4 = 375 is the answer with both flags on.
  f.set_u8(kFighter + 0x2223, 0x01);  // metal
  r.gpr[3] = kFighter;
  r.gpr[4] = 371;
  f.call(0x80087D0C);
  EXPECT_EQ(r.gpr[3], 375u);
}

TEST_F(FtCommonSmoke, StaleFactorCountsTheNineMostRecentEntries) {
  f.register_unit("vantor/ft/ft_0881");
  f.set_u32(0x804D6548, kDecrements);  // Fighter_804D6548
  // Multiples of 1/16 are exact in binary, so the factors can be tested for equality.
  for (u32 i = 0; i < 9; ++i) f.set_f32(kDecrements + 4 * i, 0.0625f * f32(i + 1));
  // Position 3 makes entry 2 age 0 and entry 1 age 1; ages run backwards and wrap from entry 0 to
  // entry 9.
  f.set_u32(kQueue, 3);
  const u16 ids[10] = {7, 9, 7, 7, 7, 7, 7, 7, 7, 7};  // entry 2 is the most recent, entry 3 the oldest
  for (u32 e = 0; e < 10; ++e) f.set_u16(kQueue + 4 + 4 * e, ids[e]);
  auto& r = f.cpu().regs;
  r.gpr[3] = kQueue;
  r.gpr[4] = 9;
  f.call(0x80089118);
  // Id 9 sits in entry 1, so it takes the decrement at index 1, 0.0625 * 2 = 0.125.
  EXPECT_EQ(r.fpr[1].ps0, 1.0 - 0.125);  // found at age 1 only
  r.gpr[3] = kQueue;
  r.gpr[4] = 1;
  f.call(0x80089118);
  // Id 1 is not in the queue, so nothing is subtracted.
  EXPECT_EQ(r.fpr[1].ps0, 1.0);
}

}  // namespace
}  // namespace korv::game::ft_common_helpers_smoke_test
