// The high-quality reverb: the parameter checks, lines (the per-channel third
// all-pass), gains, damping, crosstalk and pre-delay of its set-up, the
// release, init, shutdown and the callback's crosstalk and channel order, the
// sample loop's conversion and saturation and its one-sample pre-delay, and
// the crosstalk's rounding, on the port fixture; and the whole unit in
// lockstep with guest code over whole frames, in both floating-point modes.
#include <gtest/gtest.h>

#include <limits>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_effect.h"

const korv::testing::GuestCode& guest_code_sub13_reverb_hi();

namespace korv::game::sub13 {
namespace {

// Guest addresses, used both to call a function and to stub it out when a caller is tested alone.
constexpr u32 Create = 0x8035B6C0, CrossTalk = 0x8035BBAC, Handle = 0x8035BD3C, Free = 0x8035C248, Init = 0x8035C344,
              Shutdown = 0x8035C3B4, Callback = 0x8035C400;
// These constants live in guest memory, so the fixtures must write them before a function that
// reads them is called.
constexpr u32 kLens = 0x80404C20, kI2f = 0x804DE388, kValue0_6 = 0x804DE390, kValue0_3 = 0x804DE394;
// kSet holds three frame pointers, left, right and surround. A frame is 160 words, 0x280 bytes, so
// frames placed 0x1000 apart do not overlap.
constexpr u32 kRecord = 0x80650000, kSet = 0x80660000, kSamples = 0x80661000;
// AXFXReverbHiRecord fields.
constexpr u32 kAllpass = 0, kComb = 180, kAllpassGain = 360, kCombGain = 364, kLowpass = 400, kMixLevel = 412,
              kDampCoef = 416, kPreDelaySamples = 420, kCrosstalkLevel = 424, kPreDelayBuffer = 428,
              kPreDelayCursor = 440, kBypass = 452;
// The user part lies behind the bypass byte, out of reach of the 452-byte clear in the set-up. Wet
// comes before decay here, unlike in the argument list.
constexpr u32 kDiffusion = 456, kWetMix = 460, kDecayTime = 464, kDamping = 468, kPreDelaySec = 472, kCrosstalk = 476;
// Three comb lengths, two all-pass lengths shared by the channels, then one for each channel's
// third all-pass. They are short enough for lines to wrap within a frame: the longest has 31 + 2
// slots, so 160 samples pass its end four times.
constexpr u32 kLensValues[8] = {23, 29, 31, 13, 7, 5, 9, 11};

// Members stand in the argument order of ReverbHICreate, which the brace-initialized cases depend
// on. The defaults pass every range check, and a pre-delay of 0 means no pre-delay buffers.
struct Params {
  f32 diffusion = 0.5f, decay = 1.5f, wet = 0.8f, damping = 0.3f, predelay = 0.0f, crosstalk = 0.3f;
};

// The port fixture with the length table filled in and the callees of each function planted. The
// allocation hooks are reached through a pointer, so Create and Free name kThroughPointer for
// them; Callback names Handle three times, once per channel.
struct Hi : Effect {
  Hi() : Effect({"vessark/axfx/reverb_hi"}) {
    for (u32 i = 0; i < 8; ++i) set_u32(kLens + 4 * i, kLensValues[i]);
    const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts, ctr = kThroughPointer;
    plant({{Create, {ctr, os::memset, os::powf}},
           {Free, {ctr}},
           {Init, {disable, Create, restore}},
           {Shutdown, {disable, Free, restore}},
           {Callback, {CrossTalk, Handle, Handle, Handle}}});
  }
  // Passes the parameters in registers, so the record's user part is not needed; answers 1 for a
  // set-up done and 0 for one refused.
  u32 create(const Params& p) {
    call_f(Create, {kRecord}, {p.diffusion, p.decay, p.wet, p.damping, p.predelay, p.crosstalk});
    return r(3);
  }
  // Puts the parameters where AXFXReverbHiInit loads them from.
  void user(const Params& p) {
    set_f32(kRecord + kDiffusion, p.diffusion);
    set_f32(kRecord + kWetMix, p.wet);
    set_f32(kRecord + kDecayTime, p.decay);
    set_f32(kRecord + kDamping, p.damping);
    set_f32(kRecord + kPreDelaySec, p.predelay);
    set_f32(kRecord + kCrosstalk, p.crosstalk);
  }
};

// Changes the defaults in one place, so that a refusal can only come from the parameter named. It
// takes a plain function pointer, so the lambdas cannot capture.
Params with(void (*change)(Params&)) {
  Params p;
  change(p);
  return p;
}

TEST(ReverbHICreate, RefusesAParameterOutOfRangeBeforeWritingAnything) {
  struct Case {
    const char* what;
    Params p;
    u32 result;
  };
  // 0.10000001f and 1.0000001f are the next singles above 0.1f and 1.0f; with the cases exactly at
  // the limits they pin those bounds from both sides. "All at 0" keeps decay at 0.01, its lowest
  // accepted value. The NaN is accepted because each comparison with it is false.
  const Case cases[] = {
      {"pre-delay above 0.1", with([](Params& p) { p.predelay = 0.10000001f; }), 0},
      {"pre-delay below 0", with([](Params& p) { p.predelay = -1e-9f; }), 0},
      {"damping above 1", with([](Params& p) { p.damping = 1.0000001f; }), 0},
      {"damping below 0", with([](Params& p) { p.damping = -0.1f; }), 0},
      {"crosstalk above 1", with([](Params& p) { p.crosstalk = 1.5f; }), 0},
      {"wet above 1", with([](Params& p) { p.wet = 1.5f; }), 0},
      {"wet below 0", with([](Params& p) { p.wet = -0.5f; }), 0},
      {"decay above 10", with([](Params& p) { p.decay = 10.01f; }), 0},
      {"diffusion below 0", with([](Params& p) { p.diffusion = -1e-30f; }), 0},
      {"diffusion above 1", with([](Params& p) { p.diffusion = 2.0f; }), 0},
      {"decay below 0.01", with([](Params& p) { p.decay = 0.0099f; }), 0},
      {"crosstalk below 0", with([](Params& p) { p.crosstalk = -0.25f; }), 0},
      {"decay exactly 0.01", with([](Params& p) { p.decay = 0.01f; }), 1},
      {"decay exactly 10", with([](Params& p) { p.decay = 10.0f; }), 1},
      {"all at 0", with([](Params& p) { p = {0.0f, 0.01f, 0.0f, 0.0f, 0.0f, 0.0f}; }), 1},
      {"all at 1", with([](Params& p) { p = {1.0f, 10.0f, 1.0f, 1.0f, 0.1f, 1.0f}; }), 1},
      {"a NaN fails no check", with([](Params& p) { p.crosstalk = std::numeric_limits<f32>::quiet_NaN(); }), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hi h;
    const Lines stores =
        h.call_f(Create, {kRecord}, {c.p.diffusion, c.p.decay, c.p.wet, c.p.damping, c.p.predelay, c.p.crosstalk});
    EXPECT_EQ(h.r(3), c.result);
    // A refusal must come before the record's clear and the first allocation, so neither a store
    // nor a call may show.
    if (c.result == 0) {
      EXPECT_TRUE(stores.empty());
      EXPECT_TRUE(h.trace().empty());
    }
  }
}

TEST(ReverbHICreate, BuildsTheLinesOfEachChannelInAllocationOrder) {
  Hi h;
  // 120 words cover the record up to and including the crosstalk parameter at 476. With this
  // filling, a zero found later was written by the set-up, and a word still 0xEEEEEEEE was left
  // alone.
  for (u32 i = 0; i < 120; ++i) h.set_u32(kRecord + 4 * i, 0xEEEEEEEE);
  EXPECT_EQ(h.create(Params{}), 1u);
  u32 at = kArena;
  for (u32 c = 0; c < 3; ++c) {
    // comb 3c, 3c + 1, 3c + 2, then all-pass 3c, 3c + 1 and the channel's own 3c + 2.
    const u32 lens[6] = {kLensValues[0], kLensValues[1], kLensValues[2],
                         kLensValues[3], kLensValues[4], kLensValues[5 + c]};
    for (u32 k = 0; k < 6; ++k) {
      SCOPED_TRACE(fmt::format("channel {}, line {}", c, k));
      const u32 line = kRecord + (k < 3 ? kComb : kAllpass) + 20 * (3 * c + k % 3);
      EXPECT_EQ(h.word(line + 0), 0u);
      // The read position is 8 for every length: it starts len samples behind 0 in a line of len +
      // 2, and -4 * len + 4 * (len + 2) = 8.
      EXPECT_EQ(h.word(line + 4), 8u);
      EXPECT_EQ(h.word(line + 8), (lens[k] + 2) * 4);
      EXPECT_EQ(h.word(line + 12), at);
      EXPECT_EQ(h.word(line + 16), 0u);
      // Follows the allocator's rounding: length 23 takes 25 * 4 = 100 bytes and moves the address
      // by 128. A line built out of turn would therefore show a wrong buffer address.
      at += ((lens[k] + 2) * 4 + 31) & ~31u;
    }
    EXPECT_EQ(h.word(kRecord + kLowpass + 4 * c), 0u);
  }
  EXPECT_EQ(h.f32_at(kRecord + kAllpassGain), 0.5f);
  EXPECT_EQ(h.f32_at(kRecord + kMixLevel), 0.8f);
  EXPECT_EQ(h.f32_at(kRecord + kCrosstalkLevel), 0.3f);
  EXPECT_EQ(h.word(kRecord + kBypass), 0xEEEEEEEEu) << "bypass and the user part are kept";
  // 0x1C4 is 452, the offset of the bypass byte. Being the first memset, it cannot wipe line
  // fields already built.
  EXPECT_EQ(h.trace_of({"memset"}).front(), fmt::format("memset({:X}, 0, 1C4)", kRecord));
  const std::vector<testing::StubCall> pow = h.fx.calls_to(os::powf);
  ASSERT_EQ(pow.size(), 9u);
  for (u32 i = 0; i < 9; ++i) {
    // The divisor is 32000 * 1.5. The quotient is rounded to a single before it is widened, as the
    // set-up passes singles to powf: comb 0 gets -69 / 48000 = -0.0014375, rounded. The lengths
    // repeat for each channel, hence i % 3.
    const f64 g = f64(f32(f64(-3.0f * f32(kLensValues[i % 3])) / 48000.0));
    EXPECT_EQ(pow[i].f[0], 10.0);
    EXPECT_EQ(pow[i].f[1], g) << "comb " << i;
    EXPECT_EQ(h.f32_at(kRecord + kCombGain + 4 * i), f32(fake_powf(10.0, g)));
  }
}

TEST(ReverbHICreate, DerivesTheDampingCoefficientAndThePreDelay) {
  struct Case {
    f32 damping;
    u32 coef;
  };
  // The coefficient is 1 - (0.05 + 0.8 * damping), with damping first raised to at least 0.05. So
  // 0 and 0.05 both give 0.91, and 0.25 gives 1 - 0.25 = 0.75. The bits are compared, so the
  // rounding of each step counts.
  for (const Case& c :
       {Case{0.0f, bits(0.9099999666213989f)}, Case{0.05f, bits(0.9099999666213989f)}, Case{0.25f, bits(0.75f)},
        Case{0.5f, bits(0.5499999523162842f)}, Case{1.0f, bits(0.1499999761581421f)}}) {
    SCOPED_TRACE(fmt::format("damping {}", c.damping));
    Hi h;
    Params p;
    p.damping = c.damping;
    h.create(p);
    EXPECT_EQ(h.word(kRecord + kDampCoef), c.coef);
  }
  struct Delay {
    f32 seconds;
    u32 samples;
  };
  // Seconds times 32000, truncated: 0.0001 gives 3.2 and so 3 samples, 0.00002 gives 0.64 and so
  // 0.
  for (const Delay& d : {Delay{0.1f, 3200}, Delay{0.05f, 1600}, Delay{0.0001f, 3}, Delay{0.00002f, 0}}) {
    SCOPED_TRACE(fmt::format("pre-delay {}", d.seconds));
    Hi h;
    Params p;
    p.predelay = d.seconds;
    h.create(p);
    EXPECT_EQ(h.word(kRecord + kPreDelaySamples), d.samples);
    const Lines allocs = h.trace_of({"Alloc"});
    // 18 line buffers and three pre-delay buffers. The branch depends on the seconds, not on the
    // sample count, so 0.00002 s still allocates, with a size of 0.
    ASSERT_EQ(allocs.size(), 21u) << "three blocks even for 0 samples";
    EXPECT_EQ(allocs.back(), fmt::format("Alloc({:X})", 4 * d.samples));
    for (u32 c = 0; c < 3; ++c)
      EXPECT_EQ(h.word(kRecord + kPreDelayCursor + 4 * c), h.word(kRecord + kPreDelayBuffer + 4 * c));
  }
  Hi h;
  // Stale pointers from an earlier use must not outlive a set-up without pre-delay.
  for (u32 c = 0; c < 3; ++c) h.set_u32(kRecord + kPreDelayBuffer + 4 * c, 0x12345678);
  h.create(Params{});
  for (u32 c = 0; c < 3; ++c) {
    EXPECT_EQ(h.word(kRecord + kPreDelayBuffer + 4 * c), 0u);
    EXPECT_EQ(h.word(kRecord + kPreDelayCursor + 4 * c), 0u);
  }
}

TEST(ReverbHIFree, ReleasesEveryLineThenThePreDelayBuffers) {
  // The buffer words are set in both rounds, so with 0 samples the test shows that the count, not
  // the pointer, decides whether they are released.
  for (const u32 samples : {0u, 3u}) {
    SCOPED_TRACE(fmt::format("{} pre-delay samples", samples));
    Hi h;
    Lines frees;
    for (u32 i = 0; i < 9; ++i) {
      // Each block gets an address of its own, so the trace shows the order of release as well as
      // the number.
      h.set_u32(kRecord + kAllpass + 20 * i + 12, 0x80600000 + i);
      frees.push_back(fmt::format("Free({:X})", 0x80600000 + i));
    }
    for (u32 i = 0; i < 9; ++i) {
      h.set_u32(kRecord + kComb + 20 * i + 12, 0x80610000 + i);
      frees.push_back(fmt::format("Free({:X})", 0x80610000 + i));
    }
    for (u32 c = 0; c < 3; ++c) {
      h.set_u32(kRecord + kPreDelayBuffer + 4 * c, 0x80620000 + c);
      if (samples) frees.push_back(fmt::format("Free({:X})", 0x80620000 + c));
    }
    h.set_u32(kRecord + kPreDelaySamples, samples);
    // The release leaves the record's words alone; only the hook calls are visible.
    EXPECT_TRUE(h.call(Free, {kRecord}).empty());
    EXPECT_EQ(h.trace(), frees);
  }
}

TEST(AXFXReverbHiInit, LoadsTheUserPartInItsRegisterOrder) {
  Hi h;
  // The values all differ and are exact in binary, so two parameters loaded in the wrong order
  // show up and the comparison needs no tolerance.
  Params p{0.125f, 2.5f, 0.625f, 0.75f, 0.0f, 0.375f};
  h.user(p);
  h.set_u8(kRecord + kBypass, 7);
  // 0x55 is neither of the set-up's own answers, so it reaches r3 only if the init hands the
  // result on unchanged.
  h.stub(Create, "ReverbHICreate", 1, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
  const Lines stores = h.call(Init, {kRecord});
  // With the set-up stubbed, the clearing of the bypass byte is the only store left.
  EXPECT_EQ(stores, (Lines{w8(kRecord + kBypass, 0)}));
  EXPECT_EQ(h.r(3), 0x55u) << "the set-up's result";
  EXPECT_EQ(h.float_args(Create, 6), (std::vector<std::vector<f32>>{{0.125f, 2.5f, 0.625f, 0.75f, 0.0f, 0.375f}}));
  EXPECT_EQ(h.trace(), (Lines{"OSDisableInterrupts()", "ReverbHICreate(80650000)", "OSRestoreInterrupts(1)"}));
}

TEST(AXFXReverbHiShutdown, ReleasesMaskedAndAnswers1) {
  Hi h;
  h.stub(Free, "ReverbHIFree", 1);
  h.call(Shutdown, {kRecord});
  EXPECT_EQ(h.r(3), 1u);
  EXPECT_EQ(h.trace(), (Lines{"OSDisableInterrupts()", "ReverbHIFree(80650000)", "OSRestoreInterrupts(1)"}));
}

TEST(AXFXReverbHiCallback, CrossTalksThenReverberatesEachChannelUnlessBypassed) {
  struct Case {
    const char* what;
    u8 bypass;
    f32 crosstalk;
    bool crosstalks;
    f32 a, b;
  };
  // The weights are a = level / 2 and b = 1 - level / 2, so 0.5 gives 0.25 and 0.75. The test is
  // level != 0: -0 equals 0 and skips the crosstalk, while a NaN is unequal to 0 and runs it.
  const Case cases[] = {
      {"crosstalk 1", 0, 1.0f, true, 0.5f, 0.5f},
      {"crosstalk 0.5", 0, 0.5f, true, 0.25f, 0.75f},
      {"crosstalk 0", 0, 0.0f, false, 0, 0},
      {"crosstalk -0", 0, -0.0f, false, 0, 0},
      {"crosstalk NaN", 0, std::numeric_limits<f32>::quiet_NaN(), true, 0, 0},
      {"bypassed", 1, 1.0f, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hi h;
    h.stub(CrossTalk, "DoCrossTalk", 2);
    h.stub(Handle, "HandleReverb", 3);
    h.set_u32(kSet, 0x80661000);
    h.set_u32(kSet + 4, 0x80672000);  // the channels need not be consecutive
    h.set_u32(kSet + 8, 0x80683000);
    h.set_u8(kRecord + kBypass, c.bypass);
    h.set_f32(kRecord + kCrosstalkLevel, c.crosstalk);
    EXPECT_TRUE(h.call(Callback, {kSet, kRecord}).empty());
    Lines trace;
    if (c.crosstalks) trace.push_back("DoCrossTalk(80661000, 80672000)");
    if (!c.bypass) {
      for (const char* t : {"HandleReverb(80661000, 80650000, 0)", "HandleReverb(80672000, 80650000, 1)",
                            "HandleReverb(80683000, 80650000, 2)"})
        trace.push_back(t);
    }
    EXPECT_EQ(h.trace(), trace);
    // A NaN level makes both weights NaN, which compare unequal even to themselves, so that case
    // checks only the calls.
    if (c.crosstalks && !std::isnan(c.crosstalk)) {
      EXPECT_EQ(h.float_args(CrossTalk, 2), (std::vector<std::vector<f32>>{{c.a, c.b}}));
    }
  }
}

TEST(DoCrossTalk, MixesTheTwoBlocksAndRoundsTiesToEven) {
  struct Case {
    const char* what;
    f32 a, b, v;
    i32 left, right;
    i32 new_left, new_right;
  };
  // Left becomes b * left + a * right; right becomes value0_6 * (a * left + b * right). For 100
  // and 40 with 0.25, 0.75 and 2 that is 75 + 10 = 85 and 2 * (25 + 30) = 110. The first three
  // cases end on a half, which goes to the even neighbour: 2.5 to 2, 3.5 to 4.
  const Case cases[] = {
      {"2.5 to 2", 0.5f, 0.5f, 1.0f, 2, 3, 2, 2},
      {"3.5 to 4", 0.5f, 0.5f, 1.0f, 3, 4, 4, 4},
      {"-2.5 to -2", 0.5f, 0.5f, 1.0f, -2, -3, -2, -2},
      {"no crosstalk keeps the left samples", 0.0f, 1.0f, 1.0f, 16777216, -7, 16777216, -7},
      {"the right side scaled by value0_6", 0.25f, 0.75f, 2.0f, 100, 40, 85, 110},
      {"saturation", 1.0f, 1.0f, 4.0f, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
      {"saturation below", 1.0f, 1.0f, 4.0f, -0x7FFFFFFF - 1, -1, -0x7FFFFFFF - 1, -0x7FFFFFFF - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hi h;
    // The two words form the double 2^52 + 2^31, which cancels the bias of the conversion double,
    // so each sample converts to its own value.
    h.set_u32(kI2f, 0x43300000);
    h.set_u32(kI2f + 4, 0x80000000);
    h.set_f32(kValue0_6, c.v);
    const u32 left = 0x80661000, right = 0x80662000;
    for (u32 i = 0; i < 160; ++i) {
      h.set_u32(left + 4 * i, u32(c.left));
      h.set_u32(right + 4 * i, u32(c.right));
    }
    h.call_f(CrossTalk, {left, right}, {c.a, c.b});
    // Each block holds one value throughout, so every index has the same expected result; 0 and
    // 159 are the ends of the frame.
    for (const u32 i : {0u, 1u, 78u, 159u}) {
      EXPECT_EQ(i32(h.word(left + 4 * i)), c.new_left) << i;
      EXPECT_EQ(i32(h.word(right + 4 * i)), c.new_right) << i;
    }
    EXPECT_TRUE(h.trace().empty());
  }
}

// A record with every line one sample long and all gains 0, so that the
// output is dry * X: the conversions alone.
struct Dry : Hi {
  // HandleReverb computes wet as mix * value0_6 and dry as value0_6 - wet. With a mix of 0,
  // value0_6 itself is the dry factor.
  explicit Dry(f32 dry) {
    set_u32(kI2f, 0x43300000);
    set_u32(kI2f + 4, 0x80000000);
    set_f32(kValue0_6, dry);
    set_f32(kValue0_3, 1.0f);
    // 18 lines in a row, since the combs start right where the nine all-passes end. The length is
    // in bytes: 12 makes the positions wrap after three words, and the buffers lie 16 bytes apart.
    for (u32 i = 0; i < 18; ++i) {
      set_u32(kRecord + 20 * i + 8, 12);
      set_u32(kRecord + 20 * i + 12, 0x80690000 + 16 * i);
    }
  }
};

TEST(HandleReverb, TruncatesTowardZeroAndSaturates) {
  struct Case {
    f32 dry;
    u32 sample, out;
  };
  // -0.7 becomes 0 and 1.9 becomes 1, both toward zero. 0x01000001 does not fit a single's 24 bits
  // and is a tie, rounded to the even 0x01000000 on conversion. Four times full scale sticks at
  // the limit of its sign, and a NaN turns into 0x80000000.
  const Case cases[] = {{0.7f, u32(-1), 0},
                        {1.9f, 1, 1},
                        {4.0f, 0x7FFFFFFF, 0x7FFFFFFF},
                        {4.0f, 0x80000000, 0x80000000},
                        {1.0f, 0x01000001, 0x01000000},
                        {std::numeric_limits<f32>::quiet_NaN(), 5, 0x80000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} x {:#x}", c.dry, c.sample));
    Dry d(c.dry);
    for (u32 i = 0; i < 160; ++i) d.set_u32(kSamples + 4 * i, c.sample);
    d.call(Handle, {kSamples, kRecord, 1});
    EXPECT_EQ(d.word(kSamples), c.out);
    EXPECT_EQ(d.word(kSamples + 4 * 159), c.out);
    EXPECT_TRUE(d.trace().empty()) << "the sample loop calls nothing";
  }
}

TEST(HandleReverb, APreDelayOf111OrMoreActsAsOneSample) {
  Dry d(1.0f);
  // No wet part and a dry factor of 1, so the lines add nothing to the output.
  d.set_f32(kRecord + kMixLevel, 0.0f);
  const u32 pb = 0x806A0000;
  d.set_u32(kRecord + kPreDelaySamples, 111);
  d.set_u32(kRecord + kPreDelayBuffer + 8, pb);
  d.set_u32(kRecord + kPreDelayCursor + 8, pb);
  d.set_f32(pb, 77.0f);
  // Ascending samples tell which one a slot holds: the last is 1000 + 159 = 1159.
  for (u32 i = 0; i < 160; ++i) d.set_u32(kSamples + 4 * i, 1000 + i);
  d.call(Handle, {kSamples, kRecord, 2});
  EXPECT_EQ(d.f32_at(pb), 1159.0f) << "the first slot holds the last sample";
  EXPECT_EQ(d.word(pb + 440), pb + 4) << "slot 110 holds the advanced cursor";
  EXPECT_EQ(d.word(kRecord + kPreDelayCursor + 8), pb) << "the cursor field is never written";
  EXPECT_EQ(d.word(pb + 8), 0u) << "the other slots keep their zeros";
}

// ---- Lockstep ---------------------------------------------------------------

struct HiBench : EffectBench {
  // The unit beside its guest code, with the constants and the frame set both runs read. The
  // record is left for a test to set up, through user and the init or by calling Create.
  HiBench() : EffectBench(guest_code_sub13_reverb_hi(), "vessark/axfx/reverb_hi") {
    for (u32 i = 0; i < 8; ++i) w32(kLens + 4 * i, kLensValues[i]);
    f32w(kValue0_3, 0.28f);
    f32w(kValue0_6, 0.55f);
    // A conversion that assumed the usual constant instead of loading this one would come out 3
    // too high.
    rt::write64(cpu(), kI2f, 0x4330000080000003);  // not the usual subtrahend: every sample loses 3
    w32(kSet, kSamples);
    w32(kSet + 4, kSamples + 0x1000);
    w32(kSet + 8, kSamples + 0x2000);
  }
  void user(const Params& p) {
    f32w(kRecord + kDiffusion, p.diffusion);
    f32w(kRecord + kWetMix, p.wet);
    f32w(kRecord + kDecayTime, p.decay);
    f32w(kRecord + kDamping, p.damping);
    f32w(kRecord + kPreDelaySec, p.predelay);
    f32w(kRecord + kCrosstalk, p.crosstalk);
  }
  // Seeds 3n, 3n + 1 and 3n + 2 give every channel of every frame its own noise, so mixed-up
  // channels cannot agree by chance. A shift of 0 keeps full scale.
  void frame(u32 n, u32 shift) {
    for (u32 c = 0; c < 3; ++c) noise(kSamples + 0x1000 * c, 160, 3 * n + c, shift);
  }
};

TEST(ReverbHiLockstep, FramesThroughInitCallbackAndShutdown) {
  for (const u8 mode : kFpModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    FpModeScope scope(mode);
    for (const f32 predelay : {0.0f, 0.004f}) {
      SCOPED_TRACE(fmt::format("pre-delay {}", predelay));
      // One bench lasts from init to release, so the lines, the low-pass state and the frames
      // carry over from check to check.
      HiBench b;
      Params p;
      p.predelay = predelay;  // 0.004 s: 128 samples, inside the buffer
      b.user(p);
      b.check("init", Init, {kRecord});
      for (u32 n = 0; n < 10; ++n) {
        b.frame(n, n % 3 == 0 ? 0 : 8);
        // Odd frames go through the callback; even ones check the crosstalk and each channel on
        // their own, so a mismatch there points to one function.
        if (n % 2) {
          b.check(fmt::format("frame {}", n), Callback, {kSet, kRecord});
        } else {
          b.check(fmt::format("crosstalk {}", n), CrossTalk, {kSamples, kSamples + 0x1000}, {0.15, 0.85});
          for (u32 c = 0; c < 3; ++c)
            b.check(fmt::format("frame {}, channel {}", n, c), Handle, {kSamples + 0x1000 * c, kRecord, c});
        }
      }
      // The flag is a single byte and guest words are big-endian, so the top byte of this word is
      // the one the callback tests.
      b.w32(kRecord + kBypass, 0x01000000);
      b.check("bypassed", Callback, {kSet, kRecord});
      b.check("shutdown", Shutdown, {kRecord});
      // A second release of the same record works here because the first leaves its pointers in
      // place and the bench's free does nothing.
      b.check("free", Free, {kRecord});
    }
  }
}

TEST(ReverbHiLockstep, CrossTalkOfExtremesAndOtherSetUps) {
  for (const u8 mode : kFpModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    FpModeScope scope(mode);
    HiBench b;
    // A factor of 3 on full-scale noise drives many right samples past the integer range, into
    // saturation.
    b.f32w(kValue0_6, 3.0f);
    for (const auto& [a, bb] : {std::pair{0.5, 0.5}, {0.0, 1.0}, {0.125, 0.875}, {1.0, 0.0}}) {
      // a * 8 gives the frame numbers 4, 0, 1 and 8, so each pair of weights meets different
      // noise.
      b.frame(u32(a * 8), 0);
      b.check(fmt::format("crosstalk {} {}", a, bb), CrossTalk, {kSamples, kSamples + 0x1000}, {a, bb});
    }
    // Parameters as singles, as the init loads them (a registered port rounds
    // its single arguments first).
    b.check("set-up at the limits", Create, {kRecord}, {1.0, f64(0.01f), 0.0, 1.0, f64(0.1f), 1.0});
    // Damping 0 takes the raise to 0.05, and a pre-delay of 0.0001 s gives 3 samples. The record
    // is set up again without a release, as the bump allocator takes nothing back.
    b.check("set-up with other values", Create, {kRecord}, {f64(0.3f), 7.25, f64(0.45f), 0.0, f64(0.0001f), 0.0});
    // Crosstalk below 0 is the last of the twelve checks, so the other eleven run too. The record
    // keeps the previous set-up for the check below.
    b.check("refused", Create, {kRecord}, {0.5, 1.0, 0.5, 0.5, 0.0, -0.5});
    b.frame(20, 0);
    // This is channel 1's low-pass state. It feeds back into itself, so the NaN stays for the
    // whole frame, enters the third all-pass's buffer and turns each output into 0x80000000.
    b.f32w(kRecord + kLowpass + 4, std::numeric_limits<f32>::quiet_NaN());
    b.check("NaN low-pass state", Handle, {kSamples + 0x1000, kRecord, 1});
  }
}

}  // namespace
}  // namespace korv::game::sub13
