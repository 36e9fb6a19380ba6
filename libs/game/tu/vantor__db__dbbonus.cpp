// The bonus panels of the developer tools: two text windows listing, live,
// the end-of-match bonuses one player has earned so far; B held with D-pad
// left picks the port's player, then the second colours, then hides them.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/shared/dev_text_panel.h"
#include "game/shared/guest_printer.h"

namespace korv::game::tu::u_vantor_db_dbbonus {
namespace {

namespace at {
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 pl_80039418 = 0x80039418;
constexpr u32 pl_80039450 = 0x80039450;
constexpr u32 gm_GetMatchEndPlayerScore = 0x8016C658;
constexpr u32 gmDecisionGetType = 0x8016F1B8;
constexpr u32 db_ButtonsDown = 0x8022558C;
constexpr u32 db_ButtonsPressed = 0x802255A4;
constexpr u32 fn_SetupBonusInfo = 0x80228CF4;
constexpr u32 fn_80228D18 = 0x80228D18;
constexpr u32 fn_80228D38 = 0x80228D38;
constexpr u32 fn_80228E54 = 0x80228E54;
constexpr u32 fn_8022900C = 0x8022900C;
constexpr u32 fn_CheckBonusInfo = 0x802291A0;
constexpr u32 DevText_GetGObj = 0x80301FB4;
constexpr u32 DevText_Create = 0x80302834;
constexpr u32 DevText_SetCursorXY = 0x80302A3C;
constexpr u32 DevText_ShowBackground = 0x80302AD0;
constexpr u32 DevText_HideBackground = 0x80302AE0;
constexpr u32 DevText_ShowText = 0x80302AF0;
constexpr u32 DevText_HideText = 0x80302B00;
constexpr u32 DevText_SetTextColor = 0x80302B64;
constexpr u32 DevText_SetBGColor = 0x80302B90;
constexpr u32 DevText_Erase = 0x80302BB0;
constexpr u32 DevText_Printf = 0x80302D4C;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 db_TextColors = 0x803EAE08;
constexpr u32 db_bonus_names = 0x804D6B2C;
constexpr u32 db_804D6B98 = 0x804D6B98;
constexpr u32 db_804D6B9C = 0x804D6B9C;
}  // namespace at

// db_804D6B98
constexpr u32 kPort = 0;  // u8, kNoPort when the panels are hidden
constexpr FlagBit kSecondColours = {1, 0x80};
constexpr u8 kNoPort = 0xFF;

// The panels' block: two windows with their cell buffers.
namespace panel {
constexpr u32 window = 0x00;
constexpr u32 cells = 0x04;
// The window word plus the cell buffer: 4 + 25 columns * 30 rows * 2 bytes = 1504. The size has to
// follow any change to the grid, since the records lie back to back in one allocation.
constexpr u32 kSize = 1504;
constexpr u32 kCount = 2;
// Panel i gets id 10 + i and x = 300 * i. A panel is 25 cells of 12.0 wide, which is 300, so the
// second one starts where the first ends.
constexpr u32 kFirstId = 10, kX = 300, kColumns = 25, kRows = 30;
constexpr i32 kLastRow = 29;
constexpr f64 kCellWidth = 12.0, kCellHeight = 16.0;
}  // namespace panel

// db_TextColors: a set is the background colour, then the text colour.
constexpr u32 kColourSetSize = 8, kTextColour = 4;

namespace text {
constexpr u32 scores_01 = 0x803EAE18;
constexpr u32 scores_23 = 0x803EAE28;
constexpr u32 player = 0x803EAE38;
constexpr u32 overflow = 0x803EAE48;
constexpr u32 name_only = 0x804D4B18;
constexpr u32 counted = 0x804D4B1C;
}  // namespace text

constexpr u32 kBonuses = 215;
// Must equal the number of lines print_header writes. It leaves rows 3 to 29 of panel 0, 27
// bonuses, and all 30 rows of panel 1, so 57 bonuses fit before the overflow line is needed.
constexpr i32 kHeaderLines = 3;
constexpr u32 kB = 0x0200, kLeft = 0x0001;

// Follows the block pointer and then the record's window word on each call, so it is usable only
// after fn_80228D38 has stored both.
u32 window(Cpu& cpu, u32 index) {
  return rt::read32(cpu, rt::read32(cpu, at::db_804D6B9C) + panel::kSize * index + panel::window);
}
u32 colour_set(Cpu& cpu, bool second) { return at::db_TextColors + (second ? kColourSetSize : 0); }

// Puts the state back to hidden with the first colours. The windows themselves are not touched, so
// hiding ones already on screen is up to the caller.
void fn_80228D18(Cpu& cpu) {
  rt::write8(cpu, at::db_804D6B98 + kPort, kNoPort);
  set_flag(cpu, at::db_804D6B98, kSecondColours, false);
}

void fn_80228D38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = call_args<kBody, at::DevText_GetGObj>(cpu);
  // One allocation of 2 * 1504 = 3008 bytes holds both records; its address goes to the global
  // that window() starts from.
  rt::write32(cpu, at::db_804D6B9C, call_args<kBody, at::TUL_MemAlloc>(cpu, 2 * panel::kSize));
  for (u32 i = 0; i < panel::kCount; ++i) {
    const u32 record = rt::read32(cpu, at::db_804D6B9C) + panel::kSize * i;
    const u32 w = call_args<kBody, at::DevText_Create>(cpu, panel::kFirstId + i, panel::kX * i, 0, panel::kColumns,
                                                       panel::kRows, record + panel::cells);
    rt::write32(cpu, record + panel::window, w);
    // A window that could not be created leaves 0 in its record and is not shown; the loop still
    // goes on to the next panel.
    if (w == 0) continue;
    const u32 colours = colour_set(cpu, flag(cpu, at::db_804D6B98, kSecondColours));
    show_window(cpu, gobj, w,
                {colours, sp + 0x08, sp + 0x0C, colours + kTextColour, sp + 0x10, sp + 0x14, panel::kCellWidth,
                 panel::kCellHeight});
  }
}

void fn_SetupBonusInfo(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The reset has to come first, because fn_80228D38 reads the colour flag to choose the colours
  // of the new windows.
  call_args<kBody, at::fn_80228D18>(cpu);
  call_args<kBody, at::fn_80228D38>(cpu);
}

// The listing is written twice in the guest code (the continuation into the
// next panel is the same steps again): Pass selects the copy's call sites.
template <u32 Pass>
u32 score(Cpu& cpu, u32 index, u32 order) {
  // Each pass has four score calls, so pass 1 with order 2 is call site 6. The order counts the
  // calls as they run, not the player index asked for.
  return call_at_site(cpu, at::gm_GetMatchEndPlayerScore, 4 * Pass + order, {index});
}

template <u32 Pass>
void print_header(Cpu& cpu, u32 w, u32 player) {
  // The higher index is fetched first, yet the scores are printed in ascending order. Separate
  // initialisers keep this call order fixed, which the site numbers rely on.
  const u32 s1 = score<Pass>(cpu, 1, 0), s0 = score<Pass>(cpu, 0, 1);
  print_from<kBody, at::DevText_Printf, 6 * Pass + 0>(cpu, {w, text::scores_01, s0, s1});
  const u32 s3 = score<Pass>(cpu, 3, 2), s2 = score<Pass>(cpu, 2, 3);
  print_from<kBody, at::DevText_Printf, 6 * Pass + 1>(cpu, {w, text::scores_23, s2, s3});
  // The player index counts from 0 and is shown from 1, so index 0 prints as 1.
  print_from<kBody, at::DevText_Printf, 6 * Pass + 2>(cpu, {w, text::player, player + 1});
}

template <u32 Pass>
void print_overflow(Cpu& cpu, u32 w) {
  // No cursor move here: the line lands where fill_panel left the cursor, just below the last
  // bonus it listed.
  print_from<kBody, at::DevText_Printf, 6 * Pass + 3>(cpu, {w, text::overflow});
}

// Lists the player's bonuses from `bonus` on in panel n; true when the panel
// filled up with a bonus still to list (bonus is then that bonus).
template <u32 Pass>
bool fill_panel(Cpu& cpu, u32 player, i32 n, u32& bonus, u32& w) {
  // Handed back through the reference so that the caller can print the overflow line into the
  // panel that was just filled.
  w = window(cpu, u32(n));
  call_args<kBody, at::DevText_Erase, Pass>(cpu, w);
  call_args<kBody, at::DevText_SetCursorXY, 3 * Pass + 0>(cpu, w, 0, 0);
  i32 line = 0;
  if (n == 0) {
    print_header<Pass>(cpu, w, player);
    line = kHeaderLines;
  }
  call_args<kBody, at::DevText_SetCursorXY, 3 * Pass + 1>(cpu, w, 0, u32(line));
  const u32 names = rt::read32(cpu, at::db_bonus_names);
  for (; bonus < kBonuses; ++bonus) {
    // Bonuses not earned are skipped before the test for a full panel. A panel filled exactly by
    // the last earned bonus therefore returns false, and no overflow line appears.
    if (call_args<kBody, at::pl_80039418, 2 * Pass + 0>(cpu, player, bonus) == 0) continue;
    // `bonus` is not advanced here, so the next panel starts with the very bonus that found no
    // room.
    if (line > panel::kLastRow) return true;
    const u32 name = rt::read32(cpu, names + 4 * bonus);
    // Type 0 prints the name alone; the other types ask for the count a second time and print it
    // after the name.
    if (call_args<kBody, at::gmDecisionGetType, Pass>(cpu, bonus) == 0) {
      print_from<kBody, at::DevText_Printf, 6 * Pass + 4>(cpu, {w, text::name_only, name});
    } else {
      const u32 count = call_args<kBody, at::pl_80039418, 2 * Pass + 1>(cpu, player, bonus);
      print_from<kBody, at::DevText_Printf, 6 * Pass + 5>(cpu, {w, text::counted, name, count});
    }
    ++line;
    call_args<kBody, at::DevText_SetCursorXY, 3 * Pass + 2>(cpu, w, 0, u32(line));
  }
  return false;
}

void fn_80228E54(Cpu& cpu) {
  // Takes the player, the panel to start with and the first bonus to consider. They are copied out
  // at once because the calls below load their own arguments into the same registers.
  const u32 player = cpu.regs.gpr[3];
  const i32 index = i32(cpu.regs.gpr[4]);
  u32 bonus = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  u32 w = 0;
  if (!fill_panel<0>(cpu, player, index, bonus, w)) return;
  if (index + 1 >= i32(panel::kCount)) {
    print_overflow<0>(cpu, w);
    return;
  }
  if (!fill_panel<1>(cpu, player, index + 1, bonus, w)) return;
  // Starting from panel 0, the second pass has just filled panel 1, the last one, so whatever is
  // left is only announced by the overflow line.
  if (index == 0)
    print_overflow<1>(cpu, w);
  else
    call_args<kBody, at::fn_80228E54>(cpu, player, u32(index + 2), bonus);
}

void fn_8022900C(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 sp = cpu.regs.gpr[1];
  // A press by the port that owns the panels moves on one step: first colours, second colours,
  // hidden. Hiding also clears the colour flag, so the next showing starts with the first colours
  // again.
  if (rt::read8(cpu, at::db_804D6B98 + kPort) == port) {
    if (flag(cpu, at::db_804D6B98, kSecondColours)) {
      rt::write8(cpu, at::db_804D6B98 + kPort, kNoPort);
      set_flag(cpu, at::db_804D6B98, kSecondColours, false);
      for (u32 i = 0; i < panel::kCount; ++i) {
        call_args<kBody, at::DevText_HideBackground>(cpu, window(cpu, i));
        call_args<kBody, at::DevText_HideText>(cpu, window(cpu, i));
      }
      return;
    }
    set_flag(cpu, at::db_804D6B98, kSecondColours, true);
    const u32 colours = colour_set(cpu, true);
    for (u32 i = 0; i < panel::kCount; ++i) {
      set_window_colour<at::DevText_SetBGColor, 0>(cpu, window(cpu, i), colours, sp + 0x08, sp + 0x0C);
      set_window_colour<at::DevText_SetTextColor, 0>(cpu, window(cpu, i), colours + kTextColour, sp + 0x10,
                                                     sp + 0x14);
    }
    return;
  }
  // Another port takes the panels over without clearing the colour flag. If port 0 had them in the
  // second colours, port 1 gets them in those colours too, and its next press hides them.
  rt::write8(cpu, at::db_804D6B98 + kPort, u8(port));
  for (u32 i = 0; i < panel::kCount; ++i) {
    const u32 colours = colour_set(cpu, flag(cpu, at::db_804D6B98, kSecondColours));
    call_args<kBody, at::DevText_ShowBackground>(cpu, window(cpu, i));
    call_args<kBody, at::DevText_ShowText>(cpu, window(cpu, i));
    set_window_colour<at::DevText_SetBGColor, 1>(cpu, window(cpu, i), colours, sp + 0x18, sp + 0x1C);
    set_window_colour<at::DevText_SetTextColor, 1>(cpu, window(cpu, i), colours + kTextColour, sp + 0x20, sp + 0x24);
  }
}

void fn_CheckBonusInfo(Cpu& cpu) {
  const u32 port = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // B has to be held while left is newly pressed, so keeping both down does not step through the
  // states on each call.
  if ((call_args<kBody, at::db_ButtonsDown>(cpu, port) & kB) != 0 &&
      (call_args<kBody, at::db_ButtonsPressed>(cpu, port) & kLeft) != 0)
    call_args<kBody, at::fn_8022900C>(cpu, port);
  // Read after the toggle: panels shown by this press are filled in the same call, and panels just
  // hidden are left alone. Ports that do not own the panels stop here.
  if (rt::read8(cpu, at::db_804D6B98 + kPort) != port) return;
  if (call_args<kBody, at::Player_GetEntity>(cpu, port) != 0) call_args<kBody, at::pl_80039450>(cpu, port);
  // The whole listing is rebuilt from panel 0 and bonus 0 on each call, which is what keeps it
  // live.
  call_args<kBody, at::fn_80228E54>(cpu, port, 0, 0);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::fn_SetupBonusInfo, fn_SetupBonusInfo, kNone}, {at::fn_80228D18, fn_80228D18, kNone},
    {at::fn_80228D38, fn_80228D38, kNone},             {at::fn_80228E54, fn_80228E54, kNone},
    {at::fn_8022900C, fn_8022900C, kNone},             {at::fn_CheckBonusInfo, fn_CheckBonusInfo, kNone},
};
// Entries are ordered by guest address, so a new port belongs where its address falls, not at the
// end; otherwise the build stops here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_db_dbbonus
