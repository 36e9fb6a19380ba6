// Random 32 KiB reads from disc images of every container format, against
// the plain image: throughput, and how often a read makes the reader
// decompress a group or block.
//
// The images (192 MiB, a quarter incompressible) are made on first use in
// the temporary directory and kept there: the plain image and RVZ by the
// test tools, the others by wit with its default settings (WIA LZMA groups
// of 40 MiB, GCZ blocks of 16 KiB, CISO and WBFS blocks of 2 MiB).
#ifdef KORV_BENCH_DISC

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "disc/image.h"
#include "disc/testing/rvz_writer.h"
#include "disc/testing/synthetic_disc.h"

namespace {

using namespace korv;
using korv::u64;
using korv::u8;

constexpr u64 kDiscSize = 192u << 20;
constexpr std::size_t kReadSize = 0x8000;

std::filesystem::path bench_dir() { return std::filesystem::temp_directory_path() / "korv-disc-bench-1"; }

// Files of the kind a game carries: some already compressed, most not.
test_disc::DiscSpec bench_spec() {
  test_disc::DiscSpec spec = test_disc::standard_disc_spec();
  spec.files.clear();
  for (int i = 0; i < 24; ++i) {
    std::vector<u8> bytes = test_disc::random_bytes(0x600000, static_cast<u64>(i));
    if (i % 4 != 0) {
      for (std::size_t k = 0; k < bytes.size(); ++k) {
        bytes[k] = static_cast<u8>((k * 7 + (k >> 9) * 13) ^ (bytes[k] & 0x03));
      }
    }
    spec.files.push_back({fmt::format("data/file{:02}.bin", i), std::move(bytes), std::nullopt});
  }
  spec.image_size = kDiscSize;
  return spec;
}

const std::filesystem::path& image(const std::string& name) {
  static std::filesystem::path dir = [] {
    std::filesystem::path dir = bench_dir();
    std::filesystem::create_directories(dir);
    if (!std::filesystem::exists(dir / "disc.rvz")) {
      test_disc::BuiltDisc disc = test_disc::build_disc(bench_spec());
      test_disc::write_file(dir / "disc.iso", disc.image);
      for (const char* format : {"ciso", "gcz", "wbfs", "wia"}) {
        std::string command = fmt::format("{} copy -q --overwrite --{} '{}' '{}'", KORV_WIT, format,
                                          (dir / "disc.iso").string(), (dir / ("disc." + std::string(format))).string());
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "wit failed: %s\n", command.c_str());
      }
      test_disc::write_file(dir / "disc.rvz", test_disc::write_rvz(disc.image, {}, {0x20000, true, 5}));
    }
    return dir;
  }();
  static std::map<std::string, std::filesystem::path> paths;
  return paths.emplace(name, dir / name).first->second;
}

// `window`: reads fall in the first `window` bytes of the disc data (a game
// reading one file), or anywhere on the disc when 0.
void random_reads(benchmark::State& state, const std::string& name, u64 window) {
  auto opened = disc::open_disc_image(image(name));
  if (!opened) {
    state.SkipWithError(opened.error().text().c_str());
    return;
  }
  disc::DiscImage& disc = opened.value();
  u64 start = 0x20000, span = (window ? window : kDiscSize - start) - kReadSize;
  std::mt19937_64 random(1);
  std::vector<u8> buffer(kReadSize);
  // A game reading one file has decoded its groups after the first reads.
  for (u64 at = start; window && at < start + window; at += kReadSize) {
    if (auto error = disc::read_disc_at(disc, at, buffer)) state.SkipWithError(error->text.c_str());
  }
  u64 decoded = disc.groups_decoded();
  for (auto _ : state) {
    u64 offset = (start + random() % span) & ~u64{31};
    if (auto error = disc::read_disc_at(disc, offset, buffer)) {
      state.SkipWithError(error->text.c_str());
      return;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kReadSize));
  state.counters["groups_per_read"] =
      static_cast<double>(disc.groups_decoded() - decoded) / static_cast<double>(state.iterations());
}

void register_all() {
  for (const char* name : {"disc.iso", "disc.ciso", "disc.wbfs", "disc.gcz", "disc.rvz", "disc.wia"}) {
    benchmark::RegisterBenchmark(fmt::format("DiscRead/anywhere/{}", name).c_str(), random_reads, name, 0)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(fmt::format("DiscRead/in_4MiB/{}", name).c_str(), random_reads, name,
                                 u64{4} << 20)
        ->Unit(benchmark::kMicrosecond);
  }
}

const int registered = (register_all(), 0);

}  // namespace

#endif
