// The debug viewing mode's text window: its creation with the first line,
// and the nudge of a trophy's display offset with the window's reprint.
#include <array>

#include "game/records/trophy_display.h"
#include "game/shared/call_blocks.h"
#include "game/shared/dev_text_colour.h"
#include "game/shared/float_call.h"
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"
#include "rt/call_adapters.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace td = trophy_display;

// Keeps a small text window showing a trophy's x and z display offsets. One function creates and
// styles the window and prints a first line; the other stores a nudged coordinate in the trophy's
// entry and reprints the line. They share the window pointer at _tyDisplay_804D6F24: while it is 0
// the nudge still stores its coordinate but prints nothing. Both format the line in their own
// stack frame through print_offsets.
constexpr u32 kWindowId = 1;
constexpr u32 kWindowX = 40, kWindowY = 40;
constexpr u32 kColumns = 9, kRows = 3;
constexpr f64 kScaleX = 12.0, kScaleY = 18.0;

// _tyDisplay_8031C1D0's frame words.
constexpr u32 kBackgroundTemporary = 0x08;
constexpr u32 kPreviousBackground = 0x0C;
// The line has the 28 bytes from 0x10 up to the background colour at 0x2C, so a longer format
// would run into the colour words.
constexpr u32 kCreateText = 0x10;
constexpr u32 kBackground = 0x2C;
constexpr u32 kTextColour = 0x30;
constexpr u32 kTextTemporary = 0x34;
constexpr u32 kPreviousText = 0x38;

// _tyDisplay_8031BA78's frame: f31 kept, then r31 and r30; the line's text.
constexpr u32 kNudgeFrame = 64;
constexpr u32 kNudgeF31 = 0x38;
constexpr u32 kNudgeR31 = 0x34;
constexpr u32 kNudgeR30 = 0x30;
// Again 28 bytes, here up to the saved r30 at 0x30; a longer line would spoil the registers
// restored at the end.
constexpr u32 kNudgeText = 0x14;

// These match the component numbers the debug camera proc passes. Another number stores nothing,
// yet the line is still reprinted.
constexpr i32 kComponentX = 0;
constexpr i32 kComponentZ = 2;

u32 window(Cpu& cpu) { return rt::read32(cpu, td::_tyDisplay_804D6F24); }

// The double travels as its raw 64 bits, so no precision is lost on the way to sprintf.
rt::VarArg double_arg(f64 value) { return {2, 0, ppc::bits_of(value)}; }

// The offsets line: two doubles after the format, CR bit 6 set.
void print_offsets(Cpu& cpu, u32 text, f64 x, f64 z) {
  const std::array<rt::VarArg, 2> values{double_arg(x), double_arg(z)};
  rt::call_varargs_ii(cpu, at::sprintf, text, at::_tyDisplay_803FF19C, values);
}

}  // namespace

void _tyDisplay_8031BA78(Cpu& cpu) {
  // Takes the trophy in r3, the component in r4 and the new coordinate in f1. The body is a chain
  // of blocks: each call yields the pc of the block that follows it, and the loop picks that
  // block. Values needed across blocks therefore live in guest registers or the guest frame.
  constexpr u32 self = at::_tyDisplay_8031BA78;
  rt::Regs& r = cpu.regs;
  SavedFrame saved{};
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      // f31 = the coordinate, r30 = the component, r31 = the entry.
      saved = SavedFrame{r.lr, kNudgeFrame, 30, kNudgeR30};
      enter_frame(cpu, kNudgeFrame);
      save_fpr(cpu, 31, kNudgeF31);
      // Saved only after the caller's f31 is stored, and needed because the entry lookup may
      // change f1.
      r.fpr[31].ps0 = r.fpr[1].ps0;
      save_gpr(cpu, 31, kNudgeR31);
      save_gpr(cpu, 30, kNudgeR30);
      r.gpr[30] = r.gpr[4];
      pc = call_blocks::call_then<self, at::tyDisplay_8031B9DC>(cpu, {r.gpr[3]});
    } else if (pc == call_blocks::after<self, at::tyDisplay_8031B9DC>(cpu)) {
      r.gpr[31] = r.gpr[3];
      const i32 component = i32(r.gpr[30]);
      // The coordinate is converted to single format, the width of the entry's field.
      if (component == kComponentX) rt::write32(cpu, r.gpr[31] + td::entry::x, ppc::stfs_bits(r.fpr[31].ps0));
      else if (component == kComponentZ) rt::write32(cpu, r.gpr[31] + td::entry::z, ppc::stfs_bits(r.fpr[31].ps0));
      if (window(cpu) == 0) {
        // Without a window, control jumps to the block after the print, which holds the shared
        // exit, so the frame and registers are still restored.
        pc = call_blocks::after<self, at::DevText_Print>(cpu);
        continue;
      }
      // Erasing and then moving the cursor to 0, 0 makes the new line replace the old one instead
      // of following it.
      pc = call_blocks::call_then<self, at::DevText_Erase>(cpu, {window(cpu)});
    } else if (pc == call_blocks::after<self, at::DevText_Erase>(cpu)) {
      pc = call_blocks::call_then<self, at::DevText_SetCursorXY>(cpu, {window(cpu), 0, 0});
    } else if (pc == call_blocks::after<self, at::DevText_SetCursorXY>(cpu)) {
      // Both values are read back from the entry, so a nudge of x prints the new x beside the
      // stored z.
      print_offsets(cpu, r.gpr[1] + kNudgeText, f32_at(cpu, r.gpr[31] + td::entry::x),
                    f32_at(cpu, r.gpr[31] + td::entry::z));
      // print_offsets makes the sprintf call itself, so the next block has to be named by hand.
      pc = call_blocks::after<self, at::sprintf>(cpu);
    } else if (pc == call_blocks::after<self, at::sprintf>(cpu)) {
      pc = call_blocks::call_then<self, at::DevText_Print>(cpu, {window(cpu), r.gpr[1] + kNudgeText});
    } else if (pc == call_blocks::after<self, at::DevText_Print>(cpu)) {
      restore_fpr(cpu, 31, kNudgeF31);
      leave_saved_frame(cpu, saved);
      return;
    } else {
      // A pc that matches no block ends up here instead of looping on.
      no_block("_tyDisplay_8031BA78", pc);
    }
  }
}

void _tyDisplay_8031C1D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 s = cpu.regs.gpr[1];
  rt::write32(cpu, s + kTextColour, rt::read32(cpu, at::_tyDisplay_804DE024));
  // The result goes straight to the shared word, which the later calls and the nudge function read
  // through window().
  rt::write32(cpu, td::_tyDisplay_804D6F24,
              call_args<kBody, at::DevText_Create>(cpu, kWindowId, kWindowX, kWindowY, kColumns, kRows,
                                                   at::_tyDisplay_804A2D98));
  // DevText_Create gives 0 when the window already exists: nothing more.
  if (window(cpu) == 0) return;
  const u32 gobj = call_args<kBody, at::DevText_GetGObj>(cpu);
  rt::write32(cpu, s + kBackground, rt::read32(cpu, at::_tyDisplay_804DE028));
  call_args<kBody, at::DevText_Show>(cpu, gobj, window(cpu));
  call_args<kBody, at::DevText_HideCursor>(cpu, window(cpu));
  call_args<kBody, at::DevText_80302AC0>(cpu, window(cpu));
  // The colour is passed by address, so it has to be in the frame before this call; the two
  // further words are room for the helper.
  set_window_colour<at::DevText_SetBGColor>(cpu, window(cpu), s + kBackground, s + kBackgroundTemporary,
                                            s + kPreviousBackground);
  call_with_floats(cpu, at::DevText_SetScale, {window(cpu)}, {kScaleX, kScaleY});
  call_args<kBody, at::DevText_Erase>(cpu, window(cpu));
  call_args<kBody, at::DevText_SetCursorXY>(cpu, window(cpu), 0, 0);
  call_args<kBody, at::DevText_StoreColorIndex>(cpu, window(cpu), 0);
  set_window_colour<at::DevText_SetTextColor>(cpu, window(cpu), s + kTextColour, s + kTextTemporary,
                                              s + kPreviousText);
  // The first line shows zero offsets, not those of the trophy shown.
  print_offsets(cpu, s + kCreateText, 0.0, 0.0);
  // Printed last, once the scale, cursor and text colour are set.
  call_args<kBody, at::DevText_Print>(cpu, window(cpu), s + kCreateText);
}

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
