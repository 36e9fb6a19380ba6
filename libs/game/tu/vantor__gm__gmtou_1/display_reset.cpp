// The reset of the bracket screens' display counters and of the match-up
// players' panel records, run while a screen is built.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {
constexpr u32 kFrame = 16;
constexpr u32 kRebuildStart = 80, kStart = 90;
constexpr u32 kPanelLast = 30;
}  // namespace

void fn_80198BA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 td = tou_data(cpu);
  set_scene_word(cpu, bscene::counter, 0);
  rt::write16(cpu, at::lbl_804799D8 + bscene::backdrop_frame, 0);
  // The rebuild flag picks the start value here, so fn_8019B458 clears the flag only after calling
  // this reset: 80 while it is set, 90 once it is 0.
  set_scene_byte(cpu, bscene::second_backdrop, rt::read8(cpu, td + tou::data::rebuild) != 0 ? kRebuildStart : kStart);
  set_scene_byte(cpu, bscene::matchup_frame, 0);
  // Only the columns of players in the match are reset; records at or above that count keep their
  // old contents.
  for (u32 p = 0; p < players(cpu, td); ++p) {
    set_scene_byte(cpu, bscene::cleared + p, 0);
    rt::write16(cpu, at::lbl_804799D8 + bscene::ornament_frames + 2 * p, 0);
    set_scene_byte(cpu, bscene::bounces + p, 0);
    set_panel_byte(cpu, p, panel::first, 0);
    set_panel_byte(cpu, p, panel::frame, 0);
    // A provisional end: fn_80196FFC reloads first, last and loops from its table before it uses
    // them.
    set_panel_byte(cpu, p, panel::last, kPanelLast);
    set_panel_byte(cpu, p, panel::ended, 0);
    set_panel_byte(cpu, p, panel::loops, 0);
    set_panel_byte(cpu, p, panel::port_state, port_state::waiting);
    set_input(cpu, p, input_state::closed);
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
