// Buffers, textures, views and samplers. New buffers and textures are
// zero-filled by the pending work ahead of the next submit (map-read buffers
// on the host), and every texture is moved to the general layout there.
#include <fmt/format.h>

#include <bit>
#include <cstring>

#include "gpu/vk.h"

namespace korv::gpu {

namespace detail {

// Turns descriptors into Vulkan objects held by shared impl objects. Each create method works
// inside detail::guarded, fills an impl, makes its Vulkan handle and returns a public handle
// around the impl, or an empty one on failure. Buffers and textures also need memory allocated and
// bound before their first clear is written or recorded, and recording happens under the device's
// queue_lock. Destruction runs the other way: the impl destructors give device->dispose a callback
// holding copies of the raw handles, so it never touches the dying impl.
BufferImpl::~BufferImpl() {
  if (buffer == VK_NULL_HANDLE) return;
  VkDevice vk = device->device;
  device->dispose([vk, b = buffer, m = memory] {
    vkDestroyBuffer(vk, b, nullptr);
    vkFreeMemory(vk, m, nullptr);
  });
}

// A null memory handle marks an image this object does not own. Any path that leaves an owned
// image without memory must therefore destroy the image itself, as create_texture does when
// allocation fails.
TextureImpl::~TextureImpl() {
  if (image == VK_NULL_HANDLE || memory == VK_NULL_HANDLE) return;  // surface images belong to their swapchain
  VkDevice vk = device->device;
  device->dispose([vk, i = image, m = memory] {
    vkDestroyImage(vk, i, nullptr);
    vkFreeMemory(vk, m, nullptr);
  });
}

// The device is reached through the texture, so the texture must still be alive when its view is
// destroyed.
TextureViewImpl::~TextureViewImpl() {
  if (view == VK_NULL_HANDLE) return;
  VkDevice vk = texture->device->device;
  texture->device->dispose([vk, v = view] { vkDestroyImageView(vk, v, nullptr); });
}

SamplerImpl::~SamplerImpl() {
  if (sampler == VK_NULL_HANDLE) return;
  VkDevice vk = device->device;
  device->dispose([vk, s = sampler] { vkDestroySampler(vk, s, nullptr); });
}

// Depth images accept only the depth aspect and colour images only the colour aspect, so clears
// and views both take their aspect from here.
VkImageAspectFlags aspect_of(TextureFormat format) {
  return format == TextureFormat::depth32_float ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT;
}

namespace {

// Translates usage bits one by one. map_read adds no flag, because it affects the choice of memory
// in create_buffer instead; a buffer with only map_read ends up with just the transfer destination
// flag.
VkBufferUsageFlags vk_buffer_usage(u32 usage) {
  VkBufferUsageFlags flags = VK_BUFFER_USAGE_TRANSFER_DST_BIT;  // for the zero fill
  if (usage & BufferUsage::copy_src) flags |= VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
  if (usage & BufferUsage::vertex) flags |= VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
  if (usage & BufferUsage::uniform) flags |= VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT;
  if (usage & BufferUsage::storage) flags |= VK_BUFFER_USAGE_STORAGE_BUFFER_BIT;
  return flags;
}

VkImageUsageFlags vk_texture_usage(u32 usage, TextureFormat format) {
  VkImageUsageFlags flags = VK_IMAGE_USAGE_TRANSFER_DST_BIT;  // for the zero fill
  if (usage & TextureUsage::copy_src) flags |= VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
  if (usage & TextureUsage::texture_binding) flags |= VK_IMAGE_USAGE_SAMPLED_BIT;
  // Vulkan has separate attachment flags for depth and colour, so the format decides which one a
  // render attachment gets.
  if (usage & TextureUsage::render_attachment)
    flags |= format == TextureFormat::depth32_float ? VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT
                                                     : VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
  return flags;
}

// Any mode other than the two repeating ones clamps to the edge.
VkSamplerAddressMode vk_address(AddressMode mode) {
  switch (mode) {
    case AddressMode::repeat: return VK_SAMPLER_ADDRESS_MODE_REPEAT;
    case AddressMode::mirror_repeat: return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
    default: return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  }
}

VkFilter vk_filter(FilterMode mode) { return mode == FilterMode::linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST; }

constexpr u32 kMaxTextureSize = 8192;
// 256 << 20 is 268435456 bytes, or 256 MiB, which still fits the 32-bit shift before it is widened
// to u64.
constexpr u64 kMaxBufferSize = 256u << 20;

}  // namespace
}  // namespace detail

Buffer Device::create_buffer(const BufferDescriptor& d) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> Buffer {
    // A size of zero passes this check, but a usage of zero does not, since such a buffer could
    // not be used for anything. Rejection comes before any Vulkan object exists, so there is
    // nothing to undo.
    if (d.size > detail::kMaxBufferSize || d.usage == 0) {
      device.raise(ErrorType::validation,
                   fmt::format("create_buffer: buffer \"{}\" of {} bytes with usage {:#x} is not allowed", d.label,
                               d.size, d.usage));
      return {};
    }
    auto b = std::make_shared<detail::BufferImpl>();
    b->device = impl;
    b->size = d.size;
    b->usage = d.usage;
    b->label = d.label;
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    // Vulkan forbids buffers of zero bytes, so an empty one is created with 4 bytes while b->size
    // keeps the requested 0.
    info.size = std::max<u64>(d.size, 4);
    info.usage = detail::vk_buffer_usage(d.usage);
    if (!device.check(vkCreateBuffer(device.device, &info, nullptr, &b->buffer), "vkCreateBuffer")) {
      // The output handle has no defined value after a failed call. Resetting it makes the
      // destructor return early instead of disposing of garbage.
      b->buffer = VK_NULL_HANDLE;
      return {};
    }
    VkMemoryRequirements requirements;
    vkGetBufferMemoryRequirements(device.device, b->buffer, &requirements);
    // The CPU reads map_read buffers directly, so they need mappable memory. Coherent memory
    // spares explicit flush and invalidate calls, and cached memory makes CPU reads fast. All
    // other buffers live in device-local memory.
    const bool host = d.usage & BufferUsage::map_read;
    const VkMemoryPropertyFlags wanted =
        host ? VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT |
                   VK_MEMORY_PROPERTY_HOST_CACHED_BIT
             : VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
    // From here on, an early return drops the last reference to b, and its destructor disposes of
    // what has been created.
    if (!device.allocate(requirements, wanted, b->memory)) return {};
    vkBindBufferMemory(device.device, b->buffer, b->memory, 0);
    device.name(VK_OBJECT_TYPE_BUFFER, u64(b->buffer), d.label);
    if (host) {
      void* mapped = nullptr;
      if (!device.check(vkMapMemory(device.device, b->memory, 0, VK_WHOLE_SIZE, 0, &mapped), "vkMapMemory"))
        return {};
      // The mapping stays open for the life of the buffer; vkFreeMemory ends it implicitly, so the
      // destructor needs no unmap.
      b->host = static_cast<u8*>(mapped);
      std::memset(b->host, 0, d.size);
    } else {
      // The pending command buffer is shared, and Vulkan requires recording into one to be
      // synchronised by the caller. The lock is therefore held from fetching the commands until
      // the fill is recorded.
      std::lock_guard guard(device.queue_lock);
      VkCommandBuffer commands = device.pending_commands();
      if (commands == VK_NULL_HANDLE) return {};
      device.full_barrier(commands);
      vkCmdFillBuffer(commands, b->buffer, 0, VK_WHOLE_SIZE, 0);
    }
    return Buffer{b};
  });
}

u64 Buffer::size() const { return impl->size; }

// Checks the descriptor, creates the image with its memory, then records a clear of all its mip
// levels.
Texture Device::create_texture(const TextureDescriptor& d) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> Texture {
    const u32 largest = std::max(d.size.width, d.size.height);
    // A full mip chain halves the larger side down to 1, which takes as many levels as that side
    // has bits. For 1024x512, bit_width(1024) is 11, for the levels 1024, 512 and so on to 1. The
    // largest allowed side, 8192, gives 14.
    const u32 max_levels = largest == 0 ? 0 : u32(std::bit_width(largest));
    if (d.size.width == 0 || d.size.height == 0 || largest > detail::kMaxTextureSize || d.mip_level_count == 0 ||
        d.mip_level_count > max_levels || d.usage == 0) {
      device.raise(ErrorType::validation,
                   fmt::format("create_texture: texture \"{}\" of {}x{} with {} levels and usage {:#x} is not allowed",
                               d.label, d.size.width, d.size.height, d.mip_level_count, d.usage));
      return {};
    }
    auto t = std::make_shared<detail::TextureImpl>();
    t->device = impl;
    t->format = d.format;
    t->size = d.size;
    t->mip_levels = d.mip_level_count;
    t->usage = d.usage;
    t->label = d.label;
    VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = detail::vk_format(d.format);
    info.extent = {d.size.width, d.size.height, 1};
    info.mipLevels = d.mip_level_count;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    info.usage = detail::vk_texture_usage(d.usage, d.format);
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    if (!device.check(vkCreateImage(device.device, &info, nullptr, &t->image), "vkCreateImage")) {
      t->image = VK_NULL_HANDLE;
      return {};
    }
    VkMemoryRequirements requirements;
    vkGetImageMemoryRequirements(device.device, t->image, &requirements);
    if (!device.allocate(requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, t->memory)) {
      // The destructor would take this image for a surface image because it has no memory, so it
      // is destroyed here. No recorded command refers to it yet, so this need not go through
      // dispose.
      vkDestroyImage(device.device, t->image, nullptr);
      t->image = VK_NULL_HANDLE;
      return {};
    }
    vkBindImageMemory(device.device, t->image, t->memory, 0);
    device.name(VK_OBJECT_TYPE_IMAGE, u64(t->image), d.label);

    // Declared after t, so on an early return the lock is released before t's destructor calls
    // dispose.
    std::lock_guard guard(device.queue_lock);
    VkCommandBuffer commands = device.pending_commands();
    if (commands == VK_NULL_HANDLE) return {};
    const VkImageSubresourceRange range{detail::aspect_of(d.format), 0, d.mip_level_count, 0, 1};
    // Starting from the undefined layout discards the old contents, which is fine as the clear
    // overwrites them. The clear commands below name the transfer destination layout, so this
    // barrier has to come first.
    device.layout_barrier(commands, *t, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    // Vulkan clears depth and colour images with different commands, and the aspect in the range
    // must match the one used.
    if (d.format == TextureFormat::depth32_float) {
      VkClearDepthStencilValue zero{0.0f, 0};
      vkCmdClearDepthStencilImage(commands, t->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &zero, 1, &range);
    } else {
      VkClearColorValue zero{};
      vkCmdClearColorImage(commands, t->image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &zero, 1, &range);
    }
    device.layout_barrier(commands, *t, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_GENERAL);
    return Texture{t};
  });
}

Extent Texture::size() const { return impl->size; }
u32 Texture::mip_level_count() const { return impl->mip_levels; }
TextureFormat Texture::format() const { return impl->format; }

TextureView Texture::create_view() const {
  // An empty Texture has no impl to read a device from, so device_of is given null instead.
  auto& device = detail::device_of(impl ? impl->device : nullptr);
  return detail::guarded(device, [&]() -> TextureView {
    auto v = std::make_shared<detail::TextureViewImpl>();
    v->texture = impl;
    VkImageViewCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    info.image = impl->image;
    info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    info.format = detail::vk_format(impl->format);
    // The view spans all mip levels of the texture and its single array layer.
    info.subresourceRange = {detail::aspect_of(impl->format), 0, impl->mip_levels, 0, 1};
    if (!device.check(vkCreateImageView(device.device, &info, nullptr, &v->view), "vkCreateImageView")) {
      v->view = VK_NULL_HANDLE;
      return {};
    }
    device.name(VK_OBJECT_TYPE_IMAGE_VIEW, u64(v->view), impl->label);
    return TextureView{v};
  });
}

// Samplers need no memory and no recorded commands, so queue_lock is not taken. The LOD limits are
// passed on as given, and fields not set here stay zero, which leaves anisotropy and comparison
// off.
Sampler Device::create_sampler(const SamplerDescriptor& d) const {
  auto& device = detail::device_of(impl);
  return detail::guarded(device, [&]() -> Sampler {
    auto s = std::make_shared<detail::SamplerImpl>();
    s->device = impl;
    VkSamplerCreateInfo info{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    info.magFilter = detail::vk_filter(d.mag_filter);
    info.minFilter = detail::vk_filter(d.min_filter);
    info.mipmapMode =
        d.mipmap_filter == FilterMode::linear ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = detail::vk_address(d.address_mode_u);
    info.addressModeV = detail::vk_address(d.address_mode_v);
    info.addressModeW = detail::vk_address(d.address_mode_w);
    info.minLod = d.lod_min_clamp;
    info.maxLod = d.lod_max_clamp;
    if (!device.check(vkCreateSampler(device.device, &info, nullptr, &s->sampler), "vkCreateSampler")) {
      s->sampler = VK_NULL_HANDLE;
      return {};
    }
    device.name(VK_OBJECT_TYPE_SAMPLER, u64(s->sampler), d.label);
    return Sampler{s};
  });
}

}  // namespace korv::gpu
