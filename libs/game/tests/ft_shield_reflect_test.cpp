// The reflecting guard in lockstep, in both floating-point modes: the window
// update, the state's animation and interrupt callbacks, the precise-guard
// test of a raise, both entries with the reflect bubble's damage limit, the
// reflection, the shield's position and size and the precise-guard hit.
#include "ft_shield_bench.h"

namespace korv::game::shield_lockstep {
namespace {

using ShieldReflect = ShieldLockstep;

// Each row loads the flag byte and both countdowns, runs one update and then checks how many calls
// it made. Only the reflect window closing makes a call. The row that closes the precise window
// alone expects none, and the row that closes both still expects one.
TEST_P(ShieldReflect, WindowUpdateOverFlagsAndCountdowns) {
  const struct {
    const char* what;
    u8 flags;
    f32 reflect, precise;
  } cases[] = {
      {"no window", 0x00, 0.5f, 0.5f},
      {"start mark only", 0x10, 0.5f, 0.5f},
      {"reflect window open", 0x40, 2.5f, 0.5f},
      {"reflect window closes at 0.5", 0x50, 0.5f, 0.5f},
      {"reflect window of 0.0 closes", 0x40, 0.0f, 0.5f},
      {"reflect window at 1.0 stays at 0.0", 0x40, 1.0f, 0.5f},
      {"reflect window at -0.0 closes", 0x40, -0.0f, 0.5f},
      {"reflect NaN never closes", 0x40, kNaN, 0.5f},
      {"precise window open", 0x20, 0.5f, 2.0f},
      {"precise window closes", 0x20, 0.5f, 0.25f},
      {"precise NaN never closes", 0x20, 0.5f, kNaN},
      {"both close", 0x70, 0.0f, 0.0f},
      {"both open, tiny", 0x60, 1.0000001f, 1.0e-40f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh bench per row keeps flags and countdowns from leaking into the next case.
    Bench b(GetParam());
    // The 0x8B bits are set in every row, so the update runs with other bits of the byte in use
    // beside the 0x70 bits that the table varies.
    b.fighter_u8(0x221C, u8(k.flags | 0x8B));
    b.fighter_u8(0x2218, 0x15);
    b.fighter_u8(0x221A, 0x40);
    b.fighter_u8(0x221B, 0x02);
    b.fighter(0x2354, k.reflect);
    b.fighter(0x2358, k.precise);
    b.check(k.what, 0x80093BC0);
    // The countdown drops by 1.0 first and the window closes only if the result is strictly
    // negative. 0.5 gives -0.5 and closes, while 1.0 gives 0.0 and stays open. NaN compares false,
    // so that window stays open for good.
    const bool closed = (k.flags & 0x40) && k.reflect - 1.0f < 0.0f;
    EXPECT_EQ(b.calls(), closed ? 1u : 0u);
  }
}

TEST_P(ShieldReflect, ReflectingGuardAnimationOverWindowsRaiseAndBreak) {
  const struct {
    const char* what;
    u8 flags;
    u32 broke, kind;
    f32 word0, raise;
  } cases[] = {
      {"raising", 0x70, 0, 9, 2.0f, 8.0f},
      {"reaches the raise length", 0x40, 0, 9, 7.0f, 8.0f},
      {"past the raise length", 0x00, 0, 9, 11.5f, 8.0f},
      {"raise length 0.0", 0x20, 0, 9, 0.0f, 0.0f},
      {"kind 14 held shield", 0x50, 0, 14, 7.0f, 8.0f},
      {"shield broke", 0x70, 1, 9, 7.0f, 8.0f},
      {"NaN frames keep raising", 0x40, 0, 9, kNaN, 8.0f},
      {"NaN raise length keeps raising", 0x40, 0, 9, 3.0f, kNaN},
      {"odd fraction", 0x00, 0, 9, 0.3f, 2.9f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.fighter_u8(0x221C, u8(k.flags | 0x03));
    b.fighter_u8(0x2218, 0x14);
    b.fighter_u8(0x2219, 0x01);
    b.fighter_u8(0x221A, 0x40);
    // At 0.5 the reflect countdown is on its last step, so a window update ends the window in the
    // rows that set 0x40.
    b.fighter(0x2354, 0.5f);
    // This is word 6 of the answer table. The action-test answers of the interrupt test start
    // right after it, at offset 28.
    rt::write32(b.cpu(), kAnswers + 24, k.broke);
    b.fighter_u32(0x4, k.kind);
    b.fighter(0x2340, k.word0);
    b.fighter(0x2E8, k.raise);
    b.check(k.what, 0x80093CD0);
  }
}

TEST_P(ShieldReflect, ReflectingGuardInterruptReleasesOrCountsDownThenTests) {
  const struct {
    const char* what;
    Release release;
    u32 first_success;  // index of the action test that succeeds, 7 for none
  } cases[] = {
      {"held, nothing succeeds", {0x80000000, 0, 3, 9, 5.5f, 0x80, 0x00, 0}, 7},
      {"held, roll succeeds", {0x80000000, 0, 3, 9, 5.5f, 0x80, 0x00, 0}, 2},
      {"held, item throw succeeds", {0x80000000, 0, 0, 9, 0.0f, 0x80, 0x10, 0}, 0},
      {"held, platform drop last", {0x80000000, 0, 1, 9, 0.0f, 0x00, 0x10, 0}, 6},
      {"released now, hold over", {0, 0, 3, 9, 0.0f, 0x80, 0x10, 0x08}, 7},
      {"released now, hold -0.0", {0x7FFFFFFF, 0, 3, 9, -0.0f, 0x80, 0x10, 0xF7}, 7},
      {"released now, hold running", {0, 0, 3, 9, 0.5f, 0x80, 0x00, 0}, 3},
      {"latched, NaN hold never drops", {0x80000000, 1, 0x80000000, 9, kNaN, 0x80, 0x00, 0}, 7},
      {"latched earlier, hold over", {0x80000000, 0xFFFFFFFF, 3, 9, 0.0f, 0x80, 0x00, 0}, 7},
      {"no bubble drops", {0x80000000, 0, 3, 9, 5.5f, 0x00, 0x00, 0}, 0},
      {"no bubble, kind 14", {0x80000000, 0, 3, 14, 5.5f, 0x00, 0x00, 0x08}, 0},
      {"hold over, kind 14", {0, 0, 3, 14, 0.0f, 0x80, 0x00, 0}, 0},
      {"grab test of the raise", {0x80000000, 0, 0xFFFFFFFF, 9, 1.0f, 0x00, 0x10, 0}, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    set_release(b, k.release);
    // At most one of the seven answers is 1. Index 2, for example, sets the word at offset 36,
    // while 7 matches no index and leaves them all 0.
    for (u32 i = 0; i < 7; ++i) rt::write32(b.cpu(), kAnswers + 28 + 4 * i, i == k.first_success ? 1 : 0);
    b.check(k.what, 0x80093EC0);
  }
}

// A row enters only if the frames and the counter are both below the window and the press has a
// bit of 0x60. Frames 3.9 with counter 0 pass a window of 4, but 4.0 frames or a counter of 4
// fail. The counter must be read unsigned, since 200 as a signed byte would be -56 and pass.
TEST_P(ShieldReflect, PreciseGuardTestOfARaise) {
  const struct {
    const char* what;
    f32 word0;
    // The window is signed. With -2, frames of -3.0 pass but counter 0 does not, whereas an
    // unsigned compare would let the counter through.
    i32 window;
    u32 pressed;
    u8 counter;
    u32 kind;
    u32 entered;
  } cases[] = {
      {"in the window, L", 2.0f, 4, 0x40, 3, 9, 1},
      {"in the window, R", 3.9f, 4, 0x20, 0, 9, 1},
      {"frames at the window", 4.0f, 4, 0x60, 0, 9, 0},
      {"counter at the window", 1.0f, 4, 0x40, 4, 9, 0},
      {"counter past the window", 1.0f, 4, 0x40, 200, 9, 0},
      {"no guard press", 1.0f, 4, 0x9F, 0, 9, 0},
      {"NaN frames", kNaN, 4, 0x40, 0, 9, 0},
      {"negative window", -3.0f, -2, 0x40, 0, 9, 0},
      {"large window", 1.0e9f, 0x7FFFFFFF, 0x40, 254, 9, 1},
      {"kind 14", 0.0f, 4, 0x20, 1, 14, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.fighter(0x2340, k.word0);
    rt::write32(b.cpu(), kCommonData + 0x2A0, u32(k.window));
    b.fighter_u32(0x668, k.pressed);
    b.fighter_u8(0x672, k.counter);
    b.fighter_u32(0x4, k.kind);
    b.fighter_u8(0x221A, 0x41);
    b.fighter_u8(0x221B, 0x80);
    b.fighter_u8(0x221C, 0x08);
    testing::expect_clean_check(b.bench, b.counts, k.what, 0x80093694, {kGObj});
    // r3 carries the return value in the PowerPC calling convention, so it has to be read before
    // anything else runs on this bench.
    EXPECT_EQ(b.cpu().regs.gpr[3], k.entered);
  }
}

TEST_P(ShieldReflect, ReflectingGuardEntryFromOutsideByKindAndDamageLimit) {
  const struct {
    const char* what;
    u32 kind;
    f32 health;
    u32 limit;
  } cases[] = {
      {"common", 9, 37.9f, 37},
      {"kind 18 part switch and sound", 18, 37.9f, 37},
      {"kind 14", 14, 37.9f, 37},
      {"health below zero", 9, -0.5f, 0},
      {"NaN health", 9, kNaN, 0x80000000},
      {"huge health", 9, 3.0e9f, 0x7FFFFFFF},
      {"very negative health", 9, -3.0e9f, 0x80000000},
      {"whole health", 9, 60.0f, 60},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.fighter_u32(0x4, k.kind);
    b.fighter(0x1998, k.health);
    b.fighter_u8(0x221C, 0x81);
    b.fighter_u8(0x672, 2);
    b.check(k.what, 0x800939B4);
    // The entry itself, which the dispatch above reaches as a port.
    b.fighter_u8(0x221C, 0x81);
    b.check(k.what, 0x80093A50);
    const u32 reflect = b.last_call_of(0x8007B23C);
    // Zero means no such call was found, and the reads below use this value as their base address.
    // A failure here leaves the whole test, so later rows don't run.
    ASSERT_NE(reflect, 0u);
    EXPECT_EQ(rt::read32(b.cpu(), reflect + 56), kBone);
    EXPECT_EQ(rt::read32(b.cpu(), reflect + 60), k.limit);
    // Only the top byte of this word is compared, and it must be 1. The lower three bytes may hold
    // anything.
    EXPECT_EQ(rt::read32(b.cpu(), reflect + 88) & 0xFF000000u, 0x01000000u);
  }
}

TEST_P(ShieldReflect, ReflectingGuardEntryFromARaiseKeepsTheFrame) {
  for (const f32 frame : {3.0f, 0.0f, 7.6543f}) {
    for (const u32 kind : {9u, 14u}) {
      const std::string what = fmt::format("frame {} kind {}", frame, kind);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter(0x894, frame);
      b.fighter_u32(0x4, kind);
      b.fighter_u8(0x221A, 0x41);
      b.fighter_u8(0x221B, 0x82);
      b.fighter_u8(0x221C, 0x81);
      b.fighter(0x1998, 12.9f);
      b.fighter_u32(0x668, 0x40);
      b.fighter_u8(0x672, 0);
      b.fighter(0x2340, 1.0f);
      testing::expect_clean_check(b.bench, b.counts, what, 0x80093694, {kGObj});
      // The three functions share one bench, so the flag bytes are written again before each later
      // check. Every function then starts from the same flags, whatever the one before it left
      // there.
      b.fighter_u8(0x221A, 0x41);
      b.fighter_u8(0x221B, 0x82);
      b.fighter_u8(0x221C, 0x81);
      b.check(what, 0x80093850);
      b.fighter_u8(0x221A, 0x41);
      b.fighter_u8(0x221B, 0x82);
      b.fighter_u8(0x221C, 0x81);
      b.check(what, 0x8009388C);
    }
  }
}

TEST_P(ShieldReflect, ReflectionShieldPositionAndPreciseGuardHit) {
  for (const u32 kind : {9u, 14u}) {
    // The last value is -1 when read as signed, so the windows cover a positive, a zero and a
    // negative length.
    for (const u32 window : {7u, 0u, 0xFFFFFFFFu}) {
      const std::string what = fmt::format("kind {} window {}", kind, window);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x4, kind);
      rt::write32(b.cpu(), kCommonData + 0x2B8, window);
      b.fighter_u8(0x2219, 0x01);
      b.check(what, 0x80093790);
      // These checks follow the reflection on the same bench and start from the state it leaves.
      // Their arguments differ: this one takes the object and a second address, the next takes the
      // fighter itself.
      testing::expect_clean_check(b.bench, b.counts, what, 0x80094098, {kGObj, 0x80930000});
      testing::expect_clean_check(b.bench, b.counts, what, 0x80094138, {kFighter});
    }
  }
}

// Each test above runs once per floating-point mode, which reaches the bench through GetParam().
// The expected values don't depend on the mode, so both must give the same results.
INSTANTIATE_TEST_SUITE_P(FpModes, ShieldReflect, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::shield_lockstep
