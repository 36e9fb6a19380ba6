#pragma once
// A byte-stream register of a hardware handler, as the graphics FIFO's
// write-gather address is: a store of 1, 2 or 4 bytes anywhere in its eight
// bytes appends its bytes, most significant first, and each 32 bytes make a
// burst for the handler. While `open`, the accessors append in place instead
// of calling the handler's write and hand it each burst through
// `take_burst`; while it is closed such stores reach the handler's write like
// any other register's.
#include <cstring>

#include "base/ints.h"

namespace korv::rt {

struct Cpu;

inline constexpr u32 kWriteGatherBase = 0xCC008000;
inline constexpr u32 kWriteGatherSpan = 8;

struct WriteGather {
  static constexpr u32 kBurst = 32;

  void (*take_burst)(Cpu& cpu, WriteGather& gather) = nullptr;  // called with kBurst or more bytes waiting
  u32 fill = 0;                                                 // fewer than kBurst between stores
  bool open = false;
  u8 bytes[kBurst + 4]{};  // room for one store past a burst

  // Appends the low `size` bytes (1, 2 or 4) of value, most significant
  // first; gives the bytes now waiting.
  u32 append(u32 size, u32 value) {
    const u32 at = fill;
    fill = at + size;
    const u32 v = __builtin_bswap32(value << (32 - 8 * size));
    std::memcpy(bytes + at, &v, 4);
    return at + size;
  }
  // Takes the first burst out; the bytes after it (fewer than 4) move up.
  void take(u8 (&burst)[kBurst]) {
    std::memcpy(burst, bytes, kBurst);
    std::memcpy(bytes, bytes + kBurst, 4);
    fill -= kBurst;
  }
};

}  // namespace korv::rt
