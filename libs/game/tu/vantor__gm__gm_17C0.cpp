// The match logic the run modes share (classic, all-star, adventure): the
// match set-up from a run record, the boss battle, the special-stage
// callbacks, the opponent picks and the run's bookkeeping between scenes.
#include "game/port.h"
#include "game/flag_bit.h"
#include "game/records/single_player_mode.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_17C0 {
namespace {

namespace at {
constexpr u32 lbTime_8000AEC8 = 0x8000AEC8;
constexpr u32 lbTime_8000AF74 = 0x8000AF74;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
constexpr u32 lbBgFlash_800205F0 = 0x800205F0;
constexpr u32 lbBgFlash_8002063C = 0x8002063C;
constexpr u32 lbBgFlash_80020688 = 0x80020688;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_8002438C = 0x8002438C;
constexpr u32 lbAudioAx_80028B6C = 0x80028B6C;
constexpr u32 lbAudioAx_80028B90 = 0x80028B90;
constexpr u32 Camera_SetQuakeScale = 0x80030E34;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 Player_80031790 = 0x80031790;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_GetCpuLevel = 0x80033548;
constexpr u32 Player_GetCpuType = 0x80033670;
constexpr u32 Player_GetUnk50 = 0x80033884;
constexpr u32 Player_GetAttackRatio = 0x800338F4;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetOtherStamina = 0x80034524;
constexpr u32 Player_GetRemainingHP = 0x800345A4;
constexpr u32 Player_SetMoreFlagsBit3 = 0x800347A0;
constexpr u32 Player_SetMoreFlagsBit4 = 0x80034824;
constexpr u32 Player_GetNametagSlotID = 0x8003556C;
constexpr u32 Player_80036844 = 0x80036844;
constexpr u32 ftLib_DisableAllInput = 0x80086824;
constexpr u32 ftLib_EnableAllInput = 0x800868A4;
constexpr u32 ftLib_LoadFighterCostume = 0x80087508;
constexpr u32 ftLib_LoadFighterAllCostumes = 0x80087574;
constexpr u32 ftLib_LoadPuvelHats = 0x80087610;
constexpr u32 ft_80087C58 = 0x80087C58;
constexpr u32 ft_80087C64 = 0x80087C64;
constexpr u32 ftBossLib_IsVastrumEntry = 0x8015C270;
constexpr u32 ftBossLib_8015C2A8 = 0x8015C2A8;
constexpr u32 ftBossLib_8015C530 = 0x8015C530;
constexpr u32 ftBossLib_8015C74C = 0x8015C74C;
constexpr u32 ftBossLib_8015C7EC = 0x8015C7EC;
constexpr u32 ftBossLib_8015C88C = 0x8015C88C;
constexpr u32 ftBossLib_8015C9CC = 0x8015C9CC;
constexpr u32 ftBossLib_8015CA6C = 0x8015CA6C;
constexpr u32 ftBossLib_8015CB7C = 0x8015CB7C;
constexpr u32 ftBossLib_8015CB9C = 0x8015CB9C;
constexpr u32 ftBossLib_8015CC14 = 0x8015CC14;
constexpr u32 gmMainLib_8015D134 = 0x8015D134;
constexpr u32 gmMainLib_8015D194 = 0x8015D194;
constexpr u32 gmMainLib_8015D1AC = 0x8015D1AC;
constexpr u32 gmMainLib_8015D1C8 = 0x8015D1C8;
constexpr u32 gmMainLib_8015D25C = 0x8015D25C;
constexpr u32 gmMainLib_8015D2BC = 0x8015D2BC;
constexpr u32 gmMainLib_8015D2D4 = 0x8015D2D4;
constexpr u32 gmMainLib_8015D2F0 = 0x8015D2F0;
constexpr u32 gmMainLib_8015D384 = 0x8015D384;
constexpr u32 gmMainLib_8015D3E4 = 0x8015D3E4;
constexpr u32 gmMainLib_8015D3FC = 0x8015D3FC;
constexpr u32 gmMainLib_8015D418 = 0x8015D418;
constexpr u32 gm_801623D8 = 0x801623D8;
constexpr u32 gm_801623FC = 0x801623FC;
constexpr u32 gm_8016247C = 0x8016247C;
constexpr u32 gm_80162968 = 0x80162968;
constexpr u32 fn_80162BFC = 0x80162BFC;
constexpr u32 fn_80162DF8 = 0x80162DF8;
constexpr u32 fn_80162FF4 = 0x80162FF4;
constexpr u32 gm_CKindToSelKind = 0x80164024;
constexpr u32 gm_80164430 = 0x80164430;
constexpr u32 gm_80164504 = 0x80164504;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_80165290 = 0x80165290;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_SetupPlayerDefaults = 0x8016795C;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_8016A21C = 0x8016A21C;
constexpr u32 gm_8016A22C = 0x8016A22C;
constexpr u32 fn_8016A450 = 0x8016A450;
constexpr u32 fn_8016A46C = 0x8016A46C;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 gmVs_GetSceneState = 0x8016AE44;
constexpr u32 gm_SetGameSpeed = 0x8016B274;
constexpr u32 gm_8016B328 = 0x8016B328;
constexpr u32 gm_8016B33C = 0x8016B33C;
constexpr u32 gm_8016B350 = 0x8016B350;
constexpr u32 fn_8016B4BC = 0x8016B4BC;
constexpr u32 fn_8016B510 = 0x8016B510;
constexpr u32 gm_8016EDDC = 0x8016EDDC;
constexpr u32 fn_8016F030 = 0x8016F030;
constexpr u32 gm_80172898 = 0x80172898;
constexpr u32 gm_80173224 = 0x80173224;
constexpr u32 gm_InitChallengerData = 0x801736E8;
constexpr u32 gm_80173754 = 0x80173754;
constexpr u32 gm_8017390C = 0x8017390C;
constexpr u32 gm_80173EEC = 0x80173EEC;
constexpr u32 gmRegSetupEnemyColorTable = 0x8017BEC8;
constexpr u32 fn_8017C0C8 = 0x8017C0C8;
constexpr u32 fn_8017C1A4 = 0x8017C1A4;
constexpr u32 fn_8017C71C = 0x8017C71C;
constexpr u32 fn_8017C7A0 = 0x8017C7A0;
constexpr u32 fn_8017C7EC = 0x8017C7EC;
constexpr u32 gm_8017C838 = 0x8017C838;
constexpr u32 gm_8017C984 = 0x8017C984;
constexpr u32 gm_8017C9A8 = 0x8017C9A8;
constexpr u32 gm_8017CA38 = 0x8017CA38;
constexpr u32 gm_8017CBAC = 0x8017CBAC;
constexpr u32 gm_8017CD94 = 0x8017CD94;
constexpr u32 gm_8017CE34 = 0x8017CE34;
constexpr u32 gm_8017D7AC = 0x8017D7AC;
constexpr u32 fn_8017D9C0 = 0x8017D9C0;
constexpr u32 fn_8017DD7C = 0x8017DD7C;
constexpr u32 fn_8017DF28 = 0x8017DF28;
constexpr u32 fn_8017DF90 = 0x8017DF90;
constexpr u32 gm_8017E068 = 0x8017E068;
constexpr u32 fn_8017E21C = 0x8017E21C;
constexpr u32 fn_8017E3C8 = 0x8017E3C8;
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 fn_8017EDDC = 0x8017EDDC;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_GetCurrentSceneIndex = 0x801A42C4;
constexpr u32 gm_SetNewGameModePending = 0x801A42D4;
constexpr u32 gm_SetPendingGameMode = 0x801A42E8;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_SetDbPauseFlag = 0x801A4634;
constexpr u32 gm_ClearDbPauseFlag = 0x801A4674;
constexpr u32 gm_SetupHumanPlayer = 0x801B0620;
constexpr u32 Ground_801C1DAC = 0x801C1DAC;
constexpr u32 Ground_801C5A60 = 0x801C5A60;
constexpr u32 Ground_801C5AD0 = 0x801C5AD0;
constexpr u32 grPushOn_80219230 = 0x80219230;
constexpr u32 Stage_80225074 = 0x80225074;
constexpr u32 Stage_8022519C = 0x8022519C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 lbl_803B7C08 = 0x803B7C08;  // scene parameter per mode index and difficulty
constexpr u32 lbl_803D79F0 = 0x803D79F0;  // the pool of kinds drawn from, ended by 33
constexpr u32 lbl_804706C0 = 0x804706C0;  // the boss battle's state
constexpr u32 DbLevel = 0x804D4A08;
}  // namespace at

namespace spm = single_player_mode;

// The boss battle's state record.
namespace boss {
// The usual path is 0 (entrance), 2 (start), 3 (one boss), 1 (second boss enters), 4 (two bosses),
// 6 (one of them out), 5 (the other left), 7 (finish). States 3, 4 and 6 can jump straight to 7.
// The numbers do not follow the order of play, so read the handlers before adding one.
constexpr u32 state = 0x00;          // s32, 0..7
// Starts at 1, and finish swaps it between 1 and 2. A lone boss sits in slot 2, so the swap turns
// the 1 into the slot that has just fallen. After a two-boss fight state 6 has stored the first
// loser, and the swap names the other.
constexpr u32 ko_slot = 0x04;        // s32, the boss slot last knocked out
// States 6 and 7 count frames with it, while states 0 and 1 use it as a step number. A value of 0
// tells all four to do their one-time work.
constexpr u32 timer = 0x08;          // s32, frames into the state's sequence
// Shared by both bosses: it sets the stamina of slot 2, halves into the threshold that calls in
// the second boss, and becomes that boss's own stamina.
constexpr u32 start_stamina = 0x0C;  // s32
constexpr u32 saved_p0 = 0x10;       // u32, player 0's word while the second boss enters
constexpr u32 saved_p2 = 0x14;       // u32, the same for player 2
}  // namespace boss

// MatchStartData as the set-up fills it.
namespace start {
// The field shares its byte with single flags: bit(6), for one, is mask 0x02 of this byte. It is
// therefore written through its mask, which leaves room for values 0 to 7.
constexpr u32 mode_byte = 0x00;  // the 3-bit field at bit 3, mask 0x1C
constexpr u8 kField3Mask = 0x1C;
constexpr u32 byte_07 = 0x07;
constexpr u32 team_match = 0x08;
constexpr u32 byte_09 = 0x09;
constexpr u32 outcome_byte = 0x0A;
constexpr u32 item_setting = 0x0B;
constexpr u32 byte_0d = 0x0D;
constexpr u32 stage_kind = 0x0E;  // u16
constexpr u32 word_10 = 0x10;
constexpr u32 run_total = 0x18;
constexpr u32 item_kind_mask = 0x20;  // u64
constexpr u32 damage_ratio = 0x30;    // f32
constexpr u32 pause_callback = 0x3C;
constexpr u32 match_callback = 0x44;
constexpr u32 word_50 = 0x50;
// Six entries of 0x24 bytes run from 0x60 up to 0x138. Entry 0 is the human player, teammates
// follow from entry 1 and opponents come after them.
constexpr u32 players = 0x60;
constexpr u32 kPlayerSize = 0x24;
constexpr u32 kPlayers = 6;
}  // namespace start

// MatchPlayerStart fields written here.
namespace entry {
constexpr u32 kind = 0x00;
constexpr u32 slot_type = 0x01;
constexpr u32 stocks = 0x02;
constexpr u32 costume = 0x03;
constexpr u32 facing = 0x06;
constexpr u32 team = 0x09;
constexpr u32 name_index = 0x0A;
constexpr u32 byte_0b = 0x0B;
constexpr u32 cpu_type = 0x0E;
constexpr u32 cpu_level = 0x0F;
// The flags fn_8017C0C8 and fill_opponent set beside it lie in bytes 12 and 13 of the entry, just
// below cpu_type.
constexpr u32 stamina = 0x14;  // u16
constexpr u32 attack_ratio = 0x18;
constexpr u32 defense_ratio = 0x1C;
constexpr u32 model_scale = 0x20;
}  // namespace entry

// Fields of the exit records the bookkeeping reads.
namespace exit_info {
constexpr u32 run_total = 0;     // u32
// A value of 1 also matters to gm_8017D7AC: it costs one stock and, outside stages with flag 0x40,
// replays the scene.
constexpr u32 end_kind = 16;     // u8, 7 and 8 end the run
constexpr u32 frames = 20;       // u32
constexpr u32 end_action = 102;  // u8, 7 keeps the alternate form
constexpr u32 stocks_left = 108; // u8
constexpr u32 time = 114;        // u16
constexpr u32 damage = 168;      // u32
}  // namespace exit_info

namespace continue_exit {
constexpr u32 run_total = 4;   // u32
constexpr u32 continued = 12;  // u32, nonzero when the player continues
constexpr u32 time = 24;       // u16
}  // namespace continue_exit

constexpr u32 kSelectionStocks = 1;  // byte +1 of the mode's saved selection

// MatchController fields.
constexpr u32 kControllerByte5 = 0x05;
constexpr u32 kControllerWord28 = 0x28;
// Start of a block in the controller whose stage kind is at +0x0E, the same offset as
// start::stage_kind. Its flags are addressed with bit(n) counted from this base.
constexpr u32 kControllerRules = 0x24C8;

// Marks an empty place in a list of kinds and also ends the draw pool, so it can't be used as a
// real kind.
constexpr u32 kNoKind = 33;
constexpr u32 kPlayerSlotAbsent = 3;
// These three are the bit patterns of single-precision numbers. The first two are stored as plain
// words with write32, with no float conversion on the way.
constexpr u32 kOneSingle = 0x3F800000;
constexpr u32 kTwoSingle = 0x40000000;
constexpr u32 kQuakeScale = 0x3E4CCCCD;  // 0.2

// Bit n of a record, counted from the top bit of its byte +0.
constexpr FlagBit bit(u32 n) { return {n / 8, u8(0x80u >> (n % 8))}; }

// Repeats bit 7 through the upper bits for callees that are handed a signed byte: 0x1C stays 0x1C,
// while 0xFF becomes 0xFFFFFFFF.
inline u32 sext8(u32 v) { return u32(i32(i8(u8(v)))); }
inline u32 byte_at(Cpu& cpu, u32 addr) { return rt::read8(cpu, addr); }
// Entry 1 is at s + 0x84 and entry 5 at s + 0x114. There is no range check, so callers must keep n
// below start::kPlayers.
inline u32 player_entry(u32 s, u32 n) { return s + start::players + start::kPlayerSize * n; }

// A run record's callback word, called with r3 = the stage, r4 = the run's
// difficulty and r5 as given, returning after the caller's K-th call through
// a pointer.
template <u32 Self, u32 K>
void run_callback(Cpu& cpu, u32 d, u32 field, u32 stage, u32 r5 = 0) {
  // The word is called without a test for zero. Callers test the optional ones (costume, ally, CPU
  // level, CPU type) first, whereas the item setting and both ratio callbacks have to be present
  // in every run record. The result is left in r3, or in f1 for the ratios, and has to be picked
  // up before the next call.
  const u32 word = rt::read32(cpu, d + field);
  set_args(cpu, {stage & 0xFF, byte_at(cpu, d + spm::difficulty), r5});
  call_pointer_from<Self, K>(cpu, word);
}

// ------------------------------------------------------------------------
// The boss battle.

inline i32 boss_word(Cpu& cpu, u32 field) { return i32(rt::read32(cpu, at::lbl_804706C0 + field)); }
inline void set_boss_word(Cpu& cpu, u32 field, u32 value) { rt::write32(cpu, at::lbl_804706C0 + field, value); }

// The second boss enters in player slot 1 with the first boss's settings.
void fn_8017C0C8(Cpu& cpu) {
  constexpr u32 self = at::fn_8017C0C8;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The new player's entry is built in this function's own stack frame, so its address has to be
  // taken after frame_enter has moved r1, and it must not be used once the function returns.
  const u32 e = cpu.regs.gpr[1] + 8;
  call_from<self, at::gm_SetupPlayerDefaults>(cpu, {e});
  rt::write8(cpu, e + entry::slot_type, 1);
  rt::write8(cpu, e + entry::stocks, 1);
  // This 4 stands only until the type copied from slot 2 replaces it two lines further on.
  rt::write8(cpu, e + entry::cpu_type, 4);
  rt::write8(cpu, e + entry::cpu_level, u8(call_from<self, at::Player_GetCpuLevel>(cpu, {2})));
  rt::write8(cpu, e + entry::cpu_type, u8(call_from<self, at::Player_GetCpuType>(cpu, {2})));
  store_f32(cpu, e + entry::attack_ratio, call_for_float<self, at::Player_GetAttackRatio>(cpu, {2}));
  store_f32(cpu, e + entry::defense_ratio, call_for_float<self, at::Player_GetUnk50>(cpu, {2}));
  rt::write8(cpu, e + entry::costume, 0);
  rt::write8(cpu, e + entry::kind, 30);
  rt::write8(cpu, e + entry::team, 4);
  // bit(103) is byte 12, mask 0x01, because 103 / 8 is 12 and the remainder 7 shifts 0x80 down to
  // 1. In the same way bit(104) is byte 13, mask 0x80, and bit(106) is byte 13, mask 0x20.
  set_flag(cpu, e, bit(103), true);
  // The field is 16 bits wide, so a starting stamina above 65535 would lose its upper bits here.
  rt::write16(cpu, e + entry::stamina, u16(boss_word(cpu, boss::start_stamina)));
  set_flag(cpu, e, bit(106), true);
  set_flag(cpu, e, bit(104), true);
  set_flag(cpu, e, bit(106), true);
  rt::write8(cpu, e + entry::facing, 1);
  call_from<self, at::gm_8016EDDC>(cpu, {1, e});
}

// The remaining stamina of a boss slot, from the K-th call site.
template <u32 K>
i32 remaining_hp(Cpu& cpu, u32 slot) {
  // K tells apart the calls that the per-frame proc makes to the same target, counted from 0 per
  // target. Two places in the proc must not share a number, even when they sit in different
  // helpers.
  return i32(call_from<at::fn_8017C1A4, at::Player_GetRemainingHP, K>(cpu, {slot}));
}

template <u32 K>
void set_game_speed(Cpu& cpu, f64 factor) {
  call_with_singles<at::fn_8017C1A4, at::gm_SetGameSpeed, K>(cpu, {}, {factor});
}

// The end of the slow motion after a knock-out: sound, input back, pause off.
template <u32 K>
void slow_motion_start(Cpu& cpu) {
  // K is 0 for the first knock-out and 1 for the finish, and the site numbers are derived from it.
  // ftBossLib_8015CC14 uses 2 + K because fight_start and second_boss_entrance hold sites 0 and 1.
  // The speed calls use 2 * K, since sites 1 and 3 are the returns to full speed.
  constexpr u32 self = at::fn_8017C1A4;
  call_from<self, at::lbAudioAx_8002438C, K>(cpu, {320000});
  call_from<self, at::ftBossLib_8015CC14, 2 + K>(cpu);
  // Takes back the pause flag that the caller set with the same argument 6 at timer 0. The match
  // then runs at half speed until a later step of the caller sets 1.0.
  call_from<self, at::gm_ClearDbPauseFlag, K>(cpu, {6});
  set_game_speed<2 * K>(cpu, 0.5);
}

// For states that begin with one-time work at timer 0, namely 1, 6 and 7. A timer left over from
// the previous state would make them skip it. States 2 to 5 don't read the timer, so the code that
// leads to them writes the state word directly.
void enter_state(Cpu& cpu, u32 state) {
  set_boss_word(cpu, boss::state, state);
  set_boss_word(cpu, boss::timer, 0);
}

// The first call does the set-up and returns. From the second call on it polls
// ftBossLib_IsVastrumEntry and moves to state 2 once that gives 0, so the start of the fight is at
// the earliest the third call.
void first_boss_entrance(Cpu& cpu) {
  constexpr u32 self = at::fn_8017C1A4;
  if (boss_word(cpu, boss::timer) == 0) {
    const u32 m = call_from<self, at::gmVs_GetSceneController, 0>(cpu);
    // bit(20) is byte 2, mask 0x08, of the rules block. gm_8017CE34 sets the bit with the same
    // number in the start record of a boss match.
    set_flag(cpu, m + kControllerRules, bit(20), false);
    rt::write8(cpu, m + kControllerByte5, 0);
    call_from<self, at::lbAudioAx_800237A8, 0>(cpu, {0x81650, 127, 64});
    call_from<self, at::ftLib_DisableAllInput>(cpu);
    // Keeps the set-up from running again. Input stays disabled from here until fight_start
    // enables it.
    set_boss_word(cpu, boss::timer, 1);
    return;
  }
  if (call_from<self, at::ftBossLib_IsVastrumEntry>(cpu) == 0) set_boss_word(cpu, boss::state, 2);
}

// Undoes the entrance: controller byte 5 goes back to 1 and input is enabled again. It runs for a
// single frame, because it moves on to state 3 without any condition.
void fight_start(Cpu& cpu) {
  constexpr u32 self = at::fn_8017C1A4;
  const u32 m = call_from<self, at::gmVs_GetSceneController, 1>(cpu);
  rt::write8(cpu, m + kControllerByte5, 1);
  call_from<self, at::Stage_80225074, 0>(cpu, {0});
  call_from<self, at::ftLib_EnableAllInput>(cpu);
  call_from<self, at::ftBossLib_8015CC14, 0>(cpu);
  set_boss_word(cpu, boss::state, 3);
}

void one_boss(Cpu& cpu) {
  constexpr u32 self = at::fn_8017C1A4;
  // The knock-out is tested before the half-stamina rule. A boss at 0 is also below half, and the
  // other order could bring in a second boss after the first has lost.
  if (remaining_hp<0>(cpu, 2) <= 0) {
    enter_state(cpu, 7);
    return;
  }
  const f64 h = ppc::frsp(f64(remaining_hp<1>(cpu, 2)));
  const f64 half = ppc::fmuls(0.5, ppc::frsp(f64(boss_word(cpu, boss::start_stamina))));
  // With a starting stamina of 300 the half is 150, so 150 left passes the test and 151 does not.
  // fn_8017EDDC is asked only once the stamina is that low, and its 0 keeps this a one-boss fight
  // that ends through state 7.
  if (fcmp_greater_or_equal(cpu.regs, half, h) && call_from<self, at::fn_8017EDDC>(cpu) != 0) enter_state(cpu, 1);
}

// Takes three steps. Timer 0 saves a word of players 0 and 2 and replaces it with 2, timer 1
// creates the new boss one frame later, and timer 2 waits for the entrance to end before restoring
// what was saved.
void second_boss_entrance(Cpu& cpu) {
  constexpr u32 self = at::fn_8017C1A4;
  const i32 timer = boss_word(cpu, boss::timer);
  if (timer == 0) {
    call_from<self, at::gmVs_GetSceneController, 2>(cpu);
    call_from<self, at::lbAudioAx_800236DC>(cpu);
    call_from<self, at::ftBossLib_8015CA6C>(cpu, {473});
    call_from<self, at::Player_SetMoreFlagsBit4, 0>(cpu, {0, 1});
    call_from<self, at::Player_SetMoreFlagsBit3, 0>(cpu, {0, 1});
    u32 p = call_from<self, at::Player_GetEntity, 0>(cpu, {0});
    // The old word has to be read before ft_80087C64 overwrites it with 2. This branch must run
    // exactly once per entrance, since a second pass would save the 2 as if it were the old word.
    set_boss_word(cpu, boss::saved_p0, call_from<self, at::ft_80087C58, 0>(cpu, {p}));
    p = call_from<self, at::Player_GetEntity, 1>(cpu, {0});
    call_from<self, at::ft_80087C64, 0>(cpu, {p, 2});
    p = call_from<self, at::Player_GetEntity, 2>(cpu, {2});
    set_boss_word(cpu, boss::saved_p2, call_from<self, at::ft_80087C58, 1>(cpu, {p}));
    p = call_from<self, at::Player_GetEntity, 3>(cpu, {2});
    call_from<self, at::ft_80087C64, 1>(cpu, {p, 2});
    set_boss_word(cpu, boss::timer, 1);
    return;
  }
  if (timer == 1) {
    call_from<self, at::lbAudioAx_800237A8, 1>(cpu, {0x81651, 127, 64});
    call_from<self, at::fn_8017C0C8>(cpu);
    set_boss_word(cpu, boss::timer, 2);
    return;
  }
  // A nonzero answer means the entrance is still going on, and nothing is restored until it gives
  // 0. The lines below mirror the timer 0 step: both flags of player 0 go back to 0 and both saved
  // words return to their own players.
  if (call_from<self, at::ftBossLib_8015C2A8>(cpu) != 0) return;
  call_from<self, at::gmVs_GetSceneController, 3>(cpu);
  call_from<self, at::Stage_80225074, 1>(cpu, {0});
  call_from<self, at::ftBossLib_8015CB7C>(cpu);
  call_from<self, at::Player_SetMoreFlagsBit4, 1>(cpu, {0, 0});
  call_from<self, at::Player_SetMoreFlagsBit3, 1>(cpu, {0, 0});
  u32 p = call_from<self, at::Player_GetEntity, 4>(cpu, {0});
  call_from<self, at::ft_80087C64, 2>(cpu, {p, u32(boss_word(cpu, boss::saved_p0))});
  p = call_from<self, at::Player_GetEntity, 5>(cpu, {2});
  call_from<self, at::ft_80087C64, 3>(cpu, {p, u32(boss_word(cpu, boss::saved_p2))});
  call_from<self, at::ftBossLib_8015CC14, 1>(cpu);
  // The timer is left at 2. That does no harm, as two_bosses doesn't read it and leaves through
  // enter_state.
  set_boss_word(cpu, boss::state, 4);
}

void two_bosses(Cpu& cpu) {
  // The second stamina is read only if slot 2 is out. With slot 2 at 0 and slot 1 at 40, a is
  // false and b is true, so the fight goes to state 6. With both at 0 in the same frame it skips
  // the slow motion for one boss and goes to 7.
  const bool a = remaining_hp<2>(cpu, 2) > 0;
  const bool b = !a && remaining_hp<3>(cpu, 1) > 0;
  if (!a && !b) {
    enter_state(cpu, 7);
    return;
  }
  if (remaining_hp<4>(cpu, 2) <= 0 || remaining_hp<5>(cpu, 1) <= 0) enter_state(cpu, 6);
}

void last_boss(Cpu& cpu) {
  // The boss that fell earlier still reads 0 or less, so in effect this waits for the other one,
  // whichever slot it is in.
  if (remaining_hp<6>(cpu, 2) <= 0 && remaining_hp<7>(cpu, 1) <= 0) enter_state(cpu, 7);
}

void one_of_two_out(Cpu& cpu, i32 u, i32 v) {
  constexpr u32 self = at::fn_8017C1A4;
  // Worked out again on each frame from slot 2 alone: if slot 2 still stands, slot 1 must be the
  // one that fell. It comes before the timer 0 step, which passes the value on.
  set_boss_word(cpu, boss::ko_slot, remaining_hp<8>(cpu, 2) > 0 ? 1 : 2);
  const i32 timer = boss_word(cpu, boss::timer);
  // With u = 40 and v = 60, frame 0 pauses the match, frame 40 drops it to half speed and frame
  // 100 restores full speed and selects state 5. The test for 0 comes first, so u has to be above
  // 0 for the half-speed step to be reached.
  if (timer == 0) {
    call_from<self, at::ftBossLib_8015CB9C, 0>(cpu, {u32(boss_word(cpu, boss::ko_slot))});
    call_from<self, at::gm_SetDbPauseFlag, 0>(cpu, {6});
  } else if (timer == u) {
    slow_motion_start<0>(cpu);
  } else if (timer >= i32(u32(u) + u32(v))) {
    set_game_speed<1>(cpu, 1.0);
    set_boss_word(cpu, boss::state, 5);
  }
  // Checked on the same frame as the steps above. If the second boss falls during the slow motion,
  // enter_state(7) overrides even a state 5 chosen a few lines earlier. The timer stops rising
  // once it has passed u + v.
  if (remaining_hp<9>(cpu, 2) > 0 || remaining_hp<10>(cpu, 1) > 0) {
    const i32 t = boss_word(cpu, boss::timer);
    if (t <= i32(u32(u) + u32(v))) set_boss_word(cpu, boss::timer, u32(t) + 1);
  } else {
    enter_state(cpu, 7);
  }
}

// The marks build on one another: h is u + w and e is h + x. With u = 60, w = 90 and x = 30, the
// match is paused at 0, runs at half speed from 60, gets the second flash call at 150 and ends at
// 180.
void finish(Cpu& cpu, i32 u, i32 h, i32 e, i32 w, i32 x) {
  constexpr u32 self = at::fn_8017C1A4;
  const i32 timer = boss_word(cpu, boss::timer);
  if (timer == 0) {
    u32 m = call_from<self, at::gmVs_GetSceneController, 4>(cpu);
    rt::write8(cpu, m + kControllerByte5, 0);
    // Switches from the first loser to the last one. This must happen once, before the slot is
    // passed to ftBossLib_8015CB9C, and the timer 0 branch ensures it.
    set_boss_word(cpu, boss::ko_slot, boss_word(cpu, boss::ko_slot) == 2 ? 1 : 2);
    call_from<self, at::ftBossLib_8015CB9C, 1>(cpu, {u32(boss_word(cpu, boss::ko_slot))});
    call_from<self, at::gm_SetDbPauseFlag, 1>(cpu, {6});
    call_from<self, at::Player_80031790>(cpu, {0});
    call_from<self, at::Player_80036844>(cpu, {0, 1});
    m = call_from<self, at::gmVs_GetSceneController, 5>(cpu);
    // bit(6) is byte 0, mask 0x02, of the rules block. It shares that byte with the 3-bit mode
    // field, so only this one bit is changed.
    set_flag(cpu, m + kControllerRules, bit(6), false);
  } else if (timer == u) {
    slow_motion_start<1>(cpu);
    call_from<self, at::lbBgFlash_80020688>(cpu, {u32(w)});
  } else if (timer == h) {
    call_from<self, at::lbBgFlash_800205F0>(cpu, {u32(x)});
  } else if (timer >= e) {
    // Returning here skips the increment, so the timer stays at e. If the proc runs again before
    // the scene ends, these closing calls are repeated.
    call_from<self, at::lbAudioAx_80028B90>(cpu);
    set_game_speed<3>(cpu, 1.0);
    call_from<self, at::gm_8016B33C>(cpu, {8});
    call_from<self, at::gm_8016B328>(cpu);
    return;
  }
  const i32 t = boss_word(cpu, boss::timer);
  if (t >= u) call_from<self, at::lbAudioAx_80028B6C>(cpu);
  // Repeats every 30 frames up to and including h: with h = 150 that is at 0, 30, 60, 90, 120 and
  // 150.
  if (t <= h && t % 30 == 0) {
    const u32 n = call_from<self, at::Player_GetNametagSlotID>(cpu, {0}) & 0xFF;
    const u32 p = call_from<self, at::Player_GetPadPort>(cpu, {0});
    call_from<self, at::gm_80167858>(cpu, {p, n, 2, 30});
    call_from<self, at::Camera_RequestQuake>(cpu, {3, 0});
  }
  const i32 t2 = boss_word(cpu, boss::timer);
  if (t2 <= e) set_boss_word(cpu, boss::timer, u32(t2) + 1);
}

// The boss battle's per-frame proc.
void fn_8017C1A4(Cpu& cpu) {
  constexpr u32 self = at::fn_8017C1A4;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The four durations are fetched again on each frame, so the handlers need no saved copy. They
  // are added as unsigned numbers and converted back, which makes an overflow wrap instead of
  // being undefined.
  const i32 u = i32(call_from<self, at::ftBossLib_8015C74C>(cpu));
  const i32 v = i32(call_from<self, at::ftBossLib_8015C7EC>(cpu));
  const i32 w = i32(call_from<self, at::ftBossLib_8015C88C>(cpu));
  const i32 x = i32(call_from<self, at::ftBossLib_8015C9CC>(cpu));
  const i32 h = i32(u32(u) + u32(w));
  const i32 e = i32(u32(h) + u32(x));
  // The state is read once per frame, so a state that a handler selects takes effect on the next
  // frame. A value outside 0 to 7, including a negative one, does nothing.
  switch (u32(boss_word(cpu, boss::state))) {
    case 0: first_boss_entrance(cpu); break;
    case 1: second_boss_entrance(cpu); break;
    case 2: fight_start(cpu); break;
    case 3: one_boss(cpu); break;
    case 4: two_bosses(cpu); break;
    case 5: last_boss(cpu); break;
    case 6: one_of_two_out(cpu, u, v); break;
    case 7: finish(cpu, u, h, e, w, x); break;
    default: break;
  }
}

// The match-start callback of a boss match.
void fn_8017C71C(Cpu& cpu) {
  constexpr u32 self = at::fn_8017C71C;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 g = call_from<self, at::GObj_Create>(cpu, {15, 17, 0});
  call_from<self, at::TUL_GObj_SetupProc>(cpu, {g, at::fn_8017C1A4, 21});
  // The record lives at a fixed address and still holds the values of the last boss match, so the
  // state, slot and timer must be reset here. The two saved words need no reset, because state 1
  // writes them before reading them.
  set_boss_word(cpu, boss::state, 0);
  set_boss_word(cpu, boss::ko_slot, 1);
  set_boss_word(cpu, boss::timer, 0);
  const u32 d = call_from<self, at::gm_8017E068>(cpu);
  // Must come before the next call, which reads the value back from the record and gives it to
  // slot 2. Later the half-stamina test and the second boss's entry use the same number.
  set_boss_word(cpu, boss::start_stamina, call_from<self, at::ftBossLib_8015C530>(cpu, {d}));
  call_from<self, at::Player_SetOtherStamina>(cpu, {2, u32(boss_word(cpu, boss::start_stamina))});
  call_from<self, at::ftLib_LoadFighterCostume>(cpu, {28, 0});
}

// ------------------------------------------------------------------------
// Special-stage callbacks and the adventure match's loads.

void fn_8017C7A0(Cpu& cpu) {
  // gm_8017CE34 stores the address of this function in word_50 of the start record for stage
  // variant 3.
  constexpr u32 self = at::fn_8017C7A0;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<self, at::lbBgFlash_8002063C>(cpu, {48});
  if (call_from<self, at::Ground_801C1DAC>(cpu) != 0)
    call_from<self, at::gm_8016B350, 0>(cpu, {510046});
  else
    call_from<self, at::gm_8016B350, 1>(cpu, {40008});
}

// The match callback for stage variant 2. It passes the run's fighter kind to grPushOn_80219230
// and keeps the answer in the scene state.
void fn_8017C7EC(Cpu& cpu) {
  constexpr u32 self = at::fn_8017C7EC;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 p = call_from<self, at::fn_8017DF28>(cpu);
  const u32 m = call_from<self, at::gmVs_GetSceneState>(cpu);
  const u32 r = call_from<self, at::grPushOn_80219230>(cpu, {sext8(byte_at(cpu, p + spm::fighter_kind))});
  rt::write32(cpu, m + kControllerWord28, r);
}

// Collects up to three kinds for the current stage in a list on the stack, then loads all costumes
// of those it finds. A stage kind without a case leaves the list empty and loads no fighter, but
// the quake scale is still set.
void gm_8017C838(Cpu& cpu) {
  constexpr u32 self = at::gm_8017C838;
  constexpr u32 kStageKind = kControllerRules + 0x0E;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 list = cpu.regs.gpr[1] + 0x10;
  const u32 a = call_from<self, at::gm_GetAdventureData>(cpu);
  const u32 m = call_from<self, at::gmVs_GetSceneController>(cpu);
  // Empties the places before the switch, because most cases fill just one or two and the rest of
  // the stack memory holds leftovers.
  for (u32 c = 0; c < 3; ++c) rt::write8(cpu, list + c, kNoKind);
  switch (rt::read16(cpu, m + kStageKind)) {
    case 59: rt::write8(cpu, list, 14); break;
    case 63: rt::write8(cpu, list, 6); break;
    case 68: {
      rt::write8(cpu, list, 4);
      // Both conditions have to hold: the player uses kind 4 and wears costume 0. The call is made
      // either way, with 1 or 0.
      const bool hats = byte_at(cpu, a + spm::fighter_kind) == 4 && byte_at(cpu, a + spm::costume) == 0;
      call_from<self, at::ftLib_LoadPuvelHats>(cpu, {hats ? 1u : 0u});
      break;
    }
    case 72:
      rt::write8(cpu, list, 12);
      if (call_from<self, at::gm_IsCKindUnlocked, 0>(cpu, {24}) != 0) rt::write8(cpu, list + 1, 23);
      if (call_from<self, at::gm_IsCKindUnlocked, 1>(cpu, {15}) != 0) rt::write8(cpu, list + 2, 15);
      break;
    case 76:
      rt::write8(cpu, list, 10);
      rt::write8(cpu, list + 1, 11);
      break;
    case 78:
      rt::write8(cpu, list, 29);
      rt::write8(cpu, list + 1, 30);
      break;
    default: break;
  }
  // Tests each place instead of stopping at the first empty one. Stage 72 can leave place 1 empty
  // and still fill place 2.
  for (u32 c = 0; c < 3; ++c)
    if (byte_at(cpu, list + c) != kNoKind)
      call_from<self, at::ftLib_LoadFighterAllCostumes>(cpu, {sext8(byte_at(cpu, list + c))});
  call_with_singles<self, at::Camera_SetQuakeScale>(cpu, {}, {ppc::single_to_double(kQuakeScale)});
}

// ------------------------------------------------------------------------
// The run's bookkeeping between scenes.

void gm_8017C984(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<at::gm_8017C984, at::memzero>(cpu, {cpu.regs.gpr[3], 116});
}

void gm_8017C9A8(Cpu& cpu) {
  constexpr u32 self = at::gm_8017C9A8;
  // All arguments are taken from the registers before the first call, since a call may overwrite
  // r3 to r5.
  const u32 e = cpu.regs.gpr[3], d = cpu.regs.gpr[4], mode = cpu.regs.gpr[5] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  rt::write32(cpu, e + 0, rt::read32(cpu, d + spm::run_total));
  rt::write32(cpu, e + 8, mode);
  rt::write32(cpu, e + 16, sext8(byte_at(cpu, d + spm::fighter_kind)));
  rt::write8(cpu, e + 20, u8(byte_at(cpu, d + spm::port)));
  rt::write8(cpu, e + 21, u8(byte_at(cpu, d + spm::name_index)));
  rt::write16(cpu, e + 24, u16(call_from<self, at::gm_801623D8>(cpu)));
  // The table has five bytes per mode, one for each difficulty from 0 to 4. Mode 2 at difficulty 3
  // reads byte 2 * 5 + 3 = 13. The byte is widened to fill a 16-bit field.
  rt::write16(cpu, e + 22, u16(byte_at(cpu, at::lbl_803B7C08 + mode * 5 + byte_at(cpu, d + spm::difficulty))));
}

// The record of a run that ended, by the mode being played, from the K-th site.
template <u32 Self, u32 K>
void record_run(Cpu& cpu, u32 d, u32 total) {
  const u32 kind = byte_at(cpu, d + spm::fighter_kind);
  // Modes 3, 4 and 5 use the same three record functions that kModeRecords lists under modes 21,
  // 22 and 23. In any other mode nothing is recorded.
  switch (call_from<Self, at::gm_GetCurrentGameMode>(cpu) & 0xFF) {
    case 5: call_from<Self, at::fn_80162FF4, K>(cpu, {kind, total}); break;
    case 4: call_from<Self, at::fn_80162DF8, K>(cpu, {kind, total}); break;
    case 3: call_from<Self, at::fn_80162BFC, K>(cpu, {sext8(kind), total}); break;
    default: break;
  }
}

// Handles both answers of the continue screen. Continuing resets the stocks and returns to the
// scene the run stopped at. Giving up records the run and then leaves for a challenger match or
// for mode 1. The time is stored in both cases.
void gm_8017CA38(Cpu& cpu) {
  constexpr u32 self = at::gm_8017CA38;
  const u32 x = cpu.regs.gpr[3], d = cpu.regs.gpr[4], c = cpu.regs.gpr[5], mode = cpu.regs.gpr[6] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::write16(cpu, d + spm::time_total, rt::read16(cpu, x + continue_exit::time));
  call_from<self, at::gm_801623FC>(cpu, {rt::read16(cpu, d + spm::time_total)});
  if (rt::read32(cpu, x + continue_exit::continued) != 0) {
    // The old total and 1 go through lbTime_8000AEC8, the helper gm_8017D7AC uses to add to its
    // totals, and the result replaces the run's total. The stocks come from the saved selection
    // again, not from the run, which has none left.
    rt::write32(cpu, d + spm::run_total,
                call_from<self, at::lbTime_8000AEC8>(cpu, {rt::read32(cpu, x + continue_exit::run_total), 1}));
    rt::write8(cpu, d + spm::stocks, u8(byte_at(cpu, c + kSelectionStocks)));
    rt::write8(cpu, d + spm::continues, u8(call_from<self, at::lbTime_8000AF74>(cpu, {byte_at(cpu, d + spm::continues), 1})));
    call_from<self, at::gm_SetNextGameModeStateId>(cpu, {byte_at(cpu, d + spm::scene_id)});
    return;
  }
  // The answer is kept until the run has been recorded and the calls after it are done. It then
  // decides where to go: 33 means no challenger, any other value is the kind to face.
  const u32 challenger = call_from<self, at::gm_80173224>(cpu, {mode, 0}) & 0xFF;
  record_run<self, 0>(cpu, d, rt::read32(cpu, x + continue_exit::run_total));
  call_from<self, at::Ground_801C5A60>(cpu);
  const u32 m = call_from<self, at::fn_8017DF90>(cpu);
  call_from<self, at::gm_8017390C>(cpu, {m & 0xFF, 0});
  call_from<self, at::gm_80173EEC>(cpu);
  call_from<self, at::gm_80172898>(cpu, {64});
  if (challenger == kNoKind) {
    // Mode 1 is requested only when gm_80173754 answers 0. On any other answer this function
    // chooses no mode itself.
    if (call_from<self, at::gm_80173754>(cpu, {1, byte_at(cpu, d + spm::port)}) == 0)
      call_from<self, at::gm_ChangeGameModeAfterCurrentScene, 0>(cpu, {1});
    return;
  }
  call_from<self, at::gm_InitChallengerData>(
      cpu, {byte_at(cpu, d + spm::fighter_kind), byte_at(cpu, d + spm::costume), byte_at(cpu, d + spm::port),
            byte_at(cpu, d + spm::name_index), challenger, 1});
  call_from<self, at::gm_ChangeGameModeAfterCurrentScene, 1>(cpu, {20});
}

// The save-data functions of one mode's per-character records.
struct ModeRecords {
  u32 mode;
  // Guest addresses, not C++ functions, which is why book_won_run calls them through call_at_site.
  // clear_mark, best_difficulty, top_get and top_set take the selection kind, while record takes
  // the fighter kind.
  u32 clear_mark, record, best_difficulty, top_get, top_set;
  // Whether record expects the fighter kind as a signed byte. It makes a difference only for
  // values from 0x80 up.
  bool kind_signed;
};

template <u32 Self>
void book_won_run(Cpu& cpu, const ModeRecords& r, u32 d, u32 c, u32 s) {
  call_at_site(cpu, r.clear_mark, rt::kSoleSite, {s});
  const u32 kind = byte_at(cpu, d + spm::fighter_kind);
  call_at_site(cpu, r.record, rt::kSoleSite, {r.kind_signed ? sext8(kind) : kind, rt::read32(cpu, d + spm::run_total)});
  if (r.mode == 23 && call_from<Self, at::gm_80164430>(cpu, {31}) == 0) call_from<Self, at::gm_80164504>(cpu, {31});
  // p is the address of a byte in the save data. The byte is only ever raised: a stored 2 becomes
  // 3 after a win at difficulty 3 and stays 2 after a win at difficulty 1.
  const u32 p = call_at_site(cpu, r.best_difficulty, rt::kSoleSite, {s});
  const u32 difficulty = byte_at(cpu, d + spm::difficulty);
  if (byte_at(cpu, p) < difficulty) rt::write8(cpu, p, u8(difficulty));
  const i32 t = i32(call_at_site(cpu, r.top_get, rt::kSoleSite, {s}));
  // Counts only at difficulty 4, and a lower number of starting stocks is better. A stored 3 is
  // replaced by 2 but not by 4, and a stored 0 means there is no entry yet, so any number is
  // accepted.
  if (byte_at(cpu, d + spm::difficulty) == 4 && (t == 0 || i32(byte_at(cpu, c + kSelectionStocks)) < t))
    call_at_site(cpu, r.top_set, rt::kSoleSite, {s, byte_at(cpu, c + kSelectionStocks)});
}

constexpr ModeRecords kModeRecords[] = {
    {23, at::gmMainLib_8015D384, at::fn_80162FF4, at::gmMainLib_8015D3E4, at::gmMainLib_8015D3FC,
     at::gmMainLib_8015D418, false},
    {22, at::gmMainLib_8015D25C, at::fn_80162DF8, at::gmMainLib_8015D2BC, at::gmMainLib_8015D2D4,
     at::gmMainLib_8015D2F0, false},
    {21, at::gmMainLib_8015D134, at::fn_80162BFC, at::gmMainLib_8015D194, at::gmMainLib_8015D1AC,
     at::gmMainLib_8015D1C8, true},
};

void gm_8017CBAC(Cpu& cpu) {
  constexpr u32 self = at::gm_8017CBAC;
  const u32 d = cpu.regs.gpr[3], c = cpu.regs.gpr[4], m = cpu.regs.gpr[5] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 s = call_from<self, at::gm_CKindToSelKind>(cpu, {byte_at(cpu, d + spm::fighter_kind)}) & 0xFF;
  call_from<self, at::Ground_801C5A60>(cpu);
  // At most one row fits, because the modes in the table differ. For another mode nothing is
  // booked, yet the save and the mode change below still take place.
  for (const ModeRecords& r : kModeRecords)
    if (r.mode == m) book_won_run<self>(cpu, r, d, c, s);
  // The save steps come after the booking, so that the new records are part of what is saved.
  // Within them the work area comes first, then the archive, then the changes.
  call_from<self, at::lbCardNew_AllocWorkArea>(cpu);
  call_from<self, at::lbCardGame_LoadArchive>(cpu, {0});
  call_from<self, at::lbCardGame_SaveChanges>(cpu);
  call_from<self, at::gm_SetPendingGameMode>(cpu, {m});
  call_from<self, at::gm_SetNewGameModePending>(cpu);
}

// ------------------------------------------------------------------------
// Opponent picks and the match set-up.

void gm_8017CD94(Cpu& cpu) {
  constexpr u32 self = at::gm_8017CD94;
  const u32 d = cpu.regs.gpr[3], kind = cpu.regs.gpr[4] & 0xFF, stage = cpu.regs.gpr[5], c = cpu.regs.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 n = call_from<self, at::gm_GetNumCostumesForCKind>(cpu, {kind}) & 0xFF;
  if (rt::read32(cpu, d + spm::costume_fn) == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  run_callback<self, 0>(cpu, d, spm::costume_fn, stage, c & 0xFF);
  const u32 b = cpu.regs.gpr[3] & 0xFF;
  // Brings the callback's answer into the range of existing costumes: with 5 costumes an answer of
  // 7 gives 2. A count of 0 has to be caught first, as the remainder would divide by zero.
  // gm_8017CE34 applies the same rule to its three opponents.
  cpu.regs.gpr[3] = n == 0 ? 0 : b % n;
}

// The set-up of the opponent queue of a match that brings its opponents in
// one after another; its CPU level.
u32 set_up_opponent_queue(Cpu& cpu, u32 s, u32 d, u32 opponents, u32 choices, f64 a, f64 b, u32 r6, u32 r7,
                          u32 r8, u32 stage_kind, u32 stage) {
  constexpr u32 self = at::gm_8017CE34;
  u32 count = 0;
  for (u32 c = 0; c < 3; ++c)
    if (byte_at(cpu, opponents + c) != kNoKind) ++count;
  rt::write8(cpu, d + spm::match_kind, 3);
  u32 level = 0;
  if (rt::read32(cpu, d + spm::cpu_level_fn) != 0) {
    run_callback<self, 5>(cpu, d, spm::cpu_level_fn, stage, 0);
    level = cpu.regs.gpr[3] & 0xFF;
  }
  u32 p = 0, q = 0, t = 0;
  const u32 first = byte_at(cpu, opponents);
  // For these two kinds the number of opponents found is replaced by 5 and the first costume by 0.
  // The caller passes the same choices array to the colour table and to fill_opponent afterwards,
  // so the change reaches them too.
  if (first == 27 || first == 28) {
    write_byte_bits(cpu, s + start::mode_byte, start::kField3Mask, 6);
    rt::write8(cpu, choices, 0);
    p = q = t = 1;
    count = 5;
  } else if (first == 13) {
    // q stays 0 when all three places hold kind 13 and becomes 2 as soon as one of the other two
    // differs.
    if (byte_at(cpu, opponents + 1) != 13 || byte_at(cpu, opponents + 2) != 13) q = 2;
  }
  const u32 r = call_from<self, at::Stage_8022519C>(cpu, {stage_kind});
  const u32 g = call_from<self, at::Ground_801C5AD0>(cpu, {r});
  const u32 sp = cpu.regs.gpr[1];
  const u32 words[] = {0,     byte_at(cpu, d + spm::fighter_kind), byte_at(cpu, d + spm::costume), level, r6 & 0xFF,
                       count, g,                                    r8 & 0xFF,                      r7 & 0xFF};
  // The call takes more integers than the eight registers r3 to r10 can hold, so the other nine go
  // on the stack from r1 + 8. They end at r1 + 44, below the choices array at r1 + 0x58 in the
  // same frame. The two ratios travel in f1 and f2.
  for (u32 i = 0; i < 9; ++i) rt::write32(cpu, sp + 8 + 4 * i, words[i]);
  set_fpr(cpu.regs, 1, a);
  set_fpr(cpu.regs, 2, b);
  call_from<self, at::gm_8016A22C>(
      cpu, {sext8(byte_at(cpu, opponents)), sext8(byte_at(cpu, opponents + 1)), sext8(byte_at(cpu, opponents + 2)),
            byte_at(cpu, choices), byte_at(cpu, choices + 1), byte_at(cpu, choices + 2), p, q});
  call_from<self, at::gm_8016A21C, 1>(cpu, {s});
  rt::write8(cpu, d + spm::queue_set_up, 0);
  if (byte_at(cpu, d + spm::stage_flags) & 0x04) call_from<self, at::fn_8016A450>(cpu);
  if (t == 1) {
    call_from<self, at::fn_8016A46C>(cpu);
    set_flag(cpu, s + start::players, bit(101), true);
  }
  return level;
}

// One opponent's entry P of the match.
void fill_opponent(Cpu& cpu, u32 s, u32 d, u32 p, u32 kind, u32 level, u32 type, f64 a, f64 b, u32 costume,
                   u32& bosses) {
  // Has to come first, since the lines below replace part of the defaults.
  call_from<at::gm_8017CE34, at::gm_SetupPlayerDefaults>(cpu, {p});
  rt::write8(cpu, p + entry::slot_type, 1);
  rt::write8(cpu, p + entry::kind, u8(kind));
  rt::write8(cpu, p + entry::stocks, 1);
  rt::write8(cpu, p + entry::cpu_level, u8(level));
  rt::write8(cpu, p + entry::cpu_type, u8(type));
  store_f32(cpu, p + entry::attack_ratio, a);
  store_f32(cpu, p + entry::defense_ratio, b);
  rt::write8(cpu, p + entry::costume, u8(costume));
  if (byte_at(cpu, d + spm::stage_flags) & 0x02) {
    rt::write32(cpu, p + entry::model_scale, kTwoSingle);
    rt::write8(cpu, p + entry::byte_0b, 2);
  } else {
    rt::write32(cpu, p + entry::model_scale, kOneSingle);
    rt::write8(cpu, p + entry::byte_0b, 0);
  }
  // Comes after the type passed in was stored, so on these stages 27 wins over whatever the CPU
  // type callback returned.
  if (byte_at(cpu, d + spm::stage_flags) & 0x04) {
    set_flag(cpu, p, bit(98), true);
    rt::write8(cpu, p + entry::cpu_type, 27);
  }
  if (byte_at(cpu, p + entry::kind) == 29) set_flag(cpu, p, bit(97), false);
  // Clearing the bit of value 4 lets one comparison accept both 26 and 30, as 30 & ~4 is 26. These
  // are the two boss kinds.
  if ((byte_at(cpu, p + entry::kind) & ~0x04u) == 26) {
    set_flag(cpu, p, bit(103), true);
    rt::write16(cpu, p + entry::stamina, 300);
    set_flag(cpu, p, bit(106), true);
    set_flag(cpu, p, bit(104), true);
    set_flag(cpu, p, bit(106), true);
    rt::write8(cpu, p + entry::facing, 255);
    // The second boss is filled in but marked absent, so it takes no part at the start.
    // fn_8017C0C8 brings kind 30 in later, through slot 1.
    if (byte_at(cpu, p + entry::kind) == 30) rt::write8(cpu, p + entry::slot_type, kPlayerSlotAbsent);
    ++bosses;
  }
  if (byte_at(cpu, s + start::team_match) == 1) rt::write8(cpu, p + entry::team, 4);
}

void gm_8017CE34(Cpu& cpu) {
  constexpr u32 self = at::gm_8017CE34;
  const u32 s = cpu.regs.gpr[3], d = cpu.regs.gpr[4], opponents = cpu.regs.gpr[5];
  const u32 r6 = cpu.regs.gpr[6], r7 = cpu.regs.gpr[7], r8 = cpu.regs.gpr[8], r9 = cpu.regs.gpr[9],
            stage_kind = cpu.regs.gpr[10];
  // The ninth and tenth arguments lie in the caller's stack area. They must be read before
  // frame_enter moves r1, whereas the choices array below needs the new r1.
  const u32 stage = rt::read32(cpu, cpu.regs.gpr[1] + 8), outcome = rt::read32(cpu, cpu.regs.gpr[1] + 12);
  rt::Frame frame = rt::frame_enter(cpu, 208);
  const u32 choices = cpu.regs.gpr[1] + 0x58;
  const auto flags = [&] { return byte_at(cpu, d + spm::stage_flags); };
  const auto opponent = [&](u32 c) { return byte_at(cpu, opponents + c); };

  rt::write8(cpu, d + spm::match_kind, 1);
  call_from<self, at::fn_8017E21C>(cpu);
  call_from<self, at::fn_8016F030>(cpu, {s});
  rt::write32(cpu, s + start::damage_ratio, kOneSingle);
  set_flag(cpu, s, bit(36), true);
  // Outcome 1 is stored as 3, while 2 and 0 are stored unchanged. Any other value leaves the byte
  // as fn_8016F030 left it.
  if (outcome == 2)
    rt::write8(cpu, s + start::outcome_byte, 2);
  else if (outcome == 1)
    rt::write8(cpu, s + start::outcome_byte, 3);
  else if (outcome == 0)
    rt::write8(cpu, s + start::outcome_byte, 0);
  set_flag(cpu, s, bit(9), true);
  set_flag(cpu, s, bit(34), true);
  set_flag(cpu, s, bit(35), true);
  set_flag(cpu, s, bit(21), false);
  write_byte_bits(cpu, s + start::mode_byte, start::kField3Mask, byte_at(cpu, d + spm::stage_byte8));
  if (r9 != 0) {
    rt::write32(cpu, s + start::word_10, r9);
    set_flag(cpu, s, bit(6), true);
  } else {
    set_flag(cpu, s, bit(6), false);
  }
  rt::write32(cpu, s + start::run_total, rt::read32(cpu, d + spm::run_total));
  rt::write16(cpu, s + start::stage_kind, u16(stage_kind));
  run_callback<self, 0>(cpu, d, spm::item_setting_fn, stage);
  rt::write8(cpu, s + start::item_setting, u8(cpu.regs.gpr[3]));
  rt::write64(cpu, s + start::item_kind_mask, ~u64(0));
  if (opponent(0) == kNoKind && opponent(1) == kNoKind && opponent(2) == kNoKind) set_flag(cpu, s, bit(41), true);

  if (flags() & 0x01) set_flag(cpu, s, bit(23), true);
  if (flags() & 0x20) set_flag(cpu, s, bit(37), true);
  // Special stages: the variant picks the callbacks and bytes. The same flag gives the player a
  // single stock here and makes gm_8017D7AC leave the run's stocks and frame total alone.
  if (flags() & 0x80) {
    rt::write8(cpu, d + spm::match_kind, 5);
    switch (byte_at(cpu, d + spm::stage_variant)) {
      case 3:
        rt::write8(cpu, s + start::byte_09, 2);
        rt::write8(cpu, s + start::byte_07, 9);
        set_flag(cpu, s, bit(36), false);
        rt::write32(cpu, s + start::word_50, at::fn_8017C7A0);
        rt::write8(cpu, s + start::byte_0d, 48);
        break;
      case 2:
        rt::write8(cpu, s + start::byte_09, 3);
        rt::write32(cpu, s + start::match_callback, at::fn_8017C7EC);
        break;
      case 1:
        rt::write32(cpu, s + start::pause_callback, at::gm_80165290);
        rt::write8(cpu, s + start::byte_09, 1);
        set_flag(cpu, s, bit(25), false);
        set_flag(cpu, s + start::players, bit(97), false);
        break;
      default: break;
    }
  }

  // The human player.
  const u32 stocks = (flags() & 0x80) ? 1 : byte_at(cpu, d + spm::stocks);
  // alt_form was set by gm_8017D7AC at the end of the previous match, so a run with kind 18 goes
  // on as 19 if it ended in that form. Kind 14 becomes 32 only in variant 1 of a special stage.
  u32 kind = byte_at(cpu, d + spm::fighter_kind);
  if (kind == 18 && byte_at(cpu, d + spm::alt_form) != 0)
    kind = 19;
  else if ((flags() & 0x80) && byte_at(cpu, d + spm::stage_variant) == 1 && kind == 14)
    kind = 32;
  call_from<self, at::gm_SetupHumanPlayer>(cpu, {s + start::players, kind, byte_at(cpu, d + spm::costume), stocks,
                                                 byte_at(cpu, d + spm::port)});
  rt::write8(cpu, player_entry(s, 0) + entry::name_index, u8(byte_at(cpu, d + spm::name_index)));
  rt::write8(cpu, player_entry(s, 0) + entry::facing, u8(byte_at(cpu, d + spm::start_byte_6)));

  // The teammates, then the opponents from the first entry left.
  u32 ally = 0;
  if (rt::read32(cpu, d + spm::ally_fn) != 0) {
    run_callback<self, 1>(cpu, d, spm::ally_fn, stage, 0);
    ally = cpu.regs.gpr[3] & 0xFF;
  }
  // The teammates fill the entries from 1 on and their count comes back, so
  // the opponents start after the last of them.
  u32 i = call_from<self, at::fn_8017DD7C>(cpu, {s + start::players, d + spm::allies, ally}) + 1;
  rt::write8(cpu, s + start::team_match, 1);
  run_callback<self, 2>(cpu, d, spm::attack_ratio_fn, stage);
  // Both ratios come back in f1, so this one must be saved before the next callback replaces it.
  f64 a = cpu.regs.fpr[1].ps0;
  run_callback<self, 3>(cpu, d, spm::defense_ratio_fn, stage);
  f64 b = cpu.regs.fpr[1].ps0;
  for (u32 c = 0; c < 3; ++c) {
    const u32 n = call_from<self, at::gm_GetNumCostumesForCKind>(cpu, {opponent(c)}) & 0xFF;
    u32 choice = 0;
    if (rt::read32(cpu, d + spm::costume_fn) != 0) {
      run_callback<self, 4>(cpu, d, spm::costume_fn, stage, c);
      choice = n == 0 ? 0 : (cpu.regs.gpr[3] & 0xFF) % n;
    }
    rt::write8(cpu, choices + c, u8(choice));
  }
  a = ppc::frsp(a);
  b = ppc::frsp(b);

  u32 level = 0;
  if (flags() & 0x08) {
    // A nonzero flag means the queue is set up already: the start record is handed to gm_8016A21C
    // and the flag is cleared. Otherwise the queue is built now. On the first path level remains 0
    // until the loop below asks the callback.
    if (byte_at(cpu, d + spm::queue_set_up) != 0) {
      call_from<self, at::gm_8016A21C, 0>(cpu, {s});
      rt::write8(cpu, d + spm::queue_set_up, 0);
    } else {
      level = set_up_opponent_queue(cpu, s, d, opponents, choices, a, b, r6, r7, r8, stage_kind, stage);
    }
  }
  // Has to follow the queue set-up, which may have changed the first costume choice.
  call_from<self, at::gmRegSetupEnemyColorTable>(
      cpu, {sext8(byte_at(cpu, d + spm::fighter_kind)), byte_at(cpu, d + spm::costume), opponents, choices});

  // level and type live outside the loop. If a callback is absent, an opponent keeps the value
  // already held there.
  u32 type = 0, bosses = 0;
  for (u32 c = 0; c < 3; ++c) {
    // The guest tests the end of the record only after placing an opponent,
    // so an empty first place before a boss (or a high first entry) would
    // have it fill an entry past the sixth; stop before any such entry.
    if (i32(i) >= i32(start::kPlayers)) break;
    if (opponent(c) == kNoKind) {
      // Reserves a slot for the second boss. With no teammates i is 1, so for the opponents {33,
      // 26, 33} entry 1 is marked absent and the boss lands in entry 2. The boss battle relies on
      // this, as it looks for the first boss in slot 2 and puts the second in slot 1.
      if (c == 0 && opponent(1) == 26) {
        rt::write8(cpu, player_entry(s, i) + entry::slot_type, kPlayerSlotAbsent);
        ++i;
      }
      continue;
    }
    // In a queued match the callbacks get 0 for each opponent, so the answers don't depend on the
    // place. Otherwise they get the place c and can answer differently for each one.
    const bool queued = (flags() & 0x08) != 0;
    if (queued) {
      if (rt::read32(cpu, d + spm::cpu_level_fn) != 0) {
        run_callback<self, 6>(cpu, d, spm::cpu_level_fn, stage, 0);
        level = cpu.regs.gpr[3] & 0xFF;
      }
      if (rt::read32(cpu, d + spm::cpu_type_fn) != 0) {
        run_callback<self, 7>(cpu, d, spm::cpu_type_fn, stage, 0);
        type = cpu.regs.gpr[3] & 0xFF;
      }
    } else {
      if (rt::read32(cpu, d + spm::cpu_level_fn) != 0) {
        run_callback<self, 8>(cpu, d, spm::cpu_level_fn, stage, c);
        level = cpu.regs.gpr[3] & 0xFF;
      }
      if (rt::read32(cpu, d + spm::cpu_type_fn) != 0) {
        run_callback<self, 9>(cpu, d, spm::cpu_type_fn, stage, c);
        type = cpu.regs.gpr[3] & 0xFF;
      }
    }
    fill_opponent(cpu, s, d, player_entry(s, i), opponent(c), level, type, a, b, byte_at(cpu, choices + c), bosses);
    ++i;
  }
  // The entries nobody took must be marked absent. If all six are in use, i is 6 and the loop does
  // nothing.
  for (u32 n = i; i32(n) < i32(start::kPlayers); ++n)
    rt::write8(cpu, player_entry(s, n) + entry::slot_type, kPlayerSlotAbsent);

  // match_kind has been 1, 3 or 5 so far, and the later tests win: flag 0x40 gives 7, otherwise
  // flag 0x01 gives 4 or 2, a boss then makes it 6, and stage 73 makes it 8. Reordering them would
  // change the result when several apply.
  if (flags() & 0x40)
    rt::write8(cpu, d + spm::match_kind, 7);
  else if (flags() & 0x01)
    rt::write8(cpu, d + spm::match_kind, (r6 & 0xFF) >= 2 && (flags() & 0x08) ? 4 : 2);
  if (bosses != 0) {
    set_flag(cpu, s, bit(10), true);
    set_flag(cpu, s, bit(11), true);
    set_flag(cpu, s, bit(12), true);
    write_byte_bits(cpu, s + start::mode_byte, start::kField3Mask, 3);
    set_flag(cpu, s, bit(20), true);
    rt::write8(cpu, s + start::byte_07, 0);
    // Replaces any match callback set for a special stage. At the start of the match fn_8017C71C
    // resets the boss record and installs the per-frame proc.
    rt::write32(cpu, s + start::match_callback, at::fn_8017C71C);
    rt::write8(cpu, d + spm::match_kind, 6);
  }
  if (stage_kind == 73) rt::write8(cpu, d + spm::match_kind, 8);
}

// After a match: the run's totals, the end of a lost run, and whether the
// run goes on (1) or this function chose the next scene (0).
void gm_8017D7AC(Cpu& cpu) {
  constexpr u32 self = at::gm_8017D7AC;
  const u32 x = cpu.regs.gpr[3], d = cpu.regs.gpr[4], continue_scene = cpu.regs.gpr[5] & 0xFF;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::write16(cpu, d + spm::time_total,
              u16(call_from<self, at::lbTime_8000AEC8, 0>(
                  cpu, {rt::read16(cpu, d + spm::time_total), rt::read16(cpu, x + exit_info::time)})));
  call_from<self, at::gm_8016247C>(cpu, {rt::read16(cpu, x + exit_info::time)});
  rt::write32(cpu, d + spm::damage_total,
              call_from<self, at::lbTime_8000AEC8, 1>(
                  cpu, {rt::read32(cpu, d + spm::damage_total), rt::read32(cpu, x + exit_info::damage)}));
  // Whole seconds at 60 frames per second, with the rest dropped: 3599 frames count as 59.
  call_from<self, at::gm_80162968>(cpu, {rt::read32(cpu, x + exit_info::frames) / 60});
  // Below 0x80 means the special-stage flag, the top bit of the byte, is clear. Frames spent on
  // special stages are not added to the run.
  if (byte_at(cpu, d + spm::stage_flags) < 0x80)
    rt::write32(cpu, d + spm::frame_total,
                call_from<self, at::lbTime_8000AEC8, 2>(
                    cpu, {rt::read32(cpu, d + spm::frame_total), rt::read32(cpu, x + exit_info::frames)}));
  rt::write8(cpu, d + spm::alt_form, byte_at(cpu, x + exit_info::end_action) == 7 ? 1 : 0);
  // Both marks stick: a match can set them, but nothing here clears them, so they tell whether it
  // happened at any point in the run.
  if (call_from<self, at::fn_8016B510>(cpu) != 0) rt::write8(cpu, d + spm::match_flag_0f, 1);
  if (call_from<self, at::fn_8016B4BC>(cpu) != 0) rt::write8(cpu, d + spm::match_flag_0e, 1);
  const u32 end = byte_at(cpu, x + exit_info::end_kind);
  // Ends the run without offering a continue. The total recorded is the one from before this
  // match, because the match's own total is copied only at the end of this function. With a debug
  // level above 2 these end kinds are treated as an ordinary result.
  if ((end == 7 || end == 8) && i32(rt::read32(cpu, sda_address(cpu, at::DbLevel))) <= 2) {
    record_run<self, 0>(cpu, d, rt::read32(cpu, d + spm::run_total));
    call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {1});
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<self, at::fn_8017E3C8>(cpu);
  if (byte_at(cpu, d + spm::stage_flags) < 0x80) {
    rt::write8(cpu, d + spm::stocks, u8(byte_at(cpu, x + exit_info::stocks_left)));
    if (byte_at(cpu, d + spm::stocks) == 0) {
      rt::write8(cpu, d + spm::retries, 0);
      call_from<self, at::gm_SetNextGameModeStateId, 0>(cpu, {continue_scene});
      cpu.regs.gpr[3] = 0;
      return;
    }
    // With 3 stocks left, the loss leaves 2, raises the retry count and replays the same scene.
    // With 1 left it leaves 0 and goes to the continue scene.
    if (byte_at(cpu, x + exit_info::end_kind) == 1) {
      rt::write8(cpu, d + spm::stocks, u8(byte_at(cpu, d + spm::stocks) - 1));
      if (byte_at(cpu, d + spm::stocks) == 0) {
        call_from<self, at::gm_SetNextGameModeStateId, 1>(cpu, {continue_scene});
        cpu.regs.gpr[3] = 0;
        return;
      }
      // On a stage with this flag a lost match is not replayed. The stock is gone, but the run
      // goes on and the function returns 1.
      if ((byte_at(cpu, d + spm::stage_flags) & 0x40) == 0) {
        rt::write8(cpu, d + spm::retries, u8(byte_at(cpu, d + spm::retries) + 1));
        const u32 scene = call_from<self, at::gm_GetCurrentSceneIndex>(cpu) & 0xFF;
        call_from<self, at::gm_SetNextGameModeStateId, 2>(cpu, {scene});
        cpu.regs.gpr[3] = 0;
        return;
      }
    }
  }
  rt::write32(cpu, d + spm::run_total, rt::read32(cpu, x + exit_info::run_total));
  rt::write8(cpu, d + spm::retries, 0);
  cpu.regs.gpr[3] = 1;
}

// A random unlocked kind of the pool that neither list holds; the pool is
// shuffled in place each time.
void fn_8017D9C0(Cpu& cpu) {
  constexpr u32 self = at::fn_8017D9C0;
  const u32 avoid4 = cpu.regs.gpr[3], avoid3 = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The count and the cursor are kept in guest memory, in this function's frame, so each use reads
  // them from there again.
  const u32 count_slot = cpu.regs.gpr[1] + 8, cursor_slot = cpu.regs.gpr[1] + 12;
  constexpr u32 pool = at::lbl_803D79F0;
  rt::write32(cpu, cursor_slot, pool);
  rt::write32(cpu, count_slot, 0);
  // Counts the kinds up to the closing 33, which is itself left out of the count. The shuffle
  // therefore leaves it in place as long as TUL_Randi gives an index below the count.
  while (byte_at(cpu, rt::read32(cpu, cursor_slot)) != kNoKind) {
    rt::write32(cpu, cursor_slot, rt::read32(cpu, cursor_slot) + 1);
    rt::write32(cpu, count_slot, rt::read32(cpu, count_slot) + 1);
  }
  for (u32 j = 0; i32(j) < i32(rt::read32(cpu, count_slot)); ++j) {
    const u8 e = rt::read8(cpu, pool + j);
    const u32 r = call_from<self, at::TUL_Randi>(cpu, {rt::read32(cpu, count_slot)});
    // Swaps entries j and r. If both are the same, the entry is written back unchanged. The new
    // order stays in the pool and is the starting point of the next draw.
    rt::write8(cpu, pool + j, rt::read8(cpu, pool + r));
    rt::write8(cpu, pool + r, e);
  }
  for (u32 l = 0; i32(l) < i32(rt::read32(cpu, count_slot)); ++l) {
    if (call_from<self, at::gm_IsCKindUnlocked>(cpu, {byte_at(cpu, pool + l)}) == 0) continue;
    const u32 k = byte_at(cpu, pool + l);
    bool excluded = false;
    // The first list has four places and the second three. An empty place holding 33 excludes
    // nothing, because the pool has no 33 before its end.
    for (u32 n = 0; n < 4 && !excluded; ++n) excluded = byte_at(cpu, avoid4 + n) == k;
    for (u32 n = 0; n < 3 && !excluded; ++n) excluded = byte_at(cpu, avoid3 + n) == k;
    if (!excluded) {
      cpu.regs.gpr[3] = byte_at(cpu, pool + l);
      return;
    }
  }
  // Reached when every unlocked kind is in one of the lists, so callers must be ready for 33 as
  // the answer.
  cpu.regs.gpr[3] = kNoKind;
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::fn_8017C0C8, fn_8017C0C8, kNone},
    {at::fn_8017C1A4, fn_8017C1A4, kNone},
    {at::fn_8017C71C, fn_8017C71C, kNone},
    {at::fn_8017C7A0, fn_8017C7A0, kNone},
    {at::fn_8017C7EC, fn_8017C7EC, kNone},
    {at::gm_8017C838, gm_8017C838, kNone},
    {at::gm_8017C984, gm_8017C984, kNone},
    {at::gm_8017C9A8, gm_8017C9A8, kNone},
    {at::gm_8017CA38, gm_8017CA38, kNone},
    {at::gm_8017CBAC, gm_8017CBAC, kNone},
    {at::gm_8017CD94, gm_8017CD94, rt::return_kind::r3_byte},
    {at::gm_8017CE34, gm_8017CE34, kNone},
    {at::gm_8017D7AC, gm_8017D7AC, rt::return_kind::r3},
    {at::fn_8017D9C0, fn_8017D9C0, rt::return_kind::r3},
};
// Stops the build if the rows are not in rising address order, so a new function has to be added
// at its proper place in the table.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_17C0
