#pragma once
// Guest calls as the OS units and drivers make them: integer arguments in r3 upward,
// the result read from r3. The caller is named by its guest address: a
// block-dispatched port calls with the return address of the K-th bl to the
// callee in its own guest code (the last one where the code holds fewer);
// kBody stands for a port in the body form, which calls through the
// dispatcher: its return address is found from the guest code, at the K-th
// site where K is given, else at the one site there is. Steps that ports of
// both forms share take the caller as a template argument too.
#include <initializer_list>

#include "game/call_site.h"

namespace korv::game {

inline constexpr u32 kBody = 0;

// A call through the guest function pointer `target` with `gprs` integer
// arguments in place (call_indirect, kept out of line so that the units stay
// light).
void call_through(rt::Cpu& cpu, u32 target, u32 gprs, u32 site = rt::kSoleSite);
// The same for a function pointer, which the guest calls with blrl or bctrl.
void call_through_pointer(rt::Cpu& cpu, u32 target, u32 gprs = 0, u32 site = rt::kSoleSite);

// The site number a block-dispatched caller looks for.
inline constexpr u32 block_site(u32 k) { return k == rt::kSoleSite ? 0 : k; }

inline void set_args(rt::Cpu& cpu, std::initializer_list<u32> args) {
  u32 n = 3;
  for (const u32 a : args) cpu.regs.gpr[n++] = a;
}

// A call from a port in the body form, its site number known only at run
// time: a helper shared by callers whose calls to the target sit at
// different places in their guest code.
inline u32 call_at_site(rt::Cpu& cpu, u32 target, u32 site, std::initializer_list<u32> args = {}) {
  set_args(cpu, args);
  call_through(cpu, target, u32(args.size()), site);
  return cpu.regs.gpr[3];
}

template <u32 Caller, u32 Target, u32 K = rt::kSoleSite>
inline u32 call_from(rt::Cpu& cpu, std::initializer_list<u32> args = {}) {
  if constexpr (Caller == kBody) {
    return call_at_site(cpu, Target, K, args);
  } else {
    set_args(cpu, args);
    call_guest_at_bl_or_last<Caller, Target, block_site(K)>(cpu);
    return cpu.regs.gpr[3];
  }
}

// A call through a guest function pointer, its low two bits cleared, that
// returns after the caller's K-th blrl or bctrl.
template <u32 Caller, u32 K = rt::kSoleSite>
inline void call_pointer_from(rt::Cpu& cpu, u32 pointer) {
  if constexpr (Caller == kBody)
    call_through_pointer(cpu, pointer & ~3u, 0, K);
  else
    rt::call_guest(cpu, pointer & ~3u, return_after_indirect_call<Caller, block_site(K)>(cpu));
}

// The interrupt-state bracket of the OS's critical sections.
namespace os_interrupts {
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
}  // namespace os_interrupts

template <u32 Caller, u32 K = rt::kSoleSite>
inline u32 disable_interrupts_from(rt::Cpu& cpu) {
  return call_from<Caller, os_interrupts::OSDisableInterrupts, K>(cpu);
}
template <u32 Caller, u32 K = rt::kSoleSite>
inline void restore_interrupts_from(rt::Cpu& cpu, u32 level) {
  call_from<Caller, os_interrupts::OSRestoreInterrupts, K>(cpu, {level});
}

// A callback word held in guest data called from a port in the body form,
// r3 and r4 as given (the form of every completion callback of the drivers).
inline void call_callback(rt::Cpu& cpu, u32 word) { call_pointer_from<kBody>(cpu, word); }
inline void call_callback(rt::Cpu& cpu, u32 word, u32 r3, u32 r4) {
  set_args(cpu, {r3, r4});
  call_pointer_from<kBody>(cpu, word);
}

// call_from with the arguments as a list of words.
template <u32 Caller, u32 Target, u32 K = rt::kSoleSite, class... Args>
inline u32 call_args(rt::Cpu& cpu, Args... args) {
  return call_from<Caller, Target, K>(cpu, {u32(args)...});
}

// Before a call of a variadic guest function with no floating-point
// argument: CR bit 6 cleared, as the guest's caller does.
inline void clear_float_args_flag(rt::Cpu& cpu) { cpu.regs.cr &= ~rt::cr_bit(6); }

}  // namespace korv::game
