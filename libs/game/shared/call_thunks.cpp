#include "game/shared/call_thunks.h"

#include <utility>

#include "rt/call_indirect.h"

namespace korv::game {

namespace {

namespace at {
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
}  // namespace at

// A call with `count` integer arguments in r3 upward and nothing on the stack.
void call_with_args(rt::Cpu& cpu, u32 target, u32 count) {
  rt::GuestArgs args;
  args.next_gpr = 3 + count;
  rt::call_indirect(cpu, target, std::move(args));
}

}  // namespace

void call___assert(rt::Cpu& cpu, u32 file, u32 line, u32 expression) {
  cpu.regs.gpr[3] = file;
  cpu.regs.gpr[4] = line;
  cpu.regs.gpr[5] = expression;
  call_with_args(cpu, at::__assert, 3);
}

u32 call_TUL_Randi(rt::Cpu& cpu, u32 n) {
  cpu.regs.gpr[3] = n;
  call_with_args(cpu, at::TUL_Randi, 1);
  return cpu.regs.gpr[3];
}

}  // namespace korv::game
