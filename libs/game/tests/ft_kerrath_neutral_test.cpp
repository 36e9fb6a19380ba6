// Kerrath's charge shot on the port fixture, case by case: the entries'
// order of stores, the shot's creation over its request word and a failed
// creation, the start's three ways out and their call sites, the charge's
// counter and level in signed arithmetic, the charging sound's index with
// its saturation and address wrap, the hold's buttons, the firing with its
// angle, level, recoil and the held item kept, the landing and ground-loss
// switches, the clean-ups on a null GObj, and the missile launch's fused
// offset and mode over the states.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_kerrath_neutral_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

constexpr u32 kShotGone = 0x801291F0, kInterrupted = 0x80129258, kMakeShot = 0x801292E4, kFire = 0x801293BC;
constexpr u32 kEnter = 0x8012954C, kAirEnter = 0x801295F0, kStartAnim = 0x80129684, kHoldAnim = 0x80129774;
constexpr u32 kCancelAnim = 0x80129940, kShotAnim = 0x801299D0, kAirStartAnim = 0x80129A14;
constexpr u32 kAirShotAnim = 0x80129A98, kHoldIasa = 0x80129B1C;
constexpr u32 kStartColl = 0x80129D48, kHoldColl = 0x80129DC8, kCancelColl = 0x80129E68, kShotColl = 0x80129EE8;
constexpr u32 kAirStartColl = 0x80129F68, kAirShotColl = 0x80129FE8;
constexpr u32 kMissiles = 0x8012A068, kMissile = 0x8012A074, kMissileEffect = 0x8012A168;

constexpr u32 kJointPosition = 0x8000B1CC, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kLanded = 0x80081D0C, kOnGround = 0x80082708, kPlaySfx = 0x80088148, kChargeSound = 0x80088510;
constexpr u32 kIdle = 0x8008A2BC, kSpecialFall = 0x80096900, kInterrupts = 0x8009917C, kColourAnim = 0x800BFFD0;
constexpr u32 kFall = 0x800CC730, kCreateShot = 0x802B55C8, kSendShot = 0x802B56E4, kRemoveShot = 0x802B5974;
constexpr u32 kLaunchMissile = 0x802B62D0, kSounds = 0x803CE6B8, kCleanUp = 0x80128428;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kShot = 0x80680000;
constexpr u32 kRemoveSites[] = {kRemoveShot, kDestroyEffects};

// The parts below 60 each get a joint of their own, 0x80690000 plus the part number, so a wrong
// part index gives a wrong but readable argument. The sound table is filled from two words before
// kSounds, since a negative index reads there. The recoil factor 1.3 has no exact binary form,
// which makes the rounding of the product matter in a comparison of bits.
struct KerrathChargeShot : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  KerrathChargeShot() {
    f.register_unit("vantor/ft/kinds/ftKerrath/ftkerrathspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    for (u32 part = 0; part < 60; ++part) f.set_u32(kParts + 16 * part, 0x80690000 + part);
    f.set_f32(kAttrs + 0x18, 5.0f);
    f.set_f32(kAttrs + 0x1C, 1.3f);
    f.set_u32(kAttrs + 0x20, 2);
    f.set_f32(kAttrs + 0x24, 0.0f);
    f.set_f32(kAttrs + 0x34, 4.0f);
    for (u32 i = 0; i < 8; ++i) f.set_u32(kSounds - 8 + 4 * i, 0x1000 + i);  // entry 0 is 0x1002
    set_field(0x2C, -1.0f);
    set_field(0x894, 12.75f);
  }
  void hold_shot() { f.set_u32(kFighter + 0x222C, kShot); }
  // The last run's stores inside the record, offsets only.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    // Each entry of fighter_stores begins with the guest address as eight hex digits. That prefix
    // is parsed and the record's base taken off, so an offset here names the same field as in
    // word(). The order is kept, because the order is what the tests compare.
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // These are the arguments of a change that starts a state afresh: no flags or partner, frame 0
  // at rate 1 and no blend. The ground/air switches pass other flags and a kept frame, so they are
  // checked separately.
  void expect_plain_change(const StateChange& c, u32 state) {
    EXPECT_EQ(c.gobj, kGObj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, 0u);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, 0.0);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
  }
  void expect_slots() {
    EXPECT_EQ(word(0x21DC), kCleanUp);
    EXPECT_EQ(word(0x21E4), kCleanUp);
  }
};

TEST_F(KerrathChargeShot, GroundEntryStoresInOrder) {
  plant(kEnter, {kChangeMotionState, kToGround, kFirstFrame});
  // 0x80808080 has a bit set in each byte, so clearing less than the full word leaves something
  // behind.
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u, 0x2344u}) f.set_u32(kFighter + o, 0x80808080);
  set_field(0x84, 9.0f);
  set_field(0x2348, 9.0f);
  run(kEnter);
  ASSERT_EQ(order(), (std::vector<u32>{kChangeMotionState, kToGround, kFirstFrame}));
  expect_plain_change(state_changes()[0], 343);
  EXPECT_EQ(f.calls()[1].arg(3), kFighter);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(store_offsets(),
            (std::vector<u32>{0x220C, 0x2208, 0x2204, 0x2200, 0x84, 0x21DC, 0x21E4, 0x2340, 0x2344, 0x2348}));
  for (const u32 o : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u, 0x2344u, 0x84u, 0x2348u})
    EXPECT_EQ(word(o), 0u) << o;
  expect_slots();
}

// The air entry has no kToGround call and no store to 0x84, so the 9.0 set before must survive.
// The 1 in 0x2340 is the fire-at-once flag: if the fighter lands during the air start and goes to
// 343, kStartAnim moves on to 346 instead of charging.
TEST_F(KerrathChargeShot, AirEntryKeepsTheVelocityAndFiresAtOnce) {
  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x84, 9.0f);
  run(kAirEnter);
  ASSERT_EQ(order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
  expect_plain_change(state_changes()[0], 347);
  EXPECT_EQ(store_offsets(),
            (std::vector<u32>{0x220C, 0x2208, 0x2204, 0x2200, 0x21DC, 0x21E4, 0x2340, 0x2344, 0x2348}));
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(field(0x84), 9.0f);
}

// The state change clears the interrupt slots as it records the new state:
// each way into a state of the move names the clean-up after the change.
TEST(KerrathChargeShotChanges, InterruptSlotsOutlastEveryChange) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> callees;
    u32 input;  // +0x668
    u32 state;
  } const cases[] = {
      {"ground entry", kEnter, {kChangeMotionState, kToGround, kFirstFrame}, 0, 343},
      {"air entry", kAirEnter, {kChangeMotionState, kFirstFrame}, 0, 347},
      {"start fires at once", kStartAnim, {kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState,
                                           kChangeMotionState}, 0, 346},
      {"start charges", kStartAnim, {kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState,
                                     kChangeMotionState}, 0, 344},
      {"air start", kAirStartAnim, {kMakeShot, kFramesLeft, kChangeMotionState}, 0, 348},
      {"hold fires", kHoldIasa, {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState, kChangeMotionState,
                                 kRemoveShot, kDestroyEffects}, 0x00000200, 346},
      {"hold stores", kHoldIasa, {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState, kChangeMotionState,
                                  kRemoveShot, kDestroyEffects}, 0x80000000, 345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    t.plant(c.fn, c.callees);
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.answer(kFramesLeft, 0);
    t.answer(kInterrupts, 0);
    // The expected state also prepares the input: the fire-at-once flag is 1 for the rows that end
    // in 346, which sends kStartAnim there although level 2 is short of the full charge.
    t.f.set_u32(kFighter + 0x2340, c.state == 346 ? 1 : 0);
    t.f.set_u32(kFighter + 0x2230, 2);
    t.f.set_u32(kFighter + 0x668, c.input);
    for (const u32 o : {0x21DCu, 0x21E4u}) t.f.set_u32(kFighter + o, 0x80808080);
    t.run(c.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.word(0x10), c.state);
    t.expect_slots();
  }
}

// The request must be exactly 1 and 0x222C must be empty; otherwise the routine returns 0 without
// a call or a store in the record. Once it acts, the result is an error flag and not a success
// flag: 0 when the shot was made, 1 when the creation returned null.
TEST(KerrathShotCreation, ActsOnlyOnRequestWithoutAShot) {
  struct Case {
    const char* what;
    u32 request;
    u32 shot;     // word at +0x222C before
    u32 created;  // the creation's answer
    bool creates;
    u32 result;
  } const cases[] = {
      {"no request", 0, 0, kShot, false, 0},
      {"request 2", 2, 0, kShot, false, 0},
      {"top bit", 0x80000001, 0, kShot, false, 0},
      {"shot exists", 1, kShot, kShot, false, 0},
      {"made", 1, 0, kShot, true, 0},
      {"failed", 1, 0, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    t.plant(kMakeShot, {kJointPosition, kCreateShot});
    t.answer(kCreateShot, c.created);
    t.f.set_u32(kFighter + 0x2200, c.request);
    t.f.set_u32(kFighter + 0x222C, c.shot);
    t.set_field(0x2C, -1.0f);
    t.f.cpu().regs.gpr[3] = kGObj;
    t.run(kMakeShot);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    if (!c.creates) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    // The routine's stack frame is 64 bytes, so its locals can be found from the stack top: the
    // offset vector at sp + 0x18 and the position at sp + 0x24. A different frame size would move
    // both.
    const u32 sp = testing::kStackTop - 64;
    const auto& calls = t.f.calls();
    ASSERT_EQ(t.order(), (std::vector<u32>{kJointPosition, kCreateShot}));
    EXPECT_EQ(calls[0].arg(3), 0x80690000u + 50);
    EXPECT_EQ(calls[0].arg(4), sp + 0x18);
    EXPECT_EQ(calls[0].arg(5), sp + 0x24);
    EXPECT_EQ(calls[1].arg(3), kGObj);
    EXPECT_EQ(calls[1].arg(4), sp + 0x24);
    EXPECT_EQ(calls[1].arg(5), 50u);
    EXPECT_EQ(calls[1].arg(6), 94u);
    EXPECT_EQ(calls[1].farg(1), -1.0);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x222C), c.created);
    // The offset vector z, y, x, then the position's z cleared.
    std::vector<u32> stack;
    // Keeps the writes to the 24 bytes of the two vectors, 0x18 to 0x2F, and drops the rest of the
    // frame. The offset's z at 0x20 is written first and holds the attribute 4.0; 0x2C is the
    // third word of the position.
    for (const mem::WriteLogEntry& e : t.log)
      if (e.addr >= sp + 0x18 && e.addr < sp + 0x30) stack.push_back(e.addr - sp);
    EXPECT_EQ(stack, (std::vector<u32>{0x20, 0x1C, 0x18, 0x2C}));
    EXPECT_EQ(t.single(sp + 0x20), 4.0f);
    EXPECT_EQ(t.single(sp + 0x18), 0.0f);
    if (c.created) {
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2200, 0x222C, 0x21DC, 0x21E4}));
    } else {
      // 0x222C appears twice: once for the null answer and once more as it is cleared on the
      // failure path, which leaves the clean-up slots alone.
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2200, 0x222C, 0x222C}));
      EXPECT_EQ(t.word(0x21DC), 0u);
    }
  }
}

// The routine has three state-change calls and two of them lead to 346, so the state alone can't
// tell which way was taken; the call site can. Fire at once asks for exactly 1, so a flag of 2
// falls through to the level check.
TEST(KerrathStart, ThreeWaysOutFromTheirOwnSites) {
  // Level 5 counts as full against 5.0 but falls short of 5.5, and a NaN full charge isn't reached
  // either, so those two rows go on to charge in 344.
  struct Case {
    const char* what;
    u32 frames_left;
    u32 fire_at_once;  // +0x2340
    u32 level;
    f32 full;
    int state;  // -1: none
    u32 site;   // of the change, among the three
  } const cases[] = {
      {"still playing", 1, 1, 5, 5.0f, -1, 0},
      {"fire at once", 0, 1, 0, 5.0f, 346, 0},
      {"fire flag 2 holds", 0, 2, 0, 5.0f, 344, 1},
      {"charge", 0, 0, 4, 5.0f, 344, 1},
      {"stored full charge", 0, 0, 5, 5.0f, 346, 2},
      {"not a whole full charge", 0, 0, 5, 5.5f, 344, 1},
      {"NaN full charge", 0, 0, 0, std::numeric_limits<f32>::quiet_NaN(), 344, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    t.plant(kStartAnim, {kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState, kChangeMotionState});
    t.answer(kFramesLeft, c.frames_left);
    t.f.set_u32(kFighter + 0x2340, c.fire_at_once);
    t.f.set_u32(kFighter + 0x2230, c.level);
    // The set top bit makes a clear visible: the way to 344 resets this word, while both ways to
    // 346 leave it as it was.
    t.f.set_u32(kFighter + 0x2234, 0x80000000);
    t.f.set_f32(kAttrs + 0x18, c.full);
    t.run(kStartAnim);
    EXPECT_EQ(t.f.calls()[0].target, kMakeShot);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    const auto changes = t.state_changes();
    if (c.state < 0) {
      EXPECT_TRUE(changes.empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    ASSERT_EQ(changes.size(), 1u);
    t.expect_plain_change(changes[0], u32(c.state));
    // Sites count through the planted callee list. kMakeShot and kFramesLeft take 0 and 1, so the
    // three changes are 2, 3 and 4.
    EXPECT_EQ(changes[0].lr, t.site(kStartAnim, 2 + c.site));
    t.expect_slots();
    EXPECT_EQ(t.word(0x2234), c.state == 344 ? 0u : 0x80000000u);
    if (c.state == 344) {
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2234, 0x21DC, 0x21E4}));
    }
  }
}

// The charging sound's table entry as the guest finds it.
u32 sound_address(i32 level, f32 full) {
  // Level 0 skips the division, so 0/0 can't produce a NaN. Otherwise the index is 5 × level /
  // full, truncated toward zero: level 1 of 3 gives 1.67 and so entry 1.
  const f32 q = level == 0 ? 0.0f : f32(level) / full;
  const f32 p = 5.0f * q;
  // Converting a float outside the range of i32 is undefined in C++, whereas the PowerPC
  // conversion saturates and turns NaN into the minimum. The branches spell that out, so the cast
  // sees values in range only.
  i32 index;
  if (std::isnan(p) || p <= -2147483648.0f)
    index = std::numeric_limits<i32>::min();
  else if (p >= 2147483648.0f)
    index = std::numeric_limits<i32>::max();
  else
    index = i32(p);
  // The product wraps at 32 bits: the minimum × 4 is 0 and lands on entry 0, while the maximum × 4
  // is 0xFFFFFFFC and lands one word before the table.
  return kSounds + 4 * u32(index);
}

TEST(KerrathHold, ChargingSoundEntryBySaturatedIndex) {
  struct Case {
    const char* what;
    u32 level;
    f32 full;
    u32 address;
  } const cases[] = {
      {"level 0 divides nothing", 0, 0.0f, kSounds},
      {"level 3 of 5", 3, 5.0f, kSounds + 12},
      {"level 4 of 5", 4, 5.0f, kSounds + 16},
      {"level 1 of 3", 1, 3.0f, kSounds + 4},
      {"negative level", 0xFFFFFFFF, 5.0f, kSounds - 4},
      {"zero full charge: infinity saturates high", 5, 0.0f, kSounds - 4},
      {"NaN saturates low", 2, std::numeric_limits<f32>::quiet_NaN(), kSounds},
      {"tiny full charge", 1, 1e-38f, kSounds - 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Checks the model against the address written in the row first, so the guest is then compared
    // with a value reached in two ways.
    ASSERT_EQ(sound_address(i32(c.level), c.full), c.address);
    KerrathChargeShot t;
    t.plant(kHoldAnim, {kChargeSound, kColourAnim, kChangeMotionState, kRemoveShot, kDestroyEffects});
    t.f.set_u32(kFighter + 0x2208, 0x80000000);
    t.f.set_u32(kFighter + 0x2230, c.level);
    t.f.set_f32(kAttrs + 0x18, c.full);
    t.f.set_u32(kFighter + 0x2344, 0);
    t.run(kHoldAnim);
    const auto sound = t.f.calls_to(kChargeSound).at(0);
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), rt::read32(t.f.cpu(), c.address));
    EXPECT_EQ(sound.arg(5), 0x7Fu);
    EXPECT_EQ(sound.arg(6), 0x40u);
    EXPECT_EQ(t.word(0x2208), 0u);
    EXPECT_EQ(t.word(0x2344), 1u);
  }
}

// Each run adds one to the counter. When it then exceeds the per-level attribute, it returns to 0
// and the level rises. With 2 per level, 1 becomes 2 and stays, while 2 becomes 3 and turns into a
// level. The comparison is signed: 0x7FFFFFFF wraps to 0x80000000, which is negative and so
// doesn't exceed 2.
TEST(KerrathHold, CounterAndLevelRiseInSignedSteps) {
  // The raised level is compared with the full charge as a float: 6 passes 5.5 and 5 doesn't. What
  // is stored at the end is the truncated charge, so level 6 goes back to 5. NaN fails the
  // comparison, so the hold goes on.
  struct Case {
    const char* what;
    u32 per_level;  // attribute +0x20
    u32 counter;    // before
    u32 level;      // before
    f32 full;
    u32 counter_after, level_after;
    bool full_charge;
  } const cases[] = {
      {"counting", 2, 1, 0, 5.0f, 2, 0, false},
      {"rises when it exceeds", 2, 2, 0, 5.0f, 0, 1, false},
      {"negative per level, negative counter", 0xFFFFFFFF, 0xFFFFFFFB, 3, 5.0f, 0xFFFFFFFC, 3, false},
      {"counter wraps negative", 2, 0x7FFFFFFF, 1, 5.0f, 0x80000000, 1, false},
      {"reaches the full charge", 2, 2, 4, 5.0f, 0, 5, true},
      {"beyond a half full charge", 0, 0, 5, 5.5f, 0, 5, true},
      {"below a half full charge", 0, 0, 4, 5.5f, 0, 5, false},
      {"NaN full charge never ends", 0, 0, 4, std::numeric_limits<f32>::quiet_NaN(), 0, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    t.plant(kHoldAnim, {kChargeSound, kColourAnim, kChangeMotionState, kRemoveShot, kDestroyEffects});
    t.hold_shot();
    // Marks effects as present. With 0 here the removal would skip kDestroyEffects, and the order
    // of four calls below would not hold.
    t.f.set_u32(kFighter + 0x2234, 1);
    t.f.set_u32(kAttrs + 0x20, c.per_level);
    t.f.set_u32(kFighter + 0x2344, c.counter);
    t.f.set_u32(kFighter + 0x2230, c.level);
    t.f.set_f32(kAttrs + 0x18, c.full);
    t.run(kHoldAnim);
    EXPECT_EQ(t.word(0x2344), c.counter_after);
    if (!c.full_charge) {
      EXPECT_EQ(t.word(0x2230), c.level_after);
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    ASSERT_EQ(t.order(), (std::vector<u32>{kColourAnim, kChangeMotionState, kRemoveShot, kDestroyEffects}));
    const auto& calls = t.f.calls();
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[0].arg(4), 0x35u);
    EXPECT_EQ(calls[0].arg(5), 0u);
    t.expect_plain_change(t.state_changes()[0], 345);
    EXPECT_EQ(calls[2].arg(3), kShot);
    EXPECT_EQ(calls[3].arg(3), kGObj);
    EXPECT_EQ(t.word(0x2230), u32(i32(c.full)));  // truncated
    EXPECT_EQ(t.word(0x222C), 0u);
    EXPECT_EQ(t.word(0x2234), 0u);
    t.expect_slots();
    const auto stores = t.store_offsets();
    // The level is written back as it rose, then as the truncated charge
    // before the change; the removal and the slots after it.
    EXPECT_EQ(std::vector<u32>(stores.end() - 5, stores.end()),
              (std::vector<u32>{0x2230, 0x222C, 0x2234, 0x21DC, 0x21E4}));
  }
}

// The common interruption is asked first, and a nonzero answer ends the routine with the shot
// removed, whatever buttons are down. Its 0x100 has an empty low byte, so the whole word has to be
// tested. Firing keeps the shot, because kFire launches it later; storing removes it and keeps the
// level.
TEST(KerrathHold, ButtonsAndTheCommonInterruption) {
  // 0x7FFFFDFF has all bits set except the fire bit 0x200 and the store bit 0x80000000, so no
  // other button may act.
  struct Case {
    const char* what;
    u32 interrupted;
    u32 input;
    int state;
    bool removes;
    bool slots;
  } const cases[] = {
      {"interrupted", 0x100, 0x80000200, -1, true, false},   {"fire", 0, 0x00000200, 346, false, true},
      {"fire beats store", 0, 0x80000200, 346, false, true}, {"store", 0, 0x80000000, 345, true, true},
      {"other buttons", 0, 0x7FFFFDFF, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    t.plant(kHoldIasa, {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState, kChangeMotionState, kRemoveShot,
                        kDestroyEffects});
    t.answer(kInterrupts, c.interrupted);
    t.hold_shot();
    t.f.set_u32(kFighter + 0x2234, 1);
    t.f.set_u32(kFighter + 0x668, c.input);
    t.f.set_u32(kFighter + 0x2230, 3);
    t.run(kHoldIasa);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.state < 0 ? 0u : 1u);
    if (c.state >= 0) {
      t.expect_plain_change(changes[0], u32(c.state));
      EXPECT_EQ(changes[0].lr, t.site(kHoldIasa, c.state == 346 ? 3 : 4));
    }
    const auto removals = t.f.calls_to(kRemoveShot);
    ASSERT_EQ(removals.size(), c.removes ? 1u : 0u);
    if (c.removes) {
      EXPECT_EQ(removals[0].arg(3), kShot);
      // The removal is planted twice: sites 1 and 2 belong to the interruption, 5 and 6 to
      // storing, where it follows the state change at site 4.
      EXPECT_EQ(removals[0].lr, t.site(kHoldIasa, c.interrupted ? 1 : 5));
      EXPECT_EQ(t.f.calls_to(kDestroyEffects).at(0).lr, t.site(kHoldIasa, c.interrupted ? 2 : 6));
    }
    EXPECT_EQ(t.word(0x21DC), c.slots ? kCleanUp : 0u);
    EXPECT_EQ(t.word(0x2230), 3u);  // storing keeps the level
  }
}

// A request of exactly 1 and a held shot are both needed. The angle is 0 for a facing of exactly
// 1.0 and pi for the other facings here, even 0.7 and -0.0. Recoil is given when 0xE0 is 1 or when
// the state is 348, so either sign of being airborne is enough.
TEST(KerrathFire, LaunchesWithAngleLevelAndFullCharge) {
  struct Case {
    const char* what;
    u32 request;  // +0x2204
    bool shot;
    f32 facing;
    u32 level;
    u32 state, situation;
    bool fires, recoils;
  } const cases[] = {
      {"no request", 0, true, 1.0f, 3, 346, 0, false, false},
      {"request 2", 2, true, 1.0f, 3, 346, 0, false, false},
      {"no shot", 1, false, 1.0f, 3, 346, 1, false, false},
      {"ground, right", 1, true, 1.0f, 3, 346, 0, true, false},
      {"ground, left, airborne", 1, true, -1.0f, 7, 346, 1, true, true},
      {"air state, on the ground", 1, true, 0.7f, 7, 348, 0, true, true},
      {"level with the top bit", 1, true, -0.0f, 0x80000001, 348, 2, true, true},
      {"situation 2 is not airborne", 1, true, 1.0f, 3, 346, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    t.plant(kFire, {kJointPosition, kSendShot, kDestroyEffects, kEffect});
    if (c.shot) t.hold_shot();
    t.f.set_u32(kFighter + 0x2204, c.request);
    t.set_field(0x2C, c.facing);
    t.f.set_u32(kFighter + 0x2230, c.level);
    t.f.set_u32(kFighter + 0x10, c.state);
    t.f.set_u32(kFighter + 0xE0, c.situation);
    t.f.set_u32(kFighter + 0x2234, 0x80000000);
    t.f.set_u32(kFighter + 0x1974, 0x80670000);
    t.f.set_f32(kAttrs + 0x18, 5.5f);
    t.set_field(0x80, 99.0f);
    // The launch picks up another item: the word is put back after.
    t.stand_in(kSendShot, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1974, 0x80671111); });
    // A PowerPC caller of a variadic function uses a condition bit to say whether float arguments
    // were passed. With all bits set beforehand, float_args() can be false only if the routine
    // clears that bit before it calls kEffect.
    t.f.cpu().regs.cr = 0xFFFFFFFF;
    t.run(kFire);
    if (!c.fires) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    const u32 sp = testing::kStackTop - 128;
    ASSERT_EQ(t.order(), (std::vector<u32>{kJointPosition, kSendShot, kDestroyEffects, kEffect}));
    const auto& calls = t.f.calls();
    EXPECT_EQ(calls[0].arg(3), 0x80690000u + 51);
    EXPECT_EQ(calls[0].arg(4), 0u);
    EXPECT_EQ(calls[0].arg(5), sp + 0x44);
    EXPECT_EQ(calls[1].arg(3), kShot);
    EXPECT_EQ(calls[1].arg(4), sp + 0x44);
    EXPECT_EQ(calls[1].farg(1), c.facing == 1.0f ? 0.0 : f64(std::bit_cast<f32>(0x40490FDBu)));
    // The level is converted as a signed word: 0x80000001 is -2147483647, which rounds to
    // -2147483648 as a float.
    EXPECT_EQ(calls[1].farg(2), f64(f32(i32(c.level))));
    EXPECT_EQ(calls[1].farg(3), 5.5);
    EXPECT_EQ(calls[2].arg(3), kGObj);
    EXPECT_EQ(calls[3].arg(3), 1158u);
    EXPECT_EQ(calls[3].arg(4), kGObj);
    EXPECT_EQ(calls[3].arg(5), sp + 0x44);
    EXPECT_EQ(calls[3].arg(6), kFighter + 0x2C);
    EXPECT_FALSE(calls[3].float_args());
    EXPECT_EQ(t.single(sp + 0x4C), 0.0f);
    EXPECT_EQ(t.word(0x2204), 2u);
    EXPECT_EQ(t.word(0x2230), 0u);
    EXPECT_EQ(t.word(0x222C), 0u);
    EXPECT_EQ(t.word(0x2234), 0u);
    EXPECT_EQ(t.word(0x1974), 0x80670000u);
    // Multiplied in the guest's order, level by factor first and facing last, since the results
    // are compared bit by bit. Facing left at level 7 gives about -9.1. With facing -0.0 and the
    // negative level the product is +0.0, and the comparison covers that sign too.
    const f32 recoil = c.facing * (1.3f * f32(i32(c.level)));
    EXPECT_EQ(bits(t.field(0x80)), c.recoils ? bits(recoil) : bits(99.0f));
    std::vector<u32> want{0x2204};
    if (c.recoils) want.push_back(0x80);
    for (const u32 o : {0x2230u, 0x222Cu, 0x2234u, 0x1974u}) want.push_back(o);
    const auto stores = t.store_offsets();
    // The launch stand-in's store of the held item comes between.
    std::vector<u32> own;
    for (std::size_t i = 0; i < stores.size(); ++i)
      if (!(stores[i] == 0x1974 && i + 1 < stores.size())) own.push_back(stores[i]);
    EXPECT_EQ(own, want);
  }
}

TEST_F(KerrathChargeShot, GroundFireAndCancelEndInTheIdleState) {
  plant(kShotAnim, {kFire, kFramesLeft, kIdle});
  plant(kCancelAnim, {kRemoveShot, kDestroyEffects, kFramesLeft, kIdle});
  for (const u32 left : {1u, 0u}) {
    f.clear_calls();
    answer(kFramesLeft, left);
    run(kShotAnim);
    EXPECT_EQ(order(), left ? (std::vector<u32>{kFire, kFramesLeft}) : (std::vector<u32>{kFire, kFramesLeft, kIdle}));
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
  // The cancel removes the shot but keeps the stored level.
  hold_shot();
  f.set_u32(kFighter + 0x2234, 0);
  f.set_u32(kFighter + 0x2230, 4);
  f.clear_calls();
  answer(kFramesLeft, 0);
  run(kCancelAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveShot, kFramesLeft, kIdle}));
  EXPECT_EQ(f.calls()[0].arg(3), kShot);
  EXPECT_EQ(word(0x2230), 4u);
  EXPECT_EQ(word(0x222C), 0u);
}

TEST_F(KerrathChargeShot, AirStartAndAirFire) {
  plant(kAirStartAnim, {kMakeShot, kFramesLeft, kChangeMotionState});
  answer(kFramesLeft, 1);
  // The fire-at-once flag is stored while frames are still left, so a landing halfway through the
  // animation already finds it set.
  run(kAirStartAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kMakeShot, kFramesLeft}));
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2340}));
  EXPECT_EQ(word(0x2340), 1u);
  answer(kFramesLeft, 0);
  run(kAirStartAnim);
  expect_plain_change(state_changes().at(0), 348);
  expect_slots();

  // The attribute at 0x24 is compared with zero as a float: -0.0 counts as zero and gives the
  // plain fall, while NaN is unequal to zero and gives the special fall, with its bits passed on
  // in f2.
  struct Case {
    f32 special;
    bool special_fall;
  } const cases[] = {{0.0f, false}, {-0.0f, false}, {0.6f, true}, {std::numeric_limits<f32>::quiet_NaN(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.special);
    KerrathChargeShot t;
    t.plant(kAirShotAnim, {kFire, kFramesLeft, kFall, kSpecialFall});
    t.f.set_f32(kAttrs + 0x24, c.special);
    t.run(kAirShotAnim);
    ASSERT_EQ(t.order(), (std::vector<u32>{kFire, kFramesLeft, c.special_fall ? kSpecialFall : kFall}));
    const auto& last = t.f.calls().back();
    EXPECT_EQ(last.arg(3), kGObj);
    if (c.special_fall) {
      EXPECT_EQ(last.arg(4), 1u);
      EXPECT_EQ(last.arg(5), 0u);
      EXPECT_EQ(last.arg(6), 1u);
      EXPECT_EQ(last.farg(1), 1.0);
      EXPECT_EQ(bits(f32(last.farg(2))), bits(c.special));
    }
  }
}

// The two tests are read differently. For kOnGround a nonzero word, even 0x80000000, keeps the
// state; kLanded has to be exactly 1, so 2 changes nothing. A switch carries on at the frame held
// in 0x894, 12.75 here, rather than at 0.
TEST(KerrathNeutralSwitches, GroundLostAndLandingKeepTheFrame) {
  struct Case {
    const char* what;
    u32 fn;
    u32 test;
    u32 answer;
    int state;
    bool to_air;
  } const cases[] = {
      {"start, ground lost", kStartColl, kOnGround, 0, 347, true},
      {"start, on ground", kStartColl, kOnGround, 0x80000000, -1, true},
      {"hold, ground lost", kHoldColl, kOnGround, 0, 348, true},
      {"cancel, ground lost", kCancelColl, kOnGround, 0, 348, true},
      {"fire, ground lost", kShotColl, kOnGround, 0, 348, true},
      {"fire, on ground", kShotColl, kOnGround, 1, -1, true},
      {"air start, landed", kAirStartColl, kLanded, 1, 343, false},
      {"air start, answer 2", kAirStartColl, kLanded, 2, -1, false},
      {"air fire, landed", kAirShotColl, kLanded, 1, 346, false},
      {"air fire, in the air", kAirShotColl, kLanded, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    // The hold makes a fourth call, for a sound, and stores 1 into 0x2204 after the slots, so a
    // charge that loses the ground asks for its shot.
    if (c.fn == kHoldColl)
      t.plant(c.fn, {c.test, kToAir, kChangeMotionState, kPlaySfx});
    else
      t.plant(c.fn, {c.test, c.to_air ? kToAir : kToGround, kChangeMotionState});
    t.answer(c.test, c.answer);
    t.run(c.fn);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    if (c.state < 0) {
      EXPECT_EQ(t.f.calls().size(), 1u);
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    const auto& calls = t.f.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1].target, c.to_air ? kToAir : kToGround);
    EXPECT_EQ(calls[1].arg(3), kFighter);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, u32(c.state));
    EXPECT_EQ(change.flags, 0x0C4C5080u);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(change.frame, 12.75);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    t.expect_slots();
    if (c.fn == kHoldColl) {
      ASSERT_EQ(calls.size(), 4u);
      EXPECT_EQ(calls[3].arg(3), kFighter);
      EXPECT_EQ(calls[3].arg(4), 0x3F7B5u);
      EXPECT_EQ(calls[3].arg(5), 0x7Fu);
      EXPECT_EQ(calls[3].arg(6), 0x40u);
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21DC, 0x21E4, 0x2204}));
      EXPECT_EQ(t.word(0x2204), 1u);
    } else {
      EXPECT_EQ(calls.size(), 3u);
    }
  }
}

// kShotGone forgets the shot and destroys its effects but keeps the level. kInterrupted also
// removes the shot, and it clears the level even with nothing held. A zero word skips the matching
// call, and a null GObj ends either routine before any store to the record.
TEST(KerrathNeutralCleanUps, NullGObjAndWhatEachClears) {
  struct Case {
    const char* what;
    u32 fn;
    u32 gobj;
    u32 shot, effects;
    std::vector<u32> calls;
    bool clears_level;
  } const cases[] = {
      {"destroyed, null", kShotGone, 0, kShot, 1, {}, false},
      {"destroyed, shot and effects", kShotGone, kGObj, kShot, 1, {kDestroyEffects}, false},
      {"destroyed, nothing", kShotGone, kGObj, 0, 0, {}, false},
      {"interrupted, null", kInterrupted, 0, kShot, 1, {}, false},
      {"interrupted, shot and effects", kInterrupted, kGObj, kShot, 1, {kRemoveShot, kDestroyEffects}, true},
      {"interrupted, nothing", kInterrupted, kGObj, 0, 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    if (c.fn == kShotGone)
      t.plant(c.fn, {kDestroyEffects});
    else
      t.plant(c.fn, {kRemoveShot, kDestroyEffects});
    t.f.set_u32(kFighter + 0x222C, c.shot);
    t.f.set_u32(kFighter + 0x2234, c.effects);
    t.f.set_u32(kFighter + 0x2230, 4);
    t.run(c.fn, c.gobj);
    EXPECT_EQ(t.order(), c.calls);
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), call.target == kRemoveShot ? kShot : kGObj);
    if (c.gobj == 0) {
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    EXPECT_EQ(t.word(0x222C), 0u);
    EXPECT_EQ(t.word(0x2234), 0u);
    EXPECT_EQ(t.word(0x2230), c.clears_level ? 0u : 4u);
  }
}

// The top bit must come back as well, and an empty log shows that the query stores nothing.
TEST_F(KerrathChargeShot, MissileCountIsTheWholeWord) {
  plant(kMissiles, {});
  f.set_u32(kFighter + 0x2238, 0x80000005);
  run(kMissiles);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000005u);
  EXPECT_TRUE(log.empty());
}

// x is moved by offset × facing in a fused multiply-add, which rounds once. In the last row the
// exact product is 1 + 4·2^-23 + 3·2^-46: rounding it separately loses the last term and leaves 0
// after adding x, while the fused result is 3·2^-46. States 349 and 351 give mode 0, the other
// states here mode 1.
TEST(KerrathMissile, LaunchesAtTheFusedOffsetWithItsMode) {
  struct Case {
    const char* what;
    u8 flags;
    u32 state;
    f32 offset, facing, x;
    u32 mode;
  } const cases[] = {
      {"no request", 0x7F, 349, 4.0f, 1.0f, 0.0f, 0},
      {"state 349", 0x80, 349, 4.0f, 1.0f, 0.5f, 0},
      {"state 351", 0xFF, 351, 0.1f, -1.0f, 0.3f, 0},
      {"state 350", 0x80, 350, 1.1f, 0.7f, -2.9f, 1},
      {"state 352", 0x81, 352, 3.3333333f, 0.3f, -1.0f, 1},
      {"fused rounding", 0x80, 348, 0x1.000002p0f, 0x1.000006p0f, -0x1.000008p0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KerrathChargeShot t;
    t.plant(kMissile, {kJointPosition, kLaunchMissile, kMissileEffect});
    const f32 x = c.x;
    // Fills the vector that r5 points to, so the offset is added to a known x, and y can be seen
    // to stay at 2.
    t.stand_in(kJointPosition, [x](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], bits(x));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(2.0f));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(3.0f));
    });
    t.f.set_u8(kFighter + 0x2210, c.flags);
    t.f.set_u32(kFighter + 0x10, c.state);
    // The count wraps from here to 0, which shows that it isn't clamped.
    t.f.set_u32(kFighter + 0x2238, 0xFFFFFFFF);
    t.f.set_u32(kFighter + 0x21BC, 0x80123456);
    t.f.set_f32(kAttrs + 0x34, c.offset);
    t.set_field(0x2C, c.facing);
    t.run(kMissile);
    if (!(c.flags & 0x80)) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    const u32 sp = testing::kStackTop - 48;
    ASSERT_EQ(t.order(), (std::vector<u32>{kJointPosition, kLaunchMissile, kMissileEffect}));
    const auto& calls = t.f.calls();
    EXPECT_EQ(calls[0].arg(3), 0x80690000u + 56);
    EXPECT_EQ(calls[0].arg(4), 0u);
    EXPECT_EQ(calls[0].arg(5), sp + 0x14);
    EXPECT_EQ(bits(t.single(sp + 0x14)), bits(std::fmaf(c.offset, c.facing, c.x)));
    EXPECT_EQ(t.single(sp + 0x18), 2.0f);
    EXPECT_EQ(calls[1].arg(3), kGObj);
    EXPECT_EQ(calls[1].arg(4), sp + 0x14);
    EXPECT_EQ(calls[1].arg(5), c.mode);
    EXPECT_EQ(calls[1].farg(1), f64(c.facing));
    EXPECT_EQ(calls[2].arg(3), kGObj);
    EXPECT_EQ(calls[2].arg(4), sp + 0x14);
    EXPECT_EQ(t.byte(0x2210), u8(c.flags & 0x7F));
    EXPECT_EQ(t.word(0x2238), 0u);
    EXPECT_EQ(t.word(0x21BC), 0u);
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2210, 0x2238, 0x21BC}));
  }
}

// The top bit of 0x2219 marks the effect as made. From 0x7F the effect is made and the bit added,
// giving 0xFF; from 0xFF there is no second effect and the byte isn't stored again, but the two
// slots are written either way.
TEST(KerrathMissile, EffectOnceThenOnlyThePauseSlots) {
  for (const u8 before : {0x7Fu, 0xFFu}) {
    SCOPED_TRACE(before);
    KerrathChargeShot t;
    t.plant(kMissileEffect, {kEffect});
    t.f.set_u8(kFighter + 0x2219, before);
    t.f.cpu().regs.gpr[4] = 0x816F0000;
    t.f.cpu().regs.cr = 0xFFFFFFFF;
    t.run(kMissileEffect);
    if (before & 0x80) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x21D4, 0x21D8}));
    } else {
      const auto spawn = t.f.calls_to(kEffect).at(0);
      EXPECT_EQ(spawn.arg(3), 1155u);
      EXPECT_EQ(spawn.arg(4), kGObj);
      EXPECT_EQ(spawn.arg(5), 0x816F0000u);
      EXPECT_FALSE(spawn.float_args());
      EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2219, 0x21D4, 0x21D8}));
    }
    EXPECT_EQ(t.byte(0x2219), 0xFF);
    EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
  }
}

}  // namespace
}  // namespace korv::game::ft_kerrath_neutral_test
