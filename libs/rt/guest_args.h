#pragma once
// Arguments of guest calls beyond what the fixed registers carry: words on
// the stack, 64-bit integers in register pairs, and the incoming side of both.
#include <vector>

#include "rt/cpu.h"

namespace korv::rt {

struct GuestArgs {
  std::vector<u32> stack;  // outgoing words, stored by call_indirect at r1 + 8 + 4i
  u32 next_gpr = 3;        // next integer argument register (r3 .. r10)
  u32 next_fpr = 1;        // next floating-point argument register (f1 .. f8)
  u32 caller_sp = 0;       // incoming: the caller's r1 (its words start at +8); 0 outgoing
  u32 stack_read = 0;      // incoming: words of the caller's argument area consumed
};

void push_stack_word(GuestArgs& args, u32 word);
// Pads the stack to an even number of words, then high word, low word.
void push_stack_u64(GuestArgs& args, u64 value);
// A 64-bit integer argument: an odd-even register pair from r3, r5, r7, r9,
// else the stack (and every later integer argument with it).
void pass_u64_arg(Cpu& cpu, GuestArgs& args, u64 value);

// An incoming stack argument of 1 or 2 words, its position padded to a
// multiple of `align` words.
u64 next_stack_arg(GuestArgs& args, Cpu& cpu, u32 words, u32 align);
// An incoming 64-bit integer argument (register pair or stack pair).
u64 next_u64_arg(Cpu& cpu, GuestArgs& args);

}  // namespace korv::rt
