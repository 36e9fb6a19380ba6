// The interpreter running guest programs compiled from C: an integer workload
// (a checksum, a heap sort, a small state machine) and a floating-point
// kernel, with coverage and hooks off. Prints guest instructions per second;
// bench/interp_cost.sh runs it under callgrind for host instructions per
// guest instruction.
#include <benchmark/benchmark.h>

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_bench_integer();
const korv::testing::GuestCode& guest_code_bench_float();

namespace {

using korv::u32;
using korv::u64;

constexpr u32 kStackTop = 0x80F00000;

void run_guest(benchmark::State& state, const korv::testing::GuestCode& code, const char* entry, u32 rounds) {
  auto cpu = korv::rt::new_cpu();
  auto interp = korv::ppc::install_interpreter(*cpu);
  if (korv::rt::try_write_bytes(*cpu, code.base, code.bytes)) {
    state.SkipWithError("guest code does not fit in guest memory");
    return;
  }
  const u32 target = code.symbol(entry);
  u64 result = 0;
  const u64 before = interp->instruction_count();
  for (auto _ : state) {
    cpu->regs.gpr[1] = kStackTop;
    cpu->regs.gpr[3] = rounds;
    interp->call(*cpu, target);
    result += cpu->regs.gpr[3];
  }
  benchmark::DoNotOptimize(result);
  const u64 executed = interp->instruction_count() - before;
  state.counters["guest_insns"] = benchmark::Counter(double(executed) / double(state.iterations()));
  state.counters["guest_ips"] = benchmark::Counter(double(executed), benchmark::Counter::kIsRate);
}

void BM_interp_integer(benchmark::State& state) { run_guest(state, guest_code_bench_integer(), "bench_integer", 4); }
void BM_interp_float(benchmark::State& state) { run_guest(state, guest_code_bench_float(), "bench_float", 4); }

BENCHMARK(BM_interp_integer)->Name("interp_integer")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_interp_float)->Name("interp_float")->Unit(benchmark::kMillisecond);

}  // namespace
