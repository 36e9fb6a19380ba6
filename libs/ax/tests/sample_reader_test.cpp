// The sample decoder: ADPCM frames with their headers, the PCM formats, and
// what happens at the end address.
#include <gtest/gtest.h>

#include "ax_fixture.h"

namespace {

using namespace ax_test;

// Stores a 32-bit value the way voice blocks hold it, high half at the lower index.
void set_pair(VoiceWords& w, u32 index, u32 value) {
  w[index] = u16(value >> 16);
  w[index + 1] = u16(value);
}

// Describes a voice by the fields the decoder uses. The defaults are a running one-shot voice with
// zero coefficients and an end address far off, so a test sets only what it is about.
struct Voice {
  u32 current = 0, end = 0x7FFFFF, loop = 0;
  u16 format = 0, gain = 0, history1 = 0, history2 = 0, predictor_scale = 0;
  std::array<i16, 16> coefficients{};
  u16 looping = 0, streaming = 0, loop_predictor_scale = 0, loop_history1 = 0, loop_history2 = 0;

  // Builds a fresh working copy each time, with the words not named here left at 0. Tests also use
  // it as the reference for what read_sample must leave unchanged.
  VoiceWords words() const {
    VoiceWords w{};
    w[voice::kRunning] = 1;
    set_pair(w, voice::kCurrentAddress, current);
    set_pair(w, voice::kEndAddress, end);
    set_pair(w, voice::kLoopAddress, loop);
    w[voice::kFormat] = format;
    w[voice::kGain] = gain;
    w[voice::kHistory1] = history1;
    w[voice::kHistory2] = history2;
    w[voice::kPredictorScale] = predictor_scale;
    for (u32 i = 0; i < 16; ++i) w[voice::kAdpcmCoefficients + i] = u16(coefficients[i]);
    w[voice::kLoopFlag] = looping;
    w[voice::kStreaming] = streaming;
    w[voice::kLoopPredictorScale] = loop_predictor_scale;
    w[voice::kLoopHistory1] = loop_history1;
    w[voice::kLoopHistory2] = loop_history2;
    return w;
  }
};

// The predictor and scale keep seven bits, so 0xFFA5 becomes 0x25. Gain and histories are read as
// signed: 0x8001 is -32767 and 0xFFFE is -2.
TEST(SampleReader, TakesItsStartFromTheWorkingCopy) {
  Voice v;
  v.current = 0xFFFF1234;  // bit 30 of every address is dropped, bit 31 of the current one kept
  v.end = 0xFFFF5678;
  v.loop = 0xC0009ABC;
  v.predictor_scale = 0xFFA5;
  v.gain = 0x8001;
  v.history1 = 0xFFFE;
  v.format = 0x1A;
  v.coefficients[15] = -7;
  const SampleReader r = init_sample_reader(v.words());
  EXPECT_EQ(r.current_address, 0xBFFF1234u);
  EXPECT_EQ(r.end_address, 0x3FFF5678u);
  EXPECT_EQ(r.loop_address, 0x00009ABCu);
  EXPECT_EQ(r.predictor_scale, 0x25);
  EXPECT_EQ(r.gain, -32767);
  EXPECT_EQ(r.history1, -2);
  EXPECT_EQ(r.format, 0x1A);
  EXPECT_EQ(r.coefficients[15], -7);
  EXPECT_FALSE(r.stopped);
}

// Two hand-encoded frames at ARAM 0x100 and 0x108, read from the first
// sample of the first: 14 samples each, the second frame's header read when
// the address reaches its start, then the (zero) third frame's header.
TEST(SampleReader, DecodesAdpcmFramesAndTheirHeaders) {
  // Addresses count nibbles, so byte 0x100 is address 0x200 and its two header nibbles put the
  // first sample at 0x202. Header 0x23 selects pair 2 and a shift of 3: the first sample is (1 <<
  // 3) + (3072 * 100 + 1024 * 50) / 2048 = 8 + 175 = 183.
  AxFixture f;
  const u8 frames[] = {0x23, 0x1F, 0x80, 0x7E, 0x3C, 0x00, 0x95, 0xA6,
                       0x0B, 0x17, 0xF0, 0x88, 0x00, 0x00, 0x00, 0x01};
  std::copy(std::begin(frames), std::end(frames), f.aram.begin() + 0x100);
  Voice v;
  v.current = 0x202;
  // Far beyond both frames, so that no end handling mixes into the result.
  v.end = 0x1000;
  v.history1 = 100;
  v.history2 = u16(-50);
  v.predictor_scale = 0x23;
  v.coefficients = {1024, 0, 0, 0, 3072, -1024};
  VoiceWords w = v.words();
  SampleReader r = init_sample_reader(w);
  const i16 expected[] = {183,    217,    170,   147,   192,   199,   227,  209,  200,  196,
                          138,    149,    107,   134,   2115,  15394, 5649, 2825, -14971, -23869,
                          -11934, -5967,  -2983, -1491, -745,  -372,  -186, 1955, 978,  489};
  const u32 address_after[] = {0x203, 0x204, 0x205, 0x206, 0x207, 0x208, 0x209, 0x20A, 0x20B, 0x20C,
                               0x20D, 0x20E, 0x20F, 0x212, 0x213, 0x214, 0x215, 0x216, 0x217, 0x218,
                               0x219, 0x21A, 0x21B, 0x21C, 0x21D, 0x21E, 0x21F, 0x222, 0x223, 0x224};
  for (u32 i = 0; i < 30; ++i) {
    EXPECT_EQ(read_sample(r, f.memory(), w), expected[i]) << i;
    EXPECT_EQ(r.current_address, address_after[i]) << i;
    // The header is taken as soon as a read moves the address onto a frame start. Read 12 ends at
    // 0x20F with the old header in force; read 13 takes the last nibble, loads 0x0B and steps on
    // to 0x212.
    if (i == 12) {
      EXPECT_EQ(r.predictor_scale, 0x23);
    }
    if (i == 13) {
      EXPECT_EQ(r.predictor_scale, 0x0B);
    }
  }
  EXPECT_EQ(r.predictor_scale, 0);
  EXPECT_EQ(r.history1, 489);
  EXPECT_EQ(r.history2, 978);
  EXPECT_EQ(w, v.words());  // the loop fields are untouched away from the end
}

// A sample is the signed nibble shifted by the scale, plus the prediction c1 * h1 + c2 * h2 with
// 1024 added before the shift by 11, clamped to 16 bits. So a prediction sum of 1024 gives 1 and
// 1023 gives 0. The wide case sums to 2^31, which a 32-bit sum would turn negative.
TEST(SampleReader, AdpcmArithmetic) {
  const struct {
    const char* what;
    i16 c1, c2, h1, h2;
    u16 predictor_scale;
    u8 nibble;
    i16 expected;
  } cases[] = {
      {"rounds half up", 1, 0, 1024, 0, 0x00, 0, 1},
      {"just below a half", 1, 0, 1023, 0, 0x00, 0, 0},
      {"rounds toward minus infinity below zero", -1, 0, 1025, 0, 0x00, 0, -1},
      {"clamps high", 2048, 0, 32767, 0, 0x0C, 7, 32767},
      {"clamps low", 2048, 0, -32768, 0, 0x0C, 8, -32768},
      {"prediction wider than 32 bits", -32768, -32768, -32768, -32768, 0x00, 0, 32767},
      {"largest shift of the smallest nibble", 0, 0, 0, 0, 0x0F, 0xF, -32768},
      {"second coefficient pair", 0, 0, 0, 0, 0x13, 3, 24 + 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AxFixture f;
    f.aram[0x10] = u8(c.nibble << 4);  // the high nibble at the even address
    Voice v;
    // A frame start, yet its nibble is decoded as a sample: a header is taken only when a read
    // advances onto it, not where reading begins.
    v.current = 0x20;
    v.predictor_scale = c.predictor_scale;
    v.history1 = u16(c.h1);
    v.history2 = u16(c.h2);
    v.coefficients[0] = c.c1;
    v.coefficients[1] = c.c2;
    v.coefficients[2] = 2048;  // pair 1: repeats history 1 (= 100 below)
    // The pair 1 row needs a history to repeat: 3 << 3 is 24, plus 2048 * 100 / 2048 = 100, giving
    // 124.
    if ((c.predictor_scale >> 4) == 1) v.history1 = 100;
    VoiceWords w = v.words();
    SampleReader r = init_sample_reader(w);
    EXPECT_EQ(read_sample(r, f.memory(), w), c.expected);
    // The clamped result becomes the newest history and the former newest moves down one place.
    EXPECT_EQ(r.history1, c.expected);
    EXPECT_EQ(r.history2, i16(v.history1));
  }
}

// Each nibble is signed and doubled by the scale of 1: 3 gives 6, and 0xC, which is -4, gives -8.
TEST(SampleReader, OddAddressesTakeTheLowNibble) {
  AxFixture f;
  f.aram[0x10] = 0x3C;  // 3, then -4
  Voice v;
  v.current = 0x20;
  v.predictor_scale = 0x01;
  VoiceWords w = v.words();
  SampleReader r = init_sample_reader(w);
  EXPECT_EQ(read_sample(r, f.memory(), w), 6);
  EXPECT_EQ(read_sample(r, f.memory(), w), -8);
}

// The low two format bits pick the sample size, bit 2 suppresses the read and bit 3 advances the
// address. The next two bits pick the shift: 11, 0, 16 or 0. In the row without a clamp, -13880 *
// 32767 keeps only its low 16 bits, which are 13880.
TEST(SampleReader, PcmFormats) {
  const struct {
    const char* what;
    u16 format, gain, predictor_scale;
    i16 h1, h2;
    u32 next;  // address after the read, from 0x40
    i16 expected;
  } cases[] = {
      {"8-bit, unsigned, gain shift 0", 0x19, 1, 0, 0, 0, 0x41, 0xC8},
      {"8-bit, gain shift 11", 0x09, 0x0800, 0, 0, 0, 0x41, 0xC8},
      {"16-bit, gain shift 11", 0x0A, 0x0800, 0, 0, 0, 0x41, -13880},
      {"16-bit, gain shift 16", 0x2A, 0x4000, 0, 0, 0, 0x41, -3470},
      {"16-bit, gain shift 3 = 0, no clamp", 0x3A, 0x7FFF, 0, 0, 0, 0x41, i16(u16(u32(-13880 * 32767)))},
      {"16-bit with both history terms", 0x1A, 1, 0x10, 1000, 500, 0x41, -13880 + 3000 - 1000},
      {"history terms shifted one by one", 0x0A, 0, 0x10, 1365, -1365, 0x41, 1 + 1},
      {"no increment, no read", 0x06, 0x0800, 0x20, 1000, 0, 0x40, 1000},
      {"no read, increment", 0x0E, 0x0800, 0x20, 1000, 0, 0x41, 1000},
      {"no sample size", 0x0B, 0x0800, 0, 0, 0, 0x41, 0},
      {"4-bit, unsigned nibble", 0x18, 1, 0, 0, 0, 0x41, 0xC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AxFixture f;
    // The same address 0x40 means a different byte for each sample size: halved for 4-bit samples,
    // as it stands for 8-bit ones and doubled for 16-bit ones.
    f.aram[0x20] = 0xC8;  // 4-bit and 8-bit samples at 0x40 (nibble 0x40 = high nibble of byte 0x20)
    f.aram[0x40] = 0xC8;
    f.aram[0x80] = 0xC9;  // 16-bit sample at 0x40: -13880
    f.aram[0x81] = 0xC8;
    Voice v;
    v.current = 0x40;
    v.format = c.format;
    v.gain = c.gain;
    v.predictor_scale = c.predictor_scale;
    v.history1 = u16(c.h1);
    v.history2 = u16(c.h2);
    // Pair 1 (3, -2) serves the history rows. With histories 1365 and -1365 the terms are 4095 >>
    // 11 = 1 and 2730 >> 11 = 1, so 2 in all; shifting their sum once would give 3.
    v.coefficients = {0, 0, 3, -2, 2048, 0};
    VoiceWords w = v.words();
    SampleReader r = init_sample_reader(w);
    EXPECT_EQ(read_sample(r, f.memory(), w), c.expected);
    EXPECT_EQ(r.current_address, c.next);
    EXPECT_EQ(r.history1, c.expected);
    EXPECT_EQ(r.history2, c.h1);
  }
}

// What a read at the end of the sample does, for ADPCM and PCM.
TEST(SampleReader, EndAndLoop) {
  // Inputs first, then the state expected after a single read. In the row ending at 0x20F the
  // predictor is 0x45, so the next frame's header was taken before the voice stopped. In the two
  // rows whose end lies on a header, the address returns to the loop, but predictor, histories and
  // loop counter stay as they were.
  struct Case {
    const char* what;
    u32 current, end;
    u16 format, looping, streaming;
    u32 next;
    bool stopped;
    u16 running, loop_counter, predictor_scale;
    i16 history1, history2;
  };
  // Loop at 0x182; loop predictor 0xA7 (0x27 once masked), histories 11 and 22;
  // the decoded sample is 3 << 2 = 12 after history 5.
  const Case cases[] = {
      {"within the sample", 0x202, 0x400, 0, 1, 0, 0x203, false, 1, 0, 0x02, 12, 5},
      {"looping voice reloads its histories", 0x205, 0x205, 0, 1, 0, 0x182, false, 1, 0, 0x27, 11, 22},
      {"streaming voice counts the loop", 0x205, 0x205, 0, 1, 1, 0x182, false, 1, 1, 0x27, 12, 5},
      {"one-shot voice stops", 0x205, 0x205, 0, 0, 0, 0x182, true, 0, 0, 0x02, 12, 5},
      {"end on a frame's last nibble", 0x20F, 0x20F, 0, 0, 0, 0x182, true, 0, 0, 0x45, 12, 5},
      {"end on a frame's header", 0x20F, 0x210, 0, 1, 0, 0x183, false, 1, 0, 0x02, 12, 5},
      {"end on a header's second nibble", 0x20F, 0x211, 0, 1, 0, 0x182, false, 1, 0, 0x02, 12, 5},
      {"16-bit PCM loops the same way", 0x60, 0x60, 0x0A, 1, 0, 0x182, false, 1, 0, 0x27, 11, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AxFixture f;
    // Puts the nibble 3 in the half of the byte that the address selects, low for odd addresses,
    // so each ADPCM row decodes the same 12.
    f.aram[c.current >> 1] = (c.current & 1) ? 0x03 : 0x30;
    f.aram[0x108] = 0x45;  // header of the frame at nibble 0x210
    Voice v;
    v.current = c.current;
    v.end = c.end;
    v.loop = 0x182;
    v.format = c.format;
    v.predictor_scale = 0x02;
    v.history1 = 5;
    v.looping = c.looping;
    v.streaming = c.streaming;
    v.loop_predictor_scale = 0xA7;
    v.loop_history1 = 11;
    v.loop_history2 = 22;
    VoiceWords w = v.words();
    SampleReader r = init_sample_reader(w);
    read_sample(r, f.memory(), w);
    EXPECT_EQ(r.current_address, c.next);
    EXPECT_EQ(r.stopped, c.stopped);
    EXPECT_EQ(w[voice::kRunning], c.running);
    EXPECT_EQ(w[voice::kLoopCounter], c.loop_counter);
    EXPECT_EQ(r.predictor_scale, c.predictor_scale);
    // A looping voice that does not stream takes both histories from the loop fields; a streaming
    // one keeps its decoded history and counts the loop instead.
    EXPECT_EQ(r.history1, c.history1);
    EXPECT_EQ(r.history2, c.history2);
  }
}

// The one-shot voice decodes 7 << 2 = 28 at its end address and stops.
TEST(SampleReader, StoppedReaderYieldsZerosAndStaysPut) {
  AxFixture f;
  // Fills the loop position with nonzero nibbles as well, so a reader that went on decoding after
  // the stop would return 28 instead of 0.
  f.aram[0x102] = 0x77;
  Voice v;
  v.current = 0x205;
  v.end = 0x205;
  v.loop = 0x204;
  v.predictor_scale = 0x02;
  VoiceWords w = v.words();
  SampleReader r = init_sample_reader(w);
  read_sample(r, f.memory(), w);
  ASSERT_TRUE(r.stopped);
  const SampleReader before = r;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(read_sample(r, f.memory(), w), 0);
  EXPECT_EQ(r.current_address, before.current_address);
  EXPECT_EQ(r.history1, before.history1);
}

// Only the byte offset into ARAM is masked, while the reader's address keeps its high bit. The
// address is also far above the end address here, yet the voice goes on.
TEST(SampleReader, AddressesWrapIntoTheAram) {
  AxFixture f;
  f.aram[0x000101] = 0x50;
  f.aram[0xFFFFFE] = 0x12;  // 16-bit sample 0x7FFFFF
  f.aram[0xFFFFFF] = 0x34;
  Voice v;
  v.current = 0x80000202;  // nibble (0x80000202 >> 1) & 0xFFFFFF = byte 0x101
  v.predictor_scale = 0x00;
  VoiceWords w = v.words();
  SampleReader r = init_sample_reader(w);
  EXPECT_EQ(read_sample(r, f.memory(), w), 5);
  EXPECT_EQ(r.current_address, 0x80000203u);

  v.current = 0x017FFFFF;  // doubled and masked: byte 0xFFFFFE
  v.format = 0x1A;
  v.gain = 1;
  w = v.words();
  r = init_sample_reader(w);
  EXPECT_EQ(read_sample(r, f.memory(), w), 0x1234);
}

// The bound is the size of the ARAM passed in, not the address mask: byte 0xFF is the last one
// that reads as 0x77, and 0x1FE gives 0.
TEST(SampleReader, AramEndsAtItsSize) {
  AxFixture f;
  f.aram.assign(0x100, 0x77);  // a short ARAM: reads beyond it give 0
  Voice v;
  v.current = 0x1FE;
  v.format = 0x19;
  v.gain = 1;
  VoiceWords w = v.words();
  SampleReader r = init_sample_reader(w);
  EXPECT_EQ(read_sample(r, f.memory(), w), 0);
  v.current = 0xFF;
  w = v.words();
  r = init_sample_reader(w);
  EXPECT_EQ(read_sample(r, f.memory(), w), 0x77);
}

}  // namespace
