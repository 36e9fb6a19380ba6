// The C library's single-precision math in lockstep: each port against the
// guest code written from its operation sequence, at its real address, bit
// for bit, in both floating-point modes, over edge arguments and seeded
// sweeps, with realistic, unusual and NaN-payload tables.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include <fmt/format.h>

#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::msl_tests {
namespace {

constexpr Tables kAllTables[] = {Tables::realistic,  Tables::unusual,    Tables::nan_payloads, Tables::nan_step_1,
                                 Tables::nan_step_2, Tables::nan_step_3, Tables::nan_step_4};

// A guest int for frexp's exponent, outside the stack so lockstep compares it.
constexpr u32 kExponentSlot = 0x80480000;

struct FloatFunction {
  const char* name;
  u32 addr;
};

TEST(MslMathLockstep, EveryFloatFunctionMatchesItsGuestCode) {
  const FloatFunction functions[] = {
      {"sinf", guest::sinf}, {"cosf", guest::cosf},           {"sin__Ff", guest::sin__Ff}, {"cos__Ff", guest::cos__Ff},
      {"tanf", guest::tanf}, {"fabsf__Ff", guest::fabsf__Ff}, {"logf", guest::logf}};
  for (const Tables tables : kAllTables) {
    SCOPED_TRACE(tables_name(tables));
    auto bench = math_bench(tables);
    for (const FloatFunction& f : functions) {
      SCOPED_TRACE(f.name);
      expect_lockstep(*bench, f.addr, float_args(tables, f.addr));
    }
  }
}

// logf's own paths: the table value alone (16 low fraction bits zero), the
// rounding of F up with bit 15 (index 128 from 127), negative finite numbers.
std::vector<ArgGroup> logf_paths() {
  ArgGroup table_only{"low 16 fraction bits zero", {}};
  ArgGroup rounded_up{"bit 15 set", {}};
  std::mt19937_64 random(0x10C5);
  for (u32 i = 0; i < 128; ++i) {
    for (const u32 exponent : {1u, 100u, 126u, 127u, 128u, 200u, 254u}) {
      const u32 h = (exponent << 23) | (i << 16);
      table_only.args.push_back(widened(h));
      table_only.args.push_back(widened(h | 0x80000000));
      rounded_up.args.push_back(widened(h | 0x8000 | (u32(random()) & 0x7FFF)));
      rounded_up.args.push_back(widened(h | 0x80008000));
    }
  }
  ArgGroup index_128{"index 128", {}};
  for (const u32 h : {0x3FFF8000u, 0x3FFF8001u, 0x3FFFFFFFu, 0x407F8000u, 0x00FF8000u, 0x7F7FFFFFu, 0xBFFF8000u})
    index_128.args.push_back(widened(h));
  ArgGroup positive{"random positive normals", {}};
  for (int n = 0; n < 1000; ++n) positive.args.push_back(widened(0x00800000 + u32(random() % 0x7E800000)));
  return {table_only, rounded_up, index_128, positive};
}

TEST(MslMathLockstep, LogfPathsMatchTheGuestCode) {
  for (const Tables tables : kAllTables) {
    SCOPED_TRACE(tables_name(tables));
    auto bench = math_bench(tables);
    expect_lockstep(*bench, guest::logf, logf_paths());
  }
}

ArgGroup special_doubles() {
  return {"special doubles",
          {0x0000000000000000, 0x8000000000000000, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000,
           0xFFF8000000000123, 0x7FF0000000000001, 0xFFF4000000000000, 0x7FFFFFFFFFFFFFFF, 0x0000000000000001,
           0x8000000000000001, 0x000FFFFFFFFFFFFF, 0x800FFFFFFFFFFFFF, 0x0008000000000000, 0x0000000100000000,
           0x0000000080000000, 0x0010000000000000, 0x8010000000000000, 0x7FEFFFFFFFFFFFFF, 0xFFEFFFFFFFFFFFFF,
           0x3FF0000000000000, 0xBFF8000000000000, 0x3FE0000000000000, 0x3FB999999999999A, 0x7FE0000000000000,
           0x0020000000000000, 0x4330000080000000}};
}

std::vector<ArgGroup> frexp_args() {
  ArgGroup random_bits{"random double bits", {}};
  ArgGroup subnormals{"random subnormals", {}};
  ArgGroup singles{"widened singles", {}};
  std::mt19937_64 random(0xF4E8);
  for (int n = 0; n < 3000; ++n) random_bits.args.push_back(random());
  for (int n = 0; n < 1000; ++n) {
    const u64 fraction = random() & 0x000FFFFFFFFFFFFF >> (random() % 52);
    subnormals.args.push_back(fraction | (random() & 0x8000000000000000));
    singles.args.push_back(widened(u32(random())));
  }
  return {special_doubles(), random_bits, subnormals, singles};
}

TEST(MslMathLockstep, FrexpMatchesItsGuestCodeAndItsExponentStore) {
  for (const Tables tables : kAllTables) {
    SCOPED_TRACE(tables_name(tables));
    auto bench = math_bench(tables);
    expect_lockstep(*bench, guest::frexp, frexp_args(), [](rt::Cpu& cpu, u64 x) {
      cpu.regs.fpr[1] = {ppc::double_of(x), ppc::double_of(x)};
      cpu.regs.gpr[3] = kExponentSlot;
      rt::write32(cpu, kExponentSlot, 0xA5A5A5A5);
    });
  }
}

TEST(MslMathLockstep, TheStartUpCopyMatchesItsGuestCode) {
  std::vector<std::array<u32, 4>> rows = {
      {0x3E8BE60E, 0xB1A2BC2F, 0x25800000, 0x1A000000},  // parts of 4/pi - 1
      {0x7F800001, 0xFFA00000, 0x7FC00001, 0xFFFFFFFF},  // NaNs, signalling first
      {0x00000001, 0x807FFFFF, 0x00400000, 0x80000000},  // subnormals and -0
      {0x7F800000, 0xFF800000, 0x7F7FFFFF, 0x00800000},  // infinities and the normal range's ends
  };
  std::mt19937_64 random(0x51A17);
  for (int n = 0; n < 500; ++n) rows.push_back({u32(random()), u32(random()), u32(random()), u32(random())});
  ArgGroup indices{"tmp_float rows", {}};
  for (u64 i = 0; i < rows.size(); ++i) indices.args.push_back(i);
  auto bench = math_bench(Tables::realistic);
  expect_lockstep(*bench, guest::__sinit_trigf_c, {indices}, [&](rt::Cpu& cpu, u64 i) {
    for (u32 k = 0; k < 4; ++k) {
      rt::write32(cpu, guest::tmp_float + 4 * k, rows[i][k]);
      rt::write32(cpu, guest::__four_over_pi_m1 + 4 * k, 0xDEADBEEF);
    }
  });
}

// Beyond the result bits: what cosf and frexp (translated block by block) and
// fabsf__Ff leave in the registers the guest code sets or keeps. r3 is
// frexp's pointer (cosf's scratch); CR0 holds cosf's fcmpo where nothing
// follows it.
struct Compared {
  bool r3 = false;
  bool cr0 = false;
};

void expect_same_finish(const Finish& port, const Finish& guest, Compared compared) {
  EXPECT_EQ(hex64(ppc::bits_of(port.f1.ps0)), hex64(ppc::bits_of(guest.f1.ps0)));
  EXPECT_EQ(hex64(ppc::bits_of(port.f1.ps1)), hex64(ppc::bits_of(guest.f1.ps1))) << "f1's second half";
  EXPECT_EQ(hex64(ppc::bits_of(port.f31.ps0)), hex64(ppc::bits_of(guest.f31.ps0))) << "f31";
  EXPECT_EQ(port.r1, guest.r1);
  if (compared.r3) {
    EXPECT_EQ(port.r3, guest.r3);
  }
  EXPECT_EQ(port.r31, guest.r31);
  EXPECT_EQ(port.lr, testing::kReturnAddress);  // the interpreted run returns to its own stop address
  EXPECT_EQ(port.fpscr, guest.fpscr) << "FPSCR";
  if (compared.cr0) {
    EXPECT_EQ(port.cr >> 28, guest.cr >> 28) << "CR0";
  }
}

void prepare_registers(rt::Cpu& cpu, u64 x) {
  cpu.regs.fpr[1] = {ppc::double_of(x), -7.5};
  cpu.regs.fpr[31] = {1.25, 3.5};
  cpu.regs.gpr[3] = kExponentSlot;
  cpu.regs.gpr[31] = 0x31313131;
  cpu.regs.cr = 0;
  cpu.regs.fpscr = 0;
}

TEST(MslMathLockstep, CosfLeavesTheRegistersAsItsGuestCodeDoes) {
  auto bench = math_bench(Tables::realistic);
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (const ArgGroup& group : {special_singles(), quadrant_edges()}) {
      for (const u64 x : group.args) {
        SCOPED_TRACE(fmt::format("mode {}, cosf({})", mode, hex64(x)));
        const auto [port, guest] =
            port_and_guest(*bench, guest::cosf, [x](rt::Cpu& cpu) { prepare_registers(cpu, x); });
        expect_same_finish(port, guest, {});
      }
    }
    // Where |y| is below the bound the fcmpo's CR0 is the last word on CR0.
    for (const u32 x :
         {0x00000000u, 0x80000000u, 0x3727C5ACu, 0xB727C5ACu, 0x3FC90FDBu, 0xBFC90FDBu, 0x40490FDBu, 0x4096CBE4u}) {
      SCOPED_TRACE(fmt::format("mode {}, small-argument cosf({:08X})", mode, x));
      const auto [port, guest] =
          port_and_guest(*bench, guest::cosf, [x](rt::Cpu& cpu) { prepare_registers(cpu, widened(x)); });
      ASSERT_NE(guest.cr & 0x80000000, 0u) << "not a small-argument row";
      expect_same_finish(port, guest, {.cr0 = true});
    }
  }
}

TEST(MslMathLockstep, FrexpAndFabsfLeaveTheRegistersAsTheirGuestCodeDoes) {
  auto bench = math_bench(Tables::realistic);
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (const FloatFunction& f :
         {FloatFunction{"frexp", guest::frexp}, FloatFunction{"fabsf__Ff", guest::fabsf__Ff}}) {
      for (const ArgGroup& group : {special_doubles(), special_singles()}) {
        for (const u64 x : group.args) {
          SCOPED_TRACE(fmt::format("mode {}, {}({})", mode, f.name, hex64(x)));
          const auto [port, guest] = port_and_guest(*bench, f.addr, [x](rt::Cpu& cpu) { prepare_registers(cpu, x); });
          expect_same_finish(port, guest, {.r3 = true});
        }
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::msl_tests
