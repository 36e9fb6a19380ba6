/*
 * Opens the GPU device behind a renderer and makes GPU errors fatal with a readable message. The
 * headless path finds an adapter and passes it to the device path, which installs the error
 * callbacks before building the renderer. Failures to get an adapter or a device come back as text
 * in the result instead.
 */
#include "render/device.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "base/payloads.h"

namespace korv::render {

std::string describe_adapter(const gpu::Adapter& adapter) {
  return adapter.info().name + ", " + adapter.info().backend;
}

std::string gpu_error_text(const std::string& adapter, const std::optional<std::string>& lost,
                           const std::string& error) {
  if (!lost) return fmt::format("{} error on the GPU ({}): {}", gpu::kLibraryName, adapter, error);
  return fmt::format("the GPU ({}) stopped working ({})\n\n{} said: {}", adapter, *lost, gpu::kLibraryName, error);
}

void catch_gpu_errors(const gpu::Device& device, const std::string& adapter) {
  struct LostSlot {
    std::mutex lock;
    std::optional<std::string> reason;
  };
  // Both callbacks hold this slot by shared pointer, so it outlives this function. The mutex
  // covers the two running on different threads.
  auto slot = std::make_shared<LostSlot>();
  device.set_device_lost_callback([slot](gpu::LostReason reason, const std::string& message) {
    std::lock_guard guard(slot->lock);
    slot->reason = fmt::format("{}: {}", gpu::lost_reason_name(reason), message);
  });
  device.set_uncaptured_error_handler([slot, adapter](const gpu::Error& error) {
    std::optional<std::string> lost;
    {
      // The reason is copied out in a scope of its own, so the lock is already released when the
      // fatal call below is made.
      std::lock_guard guard(slot->lock);
      lost = slot->reason;
    }
    vozaz(gpu_error_text(adapter, lost, error.message));
  });
}

gpu::Expected<Renderer> open_render_device(const gpu::Adapter& adapter) {
  auto device = adapter.request_device({"korv-render", {.dual_source_blending = true}});
  if (!device) return gpu::Expected<Renderer>::failure("no GPU device: " + device.error());
  // Installed before the renderer is built, so that errors raised while it creates its resources
  // are caught too.
  catch_gpu_errors(*device, describe_adapter(adapter));
  return new_renderer(*device, device->queue());
}

gpu::Expected<Renderer> new_headless_renderer() {
  auto instance = gpu::Instance::create();
  auto adapter = instance.request_adapter({gpu::PowerPreference::high_performance, false});
  if (!adapter) return gpu::Expected<Renderer>::failure("no GPU adapter: " + adapter.error());
  // Only the variable's presence counts; an empty value also prints the adapter.
  if (std::getenv("GX_ADAPTER") != nullptr) {
    const auto& info = adapter->info();
    std::fprintf(stderr, "GPU: %s (%s, %s)\n", info.name.c_str(), info.backend.c_str(), info.driver.c_str());
  }
  return open_render_device(*adapter);
}

}  // namespace korv::render
