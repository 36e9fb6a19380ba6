#pragma once
// A GxHost and a GxRenderer for tests: guest memory in a plain buffer, every
// call logged in order, every draw and copy recorded.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gx/attributes.h"
#include "gx/host.h"

namespace korv::gx::testing {

// 32 MiB of guest memory addressed by (address & 0x1FFFFFF); bytes past the
// end read as zeros.
class FakeMemory : public MemorySource {
 public:
  static constexpr u32 kSize = 0x2000000;
  FakeMemory();
  void read_memory(u32 address, std::span<u8> out) override;
  void write(u32 address, std::span<const u8> bytes);
  std::span<const u8> view(u32 address, u32 length) const;

 private:
  struct Free {
    void operator()(u8* p) const { std::free(p); }
  };
  std::unique_ptr<u8, Free> bytes_;
};

struct RecordedDraw {
  std::vector<VertexAttribute> attributes;
  std::vector<u8> vertices;
  u16 count;
  u8 primitive;
  u8 format;
  friend bool operator==(const RecordedDraw&, const RecordedDraw&) = default;
};

class FakeRenderer : public GxRenderer {
 public:
  void draw(GxState& state, const GxDraw& draw, MemorySource& memory) override;
  void copy(GxState& state, u32 value, MemorySource& memory) override;
  bool wants_deltas() override { return deltas; }
  void finish() override { ++finishes; }
  std::vector<MemoryWrite> take_writes() override;

  bool deltas = false;
  std::vector<RecordedDraw> draws;
  std::vector<u32> copies;
  u32 finishes = 0;
  // Handed out by the next take_writes.
  std::vector<MemoryWrite> writes;
  // Runs at every draw and copy, before it is recorded.
  std::function<void(GxState&, MemorySource&)> on_work;
};

// Logs every call as one line: "read 0x00001000 16", "has_renderer",
// "draw 90 0 3 <bytes>", "copy 0x004000", "command 61 52 00 40 00".
class FakeHost : public GxHost {
 public:
  void read_memory(u32 address, std::span<u8> out) override;
  void command(std::span<const u8> bytes) override;
  bool has_renderer() override;
  void draw(GxState& state, const GxDraw& draw) override;
  void copy(GxState& state, u32 value) override;

  FakeMemory memory;
  FakeRenderer* renderer = nullptr;
  std::vector<std::string> calls;
};

std::string hex_bytes(std::span<const u8> bytes);

}  // namespace korv::gx::testing
