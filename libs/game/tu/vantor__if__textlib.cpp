// Developer text windows: creation from the pool, printing at a wrapping and
// scrolling cursor, formatted printing, cursor placement, colours, erasing,
// the visibility switches and the current debug menu word.
#include "game/port.h"
#include "game/guest_data.h"
#include "game/records/dev_text.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vantor_if_textlib {
namespace {

namespace at {
// Guest addresses. DevText_NumToStr and the two list heads are shared with the drawing side, which
// sets up the lists used here.
constexpr u32 memcpy = 0x800031F4;
constexpr u32 memzero = 0x8000C160;
constexpr u32 DevText_NumToStr = 0x80301E78;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_EraseFirstLine = 0x803029B4;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_SetCursorX = 0x80302A88;
constexpr u32 DevText_HideCursor = 0x80302AB0;
constexpr u32 DevText_80302AC0 = 0x80302AC0;
constexpr u32 DevText_ShowBackground = 0x80302AD0;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_ShowText = 0x80302AF0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_SetScale = 0x80302B10;
constexpr u32 DevText_SetXY = 0x80302B1C;
constexpr u32 DevText_StoreColorIndex = 0x80302B48;
constexpr u32 DevText_SetTextColor = 0x80302B64;
constexpr u32 DevText_SetBGColor = 0x80302B90;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Print = 0x80302BE4;
constexpr u32 DevText_PrintInt = 0x80302D0C;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 un_80302DF0 = 0x80302DF0;
constexpr u32 un_80302DF8 = 0x80302DF8;
constexpr u32 vsnprintf = 0x80323DC8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 devtext_drawlist = 0x804D6E18;
constexpr u32 devtext_poolhead = 0x804D6E38;
constexpr u32 un_804D6E44 = 0x804D6E44;  // the current debug menu
constexpr u32 cyan_178 = 0x804DDC88;   // cyan$178
constexpr u32 white_192 = 0x804DDC8C;  // white$192, then red, green, blue
}  // namespace at

constexpr u32 kPoolEmptyReport = 0x803FDC80;
constexpr u32 kAssertFile = 0x803FDC98;
constexpr u32 kAssertLine = 309;
constexpr u32 kAssertExpression = 0x804D5A00;
constexpr u32 kScaleXBits = 0x41200000;  // 10.0
constexpr u32 kScaleYBits = 0x41800000;  // 16.0
constexpr u8 kLineWidth = 10;
// Four colours match the two bits a cell's attribute has for its slot.
constexpr u32 kPaletteSlots = 4;
constexpr u8 kNewline = 0x0A;
constexpr i32 kMinXY = 8;
// Offset of the callback word in a debug menu, written by un_80302DF8.
constexpr u32 kMenuCallback = 12;

u8 field8(Cpu& cpu, u32 window, u32 field) { return rt::read8(cpu, window + field); }
void or_flags(Cpu& cpu, u32 window, u8 bits) {
  // Reads, changes and writes back the flags byte so that the other switches keep their state.
  rt::write8(cpu, window + dev_text::flags, field8(cpu, window, dev_text::flags) | bits);
}
void and_flags(Cpu& cpu, u32 window, u8 mask) {
  rt::write8(cpu, window + dev_text::flags, field8(cpu, window, dev_text::flags) & mask);
}
u32 color_slot(Cpu& cpu, u32 window) {
  return field8(cpu, window, dev_text::cursor_timer_color_slot) & dev_text::kColorSlotMask;
}

// A requested position clamped into [0, limit - 1]; a limit of 0 gives 255.
u8 clamp_cursor(i32 value, u8 limit) {
  // With limit 20, -3 becomes 0, 19 stays 19 and 25 becomes 19. A negative value gives 0 whatever
  // the limit.
  if (value < i32(limit)) return u8(value < 0 ? 0 : value);
  return u8(limit - 1);
}

void DevText_Create(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Takes a window from the pool and fills it in, returning its address, or 0 when the id is in
  // use or the pool is empty. The window is not drawn until DevText_Show puts it in the draw list.
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 sp = r.gpr[1];
  // Arguments are copied out of the registers before the calls below can change them. The id is
  // cut to a byte to match the stored field.
  const u32 id = r.gpr[3] & 0xFF, x = r.gpr[4], y = r.gpr[5], columns = r.gpr[6], rows = r.gpr[7];
  const u32 buffer = r.gpr[8];
  rt::write32(cpu, sp + 52, rt::read32(cpu, at::cyan_178));
  // The duplicate check walks the draw list, so it finds ids of windows that have been shown.
  for (u32 w = rt::read32(cpu, at::devtext_drawlist); w != 0; w = rt::read32(cpu, w + dev_text::next)) {
    if (field8(cpu, w, dev_text::id) == id) {
      r.gpr[3] = 0;
      return;
    }
  }
  const u32 window = rt::read32(cpu, at::devtext_poolhead);
  if (window == 0) {
    print_from<at::DevText_Create, at::OSReport>(cpu, {kPoolEmptyReport});
    call_args<at::DevText_Create, at::__assert>(cpu, kAssertFile, kAssertLine, kAssertExpression);
    // Returns 0 if the assert call comes back, so the code below does not run with window 0.
    r.gpr[3] = 0;
    return;
  }
  // The next link still belongs to the free list here, so it has to be read before it is cleared
  // further down.
  rt::write32(cpu, at::devtext_poolhead, rt::read32(cpu, window + dev_text::next));
  rt::write16(cpu, window + dev_text::x, u16(x));
  rt::write16(cpu, window + dev_text::y, u16(y));
  rt::write8(cpu, window + dev_text::columns, u8(columns));
  rt::write8(cpu, window + dev_text::rows, u8(rows));
  rt::write8(cpu, window + dev_text::cursor_x, 0);
  rt::write8(cpu, window + dev_text::cursor_y, 0);
  rt::write32(cpu, window + dev_text::scale_x, kScaleXBits);
  rt::write32(cpu, window + dev_text::scale_y, kScaleYBits);
  // Colours pass through stack temporaries on their way to the window, here and in the palette
  // loop.
  rt::write32(cpu, sp + 8, rt::read32(cpu, sp + 52));
  rt::write32(cpu, window + dev_text::bg_color, rt::read32(cpu, sp + 8));
  for (u32 k = 0; k < kPaletteSlots; ++k) {
    rt::write32(cpu, sp + 12 + 4 * k, rt::read32(cpu, at::white_192 + 4 * k));
    rt::write32(cpu, window + dev_text::colors + 4 * k, rt::read32(cpu, sp + 12 + 4 * k));
  }
  rt::write8(cpu, window + dev_text::id, u8(id));
  rt::write8(cpu, window + dev_text::line_width, kLineWidth);
  rt::write8(cpu, window + dev_text::flags, dev_text::kCursorShown);
  const u32 timer_slot = window + dev_text::cursor_timer_color_slot;
  // The two writes together clear the byte: the first removes the timer and the second the colour
  // slot. A new window thus prints in colour 0 with the blink at its start.
  rt::write8(cpu, timer_slot, rt::read8(cpu, timer_slot) & 0x03);
  rt::write8(cpu, timer_slot, rt::read8(cpu, timer_slot) & 0xFC);
  // Cleared links matter later: DevText_AddToList does not set them when the list is empty, and a
  // leftover next would lead the drawing into the free list.
  rt::write32(cpu, window + dev_text::prev, 0);
  rt::write32(cpu, window + dev_text::next, 0);
  // The grid's memory belongs to the caller and must last as long as the window uses it.
  rt::write32(cpu, window + dev_text::buffer, buffer);
  // Two bytes per cell, so a grid of 20 by 10 needs 400 bytes. The zeroes make the cells blank,
  // since character 0 is not drawn.
  call_args<at::DevText_Create, at::memzero>(cpu, buffer, columns * rows * 2);
  r.gpr[3] = window;
}

void DevText_EraseFirstLine(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 window = cpu.regs.gpr[3];
  u32 line = rt::read32(cpu, window + dev_text::buffer);
  const u32 row_bytes = 2u * field8(cpu, window, dev_text::columns);
  // Moves each row up by one and then blanks the last. Three rows take two copies, one row takes
  // none. Source and target are neighbouring rows that do not overlap, so memcpy is enough. The
  // cursor is left where it is.
  for (i32 n = 0; n < i32(field8(cpu, window, dev_text::rows)) - 1; ++n) {
    call_args<at::DevText_EraseFirstLine, at::memcpy>(cpu, line, line + row_bytes, row_bytes);
    line += row_bytes;
  }
  call_args<at::DevText_EraseFirstLine, at::memzero>(cpu, line, row_bytes);
}

void DevText_SetCursorXY(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 window = r.gpr[3];
  // Positions outside the grid are pulled to its nearest edge, which keeps the next DevText_Print
  // inside the buffer.
  rt::write8(cpu, window + dev_text::cursor_x, clamp_cursor(i32(r.gpr[4]), field8(cpu, window, dev_text::columns)));
  rt::write8(cpu, window + dev_text::cursor_y, clamp_cursor(i32(r.gpr[5]), field8(cpu, window, dev_text::rows)));
}

void DevText_SetCursorX(Cpu& cpu) {
  const u32 window = cpu.regs.gpr[3];
  rt::write8(cpu, window + dev_text::cursor_x,
             clamp_cursor(i32(cpu.regs.gpr[4]), field8(cpu, window, dev_text::columns)));
}

// The inverted flag is cut to a byte, clearing that bit alone. The timer stops as well, because it
// advances only while the cursor is shown.
void DevText_HideCursor(Cpu& cpu) { and_flags(cpu, cpu.regs.gpr[3], u8(~dev_text::kCursorShown)); }
// With this flag set, printing stays in the last column, where further characters replace one
// another until a newline or a cursor move.
void DevText_80302AC0(Cpu& cpu) { or_flags(cpu, cpu.regs.gpr[3], dev_text::kNoWrap); }
void DevText_ShowBackground(Cpu& cpu) { and_flags(cpu, cpu.regs.gpr[3], u8(~dev_text::kBackgroundHidden)); }
void DevText_HideBackground(Cpu& cpu) { or_flags(cpu, cpu.regs.gpr[3], dev_text::kBackgroundHidden); }
void DevText_ShowText(Cpu& cpu) { and_flags(cpu, cpu.regs.gpr[3], u8(~dev_text::kTextHidden)); }
void DevText_HideText(Cpu& cpu) { or_flags(cpu, cpu.regs.gpr[3], dev_text::kTextHidden); }

void DevText_SetScale(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  // The scale comes in f1 and f2. It is the cell size in pixels, so it also changes the background
  // and the cursor.
  store_f32(cpu, r.gpr[3] + dev_text::scale_x, r.fpr[1].ps0);
  store_f32(cpu, r.gpr[3] + dev_text::scale_y, r.fpr[2].ps0);
}

void DevText_SetXY(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  // The comparison is signed, so -5 becomes 8. At 8 the wider background box, drawn 8 beyond the
  // grid, starts exactly at 0.
  const i32 x = i32(r.gpr[4]) < kMinXY ? kMinXY : i32(r.gpr[4]);
  const i32 y = i32(r.gpr[5]) < kMinXY ? kMinXY : i32(r.gpr[5]);
  rt::write16(cpu, r.gpr[3] + dev_text::x, u16(x));
  rt::write16(cpu, r.gpr[3] + dev_text::y, u16(y));
}

void DevText_StoreColorIndex(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 addr = r.gpr[3] + dev_text::cursor_timer_color_slot;
  const u8 before = rt::read8(cpu, addr);
  // Changes the slot and keeps the blink timer. With 0x25 stored and 2 in r4 the byte becomes
  // 0x26, and r3 returns the former slot, 1.
  rt::write8(cpu, addr, u8((before & 0xFC) | (r.gpr[4] & dev_text::kColorSlotMask)));
  r.gpr[3] = before & dev_text::kColorSlotMask;
}

// Swaps the colour word at `slot` for the one at r4; the former one comes
// back in r3 through the stack temporary at `temporary`.
void swap_color(Cpu& cpu, u32 slot, u32 temporary) {
  // The old colour is saved before the slot is overwritten. r4 holds the address of the new
  // colour, not the colour itself.
  rt::write32(cpu, temporary, rt::read32(cpu, slot));
  rt::write32(cpu, slot, rt::read32(cpu, cpu.regs.gpr[4]));
  cpu.regs.gpr[3] = rt::read32(cpu, temporary);
}

void DevText_SetTextColor(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 window = cpu.regs.gpr[3];
  // Changes the palette entry of the selected slot. Cells store the slot number, so text already
  // printed in that slot changes colour too.
  swap_color(cpu, window + dev_text::colors + 4 * color_slot(cpu, window), cpu.regs.gpr[1] + 16);
}

// The former background also goes to a result area below the frame.
void DevText_SetBGColor(Cpu& cpu) {
  // The result area is reserved before the function's own frame is entered, which keeps it apart
  // from that frame's locals.
  rt::Frame result = rt::frame_alloca(cpu, 8);
  rt::Frame frame = rt::frame_enter(cpu, 24);
  swap_color(cpu, cpu.regs.gpr[3] + dev_text::bg_color, frame.locals() + 8);
  // swap_color has left the former colour in r3, so this copy must follow it.
  rt::write32(cpu, result.locals(), cpu.regs.gpr[3]);
}

void DevText_Erase(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 window = cpu.regs.gpr[3];
  // Blanks characters and attributes together; the cursor and the selected colour slot stay as
  // they were.
  call_args<at::DevText_Erase, at::memzero>(
      cpu, rt::read32(cpu, window + dev_text::buffer),
      u32(field8(cpu, window, dev_text::columns)) * field8(cpu, window, dev_text::rows) * 2);
}

// The cursor to the start of the next row, or the grid scrolled up at the
// last; K numbers the scroll's call site (0 after a newline, 1 on a wrap).
template <u32 K>
void line_break(Cpu& cpu, u32 window) {
  rt::write8(cpu, window + dev_text::cursor_x, 0);
  const u8 row = field8(cpu, window, dev_text::cursor_y);
  // On the last row the cursor stays there and the grid scrolls, so the top line is lost. With 10
  // rows, row 8 moves to 9, and row 9 scrolls.
  if (i32(row) < i32(field8(cpu, window, dev_text::rows)) - 1)
    rt::write8(cpu, window + dev_text::cursor_y, u8(row + 1));
  else
    call_args<at::DevText_Print, at::DevText_EraseFirstLine, K>(cpu, window);
}

void DevText_Print(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 window = cpu.regs.gpr[3];
  u32 text = cpu.regs.gpr[4];
  // A null text prints nothing.
  if (text == 0) return;
  for (u8 c = rt::read8(cpu, text); c != 0; c = rt::read8(cpu, ++text)) {
    // A newline moves the cursor without storing a cell, and does so even when wrapping is off.
    if (c == kNewline) {
      line_break<0>(cpu, window);
      continue;
    }
    // The index is worked out anew for each character because the cursor moves in the window
    // record. With 20 columns, row 2 and column 5 is cell 45, at byte 90.
    const u32 i = u32(field8(cpu, window, dev_text::cursor_y)) * field8(cpu, window, dev_text::columns) +
                  field8(cpu, window, dev_text::cursor_x);
    rt::write8(cpu, rt::read32(cpu, window + dev_text::buffer) + 2 * i, c);
    const u32 attribute = rt::read32(cpu, window + dev_text::buffer) + 2 * i + 1;
    // The slot goes into the top two bits and the lower six are kept: slot 2 sets 0x80.
    rt::write8(cpu, attribute, u8((rt::read8(cpu, attribute) & 0x3F) | (color_slot(cpu, window) << 6)));
    const u8 column = field8(cpu, window, dev_text::cursor_x);
    // The wrap happens right after the last column is filled, not before the next character. A
    // newline following a full row therefore leaves an empty row.
    if (i32(column) < i32(field8(cpu, window, dev_text::columns)) - 1)
      rt::write8(cpu, window + dev_text::cursor_x, u8(column + 1));
    else if ((field8(cpu, window, dev_text::flags) & dev_text::kNoWrap) == 0)
      line_break<1>(cpu, window);
  }
}

void DevText_PrintInt(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Both arguments are needed after r3 and r4 are reused, so the window is saved here. The digits
  // go to a stack buffer that lasts until DevText_Print has copied them into the grid.
  const u32 window = cpu.regs.gpr[3];
  const u32 text = cpu.regs.gpr[1] + 16;
  call_args<at::DevText_PrintInt, at::DevText_NumToStr>(cpu, cpu.regs.gpr[4], text);
  call_args<at::DevText_PrintInt, at::DevText_Print>(cpu, window, text);
}

void DevText_Printf(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 200);
  // The argument registers are saved before a call can overwrite them, since the values to format
  // may still be in them.
  rt::va_save_registers(frame);
  const u32 sp = cpu.regs.gpr[1];
  const u32 window = cpu.regs.gpr[3];
  const u32 format = cpu.regs.gpr[4];
  // The 2 counts the fixed arguments, window and format; the values to format start after them.
  rt::guest_va_start(frame, sp + 168, 2, 0);
  call_args<at::DevText_Printf, at::vsnprintf>(cpu, sp + 104, 0xFFFFFFFFu, format, sp + 168);
  // The text is formatted in full first and then printed, so newlines and wrapping work as in
  // DevText_Print.
  call_args<at::DevText_Printf, at::DevText_Print>(cpu, window, sp + 104);
}

// Returns the menu word as it stands, including 0, which the sound test checks before setting a
// callback.
void un_80302DF0(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, at::un_804D6E44); }

// Stores r4 as the callback of the menu in r3, which must be the address of a menu.
void un_80302DF8(Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + kMenuCallback, cpu.regs.gpr[4]); }

constexpr Port kPorts[] = {
    {at::DevText_Create, DevText_Create, rt::return_kind::r3},
    {at::DevText_EraseFirstLine, DevText_EraseFirstLine, rt::return_kind::none},
    {at::DevText_SetCursorXY, DevText_SetCursorXY, rt::return_kind::none},
    {at::DevText_SetCursorX, DevText_SetCursorX, rt::return_kind::none},
    {at::DevText_HideCursor, DevText_HideCursor, rt::return_kind::none},
    {at::DevText_80302AC0, DevText_80302AC0, rt::return_kind::none},
    {at::DevText_ShowBackground, DevText_ShowBackground, rt::return_kind::none},
    {at::DevText_HideBackground, DevText_HideBackground, rt::return_kind::none},
    {at::DevText_ShowText, DevText_ShowText, rt::return_kind::none},
    {at::DevText_HideText, DevText_HideText, rt::return_kind::none},
    {at::DevText_SetScale, DevText_SetScale, rt::return_kind::none},
    {at::DevText_SetXY, DevText_SetXY, rt::return_kind::none},
    {at::DevText_StoreColorIndex, DevText_StoreColorIndex, rt::return_kind::r3_byte},
    {at::DevText_SetTextColor, DevText_SetTextColor, rt::return_kind::none},
    {at::DevText_SetBGColor, DevText_SetBGColor, rt::return_kind::none},
    {at::DevText_Erase, DevText_Erase, rt::return_kind::none},
    {at::DevText_Print, DevText_Print, rt::return_kind::none},
    {at::DevText_PrintInt, DevText_PrintInt, rt::return_kind::none},
    {at::DevText_Printf, DevText_Printf, rt::return_kind::none},
    {at::un_80302DF0, un_80302DF0, rt::return_kind::r3},
    {at::un_80302DF8, un_80302DF8, rt::return_kind::none},
};
// Ports must be listed by rising address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_textlib
