/*
 * Spreads GX drawing over three threads joined by two channels of command batches. The game thread
 * queues register deltas, texture bytes, draws and copies; the transform thread prepares the
 * vertices of raw draws and passes other commands on; the render thread executes them in the order
 * queued. Both worker threads replay the deltas into a GxState of their own, so a delta must
 * precede the draw or copy that relies on it. Frame counts and finished copy writes come back
 * through RenderShared, each under its own mutex.
 */
#include "render/thread.h"

#include <fmt/format.h>

#include "gx/attributes.h"
#include "render/copy.h"
#include "render/draw_prepare.h"
#include "render/draw_state.h"
#include "render/renderer.h"
#include "render/texture_hash.h"
#include "render/thread_snapshots.h"
#include "base/payloads.h"
#include "base/thread_name.h"

namespace korv::render {

namespace {

bool carries_anything(const gx::RegisterDelta& d) {
  return !d.bp.empty() || !d.cp.empty() || !d.xf.empty() || !d.tmem.empty() || d.tev_colors.has_value();
}

// The draw as it left the decoder, its attributes from the thread's state.
template <class Command>
gx::GxDraw rebuild_draw(const gx::GxState& state, const Command& c, gx::VertexAttributes& attributes) {
  // The layout comes from the state as it is now, so the deltas queued ahead of this draw must
  // already be applied.
  attributes = gx::vertex_attributes(state.cp, c.format);
  return {attributes.list(), c.vertices, c.count, c.primitive, c.format};
}

void transform_thread_main(Channel<RenderBatch>& in, Channel<RenderBatch>& out) {
  gx::GxState state = gx::new_gx_state();
  std::vector<gx::LoadedVertex> loaded;
  std::vector<gx::TransformedVertex> transformed;
  gx::NormalCarry carry{};
  gx::VertexAttributes attributes;
  while (auto batch = in.receive()) {
    RenderBatch next;
    next.reserve(batch->size());
    for (RenderCommand& command : *batch) {
      if (auto* delta = std::get_if<DeltaCommand>(&command)) {
        // Applied here for the transform and still passed on, since the render thread keeps a
        // state of its own.
        gx::apply_register_delta(state, delta->delta);
        next.push_back(std::move(command));
      } else if (auto* raw = std::get_if<DrawRawCommand>(&command)) {
        const gx::GxDraw draw = rebuild_draw(state, *raw, attributes);
        const bool visible = prepare_draw(state, draw, carry, loaded, transformed);
        // The vertices move on only once prepare_draw is through with them.
        DrawTransformedCommand done{std::move(raw->vertices), std::nullopt, raw->count, raw->primitive, raw->format};
        // Copied rather than moved, so that the buffer keeps its storage for the next draw. An
        // invisible draw goes on without vertices.
        if (visible) done.transformed = transformed;
        next.push_back(std::move(done));
      } else {
        next.push_back(std::move(command));
      }
    }
    // When the render thread no longer receives, this body returns and its wrapper drops the
    // receiver of the first channel, which carries the stop back to the game thread.
    if (!out.send(std::move(next))) return;
  }
}

void render_thread_main(Channel<RenderBatch>& in, RenderShared& shared, RenderExecutor& renderer) {
  gx::GxState state = gx::new_gx_state();
  MemorySnapshots snapshots;
  u64 sequence = 0;
  gx::VertexAttributes attributes;
  while (auto batch = in.receive()) {
    for (RenderCommand& command : *batch) {
      if (auto* delta = std::get_if<DeltaCommand>(&command)) {
        gx::apply_register_delta(state, delta->delta);
      } else if (auto* bytes = std::get_if<TextureBytesCommand>(&command)) {
        // draw() queues these bytes ahead of the draw that samples them, so the snapshot is in
        // place when that draw runs.
        snapshots.store(bytes->address, std::move(bytes->bytes));
      } else if (auto* raw = std::get_if<DrawRawCommand>(&command)) {
        renderer.draw_raw(state, rebuild_draw(state, *raw, attributes), snapshots);
      } else if (auto* done = std::get_if<DrawTransformedCommand>(&command)) {
        renderer.draw_transformed(state, rebuild_draw(state, *done, attributes), done->transformed, snapshots);
      } else if (auto* copy = std::get_if<CopyCommand>(&command)) {
        renderer.copy(state, copy->value, snapshots);
        if (copy->value & kCopyToXfb) {
          {
            // The waiting game thread tests the count under this mutex; changing it without the
            // lock could let the wake-up slip in between its test and its sleep.
            std::lock_guard lock(shared.frames_mutex);
            ++shared.frames_done;
          }
          shared.frame_done.notify_all();
          // Copies to the XFB get no sequence number, here or on the game thread.
          continue;
        }
        // The writes carry the number of the copy just done. Both threads count from 0 and step
        // once per copy not bound for the XFB, so the numbers agree with those in pending_.
        if (std::vector<CopyWrite> writes = renderer.take_finished_writes(); !writes.empty()) {
          std::lock_guard lock(shared.writes_mutex);
          shared.finished.push_back({sequence, std::move(writes)});
        }
        ++sequence;
      } else if (auto* changed = std::get_if<TextureChangedCommand>(&command)) {
        renderer.forget_textures(changed->start, changed->end);
      }
    }
  }
}

// Guest memory from `base` on as a copy's bytes show it.
class BytesAt final : public gx::MemorySource {
 public:
  BytesAt(u32 base, const std::vector<u8>& bytes) : base_(base), bytes_(bytes) {}
  void read_memory(u32 address, std::span<u8> out) override {
    for (size_t i = 0; i < out.size(); ++i) {
      // An address below base_ wraps to a large offset and reads as 0, like one past the end: base
      // 0x1000 and address 0xFFF give 0xFFFFFFFF. The sum is 64-bit, so adding i cannot wrap it
      // back into range.
      const u64 at = u64(u32(address - base_)) + i;
      out[i] = at < bytes_.size() ? bytes_[at] : 0;
    }
  }

 private:
  u32 base_;
  const std::vector<u8>& bytes_;
};

// Runs a thread body; a fatal stop ends the thread and is noted.
template <class Body>
void guarded(bool& failed, Body&& body) {
  // An exception leaving a std::thread's function would terminate the program. The flag is a plain
  // bool because finish reads it only after joining the thread.
  try {
    body();
  } catch (...) {
    failed = true;
  }
}

}  // namespace

ThreadedRenderer::ThreadedRenderer(std::unique_ptr<RenderExecutor> executor)
    : to_transform_(std::make_shared<Channel<RenderBatch>>()),
      to_render_(std::make_shared<Channel<RenderBatch>>()),
      shared_(std::make_shared<RenderShared>()) {
  try {
    // The lambda holds shared pointers and not this, so the thread never touches the
    // ThreadedRenderer itself.
    transform_ = std::thread([in = to_transform_, out = to_render_, failed = transform_failed_] {
      name_this_thread("transform");
      guarded(*failed, [&] { transform_thread_main(*in, *out); });
      // These two steps run whether the body returned or threw, so the threads on both sides learn
      // that this one is gone.
      in->drop_receiver();
      out->close();
    });
  } catch (const std::system_error& e) {
    vozaz(fmt::format("the transform thread: {}", e.what()));
  }
  try {
    render_ = std::thread([in = to_render_, shared = shared_, failed = render_failed_,
                           owned = std::move(executor)]() mutable {
      name_this_thread("render");
      guarded(*failed, [&] { render_thread_main(*in, *shared, *owned); });
      in->drop_receiver();
      owned.reset();  // the GPU objects go on this thread
      {
        std::lock_guard lock(shared->frames_mutex);
        // Set after a failure as well, so that a copy() waiting for a frame wakes instead of
        // sleeping forever.
        shared->render_stopped = true;
      }
      shared->frame_done.notify_all();
    });
  } catch (const std::system_error& e) {
    // The destructor does not run when a constructor throws, and destroying a joinable std::thread
    // terminates the program, so the transform thread is joined here.
    stop_threads();
    vozaz(fmt::format("the render thread: {}", e.what()));
  }
}

ThreadedRenderer::~ThreadedRenderer() { stop_threads(); }

// Goes downstream: the transform thread is closed and joined first, so what it still sends can
// reach the render thread. The joinable checks allow a second call, as when the destructor follows
// finish.
void ThreadedRenderer::stop_threads() {
  to_transform_->close();
  if (transform_.joinable()) transform_.join();
  to_render_->close();
  if (render_.joinable()) render_.join();
}

void ThreadedRenderer::send_batch() {
  if (batch_.empty()) return;
  if (finished_) vozaz("the render thread finished");
  // The exchange leaves batch_ empty and ready for the next commands.
  if (!to_transform_->send(std::exchange(batch_, {}))) vozaz("the render thread stopped");
}

void ThreadedRenderer::take_delta(gx::GxState& state) {
  if (finished_) vozaz("the render thread finished");
  gx::RegisterDelta delta = gx::take_register_delta(state);
  // Called before a draw or copy is queued, so its registers arrive ahead of it; an empty delta is
  // dropped.
  if (carries_anything(delta)) batch_.push_back(DeltaCommand{std::move(delta)});
}

// The SDK writes a copy right after take_writes; that is no change by the
// game. The region registered at the copy's destination takes the hash of
// what it will then hold, so that every change the game makes, before or
// after the SDK's write, still shows. (A change the game made before a later
// copy registered the region anew shows as well, as a change once more.)
void ThreadedRenderer::expect_landed_copy(const PendingCopy& landed) {
  const auto region = regions_.find(landed.base);
  // Bytes beyond the snapshot are unknown: the next rehash tells.
  if (region == regions_.end() || snapshot_span(region->second.region) > landed.snapshot.size()) return;
  // Presents the snapshot as guest memory, so the same row hash serves for both.
  BytesAt bytes(landed.base, landed.snapshot);
  region->second.hash = hash_texture_rows(bytes, region->second.region);
}

void ThreadedRenderer::draw(gx::GxState& state, const gx::GxDraw& draw, gx::MemorySource& memory) {
  take_delta(state);
  const BoundMaps maps = bound_maps(state.bp);
  for (u32 i = 0; i < maps.count; ++i) {
    const TextureParams p = texture_params(state.bp, maps.maps[i]);
    // The notice goes in ahead of the new bytes and the draw, so the render thread has forgotten
    // the old texture by the time it draws.
    if (auto changed = texture_changed(regions_, p.address, memory))
      batch_.push_back(TextureChangedCommand{changed->start, changed->end});
    if (std::optional<std::vector<u8>> bytes = textures_.bytes_to_send(p.address, p.size, memory))
      batch_.push_back(TextureBytesCommand{*std::move(bytes), p.address});
  }
  // The vertices are copied because the batch is worked off after this call has returned.
  batch_.push_back(DrawRawCommand{{draw.vertices.begin(), draw.vertices.end()}, draw.count, draw.primitive,
                                  draw.format});
  // One draw can add several commands, so the size may step over the limit, say from 1023 to 1026.
  if (batch_.size() >= kBatchCommands) send_batch();
}

void ThreadedRenderer::copy(gx::GxState& state, u32 value, gx::MemorySource& memory) {
  take_delta(state);
  if (value & kCopyToXfb) {
    std::vector<ChangedRange> changed;
    // Once a frame this also catches changes in regions that no draw has sampled since.
    rehash_all_regions(regions_, memory, changed);
    for (const ChangedRange& range : changed) batch_.push_back(TextureChangedCommand{range.start, range.end});
    batch_.push_back(CopyCommand{value});
    send_batch();
    textures_.end_frame();
    ++frames_sent_;
    // The game runs at most two frames ahead of the render thread.
    bool behind_a_stopped_thread = false;
    {
      std::unique_lock lock(shared_->frames_mutex);
      // With 5 frames sent, this waits until 3 are done, or until the render thread has ended.
      shared_->frame_done.wait(lock,
                               [&] { return shared_->frames_done + 2 >= frames_sent_ || shared_->render_stopped; });
      // A stopped thread is fatal here only if it left too few frames done; otherwise the wait was
      // satisfied anyway.
      behind_a_stopped_thread = shared_->frames_done + 2 < frames_sent_;
    }
    // Not under the lock: the fatal-error hook runs first.
    if (behind_a_stopped_thread) vozaz("the render thread stopped");
    return;
  }
  const u32 format = copy_format_of(value);
  // A copy that fails this test is still numbered and queued, but registers no region.
  if ((state.bp[0x43] & 6) == 0 && format < kCopyFormats) {
    const TextureRegion region = copy_region(state.bp, value, format);
    // Copies in these two formats get no entry in pending_, so their sequence numbers are skipped
    // there.
    if (format != kCopyI4 && format != kCopyRGB5A3) {
      std::vector<u8> snapshot(snapshot_span(region), 0);
      memory.read_memory(region.base, snapshot);
      pending_.push_back({copy_sequence_, region.base, std::move(snapshot)});
    }
    // Hashes the memory as it stands before the copy lands; expect_landed_copy later puts in the
    // hash of the landed bytes.
    register_region(regions_, region.base, region, hash_texture_rows(memory, region));
  }
  // Must step for every copy that gets this far, snapshot or not, to stay level with the render
  // thread's count.
  ++copy_sequence_;
  batch_.push_back(CopyCommand{value});
}

void ThreadedRenderer::finish() {
  if (finished_) return;
  send_batch();
  // Set after the last batch is sent, because send_batch treats a non-empty batch as fatal once
  // this is true.
  finished_ = true;
  stop_threads();
  if (*transform_failed_ || *render_failed_) vozaz("a render thread");
}

std::vector<gx::MemoryWrite> ThreadedRenderer::take_writes() {
  std::vector<FinishedCopy> finished;
  {
    std::lock_guard lock(shared_->writes_mutex);
    // Only the exchange happens under the lock, so the render thread is not held up while the
    // writes are paired.
    finished = std::exchange(shared_->finished, {});
  }
  std::vector<PendingCopy> landed;
  std::vector<gx::MemoryWrite> writes = pair_copy_writes(pending_, std::move(finished), landed);
  // The hashes are renewed before the writes are returned, so the table already expects those
  // bytes when the caller stores them.
  for (const PendingCopy& copy : landed) expect_landed_copy(copy);
  return writes;
}

std::unique_ptr<ThreadedRenderer> spawn_render_threads(Renderer renderer) {
  renderer.tracks_textures = 0;  // the game-thread side tracks them from now on
  return std::make_unique<ThreadedRenderer>(execute_on(std::move(renderer)));
}

}  // namespace korv::render
