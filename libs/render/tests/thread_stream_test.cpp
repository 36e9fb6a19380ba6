// The same five-frame GX stream through the renderer used directly and on
// its threads, with the XFB made on the CPU and on the GPU: identical frames
// and identical guest memory.
#include <gtest/gtest.h>

#include "gpu/testing/gpu_testing.h"
#include "gx/decode.h"
#include "gx/testing/random_stream.h"
#include "gx/texture_format.h"
#include "gx/tracking.h"
#include "render/copy.h"
#include "render/renderer.h"
#include "render/tests/fake_memory.h"
#include "render/tests/route_host.h"
#include "render/thread.h"

namespace korv::render {
namespace {

using gx::testing::StreamBuilder;

// Coordinates pack into ten bits each and sizes are stored less one, so width and height must be
// at least 1. The destination loses its low five bits and must be a multiple of 32. Register 0x52
// comes last because writing it starts the copy with the values set before it.
void copy(StreamBuilder& s, u32 left, u32 top, u32 width, u32 height, u32 destination, u32 value) {
  s.bp(0x49, left | top << 10);
  s.bp(0x4A, (width - 1) | (height - 1) << 10);
  s.bp(0x4B, destination >> 5);
  s.bp(0x4D, 0x400 >> 5);
  s.bp(0x52, value);
}

// Four bits per input: (15, 15, 15, 8) gives 0x8FFF8, which passes the texture colour through with
// the other inputs zero.
constexpr u32 color_stage(u32 a, u32 b, u32 c, u32 d) { return d | c << 4 | b << 8 | a << 12 | 1u << 19; }
// Three bits per input, starting at bit 4: (7, 7, 7, 4) gives 0x8FFC0, the texture's alpha alone.
constexpr u32 alpha_stage(u32 a, u32 b, u32 c, u32 d) { return d << 4 | c << 7 | b << 10 | a << 13 | 1u << 19; }

// Two quads showing texture map 0 alone: a texture of this frame's own
// bytes, then the RGBA8 copy the previous frame made.
void textured_quads(StreamBuilder& s, u32 frame) {
  s.xf_floats(0x0000, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  s.xf_floats(0x101A, {160, -120, 16777215, 160, 120, 16777215});  // 320 x 240
  // Orthographic, with x / 160 - 1 and 1 - y / 120: x from 0 to 320 maps to -1 to 1, and the
  // quads' z of -500 becomes -0.5.
  s.xf_floats(0x1020, {1.0f / 160, -1, -1.0f / 120, 1, 0.001f, 0});
  s.xf(0x1026, {1});
  s.xf(0x1018, {0});
  s.xf(0x1019, {0});
  s.xf(0x1009, {0});
  s.xf(0x103F, {1});
  s.xf(0x1040, {5u << 7});
  s.xf(0x1050, {0});
  s.cp(0x30, 0);
  s.cp(0x40, 0);
  s.cp(0x50, 1u << 9);  // position direct
  s.cp(0x60, 1);        // coordinate 0 direct
  // Format 7, the one the draws name: three floats of position and two of texture coordinate, so a
  // vertex is 20 bytes.
  s.cp(0x77, 1 | 4u << 1 | 1u << 21 | 4u << 22);
  s.cp(0x87, 0);
  s.cp(0x97, 0);
  s.bp(0x00, 1 | 0u << 4 | 0u << 10);
  s.bp(0x20, 0);
  s.bp(0x21, 639u << 12 | 527u);
  s.bp(0x59, 0);
  s.bp(0x40, 0);
  s.bp(0x41, 0x18);
  s.bp(0xF3, 7u << 16 | 7u << 19);
  s.bp(0x10, 0);
  s.bp(0x28, 0x40);
  s.bp(0xC0, color_stage(15, 15, 15, 8));
  s.bp(0xC1, alpha_stage(7, 7, 7, 4));
  // Sets all four swap tables to the identity (0, 1, then 2, 3), so channels keep their order
  // whichever table a stage selects.
  for (u32 t = 0; t < 4; ++t) {
    s.bp(u8(0xF6 + 2 * t), 0 | 1u << 2);
    s.bp(u8(0xF7 + 2 * t), 2 | 3u << 2);
  }
  const auto quad = [&](u32 address, u32 width, u32 height, u32 format, f32 x0) {
    s.bp(0x80, 0);
    s.bp(0x84, 0);
    s.bp(0x88, (width - 1) | (height - 1) << 10 | format << 20);
    s.bp(0x94, address >> 5);
    // Scales the 0 to 1 coordinates to the texture's size, so each quad shows the whole texture on
    // 128 x 128 pixels.
    s.bp(0x30, width - 1);
    s.bp(0x31, height - 1);
    gx::testing::Bytes v;
    const f32 corners[4][4] = {{x0, 0, 0, 0}, {x0 + 128, 0, 1, 0}, {x0 + 128, 128, 1, 1}, {x0, 128, 0, 1}};
    for (const auto& c : corners) v.f32_(c[0]).f32_(c[1]).f32_(-500.0f).f32_(c[2]).f32_(c[3]);
    s.draw(0x80, 7, 4, v.bytes());
  };
  quad(0x00600000 + frame * 0x1000, 32, 32, gx::kTexI8, 0);
  // A row of 4 x 4 blocks at width 64 takes 16 * 64 = 0x400 bytes, the stride that copy() sets, so
  // the copied rows read back as one contiguous texture. Frame 0 draws this before its own copy
  // there.
  quad(0x00400000, 64, 32, gx::kTexRGBA8, 160);
}

// Five frames of random commands, each ending with a copy through memory, a
// copy kept on the GPU, a frame and a clear.
struct Stream {
  std::vector<u8> bytes;
  std::vector<gx::testing::MemoryRegion> memory;
};

Stream five_frames() {
  Stream out;
  for (u32 frame = 0; frame < 5; ++frame) {
    // The seed depends only on the frame number, so the stream is reproducible.
    gx::testing::RandomStream r = gx::testing::random_stream(100 + frame, {15, 1, false});
    StreamBuilder& s = r.stream;
    textured_quads(s, frame);
    s.bp(0x43, 0);  // RGB8
    // The vertical filter weights 21 + 22 + 21 add up to 64, which keeps the brightness unchanged.
    s.bp(0x53, 21 << 12 | 22 << 18);
    s.bp(0x54, 21);
    s.bp(0x4E, 256);
    copy(s, 8, 8, 64, 32, 0x00400000, kCopyRGBA8 << 4);
    copy(s, 100, 50, 64, 64, 0x00500000, kCopyI4 << 4 | kCopyLuma);
    // The clearing copy must be last: the two before it read the same EFB contents.
    copy(s, 0, 0, 320, 240, 0, kCopyToXfb | kCopyClear);
    out.bytes.insert(out.bytes.end(), s.bytes().begin(), s.bytes().end());
    for (auto& m : r.memory) out.memory.push_back(std::move(m));
    std::vector<u8> texture(32 * 32);
    for (u32 i = 0; i < texture.size(); ++i) texture[i] = u8(i * (frame + 3));
    // Added after this frame's random regions, so its bytes win where they overlap. All memory is
    // written before decoding starts, which is why each frame's texture needs its own address.
    out.memory.push_back({0x00600000 + frame * 0x1000, std::move(texture)});
  }
  return out;
}

struct Outcome {
  std::vector<RgbaImage> frames;
  std::vector<u8> memory;
};

class ThreadStream : public gpu::testing::GpuTest {
 protected:
  // Plays the stream into a fresh renderer and guest memory, so runs share nothing but the input.
  // Options and the sink are set before the renderer is moved into its target.
  Outcome run(const Stream& stream, bool threaded, bool gpu_xfb) {
    Outcome out;
    testing::FakeMemory memory;
    for (const auto& m : stream.memory) memory.write(m.address, m.bytes);
    Renderer renderer = new_renderer(gpu.device, gpu.device.queue());
    renderer.gpu_xfb = gpu_xfb;
    renderer.frame_readback = true;
    renderer.set_frame_sink([&out](VideoFrame f) { out.frames.push_back({f.pixels, f.width, f.height}); });
    std::unique_ptr<gx::GxRenderer> target;
    if (threaded) {
      target = spawn_render_threads(std::move(renderer));
    } else {
      target = std::make_unique<Renderer>(std::move(renderer));
    }
    auto state = gx::new_gx_state();
    // A target that takes deltas is sent only changed state, so the first delta has to carry
    // everything.
    if (target->wants_deltas()) gx::mark_all_dirty(state);
    testing::RouteHost host(*target, memory);
    std::vector<gx::FifoEvent> events;
    gx::gx_decode(state, host, stream.bytes, events, false);
    // The order matters: finish completes the queued work, which fills out.frames and leaves the
    // last copy writes, and only then can those be applied and memory be read.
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
    const Outcome direct = run(stream, false, gpu_xfb);
    const Outcome threaded = run(stream, true, gpu_xfb);
    // Random draws may end frames of their own.
    ASSERT_GE(direct.frames.size(), 5u);
    // Stops here on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(threaded.frames.size(), direct.frames.size());
    for (size_t i = 0; i < direct.frames.size(); ++i) {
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
