#pragma once
// A developer panel's window shown as the debug panels open theirs: a clear
// background and opaque white text kept at sp + 0x14 and sp + 0x10 of the
// caller's frame, the cursor hidden, cells of 9 x 12; the colour calls use
// the frame words sp + 0x08 .. 0x0C and sp + 0x18 .. 0x1C.
#include "game/shared/dev_text_colour.h"
#include "game/shared/fpr_value.h"

namespace korv::game {

namespace dev_text_panel {
constexpr u32 DevText_Show = 0x80302810;
constexpr u32 DevText_HideCursor = 0x80302AB0;
constexpr u32 DevText_SetScale = 0x80302B10;
constexpr u32 DevText_SetTextColor = 0x80302B64;
constexpr u32 DevText_SetBGColor = 0x80302B90;
constexpr f64 kCellWidth = 9.0, kCellHeight = 12.0;
}  // namespace dev_text_panel

inline void show_panel_window(rt::Cpu& cpu, u32 gobj, u32 window, u32 sp) {
  namespace p = dev_text_panel;
  const u32 background = sp + 0x14, text = sp + 0x10;
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, background + k, 0);
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, text + k, 255);
  call_args<kBody, p::DevText_Show>(cpu, gobj, window);
  call_args<kBody, p::DevText_HideCursor>(cpu, window);
  set_window_colour<p::DevText_SetBGColor>(cpu, window, background, sp + 0x08, sp + 0x0C);
  set_window_colour<p::DevText_SetTextColor>(cpu, window, text, sp + 0x18, sp + 0x1C);
  set_fpr(cpu.regs, 1, p::kCellWidth);
  set_fpr(cpu.regs, 2, p::kCellHeight);
  call_args<kBody, p::DevText_SetScale>(cpu, window);
}

}  // namespace korv::game
