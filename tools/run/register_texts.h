#pragma once
// Texts of guest registers for the lines that tools and diagnostic hooks
// print: each general register in lower-case hexadecimal without prefix or
// leading zeros ("1f", "0"), each floating-point register as "f{}={:016X}"
// with the bits of its first double. A register number above 31 is fatal.
#include <string>
#include <vector>

#include "rt/cpu.h"

namespace korv::run {

// r(first) .. r(end - 1), ascending; nothing when end is not above first.
std::vector<std::string> gpr_strings(const rt::Cpu& cpu, u32 first, u32 end);

// Appends r(first) .. r(last), both included; nothing when first > last.
void push_gpr_strings(const rt::Cpu& cpu, u32 first, u32 last, std::vector<std::string>& out);

// f(first) .. f(end - 1), ascending; nothing when end is not above first.
std::vector<std::string> fpr_strings(const rt::Cpu& cpu, u32 first, u32 end);

}  // namespace korv::run
