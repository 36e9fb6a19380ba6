// The grab start in lockstep against guest code written from its steps, in
// both floating-point modes: the four grab checks with their refusals and
// window countdowns, the item catch, the block-form Anim chains of both grab
// states, the physics, the collision and the floor-lost handler.
#include "ft_grab_lockstep_bench.h"

#include <fmt/format.h>

namespace korv::game::grab_lockstep {
namespace {

using GrabStart = GrabLockstep;

// The first two checks grab or refuse on the press alone. The last two also read a countdown in
// the holder's record, 800D8AE0 at 0x2340 and 800D8B9C at 0x2364.
constexpr u32 ftCo_Catch_CheckInput = 0x800D8990, ftCo_800D8A38 = 0x800D8A38, ftCo_800D8AE0 = 0x800D8AE0,
              ftCo_800D8B9C = 0x800D8B9C;

TEST_P(GrabStart, ChecksRefuseOrEnterTheirGrabState) {
  struct Case {
    u32 item, kind, tether, grapple_out, held, pressed;
  };
  // The rows drop one condition at a time. Held 0x7FFFFFFF sets every bit except the top one and
  // must not pass for 0x80000000, while all ones in both words shows that extra bits do no harm.
  const Case cases[] = {
      {0, 9, 0, 1, 0x80000000, 0x100},   {1, 9, 0, 1, 0, 0},                 {0, 9, 0, 1, 0x80000000, 0},
      {0, 9, 0, 1, 0x7FFFFFFF, 0x100},   {0, 6, kItemGObj, 1, 0x80000000, 0x100}, {0, 20, kItemGObj, 1, 0x80000000, 0x100},
      {0, 20, 0, 1, 0x80000000, 0x100},  {0, 13, kItemGObj, 0, 0x80000000, 0x100}, {0, 7, kItemGObj, 1, 0xFFFFFFFF, 0xFFFFFFFF},
      {5, 6, kItemGObj, 0, 0, 0},
  };
  for (const Case& k : cases) {
    for (const u32 fn : {ftCo_Catch_CheckInput, ftCo_800D8A38}) {
      const std::string what = fmt::format("{:#x}: item {} kind {} tether {:#x} grapple {} held {:#x} pressed {:#x}",
                                           fn, k.item, k.kind, k.tether, k.grapple_out, k.held, k.pressed);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.answer(kItemCatch, k.item);
      b.answer(kItemDash, k.item);
      b.u32_at(kA + 0x4, k.kind);
      b.u32_at(kA + 0x2238, k.tether);
      b.answer(kGrappleOut, k.grapple_out);
      b.u32_at(kA + 0x65C, k.held);
      b.u32_at(kA + 0x668, k.pressed);
      // The entry zeroes 0x2340, so a non-zero start value tells a refusal, which leaves the word
      // alone, from an entry.
      b.u32_at(kA + 0x2340, 0x3F800001);
      b.check(what, fn);
    }
  }
}

TEST_P(GrabStart, WindowChecksCountDownWhenTheyDoNotGrab) {
  struct Case {
    u32 item, grapple_out, held, pressed, window;
  };
  // The windows sit around the edges of a countdown: 0, 1, and 0xFFFFFFFF and 0x80000000, which
  // are negative if read as signed. Pressed 0xFEFF has all the low sixteen bits but 0x100, so
  // other buttons must not count as the grab press.
  const Case cases[] = {
      {0, 1, 0x80000000, 0, 1},     {0, 1, 0, 0x100, 2},          {0, 1, 0x80000000, 0x100, 0},
      {0, 1, 0, 0, 0},              {0, 1, 0, 0, 0xFFFFFFFF},     {0, 1, 0x80000000, 0x100, 0x80000000},
      {1, 1, 0, 0, 3},              {0, 0, 0x80000000, 0x100, 3}, {0, 1, 0x7FFFFFFF, 0xFEFF, 7},
  };
  for (const Case& k : cases) {
    const std::string what = fmt::format("item {} grapple {} held {:#x} pressed {:#x} window {:#x}", k.item,
                                         k.grapple_out, k.held, k.pressed, k.window);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.answer(kItemDashAttack, k.item);
    b.answer(kGrappleOut, k.grapple_out);
    b.u32_at(kA + 0x65C, k.held);
    b.u32_at(kA + 0x668, k.pressed);
    b.u32_at(kA + 0x2340, k.window);
    b.check(what, ftCo_800D8AE0);
    // This check counts in another word than the one before, so the row's window has to be stored
    // again at 0x2364.
    b.u32_at(kA + 0x2364, k.window);
    b.check(what, ftCo_800D8B9C);
  }
}

TEST_P(GrabStart, AnimationChainsStopAtTheFirstNonZeroStep) {
  for (u32 tether = 0; tether < 2; ++tether)
    for (u32 grapple = 0; grapple < 2; ++grapple)
      for (u32 left = 0; left < 2; ++left) {
        const std::string what = fmt::format("tether {} grapple {} frames left {}", tether, grapple, left);
        SCOPED_TRACE(what);
        Bench b(GetParam());
        // The non-zero answers are 0x80000000 and 3 rather than 1. A port that tested for greater
        // than zero or for equal to 1 would leave the chain at a different step.
        b.answer(kTether, tether * 0x80000000);
        b.answer(kGrapple, grapple * 3);
        b.answer(kFramesLeft, left);
        b.check(what, 0x800D8CC8);
        b.check(what, 0x800D8D24);
      }
}

TEST_P(GrabStart, ItemCatchPhysicsCollisionAndTetherTest) {
  for (const u32 kind : {6u, 20u, 9u, 13u}) {
    for (const u32 tether : {0u, kItemGObj}) {
      const std::string what = fmt::format("kind {} tether {:#x}", kind, tether);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.u32_at(kA + 0x4, kind);
      b.u32_at(kA + 0x2238, tether);
      b.u32_at(kA + 0x1A60, 0x80ABC000);
      b.u32_at(kA + 0x1A64, 0x80ABD000);
      // Facing changes together with the tether, so both signs are run for each kind without
      // another loop.
      b.set(kA + 0x2C, tether ? -1.0f : 1.0f);
      // Neither 0.29 nor 0.0913 is exact in binary, so a product or sum rounded differently can
      // show up in the last bit.
      b.common(0x64, 0.29f);
      b.set(kA + 0x128, 0.0913f);
      for (const u32 fn : {0x800D8E94u, 0x800D8BFCu, 0x800D8D88u, 0x800D8DD0u, 0x800D8E08u, 0x800D8E6Cu, 0x800D8E30u})
        b.check(what, fn);
    }
  }
}

TEST_P(GrabStart, EntryArmsTheGrabAndTheEmptyCallbacksDoNothing) {
  for (const u32 state : {212u, 214u, 0xFFFFFFFFu}) {
    const std::string what = fmt::format("state {:#x}", state);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    // These are the four words the entry zeroes; starting them at -6.5 makes a missed store
    // visible.
    for (const u32 v : {0x74u, 0x78u, 0x7Cu, 0x2340u}) b.set(kA + v, -6.5f);
    b.check(what, 0x800D8C54, kGA, state);
  }
  Bench b(GetParam());
  for (const u32 fn : {0x800D8D80u, 0x800D8D84u, 0x800D9F90u, 0x800DA318u, 0x800DA5A4u, 0x800DA780u, 0x800DD92Cu,
                       0x800DDA5Cu, 0x800DDB8Cu, 0x800DDD00u})
    b.check(fmt::format("{:#x}", fn), fn);
}

// The parameter reaches each Bench through GetParam, and the fixture's destructor puts the console
// mode back, so the host mode does not leak into later tests.
INSTANTIATE_TEST_SUITE_P(FpModes, GrabStart, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::grab_lockstep
