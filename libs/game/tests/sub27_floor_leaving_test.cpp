// The ground collision callbacks that handle leaving the floor on the port
// fixture: the driver of each member (by speed and facing for one), the
// edge-stopping preparation, the reaction chain when the floor is lost
// (fall, callback, edge reactions) and the edge choice by facing and flags.
#include <gtest/gtest.h>

#include <algorithm>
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

// Calls one ground-collision member at a time and checks the exact order of what it calls. Scene
// takes the member's address, plants call sites at its start and stubs the collision drivers; a
// driver's answer of 0 means the floor was lost and sends the member on to its reaction. The
// driver stub also writes contact bits and a new position for the member to read back. Tests set
// speed, facing, contact or the edge answer, call run and compare the call targets.
constexpr u32 mpCollSetFacingDir = 0x800436D8;
constexpr u32 mpColl_8004B108 = 0x8004B108;
constexpr u32 mpColl_8004B21C = 0x8004B21C;
constexpr u32 mpColl_8004B2DC = 0x8004B2DC;
constexpr u32 mpColl_8004B3F0 = 0x8004B3F0;
constexpr u32 mpColl_8004B4B0 = 0x8004B4B0;
constexpr u32 mpColl_8004B5C4 = 0x8004B5C4;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_8009A3C8 = 0x8009A3C8;
constexpr u32 ftCo_8009EDA4 = 0x8009EDA4;
constexpr u32 ftCo_8009F39C = 0x8009F39C;
constexpr u32 ft_80081A00 = 0x80081A00;
constexpr u32 kCallback = 0x80123400;
constexpr u32 kBox = 0x80531000;
constexpr u32 kDrivers[] = {mpColl_8004B108, mpColl_8004B21C, mpColl_8004B2DC,
                            mpColl_8004B3F0, mpColl_8004B4B0, mpColl_8004B5C4};

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
// The collision data lies inside the fighter record, so drivers receive 0x805006F0 while the
// reactions receive the object.
constexpr u32 kColl = kF + 0x6F0;

constexpr u32 ft_80083F88 = 0x80083F88, ft_8008403C = 0x8008403C, ft_80084104 = 0x80084104,
              ft_800841B8 = 0x800841B8, ft_80084280 = 0x80084280, ft_800843FC = 0x800843FC,
              ft_800844EC = 0x800844EC, ft_800845B4 = 0x800845B4, ft_800846B0 = 0x800846B0,
              ft_800847D0 = 0x800847D0, ft_800848DC = 0x800848DC;

class Scene {
 public:
  explicit Scene(u32 fn) : fn_(fn) {
    f.register_unit("vantor/ft/ft_081B");
    engine_smoke::plant_bl_calls(f, fn, {mpCollSetFacingDir, mpColl_8004B108, mpColl_8004B21C, mpColl_8004B2DC,
                                      mpColl_8004B3F0, mpColl_8004B4B0, mpColl_8004B5C4, ftCo_Fall_Enter,
                                      ftCo_8009A3C8, ftCo_8009EDA4, ftCo_8009F39C, ft_80081A00});
    // The twelve planted calls fill fn to fn + 44, so the callback's branch takes the next word.
    f.set_u32(fn + 48, 0x4E800421);  // bctrl: the callback
    for (u32 d : kDrivers)
      f.stub(d, [this](rt::Cpu& c) {
        // The stick value is caught at the moment of the call, as raw bits, because it has to be
        // in place before the driver runs.
        stick_seen = rt::read32(c, kColl + 0x60);
        rt::write32(c, kColl + 0x134, contact);
        // 42.0 comes back at +0xB0 of the fighter, which shows that the member copies the driver's
        // position into the record.
        rt::write32(c, kColl + 0x4, bits(42.0f));
        c.regs.gpr[3] = driver;
      });
    for (u32 t : {mpCollSetFacingDir, ftCo_Fall_Enter, ftCo_8009F39C, ft_80081A00, kCallback}) f.stub(t);
    f.stub(ftCo_8009A3C8, [this](rt::Cpu& c) { c.regs.gpr[3] = edge_state; });
    f.stub(ftCo_8009EDA4, [this](rt::Cpu& c) { c.regs.gpr[3] = edge_state; });
    f.set_u32(kGObj + 0x2C, kF);
    f.set_f32(kF + 0x2C, 1.0f);
    f.set_f32(kF + 0x620, -0.625f);
    // 9.0 is a marker: a member that skips the edge-stopping preparation leaves it, and the
    // preparation replaces it with the -0.625 from +0x620.
    f.set_f32(kColl + 0x60, 9.0f);
    for (u32 i = 0; i < 6; ++i) f.set_f32(kBox + 4 * i, 1.0f + i);
  }
  void run() {
    f.cpu().regs.gpr[3] = kGObj;
    // Box members take the box in r4, which moves the callback to r5; the others that use a
    // callback take it in r4.
    f.cpu().regs.gpr[4] = (fn_ == ft_800846B0 || fn_ == ft_800847D0) ? kBox : kCallback;
    f.cpu().regs.gpr[5] = kCallback;
    f.call(fn_);
  }
  std::vector<u32> targets() const { return call_targets(f); }
  u32 fn_;
  testing::PortFixture f;
  u32 driver = 0, contact = 0, edge_state = 0, stick_seen = 0;
};

struct Case {
  const char* what;
  u32 fn;
  u32 edge_state;
  std::vector<u32> want;  // after a lost floor
};

TEST(Sub27FloorLeaving, ALostFloorRunsEachMembersReaction) {
  // An edge reaction that answers nonzero takes over and the fall is left out; 7 counts as well as
  // 1, so the answer is not compared with 1.
  const Case cases[] = {
      {"fall", ft_80083F88, 0, {mpColl_8004B108, ftCo_Fall_Enter}},
      {"callback", ft_8008403C, 0, {mpColl_8004B108, kCallback}},
      {"fall, walk-off driver", ft_80084104, 0, {mpColl_8004B2DC, ftCo_Fall_Enter}},
      {"callback, walk-off driver", ft_800841B8, 0, {mpColl_8004B2DC, kCallback}},
      {"teeter first, it declines", ft_800843FC, 0,
       {mpCollSetFacingDir, mpColl_8004B5C4, ftCo_8009A3C8, ftCo_Fall_Enter}},
      {"teeter first, it takes over", ft_800843FC, 1, {mpCollSetFacingDir, mpColl_8004B5C4, ftCo_8009A3C8}},
      {"wall stop first, it declines", ft_800844EC, 0, {mpColl_8004B108, ftCo_8009EDA4, ftCo_Fall_Enter}},
      {"wall stop first, it takes over", ft_800844EC, 7, {mpColl_8004B108, ftCo_8009EDA4}},
      {"box, callback", ft_800846B0, 0, {mpColl_8004B21C, kCallback}},
      {"box, fall", ft_800847D0, 0, {mpColl_8004B3F0, ftCo_Fall_Enter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s(c.fn);
    s.edge_state = c.edge_state;
    s.run();
    EXPECT_EQ(s.targets(), c.want);
    for (const auto& call : s.f.calls()) {
      if (call.target == mpCollSetFacingDir) {
        EXPECT_EQ(call.arg(3), kColl);
        EXPECT_EQ(call.arg(4), 1u);
      } else if (std::find(std::begin(kDrivers), std::end(kDrivers), call.target) != std::end(kDrivers)) {
        EXPECT_EQ(call.arg(3), kColl);
      } else {
        EXPECT_EQ(call.arg(3), kGObj);
      }
    }
    if (c.fn == ft_800843FC) {
      EXPECT_EQ(s.stick_seen, bits(-0.625f));
    }
    EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0xB0), bits(42.0f));
    EXPECT_TRUE(s.f.calls_to(ft_80081A00).empty());
    // Standing on the floor ends every member after its driver.
    Scene t(c.fn);
    // The same member with the floor kept: the last call must be the driver, though the facing
    // call may come before it.
    t.driver = 1;
    t.run();
    const auto got = t.targets();
    ASSERT_FALSE(got.empty());
    EXPECT_TRUE(std::find(std::begin(kDrivers), std::end(kDrivers), got.back()) != std::end(kDrivers));
  }
}

TEST(Sub27FloorLeaving, TheMovingMemberPicksItsDriverBySpeedAndFacing) {
  struct Speed {
    f32 v, facing;
    bool edge_stopping;
  };
  // Only a speed against the facing, such as 2.0 with -1.0, gives up the edge stop. Zero of either
  // sign and NaN are not against it, so they keep the edge-stopping driver.
  const Speed cases[] = {{0.0f, 1.0f, true},   {-0.0f, -1.0f, true}, {2.0f, 1.0f, true},  {-2.0f, -1.0f, true},
                         {2.0f, -1.0f, false}, {-2.0f, 1.0f, false}, {std::numeric_limits<f32>::quiet_NaN(), 1.0f, true}};
  for (const Speed& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.v, c.facing));
    Scene s(ft_80084280);
    s.f.set_f32(kF + 0xF8, c.v);
    s.f.set_f32(kF + 0x2C, c.facing);
    s.run();
    if (c.edge_stopping) {
      EXPECT_EQ(s.targets(), (std::vector<u32>{mpCollSetFacingDir, mpColl_8004B4B0, ftCo_8009A3C8, ftCo_Fall_Enter}));
      // The facing becomes a signed integer argument, so -1.0 arrives as 0xFFFFFFFF.
      EXPECT_EQ(s.f.calls()[0].arg(4), c.facing < 0 ? u32(-1) : 1u);
      EXPECT_EQ(s.stick_seen, bits(-0.625f));
    } else {
      EXPECT_EQ(s.targets(), (std::vector<u32>{mpColl_8004B2DC, ftCo_8009A3C8, ftCo_Fall_Enter}));
      EXPECT_EQ(s.stick_seen, bits(9.0f));
    }
  }
}

TEST(Sub27FloorLeaving, TheEdgeChoiceNeedsTheFlagOfTheFacingSide) {
  struct Edge {
    f32 facing;
    u32 contact;
    bool misses_foot;
    u32 site;  // the reaction's return offset: the left edge 8, the first fallback 12, the right edge 16, the second 20
  };
  // Facing left needs bit 0x20000000 and facing right 0x10000000. With -1.0 and only 0x10000000
  // the left test fails, the fighter is not facing right, and the fallback returning to offset 12
  // runs; 0.0 and NaN end there even with both bits, as they are neither side.
  const Edge cases[] = {{-1.0f, 0x20000000, true, 8},
                        {-1.0f, 0x10000000, false, 12},
                        {1.0f, 0x10000000, true, 16},
                        {1.0f, 0x20000000, false, 20},
                        {0.0f, 0x30000000, false, 12},
                        {std::numeric_limits<f32>::quiet_NaN(), 0x30000000, false, 12},
                        {1.0f, 0x30000000, true, 16}};
  for (u32 fn : {ft_800845B4, ft_800848DC}) {
    for (const Edge& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x} {} {:#x}", fn, c.facing, c.contact));
      Scene s(fn);
      // The edge choice's sites in the order of its tests: the left edge, the
      // fallback for no right facing, the right edge, the fallback for no
      // right edge bit.
      s.f.set_u32(fn, bl_word(fn, mpColl_8004B108));
      // A bl word holds a distance from its own address, so each one is built with the address it
      // is stored at.
      s.f.set_u32(fn + 4, bl_word(fn + 4, ftCo_8009F39C));
      s.f.set_u32(fn + 8, fn == ft_800845B4 ? bl_word(fn + 8, ftCo_Fall_Enter) : 0x4E800421u);
      s.f.set_u32(fn + 12, bl_word(fn + 12, ftCo_8009F39C));
      s.f.set_u32(fn + 16, fn == ft_800845B4 ? bl_word(fn + 16, ftCo_Fall_Enter) : 0x4E800421u);
      s.f.set_f32(kF + 0x2C, c.facing);
      s.contact = c.contact;
      s.run();
      const u32 fallback = fn == ft_800845B4 ? ftCo_Fall_Enter : kCallback;
      EXPECT_EQ(s.targets(), (std::vector<u32>{mpColl_8004B108, c.misses_foot ? ftCo_8009F39C : fallback}));
      EXPECT_EQ(s.f.calls()[1].arg(3), kGObj);
      // Both fallbacks call the same target, so the target list cannot tell them apart; the return
      // address can, as it is the site plus 4.
      EXPECT_EQ(s.f.calls()[1].lr, fn + c.site);
    }
  }
}

TEST(Sub27FloorLeaving, BoxesAreMirroredOnlyForALeftFacingFighter) {
  for (u32 fn : {ft_800846B0, ft_800847D0}) {
    for (f32 facing : {-1.0f, 1.0f, 0.0f}) {
      SCOPED_TRACE(fmt::format("{:#x} {}", fn, facing));
      Scene s(fn);
      s.f.set_f32(kF + 0x2C, facing);
      s.run();
      const auto d = s.f.calls()[0];
      if (facing < 0.0f) {
        // The mirrored box is a copy in the member's own stack frame, at a different offset in
        // each of the two members.
        EXPECT_EQ(d.arg(4), d.sp + (fn == ft_800846B0 ? 0x24u : 0x20u));
        // The box holds 1.0 to 6.0, so +8 was 3.0 and +16 was 5.0. Mirroring negates both and
        // swaps them, which keeps the smaller value first: -5.0, then -3.0.
        EXPECT_EQ(rt::read32(s.f.cpu(), d.arg(4) + 8), bits(-5.0f));
        EXPECT_EQ(rt::read32(s.f.cpu(), d.arg(4) + 16), bits(-3.0f));
      } else {
        EXPECT_EQ(d.arg(4), kBox);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
