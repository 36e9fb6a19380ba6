#pragma once
// The steps the bracket scene's ports repeat: their guest calls with site
// numbers, the records' addresses, the match-up phase test, the players' x
// positions and the joint header's inline setters as the unit expands them.
#include <initializer_list>

#include "game/port.h"
#include "game/records/interface_sound.h"
#include "game/records/tul_jobj.h"
#include "game/records/tul_text.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/tournament_display_steps.h"
#include "game/tu/vantor__gm__gmtou_1/addresses.h"
#include "game/tu/vantor__gm__gmtou_1/bracket_fields.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

using tournament_steps::call_with;
using tournament_steps::element_joint;
using tournament_steps::hide;
using tournament_steps::kSole;
using tournament_steps::play;
using tournament_steps::show;

// Buttons of the engine's pad word (pad bit with its stick bit).
namespace button {
constexpr u32 up = 0x10008, down = 0x20004;
constexpr u32 a_or_start = 0x1100, b_or_x = 0x600, x = 0x400;
constexpr u32 quit = 0x1160;  // L, R, A and Start
}  // namespace button

constexpr u32 kAllControllers = 4;
constexpr u32 kNoSavedName = 120;
constexpr f64 kKeep = 666.0;  // a translation component the library's setter leaves alone

inline rt::Frame open_frame_of(Cpu& cpu, u32 function) { return rt::frame_enter(cpu, guest_frame_size(cpu, function)); }

inline u32 tou_data(Cpu& cpu, u32 site = kSole) { return call_at_site(cpu, at::gm_GetTournamentData, site); }
inline void sound(Cpu& cpu, u32 id, u32 site = kSole) { call_at_site(cpu, at::lbAudioAx_80024030, site, {id}); }

// Records.
inline i32 state_of(Cpu& cpu, u32 td) { return i32(rt::read32(cpu, td + tou::data::state)); }
inline void set_state(Cpu& cpu, u32 td, i32 s) { rt::write32(cpu, td + tou::data::state, u32(s)); }
inline u32 port_at(u32 td, u32 p) { return td + tou::data::seats + tou::seat::kSize * p; }
inline u32 port_byte(Cpu& cpu, u32 td, u32 p, u32 field) { return rt::read8(cpu, port_at(td, p) + field); }
inline u32 players(Cpu& cpu, u32 td) { return rt::read8(cpu, td + tou::data::players_in_match); }
inline u32 match_at(u32 e) { return at::lbl_80473AB8 + tou::node::kSize * e; }
inline u32 slot_at(u32 record, u32 s) { return record + tou::node::slots + tou::slot::kSize * s; }
inline u32 result_block(u32 p) { return at::gm_80477738 + result_copy::blocks + result_copy::kBlockSize * p; }
inline u32 scene_word(Cpu& cpu, u32 field) { return rt::read32(cpu, at::lbl_804799D8 + field); }
inline void set_scene_word(Cpu& cpu, u32 field, u32 v) { rt::write32(cpu, at::lbl_804799D8 + field, v); }
inline u32 scene_byte(Cpu& cpu, u32 field) { return rt::read8(cpu, at::lbl_804799D8 + field); }
inline void set_scene_byte(Cpu& cpu, u32 field, u32 v) { rt::write8(cpu, at::lbl_804799D8 + field, u8(v)); }
inline u32 panel_at(u32 p) { return at::lbl_804799D8 + bscene::panels + panel::kSize * p; }
inline u32 panel_byte(Cpu& cpu, u32 p, u32 field) { return rt::read8(cpu, panel_at(p) + field); }
inline void set_panel_byte(Cpu& cpu, u32 p, u32 field, u32 v) { rt::write8(cpu, panel_at(p) + field, u8(v)); }
inline u32 input_of(Cpu& cpu, u32 p) { return scene_byte(cpu, bscene::inputs + p); }
inline void set_input(Cpu& cpu, u32 p, u32 v) { set_scene_byte(cpu, bscene::inputs + p, v); }
inline bool controller_missing(Cpu& cpu, u32 p) {
  return rt::read8(cpu, at::TUL_PadMasterStatus + pad::kSize * p + pad::error) != 0;
}
// Model k of the scene description whose address the word `desc_word` holds.
inline u32 model_of(Cpu& cpu, u32 desc_word, u32 k) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, desc_word) + scene_desc::models) + 4 * k);
}
inline u32 first_of_list(Cpu& cpu, u32 desc_word, u32 list) {
  return rt::read32(cpu, rt::read32(cpu, rt::read32(cpu, desc_word) + list));
}
// Label codes of players without a saved name go to the rumble as "none".
inline u32 rumble_name(u32 label) { return label < 121 ? label : kNoSavedName; }

inline bool matchup_phase(i32 s) { return s >= state::build_matchup && s <= state::matchup_last; }

// A counter as the guest converts it: an unsigned word to a single.
inline f64 single_of(u32 v) { return ppc::frsp(f64(v)); }

// The x position of player p's column: 13i - 19.5 for four players, shifted
// by 6.5 for three, and every second place of four for two.
inline f64 player_x(Cpu& cpu, u32 td, u32 p) {
  const u32 n = players(cpu, td);
  const f64 i = single_of(p);
  if (n == 4) return ppc::fmsubs(13.0, i, 19.5);
  if (n == 3) return ppc::fadds(ppc::fmsubs(13.0, i, 19.5), 6.5);
  return ppc::fadds(ppc::fmsubs(13.0, ppc::fmuls(2.0, i), 19.5), 6.5);
}

// The unit's copy of the joint header: its assert texts and the lines of the
// setters it expands.
inline constexpr JointHeaderTexts kJointTexts{at::kJointHeaderFile, at::kNullJointText, 0};
namespace joint_line {
constexpr u32 translate_x = 932, translate_y = 947, translate_z = 962, translate = 916, scale = 760;
constexpr u32 get_translate = 979, get_scale = 823, sample_height = 1006;
}  // namespace joint_line

// The inline translation setters; K numbers the matrix marking among the
// caller's calls of TUL_JObjSetMtxDirtySub, A its __assert among the caller's.
inline void set_translate_component(Cpu& cpu, u32 joint, u32 axis, f64 value, u32 line, u32 k, u32 a) {
  if (joint == 0) call_at_site(cpu, at::__assert, a, {kJointTexts.file, line, kJointTexts.null_joint});
  store_f32(cpu, joint + tul_jobj::translate + 4 * axis, value);
  if (jobj_marking_calls(cpu, joint)) call_at_site(cpu, at::TUL_JObjSetMtxDirtySub, k, {joint});
}
inline void set_translate_z(Cpu& cpu, u32 joint, f64 z, u32 k = kSole, u32 a = kSole) {
  set_translate_component(cpu, joint, 2, z, joint_line::translate_z, k, a);
}

// The first child of a joint, 0 for none; the next sibling likewise.
inline u32 child_or_null(Cpu& cpu, u32 joint) { return joint == 0 ? 0 : rt::read32(cpu, joint + tul_jobj::child); }
inline u32 next_or_null(Cpu& cpu, u32 joint) { return joint == 0 ? 0 : rt::read32(cpu, joint + tul_jobj::next); }

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
