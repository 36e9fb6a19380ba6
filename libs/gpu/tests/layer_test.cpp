// The GPU layer on the CPU driver with validation on: the features the
// renderer needs, zero-filled resources, texture writes, delayed
// destruction, threads sharing the queue, and errors reaching the handler.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "gpu/gpu.h"
#include "gpu/testing/gpu_testing.h"
#include "gpu/vk.h"
#include "base/payloads.h"

namespace korv::shaders {
std::span<const std::uint32_t> features_vert();
std::span<const std::uint32_t> features_frag();
std::span<const std::uint32_t> fullscreen_vert();
std::span<const std::uint32_t> copy_frag();
}  // namespace korv::shaders

namespace korv::gpu {
namespace {

using testing::GpuTest;
using testing::read_texture;

// Width and height of the scene's targets; depth_at and the pixel loops index with it.
constexpr u32 kSize = 64;
// Columns 0 to 15 show texels in the upper half; the rest keeps the clear colour.
constexpr u32 kSplit = 16;
// 1280 is 5 x 256, a multiple of the largest uniform offset alignment Vulkan lets a device demand.
constexpr u32 kSlot = 1280;  // the dynamic offset of the block used

// Views the object's own bytes without copying, so the result is good only while `value` lives.
// For an array T is the array type, and sizeof covers all its elements.
template <class T>
std::span<const u8> bytes_of(const T& value) {
  return {reinterpret_cast<const u8*>(&value), sizeof value};
}

// Texels of the 2 x 2 integer texture, by (x & 1, y & 1).
constexpr std::array<std::array<u8, 4>, 4> kTexels = {{
    {10, 20, 30, 255}, {200, 100, 50, 255}, {1, 2, 3, 4}, {255, 254, 253, 252}}};
// The feature pass's clear colour as bytes, expected wherever no texel is drawn.
constexpr std::array<u8, 4> kBlue = {0, 0, 255, 255};

// Two passes: the feature pass into RGBA8 + depth, then a filtered copy of
// its colour into an RG8 integer target.
struct FeatureScene {
  // Builds everything both passes need, once; render() then only records and submits. The uploads
  // go through the queue and reach the GPU no later than the first submit.
  explicit FeatureScene(const Device& device) : device(device) {
    const u32 target = TextureUsage::render_attachment | TextureUsage::copy_src | TextureUsage::texture_binding;
    color = device.create_texture({"color", {kSize, kSize}, 1, TextureFormat::rgba8_unorm, target});
    depth = device.create_texture({"depth", {kSize, kSize}, 1, TextureFormat::depth32_float,
                                   TextureUsage::render_attachment | TextureUsage::copy_src});
    rg = device.create_texture({"rg", {kSize, kSize}, 1, TextureFormat::rg8_uint,
                                TextureUsage::render_attachment | TextureUsage::copy_src});
    texels = device.create_texture({"texels", {2, 2}, 1, TextureFormat::rgba8_uint,
                                    TextureUsage::copy_dst | TextureUsage::texture_binding});
    std::array<u8, 16> texel_bytes{};
    // kTexels is ordered by column first, the upload by row: i = 1 is the texel at x = 1, y = 0
    // and takes kTexels[2], which is {1, 2, 3, 4}.
    for (u32 i = 0; i < 4; ++i) std::memcpy(&texel_bytes[i * 4], kTexels[(i & 1) * 2 + (i >> 1)].data(), 4);
    device.queue().write_texture({texels, 0, {}}, texel_bytes, {0, 8, 2}, {2, 2});

    // Room for two slots, of which only the second is written. The first stays as created, and
    // NewBuffersAndTexturesReadAsZero draws with it.
    uniforms = device.create_buffer({"uniforms", 2 * kSlot, BufferUsage::uniform | BufferUsage::copy_dst});
    struct Block {
      u32 split[4];
      float depth[4];
    } block{{kSplit, 0, 0, 0}, {0.25f, 0, 0, 0}};
    // The block is 32 bytes, the same size as the layout's minimum and the range bound below;
    // change the three together.
    device.queue().write_buffer(uniforms, kSlot, bytes_of(block));

    // Full-screen triangle; the coordinate's x runs one unit per pixel.
    const float vertex_data[] = {-1, -1, 0, 1, -32, -1, 0, 3, -1, 0, 1, 96, -1, 0, -1, 3, 0, 1, -32, 3, 0};
    // A vertex is seven floats, 28 bytes: the position at byte 0 and the coordinate at byte 16.
    // The coordinate runs from -32 at x = -1 to 96 at x = 3, 32 per unit, and 64 pixels span two
    // units, hence one per pixel and -32 to 32 across the target.
    vertices = device.create_buffer({"vertices", sizeof vertex_data, BufferUsage::vertex | BufferUsage::copy_dst});
    device.queue().write_buffer(vertices, 0, bytes_of(vertex_data));

    state_layout = device.create_bind_group_layout(
        {"state", {{0, ShaderStage::fragment, BufferBindingLayout{BufferBindingLayout::Type::uniform, true, 32}}}});
    texture_layout = device.create_bind_group_layout(
        {"texels", {{0, ShaderStage::fragment, TextureBindingLayout{TextureBindingLayout::SampleType::uint}}}});
    // Binds 32 bytes at offset 0; the dynamic offset given to render() is added to that, so one
    // group serves both slots.
    state_group = device.create_bind_group({"state", state_layout, {{0, BufferBinding{uniforms, 0, 32}}}});
    texture_group = device.create_bind_group({"texels", texture_layout, {{0, texels.create_view()}}});
    auto module = device.create_shader_module(
        {"features",
         {{"vs", ShaderStage::vertex, shaders::features_vert()}, {"fs", ShaderStage::fragment, shaders::features_frag()}}});
    // The result is source x a + target x (1 - a), where a is the alpha of the fragment shader's
    // second output. An a of 1 replaces the clear colour exactly and 0 leaves it. The same rule
    // serves the alpha channel, and it needs the dual-source feature make_test_gpu asks for.
    const BlendComponent dual{BlendFactor::src1_alpha, BlendFactor::one_minus_src1_alpha, BlendOperation::add};
    // Depth is cleared to 1, so both depths the tests use, 0.25 and 0, pass the `less` test and
    // are written.
    pipeline = device.create_render_pipeline(
        {"features",
         device.create_pipeline_layout({"features", {state_layout, texture_layout}}),
         {module,
          "vs",
          {{28, {{VertexFormat::float32x4, 0, 0}, {VertexFormat::float32x3, 16, 1}}}}},
         DepthStencilState{TextureFormat::depth32_float, true, CompareFunction::less},
         FragmentState{module, "fs", {{TextureFormat::rgba8_unorm, BlendState{dual, dual}, ColorWrite::all}}}});

    auto copy_layout = device.create_bind_group_layout(
        {"copy",
         {{0, ShaderStage::fragment, TextureBindingLayout{TextureBindingLayout::SampleType::float_filterable}},
          {1, ShaderStage::fragment, SamplerBindingLayout{}}}});
    // The descriptor's defaults are nearest filters and clamping, so the copy takes single texels
    // unblended and can be compared byte for byte.
    auto sampler = device.create_sampler({"nearest"});
    copy_group = device.create_bind_group({"copy", copy_layout, {{0, color.create_view()}, {1, sampler}}});
    auto copy_module = device.create_shader_module(
        {"copy",
         {{"vs", ShaderStage::vertex, shaders::fullscreen_vert()}, {"fs", ShaderStage::fragment, shaders::copy_frag()}}});
    // An integer target cannot blend, hence no blend state. No vertex buffer is bound either, so
    // the vertex shader has to make the triangle by itself.
    copy_pipeline = device.create_render_pipeline({"copy",
                                                   device.create_pipeline_layout({"copy", {copy_layout}}),
                                                   {copy_module, "vs", {}},
                                                   std::nullopt,
                                                   FragmentState{copy_module, "fs", {{TextureFormat::rg8_uint, std::nullopt, ColorWrite::all}}}});
  }

  // Records both passes in one encoder and submits them together. `dynamic_offset` picks the
  // uniform slot: kSlot for the written block, 0 for the untouched one. Both passes clear their
  // targets first, so nothing carries over from an earlier call.
  void render(u32 dynamic_offset) {
    auto encoder = device.create_command_encoder("features");
    auto pass = encoder.begin_render_pass({"features",
                                           {{color.create_view(), Color{0, 0, 1, 1}}},
                                           DepthAttachment{depth.create_view(), 1.0f}});
    pass.set_pipeline(pipeline);
    // Group 0 has one dynamic entry and so takes one offset; group 1 has none and takes no
    // offsets.
    const u32 offsets[] = {dynamic_offset};
    pass.set_bind_group(0, state_group, offsets);
    pass.set_bind_group(1, texture_group);
    pass.set_vertex_buffer(0, vertices);
    pass.draw(3);
    pass.end();
    // Samples the colour the first pass has just drawn, so that pass must have ended before this
    // one begins.
    auto copy = encoder.begin_render_pass({"copy", {{rg.create_view(), Color{}}}, std::nullopt});
    copy.set_pipeline(copy_pipeline);
    copy.set_bind_group(0, copy_group);
    copy.draw(3);
    copy.end();
    device.queue().submit(encoder.finish());
  }

  // The scene holds its own device handle beside its objects. Keep a scene local to the test body,
  // so that all of it is gone before TearDown checks for messages.
  Device device;
  Texture color, depth, rg, texels;
  Buffer uniforms, vertices;
  BindGroupLayout state_layout, texture_layout;
  BindGroup state_group, texture_group, copy_group;
  RenderPipeline pipeline, copy_pipeline;
};

// Expects the tight rows read_texture returns, kSize texels wide. The memcpy reads the float from
// a byte vector without breaking alignment or aliasing rules.
float depth_at(const std::vector<u8>& depth, u32 x, u32 y) {
  float value;
  std::memcpy(&value, &depth[(y * kSize + x) * 4], 4);
  return value;
}

// Compares all 4096 pixels without tolerance in colour, depth and the integer copy, so a fault in
// the uniform offset, blending, depth write or sampling shows up as a wrong pixel.
TEST_F(GpuTest, FeaturesTheRendererNeedsDrawExactly) {
  FeatureScene scene(gpu.device);
  scene.render(kSlot);
  const auto color = read_texture(gpu.device, scene.color);
  const auto depth = read_texture(gpu.device, scene.depth);
  const auto rg = read_texture(gpu.device, scene.rg);
  ASSERT_EQ(color.size(), kSize * kSize * 4);
  int wrong = 0;
  for (u32 y = 0; y < kSize; ++y) {
    for (u32 x = 0; x < kSize; ++x) {
      // The upper half is y > 0 in normalised coordinates.
      const bool source = x < kSplit && y < kSize / 2;
      // The texels repeat every two pixels: pixel (1, 0) wants kTexels[2], {1, 2, 3, 4}, and the
      // RG copy 1 and 2 there. The index must match the order used in the upload.
      const auto& want = source ? kTexels[(x & 1) * 2 + (y & 1)] : kBlue;
      const u8* got = &color[(y * kSize + x) * 4];
      const u8* got_rg = &rg[(y * kSize + x) * 2];
      // The depth is 0.25 in the blue pixels too, as the triangle covers the whole target. 0.25
      // has an exact float value, so a plain comparison will do.
      if (std::memcmp(got, want.data(), 4) != 0 || got_rg[0] != want[0] || got_rg[1] != want[1] ||
          depth_at(depth, x, y) != 0.25f) {
        // Counts each wrong pixel but describes only the first four, which keeps a broad failure
        // readable.
        if (++wrong < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << int(got[0]) << " " << int(got[1]) << " "
                        << int(got[2]) << " " << int(got[3]) << " rg " << int(got_rg[0]) << " " << int(got_rg[1])
                        << " depth " << depth_at(depth, x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Checks a uniform buffer, a colour texture with two levels and a depth texture, none of them
// written by the test.
TEST_F(GpuTest, NewBuffersAndTexturesReadAsZero) {
  FeatureScene scene(gpu.device);
  // The block at offset 0 was never written: no texel shows, depth 0.
  scene.render(0);
  const auto color = read_texture(gpu.device, scene.color);
  const auto depth = read_texture(gpu.device, scene.depth);
  // With a split of 0 no column is below it, so even the upper left corner must stay blue.
  for (u32 i = 0; i < kSize * kSize; ++i) {
    ASSERT_EQ(std::memcmp(&color[i * 4], kBlue.data(), 4), 0) << i;
    ASSERT_EQ(depth_at(depth, i % kSize, i / kSize), 0.0f) << i;
  }
  // Without the copy-destination usage the test could not upload zeros itself; they have to come
  // from the layer. Level 1 of 5 x 3 is 2 x 1 texels.
  auto fresh = gpu.device.create_texture(
      {"fresh", {5, 3}, 2, TextureFormat::rgba8_uint, TextureUsage::copy_src | TextureUsage::texture_binding});
  for (u32 level : {0u, 1u}) {
    for (u8 byte : read_texture(gpu.device, fresh, level)) ASSERT_EQ(byte, 0);
  }
  auto fresh_depth = gpu.device.create_texture(
      {"fresh depth", {7, 7}, 1, TextureFormat::depth32_float, TextureUsage::copy_src | TextureUsage::render_attachment});
  for (u8 byte : read_texture(gpu.device, fresh_depth)) ASSERT_EQ(byte, 0);
}

// Writes from the queue are not held to the 256-byte rows that copies to buffers need: here the
// pitches are 24 and 4 bytes.
TEST_F(GpuTest, TextureWritesTakeAnyRowPitchAndLevel) {
  auto texture = gpu.device.create_texture(
      {"pitched", {5, 3}, 2, TextureFormat::rgba8_uint, TextureUsage::copy_dst | TextureUsage::copy_src});
  // The filler 0xEE is 238, while the real bytes run from 0 to 59, so a misread offset or pitch
  // cannot pass unnoticed.
  std::vector<u8> rows(24 * 3 + 8, 0xEE);  // 24-byte rows of 20 bytes, after an 8-byte offset
  for (u32 y = 0; y < 3; ++y)
    for (u32 i = 0; i < 20; ++i) rows[8 + y * 24 + i] = u8(y * 20 + i);
  gpu.device.queue().write_texture({texture, 0, {}}, rows, {8, 24, 3}, {5, 3});
  const u8 corner[4] = {9, 8, 7, 6};
  // Level 1 is 2 x 1 texels. Only its right one is written, and the left one must still read as
  // zero afterwards.
  gpu.device.queue().write_texture({texture, 1, {1, 0}}, corner, {0, 4, 1}, {1, 1});
  const auto level0 = read_texture(gpu.device, texture, 0);
  ASSERT_EQ(level0.size(), 60u);
  for (u32 i = 0; i < 60; ++i) EXPECT_EQ(level0[i], i) << i;
  const auto level1 = read_texture(gpu.device, texture, 1);
  EXPECT_EQ(level1, (std::vector<u8>{0, 0, 0, 0, 9, 8, 7, 6}));
}

TEST_F(GpuTest, DroppedObjectsGoOnceTheGpuIsDone) {
  // Thousands of textures, views, bind groups and buffers over hundreds of
  // frames; the device's destruction (in TearDown) must find no leak.
  auto& garbage_lock = gpu.device.impl->garbage_lock;
  auto& garbage = gpu.device.impl->garbage;
  auto layout = gpu.device.create_bind_group_layout(
      {"texels", {{0, ShaderStage::fragment, TextureBindingLayout{TextureBindingLayout::SampleType::uint}}}});
  auto target = gpu.device.create_texture(
      {"target", {8, 8}, 1, TextureFormat::rgba8_unorm, TextureUsage::render_attachment});
  const u8 texel[4] = {1, 2, 3, 4};
  for (u32 frame = 0; frame < 300; ++frame) {
    // A bind group keeps its view and texture alive after the loop's own handles are gone, so the
    // 20 textures of a frame last until this vector is cleared or destroyed.
    std::vector<BindGroup> groups;
    for (u32 i = 0; i < 20; ++i) {
      auto texture = gpu.device.create_texture(
          {"slot", {1, 1}, 1, TextureFormat::rgba8_uint, TextureUsage::copy_dst | TextureUsage::texture_binding});
      gpu.device.queue().write_texture({texture, 0, {}}, texel, {0, 4, 1}, {1, 1});
      groups.push_back(gpu.device.create_bind_group({"slot", layout, {{0, texture.create_view()}}}));
      auto buffer = gpu.device.create_buffer({"buffer", 256, BufferUsage::vertex | BufferUsage::copy_dst});
      gpu.device.queue().write_buffer(buffer, 0, std::span<const u8>(texel, 4));
    }
    auto encoder = gpu.device.create_command_encoder("frame");
    // A pass that is ended at once still clears its target, which gives the frame some GPU work to
    // submit.
    encoder.begin_render_pass({"frame", {{target.create_view(), Color{}}}, std::nullopt}).end();
    gpu.device.queue().submit(encoder.finish());
    if (frame % 10 == 9) {
      // The groups are dropped before the wait, so that the check covers this frame's objects
      // along with those of the nine frames before it.
      groups.clear();
      ASSERT_TRUE(gpu.device.poll_wait());
      // Locked only after the wait: garbage_lock is a plain mutex, which a thread must not lock
      // twice, and it guards the list the check reads.
      std::lock_guard guard(garbage_lock);
      ASSERT_TRUE(garbage.empty()) << garbage.size() << " objects wait at frame " << frame;
    }
  }
}

// Three threads create, draw, submit and read back on one device. All of them also clear the
// shared texture; its final colour depends on their order, so it is not checked.
TEST_F(GpuTest, ThreadsShareTheQueue) {
  auto target = gpu.device.create_texture(
      {"shared", {16, 16}, 1, TextureFormat::rgba8_unorm, TextureUsage::render_attachment | TextureUsage::copy_src});
  std::atomic<int> failures{0};
  auto work = [&](u32 seed) {
    // An exception that leaves a thread's function ends the whole process; caught below, a fatal
    // layer error becomes an ordinary test failure.
    try {
    for (u32 i = 0; i < 40; ++i) {
      auto mine = gpu.device.create_texture(
          {"mine", {4, 4}, 1, TextureFormat::rgba8_unorm, TextureUsage::render_attachment | TextureUsage::copy_src});
      // Seeds 1, 2 and 3 give 0.25, 0.5 and 0.75, so a thread that reads another's texture sees a
      // wrong level.
      const double level = double(seed) / 4;
      auto encoder = gpu.device.create_command_encoder("thread");
      encoder.begin_render_pass({"mine", {{mine.create_view(), Color{level, 0, 0, 1}}}, std::nullopt}).end();
      encoder.begin_render_pass({"shared", {{target.create_view(), Color{0, level, 0, 1}}}, std::nullopt}).end();
      gpu.device.queue().submit(encoder.finish());
      // Reads back at i = 0, 8, 16, 24 and 32, five times a thread. Another thread's poll may
      // answer this one's map request.
      if (i % 8 == 0) {
        const auto pixels = read_texture(gpu.device, mine);
        // One step of rounding is allowed: 0.5 x 255 is 127.5, which may be stored as 127 or 128.
        if (std::abs(int(pixels[0]) - int(std::lround(level * 255))) > 1) ++failures;
      }
    }
    } catch (const FatalText& e) {
      ADD_FAILURE() << e.text;
    }
  };
  std::thread a(work, 1), b(work, 2), c(work, 3);
  // The lambda holds locals by reference, so all three threads must be joined before `failures` is
  // read and before the test returns.
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(failures, 0);
}

struct Caught {
  ErrorType type;
  std::string message;
  std::thread::id thread;
};

// Provokes one error on the test's thread and one on another, and expects the handler to run on
// the thread that made the faulty call.
TEST_F(GpuTest, LayerChecksReachTheHandlerOnTheCallingThread) {
  std::vector<Caught> caught;
  std::mutex lock;
  gpu.device.set_uncaptured_error_handler([&](const Error& e) {
    std::lock_guard guard(lock);
    caught.push_back({e.type, e.message, std::this_thread::get_id()});
  });
  auto small = gpu.device.create_buffer({"small", 8, BufferUsage::uniform | BufferUsage::copy_dst});
  const u8 bytes[8] = {};
  // 8 bytes from offset 4 would end at 12, past the buffer's 8.
  gpu.device.queue().write_buffer(small, 4, bytes);
  std::thread::id other;
  std::thread([&] {
    other = std::this_thread::get_id();
    auto texture = gpu.device.create_texture({"texture", {4, 4}, 1, TextureFormat::rgba8_unorm, TextureUsage::copy_dst});
    auto buffer = gpu.device.create_buffer({"readback", 1024, BufferUsage::copy_dst | BufferUsage::map_read});
    auto encoder = gpu.device.create_command_encoder("copy");
    // The 16-byte rows break the 256-byte rule as well, but the missing usage is what gets
    // reported, and the count of two below shows that only one error comes from this call.
    encoder.copy_texture_to_buffer({texture, 0, {}}, buffer, {0, 16, 4}, {4, 4});
  }).join();
  ASSERT_EQ(caught.size(), 2u);
  EXPECT_EQ(caught[0].type, ErrorType::validation);
  EXPECT_EQ(caught[0].message, "write_buffer: 8 bytes at 4 overrun buffer \"small\" of 8 bytes");
  EXPECT_EQ(caught[0].thread, std::this_thread::get_id());
  EXPECT_EQ(caught[1].message, "copy_texture_to_buffer: texture \"texture\" lacks the copy-source usage");
  EXPECT_EQ(caught[1].thread, other);
}

TEST_F(GpuTest, ValidationMessagesReachTheHandler) {
  // No lock here: the one faulty call is made on this thread.
  std::vector<std::string> caught;
  gpu.device.set_uncaptured_error_handler([&](const Error& e) { caught.push_back(e.message); });
  // A level-of-detail range the driver rejects; the layer passes it on.
  SamplerDescriptor bad{"backwards"};
  bad.lod_min_clamp = 4;
  bad.lod_max_clamp = 1;
  gpu.device.create_sampler(bad);
  ASSERT_EQ(caught.size(), 1u);
  // Looks for the rule's identifier only, as the wording around it belongs to the validation
  // layer.
  EXPECT_NE(caught[0].find("VUID-VkSamplerCreateInfo-maxLod-01973"), std::string::npos) << caught[0];
  // "test" is the label make_test_gpu gives the device by default.
  EXPECT_NE(caught[0].find("name = test"), std::string::npos) << "labels name the objects: " << caught[0];
  // Messages are logged as well as handed to the handler. They have to be taken here, or TearDown
  // would fail the test for the one provoked on purpose.
  EXPECT_FALSE(gpu.instance.take_messages().empty());
}

// With no handler set, the error surfaces as a thrown FatalText from the faulty call itself.
TEST_F(GpuTest, WithoutAHandlerErrorsAreFatal) {
  auto small = gpu.device.create_buffer({"small", 4, BufferUsage::vertex});
  const u8 bytes[4] = {};
  try {
    gpu.device.queue().write_buffer(small, 0, bytes);
    FAIL() << "no fatal error";
  } catch (const FatalText& e) {
    EXPECT_EQ(e.text, "Vulkan error: write_buffer: buffer \"small\" lacks the copy-destination usage");
  }
}

TEST_F(GpuTest, CopiesToBuffersNeedRowsOf256Bytes) {
  std::string caught;
  gpu.device.set_uncaptured_error_handler([&](const Error& e) { caught = e.message; });
  auto texture = gpu.device.create_texture({"texture", {4, 4}, 1, TextureFormat::rgba8_unorm, TextureUsage::copy_src});
  auto buffer = gpu.device.create_buffer({"readback", 4096, BufferUsage::copy_dst | BufferUsage::map_read});
  auto encoder = gpu.device.create_command_encoder("copy");
  // 4 texels of 4 bytes make 16 bytes, a tight row but no multiple of 256. The usages are right
  // and the buffer is ample, which leaves the pitch as the only thing to reject.
  encoder.copy_texture_to_buffer({texture, 0, {}}, buffer, {0, 16, 4}, {4, 4});
  EXPECT_EQ(caught, "copy_texture_to_buffer: 16 bytes per row and 4 rows per image do not fit 4 texels by 4");
}

}  // namespace
}  // namespace korv::gpu
