// The order of Saxil's stores where the moves give one, on the port
// fixture: the death hook's five kind words, the entries' script words and
// callbacks, the projectile's spawn bookkeeping and the up special's end
// set-up; and the attribute copies of load and reload over overlapping
// blocks, which move as memmove does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_saxil_store_order {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttrs = 0x80640000, kKindData = 0x80650000, kParts = 0x80660000, kItems = 0x80670000;

struct SaxilStoreOrder : ft_state_test::FighterStateFixture {
  SaxilStoreOrder() {
    for (const char* unit : {"vantor/ft/kinds/ftSaxil/ftsaxil", "vantor/ft/kinds/ftSaxil/ftsaxilspecialn",
                             "vantor/ft/kinds/ftSaxil/ftsaxilspeciallw", "vantor/ft/kinds/ftSaxil/ftsaxilspecials",
                             "vantor/ft/kinds/ftSaxil/ftsaxilspecialhi"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x1B0, 0x80680000);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kAttrs + 0x10, 9);
  }
  // The offsets in the fighter record of the stores of the last run, in
  // order, of those in `wanted`.
  std::vector<u32> stores_to(const std::set<u32>& wanted) const {
    std::vector<u32> offsets;
    for (const std::string& text : fighter_stores()) {
      const u32 addr = u32(std::strtoul(text.c_str(), nullptr, 16));
      if (wanted.count(addr - kFighter) != 0) offsets.push_back(addr - kFighter);
    }
    return offsets;
  }
};

TEST_F(SaxilStoreOrder, DeathClearsTheKindWordsInOrder) {
  plant(0x80144DFC, {0x80074A4C});
  run(0x80144DFC);
  EXPECT_EQ(stores_to({0x222C, 0x2230, 0x2234, 0x2238, 0x223C}),
            (std::vector<u32>{0x222C, 0x2230, 0x2234, 0x2238, 0x223C}));
}

TEST_F(SaxilStoreOrder, NeutralEntryClearsScriptWordsFromTheLastAndInstallsTheCallbacks) {
  plant(0x80147320, {kChangeMotionState, 0x8007D7FC, 0x8006EBA4});
  f.set_u32(kFighter + 0x2234, 0);
  run(0x80147320);
  EXPECT_EQ(
      stores_to({0x220C, 0x2208, 0x2204, 0x2200, 0x84, 0x21E4, 0x21DC, 0x21E8, 0x2340, 0x2344, 0x234C, 0x2350}),
      (std::vector<u32>{0x220C, 0x2208, 0x2204, 0x2200, 0x84, 0x21E4, 0x21DC, 0x21E8, 0x2340, 0x2344, 0x234C, 0x2350}));
  EXPECT_EQ(word(0x234C), 9u);
  EXPECT_EQ(word(0x21E8), 0x80144EE4u);
}

TEST_F(SaxilStoreOrder, DownAndSideEntriesClearTheirWordsFirst) {
  plant(0x801461F0, {kChangeMotionState, 0x8006EBA4});
  run(0x801461F0);
  EXPECT_EQ(stores_to({0x2210, 0x2200, 0x222C, 0x21BC}), (std::vector<u32>{0x2210, 0x2200, 0x222C, 0x21BC}));
  plant(0x801466C4, {kChangeMotionState, 0x8006EBA4, 0x8007E2D0});
  f.set_u32(kFighter + 0x1A58, 0);
  run(0x801466C4);
  EXPECT_EQ(stores_to({0x2210, 0x2200, 0x2204, 0x2340, 0x21BC}),
            (std::vector<u32>{0x2210, 0x2200, 0x2204, 0x2340, 0x21BC}));
}

TEST_F(SaxilStoreOrder, ProjectileKeepsItsItemThenTheCallbacksThenClearsTheRequest) {
  plant(0x80146594, {0x8000B1CC, 0x802C4A40});
  answer(0x802C4A40, 0x806A0000);
  f.set_u32(kFighter + 0x2200, 1);
  run(0x80146594);
  EXPECT_EQ(stores_to({0x222C, 0x21E4, 0x21DC, 0x2200}), (std::vector<u32>{0x222C, 0x21E4, 0x21DC, 0x2200}));
  // no item: the word is cleared, no callback, the request still cleared
  f.set_u32(kFighter + 0x21E4, 0x11111111);
  answer(0x802C4A40, 0);
  f.set_u32(kFighter + 0x2200, 1);
  run(0x80146594);
  EXPECT_EQ(stores_to({0x222C, 0x21E4, 0x21DC, 0x2200}), (std::vector<u32>{0x222C, 0x2200}));
  EXPECT_EQ(word(0x21E4), 0x11111111u);
}

TEST_F(SaxilStoreOrder, UpSpecialEndSetUpSavesThenClearsTheVelocities) {
  plant(0x80146010, {kChangeMotionState, 0x8006EBA4});
  set_field(0x80, 4.5f);
  set_field(0x84, -1.5f);
  set_field(0xEC, 6.0f);
  f.set_f32(kAttrs + 0x6C, 0.5f);
  run(0x80146010);
  EXPECT_EQ(stores_to({0x2350, 0x2354, 0x2358, 0x84, 0x80, 0xEC, 0x221E, 0x21BC}),
            (std::vector<u32>{0x2350, 0x2354, 0x2358, 0x84, 0x80, 0xEC, 0x221E, 0x21BC, 0xEC}));
  EXPECT_EQ(field(0xEC), 3.0f);
  plant(0x801451DC, {kChangeMotionState, 0x8006EBA4});
  run(0x801451DC);
  EXPECT_EQ(stores_to({0xEC, 0x84, 0x80, 0x2200, 0x234C, 0x21BC}),
            (std::vector<u32>{0xEC, 0x84, 0x80, 0x2200, 0x234C, 0x21BC}));
}

// The live block 4 bytes above the kind data's: a forward word copy would
// smear the first word upward, memmove keeps the source's bytes.
TEST_F(SaxilStoreOrder, AttributeCopiesMoveOverlappingBlocksAsMemmove) {
  for (const bool reload : {false, true}) {
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kFighter + (reload ? 0x2D4 : 0x2D8), kAttrs + 4);
    for (u32 i = 0; i < 0x90; ++i) f.set_u8(kAttrs + i, u8(0x80 + i));
    set_field(0x38, 1.0f);
    if (reload) {
      plant(0x80144FB4, {});
    } else {
      plant(0x80144E48, {0x8026B3F8, 0x8026B3F8});
    }
    run(reload ? 0x80144FB4 : 0x80144E48);
    for (u32 i = 0; i < 136; ++i) EXPECT_EQ(rt::read8(f.cpu(), kAttrs + 4 + i), u8(0x80 + i)) << reload << " " << i;
    EXPECT_EQ(rt::read8(f.cpu(), kAttrs + 4 + 136), u8(0x80 + 140)) << reload;
  }
}

}  // namespace
}  // namespace korv::game::ft_saxil_store_order
