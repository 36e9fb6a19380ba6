// The callbacks of the start and end displays, the end actions of a match,
// the end delay with the hand-off to a single-player follow-up screen, and
// the result record's mode hook and per-player bonus blocks.
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"
#include "game/tu/vantor__gm__gmvs/result_fill.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
constexpr u32 kMatchEndCallback = kRules + 0x50;
constexpr u32 kFixedModeDisplay = 3;
constexpr u32 kNoDisplayKind = 8;
constexpr u32 kStartDisplayKind = 4;
constexpr u32 kRecordSound = 40001;
constexpr u32 kRecordVoice = 325;
constexpr u32 kCloseVoice = 329;
constexpr u32 kCloseValue = 40;
constexpr u32 kNameCue = 13;
constexpr u32 kRecordCueDelay = 90;
constexpr u32 kClassicMode = 3;
constexpr u32 kAllStarMode = 15;
constexpr u32 kRecordStageFirst = 33;
constexpr u32 kRecordStageLast = 58;
constexpr u32 kEventMode = 43;
constexpr u32 kBonusQuery = 2;
constexpr u32 kEndPause = 4;
constexpr u32 kHandOffPause = 5;

// The player-one name cue of the single-player endings.
template <u32 Self, u32 K>
void name_cue(Cpu& cpu, u32 delay) {
  const u32 n = call_from<Self, at::Player_GetNametagSlotID, K>(cpu, {0}) & 0xFF;
  const u32 port = call_from<Self, at::Player_GetPadPort, K>(cpu, {0});
  call_from<Self, at::gm_80167858, K>(cpu, {port, n, kNameCue, delay});
}

// The single-player record check of the all-star and classic stages.
void record_check(Cpu& cpu) {
  // Borrows two words of fn_8016C7F0's frame, at 0x20 and 0x24 above the stack pointer, for
  // Ground_801C1DE4 to fill. It must be called from inside that 56-byte frame.
  constexpr u32 self = at::fn_8016C7F0;
  const u32 a = call_from<self, at::gm_801B6320>(cpu);
  const u32 b = call_from<self, at::gm_GetAllStarData>(cpu);
  const u32 m = call_from<self, at::gm_GetCurrentGameMode, 2>(cpu) & 0xFF;
  // Both data calls are made in either mode; the mode then decides which block supplies the
  // character kind in its first byte.
  const u32 c = byte_at(cpu, m == kAllStarMode ? a : b);
  const u32 s = call_from<self, at::gm_CKindToSelKind>(cpu, {c}) & 0xFF;
  const u32 rec = call_from<self, at::gmMainLib_8015D438>(cpu, {s});
  call_from<self, at::gmMainLib_8015D450>(cpu, {s});
  const u32 sp = cpu.regs.gpr[1];
  call_from<self, at::Ground_801C1DE4>(cpu, {sp + 0x24, sp + 0x20});
  const u32 x = rt::read32(cpu, sp + 0x24);
  const u32 k = call_from<self, at::gmMainLib_8015D48C>(cpu, {s});
  // The record path needs x to be 0. A k of 0 then accepts any time, and otherwise the frame count
  // must be strictly lower than the stored one, so an equal time does not count.
  if (x == 0 && (k == 0 || rt::read32(cpu, kC + mc::frame_count) < rt::read32(cpu, rec))) {
    rt::write32(cpu, kC + mc::end_id_a, kRecordSound);
    rt::write32(cpu, kC + mc::end_id_b, kRecordVoice);
    name_cue<self, 1>(cpu, kRecordCueDelay);
    return;
  }
  // The value is compared as signed, so a negative one changes nothing, and neither does an x of 0
  // that failed the time test above.
  if (i32(rt::read32(cpu, sp + 0x24)) > 0) {
    rt::write32(cpu, kC + mc::end_id_b, kCloseVoice);
    set_byte(cpu, kC + mc::end_value_c, kCloseValue);
  }
}
}  // namespace

// The last step of the start sequence: it sets the clock running. fn_8016B88C is the counterpart
// that stops it.
void fn_8016B784(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016B784>(cpu);
  set_byte(cpu, kC + mc::clock_running, 1);
  call_from<at::fn_8016B784, at::grArdvale_801D4150>(cpu);
}

// The first callback of the versus and sudden-death displays. Its argument is saved before the
// first call, because it decides afterwards which of the two stage calls is made.
void fn_8016B7B4(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016B7B4>(cpu);
  constexpr u32 self = at::fn_8016B7B4;
  const u32 a = cpu.regs.gpr[3];
  call_from<self, at::Ground_801C1154>(cpu);
  if (a == kFixedModeDisplay)
    call_from<self, at::grArdvale_801D4084>(cpu);
  else
    call_from<self, at::grArdvale_801D410C>(cpu);
  call_from<self, at::un_802FD404>(cpu);
}

// The second callback of those displays. It gives the fighters their input and then opens another
// display with fn_8016B784 as its callback, so input is switched on before the clock is.
void fn_8016B7F8(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016B7F8>(cpu);
  constexpr u32 self = at::fn_8016B7F8;
  call_from<self, at::ftLib_EnableAllInput>(cpu);
  call_from<self, at::Stage_802252E4>(cpu, {rt::read16(cpu, kStageKind), 0});
  call_from<self, at::grArdvale_801D4040>(cpu);
  const u32 kind = rules_bit(cpu, 11) != 0 ? kNoDisplayKind : kStartDisplayKind;
  call_from<self, at::ifStatus_802F6EA4>(cpu, {kind, kNoPort, kNoPort, 0, 0, at::fn_8016B784});
  call_from<self, at::un_802FD428>(cpu);
}

// Stops the clock in every case; a nonzero argument only skips the grArdvale_801D40C8 call.
void fn_8016B88C(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016B88C>(cpu);
  constexpr u32 self = at::fn_8016B88C;
  const u32 flag = cpu.regs.gpr[3];
  call_from<self, at::Ground_801C1158>(cpu);
  if (flag == 0) call_from<self, at::grArdvale_801D40C8>(cpu);
  set_byte(cpu, kC + mc::clock_running, 0);
}

// Lets modes 3, 4 and 5 add their own data to the record in r3. Nothing happens unless
// result_taken is set, which fn_8016D634 does before it fills the result.
void fn_8016C46C(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016C46C>(cpu);
  constexpr u32 self = at::fn_8016C46C;
  const u32 record = cpu.regs.gpr[3];
  if (byte_at(cpu, kC + mc::result_taken) == 0) return;
  switch (call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) {
    case 5: call_from<self, at::fn_8018A364>(cpu, {record}); break;
    case 4: call_from<self, at::fn_8017E8A4>(cpu, {record}); break;
    case 3: call_from<self, at::fn_8017EE40>(cpu, {record}); break;
    default: break;
  }
}

// Fills the bonus block of each occupied slot. Occupancy is read from the record and not from the
// live player, so the record's player entries must be filled first, as fill_result_once does.
void fn_8016C4F4(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016C4F4>(cpu);
  constexpr u32 self = at::fn_8016C4F4;
  const u32 record = cpu.regs.gpr[3];
  for (u32 i = 0; i < kSlots; ++i) {
    if (byte_at(cpu, mr::player(record, i) + mr::player_result::slot_type) == kEmptySlot) continue;
    call_from<self, at::pl_80039450>(cpu, {i});
    const u32 block = record + mr::bonus_blocks + mr::bonus_block::kSize * i;
    for (u32 k = 0; k < mr::bonus_block::kCount; ++k) {
      set_byte(cpu, block + mr::bonus_block::earned + k,
               call_from<self, at::fn_80170110>(cpu, {record, k, kBonusQuery, i}));
      u32 v = 0;
      // Tests the stored byte, so only the low byte of the answer decides. An unearned bonus gets
      // an explicit 0, which leaves no stale value in the block. Flags take one byte each and
      // values four.
      if (byte_at(cpu, block + mr::bonus_block::earned + k) != 0) {
        const u32 id = call_from<self, at::fn_8016F1F0>(cpu, {k});
        v = call_from<self, at::fn_8016FAD4>(cpu, {record, id, kBonusQuery, i});
      }
      rt::write32(cpu, block + mr::bonus_block::value + 4 * k, v);
    }
  }
}

// Runs the actions at the end of a match: the rules' callback, rumble, sound and countdown
// clean-up, then the cues for particular modes. The frame also holds the two words that
// record_check works with.
void fn_8016C7F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::fn_8016C7F0;
  const u32 callback = rt::read32(cpu, kMatchEndCallback);
  if (callback != 0) {
    // The callback receives the end reason in r3, and runs before the clean-up below.
    cpu.regs.gpr[3] = byte_at(cpu, kC + mc::end_reason);
    call_pointer_from<self>(cpu, callback);
  }
  call_from<self, at::TUL_PadRumbleRemoveAll>(cpu);
  call_from<self, at::TUL_PadRumbleOn, 0>(cpu, {0});
  call_from<self, at::TUL_PadRumbleOn, 1>(cpu, {1});
  call_from<self, at::TUL_PadRumbleOn, 2>(cpu, {2});
  call_from<self, at::TUL_PadRumbleOn, 3>(cpu, {3});
  if (rules_bit(cpu, 13) == 0) call_from<self, at::lbAudioAx_800236DC>(cpu);
  call_from<self, at::lbAudioAx_80023694>(cpu);
  call_from<self, at::lbAudioAx_80024C84>(cpu);
  call_from<self, at::ifTime_FreeCountdown>(cpu);
  if (byte_at(cpu, kC + mc::end_reason) == er::kPlayerOneOut && rules_bit(cpu, 35) != 0) {
    name_cue<self, 0>(cpu, 0);
    call_from<self, at::Camera_RequestQuake>(cpu, {4, 0});
  }
  // Mode 15 is checked on every stage, mode 3 only on stage kinds 33 to 58 inclusive.
  const u32 mode = call_from<self, at::gm_GetCurrentGameMode, 0>(cpu) & 0xFF;
  bool check = mode == kAllStarMode;
  if (!check && (call_from<self, at::gm_GetCurrentGameMode, 1>(cpu) & 0xFF) == kClassicMode) {
    const u32 stage = rt::read16(cpu, kStageKind);
    check = stage >= kRecordStageFirst && stage <= kRecordStageLast;
  }
  if (check) record_check(cpu);
  // The cue is played only if the record sound is already waiting in end_id_a.
  if ((call_from<self, at::gm_GetCurrentGameMode, 3>(cpu) & 0xFF) == kEventMode &&
      rt::read32(cpu, kC + mc::end_id_a) == kRecordSound)
    name_cue<self, 2>(cpu, kRecordCueDelay);
  // The unsigned byte subtraction makes one test of a range: modes 33 to 38 pass, while mode 32
  // wraps to 255 and fails.
  if (u8((call_from<self, at::gm_GetCurrentGameMode, 4>(cpu) & 0xFF) - 33) <= 5) call_from<self, at::fn_80182B5C>(cpu);
}

// Returns 1 or 0 in r3, which fn_8016D634 hands to pl_80040688. Modes outside 3 to 5 answer 1 at
// once; in the others, rules bit 41 and the goal state can turn it to 0.
void fn_8016D538(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016D538>(cpu);
  constexpr u32 self = at::fn_8016D538;
  if (!mode_3_to_5(call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  u32 r = 1;
  u32 f = call_from<self, at::fn_8017DF90, 0>(cpu) & 0xFF;
  // The scene index matters only when the first call gave 0. Scene 73 then skips the goal and
  // rules tests and keeps r at 1.
  if (f == 0) f = (call_from<self, at::gm_GetCurrentSceneIndex>(cpu) & 0xFF) != 73 ? 1 : 0;
  if (f != 0) {
    if (byte_at(cpu, kC + mc::goal_mode) == 1) {
      r = 0;
      // In goal mode 1 a nonzero answer here settles r as 0; otherwise rules bit 41 decides, as it
      // does in the other goal modes.
      if (call_from<self, at::fn_801693A8>(cpu) == 0) r = rules_bit(cpu, 41) == 0 ? 1 : 0;
    } else {
      r = rules_bit(cpu, 41) == 0 ? 1 : 0;
    }
  }
  // This test comes last because it overrides whatever was decided above, and it can only turn the
  // answer to 0.
  if ((call_from<self, at::fn_8017DF90, 1>(cpu) & 0xFF) == 1) {
    const u32 q = call_from<self, at::fn_8017DEC8>(cpu, {1});
    if ((byte_at(cpu, q + 8) & 0x20) != 0) r = 0;
  }
  cpu.regs.gpr[3] = r;
}

// Counts the end delay and then moves the controller on: to state 3 for a normal finish, or to
// state 2 after handing over to the follow-up screen.
void fn_8016D634(Cpu& cpu) {
  rt::Frame frame = own_frame<at::fn_8016D634>(cpu);
  constexpr u32 self = at::fn_8016D634;
  const u32 b = byte_at(cpu, kC + mc::end_delay_frames);
  set_byte(cpu, kC + mc::end_delay_frames, b + 1);
  // Compares the count from before the increment, so a delay of 2 returns on the calls that find
  // 0, 1 and 2 and goes on at the fourth.
  if (b <= byte_at(cpu, kEndDelay)) return;
  if (mode_3_to_5(call_from<self, at::gm_GetCurrentGameMode>(cpu) & 0xFF)) {
    const u32 x = call_from<self, at::fn_8016D538>(cpu);
    call_from<self, at::pl_80040688>(cpu, {0, byte_at(cpu, kC + mc::end_bonus_arg), x});
  }
  call_from<self, at::gm_801A4B1C>(cpu);
  // The hand-off needs rules bit 36, an end other than time up, and either goal kind 1 or a player
  // one with stocks left. The stocks are asked for only if the earlier conditions leave the matter
  // open.
  const bool hand_off = rules_bit(cpu, 36) != 0 && byte_at(cpu, kC + mc::end_reason) != er::kTimeUp &&
                        (byte_at(cpu, kGoalKind) == 1 || i32(call_from<self, at::Player_GetStocks>(cpu, {0})) > 0);
  if (!hand_off) {
    set_byte(cpu, kC + mc::state, 3);
    return;
  }
  call_from<self, at::un_802FD668>(cpu);
  call_from<self, at::ifAll_802F3A64>(cpu);
  call_from<self, at::gm_ClearDbPauseFlag>(cpu, {kEndPause});
  call_from<self, at::gm_SetDbPauseFlag>(cpu, {kHandOffPause});
  // Must be set before the result is filled, because fn_8016C46C returns without doing anything
  // while it is 0.
  set_byte(cpu, kC + mc::result_taken, 1);
  rt::guest_memmove(cpu, kResult, kResult, mc::kResultSize);
  // This also sets result_filled, so the scene exit copies the finished record and its own call to
  // fill_result_once returns at once.
  fill_result_once<self>(cpu, kResult);
  call_from<self, at::fn_80180630>(
      cpu, {rt::read32(cpu, kRules + 0x18), 0, byte_at(cpu, kGoalKind), rules_bit(cpu, 37), kResult});
  set_byte(cpu, kC + mc::state, 2);
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
