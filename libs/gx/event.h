#pragma once
// One decoded GX event, as the FIFO intake counts and traces it. The layout
// is fixed at 64 bytes; the last eight bytes mean different things per kind.
#include <array>

#include "gx/state.h"

namespace korv::gx {

enum class FifoEventKind : u8 { draw = 0, copy = 1, finish = 2, token = 3 };

struct FifoEvent {
  u64 has_hashes = 0;
  // Draw: BP, CP, XF, TEV, vertex and texture hashes. Copy: the BP hash and
  // the copy-register hash, then zeros.
  std::array<u64, 6> hashes{};
  FifoEventKind kind = FifoEventKind::draw;
  u8 arg8 = 0;    // draw: primitive; token: 1 when it came through BP 0x48
  u16 arg16 = 0;  // draw: vertex format number; token: the token value
  u32 arg32 = 0;  // draw: vertex count; copy: the copy-control value

  u8 primitive() const { return arg8; }
  u8 vertex_format() const { return u8(arg16); }
  u16 vertex_count() const { return u16(arg32); }
  u32 copy_value() const { return arg32; }
  u16 token() const { return arg16; }
  bool token_interrupt() const { return arg8 != 0; }

  friend bool operator==(const FifoEvent&, const FifoEvent&) = default;
};
static_assert(sizeof(FifoEvent) == 64);

inline FifoEvent draw_event(u8 primitive, u8 format, u16 count) {
  FifoEvent e;
  e.kind = FifoEventKind::draw;
  e.arg8 = primitive;
  e.arg16 = format;
  e.arg32 = count;
  return e;
}

inline FifoEvent copy_event(u32 value) {
  FifoEvent e;
  e.kind = FifoEventKind::copy;
  e.arg32 = value;
  return e;
}

inline FifoEvent finish_event() {
  FifoEvent e;
  e.kind = FifoEventKind::finish;
  return e;
}

inline FifoEvent token_event(u16 token, bool interrupt) {
  FifoEvent e;
  e.kind = FifoEventKind::token;
  e.arg8 = interrupt ? 1 : 0;
  e.arg16 = token;
  return e;
}

}  // namespace korv::gx
