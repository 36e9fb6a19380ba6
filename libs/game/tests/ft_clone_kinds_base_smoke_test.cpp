// The base units of the clone kinds Morvath, Aurenz, Pirrow and Obrask on
// the port fixture: every registered hook reached once, the other kinds'
// loaders called with the record or the GObj, the item data filed, the
// death resets, the held-item and knockback hooks, and Obrask's extras.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_clone_kinds_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses of the callees that the hooks branch to. The tests plant these targets at a
// hook's call sites, run the hook, and then look the recorded calls up by the same addresses, so a
// constant has to match in both places. The cases run once per row of the kind table, and the row
// index also picks the expected values.
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kPose = 0x80070FB4, kShow = 0x80070C48;
constexpr u32 kHide = 0x80070CC4, kPartValue = 0x800704F0, kPartAnim = 0x80070B88, kParts = 0x80074A4C;
constexpr u32 kFileItem = 0x8026B3F8;
// Free guest memory for the data the hooks follow: the fighter's word at +0x10C leads to the kind
// data, whose word at +0x48 leads to the item list, and +0x2D4 leads to the live block.
constexpr u32 kItemGObj = 0x80640000, kKindData = 0x80650000, kItems = 0x80652000, kLive = 0x80654000;

// One row per kind: the unit to register, the entry addresses of its hooks, and the two functions
// of the other kind that its load and reload are expected to call.
struct Kind {
  const char* unit;
  u32 death, pickup, invisible, visible, drop, load, reload, enter, exit;
  u32 load_for, other_reload;
  // Expected r4 of the calls the item hooks make. Aurenz differs from the rest in having 0 for
  // request.
  u32 request, show, remove;  // the item hooks' groups
};
// The row order is part of the tests: 0 Morvath, 1 Pirrow, 2 Aurenz, 3 Obrask. The load test
// branches on 1 and 3, and the death test indexes its arrays by the same number, so a moved row
// needs those changed too.
const Kind kKinds[] = {
    {"vantor/ft/kinds/ftMorvath/ftmorvath", 0x8014EBFC, 0x8014EC58, 0x8014ED38, 0x8014ED80, 0x8014EDC8, 0x8014EE1C,
     0x8014EE40, 0x8014EE60, 0x8014EEAC, 0x800E2AAC, 0x800E2B40, 1, 1, 1},
    {"vantor/ft/kinds/ftPirrow/ftpirrow", 0x80149ACC, 0x80149B00, 0x80149BE0, 0x80149C28, 0x80149C70, 0x80149CC4,
     0x80149D3C, 0x80149D5C, 0x80149DC8, 0x800E576C, 0x800E5858, 1, 1, 1},
    {"vantor/ft/kinds/ftAurenz/ftaurenz", 0x8014EEF8, 0x8014EF60, 0x8014F040, 0x8014F088, 0x8014F0D0, 0x8014F124,
     0x8014F148, 0x8014F168, 0x8014F1AC, 0x80136474, 0x801364E8, 0, 1, 1},
    {"vantor/ft/kinds/ftObrask/ftobrask", 0x8014F640, 0x8014F720, 0x8014F800, 0x8014F848, 0x8014F890, 0x8014F6B8,
     0x8014F8E4, 0x8014F904, 0x8014F948, 0x80132A84, 0x80132D00, 1, 1, 1},
};

struct CloneKinds : ft_state_test::FighterStateFixture, ::testing::WithParamInterface<u32> {
  // Bound by its initializer before the constructor body runs, which is why the body can already
  // register the unit through it.
  const Kind& kind = kKinds[GetParam()];
  CloneKinds() {
    f.register_unit(kind.unit);
    f.set_u32(kFighter + 0x1974, kItemGObj);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D4, kLive);
    // Each entry gets its own value, so a filed item shows which list entry it came from.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kItems + 4 * i, 0x80660000 + i);
  }
};

TEST_P(CloneKinds, ItemHooksUseTheKindsGroups) {
  // Four pose sites are planted, but with 4 answered for the hold kind one of them is reached,
  // carrying 3 in r5.
  plant(kind.pickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow});
  plant(kind.invisible, {kIsHeavy, kHide});
  plant(kind.visible, {kIsHeavy, kShow});
  plant(kind.drop, {kPose, kHide});
  answer(kHoldKind, 4);
  for (const u32 hook : {kind.pickup, kind.invisible, kind.visible, kind.drop}) {
    // Set again before every hook, because r4 is a volatile register that the previous hook may
    // have changed.
    f.cpu().regs.gpr[4] = 1;
    run(hook);
  }
  EXPECT_EQ(order(),
            (std::vector<u32>{kIsHeavy, kHoldKind, kPose, kShow, kIsHeavy, kHide, kIsHeavy, kShow, kPose, kHide}));
  const auto poses = f.calls_to(kPose);
  EXPECT_EQ(poses.at(0).arg(4), kind.request);
  EXPECT_EQ(poses.at(0).arg(5), 3u);
  EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), kind.show);
  // The first hide call comes from the invisible hook and the second from the drop hook, hence
  // index 1 for remove and index 0 for request.
  EXPECT_EQ(f.calls_to(kHide).at(1).arg(4), kind.remove);
  EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), kind.request);
}

TEST_P(CloneKinds, LoadersAreTheOtherKinds) {
  // Does what the load relies on from the other kind's loader: it points the record's +0x2D4 at
  // the live block, where 21 and 22 are waiting.
  stand_in(kind.load_for, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2D4, kLive); });
  plant(kind.load, {kind.load_for, kFileItem, kFileItem, kFileItem});
  plant(kind.reload, {kind.other_reload});
  f.set_u32(kLive + 0x1C, 21);
  f.set_u32(kLive + 0x20, 22);
  run(kind.load);
  run(kind.reload);
  EXPECT_EQ(f.calls_to(kind.load_for).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kind.other_reload).at(0).arg(3), kGObj);
  std::vector<std::pair<u32, u32>> filed;
  for (const auto& c : f.calls_to(kFileItem)) filed.emplace_back(c.arg(3), c.arg(4));
  // Pirrow files list entries 0, 1 and 3, passing over entry 2. The first two numbers come from
  // the live block at +0x1C and +0x20, while 57 is fixed.
  if (GetParam() == 1) {
    EXPECT_EQ(filed, (std::vector<std::pair<u32, u32>>{{0x80660000, 21}, {0x80660001, 22}, {0x80660003, 57}}));
    EXPECT_EQ(byte(0x2224) & 0x01, 0x01);
  } else if (GetParam() == 3) {
    EXPECT_EQ(filed, (std::vector<std::pair<u32, u32>>{{0x80660000, 100}}));
    EXPECT_EQ(byte(0x2226) & 0x40, 0x40);
    EXPECT_EQ(byte(0x222A) & 0x80, 0x80);
  } else {
    EXPECT_TRUE(filed.empty());
  }
}

TEST_P(CloneKinds, DeathAndKnockback) {
  plant(kind.death, {kParts, kParts, kParts});
  plant(kind.enter, {kPartValue, kPartValue, kPartAnim, kPartAnim});
  plant(kind.exit, {kPartValue, kPartValue, kPartAnim, kPartAnim});
  // Nonzero beforehand, so that a word the death hook should clear cannot pass by already being 0.
  f.set_u32(kFighter + 0x222C, 0xDEAD);
  f.set_u32(kFighter + 0x2230, 0xBEEF);
  f.set_u32(kLive + 0x10, 0x40400000);
  run(kind.death);
  EXPECT_EQ(f.calls_to(kParts).at(0).arg(4), 0u);
  // Obrask's word is not cleared but loaded from the live block at +0x10, here the bits of 3.0.
  const u32 cleared[] = {0, 0, 0, 0x40400000};
  EXPECT_EQ(word(0x222C), cleared[GetParam()]);
  f.clear_calls();
  run(kind.enter);
  run(kind.exit);
  // Totals over enter and exit together: Pirrow's 4 and 4 are two value calls and two part calls
  // from each hook.
  const size_t values[] = {0, 4, 4, 4}, poses[] = {4, 4, 0, 0};
  EXPECT_EQ(f.calls_to(kPartValue).size(), values[GetParam()]);
  EXPECT_EQ(f.calls_to(kPartAnim).size(), poses[GetParam()]);
}

struct ObraskExtras : ft_state_test::FighterStateFixture {
  ObraskExtras() { f.register_unit("vantor/ft/kinds/ftObrask/ftobrask"); }
};

TEST_F(ObraskExtras, DemoAnswerMotionStatesAndMotionFile) {
  auto& x = *this;
  constexpr u32 p = 0x80670000, q = 0x80670010;
  x.f.cpu().regs.gpr[4] = p;
  x.f.cpu().regs.gpr[5] = q;
  x.run(0x8014F98C, 15);
  EXPECT_EQ(rt::read32(x.f.cpu(), p), 14u);
  EXPECT_EQ(rt::read32(x.f.cpu(), q), 14u);
  x.f.set_u32(0x803D3984, 0x80ABCDEF);
  // For 15 the hook returns the word just stored at the fixed address, and the 56 it leaves in r0
  // is checked as well.
  x.run(0x8014F9A4, 15);
  EXPECT_EQ(x.f.cpu().regs.gpr[3], 0x80ABCDEFu);
  EXPECT_EQ(x.f.cpu().regs.gpr[0], 56u);
  x.plant(0x8014F698, {0x80132A64});
  x.run(0x8014F698);
  EXPECT_EQ(x.f.calls_to(0x80132A64).at(0).arg(3), kGObj);
}

// The values are row indexes into the kind table, so a new row is not run until its index is added
// here.
INSTANTIATE_TEST_SUITE_P(Kinds, CloneKinds, ::testing::Values(0u, 1u, 2u, 3u));

}  // namespace
}  // namespace korv::game::ft_clone_kinds_base_smoke
