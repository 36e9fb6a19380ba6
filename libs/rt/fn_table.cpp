/*
 * Registers, replaces, pins and removes host functions in a linear-probing hash table keyed by
 * guest address. Two side views follow the table: a word flag telling that an entry exists, and a
 * direct port slot that holds the host function when nothing special applies to the call. Code
 * that changes an entry must also call sync_direct_port, or the slot keeps a stale function. Entry
 * references are used only while the table is borrowed, since growing or erasing moves slots.
 */
#include "rt/fn_table.h"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

#include "rt/bytes.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "rt/fn_lookup.h"

namespace korv::rt {

namespace {

void mark_entry(Cpu& cpu, u32 addr) {
  if (u8* flag = word_flag(cpu, addr)) *flag |= kWordHasEntry;
}

// Puts the direct port slot of addr in step with its entry and word flag.
void sync_direct_port(Cpu& cpu, u32 addr, const FnEntry* entry) {
  if (!has_direct_port(addr)) return;
  const u32 index = (addr - kDirectPortBase) >> 2;
  const u8 bits = cpu.word_flags[index];
  // True only when the prologue was scanned and no hook is set. The slot also carries the
  // stores-LR bit, which means something only after the scan. Pinned entries and those in lockstep
  // or interpret mode get an empty slot.
  const bool prepared = (bits & (kWordHasHooks | kWordPrologueScanned)) == kWordPrologueScanned;
  if (entry && entry->mode == fn_mode::port && !entry->pinned && prepared)
    cpu.direct_ports[index] = DirectPort{entry->host, u8((bits & kWordPrologueStoresLr) != 0)};
  else
    cpu.direct_ports[index] = DirectPort{};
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

// The first insertion allocates 64 slots; 32 entries fit, and the 33rd doubles the array because
// 66 exceeds 64. The returned reference lasts until the next growth or erase.
FnEntry& FnTable::insert(u32 addr, bool& added) {
  if (FnEntry* entry = find(addr)) {
    added = false;
    return *entry;
  }
  // At most half full, so probe runs stay short.
  if (2 * (count_ + 1) > capacity_) grow();
  // Computed after any growth, which changes the mask and shift that home uses.
  std::size_t i = home(addr);
  while (slots_[i].used) i = (i + 1) & mask_;
  slots_[i].used = true;
  slots_[i].addr = addr;
  slots_[i].entry = FnEntry{};
  ++count_;
  added = true;
  return slots_[i].entry;
}

void FnTable::erase(u32 addr) {
  std::size_t hole = slot_of(addr);
  if (hole == kNone) return;
  // Backward-shift deletion: later members of the probe run move up into the
  // hole when their home slot allows it, so that no run is ever broken.
  for (std::size_t i = (hole + 1) & mask_; slots_[i].used; i = (i + 1) & mask_) {
    // With the hole at 10 and i at 12, a home of 11 stays and a home of 9 moves. Across the wrap,
    // with the hole at 62 and i at 1, a home of 63 stays and 60 moves.
    const std::size_t want = home(slots_[i].addr);
    // Slot i may fill the hole when its home does not lie in (hole, i].
    const bool movable = hole <= i ? (want <= hole || want > i) : (want <= hole && want > i);
    if (movable) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  // Cleared last, when the hole has reached its final place; the loop ends because a table at most
  // half full has an unused slot.
  slots_[hole] = Slot{};
  --count_;
}

FnTable::~FnTable() { delete[] slots_; }

void FnTable::grow() {
  Slot* old = slots_;
  const std::size_t old_capacity = capacity_;
  capacity_ = old_capacity == 0 ? 64 : old_capacity * 2;
  slots_ = new Slot[capacity_]();
  mask_ = capacity_ - 1;
  // Keeps the top bits of the 32-bit hash: 64 slots give a shift of 26 and homes 0 to 63. Each
  // entry must be placed anew, since its home depends on the shift.
  shift_ = 32 - unsigned(std::countr_zero(capacity_));
  for (std::size_t n = 0; n < old_capacity; ++n) {
    if (!old[n].used) continue;
    std::size_t i = home(old[n].addr);
    while (slots_[i].used) i = (i + 1) & mask_;
    slots_[i] = old[n];
  }
  delete[] old;
}

void register_fn(Cpu& cpu, u32 addr, HostFn host, ReturnKind kind) {
  {
    auto table = cpu.fn_table.borrow_mut();
    bool added;
    FnEntry& entry = table->insert(addr, added);
    if (!added && entry.pinned) return;
    entry = FnEntry{host, kind, fn_mode::port, false};
    sync_direct_port(cpu, addr, &entry);
  }
  mark_entry(cpu, addr);
}

void override_fn(Cpu& cpu, u32 addr, HostFn host) {
  {
    auto table = cpu.fn_table.borrow_mut();
    bool added;
    FnEntry& entry = table->insert(addr, added);
    // A mode set earlier, such as lockstep, is lost here along with the pin.
    entry = FnEntry{host, return_kind::r3_r4_f1, fn_mode::port, false};
    sync_direct_port(cpu, addr, &entry);
  }
  mark_entry(cpu, addr);
}

void pin_fn(Cpu& cpu, u32 addr) {
  auto table = cpu.fn_table.borrow_mut();
  if (FnEntry* entry = table->find(addr)) {
    entry->pinned = true;
    // Pinning empties the direct port slot, as a pinned entry does not qualify for one.
    sync_direct_port(cpu, addr, entry);
  }
}

void unregister_fn(Cpu& cpu, u32 addr) {
  if (u8* flag = word_flag(cpu, addr)) *flag &= u8(~kWordHasEntry);
  cpu.fn_table.borrow_mut()->erase(addr);
  // With no entry the slot is emptied, so the removed host function cannot be reached through it.
  sync_direct_port(cpu, addr, nullptr);
}

void set_fn_mode(Cpu& cpu, u32 addr, FnMode mode) {
  auto table = cpu.fn_table.borrow_mut();
  if (FnEntry* entry = table->find(addr)) {
    entry->mode = mode;
    sync_direct_port(cpu, addr, entry);
  }
}

void sync_direct_port(Cpu& cpu, u32 addr) {
  // Both views of RAM share a word flag; the slots are by cached address.
  if (!word_flag(cpu, addr)) return;
  // For example, 0xC0003100 becomes 0x80003100.
  const u32 cached = 0x80000000u | (addr & 0x3FFFFFFF);
  auto table = cpu.fn_table.borrow();
  sync_direct_port(cpu, cached, table->find(cached));
}

std::optional<FnEntry> lookup_fn(Cpu& cpu, u32 addr) {
  auto table = cpu.fn_table.borrow();
  // Returns a copy, which stays valid after the borrow ends and the table changes.
  if (const FnEntry* entry = table->find(addr)) return *entry;
  return std::nullopt;
}

std::vector<u32> registered_addresses(Cpu& cpu) {
  std::vector<u32> addresses;
  {
    auto table = cpu.fn_table.borrow();
    addresses.reserve(table->size());
    table->for_each([&](u32 addr, const FnEntry&) { addresses.push_back(addr); });
  }
  // The table is walked in hash order, so the addresses need sorting.
  std::sort(addresses.begin(), addresses.end());
  return addresses;
}

std::vector<std::string> describe_arg_registers(Cpu& cpu, u32 first, u32 end, u32 stack_lo, u32 stack_hi) {
  std::vector<std::string> texts;
  for (u32 n = first; n < end && n < 32; ++n) {
    const u32 value = cpu.regs.gpr[n];
    // Tested before the text lookup, so a pointer into the stack is reported as a local even if
    // text lies there.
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

void clear_interpret_counts(Cpu& cpu) { cpu.host->interpret_counts.emplace(); }

std::vector<std::pair<u32, u64>> interpret_counts(Cpu& cpu) {
  std::vector<std::pair<u32, u64>> counts;
  if (!cpu.host->interpret_counts) return counts;
  counts.assign(cpu.host->interpret_counts->begin(), cpu.host->interpret_counts->end());
  std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  return counts;
}

}  // namespace korv::rt
