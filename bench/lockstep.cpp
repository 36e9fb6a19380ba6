// The cost of one lockstep check of a small function (interpreted run,
// rollback, port run, comparison, restore of the interpreted state) next to
// running its port alone.
#include <benchmark/benchmark.h>

#include "fixed_iterations.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_table.h"

namespace {

using namespace korv;
using namespace korv::rt;

constexpr u32 kFunction = 0x80003000;
constexpr u32 kReturn = 0x80004010;
constexpr u32 kResult = 0x80005000;

// r3 = 3 * r3 + 1, also stored at 0x80005000.
void small_port(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[3] = 3 * r[3] + 1;
  r[9] = 0x80000000;
  write32(cpu, kResult, r[3]);
}

std::unique_ptr<Cpu> machine(FnMode mode) {
  auto cpu = new_cpu();
  korv::ppc::install_interpreter(*cpu);
  cpu->regs.gpr[1] = 0x80400000;
  const u32 code[] = {
      0x1C630003,  // mulli r3, r3, 3
      0x38630001,  // addi r3, r3, 1
      0x3D208000,  // lis r9, -32768
      0x90695000,  // stw r3, 0x5000(r9)
      0x4E800020,  // blr
  };
  for (u32 i = 0; i < 5; ++i) write32(*cpu, kFunction + 4 * i, code[i]);
  register_fn(*cpu, kFunction, small_port, return_kind::r3);
  set_fn_mode(*cpu, kFunction, mode);
  return cpu;
}

void run(benchmark::State& state, FnMode mode) {
  auto cpu = machine(mode);
  u32 target = kFunction;
  for (auto _ : state) {
    benchmark::DoNotOptimize(target);
    cpu->regs.gpr[3] = 5;
    call_guest(*cpu, target, kReturn);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(cpu->regs.gpr[3]);
  state.SetItemsProcessed(state.iterations());
}

void BM_small_port_alone(benchmark::State& state) { run(state, fn_mode::port); }
void BM_small_port_lockstep(benchmark::State& state) { run(state, fn_mode::lockstep); }

BENCHMARK(BM_small_port_alone)->Name("small_port_alone")->Apply(fixed_iterations);
BENCHMARK(BM_small_port_lockstep)->Name("small_port_lockstep_check")->Apply(fixed_iterations);

}  // namespace
