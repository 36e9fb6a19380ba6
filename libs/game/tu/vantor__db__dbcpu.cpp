// The CPU handicap panel of the developer tools: a text window listing each
// player slot's state, computer level and type, handicap and ratios, shown
// and hidden with B held and D-pad down.
#include "game/flag_bit.h"
#include "game/guest_data.h"
#include "game/port.h"
#include "game/shared/dev_text_panel.h"
#include "game/shared/fpr_value.h"

namespace korv::game::tu::u_vantor_db_dbcpu {
namespace {

namespace at {
constexpr u32 Player_GetPtrForSlot = 0x80031724;
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 fn_SetupCpuHandicapInfo = 0x8022659C;
constexpr u32 fn_UpdateCpuHandicapInfo = 0x8022666C;
constexpr u32 fn_CheckCpuHandicapInfo = 0x80226730;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_ShowBackground = 0x80302AD0;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_ShowText = 0x80302AF0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 db_CpuHandicapInfo = 0x8049FAC8;
constexpr u32 db_ShowCpuHandicapInfo = 0x804D6B40;
}  // namespace at

// db_CpuHandicapInfo
namespace panel {
// The window pointer is the first word and the text cells start right behind it, so the buffer
// given to DevText_Create lies 4 bytes into db_CpuHandicapInfo and a write below that would damage
// the pointer.
constexpr u32 window = 0x00;
constexpr u32 cells = 0x04;
}  // namespace panel

// PlayerSlot fields the panel lists
namespace slot {
constexpr u32 state = 0x00;
constexpr u32 cpu_level = 0x49;
constexpr u32 cpu_type = 0x4A;
constexpr u32 handicap = 0x4B;
// Read as three consecutive floats, at 0x50, 0x54 and 0x58.
constexpr u32 unk50 = 0x50;  // then the attack and defense ratios
}  // namespace slot

constexpr FlagBit kShown = {0, 0x80};
constexpr u32 kHeader = 0x803EACD8;
constexpr u32 kSlotLine = 0x803EACF0;
// Seven rows are a header row plus one for each of the six slots, so kRows and kSlots have to
// change together.
constexpr u32 kWindowId = 6, kX = 20, kY = 20, kColumns = 60, kRows = 7;
constexpr u32 kSlots = 6;
constexpr u32 kB = 0x0200, kDown = 0x0004;

u32 window(Cpu& cpu) { return rt::read32(cpu, at::db_CpuHandicapInfo + panel::window); }

// Clears the shown flag first, then creates the window over the panel's own cells and keeps its
// pointer for the update and the toggle. sp is taken after frame_enter, so it points into this
// function's own 32-byte frame.
void fn_SetupCpuHandicapInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = call_args<kBody, at::DevText_GetGObj>(cpu);
  set_flag(cpu, at::db_ShowCpuHandicapInfo, kShown, false);
  const u32 w = call_args<kBody, at::DevText_Create>(cpu, kWindowId, kX, kY, kColumns, kRows,
                                                     at::db_CpuHandicapInfo + panel::cells);
  // The result is stored before it is tested, so a failed creation leaves 0 here and no pointer
  // from an earlier window.
  rt::write32(cpu, at::db_CpuHandicapInfo + panel::window, w);
  if (w != 0) show_panel_window(cpu, gobj, w, sp);
}

// Redraws the whole text on each call: erase, cursor back to the top left, header, then one line a
// slot. With the flag off it returns before touching the window.
void fn_UpdateCpuHandicapInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!flag(cpu, at::db_ShowCpuHandicapInfo, kShown)) return;
  const u32 w = window(cpu);
  call_args<kBody, at::DevText_Erase>(cpu, w);
  call_args<kBody, at::DevText_SetCursorXY>(cpu, w, 0, 0);
  // In the PowerPC variadic convention condition bit 6 tells the callee whether floats were passed
  // in registers. The header line passes none, so the bit is cleared here.
  clear_float_args_flag(cpu);
  call_args<kBody, at::DevText_Printf, 0>(cpu, w, kHeader);
  for (u32 s = 0; s < kSlots; ++s) {
    const u32 p = call_args<kBody, at::Player_GetPtrForSlot>(cpu, s);
    // Floats travel apart from the integer arguments: k = 0, 1, 2 loads f1, f2, f3 from offsets
    // 0x50, 0x54, 0x58.
    for (u32 k = 0; k < 3; ++k) set_fpr(cpu.regs, 1 + k, f32_at(cpu, p + slot::unk50 + 4 * k));
    // Bit 6 is set again for each slot line, after the player lookup and right before the print;
    // without it the callee may not save f1 to f3 and would format the wrong values.
    cpu.regs.cr |= rt::cr_bit(6);
    call_args<kBody, at::DevText_Printf, 1>(cpu, w, kSlotLine, rt::read32(cpu, p + slot::state),
                                            rt::read8(cpu, p + slot::cpu_level), rt::read8(cpu, p + slot::cpu_type),
                                            rt::read8(cpu, p + slot::handicap));
  }
}

// The port is taken from r3 before any call, because each call reuses that register. B is tested
// as held and D-pad down as newly pressed, so keeping both down flips the panel once per press.
void fn_CheckCpuHandicapInfo(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if ((call_args<kBody, at::db_ButtonsDown>(cpu, port) & kB) == 0) return;
  if ((call_args<kBody, at::db_ButtonsPressed>(cpu, port) & kDown) == 0) return;
  // The new state is the opposite of the stored bit and is written back before the window follows
  // it. With 0x80 set, shown becomes false, the bit is cleared, and background and text are both
  // hidden.
  const bool shown = !flag(cpu, at::db_ShowCpuHandicapInfo, kShown);
  set_flag(cpu, at::db_ShowCpuHandicapInfo, kShown, shown);
  if (shown) {
    call_args<kBody, at::DevText_ShowBackground>(cpu, window(cpu));
    call_args<kBody, at::DevText_ShowText>(cpu, window(cpu));
  } else {
    call_args<kBody, at::DevText_HideBackground>(cpu, window(cpu));
    call_args<kBody, at::DevText_HideText>(cpu, window(cpu));
  }
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::fn_SetupCpuHandicapInfo, fn_SetupCpuHandicapInfo, kNone},
    {at::fn_UpdateCpuHandicapInfo, fn_UpdateCpuHandicapInfo, kNone},
    {at::fn_CheckCpuHandicapInfo, fn_CheckCpuHandicapInfo, kNone},
};
// The entries must stay in ascending order; a new one put in the wrong place stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbcpu
