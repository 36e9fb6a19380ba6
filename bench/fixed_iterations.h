#pragma once
// KORV_BENCH_ITERATIONS=N runs every benchmark that applies this exactly N
// times, so that `valgrind --tool=callgrind` totals divide into host
// instructions per operation.
#include <benchmark/benchmark.h>

#include <cstdlib>

inline void fixed_iterations(benchmark::internal::Benchmark* b) {
  if (const char* n = std::getenv("KORV_BENCH_ITERATIONS")) b->Iterations(std::atoll(n));
}
