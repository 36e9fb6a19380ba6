// The device: creation with the default limits of the web GPU model, memory,
// object names and the delayed destruction of objects the GPU may still use.
#include <fmt/format.h>

#include <algorithm>

#include "gpu/vk.h"

namespace korv::gpu {

namespace detail {
namespace {

// The default limits of the web GPU model that this layer relies on.
std::optional<std::string> missing_limit(const VkPhysicalDeviceLimits& l, const Features& wanted) {
  struct Need {
    const char* name;
    u64 have;
    u64 need;
  };
  const Need needs[] = {
      {"maxImageDimension1D", l.maxImageDimension1D, 8192},
      {"maxImageDimension2D", l.maxImageDimension2D, 8192},
      {"maxImageDimension3D", l.maxImageDimension3D, 2048},
      {"maxImageArrayLayers", l.maxImageArrayLayers, 256},
      {"maxBoundDescriptorSets", l.maxBoundDescriptorSets, 4},
      {"maxUniformBufferRange", l.maxUniformBufferRange, 65536},
      {"maxVertexInputBindings", l.maxVertexInputBindings, 8},
      {"maxVertexInputAttributes", l.maxVertexInputAttributes, 16},
      {"maxVertexInputBindingStride", l.maxVertexInputBindingStride, 2048},
      {"maxColorAttachments", l.maxColorAttachments, 8},
      {"maxFragmentDualSrcAttachments", l.maxFragmentDualSrcAttachments, wanted.dual_source_blending ? 1u : 0u},
  };
  for (const auto& n : needs)
    if (n.have < n.need) return fmt::format("the adapter's {} is {}, below {}", n.name, n.have, n.need);
  return std::nullopt;
}

}  // namespace

DeviceImpl::~DeviceImpl() {
  if (device == VK_NULL_HANDLE) return;
  vkDeviceWaitIdle(device);
  for (auto& [serial, destroy] : garbage) destroy();
  garbage.clear();
  if (pending.pool != VK_NULL_HANDLE) vkDestroyCommandPool(device, pending.pool, nullptr);
  for (auto& chunk : pending.staging) {
    vkDestroyBuffer(device, chunk.buffer, nullptr);
    vkFreeMemory(device, chunk.memory, nullptr);
  }
  for (VkDescriptorPool pool : descriptor_pools) vkDestroyDescriptorPool(device, pool, nullptr);
  vkDestroyPipelineCache(device, pipeline_cache, nullptr);
  vkDestroySemaphore(device, timeline, nullptr);
  vkDestroyDevice(device, nullptr);
}

void DeviceImpl::dispose(std::function<void()> destroy) {
  const bool open = pending_open.load();
  dispose_at(last_submitted.load() + (open ? 1 : 0), std::move(destroy));
}

void DeviceImpl::dispose_at(u64 serial, std::function<void()> destroy) {
  std::lock_guard guard(garbage_lock);
  garbage.emplace_back(serial, std::move(destroy));
}

u64 DeviceImpl::completed_serial() {
  u64 value = 0;
  VkResult result = vkGetSemaphoreCounterValue(device, timeline, &value);
  if (result != VK_SUCCESS) {
    check(result, "vkGetSemaphoreCounterValue");
    return 0;
  }
  return value;
}

void DeviceImpl::collect() {
  const u64 done = completed_serial();
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard guard(garbage_lock);
    auto split = std::stable_partition(garbage.begin(), garbage.end(),
                                       [&](const auto& entry) { return entry.first > done; });
    for (auto it = split; it != garbage.end(); ++it) ready.push_back(std::move(it->second));
    garbage.erase(split, garbage.end());
  }
  for (auto& destroy : ready) destroy();
}

void DeviceImpl::name(VkObjectType type, u64 handle, const std::string& text) {
  auto set = adapter->instance->set_object_name;
  if (set == nullptr || text.empty()) return;
  VkDebugUtilsObjectNameInfoEXT info{VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT};
  info.objectType = type;
  info.objectHandle = handle;
  info.pObjectName = text.c_str();
  set(device, &info);
}

u32 DeviceImpl::memory_type(u32 allowed, VkMemoryPropertyFlags wanted, VkMemoryPropertyFlags fallback) {
  for (VkMemoryPropertyFlags flags : {wanted, fallback}) {
    for (u32 i = 0; i < memory_properties.memoryTypeCount; ++i)
      if ((allowed & (1u << i)) && (memory_properties.memoryTypes[i].propertyFlags & flags) == flags) return i;
  }
  return UINT32_MAX;
}

bool DeviceImpl::allocate(VkMemoryRequirements requirements, VkMemoryPropertyFlags wanted, VkDeviceMemory& memory) {
  const bool host = wanted & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
  const VkMemoryPropertyFlags fallback =
      host ? VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT : 0;
  const u32 type = memory_type(requirements.memoryTypeBits, wanted, fallback);
  if (type == UINT32_MAX) {
    raise(ErrorType::internal, "no memory type fits the resource");
    return false;
  }
  VkMemoryAllocateInfo info{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  info.allocationSize = requirements.size;
  info.memoryTypeIndex = type;
  return check(vkAllocateMemory(device, &info, nullptr, &memory), "vkAllocateMemory");
}

}  // namespace detail

Expected<Device> Adapter::request_device(const DeviceDescriptor& descriptor) const {
  using Result = Expected<Device>;
  const auto& wanted = descriptor.required_features;
  if (wanted.dual_source_blending && !impl->features.dual_source_blending)
    return Result::failure("the adapter does not offer dual-source blending");
  VkPhysicalDeviceProperties properties;
  vkGetPhysicalDeviceProperties(impl->physical, &properties);
  if (auto missing = detail::missing_limit(properties.limits, wanted)) return Result::failure(*missing);

  const float priority = 1.0f;
  VkDeviceQueueCreateInfo queue{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
  queue.queueFamilyIndex = impl->queue_family;
  queue.queueCount = 1;
  queue.pQueuePriorities = &priority;

  VkPhysicalDeviceVulkan13Features v13{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES};
  v13.dynamicRendering = VK_TRUE;
  v13.synchronization2 = VK_TRUE;
  v13.maintenance4 = VK_TRUE;
  v13.shaderDemoteToHelperInvocation = VK_TRUE;
  VkPhysicalDeviceVulkan12Features v12{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_2_FEATURES};
  v12.timelineSemaphore = VK_TRUE;
  v12.pNext = &v13;
  VkPhysicalDeviceFeatures2 features{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
  features.features.dualSrcBlend = wanted.dual_source_blending ? VK_TRUE : VK_FALSE;
  features.pNext = &v12;

  std::vector<const char*> extensions;
  if (impl->swapchain) extensions.push_back(VK_KHR_SWAPCHAIN_EXTENSION_NAME);
  VkDeviceCreateInfo info{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
  info.pNext = &features;
  info.queueCreateInfoCount = 1;
  info.pQueueCreateInfos = &queue;
  info.enabledExtensionCount = u32(extensions.size());
  info.ppEnabledExtensionNames = extensions.data();

  auto device = std::make_shared<detail::DeviceImpl>();
  device->adapter = impl;
  device->label = descriptor.label;
  device->features = wanted;
  VkResult result = vkCreateDevice(impl->physical, &info, nullptr, &device->device);
  if (result != VK_SUCCESS) {
    device->device = VK_NULL_HANDLE;
    return Result::failure(fmt::format("vkCreateDevice failed: {}", detail::result_name(result)));
  }
  vkGetDeviceQueue(device->device, impl->queue_family, 0, &device->queue);
  vkGetPhysicalDeviceMemoryProperties(impl->physical, &device->memory_properties);
  device->name(VK_OBJECT_TYPE_DEVICE, u64(device->device), descriptor.label);

  VkSemaphoreTypeCreateInfo timeline{VK_STRUCTURE_TYPE_SEMAPHORE_TYPE_CREATE_INFO};
  timeline.semaphoreType = VK_SEMAPHORE_TYPE_TIMELINE;
  VkSemaphoreCreateInfo semaphore{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
  semaphore.pNext = &timeline;
  VkPipelineCacheCreateInfo cache{VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO};
  if (vkCreateSemaphore(device->device, &semaphore, nullptr, &device->timeline) != VK_SUCCESS ||
      vkCreatePipelineCache(device->device, &cache, nullptr, &device->pipeline_cache) != VK_SUCCESS)
    return Result::failure("the device's semaphore or pipeline cache could not be made");
  return Device{device};
}

}  // namespace korv::gpu
