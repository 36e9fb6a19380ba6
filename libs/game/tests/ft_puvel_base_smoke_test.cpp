// The copying kind's base unit on the port fixture, its hooks and its
// copied-ability bookkeeping: load, death, the item, knockback and demo
// hooks, the neutral-special dispatch, the clean-up hooks, the charge flash,
// the switching of the copied kind with its per-kind calls, and the bounce
// effect.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;
using puvel_special_test::kAttrs;

// Entry points of the routines under test. Some also serve as planted callees where one of them
// calls another: the death hook calls kSetKind, kSetKind calls kReset and kItems, and the bounce
// timer calls kBounce.
constexpr u32 kOnDeath = 0x800EE5C0, kOnLoad = 0x800EE680, kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;
constexpr u32 kFlash = 0x800EE818, kPickup = 0x800EE914, kInvisible = 0x800EE9DC, kVisible = 0x800EEA24;
constexpr u32 kDrop = 0x800EEA6C, kLoadAttrs = 0x800EEAC0, kKnockEnter = 0x800EEB38, kKnockExit = 0x800EEB7C;
constexpr u32 kDemo = 0x800EEBC0, kMotionFile = 0x800EEBF8, kLossDispatch = 0x800EEEC4;
constexpr u32 kEnter = 0x800F1630, kAirEnter = 0x800F1680, kItems = 0x800F16D0, kReset = 0x800F190C;
constexpr u32 kExit = 0x800F19AC, kInterrupt = 0x800F1A8C, kDrazenCheck = 0x800F1B6C, kSetKind = 0x800F1BAC;
constexpr u32 kQuery1 = 0x800F1CA0, kQuery2 = 0x800F1CD8, kBounceTimer = 0x800F1D24, kBounce = 0x800F1DAC;
constexpr u32 kBounceAt = 0x800F1F1C;

// Callees that the tests plant and then look up in the call log. The last two are data tables, not
// functions: kHatTable is indexed by kind in 4-byte steps, kGainLoss in 8-byte steps.
constexpr u32 kMemcpy = 0x800031F4, kGetFlagsBit1 = 0x8003565C, kGetUnk4D = 0x80035D88;
constexpr u32 kGetFlagsAEBit1 = 0x80035E74, kSpawnAsync = 0x800676F0, kTexAnim = 0x800704F0;
constexpr u32 kShowSlot = 0x80070C48, kHideSlot = 0x80070CC4, kSlotPose = 0x80070FB4, kPartGroup = 0x80074A4C;
constexpr u32 kPlaySfx = 0x80088148, kColourAnim = 0x800BFFD0, kStraighten = 0x800F22D4;
constexpr u32 kUnstone = 0x800F5318, kDropHammer = 0x800F5524, kLoseCopy = 0x800F5D04, kInhale = 0x800F5F68;
constexpr u32 kAirInhale = 0x800F6070, kLetItemGo = 0x800F9090, kDrazenUpdate = 0x800FA7D4;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kItemData = 0x8026B3F8, kRandi = 0x80380580;
constexpr u32 kHatTable = 0x80459B88, kGainLoss = 0x803C9CC8;

// Addresses the tests pick for their own data. In the kind data, the word at +0x4 points to the
// attribute template and the word at +0x48 to the list of four item pointers.
constexpr u32 kKindData = 0x80660000, kTemplate = 0x80661000, kItemList = 0x80662000, kBuffer = 0x80663000;
constexpr u32 kItem = 0x80664000;

struct PuvelBase : puvel_special_test::PuvelSpecialFixture {
  // Only the pointer to the kind data is set here; a test that needs the template or the item list
  // fills in those words itself. Tests that loop over cases build a new PuvelBase per case, so
  // neither the call log nor the record carries over.
  PuvelBase() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvel") { f.set_u32(kFighter + 0x10C, kKindData); }
};

TEST_F(PuvelBase, LoadCopiesTheBlockPublishesItAndRegistersTheFourItems) {
  // The list holds one entry per call site, and site(fn, i) is the return address expected for
  // entry i. Entries 2 to 5 are the item registrations, which is why their return addresses are
  // checked against site(kOnLoad, 2 + i).
  plant(kOnLoad, {kMemcpy, kGetFlagsAEBit1, kItemData, kItemData, kItemData, kItemData});
  f.set_u32(kKindData + 0x4, kTemplate);
  f.set_u32(kKindData + 0x48, kItemList);
  for (u32 i = 0; i < 4; ++i) f.set_u32(kItemList + 4 * i, 0x80670000 + i);
  f.set_u32(kFighter + 0x2D8, kBuffer);
  f.set_u8(kFighter + 0xC, 0x83);
  answer(kGetFlagsAEBit1, 0xFFFFFF03);
  run(kOnLoad);
  const auto copy = f.calls_to(kMemcpy)[0];
  EXPECT_EQ(copy.arg(3), kBuffer);
  EXPECT_EQ(copy.arg(4), kTemplate);
  EXPECT_EQ(copy.arg(5), 0x424u);
  // The word at +0x2D8 supplies the buffer, and both +0x2D4 and +0x2D0 must end up pointing at
  // that copy rather than at the shared template.
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(word(0x2D0), kBuffer);
  EXPECT_EQ(byte(0x2222) & 0x40, 0x40);
  EXPECT_EQ(byte(0x2234) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kGetFlagsAEBit1)[0].arg(3), 0x83u);
  const auto items = f.calls_to(kItemData);
  ASSERT_EQ(items.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80670000 + i);
    // The four items get consecutive ids, 50 to 53, in list order.
    EXPECT_EQ(items[i].arg(4), 50 + i);
    EXPECT_EQ(items[i].lr, site(kOnLoad, 2 + i));
  }
}

TEST_F(PuvelBase, LoadSpecialAttrsCopiesTheTemplateOverTheLiveBlock) {
  f.set_u32(kKindData + 0x4, kTemplate);
  // Each word carries its own offset, so a shifted copy would show. The fill runs to 0x424, one
  // word past the block: 0x420 is the last word copied, and the live word at 0x424 must stay zero.
  for (u32 o = 0; o < 0x428; o += 4) f.set_u32(kTemplate + o, 0x80000000 | o);
  run(kLoadAttrs);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs), 0x80000000u);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs + 0x420), 0x80000420u);
  EXPECT_EQ(rt::read32(f.cpu(), kAttrs + 0x424), 0u);
}

TEST_F(PuvelBase, DeathResetsTheKindWordsAndGivesAKeptCopyBack) {
  struct Case {
    u32 flag;
    u32 kept;
    u32 lookups;
    bool set_again;
  };
  // With the flag clear, the kept copy is not looked up at all. With it set, one lookup decides
  // whether the kept kind is 4, the value the reset has just stored; if not, a second lookup
  // fetches the kind passed to kSetKind. So 4 gives one lookup and no call, 7 gives two lookups
  // and a call.
  for (const Case c : {Case{0, 7, 0, false}, Case{1, 4, 1, false}, Case{1, 7, 2, true}}) {
    PuvelBase t;
    t.plant(kOnDeath, {kPartGroup, kPartGroup, kRandi, kGetFlagsBit1, kGetUnk4D, kGetUnk4D, kSetKind});
    // Seeding with 9 makes the zeros checked below prove that the hook stored them.
    for (const u32 o : {0x222Cu, 0x223Cu, 0x2244u, 0x228Cu, 0x2290u}) t.f.set_u32(kFighter + o, 9);
    t.f.set_u8(kFighter + 0xC, 2);
    t.answer(kRandi, 4);
    t.answer(kGetFlagsBit1, c.flag);
    t.answer(kGetUnk4D, c.kept);
    t.run(kOnDeath);
    const auto groups = t.f.calls_to(kPartGroup);
    EXPECT_EQ(groups[0].arg(4), 0u);
    EXPECT_EQ(groups[1].arg(4), 1u);
    EXPECT_EQ(t.f.calls_to(kRandi)[0].arg(3), 5u);
    // The draw is asked for with a limit of 5 and stored plus one: an answer of 4 becomes 5.
    EXPECT_EQ(t.word(0x2230), 5u);
    EXPECT_EQ(t.word(0x2238), 4u);
    for (const u32 o : {0x222Cu, 0x223Cu, 0x2244u, 0x228Cu, 0x2290u}) EXPECT_EQ(t.word(o), 0u);
    EXPECT_EQ(t.f.calls_to(kGetUnk4D).size(), c.lookups);
    ASSERT_EQ(t.f.calls_to(kSetKind).size(), c.set_again ? 1u : 0u);
    if (c.set_again) {
      EXPECT_EQ(t.f.calls_to(kSetKind)[0].arg(4), 7u);
      EXPECT_EQ(t.f.calls_to(kSetKind)[0].arg(5), 0u);
    }
  }
}

TEST_F(PuvelBase, ItemHooksPoseTheHandByHoldKindAndSkipHeavyItems) {
  struct Case {
    u32 hold;
    int pose;  // -1: none
  };
  for (const Case c : {Case{4, 2}, Case{3, 1}, Case{1, 0}, Case{2, -1}}) {
    PuvelBase t;
    // Three pose sites are planted because each posing hold kind has its own branch; a single run
    // reaches at most one of them.
    t.plant(kPickup, {kIsHeavy, kHoldKind, kSlotPose, kSlotPose, kSlotPose, kShowSlot});
    t.f.set_u32(kFighter + 0x1974, kItem);
    t.answer(kHoldKind, c.hold);
    t.f.cpu().regs.gpr[4] = 1;
    t.run(kPickup);
    EXPECT_EQ(t.f.calls_to(kIsHeavy)[0].arg(3), kItem);
    const auto poses = t.f.calls_to(kSlotPose);
    ASSERT_EQ(poses.size(), c.pose < 0 ? 0u : 1u);
    if (c.pose >= 0) {
      EXPECT_EQ(poses[0].arg(5), u32(c.pose));
    }
    EXPECT_EQ(t.f.calls_to(kShowSlot).size(), 1u);
  }
  // The log builds up over the three runs, so the expected order is one weight query per hook and
  // nothing else. r4 is set so that the pickup hook would show the slot if the heavy check did not
  // end it first.
  PuvelBase heavy;
  heavy.plant(kPickup, {kIsHeavy, kHoldKind, kShowSlot});
  heavy.plant(kInvisible, {kIsHeavy, kHideSlot});
  heavy.plant(kVisible, {kIsHeavy, kShowSlot});
  heavy.answer(kIsHeavy, 1);
  heavy.f.cpu().regs.gpr[4] = 1;
  for (const u32 hook : {kPickup, kInvisible, kVisible}) heavy.run(hook);
  EXPECT_EQ(heavy.order(), (std::vector<u32>{kIsHeavy, kIsHeavy, kIsHeavy}));

  PuvelBase light;
  light.plant(kInvisible, {kIsHeavy, kHideSlot});
  light.plant(kVisible, {kIsHeavy, kShowSlot});
  // The drop hook makes no weight query, so its part of the order below starts directly with the
  // pose call.
  light.plant(kDrop, {kSlotPose, kHideSlot});
  light.run(kInvisible);
  light.run(kVisible);
  light.f.cpu().regs.gpr[4] = 1;
  light.run(kDrop);
  EXPECT_EQ(light.order(), (std::vector<u32>{kIsHeavy, kHideSlot, kIsHeavy, kShowSlot, kSlotPose, kHideSlot}));
  EXPECT_EQ(light.f.calls_to(kSlotPose)[0].arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(light.f.calls_to(kShowSlot)[0].arg(4), 1u);
}

TEST_F(PuvelBase, KnockbackHooksSetBothTextureAnimations) {
  // Entering knockback sets frame 3 and leaving it sets frame 0, on animation 1 first and then on
  // animation 0.
  for (const auto& [hook, frame] : {std::pair{kKnockEnter, 3.0}, std::pair{kKnockExit, 0.0}}) {
    PuvelBase t;
    t.plant(hook, {kTexAnim, kTexAnim});
    t.run(hook);
    const auto calls = t.f.calls_to(kTexAnim);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arg(4), 1u);
    EXPECT_EQ(calls[1].arg(4), 0u);
    EXPECT_EQ(calls[0].farg(1), frame);
    EXPECT_EQ(calls[1].farg(1), frame);
    EXPECT_EQ(calls[1].lr, site(hook, 1));
  }
}

TEST_F(PuvelBase, DemoHooksFillTheMotionIdsAndNameTheFile) {
  constexpr u32 a = 0x80680000, b = 0x80680004;
  struct Case {
    u32 id;
    u32 a, b;
  };
  // Id 14 yields 17 for both words, while 11 and 13 yield 14 and 16. Ids 10 and 15 sit just
  // outside the range and must leave both words untouched, so they still read 0.
  for (const Case c : {Case{14, 17, 17}, Case{11, 14, 16}, Case{13, 14, 16}, Case{10, 0, 0}, Case{15, 0, 0}}) {
    PuvelBase t;
    t.f.cpu().regs.gpr[4] = a;
    t.f.cpu().regs.gpr[5] = b;
    t.run(kDemo, c.id);
    EXPECT_EQ(rt::read32(t.f.cpu(), a), c.a);
    EXPECT_EQ(rt::read32(t.f.cpu(), b), c.b);
  }
  // Ids 11 and 14 must pick the first and the fourth of these words; the distinct values show
  // which entry was read.
  for (u32 i = 0; i < 4; ++i) f.set_u32(0x803CA5A4 + 4 * i, 0x80690000 + i);
  run(kMotionFile, 11);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80690000u);
  run(kMotionFile, 14);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80690003u);
}

TEST_F(PuvelBase, NeutralSpecialEntersTheCopiedMoveOrTheOwnInhale) {
  constexpr u32 kCopied = 0x80700000;
  // Ground and air entries work alike but have their own table of moves by kind and their own
  // inhale as the fallback for kind 4.
  for (const auto& [entry, table, own] :
       {std::tuple{kEnter, 0x803C9DD0u, kInhale}, std::tuple{kAirEnter, 0x803C9E54u, kAirInhale}}) {
    PuvelBase t;
    t.plant(entry, {kPointerCall, own});
    t.stand_in(kCopied);
    t.f.set_u32(kFighter + 0x2238, 4);
    t.run(entry);
    EXPECT_EQ(t.order(), (std::vector<u32>{own}));
    t.f.set_u32(kFighter + 0x2238, 13);
    // The two low bits of the pointer are set on purpose: a PowerPC branch through a register
    // ignores them, so the call must be logged at kCopied itself.
    t.f.set_u32(table + 4 * 13, kCopied | 2);
    t.run(entry);
    EXPECT_EQ(t.targets_since(1), (std::vector<u32>{kCopied}));
    EXPECT_EQ(t.f.calls_to(kCopied)[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls_to(kCopied)[0].lr, site(entry, 0));
  }
}

TEST_F(PuvelBase, CleanUpHooksUndoTheLeftoversAndClearTheirPersistentSlot) {
  plant(kKoHook, {kDropHammer, kStraighten, kUnstone, kLetItemGo, kExit, kLoseCopy});
  plant(kInterruptHook, {kDropHammer, kStraighten, kUnstone, kLetItemGo, kInterrupt});
  // Both slots are filled first to show that each hook clears only its own: the KO hook empties
  // +0x21E8 and leaves +0x21E0, which the interrupt hook empties afterwards.
  f.set_u32(kFighter + 0x21E8, kKoHook);
  f.set_u32(kFighter + 0x21E0, kInterruptHook);
  run(kKoHook);
  EXPECT_EQ(order(), (std::vector<u32>{kDropHammer, kStraighten, kUnstone, kLetItemGo, kExit, kLoseCopy}));
  EXPECT_EQ(f.calls_to(kLoseCopy)[0].arg(4), 0u);
  EXPECT_EQ(word(0x21E8), 0u);
  EXPECT_EQ(word(0x21E0), kInterruptHook);
  run(kInterruptHook);
  // The first six calls in the log belong to the KO hook. The interrupt hook shares the first four
  // steps but has its own kind clean-up and does not call kLoseCopy.
  EXPECT_EQ(targets_since(6), (std::vector<u32>{kDropHammer, kStraighten, kUnstone, kLetItemGo, kInterrupt}));
  EXPECT_EQ(word(0x21E0), 0u);
}

TEST_F(PuvelBase, LossDispatchCallsTheKindsLossFunctionWithItsEntry) {
  constexpr u32 kLoss = 0x80710000;
  plant(kLossDispatch, {kPointerCall});
  stand_in(kLoss);
  // The loss word for kind 9 is still zero in this first run, and a null entry must be skipped
  // without a call.
  f.cpu().regs.gpr[4] = 9;
  run(kLossDispatch);
  EXPECT_TRUE(f.calls().empty());
  // An entry is 8 bytes, the gain function at +0 and the loss function at +4. Kind 9 therefore
  // starts at 9 * 8 = 72, the offset expected in r4, with the table's base in r5.
  f.set_u32(kGainLoss + 8 * 9 + 4, kLoss);
  f.cpu().regs.gpr[4] = 9;
  run(kLossDispatch);
  const auto call = f.calls_to(kLoss)[0];
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), kGainLoss + 72);
  EXPECT_EQ(call.arg(5), kGainLoss);
}

TEST_F(PuvelBase, FullChargeFlashesByCopiedKind) {
  struct Case {
    u32 kind;
    u32 field;
    u32 value;
    u32 colour;  // 0: no flash
  };
  // Kind 3 is tried at its limit of 0x85 and one below it. Kinds 13 and 16 keep an integer count
  // but a float limit, 3 against 3.0. For kind 16 the limit is -2.0: 0xFFFFFFFE read as signed -2
  // flashes while 2 does not, so the count must match the limit, not merely reach it. Kind 4 does
  // not flash even with kind 3's full count.
  for (const Case c :
       {Case{3, 0x22E8, 0x85, 58}, Case{3, 0x22E8, 0x84, 0}, Case{7, 0x22E0, 6, 87}, Case{13, 0x22D4, 3, 54},
        Case{16, 0x22C8, 0xFFFFFFFE, 93}, Case{16, 0x22C8, 2, 0}, Case{4, 0x22E8, 0x85, 0}}) {
    PuvelBase t;
    t.plant(kFlash, {kColourAnim, kColourAnim, kColourAnim, kColourAnim});
    t.f.set_u32(kFighter + 0x2238, c.kind);
    t.f.set_u32(kFighter + c.field, c.value);
    t.f.set_u32(kAttrs + 0x190, 0x85);
    t.attr(0x168, 3.0f);
    t.attr(0x384, -2.0f);
    t.run(kFlash);
    const auto calls = t.f.calls_to(kColourAnim);
    ASSERT_EQ(calls.size(), c.colour == 0 ? 0u : 1u) << c.kind;
    if (c.colour != 0) {
      EXPECT_EQ(calls[0].arg(3), kFighter);
      EXPECT_EQ(calls[0].arg(4), c.colour);
    }
  }
}

TEST_F(PuvelBase, CopiedItemDataIsRegisteredFromTheKindsHatData) {
  constexpr u32 kHat = 0x80720000;
  plant(kItems, {kItemData, kItemData});
  // Each kind gets its own block at kHat + 0x100 * k, so kind 31 lies at kHat + 0x1F00. Kind 1
  // registers two items, from +0xC and +0x10, kind 31 one from +0xC, and kind 4 none: three calls
  // in all.
  for (const u32 k : {1u, 31u}) f.set_u32(kHatTable + 4 * k, kHat + 0x100 * k);
  f.set_u32(kHat + 0x100 + 0xC, 0x11);
  f.set_u32(kHat + 0x100 + 0x10, 0x12);
  f.set_u32(kHat + 0x1F00 + 0xC, 0x31);
  f.cpu().regs.gpr[4] = 1;
  run(kItems);
  f.cpu().regs.gpr[4] = 31;
  run(kItems);
  f.cpu().regs.gpr[4] = 4;
  run(kItems);
  const auto calls = f.calls_to(kItemData);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].arg(3), 0x11u);
  EXPECT_EQ(calls[0].arg(4), 136u);
  EXPECT_EQ(calls[1].arg(4), 138u);
  EXPECT_EQ(calls[2].arg(3), 0x31u);
  EXPECT_EQ(calls[2].arg(4), 154u);
}

TEST_F(PuvelBase, CopyResetStoresTheStartValues) {
  // The filler 0x77 tells words that were stored from words left alone: +0x229C must keep it,
  // while the zeros from +0x22C4 to +0x22FC must have been written.
  for (u32 o = 0x2294; o <= 0x2308; o += 4) f.set_u32(kFighter + o, 0x77);
  attr(0x124, 2.5f);
  attr(0x12C, -1.25f);
  run(kReset);
  EXPECT_EQ(word(0x2294), 9u);
  EXPECT_EQ(word(0x2298), 9u);
  EXPECT_EQ(word(0x229C), 0x77u);
  EXPECT_EQ(field(0x22B0), 2.5f);
  EXPECT_EQ(field(0x22B4), -1.25f);
  for (const u32 o : {0x22B8u, 0x22BCu, 0x22C0u}) EXPECT_EQ(field(o), 1.0f);
  for (u32 o = 0x22C4; o <= 0x22FC; o += 4) EXPECT_EQ(word(o), 0u) << o;
  EXPECT_EQ(word(0x2300), 1u);
  EXPECT_EQ(word(0x2304), 3u);
  EXPECT_EQ(word(0x2308), 0u);
}

TEST_F(PuvelBase, CopiedKindCleanUpsDifferOnlyForKind16) {
  constexpr u32 kSaxilExit = 0x8010709C, kSaxilInterrupt = 0x80107130;
  constexpr u32 kHestorA = 0x800FB800, kHestorB = 0x800FB840;
  struct Case {
    u32 kind;
    std::vector<u32> exit, interrupt;
  };
  const Case cases[] = {{16, {kSaxilExit}, {kSaxilInterrupt}},
                        {20, {kHestorA, kHestorB}, {kHestorA, kHestorB}},
                        {22, {0x800FDEE0}, {0x800FDEE0}},
                        {4, {}, {}}};
  for (const Case& c : cases) {
    PuvelBase t;
    // Both routines get the same list of callees except for one entry, the kind 16 function, which
    // differs between exit and interrupt.
    for (const u32 fn : {kExit, kInterrupt})
      t.plant(fn, {0x800FDEE0, 0x80100DE0, kHestorA, kHestorB, 0x8010603C, 0x800FECE8, 0x8010C3F4, 0x80108D04,
                   0x800FCD60, 0x801093B4, 0x8010A8BC, fn == kExit ? kSaxilExit : kSaxilInterrupt, 0x8010D0A8});
    t.f.set_u32(kFighter + 0x2238, c.kind);
    t.run(kExit);
    EXPECT_EQ(t.order(), c.exit);
    // The log covers both runs, so its length after the exit run marks where the interrupt run's
    // calls begin.
    const std::size_t before = t.order().size();
    t.run(kInterrupt);
    EXPECT_EQ(t.targets_since(before), c.interrupt);
  }
}

TEST_F(PuvelBase, DrazenUpdateRunsForKinds5And31) {
  plant(kDrazenCheck, {kDrazenUpdate});
  // 4 and 6 are the neighbours of 5 and must not trigger the update; over the four runs the log
  // holds two calls.
  for (const u32 k : {5u, 31u, 4u, 6u}) {
    f.set_u32(kFighter + 0x2238, k);
    run(kDrazenCheck);
  }
  EXPECT_EQ(f.calls_to(kDrazenUpdate).size(), 2u);
}

TEST_F(PuvelBase, SettingACopiedKindResetsCallsItsGainAndInstallsTheHooks) {
  constexpr u32 kGain = 0x80730000;
  plant(kSetKind, {kReset, kPointerCall, kItems, kPlaySfx});
  stand_in(kGain);
  // The gain function is the first word of the kind's 8-byte entry, here at 8 * 13 = 104. The
  // record starts at kind 4, so asking for 13 is a real change and takes the full path.
  f.set_u32(kGainLoss + 8 * 13, kGain);
  f.set_u32(kFighter + 0x2238, 4);
  f.cpu().regs.gpr[4] = 13;
  f.cpu().regs.gpr[5] = 1;
  run(kSetKind);
  EXPECT_EQ(word(0x2238), 13u);
  EXPECT_EQ(order(), (std::vector<u32>{kReset, kGain, kItems, kPlaySfx}));
  EXPECT_EQ(f.calls_to(kReset)[0].arg(4), 13u);
  EXPECT_EQ(f.calls_to(kItems)[0].arg(4), 13u);
  const auto sfx = f.calls_to(kPlaySfx)[0];
  EXPECT_EQ(sfx.arg(3), kFighter);
  EXPECT_EQ(sfx.arg(4), 140019u);
  EXPECT_EQ(sfx.arg(5), 127u);
  EXPECT_EQ(sfx.arg(6), 64u);
  EXPECT_EQ(word(0x21E8), kKoHook);
  EXPECT_EQ(word(0x21E0), kInterruptHook);
  // The same kind again: only the repeat sound; without r5 = 1, none.
  f.cpu().regs.gpr[4] = 13;
  f.cpu().regs.gpr[5] = 1;
  run(kSetKind);
  EXPECT_EQ(targets_since(4), (std::vector<u32>{kPlaySfx}));
  EXPECT_EQ(f.calls_to(kPlaySfx)[1].arg(4), 140022u);
  // One clean-up slot is emptied to show that even a silent call for the same kind puts the hook
  // back. The log stays at five calls: four from the change and one repeat sound.
  f.set_u32(kFighter + 0x21E8, 0);
  f.cpu().regs.gpr[4] = 13;
  f.cpu().regs.gpr[5] = 0;
  run(kSetKind);
  EXPECT_EQ(order().size(), 5u);
  EXPECT_EQ(word(0x21E8), kKoHook);
}

TEST_F(PuvelBase, KindQueriesAnswerForTheirFiveKinds) {
  for (const u32 fn : {kQuery1, kQuery2}) {
    // 12 lies between two accepted kinds and 0xFFFFFFFF is -1, so a simple range check would fail
    // here. Both queries must give the same answers.
    for (const u32 k : {2u, 7u, 10u, 11u, 13u, 4u, 12u, 0xFFFFFFFFu}) {
      f.set_u32(kFighter + 0x2238, k);
      run(fn);
      EXPECT_EQ(f.cpu().regs.gpr[3], (k == 2 || k == 7 || k == 10 || k == 11 || k == 13) ? 1u : 0u) << k;
    }
  }
}

TEST_F(PuvelBase, BounceTimerHoldsCountsDownAndTriesTheEffect) {
  plant(kBounceTimer, {kBounce});
  // With 4 at +0x4 the timer runs: 3 drops to 2, and at zero, with a contact bit set, the effect
  // is tried and the timer restarts at 5. With 2 there, the timer keeps its 3.
  f.set_u32(kFighter + 0x4, 4);
  f.set_u32(kFighter + 0x228C, 3);
  run(kBounceTimer);
  EXPECT_EQ(word(0x228C), 2u);
  f.set_u32(kFighter + 0x228C, 0);
  f.set_u32(kFighter + 0x824, 0x10000);
  run(kBounceTimer);
  EXPECT_EQ(f.calls_to(kBounce).size(), 1u);
  EXPECT_EQ(word(0x228C), 5u);
  f.set_u32(kFighter + 0x4, 2);
  f.set_u32(kFighter + 0x228C, 3);
  run(kBounceTimer);
  EXPECT_EQ(word(0x228C), 3u);
}

TEST_F(PuvelBase, BounceEffectSpawnsForTheFirstNewContact) {
  constexpr u32 kRoot = 0x80740000;
  plant(kBounce, {kSpawnAsync, kSpawnAsync, kSpawnAsync, kSpawnAsync});
  f.set_u32(puvel_special_test::kParts, kRoot);
  set_field(0x7AC, 1.5f);
  set_field(0x7B0, 2.5f);
  set_field(0x7A4, 3.5f);
  set_field(0x7A8, 4.5f);
  f.set_u32(kFighter + 0x824, 0x820);
  // This is condition register bit 6, which in the PowerPC calling convention tells a variadic
  // callee that floats were passed in registers. It is set beforehand so that the float_args()
  // check proves the routine clears it.
  f.cpu().regs.cr |= 0x02000000;
  run(kBounce);
  auto spawn = f.calls_to(kSpawnAsync)[0];
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn.arg(5), 2u);
  EXPECT_EQ(spawn.arg(6), 1182u);
  EXPECT_EQ(spawn.arg(7), kRoot);
  EXPECT_FALSE(spawn.float_args());
  // The position travels as a pointer to three floats, two read from the record and a third fixed
  // at 0.
  EXPECT_EQ(single(spawn.arg(8)), 1.5f);
  EXPECT_EQ(single(spawn.arg(8) + 4), 2.5f);
  EXPECT_EQ(single(spawn.arg(8) + 8), 0.0f);
  // The first contact was there already: the second case spawns.
  f.set_u32(kFighter + 0x828, 0x40);
  run(kBounce);
  spawn = f.calls_to(kSpawnAsync)[1];
  EXPECT_EQ(single(spawn.arg(8)), 3.5f);
  // 0x40 above shared no bit with the current 0x820 and still ruled out the first contact, so old
  // contacts are judged by group, not bit by bit. 0xFFF covers both groups, and nothing spawns.
  f.set_u32(kFighter + 0x828, 0xFFF);
  run(kBounce);
  EXPECT_EQ(f.calls_to(kSpawnAsync).size(), 2u);

  plant(kBounceAt, {kSpawnAsync});
  f.set_u32(kFighter + 0x4, 4);
  // This variant takes the position pointer from the caller in r4 and hands it on unchanged. With
  // 9 at +0x4 it spawns nothing, so the count stays at three.
  f.cpu().regs.gpr[4] = 0x80750000;
  run(kBounceAt);
  EXPECT_EQ(f.calls_to(kSpawnAsync)[2].arg(8), 0x80750000u);
  f.set_u32(kFighter + 0x4, 9);
  run(kBounceAt);
  EXPECT_EQ(f.calls_to(kSpawnAsync).size(), 3u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_base_smoke
