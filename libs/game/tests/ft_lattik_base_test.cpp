// Lattik's kind hooks on the port fixture: the order of the load's and the
// death's stores and their call sites, the costume index and the fill level
// read at their widths, the colour getters writing four bytes only, the
// attribute reload into the live block, the item hooks over every hold kind,
// and the removal of every prop from its own sites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_lattik_base_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;
using testing::return_offsets;

constexpr u32 kOnDeath = 0x8014A250, kOnLoad = 0x8014A37C, kOnDamage = 0x8014A4CC, kOnDamageInAir = 0x8014A538;
constexpr u32 kOnItemPickup = 0x8014A5B8, kOnItemInvisible = 0x8014A698, kOnItemVisible = 0x8014A6E0;
constexpr u32 kOnItemDrop = 0x8014A728, kFlash = 0x8014A77C, kLoadSpecialAttrs = 0x8014A7B4;
constexpr u32 kModelColour = 0x8014A7F4, kOutlineColour = 0x8014A814, kOnAbsorb = 0x8014A828;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kMaterial = 0x800BFB4C, kColour = 0x800BFFD0;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48;
constexpr u32 kHideSlot = 0x80070CC4, kAbsorbThink = 0x8014D9B4;
// The Destroy member of every prop, in the order the removal calls them.
constexpr u32 kDestroys[] = {0x8014BF7C, 0x8014ACB0, 0x8014A938, 0x8014B12C, 0x8014B320,
                             0x8014B514, 0x8014C5CC, 0x8014CCD8, 0x8014DFFC};

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kStorage = 0x80642000, kItems = 0x80643000;
constexpr u32 kLive = 0x80647000, kOut = 0x80646000, kItem = 0x80A00000;

// Takes the bytes as text so that the width of the store is part of the expectation: "81" is a
// one-byte store, eight digits are a word.
std::string at(u32 offset, const std::string& bytes) { return fmt::format("{:08X}: {}", kFighter + offset, bytes); }

// Builds the pointers the hooks follow: the fighter's 0x10C leads to the kind data, whose word at
// 4 is the template and at 0x48 the item table, and the fighter's 0x2D8 is the storage.
struct LattikBase : ft_state_test::FighterStateFixture {
  LattikBase() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattik");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kStorage);
    // 152 bytes are filled, one word more than the 148 copied, so a copy that ran one word too far
    // would replace the guard below with a template value.
    for (u32 i = 0; i < 152; i += 4) f.set_u32(kTemplate + i, 0xC1C2C3C0 + i);
    // Eleven entries for ten filings: the last, 0x80A800A0, is the one the load puts in the
    // fighter's 0x5C8.
    for (u32 i = 0; i < 11; ++i) f.set_u32(kItems + 4 * i, 0x80A80000 + 0x10 * i);
    f.set_u32(kStorage + 148, 0xDEADBEEF);
    f.set_u32(kFighter + 0x1974, kItem);
  }
};

TEST_F(LattikBase, LoadStoresInItsOrderAndFilesEachItemFromItsOwnSite) {
  // What the material call finds already stored, and what not yet.
  u32 outline_at_material = 0, data_word_at_material = 0;
  stand_in(kMaterial, [&](rt::Cpu& c) {
    outline_at_material = rt::read32(c, kFighter + 0x614);
    data_word_at_material = rt::read32(c, kFighter + 0x5C8);
  });
  plant(kOnLoad, {kMaterial, kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem,
                  kRegisterItem, kRegisterItem, kRegisterItem, kRegisterItem});
  // Each flag byte changes by one bit while its other bits must survive: 0x83 loses 0x02 and
  // becomes 0x81, 0x01 gains 0x40 and becomes 0x41, 0x40 gains 0x80 and becomes 0xC0.
  f.set_u8(kFighter + 0x2222, 0x83);
  f.set_u8(kFighter + 0x2223, 0x01);
  f.set_u8(kFighter + 0x2224, 0x40);
  f.set_u32(kFighter + 0x2238, 0x80000003);
  // A costume index above 0x7F: read zero-extended.
  f.set_u8(kFighter + 0x619, 0x83);
  f.set_u32(kTemplate + 4 + 4 * 0x83, 0x11223344);
  run(kOnLoad);
  // The 0x2D4 store makes the storage the live block. 0x3C then gets the template's first word and
  // 0x614 the word at 0x14, which is C1C2C3C0 + 0x14 = C1C2C3D4.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{at(0x2222, "81"), at(0x2223, "41"), at(0x2224, "C0"), at(0x2D4, "80642000"),
                                      at(0x2238, "00000000"), at(0x3C, "C1C2C3C0"), at(0x614, "C1C2C3D4"),
                                      at(0x5C8, "80A800A0")}));
  // All 148 bytes copied to the storage, not one more.
  for (u32 i = 0; i < 148; i += 4) EXPECT_EQ(rt::read32(f.cpu(), kStorage + i), 0xC1C2C3C0 + i) << i;
  EXPECT_EQ(rt::read32(f.cpu(), kStorage + 148), 0xDEADBEEFu);
  const auto material = f.calls_to(kMaterial).at(0);
  EXPECT_EQ(material.arg(3), kGObj);
  // Index 0x83 is 131, so the pointer is 0x210 past the start of the storage. Read as a signed
  // byte it would be -125 and point before the storage.
  EXPECT_EQ(material.arg(4), kStorage + 4 + 4 * 0x83);
  // The outline word is stored before the material call and the data word after it, so moving
  // either store across the call breaks one of these two checks.
  EXPECT_EQ(outline_at_material, 0xC1C2C3D4u);
  EXPECT_EQ(data_word_at_material, 0u);
  EXPECT_EQ(order().front(), kMaterial);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 10u);
  // The kinds skip 123, so the last one, 124, cannot be had by adding the index to 114.
  const u32 kinds[] = {114, 115, 116, 117, 118, 119, 120, 121, 122, 124};
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80A80000 + 0x10 * i) << i;
    EXPECT_EQ(items[i].arg(4), kinds[i]) << i;
  }
  // The material call takes the first site, so the filings return to 8 and up. Ten different
  // offsets mean ten separate calls and not one call in a loop.
  EXPECT_EQ(return_offsets(f, kOnLoad, kRegisterItem), (std::vector<u32>{8, 12, 16, 20, 24, 28, 32, 36, 40, 44}));
}

TEST_F(LattikBase, DeathResetsElevenGroupsFromTheirSitesThenTheWordsInOrder) {
  plant(kOnDeath, std::vector<u32>(11, kPartsReset));
  // The fill covers 0x2238 and reaches 0x2270, one word past the last one reset, so the two words
  // that must survive can be told from the ones written.
  for (u32 o = 0x222C; o <= 0x2270; o += 4) f.set_u32(kFighter + o, 0x80808080);
  run(kOnDeath);
  const auto groups = f.calls_to(kPartsReset);
  ASSERT_EQ(groups.size(), 11u);
  for (u32 g = 0; g < 11; ++g) {
    EXPECT_EQ(groups[g].arg(3), kGObj);
    EXPECT_EQ(groups[g].arg(4), g);
    EXPECT_EQ(groups[g].arg(5), g == 0 || g == 2 || g == 3 ? 0u : 0xFFFFFFFFu) << g;
  }
  EXPECT_EQ(return_offsets(f, kOnDeath, kPartsReset), (std::vector<u32>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44}));
  std::vector<std::string> stores{at(0x222C, "00000001"), at(0x2230, "00000000"), at(0x2234, "00000000"),
                                  at(0x223C, "00000000"), at(0x2240, "00000001"), at(0x2244, "00000003")};
  for (u32 o = 0x2248; o <= 0x226C; o += 4) stores.push_back(at(o, "00000000"));
  EXPECT_EQ(fighter_stores(), stores);
  EXPECT_EQ(word(0x2238), 0x80808080u);
  EXPECT_EQ(word(0x2270), 0x80808080u);
}

TEST_F(LattikBase, FlashOnlyAboveTwoTakenAsSigned) {
  plant(kFlash, {kColour});
  // The comparison is signed and on the whole word: 0x80000003 is negative and gives no flash
  // although its low bits are 3, while 0x100 flashes although its low byte is 0.
  const struct {
    u32 fill;
    bool flash;
  } cases[] = {{0, false},          {2, false},          {3, true},           {0x7FFFFFFF, true},
               {0x80000000, false}, {0xFFFFFFFF, false}, {0x80000003, false}, {0x100, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2238, c.fill);
    run(kFlash);
    const auto flashes = f.calls_to(kColour);
    ASSERT_EQ(flashes.size(), c.flash ? 1u : 0u) << c.fill;
    if (c.flash) {
      EXPECT_EQ(flashes[0].arg(3), kFighter);
      EXPECT_EQ(flashes[0].arg(4), 5u);
      EXPECT_EQ(flashes[0].arg(5), 0u);
    }
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(LattikBase, ColourGettersWriteFourBytesAtR4Only) {
  f.set_u32(kFighter + 0x2D4, kLive);
  // Costume 0xFF reads at 4 + 4 * 255 = 0x400, so the fill has to reach past that. Each word
  // carries its own offset, which makes the value read tell where it came from.
  for (u32 i = 0; i < 0x410; i += 4) f.set_u32(kLive + i, 0xA0000000 + i);
  for (const u8 costume : {u8(0), u8(3), u8(0x80), u8(0xFF)}) {
    f.set_u8(kFighter + 0x619, costume);
    // An odd address shows that the four bytes go to r4 as given, without rounding down to an
    // aligned word. r4 is set again for each costume, so no pass depends on what the last one left
    // in the register.
    f.cpu().regs.gpr[4] = kOut + 1;
    run(kModelColour);
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kOut + 1, 0xA0000004u + 4u * costume)}))
        << int(costume);
  }
  f.cpu().regs.gpr[4] = kOut + 8;
  run(kOutlineColour);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{fmt::format("{:08X}: A0000014", kOut + 8)}));
}

TEST_F(LattikBase, ReloadCopiesIntoTheLiveBlockNotTheStorage) {
  f.set_u32(kFighter + 0x2D4, kLive);
  f.set_u32(kLive + 148, 0x5A5A5A5A);
  run(kLoadSpecialAttrs);
  for (u32 i = 0; i < 148; i += 4) EXPECT_EQ(rt::read32(f.cpu(), kLive + i), 0xC1C2C3C0 + i) << i;
  EXPECT_EQ(rt::read32(f.cpu(), kLive + 148), 0x5A5A5A5Au);
  EXPECT_EQ(rt::read32(f.cpu(), kStorage), 0u);
  for (const auto& entry : log) {
    EXPECT_GE(entry.addr, kLive);
    // The end may equal kLive + 148, since it is one past the last byte written.
    EXPECT_LE(entry.addr + entry.data.size(), kLive + 148);
  }
}

TEST_F(LattikBase, PickupRequestsTheHoldKindsVariantInGroupOne) {
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  // Hold kinds 1 to 4 map to variants 1, 0, 2 and 3, and the other kinds tried make no request.
  // The flag is separate: kind 0 with flag 1 requests nothing but still shows the slot. A nonzero
  // answer from kIsHeavy ends the hook before either.
  const struct {
    u32 heavy, hold, flag;
    int variant;  // -1: no request
    bool shown;
  } cases[] = {{0, 1, 0, 1, false},           {0, 2, 1, 0, true},   {0, 3, 0, 2, false},
               {0, 4, 0x80000000, 3, true},   {0, 0, 1, -1, true},  {0, 5, 0, -1, false},
               {0, 0x80000001, 0, -1, false}, {1, 1, 1, -1, false}, {0x80000000, 4, 1, -1, false}};
  for (const auto& c : cases) {
    f.clear_calls();
    answer(kIsHeavy, c.heavy);
    answer(kHoldKind, c.hold);
    f.cpu().regs.gpr[4] = c.flag;
    run(kOnItemPickup);
    const std::string what = fmt::format("heavy {:#x} hold {:#x} flag {:#x}", c.heavy, c.hold, c.flag);
    EXPECT_EQ(f.calls_to(kIsHeavy).at(0).arg(3), kItem) << what;
    EXPECT_EQ(f.calls_to(kHoldKind).size(), c.heavy == 0 ? 1u : 0u) << what;
    const auto requests = f.calls_to(kSetVariant);
    ASSERT_EQ(requests.size(), c.variant < 0 ? 0u : 1u) << what;
    if (c.variant >= 0) {
      EXPECT_EQ(requests[0].arg(3), kGObj);
      EXPECT_EQ(requests[0].arg(4), 1u);
      EXPECT_EQ(requests[0].arg(5), u32(c.variant)) << what;
    }
    const auto shown = f.calls_to(kShowSlot);
    ASSERT_EQ(shown.size(), c.shown ? 1u : 0u) << what;
    if (c.shown) {
      EXPECT_EQ(shown[0].arg(4), 1u);
    }
  }
}

TEST_F(LattikBase, VisibleInvisibleAndDropUseGroupOne) {
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  for (const u32 heavy : {0u, 1u}) {
    f.clear_calls();
    answer(kIsHeavy, heavy);
    run(kOnItemVisible);
    run(kOnItemInvisible);
    EXPECT_EQ(order(), (heavy ? std::vector<u32>{kIsHeavy, kIsHeavy}
                              : std::vector<u32>{kIsHeavy, kShowSlot, kIsHeavy, kHideSlot}));
    if (!heavy) {
      EXPECT_EQ(f.calls_to(kShowSlot).at(0).arg(4), 1u);
      EXPECT_EQ(f.calls_to(kHideSlot).at(0).arg(4), 1u);
      EXPECT_EQ(f.calls_to(kHideSlot).at(0).arg(3), kGObj);
    }
  }
  // The drop never asks about the item.
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    f.clear_calls();
    answer(kIsHeavy, 1);
    f.cpu().regs.gpr[4] = flag;
    run(kOnItemDrop);
    // The variant request is made whatever the flag, and the hide follows only a nonzero one. The
    // request passes -1 where the pickup passes the hold kind's variant.
    EXPECT_EQ(order(), (flag ? std::vector<u32>{kSetVariant, kHideSlot} : std::vector<u32>{kSetVariant}));
    const auto request = f.calls_to(kSetVariant).at(0);
    EXPECT_EQ(request.arg(4), 1u);
    EXPECT_EQ(request.arg(5), 0xFFFFFFFFu);
    if (flag) {
      EXPECT_EQ(f.calls_to(kHideSlot).at(0).arg(4), 1u);
    }
  }
}

TEST_F(LattikBase, AbsorbHandsTheGObjToTheBucket) {
  plant(kOnAbsorb, {kAbsorbThink});
  run(kOnAbsorb, 0x80654320);
  EXPECT_EQ(f.calls_to(kAbsorbThink).at(0).arg(3), 0x80654320u);
  EXPECT_EQ(return_offsets(f, kOnAbsorb, kAbsorbThink), (std::vector<u32>{4}));
}

TEST_F(LattikBase, RemovalCallsEachDestroyFromItsOwnSite) {
  // One list serves as the planted call sites and as the expected order, so each Destroy has a
  // single site, and site i returns to 4 * i + 4.
  const std::vector<u32> destroys(std::begin(kDestroys), std::end(kDestroys));
  plant(kOnDamage, destroys);
  plant(kOnDamageInAir, destroys);
  run(kOnDamage);
  EXPECT_EQ(order(), destroys);
  for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(return_offsets(f, kOnDamage, kDestroys[i]), (std::vector<u32>{4 * i + 4})) << i;
  EXPECT_TRUE(fighter_stores().empty());
  // In the air only when the situation word is exactly 1.
  for (const u32 situation : {0u, 2u, 0x01000000u, 0x80000001u, 0xFFFFFFFFu, 1u}) {
    f.clear_calls();
    f.set_u32(kFighter + 0xE0, situation);
    run(kOnDamageInAir);
    // 0x01000000 has a 1 in its top byte and 0x80000001 in its low byte, so a test of either byte
    // alone would start the removal where none is expected.
    EXPECT_EQ(order(), (situation == 1 ? destroys : std::vector<u32>{})) << situation;
  }
  // The calls are cleared on each pass, so these offsets come from the final run. Situation 1 has
  // to stay last in the list above, or there would be no calls left to look at.
  for (u32 i = 0; i < 9; ++i)
    EXPECT_EQ(return_offsets(f, kOnDamageInAir, kDestroys[i]), (std::vector<u32>{4 * i + 4})) << i;
}

}  // namespace
}  // namespace korv::game::ft_lattik_base_test
