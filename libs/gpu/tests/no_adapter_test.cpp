// Without any Vulkan driver the adapter request fails with the reason.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gpu/gpu.h"

namespace korv::gpu {
namespace {

TEST(NoDriver, TheAdapterRequestSaysWhy) {
#ifdef _WIN32
  _putenv_s("VK_ICD_FILENAMES", "nonexistent-driver.json");
  _putenv_s("VK_DRIVER_FILES", "nonexistent-driver.json");
#else
  setenv("VK_ICD_FILENAMES", "/nonexistent/driver.json", 1);
  setenv("VK_DRIVER_FILES", "/nonexistent/driver.json", 1);
#endif
  auto instance = Instance::create({Validation::off});
  auto adapter = instance.request_adapter();
  ASSERT_FALSE(adapter);
  EXPECT_EQ(adapter.error(), "no Vulkan driver is installed (VK_ERROR_INCOMPATIBLE_DRIVER)");
}

}  // namespace
}  // namespace korv::gpu
