// Drazen's fire breath on the port fixture, case by case: the entries'
// order of resets, the loop's restarts over -0.0 and NaN frames and its
// camera quake's period (0 included), the breath loop's three conditions,
// its stop frame and its counters and fuels written then clamped, the flame
// spawn's fused position, pattern draws, saturating fuel words, group
// change and sound rows, the fuel recovery's states and caps, the maxima on
// a null GObj, the ground and air switches, and the up special's body switch.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_drazen_neutral_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;

constexpr u32 kFlame = 0x80134ACC, kRegain = 0x80134D78, kMaxA = 0x80134DE0, kMaxB = 0x80134E1C;
constexpr u32 kEnter = 0x80134E58, kAirEnter = 0x80134ED0, kLoopAnim = 0x80134F9C, kAirLoopAnim = 0x801350D0;
constexpr u32 kLoop = 0x801351B4, kAirLoop = 0x801352F8, kBodySwitch = 0x80135780;
constexpr u32 kGroundColls[] = {0x801354F8, 0x80135564, 0x801355D0};
constexpr u32 kAirColls[] = {0x8013563C, 0x801356A8, 0x80135714};

constexpr u32 kJointPosition = 0x8000B1CC, kRandom = 0x80380580, kSpawn = 0x802ACBA0, kGroup = 0x8026AE60;
constexpr u32 kNewAttack = 0x80089824, kAttack = 0x800892A0, kPlaySfx = 0x80088148, kQuake = 0x80030E44;
constexpr u32 kOnGround = 0x80082708, kLanded = 0x80081D0C, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kParts = 0x80074B0C, kHurtBone = 0x8007B128, kHurtAll = 0x8007B0C0;
constexpr u32 kShowItem = 0x8007F5CC;

constexpr u32 kAttrs = 0x80630000, kPartTable = 0x80640000;
constexpr u32 kSelector = 0x803CF2A0, kTableC = 0x803CF320, kTableB = 0x803CF3A0;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Fighter with a full attribute block. The empty TestBody makes the class concrete, since
// googletest leaves that method pure virtual; a test can then build a fresh object for each case,
// and no fighter word, write log or call record carries over from the case before.
struct DrazenBreath : ft_state_test::FighterStateFixture {
  // Also built by tables of cases.
  void TestBody() override {}
  DrazenBreath() {
    f.register_unit("vantor/ft/kinds/ftDrazen/ftdrazenspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kAttrs + 0x04, 6);
    // Steps and scales such as 0.3, 0.7 and 1.1 have no exact binary form, so a different rounding
    // in the code under test can show up in the last bit of a result.
    f.set_f32(kAttrs + 0x08, 0.3f);
    f.set_f32(kAttrs + 0x0C, 0.7f);
    f.set_f32(kAttrs + 0x10, 100.0f);
    f.set_f32(kAttrs + 0x14, 10.0f);
    f.set_f32(kAttrs + 0x18, 90.0f);
    f.set_f32(kAttrs + 0x1C, 30.0f);
    f.set_u32(kAttrs + 0x20, 4);
    f.set_f32(kAttrs + 0x24, 1.1f);
    f.set_f32(kAttrs + 0x28, 0.9f);
    f.set_u32(kFighter + 0x5E8, kPartTable);
    f.set_u32(kPartTable + 0x300, 0x80650080);
    // The high digits name the table and the low ones the index: 0xB07 is table B, entry 7. Odd
    // selector entries lead to table B, even ones to table C.
    for (u32 i = 0; i < 32; ++i) {
      f.set_u32(kSelector + 4 * i, i & 1);
      f.set_u32(kTableC + 4 * i, 0xC00 + i);
      f.set_u32(kTableB + 4 * i, 0xB00 + i);
    }
    set_field(0x894, 5.0f);
  }
  f32 attr(u32 o) { return single(kAttrs + o); }
  // Turns the log of fighter writes into offsets from kFighter, in the order written. The first
  // eight characters of an entry are its address in hex. Repeats are kept, so a value that is
  // stored and then clamped appears twice; the tests rely on that to tell a clamp after the store
  // from a clamp before it.
  std::vector<u32> store_offsets() const {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
};

TEST(DrazenBreathEntry, ResetsInOrder) {
  for (const bool air : {false, true}) {
    DrazenBreath t;
    const u32 fn = air ? kAirEnter : kEnter;
    t.plant(fn, {kChangeMotionState, kGroup});
    t.answer(kGroup, 0x80000077);
    // Seeds all seven words of the move with a value no reset writes, so leftovers from an earlier
    // use of the move cannot pass for a reset.
    for (u32 o = 0x2340; o <= 0x2358; o += 4) t.f.set_u32(kFighter + o, 0x5A5A5A5A);
    t.set_field(0x222C, 40.0f);
    t.run(fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kGroup}));
    const auto c = t.state_changes()[0];
    EXPECT_EQ(c.state, air ? 344u : 341u);
    EXPECT_EQ(c.flags, 0u);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, 0.0);
    EXPECT_EQ(c.rate, 1.0);
    // The exact list also proves what is left alone: neither fuel is stored on entry. The frame
    // count in +0x234C comes last, after the other six words.
    EXPECT_EQ(t.store_offsets(), (std::vector<u32>{0x2340, 0x2344, 0x2348, 0x2350, 0x2354, 0x2358, 0x234C}));
    EXPECT_EQ(t.word(0x2344), 0x80000077u);
    // The single restart granted here keeps the breath going, even with the button released, until
    // the loop callback has spent it at a frame 0.
    EXPECT_EQ(t.word(0x2350), 1u);
    EXPECT_EQ(t.field(0x222C), 40.0f);
  }
}

TEST(DrazenBreathLoop, RestartsAndQuake) {
  struct Case {
    const char* what;
    f32 frame;
    u32 restarts, quake, period;
    std::vector<u32> restart_stores;  // values written to +0x2350
    u32 quake_after;
    bool quakes;
  };
  // A frame equal to zero spends a restart. -0.0 compares equal to 0.0 and counts; NaN compares
  // unequal and does not. The counter is stored decremented, and a result of 0 or less is followed
  // by a store of 0: 1 gives {0, 0}, 0 gives {-1, 0}, 2 gives {1}. The quake fires when its own
  // counter is 0 before counting. With period 4, 3 wraps to 0; with period 0, 2 goes on to 3, and
  // with -3, 0 goes on to 1, so a greater-or-equal test would be wrong.
  const Case cases[] = {
      {"frame 0", 0.0f, 1, 0, 4, {0, 0}, 1, true},
      {"frame -0", -0.0f, 0, 1, 4, {0xFFFFFFFF, 0}, 2, false},
      {"frame NaN", kNaN, 1, 3, 4, {}, 0, false},
      {"frame 1", 1.0f, 1, 2, 0, {}, 3, false},
      {"two restarts left", 0.0f, 2, 0, 0xFFFFFFFD, {1}, 1, true},
  };
  for (const u32 fn : {kLoopAnim, kAirLoopAnim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      DrazenBreath t;
      t.plant(fn, {kQuake});
      t.set_field(0x894, c.frame);
      t.f.set_u32(kFighter + 0x2350, c.restarts);
      t.f.set_u32(kFighter + 0x2358, c.quake);
      t.f.set_u32(kAttrs + 0x20, c.period);
      t.run(fn);
      std::vector<u32> restarts;
      // Keeps only the word writes to +0x2350, with the bytes joined in big-endian order. The
      // final value alone could not show the store that comes before the clamp.
      for (const mem::WriteLogEntry& e : t.log)
        if (e.addr == kFighter + 0x2350 && e.data.size() == 4) {
          restarts.push_back(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]);
        }
      EXPECT_EQ(restarts, c.restart_stores);
      const auto quakes = t.f.calls_to(kQuake);
      ASSERT_EQ(quakes.size(), c.quakes ? 1u : 0u);
      if (c.quakes) {
        EXPECT_EQ(quakes[0].arg(3), 2u);
        EXPECT_EQ(quakes[0].arg(4), kFighter + 0xB0);
      }
      EXPECT_EQ(t.word(0x2358), c.quake_after);
    }
  }
}

struct BreathCase {
  const char* what;
  u32 frames, buttons, restarts, phase;
  bool goes_on;
};

TEST(DrazenBreathLoop, BreathGoesOnStopsAndCounts) {
  // The breath goes on while the count is below the minimum of 6, B (0x200) is held, or a restart
  // is pending. Each case leaves one reason standing: the pending restart comes with all buttons
  // but B, which must not matter. 0xFFFFFFFF is -1 in a signed comparison and so below 6; read as
  // unsigned it would stop the breath.
  const BreathCase cases[] = {
      {"minimum not reached", 5, 0, 0, 0, true},      {"B held", 6, 0x200, 0, 1, true},
      {"restart pending", 6, 0xFFFFFDFF, 1, 0, true}, {"stop", 6, 0, 0, 0, false},
      {"stop past the minimum", 7, 0, 0, 2, false},   {"negative count", 0xFFFFFFFF, 0, 0, 0, true},
  };
  for (const bool air : {false, true}) {
    for (const BreathCase& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(air);
      DrazenBreath t;
      const u32 fn = air ? kAirLoop : kLoop;
      t.plant(fn, {kFlame, kChangeMotionState});
      t.f.set_u32(kFighter + 0x234C, c.frames);
      t.f.set_u32(kFighter + 0x65C, c.buttons);
      t.f.set_u32(kFighter + 0x2350, c.restarts);
      t.f.set_u32(kFighter + 0x2340, c.phase);
      t.set_field(0x222C, 10.5f);  // falls below the minimum 10.0
      t.set_field(0x2230, 50.0f);
      t.run(fn);
      // A flame leaves only at phase 0, so a steady breath makes one every third frame. A stop at
      // phase 0 spawns none, because the state change takes the place of the flame.
      const bool spawns = c.goes_on && c.phase == 0;
      EXPECT_EQ(t.f.calls_to(kFlame).size(), spawns ? 1u : 0u);
      const auto changes = t.state_changes();
      ASSERT_EQ(changes.size(), c.goes_on ? 0u : 1u);
      if (!c.goes_on) {
        EXPECT_EQ(changes[0].state, air ? 346u : 343u);
        EXPECT_EQ(changes[0].flags, 0u);
        EXPECT_EQ(changes[0].frame, 0.0);
        EXPECT_EQ(changes[0].rate, 1.0);
      }
      // From here on the expectations hold for stopping frames too: the phase, both fuels and the
      // count are updated whether or not the breath ends. The phase runs 0, 1, 2 and back to 0.
      EXPECT_EQ(t.word(0x2340), c.phase + 1 > 2 ? 0u : c.phase + 1);
      EXPECT_EQ(t.field(0x222C), 10.0f);
      EXPECT_EQ(t.field(0x2230), 49.0f);
      const u32 counted = c.frames + 1;
      // The count stays at the minimum once it gets there: 6 becomes 7 and is put back to 6, and 7
      // becomes 8 and then 6. The test is signed, and -1 counts up to 0 without a clamp.
      EXPECT_EQ(t.word(0x234C), i32(counted) > 6 ? 6u : counted);
      std::vector<u32> want;
      // The expected stores follow the code's order: phase, first fuel, second fuel, count. The
      // first fuel appears twice in each case because 10.5 - 1 is 9.5, below 10; the second only
      // once, since 49 is above its minimum of 30.
      want.push_back(0x2340);
      if (c.phase + 1 > 2) want.push_back(0x2340);
      want.insert(want.end(), {0x222C, 0x222C, 0x2230, 0x234C});
      if (i32(counted) > 6) want.push_back(0x234C);
      EXPECT_EQ(t.store_offsets(), want);
    }
  }
}

TEST(DrazenBreathSpawn, PositionPatternFuelGroupAndSound) {
  struct Case {
    const char* what;
    u32 previous;
    std::vector<u32> draws;  // answers of the random draws, in turn
    u32 pattern;
    f32 fuel_a, fuel_b;
    u32 count;  // +0x2354
    u32 kind;
    u32 sound;  // 0: none
  };
  // A previous pattern of 1 or 2 takes one draw straight from table C; other values take two, the
  // first for the selector and the second for the table. The sound plays when the count is a
  // multiple of 3, so 1 and 11 are silent. Its row follows the second fuel: 80 gives (80 - 30) /
  // 60 = 0.83, the high row, 60 gives 0.5, the middle, and 40 gives 0.17, the low one. Kind 5 has
  // sound numbers of its own.
  const Case cases[] = {
      {"selector odd: table B", 0, {3, 7}, 0xB07, 50.5f, 80.0f, 0, 5, 150053},
      {"selector even: table C", 3, {4, 9}, 0xC09, 50.0f, 30.0f, 1, 2, 0},
      {"previous 1: one draw", 1, {12}, 0xC0C, -3.7f, 40.0f, 3, 5, 150059},
      {"previous 2: one draw", 2, {31}, 0xC1F, 3e9f, 60.0f, 6, 7, 120048},
      {"NaN fuel", 0xFFFFFFFF, {1, 0}, 0xB00, kNaN, 89.0f, 11, 5, 0},
      {"sound at nine, high", 0, {0, 5}, 0xC05, 1.0f, 100.0f, 9, 9, 120045},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenBreath t;
    t.plant(kFlame, {kJointPosition, kRandom, kRandom, kSpawn, kGroup, kNewAttack, kAttack, kPlaySfx});
    // The callee returns the position through the pointer in its third argument. Fractions in x
    // and y leave something to round in the sums below, and z must come through unchanged.
    t.stand_in(kJointPosition, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], bits(0.1f));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(-0.3f));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(7.0f));
    });
    std::size_t draw = 0;
    const std::vector<u32> draws = c.draws;
    t.stand_in(kRandom, [&draw, draws](rt::Cpu& cpu) { cpu.regs.gpr[3] = draws.at(draw++); });
    t.answer(kGroup, 0x80000033);
    t.f.set_u32(kFighter + 0x2348, c.previous);
    t.f.set_u32(kFighter + 0x2344, 0x80000011);
    t.f.set_u32(kFighter + 0x2354, c.count);
    t.f.set_u32(kFighter + 0x4, c.kind);
    t.set_field(0x222C, c.fuel_a);
    t.set_field(0x2230, c.fuel_b);
    t.set_field(0x2C, -1.0f);
    t.set_field(0x38, 1.3f);
    t.run(kFlame);
    // The position lives in the function's own stack frame, 88 bytes below the starting stack
    // pointer and 0x20 into the frame. This address depends on the frame size, so a change to the
    // frame moves it.
    const u32 p = testing::kStackTop - 88 + 0x20;
    const auto& calls = t.f.calls();
    EXPECT_EQ(calls[0].arg(3), 0x80650080u);
    EXPECT_EQ(calls[0].arg(4), 0u);
    EXPECT_EQ(calls[0].arg(5), p);
    // The offset is added with a fused multiply-add, rounded once. For x the factor 1.1 * facing
    // is a separate product that is rounded first. Comparing the bits catches a multiply and an
    // add done separately whenever their last bit differs.
    EXPECT_EQ(bits(t.single(p)), bits(std::fmaf(1.3f, 1.1f * -1.0f, 0.1f)));
    EXPECT_EQ(bits(t.single(p + 4)), bits(std::fmaf(0.9f, 1.3f, -0.3f)));
    EXPECT_EQ(t.single(p + 8), 7.0f);
    const auto randoms = t.f.calls_to(kRandom);
    ASSERT_EQ(randoms.size(), c.draws.size());
    for (const auto& r : randoms) EXPECT_EQ(r.arg(3), 32u);
    // The first draw from the first site, the pattern's second draw from the second.
    for (u32 k = 0; k < randoms.size(); ++k) EXPECT_EQ(randoms[k].lr, t.site(kFlame, 1 + k)) << k;
    EXPECT_EQ(t.word(0x2348), c.pattern);
    const auto spawn = t.f.calls_to(kSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    EXPECT_EQ(spawn.arg(4), p);
    // The spawn gets the old group even when the count is 0, because the new one is fetched only
    // after it. The flame that triggers the change still carries 0x80000011, and the next one gets
    // 0x80000033.
    EXPECT_EQ(spawn.arg(5), 0x80000011u);
    EXPECT_EQ(spawn.arg(6), c.pattern);
    // Mirrors the PowerPC float-to-integer conversion, which truncates and saturates: -3.7 gives
    // -3, 3e9 gives 0x7FFFFFFF and NaN gives 0x80000000. The range checks must come first, since a
    // C++ cast of such values is undefined.
    auto to_int = [](f32 v) -> u32 {
      if (std::isnan(v) || v < -2147483648.0f) return 0x80000000u;
      if (v >= 2147483648.0f) return 0x7FFFFFFFu;
      return u32(i32(v));
    };
    EXPECT_EQ(spawn.arg(7), to_int(c.fuel_a));
    EXPECT_EQ(spawn.arg(8), to_int(c.fuel_b));
    EXPECT_EQ(spawn.arg(9), 100u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    // The group changes at count 0 only, and the count wraps from 11 to 0, so twelve flames in a
    // row share one change.
    const bool regroups = c.count == 0;
    EXPECT_EQ(t.f.calls_to(kGroup).size(), regroups ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kNewAttack).size(), regroups ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kAttack).size(), regroups ? 1u : 0u);
    EXPECT_EQ(t.word(0x2344), regroups ? 0x80000033u : 0x80000011u);
    const auto sounds = t.f.calls_to(kPlaySfx);
    ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(sounds[0].arg(3), kFighter);
      EXPECT_EQ(sounds[0].arg(4), c.sound);
      EXPECT_EQ(sounds[0].arg(5), 127u);
      EXPECT_EQ(sounds[0].arg(6), 64u);
    }
    EXPECT_EQ(t.word(0x2354), (c.count + 1) % 12);
  }
}

TEST(DrazenBreathSpawn, SoundRowsAtTheBoundariesAndEqualLimits) {
  struct Case {
    // With limits 30 and 90 the fuels sit close to or on the row boundaries near 50 and 70. With
    // equal limits the division is by zero: 31 gives +infinity, 30 gives NaN and 29 gives
    // -infinity.
    f32 fuel_b, maximum, minimum;
  } const cases[] = {
      {30.0f, 90.0f, 30.0f}, {49.998f, 90.0f, 30.0f}, {49.999f, 90.0f, 30.0f},
      {50.0f, 90.0f, 30.0f}, {69.996f, 90.0f, 30.0f}, {70.0f, 90.0f, 30.0f},
      {31.0f, 30.0f, 30.0f}, {30.0f, 30.0f, 30.0f},   {29.0f, 30.0f, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fuel_b);
    DrazenBreath t;
    t.plant(kFlame, {kJointPosition, kRandom, kRandom, kSpawn, kGroup, kNewAttack, kAttack, kPlaySfx});
    // 3 is a multiple of 3, so the sound plays, but it is not 0, so the group calls stay out of
    // the way.
    t.f.set_u32(kFighter + 0x2354, 3);
    t.f.set_u32(kFighter + 0x4, 2);
    t.set_field(0x2230, c.fuel_b);
    t.f.set_f32(kAttrs + 0x18, c.maximum);
    t.f.set_f32(kAttrs + 0x1C, c.minimum);
    t.run(kFlame);
    const f32 ratio = (c.fuel_b - c.minimum) / (c.maximum - c.minimum);
    u32 want = 120045;
    // The boundaries are the floats nearest 0.3333 and 0.6666, a little below true thirds, so a
    // fuel of 50 (20 / 60) is already in the middle row. NaN fails both comparisons and lands in
    // the high row, which is why that row must be the fallback.
    if (ratio < std::bit_cast<f32>(0x3EAAA64Cu)) {
      want = 120051;
    } else if (ratio < std::bit_cast<f32>(0x3F2AA64Cu)) {
      want = 120048;
    }
    EXPECT_EQ(t.f.calls_to(kPlaySfx).at(0).arg(4), want);
  }
}

TEST(DrazenBreathFuel, RecoveryOutsideTheMoveCapped) {
  struct Case {
    u32 state;
    f32 a, b;
    bool recovers;
  } const cases[] = {{340, 50.0f, 50.0f, true},
                     {341, 50.0f, 50.0f, false},
                     {346, 50.0f, 50.0f, false},
                     {347, 99.9f, 89.5f, true},
                     {0xFFFFFF55, 1.0f, 1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    DrazenBreath t;
    t.plant(kRegain, {});
    t.f.set_u32(kFighter + 0x10, c.state);
    t.set_field(0x222C, c.a);
    t.set_field(0x2230, c.b);
    t.run(kRegain);
    if (!c.recovers) {
      // Inside the move nothing may be written, not even an unchanged value.
      EXPECT_TRUE(t.log.empty());
      continue;
    }
    const f32 a = c.a + 0.3f, b = c.b + 0.7f;
    EXPECT_EQ(t.field(0x222C), a > 100.0f ? 100.0f : a);
    EXPECT_EQ(t.field(0x2230), b > 90.0f ? 90.0f : b);
    // Each fuel is stored raw and stored again only if it passed its maximum, and the first fuel
    // is finished before the second is touched.
    std::vector<u32> want{0x222C};
    if (a > 100.0f) want.push_back(0x222C);
    want.push_back(0x2230);
    if (b > 90.0f) want.push_back(0x2230);
    EXPECT_EQ(t.store_offsets(), want);
  }
}

TEST(DrazenBreathFuel, MaximaAsIntegersOrDefaults) {
  struct Case {
    u32 gobj, record;
    f32 a, b;
    u32 want_a, want_b;
  } const cases[] = {{0, kFighter, 100.0f, 90.0f, 1, 2},
                     {kGObj, 0, 100.0f, 90.0f, 1, 2},
                     {kGObj, kFighter, 100.9f, -90.9f, 100, 0xFFFFFFA6},
                     {kGObj, kFighter, kNaN, 3e9f, 0x80000000, 0x7FFFFFFF}};
  // The defaults 1 and 2 apply when the GObj is null or when its record pointer at +0x2C is null;
  // both are checked before the attributes are read. Otherwise the maximum is truncated toward
  // zero, so -90.9 gives -90, or 0xFFFFFFA6, with the same saturation as the flame's fuel words.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gobj);
    DrazenBreath t;
    t.plant(kMaxA, {});
    t.plant(kMaxB, {});
    t.f.set_u32(kGObj + 0x2C, c.record);
    t.f.set_f32(kAttrs + 0x10, c.a);
    t.f.set_f32(kAttrs + 0x18, c.b);
    t.run(kMaxA, c.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.want_a);
    t.run(kMaxB, c.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.want_b);
  }
}

TEST(DrazenBreathSwitches, GroundAndAirTwinsKeepTheFrame) {
  const u32 targets[] = {344, 345, 346, 341, 342, 343};
  const u32 flags[] = {0x0C4C5080, 0x0C4C5880, 0x0C4C5080, 0x0C4C5080, 0x0C4C5880, 0x0C4C5080};
  for (u32 i = 0; i < 6; ++i) {
    const bool ground = i < 3;
    const u32 fn = ground ? kGroundColls[i] : kAirColls[i - 3];
    // The answer is tested against zero: 0x80000000 counts as yes just like 1, where a test for a
    // positive number would fail.
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(fn);
      SCOPED_TRACE(answer);
      DrazenBreath t;
      const u32 test = ground ? kOnGround : kLanded;
      const u32 move = ground ? kToAir : kToGround;
      t.plant(fn, {test, move, kChangeMotionState});
      t.answer(test, answer);
      // The frame is read after the situation change.
      t.stand_in(move, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x894, bits(8.25f)); });
      t.run(fn);
      // The two tests have opposite senses: the ground callbacks act when the ground is gone, the
      // air ones when it is found.
      const bool switches = ground ? answer == 0 : answer != 0;
      if (!switches) {
        EXPECT_EQ(t.order(), (std::vector<u32>{test}));
        continue;
      }
      ASSERT_EQ(t.order(), (std::vector<u32>{test, move, kChangeMotionState}));
      EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
      const auto c = t.state_changes()[0];
      EXPECT_EQ(c.state, targets[i]);
      EXPECT_EQ(c.flags, flags[i]);
      EXPECT_EQ(c.partner, 0u);
      // The fixture starts the frame at 5.0, so 8.25 can only come from a read made after the call
      // to the situation change.
      EXPECT_EQ(c.frame, 8.25);
      EXPECT_EQ(c.rate, 1.0);
      EXPECT_EQ(c.blend, 0.0);
    }
  }
}

TEST(DrazenBreathBody, UpSpecialSwitchByTheSituationsFlag) {
  struct Case {
    const char* what;
    u32 airborne, air_flags, ground_flags;
    // Only bit 0 of the word for the current situation counts, and the other word holds the
    // opposite bit wherever the answer is no. An airborne word of 0x80000000 shows that any
    // non-zero value means air: taken as ground, that case would find its flag set.
    bool set;
  } const cases[] = {
      {"air, set", 1, 0x1, 0, true},
      {"air, other word set", 0x80000000, 0xFFFFFFFE, 1, false},
      {"ground, set", 0, 0, 0x3, true},
      {"ground, other word set", 0, 1, 0x2, false},
  };
  // The order in which the capsules are switched, compared call by call.
  const u32 bones[] = {55, 48, 60, 33, 61, 34, 15, 6, 16, 7, 19, 10};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrazenBreath t;
    std::vector<u32> sites{kParts};
    for (u32 i = 0; i < 12; ++i) sites.push_back(kHurtBone);
    sites.insert(sites.end(), {kShowItem, kParts, kHurtAll, kShowItem});
    t.plant(kBodySwitch, sites);
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    t.f.set_u32(kFighter + 0x2204, c.air_flags);
    t.f.set_u32(kFighter + 0x2208, c.ground_flags);
    // The byte starts with bit 0x08 opposite to the expected result, and the other bits must
    // survive: 0xFF becomes 0xF7 in one branch and 0x00 becomes 0x08 in the other.
    t.f.set_u8(kFighter + 0x221E, c.set ? 0xFF : 0x00);
    t.run(kBodySwitch);
    const auto& calls = t.f.calls();
    for (const auto& call : calls) EXPECT_EQ(call.arg(3), kGObj);
    if (c.set) {
      ASSERT_EQ(calls.size(), 14u);
      EXPECT_EQ(calls[0].target, kParts);
      EXPECT_EQ(calls[0].arg(4), 0u);
      EXPECT_EQ(calls[0].arg(5), 1u);
      for (u32 i = 0; i < 12; ++i) {
        EXPECT_EQ(calls[1 + i].target, kHurtBone);
        EXPECT_EQ(calls[1 + i].arg(4), bones[i]);
        EXPECT_EQ(calls[1 + i].arg(5), 2u);
        EXPECT_EQ(calls[1 + i].lr, t.site(kBodySwitch, 1 + i));
      }
      EXPECT_EQ(calls[13].target, kShowItem);
      EXPECT_EQ(calls[13].arg(4), 0u);
      EXPECT_EQ(t.byte(0x221E), 0xF7);
    } else {
      ASSERT_EQ(t.order(), (std::vector<u32>{kParts, kHurtAll, kShowItem}));
      EXPECT_EQ(calls[0].arg(4), 0u);
      EXPECT_EQ(calls[0].arg(5), 0u);
      // Site 14 is the second kParts call in the list, after the first one, the twelve bones and
      // kShowItem. The return address is what tells it from the kParts call of the branch above.
      EXPECT_EQ(calls[0].lr, t.site(kBodySwitch, 14));
      EXPECT_EQ(calls[1].arg(4), 0u);
      EXPECT_EQ(calls[2].arg(4), 1u);
      EXPECT_EQ(t.byte(0x221E), 0x08);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_drazen_neutral_test
