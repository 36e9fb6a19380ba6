#pragma once
// Typed big-endian guest loads and stores. The common path (region test,
// byte swap, flag tests) is inline; hardware registers, unmapped addresses,
// journals, write logs and the memory watch live out of line. Every store
// keeps one order of side effects: journal and write log, the store, the
// write-watch notification, then the memory-watch write hook; every load
// calls the memory-watch read hook first.
#include "rt/cpu.h"
#include "rt/watch.h"

namespace korv::rt {

// Out of line.
[[gnu::cold]] u32 read_slow(Cpu& cpu, u32 addr, u32 size);
[[gnu::cold]] void write_slow(Cpu& cpu, u32 addr, u32 size, u32 value);
u32 forward_mmio_read(Cpu& cpu, u32 addr, u32 size);
void forward_mmio_write(Cpu& cpu, u32 addr, u32 size, u32 value);
[[gnu::cold]] void call_write_watch(Cpu& cpu, u32 addr, u32 len);

// Tells the write watch of a store of `len` bytes at `addr`: the callback runs
// when the store shares a byte with the watched range (modulo 2^32).
inline void notify_write_watch(Cpu& cpu, u32 addr, u32 len) {
  const u32 watch_len = cpu.write_watch_len;
  if (watch_len != 0) [[unlikely]] {
    if (u32(cpu.write_watch_addr - addr - len) > u32(0u - len - watch_len)) call_write_watch(cpu, addr, len);
  }
}

namespace detail {
template <class T>
inline T load_be(const u8* p) {
  if constexpr (sizeof(T) == 1) return *p;
  else if constexpr (sizeof(T) == 2) return mem::load_be16(p);
  else if constexpr (sizeof(T) == 4) return mem::load_be32(p);
  else return mem::load_be64(p);
}
template <class T>
inline void store_be(u8* p, T v) {
  if constexpr (sizeof(T) == 1) *p = v;
  else if constexpr (sizeof(T) == 2) mem::store_be16(p, v);
  else if constexpr (sizeof(T) == 4) mem::store_be32(p, v);
  else mem::store_be64(p, v);
}
template <class T>
inline void to_be_bytes(T v, u8* out) { store_be<T>(out, v); }

template <class T>
[[gnu::cold, gnu::noinline]] T read_unmapped(Cpu& cpu, u32 addr) {
  if constexpr (sizeof(T) == 8) {
    const u64 hi = read_slow(cpu, addr, 4);
    return (hi << 32) | read_slow(cpu, addr + 4, 4);
  } else {
    return T(read_slow(cpu, addr, sizeof(T)));
  }
}

template <class T>
[[gnu::cold, gnu::noinline]] void write_unmapped(Cpu& cpu, u32 addr, T value) {
  if constexpr (sizeof(T) == 8) {
    write_slow(cpu, addr, 4, u32(value >> 32));
    write_slow(cpu, addr + 4, 4, u32(value));
  } else {
    write_slow(cpu, addr, sizeof(T), value);
  }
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
  return read_unmapped<T>(cpu, addr);
}

// The cached view of main RAM: what nearly every access of the game uses,
// tested with one compare.
template <class T>
inline bool in_cached_ram(u32 addr) {
  return addr - 0x80000000u <= mem::kRamSize - sizeof(T);
}

template <class T>
inline T read(Cpu& cpu, u32 addr) {
  if (in_cached_ram<T>(addr) && !cpu.watch_on) [[likely]]
    return load_be<T>(cpu.memory.ram + (addr - 0x80000000u));
  return read_checked<T>(cpu, addr);
}

// Every store in the order of its side effects, for the cases the inline
// path leaves out (a journal, log or watch on, or no RAM behind addr).
template <class T>
[[gnu::cold, gnu::noinline]] void write_checked(Cpu& cpu, u32 addr, T value) {
  u32 offset;
  if (mem::map_access(addr, sizeof(T), offset)) {
    if (cpu.memory.flags) journal_store<T>(cpu, addr, value);
    store_be<T>(cpu.memory.ram + offset, value);
  } else {
    write_unmapped<T>(cpu, addr, value);
  }
  notify_write_watch(cpu, addr, sizeof(T));
  if (cpu.watch_on) write_watch(cpu, addr, sizeof(T));
}

template <class T>
inline void write(Cpu& cpu, u32 addr, T value) {
  if (in_cached_ram<T>(addr) && (cpu.memory.flags | cpu.watch_on | cpu.write_watch_len) == 0) [[likely]] {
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

}  // namespace korv::rt
