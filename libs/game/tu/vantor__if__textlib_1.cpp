// Debug menus: chains of menus shown in developer text windows, walked by one
// per-frame process that draws every menu and feeds the innermost one with
// the first controller's cursor moves, value edits and button events.
#include <algorithm>

#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/dev_text.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/dev_text_colour.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_if_textlib_1 {
namespace {

namespace at {
// Where one ported function here calls another, it goes through call_args with these addresses, so
// arguments travel in r3 upwards and the result comes back in r3. The address given in kPorts and
// the one used at the call must therefore be the same constant.
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_StrLen = 0x80301E44;
constexpr u32 DevText_Remove = 0x803020FC;
constexpr u32 DevText_Show = 0x80302810;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_HideCursor = 0x80302AB0;
constexpr u32 DevText_ShowBackground = 0x80302AD0;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_ShowText = 0x80302AF0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_SetScale = 0x80302B10;
constexpr u32 DevText_StoreColorIndex = 0x80302B48;
constexpr u32 DevText_SetTextColor = 0x80302B64;
constexpr u32 DevText_SetBGColor = 0x80302B90;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Print = 0x80302BE4;
constexpr u32 DevText_PrintInt = 0x80302D0C;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 un_80302E00 = 0x80302E00;
constexpr u32 un_80302EA4 = 0x80302EA4;
constexpr u32 un_80302FFC = 0x80302FFC;
constexpr u32 un_80303444 = 0x80303444;
constexpr u32 un_80303720 = 0x80303720;
constexpr u32 un_803039A4 = 0x803039A4;
constexpr u32 un_80303AC4 = 0x80303AC4;
constexpr u32 fn_80303EF4 = 0x80303EF4;
constexpr u32 un_80303FD4 = 0x80303FD4;
constexpr u32 un_80304138 = 0x80304138;
constexpr u32 un_80304168 = 0x80304168;
constexpr u32 un_80304210 = 0x80304210;
constexpr u32 un_80304334 = 0x80304334;
constexpr u32 un_80304344 = 0x80304344;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_Free = 0x8037F1B0;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 un_804A2688 = 0x804A2688;  // the menu pool
constexpr u32 un_804D5A08 = 0x804D5A08;  // background colour
constexpr u32 un_804D5A0C = 0x804D5A0C;  // text colour of plain rows
constexpr u32 un_804D5A10 = 0x804D5A10;  // text colour of the selected row
constexpr u32 un_804D5A14 = 0x804D5A14;  // text colour of label lines
constexpr u32 un_804D6E40 = 0x804D6E40;  // first menu of the list
constexpr u32 un_804D6E44 = 0x804D6E44;  // current menu
constexpr u32 un_804D6E48 = 0x804D6E48;  // current entry
constexpr u32 un_804D6E4C = 0x804D6E4C;  // stick auto-repeat countdown
}  // namespace at

// DebugMenu (32 bytes).
namespace menu {
// One byte, the index of the selected entry in the entries array. It also equals the window row,
// because the window is created with one row per entry before the terminator.
constexpr u32 cursor = 0;
constexpr u32 flags = 1;
constexpr u32 text = 4;
constexpr u32 entries = 8;
// Default callback, asked when an entry has no callback of its own or that one returns 0.
// un_80303FD4 clears it, so a menu's default has to be installed after that point.
constexpr u32 callback = 12;
// A submenu is given its parent's object, so a whole chain hangs on the object that un_80304168
// created.
constexpr u32 gobj = 16;
constexpr u32 proc = 20;
// Next inner menu, 0 for the innermost. The per-frame walk and the closing loop both follow this
// link.
constexpr u32 child = 24;
constexpr u32 parent = 28;
constexpr u32 kSize = 32;

// Asks for the window text to be erased before the next drawing. fn_80303EF4 clears it once that
// is done.
constexpr u8 kRedraw = 0x01;
// Set on a fresh submenu. The walk reaches a child in the same frame in which its parent's
// callback opened it, so without this bit the button press that opened the submenu would also act
// inside it.
constexpr u8 kSkipInput = 0x02;
// Set on the parent while its child exists: its colours are halved and it gets no input.
// un_80304344 clears it when the child closes.
constexpr u8 kSubmenuOpen = 0x10;
// A hidden menu is neither drawn nor given input, but the walk still acts on its close bit and
// still goes on to its child.
constexpr u8 kHidden = 0x20;
// A deferred request. A callback can ask for its own menu to close while that menu is still in use
// further up the call chain; the walk does the freeing once the menu's turn is over.
constexpr u8 kClose = 0x80;
}  // namespace menu

// DebugMenuEntry (32 bytes).
namespace entry {
constexpr u32 kind = 0;
// On a kEnd terminator this field has another use: it is the callback that hears kEventClosing for
// the whole menu.
constexpr u32 callback = 4;
constexpr u32 label = 8;
// Array of string pointers for kChoice, indexed by the current value. Its length is taken from
// max.
constexpr u32 strings = 12;
// Address of the variable being shown and edited, not the value itself. Its width follows the
// kind: a byte for kByte, a halfword for kHalf, a word for the others that show a value.
constexpr u32 value = 16;
constexpr u32 min = 20;
// Stored as a float, like min and step. For kInteger and kReal it is the highest value allowed;
// for kChoice it is the number of strings, so the highest index is max - 1.
constexpr u32 max = 24;
constexpr u32 step = 28;
constexpr u32 kSize = 32;

// A heading: the cursor skips it and it is drawn in its own colour. The order of the kinds
// matters, since code below tests for kinds above kAction to find entries with a value.
constexpr u32 kLabelLine = 0;
constexpr u32 kAction = 1;
constexpr u32 kChoice = 2;
constexpr u32 kInteger = 3;
constexpr u32 kWord = 4;
constexpr u32 kByte = 5;
constexpr u32 kHalf = 6;
constexpr u32 kHexWord = 7;
constexpr u32 kReal = 8;
// Ends an entry array. The scans over entries stop at this kind alone, so an array without it
// would be read past its end.
constexpr u32 kEnd = 9;
}  // namespace entry

// Events handed to the callbacks.
constexpr u32 kEventB = 0;
constexpr u32 kEventA = 1;
constexpr u32 kEventDecreased = 2;
constexpr u32 kEventIncreased = 3;
// Sent to the entries of a menu once its window is ready. The menu's default callback has just
// been cleared at that point, so the event reaches the entries' own callbacks unless one of them
// installs a default.
constexpr u32 kEventOpened = 4;
constexpr u32 kEventClosing = 5;
constexpr u32 kEventStart = 6;

constexpr u32 kSoundCursor = 2;

// Value formats, by kind.
constexpr u32 kFormatWord = 0x804D5A18;
constexpr u32 kFormatByte = 0x804D5A1C;
constexpr u32 kFormatHalf = 0x804D5A24;
constexpr u32 kFormatHexWord = 0x804D5A2C;
constexpr u32 kFormatReal = 0x804D5A34;

constexpr u8 kFirstWindowId = 120;
constexpr f64 kCellWidth = 10.0;
constexpr f64 kRowHeight = 17.0;

// The first controller's status as the engine copied it this frame.
constexpr u32 kPort0HeldLow = 0x804C20BF;
constexpr u32 kPort0Pressed = 0x804C20C4;
constexpr u32 kStickX = 0x804C20D4;
constexpr u32 kStickY = 0x804C20D5;
constexpr u32 kPadStatusSize = 68;
constexpr u8 kHeldR = 0x20;
constexpr i32 kStickDeadZone = 60;
// The countdown is set and lowered in the same frame, so 8 gives one move every 8 frames while the
// stick is held: 7 is left after the first move, 0 after seven more frames, and the next frame
// moves again. The fast value of 1 drops straight to 0 and moves on each frame.
constexpr u8 kRepeatFrames = 8;
constexpr u8 kRepeatFramesFast = 1;

// The stick directions take the top four bits, clear of the button masks below, so that both can
// be merged into one word and tested together.
constexpr u32 kStickUp = 0x10000000;
constexpr u32 kStickDown = 0x20000000;
constexpr u32 kStickLeft = 0x40000000;
constexpr u32 kStickRight = 0x80000000;
constexpr u32 kButtonStart = 0x1000;
constexpr u32 kButtonY = 0x0800;
constexpr u32 kButtonX = 0x0400;
constexpr u32 kButtonB = 0x0200;
constexpr u32 kButtonA = 0x0100;
constexpr u32 kButtonL = 0x0040;
constexpr u32 kButtonR = 0x0020;

u32 kind_of(Cpu& cpu, u32 e) { return rt::read32(cpu, e + entry::kind); }
// With cursor 3, for example, the result is entries + 96.
u32 selected_entry(Cpu& cpu, u32 m) {
  return rt::read32(cpu, m + menu::entries) + entry::kSize * rt::read8(cpu, m + menu::cursor);
}
u32 terminator(Cpu& cpu, u32 e) {
  while (kind_of(cpu, e) != entry::kEnd) e += entry::kSize;
  return e;
}
void or_flags(Cpu& cpu, u32 m, u8 bits) { rt::write8(cpu, m + menu::flags, rt::read8(cpu, m + menu::flags) | bits); }
bool has_flag(Cpu& cpu, u32 m, u8 bit) { return (rt::read8(cpu, m + menu::flags) & bit) != 0; }
u32 window(Cpu& cpu, u32 m) { return rt::read32(cpu, m + menu::text); }
u32 rows(Cpu& cpu, u32 m) { return rt::read8(cpu, window(cpu, m) + dev_text::rows); }

// The entry's own callback first; when it leaves the event unhandled, the
// default callback of the current menu as it is after the first call.
template <u32 Caller, u32 K0, u32 K1>
u32 deliver(Cpu& cpu, u32 e, u32 event) {
  // The current entry is stored before the call, so the callback can tell which entry it serves. A
  // nonzero result in r3 means handled and stops the event here. If the callback opens a submenu
  // and returns 0, un_804D6E44 already names the submenu, and its default callback is asked
  // instead of the parent's; when that is still the 0 written by un_80303FD4, the event ends with
  // result 0.
  const u32 own = rt::read32(cpu, e + entry::callback);
  if (own != 0) {
    rt::write32(cpu, at::un_804D6E48, e);
    cpu.regs.gpr[3] = event;
    call_pointer_from<Caller, K0>(cpu, own);
    if (cpu.regs.gpr[3] != 0) return cpu.regs.gpr[3];
  }
  const u32 current = rt::read32(cpu, at::un_804D6E44);
  if (current == 0) return 0;
  const u32 fallback = rt::read32(cpu, current + menu::callback);
  if (fallback == 0) return 0;
  cpu.regs.gpr[3] = event;
  call_pointer_from<Caller, K1>(cpu, fallback);
  return cpu.regs.gpr[3];
}

void un_80302E00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = cpu.regs.gpr[3], event = cpu.regs.gpr[4];
  cpu.regs.gpr[3] = deliver<at::un_80302E00, 0, 1>(cpu, e, event);
}

// Columns reserved for the value of an entry of `kind`, 0 for kinds that
// show none or whose width comes from their strings.
i32 value_columns(u32 kind) {
  switch (kind) {
    case entry::kInteger: return 3;
    case entry::kWord: return 10;
    case entry::kByte: return 2;
    case entry::kHalf: return 4;
    case entry::kHexWord: return 8;
    case entry::kReal: return 3;
    default: return 0;
  }
}

// Finds the window width in columns. Labels of entries with a value and labels without one are
// measured apart, since only the former share their row with a value. An action label of 5
// characters and a choice label of 5 whose longest string has 4 give 6 for both label widths and 4
// for the values, so the width is max(6, 6 + 4) + 1 = 11.
void un_80302EA4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  i32 value_labels = 1, plain_labels = 1, values = 1;
  for (u32 e = cpu.regs.gpr[3]; kind_of(cpu, e) != entry::kEnd; e += entry::kSize) {
    const i32 n = i32(call_args<at::un_80302EA4, at::DevText_StrLen, 0>(cpu, rt::read32(cpu, e + entry::label))) + 1;
    const u32 kind = kind_of(cpu, e);
    if (kind > entry::kAction)
      value_labels = std::max(value_labels, n);
    else
      plain_labels = std::max(plain_labels, n);
    values = std::max(values, value_columns(kind));
    if (kind != entry::kChoice) continue;
    // The strings of a choice are measured one by one, because the column must fit the longest one
    // and not just the string shown at the moment.
    for (i32 i = 0; i < float_to_int<at::un_80302EA4>(cpu, 0, f32_at(cpu, e + entry::max)); ++i) {
      const u32 text = rt::read32(cpu, rt::read32(cpu, e + entry::strings) + 4 * u32(i));
      values = std::max(values, i32(call_args<at::un_80302EA4, at::DevText_StrLen, 1>(cpu, text)));
    }
  }
  cpu.regs.gpr[3] = u32(std::max(plain_labels, value_labels + values) + 1);
}

// A colour constant with R, G and B halved, built in the frame word `work`
// and copied on to `copy`, where the window setter takes it from.
void dim_colour(Cpu& cpu, u32 colour, u32 work, u32 copy) {
  // The halving works on a copy in the frame, so the shared colour constant stays as it is. The
  // fourth byte is copied unchanged; a component of 0xFF becomes 0x7F.
  rt::write32(cpu, work, rt::read32(cpu, colour));
  for (u32 c = 0; c < 3; ++c) rt::write8(cpu, work + c, u8(rt::read8(cpu, work + c) >> 1));
  rt::write32(cpu, copy, rt::read32(cpu, work));
}

constexpr u32 kTextColours[] = {at::un_804D5A0C, at::un_804D5A10, at::un_804D5A14};

// Text colour index I, halved, through the frame words at locals + 16 I.
template <u32 I>
void set_dimmed_text_colour(Cpu& cpu, u32 m, u32 locals) {
  const u32 slot = locals + 16 * I;
  dim_colour(cpu, kTextColours[I], slot, slot + 4);
  // SetTextColor is passed no index and applies to the one stored last, so the index has to be
  // stored first.
  call_args<at::un_80302FFC, at::DevText_StoreColorIndex, I>(cpu, window(cpu, m), I);
  set_window_colour<at::DevText_SetTextColor, I>(cpu, window(cpu, m), slot + 4, slot + 8, slot + 12);
}

// Text colour index I as the constant is, through the frame words at
// locals + 64 + 8 I.
template <u32 I>
void set_plain_text_colour(Cpu& cpu, u32 m, u32 locals) {
  const u32 slot = locals + 64 + 8 * I;
  call_args<at::un_80302FFC, at::DevText_StoreColorIndex, 3 + I>(cpu, window(cpu, m), I);
  set_window_colour<at::DevText_SetTextColor, 3 + I>(cpu, window(cpu, m), kTextColours[I], slot, slot + 4);
}

// The three text colours and the background, each set through the colour
// index it belongs to; dimmed while a submenu is open.
void set_colours(Cpu& cpu, u32 m, u32 locals) {
  // The dimmed path uses bytes 0 to 63 of the locals and the plain path bytes 64 to 95, so the
  // caller's frame must leave at least 96 bytes of locals.
  if (has_flag(cpu, m, menu::kSubmenuOpen)) {
    set_dimmed_text_colour<0>(cpu, m, locals);
    set_dimmed_text_colour<1>(cpu, m, locals);
    set_dimmed_text_colour<2>(cpu, m, locals);
    dim_colour(cpu, at::un_804D5A08, locals + 48, locals + 52);
    set_window_colour<at::DevText_SetBGColor, 0>(cpu, window(cpu, m), locals + 52, locals + 56, locals + 60);
    return;
  }
  set_plain_text_colour<0>(cpu, m, locals);
  set_plain_text_colour<1>(cpu, m, locals);
  set_plain_text_colour<2>(cpu, m, locals);
  set_window_colour<at::DevText_SetBGColor, 1>(cpu, window(cpu, m), at::un_804D5A08, locals + 88, locals + 92);
}

// A value printed with one of the unit's formats and an integer argument.
template <u32 K>
void print_formatted(Cpu& cpu, u32 t, u32 format, u32 value) {
  // Printf takes variable arguments, and under the PowerPC convention condition register bit 6
  // tells it whether floating-point arguments were passed. It is cleared here for the integer
  // formats and set for kReal.
  clear_float_args_flag(cpu);
  call_args<at::un_80302FFC, at::DevText_Printf, K>(cpu, t, format, value);
}

void print_value(Cpu& cpu, u32 m, u32 e) {
  // For labels and actions this address is read but not followed, so it may be 0 there.
  const u32 v = rt::read32(cpu, e + entry::value);
  switch (kind_of(cpu, e)) {
    case entry::kChoice: {
      // The variable's content is used directly as the index, so it must already lie within the
      // string array.
      const u32 text = rt::read32(cpu, rt::read32(cpu, e + entry::strings) + 4 * rt::read32(cpu, v));
      call_args<at::un_80302FFC, at::DevText_Print, 1>(cpu, window(cpu, m), text);
      break;
    }
    case entry::kInteger:
      call_args<at::un_80302FFC, at::DevText_PrintInt>(cpu, window(cpu, m), rt::read32(cpu, v));
      break;
    case entry::kWord: print_formatted<0>(cpu, window(cpu, m), kFormatWord, rt::read32(cpu, v)); break;
    case entry::kByte: print_formatted<1>(cpu, window(cpu, m), kFormatByte, rt::read8(cpu, v)); break;
    case entry::kHalf: print_formatted<2>(cpu, window(cpu, m), kFormatHalf, rt::read16(cpu, v)); break;
    case entry::kHexWord: print_formatted<3>(cpu, window(cpu, m), kFormatHexWord, rt::read32(cpu, v)); break;
    case entry::kReal:
      // The float goes in f1, the first floating-point argument register, and not among the
      // integer arguments, which is why this call passes just the window and the format.
      set_fpr(cpu.regs, 1, f32_at(cpu, v));
      cpu.regs.cr |= rt::cr_bit(6);
      call_args<at::un_80302FFC, at::DevText_Printf, 4>(cpu, window(cpu, m), kFormatReal);
      break;
    default: break;
  }
}

// Draws a menu in two passes: first the longest label among the entries with a value fixes the
// column where values start, then the rows are printed. The column follows the same rule as the
// label width in un_80302EA4, so the two must change together or values could run past the window
// edge.
void un_80302FFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 m = cpu.regs.gpr[3];
  const u32 entries = rt::read32(cpu, m + menu::entries);
  i32 column = 1;
  for (u32 e = entries; kind_of(cpu, e) != entry::kEnd; e += entry::kSize) {
    if (kind_of(cpu, e) <= entry::kAction) continue;
    const u32 length = call_args<at::un_80302FFC, at::DevText_StrLen>(cpu, rt::read32(cpu, e + entry::label));
    column = std::max(column, i32(length) + 1);
  }
  set_colours(cpu, m, frame.locals());
  for (u32 r = 0; r < rows(cpu, m); ++r) {
    const u32 e = entries + entry::kSize * r;
    // The label test comes before the cursor test. In a menu made up of labels alone the cursor
    // rests on row 0, and that row must still get the label colour.
    const u32 index = kind_of(cpu, e) == entry::kLabelLine ? 2 : r == rt::read8(cpu, m + menu::cursor) ? 1 : 0;
    call_args<at::un_80302FFC, at::DevText_StoreColorIndex, 6>(cpu, window(cpu, m), index);
    call_args<at::un_80302FFC, at::DevText_SetCursorXY, 0>(cpu, window(cpu, m), 0, r);
    call_args<at::un_80302FFC, at::DevText_Print, 0>(cpu, window(cpu, m), rt::read32(cpu, e + entry::label));
    call_args<at::un_80302FFC, at::DevText_SetCursorXY, 1>(cpu, window(cpu, m), column, r);
    print_value(cpu, m, e);
  }
}

// The step as an integer, for the 8- and 16-bit kinds.
template <u32 Fn>
u32 integer_step(Cpu& cpu, u32 k, u32 e) {
  return u32(float_to_int<Fn>(cpu, k, f32_at(cpu, e + entry::step)));
}
// The 32-bit kinds convert their step through the unsigned helper, which takes its argument in f1,
// because a step of 0x80000000 or more does not fit a signed integer.
template <u32 Fn>
u32 unsigned_step(Cpu& cpu, u32 e) {
  set_fpr(cpu.regs, 1, f32_at(cpu, e + entry::step));
  return call_from<Fn, at::__cvt_fp2unsigned>(cpu);
}

// After a change: redraw, the cursor sound, and 1 as the result.
template <u32 Fn>
void changed(Cpu& cpu, u32 m) {
  // The sound call uses r3 for its own argument, so the result 1 has to be written after it.
  or_flags(cpu, m, menu::kRedraw);
  call_args<Fn, at::lbAudioAx_80024030>(cpu, kSoundCursor);
  cpu.regs.gpr[3] = 1;
}

// Applies one press to the selected entry's value: `up` toward max. The
// bounded kinds test the same sum or difference they store.
template <u32 Fn, bool Up>
bool edit_value(Cpu& cpu, u32 m) {
  // Labels and actions are turned away before their value address is used. A false result means
  // that nothing was stored, and the caller then plays no sound and sends no event.
  const u32 e = selected_entry(cpu, m);
  const u32 kind = kind_of(cpu, e);
  if (kind < entry::kChoice || kind > entry::kReal) return false;
  const u32 v = rt::read32(cpu, e + entry::value);
  const auto step = [&](f64 a) {
    return Up ? ppc::fadds(a, f32_at(cpu, e + entry::step)) : ppc::fsubs(a, f32_at(cpu, e + entry::step));
  };
  switch (kind) {
    case entry::kChoice: {
      const i32 i = i32(rt::read32(cpu, v));
      const f64 index = int_to_float<Fn>(cpu, 0, u32(i), true);
      // A choice moves by one whatever its step is. With max 4, index 2 passes going up because 3
      // > 2, and index 3 is refused because 3 > 3 fails. Going down, the index must be above min.
      const bool inside =
          Up ? ppc::fsubs(f32_at(cpu, e + entry::max), 1.0) > index : index > f32_at(cpu, e + entry::min);
      if (!inside) return false;
      rt::write32(cpu, v, u32(Up ? i + 1 : i - 1));
      return true;
    }
    case entry::kInteger: {
      // A step that would cross a bound is refused, not clamped: 8 with step 5 and max 10 would
      // give 13, so it stays 8. The sum is rounded to single precision, so integers beyond 2^24
      // can lose their low bits.
      const f64 s = step(int_to_float<Fn>(cpu, 1, rt::read32(cpu, v), true));
      const bool inside = Up ? f32_at(cpu, e + entry::max) >= s : s >= f32_at(cpu, e + entry::min);
      if (!inside) return false;
      const f64 again = step(int_to_float<Fn>(cpu, 2, rt::read32(cpu, v), true));
      rt::write32(cpu, v, u32(float_to_int<Fn>(cpu, 0, again)));
      return true;
    }
    case entry::kWord:
    case entry::kHexWord: {
      // The word, byte and halfword kinds ignore min and max and wrap around at their width. Here
      // 0xFFFFFFFF plus 1 gives 0.
      const u32 d = unsigned_step<Fn>(cpu, e);
      rt::write32(cpu, v, Up ? rt::read32(cpu, v) + d : rt::read32(cpu, v) - d);
      return true;
    }
    case entry::kByte: {
      const u32 d = integer_step<Fn>(cpu, 1, e);
      // The narrowing makes the wrap: 250 plus 10 is 260, stored as 4.
      rt::write8(cpu, v, u8(Up ? rt::read8(cpu, v) + d : rt::read8(cpu, v) - d));
      return true;
    }
    case entry::kHalf: {
      const u32 d = integer_step<Fn>(cpu, 2, e);
      // Wraps at 16 bits: 5 minus 10 is stored as 65531.
      rt::write16(cpu, v, u16(Up ? rt::read16(cpu, v) + d : rt::read16(cpu, v) - d));
      return true;
    }
    // Only kReal gets here, since the range check at the top has removed the other kinds. Both
    // bounds are inclusive, and a step beyond them leaves the value alone.
    default: {
      const f64 s = step(f32_at(cpu, v));
      const bool inside = Up ? s <= f32_at(cpu, e + entry::max) : s >= f32_at(cpu, e + entry::min);
      if (!inside) return false;
      store_f32(cpu, v, step(f32_at(cpu, v)));
      return true;
    }
  }
}

// Leaves 1 in r3 when the value changed and 0 when it did not. un_80303AC4 relies on this to send
// the increased or decreased event after real changes alone.
template <u32 Fn, bool Up, u32 FrameBytes>
void edit_port(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, FrameBytes);
  const u32 m = cpu.regs.gpr[3];
  if (edit_value<Fn, Up>(cpu, m))
    changed<Fn>(cpu, m);
  else
    cpu.regs.gpr[3] = 0;
}

void un_80303444(Cpu& cpu) { edit_port<at::un_80303444, true, 56>(cpu); }
void un_80303720(Cpu& cpu) { edit_port<at::un_80303720, false, 40>(cpu); }

void un_803039A4(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3] & 0xFF;
  // The stick bytes are signed, and the cast is needed to see left and down as negative values.
  const i32 x = i8(rt::read8(cpu, kStickX + kPadStatusSize * port));
  const i32 y = i8(rt::read8(cpu, kStickY + kPadStatusSize * port));
  u32 bits = 0;
  // While the countdown runs, a held stick yields no direction, which spaces out the repeats.
  if (rt::read8(cpu, at::un_804D6E4C) == 0) {
    if (x < -kStickDeadZone) bits |= kStickLeft;
    if (x > kStickDeadZone) bits |= kStickRight;
    if (y < -kStickDeadZone) bits |= kStickDown;
    if (y > kStickDeadZone) bits |= kStickUp;
  }
  if (bits != 0)
    rt::write8(cpu, at::un_804D6E4C, (rt::read8(cpu, kPort0HeldLow) & kHeldR) ? kRepeatFramesFast : kRepeatFrames);
  const auto centred = [](i32 a) { return a >= -kStickDeadZone && a <= kStickDeadZone; };
  // Letting the stick return to the centre ends the countdown early, so a quick second flick
  // counts at once. Centred includes exactly 60 and -60, the same values that give no direction
  // above.
  if (centred(x) && centred(y)) rt::write8(cpu, at::un_804D6E4C, 0);
  const u8 count = rt::read8(cpu, at::un_804D6E4C);
  if (count != 0) rt::write8(cpu, at::un_804D6E4C, u8(count - 1));
  cpu.regs.gpr[3] = bits;
}

// The cursor moved to the next selectable row in direction `delta`; no move
// past either end.
template <u32 K>
void move_cursor(Cpu& cpu, u32 m, i32 delta) {
  // The new cursor is stored only once a selectable row is found. With label, action, label,
  // action, moving up from row 3 skips row 2 and lands on row 1; moving up from row 1 meets the
  // label on row 0, then the end, and returns with the cursor unchanged and no sound.
  const u32 entries = rt::read32(cpu, m + menu::entries);
  i32 n = rt::read8(cpu, m + menu::cursor);
  for (;;) {
    if (delta < 0 && n < 1) return;
    n += delta;
    if (delta > 0 && n >= i32(rows(cpu, m))) return;
    if (kind_of(cpu, entries + entry::kSize * u32(n)) == entry::kLabelLine) continue;
    rt::write8(cpu, m + menu::cursor, u8(n));
    or_flags(cpu, m, menu::kRedraw);
    call_args<at::un_80303AC4, at::lbAudioAx_80024030, K>(cpu, kSoundCursor);
    return;
  }
}

// Call sites within one caller carry distinct numbers. Taking 2K and 2K + 1 keeps the ten used by
// the five events apart.
template <u32 K>
void deliver_selected(Cpu& cpu, u32 m, u32 event) {
  deliver<at::un_80303AC4, 2 * K, 2 * K + 1>(cpu, selected_entry(cpu, m), event);
}

// Handles one action per frame, the first match in the order Start, up, down, increase, decrease,
// A, B. A diagonal stick therefore moves the cursor and edits nothing. Y and X act as up and down,
// R and L as right and left.
void un_80303AC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 m = cpu.regs.gpr[3];
  const u32 pressed = rt::read32(cpu, kPort0Pressed);
  const u32 b = pressed | call_args<at::un_80303AC4, at::un_803039A4>(cpu, 0);
  if (b & kButtonStart) {
    deliver_selected<0>(cpu, m, kEventStart);
  } else if (b & (kStickUp | kButtonY)) {
    move_cursor<0>(cpu, m, -1);
  } else if (b & (kStickDown | kButtonX)) {
    move_cursor<1>(cpu, m, 1);
  } else if (b & (kStickRight | kButtonR)) {
    // The edit comes first, so the callback finds the new value already in the variable.
    if (call_args<at::un_80303AC4, at::un_80303444>(cpu, m) != 0) deliver_selected<1>(cpu, m, kEventIncreased);
  } else if (b & (kStickLeft | kButtonL)) {
    if (call_args<at::un_80303AC4, at::un_80303720>(cpu, m) != 0) deliver_selected<2>(cpu, m, kEventDecreased);
  } else if (b & kButtonA) {
    deliver_selected<3>(cpu, m, kEventA);
  } else if (b & kButtonB) {
    deliver_selected<4>(cpu, m, kEventB);
  }
}

void fn_80303EF4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The child link is read after the menu's own turn, so a submenu opened by a callback during
  // that turn is drawn in the same frame.
  for (u32 h = rt::read32(cpu, at::un_804D6E40); h != 0; h = rt::read32(cpu, h + menu::child)) {
    if (has_flag(cpu, h, menu::kHidden)) {
      call_args<at::fn_80303EF4, at::DevText_HideText>(cpu, window(cpu, h));
      call_args<at::fn_80303EF4, at::DevText_HideBackground>(cpu, window(cpu, h));
    } else {
      call_args<at::fn_80303EF4, at::DevText_ShowText>(cpu, window(cpu, h));
      call_args<at::fn_80303EF4, at::DevText_ShowBackground>(cpu, window(cpu, h));
      if (has_flag(cpu, h, menu::kRedraw)) {
        call_args<at::fn_80303EF4, at::DevText_Erase>(cpu, window(cpu, h));
        call_args<at::fn_80303EF4, at::un_80302FFC, 0>(cpu, h);
        rt::write8(cpu, h + menu::flags, rt::read8(cpu, h + menu::flags) & u8(~menu::kRedraw));
      } else {
        call_args<at::fn_80303EF4, at::un_80302FFC, 1>(cpu, h);
      }
      // The skip bit lasts for one visit: it is dropped here in place of reading input, and the
      // menu listens from the next frame on.
      if (has_flag(cpu, h, menu::kSkipInput))
        rt::write8(cpu, h + menu::flags, rt::read8(cpu, h + menu::flags) & u8(~menu::kSkipInput));
      else if (!has_flag(cpu, h, menu::kSubmenuOpen))
        call_args<at::fn_80303EF4, at::un_80303AC4>(cpu, h);
    }
    if (has_flag(cpu, h, menu::kClose)) {
      // The call frees this menu and those inside it, so the walk must stop without reading h
      // again. The parent had its turn earlier in this walk, with its submenu bit still set, so
      // the press that closed the child does not reach it too.
      call_args<at::fn_80303EF4, at::un_80304344>(cpu, h);
      return;
    }
  }
}

// Builds a menu in a record the caller has already allocated: measures the entries, creates the
// window and its text buffer, places the cursor, then announces the opening. It resets flags and
// links, so a caller must set those afterwards.
void un_80303FD4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const rt::Regs& r = cpu.regs;
  // The arguments are copied out of the registers before the first call, since calls reuse the
  // same registers.
  const u32 o = r.gpr[3], m = r.gpr[4], e = r.gpr[5], x = r.gpr[7], y = r.gpr[8];
  rt::write32(cpu, m + menu::entries, e);
  rt::write8(cpu, m + menu::flags, 0);
  rt::write32(cpu, m + menu::child, 0);
  rt::write32(cpu, m + menu::parent, 0);
  rt::write32(cpu, m + menu::gobj, o);
  // The count includes the terminator, hence n - 1 rows. Five entries and a width of 11 give n = 6
  // and a buffer of 5 * 11 * 2 = 110 bytes, two for each character cell.
  const u32 n = (terminator(cpu, e) - e) / entry::kSize + 1;
  const u32 w = call_args<at::un_80303FD4, at::un_80302EA4>(cpu, e);
  rt::write32(cpu, at::un_804D6E44, m);
  const u32 buffer = call_args<at::un_80303FD4, at::TUL_MemAlloc>(cpu, (n - 1) * w * 2);
  if (buffer == 0) return;
  u32 depth = 0;
  // Counts the menus ahead of this one to give each level its own window id. For the first menu
  // the head of the list is m itself, so the depth is 0 and the id 120; a submenu is not linked
  // yet, so the whole existing chain is counted, and the third level gets 122.
  for (u32 g = rt::read32(cpu, at::un_804D6E40); g != 0 && g != m; g = rt::read32(cpu, g + menu::child)) ++depth;
  const u32 id = u32(i32(i8(u8(kFirstWindowId + depth))));
  const u32 t = call_args<at::un_80303FD4, at::DevText_Create>(cpu, id, x, y, w, n - 1, buffer);
  rt::write32(cpu, m + menu::text, t);
  if (t == 0) return;
  call_args<at::un_80303FD4, at::DevText_Show>(cpu, o, t);
  u32 first = 0;
  while (kind_of(cpu, e + entry::kSize * first) == entry::kLabelLine) ++first;
  // The cursor starts on the first row that is not a label, or on row 0 if the terminator comes
  // before such a row.
  rt::write8(cpu, m + menu::cursor, u8(kind_of(cpu, e + entry::kSize * first) == entry::kEnd ? 0 : first));
  rt::write32(cpu, m + menu::callback, 0);
  call_args<at::un_80303FD4, at::DevText_HideCursor>(cpu, t);
  set_fpr(cpu.regs, 1, kCellWidth);
  set_fpr(cpu.regs, 2, kRowHeight);
  call_args<at::un_80303FD4, at::DevText_SetScale>(cpu, t);
  rt::write32(cpu, at::un_804D6E48, 0);
  // This comes last so that callbacks find the window, cursor and current menu in place. A
  // submenu's parent link is still 0 at this moment, as un_80304210 fills it in later.
  for (u32 i = e; kind_of(cpu, i) != entry::kEnd; i += entry::kSize)
    call_args<at::un_80303FD4, at::un_80302E00>(cpu, i, kEventOpened);
}

// Prepares the pool from which both opening functions take their 32-byte menu records, so it has
// to run before either of them.
void un_80304138(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::un_80304138, at::TUL_ObjAllocInit>(cpu, at::un_804A2688, menu::kSize, 4);
}

// Opens the first menu of a chain and returns its new object in r3, or 0 when the developer text
// object, the new object or the menu record cannot be had.
void un_80304168(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const rt::Regs& r = cpu.regs;
  const u32 entries = r.gpr[3], passed = r.gpr[4], x = r.gpr[5], y = r.gpr[6];
  const u32 t = call_from<at::un_80304168, at::DevText_GetGObj>(cpu);
  if (t == 0) return;
  // The new object is created with values read from the developer text object: the halfword at 0
  // and the bytes at 2 and 4.
  const u32 o = call_args<at::un_80304168, at::GObj_Create>(cpu, rt::read16(cpu, t), rt::read8(cpu, t + 2),
                                                            rt::read8(cpu, t + 4));
  if (o == 0) return;
  const u32 m = call_args<at::un_80304168, at::TUL_ObjAlloc>(cpu, at::un_804A2688);
  // An empty pool fails like the other steps rather than building a menu at
  // address 0; the list keeps its first menu.
  if (m == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The head is stored before the menu is built, because the depth count in un_80303FD4 starts
  // from it and must stop at this menu at once.
  rt::write32(cpu, at::un_804D6E40, m);
  call_args<at::un_80304168, at::un_80303FD4>(cpu, o, m, entries, passed, x, y);
  // The first menu alone gets a process. That one walk serves the submenus as well, so they need
  // none.
  rt::write32(cpu, m + menu::proc, call_args<at::un_80304168, at::TUL_GObj_SetupProc>(cpu, o, at::fn_80303EF4, 0));
  cpu.regs.gpr[3] = o;
}

// Opens a submenu to the right of its parent, level with the selected row, moved by the signed
// offsets dx and dy. A parent at 20, 40 with 11 columns, cells of 10 by 17 and the cursor on row 2
// gives, for dx 5 and dy 0, x = 20 + 115 = 135 and y = 40 + 34 = 74.
void un_80304210(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3], entries = r.gpr[4], passed = r.gpr[5], dx = r.gpr[6], dy = r.gpr[7];
  const u32 m = call_args<at::un_80304210, at::TUL_ObjAlloc>(cpu, at::un_804A2688);
  if (m == 0) return;
  const u32 t = window(cpu, p);
  const f64 columns = int_to_float<at::un_80304210>(cpu, 0, rt::read8(cpu, t + dev_text::columns), false);
  const f64 width = ppc::fmuls(f32_at(cpu, t + dev_text::scale_x), columns);
  const f64 x_offset = int_to_float<at::un_80304210>(cpu, 1, dx, true);
  const i32 x =
      i16(rt::read16(cpu, t + dev_text::x)) + float_to_int<at::un_80304210>(cpu, 0, ppc::fadds(width, x_offset));
  const f64 row = int_to_float<at::un_80304210>(cpu, 2, rt::read8(cpu, p + menu::cursor), false);
  const f64 y_offset = int_to_float<at::un_80304210>(cpu, 3, dy, true);
  const f64 down = ppc::fmadds(f32_at(cpu, t + dev_text::scale_y), row, y_offset);
  const i32 y = i16(rt::read16(cpu, t + dev_text::y)) + float_to_int<at::un_80304210>(cpu, 1, down);
  call_args<at::un_80304210, at::un_80303FD4>(cpu, rt::read32(cpu, p + menu::gobj), m, entries, passed, u32(x), u32(y));
  // Links and flags are set after the build, since un_80303FD4 clears both in the new record. Set
  // earlier, the parent link and the skip bit would be lost.
  or_flags(cpu, p, menu::kSubmenuOpen);
  rt::write32(cpu, p + menu::child, m);
  rt::write32(cpu, m + menu::parent, p);
  or_flags(cpu, m, menu::kSkipInput);
  cpu.regs.gpr[3] = m;
}

// Only marks the menu; fn_80303EF4 does the closing at the end of that menu's turn.
void un_80304334(Cpu& cpu) { or_flags(cpu, cpu.regs.gpr[3], menu::kClose); }

// Closes a menu together with the submenus inside it, from the outer one inwards, and makes the
// parent current again. The parent is released first, so it regains input and full colours when it
// is next visited.
void un_80304344(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 m = cpu.regs.gpr[3];
  const u32 p = rt::read32(cpu, m + menu::parent);
  if (p != 0) {
    rt::write8(cpu, p + menu::flags, rt::read8(cpu, p + menu::flags) & u8(~menu::kSubmenuOpen));
    rt::write32(cpu, p + menu::child, 0);
  }
  for (u32 g = m; g != 0;) {
    // Makes the menu being closed the current one, so that its callbacks, and the fallback in
    // deliver, refer to it and not to the innermost menu.
    rt::write32(cpu, at::un_804D6E44, g);
    const u32 end = terminator(cpu, rt::read32(cpu, g + menu::entries));
    // The terminator's callback hears the closing event first, and deliver passes it on to the
    // menu's default if that returns 0. Without a terminator callback the default is called
    // directly, which leaves the current entry as it was.
    if (rt::read32(cpu, end + entry::callback) != 0) {
      deliver<at::un_80304344, 0, 1>(cpu, end, kEventClosing);
    } else if (const u32 own = rt::read32(cpu, g + menu::callback); own != 0) {
      cpu.regs.gpr[3] = kEventClosing;
      call_pointer_from<at::un_80304344, 2>(cpu, own);
    }
    // The buffer address is kept in the window, so the buffer has to be freed before the window is
    // removed.
    call_args<at::un_80304344, at::TUL_Free>(cpu, rt::read32(cpu, window(cpu, g) + dev_text::buffer));
    // Takes the address of the menu's window field, not the window itself.
    call_args<at::un_80304344, at::DevText_Remove>(cpu, g + menu::text);
    // Read before the record goes back to the pool, as it must not be used after that.
    const u32 next = rt::read32(cpu, g + menu::child);
    call_args<at::un_80304344, at::TUL_ObjFree>(cpu, at::un_804A2688, g);
    g = next;
  }
  // For a first menu the parent is 0, which leaves no current menu, and deliver then finds no
  // default callback to ask.
  rt::write32(cpu, at::un_804D6E44, p);
}

// Entries are listed by rising address, which the assertion below checks at compile time. The
// return kind is r3 for functions that leave a result there and none for the rest.
constexpr Port kPorts[] = {
    {at::un_80302E00, un_80302E00, rt::return_kind::r3},   {at::un_80302EA4, un_80302EA4, rt::return_kind::r3},
    {at::un_80302FFC, un_80302FFC, rt::return_kind::none}, {at::un_80303444, un_80303444, rt::return_kind::r3},
    {at::un_80303720, un_80303720, rt::return_kind::r3},   {at::un_803039A4, un_803039A4, rt::return_kind::r3},
    {at::un_80303AC4, un_80303AC4, rt::return_kind::none}, {at::fn_80303EF4, fn_80303EF4, rt::return_kind::none},
    {at::un_80303FD4, un_80303FD4, rt::return_kind::none}, {at::un_80304138, un_80304138, rt::return_kind::none},
    {at::un_80304168, un_80304168, rt::return_kind::r3},   {at::un_80304210, un_80304210, rt::return_kind::r3},
    {at::un_80304334, un_80304334, rt::return_kind::none}, {at::un_80304344, un_80304344, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_textlib_1
