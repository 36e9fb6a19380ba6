/*
 * Goes from instance to adapter to device, ending fatally at the first request that fails, then
 * publishes the shared state and returns what the surface needs.
 */
#include "window/start.h"

#include <fmt/format.h>

#include <memory>

#include "render/device.h"
#include "base/payloads.h"
#include "window/window_slot.h"

namespace korv::window {

WindowGpu start() {
  gpu::Instance instance = gpu::Instance::create();
  auto adapter = instance.request_adapter({gpu::PowerPreference::high_performance, false});
  if (!adapter) vozaz(fmt::format("a GPU adapter: {}", adapter.error()));
  // The renderer's ubershader blends with a second source colour.
  auto device = adapter->request_device({"korv-run", {.dual_source_blending = true}});
  if (!device) vozaz(fmt::format("a GPU device: {}", device.error()));
  render::catch_gpu_errors(*device, render::describe_adapter(*adapter));

  auto shared = std::make_shared<WindowShared>();
  shared->device = *device;
  shared->queue = device->queue();
  // Published last, so that whoever finds the slot filled also finds the device and queue set.
  set_window_shared(std::move(shared));
  return {instance, *adapter};
}

}  // namespace korv::window
