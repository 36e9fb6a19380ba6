// Umvari's guard-hit Anim from its steps: the common hit step every frame,
// then at the animation's end the way out chosen by the record word +0x234C.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_umvari_guard_anims_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvariguard";
constexpr u32 kDamageAnim = 0x8012C7A4, kHitStep = 0x80093BC0, kFrames = 0x8006F238;
constexpr u32 kHeld = 0x80092BE8, kOn = 0x800928CC;

struct UmvariGuardAnims : ft_state_test::FighterStateFixture {
  UmvariGuardAnims() { f.register_unit(kUnit); }
};

TEST_F(UmvariGuardAnims, GuardHitLeavesByTheWordAtTheAnimationsEnd) {
  plant(kDamageAnim, {kHitStep, kFrames, kHeld, kOn});
  struct Case {
    const char* what;
    u32 frames, word, out;  // out 0: stays
  } const cases[] = {
      {"playing", 1, 1, 0},
      {"over, word set", 0, 1, kHeld},
      {"over, high word", 0, 0x80000000, kHeld},
      {"over, word clear", 0, 0, kOn},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    answer(kFrames, k.frames);
    f.set_u32(kFighter + 0x234C, k.word);
    run(kDamageAnim);
    ASSERT_FALSE(order().empty());
    EXPECT_EQ(order().front(), kHitStep);
    EXPECT_EQ(f.calls_to(kHitStep).at(0).arg(3), kGObj);
    for (const u32 out : {kHeld, kOn}) {
      const auto calls = f.calls_to(out);
      ASSERT_EQ(calls.size(), out == k.out ? 1u : 0u) << out;
      if (!calls.empty()) {
        EXPECT_EQ(calls[0].arg(3), kGObj);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_guard_anims_test
