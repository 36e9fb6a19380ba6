// The game's arctangents: atan2f's branches on the sign bits, its constants
// and its calls of atanf; atanf's paths, intervals and frame; then both in
// lockstep with the guest code over edge and random arguments and constants.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

constexpr u32 kFrame = testing::kStackTop - 16;
constexpr u32 kLrSave = testing::kStackTop + 4;

// The stores of a call other than the LR save word (the runtime and the
// guest prologue both store it).
std::vector<std::string> without_lr_save(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr != kLrSave) out.push_back(testing::store_texts({e})[0]);
  return out;
}

std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }

struct Atan2Case {
  const char* name;
  u32 y, x;
  bool calls;    // atanf is called
  u32 call_lr;   // its return address
  u32 argument;  // its argument, as single bits
  u32 expected;  // the result's single bits; atanf's stand-in returns 0.5
};

std::vector<Atan2Case> atan2_cases() {
  const u32 half = bits(0.5f), minus_half = bits(-0.5f);
  return {
      {"both clear, x zero", 0x00000000, 0x00000000, false, 0, 0, 0x3FC90FDB},
      {"both clear, x zero, y 5", bits(5.0f), 0x00000000, false, 0, 0, 0x3FC90FDB},
      {"both clear", bits(1.0f), bits(2.0f), true, 0x80022CB0, half, half},
      {"both set, x at the bound", 0x80000000, 0x80000000, false, 0, 0, 0xBFC90FDB},
      {"both set", bits(-1.0f), bits(-2.0f), true, 0x80022C88, half, bits(0.5f - 3.14159274f)},
      {"differ, x below the bound", bits(1.0f), bits(-2.0f), true, 0x80022CD8, minus_half, bits(3.14159274f + 0.5f)},
      {"differ, x above the bound", bits(-1.0f), bits(2.0f), true, 0x80022CF8, minus_half, half},
      {"differ, x zero, y negative", bits(-3.0f), 0x00000000, false, 0, 0, 0xBFC90FDB},
      {"differ, x -0, y positive", bits(3.0f), 0x80000000, false, 0, 0, 0x3FC90FDB},
      {"differ, y -0", 0x80000000, 0x00000000, false, 0, 0, 0xBFC90FDB},
      // A NaN's sign bit chooses the branch; unordered falls to the last call.
      {"differ, x a NaN", bits(-1.0f), 0x7FC00000, true, 0x80022CF8, 0x7FC00000, half},
      {"differ, x a negative NaN", bits(1.0f), 0xFFC00000, true, 0x80022CF8, 0xFFC00000, half},
      {"both clear, y a NaN", 0x7FC00001, bits(2.0f), true, 0x80022CB0, 0x7FC00001, half},
  };
}

TEST(Sub15Atan2, BranchesOnTheSignBitsAndTheBoundOfX) {
  for (const Atan2Case& c : atan2_cases()) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kTrigUnit});
    f->stub(at::atanf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.5, 0.5}; });
    rt::Cpu& cpu = f->cpu();
    set_single_arg(cpu, 1, c.y);
    set_single_arg(cpu, 2, c.x);
    f->call(at::atan2f);
    EXPECT_EQ(f1_single(cpu), c.expected);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    const auto calls = f->calls_to(at::atanf);
    ASSERT_EQ(calls.size(), c.calls ? 1u : 0u);
    if (c.calls) {
      EXPECT_EQ(calls[0].lr, c.call_lr);
      EXPECT_EQ(ppc::stfs_bits(calls[0].farg(1)), c.argument);
    }
  }
}

// The constants come from the unit's constant area: with unusual values
// there, each branch shows the one it reads; the quarter turn of differing
// signs is built from y's sign bit, not read.
TEST(Sub15Atan2, ReadsItsConstantsFromTheConstantArea) {
  const std::vector<Atan2Case> cases = {
      {"both clear at the bound", bits(1.0f), bits(0.25f), false, 0, 0, bits(1.25f)},
      {"both set at the bound", bits(-1.0f), bits(-2.0f), false, 0, 0, bits(7.0f)},
      {"both set", bits(-1.0f), bits(-4.0f), true, 0x80022C88, bits(0.25f), bits(0.5f - 3.0f)},
      {"differ, below the bound", bits(1.0f), bits(-1.0f), true, 0x80022CD8, bits(-1.0f), bits(3.5f)},
      {"differ, at the bound", bits(-1.0f), bits(0.25f), false, 0, 0, 0xBFC90FDB},
      {"differ, above the bound", bits(-1.0f), bits(0.5f), true, 0x80022CF8, bits(-2.0f), bits(0.5f)},
  };
  for (const Atan2Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kTrigUnit}, Pool::unusual);
    f->stub(at::atanf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.5, 0.5}; });
    set_single_arg(f->cpu(), 1, c.y);
    set_single_arg(f->cpu(), 2, c.x);
    f->call(at::atan2f);
    EXPECT_EQ(f1_single(f->cpu()), c.expected);
    const auto calls = f->calls_to(at::atanf);
    ASSERT_EQ(calls.size(), c.calls ? 1u : 0u);
    if (c.calls) {
      EXPECT_EQ(calls[0].lr, c.call_lr);
      EXPECT_EQ(ppc::stfs_bits(calls[0].farg(1)), c.argument);
    }
  }
}

// y and x go through the frame as singles: a double that is no single is cut
// to the bits stfs stores before the division.
TEST(Sub15Atan2, DividesTheArgumentsAsStoredInItsFrame) {
  auto f = fixture({kTrigUnit});
  f->stub(at::atanf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.5, 0.5}; });
  rt::Cpu& cpu = f->cpu();
  set_double_arg(cpu, 1, 0.1);
  set_single_arg(cpu, 2, bits(1.0f));
  const auto log = f->call(at::atan2f);
  ASSERT_EQ(f->calls().size(), 1u);
  EXPECT_EQ(ppc::stfs_bits(f->calls()[0].farg(1)), ppc::stfs_bits(0.1));
  EXPECT_EQ(without_lr_save(log),
            (std::vector<std::string>{store(kFrame, testing::kStackTop), store(kFrame + 8, ppc::stfs_bits(0.1)),
                                      store(kFrame + 12, bits(1.0f))}));
}

TEST(Sub15Atan2, SavesLrAndStoresTheQuarterTurnInItsFrame) {
  auto f = fixture({kTrigUnit});
  rt::Cpu& cpu = f->cpu();
  set_single_arg(cpu, 1, bits(-3.0f));
  set_single_arg(cpu, 2, 0x00000000);
  const auto log = f->call(at::atan2f);
  bool lr_saved = false;
  for (const mem::WriteLogEntry& e : log) lr_saved |= e.addr == kLrSave;
  EXPECT_TRUE(lr_saved);
  EXPECT_EQ(rt::read32(cpu, kLrSave), testing::kReturnAddress);
  EXPECT_EQ(without_lr_save(log),
            (std::vector<std::string>{store(kFrame, testing::kStackTop), store(kFrame + 8, bits(-3.0f)),
                                      store(kFrame + 12, 0), store(kFrame + 8, 0xBFC90FDB)}));
}

// The arctangent table with every coefficient and reduction term zero and
// u[i] = 1000·(i + 1): a reduced argument then comes out as its interval's u.
void write_interval_markers(testing::PortFixture& f) {
  for (u32 i = 0; i < 46; ++i) f.set_u32(at::atanf_lookup + 4 * i, 0);
  for (u32 i = 0; i < 5; ++i) f.set_f32(at::atanf_lookup + 108 + 4 * i, 1000.0f * f32(i + 1));
}

TEST(Sub15Atanf, ChoosesTheIntervalFromTheBitsOfAbsX) {
  struct Case {
    u32 x;
    Pool pool;
    f32 expected;
  };
  const Case cases[] = {
      {0x3E800000, Pool::realistic, 1000},  // 0.25: exponent below 0.5's
      {0x3F000000, Pool::realistic, 1000},  {0x3F08D5B8, Pool::realistic, 1000},
      {0x3F08D5B9, Pool::realistic, 2000},  {0x3F521800, Pool::realistic, 2000},
      {0x3F521801, Pool::realistic, 3000},  {0x3F7FFFFF, Pool::realistic, 3000},
      {0x3F800000, Pool::realistic, 3000},  {0x3F9BF7EB, Pool::realistic, 3000},
      {0x3F9BF7EC, Pool::realistic, 4000},  {0x3FEF789D, Pool::realistic, 4000},
      {0x3FEF789E, Pool::realistic, 5000},  {0x3FFFFFFF, Pool::realistic, 5000},
      {0x40000000, Pool::realistic, 5000},  {0x407FFFFF, Pool::realistic, 5000},
      {0xBF800000, Pool::realistic, -3000},  // the sign of x OR-ed in
      {0x40800000, Pool::unusual, 1000},     // 4 or more, below the reciprocal threshold 16
      {0x41700000, Pool::unusual, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("atanf({:08X})", c.x));
    auto f = fixture({kTrigUnit}, c.pool);
    write_interval_markers(*f);
    set_single_arg(f->cpu(), 1, c.x);
    f->call(at::atanf);
    EXPECT_EQ(single(f1_single(f->cpu())), c.expected);
  }
}

// |x| at the small threshold is not reduced (x itself comes out with every
// term zero); at the reciprocal threshold the reciprocal is taken.
TEST(Sub15Atanf, ThresholdsAreInclusiveTheRightWay) {
  struct Case {
    const char* name;
    u32 x;
    f32 expected;
  };
  const Case cases[] = {
      {"small threshold", bits(0.0625f), 0.0625f},
      {"above it", bits(0.0625f) + 1, 1000.0f},
      {"reciprocal threshold", bits(4.0f), -(0.25f - 1.57079637f)},
      {"negative, reciprocal threshold", bits(-4.0f), 0.25f - 1.57079637f},
      {"above it", bits(8.0f), -(0.125f - 1.57079637f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kTrigUnit});
    write_interval_markers(*f);
    set_single_arg(f->cpu(), 1, c.x);
    f->call(at::atanf);
    EXPECT_EQ(f1_single(f->cpu()), bits(c.expected));
  }
}

TEST(Sub15Atanf, OrsTheSignOfXIntoThePolynomialResult) {
  // -0: every partial sum is +0 and the sign comes from x.
  auto f = fixture({kTrigUnit});
  set_single_arg(f->cpu(), 1, 0x80000000);
  const auto log = f->call(at::atanf);
  EXPECT_EQ(hex64(ppc::bits_of(f1(f->cpu()))), hex64(0x8000000000000000));
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{store(kFrame, testing::kStackTop), store(kFrame + 8, 0x80000000),
                                      store(kFrame + 8, 0), store(kFrame + 12, 0), store(kFrame + 12, 0),
                                      store(kFrame + 12, 0), store(kFrame + 12, 0), store(kFrame + 12, 0x80000000)}));
  // A result that is already negative stays negative for a positive x.
  auto g = fixture({kTrigUnit});
  write_interval_markers(*g);
  g->set_f32(at::atanf_lookup + 104, -1.0f);  // u[-1]
  set_single_arg(g->cpu(), 1, bits(0.01f));
  g->call(at::atanf);
  EXPECT_EQ(single(f1_single(g->cpu())), 0.01f - 1.0f);
}

TEST(Sub15Atanf, ANanGoesThroughThePolynomialAndItsStores) {
  auto f = fixture({kTrigUnit});
  set_single_arg(f->cpu(), 1, 0xFFC01234);
  const auto log = f->call(at::atanf);
  EXPECT_TRUE(ppc::is_nan(f1(f->cpu())));
  std::size_t slot8 = 0, slot12 = 0;
  for (const mem::WriteLogEntry& e : log) {
    slot8 += e.addr == kFrame + 8;
    slot12 += e.addr == kFrame + 12;
  }
  EXPECT_EQ(slot8, 2u);
  EXPECT_EQ(slot12, 5u);
  EXPECT_EQ(f->cpu().regs.gpr[1], testing::kStackTop);
}

// Arguments near every threshold and interval boundary, both signs.
std::vector<u32> atanf_edges() {
  std::vector<u32> out;
  for (const u32 b : {0x3F08D5B9u, 0x3F521801u, 0x3F9BF7ECu, 0x3FEF789Eu, 0x3F000000u, 0x3F800000u, 0x40000000u,
                      0x40800000u, 0x3D800000u, 0x3E99999Au, 0x41800000u})
    for (const u32 d : {0u, 1u, 2u})
      for (const u32 sign : {0u, 0x80000000u}) {
        out.push_back((b + d) | sign);
        out.push_back((b - d) | sign);
      }
  return out;
}

std::vector<ArgGroup> atanf_args(u64 seed) {
  ArgGroup edges{"edges", {}};
  for (const u32 x : special_bits()) edges.args.push_back(widened(x));
  for (const u32 x : atanf_edges()) edges.args.push_back(widened(x));
  ArgGroup random{"random", {}};
  for (const u32 x : random_bits(seed, 3000)) random.args.push_back(widened(x));
  for (const u32 x : random_in(seed + 1, 3000, -20.0, 20.0)) random.args.push_back(widened(x));
  ArgGroup doubles{"doubles that are no singles", {}};
  for (const f64 x : {0.1, -0.7000000001, 1.0e-40, 3.0e39, -5.5555555555}) doubles.args.push_back(ppc::bits_of(x));
  return {edges, random, doubles};
}

TEST(Sub15Atanf, MatchesItsGuestCode) {
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kTrigUnit}, pool);
    expect_lockstep(*b, at::atanf, atanf_args(0xA7A4));
  }
}

TEST(Sub15Atan2, MatchesItsGuestCode) {
  std::vector<std::array<u64, 2>> pairs;
  const std::vector<u32> special = special_bits();
  for (const u32 y : special)
    for (const u32 x : special) pairs.push_back({widened(y), widened(x)});
  const std::vector<u32> random = random_bits(0xA7A5, 3000);
  const std::vector<u32> moderate = random_in(0xA7A6, 3000, -10.0, 10.0);
  for (std::size_t i = 0; i + 1 < random.size(); i += 2) {
    pairs.push_back({widened(random[i]), widened(random[i + 1])});
    pairs.push_back({widened(moderate[i]), widened(moderate[i + 1])});
  }
  pairs.push_back({ppc::bits_of(0.1), ppc::bits_of(-0.3)});
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kTrigUnit}, pool);
    expect_rows(
        *b, at::atan2f, pairs.size(),
        [&](rt::Cpu& cpu, std::size_t i) {
          cpu.regs.fpr[1] = {ppc::double_of(pairs[i][0]), ppc::double_of(pairs[i][0])};
          cpu.regs.fpr[2] = {ppc::double_of(pairs[i][1]), ppc::double_of(pairs[i][1])};
        },
        "pairs");
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests
