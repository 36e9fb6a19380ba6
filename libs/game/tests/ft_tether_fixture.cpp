/*
 * Lays out in guest memory the pointers a tether step follows, and checks the calls such a step
 * leaves behind. The caller passes the number of calls recorded before the step as `before`.
 * Callees are compared first as one list, then each call by arguments and return address.
 */
#include "ft_tether_fixture.h"

#include <bit>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_tether_test {

void place_hand_and_item(rt::Cpu& c, u32 fighter, const Scene& s) {
  const auto single = [&c](u32 addr, f32 v) { rt::write32(c, addr, std::bit_cast<u32>(v)); };
  single(fighter + 0x2C, s.facing);
  single(fighter + 0x38, s.scale);
  single(fighter + 0x6F4, s.coll_x);
  rt::write32(c, fighter + 0x2D4, kSA);
  rt::write32(c, fighter + 0x5E8, kParts);
  rt::write32(c, kParts + 16 * s.bone_entry, kHand);
  rt::write32(c, kParts + 0x330, kHand);
  rt::write32(c, kHand + 0x14, 0x40);
  single(kHand + 0x50, s.hand_x);
  single(kHand + 0x60, s.hand_y);
  rt::write32(c, kItemGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0xC4, kItemData);
  rt::write32(c, kItemData + 4, kItemAttrs);
  single(kItemAttrs + 0x38, s.tethrin_speed);
  single(kItemAttrs + 0x40, s.grapple_speed);
}

void expect_calls(const testing::PortFixture& f, std::size_t before, u32 fn, const std::vector<u32>& sites,
                  const std::vector<Call>& want) {
  std::vector<u32> targets, got_targets;
  for (const Call& c : want) targets.push_back(c.target);
  for (std::size_t i = before; i < f.calls().size(); ++i) got_targets.push_back(f.calls()[i].target);
  // A mismatch returns from here, so the loop below never indexes past the recorded calls.
  ASSERT_EQ(got_targets, targets);
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(fmt::format("call {} to {:#x}", i, want[i].target));
    const testing::StubCall& got = f.calls()[before + i];
    for (std::size_t k = 0; k < want[i].r.size(); ++k) EXPECT_EQ(got.arg(u32(3 + k)), want[i].r[k]) << "r" << 3 + k;
    for (std::size_t k = 0; k < want[i].fr.size(); ++k) {
      // Comparing bits tells -0.0 from 0.0, which a float comparison would not.
      EXPECT_EQ(std::bit_cast<u32>(f32(got.farg(u32(1 + k)))), std::bit_cast<u32>(want[i].fr[k])) << "f" << 1 + k;
    }
    // Turns "nth site of this target" into an index among all sites: for sites {A, B, A} and nth
    // 1, the first A only raises `seen`, and n stops at 2.
    u32 seen = 0, n = 0;
    for (; n < sites.size(); ++n)
      if (sites[n] == want[i].target && seen++ == want[i].nth) break;
    EXPECT_EQ(got.lr, ft_state_test::FighterStateFixture::site(fn, n));
  }
}

}  // namespace korv::game::ft_tether_test
