// Texture decoding speed per format, in texels per second: one 256 x 256
// level of random bytes (random palette indices and colours included).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "fixed_iterations.h"
#include "gx/texture_decode.h"
#include "gx/texture_format.h"

namespace {

using korv::u32;
using korv::u8;

// Times one format, given as the benchmark's argument. The format also seeds the generator, so a
// format decodes the same bytes in every run.
void BM_decode_texture(benchmark::State& state) {
  const u32 format = u32(state.range(0));
  constexpr u32 kSide = 256;
  std::mt19937 rng(format);
  std::vector<u8> bytes(korv::gx::texture_byte_size(kSide, kSide, format, 1));
  for (u8& b : bytes) b = u8(rng());
  std::vector<u8> palette(korv::gx::palette_byte_size(format));
  for (u8& b : palette) b = u8(rng());
  for (auto _ : state) {
    // The palette format is the same for all runs, so the indexed formats differ only in how their
    // indices are stored.
    auto levels = korv::gx::decode_texture(bytes, kSide, kSide, 1, format, palette, korv::gx::kTlutRGB5A3);
    benchmark::DoNotOptimize(levels.data());
  }
  // Each iteration counts 256 * 256 = 65536 items, which makes the reported item rate texels per
  // second.
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
  state.SetLabel("texels");
}

BENCHMARK(BM_decode_texture)
    ->ArgName("format")
    ->Apply([](benchmark::internal::Benchmark* b) {
      // Adds one run per listed format, then applies the iteration settings shared with the other
      // benchmarks.
      for (u32 f : {korv::gx::kTexI4, korv::gx::kTexI8, korv::gx::kTexIA4, korv::gx::kTexIA8, korv::gx::kTexRGB565,
                    korv::gx::kTexRGB5A3, korv::gx::kTexRGBA8, korv::gx::kTexCI4, korv::gx::kTexCI8,
                    korv::gx::kTexCI14, korv::gx::kTexCMPR})
        b->Arg(f);
      fixed_iterations(b);
    });

}  // namespace
