// The threads' front end driven hard on a renderer double: many frames and
// draws, copies read back by the game thread while the render thread makes
// more, the two-frame rule, finish while the render thread is busy, and the
// render thread stopping. Built with ThreadSanitizer by scripts/tsan.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <thread>

#include "base/payloads.h"
#include "gx/decode.h"
#include "gx/testing/stream_builder.h"
#include "gx/texture_format.h"
#include "gx/tracking.h"
#include "render/copy.h"
#include "render/tests/fake_memory.h"
#include "render/tests/route_host.h"
#include "render/tests/threads/recording_executor.h"
#include "render/texture_hash.h"
#include "render/texture_sends.h"
#include "render/thread.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::render {
namespace {

using gx::testing::StreamBuilder;
using testing::copy_pattern;
using testing::Executed;
using testing::RecordingExecutor;

constexpr u32 kTexture = 0x00300000;  // I8, 32 x 32
constexpr u32 kTextureBytes = 32 * 32;
// A copy of 8 x 8 pixels: two rows of two blocks of 64 bytes (RGBA8) or
// one row of one block of 32 (I4).
constexpr u32 kCopyStride = 0x400;
constexpr u32 kRgba8Rows = 2;
constexpr u32 kRgba8RowBytes = 128;

// Two frames apart, so that a copy's snapshot is taken while the render
// thread has not yet done the copy before it to the same place.
u32 destination(u32 frame) { return 0x00400000 + (frame % 2) * 0x1000; }

// Changes every third frame, so that some frames send no texture bytes.
std::vector<u8> texture_bytes(u32 frame) {
  std::vector<u8> bytes(kTextureBytes);
  for (u32 i = 0; i < bytes.size(); ++i) bytes[i] = u8(i * (frame / 3 * 2 + 1) + frame / 3);
  return bytes;
}

// Vertex format 0 of positions only; one TEV stage sampling map 0.
void set_up_draws(StreamBuilder& s) {
  s.cp(0x50, 1u << 9);
  s.cp(0x60, 0);
  s.cp(0x70, 1 | 4u << 1);
  s.bp(0x00, 0);
  s.bp(0x28, 0x40);
  s.bp(0x80, 0);
  s.bp(0x84, 0);
  s.bp(0x88, 31 | 31u << 10 | gx::kTexI8 << 20);
  s.bp(0x94, kTexture >> 5);
  s.bp(0x43, 0);  // RGB8
}

// Quads whose first vertex word is the tag (as a float).
void quads(StreamBuilder& s, u32 first_tag, u32 count) {
  for (u32 tag = first_tag; tag < first_tag + count; ++tag) {
    gx::testing::Bytes v;
    v.f32_(f32(tag)).f32_(0).f32_(-1);
    v.f32_(1).f32_(0).f32_(-1);
    v.f32_(1).f32_(1).f32_(-1);
    v.f32_(0).f32_(1).f32_(-1);
    s.draw(0x80, 0, 4, v.bytes());
  }
}

void copy_to(StreamBuilder& s, u32 base, u32 format) {
  s.bp(0x49, 0);
  s.bp(0x4A, 7 | 7u << 10);
  s.bp(0x4B, base >> 5);
  s.bp(0x4D, kCopyStride >> 5);
  s.bp(0x52, format << 4);
}

void end_frame(StreamBuilder& s) { s.bp(0x52, kCopyToXfb); }

// A game thread's view of the threads: its GX state and guest memory, the
// decoder routing to the ThreadedRenderer, the SDK's writes.
class Game {
 public:
  explicit Game(FrameSink sink, std::function<void(u32)> before_copy = {}) : state_(gx::new_gx_state()) {
    auto executor = std::make_unique<RecordingExecutor>(executed, std::move(sink));
    executor->before_copy = std::move(before_copy);
    threaded = std::make_unique<ThreadedRenderer>(std::move(executor));
    gx::mark_all_dirty(state_);
    host_.emplace(*threaded, memory);
  }

  void run(const StreamBuilder& s) {
    std::vector<gx::FifoEvent> events;
    gx::gx_decode(state_, *host_, s.bytes(), events, false);
  }
  testing::RouteHost& host() { return *host_; }

  std::shared_ptr<Executed> executed = std::make_shared<Executed>();
  testing::FakeMemory memory;
  std::unique_ptr<ThreadedRenderer> threaded;

 private:
  gx::GxState state_;
  std::optional<testing::RouteHost> host_;
};

TEST(ThreadFront, ManyFramesArriveInOrderWithTheirTexturesAndTheirCopiesComeBack) {
  constexpr u32 kFrames = 240;
  std::atomic<u32> frames_returned{0};  // copies to the XFB the game thread got past
  std::vector<u32> shown;               // on the render thread until the join
  std::atomic<bool> too_far_ahead{false};
  Game game([&](VideoFrame frame) {
    const u32 n = u32(frame.pixels[0]) | u32(frame.pixels[1]) << 8 | u32(frame.pixels[2]) << 16;
    shown.push_back(n);
    if (n % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the game thread catches up
    // Frame n is made while frames done is n - 1: the game may be past
    // frame n + 1 at most.
    if (frames_returned.load() > n + 1) too_far_ahead = true;
  });

  std::vector<u64> expected_hashes;  // by tag
  std::vector<u32> copy_bases;       // copies not to the XFB, in order
  std::vector<u32> copy_formats;
  u32 tag = 0;
  for (u32 frame = 0; frame < kFrames; ++frame) {
    game.memory.write(kTexture, texture_bytes(frame));
    StreamBuilder s;
    if (frame == 0) set_up_draws(s);
    // Every seventh frame fills more than one batch before its end.
    const u32 draws = frame % 7 == 3 ? 1500 : frame % 5;
    quads(s, tag, draws);
    expected_hashes.insert(expected_hashes.end(), draws, hash_bytes(texture_bytes(frame)));
    tag += draws;
    // Copies kept on the GPU (I4) take no snapshot: their writes are dropped.
    const u32 format = frame % 6 == 2 ? kCopyI4 : kCopyRGBA8;
    copy_to(s, destination(frame), format);
    copy_bases.push_back(destination(frame));
    copy_formats.push_back(format);
    end_frame(s);
    game.run(s);
    ++frames_returned;
  }
  game.threaded->finish();
  game.host().apply_writes();

  EXPECT_FALSE(too_far_ahead.load());
  ASSERT_EQ(shown.size(), kFrames);
  for (u32 i = 0; i < kFrames; ++i) ASSERT_EQ(shown[i], i + 1);

  const Executed& done = *game.executed;
  ASSERT_EQ(done.draws.size(), tag);
  for (u32 i = 0; i < tag; ++i) {
    ASSERT_EQ(done.draws[i].tag, gx::testing::float_bits(f32(i))) << "draw " << i;
    ASSERT_EQ(done.draws[i].texture_hashes, std::vector<u64>{expected_hashes[i]}) << "draw " << i;
  }
  ASSERT_EQ(done.copies.size(), 2 * kFrames);
  for (u32 frame = 0; frame < kFrames; ++frame) {
    EXPECT_EQ(done.copies[2 * frame].base, destination(frame) >> 5);
    EXPECT_EQ(done.copies[2 * frame + 1].value, kCopyToXfb);
  }
  EXPECT_TRUE(done.forgotten.empty());

  // Every RGBA8 copy came back paired with the bytes the game had there, and
  // each destination holds its last copy's pattern.
  std::vector<gx::MemoryWrite> expected;
  std::map<u32, u8> last_pattern;
  for (u32 k = 0; k < copy_bases.size(); ++k) {
    if (copy_formats[k] != kCopyRGBA8) continue;
    const u8 before = last_pattern.contains(copy_bases[k]) ? last_pattern[copy_bases[k]] : 0;
    for (u32 row = 0; row < kRgba8Rows; ++row)
      expected.push_back({copy_bases[k] + row * kCopyStride, std::vector<u8>(kRgba8RowBytes, copy_pattern(k)),
                          std::vector<u8>(kRgba8RowBytes, before)});
    last_pattern[copy_bases[k]] = copy_pattern(k);
  }
  const auto& written = game.host().written;
  EXPECT_TRUE(game.host().skipped.empty());
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(written[i].address, expected[i].address) << "write " << i;
    ASSERT_EQ(written[i].bytes, expected[i].bytes) << "write " << i;
    ASSERT_EQ(written[i].bytes_at_copy, expected[i].bytes_at_copy) << "write " << i;
  }
  for (const auto& [base, pattern] : last_pattern) {
    std::vector<u8> now(kRgba8RowBytes);
    game.memory.read_memory(base + kCopyStride, now);
    EXPECT_EQ(now, std::vector<u8>(kRgba8RowBytes, pattern)) << std::hex << base;
  }
}

// The game rewrites a copy's destination before the render thread has done
// the copy: the write keeps the game's bytes, and at the next frame the
// render thread forgets the rewritten range.
TEST(ThreadFront, AGameRewriteWinsOverALateCopyAndReachesTheRenderThread) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  Game game(
      [](VideoFrame) {},
      [released](u32 value) {
        if (!(value & kCopyToXfb)) released.wait();  // the render thread holds the copy
      });
  StreamBuilder first;
  set_up_draws(first);
  copy_to(first, destination(0), kCopyRGBA8);
  end_frame(first);
  game.run(first);
  game.memory.fill(destination(0), 4, 0xEE);  // the game's own bytes in row 0
  release.set_value();
  StreamBuilder second;
  end_frame(second);
  game.run(second);
  game.threaded->finish();
  game.host().apply_writes();

  ASSERT_EQ(game.host().written.size(), 1u);  // row 1 only
  EXPECT_EQ(game.host().written[0].address, destination(0) + kCopyStride);
  ASSERT_EQ(game.host().skipped.size(), 1u);
  std::vector<u8> row0(4);
  game.memory.read_memory(destination(0), row0);
  EXPECT_EQ(row0, std::vector<u8>(4, 0xEE));
  const std::vector<std::pair<u32, u32>> forgotten{
      {destination(0), destination(0) + kCopyStride + kRgba8RowBytes}};
  EXPECT_EQ(game.executed->forgotten, forgotten);
}

// The game changes a copy's destination after the SDK has written the
// copy there: that is the game's own change, and the render thread hears
// of it at the next frame.
TEST(ThreadFront, AGameChangeAfterACopyLandedReachesTheRenderThread) {
  Game game([](VideoFrame) {});
  StreamBuilder first;
  set_up_draws(first);
  copy_to(first, destination(0), kCopyRGBA8);
  end_frame(first);
  game.run(first);
  while (game.host().written.size() < kRgba8Rows) {  // the SDK after a later copy
    std::this_thread::yield();
    game.host().apply_writes();
  }
  game.memory.fill(destination(0) + kCopyStride, 4, 0xEE);
  StreamBuilder second;
  end_frame(second);
  game.run(second);
  game.threaded->finish();
  const std::vector<std::pair<u32, u32>> forgotten{
      {destination(0), destination(0) + kCopyStride + kRgba8RowBytes}};
  EXPECT_EQ(game.executed->forgotten, forgotten);
}

// Bytes cross to the render thread only when they differ from what it was
// last sent for that address and size, however many frames lie between.
TEST(TextureSends, UnchangedBytesCrossOnceEvenAcrossFrames) {
  testing::FakeMemory memory;
  memory.write(kTexture, texture_bytes(0));
  TextureSends sends;
  const auto send = [&](u32 size = kTextureBytes) { return sends.bytes_to_send(kTexture, size, memory); };
  EXPECT_EQ(send(), texture_bytes(0));
  EXPECT_EQ(send(), std::nullopt);  // the frame has it: not even read
  EXPECT_EQ(memory.reads.size(), 1u);
  for (int frame = 0; frame < 3; ++frame) {
    sends.end_frame();
    EXPECT_EQ(send(), std::nullopt);  // read and hashed again, and held already
  }
  EXPECT_EQ(memory.reads.size(), 4u);
  // Another size at the address is another texture.
  const std::vector<u8> bytes = texture_bytes(0);
  const std::vector<u8> first_64(bytes.begin(), bytes.begin() + 64);
  EXPECT_EQ(send(64), first_64);
  sends.end_frame();
  memory.write(kTexture, texture_bytes(3));
  EXPECT_EQ(send(), texture_bytes(3));
  sends.end_frame();
  EXPECT_EQ(send(), std::nullopt);
  // Bytes sent before are sent again once others came after them.
  sends.end_frame();
  memory.write(kTexture, texture_bytes(0));
  EXPECT_EQ(send(), texture_bytes(0));
}

// Three TEV stages, two of them on map 0 and one on map 1, which names the
// same texture: each frame reads it once, whatever samples it and however
// many draws do.
TEST(ThreadFront, ATextureIsReadOnceAFrameWhateverSamplesIt) {
  Game game([](VideoFrame) {});
  game.memory.write(kTexture, texture_bytes(0));
  StreamBuilder s;
  set_up_draws(s);
  s.bp(0x00, 2u << 10);
  s.bp(0x28, 0x40 | 0x40u << 12);
  s.bp(0x29, 0x41);
  s.bp(0x81, 0);
  s.bp(0x85, 0);
  s.bp(0x89, 31 | 31u << 10 | gx::kTexI8 << 20);
  s.bp(0x95, kTexture >> 5);
  quads(s, 0, 2);
  end_frame(s);
  quads(s, 2, 1);
  end_frame(s);
  game.run(s);
  game.threaded->finish();
  u32 texture_reads = 0;
  for (const auto& [address, length] : game.memory.reads) texture_reads += address == kTexture;
  EXPECT_EQ(texture_reads, 2u);
  ASSERT_EQ(game.executed->draws.size(), 3u);
  const u64 hash = hash_bytes(texture_bytes(0));
  for (const testing::ExecutedDraw& draw : game.executed->draws)
    EXPECT_EQ(draw.texture_hashes, (std::vector<u64>{hash, hash}));  // maps 0 and 1
}

// A copy from an EFB whose pixel format has bit 1 or 2 set reaches no
// texture: the game thread takes no snapshot of its destination and does
// not watch it, so the game's own rewrite there is nothing to forget.
TEST(ThreadFront, ACopyFromAnEfbOfAnotherFormatTakesNoSnapshotAndIsNotTracked) {
  const std::vector<std::pair<u32, u32>> rewritten{{destination(0), destination(0) + kCopyStride + kRgba8RowBytes}};
  for (const u32 efb_format : {0u, 1u, 2u, 3u, 4u, 6u}) {
    SCOPED_TRACE(efb_format);
    const bool tracked = (efb_format & 6) == 0;
    Game game([](VideoFrame) {});
    StreamBuilder first;
    set_up_draws(first);
    first.bp(0x43, efb_format);
    copy_to(first, destination(0), kCopyRGBA8);
    game.run(first);
    bool read_there = false;
    for (const auto& [address, length] : game.memory.reads)
      read_there |= address >= destination(0) && address < destination(0) + 0x1000;
    EXPECT_EQ(read_there, tracked);
    StreamBuilder second;
    end_frame(second);
    game.run(second);
    game.memory.fill(destination(0), 4, 0xEE);
    StreamBuilder third;
    end_frame(third);
    game.run(third);
    game.threaded->finish();
    game.host().apply_writes();
    if (tracked) {
      ASSERT_FALSE(game.executed->forgotten.empty());
      EXPECT_EQ(game.executed->forgotten.back(), rewritten.back());
    } else {
      EXPECT_TRUE(game.executed->forgotten.empty());
      EXPECT_TRUE(game.host().written.empty());
      EXPECT_TRUE(game.host().skipped.empty());
    }
  }
}

// Finish sends what is left and waits for a render thread still working
// through the queue: nothing is lost.
TEST(ThreadFront, FinishWhileTheRenderThreadIsBusyWaitsForEveryFrame) {
  std::atomic<u32> made{0};
  Game game([&](VideoFrame) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    ++made;
  });
  StreamBuilder s;
  set_up_draws(s);
  game.run(s);
  u32 tag = 0;
  for (u32 frame = 0; frame < 50; ++frame) {
    StreamBuilder f;
    quads(f, tag, 20);
    tag += 20;
    copy_to(f, destination(frame), kCopyRGBA8);
    end_frame(f);
    game.run(f);
  }
  // Draws and a copy after the last frame, still in the batch at finish.
  StreamBuilder tail;
  quads(tail, tag, 3);
  copy_to(tail, destination(0), kCopyRGBA8);
  game.run(tail);
  game.threaded->finish();
  EXPECT_EQ(made.load(), 50u);
  EXPECT_EQ(game.executed->draws.size(), tag + 3);
  EXPECT_EQ(game.executed->copies.size(), 101u);
  game.host().apply_writes();
  EXPECT_EQ(game.host().written.size(), 51u * kRgba8Rows);
  StreamBuilder late;
  end_frame(late);
  EXPECT_EQ(fatal_text_of([&] { game.run(late); }), "the render thread finished");
}

// The render thread stops with an error at its first frame. The game thread
// stops at a send or in the two-frame wait, by the third frame at the
// latest, and finish reports the failed thread.
TEST(ThreadFront, TheRenderThreadStoppingStopsTheGameThread) {
  Game game([](VideoFrame) { vozaz("no frame today"); });
  StreamBuilder s;
  set_up_draws(s);
  game.run(s);
  u32 frames = 0;
  const std::string text = fatal_text_of([&] {
    for (; frames < 100; ++frames) {
      StreamBuilder f;
      quads(f, frames, 2);
      end_frame(f);
      game.run(f);
    }
  });
  EXPECT_EQ(text, "the render thread stopped");
  // Frame 1 still reaches the transform thread; the send of frame 2 fails
  // or its wait ends with the render thread.
  EXPECT_EQ(frames, 2u);
  EXPECT_EQ(fatal_text_of([&] { game.threaded->finish(); }), "a render thread");
  EXPECT_EQ(game.executed->copies.size(), 1u);
}

// The same when the render thread stops while the game thread already
// waits under the two-frame rule.
TEST(ThreadFront, TheRenderThreadStoppingWakesTheWaitingGameThread) {
  std::promise<void> waiting;
  std::shared_future<void> game_waits = waiting.get_future().share();
  Game game([game_waits](VideoFrame) {
    game_waits.wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the game thread is in the wait by then
    vozaz("no frame today");
  });
  std::atomic<u32> returned{0};
  std::string text;
  std::thread thread([&] {
    text = fatal_text_of([&] {
      for (u32 frame = 0; frame < 3; ++frame) {
        StreamBuilder f;
        end_frame(f);
        game.run(f);
        if (++returned == 2) waiting.set_value();
      }
    });
  });
  thread.join();
  EXPECT_EQ(text, "the render thread stopped");
  EXPECT_EQ(returned.load(), 2u);
  EXPECT_EQ(fatal_text_of([&] { game.threaded->finish(); }), "a render thread");
}

}  // namespace
}  // namespace korv::render
