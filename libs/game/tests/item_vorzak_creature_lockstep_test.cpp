// The projectile-throwing creature in lockstep against guest code written
// from its steps, in both floating-point modes: set-up, state entries, the
// cycles of state 2 over counters, the physics and collision steps over air
// states, the state-2 hook's side switch, projectile countdown and effect
// timers (its four effect sites and the scale carried between them), the
// projectile spawner's angle, side, descriptor and sounds, and the
// projectile kinds. Stand-ins log their arguments, CR bit 6 and return
// addresses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "item_creature_lockstep_bench.h"
#include "ppc/fp.h"

// Declared at global scope, ahead of the namespaces, so the name binds to the global function; the
// fixture hands its result to CreatureBench as the guest side of each comparison.
const korv::testing::GuestCode& guest_code_item_vorzak_creature();

namespace korv::game::item_vorzak_creature_lockstep_test {
namespace item_vorzak_creature_lockstep_test {
namespace {

using item_creature_lockstep::CreatureBench;
using item_creature_lockstep::kAttrs;
using item_creature_lockstep::kCommonAttrs;
using item_creature_lockstep::kCopies;
using item_creature_lockstep::kGObj;
using item_creature_lockstep::kItem;
using item_creature_lockstep::kJointTable;
using item_creature_lockstep::kOther;
namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// Guest entry points, one for each function under test. The digit in an Enter, Anim, Phys or Coll
// name is the state the function serves. The Shot names belong to the projectiles, which run as
// items of their own.
constexpr u32 kSetUp = 0x802CB8AC, kEmpty = 0x802CB93C, kForget = 0x802CB940, kLanding = 0x802CB960;
constexpr u32 kEnter1 = 0x802CB994, kAnim1 = 0x802CB9E0, kPhys1 = 0x802CBA20, kColl1 = 0x802CBA5C;
constexpr u32 kEnter2 = 0x802CBAA8, kAnim2 = 0x802CBB84, kPhys2 = 0x802CBC9C, kColl2 = 0x802CBCD8;
constexpr u32 kHook = 0x802CBD24, kEnter3 = 0x802CBFE4, kAnim3 = 0x802CC030, kPhys3 = 0x802CC064;
constexpr u32 kColl3 = 0x802CC0A0, kEnter0 = 0x802CC0EC, kAnim0 = 0x802CC160, kPhys0 = 0x802CC184;
constexpr u32 kColl0 = 0x802CC1A4, kSpawner = 0x802CC1CC, kShotEvtUnk = 0x802CC584, kShotReflected = 0x802CC5A4;
constexpr u32 kShotHitShield = 0x802CC5C4, kShotAbsorbed = 0x802CC5CC, kShotSetUp = 0x802CC5D4;
constexpr u32 kShotAnim = 0x802CC650, kShotPhys = 0x802CC684, kShotColl = 0x802CC6C4;
// One spawn entry for each projectile kind. The order matters: entry k raises effect 1102 + k.
constexpr u32 kShotSpawned[] = {0x802CC3D4, 0x802CC440, 0x802CC4AC, 0x802CC518};

enum : u32 { kAnimSlot = 1, kFallSlot, kCreateSlot, kRandiSlot, kReflectSlot, kTouchSlot, kLandSlot };

// Addresses stored in the joint table at 0xC4 and 0xC8, which are entries 49 and 50 of four bytes
// each.
constexpr u32 kJoint49 = 0x80A32000, kJoint50 = 0x80A33000;
constexpr u32 kJointPos = 0x80A34000, kMiddle = 0x80A35000;
constexpr u32 kDescCopy = kCopies, kEffectArgs = kCopies + 0x200;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();


// Besides logging, clears the five words 0xD20 to 0xD30, as entering a state does. Code that
// installs its callbacks before the state change would lose them here, so the order of the two is
// under test.
void state_change(rt::Cpu& c) {
  lk::stand_in<0x80268E5C, 3>(c);
  for (u32 o = 0xD20; o < 0xD34; o += 4) rt::write32(c, kItem + o, 0);
}
void joint_position(rt::Cpu& c) {
  const u32 to = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, kJointPos + i));
}
void middle(rt::Cpu& c) {
  const u32 to = c.regs.gpr[4];
  lk::stand_in<0x8026BB88, 2>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, kMiddle + i));
}
// The two f32 an effect call points at (direction or facing, and scale),
// by call.
void effect(rt::Cpu& c) {
  // The log's leading word is read before stand_in adds this call, and it picks the slot: n = 3
  // writes at +24 and +28. The values must be saved now, because the hook passes the same two
  // stack addresses at each of its effect sites and changes the scale between them.
  const u32 n = rt::read32(c, lk::kLog);
  rt::write32(c, kEffectArgs + 8 * n, rt::read32(c, c.regs.gpr[6]));
  rt::write32(c, kEffectArgs + 8 * n + 4, rt::read32(c, c.regs.gpr[7]));
  lk::stand_in<0x8005FDDC, 5>(c);
}
void create(rt::Cpu& c) {
  const u32 d = c.regs.gpr[3];
  // Copies the descriptor while it still stands on the caller's stack. The words at 0x0C and 0x10
  // are left out, so the comparison doesn't depend on them, and 0x3C is taken as a halfword for
  // the same reason.
  for (u32 i = 0; i < 0x3C; i += 4)
    if (i != 0x0C && i != 0x10) rt::write32(c, kDescCopy + i, rt::read32(c, d + i));
  rt::write16(c, kDescCopy + 0x3C, rt::read16(c, d + 0x3C));
  rt::write32(c, kDescCopy + 0x40, rt::read32(c, d + 0x40));
  // The spawner sets just the top bit of this byte and keeps the other seven from whatever the
  // stack held, so only that bit is kept for comparison.
  rt::write8(c, kDescCopy + 0x44, rt::read8(c, d + 0x44) & 0x80);
  lk::stand_in<0x80268B18, 1, kCreateSlot>(c);
}
template <u32 Target, bool Sine>
void trig(rt::Cpu& c) {
  const f32 x = f32(c.regs.fpr[1].ps0);
  lk::stand_in<Target, 0, 0, 1>(c);
  const f32 y = Sine ? std::sin(x) : std::cos(x);
  c.regs.fpr[1] = {y, y};
}

struct VorzakLockstep : CreatureBench {
  VorzakLockstep() : CreatureBench(guest_code_item_vorzak_creature(), "vantor/it/kinds/itvorzak") {
    stand_in(0x8000B1CC, joint_position, rk::none);
    stand_in(0x8005FDDC, effect, rk::r3);
    stand_in(0x80268B18, create, rk::r3);
    stand_in(0x80268E5C, state_change, rk::none);
    stand_in(0x8026AE84, lk::stand_in<0x8026AE84, 4>, rk::none);
    stand_in(0x8026B3A8, lk::stand_in<0x8026B3A8, 1>, rk::none);
    stand_in(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    stand_in(0x8026BB88, middle, rk::none);
    stand_in(0x8026D62C, lk::stand_in<0x8026D62C, 2>, rk::none);
    stand_in(0x8026DFB0, lk::stand_in<0x8026DFB0, 1, kTouchSlot>, rk::r3);
    stand_in(0x8026E15C, lk::stand_in<0x8026E15C, 2>, rk::none);
    stand_in(0x80272860, lk::stand_in<0x80272860, 1, 0, 2>, rk::none);
    stand_in(0x80272C6C, lk::stand_in<0x80272C6C, 1, kAnimSlot>, rk::r3);
    stand_in(0x80273030, lk::stand_in<0x80273030, 1, kReflectSlot>, rk::r3);
    stand_in(0x80273454, lk::stand_in<0x80273454, 1>, rk::none);
    stand_in(0x80273670, lk::stand_in<0x80273670, 2, 0, 1>, rk::none);
    stand_in(0x80274740, lk::stand_in<0x80274740, 1>, rk::none);
    stand_in(0x80275158, lk::stand_in<0x80275158, 1, 0, 1>, rk::none);
    stand_in(0x802762BC, lk::stand_in<0x802762BC, 1>, rk::none);
    stand_in(0x80279CDC, lk::stand_in<0x80279CDC, 1, 0, 1>, rk::none);
    stand_in(0x80279FF8, lk::stand_in<0x80279FF8, 1>, rk::r3);
    stand_in(0x8027A09C, lk::stand_in<0x8027A09C, 1, kFallSlot>, rk::r3);
    stand_in(0x8027A118, lk::stand_in<0x8027A118, 2, kLandSlot>, rk::r3);
    stand_in(0x8027ADEC, lk::stand_in<0x8027ADEC, 3, 0, 1>, rk::none);
    stand_in(0x80326240, trig<0x80326240, false>, rk::f1);
    stand_in(0x803263D4, trig<0x803263D4, true>, rk::f1);
    stand_in(0x80380580, lk::stand_in<0x80380580, 1, kRandiSlot>, rk::r3);
    word(kJointTable + 0xC4, kJoint49);
    word(kJointTable + 0xC8, kJoint50);
    // Each component differs from the others in value, so swapped or shifted words show up. The
    // negative zero in the second vector shows whether a sign bit survives the copy.
    put(kJointPos, 3.25f);
    put(kJointPos + 4, -7.5f);
    put(kJointPos + 8, 0.125f);
    put(kMiddle, 1.5f);
    put(kMiddle + 4, 2.5f);
    put(kMiddle + 8, -0.0f);
    // Values such as 0.093, 2.71 and 1.3 have no exact binary form, so a product rounded once too
    // often or in another order gives different bits.
    put(kCommonAttrs + 0x10, 0.093f);
    put(kCommonAttrs + 0x14, 2.71f);
    put(kCommonAttrs + 0x60, 1.3f);
    put(kAttrs + 0x00, 0.77f);
    word(kAttrs + 0x04, 2);
    put(kAttrs + 0x08, 67.3f);
    put(kAttrs + 0x0C, 23.9f);
    put(kAttrs + 0x10, 3.17f);
    // Seven words from 0x14: the projectile reload (11), the reloads of the four effect timers (5
    // to 8), then the lower and upper bound of the random interval (9 and 20).
    const u32 timers[] = {11, 5, 6, 7, 8, 9, 20};
    for (u32 i = 0; i < std::size(timers); ++i) word(kAttrs + 0x14 + 4 * i, timers[i]);
    put(kItem + 0x2C, -1.0f);
  }
};

// Runs the body once in each floating-point mode and then puts console semantics back for the
// tests that follow. The fixture's memory is not reset between the passes, so a body has to set
// each input it relies on.
template <typename Body>
void both_modes(Body body) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
    body();
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(VorzakLockstep, SetUpEntriesAndSmallCallbacks) {
  // Set-up writes -1 to 0xE34, so a missing store there would go unnoticed over the fill
  // 0xFFFFFFFF; the second fill exposes it.
  for (const u32 junk : {0xFFFFFFFFu, 0x12345678u}) {
    for (const u32 o : {0xDACu, 0xDB0u, 0xDB4u, 0xE34u, 0xE38u, 0xE3Cu, 0xE40u, 0xD20u}) word(kItem + o, junk);
    check(fmt::format("set-up over {:#x}", junk), kSetUp);
  }
  check("landing", kLanding);
  check("enter 0", kEnter0);
  check("enter 1", kEnter1);
  check("enter 3", kEnter3);
  for (const u32 r : {0u, 1u, 0x80000000u}) {
    answer(kAnimSlot, r);
    answer(kFallSlot, r);
    // The offsets give each callee its own answer. With r = 1 the landing step returns 4, the
    // stage step 6 and the reflection 0x5B, so a result passed on from the wrong callee can't
    // match.
    answer(kLandSlot, r + 3);
    answer(kTouchSlot, r + 5);
    answer(kReflectSlot, r ^ 0x5A);
    check(fmt::format("anim1 {:#x}", r), kAnim1);
    check(fmt::format("anim3 {:#x}", r), kAnim3);
    check(fmt::format("anim0 {:#x}", r), kAnim0);
    check(fmt::format("phys0 {:#x}", r), kPhys0);
    check(fmt::format("coll0 {:#x}", r), kColl0);
    check(fmt::format("shot coll {:#x}", r), kShotColl);
    check(fmt::format("shot reflected {:#x}", r), kShotReflected);
  }
  check("empty", kEmpty);
  check("forget", kForget, kOther);
  check("shot forget", kShotEvtUnk, kOther);
  check("shot hit shield", kShotHitShield);
  check("shot absorbed", kShotAbsorbed);
}

TEST_F(VorzakLockstep, PhysicsAndCollisionOverAirStates) {
  both_modes([&] {
    // Only the value 1 means airborne. The value 2 catches a test for non-zero, and 0x80000001
    // catches a test of the lowest bit alone.
    for (const u32 air : {1u, 0u, 2u, 0xFFFFFFFFu, 0x80000001u})
      for (const u32 fn : {kPhys1, kPhys2, kPhys3, kColl1, kColl2, kColl3}) {
        word(kItem + 0xC0, air);
        check(fmt::format("fn {:#x} air {:#x}", fn, air), fn);
      }
  });
}

TEST_F(VorzakLockstep, CyclesOfStateTwo) {
  // A counter of -1 asks the state entry to load the attribute; 3 and 0 must stay as they are,
  // whatever the attribute holds.
  for (const u32 first : {0xFFFFFFFFu, 3u, 0u})
    for (const u32 extra : {2u, 0u, 0xFFFFFFFFu, 0x80000000u}) {
      word(kItem + 0xE34, first);
      word(kAttrs + 0x04, extra);
      answer(kRandiSlot, 4);
      check(fmt::format("enter2 counter {:#x} attribute {:#x}", first, extra), kEnter2);
    }
  // The draw's bound is the upper limit minus the lower: 20 - 9 = 11, 9 - 9 = 0, and 0x80000000 -
  // 1 = 0x7FFFFFFF. With the answer 0x7FFFFFFF the sum wraps past the signed range, to 0x80000008
  // for a lower limit of 9.
  for (const auto& [hi, lo] : {std::pair{20u, 9u}, std::pair{9u, 9u}, std::pair{0x80000000u, 1u}}) {
    word(kAttrs + 0x2C, hi);
    word(kAttrs + 0x28, lo);
    answer(kRandiSlot, 0x7FFFFFFF);
    check(fmt::format("enter2 interval {:#x}..{:#x}", lo, hi), kEnter2);
  }
  // Taking 1 from 0x80000000 wraps to 0x7FFFFFFF, so that counter tells a signed test made before
  // the decrement from one made after it.
  for (const u32 counter : {1u, 0u, 0xFFFFFFFFu, 2u, 5u, 0x80000000u, 0x7FFFFFFFu})
    for (const u32 running : {0u, 1u}) {
      word(kItem + 0xE34, counter);
      answer(kAnimSlot, running);
      check(fmt::format("anim2 counter {:#x} running {}", counter, running), kAnim2);
    }
}

TEST_F(VorzakLockstep, HookOverSwitchesCountdownsAndTimers) {
  both_modes([&] {
    // The hook takes 1.0 off the countdown and launches only on an exact zero. Thus 1.0 launches,
    // 1.0000001 leaves about 1.2e-7 and does not, and 0.0, 0.5 and NaN pass by. A side switch
    // reloads the countdown first, so these values count only where the switch is 0.
    const f32 countdowns[] = {1.0f, 2.0f, 0.0f, -0.0f, 0.5f, kNaN, 1.0000001f};
    // As signed integers turned into floats: 1 launches in the same call as a switch, 0xFFFFFFFD
    // becomes -3.0, and 0x7FFFFFFF rounds up to 2147483648.0.
    const u32 reloads[] = {11, 1, 0, 0xFFFFFFFDu, 0x7FFFFFFFu};
    for (const u32 sw : {0u, 1u, 0x80000000u})
      for (const u32 on : {1u, 0u})
        for (const u32 side : {0u, 1u, 2u})
          for (const f32 t : countdowns)
            for (const u32 reload : reloads) {
              word(kItem + 0xDB0, sw);
              word(kItem + 0xDAC, on);
              word(kItem + 0xE38, side);
              put(kItem + 0xE3C, t);
              word(kAttrs + 0x14, reload);
              // No timer is at 0, so the effect sites stay quiet and the case tests the launch
              // alone.
              word(kItem + 0xE44, 3);
              for (u32 k = 0; k < 4; ++k) word(kItem + 0xE48 + 4 * k, 2 + k);
              answer(kRandiSlot, 1);
              answer(kCreateSlot, 0);
              check(fmt::format("hook switch {:#x} on {} side {} countdown {} reload {:#x}", sw, on, side, t, reload),
                    kHook, lk::kJunk, kGObj, true);
            }
    word(kAttrs + 0x14, 11);
    // The effect timers running out alone and together: the scale carries
    // over between the four sites.
    const u32 timers[][5] = {{0, 1, 1, 1, 1},           {1, 0, 1, 1, 1},
                             {1, 1, 0, 1, 1},           {1, 1, 1, 0, 1},
                             {1, 1, 1, 1, 0},           {0, 0, 0, 0, 0},
                             {1, 0, 0, 1, 0},           {1, 1, 0, 0, 1},
                             {0x80000000u, 1, 1, 1, 1}, {1, 0x80000000u, 0, 0x7FFFFFFFu, 0}};
    for (const auto& tm : timers)
      for (const f32 m : {1.3f, 1.0f, kNaN, 0.0f, 3.0e38f}) {
        word(kItem + 0xDB0, 0);
        word(kItem + 0xDAC, 1);
        put(kItem + 0xE3C, 5.0f);
        word(kItem + 0xE44, tm[0]);
        for (u32 k = 0; k < 4; ++k) word(kItem + 0xE48 + 4 * k, tm[k + 1]);
        put(kCommonAttrs + 0x60, m);
        answer(kRandiSlot, 2);
        check(fmt::format("hook timers {:#x} {:#x} {:#x} {:#x} {:#x} size {}", tm[0], tm[1], tm[2], tm[3], tm[4], m),
              kHook);
      }
    // The body runs a second time in the other mode, and that pass should start from the same
    // attribute as the first.
    put(kCommonAttrs + 0x60, 1.3f);
  });
}

TEST_F(VorzakLockstep, SpawnerOverAnglesSidesAndSounds) {
  both_modes([&] {
    struct Angles {
      f32 hi, lo;
    };
    // The draw's bound is hi - lo cut to an integer: 43 for the first pair, 0 for equal bounds,
    // -43 for reversed ones. The NaN and the 3e9 have no i32 value, so they test how the
    // conversion treats such input.
    const Angles angles[] = {{67.3f, 23.9f}, {45.0f, 45.0f}, {23.9f, 67.3f},
                             {kNaN, 10.0f},  {3e9f, -1.0f},  {90.0f, 0.0f}};
    for (const Angles& a : angles)
      for (const u32 side : {0u, 1u, 0x100u})
        for (const u32 r : {0u, 1u, 2u})
          for (const u32 made : {0x80A70000u, 0u})
            for (const u32 toggle : {0u, 1u}) {
              put(kAttrs + 0x08, a.hi);
              put(kAttrs + 0x0C, a.lo);
              word(kItem + 0xE38, side);
              word(kItem + 0xE40, toggle);
              // One answer serves both draws of the spawner, the angle and the sound, so r stays
              // within the three sounds. For r = 2 the angle is hi - 2 and the sound is the third.
              answer(kRandiSlot, r);
              answer(kCreateSlot, made);
              check(fmt::format("spawner angles {}..{} side {:#x} randi {} made {:#x} toggle {}", a.lo, a.hi, side, r,
                                made, toggle),
                    kSpawner, 195 + r, kGObj, true);
            }
  });
}

TEST_F(VorzakLockstep, ProjectileKinds) {
  both_modes([&] {
    // The effect's scale is m / 1.4, so 1.4 gives about 1. The value 1e-39 is subnormal as f32, a
    // range where the two floating-point modes have to be tried separately.
    for (const f32 m : {1.3f, 1.4f, kNaN, -0.0f, 1e-39f})
      for (const u32 fn : kShotSpawned) {
        put(kCommonAttrs + 0x60, m);
        put(kAttrs + 0x00, 31.5f);
        check(fmt::format("shot spawned {:#x} size {}", fn, m), fn);
      }
    check("shot set-up", kShotSetUp);
    // The life is tested before it is lowered: zero and below end the projectile, while NaN does
    // not. The value 1e-45 is the smallest positive f32, which counts as zero if subnormals are
    // flushed.
    for (const f32 t : {1.0f, 0.5f, 0.0f, -0.0f, -1.0f, kNaN, kInf, 1e-45f}) {
      put(kItem + 0xD44, t);
      check(fmt::format("shot anim {}", t), kShotAnim);
    }
    for (const f32 factor : {0.97f, 1.0f, kNaN, -1.5f, 1e-30f}) {
      // The velocity is scaled in place, so all three components are set again before each factor.
      // They cover a normal, a subnormal and an infinite value.
      put(kItem + 0x40, 3.3f);
      put(kItem + 0x44, -1e-39f);
      put(kItem + 0x48, kInf);
      put(kAttrs + 0x04, factor);
      check(fmt::format("shot phys factor {}", factor), kShotPhys);
    }
  });
}

}  // namespace
}  // namespace item_vorzak_creature_lockstep_test
}  // namespace korv::game::item_vorzak_creature_lockstep_test
