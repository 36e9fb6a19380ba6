// The interpreter's out-of-line integer instructions: traps, rfi and
// unimplemented words, machine state and special registers, segment
// registers, cache block zeroing and the byte-reversed loads and stores.
#include <fmt/format.h>

#include "base/payloads.h"
#include "ppc/interp_exec.h"
#include "rt/rfi_stop.h"
#include "rt/sprs.h"

namespace korv::ppc {

namespace {

u32 spr_number(u32 w) { return ((w >> 16) & 31) | (((w >> 11) & 31) << 5); }

// Segment register n lives in the SPR map under this key.
u32 segment_key(u32 n) { return rt::kSegmentKeyBase + (n & 15); }

[[noreturn]] void trap(Cpu& cpu, const char* name, u32 pc) {
  vozaz(fmt::format("{} trap at 0x{:08X} ({})", name, pc, rt::describe_address(cpu, pc)));
}

// Both zero the 32-byte block one byte at a time, so journals and watches see
// every byte; nothing is allocated in the locked cache.
u32 zero_block(Exec& x, u32 w) {
  const u32 block = (x.base(field::a(w)) + x.gpr(field::b(w))) & ~31u;
  for (u32 i = 0; i < 32; ++i) rt::write8(x.cpu, block + i, 0);
  return x.next();
}

}  // namespace

void unimplemented_instruction(Cpu& cpu, u32 pc, u32 word) {
  vozaz(fmt::format("unimplemented instruction {:08X} at 0x{:08X} ({})", word, pc, rt::describe_address(cpu, pc)));
}

#define KORV_PPC_OP(id)                                             \
  template <>                                                       \
  u32 Exec::cold<Op::id>(u32 w);                                    \
  u32 cold_##id(Cpu& cpu, Interpreter& interp, u32 pc, u32 w) {     \
    return Exec{cpu, interp, pc}.cold<Op::id>(w);                   \
  }                                                                 \
  template <>                                                       \
  u32 Exec::cold<Op::id>(u32 w)

KORV_PPC_OP(unimplemented) { unimplemented_instruction(cpu, pc, w); }

KORV_PPC_OP(twi) {
  if (trap_condition(field::d(w), i32(gpr(field::a(w))), i32(field::simm(w)))) trap(cpu, "twi", pc);
  return next();
}
KORV_PPC_OP(tw) {
  if (trap_condition(field::d(w), i32(gpr(field::a(w))), i32(gpr(field::b(w))))) trap(cpu, "tw", pc);
  return next();
}
KORV_PPC_OP(rfi) { rt::stop_at_rfi(pc); }

KORV_PPC_OP(mfmsr) {
  gpr(field::d(w)) = cpu.regs.msr;
  return next();
}
KORV_PPC_OP(mtmsr) {
  rt::set_msr(cpu, gpr(field::d(w)));
  return next();
}
// Reading TBL advances the clock; every other register, TBU included, is a
// plain read.
KORV_PPC_OP(mfspr) {
  const u32 spr = spr_number(w);
  gpr(field::d(w)) = spr == rt::kSprTblRead ? rt::read_timebase(cpu) : rt::mfspr(cpu.regs, spr);
  return next();
}
KORV_PPC_OP(mftb) { return cold<Op::mfspr>(w); }
KORV_PPC_OP(mtspr) {
  rt::mtspr_dma(cpu, spr_number(w), gpr(field::d(w)));
  return next();
}
KORV_PPC_OP(mfsr) {
  gpr(field::d(w)) = rt::other_spr(cpu, segment_key(field::a(w)));
  return next();
}
KORV_PPC_OP(mfsrin) {
  gpr(field::d(w)) = rt::other_spr(cpu, segment_key(gpr(field::b(w)) >> 28));
  return next();
}
KORV_PPC_OP(mtsr) {
  rt::set_other_spr(cpu, segment_key(field::a(w)), gpr(field::d(w)));
  return next();
}
KORV_PPC_OP(mtsrin) {
  rt::set_other_spr(cpu, segment_key(gpr(field::b(w)) >> 28), gpr(field::d(w)));
  return next();
}
// XER bits 0-3 move to the CR field and are cleared.
KORV_PPC_OP(mcrxr) {
  set_cr_field(field::crf_d(w), cpu.regs.xer >> 28);
  cpu.regs.xer &= 0x0FFFFFFF;
  return next();
}

KORV_PPC_OP(dcbz) { return zero_block(*this, w); }
KORV_PPC_OP(dcbz_l) {
  zero_block(*this, w);
  record_fp(w);
  return next();
}

KORV_PPC_OP(lwbrx) {
  gpr(field::d(w)) = __builtin_bswap32(load<u32>(base(field::a(w)) + gpr(field::b(w))));
  return next();
}
KORV_PPC_OP(lhbrx) {
  gpr(field::d(w)) = __builtin_bswap16(load<u16>(base(field::a(w)) + gpr(field::b(w))));
  return next();
}
KORV_PPC_OP(stwbrx) {
  store<u32>(base(field::a(w)) + gpr(field::b(w)), __builtin_bswap32(gpr(field::d(w))));
  return next();
}
KORV_PPC_OP(sthbrx) {
  store<u16>(base(field::a(w)) + gpr(field::b(w)), __builtin_bswap16(u16(gpr(field::d(w)))));
  return next();
}

#undef KORV_PPC_OP

}  // namespace korv::ppc
