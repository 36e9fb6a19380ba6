#pragma once
// Calls of the guest's variadic printers (OSReport, DBPrintf, OSVozaz) with
// integer arguments only, as the OS units make them: the words in r3 upward
// and CR bit 6 cleared, since no floating-point register carries one.
#include "game/shared/guest_calls.h"

namespace korv::game {

template <u32 Caller, u32 Printer, u32 K = 0>
inline void print_from(rt::Cpu& cpu, std::initializer_list<u32> words) {
  clear_float_args_flag(cpu);
  call_from<Caller, Printer, K>(cpu, words);
}

}  // namespace korv::game
