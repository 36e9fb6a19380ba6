// The instance and the choice of adapter. Instance creation never fails as
// such: without a driver the instance remembers why, and the adapter request
// reports it.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "gpu/vk.h"

namespace korv::gpu {

namespace detail {

// Order matters here: the messenger is a child of the instance, so it goes first. Both calls run
// in the destructor body, while the members still exist, so the raw pointer that messenger_info
// hands out as user data stays valid for messages raised during teardown. A null instance, left by
// a failed or skipped creation, leaves nothing to destroy.
InstanceImpl::~InstanceImpl() {
  if (instance == VK_NULL_HANDLE) return;
  if (messenger != VK_NULL_HANDLE) {
    // The debug utils functions belong to an extension, so their addresses are looked up through
    // the instance, and that has to happen before the instance is destroyed.
    auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(instance, "vkDestroyDebugUtilsMessengerEXT"));
    if (destroy) destroy(instance, messenger, nullptr);
  }
  vkDestroyInstance(instance, nullptr);
}

namespace {

constexpr const char* kValidationLayer = "VK_LAYER_KHRONOS_validation";

// Surface kinds a window library may ask for; each is enabled when offered.
constexpr const char* kSurfaceExtensions[] = {
    "VK_KHR_xlib_surface", "VK_KHR_xcb_surface", "VK_KHR_wayland_surface", "VK_KHR_win32_surface",
    "VK_EXT_metal_surface",
};

// Asks twice in the usual Vulkan way, first for the count and then for the entries. If either
// query fails, the layer counts as absent.
bool has_layer(const char* name) {
  u32 count = 0;
  if (vkEnumerateInstanceLayerProperties(&count, nullptr) != VK_SUCCESS) return false;
  std::vector<VkLayerProperties> layers(count);
  // Only negative results are errors. VK_INCOMPLETE is positive and means the list grew between
  // the two calls; the entries that did fit are still good to search.
  if (vkEnumerateInstanceLayerProperties(&count, layers.data()) < 0) return false;
  // The search stops at count, not at the end of the vector, because the second call writes back
  // how many entries it filled and that may be fewer than were allocated.
  return std::any_of(layers.begin(), layers.begin() + count,
                     [&](const VkLayerProperties& l) { return std::strcmp(l.layerName, name) == 0; });
}

// A null layer asks for what the loader and drivers offer, a layer name for what that layer adds.
// A failed query gives an empty list, which callers read as nothing offered.
std::vector<VkExtensionProperties> instance_extensions(const char* layer) {
  u32 count = 0;
  if (vkEnumerateInstanceExtensionProperties(layer, &count, nullptr) != VK_SUCCESS) return {};
  std::vector<VkExtensionProperties> extensions(count);
  if (vkEnumerateInstanceExtensionProperties(layer, &count, extensions.data()) < 0) return {};
  extensions.resize(count);
  return extensions;
}

bool offered(const std::vector<VkExtensionProperties>& extensions, const char* name) {
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](const VkExtensionProperties& e) { return std::strcmp(e.extensionName, name) == 0; });
}

// Instance::create uses the result twice: chained into the instance creation, and again to create
// the lasting messenger. Only warnings and errors are subscribed to; info and verbose messages are
// not delivered.
VkDebugUtilsMessengerCreateInfoEXT messenger_info(InstanceImpl* instance) {
  VkDebugUtilsMessengerCreateInfoEXT info{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
  info.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
  info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                     VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
  info.pfnUserCallback = on_debug_message;
  info.pUserData = instance;
  return info;
}

// Lower is better. request_adapter compares these ranks and relies on discrete and integrated
// being exactly 0 and 1 when it swaps them for low power.
int type_rank(VkPhysicalDeviceType type) {
  switch (type) {
    case VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU: return 0;
    case VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU: return 1;
    case VK_PHYSICAL_DEVICE_TYPE_VIRTUAL_GPU: return 2;
    case VK_PHYSICAL_DEVICE_TYPE_CPU: return 3;
    default: return 4;
  }
}

// Returns the index of the first family with the graphics bit. With families {compute}, {graphics,
// compute} the answer is 1. A device without such a family gives nullopt, and request_adapter
// passes over it.
std::optional<u32> graphics_family(VkPhysicalDevice physical) {
  u32 count = 0;
  vkGetPhysicalDeviceQueueFamilyProperties(physical, &count, nullptr);
  std::vector<VkQueueFamilyProperties> families(count);
  vkGetPhysicalDeviceQueueFamilyProperties(physical, &count, families.data());
  for (u32 i = 0; i < count; ++i)
    if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) return i;
  return std::nullopt;
}

// A failed query counts as the extension not being offered, so the adapter is still usable and
// merely reports no swapchain.
bool device_offers(VkPhysicalDevice physical, const char* name) {
  u32 count = 0;
  if (vkEnumerateDeviceExtensionProperties(physical, nullptr, &count, nullptr) != VK_SUCCESS) return false;
  std::vector<VkExtensionProperties> extensions(count);
  if (vkEnumerateDeviceExtensionProperties(physical, nullptr, &count, extensions.data()) < 0) return false;
  extensions.resize(count);
  return offered(extensions, name);
}

}  // namespace
}  // namespace detail

Instance Instance::create(const InstanceDescriptor& descriptor) {
  auto impl = std::make_shared<detail::InstanceImpl>();
  std::vector<const char*> layers;
  // With validation off the layer is not even looked for. A missing layer is an error only when it
  // is required; otherwise creation goes on without it.
  if (descriptor.validation != Validation::off) {
    if (detail::has_layer(detail::kValidationLayer)) {
      layers.push_back(detail::kValidationLayer);
      impl->validation = true;
    } else if (descriptor.validation == Validation::required) {
      impl->creation_error = fmt::format("the validation layer {} is not installed", detail::kValidationLayer);
      // Leaves before vkCreateInstance, so the handle stays null and request_adapter answers with
      // the message stored above.
      return Instance{impl};
    }
  }
  auto extensions = detail::instance_extensions(nullptr);
  if (impl->validation) {
    // Debug utils may come from the validation layer alone, so the layer's own list is merged in.
    // Duplicates do no harm, because offered() only asks whether a name occurs.
    auto layer_extensions = detail::instance_extensions(detail::kValidationLayer);
    extensions.insert(extensions.end(), layer_extensions.begin(), layer_extensions.end());
  }
  std::vector<const char*> enabled;
  if (impl->validation && detail::offered(extensions, VK_EXT_DEBUG_UTILS_EXTENSION_NAME)) {
    enabled.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    impl->debug_utils = true;
  }
  // The window system extensions all depend on VK_KHR_surface, so they are considered only once it
  // is enabled.
  if (detail::offered(extensions, VK_KHR_SURFACE_EXTENSION_NAME)) {
    enabled.push_back(VK_KHR_SURFACE_EXTENSION_NAME);
    impl->surfaces = true;
    for (const char* name : detail::kSurfaceExtensions)
      if (detail::offered(extensions, name)) enabled.push_back(name);
  }

  VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
  app.pApplicationName = "korvane";
  app.pEngineName = "korvane";
  app.apiVersion = VK_API_VERSION_1_3;
  VkInstanceCreateInfo info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
  info.pApplicationInfo = &app;
  info.enabledLayerCount = u32(layers.size());
  info.ppEnabledLayerNames = layers.data();
  info.enabledExtensionCount = u32(enabled.size());
  info.ppEnabledExtensionNames = enabled.data();
  // Messages of instance creation itself reach the log too.
  VkDebugUtilsMessengerCreateInfoEXT messenger = detail::messenger_info(impl.get());
  // The structure may be chained only when its extension is enabled. It is a local that must
  // outlive the vkCreateInstance call, and it is reused below for the messenger.
  if (impl->debug_utils) info.pNext = &messenger;

  VkResult result = vkCreateInstance(&info, nullptr, &impl->instance);
  if (result != VK_SUCCESS) {
    // request_adapter and the destructor both take a null handle as the sign of failure, so the
    // handle is cleared explicitly.
    impl->instance = VK_NULL_HANDLE;
    impl->creation_error = result == VK_ERROR_INCOMPATIBLE_DRIVER
                               ? "no Vulkan driver is installed (VK_ERROR_INCOMPATIBLE_DRIVER)"
                               : fmt::format("vkCreateInstance failed: {}", detail::result_name(result));
    return Instance{impl};
  }
  if (impl->debug_utils) {
    auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(impl->instance, "vkCreateDebugUtilsMessengerEXT"));
    if (create) create(impl->instance, &messenger, nullptr, &impl->messenger);
    impl->set_object_name = reinterpret_cast<PFN_vkSetDebugUtilsObjectNameEXT>(
        vkGetInstanceProcAddr(impl->instance, "vkSetDebugUtilsObjectNameEXT"));
  }
  return Instance{impl};
}

// Swapping in an empty log under the lock hands each message out once; a second call returns just
// what arrived in between.
std::vector<std::string> Instance::take_messages() const {
  std::lock_guard guard(impl->log_lock);
  return std::exchange(impl->log, {});
}

Expected<Adapter> Instance::request_adapter(const AdapterOptions& options) const {
  if (impl->instance == VK_NULL_HANDLE) return Expected<Adapter>::failure(impl->creation_error);
  u32 count = 0;
  VkResult result = vkEnumeratePhysicalDevices(impl->instance, &count, nullptr);
  if (result != VK_SUCCESS)
    return Expected<Adapter>::failure(fmt::format("vkEnumeratePhysicalDevices failed: {}", detail::result_name(result)));
  if (count == 0) return Expected<Adapter>::failure("no Vulkan device was found");
  std::vector<VkPhysicalDevice> physicals(count);
  vkEnumeratePhysicalDevices(impl->instance, &count, physicals.data());

  std::shared_ptr<detail::AdapterImpl> best;
  int best_rank = 0;
  for (VkPhysicalDevice physical : physicals) {
    VkPhysicalDeviceDriverProperties driver{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES};
    VkPhysicalDeviceProperties2 properties{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2};
    // Chaining the driver structure lets one query fill both the device properties and the driver
    // name.
    properties.pNext = &driver;
    vkGetPhysicalDeviceProperties2(physical, &properties);
    const auto& p = properties.properties;
    // A driver may expose devices older than the instance version asked for, so each device's own
    // version is tested.
    if (p.apiVersion < VK_API_VERSION_1_3) continue;
    auto family = detail::graphics_family(physical);
    if (!family) continue;
    if (options.force_fallback_adapter && p.deviceType != VK_PHYSICAL_DEVICE_TYPE_CPU) continue;
    int rank = detail::type_rank(p.deviceType);
    // Swaps the first two ranks: integrated goes from 1 to 0 and discrete from 0 to 1. Virtual,
    // CPU and other devices keep 2 to 4 and still come last.
    if (options.power_preference == PowerPreference::low_power && rank <= 1) rank = 1 - rank;
    // A tie keeps the earlier device, so of two discrete GPUs the one enumerated first wins.
    // Features are queried only for a device that takes the lead.
    if (best && rank >= best_rank) continue;
    VkPhysicalDeviceFeatures features{};
    vkGetPhysicalDeviceFeatures(physical, &features);
    auto adapter = std::make_shared<detail::AdapterImpl>();
    adapter->instance = impl;
    adapter->physical = physical;
    adapter->info = AdapterInfo{p.deviceName, std::string(kLibraryName), driver.driverName};
    // Needs both the feature bit and room for at least one dual-source attachment. Pipeline
    // creation later turns down source-1 factors by a feature flag of the same name.
    adapter->features.dual_source_blending = features.dualSrcBlend && p.limits.maxFragmentDualSrcAttachments >= 1;
    adapter->queue_family = *family;
    // The device's swapchain extension depends on the instance's surface extension, so without the
    // latter the device is not asked.
    adapter->swapchain = impl->surfaces && detail::device_offers(physical, VK_KHR_SWAPCHAIN_EXTENSION_NAME);
    best = std::move(adapter);
    best_rank = rank;
  }
  if (!best) return Expected<Adapter>::failure("no Vulkan 1.3 device that can draw was found");
  return Adapter{best};
}

// The reference points into the shared adapter state, so it must not outlive that state.
const AdapterInfo& Adapter::info() const { return impl->info; }

}  // namespace korv::gpu
