// The twelve landing and leaving-ground switches of the scope, ray-gun and
// fire-item states: the collision step's side effect first, the twin state
// by the current id (the empty or spent variant kept), the running frame and
// rate handed on with the flags that keep the animation, the drift clamp
// after an air change, and the hooks set again in order.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ft_item_shooting_fixture.h"

namespace korv::game::shooting_test::switches {
namespace {

struct Switch {
  u32 fn;
  bool to_air;
  bool variant_call;  // through fn_800D769C
  u32 flags;
  std::vector<std::pair<u32, u32>> ids;  // current id -> new id
  std::vector<std::string> stores;       // hooks, in order
};

std::vector<Switch> switches() {
  const std::vector<std::string> start = {"806121DC: 800D7938"};
  const std::vector<std::string> rapid = {"806121BC: 800D80F4", "806121DC: 800D8378"};
  const std::vector<std::string> fire = {"806121BC: 800D86B8", "806121DC: 800D8378"};
  const std::vector<std::string> end = {"806121DC: 800D8378"};
  const std::vector<std::string> gun = {"806121BC: 800CE1D4"};
  const std::vector<std::string> flame = {"806121BC: 800CE650", "806121DC: 800CE620"};
  const auto scope = [](u32 base) {
    return std::vector<std::pair<u32, u32>>{
        {base, base}, {165, base}, {166, base + 8}, {173, base + 8}, {0xFFFFFFFF, base}, {0x7FFFFFFF, base + 8}};
  };
  return {
      {0x800D7830, false, false, 0x0C4C5280, scope(158), start},
      {0x800D78B0, true, false, 0x0C4C5280, scope(162), start},
      {0x800D7CEC, false, true, 0x0C4C5080, scope(159), rapid},
      {0x800D7D70, true, true, 0x0C4C5080, scope(163), rapid},
      {0x800D8268, false, true, 0x0C4C5080, scope(160), fire},
      {0x800D82EC, true, true, 0x0C4C5080, scope(164), fire},
      {0x800D87C0, false, true, 0x0C4C5080, scope(161), end},
      {0x800D8838, true, true, 0x0C4C5080, scope(165), end},
      {0x800CE0CC, false, false, 0x0C4C5080, {{149, 148}, {151, 150}, {148, 150}, {0, 150}}, gun},
      {0x800CE14C, true, false, 0x0C4C5080, {{148, 149}, {150, 151}, {149, 151}, {0, 151}}, gun},
      {0x800CE528, false, false, 0x0C4C5880, {{153, 152}, {152, 152}, {170, 152}}, flame},
      {0x800CE5A0, true, false, 0x0C4C5880, {{152, 153}, {153, 153}, {170, 153}}, flame},
  };
}

TEST(ItemShootingSwitches, TwinStateAtTheRunningFrameAndRate) {
  for (const Switch& s : switches()) {
    for (const auto& [current, next] : s.ids) {
      SCOPED_TRACE(fmt::format("{:#010x} from {}", s.fn, current));
      ShootingFixture t;
      std::vector<u32> sites = {s.to_air ? kToAir : kToGround};
      if (s.variant_call) sites.push_back(kVariant);
      sites.push_back(kChangeState);
      if (s.to_air) sites.push_back(kClampDrift);
      t.plant(s.fn, sites, {kVariant});
      t.set_word(0x10, current);
      t.set_field(0x894, 7.3125f);
      t.set_field(0x89C, 0.3711f);
      // The state variables the switches leave alone.
      for (u32 off = 0x2340; off < 0x2358; off += 4) t.set_word(off, 0x5A5A0000 + off);
      t.set_word(0x2210, 0x88000000);
      t.scribble();
      t.run(s.fn);

      std::vector<u32> expected = {sites[0], kChangeState};
      if (s.to_air) expected.push_back(kClampDrift);
      EXPECT_EQ(t.order(), expected);
      EXPECT_EQ(t.calls_of(sites[0])[0].arg(3), kFighter);
      const auto changes = t.state_changes();
      ASSERT_EQ(changes.size(), 1u);
      expect_change(changes[0], next, s.flags, f64(7.3125f), f64(0.3711f));
      EXPECT_EQ(changes[0].lr, t.site(s.fn, s.variant_call ? 2 : 1));
      if (s.to_air) {
        EXPECT_EQ(t.calls_of(kClampDrift)[0].arg(3), kFighter);
        EXPECT_EQ(t.calls_of(kClampDrift)[0].lr, t.site(s.fn, u32(sites.size() - 1)));
      }
      EXPECT_EQ(t.calls_of(sites[0])[0].sp, kStackTop - 24);
      EXPECT_EQ(t.fighter_stores(), s.stores);
      EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
    }
  }
}

}  // namespace
}  // namespace korv::game::shooting_test::switches
