#pragma once
// The table of registered host functions (ports), keyed by guest address.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korv::rt {

struct Cpu;

using HostFn = void (*)(Cpu&);

// The result registers of a guest function, compared by lockstep after r1.
using ReturnKind = std::uint8_t;
namespace return_kind {
inline constexpr ReturnKind r3_r4_f1 = 0;
inline constexpr ReturnKind none = 1;
inline constexpr ReturnKind r3 = 2;
inline constexpr ReturnKind r3_byte = 3;
inline constexpr ReturnKind r3_half = 4;
inline constexpr ReturnKind r3_r4 = 5;
inline constexpr ReturnKind f1 = 6;
}  // namespace return_kind

// How dispatch runs a registered function.
using FnMode = std::uint8_t;
namespace fn_mode {
inline constexpr FnMode port = 0;
inline constexpr FnMode lockstep = 1;
inline constexpr FnMode interpret = 2;
}  // namespace fn_mode

struct FnEntry {
  HostFn host = nullptr;
  ReturnKind kind = return_kind::r3_r4_f1;
  FnMode mode = fn_mode::port;
  bool pinned = false;
};

// The table of registered functions: open addressing with linear probing in
// a power-of-two array, so that a lookup is one multiplicative hash and
// usually one slot (dispatch does one per guest call).
class FnTable {
 public:
  FnTable() = default;

  const FnEntry* find(std::uint32_t addr) const {
    const std::size_t i = slot_of(addr);
    return i == kNone ? nullptr : &slots_[i].entry;
  }
  FnEntry* find(std::uint32_t addr) {
    const std::size_t i = slot_of(addr);
    return i == kNone ? nullptr : &slots_[i].entry;
  }

  // The entry of addr, added (empty) when there is none; `added` tells which.
  FnEntry& insert(std::uint32_t addr, bool& added);
  void erase(std::uint32_t addr);
  std::size_t size() const { return count_; }

  template <class F>
  void for_each(F&& f) const {
    for (const Slot& slot : slots_)
      if (slot.used) f(slot.addr, slot.entry);
  }

 private:
  struct Slot {
    FnEntry entry;
    std::uint32_t addr = 0;
    bool used = false;
  };

  static constexpr std::size_t kNone = ~std::size_t(0);

  std::size_t slot_of(std::uint32_t addr) const {
    if (count_ == 0) return kNone;
    for (std::size_t i = home(addr);; i = (i + 1) & mask_) {
      if (!slots_[i].used) return kNone;
      if (slots_[i].addr == addr) return i;
    }
  }
  std::size_t home(std::uint32_t addr) const { return std::size_t((addr * 0x9E3779B1u) >> shift_) & mask_; }
  void grow();

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  unsigned shift_ = 32;
  std::size_t count_ = 0;
};

// A unit's registration of one guest function. A pinned entry stays as it is;
// otherwise the entry is replaced, its mode back to FnMode port.
void register_fn(Cpu& cpu, std::uint32_t addr, HostFn host, ReturnKind kind);
// The console services' replacement of a guest function: always installed,
// over a pinned entry too, and left unpinned.
void override_fn(Cpu& cpu, std::uint32_t addr, HostFn host);
// Pins an existing entry against later registrations (nothing without one).
void pin_fn(Cpu& cpu, std::uint32_t addr);
void unregister_fn(Cpu& cpu, std::uint32_t addr);
// Sets the mode of an existing entry (nothing without one).
void set_fn_mode(Cpu& cpu, std::uint32_t addr, FnMode mode);
std::optional<FnEntry> lookup_fn(Cpu& cpu, std::uint32_t addr);
// Every address in the table, ascending.
std::vector<std::uint32_t> registered_addresses(Cpu& cpu);

// Texts for r(first) .. r(end - 1), for stop reports: "a local" for a value in
// [stack_lo, stack_hi), a guest text in double quotes, else the value in hex.
std::vector<std::string> describe_arg_registers(Cpu& cpu, std::uint32_t first, std::uint32_t end,
                                                std::uint32_t stack_lo, std::uint32_t stack_hi);

// Counting of the addresses entered through interpret: off until the first
// clear, which starts it from nothing.
void clear_interpret_counts(Cpu& cpu);
// Largest count first, equal counts by ascending address; empty when off.
std::vector<std::pair<std::uint32_t, std::uint64_t>> interpret_counts(Cpu& cpu);

}  // namespace korv::rt
