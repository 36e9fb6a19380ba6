// The effect memory hooks and the delay effect: the hook words and the
// library's own pair, the settings (line lengths and gains from the user
// fields, releases, allocations in order, cleared lines), init and shutdown,
// and the per-frame delay with its wrapping integer arithmetic; on the port
// fixture, and the four delay functions in lockstep with guest C code over
// whole frames.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_effect.h"

// Declared at global scope, ahead of the namespaces, so that the name refers to the global
// function. DelayBench takes its guest code from it.
const korv::testing::GuestCode& guest_code_sub13_delay();

namespace korv::game::sub13 {
namespace {

// The set at kSet is three words that point to the left, right and third sample buffers; the
// samples themselves start at kSamples.
constexpr u32 Callback = 0x8035D890, Settings = 0x8035DA60, Init = 0x8035DC64, Shutdown = 0x8035DCAC;
constexpr u32 AllocFunction = 0x8035DD3C, FreeFunction = 0x8035DD64, SetHooks = 0x8035DD8C;
constexpr u32 kRecord = 0x80650000, kSet = 0x80660000, kSamples = 0x80661000;
// AXFXDelayRecord fields, channel c at + 4c.
constexpr u32 kLineFrames = 0, kLineFrame = 12, kFeedback = 24, kOutput = 36, kLine = 48, kDelayMs = 60,
              kFeedbackPct = 72, kOutputPct = 84;

struct Delay : Effect {
  Delay() : Effect({"vessark/axfx/delay", "vessark/axfx/axfx"}) {
    stub(os::OSAllocFromHeap, "OSAllocFromHeap", 2, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80AB0000; });
    stub(os::OSFreeToHeap, "OSFreeToHeap", 2);
    // Three buffers back to back: one frame is 160 words of 4 bytes, so each channel takes 640
    // bytes.
    set_u32(kSet, kSamples);
    set_u32(kSet + 4, kSamples + 640);
    set_u32(kSet + 8, kSamples + 1280);
    const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts, ctr = kThroughPointer;
    plant({{Settings, {Shutdown, disable, ctr, ctr, ctr, restore}},
           {Init, {disable, restore, Settings}},
           {Shutdown, {disable, ctr, ctr, ctr, restore}},
           {AllocFunction, {os::OSAllocFromHeap}},
           {FreeFunction, {os::OSFreeToHeap}}});
  }
  // Writes just the user fields. The line lengths, gains and pointers keep their old values until
  // Settings derives them, so call this before Settings or Init.
  void user(std::array<u32, 3> ms, std::array<u32, 3> feedback, std::array<u32, 3> output) {
    for (u32 c = 0; c < 3; ++c) {
      set_u32(kRecord + kDelayMs + 4 * c, ms[c]);
      set_u32(kRecord + kFeedbackPct + 4 * c, feedback[c]);
      set_u32(kRecord + kOutputPct + 4 * c, output[c]);
    }
  }
  u32 field(u32 f, u32 c) { return word(kRecord + f + 4 * c); }
};

TEST(AXFXSetHooks, StoresTheAllocationThenTheReleaseFunction) {
  Delay d;
  EXPECT_EQ(d.call(SetHooks, {0x8038BB34, 0x8038BB98}), (Lines{w32(fx::Alloc, 0x8038BB34), w32(fx::Free, 0x8038BB98)}));
  EXPECT_TRUE(d.trace().empty());
}

TEST(AXFXAllocFunction, AllocatesAndFreesOnTheCurrentHeap) {
  Delay d;
  // A recognisable heap handle: seeing it as the first argument of both heap calls proves that the
  // functions load OSCurrHeap and pass it on.
  d.set_u32(fx::OSCurrHeap, 0xFFFFFFFE);
  d.call(AllocFunction, {0x280});
  EXPECT_EQ(d.r(3), 0x80AB0000u);
  d.call(FreeFunction, {0x80AB0000});
  EXPECT_EQ(d.trace(), (Lines{"OSAllocFromHeap(FFFFFFFE, 280)", "OSFreeToHeap(FFFFFFFE, 80AB0000)"}));
}

// Frames are (ms * 32 - 1) / 160 in integer division, so 10 ms gives 319 / 160 = 1 and 11 ms gives
// 351 / 160 = 2. Gains are percent * 128 / 100, also truncated: 33 % gives 4224 / 100 = 42, and
// values over 100 % aren't clamped.
TEST(AXFXDelaySettings, DerivesLineLengthsAndGainsFromTheUserFields) {
  struct Case {
    u32 ms, frames;
    u32 pct, scale;
  };
  const Case cases[] = {{6, 1, 100, 128},  {10, 1, 50, 64}, {11, 2, 33, 42},    {15, 2, 1, 1},
                        {16, 3, 150, 192}, {100, 19, 0, 0}, {500, 99, 200, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} ms, {} %", c.ms, c.pct));
    Delay d;
    // Channel 0 carries the length and feedback under test and channel 1 the output gain, so a
    // mix-up of channels or of the two gain fields shows.
    d.user({c.ms, 6, 6}, {c.pct, 100, 100}, {100, c.pct, 100});
    d.call(Settings, {kRecord});
    EXPECT_EQ(d.r(3), 1u);
    EXPECT_EQ(d.field(kLineFrames, 0), c.frames);
    EXPECT_EQ(d.field(kFeedback, 0), c.scale);
    EXPECT_EQ(d.field(kOutput, 1), c.scale);
  }
}

TEST(AXFXDelaySettings, ReleasesTheOldLinesThenAllocatesAndClearsNewOnes) {
  Delay d;
  d.user({6, 16, 11}, {50, 100, 1}, {100, 100, 33});
  // Channel 1 has no old line, which must be skipped by the release. The frame positions start at
  // 9 so that their reset to 0 is visible.
  for (u32 c = 0; c < 3; ++c) {
    d.set_u32(kRecord + kLine + 4 * c, c == 1 ? 0 : 0x80600000 + 0x1000 * c);
    d.set_u32(kRecord + kLineFrame + 4 * c, 9);
  }
  for (u32 i = 0; i < 3 * 160 * 6; ++i) d.set_u32(kArena + 4 * i, 0xDEADBEEF);
  const Lines stores = d.call(Settings, {kRecord});
  // Sizes are in hex: 280, 780 and 500 are 640, 1920 and 1280 bytes. The release and the
  // allocation run in separate interrupt-disabled sections, and each hands the level it got, 1,
  // back to the restore.
  EXPECT_EQ(d.trace(),
            (Lines{"OSDisableInterrupts()", "Free(80600000)", "Free(80602000)", "OSRestoreInterrupts(1)",
                   "OSDisableInterrupts()", "Alloc(280)", "Alloc(780)", "Alloc(500)", "OSRestoreInterrupts(1)"}))
      << "the shutdown's release of the non-zero lines, then 1, 3 and 2 frames of 640 bytes";
  Lines expected;
  const u32 frames[] = {1, 3, 2}, fb[] = {64, 128, 1}, out[] = {128, 128, 42};
  // Store order matters in this comparison: the four derived words of one channel come together,
  // before any line pointer is written.
  for (u32 c = 0; c < 3; ++c) {
    expected.push_back(w32(kRecord + kLineFrames + 4 * c, frames[c]));
    expected.push_back(w32(kRecord + kLineFrame + 4 * c, 0));
    expected.push_back(w32(kRecord + kFeedback + 4 * c, fb[c]));
    expected.push_back(w32(kRecord + kOutput + 4 * c, out[c]));
  }
  // The allocations follow one another in the arena, so each line starts where the previous one
  // ends: 640 bytes for the first, then 1920 for the second.
  const u32 lines[] = {kArena, kArena + 640, kArena + 640 + 1920};
  for (u32 c = 0; c < 3; ++c) expected.push_back(w32(kRecord + kLine + 4 * c, lines[c]));
  for (u32 c = 0; c < 3; ++c)
    for (u32 i = 0; i < 160 * frames[c]; ++i) expected.push_back(w32(lines[c] + 4 * i, 0));
  EXPECT_EQ(stores, expected);
}

// Init zeroes the three pointers before it enters Settings. Settings begins with Shutdown, which
// would otherwise release whatever values an uninitialised record holds.
TEST(AXFXDelayInit, ForgetsLeftoverLinesBeforeTheSettings) {
  Delay d;
  d.user({6, 6, 6}, {0, 0, 0}, {0, 0, 0});
  for (u32 c = 0; c < 3; ++c) d.set_u32(kRecord + kLine + 4 * c, 0x80600000);
  const Lines stores = d.call(Init, {kRecord});
  EXPECT_EQ(d.r(3), 1u);
  EXPECT_EQ(Lines(stores.begin(), stores.begin() + 3),
            (Lines{w32(kRecord + kLine, 0), w32(kRecord + kLine + 4, 0), w32(kRecord + kLine + 8, 0)}));
  EXPECT_TRUE(d.trace_of({"Free"}).empty()) << "nothing released";
  EXPECT_EQ(d.trace_of({"OSDisableInterrupts", "OSRestoreInterrupts"}).size(), 6u) << "init, shutdown, settings";
  const Lines& all = d.all_stores();
  // The return address is saved at offset 4 from the caller's stack pointer, the link register's
  // place in the PowerPC calling convention. The search uses all_stores because it needs the stack
  // writes too.
  EXPECT_NE(std::find(all.begin(), all.end(), w32(testing::kStackTop + 4, testing::kReturnAddress)), all.end());
}

TEST(AXFXDelayShutdown, ReleasesTheLinesAndLeavesThePointers) {
  Delay d;
  d.set_u32(kRecord + kLine, 0x80600000);
  d.set_u32(kRecord + kLine + 8, 0x80602000);
  EXPECT_TRUE(d.call(Shutdown, {kRecord}).empty());
  d.call(Shutdown, {kRecord});
  EXPECT_EQ(d.r(3), 1u);
  EXPECT_EQ(d.trace_of({"Free"}), (Lines{"Free(80600000)", "Free(80602000)", "Free(80600000)", "Free(80602000)"}))
      << "a second shutdown hands the same pointers back again";
}

// Each delayed word is multiplied by the gain, cut to 32 bits, then shifted right by 7 with its
// sign kept. For -129 and gain 64 that is -8256 / 128 = -64.5, which rounds down to -65. In the
// last case 0x01000000 * 42 = 0x2A000000, and the shift gives 0x00540000.
TEST(AXFXDelayCallback, ScalesWithWrappingProductsAndArithmeticShifts) {
  struct Case {
    u32 delayed, input, feedback, output;
    u32 line, out;  // the line word and the buffer word written
  };
  const Case cases[] = {
      {0xFFFFFFFF, 10, 128, 64, 9, 0xFFFFFFFF},                // -1 >> 7 stays -1
      {u32(-129), 0, 128, 64, u32(-129), u32(-65)},            // toward minus infinity
      {0x40000000, 5, 128, 128, 5, 0},                         // the product's low 32 bits are 0
      {1000, 0x7FFFFFFF, 192, 128, 0x7FFFFFFF + 1500u, 1000},  // no saturation
      {0x01000000, 0, 42, 1, 0x00540000, 0x00020000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("delayed {:#x}, gains {} and {}", c.delayed, c.feedback, c.output));
    Delay d;
    const u32 line = 0x80600000;
    // The same case runs on all three channels. Their lines lie 0x1000 bytes apart, enough for two
    // frames of 640 bytes each.
    for (u32 ch = 0; ch < 3; ++ch) {
      d.set_u32(kRecord + kLineFrames + 4 * ch, 2);
      d.set_u32(kRecord + kLineFrame + 4 * ch, 1);
      d.set_u32(kRecord + kFeedback + 4 * ch, c.feedback);
      d.set_u32(kRecord + kOutput + 4 * ch, c.output);
      d.set_u32(kRecord + kLine + 4 * ch, line + 0x1000 * ch);
      d.set_u32(line + 0x1000 * ch + 640 + 4 * 7, c.delayed);  // frame 1, sample 7
      d.set_u32(kSamples + 640 * ch + 4 * 7, c.input);
    }
    d.call(Callback, {kSet, kRecord});
    // The buffer must hold the scaled old line word, not the new input, so the callback has to
    // read the line before it overwrites it. Sample 7 is at byte 28.
    for (u32 ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(d.word(line + 0x1000 * ch + 640 + 28), c.line) << "channel " << ch;
      EXPECT_EQ(d.word(kSamples + 640 * ch + 28), c.out);
      EXPECT_EQ(d.field(kLineFrame, ch), 0u) << "frame 1 of 2 wraps to 0";
    }
    EXPECT_TRUE(d.trace().empty()) << "the callback calls nothing";
  }
}

// ---- Lockstep ---------------------------------------------------------------

struct DelayBench : EffectBench {
  // Sets up the same three-buffer set as the Delay fixture, but in the bench that compares the
  // port with the guest C code.
  DelayBench() : EffectBench(guest_code_sub13_delay(), "vessark/axfx/delay") {
    w32(kSet, kSamples);
    w32(kSet + 4, kSamples + 640);
    w32(kSet + 8, kSamples + 1280);
  }
  void user(std::array<u32, 3> ms, std::array<u32, 3> feedback, std::array<u32, 3> output) {
    for (u32 c = 0; c < 3; ++c) {
      w32(kRecord + kDelayMs + 4 * c, ms[c]);
      w32(kRecord + kFeedbackPct + 4 * c, feedback[c]);
      w32(kRecord + kOutputPct + 4 * c, output[c]);
    }
  }
};

// The first settings give lines of 1, 3 and 6 frames, so nine callbacks take every line past its
// wrap. Init must come first because it fills in the lengths and pointers that the callback uses.
TEST(AXFXDelayLockstep, InitFramesNewSettingsAndShutdown) {
  DelayBench b;
  b.user({6, 16, 31}, {50, 150, 100}, {100, 33, 64});
  b.check("init", Init, {kRecord});
  for (u32 n = 0; n < 9; ++n) {
    // 480 words cover all three buffers of 160, and the frame number makes the call's arguments
    // differ from frame to frame.
    b.noise(kSamples, 480, n, n % 2 ? 0 : 12);
    b.check(fmt::format("frame {}", n), Callback, {kSet, kRecord});
  }
  // New settings on a live record, so the old lines are released first. The lengths become 2, 1
  // and 19 frames, and the gains go well above unity: 1000 % is 1280 in 1/128 units.
  b.user({11, 6, 100}, {199, 1, 0}, {1000, 128, 7});
  b.check("settings", Settings, {kRecord});
  // Twenty-one frames, more than the 19 of the longest line, so data written after the change
  // comes back out of it.
  for (u32 n = 9; n < 30; ++n) {
    b.noise(kSamples, 480, n, n % 2 ? 0 : 12);
    b.check(fmt::format("frame {}", n), Callback, {kSet, kRecord});
  }
  b.check("shutdown", Shutdown, {kRecord});
  b.check("shutdown again", Shutdown, {kRecord});
}

}  // namespace
}  // namespace korv::game::sub13
