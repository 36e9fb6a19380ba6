// Gubran's kind hooks on the port fixture: the charge forgotten at spawn,
// the attribute block at load (with the three animation lengths) and after a
// rebuild, the held-item and knockback hooks, the full charge's colour, the
// effect clean-up, and the slap's four hitboxes laid on the floor.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kUnit[] = "vantor/ft/kinds/ftGubran/ftgubran";

constexpr u32 kOnDeath = 0x8010D740, kCleanUp = 0x8010D774, kOnItemPickup = 0x8010D7A8;
constexpr u32 kOnItemInvisible = 0x8010D888, kOnItemVisible = 0x8010D8D0, kOnItemDrop = 0x8010D918;
constexpr u32 kColourHook = 0x8010D96C, kOnLoad = 0x8010D9AC, kLoadSpecialAttrs = 0x8010DA74;
constexpr u32 kKnockbackEnter = 0x8010DAB4, kKnockbackExit = 0x8010DAF8, kSlapHitboxes = 0x8010DB3C;

constexpr u32 kPartsReset = 0x80074A4C, kColour = 0x800BFFD0, kAnimOf = 0x80085E50, kAnimLength = 0x8001E8F8;
constexpr u32 kDestroyN = 0x8010FAF0, kDestroyHi = 0x80110074;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kBlend = 0x800704F0;
constexpr u32 kFloorQuery = 0x80056C54, kPlaceHitbox = 0x8007B8A8;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItem = 0x80644000;
constexpr u32 kAttrSize = 0x74;

// The template is reached in two steps: fighter + 0x10C points to the kind data, whose second word
// points to the template. Fighter + 0x2D8 points to the buffer that the load hook copies into.
struct GubranBase : ft_state_test::FighterStateFixture {
  GubranBase() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each word holds 0x80A0C000 plus its own offset, so a copied word shows where it came from;
    // offset 0x20 holds 0x80A0C020, for example.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0x80A0C000 + i);
    f.set_u32(kFighter + 0x1974, kItem);
  }
};

TEST_F(GubranBase, SpawnForgetsTheCharge) {
  plant(kOnDeath, {kPartsReset});
  f.set_u32(kFighter + 0x222C, 5);
  run(kOnDeath);
  EXPECT_EQ(word(0x222C), 0u);
  const auto reset = f.calls_to(kPartsReset).at(0);
  EXPECT_EQ(reset.arg(3), kGObj);
  EXPECT_EQ(reset.arg(4), 0u);
  EXPECT_EQ(reset.arg(5), 0u);
}

TEST_F(GubranBase, LoadWritesTheLengthsIntoTheTemplateThenCopiesIt) {
  plant(kOnLoad, {kAnimOf, kAnimLength, kAnimOf, kAnimLength, kAnimOf, kAnimLength});
  f32 length = 10.0f;
  // The length comes back in f1, 10 for the first call, then 11 and 12, so a stored length can be
  // matched to the call that gave it.
  stand_in(kAnimLength, [&](rt::Cpu& cpu) {
    cpu.regs.fpr[1] = {length, length};
    length += 1.0f;
  });
  run(kOnLoad);
  const auto anims = f.calls_to(kAnimOf);
  ASSERT_EQ(anims.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(anims[i].arg(3), kFighter);
    EXPECT_EQ(anims[i].arg(4), 296 + i);
    // Lengths 10, 11 and 12 belong at offsets 8, 0xC and 0x10 of both blocks. The template has to
    // be patched before the copy; a copy made first would leave 0x80A0C008 at buffer + 8.
    EXPECT_EQ(single(kTemplate + 8 + 4 * i), 10.0f + f32(i));
    EXPECT_EQ(single(kBuffer + 8 + 4 * i), 10.0f + f32(i));
  }
  // The block is 0x74 bytes long, so offset 0x70 is its last word and shows that the copy runs to
  // the end.
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0x70), 0x80A0C070u);
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(word(0x2CC), kBuffer);
  EXPECT_EQ(byte(0x2222) & 0x80, 0x80);
  constexpr u32 kLive = 0x80645000;
  // With fighter + 0x2D4 moved to another block, the reload has to write through that pointer, not
  // to the buffer, and must leave the pointer as it is.
  f.set_u32(kFighter + 0x2D4, kLive);
  run(kLoadSpecialAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kLive + 0x20), 0x80A0C020u);
  EXPECT_EQ(word(0x2D4), kLive);
}

TEST_F(GubranBase, ItemAndKnockbackHooks) {
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  plant(kKnockbackEnter, {kBlend, kBlend});
  plant(kKnockbackExit, {kBlend, kBlend});
  answer(kHoldKind, 3);
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 2u);
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 1u);
  f.clear_calls();
  run(kOnItemVisible);
  run(kOnItemInvisible);
  // r4 carries the second argument and is not preserved across calls, so it is loaded again before
  // the drop hook.
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemDrop);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot, kSetVariant, kHideSlot}));
  EXPECT_EQ(f.calls_to(kSetVariant).at(0).arg(5), 0xFFFFFFFFu);
  f.clear_calls();
  run(kKnockbackEnter);
  run(kKnockbackExit);
  const auto blends = f.calls_to(kBlend);
  ASSERT_EQ(blends.size(), 4u);
  // Each hook blends twice, so index 0 is the first call on entering knockback and index 3 the
  // last on leaving it.
  EXPECT_EQ(blends[0].farg(1), 3.0);
  EXPECT_EQ(blends[3].farg(1), 0.0);
}

TEST_F(GubranBase, FullChargeColourOnlyAtTheFullCount) {
  plant(kColourHook, {kColour});
  constexpr u32 kAttrs = 0x80646000;
  f.set_u32(kFighter + 0x2D4, kAttrs);
  f.set_u32(kAttrs + 0x2C, 0x80000004);
  // The counts sit one below and one above the full 0x80000004. An at-least test would fire on
  // 0x80000005, and a compare in single precision would round all three to the same value, so the
  // match has to be exact.
  for (const u32 charge : {0x80000003u, 0x80000005u}) {
    f.set_u32(kFighter + 0x222C, charge);
    run(kColourHook);
  }
  EXPECT_TRUE(f.calls_to(kColour).empty());
  f.set_u32(kFighter + 0x222C, 0x80000004);
  run(kColourHook);
  const auto colour = f.calls_to(kColour).at(0);
  EXPECT_EQ(colour.arg(3), kFighter);
  EXPECT_EQ(colour.arg(4), 57u);
  EXPECT_EQ(colour.arg(5), 0u);
}

TEST_F(GubranBase, CleanUpDestroysBothSpecialsEffects) {
  plant(kCleanUp, {kDestroyN, kDestroyHi});
  run(kCleanUp);
  EXPECT_EQ(order(), (std::vector<u32>{kDestroyN, kDestroyHi}));
  EXPECT_EQ(f.calls_to(kDestroyHi).at(0).arg(3), kGObj);
}

TEST_F(GubranBase, SlapLaysFourHitboxesInTheImpactFrame) {
  plant(kSlapHitboxes, {kFloorQuery, kPlaceHitbox});
  constexpr u32 kAttrs = 0x80646000;
  f.set_u32(kFighter + 0x2D4, kAttrs);
  // The query offsets use 0x68 as the spacing and 0x6C as the shift, and the 1.5 below centres the
  // row: index 0 gives 2 * (0 - 1.5) + 3 = 0, and the rest follow at 2, 4 and 6. The 7.0 goes to
  // each query unchanged.
  f.set_f32(kAttrs + 0x68, 2.0f);
  f.set_f32(kAttrs + 0x6C, 3.0f);
  f.set_f32(kAttrs + 0x70, 7.0f);
  f.set_f32(0x804D95B8, 1.5f);
  f.set_f32(0x804D95BC, 0.25f);
  f.set_f64(0x804D95C0, 4503601774854144.0);
  set_field(0xB0, 100.0f);
  set_field(0xB4, 20.0f);
  f.set_u32(kFighter + 0x6F0 + 0x14C, 0x80000009);
  // No impact flag: nothing but the frame.
  f.set_u8(kFighter + 0x2210, 0xEF);
  // 0xEF has every bit but 0x10 set, so another bit taken for the impact flag would show up as a
  // store or a hitbox.
  run(kSlapHitboxes);
  EXPECT_TRUE(fighter_stores().empty());
  EXPECT_TRUE(f.calls_to(kPlaceHitbox).empty());
  // The flag, but off the floor: the flag cleared only.
  f.set_u8(kFighter + 0x2210, 0x90);
  run(kSlapHitboxes);
  // 0x90 becomes 0x80: bit 0x10 is used up even when no hitbox is placed, and the neighbouring bit
  // survives.
  EXPECT_EQ(byte(0x2210), 0x80);
  EXPECT_TRUE(f.calls_to(kPlaceHitbox).empty());
  // On the floor: the query for each, the fighter's position where it finds none.
  f.set_u32(kFighter + 0x6F0 + 0x134, 0x00008000);
  f.set_u8(kFighter + 0x2210, 0x10);
  answer(kFloorQuery, 0);
  std::vector<std::pair<f32, f32>> points;
  // The point is read while the call is running, because the recorded argument is only a pointer
  // and the memory behind it may be reused.
  stand_in(kPlaceHitbox,
           [&](rt::Cpu& cpu) { points.emplace_back(single(cpu.regs.gpr[4]), single(cpu.regs.gpr[4] + 4)); });
  run(kSlapHitboxes);
  const auto queries = f.calls_to(kFloorQuery);
  const auto places = f.calls_to(kPlaceHitbox);
  ASSERT_EQ(queries.size(), 4u);
  ASSERT_EQ(places.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(queries[i].arg(3), 0x80000009u);
    EXPECT_EQ(queries[i].arg(4), kFighter + 0xB0);
    EXPECT_EQ(queries[i].farg(1), 2.0 * (f64(i) - 1.5) + 3.0);
    EXPECT_EQ(queries[i].farg(2), 7.0);
    EXPECT_EQ(places[i].arg(3), kFighter + 0x914 + 0x138 * i);
    EXPECT_EQ(places[i].arg(4), queries[i].arg(6));
    EXPECT_EQ(points.at(i), std::make_pair(100.0f, 20.25f));
  }
}

}  // namespace
}  // namespace korv::game::ft_gubran_base_smoke
