// Quiralle's side-taunt switch, air travel collision, up end animation,
// change hand-over and the fire's queries in lockstep against guest code
// written from their steps, in both floating-point modes: the switch's one
// call site over signed answers, the travel's landing count against the
// attribute (NaN, equality, a wrapped count), platforms, ledges and the three
// contact tests with their limit, the end's frame, and the queries' results
// and stores.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"

// Runs Quiralle routines by guest address on a bench that holds fighter fields, attributes and the
// scripted answers of the functions they call. A test builds a fresh bench for a run, fills the
// answer slots and words its case names, and hands one address to the check, which sets the port
// against the guest code. No expected result is written down here, so a case's text is a label and
// not an assertion. Calls out of the routines go to logging functions that read the numbered
// slots, so the bench's slot numbers and the tests' answer calls must agree.
const korv::testing::GuestCode& guest_code_ft_quiralle_queries_lockstep();

namespace korv::game::ft_quiralle_queries_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using rt::return_kind::none;

constexpr u32 kTaunt = 0x801395C8, kAirTravelColl = 0x80139D60, kEndAnim = 0x8013A448;
constexpr u32 kHandOver = 0x8013AEAC, kSteering = 0x8013B540, kBurst = 0x8013B574;
constexpr u32 kForget = 0x8013B5C4, kLetGo = 0x8013B5EC;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The angle between a contact normal and the velocity: answer slot 3, 4 or 5
// for the left wall, right wall and ceiling normal handed in r3.
void angle_stand_in(rt::Cpu& c) {
  // The normal's address picks the slot, not the order of the calls, so skipping one contact test
  // cannot shift the answers of the others. An address other than the two wall normals falls
  // through to slot 5, and the log entry is what records which pointer came in.
  const u32 normal = c.regs.gpr[3];
  testing::log_guest_registers(c, kLog, 0x8000D790, 2, 0);
  const u32 n = normal == kFighter + 0x858 ? 3 : normal == kFighter + 0x86C ? 4 : 5;
  const f64 v = from_bits(fighter_kind_lockstep::slot(c, n));
  // Both halves of the paired-single register get the angle, as a single-precision load would
  // leave them when paired singles are on.
  c.regs.fpr[1] = {v, v};
}

// The bench shared by the tests below: it registers the logged calls once, and the tests differ in
// the answers and fields they set before the check.
struct Quiralle : fighter_kind_lockstep::KindBench {
  Quiralle()
      : KindBench(guest_code_ft_quiralle_queries_lockstep(),
                  {"vantor/ft/kinds/ftQuiralle/ftquiralle", "vantor/ft/kinds/ftQuiralle/ftquirallespecialhi",
                   "vantor/ft/kinds/ftQuiralle/ftquirallespeciallw"}) {
    // Where a fourth number is given it is the answer slot. Slot 0 serves three different
    // functions here, so a routine that called two of them would get the same answer from both.
    port(0x80074A74, logged<0x80074A74, 2, 0, 0>, none);
    port(0x80074A4C, logged<0x80074A4C, 3, 0>, none);
    port(0x800822A4, logged<0x800822A4, 2, 0, 0>, none);
    port(0x8009A134, logged<0x8009A134, 1, 0, 1>, none);
    port(0x80081298, logged<0x80081298, 1, 0, 2>, none);
    // This call needs its own function because one routine can ask for up to three angles, which a
    // single fixed slot could not tell apart.
    port(0x8000D790, angle_stand_in, none);
    port(0x80139FE8, logged<0x80139FE8, 1, 0>, none);
    port(0x8013A764, logged<0x8013A764, 1, 0>, none);
    port(0x8006F238, logged<0x8006F238, 1, 0, 0>, none);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x8007EFC8, logged<0x8007EFC8, 2, 0>, none);
    port(0x802C3D44, logged<0x802C3D44, 1, 0>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 90.0f);
    // The bits of 0.017453292f, the radians in one degree, which the limit in the air travel test
    // multiplies by as well.
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF8, 0x3C8EFA35);
    // Together these two words form the double 2^52 + 2^31, the usual PowerPC bias for turning a
    // signed integer into a float. Changing either half would spoil each conversion that uses it.
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF0, 0x43300000);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FEC, 0x80000000);
  }
};

TEST(QuiralleQueriesLockstep, TauntSwitchCallsItsSetterFromOneSite) {
  struct Case {
    const char* what;
    u32 shown;
  };
  // The values separate a whole-word signed test from a byte test: 0xFF is 255 as a word but -1 as
  // a signed byte, and 0x80 is 128 or -128 in the same way.
  const Case cases[] = {{"hidden", 0xFFFFFFFF}, {"shown", 0},         {"one", 1},
                        {"byte 0x80", 0x80},    {"-128", 0xFFFFFF80}, {"byte 0xFF", 0xFF}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Quiralle b;
    b.answer(0, k.shown);
    b.check("taunt", kTaunt);
  });
}

TEST(QuiralleQueriesLockstep, AirTravelCollisionLandsPassesCatchesOrStops) {
  struct Case {
    const char* what;
    // The ground, platform and ledge values become answers 0 to 2, while the count and the contact
    // bits are written to the fighter. The landing attribute, tolerance and facing are raw words
    // too, so NaN and minus zero arrive bit for bit.
    u32 ground, platform, ledge, count, landing, walls;
    f32 left, right, ceiling;
    u32 tolerance, facing;
  };
  const u32 nan = bits(kNaN), five = bits(5.0f), right = bits(1.0f);
  // With the tolerance of 10 this is 100 degrees, about 1.745 radians. It is worked out in single
  // precision so that one case can sit exactly on the limit and another one float below it, which
  // tells "greater" from "greater or equal".
  const f32 limit = 0.017453292f * (90.0f + 10.0f);
  // The counts are chosen around a step of one: 4 + 1 meets the attribute 5.0, 0x7FFFFFFE + 1 is
  // the largest signed value, and 0x7FFFFFFF + 1 wraps to a negative one. A tolerance of
  // 0xFFFFFF38 is -200, giving a limit of about -1.92 radians that even an angle of -0.5 exceeds,
  // while 0x7FFFFFFF puts the limit far above 3.0.
  const Case cases[] = {
      {"in the air", 0, 0, 0, 3, five, 0, 0, 0, 0, 10, right},
      {"lands at the attribute", 1, 1, 0, 4, five, 0, 0, 0, 0, 10, right},
      {"solid floor early", 1, 0, 0, 1, five, 0, 0, 0, 0, 10, bits(-1.0f)},
      {"platform early", 1, 1, 0, 1, five, 0x6000, 0, 0, 2.0f, 10, right},
      {"NaN attribute, platform", 1, 1, 0, 40, nan, 0, 0, 0, 0, 10, right},
      {"NaN attribute, solid", 1, 0, 0, 40, nan, 0, 0, 0, 0, 10, right},
      {"wrapped count", 1, 1, 0, 0x7FFFFFFF, five, 0, 0, 0, 0, 10, right},
      {"count far past", 1, 1, 0, 0x7FFFFFFE, five, 0, 0, 0, 0, 10, right},
      {"ledge", 0, 0, 1, 0, five, 0xFFFFFFFF, 3.0f, 3.0f, 3.0f, 10, right},
      {"three stops", 0, 0, 0, 0, five, 0x6FFF, 3.0f, 3.0f, 3.0f, 10, right},
      {"at the limit", 0, 0, 0, 0, five, 0x6FFF, limit, 3.0f, std::nextafter(limit, 0.0f), 10, right},
      {"ceiling high bit only", 0, 0, 0, 0, five, 0x4000, 0, 0, 3.0f, 10, right},
      {"wall bits one by one", 0, 0, 0, 0, five, 0x0801, 3.0f, 3.0f, 0, 10, right},
      {"NaN angles", 0, 0, 0, 0, five, 0x6FFF, kNaN, kNaN, kNaN, 10, right},
      {"negative tolerance", 0, 0, 0, 0, five, 0x0041, 0.0f, -0.5f, 0.0f, 0xFFFFFF38, right},
      {"huge tolerance", 0, 0, 0, 0, five, 0x2FC0, 3.0f, 3.0f, 3.0f, 0x7FFFFFFF, right},
      {"NaN facing", 0, 0, 0, 0, five, 0, 0, 0, 0, 10, nan},
      {"minus zero facing", 1, 0, 0, 0, five, 0, 0, 0, 0, 10, 0x80000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Quiralle b;
    b.answer(0, k.ground);
    b.answer(1, k.platform);
    b.answer(2, k.ledge);
    b.float_answer(3, k.left);
    b.float_answer(4, k.right);
    b.float_answer(5, k.ceiling);
    b.word(0x234C, k.count);
    b.put_word(fighter_kind_lockstep::kAttrs + 0x4C, k.landing);
    b.put_word(fighter_kind_lockstep::kAttrs + 0x60, k.tolerance);
    b.word(0x824, k.walls);
    b.word(0x2C, k.facing);
    // Two unequal, non-zero values, so that clearing, swapping or negating either field shows in
    // the comparison.
    b.field(0x80, 1.25f);
    b.field(0x84, -3.5f);
    b.check("air travel collision", kAirTravelColl);
  });
}

TEST(QuiralleQueriesLockstep, EndAnimationStandsAtTheEnd) {
  struct Case {
    const char* what;
    u32 left;
  };
  // The high bit separates a test for zero from a signed "greater than zero", since 0x80000000 is
  // negative as a signed word.
  const Case cases[] = {{"ended", 0}, {"running", 1}, {"high bit", 0x80000000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Quiralle b;
    b.answer(0, k.left);
    b.check("end animation", kEndAnim);
  });
}

TEST(QuiralleQueriesLockstep, HandOverNamesThePartnersArrival) {
  Quiralle b;
  // The field starts out holding the address of the very routine being run, so it shows whether
  // the routine leaves, clears or replaces its own entry.
  b.word(0x21BC, 0x8013AEAC);
  b.check("hand-over", kHandOver);
}

TEST(QuiralleQueriesLockstep, FireQueriesAnswerAndConsume) {
  struct Case {
    const char* what;
    u32 state, fire, signal;
  };
  // The state 0x80000158 is 344, the ground loop, with the top bit set, so a comparison that drops
  // high bits would take it for the loop. Signals 2 and 0x80000001 likewise separate "equals 1"
  // from "is not zero" and from a test of the low bit.
  const Case cases[] = {
      {"air loop", 347, 0x80700000, 1},   {"ground loop", 344, 0x80700000, 0},      {"loop, no fire", 344, 0, 1},
      {"ground end", 345, 0x80700000, 1}, {"air end", 348, 0x80700000, 1},          {"end, no signal", 348, 1, 0},
      {"end, signal 2", 345, 1, 2},       {"end, high signal", 348, 1, 0x80000001}, {"end, no fire", 345, 0, 1},
      {"start", 343, 0x80700000, 1},      {"high state", 0x80000158, 1, 1},         {"wide fire", 346, 0x80000000, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // All four routines see the same twelve cases, each on its own bench, because a store made by
    // one would change what the next one reads.
    for (const u32 fn : {kSteering, kBurst, kForget, kLetGo}) {
      Quiralle b;
      b.word(0x10, k.state);
      b.word(0x222C, k.fire);
      b.word(0x2204, k.signal);
      // Both callback fields begin filled, so a routine that clears one of them differs visibly
      // from one that leaves it alone.
      b.word(0x21DC, 0x801393AC);
      b.word(0x21E4, 0x801393AC);
      b.check("fire query", fn);
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_quiralle_queries_lockstep_test
