/*
 * Loads the guest argument registers and calls fixed guest functions, through the shared call
 * helpers or, where a float goes along, through call_indirect.
 */
#include "game/shared/call_thunks.h"

#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "rt/call_indirect.h"

namespace korv::game {

namespace {

namespace at {
constexpr u32 it_802E7654 = 0x802E7654;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
}  // namespace at

}  // namespace

void call___assert(rt::Cpu& cpu, u32 file, u32 line, u32 expression, u32 site) {
  call_at_site(cpu, at::__assert, site, {file, line, expression});
}

u32 call_TUL_Randi(rt::Cpu& cpu, u32 n) { return call_from<kBody, at::TUL_Randi>(cpu, {n}); }

void call_it_802E7654(rt::Cpu& cpu, u32 r3, u32 r4, u32 r5, u32 r6, u32 r7, f64 f1, u32 site) {
  set_args(cpu, {r3, r4, r5, r6, r7});
  set_fpr(cpu.regs, 1, f1);
  rt::GuestArgs args;
  // The next free argument registers: r3 to r7 are taken, so r8 follows, and f1 leaves f2.
  args.next_gpr = 8;
  args.next_fpr = 2;
  rt::call_indirect(cpu, at::it_802E7654, std::move(args), site);
}

}  // namespace korv::game
