#include "ft_tether_fixture.h"

#include <bit>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_tether_test {

void place_hand_and_item(testing::PortFixture& f, const Scene& s) {
  using ft_state_test::kFighter;
  f.set_f32(kFighter + 0x2C, s.facing);
  f.set_f32(kFighter + 0x38, s.scale);
  f.set_f32(kFighter + 0x6F4, s.coll_x);
  f.set_u32(kFighter + 0x2D4, kSA);
  f.set_u32(kFighter + 0x5E8, kParts);
  f.set_u32(kParts + 16 * s.bone_entry, kHand);
  f.set_u32(kParts + 0x330, kHand);
  f.set_u32(kHand + 0x14, 0x40);
  f.set_f32(kHand + 0x50, s.hand_x);
  f.set_f32(kHand + 0x60, s.hand_y);
  f.set_u32(kItemGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xC4, kItemData);
  f.set_u32(kItemData + 4, kItemAttrs);
  f.set_f32(kItemAttrs + 0x38, s.tethrin_speed);
  f.set_f32(kItemAttrs + 0x40, s.grapple_speed);
}

void expect_calls(const testing::PortFixture& f, std::size_t before, u32 fn, const std::vector<u32>& sites,
                  const std::vector<Call>& want) {
  std::vector<u32> targets, got_targets;
  for (const Call& c : want) targets.push_back(c.target);
  for (std::size_t i = before; i < f.calls().size(); ++i) got_targets.push_back(f.calls()[i].target);
  ASSERT_EQ(got_targets, targets);
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(fmt::format("call {} to {:#x}", i, want[i].target));
    const testing::StubCall& got = f.calls()[before + i];
    for (std::size_t k = 0; k < want[i].r.size(); ++k) EXPECT_EQ(got.arg(u32(3 + k)), want[i].r[k]) << "r" << 3 + k;
    for (std::size_t k = 0; k < want[i].fr.size(); ++k) {
      EXPECT_EQ(std::bit_cast<u32>(f32(got.farg(u32(1 + k)))), std::bit_cast<u32>(want[i].fr[k])) << "f" << 1 + k;
    }
    u32 seen = 0, n = 0;
    for (; n < sites.size(); ++n)
      if (sites[n] == want[i].target && seen++ == want[i].nth) break;
    EXPECT_EQ(got.lr, ft_state_test::FighterStateFixture::site(fn, n));
  }
}

}  // namespace korv::game::ft_tether_test
