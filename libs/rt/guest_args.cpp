#include "rt/guest_args.h"

#include "rt/access.h"

namespace korv::rt {

namespace {
// 64-bit integers start at an odd register: r3, r5, r7 or r9.
constexpr u32 round_up_odd(u32 n) { return n | 1; }
}  // namespace

void push_stack_word(GuestArgs& args, u32 word) { args.stack.push_back(word); }

void push_stack_u64(GuestArgs& args, u64 value) {
  if (args.stack.size() % 2 != 0) args.stack.push_back(0);
  args.stack.push_back(u32(value >> 32));
  args.stack.push_back(u32(value));
}

void pass_u64_arg(Cpu& cpu, GuestArgs& args, u64 value) {
  args.next_gpr = round_up_odd(args.next_gpr);
  if (args.next_gpr <= 9) {
    cpu.regs.gpr[args.next_gpr] = u32(value >> 32);
    cpu.regs.gpr[args.next_gpr + 1] = u32(value);
    args.next_gpr += 2;
  } else {
    // next_gpr stays past r10, so later integer arguments go to the stack too.
    push_stack_u64(args, value);
  }
}

u64 next_stack_arg(GuestArgs& args, Cpu& cpu, u32 words, u32 align) {
  if (align > 1) args.stack_read = (args.stack_read + align - 1) / align * align;
  const u32 addr = args.caller_sp + 8 + 4 * args.stack_read;
  args.stack_read += words;
  return words == 2 ? read64(cpu, addr) : read32(cpu, addr);
}

u64 next_u64_arg(Cpu& cpu, GuestArgs& args) {
  args.next_gpr = round_up_odd(args.next_gpr);
  if (args.next_gpr < 10) {
    const u64 value = (u64(cpu.regs.gpr[args.next_gpr]) << 32) | cpu.regs.gpr[args.next_gpr + 1];
    args.next_gpr += 2;
    return value;
  }
  return next_stack_arg(args, cpu, 2, 2);
}

}  // namespace korv::rt
