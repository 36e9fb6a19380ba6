// The renderer's device: adapter texts, GPU errors turned into fatal
// errors, the headless renderer and what a new renderer holds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gpu/testing/gpu_testing.h"
#include "gpu/vk.h"
#include "gx/attributes.h"
#include "render/device.h"
#include "render/efb.h"
#include "render/tests/fake_memory.h"
#include "render/tests/renderer_fixture.h"
#include "base/payloads.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::render {
namespace {

using testing::RendererTest;

// The POSIX call takes 1 as its last argument so that it replaces a value the variable already
// has.
void set_env(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

void unset_env(const char* name) {
#ifdef _WIN32
  // An empty value makes this call remove the variable, the counterpart of unsetenv below.
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

// With no loss reason the text is one line around Vulkan's message; with one, the reason leads and
// the message follows after a blank line.
TEST(GpuErrorText, NamesTheAdapterAndTheLostDevice) {
  EXPECT_EQ(gpu_error_text("card, Vulkan", std::nullopt, "bad call"), "Vulkan error on the GPU (card, Vulkan): bad call");
  EXPECT_EQ(gpu_error_text("card, Vulkan", "Unknown: reset", "bad call"),
            "the GPU (card, Vulkan) stopped working (Unknown: reset)\n\nVulkan said: bad call");
}

TEST_F(RendererTest, GpuErrorsStopTheCallingThread) {
  const std::string adapter = describe_adapter(gpu.adapter);
  EXPECT_EQ(adapter, gpu.adapter.info().name + ", Vulkan");
  // Must come before the misuse below: fatal_text_of expects the error as a fatal text, built with
  // the adapter text passed here.
  catch_gpu_errors(gpu.device, adapter);
  // Vertex usage alone. The four bytes written later fill the buffer exactly, so the missing copy
  // usage is the one thing wrong with the write.
  auto small = gpu.device.create_buffer({"small", 4, gpu::BufferUsage::vertex});
  const u8 bytes[4] = {};
  auto misuse = [&] { gpu.device.queue().write_buffer(small, 0, bytes); };
  const std::string error = "write_buffer: buffer \"small\" lacks the copy-destination usage";
  EXPECT_EQ(fatal_text_of(misuse), "Vulkan error on the GPU (" + adapter + "): " + error);
  // Once the device is lost, the reason leads; a later loss replaces it.
  gpu.device.impl->lose("the driver reset");
  std::string on_other_thread;
  // fatal_text_of runs inside the thread because an exception that leaves a thread's function ends
  // the process. The join orders the write to the string before the read below.
  std::thread([&] { on_other_thread = fatal_text_of(misuse); }).join();
  EXPECT_EQ(on_other_thread,
            "the GPU (" + adapter + ") stopped working (Unknown: the driver reset)\n\nVulkan said: " + error);
}

// Both variables that point the Vulkan loader at driver manifests name a path that does not exist,
// so it finds no driver even on a machine that has one.
TEST(HeadlessRenderer, WithoutAnAdapterSaysWhy) {
  set_env("VK_ICD_FILENAMES", "/nonexistent/driver.json");
  set_env("VK_DRIVER_FILES", "/nonexistent/driver.json");
  auto renderer = new_headless_renderer();
  ASSERT_FALSE(renderer);
  EXPECT_EQ(renderer.error(), "no GPU adapter: no Vulkan driver is installed (VK_ERROR_INCOMPATIBLE_DRIVER)");
}

TEST(HeadlessRenderer, NamesItsAdapterWhenAsked) {
  // Chosen before any instance exists, so the renderer and the adapter requested below for
  // comparison come from the same driver.
  gpu::testing::use_cpu_driver();
  set_env("GX_ADAPTER", "");
  ::testing::internal::CaptureStderr();
  auto renderer = new_headless_renderer();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // The capture and the variable both end before the first ASSERT, which can leave the test early
  // and would otherwise carry them into later tests.
  unset_env("GX_ADAPTER");
  ASSERT_TRUE(renderer) << renderer.error();
  auto adapter = gpu::Instance::create({gpu::Validation::off}).request_adapter();
  ASSERT_TRUE(adapter);
  const auto& info = adapter->info();
  // Searches for the line instead of comparing the whole capture, so other output on stderr does
  // not fail the test.
  EXPECT_NE(printed.find("GPU: " + info.name + " (Vulkan, " + info.driver + ")\n"), std::string::npos) << printed;
  EXPECT_EQ(renderer->device.impl->label, "korv-render");
}

TEST_F(RendererTest, ANewRendererHoldsTheEfbAndAnEmptySlot) {
  EXPECT_EQ(renderer->efb.size().width, kEfbWidth);
  EXPECT_EQ(renderer->efb.size().height, kEfbHeight);
  EXPECT_EQ(renderer->efb.format(), gpu::TextureFormat::rgba8_unorm);
  EXPECT_EQ(renderer->efb_depth.format(), gpu::TextureFormat::depth32_float);
  // Slot 0 is there from the start, with a single level, whereas the vertex and uniform buffers
  // stay unset until a flush has something to upload.
  EXPECT_EQ(renderer->textures.slots.size(), 1u);
  EXPECT_EQ(renderer->slot_levels(0), 1u);
  EXPECT_FALSE(renderer->vertex_buffer);
  EXPECT_FALSE(renderer->uniform_buffer);
  EXPECT_EQ(renderer->frame_counter(), 0u);
  EXPECT_EQ(renderer->tracks_textures, 1);
  EXPECT_FALSE(renderer->gpu_xfb);
  EXPECT_FALSE(renderer->frame_readback);
  EXPECT_FALSE(renderer->frame_sink);
}

TEST_F(RendererTest, TakenWritesLeaveNoneBehind) {
  EXPECT_TRUE(renderer->take_writes().empty());
  // The writes are put straight into the finished list, so the test covers only the handover:
  // order kept, bytes unchanged, and a second take that finds nothing.
  renderer->finished_writes.push_back({0x1000, {1, 2, 3}});
  renderer->finished_writes.push_back({0x2000, {4}});
  const auto writes = renderer->take_writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].address, 0x1000u);
  EXPECT_EQ(writes[0].bytes, (std::vector<u8>{1, 2, 3}));
  EXPECT_FALSE(writes[0].bytes_at_copy);
  EXPECT_EQ(writes[1].address, 0x2000u);
  EXPECT_TRUE(renderer->take_writes().empty());
}

TEST_F(RendererTest, AnInvisibleDrawStillCounts) {
  // All-zero registers: a viewport of no pixels.
  auto state = gx::new_gx_state();
  gx::GxDraw draw;
  draw.primitive = 0x90;
  testing::FakeMemory memory;
  renderer->draw(state, draw, memory);
  // The draw is counted although it leaves neither batch records nor transformed vertices, so the
  // count cannot be used to tell whether there is something to flush.
  EXPECT_EQ(renderer->draws_in_frame, 1u);
  EXPECT_TRUE(renderer->batch.empty());
  EXPECT_TRUE(renderer->transformed.empty());
}

}  // namespace
}  // namespace korv::render
