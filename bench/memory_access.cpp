// The accessors' common path: loads and stores of each width in main RAM with
// every journal, log and watch off.
#include <benchmark/benchmark.h>

#include "rt/access.h"

namespace {

using korv::rt::u32;

template <class T, T (*Read)(korv::rt::Cpu&, u32)>
void BM_load(benchmark::State& state) {
  auto cpu = korv::rt::new_cpu();
  u32 addr = 0x80001000;
  T sum = 0;
  for (auto _ : state) {
    sum += Read(*cpu, addr);
    addr = 0x80001000 + ((addr + 64) & 0xFFFF);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}

template <class T, void (*Write)(korv::rt::Cpu&, u32, T)>
void BM_store(benchmark::State& state) {
  auto cpu = korv::rt::new_cpu();
  u32 addr = 0x80001000;
  T value = 0;
  for (auto _ : state) {
    Write(*cpu, addr, value++);
    addr = 0x80001000 + ((addr + 64) & 0xFFFF);
  }
  benchmark::ClobberMemory();
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_load<korv::rt::u8, korv::rt::read8>)->Name("read8");
BENCHMARK(BM_load<korv::rt::u16, korv::rt::read16>)->Name("read16");
BENCHMARK(BM_load<korv::rt::u32, korv::rt::read32>)->Name("read32");
BENCHMARK(BM_load<korv::rt::u64, korv::rt::read64>)->Name("read64");
BENCHMARK(BM_store<korv::rt::u8, korv::rt::write8>)->Name("write8");
BENCHMARK(BM_store<korv::rt::u16, korv::rt::write16>)->Name("write16");
BENCHMARK(BM_store<korv::rt::u32, korv::rt::write32>)->Name("write32");
BENCHMARK(BM_store<korv::rt::u64, korv::rt::write64>)->Name("write64");

}  // namespace
