// Surfaces and swapchains. An acquired image's semaphore is waited for by
// the submit that draws into it, which signals the image's own semaphore for
// the present.
#include "gpu/surface.h"

#include <vulkan/vulkan.h>
// SDL's Vulkan header after the real one, so that it uses its types.
#include <SDL2/SDL_vulkan.h>
#include <fmt/format.h>

#include <algorithm>

#include "gpu/vk.h"

namespace korv::gpu {

namespace detail {

// Connects an SDL window to a Vulkan swapchain and hands out its images as textures.
// Surface::create makes the surface, configure builds the swapchain with its semaphores, and then
// each frame goes through current_texture, a submit that draws, and SurfaceTexture::present. The
// steps share a SurfaceFrame kept with each image: acquisition stores the semaphore to wait for
// and clears the submitted flag, and present refuses to run until that flag is set. Configuring
// again drains the queue and replaces the swapchain, its images and all semaphores.
struct SurfaceImpl {
  // A surface may only be destroyed after its swapchain, hence the order. The instance member is
  // released after this body, so it is still valid for the call.
  ~SurfaceImpl() {
    release_swapchain();
    if (surface != VK_NULL_HANDLE) vkDestroySurfaceKHR(instance->instance, surface, nullptr);
  }

  // Waits until the queue no longer uses the swapchain, then destroys it.
  void release_swapchain() {
    // This also covers a surface that was never configured, whose device is still null.
    if (swapchain == VK_NULL_HANDLE) return;
    {
      // Vulkan requires access to a queue to be synchronised by the caller. The inner block gives
      // the lock back before collect runs.
      std::lock_guard guard(device->queue_lock);
      vkQueueWaitIdle(device->queue);
    }
    device->collect();  // views of the images go first
    for (auto& semaphore : acquire_ring) vkDestroySemaphore(device->device, semaphore.semaphore, nullptr);
    for (auto& image : images) vkDestroySemaphore(device->device, image->surface->rendered, nullptr);
    acquire_ring.clear();
    // These textures have no memory of their own, so their destructors leave the images alone;
    // vkDestroySwapchainKHR frees them.
    images.clear();
    vkDestroySwapchainKHR(device->device, swapchain, nullptr);
    swapchain = VK_NULL_HANDLE;
  }

  std::shared_ptr<InstanceImpl> instance;
  VkSurfaceKHR surface = VK_NULL_HANDLE;
  // Null until the first configure, and afterwards the device that owns the swapchain and
  // semaphores below.
  std::shared_ptr<DeviceImpl> device;
  VkSwapchainKHR swapchain = VK_NULL_HANDLE;
  std::vector<std::shared_ptr<TextureImpl>> images;
  // The image index is known only after vkAcquireNextImageKHR returns, yet the call needs its
  // semaphore up front. Acquire semaphores therefore rotate in a ring instead of belonging to
  // images.
  struct Acquire {
    VkSemaphore semaphore = VK_NULL_HANDLE;
    std::shared_ptr<SurfaceFrame> last;  // the frame that used it last
  };
  std::vector<Acquire> acquire_ring;
  u32 next_acquire = 0;
};

namespace {

AlphaMode alpha_of(VkCompositeAlphaFlagBitsKHR bit) {
  switch (bit) {
    case VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR: return AlphaMode::pre_multiplied;
    case VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR: return AlphaMode::post_multiplied;
    case VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR: return AlphaMode::inherit;
    default: return AlphaMode::opaque;
  }
}

// The inverse of alpha_of for the four modes; any other value becomes opaque.
VkCompositeAlphaFlagBitsKHR vk_alpha(AlphaMode mode) {
  switch (mode) {
    case AlphaMode::pre_multiplied: return VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR;
    case AlphaMode::post_multiplied: return VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR;
    case AlphaMode::inherit: return VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
    default: return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
  }
}

// Makes a binary semaphore, the default when no type structure is chained. Acquiring and
// presenting do not accept timeline semaphores.
VkSemaphore new_semaphore(DeviceImpl& device) {
  VkSemaphoreCreateInfo info{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
  VkSemaphore semaphore = VK_NULL_HANDLE;
  device.check(vkCreateSemaphore(device.device, &info, nullptr, &semaphore), "vkCreateSemaphore");
  return semaphore;
}

}  // namespace
}  // namespace detail

Expected<Surface> Surface::create(const Instance& instance, SDL_Window* window) {
  using Result = Expected<Surface>;
  // With no Vulkan instance, the reason saved when its creation failed is passed on, which tells
  // the caller more than a later surface error would.
  if (instance.impl->instance == VK_NULL_HANDLE) return Result::failure(instance.impl->creation_error);
  if (!instance.impl->surfaces) return Result::failure("the Vulkan driver offers no surfaces");
  auto impl = std::make_shared<detail::SurfaceImpl>();
  impl->instance = instance.impl;
  if (!SDL_Vulkan_CreateSurface(window, instance.impl->instance, &impl->surface)) {
    // Keeps the destructor from destroying a surface that was never made.
    impl->surface = VK_NULL_HANDLE;
    return Result::failure(SDL_GetError());
  }
  return Surface{impl};
}

// Lists what configure can be given for this adapter. Formats keep the driver's order, and alpha
// modes start with opaque when it is supported.
SurfaceCapabilities Surface::capabilities(const Adapter& adapter) const {
  SurfaceCapabilities result;
  VkPhysicalDevice physical = adapter.impl->physical;
  u32 count = 0;
  // The first call only asks for the count, and the second fills the array.
  vkGetPhysicalDeviceSurfaceFormatsKHR(physical, impl->surface, &count, nullptr);
  std::vector<VkSurfaceFormatKHR> formats(count);
  vkGetPhysicalDeviceSurfaceFormatsKHR(physical, impl->surface, &count, formats.data());
  for (const auto& f : formats) {
    auto ours = detail::from_vk_format(f.format);
    // configure always asks for the sRGB nonlinear colour space, so formats offered only with
    // another one are left out. Formats without a TextureFormat counterpart are skipped, and
    // repeats are listed once.
    if (ours && f.colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR && *ours != TextureFormat::depth32_float &&
        std::find(result.formats.begin(), result.formats.end(), *ours) == result.formats.end())
      result.formats.push_back(*ours);
  }
  VkSurfaceCapabilitiesKHR caps{};
  vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physical, impl->surface, &caps);
  for (auto bit : {VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR,
                   VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR, VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR})
    if (caps.supportedCompositeAlpha & bit) result.alpha_modes.push_back(detail::alpha_of(bit));
  return result;
}

// The checks for present support and alpha mode come before the old swapchain is released, so a
// configuration they reject leaves the surface working as before. If creating the new swapchain
// fails, the old one is already gone and current_texture reports an unconfigured surface.
void Surface::configure(const Device& device_handle, const SurfaceConfiguration& c) const {
  auto& device = detail::device_of(device_handle.impl);
  detail::guarded(device, [&] {
    auto fail = [&](std::string why) { device.raise(ErrorType::validation, fmt::format("configure: {}", why)); };
    VkPhysicalDevice physical = device.adapter->physical;
    VkBool32 supported = VK_FALSE;
    vkGetPhysicalDeviceSurfaceSupportKHR(physical, device.adapter->queue_family, impl->surface, &supported);
    if (!supported || !device.adapter->swapchain) return fail("the device cannot present to this surface");
    VkSurfaceCapabilitiesKHR caps{};
    if (!device.check(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physical, impl->surface, &caps),
                      "vkGetPhysicalDeviceSurfaceCapabilitiesKHR"))
      return;
    if (!(caps.supportedCompositeAlpha & detail::vk_alpha(c.alpha_mode))) return fail("the alpha mode is not offered");

    // Must run before impl->device is replaced, because the old swapchain and semaphores have to
    // be destroyed with the device that made them.
    impl->release_swapchain();
    impl->device = device_handle.impl;
    // The requested size is forced into the range the surface allows: a width of 0 with a minimum
    // of 1 becomes 1. The textures below report this clamped extent, which can differ from the
    // requested size.
    VkExtent2D extent{std::clamp(c.width, caps.minImageExtent.width, caps.maxImageExtent.width),
                      std::clamp(c.height, caps.minImageExtent.height, caps.maxImageExtent.height)};
    // One image more than the frames in flight. A latency of 2 with a driver minimum of 2 asks for
    // max(2, 3) = 3 images.
    u32 images = std::max(caps.minImageCount, c.desired_maximum_frame_latency + 1);
    // A maximum of 0 means the driver sets no upper limit, so clamping to it would be wrong.
    if (caps.maxImageCount != 0) images = std::min(images, caps.maxImageCount);
    VkSwapchainCreateInfoKHR info{VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    info.surface = impl->surface;
    info.minImageCount = images;
    info.imageFormat = detail::vk_format(c.format);
    info.imageColorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    info.imageExtent = extent;
    info.imageArrayLayers = 1;
    info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT |
                      ((c.usage & TextureUsage::copy_src) ? VK_IMAGE_USAGE_TRANSFER_SRC_BIT : 0);
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = caps.currentTransform;
    info.compositeAlpha = detail::vk_alpha(c.alpha_mode);
    // FIFO is the one present mode Vulkan guarantees wherever presenting is supported, so it needs
    // no query.
    info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    info.clipped = VK_TRUE;
    if (!device.check(vkCreateSwapchainKHR(device.device, &info, nullptr, &impl->swapchain), "vkCreateSwapchainKHR")) {
      impl->swapchain = VK_NULL_HANDLE;
      return;
    }
    // The driver may create more images than the minimum asked for, so the real count is read back
    // and also sizes the ring.
    u32 count = 0;
    vkGetSwapchainImagesKHR(device.device, impl->swapchain, &count, nullptr);
    std::vector<VkImage> vk_images(count);
    vkGetSwapchainImagesKHR(device.device, impl->swapchain, &count, vk_images.data());
    // Wraps each image in a TextureImpl without setting memory, which tells its destructor that
    // the swapchain owns the image.
    for (VkImage image : vk_images) {
      auto texture = std::make_shared<detail::TextureImpl>();
      texture->device = device_handle.impl;
      texture->image = image;
      texture->format = c.format;
      texture->size = {extent.width, extent.height};
      texture->usage = c.usage | TextureUsage::render_attachment;
      texture->label = "surface";
      texture->surface = std::make_shared<detail::SurfaceFrame>();
      // This one can belong to the image, since the index is known by the time of drawing and
      // presenting.
      texture->surface->rendered = detail::new_semaphore(device);
      impl->images.push_back(texture);
    }
    // One more semaphore than images, so 3 images get 4. Even with each image tied to its latest
    // acquire semaphore, the ring has another to offer.
    impl->acquire_ring.resize(count + 1);
    for (auto& acquire : impl->acquire_ring) acquire.semaphore = detail::new_semaphore(device);
  });
}

Expected<SurfaceTexture> Surface::current_texture() const {
  using Result = Expected<SurfaceTexture>;
  if (impl->swapchain == VK_NULL_HANDLE) return Result::failure("the surface is not configured");
  auto& device = *impl->device;
  return detail::guarded(device, [&]() -> Result {
    auto& acquire = impl->acquire_ring[impl->next_acquire];
    impl->next_acquire = (impl->next_acquire + 1) % u32(impl->acquire_ring.size());
    // The semaphore is free again once the submit that waited for it is done.
    if (acquire.last) {
      const u64 serial = acquire.last->acquired_wait_serial;
      VkSemaphoreWaitInfo wait{VK_STRUCTURE_TYPE_SEMAPHORE_WAIT_INFO};
      wait.semaphoreCount = 1;
      wait.pSemaphores = &device.timeline;
      wait.pValues = &serial;
      if (!device.check(vkWaitSemaphores(device.device, &wait, UINT64_MAX), "vkWaitSemaphores"))
        return Result::failure("the device was lost");
    }
    u32 index = 0;
    VkResult result =
        vkAcquireNextImageKHR(device.device, impl->swapchain, UINT64_MAX, acquire.semaphore, VK_NULL_HANDLE, &index);
    // A suboptimal result still delivers an image and will signal the semaphore, so it counts as
    // success. Other results, such as an out-of-date swapchain, reach the caller by name.
    if (result != VK_SUCCESS && result != VK_SUBOPTIMAL_KHR) return Result::failure(detail::result_name(result));
    auto& image = impl->images[index];
    // The frame object is reused each time this image comes round, so both fields are set afresh.
    // Clearing submitted means an earlier draw cannot justify presenting this acquisition.
    image->surface->acquired = acquire.semaphore;
    image->surface->submitted = false;
    // Remembered so that the next turn of this ring slot can find the serial to wait for.
    acquire.last = image->surface;
    return SurfaceTexture{Texture{image}, impl, index};
  });
}

void SurfaceTexture::present() {
  auto& device = *surface->device;
  detail::guarded(device, [&] {
    auto& frame = *texture.impl->surface;
    if (!frame.submitted)
      return device.raise(ErrorType::validation, "present: no submitted commands drew the surface texture");
    // One submit allows one present. The present consumes the single signal of the rendered
    // semaphore, so a second call without a new submit is turned away above.
    frame.submitted = false;
    VkPresentInfoKHR info{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    info.waitSemaphoreCount = 1;
    info.pWaitSemaphores = &frame.rendered;
    info.swapchainCount = 1;
    info.pSwapchains = &surface->swapchain;
    info.pImageIndices = &index;
    VkResult result = VK_SUCCESS;
    {
      // Presenting uses the queue, so it takes the same lock as the idle wait in
      // release_swapchain. The result is examined after the lock is released.
      std::lock_guard guard(device.queue_lock);
      result = vkQueuePresentKHR(device.queue, &info);
    }
    // An out-of-date surface is noticed at the next acquisition.
    if (result != VK_ERROR_OUT_OF_DATE_KHR && result != VK_SUBOPTIMAL_KHR) device.check(result, "vkQueuePresentKHR");
  });
}

}  // namespace korv::gpu
