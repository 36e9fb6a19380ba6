// The jab unit in lockstep against guest code written from its steps, in
// both floating-point modes, over a spread of presses, held items and their
// classes, windows (zero, NaN, negative, fractional), script bits, recorded
// jabs, kinds and pick-ups; then the chain's results that the steps fix.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <fmt/format.h>

#include "ft_attack_bench.h"
#include "ft_attack_states.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

// Runs the jab unit's guest functions beside the port's, then pins single results. One sweep takes
// each address of kFunctions through 160 generated states; the named cases start from base_state,
// change a field or two through with, and compare the calls made with a fixed list. The set-up
// order matters: lay_out fills the tunables, apply writes the state over them, any direct write
// comes last, and check then runs the function on what is there.
const korv::testing::GuestCode& guest_code_ft_attack_jab();

namespace korv::game::ft_attack_test {
namespace {

// The three Check functions answer in r3, and the case table compares that answer for them alone.
constexpr u32 kCheckInput = 0x8008A9F8, kCheckAttack12 = 0x8008AF0C, kCheckAttack13 = 0x8008B248;
constexpr u32 kDoAttack12 = 0x8008AE30, kDoAttack13 = 0x8008B194, kCheckAttack11 = 0x8008ABC0;
constexpr u32 kChange = 0x800693AC, kAnimStart = 0x8006EBA4, kThrow = 0x800957F4;

constexpr u32 kFunctions[] = {0x8008A9F8, 0x8008AB50, 0x8008AB84, 0x8008ABC0, 0x8008AC9C, 0x8008ACD8,
                              0x8008ADF0, 0x8008AE10, 0x8008AE30, 0x8008AF0C, 0x8008B040, 0x8008B07C,
                              0x8008B194, 0x8008B248, 0x8008B354, 0x8008B390};
// The interrupt chains' tests, in the order the jab's callbacks call them.
const std::vector<u32> kChain = {0x8008BFC4, 0x8008C830, 0x8008CB44, 0x8008B658, 0x8008B980, 0x8008BB44,
                                 0x800D6A50, 0x800CAED0, 0x800CA094, 0x800D5FB0, 0x800C97DC, 0x800C9468,
                                 0x8006F238, 0x8008A4D4};

// Later expectations read these values back: the first-jab test finds 7.625 copied to kFighter +
// 0x196C, the 9 at 0x1A54 cleared, and 0x11223344 either kept or replaced. Neither window equals
// one in attack_states, so a window taken from the wrong field shows.
void lay_out(FtBench& b) {
  b.f32_at(kFighter + 0x18C, 7.625f);  // window of the second jab
  b.f32_at(kFighter + 0x190, 5.375f);  // of the third
  b.u32_at(kFighter + 0x1A54, 9);
  b.u32_at(kFighter + 0x21EC, 0x11223344);
}

class FtJabLockstep : public FpModeTest {};

TEST_P(FtJabLockstep, EveryFunctionMatchesTheGuestCode) {
  for (const u32 fn : kFunctions) {
    FtBench b(guest_code_ft_attack_jab(), "vantor/ft/kinds/ftCommon/ftCo_Attack1");
    lay_out(b);
    // Without an extra callback the states come from apply alone. The bench is reused for all 160
    // of them, so memory a function changes and apply does not rewrite carries over into the next
    // state.
    check_over_states(b, fn, kGObj, 160, kChain);
    // check_over_states can only end its own loop on a failure; without this test the sweep would
    // go on to the next function.
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FtJabLockstep, kBothFpModes);

struct JabCase {
  const char* what;
  u32 fn;
  AttackState s;
  std::vector<u32> targets;  // the calls made, in order
  // Compared only when fn is kCheckInput, kCheckAttack12 or kCheckAttack13; for the other
  // functions the table's value is not looked at.
  u32 r3;
};

// A press inside an open window, with bit 0x40 set, 44 recorded and no item, which leads
// kCheckInput to the second jab. A case then breaks one condition: clearing the bit gives jab 1,
// recording 45 gives jab 3, and recording 46 leaves the press unused.
AttackState base_state() {
  AttackState s{};
  s.pressed = 0x100;
  s.window = 3.0f;
  s.flags = 0x40;
  s.recorded = 44;
  s.facing = 1.0f;
  return s;
}

// Takes the state by value, so an edit touches only this copy. The plain function pointer accepts
// only lambdas without captures.
AttackState with(AttackState s, void (*edit)(AttackState&)) {
  edit(s);
  return s;
}

TEST(FtJab, TheChainFollowsItsSteps) {
  // The number of 0x8026B30C entries shows how far the item test went. Class 0 or a negative held
  // word throws after one query; class 5 leads to a second query, answered by second_class, where
  // 2 swings, 3 attacks with the item and 4 goes on to the jabs.
  const JabCase cases[] = {
      {"class 0 throws, window open", kCheckInput,
       with(base_state(), [](AttackState& s) { s.item = kItem; }), {0x8026B30C, kThrow}, 1},
      {"held word negative: throw 99", kCheckInput,
       with(base_state(), [](AttackState& s) { s.item = kItem; s.item_class = 5; s.held = 0x80000000; }),
       {0x8026B30C, kThrow}, 1},
      {"class 2 swings", kCheckInput,
       with(base_state(), [](AttackState& s) { s.item = kItem; s.item_class = 5; s.second_class = 2; }),
       {0x8026B30C, 0x8026B30C, 0x800CCF58}, 1},
      {"class 3 item attack", kCheckInput,
       with(base_state(), [](AttackState& s) { s.item = kItem; s.item_class = 5; s.second_class = 3; }),
       {0x8026B30C, 0x8026B30C, 0x800CDD14}, 1},
      {"other class falls through to jab 2", kCheckInput,
       with(base_state(), [](AttackState& s) { s.item = kItem; s.item_class = 5; s.second_class = 4; }),
       {0x8026B30C, 0x8026B30C, 0x80094790, kChange}, 1},
      {"NaN window: jab 1", kCheckInput, with(base_state(), [](AttackState& s) { s.window = std::numeric_limits<f32>::quiet_NaN(); }),
       {0x80094790, kChange, kAnimStart}, 1},
      {"bit 0x40 clear: jab 1", kCheckInput, with(base_state(), [](AttackState& s) { s.flags = 0; }),
       {0x80094790, kChange, kAnimStart}, 1},
      {"recorded 45: jab 3", kCheckInput, with(base_state(), [](AttackState& s) { s.recorded = 45; }),
       {0x80094790, kChange}, 1},
      {"recorded 46: the press is not used", kCheckInput, with(base_state(), [](AttackState& s) { s.recorded = 46; }),
       {}, 0},
      {"no press: only the count-down", kCheckInput, with(base_state(), [](AttackState& s) { s.pressed = 0x200; }),
       {}, 0},
      {"pick-up stops jab 2, still 1", kCheckAttack12,
       with(base_state(), [](AttackState& s) { s.pickup = 1; s.pressed_var = 1; }), {0x80094790}, 1},
      {"a pick-up answered the sign bit stops jab 2", kCheckAttack12,
       with(base_state(), [](AttackState& s) { s.pickup = 0x80000000; s.pressed_var = 1; }), {0x80094790}, 1},
      {"a pick-up answered 2 stops jab 1", kCheckAttack11, with(base_state(), [](AttackState& s) { s.pickup = 2; }),
       {0x80094790}, 0},
      {"press recorded only while open", kCheckAttack12,
       with(base_state(), [](AttackState& s) { s.window = 0.0f; }), {}, 0},
      {"kind 12 restarts jab 1", kCheckAttack12, with(base_state(), [](AttackState& s) { s.kind = 12; }),
       {0x80094790, kChange, kAnimStart}, 1},
      {"kind 18 restarts jab 1 from jab 2", kCheckAttack13, with(base_state(), [](AttackState& s) { s.kind = 18; }),
       {0x80094790, kChange, kAnimStart}, 1},
      {"kind 18 from outside restarts jab 1", kDoAttack13,
       with(base_state(), [](AttackState& s) { s.kind = 18; }), {0x80094790, kChange, kAnimStart}, 0},
      {"kind 24 has its own first jab", 0x8008AB84, with(base_state(), [](AttackState& s) { s.kind = 24; }),
       {0x8014C07C}, 0},
  };
  for (const JabCase& c : cases) {
    SCOPED_TRACE(c.what);
    FtBench b(guest_code_ft_attack_jab(), "vantor/ft/kinds/ftCommon/ftCo_Attack1");
    lay_out(b);
    // With an empty chain no interrupt test gets an answer here; only the answers that apply sets
    // for every state are in place.
    apply(b, c.s, {});
    b.check(c.fn);
    EXPECT_EQ(b.targets(), c.targets);
    if (c.fn == kCheckInput || c.fn == kCheckAttack12 || c.fn == kCheckAttack13) {
      EXPECT_EQ(b.cpu().regs.gpr[3], c.r3);
    }
  }
}

TEST(FtJab, TheWindowCountsDownOncePerTestAndStops) {
  FtBench b(guest_code_ft_attack_jab(), "vantor/ft/kinds/ftCommon/ftCo_Attack1");
  lay_out(b);
  apply(b, with(base_state(), [](AttackState& s) { s.pressed = 0; s.window = 0.5f; }), {});
  // The first call takes 0.5 down by 1 to -0.5. The second finds the window no longer above zero
  // and must leave it; counting down regardless would give -1.5.
  for (const f32 expected : {-0.5f, -0.5f}) {
    b.check(kCheckInput);
    EXPECT_EQ(b.single(kFighter + 0x196C), expected);
  }
}

TEST(FtJab, TheFirstJabOfKinds12And23CountsAsANewAttack) {
  for (const u32 kind : {12u, 23u, 0u}) {
    SCOPED_TRACE(kind);
    FtBench b(guest_code_ft_attack_jab(), "vantor/ft/kinds/ftCommon/ftCo_Attack1");
    lay_out(b);
    apply(b, with(base_state(), [](AttackState& s) { s.flags = 0xE0; }), {});
    // Must follow apply, which writes the kind 0 of base_state to this same word.
    b.u32_at(kFighter + 0x4, kind);
    b.check(kCheckAttack11);
    const auto calls = b.calls();
    ASSERT_EQ(calls.size(), 3u);
    // calls[0] is the pick-up query and calls[1] the motion change. Its second argument, 44, is
    // also the number expected at 0x1970, and its third is 0x2000000 for kinds 12 and 23 but zero
    // for kind 0.
    EXPECT_EQ(calls[1].r, (std::vector<u32>{kGObj, 44, kind == 0 ? 0u : 0x2000000u, 0}));
    EXPECT_EQ(calls[1].f, (std::vector<f64>{0.0, 1.0, 0.0}));
    // Kinds 12 and 23 store the address of a function of this unit here; kind 0 has to leave the
    // value from lay_out alone.
    EXPECT_EQ(b.word(kFighter + 0x21EC), kind == 0 ? 0x11223344u : 0x8008AB50u);
    EXPECT_EQ(b.single(kFighter + 0x196C), 7.625f);
    EXPECT_EQ(b.word(kFighter + 0x1970), 44u);
    EXPECT_EQ(b.word(kFighter + 0x1A54), 0u);
    // Guest words are big-endian, so the top byte is the one at 0x2218. It started as 0xE0, which
    // shows that the three high bits are all cleared.
    EXPECT_EQ(b.word(kFighter + 0x2218) >> 24, 0x00u);
  }
}

}  // namespace
}  // namespace korv::game::ft_attack_test
