// The same five-frame GX stream through the renderer used directly and on
// its threads, with the XFB made on the CPU and on the GPU: identical frames
// and identical guest memory.
#include <gtest/gtest.h>

#include "gpu/testing/gpu_testing.h"
#include "gx/decode.h"
#include "gx/testing/random_stream.h"
#include "gx/tracking.h"
#include "render/copy.h"
#include "render/tests/fake_memory.h"
#include "render/thread.h"

namespace korv::render {
namespace {

using gx::testing::StreamBuilder;

// The decoder's host, sending draws and copies to a renderer and writing
// its finished copies into guest memory where the game left the bytes alone.
class RouteHost : public gx::GxHost {
 public:
  RouteHost(gx::GxRenderer& renderer, testing::FakeMemory& memory) : renderer_(renderer), memory_(memory) {}
  void read_memory(u32 address, std::span<u8> out) override { memory_.read_memory(address, out); }
  void command(std::span<const u8>) override {}
  bool has_renderer() override { return true; }
  void draw(gx::GxState& state, const gx::GxDraw& draw) override { renderer_.draw(state, draw, memory_); }
  void copy(gx::GxState& state, u32 value) override {
    renderer_.copy(state, value, memory_);
    apply_writes();
  }
  void apply_writes() {
    for (const gx::MemoryWrite& w : renderer_.take_writes()) {
      if (w.bytes_at_copy) {
        std::vector<u8> now(w.bytes.size());
        memory_.read_memory(w.address & 0x1FFFFFF, now);
        if (now != *w.bytes_at_copy) continue;
      }
      memory_.write(w.address & 0x1FFFFFF, w.bytes);
    }
  }

 private:
  gx::GxRenderer& renderer_;
  testing::FakeMemory& memory_;
};

void copy(StreamBuilder& s, u32 left, u32 top, u32 width, u32 height, u32 destination, u32 value) {
  s.bp(0x49, left | top << 10);
  s.bp(0x4A, (width - 1) | (height - 1) << 10);
  s.bp(0x4B, destination >> 5);
  s.bp(0x4D, 0x400 >> 5);
  s.bp(0x52, value);
}

// Five frames of random draws, each ending with a copy through memory, a
// copy kept on the GPU, a frame and a clear.
struct Stream {
  std::vector<u8> bytes;
  std::vector<gx::testing::MemoryRegion> memory;
};

Stream five_frames() {
  Stream out;
  for (u32 frame = 0; frame < 5; ++frame) {
    gx::testing::RandomStream r = gx::testing::random_stream(100 + frame, {60, 1, true});
    StreamBuilder& s = r.stream;
    s.bp(0x43, 0);  // RGB8
    s.bp(0x53, 21 << 12 | 22 << 18);
    s.bp(0x54, 21);
    s.bp(0x4E, 256);
    copy(s, 8, 8, 64, 32, 0x00400000, kCopyRGBA8 << 4);
    copy(s, 100, 50, 64, 64, 0x00500000, kCopyI4 << 4 | kCopyLuma);
    copy(s, 0, 0, 320, 240, 0, kCopyToXfb | kCopyClear);
    out.bytes.insert(out.bytes.end(), s.bytes().begin(), s.bytes().end());
    for (auto& m : r.memory) out.memory.push_back(std::move(m));
  }
  return out;
}

struct Run {
  std::vector<VideoFrame> frames;
  std::vector<u8> memory;
};

class ThreadStream : public gpu::testing::GpuTest {
 protected:
  Run run(const Stream& stream, bool threaded, bool gpu_xfb) {
    Run out;
    testing::FakeMemory memory;
    for (const auto& m : stream.memory) memory.write(m.address, m.bytes);
    Renderer renderer = new_renderer(gpu.device, gpu.device.queue());
    renderer.gpu_xfb = gpu_xfb;
    renderer.frame_readback = true;
    renderer.set_frame_sink([&out](VideoFrame f) {
      f.texture.reset();
      out.frames.push_back(std::move(f));
    });
    std::unique_ptr<gx::GxRenderer> target;
    if (threaded) {
      target = spawn_render_threads(std::move(renderer));
    } else {
      target = std::make_unique<Renderer>(std::move(renderer));
    }
    auto state = gx::new_gx_state();
    if (target->wants_deltas()) gx::mark_all_dirty(state);
    RouteHost host(*target, memory);
    std::vector<gx::FifoEvent> events;
    gx::gx_decode(state, host, stream.bytes, events, false);
    target->finish();
    host.apply_writes();
    target.reset();
    out.memory.resize(0x800000);
    memory.read_memory(0, out.memory);
    return out;
  }
};

TEST_F(ThreadStream, DirectAndThreadedRenderingGiveTheSameFramesAndMemory) {
  const Stream stream = five_frames();
  for (bool gpu_xfb : {false, true}) {
    const Run direct = run(stream, false, gpu_xfb);
    const Run threaded = run(stream, true, gpu_xfb);
    ASSERT_EQ(direct.frames.size(), 5u);
    ASSERT_EQ(threaded.frames.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(threaded.frames[i].width, direct.frames[i].width);
      EXPECT_EQ(threaded.frames[i].height, direct.frames[i].height);
      EXPECT_TRUE(threaded.frames[i].pixels == direct.frames[i].pixels) << "frame " << i << " gpu xfb " << gpu_xfb;
    }
    EXPECT_TRUE(threaded.memory == direct.memory) << "gpu xfb " << gpu_xfb;
    // The copy through memory reached guest memory.
    EXPECT_NE(std::count(direct.memory.begin() + 0x00400000, direct.memory.begin() + 0x00400000 + 0x400, 0), 0x400);
  }
}

}  // namespace
}  // namespace korv::render
