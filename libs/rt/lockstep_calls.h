#pragma once
// Call traces of lockstep checks: the guest calls each run of a check made,
// so that a mismatch can show where the interpreted code and the port parted.
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mem/journal.h"
#include "mem/memory.h"
#include "rt/cpu.h"
#include "rt/mismatch.h"

namespace korv::rt {

// target's low 2 bits hold the call depth below the checked function (3: 3
// or more).
struct CallEntry {
  u32 target = 0;
  std::array<u32, 4> args{};  // r3-r6 at the call
  bool operator==(const CallEntry&) const = default;
};

struct CallRecord {
  std::vector<CallEntry> original;
  std::vector<CallEntry> port;
  u32 open_calls = 0;
  u8 port_side = 0;  // which list receives calls
  u8 print = 0;      // the checked function is the focus function
};

// Notes a call in the newest record; the index of the record touched, so
// that the caller can close the call when it returns.
std::optional<std::size_t> record_call(Cpu& cpu, u32 target, u32 r3, u32 r4, u32 r5, u32 r6);
void close_recorded_call(Cpu& cpu, std::size_t record);

// The first index at which the lists differ; argument words that both point
// into the stack window [stack_lo, stack_hi) count as equal.
std::optional<std::size_t> first_call_difference(const std::vector<CallEntry>& original,
                                                 const std::vector<CallEntry>& port,
                                                 const std::unordered_map<u32, u8>& arg_counts, u32 stack_lo,
                                                 u32 stack_hi);

std::string call_entry_text(Cpu& cpu, const std::optional<CallEntry>& entry);
TracedCall traced_call(Cpu& cpu, const CallEntry& entry);

// Both go to standard error.
void print_call_trace(Cpu& cpu, u32 addr, const CallRecord& record);
void print_write_table(Cpu& cpu, u32 addr, const mem::WriteLog& original, const mem::WriteLog& port);

}  // namespace korv::rt
