// The joint asserts of the star ride and of the item barrel's launch on the
// port fixture: a fighter without a root joint stops the rise's physics, the
// fall's entry and the launch with the file, line and condition of each, and
// nothing is written to the fighter after the assert's call.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "ft_damage_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_state_test::star_ride_joint_asserts {
namespace {

constexpr u32 Assert = 0x80388220;

struct JointAssert : DamageFixture {
  JointAssert() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Zephlet");
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Barrel");
    f.set_u32(kGObj + 0x28, 0);
    f.set_u32(kFighter + 0x1974, 0x80640000);
  }
};

TEST(StarRideJointAsserts, MissingRootJointStops) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> sites;
    u32 file, line, condition;
  };
  const Case cases[] = {
      {"rise physics", 0x800C4968, {Assert, Assert}, 0x804D3C58, 979, 0x804D3C60},
      {"fall entry",
       0x800C4A38,
       {0x802944AC, kChangeMotionState, 0x8007E2FC, 0x80224B68, Assert, Assert, 0x803732E8, 0x802946B0, 0x80043680},
       0x804D3C58,
       618,
       0x804D3C60},
      {"item barrel launch",
       0x800C92E4,
       {Assert, Assert, 0x800866DC, 0x80043680, 0x80008D30, 0x80079EA8, 0x800787B4, 0x8008DCE0},
       0x804D3C98,
       979,
       0x804D3CA0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    JointAssert t;
    t.plant(k.fn, k.sites);
    t.stand_in(Assert, [](rt::Cpu&) { throw 1; });
    t.f.cpu().regs.gpr[4] = 0x80650000;
    t.f.cpu().regs.gpr[5] = 0x80650010;
    t.f.cpu().regs.gpr[6] = 0x80650020;
    const std::size_t before = t.f.calls().size();
    EXPECT_ANY_THROW(t.run(k.fn));
    ASSERT_EQ(t.targets_since(before).back(), Assert);
    const testing::StubCall& a = t.call_to(Assert);
    EXPECT_EQ(a.arg(3), k.file);
    EXPECT_EQ(a.arg(4), k.line);
    EXPECT_EQ(a.arg(5), k.condition);
    EXPECT_EQ(a.lr, FighterStateFixture::site(k.fn, k.fn == 0x800C4A38 ? 4 : 0));
  }
}

}  // namespace
}  // namespace korv::game::ft_state_test::star_ride_joint_asserts
