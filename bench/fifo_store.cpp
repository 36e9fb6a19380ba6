// Word stores to the graphics FIFO's write-gather address, the hottest
// hardware path of a frame: from translated code (write32) and from the
// interpreter (stw), with the console services installed. The FIFO is not
// linked to the command processor, so each 32-byte burst lands in guest
// memory at the processor interface's write pointer and goes no further:
// the figure is the store's path and the burst's landing, not GX decoding.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fixed_iterations.h"
#include "mem/memory.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "sdk/hw.h"
#include "sdk/sdk.h"

namespace {

using namespace korv;

constexpr u32 kGather = 0xCC008000;
constexpr u32 kStores = 64;  // stw per interpreted call
constexpr u32 kFunction = 0x80003000;
constexpr u32 kReturn = 0x80004010;

// The console services need a disc; a small image of zeros with the disc
// magic is enough, as nothing reads it.
disc::DiscImage small_disc() {
  const auto path =
      std::filesystem::temp_directory_path() /
      ("korv_bench_fifo_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".iso");
  std::vector<u8> image(0x10000);
  mem::store_be32(&image[0x1C], 0xC2339F3D);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  }
  auto opened = disc::open_disc_image(path);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (!opened) {
    std::fprintf(stderr, "%s\n", opened.error().text().c_str());
    std::abort();
  }
  return std::move(opened).value();
}

struct Console {
  std::unique_ptr<rt::Cpu> cpu = rt::new_cpu();
  std::shared_ptr<sdk::Sdk> sdk;

  Console() {
    sdk = sdk::sdk_install(*cpu, small_disc(), nullptr, nullptr);
    cpu->regs.gpr[1] = 0x80400000;
    // A 64 KiB ring for the processor interface's FIFO.
    sdk::write_reg32(sdk->hw, 0x300C, 0x00100000);
    sdk::write_reg32(sdk->hw, 0x3010, 0x0010FFE0);
    sdk::write_reg32(sdk->hw, 0x3014, 0x00100000);
  }
};

void BM_fifo_store_port(benchmark::State& state) {
  Console console;
  rt::Cpu& cpu = *console.cpu;
  u32 addr = kGather;
  u32 value = 0x61000000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(addr);
    rt::write32(cpu, addr, value++);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// 64 stw in a row to the address in r3: the write-gather address, or a word
// of RAM for the interpreter's own cost of an stw.
void interpreted_stores(benchmark::State& state, u32 to) {
  Console console;
  rt::Cpu& cpu = *console.cpu;
  ppc::install_interpreter(cpu);
  for (u32 i = 0; i < kStores; ++i) rt::write32(cpu, kFunction + 4 * i, 0x90830000);  // stw r4, 0(r3)
  rt::write32(cpu, kFunction + 4 * kStores, 0x4E800020);                              // blr
  auto& r = cpu.regs.gpr;
  while (state.KeepRunningBatch(kStores)) {
    r[3] = to;
    r[4] = 0x61000000;
    rt::call_guest(cpu, kFunction, kReturn);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_fifo_store_interpreter(benchmark::State& state) { interpreted_stores(state, kGather); }
void BM_ram_store_interpreter(benchmark::State& state) { interpreted_stores(state, 0x80100000); }

BENCHMARK(BM_fifo_store_port)->Name("fifo_store_port")->Apply(fixed_iterations);
// Iterations are stores; N should be a multiple of 64.
BENCHMARK(BM_fifo_store_interpreter)->Name("fifo_store_interpreter")->Apply(fixed_iterations);
BENCHMARK(BM_ram_store_interpreter)->Name("ram_store_interpreter")->Apply(fixed_iterations);

}  // namespace
