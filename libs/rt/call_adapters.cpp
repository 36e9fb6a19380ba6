/*
 * Moves host values into the guest's argument registers and reads results back out of them. Fixed
 * arguments are written first, then a GuestArgs is made that starts at the next free registers;
 * variadic values are placed through it, overflowing into its stack words, before the call is
 * made. The packers use the same placement on a GuestArgs owned by their caller, and leave the
 * call to that caller.
 */
#include "rt/call_adapters.h"

#include <bit>

#include "ppc/fp_single.h"

namespace korv::rt {

namespace {

constexpr u32 kCrFloatArgs = cr_bit(6);

// A GuestArgs for the arguments after the fixed ones.
GuestArgs after_fixed(u32 gprs, u32 fprs) {
  // Integers start at r3 and floats at f1, so 2 and 1 fixed arguments leave r5 and f2 next. The
  // counts must match what the wrapper has set: too low a count would let a variadic value
  // overwrite a fixed argument.
  GuestArgs args;
  args.next_gpr = 3 + gprs;
  args.next_fpr = 1 + fprs;
  return args;
}

void set_gprs(Cpu& cpu, std::initializer_list<u32> values) {
  // There is no stack fallback here; the longest list, five values, ends at r7.
  u32 n = 3;
  for (const u32 v : values) cpu.regs.gpr[n++] = v;
}

void place_int(Cpu& cpu, GuestArgs& args, u32 value) {
  // r3 to r10 hold eight words; from the ninth on, values go to the stack.
  if (args.next_gpr <= 10) cpu.regs.gpr[args.next_gpr++] = value;
  else push_stack_word(args, value);
}

void place_float(Cpu& cpu, GuestArgs& args, f32 value) {
  // f1 to f8 take the value widened to double, while a stack word holds the 32-bit single.
  if (args.next_fpr <= 8) cpu.regs.fpr[args.next_fpr++].ps0 = f64(value);
  else push_stack_word(args, ppc::stfs_bits(f64(value)));
}

// Places the variadic values after the fixed arguments, calls, and leaves
// the results in the registers.
void call_variadic(Cpu& cpu, u32 target, u32 gprs, u32 fprs, std::span<const VarArg> rest, u32 site) {
  GuestArgs args = after_fixed(gprs, fprs);
  bool any_double = false;
  for (const VarArg& v : rest) {
    if (v.tag == 0) {
      place_int(cpu, args, v.word);
    } else if (v.tag == 1) {
      pass_u64_arg(cpu, args, v.wide);
    } else {
      // Set even when the double itself ends up on the stack. There it takes eight bytes, unlike
      // the single word of place_float.
      any_double = true;
      if (args.next_fpr <= 8) cpu.regs.fpr[args.next_fpr++].ps0 = std::bit_cast<f64>(v.wide);
      else push_stack_u64(args, v.wide);
    }
  }
  // Cleared as well as set, since CR still holds whatever earlier code left in this bit.
  if (any_double) cpu.regs.cr |= kCrFloatArgs;
  else cpu.regs.cr &= ~kCrFloatArgs;
  call_indirect(cpu, target, std::move(args), site);
}

}  // namespace

u32 call_callback0(Cpu& cpu, u32 target) {
  call_through_pointer(cpu, target, GuestArgs{});
  // Read straight after the call, before other guest code can replace r3.
  return cpu.regs.gpr[3];
}

f64 call_callback0_f1(Cpu& cpu, u32 target) {
  call_through_pointer(cpu, target, GuestArgs{});
  return cpu.regs.fpr[1].ps0;
}

u32 call_callback1(Cpu& cpu, u32 target, u32 a0) {
  set_gprs(cpu, {a0});
  call_through_pointer(cpu, target, after_fixed(1, 0));
  return cpu.regs.gpr[3];
}

f64 call_callback1_f1(Cpu& cpu, u32 target, u32 a0) {
  set_gprs(cpu, {a0});
  call_through_pointer(cpu, target, after_fixed(1, 0));
  return cpu.regs.fpr[1].ps0;
}

u32 call_callback2(Cpu& cpu, u32 target, u32 a0, u32 a1) {
  set_gprs(cpu, {a0, a1});
  call_through_pointer(cpu, target, after_fixed(2, 0));
  return cpu.regs.gpr[3];
}

u32 call_callback3(Cpu& cpu, u32 target, u32 a0, u32 a1, u32 a2) {
  set_gprs(cpu, {a0, a1, a2});
  call_through_pointer(cpu, target, after_fixed(3, 0));
  return cpu.regs.gpr[3];
}

f64 call_callback_ff_f1(Cpu& cpu, u32 target, f64 f0, f64 f1) {
  cpu.regs.fpr[1].ps0 = f0;
  cpu.regs.fpr[2].ps0 = f1;
  // No integer is passed, so r3 stays the next free general register.
  call_through_pointer(cpu, target, after_fixed(0, 2));
  return cpu.regs.fpr[1].ps0;
}

f64 call_callback4_f1(Cpu& cpu, u32 target, u32 a0, u32 a1, u32 a2, u32 a3, u32 site) {
  set_gprs(cpu, {a0, a1, a2, a3});
  // Goes through call_indirect rather than call_through_pointer, so that the site number can be
  // passed along.
  call_indirect(cpu, target, after_fixed(4, 0), site);
  return cpu.regs.fpr[1].ps0;
}

u32 call_varargs_i(Cpu& cpu, u32 target, u32 a0, std::span<const VarArg> rest, u32 site) {
  set_gprs(cpu, {a0});
  call_variadic(cpu, target, 1, 0, rest, site);
  return cpu.regs.gpr[3];
}

u32 call_varargs_ii(Cpu& cpu, u32 target, u32 a0, u32 a1, std::span<const VarArg> rest, u32 site) {
  set_gprs(cpu, {a0, a1});
  call_variadic(cpu, target, 2, 0, rest, site);
  return cpu.regs.gpr[3];
}

u32 call_varargs_iii(Cpu& cpu, u32 target, u32 a0, u32 a1, u32 a2, std::span<const VarArg> rest, u32 site) {
  set_gprs(cpu, {a0, a1, a2});
  call_variadic(cpu, target, 3, 0, rest, site);
  return cpu.regs.gpr[3];
}

u32 call_varargs_iiiii(Cpu& cpu, u32 target, u32 a0, u32 a1, u32 a2, u32 a3, u32 a4,
                       std::span<const VarArg> rest, u32 site) {
  set_gprs(cpu, {a0, a1, a2, a3, a4});
  // The fixed words fill r3 to r7, which leaves r8 to r10 for variadic words.
  call_variadic(cpu, target, 5, 0, rest, site);
  return cpu.regs.gpr[3];
}

u32 call_varargs_iiff(Cpu& cpu, u32 target, u32 a0, u32 a1, f64 f0, f64 f1, std::span<const VarArg> rest,
                      u32 site) {
  set_gprs(cpu, {a0, a1});
  cpu.regs.fpr[1].ps0 = f0;
  cpu.regs.fpr[2].ps0 = f1;
  // Both register kinds have moved on by two: a variadic integer goes to r5 and a variadic double
  // to f3.
  call_variadic(cpu, target, 2, 2, rest, site);
  return cpu.regs.gpr[3];
}

void push_args_ffff(Cpu& cpu, GuestArgs& args, f32 f0, f32 f1, f32 f2, f32 f3) {
  // Placement continues from the state of args. With f7 next, f0 and f1 take f7 and f8, and the
  // other two become stack words.
  for (const f32 f : {f0, f1, f2, f3}) place_float(cpu, args, f);
}

void push_args_ffffff(Cpu& cpu, GuestArgs& args, f32 f0, f32 f1, f32 f2, f32 f3, f32 f4, f32 f5) {
  for (const f32 f : {f0, f1, f2, f3, f4, f5}) place_float(cpu, args, f);
}

void push_args_ifff(Cpu& cpu, GuestArgs& args, u32 i0, f32 f0, f32 f1, f32 f2) {
  place_int(cpu, args, i0);
  for (const f32 f : {f0, f1, f2}) place_float(cpu, args, f);
}

void push_args_iffff(Cpu& cpu, GuestArgs& args, u32 i0, f32 f0, f32 f1, f32 f2, f32 f3) {
  // Integers and floats advance separate counters, so i0 uses up no float register.
  place_int(cpu, args, i0);
  for (const f32 f : {f0, f1, f2, f3}) place_float(cpu, args, f);
}

void push_args_iiiif(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, u32 i3, f32 f0) {
  for (const u32 i : {i0, i1, i2, i3}) place_int(cpu, args, i);
  place_float(cpu, args, f0);
}

void push_args_iiiiff(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, u32 i3, f32 f0, f32 f1) {
  for (const u32 i : {i0, i1, i2, i3}) place_int(cpu, args, i);
  for (const f32 f : {f0, f1}) place_float(cpu, args, f);
}

void push_args_iiiiii(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, u32 i3, u32 i4, u32 i5) {
  for (const u32 i : {i0, i1, i2, i3, i4, i5}) place_int(cpu, args, i);
}

void push_args_iiiiiif(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, u32 i3, u32 i4, u32 i5, f32 f0) {
  // With r6 next, i0 to i4 fill r6 to r10 and i5 goes to the stack; f0 can still get a register.
  for (const u32 i : {i0, i1, i2, i3, i4, i5}) place_int(cpu, args, i);
  place_float(cpu, args, f0);
}

void push_args_iiifffi(Cpu& cpu, GuestArgs& args, u32 i0, u32 i1, u32 i2, f32 f0, f32 f1, f32 f2, u32 i3) {
  for (const u32 i : {i0, i1, i2}) place_int(cpu, args, i);
  for (const f32 f : {f0, f1, f2}) place_float(cpu, args, f);
  // Placed after the floats, because once registers run out the stack words must follow argument
  // order.
  place_int(cpu, args, i3);
}

}  // namespace korv::rt
