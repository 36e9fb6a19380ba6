#pragma once
// A test tool: writes RVZ images (the WIA layout with Zstandard groups and
// packed groups whose padding runs are stored as seeds) from a plain image,
// as an independent source of RVZ files for the reader's tests.
#include <span>
#include <vector>

#include "disc/testing/synthetic_disc.h"

namespace korv::test_disc {

struct RvzOptions {
  u32 chunk_size = 0x20000;  // a multiple of 0x8000
  bool compress = true;      // Zstandard; otherwise the method is "none"
  int level = 5;
};

// `padding`: the padding runs of `disc` (as built by `build_disc`); the
// part of each run inside the group where it begins is stored as its seed,
// the rest as literal bytes.
std::vector<u8> write_rvz(std::span<const u8> disc, std::span<const PaddingRun> padding,
                          const RvzOptions& options);

}  // namespace korv::test_disc
