#include "run/window_attach.h"

#include <memory>
#include <utility>

#include "render/renderer.h"
#include "render/thread.h"
#include "run/environment.h"
#include "run/field_tick.h"
#include "sdk/gp.h"
#include "sdk/sdk.h"
#include "window/frame_sink.h"
#include "window/window_slot.h"

namespace korv::run {

void attach_window(sdk::Sdk& sdk) {
  std::shared_ptr<window::WindowShared> shared = window::window_shared();
  if (!env_text("DISC_RATE")) sdk.hw.disc_rate = kWindowDiscRate;

  render::Renderer renderer = render::new_renderer(shared->device, shared->queue);
  // The frame never leaves the GPU: the window shows its texture.
  renderer.gpu_xfb = true;
  renderer.set_frame_sink(window::window_frame_sink(shared));
  sdk::set_gx_renderer(sdk, render::spawn_render_threads(std::move(renderer)));

  sdk.dsp.audio_mixing = true;
  PacingClock& clock = host_clock();
  schedule_field_tick(sdk, {clock.now(), std::move(shared), 0, nullptr, &clock});
}

}  // namespace korv::run
