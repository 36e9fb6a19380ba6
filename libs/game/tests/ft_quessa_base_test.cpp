// Quessa's kind hooks on the port fixture: the load (two animation lengths
// written into the kind's shared block, the block copied into the fighter's
// own, the five item kinds in order), the reset's order of stores and its
// model-part groups by costume, the group toggle on the full word, the
// clean-up's three callees, the item callbacks' hold kinds and flags, and
// the knockback callbacks' two sites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_quessa_fixture.h"

namespace korv::game::ft_quessa_base_test {
namespace {

using ft_quessa_test::kFighter;
using ft_quessa_test::kGObj;
using ft_quessa_test::QuessaFixture;

constexpr u32 kOnDeath = 0x8011B51C, kOnLoad = 0x8011B628, kOnDeath2 = 0x8011B704, kPickup = 0x8011B740;
constexpr u32 kInvisible = 0x8011B820, kVisible = 0x8011B868, kDrop = 0x8011B8B0, kLoadAttrs = 0x8011B904;
constexpr u32 kToggle = 0x8011B93C, kKnockIn = 0x8011B998, kKnockOut = 0x8011B9DC;

// Callees replaced during the runs, so a test sees which were called, with what arguments and in
// what order. The toggle test with the real accessors is the exception.
constexpr u32 kAnimOf = 0x80085E50, kFrames = 0x8001E8F8, kItemData = 0x8026B3F8;
constexpr u32 kSetGroup = 0x80074A4C, kGetGroup = 0x80074A74, kRemoveParasol = 0x8011D598;
constexpr u32 kRemoveFungle = 0x8011E2E8, kRemoveVeg = 0x8011CFA0, kHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kRequestShape = 0x80070FB4, kApplyShape = 0x80070C48, kTakeOffShape = 0x80070CC4;
constexpr u32 kShake = 0x800704F0;

constexpr u32 kKindData = 0x80660000, kMaster = 0x80668000, kItemList = 0x80669000, kOwn = 0x8066A000;
constexpr u32 kItem = 0x806B0000;

// The tests here use plain TEST and build a Base for each case, so recorded calls, planted sites
// and guest memory from one case cannot reach the next.
struct Base : QuessaFixture {
  Base() : QuessaFixture({"vantor/ft/kinds/ftQuessa/ftquessa"}) {
    set_word(0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kMaster);
    f.set_u32(kKindData + 0x48, kItemList);
    for (u32 i = 0; i < 5; ++i) f.set_u32(kItemList + 4 * i, 0x806E0000 + 0x100 * i);
    // The pattern makes each word of the master block unique, so a word that is skipped or copied
    // to the wrong offset cannot pass for the right one.
    for (u32 i = 0; i < 0xC0; i += 4) f.set_u32(kMaster + i, 0xA0B0C000 + i);
    set_word(0x2D8, kOwn);
    set_word(0x1974, kItem);
  }
  // Builds the text form in which fighter_stores() lists a store, absolute address first and then
  // the value, both as eight upper-case hex digits. The reset test compares whole lists of these.
  std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
  // Returns {group, variant} for each kSetGroup call in call order, and on the way checks that the
  // call was given the fighter's object.
  std::vector<std::vector<u32>> groups() {
    std::vector<std::vector<u32>> out;
    for (const auto& c : f.calls_to(kSetGroup)) {
      EXPECT_EQ(c.arg(3), kGObj);
      out.push_back({c.arg(4), c.arg(5)});
    }
    return out;
  }
};

TEST(QuessaKindHooks, LoadWritesTheAnimationLengthsIntoTheSharedBlockThenCopiesIt) {
  Base t;
  t.plant(kOnLoad, {kAnimOf, kFrames, kAnimOf, kFrames, kItemData, kItemData, kItemData, kItemData, kItemData});
  // The answer encodes the animation number: 18 gives 0x80670012 and 19 gives 0x80670013. The
  // argument of kFrames then shows which lookup its input came from.
  t.stand_in(kAnimOf, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80670000 + c.regs.gpr[4]; });
  t.stand_in(kFrames, [](rt::Cpu& c) {
    // The second animation reports a length of zero, which must be stored like any other value and
    // replace the pattern word at offset 4.
    const f64 v = c.regs.gpr[3] == 0x80670012 ? 41.0 : 0.0;
    c.regs.fpr[1] = {v, v};
  });
  t.run(kOnLoad);
  const auto anims = t.f.calls_to(kAnimOf);
  ASSERT_EQ(anims.size(), 2u);
  EXPECT_EQ(anims[0].arg(3), kFighter);
  EXPECT_EQ(anims[0].arg(4), 18u);
  EXPECT_EQ(anims[1].arg(3), kFighter);
  EXPECT_EQ(anims[1].arg(4), 19u);
  EXPECT_EQ(t.f.calls_to(kFrames)[0].arg(3), 0x80670012u);
  EXPECT_EQ(t.f.calls_to(kFrames)[1].arg(3), 0x80670013u);
  EXPECT_EQ(t.single(kMaster + 0x0), 41.0f);
  EXPECT_EQ(t.single(kMaster + 0x4), 0.0f);
  // The word right after the two lengths keeps its pattern, so the load writes no more than those
  // two floats here.
  EXPECT_EQ(rt::read32(t.f.cpu(), kMaster + 0x8), 0xA0B0C008u);
  // A copy of the block as it is after the two lengths, no guest call.
  EXPECT_EQ(t.single(kOwn + 0x0), 41.0f);
  EXPECT_EQ(t.single(kOwn + 0x4), 0.0f);
  for (u32 i = 8; i < 0xC0; i += 4) EXPECT_EQ(rt::read32(t.f.cpu(), kOwn + i), 0xA0B0C000 + i) << i;
  // The copy ends at 0xC0 bytes; this first word beyond the block was not filled and must still be
  // zero.
  EXPECT_EQ(rt::read32(t.f.cpu(), kOwn + 0xC0), 0u);
  EXPECT_EQ(t.word(0x2D4), kOwn);
  const auto items = t.f.calls_to(kItemData);
  ASSERT_EQ(items.size(), 5u);
  // The item kinds are not consecutive, so each list entry has to be paired with its own number;
  // entry 2, at 0x806E0200, goes with 103.
  const u32 kinds[] = {98, 99, 103, 104, 111};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x806E0000 + 0x100 * i);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
  }
  EXPECT_EQ(t.order(), (std::vector<u32>{kAnimOf, kFrames, kAnimOf, kFrames, kItemData, kItemData, kItemData, kItemData,
                                         kItemData}));
}

TEST(QuessaKindHooks, LoadingAttributesCopiesTheWholeMasterBlock) {
  Base t;
  // This function takes its destination from fighter + 0x2D4, which the load normally fills, so
  // the test has to set it before the call.
  t.set_word(0x2D4, kOwn);
  // A guard word directly behind the destination block: a copy that runs past 0xC0 bytes would
  // overwrite it.
  t.f.set_u32(kOwn + 0xC0, 0x12345678);
  t.run(kLoadAttrs);
  for (u32 i = 0; i < 0xC0; i += 4) EXPECT_EQ(rt::read32(t.f.cpu(), kOwn + i), 0xA0B0C000 + i) << i;
  EXPECT_EQ(rt::read32(t.f.cpu(), kOwn + 0xC0), 0x12345678u);
  // An empty call list means the copy is done in place, without going through a guest copy
  // routine.
  EXPECT_TRUE(t.f.calls().empty());
}

TEST(QuessaKindHooks, ResetStoresItsKindVariablesInOrderAndSetsTheGroupsByCostume) {
  struct Case {
    u8 costume;
    // The calls for groups 1, 5 and 6, the ones whose variants depend on the costume.
    std::vector<std::vector<u32>> last_three;
  };
  // Costume 1 alone gets the first set. 0 and 4 cover other plain values, and 0x81 fails if the
  // top bit of the byte is masked off before the comparison.
  const Case cases[] = {
      {1, {{1, 0xFFFFFFFF}, {5, 0}, {6, 0xFFFFFFFF}}},
      {0, {{1, 0}, {5, 0xFFFFFFFF}, {6, 0}}},
      {0x81, {{1, 0}, {5, 0xFFFFFFFF}, {6, 0}}},
      {4, {{1, 0}, {5, 0xFFFFFFFF}, {6, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.costume));
    Base t;
    t.plant(kOnDeath, {kSetGroup, kSetGroup, kSetGroup, kSetGroup, kSetGroup, kSetGroup, kSetGroup, kSetGroup,
                       kSetGroup, kSetGroup});
    t.set_byte(0x619, k.costume);
    // The one word in the filled range that the reset must not touch, so it gets a value of its
    // own, checked after the run.
    t.set_word(0x2230, 0x4049999A);
    for (u32 v = 0x222C; v < 0x224C; v += 4)
      if (v != 0x2230) t.set_word(v, 0x77777777);
    t.run(kOnDeath);
    // The stores do not go in address order: 0x2240, 0x223C and 0x2238 run downwards between
    // 0x2234 and 0x2244. Comparing the list checks that order as well as the final values, and an
    // additional fighter store would fail it.
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{t.store(0x222C, 1), t.store(0x2234, 0xFFFFFFFF),
                                                            t.store(0x2240, 0), t.store(0x223C, 0), t.store(0x2238, 0),
                                                            t.store(0x2244, 0), t.store(0x2248, 0)}));
    EXPECT_EQ(t.word(0x2230), 0x4049999Au);
    auto groups = t.groups();
    ASSERT_EQ(groups.size(), 7u);
    EXPECT_EQ(std::vector<std::vector<u32>>(groups.begin(), groups.begin() + 4),
              (std::vector<std::vector<u32>>{{0, 0}, {2, 0}, {3, 0xFFFFFFFF}, {4, 0}}));
    EXPECT_EQ(std::vector<std::vector<u32>>(groups.begin() + 4, groups.end()), k.last_three);
  }
}

TEST(QuessaKindHooks, ToggleComparesTheFullWordWithMinusOne) {
  struct Case {
    u32 variant, set;
  };
  // 0xFF and 0xFFFF are -1 in eight and sixteen bits. Both must lead to -1 and not 0, so the
  // comparison may not narrow the word that the accessor returns.
  const Case cases[] = {{0xFFFFFFFF, 0}, {0, 0xFFFFFFFF}, {5, 0xFFFFFFFF}, {0xFF, 0xFFFFFFFF}, {0xFFFF, 0xFFFFFFFF}};
  for (const Case& k : cases) {
    Base t;
    t.plant(kToggle, {kGetGroup, kSetGroup, kSetGroup});
    t.answer(kGetGroup, k.variant);
    t.run(kToggle);
    const auto get = t.f.calls_to(kGetGroup).at(0);
    EXPECT_EQ(get.arg(3), kGObj);
    EXPECT_EQ(get.arg(4), 2u);
    EXPECT_EQ(t.groups(), (std::vector<std::vector<u32>>{{2, k.set}})) << std::hex << k.variant;
  }
}

TEST(QuessaKindHooks, ToggleWithThePortedPartAccessorsReadsTheSignedByte) {
  // The toggle and the model-part accessors together, no stand-in between:
  // a stored -1 reads back as -1 only when the byte is sign-extended.
  struct Case {
    u8 before, after;
  };
  // Before and after bytes of group 2. 0x80 is negative once sign-extended but is not -1, so it
  // becomes 0xFF like 0x7F and 0x01; a test for any negative value would wrongly give 0.
  const Case cases[] = {{0xFF, 0x00}, {0x00, 0xFF}, {0x80, 0xFF}, {0x7F, 0xFF}, {0x01, 0xFF}};
  for (const Case& k : cases) {
    Base t;
    t.f.register_unit("vantor/ft/ftparts");
    t.plant_sites(kToggle, {kGetGroup, kSetGroup, kSetGroup});
    t.set_byte(0x5F4 + 4, k.before);
    // A guard in the byte next to group 2's, which catches a store that is wider than one byte.
    t.set_byte(0x5F4 + 5, 0x5A);
    // Cleared first, so that bit 0x20 found after the run must have been set by it.
    t.set_byte(0x221D, 0x00);
    t.run(kToggle);
    EXPECT_EQ(t.byte(0x5F4 + 4), k.after) << int(k.before);
    EXPECT_EQ(t.byte(0x5F4 + 5), 0x5A);
    EXPECT_EQ(t.byte(0x221D) & 0x20, 0x20);
  }
  // Twice in a row gives back a starting -1 or 0.
  for (const u8 start : {u8(0xFF), u8(0x00)}) {
    Base t;
    t.f.register_unit("vantor/ft/ftparts");
    t.plant_sites(kToggle, {kGetGroup, kSetGroup, kSetGroup});
    t.set_byte(0x5F4 + 4, start);
    t.run(kToggle);
    t.run(kToggle);
    EXPECT_EQ(t.byte(0x5F4 + 4), start);
  }
}

TEST(QuessaKindHooks, CleanUpRemovesParasolFungleAndPulledItemInThatOrder) {
  Base t;
  t.plant(kOnDeath2, {kRemoveParasol, kRemoveFungle, kRemoveVeg});
  t.run(kOnDeath2);
  EXPECT_EQ(t.order(), (std::vector<u32>{kRemoveParasol, kRemoveFungle, kRemoveVeg}));
  // The three callees take the fighter's object, not an item pointer.
  for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
}

TEST(QuessaKindHooks, PickupRequestsTheShapeOfTheHoldKindUnlessHeavy) {
  struct Case {
    u32 heavy, hold, flag;
    // -1 cannot mark the missing request, because the drop hook really does request 0xFFFFFFFF.
    int shape;  // -2: none requested
  };
  // Hold kinds 1, 2, 3 and 4 map to shapes 1, 0, 2 and 3; others request nothing. 0x101 would pass
  // for 1 if only its low byte were read, and flag 0x100 would pass for zero. The heavy answer
  // 0x80 shows that any non-zero value counts, not just 1.
  const Case cases[] = {
      {0, 1, 0, 1},  {0, 2, 0, 0},      {0, 3, 1, 2},  {0, 4, 0x100, 3}, {0, 0, 1, -2},
      {0, 5, 0, -2}, {0, 0x101, 0, -2}, {1, 1, 1, -2}, {0x80, 3, 1, -2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("heavy {} hold {} flag {}", k.heavy, k.hold, k.flag));
    Base t;
    t.plant(kPickup, {kHeavy, kHoldKind, kRequestShape, kApplyShape});
    t.answer(kHeavy, k.heavy);
    t.answer(kHoldKind, k.hold);
    t.f.cpu().regs.gpr[4] = k.flag;
    t.run(kPickup);
    EXPECT_EQ(t.f.calls_to(kHeavy).at(0).arg(3), kItem);
    if (k.heavy) {
      // A heavy item ends the hook after the first query: the hold kind is not asked for and the
      // set flag applies no shape.
      EXPECT_EQ(t.order(), std::vector<u32>{kHeavy});
      continue;
    }
    EXPECT_EQ(t.f.calls_to(kHoldKind).at(0).arg(3), kItem);
    const auto request = t.f.calls_to(kRequestShape);
    ASSERT_EQ(request.size(), k.shape >= 0 ? 1u : 0u);
    if (k.shape >= 0) {
      EXPECT_EQ(request[0].arg(3), kGObj);
      EXPECT_EQ(request[0].arg(4), 1u);
      EXPECT_EQ(request[0].arg(5), u32(k.shape));
    }
    const auto apply = t.f.calls_to(kApplyShape);
    // Applying depends on the flag alone: with hold kind 0 and flag 1 no shape is requested, yet
    // kApplyShape is still called.
    ASSERT_EQ(apply.size(), k.flag ? 1u : 0u);
    if (k.flag) {
      EXPECT_EQ(apply[0].arg(3), kGObj);
      EXPECT_EQ(apply[0].arg(4), 1u);
      // The request must come first, so that the apply call works with the newly chosen shape.
      EXPECT_EQ(t.order().back(), kApplyShape);
    }
  }
}

TEST(QuessaKindHooks, VisibilityAppliesOrTakesOffTheShapeOfALightItem) {
  for (const u32 heavy : {0u, 1u}) {
    for (const bool visible : {true, false}) {
      Base t;
      const u32 fn = visible ? kVisible : kInvisible;
      const u32 shape = visible ? kApplyShape : kTakeOffShape;
      t.plant(fn, {kHeavy, shape});
      t.answer(kHeavy, heavy);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(kHeavy).at(0).arg(3), kItem);
      const auto c = t.f.calls_to(shape);
      // A heavy item leaves the shape untouched in both hooks; a light one gets exactly one call,
      // with part 1.
      ASSERT_EQ(c.size(), heavy ? 0u : 1u);
      if (!heavy) {
        EXPECT_EQ(c[0].arg(3), kGObj);
        EXPECT_EQ(c[0].arg(4), 1u);
      }
    }
  }
}

TEST(QuessaKindHooks, DropAlwaysResetsTheRequestAndTakesOffTheShapeOnTheFlag) {
  // 0x80000000 has a clear low bit and is negative when signed, so the flag has to be tested for
  // non-zero and not by bit or sign.
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    Base t;
    t.plant(kDrop, {kRequestShape, kTakeOffShape});
    t.f.cpu().regs.gpr[4] = flag;
    t.run(kDrop);
    // at(0) throws if the request is missing, so a zero flag that skipped it would fail here.
    const auto request = t.f.calls_to(kRequestShape).at(0);
    EXPECT_EQ(request.arg(3), kGObj);
    EXPECT_EQ(request.arg(4), 1u);
    EXPECT_EQ(request.arg(5), 0xFFFFFFFFu);
    EXPECT_EQ(t.f.calls_to(kTakeOffShape).size(), flag ? 1u : 0u);
  }
}

TEST(QuessaKindHooks, KnockbackShakesBothPartsFromTheirOwnSites) {
  for (const bool enter : {true, false}) {
    Base t;
    const u32 fn = enter ? kKnockIn : kKnockOut;
    t.plant(fn, {kShake, kShake});
    t.run(fn);
    const auto shakes = t.f.calls_to(kShake);
    ASSERT_EQ(shakes.size(), 2u);
    const u32 parts[] = {1, 0};
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(shakes[i].arg(3), kGObj);
      EXPECT_EQ(shakes[i].arg(4), parts[i]);
      EXPECT_EQ(shakes[i].farg(1), enter ? 3.0 : 0.0);
      // The return address identifies the call site, so one site run twice in a loop would fail
      // even with the right arguments.
      EXPECT_EQ(shakes[i].lr, Base::site(fn, i));
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_quessa_base_test
