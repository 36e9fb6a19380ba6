/*
 * Gives tests an instance, adapter and device on Mesa's CPU Vulkan driver and reads textures back
 * through a mapped buffer. The driver is chosen through environment variables, so that has to
 * happen before the instance is created. The fixture lets go of its device and adapter before it
 * looks at the message log, so messages raised while they are destroyed fail the test as well.
 */
#include "gpu/testing/gpu_testing.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace korv::gpu::testing {

namespace {

void set_env(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

}  // namespace

void use_cpu_driver() {
  namespace fs = std::filesystem;
  std::string found;
  std::error_code error;
  // With the error code passed in, a missing directory gives an empty loop instead of an
  // exception, and the assertion below reports it.
  for (const auto& entry : fs::directory_iterator("/usr/share/vulkan/icd.d", error)) {
    const auto name = entry.path().filename().string();
    if (name.rfind("lvp_icd", 0) == 0) found = entry.path().string();
  }
  ASSERT_FALSE(found.empty()) << "the CPU Vulkan driver (mesa-vulkan-drivers) is not installed";
  set_env("VK_ICD_FILENAMES", found);
  set_env("VK_DRIVER_FILES", found);
}

TestGpu make_test_gpu(const std::string& label) {
  use_cpu_driver();
  TestGpu gpu;
  gpu.instance = Instance::create({Validation::required});
  auto adapter = gpu.instance.request_adapter();
  if (!adapter) {
    ADD_FAILURE() << "no adapter: " << adapter.error();
    return gpu;
  }
  gpu.adapter = *adapter;
  auto device = gpu.adapter.request_device({label, {.dual_source_blending = true}});
  if (!device) {
    ADD_FAILURE() << "no device: " << device.error();
    return gpu;
  }
  gpu.device = *device;
  return gpu;
}

void expect_no_messages(const Instance& instance) {
  for (const auto& message : instance.take_messages()) ADD_FAILURE() << "validation: " << message;
}

std::vector<u8> read_texture(const Device& device, const Texture& texture, u32 level) {
  const u32 width = std::max(texture.size().width >> level, 1u);
  const u32 height = std::max(texture.size().height >> level, 1u);
  const u32 row = width * texel_bytes(texture.format());
  // Buffer rows must start at multiples of 256 bytes: a 5-texel RGBA8 row of 20 bytes gets a pitch
  // of 256.
  const u32 pitch = (row + 255) / 256 * 256;
  auto buffer = device.create_buffer({"test readback", u64(pitch) * height, BufferUsage::copy_dst | BufferUsage::map_read});
  auto encoder = device.create_command_encoder("test readback");
  encoder.copy_texture_to_buffer({texture, level, {}}, buffer, {0, pitch, height}, {width, height});
  device.queue().submit(encoder.finish());
  bool mapped = false;
  buffer.map_read_async([&](bool ok) { mapped = ok; });
  EXPECT_TRUE(device.poll_wait());
  EXPECT_TRUE(mapped);
  std::vector<u8> out;
  if (!mapped) return out;
  auto bytes = buffer.mapped_range();
  // Keeps the first `row` bytes of each pitch and drops the padding, so callers can index rows as
  // tight.
  for (u32 y = 0; y < height; ++y) out.insert(out.end(), bytes.begin() + u64(y) * pitch, bytes.begin() + u64(y) * pitch + row);
  buffer.unmap();
  return out;
}

void GpuTest::SetUp() {
  gpu = make_test_gpu();
  ASSERT_TRUE(gpu.device);
}

void GpuTest::TearDown() {
  gpu.device = {};
  gpu.adapter = {};
  expect_no_messages(gpu.instance);
}

}  // namespace korv::gpu::testing
