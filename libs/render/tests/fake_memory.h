#pragma once
// Guest memory for the renderer's tests: 32 MiB addressed by the low 25 bits,
// with a log of every read.
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "gx/host.h"
#include "base/ints.h"

namespace korv::render::testing {

class FakeMemory : public gx::MemorySource {
 public:
  FakeMemory() : bytes_(0x2000000, 0) {}

  void read_memory(u32 address, std::span<u8> out) override {
    reads.emplace_back(address, u32(out.size()));
    for (size_t i = 0; i < out.size(); ++i) out[i] = bytes_[(address + i) & 0x1FFFFFF];
  }

  void write(u32 address, std::span<const u8> data) {
    for (size_t i = 0; i < data.size(); ++i) bytes_[(address + i) & 0x1FFFFFF] = data[i];
  }
  void fill(u32 address, u32 length, u8 value) { std::memset(&bytes_[address & 0x1FFFFFF], value, length); }

  std::vector<std::pair<u32, u32>> reads;  // (address, length)

 private:
  std::vector<u8> bytes_;
};

}  // namespace korv::render::testing
