#pragma once
// Test set-ups of the console services: a small disc image on a temporary
// file, a bare Sdk (register window and interrupt delivery, no replaced
// functions and no video-field event, so that the queue can run empty), and
// the console lines it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "disc/image.h"
#include "rt/cpu.h"
#include "sdk/sdk.h"

namespace korv::sdk::testing {

// A plain image of `size` bytes: the console's disc magic in its header,
// every other byte a function of its offset.
std::vector<u8> pattern_image(u32 size);

// Opens `image` from a file of its own in the temporary directory.
disc::DiscImage open_image(std::span<const u8> image);
disc::DiscImage open_pattern_image(u32 size = 0x100000);

// Guest main memory nobody in the tests' guest programs uses.
inline constexpr u32 kScratch = 0x80200000;
inline constexpr u32 kStackTop = 0x81000000;

struct BareSdk {
  explicit BareSdk(disc::DiscImage disc = open_pattern_image());

  std::unique_ptr<rt::Cpu> cpu_box;
  rt::Cpu& cpu;
  std::shared_ptr<Sdk> sdk;
  std::vector<std::string> lines;  // console sink
};

// Collects the console sink's lines in `lines`.
void capture_console(Sdk& sdk, std::vector<std::string>& lines);

}  // namespace korv::sdk::testing
