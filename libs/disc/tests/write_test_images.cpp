// Build-time tool: writes the plain and RVZ test images of the disc tests
// into a directory (the other containers are made from plain.iso by wit);
// with --small, tiny ones that seed the fuzz targets.
//
//   korv_write_disc_test_images [--small] DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "disc/testing/rvz_writer.h"
#include "disc/testing/synthetic_disc.h"

using namespace korv;
using namespace korv::test_disc;

PaddingRun padding_run(u64 offset, u64 size) {
  PaddingRun run{offset, size, {}};
  std::vector<u8> seed = random_bytes(run.seed.size(), offset);
  std::copy(seed.begin(), seed.end(), run.seed.begin());
  return run;
}

// Padding beyond the standard files: one run that starts off a sector
// boundary and crosses group boundaries, one a whole sector, one tiny.
std::vector<PaddingRun> test_padding() {
  return {padding_run(0x900123, 0x30000), padding_run(0xA00000, 0x8000), padding_run(0xB10000, 0x100)};
}

void write_small_images(const std::filesystem::path& dir) {
  DiscSpec spec = standard_disc_spec();
  spec.files = {{"data.bin", random_bytes(0x3000, 9), std::nullopt}};
  spec.image_size = 0;
  spec.padding = {padding_run(0xB100, 0x1000)};
  BuiltDisc disc = build_disc(spec);
  write_file(dir / "small.iso", disc.image);
  write_file(dir / "small-zstd.rvz", write_rvz(disc.image, spec.padding, {0x8000, true, 3}));
  write_file(dir / "small-none.rvz", write_rvz(disc.image, spec.padding, {0x8000, false, 0}));
  write_file(dir / "main.dol", spec.main_executable);
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--small") {
    std::filesystem::create_directories(argv[2]);
    write_small_images(argv[2]);
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: korv_write_disc_test_images [--small] DIR\n");
    return 1;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  DiscSpec spec = standard_disc_spec();
  BuiltDisc plain = build_disc(spec);
  write_file(dir / "plain.iso", plain.image);
  write_file(dir / "plain-2m.rvz", write_rvz(plain.image, {}, {0x200000, true, 5}));

  spec.padding = test_padding();
  BuiltDisc padded = build_disc(spec);
  write_file(dir / "padded.iso", padded.image);
  write_file(dir / "padded-zstd.rvz", write_rvz(padded.image, spec.padding, {0x20000, true, 5}));
  write_file(dir / "padded-none.rvz", write_rvz(padded.image, spec.padding, {0x8000, false, 0}));
  return 0;
}
