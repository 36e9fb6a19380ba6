#pragma once
// Seeded random GX command streams that are well formed: every draw is sized
// for the vertex formats the stream itself sets up, and every display list
// it calls lies in the memory it hands back.
#include <random>
#include <vector>

#include "gx/testing/stream_builder.h"

namespace korv::gx::testing {

struct MemoryRegion {
  u32 address;
  std::vector<u8> bytes;
};

struct RandomStream {
  StreamBuilder stream;
  std::vector<MemoryRegion> memory;  // to be written into guest memory first
};

struct RandomStreamOptions {
  u32 commands = 120;
  u32 max_list_depth = 2;
  bool display_lists = true;
};

RandomStream random_stream(u64 seed, const RandomStreamOptions& options = {});

// Guest memory the random streams index into: vertex and XF arrays, palettes
// and textures.
inline constexpr u32 kRandomArrayBase = 0x00100000;
inline constexpr u32 kRandomArraySize = 0x00010000;
// Display lists are placed from here on.
inline constexpr u32 kRandomListBase = 0x00200000;

}  // namespace korv::gx::testing
