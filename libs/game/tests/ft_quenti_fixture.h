#pragma once
// What Quenti's smoke tests share: the state fixture's fighter as a Quenti
// with a special-attribute block and a parts table of distinct joints, and
// the planting of a port's call sites (n `bl` of each callee, in the order
// given) with stand-ins for the callees.
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_quenti_test {

inline constexpr u32 kAttrs = 0x80630000;   // the special-attribute block in use
inline constexpr u32 kParts = 0x80640000;   // 16-byte entries
inline constexpr u32 kJoints = 0x80650000;  // joint of entry i: kJoints + 0x100 * i
inline constexpr u32 kQuenti = 1;

inline u32 joint(u32 entry) { return kJoints + 0x100 * entry; }

// A callee and how many call sites of it the port's guest code holds.
struct Sites {
  u32 callee;
  u32 count = 1;
};

class QuentiFixture : public ft_state_test::FighterStateFixture {
 public:
  explicit QuentiFixture(std::string_view unit) {
    f.register_unit(unit);
    f.set_u32(ft_state_test::kFighter + 0x4, kQuenti);
    f.set_u32(ft_state_test::kFighter + 0x2D4, kAttrs);
    f.set_u32(ft_state_test::kFighter + 0x5E8, kParts);
    for (u32 i = 0; i < 64; ++i) f.set_u32(kParts + 16 * i, joint(i));
  }

  // The call sites of `function`, the callees but `real` stood in.
  void sites(u32 function, const std::vector<Sites>& callees, const std::set<u32>& real = {}) {
    std::vector<u32> words;
    for (const Sites& s : callees) words.insert(words.end(), s.count, s.callee);
    plant_sites(function, words);
    for (const Sites& s : callees)
      if (!real.count(s.callee)) stand_in(s.callee);
  }

  // The return address of the n-th (from 0) planted site of `callee`.
  static u32 after(u32 function, const std::vector<Sites>& callees, u32 callee, u32 n = 0) {
    u32 at = function;
    for (const Sites& s : callees) {
      if (s.callee == callee) return at + 4 * (n + 1);
      at += 4 * s.count;
    }
    return 0;
  }

  void attr_f32(u32 offset, f32 v) { f.set_f32(kAttrs + offset, v); }
  void attr_u32(u32 offset, u32 v) { f.set_u32(kAttrs + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(ft_state_test::kFighter + offset, v); }
};

}  // namespace korv::game::ft_quenti_test
