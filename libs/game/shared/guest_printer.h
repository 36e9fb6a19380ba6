#pragma once
// Calls of the guest's variadic printers (OSReport, DBPrintf, OSVozaz) with
// integer arguments only, as the OS units make them: the words in r3 upward
// and CR bit 6 cleared, since no floating-point register carries one.
#include <initializer_list>

#include "rt/cpu.h"

namespace korv::game {

// Puts the words in r3 upward (at most eight) and clears CR bit 6, for a
// call the port then makes itself.
void set_printer_args(rt::Cpu& cpu, std::initializer_list<u32> words);

// The same, then a call through the guest function pointer `printer`.
void call_printer(rt::Cpu& cpu, u32 printer, std::initializer_list<u32> words);

}  // namespace korv::game
