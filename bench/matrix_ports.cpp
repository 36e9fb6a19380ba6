// The ported paired-single matrix library against the same math written
// plainly for the host: per iteration one product of two 3x4 matrices, one
// matrix-vector product, one normalisation and one inverse. The ports are
// called through call_guest as the game's own code calls them.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "fixed_iterations.h"
#include "game/guest_data.h"
#include "game/unit_table.h"
#include "rt/access.h"
#include "rt/call.h"
#include "rt/cpu_host.h"

namespace {

using namespace korv;

namespace at {
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXInverse = 0x80342320;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECNormalize = 0x80342DB8;
}  // namespace at

constexpr u32 kReturn = 0x80004010;
// A matrix takes 12 * 4 = 0x30 bytes and a vector 0x0C, so the 0x40 and 0x10 spacing keeps the
// operands from overlapping.
constexpr u32 kA = 0x80700000, kB = 0x80700040, kProduct = 0x80700080, kInverse = 0x807000C0;
constexpr u32 kVector = 0x80700100, kTransformed = 0x80700110, kNormal = 0x80700120;

// Row-major 3x4, with the translation in the fourth column. The left 3x3 part is a rotation with
// determinant 0.64 + 0.36 = 1, so the inverse exists.
constexpr f32 kMatrixA[12] = {0.8f, -0.6f, 0.0f, 1.5f, 0.6f, 0.8f, 0.0f, -2.0f, 0.0f, 0.0f, 1.0f, 0.25f};
constexpr f32 kMatrixB[12] = {2.0f, 0.0f, 0.5f, 3.0f, 0.0f, 1.5f, 0.0f, 1.0f, -0.5f, 0.0f, 2.0f, -4.0f};
constexpr f32 kVec[3] = {1.0f, 2.0f, 3.0f};

// Registers the ports of the unit with exactly this name; a name that matches no unit registers
// nothing and reports nothing.
void register_unit(rt::Cpu& cpu, std::string_view name) {
  for (const game::Unit& unit : game::unit_table())
    if (unit.name == name) unit.register_tu(cpu);
}

// Stores each float's bit pattern through the integer accessor, so no value is converted on the
// way into guest memory.
void write_floats(rt::Cpu& cpu, u32 at, const f32* v, u32 n) {
  for (u32 i = 0; i < n; ++i) rt::write32(cpu, at + 4 * i, std::bit_cast<u32>(v[i]));
}

void BM_matrix_ports(benchmark::State& state) {
  auto cpu_owner = rt::new_cpu();
  rt::Cpu& cpu = *cpu_owner;
  auto& r = cpu.regs.gpr;
  // By the PowerPC calling convention r1 is the stack pointer and r2 the base of the small
  // constant area; both must be set before a port runs.
  r[1] = 0x80400000;
  r[2] = game::kSda2Base;
  register_unit(cpu, "vessark/mtx/mtx");
  register_unit(cpu, "vessark/mtx/mtxvec");
  register_unit(cpu, "vessark/mtx/vec");
  // The constants the routines load: PSMTXConcat's (0, 1) pair and the
  // vector library's 0.5 and 3.0.
  const f32 constants[] = {0.0f, 1.0f, 0.5f, 3.0f};
  write_floats(cpu, 0x804D5C00, constants, 2);
  write_floats(cpu, 0x804DE340, constants + 2, 2);
  write_floats(cpu, kA, kMatrixA, 12);
  write_floats(cpu, kB, kMatrixB, 12);
  write_floats(cpu, kVector, kVec, 3);
  u32 concat = at::PSMTXConcat;
  for (auto _ : state) {
    // Hides the call target from the compiler, so the first call can't be specialised for a known
    // address.
    benchmark::DoNotOptimize(concat);
    // Arguments go in r3 upwards, and a callee may overwrite those registers, so they are loaded
    // afresh before each call.
    r[3] = kA, r[4] = kB, r[5] = kProduct;
    rt::call_guest(cpu, concat, kReturn);
    r[3] = kA, r[4] = kVector, r[5] = kTransformed;
    rt::call_guest(cpu, at::PSMTXMultVec, kReturn);
    // Takes the vector the previous call wrote, so the product with kVector has to come first.
    r[3] = kTransformed, r[4] = kNormal;
    rt::call_guest(cpu, at::PSVECNormalize, kReturn);
    r[3] = kA, r[4] = kInverse;
    rt::call_guest(cpu, at::PSMTXInverse, kReturn);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(r[3]);
  state.SetItemsProcessed(state.iterations());
}

// The reference: the same four operations in plain single precision.
using Mtx = f32[3][4];

// The result is built in t, so d may be the same matrix as a or b. The unstored fourth row of b
// counts as (0, 0, 0, 1), which adds a[i][3] to the last column only: with the constants above,
// element [0][3] is 0.8 * 3 - 0.6 * 1 + 0 + 1.5 = 3.3.
[[gnu::noinline]] void concat(const Mtx& a, const Mtx& b, Mtx& d) {
  Mtx t;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) {
      f32 s = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
      t[i][j] = j == 3 ? s + a[i][3] : s;
    }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) d[i][j] = t[i][j];
}

// d must not overlap v, because d[0] is written before the later rows read v[0]. With kMatrixA and
// kVec the result is about (1.1, 0.2, 3.25).
[[gnu::noinline]] void mult_vec(const Mtx& m, const f32* v, f32* d) {
  for (int i = 0; i < 3; ++i) d[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] + m[i][3];
}

// The vector must not be zero, as its length is the divisor. d may be v, since the scale is worked
// out before the first write.
[[gnu::noinline]] void normalize(const f32* v, f32* d) {
  const f32 k = 1.0f / std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int i = 0; i < 3; ++i) d[i] = v[i] * k;
}

// Inverts the 3x3 part as adjugate over determinant, then derives the translation. On a zero
// determinant it returns false and leaves d untouched. d must not be m: the last loop writes d row
// by row while later rows still read the fourth column of m.
[[gnu::noinline]] bool inverse(const Mtx& m, Mtx& d) {
  const f32 c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const f32 c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const f32 c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  // The first row's cofactors serve twice: here for the determinant, and below as the first column
  // of the inverse.
  const f32 det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (det == 0.0f) return false;
  const f32 k = 1.0f / det;
  Mtx t;
  t[0][0] = c00 * k;
  t[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
  t[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
  t[1][0] = c01 * k;
  t[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
  t[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
  t[2][0] = c02 * k;
  t[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
  t[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  for (int i = 0; i < 3; ++i) {
    // The inverse's translation is minus the inverted 3x3 part times the old translation. For
    // kMatrixA row 1 gives -(-0.6 * 1.5 + 0.8 * -2) = 2.5.
    t[i][3] = -(t[i][0] * m[0][3] + t[i][1] * m[1][3] + t[i][2] * m[2][3]);
    for (int j = 0; j < 4; ++j) d[i][j] = t[i][j];
  }
  return true;
}

void BM_matrix_native(benchmark::State& state) {
  Mtx a, b, product, inv;
  f32 v[3], transformed[3], normal[3];
  std::memcpy(a, kMatrixA, sizeof a);
  std::memcpy(b, kMatrixB, sizeof b);
  std::memcpy(v, kVec, sizeof v);
  for (auto _ : state) {
    // Lets the address of a escape; with the clobber at the loop's end, its contents have to be
    // read again each round.
    benchmark::DoNotOptimize(&a);
    concat(a, b, product);
    mult_vec(a, v, transformed);
    normalize(transformed, normal);
    benchmark::DoNotOptimize(inverse(a, inv));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_matrix_ports)->Name("matrix_ports")->Apply(fixed_iterations);
BENCHMARK(BM_matrix_native)->Name("matrix_native")->Apply(fixed_iterations);

}  // namespace
