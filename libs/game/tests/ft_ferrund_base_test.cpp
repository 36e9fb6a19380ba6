// Ferrund's base unit and side taunt on the port fixture: the load through
// Bellun's loader with its two items, the death reset, the taunt's entry,
// the pill's release, detach and questions over null holders, states on
// each side of the taunt's two and words with the high bit set, and the
// taunt's animation callback frame by frame (request, failed spawn, pill
// held, release, end of the animation), with its calls' arguments, return
// addresses and stores in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_ferrund_base {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kFileItem = 0x8026B3F8, kModelPart = 0x80074A4C, kLoadFor = 0x800E0920, kBlReload = 0x800E0BE4;
constexpr u32 kTauntEnter = 0x800DEAE8, kRemovePill = 0x802C0DBC, kJointPosition = 0x8000B1CC;
constexpr u32 kVitamin = 0x800E0D1C, kSpawnPill = 0x802C0850, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC;
constexpr u32 kTauntIasa = 0x800DED30, kFriction = 0x80084F3C, kStandColl = 0x80084280;

constexpr u32 kOnDeath = 0x8014949C, kOnLoad = 0x801494E4, kReleaseCallback = 0x80149540;
constexpr u32 kReload = 0x80149724, kRelease = 0x801497CC, kLostHolder = 0x80149844, kDetach = 0x801498A0;
constexpr u32 kCue = 0x801498EC, kEntry = 0x80149910, kAnim = 0x80149954, kIasa = 0x80149A6C;
constexpr u32 kPhys = 0x80149A8C, kColl = 0x80149AAC;

constexpr u32 kKindData = 0x80650000, kItems = 0x80652000, kOtherItems = 0x80653000, kLive = 0x80654000;
constexpr u32 kPartsTable = 0x80656000, kPill = 0x80680000, kNoRecord = 0x80690000, kOther = 0x806A0000;

std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }

struct Ferrund : ft_state_test::FighterStateFixture {
  Ferrund() {
    f.register_unit("vantor/ft/kinds/ftFerrund/ftferrund");
    f.register_unit("vantor/ft/kinds/ftFerrund/ftferrundappeals");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x48, kItems);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kItems + 4 * i, 0x80660000 + i);
      f.set_u32(kOtherItems + 4 * i, 0x80670000 + i);
    }
    f.set_u32(kNoRecord + 0x2C, 0);
    f.set_u32(kOther + 0x2C, kOther + 0x1000);
    f.set_u32(kFighter + 0x5E8, kPartsTable);
    f.set_u32(kPartsTable, 0x806B0000);
    f.set_u32(kPartsTable + 4, 0x806B1000);
  }
  u32 sp() { return f.cpu().regs.gpr[1]; }
  void taunt(u32 state, u32 pill, u32 cue) {
    f.set_u32(kFighter + 0x10, state);
    f.set_u32(kFighter + 0x2240, pill);
    f.set_u32(kFighter + 0x2200, cue);
  }
};

TEST_F(Ferrund, LoadFilesThePillAndTheAttributesItem) {
  plant(kOnLoad, {kLoadFor, kFileItem, kFileItem});
  stand_in(kLoadFor, [](rt::Cpu& c) {
    rt::write32(c, kKindData + 0x48, kOtherItems);
    rt::write32(c, c.regs.gpr[3] + 0x2D4, kLive);
  });
  f.set_u32(kFighter + 0x2D4, 0x80657000);
  f.set_u32(0x80657000 + 0x14, 77);
  f.set_u32(kLive + 0x14, 0x80000091);
  const u32 entry_sp = sp();
  run(kOnLoad);
  const auto copy = f.calls_to(kLoadFor).at(0);
  EXPECT_EQ(copy.arg(3), kFighter);
  EXPECT_EQ(copy.sp, entry_sp - 32);
  const auto files = f.calls_to(kFileItem);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].arg(3), 0x80660001u);
  EXPECT_EQ(files[0].arg(4), 49u);
  EXPECT_EQ(files[0].lr, site(kOnLoad, 1));
  EXPECT_EQ(files[1].arg(3), 0x80660003u);
  EXPECT_EQ(files[1].arg(4), 0x80000091u);
  EXPECT_EQ(files[1].lr, site(kOnLoad, 2));

  plant(kReload, {kBlReload});
  run(kReload);
  EXPECT_EQ(f.calls_to(kBlReload).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kBlReload).at(0).sp, entry_sp - 8);
}

TEST_F(Ferrund, DeathClearsFourWordsAfterGroupZeroAndKeepsThePillVariants) {
  plant(kOnDeath, {kModelPart});
  std::vector<u32> at_call;
  stand_in(kModelPart, [&](rt::Cpu& c) { at_call.push_back(rt::read32(c, kFighter + 0x2240)); });
  for (u32 off = 0x222C; off <= 0x2244; off += 4) f.set_u32(kFighter + off, 0x80000000 | off);
  const u32 entry_sp = sp();
  run(kOnDeath);
  const auto call = f.calls_to(kModelPart).at(0);
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), 0u);
  EXPECT_EQ(call.arg(5), 0u);
  EXPECT_EQ(call.sp, entry_sp - 24);
  EXPECT_EQ(at_call, (std::vector<u32>{0x80002240}));
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{store(kFighter + 0x2234, 0), store(kFighter + 0x2238, 0),
                                                        store(kFighter + 0x223C, 0), store(kFighter + 0x2240, 0)}));
  EXPECT_EQ(word(0x222C), 0x8000222Cu);
  EXPECT_EQ(word(0x2230), 0x80002230u);
  EXPECT_EQ(word(0x2244), 0x80002244u);
  EXPECT_TRUE(f.calls_to(kRemovePill).empty());
}

TEST_F(Ferrund, EntryRequestsThePillAfterTheStateChange) {
  plant(kEntry, {kTauntEnter});
  stand_in(kTauntEnter, [](rt::Cpu& c) {
    rt::write32(c, kFighter + 0x2200, 7);
    rt::write32(c, kFighter + 0x2204, 7);
  });
  const u32 entry_sp = sp();
  run(kEntry);
  const auto call = f.calls_to(kTauntEnter).at(0);
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), 341u);
  EXPECT_EQ(call.arg(5), 342u);
  EXPECT_EQ(call.lr, site(kEntry, 0));
  EXPECT_EQ(call.sp, entry_sp - 24);
  const auto stores = fighter_stores();
  ASSERT_GE(stores.size(), 2u);
  EXPECT_EQ(stores[stores.size() - 2], store(kFighter + 0x2200, 1));
  EXPECT_EQ(stores.back(), store(kFighter + 0x2204, 0));
}

TEST_F(Ferrund, ReleaseRemovesAHeldPillAndAlwaysClearsBothSlots) {
  plant(kRelease, {kRemovePill});
  plant(kReleaseCallback, {kRelease}, {kRelease});
  struct Case {
    const char* what;
    u32 gobj, pill;
    std::vector<std::string> stores;
  } const cases[] = {
      {"a held pill",
       kGObj,
       kPill,
       {store(kFighter + 0x2240, 0), store(kFighter + 0x21DC, 0), store(kFighter + 0x21E4, 0)}},
      {"a pill word with the high bit",
       kGObj,
       0x80000000,
       {store(kFighter + 0x2240, 0), store(kFighter + 0x21DC, 0), store(kFighter + 0x21E4, 0)}},
      {"no pill", kGObj, 0, {store(kFighter + 0x21DC, 0), store(kFighter + 0x21E4, 0)}},
      {"no holder", 0, kPill, {}},
      {"a holder without a record", kNoRecord, kPill, {}},
  };
  for (const u32 entry : {kRelease, kReleaseCallback}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:08X} {}", entry, k.what));
      f.clear_calls();
      f.set_u32(kFighter + 0x2240, k.pill);
      f.set_u32(kFighter + 0x21DC, 0x80149540);
      f.set_u32(kFighter + 0x21E4, 0x80149540);
      run(entry, k.gobj);
      EXPECT_EQ(fighter_stores(), k.stores);
      const auto removed = f.calls_to(kRemovePill);
      ASSERT_EQ(removed.size(), k.stores.size() == 3 ? 1u : 0u);
      if (!removed.empty()) {
        EXPECT_EQ(removed[0].arg(3), k.pill);
        EXPECT_EQ(removed[0].lr, site(kRelease, 0));
      }
    }
  }
}

TEST_F(Ferrund, ReleaseCallbackForwardsTheGObj) {
  plant(kReleaseCallback, {kRelease});
  const u32 entry_sp = sp();
  run(kReleaseCallback, 0x80ABCDE0);
  const auto call = f.calls_to(kRelease).at(0);
  EXPECT_EQ(call.arg(3), 0x80ABCDE0u);
  EXPECT_EQ(call.lr, site(kReleaseCallback, 0));
  EXPECT_EQ(call.sp, entry_sp - 8);
}

TEST_F(Ferrund, ReleaseReadsTheRecordAgainAfterTheRemoval) {
  plant(kRelease, {kRemovePill});
  stand_in(kRemovePill, [](rt::Cpu& c) { rt::write32(c, kGObj + 0x2C, kOther + 0x1000); });
  f.set_u32(kFighter + 0x2240, kPill);
  run(kRelease);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kOther + 0x1000 + 0x21DC), 0u);
  const auto stores = testing::store_texts(log);
  EXPECT_NE(std::find(stores.begin(), stores.end(), store(kOther + 0x1000 + 0x21E4, 0)), stores.end());
  EXPECT_EQ(std::find(stores.begin(), stores.end(), store(kFighter + 0x21E4, 0)), stores.end());
}

TEST_F(Ferrund, DetachForgetsThePillWithoutRemovingIt) {
  struct Case {
    const char* what;
    u32 gobj, pill;
    std::vector<std::string> stores;
  } const cases[] = {
      {"a held pill",
       kGObj,
       kPill,
       {store(kFighter + 0x2240, 0), store(kFighter + 0x21DC, 0), store(kFighter + 0x21E4, 0)}},
      {"no pill", kGObj, 0, {store(kFighter + 0x21DC, 0), store(kFighter + 0x21E4, 0)}},
      {"no holder", 0, kPill, {}},
      {"a holder without a record", kNoRecord, kPill, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kFighter + 0x2240, k.pill);
    const u32 entry_sp = sp();
    run(kDetach, k.gobj);
    EXPECT_EQ(fighter_stores(), k.stores);
    EXPECT_EQ(sp(), entry_sp);
  }
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Ferrund, PillQuestionsAboutItsHolder) {
  struct Case {
    const char* what;
    u32 gobj, state, pill, lost;
  } const cases[] = {
      {"no holder", 0, 341, kPill, 1},
      {"no record", kNoRecord, 341, kPill, 1},
      {"taunting with the pill", kGObj, 341, kPill, 0},
      {"in the second state", kGObj, 342, kPill, 0},
      {"taunting without a pill", kGObj, 342, 0, 1},
      {"before the taunt", kGObj, 340, kPill, 1},
      {"past the taunt", kGObj, 343, kPill, 1},
      {"state 0", kGObj, 0, kPill, 1},
      {"the taunt's state with the high bit", kGObj, 0x80000155, kPill, 1},
      {"a pill word with the high bit", kGObj, 341, 0x80000000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    taunt(k.state, k.pill, 0);
    f.set_u32(kFighter + 0x2204, 0x80000002);
    f.cpu().regs.gpr[3] = 0xDEAD;
    run(kLostHolder, k.gobj);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.lost);
    EXPECT_TRUE(log.empty());
    run(kCue, k.gobj);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.gobj == kGObj ? 0x80000002u : 0u);
  }
  EXPECT_TRUE(f.calls().empty());
}

struct FerrundTaunt : Ferrund {
  FerrundTaunt() {
    plant(kAnim, {kJointPosition, kVitamin, kSpawnPill, kRelease, kFramesLeft, kRemovePill, kWait}, {kRelease});
    plant(kRelease, {kRemovePill});
    set_field(0x2C, -1.0f);
    answer(kVitamin, 0x80000007);
  }
  void frame(u32 frames_left, u32 spawned) {
    f.clear_calls();
    answer(kFramesLeft, frames_left);
    answer(kSpawnPill, spawned);
    entry_sp = sp();
    run(kAnim);
  }
  u32 entry_sp = 0;
};

TEST_F(FerrundTaunt, RequestSpawnsThePillAtTheRootJoint) {
  taunt(341, 0, 1);
  frame(1, kPill);
  EXPECT_EQ(order(), (std::vector<u32>{kJointPosition, kVitamin, kSpawnPill, kFramesLeft}));
  const u32 position = entry_sp - 48 + 0x18;
  const auto joint = f.calls_to(kJointPosition).at(0);
  EXPECT_EQ(joint.arg(3), 0x806B0000u);
  EXPECT_EQ(joint.arg(4), 0u);
  EXPECT_EQ(joint.arg(5), position);
  EXPECT_EQ(joint.lr, site(kAnim, 0));
  EXPECT_EQ(f.calls_to(kVitamin).at(0).arg(3), kGObj);
  const auto spawn = f.calls_to(kSpawnPill).at(0);
  EXPECT_EQ(spawn.arg(3), kGObj);
  EXPECT_EQ(spawn.arg(4), position);
  EXPECT_EQ(spawn.arg(5), 0x80000007u);
  EXPECT_EQ(spawn.arg(6), 49u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(spawn.lr, site(kAnim, 2));
  EXPECT_EQ(f.calls_to(kFramesLeft).at(0).lr, site(kAnim, 4));
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{store(kFighter + 0x2240, kPill), store(kFighter + 0x21E4, kReleaseCallback),
                                      store(kFighter + 0x21DC, kReleaseCallback)}));
}

TEST_F(FerrundTaunt, AFailedSpawnLeavesNoPillAndNoCallbacks) {
  taunt(341, 0, 1);
  frame(1, 0);
  EXPECT_EQ(order(), (std::vector<u32>{kJointPosition, kVitamin, kSpawnPill, kFramesLeft}));
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{store(kFighter + 0x2240, 0)}));
}

TEST_F(FerrundTaunt, AHeldPillOrAnotherCueMakesNoSecondOne) {
  struct Case {
    const char* what;
    u32 pill, cue;
  } const cases[] = {
      {"cue 1 with a pill", kPill, 1},   {"cue 0", 0, 0}, {"cue 3", 0, 3}, {"cue 0x101", 0, 0x101},
      {"cue 0x80000001", 0, 0x80000001},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    taunt(342, k.pill, k.cue);
    frame(1, kPill);
    EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
    EXPECT_TRUE(fighter_stores().empty());
  }
}

TEST_F(FerrundTaunt, CueTwoReleasesWithOrWithoutAPill) {
  for (const u32 pill : {kPill, 0u}) {
    SCOPED_TRACE(pill);
    taunt(341, pill, 2);
    f.set_u32(kFighter + 0x21DC, kReleaseCallback);
    f.set_u32(kFighter + 0x21E4, kReleaseCallback);
    frame(1, kPill);
    std::vector<u32> expected = {kFramesLeft};
    if (pill) expected.insert(expected.begin(), kRemovePill);
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(word(0x2240), 0u);
    EXPECT_EQ(word(0x21DC), 0u);
    EXPECT_EQ(word(0x21E4), 0u);
    if (pill) {
      EXPECT_EQ(f.calls_to(kRemovePill).at(0).lr, site(kRelease, 0));
    }
  }
}

TEST_F(FerrundTaunt, TheEndOfTheAnimationReleasesInlineThenWaits) {
  for (const u32 pill : {kPill, 0u}) {
    SCOPED_TRACE(pill);
    taunt(341, pill, 0);
    f.set_u32(kFighter + 0x21DC, kReleaseCallback);
    f.set_u32(kFighter + 0x21E4, kReleaseCallback);
    frame(0, 0);
    std::vector<u32> expected = {kFramesLeft, kWait};
    if (pill) expected.insert(expected.begin() + 1, kRemovePill);
    EXPECT_EQ(order(), expected);
    if (pill) {
      EXPECT_EQ(f.calls_to(kRemovePill).at(0).arg(3), kPill);
      EXPECT_EQ(f.calls_to(kRemovePill).at(0).lr, site(kAnim, 5));
    }
    std::vector<std::string> stores = {store(kFighter + 0x21DC, 0), store(kFighter + 0x21E4, 0)};
    if (pill) stores.insert(stores.begin(), store(kFighter + 0x2240, 0));
    EXPECT_EQ(fighter_stores(), stores);
    const auto wait = f.calls_to(kWait).at(0);
    EXPECT_EQ(wait.arg(3), kGObj);
    EXPECT_EQ(wait.lr, site(kAnim, 6));
  }
}

TEST_F(FerrundTaunt, SpawnAndEndOnOneFrame) {
  taunt(341, 0, 1);
  frame(0, kPill);
  EXPECT_EQ(order(), (std::vector<u32>{kJointPosition, kVitamin, kSpawnPill, kFramesLeft, kRemovePill, kWait}));
  EXPECT_EQ(f.calls_to(kRemovePill).at(0).arg(3), kPill);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
}

TEST_F(Ferrund, TauntsCommonCallbacks) {
  struct Case {
    u32 addr, callee;
  } const cases[] = {{kIasa, kTauntIasa}, {kPhys, kFriction}, {kColl, kStandColl}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.addr);
    f.clear_calls();
    plant(k.addr, {k.callee});
    const u32 entry_sp = sp();
    run(k.addr);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, k.callee);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].lr, site(k.addr, 0));
    EXPECT_EQ(f.calls()[0].sp, entry_sp - 8);
  }
}

TEST_F(Ferrund, KnockbackHooksSetTwoPartValues) {
  constexpr u32 kPartValue = 0x800704F0;
  for (const auto& [hook, value] : {std::pair{0x80149744u, 3.0}, std::pair{0x80149788u, 0.0}}) {
    SCOPED_TRACE(hook);
    f.clear_calls();
    plant(hook, {kPartValue, kPartValue});
    f.cpu().regs.fpr[1] = {7.5, 7.5};
    const u32 entry_sp = sp();
    run(hook);
    const auto values = f.calls_to(kPartValue);
    ASSERT_EQ(values.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(values[i].arg(3), kGObj);
      EXPECT_EQ(values[i].arg(4), 1 - i);
      EXPECT_EQ(std::bit_cast<u64>(values[i].farg(1)), std::bit_cast<u64>(value));
      EXPECT_EQ(values[i].lr, site(hook, i));
      EXPECT_EQ(values[i].sp, entry_sp - 24);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_ferrund_base
