// An outside check of console semantics: a static PowerPC program
// (fp_oracle.s) runs a batch of standard floating-point instructions on
// generated operands under qemu-ppc's user mode, and the same operations
// here must give the same bits. Left out, because the console differs from
// a textbook processor there on purpose: the estimates, FPSCR, the high word
// of fctiw, single multiplies whose multiplier is not a single (rounded to 25
// bits first), single arithmetic on operands that are not singles (rounded
// to double, then to single), fused single results below the single normal
// range (the halfway fix covers normal singles), and stfs of values too
// small even for a single subnormal (stored as a plain bit selection).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "ppc/fp.h"

namespace korv::ppc {
namespace {

#if !defined(__linux__)

TEST(FpOracle, ConsoleSemanticsMatchQemu) {
  GTEST_SKIP() << "qemu-ppc's user mode runs on Linux only; the outside check of guest floating point did not run";
}

#else

// What of the program's output record an operation is compared on.
enum class Field : u8 { f1, f1_low_word, r4, cr0 };

// Which operands are drawn as singles.
enum class Inputs : u8 {
  any,
  single_multiplier,  // fused single operations: frC is a single
  singles,            // single arithmetic: every operand is a single
};

struct Operation {
  const char* name;
  Field field;
  Inputs inputs;
  u64 (*ours)(f64 a, f64 b, f64 c);
};

#define OP(name, field, inputs, expr) {name, Field::field, Inputs::inputs, +[](f64 a, f64 b, f64 c) -> u64 { \
   (void)a; (void)b; (void)c; return (expr); }}

// In the order of the program's slots.
const Operation kOperations[] = {
    OP("fadd", f1, any, bits_of(fadd(a, b))),
    OP("fsub", f1, any, bits_of(fsub(a, b))),
    OP("fmul", f1, any, bits_of(fmul(a, c))),
    OP("fdiv", f1, any, bits_of(fdiv(a, b))),
    OP("fmadd", f1, any, bits_of(fmadd(a, c, b))),
    OP("fmsub", f1, any, bits_of(fmsub(a, c, b))),
    OP("fnmadd", f1, any, bits_of(fnmadd(a, c, b))),
    OP("fnmsub", f1, any, bits_of(fnmsub(a, c, b))),
    OP("fadds", f1, singles, bits_of(fadds(a, b))),
    OP("fsubs", f1, singles, bits_of(fsubs(a, b))),
    OP("fmuls", f1, singles, bits_of(fmuls(a, c))),
    OP("fdivs", f1, singles, bits_of(fdivs(a, b))),
    OP("fmadds", f1, single_multiplier, bits_of(fmadds(a, c, b))),
    OP("fmsubs", f1, single_multiplier, bits_of(fmsubs(a, c, b))),
    OP("fnmadds", f1, single_multiplier, bits_of(fnmadds(a, c, b))),
    OP("fnmsubs", f1, single_multiplier, bits_of(fnmsubs(a, c, b))),
    OP("frsp", f1, any, bits_of(frsp(a))),
    OP("fctiw", f1_low_word, any, bits_of(fctiw(a)) & 0xFFFFFFFF),
    OP("fctiwz", f1_low_word, any, bits_of(fctiwz(a)) & 0xFFFFFFFF),
    OP("stfs", r4, any, stfs_bits(a)),
    OP("lfs", f1, any, bits_of(single_to_double(u32(bits_of(a))))),
    OP("fsel", f1, any, bits_of(fsel(a, c, b))),
    OP("fcmpu", cr0, any, fcmp_result(a, b)),
    OP("fneg", f1, any, bits_of(fneg(a))),
    OP("fabs", f1, any, bits_of(fabs(a))),
    OP("fnabs", f1, any, bits_of(fnabs(a))),
};

#undef OP

struct Operands {
  f64 a, b, c;
};

// Operands that find the corners: signed zeros, infinities, quiet and
// signalling NaNs, subnormals of both formats, rounding ties, integer edges.
const u64 kSpecials[] = {
    0x0000000000000000, 0x8000000000000000, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000,
    0xFFF8000000000000, 0x7FF4000000000001, 0xFFF0000000000001, 0x7FF8000012345678, 0x7FF7FFFFE0000000,
    0x3FF0000000000000, 0xBFF0000000000000, 0x3FE0000000000000, 0x3FF8000000000000, 0x4000000000000000,
    0x4008000000000000, 0x0010000000000000, 0x0000000000000001, 0x8000000000000001, 0x000FFFFFFFFFFFFF,
    0x7FEFFFFFFFFFFFFF, 0xFFEFFFFFFFFFFFFF, 0x47EFFFFFE0000000, 0x47EFFFFFF0000000, 0x3810000000000000,
    0x36A0000000000000, 0x3690000000000000, 0x36A8000000000000, 0x3730000000000000, 0x3800000000000000,
    0x37FFFFFFFFFFFFFF, 0x3FF0000010000000, 0x3FF0000010000001, 0x3FF000000FFFFFFF, 0x41DFFFFFFFE00000,
    0xC1E0000000100000, 0x41DFFFFFFFC00000, 0x4330000000000000, 0x3FDFFFFFFFFFFFFF, 0x4004000000000000,
    0xC004000000000000, 0x7E37E43C8800759C, 0x01A56E1FC2F8F359,
};

class Generator {
 public:
  explicit Generator(u64 seed) : rng_(seed) {}

  f64 any() {
    switch (rng_() % 6) {
      case 0: return double_of(kSpecials[rng_() % std::size(kSpecials)]);
      case 1: return double_of(rng_());  // every exponent, NaNs now and then
      case 2: {  // around the single range, subnormal singles included
        const u64 exponent = 1023 - 160 + rng_() % 300;
        return double_of((rng_() & 0x800FFFFFFFFFFFFFull) | (exponent << 52));
      }
      case 3: return single_value();
      case 4: return f64(i64(rng_() % 4001) - 2000) / 4.0;
      default: return double_of((rng_() & 0x800FFFFFFFFFFFFFull) | ((1023 - 8 + rng_() % 40) << 52));
    }
  }

  // A value that is exactly a single: the console uses it as a multiplier
  // unchanged.
  f64 single_value() {
    if (rng_() % 4 == 0) return as_single(any_non_single());
    return single_to_double(u32(rng_()));
  }

  static f64 as_single(f64 x) {
    if (!is_nan(x)) return f64(f32(x));
    u64 bits = bits_of(x) & 0xFFFFFFFFE0000000ull;
    if ((bits & kFractionMask) == 0) bits |= kQuietBit;
    return double_of(bits);
  }

  // a*c + b lands on a double exactly halfway between two singles while the
  // exact sum lies just beside it: the case of the double-rounding fix.
  Operands fused_halfway() {
    const f64 a = single_near(-12);
    const f64 c = single_near(-12);
    const f64 target = 1.0 + f64(rng_() % 0x800000) * 0x1p-23 + 0x1p-24;
    const f64 b = target - a * c;
    if (rng_() % 2) return {-a, -b, c};
    return {a, b, c};
  }

  Operands next(Inputs inputs) {
    Operands o{any(), any(), any()};
    if (inputs != Inputs::any) o.c = as_single(o.c);
    if (inputs == Inputs::singles) {
      o.a = as_single(o.a);
      o.b = as_single(o.b);
    }
    return o;
  }

 private:
  f64 any_non_single() { return double_of(rng_()); }

  f64 single_near(int exponent) {
    return std::ldexp(1.0 + f64(rng_() % 0x800000) * 0x1p-23, exponent - int(rng_() % 3));
  }

  std::mt19937_64 rng_;
};

constexpr u32 kRecordsPerOperation = 2000;

struct Record {
  u32 op;
  Operands operands;
};

void put_be32(std::string& out, u32 v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift));
}
void put_be64(std::string& out, u64 v) {
  put_be32(out, u32(v >> 32));
  put_be32(out, u32(v));
}
u64 get_be(const std::string& in, size_t at, int bytes) {
  u64 v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | u8(in[at + i]);
  return v;
}

std::vector<Record> make_records() {
  Generator gen(0x6b6f7276616e65ull);
  std::vector<Record> records;
  for (u32 op = 0; op < std::size(kOperations); ++op) {
    const Inputs inputs = kOperations[op].inputs;
    for (u32 i = 0; i < kRecordsPerOperation; ++i) {
      Operands o = gen.next(inputs);
      if (inputs == Inputs::single_multiplier && i % 4 == 0) {
        o = gen.fused_halfway();
        if (std::string_view(kOperations[op].name).ends_with("subs")) o.b = -o.b;  // a*c - b
      }
      records.push_back({op, o});
    }
  }
  return records;
}

bool below_single_normals(u64 bits) { return std::fabs(double_of(bits)) < 0x1p-126; }

bool differs_on_purpose(const Operation& op, const Operands& o, u64 ours, u64 theirs) {
  if (op.inputs == Inputs::single_multiplier) return below_single_normals(ours) || below_single_normals(theirs);
  if (op.field == Field::r4) {  // stfs
    const u64 bits = bits_of(o.a);
    return exponent_field(bits) < 874 && (bits << 1) != 0;
  }
  return false;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FpOracle, ConsoleSemanticsMatchQemu) {
  const std::string qemu = KORV_QEMU_PPC;
  if (qemu.empty() || !std::filesystem::exists(qemu))
    GTEST_SKIP() << "qemu-ppc is not installed (package qemu-user); the outside check of guest floating point "
                    "did not run";
  ASSERT_TRUE(std::filesystem::exists(KORV_FP_ORACLE_ELF)) << KORV_FP_ORACLE_ELF;

  const std::vector<Record> records = make_records();
  std::string input;
  for (const Record& r : records) {
    put_be32(input, r.op);
    put_be32(input, 0);
    put_be64(input, bits_of(r.operands.a));
    put_be64(input, bits_of(r.operands.b));
    put_be64(input, bits_of(r.operands.c));
  }
  const auto dir = std::filesystem::temp_directory_path() / fmt::format("korv_fp_oracle_{}", getpid());
  std::filesystem::create_directories(dir);
  const auto in_path = dir / "in.bin";
  const auto out_path = dir / "out.bin";
  std::ofstream(in_path, std::ios::binary).write(input.data(), std::streamsize(input.size()));
  const std::string command = fmt::format("'{}' '{}' < '{}' > '{}'", qemu, KORV_FP_ORACLE_ELF, in_path.string(),
                                          out_path.string());
  const int status = std::system(command.c_str());
  const std::string output = read_file(out_path);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(status, 0) << command;
  ASSERT_EQ(output.size(), records.size() * 16) << "qemu-ppc gave a short output";

  set_fp_mode(kConsoleSemantics);
  u32 mismatches = 0;
  std::string report;
  for (size_t i = 0; i < records.size(); ++i) {
    const Operation& op = kOperations[records[i].op];
    const Operands& o = records[i].operands;
    const u64 f1 = get_be(output, i * 16, 8);
    const u64 r4 = get_be(output, i * 16 + 8, 4);
    u64 theirs = 0;
    switch (op.field) {
      case Field::f1: theirs = f1; break;
      case Field::f1_low_word: theirs = f1 & 0xFFFFFFFF; break;
      case Field::r4: theirs = r4; break;
      case Field::cr0: theirs = r4 >> 28; break;
    }
    const u64 ours = op.ours(o.a, o.b, o.c);
    if (ours == theirs || differs_on_purpose(op, o, ours, theirs)) continue;
    if (++mismatches <= 20)
      report += fmt::format("  {} a={:016X} b={:016X} c={:016X}: qemu {:016X}, ours {:016X}\n", op.name,
                            bits_of(o.a), bits_of(o.b), bits_of(o.c), theirs, ours);
  }
  EXPECT_EQ(mismatches, 0u) << "of " << records.size() << " operations:\n" << report;
}

#endif

}  // namespace
}  // namespace korv::ppc
