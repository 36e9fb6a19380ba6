#pragma once
// How finished frames reach the window from the render thread.
#include <memory>

#include "render/video_frame.h"
#include "window/window_shared.h"

namespace korv::window {

// One wake-up to the event loop, once it has stored its handle.
void notify_window(const WindowShared& shared);

// The renderer's sink in window mode: counts the frame, keeps it as the
// newest (an unshown one is dropped, nothing is copied) and wakes the loop,
// which redraws once per frame.
render::FrameSink window_frame_sink(std::shared_ptr<WindowShared> shared);

}  // namespace korv::window
