#pragma once
// What the tests of Quiralle's units share: the fighter of the action-state
// fixture with its special attribute block and its parts table (a joint for
// every body part the moves read, up to part 104), and one of the kind's
// units registered.
#include <string_view>

#include "fighter_state_fixture.h"

namespace korv::game::quiralle_test {

inline constexpr u32 kAttrs = 0x80630000;
inline constexpr u32 kParts = 0x80640000;
inline constexpr u32 kJointBase = 0x80650000;
inline constexpr u32 joint(u32 part) { return kJointBase + 0x100 * part; }

struct QuiralleFixture : ft_state_test::FighterStateFixture {
  explicit QuiralleFixture(std::string_view unit) {
    f.register_unit(unit);
    f.set_u32(ft_state_test::kFighter + 0x2D4, kAttrs);
    f.set_u32(ft_state_test::kFighter + 0x5E8, kParts);
    for (u32 part = 0; part < 105; ++part) f.set_u32(kParts + 16 * part, joint(part));
  }
  void TestBody() override {}
  void attr(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  void attr_word(u32 offset, u32 v) { f.set_u32(kAttrs + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(ft_state_test::kFighter + offset, v); }
};

}  // namespace korv::game::quiralle_test
