// GX command decoding in MB of command stream per second (fed in 32-byte
// bursts, as the FIFO intake does), and vertices loaded and transformed on
// the CPU per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "fixed_iterations.h"
#include "gx/attributes.h"
#include "gx/decode.h"
#include "gx/host.h"
#include "gx/testing/fake_host.h"
#include "gx/testing/random_stream.h"
#include "gx/testing/stream_builder.h"
#include "gx/vertex.h"
#include "gx/xform.h"

namespace {

using namespace korv;
using namespace korv::gx;
using korv::gx::testing::Bytes;
using korv::gx::testing::StreamBuilder;

// A host that only serves memory; `rendering` makes the decoder gather.
class BenchHost final : public GxHost {
 public:
  explicit BenchHost(bool rendering) : rendering_(rendering) {}
  void read_memory(u32 address, std::span<u8> out) override { memory.read_memory(address, out); }
  void command(std::span<const u8>) override {}
  bool has_renderer() override { return rendering_; }
  // Using the vertex pointer keeps the gathered vertices observable, so the work of gathering them
  // is not optimised away.
  void draw(GxState&, const GxDraw& draw) override { benchmark::DoNotOptimize(draw.vertices.data()); }
  void copy(GxState&, u32) override {}
  testing::FakeMemory memory;

 private:
  bool rendering_;
};

void decode(benchmark::State& state, const std::vector<u8>& stream, BenchHost& host, bool hashes) {
  // The state outlives the iterations: the first pass starts from a new state, each later one from
  // the registers the previous pass left.
  GxState gx = new_gx_state();
  std::vector<FifoEvent> events;
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += 32) {
      // Clearing per burst stops events piling up over the run while keeping the vector's
      // capacity.
      events.clear();
      // The last burst may be short: a 100-byte stream is fed as 32, 32, 32 and 4 bytes.
      feed_fifo(gx, host, std::span(stream).subspan(at, std::min<std::size_t>(32, stream.size() - at)), events, hashes);
    }
    benchmark::DoNotOptimize(gx.bp_hash);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}

// The random streams of the tests: every command kind, many small draws.
void BM_gx_decode_random(benchmark::State& state) {
  BenchHost host(state.range(0) != 0);
  const testing::RandomStream r = testing::random_stream(1, {.commands = 6000, .display_lists = false});
  // The generator returns memory contents along with the stream; they must be in the host before
  // decoding starts, since read_memory serves from there.
  for (const auto& region : r.memory) host.memory.write(region.address, region.bytes);
  decode(state, r.stream.bytes(), host, state.range(1) != 0);
}
// Each argument set turns on one more thing than the one before, so the differences give the cost
// of gathering, then of hashing.
BENCHMARK(BM_gx_decode_random)->ArgNames({"renderer", "hashes"})->Args({0, 0})->Args({1, 0})->Args({1, 1})->Apply(fixed_iterations);

// Model-like drawing: indexed positions, normals and texture coordinates,
// direct colours, strips of 64 vertices between a few register writes.
std::vector<u8> model_stream() {
  StreamBuilder s;
  // These descriptors must agree with the bytes written per vertex below: a 16-bit position index,
  // an 8-bit normal index, a 4-byte colour and a 16-bit texture coordinate index, 9 bytes in all.
  s.cp(kCpVcdLo, 3 << 9 | 2 << 11 | 1 << 13).cp(kCpVcdHi, 3).cp(kCpVatA, 1 | 3 << 1 | 8 << 4 | 1 << 10 | 5 << 14 | 1 << 21 | 3 << 22 | 10 << 25);
  // The arrays start at 0x100000, 0x110000 and 0x140000, with 6 bytes between elements.
  for (u32 a : {0u, 1u, 4u}) s.cp(u8(kCpArrayBase + a), 0x100000 + a * 0x10000).cp(u8(kCpArrayStride + a), 6);
  for (int strip = 0; strip < 64; ++strip) {
    s.xf(0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}).bp(0x28, 0x40).bp(0xC0, 0x8FFF);
    Bytes v;
    // The largest position index is 63 * 7 + 63 = 504, which at stride 6 is offset 3024, well
    // inside the 0x10000 between arrays. Successive vertices of a strip are 42 bytes apart there.
    for (u32 i = 0; i < 64; ++i) v.u16_(i * 7 + strip).u8_(i).u32_(0xFF8040FF).u16_(i);
    s.draw(0x98, 0, 64, v.bytes());
  }
  return s.bytes();
}

void BM_gx_decode_model(benchmark::State& state) {
  BenchHost host(true);
  // The stream is built once, before decode starts timing, and the temporary lives until the call
  // returns.
  decode(state, model_stream(), host, false);
}
BENCHMARK(BM_gx_decode_model)->Apply(fixed_iterations);

// Load and transform one draw of lit, textured vertices.
void BM_gx_transform(benchmark::State& state) {
  constexpr u32 kCount = 1024;
  CpRegisters cp{};
  // Every attribute is direct here, so load_vertices needs no host memory. A vertex is 12 bytes of
  // position, 12 of normal, 4 of colour and 8 of texture coordinates: 36 bytes, or 36864 for the
  // draw.
  cp[kCpVcdLo] = 1 << 9 | 1 << 11 | 1 << 13;
  cp[kCpVcdHi] = 1;
  cp[kCpVatA] = 1 | 4 << 1 | 4 << 10 | 5 << 14 | 1 << 21 | 4 << 22;
  Bytes bytes;
  for (u32 i = 0; i < kCount; ++i)
    bytes.f32_(f32(i)).f32_(1).f32_(-5).f32_(0).f32_(0.6f).f32_(0.8f).u32_(0x804020FF).f32_(0.5f).f32_(f32(i) / kCount);
  XfWords xf{};
  BpRegisters bp{};
  // Stores the values as float bit patterns in consecutive XF words; address is a by-value copy
  // that advances with each one.
  auto f = [&](u32 address, std::initializer_list<f32> values) {
    for (f32 x : values) xf[address++] = testing::float_bits(x);
  };
  f(0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0});
  f(kXfNormalMatrices, {1, 0, 0, 0, 1, 0, 0, 0, 1});
  f(kXfProjection, {1.5f, 0, 2, 0, -1.0001f, -0.1f});
  // Lights are 16 words apart. The colour goes in word 3 and the twelve floats fill words 4 to 15,
  // ending just before the next light. Only word 10 differs: 0 for light 0, 10 for light 1.
  for (u32 l = 0; l < 2; ++l) {
    xf[kXfLights + 16 * l + 3] = 0xC0C0C0FF;
    f(kXfLights + 16 * l + 4, {1, 0, 0, 1, 0.01f, 0.001f, 10.0f * l, 10, 10, 0, 0, -1});
  }
  xf[kXfColorControl] = 2 | 3 << 2 | 2 << 7 | 3 << 9;
  xf[kXfAlphaControl] = 0;
  // The count covers the two generators configured below, though each vertex carries one texture
  // coordinate pair.
  xf[kXfTexGenCount] = 2;
  xf[kXfTexGen] = 5 << 7;
  xf[kXfTexGen + 1] = 1 << 1 | 1 << 2 | 1 << 7;
  bp[0x30] = bp[0x31] = 255;
  std::vector<LoadedVertex> loaded;
  NormalCarry carry;
  TransformedVertex out;
  for (auto _ : state) {
    loaded.clear();
    load_vertices(cp, 0, 0, bytes.bytes(), kCount, carry, loaded);
    for (const LoadedVertex& v : loaded) {
      transform_vertex(xf, bp, v, out);
      // Every vertex overwrites the same out, so it is consumed inside the loop; otherwise earlier
      // results could be discarded as dead stores.
      benchmark::DoNotOptimize(out.clip.data());
    }
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * kCount);
  state.SetLabel("vertices");
}
BENCHMARK(BM_gx_transform)->Apply(fixed_iterations);

}  // namespace
