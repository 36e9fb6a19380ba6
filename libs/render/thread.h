#pragma once
// The renderer on threads of its own: the game thread queues draws and
// copies, a "transform" thread loads and transforms the vertices, a "render"
// thread owns the Renderer and the GPU. Texture bytes go to the render
// thread as snapshots; copies into guest memory come back as writes paired
// with the bytes the game had there when it issued the copy.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "gx/delta.h"
#include "gx/host.h"
#include "gx/xform.h"
#include "render/texture_region.h"
#include "render/texture_sends.h"
#include "render/thread_executor.h"
#include "render/thread_queue.h"
#include "render/thread_writes.h"

namespace korv::render {

struct DeltaCommand {
  gx::RegisterDelta delta;
};
struct TextureBytesCommand {
  std::vector<u8> bytes;
  u32 address = 0;
};
struct DrawRawCommand {
  std::vector<u8> vertices;
  u16 count = 0;
  u8 primitive = 0;
  u8 format = 0;
};
struct DrawTransformedCommand {
  std::vector<u8> vertices;
  std::optional<std::vector<gx::TransformedVertex>> transformed;  // none: the draw cannot touch the EFB
  u16 count = 0;
  u8 primitive = 0;
  u8 format = 0;
};
struct CopyCommand {
  u32 value = 0;
};
struct TextureChangedCommand {
  u32 start = 0;
  u32 end = 0;  // exclusive
};

using RenderCommand = std::variant<DeltaCommand, TextureBytesCommand, DrawRawCommand, DrawTransformedCommand,
                                   CopyCommand, TextureChangedCommand>;
using RenderBatch = std::vector<RenderCommand>;

// A batch is sent once a draw leaves it this long, and at every frame.
inline constexpr size_t kBatchCommands = 1024;

// What the render thread hands back to the game thread.
struct RenderShared {
  std::mutex writes_mutex;
  std::vector<FinishedCopy> finished;

  std::mutex frames_mutex;
  std::condition_variable frame_done;
  u64 frames_done = 0;
  bool render_stopped = false;  // the render thread has ended
};

class ThreadedRenderer final : public gx::GxRenderer {
 public:
  // Starts both threads; the executor goes to the render thread.
  explicit ThreadedRenderer(std::unique_ptr<RenderExecutor> executor);
  ThreadedRenderer(const ThreadedRenderer&) = delete;
  ThreadedRenderer& operator=(const ThreadedRenderer&) = delete;
  // Closes the queue and waits for both threads, as finish does, quietly.
  ~ThreadedRenderer() override;

  void draw(gx::GxState& state, const gx::GxDraw& draw, gx::MemorySource& memory) override;
  void copy(gx::GxState& state, u32 value, gx::MemorySource& memory) override;
  // The first delta then carries the whole state.
  bool wants_deltas() override { return true; }
  void finish() override;
  std::vector<gx::MemoryWrite> take_writes() override;

  void send_batch();

 private:
  void take_delta(gx::GxState& state);
  void expect_landed_copy(const PendingCopy& landed);
  void stop_threads();

  std::shared_ptr<Channel<RenderBatch>> to_transform_;
  std::shared_ptr<Channel<RenderBatch>> to_render_;
  std::shared_ptr<RenderShared> shared_;
  std::shared_ptr<bool> transform_failed_ = std::make_shared<bool>(false);
  std::shared_ptr<bool> render_failed_ = std::make_shared<bool>(false);
  std::thread transform_;
  std::thread render_;
  bool finished_ = false;

  RenderBatch batch_;
  std::deque<PendingCopy> pending_;
  TextureSends textures_;
  RegionTable regions_;
  u64 frames_sent_ = 0;
  u64 copy_sequence_ = 0;
};

// Starts the "transform" and "render" threads; the game-thread side tracks
// textures from now on.
std::unique_ptr<ThreadedRenderer> spawn_render_threads(Renderer renderer);

}  // namespace korv::render
