#pragma once
// The call adapters and argument packers of translated code: calls through
// guest function pointers with fixed arguments (and variadic ones), and the
// placement of argument records into registers and stack words.
#include <span>

#include "rt/call_indirect.h"
#include "rt/guest_args.h"

namespace korv::rt {

// One variadic argument as the adapters receive it.
struct VarArg {
  u32 tag;   // 0 a 32-bit integer, 1 a 64-bit integer, any other value a double
  u32 word;  // tag 0
  u64 wide;  // tag 1: the value; a double: its bits
};

// Fixed integer arguments in r3 upward, doubles in f1 upward; the result is
// r3 or f1.
u32 call_callback0(Cpu& cpu, u32 target);
f64 call_callback0_f1(Cpu& cpu, u32 target);
u32 call_callback1(Cpu& cpu, u32 target, u32 a0);
f64 call_callback1_f1(Cpu& cpu, u32 target, u32 a0);
u32 call_callback2(Cpu& cpu, u32 target, u32 a0, u32 a1);
u32 call_callback3(Cpu& cpu, u32 target, u32 a0, u32 a1, u32 a2);
f64 call_callback_ff_f1(Cpu& cpu, u32 target, f64 f0, f64 f1);
// Four words in r3-r6 (nothing else set, saved or restored), a call of a bl's
// target; the result is f1. `site` numbers the call among the caller's calls
// to the target, as call_indirect's does.
f64 call_callback4_f1(Cpu& cpu, u32 target, u32 a0, u32 a1, u32 a2, u32 a3, u32 site = kSoleSite);

// The variadic values follow the fixed arguments in the next free registers,
// then on the stack; CR bit 6 tells the callee whether a double was passed.
// `site` numbers the call among the caller's calls to the target.
u32 call_varargs_i(Cpu& cpu, u32 target, u32 a0, std::span<const VarArg> rest, u32 site = kSoleSite);
u32 call_varargs_ii(Cpu& cpu, u32 target, u32 a0, u32 a1, std::span<const VarArg> rest, u32 site = kSoleSite);
u32 call_varargs_iii(Cpu& cpu, u32 target, u32 a0, u32 a1, u32 a2, std::span<const VarArg> rest,
                     u32 site = kSoleSite);
u32 call_varargs_iiiii(Cpu& cpu, u32 target, u32 a0, u32 a1, u32 a2, u32 a3, u32 a4,
                       std::span<const VarArg> rest, u32 site = kSoleSite);
u32 call_varargs_iiff(Cpu& cpu, u32 target, u32 a0, u32 a1, f64 f0, f64 f1, std::span<const VarArg> rest,
                      u32 site = kSoleSite);

// Packers: each value in order into the next free register of its kind, else
// a stack word (a float as the single its store would write). No call.
void push_args_ffff(Cpu& cpu, GuestArgs& args, f32 f0, f32 f1, f32 f2, f32 f3);
void push_args_ffffff(Cpu& cpu, GuestArgs& args, f32 f0, f32 f1, f32 f2, f32 f3, f32 f4, f32 f5);
void push_args_ifff(Cpu& cpu, GuestArgs& args, u32 i0, f32 f0, f32 f1, f32 f2);
void push_args_iffff(Cpu& cpu, GuestArgs& args, u32 i0, f32 f0, f32 f1, f32 f2, f32 f3);
void push_args_iiiif(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, u32 i3, f32 f0);
void push_args_iiiiff(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, u32 i3, f32 f0, f32 f1);
void push_args_iiiiii(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, u32 i3, u32 i4, u32 i5);
void push_args_iiiiiif(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, u32 i3, u32 i4, u32 i5, f32 f0);
void push_args_iiifffi(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, f32 f0, f32 f1, f32 f2, u32 i3);

}  // namespace korv::rt
