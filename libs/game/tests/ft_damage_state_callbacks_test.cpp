// The damage states' callbacks on the port fixture: the hit-stun countdown
// (its own function and the copy at the start of the animation callback),
// the end of the animation on the ground, in the air and with the early fall,
// the input callback's choice, the physics choice, and the landing by
// knockback speed with its thresholds and airborne flags other than 1.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace damage_state_callbacks {

// Guest addresses. The tests run the first five as functions; kDropOff is never run, only compared
// as the callback handed to the ground collision.
constexpr u32 kCountdown = 0x8008F744, kAnim = 0x8008F7F0, kIasa = 0x8008FA44, kPhys = 0x8008FB18,
              kColl = 0x8008FB64, kDropOff = 0x8008FC94;
constexpr u32 kResetInputs = 0x8007F86C, kHammer = 0x800C5240, kHammerEnd = 0x800C554C;
constexpr u32 kFramesRemaining = 0x8006F238, kIdle = 0x8008A2BC, kDamageFall = 0x80090780,
              kEarlyJump = 0x800CB870, kFallEnter = 0x800CC730;
constexpr u32 kDoIasa = 0x8008F938, kHammerFall = 0x800C5E94, kHammerWait = 0x800C5074, kFallIasa = 0x800CCAAC,
              kWaitIasa = 0x8008A4D4;
constexpr u32 kPhysStun = 0x80084EEC, kPhysAir = 0x80084DB0, kPhysGround = 0x80084F3C;
constexpr u32 kGroundColl = 0x800848DC, kLanded = 0x80081DD4, kBounce = 0x80097D40, kLanding = 0x800D5BF8,
              kLand = 0x8007D7FC;

struct DamageStateCallbacks : FighterStateFixture {
  DamageStateCallbacks() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    for (const u32 c : {kResetInputs, kHammer, kHammerEnd, kFramesRemaining, kIdle, kDamageFall, kEarlyJump,
                        kFallEnter, kDoIasa, kHammerFall, kHammerWait, kFallIasa, kWaitIasa, kPhysStun, kPhysAir,
                        kPhysGround, kGroundColl, kLanded, kBounce, kLanding, kLand})
      stand_in(c);
    // Guest code with each function's calls in the order of its steps.
    plant(kCountdown, {kResetInputs, kHammer, kHammerEnd});
    plant(kAnim, {kResetInputs, kHammer, kHammerEnd, kFramesRemaining, kIdle, kDamageFall, kEarlyJump, kFallEnter});
    plant(kIasa, {kDoIasa, kHammer, kHammerFall, kHammerWait, kFallIasa, kWaitIasa});
    plant(kPhys, {kPhysStun, kPhysAir, kPhysGround});
    // The order is the site numbering of the landing test, one word per call: 0 is the ground
    // collision, 1 the landed test, 5 the plain landing. kBounce stands twice because two sites
    // call it. Moving an entry changes the return addresses expected there.
    plant(kColl, {kGroundColl, kLanded, kBounce, kBounce, kLanding, kLand});
    // The end of hit-stun copies only the low half of this word to the fighter's halfword at
    // +0x2098, so 0x5678 is expected there; distinct halves show a read of the wrong one.
    f.set_u32(kCommonData + 0x4CC, 0x12345678);
    // Upper limit for the jump-out value at +0x2354: 4.0 still allows the early jump and 4.5 does
    // not.
    common(0x1D0, 4.0f);
    // Knockback speed from which a landing bounces. It must stay above the value at +0x1E4, or no
    // speed would be left for the middle outcome of the landing test.
    common(0x1E0, 6.0f);
    common(0x1E4, 5.0f);
  }
};

// The rule behind the rows: a stun above zero loses 1 per run, whatever the flag says, and
// hit-stun ends when bit 0x02 is set and the result is zero or less. So 0.5 becomes -0.5 and ends,
// 2.0 with flag 0x41 becomes 1.0 with nothing ended, and -4.0 ends without being lowered further.
TEST_F(DamageStateCallbacks, HitStunCountdown) {
  struct Case {
    f32 stun;
    u8 flag;  // byte +0x221C
    u32 hammer;
    f32 after;
    bool ends;
  };
  const Case cases[] = {
      {0.0f, 0x42, 0, 0.0f, true},   {0.5f, 0x42, 0, -0.5f, true}, {3.0f, 0x42, 0, 2.0f, false},
      {0.0f, 0x40, 0, 0.0f, false},  {2.0f, 0x41, 0, 1.0f, false}, {1.0f, 0x02, 1, 0.0f, true},
      {-4.0f, 0x02, 0, -4.0f, true},
  };
  // Any nonzero answer of the frames test: the animation goes on.
  for (const auto& [fn, remaining] : {std::pair{kCountdown, 1u}, std::pair{kAnim, 1u}, std::pair{kAnim, 0x80000000u}}) {
    // Every row writes all its inputs again, because a run changes the stun, the flag byte and the
    // halfword that the next row would otherwise inherit.
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("fn {:08X} stun {} flag {:02X} remaining {:X}", fn, k.stun, k.flag, remaining));
      answer(kHammer, k.hammer);
      answer(kFramesRemaining, remaining);
      set_field(0x2340, k.stun);
      f.set_u8(kFighter + 0x221C, k.flag);
      f.set_u16(kFighter + 0x2098, 0xAAAA);
      // The call log grows through the whole test, so each row looks only at the calls after this
      // index.
      const size_t before = f.calls().size();
      run(fn);
      EXPECT_EQ(field(0x2340), k.after);
      // Only bit 0x02 may go: 0x42 becomes 0x40, which shows that the neighbouring bits of the
      // byte survive.
      EXPECT_EQ(byte(0x221C), k.ends ? u8(k.flag & ~0x02) : k.flag);
      EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x2098), k.ends ? 0x5678 : 0xAAAA);
      std::vector<u32> called;
      for (size_t i = before; i < f.calls().size(); ++i) called.push_back(f.calls()[i].target);
      std::vector<u32> expected;
      if (k.ends) expected = {kResetInputs, kHammer};
      if (k.ends && k.hammer) expected.push_back(kHammerEnd);
      // The animation callback goes on to the frames test whether or not the stun ended. Its
      // answer is nonzero here, so no call may follow it.
      if (fn == kAnim) expected.push_back(kFramesRemaining);
      EXPECT_EQ(called, expected);
      if (k.ends && k.hammer) {
        // This callee takes the fighter itself in r3, not the game object that the state changes
        // get.
        EXPECT_EQ(f.calls_to(kHammerEnd).back().arg(3), kFighter);
      }
    }
  }
}

// The order of the checks shows in the rows: ground first, then hit-stun, keep lying, early jump
// and last the fall. The keep-lying row has a jump-out of 1.0, which would allow the early jump,
// yet neither that call nor its input bits appear.
TEST_F(DamageStateCallbacks, EndOfTheAnimation) {
  struct Case {
    const char* what;
    u32 airborne;
    u8 flag, keep_lying;
    // Zero means no early jump. Any other value up to the limit of 4.0 tries it, negative ones
    // included, as the row with -2.0 shows.
    f32 jump_out;
    u32 jumped;
    std::vector<u32> tail;  // the calls after the frames test
    bool forced_bits;
  };
  const Case cases[] = {
      {"ground", 0, 0x00, 0x00, 0.0f, 0, {kIdle}, false},
      {"airborne 2 counts as ground", 2, 0x00, 0x00, 0.0f, 0, {kIdle}, false},
      {"still in hit-stun", 1, 0x02, 0x00, 0.0f, 0, {}, false},
      {"keep lying", 1, 0x00, 0x20, 1.0f, 0, {kDamageFall}, false},
      {"fall", 1, 0x00, 0x00, 0.0f, 0, {kFallEnter}, false},
      {"early jump at the threshold", 1, 0x00, 0x00, 4.0f, 1, {kEarlyJump}, true},
      {"early jump refused", 1, 0x00, 0x00, -2.0f, 0, {kEarlyJump, kFallEnter}, true},
      {"above the threshold", 1, 0x00, 0x00, 4.5f, 1, {kFallEnter}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kFramesRemaining, 0);
    answer(kEarlyJump, k.jumped);
    answer(kHammer, 0);
    f.set_u32(kFighter + 0xE0, k.airborne);
    // High enough that the countdown at the start of the callback leaves 4.0. The hit-stun row
    // therefore stays in hit-stun, and the frames test is the first call in every row.
    set_field(0x2340, 5.0f);
    f.set_u8(kFighter + 0x221C, k.flag);
    f.set_u8(kFighter + 0x2224, k.keep_lying);
    set_field(0x2354, k.jump_out);
    f.set_u32(kFighter + 0x668, 0x100);
    const size_t before = f.calls().size();
    run(kAnim);
    std::vector<u32> called;
    // Starts one past the frames test, which is checked on its own below.
    for (size_t i = before + 1; i < f.calls().size(); ++i) called.push_back(f.calls()[i].target);
    EXPECT_EQ(f.calls()[before].target, kFramesRemaining);
    EXPECT_EQ(called, k.tail);
    // The early-jump path sets the bits 0xC00 on top of what is there, 0x100 | 0xC00 = 0xD00,
    // before the jump is tried, so they stay set when the jump is refused.
    EXPECT_EQ(word(0x668), k.forced_bits ? 0xD00u : 0x100u);
    for (size_t i = before; i < f.calls().size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), kGObj);
  }
}

// Hit-stun is decided before the hammer is even asked about, and a hammer before the early-jump
// bits are considered: both hammer rows with a jump-out of 1.0 on either side of the ground test
// leave the word at +0x668 alone.
TEST_F(DamageStateCallbacks, InputCallbackChoice) {
  struct Case {
    const char* what;
    u8 flag;
    u32 hammer, airborne;
    f32 jump_out;
    // Callee expected last. Only an airborne value of exactly 1 selects the falling variant; 2 is
    // handled like the ground.
    u32 last;
    bool forced_bits;
  };
  const Case cases[] = {
      {"in hit-stun", 0x02, 1, 1, 1.0f, kDoIasa, false},
      {"hammer in the air", 0x00, 1, 1, 1.0f, kHammerFall, false},
      {"hammer on the ground", 0x00, 1, 0, 1.0f, kHammerWait, false},
      {"hammer, airborne 2", 0x00, 1, 2, 1.0f, kHammerWait, false},
      {"fall with the early jump", 0x00, 0, 1, 4.0f, kFallIasa, true},
      {"fall, zero jump-out", 0x00, 0, 1, 0.0f, kFallIasa, false},
      {"wait", 0x00, 0, 0, -1.0f, kWaitIasa, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kHammer, k.hammer);
    f.set_u8(kFighter + 0x221C, k.flag);
    f.set_u32(kFighter + 0xE0, k.airborne);
    set_field(0x2354, k.jump_out);
    f.set_u32(kFighter + 0x668, 0x1);
    const size_t before = f.calls().size();
    run(kIasa);
    ASSERT_GT(f.calls().size(), before);
    EXPECT_EQ(f.calls().back().target, k.last);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    // In hit-stun the chosen callback is the only call; otherwise the hammer test comes before it,
    // which makes two.
    EXPECT_EQ(f.calls().size() - before, k.flag ? 1u : 2u);
    // The bits are set for the waiting fighter too, not only in the fall: 0x1 | 0xC00 = 0xC01.
    EXPECT_EQ(word(0x668), k.forced_bits ? 0xC01u : 0x1u);
  }
}

// The hit-stun bit matters only when the airborne word is exactly 1. On the ground, and for the
// value 2, the ground physics run whatever the bit holds.
TEST_F(DamageStateCallbacks, PhysicsChoice) {
  struct Case {
    u32 airborne;
    u8 flag;
    u32 callee;
  };
  for (const Case& k : {Case{1, 0x02, kPhysStun}, Case{1, 0x00, kPhysAir}, Case{0, 0x02, kPhysGround},
                        Case{2, 0x00, kPhysGround}}) {
    SCOPED_TRACE(fmt::format("airborne {} flag {:02X}", k.airborne, k.flag));
    f.set_u32(kFighter + 0xE0, k.airborne);
    f.set_u8(kFighter + 0x221C, k.flag);
    const size_t before = f.calls().size();
    run(kPhys);
    ASSERT_EQ(f.calls().size(), before + 1);
    EXPECT_EQ(f.calls().back().target, k.callee);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
  }
}

TEST_F(DamageStateCallbacks, LandingByKnockbackSpeed) {
  struct Case {
    const char* what;
    u32 airborne, landed;
    u8 keep_lying;
    f32 vx, vy;
    // The site counts the planted calls from 0. Site 3 returns to kColl + 16, while the keep-lying
    // bounce at site 2 returns to kColl + 12.
    u32 last, last_r3, site;
  };
  const Case cases[] = {
      {"no landing", 1, 0, 0x00, 3.0f, 4.0f, kLanded, kGObj, 1},
      {"keep lying", 1, 1, 0x20, 0.0f, 0.0f, kBounce, kGObj, 2},
      {"speed exactly the bounce threshold", 1, 1, 0x00, 3.6f, 4.8f, kBounce, kGObj, 3},
      {"speed exactly the landing threshold", 1, 1, 0x00, -3.0f, -4.0f, kLanding, kGObj, 4},
      {"slow", 1, 1, 0x00, 0.3f, 0.4f, kLand, kFighter, 5},
      {"airborne 2 lands too", 2, 1, 0x00, 0.0f, 0.0f, kLand, kFighter, 5},
      {"NaN speed", 1, 1, 0x00, std::numeric_limits<f32>::quiet_NaN(), 0.0f, kLand, kFighter, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kLanded, k.landed);
    f.set_u32(kFighter + 0xE0, k.airborne);
    f.set_u8(kFighter + 0x2224, k.keep_lying);
    set_field(0x8C, k.vx);
    set_field(0x90, k.vy);
    const size_t before = f.calls().size();
    run(kColl);
    EXPECT_EQ(f.calls()[before].target, kLanded);
    EXPECT_EQ(f.calls().back().target, k.last);
    EXPECT_EQ(f.calls().back().arg(3), k.last_r3);
    EXPECT_EQ(f.calls().size() - before, k.landed ? 2u : 1u);
    // The return address names the site: the keep-lying bounce and the fast
    // one are two calls of the same callee.
    EXPECT_EQ(f.calls().back().lr, kColl + 4 * (k.site + 1));
  }
  // On the ground: the edge handling with the drop-off callback, nothing else.
  f.set_u32(kFighter + 0xE0, 0);
  const size_t before = f.calls().size();
  run(kColl);
  ASSERT_EQ(f.calls().size(), before + 1);
  EXPECT_EQ(f.calls().back().target, kGroundColl);
  EXPECT_EQ(f.calls().back().arg(3), kGObj);
  // The callback is passed in r4 as a guest address, so the port must hand over this number and
  // not a host pointer.
  EXPECT_EQ(f.calls().back().arg(4), kDropOff);
}

}  // namespace damage_state_callbacks
}  // namespace korv::game::ft_state_test
