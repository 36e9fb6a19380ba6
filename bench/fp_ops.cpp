// The common path of the guest floating-point operations: ordinary single
// operands (no NaN, no subnormal, no halfway case), console semantics. The
// operands are opaque to the compiler, as in translated code.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <random>

#include "fixed_iterations.h"
#include "ppc/fp.h"

namespace {

namespace fp = korv::ppc;
using korv::f64;
using korv::u32;

// An unsigned `i % kRing` with a power of two is a mask, not a division, so picking operands adds
// little to the timed loops. The three arrays take 3 * 256 * 8 = 6144 bytes.
constexpr std::size_t kRing = 256;

struct Operands {
  std::array<f64, kRing> a, b, c;
};

const Operands& operands() {
  // Filled once, on the first call, which each benchmark makes before its timed loop. The fixed
  // seed gives them all the same operands.
  static const Operands ops = [] {
    Operands o;
    std::mt19937 rng(7);
    // Drawing floats and widening them to f64 makes every operand exactly representable as a
    // single; an f64 distribution would not.
    std::uniform_real_distribution<float> dist(-1000.0f, 1000.0f);
    for (std::size_t i = 0; i < kRing; ++i) {
      o.a[i] = dist(rng);
      o.b[i] = dist(rng);
      o.c[i] = dist(rng);
    }
    return o;
  }();
  return ops;
}

template <f64 (*Op)(f64, f64)>
void BM_two(benchmark::State& state) {
  const Operands& o = operands();
  std::size_t i = 0;
  for (auto _ : state) {
    f64 a = o.a[i % kRing], b = o.b[i % kRing];
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    f64 r = Op(a, b);
    // Without a use of the result, an inlined Op could be removed as dead code.
    benchmark::DoNotOptimize(r);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

template <f64 (*Op)(f64, f64, f64)>
void BM_three(benchmark::State& state) {
  const Operands& o = operands();
  std::size_t i = 0;
  for (auto _ : state) {
    f64 a = o.a[i % kRing], b = o.b[i % kRing], c = o.c[i % kRing];
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
    // The PowerPC multiply-adds take their operands in the order A, C, B and compute A * C + B, so
    // the addend goes last.
    f64 r = Op(a, c, b);
    benchmark::DoNotOptimize(r);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

template <fp::Fpr (*Op)(fp::Fpr, fp::Fpr, fp::Fpr)>
void BM_paired(benchmark::State& state) {
  const Operands& o = operands();
  std::size_t i = 0;
  for (auto _ : state) {
    // The second lanes come from other arrays or the next index, so the lanes hold separate draws.
    // The next index wraps too: at i = 255, c is {c[255], a[0]} and b is {b[0], c[0]}.
    fp::Fpr a{o.a[i % kRing], o.b[i % kRing]}, c{o.c[i % kRing], o.a[(i + 1) % kRing]};
    fp::Fpr b{o.b[(i + 1) % kRing], o.c[(i + 1) % kRing]};
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
    fp::Fpr r = Op(a, c, b);
    benchmark::DoNotOptimize(r);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

// R comes first because Op's type depends on it: stfs_bits returns a u32, frsp and fctiwz an f64.
template <class R, R (*Op)(f64)>
void BM_one(benchmark::State& state) {
  const Operands& o = operands();
  std::size_t i = 0;
  for (auto _ : state) {
    f64 a = o.a[i % kRing];
    benchmark::DoNotOptimize(a);
    R r = Op(a);
    benchmark::DoNotOptimize(r);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_lfs(benchmark::State& state) {
  const Operands& o = operands();
  std::size_t i = 0;
  for (auto _ : state) {
    // The narrowing loses nothing, as the operands began as floats, but it runs inside the timed
    // loop and counts towards fp/lfs.
    u32 w = std::bit_cast<u32>(float(o.a[i % kRing]));
    benchmark::DoNotOptimize(w);
    f64 r = fp::single_to_double(w);
    benchmark::DoNotOptimize(r);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

// The loop alone (operands fetched, nothing computed), to subtract.
f64 first_operand(f64 a, f64) { return a; }

// This loop fetches two operands, as the fadd and fmul loops do; BM_three fetches three and BM_one
// a single one.
BENCHMARK(BM_two<first_operand>)->Name("fp/loop_only")->Apply(fixed_iterations);
BENCHMARK(BM_two<fp::fadd>)->Name("fp/fadd")->Apply(fixed_iterations);
BENCHMARK(BM_two<fp::fmul>)->Name("fp/fmul")->Apply(fixed_iterations);
BENCHMARK(BM_two<fp::fadds>)->Name("fp/fadds")->Apply(fixed_iterations);
BENCHMARK(BM_two<fp::fmuls>)->Name("fp/fmuls")->Apply(fixed_iterations);
BENCHMARK(BM_two<fp::fdivs>)->Name("fp/fdivs")->Apply(fixed_iterations);
BENCHMARK(BM_three<fp::fmadd>)->Name("fp/fmadd")->Apply(fixed_iterations);
BENCHMARK(BM_three<fp::fmadds>)->Name("fp/fmadds")->Apply(fixed_iterations);
BENCHMARK(BM_three<fp::fnmadds>)->Name("fp/fnmadds")->Apply(fixed_iterations);
BENCHMARK(BM_paired<fp::ps_madd>)->Name("fp/ps_madd")->Apply(fixed_iterations);
BENCHMARK(BM_one<f64, fp::frsp>)->Name("fp/frsp")->Apply(fixed_iterations);
BENCHMARK(BM_one<f64, fp::fctiwz>)->Name("fp/fctiwz")->Apply(fixed_iterations);
BENCHMARK(BM_one<u32, fp::stfs_bits>)->Name("fp/stfs_bits")->Apply(fixed_iterations);
BENCHMARK(BM_lfs)->Name("fp/lfs")->Apply(fixed_iterations);

}  // namespace
