// The air collision callbacks with a box and the landing callbacks on the
// port fixture: the box mirrored by the facing before the driver, the driver
// each check picks, the floor-touch flags, the landing choice by the
// vertical speed (equal and NaN speeds land), and the caller's callback.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using item_smoke::kCallback;
using sub26_tests::bits;

// The first seven are the routines under test; from ft_80082838 on, the entries are callees that
// Scene stubs.
constexpr u32 ft_8008239C = 0x8008239C;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082638 = 0x80082638;
constexpr u32 ft_80082B1C = 0x80082B1C;
constexpr u32 ftCo_AirCatchHit_Coll = 0x80082B78;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_80082D40 = 0x80082D40;
constexpr u32 ft_80082838 = 0x80082838;
constexpr u32 ft_80081A00 = 0x80081A00;
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 mpColl_8004730C = 0x8004730C;
constexpr u32 mpColl_800475F4 = 0x800475F4;
constexpr u32 mpColl_80047A08 = 0x80047A08;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpColl_80048768 = 0x80048768;
constexpr u32 ftCo_800D0EC8 = 0x800D0EC8;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Landing_Enter_Basic = 0x800D5BF8;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
// The collision record lies inside the fighter record, so its fields are checked as offsets from
// kColl while the position at +0xB0 is relative to kF.
constexpr u32 kColl = kF + 0x6F0;
// Two separate addresses let a test tell whether the driver was given the caller's box or the
// mirrored one.
constexpr u32 kBox = 0x80580000, kMirrored = 0x80590000;
constexpr u32 kUserCallback = 0x80C00000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Runs the collision step with stubbed results. The public fields driver, item_hit and threshold
// are read by the stubs when they are called, so a test can change them after construction but
// must do so before call(). The defaults describe a landing with no item hit.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ft_081B");
    // Both drivers of the ledge check are planted, though one call uses only one of them; the
    // facing setter comes just before the second because only that path needs it.
    item_smoke::plant(f, ft_8008239C, {ft_80082838, mpColl_8004730C, mpCollSetFacingDir, mpColl_800475F4, ft_80081A00});
    item_smoke::plant(f, ft_800824A0, {ft_80082838, mpColl_8004730C, ft_80081A00});
    item_smoke::plant(f, ft_80082638, {ft_80082838, mpColl_80047A08, ft_80081A00});
    item_smoke::plant(f, ft_80082B1C, {ftCo_800D0EC8, ft_8008A2BC, ftCo_Landing_Enter_Basic});
    item_smoke::plant(f, ftCo_AirCatchHit_Coll,
                      {mpColl_800471F8, ft_80081A00, ftCo_800D0EC8, ft_8008A2BC, ftCo_Landing_Enter_Basic});
    item_smoke::plant(f, ft_80082D40,
                      {mpColl_80048768, ft_80081A00, ftCo_800D0EC8, ft_8008A2BC, ftCo_Landing_Enter_Basic});
    // The third site is an indirect call, so it is planted with the kCallback marker instead of a
    // fixed callee.
    item_smoke::plant(f, ft_80082C74, {mpColl_800471F8, ft_80081A00, kCallback});
    // Returns an address other than the frame buffer it was given. Seeing kMirrored at the driver
    // then proves that the returned pointer was passed on.
    f.stub(ft_80082838, [](rt::Cpu& c) { c.regs.gpr[3] = kMirrored; });
    for (const u32 d : {mpColl_8004730C, mpColl_800475F4, mpColl_80047A08, mpColl_800471F8, mpColl_80048768})
      f.stub(d, [this](rt::Cpu& c) { c.regs.gpr[3] = driver; });
    f.stub(mpCollSetFacingDir);
    f.stub(ft_80081A00, [this](rt::Cpu& c) { c.regs.gpr[3] = item_hit; });
    f.stub(ftCo_800D0EC8, [this](rt::Cpu& c) { c.regs.fpr[1] = {threshold, threshold}; });
    f.stub(ft_8008A2BC);
    f.stub(ftCo_Landing_Enter_Basic);
    f.stub(kUserCallback);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_f32(kF + 0xB0, 1.5f);
    f.set_f32(kF + 0xB4, -2.5f);
    f.set_f32(kF + 0xB8, 0.25f);
    // The old collision position differs from the fighter position above, so the order of the
    // step's copies shows in the stored values.
    f.set_f32(kColl + 0x4, 7.0f);
    f.set_f32(kColl + 0x8, 8.0f);
    f.set_f32(kColl + 0xC, 9.0f);
    f.set_f32(kF + 0x2C, -1.0f);
  }
  // The GObj always goes in r3; what r4 and r5 mean depends on the routine. The stores of this
  // call replace those of the previous one, and the routine's r3 is returned.
  u32 call(u32 fn, u32 r4 = 0, u32 r5 = 0) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = r4;
    c.regs.gpr[5] = r5;
    stores = runs(f.call(fn));
    return c.regs.gpr[3];
  }
  testing::PortFixture f;
  u32 driver = 1, item_hit = 0;
  f64 threshold = -3.0;
  std::vector<std::string> stores;
};

// The expected stores in order: the old position 7, 8, 9 moves to +0x1C, the fighter position
// replaces it at +0x4, and that position is written back to the fighter. If the first two were
// swapped, +0x1C would receive 1.5 and the old position would be lost. The write-back repeats the
// same numbers because the stubbed driver moves nothing.
const std::vector<std::string> kStepCopies{vec3_store(kColl + 0x1C, 7.0f, 8.0f, 9.0f),
                                           vec3_store(kColl + 0x4, 1.5f, -2.5f, 0.25f),
                                           vec3_store(kF + 0xB0, 1.5f, -2.5f, 0.25f)};

TEST(Sub27BoxLanding, TheBoxIsMirroredByTheFacingBeforeTheDriver) {
  struct Case {
    const char* what;
    u32 fn;
    u32 cooldown;
    u8 flags2224;
    u32 local;  // the mirrored box's frame offset
    std::vector<u32> targets;
  };
  // The ledge-detecting driver is used only when the word at +0x2064 is zero and bit 0x20 of the
  // byte at +0x2224 is clear. Either condition alone sends the check to the plain driver and skips
  // the facing setter.
  const Case cases[] = {
      {"ledge check, ledge-detecting",
       ft_8008239C,
       0,
       0x00,
       24,
       {ft_80082838, mpCollSetFacingDir, mpColl_800475F4, ft_80081A00}},
      {"ledge check, cooldown", ft_8008239C, 3, 0x00, 24, {ft_80082838, mpColl_8004730C, ft_80081A00}},
      {"ledge check, detection off", ft_8008239C, 0, 0x20, 24, {ft_80082838, mpColl_8004730C, ft_80081A00}},
      {"plain check", ft_800824A0, 0, 0x00, 20, {ft_80082838, mpColl_8004730C, ft_80081A00}},
      {"floor touch", ft_80082638, 0, 0x00, 24, {ft_80082838, mpColl_80047A08, ft_80081A00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kF + 0x2064, c.cooldown);
    s.f.set_u8(kF + 0x2224, c.flags2224);
    // The floor touch check takes its result from these contact flags, so one of its bits must be
    // set for it to return 1; the other checks return 1 from the driver.
    s.f.set_u32(kColl + 0x134, 0x8000);
    // The ledge check takes a direction in r4 and the box in r5, while the other two take the box
    // in r4.
    const u32 r4 = c.fn == ft_8008239C ? 0xFFFFFFFFu : kBox;
    const u32 r5 = c.fn == ft_8008239C ? kBox : 0;
    EXPECT_EQ(s.call(c.fn, r4, r5), 1u);
    EXPECT_EQ(s.stores, kStepCopies);
    ASSERT_EQ(call_targets(s.f), c.targets);
    const auto& calls = s.f.calls();
    EXPECT_EQ(calls[0].arg(3), calls[0].sp + c.local);
    EXPECT_EQ(calls[0].arg(4), kBox);
    EXPECT_EQ(calls[0].farg(1), -1.0);
    // The item check is last in every case, so the driver is the call just before it, whether or
    // not the facing setter ran.
    const testing::StubCall& driver = calls[calls.size() - 2];
    EXPECT_EQ(driver.arg(3), kColl);
    EXPECT_EQ(driver.arg(4), kMirrored);
    if (c.targets[1] == mpCollSetFacingDir) {
      EXPECT_EQ(calls[1].arg(3), kColl);
      EXPECT_EQ(calls[1].arg(4), 0xFFFFFFFFu);
    }
    EXPECT_EQ(calls.back().arg(3), kGObj);
    // Each call returns to its own planted site.
    for (const testing::StubCall& call : calls)
      EXPECT_EQ(rt::read32(s.f.cpu(), call.lr - 4) & 0xFC000003u, 0x48000001u);
  }
}

TEST(Sub27BoxLanding, TheResultsFollowTheDriverTheItemCheckAndTheContactFlags) {
  struct Case {
    const char* what;
    u32 fn;
    u32 driver, item_hit, contact;
    u32 result;
  };
  // An item hit turns any result into 0. Otherwise the first two checks return 1 for any nonzero
  // driver result, as the 7 shows, and the floor touch check ignores the driver and looks only at
  // bits 0x8000 and 0x10000. 0xFFFE7FFF is every contact bit except those two.
  const Case cases[] = {
      {"ledge check lands", ft_8008239C, 1, 0, 0, 1},
      {"ledge check, no floor", ft_8008239C, 0, 0, 0, 0},
      {"ledge check, item hit", ft_8008239C, 1, 1, 0, 0},
      {"plain check lands", ft_800824A0, 7, 0, 0, 1},
      {"plain check, item hit", ft_800824A0, 1, 1, 0, 0},
      {"floor touched though the driver says no", ft_80082638, 0, 0, 0x10000, 1},
      {"floor touch bit 0x8000", ft_80082638, 0, 0, 0x8000, 1},
      {"no floor-touch bits", ft_80082638, 1, 0, 0xFFFE7FFF, 0},
      {"floor touch, item hit", ft_80082638, 1, 1, 0x18000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.driver = c.driver;
    s.item_hit = c.item_hit;
    s.f.set_u32(kColl + 0x134, c.contact);
    // A nonzero cooldown keeps the ledge check on the plain driver, so that is the path whose
    // result is tested here.
    s.f.set_u32(kF + 0x2064, 1);
    EXPECT_EQ(s.call(c.fn, c.fn == ft_8008239C ? 1 : kBox, kBox), c.result);
  }
}

TEST(Sub27BoxLanding, TheLandingChoiceComparesTheThresholdWithTheVerticalSpeed) {
  struct Case {
    const char* what;
    f32 vy;
    f64 threshold;
    bool waits;
  };
  // Waiting requires the threshold to be strictly below the vertical speed: -3 < -2 waits, while
  // -3 < -3 does not. Any comparison with NaN is false, so a NaN speed falls through to the
  // landing; testing the opposite condition would send it to the wait.
  const Case cases[] = {
      {"slower than the threshold: wait", -2.0f, -3.0, true},
      {"equal: landing", -3.0f, -3.0, false},
      {"faster: landing", -4.0f, -3.0, false},
      {"NaN speed: landing", kNaN, -3.0, false},
  };
  for (const u32 fn : {ft_80082B1C, ftCo_AirCatchHit_Coll, ft_80082D40}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: {}", fn, c.what));
      Scene s;
      s.threshold = c.threshold;
      s.f.set_f32(kF + 0x84, c.vy);
      s.call(fn);
      std::vector<u32> targets;
      // ft_80082B1C makes the choice directly, while the other two first run a collision step. All
      // three must then end with the same two calls.
      if (fn == ftCo_AirCatchHit_Coll) targets = {mpColl_800471F8, ft_80081A00};
      if (fn == ft_80082D40) targets = {mpColl_80048768, ft_80081A00};
      targets.push_back(ftCo_800D0EC8);
      targets.push_back(c.waits ? ft_8008A2BC : ftCo_Landing_Enter_Basic);
      ASSERT_EQ(call_targets(s.f), targets);
      const auto& calls = s.f.calls();
      const std::size_t n = calls.size();
      EXPECT_EQ(calls[n - 2].arg(3), kF);  // the record, not the GObj
      EXPECT_EQ(calls[n - 1].arg(3), kGObj);
      if (fn != ft_80082B1C) {
        EXPECT_EQ(s.stores, kStepCopies);
      }
    }
  }
}

TEST(Sub27BoxLanding, TheLandingCallbacksActOnlyOnALandingWithoutAnItemHit) {
  struct Case {
    const char* what;
    u32 driver, item_hit;
    bool acts;
  };
  // An item hit cancels the landing even when the driver reports a floor, so the third case must
  // stop as early as the second.
  const Case cases[] = {{"landing", 1, 0, true}, {"no floor", 0, 0, false}, {"landing and item hit", 1, 1, false}};
  for (const Case& c : cases) {
    for (const u32 fn : {ftCo_AirCatchHit_Coll, ft_80082D40, ft_80082C74}) {
      SCOPED_TRACE(fmt::format("{:#x}: {}", fn, c.what));
      Scene s;
      s.driver = c.driver;
      s.item_hit = c.item_hit;
      s.f.set_f32(kF + 0x84, -5.0f);
      // The two low bits are set on purpose: a PowerPC branch through a register ignores them, so
      // the recorded target must be the plain kUserCallback. The two landing routines are passed
      // the same r4, and no callback is expected from them.
      s.call(fn, kUserCallback | 3);
      EXPECT_EQ(s.stores, kStepCopies);
      const auto& calls = s.f.calls();
      // The step itself makes two calls, the driver and the item check. A landing adds the
      // threshold lookup and the chosen action for a total of 4, or just the caller's callback for
      // a total of 3.
      ASSERT_EQ(calls.size(), c.acts ? (fn == ft_80082C74 ? 3u : 4u) : 2u);
      EXPECT_EQ(calls[0].arg(3), kColl);
      EXPECT_EQ(calls[1].arg(3), kGObj);
      if (!c.acts || fn != ft_80082C74) continue;
      EXPECT_EQ(calls[2].target, kUserCallback);
      EXPECT_EQ(calls[2].arg(3), kGObj);
      // The callback is the third planted site, at +8, so it returns to +12.
      EXPECT_EQ(calls[2].lr, ft_80082C74 + 12);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
