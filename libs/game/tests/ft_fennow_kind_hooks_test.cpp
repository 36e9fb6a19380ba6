// Fennow's kind unit: the arguments of the accessory's build, draw, part
// switch and free, the draw's guards and assertions, the item hooks over
// heaviness, hold kind and flag, the knockback pairs' two sites, and the
// order of the load's and the effect step's stores.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_fennow_kind_hooks {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Pins down what the hooks hand to their callees, from which call site, and in what order they
// store into the fighter. The fixture builds the tables for one kind and costume and puts an item
// in the fighter's hand; a test plants a hook with its callees, sets answers and registers, runs
// it and compares. Recorded calls pile up until clear_calls, while the store list covers the
// latest run. Registers that a hook reads have to be set again before each run. Flags and answers
// often have high bits set, to catch a port that tests or passes on less than the whole word.
constexpr u32 kOnDeath = 0x8013C318, kUserDataRemove = 0x8013C340, kReload = 0x8013C88C;
constexpr u32 kCacheReset = 0x8013C2F8, kBuild = 0x8013C360, kFree = 0x8013C494, kDraw = 0x8013C4F0;
constexpr u32 kPartSwitch = 0x8013C614, kRoot = 0x8013C664, kOnLoad = 0x8013C67C, kPickup = 0x8013C6EC;
constexpr u32 kInvisible = 0x8013C798, kVisible = 0x8013C7E8, kDrop = 0x8013C838, kKnockbackEnter = 0x8013C8C4;
constexpr u32 kKnockbackExit = 0x8013C908, kEffectStep = 0x8013C94C;

constexpr u32 kGetPublic = 0x80380358, kObjAlloc = 0x8037ABC8, kSetClass = 0x80074148;
constexpr u32 kLoadJoint = 0x80370E44, kClearClass = 0x80074170, kParts75650 = 0x80075650;
constexpr u32 kParts7487C = 0x8007487C, kCo9DC54 = 0x8009DC54, kRemoveAll = 0x80371590, kObjFree = 0x8037AD20;
constexpr u32 kSetupMatrix = 0x80007D68, kMtxCopy = 0x803421D0, kDirty = 0x803732E8, kPassMode = 0x80390EB8;
constexpr u32 kDispAll = 0x803709DC, kShow = 0x80074CA0, kHide = 0x80074D7C, kIsHeavy = 0x8026B2B4;
constexpr u32 kHoldKind = 0x8026B320, kPose = 0x80070FB4, kApply = 0x80070C48, kRemove = 0x80070CC4;
constexpr u32 kPartAnim = 0x800704F0, kEffect = 0x8005FDDC, kAssert = 0x80388220, kPartsReset = 0x80074A4C;

constexpr u32 kKindData = 0x80630000, kTemplate = 0x80631000, kBuffer = 0x80632000, kModel = 0x80633000;
constexpr u32 kCostumeLists = 0x803C0EC0, kKindCostumes = 0x80634000, kNames = 0x803D05B4, kCache = 0x8045A1E0;
constexpr u32 kParts = 0x80640000, kHead = 0x80650000, kAccessory = 0x80660000, kItem = 0x80670000;

// Kind 5 and costume 4 give the table offsets: the name at 4 * 4 = 16, the kind's list at 8 * 5 =
// 40, the costume's entry at 24 * 4 = 96 plus 0x14. With the two numbers unequal, a mix-up of kind
// and costume reads an empty entry.
struct FennowKindHooks : ft_state_test::FighterStateFixture {
  FennowKindHooks() {
    f.register_unit("vantor/ft/kinds/ftFennow/ftfennow");
    f.set_u32(kFighter + 0x4, 5);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kKindData + 0x48, kModel);
    f.set_u32(kModel + 0x4, 0x80635000);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u8(kFighter + 0x619, 4);
    f.set_u32(kNames + 16, 0x80636000);
    f.set_u32(kCostumeLists + 8 * 5, kKindCostumes);
    f.set_u32(kKindCostumes + 24 * 4 + 0x14, 0x80637000);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x50, 0x80655000);
    f.set_u32(kParts + 0x60, kHead);
    f.set_u32(kFighter + 0x1974, kItem);
  }
};

TEST_F(FennowKindHooks, BuildHandsTheAccessoryToThePartsCode) {
  plant(kBuild, {kGetPublic, kObjAlloc, kSetClass, kLoadJoint, kClearClass, kParts75650, kParts7487C, kCo9DC54});
  answer(kGetPublic, 0x80638000);
  answer(kObjAlloc, 0x80639000);
  answer(kLoadJoint, kAccessory);
  // Bits other than 0x20 are set beforehand, so the later 0x61 (0x41 with 0x20 added) proves that
  // the build keeps them.
  f.set_u8(kFighter + 0x2225, 0x41);
  run(kBuild);
  // Planting lists the possible call sites; this checks that all eight are reached once and in
  // this order.
  EXPECT_EQ(order(), (std::vector<u32>{kGetPublic, kObjAlloc, kSetClass, kLoadJoint, kClearClass, kParts75650,
                                       kParts7487C, kCo9DC54}));
  EXPECT_EQ(f.calls_to(kGetPublic).at(0).arg(3), 0x80637000u);
  EXPECT_EQ(f.calls_to(kGetPublic).at(0).arg(4), 0x80636000u);
  EXPECT_EQ(f.calls_to(kObjAlloc).at(0).arg(3), 0x80459080u);
  EXPECT_EQ(f.calls_to(kLoadJoint).at(0).arg(3), 0x80638000u);
  const auto parts = f.calls_to(kParts75650).at(0);
  EXPECT_EQ(parts.arg(3), kGObj);
  EXPECT_EQ(parts.arg(4), kAccessory);
  EXPECT_EQ(parts.arg(5), kFighter + 0x2240);
  const auto lookup = f.calls_to(kParts7487C).at(0);
  EXPECT_EQ(lookup.arg(3), 0x80635004u);
  EXPECT_EQ(lookup.arg(4), kFighter + 0x2248);
  EXPECT_EQ(lookup.arg(5), 4u);
  // The part look-up gets the costume index, here 4, and below it the same address at 0x2240
  // twice, as sixth and seventh argument register.
  EXPECT_EQ(lookup.arg(6), kFighter + 0x2240);
  EXPECT_EQ(lookup.arg(7), kFighter + 0x2240);
  EXPECT_EQ(f.calls_to(kCo9DC54).at(0).arg(3), kFighter);
  EXPECT_EQ(byte(0x2225), 0x61);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 16), 0x80638000u);
  // Store texts are the full address and the value, with the fighter at 0x80610000. The flag comes
  // last, after the pool record and the root are in place.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612244: 80639000", "8061223C: 80660000", "80612225: 61"}));

  // A cached description: no look-up; after the reset, a look-up again.
  f.clear_calls();
  run(kBuild);
  EXPECT_TRUE(f.calls_to(kGetPublic).empty());
  EXPECT_EQ(f.calls_to(kLoadJoint).at(0).arg(3), 0x80638000u);
  plant(kCacheReset, {});
  // Fills one word more than the cache holds, so the untouched sixth word shows that the reset
  // stops after five costumes.
  for (u32 i = 0; i < 6; ++i) f.set_u32(kCache + 4 * i, 0x80808080u);
  run(kCacheReset);
  std::vector<std::string> cleared;
  for (u32 i = 0; i < 5; ++i) cleared.push_back(fmt::format("{:08X}: 00000000", kCache + 4 * i));
  EXPECT_EQ(testing::store_texts(log), cleared);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 20), 0x80808080u);
  f.clear_calls();
  // With the slot zero again the build has to look the description up once more.
  run(kBuild);
  EXPECT_EQ(f.calls_to(kGetPublic).size(), 1u);
}

TEST_F(FennowKindHooks, ACostumeWithoutAnAccessoryOnlyClearsTheRoot) {
  plant(kBuild, {kGetPublic, kObjAlloc, kSetClass, kLoadJoint, kClearClass, kParts75650, kParts7487C, kCo9DC54});
  f.set_u32(kNames + 16, 0);
  // Old values in the root and the record: the root must be cleared, while the record must keep
  // its value, since it does not appear among the stores.
  f.set_u32(kFighter + 0x223C, 0x80808080u);
  f.set_u32(kFighter + 0x2244, 0x80808080u);
  run(kBuild);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"8061223C: 00000000"}));
}

TEST_F(FennowKindHooks, LoadStoresInOrder) {
  plant(kOnLoad, {kBuild}, {kBuild});
  plant(kBuild, {kGetPublic, kObjAlloc, kSetClass, kLoadJoint, kClearClass, kParts75650, kParts7487C, kCo9DC54});
  // Without a name the nested build comes down to a single store, which keeps the list short
  // enough to check in full.
  f.set_u32(kNames + 16, 0);
  // 0x81 with bit 0x40 added gives the C1 expected below, so the neighbouring bits survive.
  f.set_u8(kFighter + 0x2222, 0x81);
  for (u32 o = 0; o < 0x100; o += 4) f.set_u32(kTemplate + o, 0xC0000000u + o);
  run(kOnLoad);
  const auto stores = fighter_stores();
  // The copied block lies outside the fighter and does not count here. Asserting the size first
  // keeps the indexing below in range.
  ASSERT_EQ(stores.size(), 4u);
  EXPECT_EQ(stores[0], "806102D4: 80632000");
  EXPECT_EQ(stores[1], "80612222: C1");
  EXPECT_EQ(stores[2], "806102D0: 80632000");
  EXPECT_EQ(stores[3], "8061223C: 00000000");
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer), 0xC0000000u);
  EXPECT_EQ(rt::read32(f.cpu(), kBuffer + 0xFC), 0xC00000FCu);
}

TEST_F(FennowKindHooks, DrawGuardsAndHandsOnThePass) {
  // The list is the order of the call sites, and site() counts along it: the assertions are 0, 2
  // and 3.
  plant(kDraw, {kAssert, kSetupMatrix, kAssert, kAssert, kMtxCopy, kDirty, kPassMode, kDispAll});
  struct Case {
    const char* name;
    u32 root;
    u8 shown;
    bool draws;
  };
  // Root and flag are tested apart: a zero root with all bits set, and a root with all bits but
  // 0x20 (0xDF). The third case has 0x20 alone, so no other bit is needed to draw.
  const Case cases[] = {
      {"no accessory", 0, 0xFF, false}, {"hidden", kAccessory, 0xDF, false}, {"shown", kAccessory, 0x20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    f.set_u32(kFighter + 0x223C, c.root);
    f.set_u8(kFighter + 0x2225, c.shown);
    // Two low bits are set before the draw; the result 0x03800041 shows that the draw adds
    // 0x03800000 with an or and does not overwrite the word.
    f.set_u32(kAccessory + 0x14, 0x00000041);
    // The top bit shows that the mode reaches the display call as a whole word; the pass of 0x83
    // does the same for its own call.
    answer(kPassMode, 0x80000003u);
    f.cpu().regs.gpr[4] = 0x83;
    f.cpu().regs.gpr[5] = 0x8063B000;
    run(kDraw);
    if (!c.draws) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(rt::read32(f.cpu(), kAccessory + 0x14), 0x41u);
      continue;
    }
    EXPECT_EQ(order(), (std::vector<u32>{kSetupMatrix, kMtxCopy, kDirty, kPassMode, kDispAll}));
    EXPECT_EQ(f.calls_to(kSetupMatrix).at(0).arg(3), kHead);
    EXPECT_EQ(f.calls_to(kMtxCopy).at(0).arg(3), kHead + 0x44);
    EXPECT_EQ(f.calls_to(kMtxCopy).at(0).arg(4), kAccessory + 0x44);
    EXPECT_EQ(rt::read32(f.cpu(), kAccessory + 0x14), 0x03800041u);
    EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kAccessory);
    EXPECT_EQ(f.calls_to(kPassMode).at(0).arg(3), 0x83u);
    const auto disp = f.calls_to(kDispAll).at(0);
    EXPECT_EQ(disp.arg(3), kAccessory);
    EXPECT_EQ(disp.arg(4), 0x8063B000u);
    EXPECT_EQ(disp.arg(5), 0x80000003u);
    EXPECT_EQ(disp.arg(6), 0u);
  }
}

// The assertion's stand-in returns, so each case shows the one assertion its
// joint word fails.
TEST_F(FennowKindHooks, DrawAssertsOnAMissingHeadPart) {
  plant(kDraw, {kAssert, kSetupMatrix, kAssert, kAssert, kMtxCopy, kDirty, kPassMode, kDispAll});
  f.set_u32(kFighter + 0x223C, kAccessory);
  f.set_u8(kFighter + 0x2225, 0x20);
  // Two ways to fail. Zero is a missing joint and trips the first assertion. 0xFFFFFFBC is
  // non-zero and passes it, but adding 0x44 wraps around to 0, so the matrix address is null and
  // the assertion at site 3 fires.
  for (const u32 head : {0u, 0xFFFFFFBCu}) {
    SCOPED_TRACE(head);
    f.clear_calls();
    f.set_u32(kParts + 0x60, head);
    run(kDraw);
    const auto asserts = f.calls_to(kAssert);
    // Exactly one assertion for each value: a joint of 0 gives a matrix address of 0x44, which is
    // not null, so the later check passes.
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x804D3E80u);
    EXPECT_EQ(asserts[0].arg(4), head == 0 ? 1144u : 1171u);
    EXPECT_EQ(asserts[0].arg(5), head == 0 ? 0x804D3E88u : 0x804D3E90u);
    EXPECT_EQ(asserts[0].lr, site(kDraw, head == 0 ? 0 : 3));
  }
}

TEST_F(FennowKindHooks, PartSwitchFollowsTheFlag) {
  plant(kPartSwitch, {kShow, kHide});
  struct Case {
    u32 root, flag;
    u32 callee;
  };
  // A callee of 0 marks the case without an accessory, where the flag is 1 and still nothing may
  // be called. 0x80000000 counts as set, so the whole word is tested.
  const Case cases[] = {{kAccessory, 1, kShow}, {kAccessory, 0x80000000u, kShow}, {kAccessory, 0, kHide}, {0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("root {:08X} flag {:X}", c.root, c.flag));
    f.clear_calls();
    f.set_u32(kFighter + 0x223C, c.root);
    f.cpu().regs.gpr[4] = 0x8F;
    f.cpu().regs.gpr[5] = c.flag;
    // Takes the fighter in r3, not the object; r4 is passed on unchanged and r5 is replaced by the
    // address at 0x2240.
    run(kPartSwitch, kFighter);
    if (c.callee == 0) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    ASSERT_EQ(f.calls().size(), 1u);
    const auto& call = f.calls()[0];
    EXPECT_EQ(call.target, c.callee);
    EXPECT_EQ(call.arg(3), kFighter + 0x2248);
    EXPECT_EQ(call.arg(4), 0x8Fu);
    EXPECT_EQ(call.arg(5), kFighter + 0x2240);
  }
}

TEST_F(FennowKindHooks, FreeAndTheRootAnswer) {
  plant(kFree, {kRemoveAll, kObjFree});
  f.set_u32(kFighter + 0x223C, kAccessory);
  f.set_u32(kFighter + 0x2244, 0x80639000);
  run(kFree);
  EXPECT_EQ(f.calls_to(kRemoveAll).at(0).arg(3), kAccessory);
  // The same pool address as the build allocates from, so the record goes back to where it came
  // from.
  EXPECT_EQ(f.calls_to(kObjFree).at(0).arg(3), 0x80459080u);
  EXPECT_EQ(f.calls_to(kObjFree).at(0).arg(4), 0x80639000u);
  // Both words are cleared, root first; a second free then finds no root.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"8061223C: 00000000", "80612244: 00000000"}));

  plant(kRoot, {});
  run(kRoot);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);  // no accessory: r3 as handed in
  f.set_u32(kFighter + 0x223C, kAccessory);
  run(kRoot);
  EXPECT_EQ(f.cpu().regs.gpr[3], kAccessory);
}

TEST_F(FennowKindHooks, PickupPosesSlotZeroByTheHoldKind) {
  plant(kPickup, {kIsHeavy, kHoldKind, kPose, kPose, kApply});
  struct Case {
    u32 heavy, kind, flag;
    int pose;  // -1: none
    bool applies;
  };
  // Kind 4 poses with 1 and kind 3 with 0; others leave the pose alone. The flag decides about the
  // apply call separately, so kind 5 with a flag still applies. A heavy item, any non-zero answer,
  // ends the hook before the hold kind is even asked for.
  const Case cases[] = {
      {0, 4, 0, 1, false},  {0, 4, 1, 1, true},   {0, 3, 0x80000000u, 0, true},   {0, 5, 1, -1, true},
      {0, 0, 0, -1, false}, {1, 4, 1, -1, false}, {0x80000000u, 3, 1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("heavy {:X} kind {} flag {:X}", c.heavy, c.kind, c.flag));
    f.clear_calls();
    answer(kIsHeavy, c.heavy);
    answer(kHoldKind, c.kind);
    f.cpu().regs.gpr[4] = c.flag;
    run(kPickup);
    EXPECT_EQ(f.calls_to(kIsHeavy).at(0).arg(3), kItem);
    EXPECT_EQ(f.calls_to(kHoldKind).size(), c.heavy == 0 ? 1u : 0u);
    if (c.heavy == 0) {
      EXPECT_EQ(f.calls_to(kHoldKind).at(0).arg(3), kItem);
    }
    const auto poses = f.calls_to(kPose);
    ASSERT_EQ(poses.size(), c.pose < 0 ? 0u : 1u);
    if (c.pose >= 0) {
      EXPECT_EQ(poses[0].arg(3), kGObj);
      EXPECT_EQ(poses[0].arg(4), 0u);
      EXPECT_EQ(poses[0].arg(5), static_cast<u32>(c.pose));
      // The two poses are separate call sites, and the return address tells which branch was
      // taken.
      EXPECT_EQ(poses[0].lr, site(kPickup, c.kind == 4 ? 2 : 3));
    }
    ASSERT_EQ(f.calls_to(kApply).size(), c.applies ? 1u : 0u);
    if (c.applies) {
      EXPECT_EQ(f.calls_to(kApply)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kApply)[0].arg(4), 0u);
    }
  }
}

TEST_F(FennowKindHooks, VisibilityAndDrop) {
  plant(kVisible, {kIsHeavy, kApply});
  plant(kInvisible, {kIsHeavy, kRemove});
  plant(kDrop, {kPose, kRemove});

  // The two hooks differ without an item: the visible one returns at once, the invisible one goes
  // on and asks about a null item.
  f.set_u32(kFighter + 0x1974, 0);
  run(kVisible);
  EXPECT_TRUE(f.calls().empty());
  run(kInvisible);  // no test of the item word
  EXPECT_EQ(f.calls_to(kIsHeavy).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(4), 0u);

  f.set_u32(kFighter + 0x1974, kItem);
  // The low byte is zero, so a port that narrows the answer to a byte would take the item for a
  // light one and make the second call.
  answer(kIsHeavy, 0x100);
  f.clear_calls();
  run(kVisible);
  run(kInvisible);
  EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kIsHeavy}));

  // The pose is reset in both cases; the flag decides about the removal alone.
  for (const u32 flag : {0u, 0x80u}) {
    SCOPED_TRACE(flag);
    f.clear_calls();
    f.cpu().regs.gpr[4] = flag;
    run(kDrop);
    const auto pose = f.calls_to(kPose).at(0);
    EXPECT_EQ(pose.arg(3), kGObj);
    EXPECT_EQ(pose.arg(4), 0u);
    EXPECT_EQ(pose.arg(5), 0xFFFFFFFFu);
    EXPECT_EQ(f.calls_to(kIsHeavy).size(), 0u);
    ASSERT_EQ(f.calls_to(kRemove).size(), flag != 0 ? 1u : 0u);
    if (flag != 0) {
      EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), kGObj);
    }
  }
}

TEST_F(FennowKindHooks, KnockbackPairsCallFromTwoSites) {
  // The two hooks share one shape and differ in the rate, 3.0 going in and 0.0 coming out.
  for (const auto& [fn, rate] : {std::pair{kKnockbackEnter, 3.0}, std::pair{kKnockbackExit, 0.0}}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    f.clear_calls();
    plant(fn, {kPartAnim, kPartAnim});
    run(fn);
    const auto calls = f.calls_to(kPartAnim);
    ASSERT_EQ(calls.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      // The first call is for 1 and the second for 0, so swapping them fails even though the
      // totals match.
      EXPECT_EQ(calls[i].arg(4), 1u - i);
      EXPECT_EQ(calls[i].farg(1), rate);
      EXPECT_EQ(calls[i].lr, site(fn, i));
    }
  }
}

TEST_F(FennowKindHooks, EffectStepSpawnsOnceAndRewritesItsCallbacks) {
  plant(kEffectStep, {kEffect});
  // An unrelated bit is set first; the store of 84 is 0x04 with 0x80 added, the mark that the
  // effect has started.
  f.set_u8(kFighter + 0x2219, 0x04);
  f.set_u32(kFighter + 0x21BC, kEffectStep);
  run(kEffectStep);
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612219: 84", "806121D4: 8005BA40", "806121D8: 8005BAC4",
                                                        "806121BC: 00000000"}));
  const auto spawn = f.calls_to(kEffect).at(0);
  EXPECT_EQ(spawn.arg(3), 1238u);
  EXPECT_EQ(spawn.arg(4), kGObj);
  EXPECT_EQ(spawn.arg(5), 0x80655000u);
  EXPECT_FALSE(spawn.float_args());
  // Cleared so that the second run's store can be told from the first. That run finds 0x80 set and
  // skips the spawn and the flag store, but writes the three callback words again.
  f.set_u32(kFighter + 0x21D4, 0);
  run(kEffectStep);
  EXPECT_EQ(f.calls_to(kEffect).size(), 1u);
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"806121D4: 8005BA40", "806121D8: 8005BAC4", "806121BC: 00000000"}));
}

TEST_F(FennowKindHooks, DeathRemovalAndReload) {
  plant(kOnDeath, {kPartsReset});
  // Fills the argument registers with junk, so the zeros below must come from the hook itself.
  f.cpu().regs.gpr[4] = 0x80808080u;
  f.cpu().regs.gpr[5] = 0x80808080u;
  run(kOnDeath);
  const auto reset = f.calls_to(kPartsReset).at(0);
  EXPECT_EQ(reset.arg(3), kGObj);
  EXPECT_EQ(reset.arg(4), 0u);
  EXPECT_EQ(reset.arg(5), 0u);

  plant(kUserDataRemove, {kFree}, {kFree});
  plant(kFree, {kRemoveAll, kObjFree});
  f.set_u32(kFighter + 0x223C, 0);
  // A record without a root: the free tests the root alone, so this one is not handed back.
  f.set_u32(kFighter + 0x2244, 0x80639000);
  f.clear_calls();
  run(kUserDataRemove);
  EXPECT_TRUE(f.calls_to(kObjFree).empty());
  EXPECT_EQ(word(0x2244), 0x80639000u);  // no accessory: the pool record stays

  plant(kReload, {});
  for (u32 o = 0; o < 0x100; o += 4) f.set_u32(kTemplate + o, 0xD0000000u + o);
  f.set_u32(kFighter + 0x2D4, 0x8063A000);
  // A marker right behind the 0x100-byte block, to catch a copy that runs too far.
  f.set_u32(0x8063A100, 0x5A5A5A5A);
  run(kReload);
  // Steps of 0x3C sample the block at 0, 0x3C, 0x78, 0xB4 and 0xF0.
  for (u32 o = 0; o < 0x100; o += 0x3C) EXPECT_EQ(rt::read32(f.cpu(), 0x8063A000 + o), 0xD0000000u + o);
  EXPECT_EQ(rt::read32(f.cpu(), 0x8063A100), 0x5A5A5A5Au);
  EXPECT_TRUE(fighter_stores().empty());
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::ft_fennow_kind_hooks
