// The match-up screen's per-player displays: the panel that animates by the
// port state and lets a computer player turn ready, and the symbol, icon,
// bouncing marker, ornament, level and handicap markers, stay/withdraw
// menu and missing-controller marker of each player's column.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

constexpr u32 kTableCopyAt = 20;  // the panel table's copy in the panel proc's frame
constexpr u32 kTableBytes = 36;
constexpr u32 kRowBytes = 6;
constexpr u32 kXWordAt = 8;  // where some procs keep x in their frame
constexpr f64 kSymbolDx = 4.5, kSymbolY = 5.5;
// Written as single literals and then widened, so the values are those a single-precision constant
// holds: 0.3f is not the same number as the double 0.3.
constexpr f64 kMarkerDx = f64(0.3f), kMarkerY = f64(12.6f);
constexpr f64 kMenuZ = f64(0.01f);
constexpr u32 kOrnamentLast = 599;
constexpr u32 kMenuCycle = 11, kWithdrawFrames = 20;

// What every per-player proc starts with: the state, the player and the
// joint tree; outside the match-up phase the tree is hidden and the proc
// ends.
struct Player {
  u32 td;
  u32 p;
  u32 j;
  u32 kind;  // controller kind of the player's port
  bool missing;
};

// On false, `kind` and `missing` are not filled in and the caller must return. On true the tree
// has just been shown again, so a proc that wants it hidden has to hide it on each run.
bool open_player(Cpu& cpu, Player& pl) {
  // Read before the first call, whose result replaces r3.
  const u32 gobj = cpu.regs.gpr[3];
  pl.td = tou_data(cpu);
  pl.p = call_at_site(cpu, at::fn_8018F62C, kSole, {gobj});
  pl.j = element_joint(cpu, gobj);
  if (!matchup_phase(state_of(cpu, pl.td))) {
    hide(cpu, pl.j, 0);
    return false;
  }
  show(cpu, pl.j, 0);
  pl.kind = port_byte(cpu, pl.td, pl.p, tou::seat::slot_type);
  pl.missing = controller_missing(cpu, pl.p);
  return true;
}

// A human port whose controller does not answer.
bool human_without_controller(const Player& pl) { return pl.missing && pl.kind != tou::kCpuSlot; }

void place(Cpu& cpu, u32 j, f64 x, f64 y, f64 z, u32 site = kSole) {
  call_with(cpu, at::fn_8018FDC4, site, {j}, {x, y, z});
}

// x kept in the proc's frame word and loaded back, as these procs do.
f64 framed_x(Cpu& cpu, const Player& pl) {
  // The word is addressed from r1, so the proc must have opened its frame first. The store also
  // rounds x to single precision.
  const u32 word = cpu.regs.gpr[1] + kXWordAt;
  store_f32(cpu, word, player_x(cpu, pl.td, pl.p));
  return f32_at(cpu, word);
}

u32 port_state_of(Cpu& cpu, u32 p) { return panel_byte(cpu, p, panel::port_state); }

void scale_label(Cpu& cpu, u32 td, u32 p, f64 scale, u32 site) {
  // A scale of 0 makes the player's label vanish without removing it from the text; 1 brings it
  // back.
  call_with(cpu, at::TUL_SisLib_803A7548, site, {rt::read32(cpu, td + bracket_text::label), p}, {scale, scale});
}

}  // namespace

// Steps the panel's frame through the range its port state selects and moves the port state on
// when an animation ends. Input is handled elsewhere: fn_8019A86C writes the port states and reads
// the frame reached here to decide who is ready.
void fn_80196FFC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 table = cpu.regs.gpr[1] + kTableCopyAt;
  rt::guest_memmove(cpu, table, at::lbl_803B7CE0, kTableBytes);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  const u32 p = pl.p;
  // Returning here also freezes the panel: its frame and port state stay as they are until the
  // controller answers again.
  if (human_without_controller(pl)) {
    hide(cpu, pl.j, 1);
    scale_label(cpu, pl.td, p, 0.0, 0);
    return;
  }
  if (port_state_of(cpu, p) == port_state::absent)
    scale_label(cpu, pl.td, p, 0.0, 1);
  else
    scale_label(cpu, pl.td, p, 1.0, 2);
  set_translate_component(cpu, pl.j, 0, player_x(cpu, pl.td, p), joint_line::translate_x, kSole, kSole);
  rt::write8(cpu, rt::read32(cpu, pl.td + bracket_text::label) + tul_text::hidden, 0);

  // One row of three halfwords per port state: first frame, last frame, loop flag. The 36 bytes
  // hold six rows, so the state must stay below 6.
  const u32 row = table + kRowBytes * port_state_of(cpu, p);
  set_panel_byte(cpu, p, panel::first, rt::read16(cpu, row) & 0xFF);
  set_panel_byte(cpu, p, panel::last, rt::read16(cpu, row + 2) & 0xFF);
  set_panel_byte(cpu, p, panel::loops, rt::read16(cpu, row + 4) & 0xFF);
  // A frame below the new state's range jumps up to its start. A frame already past the range's
  // end is caught by the else branch below instead.
  if (panel_byte(cpu, p, panel::frame) < panel_byte(cpu, p, panel::first))
    set_panel_byte(cpu, p, panel::frame, panel_byte(cpu, p, panel::first));
  if (panel_byte(cpu, p, panel::frame) < panel_byte(cpu, p, panel::last)) {
    set_panel_byte(cpu, p, panel::frame, panel_byte(cpu, p, panel::frame) + 1);
  } else {
    // The end is noticed one run after the last frame was reached. Without looping and with last =
    // 30, frame 29 becomes 30, and the next run sets `ended` and holds 30. A looping range also
    // sets `ended` but goes back to its first frame.
    set_panel_byte(cpu, p, panel::ended, 1);
    set_panel_byte(cpu, p, panel::frame,
                   panel_byte(cpu, p, panel::loops) != 0 ? panel_byte(cpu, p, panel::first)
                                                          : panel_byte(cpu, p, panel::last));
  }
  // A computer player turns ready once its waiting animation has ended.
  if (port_state_of(cpu, p) == port_state::waiting && input_of(cpu, p) == input_state::closed &&
      panel_byte(cpu, p, panel::ended) != 0 && pl.kind != tou::kHumanSlot) {
    set_panel_byte(cpu, p, panel::port_state, port_state::turning);
    // Clearing `ended` keeps the next test from turning the player ready in this same run; the
    // turning animation has to play through first.
    set_panel_byte(cpu, p, panel::ended, 0);
  }
  if (port_state_of(cpu, p) == port_state::turning && panel_byte(cpu, p, panel::ended) != 0) {
    set_panel_byte(cpu, p, panel::port_state, port_state::ready);
    set_panel_byte(cpu, p, panel::ended, 0);
  }
  play(cpu, pl.j, single_of(panel_byte(cpu, p, panel::frame)));
}

void fn_801973F8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  if (human_without_controller(pl)) {
    hide(cpu, pl.j, 1);
    return;
  }
  // In a four-player match the first column lies at -19.5, which puts its symbol at -15; the 666
  // leaves z as it is.
  place(cpu, pl.j, ppc::fadds(player_x(cpu, pl.td, pl.p), kSymbolDx), kSymbolY, kKeep);
  if (port_state_of(cpu, pl.p) == port_state::absent) hide(cpu, pl.j, 2);
}

void fn_801975C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  if (human_without_controller(pl)) {
    hide(cpu, pl.j, 1);
    return;
  }
  // This proc sets visibility only; the joint's position is not touched here.
  if (port_state_of(cpu, pl.p) == port_state::absent) hide(cpu, pl.j, 2);
}

void fn_801977AC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  const u32 p = pl.p;
  place(cpu, pl.j, ppc::fadds(player_x(cpu, pl.td, p), kMarkerDx), kMarkerY, kKeep, 0);
  const u32 bounce = bscene::bounces + p;
  if (port_state_of(cpu, p) == port_state::absent) {
    // The step stops at kBounceSteps and the marker then rests at that height. The increment comes
    // before the lookup, so a bounce starting from 0 first reads entry 1.
    if (scene_byte(cpu, bounce) <= unit_table::kBounceSteps - 1) set_scene_byte(cpu, bounce, scene_byte(cpu, bounce) + 1);
    const f64 y = f32_at(cpu, at::lbl_803DA0D0 + unit_table::bounce_heights + 4 * scene_byte(cpu, bounce));
    // Replaces the resting height set by the placement above, so it has to come after it.
    set_translate_component(cpu, pl.j, 1, y, joint_line::translate_y, kSole, kSole);
  } else {
    // Back to 0, so that the next withdrawal bounces from the start.
    set_scene_byte(cpu, bounce, 0);
  }
  if (human_without_controller(pl)) {
    // Unlike the other displays, the marker stays visible without a controller, and a second
    // placement puts it back at its resting height over any bounce.
    show(cpu, pl.j, 1);
    place(cpu, pl.j, ppc::fadds(player_x(cpu, pl.td, p), kMarkerDx), kMarkerY, kKeep, 1);
  }
}

void fn_80197AF0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  const u32 p = pl.p;
  if (human_without_controller(pl)) {
    hide(cpu, pl.j, 1);
    return;
  }
  // The counterpart of fn_80197E18, which hides its joint for every port that is not a computer's.
  if (pl.kind == tou::kCpuSlot) hide(cpu, pl.j, 2);
  place(cpu, pl.j, framed_x(cpu, pl), kKeep, kKeep);
  const u32 s = port_state_of(cpu, p);
  // What remains is a player who still has to confirm: waiting, taken back or back, with the menu
  // closed.
  const bool waiting = input_of(cpu, p) == input_state::closed && s != port_state::turning &&
                       s != port_state::ready && s != port_state::absent;
  if (!waiting) hide(cpu, pl.j, 3);
  const u32 counter = at::lbl_804799D8 + bscene::ornament_frames + 2 * p;
  const u32 c = rt::read16(cpu, counter);
  // The counter runs from 0 to 600: 599 still steps to 600, and 600 wraps to 0. It advances even
  // while the joint is hidden.
  rt::write16(cpu, counter, u16(c <= kOrnamentLast ? c + 1 : 0));
  play(cpu, pl.j, single_of(rt::read16(cpu, counter)));
}

void fn_80197E18(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  if (human_without_controller(pl)) {
    hide(cpu, pl.j, 1);
    return;
  }
  if (pl.kind != tou::kCpuSlot) hide(cpu, pl.j, 2);
  place(cpu, pl.j, framed_x(cpu, pl), kKeep, kKeep);
}

void fn_80197FD8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  // A computer port with no controller passes both branches and stays visible, without the test
  // for a withdrawn player.
  if (pl.missing) {
    if (pl.kind != tou::kCpuSlot) {
      hide(cpu, pl.j, 1);
      return;
    }
  } else if (port_state_of(cpu, pl.p) == port_state::absent) {
    hide(cpu, pl.j, 2);
  }
  place(cpu, pl.j, framed_x(cpu, pl), kKeep, kKeep);
}

void fn_801981A0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  const u32 p = pl.p;
  // The port kind is not tested here, and a withdrawn player's menu is not hidden for a missing
  // controller.
  if (pl.missing && port_state_of(cpu, p) != port_state::absent) {
    hide(cpu, pl.j, 1);
    return;
  }
  if (input_of(cpu, p) == input_state::closed) hide(cpu, pl.j, 2);
  place(cpu, pl.j, framed_x(cpu, pl), kKeep, kMenuZ);
  const u32 cycle = bscene::menu_cycles + p;
  // The cycle runs 0 to 10, since 10 + 1 wraps to 0. With "stay" selected those frames play as
  // they are; otherwise 20 is added, giving 20 to 30. A closed menu also takes the second range,
  // but hidden.
  set_scene_byte(cpu, cycle, (scene_byte(cpu, cycle) + 1) % kMenuCycle);
  const u32 c = scene_byte(cpu, cycle);
  if (input_of(cpu, p) == input_state::stay)
    play(cpu, pl.j, single_of(c), 0);
  else
    play(cpu, pl.j, single_of(c + kWithdrawFrames), 1);
}

void fn_801983E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  Player pl{};
  if (!open_player(cpu, pl)) return;
  // The reverse of the other procs: the marker stays visible only for a human whose controller is
  // missing, and is hidden in every other case.
  if (human_without_controller(pl)) {
    place(cpu, pl.j, framed_x(cpu, pl), kKeep, kMenuZ);
    return;
  }
  hide(cpu, pl.j, 1);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
