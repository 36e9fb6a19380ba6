#pragma once
// Where finished frames go without a window: the dumper that writes each
// frame as a PNG file, and the sink that drops them.
#include <filesystem>

#include "render/video_frame.h"

namespace korv::render {

// Drops every frame (GX_RENDER=-).
FrameSink drop_frames();

// Writes frame n (from 1) to "frame_<n>.png" in `directory`; a frame without
// pixels (zero width or height) is counted and written nowhere. A failed
// write stops the renderer's thread with the writer's error.
FrameSink dump_frame_png(std::filesystem::path directory);

}  // namespace korv::render
