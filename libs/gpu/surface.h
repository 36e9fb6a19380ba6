#pragma once
// A window's surface: an SDL2 window made with the Vulkan flag, configured
// into a swapchain whose textures are drawn with ordinary render passes and
// then presented. Presentation waits for vertical sync.
#include <memory>
#include <vector>

#include "gpu/gpu.h"

struct SDL_Window;

namespace korv::gpu {

namespace detail {
struct SurfaceImpl;
}

enum class AlphaMode : u8 { opaque, pre_multiplied, post_multiplied, inherit };

struct SurfaceCapabilities {
  std::vector<TextureFormat> formats;  // in the order the surface lists them
  std::vector<AlphaMode> alpha_modes;
};

struct SurfaceConfiguration {
  u32 usage = TextureUsage::render_attachment;
  TextureFormat format = TextureFormat::bgra8_unorm;
  u32 width = 1;
  u32 height = 1;
  u32 desired_maximum_frame_latency = 2;
  AlphaMode alpha_mode = AlphaMode::opaque;
};

class SurfaceTexture {
 public:
  Texture texture;
  // Shows the texture; the commands drawing it must have been submitted.
  void present();

  std::shared_ptr<detail::SurfaceImpl> surface;
  u32 index = 0;
};

class Surface {
 public:
  static Expected<Surface> create(const Instance& instance, SDL_Window* window);
  SurfaceCapabilities capabilities(const Adapter& adapter) const;
  // Again with a new size after the window changed.
  void configure(const Device& device, const SurfaceConfiguration& configuration) const;
  // Fails when the surface must be configured again (out of date, lost).
  Expected<SurfaceTexture> current_texture() const;

  std::shared_ptr<detail::SurfaceImpl> impl;
};

}  // namespace korv::gpu
