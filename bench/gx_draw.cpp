// The ubershader on the GPU the Vulkan loader offers (run with
// VK_ICD_FILENAMES pointing at the CPU driver for its figures): how long a
// render pipeline for it takes to make, and how long a draw over the whole
// EFB takes, from the batch to the GPU having finished.
#include <benchmark/benchmark.h>

#include <bit>
#include <optional>

#include "gpu/gpu.h"
#include "gx/attributes.h"
#include "gx/xform.h"
#include "render/draw.h"
#include "render/pipelines.h"
#include "render/renderer.h"
#include "render/submit.h"

namespace korv::render {
namespace {

struct NoMemory final : gx::MemorySource {
  void read_memory(u32, std::span<u8> out) override { std::fill(out.begin(), out.end(), u8(0)); }
};

std::optional<Renderer> make_renderer(benchmark::State& state) {
  auto instance = gpu::Instance::create({gpu::Validation::off});
  auto adapter = instance.request_adapter();
  if (!adapter) {
    state.SkipWithError("no GPU adapter");
    return std::nullopt;
  }
  auto device = adapter->request_device({"korv-render", {.dual_source_blending = true}});
  if (!device) {
    state.SkipWithError("no GPU device");
    return std::nullopt;
  }
  return new_renderer(*device, device->queue());
}

void BM_UbershaderPipeline(benchmark::State& state) {
  auto renderer = make_renderer(state);
  if (!renderer) return;
  PipelineKey key;
  key.color_writes = 1;
  for (auto _ : state) {
    auto pipeline = renderer->device.create_render_pipeline(
        gx_pipeline_descriptor(key, renderer->gx_module, renderer->gx_layout));
    benchmark::DoNotOptimize(pipeline);
  }
}
BENCHMARK(BM_UbershaderPipeline)->Unit(benchmark::kMillisecond)->Iterations(5);

// A quad over the 640 x 528 EFB through `stages` TEV stages, each blending
// the rasterised colour with a konstant.
void BM_FullScreenDraw(benchmark::State& state) {
  auto renderer = make_renderer(state);
  if (!renderer) return;
  gx::GxState s = gx::new_gx_state();
  const f32 vp[6] = {320.0f, -264.0f, 16777215.0f, 320.0f, 264.0f, 16777215.0f};
  for (u32 i = 0; i < 6; ++i) s.xf[0x101A + i] = std::bit_cast<u32>(vp[i]);
  s.bp[0x21] = 639u << 12 | 527u;
  s.bp[0x41] = 0x18;
  s.bp[0xF3] = 7u << 16 | 7u << 19;
  const u32 stages = u32(state.range(0));
  s.bp[0x00] = (stages - 1) << 10;
  for (u32 n = 0; n < stages; ++n) s.bp[0xC0 + 2 * n] = 0 | 14u << 4 | 10u << 8 | 1u << 19;  // lerp(ras, prev, k)
  std::vector<gx::TransformedVertex> quad(4);
  const f32 xy[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (u32 i = 0; i < 4; ++i) {
    quad[i].clip = {xy[i][0], xy[i][1], -0.5f, 1.0f};
    quad[i].color = {0xFF804020u + i, 0xFFFFFFFFu};
  }
  gx::GxDraw draw;
  draw.primitive = 0x80;
  draw.count = 4;
  NoMemory memory;
  for (auto _ : state) {
    emit_draw(renderer->batch, renderer->scratch, *renderer, s, draw, quad, memory);
    flush(*renderer);
    renderer->device.poll_wait();
  }
}
BENCHMARK(BM_FullScreenDraw)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace korv::render
