#pragma once
// The decoder's host in the renderer's tests: draws and copies go to a
// renderer, and after each copy its finished writes go into guest memory
// where the game left the bytes alone since the copy was issued, as the SDK
// writes them.
#include <span>
#include <vector>

#include "gx/host.h"
#include "render/tests/fake_memory.h"

namespace korv::render::testing {

class RouteHost final : public gx::GxHost {
 public:
  RouteHost(gx::GxRenderer& renderer, FakeMemory& memory) : renderer_(renderer), memory_(memory) {}
  void read_memory(u32 address, std::span<u8> out) override { memory_.read_memory(address, out); }
  void command(std::span<const u8>) override {}
  bool has_renderer() override { return true; }
  void draw(gx::GxState& state, const gx::GxDraw& draw) override { renderer_.draw(state, draw, memory_); }
  void copy(gx::GxState& state, u32 value) override {
    renderer_.copy(state, value, memory_);
    apply_writes();
  }
  void apply_writes() {
    for (gx::MemoryWrite& w : renderer_.take_writes()) {
      bool applied = true;
      if (w.bytes_at_copy) {
        std::vector<u8> now(w.bytes.size());
        memory_.read_memory(w.address & 0x1FFFFFF, now);
        applied = now == *w.bytes_at_copy;
      }
      if (applied) memory_.write(w.address & 0x1FFFFFF, w.bytes);
      (applied ? written : skipped).push_back(std::move(w));
    }
  }

  // Every write taken, as the SDK wrote it or left it out.
  std::vector<gx::MemoryWrite> written;
  std::vector<gx::MemoryWrite> skipped;

 private:
  gx::GxRenderer& renderer_;
  FakeMemory& memory_;
};

}  // namespace korv::render::testing
