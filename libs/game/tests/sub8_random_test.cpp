// The engine's random generator: the state step through the seed pointer,
// the integer draws and their signed scaling, the float draw through the
// guest's integer-to-float idiom, and the fall-back of the seed pointer.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

constexpr u32 TUL_Rand = 0x803804F8, TUL_Randf = 0x80380528, TUL_Randi = 0x80380580, Forget = 0x803805BC;
constexpr u32 seed = 0x804D5F90, seed_ptr = 0x804D5F94, kDivisor = 0x804DE790, kBias = 0x804DE798;

// Unsigned overflow keeps the state modulo 2^32. From 0 it gives 2531011, or 0x269EC3, whose top
// half is the first draw, 0x26.
u32 step(u32 s) { return s * 214013 + 2531011; }

struct Random {
  Engine e{{"tulcore/baselib/random"}};
  explicit Random(u32 state = 0) {
    e.w32(seed_ptr, seed);
    e.w32(seed, state);
  }
};

TEST(TUL_Rand, StepsTheStateAndAnswersItsTopHalf) {
  Random w(0);
  EXPECT_EQ(w.e.call(TUL_Rand), 0x26u);
  EXPECT_EQ(w.e.r32(seed), 0x269EC3u);
  u32 s = 0x269EC3;
  for (u32 i = 0; i < 20; ++i) {
    s = step(s);
    ASSERT_EQ(w.e.call(TUL_Rand), s >> 16) << "draw " << i;
  }
  EXPECT_EQ(w.e.r32(seed), s);
}

TEST(TUL_Randi, ScalesTheDrawInSignedArithmetic) {
  struct Case {
    u32 state, n;
  };
  // State 0x80000000 steps to 0x80269EC3, so x is 32806, and n 0xFFFFFFFF makes the product
  // -32806: division answers 0 where an arithmetic shift would answer -1.
  for (const Case c :
       {Case{0, 1}, Case{0x12345678, 0}, Case{0xFFFFFFFF, 32768}, Case{0xDEADBEEF, 65536}, Case{0x01010101, 3},
        Case{0x7FFF0000, 100000}, Case{0x80000000, 0xFFFFFFFF}, Case{0x4242, 0x80000000}}) {
    SCOPED_TRACE(fmt::format("state {:08X} n {}", c.state, c.n));
    Random w(c.state);
    const u32 s = step(c.state), x = s >> 16;
    const i32 p = i32(x * c.n);
    const i32 expected = p / 65536;  // toward zero
    EXPECT_EQ(w.e.call(TUL_Randi, {c.n}), u32(expected));
    EXPECT_EQ(w.e.r32(seed), s) << "the state still advances";
    if (c.n == 65536) {
      // The product is x moved to the top half, so bit 15 of x becomes the sign: x 0x8000 answers
      // -32768.
      EXPECT_EQ(expected, i32(i16(x)));
    }
    if (c.n == 32768) {
      // Even x 65535 keeps this product below 2^31, so the sign never enters and the result is
      // plain halving.
      EXPECT_EQ(u32(expected), x >> 1);
    }
    if (c.n <= 1) {
      EXPECT_EQ(expected, 0);
    }
  }
}

TEST(TUL_Randi, DrawsFromTheWordThePointerNames) {
  Random w(5);
  constexpr u32 other = 0x806F0000;
  w.e.w32(other, 77);
  // The pointer moves only after the constructor has aimed it at seed; the 5 left there shows that
  // the fixed address is not used.
  w.e.w32(seed_ptr, other);
  w.e.call(TUL_Randi, {10});
  EXPECT_EQ(w.e.r32(other), step(77));
  EXPECT_EQ(w.e.r32(seed), 5u);
}

TEST(TUL_Randf, ConvertsThroughTheStackAndDividesInSingle) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    ppc::set_fp_mode(mode);
    Random w(0x13579BDF);
    // Unusual constants: a divisor of 3 and a bias of 2^52 - 1, so that a
    // built-in 65536 or 2^52 shows.
    w.e.w32(kDivisor, std::bit_cast<u32>(3.0f));
    rt::write64(w.e.cpu(), kBias, 0x432FFFFFFFFFFFFE);
    // No draw is negative, so a result register left unwritten cannot pass.
    w.e.cpu().regs.fpr[1] = {-7.0, -7.0};
    const std::vector<std::string> stores = w.e.stores(TUL_Randf);
    const u32 x = step(0x13579BDF) >> 16;
    // The bias is one short of 2^52, so the difference is x + 1 and the quotient (x + 1) / 3: x 2
    // would give 1.
    const f64 v = f32(f32(f64(4503599627370496.0 + x) - (4503599627370496.0 - 1.0))) / 3.0f;
    EXPECT_EQ(ppc::bits_of(w.e.cpu().regs.fpr[1].ps0), ppc::bits_of(f64(f32(v))));
    EXPECT_EQ(w.e.cpu().regs.gpr[1], testing::kStackTop);
    const u32 sp = testing::kStackTop - 16;
    EXPECT_EQ(off_stack(stores), (std::vector<std::string>{fmt::format("804D5F90: {:08X}", step(0x13579BDF))}));
    // Keeps just the two halves of the double and drops other stack stores. The order counts too:
    // x goes to the low word first, then 0x43300000 to the high word, which together read as 2^52
    // + x.
    std::vector<std::string> frame;
    for (const std::string& s : stores)
      if (s.compare(0, 8, fmt::format("{:08X}", sp + 12)) == 0 || s.compare(0, 8, fmt::format("{:08X}", sp + 8)) == 0)
        frame.push_back(s);
    EXPECT_EQ(frame, (std::vector<std::string>{fmt::format("{:08X}: {:08X}", sp + 12, x),
                                               fmt::format("{:08X}: 43300000", sp + 8)}));
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(_TUL_RandForgetMemory, FallsBackToTheSeedWhenThePointerIsInTheRange) {
  struct Case {
    u32 ptr, lo, hi;
    bool falls_back;
  };
  // The range includes lo and excludes hi. The last case needs unsigned comparison: read as
  // signed, 0x80700000 would lie below 0.
  for (const Case c : {Case{0x80700000, 0x80700000, 0x80700004, true}, Case{0x80700000, 0x80600000, 0x80700000, false},
                       Case{0x80700000, 0x80700001, 0x80800000, false}, Case{0x80700000, 0, 0xFFFFFFFF, true}}) {
    SCOPED_TRACE(fmt::format("{:08X} in [{:08X}, {:08X})", c.ptr, c.lo, c.hi));
    Random w(9);
    w.e.w32(seed_ptr, c.ptr);
    w.e.w32(c.ptr, 123);
    w.e.call(Forget, {c.lo, c.hi});
    EXPECT_EQ(w.e.r32(seed_ptr), c.falls_back ? seed : c.ptr);
    // Only the pointer changes: the 123 is neither cleared nor carried over to seed, which keeps
    // its 9.
    EXPECT_EQ(w.e.r32(c.ptr), 123u);
    EXPECT_EQ(w.e.r32(seed), 9u);
  }
}

}  // namespace
}  // namespace korv::game::sub8
