#pragma once
// What the tether tests share: the fighter's hand and its tether item placed
// in guest memory, and what they expect of a step's calls (each callee in
// order, from the k-th of its planted sites, with the arguments given).
#include <cstddef>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::ft_tether_test {

inline constexpr u32 kSA = 0x806A0000, kParts = 0x806B0000, kHand = 0x806C0000;
inline constexpr u32 kItemGObj = 0x80680000, kItem = 0x80681000, kItemData = 0x80682000, kItemAttrs = 0x80683000;

struct Scene {
  u32 bone_entry;  // the hand's entry of the parts table for part 49
  f32 facing, scale, coll_x, hand_x, hand_y, tethrin_speed, grapple_speed;
};

// The facing, scale and collision x of the fighter record, its special
// attributes and parts table, the hand joint (refresh flag set) at the bone entry and at
// entry 51, and the item whose kind attributes hold both launch speeds.
void place_hand_and_item(rt::Cpu& c, u32 fighter, const Scene& s);

struct Call {
  u32 target;
  u32 nth;                   // which of the target's sites
  std::vector<u32> r;        // r3, r4, ... checked
  std::vector<f32> fr = {};  // f1, f2, ... checked bit for bit as singles
};

// Expects the calls f recorded from `before` on to be `want`, with `sites`
// the callees planted at fn in order.
void expect_calls(const testing::PortFixture& f, std::size_t before, u32 fn, const std::vector<u32>& sites,
                  const std::vector<Call>& want);

}  // namespace korv::game::ft_tether_test
