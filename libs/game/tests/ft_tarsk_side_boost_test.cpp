// Tarsk's side-special boosts on the ground and in the air: the press
// counted only with the button bit, the signed compare of the frames since
// the last boost with the attribute (equal does not boost, a wrapped count
// does not either, a negative attribute always does), the lift by state,
// and the ground slope push as one fused multiply-add.
#include <gtest/gtest.h>

#include <bit>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_side_boost_test {
namespace {

using climbing_pair_test::kAttrs;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;

// The two ground functions and their two airborne twins. WhenABoostComes runs the same cases
// through all four and derives the lift and the expected state change from which one is running.
constexpr u32 kS1Phys = 0x80120080, kS2Phys = 0x80120230, kAirS1Phys = 0x801203E0, kAirS2Phys = 0x80120520;
constexpr u32 kAccel = 0x8007CA80, kDeaccel = 0x8007C930, kClampGround = 0x8007CC78, kNoFriction = 0x8007CC1C;
constexpr u32 kToAir = 0x8007D5D4, kClampX = 0x8007D440, kFallStep = 0x8007D494, kFallBasic = 0x8007D4B8;
constexpr u32 kAirAccel = 0x8007D2E8, kDeaccelAir = 0x8007CEF4;

struct TarskSideBoost : climbing_pair_test::PairFixture {
  TarskSideBoost() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecials") {
    // The two lifts differ so that a mixed-up stage shows: from 0.25 the first gives 5.25 and the
    // second 9.25. These sums are exact in binary, so they can be compared for equality.
    attr(0x60, 5.0f);
    attr(0x64, 9.0f);
    attr(0x5C, 100.0f);
    set_field(0x84, 0.25f);
  }
  void plant_phys(u32 fn) {
    // The ground pair can leave the floor and change state, so its callees include both; the air
    // pair's do not.
    if (fn == kS1Phys || fn == kS2Phys) {
      plant(fn, {kAccel, kDeaccel, kClampGround, kNoFriction, kToAir, kChangeMotionState, kClampX});
    } else {
      plant(fn, {kFallStep, kFallBasic, kAirAccel, kDeaccelAir});
    }
  }
};

TEST_F(TarskSideBoost, WhenABoostComes) {
  struct Case {
    const char* what;
    // The frame count goes up before the signed comparison: 4 becomes 5 and beats a wait of 4, 3
    // becomes 4 and does not, and 0x7FFFFFFF becomes negative and loses. 0xFDFF is the low half
    // word with just the 0x200 button bit missing.
    u32 presses, command2, buttons, since, wait;
    bool boosts;
  } const cases[] = {
      {"counted press, waited long enough", 0, 1, 0x200, 4, 4, true},
      {"counted press, equal wait", 0, 1, 0x200, 3, 4, false},
      {"earlier press", 2, 0, 0, 4, 4, true},
      {"window without the button", 0, 1, 0xFDFF, 9, 4, false},
      {"button without the window", 0, 0, 0x200, 9, 4, false},
      {"count wraps negative", 1, 0, 0, 0x7FFFFFFF, 4, false},
      {"negative wait", 1, 0, 0, 5, 0xFFFFFFFF, true},
  };
  for (const u32 fn : {kS1Phys, kS2Phys, kAirS1Phys, kAirS2Phys}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.what);
      // A fresh fixture per case, since a boost changes the speed, the counters and the state.
      TarskSideBoost t;
      t.plant_phys(fn);
      t.f.set_u32(kFighter + 0x2350, c.presses);
      t.f.set_u32(kFighter + 0x2208, c.command2);
      t.f.set_u32(kFighter + 0x668, c.buttons);
      t.f.set_u32(kFighter + 0x2354, c.since);
      t.f.set_u32(kAttrs + 0x68, c.wait);
      t.f.set_u32(kFighter + 0x2358, 0x10);
      t.run(fn);
      const bool s2 = fn == kS2Phys || fn == kAirS2Phys;
      const bool ground = fn == kS1Phys || fn == kS2Phys;
      EXPECT_EQ(t.field(0x84), c.boosts ? 0.25f + (s2 ? 9.0f : 5.0f) : 0.25f);
      // A press made too early is not lost: without a boost the raised count stays for a later
      // frame, and a boost sets it back to 0.
      const u32 counted = c.presses + (c.command2 && (c.buttons & 0x200) ? 1 : 0);
      EXPECT_EQ(t.word(0x2350), c.boosts ? 0u : counted);
      EXPECT_EQ(t.word(0x2354), c.boosts ? 0u : c.since + 1);
      // This counter moves on by one whether or not a boost comes.
      EXPECT_EQ(t.word(0x2358), 0x11u);
      if (ground) {
        // A ground boost enters the airborne state of the same stage, 345 or 346; an air boost
        // stays in its state.
        EXPECT_EQ(t.state_changes().size(), c.boosts ? 1u : 0u);
        if (c.boosts) {
          EXPECT_EQ(t.state_changes().at(0).state, s2 ? 346u : 345u);
        }
      } else {
        EXPECT_TRUE(t.state_changes().empty());
      }
    }
  }
}

TEST_F(TarskSideBoost, TheSlopePushIsFused) {
  for (const u32 fn : {kS1Phys, kS2Phys}) {
    TarskSideBoost t;
    t.plant_phys(fn);
    // The acceleration is the negated product already rounded to single. Rounding the push before
    // adding it would give exactly 0, while a fused step keeps the product's rounding error. The
    // double product is exact, as two 24-bit significands need at most 48 bits.
    const f32 a = 1.1f, n = 3.3f, accel = -f32(f64(a) * f64(n));
    t.stand_in(kAccel, [accel](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0xE4, std::bit_cast<u32>(accel)); });
    t.attr(0x6C, a);
    t.set_field(0x844, n);
    t.set_field(0x235C, 0.5f);
    t.run(fn);
    EXPECT_EQ(std::bit_cast<u32>(t.field(0xE4)), std::bit_cast<u32>(f32(f64(a) * f64(n) + f64(accel))));
    // Guards the choice of numbers: if 1.1 times 3.3 were exact in single, both ways of computing
    // would agree and the test would prove nothing.
    EXPECT_NE(t.field(0xE4), 0.0f);
    EXPECT_TRUE(t.f.calls_to(kDeaccel).empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_side_boost_test
