// The cursor process's frame, its entry gate and held-item dispatch, and the
// loop over its guest blocks.
#include "game/tu/vantor__mn__mncharsel/cursor_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::cursor {

// Runs the guest function as a loop in which each phase returns the guest address of the next and
// a switch finds its handler. The prologue builds the stack frame and loads the registers that the
// phases share, then goes to the input block, or to the tail when the leaving flag is set.
// held_item_dispatch chooses the phase for what the hand holds, and the epilogue undoes the frame
// and ends the loop.
u32 prologue(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  const u32 gobj = r.gpr[3];
  enter_frame(cpu, kFrameSize);
  // f24 to f31 fill 0xE8 up to 0x128, the frame's end, and the thirteen words of r19 to r31 fill
  // 0xB4 up to 0xE8, so the two areas just touch.
  for (u32 n = 31; n >= 24; --n) save_fpr(cpu, n, 0xE8 + 8 * (n - 24));
  save_gprs(cpu, 19, 0xB4);
  r.gpr[26] = at::mnCharSel_804A0BC0;
  r.gpr[4] = c.select_record();
  r.gpr[29] = rt::read32(cpu, gobj + 0x28);
  r.gpr[0] = rt::read8(cpu, r.gpr[4] + css_data::variant);
  r.gpr[31] = rt::read32(cpu, gobj + 0x2C);
  r.gpr[30] = at::mnCharSel_803F0A48;
  r.gpr[27] = r.gpr[0] == 23 ? 2 : c.global8(at::mnCharSel_804D6CF5);
  // Nothing is read while the screen is about to leave.
  r.gpr[0] = c.global8(at::mnCharSel_804D6CF6);
  return r.gpr[0] != 0 ? block::tail : block::input;
}

u32 held_item_dispatch(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  rt::Regs& r = c.r;
  // The port must stay in r4 and the item below in r19, since held_token takes both from there.
  r.gpr[4] = c.port();
  if (rt::read8(cpu, c.name_panel(r.gpr[4]) + cs::name_panel::state) != 0) return block::tail;
  if (rt::read8(cpu, c.rec(cs::cursor::hand_state)) != cs::cursor::kHolding) return block::free_hand;
  r.gpr[19] = rt::read8(cpu, c.rec(cs::cursor::held_item));
  const i32 item = i32(r.gpr[19]);
  // Each kind of item spans four numbers, one per port: 2 is the token of port 2, 6 its first
  // handle and 10 its second.
  if (item >= 12) return block::tail;
  if (item >= 8) return block::second_handle;
  if (item >= 4) return block::first_handle;
  if (item >= 0) return block::held_token;
  return block::tail;
}

void epilogue(Cursor& c) {
  rt::Cpu& cpu = c.cpu;
  restore_gprs(cpu, 19, 0xB4);
  // The saved return address lies above this frame, so it has to be loaded before r1 is raised.
  restore_gpr(cpu, 0, kFrameSize + 4);
  for (u32 n = 31; n >= 24; --n) restore_fpr(cpu, n, 0xE8 + 8 * (n - 24));
  c.r.gpr[1] += kFrameSize;
  c.r.lr = c.r.gpr[0];
  leave_block_port(cpu, c.entry_lr);
}

void mnCharSel_CursorThink(rt::Cpu& cpu) {
  // The link register is captured before any phase runs, because guest calls overwrite it and the
  // epilogue needs the entry value.
  Cursor c{cpu, cpu.regs, cpu.regs.lr};
  u32 pc = block::entry;
  for (;;) {
    switch (pc) {
      case block::entry: pc = prologue(c); break;
      case block::input: pc = controller_read(c); break;
      case block::motion: pc = motion(c); break;
      case block::dispatch: pc = held_item_dispatch(c); break;
      case block::held_token: pc = held_token(c); break;
      case block::token_refused_or_kept: pc = token_refused_or_kept(c); break;
      case block::first_handle: pc = first_handle_drag(c); break;
      case block::second_handle: pc = second_handle_drag(c); break;
      case block::free_hand: pc = free_hand(c); break;
      case block::count_arrows: pc = count_arrows(c); break;
      case block::arrow_boxes: pc = arrow_boxes(c); break;
      case block::rule_menu_box: pc = rule_menu_box(c); break;
      case block::team_battle_box: pc = team_battle_box(c); break;
      case block::own_costume: pc = own_costume(c); break;
      case block::panel_buttons: pc = panel_buttons(c); break;
      case block::name_label: pc = name_label(c); break;
      case block::token_pickup: pc = token_pickup(c); break;
      case block::own_token_recall: pc = own_token_recall(c); break;
      case block::icon_area_entry: pc = icon_area_entry(c); break;
      case block::tail: pc = common_tail(c); break;
      case block::epilogue: epilogue(c); return;
      // Each address a phase can return needs a case above, otherwise the loop ends up here.
      default: no_block("mnCharSel_CursorThink", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::cursor
