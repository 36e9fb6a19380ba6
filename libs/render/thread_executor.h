#pragma once
// What the render thread carries its commands out on: the Renderer in a
// run, a double without GPU in the tests of the threads. The executor is
// made on the game thread, then used and destroyed on the render thread
// only.
#include <memory>
#include <optional>
#include <vector>

#include "gx/host.h"
#include "gx/state.h"
#include "gx/xform.h"
#include "render/encode.h"

namespace korv::render {

class Renderer;

class RenderExecutor {
 public:
  virtual ~RenderExecutor() = default;

  // A draw that reached the render thread untransformed.
  virtual void draw_raw(gx::GxState& state, const gx::GxDraw& draw, gx::MemorySource& memory) = 0;
  // A draw the transform thread prepared; without vertices it cannot touch
  // the EFB but still counts in the frame.
  virtual void draw_transformed(const gx::GxState& state, const gx::GxDraw& draw,
                                const std::optional<std::vector<gx::TransformedVertex>>& vertices,
                                gx::MemorySource& memory) = 0;
  virtual void copy(gx::GxState& state, u32 value, gx::MemorySource& memory) = 0;
  // The writes into guest memory of the copies done since the last call.
  virtual std::vector<CopyWrite> take_finished_writes() = 0;
  // The game rewrote guest memory [start, end): what came from it goes.
  virtual void forget_textures(u32 start, u32 end) = 0;
};

std::unique_ptr<RenderExecutor> execute_on(Renderer renderer);

}  // namespace korv::render
