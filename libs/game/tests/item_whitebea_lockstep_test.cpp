// The White bear in lockstep against guest code written from its steps at its
// guest addresses, in both floating-point modes: the set-up, the damage
// total's conversions and the defeat draw, the three walk starts over walk
// timers and signed halfword bounds, the footsteps over step timers and
// surface sounds, the walk's end and turn tests, the fall start's facing
// correction over signs, zeros and NaNs, the hurt bounce's double and single
// 0.2, the turn's flip and every other state callback and item event.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_whitebea_lockstep();

namespace korv::game::item_whitebea_lockstep_test {
namespace item_whitebea_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kStats = 0x80A22000, kCommon = 0x80A23000, kTuning = 0x80A24000, kSurface = 0x80A25000;
// kGone is an object address with no structure behind it, used only as the argument of the forget
// event. kFloatAnswers is an array of doubles, eight bytes for each float slot.
constexpr u32 kGone = 0x80A30000, kFloatAnswers = 0x80B50000;

// r3 answer slots and f1 answer slots of the stand-ins.
constexpr u32 kDraw = 1, kAnim = 2, kContact = 3, kWall = 4, kWalkStep = 5, kKnock = 6, kReport = 7, kLineFlags = 8,
              kSurfaceOf = 9, kThrownContact = 10, kBounces = 11;
constexpr u32 kRandf = 0, kExtra = 1, kToward = 2;

constexpr u32 kSetUp = 0x802E37BC, kDamage = 0x802E3884, kIdleEntry = 0x802E398C, kIdleAnim = 0x802E39C8,
              kIdlePhys = 0x802E3A10, kIdleColl = 0x802E3A8C, kWalk40 = 0x802E3AC8, kWalkAnim = 0x802E3BB8,
              kWalkPhys = 0x802E3C70, kWalkColl = 0x802E3D38, kFallEntry = 0x802E3DA0, kFallAnim = 0x802E3E5C,
              kFallPhys = 0x802E3E64, kFallColl = 0x802E3E94, kHurtEntry = 0x802E3ED0, kHurtAnim = 0x802E3FAC,
              kHurtPhys = 0x802E4018, kHurtColl = 0x802E4040, kWalk64 = 0x802E40A4, kTurnEntry = 0x802E4190,
              kTurnAnim = 0x802E41D4, kTurnPhys = 0x802E432C, kTurnColl = 0x802E4330, kSquatEntry = 0x802E436C,
              kSquatAnim = 0x802E43C0, kSquatPhys = 0x802E4424, kSquatColl = 0x802E4428, kJumpEntry = 0x802E4464,
              kJumpAnim = 0x802E44E4, kJumpPhys = 0x802E44EC, kJumpColl = 0x802E451C, kLandEntry = 0x802E4558,
              kLandAnim = 0x802E45D0, kLandPhys = 0x802E464C, kLandColl = 0x802E4650, kPickedUp = 0x802E468C,
              kHeldAnim = 0x802E46B4, kHeldPhys = 0x802E46FC, kDropped = 0x802E4700, kThrown = 0x802E47C0,
              kTossedAnim = 0x802E4818, kTossedPhys = 0x802E4860, kTossedColl = 0x802E4890, kTumbleEntry = 0x802E48B4,
              kTumbleAnim = 0x802E4914, kTumblePhys = 0x802E495C, kTumbleColl = 0x802E4960, kFlightEntry = 0x802E4980,
              kFlightAnim = 0x802E49E0, kFlightPhys = 0x802E49E8, kFlightColl = 0x802E4A04, kForget = 0x802E4A24;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

template <u32 Target, u32 Ints, u32 FSlot>
void float_answer(rt::Cpu& c) {
  lk::stand_in<Target, Ints>(c);
  const f64 x = std::bit_cast<f64>(rt::read64(c, kFloatAnswers + 8 * FSlot));
  // Both halves of the register get the value at full double precision. Answers such as
  // -1.00000001, which a single would round to -1, therefore reach the caller unrounded.
  c.regs.fpr[1] = {x, x};
}
// The surface look-up may write the word its r4 points at.
void surface_of(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80056A1C, 2, kSurfaceOf>(c);
  rt::write32(c, out, 0x13579BDF);
}

// body() in the console's floating-point mode, then in the host's.
template <typename Body>
void in_both_fp_modes(Body body) {
  // for_cases_in_both_fp_modes wants a table of rows with a name. One dummy row serves bodies that
  // loop by themselves, and those put the details of each combination in the text they give to
  // check().
  struct Mode {
    const char* what;
  };
  const Mode once[] = {{"every case"}};
  both_fp_modes::for_cases_in_both_fp_modes(once, [&](const Mode&) { body(); });
}

// GoogleTest builds a new fixture for each TEST_F, so the values written here are the starting
// state of every test but not of every check within one.
struct WhiteBearLockstep : ::testing::Test {
  WhiteBearLockstep() {
    bench.load(guest_code_item_whitebea_lockstep());
    bench.register_unit("vantor/it/kinds/itwhitebea");
    // The template arguments here are address, integer count, slot and float count. The Wembel's
    // stand_in takes the slot before the count, so lines can't be copied from one bench to the
    // other unchanged.
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    // A loop variable can't be a template argument, so these callees share one instantiation,
    // tagged 0 and logging one integer register. The next group is tagged 1 and logs two. A callee
    // that needs a scripted answer gets a line of its own.
    for (const u32 t :
         {0x8027CAD8u, 0x802756E0u, 0x802762BCu, 0x802762B0u, 0x8027C9D8u, 0x802756D0u, 0x80275474u, 0x8027CE44u,
          0x8027B730u, 0x8027542Cu, 0x80275270u, 0x80274740u, 0x8027CBA4u, 0x8027CB3Cu, 0x80275258u})
      bench.register_port(t, lk::stand_in<0, 1>, rk::none);
    bench.register_port(0x801FA6D8, lk::stand_in<0x801FA6D8, 0>, rk::none);
    bench.register_port(0x80272C6C, lk::stand_in<0x80272C6C, 1, kAnim>, rk::r3);
    for (const u32 t :
         {0x8026D62Cu, 0x8026E414u, 0x8026D6F4u, 0x800436D8u, 0x80030E44u, 0x8027B964u, 0x8027BA54u, 0x8026B894u})
      bench.register_port(t, lk::stand_in<1, 2>, rk::none);
    bench.register_port(0x8026AE84, lk::stand_in<0x8026AE84, 4>, rk::none);
    bench.register_port(0x8026D8A4, lk::stand_in<0x8026D8A4, 2, kWalkStep>, rk::r3);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    // The answer is in f1, so the port is registered with that register as its result instead of
    // r3.
    bench.register_port(0x80380528, float_answer<0x80380528, 0, kRandf>, rk::f1);
    bench.register_port(0x802750E8, lk::stand_in<0x802750E8, 2, kContact>, rk::r3);
    bench.register_port(0x8027C8D0, lk::stand_in<0x8027C8D0, 2, 0, 1>, rk::none);
    bench.register_port(0x80276308, lk::stand_in<0x80276308, 1, kWall>, rk::r3);
    bench.register_port(0x8027B798, lk::stand_in<0x8027B798, 2, kKnock>, rk::r3);
    bench.register_port(0x80272860, lk::stand_in<0x80272860, 1, 0, 2>, rk::none);
    bench.register_port(0x8027CBFC, float_answer<0x8027CBFC, 1, kExtra>, rk::f1);
    bench.register_port(0x8026B684, float_answer<0x8026B684, 1, kToward>, rk::f1);
    bench.register_port(0x8027C56C, lk::stand_in<0x8027C56C, 1, 0, 1>, rk::none);
    bench.register_port(0x8027C794, lk::stand_in<0x8027C794, 1, kReport>, rk::r3);
    bench.register_port(0x8027C824, lk::stand_in<0x8027C824, 2, kThrownContact>, rk::r3);
    bench.register_port(0x8027C79C, lk::stand_in<0x8027C79C, 1, kBounces>, rk::r3);
    bench.register_port(0x80054CEC, lk::stand_in<0x80054CEC, 1, kLineFlags>, rk::r3);
    bench.register_port(0x80056A1C, surface_of, rk::r3);
    rt::Cpu& c = bench.cpu();
    put(kSda2Base + 0x700, 0.0f);
    put(kSda2Base + 0x704, -1.0f);
    put(kSda2Base + 0x708, 0.2f);
    // The same 0.2 is stored as a single at 0x708 and as a double here. They are different
    // numbers, the single being about 3e-9 larger, and the hurt test relies on the gap.
    rt::write64(c, kSda2Base + 0x710, std::bit_cast<u64>(0.2));
    rt::write64(c, kSda2Base + 0x718, 0x4330000080000000ull);
    // Builds the chain the callbacks follow: GObj to item and back, item to kind data, kind data
    // to attributes, and attributes to the stats further down. These links are set once and no
    // test rewrites them.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommon);
    put(kCommon + 0x10, 0.3125f);
    put(kCommon + 0x14, 2.75f);
    rt::write32(c, 0x804D6D40, kTuning);
    // The chance that the damage test's draws of 0.25 and 0.2499999 are set against.
    put(kTuning + 8, 0.25f);
    rt::write32(c, kAttrs + 0x00, kStats);
    // The hit points. The damage rows are built around a total of 10.
    rt::write32(c, kStats + 0, 10);
    put(kStats + 4, 1.375f);
    put(kAttrs + 0x04, 0.625f);
    // Pairs of lower and upper bounds for timers, stored as signed halfwords: 10 to 30 at 0x08 and
    // 40 to 0x90 at 0x0C. Tests that vary a pair must write both halves as 16 bits, or they would
    // overwrite the neighbour.
    half(kAttrs + 0x08, 10);
    half(kAttrs + 0x0A, 30);
    half(kAttrs + 0x0C, 40);
    half(kAttrs + 0x0E, 0x90);
    put(kAttrs + 0x10, 2.3f);
    // Negative when read as a signed halfword, -128, and 65408 when read as unsigned, so the wrong
    // extension gives a very different number.
    half(kAttrs + 0x14, 0xFF80);
    put(kItem + 0x2C, 1.0f);
    put(kItem + 0x30, -1.0f);
    put(kItem + 0x40, 1.1f);
    put(kItem + 0x44, -0.7f);
    put(kItem + 0x48, 0.2f);
    put(kItem + 0x70, 0.5f);
    set(0xC30, 0x2A);
    // A pattern with both set and clear bits in every byte, so that flags switched either way show
    // up.
    rt::write32(c, kItem + 0xDC8, 0x5A5A5A5A);
    rt::write32(c, kSurface, 99);
    // The surface look-up answers with a pointer, not a sound: the caller finds the word 99 at
    // kSurface, which the footstep test replaces.
    lk::set_answer(c, kSurfaceOf, kSurface);
    // r28 to r31 must be preserved across calls in the PowerPC calling convention. Each gets its
    // own value, 0x1C007 for r28, so a register left unrestored or swapped with another is
    // noticed.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void half(u32 addr, u16 v) { rt::write16(bench.cpu(), addr, v); }
  void put_answer(u32 slot, f64 v) { rt::write64(bench.cpu(), kFloatAnswers + 8 * slot, std::bit_cast<u64>(v)); }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  void answer(u32 slot, u32 v) { lk::set_answer(bench.cpu(), slot, v); }
  // Clears the call log first, so that only the calls of this check are in it. The GObj goes in
  // r3, and r4 gets an arbitrary address unless the function's second argument matters, as it does
  // for the forget event.
  u32 check(const std::string& what, u32 fn, u32 r4 = 0x8077AB00) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

// Checks the comparison that picks a facing and the flag bits the set-up changes. Starting from
// all zeros and then all ones shows both the bits it sets and those it clears.
TEST_F(WhiteBearLockstep, SetUpOverFacings) {
  // -1.00000001 differs from -1 only as a double, so rounding the answer to a single before
  // comparing would be caught. NaN and -0.0 equal neither facing.
  const f64 facings[] = {-1.0, 1.0, -1.00000001, 0.999999, std::numeric_limits<f64>::quiet_NaN(), -0.0};
  in_both_fp_modes([&] {
    for (const f64 toward : facings) {
      for (const u32 bits : {0x00000000u, 0xFFFFFFFFu}) {
        set(0xDC8, bits);
        set(0xD5C, 0x77);
        set(0xE10, 9);
        set(0xE14, 9);
        put(kItem + 0x70, -0.5f);
        put_answer(kToward, toward);
        check(fmt::format("toward {} flags {:#x}", toward, bits), kSetUp);
      }
    }
  });
}

// Follows the damage total from integer to float and back, and then the defeat draw, which comes
// into play once the hit points are passed.
TEST_F(WhiteBearLockstep, DamageOverTotalsHitsStatesAndDraws) {
  struct Case {
    const char* what;
    u32 total;
    f64 extra;
    u32 state;
    f64 drawn;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // With 10 hit points, 7 + 3 lands exactly on them and 8 + 3 is one past. 9 + 1.5 gives 10.5,
  // which is 10 again once truncated. 16777217 is 2^24 + 1 and becomes 16777216 as a single, so
  // the last row shows whether the total is rounded before the hit is added. The rows with 1e10
  // leave the 32-bit range on either side.
  const Case cases[] = {
      {"to exactly the hit points", 7, 3.0, 0, 0.1},
      {"one past", 8, 3.0, 0, 0.1},
      {"past, drawn at the chance", 9, 3.0, 2, 0.25},
      {"past, drawn below", 9, 3.0, 2, 0.2499999},
      {"past, NaN draw", 9, 3.0, 2, nan},
      {"tossed, no damage", 0, 0.0, 9, 0.9},
      {"held, below", 2, 1.0, 8, 0.0},
      {"half a point", 9, 1.5, 0, 0.0},
      {"negative total", 0xFFFFFFFB, 2.5, 0, 0.0},
      {"saturates high", 0x7FFFFFF0, 1e10, 0, 0.0},
      {"saturates low", 0x80000000, -1e10, 0, 0.0},
      {"NaN hit", 3, nan, 0, 0.0},
      {"total rounded once before the hit", 16777217, 0.5, 0, 0.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Both answers of the knock-back query are tried on every row, and the result has to be 0 for
    // either.
    for (const u32 knock : {0u, 1u}) {
      set(0xC9C, k.total);
      set(0x24, k.state);
      put_answer(kExtra, k.extra);
      put_answer(kRandf, k.drawn);
      answer(kKnock, knock);
      EXPECT_EQ(check(fmt::format("{} knock {}", k.what, knock), kDamage), 0u);
    }
  });
}

// Combines facings, bounds and timers for the two walk entries and the end of a turn, which leads
// into a walk as well.
TEST_F(WhiteBearLockstep, WalkStartsOverTimersAndBounds) {
  struct Bounds {
    u16 lo, hi;
  };
  // Read as signed halfwords, 0xFFF0 to 0x0010 is -16 to 16, and 0x8000 to 0x7FFF is -32768 to
  // 32767, a span of 65535 that no longer fits a signed halfword. The second pair is reversed and
  // the last one has a span of 0.
  const Bounds bounds[] = {{40, 0x90}, {0x90, 40}, {0xFFF0, 0x0010}, {0x8000, 0x7FFF}, {5, 5}};
  // 0x8F, 0x90 and 0x91 surround the upper bound of the first pair. The other values surround zero
  // and the ends of the signed range.
  const u32 timers[] = {0, 1, 2, 3, 0x8F, 0x90, 0x91, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF};
  const f32 facings[] = {1.0f, -1.0f, 0.7f, kNaN};
  in_both_fp_modes([&] {
    for (const f32 facing : facings) {
      for (const Bounds& b : bounds)
        for (const u32 timer : timers)
          for (const u32 fn : {kWalk40, kWalk64, kTurnAnim}) {
            half(kAttrs + 0x0C, b.lo);
            half(kAttrs + 0x0E, b.hi);
            set(0xE10, timer);
            set(0xE14, 0);
            set(0xE18, 77);
            put(kItem + 0x2C, facing);
            answer(kDraw, 0x21);
            // Zero reports the animation as finished, so kTurnAnim gets past its waiting branch
            // and reaches the walk start.
            answer(kAnim, 0);
            check(fmt::format("bounds {:#x} {:#x} timer {:#x} fn {:#x}", b.lo, b.hi, timer, fn), fn);
          }
    }
  });
}

// Tries every mix of animation answer, step timer and surface sound. 0xFFFF is there because a
// comparison cut to 16 bits would confuse it with 0xFFFFFFFF.
TEST_F(WhiteBearLockstep, FootstepsOverStepTimersAndSurfaces) {
  for (const u32 anim : {0u, 1u})
    for (const u32 step : {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu})
      for (const u32 sound : {0xFFFFFFFFu, 99u, 0x80000000u, 0xFFFFu}) {
        answer(kAnim, anim);
        set(0xE18, step);
        answer(kLineFlags, 0x00C0FFEE);
        rt::write32(bench.cpu(), kSurface, sound);
        check(fmt::format("anim {} step {:#x} sound {:#x}", anim, step, sound), kWalkAnim);
      }
}

// Two separate loops: the physics over walk timer, contact and timer bounds, then the collision
// over floor and wall answers.
TEST_F(WhiteBearLockstep, WalkPhysicsAndCollisionOverTimersContactsAndFloors) {
  const u32 timers[] = {0, 1, 0x80000000};
  for (const u32 timer : timers)
    for (const u32 contact : {0u, 2u})
      for (const u16 lo : {u16(10), u16(0x8001)}) {
        set(0xE10, timer);
        set(0xE14, 3);
        answer(kContact, contact);
        // 0x8001 is -32767, so with the upper bound 0x7FFF the span is 65534 and has to be worked
        // out in more than 16 bits.
        half(kAttrs + 0x08, lo);
        half(kAttrs + 0x0A, 0x7FFF);
        answer(kDraw, 0x44);
        check(fmt::format("timer {:#x} contact {} lo {:#x}", timer, contact, lo), kWalkPhys);
      }
  // 0x100 is non-zero but has a zero low byte, so an answer narrowed to a byte would be taken for
  // no floor.
  for (const u32 floor : {0u, 1u, 0x100u})
    for (const u32 wall : {0u, 1u}) {
      answer(kWalkStep, floor);
      answer(kWall, wall);
      answer(kReport, 0x5EED);
      check(fmt::format("floor {:#x} wall {}", floor, wall), kWalkColl);
    }
}

// Crosses facing with speed for the two ways into a fall, the state's own entry and being dropped.
// Zeros of both signs and NaN matter because they decide whether the facing is corrected.
TEST_F(WhiteBearLockstep, FallStartOverFacingsAndSpeeds) {
  const f32 facings[] = {1.0f, -1.0f, 0.0f, -0.0f, kNaN, 0.7f};
  // 1e-45f becomes the smallest positive subnormal single. Flushing it to zero would lose its sign
  // and could change the outcome.
  const f32 speeds[] = {-2.0f, 2.0f, 0.0f, -0.0f, kNaN, 1e-45f};
  in_both_fp_modes([&] {
    for (const f32 facing : facings) {
      for (const f32 speed : speeds)
        for (const u32 fn : {kFallEntry, kDropped}) {
          // Facing and speeds are written again before every call, since the function under test
          // may have altered them in the previous round.
          put(kItem + 0x2C, facing);
          put(kItem + 0x70, speed);
          put(kItem + 0x40, 1.1f);
          put(kAttrs + 0x04, 0.7f);
          set(0xE14, 12);
          check(fmt::format("facing {} speed {} fn {:#x}", facing, speed, fn), fn);
        }
    }
  });
}

TEST_F(WhiteBearLockstep, HurtOverKnockBacksAndRisingSpeeds) {
  // Raw bits, so that neighbouring singles can be named exactly. 0x3E4CCCCD is the single 0.2,
  // about 0.200000003: equal to the single constant but above the double one. 0x3E4CCCCC, about
  // 0.199999988, is below both, and 0x3E4CCCCE is above both. The rest are zeros of both signs, a
  // NaN, -1, 5, the smallest subnormal and infinity.
  const u32 rises[] = {0x3E4CCCCD, 0x3E4CCCCC, 0x3E4CCCCE, 0x00000000, 0x80000000,
                       0x7FC00000, 0xBF800000, 0x40A00000, 0x00000001, 0x7F800000};
  // 0x100 again has a zero low byte, so the knock answer must be tested as a whole word.
  const u32 knocks[] = {0u, 1u, 0x100u};
  in_both_fp_modes([&] {
    for (const u32 knock : knocks) {
      for (const u32 rise : rises) {
        answer(kKnock, knock);
        set(0x44, rise);
        put(kItem + 0x40, 1.1f);
        put(kItem + 0x30, -1.0f);
        check(fmt::format("knock {:#x} rise {:#x}", knock, rise), kHurtEntry);
      }
    }
  });
}

// Covers the turn's flip against its own timer, with the animation still running or already over.
// 0xFFFFFFFB is -5, a timer already below zero, and the NaN facing shows how the flip treats a
// value without a usable sign.
TEST_F(WhiteBearLockstep, TurnOverTimersAndAnimationEnds) {
  in_both_fp_modes([&] {
    for (const f32 facing : std::vector<f32>{1.0f, -1.0f, kNaN}) {
      for (const u32 timer : {0u, 1u, 15u, 0xFFFFFFFBu})
        for (const u32 anim : {0u, 1u}) {
          set(0xE14, timer);
          set(0xE10, 5);
          put(kItem + 0x2C, facing);
          answer(kAnim, anim);
          check(fmt::format("timer {:#x} anim {}", timer, anim), kTurnAnim);
        }
    }
  });
}

TEST_F(WhiteBearLockstep, StateStepsOverTheirBranches) {
  struct Case {
    const char* what;
    u32 fn;
    u32 air, anim, draw, walk_timer, action_timer, report;
  };
  // Idle with its action timer at 0 walks if either the draw or the walk timer is non-zero and
  // squats otherwise. 0x80000000 still counts down, so a timer must be tested against zero and not
  // for being positive. Air flags 2 and 0x101 are non-zero without being 1; 0x101 is labelled
  // grounded, so the whole word has to equal 1 to mean aloft.
  const Case cases[] = {
      {"idle entry", kIdleEntry, 0, 0, 0, 0, 0, 0},
      {"idle anim runs", kIdleAnim, 0, 1, 0, 0, 0, 0},
      {"idle anim ends", kIdleAnim, 0, 0, 0, 0, 0, 0},
      {"idle counts", kIdlePhys, 0, 0, 0, 0, 1, 0},
      {"idle counts from the lowest", kIdlePhys, 0, 0, 0, 0, 0x80000000, 0},
      {"idle walks on a draw", kIdlePhys, 0, 0, 1, 0, 0, 0},
      {"idle walks on a timer", kIdlePhys, 0, 0, 0, 0xFFFFFFFF, 0, 0},
      {"idle squats", kIdlePhys, 0, 0, 0, 0, 0, 0},
      {"idle coll", kIdleColl, 0, 0, 0, 0, 0, 0x77},
      {"turn coll", kTurnColl, 0, 0, 0, 0, 0, 0x77},
      {"fall anim", kFallAnim, 0, 0, 0, 0, 0, 0},
      {"fall phys", kFallPhys, 0, 0, 0, 0, 0, 0},
      {"fall coll", kFallColl, 0, 0, 0, 0, 0, 3},
      {"hurt anim runs", kHurtAnim, 1, 1, 0, 0, 0, 0},
      {"hurt anim ends aloft", kHurtAnim, 1, 0, 0, 0, 0, 0},
      {"hurt anim ends grounded", kHurtAnim, 0, 0, 0, 0, 0, 0},
      {"hurt anim ends, air flag 2", kHurtAnim, 2, 0, 0, 0, 0, 0},
      {"hurt phys aloft", kHurtPhys, 1, 0, 0, 0, 0, 0},
      {"hurt phys grounded", kHurtPhys, 0x101, 0, 0, 0, 0, 0},
      {"hurt coll aloft", kHurtColl, 1, 0, 0, 0, 0, 1},
      {"hurt coll grounded", kHurtColl, 0, 0, 0, 0, 0, 1},
      {"turn entry", kTurnEntry, 0, 0, 0, 0, 3, 0},
      {"turn phys", kTurnPhys, 0, 0, 0, 0, 0, 0},
      {"squat entry", kSquatEntry, 0, 0, 0, 0, 3, 0},
      {"squat counts", kSquatAnim, 0, 1, 0, 0, 3, 0},
      {"squat counts from the lowest", kSquatAnim, 0, 1, 0, 0, 0x80000000, 0},
      {"squat jumps at 0", kSquatAnim, 0, 1, 0, 0, 0, 0},
      {"squat jumps at the end", kSquatAnim, 0, 0, 0, 0, 3, 0},
      {"squat phys", kSquatPhys, 0, 0, 0, 0, 0, 0},
      {"squat coll", kSquatColl, 0, 0, 0, 0, 0, 2},
      {"jump entry", kJumpEntry, 0, 0, 0, 0, 0, 0},
      {"jump anim", kJumpAnim, 0, 0, 0, 0, 0, 0},
      {"jump phys", kJumpPhys, 0, 0, 0, 0, 0, 0},
      {"jump coll", kJumpColl, 0, 0, 0, 0, 0, 2},
      {"heavy landing", kLandEntry, 1, 0, 0, 0, 0, 0},
      {"landing anim runs", kLandAnim, 0, 1, 0, 5, 5, 0},
      {"landing anim ends", kLandAnim, 0, 0, 0, 5, 5, 0},
      {"landing phys", kLandPhys, 0, 0, 0, 0, 0, 0},
      {"landing coll", kLandColl, 0, 0, 0, 0, 0, 2},
      {"picked up", kPickedUp, 0, 0, 0, 0, 0, 0},
      {"held anim ends", kHeldAnim, 0, 0, 0, 0, 0, 0},
      {"held anim runs", kHeldAnim, 0, 1, 0, 0, 0, 0},
      {"held phys", kHeldPhys, 0, 0, 0, 0, 0, 0},
      {"thrown", kThrown, 0, 0, 0, 9, 9, 0},
      {"tossed anim ends", kTossedAnim, 0, 0, 0, 0, 0, 0},
      {"tossed phys", kTossedPhys, 0, 0, 0, 0, 0, 0},
      {"tossed coll", kTossedColl, 0, 0, 0, 0, 0, 0},
      {"tumble entry", kTumbleEntry, 0, 0, 0, 0, 0, 0},
      {"tumble anim ends", kTumbleAnim, 0, 0, 0, 0, 0, 0},
      {"tumble phys", kTumblePhys, 0, 0, 0, 0, 0, 0},
      {"tumble coll", kTumbleColl, 0, 0, 0, 0, 0, 0},
      {"flight entry", kFlightEntry, 0, 0, 0, 0, 0, 0},
      {"flight anim", kFlightAnim, 0, 0, 0, 0, 0, 0},
      {"flight phys", kFlightPhys, 0, 0, 0, 0, 0, 0},
      {"flight coll", kFlightColl, 0, 0, 0, 0, 0, 0x99},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set(0xC0, k.air);
    answer(kAnim, k.anim);
    answer(kDraw, k.draw);
    answer(kReport, k.report);
    // These two answers are the same on every row, as only the tossed, tumbling and flying states
    // could depend on them.
    answer(kThrownContact, 1);
    answer(kBounces, 0x101);
    set(0xE10, k.walk_timer);
    set(0xE14, k.action_timer);
    set(0xDEC, 0x11);
    // Restored for each row, because entries such as the jump may leave another vertical speed
    // behind for the rows after them.
    put(kItem + 0x44, -0.7f);
    check(k.what, k.fn);
  });
  set(0xE10, 0);
  // Passes kGone in r4, an object other than the item's own GObj in r3. It runs once, outside the
  // loop over the floating-point modes.
  check("forget a GObj", kForget, kGone);
}

}  // namespace
}  // namespace item_whitebea_lockstep_test
}  // namespace korv::game::item_whitebea_lockstep_test
