// Drazen's capture getters, backward-throw end step, grab stick test and
// drop's air entry and physics in lockstep against guest code written from
// their steps, in both floating-point modes: the getters' widened singles
// (NaNs and denormals), the facing's sign flip over -0.0 and NaNs, the stick
// crossing over thresholds and NaNs with the product's truncation and the
// throw's two call sites, the entry's scaled velocities and the fall floor.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Runs a port and its guest counterpart on the same inputs and compares them, so the tables here
// hold inputs and no expected results. Each case builds a new bench, writes the fighter's fields
// and attributes, and then calls check with a function's address. Callees are ports that log their
// arguments, which makes the calls part of the comparison. Where one case makes several checks,
// the later ones start from the memory the earlier ones left.
const korv::testing::GuestCode& guest_code_ft_drazen_moves_lockstep();

namespace korv::game::ft_drazen_moves_lockstep_test {
namespace {

using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kAttrs;
using fighter_kind_lockstep::logged;
using rt::return_kind::none;

constexpr u32 kGetters[] = {0x80132DC0, 0x80132DD0, 0x80132DE0, 0x80132DF0, 0x80132E00, 0x80132E10, 0x80132E20};
constexpr u32 kThrowEnd = 0x80132E30, kHitIasa = 0x80133BF4, kDropAirEnter = 0x801346A4, kDropAirPhys = 0x80134804;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Sets up what every case needs before its own fields: the callees, the constants the guest code
// loads, and a held fighter at +0x1A58. The two numbers after each address count integer and float
// arguments; the state change takes four and three.
struct Drazen : fighter_kind_lockstep::KindBench {
  Drazen()
      : KindBench(guest_code_ft_drazen_moves_lockstep(),
                  {"vantor/ft/kinds/ftDrazen/ftdrazen", "vantor/ft/kinds/ftDrazen/ftdrazenspecials",
                   "vantor/ft/kinds/ftDrazen/ftdrazenspeciallw"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007E2F4, logged<0x8007E2F4, 2, 0>, none);
    port(0x800DE2A8, logged<0x800DE2A8, 2, 0>, none);
    port(0x800DE7C0, logged<0x800DE7C0, 3, 0>, none);
    port(0x800BCDE0, logged<0x800BCDE0, 2, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CE94, logged<0x8007CE94, 1, 1>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    // The double that turns a word into a float.
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF0, 0x43300000);
    // Together with the word above, this is 2^52 + 2^31. A signed word with its top bit flipped is
    // placed in the low half of such a double, and subtracting this constant leaves its value: 1
    // becomes 0x80000001, and the difference is 1.0.
    put_word(fighter_kind_lockstep::kSda2 - 0x5FEC, 0x80000000);
    word(0x1A58, 0x80A60000);
  }
};

// NaNs and denormals are the hard part, because widening them must give the same bits in both
// modes.
TEST(DrazenMovesLockstep, GettersWidenTheirSingles) {
  struct Case {
    const char* what;
    u32 pattern;
  };
  const Case cases[] = {{"plain", 0x3F800001},    {"signalling NaN", 0x7F812345}, {"quiet NaN", 0xFFC00001},
                        {"denormal", 0x00000081}, {"minus denormal", 0x80000001}, {"infinity", 0x7F800000},
                        {"negative", 0xC2F70000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Drazen b;
    // Adding the offset makes the seven fields differ, so a getter reading the wrong one is seen:
    // the plain pattern at 0x34 becomes 0x3F800341.
    for (u32 o = 0x34; o <= 0x4C; o += 4) b.put_word(kAttrs + o, k.pattern + (o << 4));
    for (const u32 g : kGetters) b.check("getter", g);
  });
}

// Covers the flip and the release apart and together, including a set command with nobody held.
TEST(DrazenMovesLockstep, ThrowEndFlipsAndReleases) {
  struct Case {
    const char* what;
    u32 flags, command, victim;
    u32 facing;
  };
  const Case cases[] = {
      {"flag, right", 0x08000000, 0, 0x80A60000, 0x3F800000},
      {"flag, minus zero", 0xFF000000, 1, 0x80A60000, 0x80000000},
      {"flag, signalling NaN", 0x08000000, 0, 0, 0x7F812345},
      {"no flag, release", 0xF7000000, 0x80000000, 0x80A60000, 0xBF800000},
      {"release with nobody", 0x00000000, 1, 0, 0x3F800000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Drazen b;
    // Guest memory is big-endian, so the flag byte at +0x2210 is the top byte of this word:
    // 0x08000000 stores 0x08 there.
    b.word(0x2210, k.flags);
    b.word(0x2200, k.command);
    b.word(0x1A58, k.victim);
    b.word(0x2C, k.facing);
    b.word(0x234C, 0x5A5A5A5A);
    b.check("throw end", kThrowEnd);
  });
}

TEST(DrazenMovesLockstep, StickCrossingStartsTheThrow) {
  struct Case {
    const char* what;
    f32 threshold, prev, cur, facing;
    u32 buttons;
  };
  // A crossing needs the earlier stick position on one side of the threshold and the current one
  // on the other, so the rows place them inside, beyond and exactly on 0.5. The odd facings aim at
  // the product's truncation: 0.5 gives a fraction that truncates to 0, and 3e9 is past
  // 2147483647, the largest signed word.
  const Case cases[] = {
      {"inside", 0.5f, 0.0f, 0.4f, 1.0f, 0},
      {"back, right", 0.5f, 0.0f, -0.6f, 1.0f, 0x200},
      {"back, left", 0.5f, 0.0f, -0.6f, -1.0f, 0},
      {"forward", 0.5f, 0.4f, 0.6f, 1.0f, 0},
      {"already beyond", 0.5f, 0.7f, 1.0f, 1.0f, 0},
      {"at the threshold", 0.5f, 0.0f, 0.5f, 1.0f, 0},
      {"negative threshold", -0.5f, -0.6f, 0.0f, 1.0f, 0},
      {"NaN stick", 0.5f, 0.0f, kNaN, 1.0f, 0},
      {"NaN threshold", kNaN, 0.0f, 0.9f, 1.0f, 0},
      {"half facing", 0.5f, 0.0f, 0.9f, 0.5f, 0},
      {"NaN facing", 0.5f, 0.0f, 0.1f, kNaN, 0},
      {"NaN facing, throw", 0.5f, 0.0f, 0.9f, kNaN, 0},
      {"infinite facing", 0.5f, 0.0f, 0.9f, -kInf, 0},
      {"large facing", 0.5f, 0.0f, -0.9f, 3e9f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Drazen b;
    b.attr(0x30, k.threshold);
    b.field(0x628, k.prev);
    b.field(0x620, k.cur);
    b.field(0x2C, k.facing);
    b.word(0x668, k.buttons);
    // The flag bit and the command start set, so any clearing of them on the way into the throw is
    // compared too.
    b.word(0x2210, 0x08080808);
    b.word(0x2200, 1);
    b.word(0x2348, 0x5A5A5A5A);
    b.check("stick", kHitIasa);
  });
}

TEST(DrazenMovesLockstep, DropScalesThenFloorsTheFall) {
  struct Case {
    const char* what;
    f32 vx, vy, fx, fy, floor;
    u32 ended;
    u32 effect;
  };
  // The factors are chosen for rounding and range: 3e38 times 2.0 overflows to infinity, 1e-30
  // times 1e-10 lands among the denormals, and a floor of 0.0 meets a speed of -0.0, which is
  // equal to it and not below.
  const Case cases[] = {
      {"plain", 2.0f, 4.0f, 0.7f, 1.3f, -3.5f, 0, 0},
      {"rounding", 1.1f, -3.3f, 0.3f, 0.7f, -3.5f, 0, 0},
      {"NaN", kNaN, from_bits(0x7F812345), 0.7f, 1.3f, kNaN, 0, 0},
      {"denormal", 1e-39f, 1e-30f, 1e-10f, 1e-10f, -1e-45f, 0, 0},
      {"overflow", 3e38f, -3e38f, 2.0f, 2.0f, -3.5f, 0, 0},
      {"ended, bit clear", 2.0f, 4.0f, 0.7f, 1.3f, -3.5f, 1, 0x7F000000},
      {"ended, bit set", 2.0f, -9.0f, 0.7f, 1.3f, -3.5f, 0x80000000, 0x80000000},
      {"minus zero floor", 0.0f, -0.0f, 1.0f, 1.0f, 0.0f, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Drazen b;
    b.field(0x80, k.vx);
    b.field(0x84, k.vy);
    b.attr(0x80, k.fx);
    b.attr(0x84, k.fy);
    b.attr(0x88, 0.05f);
    b.attr(0x8C, 0.11f);
    b.attr(0x90, 2.75f);
    b.attr(0x94, k.floor);
    b.word(0x2210, 0xFF000000);
    b.word(0x2220, 0);
    b.check("air entry", kDropAirEnter);
    // Set between the two checks because the air entry zeroes this word; written any earlier, the
    // ended rows would run as ordinary falls.
    b.word(0x2204, k.ended);
    // Shifts the pattern down a byte so that it lands at +0x2219: 0x7F000000 becomes 0x007F0000,
    // with 0x00 at +0x2218 and 0x7F next to it.
    b.word(0x2218, k.effect >> 8);
    b.word(0x21BC, 0x80123456);
    b.check("air physics", kDropAirPhys);
  });
}

}  // namespace
}  // namespace korv::game::ft_drazen_moves_lockstep_test
