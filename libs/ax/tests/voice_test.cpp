// Command 3 end to end: voice blocks in guest RAM, samples in ARAM, the
// result in the mixing buffers and in the blocks written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "ax_fixture.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace {

using namespace ax_test;

// A second block goes 0x200 above kVoice in the list tests, and a block takes at most 244 bytes,
// so the update list 0x1000 above the first block stays clear of both.
constexpr u32 kVoice = 0x80100000;
constexpr u32 kUpdates = 0x80101000;
constexpr u32 kSamples = 0x1000;  // ARAM sample address of the 16-bit PCM data

// Double words of a voice block are stored high half first: 0x80101000 puts 0x8010 at index and
// 0x1000 at index + 1. pair_of reads them back in the same order.
void set_pair(VoiceWords& w, u32 index, u32 value) {
  w[index] = u16(value >> 16);
  w[index + 1] = u16(value);
}

u32 pair_of(const VoiceWords& w, u32 index) { return (u32(w[index]) << 16) | w[index + 1]; }

// GoogleTest builds a new fixture for each TEST_F, but not for each row of a case table inside
// one. Mixing adds to the buffers, so a loop over cases has to clear them before each run. The
// table starts as the real coefficients; tests that need to see a single filter tap replace it.
struct VoiceTest : ::testing::Test {
  AxFixture f;
  CoefficientTable table = build_coefficient_table();
  MixBuffers buffers{};

  // 16-bit PCM taken as it is, no resampling, an envelope that negates
  // (the only exact one), main left at unit volume: buffer 0 gets -sample.
  static VoiceWords plain_voice() {
    // Words not set here stay zero, and tests lean on that: no next block, no updates in any
    // sub-frame, low-pass filter off, and zero steps for the envelope and the volumes.
    VoiceWords w{};
    w[voice::kResampler] = 2;
    w[voice::kMixerControl] = 0x0001;
    w[voice::kRunning] = 1;
    w[9] = 0x8000;
    set_pair(w, voice::kUpdateList, kUpdates);
    // The envelope volume is signed with 15 fraction bits, so 0x8000 is -32768 and gives sample *
    // -32768 >> 15 = -sample with no rounding. The largest positive value, 0x7FFF, would turn
    // 10000 into 9999. Expected values in buffer 0 are therefore negated inputs, and -32768 comes
    // out as 32767 after clamping.
    w[voice::kEnvelopeVolume] = 0x8000;
    w[voice::kFormat] = 0x0A;
    // Far above kSamples, so the voice does not reach its end during a run; tests of looping and
    // ending set a nearer one.
    set_pair(w, voice::kEndAddress, 0x100000);
    set_pair(w, voice::kCurrentAddress, kSamples);
    w[voice::kGain] = 0x0800;
    return w;
  }

  void samples(const std::vector<i16>& s) { f.put_aram16(kSamples, s); }

  // A run makes 160 outputs and takes one input for each at unit ratio, so 800 samples last well
  // past its end.
  void constant_samples(i16 value, u32 count = 800) { samples(std::vector<i16>(count, value)); }

  // Writes the block, processes the list from kVoice and returns the block as the processing left
  // it in guest RAM. Other blocks of the list and the update entries must be in memory before the
  // call. The buffers are not cleared here, so a second run adds to the first.
  VoiceWords run(const VoiceWords& w, Layout layout = Layout::newer) {
    write_voice_block(f.memory(), kVoice, layout, w);
    process_voice_list(f.memory(), table, buffers, layout, kVoice);
    return read_voice_block(f.memory(), kVoice, layout);
  }

  // Each entry takes four bytes, the word index first and then its new value. The list has no
  // length of its own: the five words from kUpdateCounts say how many entries each sub-frame
  // takes, so a test must set them too.
  void updates(const std::vector<std::pair<u16, u16>>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
      f.put16(kUpdates + 4 * u32(i), entries[i].first);
      f.put16(kUpdates + 4 * u32(i) + 2, entries[i].second);
    }
  }
};

// The reader is rebuilt from the block at every sub-frame: what it writes
// back must let decoding go on as if it had never stopped.
TEST_F(VoiceTest, AdpcmVoiceKeepsItsDecoderStateAcrossSubFrames) {
  u32 seed = 12345;
  for (u32 frame = 0; frame < 13; ++frame) {
    // An ADPCM frame is 8 bytes: a header with the coefficient pair in the high nibble and the
    // scale in the low one, then 7 bytes holding 14 samples. Stepping the pair by 3 modulo 8 makes
    // every pair come up within the first eight frames. The data bytes come from a fixed seed, so
    // each test run decodes the same input.
    u8* at = &f.aram[0x800 + 8 * frame];
    at[0] = u8(((frame * 3) & 7) << 4 | (frame % 12));
    for (u32 i = 1; i < 8; ++i) at[i] = u8((seed = seed * 1103515245 + 12345) >> 16);
  }
  // 160 samples fill 11 frames (154 samples) and end 6 samples into the twelfth, index 11, so this
  // is the last header loaded. It goes from 0x1B to 0x9B, and the check of the written-back word
  // fails if the header is masked on the way.
  f.aram[0x800 + 8 * 11] |= 0x80;  // the last header read keeps its top bit
  VoiceWords w = plain_voice();
  w[voice::kFormat] = 0x00;
  // ADPCM addresses count nibbles: byte 0x800 is nibble 0x1000, and 0x1002 is the first sample
  // after the two header nibbles. As decoding starts behind that header, the voice must be given
  // its value in kPredictorScale.
  set_pair(w, voice::kCurrentAddress, 0x1002);
  w[voice::kPredictorScale] = f.aram[0x800];
  const i16 pairs[16] = {2048, 0, 3900, -1800, 1600, -400, 0, 2048, -1000, 500, 4000, -2000, 1024, 1024, 0, 0};
  for (u32 i = 0; i < 16; ++i) w[voice::kAdpcmCoefficients + i] = u16(pairs[i]);

  // The reference is one reader that decodes all 160 samples without a break, on its own copy of
  // the words, so that the voice passed to run still starts from the beginning.
  VoiceWords continuous_words = w;
  SampleReader continuous = init_sample_reader(continuous_words);
  i32 expected[160];
  for (i32& e : expected) {
    const i16 s = read_sample(continuous, f.memory(), continuous_words);
    e = s == -32768 ? 32767 : -s;  // through the negating envelope
  }
  const VoiceWords after = run(w);
  for (u32 i = 0; i < 160; ++i) ASSERT_EQ(buffers[0][i], expected[i]) << i;
  // Matching output alone would not show that the last sub-frame saved its state. The next frame
  // starts from these words, so address, header and both history samples must equal those of the
  // unbroken reader.
  EXPECT_EQ(pair_of(after, voice::kCurrentAddress), continuous.current_address);
  EXPECT_EQ(after[voice::kPredictorScale], continuous.predictor_scale);
  EXPECT_EQ(after[voice::kPredictorScale], f.aram[0x800 + 8 * 11]);
  EXPECT_EQ(i16(after[voice::kHistory1]), continuous.history1);
  EXPECT_EQ(i16(after[voice::kHistory2]), continuous.history2);
}

TEST_F(VoiceTest, ResamplersStepThroughTheInput) {
  std::vector<i16> ramp(800);
  for (u32 n = 0; n < ramp.size(); ++n) ramp[n] = i16(n + 1);
  // The position is a 16.16 number: each output adds the ratio to the fraction, the whole part is
  // the count of samples taken, and the low 16 bits are kept. For the odd ratio, 160 * 0x12345 +
  // 0x1000 = 11934496 = 182 * 65536 + 0x1B20. With ratio 0xFFFFFFFF the 32-bit sum drops by one
  // per output, from 0xFFFF to 0xFF5F, and takes no samples.
  const struct {
    const char* what;
    u16 kind;
    u32 ratio;
    u16 fraction, fraction_after;
    u32 consumed;
  } cases[] = {
      {"polyphase, unit ratio", 0, 0x00010000, 0, 0, 160},
      {"polyphase, half", 0, 0x00008000, 0, 0, 80},
      {"polyphase, quarter", 0, 0x00004000, 0, 0, 40},
      {"polyphase, one and a half", 0, 0x00018000, 0, 0, 240},
      {"polyphase, four", 0, 0x00040000, 0, 0, 640},
      {"polyphase, odd ratio and start", 0, 0x00012345, 0x1000, 0x1B20, 182},
      {"polyphase, ratio 0", 0, 0, 0x4321, 0x4321, 0},
      {"polyphase, ratio wraps below zero", 0, 0xFFFFFFFF, 0xFFFF, 0xFF5F, 0},
      {"linear, half", 1, 0x00008000, 0, 0, 80},
      {"linear, odd ratio and start", 1, 0x00012345, 0x1000, 0x1B20, 182},
      {"none ignores the ratio", 2, 0x00008000, 0x1234, 0x1234, 160},
      {"any other kind is none", 0xFFFF, 0x00030000, 0x0042, 0x0042, 160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buffers = {};
    samples(ramp);
    VoiceWords w = plain_voice();
    w[voice::kResampler] = c.kind;
    set_pair(w, voice::kRatio, c.ratio);
    w[voice::kFraction] = c.fraction;
    const i16 ring[4] = {-1, -2, -3, -4};
    for (u32 i = 0; i < 4; ++i) w[voice::kRing + i] = u16(ring[i]);
    const VoiceWords after = run(w);
    EXPECT_EQ(pair_of(after, voice::kCurrentAddress), kSamples + c.consumed);
    EXPECT_EQ(after[voice::kFraction], c.fraction_after);
    for (u32 i = 0; i < 4; ++i) {
      // The ramp holds n + 1 at position n, so after 182 samples the ring is 179, 180, 181, 182,
      // oldest first. With nothing consumed the ring must come back as it was. No case consumes
      // one to three samples, which would leave a mix of both.
      const i32 expected = c.consumed >= 4 ? i32(c.consumed - 3 + i) : ring[i];
      EXPECT_EQ(i16(after[voice::kRing + i]), expected) << i;
    }
  }
}

// A table whose phase j weighs the oldest sample by 2j: with every sample
// 16384 the output is the phase.
TEST_F(VoiceTest, PolyphasePhaseFollowsTheFraction) {
  CoefficientTable phases{};
  // Entry 4 * j is the weight of the oldest of four samples in phase j. With samples of 16384 the
  // output is 16384 * 2j >> 15 = j, so buffer 0 shows the negated phase number directly.
  for (u32 j = 0; j < 128; ++j) phases[4 * j] = i16(2 * j);
  table = phases;
  // The fraction moves on before the output is computed, so half ratio begins with 0x8000 >> 9 =
  // 64 and not with 0. A ratio of 0x10200 adds 0x200 per output, exactly one phase. 0x81FF still
  // gives 64, since the low nine bits do not select a phase.
  const struct {
    const char* what;
    u32 ratio;
    u16 fraction;
    std::vector<i32> phase;
  } cases[] = {
      {"unit ratio stays on phase 0", 0x00010000, 0, {0, 0, 0, 0, 0, 0}},
      {"half ratio alternates 64 and 0", 0x00008000, 0, {64, 0, 64, 0, 64, 0}},
      {"quarter ratio", 0x00004000, 0, {32, 64, 96, 0, 32, 64}},
      {"a phase per output", 0x00010200, 0, {1, 2, 3, 4, 5, 6}},
      {"phase is the fraction's top seven bits", 0x00010000, 0x81FF, {64, 64, 64, 64, 64, 64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buffers = {};
    constant_samples(16384);
    VoiceWords w = plain_voice();
    w[voice::kResampler] = 0;
    set_pair(w, voice::kRatio, c.ratio);
    w[voice::kFraction] = c.fraction;
    // The ring needs the same value as the input, or the first outputs would weigh zeros in place
    // of 16384.
    for (u32 i = 0; i < 4; ++i) w[voice::kRing + i] = 16384;
    run(w);
    for (u32 i = 0; i < c.phase.size(); ++i) EXPECT_EQ(buffers[0][i], -c.phase[i]) << i;
  }
}

// Half ratio: the newest ring sample changes at every second output,
// starting with the second.
TEST_F(VoiceTest, PolyphaseTakesNewSamplesOnTheCarry) {
  CoefficientTable newest{};
  // Only the newest sample counts, at one half in every phase, so input 200 * n shows as -100 * n.
  // The first output has fraction 0x8000 and no carry and still sees the zero ring; the second
  // carries and takes 200.
  for (u32 j = 0; j < 128; ++j) newest[4 * j + 3] = 16384;
  table = newest;
  std::vector<i16> s;
  for (int n = 1; n <= 100; ++n) s.push_back(i16(200 * n));
  samples(s);
  VoiceWords w = plain_voice();
  w[voice::kResampler] = 0;
  set_pair(w, voice::kRatio, 0x8000);
  run(w);
  const i32 expected[] = {0, -100, -100, -200, -200, -300, -300, -400};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(buffers[0][i], expected[i]) << i;
}

TEST_F(VoiceTest, PolyphaseWithTheRealTable) {
  samples({1000, -2000, 3000, -4000, 5000, 32767, -32768, 12345});
  VoiceWords w = plain_voice();
  w[voice::kResampler] = 0;
  w[voice::kFilterSelector] = 1;  // phase 0: 3197, 26269, 3331, -31
  set_pair(w, voice::kRatio, 0x10000);
  run(w);
  // The four products are added before the shift. Second output: 1000 * 3331 + -2000 * -31 =
  // 3393000, and >> 15 gives 103; shifting each product first would give 101 + 1 = 102. The first
  // output is -31000 >> 15 = -1, as the shift rounds down.
  const i32 expected[] = {1, -103, -595, 1198, -1798, 2437, -6979, -23413};  // negated by the envelope
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(buffers[0][i], expected[i]) << i;
}

TEST_F(VoiceTest, PolyphaseClamps) {
  CoefficientTable loud{};
  // Two taps near unity add up to about -65532 for input -32767, well outside 16 bits, so a
  // resampler that wrapped would give a small number here.
  for (u32 j = 0; j < 128; ++j) loud[4 * j + 2] = loud[4 * j + 3] = 32767;
  table = loud;
  constant_samples(-32767);
  VoiceWords w = plain_voice();
  w[voice::kResampler] = 0;
  set_pair(w, voice::kRatio, 0x10000);
  for (u32 i = 0; i < 4; ++i) w[voice::kRing + i] = u16(-32767);
  run(w);
  EXPECT_EQ(buffers[0][0], 32767);  // -32768 after clamping, negated and clamped again
}

TEST_F(VoiceTest, LinearInterpolatesTheTwoOldest) {
  // The fraction after the step weighs the two oldest ring samples. Quarter steps from -11 toward
  // 0 give -8.25, -5.5 and -2.75, which round down to -9, -6 and -3; the fourth step carries, and
  // the ring then starts at 0. At unit ratio the first step already drops -11.
  const struct {
    const char* what;
    u32 ratio;
    std::vector<i32> out;  // as the resampler gives them (buffer 0 holds their negation)
  } cases[] = {
      // ring -11, 0, 7, 8, then the input 100, 200, ...
      {"half: floor of the mean, then the oldest", 0x8000, {-6, 0, 3, 7, 7, 8}},
      {"quarter steps", 0x4000, {-9, -6, -3, 0, 1, 3}},
      {"unit ratio gives the oldest", 0x10000, {0, 7, 8, 100, 200, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buffers = {};
    std::vector<i16> s;
    for (int n = 1; n <= 100; ++n) s.push_back(i16(100 * n));
    samples(s);
    VoiceWords w = plain_voice();
    w[voice::kResampler] = 1;
    set_pair(w, voice::kRatio, c.ratio);
    const i16 ring[4] = {-11, 0, 7, 8};
    for (u32 i = 0; i < 4; ++i) w[voice::kRing + i] = u16(ring[i]);
    run(w);
    for (u32 i = 0; i < c.out.size(); ++i) EXPECT_EQ(buffers[0][i], -c.out[i]) << i;
  }
}

// Samples 31 and 32 lie on either side of a sub-frame boundary, so they show whether the volume
// carries over. With step 0x100 they use 0x1F00 and 0x2000, giving 2421 and 2500, and 160 steps
// end at 0xA000. From 0x7FF0 with step 1, sample 31 uses 0x800F, which is -32753 as a signed
// value: the gain turns negative without saturating.
TEST_F(VoiceTest, Envelope) {
  const struct {
    const char* what;
    i16 sample;
    u16 volume, step;
    i32 at0, at1, at31, at32;  // in buffer 0, mixed at unit volume
    u16 volume_after;
  } cases[] = {
      {"0x8000 negates", 10000, 0x8000, 0, -10000, -10000, -10000, -10000, 0x8000},
      {"negated -32768 clamps", -32768, 0x8000, 0, 32767, 32767, 32767, 32767, 0x8000},
      {"half", 10000, 0x4000, 0, 5000, 5000, 5000, 5000, 0x4000},
      {"largest positive gain rounds down", 10000, 0x7FFF, 0, 9999, 9999, 9999, 9999, 0x7FFF},
      {"ramps per sample and carries over", 10000, 0, 0x100, 0, 78, 2421, 2500, 0xA000},
      {"gain is signed: wraps to negative", 10000, 0x7FF0, 0x0001, 9995, 9995, -9996, -9996, 0x8090},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buffers = {};
    constant_samples(c.sample);
    VoiceWords w = plain_voice();
    w[voice::kEnvelopeVolume] = c.volume;
    w[voice::kEnvelopeStep] = c.step;
    const VoiceWords after = run(w);
    EXPECT_EQ(buffers[0][0], c.at0);
    EXPECT_EQ(buffers[0][1], c.at1);
    EXPECT_EQ(buffers[0][31], c.at31);
    EXPECT_EQ(buffers[0][32], c.at32);
    EXPECT_EQ(after[voice::kEnvelopeVolume], c.volume_after);
  }
}

TEST_F(VoiceTest, LowPassFilter) {
  const struct {
    const char* what;
    u16 on;
    i16 input;  // after the envelope
    u16 state, a, b;
    std::vector<i32> out;
  } cases[] = {
      {"off leaves the samples", 0, 1000, 0, 0x4000, 0x4000, {1000, 1000, 1000}},
      {"unit input weight, no feedback", 1, 1000, 0, 0x8000, 0, {1000, 1000, 1000}},
      {"positive feedback", 1, 1000, 0, 0x4000, 0x4000, {500, 750, 875}},
      {"negative feedback", 1, 1000, 0, 0x4000, 0xC000, {500, 250, 375}},
      {"starts from its state", 1, 0, 0x4000, 0, 0x4000, {8192, 4096, 2048}},
      {"sums wrap at 32 bits", 1, 32767, 32767, 0xFFFF, 0x7FFF, {-32768, 32766, -32768}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buffers = {};
    // Negated here so that the envelope turns it back and the filter sees c.input itself.
    constant_samples(i16(-c.input));
    VoiceWords w = plain_voice();
    w[voice::kLowPassOn] = c.on;
    w[voice::kLowPassState] = c.state;
    w[voice::kLowPassInput] = c.a;
    w[voice::kLowPassFeedback] = c.b;
    const VoiceWords after = run(w);
    for (u32 i = 0; i < c.out.size(); ++i) EXPECT_EQ(buffers[0][i], c.out[i]) << i;
    // The filter's state is its last output, and unit mixing volume makes that the last value in
    // buffer 0. With the filter off the state word must stay untouched.
    EXPECT_EQ(i16(after[voice::kLowPassState]), c.on ? buffers[0][159] : i16(c.state));
  }
}

// Which buffers a mixer-control word reaches, and which of them ramp.
TEST_F(VoiceTest, ChannelMasks) {
  // For each buffer, the block word with its mixing volume; the step for ramping is in the word
  // after it. last_word gives the word that receives the last value mixed into that buffer. The
  // buffers are not in the order of the block's words, so both tables must keep the same buffer
  // order.
  const u32 volume_word[9] = {9, 11, 23, 13, 15, 25, 17, 19, 21};
  const u32 last_word[9] = {41, 44, 47, 42, 45, 48, 43, 46, 49};
  // In the newer layout a ramp bit works only along with a channel bit of its group: 0x0948 sets
  // four ramp bits alone and reaches nothing. The older layout mixes into buffers 0 and 1 whatever
  // the control word says, and there bit 3 ramps all enabled buffers.
  const struct {
    Layout layout;
    u16 control;
    std::set<u32> enabled, ramped;
  } cases[] = {
      {Layout::newer, 0x0001, {0}, {}},
      {Layout::newer, 0x000F, {0, 1, 2}, {0, 1, 2}},
      {Layout::newer, 0x0070, {3, 4}, {3, 4}},
      {Layout::newer, 0x0180, {5}, {5}},
      {Layout::newer, 0x0E00, {6, 7}, {6, 7}},
      {Layout::newer, 0x3000, {8}, {8}},
      {Layout::newer, 0x0948, {}, {}},
      {Layout::newer, 0x3FFF, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {Layout::newer, 0xC000, {}, {}},
      {Layout::older, 0x0000, {0, 1}, {}},
      {Layout::older, 0x0001, {0, 1, 3, 4}, {}},
      {Layout::older, 0x0002, {0, 1, 6, 7}, {}},
      {Layout::older, 0x0004, {0, 1, 2}, {}},
      {Layout::older, 0x0005, {0, 1, 2, 3, 4, 5}, {}},
      {Layout::older, 0x0006, {0, 1, 2, 6, 7, 8}, {}},
      {Layout::older, 0x0007, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
      {Layout::older, 0x0008, {0, 1}, {0, 1}},
      {Layout::older, 0x0010, {0, 1, 6, 7}, {}},
      {Layout::older, 0x0011, {0, 1, 3, 4, 5, 6, 7}, {}},
      {Layout::older, 0x0012, {0, 1}, {}},
      {Layout::older, 0x0013, {0, 1}, {}},
      {Layout::older, 0x0014, {0, 1}, {}},
      {Layout::older, 0x0019, {0, 1, 3, 4, 5, 6, 7}, {0, 1, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.layout == Layout::older ? "older " : "newer ") << c.control);
    buffers = {};
    constant_samples(-8192);
    VoiceWords w = plain_voice();
    w[voice::kMixerControl] = c.control;
    for (u32 k = 0; k < 9; ++k) {
      // The input after the envelope is 8192, so volume 0x4000 gives 4096. Ramped by 0x40 per
      // sample, sample 159 uses 16384 + 159 * 64 = 26560 and gives 6640, while the volume written
      // back has taken all 160 steps. The 0x5555 mark shows that a disabled channel leaves its
      // last-value word alone.
      w[volume_word[k]] = 0x4000;
      w[volume_word[k] + 1] = 0x40;
      w[last_word[k]] = 0x5555;
    }
    const VoiceWords after = run(w, c.layout);
    for (u32 k = 0; k < 9; ++k) {
      SCOPED_TRACE(k);
      const bool on = c.enabled.count(k) != 0;
      const bool ramps = c.ramped.count(k) != 0;
      EXPECT_EQ(buffers[k][0], on ? 4096 : 0);
      EXPECT_EQ(buffers[k][159], on ? (ramps ? 6640 : 4096) : 0);
      EXPECT_EQ(after[volume_word[k]], ramps ? 0x4000 + 160 * 0x40 : 0x4000);
      EXPECT_EQ(after[last_word[k]], on ? (ramps ? 6640 : 4096) : 0x5555);
    }
  }
}

TEST_F(VoiceTest, MixingVolumeIsUnsignedAndBuffersWrap) {
  // The mixed sample is clamped to 16 bits before it is added, but the 32-bit buffer sum is not.
  // 20000 * 0xFFFF >> 15 is 39999 and clamps to 32767; -3 * 0x2000 >> 15 is -0.75 rounded down to
  // -1.
  const struct {
    const char* what;
    i16 input;
    u16 volume;
    i32 before, after;
  } cases[] = {
      {"0x8000 is unity", -32767, 0x8000, 0, -32767},
      {"0xFFFF nearly doubles, clamped high", 20000, 0xFFFF, 0, 32767},
      {"clamped low", -20000, 0xFFFF, 0, -32768},
      {"a quarter rounds toward minus infinity", -3, 0x2000, 0, -1},
      {"adds to what the buffer holds", 100, 0x8000, -250, -150},
      {"buffer sums wrap", 1, 0x8000, 0x7FFFFFFF, i32(0x80000000u)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buffers = {};
    buffers[0].fill(c.before);
    constant_samples(i16(-c.input));
    VoiceWords w = plain_voice();
    w[9] = c.volume;
    run(w);
    EXPECT_EQ(buffers[0][0], c.after);
    EXPECT_EQ(buffers[0][159], c.after);
  }
}

TEST_F(VoiceTest, UpdateStartsAVoiceAtSubFrameTwo) {
  constant_samples(1234);
  VoiceWords w = plain_voice();
  w[voice::kRunning] = 0;
  w[voice::kUpdateCounts + 2] = 1;
  updates({{voice::kRunning, 1}});
  const VoiceWords after = run(w);
  for (u32 i = 0; i < 160; ++i) EXPECT_EQ(buffers[0][i], i < 64 ? 0 : -1234) << i;
  EXPECT_EQ(after[voice::kRunning], 1);
  // The two idle sub-frames consume no input: only the 3 * 32 = 96 samples played move the
  // address.
  EXPECT_EQ(pair_of(after, voice::kCurrentAddress), kSamples + 96);
}

TEST_F(VoiceTest, UpdatesApplyPerSubFrameWithinTheList) {
  // Word 50 is the envelope volume and 51 its step, so input 4000 shows as -4000 for 0x8000 and
  // 2000 for 0x4000. Entries are used in order across the sub-frames. An index past the last word
  // is skipped on its own: the third entry of the last case still halves the main volume.
  const struct {
    const char* what;
    std::array<u16, 5> counts;
    std::vector<std::pair<u16, u16>> entries;
    std::array<i32, 5> per_sub_frame;  // buffer 0 in each sub-frame, input 4000
  } cases[] = {
      {"one, two, none, one",
       {1, 2, 0, 1, 0},
       {{50, 0x8000}, {50, 0x4000}, {51, 0}, {50, 0x2000}},
       {-4000, 2000, 2000, 1000, 1000}},
      {"a range passing the 32nd entry applies nothing", {0, 30, 3, 0, 0},
       std::vector<std::pair<u16, u16>>(33, {50, 0x4000}), {-4000, 2000, 2000, 2000, 2000}},
      {"33 at once is too many", {33, 0, 0, 0, 0}, std::vector<std::pair<u16, u16>>(33, {50, 0x4000}),
       {-4000, -4000, -4000, -4000, -4000}},
      {"all 32 entries at the last sub-frame", {0, 0, 0, 0, 32},
       std::vector<std::pair<u16, u16>>(32, {50, 0x4000}), {-4000, -4000, -4000, -4000, 2000}},
      {"nothing once the first 32 are used", {32, 0, 0, 0, 1},
       std::vector<std::pair<u16, u16>>(33, {50, 0x4000}), {2000, 2000, 2000, 2000, 2000}},
      {"indices from 122 up are ignored", {3, 0, 0, 0, 0}, {{122, 0}, {0xFFFF, 0}, {9, 0x4000}},
       {-2000, -2000, -2000, -2000, -2000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buffers = {};
    constant_samples(4000);
    VoiceWords w = plain_voice();
    for (u32 s = 0; s < 5; ++s) w[voice::kUpdateCounts + s] = c.counts[s];
    updates(c.entries);
    run(w);
    for (u32 s = 0; s < 5; ++s) {
      // First and last sample of each sub-frame together show that an update takes hold exactly at
      // the boundary.
      EXPECT_EQ(buffers[0][32 * s], c.per_sub_frame[s]) << s;
      EXPECT_EQ(buffers[0][32 * s + 31], c.per_sub_frame[s]) << s;
    }
  }
}

TEST_F(VoiceTest, IdleVoiceIsWrittenBackUnchangedButForItsUpdates) {
  VoiceWords w{};
  // The odd factor gives each word a different value modulo 65536, so a word moved or dropped on
  // the way shows up. The link, running word and update words are then set to usable values.
  for (u32 i = 0; i < kVoiceWords; ++i) w[i] = u16(0x9E37 * (i + 1));
  set_pair(w, voice::kNext, 0);
  w[voice::kRunning] = 2;  // only 1 runs
  for (u32 s = 0; s < 5; ++s) w[voice::kUpdateCounts + s] = 0;
  w[voice::kUpdateCounts + 4] = 2;
  set_pair(w, voice::kUpdateList, kUpdates);
  updates({{121, 0x1234}, {50, 0xBEEF}});
  f.put16(kVoice + 244, 0xAAAA);
  const VoiceWords after = run(w);
  VoiceWords expected = w;
  expected[121] = 0x1234;
  expected[50] = 0xBEEF;
  EXPECT_EQ(after, expected);
  EXPECT_EQ(f.get16(kVoice + 242), 0x1234);
  EXPECT_EQ(f.get16(kVoice + 244), 0xAAAA);  // a block is 244 bytes
  for (const auto& b : buffers) EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](i32 v) { return v == 0; }));
}

TEST_F(VoiceTest, NewerLayoutLiesAtItsByteOffsets) {
  // Word i lies at byte 2 * i and holds i + 1, so the value at an offset names its word: 0xA6 is
  // word 83 and must read kRatio + 1. This ties the index constants to guest offsets.
  for (u32 i = 0; i < kVoiceWords; ++i) f.put16(kVoice + 2 * i, u16(i + 1));
  const VoiceWords w = read_voice_block(f.memory(), kVoice, Layout::newer);
  for (u32 i = 0; i < kVoiceWords; ++i) EXPECT_EQ(w[i], i + 1);
  EXPECT_EQ(f.get16(kVoice + 0xA6), voice::kRatio + 1);
  EXPECT_EQ(f.get16(kVoice + 0xBA), voice::kLowPassOn + 1);
  EXPECT_EQ(f.get16(kVoice + 0xC2), voice::kLoopCounter + 1);
}

// The older layout keeps its loop counter where the newer one has the
// filter: a nonzero counter must not filter, and it is counted in place.
TEST_F(VoiceTest, OlderLayoutHasNoFilterWords) {
  constant_samples(-1000, 0x40);
  VoiceWords w = plain_voice();
  w[voice::kLoopFlag] = 1;
  w[voice::kStreaming] = 1;
  set_pair(w, voice::kLoopAddress, kSamples);
  // The end address is inclusive, so 0x3F gives 64 samples per pass. 160 outputs make two full
  // passes and half of a third, which raises the counter from 5 to 7.
  set_pair(w, voice::kEndAddress, kSamples + 0x3F);  // loops every 64 samples
  // The block is written by hand and not through run, because the raw words at 0xBA to 0xBE must
  // be put in after the block and before processing.
  write_voice_block(f.memory(), kVoice, Layout::older, w);
  f.put16(kVoice + 0xBA, 5);       // loop counter; the newer layout's filter switch
  f.put16(kVoice + 0xBC, 0x4000);  // the newer layout's filter state
  f.put16(kVoice + 0xBE, 0x4000);
  f.put16(kVoice + 0xEC, 0xAAAA);  // past the 236-byte block
  process_voice_list(f.memory(), table, buffers, Layout::older, kVoice);
  for (u32 i = 0; i < 160; ++i) ASSERT_EQ(buffers[0][i], 1000) << i;
  EXPECT_EQ(f.get16(kVoice + 0xBA), 5 + 2);  // two loops in 160 samples
  EXPECT_EQ(f.get16(kVoice + 0xBC), 0x4000);
  EXPECT_EQ(f.get16(kVoice + 0xEC), 0xAAAA);
  const VoiceWords after = read_voice_block(f.memory(), kVoice, Layout::older);
  EXPECT_EQ(after[voice::kLowPassOn], 0);
  EXPECT_EQ(after[voice::kLoopCounter], 7);
  EXPECT_EQ(after[voice::kLoopCounter + 1], 0x4000);  // guest offset 0xBC
}

TEST_F(VoiceTest, OneShotVoiceEndsWithinASubFrame) {
  constant_samples(-700);
  VoiceWords w = plain_voice();
  set_pair(w, voice::kEndAddress, kSamples + 9);
  set_pair(w, voice::kLoopAddress, 0x00ABCDEF);
  w[10] = 0x10;  // ramp main left
  w[voice::kMixerControl] = 0x0009;
  w[41] = 0x5555;
  const VoiceWords after = run(w);
  // The inclusive end makes ten samples, 0 to 9, each with a volume 0x10 higher; the rest is
  // silence although ARAM still holds -700 there.
  for (u32 i = 0; i < 160; ++i) EXPECT_EQ(buffers[0][i], i < 10 ? (700 * i32(0x8000 + 0x10 * i)) >> 15 : 0) << i;
  EXPECT_EQ(after[voice::kRunning], 0);
  // A voice that ends takes the loop address as its current address even though it does not loop.
  EXPECT_EQ(pair_of(after, voice::kCurrentAddress), 0x00ABCDEFu);
  EXPECT_EQ(after[9], 0x8000 + 32 * 0x10);  // the ramp runs to the end of the sub-frame only
  // The last value mixed comes from the end of the sub-frame, where the voice was already silent,
  // so it is 0 and not the tenth sample.
  EXPECT_EQ(after[41], 0);
}

TEST_F(VoiceTest, VoicesOfAListAddUp) {
  constant_samples(-300);
  VoiceWords first = plain_voice();
  VoiceWords second = plain_voice();
  set_pair(first, voice::kNext, kVoice + 0x200);
  second[9] = 0x4000;
  // run writes only the first block, so the second one has to be in memory before it is called.
  // Its volume of one half adds 150 to the 300 of the first.
  write_voice_block(f.memory(), kVoice + 0x200, Layout::newer, second);
  run(first);
  EXPECT_EQ(buffers[0][0], 300 + 150);
  EXPECT_EQ(buffers[0][159], 300 + 150);
}

TEST_F(VoiceTest, UpdatedNextAddressIsFollowed) {
  constant_samples(-300);
  VoiceWords first = plain_voice();
  first[voice::kRunning] = 0;
  first[voice::kUpdateCounts] = 2;
  // The two entries set the link to 0x80100200, high half first. The block starts with a zero
  // link, so the second voice plays only if the link is read after the updates, which an idle
  // voice applies too.
  updates({{voice::kNext, 0x8010}, {voice::kNext + 1, 0x0200}});
  write_voice_block(f.memory(), kVoice + 0x200, Layout::newer, plain_voice());
  run(first);
  EXPECT_EQ(buffers[0][0], 300);
}

TEST_F(VoiceTest, FilterSelectorBeyondTheTableIsFatal) {
  // The limit depends on the resampler: polyphase accepts selectors up to 3, the other kinds up to
  // 4. An idle voice is not checked, so selector 5 passes there.
  const struct {
    u16 selector, kind, running;
    bool fatal;
  } cases[] = {
      {5, 2, 1, true},  {5, 1, 1, true}, {5, 0, 0, false}, {0xFFFF, 2, 1, true},
      {4, 0, 1, true},  {4, 1, 1, false}, {4, 2, 1, false}, {3, 0, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.selector << " " << c.kind << " " << c.running);
    VoiceWords w = plain_voice();
    w[voice::kFilterSelector] = c.selector;
    w[voice::kResampler] = c.kind;
    w[voice::kRunning] = c.running;
    set_pair(w, voice::kRatio, 0x10000);
    if (c.fatal) {
      EXPECT_EQ(fatal_text_of([&] { run(w); }),
                fmt::format("filter selector {} of the voice block at 0x80100000 lies beyond the coefficient table",
                            c.selector));
    } else {
      EXPECT_NO_THROW(run(w));
    }
  }
}

TEST_F(VoiceTest, CircularVoiceListIsFatal) {
  VoiceWords w = plain_voice();
  w[voice::kRunning] = 0;
  // The block links to itself. The voice is idle, so the error comes from following the list and
  // not from playing.
  set_pair(w, voice::kNext, kVoice);
  EXPECT_EQ(fatal_text_of([&] { run(w); }), "the voice list at 0x80100000 does not end");
}

TEST_F(VoiceTest, UnreadableBlockReadsAsZerosAndIsNotWritten) {
  // 0x81FFFF00 lies beyond RAM once masked to 32 MiB: the voice reads as
  // zeros (not running, no next block) and its write-back is dropped.
  process_voice_list(f.memory(), table, buffers, Layout::newer, 0x81FFFF00);
  for (const auto& b : buffers) EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](i32 v) { return v == 0; }));
}

}  // namespace
