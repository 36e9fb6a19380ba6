/*
 * Passes each finished frame from the renderer to the window's newest-frame slot.
 */
#include "window/frame_sink.h"

#include <optional>
#include <utility>

namespace korv::window {

void notify_window(const WindowShared& shared) {
  // The handle is null until the event loop stores it.
  if (const WakeUpHandle* wake = shared.proxy.get()) (*wake)();
}

render::FrameSink window_frame_sink(std::shared_ptr<WindowShared> shared) {
  return [shared = std::move(shared)](render::VideoFrame frame) {
    shared->frames.fetch_add(1);
    {
      // Dropped here, out of the slot's lock.
      std::optional<render::VideoFrame> unshown = shared->latest_frame.put(std::move(frame));
    }
    // Comes last, so the woken loop finds the frame stored.
    notify_window(*shared);
  };
}

}  // namespace korv::window
