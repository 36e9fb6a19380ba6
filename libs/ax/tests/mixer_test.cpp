// Command lists built here, run into guest RAM, checked word by word.
#include <gtest/gtest.h>

#include <algorithm>

#include "ax/mixer.h"
#include "ax_fixture.h"
#include "mem/journal.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace {

using namespace ax_test;

// Masked to physical form this is 0x00200000, the address the circular-list test expects in the
// fatal text.
constexpr u32 kList = 0x80200000;
constexpr u32 kData = 0x80300000;  // blocks the commands read and write
// One channel's block: 160 samples of four bytes. The three channels of a bus lie one such block
// after the other.
constexpr u32 kBlock = 640;

// Each test gets a fresh guest machine and a zeroed mixer state. Both last for the whole test, so
// a second run() in the same test starts from the buffers, compressor index and RAM the first one
// left.
struct MixerTest : ::testing::Test {
  AxFixture f;
  AxState state{0};

  // Pokes the words big-endian at `at` and runs exactly that many of them. The address is masked
  // as ax_run takes a physical one, and RAM behind the list keeps whatever an earlier, longer list
  // put there.
  void run(const std::vector<u16>& words, u32 at = kList) {
    f.put_words(at, words);
    ax_run(state, f.memory(), at & 0x1FFFFFF, u16(words.size()));
  }

  static u16 hi(u32 a) { return u16(a >> 16); }
  static u16 lo(u32 a) { return u16(a); }

  // Fills one 160-sample block, repeating `samples` from its start as often as needed; it must not
  // be empty, since its size is the divisor. Three values, for example, land at samples 0, 1, 2,
  // then again from 3.
  void put_block(u32 at, const std::vector<i32>& samples) {
    for (u32 i = 0; i < kFrameSamples; ++i) f.put32(at + 4 * i, u32(samples[i % samples.size()]));
  }

  // A nonzero fill lets a test tell a buffer that was cleared or loaded from one that was left
  // alone.
  void fill_buffers(i32 value) {
    for (auto& b : state.buffers) b.fill(value);
  }

  // Returns the block as signed values, so it can be compared with buffer() and constant()
  // directly.
  std::vector<i32> block_at(u32 at) {
    std::vector<i32> out(kFrameSamples);
    for (u32 i = 0; i < kFrameSamples; ++i) out[i] = f.sample(at, i);
    return out;
  }

  std::vector<i32> buffer(u32 k) { return std::vector<i32>(state.buffers[k].begin(), state.buffers[k].end()); }
};

std::vector<i32> constant(i32 v) { return std::vector<i32>(kFrameSamples, v); }

TEST_F(MixerTest, NewStateStartsFromTheTable) {
  const AxState fresh(0x4E8A8B21);
  EXPECT_EQ(fresh.coefficients, build_coefficient_table());
  EXPECT_EQ(fresh.microcode_hash, 0x4E8A8B21u);
  EXPECT_EQ(fresh.compressor_index, 0u);
  for (const auto& b : fresh.buffers) EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](i32 v) { return v == 0; }));
}

// Command 0 reads nine triples, one per buffer: the start value's high half, its low half and a
// signed step. The first gives 100 and -1, so sample 159 is 100 - 159 = -59. The last starts at
// 0x12345678 and steps by -2.
TEST_F(MixerTest, BufferSetup) {
  // Without the old contents, a start of 0 that merely skipped the buffer could not be told from
  // one that clears it.
  fill_buffers(77);
  const u16 setup[27] = {
      0x0000, 100,    0xFFFF,  // 100, 99, ..., -59
      0x0000, 0x0000, 0x0005,  // start 0 clears whatever the step
      0x0001, 0x0000, 0x7FFF,  // 65536 + 32767 i
      0x7FFF, 0xFFFF, 0x0001,  // wraps after the first sample
      0xFFFF, 0xFFFF, 0x0001,  // -1, 0, 1, ...
      0x0000, 0x0001, 0x8000,  // 1 - 32768 i
      0x8000, 0x0000, 0x0000,  // constant
      0x0000, 0x0000, 0x0000, 0x1234, 0x5678, 0xFFFE,
  };
  f.put_words(kData, std::vector<u16>(std::begin(setup), std::end(setup)));
  run({0, hi(kData), lo(kData), 15});
  const auto& b = state.buffers;
  EXPECT_EQ(b[0][0], 100);
  EXPECT_EQ(b[0][1], 99);
  EXPECT_EQ(b[0][159], -59);
  EXPECT_EQ(buffer(1), constant(0));
  EXPECT_EQ(b[2][159], 65536 + 32767 * 159);
  EXPECT_EQ(b[3][0], 0x7FFFFFFF);
  EXPECT_EQ(b[3][1], i32(0x80000000u));
  EXPECT_EQ(b[4][0], -1);
  EXPECT_EQ(b[4][2], 1);
  EXPECT_EQ(b[5][2], 1 - 2 * 32768);
  EXPECT_EQ(buffer(6), constant(i32(0x80000000u)));
  EXPECT_EQ(buffer(7), constant(0));
  EXPECT_EQ(b[8][0], 0x12345678);
  EXPECT_EQ(b[8][159], 0x12345678 - 2 * 159);
}

// The three gains go to main, aux A and aux B in that order, with 0x8000 as 1.0. The product is
// shifted right by 15, rounding down: -3 * 0x4000 is -49152, which becomes -2. For 0x7FFFFFFF *
// 0xFFFF the shifted value is 4294901758, whose low 32 bits read as -65538.
TEST_F(MixerTest, AddsATripleScaledIntoEveryBus) {
  fill_buffers(10);
  put_block(kData, {-80000});
  put_block(kData + kBlock, {-3});
  put_block(kData + 2 * kBlock, {0x7FFFFFFF});
  run({1, hi(kData), lo(kData), 0x8000, 0x4000, 0xFFFF, 15});
  const i32 expected[9] = {
      10 - 80000, 10 - 3,      i32(0x7FFFFFFFu + 10),  // unity; the sum wraps
      10 - 40000, 10 - 2,      10 + 1073741823,        // half, toward minus infinity
      10 - 159998, 10 - 6,     10 - 65538,             // 0xFFFF, low 32 bits kept
  };
  for (u32 k = 0; k < 9; ++k) EXPECT_EQ(buffer(k), constant(expected[k])) << k;
}

// Commands 4 and 5 write an aux bus to RAM and add the returned triple to the main buffers;
// command 9 does only the second half. The aux buffers themselves must come out unchanged.
TEST_F(MixerTest, AuxExchanges) {
  const struct {
    const char* what;
    std::vector<u16> command;  // send at kData, return at kData + 0x1000
    u32 bus;                   // first buffer of the bus sent, 0: none sent
  } cases[] = {
      {"bus A", {4, hi(kData), lo(kData), hi(kData + 0x1000), lo(kData + 0x1000)}, 3},
      {"bus B", {5, hi(kData), lo(kData), hi(kData + 0x1000), lo(kData + 0x1000)}, 6},
      {"bus A without a send address", {4, 0, 0, hi(kData + 0x1000), lo(kData + 0x1000)}, 0},
      {"bus B's return only", {9, hi(kData + 0x1000), lo(kData + 0x1000)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 k = 0; k < 9; ++k) state.buffers[k].fill(i32(1000 * (k + 1)));
    // The marker shows whether a send took place: where `bus` is 0, all three blocks must still
    // hold it.
    for (u32 i = 0; i < 3 * kFrameSamples; ++i) f.put32(kData + 4 * i, 0xDEADBEEF);
    // A send address of 0 means no send, not a write to the start of RAM, so this word has to
    // survive too.
    f.put32(0x80000000, 0xDEADBEEF);
    put_block(kData + 0x1000, {1});
    put_block(kData + 0x1000 + kBlock, {2});
    put_block(kData + 0x1000 + 2 * kBlock, {-3});
    std::vector<u16> list = c.command;
    list.push_back(15);
    run(list);
    EXPECT_EQ(buffer(0), constant(1000 + 1));
    EXPECT_EQ(buffer(1), constant(2000 + 2));
    EXPECT_EQ(buffer(2), constant(3000 - 3));
    for (u32 k = 3; k < 9; ++k) EXPECT_EQ(buffer(k), constant(i32(1000 * (k + 1)))) << k;
    // Buffer k was filled with 1000 * (k + 1), so bus 3 must arrive as 4000, 5000 and 6000.
    for (u32 ch = 0; ch < 3; ++ch)
      EXPECT_EQ(block_at(kData + kBlock * ch), constant(c.bus ? i32(1000 * (c.bus + ch + 1)) : i32(0xDEADBEEF)));
    EXPECT_EQ(f.get32(0x80000000), 0xDEADBEEFu);
  }
}

// Unlike commands 4 and 5, command 16 also replaces the two aux B buffers it sent with the
// returned blocks, besides adding those to main left and right. Both surround buffers, 8 and 2,
// stay as they were.
TEST_F(MixerTest, AuxBStereoExchange) {
  for (u32 k = 0; k < 9; ++k) state.buffers[k].fill(i32(1000 * (k + 1)));
  put_block(kData + 0x1000, {5});
  put_block(kData + 0x1000 + kBlock, {-6});
  run({16, hi(kData), lo(kData), hi(kData + 0x1000), lo(kData + 0x1000), 15});
  EXPECT_EQ(block_at(kData), constant(7000));
  EXPECT_EQ(block_at(kData + kBlock), constant(8000));
  EXPECT_EQ(buffer(6), constant(5));
  EXPECT_EQ(buffer(7), constant(-6));
  EXPECT_EQ(buffer(0), constant(1000 + 5));
  EXPECT_EQ(buffer(1), constant(2000 - 6));
  EXPECT_EQ(buffer(8), constant(9000));
  EXPECT_EQ(buffer(2), constant(3000));
}

// Command 6 writes the main triple out. Command 7 loads one block into both left and right and
// clears surround; command 17 does so with the left copy negated.
TEST_F(MixerTest, MainTripleOutAndBlocksIn) {
  for (u32 k = 0; k < 9; ++k) state.buffers[k].fill(i32(-(k + 1)));
  run({6, hi(kData), lo(kData), 15});
  for (u32 ch = 0; ch < 3; ++ch) EXPECT_EQ(block_at(kData + kBlock * ch), constant(-i32(ch + 1)));

  // The smallest 32-bit value is in the pattern because it has no positive counterpart, which the
  // negating command below has to cope with.
  put_block(kData + 0x1000, {7, i32(0x80000000u), -9});
  run({7, hi(kData + 0x1000), lo(kData + 0x1000), 15});
  EXPECT_EQ(buffer(0), block_at(kData + 0x1000));
  EXPECT_EQ(buffer(1), block_at(kData + 0x1000));
  EXPECT_EQ(buffer(2), constant(0));

  run({17, hi(kData + 0x1000), lo(kData + 0x1000), 15});
  EXPECT_EQ(state.buffers[0][0], -7);
  EXPECT_EQ(state.buffers[0][1], i32(0x80000000u));  // negation wraps
  EXPECT_EQ(state.buffers[0][2], 9);
  EXPECT_EQ(buffer(1), block_at(kData + 0x1000));
  EXPECT_EQ(buffer(2), constant(0));
}

// Command 19 takes six addresses: aux A's triple goes out to the first and buffer 8 to the second,
// then one block each is added to buffers 0, 1, 6 and 7. Each input block holds its own index, so
// a swapped pair of addresses would show in the sums.
TEST_F(MixerTest, AuxAOutAndFourBlocksIn) {
  for (u32 k = 0; k < 9; ++k) state.buffers[k].fill(i32(100 * (k + 1)));
  const u32 at[6] = {kData, kData + 0x1000, kData + 0x2000, kData + 0x3000, kData + 0x4000, kData + 0x5000};
  for (u32 i = 2; i < 6; ++i) put_block(at[i], {i32(i)});
  std::vector<u16> list = {19};
  for (u32 a : at) list.insert(list.end(), {hi(a), lo(a)});
  list.push_back(15);
  run(list);
  EXPECT_EQ(block_at(at[0]), constant(400));
  EXPECT_EQ(block_at(at[0] + kBlock), constant(500));
  EXPECT_EQ(block_at(at[0] + 2 * kBlock), constant(600));
  EXPECT_EQ(block_at(at[1]), constant(900));
  EXPECT_EQ(buffer(0), constant(100 + 2));
  EXPECT_EQ(buffer(1), constant(200 + 3));
  EXPECT_EQ(buffer(6), constant(700 + 4));
  EXPECT_EQ(buffer(7), constant(800 + 5));
  for (u32 k : {2u, 3u, 4u, 5u, 8u}) EXPECT_EQ(buffer(k), constant(i32(100 * (k + 1)))) << k;
}

// Command 14 writes surround as plain 32-bit samples to its first address, and left and right as
// clamped 16-bit pairs to its second. In the first frame -40000 on the right becomes 0x8000 and
// 40000 on the left becomes 0x7FFF.
TEST_F(MixerTest, OutputClampsAndPutsRightFirst) {
  state.buffers[0].fill(-5);
  state.buffers[1].fill(6);
  state.buffers[0][0] = 40000;
  state.buffers[1][0] = -40000;
  state.buffers[0][159] = i32(0x80000000u);
  state.buffers[1][159] = 0x7FFFFFFF;
  state.buffers[2].fill(33);
  run({14, hi(kData), lo(kData), hi(kData + 0x1000), lo(kData + 0x1000), 15});
  EXPECT_EQ(block_at(kData), constant(33));
  const u8* out = f.ram(kData + 0x1000);
  EXPECT_EQ(std::vector<u8>(out, out + 8), (std::vector<u8>{0x80, 0x00, 0x7F, 0xFF, 0x00, 0x06, 0xFF, 0xFB}));
  // Frame 159 starts at byte 4 * 159 = 636. The word after it, at 640, must not be written.
  EXPECT_EQ(std::vector<u8>(out + 636, out + 640), (std::vector<u8>{0x7F, 0xFF, 0x80, 0x00}));
  EXPECT_EQ(f.get32(kData + 0x1000 + 640), 0u);
}

// Each gain block b of the table holds the gain 0x800 * (b + 1), so the
// result tells which block was read.
TEST_F(MixerTest, Compressor) {
  // A gain block is 160 16-bit gains, 320 bytes. Loud blocks start at block 0 and quiet ones at
  // block 10: quiet index 3 reads block 13, whose gain 0x7000 turns 1000 into 875, while loud
  // index 3 reads block 3, gain 0x2000, and gives 250.
  const u32 kGains = 0x80400000;
  for (u32 b = 0; b < 20; ++b)
    for (u32 i = 0; i < kFrameSamples; ++i) f.put16(kGains + 320 * b + 2 * i, u16(0x800 * (b + 1)));
  // Loud means that a sample of left or right has a magnitude above the threshold; equal is still
  // quiet. A loud list sets the index to `loud`, a quiet one counts it down to 0. In the last row
  // gain 0xA000 is 1.25, and the product wraps to a negative value.
  const struct {
    const char* what;
    i32 left, right;  // every sample of buffers 0 and 1; right[5] = peak
    i32 peak;
    u16 threshold, loud;
    u32 index_before, index_after;
    i32 left_after, right_after;
  } cases[] = {
      {"quiet at the threshold, index 0: untouched", 1000, -1000, -1000, 1000, 4, 0, 0, 1000, -1000},
      {"quiet, index 3: quiet block 3, index 2", 1000, 1000, 1000, 1000, 4, 3, 2, 875, 875},
      {"loud, index 3: loud block 3, index = loud", 1000, 1000, -1001, 1000, 7, 3, 7, 250, 250},
      {"loud, index 0", 4000, 4000, 4000, 1000, 9, 0, 9, 250, 250},
      {"-2^31 counts as quiet", 0, 0, i32(0x80000000u), 0, 4, 0, 0, 0, 0},
      {"low 32 bits of the product", 0x7FFFFFFF, 0, 0, 0, 4, 19, 4, -1610612738, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state.buffers[0].fill(c.left);
    state.buffers[1].fill(c.right);
    // A single sample in the middle of the right buffer decides the row, so the search has to
    // cover more than the first sample and more than the left channel.
    state.buffers[1][5] = c.peak;
    state.buffers[2].fill(0x7FFFFFFF);  // never looked at
    state.compressor_index = c.index_before;
    run({18, c.threshold, c.loud, hi(kGains), lo(kGains), 15});
    EXPECT_EQ(state.compressor_index, c.index_after);
    EXPECT_EQ(buffer(0), constant(c.left_after));
    // Only sample 0 is compared here, because sample 5 holds the peak and is scaled to something
    // else.
    EXPECT_EQ(state.buffers[1][0], c.right_after);
    EXPECT_EQ(buffer(2), constant(0x7FFFFFFF));
  }
}

// Ids 10, 11 and 12 take no argument words. If one did, it would swallow the 7 or its address and
// the block would not be loaded.
TEST_F(MixerTest, SkippedWordsAndIdsWithoutArguments) {
  put_block(kData, {42});
  // Command 8's ten words would end the run if they were executed.
  run({8, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 10, 11, 12, 7, hi(kData), lo(kData), 15});
  EXPECT_EQ(buffer(0), constant(42));
}

// Unknown ids end the run just as 15 does: the load behind them must not happen, so buffer 0 keeps
// its 5.
TEST_F(MixerTest, EndingIds) {
  for (u16 id : {u16(15), u16(20), u16(21), u16(0xFFFF)}) {
    SCOPED_TRACE(id);
    fill_buffers(5);
    put_block(kData, {42});
    run({id, 7, hi(kData), lo(kData)});
    EXPECT_EQ(buffer(0), constant(5));
  }
}

TEST_F(MixerTest, ListsThatRunOut) {
  put_block(kData, {42});
  fill_buffers(5);
  run({});
  EXPECT_EQ(buffer(0), constant(5));

  // No end command: the run ends with the words.
  run({7, hi(kData), lo(kData)});
  EXPECT_EQ(buffer(0), constant(42));

  // Missing argument words read as 0: the address's low half here...
  put_block(kData, {43});
  // The low half of kData is 0, so a missing word read as 0 still gives the right address.
  run({7, hi(kData)});
  EXPECT_EQ(buffer(0), constant(43));

  // ...and a whole address here: the setup block at 0x80000000.
  f.put_words(0x80000000, {0, 5, 1});
  // The word behind this list in RAM is still 0x8030 from the run above. Going by RAM instead of
  // the word count would therefore find the setup block at kData rather than at 0x80000000.
  run({0});
  EXPECT_EQ(state.buffers[0][0], 5);
  EXPECT_EQ(state.buffers[0][159], 164);
}

// Command 13 takes an address and a word count. The 17 after it would load -42 into the left
// buffer, so any return to the first list would show. The first continuation is three zero words:
// a command 0 whose setup block, also zero, clears the buffers.
TEST_F(MixerTest, Continuation) {
  put_block(kData, {42});
  // The continuation replaces the rest of the first list.
  run({13, hi(kList + 0x100), lo(kList + 0x100), 3, 17, hi(kData), lo(kData)}, kList);
  EXPECT_EQ(buffer(0), constant(0));

  fill_buffers(5);
  f.put_words(kList + 0x100, {7, hi(kData), lo(kData), 15});
  run({13, hi(kList + 0x100), lo(kList + 0x100), 4, 17, hi(kData), lo(kData)});
  EXPECT_EQ(buffer(0), constant(42));

  // A list of no words ends the run.
  fill_buffers(5);
  run({13, hi(kList + 0x100), lo(kList + 0x100), 0, 7, hi(kData), lo(kData)});
  EXPECT_EQ(buffer(0), constant(5));
}

// Command 2 sets the voice list and command 3 processes it, here from the continued list. The
// samples are -50 and have to come out as 50; 100 would mean that the voice had been mixed twice.
TEST_F(MixerTest, VoiceListAddressOutlivesAContinuation) {
  const u32 kVoice = 0x80500000;
  f.put_aram16(0x1000, std::vector<i16>(200, -50));
  VoiceWords w{};
  w[voice::kResampler] = 2;
  w[voice::kMixerControl] = 0x0001;
  w[voice::kRunning] = 1;
  w[9] = 0x8000;
  w[voice::kEnvelopeVolume] = 0x8000;
  w[voice::kFormat] = 0x0A;
  w[voice::kGain] = 0x0800;
  w[voice::kEndAddress + 1] = 0xFFFF;
  w[voice::kCurrentAddress + 1] = 0x1000;
  write_voice_block(f.memory(), kVoice, Layout::newer, w);
  f.put_words(kList + 0x100, {3, 15});
  run({3, 2, hi(kVoice), lo(kVoice), 13, hi(kList + 0x100), lo(kList + 0x100), 2});
  EXPECT_EQ(buffer(0), constant(50));  // the first 3 had no voice list yet
  // Exactly 160 samples were consumed, one per output sample, and the new position was written
  // back to the voice block.
  EXPECT_EQ(f.get16(kVoice + 2 * (voice::kCurrentAddress + 1)), 0x1000 + 160);
}

// The layout follows from the state's microcode hash. In the older one, bit 0 of the mixer control
// feeds four buffers, which is why four gain words are set here instead of one.
TEST_F(MixerTest, OlderMicrocodeReadsOlderBlocks) {
  state.microcode_hash = kOlderMicrocodeHash;
  const u32 kVoice = 0x80500000;
  f.put_aram16(0x1000, std::vector<i16>(200, -50));
  VoiceWords w{};
  w[voice::kResampler] = 2;
  w[voice::kMixerControl] = 0x0001;  // older: main left, right, aux A left and right
  w[voice::kRunning] = 1;
  for (u32 v : {9u, 11u, 13u, 15u}) w[v] = 0x8000;
  w[voice::kEnvelopeVolume] = 0x8000;
  w[voice::kFormat] = 0x0A;
  w[voice::kGain] = 0x0800;
  w[voice::kEndAddress + 1] = 0xFFFF;
  w[voice::kCurrentAddress + 1] = 0x1000;
  // The block has to be written in the layout the mixer will read: an older block leaves out words
  // 93-96, so the words behind them sit elsewhere.
  write_voice_block(f.memory(), kVoice, Layout::older, w);
  run({2, hi(kVoice), lo(kVoice), 3, 15});
  for (u32 k : {0u, 1u, 3u, 4u}) EXPECT_EQ(buffer(k), constant(50)) << k;
  for (u32 k : {2u, 5u, 6u, 7u, 8u}) EXPECT_EQ(buffer(k), constant(0)) << k;
}

// For instance 0x02300000 & 0x1FFFFFF is 0x00300000, the same place as kData.
TEST_F(MixerTest, AddressesAreTakenModulo32MiB) {
  state.buffers[0].fill(1);
  state.buffers[1].fill(2);
  state.buffers[2].fill(3);
  // Uncached view, no view bit and a bit above 32 MiB: all land at kData.
  for (u32 alias : {0xC0300000u, 0x00300000u, 0x02300000u}) {
    SCOPED_TRACE(alias);
    // Clears the result of the previous alias, which would otherwise satisfy the check by itself.
    put_block(kData, {0});
    run({6, hi(alias), lo(alias), 15});
    EXPECT_EQ(block_at(kData), constant(1));
  }
  // A list address is masked the same way.
  put_block(kData, {9});
  f.put_words(kList, {7, hi(kData), lo(kData), 15});
  ax_run(state, f.memory(), (kList & 0x1FFFFFF) | 0x02000000, 4);
  EXPECT_EQ(buffer(0), constant(9));
}

// Only 256 bytes remain from kLast to the end of RAM, less than a 640-byte block. The access fails
// as a whole: the part inside RAM is neither read nor written.
TEST_F(MixerTest, OutsideRamReadsZerosAndDropsWrites) {
  fill_buffers(5);
  const u32 kLast = 0x817FFF00;  // a block from here would pass the end of RAM
  for (u32 i = 0; i < 256; i += 4) f.put32(kLast + i, 0xA5A5A5A5);
  run({7, hi(kLast), lo(kLast), 15});
  EXPECT_EQ(buffer(0), constant(0));
  fill_buffers(5);
  // Covers a block that straddles the end of RAM as well as one that starts beyond it.
  run({6, hi(kLast), lo(kLast), 14, hi(0x81900000), lo(0x81900000), hi(kLast), lo(kLast), 15});
  for (u32 i = 0; i < 256; i += 4) EXPECT_EQ(f.get32(kLast + i), 0xA5A5A5A5u) << i;

  // An unreadable list reads as zeros: commands 0 from guest address 0x80000000.
  f.put_words(0x80000000, {0, 8, 0});
  // Sixteen words need 32 bytes, but only 16 remain before the end of RAM. The zeros make five
  // full commands 0 and a sixth with its arguments missing, all using the same setup block.
  ax_run(state, f.memory(), 0x017FFFF0, 16);
  EXPECT_EQ(buffer(0), constant(8));
}

// Mixer output can be rolled back like other guest writes, but it must not fire the write watch,
// although the watched range covers the blocks written.
TEST_F(MixerTest, WritesAreJournaledButNotWatched) {
  state.buffers[0].fill(7);
  put_block(kData, {1});
  int watched = 0;
  f.cpu->write_watch_addr = kData;
  f.cpu->write_watch_len = 0x2000;
  *f.cpu->host->write_watch_callback.borrow_mut() =
      std::make_shared<korv::rt::RangeCallback>([&](korv::rt::Cpu&, u32, u32) { ++watched; });
  korv::mem::begin_journal(f.cpu->memory);
  run({6, hi(kData), lo(kData), 15});
  const korv::mem::Journal journal = korv::mem::end_journal(f.cpu->memory);
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(block_at(kData), constant(7));
  korv::mem::rollback_journal(f.cpu->memory, journal);
  EXPECT_EQ(block_at(kData), constant(1));
}

// The list continues with itself at the same address and length, so it would run forever; the run
// has to be stopped with a fatal error naming the list's physical address.
TEST_F(MixerTest, CircularContinuationIsFatal) {
  EXPECT_EQ(fatal_text_of([&] { run({10, 13, hi(kList), lo(kList), 5}); }),
            "the command list at 0x00200000 does not end");
}

// The second list adds main left to what the first one loaded, giving 6. Clearing the buffers at
// the start of a list would give 3.
TEST_F(MixerTest, BuffersCarryOverBetweenLists) {
  put_block(kData, {3});
  run({7, hi(kData), lo(kData), 15});
  run({1, hi(kData), lo(kData), 0x8000, 0, 0, 15});
  EXPECT_EQ(buffer(0), constant(3 + 3));
}

}  // namespace
