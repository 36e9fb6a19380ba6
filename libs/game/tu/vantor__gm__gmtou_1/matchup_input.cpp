// The match-up screen's input: each human player confirms, withdraws
// through a two-item menu or takes a confirmation back; after 30 frames with
// every player ready the match goes to the stage rule's next scene, waits on
// a computer-only match, or goes to the result when fewer than two remain.
// L, R, A and Start together leave the mode while a human has no controller.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"
#include "game/tu/vantor__gm__gmtou_1/stage_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

constexpr u32 kFrame = 96;
constexpr u32 kReadyFrames = 30, kSkipFrames = 300;
constexpr u32 kReadyPanelFrame = 59, kWithdrawnPanelFrame = 130;
constexpr u32 kConfirmRumble = 11, kConfirmRumbleFrames = 20;
constexpr u32 kMainMenuMode = 1;

// The interface sounds at their places in the guest code.
namespace sound_site {
constexpr u32 skip = 0, watch = 1, quit = 2, confirm = 3, open_menu = 4, take_back = 5, close_menu = 6, up = 7,
              down = 8;
}  // namespace sound_site

// The two hand-overs and the quit end the scene at sites of their own.
constexpr HandOverSites kWatchSites{0, 0, 0};
constexpr HandOverSites kStartSites{1, 1, 2};

u32 kind_of(Cpu& cpu, u32 td, u32 p) { return port_byte(cpu, td, p, tou::seat::slot_type); }

void skip_match(Cpu& cpu, u32 td, u32 site) {
  call_at_site(cpu, at::fn_8018EC48, site, {});
  rt::write8(cpu, td + tou::data::result_played, 0);
  set_state(cpu, td, state::result_ready);
}

// Players already withdrawn; one more may go while fewer than n - 1 have.
bool may_withdraw(Cpu& cpu, u32 td) {
  u32 m = 0;
  for (u32 q = 0; q < players(cpu, td); ++q)
    if (panel_byte(cpu, q, panel::port_state) == port_state::absent) ++m;
  return i32(m) < i32(players(cpu, td)) - 1;
}

void player_input(Cpu& cpu, u32 td, u32 p) {
  const u32 b = call_at_site(cpu, at::fn_8018F640, 1, {p});
  const u32 m = input_of(cpu, p);
  const u32 s = panel_byte(cpu, p, panel::port_state);
  if (b & button::a_or_start) {
    sound(cpu, interface_sound::kAccept, sound_site::confirm);
    if (m == input_state::stay) {
      set_input(cpu, p, input_state::closed);
    } else if (m == input_state::withdraw) {
      if (may_withdraw(cpu, td)) {
        set_input(cpu, p, input_state::closed);
        set_panel_byte(cpu, p, panel::port_state, port_state::absent);
      }
    } else if (s == port_state::waiting || s == port_state::taken_back || s == port_state::back) {
      const u32 label = rt::read16(cpu, port_at(td, p) + tou::seat::name_id);
      call_at_site(cpu, at::gm_80167858, kSole,
                   {p, label < kNoSavedName ? label : kNoSavedName, kConfirmRumble, kConfirmRumbleFrames});
      set_panel_byte(cpu, p, panel::port_state, port_state::turning);
    } else if (s == port_state::absent) {
      set_panel_byte(cpu, p, panel::port_state, port_state::back);
    }
  } else if (b & button::x) {
    if (m != input_state::closed) {
      sound(cpu, interface_sound::kBack, sound_site::close_menu);
      set_input(cpu, p, input_state::closed);
    } else if (s == port_state::waiting || s == port_state::taken_back || s == port_state::back) {
      if (may_withdraw(cpu, td)) {
        sound(cpu, interface_sound::kBack, sound_site::open_menu);
        set_input(cpu, p, input_state::stay);
      }
    } else if (s == port_state::ready) {
      sound(cpu, interface_sound::kBack, sound_site::take_back);
      set_panel_byte(cpu, p, panel::port_state, port_state::taken_back);
      set_panel_byte(cpu, p, panel::ended, 0);
    }
  } else if (b & button::up) {
    if (m == input_state::withdraw) {
      sound(cpu, interface_sound::kStep, sound_site::up);
      set_input(cpu, p, input_state::stay);
    }
  } else if (b & button::down) {
    if (m == input_state::stay) {
      sound(cpu, interface_sound::kStep, sound_site::down);
      set_input(cpu, p, input_state::withdraw);
    }
  }
}

// Every player ready for 30 frames: withdrawn humans leave the match's
// record, then the match is played, waits as a computer-only match or, with
// fewer than two players, goes to the result.
void start_match(Cpu& cpu, u32 td) {
  set_scene_word(cpu, bscene::counter, scene_word(cpu, bscene::counter) + 1);
  if (scene_word(cpu, bscene::counter) < kReadyFrames) return;
  for (u32 p = 0; p < players(cpu, td); ++p)
    if (kind_of(cpu, td, p) == tou::kHumanSlot && panel_byte(cpu, p, panel::port_state) == port_state::absent)
      rt::write8(cpu, port_at(td, p) + tou::seat::slot_type, tou::kNoSlot);
  const u32 record = match_at(call_at_site(cpu, at::fn_8018F74C, kSole));
  for (u32 s = 0; s < tou::data::kSeats; ++s)
    rt::write8(cpu, slot_at(record, s) + tou::slot::slot_type, u8(kind_of(cpu, td, s)));
  u32 k = 0, h = 0;
  for (u32 s = 0; s < tou::data::kSeats; ++s) {
    if (kind_of(cpu, td, s) != tou::kNoSlot) ++k;
    if (kind_of(cpu, td, s) == tou::kHumanSlot) ++h;
  }
  if (k >= 2 && h >= 1)
    hand_over(cpu, kStartSites);
  else if (k >= 2)
    set_state(cpu, td, state::computers_only);
  else
    skip_match(cpu, td, 1);
}

}  // namespace

void fn_8019A86C(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3];
  const u32 buttons = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  if (state_of(cpu, td) == state::build_matchup) call_at_site(cpu, at::fn_8019B81C, kSole, {td});

  if (state_of(cpu, td) == state::computers_only) {
    set_scene_word(cpu, bscene::counter, scene_word(cpu, bscene::counter) + 1);
    if ((buttons & button::b_or_x) != 0 || scene_word(cpu, bscene::counter) >= kSkipFrames) {
      sound(cpu, interface_sound::kBack, sound_site::skip);
      skip_match(cpu, td, 0);
    }
    if (buttons & button::a_or_start) {
      sound(cpu, interface_sound::kAccept, sound_site::watch);
      hand_over(cpu, kWatchSites);
    }
    return;
  }

  u32 ready = 0;
  bool unanswered = false;
  for (u32 p = 0; p < players(cpu, td); ++p) {
    if (kind_of(cpu, td, p) == tou::kCpuSlot) {
      ++ready;
      continue;
    }
    const bool missing = controller_missing(cpu, p);
    const u32 s = panel_byte(cpu, p, panel::port_state);
    const u32 f = panel_byte(cpu, p, panel::frame);
    if (missing) unanswered = true;
    if (!missing && ((s == port_state::absent && f == kWithdrawnPanelFrame) ||
                     (s == port_state::ready && f > kReadyPanelFrame)))
      ++ready;
  }

  if (call_at_site(cpu, at::fn_8018F640, 0, {kAllControllers}) & button::quit) {
    const u32 held = call_at_site(cpu, at::fn_8018F6A8, kSole, {kAllControllers});
    if ((held & button::quit) == button::quit && unanswered) {
      sound(cpu, interface_sound::kBack, sound_site::quit);
      call_at_site(cpu, at::TUL_SisLib_803A5E70, kSole);
      call_at_site(cpu, at::mn_8022F138, 0, {0x19, 0x1C});
      call_at_site(cpu, at::mn_8022F138, 1, {0x12, 0x15});
      call_at_site(cpu, at::mn_8022F268, kSole);
      call_at_site(cpu, at::gm_801A4B60, 1);
      call_at_site(cpu, at::gm_ChangeGameModeAfterCurrentScene, kSole, {kMainMenuMode});
      return;
    }
  }

  if (ready == players(cpu, td)) {
    start_match(cpu, td);
    return;
  }
  set_scene_word(cpu, bscene::counter, 0);
  for (u32 p = 0; p < players(cpu, td); ++p) {
    if (controller_missing(cpu, p) || kind_of(cpu, td, p) != tou::kHumanSlot) continue;
    player_input(cpu, td, p);
  }
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
