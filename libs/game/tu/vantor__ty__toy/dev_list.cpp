// The developer trophy list: its text window of one row per category, its
// proc's record, and the printing of one row.
#include "game/records/toy.h"
#include "game/shared/colour_argument.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace {

// Nine rows match the categories 0 to 8. The proc also counts nine rows, so both constants have to
// change together.
constexpr u32 kRows = 9;
constexpr u32 kColumns = 14;
constexpr u32 kWindowX = 40, kWindowY = 40;
constexpr f32 kScaleX = 12.0f, kScaleY = 18.0f;

// Locals of the window set-up.
constexpr u32 kBackground = 148, kBackgroundCopy = 8, kBackgroundResult = 12;
constexpr u32 kNormalCopy = 16, kNormalResult = 152;
constexpr u32 kHighlightCopy = 156, kHighlightResult = 160;

// Locals of a row: the row table's copy and the text.
constexpr u32 kRowTable = 36, kRowTableBytes = 72, kRowEntry = 8, kRowLabel = 4;
// The text starts 16 bytes below the row table at 36, so a formatted row, terminator included, has
// 16 bytes.
constexpr u32 kText = 20;
constexpr u32 kLastCategory = 8;

// Read from the global at each use, so the window must be stored there before the first call that
// needs it.
u32 window(Cpu& cpu) { return rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E98); }

// DevText_SetTextColor's K-th call with the colour at `colour` passed by
// value through the frame slot `local`; its r3 is kept at `result`.
template <u32 K>
void set_text_colour(Cpu& cpu, u32 colour, u32 local, u32 result) {
  // Taken before the alloca block is opened, so `local` and `result` stay offsets from the
  // caller's own stack pointer.
  const u32 sp = cpu.regs.gpr[1];
  rt::Frame block = rt::frame_alloca(cpu, 4);
  const u32 argument = colour_argument(cpu, block, colour, sp + local);
  call_from<kBody, at::DevText_SetTextColor, K>(cpu, {window(cpu), argument});
  rt::write32(cpu, sp + result, cpu.regs.gpr[3]);
}

}  // namespace

// Builds the list in a fixed order: record, window, colours, first printing, then the GObj whose
// proc takes over each frame. Both pointers go into globals because the proc and the row printer
// read them from there.
void _Toy_803114E8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 sp = r.gpr[1];
  rt::write32(cpu, toy::sbss::_Toy_sbss_804D6E5C, call_from<kBody, at::TUL_MemAlloc>(cpu, {toy::dev_list::size}));
  const u32 list = rt::read32(cpu, toy::sbss::_Toy_sbss_804D6E5C);
  rt::write32(cpu, toy::sbss::_Toy_sbss_804D6E98,
              call_from<kBody, at::DevText_Create>(
                  cpu, {1, kWindowX, kWindowY, kColumns, kRows, toy::_Toy_devtext_buf_804A2750}));
  // With no window the set-up reports and returns before a GObj is created, so no proc is
  // attached.
  if (window(cpu) == 0) {
    clear_float_args_flag(cpu);
    call_from<kBody, at::OSReport>(cpu, {at::dev_list_failed});
    return;
  }
  const u32 gobj = call_from<kBody, at::DevText_GetGObj>(cpu);
  copy_colour(cpu, sp + kBackground, at::_Toy_color_4080D060_0);
  call_from<kBody, at::DevText_Show>(cpu, {gobj, window(cpu)});
  call_from<kBody, at::DevText_HideCursor>(cpu, {window(cpu)});
  call_from<kBody, at::DevText_80302AC0>(cpu, {window(cpu)});
  {
    rt::Frame block = rt::frame_alloca(cpu, 4);
    const u32 argument = colour_argument(cpu, block, sp + kBackground, sp + kBackgroundCopy);
    call_from<kBody, at::DevText_SetBGColor>(cpu, {window(cpu), argument});
    rt::write32(cpu, sp + kBackgroundResult, r.gpr[3]);
  }
  // The scale travels in f1 and f2, so these must be set directly before the call, whose argument
  // list names only the window.
  set_fpr(r, 1, kScaleX);
  set_fpr(r, 2, kScaleY);
  call_from<kBody, at::DevText_SetScale>(cpu, {window(cpu)});
  call_from<kBody, at::DevText_Erase>(cpu, {window(cpu)});
  call_from<kBody, at::DevText_SetCursorXY>(cpu, {window(cpu), 0, 0});
  // Index 0 is the ordinary colour and index 1 the highlight. Each index is stored before its
  // colour is set, and _Toy_803109A0 later picks between the two.
  call_from<kBody, at::DevText_StoreColorIndex, 0>(cpu, {window(cpu), 0});
  set_text_colour<0>(cpu, at::_Toy_color_E2E2E2FF, kNormalCopy, kNormalResult);
  call_from<kBody, at::DevText_StoreColorIndex, 1>(cpu, {window(cpu), 1});
  set_text_colour<1>(cpu, at::_Toy_color_FF8020FF, kHighlightCopy, kHighlightResult);
  // The first printing passes literal zeros and highlights row 0, because the record has not been
  // cleared yet. It shows the same state that the memzero below then gives the record.
  for (u32 row = 0; row < kRows; ++row) call_from<kBody, at::_Toy_803109A0>(cpu, {row, 0, row == 0 ? 1u : 0u});
  // Clearing has to come before the GObj is stored, or it would wipe that pointer.
  call_from<kBody, at::memzero>(cpu, {list, toy::dev_list::size});
  rt::write32(cpu, list + toy::dev_list::gobj, call_from<kBody, at::GObj_Create>(cpu, {0, 0, 0}));
  call_from<kBody, at::TUL_GObj_SetupProc>(cpu, {rt::read32(cpu, list + toy::dev_list::gobj), at::_Toy_80310B48, 0});
  call_from<kBody, at::TUL_GObj_80390CD4>(cpu, {rt::read32(cpu, list + toy::dev_list::gobj)});
}

// Formats one row into the frame and prints it at the window's cursor. The cursor is not set here,
// so callers place it at 0, 0 and then print the rows in order.
void _Toy_803109A0(Cpu& cpu, u32 category, u32 value, u32 highlight) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 sp = cpu.regs.gpr[1];
  const u32 table = sp + kRowTable;
  // 72 bytes are nine entries of 8 bytes, each with the category as a word at +0 and the label
  // byte at +4.
  for (u32 i = 0; i < kRowTableBytes; i += 4) rt::write32(cpu, table + i, rt::read32(cpu, at::_Toy_803B8910 + i));
  // A category the table lacks takes the bytes after it as its entry.
  u32 row = 0;
  while (row < kRows && rt::read32(cpu, table + kRowEntry * row) != category) ++row;
  call_from<kBody, at::DevText_StoreColorIndex>(cpu, {window(cpu), highlight != 0 ? 1u : 0u});
  // The total comes from the same call the proc uses as the upper limit when a number is raised.
  const u32 total = call_from<kBody, at::Toy_80304B94>(cpu, {category});
  // The label byte is sign-extended, as the guest passes a signed char: 0x41 stays 0x41, while
  // 0xFF would become 0xFFFFFFFF.
  const u32 label = u32(i32(i8(rt::read8(cpu, table + kRowEntry * row + kRowLabel))));
  // Variadic calls read this flag to learn whether float registers hold arguments; here none do.
  clear_float_args_flag(cpu);
  call_from<kBody, at::sprintf>(
      cpu, {sp + kText, category == kLastCategory ? at::dev_list_format_last : at::dev_list_format, label, value, total});
  clear_float_args_flag(cpu);
  call_from<kBody, at::DevText_Printf>(cpu, {window(cpu), sp + kText});
}

}  // namespace korv::game::tu::u_vantor_ty_toy
