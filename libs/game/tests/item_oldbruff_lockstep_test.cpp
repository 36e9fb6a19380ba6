// The OldBruff in lockstep against guest code written from its steps, in
// both floating-point modes: every function of the unit, the shared ones at
// each of their addresses; the facing tests with exact and NaN facings, the
// walk turns with the walk-loop flag and each wall value, the inline walk
// entry of the +x walk (its two state changes to one callee), the wait time
// converted toward zero, the damage sum with its limit, the 0.2 lift and the
// defeat draw, and the stomp hook on the ground and in the air.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_oldbruff();

namespace korv::game::item_oldbruff_lockstep_test {
namespace item_oldbruff_lockstep_test {
namespace {

using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

// Functions with the same steps at different addresses have a constant each, such as kFall3Phys
// and kFall4Phys, because each address is checked on its own.
constexpr u32 kEvt = 0x802D73D0, kSetup = 0x802D73F0, kWait = 0x802D747C, kWaitAnim = 0x802D74D0,
              kWaitPhys = 0x802D74D8, kWaitColl = 0x802D7550, kWalkLeft = 0x802D758C, kLeftAnim = 0x802D75F8,
              kLeftPhys = 0x802D7670, kLeftColl = 0x802D76EC, kWalkRight = 0x802D775C, kRightAnim = 0x802D77C8,
              kRightPhys = 0x802D788C, kRightColl = 0x802D795C, kFall3Anim = 0x802D7A18, kFall3Phys = 0x802D7A60,
              kFall3Coll = 0x802D7A90, kFall = 0x802D7AF0, kFall4Anim = 0x802D7B3C, kFall4Phys = 0x802D7B84,
              kFall4Coll = 0x802D7BB4, kPickedUp = 0x802D7C14, kHeldAnim = 0x802D7C58, kHeldPhys = 0x802D7CB0,
              kDropped = 0x802D7CB4, kThrown = 0x802D7D18, kThrownAnim = 0x802D7D7C, kThrownPhys = 0x802D7DC4,
              kThrownColl = 0x802D7DF4, kHurtAnim = 0x802D7E18, kHurtPhys = 0x802D7EAC, kHurtColl = 0x802D7ED4,
              kDamage = 0x802D7F38, kStomp = 0x802D8098, kSquash = 0x802D813C, kSquashAnim = 0x802D8190,
              kSquashPhys = 0x802D81D8, kSquashColl = 0x802D81DC, kSquashAir = 0x802D81FC, kSquashAirAnim = 0x802D8240,
              kSquashAirPhys = 0x802D8274, kSquashAirColl = 0x802D82A4, kBounce = 0x802D82C4, kBounceAnim = 0x802D8330,
              kBouncePhys = 0x802D8378, kBounceColl = 0x802D837C, kLaunch = 0x802D839C, kLaunchAnim = 0x802D8408,
              kLaunchPhys = 0x802D8450, kLaunchColl = 0x802D846C, kHooked = 0x802D848C, kEvt2 = 0x802D84D8;
constexpr u32 kStats = 0x80A34000, kWalkerData = 0x80A35000, kStomper = 0x80B10000, kOther = 0x80B20000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Names the answer queues. Callees on the same slot draw from one queue in the order they are
// called, so a test that runs two of them has to lay two answers. The tests lay none for
// kStateSlot or kOtherSlot.
enum Slot : u32 {
  kStateSlot = 1,
  kAnimSlot,
  kWallSlot,
  kContactSlot,
  kSideSlot,
  kExtraSlot,
  kRandfSlot,
  kKnockSlot,
  kStepSlot,
  kOtherSlot
};

constexpr u32 kOwnEntries[] = {kWait, kWalkLeft, kWalkRight, kFall, kSquashAir, kSquash, kBounce, kLaunch, kHooked};

struct Bench : projectile_lockstep::Bench {
  // own: the unit's entries the callbacks call stood in.
  explicit Bench(bool own) : projectile_lockstep::Bench(guest_code_item_oldbruff(), {"vantor/it/kinds/itoldbruff"}) {
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x80272C6C, stand_in<0x80272C6C, kAnimSlot, 1>, r3);
    port(0x80276308, stand_in<0x80276308, kWallSlot, 1>, r3);
    port(0x802750E8, stand_in<0x802750E8, kContactSlot, 2>, r3);
    port(0x8026B684, stand_in<0x8026B684, kSideSlot, 1, 0, 3>, none);
    port(0x8027CBFC, stand_in<0x8027CBFC, kExtraSlot, 1>, none);
    port(0x80380528, stand_in<0x80380528, kRandfSlot, 0>, none);
    port(0x8027B798, stand_in<0x8027B798, kKnockSlot, 2>, r3);
    // Six callees share kStepSlot from here on, among them 0x8026E414 and 0x8027C794, which the
    // landing callbacks call one after the other.
    port(0x8026D62C, stand_in<0x8026D62C, kStepSlot, 2>, r3);
    port(0x8026E414, stand_in<0x8026E414, kStepSlot, 2>, r3);
    port(0x8027C794, stand_in<0x8027C794, kStepSlot, 1>, r3);
    port(0x8027C824, stand_in<0x8027C824, kStepSlot, 2>, r3);
    port(0x8026DFB0, stand_in<0x8026DFB0, kStepSlot, 1>, r3);
    port(0x8027C79C, stand_in<0x8027C79C, kStepSlot, 1>, r3);
    port(0x8026B894, stand_in<0x8026B894, kOtherSlot, 2>, none);
    port(0x8027B730, stand_in<0x8027B730, kOtherSlot, 1>, none);
    port(0x8027542C, stand_in<0x8027542C, kOtherSlot, 1>, none);
    port(0x80275270, stand_in<0x80275270, kOtherSlot, 1>, none);
    port(0x80274740, stand_in<0x80274740, kOtherSlot, 1>, none);
    port(0x8027CAD8, stand_in<0x8027CAD8, kOtherSlot, 1>, none);
    port(0x8027C0A8, stand_in<0x8027C0A8, kOtherSlot, 1, 2>, none);
    port(0x802756E0, stand_in<0x802756E0, kOtherSlot, 1>, none);
    port(0x8027C8D0, stand_in<0x8027C8D0, kOtherSlot, 2, 1, 3>, none);
    port(0x80272860, stand_in<0x80272860, kOtherSlot, 1, 2>, none);
    port(0x80275474, stand_in<0x80275474, kOtherSlot, 1>, none);
    port(0x8027CBA4, stand_in<0x8027CBA4, kOtherSlot, 1>, none);
    port(0x8027CB3C, stand_in<0x8027CB3C, kOtherSlot, 1>, none);
    port(0x80274C88, stand_in<0x80274C88, kOtherSlot, 1>, none);
    port(0x8027C56C, stand_in<0x8027C56C, kOtherSlot, 1, 1>, none);
    port(0x8027C9D8, stand_in<0x8027C9D8, kOtherSlot, 1>, none);
    port(0x802756D0, stand_in<0x802756D0, kOtherSlot, 1>, none);
    port(0x8027CE44, stand_in<0x8027CE44, kOtherSlot, 1>, none);
    port(0x80030E44, stand_in<0x80030E44, kOtherSlot, 2, 0, 4>, none);
    port(0x802762BC, stand_in<0x802762BC, kOtherSlot, 1>, none);
    port(0x802762B0, stand_in<0x802762B0, kOtherSlot, 1>, none);
    port(0x8026AE84, stand_in<0x8026AE84, kOtherSlot, 4>, r3);
    port(0x80086D40, stand_in<0x80086D40, kOtherSlot, 3>, none);
    port(0x8027CC88, stand_in<0x8027CC88, kOtherSlot, 1>, none);
    port(0x8027B964, stand_in<0x8027B964, kOtherSlot, 2>, none);
    port(0x8027BA54, stand_in<0x8027BA54, kOtherSlot, 2>, none);
    port(0x80274CAC, stand_in<0x80274CAC, kOtherSlot, 1>, none);
    if (own) {
      for (const u32 entry : kOwnEntries) port(entry, stand_in<0, kOtherSlot, 1>, none);
      // kHooked is in kOwnEntries too, so this follows the loop, which has just given it the
      // one-argument form. Its new state and third argument matter, hence three logged integers.
      port(kHooked, stand_in<kHooked, kOtherSlot, 3>, none);
    }
    // The first attribute word is a pointer. Behind it lie the damage limit as an integer at +0
    // and a speed as a single at +4.
    word(kAttrs + 0x00, kStats);
    put(kStats + 4, 1.7f);
    word(kStats + 0, 40);
    put(kAttrs + 0x08, 0.4f);
    put(kAttrs + 0x0C, 7.9f);
    // The defeat chance is read through this global pointer, at +8 of the block it points to. Only
    // the damage test writes that value.
    word(0x804D6D40, kWalkerData);
    put(kCommonAttrs + 0x10, 0.35f);
    put(kCommonAttrs + 0x14, -4.5f);
    // The constant 0.2 is needed twice, as a double for the comparison and as a single for the
    // store. They are not equal: 0.2f is about 0.200000003, slightly above the double.
    const u32 k = cpu().regs.gpr[2] + 0x7110;
    rt::write64(cpu(), k, std::bit_cast<u64>(0.2));
    put(k + 8, 0.2f);
  }
};

// One item state. The flags are full words, so that values other than 0 and 1 can be tried.
struct Fixture {
  const char* what;
  u32 state, airborne, loop, walked;
  f32 facing, vx, vy;
};

// Writes the fixture into the item at kItem. It has to run after reset and before check, and a
// test that wants another value writes it afterwards.
void lay(Bench& b, const Fixture& x) {
  b.word(kItem + 0x24, x.state);
  b.word(kItem + 0xC0, x.airborne);
  b.word(kItem + 0xDFC, x.loop);
  b.put(kItem + 0xDF4, 2.25f);
  b.word(kItem + 0xDF8, x.walked);
  b.put(kItem + 0x2C, x.facing);
  b.put_vec(kItem + 0x40, x.vx, x.vy, 1.25f);
  b.put_vec(kItem + 0x4C, 10.0f, 20.0f, 0.0f);
  // Leaves a stomper in place for the stomp hook; the other functions run with it set as well.
  b.word(kItem + 0xCFC, kStomper);
}

// The facings surround the exact comparisons: 1.0, its next single 1.0000001, 0.5, -1.0, -0.0 and
// NaN. The flag words include 2, 0x80000000 and 0xFFFFFFFF, which count as set only if the code
// tests for nonzero rather than for 1.
const Fixture kFixtures[] = {
    {"waiting, right", 0, 0, 0, 0, 1.0f, 3.0f, -2.0f},
    {"walking left, airborne", 1, 1, 1, 5, -1.0f, -3.0f, 0.1f},
    {"walking right, odd airborne", 2, 2, 1, 0, 0.5f, 0.0f, 0.2f},
    {"thrown, -0.0", 6, 1, 0, 0xFFFFFFFF, -0.0f, 1e-30f, 0.3f},
    {"hurt, NaN", 9, 0xFFFFFFFF, 1, 1, kNaN, kNaN, kNaN},
    {"falling, just above 1.0", 3, 0, 0x80000000, 0x80000000, 1.0000001f, 3e38f, -0.0f},
};

// The callbacks: each run over the fixtures with their callees answering
// the values given in turn.
TEST(OldBruffLockstep, CallbacksOverTheFixtures) {
  Bench b(true);
  const u32 callbacks[] = {kEvt,        kSetup,      kWaitAnim,      kWaitPhys,      kWaitColl,      kLeftAnim,
                           kLeftPhys,   kLeftColl,   kRightAnim,     kRightPhys,     kRightColl,     kFall3Anim,
                           kFall3Phys,  kFall3Coll,  kFall4Anim,     kFall4Phys,     kFall4Coll,     kPickedUp,
                           kHeldAnim,   kHeldPhys,   kDropped,       kThrown,        kThrownAnim,    kThrownPhys,
                           kThrownColl, kHurtAnim,   kHurtPhys,      kHurtColl,      kStomp,         kSquashAnim,
                           kSquashPhys, kSquashColl, kSquashAirAnim, kSquashAirPhys, kSquashAirColl, kBounceAnim,
                           kBouncePhys, kBounceColl, kLaunchAnim,    kLaunchPhys,    kLaunchColl,    kEvt2};
  struct Answers {
    const char* what;
    u32 anim, wall, contact, step;
  };
  // The wall value 0x80000004 contains the bit 4 but is not equal to 4, so it tells a bit test
  // from a comparison. The contact and step answers 0x80000000 and 0xFFFFFFFF do the same for
  // tests against 1.
  const Answers answers[] = {
      {"ended, wall 4", 0, 4, 1, 1},
      {"running, wall 8", 1, 8, 0, 0},
      {"ended, wall 8", 0, 8, 0x80000000, 0xFFFFFFFF},
      {"ended, wall 0x80000004", 0, 0x80000004, 2, 1},
  };
  // 42 functions with 4 answer sets and 6 fixtures make 1008 checks in each floating-point mode,
  // so a fixture or answer set added here multiplies quickly.
  for (const u32 fn : callbacks) {
    SCOPED_TRACE(fn);
    both_fp_modes::for_cases_in_both_fp_modes(answers, [&](const Answers& a) {
      for (const Fixture& x : kFixtures) {
        b.reset();
        // The exception bits of FPSCR are sticky, so the NaN fixture could otherwise leave flags
        // that the next check starts with.
        b.cpu().regs.fpscr = 0;
        b.answers(kAnimSlot, {a.anim});
        b.answers(kWallSlot, {a.wall});
        b.answers(kContactSlot, {a.contact});
        // Two equal answers, because a collision callback can call two callees that draw from this
        // slot.
        b.answers(kStepSlot, {a.step, a.step});
        // Setup takes its facing from this answer, so -1.0 differs from the 1.0 of the first
        // fixture.
        b.float_answers(kSideSlot, {-1.0f});
        lay(b, x);
        // kOther is the second argument for the callbacks that take one; for the rest it is just a
        // value left in r4.
        b.check("callback", fn, {kGObj, kOther});
      }
    });
  }
}

TEST(OldBruffLockstep, EntriesOverTheFixtures) {
  // With own false the entries are not stood in for, so kWait really runs on into kHooked.
  Bench b(false);
  both_fp_modes::for_cases_in_both_fp_modes(kFixtures, [&](const Fixture& x) {
    for (const u32 fn : kOwnEntries) {
      SCOPED_TRACE(fn);
      b.reset();
      b.cpu().regs.fpscr = 0;
      lay(b, x);
      // Makes the stored speed equal to the item's x velocity, so the limit in the air squash is
      // tried at equality, and also with NaN and 3e38.
      b.put(kStats + 4, x.vx);
      // kHooked takes all three arguments. The high bit in 0x80000005 shows whether the state
      // number is passed on as a whole word.
      b.check("entry", fn, {kGObj, 0x80000005, 0x12});
    }
  });
}

TEST(OldBruffLockstep, WaitAfterALandingConvertsTowardZero) {
  Bench b(true);
  // Truncation gives 7, 0, 0 and -7 for the first four. 3e9, -3e9 and NaN do not fit an int, where
  // a plain C++ cast is undefined but PowerPC's fctiwz gives 0x7FFFFFFF, 0x80000000 and
  // 0x80000000. 2147483520 is the largest single below 2^31 and still fits.
  const f32 waits[] = {7.9f, 0.99f, -0.5f, -7.9f, 3e9f, -3e9f, kNaN, 2147483520.0f};
  for (const u32 fn : {kFall3Coll, kFall4Coll}) {
    for (const f32 w : waits) {
      SCOPED_TRACE(w);
      b.reset();
      b.cpu().regs.fpscr = 0;
      // The landing callee draws the 1 and the callee that supplies the result draws the 0.
      b.answers(kStepSlot, {1, 0});
      b.put(kAttrs + 0x0C, w);
      b.check("landing wait", fn, {kGObj});
    }
  }
}

TEST(OldBruffLockstep, DamageLimitLiftAndDefeatDraw) {
  Bench b(true);
  // taken and limit are integers and extra is a float, so the sum is compared after conversion: 35
  // + 5 equals the limit of 40 and the creature survives, while 36 + 5 = 41 defeats it. 16777217
  // is the first integer a single cannot hold.
  struct Case {
    const char* what;
    u32 taken, limit, state, knocked;
    f32 extra, vy, draw, chance;
  };
  // State 6, thrown, leads to defeat even with no damage. The draw matters only in defeats, where
  // equal draw and chance and a NaN chance settle which way the comparison goes.
  const Case cases[] = {
      {"hurt on the ground", 10, 40, 0, 0, 0.0f, 3.0f, 0.5f, 0.5f},
      {"equal to the limit", 35, 40, 1, 1, 5.0f, 0.1f, 0.5f, 0.5f},
      {"lifted to 0.2", 10, 40, 2, 1, 0.0f, -1.0f, 0.5f, 0.5f},
      {"exactly 0.2f", 10, 40, 2, 1, 0.0f, 0.2f, 0.5f, 0.5f},
      {"above 0.2", 10, 40, 2, 0x80000000, 0.0f, 0.2000001f, 0.5f, 0.5f},
      {"NaN lift", 10, 40, 2, 1, 0.0f, kNaN, 0.5f, 0.5f},
      {"one above the limit", 36, 40, 1, 0, 5.0f, 0.1f, 0.3f, 0.5f},
      {"thrown", 0, 40, 6, 0, 0.0f, 0.1f, 0.7f, 0.5f},
      {"draw equal to the chance", 50, 40, 1, 0, 0.0f, 0.1f, 0.5f, 0.5f},
      {"NaN chance", 50, 40, 1, 0, 0.0f, 0.1f, 0.5f, kNaN},
      {"negative limit", 0, 0xFFFFFFFF, 1, 0, 0.0f, 0.1f, 0.9f, 0.5f},
      {"total above 2^24", 16777217, 0x7FFFFFFF, 1, 0, 0.0f, 0.1f, 0.9f, 0.5f},
      {"NaN extra", 5, 40, 1, 0, kNaN, 0.1f, 0.9f, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.cpu().regs.fpscr = 0;
    b.float_answers(kExtraSlot, {k.extra});
    b.float_answers(kRandfSlot, {k.draw});
    b.answers(kKnockSlot, {k.knocked});
    b.word(kItem + 0xC9C, k.taken);
    b.word(kStats + 0, k.limit);
    b.word(kItem + 0x24, k.state);
    // The y part of the velocity, 4 past its start at +0x40. A knock-back raises it to 0.2 if it
    // is lower, so -1.0 ends at 0.2 and 0.2000001 stays.
    b.put(kItem + 0x44, k.vy);
    b.put(kWalkerData + 8, k.chance);
    // The bounce and launch defeats are stood in for here, so the check ends at the choice between
    // them.
    b.check("damage", kDamage, {kGObj});
  });
}

}  // namespace
}  // namespace item_oldbruff_lockstep_test
}  // namespace korv::game::item_oldbruff_lockstep_test
