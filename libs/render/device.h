#pragma once
// The renderer's GPU device: finding an adapter, requesting the device and
// turning GPU errors into fatal errors of the thread that meets them.
#include <optional>
#include <string>

#include "gpu/gpu.h"
#include "render/renderer.h"

namespace korv::render {

// The adapter's name, ", " and its backend.
std::string describe_adapter(const gpu::Adapter& adapter);

// The fatal message for a GPU error `error` on the adapter described, with
// the stored reason when the device was lost before.
std::string gpu_error_text(const std::string& adapter, const std::optional<std::string>& lost,
                           const std::string& error);

// Installs the device-lost callback (it keeps "reason: message") and the
// uncaptured-error handler, which stops the calling thread with
// gpu_error_text.
void catch_gpu_errors(const gpu::Device& device, const std::string& adapter);

// A device labelled "korv-render" with dual-source blending, and the
// renderer on it; or "no GPU device: " and why.
gpu::Expected<Renderer> open_render_device(const gpu::Adapter& adapter);

// A renderer on an adapter of its own; or "no GPU adapter: " and why. With
// GX_ADAPTER set, the adapter is named on standard error.
gpu::Expected<Renderer> new_headless_renderer();

}  // namespace korv::render
