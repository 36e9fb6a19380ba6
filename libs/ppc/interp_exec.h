#pragma once
// The interpreter's executor: what each decoded instruction does, as the
// visitor of `decode`. The integer, load/store and branch instructions are
// inline so that the run loop expands them; the rest (floating point,
// paired singles, special registers, system and fatal ones) live out of line
// in interp_fp.cpp and interp_system.cpp. Internal to the interpreter.
#include <bit>
#include <type_traits>

#include "ppc/decode.h"
#include "ppc/int_ops.h"
#include "ppc/interp.h"
#include "ppc/interp_insn.h"
#include "rt/access.h"
#include "rt/convention.h"
#include "rt/cpu_host.h"
#include "rt/saved_slots.h"
#include "rt/watch.h"

namespace korv::ppc {

using korv::i32;
using korv::i64;
using korv::u16;
using korv::u8;

// Its helpers are all forced inline: the run loop is one large function, in
// which the compiler would otherwise stop inlining them.
struct Exec {
  Cpu& cpu;
  Interpreter& interp;
  u32 pc;

  // Executes one instruction taken apart (by value: a nested run may refill
  // the cache slot it came from).
  template <Op op>
  u32 exec(Insn in);
  // The visitor of `decode`.
  template <Op op>
  u32 on(u32 w) {
    return exec<op>(make_insn<op>(w, pc));
  }
  // The bodies of the out-of-line instructions, reached through a plain
  // function so that the run loop keeps its state in registers.
  template <Op op>
  u32 cold(u32 w);

  KORV_ALWAYS_INLINE u32 next() const { return pc + 4; }
  KORV_ALWAYS_INLINE u32& gpr(u32 n) { return cpu.regs.gpr[n]; }
  KORV_ALWAYS_INLINE rt::Fpr& fpr(u32 n) { return cpu.regs.fpr[n]; }
  // (rA|0)
  KORV_ALWAYS_INLINE u32 base(u32 ra) { return ra ? gpr(ra) : 0; }

  // The integer and CR arithmetic of ppc/int_ops.h on this CPU's registers.
  KORV_ALWAYS_INLINE void set_cr_field(u32 f, u32 value) { ppc::set_cr_field(cpu.regs, f, value); }
  KORV_ALWAYS_INLINE void set_cr0(u32 result) { ppc::record(cpu.regs, result); }
  KORV_ALWAYS_INLINE void record(Insn in, u32 result) {
    if (field::rc(in.word())) set_cr0(result);
  }
  KORV_ALWAYS_INLINE void set_overflow(bool ov) { ppc::set_overflow(cpu.regs, ov); }
  KORV_ALWAYS_INLINE void set_carry(bool ca) { ppc::set_carry(cpu.regs, ca); }
  KORV_ALWAYS_INLINE u32 carry() const { return ppc::carry(cpu.regs); }

  // rD = x + y + c for the XO-form arithmetic, with CA when it has one, OV
  // when OE is set and CR0 when Rc is set.
  template <bool kSetsCarry>
  KORV_ALWAYS_INLINE u32 add_extended(Insn in, u32 x, u32 y, u32 c) {
    const u64 sum = u64(x) + y + c;
    const u32 r = u32(sum);
    if constexpr (kSetsCarry) set_carry((sum >> 32) != 0);
    if (field::oe(in.word())) [[unlikely]] set_overflow(add_overflows(x, y, r));
    gpr(in.d) = r;
    record(in, r);
    return next();
  }

  // rA = result of an X-form logical instruction, CR0 with Rc.
  KORV_ALWAYS_INLINE u32 logical(Insn in, u32 result) {
    gpr(in.a) = result;
    record(in, result);
    return next();
  }

  KORV_ALWAYS_INLINE u32 taken(u32 target, bool lk) {
    const u32 to = interp.branch(cpu, pc, target, lk);
    if (to != pc + 4) interp.record_branch(pc, to);
    return to;
  }

  // The CTR and condition tests of bc and bclr (CTR decremented first unless
  // BO has 0x04).
  KORV_ALWAYS_INLINE bool branch_taken(u32 bo, u32 bi) {
    bool ctr_ok = true;
    if (!(bo & 0x04)) {
      const u32 ctr = --cpu.regs.ctr;
      ctr_ok = (ctr != 0) != ((bo & 0x02) != 0);
    }
    return ctr_ok && condition_holds(bo, bi);
  }
  KORV_ALWAYS_INLINE bool condition_holds(u32 bo, u32 bi) const {
    return (bo & 0x10) || ((cpu.regs.cr << bi) >> 31) == ((bo >> 3) & 1);
  }
  KORV_ALWAYS_INLINE u32 not_taken(Insn in) {
    if (field::lk(in.word())) cpu.regs.lr = pc + 4;
    return next();
  }
  // bc in two halves, so that the run loop can treat a bc that falls through
  // like an instruction that calls nothing.
  KORV_ALWAYS_INLINE bool bc_falls_through(Insn in) {
    if (branch_taken(in.d, in.a)) return false;
    not_taken(in);
    return true;
  }
  KORV_ALWAYS_INLINE u32 bc_taken(Insn in) { return taken(in.imm, field::lk(in.word())); }

  // Loads test the cached view of main RAM inline on the memory array; every
  // other case (the memory watch on, the uncached view, the locked cache,
  // hardware, unmapped addresses) takes the accessor, so both behave alike.
  template <class T>
  KORV_ALWAYS_INLINE T load(u32 ea) {
    const u32 offset = ea - 0x80000000u;
    if (!cpu.watch_on && offset <= mem::kRamSize - sizeof(T)) [[likely]]
      return rt::detail::load_be<T>(cpu.memory.ram + offset);
    return rt::detail::read<T>(cpu, ea);
  }
  template <class T>
  KORV_ALWAYS_INLINE T load_restoring(u32 ea, bool restores) {
    if (cpu.watch_on && restores) [[unlikely]] return rt::read_saved_slot<T>(cpu, ea);
    return load<T>(ea);
  }
  // Stores likewise: the cached view of main RAM with no journal, write log
  // or watch is a plain store, everything else the accessor's out-of-line
  // part (which takes the write-gather address first).
  template <class T>
  KORV_ALWAYS_INLINE void store(u32 ea, T v) {
    const u32 offset = ea - 0x80000000u;
    if (offset <= mem::kRamSize - sizeof(T) && (cpu.memory.flags | cpu.watch_on | cpu.write_watch_len) == 0) [[likely]]
      rt::detail::store_be<T>(cpu.memory.ram + offset, v);
    else
      rt::detail::write_checked<T>(cpu, ea, v);
  }

  // A store of GPR rs through r1 has completed: tell the saved-register
  // checks about callee-saved registers and the saved LR.
  KORV_ALWAYS_INLINE void note_gpr_store(Insn in, u32 ea) {
    if (cpu.saved_checks && in.a == 1) [[unlikely]] rt::note_saved_gpr_store(cpu, in.d, ea);
  }
  KORV_ALWAYS_INLINE void note_fpr_store(u32 w, u32 ea) {
    if (cpu.saved_checks && field::a(w) == 1 && field::d(w) >= 14) [[unlikely]]
      rt::note_fpr_save(cpu, ea, field::d(w));
  }

  // lwz and lwzu restore r0 and r14-r31 from r1-relative slots.
  KORV_ALWAYS_INLINE static bool restores_gpr(Insn in) { return in.a == 1 && (in.d == 0 || in.d >= 14); }
  KORV_ALWAYS_INLINE static bool restores_fpr(u32 w) { return field::a(w) == 1 && field::d(w) >= 14; }

  // stwu/stwux r1, ..(r1): the bytes below the old r1 are newly claimed
  // before the store.
  KORV_ALWAYS_INLINE void claim_stack(Insn in, u32 ea) {
    if (in.d == 1 && in.a == 1) rt::reset_stack_range(cpu, ea, gpr(1));
  }

  template <class T, bool kSigned>
  KORV_ALWAYS_INLINE void load_into(u32 rd, u32 ea) {
    const T v = load<T>(ea);
    gpr(rd) = kSigned ? u32(i32(std::make_signed_t<T>(v))) : u32(v);
  }
  template <class T, bool kSigned = false>
  KORV_ALWAYS_INLINE u32 load_d(Insn in) {
    load_into<T, kSigned>(in.d, base(in.a) + in.imm);
    return next();
  }
  template <class T, bool kSigned = false>
  KORV_ALWAYS_INLINE u32 load_du(Insn in) {
    const u32 ea = gpr(in.a) + in.imm;
    load_into<T, kSigned>(in.d, ea);
    gpr(in.a) = ea;
    return next();
  }
  template <class T, bool kSigned = false>
  KORV_ALWAYS_INLINE u32 load_x(Insn in) {
    load_into<T, kSigned>(in.d, base(in.a) + gpr(in.b));
    return next();
  }
  template <class T, bool kSigned = false>
  KORV_ALWAYS_INLINE u32 load_ux(Insn in) {
    const u32 ea = gpr(in.a) + gpr(in.b);
    load_into<T, kSigned>(in.d, ea);
    gpr(in.a) = ea;
    return next();
  }
  template <class T>
  KORV_ALWAYS_INLINE u32 store_d(Insn in) {
    store<T>(base(in.a) + in.imm, T(gpr(in.d)));
    return next();
  }
  template <class T>
  KORV_ALWAYS_INLINE u32 store_du(Insn in) {
    const u32 ea = gpr(in.a) + in.imm;
    store<T>(ea, T(gpr(in.d)));
    gpr(in.a) = ea;
    return next();
  }
  template <class T>
  KORV_ALWAYS_INLINE u32 store_x(Insn in) {
    store<T>(base(in.a) + gpr(in.b), T(gpr(in.d)));
    return next();
  }
  template <class T>
  KORV_ALWAYS_INLINE u32 store_ux(Insn in) {
    const u32 ea = gpr(in.a) + gpr(in.b);
    store<T>(ea, T(gpr(in.d)));
    gpr(in.a) = ea;
    return next();
  }

  // Floating point (interp_fp.cpp).
  void record_fp(u32 w);
};

// The instructions whose execution calls nothing outside the run loop, so
// that nothing can look at the interpreter or change the Cpu's switches
// while they run: integer arithmetic, logic, rotates, compares, CR moves and
// the no-ops. They always go on to the next word.
constexpr bool calls_nothing(Op op) {
  switch (op) {
    case Op::mulli: case Op::subfic: case Op::cmpli: case Op::cmpi: case Op::addic: case Op::addic_rc:
    case Op::addi: case Op::addis: case Op::ori: case Op::oris: case Op::xori: case Op::xoris:
    case Op::andi_rc: case Op::andis_rc: case Op::rlwinm: case Op::rlwnm: case Op::rlwimi:
    case Op::add: case Op::addc: case Op::adde: case Op::addme: case Op::addze: case Op::subf:
    case Op::subfc: case Op::subfe: case Op::subfme: case Op::subfze: case Op::neg: case Op::mullw:
    case Op::mulhw: case Op::mulhwu: case Op::divw: case Op::divwu:
    case Op::and_: case Op::andc: case Op::or_: case Op::orc: case Op::xor_: case Op::nor: case Op::nand:
    case Op::eqv: case Op::extsb: case Op::extsh: case Op::cntlzw: case Op::slw: case Op::srw:
    case Op::sraw: case Op::srawi: case Op::cmp: case Op::cmpl:
    case Op::crand: case Op::crandc: case Op::creqv: case Op::crnand: case Op::crnor: case Op::cror:
    case Op::crorc: case Op::crxor: case Op::mcrf: case Op::mfcr: case Op::mtcrf:
    case Op::sc: case Op::isync: case Op::sync: case Op::eieio: case Op::tlbie: case Op::tlbsync:
    case Op::dcbst: case Op::dcbf: case Op::dcbt: case Op::dcbtst: case Op::dcbi: case Op::icbi:
      return true;
    default:
      return false;
  }
}

// Out of line: floating point, paired singles, special registers, system
// instructions and the fatal ones.
#define KORV_PPC_COLD_OP(id)                                                  \
  u32 cold_##id(Cpu& cpu, Interpreter& interp, u32 pc, u32 w);                \
  template <>                                                                 \
  KORV_ALWAYS_INLINE u32 Exec::exec<Op::id>(Insn in) {                    \
    return cold_##id(cpu, interp, pc, in.word());                             \
  }
KORV_PPC_COLD_OP(twi)
KORV_PPC_COLD_OP(tw)
KORV_PPC_COLD_OP(rfi)
KORV_PPC_COLD_OP(unimplemented)
KORV_PPC_COLD_OP(mfmsr)
KORV_PPC_COLD_OP(mtmsr)
KORV_PPC_COLD_OP(mfspr)
KORV_PPC_COLD_OP(mtspr)
KORV_PPC_COLD_OP(mftb)
KORV_PPC_COLD_OP(mfsr)
KORV_PPC_COLD_OP(mfsrin)
KORV_PPC_COLD_OP(mtsr)
KORV_PPC_COLD_OP(mtsrin)
KORV_PPC_COLD_OP(mcrxr)
KORV_PPC_COLD_OP(dcbz)
KORV_PPC_COLD_OP(dcbz_l)
KORV_PPC_COLD_OP(lwbrx)
KORV_PPC_COLD_OP(lhbrx)
KORV_PPC_COLD_OP(stwbrx)
KORV_PPC_COLD_OP(sthbrx)
KORV_PPC_COLD_OP(lfs)
KORV_PPC_COLD_OP(lfsu)
KORV_PPC_COLD_OP(lfsx)
KORV_PPC_COLD_OP(lfsux)
KORV_PPC_COLD_OP(lfd)
KORV_PPC_COLD_OP(lfdu)
KORV_PPC_COLD_OP(lfdx)
KORV_PPC_COLD_OP(lfdux)
KORV_PPC_COLD_OP(stfs)
KORV_PPC_COLD_OP(stfsu)
KORV_PPC_COLD_OP(stfsx)
KORV_PPC_COLD_OP(stfsux)
KORV_PPC_COLD_OP(stfd)
KORV_PPC_COLD_OP(stfdu)
KORV_PPC_COLD_OP(stfdx)
KORV_PPC_COLD_OP(stfdux)
KORV_PPC_COLD_OP(stfiwx)
KORV_PPC_COLD_OP(psq_l)
KORV_PPC_COLD_OP(psq_lu)
KORV_PPC_COLD_OP(psq_st)
KORV_PPC_COLD_OP(psq_stu)
KORV_PPC_COLD_OP(psq_lx)
KORV_PPC_COLD_OP(psq_lux)
KORV_PPC_COLD_OP(psq_stx)
KORV_PPC_COLD_OP(psq_stux)
KORV_PPC_COLD_OP(fdivs)
KORV_PPC_COLD_OP(fsubs)
KORV_PPC_COLD_OP(fadds)
KORV_PPC_COLD_OP(fres)
KORV_PPC_COLD_OP(fmuls)
KORV_PPC_COLD_OP(fmsubs)
KORV_PPC_COLD_OP(fmadds)
KORV_PPC_COLD_OP(fnmsubs)
KORV_PPC_COLD_OP(fnmadds)
KORV_PPC_COLD_OP(fdiv)
KORV_PPC_COLD_OP(fsub)
KORV_PPC_COLD_OP(fadd)
KORV_PPC_COLD_OP(fsel)
KORV_PPC_COLD_OP(fmul)
KORV_PPC_COLD_OP(frsqrte)
KORV_PPC_COLD_OP(fmsub)
KORV_PPC_COLD_OP(fmadd)
KORV_PPC_COLD_OP(fnmsub)
KORV_PPC_COLD_OP(fnmadd)
KORV_PPC_COLD_OP(fcmpu)
KORV_PPC_COLD_OP(frsp)
KORV_PPC_COLD_OP(fctiw)
KORV_PPC_COLD_OP(fctiwz)
KORV_PPC_COLD_OP(fcmpo)
KORV_PPC_COLD_OP(mtfsb1)
KORV_PPC_COLD_OP(fneg)
KORV_PPC_COLD_OP(mcrfs)
KORV_PPC_COLD_OP(mtfsb0)
KORV_PPC_COLD_OP(fmr)
KORV_PPC_COLD_OP(mtfsfi)
KORV_PPC_COLD_OP(fnabs)
KORV_PPC_COLD_OP(fabs)
KORV_PPC_COLD_OP(mffs)
KORV_PPC_COLD_OP(mtfsf)
KORV_PPC_COLD_OP(ps_div)
KORV_PPC_COLD_OP(ps_sub)
KORV_PPC_COLD_OP(ps_add)
KORV_PPC_COLD_OP(ps_sel)
KORV_PPC_COLD_OP(ps_res)
KORV_PPC_COLD_OP(ps_mul)
KORV_PPC_COLD_OP(ps_rsqrte)
KORV_PPC_COLD_OP(ps_msub)
KORV_PPC_COLD_OP(ps_madd)
KORV_PPC_COLD_OP(ps_nmsub)
KORV_PPC_COLD_OP(ps_nmadd)
KORV_PPC_COLD_OP(ps_sum0)
KORV_PPC_COLD_OP(ps_sum1)
KORV_PPC_COLD_OP(ps_muls0)
KORV_PPC_COLD_OP(ps_muls1)
KORV_PPC_COLD_OP(ps_madds0)
KORV_PPC_COLD_OP(ps_madds1)
KORV_PPC_COLD_OP(ps_cmpu0)
KORV_PPC_COLD_OP(ps_cmpo0)
KORV_PPC_COLD_OP(ps_cmpu1)
KORV_PPC_COLD_OP(ps_cmpo1)
KORV_PPC_COLD_OP(ps_neg)
KORV_PPC_COLD_OP(ps_mr)
KORV_PPC_COLD_OP(ps_nabs)
KORV_PPC_COLD_OP(ps_abs)
KORV_PPC_COLD_OP(ps_merge00)
KORV_PPC_COLD_OP(ps_merge01)
KORV_PPC_COLD_OP(ps_merge10)
KORV_PPC_COLD_OP(ps_merge11)
#undef KORV_PPC_COLD_OP

// Inline: integer arithmetic, logic, rotates, compares, CR, branches,
// integer loads and stores, no-ops.
#define KORV_PPC_OP(id) \
  template <>           \
  KORV_ALWAYS_INLINE u32 Exec::exec<Op::id>(Insn in)

// Integer immediate.
KORV_PPC_OP(mulli) {
  gpr(in.d) = gpr(in.a) * in.imm;
  return next();
}
KORV_PPC_OP(subfic) {
  gpr(in.d) = ppc::subfc(cpu.regs, gpr(in.a), in.imm);
  return next();
}
KORV_PPC_OP(cmpli) {
  ppc::cmplw(cpu.regs, field::crf_d(in.word()), gpr(in.a), in.imm);
  return next();
}
KORV_PPC_OP(cmpi) {
  ppc::cmpw(cpu.regs, field::crf_d(in.word()), gpr(in.a), in.imm);
  return next();
}
KORV_PPC_OP(addic) {
  gpr(in.d) = ppc::addc(cpu.regs, gpr(in.a), in.imm);
  return next();
}
KORV_PPC_OP(addic_rc) {
  gpr(in.d) = ppc::record(cpu.regs, ppc::addc(cpu.regs, gpr(in.a), in.imm));
  return next();
}
KORV_PPC_OP(addi) {
  gpr(in.d) = base(in.a) + in.imm;
  return next();
}
KORV_PPC_OP(addis) {
  gpr(in.d) = base(in.a) + in.imm;
  return next();
}
KORV_PPC_OP(ori) {
  gpr(in.a) = gpr(in.d) | in.imm;
  return next();
}
KORV_PPC_OP(oris) {
  gpr(in.a) = gpr(in.d) | in.imm;
  return next();
}
KORV_PPC_OP(xori) {
  gpr(in.a) = gpr(in.d) ^ in.imm;
  return next();
}
KORV_PPC_OP(xoris) {
  gpr(in.a) = gpr(in.d) ^ in.imm;
  return next();
}
KORV_PPC_OP(andi_rc) {
  const u32 r = gpr(in.d) & in.imm;
  gpr(in.a) = r;
  set_cr0(r);
  return next();
}
KORV_PPC_OP(andis_rc) {
  const u32 r = gpr(in.d) & in.imm;
  gpr(in.a) = r;
  set_cr0(r);
  return next();
}

// Rotates.
KORV_PPC_OP(rlwinm) {
  return logical(in, rotl(gpr(in.d), in.b) & in.imm);
}
KORV_PPC_OP(rlwnm) {
  return logical(in, rotl(gpr(in.d), gpr(in.b)) & in.imm);
}
KORV_PPC_OP(rlwimi) {
  const u32 m = in.imm;
  return logical(in, (rotl(gpr(in.d), in.b) & m) | (gpr(in.a) & ~m));
}

// XO-form arithmetic.
KORV_PPC_OP(add) { return add_extended<false>(in, gpr(in.a), gpr(in.b), 0); }
KORV_PPC_OP(addc) { return add_extended<true>(in, gpr(in.a), gpr(in.b), 0); }
KORV_PPC_OP(adde) { return add_extended<true>(in, gpr(in.a), gpr(in.b), carry()); }
KORV_PPC_OP(addme) { return add_extended<true>(in, gpr(in.a), 0xFFFFFFFF, carry()); }
KORV_PPC_OP(addze) { return add_extended<true>(in, gpr(in.a), 0, carry()); }
KORV_PPC_OP(subf) { return add_extended<false>(in, ~gpr(in.a), gpr(in.b), 1); }
KORV_PPC_OP(subfc) { return add_extended<true>(in, ~gpr(in.a), gpr(in.b), 1); }
KORV_PPC_OP(subfe) { return add_extended<true>(in, ~gpr(in.a), gpr(in.b), carry()); }
KORV_PPC_OP(subfme) { return add_extended<true>(in, ~gpr(in.a), 0xFFFFFFFF, carry()); }
KORV_PPC_OP(subfze) { return add_extended<true>(in, ~gpr(in.a), 0, carry()); }
KORV_PPC_OP(neg) { return add_extended<false>(in, ~gpr(in.a), 0, 1); }
KORV_PPC_OP(mullw) {
  const i64 product = i64(i32(gpr(in.a))) * i32(gpr(in.b));
  const u32 r = u32(product);
  if (field::oe(in.word())) set_overflow(product != i64(i32(r)));
  gpr(in.d) = r;
  record(in, r);
  return next();
}
KORV_PPC_OP(mulhw) {
  const u32 r = ppc::mulhw(gpr(in.a), gpr(in.b));
  if (field::oe(in.word())) set_overflow(false);
  gpr(in.d) = r;
  record(in, r);
  return next();
}
KORV_PPC_OP(mulhwu) {
  const u32 r = ppc::mulhwu(gpr(in.a), gpr(in.b));
  if (field::oe(in.word())) set_overflow(false);
  gpr(in.d) = r;
  record(in, r);
  return next();
}
// The undefined divisions overflow.
KORV_PPC_OP(divw) {
  const u32 r = ppc::divw(gpr(in.a), gpr(in.b));
  if (field::oe(in.word())) set_overflow(divw_undefined(gpr(in.a), gpr(in.b)));
  gpr(in.d) = r;
  record(in, r);
  return next();
}
KORV_PPC_OP(divwu) {
  const u32 b = gpr(in.b);
  const u32 r = ppc::divwu(gpr(in.a), b);
  if (field::oe(in.word())) set_overflow(b == 0);
  gpr(in.d) = r;
  record(in, r);
  return next();
}

// Logical, shifts, counts.
KORV_PPC_OP(and_) { return logical(in, gpr(in.d) & gpr(in.b)); }
KORV_PPC_OP(andc) { return logical(in, gpr(in.d) & ~gpr(in.b)); }
KORV_PPC_OP(or_) { return logical(in, gpr(in.d) | gpr(in.b)); }
KORV_PPC_OP(orc) { return logical(in, gpr(in.d) | ~gpr(in.b)); }
KORV_PPC_OP(xor_) { return logical(in, gpr(in.d) ^ gpr(in.b)); }
KORV_PPC_OP(nor) { return logical(in, ~(gpr(in.d) | gpr(in.b))); }
KORV_PPC_OP(nand) { return logical(in, ~(gpr(in.d) & gpr(in.b))); }
KORV_PPC_OP(eqv) { return logical(in, ~(gpr(in.d) ^ gpr(in.b))); }
KORV_PPC_OP(extsb) { return logical(in, u32(i32(std::int8_t(u8(gpr(in.d)))))); }
KORV_PPC_OP(extsh) { return logical(in, u32(i32(std::int16_t(u16(gpr(in.d)))))); }
KORV_PPC_OP(cntlzw) {
  const u32 s = gpr(in.d);
  return logical(in, u32(std::countl_zero(s)));
}
KORV_PPC_OP(slw) { return logical(in, ppc::slw(gpr(in.d), gpr(in.b))); }
KORV_PPC_OP(srw) { return logical(in, ppc::srw(gpr(in.d), gpr(in.b))); }
KORV_PPC_OP(sraw) { return logical(in, ppc::sraw(cpu.regs, gpr(in.d), gpr(in.b))); }
KORV_PPC_OP(srawi) { return logical(in, ppc::srawi(cpu.regs, gpr(in.d), in.b)); }

// Compares: the L bit is ignored.
KORV_PPC_OP(cmp) {
  ppc::cmpw(cpu.regs, field::crf_d(in.word()), gpr(in.a), gpr(in.b));
  return next();
}
KORV_PPC_OP(cmpl) {
  ppc::cmplw(cpu.regs, field::crf_d(in.word()), gpr(in.a), gpr(in.b));
  return next();
}

// Condition register.
#define KORV_PPC_CR_OP(id, expr)                           \
  KORV_PPC_OP(id) {                                        \
    const u32 cr = cpu.regs.cr;                            \
    const u32 a = (cr << in.a) >> 31;                      \
    const u32 b = (cr << in.b) >> 31;                      \
    const u32 bit = rt::cr_bit(in.d);                      \
    cpu.regs.cr = ((expr) & 1) ? (cr | bit) : (cr & ~bit); \
    return next();                                         \
  }
KORV_PPC_CR_OP(crand, a & b)
KORV_PPC_CR_OP(crandc, a & ~b)
KORV_PPC_CR_OP(creqv, ~(a ^ b))
KORV_PPC_CR_OP(crnand, ~(a & b))
KORV_PPC_CR_OP(crnor, ~(a | b))
KORV_PPC_CR_OP(cror, a | b)
KORV_PPC_CR_OP(crorc, a | ~b)
KORV_PPC_CR_OP(crxor, a ^ b)
#undef KORV_PPC_CR_OP
KORV_PPC_OP(mcrf) {
  set_cr_field(field::crf_d(in.word()), (cpu.regs.cr >> (28 - 4 * field::crf_s(in.word()))) & 0xF);
  return next();
}
KORV_PPC_OP(mfcr) {
  gpr(in.d) = cpu.regs.cr;
  return next();
}
KORV_PPC_OP(mtcrf) {
  const u32 crm = (in.word() >> 12) & 0xFF;
  u32 mask = 0;
  for (u32 f = 0; f < 8; ++f)
    if (crm & (0x80u >> f)) mask |= 0xF0000000u >> (4 * f);
  cpu.regs.cr = (cpu.regs.cr & ~mask) | (gpr(in.d) & mask);
  return next();
}

// Branches.
// The target of b and bc is their immediate.
KORV_PPC_OP(b) { return taken(in.imm, field::lk(in.word())); }
KORV_PPC_OP(bc) { return bc_falls_through(in) ? next() : bc_taken(in); }
KORV_PPC_OP(bclr) {
  if (!branch_taken(in.d, in.a)) return not_taken(in);
  const u32 target = cpu.regs.lr & ~3u;
  if (field::lk(in.word())) {
    // Nothing is mapped at the sentinel: this is the unmapped read.
    if (target >= kSentinel) [[unlikely]] rt::read32(cpu, target);
  } else if (cpu.convention_check) [[unlikely]] {
    rt::pop_convention_check(cpu, target);
  }
  return taken(target, field::lk(in.word()));
}
KORV_PPC_OP(bcctr) {
  if (!condition_holds(in.d, in.a)) return not_taken(in);
  const u32 target = cpu.regs.ctr & ~3u;
  if (target >= kSentinel) [[unlikely]] rt::read32(cpu, target);
  return taken(target, field::lk(in.word()));
}

// No-ops: system calls, barriers, TLB and cache operations (but dcbz).
#define KORV_PPC_NOP(id) \
  KORV_PPC_OP(id) { return next(); }
KORV_PPC_NOP(sc)
KORV_PPC_NOP(isync)
KORV_PPC_NOP(sync)
KORV_PPC_NOP(eieio)
KORV_PPC_NOP(tlbie)
KORV_PPC_NOP(tlbsync)
KORV_PPC_NOP(dcbst)
KORV_PPC_NOP(dcbf)
KORV_PPC_NOP(dcbt)
KORV_PPC_NOP(dcbtst)
KORV_PPC_NOP(dcbi)
KORV_PPC_NOP(icbi)
#undef KORV_PPC_NOP

// Integer loads.
KORV_PPC_OP(lwz) {
  gpr(in.d) = load_restoring<u32>(base(in.a) + in.imm, restores_gpr(in));
  return next();
}
KORV_PPC_OP(lwzu) {
  const u32 ea = gpr(in.a) + in.imm;
  gpr(in.d) = load_restoring<u32>(ea, restores_gpr(in));
  gpr(in.a) = ea;
  return next();
}
KORV_PPC_OP(lbz) { return load_d<u8>(in); }
KORV_PPC_OP(lbzu) { return load_du<u8>(in); }
KORV_PPC_OP(lhz) { return load_d<u16>(in); }
KORV_PPC_OP(lhzu) { return load_du<u16>(in); }
KORV_PPC_OP(lha) { return load_d<u16, true>(in); }
KORV_PPC_OP(lhau) { return load_du<u16, true>(in); }
KORV_PPC_OP(lwzx) { return load_x<u32>(in); }
KORV_PPC_OP(lwzux) { return load_ux<u32>(in); }
KORV_PPC_OP(lbzx) { return load_x<u8>(in); }
KORV_PPC_OP(lbzux) { return load_ux<u8>(in); }
KORV_PPC_OP(lhzx) { return load_x<u16>(in); }
KORV_PPC_OP(lhzux) { return load_ux<u16>(in); }
KORV_PPC_OP(lhax) { return load_x<u16, true>(in); }
KORV_PPC_OP(lhaux) { return load_ux<u16, true>(in); }
KORV_PPC_OP(lmw) {
  u32 ea = base(in.a) + in.imm;
  for (u32 r = in.d; r < 32; ++r, ea += 4) gpr(r) = load_restoring<u32>(ea, true);
  return next();
}
// No reservation: lwarx is a plain load.
KORV_PPC_OP(lwarx) { return load_x<u32>(in); }

// Integer stores.
KORV_PPC_OP(stw) {
  const u32 ea = base(in.a) + in.imm;
  store<u32>(ea, gpr(in.d));
  note_gpr_store(in, ea);
  return next();
}
KORV_PPC_OP(stwu) {
  const u32 ea = gpr(in.a) + in.imm;
  claim_stack(in, ea);
  store<u32>(ea, gpr(in.d));
  gpr(in.a) = ea;
  note_gpr_store(in, ea);
  return next();
}
KORV_PPC_OP(stwux) {
  const u32 ea = gpr(in.a) + gpr(in.b);
  claim_stack(in, ea);
  store<u32>(ea, gpr(in.d));
  gpr(in.a) = ea;
  return next();
}
KORV_PPC_OP(stmw) {
  const u32 first = base(in.a) + in.imm;
  const u32 rs = in.d;
  u32 ea = first;
  for (u32 r = rs; r < 32; ++r, ea += 4) store<u32>(ea, gpr(r));
  if (cpu.saved_checks && in.a == 1) [[unlikely]] rt::note_gpr_save(cpu, first, rs, 128 - 4 * rs);
  return next();
}
KORV_PPC_OP(stb) { return store_d<u8>(in); }
KORV_PPC_OP(stbu) { return store_du<u8>(in); }
KORV_PPC_OP(sth) { return store_d<u16>(in); }
KORV_PPC_OP(sthu) { return store_du<u16>(in); }
KORV_PPC_OP(stwx) { return store_x<u32>(in); }
KORV_PPC_OP(stbx) { return store_x<u8>(in); }
KORV_PPC_OP(stbux) { return store_ux<u8>(in); }
KORV_PPC_OP(sthx) { return store_x<u16>(in); }
KORV_PPC_OP(sthux) { return store_ux<u16>(in); }
// No reservation: the store always succeeds.
KORV_PPC_OP(stwcx_rc) {
  store<u32>(base(in.a) + gpr(in.b), gpr(in.d));
  cpu.regs.cr = (cpu.regs.cr & 0x0FFFFFFF) | ((2u | (cpu.regs.xer >> 31)) << 28);
  return next();
}

#undef KORV_PPC_OP

}  // namespace korv::ppc
