#pragma once
// The GX library's side of the graphics FIFO: its command stores to the
// write-gather address (BP, CP and XF register writes, as the guest makes
// them: one store per byte and per word), the shadow record reached through
// the small-data pointer gx, and the read-modify-write of a shadow word.
#include "game/guest_data.h"
#include "game/records/gx_shadow_state.h"
#include "rt/access.h"

namespace korv::game {

inline constexpr u32 kGxFifo = 0xCC008000;
// gx (a small-data word of the executable): the address of gxData.
inline constexpr u32 kGxPointer = 0x804D5BA8;

// lwz of gx through r13: the shadow record.
inline u32 gx_record(rt::Cpu& cpu) { return rt::read32(cpu, sda_address(cpu, kGxPointer)); }

inline void gx_fifo_u8(rt::Cpu& cpu, u32 value) { rt::write8(cpu, kGxFifo, u8(value)); }
inline void gx_fifo_u16(rt::Cpu& cpu, u32 value) { rt::write16(cpu, kGxFifo, u16(value)); }
inline void gx_fifo_u32(rt::Cpu& cpu, u32 value) { rt::write32(cpu, kGxFifo, value); }

// A BP register write: the register number is the word's top byte.
inline void gx_bp(rt::Cpu& cpu, u32 word) {
  gx_fifo_u8(cpu, 0x61);
  gx_fifo_u32(cpu, word);
}
// A CP register write.
inline void gx_cp(rt::Cpu& cpu, u32 reg, u32 value) {
  gx_fifo_u8(cpu, 0x08);
  gx_fifo_u8(cpu, reg);
  gx_fifo_u32(cpu, value);
}
// The head of an XF register write of `count` words from XF address `addr`;
// the words follow.
inline void gx_xf_header(rt::Cpu& cpu, u32 count, u32 addr) {
  gx_fifo_u8(cpu, 0x10);
  gx_fifo_u32(cpu, ((count - 1) << 16) | addr);
}
// An XF register write of one word.
inline void gx_xf(rt::Cpu& cpu, u32 addr, u32 value) {
  gx_xf_header(cpu, 1, addr);
  gx_fifo_u32(cpu, value);
}

// One read-modify-write of the word at addr: the bits of `clear` cleared,
// `bits` ORed in (not masked to the field); gives the word stored.
inline u32 gx_update(rt::Cpu& cpu, u32 addr, u32 clear, u32 bits) {
  const u32 word = (rt::read32(cpu, addr) & ~clear) | bits;
  rt::write32(cpu, addr, word);
  return word;
}

// noBpSinceFlush: 0 after BP register writes, 1 after XF and CP writes and
// after the flush primitive.
inline void gx_set_no_bp(rt::Cpu& cpu, u32 value) {
  rt::write16(cpu, gx_record(cpu) + gx_shadow::noBpSinceFlush, u16(value));
}
inline void gx_bp_sent(rt::Cpu& cpu) { gx_set_no_bp(cpu, 0); }

// The shadow word at `field` sent whole as a BP register write.
inline void gx_send_bp_shadow(rt::Cpu& cpu, u32 field) { gx_bp(cpu, rt::read32(cpu, gx_record(cpu) + field)); }

// Whether the flush primitive is due before a draw or display list: no flush
// vertex count of 0 and a BP register written since the last flush (the two
// halfwords at the head of gxData read as one word are 0).
inline bool gx_flush_primitive_due(rt::Cpu& cpu) {
  return rt::read32(cpu, gx_record(cpu) + gx_shadow::noFlushVerts) == 0;
}

}  // namespace korv::game
