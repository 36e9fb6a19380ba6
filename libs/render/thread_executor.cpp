/*
 * Carries out the render thread's commands on a Renderer it owns. Raw draws take the whole path
 * through Renderer::draw, while prepared ones go straight to emit_draw, with the draw count and
 * profile time kept here.
 */
#include "render/thread_executor.h"

#include <chrono>
#include <utility>

#include "render/copy.h"
#include "render/renderer.h"

namespace korv::render {

namespace {

class RendererExecutor final : public RenderExecutor {
 public:
  explicit RendererExecutor(Renderer renderer) : renderer_(std::move(renderer)) {}

  void draw_raw(gx::GxState& state, const gx::GxDraw& draw, gx::MemorySource& memory) override {
    renderer_.draw(state, draw, memory);
  }

  void draw_transformed(const gx::GxState& state, const gx::GxDraw& draw,
                        const std::optional<std::vector<gx::TransformedVertex>>& vertices,
                        gx::MemorySource& memory) override {
    using Clock = std::chrono::steady_clock;
    ++renderer_.draws_in_frame;
    if (!vertices) return;
    // The clock is read only when profiling; otherwise start is a placeholder that is not used.
    const auto start = renderer_.profile ? Clock::now() : Clock::time_point{};
    emit_draw(renderer_.batch, renderer_.scratch, renderer_, state, draw, *vertices, memory);
    if (renderer_.profile) renderer_.profile->draws += std::chrono::duration<double>(Clock::now() - start).count();
  }

  void copy(gx::GxState& state, u32 value, gx::MemorySource& memory) override { renderer_.copy(state, value, memory); }

  // The exchange empties the renderer's list, so a write is handed out once.
  std::vector<CopyWrite> take_finished_writes() override { return std::exchange(renderer_.finished_writes, {}); }

  void forget_textures(u32 start, u32 end) override { forget_texture_range(renderer_, start, end); }

 private:
  Renderer renderer_;
};

}  // namespace

// The Renderer moves into the executor, so destroying the executor destroys it, on whichever
// thread that happens.
std::unique_ptr<RenderExecutor> execute_on(Renderer renderer) {
  return std::make_unique<RendererExecutor>(std::move(renderer));
}

}  // namespace korv::render
