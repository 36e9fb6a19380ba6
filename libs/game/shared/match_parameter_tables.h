#pragma once
// The single-player modes' per-match parameter tables (the adventure's and
// the classic mode's of 26-byte records, the all-star stages' of 16-byte
// ones): rows of five records, one per level, read by the small accessors
// whose addresses the modes keep in their run records. Row, level and
// element index are the low bytes of r3, r4 and r5, with no bound check
// (level 5 is record 0 of the next row).
#include "game/guest_data.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::match_parameter_tables {

inline constexpr u32 kRecordSize = 26;
inline constexpr u32 kLevels = 5;
inline constexpr u32 kGroupSize = 3;
inline constexpr f64 kHundred = 100.0;

inline u32 record(rt::Cpu& cpu, u32 table, u32 size) {
  const u32 row = cpu.regs.gpr[3] & 0xFF, level = cpu.regs.gpr[4] & 0xFF;
  return table + size * (kLevels * row + level);
}

// A byte of the record; leaf, no frame.
template <u32 Table, u32 Offset, u32 Size = kRecordSize>
void byte_at(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = rt::read8(cpu, record(cpu, Table, Size) + Offset);
}

// Byte Offset of element group r5 (three bytes per group).
template <u32 Table, u32 Offset, u32 Size = kRecordSize>
void group_byte_at(rt::Cpu& cpu) {
  const u32 k = cpu.regs.gpr[5] & 0xFF;
  cpu.regs.gpr[3] = rt::read8(cpu, record(cpu, Table, Size) + Offset + kGroupSize * k);
}

// A u16 of the record in hundredths: the exact value over 100 with one
// single-precision divide, in both halves of f1.
template <u32 Table, u32 Offset, u32 Size = kRecordSize>
void hundredths_at(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 q = ppc::fdivs(f64(rt::read16(cpu, record(cpu, Table, Size) + Offset)), kHundred);
  cpu.regs.fpr[1] = {q, q};
}

}  // namespace korv::game::match_parameter_tables
