#pragma once
// Codes the host writes into guest memory before the guest's entry runs: the
// code lines go to a free low-memory area one after another, then each code
// takes effect: a 32-bit write stores its value, an insert turns its target
// into a branch to its first data line and its last data word into a branch
// back behind the target.
#include <span>

#include "base/ints.h"
#include "replay/patch_codes.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::replay {

// Where the bootloader set's lines begin.
inline constexpr u32 kBootloaderLines = 0x80002000;

// Writes the enabled codes' lines from `lines_at` on and applies them; the
// address after the last line. Fatal: "unsupported patch code type {:02X}
// at {:08X}" (the type byte, the first word) for a type other than 0x04 and
// 0xC2, "patch code {:08X} writes outside guest RAM" and "patch code lines
// from {:#010x} run past guest RAM".
u32 apply_codes(rt::Cpu& cpu, std::span<const PatchCode> codes, u32 lines_at);

// The built-in bootloader set, from kBootloaderLines on.
void apply_bootloader(rt::Cpu& cpu);

}  // namespace korv::replay
