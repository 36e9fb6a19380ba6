// The scope states in lockstep against guest code written from their steps,
// in both floating-point modes: the variant test, the charge step's growth,
// conversions, full-charge compare and its three calls through pointers, the
// interrupt hook's conversion, the rapid-fire animation's restart test and
// empty-variant change, the per-frame hooks, and the scope shot's two paths.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ft_item_shooting_lockstep_bench.h"

namespace korv::game::shooting_lockstep::scope {
namespace {

using ScopeLockstep = ShootingLockstep;

constexpr u32 kVariant = 0x800D769C, kStartHook = 0x800D7938, kChargeStep = 0x800D79B4;
constexpr u32 kGroundIasa = 0x800D7AEC, kAirIasa = 0x800D7B1C;
constexpr u32 kGroundAnim = 0x800D7DFC, kAirAnim = 0x800D7F10, kRapidHook = 0x800D80F4;
constexpr u32 kShot = 0x800D84D4, kFireHook = 0x800D86B8;

TEST_P(ScopeLockstep, VariantTest) {
  Bench b;
  // 165 and 166 lie on either side of the variant boundary. The last two values differ in sign
  // when read as signed, so a compare of the wrong signedness would show.
  for (const u32 current : {0u, 165u, 166u, 173u, 0x7FFFFFFFu, 0x80000000u}) {
    b.set_word(0x10, current);
    // Adding the variant offset of 8 to 0xFFFFFFF8 wraps to 0, which covers the overflow of the
    // sum.
    for (const u32 id : {159u, 0xFFFFFFF8u})
      b.check(fmt::format("{} {}", current, id), kVariant, {kFighter, id});
  }
}

// One row of input for the charge step. The frames are the answers to successive animation
// queries, in call order; level and accepted are what the called-out routines return.
struct ChargeCase {
  const char* what;
  u32 held_item, latch, buttons;
  f32 charge, step, full;
  std::initializer_list<u32> frames;
  u32 level, accepted;
};

TEST_P(ScopeLockstep, ChargeStepOverItsDecisions) {
  // The rows sit on the edges of each decision. 16777216 + 1 stays 16777216 in single precision,
  // 29.75 + 0.25 lands exactly on 30.0, and 3.0e9 does not fit a signed 32-bit integer. Button
  // words 0xFFFFFFFF and 0xFFFFFEFF differ only in bit 0x100, the one that means held.
  const ChargeCase cases[] = {
      {"no item", 0, 0, 0x100, 2.5f, 0.3f, 30.0f, {}, 0, 0},
      {"charging", kItem, 0, 0x100, 2.5f, 0.3f, 30.0f, {}, 1, 0},
      {"charge rounding", kItem, 0, 0xFFFFFFFF, 16777216.0f, 1.0f, 1.0e30f, {}, 1, 0},
      {"released now", kItem, 0, 0xFFFFFEFF, 5.5f, 0.3f, 30.0f, {1}, 0, 0},
      {"short press", kItem, 1, 0, 5.5f, 0.3f, 30.0f, {0}, 0, 0},
      {"long press", kItem, 1, 0, 17.25f, 0.3f, 30.0f, {0}, 2, 1},
      {"full while held", kItem, 0, 0x100, 29.75f, 0.25f, 30.0f, {0}, 3, 1},
      {"full while held, animation runs", kItem, 0, 0x100, 29.75f, 0.25f, 30.0f, {1}, 3, 1},
      {"full and released", kItem, 1, 0, 40.0f, 0.25f, 30.0f, {0, 0}, 4, 1},
      {"full and released, rapid after", kItem, 1, 0, 40.0f, 0.25f, 30.0f, {0, 0}, 0xFFFFFFFF, 0},
      {"equal to full", kItem, 1, 0, 30.0f, 0.25f, 30.0f, {0, 1}, 5, 0},
      {"NaN charge", kItem, 1, 0, kNaN, 0.25f, 30.0f, {0}, 0, 0},
      {"NaN threshold", kItem, 0, 0x100, 40.0f, 0.25f, kNaN, {}, 0, 0},
      {"NaN step", kItem, 0, 0x100, 4.0f, kNaN, 30.0f, {}, 0, 0},
      {"negative charge", kItem, 1, 0, -2.75f, 0.25f, 30.0f, {0}, 0, 0},
      {"charge beyond the integers", kItem, 1, 0, 3.0e9f, 0.25f, 1.0e30f, {0}, 9, 1},
      {"charge below the integers", kItem, 1, 0, -3.0e9f, 0.25f, 30.0f, {0}, 0, 0},
      {"infinite charge", kItem, 1, 0, std::numeric_limits<f32>::infinity(), 0.25f, 30.0f, {1, 0}, 9, 1},
      {"tiny step", kItem, 0, 0x100, 1.0f, 1.0e-40f, 30.0f, {}, 0, 0},
  };
  for (const ChargeCase& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b;
    b.set_word(0x1974, k.held_item);
    b.set_word(0x2344, k.latch);
    b.set_word(0x65C, k.buttons);
    b.set(0x2340, k.charge);
    // The step arrives in a floating-point register, not in memory, so it is placed there by hand
    // before the call.
    set_single(b.cpu(), kStepValue, k.step);
    b.common(0x5B8, k.full);
    b.frame_answers(k.frames);
    b.set_answer(level_answer, k.level);
    b.set_answer(charge_answer, k.accepted);
    // The last two arguments are the entries that the step calls through pointers for the rapid
    // and the charged shot.
    b.check(k.what, kChargeStep, {kGObj, kRapid, kCharged});
  }
}

TEST_P(ScopeLockstep, StartInputCallbacksHandTheirEntries) {
  // The entries are the ports: the callbacks and the step they call run with
  // the animation still playing.
  for (const u32 fn : {kGroundIasa, kAirIasa}) {
    Bench b;
    // Bit 0x100 keeps the button held.
    b.set_word(0x65C, 0x100);
    b.frame_answers({1});
    b.check(fmt::format("{:#x}", fn), fn);
  }
}

TEST_P(ScopeLockstep, InterruptHookConvertsTheCharge) {
  // 12.75 and -0.5 tell truncation from other roundings: truncation gives 12 and 0, rounding to
  // nearest would give 13 and rounding down would give -1. The 3.0e9 rows lie outside the signed
  // 32-bit range.
  const struct {
    u32 held;
    f32 charge;
    u32 level;
  } cases[] = {
      {0, 3.0f, 1},           {kItem, 12.75f, 1},      {kItem, 40.5f, 0xFFFFFFFF}, {kItem, -0.5f, 0},
      {kItem, kNaN, 2},       {kItem, 3.0e9f, 9},      {kItem, -3.0e9f, 0},        {kItem, 1.0e-40f, 0},
  };
  for (const auto& k : cases) {
    Bench b;
    b.set_word(0x1974, k.held);
    b.set(0x2340, k.charge);
    b.set_answer(level_answer, k.level);
    b.check(fmt::format("{} {}", k.held, k.charge), kStartHook);
  }
}

TEST_P(ScopeLockstep, RapidFireAnimationRestartsCountsAndTurnsEmpty) {
  // A frame below the rate means the animation has just restarted; the row with 1.0 for both
  // separates less-than from less-or-equal. The last row uses two subnormals, which compare as
  // less only if they are not flushed to zero.
  const struct {
    const char* what;
    f32 frame, rate;
    u32 loops, held, spent, airborne;
  } cases[] = {
      {"mid-loop", 0.5f, 0.25f, 3, kItem, 1, 0},
      {"frame equal to the rate", 1.0f, 1.0f, 3, kItem, 1, 0},
      {"negative zero frame", -0.0f, 1.0f, 3, kItem, 0, 0},
      {"NaN frame", kNaN, 1.0f, 3, kItem, 1, 0},
      {"NaN rate", 0.0f, kNaN, 3, kItem, 1, 0},
      {"restart, shots left", 0.0f, 1.0f, 3, kItem, 0, 0},
      {"last loop", 0.0f, 1.0f, 1, kItem, 1, 1},
      {"count goes negative", 0.0f, 1.0f, 0, kItem, 0, 0},
      {"no item", 0.0f, 1.0f, 5, 0, 1, 0},
      {"spent on the ground", 0.25f, 0.5f, 5, kItem, 1, 0},
      {"spent in the air", 0.25f, 0.5f, 5, kItem, 3, 1},
      {"tiny frame below a tiny rate", 1.0e-45f, 1.0e-40f, 5, kItem, 1, 0x80000000},
  };
  for (const u32 fn : {kGroundAnim, kAirAnim}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x} {}", fn, k.what));
      Bench b;
      b.set(0x894, k.frame);
      b.set(0x89C, k.rate);
      // The word at 0x2340 is an integer loop count in this state, while the charge states keep a
      // float there.
      b.set_word(0x2340, k.loops);
      b.set_word(0x1974, k.held);
      // The last row sets only the top bit, so the airborne word must be tested as a whole for
      // nonzero.
      b.set_word(0xE0, k.airborne);
      b.set_answer(spent_answer, k.spent);
      b.check(k.what, fn);
    }
  }
}

TEST_P(ScopeLockstep, PerFrameHooksHandTheLevelToTheShot) {
  for (const u32 level : {0u, 0xFFFFFFFFu, 7u}) {
    for (const u32 held : {kItem, 0u}) {
      // Both ports are switched off in this test alone; the other tests keep the bench's defaults.
      Bench b({.held_point_port = false, .shot_port = false});
      b.set_word(0x1974, held);
      b.set_answer(level_answer, level);
      // The level is supplied twice because both hooks run on the same bench: as the answer to the
      // level query and as the word at 0x2340, where the charged entry stores it.
      b.set_word(0x2340, level);
      b.check(fmt::format("rapid {} {}", level, held), kRapidHook);
      b.check(fmt::format("charged {} {}", level, held), kFireHook);
    }
  }
}

TEST_P(ScopeLockstep, ShotOverLevelsFlagsAndFacing) {
  const struct {
    u32 level, held;
    u8 flags;
    f32 facing;
  } cases[] = {
      {0, kItem, 0x80, 1.0f},         {1, kItem, 0xFF, -1.0f},  {4, kItem, 0x80, 0.5f},
      {5, kItem, 0x81, -1.0f},        {9, kItem, 0x80, kNaN},   {10, kItem, 0x80, 1.0f},
      {0xFFFFFFFF, kItem, 0xC0, 1.0f}, {0x80000000, kItem, 0x80, 1.0f}, {3, kItem, 0x7F, 1.0f},
      {3, 0, 0x80, 1.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("level {:#x} flags {:#x}", k.level, k.flags));
    Bench b;
    b.set_word(0x0, kGObj + 0x100);  // the owner word differs from the GObj handed in
    b.set_word(0x1974, k.held);
    // A single byte is written, the top one of the word at 0x2210. The row with 0x7F sets every
    // bit except 0x80, so it isolates that bit.
    rt::write8(b.cpu(), kFighter + 0x2210, k.flags);
    // Values such as 0.5 and NaN show whether the facing is used as a number or only by its sign.
    b.set(0x2C, k.facing);
    b.check("shot", kShot, {kGObj, k.level});
  }
}

// Each test above runs once per mode. The NaN, subnormal and out-of-range rows matter most here,
// since they are where floating-point semantics can differ.
INSTANTIATE_TEST_SUITE_P(FpModes, ScopeLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::shooting_lockstep::scope
