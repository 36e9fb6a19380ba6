#include "rt/fn_table.h"

#include <algorithm>

#include <fmt/format.h>

#include "rt/bytes.h"
#include "rt/cpu.h"

namespace korv::rt {

namespace {

void mark_entry(Cpu& cpu, u32 addr) {
  if (u8* flag = word_flag(cpu, addr)) *flag |= kWordHasEntry;
}

// A guest text (tab, line feed and printable characters only) as a quoted
// literal with the usual escapes.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace

void register_fn(Cpu& cpu, u32 addr, HostFn host, ReturnKind kind) {
  auto table = cpu.fn_table.borrow_mut();
  auto [it, inserted] = table->try_emplace(addr);
  if (!inserted && it->second.pinned) return;
  it->second = FnEntry{host, kind, fn_mode::port, false};
  mark_entry(cpu, addr);
}

void override_fn(Cpu& cpu, u32 addr, HostFn host) {
  (*cpu.fn_table.borrow_mut())[addr] = FnEntry{host, return_kind::r3_r4_f1, fn_mode::port, false};
  mark_entry(cpu, addr);
}

void pin_fn(Cpu& cpu, u32 addr) {
  auto table = cpu.fn_table.borrow_mut();
  if (auto it = table->find(addr); it != table->end()) it->second.pinned = true;
}

void unregister_fn(Cpu& cpu, u32 addr) {
  if (u8* flag = word_flag(cpu, addr)) *flag &= u8(~kWordHasEntry);
  cpu.fn_table.borrow_mut()->erase(addr);
}

void set_fn_mode(Cpu& cpu, u32 addr, FnMode mode) {
  auto table = cpu.fn_table.borrow_mut();
  if (auto it = table->find(addr); it != table->end()) it->second.mode = mode;
}

std::optional<FnEntry> lookup_fn(Cpu& cpu, u32 addr) {
  auto table = cpu.fn_table.borrow();
  auto it = table->find(addr);
  if (it == table->end()) return std::nullopt;
  return it->second;
}

std::vector<u32> registered_addresses(Cpu& cpu) {
  std::vector<u32> addresses;
  {
    auto table = cpu.fn_table.borrow();
    addresses.reserve(table->size());
    for (const auto& [addr, entry] : *table) addresses.push_back(addr);
  }
  std::sort(addresses.begin(), addresses.end());
  return addresses;
}

std::vector<std::string> describe_arg_registers(Cpu& cpu, u32 first, u32 end, u32 stack_lo, u32 stack_hi) {
  std::vector<std::string> texts;
  for (u32 n = first; n < end && n < 32; ++n) {
    const u32 value = cpu.regs.gpr[n];
    if (value >= stack_lo && value < stack_hi) {
      texts.emplace_back("a local");
    } else if (auto text = read_guest_cstr(cpu, value)) {
      texts.push_back(quoted(*text));
    } else {
      texts.push_back(fmt::format("0x{:X}", value));
    }
  }
  return texts;
}

void clear_interpret_counts(Cpu& cpu) { cpu.interpret_counts.emplace(); }

std::vector<std::pair<u32, u64>> interpret_counts(Cpu& cpu) {
  std::vector<std::pair<u32, u64>> counts;
  if (!cpu.interpret_counts) return counts;
  counts.assign(cpu.interpret_counts->begin(), cpu.interpret_counts->end());
  std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  return counts;
}

}  // namespace korv::rt
