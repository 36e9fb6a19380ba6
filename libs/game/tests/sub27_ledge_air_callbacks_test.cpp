// The ledge-aware air collision callbacks on the port fixture, every member
// from one table: the facing sign handed to the ledge search, the plain or
// ledge-detecting driver with or without the floor filter, the landing
// callback through its pointer, the wall jump before the ledge catch, the
// ceiling check of one member and the landing choice of another.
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
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;

// Everything named here is stubbed; the functions under test appear only as raw addresses in the
// member table.
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 ft_80081A00 = 0x80081A00;
constexpr u32 ftWallJump_8008169C = 0x8008169C;
constexpr u32 ftCliffCommon_80081298 = 0x80081298;
constexpr u32 ftCo_8009EF68 = 0x8009EF68;
constexpr u32 ftCo_800D0EC8 = 0x800D0EC8;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;
constexpr u32 kLandingCallback = 0x80123400;
// Has no stub because nothing calls it: the drivers are stubs themselves, so the tests just check
// that the address is handed on.
constexpr u32 kFilter = 0x80123500;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kColl = kF + 0x6F0;

// The shape sets the argument layout and the calls expected after the step. kChoice picks a
// landing itself instead of running a callback, kFilterNoWallJump goes straight to the ledge
// catch, kFilterCeiling adds a check after a failed catch, and kPlainZero hands 0 to the facing
// setter.
enum class Shape { kChoice, kFilterNoWallJump, kFilter, kFilterCeiling, kPlain, kPlainZero };

// d4 is the driver expected when a ledge may be caught, d0 the one when the cooldown or the
// detection flag blocks it.
struct Member {
  u32 fn, d0, d4;
  Shape shape;
};

// The order matters: later tests pick rows 0, 4 and 8 by index for the landing choice, an ordinary
// facing sign and the zero facing.
const Member kMembers[] = {
    {0x80082F28, 0x800471F8, 0x800473CC, Shape::kChoice},
    {0x80083090, 0x80047AC8, 0x80047E14, Shape::kFilterNoWallJump},
    {0x800831CC, 0x80047AC8, 0x80047E14, Shape::kFilter},
    {0x80083318, 0x80047BF4, 0x80047F40, Shape::kFilter},
    {0x80083464, 0x80047D20, 0x8004806C, Shape::kFilter},
    {0x800835B0, 0x80047AC8, 0x80047E14, Shape::kFilterCeiling},
    {0x8008370C, 0x800471F8, 0x800473CC, Shape::kPlain},
    {0x80083910, 0x80048654, 0x800474E0, Shape::kPlain},
    {0x80083A48, 0x800471F8, 0x800473CC, Shape::kPlainZero},
};

bool has_filter(Shape s) {
  return s == Shape::kFilterNoWallJump || s == Shape::kFilter || s == Shape::kFilterCeiling;
}

// Keeps a reference to its row, so the Member must outlive the scene; the rows of the static table
// do.
class Scene {
 public:
  explicit Scene(const Member& m) : m_(m) {
    f.register_unit("vantor/ft/ft_081B");
    engine_smoke::plant_bl_calls(f, m.fn, {mpCollSetFacingDir, m.d0, m.d4, ft_80081A00, ftWallJump_8008169C,
                                        ftCliffCommon_80081298, ftCo_8009EF68, ftCo_800D0EC8, ft_8008A2BC,
                                        ftCo_Landing_Enter_Basic});
    f.set_u32(m.fn + 40, 0x4E800421);  // bctrl: the landing callback
    for (u32 d : {m.d0, m.d4})
      f.stub(d, [this](rt::Cpu& c) {
        // Moves x from 5 to 42 so that the write-back into kF + 0xB0 can be seen.
        rt::write32(c, kColl + 0x4, bits(42.0f));
        c.regs.gpr[3] = driver;
      });
    f.stub(mpCollSetFacingDir);
    f.stub(ft_80081A00, [this](rt::Cpu& c) { c.regs.gpr[3] = item; });
    f.stub(ftWallJump_8008169C, [this](rt::Cpu& c) { c.regs.gpr[3] = wall_jump; });
    f.stub(ftCliffCommon_80081298, [this](rt::Cpu& c) { c.regs.gpr[3] = ledge; });
    f.stub(ftCo_8009EF68);
    // The float result goes back in f1, with both halves of the paired register set.
    f.stub(ftCo_800D0EC8, [this](rt::Cpu& c) { c.regs.fpr[1] = {threshold, threshold}; });
    f.stub(ft_8008A2BC);
    f.stub(ftCo_Landing_Enter_Basic);
    f.stub(kLandingCallback);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_f32(kF + 0x2C, -1.0f);
    f.set_f32(kF + 0x84, -3.0f);
    f.set_f32(kF + 0xB0, 5.0f);
  }
  void run() {
    f.cpu().regs.gpr[3] = kGObj;
    // A filter takes r4 and pushes the callback to r5; without one the callback is in r4. Either
    // way it is passed as 0x80123403 and must reach the stub at 0x80123400.
    if (has_filter(m_.shape)) {
      f.cpu().regs.gpr[4] = kFilter;
      f.cpu().regs.gpr[5] = kLandingCallback | 3;  // the two low bits are ignored
    } else {
      f.cpu().regs.gpr[4] = kLandingCallback | 3;
      f.cpu().regs.gpr[5] = 0;
    }
    f.call(m_.fn);
  }
  std::vector<u32> targets() const { return call_targets(f); }
  const Member& m_;
  testing::PortFixture f;
  // The defaults describe a landing: floor found and no item action. With the threshold at -5 and
  // the speed at -3, the choosing member ends in ft_8008A2BC.
  u32 driver = 1, item = 0, wall_jump = 0, ledge = 0;
  f64 threshold = -5.0;
};

TEST(Sub27LedgeAirCallbacks, LandingRunsTheCallback) {
  for (const Member& m : kMembers) {
    // Any nonzero driver answer is a floor, including 2 and the bare sign bit.
    for (const u32 driver : {1u, 2u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{:#x} driver {:#x}", m.fn, driver));
      Scene s(m);
      s.driver = driver;
      s.run();
      std::vector<u32> want{mpCollSetFacingDir, m.d4, ft_80081A00};
      if (m.shape == Shape::kChoice)
        want.insert(want.end(), {ftCo_800D0EC8, ft_8008A2BC});
      else
        want.push_back(kLandingCallback);
      EXPECT_EQ(s.targets(), want);
      if (m.shape != Shape::kChoice) {
        // The indirect call sits at fn + 40 and is four bytes long, so it returns to fn + 44; for
        // 0x80083090 that is 0x800830BC. A direct call made elsewhere would leave another return
        // address.
        EXPECT_EQ(s.f.calls().back().lr, m.fn + 44);
      }
      const auto& c = s.f.calls();
      EXPECT_EQ(c[0].arg(3), kColl);
      EXPECT_EQ(c[0].arg(4), m.shape == Shape::kPlainZero ? 0u : u32(-1));
      EXPECT_EQ(c[1].arg(3), kColl);
      if (has_filter(m.shape)) {
        // The filter travels with the object, so the driver receives both behind the collision
        // data.
        EXPECT_EQ(c[1].arg(4), kFilter);
        EXPECT_EQ(c[1].arg(5), kGObj);
      }
      EXPECT_EQ(c[2].arg(3), kGObj);
      if (m.shape == Shape::kChoice) {
        EXPECT_EQ(c[3].arg(3), kF);
        EXPECT_EQ(c[4].arg(3), kGObj);
      } else {
        EXPECT_EQ(c[3].arg(3), kGObj);
      }
      EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0xB0), bits(42.0f));
    }
  }
}

TEST(Sub27LedgeAirCallbacks, NotLandingTriesTheWallJumpThenTheLedge) {
  struct Case {
    const char* what;
    u32 driver, item, wall_jump, ledge;
  };
  // The odd answers, 2 and 0x80000000, show that the item, wall jump and ledge results are each
  // tested for nonzero, not for 1 or for a positive value.
  const Case cases[] = {{"no floor", 0, 0, 0, 0},
                        {"floor but the item check acted", 1, 1, 0, 0},
                        {"wall jump started", 0, 0, 1, 0},
                        {"ledge caught", 0, 0, 0, 1},
                        {"floor but the item check answered the sign bit", 0x80000000, 0x80000000, 0, 0},
                        {"wall jump answered 2", 0, 0, 2, 0},
                        {"ledge answered the sign bit", 0, 0, 0, 0x80000000}};
  for (const Member& m : kMembers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: {}", m.fn, c.what));
      Scene s(m);
      s.driver = c.driver;
      s.item = c.item;
      s.wall_jump = c.wall_jump;
      s.ledge = c.ledge;
      s.run();
      std::vector<u32> want{mpCollSetFacingDir, m.d4, ft_80081A00};
      const bool tries_wall_jump = m.shape != Shape::kFilterNoWallJump;
      if (tries_wall_jump) want.push_back(ftWallJump_8008169C);
      // A wall jump that started ends the sequence before the ledge catch. The member without a
      // wall jump ignores that setting and always goes on to the ledge, and the ceiling check
      // follows only when the ledge was not caught.
      if (!tries_wall_jump || !c.wall_jump) {
        want.push_back(ftCliffCommon_80081298);
        if (m.shape == Shape::kFilterCeiling && !c.ledge) want.push_back(ftCo_8009EF68);
      }
      EXPECT_EQ(s.targets(), want);
      for (const auto& call : s.f.calls())
        if (call.target != mpCollSetFacingDir && call.target != m.d4) {
          EXPECT_EQ(call.arg(3), kGObj) << fmt::format("{:#x}", call.target);
        }
    }
  }
}

TEST(Sub27LedgeAirCallbacks, ABlockedLedgeRunsThePlainDriverWithoutTheFacing) {
  for (const Member& m : kMembers) {
    for (int blocker : {0, 1, 2}) {
      SCOPED_TRACE(fmt::format("{:#x} {}", m.fn, blocker));
      Scene s(m);
      // The cooldown blocks with either 1 or the sign bit alone, so the whole word is compared
      // with zero.
      if (blocker == 0) s.f.set_u32(kF + 0x2064, 1);
      if (blocker == 1) s.f.set_u32(kF + 0x2064, 0x80000000u);
      if (blocker == 2) s.f.set_u8(kF + 0x2224, 0x20);
      s.driver = 0;
      s.run();
      const auto t = s.targets();
      ASSERT_GE(t.size(), 2u);
      EXPECT_EQ(t[0], m.d0);
      EXPECT_EQ(t[1], ft_80081A00);
      EXPECT_TRUE(s.f.calls_to(mpCollSetFacingDir).empty());
      // A blocked ledge changes the driver and drops the facing call, but the ledge catch is still
      // tried once after the step.
      EXPECT_EQ(s.f.calls_to(ftCliffCommon_80081298).size(), 1u);
    }
  }
}

TEST(Sub27LedgeAirCallbacks, TheFacingSignTreatsZeroAndNaNAsRight) {
  // Only a value strictly below zero gives -1: even -1.0e-30 does, while -0.0 compares equal to
  // zero and NaN fails every ordering, so both give 1.
  for (f32 facing : {0.0f, -0.0f, std::numeric_limits<f32>::quiet_NaN(), 2.0f, -1.0e-30f}) {
    SCOPED_TRACE(facing);
    Scene s(kMembers[4]);
    s.f.set_f32(kF + 0x2C, facing);
    s.run();
    EXPECT_EQ(s.f.calls_to(mpCollSetFacingDir)[0].arg(4), facing < 0.0f ? u32(-1) : 1u);
  }
  // The last member passes 0 even when facing right; the landing test already shows the same for
  // facing left.
  Scene z(kMembers[8]);
  z.f.set_f32(kF + 0x2C, 1.0f);
  z.run();
  EXPECT_EQ(z.f.calls_to(mpCollSetFacingDir)[0].arg(4), 0u);
}

TEST(Sub27LedgeAirCallbacks, TheLandingChoiceComparesTheThresholdWithTheFallSpeed) {
  struct Case {
    f64 threshold;
    f32 vy;
    bool special;
  };
  // The special landing needs the threshold strictly below the speed: -5 < -3 picks it, while -3
  // against -3 and -1 against -3 do not. With NaN on either side the comparison is false, which
  // leads to the basic landing.
  const Case cases[] = {{-5.0, -3.0f, true},
                        {-3.0, -3.0f, false},
                        {-1.0, -3.0f, false},
                        {std::numeric_limits<f64>::quiet_NaN(), -3.0f, false},
                        {-5.0, std::numeric_limits<f32>::quiet_NaN(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.threshold, c.vy));
    Scene s(kMembers[0]);
    s.threshold = c.threshold;
    s.f.set_f32(kF + 0x84, c.vy);
    s.run();
    EXPECT_EQ(s.targets().back(), c.special ? ft_8008A2BC : ftCo_Landing_Enter_Basic);
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
