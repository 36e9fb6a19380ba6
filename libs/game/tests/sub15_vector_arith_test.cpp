// The vector unit's component-wise functions, reflection, interpolation and
// square roots: results and stores on the port fixture, then every one in
// lockstep with the guest code over edge and random vectors.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// A vector takes 12 bytes, so slots 16 bytes apart leave a spare word between neighbours.
constexpr u32 kA = kScratch;
constexpr u32 kB = kScratch + 0x10;
constexpr u32 kOut = kScratch + 0x20;

using V = std::array<u32, 3>;

V vb(f32 x, f32 y, f32 z) { return {bits(x), bits(y), bits(z)}; }

// Vectors are held as bit patterns, not floats, so that the sign of a zero and the payload of a
// NaN are compared too; as floats, -0 would equal +0 and a NaN would not equal itself.
struct ComponentCase {
  const char* name;
  u32 fn;
  V a, b;
  u32 r3, r4, r5;  // the argument registers: kA, kB, kOut or an alias
  // The vector written differs by function: a itself for Add and Sub, the address in r5 for Diff.
  u32 result_at;   // where the result vector is read
  V expected;
  u32 r3_after;
};

std::vector<ComponentCase> component_cases() {
  const V a = vb(1.5f, -2.0f, 1.0e30f), b = vb(0.25f, 8.0f, 1.0e30f);
  // The less obvious bits: 3.0e38 twice exceeds the largest single and becomes infinity; 0 + -0 is
  // +0 but -0 + -0 stays -0. In Sub with a = b, infinity minus infinity gives the default NaN
  // 7FC00000, while the signalling NaN FF800001 comes back with its quiet bit set, as FFC00001.
  return {
      {"Add", at::lbVector_Add, a, b, kA, kB, 0, kA, vb(1.75f, 6.0f, 2.0e30f), kA},
      {"Add with a = b doubles", at::lbVector_Add, a, a, kA, kA, 0, kA, vb(3.0f, -4.0f, 2.0e30f), kA},
      {"Add overflows to infinity", at::lbVector_Add, vb(3.0e38f, 0.0f, -0.0f), vb(3.0e38f, -0.0f, -0.0f), kA, kB, 0,
       kA, V{0x7F800000, 0x00000000, 0x80000000}, kA},
      // z keeps its bits, a NaN included.
      {"Add_xy leaves z", at::lbVector_Add_xy, V{bits(1.0f), bits(2.0f), 0x7FA12345}, b, kA, kB, 0, kA,
       V{bits(1.25f), bits(10.0f), 0x7FA12345}, kA},
      {"Sub", at::lbVector_Sub, a, b, kA, kB, 0, kA, vb(1.25f, -10.0f, 0.0f), kA},
      {"Sub with a = b", at::lbVector_Sub, V{bits(5.0f), 0x7F800000, 0xFF800001}, V{}, kA, kA, 0, kA,
       V{0x00000000, 0x7FC00000, 0xFFC00001}, kA},
      {"Diff", at::lbVector_Diff, a, b, kA, kB, kOut, kOut, vb(1.25f, -10.0f, 0.0f), kOut},
      {"Diff into a", at::lbVector_Diff, a, b, kA, kB, kA, kA, vb(1.25f, -10.0f, 0.0f), kA},
      {"Diff into b", at::lbVector_Diff, a, b, kA, kB, kB, kB, vb(1.25f, -10.0f, 0.0f), kB},
  };
}

TEST(Sub15VectorArith, ComponentWiseFunctionsWriteTheirResultAndReturnTheVector) {
  for (const ComponentCase& c : component_cases()) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec_bits(cpu, kA, c.a);
    // The alias cases pass kA as the second operand, so b is written only where the function is
    // really given it.
    if (c.r4 == kB) put_vec_bits(cpu, kB, c.b);
    cpu.regs.gpr[3] = c.r3;
    cpu.regs.gpr[4] = c.r4;
    cpu.regs.gpr[5] = c.r5;
    f->call(c.fn);
    EXPECT_EQ(vec_bits(cpu, c.result_at), c.expected);
    EXPECT_EQ(cpu.regs.gpr[3], c.r3_after);
    // The stack pointer must be back where it was before the call.
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

// Pins down the order of loads and stores, which only shows when the operands overlap.
TEST(Sub15VectorArith, ComponentWiseFunctionsStoreEachComponentBeforeReadingTheNext) {
  // b overlaps a one word lower: b.y is a.x and b.z is a.y as just stored.
  auto f = fixture({kVectorUnit});
  rt::Cpu& cpu = f->cpu();
  // Memory from kA - 4 is 10, 1, 2, 3. x becomes 1 + 10 = 11, y then adds that 11 to get 13, and z
  // adds the 13 to get 16. Loading both vectors first would give 11, 3, 5 instead.
  put_vec(cpu, kA, {1.0f, 2.0f, 3.0f});
  rt::write32(cpu, kA - 4, bits(10.0f));
  cpu.regs.gpr[3] = kA;
  cpu.regs.gpr[4] = kA - 4;
  const auto log = f->call(at::lbVector_Add);
  EXPECT_EQ(vec(cpu, kA), (std::array<f32, 3>{11.0f, 13.0f, 16.0f}));
  // The same values as stored bits, 11, 13 and 16, in the order x, y, z and with no other store.
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{fmt::format("{:08X}: 41300000", kA), fmt::format("{:08X}: 41500000", kA + 4),
                                      fmt::format("{:08X}: 41800000", kA + 8)}));
}

TEST(Sub15VectorArith, MirrorReflectsTheXyPartAndTouchesNothingElse) {
  struct Case {
    const char* name;
    std::array<f32, 3> v, n, expected;
  };
  // The expected values follow v - 2(v.n)n over x and y. The z values 99 and -7 in n would show if
  // they entered the dot product. The diagonal n is not of unit length and is used as given: (2,
  // 0) goes to (2 - 1, 0 - 1).
  const Case cases[] = {
      {"n along x", {3, 4, 5}, {1, 0, 99}, {-3, 4, 5}},
      {"n along y", {3, 4, 5}, {0, 1, -7}, {3, -4, 5}},
      {"n diagonal", {2, 0, 1}, {0.5f, 0.5f, 0}, {1, -1, 1}},  // d = 1, s = -2
      {"v along the line", {0, 0, 8}, {1, 0, 0}, {0, 0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kA, c.v);
    put_vec(cpu, kB, c.n);
    cpu.regs.gpr[3] = kA;
    cpu.regs.gpr[4] = kB;
    const auto log = f->call(at::lbVector_Mirror);
    EXPECT_EQ(vec(cpu, kA), c.expected);
    EXPECT_EQ(vec(cpu, kB), c.n);
    // Two stores in all, so v.z is not even rewritten with its own value.
    ASSERT_EQ(log.size(), 2u);  // v.x, then v.y
    EXPECT_EQ(log[0].addr, kA);
    EXPECT_EQ(log[1].addr, kA + 4);
  }
}

TEST(Sub15VectorArith, LerpMakesThreePassesOverItsOutput) {
  struct Case {
    const char* name;
    std::array<f32, 3> a, b;
    f32 t;
    u32 out;
    std::array<f32, 3> expected;
  };
  // The passes store b - a, then scale it by t, then add a. In the first case that is (4, 8, -4),
  // (1, 2, -1), (2, 4, 2). With out = a the last pass doubles (1, 2, -1) instead. In the last case
  // 1 - 1.0e8 rounds to -1.0e8 as a single, so adding a gives 0 and b is lost.
  const Case cases[] = {
      {"into its own vector", {1, 2, 3}, {5, 10, -1}, 0.25f, kOut, {2, 4, 2}},
      {"into b", {1, 2, 3}, {5, 10, -1}, 0.25f, kB, {2, 4, 2}},
      // The third pass adds the a the first two passes overwrote: 2t(b - a).
      {"into a", {1, 2, 3}, {5, 10, -1}, 0.25f, kA, {2, 4, -2}},
      // t = 1 need not give b.
      {"large a", {1.0e8f, 0, 0}, {1, 0, 0}, 1.0f, kOut, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kVectorUnit});
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kA, c.a);
    put_vec(cpu, kB, c.b);
    cpu.regs.gpr[3] = kA;
    cpu.regs.gpr[4] = kB;
    cpu.regs.gpr[5] = c.out;
    set_single_arg(cpu, 1, bits(c.t));
    const auto log = f->call(at::lbVector_Lerp);
    EXPECT_EQ(vec(cpu, c.out), c.expected);
    EXPECT_EQ(cpu.regs.gpr[3], c.out);
    // Three passes of three components; a single pass would give the same values in the plain
    // cases but only three stores.
    EXPECT_EQ(log.size(), 9u);
  }
}

// Argument and result as single bits, so that the zeros and the NaNs can be told apart by sign and
// payload.
struct RootCase {
  const char* name;
  u32 x;
  u32 expected;
};

std::vector<RootCase> root_cases() {
  // FF812345 is a signalling NaN: arithmetic on it would set the quiet bit, so getting it back
  // intact shows that the argument was passed through. For 2 the expected bits are the single
  // nearest to the root, about 1.4142135.
  return {{"-4", 0xC0800000, 0xC0800000},  {"-0", 0x80000000, 0x80000000},       {"+0", 0x00000000, 0x00000000},
          {"NaN", 0x7FC12345, 0x7FC12345}, {"-NaN", 0xFF812345, 0xFF812345},     {"4", 0x40800000, 0x40000000},
          {"2", 0x40000000, 0x3FB504F3},   {"-infinity", 0xFF800000, 0xFF800000}};
}

TEST(Sub15VectorArith, SqrtfReturnsNonPositiveAndNanArgumentsUnchanged) {
  for (const u32 fn : {at::sqrtf__Ff, at::lbVector_sqrtf_accurate}) {
    for (const RootCase& c : root_cases()) {
      SCOPED_TRACE(fmt::format("{:08X}({})", fn, c.name));
      auto f = fixture({kVectorUnit});
      rt::Cpu& cpu = f->cpu();
      set_single_arg(cpu, 1, c.x);
      f->call(fn);
      // The whole 64-bit register is compared with the widened expected single, so a result left
      // unrounded in double would fail.
      EXPECT_EQ(hex64(ppc::bits_of(f1(cpu))), hex64(ppc::bits_of(ppc::single_to_double(c.expected))));
      EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    }
  }
}

// Infinity is above zero and so is refined: its reciprocal root estimate is 0, and infinity times
// 0 is a NaN.
TEST(Sub15VectorArith, SqrtfOfInfinityIsANan) {
  for (const u32 fn : {at::sqrtf__Ff, at::lbVector_sqrtf_accurate}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    auto f = fixture({kVectorUnit});
    set_single_arg(f->cpu(), 1, 0x7F800000);
    f->call(fn);
    EXPECT_TRUE(ppc::is_nan(f1(f->cpu())));
  }
}

// sqrtf__Ff's frame: the back chain always, the root at r1 + 12 only when
// it refines; the accurate root writes only the back chain.
TEST(Sub15VectorArith, SqrtfWritesItsFrameOnlyWhereItRefines) {
  // Both functions open a frame of 16 bytes, whose first word holds the caller's stack pointer.
  const u32 back_chain = testing::kStackTop - 16;
  struct Case {
    u32 fn, x;
    std::vector<std::string> stores;
  };
  // The negative and zero arguments return before a root exists, leaving one store. For 4 the
  // second store is 40000000, the single 2.0.
  const Case cases[] = {
      {at::sqrtf__Ff, 0xC0800000, {fmt::format("{:08X}: {:08X}", back_chain, testing::kStackTop)}},
      {at::sqrtf__Ff, 0x00000000, {fmt::format("{:08X}: {:08X}", back_chain, testing::kStackTop)}},
      {at::sqrtf__Ff,
       0x40800000,
       {fmt::format("{:08X}: {:08X}", back_chain, testing::kStackTop),
        fmt::format("{:08X}: 40000000", back_chain + 12)}},
      {at::lbVector_sqrtf_accurate, 0x40800000, {fmt::format("{:08X}: {:08X}", back_chain, testing::kStackTop)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X}({:08X})", c.fn, c.x));
    auto f = fixture({kVectorUnit});
    set_single_arg(f->cpu(), 1, c.x);
    EXPECT_EQ(testing::store_texts(f->call(c.fn)), c.stores);
  }
}

// sqrtf__Ff compares with the constant area's zero: with 1/128 there, 1/256
// is not above it and comes back unchanged; the accurate root compares with
// a zero of its own.
TEST(Sub15VectorArith, SqrtfTestsItsArgumentAgainstTheConstantArea) {
  auto f = fixture({kVectorUnit}, Pool::unusual);
  set_single_arg(f->cpu(), 1, bits(1.0f / 256));
  f->call(at::sqrtf__Ff);
  EXPECT_EQ(f1_single(f->cpu()), bits(1.0f / 256));
  // f1 carries both argument and result, so the argument is set again before the second call.
  set_single_arg(f->cpu(), 1, bits(1.0f / 256));
  f->call(at::lbVector_sqrtf_accurate);
  // The root of 1/256 is 1/16, so this function did refine where the other returned early.
  EXPECT_NEAR(f1(f->cpu()), 1.0 / 16, 1.0e-6);
}

// Vectors for lockstep: components from the special singles and random
// bits, and ordinary values.
std::vector<std::array<V, 2>> vector_pairs() {
  std::vector<std::array<V, 2>> rows;
  // The offsets 3, 7, 13 and 21, taken modulo the list's length, bring different special values
  // together, so that an operation meets mixed operands such as a zero with a NaN. special[i]
  // itself appears once in each vector, as a's x and b's y.
  const std::vector<u32> special = special_bits();
  for (std::size_t i = 0; i < special.size(); ++i)
    rows.push_back({V{special[i], special[(i + 7) % special.size()], special[(i + 13) % special.size()]},
                    V{special[(i + 3) % special.size()], special[i], special[(i + 21) % special.size()]}});
  for (const auto& pair : random_vector_pairs(0x0A11, 100, 100.0)) rows.push_back(pair);
  return rows;
}

TEST(Sub15VectorArith, EveryFunctionMatchesItsGuestCode) {
  const auto rows = vector_pairs();
  // The interpolation factors: one inside the range, one at its end, a NaN, one that extrapolates
  // backwards and one large enough to overflow products. Rows take them in turn.
  const std::vector<u32> t_values = {bits(0.25f), bits(1.0f), 0x7FC00001, bits(-3.5f), bits(1.0e30f)};
  struct Function {
    const char* name;
    u32 addr;
    u32 r4, r5;  // b and out; r3 is a
  };
  // The rows with a repeated address cover the aliases: a second operand equal to the first, and
  // an output that overwrites a or b while it may still be needed.
  const Function functions[] = {
      {"Add", at::lbVector_Add, kB, 0},           {"Add a = b", at::lbVector_Add, kA, 0},
      {"Add_xy", at::lbVector_Add_xy, kB, 0},     {"Sub", at::lbVector_Sub, kB, 0},
      {"Sub a = b", at::lbVector_Sub, kA, 0},     {"Diff", at::lbVector_Diff, kB, kOut},
      {"Diff into a", at::lbVector_Diff, kB, kA}, {"Mirror", at::lbVector_Mirror, kB, 0},
      {"Lerp", at::lbVector_Lerp, kB, kOut},      {"Lerp into a", at::lbVector_Lerp, kB, kA},
      {"Lerp into b", at::lbVector_Lerp, kB, kB},
  };
  auto b = bench({kVectorUnit});
  for (const Function& fn : functions) {
    SCOPED_TRACE(fn.name);
    expect_rows(
        *b, fn.addr, rows.size(),
        [&](rt::Cpu& cpu, std::size_t i) {
          // Inputs are written anew for each row, because the functions that work in place, and
          // the aliased ones, overwrite them.
          put_vec_bits(cpu, kA, rows[i][0]);
          put_vec_bits(cpu, kB, rows[i][1]);
          // Gives the output slot known contents, different in each word, before the call.
          put_vec_bits(cpu, kOut, {0x11111111, 0x22222222, 0x33333333});
          cpu.regs.gpr[3] = kA;
          cpu.regs.gpr[4] = fn.r4;
          cpu.regs.gpr[5] = fn.r5;
          set_single_arg(cpu, 1, t_values[i % t_values.size()]);
          // A t that is no single: Lerp's products round it as their frC.
          if (i % 7 == 3) set_double_arg(cpu, 1, 0.1);
        },
        "vectors");
  }
}

TEST(Sub15VectorArith, SquareRootsMatchTheirGuestCode) {
  // Arguments are kept as the 64 bits of a double, since a register can hold values that no single
  // can.
  std::vector<u64> args;
  for (const u32 x : special_bits()) args.push_back(widened(x));
  for (const u32 x : random_bits(0x50F7, 3000)) args.push_back(widened(x));
  // Ordinary positive arguments, which random bit patterns seldom yield: half of those are
  // negative and are returned without a root.
  for (const u32 x : random_in(0x50F8, 2000, 0.0, 1000.0)) args.push_back(widened(x));
  // Doubles that are no singles reach the estimate and the product unrounded.
  for (const f64 x : {0.1, 2.0000000001, 1.0e-300, 1.0e300, 3.0e-45}) args.push_back(ppc::bits_of(x));
  // sqrtf__Ff takes its zero, half and three from the constant area, so it is compared under each
  // set of constants; a root that ignored the area would agree only under some of them.
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kVectorUnit}, pool);
    for (const u32 fn : {at::sqrtf__Ff, at::lbVector_sqrtf_accurate}) {
      SCOPED_TRACE(fmt::format("{:08X}", fn));
      expect_lockstep(*b, fn, {ArgGroup{"arguments", args}});
    }
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests
