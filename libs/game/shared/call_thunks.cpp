#include "game/shared/call_thunks.h"

#include <utility>

#include "rt/call_indirect.h"

namespace korv::game {

namespace {

namespace at {
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
}  // namespace at

}  // namespace

u32 call_with_register_args(rt::Cpu& cpu, u32 target, u32 int_args, u32 float_args) {
  rt::GuestArgs args;
  args.next_gpr = 3 + int_args;
  args.next_fpr = 1 + float_args;
  rt::call_indirect(cpu, target, std::move(args));
  return cpu.regs.gpr[3];
}

void call___assert(rt::Cpu& cpu, u32 file, u32 line, u32 expression) {
  cpu.regs.gpr[3] = file;
  cpu.regs.gpr[4] = line;
  cpu.regs.gpr[5] = expression;
  call_with_register_args(cpu, at::__assert, 3);
}

u32 call_TUL_Randi(rt::Cpu& cpu, u32 n) {
  cpu.regs.gpr[3] = n;
  return call_with_register_args(cpu, at::TUL_Randi, 1);
}

}  // namespace korv::game
