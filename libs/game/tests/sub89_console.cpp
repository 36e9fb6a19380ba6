/*
 * Replaces the glyph drawing and report log functions that the linked console code calls, and lays
 * out console state and page records in guest memory. The log stubs share one read position,
 * read_line and read_col: select places it, next_char reads from it and moves it on, and a further
 * stub reports it. Each glyph stub appends to glyphs, which glyph_text() turns back into
 * characters.
 */
#include "sub89_console.h"

namespace korv::game::sub89 {

using namespace dc;

Console::Console() : l({"tulcore/baselib/debugconsole_main", "tulcore/baselib/tul_397E"}) {
  l.stub(eng::tul_803921B8, [this](rt::Cpu& c) {
    const auto& r = c.regs.gpr;
    glyphs.push_back({r[3], i32(r[4]), i32(r[5]), 0, r[6], r[7], r[8], r[9], r[10]});
  });
  l.stub(eng::tul_803922FC, [this](rt::Cpu& c) {
    const auto& r = c.regs.gpr;
    // The parity in r6 moves the later arguments up by one register, so the pixel table arrives on
    // the stack.
    glyphs.push_back({r[3], i32(r[4]), i32(r[5]), 1 + r[6], r[7], r[8], r[9], r[10], stack_arg(c, 0)});
  });
  const auto select = [this](u32 col, u32 line) {
    if (!log_on || log.empty()) return;
    // A line past the oldest is held at the oldest. A column past the end is held at the line's
    // length, so the next read gives 0 and moves on.
    read_line = std::min<u32>(line, u32(log.size() - 1));
    const u32 len = u32(log[read_line].size());
    read_col = col < len ? col : len;
  };
  const auto next_char = [this]() -> u32 {
    if (!log_on || read_line >= log.size()) return 0;
    const std::string& s = log[read_line];
    if (read_col < s.size()) return u8(s[read_col++]);
    read_line = read_line == 0 ? u32(log.size()) : read_line - 1;  // on to the newer line; past the newest: none
    read_col = 0;
    return 0;
  };
  l.stub(eng::tul_80393E68, [select](rt::Cpu& c) { select(c.regs.gpr[3], c.regs.gpr[4]); });
  l.stub(eng::tul_80394068, [next_char](rt::Cpu& c) { c.regs.gpr[3] = next_char(); });
  l.stub(eng::tul_80394128, [select, next_char](rt::Cpu& c) {
    select(c.regs.gpr[3], c.regs.gpr[4]);
    c.regs.gpr[3] = next_char();
  });
  l.stub(eng::tul_80393E34, [this](rt::Cpu& c) {
    // Either output pointer may be null and is then skipped.
    if (c.regs.gpr[3]) rt::write32(c, c.regs.gpr[3], read_col);
    if (c.regs.gpr[4]) rt::write32(c, c.regs.gpr[4], read_line);
  });
  l.stub(eng::tul_80393D2C, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? 0 : 1; });
}

// For 640 x 480 this gives (480 - 80) / 14 = 28 rows, (640 - 40) / 11 = 54 columns, a stride of
// 1280 and a frame of 614400 bytes.
void Console::state(u32 w, u32 h) {
  l.fill(S, 216, 0);
  set(penY, h);
  set(rows, (h - 80) / 14);
  set(cols, (w - 40) / 11);
  set(frameBuffers, 0x80900000);
  set(frameBuffers + 4, 0x80A00000);
  set(renderMode, vi_data);
  set(bufferCount, 2);
  set(width, w);
  set(height, h);
  set(stride, (2 * w + 30) & 0x1FFE0);
  set(frameSize, ((2 * w + 30) & 0x1FFE0) * h);
  set(fontAtlas, atlas);
  l.w32(debug_level, 1);
}

void Console::page(u32 addr, u32 next_page, u32 on_open, u32 on_draw, u32 on_input) {
  l.w32(addr + next, next_page);
  l.w32(addr + onOpen, on_open);
  l.w32(addr + onDraw, on_draw);
  l.w32(addr + onInput, on_input);
}

std::vector<u32> Console::chain() {
  std::vector<u32> out;
  // The link is the first word of a page record. The limit of 16 ends the walk on a chain that
  // loops.
  for (u32 p = s32(topPage); p && out.size() < 16; p = l.r32(p)) out.push_back(p);
  return out;
}

std::string Console::glyph_text() const {
  std::string out;
  for (const Glyph& g : glyphs) out.push_back(char(g.ch()));
  return out;
}

}  // namespace korv::game::sub89
