#pragma once
// A developer panel's new window shown as the debug panels open theirs: put
// on the draw list, the cursor hidden, the background and text colours
// passed from words of the caller's frame, then the cell size. Most panels
// use a clear background and opaque white text in cells of 9 x 12.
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

// Where a panel's colours are and the frame words each colour call uses.
struct PanelLook {
  u32 background, background_temporary, background_previous;
  u32 text, text_temporary, text_previous;
  f64 cell_width, cell_height;
};

inline void show_window(rt::Cpu& cpu, u32 gobj, u32 window, const PanelLook& look) {
  namespace p = dev_text_panel;
  call_args<kBody, p::DevText_Show>(cpu, gobj, window);
  call_args<kBody, p::DevText_HideCursor>(cpu, window);
  set_window_colour<p::DevText_SetBGColor>(cpu, window, look.background, look.background_temporary,
                                           look.background_previous);
  set_window_colour<p::DevText_SetTextColor>(cpu, window, look.text, look.text_temporary, look.text_previous);
  set_fpr(cpu.regs, 1, look.cell_width);
  set_fpr(cpu.regs, 2, look.cell_height);
  call_args<kBody, p::DevText_SetScale>(cpu, window);
}

// The clear background and white text kept at sp + 0x14 and sp + 0x10.
inline void show_panel_window(rt::Cpu& cpu, u32 gobj, u32 window, u32 sp) {
  namespace p = dev_text_panel;
  const u32 background = sp + 0x14, text = sp + 0x10;
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, background + k, 0);
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, text + k, 255);
  show_window(cpu, gobj, window,
              {background, sp + 0x08, sp + 0x0C, text, sp + 0x18, sp + 0x1C, p::kCellWidth, p::kCellHeight});
}

}  // namespace korv::game
