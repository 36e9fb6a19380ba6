#pragma once
// What Quessa's behaviour tests share: the state fixture's fighter as a
// Quessa (kind 9) with a special-attribute block and a parts table of
// distinct joints, record words by offset, and stand-ins that answer a
// sequence of results (random draws) in turn.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quessa_test {

inline constexpr u32 kGObj = ft_state_test::kGObj;
inline constexpr u32 kFighter = ft_state_test::kFighter;
inline constexpr u32 kChangeMotionState = ft_state_test::kChangeMotionState;
inline constexpr u32 kAttrs = 0x80630000;    // the special-attribute block in use
inline constexpr u32 kParts = 0x80640000;    // 16-byte entries
inline constexpr u32 kJoints = 0x80650000;   // joint of entry i: kJoints + 0x100 * i
inline constexpr u32 kCleanUp = 0x8011B704;  // the kind's clean-up of its special moves' items

inline u32 joint(u32 entry) { return kJoints + 0x100 * entry; }

class QuessaFixture : public ft_state_test::FighterStateFixture {
 public:
  explicit QuessaFixture(std::initializer_list<std::string_view> units) {
    for (const std::string_view u : units) f.register_unit(u);
    f.set_u32(kFighter + 0x4, 9);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    for (u32 i = 0; i < 112; ++i) f.set_u32(kParts + 16 * i, joint(i));
  }
  void TestBody() override {}

  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  void set_byte(u32 offset, u8 v) { f.set_u8(kFighter + offset, v); }
  void attr_f32(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  void attr_u32(u32 offset, u32 v) { f.set_u32(kAttrs + offset, v); }
  u32 r3() { return f.cpu().regs.gpr[3]; }

  // The stand-in at addr answers the results in turn (the last one again
  // once they are used up).
  void answers(u32 addr, std::vector<u32> results) {
    auto next = std::make_shared<std::size_t>(0);
    stand_in(addr, [results, next](rt::Cpu& c) {
      c.regs.gpr[3] = results[std::min(*next, results.size() - 1)];
      ++*next;
    });
  }
  // The stand-in at addr answers f1 = v.
  void float_answer(u32 addr, f32 v) {
    stand_in(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {f64(v), f64(v)}; });
  }
};

}  // namespace korv::game::ft_quessa_test
