#pragma once
// Inside the GPU layer: the Vulkan objects behind the handles. Not for use
// outside libs/gpu.
#include <vulkan/vulkan.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gpu/gpu.h"

namespace korv::gpu::detail {

std::string result_name(VkResult result);
VkFormat vk_format(TextureFormat format);
std::optional<TextureFormat> from_vk_format(VkFormat format);
VkImageAspectFlags aspect_of(TextureFormat format);

VKAPI_ATTR VkBool32 VKAPI_CALL on_debug_message(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                VkDebugUtilsMessageTypeFlagsEXT types,
                                                const VkDebugUtilsMessengerCallbackDataEXT* data, void* user);

struct InstanceImpl {
  ~InstanceImpl();

  VkInstance instance = VK_NULL_HANDLE;
  std::string creation_error;  // why there is no instance
  bool validation = false;
  bool debug_utils = false;
  bool surfaces = false;
  VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
  PFN_vkSetDebugUtilsObjectNameEXT set_object_name = nullptr;

  std::mutex log_lock;
  std::vector<std::string> log;
};

struct AdapterImpl {
  std::shared_ptr<InstanceImpl> instance;
  VkPhysicalDevice physical = VK_NULL_HANDLE;
  AdapterInfo info;
  Features features;
  u32 queue_family = 0;
  bool swapchain = false;  // VK_KHR_swapchain offered
};

// Staging memory for queue writes, filled by the host and copied on the GPU.
struct StagingChunk {
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  u8* mapped = nullptr;
  u64 size = 0;
  u64 used = 0;
};

// Queue writes and zero-fills recorded since the last submit.
struct PendingWork {
  VkCommandPool pool = VK_NULL_HANDLE;
  VkCommandBuffer commands = VK_NULL_HANDLE;
  std::vector<StagingChunk> staging;
};

struct MapRequest {
  std::weak_ptr<BufferImpl> buffer;
  u64 serial = 0;
  std::function<void(bool)> done;
};

struct DeviceImpl {
  ~DeviceImpl();

  // Calls the uncaptured-error handler (default: a fatal error).
  void raise(ErrorType type, std::string message);
  // Reports a failed call; true when `result` is a success.
  bool check(VkResult result, const char* call);
  void lose(std::string message);

  // Runs `destroy` once the GPU has finished every submit made so far
  // (and the next one, which may carry pending writes that use the object).
  void dispose(std::function<void()> destroy);
  void dispose_at(u64 serial, std::function<void()> destroy);
  // Destroys what the finished submits no longer need.
  void collect();
  u64 completed_serial();

  void name(VkObjectType type, u64 handle, const std::string& label);
  u32 memory_type(u32 allowed, VkMemoryPropertyFlags wanted, VkMemoryPropertyFlags fallback);
  // Allocates and binds; false after reporting the failure.
  bool allocate(VkMemoryRequirements requirements, VkMemoryPropertyFlags wanted, VkDeviceMemory& memory);

  // Under queue_lock.
  VkCommandBuffer pending_commands();
  std::pair<VkBuffer, u64> stage(std::span<const u8> bytes);
  void full_barrier(VkCommandBuffer commands);
  // A full memory dependency that also moves the whole image between layouts.
  void layout_barrier(VkCommandBuffer commands, const TextureImpl& texture, VkImageLayout from, VkImageLayout to);
  // Submits pending work and `buffers` under queue_lock; the serial they
  // signal. The caller reports `result` once the lock is released.
  u64 submit_locked(std::span<VkCommandBufferSubmitInfo> buffers, std::span<VkSemaphoreSubmitInfo> waits,
                    std::span<VkSemaphoreSubmitInfo> signals, VkResult& result);

  std::shared_ptr<AdapterImpl> adapter;
  VkDevice device = VK_NULL_HANDLE;
  VkQueue queue = VK_NULL_HANDLE;
  std::string label;
  Features features;
  VkPhysicalDeviceMemoryProperties memory_properties{};
  VkPipelineCache pipeline_cache = VK_NULL_HANDLE;
  VkSemaphore timeline = VK_NULL_HANDLE;

  // The one lock around the queue: submits, presents and pending work.
  std::mutex queue_lock;
  PendingWork pending;
  std::atomic<u64> last_submitted{0};
  std::atomic<bool> pending_open{false};  // pending work waits for the next submit

  std::mutex garbage_lock;
  std::vector<std::pair<u64, std::function<void()>>> garbage;

  std::mutex map_lock;
  std::vector<MapRequest> map_requests;
  // Held from taking finished map requests to the end of their callbacks, so
  // that a poll returns only after every request it could see has been
  // answered, whichever thread's poll answers it.
  std::mutex map_answer_lock;

  std::mutex descriptor_lock;
  std::vector<VkDescriptorPool> descriptor_pools;

  std::mutex handler_lock;
  std::shared_ptr<const std::function<void(const Error&)>> error_handler;
  std::shared_ptr<const std::function<void(LostReason, const std::string&)>> lost_callback;
  std::atomic<bool> lost{false};
};

// Routes the validation messages of the calls in its extent to `device`;
// `report` hands them to the device's handler.
class ErrorScope {
 public:
  explicit ErrorScope(DeviceImpl* device);
  ~ErrorScope();
  void report();

 private:
  DeviceImpl* device_;
  DeviceImpl* outer_;
  std::vector<std::string> outer_messages_;
};

// Runs `body` inside an error scope and reports what it caught.
template <class F>
decltype(auto) guarded(DeviceImpl& device, F&& body) {
  ErrorScope scope(&device);
  if constexpr (std::is_void_v<decltype(body())>) {
    body();
    scope.report();
  } else {
    decltype(auto) result = body();
    scope.report();
    return result;
  }
}

// The device of a handle, or a report that the handle is empty.
DeviceImpl& device_of(const std::shared_ptr<DeviceImpl>& device);

struct BufferImpl {
  ~BufferImpl();
  std::shared_ptr<DeviceImpl> device;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  u8* host = nullptr;  // map-read buffers stay mapped for the host
  u64 size = 0;
  u32 usage = 0;
  std::string label;
  std::atomic<bool> mapped{false};
};

// A texture a surface lends for one frame.
struct SurfaceFrame {
  VkSemaphore acquired = VK_NULL_HANDLE;  // signalled when the image is ready
  VkSemaphore rendered = VK_NULL_HANDLE;  // signalled by the submit that draws it
  std::atomic<u64> acquired_wait_serial{0};
  std::atomic<bool> submitted{false};
};

struct TextureImpl {
  ~TextureImpl();
  std::shared_ptr<DeviceImpl> device;
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;  // none for surface images
  TextureFormat format = TextureFormat::rgba8_unorm;
  Extent size;
  u32 mip_levels = 1;
  u32 usage = 0;
  std::string label;
  std::shared_ptr<SurfaceFrame> surface;
};

struct TextureViewImpl {
  ~TextureViewImpl();
  std::shared_ptr<TextureImpl> texture;
  VkImageView view = VK_NULL_HANDLE;
};

struct SamplerImpl {
  ~SamplerImpl();
  std::shared_ptr<DeviceImpl> device;
  VkSampler sampler = VK_NULL_HANDLE;
};

struct BindGroupLayoutImpl {
  ~BindGroupLayoutImpl();
  std::shared_ptr<DeviceImpl> device;
  VkDescriptorSetLayout layout = VK_NULL_HANDLE;
  std::vector<BindGroupLayoutEntry> entries;
  std::string label;
};

struct BindGroupImpl {
  ~BindGroupImpl();
  std::shared_ptr<DeviceImpl> device;
  std::shared_ptr<BindGroupLayoutImpl> layout;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  VkDescriptorSet set = VK_NULL_HANDLE;
  std::vector<std::shared_ptr<const void>> resources;  // kept alive while bound
  // The buffer entries with dynamic offsets, in binding order.
  struct DynamicBinding {
    u64 offset = 0;
    u64 size = 0;
    u64 buffer_size = 0;
  };
  std::vector<DynamicBinding> dynamic;
  std::string label;
};

struct PipelineLayoutImpl {
  ~PipelineLayoutImpl();
  std::shared_ptr<DeviceImpl> device;
  VkPipelineLayout layout = VK_NULL_HANDLE;
  std::vector<std::shared_ptr<BindGroupLayoutImpl>> groups;
};

struct ShaderModuleImpl {
  ~ShaderModuleImpl();
  struct Entry {
    std::string name;
    u32 stage = 0;
    VkShaderModule module = VK_NULL_HANDLE;
  };
  std::shared_ptr<DeviceImpl> device;
  std::vector<Entry> entries;
  std::string label;
};

struct RenderPipelineImpl {
  ~RenderPipelineImpl();
  std::shared_ptr<DeviceImpl> device;
  std::shared_ptr<PipelineLayoutImpl> layout;
  VkPipeline pipeline = VK_NULL_HANDLE;
  u32 vertex_buffers = 0;
  std::string label;
};

// A command encoder, its passes and, once finished, its command buffer.
struct EncoderState {
  ~EncoderState();
  std::shared_ptr<DeviceImpl> device;
  VkCommandPool pool = VK_NULL_HANDLE;
  VkCommandBuffer commands = VK_NULL_HANDLE;
  std::string label;
  std::vector<std::shared_ptr<const void>> used;  // alive until the GPU is done
  std::vector<std::shared_ptr<TextureImpl>> surface_images;
  bool finished = false;
  bool submitted = false;

  // The open render pass.
  bool in_pass = false;
  Extent pass_size;
  std::shared_ptr<RenderPipelineImpl> pipeline;
  struct BoundGroup {
    std::shared_ptr<BindGroupImpl> group;
    std::vector<u32> offsets;
    bool dirty = false;
  };
  std::vector<BoundGroup> groups;
  bool vertex_buffer_set = false;
};

}  // namespace korv::gpu::detail
