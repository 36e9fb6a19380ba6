// The four mushroom size changes, one row of constants per transition: the
// Apply and End functions with a change in progress and from every size,
// the entries and their set-ups, the ground-air switches, the animation and
// collision callbacks, and the finishes with the giant lengthening.
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "ft_transform_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::transform_test::mushroom_transitions {
namespace {

// Checks the growth and shrink size changes call by call, driven by one row of addresses and
// constants per transition. A test plants the routine with its callees in call-site order, sets
// answers and fighter fields, runs it, and compares recorded calls, arguments, stack depth and
// stores. In the code under test Apply or End picks an entry, the entry changes state and names
// its finish at +0x2344 and +0x21DC, the animation callback calls that finish when the animation
// ends, and the finish updates the size bits at +0x2220. Site numbers index the planted list.
struct Transition {
  const char* name;
  // Set for the two transitions away from the normal size; it decides the state-change flags, the
  // rumble, how the target scale is found and whether the finish sets or clears the size bit.
  bool start;
  u32 ground, air;                // states
  u32 ground_enter, air_enter;    // entries
  u32 landing, take_off, finish;  // switches and finish
  u32 ground_anim, ground_coll, air_anim, air_coll;
  u32 ground_anim_frame;
  // The sound is the address of a routine the entry calls with the fighter, not a sound number.
  // The index is the second argument of the animation start, 1 for the giant end and 0 for the
  // others.
  u32 sound, anim_index;
  u8 size_bit;
};

constexpr Transition kGiantStart{"giant start", true,       314,        315,        0x800D170C, 0x800D18CC,
                                 0x800D17FC,    0x800D19BC, 0x800D15D0, 0x800D1868, 0x800D18A4, 0x800D1A28,
                                 0x800D1A64,    32,         kGrowSound, 0,          0x04};
constexpr Transition kGiantEnd{"giant end", false,      316,          317,        0x800D1BA0, 0x800D1D10,
                               0x800D1C40,  0x800D1DB0, 0x800D1B04,   0x800D1CAC, 0x800D1CE8, 0x800D1E1C,
                               0x800D1E58,  32,         kShrinkSound, 1,          0x04};
constexpr Transition kSmallStart{"small start", true,       318,          319,        0x800D1FFC, 0x800D21BC,
                                 0x800D20EC,    0x800D22AC, 0x800D1F6C,   0x800D2158, 0x800D2194, 0x800D2318,
                                 0x800D2354,    32,         kShrinkSound, 0,          0x02};
constexpr Transition kSmallEnd{"small end", false,      320,        321,        0x800D2490, 0x800D2600,
                               0x800D2530,  0x800D26A0, 0x800D23F4, 0x800D259C, 0x800D25D8, 0x800D270C,
                               0x800D2748,  24,         kGrowSound, 0,          0x02};
constexpr Transition kTransitions[] = {kGiantStart, kGiantEnd, kSmallStart, kSmallEnd};

// A finish in progress, called through the word at +0x2344.
constexpr u32 kPendingFinish = 0x806C0000;

struct Mushroom {
  const char* name;
  u32 apply, end;
  u8 same, opposite;
  const Transition& own;           // started by Apply from the normal size
  const Transition& own_end;       // started by End
  const Transition& opposite_end;  // started by Apply from the other size
};
// The last column crosses over: growing while small ends the small size, and shrinking while giant
// ends the giant size, so neither goes straight from one size to the other.
const Mushroom kMushrooms[] = {
    {"growth", 0x800D14E4, 0x800D1A8C, 0x04, 0x02, kGiantStart, kGiantEnd, kSmallEnd},
    {"shrink", 0x800D1E80, 0x800D237C, 0x02, 0x04, kSmallStart, kSmallEnd, kGiantEnd},
};

TEST(MushroomTransitions, ApplyBySizeAndWithAChangeInProgress) {
  struct Case {
    const char* what;
    u32 may, state, air;
    u8 size;           // bits of +0x2220 before
    // A selector rather than a mask: 1 picks the mushroom's same bit and 2 its opposite bit, so
    // with 1 the growth's pending finish sets 0x04 and the shrink's sets 0x02.
    u8 set_by_finish;  // bits the pending finish sets
    bool pending;
  };
  // The in-progress range shows at its edges: 313 and 322 go straight to the choice by size, while
  // 314, 317 and 321 first run the pending finish.
  const Case cases[] = {
      {"refused", 0, 14, 0, 0, 0, false},
      {"normal on the ground", 1, 14, 0, 0, 0, false},
      {"normal in the air", 1, 14, 1, 0, 0, false},
      {"same size", 1, 14, 0, 0xFF, 0, false},
      {"opposite size on the ground", 1, 14, 0, 0, 0, false},
      {"opposite size in the air", 1, 313, 0x80000000, 0, 0, false},
      {"mushroom state 314 completes first", 1, 314, 0, 0, 0, true},
      {"mushroom state 321 completes into the same size", 1, 321, 0, 0, 1, true},
      {"mushroom state completes into the opposite size", 1, 317, 1, 0, 2, true},
      {"state 322 is no change in progress", 1, 322, 0, 0, 0, false},
  };
  for (const Mushroom& m : kMushrooms) {
    for (const Case& k0 : cases) {
      Case k = k0;
      // The size in these rows is a placeholder until the mushroom is known. rfind from position 0
      // matches just at the start of the text, so the pending rows that mention a size keep
      // theirs.
      if (std::string(k.what).rfind("same size", 0) == 0) k.size = m.same;
      if (std::string(k.what).rfind("opposite size", 0) == 0) k.size = m.opposite;
      const u8 finish_bits = k.set_by_finish == 1 ? m.same : k.set_by_finish == 2 ? m.opposite : 0;
      SCOPED_TRACE(fmt::format("{}: {}", m.name, k.what));
      TransformFixture t;
      // The list order fixes the site numbers: 1 is the call through the pointer, 2 and 3 the end
      // of the opposite size, 4 and 5 the own start, air before ground in both pairs.
      t.plant(m.apply, {kMayStart, ft_state_test::kPointerCall, m.opposite_end.air_enter, m.opposite_end.ground_enter,
                        m.own.air_enter, m.own.ground_enter});
      t.answer(kMayStart, k.may);
      // Changing the size inside the finish checks that Apply reads +0x2220 after the call. For
      // the growth in state 321 the byte goes from 0 to 0x04, so Apply takes the same-size path
      // and starts nothing.
      t.stand_in(kPendingFinish, [finish_bits](rt::Cpu& cpu) {
        rt::write8(cpu, kFighter + 0x2220, u8(rt::read8(cpu, kFighter + 0x2220) | finish_bits));
      });
      t.set_word(0x10, k.state);
      t.set_word(0xE0, k.air);
      t.set_byte(0x2220, k.size);
      t.set_word(0x2344, kPendingFinish | 3);
      t.set_word(0x2008, 0x99);
      t.common_word(0x688, 0x258);
      t.run(m.apply);
      const u8 size = k.size | finish_bits;
      std::vector<Expected> want;
      want.push_back({kMayStart, {kFighter}, t.site(m.apply, 0)});
      if (k.may && k.pending) want.push_back({kPendingFinish, {kGObj}, t.site(m.apply, 1)});
      u32 result = 0;
      // Having the size already renews the time: +0x2008 goes from 0x99 to the 0x258 of the common
      // data, no entry runs and the result stays 0.
      if (k.may && (size & m.same)) {
        EXPECT_EQ(t.word(0x2008), 0x258u);
      } else if (k.may && (size & m.opposite)) {
        // The end entry keeps this 1 at +0x2348, where it makes the end's finish clear the
        // velocities; End passes 0 instead.
        want.push_back(k.air ? Expected{m.opposite_end.air_enter, {kGObj, 1}, t.site(m.apply, 2)}
                             : Expected{m.opposite_end.ground_enter, {kGObj, 1}, t.site(m.apply, 3)});
        result = 1;
      } else if (k.may) {
        want.push_back(k.air ? Expected{m.own.air_enter, {kGObj}, t.site(m.apply, 4)}
                             : Expected{m.own.ground_enter, {kGObj}, t.site(m.apply, 5)});
        result = 1;
      }
      if (!(k.may && (size & m.same))) {
        EXPECT_EQ(t.word(0x2008), 0x99u);
      }
      EXPECT_EQ(t.r3(), result);
      expect_calls(t.f.calls(), want);
      if (!t.f.calls().empty()) {
        EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
      }
      if (!k.may) {
        EXPECT_TRUE(t.fighter_stores().empty());
      }
    }
  }
}

TEST(MushroomTransitions, EndStartsTheEndStateWithFlagZero) {
  for (const Mushroom& m : kMushrooms) {
    for (const u32 may : {0u, 1u}) {
      for (const u32 air : {0u, 1u}) {
        SCOPED_TRACE(fmt::format("{} may {} air {}", m.name, may, air));
        TransformFixture t;
        t.plant(m.end, {kMayEnd, m.own_end.air_enter, m.own_end.ground_enter});
        t.answer(kMayEnd, may);
        t.set_word(0xE0, air);
        t.set_byte(0x2220, 0);  // the End does not look at the size
        t.run(m.end);
        EXPECT_EQ(t.r3(), may);
        std::vector<Expected> want{{kMayEnd, {kFighter}, t.site(m.end, 0)}};
        if (may) {
          want.push_back(air ? Expected{m.own_end.air_enter, {kGObj, 0}, t.site(m.end, 1)}
                             : Expected{m.own_end.ground_enter, {kGObj, 0}, t.site(m.end, 2)});
        }
        expect_calls(t.f.calls(), want);
        EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
      }
    }
  }
}

// The factor of a start's target scale by the normal scale.
f32 start_factor(const Transition& tr, f32 normal) {
  // Both comparisons are strict, so a normal scale of exactly 1 gets 1.5 or 0.5, and so does NaN,
  // for which both are false. A normal of 1.25 moves the growth to 1.75 and leaves the shrink at
  // 0.5.
  if (tr.size_bit == 0x04) return normal > 1.0f ? 1.75f : 1.5f;  // +0x67C : +0x678
  return normal < 1.0f ? 0.375f : 0.5f;                          // +0x684 : +0x680
}

TEST(MushroomTransitions, EntriesSetUpTheTransitionAndItsFinish) {
  for (const Transition& tr : kTransitions) {
    for (const bool air : {false, true}) {
      for (const f32 normal : {1.0f, 1.25f, 0.8f, kNaN}) {
        SCOPED_TRACE(fmt::format("{} air {} normal {}", tr.name, air, normal));
        const u32 fn = air ? tr.air_enter : tr.ground_enter;
        TransformFixture t;
        t.plant(fn, {kReleaseGrab, kChangeState, kSave, kRememberFall, kStartAnim, tr.sound, kRumble});
        // The state change installs the new state: the set-up gets the old.
        const u32 state = air ? tr.air : tr.ground;
        t.stand_in(kChangeState, [state](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x10, state); });
        t.set_word(0x10, 0x2A);
        t.set_field(0x34, normal);
        t.set_field(0x38, 1.1f);
        t.set_word(0x2348, 0x77);
        t.common(0x678, 1.5f);
        t.common(0x67C, 1.75f);
        t.common(0x680, 0.5f);
        t.common(0x684, 0.375f);
        // The top and bottom bits are both set, so an end entry that kept only part of the word
        // would fail the comparison with +0x2348.
        const u32 flag = 0x80000001;
        t.f.cpu().regs.gpr[4] = flag;
        t.run(fn);
        std::vector<Expected> want{
            {kReleaseGrab, {kGObj}, t.site(fn, 0)},
            {kChangeState, {kGObj, state, tr.start ? 0x90u : 0x91u, 0}, t.site(fn, 1)},
            {kSave, {kGObj}, t.site(fn, 2)},
            {kRememberFall, {kGObj, 0x2A}, t.site(fn, 3)},
            {kStartAnim, {kGObj, tr.anim_index}, t.site(fn, 4)},
            {tr.sound, {kFighter}, t.site(fn, 5)},
        };
        if (tr.start) want.push_back({kRumble, {kFighter, 12, 0}, t.site(fn, 6)});
        expect_calls(t.f.calls(), want);
        EXPECT_EQ(t.f.calls()[0].sp, kStackTop - (tr.start ? 40 : 48));
        const auto change = t.state_changes();
        EXPECT_EQ(change[0].frame, 0.0);
        EXPECT_EQ(change[0].rate, 1.0);
        EXPECT_EQ(change[0].blend, 0.0);
        const auto anim = t.calls_of(kStartAnim);
        EXPECT_EQ(anim[0].farg(1), f64(1.1f));
        // A start multiplies the current scale, while an end aims at the normal scale itself. With
        // normal 1.25 the giant start aims at 1.1 * 1.75, about 1.925, and the giant end at 1.25.
        const f32 target = tr.start ? 1.1f * start_factor(tr, normal) : normal;
        // NaN compares unequal to itself and needs its own check. Only the end rows get here, as a
        // start with a NaN normal still has a finite factor.
        if (std::isnan(target)) {
          EXPECT_TRUE(std::isnan(anim[0].farg(2)));
        } else {
          EXPECT_EQ(anim[0].farg(2), f64(target));
        }
        EXPECT_EQ(t.word(0x2348), tr.start ? 0x77u : flag);
        EXPECT_EQ(t.word(0x2344), tr.finish);
        EXPECT_EQ(t.word(0x21DC), tr.finish);
        // The finish is named last, after the set-up's word.
        const auto stores = t.fighter_stores();
        // Guards the indexing below, where size() - 2 would wrap around on a shorter list.
        ASSERT_GE(stores.size(), 2u);
        EXPECT_EQ(stores[stores.size() - 2].substr(0, 8), fmt::format("{:08X}", kFighter + 0x2344));
        EXPECT_EQ(stores.back().substr(0, 8), fmt::format("{:08X}", kFighter + 0x21DC));
      }
    }
  }
}

TEST(MushroomTransitions, SwitchesKeepTheAnimationAndNameTheFinish) {
  for (const Transition& tr : kTransitions) {
    for (const bool landing : {true, false}) {
      SCOPED_TRACE(fmt::format("{} {}", tr.name, landing ? "landing" : "take-off"));
      const u32 fn = landing ? tr.landing : tr.take_off;
      const u32 edit = landing ? kLanded : kLeftGround;
      TransformFixture t;
      t.plant(fn, {edit, kChangeState});
      // The change clears the interrupt slot: the finish is named after it.
      t.stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
      t.set_word(0x21DC, 0x11111111);
      // The current frame and rate have to reach the state change as they are, so the animation
      // goes on from 13.5 at 0.625 instead of starting again from 0 as in the entries.
      t.set_field(0x894, 13.5f);
      t.set_field(0x89C, 0.625f);
      t.run(fn);
      const u32 flags = tr.start ? 0x0C4C5080u : 0x0C4C5081u;
      expect_calls(t.f.calls(), {{edit, {kFighter}, t.site(fn, 0)},
                                 {kChangeState, {kGObj, landing ? tr.ground : tr.air, flags, 0}, t.site(fn, 1)}});
      const auto change = t.state_changes();
      EXPECT_EQ(change[0].frame, 13.5);
      EXPECT_EQ(change[0].rate, 0.625);
      EXPECT_EQ(change[0].blend, 0.0);
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
      EXPECT_EQ(t.word(0x21DC), tr.finish);
      // The change's own 21 stores, then the switch's one.
      const auto stores = t.fighter_stores();
      ASSERT_EQ(stores.size(), 22u);
      EXPECT_EQ(stores.back(), fmt::format("{:08X}: {:08X}", kFighter + 0x21DC, tr.finish));
    }
  }
}

TEST(MushroomTransitions, AnimationCallbacksFinishWhenTheAnimationRunsOut) {
  for (const Transition& tr : kTransitions) {
    for (const bool air : {false, true}) {
      for (const u32 running : {1u, 0u}) {
        SCOPED_TRACE(fmt::format("{} air {} running {}", tr.name, air, running));
        const u32 fn = air ? tr.air_anim : tr.ground_anim;
        TransformFixture t;
        t.plant(fn, {kStepAnim, tr.finish});
        // The step answers nonzero while the animation still runs; 0 is what sends the callback on
        // to the finish.
        t.answer(kStepAnim, running);
        // This object address must reach both the step and the finish, so the callback has to keep
        // its argument across the first call.
        t.run(fn, 0x80601230);
        std::vector<Expected> want{{kStepAnim, {0x80601230}, t.site(fn, 0)}};
        if (!running) want.push_back({tr.finish, {0x80601230}, t.site(fn, 1)});
        expect_calls(t.f.calls(), want);
        EXPECT_EQ(t.f.calls()[0].sp, kStackTop - (air ? 32 : tr.ground_anim_frame));
        EXPECT_TRUE(t.fighter_stores().empty());
      }
    }
  }
}

TEST(MushroomTransitions, CollisionCallbacksHandTheirSwitch) {
  std::vector<OneCall> table;
  for (const Transition& tr : kTransitions) {
    // The ground callback passes on the switch for leaving the ground and the air callback the one
    // for landing, so each state hands over to its counterpart.
    table.push_back({tr.ground_coll, kGroundColl, {tr.take_off}});
    table.push_back({tr.air_coll, kAirColl, {tr.landing}});
  }
  expect_one_calls(table);
}

// The finish's calls, planted in the order of its steps.
std::vector<u32> finish_plant() {
  // Sites 3 and 4 are alternatives, the pointer call in the air and the wait on the ground. Site 2
  // is skipped by an end whose flag is 0.
  return {kRestore, kSetScale, kClearVelocities, ft_state_test::kPointerCall, kToWait};
}

TEST(MushroomTransitions, FinishSetsTheSizeTheScaleAndLeavesTheState) {
  constexpr u32 kFall = 0x806D0000;
  for (const Transition& tr : kTransitions) {
    for (const u32 air : {0u, 1u}) {
      for (const u32 flag : {0u, 1u}) {
        SCOPED_TRACE(fmt::format("{} air {} flag {}", tr.name, air, flag));
        const u32 fn = tr.finish;
        TransformFixture t;
        t.plant(fn, finish_plant());
        t.stand_in(kFall);
        // 0x59 has both size bits clear, so the giant start gives 0x5D and the small start 0x5B;
        // from 0xFF the ends give 0xFB and 0xFD. The other bits must survive.
        t.set_byte(0x2220, tr.start ? 0x59 : 0xFF);
        t.set_word(0x2008, 0x31);
        t.set_word(0x2348, flag);
        t.set_word(0x2340, kFall | 2);
        t.set_word(0xE0, air);
        t.set_field(0x2350, 2.25f);
        t.set_field(0x34, 0.9f);
        t.set_field(0x1830, 0.0f);
        t.common_word(0x688, 0x3E8);
        t.common_word(0x68C, 100);
        t.common_word(0x690, 300);
        t.run(fn);
        EXPECT_EQ(t.byte(0x2220), tr.start ? u8(0x59 | tr.size_bit) : u8(0xFF & ~tr.size_bit));
        EXPECT_EQ(t.word(0x2008), tr.start ? 0x3E8u : 0x31u);
        std::vector<Expected> want{{kRestore, {kGObj}, t.site(fn, 0)}, {kSetScale, {kGObj}, t.site(fn, 1)}};
        const bool clear = tr.start || flag;
        if (clear) want.push_back({kClearVelocities, {kGObj}, t.site(fn, 2)});
        want.push_back(air ? Expected{kFall, {kGObj}, t.site(fn, 3)} : Expected{kToWait, {kGObj}, t.site(fn, 4)});
        expect_calls(t.f.calls(), want);
        EXPECT_EQ(t.calls_of(kSetScale)[0].farg(1), tr.start ? 2.25 : f64(0.9f));
        // An end uses up its flag and leaves 0, while a start leaves the word as planted.
        EXPECT_EQ(t.word(0x2348), tr.start ? flag : 0u);
        EXPECT_EQ(t.f.calls()[0].sp, kStackTop - (tr.size_bit == 0x04 && tr.start ? 40 : tr.start ? 24 : 32));
      }
    }
  }
}

TEST(MushroomTransitions, GiantFinishLengthensTheDurationByTheDamage) {
  struct Case {
    const char* what;
    f32 damage;
    u32 duration, threshold, most, after;
  };
  // Damage above the threshold adds min(damage - threshold, most) to the duration, and the sum is
  // truncated: 112.75 gives 1000 + 12.75, stored as 1012, and 900 is capped at 300. The words are
  // signed, so threshold 0xFFFFFFFE is -2 and 7 + 2.5 becomes 9, while -16 + 0.5 = -15.5 is cut to
  // -15, or 0xFFFFFFF1.
  const Case cases[] = {
      {"no damage", 0.0f, 1000, 100, 300, 1000},
      {"damage at the threshold", 100.0f, 1000, 100, 300, 1000},
      {"damage above", 112.75f, 1000, 100, 300, 1012},
      {"damage far above", 900.0f, 1000, 100, 300, 1300},
      {"damage just at the most", 400.0f, 1000, 100, 300, 1300},
      {"NaN damage", kNaN, 1000, 100, 300, 1000},
      {"negative threshold", 0.5f, 7, 0xFFFFFFFE, 300, 9},
      {"huge sum saturates", 3.0e9f, 0x7FFFFF00, 0, 0x7FFFFFFF, 0x7FFFFFFF},
      {"negative sum truncates toward zero", 10.5f, 0xFFFFFFF0, 10, 300, 0xFFFFFFF1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TransformFixture t;
    t.plant(kGiantStart.finish, finish_plant());
    t.set_word(0xE0, 0);
    t.set_field(0x1830, k.damage);
    t.common_word(0x688, k.duration);
    t.common_word(0x68C, k.threshold);
    t.common_word(0x690, k.most);
    t.run(kGiantStart.finish);
    EXPECT_EQ(t.word(0x2008), k.after);
  }
}

}  // namespace
}  // namespace korv::game::transform_test::mushroom_transitions
