// The interpreter against qemu-ppc's user mode for integer and standard
// floating-point instructions: batches of generated cases, each loading a
// register and memory state, running one instruction and storing every
// register, are assembled into one static PowerPC program. qemu runs it
// and writes the memory it produced to standard output; the interpreter runs
// the same code from the same state; both memories must agree.
//
// Left out on purpose, because the interpreter follows the console there and
// qemu does not: the undefined divides, stwcx. without a reservation, FPSCR
// (and so CR1 of recorded floating-point instructions and mffs), the high
// word of fctiw/fctiwz, estimates, paired singles and the time base.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"

namespace korv::ppc {
namespace {

using korv::f32;
using korv::f64;
using korv::i32;
using korv::u8;

// The program is linked here and its flat image is loaded into the interpreter's memory at the
// same address. Pointers and link values land in compared registers, so a different load address
// would make equal behaviour look like a difference.
constexpr u32 kLinkBase = 0x80100000;

// One case's state block: the registers before (in) and after (out), then
// a 64-byte memory buffer that loads and stores use.
namespace block {
constexpr u32 kGpr = 0;      // r0-r31
constexpr u32 kCr = 128;
constexpr u32 kXer = 132;
constexpr u32 kCtr = 136;
constexpr u32 kLr = 140;
// Written just in the out half; the in copy is assembled as zero, and so stays zero in both
// memories for cases that aren't branches.
constexpr u32 kTaken = 144;  // which way a branch went
// Holds r0 while the branch marker is recorded. The in half's copy is used, which lies outside the
// compared range.
constexpr u32 kScratch = 148;
// 152 is a multiple of 8, so lfd and stfd see aligned addresses in the in half and, at 408 + 152 =
// 560, in the out half.
constexpr u32 kFpr = 152;    // f0-f31
constexpr u32 kRegs = 408;
constexpr u32 kOut = kRegs;  // the out registers follow the in registers
// The out registers end at 408 + 408 = 816; the next multiple of 32 is 832, which leaves 16 bytes
// of padding that stay zero.
constexpr u32 kBuffer = 832;  // 32-byte aligned, for dcbz
constexpr u32 kBufferSize = 64;
// 832 + 64 = 896 = 28 * 32, so the .balign before a block adds no padding and block i starts
// exactly at i * 896. The comparison loop relies on that to find a case by its index.
constexpr u32 kSize = kBuffer + kBufferSize;  // blocks are 32-byte aligned
}  // namespace block

// Everything program() needs to emit one case. Labels in these strings carry the case's index in
// the vector, so a case can't be moved to another position once its text is built.
struct Case {
  std::string text;  // the instruction (or instructions) under test
  // When false the FPRs are neither loaded nor stored, and their out slots stay zero in both
  // memories.
  bool fp = false;   // loads and stores the FPRs
  // Makes program() define the label taken_N and record whether control arrived there or fell
  // through.
  bool branch = false;
  // -1 means that all FPR bytes are compared.
  int fctiw_target = -1;  // FPR whose high word differs on purpose
  // Initial state.
  std::array<u32, 32> gpr{};
  u32 cr = 0, xer = 0, ctr = 0;
  // Both end up in a .long directive, so a number and a label are equally good for LR. For CTR, an
  // empty ctr_label means that the numeric ctr is used.
  std::string lr = "0", ctr_label;  // LR (and CTR) may name a label
  // An entry here replaces the number in gpr for that register; the assembler and linker resolve
  // the expression to an address.
  std::map<u32, std::string> gpr_expr;  // GPRs that point into the buffer
  std::array<u64, 32> fpr{};
  std::array<u8, block::kBufferSize> buffer{};
};

// Draws operands and start states from one seeded stream, leaning towards edge values. The seed
// fixes the stream, but calls to u() inside one argument list have no fixed order in C++, so
// another compiler may build different cases from it.
class Generator {
 public:
  explicit Generator(u32 seed) : rng_(seed) {}

  // Gives 0 to n - 1; n must not be zero.
  u32 u(u32 n) { return u32(rng_() % n); }
  // Seven of the eight choices are edge values: zero, one, all ones, the signed extremes and small
  // numbers of both signs. With u(64) = 5, case 6 gives 0xFFFFFFFB, which is -5.
  u32 word() {
    switch (u(8)) {
      case 0: return 0;
      case 1: return 1;
      case 2: return 0xFFFFFFFF;
      case 3: return 0x80000000;
      case 4: return 0x7FFFFFFF;
      case 5: return u(64);
      case 6: return u32(-i32(u(64)));
      default: return u32(rng_());
    }
  }
  // A register operand: r0-r30 (r31 holds the state block).
  u32 reg() { return u(31); }
  // For base registers: as the base of a load or store, r0 means the constant zero, so a buffer
  // pointer placed there would be ignored.
  u32 reg_nonzero() { return 1 + u(30); }

  u64 dbl() {
    // Besides zeros and infinities the pool has double denormals, a value too small for a normal
    // single (1e-40), and the first integers past either end of the signed 32-bit range, which
    // fctiw has to saturate.
    static const f64 pool[] = {0.0, -0.0, 1.0, -1.0, 0.5, 3.0, -2.5, 1e300, -1e-300, 0x1p-1070, -0x1p-1060,
                               INFINITY, -INFINITY, 65536.25, 2147483648.0, -2147483649.0, 0.1, 1e-40};
    switch (u(6)) {
      case 0: return std::bit_cast<u64>(pool[u(std::size(pool))]);
      case 1: return 0x7FF8000000000000ull | (u64(rng_()) & 0xFFFFFFFFFFull) | (u64(u(2)) << 63);  // quiet NaN
      default: {
        const u64 bits = (u64(rng_()) << 32) | u32(rng_());
        // Keeps the random sign and fraction but sets the exponent field to 983 to 1062, that is
        // 2^-40 to 2^39. Operands this close in size make sums and fused operations round instead
        // of one side vanishing.
        return (bits & ~0x7FF0000000000000ull) | (u64(1023 - 40 + u(80)) << 52);
      }
    }
  }
  // A value exactly representable in single precision.
  u64 single_value() {
    static const f32 pool[] = {0.0f, -0.0f, 1.0f, -1.0f, 0x1p-149f, -0x1p-140f, 3.0e38f, INFINITY, -INFINITY,
                               1.5f, 0.1f};
    // A quarter of the draws come from the pool. The others have a random sign and fraction with
    // an exponent field of 107 to 146, or 2^-20 to 2^19.
    f32 v;
    if (u(4) == 0) v = pool[u(std::size(pool))];
    else v = std::bit_cast<f32>((u32(rng_()) & 0x807FFFFF) | ((127 - 20 + u(40)) << 23));
    // Widening from single to double is exact, so the register holds just the value chosen above.
    return std::bit_cast<u64>(f64(v));
  }

  // Fills the whole state at random, FPRs included even when fp is false. r31 gets a value too,
  // but program() never loads it, because that register addresses the block.
  Case start(bool fp) {
    Case c;
    c.fp = fp;
    for (u32& r : c.gpr) r = word();
    c.cr = u32(rng_());
    // The mask leaves SO, OV and CA in the top three bits and the string byte count in the low
    // seven.
    c.xer = u32(rng_()) & 0xE000007F;  // the bits the processor keeps
    c.ctr = word();
    for (u64& f : c.fpr) f = dbl();
    for (u8& b : c.buffer) b = u8(rng_());
    return c;
  }

  // Shared by all case builders in turn, so an extra draw in one of them changes the cases that
  // follow.
  std::mt19937 rng_;
};

// Cases of integer instructions, register forms.
void integer_cases(Generator& g, std::vector<Case>& out, int count) {
  // The tables group mnemonics by operand layout. These seven and the unary ones below accept both
  // the o and the dot suffix; mulhw and mulhwu have no o form and are handled apart.
  static const char* const xo_ops[] = {"add", "addc", "adde", "subf", "subfc", "subfe", "mullw"};
  static const char* const xo_unary[] = {"neg", "addme", "addze", "subfme", "subfze"};
  static const char* const logical[] = {"and", "andc", "or", "orc", "xor", "nor", "nand", "eqv", "slw", "srw",
                                        "sraw"};
  static const char* const unary_logical[] = {"cntlzw", "extsb", "extsh"};
  static const char* const cr_ops[] = {"crand", "crandc", "creqv", "crnand", "crnor", "cror", "crorc", "crxor"};
  for (int i = 0; i < count; ++i) {
    Case c = g.start(false);
    // Drawn independently, so they may coincide. That covers instructions whose destination is
    // also a source.
    const u32 d = g.reg(), a = g.reg(), b = g.reg();
    const std::string dot = g.u(2) ? "." : "";
    const std::string o = g.u(2) ? "o" : "";
    switch (g.u(18)) {
      case 0: c.text = fmt::format("{}{}{} {},{},{}", xo_ops[g.u(std::size(xo_ops))], o, dot, d, a, b); break;
      case 1: c.text = fmt::format("{}{}{} {},{}", xo_unary[g.u(std::size(xo_unary))], o, dot, d, a); break;
      case 2: c.text = fmt::format("{}{} {},{},{}", g.u(2) ? "mulhw" : "mulhwu", dot, d, a, b); break;
      // For example, 0x80000000 divided by 0xFFFFFFFF becomes a division by 7. The same filter
      // serves divwu, where it merely narrows the inputs.
      case 3: {
        // Only defined divides: no zero divisor, no 0x80000000 / -1.
        if (c.gpr[b] == 0 || (c.gpr[a] == 0x80000000 && c.gpr[b] == 0xFFFFFFFF) || a == b) c.gpr[b] = 7;
        // Such a case is dropped, so fewer than count cases may come out. Later builders therefore
        // number their labels from out.size() and not from a loop counter.
        if (a == b) continue;
        c.text = fmt::format("{}{}{} {},{},{}", g.u(2) ? "divw" : "divwu", o, dot, d, a, b);
        break;
      }
      // Logical, shift and rotate instructions name the destination first but encode it in the rA
      // field, hence a before d here and in the cases below.
      case 4: c.text = fmt::format("{}{} {},{},{}", logical[g.u(std::size(logical))], dot, a, d, b); break;
      case 5: c.text = fmt::format("{}{} {},{}", unary_logical[g.u(std::size(unary_logical))], dot, a, d); break;
      case 6: c.text = fmt::format("srawi{} {},{},{}", dot, a, d, g.u(32)); break;
      case 7:
        // The mask bounds are free to cross: begin 28 with end 3 selects bits 28 to 31 and 0 to 3.
        // rlwimi also reads its destination, keeping the bits outside the mask.
        c.text = fmt::format("{}{} {},{},{},{},{}", g.u(2) ? "rlwinm" : "rlwimi", dot, a, d, g.u(32), g.u(32), g.u(32));
        break;
      case 8: c.text = fmt::format("rlwnm{} {},{},{},{},{}", dot, a, d, b, g.u(32), g.u(32)); break;
      // The second operand is the L field, zero for a 32-bit compare.
      case 9: c.text = fmt::format("{} {},{},{},{}", g.u(2) ? "cmp" : "cmpl", g.u(8), 0, a, b); break;
      case 10: {
        static const char* const imm[] = {"addi", "addis", "addic", "addic.", "subfic", "mulli"};
        // These immediates are signed, so a draw of 65535 is written as -1. With a = 0, addi and
        // addis add to the constant zero and not to r0.
        c.text = fmt::format("{} {},{},{}", imm[g.u(std::size(imm))], d, a, i32(std::int16_t(g.u(65536))));
        break;
      }
      case 11: {
        static const char* const imm[] = {"ori", "oris", "xori", "xoris", "andi.", "andis."};
        // Logical immediates are unsigned and written as 0 to 65535.
        c.text = fmt::format("{} {},{},{}", imm[g.u(std::size(imm))], a, d, g.u(65536));
        break;
      }
      case 12:
        c.text = g.u(2) ? fmt::format("cmpi {},0,{},{}", g.u(8), a, i32(std::int16_t(g.u(65536))))
                        : fmt::format("cmpli {},0,{},{}", g.u(8), a, g.u(65536));
        break;
      case 13: c.text = fmt::format("{} {},{},{}", cr_ops[g.u(std::size(cr_ops))], g.u(32), g.u(32), g.u(32)); break;
      case 14: c.text = fmt::format("mcrf {},{}", g.u(8), g.u(8)); break;
      case 15: c.text = g.u(2) ? fmt::format("mfcr {}", d) : fmt::format("mtcrf {},{}", g.u(256), d); break;
      // The mtcrf mask has one bit per CR field, so the draw covers anything from no field to all
      // eight.
      case 16: c.text = fmt::format("mcrxr {}", g.u(8)); break;
      case 17: {
        static const char* const moves[] = {"mfxer", "mtxer", "mflr", "mtlr", "mfctr", "mtctr"};
        const u32 k = g.u(std::size(moves));
        // k == 1 is mtxer; its source gets the same mask as the starting XER. mtlr may load any
        // word, since run_cases keeps its own return address in memory.
        if (k == 1) c.gpr[d] &= 0xE000007F;
        c.text = fmt::format("{} {}", moves[k], d);
        break;
      }
    }
    out.push_back(std::move(c));
  }
}

// Cases of loads and stores: the base register points into the buffer.
void memory_cases(Generator& g, std::vector<Case>& out, int count) {
  // update writes the effective address back to the base register; indexed takes the offset from a
  // second register instead of a displacement. With fp set, the data register number means an FPR.
  struct Access {
    const char* name;
    u32 size;
    bool update, indexed, fp, store;
  };
  static const Access accesses[] = {
      {"lbz", 1, false, false, false, false},  {"lbzu", 1, true, false, false, false},
      {"lbzx", 1, false, true, false, false},  {"lbzux", 1, true, true, false, false},
      {"lhz", 2, false, false, false, false},  {"lhzu", 2, true, false, false, false},
      {"lhzx", 2, false, true, false, false},  {"lhzux", 2, true, true, false, false},
      {"lha", 2, false, false, false, false},  {"lhau", 2, true, false, false, false},
      {"lhax", 2, false, true, false, false},  {"lhaux", 2, true, true, false, false},
      {"lwz", 4, false, false, false, false},  {"lwzu", 4, true, false, false, false},
      {"lwzx", 4, false, true, false, false},  {"lwzux", 4, true, true, false, false},
      {"lhbrx", 2, false, true, false, false}, {"lwbrx", 4, false, true, false, false},
      {"stb", 1, false, false, false, true},   {"stbu", 1, true, false, false, true},
      {"stbx", 1, false, true, false, true},   {"stbux", 1, true, true, false, true},
      {"sth", 2, false, false, false, true},   {"sthu", 2, true, false, false, true},
      {"sthx", 2, false, true, false, true},   {"sthux", 2, true, true, false, true},
      {"stw", 4, false, false, false, true},   {"stwu", 4, true, false, false, true},
      {"stwx", 4, false, true, false, true},   {"stwux", 4, true, true, false, true},
      {"sthbrx", 2, false, true, false, true}, {"stwbrx", 4, false, true, false, true},
      {"lfs", 4, false, false, true, false},   {"lfsu", 4, true, false, true, false},
      {"lfsx", 4, false, true, true, false},   {"lfsux", 4, true, true, true, false},
      {"lfd", 8, false, false, true, false},   {"lfdu", 8, true, false, true, false},
      {"lfdx", 8, false, true, true, false},   {"lfdux", 8, true, true, true, false},
      {"stfs", 4, false, false, true, true},   {"stfsu", 4, true, false, true, true},
      {"stfsx", 4, false, true, true, true},   {"stfsux", 4, true, true, true, true},
      {"stfd", 8, false, false, true, true},   {"stfdu", 8, true, false, true, true},
      {"stfdx", 8, false, true, true, true},   {"stfdux", 8, true, true, true, true},
      {"stfiwx", 4, false, true, true, true},
  };
  for (int i = 0; i < count; ++i) {
    // The position this case will take in out. program() numbers the state_N labels the same way,
    // so exactly one push has to follow.
    const u32 index = u32(out.size());
    const Access& acc = accesses[g.u(std::size(accesses))];
    Case c = g.start(acc.fp);
    const std::string buffer = fmt::format("state_{} + {}", index, block::kBuffer);
    const u32 d = g.reg();
    // A loading update form may not have its base as the integer destination: both the loaded
    // value and the new address would go there. Stores and FPR loads have no such clash.
    u32 a = g.reg_nonzero();
    while (acc.update && !acc.store && !acc.fp && a == d) a = g.reg_nonzero();
    // Aligned accesses (the processor traps unaligned floating ones).
    const u32 offset = g.u((block::kBufferSize - 8) / acc.size) * acc.size;
    if (acc.fp && acc.store && std::string(acc.name).starts_with("stfs")) c.fpr[d] = g.dbl();
    if (acc.indexed) {
      // The index has to differ from the base, because one register can't hold both the pointer
      // and the rest of the offset.
      u32 b = g.reg_nonzero();
      while (b == a || (acc.update && !acc.store && !acc.fp && b == d)) b = g.reg_nonzero();
      // Divides the offset between the two registers: offset 20 with split 7 puts buffer + 7 in a
      // and 13 in b. Offsets are multiples of the access size and the access ends by byte 56, so
      // it stays inside the 64-byte buffer.
      const u32 split = g.u(offset + 1);
      c.gpr_expr[a] = fmt::format("{} + {}", buffer, split);
      c.gpr[b] = offset - split;
      c.text = fmt::format("{} {},{},{}", acc.name, d, a, b);
    } else {
      const i32 disp = i32(g.u(33)) - 16;
      // The base makes up for the displacement: offset 8 with displacement -5 gives buffer + 13.
      // It may point below the buffer, as with offset 0 and displacement 16, but the effective
      // address is still the chosen offset.
      c.gpr_expr[a] = fmt::format("{} + {}", buffer, i32(offset) - disp);
      c.text = fmt::format("{} {},{}({})", acc.name, d, disp, a);
    }
    out.push_back(std::move(c));
  }
  // lmw, stmw and dcbz.
  for (int i = 0; i < count / 8; ++i) {
    const u32 index = u32(out.size());
    Case c = g.start(false);
    const std::string buffer = fmt::format("state_{} + {}", index, block::kBuffer);
    const u32 d = 24 + g.u(7);  // r24-r30
    // Gives r1 to r(d-1), so the base is never among the registers lmw loads, which would be an
    // invalid form.
    const u32 a = 1 + g.u(d - 1);
    c.gpr_expr[a] = buffer;
    switch (g.u(3)) {
      case 0:
        // lmw loads r31 too, which holds the state block: point it back.
        c.text = fmt::format("lmw {0},0({1})\n        lis 31, state_{2}@ha\n        addi 31, 31, state_{2}@l", d, a,
                             index);
        break;
      // At most r24 to r31, 32 bytes from offset 4. The last word stored is r31, the block's own
      // address, which is equal in both runs.
      case 1: c.text = fmt::format("stmw {},4({})", d, a); break;
      case 2:
        // Points anywhere in the buffer's second 32-byte line: 45 has to clear bytes 32 to 63 and
        // leave the first half untouched.
        c.gpr_expr[a] = fmt::format("{} + {}", buffer, 32 + g.u(32));
        c.text = fmt::format("dcbz 0,{}", a);
        break;
    }
    out.push_back(std::move(c));
  }
}

// Conditional and indirect branches: the state block records which way.
void branch_cases(Generator& g, std::vector<Case>& out, int count) {
  for (int i = 0; i < count; ++i) {
    Case c = g.start(false);
    c.branch = true;
    const u32 index = u32(out.size());
    const std::string taken = fmt::format("taken_{}", index);
    // The BO values with their z bits clear (the assembler refuses others).
    static const u32 bos[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20};
    // The BO values that don't decrement CTR. bcctr takes its target from CTR, so a decrementing
    // form would be invalid.
    static const u32 ctr_bos[] = {4, 5, 12, 13, 20};
    const u32 bo = bos[g.u(std::size(bos))];
    const u32 bi = g.u(32);
    const std::string l = g.u(2) ? "l" : "";
    // Decrementing 0, 1 or 2 gives 0xFFFFFFFF, 0 or 1, so both outcomes of the CTR test occur.
    c.ctr = g.u(3);
    switch (g.u(3)) {
      case 0: c.text = fmt::format("bc{} {},{},{}", l, bo, bi, taken); break;
      // LR starts as the target's address. The linking form has to read that target before it
      // overwrites LR with the return address.
      case 1: c.lr = taken; c.text = fmt::format("bclr{} {},{},0", l, bo, bi); break;
      case 2:
        // Replaces the small count drawn above, since here CTR is the branch target.
        c.ctr_label = taken;
        c.text = fmt::format("bcctr{} {},{},0", l, ctr_bos[g.u(std::size(ctr_bos))], bi);
        break;
    }
    out.push_back(std::move(c));
  }
}

// Floating-point arithmetic, conversions, moves and compares.
void fp_cases(Generator& g, std::vector<Case>& out, int count) {
  static const char* const two[] = {"fadd", "fsub", "fdiv"};
  static const char* const two_single[] = {"fadds", "fsubs", "fdivs"};
  static const char* const fused[] = {"fmadd", "fmsub", "fnmadd", "fnmsub"};
  static const char* const fused_single[] = {"fmadds", "fmsubs", "fnmadds", "fnmsubs"};
  static const char* const unary[] = {"fneg", "fabs", "fnabs", "fmr", "frsp"};
  for (int i = 0; i < count; ++i) {
    Case c = g.start(true);
    // cc is the multiplier field: fmul computes a * cc, and the fused forms combine a * cc with b.
    const u32 d = g.u(32), a = g.u(32), b = g.u(32), cc = g.u(32);
    // Single-precision arithmetic is defined for operands that fit a single, so the three source
    // registers are redrawn. The other registers keep their doubles.
    auto singles = [&] {
      for (u32 r : {a, b, cc}) c.fpr[r] = g.single_value();
    };
    switch (g.u(10)) {
      case 0: c.text = fmt::format("{} {},{},{}", two[g.u(3)], d, a, b); break;
      case 1: c.text = fmt::format("fmul {},{},{}", d, a, cc); break;
      case 2: c.text = fmt::format("{} {},{},{},{}", fused[g.u(4)], d, a, cc, b); break;
      case 3: singles(); c.text = fmt::format("{} {},{},{}", two_single[g.u(3)], d, a, b); break;
      case 4: singles(); c.text = fmt::format("fmuls {},{},{}", d, a, cc); break;
      case 5: singles(); c.text = fmt::format("{} {},{},{},{}", fused_single[g.u(4)], d, a, cc, b); break;
      case 6: c.text = fmt::format("fsel {},{},{},{}", d, a, cc, b); break;
      case 7: c.text = fmt::format("{} {},{}", unary[g.u(std::size(unary))], d, b); break;
      case 8:
        // Tells the comparison which FPR has a high word to skip.
        c.fctiw_target = int(d);
        c.text = fmt::format("{} {},{}", g.u(2) ? "fctiw" : "fctiwz", d, b);
        break;
      case 9: c.text = fmt::format("{} {},{},{}", g.u(2) ? "fcmpu" : "fcmpo", g.u(8), a, b); break;
    }
    out.push_back(std::move(c));
  }
}

// Builds the assembly source: a Linux entry point, then one straight run of code that loads,
// executes and stores case after case, then the state blocks in the same order. The interpreter
// enters at run_cases, so it never meets the system calls in _start.
std::string program(const std::vector<Case>& cases) {
  std::string s;
  // System call 4 writes the bytes from states to states_end to descriptor 1, and call 1 exits
  // with status 0. run_cases saves LR in memory because the cases overwrite LR and nearly all
  // other registers; it uses no stack.
  s += R"(        .text
        .globl  _start, run_cases, states, states_end
_start:
        bl      run_cases
        li      0, 4
        li      3, 1
        lis     4, states@ha
        addi    4, 4, states@l
        lis     5, (states_end - states)@ha
        addi    5, 5, (states_end - states)@l
        sc
        li      0, 1
        li      3, 0
        sc
run_cases:
        mflr    0
        lis     31, saved_lr@ha
        stw     0, saved_lr@l(31)
)";
  for (u32 i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // @ha allows for addi sign-extending its immediate: for 0x80118000 the low half adds -0x8000,
    // so the high half is 0x8012 and not 0x8011.
    s += fmt::format("        lis 31, state_{0}@ha\n        addi 31, 31, state_{0}@l\n", i);
    if (c.fp)
      for (u32 f = 0; f < 32; ++f) s += fmt::format("        lfd {}, {}(31)\n", f, block::kFpr + 8 * f);
    // CR, XER, CTR and LR can be loaded just through a GPR, here r0. That is why they come before
    // the GPRs; the loads that follow don't disturb them.
    s += fmt::format("        lwz 0, {}(31)\n        mtcrf 0xff, 0\n", block::kCr);
    s += fmt::format("        lwz 0, {}(31)\n        mtxer 0\n", block::kXer);
    s += fmt::format("        lwz 0, {}(31)\n        mtctr 0\n", block::kCtr);
    s += fmt::format("        lwz 0, {}(31)\n        mtlr 0\n", block::kLr);
    for (u32 r = 1; r < 31; ++r) s += fmt::format("        lwz {}, {}(31)\n", r, block::kGpr + 4 * r);
    // r0 comes last, after it has finished carrying the special registers.
    s += fmt::format("        lwz 0, {}(31)\n", block::kGpr);
    s += "        " + c.text + "\n";
    if (c.branch) {
      // Falling through records 0 and arriving at taken_N records 1. Both paths first stash r0 and
      // reload it after the join, so the marker leaves the GPRs that are stored next unchanged.
      s += fmt::format(
          "        stw 0, {0}(31)\n        li 0, 0\n        b join_{2}\ntaken_{2}:\n        stw 0, {0}(31)\n"
          "        li 0, 1\njoin_{2}:\n        stw 0, {1}(31)\n        lwz 0, {0}(31)\n",
          block::kScratch, block::kTaken + block::kOut, i);
    }
    // The GPRs are stored before r0 is reused to carry the special registers. r31 is not stored,
    // so its out slot stays zero.
    for (u32 r = 0; r < 31; ++r) s += fmt::format("        stw {}, {}(31)\n", r, block::kOut + block::kGpr + 4 * r);
    s += fmt::format("        mfcr 0\n        stw 0, {}(31)\n", block::kOut + block::kCr);
    s += fmt::format("        mfxer 0\n        stw 0, {}(31)\n", block::kOut + block::kXer);
    s += fmt::format("        mfctr 0\n        stw 0, {}(31)\n", block::kOut + block::kCtr);
    s += fmt::format("        mflr 0\n        stw 0, {}(31)\n", block::kOut + block::kLr);
    if (c.fp)
      for (u32 f = 0; f < 32; ++f) s += fmt::format("        stfd {}, {}(31)\n", f, block::kOut + block::kFpr + 8 * f);
  }
  // Puts back the caller's LR, so the return reaches _start under qemu and the host's call in the
  // interpreter.
  s += R"(        lis     31, saved_lr@ha
        lwz     0, saved_lr@l(31)
        mtlr    0
        blr
        .data
        .balign 32
saved_lr:
        .long   0, 0
        .balign 32
states:
)";
  // The directives below have to emit fields in the order and sizes of the block constants,
  // because nothing else ties the two together.
  for (u32 i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    std::vector<std::string> gprs;
    for (u32 r = 0; r < 32; ++r) gprs.push_back(c.gpr_expr.count(r) ? c.gpr_expr.at(r) : fmt::format("{}", c.gpr[r]));
    s += fmt::format("        .balign 32\nstate_{}:\n        .long {}\n", i, fmt::join(gprs, ","));
    const std::string ctr = c.ctr_label.empty() ? fmt::format("{}", c.ctr) : c.ctr_label;
    // The two zeros are the taken and scratch words, which bring the offset to 152, where the FPRs
    // start.
    s += fmt::format("        .long {},{},{},{},0,0\n", c.cr, c.xer, ctr, c.lr);
    s += fmt::format("        .quad {}\n", fmt::join(c.fpr, ","));
    // 832 - 408 = 424 zero bytes: the out registers and the padding before the buffer.
    s += fmt::format("        .space {}\n", block::kBuffer - block::kRegs);
    s += fmt::format("        .byte {}\n", fmt::join(c.buffer, ","));
  }
  s += "states_end:\n";
  return s;
}

// Runs a shell command; false when it fails.
bool shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// A file that can't be opened reads as empty. For qemu's output, the length check in the test then
// reports it.
std::vector<u8> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// The first difference inside one case's out registers or buffer.
std::string describe_difference(const Case& c, u32 offset, const std::vector<u8>& ours, const std::vector<u8>& theirs,
                                u32 base) {
  // Puts the four bytes together in big-endian order, as the guest stored them.
  auto word = [&](const std::vector<u8>& m, u32 at) {
    return u32(m[base + at]) << 24 | u32(m[base + at + 1]) << 16 | u32(m[base + at + 2]) << 8 | m[base + at + 3];
  };
  std::string where;
  u32 at = offset;
  if (offset >= block::kBuffer) {
    where = fmt::format("buffer byte {}", offset - block::kBuffer);
    at = offset & ~3u;
  } else {
    // The chain of tests depends on the block constants rising in this order. Offset 589 gives o =
    // 181, which is (181 - 152) / 8 = f3, and the word printed is the one at 588, the low half of
    // f3.
    const u32 o = offset - block::kOut;
    if (o < block::kCr) where = fmt::format("r{}", o / 4);
    else if (o < block::kXer) where = "CR";
    else if (o < block::kCtr) where = "XER";
    else if (o < block::kLr) where = "CTR";
    else if (o < block::kTaken) where = "LR";
    else if (o < block::kScratch) where = "branch taken";
    else where = fmt::format("f{}", (o - block::kFpr) / 8);
    at = offset & ~3u;
  }
  return fmt::format("`{}`: {} differs: interpreter {:08X}, qemu {:08X}", c.text, where, word(ours, at),
                     word(theirs, at));
}

TEST(QemuDiff, InstructionsAgreeWithQemu) {
#if defined(_WIN32)
  GTEST_SKIP() << "qemu-ppc runs on Linux only";
#else
  for (const char* tool : {"qemu-ppc", "powerpc-linux-gnu-as", "powerpc-linux-gnu-ld", "powerpc-linux-gnu-objcopy"})
    if (!shell(fmt::format("command -v {} > /dev/null 2>&1", tool))) GTEST_SKIP() << tool << " is not installed";

  Generator g(0xC0FFEE);
  std::vector<Case> cases;
  // The order of these calls matters: the builders share one random stream, and the later ones
  // number their labels from the current size of the vector.
  integer_cases(g, cases, 900);
  branch_cases(g, cases, 300);
  fp_cases(g, cases, 700);
  memory_cases(g, cases, 700);
  // The process id keeps test processes that run at the same time out of each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / fmt::format("korv-qemu-diff-{}", ::getpid());
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the source is on disk before the
  // assembler opens it.
  std::ofstream(dir / "cases.s") << program(cases);
  // The flat image carries no addresses, so it has to be loaded at the -Ttext address; the symbol
  // list gives the places inside it.
  ASSERT_TRUE(shell(fmt::format("cd '{}' && powerpc-linux-gnu-as -m750cl -mbig -o cases.o cases.s && "
                                "powerpc-linux-gnu-ld -EB -static -Ttext={:#x} -e _start -o cases.elf cases.o && "
                                "powerpc-linux-gnu-objcopy -O binary cases.elf cases.bin && "
                                "powerpc-linux-gnu-nm cases.elf > cases.syms",
                                dir.string(), kLinkBase)))
      << "assembling the cases failed";
  // Reads lines of address, kind and name; 0 means that the name wasn't found.
  auto symbol = [&](const char* name) -> u32 {
    std::ifstream syms(dir / "cases.syms");
    std::string addr, kind, sym;
    while (syms >> addr >> kind >> sym)
      if (sym == name) return u32(std::stoul(addr, nullptr, 16));
    return 0;
  };
  const u32 states = symbol("states");
  ASSERT_NE(states, 0u);
  const std::vector<Case>& all = cases;

  const std::vector<u8> image = read_file(dir / "cases.bin");
  ASSERT_TRUE(shell(fmt::format("cd '{}' && qemu-ppc -cpu 750 cases.elf > qemu.out", dir.string())))
      << "qemu-ppc failed to run the cases";
  const std::vector<u8> theirs = read_file(dir / "qemu.out");
  const u32 states_len = symbol("states_end") - states;
  // Catches a run that ended early or wrote too little before the loops below index into the
  // output.
  ASSERT_EQ(theirs.size(), states_len);

  auto cpu = rt::new_cpu();
  auto interp = install_interpreter(*cpu);
  ASSERT_FALSE(rt::try_write_bytes(*cpu, kLinkBase, image));
  interp->call(*cpu, symbol("run_cases"));
  std::vector<u8> ours(states_len);
  for (u32 i = 0; i < states_len; ++i) ours[i] = rt::read8(*cpu, states + i);
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);

  int reported = 0;
  for (u32 i = 0; i < all.size() && reported < 25; ++i) {
    const Case& c = all[i];
    const u32 base = i * block::kSize;
    // Starts at the out registers. The in half is skipped, as a branch case writes its scratch
    // word there.
    for (u32 o = block::kOut; o < block::kSize; ++o) {
      if (ours[base + o] == theirs[base + o]) continue;
      // The high word of fctiw's target is the console's own.
      const u32 fo = o - block::kOut - block::kFpr;
      // For target f3, bytes 24 to 27 of the FPR area are skipped and 28 to 31, the converted
      // integer, are still compared. fo wraps for offsets below the FPRs, so the range tests are
      // needed as well.
      if (c.fctiw_target >= 0 && o >= block::kOut + block::kFpr && o < block::kOut + block::kRegs &&
          fo / 8 == u32(c.fctiw_target) && fo % 8 < 4)
        continue;
      // Reports one difference per case, since later bytes often follow from the first, and stops
      // after 25 cases.
      ADD_FAILURE() << describe_difference(c, o, ours, theirs, base);
      ++reported;
      break;
    }
  }
#endif
}

}  // namespace
}  // namespace korv::ppc
