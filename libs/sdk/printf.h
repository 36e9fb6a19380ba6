#pragma once
// Guest printf: the text of a C format string in guest memory and its
// variadic arguments, taken where the guest's calling convention for
// variadic calls puts them. Its number forms are the console library's, not
// the host's (1.5e0, shortest %g, NaN).
#include <string>

#include "rt/cpu.h"

namespace korv::sdk {

// Where the next variadic argument is.
struct VaCursor {
  rt::Cpu& cpu;
  korv::u64 next_gpr;  // r3..r10; 11 when they are used up
  korv::u64 next_fpr;  // f1..f8; 9 when they are used up
  korv::u32 stack;     // guest address of the next stack argument
};

// The cursor of a variadic call whose fixed arguments end before
// r(first_gpr): floating-point registers only when CR bit 6 says the caller
// passed some, the stack at r1 + 8.
VaCursor variadic_cursor(rt::Cpu& cpu, korv::u64 first_gpr);

// A guest C string up to its NUL or 4,096 bytes; bytes 0x80-0xFF become
// "\x" and two upper-case hexadecimal digits.
std::string read_guest_string(rt::Cpu& cpu, korv::u32 addr);

// The big-endian word at the cursor's stack address; the address moves on.
korv::u32 read_stack_word(VaCursor& args);

// Formats the string at `format` with the arguments from `args`. Writes
// nothing and changes no register.
std::string guest_printf(rt::Cpu& cpu, korv::u32 format, VaCursor& args);

}  // namespace korv::sdk
