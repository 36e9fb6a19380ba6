// The start confirmation, which hands the tournament to the bracket or the
// alternate scene or goes back to where Start was pressed, and the two
// returns from the rules menu and the name-entry screen, which rebuild the
// setup screen and give the input back to the setup menu.
#include "game/tu/vantor__gm__gmtou_0/ports.h"
#include "game/tu/vantor__gm__gmtou_0/setup_steps.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

namespace {

constexpr u32 kStart = 17, kGoBack = 18;
constexpr u32 kBracketScene = 1, kAlternateScene = 2;
constexpr u32 kLastPage = 6;
constexpr u32 kNameColumn = 12;
constexpr u32 kNoName = 120;
constexpr u32 kSavedHandicapRule = 5;  // GameRules

// The alternate variant's match takes its players straight from the first
// entrants.
void fill_ports_from_entrants(Cpu& cpu) {
  const u32 t = tou_data(cpu);
  for (u32 i = 0; i < rt::read8(cpu, t + tou::data::entrant_count); ++i) {
    const u32 e = entrant_at(t, i);
    rt::write8(cpu, e + tou::entrant::index_copy, u8(rt::read8(cpu, e + tou::entrant::index)));
    rt::write8(cpu, e + tou::entrant::b10, 0);
    if (i >= rt::read8(cpu, t + tou::data::players_in_match)) continue;
    const u32 port = t + tou::data::seats + tou::seat::kSize * i;
    rt::write16(cpu, port + tou::seat::name_id, u16(rt::read16(cpu, e + tou::entrant::name_id)));
    rt::write8(cpu, port + tou::seat::handicap, u8(rt::read8(cpu, e + tou::entrant::handicap)));
    rt::write8(cpu, port + tou::seat::character, u8(rt::read8(cpu, e + tou::entrant::character)));
    rt::write8(cpu, port + tou::seat::slot_type, u8(rt::read8(cpu, e + tou::entrant::slot_type)));
    rt::write8(cpu, port + tou::seat::costume, u8(rt::read8(cpu, e + tou::entrant::costume)));
    rt::write8(cpu, port + tou::seat::random_character, u8(rt::read8(cpu, e + tou::entrant::random_character)));
  }
}

// What the other menu freed: camera, text canvas, texts, lights and models;
// then the label and value texts of every option row, which leaves the
// state at the confirm row's rules choice.
u32 rebuild_screen(Cpu& cpu) {
  const u32 t = tou_data(cpu, 0);
  const u32 scene = rt::read32(cpu, at::lbl_804D664C);
  call_at_site(cpu, at::fn_80190174, kSole, {rt::read32(cpu, rt::read32(cpu, scene + 4))});
  call_at_site(cpu, at::fn_801902F0, kSole, {0});
  call_at_site(cpu, at::fn_80193308, kSole);
  call_at_site(cpu, at::fn_8019027C, kSole, {rt::read32(cpu, scene + 8)});
  call_at_site(cpu, at::fn_80193230, kSole);
  for (u32 page = 0;;) {
    set_state(cpu, t, page);
    if (i32(state_of(cpu, t)) > i32(kLastPage)) break;
    refresh(cpu, text_group::heading, 0);
    refresh(cpu, text_group::row_label, 1);
    refresh(cpu, text_group::row_value, 2);
    refresh(cpu, text_group::computer_count, 3);
    page = state_of(cpu, t) + 1;
  }
  return t;
}

}  // namespace

void fn_8019610C(Cpu& cpu) {
  const u32 td = cpu.regs.gpr[3], repeat = cpu.regs.gpr[4], pressed = cpu.regs.gpr[5];
  rt::Frame frame = open_frame_of(cpu, at::fn_8019610C);
  const u32 s = state_of(cpu, td);
  if (repeat & button::up) {
    if (s == kGoBack) {
      sound(cpu, interface_sound::kStep, 0);
      set_state(cpu, td, kStart);
    }
  } else if (repeat & button::down) {
    if (s == kStart) {
      sound(cpu, interface_sound::kStep, 1);
      set_state(cpu, td, kGoBack);
    }
  }
  const u32 now = state_of(cpu, td);
  if (pressed & button::a_or_start) {
    if (now == kStart) {
      sound(cpu, interface_sound::kAccept, 2);
      if (alternate(cpu, td)) {
        fill_ports_from_entrants(cpu);
        call_at_site(cpu, at::gm_SetNextGameModeStateId, 0, {kAlternateScene});
      } else {
        call_at_site(cpu, at::gm_SetNextGameModeStateId, 1, {kBracketScene});
      }
      call_at_site(cpu, at::gm_801A4B60, kSole);
    } else if (now == kGoBack) {
      sound(cpu, interface_sound::kBack, 3);
      set_state(cpu, td, rt::read32(cpu, at::lbl_804D6654));
    }
  } else if (pressed & button::b) {
    sound(cpu, interface_sound::kBack, 4);
    set_state(cpu, td, rt::read32(cpu, at::lbl_804D6654));
  }
}

void gm_80190EA4(Cpu& cpu) {
  rt::Frame frame = open_frame_of(cpu, at::gm_80190EA4);
  const u32 t = rebuild_screen(cpu);
  if (!alternate(cpu, t)) rebuild_preview(cpu, PreviewSites{1, kSole, kSole, kSole, kSole});
  rt::write32(cpu, t + tou::data::w20, 0);
  for (u32 i = 0; i < tou::data::kEntrants; ++i) {
    const u32 rule = rt::read8(cpu, call_at_site(cpu, at::gmMainLib_GetGameRules, kSole) + kSavedHandicapRule);
    rt::write8(cpu, entrant_at(t, i) + tou::entrant::handicap, rule == 1 ? 5 : 9);
  }
}

void gm_80190FE4(Cpu& cpu) {
  const u32 name = cpu.regs.gpr[3];
  rt::Frame frame = open_frame_of(cpu, at::gm_80190FE4);
  // The setup scene's frame leaves the tournament mode on the same request.
  if (call_at_site(cpu, at::mn_8022F218, kSole) != 0) return;
  const u32 t = rebuild_screen(cpu);
  rt::write32(cpu, t + tou::data::w20, 0);
  set_state(cpu, t, kNameColumn);
  if (name != kNoName) rt::write16(cpu, selected_entrant(cpu, t) + tou::entrant::name_id, u16(name));
  refresh(cpu, text_group::selected, 4);
  refresh(cpu, text_group::list, 5);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
