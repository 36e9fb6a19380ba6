// The scene's frame: the leave request, the ready countdown once every
// player stands confirmed, each player's character, costume and random flag,
// confirm and cancel, the long B hold back to the set-up, and the current
// choices handed to the preload cache.
#include "game/tu/vantor__gm__gmtou_2/ports.h"
#include "game/tu/vantor__gm__gmtou_2/scene_data.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {

namespace {

namespace button {
constexpr u32 dpad_left = 0x0001, dpad_right = 0x0002;
constexpr u32 r = 0x0020, l = 0x0040;
constexpr u32 a = 0x0100, b = 0x0200, x = 0x0400, y = 0x0800, start = 0x1000;
constexpr u32 stick_left = 0x00040000, stick_right = 0x00080000;
}  // namespace button

constexpr u32 kAllPorts = 4;
constexpr u8 kReadyFrame = 60;
constexpr u32 kCountdownFrames = 30;
constexpr u8 kLeaveHoldFrames = 91;
constexpr u32 kLastMenuEntry = 25, kFirstMenuEntry = 0;  // fn_8018F6DC's arguments
constexpr u32 kNoNameTag = 120;
constexpr u32 kRumbleKind = 11, kRumbleLength = 20;
constexpr u32 kSetupSlot = 12;
constexpr u32 kMainMenuMode = 1;
constexpr u32 kSetupScene = 0;

namespace sound {
constexpr u32 back = 0, confirm = 1, move = 2;
}  // namespace sound

// The call sites of the handler's inline entrant look-ups (gm_GetTournamentData
// is the handler's own first one).
namespace lookup {
constexpr u32 random_flag = 1;
constexpr u32 previous_flag = 2, previous_character = 3, previous_costume_reset = 4;
constexpr u32 next_flag = 5, next_character = 6, next_costume_reset = 7;
constexpr u32 costume_up = 8, costume_down = 9;
}  // namespace lookup

void play_sound(Cpu& cpu, u32 id, u32 site) { call_at_site(cpu, at::lbAudioAx_80024030, site, {id}); }

// True in any phase but confirming and confirmed, so a player who has cancelled can choose again.
bool choosing(Cpu& cpu, u32 i) {
  const u8 p = slot_phase(cpu, i);
  return p != phase::confirming && p != phase::confirmed;
}

// The previous or next character that can be chosen, the random flag
// cleared and the costume back to the first, in the player and its entrant.
// Site numbers the two expansions: 0 the previous character, 1 the next;
// Flag, Character and Costume their entrant look-ups, Sound their sound.
template <u32 Site, u32 Flag, u32 Character, u32 Costume, u32 Sound>
void change_character(Cpu& cpu, u32 t, u32 i) {
  const u32 pl = player_at(t, i);
  play_sound(cpu, sound::move, Sound);
  u32 e = entrant_at_position(cpu, i32(i), Flag);
  rt::write8(cpu, entrant_at(t, e) + entrant::random_character, 0);
  rt::write8(cpu, pl + player::random_character, 0);
  u8 k = rt::read8(cpu, pl + player::character);
  // Steps until the menu entry maps to an unlocked character, going round at the ends: from 0 the
  // previous entry is what fn_8018F6DC gives for 25, and from that last entry the next is what it
  // gives for 0. If no other character is unlocked, the search comes back to the current one.
  // Without any unlocked entry it would not end.
  do {
    if constexpr (Site == 1) {
      const i32 m = i32(call_at_site(cpu, at::fn_8018F6DC, 1, {kLastMenuEntry}));
      k = m > i32(k) ? u8(k + 1) : u8(call_at_site(cpu, at::fn_8018F6DC, 2, {kFirstMenuEntry}));
    } else {
      k = k != 0 ? u8(k - 1) : u8(call_at_site(cpu, at::fn_8018F6DC, 0, {kLastMenuEntry}));
    }
  } while (call_at_site(cpu, at::gm_IsCKindUnlocked, Site, {u8(call_at_site(cpu, at::fn_8018F6FC, Site, {k}))}) == 0);
  // Stored only after the search, so a locked character never reaches the player or its entrant.
  // The entrant's copy matters because the refill after a rotation reads the entrants.
  rt::write8(cpu, pl + player::character, k);
  e = entrant_at_position(cpu, i32(i), Character);
  rt::write8(cpu, entrant_at(t, e) + entrant::character, rt::read8(cpu, pl + player::character));
  e = entrant_at_position(cpu, i32(i), Costume);
  // A costume number belongs to one character and may not exist for the next, so it starts again
  // from 0.
  rt::write8(cpu, pl + player::costume, 0);
  rt::write8(cpu, entrant_at(t, e) + entrant::costume, 0);
}

void copy_costume_to_entrant(Cpu& cpu, u32 t, u32 i, u32 site) {
  const u32 e = entrant_at_position(cpu, i32(i), site);
  rt::write8(cpu, entrant_at(t, e) + entrant::costume, rt::read8(cpu, player_at(t, i) + player::costume));
}

// The buttons pressed this frame: confirm, cancel or a costume step.
void pressed_buttons(Cpu& cpu, u32 t, u32 i, u32 trig) {
  // One action per frame, with A or Start before B, and B before X and Y. Confirming is refused
  // only once the slot is confirmed, and B cancels only a confirmed slot, so B does nothing here
  // while the slot is still confirming.
  const u32 pl = player_at(t, i);
  const u32 phase_byte = statics::slot_anim(i) + slot_anim::phase;
  if (trig & (button::a | button::start)) {
    if (slot_phase(cpu, i) == phase::confirmed) return;
    play_sound(cpu, sound::confirm, 4);
    rt::write8(cpu, phase_byte, phase::confirming);
    // Tag numbers above 120 are passed as 120.
    const u32 tag = rt::read16(cpu, pl + player::name_id);
    call_from<kBody, at::gm_80167858>(cpu, {i, tag <= kNoNameTag ? tag : kNoNameTag, kRumbleKind, kRumbleLength});
  } else if (trig & button::b) {
    if (slot_phase(cpu, i) != phase::confirmed) return;
    play_sound(cpu, sound::back, 5);
    rt::write8(cpu, phase_byte, phase::cancelled);
  } else if (choosing(cpu, i)) {
    if (trig & button::x) {
      const u32 kind = u8(call_at_site(cpu, at::fn_8018F6FC, 2, {rt::read8(cpu, pl + player::character)}));
      const u8 n = u8(call_from<kBody, at::gm_GetNumCostumesForCKind>(cpu, {kind}));
      const u8 c = rt::read8(cpu, pl + player::costume);
      // The costume stops at the ends instead of going round: with four costumes X goes up to 3
      // and stays there, and Y stays at 0. The signed comparison also leaves the costume alone if
      // the count is 0.
      if (i32(n) - 1 > i32(c)) rt::write8(cpu, pl + player::costume, u8(c + 1));
      copy_costume_to_entrant(cpu, t, i, lookup::costume_up);
    } else if (trig & button::y) {
      const u8 c = rt::read8(cpu, pl + player::costume);
      if (c != 0) rt::write8(cpu, pl + player::costume, u8(c - 1));
      copy_costume_to_entrant(cpu, t, i, lookup::costume_down);
    }
  }
}

// One player's frame; false when a long B hold ends the scene.
bool player_input(Cpu& cpu, u32 t, u32 i) {
  const u32 trig = call_at_site(cpu, at::fn_8018F640, 1, {i});
  const u32 rep = call_at_site(cpu, at::fn_8018F674, 1, {i});
  const u32 held = call_at_site(cpu, at::fn_8018F6A8, 0, {i});
  const u32 hold = statics::b_hold(i);
  // The hold is counted in every phase, before the choices are handled. The 91st frame in a row
  // ends the scene, and one frame without B sets the count back to 0.
  if (held & button::b) {
    rt::write8(cpu, hold, u8(rt::read8(cpu, hold) + 1));
    if (rt::read8(cpu, hold) >= kLeaveHoldFrames) {
      play_sound(cpu, sound::confirm, 1);
      call_from<kBody, at::gm_SetNextGameModeStateId>(cpu, {kSetupScene});
      call_at_site(cpu, at::gm_801A4B60, 1);
      return false;
    }
  } else {
    rt::write8(cpu, hold, 0);
  }
  if (choosing(cpu, i)) {
    // L and R held together set the random flag in both the entrant and the player. This comes
    // before the left and right steps, so a step in the same frame clears the flag again.
    if ((call_at_site(cpu, at::fn_8018F6A8, 1, {i}) & button::l) &&
        (call_at_site(cpu, at::fn_8018F6A8, 2, {i}) & button::r)) {
      const u32 e = entrant_at_position(cpu, i32(i), lookup::random_flag);
      rt::write8(cpu, entrant_at(t, e) + entrant::random_character, 1);
      rt::write8(cpu, player_at(t, i) + player::random_character, 1);
    }
    if (rep & (button::stick_left | button::dpad_left))
      change_character<0, lookup::previous_flag, lookup::previous_character, lookup::previous_costume_reset, 2>(cpu, t, i);
    else if (rep & (button::stick_right | button::dpad_right))
      change_character<1, lookup::next_flag, lookup::next_character, lookup::next_costume_reset, 3>(cpu, t, i);
  }
  pressed_buttons(cpu, t, i, trig);
  return true;
}

// Builds the 52-byte set-up at 12..63 of the caller's stack frame, as this function enters no
// frame of its own. All four slots are filled, and fn_8019EE80 then copies the first
// players-per-match of them.
void hand_to_preload(Cpu& cpu, u32 t) {
  const u32 s = cpu.regs.gpr[1] + kSetupSlot;
  const u32 stage = call_from<kBody, at::fn_80196564>(cpu, {t}) != 0 ? call_from<kBody, at::fn_8019655C>(cpu)
                                                                     : rt::read32(cpu, t + tour::stage);
  rt::write32(cpu, s + setup::stage, stage);
  for (u32 j = 0; j < kPlayers; ++j) {
    const u32 pl = player_at(t, j);
    rt::write32(cpu, s + setup::slot_type(j), rt::read8(cpu, pl + player::slot_type));
    rt::write32(cpu, s + setup::kind(j), call_at_site(cpu, at::fn_8018F6FC, 3, {rt::read8(cpu, pl + player::character)}));
    rt::write32(cpu, s + setup::costume(j), rt::read8(cpu, pl + player::costume));
  }
  call_from<kBody, at::fn_8019EE80>(cpu, {s});
}

}  // namespace

void gm_Scene_TouAlt_OnFrame(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 t = tournament(cpu, 0);
  call_at_site(cpu, at::fn_8018F674, 0, {kAllPorts});
  call_at_site(cpu, at::fn_8018F640, 0, {kAllPorts});
  // A leave request ends the frame before the ready count or any player's input is looked at.
  if (call_from<kBody, at::mn_8022F218>(cpu) != 0) {
    play_sound(cpu, sound::back, 0);
    call_from<kBody, at::mn_8022F268>(cpu);
    call_at_site(cpu, at::gm_801A4B60, 0);
    call_from<kBody, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kMainMenuMode});
    return;
  }
  // A slot counts as ready when its phase is confirmed, its animation has reached frame 60 and its
  // controller is present. Pulling out a controller therefore stops the countdown.
  u32 ready = 0;
  for (u32 i = 0; i < players_now(cpu, t); ++i) {
    const u32 a = statics::slot_anim(i);
    if (rt::read8(cpu, a + slot_anim::phase) == phase::confirmed && rt::read8(cpu, a + slot_anim::frame) >= kReadyFrame &&
        present(cpu, i))
      ++ready;
  }
  if (ready == players_now(cpu, t)) {
    rt::write32(cpu, statics::ready_counter, rt::read32(cpu, statics::ready_counter) + 1);
    // Reached on the 30th ready frame in a row. The current places are saved as prev_position
    // before the scene moves on, because the rotation after the match finds its entrants by that
    // field.
    if (rt::read32(cpu, statics::ready_counter) >= kCountdownFrames) {
      for (u32 e = 0; e < rt::read8(cpu, t + tour::entrant_count); ++e)
        rt::write8(cpu, entrant_at(t, e) + entrant::prev_position, rt::read8(cpu, entrant_at(t, e) + entrant::position));
      call_from<kBody, at::fn_801965C4>(cpu);
    }
    // No input is read during the countdown, so a player can't cancel by pressing B, and the B
    // hold counters stand still.
    return;
  }
  rt::write32(cpu, statics::ready_counter, 0);
  // Slots without a controller are passed over. When a long B hold ends the scene, the remaining
  // players are not read and nothing is handed to the preload cache.
  for (u32 i = 0; i < players_now(cpu, t); ++i)
    if (present(cpu, i) && !player_input(cpu, t, i)) return;
  hand_to_preload(cpu, t);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
