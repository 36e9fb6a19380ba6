// The ray-gun and fire-item states and the held-item point in lockstep
// against guest code written from their steps, in both floating-point modes:
// the point's reciprocal scaling, the ray gun's shot and sound by facing, the
// twelve ground-air switches of the shooting states over ids and frames, the
// fire item's entry copies, and the flame stream over its frames: start
// sequence, timers, the count's divide over unusual periods and the stop.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ft_item_shooting_lockstep_bench.h"

namespace korv::game::shooting_lockstep::items {
namespace {

using ItemShootingLockstep = ShootingLockstep;

constexpr u32 kHeldPoint = 0x800CDE94, kGunHook = 0x800CE1D4, kFireEnter = 0x800CE3E0, kStream = 0x800CE650;
// Guest scratch addresses for the point tests: the offset's three floats are written at kOffset
// and the scaled point is expected at kResult, 0x100 bytes further on, so input and output cannot
// overlap.
constexpr u32 kOffset = 0x80910000, kResult = 0x80910100;

TEST_P(ItemShootingLockstep, HeldPointScalesThroughOneReciprocal) {
  // 1, 2 and -1 have exact reciprocals, while 3, 0.7 and 1.0000001 have rounded ones, where
  // multiplying by the reciprocal can differ in the last bit from dividing. Zero, NaN and
  // 1.0e-40f, which is below the smallest normal single, cover the values on which floating-point
  // modes can part.
  const f32 scales[] = {1.0f, 2.0f, 3.0f, 0.7f, -1.0f, 0.0f, kNaN, 1.0e-40f, 1.0000001f};
  for (const f32 scale : scales) {
    SCOPED_TRACE(scale);
    Bench b({.held_point_port = true});
    b.set(0x38, scale);
    set_single(b.cpu(), kOffset, 3.0f);
    set_single(b.cpu(), kOffset + 4, -1.25f);
    set_single(b.cpu(), kOffset + 8, 0.1f);
    b.check("point", kHeldPoint, {kFighter, kOffset, kResult});
  }
  Bench missing({.held_point_port = true});
  // Entries are 16 bytes apart, so this clears the first word of entry 3, at kParts + 48. The
  // check must then throw and not produce a point.
  rt::write32(missing.cpu(), kParts + 3 * 16, 0);
  EXPECT_ANY_THROW(missing.check("no joint", kHeldPoint, {kFighter, kOffset, kResult}));
}

TEST_P(ItemShootingLockstep, RayGunHookBySpentAndFacing) {
  // 0xFF raises the other flag bits along with 0x80 and 0x7F raises them without it, so only the
  // top bit may decide. 1.0000001f is the next single above 1.0 and shows whether the facing is
  // compared exactly. The last two rows take away the flag and then the item.
  const struct {
    u32 held;
    u8 flags;
    u32 spent;
    f32 facing;
  } cases[] = {
      {kItem, 0x80, 0, 1.0f}, {kItem, 0xFF, 0, -1.0f}, {kItem, 0x80, 0, kNaN}, {kItem, 0x80, 0, 1.0000001f},
      {kItem, 0x80, 5, 1.0f}, {kItem, 0x7F, 0, 1.0f},  {0, 0x80, 0, 1.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {} {}", k.held, k.flags, k.spent, k.facing));
    Bench b;
    b.set_word(0x1974, k.held);
    rt::write8(b.cpu(), kFighter + 0x2210, k.flags);
    b.set_answer(spent_answer, k.spent);
    b.set(0x2C, k.facing);
    b.check("gun", kGunHook);
  }
}

TEST_P(ItemShootingLockstep, FireItemEntryCopiesTheTimers) {
  // Given as bit patterns because a copy must keep them: a signalling NaN, a negative quiet NaN,
  // the smallest subnormal and negative zero could each change if the copy did arithmetic or
  // flushed small values.
  const u32 timers[][2] = {{bits(6.5f), bits(2.75f)}, {0x7F800001, 0xFFC00000}, {0x00000001, 0x80000000}};
  for (const auto& t : timers) {
    Bench b;
    b.common_word(0x5A8, t[0]);
    b.common_word(0x5AC, t[1]);
    b.check(fmt::format("{:#x} {:#x}", t[0], t[1]), kFireEnter);
  }
}

// The state one frame starts from. Counts are unsigned words so that negative values can be
// written as bits, such as 0xFFFFFFFE for -2.
struct StreamCase {
  const char* what;
  u32 item;
  u8 flags;
  u32 spent, streaming, attempts, needed, period, released, held, pressed;
  f32 shot_timer, effect_timer, since;
};

TEST_P(ItemShootingLockstep, FlameStreamFrame) {
  // `attempts` is the count before the frame adds its own: 0xFFFFFFFE becomes -1, and 0x7FFFFFFF
  // wraps to the lowest value. Dividing by 0, or the lowest value by -1, is undefined for signed
  // integers in C++, so the port needs a defined answer for those rows.
  const StreamCase cases[] = {
      {"start, shooting", kItem, 0x98, 0, 0, 5, 100, 7, 0, 0x100, 0, 5.0f, 5.0f, 20.0f},
      {"start, spent", kItem, 0x80, 1, 0, 0, 100, 7, 0, 0x100, 0, 5.0f, 5.0f, 20.0f},
      {"start with both timers due", kItem, 0x80, 0, 0, 0, 100, 1, 0, 0, 0x100, 1.0f, 0.5f, 3.0f},
      {"no item", 0, 0x80, 0, 1, 0, 0, 1, 1, 0, 0, 1.0f, 1.0f, 10.0f},
      {"not streaming", kItem, 0x00, 0, 2, 0, 0, 1, 1, 0, 0, 1.0f, 1.0f, 10.0f},
      {"streaming, effect due", kItem, 0x00, 0, 1, 0, 100, 7, 0, 0x100, 0, 5.0f, 1.0f, 20.0f},
      {"streaming, spent effect due", kItem, 0x00, 1, 1, 0, 100, 7, 0, 0x100, 0, 5.0f, -2.0f, 20.0f},
      {"periodic shot, bookkeeping", kItem, 0x00, 0, 1, 4, 100, 3, 0, 0x100, 0, 1.0f, 5.0f, 20.0f},
      {"periodic shot, spent", kItem, 0x00, 1, 1, 4, 100, 3, 0, 0x100, 0, 0.25f, 5.0f, 20.0f},
      {"period 0, count -1", kItem, 0x00, 0, 1, 0xFFFFFFFE, 100, 0, 0, 0x100, 0, 1.0f, 5.0f, 20.0f},
      {"period 0, count 2", kItem, 0x00, 0, 1, 1, 100, 0, 0, 0x100, 0, 1.0f, 5.0f, 20.0f},
      {"period -1, count wraps to the lowest", kItem, 0x00, 0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 1, 0, 0, 1.0f, 5.0f,
       20.0f},
      {"lowest period, highest count", kItem, 0x00, 0, 1, 0x7FFFFFFE, 100, 0x80000000, 0, 0x100, 0, 1.0f, 5.0f, 20.0f},
      {"negative count and period", kItem, 0x00, 0, 1, 0xFFFFFFFA, 100, 0xFFFFFFFD, 0, 0x100, 0, 1.0f, 5.0f, 20.0f},
      {"NaN timers", kItem, 0x00, 0, 1, 0, 100, 1, 0, 0x100, 0, kNaN, kNaN, 20.0f},
      {"stops", kItem, 0x00, 0, 1, 5, 5, 7, 1, 0, 0, 5.0f, 5.0f, 10.0f},
      {"stops as the wait ends", kItem, 0x00, 0, 1, 5, 5, 7, 0, 0, 0, 5.0f, 5.0f, 9.0f},
      {"held: no stop", kItem, 0x00, 0, 1, 5, 5, 7, 0, 0x100, 0, 5.0f, 5.0f, 10.0f},
      {"pressed: the wait restarts", kItem, 0x00, 0, 1, 5, 5, 7, 1, 0, 0x100, 5.0f, 5.0f, 3.5f},
      {"NaN wait", kItem, 0x00, 0, 1, 5, 5, 7, 1, 0, 0x100, 5.0f, 5.0f, kNaN},
      {"signed attempts", kItem, 0x00, 0, 1, 0xFFFFFFFF, 1, 7, 1, 0, 0, 5.0f, 5.0f, 10.0f},
  };
  for (const StreamCase& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b;
    b.set_word(0x1974, k.item);
    rt::write8(b.cpu(), kFighter + 0x2210, k.flags);
    b.set_answer(spent_answer, k.spent);
    b.set_word(0x2354, k.streaming);
    b.set_word(0x2348, k.attempts);
    b.common_word(0x5A4, k.needed);
    b.common_word(0x5B4, k.period);
    b.set_word(0x234C, k.released);
    b.set_word(0x65C, k.held);
    b.set_word(0x668, k.pressed);
    b.set(0x2340, k.shot_timer);
    b.set(0x2344, k.effect_timer);
    b.set(0x2350, k.since);
    // The reloads 4.0 and 3.0 match none of the cases' starting timers, so a reload cannot pass
    // for an untouched timer. The wait is 10.0, which is why `since` sits at 9.0 and 10.0 in the
    // stopping rows.
    b.common(0x5A8, 4.0f);
    b.common(0x5AC, 3.0f);
    b.common(0x5B0, 10.0f);
    b.check(k.what, kStream);
  }
}

TEST_P(ItemShootingLockstep, FlameStreamOverManyFrames) {
  // A press released at once: the stream starts, shoots every 2.5 frames,
  // books every third attempt and stops after the wait.
  Bench b;
  // One bench serves all the frames, so whatever a frame leaves in guest memory is the next
  // frame's input. That catches drift which single-frame cases cannot show.
  b.common(0x5A8, 2.5f);
  b.common(0x5AC, 1.75f);
  b.common(0x5B0, 6.0f);
  b.common_word(0x5A4, 4);
  b.common_word(0x5B4, 3);
  b.set(0x2340, 2.5f);
  b.set(0x2344, 1.75f);
  b.set(0x2350, 0.0f);
  b.set_word(0x65C, 0x100);
  for (u32 frame = 0; frame < 24; ++frame) {
    // The script in order: the start flag rises on frame 2, the held button goes up on frame 3, a
    // press lasts for frame 5 alone, and from frame 9 the item answers that it is spent.
    if (frame == 2) rt::write8(b.cpu(), kFighter + 0x2210, 0x80);
    if (frame == 3) b.set_word(0x65C, 0);
    if (frame == 5) b.set_word(0x668, 0x100);
    if (frame == 6) b.set_word(0x668, 0);
    if (frame == 9) b.set_answer(spent_answer, 1);
    b.check(fmt::format("frame {}", frame), kStream);
  }
  // 0x2354 is 1 while streaming, so 0 here means that no stream is left running after the 24
  // frames.
  EXPECT_EQ(b.word(0x2354), 0u);
}

TEST_P(ItemShootingLockstep, GroundAirSwitchesHandOnFrameAndRate) {
  // The addresses come in pairs, the switch to the ground state first and its twin to the air
  // state second.
  const u32 switches[] = {0x800D7830, 0x800D78B0, 0x800D7CEC, 0x800D7D70, 0x800D8268, 0x800D82EC,
                          0x800D87C0, 0x800D8838, 0x800CE0CC, 0x800CE14C, 0x800CE528, 0x800CE5A0};
  // 165 and 166 lie on either side of the point where the scope switches change their answer, and
  // 0xFFFFFFFF is -1 to a signed compare. Each switch gets each id, including ids from other
  // items' states.
  const u32 states[] = {148, 149, 150, 158, 165, 166, 173, 0xFFFFFFFF};
  const f32 frames[][2] = {{7.3125f, 0.3711f}, {kNaN, -0.0f}, {1.0e-40f, 0.0f}};
  for (const u32 fn : switches) {
    for (const u32 state : states) {
      for (const auto& fr : frames) {
        SCOPED_TRACE(fmt::format("{:#x} from {} at {} {}", fn, state, fr[0], fr[1]));
        Bench b;
        b.set_word(0x10, state);
        b.set(0x894, fr[0]);
        b.set(0x89C, fr[1]);
        b.check("switch", fn);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ItemShootingLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::shooting_lockstep::items
