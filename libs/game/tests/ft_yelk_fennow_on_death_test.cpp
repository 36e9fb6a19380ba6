// The death callback that kinds YelkBoy, YelkGirl and Fennow share: each
// address hands the fighter's GObj to the part-group setter with group 0 and
// choice 0, and, run with the ported setter, puts the choice back to 0 and
// raises the part-state flag whatever they were.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_yelk_fennow_on_death_test {
namespace {

constexpr u32 kGObj = 0x80600000, kFighter = 0x80610000, kSetPartGroup = 0x80074A4C;

const struct {
  const char* unit;
  u32 fn;
} kKinds[] = {{"vantor/ft/kinds/ftYelkBoy/ftboy", 0x8014F1F0},
              {"vantor/ft/kinds/ftYelkGirl/ftgirl", 0x8014F418},
              {"vantor/ft/kinds/ftFennow/ftfennow", 0x8013C318}};

TEST(YelkFennowOnDeath, HandsGroupZeroChoiceZeroToThePartSetter) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.unit);
    testing::PortFixture f;
    f.register_unit(k.unit);
    f.stub(kSetPartGroup);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0x80808080;
    f.cpu().regs.gpr[5] = 0xFFFFFFFF;
    f.call(k.fn);
    ASSERT_EQ(f.calls().size(), 1u);
    const auto c = f.calls().at(0);
    EXPECT_EQ(c.target, kSetPartGroup);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), 0u);
    EXPECT_EQ(c.arg(5), 0u);
  }
}

TEST(YelkFennowOnDeath, WithThePortedSetterResetsTheChoiceAndRaisesTheFlag) {
  for (const auto& k : kKinds) {
    for (const auto& [choice, flags] :
         {std::pair<u8, u8>{0x83, 0x00}, std::pair<u8, u8>{0x00, 0x20}, std::pair<u8, u8>{0xFF, 0xDF}}) {
      SCOPED_TRACE(k.unit);
      SCOPED_TRACE(int(choice));
      testing::PortFixture f;
      f.register_unit(k.unit);
      f.register_unit("vantor/ft/ftparts");
      f.set_u32(kGObj + 0x2C, kFighter);
      f.set_u8(kFighter + 0x5F4, choice);
      f.set_u8(kFighter + 0x5F5, 0x5A);
      f.set_u8(kFighter + 0x221D, flags);
      f.cpu().regs.gpr[3] = kGObj;
      f.call(k.fn);
      EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x5F4), 0u);
      EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x5F5), 0x5Au);
      EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221D), u8(flags | 0x20));
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_yelk_fennow_on_death_test
