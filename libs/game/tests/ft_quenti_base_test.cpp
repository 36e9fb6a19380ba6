// Quenti's kind base on the port fixture, case by case: the loaders' copies
// (all of the block read before any of it is written), the load's order of
// stores and item registrations, the death reset's arguments, the blaster
// query's exact 1, the clean-up's call, the shared item hooks over every hold
// kind, a heavy item and a flag word with only high bits, and the knockback
// hooks' calls in order with their floats.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ft_quenti_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_base_test {
namespace {

using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the kind's guest entry points by address against a fighter laid out in guest memory, and
// judges them by the words they leave, the calls they make and the order of their stores.
// QuentiKindBase lays out the blocks the entries reach through the fighter's pointers. A test then
// names the expected callees with sites, sets answers and registers, runs the entry and reads the
// record back. Calls pile up in the one fixture, so loops that count calls clear the record before
// each pass and name the sites again. Many inputs have only high bits set, so that a narrow or
// signed test of a word takes the wrong branch and fails.
constexpr u32 k800E5534 = 0x800E5534, kOnDeath = 0x800E5554, k800E5588 = 0x800E5588, kPickup = 0x800E55A8;
constexpr u32 kInvisible = 0x800E5688, kVisible = 0x800E56D0, kDrop = 0x800E5718, kForPirrow = 0x800E576C;
constexpr u32 kOnLoad = 0x800E57AC, kReload = 0x800E5858, kKnockEnter = 0x800E5898, kKnockExit = 0x800E5904;

// Callees are recognised by target address: the same constant names a call site before the run and
// selects the recorded calls after it.
constexpr u32 kRegisterItem = 0x8026B3F8, kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kPose = 0x80070FB4, kShow = 0x80070C48, kHide = 0x80070CC4, kPartValue = 0x800704F0;
constexpr u32 kPartAnim = 0x80070B88, kPartsReset = 0x80074A4C, kRemoveBlaster = 0x800E5EBC;

// The blocks stand 0x1000 bytes apart, so a 0xD4-byte block cannot run into its neighbour. They
// share the leading digits 8066, which the store-order check below relies on.
constexpr u32 kKindData = 0x80660000, kTemplate = 0x80661000, kBuffer = 0x80662000, kItemList = 0x80663000;
constexpr u32 kHeld = 0x80670000;

// The loaders go through the word at 0x10C to the kind data, whose word at 4 leads to the template
// and whose word at 0x48 leads to the item list.
struct QuentiKindBase : QuentiFixture {
  QuentiKindBase() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquenti") {
    set_word(0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItemList);
    // Each template word carries its own offset in its middle bytes, so a word copied to the wrong
    // place cannot match: offset 0x20 holds 0xC3002081.
    for (u32 i = 0; i < 0xD4; i += 4) f.set_u32(kTemplate + i, 0xC3000000 | (i << 8) | 0x81);
    // The loaders copy into the block this word points to; a test that moves the destination
    // changes only this pointer.
    set_word(0x2D8, kBuffer);
    // The item hooks pass this word on as the item, so a call that received kHeld shows that it
    // was read from here.
    set_word(0x1974, kHeld);
  }
  // Takes a full guest address, where word() takes an offset into the fighter.
  u32 at(u32 addr) { return rt::read32(f.cpu(), addr); }
};

TEST_F(QuentiKindBase, LoadSetsTheBitCopiesPointsAndRegistersInThatOrder) {
  // One callee with a count of 3 makes three call sites in a row, which return to kOnLoad + 4, + 8
  // and + 12; the lr checks below tell them apart.
  sites(kOnLoad, {{kRegisterItem, 3}});
  f.set_u32(kItemList, 0x80690010);
  f.set_u32(kItemList + 4, 0x80690020);
  f.set_u32(kItemList + 8, 0x80690030);
  // Only the top and the lowest bit are clear. The result 0x7F therefore shows that the lowest bit
  // was added and that the others were kept.
  f.set_u8(kFighter + 0x2224, 0x7E);
  f.set_u32(kTemplate + 0x1C, 0xFFFFFF9C);  // a negative laser kind goes on unchanged
  f.set_u32(kTemplate + 0x20, 0x80000021);
  run(kOnLoad);
  EXPECT_EQ(byte(0x2224), 0x7F);
  EXPECT_EQ(word(0x2D4), kBuffer);
  for (u32 i = 0; i < 0xD4; i += 4) EXPECT_EQ(at(kBuffer + i), at(kTemplate + i)) << i;
  EXPECT_EQ(at(kBuffer + 0xD4), 0u);  // not one word more
  const auto calls = f.calls_to(kRegisterItem);
  ASSERT_EQ(calls.size(), 3u);
  // The first two kinds come from the block's words at 0x1C and 0x20. The third is the constant
  // 56, which is in no template word.
  const u32 data[] = {0x80690010, 0x80690020, 0x80690030}, kinds[] = {0xFFFFFF9C, 0x80000021, 56};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].arg(3), data[i]);
    EXPECT_EQ(calls[i].arg(4), kinds[i]);
    EXPECT_EQ(calls[i].lr, kOnLoad + 4 * (i + 1));
  }
  // The bit's byte is stored before the copy, the pointer after it.
  const auto stores = testing::store_texts(log);
  // Positions in the store log, with -1 for a store that was not seen. The copy needs its first
  // and its last position, because the bit must come before all of it and the pointer after all of
  // it.
  int bit = -1, first_copy = -1, last_copy = -1, pointer = -1;
  for (int i = 0; i < int(stores.size()); ++i) {
    // A store's text begins with the eight hex digits of its address, so the prefix alone
    // identifies the target.
    const std::string a = stores[i].substr(0, 8);
    if (a == "80612224") bit = i;
    if (a == "806102D4") pointer = i;
    // The prefix takes in the whole scratch area, so a store to the template or the item list
    // would count as part of the copy too.
    if (a.rfind("8066", 0) == 0) {
      if (first_copy < 0) first_copy = i;
      last_copy = i;
    }
  }
  // A missing bit store would leave -1, which is less than any position and would pass the order
  // check below. A missing pointer store needs no such guard, since no copy position is below -1.
  ASSERT_GE(bit, 0);
  ASSERT_GE(first_copy, 0);
  EXPECT_LT(bit, first_copy);
  EXPECT_LT(last_copy, pointer);
}

// The two sources hold equal words after the copy, so only a change made between the copy and the
// second registration can tell them apart.
TEST_F(QuentiKindBase, LoadReadsTheKindsFromTheCopyNotTheTemplate) {
  // A stand-in that changes the template after the copy shows which is read.
  sites(kOnLoad, {{kRegisterItem, 3}});
  // The first registration already overwrites the template's word at 0x20, before the second one's
  // kind is looked at. A read from the template would pass 0x12345678.
  stand_in(kRegisterItem, [](rt::Cpu& c) { rt::write32(c, kTemplate + 0x20, 0x12345678); });
  run(kOnLoad);
  EXPECT_EQ(f.calls_to(kRegisterItem)[1].arg(4), 0xC3002081u);
}

TEST_F(QuentiKindBase, TheCopyReadsTheWholeBlockBeforeWritingAny) {
  // The buffer overlaps the template four bytes further on: a word-by-word
  // copy in place would repeat the first word.
  set_word(0x2D8, kTemplate + 4);
  std::vector<u32> before;
  // The expected words must be saved before the run, because the overlapping copy overwrites the
  // template itself.
  for (u32 i = 0; i < 0xD4; i += 4) before.push_back(at(kTemplate + i));
  sites(kOnLoad, {{kRegisterItem, 3}});
  run(kOnLoad);
  // The last word, from offset 0xD0, lands at kTemplate + 0xD4, one word past the old block.
  for (u32 i = 0; i < 0xD4; i += 4) EXPECT_EQ(at(kTemplate + 4 + i), before[i / 4]) << i;
}

TEST_F(QuentiKindBase, PirrowsLoaderTakesTheRecordAndNeitherSetsTheBitNorRegisters) {
  f.set_u8(kFighter + 0x2224, 0x80);
  // An older pointer is left in place to show that this loader replaces it with the buffer, unlike
  // the reload, which keeps it.
  set_word(0x2D4, 0x806AA000);
  // The argument here is the fighter record itself and not the GObj, so the loader must not look
  // the record up through its argument.
  run(kForPirrow, kFighter);
  EXPECT_EQ(word(0x2D4), kBuffer);
  for (u32 i = 0; i < 0xD4; i += 4) EXPECT_EQ(at(kBuffer + i), at(kTemplate + i)) << i;
  EXPECT_EQ(byte(0x2224), 0x80);
  EXPECT_TRUE(f.calls().empty());
}

// The reload writes through the pointer the fighter already holds at 0x2D4. Code that keeps that
// address therefore goes on seeing the live block after a reload.
TEST_F(QuentiKindBase, ReloadRestoresTheBlockInPlace) {
  set_word(0x2D4, 0x806AA000);
  // A changed word in the middle of the live block shows that the old contents are replaced.
  f.set_u32(0x806AA000 + 0x98, 0xDEADBEEF);
  run(kReload);
  EXPECT_EQ(word(0x2D4), 0x806AA000u);
  EXPECT_EQ(at(0x806AA000 + 0x98), at(kTemplate + 0x98));
  EXPECT_EQ(at(kBuffer), 0u);  // the buffer pointer is not used
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(QuentiKindBase, DeathClearsTheBlasterWordEvenWhenItIsZeroAndResetsTheParts) {
  for (const u32 blaster : {0x80680000u, 0u}) {
    SCOPED_TRACE(blaster);
    f.clear_calls();
    sites(kOnDeath, {{kPartsReset}});
    set_word(0x222C, blaster);
    // Junk in r4 and r5 means that the two zeros seen by the callee must have been set by the
    // entry and were not merely left over.
    f.cpu().regs.gpr[4] = 0xAAAA;
    f.cpu().regs.gpr[5] = 0xBBBB;
    run(kOnDeath);
    EXPECT_EQ(word(0x222C), 0u);
    // The exact list demands one store even when the word is already zero, and allows no other
    // store to the fighter.
    EXPECT_EQ(fighter_stores(), std::vector<std::string>{"8061222C: 00000000"});
    ASSERT_EQ(f.calls_to(kPartsReset).size(), 1u);
    const auto c = f.calls_to(kPartsReset)[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), 0u);
    EXPECT_EQ(c.arg(5), 0u);
  }
}

// The answer is 1 and not the word itself. 0x80000000 is negative when read as signed and 0x100
// has an empty low byte, yet both count as a blaster.
TEST_F(QuentiKindBase, BlasterQueryAnswersExactlyOneOrZero) {
  for (const auto& [blaster, expected] : {std::pair{0x80000000u, 1u}, {0x00000100u, 1u}, {0u, 0u}}) {
    set_word(0x222C, blaster);
    run(k800E5534);
    EXPECT_EQ(f.cpu().regs.gpr[3], expected) << blaster;
  }
}

TEST_F(QuentiKindBase, CleanUpHandsTheGObjToTheBlasterRemoval) {
  sites(k800E5588, {{kRemoveBlaster}});
  run(k800E5588);
  ASSERT_EQ(f.calls_to(kRemoveBlaster).size(), 1u);
  EXPECT_EQ(f.calls_to(kRemoveBlaster)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kRemoveBlaster)[0].lr, k800E5588 + 4);
}

// The hook asks whether the item is heavy, then for its hold kind, then sets a pose, and shows the
// part if the flag in r4 is not zero.
TEST_F(QuentiKindBase, PickupMapsEachHoldKindAndShowsOnAFlag) {
  struct Case {
    u32 heavy, hold_kind, flag;
    int variant;  // -2: no pose call
    bool shown;
  };
  // Hold kinds 1, 2, 3 and 4 give the variants 1, 0, 2 and 3. Kinds 0, 5 and 0xFFFFFFFF lie
  // outside that range and give no pose call, so the mapping must reject both ends.
  const Case cases[] = {
      {0, 1, 0, 1, false},           {0, 2, 1, 0, true},   {0, 3, 0, 2, false},
      {0, 4, 0x80000000, 3, true},   {0, 0, 0, -2, false}, {0, 5, 0x100, -2, true},
      {0, 0xFFFFFFFF, 0, -2, false}, {1, 2, 1, -2, false}, {0x80000000, 1, 1, -2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "hold kind " << k.hold_kind << " heavy " << k.heavy << " flag " << k.flag);
    f.clear_calls();
    sites(kPickup, {{kIsHeavy}, {kHoldKind}, {kPose}, {kShow}});
    answer(kIsHeavy, k.heavy);
    answer(kHoldKind, k.hold_kind);
    f.cpu().regs.gpr[4] = k.flag;
    run(kPickup);
    ASSERT_EQ(f.calls_to(kIsHeavy).size(), 1u);
    EXPECT_EQ(f.calls_to(kIsHeavy)[0].arg(3), kHeld);
    // A heavy item stops the hook after the first question. Both heavy cases have the flag set, so
    // a show call would be noticed.
    if (k.heavy != 0) {
      EXPECT_EQ(f.calls().size(), 1u);
      continue;
    }
    ASSERT_EQ(f.calls_to(kHoldKind).size(), 1u);
    EXPECT_EQ(f.calls_to(kHoldKind)[0].arg(3), kHeld);
    const auto poses = f.calls_to(kPose);
    if (k.variant == -2) {
      EXPECT_TRUE(poses.empty());
    } else {
      ASSERT_EQ(poses.size(), 1u);
      EXPECT_EQ(poses[0].arg(3), kGObj);
      EXPECT_EQ(poses[0].arg(4), 1u);
      EXPECT_EQ(poses[0].arg(5), u32(k.variant));
    }
    const auto shows = f.calls_to(kShow);
    // Showing depends on the flag alone: kind 5 has no pose, but its flag 0x100 still shows the
    // part.
    ASSERT_EQ(shows.size(), k.shown ? 1u : 0u);
    if (k.shown) {
      EXPECT_EQ(shows[0].arg(3), kGObj);
      EXPECT_EQ(shows[0].arg(4), 1u);
    }
  }
}

TEST_F(QuentiKindBase, VisibilityHooksSkipAHeavyItem) {
  // The two hooks differ only in the callee. Neither gets a flag here, so the item's weight is the
  // one condition.
  for (const auto& [hook, callee] : {std::pair{kVisible, kShow}, {kInvisible, kHide}}) {
    for (const u32 heavy : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << hook << " heavy " << heavy);
      f.clear_calls();
      sites(hook, {{kIsHeavy}, {callee}});
      answer(kIsHeavy, heavy);
      run(hook);
      ASSERT_EQ(f.calls_to(kIsHeavy).size(), 1u);
      EXPECT_EQ(f.calls_to(kIsHeavy)[0].arg(3), kHeld);
      const auto calls = f.calls_to(callee);
      ASSERT_EQ(calls.size(), heavy ? 0u : 1u);
      if (!heavy) {
        EXPECT_EQ(calls[0].arg(3), kGObj);
        EXPECT_EQ(calls[0].arg(4), 1u);
      }
    }
  }
}

TEST_F(QuentiKindBase, DropClearsThePoseWithoutReadingTheItemAndHidesOnAFlag) {
  // With no item in the slot, the hook must still do its work; the call counts below leave no room
  // for a question about the item.
  set_word(0x1974, 0);
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(flag);
    f.clear_calls();
    sites(kDrop, {{kPose}, {kHide}});
    f.cpu().regs.gpr[4] = flag;
    run(kDrop);
    ASSERT_EQ(f.calls_to(kPose).size(), 1u);
    EXPECT_EQ(f.calls_to(kPose)[0].arg(4), 1u);
    // The variant 0xFFFFFFFF, which is -1, clears the pose that the pickup set with a variant from
    // 0 to 3.
    EXPECT_EQ(f.calls_to(kPose)[0].arg(5), 0xFFFFFFFFu);
    ASSERT_EQ(f.calls_to(kHide).size(), flag ? 1u : 0u);
    if (flag) {
      EXPECT_EQ(f.calls_to(kHide)[0].arg(4), 1u);
    }
    EXPECT_EQ(f.calls().size(), flag ? 2u : 1u);
  }
}

TEST_F(QuentiKindBase, KnockbackHooksCallBothPartValuesThenBothPartAnimations) {
  struct Case {
    u32 hook;
    f64 value;
    u32 pose;
  };
  for (const Case& k : {Case{kKnockEnter, 3.0, 3}, Case{kKnockExit, 0.0, 2}}) {
    SCOPED_TRACE(k.hook);
    f.clear_calls();
    // The table is kept in a variable because the return addresses are worked out from it again
    // below.
    const std::vector<Sites> s = {{kPartValue, 2}, {kPartAnim, 2}};
    sites(k.hook, s);
    // f1 holds -7.5 on entry, so the floats seen by the callees must have been loaded by the hook.
    f.cpu().regs.fpr[1] = {-7.5, -7.5};
    run(k.hook);
    ASSERT_EQ(f.calls().size(), 4u);
    const u32 targets[] = {kPartValue, kPartValue, kPartAnim, kPartAnim};
    // Part 1 is set before part 0, while the animations go to part 3 and then part 4.
    const u32 parts[] = {1, 0, 3, 4};
    for (u32 i = 0; i < 4; ++i) {
      const auto& c = f.calls()[i];
      EXPECT_EQ(c.target, targets[i]);
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.arg(4), parts[i]);
      // Each callee has two sites, so i % 2 picks its first or second one: call 2 is the first
      // kPartAnim site and call 3 the second.
      EXPECT_EQ(c.lr, QuentiFixture::after(k.hook, s, targets[i], i % 2));
      if (i < 2) {
        EXPECT_EQ(c.farg(1), k.value);
      } else {
        EXPECT_EQ(c.arg(5), k.pose);
        EXPECT_EQ(c.farg(1), 0.0);
        // -0.0 compares equal to 0.0, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(c.farg(1)));
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_quenti_base_test
