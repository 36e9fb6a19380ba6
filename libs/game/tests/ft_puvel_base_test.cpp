// The copying kind's base hooks on the port fixture, case by case: the load's
// order of stores, the item list read before the copy and the copy-keep bit
// from the lowest bit only; the death reset's order of stores, its random
// draw and the kept copy handed back (with a kind of -1); the item hooks over
// hold kinds with high bits and a flag word with only its top bit; the
// knockback hooks' floats; the demo hooks' order of stores and the motion
// file lookup's stop for an id it has no name for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_puvel_base_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Routines under test; kSetKind is here only as the callee to which the death hook hands the kept
// copy.
constexpr u32 kOnDeath = 0x800EE5C0, kOnLoad = 0x800EE680, kPickup = 0x800EE914, kInvisible = 0x800EE9DC;
constexpr u32 kVisible = 0x800EEA24, kDrop = 0x800EEA6C, kLoadAttrs = 0x800EEAC0, kKnockEnter = 0x800EEB38;
constexpr u32 kKnockExit = 0x800EEB7C, kDemo = 0x800EEBC0, kMotionFile = 0x800EEBF8, kSetKind = 0x800F1BAC;

constexpr u32 kMemcpy = 0x800031F4, kGetFlagsBit1 = 0x8003565C, kGetUnk4D = 0x80035D88;
constexpr u32 kGetFlagsAEBit1 = 0x80035E74, kTexAnim = 0x800704F0, kShowSlot = 0x80070C48;
constexpr u32 kHideSlot = 0x80070CC4, kSlotPose = 0x80070FB4, kPartGroup = 0x80074A4C;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kItemData = 0x8026B3F8, kRandi = 0x80380580;

constexpr u32 kKindData = 0x80660000, kTemplate = 0x80661000, kItemList = 0x80662000, kBuffer = 0x80663000;
// A second item list whose entries differ from the first, so a registration that read the wrong
// list shows up in its argument.
constexpr u32 kOtherList = 0x80665000, kItem = 0x80664000;

struct PuvelHooks : puvel_special_test::PuvelSpecialFixture {
  // Everything the load and item hooks read is filled in here, so a case only has to set its own
  // inputs. Both lists are filled because the load test swaps one for the other partway through
  // the run.
  PuvelHooks() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvel") {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kKindData + 0x48, kItemList);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x1974, kItem);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kItemList + 4 * i, 0x80670000 + i);
      f.set_u32(kOtherList + 4 * i, 0x80680000 + i);
    }
  }
  u32 at(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Offsets in the record of the last run's stores there, in order.
  std::vector<u32> store_offsets() {
    std::vector<u32> out;
    // A logged store begins with its address as eight hex digits, as in "80690010: 00000011";
    // taking away the record's base leaves the offset.
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
};

TEST(PuvelHooksLoad, StoresInOrderAndTakesTheItemListBeforeTheCopy) {
  struct Case {
    u32 keep;   // the slot flag's answer
    u8 before;  // the byte at +0x2234 before
    // Only bit 0 of the answer decides: 0xFFFFFF01 turns 0x00 into 0x80, and 0xFFFFFFFE turns 0xFF
    // into 0x7F. The other seven bits of the byte must survive either way.
    u8 after;
  } const cases[] = {{0xFFFFFF01, 0x00, 0x80}, {0xFFFFFFFE, 0xFF, 0x7F}, {1, 0x7F, 0xFF}, {0x80000000, 0x80, 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    PuvelHooks t;
    t.plant(kOnLoad, {kMemcpy, kGetFlagsAEBit1, kItemData, kItemData, kItemData, kItemData});
    // The copy replaces the list word: the registrations must still read
    // the list read at the start.
    t.stand_in(kMemcpy, [](rt::Cpu& cpu) { rt::write32(cpu, kKindData + 0x48, kOtherList); });
    t.f.set_u8(kFighter + 0x2222, 0x81);
    t.f.set_u8(kFighter + 0x2234, c.before);
    t.f.set_u8(kFighter + 0xC, 0xC2);
    t.answer(kGetFlagsAEBit1, c.keep);
    t.run(kOnLoad);
    // 0x81 becomes 0xC1: bit 0x40 is added and the bits already there are kept.
    EXPECT_EQ(t.byte(0x2222), 0xC1);
    EXPECT_EQ(t.byte(0x2234), c.after);
    EXPECT_EQ(t.f.calls_to(kGetFlagsAEBit1)[0].arg(3), 0xC2u);
    const auto items = t.f.calls_to(kItemData);
    ASSERT_EQ(items.size(), 4u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(items[i].arg(3), 0x80670000 + i) << i;
    // Stores by the planted callees do not appear here, so the list is the hook's own sequence,
    // with the flag byte between the two pointer words.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2D4, 0x2222, 0x2D0, 0x2234}));
  }
}

TEST_F(PuvelHooks, LoadSpecialAttrsCopiesExactlyTheBlockAndCallsNothing) {
  for (u32 o = 0; o < 0x430; o += 4) f.set_u32(kTemplate + o, 0xA5000000 | o);
  // Guard words on both sides of the live block. The template is filled beyond 0x424, so a copy
  // one word too long would replace the upper guard with 0xA5000424.
  f.set_u32(puvel_special_test::kAttrs + 0x424, 0x5A5A5A5A);
  f.set_u32(puvel_special_test::kAttrs - 4, 0x5A5A5A5B);
  run(kLoadAttrs);
  for (u32 o = 0; o < 0x424; o += 4) ASSERT_EQ(at(puvel_special_test::kAttrs + o), 0xA5000000 | o) << o;
  EXPECT_EQ(at(puvel_special_test::kAttrs + 0x424), 0x5A5A5A5Au);
  EXPECT_EQ(at(puvel_special_test::kAttrs - 4), 0x5A5A5A5Bu);
  // Unlike the load hook, which goes through kMemcpy, this one copies the block without any call.
  EXPECT_TRUE(f.calls().empty());
}

TEST(PuvelHooksDeath, StoresInOrderDrawsOneToFiveAndGivesTheKeptCopyBack) {
  struct Case {
    u32 flag, kept, drawn;
    u32 lookups;
    bool set_again;
  } const cases[] = {
      {0, 7, 0, 0, false},         {0x80000000, 4, 4, 1, false}, {0x100, 7, 2, 2, true},
      {1, 0xFFFFFFFF, 0, 2, true}, {1, 0x80000004, 3, 2, true},
      // the kept copy is compared with 4, not the draw
      {1, 4, 1, 1, false},         {1, 7, 4, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    PuvelHooks t;
    t.plant(kOnDeath, {kPartGroup, kPartGroup, kRandi, kGetFlagsBit1, kGetUnk4D, kGetUnk4D, kSetKind});
    t.f.set_u8(kFighter + 0xC, 0x83);
    // Starting from 13 makes the 4 expected below a value the hook must have stored.
    t.f.set_u32(kFighter + 0x2238, 13);
    t.answer(kRandi, c.drawn);
    t.answer(kGetFlagsBit1, c.flag);
    t.answer(kGetUnk4D, c.kept);
    t.run(kOnDeath);
    const auto groups = t.f.calls_to(kPartGroup);
    ASSERT_EQ(groups.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(groups[i].arg(3), kGObj);
      EXPECT_EQ(groups[i].arg(4), i);
      EXPECT_EQ(groups[i].arg(5), 0u);
      EXPECT_EQ(groups[i].lr, t.site(kOnDeath, i));
    }
    EXPECT_EQ(t.f.calls_to(kRandi)[0].arg(3), 5u);
    EXPECT_EQ(t.word(0x2230), c.drawn + 1);
    EXPECT_EQ(t.word(0x2238), 4u);
    EXPECT_EQ(t.f.calls_to(kGetFlagsBit1)[0].arg(3), 0x83u);
    const auto lookups = t.f.calls_to(kGetUnk4D);
    ASSERT_EQ(lookups.size(), c.lookups);
    for (u32 i = 0; i < c.lookups; ++i) {
      EXPECT_EQ(lookups[i].arg(3), 0x83u);
      // The lookups come from two separate sites, entries 4 and 5 of the planted list, so the
      // second is a fresh call and not a reuse of the first answer.
      EXPECT_EQ(lookups[i].lr, t.site(kOnDeath, 4 + i));
    }
    const auto sets = t.f.calls_to(kSetKind);
    ASSERT_EQ(sets.size(), c.set_again ? 1u : 0u);
    if (c.set_again) {
      EXPECT_EQ(sets[0].arg(3), kGObj);
      EXPECT_EQ(sets[0].arg(4), c.kept);
      EXPECT_EQ(sets[0].arg(5), 0u);
    }
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x222C, 0x2230, 0x223C, 0x2238, 0x2244, 0x228C, 0x2290}));
  }
}

TEST(PuvelHooksItems, PickupPosesByHoldKindAndShowsByTheSavedFlag) {
  struct Case {
    u32 hold;
    int pose;  // -1: no pose call
    u32 site;  // the pose call's site
  } const cases[] = {
      {4, 2, 2}, {3, 1, 3}, {1, 0, 4}, {2, -1, 0}, {0, -1, 0}, {5, -1, 0}, {0x80000004, -1, 0}, {0xFFFFFFFF, -1, 0},
  };
  for (const Case& c : cases) {
    for (const u32 flag : {0u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << c.hold << " " << flag);
      PuvelHooks t;
      t.plant(kPickup, {kIsHeavy, kHoldKind, kSlotPose, kSlotPose, kSlotPose, kShowSlot});
      t.answer(kHoldKind, c.hold);
      // The callees spoil r4: the flag must have been kept.
      t.stand_in(kHoldKind, [&](rt::Cpu& cpu) {
        cpu.regs.gpr[3] = c.hold;
        // r4 is left with the opposite of the flag, so a hook that read it again after this call
        // would show the slot in exactly the wrong cases.
        cpu.regs.gpr[4] = flag ? 0 : 1;
      });
      t.f.cpu().regs.gpr[4] = flag;
      t.run(kPickup);
      EXPECT_EQ(t.f.calls_to(kIsHeavy)[0].arg(3), kItem);
      EXPECT_EQ(t.f.calls_to(kHoldKind)[0].arg(3), kItem);
      const auto poses = t.f.calls_to(kSlotPose);
      ASSERT_EQ(poses.size(), c.pose < 0 ? 0u : 1u);
      if (c.pose >= 0) {
        EXPECT_EQ(poses[0].arg(3), kGObj);
        EXPECT_EQ(poses[0].arg(4), 1u);
        EXPECT_EQ(poses[0].arg(5), u32(c.pose));
        EXPECT_EQ(poses[0].lr, t.site(kPickup, c.site));
      }
      const auto shows = t.f.calls_to(kShowSlot);
      ASSERT_EQ(shows.size(), flag ? 1u : 0u);
      if (flag) {
        EXPECT_EQ(shows[0].arg(3), kGObj);
        EXPECT_EQ(shows[0].arg(4), 1u);
      }
    }
  }
}

TEST(PuvelHooksItems, HeavyItemsStopEveryItemHook) {
  // Any nonzero answer means heavy; 0x80000000 and 0x100 would slip past a test of the low bit or
  // low byte alone.
  for (const u32 heavy : {1u, 0x80000000u, 0x100u}) {
    for (const u32 hook : {kPickup, kInvisible, kVisible}) {
      SCOPED_TRACE(::testing::Message() << heavy << " " << hook);
      PuvelHooks t;
      t.plant(hook, {kIsHeavy, kHoldKind, kSlotPose, kShowSlot, kHideSlot});
      t.answer(kIsHeavy, heavy);
      t.f.cpu().regs.gpr[4] = 1;
      t.run(hook);
      EXPECT_EQ(t.order(), (std::vector<u32>{kIsHeavy}));
    }
  }
}

TEST(PuvelHooksItems, InvisibleHidesVisibleShowsSlotOne) {
  // Neither hook is given a flag in r4: the weight query alone decides, and the slot passed on is
  // always 1.
  for (const auto& [hook, call] : {std::pair{kInvisible, kHideSlot}, std::pair{kVisible, kShowSlot}}) {
    PuvelHooks t;
    t.plant(hook, {kIsHeavy, call});
    t.run(hook);
    EXPECT_EQ(t.f.calls_to(kIsHeavy)[0].arg(3), kItem);
    const auto calls = t.f.calls_to(call);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), 1u);
  }
}

TEST(PuvelHooksItems, DropPosesMinusOneAndHidesOnlyWithTheFlag) {
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    PuvelHooks t;
    t.plant(kDrop, {kSlotPose, kHideSlot});
    t.stand_in(kSlotPose, [](rt::Cpu& cpu) {
      // Both argument registers are spoiled. The object must have been saved to reach the hide
      // call, and with a flag of 0 the leftover 0x5555 would hide the slot if r4 were read again.
      cpu.regs.gpr[3] = 0;
      cpu.regs.gpr[4] = 0x5555;
    });
    t.f.cpu().regs.gpr[4] = flag;
    t.run(kDrop);
    const auto pose = t.f.calls_to(kSlotPose);
    ASSERT_EQ(pose.size(), 1u);
    EXPECT_EQ(pose[0].arg(3), kGObj);
    EXPECT_EQ(pose[0].arg(4), 1u);
    EXPECT_EQ(pose[0].arg(5), 0xFFFFFFFFu);
    const auto hide = t.f.calls_to(kHideSlot);
    ASSERT_EQ(hide.size(), flag ? 1u : 0u);
    if (flag) {
      EXPECT_EQ(hide[0].arg(3), kGObj);
      EXPECT_EQ(hide[0].arg(4), 1u);
    }
  }
}

TEST(PuvelHooksKnockback, BothTextureAnimationsSlotOneFirst) {
  for (const auto& [hook, frame] : {std::pair{kKnockEnter, 3.0}, std::pair{kKnockExit, 0.0}}) {
    PuvelHooks t;
    t.plant(hook, {kTexAnim, kTexAnim});
    t.run(hook);
    const auto calls = t.f.calls_to(kTexAnim);
    ASSERT_EQ(calls.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      // Slot 1 comes first, then slot 0.
      EXPECT_EQ(calls[i].arg(4), 1 - i);
      EXPECT_EQ(calls[i].farg(1), frame);
      // -0.0 compares equal to 0.0, so the sign is checked separately to pin down the exact value
      // passed.
      EXPECT_FALSE(std::signbit(calls[i].farg(1)));
      EXPECT_EQ(calls[i].lr, t.site(hook, i));
    }
  }
}

TEST(PuvelHooksDemo, MotionIdsByDemoIdInTheirOrder) {
  constexpr u32 kA = 0x80690000, kB = 0x80690010;
  struct Case {
    u32 id;
    std::vector<std::string> stores;
  } const cases[] = {
      {14, {"80690010: 00000011", "80690000: 00000011"}},
      {11, {"80690000: 0000000E", "80690010: 00000010"}},
      {12, {"80690000: 0000000E", "80690010: 00000010"}},
      {13, {"80690000: 0000000E", "80690010: 00000010"}},
      {10, {}},
      {15, {}},
      {0, {}},
      {0xFFFFFFFF, {}},
      {0x8000000E, {}},
      {0x8000000B, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    PuvelHooks t;
    t.f.cpu().regs.gpr[4] = kA;
    t.f.cpu().regs.gpr[5] = kB;
    t.run(kDemo, c.id);
    EXPECT_EQ(testing::store_texts(t.log), c.stores);
  }
}

TEST_F(PuvelHooks, MotionFileNamesForElevenAndFourteenAndStopsForOthers) {
  // The lookup counts from 0x803CA56C, so these four words are indices 14 to 17: 0x803CA56C + 4 *
  // 14 = 0x803CA5A4. Id 11 uses index 14 and id 14 uses index 17, the same numbers the demo hook
  // stores for them.
  for (u32 i = 0; i < 4; ++i) f.set_u32(0x803CA5A4 + 4 * i, 0x80690100 + i);
  run(kMotionFile, 11);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80690100u);
  run(kMotionFile, 14);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80690103u);
  // Outside strict mode the word comes from whatever index r0 held.
  f.set_u32(0x803CA56C + 4 * 5, 0x80690205);
  f.cpu().regs.gpr[0] = 5;
  run(kMotionFile, 12);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80690205u);
  // In strict mode, reading a register that was never set is fatal. Ids other than 11 and 14 reach
  // the table read without an index, so each must stop with that message.
  f.cpu().strict = 1;
  for (const u32 id : {10u, 12u, 13u, 15u, 0xFFFFFFFFu, 0x8000000Eu}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { run(kMotionFile, id); }), "read a register no one set");
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_base_test
