#pragma once
// The table of registered host functions (ports), keyed by guest address.
#include <cstddef>

#include "base/ints.h"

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
  FnTable(const FnTable&) = delete;
  FnTable& operator=(const FnTable&) = delete;
  ~FnTable();

  const FnEntry* find(u32 addr) const {
    const std::size_t i = slot_of(addr);
    return i == kNone ? nullptr : &slots_[i].entry;
  }
  FnEntry* find(u32 addr) {
    const std::size_t i = slot_of(addr);
    return i == kNone ? nullptr : &slots_[i].entry;
  }

  // The entry of addr, added (empty) when there is none; `added` tells which.
  FnEntry& insert(u32 addr, bool& added);
  void erase(u32 addr);
  std::size_t size() const { return count_; }

  template <class F>
  void for_each(F&& f) const {
    for (std::size_t i = 0; i < capacity_; ++i)
      if (slots_[i].used) f(slots_[i].addr, slots_[i].entry);
  }

 private:
  struct Slot {
    FnEntry entry;
    u32 addr = 0;
    bool used = false;
  };

  static constexpr std::size_t kNone = ~std::size_t(0);

  std::size_t slot_of(u32 addr) const {
    if (count_ == 0) return kNone;
    for (std::size_t i = home(addr);; i = (i + 1) & mask_) {
      if (!slots_[i].used) return kNone;
      if (slots_[i].addr == addr) return i;
    }
  }
  std::size_t home(u32 addr) const { return std::size_t((addr * 0x9E3779B1u) >> shift_) & mask_; }
  void grow();

  Slot* slots_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t mask_ = 0;
  unsigned shift_ = 32;
  std::size_t count_ = 0;
};

// A unit's registration of one guest function. A pinned entry stays as it is;
// otherwise the entry is replaced, its mode back to FnMode port.
void register_fn(Cpu& cpu, u32 addr, HostFn host, ReturnKind kind);
// The console services' replacement of a guest function: always installed,
// over a pinned entry too, and left unpinned.
void override_fn(Cpu& cpu, u32 addr, HostFn host);
// Pins an existing entry against later registrations (nothing without one).
void pin_fn(Cpu& cpu, u32 addr);
void unregister_fn(Cpu& cpu, u32 addr);
// Sets the mode of an existing entry (nothing without one).
void set_fn_mode(Cpu& cpu, u32 addr, FnMode mode);
// Puts the direct port slot of addr's word in step once its word flag's hook
// or prologue bits changed (the table's own changes do this themselves).
void sync_direct_port(Cpu& cpu, u32 addr);

}  // namespace korv::rt
