// Paired-single operations done on both lanes at once against the per-lane
// rules they stand for: bit for bit the same pair, in both modes, for
// operands of every kind (singles, doubles with bits below single precision,
// both kinds of subnormal, zeros, infinities, quiet and signalling NaNs, sums
// on the halfway point between two singles), and the same words for the
// float-type quantized loads and stores.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>

#include "ppc/fp.h"
#include "ppc/fp_lanes.h"

namespace korv::ppc {
namespace {

class Operands {
 public:
  explicit Operands(u64 seed) : random_(seed) {}

  f64 next() {
    const u64 r = random_();
    const u64 sign = r & kSignBit;
    const f32 single = std::bit_cast<f32>(u32(random_()) & 0x3FFFFFFF) * (r & 1 ? 1.0f : 1e-20f);
    switch (r % 16) {
      case 0: return double_of(sign);                                                      // ±0
      case 1: return double_of(sign | kExponentMask);                                      // ±infinity
      case 2: return double_of(sign | kExponentMask | kQuietBit | (random_() & 0xFFFFF));  // quiet NaN
      case 3: return double_of(sign | kExponentMask | (random_() % 0x7FFFFFFFFFFFF + 1));  // signalling NaN
      case 4: return double_of(sign | (random_() & kFractionMask));                        // double subnormal
      case 5:
        return double_of(sign | (u64(874 + random_() % 23) << 52) |
                         (random_() & 0xFFFFFE0000000ull));                       // single subnormal
      case 6: return double_of(bits_of(f64(single)) | (random_() & 0x1FFFFFFF));  // below single precision
      case 7: return double_of(sign | (u64(1150 + random_() % 4) << 52));         // around the single maximum
      default: return r & 2 ? -f64(single) : f64(single);                         // a single
    }
  }
  Fpr pair() {
    const f64 ps0 = next();
    return {ps0, random_() % 4 == 0 ? ps0 : next()};
  }
  u64 word_pair() {
    const auto word = [this] {
      const u32 w = u32(random_());
      switch (w % 8) {
        case 0: return w | 0x7F800000u;  // infinity or NaN
        case 1: return w & 0x807FFFFFu;  // zero or subnormal
        default: return w;
      }
    };
    return (u64(word()) << 32) | word();
  }
  // At times an addend that puts a * c + d on the halfway point between two
  // singles, exactly or a unit of d's last place off, so that only the
  // rounding to double lands it there.
  Fpr addend(Fpr a, Fpr c) {
    if (random_() % 4 != 0) return pair();
    const auto halfway = [this](f64 p) {
      const f64 d = double_of((bits_of(f64(f32(p))) & ~0x1FFFFFFFull) | 0x10000000) - p;
      const u64 r = random_() % 3;
      return r == 0 ? d : double_of(bits_of(d) + (r == 1 ? 1 : -1));
    };
    return {halfway(a.ps0 * c.ps0), halfway(a.ps1 * c.ps1)};
  }
  bool coin() { return random_() & 1; }

 private:
  std::mt19937_64 random_;
};

bool same(Fpr x, Fpr y) { return bits_of(x.ps0) == bits_of(y.ps0) && bits_of(x.ps1) == bits_of(y.ps1); }

std::string text(Fpr x) { return fmt::format("({:#018x}, {:#018x})", bits_of(x.ps0), bits_of(x.ps1)); }

class ModeScope {
 public:
  explicit ModeScope(u8 mode) { set_fp_mode(mode); }
  ~ModeScope() { set_fp_mode(kConsoleSemantics); }
};

constexpr int kRounds = 100000;

TEST(FpLanes, PairedArithmeticIsItsLanes) {
  using Two = Fpr (*)(Fpr, Fpr);
  using Three = Fpr (*)(Fpr, Fpr, Fpr);
  struct TwoCase {
    const char* what;
    Two paired;
    f64 (*lane)(f64, f64);
    int multiplier_lane;  // -1: per lane, 0 or 1: that lane of the second operand for both
  };
  struct ThreeCase {
    const char* what;
    Three paired;
    f64 (*lane)(f64, f64, f64);
    int multiplier_lane;
  };
  const TwoCase twos[] = {
      {"ps_add", ps_add, fadds, -1}, {"ps_sub", ps_sub, fsubs, -1},    {"ps_div", ps_div, fdivs, -1},
      {"ps_mul", ps_mul, fmuls, -1}, {"ps_muls0", ps_muls0, fmuls, 0}, {"ps_muls1", ps_muls1, fmuls, 1},
  };
  const ThreeCase threes[] = {
      {"ps_madd", ps_madd, fmadds, -1},    {"ps_msub", ps_msub, fmsubs, -1},    {"ps_nmadd", ps_nmadd, fnmadds, -1},
      {"ps_nmsub", ps_nmsub, fnmsubs, -1}, {"ps_madds0", ps_madds0, fmadds, 0}, {"ps_madds1", ps_madds1, fmadds, 1},
  };
  const auto multiplier = [](Fpr c, int lane, bool second) {
    return lane < 0 ? (second ? c.ps1 : c.ps0) : (lane == 0 ? c.ps0 : c.ps1);
  };
  for (const u8 mode : {kConsoleSemantics, kHostSemantics}) {
    ModeScope scope(mode);
    Operands operands(mode + 1);
    for (int i = 0; i < kRounds; ++i) {
      const Fpr a = operands.pair(), c = operands.pair();
      for (const TwoCase& t : twos) {
        const Fpr expected{t.lane(a.ps0, multiplier(c, t.multiplier_lane, false)),
                           t.lane(a.ps1, multiplier(c, t.multiplier_lane, true))};
        const Fpr got = t.paired(a, c);
        ASSERT_TRUE(same(got, expected)) << fmt::format("{} {} {} in mode {}: got {}, expected {}", t.what, text(a),
                                                        text(c), mode, text(got), text(expected));
      }
      const Fpr b = operands.addend(a, c);
      for (const ThreeCase& t : threes) {
        const Fpr expected{t.lane(a.ps0, multiplier(c, t.multiplier_lane, false), b.ps0),
                           t.lane(a.ps1, multiplier(c, t.multiplier_lane, true), b.ps1)};
        const Fpr got = t.paired(a, c, b);
        ASSERT_TRUE(same(got, expected)) << fmt::format("{} {} {} {} in mode {}: got {}, expected {}", t.what, text(a),
                                                        text(c), text(b), mode, text(got), text(expected));
      }
    }
  }
}

// The halfway point itself, both ways round, reached exactly or by the
// rounding of the sum, in either lane, and the zero sums whose sign the
// negated forms take from the mode.
TEST(FpLanes, DeclinedCasesTakeTheLaneRules) {
  const Fpr one{1.0, 1.0};
  // 1 * 1 + d rounds to 1.5 + 2^-24, halfway; the exact sum lies above it.
  const Fpr halfway_addend{0.5 + 0x1p-24 + 0x1p-53, 0.5 + 0x1p-24};
  // 1 * 1 + 2^-24 is exactly halfway; with the inexact one in the other lane.
  const Fpr exact_halfway{0x1p-24, 0x1p-24};
  const Fpr mixed_halfway{0x1p-24, 0.5 + 0x1p-24 + 0x1p-53};
  const Fpr mixed_other_way{0.5 + 0x1p-24 + 0x1p-53, 0x1p-24};
  const Fpr cancel{-1.0, -1.0};
  const auto madds = [](Fpr b) { return Fpr{fmadds(1.0, 1.0, b.ps0), fmadds(1.0, 1.0, b.ps1)}; };
  const auto nmadds = [](Fpr b) { return Fpr{fnmadds(1.0, 1.0, b.ps0), fnmadds(1.0, 1.0, b.ps1)}; };
  for (const u8 mode : {kConsoleSemantics, kHostSemantics}) {
    ModeScope scope(mode);
    const Fpr cases[][2] = {
        {ps_madd(one, one, halfway_addend), madds(halfway_addend)},
        {ps_madd(one, one, exact_halfway), madds(exact_halfway)},
        {ps_madd(one, one, mixed_halfway), madds(mixed_halfway)},
        {ps_madd(one, one, mixed_other_way), madds(mixed_other_way)},
        {ps_nmadd(one, one, exact_halfway), nmadds(exact_halfway)},
        {ps_nmadd(one, one, mixed_halfway), nmadds(mixed_halfway)},
        {ps_nmadd(one, one, cancel), {fnmadds(1.0, 1.0, -1.0), fnmadds(1.0, 1.0, -1.0)}},
        {ps_nmsub(one, one, one), {fnmsubs(1.0, 1.0, 1.0), fnmsubs(1.0, 1.0, 1.0)}},
    };
    for (const auto& [got, expected] : cases) {
      EXPECT_TRUE(same(got, expected)) << fmt::format("mode {}: got {}, expected {}", mode, text(got), text(expected));
    }
  }
}

// The per-word rules of the float-type quantized loads and stores, noting
// that they were asked.
bool rules_taken = false;
Fpr widen_by_rules(u64 words) {
  rules_taken = true;
  return {single_to_double(u32(words >> 32)), single_to_double(u32(words))};
}
u64 store_by_rules(Fpr value) {
  rules_taken = true;
  return (u64(ps_store_bits(value.ps0)) << 32) | ps_store_bits(value.ps1);
}

TEST(FpLanes, QuantizedFloatPairsAreTheirWords) {
  int taken = 0, declined = 0;
  for (const u8 mode : {kConsoleSemantics, kHostSemantics}) {
    ModeScope scope(mode);
    Operands operands(mode + 11);
    for (int i = 0; i < kRounds; ++i) {
      const u64 words = operands.word_pair();
      const Fpr expected{single_to_double(u32(words >> 32)), single_to_double(u32(words))};
      rules_taken = false;
      const Fpr widened = lanes::widened<widen_by_rules>(words);
      ASSERT_TRUE(same(widened, expected))
          << fmt::format("load of {:#018x}: got {}, expected {}", words, text(widened), text(expected));
      (rules_taken ? declined : taken)++;

      const Fpr value = operands.pair();
      const u64 expected_words = (u64(ps_store_bits(value.ps0)) << 32) | ps_store_bits(value.ps1);
      rules_taken = false;
      const u64 stored = lanes::store_words<store_by_rules>(value);
      ASSERT_EQ(stored, expected_words) << fmt::format("store of {} in mode {}", text(value), mode);
      (rules_taken ? declined : taken)++;
    }
  }
  EXPECT_GT(declined, 0);
  if (KORV_FP_LANES) {
    EXPECT_GT(taken, kRounds);
  }
}

}  // namespace
}  // namespace korv::ppc
