// The engine's debug-overlay sources: a priority-ordered list of functions
// that each return linked text, scale and bar records, and the pass that
// draws them row by row in a text area 60 columns wide.
#include "game/port.h"
#include "game/shared/float_call.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_tulcore_baselib_tul_3924 {
namespace {

namespace at {
constexpr u32 TUL_SListAllocAndAppend = 0x8037E4B4;
constexpr u32 TUL_SListAllocAndPrepend = 0x8037E538;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 DrawRectangle = 0x80391580;
constexpr u32 tul_80391A04 = 0x80391A04;
constexpr u32 tul_80391AC8 = 0x80391AC8;
constexpr u32 tul_80391E18 = 0x80391E18;
constexpr u32 tul_80391F28 = 0x80391F28;
constexpr u32 tul_80392474 = 0x80392474;
constexpr u32 fn_80392480 = 0x80392480;
constexpr u32 tul_80392528 = 0x80392528;
constexpr u32 tul_8039254C = 0x8039254C;
constexpr u32 overlay_background = 0x804D6080;
constexpr u32 tul_804D7850 = 0x804D7850;
constexpr u32 tul_3915_default_color = 0x804DE8E0;
}  // namespace at

// OverlaySource.
namespace source {
constexpr u32 build = 0;
constexpr u32 priority = 4;  // s32
constexpr u32 kSize = 8;
}  // namespace source

// OverlayRecord; each kind's entries follow from +8, 8 bytes each.
namespace record {
constexpr u32 next = 0;
constexpr u32 kind = 4;
constexpr u32 payload = 8;
constexpr u32 kEntry = 8;
}  // namespace record
enum : u32 { kText = 0, kScale = 1, kBar = 2 };

namespace list_node {
constexpr u32 next = 0;
constexpr u32 data = 4;
}  // namespace list_node

constexpr u32 kDefaultPriority = 0x80;
constexpr u32 kBackgroundAlpha = at::overlay_background + 3;

// The layout of the pass, in the overlay camera's units.
constexpr i32 kColumns = 60;
constexpr f64 kCell = 10.0;
constexpr f64 kBandX = -10.0;
constexpr f64 kBandWidth = 620.0;
constexpr f64 kBandOffset = 5.0;
constexpr f64 kTextBandHeight = 10.0;
constexpr f64 kThinBandHeight = 5.0;
constexpr f64 kFirstBandY = 5.0;
constexpr f64 kLineEnd = 600.0;
constexpr f64 kLineOffset = 2.0;
constexpr f64 kHalfRow = 0.5;
constexpr f64 kRow = 1.0;
enum : u32 { kTextLineWidth = 6, kBarLineWidth = 24, kScaleLineWidth = 12 };

// The pass's stack slots of colour copies.
namespace slot {
constexpr u32 segment = 8;
constexpr u32 scale_band = 12;
constexpr u32 bar_band = 16;
constexpr u32 text = 20;
constexpr u32 wrap_band = 24;
constexpr u32 first_band = 28;
constexpr u32 default_text = 40;
}  // namespace slot

void copy_colour(Cpu& cpu, u32 to, u32 from) { set_word(cpu, to, word(cpu, from)); }
bool bands_on(Cpu& cpu) { return rt::read8(cpu, kBackgroundAlpha) != 0; }

template <u32 Target, class... Args>
u32 call(Cpu& cpu, Args... args) {
  return call_args<kBody, Target>(cpu, args...);
}

void tul_80392474(Cpu& cpu) { set_word(cpu, at::tul_804D7850, 0); }

// Registers build function r3 with priority r4 after every source of lower
// or equal priority; a function registered already keeps its source. r3 =
// the source found, the node the new one follows, or the new head.
void fn_80392480(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 build = cpu.regs.gpr[3];
  const u32 priority = cpu.regs.gpr[4];
  u32 prev = 0;
  for (u32 node = word(cpu, at::tul_804D7850); node != 0; node = word(cpu, node + list_node::next)) {
    const u32 src = word(cpu, node + list_node::data);
    if (word(cpu, src + source::build) == build) {
      cpu.regs.gpr[3] = src;
      return;
    }
    if (i32(word(cpu, src + source::priority)) <= i32(priority)) prev = node;
  }
  const u32 src = call<at::TUL_MemAlloc>(cpu, source::kSize);
  set_word(cpu, src + source::build, build);
  set_word(cpu, src + source::priority, priority);
  if (prev != 0) {
    call<at::TUL_SListAllocAndAppend>(cpu, prev, src);
    return;
  }
  set_word(cpu, at::tul_804D7850, call<at::TUL_SListAllocAndPrepend>(cpu, word(cpu, at::tul_804D7850), src));
}

void tul_80392528(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::fn_80392480>(cpu, {cpu.regs.gpr[3], kDefaultPriority});
}

// `site` numbers each call among the overlay's calls of its callee: the
// first band, then the text's, the bar's and the scale's.
void set_up_lines(Cpu& cpu, u32 width, u32 site) {
  call_with_floats(cpu, at::tul_80391A04, {width}, {kCell, kCell}, site);
}

void band(Cpu& cpu, u32 colour_slot, f64 y, f64 height, u32 site) {
  copy_colour(cpu, colour_slot, at::overlay_background);
  call_with_floats(cpu, at::DrawRectangle, {colour_slot}, {kBandX, y, kBandWidth, height}, site);
}

// The row's top less the band offset, one fused multiply-subtract.
f64 band_y(f64 row) { return ppc::fmsubs(kCell, row, kBandOffset); }
f64 line_y(f64 row) { return ppc::fmadds(kCell, row, kLineOffset); }

// The drawing pass's state: the text column and the row (a single).
struct Pen {
  i32 column;
  f64 row;
};

// Visible characters of a text line: a colour escape (\C or \c and six
// digits) takes eight characters, any other escape two, neither is seen.
u32 visible_characters(Cpu& cpu, u32 text) {
  if (text == 0) return 0;
  cpu.regs.gpr[3] = text;
  call_through(cpu, callee_outside<at::tul_8039254C, at::DrawRectangle, at::tul_80391A04, at::tul_80391AC8,
                                   at::tul_80391E18, at::tul_80391F28>(cpu),
               1);  // strlen
  const u32 length = cpu.regs.gpr[3];
  u32 count = 0;
  for (u32 i = 0; i < length;) {
    if (rt::read8(cpu, text + i) != '\\') {
      ++count;
      ++i;
      continue;
    }
    const u32 escaped = rt::read8(cpu, text + i + 1);
    i += escaped == 'C' || escaped == 'c' ? 8 : 2;
  }
  return count;
}

void draw_text(Cpu& cpu, u32 sp, Pen& pen, u32 text) {
  const u32 count = visible_characters(cpu, text);
  if (pen.column + i32(count) > kColumns) {
    pen.row = ppc::fsubs(pen.row, kRow);
    pen.column = 0;
    if (bands_on(cpu)) band(cpu, sp + slot::wrap_band, band_y(pen.row), kTextBandHeight, 1);
  }
  set_up_lines(cpu, kTextLineWidth, 1);
  copy_colour(cpu, sp + slot::text, sp + slot::default_text);
  call_with_floats(cpu, at::tul_80391AC8, {text, sp + slot::text},
                   {ppc::to_single(f64(10 * pen.column)), ppc::fmuls(kCell, pen.row)});
  pen.column += i32(count) + 2;
}

// Bars and scales start half a row down unless the row is fresh.
void half_row_step(Cpu& cpu, Pen& pen, u32 colour_slot, u32 band_site) {
  if (pen.column == 0) return;
  pen.row = ppc::frsp(ppc::fsub(pen.row, kHalfRow));
  if (bands_on(cpu)) band(cpu, colour_slot, band_y(pen.row), kThinBandHeight, band_site);
}

void draw_bar(Cpu& cpu, u32 sp, Pen& pen, u32 marks) {
  half_row_step(cpu, pen, sp + slot::bar_band, 2);
  set_up_lines(cpu, kBarLineWidth, 2);
  const f64 y = line_y(pen.row);
  call_with_floats(cpu, at::tul_80391E18, {marks}, {0.0, y, kLineEnd, y});
  pen.column = kColumns;
}

// Segments of units with a colour each, up to the first whose units are not
// positive, spread over the whole line.
void draw_scale(Cpu& cpu, u32 sp, Pen& pen, u32 segments) {
  u32 total = 0;
  for (u32 s = segments; i32(word(cpu, s)) > 0; s += record::kEntry) total += word(cpu, s);
  if (i32(total) <= 0) return;
  half_row_step(cpu, pen, sp + slot::scale_band, 3);
  set_up_lines(cpu, kScaleLineWidth, 3);
  const f64 y = line_y(pen.row);
  const f64 t = ppc::to_single(f64(i32(total)));
  f64 x = 0.0;
  for (u32 s = segments; i32(word(cpu, s)) > 0; s += record::kEntry) {
    const f64 units = ppc::to_single(f64(i32(word(cpu, s))));
    const f64 x1 = ppc::fmadds(ppc::fdivs(kLineEnd, t), units, x);
    copy_colour(cpu, sp + slot::segment, s + 4);
    call_with_floats(cpu, at::tul_80391F28, {sp + slot::segment}, {x, y, x1, y, units});
    x = x1;
  }
  pen.column = kColumns;
}

// Every source's records, in list order; the first band goes behind the
// first record of the whole pass.
void tul_8039254C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 208);
  const u32 sp = cpu.regs.gpr[1];
  const u32 head = word(cpu, at::tul_804D7850);
  copy_colour(cpu, sp + slot::default_text, at::tul_3915_default_color);
  Pen pen{kColumns, kRow};
  bool first = true;
  for (u32 node = head; node != 0; node = word(cpu, node + list_node::next)) {
    const u32 src = word(cpu, node + list_node::data);
    cpu.regs.gpr[3] = src;
    call_through(cpu, word(cpu, src + source::build) & ~3u, 1);
    for (u32 rec = cpu.regs.gpr[3]; rec != 0; rec = word(cpu, rec + record::next)) {
      if (first && bands_on(cpu)) {
        set_up_lines(cpu, kTextLineWidth, 0);
        band(cpu, sp + slot::first_band, kFirstBandY, kTextBandHeight, 0);
      }
      first = false;
      const u32 payload = rec + record::payload;
      switch (word(cpu, rec + record::kind)) {
        case kText:
          draw_text(cpu, sp, pen, payload);
          break;
        case kBar:
          draw_bar(cpu, sp, pen, payload);
          break;
        case kScale:
          draw_scale(cpu, sp, pen, payload);
          break;
        default:
          break;
      }
    }
  }
}

constexpr Port kPorts[] = {
    {at::tul_80392474, tul_80392474, rt::return_kind::none},
    {at::fn_80392480, fn_80392480, rt::return_kind::r3},
    {at::tul_80392528, tul_80392528, rt::return_kind::none},
    {at::tul_8039254C, tul_8039254C, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_tul_3924
