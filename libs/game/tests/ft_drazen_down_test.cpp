// Drazen's drop on the port fixture, case by case: the entries' order of
// stores and the air entry's scaled velocity, the rise's floor at zero, the
// air physics' attributes and floor over the animation's end, the effect
// callback installed only while its bit is clear, the collision's direction
// over -0.0 and NaN and its landing, re-airborne and ledge branches, the
// landing entry, and the two one-shot effects with the bit set and clear.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_drazen_down_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

// Functions of the drop itself. kToDrop, kLand and kDropColl are also called by others in this
// list, so they turn up as callees in some tests.
constexpr u32 kLandingEffect = 0x80134518, kFallEffect = 0x80134590, kEnter = 0x8013460C, kAirEnter = 0x801346A4;
constexpr u32 kRiseAnim = 0x8013474C, kDropAnim = 0x80134788, kRisePhys = 0x801347C4, kDropPhys = 0x80134804;
constexpr u32 kRiseColl = 0x801348A0, kDropColl = 0x801348C0, kToDrop = 0x80134988, kLandingColl = 0x80134A20;
constexpr u32 kLand = 0x80134A5C;

constexpr u32 kEffect = 0x8005FDDC, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kAnimMotion = 0x80085134, kFall = 0x8007D494, kDecel = 0x8007CE94;
constexpr u32 kGroundAndLedge = 0x800822A4, kUnlock = 0x8007D5BC, kLedge = 0x80081298, kLedgeCatch = 0x80081370;
constexpr u32 kOnGround = 0x80082708, kCommonFall = 0x800CC730;

constexpr u32 kAttrs = 0x80630000, kBones = 0x80640000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Holds the drop's attributes and the checks shared by its tests. Like other fixtures built by
// hand, it needs a TestBody to be a concrete class.
struct DrazenDrop : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  // The attributes are, from +0x80 on: the two entry velocity factors, the deceleration, the two
  // fall arguments and the floor of the fall. Each has a different value, so reading a neighbour's
  // offset shows.
  DrazenDrop() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazenspeciallw");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_f32(kAttrs + 0x80, 0.7f);
    f.set_f32(kAttrs + 0x84, 1.3f);
    f.set_f32(kAttrs + 0x88, 0.05f);
    f.set_f32(kAttrs + 0x8C, 0.11f);
    f.set_f32(kAttrs + 0x90, 2.75f);
    f.set_f32(kAttrs + 0x94, -3.5f);
    f.set_u32(kFighter + 0x5E8, kBones);
    f.set_u32(kBones, 0x80650080);
  }
  // Keeps the order of the stores and drops their values. Each log line begins with eight hex
  // digits of address, so "80612204: 00000001" becomes 0x2204.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // Checks one recorded state change. State, flags and start frame vary between callers; no
  // partner, rate 1 and blend 0 are common to the drop's changes.
  void expect_change(const StateChange& c, u32 state, u32 flags, f64 frame) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, flags);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, frame);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
  }
  // Sets each field to the opposite of what the entry must leave: 0xFF where a bit is cleared,
  // 0x00 where one is set. Call it before run, or expect_entry_fields may pass on values that were
  // already there.
  void dirty_entry_fields() {
    f.set_u32(kFighter + 0x2200, 0x80808080);
    f.set_u32(kFighter + 0x2204, 0x80808080);
    f.set_u8(kFighter + 0x2210, 0xFF);
    f.set_u8(kFighter + 0x2223, 0x00);
    set_field(0x6A8, 9.0f);
  }
  // Both entries end here: bit 0x80 of +0x2210 cleared with the rest kept (0xFF to 0x7F), bit 0x08
  // of +0x2223 set, and three words zeroed.
  void expect_entry_fields() {
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(word(0x2204), 0u);
    EXPECT_EQ(byte(0x2210), 0x7F);
    EXPECT_EQ(byte(0x2223), 0x08);
    EXPECT_EQ(word(0x6A8), 0u);
  }
};

// The ground entry has to leave the ground first, so kToAir comes before the change to state 361.
// It writes the vertical velocity before the horizontal one, the reverse of the air entry.
TEST_F(DrazenDrop, GroundEntryZeroesVelocitiesFirst) {
  plant(kEnter, {kToAir, kChangeMotionState, kFirstFrame});
  dirty_entry_fields();
  set_field(0x80, 3.0f);
  set_field(0x84, 4.0f);
  run(kEnter);
  ASSERT_EQ(order(), (std::vector<u32>{kToAir, kChangeMotionState, kFirstFrame}));
  EXPECT_EQ(f.calls()[0].arg(3), kFighter);
  expect_change(state_changes()[0], 361, 0, 0.0);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x84, 0x80, 0x2204, 0x2200, 0x2210, 0x6A8, 0x2223}));
  EXPECT_EQ(word(0x80), 0u);
  EXPECT_EQ(word(0x84), 0u);
  expect_entry_fields();
}

// Starting in the air goes straight to state 362 without kToAir, and keeps the velocity in scaled
// form: (2.0, 4.0) with factors 0.7 and 1.3 becomes about (1.4, 5.2).
TEST(DrazenDropEntry, AirEntryScalesTheVelocityInSingle) {
  struct Case {
    f32 vx, vy;
  } const cases[] = {{2.0f, 4.0f}, {-1.1f, 3.3f}, {kNaN, -0.0f}, {1e-40f, -7.0f}, {3e38f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    DrazenDrop t;
    t.plant(kAirEnter, {kChangeMotionState, kFirstFrame});
    t.dirty_entry_fields();
    t.set_field(0x80, c.vx);
    t.set_field(0x84, c.vy);
    f32 vx_at_change = 0;
    t.stand_in(kChangeMotionState,
               [&](rt::Cpu& cpu) { vx_at_change = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x80)); });
    t.run(kAirEnter);
    ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    t.expect_change(t.state_changes()[0], 362, 0, 0.0);
    // Multiplied as singles, because the result is compared bit for bit and a product kept in
    // double could round differently.
    const f32 want_x = c.vx * 0.7f, want_y = c.vy * 1.3f;
    // Any NaN will do for the horizontal speed; its exact bits are not part of the check. Other
    // results must match to the last bit.
    EXPECT_EQ(bits(t.field(0x80)) == bits(want_x) || (std::isnan(want_x) && std::isnan(t.field(0x80))), true);
    EXPECT_EQ(bits(t.field(0x84)), bits(want_y));
    EXPECT_EQ(bits(vx_at_change) == bits(t.field(0x80)), true);  // scaled before the change
    // After the two velocities, the stores are the same five, in the same order, as in the ground
    // entry.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x80, 0x84, 0x2204, 0x2200, 0x2210, 0x6A8, 0x2223}));
    t.expect_entry_fields();
  }
}

// While frames remain, neither callback acts. At zero the rise changes to state 362 at frame 30
// with its own flags, whereas a direct air entry starts the same state at frame 0.
TEST_F(DrazenDrop, RiseEndsInTheDropAtFrameThirty) {
  // The third argument lets kToDrop run as itself instead of being replaced, which is why it is
  // planted on the next line and why the state change can be observed.
  plant(kRiseAnim, {kFramesLeft, kToDrop}, {kToDrop});
  plant(kToDrop, {kChangeMotionState});
  // Nonzero but negative as a signed word; the animation counts as unfinished for any nonzero
  // answer.
  answer(kFramesLeft, 0x80000000);
  run(kRiseAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
  answer(kFramesLeft, 0);
  run(kRiseAnim);
  ASSERT_EQ(state_changes().size(), 1u);
  expect_change(state_changes()[0], 362, 0x0C4C5088, 30.0);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);

  f.clear_calls();
  plant(kDropAnim, {kFramesLeft});
  answer(kFramesLeft, 1);
  run(kDropAnim);
  EXPECT_TRUE(fighter_stores().empty());
  answer(kFramesLeft, 0);
  run(kDropAnim);
  // The end of the drop's animation changes no state. It just sets +0x2204, which the air physics
  // reads to hold the fall at its floor.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612204: 00000001"}));
  EXPECT_TRUE(state_changes().empty());
}

// A velocity below zero becomes plus zero. -0.0 and NaN are not less than zero, so they pass
// unchanged, down to the sign bit.
TEST(DrazenDropPhysics, RiseNeverGoesDown) {
  struct Case {
    f32 vy;
    u32 after;
  } const cases[] = {{-2.0f, 0}, {-1e-40f, 0}, {-0.0f, 0x80000000}, {1.5f, 0x3FC00000}, {kNaN, 0x7FC00000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    DrazenDrop t;
    t.plant(kRisePhys, {kAnimMotion});
    // The animation's motion sets the velocity the floor then applies to.
    const f32 vy = c.vy;
    t.stand_in(kAnimMotion, [vy](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x84, bits(vy)); });
    t.set_field(0x84, 5.0f);
    t.run(kRisePhys);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.word(0x84), c.after);
  }
}

TEST(DrazenDropPhysics, FallDecelerateAndFloor) {
  struct Case {
    const char* what;
    f32 vy;     // after the fall and deceleration
    u32 ended;  // +0x2204
    u8 effect;  // byte at +0x2219
    u32 vy_after;
    bool installs;
  } const cases[] = {
      {"falling slower", -1.0f, 0, 0, bits(-1.0f), false},
      {"below the floor", -5.0f, 0, 0, bits(-3.5f), false},
      {"at the floor", -3.5f, 0, 0, bits(-3.5f), false},
      {"rising", 2.0f, 0, 0, bits(2.0f), false},
      {"NaN", kNaN, 0, 0, 0x7FC00000, false},
      {"ended: exact floor, callback", 2.0f, 1, 0x7F, bits(-3.5f), true},
      {"ended: bit set", -1.0f, 0x80000000, 0x80, bits(-3.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenDrop t;
    t.plant(kDropPhys, {kFall, kDecel});
    const f32 vy = c.vy;
    // Plays the result of both steps at once, since the floor is applied to what the second one
    // leaves.
    t.stand_in(kDecel, [vy](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x84, bits(vy)); });
    t.f.set_u32(kFighter + 0x2204, c.ended);
    t.f.set_u8(kFighter + 0x2219, c.effect);
    t.set_field(0x80, 6.0f);
    // A marker address. It must be replaced by kFallEffect only when the drop has ended and bit
    // 0x80 of +0x2219 is clear; 0x7F proves that the other bits do not matter.
    t.f.set_u32(kFighter + 0x21BC, 0x80123456);
    t.run(kDropPhys);
    ASSERT_EQ(t.order(), (std::vector<u32>{kFall, kDecel}));
    const auto& calls = t.f.calls();
    EXPECT_EQ(calls[0].arg(3), kFighter);
    // Written as a single widened to double, because 0.11 has no exact form and the double literal
    // would differ. 2.75 is exact and needs no such care.
    EXPECT_EQ(calls[0].farg(1), f64(0.11f));
    EXPECT_EQ(calls[0].farg(2), 2.75);
    EXPECT_EQ(calls[1].arg(3), kFighter);
    EXPECT_EQ(calls[1].farg(1), f64(0.05f));
    EXPECT_EQ(t.word(0x84), c.vy_after);
    EXPECT_EQ(t.field(0x80), c.ended ? 0.0f : 6.0f);
    EXPECT_EQ(t.word(0x21BC), c.installs ? kFallEffect : 0x80123456u);
  }
}

// With floor found, landing needs a nonzero command and a vertical speed of zero or less;
// otherwise the fighter is put back in the air and unlocked. Without floor, the ledge is looked
// for only when the command is set, and caught only if found.
TEST(DrazenDropCollision, DirectionLandingAirborneAndLedge) {
  struct Case {
    const char* what;
    f32 facing;
    u32 ground, command;
    f32 vy;
    u32 ledge;
    std::vector<u32> calls;
  };
  // 0x100 and 0x80000000 test that the answer and the command are judged as whole words. The NaN
  // speed fails "zero or less", so it goes the same way as rising.
  const Case cases[] = {
      {"left, landing", -1.0f, 1, 1, -1.0f, 0, {kGroundAndLedge, kLand}},
      {"landing at zero", 1.0f, 0x100, 0x80000000, 0.0f, 0, {kGroundAndLedge, kLand}},
      {"landing at minus zero", -0.0f, 1, 1, -0.0f, 0, {kGroundAndLedge, kLand}},
      {"floor while rising", 1.0f, 1, 1, 0.5f, 0, {kGroundAndLedge, kToAir, kUnlock}},
      {"floor before the script", kNaN, 1, 0, -1.0f, 0, {kGroundAndLedge, kToAir, kUnlock}},
      {"floor with NaN speed", 1.0f, 1, 1, kNaN, 0, {kGroundAndLedge, kToAir, kUnlock}},
      {"ledge", 1.0f, 0, 1, -1.0f, 1, {kGroundAndLedge, kLedge, kLedgeCatch}},
      {"no ledge", 1.0f, 0, 1, -1.0f, 0, {kGroundAndLedge, kLedge}},
      {"ledge before the script", 1.0f, 0, 0, -1.0f, 1, {kGroundAndLedge}},
  };
  for (const bool from_rise : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(from_rise);
      DrazenDrop t;
      t.plant(kDropColl, {kGroundAndLedge, kLand, kToAir, kUnlock, kLedge, kLedgeCatch});
      // The rise's callback passes straight on to the drop's, which runs for real and so is absent
      // from the call list. Every row must therefore give the same calls from either entry.
      if (from_rise) t.plant(kRiseColl, {kDropColl}, {kDropColl});
      t.answer(kGroundAndLedge, c.ground);
      t.answer(kLedge, c.ledge);
      t.set_field(0x2C, c.facing);
      t.f.set_u32(kFighter + 0x2200, c.command);
      t.set_field(0x84, c.vy);
      t.run(from_rise ? kRiseColl : kDropColl);
      ASSERT_EQ(t.order(), c.calls);
      const auto& calls = t.f.calls();
      EXPECT_EQ(calls[0].arg(3), kGObj);
      // The direction is -1 only for a facing below zero. -0.0 and NaN fail that comparison and
      // give 1.
      EXPECT_EQ(calls[0].arg(4), c.facing < 0.0f ? 0xFFFFFFFFu : 1u);
      for (std::size_t i = 1; i < calls.size(); ++i) {
        // These two routines work on the fighter record, the others on the GObj.
        const bool record = calls[i].target == kToAir || calls[i].target == kUnlock;
        EXPECT_EQ(calls[i].arg(3), record ? kFighter : kGObj) << i;
      }
    }
  }
}

TEST_F(DrazenDrop, LandingEntryClearsTheGroundSpeedFirst) {
  plant(kLand, {kToGround, kChangeMotionState});
  set_field(0xEC, 5.0f);
  f32 ground_speed_at_call = 1;
  stand_in(kToGround,
           [&](rt::Cpu& cpu) { ground_speed_at_call = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0xEC)); });
  run(kLand);
  ASSERT_EQ(order(), (std::vector<u32>{kToGround, kChangeMotionState}));
  EXPECT_EQ(f.calls()[0].arg(3), kFighter);
  EXPECT_EQ(ground_speed_at_call, 0.0f);
  expect_change(state_changes()[0], 363, 0, 0.0);
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0xEC, 0x21BC}));
  EXPECT_EQ(word(0x21BC), kLandingEffect);
}

// With the change clearing the callback words, as it does in the game, the
// landing effect is named after it.
TEST_F(DrazenDrop, LandingEffectOutlastsTheStateChange) {
  plant(kLand, {kToGround, kChangeMotionState});
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  f.set_u32(kFighter + 0x21BC, 0x80808080);
  run(kLand);
  EXPECT_EQ(word(0x10), 363u);
  EXPECT_EQ(word(0x21BC), kLandingEffect);
}

// Each callback clears its own word at +0x21BC, so it runs once. Bit 0x80 of +0x2219 guards the
// spawn; the two addresses at +0x21D4 and +0x21D8 are stored whether or not the effect is spawned.
TEST(DrazenDropEffects, OnceWhileTheBitIsClear) {
  struct Case {
    u32 fn, effect;
    bool fall;
  } const cases[] = {{kLandingEffect, 1240, false}, {kFallEffect, 1247, true}};
  for (const Case& c : cases) {
    for (const u8 before : {0x7Fu, 0x80u}) {
      SCOPED_TRACE(c.effect);
      SCOPED_TRACE(before);
      DrazenDrop t;
      t.plant(c.fn, {kEffect});
      t.f.set_u8(kFighter + 0x2219, before);
      t.f.set_u32(kFighter + 0x21BC, c.fn);
      // In the PowerPC calling convention, a condition bit tells a variadic callee whether floats
      // were passed. Starting with all bits set shows that the callback clears it before the call.
      t.f.cpu().regs.cr = 0xFFFFFFFF;
      t.run(c.fn);
      const bool spawns = !(before & 0x80);
      ASSERT_EQ(t.f.calls().size(), spawns ? 1u : 0u);
      if (spawns) {
        const auto& s = t.f.calls()[0];
        EXPECT_EQ(s.arg(3), c.effect);
        EXPECT_EQ(s.arg(4), kGObj);
        // The fall effect is tied to the first entry of the bone table, the landing effect to the
        // address of the field at +0xB0 in the record.
        EXPECT_EQ(s.arg(5), c.fall ? 0x80650080u : kFighter + 0xB0);
        EXPECT_FALSE(s.float_args());
        EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2219, 0x21D4, 0x21D8, 0x21BC}));
      } else {
        EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21D4, 0x21D8, 0x21BC}));
      }
      EXPECT_EQ(t.byte(0x2219), u8(before | 0x80));
      EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
      EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
      EXPECT_EQ(t.word(0x21BC), 0u);
    }
  }
}

// The calls of both runs are kept in one list, so the second check shows two ground queries. Only
// the zero answer leads to the fall.
TEST_F(DrazenDrop, LandingFallsWhenTheGroundIsLost) {
  plant(kLandingColl, {kOnGround, kCommonFall});
  answer(kOnGround, 0x80000000);
  run(kLandingColl);
  EXPECT_EQ(order(), (std::vector<u32>{kOnGround}));
  answer(kOnGround, 0);
  run(kLandingColl);
  EXPECT_EQ(order(), (std::vector<u32>{kOnGround, kOnGround, kCommonFall}));
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_drazen_down_test
