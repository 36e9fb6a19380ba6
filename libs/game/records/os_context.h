#pragma once
// The guest OS's context record (712 bytes): one saved processor state, a
// thread's or an interrupt's.
#include "base/ints.h"

namespace korv::game::os_context {

constexpr u32 gpr = 0x000;  // r0-r31, 4 bytes each
constexpr u32 cr = 0x080;
constexpr u32 lr = 0x084;
constexpr u32 ctr = 0x088;
constexpr u32 xer = 0x08C;
constexpr u32 fpr = 0x090;          // f0-f31 (the first halves) as doubles
constexpr u32 fpscr_image = 0x190;  // the 8 bytes of mffs: 0xFFF80000, then FPSCR
constexpr u32 fpscr = 0x194;
constexpr u32 srr0 = 0x198;
constexpr u32 srr1 = 0x19C;
constexpr u32 mode = 0x1A0;   // u16
constexpr u32 state = 0x1A2;  // u16, the bits below
constexpr u32 gqr = 0x1A4;    // GQR0-GQR7
constexpr u32 psf = 0x1C8;    // f0-f31 both halves as two singles each
constexpr u32 kBytes = 712;

constexpr u16 kFpuSaved = 0x0001;       // the floating-point registers are in the record
constexpr u16 kVolatileSaved = 0x0002;  // a load restores r0-r31, as after an exception entry

constexpr u32 gpr_at(u32 n) { return gpr + 4 * n; }

}  // namespace korv::game::os_context
