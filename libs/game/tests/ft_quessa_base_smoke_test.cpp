// Quessa's kind hooks on the port fixture: the kind words and model-part
// groups at spawn, the two animation lengths and the attribute copy at load
// (and after a rebuild), the items' clean-up, the held-item and knockback
// hooks, and the toggle of group 2.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quessa_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest addresses of the functions that the tests hand to run(). The two groups below are the
// callees to plant at their call sites and the guest memory that holds the test data.
constexpr u32 kOnDeath = 0x8011B51C, kOnLoad = 0x8011B628, kCleanUp = 0x8011B704, kOnItemPickup = 0x8011B740;
constexpr u32 kOnItemInvisible = 0x8011B820, kOnItemVisible = 0x8011B868, kOnItemDrop = 0x8011B8B0;
constexpr u32 kLoadSpecialAttrs = 0x8011B904, kToggle = 0x8011B93C;
constexpr u32 kKnockbackEnter = 0x8011B998, kKnockbackExit = 0x8011B9DC;

constexpr u32 kSetGroup = 0x80074A4C, kGroup = 0x80074A74, kAnimOf = 0x80085E50, kAnimLength = 0x8001E8F8;
constexpr u32 kItemData = 0x8026B3F8, kParasolCleanUp = 0x8011D598, kFungleCleanUp = 0x8011E2E8;
constexpr u32 kVegCleanUp = 0x8011CFA0;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kBlend = 0x800704F0;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kItem = 0x80644000;

// TestBody() gets an empty body because gtest leaves it pure virtual; with it the fixture can also
// be built as a local, which the spawn test does to start each costume from fresh memory.
struct QuessaBase : ft_state_test::FighterStateFixture {
  QuessaBase() {
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessa");
    // The load reaches its data through pointers: fighter + 0x10C leads to the kind data, where
    // offset 4 is the template and offset 0x48 the item list, while fighter + 0x2D8 names the
    // buffer that receives the copy.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each template word carries its own offset, so a copied word shows where it came from: offset
    // 0xBC holds 0x80A0C0BC.
    for (u32 i = 0; i < 0xC0; i += 4) f.set_u32(kTemplate + i, 0x80A0C000 + i);
    for (u32 i = 0; i < 5; ++i) f.set_u32(kItems + 4 * i, 0x80690000 + 0x100 * i);
    f.set_u32(kFighter + 0x1974, kItem);
  }
  void TestBody() override {}
  // Pairs the group and the variant of each recorded kSetGroup call in call order, so comparing
  // the result also catches an extra call or a changed order.
  std::vector<std::pair<u32, u32>> groups() const {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls_to(kSetGroup)) out.emplace_back(c.arg(4), c.arg(5));
    return out;
  }
};

TEST_F(QuessaBase, SpawnResetsTheKindWordsAndTheGroupsByCostume) {
  // 0x81 has the same low bit as 1 but must give the other groups, so the test fails if only part
  // of the costume byte is compared.
  for (const u8 costume : {u8(1), u8(0x81)}) {
    QuessaBase t;
    // Ten sites serve seven expected calls: four are common to both costumes, and three more come
    // from one of two sets with opposite values.
    t.plant(kOnDeath, std::vector<u32>(10, kSetGroup));
    // 0x2230 lies between words that are reset and must itself survive, hence a recognisable
    // value.
    t.f.set_f32(kFighter + 0x2230, 7.5f);
    // Junk in these words proves that the zeros and the -1 found later were stored by the run.
    for (u32 off = 0x2234; off <= 0x2248; off += 4) t.f.set_u32(kFighter + off, 0x80808080);
    t.f.set_u32(kFighter + 0x222C, 0);
    rt::write8(t.f.cpu(), kFighter + 0x619, costume);
    t.run(kOnDeath);
    EXPECT_EQ(t.word(0x222C), 1u);
    EXPECT_EQ(t.field(0x2230), 7.5f);
    EXPECT_EQ(t.word(0x2234), 0xFFFFFFFFu);
    for (u32 off = 0x2238; off <= 0x2248; off += 4) EXPECT_EQ(t.word(off), 0u) << off;
    const u32 h = 0xFFFFFFFF;
    const bool first = costume == 1;
    EXPECT_EQ(t.groups(),
              (std::vector<std::pair<u32, u32>>{
                  {0, 0}, {2, 0}, {3, h}, {4, 0}, {1, first ? h : 0}, {5, first ? 0 : h}, {6, first ? h : 0}}));
    EXPECT_EQ(t.f.calls_to(kSetGroup)[0].arg(3), kGObj);
  }
}

TEST_F(QuessaBase, LoadWritesTheLengthsIntoTheTemplateCopiesItAndRegistersFiveItemKinds) {
  plant(kOnLoad, {kAnimOf, kAnimLength, kAnimOf, kAnimLength, kItemData, kItemData, kItemData, kItemData, kItemData});
  answer(kAnimOf, 0x80700000);
  // The length grows by one on each call, so 30 must land at offset 0 and 31 at offset 4; swapped
  // stores would show.
  f32 length = 30.0f;
  stand_in(kAnimLength, [&](rt::Cpu& cpu) {
    cpu.regs.fpr[1] = {length, length};
    length += 1.0f;
  });
  run(kOnLoad);
  const auto anims = f.calls_to(kAnimOf);
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(anims[0].arg(3), kFighter);
  EXPECT_EQ(anims[0].arg(4), 18u);
  EXPECT_EQ(anims[1].arg(4), 19u);
  EXPECT_EQ(f.calls_to(kAnimLength)[0].arg(3), 0x80700000u);
  EXPECT_EQ(single(kTemplate), 30.0f);
  EXPECT_EQ(single(kTemplate + 4), 31.0f);
  // Finding 31 in the buffer proves the order: had the block been copied before the lengths were
  // stored, this word would still be 0x80A0C004.
  EXPECT_EQ(single(kBuffer + 4), 31.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0xBC), 0x80A0C0BCu);
  EXPECT_EQ(word(0x2D4), kBuffer);
  const auto items = f.calls_to(kItemData);
  ASSERT_EQ(items.size(), 5u);
  const u32 kinds[] = {98, 99, 103, 104, 111};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80690000 + 0x100 * i);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
  }
  // The second function copies to wherever fighter + 0x2D4 points and leaves that pointer alone.
  // Moving it off kBuffer first tells the two destinations apart.
  constexpr u32 kLive = 0x80645000;
  f.set_u32(kFighter + 0x2D4, kLive);
  run(kLoadSpecialAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kLive + 0x90), 0x80A0C090u);
  EXPECT_EQ(word(0x2D4), kLive);
}

TEST_F(QuessaBase, CleanUpRunsTheThreeSpecialsInOrder) {
  plant(kCleanUp, {kParasolCleanUp, kFungleCleanUp, kVegCleanUp});
  run(kCleanUp);
  EXPECT_EQ(order(), (std::vector<u32>{kParasolCleanUp, kFungleCleanUp, kVegCleanUp}));
  EXPECT_EQ(f.calls_to(kVegCleanUp)[0].arg(3), kGObj);
}

TEST_F(QuessaBase, ItemAndKnockbackHooks) {
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  plant(kKnockbackEnter, {kBlend, kBlend});
  plant(kKnockbackExit, {kBlend, kBlend});
  answer(kHoldKind, 2);
  // Register 4 carries the hook's second argument, a flag. It is set again before the drop, since
  // it is an input of that call too.
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 0u);
  f.clear_calls();
  run(kOnItemVisible);
  run(kOnItemInvisible);
  // With a zero flag the drop must reset the variant without hiding the slot, so the expected
  // order ends at kSetVariant.
  f.cpu().regs.gpr[4] = 0;
  run(kOnItemDrop);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot, kSetVariant}));
  f.clear_calls();
  run(kKnockbackEnter);
  run(kKnockbackExit);
  // Entries 0 and 1 come from the enter hook and 2 and 3 from the exit hook; in the enter hook
  // part 1 goes before part 0.
  const auto blends = f.calls_to(kBlend);
  ASSERT_EQ(blends.size(), 4u);
  EXPECT_EQ(blends[0].arg(4), 1u);
  EXPECT_EQ(blends[0].farg(1), 3.0);
  EXPECT_EQ(blends[1].arg(4), 0u);
  EXPECT_EQ(blends[3].farg(1), 0.0);
}

TEST_F(QuessaBase, ToggleHidesAShownGroupTwoAndShowsAHiddenOne) {
  plant(kToggle, {kGroup, kSetGroup, kSetGroup});
  // Only the full word -1 counts as shown and turns into 0. 0xFF is -1 only as a byte, so it
  // counts as hidden and gives -1.
  for (const auto& [variant, next] :
       {std::pair{0xFFFFFFFFu, 0u}, std::pair{0u, 0xFFFFFFFFu}, std::pair{0xFFu, 0xFFFFFFFFu}}) {
    f.clear_calls();
    answer(kGroup, variant);
    run(kToggle);
    EXPECT_EQ(f.calls_to(kGroup)[0].arg(4), 2u);
    EXPECT_EQ(groups(), (std::vector<std::pair<u32, u32>>{{2, next}})) << variant;
  }
}

}  // namespace
}  // namespace korv::game::ft_quessa_base_smoke
