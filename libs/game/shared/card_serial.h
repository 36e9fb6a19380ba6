#pragma once
// The card-serial sequence of the memory card's header, shared by the
// format, which writes the serial, and the header check, which tests it: a
// 64-bit state stepped as state * M + C, shifted right arithmetically by K
// through the guest's 64-bit shift helper.
#include "game/shared/guest_shift.h"

namespace korv::game::card {

inline constexpr u32 kSerialMultiplier = 0x41C64E6D;
inline constexpr u32 kSerialIncrement = 0x3039;
inline constexpr u32 kSerialShift = 16;
inline constexpr u32 kSerialMask = 0x7FFF;

// One step of the sequence, the shift made from the k-th call site.
inline u64 serial_step(rt::Cpu& cpu, const UnnamedCallees& callees, u32 k, u64 state) {
  return shift_right_from(cpu, callees, k, state * kSerialMultiplier + kSerialIncrement, kSerialShift);
}

}  // namespace korv::game::card
