#pragma once
// The card-serial sequence of the memory card's header, shared by the
// format, which writes the serial, and the header check, which tests it: a
// 64-bit state stepped as state * M + C, shifted right arithmetically by K
// through the guest's 64-bit shift helper.
#include <array>

#include "rt/cpu.h"

namespace korv::game::card {

inline constexpr u32 kSerialMultiplier = 0x41C64E6D;
inline constexpr u32 kSerialIncrement = 0x3039;
inline constexpr u32 kSerialShift = 16;
inline constexpr u32 kSerialMask = 0x7FFF;

// The calls of the 64-bit shift helper in one guest function, in code order.
// The helper's address is found in that code: the one call target among
// the compiler's 64-bit helpers (0x80322A08-0x80322FFF) that is none of
// those with known addresses.
struct ShiftCalls {
  u64 cpu_serial = 0;  // the Cpu the sites were found for; 0 for none
  u32 target = 0;
  u32 count = 0;
  std::array<u32, 24> return_addresses{};
};

// Fills `calls` from `function`'s guest code; fatal when the code holds no
// such call.
[[gnu::cold]] const ShiftCalls& find_shift_calls(rt::Cpu& cpu, u32 function, ShiftCalls& calls);

template <u32 Function>
inline const ShiftCalls& shift_calls(rt::Cpu& cpu) {
  static ShiftCalls calls;
  if (calls.cpu_serial == cpu.serial) [[likely]]
    return calls;
  return find_shift_calls(cpu, Function, calls);
}

// One step of the sequence, the shift made from the k-th call site.
u64 serial_step(rt::Cpu& cpu, const ShiftCalls& calls, u32 k, u64 state);

}  // namespace korv::game::card
