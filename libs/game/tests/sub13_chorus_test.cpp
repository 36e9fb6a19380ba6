// The chorus: the rings allocated and cleared by init (and its failure), the
// read position, period and rate offset derived by the settings, the release,
// and the callback's ring block, rate modulation, resampler blocks and choice
// of resampler, on the port fixture; the resamplers' table entries, window
// shifts and wraps, NaN and out-of-range sums, and the whole unit, in
// lockstep with guest code in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_effect.h"

// Checks the ported chorus in two ways. Tests on the stubbed fixture run one function at a time,
// with the resamplers replaced by recorders, and compare its stores, calls and results with values
// worked out by hand. Lockstep tests use the bench, where each check runs a function against its
// guest code, and the state one check leaves is the next one's input. Init has to come first: it
// allocates the rings and then applies the settings, so delay, variation and period must already
// be in the record. The callback then handles 160 samples per channel on each call.
const korv::testing::GuestCode& guest_code_sub13_chorus();

namespace korv::game::sub13 {
namespace {

constexpr u32 Src1 = 0x8035CEA8, Src2 = 0x8035D040, Init = 0x8035D22C, Shutdown = 0x8035D42C, Settings = 0x8035D47C,
              Callback = 0x8035D540;
constexpr u32 kTable = 0x80404C50, kI2f = 0x804DE3D8;
constexpr u32 kChorus = 0x80650000, kSet = 0x80660000, kSamples = 0x80661000;
// AXFXChorusState fields.
constexpr u32 kBlockIndex = 36, kFraction = 88, kPosition = 92, kRate = 96, kFramesLeft = 100, kPeriod = 104,
              kSrc = 108, kBaseDelay = 144, kVariation = 148, kPeriodParam = 152;

struct Chorus : Effect {
  Chorus() : Effect({"vessark/axfx/chorus"}) {
    // The callback reuses one resampler block for all three channels, so its words have to be
    // copied at the moment of each call; afterwards only the last channel's remain. The stubs do
    // not advance the position or the fraction.
    stub(Src1, "do_src1", 1, [this](rt::Cpu& c) { blocks.push_back(block(c)); });
    stub(Src2, "do_src2", 1, [this](rt::Cpu& c) { blocks.push_back(block(c)); });
    const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts, ctr = kThroughPointer;
    // Init has two restores, one on the path where the allocation fails and one before it goes on
    // to Settings. The allocation and release hooks are called through a pointer, hence the
    // special entry in place of an address.
    plant({{Init, {disable, ctr, restore, restore, Settings}},
           {Shutdown, {disable, ctr, restore}},
           {Settings, {disable, restore}},
           {Callback, {Src2, Src1}}});
    set_u32(kSet, kSamples);
    set_u32(kSet + 4, kSamples + 640);
    set_u32(kSet + 8, kSamples + 1280);
  }
  // The resampler block as a resampler receives it: r3 and its nine words.
  static std::vector<u32> block(rt::Cpu& c) {
    std::vector<u32> out{c.regs.gpr[3]};
    for (u32 i = 0; i < 9; ++i) out.push_back(rt::read32(c, c.regs.gpr[3] + 4 * i));
    return out;
  }
  void params(u32 base_delay, u32 variation, u32 period) {
    set_u32(kChorus + kBaseDelay, base_delay);
    set_u32(kChorus + kVariation, variation);
    set_u32(kChorus + kPeriodParam, period);
  }
  std::vector<std::vector<u32>> blocks;
};

TEST(AXFXChorusInit, AllocatesTheRingsClearsTwoBlocksAndAppliesTheSettings) {
  Chorus c;
  c.params(3, 0, 500);
  // Fills all 5760 bytes, three rings of three 640-byte blocks, so that words Init clears can be
  // told from words it leaves.
  for (u32 i = 0; i < 1440; ++i) c.set_u32(kArena + 4 * i, 0xABABABAB);
  const Lines stores = c.call(Init, {kChorus});
  EXPECT_EQ(c.r(3), 1u);
  const u32 l = kArena, r = kArena + 1920, s = kArena + 3840;
  Lines expected{w32(kChorus, l), w32(kChorus + 12, r), w32(kChorus + 24, s)};
  for (u32 i = 1; i <= 2; ++i) {
    expected.push_back(w32(kChorus + 4 * i, l + 640 * i));
    expected.push_back(w32(kChorus + 12 + 4 * i, r + 640 * i));
    expected.push_back(w32(kChorus + 24 + 4 * i, s + 640 * i));
  }
  // 320 words are two blocks of 160 samples. The three rings are cleared side by side, one word of
  // each per step, so clearing them one after another would fail the order check.
  for (u32 j = 0; j < 320; ++j) {
    expected.push_back(w32(l + 4 * j, 0));
    expected.push_back(w32(r + 4 * j, 0));
    expected.push_back(w32(s + 4 * j, 0));
  }
  // Block 1 counts as the last one filled, so the first callback moves on to block 2, the one left
  // uncleared.
  expected.push_back(w8(kChorus + kBlockIndex, 1));
  for (const u32 off : {52u, 48u, 44u, 40u, 68u, 64u, 60u, 56u, 84u, 80u, 76u, 72u})
    expected.push_back(w32(kChorus + off, 0));
  expected.push_back(w32(kChorus + 136, 480));
  expected.push_back(w32(kChorus + 140, 0));
  // Only the start of the list is compared, because the stores made by Settings follow. The size
  // check keeps the end iterator below within the list.
  ASSERT_GE(stores.size(), expected.size());
  EXPECT_EQ(Lines(stores.begin(), stores.begin() + expected.size()), expected);
  EXPECT_EQ(c.word(l + 1280), 0xABABABABu) << "block 2 is left for the first frame to fill";
  EXPECT_EQ(c.word(kChorus + kPosition), 480u - 96) << "then the settings ran";
  EXPECT_EQ(c.trace(), (Lines{"OSDisableInterrupts()", "Alloc(1680)", "OSRestoreInterrupts(1)", "OSDisableInterrupts()",
                              "OSRestoreInterrupts(1)"}));
}

TEST(AXFXChorusInit, AnswersZeroWhenTheAllocationFails) {
  Chorus c;
  // Replaces the fixture's allocator. The zero result is still stored over the old pointer, but
  // nothing else is written, interrupts are restored once and Settings does not run.
  c.stub(kAllocHook, "Alloc", 1, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  c.set_u32(kChorus, 0x12345678);
  EXPECT_EQ(c.call(Init, {kChorus}), (Lines{w32(kChorus, 0)}));
  EXPECT_EQ(c.r(3), 0u);
  EXPECT_EQ(c.trace(), (Lines{"OSDisableInterrupts()", "Alloc(1680)", "OSRestoreInterrupts(1)"}));
}

TEST(AXFXChorusSettings, DerivesPositionPeriodAndRate) {
  struct Case {
    const char* what;
    u32 base_delay, variation, period;
    u8 block;
    u32 position, frames, left, rate;
  };
  // The position is (480 - 32 * delay + 160 * block - 160) % 480 in unsigned arithmetic: block 2
  // with delay 15 gives 160, and delay 20 wraps to 0xFFFFFF60, which leaves 96 and not 320. The
  // frame count is period / 5 + 1 with bit 0 cleared, so 500 gives 100 and 4 gives 0, where the
  // rate is set to 0 instead of dividing by zero. Otherwise the rate is (variation << 16) / (5 *
  // frames), cut to 32 bits first: 3 gives 196608 / 500 = 393, and so does 0x10003.
  const Case cases[] = {
      {"base delay 0 after init: sample 0", 0, 0, 500, 1, 0, 100, 50, 0},
      {"the defaults", 15, 0, 500, 1, 0, 100, 50, 0},
      {"block 2", 15, 3, 500, 2, 160, 100, 50, 393},
      {"block 0", 2, 3, 500, 0, 256, 100, 50, 393},
      {"period 7: two frames", 0, 1, 7, 1, 0, 2, 1, 6553},
      {"period 4: none", 0, 5, 4, 1, 0, 0, 0, 0},
      {"base delay above 15 wraps", 20, 0, 500, 1, u32(0xFFFFFF60u % 480), 100, 50, 0},
      {"variation overflowing 16 bits", 0, 0x10003, 500, 1, 0, 100, 50, 393},
      {"variation of the top bit", 0, 0x8000, 5, 1, 0, 2, 1, 0x80000000u / 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Chorus c;
    c.params(k.base_delay, k.variation, k.period);
    c.set_u8(kChorus + kBlockIndex, k.block);
    c.set_u32(kChorus + kFraction, 0x5555);
    const Lines stores = c.call(Settings, {kChorus});
    EXPECT_EQ(c.r(3), 1u);
    // The position is stored twice, first as the plain delay and then with the block offset and
    // modulo applied.
    EXPECT_EQ(stores, (Lines{w32(kChorus + kPosition, 480 - 32 * k.base_delay), w32(kChorus + kFraction, 0),
                             w32(kChorus + kPosition, k.position), w32(kChorus + kPeriod, k.frames),
                             w32(kChorus + kFramesLeft, k.left), w32(kChorus + kRate, k.rate)}));
    EXPECT_EQ(c.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  }
}

TEST(AXFXChorusShutdown, ReleasesTheRingsAndLeavesTheRecord) {
  Chorus c;
  // The first word is both the left ring and the base of the single allocation, so one release
  // covers all three rings.
  c.set_u32(kChorus, 0x80700040);
  EXPECT_TRUE(c.call(Shutdown, {kChorus}).empty());
  EXPECT_EQ(c.r(3), 1u);
  EXPECT_EQ(c.trace(), (Lines{"OSDisableInterrupts()", "Free(80700040)", "OSRestoreInterrupts(1)"}));
}

TEST(AXFXChorusCallback, FillsTheNextRingBlockAndResamplesEachChannel) {
  struct Case {
    const char* what;
    u32 rate, frames_left;
    const char* resampler;  // nullptr: none
    u32 step_int, step_frac, new_rate, new_left;
  };
  // The integer step is (rate >> 16) + 1 with a signed shift: 393 gives 1 and picks do_src2, -393
  // gives 0 and picks do_src1, and 0x10000 gives 2, which picks neither. The step is taken before
  // the countdown, so with one frame left the old rate is still used while the record already
  // holds -393 and a count reloaded to 100.
  const Case cases[] = {
      {"rate 0: do_src2 at a constant delay", 0, 50, "do_src2", 1, 0, 0, 49},
      {"a positive rate", 393, 50, "do_src2", 1, 393u << 16, 393, 49},
      {"a negative rate", u32(-393), 50, "do_src1", 0, u32(-393) << 16, u32(-393), 49},
      {"the sign change acts from the next frame", 393, 1, "do_src2", 1, 393u << 16, u32(-393), 100},
      {"a rate of 1.0 or more resamples nothing", 0x10000, 50, nullptr, 2, 0, 0x10000, 49},
      {"a rate of -1.0 or less neither", u32(-0x10001), 50, nullptr, u32(-1), u32(-0x10001) << 16, u32(-0x10001), 49},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Chorus c;
    c.set_u8(kChorus + kBlockIndex, 2);
    for (u32 ch = 0; ch < 9; ++ch) c.set_u32(kChorus + 4 * ch, 0x80700000 + 1920 * (ch / 3) + 640 * (ch % 3));
    c.set_u32(kChorus + kRate, k.rate);
    c.set_u32(kChorus + kFramesLeft, k.frames_left);
    c.set_u32(kChorus + kPeriod, 100);
    // Lies beyond the 480-sample ring so that the final modulo shows: the stubs leave 481 as it
    // is, and 1 is stored.
    c.set_u32(kChorus + kPosition, 481);
    c.set_u32(kChorus + kFraction, 0x12340000);
    c.set_u32(kChorus + kSrc + 28, 480);
    for (u32 i = 0; i < 480; ++i) c.set_u32(kSamples + 4 * i, 0x1000 + i);
    c.call(Callback, {kSet, kChorus});
    for (u32 ch = 0; ch < 3; ++ch) {
      EXPECT_EQ(c.word(0x80700000 + 1920 * ch + 4 * 7), 0x1000u + 160 * ch + 7) << "ring block 0 of channel " << ch;
    }
    EXPECT_EQ(c.word(kChorus + kSrc + 24), k.step_int);
    EXPECT_EQ(c.word(kChorus + kSrc + 20), k.step_frac);
    EXPECT_EQ(c.word(kChorus + kRate), k.new_rate);
    EXPECT_EQ(c.word(kChorus + kFramesLeft), k.new_left);
    if (k.resampler) {
      EXPECT_EQ(c.trace_of({"do_src1", "do_src2"}), (Lines{fmt::format("{}({:X})", k.resampler, kChorus + kSrc),
                                                           fmt::format("{}({:X})", k.resampler, kChorus + kSrc),
                                                           fmt::format("{}({:X})", k.resampler, kChorus + kSrc)}));
      ASSERT_EQ(c.blocks.size(), 3u);
      for (u32 ch = 0; ch < 3; ++ch) {
        // The channel buffer is both the source copied into the ring and the destination of the
        // resampler. The saved position and fraction are loaded afresh for each channel; carrying
        // them over would shift the channels against each other.
        EXPECT_EQ(c.blocks[ch],
                  (std::vector<u32>{kChorus + kSrc, kSamples + 640 * ch, 0x80700000 + 1920 * ch, kChorus + 40 + 16 * ch,
                                    0x12340000, 481, k.step_frac, k.step_int, 480, 0}))
            << "channel " << ch << " starts from the saved position";
      }
    } else {
      EXPECT_TRUE(c.blocks.empty());
    }
    EXPECT_EQ(c.word(kChorus + kPosition), 1u) << "the last channel's position, modulo 480";
    EXPECT_EQ(c.word(kChorus + kFraction), 0x12340000u);
    EXPECT_EQ(c.byte(kChorus + kBlockIndex), 0u);
  }
}

// ---- Lockstep ---------------------------------------------------------------

struct ChorusBench : EffectBench {
  ChorusBench() : EffectBench(guest_code_sub13_chorus(), "vessark/axfx/chorus") {
    // Fills the table's 128 entries of four coefficients with repeatable values. The top 24 bits
    // of the state, less 2^23 and divided by 2^23, fall in the range from -1 up to but not
    // including 1.
    u32 state = 12345;
    for (u32 i = 0; i < 512; ++i) {
      state = state * 1664525 + 1013904223;
      f32w(kTable + 4 * i, f32(i32(state >> 8) - (1 << 23)) / f32(1 << 23));
    }
    rt::write64(cpu(), kI2f, 0x4330000080000001);  // not the usual subtrahend: every sample loses 1
    w32(kSet, kSamples);
    w32(kSet + 4, kSamples + 640);
    w32(kSet + 8, kSamples + 1280);
  }
  // A resampler block over the ring at kRing, writing kOut.
  void block(u32 pos, u32 frac, u32 step) {
    w32(kS + 0, kOut);
    w32(kS + 4, kRing);
    w32(kS + 8, kHistory);
    w32(kS + 12, frac);
    w32(kS + 16, pos);
    w32(kS + 20, step);
    w32(kS + 28, 480);
    w32(kS + 32, 0);
  }
  static constexpr u32 kS = 0x80670000, kRing = 0x80671000, kHistory = 0x80672000, kOut = 0x80673000;
};

TEST(ChorusLockstep, ResamplersAtEveryRateWrapAndTableEntry) {
  struct Case {
    const char* what;
    u32 fn, pos, frac, step;
  };
  // do_src1 moves on only when the 32-bit fraction carries: a step of 0xC0000000 carries on three
  // samples in four, so 160 outputs use 120 inputs. do_src2 moves one sample each time and a
  // second on a carry, so either move can meet the end of the ring: from 479 the first one wraps,
  // and from 478 with a carry the second one does.
  const Case cases[] = {
      {"below 1: advance on carries", Src1, 100, 0, 0xC0000000},
      {"below 1 near the end", Src1, 470, 0x80000000, 0xF0000000},
      {"below 1 with every table entry", Src1, 0, 0x12345678, 0x9E3779B9},
      {"no step at all", Src1, 5, 0xFFFF0000, 0},
      {"exactly 1", Src2, 400, 0, 0},
      {"1 and a bit, from 479: the first advance wraps", Src2, 479, 0xFFFF0000, 0x00010000},
      {"nearly 2", Src2, 478, 0x10000000, 0xFFFFFFFF},
      {"between, every entry", Src2, 17, 0x87654321, 0x6A09E667},
  };
  for (const u8 mode : kFpModes) {
    FpModeScope scope(mode);
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{}, fp mode {}", k.what, mode));
      ChorusBench b;
      b.noise(ChorusBench::kRing, 480, k.pos, k.pos % 2 ? 0 : 6);
      b.noise(ChorusBench::kHistory, 3, 99, 0);
      b.block(k.pos, k.frac, k.step);
      b.check("first", k.fn, {ChorusBench::kS});
      // The block is not set up again, so this run starts from the history, fraction and position
      // that the first one saved.
      b.check("second, from where the first stopped", k.fn, {ChorusBench::kS});
    }
  }
}

// Table entries that make the sum a NaN (a NaN coefficient, or an infinite one
// against a zero sample) or push it past the word's range: the stored words
// are the conversion's 0x80000000 and 0x7FFFFFFF.
TEST(ChorusLockstep, ResamplersStoreNaNAndOutOfRangeSumsSaturated) {
  const f32 nan = std::bit_cast<f32>(0x7FC00321u), inf = std::numeric_limits<f32>::infinity();
  for (const u8 mode : kFpModes) {
    FpModeScope scope(mode);
    for (const u32 fn : {Src1, Src2}) {
      SCOPED_TRACE(fmt::format("{:#x}, fp mode {}", fn, mode));
      ChorusBench b;
      for (u32 e = 0; e < 128; ++e) {
        const u32 at = kTable + 16 * e;
        // One entry in four holds a NaN, in a tap that changes from one such entry to the next;
        // one has an infinite fourth tap and one a huge third tap, both with alternating sign. The
        // last kind keeps its ordinary coefficients.
        switch (e % 4) {
          case 0: b.f32w(at + 4 * (e / 4 % 4), nan); break;
          case 1: b.f32w(at + 12, e % 8 == 1 ? inf : -inf); break;
          case 2: b.f32w(at + 8, e % 8 == 2 ? 1.0e30f : -1.0e30f); break;
          default: break;
        }
      }
      b.noise(ChorusBench::kRing, 480, 7, 0);
      for (u32 i = 0; i < 480; i += 5) b.w32(ChorusBench::kRing + 4 * i, 0);
      b.noise(ChorusBench::kHistory, 3, 99, 0);
      b.block(3, 0x12345678, fn == Src1 ? 0x9E3779B9 : 0x6A09E667);
      b.check("every entry", fn, {ChorusBench::kS});
      // A NaN and a sum below the range both convert to 0x80000000, so low counts either; high
      // counts sums above it. Both must occur, or the lockstep comparison would have passed
      // without meeting a saturated word.
      u32 low = 0, high = 0;
      for (u32 i = 0; i < 160; ++i) {
        const u32 w = b.r32(ChorusBench::kOut + 4 * i);
        low += w == 0x80000000;
        high += w == 0x7FFFFFFF;
      }
      EXPECT_GT(low, 0u);
      EXPECT_GT(high, 0u);
    }
  }
}

TEST(ChorusLockstep, InitFramesNewSettingsAndShutdown) {
  for (const u8 mode : kFpModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    FpModeScope scope(mode);
    ChorusBench b;
    b.w32(kChorus + kBaseDelay, 15);
    b.w32(kChorus + kVariation, 3);
    // Period 40 gives 8 frames, 4 of them before the first sign change, and a rate of 196608 / 40
    // = 4915. The 14 frames below thus run do_src2 for four, do_src1 for eight and do_src2 again
    // for the last two.
    b.w32(kChorus + kPeriodParam, 40);
    b.check("init", Init, {kChorus});
    for (u32 n = 0; n < 14; ++n) {
      b.noise(kSamples, 480, n, n % 4 == 0 ? 0 : 9);
      b.check(fmt::format("frame {}", n), Callback, {kSet, kChorus});
    }
    // New settings take effect only through the Settings call that follows. With no variation the
    // rate is 0, so the next frames go through do_src2 with a zero step fraction.
    b.w32(kChorus + kBaseDelay, 0);
    b.w32(kChorus + kVariation, 0);
    b.check("settings without variation", Settings, {kChorus});
    for (u32 n = 14; n < 18; ++n) {
      b.noise(kSamples, 480, n, 4);
      b.check(fmt::format("frame {}", n), Callback, {kSet, kChorus});
    }
    b.w32(kChorus + kVariation, 0x30000);
    b.check("settings with a large variation", Settings, {kChorus});
    b.noise(kSamples, 480, 30, 0);
    b.check("a frame passed through", Callback, {kSet, kChorus});
    b.check("shutdown", Shutdown, {kChorus});
  }
}

}  // namespace
}  // namespace korv::game::sub13
