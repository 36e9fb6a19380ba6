// The byte-code evaluator over hand-made programs: every opcode, the operand
// bytes and branches, the evaluation stack of list cells (freed at the end),
// the constants it reads, the calls it makes and its stops on bad programs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "game/shared/square_root.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

constexpr u32 Eval = 0x803805DC;
constexpr u32 kProgram = 0x80750000, kInputs = 0x80751000;
// A word in the list allocator's data that has to read 0 once a run has given back its stack
// cells.
constexpr u32 slist_used = 0x804C2580 + 8;
constexpr u32 kFile = 0x804074F0, kNonEmpty = 0x804D5F9C, kSecond = 0x80407568, kEmpty = 0x804D5F98;
constexpr u32 sinf = 0x803263D4, cosf = 0x80326240, tanf = 0x803261BC, asinf = 0x80022DBC, acosf = 0x80022D1C;
constexpr u32 atanf = 0x80022E68, logf = 0x803265A8, expf = 0x8000CE50, powf = 0x8000CEE0, atan2f = 0x80022C30;
constexpr u32 cvt_dbl_usll = 0x80322E54;

using Bytes = std::vector<u8>;
// Results are compared as raw words, because a stack entry may hold a float or an integer, and
// because NaNs and signed zeros have to be told apart.
u32 bits(f32 f) { return std::bit_cast<u32>(f); }
// Opcode 6 pushes the four bytes behind it, high byte first. The instruction is 5 bytes long,
// which the branch distances in the tests count on.
Bytes push(u32 w) { return {6, u8(w >> 24), u8(w >> 16), u8(w >> 8), u8(w)}; }
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
const Bytes kEnd{1};

// Stand-ins with recognisable results: f(x) = x + k, rounded to single.
template <int K>
void plus(rt::Cpu& c) {
  // Adds in double and rounds once to single, in both lanes. Each function gets its own K, so a
  // call to the wrong one changes the result.
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f64(f32(c.regs.fpr[1].ps0 + K));
}

struct Evaluator {
  Engine e{{"tulcore/baselib/bytecode", "tulcore/baselib/list", "tulcore/baselib/objalloc", "tulcore/baselib/random"}};
  Evaluator(f32 bk0 = 0.0f) {
    // The evaluation stack is made of list cells, so the list allocator has to be set up before
    // the first push.
    e.call(0x8037E3FC);  // TUL_ListInitAllocData
    e.w32(0x804DE7A0, bits(bk0));
    // These values belong to the tests, and the expected results are worked out from them. Factors
    // of 2.0 and 0.5 change only the exponent, so scaling an ordinary number adds no rounding
    // error of its own.
    rt::write64(e.cpu(), 0x804DE7A8, std::bit_cast<u64>(2.0));  // BKA
    rt::write64(e.cpu(), 0x804DE7B0, std::bit_cast<u64>(0.5));  // BKR
    rt::write64(e.cpu(), 0x804DE7B8, std::bit_cast<u64>(0.5));  // BK05
    rt::write64(e.cpu(), 0x804DE7C0, std::bit_cast<u64>(3.0));  // BK3
    e.w32(0x804DE7C8, bits(90.0f));                             // BKUP
    e.w32(0x804DE7CC, bits(-90.0f));                            // BKDN
    rt::write64(e.cpu(), 0x804DE7D0, 0x4330000080000000);       // BC52
    // The generator reaches its seed through a pointer, so this word has to hold the address of
    // the seed written on the next line.
    e.w32(0x804D5F94, 0x804D5F90);                              // the random seed
    e.w32(0x804D5F90, 0x12345678);
    e.w32(0x804DE790, bits(65536.0f));
    rt::write64(e.cpu(), 0x804DE798, 0x4330000000000000);
    e.stub(sinf, plus<1>);
    e.stub(cosf, plus<2>);
    e.stub(tanf, plus<3>);
    e.stub(asinf, plus<4>);
    e.stub(acosf, plus<5>);
    e.stub(atanf, plus<6>);
    e.stub(logf, plus<7>);
    e.stub(expf, plus<8>);
    // Weights its operands differently so that swapped ones show: 2 and 3 give 23, not 32.
    e.stub(powf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(f32(c.regs.fpr[1].ps0 * 10 + c.regs.fpr[2].ps0)); });
    e.stub(atan2f, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(f32(c.regs.fpr[1].ps0 - c.regs.fpr[2].ps0)); });
    e.stub(cvt_dbl_usll, [](rt::Cpu& c) {
      const f64 v = c.regs.fpr[1].ps0;
      // Converting a NaN to an integer is undefined in C++, so it is answered as 0 before the
      // cast.
      const u64 i = std::isnan(v) ? 0 : u64(i64(std::trunc(v)));
      c.regs.gpr[3] = u32(i >> 32);
      c.regs.gpr[4] = u32(i);
    });
    e.stub(os::cvt_sll_flt,
           [](rt::Cpu& c) { c.regs.fpr[1].ps0 = f64(f32(i64(u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]))); });
  }
  // Runs a program and answers f1's single bits (checking both lanes agree).
  u32 run(const Bytes& program, const std::vector<u32>& inputs = {}) {
    e.fixture().set_bytes(kProgram, program);
    for (u32 i = 0; i < inputs.size(); ++i) e.w32(kInputs + 4 * i, inputs[i]);
    // If the evaluator left the result register unwritten, the run would answer the bits of -1.0.
    e.cpu().regs.fpr[1] = {-1.0, -1.0};
    e.call(Eval, {kProgram, kInputs, u32(inputs.size())});
    // Takes the bits as the guest's single store would, so a signalling NaN such as 0x7F800001
    // comes back unchanged; a C++ cast to f32 could turn it into a quiet one.
    const u32 ps0 = ppc::stfs_bits(e.cpu().regs.fpr[1].ps0), ps1 = ppc::stfs_bits(e.cpu().regs.fpr[1].ps1);
    EXPECT_EQ(ps0, ps1) << "both lanes";
    EXPECT_EQ(e.r32(slist_used), 0u) << "every node freed";
    // The evaluator has to put the guest stack pointer back where it found it.
    EXPECT_EQ(e.cpu().regs.gpr[1], testing::kStackTop);
    return ps0;
  }
  // For programs that end in a fatal stop, whose text it answers. It leaves out the checks of
  // run(), because a stop can come before END has emptied the evaluation stack.
  std::string stop(const Bytes& program, const std::vector<u32>& inputs = {}) {
    e.fixture().set_bytes(kProgram, program);
    for (u32 i = 0; i < inputs.size(); ++i) e.w32(kInputs + 4 * i, inputs[i]);
    return e.stop_of(Eval, {kProgram, kInputs, u32(inputs.size())});
  }
};

struct Case {
  const char* what;
  Bytes program;
  u32 result;
  std::vector<u32> inputs = {};
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh evaluator for each case keeps the seed, the list cells and the memory of one case
    // out of the next.
    Evaluator w;
    EXPECT_EQ(fmt::format("{:08X}", w.run(c.program, c.inputs)), fmt::format("{:08X}", c.result));
  }
}

// The first operand is pushed first, so b ends up on top and the opcode works out a op b: 1.5 and
// 0.25 under opcode 24 give 1.25, not -1.25.
Bytes binary(u8 op, u32 a, u32 b) { return cat({push(a), push(b), {op}, kEnd}); }
Bytes unary(u8 op, u32 x) { return cat({push(x), {op}, kEnd}); }

TEST(TUL_ByteCodeEval, NoProgramAnswersTheZeroConstant) {
  // The zero constant is 0.25 here, which shows that the answer is loaded from memory. A program
  // address of 0 counts as no program, whatever the inputs are.
  Evaluator w(0.25f);
  w.e.cpu().regs.fpr[1] = {-1.0, -1.0};
  EXPECT_TRUE(off_stack(w.e.stores(Eval, {0, kInputs, 3})).empty());
  EXPECT_EQ(w.e.cpu().regs.fpr[1].ps0, 0.25);
  EXPECT_EQ(w.e.cpu().regs.fpr[1].ps1, 0.25);
  // This address is the list function that pushes a cell; without a program it must not run.
  EXPECT_TRUE(w.e.calls_to(0x8037E538, 2).empty());
}

TEST(TUL_ByteCodeEval, OperandsBranchesAndTheStack) {
  const u32 one = bits(1.0f), two = bits(2.0f);
  // Distances are two bytes, high byte first, counted from behind the operand: 6 skips a push of 5
  // bytes and an END of 1, and {1, 0} skips 256. A branch tests its word as an integer, so
  // 0x80000000, the bits of -0.0, is taken. Popping more entries than there are empties the stack
  // without a stop, and a pick counts down from the top, which is 0.
  run_cases({
      {"push and end", cat({push(one), kEnd}), one},
      {"zero bytes before an opcode are skipped", cat({{0, 0}, push(one), {0}, kEnd}), one},
      {"push an input word", cat({{2, 0, 1}, kEnd}), 0x7F800001, {5, 0x7F800001, 7}},
      {"branch on -0.0 (true)", cat({push(0x80000000), {3, 0, 6}, push(one), kEnd, push(two), kEnd}), two},
      {"no branch on +0.0", cat({push(0), {3, 0, 6}, push(one), kEnd, push(two), kEnd}), one},
      {"the branch pops its word", cat({push(two), push(0x11111111), {3, 0, 0}, kEnd}), two},
      {"a jump", cat({{4, 0, 6}, push(one), kEnd, push(two), kEnd}), two},
      {"a long jump", cat({{4, 1, 0}, Bytes(256, 0xEE), push(two), kEnd}), two},
      {"pop more than there are", cat({push(one), {5, 3}, push(two), kEnd}), two},
      {"pop two", cat({push(two), push(one), push(one), {5, 2}, kEnd}), two},
      {"pick 0 duplicates the top", cat({push(one), {60, 0}, {23}, kEnd}), two},
      {"pick 1 copies the entry below", cat({push(two), push(one), {60, 1}, kEnd}), two},
      {"an integer on top comes back as its bits", cat({push(5), kEnd}), 5},
  });
}

TEST(TUL_ByteCodeEval, OneOperandOpcodes) {
  const f32 x = 0.3f;
  run_cases({
      {"ftoi -2.5", unary(7, bits(-2.5f)), u32(-2)},
      {"ftoi 3e9 saturates", unary(7, bits(3e9f)), 0x7FFFFFFF},
      {"ftoi -3e9 saturates", unary(7, bits(-3e9f)), 0x80000000},
      {"ftoi NaN", unary(7, 0x7FC00000), 0x80000000},
      {"itof 16777217 rounds once", unary(8, 16777217), bits(16777216.0f)},
      {"itof -5", unary(8, u32(-5)), bits(-5.0f)},
      {"itof 0x80000000", unary(8, 0x80000000), bits(-2147483648.0f)},
      {"fneg of a NaN flips its sign", unary(9, 0x7FC00001), 0xFFC00001},
      {"fneg of +0", unary(9, 0), 0x80000000},
      {"ineg", unary(10, 5), u32(-5)},
      {"ineg of 0x80000000", unary(10, 0x80000000), 0x80000000},
      {"sin of BKA x", unary(13, bits(x)), bits(f32(f64(f32(2.0 * f64(x))) + 1))},
      {"cos", unary(14, bits(x)), bits(f32(f64(f32(2.0 * f64(x))) + 2))},
      {"tan", unary(15, bits(x)), bits(f32(f64(f32(2.0 * f64(x))) + 3))},
      {"asin times BKR", unary(16, bits(x)), bits(f32(0.5 * f64(f32(f64(x) + 4))))},
      {"acos", unary(17, bits(x)), bits(f32(0.5 * f64(f32(f64(x) + 5))))},
      {"atan", unary(18, bits(x)), bits(f32(0.5 * f64(f32(f64(x) + 6))))},
      {"log", unary(19, bits(x)), bits(f32(f64(x) + 7))},
      {"exp", unary(20, bits(x)), bits(f32(f64(x) + 8))},
      {"fabs of a negative", unary(21, bits(-3.5f)), bits(3.5f)},
      {"fabs of -0.0 stays", unary(21, 0x80000000), 0x80000000},
      {"fabs of a negative NaN stays", unary(21, 0xFFC00000), 0xFFC00000},
      {"sqrt", unary(22, bits(2.0f)), ppc::stfs_bits(guest_sqrtf(2.0))},
      {"sqrt of a denormal", unary(22, 0x00000003), ppc::stfs_bits(guest_sqrtf(ppc::single_to_double(3)))},
      {"sqrt of a negative stays", unary(22, bits(-4.0f)), bits(-4.0f)},
      {"sqrt of -0.0 stays", unary(22, 0x80000000), 0x80000000},
      {"iabs", unary(40, u32(-7)), 7},
      {"iabs of 0x80000000", unary(40, 0x80000000), 0x80000000},
      {"lnot of 0", unary(49, 0), 1},
      {"lnot of -0.0", unary(49, 0x80000000), 0},
  });
}

TEST(TUL_ByteCodeEval, FloatTwoOperandOpcodes) {
  const u32 nan = 0x7FC00000;
  run_cases({
      {"fadd", binary(23, bits(1.5f), bits(0.25f)), bits(1.75f)},
      {"fsub", binary(24, bits(1.5f), bits(0.25f)), bits(1.25f)},
      {"fmul", binary(25, bits(1.5f), bits(-4.0f)), bits(-6.0f)},
      {"fdiv", binary(26, bits(1.0f), bits(3.0f)), bits(1.0f / 3.0f)},
      {"fdiv by 0", binary(26, bits(1.0f), 0), 0x7F800000},
      {"fmod 7, 2", binary(27, bits(7.0f), bits(2.0f)), bits(1.0f)},
      {"fmod -7, 2", binary(27, bits(-7.0f), bits(2.0f)), bits(-1.0f)},
      {"fmod 1, 3 without dividing", binary(27, bits(1.0f), bits(3.0f)), bits(1.0f)},
      {"fmod 7.5, -2", binary(27, bits(7.5f), bits(-2.0f)), bits(1.5f)},
      {"pow", binary(33, bits(2.0f), bits(3.0f)), bits(23.0f)},
      {"fmin", binary(34, bits(5.0f), bits(-1.0f)), bits(-1.0f)},
      {"fmin keeps a", binary(34, bits(-5.0f), bits(1.0f)), bits(-5.0f)},
      {"fmin with a NaN keeps a", binary(34, bits(5.0f), nan), bits(5.0f)},
      {"fmax", binary(35, bits(-5.0f), bits(1.0f)), bits(1.0f)},
      {"fmax with a NaN keeps a", binary(35, nan, bits(1.0f)), nan},
      {"atan2", binary(38, bits(1.0f), bits(0.5f)), bits(f32(0.5 * 0.5))},
      {"atan2 with x -0.0 and y positive", binary(38, bits(3.0f), 0x80000000), bits(90.0f)},
      {"atan2 with x +0.0 and y -0.0", binary(38, 0x80000000, 0), bits(90.0f)},
      {"atan2 with x 0 and y negative", binary(38, bits(-3.0f), 0), bits(-90.0f)},
      {"atan2 with x 0 and y NaN", binary(38, nan, 0x80000000), bits(-90.0f)},
      {"flt", binary(51, bits(1.0f), bits(2.0f)), 1},
      {"flt with a NaN", binary(51, nan, bits(2.0f)), 0},
      {"fgt", binary(52, bits(3.0f), bits(2.0f)), 1},
      {"fle of equals", binary(53, bits(2.0f), bits(2.0f)), 1},
      {"fle with a NaN", binary(53, bits(2.0f), nan), 0},
      {"fge", binary(54, bits(1.0f), bits(2.0f)), 0},
      {"feq of +0 and -0", binary(55, 0, 0x80000000), 1},
      {"feq with NaNs", binary(55, nan, nan), 0},
      {"fne with a NaN", binary(56, nan, nan), 1},
      {"fne of equals", binary(56, bits(2.0f), bits(2.0f)), 0},
  });
}

TEST(TUL_ByteCodeEval, IntegerAndLogicalOpcodes) {
  // Serves twice: as the smallest signed integer in the arithmetic cases, and as the bits of -0.0
  // in the logical ones, where it counts as true because the word is not 0.
  const u32 m = 0x80000000;
  // Division by 0 goes on without a stop, giving 0 for 7 and -1 for -7, and 0x80000000 by -1 gives
  // -1. The remainder follows as a - (a / b) * b, so 7 by 0 is 7 - 0 = 7, and 0x80000000 by -1 is
  // 0x80000000 - 1 = 0x7FFFFFFF.
  run_cases({
      {"iadd wraps", binary(28, 0x7FFFFFFF, 1), 0x80000000},
      {"isub", binary(29, 3, 5), u32(-2)},
      {"imul low bits", binary(30, 0x10000, 0x10001), 0x10000},
      {"idiv", binary(31, u32(-7), 2), u32(-3)},
      {"idiv by 0, positive", binary(31, 7, 0), 0},
      {"idiv by 0, negative", binary(31, u32(-7), 0), u32(-1)},
      {"idiv 0x80000000 by -1", binary(31, m, u32(-1)), u32(-1)},
      {"imod", binary(32, u32(-7), 2), u32(-1)},
      {"imod by 0 gives a", binary(32, 7, 0), 7},
      {"imod 0x80000000 by -1", binary(32, m, u32(-1)), 0x7FFFFFFF},
      {"imin signed", binary(36, 5, u32(-1)), u32(-1)},
      {"imin keeps a", binary(36, u32(-5), 1), u32(-5)},
      {"imax signed", binary(37, u32(-5), 1), 1},
      {"ilt", binary(41, u32(-1), 0), 1},
      {"igt", binary(42, u32(-1), 0), 0},
      {"ile", binary(43, 4, 4), 1},
      {"ige", binary(44, 3, 4), 0},
      {"ieq of +0 and -0 words", binary(45, 0, m), 0},
      {"ine", binary(46, 0, m), 1},
      {"land with -0.0", binary(47, m, 2), 1},
      {"land with 0", binary(47, m, 0), 0},
      {"lor", binary(48, 0, m), 1},
      {"lor of zeros", binary(48, 0, 0), 0},
      {"lxor", binary(50, 3, 0), 1},
      {"lxor of two trues", binary(50, 3, m), 0},
      {"and", binary(57, 0xF0F0F0F0, 0x3C3C3C3C), 0x30303030},
      {"or", binary(58, 0xF0F0F0F0, 0x0F000000), 0xFFF0F0F0},
      {"xor", binary(59, 0xF0F0F0F0, 0xFFFFFFFF), 0x0F0F0F0F},
      {"rand range with a = b", binary(39, 42, 42), 42},
  });
}

TEST(TUL_ByteCodeEval, RandomOpcodesDrawOnceEach) {
  Evaluator w;
  // One step of the generator, modulo 2^32; the results use its upper 16 bits. One evaluator runs
  // all three programs, so the seed carries over from each to the next.
  const u32 s1 = 0x12345678u * 214013 + 2531011;
  // The random number replaces the operand, so 0xDEAD must leave no trace in the result.
  const u32 bit = w.run(unary(11, 0xDEAD));
  EXPECT_EQ(bit, ((s1 >> 16) * 2) >> 16);
  EXPECT_EQ(w.e.r32(0x804D5F90), s1);
  const u32 s2 = s1 * 214013 + 2531011;
  // Both ends belong to the range: 10 to 19 are ten values, so the draw is scaled by 10 and then
  // added to 10.
  EXPECT_EQ(w.run(binary(39, 10, 19)), 10 + (((s2 >> 16) * 10) >> 16));
  const u32 s3 = s2 * 214013 + 2531011;
  EXPECT_EQ(w.run(unary(12, 0xDEAD)), bits(f32(f32(s3 >> 16) / 65536.0f)));
  // Reaching s3 exactly shows that none of the three opcodes drew a second time.
  EXPECT_EQ(w.e.r32(0x804D5F90), s3);
  // The random bit and the random range draw from sites of their own, in that order.
  Evaluator v;
  constexpr u32 TUL_Randi = 0x80380580;
  v.e.answer(TUL_Randi, 1);
  EXPECT_EQ(v.run(binary(39, 10, 19)), 11u);
  EXPECT_EQ(v.run(unary(11, 0xDEAD)), 1u);
  // Sites are numbered by their place in the evaluator's code, while the list is in the order of
  // the calls. The range opcode ran first but holds the second site, hence 1 before 0.
  EXPECT_EQ(v.e.sites(Eval, TUL_Randi), (std::vector<u32>{1, 0}));
}

// The pushes and pops through stand-ins that keep the stack as the list
// functions do (a new node in front; a pop answers the node below), so that
// each call's site shows. The guest code holds the operand handlers' calls
// first (push input, branch, pop, push, pick), then END's emptying loop, then
// one pop in each two-operand opcode, in the order of the handler table.
TEST(TUL_ByteCodeEval, EachPushAndPopReturnsToItsHandlersSite) {
  constexpr u32 Prepend = 0x8037E538, Remove = 0x8037E67C, kNodes = 0x80760000;
  const u32 one = bits(1.0f);
  // The pop site of a two-operand opcode: 3 for FADD (23) upward, 40 and 49 being one-operand.
  const auto pop_site = [](u32 op) { return 3 + (op - 23) - (op > 40 ? 1 : 0) - (op > 49 ? 1 : 0); };
  struct Sites {
    const char* what;
    Bytes program;
    std::vector<u32> pushes, pops;
  };
  // A two-operand opcode pops one cell and leaves its result in the other, so a binary program
  // shows two pushes, one pop at the opcode's own site and one at END's site 2. By the formula
  // opcode 50 pops at 3 + 27 - 1 - 1 = 28. The repeated 1 under "pop two" is a single call made in
  // a loop.
  const Sites cases[] = {
      {"push an input", cat({{2, 0, 0}, kEnd}), {0}, {2}},
      {"a branch pops its word", cat({push(one), push(0x1111), {3, 0, 0}, kEnd}), {1, 1}, {0, 2}},
      {"pop two", cat({push(one), push(one), push(one), {5, 2}, kEnd}), {1, 1, 1}, {1, 1, 2}},
      {"pick then add", cat({push(one), {60, 0}, {23}, kEnd}), {1, 2}, {pop_site(23), 2}},
      {"integer add", binary(28, 1, 2), {1, 1}, {pop_site(28), 2}},
      {"angle", binary(38, one, one), {1, 1}, {pop_site(38), 2}},
      {"integer less", binary(41, 1, 2), {1, 1}, {pop_site(41), 2}},
      {"logical or", binary(48, 1, 0), {1, 1}, {pop_site(48), 2}},
      {"logical exclusive or", binary(50, 1, 0), {1, 1}, {pop_site(50), 2}},
      {"float less", binary(51, one, one), {1, 1}, {pop_site(51), 2}},
      {"bitwise exclusive or", binary(59, 1, 3), {1, 1}, {pop_site(59), 2}},
  };
  for (const Sites& c : cases) {
    SCOPED_TRACE(c.what);
    Evaluator w;
    // A cell is 8 bytes: the link to the cell below at 0, taken from r3, and the value at 4, taken
    // from r4. The next free address lives inside the lambda and moves on with each push, so cells
    // are not reused within a case.
    w.e.stub(Prepend, [&w, next = kNodes](rt::Cpu& cpu) mutable {
      w.e.w32(next, cpu.regs.gpr[3]);
      w.e.w32(next + 4, cpu.regs.gpr[4]);
      cpu.regs.gpr[3] = next;
      next += 8;
    });
    // The bottom cell's link is 0, and a 0 stays 0, so END's loop sees an empty stack after the
    // last cell.
    w.e.stub(Remove, [&w](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? 0 : w.e.r32(cpu.regs.gpr[3]); });
    w.run(c.program, {one});
    EXPECT_EQ(w.e.sites(Eval, Prepend), c.pushes);
    EXPECT_EQ(w.e.sites(Eval, Remove), c.pops);
  }
}

TEST(TUL_ByteCodeEval, PassesSinglesToItsCallees) {
  Evaluator w;
  w.run(unary(13, bits(0.3f)));
  const auto& call = w.e.fixture().calls_to(sinf).front();
  EXPECT_EQ(call.farg(1), f64(f32(2.0 * f64(0.3f)))) << "BKA applied in double and rounded";
  w.run(binary(33, bits(1.25f), bits(-2.0f)));
  const auto& p = w.e.fixture().calls_to(powf).front();
  EXPECT_EQ(p.farg(1), 1.25);
  EXPECT_EQ(p.farg(2), -2.0);
  w.run(binary(27, bits(1.0f), bits(3.0f)));
  EXPECT_TRUE(w.e.calls_to(cvt_dbl_usll, 1).empty()) << "|b| > |a|: no division";
}

TEST(TUL_ByteCodeEval, TheZeroConstantIsReadForTheSignTests) {
  // Moving the zero constant to 0.25 makes 0.125 count as negative: the absolute value negates it,
  // and the square root hands it back as it came.
  Evaluator w(0.25f);
  EXPECT_EQ(w.run(unary(21, bits(0.125f))), bits(-0.125f)) << "below 0.25: negated";
  EXPECT_EQ(w.run(unary(22, bits(0.125f))), bits(0.125f)) << "not above 0.25: unchanged";
}

TEST(TUL_ByteCodeEval, StopsOnBadPrograms) {
  struct Stop {
    const char* what;
    Bytes program;
    std::string text;
    std::vector<u32> inputs = {};
    // Call sites in code order, counted from 0. The list stays empty when the stop is an
    // assertion.
    std::vector<u32> vozaz_sites = {};  // among the evaluator's panics
  };
  const auto vozaz = [](u32 line, u32 message) {
    return fmt::format("TUL_Vozaz({:#010x}, {}, {:#010x})", kFile, line, message);
  };
  // A two-operand opcode checks first for an empty stack and then for a second entry, with the
  // same line number but another message. A pick index has to be below the depth, so 2 stops when
  // there are two entries. An input index has to be below the input count in the same way.
  const Stop stops[] = {
      {"a one-operand opcode on an empty stack", {9}, assert_text(kFile, 387, kNonEmpty)},
      {"end on an empty stack", {1}, assert_text(kFile, 339, kNonEmpty)},
      {"a two-operand opcode on an empty stack", {23}, assert_text(kFile, 501, kNonEmpty)},
      {"a two-operand opcode with one entry", cat({push(1), {23}}), assert_text(kFile, 501, kSecond)},
      {"an integer opcode with one entry", cat({push(1), {59}}), assert_text(kFile, 688, kSecond)},
      {"a branch on an empty stack", {3, 0, 0}, assert_text(kFile, 307, kNonEmpty)},
      {"an input index at the count", {2, 0, 2}, assert_text(kFile, 281, 0x804074FC), {1, 2}},
      {"a pick as deep as the stack", cat({push(1), push(2), {60, 2}}), vozaz(299, kEmpty), {}, {1}},
      {"opcode 255", {255, 0}, vozaz(323, 0x80407538), {}, {2}},
      {"an undefined opcode", {61}, vozaz(700, kEmpty), {}, {0}},
      {"another undefined opcode", {254}, vozaz(700, kEmpty), {}, {0}},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.what);
    Evaluator w;
    // Set beforehand so that the float_args() checks below pass only if the evaluator clears this
    // bit before its variadic report.
    w.e.cpu().regs.cr |= 0x02000000;
    EXPECT_EQ(w.stop(s.program, s.inputs), s.text);
    // The undefined opcode's report and panic come first, then the pick's, then opcode 255's.
    EXPECT_EQ(w.e.sites(Eval, fn::TUL_Vozaz), s.vozaz_sites);
    const auto reports = w.e.fixture().calls_to(os::OSReport);
    // The case's text chooses the report checks, so a case renamed without the word "pick" or
    // "undefined" would land in the last branch, which expects no report.
    if (std::string(s.what).find("pick") != std::string::npos) {
      EXPECT_EQ(w.e.sites(Eval, os::OSReport), (std::vector<u32>{1}));
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), 0x80407510u);
      EXPECT_EQ(reports[0].arg(4), 2u);
      EXPECT_FALSE(reports[0].float_args());
    } else if (std::string(s.what).find("undefined") != std::string::npos) {
      EXPECT_EQ(w.e.sites(Eval, os::OSReport), (std::vector<u32>{0}));
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), 0x80407574u);
      // The reported number is compared with the first program byte, so a case of this kind has to
      // begin with its opcode and push nothing before it.
      EXPECT_EQ(reports[0].arg(4), u32(s.program[0]));
      EXPECT_FALSE(reports[0].float_args());
    } else {
      EXPECT_TRUE(reports.empty());
    }
  }
}

// Each depth check asserts from its own handler: the operand handlers' two
// first (push input, branch), then one per one-operand opcode and two per
// two-operand opcode (the empty stack's, then the second entry's), in the
// order of the handler table (END, FTOI ... SQRT, IABS, LNOT, FADD ... XOR).
// (The planted listing repeats each callee once in 19 words, so it holds 74
// assert sites: the cases stay below that.)
TEST(TUL_ByteCodeEval, EachDepthAssertReturnsToItsOwnSite) {
  struct Check {
    const char* what;
    Bytes program;
    u32 site;
    std::vector<u32> inputs = {};
  };
  // One-operand opcodes start at site 3 with opcode 7, so 9 has 5 and 22 has 18; then 40 has 19
  // and 49 has 20. From 21 on each two-operand opcode takes two sites. Opcode 41 is the 18th of
  // them, so its second check is at 21 + 2 * 17 + 1 = 56, and that of opcode 50 at 72, still below
  // 74.
  const Check checks[] = {
      {"an input index at the count", {2, 0, 1}, 0, {7}},
      {"a branch on an empty stack", {3, 0, 0}, 1},
      {"end on an empty stack", {1}, 2},
      {"negate on an empty stack", {9}, 5},
      {"integer absolute value", {40}, 19},
      {"logical not", {49}, 20},
      {"add on an empty stack", {23}, 21},
      {"add with one entry", cat({push(1), {23}}), 22},
      {"subtract with one entry", cat({push(1), {24}}), 24},
      {"integer less with one entry", cat({push(1), {41}}), 21 + 2 * 17 + 1},
      {"logical exclusive or with one entry", cat({push(1), {50}}), 21 + 2 * 25 + 1},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.what);
    Evaluator w;
    // The text of the stop is dropped here, since only the site of the assertion matters.
    w.stop(c.program, c.inputs);
    EXPECT_EQ(w.e.sites(Eval, fn::assert_), std::vector<u32>{c.site});
  }
}

TEST(TUL_ByteCodeEval, WhenTheStopsReturnTheLoopGoesOnAsTheGuestCodeDoes) {
  {
    SCOPED_TRACE("after the assertion the missing entry is read");
    Evaluator w;
    w.e.stub(fn::assert_);
    EXPECT_EQ(w.stop({9}), "unmapped read of 4 bytes at 0x00000004");
  }
  struct Case {
    const char* what;
    Bytes program;
    std::vector<std::vector<u32>> vozaz;
    std::vector<u32> sites;
  };
  // Each program goes on to its END and answers the 2 pushed last, so a pick too deep pushes
  // nothing and an undefined opcode leaves the stack alone. Opcode 255 panics twice and takes the
  // byte behind it along: run as an opcode, 7 would convert the tiny float with the bits 2 to the
  // integer 0.
  const Case cases[] = {
      {"a pick too deep", cat({push(1), push(2), {60, 2}, kEnd}), {{kFile, 299, kEmpty}}, {1}},
      {"opcode 255, with the second vozaz",
       cat({push(2), {255, 7}, kEnd}),
       {{kFile, 323, 0x80407538}, {kFile, 326, 0x80407550}},
       {2, 3}},
      {"an undefined opcode", cat({push(2), {200}, kEnd}), {{kFile, 700, kEmpty}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Evaluator w;
    w.e.stub(fn::TUL_Vozaz);
    // Going through run() also checks that the stack cells are freed after a panic that returned.
    EXPECT_EQ(w.run(c.program), 2u);
    EXPECT_EQ(w.e.calls_to(fn::TUL_Vozaz, 3), c.vozaz);
    EXPECT_EQ(w.e.sites(Eval, fn::TUL_Vozaz), c.sites);
  }
}

}  // namespace
}  // namespace korv::game::sub8
