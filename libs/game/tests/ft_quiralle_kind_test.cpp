// Quiralle's kind hooks on the port fixture: the held item's hold kinds
// mapped to the part 1 entry, heavy items left alone and the flag's slot
// call; hidden and shown items; the drop's reset; the knockback values; the
// death's switches and forgotten fire; the side-taunt switch run with the
// real switch reader and setter over the signed byte; the fire's release run
// through to the item.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "quiralle_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quiralle_kind {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr char kBaseUnit[] = "vantor/ft/kinds/ftQuiralle/ftquiralle";
constexpr u32 kOnDeath = 0x801392DC, kRelease = 0x801393AC, kOnItemPickup = 0x801393CC;
constexpr u32 kOnItemInvisible = 0x801394AC, kOnItemVisible = 0x801394F4, kOnItemDrop = 0x8013953C;
constexpr u32 kTaunt = 0x801395C8, kKnockbackEnter = 0x80139624, kKnockbackExit = 0x80139668;
constexpr u32 kPartsSet = 0x80074A4C, kPartsGet = 0x80074A74, kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kBlend = 0x800704F0;
// The kind's release hook only forwards to this function, which lives in the unit
// ftquirallespeciallw and therefore has to be registered before it can run.
constexpr u32 kLetGo = 0x8013B5EC, kFireRelease = 0x802C3D44;
constexpr u32 kItem = 0x80710000, kFire = 0x80700000;

// Puts a held item at 0x1974, the pointer the item hooks pass on to the item queries. Tests about
// a fighter without an item clear it again.
struct Kind : quiralle_test::QuiralleFixture {
  Kind() : QuiralleFixture(kBaseUnit) { set_word(0x1974, kItem); }
};

TEST(QuiralleKind, PickupMapsTheHoldKindAndShowsTheSlotOnTheFlag) {
  struct Case {
    u32 heavy, hold, flag;
    bool set;
    u32 value;
  };
  // Hold kinds 1, 2, 3 and 4 give the entries 1, 0, 2 and 3, so 1 and 2 are not in order. Kinds
  // outside that range, including 0x80000001 and -1, set nothing but still honour the flag. A
  // heavy item stops everything, even with the flag at 1.
  const Case cases[] = {
      {0, 1, 0, true, 1},           {0, 2, 1, true, 0},  {0, 3, 0x80000000, true, 2},  {0, 4, 0, true, 3},
      {0, 0, 1, false, 0},          {0, 5, 1, false, 0}, {0, 7, 0, false, 0},          {0, 0x80000001, 1, false, 0},
      {0, 0xFFFFFFFF, 0, false, 0}, {1, 1, 1, false, 0}, {0x80000000, 2, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heavy << " " << c.hold << " " << c.flag);
    Kind t;
    // kSetVariant is planted once for each of the four mapped kinds, because each has its own call
    // in the hook.
    t.plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
    t.answer(kIsHeavy, c.heavy);
    t.answer(kHoldKind, c.hold);
    t.f.cpu().regs.gpr[4] = c.flag;
    t.run(kOnItemPickup);
    EXPECT_EQ(t.f.calls_to(kIsHeavy).at(0).arg(3), kItem);
    if (c.heavy) {
      // The exact order shows that a heavy item is not even asked for its hold kind.
      EXPECT_EQ(t.order(), std::vector<u32>{kIsHeavy});
      continue;
    }
    EXPECT_EQ(t.f.calls_to(kHoldKind).at(0).arg(3), kItem);
    const auto variants = t.f.calls_to(kSetVariant);
    ASSERT_EQ(variants.size(), c.set ? 1u : 0u);
    if (c.set) {
      EXPECT_EQ(variants[0].arg(3), kGObj);
      EXPECT_EQ(variants[0].arg(4), 1u);
      EXPECT_EQ(variants[0].arg(5), c.value);
    }
    const auto shows = t.f.calls_to(kShowSlot);
    ASSERT_EQ(shows.size(), c.flag ? 1u : 0u);
    if (c.flag) {
      EXPECT_EQ(shows[0].arg(3), kGObj);
      EXPECT_EQ(shows[0].arg(4), 1u);
      // The slot is shown last, after the variant for the new item has been set.
      EXPECT_EQ(t.order().back(), kShowSlot);
    }
  }
}

TEST(QuiralleKind, HiddenAndShownItemsTouchTheSlotUnlessHeavy) {
  for (const auto& [hook, slot] : {std::pair{kOnItemInvisible, kHideSlot}, std::pair{kOnItemVisible, kShowSlot}}) {
    // Any nonzero answer counts as heavy, so 0x80000000 guards against a test of the low bits
    // alone.
    for (const u32 heavy : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << hook << " " << heavy);
      Kind t;
      t.plant(hook, {kIsHeavy, slot});
      t.answer(kIsHeavy, heavy);
      t.run(hook);
      EXPECT_EQ(t.f.calls_to(kIsHeavy).at(0).arg(3), kItem);
      const auto calls = t.f.calls_to(slot);
      ASSERT_EQ(calls.size(), heavy ? 0u : 1u);
      if (!heavy) {
        EXPECT_EQ(calls[0].arg(3), kGObj);
        EXPECT_EQ(calls[0].arg(4), 1u);
      }
    }
  }
}

TEST(QuiralleKind, DropResetsTheEntryWithoutAskingTheItem) {
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    Kind t;
    t.plant(kOnItemDrop, {kSetVariant, kHideSlot});
    // With no item held, a hook that still read the pointer would have nothing to ask about; the
    // reset has to work from the flag alone.
    t.set_word(0x1974, 0);
    t.f.cpu().regs.gpr[4] = flag;
    t.run(kOnItemDrop);
    const auto reset = t.f.calls_to(kSetVariant).at(0);
    EXPECT_EQ(reset.arg(3), kGObj);
    EXPECT_EQ(reset.arg(4), 1u);
    // The reset value is -1, which differs from all four entries the pickup can choose.
    EXPECT_EQ(reset.arg(5), 0xFFFFFFFFu);
    EXPECT_EQ(t.order(), flag ? (std::vector<u32>{kSetVariant, kHideSlot}) : std::vector<u32>{kSetVariant});
    if (flag) {
      EXPECT_EQ(t.f.calls_to(kHideSlot)[0].arg(4), 1u);
    }
  }
}

TEST(QuiralleKind, KnockbackSetsPartOneThenPartZero) {
  for (const auto& [hook, value] : {std::pair{kKnockbackEnter, 3.0}, std::pair{kKnockbackExit, 0.0}}) {
    SCOPED_TRACE(hook);
    Kind t;
    t.plant(hook, {kBlend, kBlend});
    // Seeds f1 with a value neither hook uses, so a call that forgot to load its own would show
    // 7.0 instead of 3.0 or 0.0.
    t.f.cpu().regs.fpr[1] = {7.0, 7.0};
    t.run(hook);
    const auto blends = t.f.calls_to(kBlend);
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0].arg(3), kGObj);
    EXPECT_EQ(blends[0].arg(4), 1u);
    EXPECT_EQ(blends[0].farg(1), value);
    EXPECT_EQ(blends[1].arg(3), kGObj);
    EXPECT_EQ(blends[1].arg(4), 0u);
    EXPECT_EQ(blends[1].farg(1), value);
    // Different return addresses prove two separate call sites, not one call in a loop.
    EXPECT_NE(blends[0].lr, blends[1].lr);
  }
}

TEST(QuiralleKind, DeathResetsBothSwitchesAndForgetsTheFireUntouched) {
  Kind t;
  t.plant(kOnDeath, {kPartsSet, kPartsSet});
  t.set_word(0x222C, kFire);
  t.run(kOnDeath);
  const auto sets = t.f.calls_to(kPartsSet);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].arg(4), 0u);
  EXPECT_EQ(sets[0].arg(5), 0u);
  EXPECT_EQ(sets[1].arg(4), 1u);
  EXPECT_EQ(sets[1].arg(5), 0u);
  // The order holds the two switch calls and nothing else: the fire is dropped by clearing the
  // reference, without a release call to the item code.
  EXPECT_EQ(t.order(), (std::vector<u32>{kPartsSet, kPartsSet}));
  EXPECT_EQ(t.word(0x222C), 0u);
}

// The taunt with the real reader and setter: the switch byte read signed.
TEST(QuiralleKind, TauntTogglesTheSignedSwitchByteThroughTheRealAccessors) {
  // Only 0xFF, which is -1 as a signed byte, turns to 0; all the others turn to -1. 0x80 and 0xFE
  // check that other negative values are not taken for -1.
  const std::pair<u8, u8> cases[] = {{0xFF, 0x00}, {0x80, 0xFF}, {0x00, 0xFF},
                                     {0x7F, 0xFF}, {0x01, 0xFF}, {0xFE, 0xFF}};
  for (const auto& [now, next] : cases) {
    SCOPED_TRACE(int(now));
    Kind t;
    t.f.register_unit("vantor/ft/ftparts");
    // The second list makes the reader and setter run for real, so the result comes from fighter
    // memory and not from planted answers.
    t.plant(kTaunt, {kPartsGet, kPartsSet}, {kPartsGet, kPartsSet});
    t.f.set_u8(kFighter + 0x5F6, now);
    // A marker in the byte for part 0, two bytes below that of part 1, which a wrong index would
    // overwrite.
    t.f.set_u8(kFighter + 0x5F4, 0x5A);
    t.f.set_u8(kFighter + 0x221D, 0x00);
    t.run(kTaunt);
    EXPECT_EQ(t.byte(0x5F6), next);
    EXPECT_EQ(t.byte(0x5F4), 0x5A);
    EXPECT_EQ(t.byte(0x221D) & 0x20, 0x20);
  }
}

// The release hook run through the real release: the fire goes to the item
// code, the reference and both slots are cleared.
TEST(QuiralleKind, ReleaseLetsTheFireGoThroughTheSideSpecialsRelease) {
  for (const u32 fire : {kFire, 0u}) {
    SCOPED_TRACE(fire);
    Kind t;
    t.f.register_unit("vantor/ft/kinds/ftQuiralle/ftquirallespeciallw");
    // The hook and the release behind it both run for real; the chain stops at kFireRelease, which
    // is recorded. With no fire that call is skipped, yet both slots are still cleared.
    t.plant(kRelease, {kLetGo}, {kLetGo});
    t.plant(kLetGo, {kFireRelease});
    t.set_word(0x222C, fire);
    t.set_word(0x21DC, kRelease);
    t.set_word(0x21E4, kRelease);
    t.run(kRelease);
    const auto released = t.f.calls_to(kFireRelease);
    ASSERT_EQ(released.size(), fire ? 1u : 0u);
    if (fire) {
      EXPECT_EQ(released[0].arg(3), kFire);
    }
    EXPECT_EQ(t.word(0x222C), 0u);
    EXPECT_EQ(t.word(0x21DC), 0u);
    EXPECT_EQ(t.word(0x21E4), 0u);
  }
}

// The reload opens no frame: its only stores are the 168 bytes of the block
// in use, copied from the kind's defaults.
TEST(QuiralleKind, ReloadCopiesTheDefaultsOverTheBlockInUseAndNothingElse) {
  Kind t;
  t.set_word(0x10C, 0x80660000);
  t.f.set_u32(0x80660004, 0x80661000);
  // Every word differs from its neighbours, so a word copied to the wrong offset fails. 0xA8 bytes
  // are 42 words.
  for (u32 i = 0; i < 0xA8; i += 4) t.f.set_u32(0x80661000 + i, 0x80C0F000 + i);
  // A marker just past the defaults; a copy one word too long would carry it into the block in
  // use.
  t.f.set_u32(0x80661000 + 0xA8, 0xDEADBEEF);
  const u32 sp = t.f.cpu().regs.gpr[1];
  t.run(0x80139590);
  EXPECT_EQ(t.f.cpu().regs.gpr[1], sp);
  u32 bytes = 0;
  for (const auto& entry : t.log) {
    EXPECT_GE(entry.addr, quiralle_test::kAttrs);
    EXPECT_LE(entry.addr + entry.data.size(), quiralle_test::kAttrs + 0xA8);
    bytes += u32(entry.data.size());
  }
  // The bounds above and this sum work together: stores outside the block fail the bounds, and a
  // complete copy with a byte stored twice would exceed 0xA8.
  EXPECT_EQ(bytes, 0xA8u);
  for (u32 i = 0; i < 0xA8; i += 4) EXPECT_EQ(rt::read32(t.f.cpu(), quiralle_test::kAttrs + i), 0x80C0F000 + i);
  EXPECT_EQ(rt::read32(t.f.cpu(), quiralle_test::kAttrs + 0xA8), 0u);
}

}  // namespace
}  // namespace korv::game::ft_quiralle_kind
