// Properties over seeded random streams: how the bytes are cut into feeds
// never changes what is decoded, a display list decodes like its commands
// inline, the incremental hashes match a recomputation after every command,
// and register deltas rebuild the state in a second copy.
#include <gtest/gtest.h>

#include <random>

#include "gx/delta.h"
#include "gx/tracking.h"
#include "gx_test_support.h"

namespace korv::gx {
namespace {

constexpr u64 kStreams = 300;


// Feeds the stream in pieces whose sizes `next_piece` picks.
template <class NextPiece>
std::unique_ptr<DecoderRun> decode_in_pieces(const testing::RandomStream& r, NextPiece next_piece) {
  auto run = std::make_unique<DecoderRun>(true, true);
  run->load(r);
  const std::vector<u8>& bytes = r.stream.bytes();
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t n = std::min(next_piece(), bytes.size() - at);
    run->feed(std::span(bytes).subspan(at, n));
    at += n;
  }
  return run;
}

void expect_same_decoding(const DecoderRun& a, const DecoderRun& b) {
  expect_same_state(a.state, b.state);
  EXPECT_EQ(a.events, b.events);
  EXPECT_EQ(a.host.calls, b.host.calls);
  EXPECT_EQ(a.renderer.draws, b.renderer.draws);
  EXPECT_EQ(a.renderer.copies, b.renderer.copies);
}

TEST(StreamProperties, CuttingTheStreamChangesNothing) {
  for (u64 seed = 1; seed <= kStreams; ++seed) {
    SCOPED_TRACE(seed);
    const testing::RandomStream r = testing::random_stream(seed);
    auto whole = decode_in_pieces(r, [] { return std::size_t(-1); });
    auto bursts = decode_in_pieces(r, [] { return std::size_t(32); });
    std::mt19937 cuts{u32(seed)};
    auto random = decode_in_pieces(r, [&] { return std::size_t(1 + cuts() % 48); });
    ASSERT_TRUE(whole->state.pending.empty());
    ASSERT_FALSE(whole->events.empty());
    expect_same_decoding(*whole, *bursts);
    expect_same_decoding(*whole, *random);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(StreamProperties, DisplayListDecodesLikeItsCommandsInline) {
  for (u64 seed = 1; seed <= kStreams; ++seed) {
    SCOPED_TRACE(seed);
    const testing::RandomStream r = testing::random_stream(seed, {.commands = 60});
    DecoderRun inline_run(true, true);
    inline_run.load(r);
    inline_run.feed(r.stream);

    DecoderRun list_run(true, true);
    list_run.load(r);
    constexpr u32 kList = 0x01000000;
    list_run.host.memory.write(kList, r.stream.bytes());
    list_run.feed(testing::StreamBuilder().call_list(kList, u32(r.stream.bytes().size())));

    expect_same_registers(inline_run.state, list_run.state);
    EXPECT_EQ(inline_run.state.bp_hash, list_run.state.bp_hash);
    EXPECT_EQ(inline_run.events, list_run.events);
    EXPECT_EQ(inline_run.renderer.draws, list_run.renderer.draws);
    EXPECT_EQ(inline_run.renderer.copies, list_run.renderer.copies);
    EXPECT_EQ(list_run.commands().size(), 1u);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(StreamProperties, HashesAndDeltasFollowEveryCommand) {
  for (u64 seed = 1; seed <= kStreams; ++seed) {
    SCOPED_TRACE(seed);
    const testing::RandomStream r = testing::random_stream(seed);
    DecoderRun run(true, true);
    run.load(r);
    GxState copy = new_gx_state();
    mark_all_dirty(run.state);
    // The renderer takes deltas in the middle of commands, as a threaded
    // renderer does before each draw and copy.
    run.renderer.on_work = [&](GxState& state, MemorySource&) {
      apply_register_delta(copy, take_register_delta(state));
      expect_same_registers(state, copy);
    };
    std::mt19937 pick{u32(seed)};
    std::size_t at = 0;
    for (std::size_t end : r.stream.ends()) {
      run.feed(std::span(r.stream.bytes()).subspan(at, end - at));
      at = end;
      expect_hashes_recomputed(run.state);
      if (pick() % 3 == 0) {
        apply_register_delta(copy, take_register_delta(run.state));
        expect_same_registers(run.state, copy);
      }
      if (::testing::Test::HasFailure()) return;
    }
    apply_register_delta(copy, take_register_delta(run.state));
    expect_same_registers(run.state, copy);
    EXPECT_EQ(take_register_delta(run.state), RegisterDelta{});
  }
}

}  // namespace
}  // namespace korv::gx
