#pragma once
// What the alternate bracket scene's functions share: the fields of the
// tournament record they use, the unit's counters and per-slot bytes, the slot
// rules (controller presence, the slot's x), the joint translation setters of
// the engine header and the entrant look-ups, all as the guest code has them
// inline.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/pad_status.h"
#include "game/records/tournament.h"
#include "game/records/tul_jobj.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/tournament_display_steps.h"
#include "game/tu/vantor__gm__gmtou_2/addresses.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace steps = tournament_steps;
using steps::kSole;

// TournamentData as this scene reads it (the one record layout, under the
// names of the scene's uses).
namespace tour {
namespace td = tournament::data;
constexpr u32 rounds = td::state;                   // s32, 27..30 selects the second intro loop
constexpr u32 variant = td::kind;                   // s32, 1: the front of the placing order leaves
constexpr u32 replaced = td::humans;                // s32, entrants replaced after each match
constexpr u32 stage = td::stage;                    // s32, fixed stage of the next match
constexpr u32 skip_sound = td::rebuild;             // u8, nonzero: no entry sound once
constexpr u32 entrant_count = td::entrant_count;    // u8
constexpr u32 players = td::players_in_match;       // u8, players per match
constexpr u32 handicap_switch = td::handicap_option;  // u8, nonzero: each slot gets a handicap element
constexpr u32 slot_label_text = td::texts + 4 * 5;  // u32, TUL_Text with one string per player slot
constexpr u32 name_texts = td::texts + 4 * 7;       // u32[16], TUL_Text of each entrant's name
constexpr u32 kNameTexts = (td::kSize - name_texts) / 4;
}  // namespace tour

// TournamentEntrant, with its place in the line after and before the
// rotation.
namespace entrant {
namespace te = tournament::entrant;
constexpr u32 kSize = te::kSize;
constexpr u32 slot_type = te::slot_type;
constexpr u32 handicap = te::handicap;
constexpr u32 character = te::character;  // menu order
constexpr u32 random_character = te::random_character;
constexpr u32 costume = te::costume;
constexpr u32 name_id = te::name_id;  // u16
constexpr u32 position = te::index_copy;
constexpr u32 prev_position = te::b10;
}  // namespace entrant

// TournamentSeat, one per controller port.
namespace player = tournament::seat;

constexpr u8 kNoPlayer = tournament::kNoSlot;
constexpr u32 kPlayers = 4;

// TournamentMatchSetup, the next match as the preload hand-offs take it
// (52 bytes, all words).
namespace setup {
constexpr u32 stage = 0;
inline u32 slot_type(u32 i) { return 4 + 4 * i; }
inline u32 kind(u32 i) { return 20 + 4 * i; }
inline u32 costume(u32 i) { return 36 + 4 * i; }
}  // namespace setup  // slot type of an empty player record

inline u32 entrant_at(u32 t, u32 e) { return t + tournament::data::entrants + entrant::kSize * e; }
inline u32 player_at(u32 t, u32 i) { return t + tournament::data::seats + player::kSize * i; }

// The unit's counters and per-slot bytes (lbl_80479A58).
namespace statics {
constexpr u32 base = at::lbl_80479A58;
constexpr u32 ready_counter = base + 0x00;   // u32
constexpr u32 scene_loop = base + 0x04;      // u16, fn_8019BF18
constexpr u32 intro_loop = base + 0x0E;      // u8, fn_8019BF8C
constexpr u32 clamped_count = base + 0x0F;   // u8, fn_8019C6AC
constexpr u32 settle_count = base + 0x1C;    // u8, fn_8019CBFC; never reset
inline u32 slot_loop(u32 i) { return base + 0x06 + 2 * i; }   // u16, fn_8019CA38
inline u32 drop_step(u32 i) { return base + 0x10 + i; }       // u8, fn_8019C744
inline u32 b_hold(u32 i) { return base + 0x18 + i; }          // u8
inline u32 slot_anim(u32 i) { return base + 0x1D + 6 * i; }   // TouAltSlotAnim
inline u32 ready_byte(u32 i) { return base + 0x38 + i; }      // u8, fn_8019C048
}  // namespace statics

// TouAltSlotAnim, six bytes.
namespace slot_anim {
constexpr u32 loop_start = 0;
constexpr u32 frame = 1;
constexpr u32 end = 2;
constexpr u32 phase = 3;
constexpr u32 ended = 4;
constexpr u32 loops = 5;
}  // namespace slot_anim

namespace phase {
constexpr u8 confirming = 1;
constexpr u8 confirmed = 2;
constexpr u8 cancelled = 3;
constexpr u8 leaving = 4;
}  // namespace phase

inline u8 slot_phase(Cpu& cpu, u32 i) { return rt::read8(cpu, statics::slot_anim(i) + slot_anim::phase); }

inline u32 tournament(Cpu& cpu, u32 site = kSole) { return call_at_site(cpu, at::gm_GetTournamentData, site); }

// The slot index kept in an element's user data.
inline u32 element_index(Cpu& cpu, u32 gobj, u32 site = kSole) {
  return call_at_site(cpu, at::fn_8018F62C, site, {gobj});
}

// What a slot element's proc takes first, in this order: the tournament
// record, the element's slot index and its joint.
struct SlotElement {
  u32 t;
  u32 i;
  u32 j;
};
inline SlotElement slot_element(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const u32 t = tournament(cpu);
  const u32 i = element_index(cpu, gobj);
  return {t, i, steps::element_joint(cpu, gobj)};
}

// A controller in the slot's port (only the index's low byte picks the port).
inline bool present(Cpu& cpu, u32 i) {
  return rt::read8(cpu, at::TUL_PadMasterStatus + tul_pad_status::kSize * (i & 0xFF) + tul_pad_status::error) == 0;
}

// The centre x of slot i among n slots.
inline f64 tou_slot_x(u32 n, u32 i) {
  const f64 x = f64(i32(i));
  if (n == 3) return ppc::fadds(6.5, ppc::fmsubs(13.0, x, 19.5));
  if (n == 4) return ppc::fmadds(13.0, x, -19.5);
  return ppc::fadds(6.5, ppc::fmsubs(13.0, ppc::fmuls(2.0, x), 19.5));
}
inline u32 players_now(Cpu& cpu, u32 t) { return rt::read8(cpu, t + tour::players); }

// The engine header's translation setters as this unit's copy has them: the
// assert texts and lines are the unit's, and K numbers a use of the setter in
// its function (its assert and its dirty marking share the number).
inline constexpr JointHeaderTexts kJointTexts{at::lbl_804D41D0, at::lbl_804D41D8, 0};
constexpr u32 kTranslateXLine = 932, kTranslateYLine = 947, kTranslateZLine = 962;

template <u32 K = 0>
inline void jobj_set_translate_x(Cpu& cpu, u32 j, f64 v) {
  set_joint_single<kBody, K, K>(cpu, kJointTexts, j, tul_jobj::translate + 0, v, kTranslateXLine);
}
template <u32 K = 0>
inline void jobj_set_translate_y(Cpu& cpu, u32 j, f64 v) {
  set_joint_single<kBody, K, K>(cpu, kJointTexts, j, tul_jobj::translate + 4, v, kTranslateYLine);
}
template <u32 K = 0>
inline void jobj_set_translate_z(Cpu& cpu, u32 j, f64 v) {
  set_joint_single<kBody, K, K>(cpu, kJointTexts, j, tul_jobj::translate + 8, v, kTranslateZLine);
}

// fn_8018FDC4: x, y and z of a joint, 666 leaving a component as it is.
constexpr f64 kKeep = 666.0;
inline void place(Cpu& cpu, u32 j, f64 x, f64 y, f64 z, u32 site = kSole) {
  steps::call_with(cpu, at::fn_8018FDC4, site, {j}, {x, y, z});
}

// An element of the scene: model k of the ModelSet list of the scene
// description whose address is the word at `desc` (both read anew), on
// process link 26 and render link 2, its animation 0 at `frame` and `proc`
// (or none) as its proc. Gives the element's GObj.
constexpr u32 kElementLink = 26, kElementRenderLink = 2;
inline u32 make_element(Cpu& cpu, u32 desc, u32 k, u32 proc, f64 frame, u32 site) {
  const u32 list = rt::read32(cpu, rt::read32(cpu, desc));
  return steps::call_with(cpu, at::fn_8019035C, site,
                          {0, rt::read32(cpu, list + 4 * k), 0, kElementLink, kElementRenderLink, 1, proc}, {frame});
}

// The x of the k-th place of the entrants' row.
inline f64 entrant_place_x(u32 k) { return ppc::fmsubs(5.999997138977051, f64(i32(k)), 21.5); }

// The entrant standing at place k of the line now, or before the last
// rotation; 0 when none does. Each use calls gm_GetTournamentData at its own
// site and reads the count anew for every entrant.
inline u32 entrant_with(Cpu& cpu, u32 field, i32 k, u32 site) {
  const u32 t = call_at_site(cpu, at::gm_GetTournamentData, site);
  for (u32 i = 0; i < rt::read8(cpu, t + tour::entrant_count); ++i)
    if (i32(rt::read8(cpu, entrant_at(t, i) + field)) == k) return i;
  return 0;
}
inline u32 entrant_at_position(Cpu& cpu, i32 k, u32 site) { return entrant_with(cpu, entrant::position, k, site); }
inline u32 entrant_at_prev_position(Cpu& cpu, i32 k, u32 site) {
  return entrant_with(cpu, entrant::prev_position, k, site);
}

// The icon frame of a character and costume: 201 for a random character,
// else what fn_8018F71C gives, left in f1 as it returns it.
inline void icon_frame_to_f1(Cpu& cpu, bool random, u32 character, u32 costume, u32 site = kSole) {
  if (random)
    set_fpr(cpu.regs, 1, 201.0);
  else
    call_at_site(cpu, at::fn_8018F71C, site, {character, costume});
}
// fn_8019044C with f1 as it stands.
inline void play_f1(Cpu& cpu, u32 j, u32 site = kSole) { call_at_site(cpu, at::fn_8019044C, site, {j}); }

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
