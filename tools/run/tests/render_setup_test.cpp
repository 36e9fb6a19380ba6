/*
 * Runs install_headless_rendering on a bare SDK under different environment variables and looks at
 * what it leaves in the renderer slot of the SDK's gp. The fixture gives each test an SDK object
 * and a scratch folder, and clears the GX_ variables afterwards; each test sets its variables
 * before the install call. The success cases check the renderer's type, its flags or the PNG
 * files, while the failure cases compare the fatal text and check that the slot stays empty. On
 * Windows no test is built.
 */
#include "run/render_setup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "gpu/testing/gpu_testing.h"
#include "gx/host.h"
#include "render/renderer.h"
#include "render/thread.h"
#include "run/tests/bare_sdk.h"
#include "sdk/gp.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

using korv::testing::fatal_text_of;

namespace korv::run {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// The rendering variables set for one test, and cleared after it.
class RenderSetup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gpu::testing::use_cpu_driver(); }
  void SetUp() override {
    dir = korv::testing::temp_path("korv_render_setup");
    fs::remove_all(dir);
  }
  void TearDown() override {
    for (const char* name : {"GX_RENDER", "GX_THREADED", "GX_GPU_XFB"}) unsetenv(name);
    fs::remove_all(dir);
  }

  bool has_renderer() { return sdk.sdk->gp.borrow_mut()->renderer.borrow_mut()->get() != nullptr; }

  fs::path dir;
  BareSdk sdk;
};

class NoMemory : public gx::MemorySource {
 public:
  void read_memory(korv::u32, std::span<korv::u8> out) override { std::fill(out.begin(), out.end(), 0); }
};

TEST_F(RenderSetup, NothingWithoutGxRender) {
  install_headless_rendering(*sdk.sdk);
  EXPECT_FALSE(has_renderer());
}

TEST_F(RenderSetup, AFolderGetsEveryFrameAsAPngFile) {
  for (bool gpu_xfb : {false, true}) {
    const fs::path folder = dir / (gpu_xfb ? "gpu" : "cpu") / "frames";
    setenv("GX_RENDER", folder.string().c_str(), 1);
    // The variable stays set until TearDown, so the pass without it has to come first.
    if (gpu_xfb) setenv("GX_GPU_XFB", "", 1);
    install_headless_rendering(*sdk.sdk);
    EXPECT_TRUE(fs::is_directory(folder));
    auto gp = sdk.sdk->gp.borrow_mut();
    auto& renderer = dynamic_cast<render::Renderer&>(**gp->renderer.borrow_mut());
    EXPECT_EQ(renderer.gpu_xfb, gpu_xfb);
    EXPECT_EQ(renderer.frame_readback, gpu_xfb);
    auto state = gx::new_gx_state();
    // Each size is stored less one: 15 in the low bits gives a width of 16, and 7 from bit 10 up
    // gives a height of 8.
    state.bp[0x4A] = 15 | 7 << 10;  // 16 x 8
    state.bp[0x4E] = 256;
    NoMemory memory;
    renderer.copy(state, 1u << 14, memory);
    EXPECT_TRUE(fs::exists(folder / "frame_1.png")) << gpu_xfb;
    EXPECT_FALSE(fs::exists(folder / "frame_2.png"));
  }
}

TEST_F(RenderSetup, ADashDropsTheFrames) {
  setenv("GX_RENDER", "-", 1);
  install_headless_rendering(*sdk.sdk);
  EXPECT_TRUE(has_renderer());
  EXPECT_FALSE(fs::exists("-"));
}

TEST_F(RenderSetup, GxThreadedRendersOnThreadsOfItsOwn) {
  setenv("GX_RENDER", "-", 1);
  setenv("GX_THREADED", "", 1);
  install_headless_rendering(*sdk.sdk);
  auto gp = sdk.sdk->gp.borrow_mut();
  auto& installed = **gp->renderer.borrow_mut();
  EXPECT_NE(dynamic_cast<render::ThreadedRenderer*>(&installed), nullptr);
  installed.finish();
}

TEST_F(RenderSetup, StopsWithoutAGpu) {
  const std::string no_driver = (dir / "no_driver.json").string();
  // SetUp removed the folder, so this path names no file. The Vulkan loader knows the setting
  // under an older and a newer name, hence both.
  setenv("VK_ICD_FILENAMES", no_driver.c_str(), 1);
  setenv("VK_DRIVER_FILES", no_driver.c_str(), 1);
  setenv("GX_RENDER", "-", 1);
  const std::string text = fatal_text_of([&] { install_headless_rendering(*sdk.sdk); });
  // TearDown leaves the two VK_ variables alone, so the driver chosen for the suite is set again
  // here.
  gpu::testing::use_cpu_driver();
  EXPECT_TRUE(text.starts_with("GX_RENDER needs a GPU: no GPU adapter: ")) << text;
  EXPECT_GT(text.size(), std::string("GX_RENDER needs a GPU: no GPU adapter: ").size()) << text;
  EXPECT_FALSE(has_renderer());
}

TEST_F(RenderSetup, StopsOnAFolderItCannotMake) {
  fs::create_directories(dir);
  // A regular file in the middle of the path makes creating "frames" below it fail with
  // not_a_directory.
  std::ofstream(dir / "file") << "x";
  const std::string folder = (dir / "file" / "frames").string();
  setenv("GX_RENDER", folder.c_str(), 1);
  EXPECT_EQ(fatal_text_of([&] { install_headless_rendering(*sdk.sdk); }),
            folder + ": " + std::make_error_code(std::errc::not_a_directory).message());
  EXPECT_FALSE(has_renderer());
}
#endif

}  // namespace
}  // namespace korv::run
