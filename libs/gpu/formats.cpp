// Formats and result codes between the layer's names and Vulkan's.
#include <fmt/format.h>

#include "gpu/vk.h"

namespace korv::gpu {

std::string_view lost_reason_name(LostReason reason) {
  return reason == LostReason::destroyed ? "Destroyed" : "Unknown";
}

bool is_srgb(TextureFormat format) {
  return format == TextureFormat::rgba8_unorm_srgb || format == TextureFormat::bgra8_unorm_srgb;
}

u32 texel_bytes(TextureFormat format) { return format == TextureFormat::rg8_uint ? 2 : 4; }

namespace detail {

namespace {
struct FormatPair {
  TextureFormat ours;
  VkFormat vk;
};
constexpr FormatPair kFormats[] = {
    {TextureFormat::rgba8_unorm, VK_FORMAT_R8G8B8A8_UNORM},
    {TextureFormat::rgba8_unorm_srgb, VK_FORMAT_R8G8B8A8_SRGB},
    {TextureFormat::bgra8_unorm, VK_FORMAT_B8G8R8A8_UNORM},
    {TextureFormat::bgra8_unorm_srgb, VK_FORMAT_B8G8R8A8_SRGB},
    {TextureFormat::rgba8_uint, VK_FORMAT_R8G8B8A8_UINT},
    {TextureFormat::rg8_uint, VK_FORMAT_R8G8_UINT},
    {TextureFormat::depth32_float, VK_FORMAT_D32_SFLOAT},
};
}  // namespace

VkFormat vk_format(TextureFormat format) {
  for (const auto& pair : kFormats)
    if (pair.ours == format) return pair.vk;
  return VK_FORMAT_UNDEFINED;
}

std::optional<TextureFormat> from_vk_format(VkFormat format) {
  for (const auto& pair : kFormats)
    if (pair.vk == format) return pair.ours;
  return std::nullopt;
}

std::string result_name(VkResult result) {
  switch (result) {
    case VK_SUCCESS: return "VK_SUCCESS";
    case VK_NOT_READY: return "VK_NOT_READY";
    case VK_TIMEOUT: return "VK_TIMEOUT";
    case VK_INCOMPLETE: return "VK_INCOMPLETE";
    case VK_SUBOPTIMAL_KHR: return "VK_SUBOPTIMAL_KHR";
    case VK_ERROR_OUT_OF_HOST_MEMORY: return "VK_ERROR_OUT_OF_HOST_MEMORY";
    case VK_ERROR_OUT_OF_DEVICE_MEMORY: return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
    case VK_ERROR_INITIALIZATION_FAILED: return "VK_ERROR_INITIALIZATION_FAILED";
    case VK_ERROR_DEVICE_LOST: return "VK_ERROR_DEVICE_LOST";
    case VK_ERROR_MEMORY_MAP_FAILED: return "VK_ERROR_MEMORY_MAP_FAILED";
    case VK_ERROR_LAYER_NOT_PRESENT: return "VK_ERROR_LAYER_NOT_PRESENT";
    case VK_ERROR_EXTENSION_NOT_PRESENT: return "VK_ERROR_EXTENSION_NOT_PRESENT";
    case VK_ERROR_FEATURE_NOT_PRESENT: return "VK_ERROR_FEATURE_NOT_PRESENT";
    case VK_ERROR_INCOMPATIBLE_DRIVER: return "VK_ERROR_INCOMPATIBLE_DRIVER";
    case VK_ERROR_TOO_MANY_OBJECTS: return "VK_ERROR_TOO_MANY_OBJECTS";
    case VK_ERROR_FORMAT_NOT_SUPPORTED: return "VK_ERROR_FORMAT_NOT_SUPPORTED";
    case VK_ERROR_FRAGMENTED_POOL: return "VK_ERROR_FRAGMENTED_POOL";
    case VK_ERROR_OUT_OF_POOL_MEMORY: return "VK_ERROR_OUT_OF_POOL_MEMORY";
    case VK_ERROR_SURFACE_LOST_KHR: return "VK_ERROR_SURFACE_LOST_KHR";
    case VK_ERROR_NATIVE_WINDOW_IN_USE_KHR: return "VK_ERROR_NATIVE_WINDOW_IN_USE_KHR";
    case VK_ERROR_OUT_OF_DATE_KHR: return "VK_ERROR_OUT_OF_DATE_KHR";
    default: return fmt::format("VkResult {}", int(result));
  }
}

}  // namespace detail
}  // namespace korv::gpu
