// The accessors' common path: loads and stores of each width in main RAM with
// every journal, log and watch off. The address is opaque to the compiler and
// memory is clobbered each round, as in translated code, so nothing is hoisted.
#include <benchmark/benchmark.h>

#include "fixed_iterations.h"
#include "rt/access.h"
#include "rt/cpu_host.h"

namespace {

using korv::u32;

template <class T, T (*Read)(korv::rt::Cpu&, u32)>
void BM_load(benchmark::State& state) {
  auto cpu = korv::rt::new_cpu();
  u32 addr = 0x80001000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(addr);
    T value = Read(*cpu, addr);
    benchmark::DoNotOptimize(value);
    benchmark::ClobberMemory();
    addr = 0x80001000 + ((addr + 64) & 0xFFFF);
  }
  state.SetItemsProcessed(state.iterations());
}

template <class T, void (*Write)(korv::rt::Cpu&, u32, T)>
void BM_store(benchmark::State& state) {
  auto cpu = korv::rt::new_cpu();
  u32 addr = 0x80001000;
  T value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(addr);
    Write(*cpu, addr, value++);
    benchmark::ClobberMemory();
    addr = 0x80001000 + ((addr + 64) & 0xFFFF);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_load<korv::u8, korv::rt::read8>)->Name("read8")->Apply(fixed_iterations);
BENCHMARK(BM_load<korv::u16, korv::rt::read16>)->Name("read16")->Apply(fixed_iterations);
BENCHMARK(BM_load<korv::u32, korv::rt::read32>)->Name("read32")->Apply(fixed_iterations);
BENCHMARK(BM_load<korv::u64, korv::rt::read64>)->Name("read64")->Apply(fixed_iterations);
BENCHMARK(BM_store<korv::u8, korv::rt::write8>)->Name("write8")->Apply(fixed_iterations);
BENCHMARK(BM_store<korv::u16, korv::rt::write16>)->Name("write16")->Apply(fixed_iterations);
BENCHMARK(BM_store<korv::u32, korv::rt::write32>)->Name("write32")->Apply(fixed_iterations);
BENCHMARK(BM_store<korv::u64, korv::rt::write64>)->Name("write64")->Apply(fixed_iterations);

}  // namespace
