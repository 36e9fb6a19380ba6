// The engine's crash console: on a guest thread of its own after a fatal
// error it waits for a button sequence, takes over the video output and
// shows the report log, stack and error reports, memory and register pages
// as a chain of text pages driven by a controller.
#include <initializer_list>
#include <iterator>

#include "base/fatal.h"
#include "game/port.h"
#include "game/records/os_context.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_printer.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/guest_wait.h"
#include "rt/bytes.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_tulcore_baselib_debugconsole_main {
namespace {

namespace at {
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 OSSetCurrentContext = 0x8034508C;
constexpr u32 OSGetCurrentContext = 0x803450E8;
constexpr u32 OSClearContext = 0x80345254;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 OSDisableInterrupts = 0x80347364;
constexpr u32 OSRestoreInterrupts = 0x8034738C;
constexpr u32 OSGetPhysicalMemSize = 0x80347BE4;
constexpr u32 OSResetSystem = 0x8034844C;
constexpr u32 OSGetResetSwitchState = 0x80348A70;
constexpr u32 OSCreateThread = 0x8034B25C;
constexpr u32 OSResumeThread = 0x8034B61C;
constexpr u32 PADClamp = 0x8034CC80;
constexpr u32 PADReset = 0x8034D5E8;
constexpr u32 PADRead = 0x8034DA00;
constexpr u32 PADSetSamplingRate = 0x8034DDAC;
constexpr u32 VIConfigure = 0x8034F7DC;
constexpr u32 VIFlush = 0x8034FF78;
constexpr u32 VISetNextFrameBuffer = 0x80350094;
constexpr u32 VISetBlack = 0x80350100;
constexpr u32 VIGetRetraceCount = 0x8035017C;
constexpr u32 tul_803921B8 = 0x803921B8;
constexpr u32 tul_803922FC = 0x803922FC;
constexpr u32 tul_80393D2C = 0x80393D2C;
constexpr u32 tul_80393E34 = 0x80393E34;
constexpr u32 tul_80393E68 = 0x80393E68;
constexpr u32 tul_80394068 = 0x80394068;
constexpr u32 tul_80394128 = 0x80394128;
constexpr u32 tul_803941E8 = 0x803941E8;
constexpr u32 tul_80394314 = 0x80394314;
constexpr u32 tul_80394434 = 0x80394434;
constexpr u32 tul_80394544 = 0x80394544;
constexpr u32 tul_80394668 = 0x80394668;
constexpr u32 tul_80394950 = 0x80394950;
constexpr u32 Exception_ReportStackTrace = 0x80394A48;
constexpr u32 Exception_ReportCodeline = 0x80394B18;
constexpr u32 fn_80394DF4 = 0x80394DF4;
constexpr u32 tul_80394E8C = 0x80394E8C;
constexpr u32 tul_80394F48 = 0x80394F48;
constexpr u32 tul_80395550 = 0x80395550;
constexpr u32 tul_80395644 = 0x80395644;
constexpr u32 tul_803956D8 = 0x803956D8;
constexpr u32 tul_803957C0 = 0x803957C0;
constexpr u32 tul_80395970 = 0x80395970;
constexpr u32 tul_80395A78 = 0x80395A78;
constexpr u32 tul_80395D88 = 0x80395D88;
constexpr u32 tul_80396130 = 0x80396130;
constexpr u32 tul_80396188 = 0x80396188;
constexpr u32 tul_803962A8 = 0x803962A8;
constexpr u32 tul_803966A0 = 0x803966A0;
constexpr u32 tul_80396868 = 0x80396868;
constexpr u32 tul_80396884 = 0x80396884;
constexpr u32 tul_80396A20 = 0x80396A20;
constexpr u32 tul_80396C78 = 0x80396C78;
constexpr u32 tul_80396E40 = 0x80396E40;
constexpr u32 fn_803970D8 = 0x803970D8;
constexpr u32 fn_803970DC = 0x803970DC;
constexpr u32 fn_803970E0 = 0x803970E0;
constexpr u32 fn_803970E4 = 0x803970E4;
constexpr u32 fn_803970E8 = 0x803970E8;
constexpr u32 fn_803970EC = 0x803970EC;
constexpr u32 fn_803970F0 = 0x803970F0;
constexpr u32 fn_803970F4 = 0x803970F4;
constexpr u32 fn_803970F8 = 0x803970F8;
constexpr u32 fn_803970FC = 0x803970FC;
constexpr u32 fn_80397100 = 0x80397100;
constexpr u32 fn_80397104 = 0x80397104;
constexpr u32 fn_80397108 = 0x80397108;
constexpr u32 fn_8039710C = 0x8039710C;
constexpr u32 tul_80397110 = 0x80397110;
constexpr u32 fn_80397374 = 0x80397374;
constexpr u32 tul_80397520 = 0x80397520;
constexpr u32 tul_803975D4 = 0x803975D4;
constexpr u32 fn_80397814 = 0x80397814;
constexpr u32 tul_80397DA4 = 0x80397DA4;
constexpr u32 Exception_StoreDebugLevel = 0x80397DF4;
constexpr u32 tul_80397DFC = 0x80397DFC;
constexpr u32 baselib_mfspr = 0x80397E0C;
constexpr u32 TUL_DebugFontAtlas = 0x804088B8;
constexpr u32 console_normal_table = 0x8040AB00;
constexpr u32 console_highlight_table = 0x8040AB20;
constexpr u32 console_clear_table = 0x8040AB40;
constexpr u32 console_spr_table = 0x8040ADD8;
constexpr u32 console_label = 0x8040B8AC;
constexpr u32 console_first_page = 0x8040B8C4;
constexpr u32 console_view_label = 0x8040B8D8;
constexpr u32 console_auto_page_next = 0x8040B904;
constexpr u32 console_view_start_page = 0x8040BA5C;
constexpr u32 console_memory_page = 0x8040BAF0;
constexpr u32 console_memory_start_page = 0x8040BBE8;
constexpr u32 console_editor_page = 0x8040BC3C;
constexpr u32 console_editor_start_page = 0x8040BD74;
constexpr u32 console_spr_page = 0x8040BEC4;
constexpr u32 console_vozaz_file = 0x8040BEE0;
constexpr u32 console_vozaz_message = 0x8040BEF4;
constexpr u32 TUL_VIData = 0x804C1D80;
constexpr u32 tul_804CF810 = 0x804CF810;
constexpr u32 tul_804D08E4 = 0x804D08E4;
constexpr u32 tul_804D78C8 = 0x804D78C8;
constexpr u32 tul_804D78CC = 0x804D78CC;
}  // namespace at

// DebugConsoleState, the console's one record.
constexpr u32 S = at::tul_804CF810;
namespace state {
constexpr u32 flags = 0x00;  // bit fields: fieldDraw, fieldParity, chainChanged
constexpr u32 pen_x = 0x04;
constexpr u32 pen_y = 0x08;
constexpr u32 cursor_col = 0x0C;
constexpr u32 cursor_row = 0x10;
constexpr u32 scroll_row = 0x14;
constexpr u32 scroll_col = 0x18;
constexpr u32 rows = 0x1C;
constexpr u32 cols = 0x20;
constexpr u32 frame_buffers = 0x24;  // two
constexpr u32 backdrop = 0x2C;
constexpr u32 render_mode = 0x30;
constexpr u32 cur_buffer = 0x34;
constexpr u32 buffer_count = 0x38;
constexpr u32 width = 0x3C;
constexpr u32 height = 0x40;
constexpr u32 stride = 0x44;
constexpr u32 frame_size = 0x48;
constexpr u32 font_atlas = 0x4C;
constexpr u32 pixel_table = 0x50;
constexpr u32 pads = 0x54;       // four 12-byte controller records
constexpr u32 prev_pads = 0x84;  // the previous field's
constexpr u32 pad_channel = 0xB4;
constexpr u32 repeat_count = 0xB8;
constexpr u32 buttons = 0xBC;
constexpr u32 held_buttons = 0xC0;
constexpr u32 reset_latch = 0xC4;
constexpr u32 menu_col = 0xC8;
constexpr u32 menu_row = 0xCC;
constexpr u32 top_page = 0xD0;
constexpr u32 crash_context = 0xD4;
constexpr u32 kSize = 216;
// Bit offsets of the flags in big-endian bit order.
constexpr u32 kFieldDraw = 0;
constexpr u32 kFieldParity = 1;
constexpr u32 kChainChanged = 2;
}  // namespace state

// ConsolePage; menu pages add their items and selection, other pages words
// of their own.
namespace page {
constexpr u32 next = 0x00;
constexpr u32 on_open = 0x04;
constexpr u32 on_draw = 0x08;
constexpr u32 on_input = 0x0C;
constexpr u32 items = 0x10;
constexpr u32 selected = 0x14;
constexpr u32 frame_count = 0x10;  // the auto-advance page
}  // namespace page

// The pages named by address and their words.
constexpr u32 kWindowAddress = at::console_memory_page + 0x10;
constexpr u32 kEditorAddress = at::console_editor_page + 0x10;
constexpr u32 kEditorDigit = at::console_editor_page + 0x14;
constexpr u32 kEditorReturnPage = at::console_editor_page + 0x18;
constexpr u32 kSprFirstEntry = at::console_spr_page + 0x10;
constexpr u32 kSprSelectedRow = at::console_spr_page + 0x14;

// A controller status record as PADRead writes it.
namespace pad {
constexpr u32 button_bits = 0;  // u16
constexpr u32 err = 10;         // s8: 0 answered, -1 no controller
constexpr u32 kSize = 12;
}  // namespace pad
constexpr u32 kPorts4 = 4;

// Buttons as the console reads them.
enum : u32 {
  kLeft = 0x0001,
  kRight = 0x0002,
  kDown = 0x0004,
  kUp = 0x0008,
  kA = 0x0100,
  kB = 0x0200,
  kX = 0x0400,
  kStart = 0x1000,
};

// The text grid: 11-pixel columns from x = 20, 14-line rows counted up from
// the bottom row's top at height - 54.
constexpr u32 kCellWidth = 11;
constexpr u32 kCellHeight = 14;
constexpr u32 kLeftMargin = 20;
constexpr u32 kBottomRow = 54;
constexpr u32 kGlyphBytes = 56;
constexpr u32 kLineFeed = 0x0A;
constexpr u32 kCarriageReturn = 0x0D;

constexpr u32 kAutoAdvanceFrames = 120;
constexpr u32 kRepeatDelay = 30;
constexpr u32 kVozazLine = 2228;
constexpr u32 kSprEntries = 69;
constexpr u32 kSprEntrySize = 16;
constexpr u32 kOpeningSteps = 5;

u32 byte(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
u32 field(Cpu& cpu, u32 offset) { return word(cpu, S + offset); }
void set_field(Cpu& cpu, u32 offset, u32 value) { set_word(cpu, S + offset, value); }
i32 signed_field(Cpu& cpu, u32 offset) { return i32(field(cpu, offset)); }
u32 flag(Cpu& cpu, u32 bit) { return u32(rt::read_bits(cpu, S, state::flags, bit, 1, false)); }
void set_flag(Cpu& cpu, u32 bit, u32 value) { rt::write_bits(cpu, S, state::flags, bit, 1, value); }
u32 frame_buffer(Cpu& cpu) { return field(cpu, state::frame_buffers + 4 * field(cpu, state::cur_buffer)); }
u32 row_top(Cpu& cpu, u32 row) { return field(cpu, state::height) - kBottomRow - kCellHeight * row; }
u32 glyph_of(Cpu& cpu, u32 c) { return field(cpu, state::font_atlas) + kGlyphBytes * (c & 0x7F); }

// K numbers the call among the caller's calls of Target.
template <u32 Target, u32 K = rt::kSoleSite, class... Args>
u32 call(Cpu& cpu, Args... args) {
  return call_args<kBody, Target, K>(cpu, args...);
}

// `site` numbers the report among the caller's calls of OSReport.
void report(Cpu& cpu, std::initializer_list<u32> words, u32 site = rt::kSoleSite) {
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::OSReport, site, words);
}

// The callback word at `slot` of a page, called with r3 = the page; r3 after
// it (0 when there is none). The guest calls it through a pointer; `site`
// numbers the call among the caller's pointer calls.
u32 call_page(Cpu& cpu, u32 p, u32 slot, u32 site = rt::kSoleSite) {
  const u32 callback = word(cpu, p + slot);
  if (callback == 0) return 0;
  cpu.regs.gpr[3] = p;
  call_through_pointer(cpu, callback & ~3u, 1, site);
  return cpu.regs.gpr[3];
}

// --- Glyphs.

// The frame a glyph is drawn into, as the rasterisers take it.
struct Target {
  u32 frame_buffer, width, height, stride, pixel_table;
};
struct GlyphMode {
  u32 field_draw, parity;
};

GlyphMode glyph_mode(Cpu& cpu) { return {flag(cpu, state::kFieldDraw), flag(cpu, state::kFieldParity)}; }
Target console_target(Cpu& cpu) {
  return {frame_buffer(cpu), field(cpu, state::width), field(cpu, state::height), field(cpu, state::stride),
          field(cpu, state::pixel_table)};
}

// Field drawing takes the pixel table as a ninth argument in the calling
// port's stack word r1+8. `site` numbers the glyph call among the caller's
// calls of either rasteriser (each glyph call of the guest holds both).
void draw_glyph_into(Cpu& cpu, GlyphMode mode, u32 glyph, u32 x, u32 y, const Target& t, u32 site = rt::kSoleSite) {
  if (mode.field_draw != 0) {
    set_word(cpu, cpu.regs.gpr[1] + 8, t.pixel_table);
    set_args(cpu, {glyph, x, y, mode.parity, t.frame_buffer, t.width, t.height, t.stride});
    call_through(cpu, at::tul_803922FC, 8, site);
  } else {
    set_args(cpu, {glyph, x, y, t.frame_buffer, t.width, t.height, t.stride, t.pixel_table});
    call_through(cpu, at::tul_803921B8, 8, site);
  }
}

// The glyph call with the record's fields read now.
void draw_glyph(Cpu& cpu, GlyphMode mode, u32 glyph, u32 x, u32 y, u32 site = rt::kSoleSite) {
  draw_glyph_into(cpu, mode, glyph, x, y, console_target(cpu), site);
}
void draw_glyph_now(Cpu& cpu, u32 glyph, u32 x, u32 y, u32 site = rt::kSoleSite) {
  draw_glyph(cpu, glyph_mode(cpu), glyph, x, y, site);
}

// A glyph at the pen, which stays where it is; a menu's character keeps its
// bit 7.
void draw_at_pen(Cpu& cpu, u32 glyph, u32 site = rt::kSoleSite) {
  draw_glyph_now(cpu, glyph, field(cpu, state::pen_x), field(cpu, state::pen_y), site);
}
void glyph_at_pen(Cpu& cpu, u32 c, u32 site = rt::kSoleSite) {
  draw_at_pen(cpu, field(cpu, state::font_atlas) + kGlyphBytes * c, site);
}
void advance_pen(Cpu& cpu, u32 columns) {
  set_field(cpu, state::pen_x, field(cpu, state::pen_x) + kCellWidth * columns);
}
void place_pen(Cpu& cpu, u32 x, u32 y) {
  set_field(cpu, state::pen_x, x);
  set_field(cpu, state::pen_y, y);
}
// `site` numbers the string call among the caller's.
void print_at(Cpu& cpu, u32 x, u32 y, u32 text, u32 site = rt::kSoleSite) {
  place_pen(cpu, x, y);
  call_at_site(cpu, at::tul_80394434, site, {text});
}

// --- The page chain.

void mark_chain_changed(Cpu& cpu) { set_flag(cpu, state::kChainChanged, 1); }

// console_page_push: the page taken out of the chain wherever it is, put on
// top and opened. `site` numbers the push among the caller's: each push of
// the guest holds one call of each.
void console_page_push(Cpu& cpu, u32 p, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::fn_80394DF4, site, {p});
  set_word(cpu, p + page::next, field(cpu, state::top_page));
  set_field(cpu, state::top_page, p);
  call_page(cpu, p, page::on_open, site);
  mark_chain_changed(cpu);
}

// console_pop_pages: pages come off the top down to and including `p` (all
// of them when it is not on the chain), each leaving with next = 0.
void console_pop_pages(Cpu& cpu, u32 p) {
  if (p == 0 || field(cpu, state::top_page) == 0) return;
  for (;;) {
    const u32 t = field(cpu, state::top_page);
    if (t == 0) break;
    const u32 next = word(cpu, t + page::next);
    set_word(cpu, t + page::next, 0);
    set_field(cpu, state::top_page, next);
    if (t == p) break;
  }
  mark_chain_changed(cpu);
}

// The first set bit of `buttons` from bit 0 up that `handle` acts on (a
// nonzero result) decides; 0 when none does. `buttons` is read again for
// each bit.
template <class Handle>
u32 scan_buttons(Cpu& cpu, Handle handle) {
  for (u32 bit = 1; bit != 0 && bit <= field(cpu, state::buttons); bit <<= 1) {
    if ((field(cpu, state::buttons) & bit) == 0) continue;
    if (const u32 result = handle(bit); result != 0) return result;
  }
  return 0;
}

// --- State and text output.

void tul_80394314(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 16);
  call<at::memset>(cpu, S, 0, state::kSize);
  call<at::tul_803941E8>(cpu, S + state::frame_buffers, S + state::backdrop);
  set_field(cpu, state::buffer_count, field(cpu, state::frame_buffers + 4) != 0 ? 2 : 1);
  set_field(cpu, state::cur_buffer, 0);
  set_field(cpu, state::render_mode, at::TUL_VIData);
  set_field(cpu, state::width, rt::read16(cpu, field(cpu, state::render_mode) + 4));
  set_field(cpu, state::height, rt::read16(cpu, field(cpu, state::render_mode) + 8));
  set_field(cpu, state::stride, (2 * field(cpu, state::width) + 30) & 0x1FFE0);
  set_field(cpu, state::frame_size, field(cpu, state::stride) * field(cpu, state::height));
  set_field(cpu, state::pen_x, 0);
  set_field(cpu, state::pen_y, field(cpu, state::height));
  set_field(cpu, state::scroll_col, 0);
  set_field(cpu, state::scroll_row, 0);
  set_field(cpu, state::cols, (field(cpu, state::width) - 40) / kCellWidth);
  set_field(cpu, state::rows, (field(cpu, state::height) - 80) / kCellHeight);
  set_field(cpu, state::font_atlas, at::TUL_DebugFontAtlas);
  set_field(cpu, state::pixel_table, 0);
  set_field(cpu, state::reset_latch, 0);
}

// Draws the string at r3 from the pen; a line feed starts the next line at
// the pen's column and is drawn itself. The pen is not moved.
void tul_80394434(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 text = cpu.regs.gpr[3];
  u32 x = field(cpu, state::pen_x);
  u32 y = field(cpu, state::pen_y);
  const GlyphMode mode = glyph_mode(cpu);
  const u32 atlas = field(cpu, state::font_atlas);
  for (u32 i = 0;; ++i) {
    const u32 c = byte(cpu, text + i);
    if (c == 0) break;
    if (c == kCarriageReturn) continue;
    if (c == kLineFeed) {
      x = field(cpu, state::pen_x);
      y += kCellHeight;
    }
    draw_glyph(cpu, mode, atlas + kGlyphBytes * (c & 0x7F), x, y);
    x += kCellWidth;
  }
}

// Report-log lines from the bottom up: r3 characters skipped, from line r4,
// r5 characters per line, r6 lines, at x = r7 above y = r8, into the frame
// r9 of width r10; the caller's stack words give height, stride, atlas and
// pixel table.
void tul_80394544(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const rt::Regs& r = cpu.regs;
  const u32 skip = r.gpr[3];
  const u32 first = r.gpr[4];
  const u32 per_line = r.gpr[5];
  const u32 count = r.gpr[6];
  const u32 x = r.gpr[7];
  u32 y = r.gpr[8];
  const u32 args = frame.caller_sp() + 8;
  const Target target{r.gpr[9], r.gpr[10], word(cpu, args), word(cpu, args + 4), word(cpu, args + 12)};
  const u32 atlas = word(cpu, args + 8);
  const GlyphMode mode = glyph_mode(cpu);
  for (u32 l = 0; l < count; ++l) {
    call<at::tul_80393E68>(cpu, skip, first + l);
    y -= kCellHeight;
    for (u32 i = 0; i < per_line; ++i) {
      const u32 c = call<at::tul_80394068>(cpu) & 0xFF;
      if (c == 0) break;
      draw_glyph_into(cpu, mode, atlas + kGlyphBytes * (c & 0x7F), x + kCellWidth * i, y, target);
    }
  }
}

// Clears the frame buffer: a copy of the backdrop when there is one, else
// blanks over rows 0 to `rows` with the clearing pixel table.
void tul_80394668(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 backdrop = field(cpu, state::backdrop);
  if (backdrop != 0) {
    const u32 fb = frame_buffer(cpu);
    const u32 n = field(cpu, state::frame_size);
    for (u32 i = 0; i < n; i += 2) {
      rt::write8(cpu, fb + i, u8(byte(cpu, backdrop + i)));
      rt::write8(cpu, fb + i + 1, u8(byte(cpu, backdrop + i + 1)));
    }
    return;
  }
  const u32 saved = field(cpu, state::pixel_table);
  set_field(cpu, state::pixel_table, at::console_clear_table);
  for (i32 j = 0; j <= signed_field(cpu, state::rows); ++j) {
    for (i32 i = 0; i < signed_field(cpu, state::cols); ++i) {
      place_pen(cpu, kLeftMargin + kCellWidth * u32(i), row_top(cpu, u32(j)));
      glyph_at_pen(cpu, ' ');
    }
  }
  set_field(cpu, state::pixel_table, saved);
}

// --- Reports.

rt::VarArg word_arg(u32 w) { return {0, w, 0}; }
rt::VarArg double_arg(f64 d) { return {2, 0, ppc::bits_of(d)}; }

// The floating-point registers of the context at r3, when it saved them,
// as doubles and as pairs of singles; the reports run under a cleared
// context of this frame's own (r1+16) with interrupts off.
void tul_80394950(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 752);
  const u32 context = cpu.regs.gpr[3];
  const u32 scratch = cpu.regs.gpr[1] + 16;
  if ((rt::read16(cpu, context + os_context::state) & os_context::kFpuSaved) == 0) return;
  const u32 level = call<at::OSDisableInterrupts>(cpu);
  const u32 current = call<at::OSGetCurrentContext>(cpu);
  call_args<kBody, at::OSClearContext, 0>(cpu, scratch);
  call_args<kBody, at::OSSetCurrentContext, 0>(cpu, scratch);
  report(cpu, {0x8040B284}, 0);
  for (u32 k = 0; k < 32; ++k) {
    const u32 reg = context + os_context::fpr + 8 * k;
    const rt::VarArg values[] = {word_arg(k), word_arg(word(cpu, reg)), word_arg(word(cpu, reg + 4)),
                                 double_arg(f64_at(cpu, reg))};
    rt::call_varargs_i(cpu, at::OSReport, 0x8040B2BC, values, 1);
  }
  report(cpu, {0x8040B2D4}, 2);
  for (u32 k = 0; k < 32; ++k) {
    const u32 reg = context + os_context::fpr + 8 * k;
    const u32 w0 = word(cpu, reg);
    const u32 w1 = word(cpu, reg + 4);
    const rt::VarArg values[] = {word_arg(k), word_arg(w0), word_arg(w1), double_arg(ppc::single_to_double(w0)),
                                 double_arg(ppc::single_to_double(w1))};
    rt::call_varargs_i(cpu, at::OSReport, 0x8040B30C, values, 3);
  }
  call_args<kBody, at::OSClearContext, 1>(cpu, scratch);
  call_args<kBody, at::OSSetCurrentContext, 1>(cpu, current);
  call<at::OSRestoreInterrupts>(cpu, level);
}

// The back chain of the context at r3, at most r4 frames; the walk stops at
// a chain word of 0, -1 or below 0x80000000.
void Exception_ReportStackTrace(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 context = cpu.regs.gpr[3];
  const u32 most = cpu.regs.gpr[4];
  report(cpu, {0x8040B3CC}, 0);
  report(cpu, {0x8040B404}, 1);
  u32 sp = word(cpu, context + os_context::gpr_at(1));
  for (u32 n = 0; i32(sp) < -1 && n < most; ++n) {
    call<at::OSGetPhysicalMemSize>(cpu);
    report(cpu, {0x8040B424, sp, word(cpu, sp), word(cpu, sp + 4)}, 2);
    sp = word(cpu, sp);
  }
}

// The reports of the OS errors 0-14 that need no detail, by error number,
// each with its site among the function's reports (the cases in error order).
struct PlainErrorReport {
  u32 text, site;
};
constexpr PlainErrorReport kPlainErrorReports[] = {
    {0x8040B498, 3},  {0x8040B4A8, 4},  {0, 0},           {0, 0},           {0x8040B680, 17},
    {0, 0},           {0, 0},           {0x8040B7D0, 22}, {0x8040B7E4, 23}, {0x8040B7F4, 24},
    {0x8040B804, 25}, {0x8040B810, 26}, {0x8040B828, 27}, {0x8040B838, 28}, {0x8040B84C, 29},
};
constexpr PlainErrorReport kLastErrorReport = {0x8040B864, 30};

// OS error 6: the floating-point exception's kind and place from SRR1; its
// two reports are the function's sites `site` and `site` + 1.
void report_float_exception(Cpu& cpu, u32 context, u32 site) {
  report(cpu, {0x8040B70C}, site);
  const u32 s = word(cpu, context + os_context::srr1);
  u32 kind = 0x8040B78C;
  if (s & 0x00100000) kind = 0x8040B718;
  else if (s & 0x00080000) kind = 0x8040B748;
  else if (s & 0x00040000) kind = 0x8040B75C;
  else if (s & 0x00020000) kind = 0x8040B774;
  const u32 where = (s & 0x00010000) ? 0x804D62C0 : 0x804D62C8;
  report(cpu, {0x8040B7B0, kind, where, word(cpu, context + os_context::srr0)}, site + 1);
}

// r3 = OS error (low 16 bits), r4 = status word, r5 = address word, r6 =
// the context: the error's name and what its words say.
void Exception_ReportCodeline(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const rt::Regs& r = cpu.regs;
  const u32 error = r.gpr[3] & 0xFFFF;
  const u32 status = r.gpr[4];
  const u32 address = r.gpr[5];
  const u32 context = r.gpr[6];
  report(cpu, {0x8040B43C}, 0);
  report(cpu, {0x8040B474, status, address}, 1);
  report(cpu, {0x8040B48C, error}, 2);
  switch (error) {
    case 2:
      report(cpu, {0x804D62B0}, 5);
      report(cpu, {0x8040B4BC, word(cpu, context + os_context::srr0), address}, 6);
      if (status & 0x02000000) report(cpu, {0x8040B51C}, 7);
      else report(cpu, {0x8040B530}, 8);
      if (status & 0x40000000) report(cpu, {0x8040B544}, 9);
      if (status & 0x08000000) report(cpu, {0x8040B570}, 10);
      if (status & 0x00400000) report(cpu, {0x8040B5A8}, 11);
      break;
    case 3:
      report(cpu, {0x804D62B8}, 12);
      report(cpu, {0x8040B5BC, word(cpu, context + os_context::srr0)}, 13);
      if (word(cpu, context + os_context::srr1) & 0x40000000) report(cpu, {0x8040B608}, 14);
      if (word(cpu, context + os_context::srr1) & 0x10000000) report(cpu, {0x8040B634}, 15);
      if (word(cpu, context + os_context::srr1) & 0x08000000) report(cpu, {0x8040B648}, 16);
      break;
    case 5:
      report(cpu, {0x8040B698}, 18);
      report(cpu, {0x8040B6A8, word(cpu, context + os_context::srr0), address}, 19);
      break;
    case 6:
      report_float_exception(cpu, context, 20);
      break;
    default: {
      const PlainErrorReport plain =
          error < std::size(kPlainErrorReports) ? kPlainErrorReports[error] : kLastErrorReport;
      report(cpu, {plain.text}, plain.site);
      break;
    }
  }
}

// --- Page chain and menus.

// Takes page r3 out of the chain; a page not on it changes nothing.
void fn_80394DF4(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  const u32 top = field(cpu, state::top_page);
  if (p == 0 || top == 0) return;
  if (p == top) {
    set_field(cpu, state::top_page, word(cpu, p + page::next));
  } else {
    u32 q = top;
    while (word(cpu, q + page::next) != p) {
      q = word(cpu, q + page::next);
      if (q == 0) return;
    }
    set_word(cpu, q + page::next, word(cpu, p + page::next));
  }
  set_word(cpu, p + page::next, 0);
  mark_chain_changed(cpu);
}

// Puts page r3 in place of the top page (which leaves the chain) while the
// debug level is positive.
void tul_80394E8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = cpu.regs.gpr[3];
  if (i32(word(cpu, at::tul_804D78C8)) <= 0) return;
  if (p == field(cpu, state::top_page)) return;
  if (field(cpu, state::top_page) != 0) {
    call<at::fn_80394DF4>(cpu, p);
    const u32 h = field(cpu, state::top_page);
    set_word(cpu, p + page::next, word(cpu, h + page::next));
    set_word(cpu, h + page::next, 0);
    set_field(cpu, state::top_page, p);
  } else {
    set_field(cpu, state::top_page, p);
    set_word(cpu, p + page::next, 0);
  }
  call_page(cpu, p, page::on_open);
  mark_chain_changed(cpu);
}

u32 item_at(Cpu& cpu, u32 menu, u32 i) { return word(cpu, word(cpu, menu + page::items) + 4 * i); }

// strlen: the guest code's first call outside its glyph and string calls;
// `site` numbers it among the function's two.
u32 menu_strlen(Cpu& cpu, u32 text, u32 site) {
  cpu.regs.gpr[3] = text;
  call_through(cpu, callee_outside<at::tul_80394F48, at::tul_803921B8, at::tul_803922FC, at::tul_80394434>(cpu), 1,
               site);
  return cpu.regs.gpr[3];
}

// A border "+---+" of n dashes from the pen, its counter in the stack word W;
// its three glyph calls are the function's sites `site` to `site` + 2.
void menu_border(Cpu& cpu, u32 n, u32 counter, u32 site) {
  glyph_at_pen(cpu, '+', site);
  advance_pen(cpu, 1);
  set_word(cpu, counter, 0);
  while (i32(word(cpu, counter)) < i32(n)) {
    glyph_at_pen(cpu, '-', site + 1);
    advance_pen(cpu, 1);
    set_word(cpu, counter, word(cpu, counter) + 1);
  }
  glyph_at_pen(cpu, '+', site + 2);
  advance_pen(cpu, 1);
}

// The menu r3 as a box at (menuCol, menuRow), its selected item highlighted;
// the next box goes four columns right, on the row of this one's selection.
void tul_80394F48(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 menu = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 n = menu_strlen(cpu, item_at(cpu, menu, 0), 0);
  set_field(cpu, state::pixel_table, at::console_normal_table);
  const u32 x0 = kCellWidth * field(cpu, state::menu_col) + kLeftMargin;
  place_pen(cpu, x0, row_top(cpu, field(cpu, state::menu_row)));
  menu_border(cpu, n, sp + 16, 0);
  u32 r = field(cpu, state::menu_row);
  for (u32 i = 0; item_at(cpu, menu, i) != 0; ++i, --r) {
    place_pen(cpu, x0, row_top(cpu, r - 1));
    glyph_at_pen(cpu, '|', 3);
    set_field(cpu, state::pixel_table,
              i == word(cpu, menu + page::selected) ? at::console_highlight_table : at::console_normal_table);
    advance_pen(cpu, 1);
    call<at::tul_80394434>(cpu, item_at(cpu, menu, i));
    advance_pen(cpu, menu_strlen(cpu, item_at(cpu, menu, i), 1));
    set_field(cpu, state::pixel_table, at::console_normal_table);
    glyph_at_pen(cpu, '|', 4);
  }
  set_field(cpu, state::pixel_table, at::console_normal_table);
  place_pen(cpu, x0, row_top(cpu, r - 1));
  menu_border(cpu, n, sp + 12, 5);
  set_field(cpu, state::menu_col, field(cpu, state::menu_col) + 4);
  set_field(cpu, state::menu_row, field(cpu, state::menu_row) - word(cpu, menu + page::selected) - 1);
}

// The menu r3 under the frame's buttons: r3 = 1 moved, 2 chosen, -1 leave.
void tul_80395550(Cpu& cpu) {
  const u32 menu = cpu.regs.gpr[3];
  const u32 selected = menu + page::selected;
  cpu.regs.gpr[3] = scan_buttons(cpu, [&](u32 bit) -> u32 {
    switch (bit) {
      case kDown: {
        const u32 s = word(cpu, selected);
        set_word(cpu, selected, item_at(cpu, menu, s + 1) != 0 ? s + 1 : 0);
        return 1;
      }
      case kUp: {
        if (i32(word(cpu, selected)) > 0) {
          set_word(cpu, selected, word(cpu, selected) - 1);
        } else {
          u32 last = 0;
          while (item_at(cpu, menu, last + 1) != 0) ++last;
          set_word(cpu, selected, last);
        }
        return 1;
      }
      case kA:
        return 2;
      case kB:
      case kStart:
        return 0xFFFFFFFF;
      default:
        return 0;
    }
  });
}

// A label at the top right while the debug level is positive.
void tul_80395644(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 saved = field(cpu, state::pixel_table);
  set_field(cpu, state::pixel_table, at::console_highlight_table);
  place_pen(cpu, kCellWidth * field(cpu, state::cols) - 211, row_top(cpu, field(cpu, state::rows)));
  if (i32(word(cpu, at::tul_804D78C8)) > 0) call<at::tul_80394434>(cpu, at::console_label);
  set_field(cpu, state::pixel_table, saved);
}

// --- Text view pages.

u32 log_char(Cpu& cpu, u32 column, u32 line, u32 site = rt::kSoleSite) {
  return call_at_site(cpu, at::tul_80394128, site, {column, line}) & 0xFF;
}

// The auto-advance page r3: a page of the log every 120 frames; START or
// the end of the log opens the page after it.
void tul_803956D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 p = cpu.regs.gpr[3];
  const u32 count = p + page::frame_count;
  if (field(cpu, state::buttons) & kStart) {
    call<at::tul_80394E8C, 0>(cpu, at::console_auto_page_next);
    set_field(cpu, state::scroll_row, 0);
    set_word(cpu, count, 0);
    cpu.regs.gpr[3] = 1;
    return;
  }
  const i32 n = i32(word(cpu, count));
  if (n < i32(kAutoAdvanceFrames)) {
    set_word(cpu, count, u32(n + 1));
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_word(cpu, count, 0);
  set_field(cpu, state::scroll_row, field(cpu, state::scroll_row) + field(cpu, state::rows));
  if (log_char(cpu, 0, field(cpu, state::scroll_row), 0) == 0 &&
      log_char(cpu, 0, field(cpu, state::scroll_row) + 1, 1) == 0) {
    set_field(cpu, state::scroll_row, 0);
    call<at::tul_80394E8C, 1>(cpu, at::console_auto_page_next);
  }
  cpu.regs.gpr[3] = 1;
}

// The text view's draw callback: the character under the cursor (or the
// nearest one left of it) highlighted at its log column; the page label
// above the view while r3 is the top page.
void tul_803957C0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  save_gprs(cpu, 25, 52);
  const u32 p = cpu.regs.gpr[3];
  i32 c = signed_field(cpu, state::scroll_col) + signed_field(cpu, state::cursor_col);
  const u32 line = field(cpu, state::scroll_row) + field(cpu, state::cursor_row);
  u32 ch = 0;
  for (; c >= 0; --c) {
    ch = log_char(cpu, u32(c), line);
    if (ch != 0) break;
  }
  if (ch == 0) {
    c = 0;
    ch = ' ';
  }
  const u32 saved = field(cpu, state::pixel_table);
  set_field(cpu, state::pixel_table, at::console_highlight_table);
  place_pen(cpu, kCellWidth * u32(c) + kLeftMargin, row_top(cpu, field(cpu, state::cursor_row)));
  draw_at_pen(cpu, glyph_of(cpu, ch));
  if (field(cpu, state::top_page) == p)
    print_at(cpu, kCellWidth * field(cpu, state::cols) - 409, row_top(cpu, field(cpu, state::rows)),
             at::console_view_label);
  set_field(cpu, state::pixel_table, saved);
}

// The hexadecimal number under the cursor (at most eight digits, running on
// to the next line), as a 16-byte-aligned cached address; the log's read
// position is kept in r1+12 and r1+8 and put back.
void tul_80395970(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 sp = cpu.regs.gpr[1];
  call<at::tul_80393E34>(cpu, sp + 12, sp + 8);
  call<at::tul_80393E68, 0>(cpu, field(cpu, state::scroll_col) + field(cpu, state::cursor_col),
                            field(cpu, state::scroll_row) + field(cpu, state::cursor_row));
  u32 v = 0;
  for (u32 digits = 0; digits < 8; ++digits) {
    u32 c = call<at::tul_80394068, 0>(cpu) & 0xFF;
    if (c == 0) c = call<at::tul_80394068, 1>(cpu) & 0xFF;
    u32 value;
    if (c >= '0' && c <= '9') value = c - 48;
    else if (c >= 'A' && c <= 'F') value = c - 55;
    else if (c >= 'a' && c <= 'f') value = c - 87;
    else break;
    v = v * 16 + value;
  }
  call<at::tul_80393E68, 1>(cpu, word(cpu, sp + 12), word(cpu, sp + 8));
  cpu.regs.gpr[3] = (v & 0x0FFFFFF0) | 0x80000000;
}

// The address editor pushed, with the memory window to return to; `site`
// numbers the push among the caller's.
void open_editor(Cpu& cpu, u32 site) {
  set_word(cpu, kEditorReturnPage, at::console_memory_page);
  console_page_push(cpu, at::console_editor_page, site);
}

// A step left that skips back over empty cells to the previous character.
bool cursor_left(Cpu& cpu) {
  const auto step = [&] {
    if (signed_field(cpu, state::cursor_col) > 0) set_field(cpu, state::cursor_col, field(cpu, state::cursor_col) - 1);
    else if (signed_field(cpu, state::scroll_col) > 0)
      set_field(cpu, state::scroll_col, field(cpu, state::scroll_col) - 1);
    else return false;
    return true;
  };
  if (!step()) return false;
  while (log_char(cpu, field(cpu, state::scroll_col) + field(cpu, state::cursor_col),
                  field(cpu, state::scroll_row) + field(cpu, state::cursor_row), 0) == 0 &&
         step()) {
  }
  return true;
}

// The text view's input callback.
void tul_80395A78(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  cpu.regs.gpr[3] = scan_buttons(cpu, [&](u32 bit) -> u32 {
    switch (bit) {
      case kLeft:
        return cursor_left(cpu);
      case kRight: {
        const u32 col = field(cpu, state::cursor_col);
        const u32 s = col < field(cpu, state::cols) - 1 ? 1 : 0;
        if (log_char(cpu, col + field(cpu, state::scroll_col) + 1,
                     field(cpu, state::scroll_row) + field(cpu, state::cursor_row), 1) == 0)
          return 0;
        set_field(cpu, state::cursor_col, field(cpu, state::cursor_col) + s);
        set_field(cpu, state::scroll_col, field(cpu, state::scroll_col) + 1 - s);
        return 1;
      }
      case kDown:
        if (signed_field(cpu, state::cursor_row) > 0)
          set_field(cpu, state::cursor_row, field(cpu, state::cursor_row) - 1);
        else if (signed_field(cpu, state::scroll_row) > 0)
          set_field(cpu, state::scroll_row, field(cpu, state::scroll_row) - 1);
        else return 0;
        return 1;
      case kUp:
        if (signed_field(cpu, state::cursor_row) < signed_field(cpu, state::rows) - 1)
          set_field(cpu, state::cursor_row, field(cpu, state::cursor_row) + 1);
        else set_field(cpu, state::scroll_row, field(cpu, state::scroll_row) + 1);
        return 1;
      case kA:
        set_word(cpu, kEditorAddress, call<at::tul_80395970>(cpu));
        open_editor(cpu, 0);
        return 1;
      case kX:
        open_editor(cpu, 1);
        return 1;
      case kStart:
        console_page_push(cpu, at::console_view_start_page, 2);
        return 1;
      default:
        return 0;
    }
  });
}

// The register dump of the context the console was started for, with the
// report capture on.
void register_dump(Cpu& cpu) {
  const u32 capture = call<at::tul_80393D2C, 0>(cpu, 1);
  u32 c = field(cpu, state::crash_context);
  report(cpu, {0x8040B228}, 0);
  for (u32 j = 0; j < 16; ++j) {
    const u32 low = word(cpu, c + os_context::gpr_at(j));
    const u32 high = word(cpu, c + os_context::gpr_at(j + 16));
    report(cpu, {0x8040B260, j, low, low, j + 16, high, high}, 1);
  }
  call<at::tul_80394950>(cpu, c);
  c = field(cpu, state::crash_context);
  report(cpu, {0x8040B328}, 2);
  report(cpu, {0x8040B360, word(cpu, c + os_context::srr0), word(cpu, c + os_context::srr1)}, 3);
  report(cpu, {0x8040B378, word(cpu, c + os_context::cr), word(cpu, c + os_context::lr)}, 4);
  report(cpu, {0x8040B390, word(cpu, c + os_context::ctr), word(cpu, c + os_context::xer)}, 5);
  report(cpu, {0x8040B3A8, word(cpu, c + os_context::fpscr)}, 6);
  // Each line's first value is read from the general-register slot.
  for (u32 i = 0; i < 4; ++i)
    report(cpu,
           {0x8040B3B4, i, word(cpu, c + os_context::gpr_at(i)), i + 4, word(cpu, c + os_context::gqr + 16 + 4 * i)},
           7);
  call<at::tul_80393D2C, 1>(cpu, capture);
}

// The buttons the command menu's items 0-5 hand to the page beneath.
constexpr u32 kCommandButtons[] = {kUp, kDown, kLeft, kRight, kA, kX};

// The command menu's input callback.
void tul_80395D88(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 menu = cpu.regs.gpr[3];
  const u32 r = call<at::tul_80395550>(cpu, menu);
  u32 result = 0;
  if (r == 1) {
    result = 1;
  } else if (r == 0xFFFFFFFF) {
    console_pop_pages(cpu, menu);
    result = 1;
  } else if (r == 2) {
    const u32 s = word(cpu, menu + page::selected);
    if (s < 4) {
      set_field(cpu, state::buttons, kCommandButtons[s]);
    } else if (s < 6) {
      set_field(cpu, state::buttons, kCommandButtons[s]);
      console_pop_pages(cpu, menu);
    } else if (s == 6) {
      if (field(cpu, state::crash_context) != 0) register_dump(cpu);
      console_pop_pages(cpu, menu);
      result = 1;
    } else if (s == 7) {
      call<at::tul_80394E8C>(cpu, at::console_spr_page);
      result = 1;
    } else if (s == 8) {
      for (u32 p = field(cpu, state::top_page); p != 0;) {
        const u32 next = word(cpu, p + page::next);
        set_word(cpu, p + page::next, 0);
        p = next;
      }
      set_field(cpu, state::top_page, 0);
      mark_chain_changed(cpu);
      result = 1;
    }
  }
  cpu.regs.gpr[3] = result;
}

// --- Memory window and address editor.

// An address stepped by k bytes inside main memory, wrapping at its ends;
// `site` numbers the size query among the caller's.
u32 stepped(Cpu& cpu, u32 address, u32 k, u32 site = rt::kSoleSite) {
  const u32 size = call_at_site(cpu, at::OSGetPhysicalMemSize, site);
  return 0x80000000 + remainder_unsigned((address & 0x0FFFFFFF) + size + k, size);
}

// The memory window's onOpen: the editor's address, in normal form.
void tul_80396130(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  set_word(cpu, kWindowAddress, stepped(cpu, word(cpu, kEditorAddress), 0));
}

// The memory window's onDraw: a title, four lines of an address and four
// words, a footer, centred in the bottom six rows. r1+8 counts the lines,
// r1+12 holds the line's address, the text is built at r1+32.
void tul_80396188(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 sp = cpu.regs.gpr[1];
  const u32 counter = sp + 8;
  const u32 line_address = sp + 12;
  const u32 text = sp + 32;
  set_word(cpu, line_address, word(cpu, kWindowAddress));
  const u32 saved = field(cpu, state::pixel_table);
  set_word(cpu, counter, field(cpu, state::cols) - 46);
  set_field(cpu, state::pixel_table, at::console_normal_table);
  const u32 x0 = kCellWidth * u32(ppc::divw(field(cpu, state::cols) - 46, 2)) + kLeftMargin;
  print_at(cpu, x0, field(cpu, state::height) - 124, word(cpu, 0x804D62CC), 0);
  for (set_word(cpu, counter, 0); i32(word(cpu, counter)) < 4; set_word(cpu, counter, word(cpu, counter) + 1)) {
    place_pen(cpu, x0, field(cpu, state::height) + kCellHeight * word(cpu, counter) - 110);
    const u32 a = word(cpu, line_address);
    const rt::VarArg values[] = {word_arg(a), word_arg(word(cpu, a)), word_arg(word(cpu, a + 4)),
                                 word_arg(word(cpu, a + 8)), word_arg(word(cpu, a + 12))};
    rt::call_varargs_ii(cpu, at::sprintf, text, word(cpu, 0x804D62D0), values);
    call<at::tul_80394434, 1>(cpu, text);
    set_word(cpu, line_address, stepped(cpu, a, 16));
  }
  print_at(cpu, x0, field(cpu, state::height) - 54, word(cpu, 0x804D62D4), 2);
  set_field(cpu, state::pixel_table, saved);
}

// The 64 bytes from the window's address as text through OSReport (the log
// capturing it), without wrapping.
void dump_window(Cpu& cpu) {
  call<at::tul_80393D2C, 0>(cpu, 1);
  u32 a = word(cpu, kWindowAddress);
  if (log_char(cpu, 0, 0) != 0) report(cpu, {0x804D62D8}, 0);
  for (u32 line = 0; line < 4; ++line) {
    report(cpu, {0x804D62DC, a}, 1);
    for (u32 group = 0; group < 4; ++group) {
      report(cpu, {0x804D62E4}, 2);
      for (u32 i = 0; i < 4; ++i, ++a) report(cpu, {0x804D62E8, byte(cpu, a)}, 3);
    }
    report(cpu, {0x804D62F0}, 4);
  }
  call<at::tul_80393D2C, 1>(cpu, 0);
}

// The memory window's input callback.
void tul_803962A8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 p = cpu.regs.gpr[3];
  // Each direction queries the memory size at a site of its own.
  const auto step = [&](u32 k, u32 site) {
    set_word(cpu, kWindowAddress, stepped(cpu, word(cpu, kWindowAddress), k, site));
    return 1u;
  };
  cpu.regs.gpr[3] = scan_buttons(cpu, [&](u32 bit) -> u32 {
    switch (bit) {
      case kLeft:
        return step(u32(-64), 0);
      case kRight:
        return step(64, 1);
      case kDown:
        return step(16, 2);
      case kUp:
        return step(u32(-16), 3);
      case kA:
        set_word(cpu, kEditorAddress, word(cpu, kWindowAddress));
        open_editor(cpu, 0);
        return 1;
      case kB:
        console_pop_pages(cpu, p);
        return 1;
      case kX:
        dump_window(cpu);
        console_pop_pages(cpu, p);
        for (const u32 f : {state::cursor_col, state::cursor_row, state::scroll_col, state::scroll_row})
          set_field(cpu, f, 0);
        return 1;
      case kStart:
        console_page_push(cpu, at::console_memory_start_page, 1);
        return 1;
      default:
        return 0;
    }
  });
}

// The buttons an action menu's items stand for.
constexpr u32 kActionButtons[] = {kUp, kDown, kLeft, kRight, kA, kX, kB};

// An action menu's input callback (two guest functions of the same code):
// the chosen item becomes the page beneath's button, and the menu closes.
void tul_803966A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 menu = cpu.regs.gpr[3];
  const u32 r = call<at::tul_80395550>(cpu, menu);
  u32 result = 0;
  if (r == 0xFFFFFFFF) {
    console_pop_pages(cpu, menu);
    result = 1;
  } else if (r == 2) {
    const u32 k = word(cpu, menu + page::selected);
    if (k < std::size(kActionButtons)) set_field(cpu, state::buttons, kActionButtons[k]);
    console_pop_pages(cpu, menu);
  } else if (r == 1) {
    result = 1;
  }
  cpu.regs.gpr[3] = result;
}

// The address editor's onOpen: its address in normal form.
void tul_80396868(Cpu& cpu) {
  set_word(cpu, kEditorAddress, (word(cpu, kEditorAddress) & 0x0FFFFFF0) | 0x80000000);
}

// The address editor's onDraw: the address between two frame lines, the
// selected digit highlighted; the text is built at r1+44.
void tul_80396884(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 text = cpu.regs.gpr[1] + 44;
  const rt::VarArg value[] = {word_arg(word(cpu, kEditorAddress) & 0x0FFFFFFF)};
  rt::call_varargs_ii(cpu, at::sprintf, text, word(cpu, 0x804D62F8), value);
  const u32 saved = field(cpu, state::pixel_table);
  set_field(cpu, state::pixel_table, at::console_normal_table);
  const u32 c0 = ppc::divw(field(cpu, state::cols) - 30, 2);
  const u32 x = kCellWidth * c0 + kLeftMargin;
  const u32 height = field(cpu, state::height);
  print_at(cpu, x, height - 82, word(cpu, 0x804D62F4), 0);
  print_at(cpu, x, field(cpu, state::height) - 68, text, 1);
  print_at(cpu, x, field(cpu, state::height) - 54, word(cpu, 0x804D62F4), 2);
  place_pen(cpu, kCellWidth * (c0 + word(cpu, kEditorDigit)) + 229, field(cpu, state::height) - 68);
  set_field(cpu, state::pixel_table, at::console_highlight_table);
  draw_at_pen(cpu, glyph_of(cpu, byte(cpu, text + 19 + word(cpu, kEditorDigit))));
  set_field(cpu, state::pixel_table, saved);
}

// The guest's shifts: the low six bits of the amount count, 32-63 give 0.
u32 shift_left(u32 v, u32 s) { return (s & 63) >= 32 ? 0 : v << (s & 63); }
u32 shift_right(u32 v, u32 s) { return (s & 63) >= 32 ? 0 : v >> (s & 63); }

// The address editor's input callback.
void tul_80396A20(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 p = cpu.regs.gpr[3];
  const u32 v = word(cpu, kEditorAddress);
  const u32 d = word(cpu, kEditorDigit);
  const u32 s = 24 - 4 * d;
  const u32 cleared = v & ~shift_left(0xF, s);
  const auto nibble = [&](u32 delta) { return cleared | shift_left((shift_right(v, s) + delta) & 0xF, s); };
  cpu.regs.gpr[3] = scan_buttons(cpu, [&](u32 bit) -> u32 {
    switch (bit) {
      case kLeft:
        if (i32(d) > 0) set_word(cpu, kEditorDigit, d - 1);
        return 1;
      case kRight:
        if (i32(d) < 5) set_word(cpu, kEditorDigit, d + 1);
        return 1;
      case kDown:
        set_word(cpu, kEditorAddress, nibble(1));
        return 1;
      case kUp:
        set_word(cpu, kEditorAddress, nibble(u32(-1)));
        return 1;
      case kA: {
        const u32 size = call<at::OSGetPhysicalMemSize>(cpu);
        if ((word(cpu, kEditorAddress) & 0x0FFFFFFF) >= size) return 0;
        call<at::tul_80394E8C>(cpu, word(cpu, kEditorReturnPage));
        return 1;
      }
      case kB:
        console_pop_pages(cpu, p);
        return 1;
      case kX:
        set_word(cpu, kEditorAddress, cleared);
        return 1;
      case kStart:
        console_page_push(cpu, at::console_editor_start_page);
        return 1;
      default:
        return 0;
    }
  });
}

// --- Special registers.

// sprintf as the special-register panels call it: into `buffer`, the format
// from the word at `format_word`, the words after it; `site` numbers the
// call among the caller's sprintf calls.
void format_words(Cpu& cpu, u32 buffer, u32 format_word, std::initializer_list<u32> words, u32 site) {
  rt::VarArg values[10]{};
  u32 n = 0;
  for (const u32 w : words) values[n++] = word_arg(w);
  rt::call_varargs_ii(cpu, at::sprintf, buffer, word(cpu, format_word), {values, n}, site);
}

u32 row_y(Cpu& cpu, i32 rows_term, i32 offset) {
  return u32(i32(field(cpu, state::height)) - i32(kCellHeight) * rows_term + offset);
}

// The BAT panel for the entry of special register r3: the four DBAT pairs
// decoded. The text is built at r1+36.
void tul_80396E40(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 152);
  const u32 n = cpu.regs.gpr[3];
  const u32 text = cpu.regs.gpr[1] + 36;
  constexpr u32 kPanelX = 262;
  const u32 saved = field(cpu, state::pixel_table);
  const i32 rows = signed_field(cpu, state::rows);
  set_field(cpu, state::pixel_table, at::console_normal_table);
  print_at(cpu, kPanelX, row_y(cpu, rows, -40), word(cpu, (n & ~7u) == 536 ? 0x804D62FC : 0x804D6300), 0);
  for (u32 i = 0; i < 4; ++i) {
    const i32 m = rows - 2 * i32(i);
    const u32 lo = call<at::baselib_mfspr, 0>(cpu, 537 + 2 * i);
    const u32 up = call<at::baselib_mfspr, 1>(cpu, 536 + 2 * i);
    const auto letter = [&](u32 bit, u32 upper) { return (up & bit) ? upper : upper + 0x20; };
    format_words(cpu, text, 0x804D6304,
                 {i, letter(0x2, 'S'), letter(0x1, 'U'), letter(0x40, 'W'), letter(0x20, 'I'), letter(0x10, 'M'),
                  0x47, (lo & 0x2) ? 0x804D6314u : 0x804D6310u},
                 0);
    for (u32 j = 0; j <= 10; ++j) rt::write8(cpu, text + 7 + j, ((up >> (12 - j)) & 1) ? '1' : '0');
    print_at(cpu, kPanelX, row_y(cpu, m - 2, -54), text, 1);
    format_words(cpu, text, 0x804D6308, {up & 0xFFFC0000, lo & 0xFFFC0000}, 1);
    print_at(cpu, kPanelX, row_y(cpu, m - 2, -40), text, 2);
  }
  print_at(cpu, kPanelX, row_y(cpu, rows - 6, 2), word(cpu, 0x804D630C), 3);
  set_field(cpu, state::pixel_table, saved);
}

// The filler after a register name of 1 to 5 characters, else the last.
constexpr u32 kNameFillers[] = {0x804D6334, 0x804D633C, 0x804D6344, 0x804D6348, 0x804D634C};
constexpr u32 kLongNameFiller = 0x804D6350;

// strlen: the guest code's first call outside its string and register calls.
u32 spr_strlen(Cpu& cpu, u32 text) {
  cpu.regs.gpr[3] = text;
  call_through(cpu, callee_outside<at::tul_80397110, at::tul_80394434, at::baselib_mfspr, at::sprintf>(cpu), 1);
  return cpu.regs.gpr[3];
}

// The special-register page's onDraw: titles, rows - 3 register rows from
// the entry firstEntry (the selected one after its panel, highlighted), and
// a bottom row. The text is built at r1+40.
void tul_80397110(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 text = cpu.regs.gpr[1] + 40;
  const u32 saved = field(cpu, state::pixel_table);
  const i32 rows = signed_field(cpu, state::rows);
  set_field(cpu, state::pixel_table, at::console_normal_table);
  print_at(cpu, kLeftMargin, row_y(cpu, rows, -40), word(cpu, 0x804D631C), 0);
  print_at(cpu, kLeftMargin, row_y(cpu, rows, -26), word(cpu, 0x804D6320), 1);
  i32 n = rows - 3;
  for (u32 i = 0; n >= 1; ++i, --n) {
    const u32 first = word(cpu, kSprFirstEntry);
    if (first + i > kSprEntries - 1) break;
    const u32 e = at::console_spr_table + kSprEntrySize * first + kSprEntrySize * i;
    if (word(cpu, kSprSelectedRow) == i) {
      const u32 on_select = word(cpu, e + 12);
      if (on_select != 0) {
        cpu.regs.gpr[3] = word(cpu, e);
        call_through(cpu, on_select & ~3u, 1);
      }
      set_field(cpu, state::pixel_table, at::console_highlight_table);
    } else {
      set_field(cpu, state::pixel_table, at::console_normal_table);
    }
    place_pen(cpu, kLeftMargin, row_y(cpu, n, -i32(kBottomRow)));
    const u32 spr = word(cpu, e);
    if (spr != 0) {
      const u32 length = spr_strlen(cpu, word(cpu, e + 4));
      const u32 filler = length - 1 < std::size(kNameFillers) ? kNameFillers[length - 1] : kLongNameFiller;
      const u32 value = call<at::baselib_mfspr>(cpu, word(cpu, e));
      format_words(cpu, text, 0x804D6324, {word(cpu, e), word(cpu, e + 4), filler, value}, 0);
      call<at::tul_80394434, 2>(cpu, text);
    } else {
      call<at::tul_80394434, 3>(cpu, word(cpu, 0x804D6328));
    }
  }
  set_field(cpu, state::pixel_table, at::console_normal_table);
  for (; n > 0; --n) print_at(cpu, kLeftMargin, row_y(cpu, n, -i32(kBottomRow)), word(cpu, 0x804D632C), 4);
  print_at(cpu, kLeftMargin, row_y(cpu, 0, -i32(kBottomRow)), word(cpu, 0x804D6330), 5);
  set_field(cpu, state::pixel_table, saved);
}

// The special-register page's onInput: up and down move the selection
// through the table (scrolling, then wrapping), B closes the page; the page
// keeps the other buttons it knows, Z, R and L pass.
void fn_80397374(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  u32 first = word(cpu, kSprFirstEntry);
  u32 sel = word(cpu, kSprSelectedRow);
  const auto store = [&] {
    set_word(cpu, kSprFirstEntry, first);
    set_word(cpu, kSprSelectedRow, sel);
    return 1u;
  };
  cpu.regs.gpr[3] = scan_buttons(cpu, [&](u32 bit) -> u32 {
    const u32 rows = field(cpu, state::rows);
    switch (bit) {
      case kDown:
        if (sel < rows - 4) ++sel;
        else if (sel + first < kSprEntries - 2) ++first;
        else first = sel = 0;
        return store();
      case kUp:
        if (sel != 0) --sel;
        else if (first != 0) --first;
        else {
          first = 72 - rows;
          sel = rows - 4;
        }
        return store();
      case kB:
        console_pop_pages(cpu, p);
        return 1;
      case kLeft:
      case kRight:
      case kA:
      case kX:
      case 0x0800:
      case kStart:
        return 1;
      default:
        return 0;
    }
  });
}

// --- Thread, controller input and main loop.

// Draws the chain from page r3 down, deepest page first.
void tul_80397520(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 p = cpu.regs.gpr[3];
  if (p == 0) return;
  const u32 q = word(cpu, p + page::next);
  if (q != 0) {
    const u32 r = word(cpu, q + page::next);
    if (r != 0) {
      if (word(cpu, r + page::next) != 0) call<at::tul_80397520>(cpu, word(cpu, r + page::next));
      call_page(cpu, r, page::on_draw, 0);
    }
    call_page(cpu, q, page::on_draw, 1);
  }
  call_page(cpu, p, page::on_draw, 2);
}

u32 pad_err(Cpu& cpu, u32 records, u32 k) { return u32(i32(i8(byte(cpu, S + records + pad::kSize * k + pad::err)))); }

// tul_803975D4's blocks after its entry, named by what they do (the guest
// code is entered only at its start).
enum : u32 {
  kPadEntry = at::tul_803975D4,
  kPadRead = 1,
  kPadNoController,
  kPadButtons,
  kPadExit,
};

// The controllers read into the record: the first port that answered this
// field and the last drives the console, its new presses (and after 30
// fields of holding, every held button) become the frame's buttons. The
// reset switch pressed and released resets the console.
void tul_803975D4(Cpu& cpu) {
  constexpr u32 F = at::tul_803975D4;
  SavedFrame frame{};
  u32 channel = kPorts4;
  for (u32 pc = kPadEntry;;) {
    switch (pc) {
      case kPadEntry:
        frame = enter_saved_frame(cpu, 24, 29, 12);
        if (call_from<F, at::OSGetResetSwitchState>(cpu) != 0) set_field(cpu, state::reset_latch, 1);
        else if (field(cpu, state::reset_latch) != 0) call_from<F, at::OSResetSystem>(cpu, {1, 0, 0});
        pc = kPadRead;
        break;
      case kPadRead: {
        call_from<F, at::memcpy>(cpu, {S + state::prev_pads, S + state::pads, kPorts4 * pad::kSize});
        call_from<F, at::PADRead>(cpu, {S + state::pads});
        call_from<F, at::PADClamp>(cpu, {S + state::pads});
        u32 mask = 0;
        for (u32 k = 0; k < kPorts4; ++k)
          if (pad_err(cpu, state::pads, k) == 0xFFFFFFFF) mask |= 0x80000000u >> k;
        if (mask != 0) call_from<F, at::PADReset>(cpu, {mask});
        for (channel = 0; channel < kPorts4; ++channel)
          if (pad_err(cpu, state::prev_pads, channel) == 0 && pad_err(cpu, state::pads, channel) == 0) break;
        pc = channel == kPorts4 ? kPadNoController : kPadButtons;
        break;
      }
      case kPadNoController:
        set_field(cpu, state::buttons, 0);
        set_field(cpu, state::held_buttons, 0);
        pc = kPadExit;
        break;
      case kPadButtons: {
        set_field(cpu, state::pad_channel, channel);
        const u32 held = rt::read16(cpu, S + state::pads + pad::kSize * channel + pad::button_bits);
        const u32 prev = rt::read16(cpu, S + state::prev_pads + pad::kSize * channel + pad::button_bits);
        set_field(cpu, state::held_buttons, held);
        const u32 pressed = held & (held ^ prev);
        u32 out = 0;
        if (pressed != 0) {
          set_field(cpu, state::repeat_count, 0);
          out = pressed;
        } else if (held != 0) {
          set_field(cpu, state::repeat_count, field(cpu, state::repeat_count) + 1);
          out = signed_field(cpu, state::repeat_count) > i32(kRepeatDelay) ? held : 0;
        }
        set_field(cpu, state::buttons, out);
        pc = kPadExit;
        break;
      }
      case kPadExit:
        leave_saved_frame(cpu, frame);
        return;
      default:
        no_block("tul_803975D4", pc);
    }
  }
}

// The five button combinations of the opening sequence are immediates of
// compare instructions in fn_80397814's guest code (two or three button
// bits each), found there in address order.
struct Opening {
  u32 steps[kOpeningSteps];
};
constexpr u32 kButtonBits = 0x1F7F;

Opening opening_sequence(Cpu& cpu) {
  Opening opening{};
  u32 found = 0;
  for (u32 addr = at::fn_80397814; addr < at::tul_80397DA4 && found < kOpeningSteps; addr += 4) {
    const u32 insn = rt::read32(cpu, addr);
    const u32 opcode = insn >> 26;
    if (opcode != 10 && opcode != 11) continue;  // cmpli, cmpi
    const u32 value = insn & 0xFFFF;
    const int bits = __builtin_popcount(value);
    if ((value & ~kButtonBits) == 0 && (bits == 2 || bits == 3)) opening.steps[found++] = value;
  }
  if (found < kOpeningSteps) vozaz("fn_80397814: its guest code holds no opening sequence of five button combinations");
  return opening;
}

// The retrace count polled until the next field; guest time runs on between
// the polls so that the retrace comes. `site` numbers the poll among the
// function's calls of VIGetRetraceCount.
void wait_for_field(Cpu& cpu, u32& last, u32 site) {
  for (;;) {
    const u32 count = call_at_site(cpu, at::VIGetRetraceCount, site);
    if (count != last) {
      last = count;
      return;
    }
    wait_step(cpu);
  }
}
// Its two calls of VIGetRetraceCount are the sites `site` and `site` + 1.
void fresh_wait(Cpu& cpu, u32& last, u32 site) {
  last = call_at_site(cpu, at::VIGetRetraceCount, site);
  wait_for_field(cpu, last, site + 1);
}

// The controller polled once a field until the held buttons are exactly
// `held`, at the function's pad_site-th controller read and wait_site-th
// retrace poll.
void poll_until_held(Cpu& cpu, u32& last, u32 held, u32 pad_site, u32 wait_site) {
  do {
    call_at_site(cpu, at::tul_803975D4, pad_site);
    wait_for_field(cpu, last, wait_site);
  } while (field(cpu, state::held_buttons) != held);
}

// The sites of the opening sequence, whose five steps the guest code holds
// one after another: step s reads the controller at its sites 2s and 2s + 1
// and polls the retrace count at its sites from 6s + 2 (after the first
// fresh wait's two).
constexpr u32 kOpeningPadSites = 2;
constexpr u32 kOpeningRetraceSites = 6;
// The sites after the opening's.
constexpr u32 kTakeOverRetraceSite = 2 + kOpeningRetraceSites * kOpeningSteps - 2;
constexpr u32 kLoopRetraceSite = kTakeOverRetraceSite + 2;
constexpr u32 kLoopPadSite = kOpeningPadSites * kOpeningSteps;

// The screen redrawn into the current frame buffer and shown: the log, then
// the chain's pages, deepest first. The log call's stack arguments go to
// this frame's r1+8 upward. The guest holds the sequence twice, after the
// take-over (`copy` 0) and in the console loop (1); the page calls through
// a pointer come between them (the first page's onOpen before, each input
// pass's before the second).
void redraw(Cpu& cpu, u32 copy) {
  call_at_site(cpu, at::tul_80394668, copy);
  const u32 args = cpu.regs.gpr[1] + 8;
  set_word(cpu, args, field(cpu, state::height));
  set_word(cpu, args + 4, field(cpu, state::stride));
  set_word(cpu, args + 8, at::TUL_DebugFontAtlas);
  set_word(cpu, args + 12, 0);
  set_args(cpu, {field(cpu, state::scroll_col), field(cpu, state::scroll_row), field(cpu, state::cols),
                 field(cpu, state::rows), kLeftMargin, field(cpu, state::height) - 40, frame_buffer(cpu),
                 field(cpu, state::width)});
  call_through(cpu, at::tul_80394544, 8, copy);
  set_field(cpu, state::menu_col, 0);
  set_field(cpu, state::menu_row, field(cpu, state::rows) - 1);
  const u32 top = field(cpu, state::top_page);
  if (top != 0) {
    if (word(cpu, top + page::next) != 0) call_at_site(cpu, at::tul_80397520, copy, {word(cpu, top + page::next)});
    call_page(cpu, top, page::on_draw, 1 + 2 * copy);
  }
  call_at_site(cpu, at::DCFlushRange, copy, {frame_buffer(cpu), field(cpu, state::frame_size)});
  call_at_site(cpu, at::VISetNextFrameBuffer, copy, {frame_buffer(cpu)});
  call_at_site(cpu, at::VIFlush, copy);
}

// One input pass: the buttons offered from the top page down until a page
// uses them; a chain changed without that starts the pass again. Its page
// call is the function's third through a pointer.
u32 input_pass(Cpu& cpu) {
  for (;;) {
    set_flag(cpu, state::kChainChanged, 0);
    u32 handled = 0;
    for (u32 p = field(cpu, state::top_page); p != 0 && flag(cpu, state::kChainChanged) == 0;
         p = word(cpu, p + page::next)) {
      if (word(cpu, p + page::on_input) == 0) continue;
      handled = call_page(cpu, p, page::on_input, 2);
      if (handled != 0) return handled;
    }
    if (flag(cpu, state::kChainChanged) == 0) return 0;
  }
}

// The console thread's entry, r3 = the crashed OS context: the opening
// sequence, the take-over of the screen, then the console loop, which ends
// only in the vozaz of an empty chain.
void fn_80397814(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 272);
  const u32 context = cpu.regs.gpr[3];
  call<at::tul_80393D2C>(cpu, 0);
  call<at::tul_80394314>(cpu);
  call<at::PADSetSamplingRate>(cpu, 0);
  const Opening opening = opening_sequence(cpu);
  u32 last = 0;
  fresh_wait(cpu, last, 0);
  for (u32 step = 0; step < kOpeningSteps; ++step) {
    const u32 pads = kOpeningPadSites * step;
    const u32 polls = 2 + kOpeningRetraceSites * step;
    poll_until_held(cpu, last, 0, pads, polls);
    fresh_wait(cpu, last, polls + 1);
    poll_until_held(cpu, last, opening.steps[step], pads + 1, polls + 3);
    if (step + 1 < kOpeningSteps) fresh_wait(cpu, last, polls + 4);
  }

  set_field(cpu, state::crash_context, context);
  call<at::VIConfigure>(cpu, field(cpu, state::render_mode));
  call<at::VISetBlack>(cpu, 0);
  for (u32 p = field(cpu, state::top_page); p != 0;) {
    const u32 next = word(cpu, p + page::next);
    set_word(cpu, p + page::next, 0);
    p = next;
  }
  set_field(cpu, state::top_page, 0);
  set_word(cpu, at::console_first_page + page::next, 0);
  set_field(cpu, state::top_page, at::console_first_page);
  call_page(cpu, at::console_first_page, page::on_open, 0);
  mark_chain_changed(cpu);
  redraw(cpu, 0);
  fresh_wait(cpu, last, kTakeOverRetraceSite);

  for (;;) {
    if (field(cpu, state::top_page) == 0) {
      print_from<kBody, at::OSVozaz>(cpu, {at::console_vozaz_file, kVozazLine, at::console_vozaz_message});
      cpu.regs.gpr[3] = 0;
      return;
    }
    call<at::tul_803975D4, kLoopPadSite>(cpu);
    if (input_pass(cpu) != 0) {
      const u32 cur = field(cpu, state::cur_buffer) + 1;
      const u32 count = field(cpu, state::buffer_count);
      set_field(cpu, state::cur_buffer, cur - ppc::divw(cur, count) * count);
      redraw(cpu, 1);
    }
    wait_for_field(cpu, last, kLoopRetraceSite);
  }
}

// Creates and resumes the console thread (priority 0, detached, its 4 KiB
// stack ending at crashContext) with r3 as its argument; the thread record
// lies in this frame at r1+16.
void tul_80397DA4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 800);
  const u32 context = cpu.regs.gpr[3];
  const u32 thread = cpu.regs.gpr[1] + 16;
  call<at::OSCreateThread>(cpu, thread, at::fn_80397814, context, at::tul_804D08E4, 0x1000, 0, 1);
  call<at::OSResumeThread>(cpu, thread);
}

void Exception_StoreDebugLevel(Cpu& cpu) { set_word(cpu, at::tul_804D78C8, cpu.regs.gpr[3]); }

void tul_80397DFC(Cpu& cpu) { set_word(cpu, at::tul_804D78CC, (cpu.regs.gpr[3] + 15) >> 4); }

constexpr Port kPorts[] = {
    {at::tul_80394314, tul_80394314, rt::return_kind::none},
    {at::tul_80394434, tul_80394434, rt::return_kind::none},
    {at::tul_80394544, tul_80394544, rt::return_kind::none},
    {at::tul_80394668, tul_80394668, rt::return_kind::none},
    {at::tul_80394950, tul_80394950, rt::return_kind::none},
    {at::Exception_ReportStackTrace, Exception_ReportStackTrace, rt::return_kind::none},
    {at::Exception_ReportCodeline, Exception_ReportCodeline, rt::return_kind::none},
    {at::fn_80394DF4, fn_80394DF4, rt::return_kind::none},
    {at::tul_80394E8C, tul_80394E8C, rt::return_kind::none},
    {at::tul_80394F48, tul_80394F48, rt::return_kind::none},
    {at::tul_80395550, tul_80395550, rt::return_kind::r3},
    {at::tul_80395644, tul_80395644, rt::return_kind::none},
    {at::tul_803956D8, tul_803956D8, rt::return_kind::r3},
    {at::tul_803957C0, tul_803957C0, rt::return_kind::none},
    {at::tul_80395970, tul_80395970, rt::return_kind::r3},
    {at::tul_80395A78, tul_80395A78, rt::return_kind::r3},
    {at::tul_80395D88, tul_80395D88, rt::return_kind::r3},
    {at::tul_80396130, tul_80396130, rt::return_kind::none},
    {at::tul_80396188, tul_80396188, rt::return_kind::none},
    {at::tul_803962A8, tul_803962A8, rt::return_kind::r3},
    {at::tul_803966A0, tul_803966A0, rt::return_kind::r3},
    {at::tul_80396868, tul_80396868, rt::return_kind::none},
    {at::tul_80396884, tul_80396884, rt::return_kind::none},
    {at::tul_80396A20, tul_80396A20, rt::return_kind::r3},
    {at::tul_80396C78, tul_803966A0, rt::return_kind::r3},
    {at::tul_80396E40, tul_80396E40, rt::return_kind::none},
    {at::fn_803970D8, rt::empty_port, rt::return_kind::none},
    {at::fn_803970DC, rt::empty_port, rt::return_kind::none},
    {at::fn_803970E0, rt::empty_port, rt::return_kind::none},
    {at::fn_803970E4, rt::empty_port, rt::return_kind::none},
    {at::fn_803970E8, rt::empty_port, rt::return_kind::none},
    {at::fn_803970EC, rt::empty_port, rt::return_kind::none},
    {at::fn_803970F0, rt::empty_port, rt::return_kind::none},
    {at::fn_803970F4, rt::empty_port, rt::return_kind::none},
    {at::fn_803970F8, rt::empty_port, rt::return_kind::none},
    {at::fn_803970FC, rt::empty_port, rt::return_kind::none},
    {at::fn_80397100, rt::empty_port, rt::return_kind::none},
    {at::fn_80397104, rt::empty_port, rt::return_kind::none},
    {at::fn_80397108, rt::empty_port, rt::return_kind::none},
    {at::fn_8039710C, rt::empty_port, rt::return_kind::none},
    {at::tul_80397110, tul_80397110, rt::return_kind::none},
    {at::fn_80397374, fn_80397374, rt::return_kind::r3},
    {at::tul_80397520, tul_80397520, rt::return_kind::none},
    {at::tul_803975D4, tul_803975D4, rt::return_kind::none},
    {at::fn_80397814, fn_80397814, rt::return_kind::r3},
    {at::tul_80397DA4, tul_80397DA4, rt::return_kind::none},
    {at::Exception_StoreDebugLevel, Exception_StoreDebugLevel, rt::return_kind::none},
    {at::tul_80397DFC, tul_80397DFC, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_debugconsole_main
