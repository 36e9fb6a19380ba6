#pragma once
// The GPU side of showing frames: the "xfb" texture that frames of pixels
// are written into, and the "blit" pipeline that draws the frame shown into
// the 4:3 box of a target, black around it.
#include "gpu/gpu.h"
#include "render/video_frame.h"
#include "base/ints.h"

namespace korv::window {

// Frames of pixels are cut to this size.
inline constexpr u32 kXfbWidth = 640;
inline constexpr u32 kXfbHeight = 480;

class Presenter {
 public:
  // Draws into targets of `target_format`.
  Presenter(gpu::Device device, gpu::TextureFormat target_format);

  // The newest frame becomes the one shown. A frame on the GPU is drawn
  // from its own texture; a frame of pixels is written into the top-left of
  // the "xfb" texture, cut to 640 x 480, the rest keeping what was there.
  void show(const render::VideoFrame& frame);

  // Records the "present" pass into `target` of width x height pixels.
  void record(gpu::CommandEncoder& encoder, const gpu::TextureView& target, u32 width, u32 height) const;

 private:
  gpu::Device device_;
  gpu::Texture xfb_;
  gpu::Sampler sampler_;
  gpu::BindGroupLayout layout_;
  gpu::BindGroup xfb_group_;
  gpu::RenderPipeline pipeline_;
  gpu::BindGroup frame_group_;  // the last frame that came on the GPU, until one of pixels comes
};

}  // namespace korv::window
