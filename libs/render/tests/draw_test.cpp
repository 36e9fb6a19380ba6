#include "render/draw.h"

#include "render/draw_prepare.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "gx/attributes.h"
#include "gx/host.h"
#include "gx/texture_format.h"
#include "gx/vertex.h"
#include "gx/xform.h"

namespace korv::render {
namespace {

using gx::TransformedVertex;

constexpr u32 fbits(f32 v) { return std::bit_cast<u32>(v); }

// The usual GX set-up: the viewport covers the EFB with y pointing down, the
// scissor is the whole EFB and nothing is culled.
gx::GxState usual_state() {
  gx::GxState s = gx::new_gx_state();
  const f32 vp[6] = {320.0f, -264.0f, 16777215.0f, 320.0f, 264.0f, 16777215.0f};
  for (u32 i = 0; i < 6; ++i) s.xf[0x101A + i] = fbits(vp[i]);
  s.bp[0x20] = 0;
  s.bp[0x21] = 639u << 12 | 527u;
  s.bp[0x41] = 0x18;  // colour and alpha updates
  s.bp[0xF3] = 7u << 16 | 7u << 19;  // alpha test always passes
  return s;
}

// A vertex at screen point (sx, sy) of the usual viewport, w = 1, tagged by
// its colour 0.
TransformedVertex at(f32 sx, f32 sy, u32 tag = 0) {
  TransformedVertex v;
  v.clip = {(sx - 320.0f) / 320.0f, (sy - 264.0f) / -264.0f, -0.5f, 1.0f};
  v.color = {tag, 0xFF000000u | tag};
  return v;
}

// Screen x of a snapped GPU position (w = 1): the sixteenth it was snapped
// to, one sixteenth back.
f32 snapped_x(const GpuVertex& v) { return (v.position[0] / v.position[3] + 1.0f) * 320.0f; }
f32 snapped_y(const GpuVertex& v) { return (1.0f - v.position[1] / v.position[3]) * 264.0f; }

struct Call {
  std::string what;
  u32 map = 0;
  TextureParams params;
  PipelineKey key;
  std::array<u32, 8> slots{};
};

class FakeResources : public DrawResources {
 public:
  TextureUse use_texture(const gx::GxState&, u32 map, const TextureParams& params, gx::MemorySource&) override {
    calls.push_back({"texture", map, params, {}, {}});
    return {10 + map, params.levels};
  }
  void pipeline_for(const PipelineKey& key) override { calls.push_back({"pipeline", 0, {}, key, {}}); }
  void texture_bind_group_for(const std::array<u32, 8>& slots) override {
    calls.push_back({"bind group", 0, {}, {}, slots});
  }
  std::vector<Call> calls;
};

// The draw assembly itself reads no guest memory; texture use does, behind
// DrawResources.
class NoMemory : public gx::MemorySource {
 public:
  void read_memory(u32, std::span<u8>) override { ADD_FAILURE() << "read guest memory"; }
};

struct Harness {
  gx::GxState state = usual_state();
  DrawBatch batch;
  DrawScratch scratch;
  FakeResources resources;
  NoMemory memory;

  void draw(u8 primitive, const std::vector<TransformedVertex>& vertices) {
    gx::GxDraw d;
    d.primitive = primitive;
    d.count = u16(vertices.size());
    emit_draw(batch, scratch, resources, state, d, vertices, memory);
  }
  // The tags of the emitted GPU vertices.
  std::vector<u32> tags() const {
    std::vector<u32> out;
    for (const auto& v : batch.vertices) out.push_back(u32(v.color0[0]));
    return out;
  }
};

// n vertices around a convex counter-clockwise (on screen, y down: clockwise
// in GX terms) path, so that nothing is degenerate; tagged 0..n-1.
std::vector<TransformedVertex> ring(u32 n) {
  std::vector<TransformedVertex> out;
  for (u32 i = 0; i < n; ++i) {
    const f32 a = f32(i) * 0.7f;
    out.push_back(at(320.0f + 100.0f * std::cos(a), 264.0f + 100.0f * std::sin(a), i));
  }
  return out;
}

TEST(EmitDraw, PrimitivesBecomeTrianglesInGxOrder) {
  struct Case {
    u8 primitive;
    u32 n;
    std::vector<u32> tags;
  };
  const Case cases[] = {
      {0x80, 7, {0, 1, 2, 0, 2, 3, 4, 5, 6}},  // a quad and a triangle from the three left over
      {0x88, 6, {0, 1, 2, 0, 2, 3}},           // two left over: ignored
      {0x80, 4, {0, 1, 2, 0, 2, 3}},
      {0x90, 7, {0, 1, 2, 3, 4, 5}},
      {0x98, 5, {0, 1, 2, 1, 3, 2, 2, 3, 4}},  // the strip alternates its winding
      {0xA0, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
      {0x90, 2, {}},
      {0x98, 2, {}},
  };
  for (const Case& c : cases) {
    Harness h;
    h.draw(c.primitive, ring(c.n));
    EXPECT_EQ(h.tags(), c.tags) << std::hex << int(c.primitive) << " n=" << c.n;
  }
}

TEST(EmitDraw, LinesAndPointsBecomeSixVerticesEach) {
  struct Case {
    u8 primitive;
    u32 n;
    std::vector<u32> tags;  // C, B, A, A, D, C per segment; one tag per point
  };
  const Case cases[] = {
      {0xA8, 5, {1, 1, 0, 0, 0, 1, 3, 3, 2, 2, 2, 3}},  // odd last vertex ignored
      {0xB0, 3, {1, 1, 0, 0, 0, 1, 2, 2, 1, 1, 1, 2}},
      {0xB8, 2, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}},
      {0xB0, 1, {}},
  };
  for (const Case& c : cases) {
    Harness h;
    h.draw(c.primitive, ring(c.n));
    EXPECT_EQ(h.tags(), c.tags) << std::hex << int(c.primitive);
  }
}

TEST(EmitDraw, PrimitiveOpcodesRotateIntoKinds) {
  EXPECT_EQ(primitive_kind(0x80), Primitive::quads);
  EXPECT_EQ(primitive_kind(0x88), Primitive::quads);
  EXPECT_EQ(primitive_kind(0x90), Primitive::triangles);
  EXPECT_EQ(primitive_kind(0x98), Primitive::strip);
  EXPECT_EQ(primitive_kind(0xA0), Primitive::fan);
  EXPECT_EQ(primitive_kind(0xA8), Primitive::lines);
  EXPECT_EQ(primitive_kind(0xB0), Primitive::line_strip);
  EXPECT_EQ(primitive_kind(0xB8), Primitive::points);
  EXPECT_EQ(primitive_kind(0x00), Primitive::points);
}

TEST(EmitTriangle, CullModesAgainstDeterminantAndViewportDirection) {
  // On screen (y down) 0 -> 1 -> 2 runs clockwise; with the usual negative
  // half_height its clip-space determinant is negative.
  const std::vector<TransformedVertex> tri = {at(100, 100, 0), at(200, 100, 1), at(100, 200, 2)};
  struct Case {
    f32 half_height;
    bool reversed;  // vertices 0, 2, 1
    u32 cull;
    bool kept;
  };
  const Case cases[] = {
      {-264, false, 0, true}, {-264, false, 1, true}, {-264, false, 2, false}, {-264, false, 3, false},
      {-264, true, 1, false}, {-264, true, 2, true},  {264, false, 1, true},   {264, false, 2, false},
  };
  for (const Case& c : cases) {
    Harness h;
    h.state.xf[0x101B] = fbits(c.half_height);
    h.state.bp[0x00] = c.cull << 14;
    std::vector<TransformedVertex> v = tri;
    if (c.reversed) std::swap(v[1], v[2]);
    if (c.half_height > 0)
      for (auto& t : v) t.clip[1] = -t.clip[1];  // same screen positions
    h.draw(0x90, v);
    EXPECT_EQ(h.batch.vertices.size(), c.kept ? 3u : 0u)
        << "hh=" << c.half_height << " reversed=" << c.reversed << " cull=" << c.cull;
  }
}

TEST(Snapping, ScreenPointsGoToTheSixteenthGridOneSixteenthBack) {
  struct Case {
    f32 sx;
    u32 offset_x;  // BP 0x59 bits 0-8 (half pixels)
    f32 x;         // GPU x / w
  };
  const Case cases[] = {
      {320.0f, 0, 5119.0f * 0.0625f / 320.0f - 1.0f},
      {320.03f, 0, 5119.0f * 0.0625f / 320.0f - 1.0f},   // 5120.48 truncates
      {320.032f, 0, 5120.0f * 0.0625f / 320.0f - 1.0f},  // 5120.512 rounds up
      {330.0f, 5, 5119.0f * 0.0625f / 320.0f - 1.0f},    // offset 10 pixels
  };
  for (const Case& c : cases) {
    Harness h;
    h.state.bp[0x59] = c.offset_x;
    h.state.xf[0x101D] = fbits(320.0f + 2.0f * f32(c.offset_x));
    DrawContext ctx = draw_context(h.state.bp, read_viewport(h.state), {}, {}, h.batch.vertices);
    TransformedVertex v = at(0, 0);
    v.clip = {0.0f, 0.0f, -0.5f, 2.0f};
    ctx.vertices = {&v, 1};
    const GpuVertex g = snap_vertex(ctx, 0, {c.sx, 264.0f});
    EXPECT_EQ(g.position[0], c.x * 2.0f) << c.sx;  // times w
    EXPECT_EQ(g.position[1], (1.0f - (264.0f * 16.0f - 1.0f) * 0.0625f / 264.0f) * 2.0f);
    EXPECT_EQ(g.position[2], -0.5f + 2.0f);  // z + w
    EXPECT_EQ(g.position[3], 2.0f);
  }
}

TEST(Snapping, ANonFiniteScreenPointFallsBackToTheClipPosition) {
  Harness h;
  TransformedVertex v = at(0, 0, 7);
  v.clip = {0.5f, 0.25f, 0.0f, 0.0f};  // w = 0: infinite screen position
  v.tex[3] = {1.0f, 2.0f, 3.0f};
  h.draw(0xB8, {v});
  ASSERT_EQ(h.batch.vertices.size(), 6u);
  const GpuVertex& g = h.batch.vertices[0];
  EXPECT_EQ(g.position, (std::array<f32, 4>{0.5f * 320.0f / 320.0f, -(0.25f * -264.0f) / 264.0f, 0.0f, 0.0f}));
  EXPECT_EQ(g.color0, (std::array<f32, 4>{7, 0, 0, 0}));
  EXPECT_EQ(g.color1, (std::array<f32, 4>{7, 0, 0, 255}));
  EXPECT_EQ(g.tex[3], (std::array<f32, 3>{1.0f, 2.0f, 3.0f}));
}

// Emits a primitive from given screen points, each vertex at w = 1 and
// tagged by its index.
std::vector<GpuVertex> emit_at(const gx::GxState& state, Primitive primitive, std::vector<ScreenPoint> screen) {
  std::vector<TransformedVertex> vertices;
  for (u32 i = 0; i < screen.size(); ++i) vertices.push_back(at(0, 0, i + 1));
  std::vector<GpuVertex> out;
  const DrawContext ctx = draw_context(state.bp, read_viewport(state), vertices, screen, out);
  emit_primitive(ctx, primitive, u32(screen.size()));
  return out;
}

std::vector<u32> tags_of(const std::vector<GpuVertex>& v) {
  std::vector<u32> out;
  for (const auto& g : v) out.push_back(u32(g.color0[0]));
  return out;
}

TEST(Points, SizeInTwelfthsAroundTheVertexInFixedCornerOrder) {
  gx::GxState s = usual_state();
  s.bp[0x22] = 12u << 8 | 0x3Fu << 16;  // size 12; texture offsets play no part
  const auto v = emit_at(s, Primitive::points, {{100.0f, 50.0f}});
  ASSERT_EQ(v.size(), 6u);
  // top-left, bottom-left, top-right, bottom-right, top-right, bottom-left
  const f32 xs[6] = {99, 99, 101, 101, 101, 99};
  const f32 ys[6] = {49, 51, 49, 51, 49, 51};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_NEAR(snapped_x(v[i]), xs[i] - 0.0625f, 1e-3) << i;
    EXPECT_NEAR(snapped_y(v[i]), ys[i] - 0.0625f, 1e-3) << i;
  }

  s.bp[0x22] = 0;  // size 0: all corners coincide
  const auto zero = emit_at(s, Primitive::points, {{100.0f, 50.0f}});
  ASSERT_EQ(zero.size(), 6u);
  for (const auto& g : zero) EXPECT_EQ(g.position, zero[0].position);
}

TEST(Lines, OffsetAcrossTheMajorAxisWithCornersFromEachEnd) {
  struct Case {
    f32 x0, y0, x1, y1;
    f32 ox, oy;  // expected offset o
  };
  const Case cases[] = {
      {10, 10, 20, 10, 0, -0.5f},  // A = (10, 9.5), B = (20, 9.5), C = (20, 10.5), D = (10, 10.5)
      {20, 10, 10, 10, 0, 0.5f},
      {10, 10, 10, 20, 0.5f, 0},
      {10, 20, 10, 10, -0.5f, 0},
      {10, 10, 15, 15, 0.5f, 0},   // |dx| = |dy|: the vertical rule
      {10, 10, 5, 5, -0.5f, 0},
  };
  gx::GxState s = usual_state();
  s.bp[0x22] = 6 | 7u << 16;
  for (const Case& c : cases) {
    const auto v = emit_at(s, Primitive::lines, {{c.x0, c.y0}, {c.x1, c.y1}});
    ASSERT_EQ(v.size(), 6u);
    // C, B, A, A, D, C
    const f32 ex[6] = {c.x1 - c.ox, c.x1 + c.ox, c.x0 + c.ox, c.x0 + c.ox, c.x0 - c.ox, c.x1 - c.ox};
    const f32 ey[6] = {c.y1 - c.oy, c.y1 + c.oy, c.y0 + c.oy, c.y0 + c.oy, c.y0 - c.oy, c.y1 - c.oy};
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_NEAR(snapped_x(v[i]), ex[i] - 0.0625f, 1e-3) << i;
      EXPECT_NEAR(snapped_y(v[i]), ey[i] - 0.0625f, 1e-3) << i;
    }
    EXPECT_EQ(tags_of(v), (std::vector<u32>{2, 2, 1, 1, 1, 2}));
  }
}

struct RectCase {
  u32 scissor_tl, scissor_br, offset;
  f32 hw, hh, cx, cy;
  PixelRect rect;
  bool visible;
};

TEST(DrawBounds, ScissorAndViewportIntersectAndClipToTheEfb) {
  const RectCase cases[] = {
      {0, 639u << 12 | 527u, 0, 320, -264, 320, 264, {0, 0, 640, 528}, true},
      // scissor well beyond the EFB, viewport too
      {0, 2000u << 12 | 2000u, 0, 1000, -1000, 320, 264, {0, 0, 640, 528}, true},
      // a scissor of one pixel admits its pixel
      {10u << 12 | 20u, 10u << 12 | 20u, 0, 320, -264, 320, 264, {10, 20, 1, 1}, true},
      // viewport entirely left of x = 0
      {0, 639u << 12 | 527u, 0, 10, -10, -30, 264, {0, 254, 0, 20}, false},
      // viewport entirely outside the scissor: a negative width becomes 0
      {0, 99u << 12 | 99u, 0, 10, -10, 300, 300, {290, 290, 0, 0}, false},
      // scissor offset 342 x 342 (BP 0x59 = 171 | 171 << 10) with a viewport centred to match
      {342u << 12 | 342u, (342u + 639u) << 12 | (342u + 527u), 171u | 171u << 10, 320, -264, 662, 606,
       {0, 0, 640, 528}, true},
      // halves round away from zero
      {0, 639u << 12 | 527u, 0, 10.25f, -10.5f, 100.0f, 100.0f, {90, 90, 20, 21}, true},
  };
  for (const RectCase& c : cases) {
    gx::GxState s = usual_state();
    s.bp[0x20] = c.scissor_tl;
    s.bp[0x21] = c.scissor_br;
    s.bp[0x59] = c.offset;
    s.xf[0x101A] = fbits(c.hw);
    s.xf[0x101B] = fbits(c.hh);
    s.xf[0x101D] = fbits(c.cx);
    s.xf[0x101E] = fbits(c.cy);
    const DrawBounds b = draw_bounds(s.bp, read_viewport(s));
    EXPECT_EQ(draw_rectangle(b), c.rect) << c.cx << "," << c.cy;
    EXPECT_EQ(bounds_visible(b), c.visible) << c.cx << "," << c.cy;
  }
}

TEST(DrawBounds, NanAndHugeViewportsSaturate) {
  gx::GxState s = usual_state();
  s.xf[0x101D] = fbits(std::numeric_limits<f32>::quiet_NaN());
  s.xf[0x101A] = fbits(1e30f);
  const DrawBounds b = draw_bounds(s.bp, read_viewport(s));
  EXPECT_EQ(b.left, 0);  // NaN gives 0, and the scissor's left is 0
  EXPECT_EQ(draw_rectangle(b), (PixelRect{0, 0, 0, 528}));
  s.xf[0x101D] = fbits(320.0f);
  EXPECT_EQ(draw_rectangle(draw_bounds(s.bp, read_viewport(s))), (PixelRect{0, 0, 640, 528}));
}

TEST(EmitDraw, RecordNamesVerticesSlotsAndRectangle) {
  Harness h;
  h.state.bp[0x21] = 99u << 12 | 49u;
  h.draw(0x90, ring(3));
  h.draw(0x90, ring(6));
  ASSERT_EQ(h.batch.records.size(), 2u);
  EXPECT_EQ(h.batch.records[0].first_vertex, 0u);
  EXPECT_EQ(h.batch.records[0].vertex_count, 3u);
  EXPECT_EQ(h.batch.records[1].first_vertex, 3u);
  EXPECT_EQ(h.batch.records[1].vertex_count, 6u);
  EXPECT_EQ(h.batch.records[1].scissor, (PixelRect{0, 0, 100, 50}));
  EXPECT_EQ(h.batch.records[1].textures, (std::array<u32, 8>{}));
}

TEST(EmitDraw, ACulledDrawLeavesTheBatchAndTheResourcesAlone) {
  Harness h;
  h.state.bp[0x00] = 3u << 14;  // cull everything
  h.state.bp[0x28] = 0x40;      // and a texture that would be bound
  h.draw(0x80, ring(8));
  h.draw(0x90, ring(2));
  EXPECT_TRUE(h.batch.vertices.empty());
  EXPECT_TRUE(h.batch.uniforms.empty());
  EXPECT_TRUE(h.batch.records.empty());
  EXPECT_TRUE(h.resources.calls.empty());
}

TEST(EmitDraw, UniformSlotsAreSharedOnlyWithTheSlotJustBefore) {
  Harness h;
  h.draw(0x90, ring(3));
  h.draw(0x90, ring(3));
  EXPECT_EQ(h.batch.uniforms.size(), kUniformSlotBytes);
  EXPECT_EQ(h.batch.records[1].uniform_offset, 0u);
  h.state.bp[0xC0] = 0x8F;
  h.draw(0x90, ring(3));
  h.state.bp[0xC0] = 0;
  h.draw(0x90, ring(3));  // equal to the first, but not to the last slot
  ASSERT_EQ(h.batch.uniforms.size(), 3 * kUniformSlotBytes);
  EXPECT_EQ(h.batch.records[2].uniform_offset, kUniformSlotBytes);
  EXPECT_EQ(h.batch.records[3].uniform_offset, 2 * kUniformSlotBytes);
  for (u32 i = kStateBytes; i < kUniformSlotBytes; ++i) ASSERT_EQ(h.batch.uniforms[i], 0) << i;
}

TEST(PipelineKeys, FixedFunctionStateFromTheBlendAndZRegisters) {
  struct Case {
    u32 z_mode, blend_mode, dst_alpha, pixel;
    PipelineKey key;
  };
  const Case cases[] = {
      // blending add with factors 4/5; RGB8 writes no alpha
      {0x17, 0x1 | 0x8 | 0x10 | 5u << 5 | 4u << 8, 0, 0, {1, 3, 4, 5, kBlendAdd, 0, 1, 0, 1}},
      // subtract; RGBA6 writes alpha; destination alpha on
      {0x07, 0x1 | 0x800 | 0x18 | 1u << 5 | 1u << 8, 0x100, 1, {1, 3, 1, 1, kBlendSubtract, 1, 1, 1, 0}},
      // blending off: factors 0, logic op ignored; z updates without the test write nothing
      {0x10, 0x2 | 0x8 | 7u << 5 | 7u << 8 | 0xF000, 0, 1, {0, 0, 0, 0, kBlendOff, 0, 1, 0, 0}},
      // other EFB formats draw as RGB8: no alpha writes
      {0x11, 0x18, 0, 2, {1, 0, 0, 0, kBlendOff, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    gx::BpRegisters bp{};
    bp[0x40] = c.z_mode;
    bp[0x41] = c.blend_mode;
    bp[0x42] = c.dst_alpha;
    bp[0x43] = c.pixel;
    const PipelineKey k = pipeline_key(bp);
    EXPECT_EQ(std::tie(k.z_test, k.z_function, k.source_factor, k.destination_factor, k.blend,
                       k.destination_alpha, k.color_writes, k.alpha_writes, k.z_writes),
              std::tie(c.key.z_test, c.key.z_function, c.key.source_factor, c.key.destination_factor, c.key.blend,
                       c.key.destination_alpha, c.key.color_writes, c.key.alpha_writes, c.key.z_writes))
        << std::hex << c.blend_mode;
  }
}

TEST(PipelineKeys, FactorsAndZFunctionCountOnlyWhereTheyAct) {
  PipelineKey a{0, 3, 4, 5, kBlendOff, 0, 1, 0, 0};
  PipelineKey b{0, 6, 1, 2, kBlendOff, 0, 1, 0, 0};
  EXPECT_EQ(a, b);
  EXPECT_EQ(PipelineKeyHash{}(a), PipelineKeyHash{}(b));
  a.blend = b.blend = kBlendAdd;
  EXPECT_NE(a, b);
  a.z_test = b.z_test = 1;
  a.source_factor = b.source_factor;
  a.destination_factor = b.destination_factor;
  EXPECT_NE(a, b);  // z functions differ
}

TEST(AlphaTest, CombinedComparisonsOverAllAlphas) {
  struct Case {
    u32 at;
    bool always;
    bool passes_0, passes_1;
  };
  const Case cases[] = {
      {7u << 16 | 7u << 19, true, true, true},               // always and always
      {4u << 16 | 7u << 19, false, false, true},             // greater than 0, and always
      {0u << 16 | 7u << 19 | 1u << 22, true, true, true},    // never or always
      {7u << 16 | 7u << 19 | 2u << 22, false, false, false}, // always xor always
      {5u << 16 | 0x05u | 2u << 19 | 0x0500u | 2u << 22, true, true, true},  // a != 5 xor a == 5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(alpha_test_always_passes(c.at), c.always) << std::hex << c.at;
    EXPECT_EQ(alpha_test_passes(c.at, 0), c.passes_0) << std::hex << c.at;
    EXPECT_EQ(alpha_test_passes(c.at, 1), c.passes_1) << std::hex << c.at;
  }
}

TEST(EmitDraw, AnAlphaTestThatCanFailUnderEarlyZDrawsDepthFirst) {
  struct Case {
    u32 alpha_test, z_mode, pixel;
    bool two;
  };
  const u32 greater0 = 4u << 16 | 7u << 19;
  const Case cases[] = {
      {greater0, 0x17, 0x40, true},
      {7u << 16 | 7u << 19, 0x17, 0x40, false},  // always passes
      {greater0, 0x17, 0x00, false},             // z after texturing
      {greater0, 0x07, 0x40, false},             // no z updates
      {greater0, 0x16, 0x40, false},             // no z test
  };
  for (const Case& c : cases) {
    Harness h;
    h.state.bp[0xF3] = c.alpha_test;
    h.state.bp[0x40] = c.z_mode;
    h.state.bp[0x43] = c.pixel | 1;  // RGBA6
    h.state.bp[0x41] = 0x1 | 0x18 | 4u << 8 | 5u << 5;
    h.state.bp[0x42] = 0x100;
    h.draw(0x90, ring(3));
    ASSERT_EQ(h.batch.records.size(), c.two ? 2u : 1u) << std::hex << c.alpha_test << " " << c.z_mode;
    const auto mode_of = [&](const DrawRecord& r) {
      State block;
      std::memcpy(&block, h.batch.uniforms.data() + r.uniform_offset, kStateBytes);
      return block.mode;
    };
    if (!c.two) {
      EXPECT_EQ(mode_of(h.batch.records[0]), (std::array<u32, 4>{0, 0, 0, 0}));
      EXPECT_EQ(h.batch.records[0].key, pipeline_key(h.state.bp));
      continue;
    }
    const DrawRecord& depth = h.batch.records[0];
    const DrawRecord& color = h.batch.records[1];
    EXPECT_EQ(mode_of(depth), (std::array<u32, 4>{kModeDepthOnly, 0, 0, 0}));
    EXPECT_EQ(mode_of(color), (std::array<u32, 4>{0, 0, 0, 0}));
    EXPECT_NE(depth.uniform_offset, color.uniform_offset);
    const PipelineKey dk = depth.key;
    EXPECT_EQ(std::tie(dk.z_test, dk.z_function, dk.blend, dk.destination_alpha, dk.color_writes, dk.alpha_writes,
                       dk.z_writes),
              std::make_tuple(1u, 3u, kBlendOff, u8(1), u8(0), u8(0), u8(1)));
    const PipelineKey ck = color.key;
    EXPECT_EQ(std::tie(ck.z_test, ck.z_function, ck.source_factor, ck.destination_factor, ck.blend,
                       ck.destination_alpha, ck.color_writes, ck.alpha_writes, ck.z_writes),
              std::make_tuple(1u, kZEqual, 4u, 5u, kBlendAdd, u8(1), u8(1), u8(1), u8(0)));
    EXPECT_EQ(std::tie(depth.first_vertex, depth.vertex_count, depth.scissor, depth.textures),
              std::tie(color.first_vertex, color.vertex_count, color.scissor, color.textures));
    u32 pipelines = 0;
    for (const auto& call : h.resources.calls) pipelines += call.what == "pipeline";
    EXPECT_EQ(pipelines, 2u);
  }
}

TEST(EmitDraw, EachBoundMapIsPreparedOnceInStageThenIndirectOrder) {
  Harness h;
  // Four stages: 0 map 5 enabled, 1 map 2 enabled, 2 map 5 again, 3 map 6 disabled.
  h.state.bp[0x00] = 3u << 10 | 2u << 16;  // two indirect stages
  h.state.bp[0x28] = (0x40 | 5) | (0x40 | 2) << 12;
  h.state.bp[0x29] = (0x40 | 5) | 6u << 12;
  h.state.bp[0x27] = 2u | 7u << 6;  // indirect maps 2 (again) and 7
  h.state.bp[tex_reg(0x88, 7)] = 63u | 31u << 10 | 6u << 20;
  h.state.bp[tex_reg(0x94, 7)] = 0x1234;
  h.state.bp[tex_reg(0x80, 7)] = 1u << 5;
  h.state.bp[tex_reg(0x84, 7)] = 0x18u << 8;
  h.draw(0x90, ring(3));
  std::vector<u32> maps;
  for (const auto& c : h.resources.calls)
    if (c.what == "texture") maps.push_back(c.map);
  EXPECT_EQ(maps, (std::vector<u32>{5, 2, 7}));
  const Call& seven = h.resources.calls[2];
  EXPECT_EQ(seven.params, (TextureParams{0x1234 * 32, 64, 32, 6, 3, gx::texture_byte_size(64, 32, 6, 3), 0, 0}));
  ASSERT_EQ(h.resources.calls[3].what, "bind group");
  EXPECT_EQ(h.resources.calls[3].slots, (std::array<u32, 8>{0, 0, 12, 0, 0, 15, 0, 17}));
  EXPECT_EQ(h.batch.records[0].textures, h.resources.calls[3].slots);
  State block;
  std::memcpy(&block, h.batch.uniforms.data(), kStateBytes);
  EXPECT_EQ(block.levels, (std::array<u32, 8>{1, 1, 1, 1, 1, 1, 1, 3}));
}

TEST(TextureLevels, MipModeMaximumLodAndTheFullChain) {
  struct Case {
    u32 mode0, mode1, width, height, levels;
  };
  const Case cases[] = {
      {1u << 5, 0x18u << 8, 64, 32, 3},  // maximum LOD 1.5
      {1u << 5, 0x10u << 8, 64, 32, 2},  // 1.0
      {0, 0x18u << 8, 64, 32, 1},        // no mipmapping
      {2u << 5, 0xFFu << 8, 64, 32, 7},  // capped by log2(64) + 1
      {1u << 5, 0, 1, 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(texture_levels(c.mode0, c.mode1, c.width, c.height), c.levels) << std::hex << c.mode1;
}

TEST(TextureParams, RegistersOfMapsFourToSevenLieHigher) {
  EXPECT_EQ(tex_reg(0x80, 0), 0x80u);
  EXPECT_EQ(tex_reg(0x84, 3), 0x87u);
  EXPECT_EQ(tex_reg(0x88, 4), 0xA8u);
  EXPECT_EQ(tex_reg(0x98, 7), 0xBBu);
  gx::BpRegisters bp{};
  bp[0xB9] = 0x3FF | 2u << 10;  // map 5 palette register
  bp[0xA9] = 0x7FF | 9u << 20;  // CI8, 1024 x 2... width 1024, height 2
  const TextureParams p = texture_params(bp, 5);
  EXPECT_EQ(std::tie(p.width, p.height, p.format, p.tlut, p.palette_format),
            std::make_tuple(1024u, 2u, 9u, 0xBFFu, 2u));
}


TEST(PrepareDraw, OnlyDrawsThatCanTouchTheEfbAreTransformed) {
  struct Case {
    f32 center_x;  // of a 20-pixel-wide viewport
    u32 scissor_right;
    bool visible;
  };
  const Case cases[] = {
      {320, 639, true},
      {-30, 639, false},   // entirely left of x = 0
      {700, 639, false},   // entirely right of 640
      {300, 200, false},   // entirely outside the scissor
      {300, 290, true},    // a one-pixel overlap: the scissor's right edge is inclusive
  };
  for (const Case& c : cases) {
    gx::GxState s = usual_state();
    s.xf[0x101A] = fbits(10.0f);
    s.xf[0x101D] = fbits(c.center_x);
    s.bp[0x21] = c.scissor_right << 12 | 527u;
    s.cp[gx::kCpVcdLo] = 1u << 9;         // position, direct
    s.cp[gx::kCpVatA] = 1 | 4u << 1;      // three f32 components
    for (u32 i : {0u, 5u, 10u}) s.xf[i] = fbits(1.0f);  // position matrix 0: identity
    s.xf[0x1026] = 1;                     // orthographic, the rest zero
    std::vector<u8> bytes;
    for (u32 i = 0; i < 9; ++i) {
      const u32 b = fbits(f32(i));
      for (int k = 3; k >= 0; --k) bytes.push_back(u8(b >> (8 * k)));
    }
    gx::GxDraw d;
    d.vertices = bytes;
    d.count = 3;
    d.primitive = 0x90;
    gx::NormalCarry carry;
    std::vector<gx::LoadedVertex> loaded(5);
    std::vector<TransformedVertex> transformed(7);
    EXPECT_EQ(prepare_draw(s, d, carry, loaded, transformed), c.visible) << c.center_x;
    EXPECT_EQ(loaded.size(), 3u);
    EXPECT_EQ(transformed.size(), c.visible ? 3u : 0u);
    if (c.visible) {
      EXPECT_EQ(loaded[2].position, (std::array<f32, 3>{6, 7, 8}));
    }
  }
}

}  // namespace
}  // namespace korv::render
