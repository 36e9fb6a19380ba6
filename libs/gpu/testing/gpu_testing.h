#pragma once
// GPU tests run on the CPU driver with the validation layer on, and fail on
// any validation message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gpu/gpu.h"

namespace korv::gpu::testing {

// Points the Vulkan loader at the CPU driver alone; call before the first
// instance of the process.
void use_cpu_driver();

struct TestGpu {
  Instance instance;
  Adapter adapter;
  Device device;
};

// The CPU driver, validation required, a device with dual-source blending.
TestGpu make_test_gpu(const std::string& label = "test");

// Fails the running test with every validation message logged so far.
void expect_no_messages(const Instance& instance);

// A texture level as tight rows (the texture needs the copy-source usage).
std::vector<u8> read_texture(const Device& device, const Texture& texture, u32 level = 0);

// A device per test; after the test has dropped its objects the device goes
// and no validation message may have been logged, leaks included.
class GpuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TestGpu gpu;
};

}  // namespace korv::gpu::testing
