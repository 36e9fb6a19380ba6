#pragma once
// A render-thread executor without GPU for the tests of the threads: it
// records what reaches it, reads each draw's textures through the memory
// snapshots, makes a frame at each copy to the XFB and, at each copy to
// memory, writes of a known pattern over the copy's destination.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "render/thread_executor.h"
#include "render/video_frame.h"

namespace korv::render::testing {

struct ExecutedDraw {
  u32 tag = 0;  // the first word of the vertex bytes
  bool transformed = false;
  std::vector<u64> texture_hashes;  // of each bound map's bytes, as the snapshots hold them
};

struct ExecutedCopy {
  u32 value = 0;
  u32 base = 0;  // the destination register as the render thread's state has it
};

// Written on the render thread; read only once the threads are joined.
struct Executed {
  std::vector<ExecutedDraw> draws;
  std::vector<ExecutedCopy> copies;
  std::vector<std::pair<u32, u32>> forgotten;  // start, end
};

// The byte every write of copy k (from 0, copies not to the XFB) carries.
inline u8 copy_pattern(u64 k) { return u8(k * 7 + 1); }

class RecordingExecutor final : public RenderExecutor {
 public:
  // Frame n (from 1) has 1 x 1 pixel holding n as four little-endian bytes.
  RecordingExecutor(std::shared_ptr<Executed> executed, FrameSink sink)
      : executed_(std::move(executed)), sink_(std::move(sink)) {}

  // Runs on the render thread before each copy; it may wait or stop the
  // thread.
  std::function<void(u32 value)> before_copy;

  void draw_raw(gx::GxState& state, const gx::GxDraw& draw, gx::MemorySource& memory) override;
  void draw_transformed(const gx::GxState& state, const gx::GxDraw& draw,
                        const std::optional<std::vector<gx::TransformedVertex>>& vertices,
                        gx::MemorySource& memory) override;
  void copy(gx::GxState& state, u32 value, gx::MemorySource& memory) override;
  std::vector<CopyWrite> take_finished_writes() override { return std::exchange(finished_, {}); }
  void forget_textures(u32 start, u32 end) override { executed_->forgotten.emplace_back(start, end); }

 private:
  void record_draw(const gx::GxState& state, const gx::GxDraw& draw, bool transformed, gx::MemorySource& memory);

  std::shared_ptr<Executed> executed_;
  FrameSink sink_;
  std::vector<CopyWrite> finished_;
  u32 frames_ = 0;
  u64 memory_copies_ = 0;
};

}  // namespace korv::render::testing
