// Tarsk's kind hooks and neutral special on the port fixture: the block and
// the three item kinds at load, the partner's copy, the rebuild, the spawn
// reset, the release functions, the shared item and knockback hooks; the
// neutral special's entries, the shot formed and let go, its loss on leaving
// or reaching the ground, and the callbacks that only forward.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_base_neutral_smoke {
namespace {

using climbing_pair_test::joint;
using climbing_pair_test::kAttrs;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Calls one guest entry point at a time on a fighter laid out in guest memory, then checks the
// words it changed and the calls it made. plant() names the call sites of a function in order,
// answer() and stand_in() decide what the called functions give back, and calls_to() keeps its
// records over several runs of one fixture. The shot ties the two fixtures together: the neutral
// special stores it at 0x222C with the release function at 0x21E4 and 0x21DC, and the base hooks
// forget or remove it.
constexpr u32 kOnItemPickup = 0x8011ED38, kOnItemInvisible = 0x8011EE18, kOnItemVisible = 0x8011EE60;
constexpr u32 kOnItemDrop = 0x8011EEA8, kLoadForWevra = 0x8011EEFC, kOnLoad = 0x8011EF3C, kOnDeath = 0x8011EFE8;
constexpr u32 kReleaseAll = 0x8011F060, kLoadSpecialAttrs = 0x8011F0A4, kKnockbackEnter = 0x8011F0E4;
constexpr u32 kKnockbackExit = 0x8011F128, kShotGone = 0x8011F16C, kDropShot = 0x8011F190;

constexpr u32 kEnter = 0x8011F1F8, kAirEnter = 0x8011F26C, kAnim = 0x8011F318, kAirAnim = 0x8011F354;
constexpr u32 kIasa = 0x8011F390, kAirIasa = 0x8011F394, kPhys = 0x8011F398, kAirPhys = 0x8011F3B8;
constexpr u32 kColl = 0x8011F3D8, kAirColl = 0x8011F454, kHook = 0x8011F500;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kShotRemove = 0x802C17DC;
// These clean-ups belong to the other specials; 0x80122898 is the one the down special's own test
// runs directly.
constexpr u32 kStormCleanUp = 0x80122898, kRopeCleanUp = 0x80121164, kSideCleanUp = 0x8011F68C;
constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kSetVariant = 0x80070FB4, kShowSlot = 0x80070C48;
constexpr u32 kHideSlot = 0x80070CC4, kBlend = 0x800704F0;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundStep = 0x80084F3C, kAirStep = 0x80084EEC, kOnGround = 0x80082708, kLanded = 0x80081D0C;
constexpr u32 kLanding = 0x800D5CB0, kJointPos = 0x8000B1CC, kShotSpawn = 0x802C1590, kShotLaunch = 0x802C16F8;
constexpr u32 kSound = 0x80088148, kVoice = 0x800881D8;

// The blocks are 0x1000 bytes apart, which leaves room for the 0x15C-byte attribute block and for
// a second copy at kBuffer + 0x400.
constexpr u32 kKindData = 0x80670000, kTemplate = 0x80671000, kBuffer = 0x80672000, kItems = 0x80673000;
constexpr u32 kAttrSize = 0x15C;
constexpr u32 kShot = 0x80700000;

struct TarskBase : climbing_pair_test::PairFixture {
  // Lays out the pointers a load follows: fighter +0x10C to the kind data, from there +4 to the
  // template and +0x48 to the item list, and fighter +0x2D8 to the buffer that receives the copy.
  TarskBase() : PairFixture("vantor/ft/kinds/ftTarsk/fttarsk") {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    // Each word carries its own offset, so a word that is skipped or lands in the wrong place no
    // longer matches.
    for (u32 i = 0; i < kAttrSize; i += 4) f.set_u32(kTemplate + i, 0x80A0C000 + i);
  }
  bool holds_template(u32 at) {
    for (u32 i = 0; i < kAttrSize; i += 4)
      if (rt::read32(f.cpu(), at + i) != 0x80A0C000 + i) return false;
    // The word just past the block must read 0, so a destination has to start out cleared there.
    return rt::read32(f.cpu(), at + kAttrSize) == 0;
  }
};

TEST_F(TarskBase, LoadCopiesTheBlockSetsTheFlagAndRegistersThreeItems) {
  plant(kOnLoad, {kRegisterItem, kRegisterItem, kRegisterItem});
  for (u32 i = 0; i < 3; ++i) f.set_u32(kItems + 4 * i, 0x80650000 + 0x100 * i);
  // The byte starts with another bit set: 0x80 must become 0x84, which shows that the load adds
  // 0x04 and keeps its neighbours.
  f.set_u8(kFighter + 0x2222, 0x80);
  run(kOnLoad);
  EXPECT_TRUE(holds_template(kBuffer));
  EXPECT_EQ(word(0x2D4), kBuffer);
  EXPECT_EQ(byte(0x2222), 0x84);
  // The fighter's word at 0x40 takes the first word of the block, and the pattern makes that
  // 0x80A0C000.
  EXPECT_EQ(word(0x40), 0x80A0C000u);
  const auto items = f.calls_to(kRegisterItem);
  ASSERT_EQ(items.size(), 3u);
  const u32 kinds[] = {106, 107, 113};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i].arg(3), 0x80650000u + 0x100 * i);
    EXPECT_EQ(items[i].arg(4), kinds[i]);
    // The return address tells which call site was used. The index counts within the planted list,
    // so that list has to follow the order of the calls in the code.
    EXPECT_EQ(items[i].lr, site(kOnLoad, i));
  }
}

TEST_F(TarskBase, ThePartnersLoadAndTheRebuildCopyTheBlock) {
  // The partner's load is given the fighter itself, not the object that the other hooks start
  // from.
  run(kLoadForWevra, kFighter);
  EXPECT_TRUE(holds_template(kBuffer));
  EXPECT_EQ(word(0x2D4), kBuffer);
  // Moves the pointer at 0x2D4 away from the buffer at 0x2D8. The rebuild must write where 0x2D4
  // points and leave that pointer as it is.
  f.set_u32(kFighter + 0x2D4, kBuffer + 0x400);
  run(kLoadSpecialAttrs);
  EXPECT_TRUE(holds_template(kBuffer + 0x400));
  EXPECT_EQ(word(0x2D4), kBuffer + 0x400);
}

TEST_F(TarskBase, SpawnResetsTwoPartsThenTheKindWords) {
  plant(kOnDeath, {kPartsReset, kPartsReset});
  for (const u32 off : {0x222Cu, 0x2230u, 0x2234u, 0x2238u, 0x224Cu, 0x2250u}) f.set_u32(kFighter + off, 0x80808080);
  run(kOnDeath);
  // Both the order and the widths count. 0x2234 is cleared first, and 0x2230 gets a byte store, so
  // 0x80808080 there would become 0x00808080.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80612234: 00000000", "8061222C: 00000000", "80612230: 00", "80612238: 00000000",
                                      "8061224C: 00000000", "80612250: 00000000"}));
  const auto resets = f.calls_to(kPartsReset);
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[0].arg(4), 0u);
  EXPECT_EQ(resets[1].arg(4), 1u);
  EXPECT_EQ(resets[1].arg(5), 0u);
  EXPECT_EQ(resets[1].lr, site(kOnDeath, 1));
}

TEST_F(TarskBase, ReleaseAllRunsTheFourCleanUpsInOrder) {
  plant(kReleaseAll, {kDropShot, kStormCleanUp, kRopeCleanUp, kSideCleanUp});
  run(kReleaseAll);
  // The neutral and down specials store this same function as their release hook, so one call has
  // to clean up whichever of them was under way.
  EXPECT_EQ(order(), (std::vector<u32>{kDropShot, kStormCleanUp, kRopeCleanUp, kSideCleanUp}));
}

TEST_F(TarskBase, TheShotIsForgottenOnlyWhenItIsTheHeldOne) {
  // A fresh fixture per pair keeps the first case's clearing out of the second. An item 0x100 away
  // from the held one must leave the pointer and both hooks alone.
  for (const auto& [item, forgotten] : {std::pair{kShot, true}, std::pair{kShot + 0x100, false}}) {
    TarskBase t;
    t.f.set_u32(kFighter + 0x222C, kShot);
    t.f.set_u32(kFighter + 0x21E4, kReleaseAll);
    t.f.set_u32(kFighter + 0x21DC, kReleaseAll);
    t.f.cpu().regs.gpr[4] = item;
    t.run(kShotGone);
    EXPECT_EQ(t.word(0x222C), forgotten ? 0u : kShot);
    EXPECT_EQ(t.word(0x21E4), forgotten ? 0u : kReleaseAll);
    EXPECT_EQ(t.word(0x21DC), forgotten ? 0u : kReleaseAll);
  }
}

TEST_F(TarskBase, DroppingTheShotRemovesItOrDoesNothing) {
  plant(kDropShot, {kShotRemove});
  run(kDropShot);
  // With no shot at 0x222C the function must neither call nor store, which lets the release run at
  // times when nothing is held.
  EXPECT_TRUE(f.calls_to(kShotRemove).empty());
  EXPECT_TRUE(fighter_stores().empty());
  f.set_u32(kFighter + 0x222C, kShot);
  f.set_u32(kFighter + 0x21DC, kReleaseAll);
  run(kDropShot);
  ASSERT_EQ(f.calls_to(kShotRemove).size(), 1u);
  EXPECT_EQ(f.calls_to(kShotRemove)[0].arg(3), kShot);
  // 0x21E4 was already 0 and is stored all the same: the three words are cleared without a look at
  // their old values.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"8061222C: 00000000", "806121E4: 00000000", "806121DC: 00000000"}));
}

TEST_F(TarskBase, ItemAndKnockbackHooksReachTheSharedBodies) {
  // The pickup has four variant call sites, one of which runs for a given hold kind. With kind 2
  // exactly one call is recorded.
  plant(kOnItemPickup, {kIsHeavy, kHoldKind, kSetVariant, kSetVariant, kSetVariant, kSetVariant, kShowSlot});
  answer(kHoldKind, 2);
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemPickup);
  ASSERT_EQ(f.calls_to(kSetVariant).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetVariant)[0].arg(5), 0u);
  plant(kOnItemInvisible, {kIsHeavy, kHideSlot});
  run(kOnItemInvisible);
  plant(kOnItemVisible, {kIsHeavy, kShowSlot});
  run(kOnItemVisible);
  // The count covers the whole test: one call from the pickup and one from the item becoming
  // visible. The two hide calls further down come from the invisible and drop hooks.
  EXPECT_EQ(f.calls_to(kShowSlot).size(), 2u);
  plant(kOnItemDrop, {kSetVariant, kHideSlot});
  f.cpu().regs.gpr[4] = 1;
  run(kOnItemDrop);
  EXPECT_EQ(f.calls_to(kSetVariant).back().arg(5), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kHideSlot).size(), 2u);
  plant(kKnockbackEnter, {kBlend, kBlend});
  run(kKnockbackEnter);
  plant(kKnockbackExit, {kBlend, kBlend});
  run(kKnockbackExit);
  const auto blends = f.calls_to(kBlend);
  ASSERT_EQ(blends.size(), 4u);
  // The first two records belong to entering knockback and the last two to leaving it, so indices
  // 0 and 2 compare 3.0 with 0.0.
  EXPECT_EQ(blends[0].farg(1), 3.0);
  EXPECT_EQ(blends[2].farg(1), 0.0);
}

struct TarskNeutral : climbing_pair_test::PairFixture {
  TarskNeutral() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecialn") {
    attr(0x04, 2.5f);
    attr(0x08, 12.0f);
    attr(0x0C, 3.0f);
    attr(0x10, 4.0f);
  }
};

TEST_F(TarskNeutral, EntriesClearTheWordsAndInstallTheHook) {
  for (const auto& [entry, state] : {std::pair{kEnter, 341u}, std::pair{kAirEnter, 342u}}) {
    TarskNeutral t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    // The leftover 7s prove that the entry clears the words. A stale 0x2200 would be taken for a
    // shot signal by the hook installed here, and a stale 0x222C for a held shot.
    for (const u32 off : {0x2210u, 0x2200u, 0x222Cu}) t.f.set_u32(kFighter + off, 7);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.f.calls_to(kFirstFrame).size(), 1u);
    for (const u32 off : {0x2210u, 0x2200u, 0x222Cu}) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.word(0x21BC), kHook);
  }
}

TEST_F(TarskNeutral, TheFirstAirUseLiftsAndLaterOnesThrowLower) {
  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  run(kAirEnter);
  EXPECT_EQ(field(0x84), 2.5f);
  EXPECT_EQ(word(0x224C), 1u);
  EXPECT_EQ(field(0x2250), 0.0f);
  // -1 is a value the entry does not write, so finding it again after the second run shows that
  // the lift was not repeated. The word at 0x224C, set to 1 by the first use, makes the
  // difference.
  set_field(0x84, -1.0f);
  run(kAirEnter);
  EXPECT_EQ(field(0x84), -1.0f);
  EXPECT_EQ(field(0x2250), -10.0f);
}

TEST_F(TarskNeutral, FormingThenLettingGoTheShot) {
  plant(kHook, {kJointPos, kShotSpawn, kSound, kShotLaunch, kVoice, kSound});
  // Writes x and y of the joint to the vector in r5, so the spawn point can be worked out by hand.
  stand_in(kJointPos, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], bits(10.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(20.0f));
  });
  answer(kShotSpawn, kShot);
  set_field(0x2C, -1.0f);
  set_field(0x2250, -10.0f);
  f.set_u32(kFighter + 0x2200, 1);
  run(kHook);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(0));
  const auto spawn = f.calls_to(kShotSpawn).at(0);
  // x is 10 plus the offset 3 times the facing -1, which gives 7. y is 20 plus 4 plus the -10 kept
  // at 0x2250, which gives 14.
  EXPECT_EQ(single(spawn.arg(4)), 7.0f);
  EXPECT_EQ(single(spawn.arg(4) + 4), 14.0f);
  EXPECT_EQ(spawn.arg(5), 106u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 130021u);
  EXPECT_EQ(word(0x222C), kShot);
  // From here on the shot depends on the release hooks: if the move is cut short, they lead to the
  // function that removes it.
  EXPECT_EQ(word(0x21E4), kReleaseAll);
  EXPECT_EQ(word(0x21DC), kReleaseAll);
  EXPECT_EQ(word(0x2200), 0u);

  for (const auto& [kind, voice] : {std::pair{10u, 130141u}, std::pair{11u, 130090u}}) {
    f.set_u32(kFighter + 0x4, kind);
    // Letting go clears the shot and the signal, so both are planted again for the second kind.
    f.set_u32(kFighter + 0x222C, kShot);
    f.set_u32(kFighter + 0x2200, 2);
    run(kHook);
    EXPECT_EQ(f.calls_to(kShotLaunch).back().arg(3), kShot);
    EXPECT_EQ(f.calls_to(kVoice).back().arg(4), voice);
    EXPECT_EQ(f.calls_to(kSound).back().arg(4), 130024u);
    // Index 5 is the second sound in the planted list, the one after the launch; index 2 was the
    // sound of the forming shot.
    EXPECT_EQ(f.calls_to(kSound).back().lr, site(kHook, 5));
    EXPECT_EQ(word(0x222C), 0u);
    EXPECT_EQ(word(0x2200), 0u);
  }
  // Signal 2 with no shot held is not consumed: the word stays 2 and the launch count stays at the
  // two from the loop.
  f.set_u32(kFighter + 0x2200, 2);
  run(kHook);
  EXPECT_EQ(word(0x2200), 2u);
  EXPECT_EQ(f.calls_to(kShotLaunch).size(), 2u);
}

TEST_F(TarskNeutral, LeavingOrReachingTheGroundRemovesTheHeldShot) {
  plant(kColl, {kOnGround, kShotRemove, kFall});
  f.set_u32(kFighter + 0x222C, kShot);
  // The ground test is given no answer, and the run takes the falling branch. The shot must be
  // gone by then, as the fall leaves the special behind.
  run(kColl);
  EXPECT_EQ(f.calls_to(kShotRemove).at(0).arg(3), kShot);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(word(0x222C), 0u);

  plant(kAirColl, {kLanded, kShotRemove, kLanding});
  answer(kLanded, 1);
  f.set_u32(kFighter + 0x222C, kShot);
  f.set_u32(kFighter + 0x224C, 1);
  set_field(0x2250, -10.0f);
  run(kAirColl);
  EXPECT_EQ(f.calls_to(kShotRemove).size(), 2u);
  // Landing clears the used mark and the lowered height together, so the next air use lifts again.
  EXPECT_EQ(word(0x224C), 0u);
  EXPECT_EQ(field(0x2250), 0.0f);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), 0u);
  // 12 is the attribute at 0x08, handed on as the landing's float argument.
  EXPECT_EQ(f.calls_to(kLanding).at(0).farg(1), 12.0);
}

TEST_F(TarskNeutral, TheOtherCallbacksForward) {
  // No frame answer is given, so both animation callbacks take the ending branch, to waiting on
  // the ground or falling in the air.
  for (const auto& [fn, callees, target] : {std::tuple{kAnim, std::vector<u32>{kFramesLeft, kWait}, kWait},
                                            std::tuple{kAirAnim, std::vector<u32>{kFramesLeft, kFall}, kFall},
                                            std::tuple{kPhys, std::vector<u32>{kGroundStep}, kGroundStep},
                                            std::tuple{kAirPhys, std::vector<u32>{kAirStep}, kAirStep}}) {
    TarskNeutral t;
    t.plant(fn, callees);
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(target).size(), 1u);
    EXPECT_EQ(t.f.calls_to(target).at(0).arg(3), kGObj);
  }
  run(kIasa);
  run(kAirIasa);
  EXPECT_TRUE(fighter_stores().empty());
}

}  // namespace
}  // namespace korv::game::ft_tarsk_base_neutral_smoke
