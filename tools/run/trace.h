#pragma once
// STATE_TRACE=FILE: a line per video field that pins down the guest state,
// so that two runs can be compared field by field and the first field where
// they part found. The least that does it: from field 1 on, at each field's
// first tick,
//   "field {n}: mode {:#04x}, ram {:016x}"
// with the current major mode (the first byte of state_machine) and a digest
// of the whole main memory: h = 0xCBF29CE484222325, then for each
// big-endian 64-bit word w of the 24 MiB in ascending order
// h = (h xor w) * 0x100000001B3 (modulo 2^64). The file is made anew and
// written line by line.
#include <string>

#include "rt/cpu.h"

namespace korv::run {

// The digest of the main memory as the trace writes it.
u64 main_memory_digest(const rt::Cpu& cpu);

// Fatal "{path}: {error}" when the file cannot be made.
void start_state_trace(rt::Cpu& cpu, const std::string& path);
// Closes the trace; nothing when none was started.
void finish_state_trace();

}  // namespace korv::run
