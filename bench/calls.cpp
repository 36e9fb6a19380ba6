// The call path of translated code: a port calling another port through
// call_guest (dispatch, the callee's prologue LR store, its fn_stack entry
// and its frame) and, in the body form, through call_indirect, interpreted
// code calling a port with bl, and frame_enter on its own, with every check
// off.
#include <benchmark/benchmark.h>

#include "fixed_iterations.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/call_indirect.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"
#include "rt/frame.h"

namespace {

using namespace korv;
using namespace korv::rt;

constexpr u32 kCallee = 0x80005000;
constexpr u32 kReturn = 0x80004010;

// The port whose guest prologue stores LR into its caller's frame, with a
// body as small as a port's can be, and one that opens its own frame.
void callee(Cpu& cpu) { cpu.regs.gpr[3] += 1; }

void callee_with_frame(Cpu& cpu) {
  Frame frame = frame_enter(cpu, 16);
  cpu.regs.gpr[3] += 1;
}

template <HostFn kCalleeFn>
void BM_call_guest_round_trip(benchmark::State& state) {
  auto cpu = new_cpu();
  cpu->regs.gpr[1] = 0x80400000;
  // The callee's guest prologue stores LR into the caller's frame.
  write32(*cpu, kCallee, 0x7C0802A6);      // mflr r0
  write32(*cpu, kCallee + 4, 0x90010004);  // stw r0, 4(r1)
  write32(*cpu, kCallee + 8, 0x9421FFF0);  // stwu r1, -16(r1)
  // A table the size of the game's, so the lookup is not into a tiny map.
  for (u32 i = 0; i < 20000; ++i) register_fn(*cpu, 0x80010000 + 16 * i, kCalleeFn, return_kind::r3);
  register_fn(*cpu, kCallee, kCalleeFn, return_kind::r3);
  u32 target = kCallee;
  for (auto _ : state) {
    benchmark::DoNotOptimize(target);
    call_guest(*cpu, target, kReturn);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(cpu->regs.gpr[3]);
  state.SetItemsProcessed(state.iterations());
}

// The call of a port in the body form, which calls through call_indirect:
// the return address found from the caller's guest code (one bl to the
// callee), then the same path as call_guest.
constexpr u32 kBodyCaller = 0x80006000;

void BM_call_indirect_round_trip(benchmark::State& state) {
  auto cpu = new_cpu();
  cpu->regs.gpr[1] = 0x80400000;
  write32(*cpu, kCallee, 0x7C0802A6);                                                         // mflr r0
  write32(*cpu, kCallee + 4, 0x90010004);                                                     // stw r0, 4(r1)
  write32(*cpu, kCallee + 8, 0x9421FFF0);                                                     // stwu r1, -16(r1)
  write32(*cpu, kBodyCaller + 8, 0x48000001 | ((kCallee - (kBodyCaller + 8)) & 0x03FFFFFC));  // bl callee
  set_return_resolver(*cpu, [](u32 caller) -> std::optional<std::pair<u32, u32>> {
    if (caller != kBodyCaller) return std::nullopt;
    return std::pair{kBodyCaller, kBodyCaller + 16};
  });
  for (u32 i = 0; i < 20000; ++i) register_fn(*cpu, 0x80010000 + 16 * i, callee, return_kind::r3);
  register_fn(*cpu, kCallee, callee, return_kind::r3);
  // The caller is the running port.
  cpu->fn_stack.push_back(kBodyCaller);
  u32 target = kCallee;
  for (auto _ : state) {
    benchmark::DoNotOptimize(target);
    call_indirect(*cpu, target, GuestArgs{});
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(cpu->regs.gpr[3]);
  state.SetItemsProcessed(state.iterations());
}

// An interpreted function that calls the port 64 times (bl, the port, the
// return to the interpreter), inside its own guest frame.
void BM_call_into_port_from_interpreter(benchmark::State& state) {
  constexpr u32 kCaller = 0x80003000;
  constexpr u32 kCalls = 64;
  auto cpu = new_cpu();
  korv::ppc::install_interpreter(*cpu);
  cpu->regs.gpr[1] = 0x80400000;
  write32(*cpu, kCallee, 0x7C0802A6);      // mflr r0
  write32(*cpu, kCallee + 4, 0x90010004);  // stw r0, 4(r1)
  write32(*cpu, kCallee + 8, 0x9421FFF0);  // stwu r1, -16(r1)
  for (u32 i = 0; i < 20000; ++i) register_fn(*cpu, 0x80010000 + 16 * i, callee, return_kind::r3);
  register_fn(*cpu, kCallee, callee, return_kind::r3);
  u32 pc = kCaller;
  const auto emit = [&](u32 word) {
    write32(*cpu, pc, word);
    pc += 4;
  };
  emit(0x7C0802A6);                                                                   // mflr r0
  emit(0x90010004);                                                                   // stw r0, 4(r1)
  emit(0x9421FFF0);                                                                   // stwu r1, -16(r1)
  for (u32 i = 0; i < kCalls; ++i) emit(0x48000001 | ((kCallee - pc) & 0x03FFFFFC));  // bl callee
  emit(0x80010014);                                                                   // lwz r0, 20(r1)
  emit(0x7C0803A6);                                                                   // mtlr r0
  emit(0x38210010);                                                                   // addi r1, r1, 16
  emit(0x4E800020);                                                                   // blr
  while (state.KeepRunningBatch(kCalls)) {
    call_guest(*cpu, kCaller, kReturn);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(cpu->regs.gpr[3]);
  state.SetItemsProcessed(state.iterations());
}

void BM_frame_enter(benchmark::State& state) {
  auto cpu = new_cpu();
  cpu->regs.gpr[1] = 0x80400000;
  u32 size = 32;
  for (auto _ : state) {
    benchmark::DoNotOptimize(size);
    Frame frame = frame_enter(*cpu, size);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_call_guest_round_trip<callee>)->Name("call_guest_round_trip")->Apply(fixed_iterations);
BENCHMARK(BM_call_guest_round_trip<callee_with_frame>)
    ->Name("call_guest_round_trip_with_frame")
    ->Apply(fixed_iterations);
BENCHMARK(BM_call_indirect_round_trip)->Name("call_indirect_round_trip")->Apply(fixed_iterations);
// Iterations are calls; N should be a multiple of 64.
BENCHMARK(BM_call_into_port_from_interpreter)->Name("call_into_port_from_interpreter")->Apply(fixed_iterations);
BENCHMARK(BM_frame_enter)->Name("frame_enter")->Apply(fixed_iterations);

}  // namespace
