// Build-time tool: writes the plain and RVZ test images of the disc tests
// into a directory (the other containers are made from plain.iso by wit).
//
//   korv_write_disc_test_images DIR
#include <cstdio>
#include <filesystem>

#include "disc/testing/rvz_writer.h"
#include "disc/testing/synthetic_disc.h"

using namespace korv::test_disc;

// Padding beyond the standard files: one run that starts off a sector
// boundary and crosses group boundaries, one a whole sector, one tiny.
std::vector<PaddingRun> test_padding() {
  std::vector<PaddingRun> runs;
  const u64 places[][2] = {{0x900123, 0x30000}, {0xA00000, 0x8000}, {0xB10000, 0x100}};
  for (const auto& place : places) {
    PaddingRun run{place[0], place[1], {}};
    std::vector<u8> seed = random_bytes(run.seed.size(), place[0]);
    std::copy(seed.begin(), seed.end(), run.seed.begin());
    runs.push_back(run);
  }
  return runs;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: korv_write_disc_test_images DIR\n");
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
