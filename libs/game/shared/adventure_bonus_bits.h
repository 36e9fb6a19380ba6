#pragma once
// The end-of-match bonus bits that the adventure and classic modes set in
// the match result block when the run's clear rule bit is on: cleared, on
// the hardest level, two time bands, no-miss, the run record's flags and the
// kept character; and the scan of the players for a computer of one kind.
// Bit n of a byte counts from its most significant bit.
#include "game/records/single_player_mode.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/guest_calls.h"

namespace korv::game::adventure_bonus_bits {

inline constexpr u32 kBits448 = 0x448, kBits449 = 0x449, kBits44A = 0x44A;
inline constexpr u32 kResultKind = 0x60;   // s8 of the result block
inline constexpr u32 kResultWord = 0x9C;   // u32 of the result block
inline constexpr u32 kSettingsKind = 0x01;  // u8 of the mode's settings record
inline constexpr u32 kHardest = 4;
inline constexpr u32 kComputer = 1;
inline constexpr u32 kSlots = 6;

inline void set_bit(rt::Cpu& cpu, u32 addr, u32 n) { set_byte_bits(cpu, addr, u8(0x80u >> n)); }

namespace at {
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 gm_GetFrameCount = 0x8016AEDC;
}  // namespace at

struct TimeBonus {
  u32 record;         // the mode's SinglePlayerModeData
  u32 cleared_bit;    // of +0x448
  u32 hardest_bit;    // of +0x448
  u32 fast_frames;    // below: bit 1 of +0x44A
  u32 quick_frames;   // below: bit 0 of +0x44A
};

// p is the result block; Settings the getter of the mode's settings record.
template <u32 Self, u32 Settings>
void set_clear_bits(rt::Cpu& cpu, u32 p, const TimeBonus& b) {
  namespace sp = single_player_mode;
  const u32 q = call_from<Self, Settings>(cpu);
  const u32 f = call_from<Self, at::gm_GetFrameCount>(cpu);
  const u32 w = rt::read32(cpu, b.record + sp::frame_total);
  set_bit(cpu, p + kBits448, b.cleared_bit);
  if (rt::read8(cpu, b.record + sp::difficulty) == kHardest) set_bit(cpu, p + kBits448, b.hardest_bit);
  const u32 t = w + f;
  if (t < b.fast_frames)
    set_bit(cpu, p + kBits44A, 1);
  else if (t < b.quick_frames)
    set_bit(cpu, p + kBits44A, 0);
  if (rt::read32(cpu, b.record + sp::damage_total) == 0 && rt::read32(cpu, p + kResultWord) == 0)
    set_bit(cpu, p + kBits449, 6);
  if (rt::read8(cpu, b.record + sp::match_flag_0e) != 0) set_bit(cpu, p + kBits44A, 2);
  if (rt::read8(cpu, b.record + sp::match_flag_0f) != 0) set_bit(cpu, p + kBits44A, 3);
  if (rt::read8(cpu, b.record + sp::continues) != 0)
    set_bit(cpu, p + kBits449, 7);
  else if (i32(i8(rt::read8(cpu, p + kResultKind))) == i32(rt::read8(cpu, q + kSettingsKind)))
    set_bit(cpu, p + kBits449, 5);
}

// Whether a computer player of `kind` takes part, slots 0 to 5 in turn; K
// numbers the scan among the caller's scans.
template <u32 Self, u32 K = rt::kSoleSite>
bool computer_of_kind(rt::Cpu& cpu, u32 kind) {
  for (u32 i = 0; i < kSlots; ++i) {
    if (call_from<Self, at::Player_GetPlayerSlotType, K>(cpu, {i}) != kComputer) continue;
    if (call_from<Self, at::Player_GetPlayerCharacter, K>(cpu, {i}) == kind) return true;
  }
  return false;
}

}  // namespace korv::game::adventure_bonus_bits
