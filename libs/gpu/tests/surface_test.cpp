// A window's surface on the CPU driver under a virtual X server: configure,
// draw, present, configure again at another size; validation clean.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "gpu/surface.h"
#include "gpu/testing/gpu_testing.h"

namespace korv::gpu {
namespace {

TEST(Surface, FramesArePresented) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  // Comes before SDL, because creating a window with the Vulkan flag makes SDL load the Vulkan
  // loader.
  testing::use_cpu_driver();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("surface", 0, 0, 64, 48, SDL_WINDOW_VULKAN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // This block ends before the window is destroyed, so the surface made from the window goes
    // first.
    auto gpu = testing::make_test_gpu();
    ASSERT_TRUE(gpu.device);
    auto surface = Surface::create(gpu.instance, window);
    ASSERT_TRUE(surface) << surface.error();
    const auto capabilities = surface->capabilities(gpu.adapter);
    ASSERT_FALSE(capabilities.formats.empty());
    ASSERT_FALSE(capabilities.alpha_modes.empty());
    TextureFormat format = capabilities.formats[0];
    // Takes the first format that is not sRGB, or the first listed when all of them are.
    for (auto f : capabilities.formats)
      if (!is_srgb(f)) {
        format = f;
        break;
      }
    SurfaceConfiguration configuration{TextureUsage::render_attachment, format, 64, 48, 2,
                                       capabilities.alpha_modes[0]};
    surface->configure(gpu.device, configuration);
    for (int frame = 0; frame < 6; ++frame) {
      // Frames 0 to 2 are 64 x 48 and 3 to 5 are 80 x 60. The surface does not follow the window
      // by itself.
      if (frame == 3) {
        SDL_SetWindowSize(window, 80, 60);
        configuration.width = 80;
        configuration.height = 60;
        surface->configure(gpu.device, configuration);
      }
      auto texture = surface->current_texture();
      ASSERT_TRUE(texture) << texture.error();
      auto encoder = gpu.device.create_command_encoder("present");
      encoder
          .begin_render_pass(
              {"present", {{texture->texture.create_view(), Color{0, 0, frame / 6.0, 1}}}, std::nullopt})
          .end();
      gpu.device.queue().submit(encoder.finish());
      texture->present();
    }
    // Waits for the submitted frames before their device and surface are dropped.
    ASSERT_TRUE(gpu.device.poll_wait());
    // This extra handle keeps the instance and its log alive, so messages from destroying the
    // device and surface can still be read.
    auto instance = gpu.instance;
    gpu = {};
    // Expected has no public default constructor, so assigning a failure is how the surface inside
    // is released.
    surface = Expected<Surface>::failure("");
    testing::expect_no_messages(instance);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
}  // namespace korv::gpu
