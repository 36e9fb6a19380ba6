#pragma once
// A HUD digit joint shows its glyph as the frame of its first texture's
// animation, held there with rate 0: the digit's low byte (unsigned) is the
// frame. Caller and K name the call sites as for call_from.
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game {

namespace digit_glyph_calls {
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
}  // namespace digit_glyph_calls

// joint -> first display object -> material object -> texture -> animation
inline u32 digit_glyph_animation(rt::Cpu& cpu, u32 joint) {
  const u32 dobj = rt::read32(cpu, joint + 0x18);
  const u32 tobj = rt::read32(cpu, rt::read32(cpu, dobj + 0x08) + 0x08);
  return rt::read32(cpu, tobj + 0x64);
}

template <u32 Caller, u32 K = rt::kSoleSite>
inline void set_digit_frame(rt::Cpu& cpu, u32 joint, u32 digit) {
  const f64 frame = f64(digit & 0xFF);
  cpu.regs.fpr[1] = {frame, frame};
  call_from<Caller, digit_glyph_calls::TUL_AObjReqAnim, K>(cpu, {digit_glyph_animation(cpu, joint)});
  cpu.regs.fpr[1] = {0.0, 0.0};
  call_from<Caller, digit_glyph_calls::TUL_AObjSetRate, K>(cpu, {digit_glyph_animation(cpu, joint)});
}

}  // namespace korv::game
