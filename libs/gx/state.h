#pragma once
// The whole register state of the graphics unit as the command decoder keeps
// it: BP, CP and XF registers, XF memory, texture memory, the incremental
// state hashes and the change lists that feed the render threads' copies.
#include <array>
#include <cstdint>
#include <vector>

#include "base/guarded.h"
#include "base/ints.h"

namespace korv::gx {

// XF memory (0x0000-0x0FFF) followed by the XF registers (0x1000-0x1057).
inline constexpr u32 kXfWords = 0x1058;
inline constexpr u32 kXfMemoryWords = 0x1000;
inline constexpr u32 kXfLastAddress = kXfWords - 1;
inline constexpr u32 kTmemSize = 1u << 20;
inline constexpr u32 kBpMaskFull = 0xFFFFFF;

using BpRegisters = std::array<u32, 256>;
using CpRegisters = std::array<u32, 256>;
using XfWords = std::array<u32, kXfWords>;

// TEV colour registers as written through BP 0xE0-0xE7, by kind (0 colour,
// 1 konst), half (0 red/alpha word, 1 blue/green word) and register index.
using TevColors = std::array<u32, 16>;
inline constexpr u32 tev_color_slot(u32 kind, u32 half, u32 index) { return kind * 8 + half * 4 + index; }

struct TmemRange {
  u32 offset;
  u32 length;
  friend bool operator==(const TmemRange&, const TmemRange&) = default;
};

// Entries changed since the last register delta, each listed once in the
// order of its first change (the sets say what is listed).
struct ChangeLists {
  std::vector<u8> bp;
  std::array<u64, 4> bp_set{};
  std::vector<u8> cp;
  std::array<u64, 4> cp_set{};
  std::vector<u16> xf;
  std::array<u64, 66> xf_set{};
  std::vector<TmemRange> tmem;
  bool tev_colors_changed = false;
};

struct GxState {
  GxState();

  XfWords xf{};
  std::vector<u8> tmem;     // kTmemSize bytes
  std::vector<u8> pending;  // undecoded tail of the FIFO bytes
  std::vector<u8> scratch;  // gathered vertex bytes of the current draw
  BpRegisters bp{};
  TevColors tev_colors{};
  CpRegisters cp{};
  u64 bp_hash = 0;
  u64 cp_hash = 0;
  u64 xf_hash = 0;
  // Borrowed while a register delta is taken.
  Guarded<ChangeLists> changes;
  bool tracking = false;
  u32 bp_mask = kBpMaskFull;
  u32 list_depth = 0;
};

// All registers, XF words and texture memory zero, tracking off, the state
// hashes those of the all-zero state.
GxState new_gx_state();

}  // namespace korv::gx
