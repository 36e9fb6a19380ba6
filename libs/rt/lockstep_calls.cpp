/*
 * Keeps the lists of guest calls that each run of a check makes, finds where two such lists part,
 * and prints them side by side. A call is opened in the newest record and closed later through the
 * index that record_call returned; the number of calls open at that moment gives an entry its
 * depth. The depth travels in the low 2 bits of the target, so code that needs the plain address
 * masks them off first.
 */
#include "rt/lockstep_calls.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "mem/journal.h"
#include "rt/cpu_host.h"
#include "rt/lockstep_state.h"

namespace korv::rt {

namespace {

std::string write_text(const mem::WriteLog& log, std::size_t i) {
  if (i >= log.size()) return {};
  return fmt::format("{:08X} [{:02X}]", log[i].addr, fmt::join(log[i].data, ", "));
}

void put(const std::string& text) { std::fputs(text.c_str(), stderr); }

}  // namespace

std::optional<std::size_t> record_call(Cpu& cpu, u32 target, u32 r3, u32 r4, u32 r5, u32 r6) {
  auto records = lockstep_state(cpu).call_records.borrow_mut();
  if (records->empty()) return std::nullopt;
  CallRecord& record = records->back();
  // The count rises even for calls that are not listed, so that the depth stays right and every
  // close has its match. Calls at depth 0 are always listed, deeper ones only when print is set.
  const u32 depth = record.open_calls++;
  const std::size_t index = records->size() - 1;
  if (depth > 0 && !record.print) return index;
  const CallEntry entry{target | std::min<u32>(depth, 3), {r3, r4, r5, r6}};
  (record.port_side ? record.port : record.original).push_back(entry);
  return index;
}

void close_recorded_call(Cpu& cpu, std::size_t record) {
  auto records = lockstep_state(cpu).call_records.borrow_mut();
  // By now the index may lie past the end or the count may be 0, where a decrement would wrap to
  // 0xFFFFFFFF; both cases are ignored.
  if (record < records->size() && (*records)[record].open_calls > 0) --(*records)[record].open_calls;
}

std::optional<std::size_t> first_call_difference(const std::vector<CallEntry>& original,
                                                 const std::vector<CallEntry>& port,
                                                 const std::unordered_map<u32, u8>& arg_counts, u32 stack_lo,
                                                 u32 stack_hi) {
  const std::size_t n = std::max(original.size(), port.size());
  const auto in_stack = [&](u32 v) { return v >= stack_lo && v < stack_hi; };
  for (std::size_t i = 0; i < n; ++i) {
    // When one list is the start of the other, the first extra entry is the difference: lengths 2
    // and 3 give index 2.
    if (i >= original.size() || i >= port.size()) return i;
    const CallEntry& a = original[i];
    const CallEntry& b = port[i];
    // The depth bits take part, so the same function called at another depth differs too.
    if (a.target != b.target) return i;
    u32 args = 4;
    // A function without a listed count has all four words compared.
    if (auto it = arg_counts.find(a.target & ~3u); it != arg_counts.end()) args = std::min<u32>(it->second, 4);
    for (u32 k = 0; k < args; ++k)
      if (a.args[k] != b.args[k] && !(in_stack(a.args[k]) && in_stack(b.args[k]))) return i;
  }
  return std::nullopt;
}

TracedCall traced_call(Cpu& cpu, const CallEntry& entry) {
  return TracedCall{describe_address(cpu, entry.target & ~3u), entry.args};
}

std::string call_entry_text(Cpu& cpu, const std::optional<CallEntry>& entry) {
  if (!entry) return {};
  return fmt::format("{}{} [{:08X}]", std::string(2 * (entry->target & 3), ' '),
                     describe_address(cpu, entry->target & ~3u), fmt::join(entry->args, ", "));
}

void print_call_trace(Cpu& cpu, u32 addr, const CallRecord& record) {
  put(fmt::format("{} call trace, original | port:\n", describe_address(cpu, addr)));
  const std::size_t n = std::max(record.original.size(), record.port.size());
  const auto at = [](const std::vector<CallEntry>& list, std::size_t i) {
    return i < list.size() ? std::optional<CallEntry>(list[i]) : std::nullopt;
  };
  for (std::size_t i = 0; i < n; ++i)
    put(fmt::format("  {:4} {:70} | {}\n", i, call_entry_text(cpu, at(record.original, i)),
                    call_entry_text(cpu, at(record.port, i))));
}

void print_write_table(Cpu& cpu, u32 addr, const mem::WriteLog& original, const mem::WriteLog& port) {
  put(fmt::format("{} writes, original | port:\n", describe_address(cpu, addr)));
  const std::size_t n = std::max(original.size(), port.size());
  for (std::size_t i = 0; i < n; ++i)
    put(fmt::format("  {:5} {:40} | {}\n", i, write_text(original, i), write_text(port, i)));
}

}  // namespace korv::rt
