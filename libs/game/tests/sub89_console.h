#pragma once
// The crash console's surroundings as its ports see them: the glyph
// rasterisers recording each glyph drawn (address, position, frame buffer,
// geometry, pixel table), the report log with its read position as a host
// list of lines, and helpers for the console state and page records.
#include <string>
#include <vector>

#include "sub89_link.h"

namespace korv::game::sub89 {

struct Glyph {
  u32 glyph;
  i32 x, y;
  u32 field;  // 0 for the frame form, 1 + parity for the field form
  u32 fb, width, height, stride, table;
  u32 ch() const { return (glyph - dc::atlas) / 56; }  // the character, when drawn from the atlas
  bool operator==(const Glyph&) const = default;
};

struct Console {
  Console();

  Link l;
  std::vector<Glyph> glyphs;
  // The report log, lines numbered back from the newest (0).
  std::vector<std::string> log;
  bool log_on = true;
  u32 read_line = 0, read_col = 0;

  // The console state as tul_80394314 leaves it for a frame of w x h with two buffers.
  void state(u32 w = 640, u32 h = 480);
  u32 s32(u32 field) { return l.r32(dc::S + field); }
  void set(u32 field, u32 v) { l.w32(dc::S + field, v); }
  // A page record at addr with its callbacks.
  void page(u32 addr, u32 next, u32 on_open = 0, u32 on_draw = 0, u32 on_input = 0);
  // The chain from the top page down.
  std::vector<u32> chain();
  std::string glyph_text() const;  // the characters drawn, in order
};

}  // namespace korv::game::sub89
