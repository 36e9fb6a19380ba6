/*
 * Connects the console's output and input to the open window: rendering, optional controllers,
 * audio and the field tick. Each step draws on the shared window state, whose pointer is moved
 * into the field tick, so that step must stay last.
 */
#include "run/window_attach.h"

#include <memory>
#include <utility>

#include "render/renderer.h"
#include "render/thread.h"
#include "run/environment.h"
#include "run/field_tick.h"
#include "run/window_controls.h"
#include "sdk/gp.h"
#include "sdk/hw_audio.h"
#include "sdk/sdk.h"
#include "window/audio_queue.h"
#include "window/frame_sink.h"
#include "window/window_slot.h"

namespace korv::run {

void attach_window(sdk::Sdk& sdk, bool use_pads) {
  std::shared_ptr<window::WindowShared> shared = window::window_shared();
  if (!env_text("DISC_RATE")) sdk.hw.disc_rate = kWindowDiscRate;

  // The renderer must be fully configured before it is moved to the render threads below.
  render::Renderer renderer = render::new_renderer(shared->device, shared->queue);
  // The frame never leaves the GPU: the window shows its texture.
  renderer.gpu_xfb = true;
  renderer.set_frame_sink(window::window_frame_sink(shared));
  sdk::set_gx_renderer(sdk, render::spawn_render_threads(std::move(renderer)));

  if (use_pads) start_window_adapter(*shared);
  sdk.dsp.audio_mixing = true;
  sdk::set_audio_sink(sdk, window::window_audio_sink(shared->audio));
  PacingClock& clock = host_clock();
  // Without pads the tick gets an empty WindowPadSource in place of a polling function.
  schedule_field_tick(sdk,
                      {clock.now(), std::move(shared), 0, use_pads ? window_pad_source() : WindowPadSource{}, &clock});
}

}  // namespace korv::run
