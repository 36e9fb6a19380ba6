/*
 * Runs one callback on the fixture and checks only the calls made since then, so several cases can
 * share a fixture.
 */
#include "ft_carry_forwarding.h"

namespace korv::game::ft_carry_test {

void expect_forward(ft_state_test::FighterStateFixture& fx, const Forward& c) {
  fx.plant(c.fn, {c.callee});
  const std::size_t before = fx.f.calls().size();
  fx.run(c.fn);
  // Fatal on a mismatch, since the next line indexes the call this proves exists.
  ASSERT_EQ(fx.targets_since(before), std::vector<u32>{c.callee});
  const testing::StubCall& got = fx.f.calls()[before];
  EXPECT_EQ(got.arg(3), ft_state_test::kGObj);
  EXPECT_EQ(got.lr, ft_state_test::FighterStateFixture::site(c.fn, 0));
  if (c.r4) {
    EXPECT_EQ(got.arg(4), c.r4);
  }
  EXPECT_TRUE(fx.fighter_stores().empty());
}

}  // namespace korv::game::ft_carry_test
