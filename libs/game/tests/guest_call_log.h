#pragma once
// Stand-ins of lockstep tests that log each call in guest memory, so that the
// comparison of the two runs covers the calls too: a count word at the log's
// address, then per call the target, r3 to r7 (the first `args`, zeros
// after), CR bit 6 and f1 as a single (each when asked for) and LR.
#include "base/ints.h"
#include "rt/cpu.h"

namespace korv::game::testing {

constexpr u32 kCallLogEntry = 36;

void log_guest_call(rt::Cpu& c, u32 log, u32 target, u32 args, bool f1 = false, bool cr6 = false);

// The wide form, for callees of more arguments: per call the target, r3 to r8
// (the first `ints`), f1 to f4 as singles (the first `floats`), LR, CR bit 6
// and the three words `vec` (a register number, 0 for none) points at;
// answers the entry's address.
constexpr u32 kWideCallLogEntry = 64;
u32 log_guest_registers(rt::Cpu& c, u32 log, u32 target, u32 ints, u32 floats, u32 vec = 0);

// The form that shows the callers' frames: per call the target, r1 (0 when
// `frame` is false, where the caller's frame size is not fixed), r3 to r10
// (the first `ints`) and f1 to f3 as doubles (the first `floats`); answers
// the entry's address.
constexpr u32 kFrameCallLogEntry = 64;
u32 log_guest_frame_call(rt::Cpu& c, u32 log, u32 target, u32 ints, u32 floats, bool frame = true);

// The k-th logged call's word at `offset` of its entry.
u32 logged_word(rt::Cpu& c, u32 log, u32 k, u32 offset);

// A stand-in that only logs.
template <u32 Log, u32 Target, u32 Args, bool F1 = false>
void logged_call(rt::Cpu& c) {
  log_guest_call(c, Log, Target, Args, F1);
}

}  // namespace korv::game::testing
