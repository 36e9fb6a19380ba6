// Item throws on the port fixture: the air check's neutral drop and its out
// flag, the heavy check's neutral C-stick and pressed button, the release
// frame with the override words, and the ground-air switch that keeps the
// facing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_item_throw_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::StateChange;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

// The first group holds routines of the unit, which the tests enter or plant; the groups below it
// are callees whose calls are recorded or answered, followed by guest memory for the item and the
// out flag.
constexpr u32 kHeavyCheck = 0x80094EA4;
constexpr u32 kAirCheck = 0x80095328;
constexpr u32 kAirDrop = 0x80095744;
constexpr u32 kLightEntry = 0x800957F4;
constexpr u32 kHeavyEntry = 0x800958FC;
constexpr u32 kReleaseVelocity = 0x80095D5C;
constexpr u32 kRelease = 0x80095EFC;
constexpr u32 kLeftGround = 0x80096250;

constexpr u32 kCStickFlick = 0x800DF50C;
constexpr u32 kLStickAngle = 0x8007D964;
constexpr u32 kCStickAngle = 0x8007D99C;
constexpr u32 kItemClass = 0x8026B30C;
constexpr u32 kParasolStatus = 0x8007E994;
constexpr u32 kParasolFall = 0x800968C8;
constexpr u32 kFall = 0x800CC730;
constexpr u32 kLetGo = 0x8026ABD8;
constexpr u32 kIsHeavy = 0x8026B2B4;
constexpr u32 kFeedback = 0x8007EBAC;
constexpr u32 kThrowItem = 0x8026AD20;
constexpr u32 kThrowInPlace = 0x8026AC74;

constexpr u32 kItem = 0x80700000;
constexpr u32 kOut = 0x80720000;

// Each test plants the call sites of a routine, sets fighter fields and answers, runs it and then
// reads registers, memory and the recorded calls. The item is put in hand here because the throws
// act on the one at 0x1974.
struct ItemThrow : ft_state_test::FighterStateFixture {
  ItemThrow() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemThrow");
    f.set_u32(kFighter + 0x1974, kItem);
  }
};

TEST_F(ItemThrow, NeutralAirCheckDropsTheItemAndTellsWhetherTheStateChanged) {
  // The callees stand in the order of their call sites, repeats included, and site counts them
  // from zero: index 4 is the second item class call. The drop in the last list runs its real
  // body, so its own calls can be checked below.
  plant(kAirCheck, {kCStickFlick, kCStickAngle, kItemClass, kLStickAngle, kItemClass, kAirDrop, kLightEntry},
        {kAirDrop});
  plant(kAirDrop, {kParasolStatus, kParasolFall, kFall, kLetGo});
  common(0xDC, 0.3f);
  common(0xE0, 0.3f);
  f.set_u32(kFighter + 0x668, 0x100);
  f.set_u32(kFighter + 0x65C, 0x80000000);  // held: the button test passes, the neutral throw does not
  // fall and parasol_fall are running totals, because the call log is not emptied between runs.
  // The third case adds one plain fall, and its parasol_fall of 1 is still the call from the
  // second.
  struct Case {
    u32 parasol, state, out, fall, parasol_fall;
  };
  for (const Case c : {Case{0xFFFFFFFF, 20, 0, 0, 0}, Case{0, 146, 1, 0, 1}, Case{2, 20, 1, 1, 1}}) {
    answer(kParasolStatus, c.parasol);
    f.set_u32(kFighter + 0x10, c.state);
    // 7 is neither of the flag's values, so a run that stores nothing fails the check. The byte at
    // 0x2224 is cleared for the same reason: the 0x40 must come from this run.
    f.set_u32(kOut, 7);
    f.set_u8(kFighter + 0x2224, 0);
    // The out pointer travels in r4, a register that calls may overwrite, so it is loaded again
    // before every run.
    f.cpu().regs.gpr[4] = kOut;
    run(kAirCheck);
    // The result is 1 even where the state stays as it was; that difference is told through the
    // out flag.
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(rt::read32(f.cpu(), kOut), c.out) << c.parasol;
    EXPECT_EQ(byte(0x2224), 0x40);
    EXPECT_EQ(f.calls_to(kFall).size(), c.fall);
    EXPECT_EQ(f.calls_to(kParasolFall).size(), c.parasol_fall);
  }
  EXPECT_TRUE(f.calls_to(kLightEntry).empty());
  const auto let_go = f.calls_to(kLetGo);
  ASSERT_EQ(let_go.size(), 3u);
  EXPECT_EQ(let_go[0].arg(3), kItem);
  // The vector lives in the drop's own stack frame. It can still be read after the return because
  // guest memory keeps its contents until something writes there again.
  EXPECT_EQ(let_go[0].arg(4), let_go[0].sp + 0x14);
  EXPECT_EQ(let_go[0].farg(1), 1.0);
  for (u32 i = 0; i < 12; i += 4) EXPECT_EQ(rt::read32(f.cpu(), let_go[0].arg(4) + i), 0u);

  // An item that throws without the held bit goes forward (100); out gets 1.
  f.set_u32(kFighter + 0x65C, 0);
  f.cpu().regs.gpr[4] = kOut;
  f.set_u32(kOut, 7);
  run(kAirCheck);
  ASSERT_EQ(f.calls_to(kLightEntry).size(), 1u);
  // Argument 4 is r4, the id of the throw chosen.
  EXPECT_EQ(f.calls_to(kLightEntry)[0].arg(4), 100u);
  EXPECT_EQ(rt::read32(f.cpu(), kOut), 1u);
  // The item's value is asked twice: by the button test and by the neutral choice.
  EXPECT_EQ(f.calls_to(kItemClass).back().lr, site(kAirCheck, 4));
}

TEST_F(ItemThrow, HeavyCheckNeedsAButtonForANeutralThrowAndNeverReenters) {
  plant(kHeavyCheck, {kLStickAngle, kCStickAngle, kHeavyEntry});
  // The down thresholds are negative, the others positive, so a stick at rest reaches none of them
  // and the choice falls to neutral.
  for (const auto& [offset, v] : std::vector<std::pair<u32, f32>>{
           {0x3C, 0.5f}, {0x98, 0.5f}, {0xCC, 0.5f}, {0xAC, 0.5f}, {0xD4, -0.5f}, {0xB0, -0.5f}, {0x20, 1.0f}})
    common(offset, v);
  struct Case {
    u32 pressed, state, result, entered;
  };
  // With no button pressed nothing is entered; 0x200 enters throw 104; a fighter already in 104 is
  // refused although 0x100 is pressed.
  for (const Case c : {Case{0, 174, 0, 0}, Case{0x200, 174, 1, 104}, Case{0x100, 104, 0, 0}}) {
    f.set_u32(kFighter + 0x668, c.pressed);
    f.set_u32(kFighter + 0x10, c.state);
    // The log grows over the runs, so the entries of this run are the difference to the count
    // taken before it.
    const std::size_t before = f.calls_to(kHeavyEntry).size();
    run(kHeavyCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.pressed << " " << c.state;
    const auto entries = f.calls_to(kHeavyEntry);
    ASSERT_EQ(entries.size() - before, c.entered != 0 ? 1u : 0u);
    if (c.entered != 0) {
      EXPECT_EQ(entries.back().arg(4), c.entered);
    }
  }
  // One call over three runs: two of them end without asking for the C-stick's angle.
  EXPECT_EQ(f.calls_to(kCStickAngle).size(), 1u);
}

// Rounds to single and widens again, as a single-precision guest instruction leaves its result. It
// has to be applied after each product, since rounding once at the end can differ in the last bit.
f64 single_of(f64 v) { return f64(f32(v)); }

TEST_F(ItemThrow, ReleaseFrameHandsTheItemOverWithTheOverrides) {
  // The weight test, feedback and throw are listed twice because the routine has two sites for
  // them; site 7 further down pins the throw to the first.
  plant(kRelease,
        {0x80272C90, 0x8000B1CC, kReleaseVelocity, 0x8003E978, kThrowInPlace, kIsHeavy, kFeedback, kThrowItem, kIsHeavy,
         kFeedback, kThrowItem},
        {kReleaseVelocity});
  plant(kReleaseVelocity, {0x80326240, 0x803263D4});
  float_stand_in(0x80326240, std::cos);
  float_stand_in(0x803263D4, std::sin);
  // Stands for the joint's position: three singles written through the pointer in r5. Both runs of
  // the release read the same point.
  stand_in(0x8000B1CC, [](rt::Cpu& cpu) {
    const u32 out = cpu.regs.gpr[5];
    rt::write32(cpu, out, bits(1.0f));
    rt::write32(cpu, out + 4, bits(2.0f));
    rt::write32(cpu, out + 8, bits(3.0f));
  });
  constexpr u32 kTable = 0x80760000;
  f.set_u32(0x804D6550, kTable);
  f.set_f32(kTable, 2.0f);  // entry of throw 94: speed, angle, strength
  f.set_f32(kTable + 4, 0.5f);
  f.set_f32(kTable + 8, 4.0f);
  f.set_u32(kFighter + 0x10, 94);
  set_field(0x2340, 1.0f);
  // The speed factor gives 2.0 * 1.5 = 3.0 and the strength factor 4.0 * 0.5 = 2.0, the constants
  // used in the expectations below.
  set_field(0x1C0, 1.5f);
  set_field(0x1C4, 0.5f);
  // Timing 2.0 over rate 1.0 scales the joint's movement since the tracked position: x is 1.0 +
  // 2.0 * (1.0 - 0.5) = 2.0 and y is 2.0 + 2.0 * (2.0 - 1.0) = 4.0.
  set_field(0x2214, 2.0f);
  set_field(0x89C, 1.0f);
  set_field(0x2348, 0.5f);
  set_field(0x234C, 1.0f);
  f.set_u32(kFighter + 0x2200, 0x0000C169);  // 12 percent, the table's angle
  f.set_u32(kFighter + 0x2204, 50);
  f.set_u8(kFighter + 0x2210, 0x10);
  run(kRelease);
  const auto thrown = f.calls_to(kThrowItem);
  ASSERT_EQ(thrown.size(), 1u);
  const u32 sp = thrown[0].sp;
  EXPECT_EQ(thrown[0].lr, site(kRelease, 7));
  EXPECT_EQ(thrown[0].arg(3), kItem);
  EXPECT_EQ(thrown[0].arg(4), sp + 0x18);
  EXPECT_EQ(thrown[0].arg(5), sp + 0x24);
  EXPECT_EQ(thrown[0].arg(6), 0u);
  // 0.01f is not exactly a hundredth, so the expected value repeats the multiplication and its
  // rounding instead of stating 0.5.
  const f64 strength_percent = single_of(f64(0.01f) * 50);
  EXPECT_EQ(thrown[0].farg(1), single_of(strength_percent * 2.0));
  EXPECT_EQ(f.calls_to(kFeedback)[0].arg(4), 26u);
  EXPECT_TRUE(f.calls_to(kThrowInPlace).empty());
  // The release point goes back along the joint's motion by -timing / rate.
  EXPECT_EQ(single(sp + 0x18), 2.0f);
  EXPECT_EQ(single(sp + 0x1C), 4.0f);
  const f64 speed = single_of(single_of(f64(0.01f) * 12) * 3.0);
  EXPECT_EQ(single(sp + 0x24), f32(speed * f64(f32(std::cos(0.5)))));
  EXPECT_EQ(single(sp + 0x28), f32(speed * f64(f32(std::sin(0.5)))));
  // The overrides and the flags are used up by the release, so they cannot carry over to a later
  // throw. This also prepares the second run, which finds the release flag cleared.
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2204), 0u);
  EXPECT_EQ(byte(0x2210), 0u);

  // Before the release flag only the joint's position is followed.
  set_field(0x2348, 0.0f);
  run(kRelease);
  EXPECT_EQ(f.calls_to(kThrowItem).size(), 1u);
  EXPECT_EQ(field(0x2348), 1.0f);
  EXPECT_EQ(field(0x234C), 2.0f);
  EXPECT_EQ(field(0x2350), 3.0f);
}

TEST_F(ItemThrow, LeavingTheGroundSwitchesToTheAirTwinWithTheSecondFacing) {
  plant(kLeftGround, {0x8007D5D4, kChangeState, kRelease});
  // The facing is taken during the state change because the field reads 1.0 by the end of the run;
  // checking afterwards would miss the -1.0 the change has to see.
  f32 facing_at_change = 0;
  stand_in(kChangeState,
           [&](rt::Cpu& cpu) { facing_at_change = std::bit_cast<f32>(rt::read32(cpu, kFighter + 0x2C)); });
  set_field(0x30, -1.0f);
  set_field(0x894, 7.0f);
  set_field(0x2344, 0.5f);
  // The twins are 6 apart for 95 and 4 apart for 109, so a single fixed offset cannot satisfy
  // both.
  for (const auto& [id, twin] : {std::pair{95u, 101u}, std::pair{109u, 113u}}) {
    f.set_u32(kFighter + 0x10, id);
    run(kLeftGround);
    const StateChange change = state_changes().back();
    EXPECT_EQ(change.state, twin);
    EXPECT_EQ(change.flags, 0x0C4C5080u);
    EXPECT_EQ(change.frame, 7.0);
    EXPECT_EQ(change.rate, 0.5);
    EXPECT_EQ(facing_at_change, -1.0f);
    EXPECT_EQ(field(0x2C), 1.0f);
    // The release is stored as a callback and also called directly, once per run, which gives the
    // two calls counted at the end.
    EXPECT_EQ(word(0x21BC), kRelease);
  }
  EXPECT_EQ(f.calls_to(0x8007D5D4)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kRelease).size(), 2u);
}

}  // namespace
}  // namespace korv::game::ft_item_throw_smoke
