// The copier's copied psychic projectile on the port fixture: the hold's
// signed counters (zero and negative starts, the second counter only without
// a projectile), Release left alone while a counter runs, the button delay
// pinned at zero, a failed creation and a projectile already held, the
// entries' store order, and the air physics' fall delay.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_puvel_copied_projectile {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

constexpr u32 kEnter = 0x800FED38, kAirEnter = 0x800FEDD0, kStartAnim = 0x800FEE70, kHoldAnim = 0x800FEF58;
constexpr u32 kAirStartAnim = 0x800FF10C, kAirHoldAnim = 0x800FF1F4, kHoldIasa = 0x800FF3E0;
constexpr u32 kAirHoldIasa = 0x800FF458;
// The air physics test holds all three to the same expectations, so a change to the fall delay in
// one of them has to be made in the other two as well.
constexpr u32 kAirPhys[] = {0x800FF544, 0x800FF5A4, 0x800FF604};
constexpr u32 kJointPosition = 0x8000B1CC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kSlowDrift = 0x8007CE94, kCommonFall = 0x8007D494;
constexpr u32 kOwner = 0x802AA7E4, kThrown = 0x802AA7F0, kMakeProjectile = 0x802AA8C0;
constexpr u32 kKoHook = 0x800EE74C;
constexpr u32 kProjectile = 0x80680000, kProjectileJoint = 0x80681000;

// Seeds the memory the copied move reads: a joint, the attribute words that start its counters,
// and the fighter's scale, direction and current frame. The tests build a fresh instance for each
// case, so stores, calls and counters left by one case can't colour the next.
struct CopiedProjectile : puvel_special_test::PuvelSpecialFixture {
  CopiedProjectile() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialbrisko") {
    // Part entries are 16 bytes apart, so this is the joint word of part 5, at kParts + 80.
    f.set_u32(kParts + 16 * 5, kProjectileJoint);
    // The four words differ so that a swapped copy shows: the entries take 0x1A0 to +0x2340, 0x1A4
    // to +0x2344, 0x1A8 to +0x2348 and 0x1AC to +0x234C. The top bit is set in all four, so the
    // copy must not clamp them.
    f.set_u32(kAttrs + 0x1A0, 0x80000004);
    f.set_u32(kAttrs + 0x1A4, 0x80000006);
    f.set_u32(kAttrs + 0x1A8, 0x80000002);
    f.set_u32(kAttrs + 0x1AC, 0x80000001);
    attr(0x1B4, 0.125f);
    set_field(0x38, 2.0f);
    set_field(0x2C, -1.0f);
    set_field(0x170, 3.5f);
    set_field(0x180, 0.75f);
    // The change into the release has to carry this frame on, while the change into the end starts
    // again at 0.0.
    set_field(0x894, 12.5f);
  }
};

TEST_F(CopiedProjectile, EntriesChangeTheStateThenClearAndLoadInOrder) {
  for (const u32 fn : {kEnter, kAirEnter}) {
    SCOPED_TRACE(fn);
    CopiedProjectile t;
    t.plant(fn, {kChangeMotionState, kFirstFrame});
    t.f.set_u32(kFighter + 0x22A8, kProjectile);
    for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) t.f.set_u32(kFighter + o, 0x80);
    // A start other than zero tells the entries apart: the air entry must bring +0x84 to 0.0, the
    // ground entry must leave 5.0 there.
    t.set_field(0x84, 5.0f);
    t.run(fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    const auto change = t.state_changes()[0];
    EXPECT_EQ(change.state, fn == kEnter ? 435u : 439u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    // The four script words are stored from the highest address down, the air entry then clears
    // +0x84, and the held projectile is cleared between the third and the fourth attribute word.
    // Comparing addresses in sequence catches a reordering that the final values would hide.
    std::vector<u32> expected{0x220C, 0x2208, 0x2204, 0x2200};
    if (fn == kAirEnter) expected.push_back(0x84);
    for (const u32 o : {0x2340u, 0x2344u, 0x2348u, 0x22A8u, 0x234Cu}) expected.push_back(o);
    const auto stores = t.fighter_stores();
    // A mismatch stops the test here, so the loop can't index past the expected list. It also
    // means that one extra store fails, even if it leaves no wrong value behind.
    ASSERT_EQ(stores.size(), expected.size());
    for (std::size_t i = 0; i < stores.size(); ++i)
      EXPECT_EQ(stores[i].substr(0, 8), fmt::format("{:08X}", kFighter + expected[i])) << i;
    EXPECT_EQ(t.word(0x2340), 0x80000004u);
    EXPECT_EQ(t.word(0x2344), 0x80000006u);
    EXPECT_EQ(t.word(0x2348), 0x80000002u);
    EXPECT_EQ(t.word(0x234C), 0x80000001u);
    EXPECT_EQ(t.word(0x22A8), 0u);
    EXPECT_EQ(t.field(0x84), fn == kAirEnter ? 0.0f : 5.0f);
  }
}

TEST_F(CopiedProjectile, StartSkipsTheCreationWhenHeldAndInstallsNothingWhenItFails) {
  struct Case {
    u32 held, made;
  };
  // The first case already holds a projectile, so none may be requested; the second holds none and
  // gets 0 back. In both the hook word +0x21E4 must stay 0, because hooks go with a projectile
  // made in this very call.
  for (const Case c : {Case{kProjectile, kProjectile}, Case{0, 0}}) {
    for (const u32 fn : {kStartAnim, kAirStartAnim}) {
      CopiedProjectile t;
      t.plant(fn, {kFramesLeft, kChangeMotionState, kJointPosition, kMakeProjectile});
      t.answer(kMakeProjectile, c.made);
      t.f.set_u32(kFighter + 0x22A8, c.held);
      t.f.set_u32(kFighter + 0x168, 0x123456F0);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(kMakeProjectile).size(), c.held ? 0u : 1u);
      EXPECT_EQ(t.word(0x22A8), c.held);
      EXPECT_EQ(t.word(0x21E4), 0u);
      // 0x123456F0 at +0x168 arrives as 0xF0: the low byte alone is copied, and it is copied
      // whether a projectile was held or its creation failed.
      EXPECT_EQ(t.byte(0x1968), 0xF0);
    }
  }
  // Frames left: nothing at all.
  CopiedProjectile t;
  t.plant(kStartAnim, {kFramesLeft, kChangeMotionState, kJointPosition, kMakeProjectile});
  // An answer other than zero must end the callback right after the query, so +0x1968 stays 0
  // although +0x168 holds 0xFF.
  t.answer(kFramesLeft, 1);
  t.f.set_u32(kFighter + 0x168, 0xFF);
  t.run(kStartAnim);
  EXPECT_EQ(t.order(), std::vector<u32>{kFramesLeft});
  EXPECT_EQ(t.byte(0x1968), 0u);
}

// The state change into the hold clears the per-state callback words: the
// projectile's hooks are stored after it.
TEST_F(CopiedProjectile, StartHooksOutlastTheChangeToTheHold) {
  for (const u32 fn : {kStartAnim, kAirStartAnim}) {
    SCOPED_TRACE(fn);
    CopiedProjectile t;
    t.plant(fn, {kFramesLeft, kChangeMotionState, kJointPosition, kMakeProjectile});
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.answer(kMakeProjectile, kProjectile);
    t.run(fn);
    EXPECT_EQ(t.word(0x10), fn == kStartAnim ? 436u : 440u);
    EXPECT_EQ(t.word(0x21E4), kKoHook);
    EXPECT_EQ(t.word(0x21DC), 0x800EE7B8u);
  }
}

TEST_F(CopiedProjectile, StartLiftsTheProjectileByThreeScalesRoundedOnce) {
  CopiedProjectile t;
  t.plant(kStartAnim, {kFramesLeft, kChangeMotionState, kJointPosition, kMakeProjectile});
  // r5 carries the address the position is written to. The y value is picked for the rounding
  // check below, and z is 8.0 so that a z passed on unchanged would be noticed.
  t.stand_in(kJointPosition, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], 0x40200000);      // 2.5
    rt::write32(c, c.regs.gpr[5] + 4, 0x3F800001);  // 1 + one ulp
    rt::write32(c, c.regs.gpr[5] + 8, 0x41000000);
  });
  t.answer(kMakeProjectile, kProjectile);
  t.set_field(0x38, 1.0f / 3.0f);
  t.run(kStartAnim);
  const auto make = t.f.calls_to(kMakeProjectile)[0];
  const f32 scale = 1.0f / 3.0f;
  const f32 h = std::bit_cast<f32>(0x3F800001u);
  EXPECT_EQ(t.single(make.arg(4)), 2.5f);
  // As a float, 1/3 times three is exactly 1 + 2^-25. Added to 1 + 2^-23 in double and rounded
  // once, the sum becomes 2 + 2^-22. Rounding the product first would give 1, then a tie that goes
  // to the even value 2.0, so a version with two single-precision steps fails here.
  EXPECT_EQ(t.single(make.arg(4) + 4), f32(3.0 * f64(scale) + f64(h)));
  // The joint's own z of 8.0 is replaced: the projectile starts at z 0.
  EXPECT_EQ(t.single(make.arg(4) + 8), 0.0f);
  EXPECT_EQ(t.word(0x21E4), kKoHook);
}

TEST_F(CopiedProjectile, HoldGoesByTheSignedCountersAndTheRelease) {
  // The counters are given as raw words at +0x2340 and +0x2344, before and after one call. States
  // are the ground ones, and the air variants lie 4 higher: the hold is 436 or 440, the release
  // 437 or 441, the end 438 or 442.
  struct Case {
    const char* what;
    u32 projectile, owner, thrown, state, first, second;
    u32 first_after, second_after;
    u32 to;  // 0: no change
    f64 frame;
  };
  // A counter that isn't zero goes down by one, the second one just when no projectile is held.
  // What keeps the move going is a counter above zero after that, read as signed: 0x80000000 wraps
  // to 0x7FFFFFFF and still runs, while 0xFFFFFFFF becomes 0xFFFFFFFE and counts as run out, so
  // with the second counter at 0 the move ends.
  const Case cases[] = {
      {"held and not thrown", kProjectile, kGObj, 0, 436, 3, 3, 2, 3, 0, 0},
      {"thrown", kProjectile, kGObj, 1, 436, 0, 0, 0, 0, 437, 12.5},
      {"thrown in the release", kProjectile, kGObj, 1, 437, 0, 0, 0, 0, 0, 0},
      {"thrown answer other than one", kProjectile, kGObj, 2, 436, 0, 0, 0, 0, 0, 0},
      {"owned by another", kProjectile, 0x80123456, 1, 436, 0, 0, 0, 0, 0, 0},
      {"none, first counter runs", 0, 0, 0, 436, 2, 0, 1, 0, 437, 12.5},
      {"none, second counter runs", 0, 0, 0, 436, 0, 2, 0, 1, 437, 12.5},
      {"none, release left alone", 0, 0, 0, 437, 2, 0, 1, 0, 0, 0},
      {"none, counters at one run out", 0, 0, 0, 436, 1, 1, 0, 0, 438, 0.0},
      {"none, both out", 0, 0, 0, 437, 0, 0, 0, 0, 438, 0.0},
      {"none, negative counters", 0, 0, 0, 436, 0xFFFFFFFF, 0x80000000, 0xFFFFFFFE, 0x7FFFFFFF, 437, 12.5},
      {"none, first negative second zero", 0, 0, 0, 436, 0xFFFFFFFF, 0, 0xFFFFFFFE, 0, 438, 0.0},
  };
  for (const bool air : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (air ? " air" : ""));
      CopiedProjectile t;
      const u32 fn = air ? kAirHoldAnim : kHoldAnim;
      // The state change is listed three times because each planted entry stands for one call
      // site, and the hold has three of them.
      t.plant(fn, {kOwner, kThrown, kChangeMotionState, kChangeMotionState, kChangeMotionState});
      t.answer(kOwner, c.owner);
      t.answer(kThrown, c.thrown);
      t.f.set_u32(kFighter + 0x22A8, c.projectile);
      t.f.set_u32(kFighter + 0x10, c.state + (air ? 4 : 0));
      t.f.set_u32(kFighter + 0x2340, c.first);
      t.f.set_u32(kFighter + 0x2344, c.second);
      t.run(fn);
      EXPECT_EQ(t.word(0x2340), c.first_after);
      EXPECT_EQ(t.word(0x2344), c.second_after);
      if (c.projectile) {
        EXPECT_EQ(t.f.calls_to(kOwner)[0].arg(3), kProjectile);
      }
      // A projectile that names another owner is forgotten at once: the held word is cleared
      // before the thrown query could be made, and no state change follows in that call.
      if (c.owner == 0x80123456) {
        EXPECT_EQ(t.word(0x22A8), 0u);
        EXPECT_TRUE(t.f.calls_to(kThrown).empty());
      }
      if (!c.to) {
        EXPECT_TRUE(t.state_changes().empty());
        continue;
      }
      ASSERT_EQ(t.state_changes().size(), 1u);
      EXPECT_EQ(t.state_changes()[0].state, c.to + (air ? 4 : 0));
      EXPECT_EQ(t.state_changes()[0].frame, c.frame);
      EXPECT_EQ(t.state_changes()[0].flags, 0u);
    }
  }
}

TEST_F(CopiedProjectile, ButtonDelayIsPinnedAtZeroAndOnlyALetGoDrops) {
  struct Case {
    u32 delay, held, projectile;
    u32 delay_after, projectile_after;
  };
  // The delay goes down first and is then judged as signed. From 1 it reaches 0 and the missing
  // button drops the projectile in the same call; from 0 it falls below zero and is put back to 0.
  // Bit 0x200 is the one that keeps the hold, as 0xFFFFFDFF, with all bits but that one, still
  // drops it.
  const Case cases[] = {
      {2, 0, kProjectile, 1, kProjectile},
      {1, 0, kProjectile, 0, 0},
      {0, 0, kProjectile, 0, 0},
      {0x80000000, 0, kProjectile, 0x7FFFFFFF, kProjectile},  // wraps positive
      {0, 0x200, kProjectile, 0, kProjectile},
      {0, 0xFFFFFDFF, kProjectile, 0, 0},
      {0, 0, 0, 0, 0},
  };
  for (const u32 fn : {kHoldIasa, kAirHoldIasa}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(fn) + " " + std::to_string(c.delay) + " " + std::to_string(c.held));
      CopiedProjectile t;
      t.f.set_u32(kFighter + 0x234C, c.delay);
      t.f.set_u32(kFighter + 0x65C, c.held);
      t.f.set_u32(kFighter + 0x22A8, c.projectile);
      t.run(fn);
      EXPECT_EQ(t.word(0x234C), c.delay_after);
      EXPECT_EQ(t.word(0x22A8), c.projectile_after);
      if (!c.projectile) {
        // Starting at 0 takes two stores, one for the count down and one for the pin back to zero.
        EXPECT_EQ(t.fighter_stores().size(), c.delay == 0 ? 2u : 1u);
      }
    }
  }
}

TEST_F(CopiedProjectile, AirPhysicsFallOnlyOnceTheDelayIsZero) {
  // Here the delay is compared with zero and not by sign, so 0xFFFFFFFF counts down to 0xFFFFFFFE
  // and still holds the fall off. A delay of 1 reaches 0 without a fall; the fall starts on the
  // following call.
  for (const u32 delay : {0u, 1u, 0xFFFFFFFFu}) {
    for (const u32 fn : kAirPhys) {
      CopiedProjectile t;
      t.plant(fn, {kCommonFall, kSlowDrift});
      t.f.set_u32(kFighter + 0x2348, delay);
      t.run(fn);
      EXPECT_EQ(t.word(0x2348), delay ? delay - 1 : 0u);
      EXPECT_EQ(t.f.calls_to(kCommonFall).size(), delay ? 0u : 1u);
      const auto drift = t.f.calls_to(kSlowDrift);
      ASSERT_EQ(drift.size(), 1u);
      EXPECT_EQ(drift[0].arg(3), kFighter);
      EXPECT_EQ(drift[0].farg(1), 0.75);
      // The drift runs whatever the delay says, and after the fall when there is one.
      EXPECT_EQ(t.order().back(), kSlowDrift);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_projectile
