/*
 * Runs the window from SDL's event queue: run_event_loop fills a WindowApp, then hands each event
 * to wake_up, handle_device_event or handle_window_event. A finished frame arrives as a custom
 * event pushed through the shared proxy, upon which wake_up refreshes the pad and may present. The
 * shared state carries the newest frame, the counters, the pad and the closing flag between this
 * loop and the rest of the process. Setup order matters, since open_window needs the instance,
 * adapter and shared device already stored.
 */
#include "run/window_loop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_vulkan.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

#include "gpu/surface.h"
#include "base/payloads.h"
#include "run/environment.h"
#include "run/exit_process.h"
#include "run/window_events.h"
#include "run/window_icon.h"
#include "run/window_statistics.h"
#include "window/audio_output.h"
#include "window/gamepads.h"
#include "window/key_sets.h"
#include "window/poll_gamepads.h"
#include "window/present_box.h"
#include "window/presenter.h"
#include "window/window_slot.h"

namespace korv::run {
namespace {

constexpr int kWindowWidth = 1280, kWindowHeight = 960;

// The main thread's state; nothing else touches it.
struct WindowApp {
  gpu::Instance instance;
  gpu::Adapter adapter;
  std::shared_ptr<window::WindowShared> shared;
  u32 wake_up_event = 0;
  bool trace_events = false;
  window::KeySets keys;
  std::unique_ptr<window::Gamepads> gamepads;  // none when the game-controller layer cannot start
  std::unique_ptr<window::AudioOutput> audio;  // none with KORV_MUTE or when no output opens
  std::chrono::steady_clock::time_point statistics_since;
  // Counted since the last statistics line; a present that got no texture is not included.
  u64 presents = 0;

  SDL_Window* window = nullptr;
  std::optional<gpu::Surface> surface;
  // Kept after setup because a resize or a lost texture configures the surface again with it.
  gpu::SurfaceConfiguration configuration;
  std::optional<window::Presenter> presenter;
};

[[noreturn]] void sdl_failure(std::string_view what) { vozaz(fmt::format("{}: {}", what, SDL_GetError())); }

// The window's size in the surface's pixels.
void read_window_size(WindowApp& app) {
  int width = 0, height = 0;
  // The drawable size counts pixels, not window units: at a display scale of 2, a 1280 x 960
  // window gives 2560 x 1920.
  SDL_Vulkan_GetDrawableSize(app.window, &width, &height);
  // A negative int cast to u32 would become a huge size, hence the clamp to 0 first.
  app.configuration.width = window::surface_dimension(u32(std::max(width, 0)));
  app.configuration.height = window::surface_dimension(u32(std::max(height, 0)));
}

// The first format the surface offers that is not sRGB (the frames hold
// display values already), else its first.
gpu::TextureFormat surface_format(const gpu::SurfaceCapabilities& capabilities) {
  // An sRGB target would encode the display values a second time and brighten the picture.
  for (const gpu::TextureFormat format : capabilities.formats)
    if (!gpu::is_srgb(format)) return format;
  // Needs a non-empty list, which open_window checks before calling.
  return capabilities.formats.front();
}

void open_window(WindowApp& app) {
  if (app.window) return;
  const std::span<const u8, kIconBytes> pixels = window_icon_pixels();
  // The SDL surface borrows these pixels, and the const_cast only satisfies SDL's signature. A row
  // is 64 * 4 = 256 bytes.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<u8*>(pixels.data()), kIconSize, kIconSize, 32,
                                                         kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) sdl_failure("the window icon");
  app.window = SDL_CreateWindow("korvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                                SDL_WINDOW_VULKAN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!app.window) {
    SDL_FreeSurface(icon);
    sdl_failure("a window");
  }
  SDL_SetWindowIcon(app.window, icon);
  // SDL keeps its own copy of the icon, so this one can go.
  SDL_FreeSurface(icon);

  auto surface = gpu::Surface::create(app.instance, app.window);
  if (!surface) vozaz(fmt::format("a surface: {}", surface.error()));
  const gpu::SurfaceCapabilities capabilities = surface->capabilities(app.adapter);
  if (capabilities.formats.empty() || capabilities.alpha_modes.empty())
    vozaz("a surface: it offers no format the window can draw");
  // Fills in the width and height, so it has to come before configure.
  read_window_size(app);
  app.configuration.usage = gpu::TextureUsage::render_attachment;
  app.configuration.format = surface_format(capabilities);
  app.configuration.desired_maximum_frame_latency = 2;
  app.configuration.alpha_mode = capabilities.alpha_modes.front();
  surface->configure(app.shared->device, app.configuration);
  app.surface = *surface;
  // Built with the surface's own format, so that what it draws fits the textures the surface hands
  // out.
  app.presenter.emplace(app.shared->device, app.configuration.format);
}

void print_statistics(WindowApp& app) {
  const auto now = std::chrono::steady_clock::now();
  const auto elapsed = now - app.statistics_since;
  // Returning early leaves the counters alone, so they go on adding up until a line is due. It
  // also keeps seconds at 5 or more for the division.
  if (!statistics_due(elapsed)) return;
  const double seconds = std::chrono::duration<double>(elapsed).count();
  // exchange reads and clears in one step, so a count added meanwhile falls into the next line
  // instead of being lost.
  fmt::print(stderr, "{}",
             statistics_line(app.shared->fields.exchange(0), app.shared->frames.exchange(0), app.presents, seconds));
  app.presents = 0;
  app.statistics_since = now;
}

// The newest frame, or the one shown before, in the window's 4:3 box.
void present_frame(WindowApp& app) {
  print_statistics(app);
  // open_window sets the presenter right after the surface, so this check covers both.
  if (!app.surface) return;
  if (std::optional<render::VideoFrame> frame = app.shared->latest_frame.take()) app.presenter->show(*frame);
  auto texture = app.surface->current_texture();
  if (!texture) {
    // Out of date or lost: the next redraw tries again.
    app.surface->configure(app.shared->device, app.configuration);
    return;
  }
  gpu::CommandEncoder encoder = app.shared->device.create_command_encoder("present");
  app.presenter->record(encoder, texture->texture.create_view(), app.configuration.width, app.configuration.height);
  // The drawing has to be submitted before the texture is presented.
  app.shared->queue.submit(encoder.finish());
  texture->present();
  ++app.presents;
}

[[noreturn]] void close_window(WindowApp& app) {
  // Stored first, because exit_process does not return.
  app.shared->closing.store(true);
  exit_process(0);
}

void handle_window_event(WindowApp& app, const SDL_Event& event) {
  // Traced before handling, since a close or quit never comes back from the switch.
  if (app.trace_events)
    if (const std::optional<std::string> line = window_event_trace(event)) fmt::print(stderr, "{}", *line);
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // SDL sends this for size changes by the user and by the program alike, so RESIZED needs
        // no case of its own.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          read_window_size(app);
          if (app.surface) app.surface->configure(app.shared->device, app.configuration);
          break;
        case SDL_WINDOWEVENT_CLOSE: close_window(app);
        case SDL_WINDOWEVENT_EXPOSED: present_frame(app); break;
        default: break;
      }
      break;
    // Ctrl+C on the terminal, or the system ending the session.
    case SDL_QUIT: close_window(app);
    case SDL_KEYDOWN: app.keys.press(event.key.keysym.scancode); break;
    case SDL_KEYUP: app.keys.release(event.key.keysym.scancode); break;
    default: break;
  }
}

// Gamepads and the sound output hear of their devices through the loop's
// events too; those are no window events.
bool handle_device_event(WindowApp& app, const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      // The result is true even without gamepads, which keeps device events out of the window
      // event trace.
      if (app.gamepads) app.gamepads->handle_event(event);
      return true;
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
      if (app.audio) app.audio->handle_event(event);
      return true;
    default: return false;
  }
}

// A frame has finished: the keyboard and gamepad become the shared pad, and
// the window is redrawn once the wake-ups queued so far are taken, so that a
// burst of frames costs one present.
void wake_up(WindowApp& app) {
  // Runs on each wake-up, even one that does not present. Without gamepads an empty input is
  // passed, so the keyboard still works the pad.
  poll_gamepads(app.keys, app.gamepads ? app.gamepads->take_input() : window::GamepadInput{}, app.shared->pad);
  // With no buffer, SDL_PeepEvents only counts the matching events and leaves them queued. Of
  // three queued wake-ups the first sees 2, the second 1 and the third 0, so only the third
  // presents.
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, app.wake_up_event, app.wake_up_event) == 0) present_frame(app);
}

}  // namespace

void run_event_loop(const gpu::Instance& instance, const gpu::Adapter& adapter) {
  WindowApp app;
  app.shared = window::window_shared();
  static std::atomic<bool> loop_made{false};
  // exchange returns the old value, so only the first call in the process gets false and goes on.
  if (loop_made.exchange(true)) vozaz("an event loop: the process has one already");
  if (!switch_setting("KORV_MUTE")) app.audio = window::AudioOutput::open(app.shared->audio);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) sdl_failure("an event loop");
  app.wake_up_event = SDL_RegisterEvents(1);
  // SDL returns this value when it has no event numbers left to give.
  if (app.wake_up_event == u32(-1)) sdl_failure("an event loop");
  // Set only once the event type exists. The type is captured by value, so the callback never
  // touches app, which belongs to this thread; SDL_PushEvent may be called from other threads.
  app.shared->proxy.set([type = app.wake_up_event] {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);  // fails only once the loop is gone
  });

  app.gamepads = window::Gamepads::create();
  fmt::print(stderr, "{}\n", window::gamepad_notice(app.gamepads.get()));

  app.instance = instance;
  app.adapter = adapter;
  app.trace_events = switch_setting("KORV_TRACE_EVENTS");
  // Left at the clock's epoch, the first present would print a line at once, with rates over a
  // meaningless span.
  app.statistics_since = std::chrono::steady_clock::now();
  open_window(app);
  for (;;) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) sdl_failure("the window's event loop");
    // The type is known only at run time, so it cannot be a case label. Testing it first also
    // keeps wake-ups out of the trace.
    if (event.type == app.wake_up_event) {
      wake_up(app);
    } else if (!handle_device_event(app, event)) {
      handle_window_event(app, event);
    }
  }
}

}  // namespace korv::run
