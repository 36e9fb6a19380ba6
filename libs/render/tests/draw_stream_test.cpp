// A hand-made GX command stream of eleven draws (a gradient background, a
// lit fan with a palette texture, a compressed-texture quad, points, lines,
// a blended quad, fog, two TEV stages, a strip, culled triangles) decoded, transformed
// and drawn into the EFB on the CPU Vulkan driver; its top-left 160 x 120
// pixels must equal the golden image checked in beside this test.
#include <gtest/gtest.h>
#include <png.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "gpu/testing/gpu_testing.h"
#include "gx/attributes.h"
#include "gx/decode.h"
#include "gx/texture_format.h"
#include "gx/testing/stream_builder.h"
#include "gx/vertex.h"
#include "render/efb.h"
#include "render/frame_png.h"
#include "render/read_back.h"
#include "render/submit.h"
#include "render/tests/renderer_fixture.h"
#include "render/tests/fake_memory.h"

namespace korv::render {
namespace {

using gx::testing::Bytes;
using gx::testing::StreamBuilder;

constexpr u32 kWidth = 160;
constexpr u32 kHeight = 120;

// The decoder's host: guest memory from the fake, every draw to the
// renderer.
class StreamHost : public gx::GxHost {
 public:
  StreamHost(Renderer& renderer, testing::FakeMemory& memory) : renderer_(renderer), memory_(memory) {}
  void read_memory(u32 address, std::span<u8> out) override { memory_.read_memory(address, out); }
  void command(std::span<const u8>) override {}
  bool has_renderer() override { return true; }
  void draw(gx::GxState& state, const gx::GxDraw& draw) override {
    ++draws;
    renderer_.draw(state, draw, memory_);
  }
  void copy(gx::GxState&, u32) override {}

  u32 draws = 0;

 private:
  Renderer& renderer_;
  testing::FakeMemory& memory_;
};

constexpr u32 color_stage(u32 a, u32 b, u32 c, u32 d, u32 dest = 0) {
  return d | c << 4 | b << 8 | a << 12 | 1u << 19 | dest << 22;
}
constexpr u32 alpha_stage(u32 a, u32 b, u32 c, u32 d, u32 dest = 0) {
  return d << 4 | c << 7 | b << 10 | a << 13 | 1u << 19 | dest << 22;
}
// A colour as the stream carries it: red in the first byte.
constexpr u32 rgba(u32 r, u32 g, u32 b, u32 a) { return r << 24 | g << 16 | b << 8 | a; }

// Vertex formats: 0 position, normal, coordinate; 1 position, colour;
// 2 position, colour, coordinate. Positions in pixels, z -500.
constexpr u32 kPosF32 = 1 | 4u << 1;
constexpr u32 kVatLit = kPosF32 | 4u << 10 | 1u << 21 | 4u << 22;
constexpr u32 kVatColor = kPosF32 | 5u << 14;
constexpr u32 kVatColorTex = kPosF32 | 5u << 14 | 1u << 21 | 4u << 22;
constexpr u32 kVcdPos = 1u << 9, kVcdNormal = 1u << 11, kVcdColor = 1u << 13;

struct Scene {
  StreamBuilder s;
  testing::FakeMemory& memory;

  void gen_mode(u32 ntex, u32 stages, u32 cull = 0) { s.bp(0x00, ntex | 1u << 4 | (stages - 1) << 10 | cull << 14); }
  void vertex_kind(u32 vcd_lo, u32 vcd_hi) {
    s.cp(0x50, vcd_lo);
    s.cp(0x60, vcd_hi);
  }
  // Stage 0 order: map 0, coordinate 0, channel 0; texture on or off.
  void order(bool textured) { s.bp(0x28, (textured ? 0x40u : 0u) | 0u << 7); }
  void unlit() {
    s.xf(0x100E, {1});  // material from the vertex colour, no lighting
    s.xf(0x1010, {1});
  }
  void texture(u32 address, u32 width, u32 height, u32 format, u32 tlut = 0, u32 mode0 = 1 | 1u << 2) {
    s.bp(0x80, mode0);
    s.bp(0x84, 0);
    s.bp(0x88, (width - 1) | (height - 1) << 10 | format << 20);
    s.bp(0x94, address >> 5);
    s.bp(0x98, tlut);
    s.bp(0x30, width - 1);
    s.bp(0x31, height - 1);
  }
  void quad_color(f32 x0, f32 y0, f32 x1, f32 y1, std::array<u32, 4> colors) {
    Bytes v;
    const f32 xy[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (u32 i = 0; i < 4; ++i) v.f32_(xy[i][0]).f32_(xy[i][1]).f32_(-500.0f).u32_(colors[i]);
    s.draw(0x80, 1, 4, v.bytes());
  }
};

void setup(StreamBuilder& s) {
  s.xf_floats(0x0000, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});      // position (and texture) matrix 0
  s.xf_floats(0x0400, {1, 0, 0, 0, 1, 0, 0, 0, 1});                // normal matrix 0
  s.xf_floats(0x101A, {80, -60, 16777215, 80, 60, 16777215});      // viewport: 160 x 120 at the origin
  s.xf_floats(0x1020, {1.0f / 80, -1, -1.0f / 60, 1, 0.001f, 0});  // orthographic, pixels in
  s.xf(0x1026, {1});
  s.xf(0x1018, {0});
  s.xf(0x1019, {0});
  s.xf(0x103F, {1});
  s.xf(0x1040, {5u << 7});  // coordinate 0 from texture coordinate 0
  s.cp(0x70, kVatLit);
  s.cp(0x71, kVatColor);
  s.cp(0x72, kVatColorTex);
  s.bp(0x20, 0);
  s.bp(0x21, 639u << 12 | 527u);
  s.bp(0x59, 0);
  s.bp(0x40, 0);
  s.bp(0x41, 0x18);
  s.bp(0x43, 0);
  s.bp(0xF3, 7u << 16 | 7u << 19);
  for (u32 t = 0; t < 4; ++t) {
    s.bp(u8(0xF6 + 2 * t), 0 | 1u << 2);
    s.bp(u8(0xF7 + 2 * t), 2 | 3u << 2);
  }
}

u16 rgb565(u32 r, u32 g, u32 b) { return u16((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)); }

void build_scene(Scene& sc) {
  StreamBuilder& s = sc.s;
  setup(s);

  // 1. Background: a gradient from the four corners' colours.
  sc.gen_mode(0, 1);
  sc.vertex_kind(kVcdPos | kVcdColor, 0);
  sc.unlit();
  sc.order(false);
  s.bp(0xC0, color_stage(15, 15, 15, 10));
  s.bp(0xC1, alpha_stage(7, 7, 7, 5));
  sc.quad_color(0, 0, 160, 120,
                {rgba(30, 30, 90, 255), rgba(90, 30, 60, 255), rgba(20, 90, 40, 255), rgba(10, 10, 10, 255)});

  // 2. A lit fan with an 8-bit palette texture (16 x 16, RGB565 palette).
  {
    std::vector<u8> indices(256);
    for (u32 y = 0; y < 16; ++y)
      for (u32 x = 0; x < 16; ++x) {
        const u32 block = (y / 4) * 2 + x / 8;
        indices[block * 32 + (y % 4) * 8 + x % 8] = u8(((x / 4 + y / 4) & 1) ? 16 * (x % 16) : 255 - 8 * y);
      }
    sc.memory.write(0x100000, indices);
    Bytes palette;
    for (u32 i = 0; i < 256; ++i) palette.u16_(rgb565(255 - i, (i * 3) & 255, i));
    sc.memory.write(0x110000, palette.bytes());
    s.bp(0x64, 0x110000 >> 5);
    s.bp(0x65, 0x180 | 16u << 10);  // 512 bytes to texture memory 0x30000
  }
  sc.gen_mode(1, 1);
  sc.vertex_kind(kVcdPos | kVcdNormal, 1);
  s.xf(0x100A, {0x303030FF});  // ambient
  s.xf(0x100C, {0xFFFFFFFF});  // material
  s.xf(0x100E, {2u | 1u << 2 | 2u << 7});  // lit by light 0, diffuse clamped, material register
  s.xf(0x1010, {0});
  s.xf(0x0603, {0xFFF0C0FF});                     // light 0 colour
  s.xf_floats(0x060A, {10.0f, 10.0f, -560.0f});    // light 0 position
  sc.texture(0x100000, 16, 16, gx::kTexCI8, 0x180 | gx::kTlutRGB565 << 10);
  sc.order(true);
  s.bp(0xC0, color_stage(15, 8, 10, 15));  // texture x lit colour
  s.bp(0xC1, alpha_stage(7, 7, 7, 6));
  {
    Bytes v;
    const f32 cx = 48, cy = 52, r = 36;
    v.f32_(cx).f32_(cy).f32_(-500).f32_(0).f32_(0).f32_(-1).f32_(0.5f).f32_(0.5f);
    for (u32 i = 0; i <= 12; ++i) {
      const f32 a = f32(i) * 6.2831853f / 12.0f;
      const f32 nx = std::cos(a) * 0.8f, ny = std::sin(a) * 0.8f;
      v.f32_(cx + r * std::cos(a)).f32_(cy + r * std::sin(a)).f32_(-500);
      v.f32_(nx).f32_(ny).f32_(-0.6f);
      v.f32_(0.5f + 0.5f * std::cos(a)).f32_(0.5f + 0.5f * std::sin(a));
    }
    s.draw(0xA0, 0, 14, v.bytes());
  }

  // 3. A compressed-texture quad (32 x 32, one colour pair per 4 x 4 block).
  {
    Bytes cmpr;
    for (u32 block = 0; block < 16; ++block)
      for (u32 sub = 0; sub < 4; ++sub) {
        const u32 k = block * 4 + sub;
        cmpr.u16_(rgb565(255 - 4 * k, 40 + 3 * k, 64 + 2 * k)).u16_(rgb565(8 * (k % 8), 255 - 4 * k, 32));
        for (u32 row = 0; row < 4; ++row) cmpr.u8_(0x1B << (row & 1) | (row * 0x44));
      }
    sc.memory.write(0x120000, cmpr.bytes());
  }
  sc.gen_mode(1, 1);
  sc.vertex_kind(kVcdPos | kVcdColor, 1);
  sc.unlit();
  sc.texture(0x120000, 32, 32, gx::kTexCMPR, 0, 0);
  sc.order(true);
  s.bp(0xC0, color_stage(15, 8, 10, 15));
  s.bp(0xC1, alpha_stage(7, 7, 7, 6));
  {
    Bytes v;
    const f32 xy[4][4] = {{96, 8, 0, 0}, {152, 8, 1, 0}, {152, 56, 1, 1}, {96, 56, 0, 1}};
    for (const auto& p : xy) v.f32_(p[0]).f32_(p[1]).f32_(-500).u32_(rgba(255, 255, 255, 255)).f32_(p[2]).f32_(p[3]);
    s.draw(0x80, 2, 4, v.bytes());
  }

  // 4. Points of size 8 pixels.
  sc.gen_mode(0, 1);
  sc.vertex_kind(kVcdPos | kVcdColor, 0);
  sc.order(false);
  s.bp(0xC0, color_stage(15, 15, 15, 10));
  s.bp(0xC1, alpha_stage(7, 7, 7, 5));
  s.bp(0x22, 48u << 8 | 18u);  // points 8 pixels across, lines 3 wide
  {
    Bytes v;
    for (u32 i = 0; i < 5; ++i)
      v.f32_(100.0f + 12.0f * i).f32_(72.0f).f32_(-500).u32_(rgba(255, 40 * i, 255 - 40 * i, 255));
    s.draw(0xB8, 1, 5, v.bytes());
  }

  // 5. A line strip zig-zag and 6. two single lines.
  {
    Bytes v;
    for (u32 i = 0; i < 6; ++i)
      v.f32_(98.0f + 11.0f * i).f32_(i % 2 ? 84.0f : 96.0f).f32_(-500).u32_(rgba(255, 255, 40 * i, 255));
    s.draw(0xB0, 1, 6, v.bytes());
    Bytes w;
    w.f32_(8).f32_(110).f32_(-500).u32_(rgba(255, 255, 255, 255));
    w.f32_(150).f32_(114).f32_(-500).u32_(rgba(255, 0, 0, 255));
    w.f32_(154).f32_(64).f32_(-500).u32_(rgba(0, 255, 0, 255));
    w.f32_(154).f32_(110).f32_(-500).u32_(rgba(0, 0, 255, 255));
    s.draw(0xA8, 1, 4, w.bytes());
  }

  // 7. A half-transparent quad blended over the fan (source alpha).
  s.bp(0x41, 0x18 | 1 | 4u << 8 | 5u << 5);
  sc.quad_color(30, 40, 74, 64,
                {rgba(255, 255, 0, 128), rgba(255, 255, 0, 128), rgba(0, 255, 255, 64), rgba(0, 255, 255, 64)});
  s.bp(0x41, 0x18);

  // 8. Linear fog over a white quad: half way to the fog colour.
  s.bp(0xEE, 0);
  s.bp(0xF1, 2u << 21 | 1u << 20 | 1u << 19 | 126u << 11);  // linear, orthographic, C = -0.5
  s.bp(0xF2, 0x2040A0);
  sc.quad_color(8, 92, 40, 104, {rgba(255, 255, 255, 255), rgba(255, 255, 255, 255), rgba(255, 0, 0, 255),
                                 rgba(255, 0, 0, 255)});
  s.bp(0xF1, 0);

  // 9. Two stages: the rasterised colour times konst k0, plus c0.
  sc.gen_mode(0, 2);
  s.bp(0xE2, 0x000 | 0x0FF << 12);  // c0 red 0, alpha 255
  s.bp(0xE3, 0x060 | 0x000 << 12);  // c0 blue 0x60, green 0
  s.bp(0xE0, 1u << 23 | 0x0C0 | 0x0FF << 12);  // k0 red 0xC0
  s.bp(0xE1, 1u << 23 | 0x040 | 0x0A0 << 12);  // k0 blue 0x40, green 0xA0
  s.bp(0xF6, (0 | 1u << 2) | 12u << 4);        // stage 0 konst colour: k0
  s.bp(0xC0, color_stage(15, 10, 14, 15));     // ras x konst
  s.bp(0xC2, color_stage(2, 15, 15, 0));      // prev + c0
  s.bp(0xC1, alpha_stage(7, 7, 7, 5));
  s.bp(0xC3, alpha_stage(7, 7, 7, 0));
  s.bp(0x28, 0 | 0u << 12);
  sc.quad_color(48, 92, 88, 112, {rgba(255, 255, 255, 255), rgba(128, 128, 128, 255), rgba(255, 255, 255, 255),
                                  rgba(64, 64, 64, 255)});

  // 10. A triangle strip (its triangles all face one way) and 11. two
  // triangles of opposite windings with one side culled: the left one goes.
  sc.gen_mode(0, 1, 1);
  s.bp(0xC0, color_stage(15, 15, 15, 10));
  s.bp(0xC1, alpha_stage(7, 7, 7, 5));
  {
    Bytes v;
    for (u32 i = 0; i < 8; ++i)
      v.f32_(96.0f + 8.0f * i + (i % 2 ? 4.0f : 0.0f)).f32_(i % 2 ? 104.0f : 116.0f).f32_(-500).u32_(
          rgba(40 * i, 200, 255 - 30 * i, 255));
    s.draw(0x98, 1, 8, v.bytes());
  }
  sc.gen_mode(0, 1, 2);
  {
    Bytes v;
    const f32 xy[6][2] = {{4, 2}, {20, 2}, {4, 14}, {24, 2}, {24, 14}, {40, 2}};
    for (const auto& p : xy) v.f32_(p[0]).f32_(p[1]).f32_(-500).u32_(rgba(255, 255, 255, 255));
    s.draw(0x90, 1, 6, v.bytes());
  }
}

std::vector<u8> crop_rgb(const std::vector<u8>& efb) {
  std::vector<u8> out;
  for (u32 y = 0; y < kHeight; ++y)
    for (u32 x = 0; x < kWidth; ++x)
      for (u32 c = 0; c < 3; ++c) out.push_back(efb[(size_t(y) * kEfbWidth + x) * 4 + c]);
  return out;
}

// The RGB bytes of an 8-bit RGB PNG, or nothing.
std::optional<std::vector<u8>> read_png(const std::filesystem::path& path, u32& width, u32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<u8> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
  width = image.width;
  height = image.height;
  return pixels;
}

class DrawStream : public testing::RendererTest {};

TEST_F(DrawStream, HandMadeStreamMatchesTheGoldenImage) {
  testing::FakeMemory memory;
  Scene scene{{}, memory};
  build_scene(scene);

  gx::GxState state = gx::new_gx_state();
  StreamHost host(*renderer, memory);
  std::vector<gx::FifoEvent> events;
  gx::feed_fifo(state, host, scene.s.bytes(), events, false);
  EXPECT_TRUE(state.pending.empty());
  EXPECT_EQ(host.draws, 11u);
  EXPECT_EQ(renderer->batch.records.size(), 11u);
  EXPECT_EQ(renderer->batch.records.back().vertex_count, 3u);  // one of the two triangles
  flush(*renderer);
  const std::vector<u8> rgb = crop_rgb(read_back_efb(*renderer));

  const std::filesystem::path golden = std::filesystem::path(KORV_RENDER_TEST_DIR) / "golden" / "draw_stream.png";
  const std::filesystem::path actual = std::filesystem::path(KORV_RENDER_TEST_OUTPUT) / "draw_stream.png";
  RgbaImage image{{}, kWidth, kHeight};
  for (size_t i = 0; i < rgb.size(); i += 3) image.pixels.insert(image.pixels.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  ASSERT_FALSE(save_frame_png(image, actual));

  u32 width = 0, height = 0;
  const auto want = read_png(golden, width, height);
  ASSERT_TRUE(want) << "no golden image at " << golden << "; this run's picture is " << actual;
  ASSERT_EQ(width, kWidth);
  ASSERT_EQ(height, kHeight);
  u32 differing = 0;
  for (size_t i = 0; i < rgb.size(); ++i) differing += rgb[i] != (*want)[i];
  EXPECT_EQ(differing, 0u) << "the picture differs from " << golden << "; this run's picture is " << actual;
}

}  // namespace
}  // namespace korv::render
