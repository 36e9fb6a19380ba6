// Umvari's side-special routines from their steps: the model-part sequence
// driver (action-script variable 0 rewinding, advancing and clearing it, the
// table entry handed to the part setter and the flag from it) and the shared
// state-358 physics pair.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_umvari_side_routines_test {
namespace {

using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispecials";
constexpr u32 kSequence = 0x8012EB48, kPhysPair = 0x8012EFC0;
constexpr u32 kSetPart = 0x80074B0C, kMaterialReset = 0x8012B918, kSetVisible = 0x8007F5CC;
constexpr u32 kTable = 0x803CED48;

struct UmvariSideRoutines : ft_state_test::FighterStateFixture {
  UmvariSideRoutines() { f.register_unit(kUnit); }
};

TEST_F(UmvariSideRoutines, SequenceDriverStepsThroughThePartTable) {
  plant(kSequence, {kSetPart, kMaterialReset, kSetVisible});
  for (u32 i = 0; i < 14; ++i) f.set_u32(kTable + 4 * i, 0x8000 + i);
  f.set_u32(kTable + 4 * 4, 1);
  f.set_u32(kTable + 4 * 0, 0xFFFFFF81);
  f.set_u32(kTable + 4 * 13, 1);
  struct Case {
    const char* what;
    u32 var, step, count;
    u8 flags;
    u32 var_after, step_after, count_after;
    bool shown;
    u32 value;
    bool reset;
    u8 flags_after;
  } const cases[] = {
      {"rewind", 2, 9, 7, 0x00, 0, 0xFFFFFFFF, 8, true, 0xFFFFFF81, false, 0x08},
      {"rewind from none", 2, 0xFFFFFFFF, 0xFFFFFFFF, 0xF7, 0, 0xFFFFFFFF, 0, true, 0xFFFFFF81, false, 0xFF},
      {"advance", 1, 2, 7, 0x80, 1, 3, 7, true, 0x8003, false, 0x88},
      {"advance onto a reset entry", 1, 3, 7, 0xFF, 1, 4, 7, true, 1, true, 0xF7},
      {"advance to the last", 1, 12, 7, 0x08, 1, 13, 7, true, 1, true, 0x00},
      {"advance past the last", 1, 13, 7, 0x5A, 0, 14, 7, false, 0, false, 0x5A},
      {"advance from none", 1, 0xFFFFFFFF, 7, 0x00, 1, 0, 7, true, 0xFFFFFF81, false, 0x08},
      {"advance from below", 1, 0xFFFFFFFE, 7, 0x00, 0, 0xFFFFFFFF, 7, false, 0, false, 0x00},
      {"hold", 0, 5, 7, 0x00, 0, 5, 7, true, 0x8005, false, 0x08},
      {"other word holds", 0x80000002, 6, 7, 0x00, 0x80000002, 6, 7, true, 0x8006, false, 0x08},
      {"none", 0, 0xFFFFFFFF, 7, 0xA5, 0, 0xFFFFFFFF, 7, false, 0, false, 0xA5},
      {"negative step", 3, 0x80000000, 7, 0x00, 0, 0x80000000, 7, false, 0, false, 0x00},
      {"far step", 0, 14, 7, 0x00, 0, 14, 7, false, 0, false, 0x00},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(ft_state_test::kFighter + 0x2200, k.var);
    f.set_u32(ft_state_test::kFighter + 0x2344, k.step);
    f.set_u32(ft_state_test::kFighter + 0x2204, k.count);
    f.set_u8(ft_state_test::kFighter + 0x221E, k.flags);
    run(kSequence);
    EXPECT_EQ(word(0x2200), k.var_after);
    EXPECT_EQ(word(0x2344), k.step_after);
    EXPECT_EQ(word(0x2204), k.count_after);
    EXPECT_EQ(byte(0x221E), k.flags_after);
    if (!k.shown) {
      EXPECT_TRUE(order().empty());
      continue;
    }
    const std::vector<u32> calls =
        k.reset ? std::vector<u32>{kSetPart, kMaterialReset, kSetVisible} : std::vector<u32>{kSetPart, kSetVisible};
    ASSERT_EQ(order(), calls);
    const auto part = f.calls_to(kSetPart).at(0);
    EXPECT_EQ(part.arg(3), kGObj);
    EXPECT_EQ(part.arg(4), 0u);
    EXPECT_EQ(part.arg(5), k.value);
    EXPECT_EQ(part.lr, site(kSequence, 0));
    if (k.reset) {
      EXPECT_EQ(f.calls_to(kMaterialReset).at(0).arg(3), kGObj);
    }
    const auto vis = f.calls_to(kSetVisible).at(0);
    EXPECT_EQ(vis.arg(3), kGObj);
    EXPECT_EQ(vis.arg(4), k.reset ? 0u : 1u);
  }
}

TEST_F(UmvariSideRoutines, PhysicsPairRunsBothCommonStepsInOrder) {
  constexpr u32 kFirst = 0x80089824, kSecond = 0x800892A0;
  plant(kPhysPair, {kFirst, kSecond});
  run(kPhysPair);
  ASSERT_EQ(order(), (std::vector<u32>{kFirst, kSecond}));
  EXPECT_EQ(f.calls_to(kFirst).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSecond).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSecond).at(0).lr, site(kPhysPair, 1));
  EXPECT_TRUE(fighter_stores().empty());
}

}  // namespace
}  // namespace korv::game::ft_umvari_side_routines_test
