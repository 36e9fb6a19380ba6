// The result screen's input: the match resolved on the first frame, the
// champion's music after the last match, the winner's name revealed
// character by character, and then the next match or, after the last, the
// end of the tournament mode.
#include "game/tu/vantor__gm__gmtou_1/bracket_steps.h"
#include "game/tu/vantor__gm__gmtou_1/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_1 {

namespace {

// Runs one frame of the result screen. fn_8019AF50 has the match resolved if it is ready, steps
// the champion's music once no match is left, and advances a scene counter that drives both the
// name reveal and the waiting time. At 250 the name is complete, and only then, in the decide
// state, may the screen be left. The music keeps its own step and counter in the bytes at
// lbl_804D6680, apart from the scene counter.
constexpr u32 kFrame = 64;
constexpr u32 kNameAt = 0x14;  // the name buffer in the frame
constexpr u32 kNoMatchLeft = 6;
constexpr u32 kRevealFrom = 100, kFramesPerCharacter = 15, kRevealed = 250, kTimeOut = 7200;
constexpr u32 kSecondTrackAfter = 61;
constexpr u32 kMainMenuMode = 1;

namespace music {
// Byte offsets from lbl_804D6680. The scene entry clears step and counter, so the sequence starts
// afresh with each visit; fighter is written in step 0 before its first use.
constexpr u32 step = 0, fighter = 1, counter = 2;
}  // namespace music

u32 music_byte(Cpu& cpu, u32 field) { return rt::read8(cpu, at::lbl_804D6680 + field); }
void set_music_byte(Cpu& cpu, u32 field, u32 v) { rt::write8(cpu, at::lbl_804D6680 + field, u8(v)); }

// After the last match: the champion's victory music, then, once the
// driver is free, the champion's own track.
void champion_music(Cpu& cpu, u32 record) {
  switch (music_byte(cpu, music::step)) {
    case 0: {
      // The first seat that is used and has not lost is the champion. If none qualifies, the
      // fighter byte keeps its former value.
      for (u32 s = 0; s < tou::data::kSeats; ++s) {
        const u32 slot = slot_at(record, s);
        if (rt::read8(cpu, slot + tou::slot::used) != 0 && rt::read8(cpu, slot + tou::slot::lost) == 0) {
          set_music_byte(cpu, music::fighter, rt::read8(cpu, slot + tou::slot::character));
          break;
        }
      }
      const u32 kind = call_at_site(cpu, at::fn_8018F6FC, 0, {music_byte(cpu, music::fighter)});
      const u32 track = call_at_site(cpu, at::fn_80160400, kSole, {kind});
      call_at_site(cpu, at::lbAudioAx_80023F28, 0, {track});
      set_music_byte(cpu, music::step, 1);
      break;
    }
    case 1:
      // The test comes before the increment: counting from 0, the 62nd call sees 61 and moves on,
      // and the driver is first asked on the call after that.
      if (music_byte(cpu, music::counter) >= kSecondTrackAfter) set_music_byte(cpu, music::step, 2);
      set_music_byte(cpu, music::counter, music_byte(cpu, music::counter) + 1);
      break;
    case 2:
      if (call_at_site(cpu, at::lbAudioAx_80023730, kSole) == 0) {
        const u32 kind = call_at_site(cpu, at::fn_8018F6FC, 1, {music_byte(cpu, music::fighter)});
        const u32 track = call_at_site(cpu, at::lbAudioAx_8002305C, kSole, {kind, 0});
        call_at_site(cpu, at::lbAudioAx_80023F28, 1, {track});
        // Step 3 has no case of its own, so the second track is started just once.
        set_music_byte(cpu, music::step, 3);
      }
      break;
    default:
      break;
  }
}

void set_centre_text(Cpu& cpu, u32 td, u32 text, u32 site) {
  clear_float_args_flag(cpu);
  call_at_site(cpu, at::TUL_SisLib_803A70A0, site, {rt::read32(cpu, td + bracket_text::centre), text});
}

}  // namespace

void fn_8019AF50(Cpu& cpu) {
  // The argument must be taken from r3 before any guest call reuses the register, while the name
  // buffer's address needs the r1 set by frame_enter.
  const u32 td = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 name = cpu.regs.gpr[1] + kNameAt;
  rt::guest_memmove(cpu, name, at::lbl_803B7D04, bscene::kNameBytes);
  const u32 record = match_at(call_at_site(cpu, at::fn_8018F74C, kSole));
  if (state_of(cpu, td) == state::result_ready) call_at_site(cpu, at::fn_8019B860, kSole, {td});
  if (rt::read8(cpu, td + tou::data::b33) == kNoMatchLeft) champion_music(cpu, record);

  // A computer winner's screen takes any controller; with no winner found
  // the combined record is read too.
  const u32 winner = scene_byte(cpu, bscene::winner_slot);
  const u32 port = scene_byte(cpu, bscene::winner_kind) == tou::kCpuSlot || winner >= tou::data::kSeats
                       ? kAllControllers
                       : winner;
  call_at_site(cpu, at::gm_GetButtonsTriggered, kSole, {port});
  // The button mask is read from r4 straight after the call, so no other guest call may come
  // between.
  const u32 buttons = cpu.regs.gpr[4];

  const u32 c = scene_word(cpu, bscene::counter);
  if (rt::read32(cpu, record + winner_shown) != 0) {
    if (c < kRevealed) {
      set_scene_word(cpu, bscene::counter, c + 1);
      if (c + 1 >= kRevealFrom) {
        // A character takes two bytes and 15 frames: a new count of 114 copies nothing, 115 copies
        // 2 bytes, and 250 copies 20, the most this loop writes.
        const u32 bytes = 2 * ((c + 1 - kRevealFrom) / kFramesPerCharacter);
        for (u32 i = 0; i < bytes; ++i)
          rt::write8(cpu, name + i, u8(scene_byte(cpu, bscene::winner_name + i)));
      }
      set_centre_text(cpu, td, name, 0);
    } else {
      // Past the reveal the counter gains two per frame for a computer winner, so from 250 it
      // reaches 7200 after 3475 frames. For other winners it is set back to 250, so the time-out
      // never comes and a button is needed.
      set_scene_word(cpu, bscene::counter, c + 2);
      if (scene_byte(cpu, bscene::winner_kind) != tou::kCpuSlot && c + 2 >= kRevealed + 1)
        set_scene_word(cpu, bscene::counter, kRevealed);
      set_centre_text(cpu, td, at::lbl_804799D8 + bscene::winner_name, 1);
    }
  } else if (c <= kRevealed - 1) {
    // With no winner to show, the reveal is skipped by jumping straight to its end.
    set_scene_word(cpu, bscene::counter, kRevealed);
  }

  // The state is read afresh, since the calls above may have changed it.
  if (state_of(cpu, td) != state::decide || scene_word(cpu, bscene::counter) < kRevealed) return;
  if (rt::read8(cpu, td + tou::data::b33) == kNoMatchLeft) {
    if ((buttons & button::a_or_start) != 0 || scene_word(cpu, bscene::counter) >= kTimeOut) {
      call_at_site(cpu, at::gm_ChangeGameModeAfterCurrentScene, kSole, {kMainMenuMode});
      call_at_site(cpu, at::gm_801A4B60, kSole);
    }
    return;
  }
  // Between matches no button is needed: the screen moves on as soon as the name is complete.
  call_at_site(cpu, at::fn_8018EC48, kSole);
  set_state(cpu, td, state::prepare);
}

}  // namespace korv::game::tu::u_vantor_gm_gmtou_1
