// Quessa's down special on the port fixture: the weighted draw (running
// totals compared strictly and signed, weights of zero never chosen, the
// draw's range the whole sum), the pull on the script's flag with the rare
// draw, the spawn's arguments (the kind data's byte zero-extended), the
// order of its stores, an empty spawn; the entries' throw of a held pulled
// item, the twin switches, the ends that forget the item, and the clean-up
// that removes it only while it is still in hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "ft_quessa_fixture.h"

namespace korv::game::ft_quessa_down_special_test {
namespace {

using ft_quessa_test::joint;
using ft_quessa_test::kAttrs;
using ft_quessa_test::kChangeMotionState;
using ft_quessa_test::kCleanUp;
using ft_quessa_test::kFighter;
using ft_quessa_test::kGObj;
using ft_quessa_test::QuessaFixture;

// Entry points in the unit under test. kForget is also planted as a callee, since kCleanItem and
// both animation ends call it.
constexpr u32 kPick = 0x8011CE48, kForget = 0x8011CF84, kCleanItem = 0x8011CFA0, kPull = 0x8011D018;
constexpr u32 kEnter = 0x8011D11C, kAirEnter = 0x8011D1C4, kToAir = 0x8011D214, kToGround = 0x8011D280;
constexpr u32 kAnim = 0x8011D2EC, kAirAnim = 0x8011D340, kPhys = 0x8011D394, kAirPhys = 0x8011D3B4;
constexpr u32 kColl = 0x8011D3D4, kAirColl = 0x8011D3FC;

constexpr u32 kRandi = 0x80380580, kJointPoint = 0x8000B1CC, kSpawn = 0x802BD4AC, kPickUp = 0x80094818;
constexpr u32 kEffect = 0x8005FDDC, kKind = 0x8026B300, kRemove = 0x802BD45C, kThrow = 0x800957F4;
constexpr u32 kFirstFrame = 0x8006EBA4, kAirward = 0x8007D5D4, kGroundward = 0x8007D7FC;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFallEnter = 0x800CC730, kGroundPhys = 0x80084F3C;
constexpr u32 kAirPhysStep = 0x80084EEC, kGroundColl = 0x8008403C, kLandingColl = 0x80082C74;
constexpr u32 kItem = 0x806B0000, kOther = 0x806B8000, kKindData = 0x80660000, kKindBlock = 0x80668000;

// Sets up the kind data behind fighter + 0x10C, a left facing that must reach the spawn, and a
// frame of 8.5 that the twin switches must carry over.
struct Down : QuessaFixture {
  Down() : QuessaFixture({"vantor/ft/kinds/ftQuessa/ftquessaspeciallw"}) {
    set_word(0x10C, kKindData);
    f.set_u32(kKindData + 0x8, kKindBlock);
    // At or above 0x80, so a sign extension would turn the spawn's argument into 0xFFFFFF9C.
    f.set_u8(kKindBlock + 0x10, 0x9C);
    set_field(0x2C, -1.0f);
    set_field(0x894, 8.5f);
  }
  std::string store(u32 offset, u32 v) { return fmt::format("{:08X}: {:08X}", kFighter + offset, v); }
  // Writes the count at 0x10 and the pairs of weight and kind from 0x18 on, 8 bytes each. The word
  // at 0x14 is skipped, because it holds the range of the rare draw and each test sets it where
  // needed.
  void table(const std::vector<std::pair<u32, u32>>& entries) {
    attr_u32(0x10, u32(entries.size()));
    for (u32 i = 0; i < entries.size(); ++i) {
      attr_u32(0x18 + 8 * i, entries[i].first);
      attr_u32(0x1C + 8 * i, entries[i].second);
    }
  }
  // Answers every question about an item's kind with the same value, whichever item is asked
  // about.
  void kinds(u32 held_kind) {
    stand_in(kKind, [held_kind](rt::Cpu& c) { c.regs.gpr[3] = held_kind; });
  }
};

// The weights are added up first to give the random routine its range, then added again entry by
// entry until the total is above the draw.
TEST(QuessaItemPull, DrawTakesTheFirstEntryWhoseRunningTotalExceedsIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, u32>> entries;
    u32 draw, sum, kind;
  };
  // For weights 5, 0 and 7 the totals are 5, 5 and 12: draw 4 stops at the first, while 5 is not
  // below 5 and goes on to the third. Draw 0xFFFFFFFF counts as -1 and stops at once. In the
  // wrapping case the sum 0x7FFFFFFF + 0x7FFFFFFF + 4 comes to 2, yet the first total is already
  // above the draw of 1.
  const Case cases[] = {
      {"first", {{5, 101}, {0, 102}, {7, 103}}, 0, 12, 101},
      {"last of the first", {{5, 101}, {0, 102}, {7, 103}}, 4, 12, 101},
      {"equal to a total goes on, past a zero weight", {{5, 101}, {0, 102}, {7, 103}}, 5, 12, 103},
      {"end of the table", {{5, 101}, {0, 102}, {7, 103}}, 11, 12, 103},
      {"a leading zero weight", {{0, 111}, {3, 112}}, 0, 3, 112},
      {"one entry", {{1, 0x80000063}}, 0, 1, 0x80000063},
      {"signed comparison", {{5, 101}, {7, 103}}, 0xFFFFFFFF, 12, 101},
      {"sum wraps", {{0x7FFFFFFF, 121}, {0x7FFFFFFF, 122}, {4, 123}}, 1, 2, 121},
      {"many entries", {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, 4, 6, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Down t;
    t.plant(kPick, {kRandi});
    t.table(k.entries);
    t.answer(kRandi, k.draw);
    t.run(kPick);
    EXPECT_EQ(t.f.calls_to(kRandi).at(0).arg(3), k.sum);
    EXPECT_EQ(t.r3(), k.kind);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

// The field ends up as 0 either way; the store log shows that an empty field is not written again.
TEST(QuessaItemPull, ForgetStoresOnlyWhenThereIsAnItem) {
  for (const u32 item : {0u, kItem}) {
    Down t;
    t.set_word(0x2248, item);
    t.run(kForget);
    EXPECT_EQ(t.fighter_stores(), item ? std::vector<std::string>{t.store(0x2248, 0)} : std::vector<std::string>{});
    EXPECT_EQ(t.word(0x2248), 0u);
  }
}

// Three checks run in order: a pulled item is recorded, it is the one in hand, and its kind is
// still 99. The first two fail without a call to kKind, and an item that was thrown or swapped is
// left alone.
TEST(QuessaItemPull, CleanUpRemovesThePulledItemOnlyWhileHeld) {
  struct Case {
    const char* what;
    u32 pulled, held, kind;
    bool kind_asked, removed;
  };
  const Case cases[] = {
      {"no pulled item", 0, kItem, 99, false, false},
      {"no longer held", kItem, kOther, 99, false, false},
      {"held, another kind", kItem, kItem, 98, true, false},
      {"held, the pulled kind", kItem, kItem, 99, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Down t;
    // kForget is stood in here, so the order shows that it runs after the removal.
    t.plant(kCleanItem, {kKind, kRemove, kForget});
    t.kinds(k.kind);
    t.set_word(0x2248, k.pulled);
    t.set_word(0x1974, k.held);
    t.run(kCleanItem);
    std::vector<u32> calls;
    if (k.kind_asked) calls.push_back(kKind);
    if (k.removed) {
      calls.push_back(kRemove);
      calls.push_back(kForget);
    }
    EXPECT_EQ(t.order(), calls);
    if (k.kind_asked) {
      EXPECT_EQ(t.f.calls_to(kKind)[0].arg(3), kItem);
    }
    if (k.removed) {
      EXPECT_EQ(t.f.calls_to(kRemove)[0].arg(3), kItem);
      EXPECT_EQ(t.f.calls_to(kForget)[0].arg(3), kGObj);
    }
  }
}

TEST(QuessaItemPull, PullWaitsForTheScriptFlag) {
  Down t;
  t.plant(kPull, {kJointPoint, kRandi, kPick, kSpawn, kPickUp, kEffect});
  // Every bit except the flag is set, so a test of the whole byte would start the pull too early.
  t.set_byte(0x2210, 0x7F);
  t.run(kPull);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_TRUE(t.fighter_stores().empty());
}

// One full run of the pull for each outcome: the position, the rare draw, the choice of kind, the
// spawn, and then the pick-up and effect if an item was made.
TEST(QuessaItemPull, PullSpawnsTheRegularOrTheDrawnKindAndHoldsIt) {
  struct Case {
    const char* what;
    u32 rare_draw, item;
  };
  // Only a draw of exactly 0 is rare; any other word, even one that is negative when signed, gives
  // the regular kind 99.
  const Case cases[] = {
      {"regular", 1, kItem},
      {"regular, any nonzero draw", 0x80000000, kItem},
      {"drawn", 0, kItem},
      {"no item made", 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Down t;
    t.plant(kPull, {kJointPoint, kRandi, kPick, kSpawn, kPickUp, kEffect});
    t.attr_u32(0x14, 0x1234);
    t.answer(kRandi, k.rare_draw);
    t.answer(kPick, 0x8000006E);
    t.answer(kSpawn, k.item);
    t.set_byte(0x2210, 0xFF);
    // Something is already in hand, so the new value must replace it even when the spawn returns
    // 0.
    t.set_word(0x1974, kOther);
    t.set_word(0x21DC, 0x5A5A5A5A);
    t.set_word(0x21E4, 0x5A5A5A5A);
    // In the 32-bit PowerPC calling convention this condition bit tells a variadic callee that
    // floating-point arguments were passed in registers. Setting it beforehand means the
    // float_args check on the effect call passes only if the code clears it.
    t.f.cpu().regs.cr |= 0x02000000;
    // The routine opens an 80-byte stack frame; the position buffer is 0x34 bytes into it and is
    // shared by the joint routine and the spawn.
    const u32 b = t.f.cpu().regs.gpr[1] - 80;
    t.run(kPull);
    const auto point = t.f.calls_to(kJointPoint).at(0);
    EXPECT_EQ(point.arg(3), joint(109));
    EXPECT_EQ(point.arg(4), 0u);
    EXPECT_EQ(point.arg(5), b + 0x34);
    EXPECT_EQ(t.f.calls_to(kRandi).at(0).arg(3), 0x1234u);
    const auto pick = t.f.calls_to(kPick);
    ASSERT_EQ(pick.size(), k.rare_draw == 0 ? 1u : 0u);
    if (!pick.empty()) {
      EXPECT_EQ(pick[0].arg(3), kGObj);
    }
    const auto spawn = t.f.calls_to(kSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), b + 0x34);
    EXPECT_EQ(spawn.arg(5), 0x9Cu);
    EXPECT_EQ(spawn.arg(6), k.rare_draw == 0 ? 0x8000006Eu : 99u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    // The flag is cleared first, 0xFF becoming 0x7F, and then the result goes into the hand and
    // into the pulled-item field. This happens before the result is tested, so a failed spawn
    // leaves both at 0.
    std::vector<std::string> stores = {fmt::format("{:08X}: 7F", kFighter + 0x2210), t.store(0x1974, k.item),
                                       t.store(0x2248, k.item)};
    // The clean-up callbacks, the pick-up and the effect depend on the spawn. Without an item the
    // two slots keep their filler values.
    if (k.item) {
      stores.push_back(t.store(0x21E4, kCleanUp));
      stores.push_back(t.store(0x21DC, kCleanUp));
      const auto pick_up = t.f.calls_to(kPickUp).at(0);
      EXPECT_EQ(pick_up.arg(3), kGObj);
      EXPECT_EQ(pick_up.arg(4), 0u);
      const auto effect = t.f.calls_to(kEffect).at(0);
      EXPECT_EQ(effect.arg(3), 1234u);
      EXPECT_EQ(effect.arg(4), kGObj);
      EXPECT_EQ(effect.arg(5), kFighter + 0xB0);
      EXPECT_FALSE(effect.float_args());
      // The item must be picked up before the effect starts, and these are the last two calls of
      // the pull.
      EXPECT_EQ(t.targets_since(t.f.calls().size() - 2), (std::vector<u32>{kPickUp, kEffect}));
    } else {
      EXPECT_TRUE(t.f.calls_to(kPickUp).empty());
      EXPECT_TRUE(t.f.calls_to(kEffect).empty());
    }
    EXPECT_EQ(t.fighter_stores(), stores);
  }
}

TEST(QuessaItemPull, PullWithThePortedDrawUsesTheAttributeTable) {
  // The pull and the draw together, no stand-in between them.
  Down t;
  // The last list names kPick as the routine to run for real.
  t.plant(kPull, {kJointPoint, kRandi, kPick, kSpawn, kPickUp, kEffect}, {kPick});
  t.plant_sites(kPick, {kRandi});
  t.table({{3, 0x70}, {0x80000000, 0x71}, {0x80000005, 0x72}});
  // The same number as the wrapped sum of the weights, so both draws are asked for 8 although the
  // two ranges come from different places.
  t.attr_u32(0x14, 8);
  t.answers(kRandi, {0, 3});  // the rare draw, then a draw of 3 within a sum of 8
  t.answer(kSpawn, kItem);
  t.set_byte(0x2210, 0x80);
  t.run(kPull);
  const auto draws = t.f.calls_to(kRandi);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].arg(3), 8u);
  EXPECT_EQ(draws[1].arg(3), 8u);  // 3 + 0x80000000 + 0x80000005 wraps to 8
  // Running totals 3, 0x80000003 (negative) and 8: the first above 3 is the third.
  EXPECT_EQ(t.f.calls_to(kSpawn).at(0).arg(6), 0x72u);
}

// The ground entry has three outcomes: an empty hand starts the pull, a held item of kind 99 is
// thrown, and any other held item makes it do nothing.
TEST(QuessaItemPull, GroundEntryThrowsAHeldPulledItemOrStartsThePull) {
  struct Case {
    const char* what;
    u32 held, kind;
    bool thrown, started;
  };
  const Case cases[] = {
      {"empty hand", 0, 99, false, true},
      {"a pulled item in hand", kItem, 99, true, false},
      {"another item in hand", kItem, 0x163, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Down t;
    t.plant(kEnter, {kKind, kThrow, kChangeMotionState, kFirstFrame});
    t.kinds(k.kind);
    t.set_word(0x1974, k.held);
    // Filled with ones to show that starting the pull clears the whole word. Otherwise a flag left
    // from an earlier use would make the callback pull on its first frame.
    t.set_word(0x2210, 0xFFFFFFFF);
    t.run(kEnter);
    if (k.held) {
      EXPECT_EQ(t.f.calls_to(kKind).at(0).arg(3), kItem);
    }
    const auto thr = t.f.calls_to(kThrow);
    ASSERT_EQ(thr.size(), k.thrown ? 1u : 0u);
    if (k.thrown) {
      EXPECT_EQ(thr[0].arg(3), kGObj);
      EXPECT_EQ(thr[0].arg(4), 108u);
    }
    if (k.started) {
      const auto change = t.state_changes().at(0);
      EXPECT_EQ(change.gobj, kGObj);
      EXPECT_EQ(change.state, 352u);
      EXPECT_EQ(change.flags, 0u);
      EXPECT_EQ(change.frame, 0.0);
      EXPECT_EQ(change.rate, 1.0);
      EXPECT_EQ(change.blend, 0.0);
      EXPECT_EQ(change.partner, 0u);
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
      // The word holding the flag is cleared before the pull is installed as the callback.
      EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{t.store(0x2210, 0), t.store(0x21BC, kPull)}));
    } else {
      EXPECT_TRUE(t.state_changes().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

// Unlike the ground entry, this one never starts a pull: with an empty hand it does not even ask
// for a kind, and no case stores anything on the fighter.
TEST(QuessaItemPull, AirEntryOnlyThrowsAHeldPulledItem) {
  for (const u32 held : {0u, kItem}) {
    for (const u32 kind : {99u, 98u}) {
      Down t;
      t.plant(kAirEnter, {kKind, kThrow});
      t.kinds(kind);
      t.set_word(0x1974, held);
      t.run(kAirEnter);
      const auto thr = t.f.calls_to(kThrow);
      ASSERT_EQ(thr.size(), held && kind == 99 ? 1u : 0u);
      if (!thr.empty()) {
        EXPECT_EQ(thr[0].arg(3), kGObj);
        EXPECT_EQ(thr[0].arg(4), 112u);
      }
      EXPECT_EQ(t.f.calls_to(kKind).size(), held ? 1u : 0u);
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

// A switch changes state with the current frame, 8.5, and installs the pull again. That one store
// is all it writes, so a flag the script has already set stays set for the callback.
TEST(QuessaItemPull, TwinSwitchesKeepTheFrameAndReArmThePull) {
  for (const bool to_air : {true, false}) {
    Down t;
    const u32 fn = to_air ? kToAir : kToGround;
    t.plant(fn, {to_air ? kAirward : kGroundward, kChangeMotionState});
    t.run(fn);
    EXPECT_EQ(t.f.calls().at(0).arg(3), kFighter);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, to_air ? 353u : 352u);
    EXPECT_EQ(change.flags, 0x0C4C5080u);
    EXPECT_EQ(change.frame, 8.5);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(t.fighter_stores(), std::vector<std::string>{t.store(0x21BC, kPull)});
  }
}

// While frames remain only kFramesLeft is called. At the end the next state is entered first and
// the pulled item is forgotten after it, so the item can still be found during the state change.
TEST(QuessaItemPull, EndsForgetTheItemAfterTheNextState) {
  for (const bool air : {false, true}) {
    for (const u32 left : {0u, 1u}) {
      Down t;
      const u32 fn = air ? kAirAnim : kAnim;
      t.plant(fn, {kFramesLeft, air ? kFallEnter : kIdle, kForget});
      t.answer(kFramesLeft, left);
      t.run(fn);
      std::vector<u32> calls = {kFramesLeft};
      if (!left) {
        calls.push_back(air ? kFallEnter : kIdle);
        calls.push_back(kForget);
      }
      EXPECT_EQ(t.order(), calls);
      for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

// These four only forward to a shared helper with the fighter's object. The collision pair also
// passes the routine to run on a change of footing: kToAir from the ground and kToGround from the
// air.
TEST(QuessaItemPull, PhysicsAndCollisionForwardWithTheirSwitches) {
  Down t;
  t.plant(kPhys, {kGroundPhys});
  t.plant(kAirPhys, {kAirPhysStep});
  t.plant(kColl, {kGroundColl});
  t.plant(kAirColl, {kLandingColl});
  for (const u32 fn : {kPhys, kAirPhys, kColl, kAirColl}) t.run(fn);
  EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys, kAirPhysStep, kGroundColl, kLandingColl}));
  for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(t.f.calls_to(kGroundColl)[0].arg(4), kToAir);
  EXPECT_EQ(t.f.calls_to(kLandingColl)[0].arg(4), kToGround);
}

}  // namespace
}  // namespace korv::game::ft_quessa_down_special_test
