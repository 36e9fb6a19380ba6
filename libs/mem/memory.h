#pragma once
// Guest memory: one host buffer holding the console's 24 MiB of main RAM
// followed by the 16 KiB locked-cache window. Values are big-endian in the
// buffer. The page journals and the write log that record changes to it
// (mem/journal.h) hang off it, out of the way of the inline accessors.
#include <cstring>

#include "base/ints.h"

namespace korv::mem {

inline constexpr u32 kRamSize = 0x1800000;
inline constexpr u32 kLockedCacheSize = 0x4000;
inline constexpr u32 kLockedCacheBase = 0xE0000000;
inline constexpr u32 kMemorySize = kRamSize + kLockedCacheSize;
inline constexpr u32 kPageSize = 4096;
inline constexpr u32 kPageCount = kMemorySize / kPageSize;

// `flags` bits.
inline constexpr u8 kJournaling = 1;
inline constexpr u8 kWriteLogging = 2;

// `watches` bits, kept by the runtime: a watch that sees loads, one that sees
// stores.
inline constexpr u8 kLoadsWatched = 1;
inline constexpr u8 kStoresWatched = 2;

struct MemoryLogs;

struct Memory {
  Memory();
  ~Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  u8* ram;           // kMemorySize bytes
  MemoryLogs* logs;  // journals and write log
  // For accesses of 1, 2, 4 and 8 bytes (index 0-3): the bound below which an
  // offset into the cached view of main RAM (address - 0x80000000) takes the
  // accessors' inline path. kRamSize - size + 1 while nothing wants to see
  // the access, 0 otherwise, so that one compare tests the address and every
  // switch. Kept by set_watches and the journal and write-log switches.
  u32 load_bound[4];
  u32 store_bound[4];
  u8 flags = 0;      // any nonzero value sends stores through journal_page
  u8 watches = 0;    // kLoadsWatched, kStoresWatched
};

// Index into load_bound and store_bound of an access of `size` bytes.
constexpr u32 bound_index(u32 size) { return size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3; }

// Sets the runtime's watch bits (and with them the bounds).
void set_watches(Memory& memory, u8 watches);

// Buffer offset of an n-byte access at guest address a (n = 1, 2, 4, 8), or
// false when the access is not wholly inside RAM or the locked-cache window.
// Inline because it sits on every guest load and store.
inline bool map_access(u32 a, u32 n, u32& offset) {
  const u32 low = a & 0x3FFFFFFF;
  if ((a & 0x80000000u) && low + n <= kRamSize) [[likely]] {
    offset = low;
    return true;
  }
  const u32 window = a - kLockedCacheBase;
  if (window <= kLockedCacheSize - n) {
    offset = kRamSize + window;
    return true;
  }
  return false;
}

// Buffer offset of the range [a, a + len), by the range rule: wholly in RAM
// or wholly in the window; never partly.
inline bool map_range(u32 a, u32 len, u32& offset) {
  const u64 end = u64(a & 0x3FFFFFFF) + len;
  if ((a & 0x80000000u) && end <= kRamSize) {
    offset = a & 0x3FFFFFFF;
    return true;
  }
  const u32 window = a - kLockedCacheBase;
  if (window < kLockedCacheSize && u32(a + len - kLockedCacheBase) <= kLockedCacheSize &&
      u64(window) + len <= kLockedCacheSize) {
    offset = kRamSize + window;
    return true;
  }
  return false;
}

inline u16 load_be16(const u8* p) {
  u16 v;
  std::memcpy(&v, p, 2);
  return __builtin_bswap16(v);
}
inline u32 load_be32(const u8* p) {
  u32 v;
  std::memcpy(&v, p, 4);
  return __builtin_bswap32(v);
}
inline u64 load_be64(const u8* p) {
  u64 v;
  std::memcpy(&v, p, 8);
  return __builtin_bswap64(v);
}
inline void store_be16(u8* p, u16 v) {
  v = __builtin_bswap16(v);
  std::memcpy(p, &v, 2);
}
inline void store_be32(u8* p, u32 v) {
  v = __builtin_bswap32(v);
  std::memcpy(p, &v, 4);
}
inline void store_be64(u8* p, u64 v) {
  v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

// Called before a store of `len` bytes `data` at `a` changes the buffer while
// `flags` is nonzero: saves the touched pages in the innermost journal and
// appends the store to the write log.
[[gnu::cold]] void journal_page(Memory& memory, u32 a, const u8* data, u32 len);

}  // namespace korv::mem
