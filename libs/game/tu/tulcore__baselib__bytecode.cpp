// The engine's byte-code evaluator: a stack machine over a compiled
// expression program and an array of input words, its stack a chain of the
// engine's list cells, giving one single-precision value.
#include <array>

#include "game/port.h"
#include "game/records/slist.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_bytecode {
namespace {

namespace at {
constexpr u32 expf = 0x8000CE50;
constexpr u32 powf = 0x8000CEE0;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 acosf = 0x80022D1C;
constexpr u32 asinf = 0x80022DBC;
constexpr u32 atanf = 0x80022E68;
constexpr u32 __cvt_sll_flt = 0x80322DA0;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 tanf = 0x803261BC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 logf = 0x803265A8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_SListAllocAndPrepend = 0x8037E538;
constexpr u32 TUL_SListRemove = 0x8037E67C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_ByteCodeEval = 0x803805DC;
constexpr u32 TUL_Vozaz = 0x80388278;
constexpr u32 bytecode_file = 0x804074F0;
constexpr u32 bytecode_empty_message = 0x804D5F98;
constexpr u32 bytecode_nonempty_condition = 0x804D5F9C;
constexpr u32 BK0 = 0x804DE7A0;   // f32: the zero of the sign and domain tests
constexpr u32 BKA = 0x804DE7A8;   // f64: program angle unit to radians
constexpr u32 BKR = 0x804DE7B0;   // f64: radians to the program's angle unit
constexpr u32 BK05 = 0x804DE7B8;  // f64: the square root's one half
constexpr u32 BK3 = 0x804DE7C0;   // f64: the square root's three
constexpr u32 BKUP = 0x804DE7C8;  // f32: the angle of (x = 0, y >= 0)
constexpr u32 BKDN = 0x804DE7CC;  // f32: the angle of (x = 0, y < 0)
constexpr u32 BC52 = 0x804DE7D0;  // f64: the integer-to-float bias
}  // namespace at

// The texts after the file name, as offsets from it (the guest keeps the
// file name's address in r31).
constexpr u32 kInputIndexCondition = 12;
constexpr u32 kPickFormat = 32;
constexpr u32 kReservedMessage = 72;
constexpr u32 kNoHandlerMessage = 96;
constexpr u32 kSecondEntryCondition = 120;
constexpr u32 kUndefinedFormat = 132;

// Frame slots.
constexpr u32 kFrame = 176;
constexpr u32 kAbsSlot = 28;
constexpr u32 kRootSlot = 40;
constexpr u32 kOperandSlot = 44;
constexpr u32 kResultSlot = 48;
constexpr u32 kConvertSlot = 56;

// Opcodes.
enum : u32 {
  BC_NOP = 0,
  BC_END = 1,
  BC_PUSH_INPUT = 2,
  BC_BRANCH_IF = 3,
  BC_JUMP = 4,
  BC_POP = 5,
  BC_PUSH = 6,
  BC_FTOI = 7,
  BC_ITOF = 8,
  BC_FNEG = 9,
  BC_INEG = 10,
  BC_RAND_BIT = 11,
  BC_RANDF = 12,
  BC_SIN = 13,
  BC_COS = 14,
  BC_TAN = 15,
  BC_ASIN = 16,
  BC_ACOS = 17,
  BC_ATAN = 18,
  BC_LOG = 19,
  BC_EXP = 20,
  BC_FABS = 21,
  BC_SQRT = 22,
  BC_FADD = 23,
  BC_FSUB = 24,
  BC_FMUL = 25,
  BC_FDIV = 26,
  BC_FMOD = 27,
  BC_IADD = 28,
  BC_ISUB = 29,
  BC_IMUL = 30,
  BC_IDIV = 31,
  BC_IMOD = 32,
  BC_POW = 33,
  BC_FMIN = 34,
  BC_FMAX = 35,
  BC_IMIN = 36,
  BC_IMAX = 37,
  BC_ATAN2 = 38,
  BC_RAND_RANGE = 39,
  BC_IABS = 40,
  BC_ILT = 41,
  BC_IGT = 42,
  BC_ILE = 43,
  BC_IGE = 44,
  BC_IEQ = 45,
  BC_INE = 46,
  BC_LAND = 47,
  BC_LOR = 48,
  BC_LNOT = 49,
  BC_LXOR = 50,
  BC_FLT = 51,
  BC_FGT = 52,
  BC_FLE = 53,
  BC_FGE = 54,
  BC_FEQ = 55,
  BC_FNE = 56,
  BC_AND = 57,
  BC_OR = 58,
  BC_XOR = 59,
  BC_PICK = 60,
  BC_RESERVED = 255,
};

// The guest's registers for the whole call.
constexpr u32 kCode = 29, kOpcode = 28, kPending = 27, kOperand = 30, kTop = 23, kInputs = 25, kInputCount = 24;
constexpr u32 kMagicHigh = 26, kStrings = 31;
constexpr u32 kBias = 26, kToRadians = 27, kHalf = 28, kThree = 29, kZero = 30, kFromRadians = 31;

// The assertion line of each opcode without operand, 0 for none.
constexpr u16 kAssertLine[60] = {
    0,   339, 0,   0,   0,   0,   0,   376, 381, 387, 393, 399, 405, 411, 417, 423, 429, 435, 441, 447,
    453, 459, 474, 501, 507, 513, 519, 525, 531, 536, 541, 546, 551, 556, 562, 569, 576, 583, 590, 694,
    467, 633, 638, 643, 648, 653, 658, 663, 668, 480, 673, 603, 608, 613, 618, 623, 628, 678, 683, 688,
};

constexpr bool two_operands(u32 op) {
  return (op >= BC_FADD && op <= BC_RAND_RANGE) || (op >= BC_ILT && op != BC_LNOT);
}

// The opcodes without operand in the order of their handlers, which the
// call sites of the guest code follow: the operand handlers' calls come
// first, then each of these handlers' own depth asserts and pop.
constexpr u8 kHandlerOrder[] = {
    BC_END,  BC_FTOI,  BC_ITOF,       BC_FNEG, BC_INEG, BC_RAND_BIT, BC_RANDF, BC_SIN,  BC_COS,  BC_TAN,  BC_ASIN,
    BC_ACOS, BC_ATAN,  BC_LOG,        BC_EXP,  BC_FABS, BC_SQRT,     BC_IABS,  BC_LNOT, BC_FADD, BC_FSUB, BC_FMUL,
    BC_FDIV, BC_FMOD,  BC_IADD,       BC_ISUB, BC_IMUL, BC_IDIV,     BC_IMOD,  BC_POW,  BC_FMIN, BC_FMAX, BC_IMIN,
    BC_IMAX, BC_ATAN2, BC_RAND_RANGE, BC_ILT,  BC_IGT,  BC_ILE,      BC_IGE,   BC_IEQ,  BC_INE,  BC_LAND, BC_LOR,
    BC_LXOR, BC_FLT,   BC_FGT,        BC_FLE,  BC_FGE,  BC_FEQ,      BC_FNE,   BC_AND,  BC_OR,   BC_XOR,
};

// Sites of the operand handlers' calls.
enum : u32 {
  kPushInputAssert = 0,  // __assert
  kBranchAssert = 1,
  kBranchPop = 0,  // TUL_SListRemove
  kPopLoopPop = 1,
  kPushInputPush = 0,  // TUL_SListAllocAndPrepend
  kPushPush = 1,
  kPickPush = 2,
  kUndefinedReport = 0,  // OSReport
  kPickReport = 1,
  kUndefinedVozaz = 0,  // TUL_Vozaz
  kPickVozaz = 1,
  kReservedVozaz = 2,
  kNoHandlerVozaz = 3,
  kRandBitRandi = 0,  // TUL_Randi
  kRandRangeRandi = 1,
};

// Per opcode without operand: the site of its first depth assert (the
// operand handlers hold the first two) and of its pop (the operand
// handlers hold the first two, BC_END's loop the third).
struct HandlerSites {
  std::array<u8, BC_PICK> first_assert{};
  std::array<u8, BC_PICK> pop{};
};
constexpr HandlerSites kHandlerSites = [] {
  HandlerSites h;
  u32 assert_site = 2;
  u32 pop_site = 3;
  for (const u8 op : kHandlerOrder) {
    h.first_assert[op] = u8(assert_site);
    assert_site += two_operands(op) ? 2 : 1;
    if (op == BC_END)
      h.pop[op] = 2;
    else if (two_operands(op))
      h.pop[op] = u8(pop_site++);
  }
  return h;
}();

// One evaluation: the guest frame, the registers it keeps and the stack.
class Evaluation {
 public:
  explicit Evaluation(Cpu& cpu) : cpu_(cpu), r_(cpu.regs), sp_(cpu.regs.gpr[1]) {}

  // The loop from the program's first byte until BC_END; f1 = the result.
  void run() {
    for (;;) {
      if (r_.gpr[kPending] != 0) {
        take_operand_byte();
        continue;
      }
      set_opcode(rt::read8(cpu_, r_.gpr[kCode]));
      ++r_.gpr[kCode];
      const u32 op = r_.gpr[kOpcode];
      if (op == BC_PUSH_INPUT || op == BC_BRANCH_IF || op == BC_JUMP) {
        start_operand(2);
      } else if (op == BC_POP || op == BC_PICK || op == BC_RESERVED) {
        start_operand(1);
      } else if (op == BC_PUSH) {
        start_operand(4);
      } else if (op == BC_NOP) {
      } else if (op == BC_END) {
        end_program();
        return;
      } else if (op < BC_PICK) {
        run_opcode(op);
      } else {
        undefined_opcode(op);
      }
    }
  }

 private:
  // ---- guest calls -------------------------------------------------------

  // Each function of one float is called at one place.
  f64 call_f1(u32 target, f64 x) {
    r_.fpr[1].ps0 = x;
    call_through(cpu_, target, 0);
    return r_.fpr[1].ps0;
  }
  u32 string(u32 offset) const { return r_.gpr[kStrings] + offset; }
  // `site` numbers the call among the evaluator's calls of its callee.
  void fail_assert(u32 line, u32 condition, u32 site) { call___assert(cpu_, string(0), line, condition, site); }
  void vozaz(u32 line, u32 message, u32 site) {
    r_.gpr[3] = string(0);
    r_.gpr[4] = line;
    r_.gpr[5] = message;
    r_.cr &= ~rt::cr_bit(6);
    call_at_site(cpu_, at::TUL_Vozaz, site);
  }
  void report(u32 format, u32 value, u32 site) {
    r_.gpr[3] = format;
    r_.gpr[4] = value;
    r_.cr &= ~rt::cr_bit(6);
    call_at_site(cpu_, at::OSReport, site);
  }

  // ---- the stack ---------------------------------------------------------

  u32 top() const { return r_.gpr[kTop]; }
  u32 top_word() { return rt::read32(cpu_, top() + tul_slist::data); }
  f64 top_single() { return f32_at(cpu_, top() + tul_slist::data); }
  void set_top(u32 word) { rt::write32(cpu_, top() + tul_slist::data, word); }
  void push(u32 word, u32 site) {
    r_.gpr[3] = top();
    r_.gpr[4] = word;
    call_at_site(cpu_, at::TUL_SListAllocAndPrepend, site);
    r_.gpr[kTop] = r_.gpr[3];
  }
  void pop(u32 site) {
    r_.gpr[3] = top();
    call_at_site(cpu_, at::TUL_SListRemove, site);
    r_.gpr[kTop] = r_.gpr[3];
  }
  // A float result through its frame slot into the top.
  void set_top_single(f64 v) {
    store_f32(cpu_, sp_ + kResultSlot, v);
    set_top(rt::read32(cpu_, sp_ + kResultSlot));
  }

  // ---- operands ------------------------------------------------------------

  void set_opcode(u32 op) {
    r_.gpr[kOpcode] = op;
    opcode_set_ = true;
  }
  void start_operand(u32 bytes) {
    r_.gpr[kPending] = bytes;
    r_.gpr[kOperand] = 0;
    operand_set_ = true;
  }
  void take_operand_byte() {
    const u32 byte = rt::read8(cpu_, r_.gpr[kCode]);
    ++r_.gpr[kCode];
    if (!operand_set_) rt::check_unset_register(cpu_);
    r_.gpr[kOperand] = (r_.gpr[kOperand] << 8) | byte;
    operand_set_ = true;
    if (--r_.gpr[kPending] == 0) run_operand_handler();
  }

  void run_operand_handler() {
    if (!opcode_set_) rt::check_unset_register(cpu_);
    const u32 n = r_.gpr[kOperand];
    switch (r_.gpr[kOpcode]) {
      case BC_PUSH_INPUT:
        if (n >= r_.gpr[kInputCount]) fail_assert(281, string(kInputIndexCondition), kPushInputAssert);
        push(rt::read32(cpu_, r_.gpr[kInputs] + 4 * n), kPushInputPush);
        break;
      case BC_BRANCH_IF: {
        if (top() == 0) fail_assert(307, sda_address(cpu_, at::bytecode_nonempty_condition), kBranchAssert);
        if (top_word() != 0) r_.gpr[kCode] += n;
        pop(kBranchPop);
        break;
      }
      case BC_JUMP: r_.gpr[kCode] += n; break;
      case BC_POP:
        for (u32 i = 0; i < n; ++i) pop(kPopLoopPop);
        break;
      case BC_PUSH: push(n, kPushPush); break;
      case BC_PICK: pick(n); break;
      case BC_RESERVED:
        vozaz(323, string(kReservedMessage), kReservedVozaz);
        // same guest site: the reserved opcode runs on into the no-handler arm's vozaz
        vozaz(326, string(kNoHandlerMessage), kNoHandlerVozaz);
        break;
      default: vozaz(326, string(kNoHandlerMessage), kNoHandlerVozaz); break;
    }
  }

  // A copy of the entry n below the top (0: the top itself).
  void pick(u32 n) {
    u32 node = top();
    for (u32 i = 0; node != 0 && i < n; ++i) node = rt::read32(cpu_, node + tul_slist::next);
    if (node == 0) {
      report(string(kPickFormat), n, kPickReport);
      vozaz(299, sda_address(cpu_, at::bytecode_empty_message), kPickVozaz);
      return;
    }
    push(rt::read32(cpu_, node + tul_slist::data), kPickPush);
  }

  void undefined_opcode(u32 op) {
    report(string(kUndefinedFormat), op, kUndefinedReport);
    vozaz(700, sda_address(cpu_, at::bytecode_empty_message), kUndefinedVozaz);
  }

  // ---- opcodes without operand ---------------------------------------------

  // The handler's own asserts: its sites come from its place among the handlers.
  void check_depth(u32 op) {
    const u32 line = kAssertLine[op];
    const u32 site = kHandlerSites.first_assert[op];
    if (top() == 0) fail_assert(line, sda_address(cpu_, at::bytecode_nonempty_condition), site);
    if (two_operands(op) && rt::read32(cpu_, top() + tul_slist::next) == 0)
      fail_assert(line, string(kSecondEntryCondition), site + 1);
  }

  void run_opcode(u32 op) {
    check_depth(op);
    if (!two_operands(op)) return one_operand(op);
    if (float_operands(op)) return two_floats(op);
    two_integers(op);
  }

  f64 reg(u32 n) const { return r_.fpr[n].ps0; }

  void one_operand(u32 op) {
    switch (op) {
      case BC_FTOI: {
        const f64 x = top_single();
        rt::write64(cpu_, sp_ + kConvertSlot, ppc::fctiw_bits(x, ppc::truncate_to_i32(x)));
        set_top(rt::read32(cpu_, sp_ + kConvertSlot + 4));
        break;
      }
      case BC_ITOF: {
        r_.gpr[21] = top_word() ^ 0x80000000;
        rt::write32(cpu_, sp_ + kConvertSlot, r_.gpr[kMagicHigh]);
        rt::write32(cpu_, sp_ + kConvertSlot + 4, r_.gpr[21]);
        set_top_single(ppc::fsubs(f64_at(cpu_, sp_ + kConvertSlot), reg(kBias)));
        break;
      }
      case BC_FNEG: set_top_single(ppc::fneg(top_single())); break;
      case BC_INEG: set_top(0 - top_word()); break;
      case BC_RAND_BIT:
        r_.gpr[3] = 2;
        call_from<kBody, at::TUL_Randi, kRandBitRandi>(cpu_);
        set_top(r_.gpr[3]);
        break;
      case BC_RANDF:
        call_from<kBody, at::TUL_Randf>(cpu_);
        set_top_single(reg(1));
        break;
      case BC_SIN: set_top_single(call_f1(at::sinf, ppc::frsp(ppc::fmul(reg(kToRadians), top_single())))); break;
      case BC_COS: set_top_single(call_f1(at::cosf, ppc::frsp(ppc::fmul(reg(kToRadians), top_single())))); break;
      case BC_TAN: set_top_single(call_f1(at::tanf, ppc::frsp(ppc::fmul(reg(kToRadians), top_single())))); break;
      case BC_ASIN: set_top_single(ppc::frsp(ppc::fmul(reg(kFromRadians), call_f1(at::asinf, top_single())))); break;
      case BC_ACOS: set_top_single(ppc::frsp(ppc::fmul(reg(kFromRadians), call_f1(at::acosf, top_single())))); break;
      case BC_ATAN: set_top_single(ppc::frsp(ppc::fmul(reg(kFromRadians), call_f1(at::atanf, top_single())))); break;
      case BC_LOG: set_top_single(call_f1(at::logf, top_single())); break;
      case BC_EXP: set_top_single(call_f1(at::expf, top_single())); break;
      case BC_FABS: {
        const f64 x = top_single();
        if (x < reg(kZero)) set_top_single(ppc::fneg(x));
        break;
      }
      case BC_SQRT: set_top_single(square_root(top_single())); break;
      case BC_IABS:
        if (i32(top_word()) < 0) set_top(0 - top_word());
        break;
      case BC_LNOT: set_top(top_word() == 0 ? 1 : 0); break;
      default: break;
    }
  }

  // The guest's inline square root, written out with its constants; values
  // not above zero, and NaNs, come back unchanged.
  f64 square_root(f64 x) {
    if (!(x > reg(kZero))) return x;
    f64 y = ppc::frsqrte_estimate(x);
    for (int step = 0; step < 3; ++step) {
      const f64 t = ppc::fmul(y, y);
      const f64 u = ppc::fmul(reg(kHalf), y);
      y = ppc::fmul(u, ppc::fnmsub(x, t, reg(kThree)));
    }
    store_f32(cpu_, sp_ + kRootSlot, ppc::frsp(ppc::fmul(x, y)));
    return f32_at(cpu_, sp_ + kRootSlot);
  }

  static bool float_operands(u32 op) {
    return (op >= BC_FADD && op <= BC_FMOD) || op == BC_POW || op == BC_FMIN || op == BC_FMAX || op == BC_ATAN2 ||
           (op >= BC_FLT && op <= BC_FNE);
  }

  // b through its frame slot, the top popped, a from the new top.
  void two_floats(u32 op) {
    store_f32(cpu_, sp_ + kOperandSlot, top_single());
    pop(kHandlerSites.pop[op]);
    const f64 b = f32_at(cpu_, sp_ + kOperandSlot);
    const f64 a = top_single();
    switch (op) {
      case BC_FADD: set_top_single(ppc::fadds(a, b)); break;
      case BC_FSUB: set_top_single(ppc::fsubs(a, b)); break;
      case BC_FMUL: set_top_single(ppc::fmuls(a, b)); break;
      case BC_FDIV: set_top_single(ppc::fdivs(a, b)); break;
      case BC_FMOD: set_top_single(remainder(a, b)); break;
      case BC_POW:
        r_.fpr[1].ps0 = a;
        r_.fpr[2].ps0 = b;
        call_from<kBody, at::powf>(cpu_);
        set_top_single(reg(1));
        break;
      case BC_FMIN:
        if (a > b) set_top(rt::read32(cpu_, sp_ + kOperandSlot));
        break;
      case BC_FMAX:
        if (a < b) set_top(rt::read32(cpu_, sp_ + kOperandSlot));
        break;
      case BC_ATAN2: set_top_single(angle(a)); break;
      case BC_FLT: set_top(a < b); break;
      case BC_FGT: set_top(a > b); break;
      case BC_FLE: set_top(a < b || a == b); break;
      case BC_FGE: set_top(a > b || a == b); break;
      case BC_FEQ: set_top(a == b); break;
      case BC_FNE: set_top(a == b ? 0 : 1); break;
      default: break;
    }
  }

  // a - b * q' with q' the quotient truncated through a 64-bit integer; a
  // itself when |b| > |a|. f24 and f25 keep a and b across the calls.
  f64 remainder(f64 a, f64 b) {
    r_.fpr[24].ps0 = a;
    r_.fpr[25].ps0 = b;
    if (ppc::fabs(b) > ppc::fabs(a)) return a;
    r_.fpr[1].ps0 = ppc::fdivs(a, b);
    call_from<kBody, at::__cvt_dbl_usll>(cpu_);
    call_from<kBody, at::__cvt_sll_flt>(cpu_);
    return ppc::fnmsubs(reg(25), reg(1), reg(24));
  }

  // The angle of (b, a) in the program's unit; for |b| = 0 a quarter turn
  // from the constants by a's sign.
  f64 angle(f64 a) {
    rt::write32(cpu_, sp_ + kAbsSlot, rt::read32(cpu_, sp_ + kOperandSlot) & 0x7FFFFFFF);
    const f64 abs_b = f32_at(cpu_, sp_ + kAbsSlot);
    if (abs_b == reg(kZero)) return f32_at(cpu_, sda2_address(cpu_, a >= reg(kZero) ? at::BKUP : at::BKDN));
    r_.fpr[1].ps0 = a;
    r_.fpr[2].ps0 = f32_at(cpu_, sp_ + kOperandSlot);
    call_from<kBody, at::atan2f>(cpu_);
    return ppc::frsp(ppc::fmul(reg(kFromRadians), reg(1)));
  }

  void two_integers(u32 op) {
    const u32 b = top_word();
    r_.gpr[22] = b;
    pop(kHandlerSites.pop[op]);
    const u32 a = top_word();
    r_.gpr[21] = a;
    const i32 sa = i32(a), sb = i32(b);
    switch (op) {
      case BC_IADD: set_top(a + b); break;
      case BC_ISUB: set_top(a - b); break;
      case BC_IMUL: set_top(a * b); break;
      case BC_IDIV: set_top(ppc::divw(a, b)); break;
      case BC_IMOD: set_top(a - ppc::divw(a, b) * b); break;
      case BC_IMIN:
        if (sa > sb) set_top(b);
        break;
      case BC_IMAX:
        if (sa < sb) set_top(b);
        break;
      case BC_RAND_RANGE:
        r_.gpr[3] = b - a + 1;
        call_from<kBody, at::TUL_Randi, kRandRangeRandi>(cpu_);
        set_top(a + r_.gpr[3]);
        break;
      case BC_ILT: set_top(sa < sb); break;
      case BC_IGT: set_top(sa > sb); break;
      case BC_ILE: set_top(sa <= sb); break;
      case BC_IGE: set_top(sa >= sb); break;
      case BC_IEQ: set_top(a == b); break;
      case BC_INE: set_top(a != b); break;
      case BC_LAND: set_top(a != 0 && b != 0); break;
      case BC_LOR: set_top(a != 0 || b != 0); break;
      case BC_LXOR: set_top((a != 0) != (b != 0)); break;
      case BC_AND: set_top(a & b); break;
      case BC_OR: set_top(a | b); break;
      case BC_XOR: set_top(a ^ b); break;
      default: break;
    }
  }

  // The top as the result, then every node freed.
  void end_program() {
    check_depth(BC_END);
    store_f32(cpu_, sp_ + kOperandSlot, top_single());
    while (top() != 0) pop(kHandlerSites.pop[BC_END]);
    const f64 result = f32_at(cpu_, sp_ + kOperandSlot);
    r_.fpr[1] = {result, result};
  }

  Cpu& cpu_;
  rt::Regs& r_;
  u32 sp_;
  bool opcode_set_ = false;
  bool operand_set_ = false;
};

// The frame keeps LR, f24 to f31 and r21 to r31; the constants live in f26
// to f31 for the whole call.
void TUL_ByteCodeEval(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kFrame);
  for (u32 n = 31; n >= 24; --n) save_fpr(cpu, n, 168 - 8 * (31 - n));
  save_gprs(cpu, 21, 68);
  r.gpr[kStrings] = at::bytecode_file;
  r.gpr[kMagicHigh] = 0x43300000;
  r.gpr[kCode] = r.gpr[3];
  r.gpr[kInputs] = r.gpr[4];
  r.gpr[kInputCount] = r.gpr[5];
  r.gpr[kTop] = 0;
  r.gpr[kPending] = 0;
  if (r.gpr[kCode] == 0) {
    const f64 zero = f32_at(cpu, sda2_address(cpu, at::BK0));
    r.fpr[1] = {zero, zero};
  } else {
    r.fpr[kBias].ps0 = f64_at(cpu, sda2_address(cpu, at::BC52));
    r.fpr[kToRadians].ps0 = f64_at(cpu, sda2_address(cpu, at::BKA));
    r.fpr[kFromRadians].ps0 = f64_at(cpu, sda2_address(cpu, at::BKR));
    r.fpr[kHalf].ps0 = f64_at(cpu, sda2_address(cpu, at::BK05));
    r.fpr[kThree].ps0 = f64_at(cpu, sda2_address(cpu, at::BK3));
    const f64 zero = f32_at(cpu, sda2_address(cpu, at::BK0));
    r.fpr[kZero] = {zero, zero};
    Evaluation(cpu).run();
  }
  restore_gprs(cpu, 21, 68);
  restore_gpr(cpu, 0, kFrame + 4);
  r.lr = r.gpr[0];
  for (u32 n = 31; n >= 24; --n) restore_fpr(cpu, n, 168 - 8 * (31 - n));
  r.gpr[1] += kFrame;
  leave_block_port(cpu, entry_lr);
}

constexpr Port kPorts[] = {
    {at::TUL_ByteCodeEval, TUL_ByteCodeEval, rt::return_kind::f1},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_bytecode
