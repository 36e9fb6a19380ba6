// Umvari's neutral special from its steps: the ten ground and air switches
// (state, flags, kept frame, the grounding call, the callbacks armed again
// and the release armed in the item states), the ten collisions' switch
// arguments, the four catch callbacks, the launch velocity and the
// attribute getters of the fighter's copy and of the kind data (the word
// getter returned whole in r3).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <set>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_umvari_neutral_special_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Checks the special's routines against exact call orders, arguments and bit patterns, mostly
// through tables of cases. A case plants the callees, seeds the fighter with values that would
// expose a partial or missing write, runs the routine and compares the log and memory. The catch,
// swallow and release tests follow the order of play: a catch marks what was caught, a script word
// starts the swallow, and further script words let the victim go. Callees planted as recorded do
// none of their own work, so results that depend on a callee's stores need it named in plant's
// last set.
constexpr char kUnit[] = "vantor/ft/kinds/ftUmvari/ftumvarispecialn";

constexpr u32 kAirborne = 0x8007D5D4, kGrounded = 0x8007D7FC, kArmGrab = 0x8007E2D0, kGrabTimer = 0x8007E2F4;
constexpr u32 kGrabDone = 0x8007E2FC, kGroundColl = 0x8008403C, kAirColl = 0x80082C74, kTakeItem = 0x802F2BFC;
// kArmRelease is the routine that stores a callback, and kRelease is the address it stores; the
// checks of 0x21DC and 0x21E4 look for the latter.
constexpr u32 kArmRelease = 0x8012DF00, kRelease = 0x8012BA8C, kVictimSide = 0x800BBB8C;
constexpr u32 kAttrs = 0x80640000, kKindData = 0x80641000, kKindAttrs = 0x80642000;

struct UmvariNeutralSpecial : ft_state_test::FighterStateFixture {
  UmvariNeutralSpecial() {
    f.register_unit(kUnit);
    // Only the fighter's own attribute block is linked here; the getter test links the kind data
    // itself.
    f.set_u32(kFighter + 0x2D4, kAttrs);
  }
};

TEST_F(UmvariNeutralSpecial, SwitchesKeepTheFrame) {
  struct Case {
    u32 fn, state, flags;
    bool to_air, item;
    u32 caught, item_caught;  // callbacks armed again, or 0
  } const cases[] = {
      {0x8012D128, 351, 0x0C4C509A, true, false, 0x8012D0A0, 0x8012D004},
      {0x8012D1AC, 346, 0x0C4C509A, false, false, 0x8012CF7C, 0x8012CEE0},
      {0x8012D230, 353, 0x0C4C5092, true, true, 0, 0},
      {0x8012D298, 352, 0x0C4C5092, true, false, 0, 0},
      {0x8012D2F8, 348, 0x0C4C5092, false, true, 0, 0},
      {0x8012D360, 347, 0x0C4C5092, false, false, 0, 0},
      {0x8012D3C0, 355, 0x0C4C5092, true, true, 0, 0},
      {0x8012D428, 354, 0x0C4C5092, true, false, 0, 0},
      {0x8012D488, 350, 0x0C4C5092, false, true, 0, 0},
      {0x8012D4F0, 349, 0x0C4C5092, false, false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    f.clear_calls();
    const u32 ground = k.to_air ? kAirborne : kGrounded;
    // This is the expected order. For item states the planted list also holds kArmRelease, but
    // that routine runs for real and so does not show up in the recorded order.
    std::vector<u32> calls = {ground, kChangeMotionState};
    if (k.caught) calls.push_back(kArmGrab);
    plant(k.fn, k.item ? std::vector<u32>{ground, kChangeMotionState, kArmRelease} : calls,
          k.item ? std::set<u32>{kArmRelease} : std::set<u32>{});
    // 27.5 has an exact binary form, so the kept frame can be compared without a tolerance.
    set_field(0x894, 27.5f);
    // Both slots are zeroed because an item case fills them, and the other states must be seen to
    // leave them alone.
    f.set_u32(kFighter + 0x21DC, 0);
    f.set_u32(kFighter + 0x21E4, 0);
    run(k.fn);
    EXPECT_EQ(order(), calls);
    EXPECT_EQ(f.calls_to(ground).at(0).arg(3), kFighter);
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, k.state);
    EXPECT_EQ(changes[0].flags, k.flags);
    EXPECT_EQ(changes[0].frame, 27.5);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(word(0x21DC), k.item ? kRelease : 0u);
    EXPECT_EQ(word(0x21E4), k.item ? kRelease : 0u);
    // Only the switches between 346 and 351 arm the grab again, as nothing has been caught yet in
    // those states; the other eight carry zeros here.
    if (k.caught) {
      const auto arm = f.calls_to(kArmGrab).at(0);
      EXPECT_EQ(arm.arg(3), kFighter);
      EXPECT_EQ(arm.arg(4), 4u);
      EXPECT_EQ(arm.arg(5), k.caught);
      EXPECT_EQ(arm.arg(6), k.item_caught);
      EXPECT_EQ(arm.arg(7), kVictimSide);
    }
  }
}

TEST_F(UmvariNeutralSpecial, CollisionsHandOnTheirSwitch) {
  struct Case {
    u32 coll, callee, sw;
  } const cases[] = {
      {0x8012DD70, kGroundColl, 0x8012D128}, {0x8012DD98, kAirColl, 0x8012D1AC},
      {0x8012DDC0, kGroundColl, 0x8012D230}, {0x8012DDE8, kGroundColl, 0x8012D298},
      {0x8012DE10, kAirColl, 0x8012D2F8},    {0x8012DE38, kAirColl, 0x8012D360},
      {0x8012DE60, kGroundColl, 0x8012D3C0}, {0x8012DE88, kGroundColl, 0x8012D428},
      {0x8012DEB0, kAirColl, 0x8012D488},    {0x8012DED8, kAirColl, 0x8012D4F0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.coll);
    f.clear_calls();
    plant(k.coll, {k.callee});
    run(k.coll);
    EXPECT_EQ(order(), std::vector<u32>{k.callee});
    EXPECT_EQ(f.calls_to(k.callee).at(0).arg(3), kGObj);
    // The switch is passed as a function address in r4; it is not called here, since the planted
    // collision routine only records the call.
    EXPECT_EQ(f.calls_to(k.callee).at(0).arg(4), k.sw);
  }
}

TEST_F(UmvariNeutralSpecial, CatchCallbacksMarkWhatWasCaught) {
  struct Case {
    u32 fn, state;
    bool item;
  } const cases[] = {
      {0x8012CEE0, 348, true}, {0x8012CF7C, 347, false}, {0x8012D004, 353, true}, {0x8012D0A0, 352, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    f.clear_calls();
    // The planted list names the call sites in code order, kArmRelease included, while the
    // expected order further down leaves it out because it runs for real.
    const std::vector<u32> item_calls = {kTakeItem, kChangeMotionState, kArmRelease, kGrabTimer, kGrabDone};
    const std::vector<u32> fighter_calls = {kChangeMotionState, kGrabTimer, kGrabDone};
    plant(k.fn, k.item ? item_calls : fighter_calls, {kArmRelease});
    // The item slot is filled in the fighter cases too, so their expected order also shows that
    // they do not take the item.
    f.set_u32(kFighter + 0x1A60, 0x80D00000);
    // The catch sets bit 0x20 and must keep its neighbours: 0x41 becomes 0x61.
    f.set_u8(kFighter + 0x2222, 0x41);
    // The start value has the top bit opposite to the expected one, and the rest must survive: an
    // item turns 0x01 into 0x81, a fighter turns 0xFF into 0x7F.
    f.set_u8(kFighter + 0x2340, k.item ? 0x01 : 0xFF);
    f.set_u32(kFighter + 0x21DC, 0);
    set_field(0x894, 3.25f);
    run(k.fn);
    std::vector<u32> expected =
        k.item ? std::vector<u32>{kTakeItem, kChangeMotionState, kGrabTimer, kGrabDone} : fighter_calls;
    EXPECT_EQ(order(), expected);
    if (k.item) {
      EXPECT_EQ(f.calls_to(kTakeItem).at(0).arg(3), 0x80D00000u);
      EXPECT_EQ(f.calls_to(kTakeItem).at(0).arg(4), kGObj);
    }
    const auto changes = state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, k.state);
    EXPECT_EQ(changes[0].flags, 0x00081092u);
    EXPECT_EQ(changes[0].frame, 3.25);
    EXPECT_EQ(byte(0x2222), 0x61u);
    EXPECT_EQ(byte(0x2340), k.item ? 0x81u : 0x7Fu);
    EXPECT_EQ(word(0x21DC), k.item ? kRelease : 0u);
    EXPECT_EQ(f.calls_to(kGrabTimer).at(0).arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kGrabTimer).at(0).arg(4), 511u);
    EXPECT_EQ(f.calls_to(kGrabDone).at(0).arg(3), kGObj);
  }
}

TEST_F(UmvariNeutralSpecial, GettersReadTheCopyAndTheKindData) {
  f.set_u32(0x804598F0, kKindData);
  f.set_u32(kKindData + 4, kKindAttrs);
  // The loop fills 18 floats in each block, positive in the fighter's copy and negative in the
  // kind data, so a wrong block or offset gives a different number. Offset 0x18 holds 24.5 in the
  // copy, and 0x28 holds -41.25 in the kind data.
  for (u32 i = 0; i < 0x48; i += 4) {
    f.set_f32(kAttrs + i, 0.5f + f32(i));
    f.set_f32(kKindAttrs + i, -1.25f - f32(i));
  }
  // This must follow the loop, which also writes 0x38. The pattern has its top bit set and four
  // different bytes, so a narrowed or converted result would not match.
  f.set_u32(kKindAttrs + 0x38, 0x80FF7F01);
  struct Case {
    u32 fn, block, offset;
  } const floats[] = {{0x8012CCD0, kAttrs, 0x18},     {0x8012CCE0, kAttrs, 0x1C},     {0x8012CCF0, kAttrs, 0x20},
                      {0x8012CD00, kAttrs, 0x24},     {0x8012CD10, kKindAttrs, 0x28}, {0x8012CD28, kKindAttrs, 0x2C},
                      {0x8012CD40, kKindAttrs, 0x30}, {0x8012CD58, kKindAttrs, 0x34}};
  for (const Case& k : floats) {
    SCOPED_TRACE(k.fn);
    run(k.fn);
    EXPECT_EQ(f32(f.cpu().regs.fpr[1].ps0), std::bit_cast<f32>(rt::read32(f.cpu(), k.block + k.offset)));
  }
  // A first argument of zero shows that the getter works without a fighter.
  run(0x8012CD70, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80FF7F01u);
  run(0x8012CDB4, 0);
  // Offset 0x44 is 68 and 0x18 is 24, so the quotient is -69.25 / -25.25, about 2.74.
  EXPECT_EQ(f32(f.cpu().regs.fpr[1].ps0), (-1.25f - 68.0f) / (-1.25f - 24.0f));
  constexpr u32 kVec = 0x80650000;
  // The third component starts as all ones, so the zero expected there has to be written by the
  // routine.
  f.set_u32(kVec + 8, 0xFFFFFFFF);
  run(0x8012CD88, kVec);
  EXPECT_EQ(rt::read32(f.cpu(), kVec), bits(-1.25f - 60.0f));
  EXPECT_EQ(rt::read32(f.cpu(), kVec + 4), bits(-1.25f - 64.0f));
  EXPECT_EQ(rt::read32(f.cpu(), kVec + 8), 0u);
  f.set_u32(kFighter + 0x10C, 0x80660000);
  f.set_u32(0x80660000 + 0x48, 0x80661000);
  f.set_u32(0x80661000 + 0xC, 0x8F00ABCD);
  run(0x8012CDD4);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x8F00ABCDu);
}

TEST_F(UmvariNeutralSpecial, LaunchVelocityIsAgainstTheFacing) {
  f.set_f32(kAttrs + 0x10, 3.3f);
  f.set_f32(kAttrs + 0x14, -0.7f);
  constexpr u32 kVec = 0x80650000;
  // Comparing bits makes the zero case count: -0.0 times 3.3 is negative zero, 0x80000000, which
  // differs from plain zero. 0.3 has no exact binary form, so the product must also be rounded to
  // single precision in the same way.
  for (const f32 facing : {1.0f, -1.0f, 0.0f, 0.3f}) {
    SCOPED_TRACE(facing);
    set_field(0x2C, facing);
    f.set_u32(kVec + 8, 0xFFFFFFFF);
    // The output vector goes in r4, leaving the first argument to the default that run supplies.
    f.cpu().regs.gpr[4] = kVec;
    run(0x8012CC94);
    EXPECT_EQ(rt::read32(f.cpu(), kVec), bits(-facing * 3.3f));
    EXPECT_EQ(rt::read32(f.cpu(), kVec + 4), bits(-0.7f));
    EXPECT_EQ(rt::read32(f.cpu(), kVec + 8), 0u);
  }
  run(kArmRelease);
  EXPECT_EQ(word(0x21DC), kRelease);
  EXPECT_EQ(word(0x21E4), kRelease);
}

TEST_F(UmvariNeutralSpecial, CatchStatesSwallowOnTheScriptsWord) {
  struct Case {
    u32 anim, target, caught_at;
    bool item;
  } const anims[] = {{0x8012D658, 349, 0x1A58, false},
                     {0x8012D760, 354, 0x1A58, false},
                     {0x8012D5C8, 350, 0x1A60, true},
                     {0x8012D6D0, 355, 0x1A60, true}};
  struct Gate {
    // The rows are: no script word with something caught, a script word with nothing caught, and
    // both. The last uses only the top bit, so the word has to be tested as a whole for being
    // nonzero.
    u32 word, caught;
  } const gates[] = {{0, 0x80E00000}, {1, 0}, {0x80000000, 0x80E00000}};
  for (const Case& k : anims) {
    plant(k.anim,
          k.item ? std::vector<u32>{kChangeMotionState, kArmRelease, kGrabTimer}
                 : std::vector<u32>{kChangeMotionState, kGrabTimer},
          {kArmRelease});
    for (const Gate& g : gates) {
      SCOPED_TRACE(::testing::Message() << k.target << " " << g.word << " " << g.caught);
      f.clear_calls();
      f.set_u32(kFighter + 0x2200, g.word);
      // The 7 is a marker: it must survive when the swallow does not start and be zeroed together
      // with 0x2200 when it does.
      f.set_u32(kFighter + 0x2204, 7);
      // Both slots are emptied before the one for this case is filled, so a routine that looked in
      // the other slot would find nothing.
      f.set_u32(kFighter + 0x1A58, 0);
      f.set_u32(kFighter + 0x1A60, 0);
      f.set_u32(kFighter + k.caught_at, g.caught);
      f.set_u32(kFighter + 0x21DC, 0);
      run(k.anim);
      const bool swallows = g.word != 0 && g.caught != 0;
      EXPECT_EQ(order(), swallows ? (std::vector<u32>{kChangeMotionState, kGrabTimer}) : std::vector<u32>{});
      if (!swallows) {
        EXPECT_EQ(word(0x2204), 7u);
        continue;
      }
      EXPECT_EQ(word(0x2200), 0u);
      EXPECT_EQ(word(0x2204), 0u);
      const auto changes = state_changes();
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].state, k.target);
      EXPECT_EQ(changes[0].flags, 0x00080012u);
      // The swallow starts from frame 0, unlike the catches and switches, which keep the current
      // frame.
      EXPECT_EQ(changes[0].frame, 0.0);
      EXPECT_EQ(f.calls_to(kGrabTimer).at(0).arg(4), 511u);
      EXPECT_EQ(word(0x21DC), k.item ? kRelease : 0u);
    }
  }
}

TEST_F(UmvariNeutralSpecial, SwallowingAFighterLetsItGoIntoItsEgg) {
  constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730, kVictimHeld = 0x800BBC88;
  constexpr u32 kLetGo = 0x800DE2CC, kIntoEgg = 0x800BBED4;
  constexpr u32 kVictim = 0x80E00000;
  struct Case {
    u32 anim, end;
  } const anims[] = {{0x8012D948, kIdle}, {0x8012DB74, kFall}};
  // Word w1 alone brings kVictimHeld and w0 alone the release group; with both, kVictimHeld comes
  // first. The end-of-animation query is made in all four rows, and left is its answer.
  struct Flags {
    u32 w0, w1, left;
    std::vector<u32> calls;
  } const flags[] = {
      {0, 0, 1, {kFramesLeft}},
      {0, 1, 1, {kVictimHeld, kFramesLeft}},
      {0x80, 0, 0, {kGrabTimer, kLetGo, kIntoEgg, kFramesLeft}},
      {1, 0x80000000, 0, {kVictimHeld, kGrabTimer, kLetGo, kIntoEgg, kFramesLeft}},
  };
  for (const Case& k : anims) {
    plant(k.anim, {kVictimHeld, kGrabTimer, kLetGo, kIntoEgg, kFramesLeft, k.end});
    for (const Flags& g : flags) {
      SCOPED_TRACE(::testing::Message() << k.anim << " " << g.w0 << " " << g.w1);
      f.clear_calls();
      f.set_u32(kFighter + 0x1A58, kVictim);
      f.set_u32(kFighter + 0x2200, g.w0);
      f.set_u32(kFighter + 0x2204, g.w1);
      answer(kFramesLeft, g.left);
      run(k.anim);
      std::vector<u32> calls = g.calls;
      // The exit call is added only when no frames are left, so the row {0x80, 0, 0} expects five
      // calls, the last being k.end.
      if (g.left == 0) calls.push_back(k.end);
      EXPECT_EQ(order(), calls);
      // Both words must read zero after the run, whichever of them was set, so that the next step
      // does not repeat the calls.
      EXPECT_EQ(word(0x2200), 0u);
      EXPECT_EQ(word(0x2204), 0u);
      for (const auto& c : f.calls_to(kVictimHeld)) EXPECT_EQ(c.arg(3), kVictim);
      for (const auto& c : f.calls_to(kGrabTimer)) {
        EXPECT_EQ(c.arg(3), kFighter);
        // Letting the victim go passes 0, where the catch and the start of the swallow pass 511 to
        // the same routine.
        EXPECT_EQ(c.arg(4), 0u);
      }
      for (const auto& c : f.calls_to(kLetGo)) {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.arg(4), kVictim);
      }
      for (const auto& c : f.calls_to(kIntoEgg)) {
        // The argument order is reversed between the two calls: kLetGo takes the swallowing
        // fighter first, kIntoEgg the victim first.
        EXPECT_EQ(c.arg(3), kVictim);
        EXPECT_EQ(c.arg(4), kGObj);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_umvari_neutral_special_test
