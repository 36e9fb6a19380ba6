#pragma once
// STAND_INS: the list of the guest functions that the console services
// replace with host code, one line per address.
#include <string>

namespace korv::rt {
struct Cpu;
}

namespace korv::run {

// The list's text: every registered address whose entry is pinned, in
// ascending order, as "{:#010x} {description}" and a line end.
std::string stand_ins_text(rt::Cpu& cpu);

// Writes the list anew to the file STAND_INS names, when it is set. A write
// failure is fatal "{path}: {error}".
void write_stand_ins_setting(rt::Cpu& cpu);

}  // namespace korv::run
