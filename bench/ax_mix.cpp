// Audio mixing cost: one 160-frame command list (buffer setup, the voice
// list, both aux exchanges, the compressor and the output) with N busy
// voices, each looping ADPCM through the four-tap resampler at a ratio of
// about 1.1, the low-pass filter on and all nine channels ramping. A video
// field (16.68 ms) needs 16.68 / 5 lists, so `field_share` (list time /
// 5 ms) is the fraction of a field's real time the mixing takes. The game's
// audio library drives at most 64 voices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "ax/mixer.h"
#include "fixed_iterations.h"
#include "mem/memory.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace {

using namespace korv;
using namespace korv::ax;

constexpr u32 kList = 0x80200000;
constexpr u32 kSetup = 0x80210000;
constexpr u32 kAux = 0x80220000;     // send and return triples of both buses
constexpr u32 kOutput = 0x80230000;  // surround block and stereo output
constexpr u32 kGains = 0x80240000;
constexpr u32 kVoices = 0x80300000;
constexpr u32 kVoiceStride = 0x100;
constexpr u32 kUpdates = 0x802F0000;

void put16(korv::rt::Cpu& cpu, u32 at, u16 v) { korv::mem::store_be16(cpu.memory.ram + (at & 0x1FFFFFF), v); }

void BM_ax_list(benchmark::State& state) {
  const u32 voices = u32(state.range(0));
  auto cpu = korv::rt::new_cpu();
  std::vector<u8> aram(kAramSize);
  std::mt19937 rng(7);
  for (u32 i = 0; i < 0x10000; ++i) aram[i] = u8(rng());
  for (u32 frame = 0; frame < 0x10000 / 8; ++frame) aram[8 * frame] = u8((rng() & 0x70) | (rng() % 12));

  for (u32 v = 0; v < voices; ++v) {
    const u32 at = kVoices + kVoiceStride * v;
    VoiceWords w{};
    const u32 next = v + 1 < voices ? at + kVoiceStride : 0;
    w[voice::kNext] = u16(next >> 16);
    w[voice::kNext + 1] = u16(next);
    w[voice::kResampler] = 0;
    w[voice::kFilterSelector] = u16(v % 3);
    w[voice::kMixerControl] = 0x3FFF;
    w[voice::kRunning] = 1;
    for (u32 word = 9; word <= 25; word += 2) {
      w[word] = u16(0x2000 + 0x100 * v);
      w[word + 1] = 1;
    }
    w[voice::kUpdateList] = u16(kUpdates >> 16);
    w[voice::kUpdateList + 1] = u16(kUpdates);
    w[voice::kEnvelopeVolume] = 0x7000;
    w[voice::kLoopFlag] = 1;
    w[voice::kFormat] = 0x00;
    const u32 start = 0x2000 * (v % 8);  // nibble addresses of 4 KiB of ADPCM each
    w[voice::kLoopAddress + 1] = u16(start + 2);
    w[voice::kEndAddress + 1] = u16(start + 0x1FFF);
    w[voice::kCurrentAddress + 1] = u16(start + 2);
    for (u32 i = 0; i < 16; ++i) w[voice::kAdpcmCoefficients + i] = u16(i % 2 ? -900 - 40 * i : 1800 + 60 * i);
    w[voice::kPredictorScale] = aram[start / 2];
    w[voice::kRatio] = 1;
    w[voice::kRatio + 1] = u16(0x1A00 + 0x40 * v);
    w[voice::kLowPassOn] = 1;
    w[voice::kLowPassInput] = 0x6000;
    w[voice::kLowPassFeedback] = 0x2000;
    write_voice_block(AxMemory{*cpu, aram}, at, Layout::newer, w);
  }

  auto hi = [](u32 a) { return u16(a >> 16); };
  auto lo = [](u32 a) { return u16(a); };
  const std::vector<u16> list = {
      0,  hi(kSetup),          lo(kSetup),          2,  hi(kVoices),      lo(kVoices),          3,
      4,  hi(kAux),            lo(kAux),            hi(kAux + 0x1000),    lo(kAux + 0x1000),    5,
      hi(kAux + 0x2000),       lo(kAux + 0x2000),   hi(kAux + 0x3000),    lo(kAux + 0x3000),    18,
      0x7000,                  9,                   hi(kGains),           lo(kGains),           14,
      hi(kOutput),             lo(kOutput),         hi(kOutput + 0x1000), lo(kOutput + 0x1000), 15,
  };
  for (u32 i = 0; i < list.size(); ++i) put16(*cpu, kList + 2 * i, list[i]);
  for (u32 i = 0; i < 20 * 160; ++i) put16(*cpu, kGains + 2 * i, u16(0x6000 + i % 0x1000));

  AxState ax(0);
  const AxMemory memory{*cpu, aram};
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ax_run(ax, memory, kList & 0x1FFFFFF, u16(list.size()));
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
  if (state.iterations() > 0) state.counters["field_share"] = spent.count() / double(state.iterations()) / 0.005;
  state.SetItemsProcessed(state.iterations() * voices * kFrameSamples);
  state.SetLabel("voice samples");
}

BENCHMARK(BM_ax_list)->ArgName("voices")->Arg(1)->Arg(16)->Arg(64)->Apply(fixed_iterations);

}  // namespace
