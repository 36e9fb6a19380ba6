#pragma once
// Shared pieces of the graphics tests: a decoder run over a fake host, and
// state comparison.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gx/decode.h"
#include "gx/hash.h"
#include "gx/testing/fake_host.h"
#include "gx/testing/random_stream.h"
#include "gx/testing/stream_builder.h"
#include "base/payloads.h"

namespace korv::gx {

// A decoder with its own state, host, renderer and event list.
struct DecoderRun {
  GxState state = new_gx_state();
  testing::FakeHost host;
  testing::FakeRenderer renderer;
  std::vector<FifoEvent> events;
  bool want_hashes = false;

  explicit DecoderRun(bool with_renderer = false, bool hashes = false) : want_hashes(hashes) {
    if (with_renderer) host.renderer = &renderer;
  }
  void feed(std::span<const u8> bytes) { feed_fifo(state, host, bytes, events, want_hashes); }
  void feed(const testing::StreamBuilder& s) { feed(s.bytes()); }
  void load(const testing::RandomStream& r) {
    for (const auto& region : r.memory) host.memory.write(region.address, region.bytes);
  }
  // The host calls other than memory reads and renderer questions.
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const std::string& c : host.calls)
      if (c.rfind("command ", 0) == 0) out.push_back(c);
    return out;
  }
};

// Everything but the pending bytes and change lists.
inline void expect_same_registers(const GxState& a, const GxState& b) {
  EXPECT_EQ(a.bp, b.bp);
  EXPECT_EQ(a.cp, b.cp);
  EXPECT_EQ(a.xf, b.xf);
  EXPECT_EQ(a.tev_colors, b.tev_colors);
  EXPECT_TRUE(a.tmem == b.tmem) << "texture memory differs";
}

inline void expect_same_state(const GxState& a, const GxState& b) {
  expect_same_registers(a, b);
  EXPECT_EQ(a.bp_hash, b.bp_hash);
  EXPECT_EQ(a.cp_hash, b.cp_hash);
  EXPECT_EQ(a.xf_hash, b.xf_hash);
  EXPECT_EQ(a.pending, b.pending);
  EXPECT_EQ(a.bp_mask, b.bp_mask);
  EXPECT_EQ(a.list_depth, b.list_depth);
}

inline void expect_hashes_recomputed(const GxState& s) {
  EXPECT_EQ(s.bp_hash, full_bp_hash(s.bp));
  EXPECT_EQ(s.cp_hash, full_cp_hash(s.cp));
  EXPECT_EQ(s.xf_hash, full_xf_hash(s.xf));
}

}  // namespace korv::gx
