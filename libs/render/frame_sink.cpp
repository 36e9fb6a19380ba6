#include "render/frame_sink.h"

#include <fmt/format.h>

#include "render/frame_png.h"
#include "base/payloads.h"

namespace korv::render {

FrameSink drop_frames() {
  return [](VideoFrame) {};
}

FrameSink dump_frame_png(std::filesystem::path directory) {
  return [directory = std::move(directory), number = u64(0)](VideoFrame frame) mutable {
    ++number;
    // A copy of an empty rectangle makes a frame of no pixels, which no PNG
    // file can hold: it keeps its number, so that file n stays the n-th copy.
    if (frame.width == 0 || frame.height == 0) return;
    const RgbaImage image{std::move(frame.pixels), frame.width, frame.height};
    if (auto error = save_frame_png(image, directory / fmt::format("frame_{}.png", number))) vozaz(*error);
  };
}

}  // namespace korv::render
