/*
 * Calls a printer whose address is known only at run time, its integer words loaded first.
 */
#include "game/shared/guest_printer.h"

#include "rt/call_indirect.h"

namespace korv::game {

void set_printer_args(rt::Cpu& cpu, std::initializer_list<u32> words) {
  u32 n = 3;
  for (const u32 w : words) cpu.regs.gpr[n++] = w;
  cpu.regs.cr &= ~rt::cr_bit(6);
}

void call_printer(rt::Cpu& cpu, u32 printer, std::initializer_list<u32> words) {
  set_printer_args(cpu, words);
  rt::GuestArgs args;
  // First register left free: three words fill r3 to r5, giving 6.
  args.next_gpr = 3 + u32(words.size());
  rt::call_indirect(cpu, printer, std::move(args));
}

}  // namespace korv::game
