#pragma once
// A tumbling fighter's landing: the tech roll, the tech in place, else the
// knockdown bounce, each tried only when the one before did not act; whole
// as the port of the guest functions that are nothing else (24-byte frame).
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::landing_reactions {

inline constexpr u32 ftCo_80097D40 = 0x80097D40;
inline constexpr u32 ftCo_8009872C = 0x8009872C;
inline constexpr u32 ftCo_80098928 = 0x80098928;

template <u32 Self>
void react(rt::Cpu& cpu, u32 gobj) {
  if (call_from<Self, ftCo_80098928>(cpu, {gobj}) != 0) return;
  if (call_from<Self, ftCo_8009872C>(cpu, {gobj}) != 0) return;
  call_from<Self, ftCo_80097D40>(cpu, {gobj});
}

template <u32 Self>
void port(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  react<Self>(cpu, cpu.regs.gpr[3]);
}

}  // namespace korv::game::landing_reactions
