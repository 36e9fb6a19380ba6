#pragma once
// Typed big-endian guest loads and stores. The common path (region test,
// byte swap, flag tests) is inline; hardware registers, unmapped addresses,
// journals, write logs and the memory watch live out of line. Every store
// keeps one order of side effects: journal and write log, the store, the
// write-watch notification, then the memory-watch write hook; every load
// calls the memory-watch read hook first.
#include "base/inline.h"
#include "rt/cpu.h"
#include "rt/watch.h"
#include "rt/write_gather.h"

namespace korv::rt {

// Out of line.
[[gnu::cold]] u32 read_slow(Cpu& cpu, u32 addr, u32 size);
[[gnu::cold]] void write_slow(Cpu& cpu, u32 addr, u32 size, u32 value);
u32 forward_mmio_read(Cpu& cpu, u32 addr, u32 size);
void forward_mmio_write(Cpu& cpu, u32 addr, u32 size, u32 value);
[[gnu::cold]] void call_write_watch(Cpu& cpu, u32 addr, u32 len);
// A whole store of Size bytes (1, 2 or 4) to the write-gather address:
// appended in place while the handler's byte-stream register is open and no
// lockstep side has to see it, else the handler's write; then the watches,
// as after every store.
template <u32 Size>
void write_gathered(Cpu& cpu, u32 addr, u32 value);
extern template void write_gathered<1>(Cpu&, u32, u32);
extern template void write_gathered<2>(Cpu&, u32, u32);
extern template void write_gathered<4>(Cpu&, u32, u32);

// The common store to the write-gather address, inline: the gather open,
// nothing that sees stores (the store bound is 0 while a watch, journal or
// write log is on; both runs of a lockstep check are journaled, so no check
// side is running either), and no burst to hand over. False, with nothing
// done, for every other store, which write_gathered makes.
template <u32 Size>
KORV_ALWAYS_INLINE bool gather_in_place(Cpu& cpu, u32 value) {
  WriteGather& gather = *cpu.write_gather;
  if (!gather.open || gather.fill + Size >= WriteGather::kBurst || cpu.memory.store_bound[0] == 0) [[unlikely]]
    return false;
  gather.append(Size, value);
  return true;
}

// Tells the write watch of a store of `len` bytes at `addr`: the callback runs
// when the store shares a byte with the watched range (modulo 2^32).
inline void notify_write_watch(Cpu& cpu, u32 addr, u32 len) {
  const u32 watch_len = cpu.write_watch_len;
  if (watch_len != 0) [[unlikely]] {
    if (u32(cpu.write_watch_addr - addr - len) > u32(0u - len - watch_len)) call_write_watch(cpu, addr, len);
  }
}

namespace detail {
// Guest memory as the accessors see it: one union of distinct types, so
// that a guest store may alias another guest access of any width but not the
// register file or the Cpu's own fields, and the compiler keeps those in host
// registers across it. Copies of guest bytes elsewhere go through memcpy or
// byte pointers, which alias everything.
enum class GuestByte : u8 {};
enum class GuestHalf : u16 {};
enum class GuestWord : u32 {};
enum class GuestDoubleWord : u64 {};
#pragma pack(push, 1)
union GuestCell {
  GuestByte byte;
  GuestHalf half;
  GuestWord word;
  GuestDoubleWord double_word;
};
#pragma pack(pop)

template <class T>
inline T load_be(const u8* p) {
  const GuestCell* cell = reinterpret_cast<const GuestCell*>(p);
  if constexpr (sizeof(T) == 1) return T(cell->byte);
  else if constexpr (sizeof(T) == 2) return __builtin_bswap16(u16(cell->half));
  else if constexpr (sizeof(T) == 4) return __builtin_bswap32(u32(cell->word));
  else return __builtin_bswap64(u64(cell->double_word));
}
template <class T>
inline void store_be(u8* p, T v) {
  GuestCell* cell = reinterpret_cast<GuestCell*>(p);
  if constexpr (sizeof(T) == 1) cell->byte = GuestByte(v);
  else if constexpr (sizeof(T) == 2) cell->half = GuestHalf(__builtin_bswap16(v));
  else if constexpr (sizeof(T) == 4) cell->word = GuestWord(__builtin_bswap32(v));
  else cell->double_word = GuestDoubleWord(__builtin_bswap64(v));
}
template <class T>
inline void to_be_bytes(T v, u8* out) { store_be<T>(out, v); }

// An access of 8 bytes outside RAM and the window: two of 4, the high word
// at addr (fewer bytes go to the slow path as they are).
[[gnu::cold, gnu::noinline]] inline u64 read_unmapped64(Cpu& cpu, u32 addr) {
  const u64 hi = read_slow(cpu, addr, 4);
  return (hi << 32) | read_slow(cpu, addr + 4, 4);
}
[[gnu::cold, gnu::noinline]] inline void write_unmapped64(Cpu& cpu, u32 addr, u64 value) {
  write_slow(cpu, addr, 4, u32(value >> 32));
  write_slow(cpu, addr + 4, 4, u32(value));
}

template <class T>
[[gnu::cold, gnu::noinline]] void journal_store(Cpu& cpu, u32 addr, T value) {
  u8 bytes[sizeof(T)];
  to_be_bytes<T>(value, bytes);
  mem::journal_page(cpu.memory, addr, bytes, sizeof(T));
}

// Every load in the order of its side effects, for the cases the inline
// path leaves out (the memory watch on, or an address outside the cached
// view of main RAM).
template <class T>
[[gnu::cold, gnu::noinline]] T read_checked(Cpu& cpu, u32 addr) {
  if (cpu.watch_on) read_watch(cpu, addr, sizeof(T));
  u32 offset;
  if (mem::map_access(addr, sizeof(T), offset)) return load_be<T>(cpu.memory.ram + offset);
  if constexpr (sizeof(T) == 8)
    return read_unmapped64(cpu, addr);
  else
    return T(read_slow(cpu, addr, sizeof(T)));
}

// Whether a load or store of T at addr takes the inline path: the cached
// view of main RAM with nothing watching (and, for stores, no journal or
// log), in one compare against the memory's bound for the size.
template <class T>
KORV_ALWAYS_INLINE bool fast_load(const Cpu& cpu, u32 addr) {
  return addr - 0x80000000u < cpu.memory.load_bound[mem::bound_index(sizeof(T))];
}
template <class T>
KORV_ALWAYS_INLINE bool fast_store(const Cpu& cpu, u32 addr) {
  return addr - 0x80000000u < cpu.memory.store_bound[mem::bound_index(sizeof(T))];
}

template <class T>
KORV_ALWAYS_INLINE T read(Cpu& cpu, u32 addr) {
  if (fast_load<T>(cpu, addr)) [[likely]]
    return load_be<T>(cpu.memory.ram + (addr - 0x80000000u));
  return read_checked<T>(cpu, addr);
}

// Every store to memory in the order of its side effects, for the cases the
// inline path leaves out (a journal, log or watch on, or no RAM behind addr).
template <class T>
[[gnu::cold, gnu::noinline]] void write_ungathered(Cpu& cpu, u32 addr, T value) {
  u32 offset;
  if (mem::map_access(addr, sizeof(T), offset)) {
    if (cpu.memory.flags) journal_store<T>(cpu, addr, value);
    store_be<T>(cpu.memory.ram + offset, value);
  } else if constexpr (sizeof(T) == 8) {
    write_unmapped64(cpu, addr, value);
  } else {
    write_slow(cpu, addr, sizeof(T), value);
  }
  notify_write_watch(cpu, addr, sizeof(T));
  if (cpu.watch_on) write_watch(cpu, addr, sizeof(T));
}

// Every store the inline path leaves out. The write-gather address, where
// nearly every hardware store goes, is tested first and once, and its common
// store made here before any register is saved.
template <class T>
[[gnu::cold, gnu::noinline]] void write_checked(Cpu& cpu, u32 addr, T value) {
  if constexpr (sizeof(T) <= 4) {
    if (addr - kWriteGatherBase < kWriteGatherSpan) {
      if (gather_in_place<sizeof(T)>(cpu, value)) [[likely]]
        return;
      return write_gathered<sizeof(T)>(cpu, addr, value);
    }
  }
  write_ungathered<T>(cpu, addr, value);
}

template <class T>
KORV_ALWAYS_INLINE void write(Cpu& cpu, u32 addr, T value) {
  if (fast_store<T>(cpu, addr)) [[likely]] {
    store_be<T>(cpu.memory.ram + (addr - 0x80000000u), value);
    return;
  }
  write_checked<T>(cpu, addr, value);
}
}  // namespace detail

inline u8 read8(Cpu& cpu, u32 addr) { return detail::read<u8>(cpu, addr); }
inline u16 read16(Cpu& cpu, u32 addr) { return detail::read<u16>(cpu, addr); }
inline u32 read32(Cpu& cpu, u32 addr) { return detail::read<u32>(cpu, addr); }
inline u64 read64(Cpu& cpu, u32 addr) { return detail::read<u64>(cpu, addr); }
inline void write8(Cpu& cpu, u32 addr, u8 value) { detail::write<u8>(cpu, addr, value); }
inline void write16(Cpu& cpu, u32 addr, u16 value) { detail::write<u16>(cpu, addr, value); }
inline void write32(Cpu& cpu, u32 addr, u32 value) { detail::write<u32>(cpu, addr, value); }
inline void write64(Cpu& cpu, u32 addr, u64 value) { detail::write<u64>(cpu, addr, value); }

// Two 4-byte loads at addr and addr + 4 (the first in the high half), or two
// stores, first at addr: one test and one access when both lie in the cached
// view of main RAM with nothing watching, else each as read32 or write32.
KORV_ALWAYS_INLINE u64 read32_pair(Cpu& cpu, u32 addr) {
  if (detail::fast_load<u64>(cpu, addr)) [[likely]]
    return detail::load_be<u64>(cpu.memory.ram + (addr - 0x80000000u));
  const u64 first = read32(cpu, addr);
  return (first << 32) | read32(cpu, addr + 4);
}
KORV_ALWAYS_INLINE void write32_pair(Cpu& cpu, u32 addr, u32 first, u32 second) {
  if (detail::fast_store<u64>(cpu, addr)) [[likely]] {
    detail::store_be<u64>(cpu.memory.ram + (addr - 0x80000000u), (u64(first) << 32) | second);
    return;
  }
  write32(cpu, addr, first);
  write32(cpu, addr + 4, second);
}

}  // namespace korv::rt
