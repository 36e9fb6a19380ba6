#pragma once
// One finished frame as the renderer hands it to its sink, at each copy to
// the external framebuffer.
#include <functional>
#include <optional>
#include <vector>

#include "gpu/gpu.h"
#include "base/ints.h"

namespace korv::render {

struct VideoFrame {
  // RGBA, rows top first and packed; empty for a frame made on the GPU
  // without the frame readback.
  std::vector<u8> pixels;
  // The frame on the GPU, when it was made there; the window shows it.
  std::optional<gpu::Texture> texture;
  u32 width = 0;
  u32 height = 0;
};

// Called on the renderer's thread, once per frame, never twice at once.
using FrameSink = std::function<void(VideoFrame)>;

}  // namespace korv::render
