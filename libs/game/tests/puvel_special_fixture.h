#pragma once
// What the copying kind's special-move tests share: the fighter of the
// action-state fixture with its special attribute block and its parts table
// (the joints of body parts 0 and 3), and one of the kind's units registered.
#include <string_view>

#include "fighter_state_fixture.h"

namespace korv::game::puvel_special_test {

inline constexpr u32 kAttrs = 0x80630000;
inline constexpr u32 kParts = 0x80640000;
inline constexpr u32 kJoint0 = 0x80650000;
inline constexpr u32 kJoint3 = 0x80658000;

struct PuvelSpecialFixture : ft_state_test::FighterStateFixture {
  explicit PuvelSpecialFixture(std::string_view unit) {
    f.register_unit(unit);
    f.set_u32(ft_state_test::kFighter + 0x2D4, kAttrs);
    f.set_u32(ft_state_test::kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint0);
    f.set_u32(kParts + 0x30, kJoint3);
  }
  void TestBody() override {}
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
};

}  // namespace korv::game::puvel_special_test
