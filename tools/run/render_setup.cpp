/*
 * Builds the headless renderer from the GX_ settings and hands it to the Sdk. The folder is made
 * first, so a bad path ends the run before a GPU is asked for.
 */
#include "run/render_setup.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "render/device.h"
#include "render/frame_sink.h"
#include "render/thread.h"
#include "base/payloads.h"
#include "run/environment.h"
#include "run/utf8_text.h"
#include "sdk/gp.h"

namespace korv::run {

void install_headless_rendering(sdk::Sdk& sdk) {
  const std::optional<std::string> target = env_text("GX_RENDER");
  if (!target) return;
  const bool dump = *target != "-";
  if (dump) {
    std::error_code error;
    std::filesystem::create_directories(path_from_utf8(*target), error);
    if (error) vozaz(fmt::format("{}: {}", *target, error.message()));
  }
  auto renderer = render::new_headless_renderer();
  if (!renderer) vozaz(fmt::format("GX_RENDER needs a GPU: {}", renderer.error()));
  renderer->gpu_xfb = switch_setting("GX_GPU_XFB");
  // Frames made on the GPU are read back only for the dumper.
  renderer->frame_readback = renderer->gpu_xfb && dump;
  // The sink and the flags above are set before the renderer is moved into the Sdk or its threads;
  // afterwards this local object no longer holds it.
  renderer->set_frame_sink(dump ? render::dump_frame_png(path_from_utf8(*target)) : render::drop_frames());
  if (switch_setting("GX_THREADED")) {
    // Both branches give the Sdk ownership; they differ in whether the renderer is wrapped in
    // render threads.
    sdk::set_gx_renderer(sdk, render::spawn_render_threads(std::move(*renderer)));
  } else {
    sdk::set_gx_renderer(sdk, std::make_unique<render::Renderer>(std::move(*renderer)));
  }
}

}  // namespace korv::run
