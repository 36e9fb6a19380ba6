// The grab holder's pull, hold, pummel and release in lockstep against guest
// code written from their steps, in both floating-point modes: the pull
// entry's late-start window with its conversions and the tether joints, the
// pull's end, the hold-distance check at and past its limits, the slide back
// and its clamp, the release speeds, and the callbacks of the three states.
#include "ft_grab_lockstep_bench.h"

#include <fmt/format.h>

namespace korv::game::grab_lockstep {
namespace {

using GrabHold = GrabLockstep;

constexpr u32 fn_800D9CE8 = 0x800D9CE8, ftCo_CatchPull_Anim = 0x800D9E80, fn_800DA054 = 0x800DA054,
              ftCo_800DA698 = 0x800DA698;

TEST_P(GrabHold, PullEntryStartFrameAndHoldJoint) {
  struct Case {
    u32 state, kind;
    f32 frame;
  };
  // Kind 14 in state 212 is stepped across 4.0 and 9.0, with 3.99 and 8.99 just below, so a wrong
  // comparison at either end of the window shows. NaN and minus infinity cover the values that
  // order unlike ordinary frames, and 6.7 carries a fraction that a conversion to an integer
  // drops.
  const Case cases[] = {
      {214, 9, 13.0f},  {212, 9, 13.0f},   {214, 14, 5.0f},  {212, 14, 3.99f}, {212, 14, 4.0f},
      {212, 14, 6.7f},  {212, 14, 8.99f},  {212, 14, 9.0f},  {212, 14, kNaN},  {212, 14, -kInf},
      {212, 6, 13.25f}, {214, 20, 0.5f},   {212, 13, 2.0f},  {215, 13, 7.0f},  {212, 14, 4.5f},
  };
  for (const Case& k : cases) {
    const std::string what = fmt::format("state {} kind {} frame {}", k.state, k.kind, k.frame);
    SCOPED_TRACE(what);
    // A fresh bench for each row, so that nothing one pull entry writes can reach the next.
    Bench b(GetParam());
    b.u32_at(kA + 0x10, k.state);
    b.u32_at(kA + 0x4, k.kind);
    b.set(kA + 0x894, k.frame);
    b.u32_at(kA + 0x2238, kItemGObj);
    b.u32_at(kA + 0x223C, kItemGObj);
    // Nonzero beforehand: a store of zero or a cleared bit then changes memory and can be told
    // from no store at all.
    b.u32_at(kA + 0x2210, 0xFFFFFFFF);
    b.u8_at(kA + 0x221B, 0x07);
    b.check(what, fn_800D9CE8);
  }
}

TEST_P(GrabHold, PullEndsOnTheTetherItemTheAnimationOrTheScriptFlag) {
  struct Case {
    u32 kind, item;
    u8 pull_over, flags;
    u32 frames_left;
  };
  // 0x10 is the script flag under test. 0xEF sets the other seven bits of the byte without it and
  // 0x3F sets it among others, so a test of the whole byte or of a neighbouring bit would part
  // from the guest code.
  const Case cases[] = {
      {6, kItemGObj, 0, 0x10, 0},  {6, kItemGObj, 1, 0, 1}, {20, 0, 0, 0, 1},          {20, kItemGObj, 0x80, 0, 0},
      {13, kItemGObj, 0, 0x10, 0}, {13, 0, 0, 0, 1},        {13, kItemGObj, 2, 0, 1},  {9, kItemGObj, 1, 0x00, 0},
      {9, 0, 0, 0x00, 1},          {9, 0, 0, 0x10, 1},      {9, 0, 0, 0xEF, 1},        {14, 0, 0, 0x3F, 1},
  };
  for (const Case& k : cases) {
    const std::string what =
        fmt::format("kind {} item {:#x} over {} flags {:#x} left {}", k.kind, k.item, k.pull_over, k.flags, k.frames_left);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.u32_at(kA + 0x4, k.kind);
    // Kind 13 takes its item from 0x223C and the other kinds from 0x2238. The slot not in use
    // holds the opposite kind of value where the row has an item for 13 or none for the others, so
    // reading the wrong slot changes the outcome. For example, {20, 0} leaves 0x2238 null but a
    // real item in 0x223C.
    b.u32_at(kA + 0x2238, k.kind == 13 ? 0 : k.item);
    b.u32_at(kA + 0x223C, k.kind == 13 ? k.item : kItemGObj);
    b.u8_at(kItem + 0xDE8, k.pull_over);
    b.u8_at(kA + 0x2210, k.flags);
    b.answer(kFramesLeft, k.frames_left);
    b.check(what, ftCo_CatchPull_Anim);
  }
}

TEST_P(GrabHold, HoldDistanceReleasesPastTheLimitsAndSlidesBack) {
  struct Case {
    const char* what;
    f32 ax, ay, bx, by, facing, offset, limit;
    u8 bound;
  };
  // The limit rows use values exact in binary, so they test equality and not rounding: from x 1.0
  // the victim at 5.5 is 4.5 away, and at 5.75 it is 4.75 away. The vertical pair takes the offset
  // 1.25 for the same reason, since 1.3 has no exact form.
  const Case cases[] = {
      {"in front", 0.0f, 0.0f, 2.0f, 0.5f, 1.0f, 1.3f, 1.75f, 0},
      {"exactly at the horizontal limit", 1.0f, 0.0f, 5.5f, 0.0f, 1.0f, 1.3f, 1.75f, 0},
      {"past the horizontal limit", 1.0f, 0.0f, 5.75f, 0.0f, 1.0f, 1.3f, 1.75f, 0},
      {"past it facing left", 1.0f, 0.0f, -4.0f, 0.0f, -1.0f, 1.3f, 1.75f, 0},
      {"exactly at the vertical limit", 0.0f, 1.0f, 0.5f, 3.0f, 1.0f, 1.25f, 1.75f, 0},
      {"above the vertical limit", 0.0f, 1.0f, 0.5f, 3.5f, 1.0f, 1.25f, 1.75f, 0},
      {"below it", 0.0f, 1.0f, 0.5f, -4.0f, 1.0f, 1.3f, 1.75f, 0},
      {"behind, nearer than the pull limit", 2.0f, 0.0f, 1.5f, 0.0f, 1.0f, 1.3f, 1.75f, 0},
      {"behind, farther", 2.0f, 0.0f, -1.0f, 0.0f, 1.0f, 1.3f, 1.75f, 0},
      {"behind facing left", 2.0f, 0.0f, 3.0f, 0.0f, -1.0f, 1.3f, 1.75f, 0},
      {"behind facing left, farther", 2.0f, 0.0f, 5.9f, 0.0f, -1.0f, 1.3f, 1.75f, 0},
      {"odd fractions", 0.1f, 0.3f, -0.7f, 1.9f, 1.0f, 0.7f, 0.45f, 0},
      {"NaN victim", 0.0f, 0.0f, kNaN, 0.0f, 1.0f, 1.3f, 1.75f, 0},
      {"NaN height", 0.0f, 0.0f, -1.0f, kNaN, 1.0f, 1.3f, 1.75f, 0},
      {"NaN pull limit", 2.0f, 0.0f, -1.0f, 0.0f, 1.0f, 1.3f, kNaN, 0},
      {"bound victim", 1.0f, 0.0f, 9.0f, 9.0f, 1.0f, 1.3f, 1.75f, 0x20},
      {"other bits, not bound", 1.0f, 0.0f, 1.5f, 0.0f, -1.0f, 1.3f, 1.75f, 0xDF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.set(joint(1) + 0x50, k.ax);
    b.set(joint(1) + 0x54, k.ay);
    b.set(joint(10) + 0x50, k.bx);
    b.set(joint(10) + 0x54, k.by);
    b.set(kA + 0x2C, k.facing);
    b.set(kA + 0x2170, k.offset);
    b.set(kA + 0x118, k.limit);
    // Bit 0x20 marks a bound victim. The last row's 0xDF is the complement of that bit, so it must
    // still be measured.
    b.u8_at(kB + 0x2226, k.bound);
    b.check(k.what, fn_800DA054);
    // The accessory callbacks of the three states run the same check.
    for (const u32 fn : {0x800DA190u, 0x800DA4A0u, 0x800DA678u}) b.check(k.what, fn);
  }
}

TEST_P(GrabHold, PullAccessorySkipsTheTetherKinds) {
  // The kinds 6, 13 and 20 stand here with their neighbours on both sides, which catches a range
  // that is off by one. 0x80000006 shares its low bits with 6 and is negative when signed, which
  // catches a narrowed or signed comparison.
  for (const u32 kind : {0u, 1u, 5u, 6u, 7u, 12u, 13u, 14u, 19u, 20u, 21u, 22u, 31u, 0x80000006u}) {
    const std::string what = fmt::format("kind {:#x}", kind);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.u32_at(kA + 0x4, kind);
    b.set(joint(10) + 0x50, -9.0f);  // far behind: the check acts
    b.check(what, 0x800DA190);
  }
}

TEST_P(GrabHold, ReleaseSpeedsByAirStateAndFacing) {
  struct Case {
    u32 air, flag;
    f32 facing;
  };
  // Air state 2 and flag 5 are neither 0 nor 1, so a test for equality with 1 parts from a test
  // for nonzero. A facing of -0.0 compares equal to zero yet keeps its sign through a
  // multiplication.
  const Case cases[] = {{0, 1, 1.0f},  {0, 0, -1.0f}, {1, 1, 1.0f}, {1, 0, -1.0f},
                        {2, 5, 1.0f},  {1, 1, kNaN},  {0, 1, -0.0f}};
  for (const Case& k : cases) {
    const std::string what = fmt::format("air {} flag {} facing {}", k.air, k.flag, k.facing);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.u32_at(kA + 0xE0, k.air);
    b.set(kA + 0x2C, k.facing);
    b.check(what, ftCo_800DA698, kGA, k.flag);
    // then the state's callbacks in that situation
    b.answer(kFramesLeft, 0);
    for (const u32 fn : {0x800DA744u, 0x800DA784u, 0x800DA7E4u}) b.check(what, fn);
  }
}

TEST_P(GrabHold, HoldAndPummelEntriesAndCallbacks) {
  for (const u32 kind : {9u, 6u, 13u, 20u}) {
    const std::string what = fmt::format("kind {}", kind);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.u32_at(kA + 0x4, kind);
    b.u8_at(kA + 0x221B, 0xFF);
    // A marker, so that both overwriting this field and leaving it alone are visible afterwards.
    b.u32_at(kA + 0x2358, 0x80ABCDE0);
    for (const u32 fn : {0x800DA1D8u, 0x800DA2B0u, 0x800DA4FCu, 0x800DA490u, 0x800DA668u}) b.check(what, fn);
    // Both answers are tried, so the callback goes through its ending and its waiting path.
    for (const u32 left : {1u, 0u}) {
      b.answer(kFramesLeft, left);
      b.check(what, 0x800DA568);
    }
    // Neither 0.41 nor 0.0777 has an exact binary form, so results computed from them are rounded
    // and a difference in rounding can show.
    b.common(0x64, 0.41f);
    b.set(kA + 0x128, 0.0777f);
    for (const u32 fn : {0x800D9F94u, 0x800DA3D0u, 0x800DA5A8u, 0x800D9FDCu, 0x800DA418u, 0x800DA5F0u}) b.check(what, fn);
    // the floor-lost handlers end the grab, then both fall
    for (const u32 fn : {0x800DA004u, 0x800DA440u, 0x800DA618u}) b.check(what, fn);
  }
}

TEST_P(GrabHold, HoldInterruptPummelsFirstThenThrowsThenTheItemHook) {
  struct Case {
    u32 kind, pressed, cstick;
  };
  // 0x100 is the button bit: 0xFEFF holds the other low bits without it, and 0x300 holds it beside
  // another. The row with both 0x100 and a c-stick answer fixes the order, as the pummel has to
  // win over the throw there.
  const Case cases[] = {{9, 0x100, 0}, {9, 0, 1},    {9, 0, 0},     {6, 0x100, 1}, {20, 0, 1},
                        {13, 0x100, 0}, {13, 0, 0},  {6, 0xFEFF, 0}, {13, 0, 1},   {20, 0x300, 0}};
  for (const Case& k : cases) {
    const std::string what = fmt::format("kind {} pressed {:#x} c-stick {}", k.kind, k.pressed, k.cstick);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.u32_at(kA + 0x4, k.kind);
    b.u32_at(kA + 0x668, k.pressed);
    b.answer(kCStick, k.cstick);
    b.set(kA + 0x638, -0.8f);
    b.check(what, 0x800DA31C);
    b.check(what, 0x800DA4C0);
  }
}

// The whole suite runs once per mode, so a port has to agree with the guest code under both.
INSTANTIATE_TEST_SUITE_P(FpModes, GrabHold, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::grab_lockstep
