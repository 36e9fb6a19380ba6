// The landing checks of the air states on the port fixture: the collision
// step's copies in order, the driver each state picks (hitlag, ledge-catch
// cooldown, ledge detection off, ledge-detecting), the scaled third ledge
// snap value around the ledge-detecting step, the facing direction handed to
// the ledge search, and the 0/1 result with the item check.
#include <gtest/gtest.h>

#include <bit>
#include <optional>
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

using sub26_tests::bits;

// Addresses double as entry points and as expected targets: the seven functions under test are
// called at theirs, while the collision drivers, the facing setter and the item check are replaced
// by stubs and recognised in the call log by theirs.
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80081DD4 = 0x80081DD4;
constexpr u32 ft_80081F2C = 0x80081F2C;
constexpr u32 ft_80082084 = 0x80082084;
constexpr u32 ft_800821DC = 0x800821DC;
constexpr u32 ft_CheckGroundAndLedge = 0x800822A4;
constexpr u32 ft_80082578 = 0x80082578;
constexpr u32 ft_80081A00 = 0x80081A00;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpColl_800473CC = 0x800473CC;
constexpr u32 mpColl_800477E0 = 0x800477E0;
constexpr u32 mpColl_80048160 = 0x80048160;
constexpr u32 mpColl_80048274 = 0x80048274;
constexpr u32 mpColl_80048388 = 0x80048388;
constexpr u32 mpColl_80048464 = 0x80048464;
constexpr u32 mpColl_80048578 = 0x80048578;
constexpr u32 mpColl_80048768 = 0x80048768;
// All drivers share one stub body, so a state that picks a different driver shows up as a
// different logged target and nothing else changes. A driver named in a case table has to be
// listed here and in the planted call list as well.
constexpr u32 kDrivers[] = {mpColl_800471F8, mpColl_800473CC, mpColl_800477E0, mpColl_80048160, mpColl_80048274,
                            mpColl_80048388, mpColl_80048464, mpColl_80048578, mpColl_80048768};

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
// The collision data lies inside the record at kF, at 0x805006F0, so a store to it and a store to
// the record differ only by offset.
constexpr u32 kColl = kF + 0x6F0;
constexpr u32 kKind = 0x80530000, kDesc = 0x80531000;
constexpr u32 kCommonData = 0x80520000;

// Builds the expected text of a three-word copy as one entry: kColl + 0x1C with 1, 2, 3 gives
// "8050070C: 3F8000004000000040400000".
std::string vec_store(u32 addr, f32 x, f32 y, f32 z) {
  return fmt::format("{:08X}: {:08X}{:08X}{:08X}", addr, bits(x), bits(y), bits(z));
}

// Serves both as the base of the test fixture and as a fresh local object per table row. The stubs
// capture this, so a scene must stay where it was built; a copy would still have its stubs reading
// and writing the first one.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ft_081B");
    // Each function gets the same callee list, wider than any single path uses. The call log, not
    // this list, tells what a state really calls.
    for (u32 fn : {ft_80081D0C, ft_80081DD4, ft_80081F2C, ft_80082084, ft_800821DC, ft_CheckGroundAndLedge,
                   ft_80082578})
      engine_smoke::plant_bl_calls(f, fn, {mpCollSetFacingDir, mpColl_800471F8, mpColl_800473CC, mpColl_800477E0,
                                        mpColl_80048160, mpColl_80048274, mpColl_80048388, mpColl_80048464,
                                        mpColl_80048578, mpColl_80048768, ft_80081A00});
    for (u32 d : kDrivers)
      f.stub(d, [this](rt::Cpu& c) {
        // Sampled during the call because the function under test may write +0x5C again after the
        // driver returns; reading it after the run would show only the final value.
        seen_5c = rt::read32(c, kColl + 0x5C);
        rt::write32(c, kColl + 0x4, bits(99.0f));  // the step moves the collision position
        // Written by the stub so that the contact word is the step's own result when the caller
        // reads it back.
        rt::write32(c, kColl + 0x134, contact);
        c.regs.gpr[3] = driver_result;
      });
    f.stub(mpCollSetFacingDir);
    f.stub(ft_80081A00, [this](rt::Cpu& c) { c.regs.gpr[3] = item_result; });
    // The snap factor is reached through this pointer: the word at 0x804D6554 leads to the block
    // whose +0x1CC holds 0.8.
    f.set_u32(0x804D6554, kCommonData);
    f.set_f32(kCommonData + 0x1CC, 0.8f);
    f.set_u32(kGObj + 0x2C, kF);
    // The unscaled snap value takes two hops, kF + 0x10C to kKind and +0x44 to kDesc, and is then
    // multiplied by the 1.1 at kF + 0x38: 12.5 * 1.1 = 13.75.
    f.set_u32(kF + 0x10C, kKind);
    f.set_u32(kKind + 0x44, kDesc);
    f.set_f32(kDesc + 0x18, 12.5f);
    f.set_f32(kF + 0x38, 1.1f);
    // The two positions have no component in common (5, 6, 7 here and 1, 2, 3 in the collision
    // data), so each expected store shows which one it was copied from.
    f.set_f32(kF + 0xB0, 5.0f);
    f.set_f32(kF + 0xB4, 6.0f);
    f.set_f32(kF + 0xB8, 7.0f);
    f.set_f32(kColl + 0x4, 1.0f);
    f.set_f32(kColl + 0x8, 2.0f);
    f.set_f32(kColl + 0xC, 3.0f);
    // A marker that neither 13.75 nor 0.8 * 13.75 = 11 can match, so an untouched value is told
    // apart from a computed one.
    f.set_u32(kColl + 0x5C, bits(-4.0f));
    // Source 1 is the one value for which the tests expect the snap scaling.
    f.set_u32(kColl + 0x104, 1);
    f.set_u16(kColl + 0x36, 0x7777);
  }
  // Passes the object in r3 and an optional second argument in r4, keeps the stores and returns
  // r3. The call log grows with every run, so a test that compares targets() should run a scene
  // once.
  u32 run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = r4;
    stores = runs(f.call(fn));
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> targets() const { return call_targets(f); }
  testing::PortFixture f;
  u32 driver_result = 1, item_result = 0, contact = 0;
  // Empty until a driver runs, so comparing it with a value fails if no driver was called.
  std::optional<u32> seen_5c;
  std::vector<std::string> stores;
};

class Sub27LandingChecks : public ::testing::Test, public Scene {};

// The two position copies before the step, the write-back after it, then
// the item check; the collision position's copy comes first.
TEST_F(Sub27LandingChecks, TheStepCopiesInOrderAndWritesThePositionBack) {
  EXPECT_EQ(run(ft_80081D0C), 1u);
  // If the first two copies were swapped, +0x1C would receive 5, 6, 7 and the previous position
  // would be lost. The driver changes x alone, so the last store, 99, 6, 7, proves that the
  // write-back reads the collision data and not the old position.
  EXPECT_EQ(stores, (std::vector<std::string>{
                        vec_store(kColl + 0x1C, 1.0f, 2.0f, 3.0f), vec_store(kColl + 0x4, 5.0f, 6.0f, 7.0f),
                        fmt::format("{:08X}: {:08X}", kColl + 0x4, bits(99.0f)),
                        fmt::format("{:08X}: {:08X}", kColl + 0x134, 0u),
                        vec_store(kF + 0xB0, 99.0f, 6.0f, 7.0f)}));
  EXPECT_EQ(targets(), (std::vector<u32>{mpColl_800471F8, ft_80081A00}));
  EXPECT_EQ(f.calls()[0].arg(3), kColl);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
}

TEST_F(Sub27LandingChecks, TheResultNeedsAFloorAndNoItemAction) {
  struct Case {
    u32 driver, item, want;
  };
  // The driver's answer is tested against zero, so 0x80000000 counts as a floor, and the result is
  // still exactly 1. A nonzero item answer turns a landing into 0.
  const Case cases[] = {{1, 0, 1}, {0x80000000u, 0, 1}, {1, 1, 0}, {0, 0, 0}, {0, 5, 0}};
  for (u32 fn : {ft_80081D0C, ft_800821DC, ft_CheckGroundAndLedge, ft_80081DD4, ft_80081F2C, ft_80082084}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x} driver {} item {}", fn, c.driver, c.item));
      Scene s;
      s.driver_result = c.driver;
      s.item_result = c.item;
      EXPECT_EQ(s.run(fn, 1), c.want);
      // The item check runs even when the driver found no floor, as in the rows with driver 0.
      EXPECT_EQ(s.f.calls().back().target, ft_80081A00);
      // The position is written back whatever the driver said.
      EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0xB0), bits(99.0f));
    }
  }
}

// One row sets the three conditions a state may look at and names the driver expected from them.
// In both flag bytes the bit that matters is 0x20; 0xDF sets all the others and must count as
// clear. facing expects the facing call first, scaled expects +0x5C to change around the step.
struct DriverCase {
  const char* what;
  u32 fn;
  u8 hitlag;    // byte +0x221A
  i32 cooldown; // +0x2064
  u8 off;       // byte +0x2224
  u32 want;
  bool facing, scaled;
};

TEST_F(Sub27LandingChecks, EachStatePicksItsDriver) {
  // Rows with several conditions set fix the priority: the two landing states ignore all three,
  // and in the damage state hitlag beats both cooldown and detection off. A cooldown of -1 blocks
  // too, so the test is for nonzero and not for positive.
  const DriverCase cases[] = {
      {"standard landing", ft_80081D0C, 0x20, 5, 0x20, mpColl_800471F8, false, false},
      {"second landing", ft_800821DC, 0x20, 5, 0x20, mpColl_80048160, false, false},
      {"ledge: cooldown", ft_CheckGroundAndLedge, 0, 1, 0, mpColl_800471F8, false, false},
      {"ledge: negative cooldown", ft_CheckGroundAndLedge, 0, -1, 0, mpColl_800471F8, false, false},
      {"ledge: detection off", ft_CheckGroundAndLedge, 0, 0, 0x20, mpColl_800471F8, false, false},
      {"ledge: hitlag does not matter", ft_CheckGroundAndLedge, 0x20, 0, 0xDF, mpColl_800473CC, true, false},
      {"damage: hitlag wins", ft_80081DD4, 0x20, 3, 0x20, mpColl_800477E0, false, false},
      {"damage: cooldown", ft_80081DD4, 0xDF, 3, 0, mpColl_800471F8, false, false},
      {"damage: off", ft_80081DD4, 0, 0, 0x20, mpColl_800471F8, false, false},
      {"damage: ledge", ft_80081DD4, 0, 0, 0xDF, mpColl_800473CC, false, true},
      {"reflect 1: hitlag", ft_80081F2C, 0x20, 0, 0, mpColl_80048274, false, false},
      {"reflect 1: cooldown", ft_80081F2C, 0, 9, 0, mpColl_80048160, false, false},
      {"reflect 1: ledge", ft_80081F2C, 0, 0, 0, mpColl_80048464, false, true},
      {"reflect 2: hitlag", ft_80082084, 0x20, 0, 0, mpColl_80048388, false, false},
      {"reflect 2: off", ft_80082084, 0, 0, 0x20, mpColl_80048768, false, false},
      {"reflect 2: ledge", ft_80082084, 0, 0, 0, mpColl_80048578, false, true},
  };
  for (const DriverCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u8(kF + 0x221A, c.hitlag);
    s.f.set_u32(kF + 0x2064, u32(c.cooldown));
    s.f.set_u8(kF + 0x2224, c.off);
    s.run(c.fn, u32(-1));
    // Rebuilt in call order, so an extra, missing or swapped call fails as well as a wrong driver.
    std::vector<u32> want;
    if (c.facing) want.push_back(mpCollSetFacingDir);
    want.push_back(c.want);
    want.push_back(ft_80081A00);
    EXPECT_EQ(s.targets(), want);
    if (c.facing) {
      EXPECT_EQ(s.f.calls()[0].arg(3), kColl);
      EXPECT_EQ(s.f.calls()[0].arg(4), u32(-1));
    }
    const u32 after = rt::read32(s.f.cpu(), kColl + 0x5C);
    if (c.scaled) {
      // The driver sees 0.8 * 13.75 = 11 and the value afterwards is 13.75, not the -4 from the
      // setup: it is computed anew, not restored. The bits are compared exactly, so the grouping
      // of the products matters, since float multiplication rounds at each step.
      EXPECT_EQ(s.seen_5c, bits(0.8f * (12.5f * 1.1f)));
      EXPECT_EQ(after, bits(12.5f * 1.1f));
    } else {
      EXPECT_EQ(s.seen_5c, bits(-4.0f));
      EXPECT_EQ(after, bits(-4.0f));
    }
  }
}

// Without a joint-following ECB the ledge-detecting step leaves +0x5C alone.
TEST_F(Sub27LandingChecks, TheSnapValueIsScaledOnlyForAJointEcb) {
  // Both nonzero sources fail to trigger the scaling, so it depends on the whole word being 1, not
  // on it being nonzero.
  for (u32 source : {0u, 2u, 0x100u}) {
    SCOPED_TRACE(source);
    Scene s;
    s.f.set_u32(kColl + 0x104, source);
    s.run(ft_80081DD4);
    EXPECT_EQ(s.seen_5c, bits(-4.0f));
    EXPECT_EQ(rt::read32(s.f.cpu(), kColl + 0x5C), bits(-4.0f));
    // The source decides the scaling alone; the ledge-detecting driver is still the one picked.
    EXPECT_EQ(s.f.calls()[0].target, mpColl_800473CC);
  }
}

TEST_F(Sub27LandingChecks, TheFloorTouchReadsTheContactFlags) {
  struct Case {
    u32 driver, contact, item, want;
  };
  // This function ignores the driver's answer and looks at contact bits 0x8000 and 0x10000. Either
  // is enough, even with driver 0, while 0xFFFE7FFF, every bit except those two, is no floor even
  // with driver 1. The item check can still veto: 0x18000 with item 1 gives 0.
  const Case cases[] = {{0, 0x8000, 0, 1}, {0, 0x10000, 0, 1}, {1, 0x7FFF, 0, 0}, {1, 0xFFFE7FFFu, 0, 0},
                        {0, 0x18000, 1, 0}, {1, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {:#x} {}", c.driver, c.contact, c.item));
    Scene s;
    s.driver_result = c.driver;
    s.contact = c.contact;
    s.item_result = c.item;
    EXPECT_EQ(s.run(ft_80082578), c.want);
    EXPECT_EQ(s.targets(), (std::vector<u32>{mpColl_800477E0, ft_80081A00}));
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
