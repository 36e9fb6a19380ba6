#pragma once
// The newest finished frame not yet shown, under a lock of its own: the
// render thread puts, the window's redraw takes.
#include <mutex>
#include <optional>

#include "render/video_frame.h"

namespace korv::window {

class LatestFrame {
 public:
  // Keeps `frame` as the newest; hands back the unshown one it replaces, so
  // that the caller drops it outside the lock.
  std::optional<render::VideoFrame> put(render::VideoFrame frame);
  // The newest frame, if any; the slot is empty afterwards.
  std::optional<render::VideoFrame> take();

 private:
  std::mutex mutex_;
  std::optional<render::VideoFrame> frame_;
};

}  // namespace korv::window
