// The scope's start states on the port fixture: the variant test, the ground
// and air entries (empty variant when the item is spent, stores in order),
// the interrupt hook that spends the charge's shots, and the charge and
// hand-over step over its decisions, with the common data found through r13
// and the charge step read from small data.
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "ft_item_shooting_fixture.h"
#include "game/guest_data.h"
#include "state_change_stand_ins.h"

namespace korv::game::shooting_test::scope_start {
namespace {

constexpr u32 kGroundEntry = 0x800D76B8, kAirEntry = 0x800D7770;
constexpr u32 kChargeStepConstant = 0x804D9024;  // r2 - 0x69BC
// Arbitrary targets for the two pointer calls. They show that the charge step calls whatever it
// was handed in r4 and r5 rather than fixed entries.
constexpr u32 kRapid = 0x80700000, kCharged = 0x80700100;

// The comparison is signed: 166 and 0x7FFFFFFF add 8, but 0x80000000 is negative and leaves the id
// alone. The id itself is not checked, so 0xFFFFFFF8 plus 8 simply wraps to 0.
TEST(ScopeStart, VariantAddsEightFromTheFirstEmptyState) {
  const struct {
    u32 current, id, result;
  } cases[] = {
      {165, 159, 159}, {166, 159, 167}, {173, 160, 168}, {0x7FFFFFFF, 1, 9}, {0x80000000, 161, 161}, {0, 0xFFFFFFF8, 0xFFFFFFF8},
      {166, 0xFFFFFFF8, 0},
  };
  for (const auto& k : cases) {
    ShootingFixture t;
    t.set_word(0x10, k.current);
    t.f.cpu().regs.gpr[4] = k.id;
    t.run(kVariant, kFighter);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result) << k.current << " " << k.id;
    EXPECT_TRUE(t.log.empty());
    EXPECT_TRUE(t.f.calls().empty());
  }
}

// A spent item turns 158 into 166 on the ground and 162 into 170 in the air. The answer 0x100 has
// a zero low byte, so it catches a test that looks at less than the whole word.
TEST(ScopeStart, EntriesPickTheEmptyVariantForASpentItemAndStoreInOrder) {
  constexpr u32 kOwner = 0x80601110;  // Fighter+0x0, not the GObj handed in
  for (const bool air : {false, true}) {
    for (const u32 spent : {0u, 1u, 0x100u}) {
      SCOPED_TRACE(fmt::format("air {} spent {:#x}", air, spent));
      ShootingFixture t;
      const u32 fn = air ? kAirEntry : kGroundEntry;
      const std::vector<u32> sites = entry_calls(air, kItemDrop);
      t.plant(fn, sites);
      t.answer(kSpent, spent);
      t.set_word(0x0, kOwner);
      // Charge and latch start nonzero, as if left from an earlier use, and the entry has to clear
      // both or the new charge would begin at 9.5 and already released.
      t.set_word(0x2340, bits(9.5f));
      t.set_word(0x2344, 1);
      t.scribble();
      t.run(fn);
      EXPECT_EQ(t.order(), sites);
      EXPECT_EQ(t.calls_of(kSpent)[0].arg(3), kItem);
      const auto change = t.state_changes();
      ASSERT_EQ(change.size(), 1u);
      expect_change(change[0], (air ? 162u : 158u) + (spent ? 8u : 0u), 0, 0.0, 1.0);
      EXPECT_EQ(change[0].lr, t.site(fn, 1));
      EXPECT_EQ(t.calls_of(kAnimReset)[0].arg(3), kGObj);
      if (air) {
        EXPECT_EQ(t.calls_of(kClampDrift)[0].arg(3), kFighter);
      }
      const auto drop = t.calls_of(kItemDrop);
      EXPECT_EQ(drop[0].arg(3), kOwner);
      EXPECT_EQ(drop[0].arg(4), 1u);
      // The air entry makes one extra call, the drift clamp, which moves the item-drop call from
      // index 3 to index 4.
      EXPECT_EQ(drop[0].lr, t.site(fn, air ? 4 : 3));
      EXPECT_EQ(drop[0].sp, kStackTop - 24);
      EXPECT_EQ(t.fighter_stores(),
                (std::vector<std::string>{"80612340: 00000000", "80612344: 00000000", "806121DC: 800D7938"}));
    }
  }
}

// The state change clears the callback words: the entries name the
// interrupt hook after it.
TEST(ScopeStart, InterruptHookOutlastsTheStateChange) {
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air);
    ShootingFixture t;
    const u32 fn = air ? kAirEntry : kGroundEntry;
    const std::vector<u32> sites = entry_calls(air, kItemDrop);
    t.plant(fn, sites);
    t.stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.set_word(0x21DC, 0x80808080);
    t.run(fn);
    EXPECT_EQ(t.word(0x10), air ? 162u : 158u);
    EXPECT_EQ(t.word(0x21DC), 0x800D7938u);
  }
}

// The whole number is the charge cut toward zero, as the PowerPC conversion does: 12.75 gives 12
// and -3.5 gives -3, which is 0xFFFFFFFD. NaN gives 0x80000000, and 3.0e9 is held at the largest
// signed value, 0x7FFFFFFF.
struct HookCase {
  const char* what;
  u32 held;
  f32 charge;
  u32 whole;  // r4 handed to the level look-up
  u32 level;  // its answer
};

// Only the answer 0xFFFFFFFF skips the spending; level 0 still spends. The pickup call follows in
// both cases, and only a missing item stops the hook before its first call.
TEST(ScopeStart, InterruptHookSpendsTheShotsTheChargeWouldHaveFired) {
  const HookCase cases[] = {
      {"no item", 0, 12.75f, 0, 0},
      {"level 1", kItem, 12.75f, 12, 1},
      {"no shots", kItem, 40.5f, 40, 0xFFFFFFFF},
      {"level 0 spends", kItem, 0.0f, 0, 0},
      {"negative charge", kItem, -3.5f, 0xFFFFFFFD, 0xFFFFFFFF},
      {"NaN charge", kItem, kNaN, 0x80000000, 2},
      {"huge charge", kItem, 3.0e9f, 0x7FFFFFFF, 9},
  };
  for (const HookCase& k : cases) {
    SCOPED_TRACE(k.what);
    ShootingFixture t;
    t.plant(kStartHook, {kShotLevel, kSpendLevel, kItemPickup});
    t.answer(kShotLevel, k.level);
    t.set_word(0x1974, k.held);
    t.set_field(0x2340, k.charge);
    t.run(kStartHook);
    if (k.held == 0) {
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    const auto level = t.calls_of(kShotLevel);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].arg(3), kItem);
    EXPECT_EQ(level[0].arg(4), k.whole);
    EXPECT_EQ(level[0].sp, kStackTop - 32);
    const auto spend = t.calls_of(kSpendLevel);
    if (k.level == 0xFFFFFFFF) {
      EXPECT_TRUE(spend.empty());
    } else {
      ASSERT_EQ(spend.size(), 1u);
      EXPECT_EQ(spend[0].arg(3), kItem);
      EXPECT_EQ(spend[0].arg(4), k.level);
      EXPECT_EQ(spend[0].lr, t.site(kStartHook, 1));
    }
    const auto pickup = t.calls_of(kItemPickup);
    ASSERT_EQ(pickup.size(), 1u);
    EXPECT_EQ(pickup[0].arg(3), kGObj);
    EXPECT_EQ(pickup[0].arg(4), 1u);
    EXPECT_EQ(pickup[0].lr, t.site(kStartHook, 2));
  }
}

// The charge step with stand-in entries: r4 the rapid-fire entry, r5 the
// charged-shot entry.
struct StepCase {
  const char* what;
  u32 held_item;
  u32 latch;
  u32 buttons;
  f32 charge, step, full;
  std::initializer_list<u32> frames_left;  // answers of the frame tests in turn
  u32 level;                               // answer of the level look-up
  u32 accepted;                            // answer of the charge test
  // expected
  f32 charge_after;
  u32 latch_after;
  u32 level_arg;                          // r4 of the level look-up
  std::vector<u32> entries;               // the entries called, in order
  // Indexes into the calls planted in run_step: 2 is the hand-over at full charge, 5 the charged
  // shot after release and 6 the rapid fire after release.
  std::vector<u32> entry_sites;           // their return sites
  u32 frame_tests;
  u32 charge_test_arg;  // r4 of the charge test, when it runs
};

// The step reads only bit 0x100 of the buttons. The second mask sets every other bit, so it must
// count as released.
constexpr u32 kHeld = 0x00000100, kOthers = 0xFFFFFEFF;

// Plants one case, runs the step once and checks the fields, the look-up, the frame tests, the
// hand-overs and the charge test in turn. Without an item nothing may be called or stored, so the
// remaining checks are skipped.
void run_step(const StepCase& k) {
  SCOPED_TRACE(k.what);
  ShootingFixture t;
  // level look-up, frame test (full), pointer call, frame test, charge test,
  // pointer calls (charged, rapid)
  t.plant(kChargeStep, {kShotLevel, kFramesLeft, kPointerCall, kFramesLeft, kChargeShot, kPointerCall, kPointerCall});
  t.answers(kFramesLeft, k.frames_left);
  t.answer(kShotLevel, k.level);
  t.answer(kChargeShot, k.accepted);
  t.stand_in(kRapid);
  t.stand_in(kCharged);
  t.set_word(0x1974, k.held_item);
  t.set_word(0x2344, k.latch);
  t.set_word(0x65C, k.buttons);
  t.set_field(0x2340, k.charge);
  t.f.set_f32(kChargeStepConstant, k.step);
  t.common(0x5B8, k.full);
  t.f.cpu().regs.gpr[4] = kRapid;
  t.f.cpu().regs.gpr[5] = kCharged;
  t.run(kChargeStep);
  if (k.held_item == 0) {
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.fighter_stores().empty());
    return;
  }
  // Compared as bits because one case keeps a NaN charge, and NaN never equals itself as a float.
  EXPECT_EQ(bits(t.field(0x2340)), bits(k.charge_after));
  EXPECT_EQ(t.word(0x2344), k.latch_after);
  const auto level = t.calls_of(kShotLevel);
  // With an item the level is looked up on every run, even when nothing is handed over, and from
  // the charge after growth: 29.75 plus 0.25 asks for 30, not 29.
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0].arg(3), k.held_item);
  EXPECT_EQ(level[0].arg(4), k.level_arg);
  EXPECT_EQ(level[0].sp, kStackTop - 56);
  EXPECT_EQ(t.calls_of(kFramesLeft).size(), k.frame_tests);
  for (const auto& c : t.calls_of(kFramesLeft)) EXPECT_EQ(c.arg(3), kGObj);
  std::vector<u32> entries, sites;
  for (const auto& c : t.f.calls()) {
    if (c.target != kRapid && c.target != kCharged) continue;
    entries.push_back(c.target);
    sites.push_back(c.lr);
    EXPECT_EQ(c.arg(3), kGObj);
    if (c.target == kCharged) {
      // Both routes to the charged entry pass on the looked-up level unchanged, including
      // 0xFFFFFFFF when the full charge is handed over.
      EXPECT_EQ(c.arg(4), k.level);
    }
  }
  EXPECT_EQ(entries, k.entries);
  std::vector<u32> expected_sites;
  for (const u32 n : k.entry_sites) expected_sites.push_back(t.site(kChargeStep, n));
  EXPECT_EQ(sites, expected_sites);
  const auto test = t.calls_of(kChargeShot);
  // Sites 5 and 6 lie behind the charge test at index 4, so reaching either means that the test
  // ran exactly once. The full-charge hand-over at site 2 skips it.
  const bool released_path = std::any_of(k.entry_sites.begin(), k.entry_sites.end(), [](u32 n) { return n >= 5; });
  ASSERT_EQ(test.size(), released_path ? 1u : 0u);
  if (released_path) {
    EXPECT_EQ(test[0].arg(3), k.held_item);
    EXPECT_EQ(test[0].arg(4), k.charge_test_arg);
    EXPECT_EQ(test[0].lr, t.site(kChargeStep, 4));
  }
}

// The charge grows only while the button is held and the latch is down; releasing sets the latch,
// and holding again does not clear it. A full charge and a set latch are two separate tests, each
// waiting for its own frame test to answer 0, so one run can make two hand-overs. Charge 40.0 with
// the latch set calls kCharged at site 2, then kCharged at site 5, or kRapid at site 6 when the
// charge test refuses.
TEST(ScopeStart, ChargeStepGrowsWhileHeldAndHandsOverAfterTheAnimation) {
  // Rounded to single precision like the stored charge, since the result is compared bit for bit.
  const f32 grown = 2.5f + 0.3f;
  const StepCase cases[] = {
      {"no item", 0, 0, kHeld, 2.5f, 0.3f, 30.0f, {}, 0, 0, 2.5f, 0, 0, {}, {}, 0, 0},
      {"held, charging", kItem, 0, kHeld, 2.5f, 0.3f, 30.0f, {}, 0, 0, grown, 0, 2, {}, {}, 0, 0},
      {"held among other buttons", kItem, 0, 0xFFFFFFFF, 2.5f, 0.3f, 30.0f, {}, 0, 0, grown, 0, 2, {}, {}, 0, 0},
      {"released now, animation runs", kItem, 0, kOthers, 5.5f, 0.3f, 30.0f, {1}, 0, 0, 5.5f, 1, 5, {}, {}, 1, 0},
      {"latched, held again: no growth", kItem, 1, kHeld, 5.5f, 0.3f, 30.0f, {1}, 0, 0, 5.5f, 1, 5, {}, {}, 1, 0},
      {"released, short press: rapid fire", kItem, 1, 0, 5.5f, 0.3f, 30.0f, {0}, 0, 0, 5.5f, 1, 5, {kRapid}, {6}, 1,
       5},
      {"released, long press: charged shot", kItem, 1, 0, 17.25f, 0.3f, 30.0f, {0}, 2, 1, 17.25f, 1, 17, {kCharged},
       {5}, 1, 17},
      {"full while held: charged shot", kItem, 0, kHeld, 29.75f, 0.25f, 30.0f, {0}, 3, 1, 30.0f, 0, 30, {kCharged},
       {2}, 1, 0},
      {"full while held, animation runs", kItem, 0, kHeld, 29.75f, 0.25f, 30.0f, {1}, 3, 1, 30.0f, 0, 30, {}, {}, 1,
       0},
      {"full and released: both hand-overs", kItem, 1, 0, 40.0f, 0.25f, 30.0f, {0, 0}, 4, 1, 40.0f, 1, 40,
       {kCharged, kCharged}, {2, 5}, 2, 40},
      {"full, released, no shots", kItem, 1, 0, 40.0f, 0.25f, 30.0f, {0, 0}, 0xFFFFFFFF, 0, 40.0f, 1, 40,
       {kCharged, kRapid}, {2, 6}, 2, 40},
      {"NaN charge never full", kItem, 1, 0, kNaN, 0.25f, 30.0f, {0}, 0, 0, kNaN, 1, 0x80000000, {kRapid}, {6}, 1,
       0x80000000},
      {"NaN threshold never full", kItem, 0, kHeld, 40.0f, 0.25f, kNaN, {}, 0, 0, 40.25f, 0, 40, {}, {}, 0, 0},
      {"negative charge", kItem, 1, 0, -2.75f, 0.25f, 30.0f, {0}, 0, 0, -2.75f, 1, 0xFFFFFFFE, {kRapid}, {6}, 1,
       0xFFFFFFFE},
  };
  for (const StepCase& k : cases) run_step(k);
}

TEST(ScopeStart, ChargeStepReadsTheNewStateAfterTheFullChargeHandOver) {
  // The charged-shot entry stores its level where the charge was and the
  // item changes: the released path's test then sees both.
  ShootingFixture t;
  t.plant(kChargeStep, {kShotLevel, kFramesLeft, kPointerCall, kFramesLeft, kChargeShot, kPointerCall, kPointerCall});
  t.answer(kShotLevel, 4);
  t.answer(kFramesLeft, 0);
  t.answer(kChargeShot, 0);
  constexpr u32 kOtherItem = 0x806A0000;
  t.stand_in(kCharged, [](rt::Cpu& c) {
    rt::write32(c, kFighter + 0x2340, 0x41200000);  // 10.0f
    rt::write32(c, kFighter + 0x1974, kOtherItem);
  });
  t.stand_in(kRapid);
  // With the latch already set, the released path runs in the same call, right after the
  // full-charge hand-over. The charge of 31.0 equals the threshold, which already counts as full.
  t.set_word(0x2344, 1);
  t.set_field(0x2340, 31.0f);
  t.common(0x5B8, 31.0f);
  t.f.cpu().regs.gpr[4] = kRapid;
  t.f.cpu().regs.gpr[5] = kCharged;
  t.run(kChargeStep);
  EXPECT_EQ(t.targets_since(0),
            (std::vector<u32>{kShotLevel, kFramesLeft, kCharged, kFramesLeft, kChargeShot, kRapid}));
  const auto test = t.calls_of(kChargeShot);
  ASSERT_EQ(test.size(), 1u);
  EXPECT_EQ(test[0].arg(3), kOtherItem);
  EXPECT_EQ(test[0].arg(4), 10u);
}

TEST(ScopeStart, ChargeStepFindsTheCommonDataThroughR13) {
  // r13 moved: the full charge is read through the word at r13 - 0x514C,
  // not at the pointer's usual address.
  ShootingFixture t;
  t.plant(kChargeStep, {kShotLevel, kFramesLeft, kPointerCall, kFramesLeft, kChargeShot, kPointerCall, kPointerCall});
  t.answer(kFramesLeft, 0);
  t.stand_in(kCharged);
  t.stand_in(kRapid);
  constexpr u32 kMovedCommon = 0x80630000;
  // Moving r13 by 0x40 also moves the pointer word by 0x40, so a step that used the usual fixed
  // address would read the old record.
  t.f.cpu().regs.gpr[13] = kSdaBase + 0x40;
  t.f.set_u32(kSdaBase + 0x40 - 0x514C, kMovedCommon);
  t.common(0x5B8, 100.0f);  // the usual record: not full
  // The charge of 9.0 is full against 8.0 but far below the usual record's 100.0, so the charged
  // entry is called only when the moved record is read.
  t.f.set_f32(kMovedCommon + 0x5B8, 8.0f);
  // Holding the button keeps this run from setting the latch, which leaves the full-charge
  // hand-over as the route under test.
  t.set_word(0x65C, kHeld);
  t.set_field(0x2340, 9.0f);
  t.f.cpu().regs.gpr[4] = kRapid;
  t.f.cpu().regs.gpr[5] = kCharged;
  t.run(kChargeStep);
  EXPECT_EQ(t.calls_of(kCharged).size(), 1u);
}

}  // namespace
}  // namespace korv::game::shooting_test::scope_start
