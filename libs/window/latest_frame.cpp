/*
 * Both methods swap the slot's content out under the mutex, so a stored frame goes to exactly one
 * caller.
 */
#include "window/latest_frame.h"

#include <utility>

namespace korv::window {

std::optional<render::VideoFrame> LatestFrame::put(render::VideoFrame frame) {
  std::lock_guard lock(mutex_);
  return std::exchange(frame_, std::move(frame));
}

std::optional<render::VideoFrame> LatestFrame::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(frame_, std::nullopt);
}

}  // namespace korv::window
