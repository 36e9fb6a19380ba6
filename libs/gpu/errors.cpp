// Where errors go: validation messages arrive in the messenger callback on
// the thread that made the call, are held until the call is back in the
// layer (unwinding through the driver is not safe) and then go to the
// device's uncaptured-error handler. Every message is also kept in the
// instance's log.
#include <fmt/format.h>

#include "gpu/vk.h"
#include "base/payloads.h"

namespace korv::gpu::detail {

namespace {

struct ThreadRoute {
  DeviceImpl* device = nullptr;
  std::vector<std::string> messages;
};
thread_local ThreadRoute t_route;

}  // namespace

VKAPI_ATTR VkBool32 VKAPI_CALL on_debug_message(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                VkDebugUtilsMessageTypeFlagsEXT types,
                                                const VkDebugUtilsMessengerCallbackDataEXT* data, void* user) {
  constexpr auto kReported = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
  if (!(severity & kReported) || data == nullptr || data->pMessage == nullptr) return VK_FALSE;
  std::string text = data->pMessage;
  auto* instance = static_cast<InstanceImpl*>(user);
  {
    std::lock_guard guard(instance->log_lock);
    instance->log.push_back(text);
  }
  constexpr auto kRouted = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
  if (t_route.device != nullptr && (types & kRouted)) t_route.messages.push_back(std::move(text));
  return VK_FALSE;
}

ErrorScope::ErrorScope(DeviceImpl* device) : device_(device), outer_(t_route.device) {
  outer_messages_ = std::exchange(t_route.messages, {});
  t_route.device = device;
}

ErrorScope::~ErrorScope() {
  if (device_ == nullptr) return;
  t_route.device = outer_;
  t_route.messages = std::move(outer_messages_);
}

void ErrorScope::report() {
  auto messages = std::exchange(t_route.messages, {});
  DeviceImpl* device = std::exchange(device_, nullptr);
  t_route.device = outer_;
  t_route.messages = std::move(outer_messages_);
  if (messages.empty()) return;
  std::string text = messages[0];
  for (size_t i = 1; i < messages.size(); ++i) text += "\n" + messages[i];
  device->raise(ErrorType::validation, std::move(text));
}

DeviceImpl& device_of(const std::shared_ptr<DeviceImpl>& device) {
  if (!device) vozaz(fmt::format("{} error: a call on a device that does not exist", kLibraryName));
  return *device;
}

void DeviceImpl::raise(ErrorType type, std::string message) {
  std::shared_ptr<const std::function<void(const Error&)>> handler;
  {
    std::lock_guard guard(handler_lock);
    handler = error_handler;
  }
  Error error{type, std::move(message)};
  if (handler && *handler) {
    (*handler)(error);
    return;
  }
  vozaz(fmt::format("{} error: {}", kLibraryName, error.message));
}

void DeviceImpl::lose(std::string message) {
  if (lost.exchange(true)) return;
  std::shared_ptr<const std::function<void(LostReason, const std::string&)>> callback;
  {
    std::lock_guard guard(handler_lock);
    callback = lost_callback;
  }
  if (callback && *callback) (*callback)(LostReason::unknown, message);
}

bool DeviceImpl::check(VkResult result, const char* call) {
  if (result >= 0) return true;
  std::string text = fmt::format("{} failed: {}", call, result_name(result));
  if (result == VK_ERROR_DEVICE_LOST) lose(text);
  const bool memory = result == VK_ERROR_OUT_OF_HOST_MEMORY || result == VK_ERROR_OUT_OF_DEVICE_MEMORY;
  raise(memory ? ErrorType::out_of_memory : ErrorType::internal, std::move(text));
  return false;
}

}  // namespace korv::gpu::detail

namespace korv::gpu {

void Device::set_uncaptured_error_handler(std::function<void(const Error&)> handler) const {
  auto& device = detail::device_of(impl);
  auto shared = std::make_shared<const std::function<void(const Error&)>>(std::move(handler));
  std::lock_guard guard(device.handler_lock);
  device.error_handler = std::move(shared);
}

void Device::set_device_lost_callback(std::function<void(LostReason, const std::string&)> callback) const {
  auto& device = detail::device_of(impl);
  auto shared = std::make_shared<const std::function<void(LostReason, const std::string&)>>(std::move(callback));
  std::lock_guard guard(device.handler_lock);
  device.lost_callback = std::move(shared);
}

}  // namespace korv::gpu
