// Match start defaults, match-start hooks and player placement.
#include <iterator>

#include "game/flag_bit.h"
#include "game/records/match_start.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gm__gm_1601/addresses.h"
#include "game/tu/vantor__gm__gm_1601/ports.h"
#include "game/tu/vantor__gm__gm_1601/register_values.h"
#include "game/tu/vantor__gm__gm_1601/result_record.h"

namespace korv::game::tu::u_vantor_gm_gm_1601 {

// Fills match-start records with defaults and places fighters at the start and after a knock-out.
// gm_80167320 decides whether a fighter leaves or returns, and fn_8016719C does the placing,
// asking fn_80167638 for a spawn point when the stage has no special one. The slot records in the
// match controller link these steps: placing reserves a respawn lane by starting its timer, and
// fn_8016758C counts the timers down until the lanes are free again. The setup functions clear a
// record first and then write the values that are not zero, so the clear must stay in front.
constexpr u32 kNoCharacter = 33;
namespace placement {
// Records start here, 14 bytes apart. start_damage and placed_flag are looked up by player slot,
// but lane_timer and lane_character by lane number, so one record can hold data of two unrelated
// players.
constexpr u32 kSlotRecords = 0x38;  // in the match controller
constexpr u32 kSlotRecordSize = 14;
constexpr u32 start_damage = 0x06;    // u16
constexpr u32 lane_timer = 0x08;      // u8
constexpr u32 lane_character = 0x09;  // u8
constexpr FlagBit placed_flag{0x0C, 0x80};
constexpr u32 kStageFlags = 0x8C;  // u8 in stage_info
constexpr u32 kOwnSpawnPoints = 0x08;
constexpr u32 kKeepsRespawnPoint = 0x04;
// Number of countdown calls before a used lane is free again, 2.4 seconds at 60 calls a second.
constexpr u32 kLaneFrames = 144;
constexpr u32 kPointStage = 76;
}  // namespace placement
// Record 2 lies at 0x38 + 28 = 0x54 from the controller, and its lane timer at 0x5C.
inline u32 slot_record(u32 controller, u32 i) {
  return controller + placement::kSlotRecords + placement::kSlotRecordSize * i;
}
inline void store_zero_vector(Cpu& cpu, u32 v) {
  store_f32(cpu, v + 8, 0.0);
  store_f32(cpu, v + 4, 0.0);
  store_f32(cpu, v + 0, 0.0);
}

void gm_MatchHasMultipleWinners(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 record = cpu.regs.gpr[3];
  constexpr u32 kNoContest = 7;
  // End code 7 answers no before the winner counts are looked at.
  if (rt::read8(cpu, record + result::end_code) == kNoContest) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Only the exact value 1 selects the team count; other values fall back to the count of winning
  // slots.
  const u32 winners = rt::read8(cpu, record + result::team_match) == 1
                          ? rt::read8(cpu, record + result::team_winners)
                          : call_from<at::gm_MatchHasMultipleWinners, at::fn_80167194>(cpu, {record});
  cpu.regs.gpr[3] = i32(winners) > 1 ? 1 : 0;
}
void fn_80167194(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, cpu.regs.gpr[3] + result::slot_winners); }
void fn_8016719C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  namespace pm = placement;
  constexpr u32 self = at::fn_8016719C;
  const u32 slot = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4];
  // Two three-float vectors in this function's own stack frame: the offset at 0x08 to 0x13 and the
  // position at 0x14 to 0x1F. Guest calls fill them through these addresses.
  const u32 offset = cpu.regs.gpr[1] + 0x08;
  const u32 position = cpu.regs.gpr[1] + 0x14;
  const u32 controller = call_from<self, at::gmVs_GetSceneState>(cpu);
  const u32 stkind = call_from<self, at::gm_GetStKind>(cpu) & 0xFFFF;
  u32 spawn = 0;
  // A nonzero answer means one spawn point is given for the stage, so no lane is reserved and the
  // offset is zero.
  if (call_from<self, at::Stage_80224DC8>(cpu, {stkind}) != 0) {
    spawn = call_from<self, at::Ground_801C5774>(cpu);
    call_from<self, at::Stage_80224E38>(cpu, {position, spawn});
    store_zero_vector(cpu, offset);
    // The ground and camera calls run only when k is 0, and not on stage 76. They come after the
    // position was filled because x and y go to the ground call in f1 and f2.
    if (k == 0 && stkind != pm::kPointStage) {
      set_f1(cpu, f32_at(cpu, position));
      set_f2(cpu, f32_at(cpu, position + 4));
      call_from<self, at::Ground_801C38BC>(cpu);
      call_from<self, at::Camera_8002F3AC>(cpu);
    }
  } else {
    // Fills both vectors and returns the spawn point index, which is the slot itself or 0.
    spawn = call_from<self, at::fn_80167638>(cpu, {slot, position, offset});
  }
  // Only x is added, since y and z of the offset are zero on both paths.
  store_f32(cpu, position, ppc::fadds(f32_at(cpu, position), f32_at(cpu, offset)));
  call_from<self, at::Player_SetSpawnPlatformPos>(cpu, {slot, position});
  // When this stage bit is set, the player's stored spawn index and offset are left as they were.
  // The offset is stored on its own, not added to the point.
  if ((rt::read8(cpu, at::stage_info + pm::kStageFlags) & pm::kKeepsRespawnPoint) == 0) {
    call_from<self, at::Player_80032FA4>(cpu, {slot, spawn});
    call_from<self, at::Player_SetSomePos>(cpu, {slot, offset});
  }
  call_from<self, at::Stage_GetCamBoundsTopOffset>(cpu);
  // Replaces y with the height just returned in f1. The platform call above has to come earlier,
  // because it needs the spawn point's own height.
  store_f32(cpu, position + 4, cpu.regs.fpr[1].ps0);
  call_from<self, at::Player_80032768>(cpu, {slot, position});
  const f64 x = f32_at(cpu, position);
  // Fighters face the middle: x = -16 gives 1.0 and x = 16 gives -1.0. Exactly 0 counts as the
  // right half and gives -1.0.
  set_f1(cpu, !(x >= 0.0) ? 1.0 : -1.0);
  call_from<self, at::Player_SetFacingDirection>(cpu, {slot});
  const u32 record = slot_record(controller, slot);
  call_from<self, at::Player_SetHPByIndex>(cpu, {slot, k, rt::read16(cpu, record + pm::start_damage)});
  call_from<self, at::Player_80032070>(cpu, {slot, k});
  // With k equal to 1 the status display and camera steps below are skipped; all the placing above
  // still applies.
  if (k == 1) return;
  call_from<self, at::ifStatus_802F6508>(cpu, {slot});
  if (flag(cpu, record, pm::placed_flag)) {
    set_flag(cpu, record, pm::placed_flag, true);
    call_from<self, at::Camera_800310E8>(cpu);
  }
}
// A knocked-out fighter: out of the match when no stock is left, else placed again.
void gm_80167320(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  constexpr u32 self = at::gm_80167320;
  constexpr u32 kNoPlayer = 3;
  const u32 slot = cpu.regs.gpr[3];
  const u32 k = cpu.regs.gpr[4];
  // A player with this flag set is not placed again. A nonzero k changes nothing, and k equal to 0
  // turns the slot into an empty one of type 3.
  if (call_from<self, at::Player_GetFlagsBit1, 0>(cpu, {slot}) != 0) {
    if (k != 0) return;
    call_from<self, at::Player_80031EBC, 0>(cpu, {slot});
    call_from<self, at::Player_SetSlottype, 0>(cpu, {slot, kNoPlayer});
    call_from<self, at::fn_80169550>(cpu, {slot});
    return;
  }
  const u32 t = call_from<self, at::gm_8016A1F8>(cpu);
  // Applies only to slot 0. When both checks pass, the remaining slots are emptied too, and the
  // player calls for their flag run before the slot type changes.
  if (slot == 0 && t != 0 && call_from<self, at::fn_80169444>(cpu, {2}) != 0) {
    for (u32 i = 1; i < result::kSlots; ++i) {
      if (call_from<self, at::Player_GetFlagsBit1, 1>(cpu, {i}) != 0) {
        call_from<self, at::ifStatus_802F6788>(cpu, {i});
        call_from<self, at::Player_80031EBC, 1>(cpu, {i});
      }
      call_from<self, at::Player_SetSlottype, 1>(cpu, {i, kNoPlayer});
    }
    call_from<self, at::gm_8016A164>(cpu);
  }
  // The second rule is asked only when the first answers 0. If neither counts stocks, the fighter
  // returns however many are left.
  const bool counts_stocks = call_from<self, at::gm_8016B094>(cpu) != 0 || call_from<self, at::gm_8016B0E8>(cpu) != 0;
  if (!counts_stocks || call_from<self, at::Player_GetStocks>(cpu, {slot}) != 0) {
    call_from<self, at::Stage_80224DC8>(cpu, {call_from<self, at::gm_GetStKind>(cpu)});
    // Placing repeats the stage query itself, so the answer of the query above is not used.
    call_from<self, at::fn_8016719C>(cpu, {slot, k});
    return;
  }
  // Reached only with no stock left. Costume and character are signed bytes, so a negative value
  // is passed on with its sign.
  const u32 costume = sign_extend8(call_from<self, at::Player_GetCostumeId>(cpu, {slot}));
  const u32 kind = sign_extend8(call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot}));
  call_from<self, at::gm_8016AC44>(cpu, {kind, costume});
}
void gm_80167470(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 kHookMode = 31;  // the one major mode with this hook
  // Kept before the mode query, whose result replaces r3.
  const u32 x = cpu.regs.gpr[3];
  if (call_from<at::gm_80167470, at::gm_GetCurrentGameMode>(cpu) == kHookMode)
    call_from<at::gm_80167470, at::gm_801B97C4>(cpu, {x});
}
// Fills the event record for a match started from an event.
void gm_801674C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  constexpr u32 self = at::gm_801674C4;
  // All five arguments are saved before the first call. The last, hook, is needed only at the very
  // end, after many calls have used r7.
  const u32 a0 = cpu.regs.gpr[3], a1 = cpu.regs.gpr[4], a2 = cpu.regs.gpr[5], a3 = cpu.regs.gpr[6];
  const u32 hook = cpu.regs.gpr[7];
  const u32 u = call_from<self, at::gm_1601_GetUnkData>(cpu);
  rt::write8(cpu, u + 0x00, u8(a0));
  rt::write8(cpu, u + 0x01, kNoCharacter);
  rt::write8(cpu, u + 0x02, kNoCharacter);
  // a1 goes into two bytes, and the first of them is read back below as an argument, so these
  // stores must come before the calls.
  rt::write8(cpu, u + 0x07, u8(a1));
  rt::write8(cpu, u + 0x08, u8(a1));
  rt::write8(cpu, u + 0x09, u8(a2));
  rt::write8(cpu, u + 0x0A, u8(a3));
  set_flag(cpu, u, FlagBit{0x10, 0x20}, true);
  call_from<self, at::fn_80169574>(cpu, {rt::read8(cpu, u + 0x07), u + 0x20});
  // The byte at 0x0D is not written in this function, so it has to be set before the call.
  call_from<self, at::fn_80169900>(cpu, {rt::read8(cpu, u + 0x0D), u, u + 0xA2, u + 0x20});
  const u32 costume = call_from<self, at::Player_GetCostumeId>(cpu, {0}) & 0xFF;
  const u32 kind = call_from<self, at::Player_GetPlayerCharacter>(cpu, {0}) & 0xFF;
  call_from<self, at::fn_8016989C>(cpu, {u, kind, costume, u + 0xA2, u + 0x20});
  call_from<self, at::fn_8016A09C>(cpu);
  call_from<self, at::fn_80169434>(cpu, {hook});
}
// The respawn lanes' timers run down once a frame.
void fn_8016758C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 controller = call_from<at::fn_8016758C, at::gmVs_GetSceneState>(cpu);
  for (u32 i = 0; i < result::kSlots; ++i) {
    const u32 timer = controller + 0x38 + 14 * i + 0x08;
    const u32 left = rt::read8(cpu, timer);
    // Stops at zero without wrapping to 255, because zero is what marks a lane as free for
    // fn_80167638.
    if (left != 0) rt::write8(cpu, timer, u8(left - 1));
  }
}
// The spawn point of a slot, or a respawn lane beside the shared one.
void fn_80167638(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  namespace pm = placement;
  constexpr u32 self = at::fn_80167638;
  const u32 slot = cpu.regs.gpr[3];
  const u32 position = cpu.regs.gpr[4];
  const u32 offset = cpu.regs.gpr[5];
  u32 controller = call_from<self, at::gmVs_GetSceneState, 0>(cpu);
  // Stays 0 when all timers are running, so lane 0 is then shared and its timer starts afresh.
  u32 lane = 0;
  for (u32 h = 0; h < result::kSlots; ++h) {
    if (rt::read8(cpu, slot_record(controller, h) + pm::lane_timer) == 0) {
      lane = h;
      break;
    }
  }
  const u32 character = call_from<self, at::Player_GetPlayerCharacter>(cpu, {slot}) & 0xFF;
  // On stages with a spawn point per slot the lane found above is not used. No timer is started,
  // and the slot number is returned as the spawn index.
  if ((rt::read8(cpu, at::stage_info + pm::kStageFlags) & pm::kOwnSpawnPoints) != 0) {
    call_from<self, at::Stage_80224E38, 0>(cpu, {position, slot});
    store_zero_vector(cpu, offset);
    cpu.regs.gpr[3] = slot;
    return;
  }
  call_from<self, at::Stage_80224E38, 1>(cpu, {position, 0});
  // Lanes 0 to 3 lie at 0, 16, -16 and 32 units from the shared point, and lanes 4 and 5 fall back
  // to 0. The lane number indexes this list directly, so the slot count must not exceed its six
  // entries.
  constexpr f64 kLaneOffsets[] = {0.0, 1.0, -1.0, 2.0, 0.0, 0.0};
  constexpr f64 kLaneWidth = 16.0;
  const u32 offsets = cpu.regs.gpr[1] + 0x14;
  for (u32 i = 0; i < std::size(kLaneOffsets); ++i) store_f32(cpu, offsets + 4 * i, kLaneOffsets[i]);
  store_f32(cpu, offset, ppc::fmuls(kLaneWidth, f32_at(cpu, offsets + 4 * lane)));
  store_f32(cpu, offset + 8, 0.0);
  store_f32(cpu, offset + 4, 0.0);
  controller = call_from<self, at::gmVs_GetSceneState, 1>(cpu);
  // Reserves the lane, so the next fighter placed while the timer runs gets a different offset if
  // a lane is free.
  rt::write8(cpu, slot_record(controller, lane) + pm::lane_timer, pm::kLaneFrames);
  rt::write8(cpu, slot_record(controller, lane) + pm::lane_character, u8(character));
  // Spawn point 0 is the shared one, and the caller stores it as the player's spawn index.
  cpu.regs.gpr[3] = 0;
}
void gm_801677C0(Cpu& cpu) {
  const u32 r = cpu.regs.gpr[3];
  // Clears bytes 0 to 3 and 0x10 to 0x1F. Bytes 4 to 0x0F keep their content, so this is not a
  // full reset of the record.
  for (u32 i = 0; i < 4; ++i) rt::write8(cpu, r + i, 0);
  rt::write64(cpu, r + 0x18, 0);
  rt::write64(cpu, r + 0x10, 0);
}
// Keeps only the low 8 bits. The function below returns them without a sign, so 0x1FF comes back
// as 0xFF.
void gm_801677E8(Cpu& cpu) { rt::write8(cpu, at::lbl_804D6598, u8(cpu.regs.gpr[3])); }
void gm_801677F0(Cpu& cpu) { cpu.regs.gpr[3] = rt::read8(cpu, at::lbl_804D6598); }
void gm_SetupPlayerDefaults(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  namespace pl = match_start::player;
  const u32 p = cpu.regs.gpr[3];
  // Has to come first, as it would wipe the values below. Fields not named here end up as zero
  // through it.
  call_from<at::gm_SetupPlayerDefaults, at::memzero>(cpu, {p, pl::kSize});
  rt::write8(cpu, p + pl::character_kind, kNoCharacter);
  // Slot type 3 is the value gm_80167320 gives to emptied slots, so a defaulted player takes no
  // part until the caller changes it.
  rt::write8(cpu, p + pl::slot_type, 3);
  rt::write8(cpu, p + pl::stocks, 0);
  rt::write8(cpu, p + pl::costume, 0);
  rt::write8(cpu, p + pl::pad_port, 0);
  rt::write8(cpu, p + pl::controller_byte, 255);
  rt::write8(cpu, p + pl::facing, 0);
  rt::write8(cpu, p + pl::more_flags_bit6, 0);
  rt::write8(cpu, p + pl::sub_colour, 0);
  rt::write8(cpu, p + pl::handicap, 9);
  rt::write8(cpu, p + pl::team, 0);
  set_flag(cpu, p, pl::flags_bit0, false);
  rt::write8(cpu, p + pl::name_index, kNoName);
  set_flag(cpu, p, pl::grows_controller_byte, true);
  rt::write8(cpu, p + pl::cpu_type, 4);
  rt::write8(cpu, p + pl::cpu_level, 0);
  rt::write16(cpu, p + pl::start_damage, 0);
  rt::write16(cpu, p + pl::stamina, 0);
  // The three ratios must not be left at the zero from the clear, so they get the neutral factor,
  // written as a raw word.
  rt::write32(cpu, p + pl::attack_ratio, kOne);
  rt::write32(cpu, p + pl::defense_ratio, kOne);
  rt::write32(cpu, p + pl::model_scale, kOne);
}
void gm_SetupAllPlayerDefaults(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Takes the address of the player array itself, not of the start data that contains it. It is
  // saved because each call takes its own address in r3.
  const u32 players = cpu.regs.gpr[3];
  for (u32 i = 0; i < match_start::kPlayers; ++i)
    call_from<at::gm_SetupAllPlayerDefaults, at::gm_SetupPlayerDefaults>(cpu,
                                                                         {players + match_start::player::kSize * i});
}
void gm_SetupRulesDefaults(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  namespace ru = match_start::rules;
  const u32 r = cpu.regs.gpr[3];
  call_from<at::gm_SetupRulesDefaults, at::memzero>(cpu, {r, ru::kSize});
  const u32 mode = rt::read8(cpu, r + ru::mode_byte);
  // Replaces only the masked bits and keeps the others. Just after the clear the byte is 0, so
  // this store leaves 4 << 2 = 0x10.
  rt::write8(cpu, r + ru::mode_byte, u8((mode & ~ru::kMask3to5) | (4 << 2)));
  rt::write8(cpu, r + ru::self_destruct_score, 0);
  rt::write8(cpu, r + ru::item_setting, 2);
  // All 64 bits are set, so no item kind is masked out by default.
  rt::write64(cpu, r + ru::item_kind_mask, ~u64(0));
  rt::write32(cpu, r + ru::item_word_28, 0);
  set_flag(cpu, r, ru::default_flag_40, true);
  set_flag(cpu, r, ru::default_flag_04, true);
  set_flag(cpu, r, ru::frame_flag_08, true);
  set_flag(cpu, r, ru::unpause_flag_80, true);
  // The one flag here that is switched off; the others are switched on after the clear.
  set_flag(cpu, r, ru::timer_flag_02, false);
  set_flag(cpu, r, ru::status_flag_04, true);
  set_flag(cpu, r, ru::status_flag_02, true);
  rt::write32(cpu, r + ru::ratio_2c, kOne);
  rt::write32(cpu, r + ru::damage_ratio, kOne);
  rt::write32(cpu, r + ru::game_speed, kOne);
  set_flag(cpu, r, ru::mode_flag_02, true);
  set_flag(cpu, r, ru::mode_flag_01, true);
  rt::write8(cpu, r + ru::controller_0d, 110);
  rt::write8(cpu, r + ru::reserved_0a, 0);
}
void gm_InitVsMode(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  namespace ss = match_start::saved_setup;
  const u32 v = cpu.regs.gpr[3];
  // The rules lie at the very start of the start data, and the player array follows at its own
  // offset. Both helpers get addresses within it.
  const u32 data = v + ss::start_data;
  call_from<at::gm_InitVsMode, at::gm_SetupRulesDefaults>(cpu, {data});
  for (u32 i = 0; i < match_start::kPlayers; ++i)
    call_from<at::gm_InitVsMode, at::gm_SetupPlayerDefaults>(
        cpu, {data + match_start::players + match_start::player::kSize * i});
  // These three bytes are addressed from the saved setup itself, and the calls above do not set
  // them to 255, so it is done here.
  rt::write8(cpu, v + ss::last_stage_picker, 255);
  rt::write8(cpu, v + ss::last_stage_index, 255);
  rt::write8(cpu, v + ss::last_placed_human, 255);
}

// The saved automatic handicap of a player, 0 while the rule is off.
void gm_801685D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  constexpr u32 self = at::gm_801685D4;
  constexpr u32 kHandicapRule = 0x05;  // u8 in GameRules, 1 for automatic
  const u32 slot = cpu.regs.gpr[3];
  const u32 name = cpu.regs.gpr[4];
  u32 handicap = 0;
  // Only the value 1 turns the look-up on. Slot and name were saved earlier because this call
  // reuses their registers.
  if (rt::read8(cpu, call_from<self, at::gmMainLib_GetGameRules>(cpu) + kHandicapRule) == 1) {
    const u32 saved = call_from<self, at::gmMainLib_8015CE44>(cpu, {slot, name});
    // A zero address means there is no saved entry, and the answer stays 0, so callers can't tell
    // this from the rule being off.
    if (saved != 0) handicap = rt::read8(cpu, saved);
  }
  cpu.regs.gpr[3] = handicap;
}

}  // namespace korv::game::tu::u_vantor_gm_gm_1601
