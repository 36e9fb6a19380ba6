#pragma once
// The steps the setup scene's ports repeat: their guest calls with site
// numbers (sounds, text refreshes, joint frames and flags), the
// records' addresses, the option limits and the bracket preview rebuild.
#include <initializer_list>

#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/tul_text.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/joint_child.h"
#include "game/shared/tournament_display_steps.h"
#include "game/tu/vantor__gm__gmtou_0/addresses.h"
#include "game/tu/vantor__gm__gmtou_0/setup_fields.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_gm_gmtou_0 {

using tournament_steps::call_with;
using tournament_steps::element_joint;
using tournament_steps::hide;
using tournament_steps::hide_one;
using tournament_steps::kSole;
using tournament_steps::play;
using tournament_steps::show;
using tournament_steps::show_one;

// Buttons of the engine's pad word (pad bit with its stick bit).
namespace button {
constexpr u32 left = 0x40001, right = 0x80002, up = 0x10008, down = 0x20004;
constexpr u32 a = 0x100, b = 0x200, x = 0x400, y = 0x800, start = 0x1000;
constexpr u32 a_or_b = 0x300, a_or_start = 0x1100;
constexpr u32 l = 0x40, r = 0x20;
}  // namespace button

// The setup texts that the refresh rebuilds.
namespace text_group {
constexpr u32 heading = 0, computer_count = 1, row_label = 2, row_value = 3, name_grid = 4, selected = 5, list = 6;
}  // namespace text_group

// The setup states that end the option rows and start the entrant list.
constexpr u32 kGenerationState = 9, kListState = 10;

inline rt::Frame open_frame_of(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

inline u32 tou_data(Cpu& cpu, u32 site = kSole) { return call_at_site(cpu, at::gm_GetTournamentData, site); }

inline void sound(Cpu& cpu, u32 id, u32 site) { call_at_site(cpu, at::lbAudioAx_80024030, site, {id}); }
inline void refresh(Cpu& cpu, u32 group, u32 site) { call_at_site(cpu, at::fn_80190ABC, site, {group}); }

// The refresh of the option rows' handlers: the groups of `full` when A or
// B is in either button set, then those of `always`; the calls take sites
// from `first` on, in that order.
inline void refresh_lists(Cpu& cpu, u32 held, u32 pressed, std::initializer_list<u32> full,
                          std::initializer_list<u32> always, u32 first) {
  u32 site = first;
  if ((held | pressed) & button::a_or_b)
    for (const u32 g : full) refresh(cpu, g, site++);
  else
    site += u32(full.size());
  for (const u32 g : always) refresh(cpu, g, site++);
}

// Records.
inline u32 state_of(Cpu& cpu, u32 td) { return rt::read32(cpu, td + tou::data::state); }
inline void set_state(Cpu& cpu, u32 td, u32 s) { rt::write32(cpu, td + tou::data::state, s); }
inline u32 option_at(u32 td, u32 row) { return td + tou::data::option_rows + 4 * row; }
inline i32 option(Cpu& cpu, u32 td, u32 row) { return i32(rt::read32(cpu, option_at(td, row))); }
inline void set_option(Cpu& cpu, u32 td, u32 row, i32 v) { rt::write32(cpu, option_at(td, row), u32(v)); }
inline bool alternate(Cpu& cpu, u32 td) { return rt::read32(cpu, td + tou::data::kind) != 0; }
inline u32 entrant_at(u32 td, u32 e) { return td + tou::data::entrants + tou::entrant::kSize * e; }
inline u32 setup_byte(Cpu& cpu, u32 field) { return rt::read8(cpu, at::lbl_804799B8 + field); }
inline void set_setup_byte(Cpu& cpu, u32 field, u32 v) { rt::write8(cpu, at::lbl_804799B8 + field, u8(v)); }
// The entrant under the list cursor, both bytes read now.
inline u32 selected_entrant(Cpu& cpu, u32 td) {
  return entrant_at(td, setup_byte(cpu, setup_scene::list_cursor) + setup_byte(cpu, setup_scene::list_top));
}
inline bool fighter_available(Cpu& cpu, u32 choice) {
  return rt::read8(cpu, at::lbl_803D9D20 + tou_tables::available + choice) != 0;
}

// The limits of option row `row` in the column of the variant, read now.
inline i32 row_minimum(Cpu& cpu, u32 td, u32 row) {
  return i32(rt::read8(cpu, at::lbl_803D9F80 + setup_tables::minimum + 2 * row + (alternate(cpu, td) ? 1 : 0)));
}
inline i32 row_maximum(Cpu& cpu, u32 td, u32 row) {
  return i32(rt::read8(cpu, at::lbl_803D9F80 + setup_tables::maximum + 2 * row + (alternate(cpu, td) ? 1 : 0)));
}

// Every indicator is hidden until the entrants are made; the joint and the
// state when it is shown.
struct Shown {
  u32 joint;
  u32 td;
  i32 state;
  bool visible;
};

inline Shown show_after_generation(Cpu& cpu, u32 gobj) {
  const u32 joint = element_joint(cpu, gobj);
  const u32 td = tou_data(cpu);
  const i32 s = i32(state_of(cpu, td));
  if (s <= i32(kGenerationState)) {
    hide(cpu, joint, 0);
    return {joint, td, s, false};
  }
  show(cpu, joint);
  return {joint, td, s, true};
}

// The text at `field` of TournamentData drawn or skipped.
inline void set_text_hidden(Cpu& cpu, u32 td, u32 field, bool hidden) {
  rt::write8(cpu, rt::read32(cpu, td + field) + tul_text::hidden, hidden ? 1 : 0);
}

// Sites of the calls that make one bracket preview rebuild.
struct PreviewSites {
  u32 data = kSole, clear = kSole, build = kSole, fov = kSole, target = kSole;
};

// The old preview's objects deleted, the bracket records and lines of the
// layout rebuilt and the preview camera aimed, its floats read now.
inline void rebuild_preview(Cpu& cpu, const PreviewSites& sites = {}) {
  const u32 t = tou_data(cpu, sites.data);
  call_at_site(cpu, at::fn_8018EC7C, sites.clear);
  call_with(cpu, at::fn_8018E618, sites.build, {rt::read32(cpu, option_at(t, 2)), 1},
            {f32_at(cpu, at::kPreviewRebuildArg)});
  call_with(cpu, at::fn_80190480, sites.fov, {}, {f32_at(cpu, at::kPreviewFov)});
  call_with(
      cpu, at::fn_80190520, sites.target, {},
      {f32_at(cpu, at::kPreviewTarget), f32_at(cpu, at::kPreviewTarget + 4), f32_at(cpu, at::kPreviewTarget + 8)});
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_0
