// The standard reverb: the parameter checks, the lines, gains, damping
// coefficient and pre-delay built by the set-up, the release, init, shutdown
// and the callback's bypass, on the port fixture; and the whole unit with its
// sample loop in lockstep with guest C code over whole frames, in both
// floating-point modes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_effect.h"

// Two fixtures drive the same five entry points. Std replaces the sample loop and the outside
// calls with recorders, so its tests read three things: the stores a call made, the trace of calls
// in order, and the record afterwards. StdBench runs the unit with the real loop and compares it
// step by step with the guest code this function supplies, carrying the record from one check to
// the next. In both, the set-up must come before the loop, since the loop takes its line pointers,
// offsets and gains from the record.
const korv::testing::GuestCode& guest_code_sub13_reverb_std();

namespace korv::game::sub13 {
namespace {

constexpr u32 Create = 0x8035C504, Handle = 0x8035C910, Free = 0x8035CCC4, Init = 0x8035CDC0, Shutdown = 0x8035CE2C,
              Callback = 0x8035CE78;
constexpr u32 kLens = 0x80404C40, kValue0_3 = 0x804DE3C8, kValue0_6 = 0x804DE3CC, kI2f = 0x804DE3D0;
// The record, the callback's set of three channel pointers, and the samples those pointers lead
// to. A channel's block is 160 words, so the three together take 480 words.
constexpr u32 kRecord = 0x80650000, kSet = 0x80660000, kSamples = 0x80661000;
// AXFXReverbStdRecord fields.
constexpr u32 kAllpass = 0, kComb = 120, kAllpassGain = 240, kCombGain = 244, kLowpass = 268, kMixLevel = 280,
              kDampCoef = 284, kPreDelaySamples = 288, kPreDelayBuffer = 292, kPreDelayCursor = 304, kBypass = 316;
// The caller's part of the record, beyond the 316 bytes the set-up clears. Wet comes before decay
// here, while ReverbSTDCreate takes decay before wet.
constexpr u32 kDiffusion = 320, kWetMix = 324, kDecayTime = 328, kDamping = 332, kPreDelaySec = 336;
// The first two are the comb delays and the last two the all-pass delays, in samples. All four
// differ, so a line built with the wrong entry shows up in its size and read offset.
constexpr u32 kLensValues[4] = {31, 37, 11, 7};

// Defaults that pass every check, so a test changes only the value it is about. The zero pre-delay
// leaves the pre-delay buffers unallocated.
struct Params {
  f32 diffusion = 0.5f, decay = 1.5f, wet = 0.8f, damping = 0.3f, predelay = 0.0f;
};

// Runs one function at a time, with the sample loop reduced to a recorder of its two arguments.
struct Std : Effect {
  Std() : Effect({"vessark/axfx/reverb_std"}) {
    stub(Handle, "HandleReverb", 2);
    for (u32 i = 0; i < 4; ++i) set_u32(kLens + 4 * i, kLensValues[i]);
    const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts, ctr = kThroughPointer;
    // Each entry gives a function and the targets of its call sites. The through-pointer target
    // stands for calls made by way of the allocation and release hooks, which have no fixed
    // address.
    plant({{Create, {ctr, os::memset, os::powf}},
           {Free, {ctr}},
           {Init, {disable, Create, restore}},
           {Shutdown, {disable, Free, restore}},
           {Callback, {Handle}}});
  }
  // The floats go in the order of the function's own parameters, not in record order. The result
  // is the answer in r3: 1 when built, 0 when refused.
  u32 create(const Params& p) {
    call_f(Create, {kRecord}, {p.diffusion, p.decay, p.wet, p.damping, p.predelay});
    return r(3);
  }
  void user(const Params& p) {
    set_f32(kRecord + kDiffusion, p.diffusion);
    set_f32(kRecord + kWetMix, p.wet);
    set_f32(kRecord + kDecayTime, p.decay);
    set_f32(kRecord + kDamping, p.damping);
    set_f32(kRecord + kPreDelaySec, p.predelay);
  }
};

// The stores other than the byte stores of the memset stand-in.
Lines word_stores(const Lines& stores) {
  Lines out;
  // Only the length of the text tells the two kinds apart, so this depends on how the fixture
  // prints a store.
  for (const std::string& s : stores)
    if (s.size() > 12) out.push_back(s);
  return out;
}

TEST(ReverbSTDCreate, RefusesAParameterOutOfRangeBeforeWritingAnything) {
  struct Case {
    const char* what;
    Params p;
    u32 result;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Starts from the defaults and changes one thing, so a refusal can only come from the value
  // named in the case.
  const auto with = [](auto change) {
    Params p;
    change(p);
    return p;
  };
  // The limits themselves are accepted because the checks are strict: 0.1f passes, while
  // 0.10000001f, the next single above it, is refused. A NaN passes because each check asks
  // whether a value is out of range, and a comparison with NaN is false.
  const Case cases[] = {
      {"pre-delay above 0.1", with([](Params& p) { p.predelay = 0.10000001f; }), 0},
      {"pre-delay below 0", with([](Params& p) { p.predelay = -1e-9f; }), 0},
      {"damping above 1", with([](Params& p) { p.damping = 1.0000001f; }), 0},
      {"damping below 0", with([](Params& p) { p.damping = -0.1f; }), 0},
      {"wet above 1", with([](Params& p) { p.wet = 1.5f; }), 0},
      {"wet below 0", with([](Params& p) { p.wet = -0.5f; }), 0},
      {"decay above 10", with([](Params& p) { p.decay = 10.01f; }), 0},
      {"decay below 0.01", with([](Params& p) { p.decay = 0.0099f; }), 0},
      {"diffusion below 0", with([](Params& p) { p.diffusion = -1e-30f; }), 0},
      {"diffusion above 1", with([](Params& p) { p.diffusion = 2.0f; }), 0},
      {"pre-delay exactly 0.1", with([](Params& p) { p.predelay = 0.1f; }), 1},
      {"decay exactly 0.01", with([](Params& p) { p.decay = 0.01f; }), 1},
      {"decay exactly 10", with([](Params& p) { p.decay = 10.0f; }), 1},
      {"everything 0 or 1", with([](Params& p) {
         // In member order: diffusion 0, decay 10, wet 1, damping 0, no pre-delay.
         p = {0.0f, 10.0f, 1.0f, 0.0f, 0.0f};
       }),
       1},
      {"the other ends", with([](Params& p) {
         // The opposite limits: diffusion 1, decay 0.01, wet 0, damping 1.
         p = {1.0f, 0.01f, 0.0f, 1.0f, 0.0f};
       }),
       1},
      {"a NaN fails no check", with([&](Params& p) { p.diffusion = nan; }), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Std s;
    EXPECT_EQ(s.create(c.p), c.result);
    if (c.result == 0) {
      // The refused call is made again because create() drops the list of stores. An empty trace
      // also shows that neither memset nor the allocation hook was reached.
      EXPECT_TRUE(s.call_f(Create, {kRecord}, {c.p.diffusion, c.p.decay, c.p.wet, c.p.damping, c.p.predelay}).empty());
      EXPECT_TRUE(s.trace().empty());
    }
  }
}

TEST(ReverbSTDCreate, BuildsEveryLineInAllocationOrder) {
  Std s;
  // Fills 340 bytes, the work area and the caller's part, with a marker. Any zero found later was
  // therefore written by the set-up, and any marker left was not touched.
  for (u32 i = 0; i < 85; ++i) s.set_u32(kRecord + 4 * i, 0xEEEEEEEE);
  const Lines stores = word_stores(s.call_f(Create, {kRecord}, {0.5, 1.5, 0.8, 0.3, 0.0}));
  EXPECT_EQ(s.r(3), 1u);
  // Channel by channel: comb 2c, comb 2c + 1, all-pass 2c, all-pass 2c + 1.
  u32 at = kArena;
  for (u32 c = 0; c < 3; ++c) {
    for (u32 k = 0; k < 4; ++k) {
      SCOPED_TRACE(fmt::format("channel {}, line {}", c, k));
      const u32 len = kLensValues[k];
      const u32 line = kRecord + (k < 2 ? kComb : kAllpass) + 20 * (2 * c + k % 2);
      EXPECT_EQ(s.word(line + 0), 0u);
      // The read offset trails the write offset by the delay in a ring two samples longer than it.
      // For 31 samples that is 0 - 124 + 132 = 8, and the two spare samples give 8 for every
      // length.
      EXPECT_EQ(s.word(line + 4), 8u);
      EXPECT_EQ(s.word(line + 8), (len + 2) * 4);
      EXPECT_EQ(s.word(line + 12), at);
      EXPECT_EQ(s.word(line + 16), 0u);
      at += ((len + 2) * 4 + 31) & ~31u;
    }
    EXPECT_EQ(s.word(kRecord + kLowpass + 4 * c), 0u);
    EXPECT_EQ(s.word(kRecord + kPreDelayBuffer + 4 * c), 0u);
    EXPECT_EQ(s.word(kRecord + kPreDelayCursor + 4 * c), 0u);
  }
  EXPECT_EQ(s.word(kRecord + kPreDelaySamples), 0u);
  EXPECT_EQ(s.f32_at(kRecord + kAllpassGain), 0.5f);
  EXPECT_EQ(s.f32_at(kRecord + kMixLevel), 0.8f);
  EXPECT_EQ(s.word(kRecord + kBypass), 0xEEEEEEEEu) << "bypass and the user part are not cleared";
  EXPECT_EQ(s.trace_of({"memset"}).front(), fmt::format("memset({:X}, 0, 13C)", kRecord));
  // The steps of the first line's set-up, then its delay.
  const u32 line = kRecord + kComb, len = kLensValues[0];
  // For the 31-sample comb the read offset is first set half a ring back, -64 wrapped to 68, then
  // both offsets are cleared, and the delay sets -124 wrapped to 8. The intermediate stores are
  // part of the expected sequence, so folding them together in the port fails here.
  EXPECT_EQ(Lines(stores.begin(), stores.begin() + 10),
            (Lines{w32(line + 8, (len + 2) * 4), w32(line + 12, kArena), w32(line + 16, 0),
                   w32(line + 4, u32(-4 * i32((len + 2) >> 1))), w32(line + 4, (len + 2) * 4 - 4 * ((len + 2) >> 1)),
                   w32(line + 0, 0), w32(line + 4, 0), w32(line + 4, u32(-4 * i32(len))), w32(line + 4, 8),
                   w32(kRecord + kCombGain, bits(f32(fake_powf(10.0, f64(f32(-3.0 * len / 48000.0))))))}));
}

// The gain is 10 to the power -3 * len / (32000 * decay). A signal passes the comb 32000 * decay /
// len times in the decay time, so it has then dropped to a thousandth.
TEST(ReverbSTDCreate, TakesEachCombGainFromPowfOfItsLength) {
  for (const f32 decay : {1.5f, 0.01f, 10.0f, 3.0f}) {
    SCOPED_TRACE(fmt::format("decay {}", decay));
    Std s;
    Params p;
    p.decay = decay;
    s.create(p);
    const std::vector<testing::StubCall> calls = s.fx.calls_to(os::powf);
    ASSERT_EQ(calls.size(), 6u);
    for (u32 i = 0; i < 6; ++i) {
      const f32 len = f32(kLensValues[i % 2]);
      // Two roundings to single, in the function's order: first the product 32000 * decay, then
      // the quotient. For 31 samples and a decay of 1.5 this is -93 / 48000. Working it out in
      // double and rounding once could differ in the last bit.
      const f64 g = f64(f32(f64(-3.0f * len) / f64(f32(32000.0 * f64(decay)))));
      EXPECT_EQ(calls[i].f[0], 10.0);
      EXPECT_EQ(calls[i].f[1], g) << "comb " << i;
      EXPECT_EQ(s.f32_at(kRecord + kCombGain + 4 * i), f32(fake_powf(10.0, g)));
    }
  }
}

TEST(ReverbSTDCreate, DerivesTheDampingCoefficientWithThreeRoundings) {
  struct Case {
    f32 damping;
    u32 coef;  // bits
  };
  // The values fit 1 - (0.05 + 0.8 * damping), with damping raised to at least 0.05: 0.5 gives 1 -
  // 0.45 = 0.55. They are compared as bits because the roundings matter: the result for 0.05 is
  // one step below the single nearest to 0.91.
  const Case cases[] = {{0.0f, bits(0.9099999666213989f)},
                        {0.05f, bits(0.9099999666213989f)},
                        {0.5f, bits(0.5499999523162842f)},
                        {1.0f, bits(0.1499999761581421f)},
                        {0.25f, bits(0.75f)},
                        {0.0499f, bits(0.9099999666213989f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("damping {}", c.damping));
    Std s;
    Params p;
    p.damping = c.damping;
    s.create(p);
    EXPECT_EQ(s.word(kRecord + kDampCoef), c.coef);
  }
}

TEST(ReverbSTDCreate, AllocatesThreePreDelayBuffersOfTheTruncatedLength) {
  struct Case {
    f32 seconds;
    u32 samples;
  };
  // The length is seconds * 32000 with the fraction dropped: 0.0001 gives 3.2 and so 3. The last
  // case gives 0.64 and so 0, yet it still allocates, because the pre-delay itself is not zero.
  const Case cases[] = {{0.1f, 3200}, {0.05f, 1600}, {0.0001f, 3}, {0.00002f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("pre-delay {}", c.seconds));
    Std s;
    Params p;
    p.predelay = c.seconds;
    s.create(p);
    EXPECT_EQ(s.word(kRecord + kPreDelaySamples), c.samples);
    const Lines allocs = s.trace_of({"Alloc"});
    // Twelve line buffers come first, four for each of three channels, so the pre-delay buffers
    // are entries 12 to 14.
    ASSERT_EQ(allocs.size(), 15u);
    for (u32 i = 12; i < 15; ++i) EXPECT_EQ(allocs[i], fmt::format("Alloc({:X})", 4 * c.samples));
    for (u32 ch = 0; ch < 3; ++ch) {
      const u32 buffer = s.word(kRecord + kPreDelayBuffer + 4 * ch);
      EXPECT_NE(buffer, 0u);
      EXPECT_EQ(s.word(kRecord + kPreDelayCursor + 4 * ch), buffer);
    }
    // The last clearing belongs to the third channel's buffer, whose pointer lies 8 bytes after
    // the first.
    const Lines memsets = s.trace_of({"memset"});
    EXPECT_EQ(memsets.back(),
              fmt::format("memset({:X}, 0, {:X})", s.word(kRecord + kPreDelayBuffer + 8), 4 * c.samples));
  }
}

TEST(ReverbSTDFree, ReleasesAllPassThenCombThenPreDelayBuffers) {
  for (const u32 samples : {0u, 12u}) {
    SCOPED_TRACE(fmt::format("{} pre-delay samples", samples));
    Std s;
    for (u32 i = 0; i < 6; ++i) {
      // Offset 12 of a line holds its buffer pointer. Numbered values make the release order
      // readable in the trace.
      s.set_u32(kRecord + kAllpass + 20 * i + 12, 0x80600000 + i);
      s.set_u32(kRecord + kComb + 20 * i + 12, 0x80610000 + i);
    }
    s.set_u32(kRecord + kComb + 12, 0);  // released whatever its value
    for (u32 c = 0; c < 3; ++c) s.set_u32(kRecord + kPreDelayBuffer + 4 * c, 0x80620000 + c);
    s.set_u32(kRecord + kPreDelaySamples, samples);
    // Nothing is stored, so the record keeps its old pointers after the release.
    EXPECT_TRUE(s.call(Free, {kRecord}).empty());
    Lines frees;
    for (u32 i = 0; i < 6; ++i) frees.push_back(fmt::format("Free({:X})", 0x80600000 + i));
    frees.push_back("Free(0)");
    for (u32 i = 1; i < 6; ++i) frees.push_back(fmt::format("Free({:X})", 0x80610000 + i));
    // The sample count alone decides whether these buffers are released. With a count of 0 the
    // pointers set above must not appear.
    if (samples)
      for (u32 c = 0; c < 3; ++c) frees.push_back(fmt::format("Free({:X})", 0x80620000 + c));
    EXPECT_EQ(s.trace(), frees);
  }
}

TEST(AXFXReverbStdInit, ClearsBypassThenBuildsFromTheUserPartMasked) {
  Std s;
  Params p;
  // Two different values, so that taking one record field for the other would show.
  p.diffusion = 0.25f;
  p.wet = 0.75f;
  s.user(p);
  s.set_u8(kRecord + kBypass, 1);
  const Lines stores = s.call(Init, {kRecord});
  EXPECT_EQ(s.r(3), 1u);
  EXPECT_EQ(stores.front(), w8(kRecord + kBypass, 0));
  EXPECT_EQ(s.f32_at(kRecord + kAllpassGain), 0.25f) << "f1 from +320";
  EXPECT_EQ(s.f32_at(kRecord + kMixLevel), 0.75f) << "f3 from +324";
  const Lines trace = s.trace();
  EXPECT_EQ(trace.front(), "OSDisableInterrupts()");
  EXPECT_EQ(trace.back(), "OSRestoreInterrupts(1)");
}

TEST(AXFXReverbStdInit, ARefusedParameterLeavesTheWorkAreaButNotBypass) {
  Std s;
  Params p;
  p.decay = 11.0f;
  s.user(p);
  s.set_u8(kRecord + kBypass, 1);
  // Bypass is cleared before the parameters are checked, so it is the one store of a refused init.
  // Interrupts are restored on this path too.
  EXPECT_EQ(s.call(Init, {kRecord}), (Lines{w8(kRecord + kBypass, 0)}));
  EXPECT_EQ(s.r(3), 0u);
  EXPECT_EQ(s.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
}

TEST(AXFXReverbStdShutdown, ReleasesMaskedAndAnswers1) {
  Std s;
  s.call(Shutdown, {kRecord});
  EXPECT_EQ(s.r(3), 1u);
  const Lines trace = s.trace();
  // The disable, twelve line releases and the restore. The sample count in this unbuilt record is
  // zero, so no pre-delay buffer is released.
  ASSERT_EQ(trace.size(), 14u);
  EXPECT_EQ(trace.front(), "OSDisableInterrupts()");
  EXPECT_EQ(trace.back(), "OSRestoreInterrupts(1)");
}

TEST(AXFXReverbStdCallback, RunsTheSampleLoopFromTheLeftPointerUnlessBypassed) {
  for (const u8 bypass : {u8(0), u8(1)}) {
    SCOPED_TRACE(fmt::format("bypass {}", bypass));
    Std s;
    s.set_u32(kSet, kSamples);
    // Markers that must not reach the loop: only the first pointer is passed, and the loop walks
    // on from it through all three channels.
    s.set_u32(kSet + 4, 0x11111111);
    s.set_u32(kSet + 8, 0x22222222);
    s.set_u8(kRecord + kBypass, bypass);
    EXPECT_TRUE(s.call(Callback, {kSet, kRecord}).empty());
    EXPECT_EQ(s.trace(), bypass ? Lines{} : Lines{fmt::format("HandleReverb({:X}, {:X})", kSamples, kRecord)});
  }
}

// ---- Lockstep ---------------------------------------------------------------

struct StdBench : EffectBench {
  StdBench() : EffectBench(guest_code_sub13_reverb_std(), "vessark/axfx/reverb_std") {
    for (u32 i = 0; i < 4; ++i) w32(kLens + 4 * i, kLensValues[i]);
    f32w(kValue0_3, 0.28f);
    // The loop scales both parts of the output by this. With the default mix of 0.8 the wet gain
    // is 0.44 and the dry gain 0.55 - 0.44 = 0.11.
    f32w(kValue0_6, 0.55f);
    rt::write64(cpu(), kI2f, 0x4330000080000003);  // not the usual subtrahend: every sample loses 3
    w32(kSet, kSamples);
    // The blocks lie back to back, 160 words of 4 bytes each, because the loop never reads these
    // two pointers.
    w32(kSet + 4, kSamples + 640);
    w32(kSet + 8, kSamples + 1280);
  }
  void user(const Params& p) {
    f32w(kRecord + kDiffusion, p.diffusion);
    f32w(kRecord + kWetMix, p.wet);
    f32w(kRecord + kDecayTime, p.decay);
    f32w(kRecord + kDamping, p.damping);
    f32w(kRecord + kPreDelaySec, p.predelay);
  }
};

TEST(ReverbStdLockstep, FramesThroughInitCallbackAndShutdown) {
  for (const u8 mode : kFpModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    FpModeScope scope(mode);
    // Zero takes the path without a pre-delay. 0.0004 gives 12.8, so 12 samples, short enough for
    // the cursor to wrap many times in one block.
    for (const f32 predelay : {0.0f, 0.0004f}) {
      SCOPED_TRACE(fmt::format("pre-delay {}", predelay));
      StdBench b;
      Params p;
      p.predelay = predelay;
      b.user(p);
      b.check("init", Init, {kRecord});
      // Odd frames enter through the callback and even ones go straight to the loop. The record is
      // not rebuilt between frames, so each depends on the offsets and line contents stored by the
      // one before.
      for (u32 n = 1; n < 12; ++n) {
        b.noise(kSamples, 480, n, n % 3 == 0 ? 0 : 8);
        b.check(fmt::format("frame {}", n), n % 2 ? Callback : Handle, {n % 2 ? kSet : kSamples, kRecord});
      }
      // Guest memory is big-endian, so this word puts 1 in the bypass byte at its lowest address.
      b.w32(kRecord + kBypass, 0x01000000);
      b.check("bypassed", Callback, {kSet, kRecord});
      b.check("shutdown", Shutdown, {kRecord});
      b.check("free", Free, {kRecord});
    }
  }
}

TEST(ReverbStdLockstep, ZerosIntoAFreshRecordGiveZeros) {
  for (const u8 mode : kFpModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    FpModeScope scope(mode);
    StdBench b;
    // The subtrahend that turns a zero sample into exactly 0. With the one from the constructor,
    // silence would enter the reverb as -3.
    rt::write64(b.cpu(), kI2f, 0x4330000080000000);
    Params p;
    p.predelay = 0.001f;
    b.user(p);
    b.check("init", Init, {kRecord});
    for (u32 n = 0; n < 3; ++n) {
      b.silence(kSamples, 480);
      b.check("silence", Callback, {kSet, kRecord});
      for (u32 i = 0; i < 480; ++i) ASSERT_EQ(b.r32(kSamples + 4 * i), 0u) << i;
    }
  }
}

TEST(ReverbStdLockstep, SaturatesAndConvertsNaNToTheSmallestInteger) {
  for (const u8 mode : kFpModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    FpModeScope scope(mode);
    StdBench b;
    Params p;
    // Full wet: with the factor of 3 set below, the wet gain is 3 and the dry gain 3 - 3 = 0.
    p.wet = 1.0f;
    p.predelay = 0.0001f;
    b.user(p);
    b.check("init", Init, {kRecord});
    b.f32w(kValue0_6, 3.0f);  // gains above 1 drive the output past 2^31
    b.noise(kSamples, 480, 5, 0);
    b.check("loud", Handle, {kSamples, kRecord});
    // The second channel's low-pass state. It feeds back into itself, so every later sample of
    // that channel is NaN as well.
    b.f32w(kRecord + kLowpass + 4, std::numeric_limits<f32>::quiet_NaN());
    // Comb 4 is the first comb of the third channel, and offset 16 is its last output, which the
    // next input is mixed with.
    b.f32w(kRecord + kComb + 20 * 4 + 16, -std::numeric_limits<f32>::infinity());
    b.noise(kSamples, 480, 6, 4);
    b.check("NaN on the right, infinity on the surround", Handle, {kSamples, kRecord});
    EXPECT_EQ(b.r32(kSamples + 640 + 4 * 100), 0x80000000u) << "NaN stores 0x80000000";
    // Parameters as singles, as the init loads them (a registered port rounds
    // its single arguments first).
    b.check("set-up of other parameters", Create, {kRecord}, {1.0, f64(0.01f), 0.0, 1.0, f64(0.1f)});
    b.check("refused", Create, {kRecord}, {0.5, 10.5, 0.5, 0.5, 0.0});
  }
}

}  // namespace
}  // namespace korv::game::sub13
