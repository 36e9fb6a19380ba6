// The throws in lockstep against guest code written from their steps, in
// both floating-point modes: the input check's stick crossings, c-stick and
// tap inputs, the victim state and rate (flags, weights, the shift rule,
// the second down-thrown state), the entry's kind hooks, the per-frame
// turn, release and freeze, the landings, the floor filter, and the Anim,
// Phys, block-form Coll and camera callbacks.
#include "ft_grab_lockstep_bench.h"

#include <fmt/format.h>

namespace korv::game::grab_lockstep {
namespace {

using Throws = GrabLockstep;

// Runs the throw routines by guest address against a second writing of their steps, so the tables
// hold inputs and no expected results. Rows build a fresh Bench, write fields of the thrower at kA
// and the victim at kB, set what called routines answer, and then call check. Fields are reached
// by raw offset, so an offset or width that differs from what the routine reads would leave a row
// testing nothing. Results worked out by hand for several of these routines are in the throws'
// states test.
constexpr u32 ftCo_800DD1E4 = 0x800DD1E4, ftCo_800DD4B0 = 0x800DD4B0, ftCo_800DD398 = 0x800DD398,
              ftCo_800DD724 = 0x800DD724;

TEST_P(Throws, InputCheckCrossingsAndTaps) {
  struct Case {
    const char* what;
    f32 x_prev, x, y_prev, y, cstick_x, facing;
    u32 cstick, up, down, state;
  };
  // In the labels u is 0.6625, v is 0.6875 and w is -0.6875. The test writes no limits itself, so
  // these numbers have to agree with the common data the bench supplies. A crossing row starts at
  // 0 and lands exactly on the limit, which tells "at least" from "more than"; an "already" row
  // starts at or past it, so that the previous sample decides.
  const Case cases[] = {
      {"x crosses to exactly u", 0.0f, 0.6625f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"x already at u", 0.6625f, 0.9f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"x crosses to -u", 0.0f, -0.6625f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"x already beyond -u", -0.7f, -0.9f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"x forward facing left", 0.1f, -0.8f, 0.0f, 0.0f, 0.0f, -1.0f, 0, 0, 0, 216},
      {"x NaN", 0.0f, kNaN, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"previous x NaN", kNaN, 0.9f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"c-stick forward", 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1, 0, 0, 216},
      {"c-stick at 0", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1, 1, 1, 216},
      {"c-stick NaN", 0.0f, 0.0f, 0.0f, 0.0f, kNaN, -1.0f, 1, 0, 0, 216},
      {"y crosses to v", 0.0f, 0.0f, 0.0f, 0.6875f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"y already up", 0.0f, 0.0f, 0.7f, 0.9f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"up tap", 0.0f, 0.0f, 0.7f, 0.9f, 0.0f, 1.0f, 0, 1, 1, 216},
      {"y crosses to w", 0.0f, 0.0f, 0.0f, -0.6875f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"y already down", 0.0f, 0.0f, -0.7f, -0.9f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"down tap", 0.0f, 0.0f, -0.7f, -0.9f, 0.0f, 1.0f, 0, 0, 1, 216},
      {"diagonal: horizontal first", 0.0f, 0.7f, 0.0f, 0.9f, 0.0f, -1.0f, 0, 1, 1, 216},
      {"nothing", 0.0f, 0.1f, 0.0f, -0.1f, 0.0f, 1.0f, 0, 0, 0, 216},
      {"up while in the up throw", 0.0f, 0.0f, 0.0f, 0.8f, 0.0f, 1.0f, 0, 0, 0, 221},
      {"nothing while in state 219", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0, 0, 219},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.set(kA + 0x628, k.x_prev);
    b.set(kA + 0x620, k.x);
    b.set(kA + 0x62C, k.y_prev);
    b.set(kA + 0x624, k.y);
    b.set(kA + 0x638, k.cstick_x);
    b.set(kA + 0x2C, k.facing);
    // The c-stick and tap checks are separate routines, so their results are given as answers,
    // while the stick's current and previous samples are plain fields of the fighter.
    b.answer(kCStick, k.cstick);
    b.answer(kUpInput, k.up);
    b.answer(kDownInput, k.down);
    b.u32_at(kA + 0x10, k.state);
    b.check(k.what, ftCo_800DD1E4);
  }
}

TEST_P(Throws, VictimStateAndRate) {
  struct Case {
    u32 throw_id, thrower_kind, victim_kind;
    u8 flags;
    f32 weight, factor;
  };
  // The flag bit for a throw is its id minus 219: throw 220 with 0x02 has its bit set, throw 221
  // with 0x02 does not. Id 251 gives a distance of 32 and id 218 gives -1; a PowerPC word shift
  // yields 0 for both counts, where a host shift might wrap 32 to 0 and find bit 0 of 0xFF. The
  // zero, NaN and -0 times infinity rows have flags 0, so the weight and factor do enter the rate.
  const Case cases[] = {
      {219, 9, 12, 0x00, 1.07f, 0.11f}, {220, 9, 12, 0x02, 1.07f, 0.11f}, {221, 9, 12, 0x02, 1.07f, 0.11f},
      {222, 9, 12, 0x08, 0.93f, 0.13f}, {222, 5, 19, 0x00, 1.07f, 0.11f}, {222, 31, 9, 0x00, 1.07f, 0.11f},
      {222, 5, 10, 0x00, 1.07f, 0.11f}, {222, 30, 9, 0x00, 1.07f, 0.11f}, {221, 5, 19, 0x0F, 1.07f, 0.11f},
      {219, 9, 12, 0x00, 0.0f, 0.11f},  {219, 9, 12, 0x00, kNaN, 0.11f},  {220, 9, 12, 0x00, -0.0f, kInf},
      {251, 9, 12, 0xFF, 1.07f, 0.11f}, {218, 9, 12, 0xFF, 1.07f, 0.11f}, {223, 9, 12, 0x10, 1.07f, 0.11f},
  };
  for (const Case& k : cases) {
    const std::string what = fmt::format("throw {} kinds {}/{} flags {:#x} weight {} factor {}", k.throw_id,
                                         k.thrower_kind, k.victim_kind, k.flags, k.weight, k.factor);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.u32_at(kA + 0x4, k.thrower_kind);
    b.u32_at(kB + 0x4, k.victim_kind);
    b.u8_at(kAttrA + 0x180, k.flags);
    b.set(kAttrB + 0x88, k.weight);
    b.common(0x37C, k.factor);
    b.check(what, ftCo_800DD4B0, kGA, k.throw_id);
  }
}

TEST_P(Throws, EntryKindHooks) {
  struct Case {
    u32 kind, throw_id;
  };
  for (const Case k : {Case{9, 219}, Case{13, 220}, Case{13, 221}, Case{4, 221}, Case{4, 219}, Case{21, 221}}) {
    const std::string what = fmt::format("kind {} throw {}", k.kind, k.throw_id);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.u32_at(kA + 0x4, k.kind);
    b.u8_at(kA + 0x2219, 0x5F);
    b.u8_at(kB + 0x2219, 0x00);
    // These words start nonzero so that a clear by the entry changes memory and gets compared; at
    // 0 a missing clear would go unnoticed.
    b.u32_at(kA + 0x2200, 9);
    b.u32_at(kA + 0x2210, 0xFFFFFFFF);
    b.u32_at(kA + 0x2344, 1);
    b.u32_at(kA + 0x2348, 1);
    // The rate is a float argument and goes straight into f1. Both halves of the register get it,
    // as a single-precision load leaves them on this processor.
    b.cpu().regs.fpr[1] = {0.8125, 0.8125};
    // The victim state is deliberately out of step with the throw: 219 % 4 is 3, so throw 219
    // comes with 242 and not its usual 239. An entry that worked the state out from the throw id,
    // instead of taking the argument, would differ.
    b.check(what, ftCo_800DD398, kGA, k.throw_id, 239 + k.throw_id % 4);
  }
}

TEST_P(Throws, PerFrameTurnReleaseAndFreeze) {
  struct Case {
    const char* what;
    u8 requests;
    u32 moment, frozen, partner, kind, state;
    u8 stats;
  };
  // Bit 0x08 of the request byte asks for the turn and 0x10 for the release; 0xE7 is every other
  // bit, which must cause neither. The stats column works the same way, with 0x08 being one bit
  // alone and 0xF7 its complement. A moment of 5 shows that nonzero counts, not just 1.
  const Case cases[] = {
      {"nothing", 0x00, 0, 0, kGB, 9, 219, 0},
      {"turn", 0x08, 0, 0, kGB, 9, 219, 0},
      {"release", 0x10, 0, 0, kGB, 9, 220, 0x08},
      {"release from the down throw", 0x10, 0, 0, kGB, 9, 222, 0xF7},
      {"release without a partner", 0x10, 0, 0, 0, 9, 219, 0},
      {"freeze", 0x00, 1, 0, kGB, 9, 219, 0},
      {"freeze without a partner", 0x00, 5, 0, 0, 9, 219, 0},
      {"moment while frozen", 0x00, 1, 1, kGB, 9, 219, 0},
      {"all three", 0x18, 1, 0, kGB, 9, 221, 0x08},
      {"kind 4 up throw freeze", 0x00, 1, 0, kGB, 4, 221, 0},
      {"kind 4 up throw without a partner", 0x00, 1, 0, 0, 4, 221, 0},
      {"kind 4 forward throw", 0x00, 1, 0, kGB, 4, 219, 0},
      {"other script bits", 0xE7, 0, 0, kGB, 9, 219, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.u8_at(kA + 0x2210, k.requests);
    b.u32_at(kA + 0x2200, k.moment);
    b.u32_at(kA + 0x2344, k.frozen);
    b.u32_at(kA + 0x1A58, k.partner);
    b.u32_at(kA + 0x4, k.kind);
    b.u32_at(kA + 0x10, k.state);
    b.u8_at(kA + 0x221F, k.stats);
    b.u8_at(kA + 0x2219, 0xFF);
    b.u8_at(kB + 0x2219, 0x20);
    b.set(kA + 0x2C, -1.0f);
    b.check(k.what, ftCo_800DD724);
  }
}

TEST_P(Throws, AnimationCallbacks) {
  // 0x80 and 0x7F are complements, so a routine that tests a wrong bit of the byte differs on one
  // of them.
  for (const u8 carry : {u8(0x00), u8(0x80), u8(0x7F)})
    for (const u32 left : {0u, 1u}) {
      const std::string what = fmt::format("carry {:#x} frames left {}", carry, left);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.u8_at(kA + 0x2222, carry);
      b.answer(kFramesLeft, left);
      // The four callbacks run on one Bench, whose fields are written once before the first of
      // them. Put a new callback that needs untouched fields on its own Bench.
      for (const u32 fn : {0x800DD8C4u, 0x800DDA10u, 0x800DDB40u, 0x800DDCB4u}) b.check(what, fn);
    }
}

TEST_P(Throws, PhysicsCollisionAndLandings) {
  struct Case {
    u32 air, frozen, landed;
    f32 dz, dy, facing;
  };
  // An air value of 2 is there because the collision blocks compare with 1 and do not merely test
  // for nonzero; 2 goes the same way as 0. Frozen 7 does the opposite, standing for any nonzero
  // value. 1e-40 is below the smallest normal single and so exercises subnormal handling in both
  // modes.
  const Case cases[] = {
      {1, 1, 0, 0.7f, -2.3f, 1.0f},  {1, 1, 1, -0.35f, 1.9f, -1.0f}, {1, 0, 1, 0.7f, -2.3f, 1.0f},
      {1, 0, 0, 0.7f, -2.3f, 1.0f},  {0, 1, 0, 0.7f, -2.3f, 1.0f},   {2, 1, 1, 0.7f, -2.3f, 1.0f},
      {1, 7, 0, kNaN, kInf, -1.0f},  {1, 1, 0, 1e-40f, -0.0f, 1.0f},
  };
  for (const Case& k : cases) {
    for (const u32 base : {0x800DD930u, 0x800DDA60u, 0x800DDB90u, 0x800DDD04u}) {
      const std::string what = fmt::format("{:#x}: air {} frozen {} landed {} dz {} dy {} facing {}", base, k.air,
                                           k.frozen, k.landed, k.dz, k.dy, k.facing);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.u32_at(kA + 0xE0, k.air);
      b.u32_at(kA + 0x2344, k.frozen);
      b.u32_at(kA + 0x2348, k.landed);
      // 0x2350 and 0x2354 are the second and third words of the vector that the per-frame step
      // saves at 0x234C when it freezes the throw.
      b.set(kA + 0x2354, k.dz);
      b.set(kA + 0x2350, k.dy);
      b.set(kA + 0x2C, k.facing);
      b.check(what, base);                // Phys
      // The collision code is entered 0x60 bytes past the physics routine: 0x800DD930 + 0x60 is
      // 0x800DD990, one of the block addresses the states test runs directly.
      b.check(what, base + 0x60);         // Coll, in block form
    }
  }
}

TEST_P(Throws, LandingRoutinesPlayOnToTheMoment) {
  struct Case {
    u32 callback, partner, moment, steps;
  };
  // Rows whose moment is already set need no steps, and the others give 3, 1 and 5. kAnimCallback
  // + 3 is nonzero yet unequal to the callback, which separates a comparison from a null test.
  const Case cases[] = {{kAnimCallback, kGB, 1, 0}, {0, kGB, 1, 0},          {kAnimCallback + 3, 0, 1, 0},
                        {kAnimCallback, kGB, 0, 3}, {kAnimCallback, 0, 0, 1}, {0, 0, 0, 5}};
  for (const Case& k : cases) {
    const std::string what =
        fmt::format("callback {:#x} partner {:#x} moment {} steps {}", k.callback, k.partner, k.moment, k.steps);
    SCOPED_TRACE(what);
    for (const u32 fn : {0x800DD568u, 0x800DD5ECu}) {
      Bench b(GetParam());
      b.u32_at(kA + 0x21A0, k.callback);
      b.u32_at(kA + 0x1A58, k.partner);
      b.u32_at(kA + 0x2200, k.moment);
      b.answer(kStepsToMoment, k.steps);
      b.u32_at(kA + 0x2344, 1);
      b.check(what, fn);
    }
  }
}

TEST_P(Throws, FloorFilterAndCamera) {
  // 0x100 and 0xFFFFFEFF are complements, so the answer must hang on that one bit. The lines
  // include -1 and the largest positive index.
  for (const u32 line : {0xFFFFFFFFu, 0u, 17u, 0x7FFFFFFFu})
    for (const u32 flags : {0u, 0x100u, 0xFFFFFEFFu, 0xFFFFFFFFu}) {
      const std::string what = fmt::format("line {:#x} flags {:#x}", line, flags);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.answer(kLineFlags, flags);
      // The first argument is a bare number with no object set up behind it; the line goes second.
      b.check(what, 0x800DD6E4, 0x12345678, line);
    }
  struct Case {
    u32 kind, state;
  };
  // Each neighbour of kind 4 in state 221 changes one of the two values, so both conditions are
  // needed to tell the rows apart.
  for (const Case k : {Case{4, 221}, Case{4, 219}, Case{9, 221}, Case{5, 221}}) {
    const std::string what = fmt::format("kind {} state {}", k.kind, k.state);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    b.u32_at(kA + 0x4, k.kind);
    b.u32_at(kA + 0x10, k.state);
    b.check(what, 0x800DDC70);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, Throws, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::grab_lockstep
